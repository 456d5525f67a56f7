#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QFile;
class QMimeData;

// The application title: the main window's without a skin, and the title of the
// box that reports a failed command.
inline constexpr const char* ApplicationTitle = "LumaplateEditor";

// The folder of the running executable, without a trailing separator.
QString programFolder();

// Joins a folder and a name with the platform's separator.
QString joinPath(const QString& folder, const QString& name);

// The Browse filter for programs: the language row's "*.exe" filter on Windows;
// elsewhere programs have no extension, so every file under the given name.
QString programFileFilter(const QString& windowsFilter, const QString& name);

// The size of the primary screen in pixels.
QSize screenSize();

// The areas of all screens that windows may take (without panels and docks).
QList<QRect> availableScreenAreas();

// The available area of the screen under the point, else of the nearest screen.
QRect availableAreaAt(const QPoint& point, const QList<QRect>& areas);

// The window moved inside the area as far as needed (its top-left corner kept
// inside when it is larger than the area).
QPoint keepInside(const QRect& window, const QRect& area);

// Where a window whose inside (without its frame) is wanted.size() goes, frame
// included, so that all of it lies in the area: shrunk to the area where it is
// larger, and moved inside from wanted.topLeft() as far as needed.
QRect fitInside(const QRect& wanted, const QMargins& frame, const QRect& area);

// The size of a scrolled area showing content in at most room: the content's size
// where it fits, else cut to the room; a scroll bar (barWidth wide) that one side needs
// is added to the other side where the room allows, so that side needs none.
QSize scrolledSize(const QSize& content, const QSize& room, int barWidth);

// Where a window wanted at window.topLeft() goes: there, while all of it lies on one
// screen; else moved as little as it takes onto the screen under its middle (or the
// nearest), so a place stored on a bigger screen neither cuts it nor hides it.
QPoint wholeOnScreen(const QRect& window, const QList<QRect>& areas);

// Where a window of outer size `size` opens for the window it belongs to (owner: that
// window's outer frame), all of it inside the area: gap pixels beside the owner, on
// the right where it fits there, else on the left where it fits there; else the same
// touching the owner; else on the side with more room, as near the owner as the area
// lets it. From top to bottom it is centred on the owner (halves rounded toward zero)
// as far as the area allows. A window larger than the area takes the area's size.
QRect placeBeside(const QSize& size, const QRect& owner, const QRect& area, int gap);

// Whether a window of outer size `size` fits in the area beside the owner's frame, on
// either side, touching it or not.
bool fitsBeside(const QSize& size, const QRect& owner, const QRect& area);

// Writes the bytes to path through QSaveFile, so a failure leaves an earlier file
// whole and no part-written one behind. A link is followed to the regular file it
// names, which is replaced; a folder, a pipe, a device, a dangling link or another
// user's link in a shared folder (see resolveOutput) is refused and left as it is.
// Throws std::runtime_error naming the file and the reason.
void writeFileWhole(const QString& path, const QByteArray& bytes);

// Writes several files (path, bytes) all or none: each goes to its temporary
// first, and only when every one is written are they all put in place; when one
// cannot be put in place, those put in place before it get their old files back
// (or are removed where there was none).
void writeFilesWhole(const std::vector<std::pair<QString, QByteArray>>& files);

// The most readFileWhole reads unless a smaller bound is given.
inline constexpr qint64 ReadLimitAny = 64 * 1024 * 1024;

// The whole file, read only when it is a regular file of at most limit bytes: a
// pipe, a device or a folder is refused before anything is read, without waiting
// for a pipe's writer, and so is a file larger than the bound. A file that cannot
// be opened or read throws a FileError (CannotRead) naming it, with the reason.
QByteArray readFileWhole(const QString& path, qint64 limit = ReadLimitAny);

// Opens the file for reading with readFileWhole's refusals, for a reader that
// takes it a piece at a time. in must not be open yet.
void openFileForReading(QFile& in, const QString& path, qint64 limit);

// Opens a web address with the system's default handler; the result is ignored.
void openWebAddress(const QString& address);

// Makes Qt's own dialogs (file, colour, message boxes) speak the language of
// localeName, replacing the one set before; English or an unknown name takes them
// back to Qt's built-in English. True when a translation was loaded.
bool useQtTranslations(const QString& localeName);

// The window system plugin to ask Qt for, or empty to leave Qt's own choice. Under
// a Wayland session the editor runs through XWayland (xcb) when it can, because it
// places its own windows (stored position, the phone frame beside the main window)
// and a Wayland compositor does not let programs do that. A platform the user
// chose (QT_QPA_PLATFORM) is always kept.
QByteArray chooseQtPlatform(const QByteArray& chosenPlatform, const QByteArray& sessionType,
                            const QByteArray& waylandDisplay, const QByteArray& x11Display,
                            bool xcbPluginPresent);
// The same, read from this process's environment and Qt's plugin folder.
QByteArray chooseQtPlatform();

// The one local file a drag carries; empty for anything else (several files, a
// folder, text, a remote address).
QString droppedFile(const QMimeData* mime);

// Keeps freed memory in the process for the next picture instead of handing each
// large buffer back to the system: every fresh buffer costs a page fault per page,
// which dominated converting many skins in one run and each live preview step.
void reuseFreedMemory();
