#include "TstCodec.h"

#include "BmconvRuns.h"
#include "SystemFiles.h"
#include "TestFiles.h"
#include "TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using namespace fixtures;

namespace {

void copyData(const QString& name, const QString& folder, const QString& as)
{
    QFile::remove(folder + "/" + as);
    QVERIFY(QFile::copy(dataPath(name), folder + "/" + as));
    QFile(folder + "/" + as).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

void TstCodec::program_usageWithoutArguments()
{
    QTemporaryDir dir;
    const Run run = runBmconv(dir.path(), {});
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
    QCOMPARE(fromQImage(QImage(dir.filePath("temp.bmp"))).rgb, loadPng("App_A0009560.0.png").rgb);
    QCOMPARE(fromQImage(QImage(dir.filePath("mask.bmp"))).rgb, loadPng("App_A0009560.1.png").rgb);
    const QByteArray bmp = readBytes(dir.filePath("temp.bmp"));
    QCOMPARE(bmp.mid(28, 2), QByteArray("\x18\x00", 2));         // 24 bits per pixel
    QCOMPARE(bmp.mid(38, 8), QByteArray(8, '\0'));               // no resolution
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3); // no temporary left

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
    QTest::addColumn<QString>("picture"); // the source argument, option glued on
    QTest::addColumn<int>("levels");      // channel values per colour after the trip
    QTest::addColumn<bool>("grey");
    QTest::newRow("temp.mbm /c12temp.bmp") << "/c12temp.bmp" << 16 << false;
    QTest::newRow("temp.mbm temp.bmp: 2 bpp grey") << "temp.bmp" << 4 << true;
    QTest::newRow("temp.mbm -c24temp.bmp") << "-c24temp.bmp" << 256 << false;
}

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
    QVERIFY(QFile::remove(dir.filePath("temp.bmp")));
    const Run unpack = runBmconv(dir.path(), {"/u", "temp.mbm", "temp.bmp"});
    QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.err));

    const QImage back = QImage(dir.filePath("temp.bmp")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(back.size(), QSize(176, 500));
    const int step = 255 / (levels - 1);
    for (int y = 0; y < 500; y += 7)
        for (int x = 0; x < 176; x += 5) {
            const QRgb in = strip.pixel(x, y), out = back.pixel(x, y);
            if (grey) {
                const int level = (2 * qRed(in) + 5 * qGreen(in) + qBlue(in)) / 8 / 64;
                QCOMPARE(out, qRgb(level * step, level * step, level * step));
            } else {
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
    QTest::newRow("garbage MBM")
        << QStringList{"/u", "junk.mbm", "out.bmp"} << 4
        << "junk.mbm: UID1 0x6B6E756A at offset 0 is not 0x10000037: not an MBM file";
    QTest::newRow("truncated MBM")
        << QStringList{"-u", "cut.mbm", "out.bmp"} << 4
        << "cut.mbm: bitmap count at offset 272 lies past the end (40 bytes)";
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

    Bytes bad2 = load("two.mbm");
    bad2[252] = 0x7F; // the mask's first run now overruns its bitmap
    QFile bad(dir.filePath("bad2.mbm"));
    QVERIFY(bad.open(QIODevice::WriteOnly) && bad.write(toQByteArray(bad2)) > 0);
    bad.close();

    const Run run = runBmconv(dir.path(), args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.endsWith('\n') && run.err.count('\n') == 1, qPrintable(run.err));
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFile::exists(dir.filePath("out.bmp")) && !QFile::exists(dir.filePath("out.mbm")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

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
    const QStringList unpack{"/u", "two.mbm", "out.bmp"};
    const QStringList build{"/q", "out.mbm", "/c12good.bmp"};
    QTest::newRow("unpack, temporary created") << unpack << "out.bmp"
                                               << "created" << false;
    QTest::newRow("unpack, temporary written") << unpack << "out.bmp"
                                               << "written" << false;
    if (lumaplate::mbm::SystemFiles::MayExchange)
        QTest::newRow("unpack, names swapped") << unpack << "out.bmp"
                                               << "swapped" << true;
    QTest::newRow("build, temporary created") << build << "out.mbm"
                                              << "created" << false;
    QTest::newRow("build, temporary written") << build << "out.mbm"
                                              << "written" << false;
}

void TstCodec::program_killedAtAnyStepKeepsAWholeFile()
{
    QFETCH(QStringList, args);
    QFETCH(QString, target);
    QFETCH(QString, step);
    QFETCH(bool, replaced);
    QTemporaryDir dir;
    copyData("two.mbm", dir.path(), "two.mbm");
    copyData("src13x7.bmp", dir.path(), "good.bmp");
    const QByteArray old("the user's earlier file");
    QFile earlier(dir.filePath(target));
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write(old) == old.size());
    earlier.close();

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LUMAPLATE_BMCONV_STOP_AT"), step);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    process.setReadChannel(QProcess::StandardError);
    process.start(builtProgram(QStringLiteral("bmconv")), args);
    QByteArray said;
    while (!said.endsWith('\n') && process.waitForReadyRead(20000))
        said += process.readAll();
    said.replace("\r\n", "\n");
    QVERIFY2(said == "bmconv: stopped at " + step.toLatin1() + "\n", said.constData());
    process.kill();
    QVERIFY(process.waitForFinished(20000));
    const QByteArray killed = readBytes(dir.filePath(target));

    const Run again = runBmconv(dir.path(), args);
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    const QByteArray fresh = readBytes(dir.filePath(target));
    QVERIFY(fresh.startsWith(target.endsWith(".bmp") ? "BM" : "\x37"));
    QCOMPARE(killed, replaced ? fresh : old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"good.bmp", target, "two.mbm"}));
}

// Temporaries beside the output: those of this output whose process has ended
// go, a live run's and anything else stay.
void TstCodec::program_removesStaleTemporariesOnly()
{
    QTemporaryDir dir;
    copyData("two.mbm", dir.path(), "two.mbm");
    QProcess ended;
    ended.start(builtProgram(QStringLiteral("bmconv")), {});
    QVERIFY(ended.waitForStarted());
    const QString dead = QString::number(ended.processId());
    QVERIFY(ended.waitForFinished());
    const QString live = QString::number(QCoreApplication::applicationPid());

    const QString stale = "out.bmp.bmconv-" + dead + "-0123abcd4567.tmp";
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
    for (const QString& name : kept)
        QVERIFY2(readBytes(dir.filePath(name)) == "partial", qPrintable(name));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), kept.size() + 2);
}
