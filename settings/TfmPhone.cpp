#include "TfmPhone.h"

#include "CommandGuard.h"
#include "Controls.h"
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
#include <limits>
#include <stdexcept>

namespace {

constexpr int GapToMain = 20;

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

QPoint phoneWindowPlace(const QRect& mainFrame, int phoneHeight)
{
    // C++ division truncates toward zero, as the placement asks.
    return {mainFrame.left() + mainFrame.width() + GapToMain,
            mainFrame.top() + (mainFrame.height() - phoneHeight) / 2};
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
    Image->move(look->screen);
    setFixedSize(m_picture.size());
    // Beside the main window, but never past the edges of that window's screen.
    const QRect main = m_mainFrame();
    const QRect beside(phoneWindowPlace(main, m_picture.height()), m_picture.size());
    move(keepInside(beside, availableAreaAt(main.center(), availableScreenAreas())));
    ApplyPhoneShape();
    update();
    return true;
}

void TfmPhone::ApplyPhoneShape()
{
    setWindowShape(this, m_shape);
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
    p.drawImage(0, 0, m_picture);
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
