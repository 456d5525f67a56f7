/*
 * Implements the small widgets the windows share and the arithmetic that keeps pictures sharp on
 * scaled displays. Layout works in logical pixels, while pictures are placed and drawn in device
 * pixels of the window; origin() links the two for painting, hit testing and alignment.
 * ImageControl enlarges its picture when it paints and keeps the result until the picture, scale
 * or block size changes. It also remembers the display ratio of its last layout, so it can ask its
 * window for a new one when that ratio changes.
 */
#include "Controls.h"

#include "PixelBlocks.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <qdrawutil.h>

#include <cmath>

QFont fixedPixelFont()
{
    QFont font(QStringLiteral("DejaVu Sans"), 8);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

namespace {

// A text wider than its item's room is drawn narrower, then smaller, so that a
// long translation stays whole instead of being cut at the frame.
void fitItemText(QRadioButton* item)
{
    // Without this reset, a text shrunk once would stay small after a shorter one replaced it.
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
    if (item->text().isEmpty() || fits(font)) return;
    font.setStretch(QFont::SemiCondensed);
    constexpr qreal SmallestPointSize = 6.0;
    // From 8 points this tries 7.5, 7, 6.5 and 6, then stops even if the text is still too wide. A
    // font sized in pixels reports -1 and is not shrunk.
    while (!fits(font) && font.pointSizeF() > SmallestPointSize)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    item->setFont(font);
}

} // namespace

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent)
{
    m_group.setExclusive(true);
    connect(&m_group, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

void RadioGroup::setItems(const QStringList& items)
{
    // A deleted button leaves its button group by itself, but the list would keep dangling
    // pointers.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), this);
        // The id is the index in the list, so idClicked and checkedId() speak in item indexes.
        m_group.addButton(b, i);
        m_buttons.append(b);
        // A child added to a parent already on screen stays hidden until it is shown.
        b->show();
    }
    layoutItems();
}

void RadioGroup::setItemText(int index, const QString& text)
{
    // value() gives null for an index out of range, so such a call does nothing.
    if (QRadioButton* b = m_buttons.value(index)) {
        b->setText(text);
        fitItemText(b);
    }
}

QString RadioGroup::itemText(int index) const
{
    QRadioButton* b = m_buttons.value(index);
    return b ? b->text() : QString();
}

int RadioGroup::itemIndex() const
{
    // -1 while no item is chosen.
    return m_group.checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QRadioButton* b = m_buttons.value(index)) b->setChecked(true);
}

void RadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    layoutItems();
}

// Items share the room inside the frame evenly, as the classic control does.
void RadioGroup::layoutItems()
{
    // Also keeps the division below from dividing by zero.
    if (m_buttons.isEmpty()) return;
    const QRect room = contentsRect().adjusted(6, 1, -2, -1);
    const int step = room.height() / int(m_buttons.size());
    for (int i = 0; i < m_buttons.size(); ++i) {
        // With a room 90 high and three items, step is 30; a size hint of 21 gives h = min(max(30,
        // 17), 22) = 22, and each item sits 4 below the start of its step, at 4, 34 and 64.
        const int h = qMin(qMax(step, m_buttons[i]->sizeHint().height() - 4), 22);
        m_buttons[i]->setGeometry(room.left(), room.top() + i * step + (step - h) / 2, room.width(),
                                  h);
        // Fitted after the geometry is set, because the room for the text follows from the item's
        // width.
        fitItemText(m_buttons[i]);
    }
}

QPoint pictureOrigin(const QWidget* widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    const QPointF corner = QPointF(widget->mapTo(widget->window(), QPoint(0, 0))) * ratio;
    // At a ratio of 1.25, a corner at logical 13 lies at 16.25 device pixels and the picture
    // starts at 16.
    return {qRound(corner.x()), qRound(corner.y())};
}

void drawPixelBlocks(QPainter& painter, const QWidget* widget, const QImage& enlarged,
                     QPoint origin)
{
    // Painted in device pixels: a widget's corner may fall inside a device pixel, the
    // picture's must not.
    const qreal ratio = widget->devicePixelRatioF();
    const QPointF corner = QPointF(widget->mapTo(widget->window(), QPoint(0, 0))) * ratio;
    painter.save();
    // Undoes the display's scaling, so one painter unit is one device pixel. The offset below then
    // cancels the corner's fraction: origin 16 less corner 16.25 draws at -0.25.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(QPointF(origin) - corner, enlarged);
    painter.restore();
}

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    m_laidOutRatio = devicePixelRatioF();
}

void ImageControl::setPicture(const QImage& picture)
{
    m_picture = picture.copy();
    m_enlarged = QImage();
    update();
}

void ImageControl::setHint(const QString& hint)
{
    m_hint = hint;
    applyHint();
}

void ImageControl::setShowHint(bool show)
{
    m_showHint = show;
    applyHint();
}

void ImageControl::applyHint()
{
    setToolTip(m_showHint ? m_hint : QString());
}

