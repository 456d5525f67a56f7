/*
 * Drives the skin map dialog as a user would and checks what reaches the main window. Most tests
 * register a lambda with whenModal and then call mmMapClick, which opens the dialog; the lambda
 * works the controls and closes it, and the checks after the call look at the main window's skin,
 * title and screens. Answers for nested file and colour dialogs are queued in m_prompts before the
 * step that asks for them. m_skin0 is the reference for what the skin held before an edit. The
 * label test builds its dialog with newMap and needs no modal run.
 */
#include "tst_dialogs.h"

#include "TestWindows.h"

#include <QApplication>

// ---- skin map through the Edit menu command ----

void TestDialogs::map_showsTheSkinByName()
{
    // Registered ahead of mmMapClick, because that call comes back only once the dialog has
    // closed.
    whenModal<TfmMap>([&](TfmMap* d) {
        QCOMPARE(d->windowTitle(), m_fm->lang().row(Row::SkinMap) + QStringLiteral(" [New.mbm]"));
        QCOMPARE(d->size(), QSize(713, 561));
        for (const ElementPlace& p : ElementPlaces) {
            // Controls are found by object name, a prefix plus the name in the table. findChild
            // gives null when nothing matches, so the check below names the culprit before the
            // pointer is used.
            auto* im = d->findChild<ImageControl*>(QStringLiteral("im") + QLatin1String(p.name));
            QVERIFY2(im, p.name);
            QCOMPARE(im->size(), QSize(p.width, p.height));
            QCOMPARE(im->picture(), m_skin0.element(p.id));
        }
        for (const ColourPlace& c : ColourPlaces) {
            auto* panel = d->findChild<ColourPanel*>(QStringLiteral("p") + QLatin1String(c.name));
            QVERIFY2(panel, c.name);
            QCOMPARE(panel->colour(), m_skin0.colour(c.id));
            // The palette is compared as well as the stored value, since a panel could hold the
            // right colour and still paint another.
            QCOMPARE(panel->palette().color(QPalette::Window).rgb(),
                     skinColourToQRgb(m_skin0.colour(c.id)));
        }
        // The designed places, inside the two group boxes.
        const std::pair<SkinElementId, QPoint> imagePlaces[] = {
            {SkinElementId::Bottom, {168, 24}},    {SkinElementId::UIN, {168, 52}},
            {SkinElementId::TopCont, {168, 80}},   {SkinElementId::BgCont, {168, 112}},
            {SkinElementId::SelCont1, {168, 276}}, {SkinElementId::SelCont2, {168, 304}},
            {SkinElementId::Ind, {168, 332}},      {SkinElementId::TopSet, {512, 24}},
            {SkinElementId::BgSet, {512, 56}},     {SkinElementId::SelSet, {512, 104}},
            {SkinElementId::TopChat, {512, 152}},  {SkinElementId::BgChat, {512, 184}},
            {SkinElementId::SelAcc, {512, 324}}};
        // pos() is relative to the parent widget, so the parent is checked first; the same point
        // in another group box would be another place on screen.
        for (const auto& [id, at] : imagePlaces) {
            QCOMPARE(mapImage(*d, id)->parentWidget(), d->control<QGroupBox>("gbImages"));
            QCOMPARE(mapImage(*d, id)->pos(), at);
        }
        // Three columns, at x 184, 416 and 656. The last one is not evenly spaced: its rows stand
        // at 24, 56, 86 and 118.
        const std::pair<SkinColourId, QPoint> panelPlaces[] = {
            {SkinColourId::FontOutMes, {184, 24}},  {SkinColourId::FontInMes, {184, 48}},
            {SkinColourId::FontStatMes, {184, 72}}, {SkinColourId::BgMenu, {184, 96}},
            {SkinColourId::SelMenu, {184, 120}},    {SkinColourId::FontCont, {416, 24}},
            {SkinColourId::FontGroup, {416, 48}},   {SkinColourId::FontBottom, {416, 72}},
            {SkinColourId::FontMenu, {416, 96}},    {SkinColourId::FontSet, {416, 120}},
            {SkinColourId::FontClock, {656, 24}},   {SkinColourId::FontAcc, {656, 56}},
            {SkinColourId::FontNickUIN, {656, 86}}, {SkinColourId::FontInd, {656, 118}}};
        for (const auto& [id, at] : panelPlaces) {
            QCOMPARE(mapPanel(*d, id)->parentWidget(), d->control<QGroupBox>("gbColors"));
            QCOMPARE(mapPanel(*d, id)->pos(), at);
        }
        // With nothing edited yet there is nothing to confirm, so OK is disabled and the dialog is
        // left through Cancel.
        QVERIFY(!d->control<QPushButton>("btOK")->isEnabled());
        QCOMPARE(d->control<QPushButton>("btOK")->geometry(), QRect(536, 528, 75, 25));
        QCOMPARE(d->control<QPushButton>("btCancel")->geometry(), QRect(624, 528, 75, 25));
        d->control<QPushButton>("btCancel")->click();
    });
    m_fm->mmMapClick();
    // Looking and cancelling is no edit: the title must carry no asterisk.
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[New.mbm]"));
}

