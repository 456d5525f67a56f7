/*
 * Checks which skin element, skin colour, template or fixed colour each preview pixel comes from,
 * first through attributeScreen and then through the lumaplate program. One table test pins chosen
 * pixels on fixture templates. A second test replaces one element or colour of the skin at a time,
 * renders again and expects exactly the pixels that name it to change. The command tests save a
 * skin strip as PNG, run the which and render commands on it and compare what they print or write
 * with the same attribution. Renderer and attribution must be given the same focus, or the two
 * sides describe different pictures.
 */
#include "tst_preview.h"

#include "LanguageTable.h"
#include "PixelSources.h"
#include "PreviewFixtures.h"
#include "Recipes.h"
#include "SkinStrip.h"
#include "TestFiles.h"
#include "TestStrips.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace {

constexpr QRgb Black = 0xFF000000u, Red = 0xFFFF0000u, Blue = 0xFF0000FFu, White = 0xFFFFFFFFu,
               Green = 0xFF00FF00u;

// Key pixels on the plain fixture templates, one per rule the table below asks about.
void setKeys(FixtureTemplates& t)
{
    using enum TemplateId;
    // Each key lies where a row of the table probes, so a key and its row must move together. The
    // black pixel at 20,70 on SCR0 makes the account text row report FontAcc, while 20,71 gets no
    // key and its row expects SelAcc.
    t.set(SCR0, 20, 70, Black);
    t.set(SCR0, 100, 10, qRgb(10, 20, 30));
    t.set(SCR0, 5, 195, Black);
    // Colour alone does not decide the source: red means FontClock at 60,10 but FontGroup at
    // 30,30, and blue means FontCont at 30,130 but FontNickUIN at 40,175.
    t.set(SCR11, 60, 10, Red);
    t.set(SCR11, 30, 30, Red);
    t.set(SCR11, 30, 130, Blue);
    t.set(SCR11, 70, 50, qRgb(1, 2, 3));
    t.set(SCR11, 40, 175, Blue);
    t.set(SCR11, 40, 195, Black);
    // Five colours on one line of the menus: blue becomes BgMenu, red SelMenu and black FontMenu,
    // while white stays a white mark and green turns into a black one.
    t.set(SCR2, 50, 100, Blue);
    t.set(SCR2, 60, 100, Red);
    t.set(SCR2, 70, 100, Black);
    t.set(SCR2, 80, 100, White);
    t.set(SCR2, 90, 100, Green);
    t.set(SCR2, 0, 100, Blue); // outside the menus' scan
    t.set(SCR3, 100, 10, Red);
    // Three neighbours that differ only in colour, so the rows at x 10, 11 and 12 tell status,
    // outgoing and incoming text apart.
    t.set(SCR3, 10, 50, Black);
    t.set(SCR3, 11, 50, Red);
    t.set(SCR3, 12, 50, Blue);
    t.set(SCR3, 150, 50, Black); // right of the messages' scan
    t.set(SCR3, 100, 150, Black);
    t.set(SCR3, 100, 190, Black);
    // In the settings black selects the FontSet colour, red ends as a black mark and blue stays a
    // blue mark.
    t.set(SCR4, 20, 30, Black);
    t.set(SCR4, 21, 30, Red);
    t.set(SCR4, 22, 30, Blue);
    t.set(SCR4, 170, 30, Black); // right of the settings' scan
}

// The element pixel of each element part, the colour of each mark, space apart.
QString detail(const PixelSource& p)
{
    // The top source comes before the one under it, so a blended bar pixel gives "50,8 50,80".
    // Skin colours and template pixels add no part, which leaves the empty string that their rows
    // expect.
    QStringList parts;
    for (const Source& s : {p.top, p.under}) {
        if (s.kind == SourceKind::Element) parts << QStringLiteral("%1,%2").arg(s.x).arg(s.y);
        if (s.kind == SourceKind::Mark)
            parts << QStringLiteral("#%1%2%3")
                         .arg(s.fixed.r, 2, 16, QLatin1Char('0'))
                         .arg(s.fixed.g, 2, 16, QLatin1Char('0'))
                         .arg(s.fixed.b, 2, 16, QLatin1Char('0'));
    }
    return parts.join(QLatin1Char(' '));
}

