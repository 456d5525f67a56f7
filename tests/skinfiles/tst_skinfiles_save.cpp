/*
 * Checks what saving a skin suggests, asks, runs and writes, and what closing the window leaves
 * behind. A save test loads or changes a skin, queues the file dialog's answer and, for MBM, the
 * action for the depth dialog, and only then triggers the save, since both dialogs open inside
 * that call. Afterwards it compares the target file, the converter's log, the title and the
 * messages. Failed and cancelled saves start with an older file at the target, so that any write
 * to it would show. Two further tests compare the predicted stored colours with a real file and
 * check that closing empties the work folder.
 */
#include "tst_skinfiles.h"

// ---- save ----

void TestSkinFiles::save_suggestsNameFromTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("suggested");
    // The suggestion drops the opening bracket and the closing ".mbm]", then adds the prefix:
    // "[New.mbm]" leaves "New" and gives "lumplat_New".
    QTest::newRow("new skin") << "[New.mbm]"
                              << "lumplat_New";
    // The change mark just before the closing bracket goes too, and a prefix that already starts
    // the name is not added twice.
    QTest::newRow("changed, prefix kept") << "[lumplat_blue.mbm*]"
                                          << "lumplat_blue";
    QTest::newRow("png file") << "[blue.png]"
                              << "lumplat_blue";
    // Only a prefix at the very start counts, so this name gets a second one in front.
    QTest::newRow("prefix inside the name") << "[my_lumplat_x.mbm]"
                                            << "lumplat_my_lumplat_x";
    QTest::newRow("star elsewhere is part of the name") << "[a*b.mbm]"
                                                        << "lumplat_a*b";
    // Three characters are fewer than the cut takes away, so nothing is left of the name and the
    // bare prefix is suggested.
    QTest::newRow("too short for the cut") << "[x]"
                                           << "lumplat_";
    QTest::newRow("only a star") << "*]"
                                 << "lumplat_";
    QTest::newRow("empty") << ""
                           << "lumplat_";
}

void TestSkinFiles::save_suggestsNameFromTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, suggested);
    QCOMPARE(suggestedSaveName(title), suggested);
}

// The save dialog suggests from the skin's own file, "*" or not.
void TestSkinFiles::save_dialogSuggestsFromSkinFile()
{
    const QString title = QStringLiteral("[lumplat_blue.bmp*]");
    openChanged(distinctStrip(), QStringLiteral("lumplat_blue.bmp"));
    QCOMPARE(m_window->windowTitle(), title);
    answer(false);
    m_window->mmSaveClick();
    QCOMPARE(m_prompts->shownFileDialogs.size(), 2); // the open's, then the save's
    const auto& shown = m_prompts->shownFileDialogs.constLast();
    QCOMPARE(shown.fileName, QStringLiteral("lumplat_blue"));
    QCOMPARE(shown.kind, FileDialog::Save);
    QCOMPARE(shown.filter, m_window->lang().row(Row::FilterSaveSkin));
    // The save dialog starts on the MBM filter with its extension although the skin came from a
    // .bmp file; the kind of the opened file does not carry over.
    QCOMPARE(shown.filterIndex, 1);
    QCOMPARE(shown.defaultExt, QStringLiteral("mbm"));
    QVERIFY(shown.overwritePrompt);
    // Cancelling keeps the title, "*" included, and writes nothing.
    QCOMPARE(m_window->windowTitle(), title);
    QCOMPARE(QDir(m_userDir->path()).entryList(QDir::Files), QStringList{"lumplat_blue.bmp"});
}

