// Names the system can give that are not plain files: folders, pipes, devices,
// links (another user's in a shared folder too), huge and endless files, picture
// bombs; and the files the programs must keep as they were.
#include "IniFile.h"
#include "OutputTarget.h"
#include "PhoneList.h"
#include "PictureIO.h"
#include "ProgramPlaces.h"
#include "ProgramSettings.h"
#include "ScriptedPrompts.h"
#include "SkinFileNames.h"
#include "SkinFiles.h"
#include "SkinFromPhoto.h"
#include "SkinSession.h"
#include "System.h"
#include "TestFiles.h"
#include "TfmMain.h"
#include "TfmPhone.h"

#include <QAction>
#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <functional>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using lumaplate::mbm::LinkFacts;
using lumaplate::mbm::mayFollowLink;
using lumaplate::mbm::resolveOutput;

// Gives a path as the bytes system calls take. The array is a temporary in calls such as
// enc(p).constData(), so its pointer is good until the end of that statement and must not be kept.
QByteArray enc(const QString& path)
{
    return QFile::encodeName(path);
}

// Creates the file or cuts an old one to nothing before writing. The QFile closes as the function
// returns, so a caller can read the bytes back at once.
bool writeText(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Opens without O_CREAT, since these names exist already in /proc. The text goes out in one write
// call because the kernel takes an id map as a whole and only once; a short write counts as
// failure.
bool writeProcFile(const char* path, const QByteArray& text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return ok;
}

// Runs body in a child process with its own user and mount namespace (root in it
// is the caller, whoever that is), where mounts change nothing outside. The child
// ends in a minute at the latest. Returns its exit code, or -1.
int inOwnNamespace(const std::function<int()>& body)
{
    // Both ids are read before the fork and unshare. Inside a new user namespace with no map yet,
    // geteuid would give the overflow id and the map below would be wrong.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        // SIGALRM ends the child by default, which the parent sees as no normal exit and turns
        // into -1. The timer outlives execv, so it also limits the program runBound starts, but a
        // process forked from the child does not inherit it.
        alarm(60);
        // Codes from 120 up mean that the set-up failed: 120 to 122 here, 123 and 124 from the
        // bodies. A body's own results must stay below 120 so that callers can tell the two apart.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(120);
        // Without privileges in the outer namespace, the kernel refuses a gid_map until setgroups
        // is denied, so this comes before the maps.
        writeProcFile("/proc/self/setgroups", "deny");
        // Each map is "inside outside count". For uid 1000 the text is "0 1000 1": root in the
        // child is user 1000 outside, and no other id is mapped.
        if (!writeProcFile("/proc/self/uid_map",
                           QByteArray("0 ") + QByteArray::number(uid) + " 1") ||
            !writeProcFile("/proc/self/gid_map", QByteArray("0 ") + QByteArray::number(gid) + " 1"))
            _exit(121);
        // Marks the whole mount tree private. With shared propagation, which many systems set on
        // "/", the binds made later could spread to other namespaces.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(122);
        // _exit leaves without running destructors or exit handlers. The child is a copy of the
        // test process, and a normal exit could remove the parent's temporary folders or print its
        // buffered output twice.
        _exit(body());
    }
    int status = 0;
    // A child ended by a signal, the alarm included, gives -1, which no exit code can equal.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Puts one existing path over another. The lower file must exist already and stays unchanged
// underneath; it is hidden only in the namespace that made the mount.
bool bind(const QString& from, const QString& onto)
{
    return mount(enc(from).constData(), enc(onto).constData(), nullptr, MS_BIND, nullptr) == 0;
}

// Runs a program in the namespace after the binds (from, onto); its exit code.
int runBound(const QList<std::pair<QString, QString>>& binds, const QString& program,
             const QStringList& args)
{
    // The body runs in the forked child, so capturing the arguments by reference is enough: the
    // child has its own copy of them.
    return inOwnNamespace([&] {
        for (const auto& [from, onto] : binds)
            if (!bind(from, onto)) return 123;
        // These arrays own the text that argv points into. The list is finished before any pointer
        // is taken, and it lives until execv replaces the process.
        std::vector<QByteArray> bytes{enc(program)};
        for (const QString& a : args)
            bytes.push_back(enc(a));
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        // The program's output is dropped so that it does not mix with the test's report. Callers
        // judge the run by its exit code and by the files it leaves.
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv.data());
        // Reached only when execv fails, since on success it does not return.
        return 124;
    });
}

QString bmconvProgram()
{
    return builtProgram(QStringLiteral("bmconv"));
}

QString lumaplateProgram()
{
    return builtProgram(QStringLiteral("lumaplate"));
}

// A user other than this one, for links that are not ours.
constexpr uid_t OtherUser = 4242;

// What stands under a name, as a short word, for comparing before and after.
QString kindAt(const QString& path)
{
    // lstat looks at the name itself and does not follow a link. A link that was replaced by a
    // plain file therefore changes from "link" to "file", which a plain stat would hide.
    struct stat st;
    if (lstat(enc(path).constData(), &st) != 0) return QStringLiteral("missing");
    if (S_ISLNK(st.st_mode)) return QStringLiteral("link");
    if (S_ISDIR(st.st_mode)) return QStringLiteral("folder");
    if (S_ISFIFO(st.st_mode)) return QStringLiteral("fifo");
    if (S_ISREG(st.st_mode)) return QStringLiteral("file");
    return QStringLiteral("other");
}

// Makes a PNG of one flat colour. With alternatingAlpha it becomes a chessboard of opaque and
// clear pixels, so no opaque pixel touches another along a side, while the repeating rows still
// compress to very little.
QByteArray pngOf(QSize size, bool alternatingAlpha)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 255));
    if (alternatingAlpha)
        for (int y = 0; y < size.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            // Row 0 clears x = 0, 2, 4 and row 1 clears x = 1, 3, 5, so the pattern shifts by one
            // in each row.
            for (int x = y & 1; x < size.width(); x += 2)
                row[x] = 0;
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // For PNG a low quality number asks Qt for strong compression; the pixels are kept exactly.
    image.save(&buffer, "PNG", 9);
    return bytes;
}

