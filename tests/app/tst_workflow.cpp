/*
 * Drives the program's main window the way a user would, through menus, shortcuts, dialogs and a
 * stand-alone paint program, and checks the skin, title, files and questions that result. Each
 * test starts from a new window in its own fixture state and queues the answers that dialogs will
 * be given before it triggers the command that asks for them. Modal windows are handled by a
 * callback registered beforehand, because the trigger returns only once the dialog is closed. The
 * tests cover the question about unsaved changes, undo and redo with the file each state belongs
 * to, keyboard access, and the hand-out of skin elements to an external editor.
 */
#include "CommandGuard.h"
#include "EditorHandout.h"
#include "LangRows.h"
#include "MainWindowFixture.h"
#include "MapControls.h"
#include "PictureIO.h"
#include "Renderers.h"
#include "ScriptedPrompts.h"
#include "SkinStrip.h"
#include "StartPicture.h"
#include "StripLayout.h"
#include "System.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "TfmCheck.h"
#include "TfmLoadScrCont.h"
#include "TfmMain.h"
#include "TfmMap.h"
#include "TfmPhone.h"
#include "TfmSheet.h"
#include "TfmZoom.h"
#include "WhenModal.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// A strip that differs from a new skin's in every element.
QImage tintedStrip(QRgb colour)
{
    // A new skin's strip serves both as the source of the split and as the target that the tinted
    // skin is composed back into. Only the elements are filled; the loop sets none of the skin's
    // colours.
    QImage strip = newSkinStrip();
    Skin skin;
    SplitStrip(strip, skin);
    for (const ElementPlace& p : ElementPlaces)
        skin.element(p.id).fill(colour);
    ComposeStrip(skin, strip);
    return strip;
}

} // namespace

// The window, the scripted prompts and the folder (m_fm, m_prompts, m_dir) come from the fixture
// base. Qt Test runs the private slots as tests in the order declared and calls a slot ending in
// _data first to get the rows of its test. The helpers further down are plain methods, so they are
// not run as tests.
class TestWorkflow : public QObject, private MainWindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void unsavedQuestion_answers_data();
    void unsavedQuestion_answers();
    void unsavedQuestion_notAskedWhenSaved_data();
    void unsavedQuestion_notAskedWhenSaved();
    void undo_stepsOverEveryChange();
    void undo_keys();
    void tab_passesControlsOutOfSight();
    void zoom_menuOpensEitherSize_data();
    void zoom_menuOpensEitherSize();
    void overview_takesMainShortcutsAndEscape_data();
    void overview_takesMainShortcutsAndEscape();
    void undo_titleNamesTheFileOfEachState();
    void undo_backToAStateItsFileHolds();
    void editor_mapFollowsTheEditorsSaves_data();
    void editor_mapFollowsTheEditorsSaves();
    void editor_wrongSizeIsToldWhenTheMapIsActive();
    void editor_quitAsksAboutChangedWorkFile_data();
    void editor_quitAsksAboutChangedWorkFile();
    void editor_handoutsStayWithTheirSkin();
    void editor_cancelledChangeStaysPending();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    bool runRoad(const QString& road);
    void checkState(const Skin& skin, const QString& title);
    void useFakeEditor(const QByteArray& mode, const QByteArray& colour);
    void openFile(const QString& name, QRgb tint);
    void saveAs(const QString& name, int filter);
    QString suggestedOnSave();
};

// Qt Test calls this before each data row, not just once per test, so a row never inherits the
// undo steps or queued answers that an earlier row left in its window.
void TestWorkflow::init()
{
    startMainWindow();
}

void TestWorkflow::cleanup()
{
    endMainWindow();
}

// Runs a road that replaces or ends the skin; true when it went through.
bool TestWorkflow::runRoad(const QString& road)
{
    // Written for all roads, though only the two that open a file read it. Its green differs from
    // the blue and red of the caller's skin, so a skin that was replaced cannot be mistaken for
    // one that was kept.
    const QString other = path(QStringLiteral("other.bmp"));
    writePicture(tintedStrip(qRgb(0, 90, 0)), other, PictureKind::Bmp);
    // Triggering an action returns nothing, so success is read from the title. If the user
    // cancels, the title stays that of the old skin, for example \"[mine.bmp*]\".
    if (road == QLatin1String("new")) {
        m_fm->control<QAction>("mmNew")->trigger();
        return m_fm->windowTitle() == QLatin1String("[New.mbm]");
    }
    if (road == QLatin1String("open menu")) {
        // This answer goes behind any the caller has queued. When the unsaved skin is saved first,
        // the save dialog takes the earlier answer and the open dialog takes this one.
        m_prompts.fileAnswers.append({true, other, 1});
        m_fm->control<QAction>("mmOpen")->trigger();
        return m_fm->windowTitle() == QLatin1String("[other.bmp]");
    }
    if (road == QLatin1String("open file")) {
        runCommand(m_fm.get(), [&] { m_fm->openSkinFile(other); });
        return m_fm->windowTitle() == QLatin1String("[other.bmp]");
    }
    if (road == QLatin1String("quit menu")) {
        // A finished quit is recognised by set.ini, which is written on closing. That only works
        // while no set.ini exists beforehand, so a test that uses this road must not create one.
        m_fm->control<QAction>("mmExit")->trigger();
        return QFileInfo::exists(path(QStringLiteral("set.ini")));
    }
    if (road == QLatin1String("close box")) return m_fm->close();
    if (road == QLatin1String("session end")) return m_fm->sessionEnding(true);
    // qFatal ends the program, so no value is needed here. A misspelt road stops the run at once
    // instead of counting as a refused one.
    qFatal("unknown road");
}

