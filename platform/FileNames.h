#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

// File names and set.ini values are bytes. Text made from bytes that are not all
// UTF-8 keeps each such byte as one of U+DC80..U+DCFF (code points no decoded text
// holds), so the same bytes go back out and nothing is changed by passing through.
QString textFromBytes(QByteArrayView bytes);
QByteArray bytesFromText(QStringView text);

// True when bytes name a file through Qt's file functions exactly: they come back
// unchanged from QFile::decodeName and QFile::encodeName.
bool isUsableName(QByteArrayView bytes);
// True when the text holds no kept byte, so Qt's file functions reach that very file.
bool isUsableName(QStringView name);

// The name for a message: kept bytes and control characters shown as \xNN.
QString shownName(QStringView name);

// Throws FileError (NameUnusable) naming the file, shown as above, when Qt's file
// functions would reach another file than the one the name means.
void requireUsableName(const QString& path);

// True when both names exist and are one file on disk: a link or a second name of
// a file counts as that file. Never throws, whatever bytes the names hold.
bool sameFile(const QString& a, const QString& b);

// False where the system refuses control characters such as a line break in a file
// name (Windows).
constexpr bool NamesMayHoldControlCharacters =
#ifdef Q_OS_WIN
    false;
#else
    true;
#endif

// The name of the file a file dialog chose. Qt shows bytes that are not UTF-8 as
// U+FFFD, which names another file (or none); the entry on disk that shows as that
// name is found and given with its bytes kept, so it is refused by requireUsableName
// instead of another file being read or written.
QString nameOnDisk(const QString& shown);

// The program's arguments after its name, as the system gave them (bytes kept, see
// textFromBytes). Call it after QCoreApplication has taken its own options out of argv.
QStringList programArguments(int argc, const char* const* argv);
