/*
 * Drives the settings dialog through its controls and checks both what it shows and what it leaves
 * in the settings. A test builds a program folder and a ProgramSettings, opens TfmSet over them,
 * changes controls by mouse, keys or calls, and closes the dialog. The dialog works on the
 * caller's settings object but writes to it only on OK, so tests compare it before and after. The
 * chosen phone and language are not stored; the caller asks the dialog for them. Where Browse
 * could open a file dialog, ScriptedPrompts answers in its place.
 */
#include "tst_settings.h"

#include "TestWindows.h"

// ---- settings dialog ----

void tst_settings::dialog_startState_data()
{
    QTest::addColumn<bool>("checkImage");
    QTest::addColumn<bool>("checkEditor");
    QTest::addColumn<int>("language");
    QTest::newRow("all off, Czech") << false << false << 0;
    QTest::newRow("phone on, English") << true << false << 1;
    QTest::newRow("editor on, Russian") << false << true << 2;
    QTest::newRow("both on") << true << true << 1;
}

void tst_settings::dialog_startState()
{
    QFETCH(bool, checkImage);
    QFETCH(bool, checkEditor);
    QFETCH(int, language);
    PhoneFixture fx;
    ProgramSettings s = runDefaults();
    s.CheckImage = checkImage;
    s.CheckEditor = checkEditor;
    s.Language = language;
    s.EditorPath = "/some/editor";
    // Copied before the dialog exists, so that a constructor that writes to s is caught at the
    // end.
    const ProgramSettings before = s;
    TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);

    QCOMPARE(dlg.chbPhone->isChecked(), checkImage);
    QVERIFY(dlg.chbPhone->isEnabled());
    // The phone list follows its check box, while the box itself stays usable because the fixture
    // has phones to offer.
    QCOMPARE(dlg.cbSelPhone->isEnabled(), checkImage);
    QCOMPARE(dlg.chbEditor->isChecked(), checkEditor);
    QCOMPARE(dlg.edEditorPath->isEnabled(), checkEditor);
    QCOMPARE(dlg.btBrowse->isEnabled(), checkEditor);
    QCOMPARE(dlg.edEditorPath->text(), QStringLiteral("/some/editor"));
    QCOMPARE(dlg.cbSelLang->currentIndex(), language);
    // OK waits for a first change; Cancel can be used from the start.
    QVERIFY(!dlg.btOK->isEnabled());
    QVERIFY(dlg.btCancel->isEnabled());

    QStringList phones;
    for (int i = 0; i < dlg.cbSelPhone->count(); ++i)
        phones << dlg.cbSelPhone->itemText(i);
    // Of the six sections only these three name a picture file that exists, and they keep the
    // order of the list. Gone has no file on disk, NoFile names none, and Folder names a
    // directory.
    QCOMPARE(phones, QStringList({"Alpha", "Nokia 7610 black", "Beta"}));
    // The current phone is selected even when the check box is off and the list is disabled.
    QCOMPARE(dlg.selectedPhoneText(), QStringLiteral("Nokia 7610 black"));
    QCOMPARE(dlg.selectedLanguage(), language);

    QStringList langs;
    for (int i = 0; i < dlg.cbSelLang->count(); ++i)
        langs << dlg.cbSelLang->itemText(i);
    // The language names read the same under the English table: they do not follow the language of
    // the other texts.
    QCOMPARE(langs, QStringList({"Česky", "Anglicky", "Rusky"}));

    QCOMPARE(dlg.windowTitle(), QStringLiteral("Program settings"));
    QCOMPARE(dlg.gbPhone->title(), QStringLiteral("Phone's image"));
    QCOMPARE(dlg.chbPhone->text(), QStringLiteral("Use image"));
    QCOMPARE(dlg.gbLang->title(), QStringLiteral("Interface language"));
    QCOMPARE(dlg.gbEditor->title(), QStringLiteral("External tools"));
    QCOMPARE(dlg.chbEditor->text(), QStringLiteral("Bitmap editor"));
    QCOMPARE(dlg.btBrowse->text(), QStringLiteral("Browse\u2026"));
    QCOMPARE(dlg.btOK->text(), QStringLiteral("OK"));
    QCOMPARE(dlg.btCancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(dlg.size(), QSize(508, 233));

    QCOMPARE(describe(s), describe(before)); // opening changes nothing
}

