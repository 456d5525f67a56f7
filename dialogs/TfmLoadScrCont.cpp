/*
 * Cuts a loaded screen picture into four horizontal bands and lays each over the matching part of
 * the skin's own screen. One table ties each band's skin element to its overlay, check box and
 * handler, and the constructor, loading, layout and export loop over it. Loading fills the
 * overlays, the boxes only show or hide them, and the result is built from both once the dialog is
 * accepted. The starting skin is never written to.
 */
#include "TfmLoadScrCont.h"

#include "CommandGuard.h"
#include "FileError.h"
#include "LangRows.h"
#include "PictureIO.h"
#include "Recipes.h"
#include "ScreenSize.h"
#include "SkinStrip.h"
#include "WindowSystem.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace {

using Form = TfmLoadScrCont;

// The rows of the contacts screen where its recipe places an element; each band of
// the picture lies there.
constexpr Area bandArea(SkinElementId element)
{
    return placedArea(ScreenId::ScrCont1, element);
}

constexpr Place PreviewPlace{144, 8, ScreenWidth, ScreenHeight};

// The overlay of a band lies exactly over its band of the preview.
constexpr Place overlayPlace(SkinElementId element)
{
    const Area a = bandArea(element);
    // A band's top counts from the preview's top edge: a band starting at row 20 gets y = 8 + 20 =
    // 28.
    return {PreviewPlace.left, PreviewPlace.top + a.top, PreviewPlace.width, a.height()};
}

} // namespace

// The four bands of a contacts screen, in the order they are applied.
struct TfmLoadScrCont::BandRow
{
    SkinElementId element;
    // Pointers to members let one static table serve every dialog; each use binds them with
    // this->*.
    ImageControl* Form::*overlay;
    QCheckBox* Form::*checkBox;
    void (Form::*click)();
};
// clang-format off
const TfmLoadScrCont::BandRow TfmLoadScrCont::Bands[] = {
    {SkinElementId::TopCont, &Form::imTop,    &Form::cbTop,    &Form::cbTopClick},
    {SkinElementId::BgCont,  &Form::imBg,     &Form::cbBg,     &Form::cbBgClick},
    {SkinElementId::UIN,     &Form::imUIN,    &Form::cbUIN,    &Form::cbUINClick},
    {SkinElementId::Bottom,  &Form::imBottom, &Form::cbBottom, &Form::cbBottomClick},
};
// clang-format on

// The overlays come after the preview so that they lie on top of it.
// clang-format off
const ControlRow<TfmLoadScrCont> TfmLoadScrCont::Controls[] = {
    controlRow<&Form::Image>("Image", PreviewPlace),
    controlRow<&Form::imTop>("imTop", overlayPlace(SkinElementId::TopCont)),
    controlRow<&Form::imBg>("imBg", overlayPlace(SkinElementId::BgCont)),
    controlRow<&Form::imUIN>("imUIN", overlayPlace(SkinElementId::UIN)),
    controlRow<&Form::imBottom>("imBottom", overlayPlace(SkinElementId::Bottom)),
    controlRow<&Form::GroupBox>("GroupBox", {8, 48, 129, 169}, Row::ScreenElements),
    controlRow<&Form::cbTop, &Form::GroupBox>("cbTop", {8, 24, 113, 17}, Row::ImportTop),
    controlRow<&Form::cbBg, &Form::GroupBox>("cbBg", {8, 64, 113, 17}, Row::ImportBg),
    controlRow<&Form::cbUIN, &Form::GroupBox>("cbUIN", {8, 104, 113, 17}, Row::ImportUIN),
    controlRow<&Form::cbBottom, &Form::GroupBox>("cbBottom", {8, 144, 113, 17}, Row::ImportBottom),
    controlRow<&Form::btLoad>("btLoad", {32, 8, 75, 25}, Row::Load),
    controlRow<&Form::btOK>("btOK", {152, 224, 75, 25}, Row::OK),
    controlRow<&Form::btCancel>("btCancel", {240, 224, 75, 25}, Row::Cancel),
};
// clang-format on