// A BMP of a few bytes whose header claims width x height pixels in byte runs.
QByteArray rle8Bomb(int width, int height)
{
    // 256 grey entries of four bytes each: blue, green and red equal to i, then a zero byte. That
    // is 1024 bytes.
    QByteArray palette;
    for (int i = 0; i < 256; ++i)
        palette += QByteArray(3, char(i)) + '\0';
    // In RLE8 data the pair 0, 1 ends the bitmap, so the file stores no pixel at all whatever size
    // the header claims. The length is given because the data begins with a zero byte.
    const QByteArray data("\x00\x01", 2);
    // The pixel data starts at 14 + 40 + 1024 = 1078, and with its two bytes the whole file is
    // 1080 bytes long.
    const quint32 pixelsAt = 14 + 40 + quint32(palette.size());
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // Raw writing is needed here: streaming a C string with << would put a length in front of the
    // two letters.
    out.writeRawData("BM", 2);
    out << quint32(pixelsAt + data.size()) << quint32(0) << pixelsAt;
    // The info header. The fields must keep these exact widths and this order; the quint32(1)
    // after the bit depth marks the data as RLE8.
    out << quint32(40) << qint32(width) << qint32(height) << quint16(1) << quint16(8) << quint32(1)
        << quint32(data.size()) << qint32(2835) << qint32(2835) << quint32(256) << quint32(0);
    out.writeRawData(palette.constData(), int(palette.size()));
    out.writeRawData(data.constData(), int(data.size()));
    return file;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot once for each row
// that its _data slot adds. The tests share only m_dir and m_skin; those that write files mostly
// do so in a subfolder of their own, so a row does not meet what another left.
class TestOutputs : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. If a check fails here, Qt Test skips the rest, so a system that
    // forbids user namespaces shows up here and not in each bind row.
    void initTestCase();

    void mayFollowLink_isTheKernelRule_data();
    void mayFollowLink_isTheKernelRule();
    void resolveOutput_refusesAnotherUsersLinkInASharedFolder();

    void outputName_refusedOrWrittenThrough_data();
    void outputName_refusedOrWrittenThrough();

    void readers_refuseWhatIsNoFilePromptly_data();
    void readers_refuseWhatIsNoFilePromptly();

    void phonePictureBomb_isRefusedAndLeftUnchosen();
    void photoBomb_isRefusedWithTheReason_data();
    void photoBomb_isRefusedWithTheReason();

    void saveTarget_nameDecidesTheKind_data();
    void saveTarget_nameDecidesTheKind();

    void render_putsEveryOldFileBackWhenOneRenameFails();
    void render_removesTheFoldersItMadeOnFailure();

    void bmconv_keepsModeOfTheReplacedFile_data();
    void bmconv_keepsModeOfTheReplacedFile();
    void bmconv_writesANameAtTheFolderLimit();

    void settingsPlace_withoutHome_isTheAccountsHome();

    void twoEditors_askBeforeSavingOverAndMergeRecentSkins();

private:
    // Parent of the tests' own folders, removed with its contents when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    QString m_skin; // a skin MBM every row converts from
};

void TestOutputs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_skin = m_dir.filePath(QStringLiteral("a.mbm"));
    QVERIFY(writeText(m_skin, greySkinMbm()));
    // The namespaces every bind below needs; they work for root and for others.
    QCOMPARE(inOwnNamespace([] { return 7; }), 7);
}

// A link is refused only when the folder is both sticky and writable by all, and the link's owner
// is neither the follower nor the folder's owner. The refused rows meet all these conditions; each
// other row breaks at least one.
void TestOutputs::mayFollowLink_isTheKernelRule_data()
{
    QTest::addColumn<uint>("linkOwner");
    QTest::addColumn<uint>("folderOwner");
    QTest::addColumn<bool>("sticky");
    QTest::addColumn<bool>("writableByAll");
    QTest::addColumn<uint>("follower");
    QTest::addColumn<bool>("follows");
    // Owner 1000 is neither follower 0 nor folder owner 0, so the link is refused. Being root
    // gives the follower no exception.
    QTest::newRow("another user's link in /tmp") << 1000u << 0u << true << true << 0u << false;
    QTest::newRow("another user's link, user follows")
        << 1000u << 0u << true << true << 1001u << false;
    QTest::newRow("own link in /tmp") << 1000u << 0u << true << true << 1000u << true;
    // Link and folder both belong to 1000, so even a different follower may use the link.
    QTest::newRow("folder owner's link") << 1000u << 1000u << true << true << 0u << true;
    QTest::newRow("sticky, not writable by all") << 1000u << 0u << true << false << 0u << true;
    QTest::newRow("writable by all, not sticky") << 1000u << 0u << false << true << 0u << true;
    QTest::newRow("private folder") << 1000u << 0u << false << false << 0u << true;
}

void TestOutputs::mayFollowLink_isTheKernelRule()
{
    QFETCH(uint, linkOwner);
    QFETCH(uint, folderOwner);
    QFETCH(bool, sticky);
    QFETCH(bool, writableByAll);
    QFETCH(uint, follower);
    QFETCH(bool, follows);
    QCOMPARE(mayFollowLink(LinkFacts{linkOwner, folderOwner, sticky, writableByAll}, follower),
             follows);
}