// A colour at least 64 away on some channel from every element pixel and
// colour of the skin, so that a change to it shows even through a blend.
QRgb farColour(const Skin& skin)
{
    // The alpha byte is forced to opaque, so pixels that differ in nothing but alpha count as one
    // colour.
    QSet<QRgb> used;
    for (const QImage& e : skin.elements)
        for (int y = 0; y < e.height(); ++y)
            for (int x = 0; x < e.width(); ++x)
                used.insert(e.pixel(x, y) | 0xFF000000u);
    for (SkinColour c : skin.colours)
        used.insert(skinColourToQRgb(c));
    QRgb best = 0;
    int bestDistance = -1;
    // Tries 512 candidates, each channel from 0 to 224 in steps of 32.
    for (int r = 0; r < 256; r += 32)
        for (int g = 0; g < 256; g += 32)
            for (int b = 0; b < 256; b += 32) {
                // Starts above 255, the largest possible channel difference, so the first used
                // colour replaces it. The distance to one colour is its largest channel
                // difference: 0,0,0 against 200,10,10 counts as 200. The nearest used colour then
                // decides for the candidate.
                int distance = 256;
                for (QRgb u : used)
                    distance =
                        std::min(distance, std::max({std::abs(qRed(u) - r), std::abs(qGreen(u) - g),
                                                     std::abs(qBlue(u) - b)}));
                // The strict comparison keeps the first of equally good candidates, so the same
                // skin gives the same colour on each run.
                if (distance > bestDistance) {
                    bestDistance = distance;
                    best = qRgb(r, g, b);
                }
            }
    // Fails loudly instead of returning a near colour, because a change too small to see would
    // look like a wrong attribution in the test.
    if (bestDistance < 64) throw std::logic_error("the skin leaves no colour far from its own");
    return best;
}

Skin newSkin()
{
    Skin skin;
    SplitStrip(newSkinStrip(), skin);
    return skin;
}

} // namespace

