/*
 * Checks that the check and sheet commands, the overview windows and the New from picture items
 * agree with the functions that compose and measure a skin. OverviewWindow gives most window tests
 * a main window with a known skin and scripted answers in place of dialogs. The commands run as a
 * separate process, except where a test has replaced the screen table, which only its own process
 * can see. Expected pictures come from composeSheet, renderAllScreens or the main window's own
 * screens and are compared pixel by pixel. Prompts and the screen table are state shared by the
 * whole process, so each test that sets them also puts them back.
 */
#include "tst_preview.h"

#include "Commands.h"
#include "PreviewFixtures.h"
#include "PreviewScreens.h"
#include "Readability.h"
#include "ScreenSheet.h"
#include "ScriptedPrompts.h"
#include "SkinFromPhoto.h"
#include "SkinStrip.h"
#include "TestFiles.h"
#include "TfmCheck.h"
#include "TfmMain.h"
#include "TfmMap.h"
#include "TfmSheet.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

using E = SkinElementId;
using C = SkinColourId;

// A process of its own starts with the built-in screen table and no scripted prompts, whatever the
// running test has set.
ProgramRun lumaplate(const QStringList& args)
{
    return runProgram(builtProgram(QStringLiteral("lumaplate")), args);
}

// Gives the skin in the form in which the commands read it from a file.
QImage stripOf(const Skin& skin)
{
    QImage strip;
    ComposeStrip(skin, strip);
    return strip;
}

// The main window after New, with the built-in templates (as the command line has them).
struct OverviewWindow
{
    QTemporaryDir dir;
    ScriptedPrompts answers;
    std::unique_ptr<TfmMain> w;

    // The prompts are set before the window is made, so the window finds the scripted answers from
    // its first question on.
    OverviewWindow()
    {
        setPrompts(&answers);
        w = std::make_unique<TfmMain>(dir.path());
        QImage strip;
        // The skin goes in as a strip because startNewSkin takes a picture, the form in which New
        // loads it.
        ComposeStrip(distinctSkin(), strip);
        w->startNewSkin(strip);
    }
    // The window goes first, while the scripted prompts are still set, so a question asked during
    // its closing cannot reach a real dialog. Only then is the pointer to answers withdrawn,
    // before that member is destroyed.
    ~OverviewWindow()
    {
        w.reset();
        setPrompts(nullptr);
    }
};

} // namespace

