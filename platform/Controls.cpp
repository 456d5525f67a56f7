#include "Controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <qdrawutil.h>

namespace {

// A text wider than its item's room is drawn narrower, then smaller, so that a
// long translation stays whole instead of being cut at the frame.
void fitItemText(QRadioButton* item)
{
    item->setFont(QFont()); // back to the group's own font
    const auto fits = [item](const QFont& font) {
        QStyleOptionButton option;
        option.initFrom(item);
        option.text = item->text();
        const QRect room =
            item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
        return QFontMetrics(font).horizontalAdvance(item->text()) <= room.width();
    };
    QFont font = item->font();
    if (item->text().isEmpty() || fits(font))
        return;
    font.setStretch(QFont::SemiCondensed);
    constexpr qreal SmallestPointSize = 6.0;
    while (!fits(font) && font.pointSizeF() > SmallestPointSize)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    item->setFont(font);
}

} // namespace

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent)
{
    group_.setExclusive(true);
    connect(&group_, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

void RadioGroup::setItems(const QStringList& items)
{
    qDeleteAll(buttons_);
    buttons_.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), this);
        group_.addButton(b, i);
        buttons_.append(b);
        b->show();
    }
    layoutItems();
}

void RadioGroup::setItemText(int index, const QString& text)
{
    if (QRadioButton* b = buttons_.value(index)) {
        b->setText(text);
        fitItemText(b);
    }
}

QString RadioGroup::itemText(int index) const
{
    QRadioButton* b = buttons_.value(index);
    return b ? b->text() : QString();
}

int RadioGroup::itemIndex() const
{
    return group_.checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QRadioButton* b = buttons_.value(index))
        b->setChecked(true);
}

void RadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    layoutItems();
}

// Items share the room inside the frame evenly, as the classic control does.
void RadioGroup::layoutItems()
{
    if (buttons_.isEmpty())
        return;
    const QRect room = contentsRect().adjusted(6, 1, -2, -1);
    const int step = room.height() / int(buttons_.size());
    for (int i = 0; i < buttons_.size(); ++i) {
        const int h = qMin(qMax(step, buttons_[i]->sizeHint().height() - 4), 22);
        buttons_[i]->setGeometry(room.left(), room.top() + i * step + (step - h) / 2, room.width(),
                                 h);
        fitItemText(buttons_[i]);
    }
}

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {}

void ImageControl::setPicture(const QImage& picture)
{
    picture_ = picture.copy();
    update();
}

void ImageControl::setHint(const QString& hint)
{
    hint_ = hint;
    applyHint();
}

void ImageControl::setShowHint(bool show)
{
    showHint_ = show;
    applyHint();
}

void ImageControl::applyHint()
{
    setToolTip(showHint_ ? hint_ : QString());
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

BevelPanel::BevelPanel(QWidget* parent) : QFrame(parent) {}

// A lowered outer and a raised inner line, the classic sunken panel look.
void BevelPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    qDrawShadePanel(&p, rect(), pal, true, 1);
    qDrawShadePanel(&p, rect().adjusted(1, 1, -1, -1), pal, false, 1);
}
