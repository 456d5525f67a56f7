#include "TfmPhone.h"

#include "CommandGuard.h"
#include "Controls.h"
#include "PixelBlocks.h"
#include "ProgramSettings.h"
#include "ScreenSize.h"
#include "StartPicture.h"
#include "System.h"
#include "WindowSystem.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// The screen image moves to where the chosen phone's display sits.
constexpr ControlRow<TfmPhone> Controls[] = {
    controlRow<&TfmPhone::Image>("Image", {0, 0, ScreenWidth, ScreenHeight}),
};

} // namespace

std::optional<PhoneLook> loadPhoneLook(const PhoneList& list, const QString& name)
{
    const PhoneModel phone = list.model(name);
    if (phone.FileName.isEmpty()) return std::nullopt;
    const QString path = list.picturePath(phone);
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return std::nullopt;
    // Four bytes a pixel of the largest picture, and room for its chunks.
    constexpr qint64 FileLimit = qint64(PhoneLargestSide) * PhoneLargestSide * 4 + (1 << 20);
    QBuffer buffer;
    buffer.setData(readFileWhole(path, FileLimit));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid()) return std::nullopt;
    if (size.width() > PhoneLargestSide || size.height() > PhoneLargestSide)
        throw std::runtime_error(QStringLiteral("%1: the picture is %2x%3 pixels, more than the "
                                                "%4x%4 a phone picture may have")
                                     .arg(path)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(PhoneLargestSide)
                                     .toStdString());
    QImage picture = reader.read();
    if (picture.isNull() || !picture.hasAlphaChannel()) return std::nullopt;
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    std::optional<QRegion> shape = phoneShape(picture, PhoneShapeRectangles);
    if (!shape)
        throw std::runtime_error(QStringLiteral("%1: the outline of the picture takes more than "
                                                "%2 rectangles")
                                     .arg(path)
                                     .arg(PhoneShapeRectangles)
                                     .toStdString());
    return PhoneLook{picture, QPoint(phone.ScreenX, phone.ScreenY), *shape};
}

std::optional<QRegion> phoneShape(const QImage& picture, qsizetype maxRectangles)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    // Runs of each row in order, made into a region in one step: adding them one
    // at a time costs time that grows with the square of their number.
    // A row whose runs are those of the row above grows that band instead, so an
    // outline of straight sides takes a few rectangles, not one a row.
    QList<QRect> runs;
    qsizetype bandStart = 0; // the first run of the band above
    for (int y = 0; y < argb.height(); ++y) {
        const qsizetype rowStart = runs.size();
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        int x = 0;
        while (x < argb.width()) {
            while (x < argb.width() && qAlpha(row[x]) == 0)
                ++x;
            const int start = x;
            while (x < argb.width() && qAlpha(row[x]) != 0)
                ++x;
            if (x > start) {
                if (runs.size() == maxRectangles) return std::nullopt;
                runs.append(QRect(start, y, x - start, 1));
            }
        }
        const qsizetype count = runs.size() - rowStart;
        bool same = count > 0 && rowStart - bandStart == count && runs[bandStart].bottom() == y - 1;
        for (qsizetype i = 0; same && i < count; ++i)
            same = runs[bandStart + i].left() == runs[rowStart + i].left() &&
                   runs[bandStart + i].width() == runs[rowStart + i].width();
        if (same) {
            for (qsizetype i = 0; i < count; ++i)
                runs[bandStart + i].setBottom(y);
            runs.resize(rowStart);
        } else {
            bandStart = rowStart;
        }
    }
    QRegion region;
    region.setRects(runs.constData(), int(runs.size()));
    return region;
}

QRegion phoneShape(const QImage& picture)
{
    return *phoneShape(picture, std::numeric_limits<int>::max());
}

namespace {

// The device pixels a logical rectangle covers: its edges scaled and rounded the way
// the window system is given a shape.
QRect deviceRect(const QRect& rect, qreal ratio)
{
    return QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toRect();
}

// The logical rows a shape's bands may start and end at. A band's device rows end
// where the next band's start only when this holds at their common edge; other edges
// would leave a device row between two bands out of the shape, a line across the phone.
bool bandEdge(int y, qreal ratio)
{
    const qreal v = y * ratio;
    const qreal fraction = v - std::floor(v);
    constexpr qreal Slack = 1e-9;
    return fraction < 0.5 - Slack || fraction >= 0.75 - Slack;
}

// The logical columns [left, right) of a run of device columns [from, to), as wide
// as the window system's rounding keeps inside the run; empty when none fits.
std::pair<int, int> logicalRun(int from, int to, qreal ratio)
{
    int left = int(std::floor(from / ratio)) - 1;
    while (qRound(left * ratio) < from)
        ++left;
    int right = int(std::ceil(to / ratio)) + 1;
    while (right > left && deviceRect(QRect(left, 0, right - left, 1), ratio).right() + 1 > to)
        --right;
    return {left, right};
}

} // namespace