// Every expectation is read from the screens' layout: where each element is
// placed, blended or read, and what each key colour turns into.
void TestPreview::pixelSources_followTheLayout_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("detail");
    // A row without a detail expects the empty string, as for a skin colour or a template pixel.
    const auto row = [](const char* what, ScreenId s, int x, int y, const char* name,
                        const char* detail = "") {
        QTest::newRow(what) << int(s) << QPoint(x, y) << QString::fromLatin1(name)
                            << QString::fromLatin1(detail);
    };
    using enum ScreenId;
    // The detail is the position inside the element, not on the screen. The bar starts at row 64,
    // so screen row 70 reads element row 6 and the next probe, at 71, reads row 7.
    row("account bar", ScrAcc, 10, 70, "SelAcc", "10,6");
    row("account bar, white in the text box", ScrAcc, 20, 71, "SelAcc", "20,7");
    row("account text", ScrAcc, 20, 70, "FontAcc");
    row("account title", ScrAcc, 100, 10, "template");
    // A pixel that no step writes is reported as a fixed white mark, not as a template pixel.
    row("account, nothing written", ScrAcc, 100, 120, "mark", "#ffffff");
    row("account bottom bar", ScrAcc, 100, 190, "Bottom", "100,2");
    row("account soft key", ScrAcc, 5, 195, "FontBottom");
    row("one column, top bar", ScrCont1, 10, 5, "TopCont", "10,5");
    row("one column, clock", ScrCont1, 60, 10, "FontClock");
    row("one column, group", ScrCont1, 30, 30, "FontGroup");
    row("one column, contact", ScrCont1, 30, 130, "FontCont");
    row("one column, template mark", ScrCont1, 70, 50, "template");
    row("one column, list above the bar", ScrCont1, 50, 91, "BgCont", "50,71");
    // A blended pixel names both elements, the top one first, each with its own offset. The bar
    // starts at row 92 and the background at row 20, so screen row 100 is row 8 of SelCont1 and
    // row 80 of BgCont.
    row("one column, bar", ScrCont1, 50, 100, "SelCont1+BgCont", "50,8 50,80");
    row("one column, bar on the right", ScrCont1, 150, 100, "SelCont1+BgCont", "150,8 150,80");
    row("one column, UIN bar", ScrCont1, 100, 180, "UIN", "100,8");
    row("one column, nick in the UIN bar", ScrCont1, 40, 175, "FontNickUIN");
    row("one column, soft key", ScrCont1, 40, 195, "FontBottom");
    row("two columns, bar", ScrCont2, 50, 100, "SelCont2+BgCont", "50,8 50,80");
    // Column 87 and row 109 are the bar's far corner: it fills columns 0 to 87 and rows 92 to 109.
    // The next row of the table probes column 150 and finds the background alone.
    row("two columns, bar's last pixel", ScrCont2, 87, 109, "SelCont2+BgCont", "87,17 87,89");
    row("two columns, right column", ScrCont2, 150, 100, "BgCont", "150,80");
    row("menus, fill", ScrMenu, 50, 100, "BgMenu");
    row("menus, selection", ScrMenu, 60, 100, "SelMenu");
    row("menus, text", ScrMenu, 70, 100, "FontMenu");
    row("menus, white", ScrMenu, 80, 100, "mark", "#ffffff");
    row("menus, black", ScrMenu, 90, 100, "mark", "#000000");
    // The menus are drawn over the two-column contact list. The blue key at 0,100 is not scanned,
    // so the list's own blend shows through with the same offsets as on ScrCont2.
    row("menus, column 0 shows the list", ScrMenu, 0, 100, "SelCont2+BgCont", "0,8 0,80");
    row("menus, the list between boxes", ScrMenu, 40, 100, "SelCont2+BgCont", "40,8 40,80");
    row("menus, the list's bottom bar", ScrMenu, 100, 200, "Bottom", "100,12");
    row("chat, top bar", ScrChat, 10, 5, "TopChat", "10,5");
    row("chat, nick", ScrChat, 100, 10, "FontNickUIN");
    row("chat, background", ScrChat, 10, 40, "BgChat", "10,21");
    row("chat, status message", ScrChat, 10, 50, "FontStatMes");
    row("chat, outgoing message", ScrChat, 11, 50, "FontOutMes");
    row("chat, incoming message", ScrChat, 12, 50, "FontInMes");
    // The black key at 150,50 would be FontStatMes inside the scan; outside it the background
    // stays, read 19 rows up because BgChat starts at row 19.
    row("chat, right of the messages", ScrChat, 150, 50, "BgChat", "150,31");
    row("chat, line below", ScrChat, 100, 150, "mark", "#000000");
    row("chat, white below", ScrChat, 100, 170, "mark", "#ffffff");
    row("chat, soft key", ScrChat, 100, 190, "FontBottom");
    row("settings, top bar", ScrSet, 10, 5, "TopSet", "10,5");
    // The background tile repeats down the screen: rows 20 and 180 both read its row 4. The bottom
    // bar is drawn over the last tile, which the probe at row 200 confirms.
    row("settings, first tile", ScrSet, 10, 20, "BgSet", "10,4");
    row("settings, selection", ScrSet, 10, 90, "SelSet", "10,10");
    row("settings, last tile", ScrSet, 10, 180, "BgSet", "10,4");
    row("settings, bottom bar over the tile", ScrSet, 10, 200, "Bottom", "10,12");
    row("settings, text", ScrSet, 20, 30, "FontSet");
    row("settings, red key", ScrSet, 21, 30, "mark", "#000000");
    row("settings, blue key", ScrSet, 22, 30, "mark", "#0000ff");
    row("settings, right of the text", ScrSet, 170, 30, "BgSet", "170,14");
    row("indicator, idle screen", ScrInd, 10, 10, "template");
    // The box starts at column 151, row 0, so its corner reads 0,0 and screen pixel 157,5 reads
    // 6,5.
    row("indicator, box corner", ScrInd, 151, 0, "Ind", "0,0");
    row("indicator, digit", ScrInd, 155, 5, "FontInd");
    row("indicator, box", ScrInd, 157, 5, "Ind", "6,5");
}

