/*
 * Tries the command-line tool and the editor window with the converter, first as a logging stub
 * and then as the real bmconv. The stub test checks the exact command line, the folder the run
 * took place in and what is left behind; the tests with the real program check the pictures that
 * come back. The command-line tests write their inputs into the user folder, wait for the tool,
 * and then look at its exit code, output and remaining files. Expected pictures pass through
 * skinOf() and composed(), so they show what a skin keeps of the strip and not the strip as it
 * was.
 */
#include "tst_skinfiles.h"

// ---- the command-line tool ----

void TestSkinFiles::cli_convertsPictures_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("bmp to png") << "in.bmp"
                                << "out.png";
    QTest::newRow("png to bmp") << "in.png"
                                << "out.bmp";
    QTest::newRow("upper-case extensions") << "in.PNG"
                                           << "out.BMP";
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
    // The option and the file name form one word, /c12temp.bmp, so this line splits at its spaces
    // into three words.
    QTest::newRow("to mbm, default depth")
        << QStringList{"convert", "in.bmp", "out.mbm"} << "bmconv.exe temp.mbm /c12temp.bmp"
        << "out.mbm";
    QTest::newRow("to mbm at /c24")
        << QStringList{"convert", "in.bmp", "out.mbm", "--depth", "/c24"}
        << "bmconv.exe temp.mbm /c24temp.bmp"
        << "out.mbm";
    // The option stands before the names here, and the output keeps its upper-case extension
    // although the converter works on temp.mbm.
    QTest::newRow("depth first") << QStringList{"convert", "--depth", "/1", "in.bmp", "out.MBM"}
                                 << "bmconv.exe temp.mbm /1temp.bmp"
                                 << "out.MBM";
    QTest::newRow("new skin to mbm")
        << QStringList{"new", "out.mbm"} << "bmconv.exe temp.mbm /c12temp.bmp"
        << "out.mbm";
    QTest::newRow("from mbm") << QStringList{"convert", "in.mbm", "out.png"}
                              << "bmconv.exe /u temp.mbm temp.bmp"
                              << "out.png";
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
    writeBytes(user(QStringLiteral("in.mbm")), greySkinMbm());
    // Only the file names contain a dot, so in.bmp becomes a path in the user folder while
    // convert, --depth and /c24 stay as they are.
    for (QString& a : args)
        if (a.contains(QLatin1Char('.'))) a = user(a);
    QTemporaryDir systemTemp; // where the command makes its own work folder
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt takes its temporary folder from TMPDIR on Unix, so the command's work folder lands in an
    // otherwise empty place where the test can check that it is removed.
    env.insert(QStringLiteral("TMPDIR"), systemTemp.path());
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(m_userDir->path());
    p.start(tool, args);
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    const QList<Run> runs = runsIn(log());
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs[0].words(), commandLine.split(QLatin1Char(' ')));
    // path() gives the parent of the run's folder, so the run took place directly under
    // systemTemp, not beside the tool or in the working directory.
    QCOMPARE(QFileInfo(runs[0].folder).path(), canonical(systemTemp.path()));
    // The work folder went with the command.
    QVERIFY(QDir(systemTemp.path()).isEmpty());
    // The stub's "MBM" is the BMP it was handed, and its unpack gives the prepared strip.
    const QImage expected =
        composed(skinOf(args.first() == QLatin1String("new") ? newSkinStrip() : strip));
    QCOMPARE(readPicture(user(written), pictureKindOf(written)), expected);
    QVERIFY(tempFilesGone());
}

void TestSkinFiles::cli_rejectsBadInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("unknown depth")
        << QStringList{"convert", "in.bmp", "out.mbm", "--depth", "/c13"} << 2 << "/c13";
    QTest::newRow("depth without option")
        << QStringList{"convert", "in.bmp", "out.mbm", "--depth"} << 2 << "--depth";
    QTest::newRow("unknown output kind")
        << QStringList{"convert", "in.bmp", "out.gif"} << 2 << "out.gif";
    QTest::newRow("one name only") << QStringList{"convert", "in.bmp"} << 2 << "expects IN OUT";
    QTest::newRow("three names") << QStringList{"convert", "in.bmp", "a.png", "b.png"} << 2
                                 << "expects IN OUT";
    QTest::newRow("--to an unknown kind")
        << QStringList{"convert", "--to", "gif", "in.bmp"} << 2 << "--to takes mbm, bmp or png";
    QTest::newRow("--to without a file")
        << QStringList{"convert", "--to", "png"} << 2 << "--to needs at least one FILE";
    // elsewhere has no dot and so stays a bare word; the complaint is about the missing --to, not
    // about the folder.
    QTest::newRow("--out without --to")
        << QStringList{"convert", "in.bmp", "out.png", "--out", "elsewhere"} << 2
        << "--out goes with --to";
    // The dots in this name make the test turn it into a path in the user folder. The complaint
    // still matches, since it is sought anywhere in the message and the path ends in the name.
    QTest::newRow("--out to no folder")
        << QStringList{"convert", "--to", "png", "--out", "no.such.folder", "in.bmp"} << 2
        << "no.such.folder: there is no such folder";
    // Without --out the result goes beside the input with the new extension, and in.bmp converted
    // to bmp is in.bmp again.
    QTest::newRow("--to the kind it is, beside it")
        << QStringList{"convert", "--to", "bmp", "in.bmp"} << 2 << "written over itself";
    QTest::newRow("new without name") << QStringList{"new"} << 2 << "expects OUT";
    QTest::newRow("new with an option for a name")
        << QStringList{"new", "--bogus"} << 2 << "unknown option '--bogus'";
    QTest::newRow("wrong size") << QStringList{"convert", "short.bmp", "out.png"} << 2 << "176x499";
    QTest::newRow("missing input")
        << QStringList{"convert", "none.bmp", "out.png"} << 2 << "none.bmp";
}