void TestWorkflow::unsavedQuestion_answers_data()
{
    // Six roads with five outcomes each give 30 rows. The column types must match those in QFETCH
    // exactly, which is why the road is kept both as bytes for the row name and as a QString for
    // the data.
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("answer");     // 0 Save, 1 Discard, 2 Cancel
    QTest::addColumn<QString>("saveTo"); // empty: the save dialog is cancelled
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    for (const char* road :
         {"new", "open menu", "open file", "quit menu", "close box", "session end"}) {
        const QByteArray r(road);
        const QString rs = QString::fromLatin1(road);
        QTest::newRow(r + ", save") << rs << 0 << QStringLiteral("saved.png") << true << true;
        // The folder in this path does not exist, so writing fails. A failed save must hold the
        // road back just as Cancel does, or the changes would be lost.
        QTest::newRow(r + ", save fails")
            << rs << 0 << QStringLiteral("no/such/folder/saved.png") << false << false;
        QTest::newRow(r + ", save dialog cancelled") << rs << 0 << QString() << false << false;
        // No save dialog is expected here or in the cancel row. The name is given all the same so
        // that the test can check that no such file appeared.
        QTest::newRow(r + ", discard") << rs << 1 << QStringLiteral("saved.png") << true << false;
        QTest::newRow(r + ", cancel") << rs << 2 << QStringLiteral("saved.png") << false << false;
    }
}

void TestWorkflow::unsavedQuestion_answers()
{
    QFETCH(QString, road);
    QFETCH(int, answer);
    QFETCH(QString, saveTo);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    // The file on disk is blue and the skin in the window becomes red through the session, as an
    // edit would do it. The two contents differ, so the test can tell the unsaved skin from the
    // opened file.
    const QString mine = path(QStringLiteral("mine.bmp"));
    const QImage changed = tintedStrip(qRgb(200, 10, 10));
    writePicture(tintedStrip(qRgb(10, 10, 200)), mine, PictureKind::Bmp);
    m_fm->openSkinFile(mine);
    Skin edited;
    SplitStrip(changed, edited);
    m_fm->session().change(edited);
    m_prompts.askAnswers = {answer};
    // Queued only for Save. With Discard on the \"open menu\" road no save dialog would use up
    // this answer, and the open dialog would get saved.png instead of other.bmp. An empty saveTo
    // makes the first field false, which cancels the dialog.
    if (answer == 0) m_prompts.fileAnswers.append({!saveTo.isEmpty(), path(saveTo), 3});

    QCOMPARE(runRoad(road), goesOn);

    QCOMPARE(m_prompts.questions.size(), 1);
    const auto& q = m_prompts.questions.constFirst();
    QCOMPARE(q.title, QStringLiteral("LumaplateEditor"));
    QCOMPARE(q.text, QStringLiteral("Save changes to mine.bmp?"));
    QCOMPARE(q.answers, (QStringList{"Save", "Discard", "Cancel"}));
    QCOMPARE(q.cancelIndex, 2);
    // A slash occurs only in the row whose save fails, so it marks the one case where an error
    // message is due. A cancelled dialog is the user's own choice and gives no message.
    const bool failedSave = saveTo.contains(QLatin1Char('/'));
    QCOMPARE(m_prompts.messages.size(), failedSave ? 1 : 0);
    // Skipped for an empty name, since path() would then give the folder itself, which does exist.
    if (!saveTo.isEmpty()) QCOMPARE(QFileInfo::exists(path(saveTo)), saved);
    if (saved) {
        QImage written;
        QVERIFY(written.load(path(saveTo)));
        // Images of different formats compare as unequal in Qt even when their pixels agree, so
        // the loaded PNG is brought to RGB888 before the comparison.
        QCOMPARE(written.convertToFormat(QImage::Format_RGB888), changed);
    }
    if (!goesOn) {
        // Nothing moved: the changed skin and its mark are still there.
        QCOMPARE(m_fm->windowTitle(), QStringLiteral("[mine.bmp*]"));
        Skin expected;
        SplitStrip(changed, expected);
        // The whole skin is compared, not just the title, because a road could keep the title and
        // still replace the content. The missing set.ini shows that closing did not get as far as
        // storing the settings.
        QVERIFY(m_fm->skin() == expected);
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("set.ini"))));
    }
}

void TestWorkflow::unsavedQuestion_notAskedWhenSaved_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("hasSkin");
    // Each road runs once with no skin at all and once with a skin that has no unsaved changes,
    // which makes 12 rows.
    for (const char* road :
         {"new", "open menu", "open file", "quit menu", "close box", "session end"}) {
        QTest::newRow(QByteArray(road) + ", no skin") << QString::fromLatin1(road) << false;
        QTest::newRow(QByteArray(road) + ", saved skin") << QString::fromLatin1(road) << true;
    }
}