void TestPreview::checkCommand_exitCodes_data()
{
    // The change column names an edit that the test makes to the plain skin, and an empty text
    // leaves the skin alone. An empty output column skips the look at standard output.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    // The plain skin's highlights are white on white and its menu fills one
    // grey: listed with their own mark, a failure only with --strict.
    QTest::newRow("every text reads")
        << "" << QStringList{} << 0 << "FontCont     #000000  BgCont        21.00";
    QTest::newRow("unseen highlights: listed")
        << "" << QStringList{} << 0
        << "SelCont1     picture  BgCont         1.00    1.00      1.00  highlight<3:1";
    // Compared with the row above only the option differs, so the step from 0 to 1 is due to
    // --strict alone.
    QTest::newRow("unseen highlights fail --strict")
        << "" << QStringList{"--strict"} << 1
        << "5 of 8 marks and highlights are seen at worse than 3:1\n";
    // The 1.90 comes from black marks on grey 60: the luminance of the grey is about 0.045, and
    // (0.045 + 0.05) / (0 + 0.05) = 1.90, under the 3:1 asked of marks.
    QTest::newRow("unseen marks: listed")
        << "dark settings" << QStringList{} << 0 << "black        #000000  BgSet          1.90";
    QTest::newRow("unseen marks fail --strict")
        << "dark settings" << QStringList{"--strict"} << 1 << "mark<3:1";
    QTest::newRow("white names on white")
        << "FontCont white" << QStringList{} << 1 << "1.00    1.00      1.00  <3:1 <4.5:1";
    // Equal colours give 1.05 / 1.05 = 1.00, the lowest ratio possible, and the line carries the
    // marks of both bounds.
    QTest::newRow("grey 119 fails 4.5:1 by default")
        << "FontSet grey" << QStringList{} << 1 << "texts read worse than 4.5:1";
    // Grey 119 on white just misses the default: its luminance is about 0.184, so 1.05 / 0.234 =
    // 4.48. With --min 3 the exit code becomes 0, yet the line keeps its <4.5:1 mark, so the
    // option moves the verdict and not the marks.
    QTest::newRow("grey 119 passes --min 3")
        << "FontSet grey" << QStringList{"--min", "3"} << 0 << "4.48    4.48      4.48  <4.5:1";
    // Red on black: 5.25:1, but protanopia sees the red as the paper's dark olive.
    QTest::newRow("red on black reads for typical vision only")
        << "FontCont red on black" << QStringList{"--min", "3"} << 0
        << "FontCont     #ff0000  BgCont         5.25    5.25      3.29  simulated<4.5:1";
    // The bound itself is allowed: a ratio of 1.00 passes a minimum of 1.
    QTest::newRow("white names pass --min 1")
        << "FontCont white" << QStringList{"--min", "1"} << 0 << "";
    // A contrast ratio cannot exceed 21, so no text could ever meet 30. The change is empty here
    // and in the next row, because the fault lies in the options and the message need not name the
    // skin.
    QTest::newRow("--min out of range") << "" << QStringList{"--min", "30"} << 2 << "";
    QTest::newRow("--min without number") << "" << QStringList{"--min"} << 2 << "";
    QTest::newRow("missing skin") << "missing" << QStringList{} << 2 << "";
    QTest::newRow("strip of another size") << "small" << QStringList{} << 2 << "";
}

void TestPreview::checkCommand_exitCodes()
{
    QFETCH(QString, change);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, output);

    QTemporaryDir dir;
    Skin s = plainSkin();
    if (change == QLatin1String("FontCont white"))
        s.colour(C::FontCont) = skinColourFromRgb(255, 255, 255);
    // The background goes black as well, and FontGroup turns white so that the group names do not
    // become dark text on black and decide the exit code in place of the red.
    if (change == QLatin1String("FontCont red on black")) {
        s.colour(C::FontCont) = skinColourFromRgb(255, 0, 0);
        s.element(SkinElementId::BgCont).fill(Qt::black);
        s.colour(C::FontGroup) = skinColourFromRgb(255, 255, 255);
    }
    // White text on grey 60 reads at about 11:1, so the texts pass and only the fixed black marks
    // fall short. Both fills change together, which keeps the text readable on a selected row too.
    if (change == QLatin1String("dark settings")) {
        s.element(SkinElementId::BgSet).fill(qRgb(60, 60, 60));
        s.element(SkinElementId::SelSet).fill(qRgb(60, 60, 60));
        s.colour(C::FontSet) = skinColourFromRgb(255, 255, 255);
    }
    if (change == QLatin1String("FontSet grey"))
        s.colour(C::FontSet) = skinColourFromRgb(119, 119, 119);
    const QString path = dir.filePath(QStringLiteral("skin.png"));
    QImage strip = stripOf(s);
    // The cut happens before the save, so the file is a valid PNG that fails on its size alone.
    if (change == QLatin1String("small")) strip = strip.copy(0, 0, 176, 400);
    // For "missing" nothing is written, and the path stays one that no file has.
    if (change != QLatin1String("missing")) QVERIFY(strip.save(path, "PNG"));

    const ProgramRun r = lumaplate(QStringList{"check", path} + options);
    QCOMPARE(r.exitCode, exitCode);
    if (!output.isEmpty()) QVERIFY2(r.out.contains(output), qPrintable(r.out));
    // Only the rows whose skin file is at fault have both a change and exit code 2; their message
    // must carry the path after the name of the command.
    if (exitCode == 2 && change.size() > 0)
        QVERIFY2(r.errors.contains(QLatin1String("lumaplate check: ") + path),
                 qPrintable(r.errors));
    // Each pair takes one line, and three more lines stand around the table. A pair left out or
    // printed twice changes the count, whether the check passed or failed.
    if (exitCode != 2)
        QCOMPARE(r.out.count(QLatin1Char('\n')), int(screenReadabilityPairs().size()) + 3);
}

