#pragma once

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

// Opens a web address with the system's default handler; the result is ignored.
void openWebAddress(const QString& address);
