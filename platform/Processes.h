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