void ImageControl::setScale(int scale)
{
    m_scale = qMax(1, scale);
    m_enlarged = QImage();
    update();
}

void ImageControl::setLargestBlock(int block)
{
    m_largestBlock = block;
    // The enlarged picture need not be dropped here, since paintEvent() compares its block size.
    update();
}

int ImageControl::block() const
{
    const int asked = pixelBlock(devicePixelRatioF(), m_scale);
    return m_largestBlock > 0 ? qMin(asked, m_largestBlock) : asked;
}

QSize ImageControl::shownSize(const QSize& pixels) const
{
    // Asking for the size counts as laying out: event() stays quiet until the ratio differs from
    // the one noted here.
    m_laidOutRatio = devicePixelRatioF();
    return blockedSize(pixels, block(), m_laidOutRatio);
}

QPoint ImageControl::origin() const
{
    if (!m_grid) return pictureOrigin(this);
    const auto* grid = qobject_cast<const ImageControl*>(m_grid);
    // Follows a chain of aligned controls down to a plain corner, so the chain must not lead back
    // to this control. With the grid's origin at (16, 40), m_gridAt (5, 3) and blocks of 2, the
    // result is (26, 46). The offset counts in this control's blocks, so both must use the same
    // block size.
    return (grid ? grid->origin() : pictureOrigin(m_grid)) + m_gridAt * block();
}

QPoint ImageControl::pixelAt(const QPointF& point) const
{
    const qreal ratio = devicePixelRatioF();
    const QPointF corner = QPointF(mapTo(window(), QPoint(0, 0))) * ratio;
    const QPointF device = point * ratio + corner - QPointF(origin());
    // floor() rather than a cast, so a point just left of or above the picture gives -1 and not
    // pixel 0.
    return {int(std::floor(device.x() / block())), int(std::floor(device.y() / block()))};
}

void ImageControl::alignTo(const QWidget* grid, QPoint at, const QSize& pixels)
{
    // Only the pointer is kept, so the grid must outlive its use here. Both members are set before
    // origin() is called, which reads them.
    m_grid = grid;
    m_gridAt = at;
    // The logical pixels that cover the picture's device pixels, in the parent.
    const qreal ratio = devicePixelRatioF();
    const QPoint start = origin();
    const QSize size = pixels * block();
    const QPoint parentCorner =
        parentWidget() ? parentWidget()->mapTo(window(), QPoint(0, 0)) : QPoint(0, 0);
    // Rounded outwards so that no device pixel is cut off: at 1.25, device pixels 26 to 66 span
    // 20.8 to 52.8, which becomes logical 20 to 53.
    const int left = int(std::floor(start.x() / ratio));
    const int top = int(std::floor(start.y() / ratio));
    const int right = int(std::ceil((start.x() + size.width()) / ratio));
    const int bottom = int(std::ceil((start.y() + size.height()) / ratio));
    setGeometry(QRect(QPoint(left, top) - parentCorner, QSize(right - left, bottom - top)));
    m_laidOutRatio = ratio;
}

bool ImageControl::event(QEvent* event)
{
    const bool done = QWidget::event(event);
    const QEvent::Type type = event->type();
    // Show is checked too, since the ratio may have changed while the control was hidden. The new
    // ratio is stored before the signal, so events raised by the new layout do not emit it again.
    if ((type == QEvent::Show || type == QEvent::ScreenChangeInternal) &&
        !qFuzzyCompare(devicePixelRatioF(), m_laidOutRatio)) {
        m_laidOutRatio = devicePixelRatioF();
        emit blockChanged();
    }
    return done;
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull()) return;
    const int size = block();
    if (m_enlarged.isNull() || m_enlargedBlock != size) {
        m_enlarged = enlargedPicture(m_picture, size);
        m_enlargedBlock = size;
    }
    QPainter p(this);
    drawPixelBlocks(p, this, m_enlarged, origin());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go of the button outside the control cancels the click.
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

void setCaption(QWidget* control, const QString& caption)
{
    // A control of another kind is left as it is, without an error.
    if (auto* box = qobject_cast<QGroupBox*>(control))
        box->setTitle(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
}

namespace {
// Controls that take many keys in a row: moving the focus away after the first
// would cut typing or stepping short.
bool takesKeysInARow(const QWidget* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control) ||
           qobject_cast<const QAbstractItemView*>(control) ||
           qobject_cast<const QAbstractSlider*>(control) ||
           qobject_cast<const QAbstractSpinBox*>(control);
}
} // namespace

void markFirstChange(QPushButton* ok, const QWidget* changed)
{
    // Enabled first, because a disabled button cannot take the focus.
    ok->setEnabled(true);
    ok->setDefault(true);
    const QWidget* focus = ok->window()->focusWidget();
    // The focus may sit on an inner part, such as the edit field of a value box, so children of
    // the changed control count as well. Without a changed control the focus goes to OK.
    const bool inUse = changed && takesKeysInARow(changed) && focus &&
                       (focus == changed || changed->isAncestorOf(focus));
    if (!inUse) ok->setFocus();
}
