/*
 * Tests how the program behaves on a desktop: its menu entry, the choice of paint program, windows
 * on a small screen, keys, command line and licence texts. main() sets up an offscreen 1024x600
 * screen and a fixed font before the first slot runs, and the window sizes are measured under
 * both. Several tests start TfmMain on a temporary program folder; others call one function with
 * rows of input and expected results. The rest read files of the source and build folders or start
 * built programs, which they find through LUMAPLATE_BUILD_DIR.
 */
#include "DefaultEditor.h"
#include "EditorCommandLine.h"
#include "LangRows.h"
#include "MapControls.h"
#include "Mnemonics.h"
#include "ScriptedPrompts.h"
#include "System.h"
#include "TestWindows.h"
#include "TfmCheck.h"
#include "TfmMain.h"
#include "TfmMap.h"
#include "TfmPhone.h"
#include "TfmSheet.h"
#include "Version.h"
#include "WhenModal.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

// The small screen every window must fit on: a netbook's, with a panel at the top.
constexpr QSize SmallScreen(1024, 600);

// Creates or overwrites the file. A failed QVERIFY returns from this helper only, so the caller
// still runs on after the failure is recorded.
void writeFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    if (executable) f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A portable program folder whose settings show a phone 200x400 beside the window.
class ProgramFolder
{
public:
    // Ties three files together: Image=Slate in set.ini names the [Slate] section of list.ini,
    // which in turn names slate.png. The phones folder has to be made first, because QFile does
    // not create missing folders.
    ProgramFolder()
    {
        QDir(m_dir.path()).mkdir(QStringLiteral("phones"));
        writeFile(m_dir.filePath("phones/list.ini"),
                  "[Slate]\nFileName=slate.png\nScreenX=12\nScreenY=96\n");
        QImage phone(200, 400, QImage::Format_ARGB32);
        phone.fill(qRgb(30, 30, 200));
        // One transparent corner pixel keeps the picture from being a full rectangle;
        // phoneFrame_isTransientForTheMainWindow expects the frame window to have a mask.
        phone.setPixel(0, 0, qRgba(0, 0, 0, 0));
        phone.save(m_dir.filePath("phones/slate.png"), "PNG");
        writeFile(m_dir.filePath("set.ini"), "[ProgramSet]\nCheckImage=1\nImage=Slate\n");
    }
    QString path() const { return m_dir.path(); }

private:
    // Deletes the folder when it goes. Tests therefore declare the ProgramFolder before the
    // TfmMain that uses it, since locals are destroyed in reverse order.
    QTemporaryDir m_dir;
};

} // namespace

// QTest finds the private slots through the meta-object, so the file has to include its own moc
// output at the end. A slot ending in _data is not a test: it fills the table for the slot of the
// same name, which then runs once for each row.
class tst_desktop : public QObject
{
    Q_OBJECT
private slots:
    void desktopEntry_claimsOnlyTheSkinType();
    void defaultEditor_isAPaintProgramNeverThisOne_data();
    void defaultEditor_isAPaintProgramNeverThisOne();
    void defaultEditor_isLookedForOnlyWhenFirstNeeded_data();
    void defaultEditor_isLookedForOnlyWhenFirstNeeded();
    void phoneFrame_isTransientForTheMainWindow();
    void windows_fitOnASmallScreen_data();
    void windows_fitOnASmallScreen();
    void allScreens_reopensOnTheScreen();
    void skinMap_scrollsOnAScreenSmallerThanIt();
    void fitInside_keepsTheWholeFrameInTheArea_data();
    void fitInside_keepsTheWholeFrameInTheArea();
    void mnemonics_markOneFreeLetterEach_data();
    void mnemonics_markOneFreeLetterEach();
    void menus_reachableByKeyInEveryLanguage_data();
    void menus_reachableByKeyInEveryLanguage();
    void readability_spaceOrEnterChangesTheSelectedColour_data();
    void readability_spaceOrEnterChangesTheSelectedColour();
    void commandLine_answersHelpAndVersion_data();
    void commandLine_answersHelpAndVersion();
    void editorProgram_printsHelpAndVersion_data();
    void editorProgram_printsHelpAndVersion();
    void licence_statedFromOneHome_data();
    void licence_statedFromOneHome();
    void desktopEntry_namesTheWindowClass();
};

void tst_desktop::desktopEntry_claimsOnlyTheSkinType()
{
    QFile entry(QStringLiteral(LUMAPLATE_SOURCE_DIR "/dist/org.lumaplate.Editor.desktop"));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    // All matching lines are collected and compared as a list, so a missing line, a second
    // MimeType line or one more type after the semicolon fails the test.
    QStringList mimeLines;
    for (const QByteArray& line : entry.readAll().split('\n'))
        if (line.startsWith("MimeType=")) mimeLines << QString::fromUtf8(line);
    // Pictures stay with the paint program, or "Open in editor" could come back here.
    QCOMPARE(mimeLines, QStringList{"MimeType=image/x-symbian-mbm;"});
}

