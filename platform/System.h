#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// The folder of the running executable, without a trailing separator.
QString programFolder();

// Joins a folder and a name with the platform's separator.
QString joinPath(const QString& folder, const QString& name);

// The bitmap editor offered by default: the system's Paint on Windows, elsewhere
// the first of a few common bitmap editors found on the search path.
QString defaultEditorPath();

// The size of the primary screen in pixels.
QSize screenSize();

// The areas of all screens that windows may take (without panels and docks).
QList<QRect> availableScreenAreas();

// The available area of the screen under the point, else of the nearest screen.
QRect availableAreaAt(const QPoint& point, const QList<QRect>& areas);

// The window moved inside the area as far as needed (its top-left corner kept
// inside when it is larger than the area).
QPoint keepInside(const QRect& window, const QRect& area);

// Where a window wanted at window.topLeft() goes: there, while its caption strip
// shows on some screen enough to take hold of it; else pulled inside the nearest
// screen, so a stored place never puts it out of the user's reach.
QPoint reachablePlace(const QRect& window, const QList<QRect>& areas);

// Why a file could not be written, in plain words: a full disk, a used-up quota,
// a read-only disk and a folder without write permission each say so, where the
// system's own text may be no more than "Unknown error". errorNumber is errno
// taken right after the failed call.
QString writeFailureReason(const QString& systemText, int errorNumber);

// Writes the bytes to path through QSaveFile, so a failure leaves an earlier file
// whole and no part-written one behind. Throws std::runtime_error naming the file
// and the reason.
void writeFileWhole(const QString& path, const QByteArray& bytes);

// Opens a web address with the system's default handler; the result is ignored.
void openWebAddress(const QString& address);