void TestOutputs::resolveOutput_refusesAnotherUsersLinkInASharedFolder()
{
    // A real link in a real shared folder. Root owns the folder and gives the link
    // away; another user puts the link in /tmp, which root owns, and the rule is
    // asked for a third user.
    const bool root = geteuid() == 0;
    QTemporaryDir shared(root ? m_dir.filePath(QStringLiteral("sharedXXXXXX"))
                              : QStringLiteral("/tmp/lumaplate-sharedXXXXXX"));
    QVERIFY(shared.isValid());
    // Without root the link goes into /tmp itself, since a folder made by this user would also be
    // owned by the link's owner and the link would be allowed. The temporary folder then serves to
    // give a unique name.
    const QString folder = root ? shared.path() : QStringLiteral("/tmp");
    if (root) QVERIFY(::chmod(enc(folder).constData(), 01777) == 0);
    struct stat in;
    QVERIFY(::stat(enc(folder).constData(), &in) == 0);
    // 01002 is the sticky bit 01000 together with write permission for others 0002. Both must be
    // set, or the refusal below could not be expected.
    QVERIFY2((in.st_mode & 01002) == 01002, "the shared folder is sticky and writable by all");
    const QString victim = m_dir.filePath(QStringLiteral("victim.conf"));
    QVERIFY(writeText(victim, "victim\n"));
    const QString link = QDir(folder).filePath(QFileInfo(shared.path()).fileName() + ".png");
    QVERIFY(::symlink(enc(victim).constData(), enc(link).constData()) == 0);
    // lchown changes the owner of the link itself; chown would follow it and change the victim
    // file.
    if (root) QVERIFY(::lchown(enc(link).constData(), OtherUser, OtherUser) == 0);
    const uid_t follower = root ? 0 : geteuid() + 1;

    // The follower is passed as a number, so the rule can be asked about another user without
    // becoming that user.
    const auto refused = resolveOutput(enc(link).toStdString(), follower);
    // The link's owner asks about the same link and must get the target's path. Both answers are
    // taken before the unlink, and the checks come after it, because a failing check returns at
    // once and would leave the link in /tmp.
    const auto own = resolveOutput(enc(link).toStdString(), root ? OtherUser : geteuid());
    ::unlink(enc(link).constData());
    // An answer holds either a path or a refusal: the refused one has an empty path, the allowed
    // one an empty refusal.
    QVERIFY(refused.path.empty());
    QVERIFY2(refused.refusal.find("another user") != std::string::npos, refused.refusal.c_str());
    QCOMPARE(QString::fromStdString(own.path), victim);
    QVERIFY(own.refusal.empty());
}

// Each program writes to a name under which something stands that is no plain
// file (or a link to one): refused, and that thing left as it was; a link to a
// file is followed and the file replaced whole. The device rows run in a user and
// mount namespace where a file of the test has /dev/null bound over it.
void TestOutputs::outputName_refusedOrWrittenThrough_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("written");
    // Four programs with eight kinds give 32 rows; root adds a ninth kind, which makes 36. Only
    // the "link to file" rows expect a successful write.
    const QStringList programs{"bmconv", "convert", "new", "editor"};
    QStringList kinds{"folder",       "empty folder",  "fifo",         "device",
                      "link to file", "dangling link", "link to fifo", "link to device"};
    // Only root can give a link to another user; the rule itself is tested above for all.
    if (geteuid() == 0) kinds << "another user's link";
    for (const QString& program : programs)
        for (const QString& kind : kinds)
            QTest::addRow("%s %s", qPrintable(program), qPrintable(kind))
                << program << kind << (kind == QLatin1String("link to file"));
}