// Docks tie a window to its menu entry by the window's class, which Qt takes from
// the application name main() sets.
void tst_desktop::desktopEntry_namesTheWindowClass()
{
    QFile entry(QStringLiteral(LUMAPLATE_SOURCE_DIR "/dist/org.lumaplate.Editor.desktop"));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QStringList classLines;
    for (const QByteArray& line : entry.readAll().split('\n'))
        if (line.startsWith("StartupWMClass=")) classLines << QString::fromUtf8(line);
    // Built from the ApplicationTitle constant instead of a literal, so a new title without a
    // matching desktop entry fails here.
    QCOMPARE(classLines, QStringList{"StartupWMClass=" + QString::fromLatin1(ApplicationTitle)});
}

void tst_desktop::defaultEditor_isAPaintProgramNeverThisOne_data()
{
    QTest::addColumn<QStringList>("onPath");     // programs in the search folder
    QTest::addColumn<QString>("desktopDefault"); // what the desktop names for image/bmp
    QTest::addColumn<QByteArray>("desktopExec"); // that desktop file's Exec line; %1 the folder
    QTest::addColumn<QString>("chosen");         // a name in the folder, or empty

    // Where nothing is searched, the rows that find a program are left out; the rest
    // still hold: this program is never the choice.
    if (DefaultEditorIsSearched) {
        // Both gimp and pinta lie in the folder and pinta must win, so this row also fixes the
        // order of preference between the two.
        QTest::newRow("a paint program on the path, before the desktop's default")
            << QStringList{"gimp", "pinta"} << "other.desktop" << QByteArray("Exec=%1/viewer %U")
            << "pinta";
        QTest::newRow("the desktop's default, another program")
            << QStringList{"viewer"} << "other.desktop" << QByteArray("Exec=%1/viewer %F")
            << "viewer";
        // The Exec line gives no folder here, so the chooser has to look the bare name up in the
        // search folder.
        QTest::newRow("the desktop's default, found on the path")
            << QStringList{"viewer"} << "other.desktop" << QByteArray("Exec=viewer %u") << "viewer";
    }
    QTest::newRow("only a desktop default that is this program")
        << QStringList{"lumaplate-editor"} << "org.lumaplate.Editor.desktop"
        << QByteArray("Exec=lumaplate-editor %f") << "";
    // The desktop file has a foreign name, so the program can only be recognised by what the Exec
    // line runs.
    QTest::newRow("this program under another desktop file")
        << QStringList{"lumaplate-editor"} << "copy.desktop"
        << QByteArray("Exec=%1/lumaplate-editor %f") << "";
    // The Exec line passes arguments of its own before the file. The chooser returns a single path
    // with no room for them, so such a default has to be refused.
    QTest::newRow("a default that needs more than the file")
        << QStringList{"flatpak"} << "other.desktop"
        << QByteArray("Exec=%1/flatpak run org.example.Paint %U") << "";
    // xdg-open lies in the search folder but must not be taken: it would hand the picture to the
    // desktop's default instead of a known paint program.
    QTest::newRow("the desktop's opener is no paint program")
        << QStringList{"xdg-open"} << "" << QByteArray() << "";
    QTest::newRow("none at all") << QStringList{} << "" << QByteArray() << "";
}

void tst_desktop::defaultEditor_isAPaintProgramNeverThisOne()
{
    QFETCH(QStringList, onPath);
    QFETCH(QString, desktopDefault);
    QFETCH(QByteArray, desktopExec);
    QFETCH(QString, chosen);
    QTemporaryDir bin;
    QTemporaryDir applications;
    for (const QString& name : onPath)
        writeFile(bin.filePath(name), "#!/bin/sh\n", true);
    // arg() replaces only %1. Field codes such as %U and %f carry no digit, so they reach the
    // desktop file unchanged; a row without %1 keeps its line as it stands, and Qt merely logs a
    // warning.
    if (!desktopDefault.isEmpty())
        writeFile(applications.filePath(desktopDefault),
                  "[Desktop Entry]\nType=Application\nName=X\n" +
                      QString::fromUtf8(desktopExec).arg(bin.path()).toUtf8() + "\n");
    // An empty name has to be turned into an empty string by hand, because bin.filePath("") would
    // name the folder itself.
    QCOMPARE(chooseDefaultEditor({bin.path()}, desktopDefault, {applications.path()}),
             chosen.isEmpty() ? QString() : bin.filePath(chosen));
}