// The dialog lists outgoing before incoming messages; a positional copy would swap them.
void TestDialogs::map_okWritesEverythingBackByName()
{
    const QImage newBg = patterned(176, 152, 99);
    const QString file = fixture(QStringLiteral("bg.bmp"), newBg, "BMP");
    const QColor outgoing(0x12, 0x34, 0x56);
    whenModal<TfmMap>([&](TfmMap* d) {
        // The file answer has to be waiting before the action is triggered, because the load
        // command asks for it while it runs.
        queueOpen(file);
        // Takes the place of a right click on the picture: the menu commands act on the element
        // set here.
        d->setPopupComponent(mapImage(*d, SkinElementId::BgCont));
        d->control<QAction>("pmLoad")->trigger();
        m_prompts.colourAnswers.append(outgoing);
        ColourPanel* p = mapPanel(*d, SkinColourId::FontOutMes);
        // A real mouse event, so the path from the panel's click to the colour dialog is covered
        // too; other tests call pClick directly.
        QTest::mouseClick(p, Qt::LeftButton, {}, p->rect().center());
        QCOMPARE(m_prompts.shownColours.size(), 1);
        // The colour dialog must open on the colour the panel has now, which is still the one from
        // the unedited skin.
        QCOMPARE(m_prompts.shownColours.at(0).rgb(),
                 skinColourToQRgb(m_skin0.colour(SkinColourId::FontOutMes)));
        d->control<QPushButton>("btOK")->click();
    });
    m_fm->mmMapClick();

    QVERIFY(m_prompts.messages.isEmpty());
    // A copy of the starting skin with just the two edits applied. Comparing every element and
    // colour with it catches a value written to the wrong place as well as one not written at all.
    Skin expected = m_skin0;
    expected.element(SkinElementId::BgCont) = newBg;
    expected.colour(SkinColourId::FontOutMes) = skinColourFromRgb(0x12, 0x34, 0x56);
    for (const ElementPlace& p : ElementPlaces) {
        QCOMPARE(m_fm->skin().element(p.id), expected.element(p.id));
        QCOMPARE(m_fm->skin().element(p.id).format(), QImage::Format_RGB888);
    }
    for (const ColourPlace& c : ColourPlaces)
        QCOMPARE(m_fm->skin().colour(c.id), expected.colour(c.id));
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[New.mbm*]"));
}

void TestDialogs::map_enterAfterAChangeConfirms()
{
    whenModal<TfmMap>([&](TfmMap* d) {
        m_prompts.colourAnswers.append(QColor(Qt::red));
        d->pClick(mapPanel(*d, SkinColourId::FontInd));
        // A colour change moves the focus to OK, so the Return sent to the focus widget confirms
        // the dialog without a click on the button.
        QCOMPARE(d->focusWidget(), d->control<QPushButton>("btOK"));
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    });
    m_fm->mmMapClick();
    QCOMPARE(m_fm->skin().colour(SkinColourId::FontInd), skinColourFromRgb(255, 0, 0));
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[New.mbm*]"));
}

void TestDialogs::map_closingWithoutOkChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "escape";
    // The test has no branch for this word: whatever is neither "cancel" nor "escape" ends in
    // d->close().
    QTest::newRow("close box") << "close";
}