void TestOutputs::outputName_refusedOrWrittenThrough()
{
    QFETCH(QString, program);
    QFETCH(QString, kind);
    QFETCH(bool, written);
    QTemporaryDir dir(m_dir.filePath(QStringLiteral("outXXXXXX")));
    QVERIFY(dir.isValid());
    // The extension fits what each program writes: "new" makes an MBM, bmconv unpacks to a BMP,
    // and convert and the editor write a PNG. The signature check near the end depends on this
    // choice.
    const QString ext = program == QLatin1String("new")      ? QStringLiteral(".mbm")
                        : program == QLatin1String("bmconv") ? QStringLiteral(".bmp")
                                                             : QStringLiteral(".png");
    const QString out = dir.filePath(QStringLiteral("out") + ext);
    const QString target = dir.filePath(QStringLiteral("target"));
    const QString node = dir.filePath(QStringLiteral("node"));
    const QByteArray old("old contents\n");
    // The pairs are only collected here. They are mounted in the child, so this process keeps
    // seeing the plain files below them.
    QList<std::pair<QString, QString>> binds;
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(out));
        // A file inside lets the test tell a folder left alone from one that was emptied or made
        // again.
        QVERIFY(writeText(out + "/inside", old));
    } else if (kind == QLatin1String("empty folder")) {
        QVERIFY(QDir().mkpath(out));
    } else if (kind == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(enc(out).constData(), 0600) == 0);
    } else if (kind == QLatin1String("device")) {
        // A bind needs an existing file to cover. Its old contents also show afterwards whether
        // the program changed the file below the device.
        QVERIFY(writeText(out, old));
        binds.append({QStringLiteral("/dev/null"), out});
    } else if (kind == QLatin1String("link to file") ||
               kind == QLatin1String("another user's link")) {
        QVERIFY(writeText(target, old));
        QVERIFY(QFile::link(target, out));
    } else if (kind == QLatin1String("dangling link")) {
        // The target is not created, so the link leads nowhere. It must still be missing after the
        // run.
        QVERIFY(QFile::link(target, out));
    } else if (kind == QLatin1String("link to fifo")) {
        QVERIFY(::mkfifo(enc(target).constData(), 0600) == 0);
        QVERIFY(QFile::link(target, out));
    } else if (kind == QLatin1String("link to device")) {
        // The link points to node, and the device is bound over node, so the program reaches a
        // device only by following the link.
        QVERIFY(writeText(node, old));
        binds.append({QStringLiteral("/dev/null"), node});
        QVERIFY(QFile::link(node, out));
    }
    // Makes the folder sticky and writable by all, and gives the link itself to OtherUser. The
    // folder still belongs to root, so the link's owner matches neither the folder's owner nor the
    // follower.
    if (kind == QLatin1String("another user's link")) {
        QVERIFY(::chmod(enc(dir.path()).constData(), 01777) == 0);
        QVERIFY(::lchown(enc(out).constData(), OtherUser, OtherUser) == 0);
    }
    // Taken outside the namespace, so in the device row the name counts as "file" both before and
    // after.
    const QString before = kindAt(out);
    const QString targetBefore = kindAt(target);

    int exit = -1;
    if (program == QLatin1String("editor")) {
        // The editor's save of a PNG skin, bytes made here before the child starts.
        const QByteArray bytes =
            encodePicture(QImage(176, 500, QImage::Format_RGB888), out, PictureKind::Png);
        // The editor's write is called directly in the child, with no window. An exception must
        // become an exit code here: it must not leave the lambda and unwind through the child's
        // copy of the test.
        exit = inOwnNamespace([&] {
            for (const auto& [from, onto] : binds)
                if (!bind(from, onto)) return 123;
            try {
                writeFileWhole(out, bytes);
                return 0;
            } catch (const std::exception&) {
                return 2;
            }
        });
    } else {
        QStringList args;
        if (program == QLatin1String("bmconv"))
            args << "/u" << m_skin << out;
        else if (program == QLatin1String("convert"))
            args << "convert" << m_skin << out;
        else
            args << "new" << out;
        exit = runBound(
            binds, program == QLatin1String("bmconv") ? bmconvProgram() : lumaplateProgram(), args);
    }

    // Rules out -1, a crash or the time limit, and the set-up codes from 120 up. Without this a
    // failed bind would pass as a refusal in the next check.
    QVERIFY2(exit >= 0 && exit < 120, qPrintable(QStringLiteral("exit %1").arg(exit)));
    QCOMPARE(exit == 0, written);
    // For "link to file" this also shows that the link is still a link: the new contents went to
    // its target and did not replace the link.
    QCOMPARE(kindAt(out), before);
    QCOMPARE(kindAt(target), targetBefore);
    // QDir::count includes "." and "..", so an empty folder gives 2 and the one with "inside"
    // gives 3.
    if (kind.endsWith(QLatin1String("folder")))
        QCOMPARE(QDir(out).count(), kind == "folder" ? 3u : 2u);
    if (kind == QLatin1String("folder")) QCOMPARE(readBytes(out + "/inside"), old);
    if (kind == QLatin1String("another user's link")) QCOMPARE(readBytes(target), old);
    // Read outside the namespace, where the bind does not show, so these are the bytes of the
    // covered file itself.
    if (kind.startsWith(QLatin1String("device"))) QCOMPARE(readBytes(out), old);
    if (kind == QLatin1String("link to device")) QCOMPARE(readBytes(node), old);
    if (written) {
        // Read from the target and not through out, so it is the linked file that must have
        // changed. Its first bytes must fit the extension: the PNG signature, "BM", or "7", the
        // byte 0x37 that begins an MBM.
        const QByteArray now = readBytes(target);
        QVERIFY(now != old);
        QVERIFY(now.startsWith(ext == ".png" ? QByteArray("\x89PNG")
                                             : QByteArray(ext == ".bmp" ? "BM" : "7")));
    }
    // Nothing else was left in the folder: no temporary, no copy of the old file.
    QStringList left =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    // Takes out the names the test made itself; a name that this row did not use is simply not
    // found. Whatever remains was left by the program.
    left.removeAll(QStringLiteral("out") + ext);
    left.removeAll(QStringLiteral("target"));
    left.removeAll(QStringLiteral("node"));
    QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
}

void TestOutputs::readers_refuseWhatIsNoFilePromptly_data()
{
    // Seven readers with three kinds give 21 rows.
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("kind");
    for (const char* reader :
         {"skin picture", "skin mbm", "photo", "set.ini", "phone list", "phone picture", "convert"})
        for (const char* kind : {"fifo", "/dev/zero", "sparse 2 GB"})
            QTest::addRow("%s from %s", reader, kind)
                << QString::fromLatin1(reader) << QString::fromLatin1(kind);
}

