#include "TfmAbout.h"

#include "Controls.h"
#include "LanguageTable.h"
#include "System.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {


constexpr Place PanelPlace{8, 8, 385, 169};
constexpr Place ImagePlace{16, 24, 100, 100}; // within Panel
constexpr Place OkPlace{160, 184, 75, 25};
constexpr int OkRow = 70;
constexpr int CaptionRow = 10;

// The labels inside Panel. A row of -1 means the fixed text, the same in every language.
struct LabelRow
{
    QLabel* TfmAbout::*label;
    const char* name;
    Place place;
    int row;
    const char* fixedText;
    int fontPixels;
    bool bold;
    bool centred;
};

constexpr LabelRow Labels[] = {
    {&TfmAbout::la1, "la1", {168, 16, 161, 19}, -1, "Lumaplate Editor v 0.5", 16, true, false},
    {&TfmAbout::la6, "la6", {264, 32, 99, 14}, 62, nullptr, 11, false, false},
    {&TfmAbout::la2, "la2", {136, 48, 234, 48}, 63, nullptr, 13, false, true},
    {&TfmAbout::la3, "la3", {320, 78, 46, 17}, -1, "Parlo", 15, false, false},
    {&TfmAbout::la5, "la5", {136, 112, 213, 28}, 64, nullptr, 11, false, false},
    {&TfmAbout::la4, "la4", {304, 144, 67, 14}, -1, "Kadlec 2005", 11, false, false},
};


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

// The top left corner that centres a window of the given outer size on another.
QPoint centredOn(const QRect& frame, const QSize& size)
{
    return {frame.left() + (frame.width() - size.width()) / 2,
            frame.top() + (frame.height() - size.height()) / 2};
}

} // namespace

TfmAbout::TfmAbout(const LanguageTable& lang, const QRect& mainFrame, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAbout"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    createPanel();

    btOK = new QPushButton(this);
    btOK->setObjectName(QStringLiteral("btOK"));
    place(btOK, OkPlace);
    btOK->setDefault(true);
    connect(btOK, &QPushButton::clicked, this, &TfmAbout::btOKClick);

    FormCreate(lang);
    move(centredOn(mainFrame, frameGeometry().size()));
}

void TfmAbout::createPanel()
{
    Panel = new BevelPanel(this);
    place(Panel, PanelPlace);
    Image = new ImageControl(Panel);
    Image->setObjectName(QStringLiteral("Image"));
    place(Image, ImagePlace);

    for (const LabelRow& row : Labels) {
        auto* label = new QLabel(Panel);
        label->setObjectName(QString::fromLatin1(row.name));
        place(label, row.place);
        label->setFont(arial(row.fontPixels, row.bold));
        label->setAlignment(row.centred ? Qt::AlignHCenter | Qt::AlignTop
                                        : Qt::AlignLeft | Qt::AlignTop);
        this->*row.label = label;
    }

    QPalette linkColours = la3->palette();
    linkColours.setColor(QPalette::WindowText, Qt::blue);
    la3->setPalette(linkColours);
    QFont linkFont = la3->font();
    linkFont.setUnderline(true);
    la3->setFont(linkFont);
    la3->setCursor(Qt::PointingHandCursor);
    la3->setToolTip(QString::fromLatin1(ClientWebAddress));
    la3->installEventFilter(this);
}

void TfmAbout::FormCreate(const LanguageTable& lang)
{
    // The logo's transparent parts show the panel: the image control paints no background.
    Image->setPicture(icqLogo());

    setWindowTitle(lang.row(CaptionRow));
    for (const LabelRow& row : Labels) {
        QLabel* label = this->*row.label;
        label->setText(row.row < 0 ? QString::fromUtf8(row.fixedText)
                                   : ExpandLineBreaks(lang.row(row.row)));
        // Labels size themselves to their text, keeping their top left corner.
        label->resize(label->sizeHint());
    }
    btOK->setText(lang.row(OkRow));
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
    if (watched == la3 && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && la3->rect().contains(mouse->position().toPoint())) {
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