void TestDialogs::map_closingWithoutOkChangesNothing()
{
    QFETCH(QString, how);
    const QString file =
        fixture(QStringLiteral("bottom.png"), plain(176, 20, qRgb(9, 9, 9)), "PNG");
    // Created before the dialog opens, so that its count covers the edits inside the dialog as
    // well as the closing.
    const ComposedScreens composing(*m_fm);
    bool closed = false;
    whenModal<TfmMap>([&](TfmMap* d) {
        queueOpen(file);
        d->setPopupComponent(mapImage(*d, SkinElementId::Bottom));
        d->pmLoadClick();
        m_prompts.colourAnswers.append(QColor(Qt::green));
        d->pClick(mapPanel(*d, SkinColourId::BgMenu));
        // Proves that the edits were taken up by the dialog. Without this an unchanged skin at the
        // end would show nothing.
        QVERIFY(d->control<QPushButton>("btOK")->isEnabled());
        if (how == QLatin1String("cancel"))
            d->control<QPushButton>("btCancel")->click();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
        else
            d->close();
        // Noted while the dialog can still be asked; the check itself waits until mmMapClick has
        // returned.
        closed = !d->isVisible();
    });
    m_fm->mmMapClick();
    QVERIFY(closed);
    QVERIFY(m_fm->skin() == m_skin0);
    QCOMPARE(*composing, 0);
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[New.mbm]"));
}

void TestDialogs::map_titleCarriesOneMark()
{
    // Two confirmed edits in a row, first to black (0, 0, 0) and then to (1, 1, 1). The second one
    // meets a title that is already marked and must leave "[New.mbm*]", not add another asterisk.
    for (int i = 0; i < 2; ++i) {
        whenModal<TfmMap>([&](TfmMap* d) {
            m_prompts.colourAnswers.append(QColor(i, i, i));
            d->pClick(mapPanel(*d, SkinColourId::FontCont));
            d->control<QPushButton>("btOK")->click();
        });
        m_fm->mmMapClick();
    }
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[New.mbm*]"));

    // A save takes the mark away, the next confirmed edit sets it again.
    const QString saved = QDir(m_dir->path()).filePath(QStringLiteral("lumplat_saved.png"));
    m_prompts.fileAnswers.append({true, saved, 3});
    runCommand(nullptr, [&] { m_fm->mmSaveClick(); });
    QVERIFY(QFile::exists(saved));
    // Kept as the base for the last comparison, so the test does not have to spell out how a saved
    // file appears in the title.
    const QString afterSave = m_fm->windowTitle();
    QVERIFY2(!afterSave.contains(QLatin1Char('*')), qPrintable(afterSave));
    whenModal<TfmMap>([&](TfmMap* d) {
        m_prompts.colourAnswers.append(QColor(Qt::blue));
        d->pClick(mapPanel(*d, SkinColourId::FontCont));
        d->control<QPushButton>("btOK")->click();
    });
    m_fm->mmMapClick();
    // Cuts the closing bracket and puts the mark before it: a title "[a.png]" would have to become
    // "[a.png*]".
    QCOMPARE(m_fm->windowTitle(), afterSave.left(afterSave.size() - 1) + QStringLiteral("*]"));
}

void TestDialogs::map_okRecomposesScreens()
{
    const ComposedScreens composing(*m_fm);
    whenModal<TfmMap>([&](TfmMap* d) {
        m_prompts.colourAnswers.append(QColor(Qt::red));
        d->pClick(mapPanel(*d, SkinColourId::FontCont));
        d->control<QPushButton>("btOK")->click();
    });
    m_fm->mmMapClick();
    // Only that screens were composed matters here; how many is left open.
    QVERIFY(*composing > 0);
    // The current screen is shown again, in the main window and the phone frame.
    const QImage& current = m_fm->screens()[ScreenId::ScrAcc];
    // Both controls are compared with the stored screen and not with each other, so two equally
    // outdated pictures would still fail.
    QCOMPARE(m_fm->control<ImageControl>("Image")->picture(), current);
    QCOMPARE(m_fm->phoneFrame()->Image->picture(), current);
}

// Each label sits left of its picture, centred on it, clear of every picture,
// panel and other label, and inside its group.
void TestDialogs::map_labelsStandBesideTheirPictures_data()
{
    addLanguageRows();
}