void TestWorkflow::unsavedQuestion_notAskedWhenSaved()
{
    QFETCH(QString, road);
    QFETCH(bool, hasSkin);
    // A skin fresh from New counts as unchanged, so it can be left without a question although it
    // was never written to a file.
    if (hasSkin) m_fm->control<QAction>("mmNew")->trigger();
    QVERIFY(runRoad(road));
    QVERIFY(m_prompts.questions.isEmpty());
    QVERIFY(m_prompts.messages.isEmpty());
}

// The skin, the title and the screens composed from that skin.
void TestWorkflow::checkState(const Skin& skin, const QString& title)
{
    // Rendering the expected screens from the given skin catches a window that switched its skin
    // but still shows old screens. The slider's present value is used because the composition
    // depends on it. Unless Qt Test is set to throw, a failed check leaves only this helper: the
    // test is marked failed, but its caller goes on.
    QCOMPARE(m_fm->windowTitle(), title);
    QVERIFY(m_fm->skin() == skin);
    ScreenSet expected;
    Skin copy = skin;
    renderAllScreens(expected, copy, m_fm->control<QSlider>("tbFocus")->value(), m_fm->templates());
    for (std::size_t i = 0; i < expected.screens.size(); ++i)
        QVERIFY2(m_fm->screens().screens[i] == expected.screens[i], qPrintable(QString::number(i)));
}

void TestWorkflow::undo_stepsOverEveryChange()
{
    QVERIFY(!m_fm->control<QAction>("mmUndo")->isEnabled());
    QVERIFY(!m_fm->control<QAction>("mmRedo")->isEnabled());
    m_fm->control<QAction>("mmNew")->trigger();
    // The skins are kept as copies, one for each state, so that they can be compared after the
    // window has moved on. The steps built up here run from no skin through fresh, opened and
    // mapped to imported.
    const Skin fresh = m_fm->skin();
    const QString mine = path(QStringLiteral("mine.bmp"));
    writePicture(tintedStrip(qRgb(10, 10, 200)), mine, PictureKind::Bmp);
    m_prompts.fileAnswers.append({true, mine, 1});
    m_fm->control<QAction>("mmOpen")->trigger();
    const Skin opened = m_fm->skin();
    QVERIFY(!(opened == fresh));

    // Registered before mmMap is triggered, as the trigger does not return while the map is open.
    // Inside, the colour answer is queued before the click that asks for it.
    whenModal<TfmMap>([&](TfmMap* d) {
        m_prompts.colourAnswers.append(QColor(1, 2, 3));
        d->pClick(mapPanel(*d, SkinColourId::FontCont));
        d->control<QPushButton>("btOK")->click();
    });
    m_fm->control<QAction>("mmMap")->trigger();
    const Skin mapped = m_fm->skin();
    QCOMPARE(mapped.colour(SkinColourId::FontCont), skinColourFromRgb(1, 2, 3));
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[mine.bmp*]"));

    // The picture has the size of the phone screen, 176x208, the same as the start picture checked
    // further down.
    QImage contacts(176, 208, QImage::Format_RGB888);
    contacts.fill(qRgb(33, 66, 99));
    const QString shot = path(QStringLiteral("contacts.bmp"));
    writePicture(contacts, shot, PictureKind::Bmp);
    whenModal<TfmLoadScrCont>([&](TfmLoadScrCont* d) {
        m_prompts.fileAnswers.append({true, shot, 1});
        d->control<QPushButton>("btLoad")->click();
        d->control<QPushButton>("btOK")->click();
    });
    m_fm->control<QAction>("mmLoadScrCont")->trigger();
    const Skin imported = m_fm->skin();
    QVERIFY(!(imported == mapped));
    checkState(imported, QStringLiteral("[mine.bmp*]"));

    // Back step by step; the mark goes exactly at the state last opened.
    m_fm->control<QAction>("mmUndo")->trigger();
    checkState(mapped, QStringLiteral("[mine.bmp*]"));
    m_fm->control<QAction>("mmUndo")->trigger();
    checkState(opened, QStringLiteral("[mine.bmp]"));
    m_fm->control<QAction>("mmRedo")->trigger();
    checkState(mapped, QStringLiteral("[mine.bmp*]"));
    m_fm->control<QAction>("mmRedo")->trigger();
    checkState(imported, QStringLiteral("[mine.bmp*]"));
    QVERIFY(!m_fm->control<QAction>("mmRedo")->isEnabled());

    // A save gives the state its file; the state before it stays with the file it had.
    m_prompts.fileAnswers.append({true, path(QStringLiteral("saved.png")), 3});
    // Saving adds no undo step: the next undo leads from the imported skin straight to the mapped
    // one, which still counts as a changed mine.bmp.
    m_fm->control<QAction>("mmSave")->trigger();
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[saved.png]"));
    m_fm->control<QAction>("mmUndo")->trigger();
    checkState(mapped, QStringLiteral("[mine.bmp*]"));
    m_fm->control<QAction>("mmRedo")->trigger();
    checkState(imported, QStringLiteral("[saved.png]"));

    // Undoing the open brings the new skin back, as New made it, then the start picture.
    m_fm->control<QAction>("mmAllScreens")->trigger();
    // The sheet window is opened and seen here so that its disappearance later, when the last skin
    // is undone, proves something.
    QVERIFY(m_fm->sheetWindow()->isVisible());
    // Three steps lead from imported over mapped and opened to fresh. The fourth undo below takes
    // away the skin itself.
    for (int i = 0; i < 3; ++i)
        m_fm->control<QAction>("mmUndo")->trigger();
    checkState(fresh, QStringLiteral("[New.mbm]"));
    m_fm->control<QAction>("mmUndo")->trigger();
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("LumaplateEditor"));
    QVERIFY(!m_fm->hasSkin());
    QVERIFY(!m_fm->control<QAction>("mmUndo")->isEnabled());
    // These commands work on a skin, so each has to be switched off again once undo has reached
    // the state without one.
    for (QAction* a : {m_fm->control<QAction>("mmSave"), m_fm->control<QAction>("mmSaveScreen"),
                       m_fm->control<QAction>("mmMap"), m_fm->control<QAction>("mmLoadScrCont")})
        QVERIFY(!a->isEnabled());
    QVERIFY(!m_fm->control<RadioGroup>("RadioGroup")->isEnabled());
    QCOMPARE(m_fm->control<ImageControl>("Image")->picture().size(), QSize(176, 208));
    QVERIFY(!m_fm->control<ImageControl>("Image")->showHint());
    // The same start as at launch, with its words, in the main window and the phone
    // frame; the overviews of the undone skin go away.
    const QImage start = startPicture({m_fm->lang().row(Row::StartOpenOrCreate),
                                       m_fm->lang().row(Row::StartOpenShortcut),
                                       m_fm->lang().row(Row::StartNewShortcut)});
    QCOMPARE(m_fm->control<ImageControl>("Image")->picture(), start);
    QCOMPARE(m_fm->phoneFrame()->Image->picture(), start);
    QVERIFY(!m_fm->control<QAction>("mmAllScreens")->isEnabled() &&
            !m_fm->control<QAction>("mmCheck")->isEnabled());
    QVERIFY(!m_fm->sheetWindow()->isVisible());
    // Redo must also work from the state without a skin, and it has to switch the commands back
    // on.
    m_fm->control<QAction>("mmRedo")->trigger();
    checkState(fresh, QStringLiteral("[New.mbm]"));
    QVERIFY(m_fm->control<QAction>("mmMap")->isEnabled());
    QVERIFY(m_fm->control<QAction>("mmAllScreens")->isEnabled() &&
            m_fm->control<QAction>("mmCheck")->isEnabled());
    QVERIFY(m_prompts.messages.isEmpty());
}

