/*
 * Finds and runs the programs of the build, reads files and puts together small MBM files in
 * memory for the tests. Failures come back as values, such as an empty array or exit code -1, and
 * the calling test has to check them. mbmFileOf writes the header, the one bitmap and the trailer
 * in file order, and greySkinMbm builds on it.
 */
#include "TestFiles.h"

#include <QtEndian>
#include <UidChecksum.h>

#include <QDir>
#include <QFile>
#include <QProcess>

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

ProgramRun runProgram(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // Also false when the program could not be started; the default ProgramRun then carries -1.
    if (!p.waitForFinished(60000)) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

QByteArray mbmFileOf(int width, int height, const QByteArray& data, bool compressed)
{
    auto put = [](QByteArray& b, quint32 v) {
        char bytes[4];
        qToLittleEndian(v, bytes);
        b.append(bytes, 4);
    };
    constexpr quint32 FileStore = 0x10000037, MultiBitmap = 0x10000042;
    QByteArray mbm;
    put(mbm, FileStore);
    put(mbm, MultiBitmap);
    put(mbm, 0);
    put(mbm, lumaplate::mbm::UidChecksum::compute(FileStore, MultiBitmap, 0));
    // For greySkinMbm's 88000 bytes the trailer is at 88060 and the record is 88040 long.
    put(mbm, quint32(20 + 40 + data.size())); // the trailer, after the one bitmap
    put(mbm, quint32(40 + data.size()));      // record length
    put(mbm, 40);
    put(mbm, quint32(width));
    put(mbm, quint32(height));
    put(mbm, 0);
    put(mbm, 0);
    put(mbm, 8); // bits per pixel
    put(mbm, 0); // grey
    put(mbm, 0); // palette entries
    put(mbm, compressed ? 1 : 0);
    mbm.append(data);
    put(mbm, 1);  // one bitmap
    put(mbm, 20); // at offset 20
    return mbm;
}

QByteArray greySkinMbm(int level)
{
    return mbmFileOf(176, 500, QByteArray(176 * 500, char(level)), false);
}
