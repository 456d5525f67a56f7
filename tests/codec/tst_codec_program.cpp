/*
 * Starts the built bmconv program in a temporary folder and judges it from outside, by its exit
 * code, its messages and the files it leaves. Inputs are copied from the test data or painted, and
 * the results are compared with reference PNGs, with pixels worked out from the source, or with
 * the bytes that were there before. Counting the folder's files at the end shows whether a
 * temporary was left. The later tests stop the program half way, plant old temporaries, or have it
 * write to a read-only, full or missing folder.
 */
#include "TstCodec.h"

#include "ReadOnlyFolder.h"
#include "TestFiles.h"
#include "TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <unistd.h>

using namespace fixtures;

namespace {

struct Run
{
    // Becomes -2 when the program crashed, which no row expects.
    int exitCode = -1;
    QString out;
    QString err;
};

// Blocks until the program ends. File names in args are relative to folder, so tests can pass
// short names and look for the same names in messages.
Run runBmconv(const QString& folder, const QStringList& args)
{
    const QString program = builtProgram(QStringLiteral("bmconv"));
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, args);
    // A program that cannot start and one still running after 20 seconds both end the whole test
    // program here, as no result could be compared.
    if (!process.waitForFinished(20000))
        qFatal("bmconv did not start or finish: %s", qPrintable(program));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Removes the target first because QFile::copy does not overwrite. The copy takes over the
// permissions of the test data, which may be read-only, so the owner is given write access. A
// failed QVERIFY leaves this helper but not the test that called it.
void copyData(const QString& name, const QString& folder, const QString& as)
{
    QFile::remove(folder + "/" + as);
    QVERIFY(QFile::copy(dataPath(name), folder + "/" + as));
    QFile(folder + "/" + as).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// A 176 x 500 strip whose colours change in every direction.
QImage stripPicture()
{
    QImage strip(176, 500, QImage::Format_RGB32);
    // Pixel (100, 10) gets red 310 & 255 = 54, green 10 / 2 = 5 and blue 100 ^ 10 = 110. The
    // channels follow different rules, so a mirrored, shifted or channel-swapped picture does not
    // match.
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            strip.setPixel(x, y, qRgb((x * 3 + y) & 255, (y / 2) & 255, (x ^ y) & 255));
    return strip;
}

} // namespace

void TstCodec::program_usageWithoutArguments()
{
    QTemporaryDir dir;
    const Run run = runBmconv(dir.path(), {});
    // Asking for nothing counts as success, not as a usage error.
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.contains("Usage:"));
    QVERIFY(run.out.contains("bmconv /u file.mbm out1.bmp"));
    QVERIFY(run.out.contains("/d file.mbm"));
}