QRegion phoneWindowShape(const QImage& picture, const QRegion& shape, int block, qreal ratio)
{
    if (qFuzzyCompare(ratio, qreal(block))) return shape;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const int height = blockedLength(argb.height(), block, ratio);
    QList<int> edges;
    for (int y = 0; y <= height; ++y)
        if (y == 0 || y == height || bandEdge(y, ratio)) edges.append(y);
    QList<QRect> rects;
    std::vector<char> solid(std::size_t(argb.width()));
    for (qsizetype i = 0; i + 1 < edges.size(); ++i) {
        const QRect band = deviceRect(QRect(0, edges[i], 1, edges[i + 1] - edges[i]), ratio);
        // Rows below the picture are not drawn.
        if (band.bottom() >= argb.height() * block) continue;
        // A device row more on either side: merged bands reach a row further.
        const int first = qMax(band.top() - 1, 0) / block;
        const int last = qMin((band.bottom() + 1) / block, argb.height() - 1);
        // Picture columns opaque in every row of the band.
        std::fill(solid.begin(), solid.end(), 1);
        for (int y = first; y <= last; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x)
                if (qAlpha(row[x]) == 0) solid[std::size_t(x)] = 0;
        }
        int previousRight = std::numeric_limits<int>::min();
        for (int x = 0; x < argb.width();) {
            if (!solid[std::size_t(x)]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < argb.width() && solid[std::size_t(x)])
                ++x;
            auto [left, right] = logicalRun(start * block, x * block, ratio);
            // Runs that touch would merge over the gap between them.
            left = qMax(left, previousRight + 1);
            if (right <= left) continue;
            rects.append(QRect(left, edges[i], right - left, edges[i + 1] - edges[i]));
            previousRight = right;
        }
    }
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}

QRegion deviceShape(const QRegion& shape, qreal ratio)
{
    QRegion device;
    for (const QRect& rect : shape)
        device += deviceRect(rect, ratio);
    return device;
}

QStringList phoneMenuNames(const PhoneList& list)
{
    QStringList names;
    for (const PhoneModel& phone : list.offered())
        names.append(phone.Name);
    return names;
}

QList<PhoneMenuGroup> phoneMenuGroups(qsizetype phones)
{
    if (phones <= PhonesPerMenu) return {};
    // The smallest group size, a power of the menu's length, that leaves the menu
    // no longer than that length.
    qsizetype size = PhonesPerMenu;
    while ((phones + size - 1) / size > PhonesPerMenu)
        size *= PhonesPerMenu;
    QList<PhoneMenuGroup> groups;
    for (qsizetype first = 0; first < phones; first += size)
        groups.append({first, qMin(size, phones - first)});
    return groups;
}

QString phoneNameOfItem(const QString& itemText)
{
    QString name = itemText;
    name.remove(QLatin1Char('&'));
    return name;
}

TfmPhone::TfmPhone(const QString& programFolder, ProgramSettings& settings, FrameSource mainFrame)
    : TfmPhone(QStringList{PhoneList::phonesFolder(programFolder)}, settings, std::move(mainFrame))
{
}

