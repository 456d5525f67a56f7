#include "CommandGuard.h"
#include "FailureTexts.h"
#include "FileError.h"
#include "FileNames.h"
#include "LanguageTable.h"
#include "PictureIO.h"
#include "Processes.h"
#include "ReadOnlyFolder.h"
#include "ScriptedPrompts.h"
#include "SkinFiles.h"
#include "StripLayout.h"
#include "System.h"
#include "TestFiles.h"
#include "TestStrips.h"
#include "TfmBPP.h"
#include "TfmMain.h"
#include "WhenModal.h"
#include "WorkFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(picture) ? bytes : QByteArray();
}

// A GIF of the picture's size in two colours. Its codes are kept at 8 bits by a
// clear code every 100 pixels, so no compressor is needed to write one.
QByteArray gifOf(const QImage& picture)
{
    auto put16 = [](QByteArray& b, int v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    QByteArray gif("GIF89a");
    put16(gif, picture.width());
    put16(gif, picture.height());
    gif.append(char(0xF6)).append('\0').append('\0'); // a table of 128 colours
    for (int i = 0; i < 128; ++i)
        gif.append(QByteArray(3, char(i * 2)));
    gif.append(',');
    put16(gif, 0);
    put16(gif, 0);
    put16(gif, picture.width());
    put16(gif, picture.height());
    gif.append('\0').append(char(7));
    QByteArray codes;
    const int pixels = picture.width() * picture.height();
    for (int i = 0; i < pixels; ++i) {
        if (i % 100 == 0) codes.append(char(128)); // clear
        codes.append(char(qGray(picture.pixel(i % picture.width(), i / picture.width())) >> 1));
    }
    codes.append(char(129)); // end
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    gif.append('\0').append(';');
    return gif;
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

using Damage = std::function<QByteArray(const QImage&)>;

// A folder's own name bytes joined with a name in bytes (which may be no text).
QByteArray pathBytes(const QString& folder, const QByteArray& name)
{
    return QFile::encodeName(folder) + '/' + name;
}

bool writeBytesTo(const QByteArray& path, const QByteArray& bytes)
{
    QFile f(textFromBytes(path)); // only ever called with names that are text
    return isUsableName(path) && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Runs the program with arguments given as bytes. QProcess would pass each argument
// through QFile::encodeName, which cannot give bytes that are not UTF-8, so the child
// starts the program itself with the very bytes.
int runWithBytes(const QString& program, const QList<QByteArray>& arguments, QByteArray* errors)
{
    QList<QByteArray> bytes{QFile::encodeName(program)};
    bytes += arguments;
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    QProcess p;
    p.setProgram(program);
    p.setArguments({QStringLiteral("--not-run")});
    p.setChildProcessModifier([&argv] { ::execv(argv[0], argv.data()); });
    p.start();
    if (!p.waitForFinished(60000)) return -1;
    *errors = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    chunk += type + data;
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(type + data), crc.data());
    return chunk + crc;
}

// A PNG whose header says width x height; its pixel data is no deflate stream at
// all, so only a reader that decodes it could notice.
QByteArray pngClaiming(int width, int height)
{
    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = 8; // bits per channel
    header[9] = 2; // RGB
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", QByteArray(64, 'x')) + pngChunk("IEND", {});
}

// An RLE8 BMP of width x height whose run list ends at once: 1 KB for any size.
QByteArray rle8Claiming(int width, int height)
{
    auto put = [](QByteArray& b, quint32 v, int size) {
        for (int i = 0; i < size; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    const QByteArray pixels("\x00\x01", 2);
    const int offset = 14 + 40 + 1024;
    QByteArray bmp("BM");
    put(bmp, quint32(offset + pixels.size()), 4);
    put(bmp, 0, 4);
    put(bmp, offset, 4);
    for (const auto& [v, size] :
         std::initializer_list<std::pair<quint32, int>>{{40, 4},
                                                        {quint32(width), 4},
                                                        {quint32(height), 4},
                                                        {1, 2},
                                                        {8, 2},
                                                        {1, 4},
                                                        {quint32(pixels.size()), 4},
                                                        {2835, 4},
                                                        {2835, 4},
                                                        {256, 4},
                                                        {0, 4}})
        put(bmp, v, size);
    return bmp + QByteArray(1024, '\0') + pixels;
}

// An MBM whose 176x500 skin bitmap says it is packed in byte runs, with data
// that is no run list: only the converter's decoding finds the fault.
QByteArray mbmWithBadRuns()
{
    return mbmFileOf(176, 500, QByteArray(16, char(0x7F)), true);
}

} // namespace

Q_DECLARE_METATYPE(Damage)

namespace {

// Why the suite has no user and mount namespace of its own; empty when it has.
QString& namespaceFailure()
{
    static QString failure;
    return failure;
}

bool writeProcFile(const char* path, const QByteArray& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    return ::close(fd) == 0 && written;
}

// The suite runs in a user and mount namespace of its own, entered while the
// process has one thread: there it is root over its own files whoever started it,
// so the small disks and read-only folders are made the same way for root and for
// anyone else, and no mount reaches the rest of the system.
void enterOwnNamespaces()
{
    const QByteArray uid = QByteArray::number(geteuid());
    const QByteArray gid = QByteArray::number(getegid());
    const auto fail = [](const char* step) {
        namespaceFailure() =
            QStringLiteral("no user and mount namespace of the test's own (%1: %2)")
                .arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(errno)));
    };
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return fail("unshare");
    if (!writeProcFile("/proc/self/setgroups", "deny")) return fail("setgroups");
    if (!writeProcFile("/proc/self/uid_map", "0 " + uid + " 1")) return fail("uid_map");
    if (!writeProcFile("/proc/self/gid_map", "0 " + gid + " 1")) return fail("gid_map");
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return fail("private /");
}

} // namespace

class TestSafety : public QObject
{
    Q_OBJECT

public:
    // Called by QTEST_MAIN before the application object and its threads exist.
    static void initMain() { enterOwnNamespaces(); }

private slots:
    void init();
    void cleanup();

    void concurrentConverts_eachGetsItsOwnSkin_data();
    void concurrentConverts_eachGetsItsOwnSkin();
    void readOnlyProgramFolder_mbmOpenAndSaveWork();
    void damagedPicture_refusedAndOutputKept_data();
    void damagedPicture_refusedAndOutputKept();
    void failedMbmOpen_leavesFoldersAsTheyWere();
    void mbmSave_converterWithoutOutputIsAnError_data();
    void mbmSave_converterWithoutOutputIsAnError();
    void save_fullOrReadOnlyDiskSaysSo_data();
    void save_fullOrReadOnlyDiskSaysSo();
    void editorSave_fullDiskSaysSoInTheUsersLanguage();
    void editorMbmFailure_saidInTheUsersLanguage_data();
    void editorMbmFailure_saidInTheUsersLanguage();
    void editorOpen_missingFileSaidInTheUsersLanguage_data();
    void editorOpen_missingFileSaidInTheUsersLanguage();
    void fileFailures_haveATextInEveryLanguage();
    void unusableName_toolRefusesAndTouchesNoOtherFile_data();
    void unusableName_toolRefusesAndTouchesNoOtherFile();
    void unusableName_editorRefusesInTheUsersLanguage_data();
    void unusableName_editorRefusesInTheUsersLanguage();
    void unusableName_mbmSaveRefusedBeforeTheConverter();
    void keptBytes_roundTripAndNameTheirFile();
    void dialogName_reachesTheFileOnDiskOrIsRefused_data();
    void dialogName_reachesTheFileOnDiskOrIsRefused();
    void workFolders_onlyThoseOfEndedRunsAreCleared();
    void bomb_refusedBySizeBeforeDecoding_data();
    void bomb_refusedBySizeBeforeDecoding();
    void failure_oneSentenceInTheUsersLanguage_data();
    void failure_oneSentenceInTheUsersLanguage();

private:
    QString pf() const { return m_programDir->path(); }
    QString user(const QString& name) const { return m_userDir->filePath(name); }
    // The tool and the real converter copied into the program folder.
    bool installProgram(bool withConverter = true);
    QString tool() const { return joinPath(pf(), QStringLiteral("lumaplate")); }

    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<QTemporaryDir> m_userDir;
};

void TestSafety::init()
{
    m_programDir = std::make_unique<QTemporaryDir>();
    m_userDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programDir->isValid() && m_userDir->isValid());
}