void TestWorkflow::undo_keys()
{
    QCOMPARE(m_fm->control<QAction>("mmUndo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(m_fm->control<QAction>("mmRedo")->shortcuts(),
             (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                  QKeySequence(QStringLiteral("Ctrl+Y"))}));
    QCOMPARE(shownText(m_fm->control<QAction>("mmUndo")->text()), QStringLiteral("Undo"));
    QCOMPARE(shownText(m_fm->control<QAction>("mmRedo")->text()), QStringLiteral("Redo"));
    // Sent keys reach an action's shortcut only through a window that is really shown, so the test
    // waits for it before typing.
    m_fm->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_fm.get()));
    m_fm->control<QAction>("mmNew")->trigger();
    // New is the only step, so one undo leaves no skin and one redo brings it back. The round is
    // made twice to try both redo shortcuts.
    QTest::keySequence(m_fm.get(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QVERIFY(!m_fm->hasSkin());
    QTest::keySequence(m_fm.get(), QKeySequence(QStringLiteral("Ctrl+Y")));
    QVERIFY(m_fm->hasSkin());
    QTest::keySequence(m_fm.get(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QTest::keySequence(m_fm.get(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    QVERIFY(m_fm->hasSkin());
}

// The zoom from the keyboard: a menu entry with a shortcut for each size.
void TestWorkflow::zoom_menuOpensEitherSize_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("percent");
    // Qt Test stores a plain string literal streamed into a row as a QString, so it fits the
    // column without a conversion.
    QTest::newRow("Ctrl+2") << "Ctrl+2" << 200;
    QTest::newRow("Ctrl+3") << "Ctrl+3" << 300;
}

void TestWorkflow::zoom_menuOpensEitherSize()
{
    QFETCH(QString, keys);
    QFETCH(int, percent);
    m_fm->show();
    QVERIFY(QTest::qWaitForWindowActive(m_fm.get()));
    m_fm->control<QAction>("mmNew")->trigger();
    // The values are copied out while the zoom window is open, because it is closed by the time
    // they are checked. If it never opens, shown stays 0 and the comparison fails.
    int shown = 0;
    QString title;
    whenModal<TfmZoom>([&](TfmZoom* z) {
        shown = z->zoom();
        title = z->windowTitle();
        QTest::keyClick(z, Qt::Key_Escape);
    });
    QTest::keySequence(m_fm.get(), QKeySequence(keys));
    QCOMPARE(shown, percent);
    // Only the numbered marker is replaced and the last percent sign stays, so 200 gives
    // \"[New.mbm] - zoom 200%\".
    QCOMPARE(title, QStringLiteral("[New.mbm] - zoom %1%").arg(percent));
}

// Tab reaches the focus track bar only while the contacts screen shows it.
void TestWorkflow::tab_passesControlsOutOfSight()
{
    m_fm->show();
    QVERIFY(QTest::qWaitForWindowActive(m_fm.get()));
    m_fm->control<QAction>("mmNew")->trigger();
    auto* screens = m_fm->control<RadioGroup>("RadioGroup");
    QWidget* track = m_fm->control<QWidget>("tbFocus");
    // Starts from the selected screen's radio button and notes whether any of 12 presses of Tab
    // lands on the track bar. Should the window gain more controls, the 12 must still be enough to
    // get there, or the positive check fails.
    const auto reached = [&] {
        screens->button(screens->itemIndex())->setFocus();
        bool seen = false;
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen = seen || QApplication::focusWidget() == track;
        }
        return seen;
    };
    QVERIFY(!reached());
    // Button 1 is the contacts screen, where the track bar is in view. Going on to button 3 checks
    // that the bar leaves the Tab order again, not merely that it starts outside it.
    screens->button(1)->click();
    QVERIFY(reached());
    screens->button(3)->click();
    QVERIFY(!reached());
}

// All screens and Check readability answer the main window's shortcuts while they
// are active, and Escape closes them, wherever their focus is.
void TestWorkflow::overview_takesMainShortcutsAndEscape_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("All screens") << "mmAllScreens";
    QTest::newRow("Check readability") << "mmCheck";
}

void TestWorkflow::overview_takesMainShortcutsAndEscape()
{
    QFETCH(QString, command);
    m_fm->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_fm.get()));
    // New runs twice so that one undo still leaves a skin. With a single New, Ctrl+Z would lead
    // back to the state without a skin, in which the sheet window is hidden, and the visibility
    // check below would fail.
    m_fm->control<QAction>("mmNew")->trigger();
    m_fm->control<QAction>("mmNew")->trigger();
    const int steps = m_fm->session().undoStack().index();
    m_fm->control<QAction>(command.toLatin1().constData())->trigger();
    // The two windows have different types, so both are cast to QWidget pointers to give the
    // conditional one common type.
    QWidget* window = command == u"mmCheck" ? static_cast<QWidget*>(m_fm->checkWindow())
                                            : static_cast<QWidget*>(m_fm->sheetWindow());
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keySequence(window, QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(m_fm->session().undoStack().index(), steps - 1);
    QTest::keySequence(window, QKeySequence(QStringLiteral("Ctrl+Y")));
    QCOMPARE(m_fm->session().undoStack().index(), steps);
    QVERIFY(window->isVisible());
    // A window may have no focused control yet, in which case focusWidget() is null and the key
    // goes to the window itself.
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    // Opened again, with the focus on each of its controls in turn.
    for (int control = 0; control < 3; ++control) {
        m_fm->control<QAction>(command.toLatin1().constData())->trigger();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Tab is pressed once more in each round: once for control 0, three times for control 2.
        // The window object is the same each time, hidden by Escape and shown again by the
        // command.
        for (int i = 0; i <= control; ++i)
            QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Tab);
        QWidget* focus = window->focusWidget();
        QVERIFY(focus && focus->window() == window);
        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY2(!window->isVisible(), focus->metaObject()->className());
    }
}