void TestDialogs::map_labelsStandBesideTheirPictures()
{
    QFETCH(int, language);
    // The language is applied before the dialog is built, so that the labels are measured with
    // that language's texts.
    m_fm->settings().Language = language;
    m_fm->ApplyLanguage();
    auto map = newMap();
    QCOMPARE(map->control<QGroupBox>("gbImages")->geometry(), QRect(8, 8, 697, 361));
    QCOMPARE(map->control<QGroupBox>("gbColors")->geometry(), QRect(8, 376, 697, 145));
    QList<QRect> labels, pictures;
    for (const ElementPlace& p : ElementPlaces) {
        const QRect im = mapImage(*map, p.id)->geometry();
        const QRect la = mapLabel(*map, p.id)->geometry();
        // The picture's x tells the column: those at 168 have labels starting at 8, the others, at
        // 512, have labels starting at 360.
        QCOMPARE(la.left(), im.left() == 168 ? 8 : 360);
        // Centres by whole-number halves. A picture 20 high at top 24 with a label 16 high gives
        // 24 + 10 - 8 = 26.
        QCOMPARE(la.top(), im.top() + im.height() / 2 - la.height() / 2);
        // QRect::right() is the last column inside the rectangle, so a label may touch its picture
        // but not share a pixel with it.
        QVERIFY2(la.right() < im.left(), p.name);
        // Looks for a backslash followed by the letter n, not for a line break: an escape from the
        // language text must not appear as it stands.
        QVERIFY(!mapLabel(*map, p.id)->text().contains(QLatin1String("\\n")));
        labels << la;
        pictures << im;
    }
    for (const ColourPlace& c : ColourPlaces) {
        const QRect pn = mapPanel(*map, c.id)->geometry();
        const QRect la = mapLabel(*map, c.id)->geometry();
        QCOMPARE(pn.size(), QSize(33, 17));
        // Here the right edge is fixed and the left one follows the text. For a panel at 184 and a
        // label 60 wide the label starts at 117 and ends at 176, leaving seven free pixels.
        QCOMPARE(la.left(), pn.left() - la.width() - 7);
        QCOMPARE(la.top(), pn.top() + 17 / 2 - la.height() / 2);
        // Both groups count from their own corner, so their rectangles would overlap in the lists.
        // 1000 is well past the 361 height of gbImages.
        labels << la.translated(0, 1000); // another group: keep apart from the element area
        pictures << pn.translated(0, 1000);
    }
    // Both lists grow together, so one size bounds both indexes. A label is checked against its
    // own picture too, but not against itself, which would always intersect.
    for (int i = 0; i < labels.size(); ++i) {
        for (int j = 0; j < labels.size(); ++j) {
            QVERIFY2(!labels[i].intersects(pictures[j]),
                     qPrintable(QStringLiteral("label %1, picture %2").arg(i).arg(j)));
            if (i != j)
                QVERIFY2(!labels[i].intersects(labels[j]),
                         qPrintable(QStringLiteral("labels %1, %2").arg(i).arg(j)));
        }
    }
    for (const ElementPlace& p : ElementPlaces)
        QVERIFY(
            map->control<QGroupBox>("gbImages")->rect().contains(mapLabel(*map, p.id)->geometry()));
    for (const ColourPlace& c : ColourPlaces)
        QVERIFY(
            map->control<QGroupBox>("gbColors")->rect().contains(mapLabel(*map, c.id)->geometry()));
    // A bit test, so any vertical alignment set along with the horizontal one does not matter.
    QVERIFY(mapLabel(*map, SkinColourId::FontNickUIN)->alignment() & Qt::AlignRight);
    QVERIFY(mapLabel(*map, SkinColourId::FontInd)->alignment() & Qt::AlignRight);
    QVERIFY(mapLabel(*map, SkinColourId::FontAcc)->alignment() & Qt::AlignLeft);
}