void TestPreview::pixelSources_followTheLayout()
{
    QFETCH(int, screen);
    QFETCH(QPoint, pixel);
    QFETCH(QString, name);
    QFETCH(QString, detail);
    FixtureTemplates t;
    setKeys(t);
    // One expectation serves both ends of the focus range: the weight changes how strongly two
    // elements mix, not which ones a pixel names.
    for (int focus : {0, 14}) {
        const ScreenSources sources =
            attributeScreen(ScreenId(screen), fullPassWeight(focus), t.source());
        const PixelSource& p = sources.at(pixel.x(), pixel.y());
        QCOMPARE(sourceName(p), name);
        // The fetched QString named detail hides the helper of the same name, so the helper is
        // reached through the global scope.
        QCOMPARE(::detail(p), detail);
    }
}

void TestPreview::pixelSources_nameEveryPixelAChangeReaches_data()
{
    QTest::addColumn<int>("focus");
    for (int focus : {0, 7, 14})
        QTest::addRow("focus %d", focus) << focus;
}

// For each element and colour alone: recomposed with it far from every other
// colour, exactly the pixels whose sources name it change, on every picture.
void TestPreview::pixelSources_nameEveryPixelAChangeReaches()
{
    QFETCH(int, focus);
    const Skin base = newSkin();
    const QRgb far = farColour(base);
    ScreenSet before;
    renderAllScreens(before, base, focus);
    // Called without a template source, like renderAllScreens above, and with the same focus, so
    // pictures and sources describe the same composition.
    std::vector<ScreenSources> sources;
    for (int i = 0; i < ScreenCount; ++i)
        sources.push_back(attributeScreen(ScreenId(i), fullPassWeight(focus)));

    // The first pixel where change and sources disagree, and how many pixels name the source.
    auto check = [&](const Skin& changed, const Source& source, int& named) {
        ScreenSet after;
        renderAllScreens(after, changed, focus);
        named = 0;
        for (int i = 0; i < ScreenCount; ++i)
            for (int y = 0; y < ScreenHeight; ++y)
                for (int x = 0; x < ScreenWidth; ++x) {
                    const bool moved = before.screens[std::size_t(i)].pixel(x, y) !=
                                       after.screens[std::size_t(i)].pixel(x, y);
                    const PixelSource& p = sources[std::size_t(i)].at(x, y);
                    named += p.names(source) ? 1 : 0;
                    if (moved != p.names(source))
                        return QStringLiteral("%1 on %2 at %3,%4: %5, the source is %6")
                            .arg(sourceName(source), QLatin1String(ScreenRecipes[i].name))
                            .arg(x)
                            .arg(y)
                            .arg(QLatin1String(moved ? "changed" : "unchanged"))
                            .arg(sourceName(p));
                }
        return QString();
    };
    int named = 0;
    for (int e = 0; e < SkinElementCount; ++e) {
        // A fresh copy of the base for each round, so one element differs at a time and a moved
        // pixel can be blamed on it alone.
        Skin changed = base;
        changed.elements[std::size_t(e)].fill(far);
        const QString wrong = check(changed, Source{SourceKind::Element, std::uint8_t(e)}, named);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        // Without this, an element that no pixel names and that changes nothing would pass the
        // comparison unnoticed.
        QVERIFY(named > 0); // every element shows somewhere
    }
    for (int c = 0; c < SkinColourCount; ++c) {
        Skin changed = base;
        changed.colours[std::size_t(c)] = skinColourFromQRgb(far);
        const QString wrong = check(changed, Source{SourceKind::Colour, std::uint8_t(c)}, named);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QVERIFY(named > 0);
    }
}

