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

// An MBM file of one bitmap whose header says the given size, 8-bit grey, with
// the given data after it: raw when compressed is false (the data must then be
// the whole bitmap), byte runs otherwise.
QByteArray mbmFileOf(int width, int height, const QByteArray& data, bool compressed);

// A 176x500 skin MBM in raw 8-bit grey, every pixel the given level.
QByteArray greySkinMbm(int level = 128);