void TestSafety::cleanup()
{
    m_userDir.reset();
    m_programDir.reset();
}

bool TestSafety::installProgram(bool withConverter)
{
    QStringList names{QStringLiteral("lumaplate")};
    if (withConverter) names << QStringLiteral("bmconv");
    for (const QString& name : names) {
        const QString built = joinPath(buildDir(), name);
        const QString copy = joinPath(pf(), name);
        if (!QFile::copy(built, copy) || !QFile::setPermissions(copy, QFile::permissions(built)))
            return false;
    }
    return true;
}

// Two commands from one program folder at the same moment, many times over: each
// output must be its own skin, whether the converter unpacks or builds.
void TestSafety::concurrentConverts_eachGetsItsOwnSkin_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("MBM to PNG") << "mbm"
                                << "png";
    QTest::newRow("PNG to MBM") << "png"
                                << "mbm";
}

void TestSafety::concurrentConverts_eachGetsItsOwnSkin()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QVERIFY(installProgram());
    const QStringList skins{QStringLiteral("a"), QStringLiteral("b")};
    QStringList expected;
    for (int i = 0; i < 2; ++i) {
        const QString name = skins[i];
        writePicture(distinctStrip(i), user(name + QStringLiteral(".png")), PictureKind::Png);
        QCOMPARE(runProgram(tool(), {"convert", user(name + ".png"), user(name + ".mbm")}).exitCode,
                 0);
        // What one run alone writes.
        const QString alone = user(name + QStringLiteral("-alone.") + to);
        QCOMPARE(runProgram(tool(), {"convert", user(name + "." + from), alone}).exitCode, 0);
        expected << QString::fromLatin1(readBytes(alone).toBase64());
    }
    QVERIFY(expected[0] != expected[1]);
    const QStringList before = entries(pf());

    constexpr int Rounds = 20;
    int failed = 0, wrong = 0;
    for (int round = 0; round < Rounds; ++round) {
        QProcess runs[2];
        for (int i = 0; i < 2; ++i)
            runs[i].start(tool(),
                          {"convert", user(skins[i] + "." + from), user(skins[i] + "-out." + to)});
        for (int i = 0; i < 2; ++i) {
            if (!runs[i].waitForFinished(60000) || runs[i].exitCode() != 0)
                ++failed;
            else if (QString::fromLatin1(readBytes(user(skins[i] + "-out." + to)).toBase64()) !=
                     expected[i])
                ++wrong;
            QFile::remove(user(skins[i] + "-out." + to));
        }
    }
    qInfo("%d rounds of two runs: %d failed, %d wrong", Rounds, failed, wrong);
    QCOMPARE(failed, 0);
    QCOMPARE(wrong, 0);
    QCOMPARE(entries(pf()), before);
}

// An installed copy or a read-only share: the program folder cannot be written,
// even by root (then in a mount namespace of the test's own).
void TestSafety::readOnlyProgramFolder_mbmOpenAndSaveWork()
{
    QVERIFY(installProgram());
    writePicture(distinctStrip(3), user(QStringLiteral("in.png")), PictureKind::Png);
    // The same two commands in a writable folder give what is expected.
    QCOMPARE(runProgram(tool(), {"convert", user("in.png"), user("expected.mbm")}).exitCode, 0);
    QCOMPARE(runProgram(tool(), {"convert", user("expected.mbm"), user("expected.png")}).exitCode,
             0);
    const QStringList before = entries(pf());

    ReadOnlyFolder locked(pf());
    QVERIFY2(locked.holds(), qPrintable(locked.error()));
    const ProgramRun saved = runProgram(tool(), {"convert", user("in.png"), user("saved.mbm")});
    QVERIFY2(saved.exitCode == 0, qPrintable(saved.errors));
    const ProgramRun opened =
        runProgram(tool(), {"convert", user("saved.mbm"), user("opened.png")});
    QVERIFY2(opened.exitCode == 0, qPrintable(opened.errors));

    QCOMPARE(readBytes(user(QStringLiteral("saved.mbm"))),
             readBytes(user(QStringLiteral("expected.mbm"))));
    QCOMPARE(readBytes(user(QStringLiteral("opened.png"))),
             readBytes(user(QStringLiteral("expected.png"))));
    QCOMPARE(entries(pf()), before);
}