void TstCodec::program_unpacksSample()
{
    QTemporaryDir dir;
    copyData("App_A0009560.mbm", dir.path(), "temp.mbm");
    // Fewer names than bitmaps is allowed; the rest are skipped.
    const Run run = runBmconv(dir.path(), {"/u", "temp.mbm", "temp.bmp", "mask.bmp"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    // Compared as plain RGB, as the reference PNGs may be stored in another pixel format.
    QCOMPARE(fromQImage(QImage(dir.filePath("temp.bmp"))).rgb, loadPng("App_A0009560.0.png").rgb);
    QCOMPARE(fromQImage(QImage(dir.filePath("mask.bmp"))).rgb, loadPng("App_A0009560.1.png").rgb);
    const QByteArray bmp = readBytes(dir.filePath("temp.bmp"));
    QCOMPARE(bmp.mid(28, 2), QByteArray("\x18\x00", 2));         // 24 bits per pixel
    QCOMPARE(bmp.mid(38, 8), QByteArray(8, '\0'));               // no resolution
    // The three are the copied MBM and the two pictures named on the command line.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3); // no temporary left

    // Options work with a dash as well as with a slash.
    const Run dump = runBmconv(dir.path(), {"-d", "temp.mbm"});
    QCOMPARE(dump.exitCode, 0);
    QVERIFY(dump.out.contains("@16       4  trailer offset"));
    QCOMPARE(dump.out.count(": ok\n"), 4);

    const Run summary = runBmconv(dir.path(), {"/v", "temp.mbm"});
    QCOMPARE(summary.exitCode, 0);
    QVERIFY2(summary.out.contains("Bitmap 2 information:\nPixel size 42 x 29\nTwips size 84 x 58\n"
                                  "2 Bpp Monochrome\nBytewise RLE compression 57%\n"),
             qPrintable(summary.out));
}

void TstCodec::program_buildThenUnpack_data()
{
    // The option and the file name form one argument, as in /c12temp.bmp. With no option the
    // picture is built as 2 bpp grey.
    QTest::addColumn<QString>("picture"); // the source argument, option glued on
    QTest::addColumn<int>("levels");      // channel values per colour after the trip
    QTest::addColumn<bool>("grey");
    QTest::newRow("temp.mbm /c12temp.bmp") << "/c12temp.bmp" << 16 << false;
    QTest::newRow("temp.mbm temp.bmp: 2 bpp grey") << "temp.bmp" << 4 << true;
    QTest::newRow("temp.mbm -c24temp.bmp") << "-c24temp.bmp" << 256 << false;
}

// Builds an MBM from the strip, unpacks it again and compares a sample of the pixels with values
// worked out from the strip. The loss of colour depth must follow the formulas exactly, with no
// tolerance.
void TstCodec::program_buildThenUnpack()
{
    QFETCH(QString, picture);
    QFETCH(int, levels);
    QFETCH(bool, grey);
    QTemporaryDir dir;
    const QImage strip = stripPicture();
    QVERIFY(strip.save(dir.filePath("temp.bmp"), "BMP"));
    const Run build = runBmconv(dir.path(), {"temp.mbm", picture});
    QVERIFY2(build.exitCode == 0, qPrintable(build.err));
    // With the source gone, the picture read back below can only come from the unpack run.
    QVERIFY(QFile::remove(dir.filePath("temp.bmp")));
    const Run unpack = runBmconv(dir.path(), {"/u", "temp.mbm", "temp.bmp"});
    QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.err));

    const QImage back = QImage(dir.filePath("temp.bmp")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(back.size(), QSize(176, 500));
    // Spreads the levels over 0 to 255: 255 / 15 = 17 for 16 levels, 255 / 3 = 85 for 4 and 1 for
    // 256.
    const int step = 255 / (levels - 1);
    // Steps of 7 and 5 give 72 x 36 = 2592 pixels, enough to cover the strip without checking all
    // 88000.
    for (int y = 0; y < 500; y += 7)
        for (int x = 0; x < 176; x += 5) {
            const QRgb in = strip.pixel(x, y), out = back.pixel(x, y);
            if (grey) {
                // Weighs red, green and blue 2 : 5 : 1, then keeps the top two bits. For (100,
                // 200, 50) that is 1250 / 8 = 156, 156 / 64 = 2, and the pixel must come back as 2
                // * 85 = 170.
                const int level = (2 * qRed(in) + 5 * qGreen(in) + qBlue(in)) / 8 / 64;
                QCOMPARE(out, qRgb(level * step, level * step, level * step));
            } else {
                // Drops the low bits and stretches the rest: with 16 levels 200 becomes 200 / 16 =
                // 12 and 12 * 17 = 204. With 256 levels a value stays as it is.
                const auto q = [&](int v) { return v / (256 / levels) * step; };
                QCOMPARE(out, qRgb(q(qRed(in)), q(qGreen(in)), q(qBlue(in))));
            }
        }
}

void TstCodec::program_failsCleanly_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // The number is the text "junk" read as a 32-bit word, low byte first.
    QTest::newRow("garbage MBM")
        << QStringList{"/u", "junk.mbm", "out.bmp"} << 4
        << "junk.mbm: UID1 0x6B6E756A at offset 0 is not 0x10000037: not an MBM file";
    // The 20-byte header survives the cut and still points to a trailer at 272.
    QTest::newRow("truncated MBM")
        << QStringList{"-u", "cut.mbm", "out.bmp"} << 4
        << "cut.mbm: bitmap count at offset 272 lies past the end (40 bytes)";
    // The first bitmap is good, so this row shows that the bitmaps are checked before the first
    // picture is written.
    QTest::newRow("second bitmap bad: no output at all")
        << QStringList{"/u", "bad2.mbm", "out.bmp", "b.bmp"} << 11
        << "bad2.mbm: bitmap 1: run at offset 252 needs 128 bytes but only 28 of the 28-byte "
           "bitmap remain";
    QTest::newRow("missing MBM") << QStringList{"/u", "none.mbm", "out.bmp"} << 3
                                 << "none.mbm: file does not exist";
    QTest::newRow("more names than bitmaps")
        << QStringList{"/u", "two.mbm", "a.bmp", "b.bmp", "out.bmp"} << 7
        << "two.mbm: holds 2 bitmap(s) but 3 output pictures are named";
    QTest::newRow("no output name")
        << QStringList{"/u", "two.mbm"} << 7 << "no output BMP named for two.mbm";
    QTest::newRow("bad depth option")
        << QStringList{"out.mbm", "/c7pic.bmp"} << 12 << "/c7pic.bmp: invalid bitmap mode /c7";
    QTest::newRow("MBM given as source")
        << QStringList{"out.mbm", "/c12two.mbm"} << 4
        << "two.mbm: not a BMP picture: no 'BM' signature at offset 0";
    QTest::newRow("unknown option")
        << QStringList{"/x", "out.mbm", "pic.bmp"} << 2 << "bmconv: unknown option /x";
    QTest::newRow("missing source")
        << QStringList{"out.mbm", "/c12none.bmp"} << 3 << "none.bmp: file does not exist";
}

