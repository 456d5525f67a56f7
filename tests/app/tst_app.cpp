/*
 * Exercises the main window from its first state without a skin to the state New puts it in, along
 * with its captions, menus, shortcuts, error box and settings dialog. Qt Test runs init() before
 * and cleanup() after each test function and each data row, so every case gets its own folder,
 * window and empty prompt script. The tests act through controls looked up by object name and read
 * results back from widgets, settings() and what m_prompts recorded. A function ending in _data
 * fills the table that its namesake fetches row by row.
 */
#include "tst_app.h"

// The order matters: the prompts are emptied and installed before the window is built, so a
// message shown during construction already lands in the script, and the folder has to exist
// before TfmMain is given its path. Assigning a new ScriptedPrompts drops answers and messages
// left by the test before.
void TestApp::init()
{
    m_prompts = ScriptedPrompts();
    setPrompts(&m_prompts);
    m_dir = std::make_unique<QTemporaryDir>();
    m_fm = std::make_unique<TfmMain>(m_dir->path());
}

void TestApp::cleanup()
{
    // The window goes first, while its folder still exists and the prompts are still installed.
    // The other way round its destructor would run on a deleted folder.
    m_fm.reset();
    m_dir.reset();
    setPrompts(nullptr);
}

// Looks at the window just as init() built it, neither shown nor given a command. What needs a
// skin must be disabled, while New, Open, the settings and About must work at once.
void TestApp::start_hasNoSkinState()
{
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("LumaplateEditor"));
    QVERIFY(!m_fm->control<RadioGroup>("RadioGroup")->isEnabled());
    QVERIFY(!m_fm->control<QAction>("mmSave")->isEnabled());
    QVERIFY(!m_fm->control<QAction>("mmSaveScreen")->isEnabled());
    QVERIFY(!m_fm->control<QAction>("mmMap")->isEnabled());
    QVERIFY(!m_fm->control<QAction>("mmLoadScrCont")->isEnabled());
    QVERIFY(m_fm->control<QAction>("mmNew")->isEnabled());
    QVERIFY(m_fm->control<QAction>("mmOpen")->isEnabled());
    QVERIFY(m_fm->control<QAction>("mmProgramSet")->isEnabled());
    QVERIFY(m_fm->control<QAction>("mmAbout")->isEnabled());
    QCOMPARE(m_fm->outerHeight(), TfmMain::ShortHeight);
    // isHidden() tells whether the control itself was hidden. isVisible() would be no use here, as
    // it is false for every child of a window that has not been shown.
    QVERIFY(m_fm->control<RadioGroup>("rgKol")->isHidden());
    QCOMPARE(m_fm->control<RadioGroup>("RadioGroup")->itemIndex(), 0);
    QCOMPARE(m_fm->control<RadioGroup>("rgKol")->itemIndex(), 1);
    QCOMPARE(m_fm->control<QSlider>("tbFocus")->value(), 14);
    QCOMPARE(m_fm->control<QSlider>("tbFocus")->maximum(), 14);
    QVERIFY(!m_fm->control<ImageControl>("Image")->showHint());
    QCOMPARE(m_fm->control<ImageControl>("Image")->picture().size(), QSize(176, 208));
    // No set.ini yet: the window sits at the centre of the screen.
    const QSize screen = screenSize();
    // Integer division drops a half pixel: on a 1920 x 1080 screen x is (1920 - 353) / 2 = 783 and
    // y is (1080 - 328) / 2 = 376.
    QCOMPARE(m_fm->centredPlace().x(), (screen.width() - 353) / 2);
    QCOMPARE(m_fm->centredPlace().y(), (screen.height() - 328) / 2);
    QCOMPARE(m_fm->pos(), QPoint(m_fm->centredPlace().x(), m_fm->centredPlace().y()));
}

void TestApp::start_logoClickDoesNothing()
{
    const QImage before = m_fm->control<ImageControl>("Image")->picture();
    // Without a point given, the click goes to the middle of the control. Press and release are
    // handled before the call returns, so the checks below see the final state.
    QTest::mouseClick(m_fm->control<ImageControl>("Image"), Qt::LeftButton);
    QVERIFY(QApplication::topLevelWidgets().size() >= 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(m_fm->control<ImageControl>("Image")->picture(), before);
    QVERIFY(m_prompts.messages.isEmpty());
}

// The places are relative to each control's parent. Image at (2, 2) inside Panel at (168, 8)
// therefore starts at (170, 10) in the coordinates Panel is placed in.
void TestApp::controls_sitWhereDesigned_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place");
    QTest::newRow("RadioGroup") << "RadioGroup" << QRect(8, 8, 153, 213);
    QTest::newRow("rgKol") << "rgKol" << QRect(8, 228, 153, 49);
    QTest::newRow("Panel") << "Panel" << QRect(168, 8, 181, 213);
    QTest::newRow("Image in Panel") << "Image" << QRect(2, 2, 176, 208);
    QTest::newRow("gbFocus") << "gbFocus" << QRect(168, 228, 180, 49);
    QTest::newRow("tbFocus in gbFocus") << "tbFocus" << QRect(8, 16, 161, 25);
}