void TestSafety::damagedPicture_refusedAndOutputKept_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("reason");
    auto bmp = [](const QImage& p) { return encoded(p, "bmp"); };
    auto png = [](const QImage& p) { return encoded(p, "png"); };
    QTest::newRow("BMP cut in half") << "skin.bmp" << Damage([=](const QImage& p) {
        const QByteArray b = bmp(p);
        return b.left(b.size() / 2);
    }) << "cut short";
    QTest::newRow("BMP cut by one byte")
        << "skin.bmp" << Damage([=](const QImage& p) { return bmp(p).chopped(1); }) << "cut short";
    QTest::newRow("BMP cut in its header")
        << "skin.bmp" << Damage([=](const QImage& p) { return bmp(p).left(30); }) << "cut short";
    QTest::newRow("PNG cut in half") << "skin.png" << Damage([=](const QImage& p) {
        const QByteArray b = png(p);
        return b.left(b.size() / 2);
    }) << "cut short";
    QTest::newRow("PNG without its end")
        << "skin.png" << Damage([=](const QImage& p) { return png(p).chopped(12); }) << "cut short";
    QTest::newRow("GIF named .bmp") << "skin.bmp" << Damage(gifOf) << "holds a GIF picture";
    QTest::newRow("GIF named .gif") << "skin.gif" << Damage(gifOf) << "holds a GIF picture";
    QTest::newRow("PNG named .bmp") << "skin.bmp" << Damage(png) << "holds a PNG picture";
    QTest::newRow("BMP named .png") << "skin.png" << Damage(bmp) << "holds a BMP picture";
    QTest::newRow("JPEG named .bmp")
        << "skin.bmp" << Damage([](const QImage& p) { return encoded(p, "jpeg"); })
        << "holds a JPEG picture";
}

void TestSafety::damagedPicture_refusedAndOutputKept()
{
    QFETCH(QString, name);
    QFETCH(Damage, damage);
    QFETCH(QString, reason);
    QVERIFY(installProgram(false));
    const QByteArray bytes = damage(distinctStrip(1));
    QVERIFY(!bytes.isEmpty());
    QVERIFY(writeBytes(user(name), bytes));
    const QByteArray old = "the user's earlier output";
    QVERIFY(writeBytes(user(QStringLiteral("out.png")), old));

    const ProgramRun r = runProgram(tool(), {"convert", user(name), user("out.png")});
    QCOMPARE(r.exitCode, 2); // any trouble
    QVERIFY2(r.errors.contains(user(name) + QLatin1Char(':')) && r.errors.contains(reason),
             qPrintable(r.errors));
    QCOMPARE(readBytes(user(QStringLiteral("out.png"))), old);
    QCOMPARE(entries(m_userDir->path()), QStringList({"out.png", name}));

    // The editor's open under the picture filter refuses it the same way.
    ScriptedPrompts prompts;
    setPrompts(&prompts);
    {
        TfmMain fm(pf());
        fm.settings().Language = 1; // English, the language of the reasons above
        fm.ApplyLanguage();
        prompts.fileAnswers.append({true, user(name), 1});
        fm.control<QAction>("mmOpen")->trigger();
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY2(prompts.messages[0].text.contains(user(name)) &&
                     prompts.messages[0].text.contains(reason),
                 qPrintable(prompts.messages[0].text));
        QVERIFY(!fm.hasSkin());
    }
    setPrompts(nullptr);
}

// A file the converter cannot read: the message names it, and neither the program
// folder nor the user's folder keeps anything of the attempt.
void TestSafety::failedMbmOpen_leavesFoldersAsTheyWere()
{
    QVERIFY(installProgram());
    QVERIFY(writeBytes(user(QStringLiteral("bad.mbm")), "no MBM at all"));
    const QStringList programBefore = entries(pf());
    const QStringList userBefore = entries(m_userDir->path());

    const ProgramRun r = runProgram(tool(), {"convert", user("bad.mbm"), user("out.png")});
    QCOMPARE(r.exitCode, 2); // any trouble
    QVERIFY2(r.errors.contains(user(QStringLiteral("bad.mbm"))), qPrintable(r.errors));

    ScriptedPrompts prompts;
    setPrompts(&prompts);
    {
        TfmMain fm(pf());
        prompts.fileAnswers.append({true, user(QStringLiteral("bad.mbm")), 2});
        fm.control<QAction>("mmOpen")->trigger();
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY2(prompts.messages[0].text.startsWith(user(QStringLiteral("bad.mbm"))),
                 qPrintable(prompts.messages[0].text));
        QVERIFY(!fm.hasSkin());
        // Only the file that says whose folder it is.
        QCOMPARE(entries(fm.session().work().path()), QStringList{QStringLiteral("owner")});
        QCOMPARE(entries(pf()), programBefore);
    }
    setPrompts(nullptr);
    QCOMPARE(entries(m_userDir->path()), userBefore);
    QCOMPARE(readBytes(user(QStringLiteral("bad.mbm"))), QByteArray("no MBM at all"));
}

// A converter that reports success but leaves no MBM must not pass for a save.
void TestSafety::mbmSave_converterWithoutOutputIsAnError_data()
{
    QTest::addColumn<QByteArray>("converter");
    QTest::newRow("writes nothing, exits 0") << QByteArray("exit 0\n");
    QTest::newRow("writes an empty MBM, exits 0") << QByteArray(": > temp.mbm\nexit 0\n");
    QTest::newRow("complains and fails") << QByteArray("echo 'cannot write' >&2\nexit 3\n");
}

