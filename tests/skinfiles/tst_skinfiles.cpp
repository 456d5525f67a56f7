#include "ColourDepth.h"
#include "ConverterRun.h"
#include "ReadOnlyFolder.h"
#include "PictureIO.h"
#include "ScriptedPrompts.h"
#include "SkinFiles.h"
#include "SkinStrip.h"
#include "StripLayout.h"
#include "System.h"
#include "TfmBPP.h"
#include "TfmMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <memory>
#include <stdexcept>
#include <sys/resource.h>

namespace {

QString buildDir()
{
    return qEnvironmentVariable("LUMAPLATE_BUILD_DIR");
}

// The build makes these before the tests; a missing one is a failure.
QString builtProgram(const QString& name)
{
    return QDir(buildDir()).filePath(name);
}

// A strip whose every pixel differs from its neighbours.
QImage distinctStrip(int height = StripHeight)
{
    QImage strip(StripWidth, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < StripWidth; ++x)
            strip.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (y * 3) & 0xFF, (x + y * 11) & 0xFF));
    return strip;
}

Skin skinOf(const QImage& strip)
{
    Skin skin;
    SplitStrip(strip, skin);
    return skin;
}

QImage composed(const Skin& skin)
{
    QImage strip;
    ComposeStrip(skin, strip);
    return strip;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A stand-in for the converter: a shell script that writes one line per run
// (its own name, its working folder, its arguments) to a log. The working one
// keeps a copy of the temp.mbm it was given, answers an unpack with a prepared
// BMP and a build with a copy of temp.bmp, so the "MBM" it writes is the BMP it got.
enum class StubMode { Working, Idle };

void writeStub(const QString& path, const QString& log, const QString& prepared, StubMode mode)
{
    QByteArray script = "#!/bin/sh\n"
                        "{ printf '%s' \"$0\"; printf '|%s' \"$(pwd -P)\";"
                        " for a in \"$@\"; do printf '|%s' \"$a\"; done; printf '\\n'; } >> '" +
                        log.toUtf8() + "'\n";
    if (mode == StubMode::Working)
        script += "[ -f temp.mbm ] && cp temp.mbm '" + log.toUtf8() + ".mbm'\n"
                  "if [ \"$1\" = /u ]; then cp '" + prepared.toUtf8() + "' temp.bmp;"
                  " else cp temp.bmp temp.mbm; fi\n";
    else
        script += "echo 'temp.mbm: not an MBM file' >&2\nexit 4\n";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(script);
    f.close();
    QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
}

struct Run
{
    QString path; // as the converter was started
    QString program;
    QString folder;
    QStringList args;
    QStringList words() const { return QStringList{program} + args; }
};

QList<Run> runsIn(const QString& log)
{
    QList<Run> runs;
    const QList<QByteArray> lines = readBytes(log).split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        QStringList parts = QString::fromUtf8(line).split(QLatin1Char('|'));
        Run r;
        r.path = parts.takeFirst();
        r.program = QFileInfo(r.path).fileName();
        r.folder = parts.takeFirst();
        r.args = parts;
        runs.append(r);
    }
    return runs;
}

QString canonical(const QString& folder)
{
    return QDir(folder).canonicalPath();
}

// The colours a strip keeps through our own converter: /c24 keeps every colour
// (it does not copy the SDK tool's change of the greys 128 and 192), /c12 keeps
// four bits of each channel and widens them again as nibble * 17.
QImage throughConverter(const QImage& strip, const QString& depth)
{
    QImage out = strip.convertToFormat(QImage::Format_RGB888);
    if (depth != QLatin1String("/c12"))
        return out;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = out.pixel(x, y);
            out.setPixel(x, y, qRgb((qRed(c) >> 4) * 17, (qGreen(c) >> 4) * 17,
                                    (qBlue(c) >> 4) * 17));
        }
    return out;
}

