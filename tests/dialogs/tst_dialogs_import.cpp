/*
 * Tests the dialog that cuts a 176x208 screen picture into four bands and puts the chosen ones
 * into the skin. The bands start at rows 0, 20, 172 and 188 and are 20, 152, 16 and 20 rows high,
 * which adds up to 208. Some tests drive TfmLoadScrCont directly and read the result from
 * editedSkin(). Others open it through the main window, with whenModal() acting on the open
 * dialog, to see what reaches the window's skin, title and composed screens. In both, the file
 * answer is queued before the load that uses it.
 */
#include "tst_dialogs.h"

// ---- contacts screen import ----

void TestDialogs::import_startsEmptyOverTheSkin()
{
    TfmLoadScrCont dlg(m_fm->lang(), m_skin0);
    QCOMPARE(dlg.size(), QSize(330, 258));
    QCOMPARE(dlg.windowTitle(), m_fm->lang().row(Row::LoadScrCont));
    const QImage shown = dlg.control<ImageControl>("Image")->picture();
    QCOMPARE(shown.size(), QSize(176, 208));
    QCOMPARE(band(shown, 0, 20), m_skin0.element(SkinElementId::TopCont));
    QCOMPARE(band(shown, 20, 152), m_skin0.element(SkinElementId::BgCont));
    QCOMPARE(band(shown, 172, 16), m_skin0.element(SkinElementId::UIN));
    QCOMPARE(band(shown, 188, 20), m_skin0.element(SkinElementId::Bottom));
    // Each overlay stands 8 pixels below its band's first row: 0, 20, 172 and 188 become 8, 28,
    // 180 and 196. The overlays therefore join without a gap.
    QCOMPARE(dlg.control<ImageControl>("imTop")->geometry(), QRect(144, 8, 176, 20));
    QCOMPARE(dlg.control<ImageControl>("imBg")->geometry(), QRect(144, 28, 176, 152));
    QCOMPARE(dlg.control<ImageControl>("imUIN")->geometry(), QRect(144, 180, 176, 16));
    QCOMPARE(dlg.control<ImageControl>("imBottom")->geometry(), QRect(144, 196, 176, 20));
    // A null picture means that nothing has been loaded into the overlay yet.
    for (ImageControl* im : overlaysOf(dlg))
        QVERIFY(im->picture().isNull());
    // The boxes start checked but locked, so a first load takes all four bands unless the user
    // then clears some.
    for (QCheckBox* cb : boxesOf(dlg)) {
        QVERIFY(cb->isChecked());
        QVERIFY(!cb->isEnabled());
    }
    QVERIFY(!dlg.control<QPushButton>("btOK")->isEnabled());
    QCOMPARE(dlg.control<QGroupBox>("GroupBox")->geometry(), QRect(8, 48, 129, 169));
    QCOMPARE(dlg.control<QGroupBox>("GroupBox")->title(), m_fm->lang().row(Row::ScreenElements));
    const auto checks = boxesOf(dlg);
    const std::tuple<QCheckBox*, int, int> boxes[] = {{checks[0], 24, Row::ImportTop},
                                                      {checks[1], 64, Row::ImportBg},
                                                      {checks[2], 104, Row::ImportUIN},
                                                      {checks[3], 144, Row::ImportBottom}};
    // Positions are relative to the group box, which is why the parent is checked first. The boxes
    // are 40 pixels apart, from 24 to 144.
    for (const auto& [cb, top, row] : boxes) {
        QCOMPARE(cb->parentWidget(), dlg.control<QGroupBox>("GroupBox"));
        QCOMPARE(cb->pos(), QPoint(8, top));
        QCOMPARE(cb->text(), m_fm->lang().row(row));
    }
    QCOMPARE(dlg.control<QPushButton>("btLoad")->geometry(), QRect(32, 8, 75, 25));
    QCOMPARE(dlg.control<QPushButton>("btOK")->geometry(), QRect(152, 224, 75, 25));
    QCOMPARE(dlg.control<QPushButton>("btCancel")->geometry(), QRect(240, 224, 75, 25));
    QCOMPARE(dlg.control<QPushButton>("btLoad")->text(), m_fm->lang().row(Row::Load));
}