void TestSafety::mbmSave_converterWithoutOutputIsAnError()
{
    QFETCH(QByteArray, converter);
    QVERIFY(installProgram(false));
    const QString stub = joinPath(pf(), QStringLiteral("bmconv"));
    QVERIFY(writeBytes(stub, "#!/bin/sh\n" + converter));
    QVERIFY(QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    writePicture(distinctStrip(2), user(QStringLiteral("in.png")), PictureKind::Png);
    QVERIFY(writeBytes(user(QStringLiteral("skin.mbm")), "the user's skin"));

    const ProgramRun r = runProgram(tool(), {"convert", user("in.png"), user("skin.mbm")});

    QCOMPARE(r.exitCode, 2); // any trouble
    QVERIFY2(r.errors.contains(user(QStringLiteral("skin.mbm"))), qPrintable(r.errors));
    QCOMPARE(readBytes(user(QStringLiteral("skin.mbm"))), QByteArray("the user's skin"));
    QCOMPARE(entries(m_userDir->path()), QStringList({"in.png", "skin.mbm"}));
}

// A small disk of the test's own, filled up or made read-only after the user's
// earlier file was put on it: the message names the real cause, the file stays.
void TestSafety::save_fullOrReadOnlyDiskSaysSo_data()
{
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("reason");
    const QString fill =
        QStringLiteral("dd if=/dev/zero of=\"$1/fill\" bs=1k count=64 2>/dev/null");
    // Without the options the mount table shows: for a disk mounted by an ordinary
    // user it names that user's uid, which the namespace does not map.
    const QString readOnly = QStringLiteral("mount --options-mode ignore -o remount,ro \"$1\"");
    QTest::newRow("BMP on a full disk") << "out.bmp" << fill << "the disk is full";
    QTest::newRow("MBM on a full disk") << "out.mbm" << fill << "the disk is full";
    QTest::newRow("BMP on a read-only disk") << "out.bmp" << readOnly << "the disk is read-only";
}

void TestSafety::save_fullOrReadOnlyDiskSaysSo()
{
    QFETCH(QString, out);
    QFETCH(QString, then);
    QFETCH(QString, reason);
    QVERIFY(installProgram());
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    const QString disk = user(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    const QString mountDisk = QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$1\"");
    QVERIFY2(!unshare.isEmpty() &&
                 runProgram(unshare, {"-rm", "sh", "-c", mountDisk, "sh", disk}).exitCode == 0,
             "this system gives no way to mount a small disk for the test");
    writePicture(distinctStrip(4), user(QStringLiteral("in.png")), PictureKind::Png);

    const QString script =
        mountDisk + QStringLiteral(" && printf old > \"$1/$2\" && { %1; true; } && "
                                   "{ \"$3\" convert \"$4\" \"$1/$2\"; echo \"status $?\"; "
                                   "cat \"$1/$2\"; }")
                        .arg(then);
    QProcess p;
    p.start(unshare, {"-rm", "sh", "-c", script, "sh", disk, out, tool(), user("in.png")});
    QVERIFY(p.waitForFinished(60000));
    const QString errors = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), QStringLiteral("status 2\nold"));
    QVERIFY2(errors.contains(disk + QLatin1Char('/') + out) && errors.contains(reason),
             qPrintable(errors));
}

// A small disk of the test's own on the folder, in a mount namespace private to
// this thread (the rest of the system never sees it); unmounted when it goes.
// Without the suite's own namespace error() says why and the test fails.
class SmallDisk
{
public:
    explicit SmallDisk(const QString& folder, int kilobytes = 64)
        : m_folder(QFile::encodeName(folder))
    {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        if (!namespaceFailure().isEmpty()) {
            m_error = namespaceFailure();
            return;
        }
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", m_folder.constData(), "tmpfs", 0, options.constData()) != 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk()
    {
        if (m_mounted) umount2(m_folder.constData(), MNT_DETACH);
    }
    bool holds() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    // Writes zeros into a file of its own until the disk has no room left.
    bool fill() const
    {
        QFile filler(QDir(QFile::decodeName(m_folder)).filePath(QStringLiteral("fill")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
        const QByteArray block(1024, '\0');
        while (filler.write(block) == block.size()) {
        }
        return true;
    }

private:
    QByteArray m_folder;
    QString m_error;
    bool m_mounted = false;
};

// The editor, in Russian, saving onto a full disk: the message is the Russian one
// naming the file, and the user's earlier file stays as it was.
void TestSafety::editorSave_fullDiskSaysSoInTheUsersLanguage()
{
    const QString disk = user(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    SmallDisk small(disk);
    QVERIFY2(small.holds(), qPrintable(small.error()));
    const QString out = joinPath(disk, QStringLiteral("out.bmp"));
    QVERIFY(writeBytes(out, "old"));
    QVERIFY(small.fill());

    ScriptedPrompts prompts;
    setPrompts(&prompts);
    {
        TfmMain fm(pf());
        fm.settings().Language = 2; // Russian
        fm.ApplyLanguage();
        fm.control<QAction>("mmNew")->trigger();
        prompts.fileAnswers.append({true, out, 2}); // the BMP filter
        fm.control<QAction>("mmSave")->trigger();
        QCOMPARE(prompts.messages.size(), 1);
        QString expected = fm.lang().row(Row::FailDiskFull);
        QVERIFY(expected.contains(QStringLiteral("диск заполнен")));
        expected.replace(QStringLiteral("%1"), out);
        QCOMPARE(prompts.messages[0].text, expected);
    }
    setPrompts(nullptr);
    QCOMPARE(readBytes(out), QByteArray("old"));
}

// An MBM skin the converter cannot read, or no converter at all: the editor says
// so in the user's language, naming the user's file (the converter's own words
// may follow in English).
void TestSafety::editorMbmFailure_saidInTheUsersLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("withConverter");
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("row");
    QTest::newRow("open unreadable, Russian") << 2 << true << false << int(Row::FailNotMbm);
    QTest::newRow("open, no converter, Czech")
        << 0 << false << false << int(Row::FailConverterMissing);
    QTest::newRow("save, no converter, English")
        << 1 << false << true << int(Row::FailConverterMissing);
    QTest::newRow("save, no converter, Russian")
        << 2 << false << true << int(Row::FailConverterMissing);
}

void TestSafety::editorMbmFailure_saidInTheUsersLanguage()
{
    QFETCH(int, language);
    QFETCH(bool, withConverter);
    QFETCH(bool, save);
    QFETCH(int, row);
    QVERIFY(installProgram(withConverter));
    const QString skin = user(QStringLiteral("skin.mbm"));
    // Without a converter a real skin is needed: a text is refused before any converter.
    const QByteArray bytes = withConverter ? QByteArray("no MBM at all") : greySkinMbm();
    QVERIFY(writeBytes(skin, bytes));

    ScriptedPrompts prompts;
    setPrompts(&prompts);
    {
        TfmMain fm(pf());
        fm.settings().Language = language;
        fm.ApplyLanguage();
        if (save) {
            fm.control<QAction>("mmNew")->trigger();
            prompts.fileAnswers.append({true, skin, 1}); // the MBM filter
            whenModal<TfmBPP>([](TfmBPP* depth) { depth->btOK->click(); });
            fm.control<QAction>("mmSave")->trigger();
        } else {
            prompts.fileAnswers.append({true, skin, 2});
            fm.control<QAction>("mmOpen")->trigger();
        }
        QCOMPARE(prompts.messages.size(), 1);
        const QString text = prompts.messages[0].text;
        // The row up to its first reason, with the user's file in it.
        QString expected = fm.lang().row(row);
        expected = expected.left(expected.indexOf(QStringLiteral("%2")));
        expected.replace(QStringLiteral("%1"), skin);
        QVERIFY(expected.size() > skin.size() + 10);
        QVERIFY2(text.startsWith(expected), qPrintable(text + QStringLiteral("\n") + expected));
        if (row == Row::FailConverterMissing)
            QVERIFY2(text.contains(QStringLiteral("bmconv")) && text.contains(pf()),
                     qPrintable(text));
        QCOMPARE(fm.hasSkin(), save);
    }
    setPrompts(nullptr);
    QCOMPARE(readBytes(skin), bytes);
}

// A skin file gone before it could be read (a stale argument, a file removed
// meanwhile): the message is the user's language, naming the file.
void TestSafety::editorOpen_missingFileSaidInTheUsersLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("PNG, Czech") << 0 << "gone.png";
    QTest::newRow("BMP, English") << 1 << "gone.bmp";
    QTest::newRow("MBM, Russian") << 2 << "gone.mbm";
}

void TestSafety::editorOpen_missingFileSaidInTheUsersLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, name);
    QVERIFY(installProgram());
    const QString gone = user(name);
    ScriptedPrompts prompts;
    setPrompts(&prompts);
    {
        TfmMain fm(pf());
        fm.settings().Language = language;
        fm.ApplyLanguage();
        runCommand(&fm, [&] { fm.openStartArguments({gone}); });
        QCOMPARE(prompts.messages.size(), 1);
        QString expected = fm.lang().row(Row::FailCannotRead);
        expected = expected.left(expected.indexOf(QStringLiteral("%2")));
        expected.replace(QStringLiteral("%1"), gone);
        QVERIFY2(prompts.messages[0].text.startsWith(expected),
                 qPrintable(prompts.messages[0].text));
        QVERIFY(!fm.hasSkin());
    }
    setPrompts(nullptr);
}