void TestApp::controls_sitWhereDesigned()
{
    QFETCH(QString, control);
    QFETCH(QRect, place);
    QCOMPARE(m_fm->control<QWidget>(qPrintable(control))->geometry(), place);
    // The parents are checked in every row because geometry() is relative to the parent: an Image
    // moved into another box at the same offset would pass the comparison above.
    QCOMPARE(m_fm->control<QWidget>("Image")->parentWidget(), m_fm->control<QWidget>("Panel"));
    QCOMPARE(m_fm->control<QWidget>("tbFocus")->parentWidget(), m_fm->control<QWidget>("gbFocus"));
}

// Each key serves as the row's name and as the lookup key in the test. A number after a group's
// name is the index of its item, so "RadioGroup 3" is the fourth choice. The texts are decoded as
// UTF-8 because the ellipsis in "Open skin…" is one character outside Latin-1, while "About..."
// has three full stops.
void TestApp::applyLanguage_captionsEveryControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    // clang-format off
    const char* rows[][2] = {
        {"mmFile", "File"},          {"mmNew", "New skin"},
        {"mmOpen", "Open skin…"},    {"mmSave", "Save skin"},
        {"mmSaveScreen", "Save screen"}, {"mmExit", "Quit"},
        {"mmEdit", "Edit"},          {"mmMap", "Skin's map"},
        {"mmLoadScrCont", "Loading contacts' screen"},
        {"mmSet", "Options"},        {"mmProgramSet", "Program settings"},
        {"mmHelp", "Help"},          {"mmAbout", "About..."},
        {"RadioGroup", "Screen"},    {"RadioGroup 0", "Account's selection"},
        {"RadioGroup 1", "Contacts' screen"}, {"RadioGroup 2", "Pop-up menus"},
        {"RadioGroup 3", "Chat's screen"},    {"RadioGroup 4", "Settings' screen"},
        {"RadioGroup 5", "Messages' indicator"},
        {"rgKol", "Columns"},        {"rgKol 0", "One"},
        {"rgKol 1", "Two"},          {"gbFocus", "Focus transparency"},
        {"Image hint", "Zoom in"},
    };
    // clang-format on
    for (const auto& r : rows)
        QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromUtf8(r[1]);
}

void TestApp::applyLanguage_captionsEveryControl()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    // The number has to be in the settings before ApplyLanguage() runs, as the call itself takes
    // no language.
    m_fm->settings().Language = 1; // English
    m_fm->ApplyLanguage();
    m_fm->control<QAction>("mmNew")->trigger(); // the hint shows once there is a skin
    const QHash<QString, QString> shown = {
        {"mmFile", shownText(m_fm->control<QMenu>("mmFile")->title())},
        {"mmNew", shownText(m_fm->control<QAction>("mmNew")->text())},
        {"mmOpen", shownText(m_fm->control<QAction>("mmOpen")->text())},
        {"mmSave", shownText(m_fm->control<QAction>("mmSave")->text())},
        {"mmSaveScreen", shownText(m_fm->control<QAction>("mmSaveScreen")->text())},
        {"mmExit", shownText(m_fm->control<QAction>("mmExit")->text())},
        {"mmEdit", shownText(m_fm->control<QMenu>("mmEdit")->title())},
        {"mmMap", shownText(m_fm->control<QAction>("mmMap")->text())},
        {"mmLoadScrCont", shownText(m_fm->control<QAction>("mmLoadScrCont")->text())},
        {"mmSet", shownText(m_fm->control<QMenu>("mmSet")->title())},
        {"mmProgramSet", shownText(m_fm->control<QAction>("mmProgramSet")->text())},
        {"mmHelp", shownText(m_fm->control<QMenu>("mmHelp")->title())},
        {"mmAbout", shownText(m_fm->control<QAction>("mmAbout")->text())},
        {"RadioGroup", m_fm->control<RadioGroup>("RadioGroup")->title()},
        {"RadioGroup 0", m_fm->control<RadioGroup>("RadioGroup")->itemText(0)},
        {"RadioGroup 1", m_fm->control<RadioGroup>("RadioGroup")->itemText(1)},
        {"RadioGroup 2", m_fm->control<RadioGroup>("RadioGroup")->itemText(2)},
        {"RadioGroup 3", m_fm->control<RadioGroup>("RadioGroup")->itemText(3)},
        {"RadioGroup 4", m_fm->control<RadioGroup>("RadioGroup")->itemText(4)},
        {"RadioGroup 5", m_fm->control<RadioGroup>("RadioGroup")->itemText(5)},
        {"rgKol", m_fm->control<RadioGroup>("rgKol")->title()},
        {"rgKol 0", m_fm->control<RadioGroup>("rgKol")->itemText(0)},
        {"rgKol 1", m_fm->control<RadioGroup>("rgKol")->itemText(1)},
        {"gbFocus", m_fm->control<QGroupBox>("gbFocus")->title()},
        {"Image hint", m_fm->control<ImageControl>("Image")->toolTip()},
    };
    // value() returns an empty string for an unknown key, so without this check a row missing from
    // the table would look like a control with an empty caption.
    QVERIFY(shown.contains(control));
    QCOMPARE(shown.value(control), text);
}