// Tab walks the elements' left column, their right column, the colours column by
// column, then the buttons; the label beside the control in focus is highlighted.
void TestDialogs::map_keyboardReachesEveryElementAndColour()
{
    // btOK is missing because it stays disabled without a change, and Tab passes over disabled
    // widgets. The second imBottom at the end shows that the walk wraps round.
    const QStringList expected = {
        "imBottom",  "imUIN",        "imTopCont",   "imBgCont",     "imSelCont1", "imSelCont2",
        "imInd",     "imTopSet",     "imBgSet",     "imSelSet",     "imTopChat",  "imBgChat",
        "imSelAcc",  "pFontOutMes",  "pFontInMes",  "pFontStatMes", "pBgMenu",    "pSelMenu",
        "pFontCont", "pFontGroup",   "pFontBottom", "pFontMenu",    "pFontSet",   "pFontClock",
        "pFontAcc",  "pFontNickUIN", "pFontInd",    "btCancel",     "imBottom"};
    QStringList seen;
    bool labelsShowFocus = true;
    whenModal<TfmMap>([&](TfmMap* d) {
        // Keyboard focus is dependable only in the active window, so the walk waits for that.
        QVERIFY(QTest::qWaitForWindowActive(d));
        mapImage(*d, SkinElementId::Bottom)->setFocus();
        seen << d->focusWidget()->objectName();
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
            seen << d->focusWidget()->objectName();
            const QString name = seen.constLast();
            if (name.startsWith(u"bt")) continue;
            // Swaps the control's prefix for the label's: "imBottom" loses two characters and
            // gives "laBottom", "pFontInd" loses one and gives "laFontInd".
            auto* label =
                d->findChild<QLabel*>(QStringLiteral("la") + name.mid(name.at(0) == u'i' ? 2 : 1));
            // One bad stop keeps the flag false to the end, and a missing label counts as bad
            // before it is used. The loop starts at 1, so the label of imBottom is checked only
            // when Tab comes back to it.
            labelsShowFocus = labelsShowFocus && label && label->autoFillBackground() &&
                              label->palette().color(QPalette::Window) ==
                                  label->palette().color(QPalette::Highlight);
        }
        d->control<QPushButton>("btCancel")->click();
    });
    m_fm->mmMapClick();
    QCOMPARE(seen, expected);
    QVERIFY(labelsShowFocus);
}

// Space or Enter on a colour opens the colour dialog, and the change hands the focus to
// OK, where Enter confirms; the menu key or Shift+F10 on an element opens its menu.
void TestDialogs::map_keysOpenTheColourDialogAndTheMenu_data()
{
    QTest::addColumn<int>("colourKey");
    QTest::addColumn<int>("menuKey");
    QTest::addColumn<int>("menuModifiers");
    // Two rows are enough to use each of the four keys once, as the colour and the menu parts do
    // not depend on each other.
    QTest::newRow("Space, menu key") << int(Qt::Key_Space) << int(Qt::Key_Menu) << 0;
    QTest::newRow("Enter, Shift+F10")
        << int(Qt::Key_Return) << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void TestDialogs::map_keysOpenTheColourDialogAndTheMenu()
{
    QFETCH(int, colourKey);
    QFETCH(int, menuKey);
    QFETCH(int, menuModifiers);
    const QColor chosen(0x21, 0x43, 0x65);
    QString menuOn; // the element the menu was opened for, named while the dialog lives
    bool menuShown = false;
    bool okFocused = false;
    whenModal<TfmMap>([&](TfmMap* d) {
        ImageControl* im = mapImage(*d, SkinElementId::TopSet);
        im->setFocus();
        // Armed before the key press so that it can fire while the menu is open. It records which
        // popup is up and closes it, so the test can go on.
        QTimer::singleShot(0, d, [&] {
            QWidget* popup = QApplication::activePopupWidget();
            menuShown = popup == d->control<QMenu>("pmElement");
            if (popup) popup->close();
        });
        QTest::keyClick(im, Qt::Key(menuKey), Qt::KeyboardModifiers(menuModifiers));
        if (const ImageControl* on = d->popupComponent()) menuOn = on->objectName();

        ColourPanel* p = mapPanel(*d, SkinColourId::FontGroup);
        p->setFocus();
        m_prompts.colourAnswers.append(chosen);
        QTest::keyClick(p, Qt::Key(colourKey));
        okFocused = d->focusWidget() == d->control<QPushButton>("btOK");
        // In the Enter row this is the second Return: the first went to the panel and must open
        // the colour dialog, this one goes to OK.
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        // A way out if Return did not confirm: the dialog still closes, mmMapClick returns and the
        // checks below report the failure.
        if (d->isVisible()) d->control<QPushButton>("btCancel")->click();
    });
    m_fm->mmMapClick();
    QVERIFY(menuShown);
    QCOMPARE(menuOn, QStringLiteral("imTopSet"));
    QCOMPARE(m_prompts.shownColours.size(), 1);
    QVERIFY(okFocused);
    QCOMPARE(m_fm->skin().colour(SkinColourId::FontGroup), skinColourFromQRgb(chosen.rgb()));
}