// Every failure the editor can name has its own row, filled, in all three languages,
// and the file and the picture kinds land where the row puts them.
void TestSafety::fileFailures_haveATextInEveryLanguage()
{
    for (int language = 0; language < 3; ++language) {
        LanguageTable lang;
        lang.load(language);
        QSet<int> rows;
        for (FileFailure failure : AllFileFailures) {
            const int row = failureRow(failure);
            QVERIFY(row >= 0 && row < Row::Count);
            rows.insert(row);
            QVERIFY2(lang.row(row).contains(QStringLiteral("%1")),
                     qPrintable(QStringLiteral("language %1, row %2").arg(language).arg(row)));
            const FileError e(failure, QStringLiteral("/a/%2.bmp"), {"BMP", "GIF", "7", "8", "9"},
                              "english");
            const QString text = failureText(lang, e);
            QVERIFY2(text.startsWith(QStringLiteral("/a/%2.bmp: ")) && text.size() > 12 &&
                         !text.contains(QRegularExpression(QStringLiteral("%[3-9]"))),
                     qPrintable(text));
        }
        QCOMPARE(rows.size(), int(std::size(AllFileFailures)));
        // Control characters in names are written out: a line break in a name
        // must not break the sentence.
        const FileError broken(FileFailure::CannotRead, QStringLiteral("/a/x\ny.bmp"),
                               {QStringLiteral("/t\r")}, "english");
        const QString text = failureText(lang, broken);
        QVERIFY2(text.startsWith(QStringLiteral("/a/x\\x0ay.bmp: ")) &&
                     !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')),
                 qPrintable(text));
    }
}

// A name whose bytes are not UTF-8 reads in Qt as the same text as another file's
// name (each such byte becomes U+FFFD). The tool must refuse it and leave that other
// file alone, and say which name it refused.
void TestSafety::unusableName_toolRefusesAndTouchesNoOtherFile_data()
{
    QTest::addColumn<bool>("asOutput");
    QTest::newRow("written") << true;
    QTest::newRow("read") << false;
}

void TestSafety::unusableName_toolRefusesAndTouchesNoOtherFile()
{
    QFETCH(bool, asOutput);
    QVERIFY(installProgram());
    const QString skin = user(QStringLiteral("skin.png"));
    writePicture(distinctStrip(1), skin, PictureKind::Png);
    const QByteArray ext = asOutput ? ".mbm" : ".png";
    const QByteArray raw = pathBytes(m_userDir->path(), "c\xe9" + ext);
    const QByteArray lookalike = pathBytes(m_userDir->path(), "c\xef\xbf\xbd" + ext);
    QVERIFY(!isUsableName(raw) && isUsableName(lookalike));
    QCOMPARE(QFile::decodeName(raw), QFile::decodeName(lookalike));
    const QByteArray other = asOutput ? QByteArray("another file") : readFileWhole(skin);
    QVERIFY(writeBytesTo(lookalike, other));
    const QString out = user(QStringLiteral("out.png"));
    const QList<QByteArray> args = asOutput
                                       ? QList<QByteArray>{"convert", QFile::encodeName(skin), raw}
                                       : QList<QByteArray>{"convert", raw, QFile::encodeName(out)};
    QByteArray errors;
    const int status = runWithBytes(tool(), args, &errors);
    QVERIFY2(status != 0 && status != -1, errors.constData());
    QVERIFY2(errors.contains("c\\xe9" + ext) && errors.contains("not valid text"),
             errors.constData());
    QCOMPARE(readFileWhole(QFile::decodeName(lookalike)), other);
    QVERIFY(::access(raw.constData(), F_OK) != 0);
    QVERIFY(!QFileInfo::exists(out));
}

