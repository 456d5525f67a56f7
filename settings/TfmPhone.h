#pragma once

#include "PhoneList.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <optional>

class ImageControl;
class QAction;
class QMenu;
struct ProgramSettings;

// A phone ready to show: its picture (with alpha) and where its display sits in it.
struct PhoneLook
{
    QImage picture; // ARGB32
    QPoint screen;
    QRegion shape; // phoneShape of the picture
};

// The largest phone picture shown, by the size its header gives, and the most
// rectangles its outline may take: more could not be shown beside a window, and
// building the window shape of such a picture would stop the program.
inline constexpr int PhoneLargestSide = 2000;
inline constexpr qsizetype PhoneShapeRectangles = 100000;

// The phone of that name, or nothing when there is none to show: no such section, an
// empty FileName, a missing file, a file that is no PNG, or a picture without alpha.
// Throws, saying why, for a picture that may not be shown: no regular file, a file
// or picture larger than any phone's, an outline of more than PhoneShapeRectangles.
std::optional<PhoneLook> loadPhoneLook(const PhoneList& list, const QString& name);

// The window shape of a phone picture: every run of non-zero alpha in a row is
// one rectangle of the region. Nothing when it takes more than maxRectangles.
std::optional<QRegion> phoneShape(const QImage& picture, qsizetype maxRectangles);
QRegion phoneShape(const QImage& picture);

// The window shape of a phone picture drawn with blocks of device pixels on a display
// of that ratio, in logical pixels: all of it on the picture (no pixel of the window
// left transparent), none of the picture's inside cut away. Where the display scales
// by the block exactly, the picture's own shape.
QRegion phoneWindowShape(const QImage& picture, const QRegion& shape, int block, qreal ratio);

// The device pixels a window shape covers on a display of that ratio, as the window
// system is given them.
QRegion deviceShape(const QRegion& shape, qreal ratio);

// The names offered in the phone menu: sections whose picture exists, in file order.
QStringList phoneMenuNames(const PhoneList& list);

// A menu lists at most this many phones: a longer list is split into submenus of
// neighbouring phones (and those again), so any list starts at once and stays usable.
constexpr qsizetype PhonesPerMenu = 40;

// The submenus of a menu for that many phones; none when they fit the menu itself.
struct PhoneMenuGroup
{
    qsizetype first = 0;
    qsizetype count = 0;
    bool operator==(const PhoneMenuGroup&) const = default;
};
QList<PhoneMenuGroup> phoneMenuGroups(qsizetype phones);

// The phone named by a menu item's text; toolkits may add "&" for keyboard access.
QString phoneNameOfItem(const QString& itemText);

// The phone frame window: the shown screen inside the picture of the chosen phone,
// in a frameless window shaped like the phone, beside the main window.
class TfmPhone : public QWidget
{
    Q_OBJECT
public:
    using FrameSource = std::function<QRect()>;

    // mainFrame gives the main window's outer rectangle each time the window is placed.
    TfmPhone(const QString& programFolder, ProgramSettings& settings, FrameSource mainFrame);
    // The phones are read from these folders, earlier ones first.
    TfmPhone(const QStringList& phoneFolders, ProgramSettings& settings, FrameSource mainFrame);

    ImageControl* Image = nullptr; // the screen image
    QMenu* pm = nullptr;           // filled by phoneMenu()

    // The phone menu, filled the first time it is asked for from the phone list as it
    // was when the window was made: a long list costs nothing while it is not used.
    QMenu* phoneMenu();

    // Puts a copy of a shown screen into the screen image, visible or not.
    void showScreen(const QImage& screen);
    void pmClick(QAction* item);

    // Showing a hidden window loads and places the current phone first; a phone
    // that cannot be loaded keeps the window hidden.
    void setVisible(bool visible) override;

    const QImage& phonePicture() const { return m_picture; }

    // Told, in English, why a phone picture could not be shown; that phone is then
    // left unchosen. By default nobody is told.
    void setReporter(std::function<void(const QString&)> report) { m_report = std::move(report); }

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void FormCreate();
    bool FormShow();
    void fillPhoneMenu(QMenu* menu, const QStringList& names);
    void markCurrentPhone();
    bool isCurrentPhone(const QAction* item) const;
    void ApplyPhoneShape();
    void FormMouseDown(QMouseEvent* event);
    // Sizes the window to its picture in the largest block the screen holds.
    void layOut();

    QStringList m_phoneFolders;
    ProgramSettings& m_settings;
    FrameSource m_mainFrame;
    QImage m_picture;
    QRegion m_shape;
    QPoint m_screenAt;      // where the screen image lies in the picture
    int m_block = 1;        // device pixels a pixel of the picture takes
    QImage m_enlarged;      // the picture in those blocks
    bool m_refused = false; // the last phone loaded was refused, and the user told
    std::function<void(const QString&)> m_report;
    PhoneList::Snapshot m_listAtStart;
    bool m_menuFilled = false;
};