// Each row is named after a control's object name, which the test uses to find it. The rectangles
// are relative to the parent, so chbPhone and chbEditor can both start at 24, 24.
void tst_settings::dialog_controlPlaces_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::newRow("gbPhone") << "fmSet" << QRect(8, 8, 249, 89);
    QTest::newRow("chbPhone") << "gbPhone" << QRect(24, 24, 137, 17);
    QTest::newRow("cbSelPhone") << "gbPhone" << QRect(24, 48, 201, 21);
    QTest::newRow("gbLang") << "fmSet" << QRect(264, 8, 233, 89);
    QTest::newRow("cbSelLang") << "gbLang" << QRect(24, 48, 185, 21);
    QTest::newRow("gbEditor") << "fmSet" << QRect(8, 104, 489, 89);
    QTest::newRow("chbEditor") << "gbEditor" << QRect(24, 24, 169, 17);
    QTest::newRow("edEditorPath") << "gbEditor" << QRect(24, 48, 369, 21);
    QTest::newRow("btBrowse") << "gbEditor" << QRect(400, 48, 73, 21);
    QTest::newRow("btOK") << "fmSet" << QRect(328, 200, 75, 25);
    QTest::newRow("btCancel") << "fmSet" << QRect(416, 200, 75, 25);
}

void tst_settings::dialog_controlPlaces()
{
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    PhoneFixture fx;
    ProgramSettings s = runDefaults();
    TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);
    const QWidget* control = dlg.findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    // The parent is checked as well, because the same rectangle inside another group box would be
    // another place on the screen.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), place);
}

void tst_settings::dialog_textsFit_data()
{
    addLanguageRows();
}

void tst_settings::dialog_textsFit()
{
    QFETCH(int, language);
    const FixedPixelFont font;
    LanguageTable lang;
    lang.load(language);
    PhoneFixture fx;
    ProgramSettings s = runDefaults();
    TfmSet dlg(s, lang, fx.folder(), DefaultEditor, nullptr);
    for (QCheckBox* box : {dlg.chbPhone, dlg.chbEditor}) {
        // Only the area for the label counts here; the width of the tick box itself is not
        // available to the text.
        const QRect room = textRoom(box, QStyle::SE_CheckBoxContents);
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) <= room.width(),
                 qPrintable(box->text()));
    }
    // Eight pixels are kept free for the button's edges: Browse is 73 wide, so its text may take
    // 65.
    for (QPushButton* button : {dlg.btBrowse, dlg.btOK, dlg.btCancel})
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= button->width() - 8,
                 qPrintable(button->text()));
    // The title gets the box's width less 16 pixels, for gbPhone 249 - 16 = 233.
    for (QGroupBox* group : {dlg.gbPhone, dlg.gbLang, dlg.gbEditor})
        QVERIFY2(group->fontMetrics().horizontalAdvance(group->title()) <= group->width() - 16,
                 qPrintable(group->title()));
}

// The numbers are places in the list Alpha, Nokia 7610 black, Beta. Beta uses the same picture as
// Alpha, so the choice has to go by name and not by file. Gone stands in list.ini but is not
// offered, and "alpha" must not match Alpha, although ini names ignore case elsewhere.
void tst_settings::dialog_selectsOnlyTheExactCurrentPhone_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("selected");
    QTest::newRow("first") << "Alpha" << 0;
    QTest::newRow("shares a picture") << "Beta" << 2;
    QTest::newRow("picture missing") << "Gone" << -1;
    QTest::newRow("other letter case") << "alpha" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_settings::dialog_selectsOnlyTheExactCurrentPhone()
{
    QFETCH(QString, image);
    QFETCH(int, selected);
    PhoneFixture fx;
    ProgramSettings s = runDefaults();
    s.CheckImage = true;
    s.Image = image;
    TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);
    QCOMPARE(dlg.cbSelPhone->count(), 3);
    QCOMPARE(dlg.cbSelPhone->currentIndex(), selected);
    // Without a selection the caller gets an empty text, not the first phone.
    if (selected < 0) QCOMPARE(dlg.selectedPhoneText(), QString());
}