// New must turn on the commands that start_hasNoSkinState() finds disabled. A second New on top of
// the first must neither ask anything nor change the title, which the empty message list confirms.
void TestApp::new_entersSkinState()
{
    m_fm->control<QAction>("mmNew")->trigger();
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[New.mbm]"));
    QVERIFY(m_fm->control<RadioGroup>("RadioGroup")->isEnabled());
    for (QAction* a : {m_fm->control<QAction>("mmSave"), m_fm->control<QAction>("mmSaveScreen"),
                       m_fm->control<QAction>("mmMap"), m_fm->control<QAction>("mmLoadScrCont")})
        QVERIFY(a->isEnabled());
    QVERIFY(m_fm->control<ImageControl>("Image")->showHint());
    QCOMPARE(m_fm->control<ImageControl>("Image")->cursor().shape(), Qt::PointingHandCursor);
    m_fm->control<QAction>("mmNew")->trigger();
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[New.mbm]"));
    QVERIFY(m_prompts.messages.isEmpty());

    // A failed open keeps the skin state and the title.
    m_prompts.fileAnswers.append({true, m_dir->filePath(QStringLiteral("missing.bmp")), 1});
    m_fm->control<QAction>("mmOpen")->trigger();
    // The list was empty just before the failed open, so this one message belongs to it.
    QCOMPARE(m_prompts.messages.size(), 1);
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[New.mbm]"));
    QVERIFY(m_fm->control<RadioGroup>("RadioGroup")->isEnabled());
    for (QAction* a : {m_fm->control<QAction>("mmSave"), m_fm->control<QAction>("mmSaveScreen"),
                       m_fm->control<QAction>("mmMap"), m_fm->control<QAction>("mmLoadScrCont")})
        QVERIFY(a->isEnabled());
}

// Every menu as its items' object names, "-" for a separator, in the order shown.
void TestApp::menus_keepTheirOrder()
{
    QStringList shown;
    for (QAction* top : m_fm->menuBar()->actions()) {
        auto* menu = top->menu<QMenu*>();
        QVERIFY(menu);
        QStringList items;
        // An item that opens a submenu is written with the name of its QMenu, not of the action
        // that carries it; mmRecent gets into the first line this way.
        for (QAction* item : menu->actions()) {
            if (item->isSeparator())
                items << QStringLiteral("-");
            else if (auto* sub = item->menu<QMenu*>())
                items << sub->objectName();
            else
                items << item->objectName();
        }
        shown << menu->objectName() + QStringLiteral(": ") + items.join(QLatin1Char(' '));
    }
    // Whole lines are compared, so an item added, removed or moved fails the test until the
    // expected line is changed with it.
    const QStringList expected = {
        "mmFile: mmNew mmFromPicture mmOpen mmRecent mmSave - mmSaveScreen - mmExit",
        "mmEdit: mmMap mmLoadScrCont mmAdjust - mmAllScreens mmCheck mmZoom200 mmZoom300 mmUndo "
        "mmRedo",
        "mmSet: mmProgramSet",
        "mmHelp: mmAbout mmAboutQt",
    };
    QCOMPARE(shown, expected);
}

void TestApp::shortcuts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("new") << "mmNew" << QKeySequence(QStringLiteral("Ctrl+N"));
    QTest::newRow("open") << "mmOpen" << QKeySequence(QStringLiteral("Ctrl+O"));
    QTest::newRow("save") << "mmSave" << QKeySequence(QStringLiteral("Ctrl+S"));
    QTest::newRow("quit") << "mmExit" << QKeySequence(QStringLiteral("Ctrl+Q"));
    QTest::newRow("map") << "mmMap" << QKeySequence(QStringLiteral("Ctrl+M"));
    QTest::newRow("all screens") << "mmAllScreens" << QKeySequence(QStringLiteral("Ctrl+Shift+A"));
    QTest::newRow("readability") << "mmCheck" << QKeySequence(QStringLiteral("Ctrl+Shift+R"));
}