void TestOutputs::readers_refuseWhatIsNoFilePromptly()
{
    QFETCH(QString, reader);
    QFETCH(QString, kind);
    QTemporaryDir dir(m_dir.filePath(QStringLiteral("readXXXXXX")));
    QVERIFY(dir.isValid());
    const QString phones = dir.filePath(QStringLiteral("phones"));
    QVERIFY(QDir().mkpath(phones));
    const QString ext = reader == QLatin1String("skin mbm")               ? QStringLiteral(".mbm")
                        : reader.contains(QLatin1String("phone picture")) ? QStringLiteral(".png")
                                                                          : QStringLiteral(".png");
    // The bad object stands exactly where each reader looks. For "phone list" it is list.ini
    // itself, while for "phone picture" it is a picture that a good list names.
    QString path = reader == QLatin1String("set.ini")      ? dir.filePath(QStringLiteral("set.ini"))
                   : reader == QLatin1String("phone list") ? phones + QStringLiteral("/list.ini")
                   : reader == QLatin1String("phone picture")
                       ? phones + QStringLiteral("/p.png")
                       : dir.filePath(QStringLiteral("in") + ext);
    if (kind == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(enc(path).constData(), 0600) == 0);
    } else if (kind == QLatin1String("/dev/zero")) {
        // A link is enough here, because following it leads the reader to the real device, which
        // gives zero bytes without end.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file begins like a real MBM or PNG, so a reader cannot turn it away merely because
        // its first bytes are wrong.
        f.write(ext == ".mbm" ? QByteArray::fromHex("37000010420000100000000039640139")
                              : QByteArray("\x89PNG\r\n\x1a\n"));
        // Extends the file with a hole that takes almost no disk space. 2 * 1024^3 is 2147483648,
        // the number expected in the message below; the LL keeps the product from overflowing an
        // int.
        QVERIFY(f.resize(2LL * 1024 * 1024 * 1024));
    }
    // The picture is reached through the list, so the list must name it under the same "Bomb" that
    // loadPhoneLook asks for.
    if (reader == QLatin1String("phone picture"))
        QVERIFY(writeText(phones + "/list.ini", "[Bomb]\nFileName=p.png\nScreenX=1\nScreenY=2\n"));

    // A reader that waits for a pipe's writer or reads an endless device never ends:
    // the alarm ends the test as a failure.
    alarm(30);
    QElapsedTimer clock;
    clock.start();
    QString failure;
    bool emptyResult = false;
    try {
        if (reader == QLatin1String("skin picture")) {
            readPicture(path, PictureKind::Png, QSize(176, 500));
        } else if (reader == QLatin1String("skin mbm")) {
            SkinSession session(QDir(buildDir()).absolutePath());
            session.open(path);
        } else if (reader == QLatin1String("photo")) {
            readPhoto(path);
        } else if (reader == QLatin1String("set.ini")) {
            ProgramSettings defaults;
            // An unusual value marks these defaults, so getting an equal object back shows that
            // the caller's defaults were returned and not freshly built ones.
            defaults.PosX = 12345;
            emptyResult = LoadSettings(path, defaults) == defaults;
        } else if (reader == QLatin1String("phone list")) {
            emptyResult = PhoneList::read(QStringList{phones}).models().isEmpty();
        } else if (reader == QLatin1String("phone picture")) {
            loadPhoneLook(PhoneList::read(QStringList{phones}), QStringLiteral("Bomb"));
        } else {
            // The only reader run as a separate program. Its error output takes the place of the
            // exception text, so the checks below serve both ways.
            const ProgramRun run =
                runProgram(lumaplateProgram(), {"convert", path, dir.filePath("o.png")});
            QCOMPARE(run.exitCode, 2);
            failure = run.errors;
        }
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // Cancels the pending alarm; otherwise it would end the whole test program during a later
    // test.
    alarm(0);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    // These two readers do not report an error: settings fall back to the defaults and the phone
    // list comes out empty. There is no message to check, so the row ends here.
    if (reader == QLatin1String("set.ini") || reader == QLatin1String("phone list")) {
        QVERIFY2(emptyResult, "read as a missing file");
        return;
    }
    // The message must name the file, so that the user knows which one was refused.
    QVERIFY2(failure.contains(path), qPrintable(failure));
    const QString why = kind == QLatin1String("fifo")        ? QStringLiteral("named pipe")
                        : kind == QLatin1String("/dev/zero") ? QStringLiteral("device")
                                                             : QStringLiteral("2147483648 bytes");
    // A skin MBM of that size must also fail and name its path, but the exact size is not required
    // in its message.
    if (reader != QLatin1String("skin mbm") || kind != QLatin1String("sparse 2 GB"))
        QVERIFY2(failure.contains(why), qPrintable(failure));
}