// Makes writes beyond a few bytes fail, as a full disk would; works for root too.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// A 32-bit BMP with a version 5 header whose masks name a fourth byte as alpha,
// holding that value in every pixel, as some painting programs write them.
QByteArray bmp32WithAlpha(const QImage& picture, int alpha)
{
    auto put32 = [](QByteArray& b, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [](QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    const int w = picture.width(), h = picture.height();
    QByteArray pixels;
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = picture.pixel(x, y);
            pixels.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
            pixels.append(char(alpha));
        }
    QByteArray info;
    put32(info, 124);
    put32(info, quint32(w));
    put32(info, quint32(h));
    put16(info, 1);
    put16(info, 32);
    put32(info, 3); // bit fields
    put32(info, quint32(pixels.size()));
    put32(info, 2835);
    put32(info, 2835);
    put32(info, 0);
    put32(info, 0);
    for (quint32 mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
        put32(info, mask);
    put32(info, 0x73524742); // sRGB
    info.append(QByteArray(124 - info.size(), '\0'));
    QByteArray file("BM");
    put32(file, quint32(14 + info.size() + pixels.size()));
    put32(file, 0);
    put32(file, quint32(14 + info.size()));
    return file + info + pixels;
}

using DepthAction = std::function<void(TfmBPP&)>;

} // namespace

class TestSkinFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void depthDialog_itemGivesOption_data();
    void depthDialog_itemGivesOption();
    void depthDialog_layout();

    void converterRun_findsProgram_data();
    void converterRun_findsProgram();
    void converterRun_reportsFailure_data();
    void converterRun_reportsFailure();

    void open_cancelChangesNothing();
    void open_wrongSizeKeepsSkinAndTitle();
    void open_pictureFilterReadsByExtension_data();
    void open_pictureFilterReadsByExtension();
    void open_bmpTakesStoredColoursWhateverItsAlpha_data();
    void open_bmpTakesStoredColoursWhateverItsAlpha();
    void open_mbmFilterUnpacksAnyFile_data();
    void open_mbmFilterUnpacksAnyFile();
    void open_mbmIgnoresStaleConverterOutput();
    void new_twiceGivesSameSkin();

    void save_suggestsNameFromTitle_data();
    void save_suggestsNameFromTitle();
    void save_mbmRunsConverterWithDepth_data();
    void save_mbmRunsConverterWithDepth();
    void save_mbmWithSilentConverterKeepsOldFile();
    void save_mbmDepthCancelWritesNothing_data();
    void save_mbmDepthCancelWritesNothing();
    void save_mbmDepthStartsAtLastChoice();
    void save_pictureFiltersWriteByFilter_data();
    void save_pictureFiltersWriteByFilter();
    void save_failedWriteKeepsOldFileAndTitle_data();
    void save_failedWriteKeepsOldFileAndTitle();

    void close_emptiesWorkFolder_data();
    void close_emptiesWorkFolder();

    void cli_convertsPictures_data();
    void cli_convertsPictures();
    void cli_mbmGoesThroughConverterBesideIt_data();
    void cli_mbmGoesThroughConverterBesideIt();
    void cli_rejectsBadInput_data();
    void cli_rejectsBadInput();

    void endToEnd_realConverter_data();
    void endToEnd_realConverter();
    void endToEnd_cliWithRealConverter();

private:
    QString pf() const { return programDir_->path(); }
    QString wf() const { return w_->Work.path(); } // the window's own work folder
    QString user(const QString& name) const { return userDir_->filePath(name); }
    QString log() const { return userDir_->filePath(QStringLiteral("runs.log")); }
    QString prepared() const { return userDir_->filePath(QStringLiteral("prepared.bmp")); }
    void installStub(StubMode mode, const QString& name = QStringLiteral("bmconv.exe"))
    {
        writeStub(joinPath(pf(), name), log(), prepared(), mode);
    }
    void answer(bool accept, const QString& name = QString(), int filter = 0)
    {
        prompts_->fileAnswers.append({accept, name, filter});
    }
    // Acts on the modal depth dialog once it is up.
    void answerDepthDialog(const DepthAction& act);
    void openBmp(const QImage& strip, const QString& name);
    // No converter file left in the window's work folder, and nothing at all
    // written beside the executable.
    bool tempFilesGone() const
    {
        const QStringList beside = QDir(pf()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const bool onlyProgram = std::all_of(beside.begin(), beside.end(), [](const QString& n) {
            return n.startsWith(QLatin1String("bmconv")) || n == QLatin1String("lumaplate") ||
                   n == QLatin1String("phones");
        });
        return onlyProgram && !QFileInfo::exists(joinPath(wf(), QStringLiteral("temp.mbm"))) &&
               !QFileInfo::exists(joinPath(wf(), QStringLiteral("temp.bmp")));
    }
    QString lumaplateCopy(); // our command-line tool, copied into the program folder

    std::unique_ptr<QTemporaryDir> programDir_;
    std::unique_ptr<QTemporaryDir> userDir_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<TfmMain> w_;
    QPointer<QTimer> depthAnswer_;
    bool depthDialogShown_ = false;
    int depthItemAtOpen_ = -1;
    bool depthOkFocused_ = false;
    QString depthCaption_;
};

void TestSkinFiles::init()
{
    programDir_ = std::make_unique<QTemporaryDir>();
    userDir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(programDir_->isValid() && userDir_->isValid());
    prompts_ = std::make_unique<ScriptedPrompts>();
    setPrompts(prompts_.get());
    w_ = std::make_unique<TfmMain>(pf());
    depthDialogShown_ = false;
    depthItemAtOpen_ = -1;
    depthOkFocused_ = false;
    depthCaption_.clear();
}

void TestSkinFiles::cleanup()
{
    delete depthAnswer_;
    w_.reset();
    setPrompts(nullptr);
    prompts_.reset();
    userDir_.reset();
    programDir_.reset();
}

void TestSkinFiles::answerDepthDialog(const DepthAction& act)
{
    auto* timer = new QTimer(this);
    depthAnswer_ = timer;
    connect(timer, &QTimer::timeout, this, [this, timer, act] {
        auto* dialog = qobject_cast<TfmBPP*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        depthDialogShown_ = true;
        depthItemAtOpen_ = dialog->RadioGroup_->itemIndex();
        depthOkFocused_ = dialog->focusWidget() == dialog->btOK;
        depthCaption_ = dialog->windowTitle();
        act(*dialog);
    });
    timer->start(5);
}

void TestSkinFiles::openBmp(const QImage& strip, const QString& name)
{
    writePicture(strip, user(name), PictureKind::Bmp);
    answer(true, user(name), 1);
    w_->mmOpenClick();
}

QString TestSkinFiles::lumaplateCopy()
{
    const QString built = builtProgram(QStringLiteral("lumaplate"));
    const QString copy = joinPath(pf(), QStringLiteral("lumaplate"));
    if (!QFile::copy(built, copy))
        return QString();
    QFile::setPermissions(copy, QFile::permissions(built));
    // A phones folder beside it makes a portable copy, whose converter runs stay beside it.
    QDir(pf()).mkpath(QStringLiteral("phones"));
    return copy;
}

// ---- the depth dialog ----

void TestSkinFiles::depthDialog_itemGivesOption_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("option");
    const char* rows[][2] = {
        {"Monochrome 1 bpp", "/1"}, {"Monochrome 2 bpp", "/2"}, {"Monochrome 4 bpp", "/4"},
        {"Monochrome 8 bpp", "/8"}, {"Colour 4 bpp", "/c4"},    {"Colour 8 bpp", "/c8"},
        {"Colour 12 bpp", "/c12"},  {"Colour 16 bpp", "/c16"},  {"Colour 24 bpp", "/c24"},
    };
    for (int i = 0; i < 9; ++i)
        QTest::addRow("%s", rows[i][0]) << i << QString::fromLatin1(rows[i][0])
                                        << QString::fromLatin1(rows[i][1]);
}

void TestSkinFiles::depthDialog_itemGivesOption()
{
    QFETCH(int, item);
    QFETCH(QString, text);
    QFETCH(QString, option);
    TfmBPP dialog([](int row) { return QStringLiteral("row %1").arg(row); }, w_.get());
    QCOMPARE(dialog.RadioGroup_->count(), 9);
    QCOMPARE(dialog.RadioGroup_->itemText(item), text);
    dialog.RadioGroup_->button(item)->click();
    dialog.btOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.option(), option);
    QVERIFY(isColourDepthOption(option));
}