void tst_settings::dialog_noPhones_clearsAndDisablesUseImage()
{
    QTemporaryDir empty;
    // The only phone has no picture on disk, so the list is not empty as a file but has nothing to
    // offer.
    writeFile(empty.path() + "/phones/list.ini", "[Gone]\nFileName=missing.png\n");
    ProgramSettings s = runDefaults();
    s.CheckImage = true;
    TfmSet dlg(s, m_english, empty.path(), DefaultEditor, nullptr);
    // The settings ask for an image, but with no phone to pick the dialog clears the box and locks
    // it.
    QVERIFY(!dlg.chbPhone->isChecked());
    QVERIFY(!dlg.chbPhone->isEnabled());
    QVERIFY(!dlg.cbSelPhone->isEnabled());
    QCOMPARE(dlg.cbSelPhone->count(), 0);
    QVERIFY(!dlg.btOK->isEnabled());

    // The handler is called directly: it counts as a change and enables OK without a click on the
    // box.
    dlg.chbEditorClick(); // any change, so OK can be pressed
    dlg.btOK->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // OK stores the box as the dialog cleared it, so the true set above is gone although the user
    // did not touch that control.
    QVERIFY(!s.CheckImage);
}

// The first change enables OK and makes it the default button. Check boxes hand
// the focus to OK; an edit box or a drop-down in use keeps it, so typing and stepping
// go on, and Enter there confirms.
void tst_settings::dialog_firstChangeEnablesOK_data()
{
    QTest::addColumn<QString>("used"); // the control with the focus; empty: Cancel
    QTest::addColumn<DialogAction>("change");
    QTest::addColumn<bool>("focusStays");
    QTest::newRow("check box Use image")
        << "chbPhone"
        << DialogAction([](TfmSet& d) { QTest::mouseClick(d.chbPhone, Qt::LeftButton); }) << false;
    QTest::newRow("check box Bitmap editor")
        << "chbEditor"
        << DialogAction([](TfmSet& d) { QTest::keyClick(d.chbEditor, Qt::Key_Space); }) << false;
    // The list starts on entry 1, goes up to 0 and back down to 1. OK must be enabled even though
    // the selection ends where it began, since a change is counted when it happens and not by
    // comparing values.
    QTest::newRow("drop-down phone, stepped") << "cbSelPhone" << DialogAction([](TfmSet& d) {
        QTest::keyClick(d.cbSelPhone, Qt::Key_Up);
        QTest::keyClick(d.cbSelPhone, Qt::Key_Down);
        QCOMPARE(d.cbSelPhone->currentIndex(), 1);
    }) << true;
    // From language 0 two steps lead to 2. Were the focus handed to OK after the first step, a
    // user could not go on stepping.
    QTest::newRow("drop-down language, stepped") << "cbSelLang" << DialogAction([](TfmSet& d) {
        QTest::keyClick(d.cbSelLang, Qt::Key_Down);
        QTest::keyClick(d.cbSelLang, Qt::Key_Down);
        QCOMPARE(d.cbSelLang->currentIndex(), 2);
    }) << true;
    // The whole path has to arrive in the box, although clearing it or its first letter already
    // enables OK.
    QTest::newRow("edit box, a path typed") << "edEditorPath" << DialogAction([](TfmSet& d) {
        d.edEditorPath->clear();
        QTest::keyClicks(d.edEditorPath, "/usr/bin/gimp");
        QCOMPARE(d.edEditorPath->text(), QStringLiteral("/usr/bin/gimp"));
    }) << true;
    // The list changes without having the focus, so there is no typing to protect and the focus
    // moves from Cancel to OK.
    QTest::newRow("drop-down stepped while Cancel has the focus")
        << QString() << DialogAction([](TfmSet& d) { QTest::keyClick(d.cbSelLang, Qt::Key_Down); })
        << false;
}