void TestOutputs::phonePictureBomb_isRefusedAndLeftUnchosen()
{
    // Tiny on disk, huge when decoded and shaped: alternating alpha in every row.
    QTemporaryDir dir(m_dir.filePath(QStringLiteral("phoneXXXXXX")));
    QVERIFY(dir.isValid());
    const QString phones = dir.filePath(QStringLiteral("phones"));
    QVERIFY(QDir().mkpath(phones));
    // 5700 x 5700 is 32,490,000 pixels, about 130 MB at four bytes each. The busy picture has
    // 1,440,000 pixels, but 720,000 of them are opaque and stand alone, so it is its shape that is
    // costly more than its size.
    QVERIFY(writeText(phones + "/bomb.png", pngOf(QSize(5700, 5700), true)));
    QVERIFY(writeText(phones + "/busy.png", pngOf(QSize(1200, 1200), true)));
    QVERIFY(writeText(phones + "/good.png", pngOf(QSize(100, 200), false)));
    QVERIFY(writeText(phones + "/list.ini", "[Good]\nFileName=good.png\n[Bomb]\nFileName=bomb.png\n"
                                            "[Busy]\nFileName=busy.png\n"));
    // Checks the premise of the test: the file is under 409,600 bytes, so its size on disk gives
    // no hint of the cost.
    QVERIFY(QFileInfo(phones + "/bomb.png").size() < 400 * 1024);
    const PhoneList list = PhoneList::read(QStringList{phones});

    for (const char* name : {"Bomb", "Busy"}) {
        QElapsedTimer clock;
        clock.start();
        QString failure;
        try {
            loadPhoneLook(list, QString::fromLatin1(name));
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        // "Bomb" in lower case plus ".png" is the file named in the list, so the message must name
        // the picture and not only the phone.
        QVERIFY2(failure.contains(QString::fromLatin1(name).toLower() + ".png"),
                 qPrintable(failure));
    }

    // Shown at start: the window stays hidden, the user is told, and the phone is
    // no longer shown at the next start.
    ProgramSettings settings;
    settings.CheckImage = true;
    settings.Image = QStringLiteral("Bomb");
    // The phone window changes this same settings object, as the checks below show, so settings is
    // declared first and outlives it.
    TfmPhone phone(QStringList{phones}, settings, [] { return QRect(0, 0, 300, 300); });
    QStringList told;
    // Set before the window is first shown, so that the failure of that first attempt is caught.
    // The lambda keeps a reference to told, which is declared after phone.
    phone.setReporter([&](const QString& why) { told << why; });
    phone.setVisible(true);
    QVERIFY(!phone.isVisible());
    QCOMPARE(told.size(), 1);
    // The failed show clears the flag, so the next start does not try the same picture again.
    QVERIFY(!settings.CheckImage);

    // Chosen from the menu while another phone shows: that one stays chosen.
    settings.CheckImage = true;
    // Both values are set again, since the failed attempt above cleared CheckImage and left Image
    // on the bad phone.
    settings.Image = QStringLiteral("Good");
    phone.setVisible(true);
    QVERIFY(phone.isVisible());
    // pmClick gets the phone through the action it is handed, so an action with the phone's name
    // as its text does the work of a menu entry.
    QAction bomb(QStringLiteral("Bomb"));
    phone.pmClick(&bomb);
    QCOMPARE(told.size(), 2);
    // A refused choice must leave the name, the flag, the window and the picture as they were; 100
    // x 200 is the size of good.png.
    QCOMPARE(settings.Image, QStringLiteral("Good"));
    QVERIFY(settings.CheckImage);
    QVERIFY(phone.isVisible());
    QCOMPARE(phone.phonePicture().size(), QSize(100, 200));
}

namespace {

// The CRC-32 that PNG uses, worked out bit by bit from the lowest bit, starting with all ones and
// inverted at the end. Empty input gives 0.
quint32 crc32Of(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // The cast matters where char is signed: a byte such as 0x89 would otherwise extend to
        // 0xFFFFFF89 and disturb the upper bits.
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG of a few bytes whose header claims width x height pixels.
QByteArray pngClaiming(int width, int height)
{
    // Builds one PNG chunk: length, type, data, CRC. The length counts the data alone, while the
    // CRC covers type and data. QDataStream writes big-endian by default, which is the order PNG
    // needs.
    const auto chunk = [](const QByteArray& type, const QByteArray& data) {
        QByteArray out;
        QDataStream s(&out, QIODevice::WriteOnly);
        s << quint32(data.size());
        s.writeRawData((type + data).constData(), int(type.size() + data.size()));
        s << crc32Of(type + data);
        return out;
    };
    // Width, height and five single bytes make the 13 bytes of IHDR: depth 8, colour type 2 for
    // RGB, then zeros. For the IDAT data, qCompress puts a four-byte length of its own in front,
    // which mid(4) cuts off to leave a plain zlib stream.
    QByteArray header;
    QDataStream h(&header, QIODevice::WriteOnly);
    h << quint32(width) << quint32(height) << quint8(8) << quint8(2) << quint8(0) << quint8(0)
      << quint8(0);
    // One row of pixels is all the data there is.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", qCompress(QByteArray(1, '\0')).mid(4)) + chunk("IEND", {});
}

} // namespace

void TestOutputs::photoBomb_isRefusedWithTheReason_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("size");
    // 11000 x 11000 is 121 million pixels and 8000 x 8000 is 64 million, and both must be refused.
    QTest::newRow("rle8 bmp 11000x11000") << rle8Bomb(11000, 11000) << "11000x11000";
    QTest::newRow("rle8 bmp 8000x8000") << rle8Bomb(8000, 8000) << "8000x8000";
    // 100000 x 100000 is 10,000,000,000, more than 32 bits can hold, so this row also catches a
    // pixel count that overflows to a small number.
    QTest::newRow("png 100000x100000") << pngClaiming(100000, 100000) << "100000x100000";
}

void TestOutputs::photoBomb_isRefusedWithTheReason()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, size);
    // The extension belongs to no picture format, so the name does not tell the reader whether it
    // has a BMP or a PNG.
    const QString path = m_dir.filePath(QStringLiteral("bomb.pic"));
    QVERIFY(writeText(path, file));
    // The run-length BMPs are exactly 1080 bytes and the PNG is smaller, so the refusal has to
    // come from the claimed size and not from the length of the file.
    QVERIFY(file.size() <= 1080);
    QElapsedTimer clock;
    clock.start();
    QString failure;
    try {
        readPhoto(path);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    // The message must give the path, the claimed size as width x height, and the limit's unit. A
    // general decoding error would not pass.
    QVERIFY2(failure.contains(path) && failure.contains(size) &&
                 failure.contains(QLatin1String("million pixels")),
             qPrintable(failure));
}

// A known extension in the typed name wins over the filter, in upper or lower case. With no known
// extension, the filter's own is added: 1 is mbm, 2 is bmp, 3 is png.
void TestOutputs::saveTarget_nameDecidesTheKind_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    const int mbm = int(SkinFileKind::Mbm), bmp = int(SkinFileKind::Bmp),
              png = int(SkinFileKind::Png);
    QTest::newRow("png typed, mbm filter") << "/d/skin.png" << 1 << "/d/skin.png" << png;
    QTest::newRow("PNG typed, bmp filter") << "/d/skin.PNG" << 2 << "/d/skin.PNG" << png;
    QTest::newRow("mbm typed, png filter") << "/d/skin.Mbm" << 3 << "/d/skin.Mbm" << mbm;
    QTest::newRow("bmp typed, mbm filter") << "/d/skin.bmp" << 1 << "/d/skin.bmp" << bmp;
    // The extension is added and does not replace the typed one: skin.jpg becomes skin.jpg.mbm. In
    // the same way the ".2" of v1.2 is kept as part of the name.
    QTest::newRow("other extension, mbm filter") << "/d/skin.jpg" << 1 << "/d/skin.jpg.mbm" << mbm;
    QTest::newRow("other extension, png filter") << "/d/v1.2" << 3 << "/d/v1.2.png" << png;
    QTest::newRow("no extension, bmp filter") << "/d/skin" << 2 << "/d/skin.bmp" << bmp;
    // Only the last part of the path counts; the ".png" of the folder must not decide the kind.
    QTest::newRow("dot in the folder only") << "/d.png/skin" << 1 << "/d.png/skin.mbm" << mbm;
}

void TestOutputs::saveTarget_nameDecidesTheKind()
{
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, path);
    QFETCH(int, kind);
    const SkinSaveTarget target = skinSaveTarget(typed, filter);
    QCOMPARE(target.path, path);
    QCOMPARE(int(target.kind), kind);
    // The name read back gives the same kind: the file opens as it was saved.
    QCOMPARE(int(skinFileKindOf(target.path)), kind);
}