void TestSkinFiles::save_mbmRunsConverterWithDepth_data()
{
    QTest::addColumn<DepthAction>("act");
    QTest::addColumn<QString>("commandLine");
    // Confirming at once takes the preselected item 6, which stands for /c12. The option and the
    // file name form one word, so the command line splits into three words.
    QTest::newRow("OK at once") << DepthAction([](TfmBPP& d) { d.btOK->click(); })
                                << "bmconv.exe temp.mbm /c12temp.bmp";
    QTest::newRow("item 8 and OK") << DepthAction([](TfmBPP& d) {
        d.RadioGroup_->button(8)->click();
        d.btOK->click();
    }) << "bmconv.exe temp.mbm /c24temp.bmp";
    // Enter pressed while a list item has the focus must confirm the dialog just as its OK button
    // does.
    QTest::newRow("item 0 and Enter on the list") << DepthAction([](TfmBPP& d) {
        d.RadioGroup_->button(0)->click();
        QTest::keyClick(d.RadioGroup_->button(0), Qt::Key_Return);
    }) << "bmconv.exe temp.mbm /1temp.bmp";
}

void TestSkinFiles::save_mbmDepthCancelWritesNothing_data()
{
    QTest::addColumn<DepthAction>("act");
    // Three ways to leave the depth dialog without OK; each must count as a cancelled save.
    QTest::newRow("Cancel") << DepthAction([](TfmBPP& d) { d.btCancel->click(); });
    QTest::newRow("Escape") << DepthAction([](TfmBPP& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    QTest::newRow("close box") << DepthAction([](TfmBPP& d) { d.close(); });
}

void TestSkinFiles::save_mbmDepthCancelWritesNothing()
{
    QFETCH(DepthAction, act);
    installStub(StubMode::Working);
    openChanged(distinctStrip(), QStringLiteral("blue.bmp"));
    const QString target = user(QStringLiteral("out.mbm"));
    writeBytes(target, "an older file");
    answer(true, target, 1);
    answerDepthDialog([act](TfmBPP& d) {
        // Picks an item other than the starting one first, so that a cancelled choice which was
        // kept after all would show in the settings below.
        d.RadioGroup_->button(2)->click();
        act(d);
        if (d.isVisible()) d.btOK->click(); // still open: the test fails below on the converter run
    });

    // Calls saveSkin directly because its result matters here: a cancelled save must report false,
    // so that a caller does not go on as if the skin were on disk.
    QVERIFY(!m_window->saveSkin());

    // Without this, the checks below would also pass if the save had stopped before it reached the
    // depth dialog.
    QVERIFY(m_depthDialogShown);
    QVERIFY(runsIn(log()).isEmpty());
    QCOMPARE(readBytes(target), QByteArray("an older file"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("[blue.bmp*]"));
    QCOMPARE(m_window->settings().Depth, 6); // a cancelled choice is not kept
    QVERIFY(tempFilesGone());
    QVERIFY(m_prompts->messages.isEmpty());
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
    m_window->mmSaveClick();
    QCOMPARE(m_depthItemAtOpen, 6);
    QCOMPARE(m_window->settings().Depth, 8);

    // The next save opens at that item, and so does the next run through set.ini.
    m_window->close();
    m_window = std::make_unique<TfmMain>(pf());
    // The new window starts without a skin, so one has to be opened before it can save.
    openBmp(distinctStrip(), QStringLiteral("blue.bmp"));
    answer(true, user(QStringLiteral("b.mbm")), 1);
    answerDepthDialog([](TfmBPP& d) { d.btOK->click(); });
    m_window->mmSaveClick();
    QCOMPARE(m_depthItemAtOpen, 8);
    // OK was pressed without touching the list, so /c24 can come only from item 8, remembered from
    // the first window.
    QCOMPARE(runsIn(log()).last().words().last(), QStringLiteral("/c24temp.bmp"));
}

void TestSkinFiles::save_mbmRunsConverterWithDepth()
{
    QFETCH(DepthAction, act);
    QFETCH(QString, commandLine);
    installStub(StubMode::Working);
    const QImage strip = distinctStrip();
    openChanged(strip, QStringLiteral("blue.bmp"));
    const QString target = user(QStringLiteral("out.mbm"));
    writeBytes(target, "an older file");
    // The name is typed without an extension; the MBM filter's own is added, so the save lands on
    // out.mbm and replaces the older file there.
    answer(true, user(QStringLiteral("out")), 1);
    answerDepthDialog(act);

    m_window->mmSaveClick();

    QVERIFY(m_depthDialogShown);
    QCOMPARE(m_depthItemAtOpen, 6);
    QVERIFY(m_depthOkFocused);
    QCOMPARE(m_depthCaption, m_window->lang().row(Row::ColourDepth));
    const QList<Run> runs = runsIn(log());
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs[0].words(), commandLine.split(QLatin1Char(' ')));
    QCOMPARE(runs[0].folder, canonical(wf()));
    // The stub's "MBM" is the temp.bmp it was handed: the composed strip.
    QCOMPARE(readPicture(target, PictureKind::Bmp), composed(skinOf(strip)));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("[out.mbm]"));
    QVERIFY(tempFilesGone());
}

void TestSkinFiles::save_mbmWithSilentConverterKeepsOldFile()
{
    installStub(StubMode::Idle);
    m_window->mmNewClick();
    // Changes the skin after New, which puts the "*" in the title; a failed save must leave that
    // mark in place.
    m_window->session().change(skinOf(distinctStrip()));
    const QString stale = joinPath(wf(), QStringLiteral("temp.mbm"));
    // If this file were not removed before the run, it would pass for the silent converter's
    // output and be copied over the user's skin.
    writeBytes(stale, "a stale temp.mbm");
    const QString target = user(QStringLiteral("skin.mbm"));
    writeBytes(target, "the user's skin");
    answer(true, target);
    answerDepthDialog([](TfmBPP& d) { d.btOK->click(); });

    m_window->control<QAction>("mmSave")->trigger();

    QVERIFY(m_depthDialogShown);
    QCOMPARE(runsIn(log()).size(), 1);
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages[0].title, QStringLiteral("LumaplateEditor"));
    // The user's file and the reason; how the converter ran is in the details only.
    const auto& m = m_prompts->messages[0];
    QCOMPARE(m.text, m_window->lang().row(Row::FailConverterFailed).arg(target));
    QVERIFY2(m.details.contains(QLatin1String("bmconv")) &&
                 m.details.contains(QLatin1String("temp.mbm")),
             qPrintable(m.details));
    QCOMPARE(readBytes(target), QByteArray("the user's skin"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("[New.mbm*]"));
    // The stale file planted above has to be gone as well, though the save failed.
    QVERIFY(tempFilesGone());
}

void TestSkinFiles::save_pictureFiltersWriteByFilter_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("png");
    // A typed extension of a skin kind decides what the file holds, whatever the filter.
    QTest::newRow("BMP filter, name skin.png") << 2 << "skin.png"
                                               << "skin.png" << true;
    QTest::newRow("BMP filter, no extension") << 2 << "name"
                                              << "name.bmp" << false;
    QTest::newRow("PNG filter, no extension") << 3 << "name"
                                              << "name.png" << true;
    QTest::newRow("PNG filter, name skin.bmp") << 3 << "skin.bmp"
                                               << "skin.bmp" << false;
}