void tst_desktop::defaultEditor_isLookedForOnlyWhenFirstNeeded_data()
{
    QTest::addColumn<bool>("editorPathSet"); // set.ini names the program "mine"
    QTest::addColumn<bool>("knownOnPath");   // a well-known paint program is on the search path
    QTest::addColumn<bool>("desktop");       // xdg-mime is there and names "viewer"
    QTest::addColumn<QString>("chosen");     // the program taken, in the search folder
    QTest::addColumn<int>("desktopAsked");   // xdg-mime runs

    // All three sources are present in this row, so it shows that EditorPath wins over both the
    // known program and the desktop's default, without a single xdg-mime run.
    QTest::newRow("EditorPath set") << true << true << true << "mine" << 0;
    // Elsewhere the default is one fixed program, found without asking anything.
    if (!DefaultEditorIsSearched) return;
    QTest::newRow("a known program on the search path")
        << false << true << true << "kolourpaint" << 0;
    // The one row that needs the desktop's answer: with no setting and no known program, xdg-mime
    // has to run exactly once.
    QTest::newRow("only a desktop default") << false << false << true << "viewer" << 1;
    QTest::newRow("none") << false << false << false << "" << 0;
}

// Builds a small system of stub programs, points the environment at it and starts the main window
// there. The xdg-mime stub logs its runs, which shows both when the search happens and how often.
void tst_desktop::defaultEditor_isLookedForOnlyWhenFirstNeeded()
{
    QFETCH(bool, editorPathSet);
    QFETCH(bool, knownOnPath);
    QFETCH(bool, desktop);
    QFETCH(QString, chosen);
    QFETCH(int, desktopAsked);
    QTemporaryDir root;
    const QDir dir(root.path());
    for (const char* folder : {"program", "bin", "data/applications", "none"})
        QVERIFY(dir.mkpath(QLatin1String(folder)));
    const QString bin = dir.filePath("bin");
    const QString asked = dir.filePath("asked.log");
    writeFile(bin + "/mine", "#!/bin/sh\n", true);
    if (knownOnPath) writeFile(bin + "/kolourpaint", "#!/bin/sh\n", true);
    if (desktop) {
        // Each run appends its arguments as one line to asked.log and answers viewer.desktop, so
        // the number of lines is the number of runs. The script needs just /bin/sh by its full
        // path and echo, which is built into the shell, so it still works once PATH holds nothing
        // but bin.
        writeFile(bin + "/xdg-mime",
                  "#!/bin/sh\necho \"$*\" >> '" + asked.toUtf8() + "'\necho viewer.desktop\n",
                  true);
        writeFile(bin + "/viewer", "#!/bin/sh\n", true);
        writeFile(dir.filePath("data/applications/viewer.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + bin.toUtf8() +
                      "/viewer %f\n");
    }
    writeFile(dir.filePath("program/set.ini"),
              editorPathSet ? "[ProgramSet]\nEditorPath=" + bin.toUtf8() + "/mine\n"
                            : QByteArray("[ProgramSet]\n"));
    // The system as the program sees it: only these programs and desktop files.
    const QByteArray names[] = {"PATH", "XDG_DATA_HOME", "XDG_DATA_DIRS"};
    QList<QByteArray> before;
    for (const QByteArray& name : names)
        before << qgetenv(name.constData());
    // Runs on every way out of the test, also when a failed check returns early, so the stub
    // folders do not stay in the environment of the tests that follow.
    const auto restore = qScopeGuard([&] {
        for (int i = 0; i < 3; ++i)
            qputenv(names[i].constData(), before[i]);
    });
    // The variables must be set before TfmMain is built, or a search at start would see the real
    // system and the check for asked.log would prove nothing.
    qputenv("PATH", bin.toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
    qputenv("XDG_DATA_DIRS", dir.filePath("none").toUtf8());

    TfmMain w(dir.filePath("program"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Lets work queued during the start run first, so that a delayed search would show up in the
    // check below.
    QCoreApplication::processEvents();
    // Nothing is looked for while the window starts.
    QVERIFY(!QFile::exists(asked));

    const QString expected = chosen.isEmpty() ? QString() : bin + QLatin1Char('/') + chosen;
    QCOMPARE(w.editorPath(), expected);
    QFile log(asked);
    // Opens the log afresh for each count, so it reads from the beginning and sees lines added
    // since. A log that does not exist means xdg-mime has not run, which counts as 0.
    const auto timesAsked = [&] {
        if (!log.open(QIODevice::ReadOnly)) return 0;
        const int lines = int(log.readAll().count('\n'));
        log.close();
        return lines;
    };
    QCOMPARE(timesAsked(), desktopAsked);
    // Found once a run.
    QCOMPARE(w.editorPath(), expected);
    QCOMPARE(timesAsked(), desktopAsked);
}

void tst_desktop::phoneFrame_isTransientForTheMainWindow()
{
    ProgramFolder folder;
    TfmMain w(folder.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.setPhoneFrameVisible(true);
    QVERIFY(w.phoneFrame()->isVisible());
    QVERIFY(w.phoneFrame()->isWindow());
    // windowHandle() is null until the native window exists, so the frame has to be shown first,
    // and this check guards the transientParent() call.
    QVERIFY(w.phoneFrame()->windowHandle());
    // The window system keeps it with the main window instead of over it.
    QCOMPARE(w.phoneFrame()->windowHandle()->transientParent(), w.windowHandle());
    // Still a shaped frameless window of its own, beside the main window.
    QVERIFY(w.phoneFrame()->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!w.phoneFrame()->mask().isEmpty());
    QVERIFY(w.phoneFrame()->frameGeometry().left() > w.frameGeometry().left());
    // Closing the main window still ends the program.
    QVERIFY(!w.phoneFrame()->testAttribute(Qt::WA_QuitOnClose));
}

// Each row is only a name; the test maps it to the calls that open that window. A name added here
// needs a branch there, or seen stays empty and the row fails.
void tst_desktop::windows_fitOnASmallScreen_data()
{
    QTest::addColumn<QString>("window");
    for (const char* name : {"main window", "phone frame", "all screens 100%", "all screens 200%",
                             "readability", "skin map", "settings", "about box"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_desktop::windows_fitOnASmallScreen()
{
    QFETCH(QString, window);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Makes sure the screen from main() is really in use. On a larger one the windows could fit
    // and the test would pass for the wrong reason.
    QCOMPARE(screen->size(), SmallScreen);
    const QRect area = screen->availableGeometry();
    ProgramFolder folder;
    TfmMain w(folder.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.mmNewClick();
    QRect seen;
    // Records the outer frame, caption included, once the window is on screen. A failed check here
    // leaves only the lambda, but seen then stays empty and the isEmpty() check at the end stops
    // the test.
    const auto look = [&seen](QWidget* d) {
        QVERIFY(QTest::qWaitForWindowExposed(d));
        seen = d->frameGeometry();
    };
    if (window == "main window") {
        seen = w.frameGeometry();
    } else if (window == "phone frame") {
        w.setPhoneFrameVisible(true);
        seen = w.phoneFrame()->frameGeometry();
    } else if (window.startsWith("all screens")) {
        w.mmAllScreensClick();
        // The click comes before look(), so that the frame is measured at the size the 200% choice
        // gives it.
        if (window.endsWith("200%")) w.sheetWindow()->rb200->click();
        look(w.sheetWindow());
    } else if (window == "readability") {
        w.mmCheckClick();
        look(w.checkWindow());
        // Every column shows without scrolling sideways.
        QCOMPARE(w.checkWindow()->findChild<QTableWidget*>()->horizontalScrollBar()->maximum(), 0);
    } else if (window == "skin map") {
        // The order matters for the modal windows: whenModal() only starts a timer, and the click
        // then blocks in the dialog's event loop. The timer fires inside that loop, look()
        // measures the dialog, and whenModal() closes it so that the click returns.
        whenModal<QDialog>(look);
        w.mmMapClick();
    } else if (window == "settings") {
        whenModal<QDialog>(look);
        w.mmProgramSetClick();
    } else if (window == "about box") {
        whenModal<QDialog>(look);
        w.mmAboutClick();
    }
    QVERIFY(!seen.isEmpty());
    // The message gives position and size of the frame and the size of the area, so a failure on
    // another machine shows which edge is over.
    QVERIFY2(area.contains(seen), qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5x%6")
                                                 .arg(seen.x())
                                                 .arg(seen.y())
                                                 .arg(seen.width())
                                                 .arg(seen.height())
                                                 .arg(area.width())
                                                 .arg(area.height())));
}

void tst_desktop::allScreens_reopensOnTheScreen()
{
    ProgramFolder folder;
    TfmMain w(folder.path());
    w.show();
    w.mmNewClick();
    w.mmAllScreensClick();
    QVERIFY(QTest::qWaitForWindowExposed(w.sheetWindow()));
    // Left near the bottom edge, then closed and opened again.
    w.sheetWindow()->move(0, SmallScreen.height() - 10);
    // The top edge now stands at 600 - 10 = 590, so nearly the whole window hangs below the
    // screen. Opening it again at the remembered place would fail the check at the end.
    w.sheetWindow()->close();
    w.mmAllScreensClick();
    QVERIFY(QTest::qWaitForWindowExposed(w.sheetWindow()));
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(
        w.sheetWindow()->frameGeometry()));
}

// A netbook's 600 pixels less a panel and the caption leave less than the map's
// height: the map takes what there is and scrolls, so OK and Cancel stay reachable.
void tst_desktop::skinMap_scrollsOnAScreenSmallerThanIt()
{
    ProgramFolder folder;
    TfmMain w(folder.path());
    w.show();
    w.mmNewClick();
    QSize fitted;
    // Start values that the final checks reject: if the dialog does not appear or the lambda
    // leaves early, -1 and false make the test fail instead of pass unseen.
    int scrollRange = -1;
    bool okReachable = false;
    whenModal<TfmMap>([&](TfmMap* map) {
        // An area of 568 pixels below a 32 pixel panel. The margins stand for the window frame: 28
        // above and 4 below take 32 from the height, which leaves 536 for the map itself.
        map->fitInto(QRect(0, 32, 1024, 568), QMargins(4, 28, 4, 4));
        fitted = map->size();
        auto* scroll = map->findChild<QScrollArea*>();
        scrollRange = scroll->verticalScrollBar()->maximum();
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        // Scrolls just far enough to show the button. Its position is then taken in the map's own
        // coordinates, so contains() tells whether the whole button is inside the window.
        scroll->ensureWidgetVisible(map->control<QPushButton>("btOK"), 0, 0);
        const QRect ok(map->control<QPushButton>("btOK")->mapTo(map, QPoint(0, 0)),
                       map->control<QPushButton>("btOK")->size());
        okReachable = map->rect().contains(ok);
        map->reject();
    });
    w.mmMapClick();
    // Wider by the scroll bar, so only the height scrolls.
    QCOMPARE(fitted.height(), 568 - 32);
    // 713 is the width without a vertical scroll bar. The bar's width depends on the style, hence
    // a range of up to 40 pixels instead of one number.
    QVERIFY(fitted.width() > 713 && fitted.width() < 713 + 40);
    // A content 561 high in a view of 536 leaves 25 pixels to scroll.
    QCOMPARE(scrollRange, 561 - (568 - 32));
    QVERIFY(okReachable);
}

void tst_desktop::fitInside_keepsTheWholeFrameInTheArea_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("placed");
    const QRect area(0, 30, 1024, 570);
    // Frames of 4 pixels and a caption of 28: the outer window is 8 wider and 32 taller.
    QTest::newRow("fits where it is") << QRect(100, 100, 400, 300) << QRect(100, 100, 400, 300);
    // The area ends at 30 + 570 = 600. Less the frame's 32 pixels, 538 of the wanted 560 remain,
    // and the top goes to 30 + 28 = 58. The check adds up: 58 + 538 + 4 = 600.
    QTest::newRow("bottom below the screen, moved up")
        << QRect(100, 500, 751, 560) << QRect(100, 58, 751, 538);
    // The width becomes 1024 - 8 = 1016 and the left edge 4. The height of 499 fits and is kept,
    // but the top moves from 40 to 58 to leave room for the caption below the panel.
    QTest::newRow("wider than the screen, shrunk")
        << QRect(-50, 40, 1440, 499) << QRect(4, 58, 1016, 499);
    // Only the top changes, from 0 to 58; the left edge and the size already fit.
    QTest::newRow("above the panel, moved down")
        << QRect(10, 0, 200, 100) << QRect(10, 58, 200, 100);
    Q_UNUSED(area);
}

void tst_desktop::fitInside_keepsTheWholeFrameInTheArea()
{
    QFETCH(QRect, wanted);
    QFETCH(QRect, placed);
    // The expected rectangles were worked out for this area and these margins, so a change to
    // either needs new rows as well.
    const QRect area(0, 30, 1024, 570);
    QCOMPARE(fitInside(wanted, QMargins(4, 28, 4, 4), area), placed);
}

void tst_desktop::mnemonics_markOneFreeLetterEach_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("marked");
    QTest::newRow("first letters")
        << QStringList{"File", "Edit", "Help"} << QStringList{"&File", "&Edit", "&Help"};
    // S goes to "Save skin". Both words of "Save screen" begin with it, so the search goes on
    // inside the first word and takes a. "Settings" has a single word and takes its next letter,
    // e.
    QTest::newRow("a taken first letter moves to the next word, then inside the first")
        << QStringList{"Save skin", "Save screen", "Settings"}
        << QStringList{"&Save skin", "S&ave screen", "S&ettings"};
    // The o of "open" is taken by "Open", since both are the same key, so the first letter of the
    // next word is used.
    QTest::newRow("case is one key")
        << QStringList{"Open", "open again"} << QStringList{"&Open", "open &again"};
    // "Правка" takes П, so "Помощь" falls back to its second letter. Letters outside ASCII have to
    // follow the same rules.
    QTest::newRow("Cyrillic") << QStringList{"Файл", "Правка", "Помощь"}
                              << QStringList{"&Файл", "&Правка", "П&омощь"};
    // In a Qt caption a single ampersand marks the next letter, so a real one must be doubled to
    // be shown.
    QTest::newRow("an ampersand shows as itself")
        << QStringList{"Black & white"} << QStringList{"&Black && white"};
    // The first two captions use up a and b. The third has no other letter and stays without a
    // mark instead of sharing one.
    QTest::newRow("no letter left")
        << QStringList{"ab", "ba", "ab"} << QStringList{"&ab", "&ba", "ab"};
}

void tst_desktop::mnemonics_markOneFreeLetterEach()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, marked);
    QCOMPARE(withMnemonics(captions), marked);
}

void tst_desktop::menus_reachableByKeyInEveryLanguage_data()
{
    addLanguageRows();
}

// Every caption of every menu level carries a letter of its own, and reads as the
// language table says once the mark is taken away.
void tst_desktop::menus_reachableByKeyInEveryLanguage()
{
    QFETCH(int, language);
    ProgramFolder folder;
    TfmMain w(folder.path());
    // Writing the setting alone does not change the captions already shown; ApplyLanguage() has to
    // follow it.
    w.settings().Language = language;
    w.ApplyLanguage();
    QList<QList<QAction*>> levels{w.menuBar()->actions()};
    for (QMenu* menu :
         {w.control<QMenu>("mmFile"), w.control<QMenu>("mmFromPicture"), w.control<QMenu>("mmEdit"),
          w.control<QMenu>("mmSet"), w.control<QMenu>("mmHelp")})
        levels << menu->actions();
    for (const QList<QAction*>& level : levels) {
        // A fresh set for each level: the same letter may serve in two different menus, because
        // only the captions of one level compete for a key.
        QSet<QChar> keys;
        for (QAction* a : level) {
            if (a->isSeparator()) continue;
            const QString text = a->text();
            const qsizetype at = text.indexOf(QLatin1Char('&'));
            // Needs a mark with a character behind it; the second half also keeps text[at + 1]
            // within the string on the next line.
            QVERIFY2(at >= 0 && at + 1 < text.size(), qPrintable(a->objectName() + ": " + text));
            const QChar key = text[at + 1].toLower();
            QVERIFY2(!keys.contains(key), qPrintable(text));
            keys.insert(key);
            // Taking away the first ampersand must give the same text as taking away all of them,
            // so this fails if a caption holds more than one.
            QCOMPARE(QString(text).remove(at, 1), QString(text).remove(QLatin1Char('&')));
        }
    }
    QCOMPARE(w.control<QMenu>("mmSet")->title().remove(QLatin1Char('&')),
             w.lang().row(Row::Options));
    QCOMPARE(w.control<QAction>("mmCheck")->text().remove(QLatin1Char('&')),
             w.lang().row(Row::CheckReadability));
    // Alt and the File menu's letter opens it.
    w.show();
    // Keyboard shortcuts work in the active window, so it is not enough that the window is
    // visible.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QString file = w.control<QMenu>("mmFile")->title();
    const QChar letter = file[file.indexOf(QLatin1Char('&')) + 1];
    // The letter can be Cyrillic, which does not fit the char that keyClick() takes. The key code
    // is therefore read from the caption's mnemonic, and the event is sent with code and text
    // given separately.
    const Qt::Key key = QKeySequence::mnemonic(file)[0].key();
    QTest::sendKeyEvent(QTest::Press, &w, key, QString(letter), Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, &w, key, QString(letter), Qt::AltModifier);
    QTRY_VERIFY(w.control<QMenu>("mmFile")->isVisible());
    // Closed again so that the check after F10 sees a new opening and not the one left from Alt
    // and the letter.
    w.control<QMenu>("mmFile")->hide();
    // F10 opens the first menu too.
    QTest::keyClick(&w, Qt::Key_F10);
    QTRY_VERIFY(w.control<QMenu>("mmFile")->isVisible());
    w.control<QMenu>("mmFile")->hide();
}

void tst_desktop::readability_spaceOrEnterChangesTheSelectedColour_data()
{
    QTest::addColumn<int>("key");
    // Qt has separate codes for the main Enter key (Key_Return) and the one on the keypad
    // (Key_Enter), so both get a row.
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void tst_desktop::readability_spaceOrEnterChangesTheSelectedColour()
{
    QFETCH(int, key);
    LanguageTable lang;
    lang.load(1);
    QList<SkinColourId> picked;
    // The callback only collects what it is given, so the test sees which colour was asked for and
    // how many times, without a colour dialog.
    TfmCheck check(lang, [&](SkinColourId id) { picked << id; });
    check.showSkin(Skin());
    // Row 2 is used below, both in the grid and as an index into table().
    QVERIFY(check.table().size() > 2);
    check.show();
    check.grid->setFocus();
    check.grid->selectRow(2);
    QTest::keyClick(check.grid, Qt::Key(key));
    // Compares with entry 2 of table(), so it also checks that a grid row and a table entry with
    // the same index belong together.
    QCOMPARE(picked, QList<SkinColourId>{check.table()[2].colour});
    // Other keys still move through the table.
    QTest::keyClick(check.grid, Qt::Key_Down);
    QCOMPARE(check.grid->currentRow(), 3);
    // Still the one pick from the first key: moving the selection must not ask for a colour.
    QCOMPARE(picked.size(), 1);
}

void tst_desktop::commandLine_answersHelpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("answerStart"); // empty: the editor starts
    QTest::addColumn<int>("status");
    QTest::newRow("--version") << QStringList{"--version"}
                               << QStringLiteral("lumaplate-editor " LUMAPLATE_VERSION "\n") << 0;
    QTest::newRow("--help") << QStringList{"--help"} << "Usage: lumaplate-editor" << 0;
    QTest::newRow("-h after a skin")
        << QStringList{"skin.mbm", "-h"} << "Usage: lumaplate-editor" << 0;
    QTest::newRow("a skin") << QStringList{"skin.mbm"} << "" << 0;
    // After "--" everything is a file name, so --help is the one skin here and the editor starts.
    QTest::newRow("a file named --help after --") << QStringList{"--", "--help"} << "" << 0;
    // "fusion" is the value of -style and must not be counted as a skin.
    QTest::newRow("Qt's own option") << QStringList{"-style", "fusion"} << "" << 0;
    // --platform takes the next argument, -style=fusion brings its value along and -reverse has
    // none. That leaves skin.mbm as the one skin, so the editor starts.
    QTest::newRow("Qt's options, two dashes, glued, a flag, then a skin")
        << QStringList{"--platform", "offscreen", "-style=fusion", "-reverse", "skin.mbm"} << ""
        << 0;
    QTest::newRow("an unknown option")
        << QStringList{"--bogus"} << "lumaplate-editor: unknown option '--bogus'\nUsage: " << 2;
    QTest::newRow("an unknown option after a skin")
        << QStringList{"skin.mbm", "-x"} << "lumaplate-editor: unknown option '-x'\nUsage: " << 2;
    QTest::newRow("two skins") << QStringList{"a", "b"}
                               << "lumaplate-editor: only one SKIN can be opened\nUsage: " << 2;
    // "-b" looks like an option, but behind "--" it is a second skin next to "a", so the answer is
    // the complaint about two skins and not about an unknown option.
    QTest::newRow("two skins, one after --")
        << QStringList{"a", "--", "-b"} << "lumaplate-editor: only one SKIN can be opened\n"
        << 2;
    // -style is the last argument, so no value follows it.
    QTest::newRow("Qt's option without its value")
        << QStringList{"skin.mbm", "-style"} << "lumaplate-editor: option '-style' needs a value\n"
        << 2;
}

void tst_desktop::commandLine_answersHelpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, answerStart);
    QFETCH(int, status);
    std::vector<QByteArray> bytes{"lumaplate-editor"};
    for (const QString& a : arguments)
        bytes.push_back(a.toUtf8());
    // The pointers lead into the arrays held by bytes, so bytes has to be filled before this loop
    // and left unchanged until earlyAnswer() has returned.
    std::vector<const char*> argv;
    for (const QByteArray& b : bytes)
        argv.push_back(b.constData());
    const std::optional<EarlyAnswer> answer = earlyAnswer(int(argv.size()), argv.data());
    // An empty answerStart stands for no answer at all; the status column is not looked at in
    // those rows.
    QCOMPARE(answer.has_value(), !answerStart.isEmpty());
    if (answer) {
        QVERIFY2(QString::fromStdString(answer->text).startsWith(answerStart),
                 answer->text.c_str());
        QCOMPARE(answer->status, status);
    }
}

void tst_desktop::editorProgram_printsHelpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output"); // on stdout for status 0, else on stderr
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QStringLiteral("lumaplate-editor " LUMAPLATE_VERSION "\n");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "--version  show the version and exit";
    QTest::newRow("--bogus") << QStringList{"--bogus"} << 2
                             << "lumaplate-editor: unknown option '--bogus'\nUsage: ";
    QTest::newRow("two skins") << QStringList{"a", "b"} << 2
                               << "lumaplate-editor: only one SKIN can be opened\nUsage: ";
}

