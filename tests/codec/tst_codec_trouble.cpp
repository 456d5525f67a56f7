#include "BmconvRuns.h"
#include "ReadOnlyFolder.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <unistd.h>

using namespace fixtures;

// bmconv on a read-only folder and on a full disk: made with a bind mount and a
// small tmpfs in a mount namespace, so this program is built on Linux only.
class TstCodecTrouble : public QObject
{
    Q_OBJECT

private slots:
    void program_writeFailureNamesFileAndReason_data();
    void program_writeFailureNamesFileAndReason();
};

namespace {

enum class Trouble { ReadOnly, Full, NoFolder };

// Runs bmconv in `folder` with the folder "disk" in it made read-only, or a
// full small disk of its own (mounted in a namespace of the run alone), or
// missing. The disk first gets "old" at `target`; returns the run, and in
// `after` the files left on the disk and the target's bytes.
Run runInTrouble(const QString& folder, Trouble trouble, const QString& target,
                 const QStringList& args, QString& after)
{
    const QString disk = folder + "/disk";
    const auto look = [&] {
        QStringList files = QDir(disk).entryList(QDir::Files);
        files.removeAll(QStringLiteral("fill"));
        return files.join(' ') + '|' + QString::fromLatin1(readBytes(folder + '/' + target));
    };
    if (trouble == Trouble::NoFolder) {
        const Run run = runBmconv(folder, args);
        after = look();
        return run;
    }
    QDir().mkpath(disk);
    if (trouble == Trouble::ReadOnly) {
        QFile old(folder + '/' + target);
        if (!old.open(QIODevice::WriteOnly) || old.write("old") != 3) qFatal("cannot write old");
        old.close();
        ReadOnlyFolder locked(disk);
        if (!locked.holds()) qFatal("%s", qPrintable(locked.error()));
        const Run run = runBmconv(folder, args);
        after = look();
        return run;
    }
    // A 64 KB disk filled up after the old file was put on it.
    const QString script = QStringLiteral(
        "mount -t tmpfs -o size=64k tmpfs disk && printf old > \"$0\" && "
        "{ dd if=/dev/zero of=disk/fill bs=1k count=64 2>/dev/null; true; } && "
        "\"$@\"; echo \"$?\" > status; ls disk | grep -v '^fill$' | tr '\\n' ' ' > files; "
        "cat \"$0\" > content");
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStandardPaths::findExecutable(QStringLiteral("unshare")),
            QStringList{"-rm", "sh", "-c", script, target, builtProgram("bmconv")} + args);
    if (!p.waitForFinished(20000)) qFatal("the run on a small disk did not finish");
    after = QString::fromLatin1(readBytes(folder + "/files")).trimmed() + '|' +
            QString::fromLatin1(readBytes(folder + "/content"));
    return {readBytes(folder + "/status").trimmed().toInt(),
            {},
            QString::fromLocal8Bit(p.readAllStandardError())};
}

} // namespace

// A write that fails says which of the user's files and why, in one line, and
// leaves the old file and nothing else.
void TstCodecTrouble::program_writeFailureNamesFileAndReason_data()
{
    QTest::addColumn<int>("trouble");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("after"); // files on the disk | the target's bytes
    const QString readOnly = std::strerror(geteuid() == 0 ? EROFS : EACCES);
    const QString full = std::strerror(ENOSPC);
    const QStringList unpack{"/u", "big.mbm", "disk/out.bmp"};
    const QStringList build{"/q", "disk/out.mbm", "/c24big.bmp"};
    QTest::newRow("unpack, read-only folder")
        << int(Trouble::ReadOnly) << unpack << "disk/out.bmp" << readOnly << "out.bmp|old";
    QTest::newRow("build, read-only folder")
        << int(Trouble::ReadOnly) << build << "disk/out.mbm" << readOnly << "out.mbm|old";
    QTest::newRow("unpack, full disk")
        << int(Trouble::Full) << unpack << "disk/out.bmp" << full << "out.bmp|old";
    QTest::newRow("build, full disk")
        << int(Trouble::Full) << build << "disk/out.mbm" << full << "out.mbm|old";
    QTest::newRow("unpack, no such folder") << int(Trouble::NoFolder) << unpack << "disk/out.bmp"
                                            << QString(std::strerror(ENOENT)) << "|";
}

void TstCodecTrouble::program_writeFailureNamesFileAndReason()
{
    QFETCH(int, trouble);
    QFETCH(QStringList, args);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QFETCH(QString, after);
    QTemporaryDir dir;
    // A picture of 264 KB: more than the small disk holds.
    QVERIFY(stripPicture().save(dir.filePath("big.bmp"), "BMP"));
    QVERIFY(runBmconv(dir.path(), {"/q", "big.mbm", "/c24big.bmp"}).exitCode == 0);

    QString left;
    const Run run = runInTrouble(dir.path(), Trouble(trouble), target, args, left);
    QCOMPARE(run.exitCode, 5);
    QCOMPARE(run.err, target + ": cannot write the file: " + reason + '\n');
    QCOMPARE(left, after);
}

QTEST_MAIN(TstCodecTrouble)
#include "tst_codec_trouble.moc"
