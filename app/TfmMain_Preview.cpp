#include "TfmMain.h"

#include "LangRows.h"
#include "PictureIO.h"
#include "PreviewScreens.h"
#include "Renderers.h"
#include "SkinFileDialogs.h"
#include "SourceOverlay.h"
#include "TfmZoom.h"

#include <utility>

namespace {

// The picture a screen item shows with the column choice's count.
ScreenId shownScreen(int item, int columnChoice)
{
    return previewScreen(item).shown(columnsOfChoice(columnChoice));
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
    renderAllScreens(m_screens, shown, tbFocus->value(), m_templates);
    m_shownSources.fullPass(shown, tbFocus->value());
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
    const ScreenId screen = shownScreen(item, rgKol->itemIndex());
    Image->setPicture(m_screens[screen]);
    showInPhoneFrame(m_screens[screen]);
    m_shownSources.setShown(screen, columnsOfChoice(rgKol->itemIndex()));
}

void TfmMain::rgKolClick()
{
    const ScreenId screen = shownScreen(RadioGroup_->itemIndex(), rgKol->itemIndex());
    Image->setPicture(m_screens[screen]);
    showInPhoneFrame(m_screens[screen]);
    m_shownSources.setShown(screen, columnsOfChoice(rgKol->itemIndex()));
    refreshOverviews();
}

void TfmMain::tbFocusChange()
{
    Skin shown = m_session.skin();
    renderContactScreens(m_screens, shown, tbFocus->value(), m_templates);
    m_shownSources.trackBarPass(shown, tbFocus->value());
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
    TfmZoom zoom(Image->picture(), windowTitle(), m_lang, this);
    if (percent != zoom.zoom()) zoom.zoomTo(percent);
    // Ctrl+click in the zoom closes it and goes to the source from here.
    std::optional<Source> goTo;
    const ScreenId screen = m_shownSources.current();
    m_zoomOverlay = new SourceOverlay(
        zoom.Image, m_shownSources, m_lang,
        // The zoom's control holds the picture 1:1 and enlarges it itself.
        [&] {
            return QList<ShownScreen>{{screen, {0, 0}, 1}};
        },
        [&](const Source& s) {
            goTo = s;
            zoom.close();
        });
    const ScopeExit forget([this] { m_zoomOverlay = nullptr; });
    zoom.exec();
    if (goTo) goToSource(*goTo);
}

void TfmMain::mmSaveScreenClick()
{
    const PreviewScreen& shown = previewScreen(RadioGroup_->itemIndex());
    m_screenDialog.fileName = QString::fromLatin1(shown.name);
    followChosenKind(m_screenDialog, KindDialog::SavePicture);
    if (!m_screenDialog.execute(this)) return;
    // A type the list does not have writes nothing.
    if (const SkinFileKindRow* kind =
            kindOfType(KindDialog::SavePicture, m_screenDialog.filterIndex))
        writePicture(Image->picture(), m_screenDialog.fileName, *kind->picture);
}