void TestPreview::sheetCommand_writesTheWindowsSheet_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("focus");
    // The numbers on the right are what the window is set to when the options leave them out, so
    // this row holds the command to two columns, scale 1 and focus 14.
    QTest::newRow("defaults") << QStringList{} << 2 << 1 << 14;
    QTest::newRow("200 %, focus 3") << QStringList{"--scale", "2", "--focus", "3"} << 2 << 2 << 3;
    QTest::newRow("one column") << QStringList{"--columns", "1"} << 1 << 1 << 14;
}

void TestPreview::sheetCommand_writesTheWindowsSheet()
{
    QFETCH(QStringList, options);
    QFETCH(int, columns);
    QFETCH(int, scale);
    QFETCH(int, focus);

    OverviewWindow o;
    // Moving the slider recomposes the contacts screens with the slider's own weights, while the
    // command makes a full pass. Without the RenderScreens call that follows, the two sheets could
    // differ at focus 3 although neither is wrong.
    o.w->control<QSlider>("tbFocus")->setValue(focus);
    // Button 0 is the choice of one column and button 1 that of two.
    o.w->control<RadioGroup>("rgKol")->button(columns == 1 ? 0 : 1)->click();
    o.w->RenderScreens(); // a full pass, as opening the skin gives
    o.w->mmAllScreensClick();
    QVERIFY(o.w->sheetWindow() && o.w->sheetWindow()->isVisible());
    o.w->sheetWindow()->setScale(scale);

    QTemporaryDir dir;
    const QString skinPath = dir.filePath(QStringLiteral("skin.bmp"));
    // The strip is taken from the window's skin after New, so command and window start from the
    // same colours.
    QVERIFY(stripOf(o.w->skin()).save(skinPath, "BMP"));
    const QString out = dir.filePath(QStringLiteral("sheet.png"));
    const ProgramRun r = lumaplate(QStringList{"sheet", skinPath, out} + options);
    QCOMPARE(r.exitCode, 0);
    const QImage written = QImage(out).convertToFormat(QImage::Format_RGB888);
    // The sheet in memory is RGB888, hence the conversion of the file's picture above. The second
    // call only supplies the text of the failure.
    QVERIFY2(firstDifference(written, o.w->sheetWindow()->sheet()).isEmpty(),
             qPrintable(firstDifference(written, o.w->sheetWindow()->sheet())));
}

void TestPreview::sheetCommand_refusesBadOptions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("scale 3") << QStringList{"--scale", "3"};
    QTest::newRow("focus 15") << QStringList{"--focus", "15"};
    QTest::newRow("unknown option") << QStringList{"--zoom", "2"};
    // The program never sees --drop-out: it tells the test to leave the output path out of the
    // arguments.
    QTest::newRow("no output") << QStringList{"--drop-out"};
}

void TestPreview::sheetCommand_refusesBadOptions()
{
    QFETCH(QStringList, options);
    QTemporaryDir dir;
    const QString skinPath = dir.filePath(QStringLiteral("skin.png"));
    QVERIFY(stripOf(plainSkin()).save(skinPath, "PNG"));
    QStringList args{"sheet", skinPath};
    // Options follow the output path, so in these rows the skin and the output are in order and
    // only the option can be refused.
    if (options.first() != QLatin1String("--drop-out"))
        args << dir.filePath(QStringLiteral("out.png")) << options;
    const ProgramRun r = lumaplate(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.errors.contains(QLatin1String("lumaplate sheet: ")));
    // The options have to be judged before anything is written, so no file may appear even though
    // the skin itself is good.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.png"))));
}

