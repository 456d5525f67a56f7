#pragma once

#include <QRegion>
#include <QSize>
#include <QString>

class QWidget;

// The folder of the running executable, without a trailing separator.
QString programFolder();

// Joins a folder and a name with the platform's separator.
QString joinPath(const QString& folder, const QString& name);

// The bitmap editor offered by default: the system's Paint on Windows, elsewhere
// the first of a few common bitmap editors found on the search path.
QString defaultEditorPath();

// The size of the primary screen in pixels.
QSize screenSize();

// Opens a web address with the system's default handler; the result is ignored.
void openWebAddress(const QString& address);

// Hands a drag of the window to the window system, as a caption drag would.
void startWindowMove(QWidget* window);

// Gives the window the shape of the region (outside it the window is not drawn).
void setWindowShape(QWidget* window, const QRegion& region);