// The editor the map starts: a small program built beside this test.
void TestWorkflow::useFakeEditor(const QByteArray& mode, const QByteArray& colour)
{
    // The editor runs as a child process and inherits these variables, so they must be set before
    // it starts. They stay set in the test process afterwards, so each test that uses this editor
    // calls this helper first.
    qputenv("FAKE_EDITOR_MODE", mode);
    qputenv("FAKE_EDITOR_COLOUR", colour);
    m_fm->settings().CheckEditor = true;
    m_fm->settings().EditorPath = programBesideTest(QStringLiteral("fake_editor"));
    // Fails here with a clear cause if the editor program was not built, rather than later as a
    // picture that never changes.
    QVERIFY(QFileInfo(m_fm->settings().EditorPath).isExecutable());
}

void TestWorkflow::editor_mapFollowsTheEditorsSaves_data()
{
    // The two ways programs usually save. A rename puts a new file in place of the watched one,
    // which can end a watch that is tied to the old file.
    QTest::addColumn<QByteArray>("mode");
    QTest::newRow("saved over the file") << QByteArray("direct");
    QTest::newRow("written anew and renamed") << QByteArray("rename");
}

void TestWorkflow::editor_mapFollowsTheEditorsSaves()
{
    QFETCH(QByteArray, mode);
    m_fm->control<QAction>("mmNew")->trigger();
    useFakeEditor(mode, "#102030");
    whenModal<TfmMap>([&](TfmMap* d) {
        ImageControl* im = mapImage(*d, SkinElementId::Bottom);
        // The command works on the element the popup menu belongs to, so that has to be set before
        // pmOpenWithClick.
        d->setPopupComponent(im);
        d->pmOpenWithClick();
        // The editor is a separate process, so its result arrives at some later time. QTRY_COMPARE
        // keeps the event loop running and tries again until the pixel is right or the time is up.
        QTRY_COMPARE(im->picture().pixel(5, 5), qRgb(0x10, 0x20, 0x30));
        QVERIFY(d->control<QPushButton>("btOK")->isEnabled());
        QCOMPARE(d->focusWidget(), d->control<QPushButton>("btOK"));
        // A second save by the editor comes in as well: the watch outlives a rename.
        const QString file = m_fm->session().handout().paths().value(0);
        qputenv("FAKE_EDITOR_COLOUR", "#405060");
        // Runs the editor by hand on the same file and waits for it to end with code 0. The map is
        // not told, so only its watch on the file can bring the second colour in.
        QCOMPARE(QProcess::execute(m_fm->settings().EditorPath, {file}), 0);
        QTRY_COMPARE(im->picture().pixel(5, 5), qRgb(0x40, 0x50, 0x60));
        // A save of one element must leave the others as they are in the skin.
        QCOMPARE(mapImage(*d, SkinElementId::UIN)->picture(),
                 m_fm->skin().element(SkinElementId::UIN));
        d->control<QPushButton>("btOK")->click();
    });
    m_fm->control<QAction>("mmMap")->trigger();
    QCOMPARE(m_fm->skin().element(SkinElementId::Bottom).pixel(0, 0), qRgb(0x40, 0x50, 0x60));
    QVERIFY(m_prompts.messages.isEmpty());
    // Taken by the map and confirmed: nothing to ask about at the end.
    m_prompts.askAnswers = {1};
    // The single answer, 1, is Discard. A question about editor changes would come before the one
    // about saving, so exactly one question shows that the confirmed change is no longer pending.
    QVERIFY(m_fm->close());
    QCOMPARE(m_prompts.questions.size(), 1);
    QCOMPARE(m_prompts.questions[0].text, QStringLiteral("Save changes to New.mbm?"));
}