// A screen added to the one table reaches the main window's list, All screens,
// sheet and render without another change.
void TestPreview::screenTable_aRowAddedShowsEverywhere()
{
    // Works on a copy, since usePreviewScreens replaces the table for the whole process.
    std::vector<PreviewScreen> rows(std::begin(PreviewScreens), std::end(PreviewScreens));
    // The two screens differ so that the column choice shows: the first id is seen with two
    // columns, the second with one. The label borrows a text that exists already, as the table
    // takes a language row and not a string.
    rows.push_back({"ScrExtra", ScreenId::ScrMenu, ScreenId::ScrCont1, Row::ScreenChat});
    usePreviewScreens(rows);
    // Runs on each way out, also when a failed QCOMPARE returns early; otherwise later tests would
    // see the extra screen. It is declared before the window and so runs after the window is gone.
    const auto restore = qScopeGuard([] { usePreviewScreens({}); });
    const int last = int(rows.size()) - 1;
    // Cuts screen i out of a sheet at scale 1 that has a single row. Slot 0 starts at SheetGap,
    // slot 1 at 2 * SheetGap + ScreenWidth, so each screen has a gap before it.
    const auto slot = [](const QImage& sheet, int i) {
        return sheet.copy(SheetGap + i * (ScreenWidth + SheetGap), SheetGap, ScreenWidth,
                          ScreenHeight);
    };

    OverviewWindow o;
    QCOMPARE(o.w->control<RadioGroup>("RadioGroup")->count(), last + 1);
    QCOMPARE(o.w->control<RadioGroup>("RadioGroup")->itemText(last),
             o.w->lang().row(Row::ScreenChat));
    // The window starts with two columns, which is why the new row shows ScrMenu first and
    // ScrCont1 only after button 0 of rgKol.
    o.w->control<RadioGroup>("RadioGroup")->button(last)->click();
    QVERIFY(o.w->control<RadioGroup>("rgKol")->isVisibleTo(o.w.get()));
    QCOMPARE(o.w->control<ImageControl>("Image")->picture(), o.w->screens()[ScreenId::ScrMenu]);
    o.w->control<RadioGroup>("rgKol")->button(0)->click();
    QCOMPARE(o.w->control<ImageControl>("Image")->picture(), o.w->screens()[ScreenId::ScrCont1]);

    o.w->mmAllScreensClick();
    const QImage shown = o.w->sheetWindow()->sheet();
    // One gap per screen plus a closing one at the right edge: with n screens the width is n *
    // (ScreenWidth + SheetGap) + SheetGap.
    QCOMPARE(shown.width(), (last + 1) * (ScreenWidth + SheetGap) + SheetGap);
    QVERIFY(firstDifference(slot(shown, last), o.w->screens()[ScreenId::ScrCont1]).isEmpty());

    const QString skinPath = o.dir.filePath(QStringLiteral("skin.png"));
    QVERIFY(stripOf(o.w->skin()).save(skinPath, "PNG"));
    ScreenSet expected;
    renderAllScreens(expected, o.w->skin(), DefaultFocus);
    const QString sheetPath = o.dir.filePath(QStringLiteral("sheet.png"));
    // Called inside this process, because a program started separately would have the table
    // without the added row.
    QCOMPARE(runCommandLine(lumaplateCommands(), {"sheet", skinPath, sheetPath}), 0);
    const QImage written(sheetPath);
    QCOMPARE(written.width(), shown.width());
    // The command defaults to two columns and so shows ScrMenu in the last place, while the
    // window's sheet, set to one column, showed ScrCont1 there.
    QVERIFY(firstDifference(slot(written.convertToFormat(QImage::Format_RGB888), last),
                            expected[ScreenId::ScrMenu])
                .isEmpty());

    const QString out = o.dir.filePath(QStringLiteral("screens"));
    QCOMPARE(runCommandLine(lumaplateCommands(), {"render", skinPath, out}), 0);
    // A row that holds two different screens is written as two files, its name followed by 1 and
    // 2.
    for (const char* name : {"ScrExtra1.png", "ScrExtra2.png"})
        QVERIFY2(QFile::exists(QDir(out).filePath(QLatin1String(name))), name);
}