// The editor given such a name on its command line, or dropped: a message in the
// user's language naming it with its bytes shown, and the look-alike file not opened.
void TestSafety::unusableName_editorRefusesInTheUsersLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("argument, Czech") << 0 << false;
    QTest::newRow("argument, English") << 1 << false;
    QTest::newRow("dropped, Russian") << 2 << true;
}

void TestSafety::unusableName_editorRefusesInTheUsersLanguage()
{
    QFETCH(int, language);
    QFETCH(bool, dropped);
    QVERIFY(installProgram());
    const QByteArray raw = pathBytes(m_userDir->path(), "c\xe9.png");
    const QByteArray lookalike = pathBytes(m_userDir->path(), "c\xef\xbf\xbd.png");
    writePicture(distinctStrip(1), QFile::decodeName(lookalike), PictureKind::Png);
    QString name;
    if (dropped) {
        QMimeData mime;
        mime.setData(QStringLiteral("text/uri-list"),
                     "file://" + raw.toPercentEncoding("/") + "\r\n");
        name = droppedFile(&mime);
    } else {
        const char* argv[] = {"lumaplate-editor", raw.constData()};
        name = programArguments(2, argv).value(0);
    }
    QCOMPARE(bytesFromText(name), raw);
    ScriptedPrompts prompts;
    setPrompts(&prompts);
    {
        TfmMain fm(pf());
        fm.settings().Language = language;
        fm.ApplyLanguage();
        runCommand(&fm, [&] { fm.openStartArguments({name}); });
        QCOMPARE(prompts.messages.size(), 1);
        const QString shown = m_userDir->path() + "/c\\xe9.png";
        QCOMPARE(
            prompts.messages[0].text,
            QString(fm.lang().row(Row::FailNameUnusable)).replace(QStringLiteral("%1"), shown));
        QVERIFY(!fm.hasSkin());
        QVERIFY(fm.settings().RecentSkins.isEmpty());
    }
    setPrompts(nullptr);
}

// Saving an MBM to such a name is refused, naming it, before the converter runs
// (no converter is in the program folder given here) or a work folder is made.
void TestSafety::unusableName_mbmSaveRefusedBeforeTheConverter()
{
    const QString name = textFromBytes(pathBytes(m_userDir->path(), "c\xe9.mbm"));
    QVERIFY(!sameFile(name, name)); // no such file, and no exception either
    WorkFolder work;
    try {
        buildMbmSkin(distinctStrip(1), name, m_userDir->path(), work, QString());
        QFAIL("saved");
    } catch (const FileError& e) {
        QCOMPARE(e.failure(), FileFailure::NameUnusable);
        QCOMPARE(e.path(), m_userDir->path() + QStringLiteral("/c\\xe9.mbm"));
    }
    QVERIFY(!work.isMade());
}

// Kept bytes go out as they came in, and a program named by them is started: an
// editor path from set.ini that is a name in bytes keeps working.
void TestSafety::keptBytes_roundTripAndNameTheirFile()
{
    for (const QByteArray& bytes :
         {QByteArray("plain"), QByteArray("\xc3\xa9t\xc3\xa9"), QByteArray("\xe9\xe8 \xff\xfe"),
          QByteArray("\xed\xb3\xbf surrogate"), QByteArray("\xf0\x9f\x98\x80 \xf0\x9f"),
          QByteArray("\xef\xbf\xbd real replacement"), QByteArray("\xc0\xaf overlong")}) {
        const QString text = textFromBytes(bytes);
        QCOMPARE(bytesFromText(text), bytes);
        QCOMPARE(isUsableName(text), isUsableName(QByteArrayView(bytes)));
    }
    const QByteArray program = pathBytes(m_userDir->path(), "ed\xff\xfe");
    const QString marker = user(QStringLiteral("ran"));
    const int fd = ::open(program.constData(), O_WRONLY | O_CREAT, 0755);
    QVERIFY(fd >= 0);
    const QByteArray script = "#!/bin/sh\necho \"$0\" > \"$1\"\n";
    QCOMPARE(::write(fd, script.constData(), script.size()), ssize_t(script.size()));
    ::close(fd);
    const bool started = startDetached(textFromBytes(program), {marker});
    if (started) QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(marker).size() > 0, 10000);
    ::unlink(program.constData()); // Qt's own removal cannot name it
    QVERIFY(started);
    QCOMPARE(readFileWhole(marker).trimmed(), program);
}

// A file dialog shows bytes that are not UTF-8 as U+FFFD; the name it gives must
// lead to the file the user chose (then refused as unusable), never to a look-alike.
void TestSafety::dialogName_reachesTheFileOnDiskOrIsRefused_data()
{
    QTest::addColumn<QList<QByteArray>>("onDisk"); // entries made under the user folder
    QTest::addColumn<QString>("chosen");           // as the dialog gives it
    QTest::addColumn<QByteArray>("reached");       // the bytes the name stands for
    const QString lookalike = QStringLiteral("c\uFFFD.mbm");
    QTest::newRow("a name not in UTF-8")
        << QList<QByteArray>{"c\xe9.mbm"} << lookalike << QByteArray("c\xe9.mbm");
    QTest::newRow("a real replacement character")
        << QList<QByteArray>{"c\xef\xbf\xbd.mbm"} << lookalike << QByteArray("c\xef\xbf\xbd.mbm");
    QTest::newRow("both: the one that is not text")
        << QList<QByteArray>{"c\xef\xbf\xbd.mbm", "c\xe9.mbm"} << lookalike
        << QByteArray("c\xe9.mbm");
    QTest::newRow("a new name") << QList<QByteArray>{} << lookalike
                                << QByteArray("c\xef\xbf\xbd.mbm");
    QTest::newRow("a folder not in UTF-8")
        << QList<QByteArray>{"d\xff/", "d\xff/skin.mbm"} << QStringLiteral("d\uFFFD/skin.mbm")
        << QByteArray("d\xff/skin.mbm");
    QTest::newRow("plain text") << QList<QByteArray>{"skin.mbm"} << QStringLiteral("skin.mbm")
                                << QByteArray("skin.mbm");
}