void TestWorkflow::editor_wrongSizeIsToldWhenTheMapIsActive()
{
    m_fm->control<QAction>("mmNew")->trigger();
    useFakeEditor("wrongsize", "#102030");
    // The map is built directly instead of through the menu. It is not modal then, and the test
    // itself decides when it becomes active.
    TfmMap map(m_fm->lang(), m_fm->settings(), m_fm->session().handout(), m_fm->skin());
    ImageControl* im = mapImage(map, SkinElementId::Bottom);
    const QImage before = im->picture();
    map.setPopupComponent(im);
    map.pmOpenWithClick();
    // The refused size is first only noted for its element. Waiting for that note makes sure the
    // editor's file has arrived before the test checks that nothing was said or changed.
    QTRY_VERIFY(map.pendingSizeMessages().contains(SkinElementId::Bottom));
    // Not while the user paints elsewhere...
    QVERIFY(m_prompts.messages.isEmpty());
    QCOMPARE(im->picture(), before);
    QVERIFY(!map.control<QPushButton>("btOK")->isEnabled());
    // ...but once the map is active again.
    QEvent activate(QEvent::WindowActivate);
    // The activation is sent by hand, so the test does not depend on the window system giving the
    // focus.
    QApplication::sendEvent(&map, &activate);
    QTRY_COMPARE(m_prompts.messages.size(), 1);
    QCOMPARE(m_prompts.messages[0].title, QStringLiteral("Error!"));
    // Then which element, by its caption, and the handed-out file in the size it came back.
    QVERIFY2(m_prompts.messages[0].text.startsWith(QStringLiteral(
                 "The size of the image mismatches the sizes of the element (176x20)\n"
                 "Element \"Bottom bar\": the picture ")) &&
                 m_prompts.messages[0].text.endsWith(QStringLiteral("Bottom.bmp is 177x20 pixels")),
             qPrintable(m_prompts.messages[0].text));
    // The note is removed once it has been told, so activating the map again does not repeat the
    // same message.
    QVERIFY(map.pendingSizeMessages().isEmpty());
    QCOMPARE(im->picture(), before);
}

void TestWorkflow::editor_quitAsksAboutChangedWorkFile_data()
{
    QTest::addColumn<int>("answer"); // 0 Take, 1 Discard, 2 Cancel
    QTest::newRow("take") << 0;
    QTest::newRow("discard") << 1;
    QTest::newRow("cancel") << 2;
}

void TestWorkflow::editor_quitAsksAboutChangedWorkFile()
{
    QFETCH(int, answer);
    m_fm->control<QAction>("mmNew")->trigger();
    const Skin fresh = m_fm->skin();
    m_fm->settings().CheckEditor = true;
    // This program ends at once and leaves the file alone. It is enough to have the element handed
    // out; the painting is done by the test itself.
    m_fm->settings().EditorPath = QStringLiteral("/bin/true");
    whenModal<TfmMap>([&](TfmMap* d) {
        d->setPopupComponent(mapImage(*d, SkinElementId::BgChat));
        d->pmOpenWithClick();
        d->control<QPushButton>("btCancel")->click();
    });
    m_fm->control<QAction>("mmMap")->trigger();
    // Cancelling the map does not take the hand-out back: the file stays listed, and what is saved
    // into it later still counts.
    QCOMPARE(m_fm->session().handout().paths().size(), 1);
    const QString file = m_fm->session().handout().paths().constFirst();
    // The user goes on painting after the map is closed.
    QImage painted(176, 125, QImage::Format_RGB888);
    painted.fill(qRgb(7, 77, 177));
    writePicture(painted, file, PictureKind::Bmp);
    // The second answer, Discard, is for the question about unsaved changes. It is used only after
    // Take, which turns the painted element into such a change.
    m_prompts.askAnswers = {answer, 1};

    const bool closed = m_fm->close();

    QCOMPARE(closed, answer != 2);
    QVERIFY(!m_prompts.questions.isEmpty());
    // The element by its caption in the skin map, not by its inner name.
    QCOMPARE(m_prompts.questions[0].text,
             QStringLiteral("These elements were changed in the external editor: Chat's "
                            "background [176x125]. Take the changes into the skin?"));
    QCOMPARE(m_prompts.questions[0].answers, (QStringList{"Take", "Discard", "Cancel"}));
    QCOMPARE(m_prompts.questions[0].cancelIndex, 2);
    // The handed-out file goes away when the program really closes. After Cancel it must still be
    // there, or the painted picture would be lost.
    QCOMPARE(QFileInfo::exists(file), answer == 2);
    if (answer == 0) {
        QCOMPARE(m_fm->skin().element(SkinElementId::BgChat), painted);
        // Taken into the skin, it is an unsaved change like any other.
        QCOMPARE(m_prompts.questions.size(), 2);
        QCOMPARE(m_prompts.questions[1].text, QStringLiteral("Save changes to New.mbm?"));
    } else {
        QVERIFY(m_fm->skin() == fresh);
        QCOMPARE(m_prompts.questions.size(), 1);
    }
}

