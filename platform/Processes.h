#pragma once

#include <QString>
#include <QStringList>

// Starts program with args in workDir, without a window, and waits for it to end
// with no time limit. Returns false when it could not be started. What the program
// writes to its error stream is kept in errorOutput when one is given.
bool runAndWait(const QString& program, const QStringList& args, const QString& workDir,
                QString* errorOutput = nullptr);

// Starts program with args and does not wait; never through a shell.
// Returns false when it could not be started.
bool startDetached(const QString& program, const QStringList& args);

// What marks this process among all that ever had its number: its number and, where
// the system tells it, when it started (so a later process given the same number
// differs). One line of text.
QByteArray currentProcessMark();

// True only when the process a mark names has certainly ended; a mark this system
// cannot check, or that does not parse, counts as still running.
bool processHasEnded(const QByteArray& mark);

// True when the folder (not a link) belongs to the user running this program.
bool isOwnFolder(const QString& path);