void TestSkinFiles::save_pictureFiltersWriteByFilter()
{
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, png);
    // The stub is installed although no run is expected: a picture save that wrongly called the
    // converter would then appear in the log.
    installStub(StubMode::Working);
    const QImage strip = distinctStrip();
    openChanged(strip, QStringLiteral("blue.bmp"));
    answer(true, user(typed), filter);

    m_window->mmSaveClick();

    const QString path = user(written);
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(readPicture(path, png ? PictureKind::Png : PictureKind::Bmp), composed(skinOf(strip)));
    QCOMPARE(m_window->windowTitle(), QLatin1Char('[') + written + QLatin1Char(']'));
    QVERIFY(runsIn(log()).isEmpty());

    // The chosen type and its extension are kept for the next save.
    answer(false);
    m_window->mmSaveClick();
    // The filter is what is remembered, not the typed extension: after skin.png under the BMP
    // filter, the next dialog still offers filter 2 and bmp.
    QCOMPARE(m_prompts->shownFileDialogs.last().filterIndex, filter);
    QCOMPARE(m_prompts->shownFileDialogs.last().defaultExt,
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
    openChanged(distinctStrip(), QStringLiteral("blue.bmp"));
    QVERIFY(QDir(m_userDir->path()).mkdir(QStringLiteral("locked")));
    const QString folder = user(QStringLiteral("locked"));
    const QString target = QDir(folder).filePath(QStringLiteral("old.bmp"));
    writeBytes(target, "OLD");
    answer(true, target, filter);
    if (readOnlyFolder) {
        // The restriction lasts as long as this object, so the save has to run inside the block.
        // holds() is checked first, because in a folder that still accepts writes the save would
        // succeed and prove nothing.
        ReadOnlyFolder locked(folder);
        QVERIFY2(locked.holds(), qPrintable(locked.error()));
        m_window->control<QAction>("mmSave")->trigger();
    } else {
        // Stands in for a full disk, and again only for the length of this block.
        FileSizeLimit limit(100);
        m_window->control<QAction>("mmSave")->trigger();
    }
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages[0].title, QStringLiteral("LumaplateEditor"));
    QVERIFY2(m_prompts->messages[0].text.contains(target), qPrintable(m_prompts->messages[0].text));
    QCOMPARE(readBytes(target), QByteArray("OLD"));
    // Hidden files are listed too, so a half-written temporary file left beside the target would
    // be noticed.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"old.bmp"});
    QCOMPARE(m_window->windowTitle(), QStringLiteral("[blue.bmp*]"));
}