void TestWorkflow::openFile(const QString& name, QRgb tint)
{
    writePicture(tintedStrip(tint), path(name), PictureKind::Bmp);
    // Queued before the trigger, because the dialog is answered while the command runs. The test
    // must hold no unsaved changes at this point, or a question would come first.
    m_prompts.fileAnswers.append({true, path(name), 1});
    m_fm->control<QAction>("mmOpen")->trigger();
}

void TestWorkflow::saveAs(const QString& name, int filter)
{
    // The filter number has to go with the file name; the callers here pass 3 together with .png
    // names.
    m_prompts.fileAnswers.append({true, path(name), filter});
    m_fm->control<QAction>("mmSave")->trigger();
}

// The name the save dialog offers (the dialog is cancelled).
QString TestWorkflow::suggestedOnSave()
{
    // A cancelled dialog is still recorded with the name it offered, so the suggestion can be read
    // without saving and without giving the state another file.
    m_prompts.fileAnswers.append({false, QString(), 1});
    m_fm->control<QAction>("mmSave")->trigger();
    return m_prompts.shownFileDialogs.constLast().fileName;
}

// Open, a colour changed in the map, saved under another name, two undos and two
// redos: the title names the file that holds the state, and Save suggests from it.
void TestWorkflow::undo_titleNamesTheFileOfEachState()
{
    openFile(QStringLiteral("tilesB.bmp"), qRgb(20, 40, 60));
    whenModal<TfmMap>([&](TfmMap* d) {
        m_prompts.colourAnswers.append(QColor(9, 8, 7));
        d->pClick(mapPanel(*d, SkinColourId::FontMenu));
        d->control<QPushButton>("btOK")->click();
    });
    m_fm->control<QAction>("mmMap")->trigger();
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[tilesB.bmp*]"));
    saveAs(QStringLiteral("tilesB2.png"), 3);
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[tilesB2.png]"));
    m_fm->control<QAction>("mmUndo")->trigger();
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[tilesB.bmp]"));
    // The suggestion is the prefix with the file's base name, so tilesB.bmp gives lumplat_tilesB.
    // It has to follow the state now shown, not the file saved last.
    QCOMPARE(suggestedOnSave(), QStringLiteral("lumplat_tilesB"));
    // This undo goes back past the open, to no skin. The two redos then pass the opened state and
    // reach the one saved as tilesB2.png.
    m_fm->control<QAction>("mmUndo")->trigger();
    m_fm->control<QAction>("mmRedo")->trigger();
    m_fm->control<QAction>("mmRedo")->trigger();
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[tilesB2.png]"));
    QCOMPARE(suggestedOnSave(), QStringLiteral("lumplat_tilesB2"));
    // Nothing unsaved: the end asks nothing.
    QVERIFY(m_fm->close());
    QVERIFY(m_prompts.questions.isEmpty());
}

// Saved, then another skin opened and undone: the saved file holds that state.
void TestWorkflow::undo_backToAStateItsFileHolds()
{
    m_fm->control<QAction>("mmNew")->trigger();
    whenModal<TfmMap>([&](TfmMap* d) {
        m_prompts.colourAnswers.append(QColor(1, 2, 3));
        d->pClick(mapPanel(*d, SkinColourId::FontCont));
        d->control<QPushButton>("btOK")->click();
    });
    m_fm->control<QAction>("mmMap")->trigger();
    // The save clears the mark, so opening the other skin next asks nothing. The undo must then
    // find the title without an asterisk, since saved1.png holds exactly that state.
    saveAs(QStringLiteral("saved1.png"), 3);
    openFile(QStringLiteral("other.bmp"), qRgb(0, 90, 0));
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[other.bmp]"));
    m_fm->control<QAction>("mmUndo")->trigger();
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[saved1.png]"));
    QVERIFY(m_prompts.questions.isEmpty());
}