void TestDialogs::import_loadCutsTheBands()
{
    const QImage screen = patterned(176, 208, 3);
    TfmLoadScrCont dlg(m_fm->lang(), m_skin0);
    // A load that failed leaves its file's name in the open dialog.
    queueOpen(brokenFixture(QStringLiteral("stale.bmp")));
    // The slot is called directly because an unreadable file makes it throw, and Qt doesn't
    // support exceptions passing through its signal delivery, as they would with click().
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, dlg.btLoadClick());
    queueOpen(fixture(QStringLiteral("screen.bmp"), screen, "BMP"));
    dlg.control<QPushButton>("btLoad")->click();

    // Index 1 is the second file dialog. Its name field has to be empty although the first load
    // failed.
    QCOMPARE(m_prompts.shownFileDialogs.at(1).fileName, QString());
    QCOMPARE(m_prompts.shownFileDialogs.at(1).filter, m_fm->lang().row(Row::FilterOpenPicture));
    // The failed load reports itself by the exception alone, so even after it no message has been
    // shown.
    QVERIFY(m_prompts.messages.isEmpty());
    QCOMPARE(dlg.control<ImageControl>("imTop")->picture(), band(screen, 0, 20));
    QCOMPARE(dlg.control<ImageControl>("imBg")->picture(), band(screen, 20, 152));
    QCOMPARE(dlg.control<ImageControl>("imUIN")->picture(), band(screen, 172, 16));
    QCOMPARE(dlg.control<ImageControl>("imBottom")->picture(), band(screen, 188, 20));
    for (QCheckBox* cb : boxesOf(dlg))
        QVERIFY(cb->isEnabled() && cb->isChecked());
    QVERIFY(dlg.control<QPushButton>("btOK")->isEnabled());
    // A good load moves the focus to OK, so Return can confirm at once.
    QCOMPARE(dlg.focusWidget(), dlg.control<QPushButton>("btOK"));
    // The preview underneath keeps showing the skin.
    QCOMPARE(band(dlg.control<ImageControl>("Image")->picture(), 20, 152),
             m_skin0.element(SkinElementId::BgCont));
}

void TestDialogs::import_refusedSizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("afterAcceptedLoad");
    // 208x176 has as many pixels as the right size, so only a check of width and height refuses
    // it. The other two sizes are one row too tall and one column too narrow.
    QTest::newRow("208x176 first") << QSize(208, 176) << false;
    QTest::newRow("176x209 first") << QSize(176, 209) << false;
    QTest::newRow("175x208 first") << QSize(175, 208) << false;
    QTest::newRow("208x176 after a load") << QSize(208, 176) << true;
    QTest::newRow("176x209 after a load") << QSize(176, 209) << true;
    QTest::newRow("175x208 after a load") << QSize(175, 208) << true;
}

void TestDialogs::import_refusedSizes()
{
    QFETCH(QSize, size);
    QFETCH(bool, afterAcceptedLoad);
    const QImage accepted = patterned(176, 208, 11);
    TfmLoadScrCont dlg(m_fm->lang(), m_skin0);
    // With an earlier good load and one cleared box, the dialog has a state that the refused load
    // could spoil.
    if (afterAcceptedLoad) {
        queueOpen(fixture(QStringLiteral("good.png"), accepted, "PNG"));
        dlg.btLoadClick();
        dlg.control<QCheckBox>("cbUIN")->click();
    }
    queueOpen(
        fixture(QStringLiteral("bad.bmp"), patterned(size.width(), size.height(), 12), "BMP"));
    dlg.btLoadClick();

    // One message is expected in both cases, which also shows that the accepted load raised none.
    QCOMPARE(m_prompts.messages.size(), 1);
    QCOMPARE(m_prompts.messages.at(0).parent.data(), &dlg);
    QCOMPARE(m_prompts.messages.at(0).title, m_fm->lang().row(Row::Error));
    QCOMPARE(m_prompts.messages.at(0).text, m_fm->lang().row(Row::ScreenSizeMismatch));
    QCOMPARE(m_prompts.messages.at(0).icon, MessageIcon::Error);
    // A refusal leaves the controls as they were: locked if nothing was loaded before, usable if
    // something was.
    QCOMPARE(dlg.control<QPushButton>("btOK")->isEnabled(), afterAcceptedLoad);
    QCOMPARE(dlg.control<QCheckBox>("cbBg")->isEnabled(), afterAcceptedLoad);
    if (!afterAcceptedLoad) {
        QVERIFY(dlg.control<ImageControl>("imBg")->picture().isNull());
        return;
    }
    QVERIFY(!dlg.control<QCheckBox>("cbUIN")->isChecked());
    QVERIFY(dlg.control<ImageControl>("imUIN")->isHidden());
    // The patterns differ, 11 for the accepted picture and 12 for the refused one, so a band taken
    // from the wrong file would show here. UIN comes from the starting skin because its box was
    // cleared.
    const Skin skin = dlg.editedSkin();
    QCOMPARE(skin.element(SkinElementId::TopCont), band(accepted, 0, 20));
    QCOMPARE(skin.element(SkinElementId::BgCont), band(accepted, 20, 152));
    QCOMPARE(skin.element(SkinElementId::UIN), m_skin0.element(SkinElementId::UIN));
    QCOMPARE(skin.element(SkinElementId::Bottom), band(accepted, 188, 20));
}