// Lays out the same four input files for each row, runs the program once and expects the exit
// code, one line of error text and an unchanged set of files.
void TstCodec::program_failsCleanly()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.mbm"));
    QVERIFY(junk.open(QIODevice::WriteOnly) && junk.write("junk and more junk") > 0);
    junk.close();
    copyData("two.mbm", dir.path(), "two.mbm");
    QFile cut(dir.filePath("cut.mbm"));
    QVERIFY(cut.open(QIODevice::WriteOnly) &&
            cut.write(toQByteArray(load("two.mbm")).left(40)) > 0);
    cut.close();

    // 0x7F asks for a run of 128 bytes where the whole bitmap takes 28.
    Bytes bad2 = load("two.mbm");
    bad2[252] = 0x7F; // the mask's first run now overruns its bitmap
    QFile bad(dir.filePath("bad2.mbm"));
    QVERIFY(bad.open(QIODevice::WriteOnly) && bad.write(toQByteArray(bad2)) > 0);
    bad.close();

    const Run run = runBmconv(dir.path(), args);
    QCOMPARE(run.exitCode, exitCode);
    // A single line, ended properly: no second message and no partial one.
    QVERIFY2(run.err.endsWith('\n') && run.err.count('\n') == 1, qPrintable(run.err));
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFile::exists(dir.filePath("out.bmp")) && !QFile::exists(dir.filePath("out.mbm")));
    // Still the four inputs, so neither a temporary nor one of the other named outputs, a.bmp or
    // b.bmp, was left.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

// Uses temp.mbm both as the output and as the second source. An MBM is not a BMP, so the build
// fails after a good first source, and the old output must still be there byte for byte.
void TstCodec::program_failedBuildKeepsOldOutput()
{
    QTemporaryDir dir;
    copyData("two.mbm", dir.path(), "temp.mbm");
    copyData("src13x7.bmp", dir.path(), "good.bmp");
    const QByteArray before = readBytes(dir.filePath("temp.mbm"));
    // The second source is bad: nothing may be written, the old file stays whole.
    const Run run = runBmconv(dir.path(), {"/q", "temp.mbm", "/c12good.bmp", "/c12temp.mbm"});
    QCOMPARE(run.exitCode, 4);
    QCOMPARE(readBytes(dir.filePath("temp.mbm")), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    // A quiet successful run prints nothing.
    const Run quiet = runBmconv(dir.path(), {"/q", "temp.mbm", "/c12good.bmp"});
    QCOMPARE(quiet.exitCode, 0);
    QVERIFY(quiet.out.isEmpty() && quiet.err.isEmpty());
    // Without this check a run that did nothing would also look quiet and successful.
    QVERIFY(readBytes(dir.filePath("temp.mbm")) != before);
}

// bmconv stopped at each step of writing its output over an existing file and
// killed there: the user's file is the old one, whole, or once the names are
// swapped the new one; the next run replaces it and leaves nothing else behind.
void TstCodec::program_killedAtAnyStepKeepsAWholeFile_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("replaced"); // the new file is in place already
    // Both commands write over a file that already exists and read an input the test has copied
    // in.
    const QStringList unpack{"/u", "two.mbm", "out.bmp"};
    const QStringList build{"/q", "out.mbm", "/c12good.bmp"};
    QTest::newRow("unpack, temporary created") << unpack << "out.bmp"
                                               << "created" << false;
    QTest::newRow("unpack, temporary written") << unpack << "out.bmp"
                                               << "written" << false;
    // Only after the swap does the user's name belong to the new file; up to then it must still
    // give the old bytes.
    QTest::newRow("unpack, names swapped") << unpack << "out.bmp"
                                           << "swapped" << true;
    QTest::newRow("build, temporary created") << build << "out.mbm"
                                              << "created" << false;
    QTest::newRow("build, temporary written") << build << "out.mbm"
                                              << "written" << false;
}