void tst_settings::dialog_firstChangeEnablesOK()
{
    QFETCH(QString, used);
    QFETCH(DialogAction, change);
    QFETCH(bool, focusStays);
    PhoneFixture fx;
    ProgramSettings s = runDefaults();
    // Both boxes are on so that the phone list and the path box are enabled; a disabled control
    // could not take the focus.
    s.CheckImage = true;
    s.CheckEditor = true;
    s.Image = QStringLiteral("Nokia 7610 black");
    TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QWidget* control = used.isEmpty() ? dlg.btCancel : dlg.findChild<QWidget*>(used);
    QVERIFY(control);
    control->setFocus();
    QVERIFY(!dlg.btOK->isEnabled());
    change(dlg);
    QVERIFY(dlg.btOK->isEnabled());
    QVERIFY(dlg.btOK->isDefault());
    // focusWidget() names the child that holds the focus within this dialog, even while the window
    // itself is not active.
    QCOMPARE(dlg.focusWidget(), focusStays ? control : static_cast<QWidget*>(dlg.btOK));
    QVERIFY(dlg.isVisible());
    // The key goes to whichever control has the focus now. From a list or the edit box it must
    // reach OK as the default button.
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

// Both boxes start off, so the first click enables the controls of that group and the second
// disables them again. After four clicks the settings are back where they began, yet OK stays
// enabled.
void tst_settings::dialog_checkBoxesDriveEnabling()
{
    PhoneFixture fx;
    ProgramSettings s = runDefaults();
    TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.chbPhone, Qt::LeftButton);
    QVERIFY(dlg.cbSelPhone->isEnabled());
    QTest::mouseClick(dlg.chbPhone, Qt::LeftButton);
    QVERIFY(!dlg.cbSelPhone->isEnabled());
    QTest::mouseClick(dlg.chbEditor, Qt::LeftButton);
    QVERIFY(dlg.edEditorPath->isEnabled() && dlg.btBrowse->isEnabled());
    QTest::mouseClick(dlg.chbEditor, Qt::LeftButton);
    QVERIFY(!dlg.edEditorPath->isEnabled() && !dlg.btBrowse->isEnabled());
    QVERIFY(dlg.btOK->isEnabled()); // never disabled again
}