void TestDialogs::import_readsByExtensionAndAnyDepth_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<bool>("readable");
    // The name's extension picks the reader, in upper or lower case, and the format column says
    // what the file really holds. Where the two disagree the file can't be read.
    QTest::newRow("PNG upper case") << "shot.PNG"
                                    << "PNG" << false << true;
    QTest::newRow("png mixed case") << "shot.pnG"
                                    << "PNG" << false << true;
    QTest::newRow("BMP data named png") << "shot.png"
                                        << "BMP" << false << false;
    QTest::newRow("bmp") << "shot.bmp"
                         << "BMP" << false << true;
    // A name without an extension is read as BMP.
    QTest::newRow("no extension") << "shot"
                                  << "BMP" << false << true;
    QTest::newRow("PNG data named bmp") << "shot.bmp"
                                        << "PNG" << false << false;
    QTest::newRow("8-bit palette bmp") << "shot8.bmp"
                                       << "BMP" << true << true;
    QTest::newRow("8-bit palette png") << "shot8.png"
                                       << "PNG" << true << true;
}

void TestDialogs::import_readsByExtensionAndAnyDepth()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    QFETCH(bool, indexed);
    QFETCH(bool, readable);
    QImage screen = patterned(176, 208, 21);
    if (indexed) {
        // Reducing to 256 colours may change pixels, so the expected picture is made from the
        // reduced one and not from the pattern.
        screen = screen.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        QCOMPARE(screen.format(), QImage::Format_Indexed8);
    }
    queueOpen(fixture(name, screen, qPrintable(format)));
    // Both file formats are lossless, so the bands can be compared pixel by pixel after the
    // conversion to RGB888.
    const QImage expected = screen.convertToFormat(QImage::Format_RGB888);
    TfmLoadScrCont dlg(m_fm->lang(), m_skin0);
    if (readable) {
        dlg.btLoadClick();
        QVERIFY(m_prompts.messages.isEmpty());
        QCOMPARE(dlg.control<ImageControl>("imBg")->picture(), band(expected, 20, 152));
        QCOMPARE(dlg.control<ImageControl>("imBottom")->picture(), band(expected, 188, 20));
    } else {
        // Called directly, not by click(), so that the exception reaches the macro without
        // crossing Qt's signal delivery.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, dlg.btLoadClick());
        QVERIFY(!dlg.control<QPushButton>("btOK")->isEnabled());
        QVERIFY(dlg.control<ImageControl>("imTop")->picture().isNull());
    }
}

void TestDialogs::import_checkBoxesChooseTheBands_data()
{
    QTest::addColumn<bool>("top");
    QTest::addColumn<bool>("bg");
    QTest::addColumn<bool>("uin");
    QTest::addColumn<bool>("bottom");
    // True keeps a band's box checked, false clears it.
    QTest::newRow("all four") << true << true << true << true;
    QTest::newRow("background cleared") << true << false << true << true;
    QTest::newRow("only the bottom bar") << false << false << false << true;
    QTest::newRow("top and UIN") << true << false << true << false;
    QTest::newRow("all cleared") << false << false << false << false;
}