// Lets the program stop itself at the named step, kills it there, and reads the target. A second
// run without the stop then shows what the finished file looks like, which is what the killed run
// must have left if the names were already swapped.
void TstCodec::program_killedAtAnyStepKeepsAWholeFile()
{
    QFETCH(QStringList, args);
    QFETCH(QString, target);
    QFETCH(QString, step);
    QFETCH(bool, replaced);
    QTemporaryDir dir;
    copyData("two.mbm", dir.path(), "two.mbm");
    copyData("src13x7.bmp", dir.path(), "good.bmp");
    // Neither an MBM nor a BMP, so it cannot be mistaken for the program's own output.
    const QByteArray old("the user's earlier file");
    QFile earlier(dir.filePath(target));
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write(old) == old.size());
    earlier.close();

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Makes the program halt at this step and report it on its error output.
    env.insert(QStringLiteral("LUMAPLATE_BMCONV_STOP_AT"), step);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    // waitForReadyRead and readAll work on the chosen channel, and the report comes on the error
    // output.
    process.setReadChannel(QProcess::StandardError);
    process.start(builtProgram(QStringLiteral("bmconv")), args);
    QByteArray said;
    // The line may arrive in pieces. The wait gives up after 20 seconds or when the program ends,
    // and the check below then shows what was said.
    while (!said.endsWith('\n') && process.waitForReadyRead(20000))
        said += process.readAll();
    QVERIFY2(said == "bmconv: stopped at " + step.toLatin1() + "\n", said.constData());
    // On Unix this is SIGKILL, so the program gets no chance to tidy up after itself.
    process.kill();
    QVERIFY(process.waitForFinished(20000));
    // Has to be read before the second run, which replaces the file.
    const QByteArray killed = readBytes(dir.filePath(target));

    const Run again = runBmconv(dir.path(), args);
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    const QByteArray fresh = readBytes(dir.filePath(target));
    // 0x37 is the first byte of an MBM file, the low byte of UID1 0x10000037.
    QVERIFY(fresh.startsWith(target.endsWith(".bmp") ? "BM" : "\x37"));
    QCOMPARE(killed, replaced ? fresh : old);
    // entryList sorts by name, which puts the target between the two inputs in both cases. A
    // temporary left by the killed run would show up as a further name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"good.bmp", target, "two.mbm"}));
}

