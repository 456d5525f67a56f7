#include "TfmBPP.h"

#include "ColourDepth.h"

#include <QKeyEvent>

namespace {

constexpr Place RadioGroupPlace{8, 8, 185, 225};
constexpr Place BtOKPlace{112, 248, 75, 25};
constexpr Place BtCancelPlace{24, 248, 75, 25};

constexpr int CaptionRow = 65;
constexpr int RadioGroupRow = 66;
constexpr int BtOKRow = 70;
constexpr int BtCancelRow = 71;

} // namespace

TfmBPP::TfmBPP(const std::function<QString(int)>& rowText, QWidget* parent, int item)
    : QDialog(parent)
{
    // A small tool window with a close box only.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);

    RadioGroup_ = new RadioGroup(this);
    RadioGroup_->setObjectName(QStringLiteral("RadioGroup"));
    place(RadioGroup_, RadioGroupPlace);
    QStringList items;
    for (const ColourDepth& d : ColourDepths)
        items << QString::fromLatin1(d.itemText);
    RadioGroup_->setItems(items);
    RadioGroup_->setItemIndex(item >= 0 && item < int(ColourDepths.size()) ? item
                                                                            : DefaultColourDepth);

    btOK = new QPushButton(this);
    btOK->setObjectName(QStringLiteral("btOK"));
    place(btOK, BtOKPlace);
    btOK->setDefault(true);
    connect(btOK, &QPushButton::clicked, this, &TfmBPP::btOKClick);

    btCancel = new QPushButton(this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    place(btCancel, BtCancelPlace);
    btCancel->setAutoDefault(false);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate(rowText);
    btOK->setFocus();
    if (parent) {
        const QRect owner = parent->window()->geometry();
        move(owner.center() - QPoint(ClientWidth / 2, ClientHeight / 2));
    }
}

void TfmBPP::FormCreate(const std::function<QString(int)>& rowText)
{
    setWindowTitle(rowText(CaptionRow));
    RadioGroup_->setTitle(rowText(RadioGroupRow));
    btOK->setText(rowText(BtOKRow));
    btCancel->setText(rowText(BtCancelRow));
}

void TfmBPP::btOKClick()
{
    const int item = RadioGroup_->itemIndex();
    option_ = item >= 0 && item < int(ColourDepths.size())
                  ? QString::fromLatin1(ColourDepths[std::size_t(item)].option)
                  : QString();
    accept();
}

// Enter takes the chosen item like OK wherever the focus is, so a user who
// moved through the items with the arrow keys gets the depth they see chosen.
bool TfmBPP::FormKeyPress(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btOKClick();
        return true;
    }
    return false;
}

void TfmBPP::keyPressEvent(QKeyEvent* event)
{
    if (!FormKeyPress(event))
        QDialog::keyPressEvent(event);
}
