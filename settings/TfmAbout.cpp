#include "TfmAbout.h"

#include "Controls.h"
#include "LangRows.h"
#include "LanguageTable.h"
#include "System.h"
#include "Version.h"
#include "WindowSystem.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// clang-format off
constexpr ControlRow<TfmAbout> Controls[] = {
    controlRow<&TfmAbout::Panel>("Panel", {8, 8, 385, 169}),
    controlRow<&TfmAbout::Image, &TfmAbout::Panel>("Image", {16, 24, 100, 100}),
    controlRow<&TfmAbout::la1, &TfmAbout::Panel>("la1", {168, 16, 161, 19}),
    controlRow<&TfmAbout::la6, &TfmAbout::Panel>("la6", {264, 32, 99, 14}, Row::AboutVersion),
    controlRow<&TfmAbout::la2, &TfmAbout::Panel>("la2", {136, 48, 234, 48}, Row::AboutDescription),
    controlRow<&TfmAbout::la3, &TfmAbout::Panel>("la3", {320, 78, 46, 17}),
    controlRow<&TfmAbout::la5, &TfmAbout::Panel>("la5", {136, 112, 213, 28}, Row::AboutThanks),
    controlRow<&TfmAbout::la4, &TfmAbout::Panel>("la4", {304, 144, 67, 14}),
    controlRow<&TfmAbout::la7, &TfmAbout::Panel>("la7", {16, 144, 113, 14}),
    controlRow<&TfmAbout::btOK>("btOK", {160, 184, 75, 25}, Row::OK),
};

// How each label of the table is written; a fixed text reads the same in every
// language, the others take their caption row.
struct LabelStyle
{
    QLabel* TfmAbout::*label;
    const char* fixedText;
    int fontPixels;
    bool bold;
    bool centred;
};

// clang-format off
constexpr LabelStyle LabelStyles[] = {
    {&TfmAbout::la1, "Lumaplate Editor v " LUMAPLATE_VERSION, 16, true,  false},
    {&TfmAbout::la6, nullptr,                  11, false, false},
    {&TfmAbout::la2, nullptr,                  13, false, true},
    {&TfmAbout::la3, "Parlo",                  15, false, false},
    {&TfmAbout::la5, nullptr,                  11, false, false},
    {&TfmAbout::la4, "\u00a9 " LUMAPLATE_COPYRIGHT, 11, false, false},
    {&TfmAbout::la7, nullptr,                  11, false, false},
};
// clang-format on
// clang-format on

QFont arial(int pixels, bool bold)
{
    // Arial, or a font with its metrics (Liberation Sans): the texts are laid out for it.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QImage icqLogo()
{
    return QImage(QStringLiteral(":/pictures/ICQ.png")).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TfmAbout::TfmAbout(const LanguageTable& lang, const QRect& mainFrame, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAbout"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    createControls<TfmAbout>(*this, Controls);
    styleLabels();
    btOK->setDefault(true);
    connect(btOK, &QPushButton::clicked, this, &TfmAbout::btOKClick);

    FormCreate(lang);
    // Beside the main window where its screen has room, all of it on that screen.
    const QSize outer = size().grownBy(windowFrame(this));
    move(placeBeside(outer, mainFrame, availableAreaAt(mainFrame.center(), availableScreenAreas()),
                     GapToOwner)
             .topLeft());
}

void TfmAbout::styleLabels()
{
    for (const LabelStyle& style : LabelStyles) {
        QLabel* label = this->*style.label;
        label->setFont(arial(style.fontPixels, style.bold));
        label->setAlignment(style.centred ? Qt::AlignHCenter | Qt::AlignTop
                                          : Qt::AlignLeft | Qt::AlignTop);
        if (style.fixedText) label->setText(QString::fromUtf8(style.fixedText));
    }

    QPalette linkColours = la3->palette();
    linkColours.setColor(QPalette::WindowText, Qt::blue);
    la3->setPalette(linkColours);
    QFont linkFont = la3->font();
    linkFont.setUnderline(true);
    la3->setFont(linkFont);
    la3->setCursor(Qt::PointingHandCursor);
    la3->setToolTip(QString::fromLatin1(ClientWebAddress));
    // Reached by Tab after OK, and opened with Space or Enter.
    la3->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(btOK, la3);
    la3->installEventFilter(this);
}

void TfmAbout::FormCreate(const LanguageTable& lang)
{
    // The logo's transparent parts show the panel: the image control paints no background.
    Image->setPicture(icqLogo());
    // It keeps its place in the fixed layout: no larger blocks than fit there.
    Image->setLargestBlock(qMax(1, int(Image->devicePixelRatioF())));

    setWindowTitle(lang.row(Row::About));
    applyCaptions<TfmAbout>(*this, Controls,
                            [&lang](int row) { return ExpandLineBreaks(lang.row(row)); });
    la7->setText(lang.row(Row::AboutLicence).arg(QLatin1String(LUMAPLATE_LICENSE)));
    // Labels size themselves to their text, keeping their top left corner; the
    // copyright line keeps its right edge, as it is longer than the place it starts at.
    const int copyrightRight = la4->geometry().right();
    for (const LabelStyle& style : LabelStyles)
        (this->*style.label)->resize((this->*style.label)->sizeHint());
    la4->move(copyrightRight - la4->width() + 1, la4->y());
}

void TfmAbout::la3Click()
{
    openWebAddress(QString::fromLatin1(ClientWebAddress));
}

void TfmAbout::btOKClick()
{
    accept();
}

bool TfmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == la3 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The focus shows as a highlight behind the link.
        QPalette pal = la3->palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::Highlight).lighter(170));
        la3->setPalette(pal);
        la3->setAutoFillBackground(event->type() == QEvent::FocusIn);
    }
    if (watched == la3 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            la3Click();
            return true;
        }
    }
    if (watched == la3 && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            la3->rect().contains(mouse->position().toPoint())) {
            la3Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfmAbout::keyPressEvent(QKeyEvent* event)
{
    FormKeyPress(event);
}

void TfmAbout::FormKeyPress(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        accept();
    else
        QDialog::keyPressEvent(event);
}