void TestSafety::dialogName_reachesTheFileOnDiskOrIsRefused()
{
    QFETCH(QList<QByteArray>, onDisk);
    QFETCH(QString, chosen);
    QFETCH(QByteArray, reached);
    const QByteArray folder = QFile::encodeName(m_userDir->path()) + '/';
    for (const QByteArray& entry : onDisk) {
        const QByteArray path = folder + entry;
        if (entry.endsWith('/')) {
            QCOMPARE(::mkdir(path.constData(), 0700), 0);
        } else {
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0600);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
    }
    // Through the dialog road the editor takes, with the dialog's answer scripted.
    ScriptedPrompts prompts;
    prompts.fileAnswers.append({true, m_userDir->path() + '/' + chosen});
    setPrompts(&prompts);
    FileDialog dialog;
    const bool accepted = dialog.execute(nullptr);
    setPrompts(nullptr);
    QVERIFY(accepted);
    QCOMPARE(bytesFromText(dialog.fileName), folder + reached);
    QCOMPARE(isUsableName(dialog.fileName), isUsableName(QByteArrayView(folder + reached)));
    if (!isUsableName(dialog.fileName))
        QVERIFY_THROWS_EXCEPTION(FileError, requireUsableName(dialog.fileName));
    // Qt's removal cannot name what is not text.
    for (auto it = onDisk.crbegin(); it != onDisk.crend(); ++it)
        it->endsWith('/') ? ::rmdir((folder + *it).constData())
                          : ::unlink((folder + *it).constData());
}

// A run that was killed leaves its work folder; the next run clears it away, but
// never one whose run is alive, one that is not ours, or anything else in the folder.
void TestSafety::workFolders_onlyThoseOfEndedRunsAreCleared()
{
    QTemporaryDir temp;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    QVERIFY(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    QVERIFY(ended.waitForFinished());
    const QByteArray own = currentProcessMark();
    const QByteArray ownPid = own.left(own.indexOf(' '));
    struct Folder
    {
        const char* name;
        QByteArray owner; // empty: no owner file
        bool kept;
    };
    const Folder folders[] = {
        {"lumaplate-Ended1", "lumaplate work folder " + QByteArray::number(endedPid) + " 1\n",
         false},
        {"lumaplate-Reused", "lumaplate work folder " + ownPid + " 1\n", false},
        {"lumaplate-Alive1", "lumaplate work folder " + own + "\n", true},
        {"lumaplate-NoMark", {}, true},
        {"lumaplate-Empty1", {}, false}, // empty, left long ago by a run killed at its end
        {"lumaplate-Empty2", {}, true},  // empty, just made by a run that is starting
        {"lumaplate-Strange", "lumaplate work folder 1 1\n", true}, // not our name pattern
        {"lumaplate-Foreig", "someone else's 1 1\n", true},
    };
    for (const Folder& f : folders) {
        QVERIFY(QDir(temp.path()).mkdir(f.name));
        const QString dir = temp.filePath(f.name);
        if (QByteArray(f.name).startsWith("lumaplate-Empty")) continue;
        QVERIFY(writeBytes(dir + "/temp.bmp", "picture"));
        if (!f.owner.isEmpty()) QVERIFY(writeBytes(dir + "/owner", f.owner));
    }
    const timeval longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
    QCOMPARE(::utimes(QFile::encodeName(temp.filePath("lumaplate-Empty1")).constData(), longAgo),
             0);
    {
        WorkFolder work;
        const QString path = work.path();
        QVERIFY(path.startsWith(QDir::toNativeSeparators(temp.path())));
        for (const Folder& f : folders)
            QVERIFY2(QFileInfo::exists(temp.filePath(f.name)) == f.kept, f.name);
        // A second run at the same time leaves this live one alone.
        WorkFolder second;
        second.path();
        QVERIFY(QFileInfo::exists(path));
    }
    qputenv("TMPDIR", oldTemp);
    if (oldTemp.isEmpty()) qunsetenv("TMPDIR");
}

// Files that claim a huge picture in a few bytes: refused by their header's size,
// before any pixel is decoded. The system's reader is held to 8 MB meanwhile, so
// a decode of any of them would fail with another message.
void TestSafety::bomb_refusedBySizeBeforeDecoding_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("claimed");
    QTest::newRow("MBM of 4096x4096")
        << "bomb.mbm" << mbmFileOf(4096, 4096, QByteArray(64, char(0x7F)), true)
        << QSize(4096, 4096);
    QTest::newRow("RLE8 BMP of 77744x256")
        << "bomb.bmp" << rle8Claiming(77744, 256) << QSize(77744, 256);
    QTest::newRow("PNG of 5700x5700") << "bomb.png" << pngClaiming(5700, 5700) << QSize(5700, 5700);
    QTest::newRow("PNG of 176x501") << "tall.png" << pngClaiming(176, 501) << QSize(176, 501);
}

void TestSafety::bomb_refusedBySizeBeforeDecoding()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, claimed);
    QVERIFY(installProgram());
    const QString bomb = user(name);
    QVERIFY(writeBytes(bomb, bytes));
    const QString why = QStringLiteral("%1: the picture is %2x%3 pixels, not 176x500")
                            .arg(bomb)
                            .arg(claimed.width())
                            .arg(claimed.height());

    qputenv("QT_IMAGEIO_MAXALLOC", "8");
    const ProgramRun r = runProgram(tool(), {"convert", bomb, user("out.png")});
    qunsetenv("QT_IMAGEIO_MAXALLOC");
    QCOMPARE(r.exitCode, 2); // any trouble
    QVERIFY2(r.errors.contains(why) && !r.errors.contains(QLatin1String("qt.gui")),
             qPrintable(r.errors));
    QVERIFY(!QFileInfo::exists(user(QStringLiteral("out.png"))));

    ScriptedPrompts prompts;
    setPrompts(&prompts);
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(8);
    {
        TfmMain fm(pf());
        fm.settings().Language = 1;
        fm.ApplyLanguage();
        runCommand(&fm, [&] { fm.openStartArguments({bomb}); });
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, fm.lang().row(Row::Error));
        QCOMPARE(prompts.messages[0].text,
                 fm.lang().row(Row::SkinSizeMismatch) + QLatin1Char('\n') + why);
        QVERIFY(!fm.hasSkin());
        QCOMPARE(entries(fm.session().work().path()), QStringList{QStringLiteral("owner")});
    }
    QImageReader::setAllocationLimit(limit);
    setPrompts(nullptr);
}