void TestSkinFiles::cli_rejectsBadInput()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, complaint);
    const QString tool = builtProgram(QStringLiteral("lumaplate"));
    QVERIFY2(QFileInfo(tool).isExecutable(), qPrintable(tool + QStringLiteral(" is not built")));
    writePicture(distinctStrip(), user(QStringLiteral("in.bmp")), PictureKind::Bmp);
    writePicture(distinctStripOfHeight(499), user(QStringLiteral("short.bmp")), PictureKind::Bmp);
    for (QString& a : args)
        if (a.contains(QLatin1Char('.')) && !a.startsWith(QLatin1Char('/'))) a = user(a);
    QProcess p;
    p.start(tool, args);
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), status);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.contains(complaint), qPrintable(err));
    // No output, not even a partial one, may remain: the folder holds just the two inputs.
    const QStringList left = QDir(m_userDir->path()).entryList(QDir::Files);
    QCOMPARE(left, QStringList({"in.bmp", "short.bmp"}));
}

// ---- with the real converter ----

void TestSkinFiles::endToEnd_realConverter_data()
{
    QTest::addColumn<bool>("newSkin");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<int>("item");
    // item is the button's place in the depth dialog: 8 picks Colour 24 bpp, /c24, and 6 picks
    // Colour 12 bpp, /c12.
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
        m_window->mmNewClick();
    else
        openBmp(distinctStrip(), QStringLiteral("varied.bmp"));
    // A copy, since the window's skin is replaced twice before the comparison.
    const Skin saved = m_window->skin();
    // MBM is filter 1 when saving but filter 2 when opening, where openBmp() uses 1 for BMP.
    answer(true, user(QStringLiteral("round.mbm")), 1);
    // Has to be set up before the save click, which blocks in the modal depth dialog until a
    // button is pressed.
    answerDepthDialog([item](TfmBPP& d) {
        d.RadioGroup_->button(item)->click();
        d.btOK->click();
    });
    m_window->mmSaveClick();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("[round.mbm]"));
    QVERIFY(tempFilesGone());

    // For the varied skin this clears the window, so that a match below must come from the file.
    m_window->mmNewClick();
    answer(true, user(QStringLiteral("round.mbm")), 2);
    m_window->mmOpenClick();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("[round.mbm]"));
    QVERIFY(tempFilesGone());
    // The expectation takes the depth into account, because at /c12 the colours that come back may
    // differ from those saved.
    const Skin expected = skinOf(throughConverter(composed(saved), depth));
    for (int i = 0; i < SkinElementCount; ++i)
        QVERIFY2(m_window->skin().elements[std::size_t(i)] == expected.elements[std::size_t(i)],
                 ElementPlaces[i].name);
    for (int i = 0; i < SkinColourCount; ++i)
        QCOMPARE(m_window->skin().colours[std::size_t(i)], expected.colours[std::size_t(i)]);
    // 24 bits store a full byte per channel, so the skin returns unchanged. 12 bits store four per
    // channel, and such a value widens to a repeated digit: 0xC becomes 0xCC, or 12 x 17 = 204.
    if (depth == QLatin1String("/c24"))
        QVERIFY(m_window->skin() == saved);
    else if (newSkin) // the light grey highlight is the one colour /c12 cannot hold
        QCOMPARE(m_window->skin().colour(SkinColourId::SelMenu),
                 skinColourFromRgb(0xCC, 0xCC, 0xCC));
}

void TestSkinFiles::endToEnd_cliWithRealConverter()
{
    const QString tool = builtProgram(QStringLiteral("lumaplate"));
    for (const QString& program : {tool, builtProgram(QStringLiteral("bmconv"))})
        QVERIFY2(QFileInfo(program).isExecutable(),
                 qPrintable(program + QStringLiteral(" is not built")));
    writePicture(distinctStrip(), user(QStringLiteral("in.png")), PictureKind::Png);
    QProcess p;
    // The order matters: the second command reads the skin.mbm that the first one wrote.
    for (const QStringList& args :
         {QStringList{"convert", user("in.png"), user("skin.mbm"), "--depth", "/c24"},
          QStringList{"convert", user("skin.mbm"), user("back.bmp")}}) {
        p.start(tool, args);
        QVERIFY(p.waitForFinished());
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    }
    QCOMPARE(readPicture(user(QStringLiteral("back.bmp")), PictureKind::Bmp),
             throughConverter(composed(skinOf(distinctStrip())), QStringLiteral("/c24")));
    // The converter's working files must not be left in the build folder either.
    QVERIFY(!QFileInfo::exists(joinPath(buildDir(), QStringLiteral("temp.mbm"))));
    QVERIFY(!QFileInfo::exists(joinPath(buildDir(), QStringLiteral("temp.bmp"))));
}
