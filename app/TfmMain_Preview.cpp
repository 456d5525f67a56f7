#include "TfmMain.h"

#include "LangRows.h"
#include "PictureIO.h"
#include "PreviewScreens.h"
#include "Renderers.h"
#include "TfmZoom.h"

#include <utility>

namespace {

// The picture a screen item shows with the column choice's count.
ScreenId shownScreen(int item, int columnChoice)
{
    return previewScreen(item).shown(columnsOfChoice(columnChoice));
}

QString screenSaveExtension(int filterIndex)
{
    return filterIndex == 2 ? QStringLiteral("png") : QStringLiteral("bmp");
}

// Runs its function when the scope ends, however it ends.
template <class F> class ScopeExit
{
public:
    explicit ScopeExit(F f) : m_function(std::move(f)) {}
    ~ScopeExit() { m_function(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F m_function;
};

} // namespace

void TfmMain::RenderScreens()
{
    RenderScreens(m_session.skin());
}

void TfmMain::RenderScreens(const Skin& shown)
{
    // Compositing may convert the pictures of the skin it is given; it gets a copy.
    Skin copy = shown;
    renderAllScreens(Screens, copy, tbFocus->value(), Templates);
    RadioGroupClick();
    refreshOverviews(shown);
}

void TfmMain::RadioGroupClick()
{
    const int item = RadioGroup_->itemIndex();
    const bool tall = previewScreen(item).hasColumnChoice();
    setOuterHeight(tall ? TallHeight : ShortHeight);
    rgKol->setVisible(tall);
    // The track bar below the short window's edge is out of sight: Tab passes it by.
    tbFocus->setFocusPolicy(tall ? Qt::StrongFocus : Qt::NoFocus);
    if (!tall && tbFocus->hasFocus()) focusNextChild();
    const QImage& picture = Screens[shownScreen(item, rgKol->itemIndex())];
    Image->setPicture(picture);
    showInPhoneFrame(picture);
}

void TfmMain::rgKolClick()
{
    const QImage& picture = Screens[shownScreen(RadioGroup_->itemIndex(), rgKol->itemIndex())];
    Image->setPicture(picture);
    showInPhoneFrame(picture);
    refreshOverviews();
}

void TfmMain::tbFocusChange()
{
    Skin shown = m_session.skin();
    renderContactScreens(Screens, shown, tbFocus->value(), Templates);
    RadioGroupClick();
    refreshOverviews();
}

void TfmMain::ImageClick()
{
    if (!RadioGroup_->isEnabled()) return;
    showZoom(200);
}

void TfmMain::mmZoom200Click()
{
    showZoom(200);
}

void TfmMain::mmZoom300Click()
{
    showZoom(300);
}

void TfmMain::showZoom(int percent)
{
    TfmZoom zoom(Image->picture(), windowTitle(), Lang, this);
    if (percent != zoom.zoom()) zoom.zoomTo(percent);
    zoom.exec();
}

void TfmMain::mmSaveScreenClick()
{
    const PreviewScreen& shown = previewScreen(RadioGroup_->itemIndex());
    // The dialog is shared with the skin save: whatever happens here, it gets
    // the skin filter, default extension and type-change handler back.
    const QString skinDefaultExt = SaveDialog.defaultExt;
    auto skinTypeChange = std::move(SaveDialog.onTypeChange);
    const ScopeExit restore([&] {
        SaveDialog.filter = Lang.row(Row::FilterSaveSkin);
        SaveDialog.defaultExt = skinDefaultExt;
        SaveDialog.onTypeChange = std::move(skinTypeChange);
        SaveDialog.lastFolder = &Settings.SkinFolder;
    });
    SaveDialog.lastFolder = &Settings.ScreenFolder;

    SaveDialog.fileName = QString::fromLatin1(shown.name);
    SaveDialog.filter = Lang.row(Row::FilterSavePicture);
    SaveDialog.defaultExt = screenSaveExtension(SaveDialog.filterIndex);
    SaveDialog.onTypeChange = [](FileDialog& d) {
        d.defaultExt = screenSaveExtension(d.filterIndex);
    };
    if (!SaveDialog.execute(this)) return;
    if (SaveDialog.filterIndex == 1)
        writePicture(Image->picture(), SaveDialog.fileName, PictureKind::Bmp);
    else if (SaveDialog.filterIndex == 2)
        writePicture(Image->picture(), SaveDialog.fileName, PictureKind::Png);
}