void TestSkinFiles::depthDialog_layout()
{
    TfmBPP dialog([](int row) { return QStringLiteral("row %1").arg(row); }, w_.get());
    QCOMPARE(dialog.size(), QSize(201, 286));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("row 65"));
    QCOMPARE(dialog.RadioGroup_->title(), QStringLiteral("row 66"));
    QCOMPARE(dialog.btOK->text(), QStringLiteral("row 70"));
    QCOMPARE(dialog.RadioGroup_->geometry(), QRect(8, 8, 185, 225));
    QCOMPARE(dialog.btOK->geometry(), QRect(112, 248, 75, 25));
    QCOMPARE(dialog.btCancel->text(), QStringLiteral("row 71"));
    QCOMPARE(dialog.btCancel->geometry(), QRect(24, 248, 75, 25));
    QCOMPARE(dialog.RadioGroup_->itemIndex(), 6);
    const Qt::WindowFlags flags = dialog.windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)));
}

// ---- converter runs ----

void TestSkinFiles::converterRun_findsProgram_data()
{
    QTest::addColumn<QStringList>("inFolder");
    QTest::addColumn<QStringList>("onPath");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("expectedBeside");
    const QStringList none;
    QTest::newRow("bmconv.exe beside") << QStringList{"bmconv.exe"} << none << "bmconv.exe" << true;
    QTest::newRow("our bmconv beside") << QStringList{"bmconv"} << none << "bmconv" << true;
    QTest::newRow("both beside: .exe first")
        << QStringList{"bmconv", "bmconv.exe"} << none << "bmconv.exe" << true;
    QTest::newRow("beside before the path")
        << QStringList{"bmconv"} << QStringList{"bmconv.exe"} << "bmconv" << true;
    QTest::newRow("path: bmconv.exe") << none << QStringList{"bmconv", "bmconv.exe"}
                                      << "bmconv.exe" << false;
    QTest::newRow("path: bmconv") << none << QStringList{"bmconv"} << "bmconv" << false;
}

void TestSkinFiles::converterRun_findsProgram()
{
    QFETCH(QStringList, inFolder);
    QFETCH(QStringList, onPath);
    QFETCH(QString, expected);
    QFETCH(bool, expectedBeside);
    writePicture(distinctStrip(), prepared(), PictureKind::Bmp);
    QTemporaryDir work;
    writeBytes(work.filePath(QStringLiteral("temp.mbm")), "MBM");
    for (const QString& name : inFolder)
        installStub(StubMode::Working, name);
    QTemporaryDir pathDir;
    for (const QString& name : onPath)
        writeStub(pathDir.filePath(name), log(), prepared(), StubMode::Working);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", pathDir.path().toUtf8() + ':' + oldPath);
    try {
        ConverterRun(pf(), work.path(), QString::fromLatin1(UnpackCommandLine));
    } catch (const std::exception& e) {
        qputenv("PATH", oldPath);
        QFAIL(e.what());
    }
    qputenv("PATH", oldPath);
    const QList<Run> runs = runsIn(log());
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs[0].program, expected);
    QCOMPARE(runs[0].folder, canonical(work.path()));
    QCOMPARE(canonical(QFileInfo(runs[0].path).path()),
             canonical(expectedBeside ? pf() : pathDir.path()));
    QCOMPARE(runs[0].args, QStringList({"/u", "temp.mbm", "temp.bmp"}));
}

void TestSkinFiles::converterRun_reportsFailure_data()
{
    QTest::addColumn<int>("setup"); // 0 nothing to run, 1 not a program, 2 writes nothing
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("messageParts");
    const QString unpack = QString::fromLatin1(UnpackCommandLine);
    const QString build = buildCommandLine(QStringLiteral("/c12"));
    QTest::newRow("no converter") << 0 << unpack << QStringList{"bmconv.exe", "search path",
                                                                 "temp.bmp"};
    QTest::newRow("converter cannot start") << 1 << build << QStringList{"bmconv.exe", "started",
                                                                         "temp.mbm"};
    // The converter's own complaint is passed on.
    QTest::newRow("unpack writes no picture")
        << 2 << unpack << QStringList{"bmconv.exe", "temp.bmp", "temp.mbm: not an MBM file"};
    QTest::newRow("build writes no mbm")
        << 2 << build << QStringList{"bmconv.exe", "temp.mbm", "temp.mbm: not an MBM file"};
}

void TestSkinFiles::converterRun_reportsFailure()
{
    QFETCH(int, setup);
    QFETCH(QString, commandLine);
    QFETCH(QStringList, messageParts);
    // Stale files of earlier runs must not pass for this run's output.
    QTemporaryDir work;
    writeBytes(work.filePath(QStringLiteral("temp.mbm")), "STALE");
    writePicture(distinctStrip(), work.filePath(QStringLiteral("temp.bmp")), PictureKind::Bmp);
    if (setup == 1) {
        writeBytes(joinPath(pf(), QStringLiteral("bmconv.exe")), "not a program");
    } else if (setup == 2) {
        installStub(StubMode::Idle);
    }
    QTemporaryDir emptyPath;
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", emptyPath.path().toUtf8());
    QString message;
    try {
        ConverterRun(pf(), work.path(), commandLine);
    } catch (const std::runtime_error& e) {
        message = QString::fromUtf8(e.what());
    }
    qputenv("PATH", oldPath);
    QVERIFY2(!message.isEmpty(), "the run did not fail");
    for (const QString& part : messageParts)
        QVERIFY2(message.contains(part), qPrintable(message));
    if (setup == 2) {
        QCOMPARE(runsIn(log()).size(), 1);
        const bool build = !commandLine.contains(QLatin1String("/u"));
        QVERIFY(!QFileInfo::exists(
            work.filePath(build ? QStringLiteral("temp.mbm") : QStringLiteral("temp.bmp"))));
    }
}

// ---- open and new ----