// The program itself, with no window system at all: it answers and ends.
void tst_desktop::editorProgram_printsHelpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // main() sets this variable to the offscreen platform and the child process would inherit it.
    // Without it and the two display variables, the program must answer before it needs a window
    // system.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    editor.setProcessEnvironment(env);
    editor.start(qEnvironmentVariable("LUMAPLATE_BUILD_DIR") + "/lumaplate-editor", arguments);
    QVERIFY(editor.waitForFinished(10000));
    // Comes before the exit code, which means nothing after a crash.
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), status);
    // Windows ends console lines with CR LF.
    const QString out = QString::fromUtf8(editor.readAllStandardOutput()).replace("\r\n", "\n");
    const QString errors = QString::fromUtf8(editor.readAllStandardError()).replace("\r\n", "\n");
    // The --help row expects a line from the middle of the text, so standard output is searched;
    // error messages must stand at the very start.
    QVERIFY2(status == 0 ? out.contains(output) : errors.startsWith(output),
             qPrintable(out + errors));
    // The other stream must stay empty, so an answer sent to both, or a stray warning, fails the
    // test.
    QVERIFY2((status == 0 ? errors : out).isEmpty(), qPrintable(out + errors));
}

// Every place that states the licence and the copyright holder takes them from the
// one place the build keeps them.
void tst_desktop::licence_statedFromOneHome_data()
{
    QTest::addColumn<QString>("program"); // run with --version; or empty
    QTest::addColumn<QString>("file");    // in the build folder, when no program
    QTest::addColumn<QStringList>("wanted");
    const QString notice = QStringLiteral(LUMAPLATE_VERSION_NOTICE);
    QTest::newRow("lumaplate-editor --version")
        << "lumaplate-editor"
        << "" << QStringList{QStringLiteral("lumaplate-editor " LUMAPLATE_VERSION "\n") + notice};
    QTest::newRow("lumaplate --version")
        << "lumaplate"
        << "" << QStringList{QStringLiteral("lumaplate " LUMAPLATE_VERSION "\n") + notice};
    QTest::newRow("bmconv --version")
        << "bmconv"
        << ""
        << QStringList{QStringLiteral("bmconv (Lumaplate Editor) " LUMAPLATE_VERSION "\n") +
                       notice};
#ifndef Q_OS_WIN
    QTest::newRow("AppStream") << ""
                               << "org.lumaplate.Editor.metainfo.xml"
                               << QStringList{"<project_license>" LUMAPLATE_LICENSE
                                              "</project_license>"};
    // The line breaks around the first two texts make them match whole lines, so a longer holder
    // or licence name would not pass.
    QTest::newRow("Debian copyright")
        << ""
        << "debian/copyright"
        << QStringList{"\nCopyright: " LUMAPLATE_COPYRIGHT "\n",
                       "\nLicense: " LUMAPLATE_LICENSE "\n", "/usr/share/common-licenses/GPL-3"};
#endif
}