void tst_settings::dialog_enterConfirmsOnlyOnceOKIsEnabled()
{
    PhoneFixture fx;
    ScriptedPrompts scripted;
    for (int i = 0; i < 3; ++i) // recorded, should Browse run
        scripted.fileAnswers.append({false, QString(), 0});
    setPrompts(&scripted);
    // A failed check returns from the test at once. The guard still takes the prompts out then,
    // and it runs before scripted is destroyed, so that no later test meets a dead object.
    const auto restore = qScopeGuard([] { setPrompts(nullptr); });
    ProgramSettings s = runDefaults();
    s.CheckEditor = true; // Browse is enabled, and must not be what Enter presses
    TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // While OK is disabled, Enter in the dialog must press nothing at all: neither Browse nor
    // Cancel, which would close the window.
    QTest::keyClick(dlg.chbPhone, Qt::Key_Return);
    QTest::keyClick(dlg.edEditorPath, Qt::Key_Return);
    QVERIFY(scripted.shownFileDialogs.isEmpty());
    QVERIFY(dlg.isVisible());

    // The list is set from code and its handler called by hand, so that the change counts in
    // whatever way the signal is connected.
    dlg.cbSelLang->setCurrentIndex(1);
    dlg.cbSelLangChange();
    // Enter is sent from the check box and not from OK, to show that it reaches OK as the default
    // button.
    dlg.chbEditor->setFocus();
    QTest::keyClick(dlg.chbEditor, Qt::Key_Return);
    QVERIFY(scripted.shownFileDialogs.isEmpty());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

// A typed path is kept only if it names an existing file. A missing file, a folder or an empty
// text is replaced by the default editor, not by the previous path, and this holds with the editor
// box on or off.
void tst_settings::dialog_okStoresChecksAndEditorPath_data()
{
    QTest::addColumn<QString>("typed"); // "@" is replaced by an existing file
    QTest::addColumn<bool>("editorChecked");
    QTest::addColumn<bool>("keepsTyped");
    QTest::newRow("existing file") << "@" << true << true;
    QTest::newRow("existing file, editor off") << "@" << false << true;
    QTest::newRow("missing file") << "/no/such/editor" << true << false;
    QTest::newRow("missing file, editor off") << "/no/such/editor" << false << false;
    QTest::newRow("a folder") << "/" << true << false;
    QTest::newRow("empty") << "" << true << false;
}

void tst_settings::dialog_okStoresChecksAndEditorPath()
{
    QFETCH(QString, typed);
    QFETCH(bool, editorChecked);
    QFETCH(bool, keepsTyped);
    PhoneFixture fx;
    const QString existing = fx.folder() + "/editor.bin";
    writeFile(existing, "#!");
    if (typed == "@") typed = existing;

    ProgramSettings s = runDefaults();
    s.CheckImage = false;
    // The setting starts as the opposite of what the row wants, because the single click on
    // chbEditor below turns it over.
    s.CheckEditor = !editorChecked;
    s.EditorPath = "/previous/editor";
    s.Image = "Alpha";
    s.Language = 0;
    {
        TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);
        // The path box may still be disabled at this point; setText fills it all the same.
        dlg.edEditorPath->setText(typed);
        dlg.chbEditor->click();
        dlg.chbPhone->click();
        // Phone and language are moved to entry 2 on purpose: the checks below want Alpha and 0 to
        // be still in the settings.
        dlg.cbSelPhone->setCurrentIndex(2);
        dlg.cbSelLang->setCurrentIndex(2);
        // The clicks on the check boxes have enabled OK, without which this click would do
        // nothing.
        dlg.btOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
    // "/previous/editor" must not survive in any row: the result is either the typed path or the
    // default.
    QCOMPARE(s.EditorPath, keepsTyped ? typed : DefaultEditor);
    QCOMPARE(s.CheckEditor, editorChecked);
    QVERIFY(s.CheckImage);
    // Phone and language are the caller's business, after the dialog.
    QCOMPARE(s.Image, QStringLiteral("Alpha"));
    QCOMPARE(s.Language, 0);

    // The next opening shows what was stored.
    TfmSet again(s, m_english, fx.folder(), DefaultEditor, nullptr);
    QCOMPARE(again.edEditorPath->text(), s.EditorPath);
    QCOMPARE(again.chbEditor->isChecked(), editorChecked);
}

void tst_settings::browseFilter_namesPatternsOnce_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("Czech") << 0 << QString::fromUtf8("Spustitelné soubory");
    QTest::newRow("English") << 1 << "Executable files";
    QTest::newRow("Russian") << 2 << QString::fromUtf8("Исполняемые файлы");
}

void tst_settings::browseFilter_namesPatternsOnce()
{
    QFETCH(int, language);
    QFETCH(QString, name);
    LanguageTable lang;
    lang.load(language);
    // Off Windows the translated name is joined with "|*", so English gives "Executable files|*",
    // which qtNameFilters turns into "Executable files (*)". On Windows the table row is passed on
    // as it is, and the name is not used.
    const QString filter =
        programFileFilter(lang.row(Row::FilterProgram), lang.row(Row::ExecutableFiles));
#ifdef Q_OS_WIN
    QCOMPARE(filter, lang.row(Row::FilterProgram));
#else
    QCOMPARE(filter, name + "|*");
    QCOMPARE(qtNameFilters(filter), QStringList{name + " (*)"});
#endif
    // The row's own filter shows its pattern once, not "(*.exe) (*.exe)".
    QCOMPARE(qtNameFilters(lang.row(Row::FilterProgram)), QStringList{"Executable files (*.exe)"});
    // A row with two names gives two entries, in the order of the row.
    QCOMPARE(qtNameFilters(lang.row(Row::FilterOpenSkin)),
             QStringList({"bmp and png files (*.bmp *.png)", "mbm files (*.mbm)"}));
}