void TestSkinFiles::open_cancelChangesNothing()
{
    w_->mmNewClick();
    const Skin before = w_->skin;
    const QImage preview = w_->Image->picture();
    w_->OpenDialog.fileName = QStringLiteral("left over.bmp");
    answer(false);
    w_->mmOpenClick();
    QCOMPARE(prompts_->shownFileDialogs.size(), 1);
    const auto& shown = prompts_->shownFileDialogs.constFirst();
    QCOMPARE(shown.kind, FileDialog::Open);
    QCOMPARE(shown.filterIndex, 2);
    QVERIFY(shown.fileName.isEmpty());
    QCOMPARE(shown.filter, w_->Lang.row(72));
    QVERIFY(w_->skin == before);
    QCOMPARE(w_->Image->picture(), preview);
    QCOMPARE(w_->windowTitle(), QStringLiteral("[New.mbm]"));
    QVERIFY(prompts_->messages.isEmpty());
}

void TestSkinFiles::open_wrongSizeKeepsSkinAndTitle()
{
    w_->mmNewClick();
    const Skin before = w_->skin;
    openBmp(distinctStrip(499), QStringLiteral("short.bmp"));
    QCOMPARE(prompts_->messages.size(), 1);
    const auto& m = prompts_->messages.constFirst();
    QCOMPARE(m.title, w_->Lang.row(67));
    QCOMPARE(m.text, w_->Lang.row(68));
    QCOMPARE(m.icon, MessageIcon::Error);
    QCOMPARE(m.parent.data(), static_cast<QWidget*>(w_.get()));
    QVERIFY(w_->skin == before);
    QCOMPARE(w_->windowTitle(), QStringLiteral("[New.mbm]"));
    // The open dialog keeps the filter the user chose.
    QCOMPARE(w_->OpenDialog.filterIndex, 1);

    // A later save writes the skin from before, not the rejected picture.
    answer(true, user(QStringLiteral("kept.bmp")), 2);
    w_->mmSaveClick();
    QCOMPARE(readPicture(user(QStringLiteral("kept.bmp")), PictureKind::Bmp), composed(before));
}

void TestSkinFiles::open_pictureFilterReadsByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("pngInside");
    QTest::addColumn<bool>("opens");
    QTest::newRow("skin.PnG holding PNG") << "skin.PnG" << true << true;
    QTest::newRow("skin.bmp holding BMP") << "skin.bmp" << false << true;
    QTest::newRow("skin.gif holding BMP") << "skin.gif" << false << true;
    QTest::newRow("skin.gif holding PNG") << "skin.gif" << true << false;
    QTest::newRow("skin.png holding BMP") << "skin.png" << false << false;
}

void TestSkinFiles::open_pictureFilterReadsByExtension()
{
    QFETCH(QString, name);
    QFETCH(bool, pngInside);
    QFETCH(bool, opens);
    const QImage strip = distinctStrip();
    writePicture(strip, user(name), pngInside ? PictureKind::Png : PictureKind::Bmp);
    answer(true, user(name), 1);
    w_->mmOpen->trigger();
    if (opens) {
        QVERIFY(prompts_->messages.isEmpty());
        QVERIFY(w_->skin == skinOf(strip));
        QCOMPARE(w_->windowTitle(), QLatin1Char('[') + name + QLatin1Char(']'));
        QVERIFY(w_->hasSkin());
        QVERIFY(w_->mmSave->isEnabled());
        if (pngInside)
            QCOMPARE(w_->PngPicture, strip);
    } else {
        QCOMPARE(prompts_->messages.size(), 1);
        QCOMPARE(prompts_->messages[0].title, QStringLiteral("LumaplateEditor"));
        QVERIFY2(prompts_->messages[0].text.contains(name), qPrintable(prompts_->messages[0].text));
        QCOMPARE(w_->windowTitle(), QStringLiteral("LumaplateEditor"));
        QVERIFY(!w_->hasSkin());
        QVERIFY(!w_->mmSave->isEnabled());
        QVERIFY(!w_->RadioGroup_->isEnabled());
    }
}

void TestSkinFiles::open_bmpTakesStoredColoursWhateverItsAlpha_data()
{
    QTest::addColumn<int>("alpha");
    QTest::newRow("fourth byte zero") << 0;
    QTest::newRow("fourth byte half") << 128;
    QTest::newRow("fourth byte full") << 255;
}

void TestSkinFiles::open_bmpTakesStoredColoursWhateverItsAlpha()
{
    QFETCH(int, alpha);
    const QImage strip = distinctStrip();
    writeBytes(user(QStringLiteral("skin.bmp")), bmp32WithAlpha(strip, alpha));
    answer(true, user(QStringLiteral("skin.bmp")), 1);
    w_->mmOpen->trigger();
    QVERIFY(prompts_->messages.isEmpty());
    QVERIFY(w_->skin == skinOf(strip));
}

void TestSkinFiles::open_mbmFilterUnpacksAnyFile_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("blue.mbm in a subfolder") << "deep/er" << "blue.mbm";
    QTest::newRow("blue.mbm beside the skins") << "" << "blue.mbm";
    QTest::newRow("a .png name still goes to the converter") << "x" << "blue.png";
}

void TestSkinFiles::open_mbmFilterUnpacksAnyFile()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    const QImage strip = distinctStrip();
    writePicture(strip, prepared(), PictureKind::Bmp);
    installStub(StubMode::Working);
    QVERIFY(QDir(userDir_->path()).mkpath(folder.isEmpty() ? QStringLiteral(".") : folder));
    const QString chosen = QDir(user(folder)).filePath(name);
    writeBytes(chosen, "the chosen MBM");
    answer(true, chosen); // the MBM filter is chosen at first use

    w_->mmOpenClick();

    const QList<Run> runs = runsIn(log());
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs[0].words(), QStringList({"bmconv.exe", "/u", "temp.mbm", "temp.bmp"}));
    QCOMPARE(runs[0].folder, canonical(wf()));
    QCOMPARE(readBytes(log() + QStringLiteral(".mbm")), QByteArray("the chosen MBM"));
    QVERIFY(w_->skin == skinOf(strip));
    QCOMPARE(w_->windowTitle(), QLatin1Char('[') + name + QLatin1Char(']'));
    QVERIFY(tempFilesGone());
    QCOMPARE(readBytes(chosen), QByteArray("the chosen MBM"));
}