void TestPreview::sheetWindow_followsThePreview()
{
    OverviewWindow o;
    o.w->mmAllScreensClick();
    // The window keeps ownership of the sheet window; the reference holds as long as o lives.
    TfmSheet& sheet = *o.w->sheetWindow();
    QVERIFY(firstDifference(sheet.sheet(), composeSheet(o.w->screens(), 2, 1)).isEmpty());

    // A track-bar move recomposes the contacts screens, and the sheet with them.
    const QImage before = sheet.sheet();
    // The copy in before keeps the old pixels, as QImage detaches when it is written to. Both
    // checks that follow are needed: the first shows that the sheet moved at all, the second that
    // it moved to the current screens.
    o.w->control<QSlider>("tbFocus")->setValue(2);
    QVERIFY(!firstDifference(sheet.sheet(), before).isEmpty());
    QVERIFY(firstDifference(sheet.sheet(), composeSheet(o.w->screens(), 2, 1)).isEmpty());

    // The column choice and a new skin reach it too.
    o.w->control<RadioGroup>("rgKol")->button(0)->click();
    QVERIFY(firstDifference(sheet.sheet(), composeSheet(o.w->screens(), 1, 1)).isEmpty());
    // The skin changes through the session and not through a menu item, so the sheet can only
    // learn of it by being told. The click on rb200 then has to combine the new skin, one column
    // and scale 2 in a single sheet.
    o.w->session().change(distinctSkin(7));
    sheet.rb200->click();
    QCOMPARE(sheet.scale(), 2);
    QVERIFY(firstDifference(sheet.sheet(), composeSheet(o.w->screens(), 1, 2)).isEmpty());

    // Save as picture writes that sheet as PNG.
    QTemporaryDir dir;
    // The answer must be queued before the click, since saving asks for the name at once. The name
    // has no extension, and the file is looked for below as all.png.
    o.answers.fileAnswers << ScriptedPrompts::FileAnswer{true, dir.filePath(QStringLiteral("all")),
                                                         0};
    sheet.btSave->click();
    const QImage saved(dir.filePath(QStringLiteral("all.png")), "PNG");
    QVERIFY(firstDifference(saved.convertToFormat(QImage::Format_RGB888), sheet.sheet()).isEmpty());
}

void TestPreview::checkWindow_listsPairsAndSelectsColourInMap()
{
    OverviewWindow o;
    Skin plain = plainSkin();
    // White group names on the plain skin's white give a ratio known by hand, 1.00, and make one
    // pair certain to fail.
    plain.colour(C::FontGroup) = skinColourFromRgb(255, 255, 255);
    o.w->session().change(plain);
    o.w->mmCheckClick();
    TfmCheck& check = *o.w->checkWindow();
    QCOMPARE(check.grid->rowCount(), int(screenReadabilityPairs().size()));
    int groupRow = -1;
    // The row is found by its colour, not by a fixed number, so the order of the pairs may change.
    // The -1 stays if no pair has that colour, and the check below stops the test before it is
    // used as an index.
    for (int i = 0; i < check.grid->rowCount(); ++i)
        if (check.table()[std::size_t(i)].colour == C::FontGroup) groupRow = i;
    QVERIFY(groupRow >= 0);
    // Column 2 holds the ratio, column 4 the worst ratio of the simulated views and column 5 the
    // verdict.
    QCOMPARE(check.grid->item(groupRow, 2)->text(), QStringLiteral("1.00:1"));
    // White on white stays unreadable in every simulated view.
    QCOMPARE(check.grid->item(groupRow, 4)->text(), QStringLiteral("1.00:1"));
    QVERIFY(
        check.grid->item(groupRow, 5)->text().endsWith(o.w->lang().row(Row::ReadabilityUnder3)));
    // A pair that reads well has an empty verdict; the first row serves as that example.
    QVERIFY(check.grid->item(0, 5)->text().isEmpty());

    // A changed skin changes the table.
    plain.colour(C::FontGroup) = skinColourFromRgb(0, 0, 0);
    o.w->session().change(plain);
    // Black on white: (1 + 0.05) / (0 + 0.05) = 21. The window was not opened again, so the open
    // table must have followed the session.
    QCOMPARE(check.grid->item(groupRow, 2)->text(), QStringLiteral("21.00:1"));

    // A click on the row opens the skin map with that colour selected.
    std::optional<SkinColourId> selected;
    // Has to be posted before the click: the map is modal, and gridCellClick returns only once it
    // is closed. The timer fires in the map's own event loop, reads the selection and closes the
    // map. If another dialog is active, the cast gives null and selected stays empty.
    QTimer::singleShot(0, [&] {
        if (auto* map = qobject_cast<TfmMap*>(QApplication::activeModalWidget())) {
            selected = map->selectedColour();
            map->reject();
        }
    });
    // A map still open after three seconds is closed, so a broken road fails, not hangs.
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    fallback.start(3000);
    check.gridCellClick(groupRow);
    // An empty optional differs from any colour, so this also fails if the map never opened.
    QCOMPARE(selected, std::optional<SkinColourId>(C::FontGroup));
}

