#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The build folder the tests run from (ctest passes it in LUMAPLATE_BUILD_DIR).
QString buildDir();

// A program the build makes before the tests; a missing one is a failure of the test.
QString builtProgram(const QString& name);

// The file's bytes; empty when it cannot be read.
QByteArray readBytes(const QString& path);

// How a program run ended: its exit code (-1 when it crashed or did not finish in a
// minute) and what it wrote.
struct ProgramRun
{
    int exitCode = -1;
    QString out;
    QString errors;
};

ProgramRun runProgram(const QString& program, const QStringList& args);
