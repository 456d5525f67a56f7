/*
 * Drives the main window's open and new commands and compares its skin, title, messages and
 * enabled controls with what is expected. Each test queues the file dialog's answer before it
 * triggers the command, because the dialog is answered while the command runs. MBM files go
 * through a stub converter, whose logged runs show how it was called and what it was given. A
 * failed or cancelled open must leave the window as it was, whether it held a skin or none.
 */
#include "tst_skinfiles.h"

// ---- open and new ----

void TestSkinFiles::open_cancelChangesNothing()
{
    m_window->mmNewClick();
    const Skin before = m_window->skin();
    const QImage preview = m_window->control<ImageControl>("Image")->picture();
    // Plants a name from an earlier use. The dialog must still come up with an empty name, so
    // opening has to clear this field before it shows the dialog.
    m_window->openDialog().fileName = QStringLiteral("left over.bmp");
    answer(false);
    m_window->mmOpenClick();
    QCOMPARE(m_prompts->shownFileDialogs.size(), 1);
    const auto& shown = m_prompts->shownFileDialogs.constFirst();
    QCOMPARE(shown.kind, FileDialog::Open);
    // Filter 2 is the MBM filter and is chosen at first use; filter 1 is the one for pictures.
    QCOMPARE(shown.filterIndex, 2);
    QVERIFY(shown.fileName.isEmpty());
    QCOMPARE(shown.filter, m_window->lang().row(Row::FilterOpenSkin));
    QVERIFY(m_window->skin() == before);
    QCOMPARE(m_window->control<ImageControl>("Image")->picture(), preview);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("[New.mbm]"));
    QVERIFY(m_prompts->messages.isEmpty());
}

void TestSkinFiles::open_wrongSizeKeepsSkinAndTitle()
{
    m_window->mmNewClick();
    const Skin before = m_window->skin();
    // One row short of the 500 a skin strip needs, with the width right, so the height alone
    // causes the refusal.
    openBmp(distinctStripOfHeight(499), QStringLiteral("short.bmp"));
    QCOMPARE(m_prompts->messages.size(), 1);
    const auto& m = m_prompts->messages.constFirst();
    QCOMPARE(m.title, m_window->lang().row(Row::Error));
    // The row, then the file and its size, in the window's language.
    QCOMPARE(m.text, m_window->lang().row(Row::SkinSizeMismatch) + QLatin1Char('\n') +
                         m_window->lang()
                             .row(Row::FailPictureWrongSize)
                             .arg(user(QStringLiteral("short.bmp")), "176", "499", "176", "500"));
    QCOMPARE(m.icon, MessageIcon::Error);
    QCOMPARE(m.parent.data(), static_cast<QWidget*>(m_window.get()));
    QVERIFY(m_window->skin() == before);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("[New.mbm]"));
    // The open dialog keeps the filter the user chose.
    QCOMPARE(m_window->openDialog().filterIndex, 1);

    // A later save writes the skin from before, not the rejected picture.
    answer(true, user(QStringLiteral("kept.bmp")), 2);
    m_window->mmSaveClick();
    QCOMPARE(readPicture(user(QStringLiteral("kept.bmp")), PictureKind::Bmp), composed(before));
}

void TestSkinFiles::open_pictureFilterReadsByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("pngInside");
    QTest::addColumn<bool>("opens");
    QTest::newRow("skin.PnG holding PNG") << "skin.PnG" << true << true;
    QTest::newRow("skin.bmp holding BMP") << "skin.bmp" << false << true;
    // Only a .png name, in any letter case, is read as PNG; any other name is read as BMP. So BMP
    // data opens under .gif, while PNG data under .gif and BMP data under .png fail.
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
    m_window->control<QAction>("mmOpen")->trigger();
    if (opens) {
        QVERIFY(m_prompts->messages.isEmpty());
        QVERIFY(m_window->skin() == skinOf(strip));
        QCOMPARE(m_window->windowTitle(), QLatin1Char('[') + name + QLatin1Char(']'));
        QVERIFY(m_window->hasSkin());
        QVERIFY(m_window->control<QAction>("mmSave")->isEnabled());
    } else {
        QCOMPARE(m_prompts->messages.size(), 1);
        QCOMPARE(m_prompts->messages[0].title, QStringLiteral("LumaplateEditor"));
        QVERIFY2(m_prompts->messages[0].text.contains(name),
                 qPrintable(m_prompts->messages[0].text));
        // No skin was loaded before the failed open, so the title stays the bare program name and
        // the commands that need a skin stay disabled.
        QCOMPARE(m_window->windowTitle(), QStringLiteral("LumaplateEditor"));
        QVERIFY(!m_window->hasSkin());
        QVERIFY(!m_window->control<QAction>("mmSave")->isEnabled());
        QVERIFY(!m_window->control<RadioGroup>("RadioGroup")->isEnabled());
    }
}