namespace {

ProgramRun lumaplate(const QStringList& args)
{
    return runProgram(builtProgram(QStringLiteral("lumaplate")), args);
}

QString hex(QRgb c)
{
    // Drops the alpha byte and pads to six digits, so 0xFF0A0B0C becomes "#0A0B0C", the form the
    // command prints.
    return QStringLiteral("#%1").arg(c & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// Pixels whose source the layout alone decides, whatever the templates hold there.
void TestPreview::whichCommand_printsTheSource_data()
{
    QTest::addColumn<QStringList>("where");
    QTest::addColumn<QString>("line"); // %1: the element pixel's colour in the test's skin
    QTest::addColumn<QPoint>("elementPixel");
    QTest::addColumn<int>("element");
    // BgChat starts at screen row 19, so row 100 reads element row 81.
    QTest::newRow("chat background right of the messages")
        << QStringList{"ScrChat", "150", "100"}
        << QStringLiteral("BgChat Chat's background \u2014 150, 81 \u2014 %1") << QPoint(150, 81)
        << int(SkinElementId::BgChat);
    QTest::newRow("settings selection right of the text")
        << QStringList{"ScrSet", "170", "100", "--focus", "3"}
        << QStringLiteral("SelSet Selection in settings \u2014 170, 20 \u2014 %1")
        << QPoint(170, 20) << int(SkinElementId::SelSet);
    // An element of -1 marks a line without %1: the colour is fixed and nothing is looked up in
    // the skin.
    QTest::newRow("account, where no step writes")
        << QStringList{"ScrAcc", "100", "120"}
        << QStringLiteral("mark White (fixed) \u2014 #FFFFFF") << QPoint() << -1;
    QTest::newRow("indicator box's last pixel")
        << QStringList{"ScrInd", "175", "17"}
        << QStringLiteral("Ind Messages' indicator \u2014 24, 17 \u2014 %1") << QPoint(24, 17)
        << int(SkinElementId::Ind);
}

void TestPreview::whichCommand_printsTheSource()
{
    QFETCH(QStringList, where);
    QFETCH(QString, line);
    QFETCH(QPoint, elementPixel);
    QFETCH(int, element);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("skin.png"));
    // PNG is lossless, so the program reads the very colours that the test looks up in the same
    // strip below.
    QVERIFY(distinctStrip().save(path, "PNG"));
    const ProgramRun r = lumaplate(QStringList{"which", path} + where);
    QCOMPARE(r.exitCode, 0);
    // The expected colour is taken from the split strip at the row's element pixel, so the table
    // needs no colour values of its own.
    if (element >= 0) {
        Skin skin;
        SplitStrip(distinctStrip(), skin);
        line = line.arg(hex(skin.element(SkinElementId(element)).pixel(elementPixel)));
    }
    // The output is trimmed because the line ending is not part of the expectation.
    QCOMPARE(r.out.trimmed(), line);
}

void TestPreview::whichCommand_refusesBadPlaces_data()
{
    QTest::addColumn<QStringList>("where");
    QTest::addColumn<QString>("message");
    // The bare name is shared by the one-column and two-column pictures, so the command wants the
    // column count with it, as in ScrCont1.
    QTest::newRow("unknown screen")
        << QStringList{"ScrCont", "1", "1"} << "there is no screen 'ScrCont'";
    // The first value past the edge: the screen is 176 by 208 pixels, so 175 and 207 are the last
    // valid coordinates.
    QTest::newRow("x past the edge")
        << QStringList{"ScrChat", "176", "0"} << "X takes a whole number from 0 to 175, not '176'";
    QTest::newRow("y past the bottom")
        << QStringList{"ScrChat", "0", "208"} << "Y takes a whole number from 0 to 207, not '208'";
    QTest::newRow("too few") << QStringList{"ScrChat", "0"} << "expects SKIN SCREEN X Y";
}

void TestPreview::whichCommand_refusesBadPlaces()
{
    QFETCH(QStringList, where);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("skin.png"));
    // The skin itself is readable, so the refusal can come from the place alone.
    QVERIFY(distinctStrip().save(path, "PNG"));
    const ProgramRun r = lumaplate(QStringList{"which", path} + where);
    // A refusal means exit code 2, a message on the error stream that starts with the command's
    // name, and nothing on standard output.
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.errors.contains(QLatin1String("lumaplate which: ") + message), qPrintable(r.errors));
    QVERIFY(r.out.isEmpty());
}

