#pragma once

#include <QFont>
#include <QImage>
#include <QString>

// The words of the start picture, in the user's language.
struct StartWords
{
    QString title;        // "Open or create a skin"
    QString openShortcut; // "Ctrl+O open"
    QString newShortcut;  // "Ctrl+N new"
};

// The card of the start picture that holds the words, and the room for a line in it.
inline constexpr int StartCardLeft = 12;
inline constexpr int StartCardWidth = 152;
inline constexpr int StartLineRoom = StartCardWidth - 8;

// The built-in start picture (176x208), shown until the first screen is composed;
// with words, they are drawn on its card (the built-in picture has none, so every
// language gets its own).
QImage startPicture();
QImage startPicture(const StartWords& words);

// The font a line of the start picture is drawn in: the designed pixel size, or
// smaller until the line fits StartLineRoom.
QFont startLineFont(const QString& text, int pixelSize, bool bold);

// The second line: both shortcuts with a dot between them.
QString startShortcutLine(const StartWords& words);