void TestSkinFiles::open_bmpTakesStoredColoursWhateverItsAlpha_data()
{
    QTest::addColumn<int>("alpha");
    // If the fourth byte were taken for opacity, 0 and 128 would change the colours read and only
    // 255 would give the strip back.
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
    m_window->control<QAction>("mmOpen")->trigger();
    QVERIFY(m_prompts->messages.isEmpty());
    QVERIFY(m_window->skin() == skinOf(strip));
}

void TestSkinFiles::open_mbmFilterUnpacksAnyFile_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("blue.mbm in a subfolder") << "deep/er"
                                             << "blue.mbm";
    QTest::newRow("blue.mbm beside the skins") << ""
                                               << "blue.mbm";
    QTest::newRow("a .png name still goes to the converter") << "x"
                                                             << "blue.png";
}

void TestSkinFiles::open_mbmFilterUnpacksAnyFile()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    const QImage strip = distinctStrip();
    // The strip differs from the skin inside the chosen file, so finding it in the window shows
    // that the converter's output was loaded.
    writePicture(strip, prepared(), PictureKind::Bmp);
    installStub(StubMode::Working);
    // mkpath refuses an empty path, so the row without a subfolder asks for "." instead.
    QVERIFY(QDir(m_userDir->path()).mkpath(folder.isEmpty() ? QStringLiteral(".") : folder));
    const QString chosen = QDir(user(folder)).filePath(name);
    writeBytes(chosen, greySkinMbm());
    answer(true, chosen); // the MBM filter is chosen at first use

    m_window->mmOpenClick();

    const QList<Run> runs = runsIn(log());
    QCOMPARE(runs.size(), 1);
    // The converter gets bare names and runs in the work folder, so neither the user's folder nor
    // the chosen name reaches its command line.
    QCOMPARE(runs[0].words(), QStringList({"bmconv.exe", "/u", "temp.mbm", "temp.bmp"}));
    QCOMPARE(runs[0].folder, canonical(wf()));
    // The stub keeps the input it was given beside its log; it must equal the chosen file byte for
    // byte, even when that is named blue.png.
    QCOMPARE(readBytes(log() + QStringLiteral(".mbm")), greySkinMbm());
    QVERIFY(m_window->skin() == skinOf(strip));
    QCOMPARE(m_window->windowTitle(), QLatin1Char('[') + name + QLatin1Char(']'));
    QVERIFY(tempFilesGone());
    QCOMPARE(readBytes(chosen), greySkinMbm());
}

void TestSkinFiles::open_mbmIgnoresStaleConverterOutput()
{
    // A temp.bmp left by an earlier run must not be taken for this file's skin.
    writePicture(distinctStrip(), joinPath(wf(), QStringLiteral("temp.bmp")), PictureKind::Bmp);
    // An idle stub logs its run but writes no output. The temp.bmp left above is a valid skin, so
    // it would load without complaint if it were not removed before the run.
    installStub(StubMode::Idle);
    writeBytes(user(QStringLiteral("blue.mbm")), greySkinMbm());
    answer(true, user(QStringLiteral("blue.mbm")));
    m_window->control<QAction>("mmOpen")->trigger();
    QCOMPARE(runsIn(log()).size(), 1);
    QCOMPARE(m_prompts->messages.size(), 1);
    const auto& m = m_prompts->messages[0];
    QCOMPARE(m.title, QStringLiteral("LumaplateEditor"));
    // The sentence names the user's file; the converter's files only the details.
    QVERIFY2(m.text.startsWith(user(QStringLiteral("blue.mbm"))) && !m.text.contains("temp."),
             qPrintable(m.text));
    QVERIFY2(m.details.contains(QLatin1String("temp.bmp")), qPrintable(m.details));
    QVERIFY(!m_window->hasSkin());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("LumaplateEditor"));
}

void TestSkinFiles::new_twiceGivesSameSkin()
{
    m_window->mmNewClick();
    const Skin first = m_window->skin();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("[New.mbm]"));
    // Puts another skin in between, so the second New has to replace something and cannot pass by
    // leaving the first skin in place.
    openBmp(distinctStrip(), QStringLiteral("other.bmp"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("[other.bmp]"));
    m_window->mmNewClick();
    QVERIFY(m_window->skin() == first);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("[New.mbm]"));
    // A fixed value as well, since two equal but wrong skins would pass the comparison above.
    QCOMPARE(m_window->skin().colour(SkinColourId::SelMenu), skinColourFromRgb(0xC0, 0xC0, 0xC0));
}