// Each picture's map and legend agree with each other, with the pixels' own
// sources and with what which says of a pixel.
void TestPreview::renderSources_writesMapAndLegend()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("skin.png"));
    QVERIFY(distinctStrip().save(path, "PNG"));
    const QString out = dir.filePath(QStringLiteral("out"));
    const ProgramRun r = lumaplate({"render", path, out, "--sources", "--focus", "5"});
    QCOMPARE(r.exitCode, 0);
    // Three files for each screen: the map, its legend and one more. An extra or missing file
    // fails here.
    QCOMPARE(QDir(out).entryList(QDir::Files).size(), 3 * ScreenCount);
    for (int i = 0; i < ScreenCount; ++i) {
        // The file name is the recipe's name plus its column count where that is not zero, which
        // tells the two contact pictures apart.
        const QString name =
            QString::fromLatin1(ScreenRecipes[i].name) +
            (ScreenRecipes[i].columns ? QString::number(ScreenRecipes[i].columns) : QString());
        const QImage map(QDir(out).filePath(name + QStringLiteral(".sources.png")), "PNG");
        QCOMPARE(map.size(), QSize(ScreenWidth, ScreenHeight));
        QFile csv(QDir(out).filePath(name + QStringLiteral(".sources.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QHash<QRgb, QString> legend;
        QSet<QString> names;
        for (const QByteArray& l : csv.readAll().split('\n')) {
            // The newline at the end of the file leaves one empty piece after the split.
            if (l.isEmpty()) continue;
            const QList<QByteArray> cells = l.split(',');
            QCOMPARE(cells.size(), 2);
            bool ok = false;
            const QRgb c = 0xFF000000u | cells[0].toUInt(&ok, 16);
            // The length is checked as well because toUInt would also accept a shorter number such
            // as "FF".
            QVERIFY(ok && cells[0].size() == 6);
            // Neither a colour nor a name may appear twice, so the legend can be read in both
            // directions.
            QVERIFY2(!legend.contains(c), l.constData());
            QVERIFY2(!names.contains(QString::fromLatin1(cells[1])), l.constData());
            legend.insert(c, QString::fromLatin1(cells[1]));
            names.insert(QString::fromLatin1(cells[1]));
        }
        // The same focus as in the render call above and the which call below.
        const ScreenSources sources = attributeScreen(ScreenId(i), fullPassWeight(5));
        QSet<QRgb> seen;
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x) {
                const QRgb c = map.pixel(x, y);
                seen.insert(c);
                // A map colour missing from the legend yields an empty string here, which matches
                // no source name.
                QVERIFY2(legend.value(c) == sourceName(sources.at(x, y)),
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(name).arg(x).arg(y)));
            }
        // Each colour seen is already known to be in the legend, so equal counts prove that the
        // legend lists no source the map lacks.
        QCOMPARE(seen.size(), legend.size());
        const ProgramRun which = lumaplate({"which", path, name, "150", "100", "--focus", "5"});
        // The first word of the printed line is the whole source name, since even a blend such as
        // SelCont1+BgCont contains no space.
        QCOMPARE(which.out.section(QLatin1Char(' '), 0, 0), legend.value(map.pixel(150, 100)));
    }
}
