/*
 * Checks which pairs of colours the readability check compares, the contrast it finds for them,
 * and the sheet that joins the six screens in one picture. Pairs are turned into names such as
 * FontCont/BgCont, so that whole lists can be compared and a row found by its name. Small recipes
 * show how single drawing steps lead to pairs; the tests after them change a skin and read the
 * resulting table, which has one row per pair in the pairs' order. The sheet is compared with
 * screens rendered separately.
 */
#include "tst_preview.h"

#include "PreviewFixtures.h"
#include "Readability.h"
#include "ScreenSheet.h"
#include "SkinStrip.h"

#include <QTest>

namespace {

using E = SkinElementId;
using C = SkinColourId;

// Lower case, because the expected lists spell fixed colours that way, as in #0000ff. The mask
// drops the alpha byte.
QString fixedName(QRgb c)
{
    return QStringLiteral("#%1").arg(c & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

// Gives ink/ground. A highlight's own element is the ink if there is one, then a fixed colour, and
// the skin's text colour otherwise, so p.colour is used when neither of the others is set.
QString pairName(const ReadabilityPair& p)
{
    QString name = p.inkElement ? QString::fromLatin1(elementPlace(*p.inkElement).name)
                   : p.fixedInk ? fixedName(*p.fixedInk)
                                : QString::fromLatin1(colourPlace(p.colour).name);
    name += QLatin1Char('/');
    switch (p.ground) {
    case GroundKind::Element:
        return name + QString::fromLatin1(elementPlace(p.element).name);
    case GroundKind::SkinColour:
        return name + QString::fromLatin1(colourPlace(p.groundColour).name);
    case GroundKind::Fixed:
        return name + fixedName(p.fixedGround);
    }
    return name;
}

// Keeps the order of the pairs and any duplicates. With counts, a pair over an element also gets
// the number of pixels set in its mask, as in FontCont/BgSet:5632; grounds of one flat colour get
// none.
QStringList pairNames(const std::vector<ReadabilityPair>& pairs, bool withCounts)
{
    QStringList names;
    for (const ReadabilityPair& p : pairs) {
        QString n = pairName(p);
        if (withCounts && p.ground == GroundKind::Element)
            n += QStringLiteral(":%1").arg(std::count(p.mask.begin(), p.mask.end(), true));
        names << n;
    }
    return names;
}

// Small recipes over the settings template, one per row of the pair table.
namespace fixture {
using namespace recipes;
using enum SkinElementId;
using enum SkinColourId;
// Rows 16 to 47 are 32 rows of 176 pixels, hence the 5632 expected. The mask takes in the whole
// scanned area over the element, although the test sets a single black pixel.
constexpr Step TextOverElement[] = {
    place(BgSet, rows(16, 47)),
    scan(rows(16, 47), {{Key::Black, skinColour(FontCont)}}, leave()),
};
// SelSet covers all of BgSet, so the text is paired with SelSet alone. The highlight itself is
// then compared with the white around it, which gives a second pair.
constexpr Step LaterElementOnTop[] = {
    place(BgSet, rows(16, 47)),
    place(SelSet, rows(16, 47)),
    scan(rows(16, 47), {{Key::Black, skinColour(FontCont)}}, leave()),
};
// The element is placed after the text was drawn, so it is no ground for it and the text counts as
// lying on white.
constexpr Step ScanBeforePlace[] = {
    scan(rows(16, 47), {{Key::Black, skinColour(FontCont)}}, leave()),
    place(BgSet, rows(16, 47)),
};
// White is left alone and other pixels take the colour. Both pixels set by the test, at (5, 30)
// and (3, 20), lie in columns 0 to 9 and are not white; the area is 10 * 32 = 320 pixels.
constexpr Step DefaultTakesColour[] = {
    place(BgSet, rows(16, 47)),
    scan(columns(0, 9, rows(16, 47)), {{Key::White, leave()}}, skinColour(FontAcc)),
};
// The element comes in through the scan and not through a place step. The offset -151 turns screen
// column 151 into column 0 of Ind. The area has 25 columns and 18 rows, 450 pixels, and its keys
// come from the fixture's own SCR5.
constexpr Step ElementReadByScan[] = {
    startFromTemplate(),
    scan(columns(151, 175, rows(0, 17)),
         {{Key::Red, elementPixel(Ind, -151, 0)}, {Key::Yellow, skinColour(FontInd)}}, leave()),
};
// Copying a picture over the screen ends what was known about the element below, so the text has
// no ground to be compared with and no pair is expected.
constexpr Step CopyClearsElements[] = {
    place(BgSet, rows(16, 47)),
    startFromPicture(),
    scan(rows(16, 47), {{Key::Black, skinColour(FontCont)}}, leave()),
};
constexpr Step FixedColourOverElement[] = {
    place(BgSet, rows(16, 47)),
    scan(rows(16, 47), {{Key::Black, fixedColour(Key::Blue)}}, leave()),
};
// The black pixel at (5, 30) has filled neighbours at columns 4 and 6, both within 2 to 20, so the
// fill is its ground.
constexpr Step TextOnFill[] = {
    place(BgSet, rows(16, 47)),
    scan(columns(2, 20, rows(16, 47)), {{Key::Black, skinColour(FontMenu)}}, skinColour(BgMenu)),
};
// The area starts at column 5, so the black pixel at (5, 30) has no fill on its left. The fill is
// then not taken as its ground, and white is.
constexpr Step TextOnFillAtTheEdge[] = {
    scan(columns(5, 20, rows(16, 47)), {{Key::Black, skinColour(FontMenu)}}, skinColour(SelMenu)),
};
// Neither the mark nor the white comes from the skin, so no choice of colours could change the
// contrast and no pair is expected.
constexpr Step FixedOnScreenWhite[] = {
    scan(rows(16, 47), {{Key::Black, fixedColour(Key::Black)}}, leave()),
};
// clang-format off
constexpr Recipe Recipes[] = {
    {TemplateId::SCR4, TextOverElement},     {TemplateId::SCR4, LaterElementOnTop},
    {TemplateId::SCR4, ScanBeforePlace},     {TemplateId::SCR4, DefaultTakesColour},
    {TemplateId::SCR5, ElementReadByScan},   {TemplateId::SCR4, CopyClearsElements},
    {TemplateId::SCR4, FixedColourOverElement}, {TemplateId::SCR4, TextOnFill},
    {TemplateId::SCR4, TextOnFillAtTheEdge},    {TemplateId::SCR4, FixedOnScreenWhite},
};
// clang-format on
} // namespace fixture

// Returns the first match, or null when there is none. The pointer goes into the given table,
// which has to stay alive and unchanged while it is used.
const PairReadability* rowOf(const std::vector<PairReadability>& table, C c, E e)
{
    for (const PairReadability& r : table)
        if (r.colour == c && r.element == e) return &r;
    return nullptr;
}

} // namespace

// The lists are compared in order, so a moved, doubled or missing pair fails as well. In the mask
// count the list has 176 * 152 = 26752 pixels and the two-column bar takes 88 * 18 = 1584, which
// leaves 25168.
void TestPreview::readabilityPairs_ofTheSixScreens()
{
    // clang-format off
    const QStringList expected = {
        "FontInMes/BgChat",    "FontOutMes/BgChat",  "FontStatMes/BgChat",  "FontCont/BgCont",
        "FontCont/SelCont1",   "FontCont/SelCont2",  "FontGroup/BgCont",    "FontNickUIN/UIN",
        "FontNickUIN/TopCont", "FontNickUIN/TopSet", "FontNickUIN/TopChat", "FontBottom/Bottom",
        "FontMenu/BgMenu",     "FontMenu/SelMenu",   "FontSet/BgSet",       "FontSet/SelSet",
        "FontClock/TopCont",   "FontAcc/SelAcc",     "FontAcc/#ffffff",     "FontInd/Ind",
        // The settings' radio buttons and slider knobs; the submenu's white
        // edge on the menu is a frame, not a mark.
        "#000000/BgSet",       "#000000/SelSet",     "#0000ff/BgSet",
        // The highlights against the ground around them.
        "SelMenu/BgMenu",      "SelCont1/BgCont",    "SelCont2/BgCont",     "SelSet/BgSet",
        "SelAcc/#ffffff",
    };
    // clang-format on
    QCOMPARE(pairNames(screenReadabilityPairs(), false), expected);
    // Text over the contacts list counts every list pixel that no highlight covers.
    for (const ReadabilityPair& p : screenReadabilityPairs())
        if (p.colour == C::FontCont && p.element == E::BgCont)
            QCOMPARE(std::count(p.mask.begin(), p.mask.end(), true), 176 * 152 - 88 * 18);
}

// The first column is an index into fixture::Recipes, so a recipe inserted there shifts the rows
// after it. Numbers after a colon are mask sizes, written for element grounds alone.
void TestPreview::readabilityPairs_followRecipeSteps_data()
{
    QTest::addColumn<int>("recipe");
    QTest::addColumn<bool>("keyed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("text over a placed element") << 0 << true << QStringList{"FontCont/BgSet:5632"};
    QTest::newRow("no keyed pixel, no pair") << 0 << false << QStringList{};
    QTest::newRow("the later element lies on top")
        << 1 << true << QStringList{"FontCont/SelSet:5632", "SelSet/#ffffff"};
    QTest::newRow("scan before the element: the screen's white")
        << 2 << true << QStringList{"FontCont/#ffffff"};
    QTest::newRow("default writes the colour") << 3 << true << QStringList{"FontAcc/BgSet:320"};
    QTest::newRow("element read by the scan") << 4 << true << QStringList{"FontInd/Ind:450"};
    QTest::newRow("a copied picture has no element") << 5 << true << QStringList{};
    QTest::newRow("a fixed mark over an element") << 6 << true << QStringList{"#0000ff/BgSet:5632"};
    QTest::newRow("text on a fill of the same scan") << 7 << true << QStringList{"FontMenu/BgMenu"};
    QTest::newRow("a fill on one side only is no ground")
        << 8 << true << QStringList{"FontMenu/#ffffff"};
    QTest::newRow("a fixed mark on the screen's white") << 9 << true << QStringList{};
}

void TestPreview::readabilityPairs_followRecipeSteps()
{
    QFETCH(int, recipe);
    QFETCH(bool, keyed);
    QFETCH(QStringList, expected);

    FixtureTemplates templates;
    // One black and one grey pixel, both within the scanned rows 16 to 47. Without them the text
    // recipe finds no key, and a text colour that is never drawn makes no pair.
    if (keyed) {
        templates.set(TemplateId::SCR4, 5, 30, qRgb(0, 0, 0));
        templates.set(TemplateId::SCR4, 3, 20, qRgb(200, 200, 200));
    }
    // A list of one recipe, so its pairs cannot be merged with those of another.
    const Recipe* list[] = {&fixture::Recipes[recipe]};
    QCOMPARE(pairNames(readabilityPairs(list, templates.source()), true), expected);
}

void TestPreview::checkReadability_matchesHandComputedRatios_data()
{
    QTest::addColumn<QRgb>("text");
    QTest::addColumn<QRgb>("upper"); // TopCont rows 0 to split-1
    QTest::addColumn<QRgb>("lower"); // the other rows
    QTest::addColumn<int>("split");
    QTest::addColumn<double>("worstDecile");
    QTest::addColumn<double>("median");
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    QTest::newRow("black on white") << black << white << white << 10 << 21.0 << 21.0;
    QTest::newRow("white on white") << white << white << white << 10 << 1.0 << 1.0;
    QTest::newRow("red on blue") << qRgb(255, 0, 0) << qRgb(0, 0, 255) << qRgb(0, 0, 255) << 10
                                 << 2.148936 << 2.148936;
    QTest::newRow("grey 119 on white")
        << qRgb(119, 119, 119) << white << white << 10 << 4.478089 << 4.478089;
    // Ten of the 20 rows are red, 1760 pixels. Counted from the worst, the 1760th is still red, so
    // both values are that of white on red.
    QTest::newRow("white on red above green")
        << white << qRgb(255, 0, 0) << qRgb(0, 128, 0) << 10 << 3.998477 << 3.998477;
    // Nine red rows are 1584 pixels: the 352nd from the worst is red but the 1760th is green, so
    // the two values part.
    QTest::newRow("white on red above green, 9 rows red")
        << white << qRgb(255, 0, 0) << qRgb(0, 128, 0) << 9 << 3.998477 << 5.137403;
    // 3520 pixels: the worst tenth is the 352nd, the median the 1760th.
    QTest::newRow("two black rows: the worst tenth") << black << black << white << 2 << 1.0 << 21.0;
    // One black row is 176 pixels, fewer than the 352 of the worst tenth, so even that value comes
    // from a white pixel. Two rows are exactly 352 and bring it down to 1.
    QTest::newRow("one black row: inside the best nine tenths")
        << black << black << white << 1 << 21.0 << 21.0;
}

void TestPreview::checkReadability_matchesHandComputedRatios()
{
    QFETCH(QRgb, text);
    QFETCH(QRgb, upper);
    QFETCH(QRgb, lower);
    QFETCH(int, split);
    QFETCH(double, worstDecile);
    QFETCH(double, median);

    // Starts from black text on white and changes one text colour and one element, so that the
    // other pairs can show whether the edit leaked into them.
    Skin s = plainSkin();
    s.colour(C::FontClock) = skinColourFromQRgb(text);
    QImage& top = s.element(E::TopCont);
    for (int y = 0; y < top.height(); ++y)
        for (int x = 0; x < top.width(); ++x)
            top.setPixel(x, y, y < split ? upper : lower);
    const std::vector<PairReadability> table = checkReadability(s);
    const PairReadability* r = rowOf(table, C::FontClock, E::TopCont);
    // Has to come before the ratios are read, since rowOf gives null for a pair that is not in the
    // table.
    QVERIFY(r);
    // The expected ratios are written with six decimals, so an exact comparison would fail on
    // rounding.
    QVERIFY2(std::abs(r->ratio.worstDecile - worstDecile) < 1e-5,
             qPrintable(QString::number(r->ratio.worstDecile)));
    QVERIFY2(std::abs(r->ratio.median - median) < 1e-5,
             qPrintable(QString::number(r->ratio.median)));
    // The text colours over other elements are black on white; the fixed marks
    // (blue, or the white edge) are not.
    for (const PairReadability& other : table)
        if (other.ground == GroundKind::Element && other.element != E::TopCont &&
            other.kind == PairKind::Text)
            QCOMPARE(other.ratio.worstDecile, 21.0);
}

namespace {

// The skin a new file starts with, changed by one of the table's edits.
Skin verdictSkin(const QString& edit)
{
    // An edit that matches none of the names leaves the new file's skin as it is, so a misspelt
    // name in the table gives no error here and simply tests the unchanged skin.
    Skin s;
    SplitStrip(newSkinStrip(), s);
    const SkinColour white = skinColourFromRgb(255, 255, 255);
    if (edit == QLatin1String("white menu text")) s.colour(C::FontMenu) = white;
    if (edit == QLatin1String("white account names")) s.colour(C::FontAcc) = white;
    // Both the background and the highlight are darkened, because the radio buttons are judged
    // over each. Black on (30, 30, 40) comes to about 1.27:1 and blue to about 1.92:1, both under
    // 3:1.
    if (edit == QLatin1String("dark settings")) {
        s.element(E::BgSet).fill(qRgb(30, 30, 40));
        s.element(E::SelSet).fill(qRgb(60, 20, 20));
    }
    return s;
}

} // namespace

// The pair is looked up by the name pairName gives it, so the spelling has to match, with fixed
// colours in lower case.
void TestPreview::checkReadability_verdictsPerSkin_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("pair");
    QTest::addColumn<bool>("flagged"); // under 3:1, the check command's default
    const QString none;
    // The new-file skin: black menu text on a white menu with a silver highlight,
    // black account names and marks on white.
    QTest::newRow("new skin: menu text") << none << "FontMenu/BgMenu" << false;
    QTest::newRow("new skin: menu text on highlight") << none << "FontMenu/SelMenu" << false;
    // Its highlights are white on white: seen by no one.
    QTest::newRow("new skin: contacts highlight") << none << "SelCont1/BgCont" << true;
    QTest::newRow("new skin: account highlight") << none << "SelAcc/#ffffff" << true;
    QTest::newRow("new skin: account names") << none << "FontAcc/#ffffff" << false;
    QTest::newRow("new skin: radio buttons") << none << "#000000/BgSet" << false;
    QTest::newRow("new skin: slider knobs") << none << "#0000ff/BgSet" << false;
    QTest::newRow("white menu text on a white menu") << "white menu text"
                                                     << "FontMenu/BgMenu" << true;
    QTest::newRow("white menu text on silver") << "white menu text"
                                               << "FontMenu/SelMenu" << true;
    QTest::newRow("white account names on the screen's white") << "white account names"
                                                               << "FontAcc/#ffffff" << true;
    QTest::newRow("black radio buttons on a dark background") << "dark settings"
                                                              << "#000000/BgSet" << true;
    QTest::newRow("black radio buttons on a dark highlight") << "dark settings"
                                                             << "#000000/SelSet" << true;
    QTest::newRow("blue knobs on a dark background") << "dark settings"
                                                     << "#0000ff/BgSet" << true;
    QTest::newRow("black settings text on a dark background") << "dark settings"
                                                              << "FontSet/BgSet" << true;
}

void TestPreview::checkReadability_verdictsPerSkin()
{
    QFETCH(QString, edit);
    QFETCH(QString, pair);
    QFETCH(bool, flagged);

    const std::vector<PairReadability> table = checkReadability(verdictSkin(edit));
    const std::vector<ReadabilityPair>& pairs = screenReadabilityPairs();
    // The table carries no names, so a row is found by the position of its pair. That holds while
    // both have the same length and order; the length is checked before the index is used.
    QCOMPARE(table.size(), pairs.size());
    const QStringList names = pairNames(pairs, false);
    const qsizetype at = names.indexOf(pair);
    QVERIFY2(at >= 0, qPrintable(pair));
    const double ratio = table[std::size_t(at)].ratio.worstDecile;
    // The verdict rests on the worst tenth, not the median, so text that is hard to read over a
    // small part of its ground is flagged too. A ratio equal to the limit is not flagged.
    QVERIFY2((ratio < LargeTextContrast) == flagged, qPrintable(QString::number(ratio)));
}

void TestPreview::sheet_isTheScreensComposedOneByOne_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("scale");
    QTest::newRow("two columns, 100 %") << 2 << 1;
    QTest::newRow("one column, 100 %") << 1 << 1;
    QTest::newRow("two columns, 200 %") << 2 << 2;
    QTest::newRow("one column, 200 %") << 1 << 2;
}

void TestPreview::sheet_isTheScreensComposedOneByOne()
{
    QFETCH(int, columns);
    QFETCH(int, scale);

    FixtureTemplates templates;
    templates.fill(TemplateId::SCR11, 10, 40, 5, 12, qRgb(255, 0, 0));
    templates.fill(TemplateId::SCR2, 5, 100, 70, 120, qRgb(0, 0, 255));
    Skin skin = distinctSkin();
    ScreenSet all;
    // Renders with focus 9, and the single screens below use fullPassWeight(9), so both sides
    // blend the highlights with the same weight.
    renderAllScreens(all, skin, 9, templates.source());

    const int w = fullPassWeight(9);
    QImage acc(176, 208, QImage::Format_RGB888), cont(acc), cont2(acc), menu(acc), chat(acc),
        set(acc), ind(acc);
    // A QImage made from a size has undefined contents, and the others share the first one's
    // pixels until they are written to. Filling each gives it its own white picture to draw on.
    for (QImage* p : {&acc, &cont, &cont2, &menu, &chat, &set, &ind})
        p->fill(Qt::white);
    RenderScrAcc(acc, skin, templates.source());
    RenderScrCont(cont, skin, columns, w, templates.source());
    // The menu is drawn over the contacts list in two columns whatever the sheet's own choice, so
    // it needs this second picture, rendered before RenderScrMenu reads it.
    RenderScrCont(cont2, skin, 2, w, templates.source());
    RenderScrMenu(menu, skin, cont2, templates.source());
    RenderScrChat(chat, skin, templates.source());
    RenderScrSet(set, skin, templates.source());
    RenderScrInd(ind, skin, templates.source());
    // In the order of the sheet from left to right; the loop below uses the index as the position.
    const QImage* expected[] = {&acc, &cont, &menu, &chat, &set, &ind};

    const QImage sheet = composeSheet(all, columns, scale);
    // Six screens with a gap before each and one after the last, and a gap above and below. With a
    // gap of G the width is 1056 + 7G and the height 208 + 2G, both times the scale.
    QCOMPARE(sheet.size(),
             QSize((6 * (176 + SheetGap) + SheetGap) * scale, (208 + 2 * SheetGap) * scale));
    for (int i = 0; i < 6; ++i) {
        const int left = (SheetGap + i * (176 + SheetGap)) * scale;
        const QImage block = sheet.copy(left, SheetGap * scale, 176 * scale, 208 * scale);
        // Without a mode scaled() takes the nearest pixel, so at 200 % each pixel becomes a block
        // of 2 by 2. A sheet enlarged with smoothing would differ.
        const QImage one = expected[i]->scaled(176 * scale, 208 * scale);
        QVERIFY2(firstDifference(block, one).isEmpty(),
                 qPrintable(QString::number(i) + ": " + firstDifference(block, one)));
    }
    // The corner lies in the outer margin, and the next point is the first column right of the
    // first screen, so both the margin and the gap between screens are seen to keep the background
    // colour.
    QCOMPARE(sheet.pixel(0, 0), SheetBackground);
    QCOMPARE(sheet.pixel((SheetGap + 176) * scale, 100), SheetBackground);
}
