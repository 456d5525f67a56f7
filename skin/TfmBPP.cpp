/*
 * Builds the colour depth dialog and turns the chosen item into a converter option. The radio
 * items are filled in the order of ColourDepths, so an item's index is also its index in that
 * table. OK and the Enter keys both end in btOKClick, which stores the option before accepting; a
 * rejected dialog leaves it empty.
 */
#include "TfmBPP.h"

#include "ColourDepth.h"
#include "LangRows.h"
#include "WindowSystem.h"

#include <QKeyEvent>

namespace {

// clang-format off
constexpr ControlRow<TfmBPP> Controls[] = {
    controlRow<&TfmBPP::RadioGroup_>("RadioGroup", {8, 8, 185, 225}, Row::SelectColour),
    controlRow<&TfmBPP::btOK>("btOK", {112, 248, 75, 25}, Row::OK),
    controlRow<&TfmBPP::btCancel>("btCancel", {24, 248, 75, 25}, Row::Cancel),
};
// clang-format on

} // namespace

TfmBPP::TfmBPP(const LanguageTable& lang, QWidget* parent, int item) : QDialog(parent)
{
    // A small tool window with a close box only.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);

    setObjectName(QStringLiteral("fmBPP"));
    createControls<TfmBPP>(*this, Controls);
    QStringList items;
    for (const ColourDepth& d : ColourDepths)
        items << lang.row(d.itemRow).arg(d.bits);
    RadioGroup_->setItems(items);
    // A remembered choice outside the table opens the dialog at the default depth instead.
    RadioGroup_->setItemIndex(item >= 0 && item < int(ColourDepths.size()) ? item
                                                                           : DefaultColourDepth);
    btOK->setDefault(true);
    connect(btOK, &QPushButton::clicked, this, &TfmBPP::btOKClick);
    // With autoDefault on, Enter would press Cancel whenever it has the focus; without it the key
    // goes on to the dialog, which takes it as OK.
    btCancel->setAutoDefault(false);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate(lang);
    openBesideParent(this);
    btOK->setFocus();
    if (parent) {
        const QRect owner = parent->window()->geometry();
        // Centres the dialog on the parent's window: with the owner's centre at (500, 400) it
        // moves to (400, 257).
        move(owner.center() - QPoint(ClientWidth / 2, ClientHeight / 2));
    }
}

void TfmBPP::FormCreate(const LanguageTable& lang)
{
    setWindowTitle(lang.row(Row::ColourDepth));
    applyCaptions<TfmBPP>(*this, Controls, [&lang](int row) { return lang.row(row); });
}

void TfmBPP::btOKClick()
{
    // With no valid item chosen the option stays empty, which leaves the depth to the converter's
    // own default.
    const int item = RadioGroup_->itemIndex();
    m_option = item >= 0 && item < int(ColourDepths.size())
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
    if (!FormKeyPress(event)) QDialog::keyPressEvent(event);
}