void TestSkinFiles::open_mbmIgnoresStaleConverterOutput()
{
    // A temp.bmp left by an earlier run must not be taken for this file's skin.
    writePicture(distinctStrip(), joinPath(wf(), QStringLiteral("temp.bmp")), PictureKind::Bmp);
    installStub(StubMode::Idle);
    writeBytes(user(QStringLiteral("blue.mbm")), "MBM");
    answer(true, user(QStringLiteral("blue.mbm")));
    w_->mmOpen->trigger();
    QCOMPARE(runsIn(log()).size(), 1);
    QCOMPARE(prompts_->messages.size(), 1);
    QCOMPARE(prompts_->messages[0].title, QStringLiteral("LumaplateEditor"));
    QVERIFY2(prompts_->messages[0].text.startsWith(user(QStringLiteral("blue.mbm"))) &&
                 prompts_->messages[0].text.contains(QLatin1String("temp.bmp")),
             qPrintable(prompts_->messages[0].text));
    QVERIFY(!w_->hasSkin());
    QCOMPARE(w_->windowTitle(), QStringLiteral("LumaplateEditor"));
}

void TestSkinFiles::new_twiceGivesSameSkin()
{
    w_->mmNewClick();
    const Skin first = w_->skin;
    QCOMPARE(w_->windowTitle(), QStringLiteral("[New.mbm]"));
    openBmp(distinctStrip(), QStringLiteral("other.bmp"));
    QCOMPARE(w_->windowTitle(), QStringLiteral("[other.bmp]"));
    w_->mmNewClick();
    QVERIFY(w_->skin == first);
    QCOMPARE(w_->windowTitle(), QStringLiteral("[New.mbm]"));
    QCOMPARE(w_->skin.colour(SkinColourId::SelMenu), skinColourFromRgb(0xC0, 0xC0, 0xC0));
}

// ---- save ----

void TestSkinFiles::save_suggestsNameFromTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("suggested");
    QTest::newRow("new skin") << "[New.mbm]" << "lumplat_New";
    QTest::newRow("changed, prefix kept") << "[lumplat_blue.mbm*]" << "lumplat_blue";
    QTest::newRow("png file") << "[blue.png]" << "lumplat_blue";
    QTest::newRow("prefix inside the name") << "[my_lumplat_x.mbm]" << "lumplat_my_lumplat_x";
    QTest::newRow("star elsewhere is part of the name") << "[a*b.mbm]" << "lumplat_a*b";
    QTest::newRow("too short for the cut") << "[x]" << "lumplat_";
    QTest::newRow("only a star") << "*]" << "lumplat_";
    QTest::newRow("empty") << "" << "lumplat_";
}

void TestSkinFiles::save_suggestsNameFromTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, suggested);
    w_->mmNewClick();
    w_->setWindowTitle(title);
    answer(false);
    w_->mmSaveClick();
    QCOMPARE(prompts_->shownFileDialogs.size(), 1);
    const auto& shown = prompts_->shownFileDialogs.constFirst();
    QCOMPARE(shown.fileName, suggested);
    QCOMPARE(shown.kind, FileDialog::Save);
    QCOMPARE(shown.filter, w_->Lang.row(73));
    QCOMPARE(shown.filterIndex, 1);
    QCOMPARE(shown.defaultExt, QStringLiteral("mbm"));
    QVERIFY(shown.overwritePrompt);
    // Cancelling keeps the title, "*" included.
    QCOMPARE(w_->windowTitle(), title);
    QVERIFY(QDir(userDir_->path()).entryList(QDir::Files).isEmpty());
}

void TestSkinFiles::save_mbmRunsConverterWithDepth_data()
{
    QTest::addColumn<DepthAction>("act");
    QTest::addColumn<QString>("commandLine");
    QTest::newRow("OK at once")
        << DepthAction([](TfmBPP& d) { d.btOK->click(); }) << "bmconv.exe temp.mbm /c12temp.bmp";
    QTest::newRow("item 8 and OK") << DepthAction([](TfmBPP& d) {
        d.RadioGroup_->button(8)->click();
        d.btOK->click();
    }) << "bmconv.exe temp.mbm /c24temp.bmp";
    QTest::newRow("item 0 and Enter on the list") << DepthAction([](TfmBPP& d) {
        d.RadioGroup_->button(0)->click();
        QTest::keyClick(d.RadioGroup_->button(0), Qt::Key_Return);
    }) << "bmconv.exe temp.mbm /1temp.bmp";
}

