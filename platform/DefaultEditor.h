#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The desktop file this program installs; a desktop default naming it would open
// the element in a second copy of this editor.
inline constexpr char OwnDesktopFile[] = "org.lumaplate.Editor.desktop";

// False where the default is always the system's Paint (Windows) and nothing is
// searched for.
constexpr bool DefaultEditorIsSearched =
#ifdef Q_OS_WIN
    false;
#else
    true;
#endif

// The paint program offered by default, or empty when there is none: the system's
// Paint on Windows; elsewhere the first of a few well-known bitmap editors found
// in searchPaths (empty: the search path), else the program of the desktop's
// default application for BMP pictures (the desktop file desktopDefault, looked up
// in applicationFolders), unless that is this program.
QString chooseDefaultEditor(const QStringList& searchPaths, const QString& desktopDefault,
                            const QStringList& applicationFolders);

// The same, asking the desktop (desktopDefault) only when no well-known paint
// program is found: the desktop's answer takes a program of its own to get.
QString chooseDefaultEditor(const QStringList& searchPaths,
                            const std::function<QString()>& desktopDefault,
                            const QStringList& applicationFolders);

// The desktop's default application for BMP pictures, as a desktop file name, from
// xdg-mime found on searchPaths (empty: the search path); empty without xdg-mime,
// and always on Windows. Waits for xdg-mime, at most 3 s.
QString desktopDefaultForBmp(const QStringList& searchPaths = {});

// The same as chooseDefaultEditor, for programs on searchPaths (empty: the search
// path) and the desktop files in applicationFolders, with xdg-mime asked only when
// no well-known paint program is there.
QString findDefaultEditor(const QStringList& searchPaths, const QStringList& applicationFolders);

// The same, for this system: the search path and the desktop's application folders.
QString defaultEditorPath();

// The program a desktop file's Exec line starts, found on searchPaths (empty: the
// search path); empty when the line has more than the program and file field codes,
// which could not be started with the file as the one argument.
QString desktopFileProgram(const QByteArray& desktopFile, const QStringList& searchPaths = {});

// True for the desktop's own opener (xdg-open), which earlier versions offered by
// default: it may hand the picture back to this editor, so it is no paint program.
bool isDesktopOpener(const QString& path);