// Temporaries beside the output: those of this output whose process has ended
// go, a live run's and anything else stay.
void TstCodec::program_removesStaleTemporariesOnly()
{
    QTemporaryDir dir;
    copyData("two.mbm", dir.path(), "two.mbm");
    // A short run without arguments supplies the number of a process that has really ended. The
    // number is read before waitForFinished because QProcess gives 0 once the process is over.
    QProcess ended;
    ended.start(builtProgram(QStringLiteral("bmconv")), {});
    QVERIFY(ended.waitForStarted());
    const QString dead = QString::number(ended.processId());
    QVERIFY(ended.waitForFinished());
    // The test's own process is sure to be alive while bmconv runs.
    const QString live = QString::number(QCoreApplication::applicationPid());

    // The name is made of the output, the process number and twelve hex digits, with .tmp at the
    // end.
    const QString stale = "out.bmp.bmconv-" + dead + "-0123abcd4567.tmp";
    // Each name differs from the stale one in a single part: the process, the output, the digits
    // or the ending.
    const QStringList kept{
        "out.bmp.bmconv-" + live + "-0123abcd4567.tmp",   // a run that goes on
        "other.bmp.bmconv-" + dead + "-0123abcd4567.tmp", // another output's
        "out.bmp.bmconv-" + dead + "-notes.tmp",          // a user's file
        "out.bmp.bmconv-" + dead + "-0123abcd4567.tmp.bak",
    };
    const QStringList all = QStringList(kept) << stale;
    for (const QString& name : all) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("partial") == 7);
    }
    const Run run = runBmconv(dir.path(), {"/u", "two.mbm", "out.bmp"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(!QFile::exists(dir.filePath(stale)));
    // The contents are checked too, as a kept file must not have been written over.
    for (const QString& name : kept)
        QVERIFY2(readBytes(dir.filePath(name)) == "partial", qPrintable(name));
    // The four kept files, two.mbm and the new out.bmp.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), kept.size() + 2);
}

namespace {

// Travels through the test table as an int and is cast back in the test.
enum class Trouble { ReadOnly, Full, NoFolder };

// Runs bmconv in `folder` with the folder "disk" in it made read-only, or a
// full small disk of its own (mounted in a namespace of the run alone), or
// missing. The disk first gets "old" at `target`; returns the run, and in
// `after` the files left on the disk and the target's bytes.
Run runInTrouble(const QString& folder, Trouble trouble, const QString& target,
                 const QStringList& args, QString& after)
{
    const QString disk = folder + "/disk";
    // Puts the file names and the target's bytes into one string, such as "out.bmp|old", so one
    // comparison covers both. A missing folder gives just "|".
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
        // The old file has to be written before the folder is locked.
        QFile old(folder + '/' + target);
        if (!old.open(QIODevice::WriteOnly) || old.write("old") != 3) qFatal("cannot write old");
        old.close();
        // Stays in scope until the run is over and the folder has been looked at.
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
    // unshare -rm gives the shell its own user and mount namespaces, so it may mount the disk
    // without being root, and the mount goes away with it. The test cannot see that disk from
    // outside, so the script writes the exit code, the file list and the target's bytes into files
    // beside it.
    QProcess p;
    p.setWorkingDirectory(folder);
    // sh takes the first argument after the script as $0, here the target, and the rest as "$@",
    // which is the bmconv command line.
    p.start(QStandardPaths::findExecutable(QStringLiteral("unshare")),
            QStringList{"-rm", "sh", "-c", script, target, builtProgram("bmconv")} + args);
    if (!p.waitForFinished(20000)) qFatal("the run on a small disk did not finish");
    // The same form as look() returns, with the filler already left out by the script.
    after = QString::fromLatin1(readBytes(folder + "/files")).trimmed() + '|' +
            QString::fromLatin1(readBytes(folder + "/content"));
    // The shell's own exit code is that of its last command, so bmconv's comes from the status
    // file.
    return {readBytes(folder + "/status").trimmed().toInt(),
            {},
            QString::fromLocal8Bit(p.readAllStandardError())};
}

} // namespace

// A write that fails says which of the user's files and why, in one line, and
// leaves the old file and nothing else.
void TstCodec::program_writeFailureNamesFileAndReason_data()
{
    QTest::addColumn<int>("trouble");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("after"); // files on the disk | the target's bytes
    // Root is not held back by permission bits, so for root the refusal is expected to be that of
    // a read-only file system.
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

void TstCodec::program_writeFailureNamesFileAndReason()
{
    QFETCH(int, trouble);
    QFETCH(QStringList, args);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QFETCH(QString, after);
    QTemporaryDir dir;
    // A picture of 264 KB: more than the small disk holds.
    QVERIFY(stripPicture().save(dir.filePath("big.bmp"), "BMP"));
    // Built beside the disk and not on it, so the unpack rows have a good input whatever the
    // trouble is.
    QVERIFY(runBmconv(dir.path(), {"/q", "big.mbm", "/c24big.bmp"}).exitCode == 0);

    QString left;
    const Run run = runInTrouble(dir.path(), Trouble(trouble), target, args, left);
    QCOMPARE(run.exitCode, 5);
    // The whole text is compared: the message must name the file as the user typed it, not a
    // temporary, and add nothing else.
    QCOMPARE(run.err, target + ": cannot write the file: " + reason + '\n');
    QCOMPARE(left, after);
}