void TestDialogs::import_checkBoxesChooseTheBands()
{
    QFETCH(bool, top);
    QFETCH(bool, bg);
    QFETCH(bool, uin);
    QFETCH(bool, bottom);
    const QImage screen = patterned(176, 208, 8);
    queueOpen(fixture(QStringLiteral("screen.png"), screen, "PNG"));
    TfmLoadScrCont dlg(m_fm->lang(), m_skin0);
    dlg.btLoadClick();

    // Ties each check box to its overlay, its skin element and the rows it stands for, so that one
    // loop can check all four.
    struct Case
    {
        QCheckBox* cb;
        ImageControl* overlay;
        bool keep;
        SkinElementId element;
        int first, height;
    };
    const Case cases[] = {
        {dlg.control<QCheckBox>("cbTop"), dlg.control<ImageControl>("imTop"), top,
         SkinElementId::TopCont, 0, 20},
        {dlg.control<QCheckBox>("cbBg"), dlg.control<ImageControl>("imBg"), bg,
         SkinElementId::BgCont, 20, 152},
        {dlg.control<QCheckBox>("cbUIN"), dlg.control<ImageControl>("imUIN"), uin,
         SkinElementId::UIN, 172, 16},
        {dlg.control<QCheckBox>("cbBottom"), dlg.control<ImageControl>("imBottom"), bottom,
         SkinElementId::Bottom, 188, 20},
    };
    // The load leaves all boxes checked, so one click clears a box.
    for (const Case& c : cases)
        if (!c.keep) c.cb->click();
    // Clearing and checking again ends where it started.
    dlg.control<QCheckBox>("cbTop")->click();
    // Two more clicks keep the state in either case. Where the row clears the top band, the box
    // goes from cleared to checked and back to cleared.
    dlg.control<QCheckBox>("cbTop")->click();

    const Skin skin = dlg.editedSkin();
    for (const Case& c : cases) {
        QCOMPARE(c.overlay->isHidden(), !c.keep);
        // A cleared band falls back to the element of the starting skin, so it is neither blank
        // nor missing.
        QCOMPARE(skin.element(c.element),
                 c.keep ? band(screen, c.first, c.height) : m_skin0.element(c.element));
        QCOMPARE(skin.element(c.element).format(), QImage::Format_RGB888);
    }
    // The import may touch its own four elements only; the other elements and the colours have to
    // come through unchanged.
    for (const ElementPlace& p : ElementPlaces)
        if (p.id != SkinElementId::TopCont && p.id != SkinElementId::BgCont &&
            p.id != SkinElementId::UIN && p.id != SkinElementId::Bottom)
            QCOMPARE(skin.element(p.id), m_skin0.element(p.id));
    QVERIFY(skin.colours == m_skin0.colours);
}

void TestDialogs::import_secondLoadKeepsClearedBoxes()
{
    // Different patterns, so a band left over from the first file can't pass for one of the
    // second.
    const QImage first = patterned(176, 208, 30);
    const QImage second = patterned(176, 208, 31);
    TfmLoadScrCont dlg(m_fm->lang(), m_skin0);
    queueOpen(fixture(QStringLiteral("first.bmp"), first, "BMP"));
    dlg.btLoadClick();
    dlg.control<QCheckBox>("cbBg")->click();
    queueOpen(fixture(QStringLiteral("second.bmp"), second, "BMP"));
    dlg.btLoadClick();

    QVERIFY(!dlg.control<QCheckBox>("cbBg")->isChecked());
    // This test never shows the dialog, so isVisible() would be false for every overlay.
    // isHidden() tells which ones were hidden on purpose.
    QVERIFY(dlg.control<ImageControl>("imBg")->isHidden());
    QVERIFY(!dlg.control<ImageControl>("imTop")->isHidden());
    QCOMPARE(dlg.control<ImageControl>("imTop")->picture(), band(second, 0, 20));
    // The hidden overlay is refilled too, so it keeps no band of the first file.
    QCOMPARE(dlg.control<ImageControl>("imBg")->picture(), band(second, 20, 152));
    QCOMPARE(dlg.control<ImageControl>("imUIN")->picture(), band(second, 172, 16));
    QCOMPARE(dlg.control<ImageControl>("imBottom")->picture(), band(second, 188, 20));
}

