#pragma once

#include <QRegion>
#include <QSize>
#include <QString>
#include <QStringList>

class QMimeData;
class QWidget;

// The folder of the running executable, without a trailing separator.
QString programFolder();

// Joins a folder and a name with the platform's separator.
QString joinPath(const QString& folder, const QString& name);

// The bitmap editor offered by default: the system's Paint on Windows, elsewhere
// the first of a few common bitmap editors found in searchPaths (empty: the search
// path), else the desktop's own opener (xdg-open), which hands the picture to
// whatever program the user set for pictures.
QString defaultEditorPath(const QStringList& searchPaths = {});

// The Browse filter for programs: the language row's "*.exe" filter on Windows;
// elsewhere programs have no extension, so every file under the given name.
QString programFileFilter(const QString& windowsFilter, const QString& name);

// The size of the primary screen in pixels.
QSize screenSize();

// Makes Qt's own dialogs (file, colour, message boxes) speak the language of
// localeName, replacing the one set before; English or an unknown name takes them
// back to Qt's built-in English. True when a translation was loaded.
bool useQtTranslations(const QString& localeName);

// Closes the window, as its close box would, when the program is asked to end by
// a termination signal (a session ending, a service manager), so settings are kept.
void closeOnTermination(QWidget* window);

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

// Opens a web address with the system's default handler; the result is ignored.
void openWebAddress(const QString& address);

// Hands a drag of the window to the window system, as a caption drag would.
void startWindowMove(QWidget* window);

// Gives the window the shape of the region (outside it the window is not drawn).
void setWindowShape(QWidget* window, const QRegion& region);

// The one local file a drag carries; empty for anything else (several files, a
// folder, text, a remote address).
QString droppedFile(const QMimeData* mime);