void TestSkinFiles::save_mbmDepthCancelWritesNothing_data()
{
    QTest::addColumn<DepthAction>("act");
    QTest::newRow("Cancel") << DepthAction([](TfmBPP& d) { d.btCancel->click(); });
    QTest::newRow("Escape") << DepthAction([](TfmBPP& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    QTest::newRow("close box") << DepthAction([](TfmBPP& d) { d.close(); });
}

void TestSkinFiles::save_mbmDepthCancelWritesNothing()
{
    QFETCH(DepthAction, act);
    installStub(StubMode::Working);
    openBmp(distinctStrip(), QStringLiteral("blue.bmp"));
    w_->setWindowTitle(QStringLiteral("[blue.bmp*]"));
    const QString target = user(QStringLiteral("out.mbm"));
    writeBytes(target, "an older file");
    answer(true, target, 1);
    answerDepthDialog([act](TfmBPP& d) {
        d.RadioGroup_->button(2)->click();
        act(d);
        if (d.isVisible())
            d.btOK->click(); // still open: the test fails below on the converter run
    });

    QVERIFY(!w_->saveSkin());

    QVERIFY(depthDialogShown_);
    QVERIFY(runsIn(log()).isEmpty());
    QCOMPARE(readBytes(target), QByteArray("an older file"));
    QCOMPARE(w_->windowTitle(), QStringLiteral("[blue.bmp*]"));
    QCOMPARE(w_->Settings.Depth, 6); // a cancelled choice is not kept
    QVERIFY(tempFilesGone());
    QVERIFY(prompts_->messages.isEmpty());
}

void TestSkinFiles::save_mbmDepthStartsAtLastChoice()
{
    installStub(StubMode::Working);
    openBmp(distinctStrip(), QStringLiteral("blue.bmp"));
    answer(true, user(QStringLiteral("a.mbm")), 1);
    answerDepthDialog([](TfmBPP& d) {
        d.RadioGroup_->button(8)->click();
        d.btOK->click();
    });
    w_->mmSaveClick();
    QCOMPARE(depthItemAtOpen_, 6);
    QCOMPARE(w_->Settings.Depth, 8);

    // The next save opens at that item, and so does the next run through set.ini.
    w_->close();
    w_ = std::make_unique<TfmMain>(pf());
    openBmp(distinctStrip(), QStringLiteral("blue.bmp"));
    answer(true, user(QStringLiteral("b.mbm")), 1);
    answerDepthDialog([](TfmBPP& d) { d.btOK->click(); });
    w_->mmSaveClick();
    QCOMPARE(depthItemAtOpen_, 8);
    QCOMPARE(runsIn(log()).last().words().last(), QStringLiteral("/c24temp.bmp"));
}

void TestSkinFiles::save_mbmRunsConverterWithDepth()
{
    QFETCH(DepthAction, act);
    QFETCH(QString, commandLine);
    installStub(StubMode::Working);
    const QImage strip = distinctStrip();
    openBmp(strip, QStringLiteral("blue.bmp"));
    w_->setWindowTitle(QStringLiteral("[blue.bmp*]"));
    const QString target = user(QStringLiteral("out.mbm"));
    writeBytes(target, "an older file");
    answer(true, user(QStringLiteral("out")), 1);
    answerDepthDialog(act);

    w_->mmSaveClick();

    QVERIFY(depthDialogShown_);
    QCOMPARE(depthItemAtOpen_, 6);
    QVERIFY(depthOkFocused_);
    QCOMPARE(depthCaption_, w_->Lang.row(65));
    const QList<Run> runs = runsIn(log());
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs[0].words(), commandLine.split(QLatin1Char(' ')));
    QCOMPARE(runs[0].folder, canonical(wf()));
    // The stub's "MBM" is the temp.bmp it was handed: the composed strip.
    QCOMPARE(readPicture(target, PictureKind::Bmp), composed(skinOf(strip)));
    QCOMPARE(w_->windowTitle(), QStringLiteral("[out.mbm]"));
    QVERIFY(tempFilesGone());
}

void TestSkinFiles::save_mbmWithSilentConverterKeepsOldFile()
{
    installStub(StubMode::Idle);
    w_->mmNewClick();
    w_->setWindowTitle(QStringLiteral("[New.mbm*]"));
    const QString stale = joinPath(wf(), QStringLiteral("temp.mbm"));
    writeBytes(stale, "a stale temp.mbm");
    const QString target = user(QStringLiteral("skin.mbm"));
    writeBytes(target, "the user's skin");
    answer(true, target);
    answerDepthDialog([](TfmBPP& d) { d.btOK->click(); });

    w_->mmSave->trigger();

    QVERIFY(depthDialogShown_);
    QCOMPARE(runsIn(log()).size(), 1);
    QCOMPARE(prompts_->messages.size(), 1);
    QCOMPARE(prompts_->messages[0].title, QStringLiteral("LumaplateEditor"));
    QVERIFY2(prompts_->messages[0].text.startsWith(target) &&
                 prompts_->messages[0].text.contains(QLatin1String("bmconv.exe")) &&
                 prompts_->messages[0].text.contains(QLatin1String("temp.mbm")),
             qPrintable(prompts_->messages[0].text));
    QCOMPARE(readBytes(target), QByteArray("the user's skin"));
    QCOMPARE(w_->windowTitle(), QStringLiteral("[New.mbm*]"));
    QVERIFY(tempFilesGone());
}

void TestSkinFiles::save_pictureFiltersWriteByFilter_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("png");
    QTest::newRow("BMP filter, name skin.mbm") << 2 << "skin.mbm" << "skin.mbm" << false;
    QTest::newRow("BMP filter, no extension") << 2 << "name" << "name.bmp" << false;
    QTest::newRow("PNG filter, no extension") << 3 << "name" << "name.png" << true;
    QTest::newRow("PNG filter, name skin.bmp") << 3 << "skin.bmp" << "skin.bmp" << true;
}

void TestSkinFiles::save_pictureFiltersWriteByFilter()
{
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, png);
    installStub(StubMode::Working);
    const QImage strip = distinctStrip();
    openBmp(strip, QStringLiteral("blue.bmp"));
    w_->setWindowTitle(QStringLiteral("[blue.bmp*]"));
    answer(true, user(typed), filter);

    w_->mmSaveClick();

    const QString path = user(written);
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(readPicture(path, png ? PictureKind::Png : PictureKind::Bmp), composed(skinOf(strip)));
    QCOMPARE(w_->windowTitle(), QLatin1Char('[') + written + QLatin1Char(']'));
    QVERIFY(runsIn(log()).isEmpty());

    // The chosen type and its extension are kept for the next save.
    answer(false);
    w_->mmSaveClick();
    QCOMPARE(prompts_->shownFileDialogs.last().filterIndex, filter);
    QCOMPARE(prompts_->shownFileDialogs.last().defaultExt,
             filter == 2 ? QStringLiteral("bmp") : QStringLiteral("png"));
}

void TestSkinFiles::save_failedWriteKeepsOldFileAndTitle_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("BMP, disk full") << 2 << false;
    QTest::newRow("PNG, disk full") << 3 << false;
    QTest::newRow("BMP, read-only folder") << 2 << true;
}