TfmPhone::TfmPhone(const QStringList& phoneFolders, ProgramSettings& settings,
                   FrameSource mainFrame)
    : m_phoneFolders(phoneFolders), m_settings(settings), m_mainFrame(std::move(mainFrame))
{
    setObjectName(QStringLiteral("fmPhone"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Showing beside the main window must not take the keyboard from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing the main window ends the program even while the phone is shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Where a compositor runs, the picture's own alpha makes the edges; elsewhere
    // the window shape still cuts the outline.
    setAttribute(Qt::WA_TranslucentBackground);
    createControls<TfmPhone>(*this, Controls);
    pm = new QMenu(this);
    FormCreate();
}

void TfmPhone::FormCreate()
{
    Image->setPicture(startPicture());
    // The menu is built once per run; phones added later appear after a restart. The
    // list is kept as it is now and read only when the menu is first wanted.
    pm->clear();
    m_listAtStart = PhoneList::snapshot(m_phoneFolders);
}

QMenu* TfmPhone::phoneMenu()
{
    if (!m_menuFilled) {
        m_menuFilled = true;
        fillPhoneMenu(pm, phoneMenuNames(PhoneList::read(m_listAtStart)));
        m_listAtStart = {};
    }
    return pm;
}

void TfmPhone::fillPhoneMenu(QMenu* menu, const QStringList& names)
{
    const QList<PhoneMenuGroup> groups = phoneMenuGroups(names.size());
    if (groups.isEmpty()) {
        QList<QAction*> items;
        for (const QString& name : names) {
            QAction* item = new QAction(name, menu);
            item->setCheckable(true);
            item->setChecked(isCurrentPhone(item));
            connect(item, &QAction::triggered, this,
                    [this, item] { runCommand(this, [&] { pmClick(item); }); });
            items.append(item);
        }
        menu->addActions(items);
        return;
    }
    // A submenu gets its phones when it first opens, so the start costs one item a group.
    for (const PhoneMenuGroup& group : groups) {
        const QStringList part = names.mid(group.first, group.count);
        QString title = part.first() + QStringLiteral(" \u2013 ") + part.last();
        QMenu* sub = menu->addMenu(title.replace(QLatin1Char('&'), QStringLiteral("&&")));
        connect(sub, &QMenu::aboutToShow, this, [this, sub, part] {
            if (sub->actions().isEmpty()) fillPhoneMenu(sub, part);
        });
    }
}

bool TfmPhone::isCurrentPhone(const QAction* item) const
{
    return phoneNameOfItem(item->text()) == m_settings.Image;
}

// The item of the phone in use carries a check mark; there is none when that
// phone is not in the menu. Submenus not yet opened mark it when they fill.
void TfmPhone::markCurrentPhone()
{
    QList<QMenu*> menus{pm};
    while (!menus.isEmpty()) {
        for (QAction* item : menus.takeLast()->actions()) {
            if (QMenu* sub = item->menu())
                menus.append(sub);
            else
                item->setChecked(isCurrentPhone(item));
        }
    }
}

void TfmPhone::showScreen(const QImage& screen)
{
    Image->setPicture(screen);
}

void TfmPhone::setVisible(bool visible)
{
    if (visible && !isVisible() && !FormShow()) return;
    QWidget::setVisible(visible);
}

bool TfmPhone::FormShow()
{
    markCurrentPhone();
    m_refused = false;
    // The list is read again: the settings dialog may have chosen a phone added
    // to it while the program runs.
    std::optional<PhoneLook> look;
    try {
        look =
            loadPhoneLook(PhoneList::readOne(m_phoneFolders, m_settings.Image), m_settings.Image);
    } catch (const std::exception& e) {
        // Never chosen again by itself: the next start shows no phone rather than
        // meeting the same picture.
        m_settings.CheckImage = false;
        m_refused = true;
        m_picture = QImage();
        QWidget::setVisible(false);
        if (m_report) m_report(QString::fromUtf8(e.what()));
        return false;
    }
    if (!look) {
        // Without a picture there is no shape to show; an empty frame would only confuse.
        m_picture = QImage();
        QWidget::setVisible(false);
        return false;
    }
    m_picture = look->picture;
    m_shape = look->shape;
    m_screenAt = look->screen;
    layOut();
    // Beside the main window, on whichever side of it has room, on its screen.
    const QRect main = m_mainFrame();
    move(placeBeside(size(), main, availableAreaAt(main.center(), availableScreenAreas()),
                     GapToOwner)
             .topLeft());
    return true;
}

void TfmPhone::layOut()
{
    // The picture in the largest block, no larger than the display asks for, with which
    // it fits beside the main window; where none does, in the smallest, which covers
    // the least of it. The screen image inside it takes the same block.
    const qreal ratio = devicePixelRatioF();
    const QRect main = m_mainFrame();
    const QRect area = availableAreaAt(main.center(), availableScreenAreas());
    m_block = pixelBlock(ratio);
    while (m_block > 1 && !fitsBeside(blockedSize(m_picture.size(), m_block, ratio), main, area))
        --m_block;
    m_enlarged = enlargedPicture(m_picture, m_block);
    setFixedSize(blockedSize(m_picture.size(), m_block, ratio));
    Image->setLargestBlock(m_block);
    Image->alignTo(this, m_screenAt, QSize(ScreenWidth, ScreenHeight));
    ApplyPhoneShape();
    update();
}

void TfmPhone::ApplyPhoneShape()
{
    setWindowShape(this, phoneWindowShape(m_picture, m_shape, m_block, devicePixelRatioF()));
}

void TfmPhone::pmClick(QAction* item)
{
    const QString name = phoneNameOfItem(item->text());
    markCurrentPhone(); // a click toggles the check; the current phone keeps it
    if (name == m_settings.Image) return;
    const QString before = m_settings.Image;
    const bool shown = m_settings.CheckImage;
    m_settings.Image = name;
    if (FormShow() || !m_refused) return;
    // A phone that cannot be shown is left unchosen: the one before stays.
    m_settings.Image = before;
    m_settings.CheckImage = shown;
    markCurrentPhone();
    if (FormShow()) QWidget::setVisible(true);
}

// The picture with its own alpha, so a compositor shows its soft edges. Painted
// here rather than from a palette brush: on a translucent window a brush changed
// while shown still drew the previous phone.
void TfmPhone::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    drawPixelBlocks(p, this, m_enlarged, QPoint(0, 0));
}

bool TfmPhone::event(QEvent* event)
{
    const bool done = QWidget::event(event);
    // On a screen of another scale the picture takes other blocks.
    if (event->type() == QEvent::ScreenChangeInternal && !m_picture.isNull()) layOut();
    return done;
}

void TfmPhone::contextMenuEvent(QContextMenuEvent* event)
{
    phoneMenu()->popup(event->globalPos());
}

void TfmPhone::mousePressEvent(QMouseEvent* event)
{
    // A press on the screen image reaches us only because the image ignores it;
    // it must not move the window.
    if (Image->geometry().contains(event->position().toPoint())) return;
    FormMouseDown(event);
}

void TfmPhone::FormMouseDown(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) startWindowMove(this);
}
