#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

QString buildDir()
{
    return qEnvironmentVariable("LUMAPLATE_BUILD_DIR");
}

QString builtProgram(const QString& name)
{
    // Windows programs carry .exe.
    const QDir dir(buildDir());
    const QString exe = dir.filePath(name + QStringLiteral(".exe"));
    return QFileInfo::exists(exe) ? exe : dir.filePath(name);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ProgramRun runProgram(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}