TfmLoadScrCont::TfmLoadScrCont(const LanguageTable& lang, const Skin& skin, QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_lang(lang), m_skin(skin)
{
    setObjectName(QStringLiteral("fmLoadScrCont"));
    ScreenBitmap = QImage(ScreenWidth, ScreenHeight, QImage::Format_RGB888);
    // A new QImage has undefined pixels and showSkin writes only the bands, so rows outside them
    // would show garbage without this fill.
    ScreenBitmap.fill(Qt::white);
    // The control pointers are null until this runs, so layout, connections and texts must come
    // after it.
    createControls<TfmLoadScrCont>(*this, Controls);
    layOutPictures();
    connect(Image, &ImageControl::blockChanged, this, &TfmLoadScrCont::layOutPictures);
    connectControls();
    OpenDialog.kind = FileDialog::Open;
    setTexts();
    openBesideParent(this);
    showSkin();
}

// The preview takes the size its pixels take on the display and the buttons below it
// follow; each band lies on the preview's pixels.
void TfmLoadScrCont::layOutPictures()
{
    const QSize screen(ScreenWidth, ScreenHeight);
    // How much larger the preview is shown than its 176x208 pixels. If it is shown at 264x312,
    // this is 88x104 and the dialog becomes 418x362.
    const QSize by = Image->shownSize(screen) - screen;
    // Places are worked out from the design places in the table, not from the current geometry, so
    // repeated calls on blockChanged do not add up.
    place(Image, followed(PreviewPlace, Follow::Stretch, Follow::Stretch, by));
    for (QPushButton* button : {btOK, btCancel})
        for (const ControlRow<Form>& row : Controls)
            if (row.control(*this) == button)
                place(button, followed(row.place, Follow::Move, Follow::Move, by));
    for (const BandRow& band : Bands)
        (this->*band.overlay)
            ->alignTo(Image, QPoint(0, bandArea(band.element).top),
                      QSize(ScreenWidth, bandArea(band.element).height()));
    setFixedSize(QSize(ClientWidth, ClientHeight) + by);
}

void TfmLoadScrCont::connectControls()
{
    for (const BandRow& band : Bands) {
        QCheckBox* cb = this->*band.checkBox;
        // Checked but disabled until a picture is loaded, so the first load takes all four bands.
        // Later loads keep the user's choices.
        cb->setChecked(true);
        cb->setEnabled(false);
        connect(cb, &QCheckBox::clicked, this, guarded(this, band.click));
    }
    connect(btLoad, &QPushButton::clicked, this, guarded(this, &TfmLoadScrCont::btLoadClick));
    btOK->setEnabled(false);
    connect(btOK, &QPushButton::clicked, this, guarded(this, &TfmLoadScrCont::btOKClick));
    connect(btCancel, &QPushButton::clicked, this, guarded(this, &TfmLoadScrCont::btCancelClick));
}

void TfmLoadScrCont::setTexts()
{
    setWindowTitle(m_lang.row(Row::LoadScrCont));
    applyCaptions<TfmLoadScrCont>(*this, Controls, [this](int row) { return m_lang.row(row); });
    OpenDialog.filter = m_lang.row(Row::FilterOpenPicture);
}

// Only the skin's own parts are drawn here. A load leaves this picture alone, so hiding an overlay
// uncovers the original part.
void TfmLoadScrCont::showSkin()
{
    for (const BandRow& band : Bands)
        copyPixels(m_skin.element(band.element), ScreenBitmap, 0, bandArea(band.element).top);
    Image->setPicture(ScreenBitmap);
}

std::optional<Skin> TfmLoadScrCont::run()
{
    // Closing the window by its title bar button also counts as a rejection.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return editedSkin();
}

Skin TfmLoadScrCont::editedSkin() const
{
    Skin skin = m_skin;
    for (const BandRow& band : Bands) {
        const QImage& loaded = (this->*band.overlay)->picture();
        // Before the first load the boxes are already checked but there is nothing to copy, so the
        // null test leaves the skin as it was.
        if ((this->*band.checkBox)->isChecked() && !loaded.isNull())
            copyPixels(loaded, skin.element(band.element), 0, 0);
    }
    return skin;
}

// The index is a position in Bands, and the box handlers pass theirs as fixed numbers, so
// reordering the table means changing them too. A hidden overlay keeps its picture, so checking
// the box again needs no new load.
void TfmLoadScrCont::showOverlay(int index)
{
    const BandRow& band = Bands[index];
    (this->*band.overlay)->setVisible((this->*band.checkBox)->isChecked());
}

void TfmLoadScrCont::btLoadClick()
{
    OpenDialog.fileName.clear();
    if (!OpenDialog.execute(this)) return;
    const QString path = OpenDialog.fileName;
    bool fits = true;
    try {
        ScreenBitmap = readPicture(path, pictureKindOf(path), QSize(ScreenWidth, ScreenHeight));
    } catch (const PictureSizeError&) {
        // Only a wrong size is handled here, sharing the message below; other read errors leave
        // through the guarded connection.
        fits = false; // said by the header, before decoding
    }
    if (!fits || ScreenBitmap.size() != QSize(ScreenWidth, ScreenHeight)) {
        prompts().message(this, m_lang.row(Row::Error), m_lang.row(Row::ScreenSizeMismatch),
                          MessageIcon::Error);
        // The overlays, boxes and OK button stay as the last successful load left them.
        return;
    }
    for (const BandRow& band : Bands)
        (this->*band.checkBox)->setEnabled(true);
    for (const BandRow& band : Bands)
        (this->*band.overlay)
            ->setPicture(ScreenBitmap.copy(0, bandArea(band.element).top, ScreenWidth,
                                           bandArea(band.element).height()));
    // Bands unchecked before this load stay hidden although their pictures are new.
    for (int i = 0; i < 4; ++i)
        showOverlay(i);
    // OK is enabled only through this call, after a picture has been accepted.
    markFirstChange(btOK);
}

void TfmLoadScrCont::cbTopClick()
{
    showOverlay(0);
}

void TfmLoadScrCont::cbBgClick()
{
    showOverlay(1);
}

void TfmLoadScrCont::cbUINClick()
{
    showOverlay(2);
}

void TfmLoadScrCont::cbBottomClick()
{
    showOverlay(3);
}

void TfmLoadScrCont::btOKClick()
{
    // This only ends exec; run then builds the skin from the overlays and boxes.
    accept();
}

void TfmLoadScrCont::btCancelClick()
{
    reject();
}
