/*
 * Composes a set of screens into one sheet, passes it through the chosen colour view, shows it in
 * a scroll area and saves it as a PNG file. A change of screens, view or scale ends in
 * recompose(), which makes two pictures from one composition: the plain sheet for the picture
 * control and the enlarged one for saving. fitToSheet() reads the size recompose() gave the
 * control, so it has to run after it. The connected command handlers go through guarded(), so a
 * failure in one of them is reported in a box.
 */
#include "TfmSheet.h"

#include "CommandGuard.h"
#include "LangRows.h"
#include "PictureIO.h"
#include "PixelBlocks.h"
#include "ScreenSheet.h"
#include "System.h"
#include "WindowSystem.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The window lays its controls out by its size, so the table gives no places. The
// scales read the same in every language.
// clang-format off
constexpr ControlRow<TfmSheet> Controls[] = {
    controlRow<&TfmSheet::rb100>("rb100", {}),
    controlRow<&TfmSheet::rb200>("rb200", {}),
    controlRow<&TfmSheet::laView>("laView", {}, Row::ViewChoice),
    controlRow<&TfmSheet::cbView>("cbView", {}),
    controlRow<&TfmSheet::btSave>("btSave", {}, Row::SaveAsPicture),
};
// clang-format on

// The views in the order of the drop-down list, each with its language row.
constexpr int ViewRows[ColourViewCount] = {Row::ViewNormal, Row::ViewProtanopia,
                                           Row::ViewDeuteranopia, Row::ViewTritanopia,
                                           Row::ViewGreyscale};

} // namespace

TfmSheet::TfmSheet(const LanguageTable& lang, QWidget* parent)
    : QWidget(parent, Qt::Window), m_lang(lang)
{
    setObjectName(QStringLiteral("fmSheet"));
    // Fills the public control members from the table; the code below dereferences them, so this
    // comes first.
    createControls<TfmSheet>(*this, Controls);
    rb100->setText(QStringLiteral("100 %"));
    rb200->setText(QStringLiteral("200 %"));
    rb100->setChecked(true);
    connect(rb100, &QRadioButton::clicked, this, guarded(this, &TfmSheet::rbScaleClick));
    connect(rb200, &QRadioButton::clicked, this, guarded(this, &TfmSheet::rbScaleClick));
    // Placeholders: setItemText() changes only items that exist, so the list gets its length here
    // and its texts in ApplyLanguage().
    for (int i = 0; i < ColourViewCount; ++i)
        cbView->addItem(QString());
    connect(cbView, &QComboBox::activated, this, guarded(this, &TfmSheet::cbViewChange));
    connect(btSave, &QPushButton::clicked, this, guarded(this, &TfmSheet::btSaveClick));

    m_image = new ImageControl;
    m_image->setShowHint(false);
    // On a display of another ratio the control needs a new fixed size before the window can be
    // fitted around it.
    connect(m_image, &ImageControl::blockChanged, this, [this] {
        recompose();
        fitToSheet();
    });
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_image);
    m_scroll->setAlignment(Qt::AlignCenter);

    m_bar = new QHBoxLayout;
    auto* bar = m_bar;
    bar->addWidget(rb100);
    bar->addWidget(rb200);
    bar->addSpacing(12);
    bar->addWidget(laView);
    bar->addWidget(cbView);
    bar->addStretch();
    bar->addWidget(btSave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll);

    SaveDialog.kind = FileDialog::Save;
    SaveDialog.filter = QStringLiteral("png files|*.png");
    SaveDialog.defaultExt = QStringLiteral("png");
    SaveDialog.overwritePrompt = true;
    ApplyLanguage();
    recompose();
    fitToSheet();
}

void TfmSheet::ApplyLanguage()
{
    setWindowTitle(m_lang.row(Row::AllScreens));
    applyCaptions<TfmSheet>(*this, Controls, [this](int row) { return m_lang.row(row); });
    // Texts are replaced in place, so the chosen view survives a change of language.
    for (int i = 0; i < ColourViewCount; ++i)
        cbView->setItemText(i, m_lang.row(ViewRows[i]));
}

ColourView TfmSheet::view() const
{
    // A drop-down list without a choice gives -1, which counts as the first view.
    return ColourView(std::max(0, cbView->currentIndex()));
}

void TfmSheet::setView(ColourView view)
{
    cbView->setCurrentIndex(int(view));
    // activated comes only from the user, so a view set by code has to call the handler itself.
    cbViewChange();
}

void TfmSheet::cbViewChange()
{
    recompose();
}

int TfmSheet::scale() const
{
    return rb200->isChecked() ? 2 : 1;
}

// Any value but 2 selects 100 %. setChecked() does not emit clicked, hence the direct call of the
// handler.
void TfmSheet::setScale(int scale)
{
    (scale == 2 ? rb200 : rb100)->setChecked(true);
    rbScaleClick();
}

void TfmSheet::showScreens(const ScreenSet& screens, int columns)
{
    m_screens = screens;
    m_columns = columns;
    // The window is not fitted again, so it keeps the size the user gave it while the screens
    // change.
    recompose();
}

void TfmSheet::setVisible(bool visible)
{
    // Fitted only on the way from hidden to visible, and before showing, so the window appears in
    // its final place; a repeated call leaves a visible window where it is.
    if (visible && !isVisible()) fitToSheet();
    QWidget::setVisible(visible);
}

void TfmSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

// Shown at 100 % and enlarged by the picture control, so that a pixel takes the whole
// number of device pixels nearest to the scale on every display.
void TfmSheet::recompose()
{
    const QImage sheet = simulateView(composeSheet(m_screens, m_columns, 1), view());
    m_sheet = enlargedPicture(sheet, scale());
    // The scale goes in before shownSize() is asked, because the size of a block depends on it.
    m_image->setScale(scale());
    m_image->setPicture(sheet);
    m_image->setFixedSize(m_image->shownSize(sheet.size()));
}

void TfmSheet::rbScaleClick()
{
    recompose();
    fitToSheet();
}

// As large as the sheet, but never larger than the screen, and all of it on the screen;
// where the screen is smaller, the sheet scrolls.
void TfmSheet::fitToSheet()
{
    const QMargins m = layout()->contentsMargins();
    const int frame = 2 * m_scroll->frameWidth();
    // What the window holds besides the scroll area: the margins, the row of controls and the gap
    // below that row.
    const QSize around(m.left() + m.right(),
                       m.top() + m.bottom() + m_bar->sizeHint().height() + layout()->spacing());
    // The scroll area's own frame is taken off here and added back to the view below, so
    // scrolledSize() deals with the bare picture.
    const QSize room =
        freeAreaOf(parentWidget() ? parentWidget() : this).size().shrunkBy(windowFrame(this)) -
        around - QSize(frame, frame);
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    const QSize view = scrolledSize(m_image->size(), room, barWidth) + QSize(frame, frame);
    // A narrow sheet must not squeeze the row of controls, so that row sets the least width.
    const QSize wanted(qMax(view.width(), m_bar->sizeHint().width()), view.height());
    placeWindow(this, parentWidget(), wanted + around);
}

void TfmSheet::btSaveClick()
{
    // The dialog hands the chosen file back in fileName, so the suggestion is set anew each time.
    SaveDialog.fileName = QStringLiteral("screens");
    if (!SaveDialog.execute(this)) return;
    writePicture(sheet(), SaveDialog.fileName, PictureKind::Png);
}
