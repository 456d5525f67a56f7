#pragma once

#include <QByteArray>
#include <QString>

// The build folder the tests run from (ctest passes it in LUMAPLATE_BUILD_DIR).
QString buildDir();

// A program the build makes before the tests; a missing one is a failure of the test.
QString builtProgram(const QString& name);

// The file's bytes; empty when it cannot be read.
QByteArray readBytes(const QString& path);