// What a check of a skin "as saved" measures is what the saved file holds.
void TestSkinFiles::asStored_isWhatTheFileGivesBack_data()
{
    QTest::addColumn<QString>("depth");
    for (const char* d : {"/c12", "/c16", "/c8", "/c4", "/4", "/c24"})
        QTest::newRow(d) << QString::fromLatin1(d);
}

void TestSkinFiles::asStored_isWhatTheFileGivesBack()
{
    QFETCH(QString, depth);
    // Every level of every channel, and mixed colours.
    QImage strip(StripWidth, StripHeight, QImage::Format_RGB888);
    // The factors shift each row against the one before, so the 176 columns still reach all 256
    // levels: red is 255 at x = 171, y = 12, from 171 + 84.
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            strip.setPixel(x, y,
                           qRgb((x + y * 7) & 255, (x * 3 + y) & 255, (x * y + 11 * y) & 255));
    const QString path = QDir(m_userDir->path()).filePath(QStringLiteral("stored.mbm"));
    // The strip makes the whole trip through encoder, file and decoder, so the prediction is
    // compared with real stored data at each depth.
    writeFileWhole(path, encodeMbmSkin(strip, path, depth));
    const QImage back = decodeMbmSkin(path);
    QCOMPARE(asStoredInMbm(strip, depth), back);
    // The version for a single colour must agree with the one for pictures; the points are the
    // first pixel, one inside and the last.
    for (const QPoint at : {QPoint(0, 0), QPoint(37, 211), QPoint(175, 499)})
        QCOMPARE(asStoredInMbm(strip.pixel(at), depth), back.pixel(at));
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
    // wf() is not called for the row without files, so that row closes a window whose work folder
    // was not made.
    if (!files.isEmpty()) work = wf();
    for (const QString& name : files)
        writeBytes(joinPath(work, name), "x");
    // A plain removal of files would leave this folder behind, and the work folder could then not
    // be removed.
    if (!subfolder.isEmpty()) QVERIFY(QDir(work).mkdir(subfolder));
    // Moves the window to a known place so that the position written to set.ini at closing can be
    // recognised.
    m_window->move(31, 47);

    m_window->close();

    QVERIFY(m_prompts->messages.isEmpty());
    QVERIFY(!m_window->session().work().isMade());
    if (!work.isEmpty()) QVERIFY(!QFileInfo::exists(work));
    // Only the settings are written beside the executable, last, with the window's place.
    QCOMPARE(QDir(pf()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"set.ini"});
    const QByteArray ini = readBytes(joinPath(pf(), QStringLiteral("set.ini")));
    QVERIFY2(ini.contains("PosX=31") && ini.contains("PosY=47"), ini.constData());
}