void TestOutputs::render_putsEveryOldFileBackWhenOneRenameFails()
{
    QTemporaryDir dir(m_dir.filePath(QStringLiteral("renderXXXXXX")));
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("screens"));
    QVERIFY(QDir().mkpath(out));
    // A first good run shows which files render makes, so the test does not depend on a fixed list
    // of names.
    QCOMPARE(runProgram(lumaplateProgram(), {"render", m_skin, out}).exitCode, 0);
    const QStringList names = QDir(out).entryList(QDir::Files, QDir::Name);
    // With three names the busy one is at index 1, leaving a file before it and one after it.
    QVERIFY(names.size() >= 3);
    // Old files of other content, and a busy name in the middle of the set.
    QHash<QString, QByteArray> old;
    for (const QString& name : names) {
        // The contents include the name, so a file put back under the wrong name would show.
        old[name] = "old " + name.toUtf8();
        QVERIFY(writeText(QDir(out).filePath(name), old[name]));
    }
    const QString busy = QDir(out).filePath(names.at(names.size() / 2));
    const QString other = dir.filePath(QStringLiteral("other"));
    // The file bound over the busy name has the same old contents, so the comparison holds
    // whichever of the two is read.
    QVERIFY(writeText(other, old[names.at(names.size() / 2)]));
    // A file that is a mount point cannot be renamed or replaced in that namespace: the kernel
    // answers that it is busy. The run therefore fails partway through the set and must exit with
    // 2.
    QCOMPARE(runBound({{other, busy}}, lumaplateProgram(), {"render", m_skin, out}), 2);
    for (const QString& name : names)
        QCOMPARE(readBytes(QDir(out).filePath(name)), old[name]);
    // Hidden names are listed too, so a temporary or a backup with a leading dot would also be
    // found.
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), names);
}

void TestOutputs::render_removesTheFoldersItMadeOnFailure()
{
    // A tiny disk in the namespace: the folders fit, the screens do not.
    QTemporaryDir dir(m_dir.filePath(QStringLiteral("smallXXXXXX")));
    QVERIFY(dir.isValid());
    // The paths are turned into bytes before the fork, ready for the plain system calls in the
    // children.
    const QByteArray disk = enc(dir.path());
    // The error text goes outside the small disk, which is full by then and disappears with its
    // namespace.
    const QByteArray errors = enc(m_dir.filePath(QStringLiteral("render-errors.txt")));
    const QByteArray program = enc(lumaplateProgram());
    const QByteArray skin = enc(m_skin);
    // Neither "new" nor "deeper" exists, so render has to make two levels and take both away
    // again.
    const QByteArray folder = disk + "/new/deeper";
    const int exit = inOwnNamespace([&] {
        if (mount("tmpfs", disk.constData(), "tmpfs", 0, "size=24k") != 0) return 123;
        // A second fork is needed because the disk exists only in this namespace: the body must
        // stay alive to look at it after the program has ended.
        const pid_t run = fork();
        if (run == 0) {
            const int err = ::open(errors.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(err, 2);
            // The argument list of execl ends with a null pointer. The cast makes sure that a
            // pointer is passed, since the variable arguments do not convert it.
            execl(program.constData(), program.constData(), "render", skin.constData(),
                  folder.constData(), static_cast<char*>(nullptr));
            _exit(124);
        }
        int status = 0;
        // Each result has its own code: 10 for a run that did not end normally, 11 for an exit
        // code other than 2, 12 for something left on the disk.
        if (waitpid(run, &status, 0) != run || !WIFEXITED(status)) return 10;
        if (WEXITSTATUS(status) != 2) return 11;
        // Nothing of the run is left on the disk.
        QDir left(QString::fromLocal8Bit(disk));
        return left.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty()
                   ? 0
                   : 12;
    });
    QCOMPARE(exit, 0);
    QVERIFY2(readBytes(QString::fromLocal8Bit(errors)).contains("disk is full"),
             readBytes(QString::fromLocal8Bit(errors)).constData());
}

// The modes differ from the usual 644, so a new file made with default permissions would not pass
// by chance.
void TestOutputs::bmconv_keepsModeOfTheReplacedFile_data()
{
    QTest::addColumn<bool>("build");
    QTest::addColumn<int>("mode");
    QTest::newRow("unpack over 600") << false << 0600;
    QTest::newRow("unpack over 640") << false << 0640;
    QTest::newRow("build over 600") << true << 0600;
    QTest::newRow("build over 604") << true << 0604;
}

void TestOutputs::bmconv_keepsModeOfTheReplacedFile()
{
    QFETCH(bool, build);
    QFETCH(int, mode);
    QTemporaryDir dir(m_dir.filePath(QStringLiteral("modeXXXXXX")));
    const QString bmp = dir.filePath(QStringLiteral("p.bmp"));
    const QString mbm = dir.filePath(QStringLiteral("q.mbm"));
    // This BMP is used in both directions: as the old file to be replaced when unpacking, and as
    // the input when building.
    QCOMPARE(runProgram(bmconvProgram(), {"/u", m_skin, bmp}).exitCode, 0);
    QVERIFY(QFile::copy(m_skin, mbm));
    const QString replaced = build ? mbm : bmp;
    QVERIFY(::chmod(enc(replaced).constData(), mode_t(mode)) == 0);
    const QByteArray before = readBytes(replaced);
    // The same file that got the mode is the output of this run: /q builds the MBM from the
    // picture, /u unpacks the skin over the BMP.
    QCOMPARE(runProgram(bmconvProgram(),
                        build ? QStringList{"/q", mbm, bmp} : QStringList{"/u", m_skin, bmp})
                 .exitCode,
             0);
    struct stat st;
    QVERIFY(::stat(enc(replaced).constData(), &st) == 0);
    // 07777 keeps the permission bits and the set-id and sticky bits, and drops the file type that
    // st_mode also holds.
    QCOMPARE(int(st.st_mode & 07777), mode);
    QCOMPARE(st.st_uid, geteuid());
    // In the unpack rows the old BMP came from the same command and skin, so only a build is
    // expected to change the bytes.
    if (build) QVERIFY(readBytes(replaced) != before);
}

void TestOutputs::bmconv_writesANameAtTheFolderLimit()
{
    QTemporaryDir dir(m_dir.filePath(QStringLiteral("longXXXXXX")));
    // Asks the file system for its longest file name in bytes; on common Linux file systems that
    // is 255.
    const long limit = pathconf(enc(dir.path()).constData(), _PC_NAME_MAX);
    QVERIFY(limit >= 250);
    // With a limit of 255 the lengths are 244, 250 and 255. At the limit there is no room to
    // lengthen the name, so a temporary made by adding to it would fail.
    for (const int length : {244, 250, int(limit)}) {
        // The four characters of ".bmp" are part of the length: for 244 there are 240 letters in
        // front.
        const QString name = QString(length - 4, QLatin1Char('n')) + QStringLiteral(".bmp");
        const QString path = dir.filePath(name);
        const ProgramRun run = runProgram(bmconvProgram(), {"/u", m_skin, path});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors + run.out));
        QVERIFY(readBytes(path).startsWith("BM"));
        // Again over the file it made, and nothing else is left beside it.
        QCOMPARE(runProgram(bmconvProgram(), {"/u", m_skin, path}).exitCode, 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        // Empties the folder so that the next length can again expect exactly one file.
        QVERIFY(QFile::remove(path));
    }
}