void TestPreview::newFromPicture_goesTheRoadOfNew_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("dark skin item") << int(PhotoStyle::Dark);
    QTest::newRow("light skin item") << int(PhotoStyle::Light);
}

void TestPreview::newFromPicture_goesTheRoadOfNew()
{
    QFETCH(int, style);
    const int filterIndex = 1; // one type: the menu item chooses the kind of skin

    QTemporaryDir dir;
    // The ranges stay inside a byte without wrapping: red runs from 0 to 238, green from 90 to 179
    // and blue from 200 down to 81.
    QImage photo(120, 90, QImage::Format_RGB888);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 2, 90 + y, 200 - x));
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    QVERIFY(photo.save(path, "JPEG"));

    ScriptedPrompts answers;
    setPrompts(&answers);
    {
        // The inner block ends the window's life before setPrompts(nullptr), so the window never
        // outlives the prompts it uses.
        TfmMain w(dir.path());
        answers.fileAnswers << ScriptedPrompts::FileAnswer{true, path, filterIndex};
        QAction* item = PhotoStyle(style) == PhotoStyle::Dark
                            ? w.control<QAction>("mmNewDarkFromPicture")
                            : w.control<QAction>("mmNewLightFromPicture");
        // Triggers the menu action itself, which also checks that the item is connected to the
        // right style.
        item->trigger();
        QCOMPARE(w.windowTitle(), QStringLiteral("[New.mbm]"));
        QVERIFY(w.hasSkin());
        QCOMPARE(answers.shownFileDialogs.last().filter, w.lang().row(Row::FilterPhoto));
        // The skin as it comes back from its strip, as New gives it.
        Skin expected;
        // The photo is read back from the file, because JPEG changes the pixels and the picture in
        // memory would give another skin.
        SplitStrip(stripOf(skinFromPhoto(readPhoto(path), PhotoStyle(style))), expected);
        QVERIFY(w.skin() == expected);
        ScreenSet screens;
        renderAllScreens(screens, expected, 14);
        // One screen is enough here, since the whole skin has been compared already; it shows that
        // the new skin was also composed.
        QVERIFY(
            firstDifference(w.screens()[ScreenId::ScrChat], screens[ScreenId::ScrChat]).isEmpty());

        // A file that is no picture fails naming it and leaves the skin as it was.
        const QString text = dir.filePath(QStringLiteral("notes.png"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("not a picture") > 0);
        f.close();
        answers.fileAnswers << ScriptedPrompts::FileAnswer{true, text, filterIndex};
        // Calls the method directly and not through the action: Qt does not support exceptions
        // that pass through its signal delivery, and this one has to reach the macro.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, w.mmNewDarkFromPictureClick());
        QVERIFY(w.skin() == expected);
    }
    setPrompts(nullptr);
}