void TestSkinFiles::save_failedWriteKeepsOldFileAndTitle()
{
    QFETCH(int, filter);
    QFETCH(bool, readOnlyFolder);
    openBmp(distinctStrip(), QStringLiteral("blue.bmp"));
    w_->setWindowTitle(QStringLiteral("[blue.bmp*]"));
    QVERIFY(QDir(userDir_->path()).mkdir(QStringLiteral("locked")));
    const QString folder = user(QStringLiteral("locked"));
    const QString target = QDir(folder).filePath(QStringLiteral("old.bmp"));
    writeBytes(target, "OLD");
    answer(true, target, filter);
    if (readOnlyFolder) {
        ReadOnlyFolder locked(folder);
        QVERIFY2(locked.holds(), qPrintable(locked.error()));
        w_->mmSave->trigger();
    } else {
        FileSizeLimit limit(100);
        w_->mmSave->trigger();
    }
    QCOMPARE(prompts_->messages.size(), 1);
    QCOMPARE(prompts_->messages[0].title, QStringLiteral("LumaplateEditor"));
    QVERIFY2(prompts_->messages[0].text.contains(target), qPrintable(prompts_->messages[0].text));
    QCOMPARE(readBytes(target), QByteArray("OLD"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"old.bmp"});
    QCOMPARE(w_->windowTitle(), QStringLiteral("[blue.bmp*]"));
}

void TestSkinFiles::close_emptiesWorkFolder_data()
{
    QTest::addColumn<QStringList>("files"); // in the work folder; none: no folder at all
    QTest::addColumn<QString>("subfolder"); // an entry that is no file, or empty
    QTest::newRow("element pictures") << QStringList{"Bottom.bmp", "UIN.png"} << "";
    QTest::newRow("no work folder") << QStringList{} << "";
    QTest::newRow("an entry that is no file") << QStringList{"Bottom.bmp"} << "sub";
}

void TestSkinFiles::close_emptiesWorkFolder()
{
    QFETCH(QStringList, files);
    QFETCH(QString, subfolder);
    QString work;
    if (!files.isEmpty())
        work = wf();
    for (const QString& name : files)
        writeBytes(joinPath(work, name), "x");
    if (!subfolder.isEmpty())
        QVERIFY(QDir(work).mkdir(subfolder));
    w_->move(31, 47);

    w_->close();

    QVERIFY(prompts_->messages.isEmpty());
    QVERIFY(!w_->Work.isMade());
    if (!work.isEmpty())
        QVERIFY(!QFileInfo::exists(work));
    // Only the settings are written beside the executable, last, with the window's place.
    QCOMPARE(QDir(pf()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"set.ini"});
    const QByteArray ini = readBytes(joinPath(pf(), QStringLiteral("set.ini")));
    QVERIFY2(ini.contains("PosX=31") && ini.contains("PosY=47"), ini.constData());
}

// ---- the command-line tool ----

void TestSkinFiles::cli_convertsPictures_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("bmp to png") << "in.bmp" << "out.png";
    QTest::newRow("png to bmp") << "in.png" << "out.bmp";
    QTest::newRow("upper-case extensions") << "in.PNG" << "out.BMP";
}

void TestSkinFiles::cli_convertsPictures()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    const QString tool = builtProgram(QStringLiteral("lumaplate"));
    QVERIFY2(QFileInfo(tool).isExecutable(), qPrintable(tool + QStringLiteral(" is not built")));
    const QImage strip = distinctStrip();
    writePicture(strip, user(in), pictureKindOf(in));
    QProcess p;
    p.start(tool, {QStringLiteral("convert"), user(in), user(out)});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(readPicture(user(out), pictureKindOf(out)), composed(skinOf(strip)));

    p.start(tool, {QStringLiteral("new"), user(QStringLiteral("new.png"))});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(readPicture(user(QStringLiteral("new.png")), PictureKind::Png),
             composed(skinOf(newSkinStrip())));
}

void TestSkinFiles::cli_mbmGoesThroughConverterBesideIt_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("written");
    QTest::newRow("to mbm, default depth") << QStringList{"convert", "in.bmp", "out.mbm"}
                                           << "bmconv.exe temp.mbm /c12temp.bmp" << "out.mbm";
    QTest::newRow("to mbm at /c24") << QStringList{"convert", "in.bmp", "out.mbm", "--depth", "/c24"}
                                    << "bmconv.exe temp.mbm /c24temp.bmp" << "out.mbm";
    QTest::newRow("depth first") << QStringList{"convert", "--depth", "/1", "in.bmp", "out.MBM"}
                                 << "bmconv.exe temp.mbm /1temp.bmp" << "out.MBM";
    QTest::newRow("new skin to mbm") << QStringList{"new", "out.mbm"}
                                     << "bmconv.exe temp.mbm /c12temp.bmp" << "out.mbm";
    QTest::newRow("from mbm") << QStringList{"convert", "in.mbm", "out.png"}
                              << "bmconv.exe /u temp.mbm temp.bmp" << "out.png";
}

void TestSkinFiles::cli_mbmGoesThroughConverterBesideIt()
{
    QFETCH(QStringList, args);
    QFETCH(QString, commandLine);
    QFETCH(QString, written);
    const QString tool = lumaplateCopy();
    QVERIFY2(!tool.isEmpty(), "lumaplate is not built beside the tests");
    installStub(StubMode::Working);
    const QImage strip = distinctStrip();
    writePicture(strip, user(QStringLiteral("in.bmp")), PictureKind::Bmp);
    writePicture(strip, prepared(), PictureKind::Bmp);
    writeBytes(user(QStringLiteral("in.mbm")), "MBM");
    for (QString& a : args)
        if (a.contains(QLatin1Char('.')))
            a = user(a);
    QTemporaryDir systemTemp; // where the command makes its own work folder
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), systemTemp.path());
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(userDir_->path());
    p.start(tool, args);
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    const QList<Run> runs = runsIn(log());
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs[0].words(), commandLine.split(QLatin1Char(' ')));
    QCOMPARE(QFileInfo(runs[0].folder).path(), canonical(systemTemp.path()));
    // The work folder went with the command.
    QVERIFY(QDir(systemTemp.path()).isEmpty());
    // The stub's "MBM" is the BMP it was handed, and its unpack gives the prepared strip.
    const QImage expected = composed(skinOf(args.first() == QLatin1String("new") ? newSkinStrip()
                                                                                  : strip));
    QCOMPARE(readPicture(user(written), pictureKindOf(written)), expected);
    QVERIFY(tempFilesGone());
}