void TestOutputs::settingsPlace_withoutHome_isTheAccountsHome()
{
    // The record is in storage that later account lookups may overwrite, so the home path is
    // copied into a QString before anything else is called.
    const passwd* account = getpwuid(getuid());
    QVERIFY(account && account->pw_dir && *account->pw_dir);
    const QString home = QFile::decodeName(account->pw_dir);
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME"),
                     oldData = qgetenv("XDG_DATA_HOME");
    qunsetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    // Both places are asked for while the three variables are unset, and the variables are put
    // back before the comparisons, which return at once on failure. Later tests thus get their
    // environment back either way.
    const QString config = userConfigHome();
    const QString data = userDataHome();
    qputenv("HOME", oldHome);
    if (!oldConfig.isNull()) qputenv("XDG_CONFIG_HOME", oldConfig);
    if (!oldData.isNull()) qputenv("XDG_DATA_HOME", oldData);
    // Without the XDG variables the usual defaults below the home folder apply, with the home
    // taken from the account record.
    QCOMPARE(config, home + QStringLiteral("/.config"));
    QCOMPARE(data, home + QStringLiteral("/.local/share"));
}

void TestOutputs::twoEditors_askBeforeSavingOverAndMergeRecentSkins()
{
    QTemporaryDir dir(m_dir.filePath(QStringLiteral("twoXXXXXX")));
    QVERIFY(dir.isValid());
    // Declared before the editors because they ask their questions through it; it must remain
    // until both are gone.
    ScriptedPrompts prompts;
    setPrompts(&prompts);
    const QString folder = dir.path();
    // Both editors get the same folder and so share one set.ini, as two running copies of the
    // program would. The pointers let the test choose when each one is destroyed.
    auto first = std::make_unique<TfmMain>(folder);
    auto second = std::make_unique<TfmMain>(folder);
    first->mmNewClick();
    second->mmNewClick();
    const QString shared = QDir(folder).filePath(QStringLiteral("shared.png"));
    const QString own1 = QDir(folder).filePath(QStringLiteral("first.png"));
    const QString own2 = QDir(folder).filePath(QStringLiteral("second.png"));
    // Queues the answer to the file dialog, then clicks save, which uses it up. The answer must
    // come first, since the click asks at once; 3 is the PNG filter, which agrees with the names.
    const auto save = [&](TfmMain& editor, const QString& path) {
        prompts.fileAnswers.append({true, path, 3});
        editor.mmSaveClick();
    };
    save(*first, own1);
    save(*first, shared);
    save(*second, own2);
    // These names were new, so there was no older file to ask about.
    QCOMPARE(prompts.questions.size(), 0);
    const QByteArray firstBytes = readBytes(shared);
    // The second editor never had the file: nothing to ask. Then the first, whose
    // file changed under it, is asked; Cancel leaves the second's file.
    save(*second, shared);
    QCOMPARE(prompts.questions.size(), 0);
    // Both editors hold a new skin and may write equal bytes. The added text makes the file differ
    // from what the first editor last wrote.
    QVERIFY(writeText(shared, readBytes(shared) + "changed by the second editor"));
    const QByteArray secondBytes = readBytes(shared);
    // Answer 1 is Cancel and 0 saves over. The list is set just before each save that is expected
    // to ask.
    prompts.askAnswers = {1};
    save(*first, shared);
    QCOMPARE(prompts.questions.size(), 1);
    QVERIFY(prompts.questions.last().text.contains(shared));
    // The refused save must leave the file exactly as it was, with the added text still there.
    QCOMPARE(readBytes(shared), secondBytes);
    prompts.askAnswers = {0};
    save(*first, shared);
    QCOMPARE(prompts.questions.size(), 2);
    // After the agreement the file has the first editor's bytes again and the added text is gone.
    QCOMPARE(readBytes(shared), firstBytes);
    // Saved by itself, no question the next time.
    save(*first, shared);
    QCOMPARE(prompts.questions.size(), 2);

    // The first quits, then the second: the list keeps what each added.
    first->close();
    second->close();
    // Read from the file and not from either editor, so this is what the next start would find.
    const ProgramSettings kept =
        LoadSettings(QDir(folder).filePath(QStringLiteral("set.ini")), ProgramSettings());
    // own1 was saved only by the first editor and own2 only by the second. The second closes last,
    // so finding own1 shows that it merged its list with the stored one and did not write over it.
    for (const QString& path : {own1, own2, shared})
        QVERIFY2(kept.RecentSkins.contains(QDir::toNativeSeparators(path)),
                 qPrintable(kept.RecentSkins.join('|')));
    // The editors go before the prompts are taken away, so nothing they do while being destroyed
    // can reach a missing object.
    second.reset();
    first.reset();
    setPrompts(nullptr);
}

// Supplies main with the application object that the windows need. The moc file is included after
// it because the Q_OBJECT class is defined in a source file and its generated code must see the
// whole class.
QTEST_MAIN(TestOutputs)
#include "tst_outputs.moc"