void tst_desktop::licence_statedFromOneHome()
{
    QFETCH(QString, program);
    QFETCH(QString, file);
    QFETCH(QStringList, wanted);
    const QString build = qEnvironmentVariable("LUMAPLATE_BUILD_DIR");
    QString text;
    // A row names either a program or a file. A program's output is compared as a whole, while a
    // file only has to contain each wanted text.
    if (!program.isEmpty()) {
        QProcess p;
        p.start(build + QLatin1Char('/') + program, {QStringLiteral("--version")});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
        text = QString::fromUtf8(p.readAllStandardOutput()).replace("\r\n", "\n");
        // All of it: the name and version line, then the notice.
        QCOMPARE(text, wanted.first());
    } else {
        QFile f(build + QLatin1Char('/') + file);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        text = QString::fromUtf8(f.readAll());
        for (const QString& w : wanted)
            QVERIFY2(text.contains(w), qPrintable(w));
    }
    QVERIFY(!text.contains(QLatin1String("LicenseRef")));
    // The licence's text itself is in the tree, under the name packagers look for.
    QFile licence(QStringLiteral(LUMAPLATE_SOURCE_DIR "/LICENSE"));
    QVERIFY(licence.open(QIODevice::ReadOnly));
    // The start of the text is checked only when the build names a GPL-3.0 licence; for another
    // one the file just has to exist. simplified() turns the indents and line breaks of the
    // heading into single spaces, so it can be compared as one string.
    if (QByteArrayLiteral(LUMAPLATE_LICENSE).startsWith("GPL-3.0"))
        QVERIFY(licence.readAll().simplified().startsWith("GNU GENERAL PUBLIC LICENSE Version 3,"));
}

// The windows are tried on a small screen of their own.
int main(int argc, char* argv[])
{
    // Stays until the end of main(), so the screen file is there when QApplication reads it.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    writeFile(config, QStringLiteral("{\"screens\": [{\"name\": \"small\", \"x\": 0, \"y\": 0, "
                                     "\"width\": %1, \"height\": %2}]}")
                          .arg(SmallScreen.width())
                          .arg(SmallScreen.height())
                          .toUtf8());
    // Named from its own folder: the colon after a drive letter would end the option.
    const QString before = QDir::currentPath();
    // The platform option gives only the file's name, so the working folder must be the one that
    // holds it until QApplication has started. Afterwards the old folder comes back, so relative
    // paths work as before.
    QDir::setCurrent(dir.path());
    // Has to be set before QApplication is constructed, because the platform plugin is chosen and
    // loaded there.
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" + QFileInfo(config).fileName().toLocal8Bit());
    QApplication app(argc, argv);
    QDir::setCurrent(before);
    // Needs the QApplication above, whose font it reads and replaces, and is destroyed before it.
    FixedPixelFont font;
    tst_desktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop.moc"