// A paint-program save that comes after another skin was opened belongs to the skin
// it was handed out from: the other skin's map does not take it, the end asks about
// it, and undo back to its skin shows it in the map.
void TestWorkflow::editor_handoutsStayWithTheirSkin()
{
    m_fm->control<QAction>("mmNew")->trigger();
    m_fm->settings().CheckEditor = true;
    m_fm->settings().EditorPath = QStringLiteral("/bin/true");
    whenModal<TfmMap>([&](TfmMap* d) {
        d->setPopupComponent(mapImage(*d, SkinElementId::Bottom));
        d->pmOpenWithClick();
        d->control<QPushButton>("btOK")->click();
    });
    m_fm->control<QAction>("mmMap")->trigger();
    const QString file = m_fm->session().handout().paths().value(0);
    // value(0) gives an empty string when nothing was handed out, so this stops the test before it
    // would write to a path without a name.
    QVERIFY(!file.isEmpty());
    // The spy is attached before the other skin is opened, while the session's hand-out is still
    // that of the new skin.
    QSignalSpy heard(&m_fm->session().handout(), &EditorHandout::saved);
    openFile(QStringLiteral("other.bmp"), qRgb(0, 90, 0));
    const Skin opened = m_fm->skin();
    QImage painted(176, 20, QImage::Format_RGB888);
    painted.fill(qRgb(200, 0, 200));
    writePicture(painted, file, PictureKind::Bmp);
    // Heard by the hand-out of the skin it came from, and only then checked.
    QTRY_VERIFY(!heard.isEmpty());

    // Starts as true, the value that fails, so a map that never opens cannot pass for one whose OK
    // button is off.
    bool okEnabled = true;
    QImage bottomShown;
    whenModal<TfmMap>([&](TfmMap* d) {
        okEnabled = d->control<QPushButton>("btOK")->isEnabled();
        bottomShown = d->picture(SkinElementId::Bottom);
        d->control<QPushButton>("btCancel")->click();
    });
    m_fm->control<QAction>("mmMap")->trigger();
    QVERIFY(!okEnabled);
    QCOMPARE(bottomShown.convertToFormat(QImage::Format_RGB888),
             opened.element(SkinElementId::Bottom));
    QVERIFY(m_fm->skin() == opened);

    m_prompts.askAnswers = {1}; // Cancel
    // This question has only two answers, so 1 is Cancel here and not Discard as in the questions
    // with three. Taking the change is not offered, because it belongs to a skin that is not the
    // current one.
    QVERIFY(!m_fm->close());
    QCOMPARE(m_prompts.questions.size(), 1);
    QCOMPARE(m_prompts.questions[0].text,
             QStringLiteral("These elements of other skins, which Undo or Redo lead back to, were "
                            "changed in the external editor: New.mbm: Bottom bar [176x20]. Ending "
                            "the program loses these changes."));
    QCOMPARE(m_prompts.questions[0].answers, (QStringList{"Discard", "Cancel"}));
    QVERIFY(QFileInfo::exists(file));

    m_fm->control<QAction>("mmUndo")->trigger();
    whenModal<TfmMap>([&](TfmMap* d) {
        bottomShown = d->picture(SkinElementId::Bottom);
        d->control<QPushButton>("btCancel")->click();
    });
    m_fm->control<QAction>("mmMap")->trigger();
    // The painted picture appears although the skin itself never took it in: the map shows the
    // pending change of the hand-out that belongs to this skin.
    QCOMPARE(bottomShown.convertToFormat(QImage::Format_RGB888), painted);
}

// The map shows what the paint program saved; closed with Cancel, the change is
// shown again next time and asked about at the end.
void TestWorkflow::editor_cancelledChangeStaysPending()
{
    m_fm->control<QAction>("mmNew")->trigger();
    useFakeEditor("direct", "#306090");
    whenModal<TfmMap>([&](TfmMap* d) {
        ImageControl* im = mapImage(*d, SkinElementId::Bottom);
        d->setPopupComponent(im);
        d->pmOpenWithClick();
        QTRY_COMPARE(im->picture().pixel(5, 5), qRgb(0x30, 0x60, 0x90));
        // Escape closes the map without confirming, so the skin must stay unmodified although the
        // map already showed the new picture.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    m_fm->control<QAction>("mmMap")->trigger();
    QVERIFY(!m_fm->session().isModified());

    QRgb shown = 0;
    // Starts as false, again the failing value. OK must be on as soon as the map opens, because
    // the pending picture differs from the skin and can be confirmed right away.
    bool okEnabled = false;
    whenModal<TfmMap>([&](TfmMap* d) {
        shown = d->picture(SkinElementId::Bottom).pixel(5, 5);
        okEnabled = d->control<QPushButton>("btOK")->isEnabled();
        d->control<QPushButton>("btCancel")->click();
    });
    m_fm->control<QAction>("mmMap")->trigger();
    QCOMPARE(shown, qRgb(0x30, 0x60, 0x90));
    QVERIFY(okEnabled);

    m_prompts.askAnswers = {0, 1}; // take it, then discard the unsaved skin
    QVERIFY(m_fm->close());
    QCOMPARE(m_prompts.questions.size(), 2);
    QVERIFY(m_prompts.questions[0].text.contains(QLatin1String("Bottom bar [176x20]")));
    // The skin can still be read after closing, as the window object lives on. Discard only
    // skipped the saving; the element taken before it remains in the skin.
    QCOMPARE(m_fm->skin().element(SkinElementId::Bottom).pixel(0, 0), qRgb(0x30, 0x60, 0x90));
}

// Supplies main() with a QApplication, which widgets need, and runs the slots. The moc output is
// included after it because the class is declared in a source file and not in a header.
QTEST_MAIN(TestWorkflow)
#include "tst_workflow.moc"