void TestSkinFiles::cli_rejectsBadInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("unknown depth") << QStringList{"convert", "in.bmp", "out.mbm", "--depth", "/c13"}
                                   << 2 << "/c13";
    QTest::newRow("depth without option") << QStringList{"convert", "in.bmp", "out.mbm", "--depth"}
                                          << 2 << "--depth";
    QTest::newRow("unknown output kind") << QStringList{"convert", "in.bmp", "out.gif"} << 2
                                         << "out.gif";
    QTest::newRow("one name only") << QStringList{"convert", "in.bmp"} << 2 << "usage";
    QTest::newRow("new without name") << QStringList{"new"} << 2 << "usage";
    QTest::newRow("wrong size") << QStringList{"convert", "short.bmp", "out.png"} << 1
                                << "176x499";
    QTest::newRow("missing input") << QStringList{"convert", "none.bmp", "out.png"} << 1
                                   << "none.bmp";
}

void TestSkinFiles::cli_rejectsBadInput()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, complaint);
    const QString tool = builtProgram(QStringLiteral("lumaplate"));
    QVERIFY2(QFileInfo(tool).isExecutable(), qPrintable(tool + QStringLiteral(" is not built")));
    writePicture(distinctStrip(), user(QStringLiteral("in.bmp")), PictureKind::Bmp);
    writePicture(distinctStrip(499), user(QStringLiteral("short.bmp")), PictureKind::Bmp);
    for (QString& a : args)
        if (a.contains(QLatin1Char('.')) && !a.startsWith(QLatin1Char('/')))
            a = user(a);
    QProcess p;
    p.start(tool, args);
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), status);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.contains(complaint), qPrintable(err));
    const QStringList left = QDir(userDir_->path()).entryList(QDir::Files);
    QCOMPARE(left, QStringList({"in.bmp", "short.bmp"}));
}

// ---- with the real converter ----

void TestSkinFiles::endToEnd_realConverter_data()
{
    QTest::addColumn<bool>("newSkin");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<int>("item");
    QTest::newRow("new skin, /c24") << true << "/c24" << 8;
    QTest::newRow("new skin, /c12") << true << "/c12" << 6;
    QTest::newRow("varied skin, /c24") << false << "/c24" << 8;
    QTest::newRow("varied skin, /c12") << false << "/c12" << 6;
}

void TestSkinFiles::endToEnd_realConverter()
{
    QFETCH(bool, newSkin);
    QFETCH(QString, depth);
    QFETCH(int, item);
    const QString real = builtProgram(QStringLiteral("bmconv"));
    QVERIFY2(QFileInfo(real).isExecutable(), qPrintable(real + QStringLiteral(" is not built")));
    // A copy beside the window's own program folder, as an installed editor has it.
    QVERIFY(QFile::copy(real, joinPath(pf(), QStringLiteral("bmconv"))));
    QFile::setPermissions(joinPath(pf(), QStringLiteral("bmconv")), QFile::permissions(real));

    if (newSkin)
        w_->mmNewClick();
    else
        openBmp(distinctStrip(), QStringLiteral("varied.bmp"));
    const Skin saved = w_->skin;
    answer(true, user(QStringLiteral("round.mbm")), 1);
    answerDepthDialog([item](TfmBPP& d) {
        d.RadioGroup_->button(item)->click();
        d.btOK->click();
    });
    w_->mmSaveClick();
    QCOMPARE(w_->windowTitle(), QStringLiteral("[round.mbm]"));
    QVERIFY(tempFilesGone());

    w_->mmNewClick();
    answer(true, user(QStringLiteral("round.mbm")), 2);
    w_->mmOpenClick();
    QCOMPARE(w_->windowTitle(), QStringLiteral("[round.mbm]"));
    QVERIFY(tempFilesGone());
    const Skin expected = skinOf(throughConverter(composed(saved), depth));
    for (int i = 0; i < SkinElementCount; ++i)
        QVERIFY2(w_->skin.elements[std::size_t(i)] == expected.elements[std::size_t(i)],
                 ElementPlaces[i].name);
    for (int i = 0; i < SkinColourCount; ++i)
        QCOMPARE(w_->skin.colours[std::size_t(i)], expected.colours[std::size_t(i)]);
    if (depth == QLatin1String("/c24"))
        QVERIFY(w_->skin == saved);
    else if (newSkin) // the light grey highlight is the one colour /c12 cannot hold
        QCOMPARE(w_->skin.colour(SkinColourId::SelMenu), skinColourFromRgb(0xCC, 0xCC, 0xCC));
}

void TestSkinFiles::endToEnd_cliWithRealConverter()
{
    const QString tool = builtProgram(QStringLiteral("lumaplate"));
    for (const QString& program : {tool, builtProgram(QStringLiteral("bmconv"))})
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program + QStringLiteral(" is not built")));
    writePicture(distinctStrip(), user(QStringLiteral("in.png")), PictureKind::Png);
    QProcess p;
    for (const QStringList& args :
         {QStringList{"convert", user("in.png"), user("skin.mbm"), "--depth", "/c24"},
          QStringList{"convert", user("skin.mbm"), user("back.bmp")}}) {
        p.start(tool, args);
        QVERIFY(p.waitForFinished());
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    }
    QCOMPARE(readPicture(user(QStringLiteral("back.bmp")), PictureKind::Bmp),
             throughConverter(composed(skinOf(distinctStrip())), QStringLiteral("/c24")));
    QVERIFY(!QFileInfo::exists(joinPath(buildDir(), QStringLiteral("temp.mbm"))));
    QVERIFY(!QFileInfo::exists(joinPath(buildDir(), QStringLiteral("temp.bmp"))));
}

QTEST_MAIN(TestSkinFiles)
#include "tst_skinfiles.moc"