void TestApp::shortcuts()
{
    QFETCH(QString, action);
    QFETCH(QKeySequence, keys);
    // A new row in shortcuts_data() needs its entry here as well, because value() gives a null
    // pointer for a name the table lacks.
    const QHash<QString, QAction*> actions = {
        {"mmNew", m_fm->control<QAction>("mmNew")},
        {"mmOpen", m_fm->control<QAction>("mmOpen")},
        {"mmSave", m_fm->control<QAction>("mmSave")},
        {"mmExit", m_fm->control<QAction>("mmExit")},
        {"mmMap", m_fm->control<QAction>("mmMap")},
        {"mmAllScreens", m_fm->control<QAction>("mmAllScreens")},
        {"mmCheck", m_fm->control<QAction>("mmCheck")}};
    QCOMPARE(actions.value(action)->shortcut(), keys);
}

void TestApp::disabledShortcuts_doNothing()
{
    // Key presses reach the shortcuts only in a window that is really on the screen, hence the
    // wait before the first one.
    m_fm->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_fm.get()));
    QTest::keySequence(m_fm.get(), QKeySequence(QStringLiteral("Ctrl+S")));
    QTest::keySequence(m_fm.get(), QKeySequence(QStringLiteral("Ctrl+M")));
    // Ctrl+S would have left a file dialog in the script and Ctrl+M would have opened the modal
    // map; neither may happen while their actions are disabled.
    QVERIFY(m_prompts.shownFileDialogs.isEmpty());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("LumaplateEditor"));
    // Ctrl+N works from the keyboard.
    QTest::keySequence(m_fm.get(), QKeySequence(QStringLiteral("Ctrl+N")));
    // The changed title also proves that keys do reach the window, so the silence after the first
    // two came from the disabled actions and not from lost key presses.
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[New.mbm]"));
}

void TestApp::escapedFailure_isReportedAndSurvived()
{
    // The exception must stop inside runCommand() and become exactly one error box with its text
    // unchanged. Qt does not support exceptions that travel on through its event handling.
    runCommand(m_fm.get(), [] { throw std::runtime_error("skin.bmp: not a valid BMP picture"); });
    QCOMPARE(m_prompts.messages.size(), 1);
    QCOMPARE(m_prompts.messages[0].title, QStringLiteral("LumaplateEditor"));
    QCOMPARE(m_prompts.messages[0].text, QStringLiteral("skin.bmp: not a valid BMP picture"));
    QCOMPARE(m_prompts.messages[0].icon, MessageIcon::Error);
    // The program goes on: a later command still works.
    m_fm->control<QAction>("mmNew")->trigger();
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[New.mbm]"));
}

void TestApp::settingsDialog_languageAppliesEvenOnCancel()
{
    m_fm->settings().Language = 1;
    m_fm->ApplyLanguage();
    m_fm->control<QAction>("mmNew")->trigger();
    m_fm->control<RadioGroup>("RadioGroup")->setItemIndex(3);
    QCOMPARE(shownText(m_fm->control<QMenu>("mmFile")->title()), QStringLiteral("File"));
    // mmProgramSetClick() does not return until the dialog closes, so the steps inside the dialog
    // are queued beforehand and run from its event loop. A failing QVERIFY in here leaves only the
    // lambda, not the test.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TfmSet*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->cbSelLang->setCurrentIndex(2);
        // The handler runs after the index is set, so it finds the new choice. Cancel then ends
        // the dialog and lets the blocked call return.
        dialog->cbSelLangChange();
        dialog->btCancelClick();
    });
    m_fm->mmProgramSetClick();
    QCOMPARE(m_fm->settings().Language, 2);
    QCOMPARE(shownText(m_fm->control<QMenu>("mmFile")->title()), QString::fromUtf8("Файл"));
    QCOMPARE(shownText(m_fm->control<QAction>("mmNew")->text()).isEmpty(), false);
    // Putting new captions on the group must not lose the screen chosen before the dialog opened.
    QCOMPARE(m_fm->control<RadioGroup>("RadioGroup")->itemIndex(), 3);
    // The filter is a row of caption and pattern pairs split by "|", and it reads the same with
    // Russian chosen.
    QCOMPARE(m_fm->saveDialog().filter,
             QStringLiteral("mbm files|*.mbm|bmp files|*.bmp|png files|*.png"));
}

// Stands once for the whole class, since the other tst_app_*.cpp files add bodies to the same
// TestApp. It also makes the QApplication that widgets need.
QTEST_MAIN(TestApp)