void TestDialogs::import_okWritesChosenBandsOnly()
{
    const QImage screen = patterned(176, 208, 50);
    const QString file = fixture(QStringLiteral("contacts.png"), screen, "PNG");
    // The callback has to be in place before mmLoadScrContClick() opens the dialog, because it
    // acts while the dialog is open.
    whenModal<TfmLoadScrCont>([&](TfmLoadScrCont* d) {
        QVERIFY(!d->control<QPushButton>("btOK")->isEnabled());
        // Shows that the dialog was given the main window's current skin.
        QCOMPARE(band(d->control<ImageControl>("Image")->picture(), 172, 16),
                 m_skin0.element(SkinElementId::UIN));
        queueOpen(file);
        d->control<QPushButton>("btLoad")->click();
        d->control<QCheckBox>("cbBg")->click();
        // click() doesn't move the focus, so it is still on OK, where the load put it, and Return
        // confirms.
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    });
    m_fm->mmLoadScrContClick();

    QCOMPARE(m_fm->skin().element(SkinElementId::TopCont), band(screen, 0, 20));
    QCOMPARE(m_fm->skin().element(SkinElementId::BgCont), m_skin0.element(SkinElementId::BgCont));
    QCOMPARE(m_fm->skin().element(SkinElementId::UIN), band(screen, 172, 16));
    QCOMPARE(m_fm->skin().element(SkinElementId::Bottom), band(screen, 188, 20));
    // The star marks a skin with unsaved changes.
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[New.mbm*]"));
}

void TestDialogs::import_closingWithoutOkChangesNothing_data()
{
    QTest::addColumn<int>("way"); // 0 Cancel, 1 the close box, 2 Escape
    QTest::newRow("Cancel") << 0;
    QTest::newRow("close box") << 1;
    QTest::newRow("Escape") << 2;
}

void TestDialogs::import_closingWithoutOkChangesNothing()
{
    QFETCH(int, way);
    const QString file = fixture(QStringLiteral("contacts.bmp"), patterned(176, 208, 60), "BMP");
    bool closed = false;
    // Takes its snapshot of the screens here, before the dialog opens, so a screen composed later
    // is counted.
    const ComposedScreens composing(*m_fm);
    whenModal<TfmLoadScrCont>([&](TfmLoadScrCont* d) {
        queueOpen(file);
        d->control<QPushButton>("btLoad")->click();
        QVERIFY(d->control<QPushButton>("btOK")->isEnabled());
        // Escape goes to the focused control, as a real key press would, or to the dialog itself
        // if nothing has the focus.
        if (way == 1)
            d->close();
        else if (way == 2)
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
        else
            d->control<QPushButton>("btCancel")->click();
        // The result is noted before the fallback close. Without that close, a dialog that ignored
        // the chosen way would stay open and hold up the test run.
        closed = !d->isVisible();
        if (!closed) d->close();
    });
    m_fm->mmLoadScrContClick();
    // Starts as false, so this also fails if the callback never got as far as setting it.
    QVERIFY(closed);
    // A picture was loaded and OK was enabled, yet neither the skin, the screens nor the title may
    // show any of it.
    QVERIFY(m_fm->skin() == m_skin0);
    QCOMPARE(*composing, 0);
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[New.mbm]"));
}

void TestDialogs::import_okWithAllClearedStillRecomposes()
{
    const ComposedScreens composing(*m_fm);
    const QString file = fixture(QStringLiteral("contacts.bmp"), patterned(176, 208, 70), "BMP");
    whenModal<TfmLoadScrCont>([&](TfmLoadScrCont* d) {
        queueOpen(file);
        d->control<QPushButton>("btLoad")->click();
        // After the load each box is checked, so one click on each clears all four.
        for (QCheckBox* cb : boxesOf(*d))
            cb->click();
        d->control<QPushButton>("btOK")->click();
    });
    m_fm->mmLoadScrContClick();
    QVERIFY(m_fm->skin() == m_skin0);
    // The skin is the same as before, so only the composed screens tell OK from Cancel here:
    // Cancel composes none, OK at least one.
    QVERIFY(*composing > 0);
}
