/*
 * Runs the built lumaplate program as a separate process and compares what its render command
 * leaves behind with pictures composed inside the test. The accepting test saves a strip, renders
 * it to a folder and compares each PNG with the screen of the same index from renderAllScreens.
 * The refusing test expects exit code 2, one line of error and no output folder. Both rows of data
 * and checks work on temporary folders, so nothing is left after a test.
 */
#include "tst_preview.h"

#include "PreviewFixtures.h"
#include "SkinStrip.h"
#include "TestFiles.h"
#include "TestStrips.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Looks the program up among the build's own output, so the test runs the fresh build and not an
// installed one.
ProgramRun runLumaplate(const QStringList& args)
{
    return runProgram(builtProgram(QStringLiteral("lumaplate")), args);
}

// The order is a contract: the accepting test pairs name i with expected.screens[i], so the names
// must follow the order of the screens in ScreenSet. The array has ScreenCount places; with a
// larger count and no new name the last ones would be null pointers.
const char* const OutputNames[ScreenCount] = {"ScrAcc.png",  "ScrCont1.png", "ScrCont2.png",
                                              "ScrMenu.png", "ScrChat.png",  "ScrSet.png",
                                              "ScrInd.png"};

// Lines of stderr that are ours, not the toolkit's start-up chatter.
QStringList ourLines(const QString& errors)
{
    QStringList lines;
    // Filters by the prefix at the start of the line, so a message of the program without it would
    // go uncounted in both tests.
    for (const QString& l : errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (l.startsWith(QLatin1String("lumaplate"))) lines << l;
    return lines;
}

} // namespace

void TestPreview::renderCommand_writesWhatTheEditorComposes_data()
{
    QTest::addColumn<QString>("stripName");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("focus");
    QTest::addColumn<bool>("slider");
    QTest::newRow("PNG strip, default focus") << "skin.png" << QStringList{} << 14 << false;
    QTest::newRow("BMP strip, focus 3") << "skin.bmp" << QStringList{"--focus", "3"} << 3 << false;
    // The name in capitals checks that the kind of strip is found whatever the case of the
    // extension.
    QTest::newRow("focus 14 with slider") << "SKIN.PNG" << QStringList{"--slider"} << 14 << true;
    // Here an option without a value stands before one that has a value, and the focus is the
    // lowest allowed, so a 0 taken for "not given" would show as focus 14.
    QTest::newRow("slider before focus 0")
        << "skin.png" << QStringList{"--slider", "--focus", "0"} << 0 << true;
}

void TestPreview::renderCommand_writesWhatTheEditorComposes()
{
    QFETCH(QString, stripName);
    QFETCH(QStringList, options);
    QFETCH(int, focus);
    QFETCH(bool, slider);

    QTemporaryDir dir;
    const QImage strip = distinctStrip();
    const QString stripPath = dir.filePath(stripName);
    // The format is given outright and chosen with the same disregard of case, so the bytes of
    // SKIN.PNG really are PNG.
    QVERIFY(strip.save(
        stripPath, stripName.endsWith(QLatin1String("png"), Qt::CaseInsensitive) ? "PNG" : "BMP"));
    // Neither "new" nor "screens" exists yet, so the command has to create both levels.
    const QString outDir = dir.filePath(QStringLiteral("new/screens"));
    const ProgramRun r = runLumaplate(QStringList{"render", stripPath, outDir} + options);
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(ourLines(r.errors).isEmpty(), qPrintable(r.errors));

    // The expected screens start from the strip split again, the same road the program takes from
    // the file.
    Skin skin;
    SplitStrip(strip, skin);
    ScreenSet expected;
    renderAllScreens(expected, skin, focus);
    // The slider pass goes on top of the full pass and replaces the contacts screens only; the
    // other screens must stay as renderAllScreens left them.
    if (slider) renderContactScreens(expected, skin, focus);
    // Counting the files first also catches an extra file, which the loop over the known names
    // would not notice.
    QCOMPARE(QDir(outDir).entryList(QDir::Files).size(), ScreenCount);
    for (int i = 0; i < ScreenCount; ++i) {
        const QImage written(QDir(outDir).filePath(QString::fromLatin1(OutputNames[i])), "PNG");
        // The PNG reader picks its own pixel format, so the picture is brought to RGB888 before
        // the comparison. An empty answer from firstDifference means the pictures are equal.
        QVERIFY2(firstDifference(written.convertToFormat(QImage::Format_RGB888),
                                 expected.screens[std::size_t(i)])
                     .isEmpty(),
                 OutputNames[i]);
    }
}

void TestPreview::renderCommand_refusesBadInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // Arguments that begin with @ stand for files in the temporary folder, whose path is not known
    // when the table is filled; the test puts the path in. The picture is one row short, the
    // smallest miss there is.
    QTest::newRow("strip of another size")
        << QStringList{"render", "@small.png", "@out"} << "is 176x499 pixels, not 176x500";
    QTest::newRow("missing file") << QStringList{"render", "@none.bmp", "@out"}
                                  << "none.bmp: cannot open";
    QTest::newRow("not a picture")
        << QStringList{"render", "@text.png", "@out"} << "text.png: not a PNG picture";
    QTest::newRow("focus 15") << QStringList{"render", "@skin.png", "@out", "--focus", "15"}
                              << "from 0 to 14, not '15'";
    // A value that begins with a dash must be reported as a number out of range and not as an
    // unknown option.
    QTest::newRow("focus -1") << QStringList{"render", "@skin.png", "@out", "--focus", "-1"}
                              << "from 0 to 14, not '-1'";
    QTest::newRow("focus word") << QStringList{"render", "@skin.png", "@out", "--focus", "x"}
                                << "from 0 to 14, not 'x'";
    QTest::newRow("focus without value")
        << QStringList{"render", "@skin.png", "@out", "--focus"} << "--focus needs";
    QTest::newRow("unknown option")
        << QStringList{"render", "@skin.png", "@out", "--zoom"} << "unknown option '--zoom'";
    QTest::newRow("no output folder")
        << QStringList{"render", "@skin.png"} << "expects SKIN OUTDIR";
    // The joined form must pass through the same range check as the form with a space.
    QTest::newRow("focus given as --focus=")
        << QStringList{"render", "@skin.png", "@out", "--focus=15"} << "from 0 to 14, not '15'";
}

void TestPreview::renderCommand_refusesBadInput()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(distinctStrip().save(dir.filePath(QStringLiteral("skin.png")), "PNG"));
    // Cutting the last row off a good strip leaves the height as its only fault.
    QVERIFY(distinctStrip()
                .copy(0, 0, 176, 499)
                .save(dir.filePath(QStringLiteral("small.png")), "PNG"));
    QFile text(dir.filePath(QStringLiteral("text.png")));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("no picture") > 0);
    text.close();
    // Iterates by reference because the arguments are replaced in place; "@out" becomes the path
    // of a folder that does not exist yet.
    for (QString& a : args)
        if (a.startsWith(QLatin1Char('@'))) a = dir.filePath(a.mid(1));

    const ProgramRun r = runLumaplate(args);
    QCOMPARE(r.exitCode, 2);
    const QStringList lines = ourLines(r.errors);
    // Exactly one line: a refusal may not be followed by a second complaint or by a usage text
    // with the same prefix.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QLatin1String("lumaplate render: ")),
             qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(message), qPrintable(lines.first()));
    // A refusal has to come before the output folder is created, so not even an empty one may
    // remain.
    QVERIFY(!QDir(dir.filePath(QStringLiteral("out"))).exists());
}
