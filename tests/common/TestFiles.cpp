#include "TestFiles.h"

#include <QDir>
#include <QFile>

QString buildDir()
{
    return qEnvironmentVariable("LUMAPLATE_BUILD_DIR");
}

QString builtProgram(const QString& name)
{
    return QDir(buildDir()).filePath(name);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