void tst_settings::dialog_browse_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("file picked") << true;
    QTest::newRow("dialog cancelled") << false;
}

void tst_settings::dialog_browse()
{
    QFETCH(bool, accept);
    PhoneFixture fx;
    // It need not be a program: OK asks for an existing file, and this picture is one.
    const QString picked = fx.folder() + "/phones/a.png";
    ScriptedPrompts scripted;
    // The cancelled answer carries a path too, so that row shows that the dialog goes by the
    // accepted flag and ignores the path.
    scripted.fileAnswers.append({accept, picked, 0});
    setPrompts(&scripted);
    const auto restore = qScopeGuard([] { setPrompts(nullptr); });

    ProgramSettings s = runDefaults();
    s.CheckEditor = true;
    s.EditorPath = "/old/editor";
    TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.btBrowse, Qt::LeftButton);

    QCOMPARE(scripted.shownFileDialogs.size(), 1);
    QCOMPARE(scripted.shownFileDialogs[0].kind, FileDialog::Open);
    // Windows programs end in .exe (the language row's filter); elsewhere programs have no
    // extension: every file, under the translated name.
    const bool exe = programFileFilter(QStringLiteral("w"), QStringLiteral("n")) == "w";
    QCOMPARE(scripted.shownFileDialogs[0].filter,
             exe ? QStringLiteral("Executable files (*.exe)|*.exe")
                 : QStringLiteral("Executable files|*"));
    QCOMPARE(qtNameFilters(scripted.shownFileDialogs[0].filter),
             QStringList{exe ? "Executable files (*.exe)" : "Executable files (*)"});
    QCOMPARE(dlg.edEditorPath->text(), accept ? picked : QStringLiteral("/old/editor"));
    // A picked file is a change of the path; a cancelled dialog changes nothing.
    QCOMPARE(dlg.btOK->isEnabled(), accept);
    // Picking a file has enabled OK, so Enter closes the dialog and the path, naming a real file,
    // is stored unchanged.
    if (accept) {
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(s.EditorPath, picked);
    }
}

// Five ways out that must all count as cancelling. Escape is sent to three different controls,
// because an edit box or a list could keep the key for itself instead of passing it to the dialog.
void tst_settings::dialog_cancelAndEscapeStoreNothing_data()
{
    QTest::addColumn<DialogAction>("close");
    QTest::newRow("Cancel button")
        << DialogAction([](TfmSet& d) { QTest::mouseClick(d.btCancel, Qt::LeftButton); });
    QTest::newRow("Escape in path")
        << DialogAction([](TfmSet& d) { QTest::keyClick(d.edEditorPath, Qt::Key_Escape); });
    QTest::newRow("Escape in language list")
        << DialogAction([](TfmSet& d) { QTest::keyClick(d.cbSelLang, Qt::Key_Escape); });
    QTest::newRow("Escape on OK") << DialogAction(
        [](TfmSet& d) { QTest::keyClick(d.btOK, Qt::Key_Escape); });
    QTest::newRow("close box") << DialogAction([](TfmSet& d) { d.close(); });
}

void tst_settings::dialog_cancelAndEscapeStoreNothing()
{
    QFETCH(DialogAction, close);
    PhoneFixture fx;
    ProgramSettings s = runDefaults();
    s.CheckImage = true;
    const ProgramSettings before = s;
    TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Each control is changed before closing, with values that OK would accept, such as a path to
    // an existing file. Switching the editor on also enables the path box, which the row "Escape
    // in path" sends its key to.
    dlg.chbPhone->click();
    dlg.chbEditor->click();
    dlg.edEditorPath->setText(fx.folder() + "/phones/a.png");
    // One step down from language 0 gives the 1 that the last check reads.
    QTest::keyClick(dlg.cbSelLang, Qt::Key_Down);
    close(dlg);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    // After all those changes the caller's settings must read exactly as before the dialog opened.
    QCOMPARE(describe(s), describe(before));
    QCOMPARE(dlg.selectedLanguage(), 1); // still readable for the caller
}
