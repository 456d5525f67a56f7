/*
 * Checks the depth dialog by itself and ConverterRun, the object that starts the converter. The
 * dialog tests build a TfmBPP from a language table without showing it modally, then compare
 * texts, layout and the option that a click on its buttons gives. The run tests place stub
 * converters beside the program or on a search path changed for the moment, and read from the
 * stub's log which one ran, where and with which arguments. The failure cases expect an exception
 * whose text names what went wrong, and no stale output left after a run that wrote nothing.
 */
#include "tst_skinfiles.h"

// ---- the depth dialog ----

void TestSkinFiles::depthDialog_itemGivesOption_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("option");
    // clang-format off
    const char* rows[][2] = {
        {"Monochrome 1 bpp", "/1"}, {"Monochrome 2 bpp", "/2"}, {"Monochrome 4 bpp", "/4"},
        {"Monochrome 8 bpp", "/8"}, {"Colour 4 bpp", "/c4"},    {"Colour 8 bpp", "/c8"},
        {"Colour 12 bpp", "/c12"},  {"Colour 16 bpp", "/c16"},  {"Colour 24 bpp", "/c24"},
    };
    // clang-format on
    for (int i = 0; i < 9; ++i)
        QTest::addRow("%s", rows[i][0])
            << i << QString::fromLatin1(rows[i][0]) << QString::fromLatin1(rows[i][1]);
}

void TestSkinFiles::depthDialog_itemGivesOption()
{
    QFETCH(int, item);
    QFETCH(QString, text);
    QFETCH(QString, option);
    LanguageTable lang;
    lang.load(1);
    TfmBPP dialog(lang, m_window.get());
    QCOMPARE(dialog.RadioGroup_->count(), 9);
    QCOMPARE(dialog.RadioGroup_->itemText(item), text);
    dialog.RadioGroup_->button(item)->click();
    // The click sets the dialog's result directly, so neither exec() nor an event loop is needed.
    dialog.btOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.option(), option);
    QVERIFY(isColourDepthOption(option));
}

// The items speak the dialog's language; the bits stay numbers.
void TestSkinFiles::depthDialog_itemsInTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("Czech") << 0 << QStringLiteral("Monochromatický 1 bpp")
                           << QStringLiteral("Barevný 24 bpp");
    QTest::newRow("English") << 1 << QStringLiteral("Monochrome 1 bpp")
                             << QStringLiteral("Colour 24 bpp");
    QTest::newRow("Russian") << 2 << QStringLiteral("Монохромный 1 бит")
                             << QStringLiteral("Цветной 24 бит");
}

void TestSkinFiles::depthDialog_itemsInTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, first);
    QFETCH(QString, last);
    LanguageTable lang;
    lang.load(language);
    TfmBPP dialog(lang, m_window.get());
    QCOMPARE(dialog.RadioGroup_->itemText(0), first);
    QCOMPARE(dialog.RadioGroup_->itemText(8), last);
    // Every item fits its radio button.
    for (int i = 0; i < dialog.RadioGroup_->count(); ++i) {
        // sizeHint() is the room the text needs in this language, and width() is what the layout
        // gives, so a longer translation that would be cut off fails here.
        const QRadioButton* b = dialog.RadioGroup_->button(i);
        QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->text()));
    }
}

void TestSkinFiles::depthDialog_layout()
{
    LanguageTable lang;
    lang.load(1);
    TfmBPP dialog(lang, m_window.get());
    QCOMPARE(dialog.size(), QSize(201, 286));
    QCOMPARE(dialog.windowTitle(), lang.row(65));
    QCOMPARE(dialog.RadioGroup_->title(), lang.row(66));
    QCOMPARE(dialog.btOK->text(), lang.row(70));
    // The group reaches from x = 8 to 8 + 185 = 193, which leaves 8 pixels at the right of the
    // 201-pixel dialog.
    QCOMPARE(dialog.RadioGroup_->geometry(), QRect(8, 8, 185, 225));
    QCOMPARE(dialog.btOK->geometry(), QRect(112, 248, 75, 25));
    QCOMPARE(dialog.btCancel->text(), lang.row(71));
    QCOMPARE(dialog.btCancel->geometry(), QRect(24, 248, 75, 25));
    // Item 6 is Colour 12 bpp, so a new dialog starts at /c12.
    QCOMPARE(dialog.RadioGroup_->itemIndex(), 6);
    const Qt::WindowFlags flags = dialog.windowFlags();
    // The window type is a value spread over several bits that other types share, so it is masked
    // out and compared whole; the hints below are separate bits and can be tested by themselves.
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
    // The place counts before the name: bmconv beside the program wins although bmconv.exe is on
    // the path.
    QTest::newRow("beside before the path")
        << QStringList{"bmconv"} << QStringList{"bmconv.exe"} << "bmconv" << true;
    QTest::newRow("path: bmconv.exe")
        << none << QStringList{"bmconv", "bmconv.exe"} << "bmconv.exe" << false;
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
    // The stub folder goes in front, so it is searched before the machine's own folders.
    qputenv("PATH", pathDir.path().toUtf8() + ':' + oldPath);
    try {
        // The constructor does the whole run and throws if it fails; the object itself is not
        // kept.
        ConverterRun(pf(), work.path(), QString::fromLatin1(UnpackCommandLine));
    } catch (const std::exception& e) {
        // PATH belongs to the whole process, and QFAIL returns from the function, so it must be
        // put back first or later tests would search the stub folder.
        qputenv("PATH", oldPath);
        QFAIL(e.what());
    }
    qputenv("PATH", oldPath);
    const QList<Run> runs = runsIn(log());
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs[0].program, expected);
    QCOMPARE(runs[0].folder, canonical(work.path()));
    // The log gives the full path of the stub that ran; its folder tells the one beside the
    // program from one of the same name on the path.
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
    QTest::newRow("no converter") << 0 << unpack
                                  << QStringList{"bmconv", "search path", "temp.bmp"};
    QTest::newRow("converter cannot start")
        << 1 << build << QStringList{"bmconv", "started", "temp.mbm"};
    // The converter's own complaint is passed on.
    QTest::newRow("unpack writes no picture")
        << 2 << unpack << QStringList{"bmconv", "temp.bmp", "temp.mbm: not an MBM file"};
    QTest::newRow("build writes no mbm")
        << 2 << build << QStringList{"bmconv", "temp.mbm", "temp.mbm: not an MBM file"};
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
        // The file has the right name but cannot be executed, so it is found and then fails to
        // start.
        writeBytes(joinPath(pf(), QStringLiteral("bmconv.exe")), "not a program");
    } else if (setup == 2) {
        installStub(StubMode::Idle);
    }
    QTemporaryDir emptyPath;
    const QByteArray oldPath = qgetenv("PATH");
    // Replaces the search path entirely, so that a converter installed on the machine cannot be
    // found.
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
        // Only the unpack command contains /u; the build command here has /c12. That decides which
        // file is the output, so temp.mbm must be gone after a build and temp.bmp after an unpack.
        const bool build = !commandLine.contains(QLatin1String("/u"));
        QVERIFY(!QFileInfo::exists(
            work.filePath(build ? QStringLiteral("temp.mbm") : QStringLiteral("temp.bmp"))));
    }
}