// What the editor says when a skin cannot be read or written: one sentence in the
// user's language naming the user's file and the reason. The converter's command
// line, its own words and the temporary files' names are details at most.
void TestSafety::failure_oneSentenceInTheUsersLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("skin"); // the bytes of the user's skin.mbm; empty: save one
    QTest::addColumn<int>("diskKb");      // a small temporary folder, filled; 0: none
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("words"); // that the sentence holds, in its language
    QTest::newRow("text named .mbm, Czech") << 0 << QByteArray("hello, this is text\n") << 0
                                            << int(Row::FailNotMbm) << "není to soubor MBM";
    QTest::newRow("text named .mbm, Russian") << 2 << QByteArray("hello, this is text\n") << 0
                                              << int(Row::FailNotMbm) << "это не файл MBM";
    QTest::newRow("MBM of 176x499, Russian")
        << 2 << mbmFileOf(176, 499, QByteArray(176 * 499, '\x40'), false) << 0
        << int(Row::FailPictureWrongSize) << "размер рисунка 176x499 пикселей, а не 176x500";
    QTest::newRow("MBM cut in its header, English")
        << 1 << greySkinMbm().left(50) << 0 << int(Row::FailMbmDamaged) << "damaged MBM file";
    QTest::newRow("runs the converter refuses, Russian")
        << 2 << mbmWithBadRuns() << 0 << int(Row::FailConverterRefused)
        << "конвертер не смог распаковать";
    QTest::newRow("runs the converter refuses, Czech")
        << 0 << mbmWithBadRuns() << 0 << int(Row::FailConverterRefused)
        << "převodník tento soubor MBM nedokázal rozbalit";
    QTest::newRow("temporary folder full for the copy, English")
        << 1 << greySkinMbm() << 64 << int(Row::FailWorkFolderFull) << "no space is left";
    QTest::newRow("temporary folder full for the converter, Czech")
        << 0 << greySkinMbm() << 160 << int(Row::FailWorkFolderFull) << "už není místo";
    QTest::newRow("temporary folder full for a save, Russian")
        << 2 << QByteArray() << 64 << int(Row::FailWorkFolderFull) << "не осталось места";
}

void TestSafety::failure_oneSentenceInTheUsersLanguage()
{
    QFETCH(int, language);
    QFETCH(QByteArray, skin);
    QFETCH(int, diskKb);
    QFETCH(int, row);
    QFETCH(QString, words);
    QVERIFY(installProgram());
    const QString path = user(QStringLiteral("skin.mbm"));
    if (!skin.isEmpty()) QVERIFY(writeBytes(path, skin));

    const QString temp = user(QStringLiteral("temp"));
    QVERIFY(QDir().mkpath(temp));
    std::unique_ptr<SmallDisk> disk;
    if (diskKb > 0) {
        disk = std::make_unique<SmallDisk>(temp, diskKb);
        QVERIFY2(disk->holds(), qPrintable(disk->error()));
    }
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp));
    ScriptedPrompts prompts;
    setPrompts(&prompts);
    QString workFolder;
    {
        TfmMain fm(pf());
        fm.settings().Language = language;
        fm.ApplyLanguage();
        workFolder = fm.session().work().path();
        if (disk && diskKb > 64) {
            // Room for the copy of the user's file, not for the converter's picture.
            QFile filler(QDir(temp).filePath(QStringLiteral("fill")));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            QVERIFY(filler.write(QByteArray((diskKb - 120) * 1024, '\0')) > 0);
        } else if (disk) {
            QVERIFY(disk->fill());
        }
        if (skin.isEmpty()) {
            fm.control<QAction>("mmNew")->trigger();
            prompts.fileAnswers.append({true, path, 1}); // the MBM filter
            whenModal<TfmBPP>([](TfmBPP* depth) { depth->btOK->click(); });
            fm.control<QAction>("mmSave")->trigger();
        } else {
            runCommand(&fm, [&] { fm.openStartArguments({path}); });
        }
        QCOMPARE(prompts.messages.size(), 1);
        const auto& m = prompts.messages[0];
        QString expected = fm.lang().row(row);
        expected.replace(QStringLiteral("%1"), path).replace(QStringLiteral("%2"), workFolder);
        if (row == Row::FailPictureWrongSize) {
            // The wrong-size box: its own row, then the file and its size.
            expected = fm.lang().row(Row::SkinSizeMismatch) + QLatin1Char('\n') +
                       fm.lang()
                           .row(row)
                           .replace("%1", path)
                           .replace("%2", "176")
                           .replace("%3", "499")
                           .replace("%4", "176")
                           .replace("%5", "500");
            QCOMPARE(m.title, fm.lang().row(Row::Error));
        }
        QCOMPARE(m.text, expected);
        QVERIFY2(m.text.contains(words), qPrintable(m.text));
        for (const char* inner : {"bmconv", "temp.mbm", "temp.bmp", "UID"})
            QVERIFY2(!m.text.contains(QLatin1String(inner)), qPrintable(m.text));
        if (row == Row::FailConverterRefused)
            QVERIFY2(m.details.contains(QLatin1String("bmconv /u temp.mbm temp.bmp")) &&
                         !m.details.contains(QLatin1String("bmconv.exe")),
                     qPrintable(m.details));
        QVERIFY(row == Row::FailPictureWrongSize || !m.text.contains(QLatin1Char('\n')));
        QCOMPARE(fm.hasSkin(), skin.isEmpty());
    }
    setPrompts(nullptr);
    qputenv("TMPDIR", oldTemp);
    if (!skin.isEmpty()) QCOMPARE(readBytes(path), skin);
}

QTEST_MAIN(TestSafety)
#include "tst_safety.moc"
