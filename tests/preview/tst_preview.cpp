/*
 * Checks, pixel by pixel, how the renderers turn template pictures, skin elements and skin colours
 * into the screens of a ScreenSet. Most tests take one path: FixtureTemplates supplies plain
 * pictures with chosen key pixels, source() hands them to a renderer, and the result is compared
 * with colours read straight from a distinctSkin, so that a wrong element, offset or colour shows
 * up as a different value. Data-driven tests come in pairs: the _data slot fills a table and the
 * slot of the same name runs once per row. The last tests turn to enlarged pictures and to the
 * built-in templates, decoded afresh or kept. Skins and screens are local to each test, so none
 * depends on what another has rendered.
 */
#include "tst_preview.h"

#include "KeyColours.h"
#include "PixelBlocks.h"
#include "PreviewFixtures.h"
#include "TfmZoom.h"

#include <QTest>

namespace {

using E = SkinElementId;
using C = SkinColourId;

// Matches no key colour. A step that meets it in a template either copies it, as in the top of the
// chat screen, or lets the background show, as in the chat message area; the rows below tell the
// two cases apart.
constexpr QRgb Other = qRgb(0, 128, 0);

// Gives the whole element one colour, so that a blend has the same expected result at each pixel
// and a test can sample any place in the highlight.
void fillElement(Skin& s, SkinElementId id, QRgb c)
{
    s.element(id).fill(c);
}

} // namespace

// Each row sets one template pixel and names the colour the screen must have at the same place.
// Many points lie on the first or last row or column of an area, or one pixel beyond it, so they
// pin the borders as well as the colours. Where an element shows, the expected pixel is read at
// the screen row minus the row where the element starts.
void TestPreview::templatePixels_followRecipes_data()
{
    // Enum ids travel as int, a type Qt's metatype system already knows, and are cast back in the
    // test. Names and types here must match the QFETCH lines exactly, or the fetch fails at run
    // time.
    QTest::addColumn<int>("templ");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QRgb>("pixel");
    QTest::addColumn<QRgb>("expected");

    // Expected colours come from this skin, while the test renders with one it builds itself. Both
    // must use the same seed, otherwise nearly all rows that expect a skin colour or an element
    // pixel fail.
    const Skin s = distinctSkin();
    auto row = [](const char* name, TemplateId t, ScreenId sc, int x, int y, QRgb pixel,
                  QRgb expected) {
        QTest::newRow(name) << int(t) << int(sc) << x << y << pixel << expected;
    };
    using T = TemplateId;
    using S = ScreenId;

    // clang-format off
    row("acc top: near-white copied", T::SCR0, S::ScrAcc, 5, 5, qRgb(254, 254, 254), qRgb(254, 254, 254));
    row("acc top: red copied", T::SCR0, S::ScrAcc, 6, 43, Red, Red);
    // In the name area exact white is the transparent key and other colours count as text, so
    // near-white and black both turn into FontAcc. The area reaches column 51; in column 52 the
    // black pixel is ignored and the background shows.
    row("acc name: near-white takes FontAcc", T::SCR0, S::ScrAcc, 20, 50, qRgb(254, 254, 254), colourOf(s, C::FontAcc));
    row("acc name: black corner takes FontAcc", T::SCR0, S::ScrAcc, 51, 77, Black, colourOf(s, C::FontAcc));
    // SelAcc starts at screen row 64, so row 70 shows element row 6. Row 50 is above it, and a
    // white template pixel there leaves the screen white.
    row("acc name: white shows SelAcc", T::SCR0, S::ScrAcc, 20, 70, White, elementAt(s, E::SelAcc, 20, 6));
    row("acc name: white above SelAcc stays white", T::SCR0, S::ScrAcc, 20, 50, White, White);
    row("acc name: column 52 is no text", T::SCR0, S::ScrAcc, 52, 70, Black, elementAt(s, E::SelAcc, 52, 6));
    row("acc rows 44-47 never written", T::SCR0, S::ScrAcc, 5, 45, Black, White);
    row("acc bottom: near-white takes FontBottom", T::SCR0, S::ScrAcc, 30, 195, qRgb(254, 254, 254), colourOf(s, C::FontBottom));
    row("acc bottom: white shows Bottom", T::SCR0, S::ScrAcc, 30, 195, White, elementAt(s, E::Bottom, 30, 7));

    // The contact screens match exact keys: magenta is transparent, and a colour one step away
    // from a key is copied as it is. What a key means depends on the row: red is FontClock in the
    // top bar and FontGroup from row 20 on.
    row("cont top: red takes FontClock", T::SCR11, S::ScrCont1, 10, 5, Red, colourOf(s, C::FontClock));
    row("cont top: blue takes FontNickUIN", T::SCR11, S::ScrCont1, 60, 19, Blue, colourOf(s, C::FontNickUIN));
    row("cont top: magenta shows TopCont", T::SCR11, S::ScrCont1, 10, 5, Magenta, elementAt(s, E::TopCont, 10, 5));
    row("cont top: near-red copied", T::SCR11, S::ScrCont1, 10, 5, qRgb(254, 0, 0), qRgb(254, 0, 0));
    row("cont top: white copied", T::SCR11, S::ScrCont1, 10, 5, White, White);
    row("cont top: black copied", T::SCR11, S::ScrCont1, 10, 5, Black, Black);
    row("cont list: red takes FontGroup", T::SCR11, S::ScrCont1, 40, 20, Red, colourOf(s, C::FontGroup));
    row("cont list: blue takes FontCont", T::SCR11, S::ScrCont1, 40, 171, Blue, colourOf(s, C::FontCont));
    row("cont list: black copied", T::SCR11, S::ScrCont1, 40, 140, Black, Black);
    row("cont list: near-magenta copied", T::SCR11, S::ScrCont1, 40, 140, qRgb(255, 0, 254), qRgb(255, 0, 254));
    // BgCont starts at screen row 20, so row 140 shows element row 120. UIN starts at row 172 and
    // Bottom at row 188, which gives the element rows 8 and 12 used further down.
    row("cont list: magenta shows BgCont", T::SCR11, S::ScrCont1, 40, 140, Magenta, elementAt(s, E::BgCont, 40, 120));
    // Black becomes a key only from row 172 on; in the list above it is copied unchanged.
    row("cont uin: black takes FontBottom", T::SCR11, S::ScrCont1, 20, 172, Black, colourOf(s, C::FontBottom));
    row("cont uin: blue takes FontNickUIN", T::SCR11, S::ScrCont1, 20, 180, Blue, colourOf(s, C::FontNickUIN));
    row("cont uin: red copied", T::SCR11, S::ScrCont1, 20, 180, Red, Red);
    row("cont uin: near-black copied", T::SCR11, S::ScrCont1, 20, 180, qRgb(1, 1, 1), qRgb(1, 1, 1));
    row("cont uin: magenta shows UIN", T::SCR11, S::ScrCont1, 20, 180, Magenta, elementAt(s, E::UIN, 20, 8));
    row("cont bottom: black takes FontBottom", T::SCR11, S::ScrCont1, 175, 207, Black, colourOf(s, C::FontBottom));
    row("cont bottom: magenta shows Bottom", T::SCR11, S::ScrCont1, 20, 200, Magenta, elementAt(s, E::Bottom, 20, 12));
    row("cont2 list: blue takes FontCont", T::SCR12, S::ScrCont2, 166, 60, Blue, colourOf(s, C::FontCont));
    row("cont2 bottom: black takes FontBottom", T::SCR12, S::ScrCont2, 20, 200, Black, colourOf(s, C::FontBottom));

    // This row and the next test opposite corners of the scanned area, columns 1 to 172 and rows
    // 59 to 186. The four "not scanned" rows lie one pixel outside each side, where even a key
    // colour has no effect.
    row("menu: blue takes BgMenu", T::SCR2, S::ScrMenu, 1, 59, Blue, colourOf(s, C::BgMenu));
    row("menu: red takes SelMenu", T::SCR2, S::ScrMenu, 172, 186, Red, colourOf(s, C::SelMenu));
    row("menu: black takes FontMenu", T::SCR2, S::ScrMenu, 30, 70, Black, colourOf(s, C::FontMenu));
    row("menu: white stays white", T::SCR2, S::ScrMenu, 30, 70, White, White);
    row("menu: green becomes black", T::SCR2, S::ScrMenu, 30, 70, Green, Black);
    // The menu is laid over the finished contact list, so a pixel that matches no key shows the
    // list instead of being copied. Row 70 lies outside the highlighted rows 92 to 109, so the
    // plain BgCont pixel is expected.
    row("menu: magenta shows the list", T::SCR2, S::ScrMenu, 30, 70, Magenta, elementAt(s, E::BgCont, 30, 50));
    row("menu: near-white shows the list", T::SCR2, S::ScrMenu, 30, 70, qRgb(254, 255, 254), elementAt(s, E::BgCont, 30, 50));
    row("menu: near-green shows the list", T::SCR2, S::ScrMenu, 30, 70, qRgb(0, 254, 0), elementAt(s, E::BgCont, 30, 50));
    row("menu: yellow shows the list", T::SCR2, S::ScrMenu, 30, 70, Yellow, elementAt(s, E::BgCont, 30, 50));
    row("menu: column 0 not scanned", T::SCR2, S::ScrMenu, 0, 70, Blue, elementAt(s, E::BgCont, 0, 50));
    row("menu: column 173 not scanned", T::SCR2, S::ScrMenu, 173, 70, Blue, elementAt(s, E::BgCont, 173, 50));
    row("menu: row 58 not scanned", T::SCR2, S::ScrMenu, 30, 58, Blue, elementAt(s, E::BgCont, 30, 38));
    row("menu: row 187 not scanned", T::SCR2, S::ScrMenu, 30, 187, Blue, elementAt(s, E::UIN, 30, 15));

    row("chat top: red takes FontNickUIN", T::SCR3, S::ScrChat, 50, 18, Red, colourOf(s, C::FontNickUIN));
    row("chat top: white shows TopChat", T::SCR3, S::ScrChat, 50, 5, White, elementAt(s, E::TopChat, 50, 5));
    row("chat top: icon colour copied", T::SCR3, S::ScrChat, 5, 5, Other, Other);
    row("chat top: blue copied", T::SCR3, S::ScrChat, 5, 5, Blue, Blue);
    // BgChat starts at row 19, so row 40 shows element row 21. In the message area only exact
    // black, red and blue are drawn; near-black falls through to the background, unlike in the top
    // bar, where unmatched colours are copied.
    row("chat message: black takes FontStatMes", T::SCR3, S::ScrChat, 4, 22, Black, colourOf(s, C::FontStatMes));
    row("chat message: red takes FontOutMes", T::SCR3, S::ScrChat, 138, 72, Red, colourOf(s, C::FontOutMes));
    row("chat message: blue takes FontInMes", T::SCR3, S::ScrChat, 60, 40, Blue, colourOf(s, C::FontInMes));
    row("chat message: other shows BgChat", T::SCR3, S::ScrChat, 60, 40, Other, elementAt(s, E::BgChat, 60, 21));
    row("chat message: near-black shows BgChat", T::SCR3, S::ScrChat, 60, 40, qRgb(1, 1, 1), elementAt(s, E::BgChat, 60, 21));
    row("chat message: column 139 not scanned", T::SCR3, S::ScrChat, 139, 40, Blue, elementAt(s, E::BgChat, 139, 21));
    row("chat message: row 21 not scanned", T::SCR3, S::ScrChat, 60, 21, Blue, elementAt(s, E::BgChat, 60, 2));
    row("chat separator: black stays black", T::SCR3, S::ScrChat, 10, 144, Black, Black);
    row("chat reply: red not drawn", T::SCR3, S::ScrChat, 10, 150, Red, White);
    // Rows 158 and 187 are the two ends of a band that no template pixel reaches, so it keeps the
    // white the screen was created with.
    row("chat row 158: black never drawn", T::SCR3, S::ScrChat, 10, 158, Black, White);
    row("chat row 187: black never drawn", T::SCR3, S::ScrChat, 10, 187, Black, White);
    row("chat bottom: black takes FontBottom", T::SCR3, S::ScrChat, 10, 195, Black, colourOf(s, C::FontBottom));
    row("chat bottom: red shows Bottom", T::SCR3, S::ScrChat, 10, 195, Red, elementAt(s, E::Bottom, 10, 7));

    // The setting strips are 32 rows high and start at row 16. SelSet is the third, from row 80,
    // so screen row 100 shows its row 20. The sixth starts at row 176 and is cut off by the bottom
    // bar at row 188.
    row("set top: black takes FontNickUIN", T::SCR4, S::ScrSet, 10, 5, Black, colourOf(s, C::FontNickUIN));
    row("set top: red shows TopSet", T::SCR4, S::ScrSet, 10, 5, Red, elementAt(s, E::TopSet, 10, 5));
    row("set: black takes FontSet", T::SCR4, S::ScrSet, 5, 16, Black, colourOf(s, C::FontSet));
    // Black is the key for FontSet, so red stands for a pixel that must stay black under any skin.
    row("set: red becomes black", T::SCR4, S::ScrSet, 159, 187, Red, Black);
    row("set: blue stays blue", T::SCR4, S::ScrSet, 80, 100, Blue, Blue);
    row("set: near-red shows SelSet", T::SCR4, S::ScrSet, 80, 100, qRgb(254, 0, 0), elementAt(s, E::SelSet, 80, 20));
    row("set: near-blue shows BgSet", T::SCR4, S::ScrSet, 80, 30, qRgb(0, 0, 254), elementAt(s, E::BgSet, 80, 14));
    row("set: column 160 not scanned", T::SCR4, S::ScrSet, 160, 30, Black, elementAt(s, E::BgSet, 160, 14));
    row("set: sixth BgSet above the bottom bar", T::SCR4, S::ScrSet, 80, 180, White, elementAt(s, E::BgSet, 80, 4));
    row("set bottom: black takes FontBottom", T::SCR4, S::ScrSet, 80, 200, Black, colourOf(s, C::FontBottom));
    row("set bottom: white shows Bottom", T::SCR4, S::ScrSet, 80, 200, White, elementAt(s, E::Bottom, 80, 12));

    // The indicator box spans columns 151 to 175 and rows 0 to 17, so Ind is read at x - 151 and
    // at y unchanged. Outside the box, red is an ordinary colour and is copied.
    row("ind: red takes Ind at the corner", T::SCR5, S::ScrInd, 151, 0, Red, elementAt(s, E::Ind, 0, 0));
    row("ind: red takes Ind at the far corner", T::SCR5, S::ScrInd, 175, 17, Red, elementAt(s, E::Ind, 24, 17));
    row("ind: yellow takes FontInd", T::SCR5, S::ScrInd, 157, 8, Yellow, colourOf(s, C::FontInd));
    row("ind: near-red copied", T::SCR5, S::ScrInd, 160, 3, qRgb(254, 0, 0), qRgb(254, 0, 0));
    row("ind: near-yellow copied", T::SCR5, S::ScrInd, 160, 3, qRgb(255, 254, 0), qRgb(255, 254, 0));
    row("ind: red outside the box copied", T::SCR5, S::ScrInd, 150, 5, Red, Red);
    row("ind: idle screen copied", T::SCR5, S::ScrInd, 50, 100, qRgb(1, 2, 3), qRgb(1, 2, 3));
    // clang-format on
}

// A fresh fixture for each row means that only the tested pixel differs from the prepared
// templates, so no earlier row can influence the result.
void TestPreview::templatePixels_followRecipes()
{
    QFETCH(int, templ);
    QFETCH(int, screen);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QRgb, pixel);
    QFETCH(QRgb, expected);

    FixtureTemplates t;
    t.set(TemplateId(templ), x, y, pixel);
    Skin skin = distinctSkin();
    ScreenSet screens;
    // The focus value of 14 does not affect the expected colours, because no contact list point in
    // the table lies in the highlighted rows 92 to 109.
    renderAllScreens(screens, skin, 14, t.source());
    QCOMPARE(screens[ScreenId(screen)].pixel(x, y), expected);
}

// The rule for each channel is old + w * (sel - old) / 256 in integer arithmetic, with w derived
// from p. The row names give w: the full pass uses 75, 159 and 243 for p 0, 7 and 14, which fits
// 75 + 12 * p, while the track bar pass uses 60 and 242 for p 0 and 14.
void TestPreview::blend_truncatesTowardZero_data()
{
    QTest::addColumn<QRgb>("old");
    QTest::addColumn<QRgb>("sel");
    QTest::addColumn<bool>("trackBar");
    QTest::addColumn<int>("p");
    QTest::addColumn<QRgb>("expected");

    const QRgb k0 = qRgb(0, 0, 0), k255 = qRgb(255, 255, 255);
    // 243 * 255 / 256 is 242.05 and is cut to 242, so even the strongest weight does not reach the
    // highlight colour.
    QTest::newRow("full pass p14 w243 up") << k0 << k255 << false << 14 << qRgb(242, 242, 242);
    QTest::newRow("full pass p0 w75 up") << k0 << k255 << false << 0 << qRgb(74, 74, 74);
    QTest::newRow("track bar p0 w60 up") << k0 << k255 << true << 0 << qRgb(59, 59, 59);
    QTest::newRow("track bar p14 w242 up") << k0 << k255 << true << 14 << qRgb(241, 241, 241);
    // Going down, -242.05 must be cut to -242, giving 255 - 242 = 13. Rounding toward minus
    // infinity, as an arithmetic shift by 8 would, gives 12 and fails here.
    QTest::newRow("full pass p14 w243 down") << k255 << k0 << false << 14 << qRgb(13, 13, 13);
    QTest::newRow("full pass p0 w75 down") << k255 << k0 << false << 0 << qRgb(181, 181, 181);
    QTest::newRow("track bar p14 w242 down") << k255 << k0 << true << 14 << qRgb(14, 14, 14);
    QTest::newRow("track bar p0 w60 down") << k255 << k0 << true << 0 << qRgb(196, 196, 196);
    // With a difference of 1 the product stays below 256 and the quotient is 0, so the channel
    // keeps its old value. The downward row checks the same for -1, which a rounding shift would
    // turn into a full step.
    QTest::newRow("one step up never moves")
        << qRgb(100, 0, 254) << qRgb(101, 1, 255) << false << 14 << qRgb(100, 0, 254);
    QTest::newRow("one step down never moves")
        << qRgb(101, 1, 255) << qRgb(100, 0, 254) << true << 14 << qRgb(101, 1, 255);
    QTest::newRow("equal never moves")
        << qRgb(7, 77, 177) << qRgb(7, 77, 177) << false << 5 << qRgb(7, 77, 177);
    QTest::newRow("channels on their own")
        << qRgb(0, 255, 100) << qRgb(255, 0, 100) << false << 14 << qRgb(242, 13, 100);
    // Each channel by hand: 10 + 159 * 240 / 256 = 10 + 149 = 159; 200 - 159 * 197 / 256 = 200 -
    // 122 = 78; 37 + 159 * 53 / 256 = 37 + 32 = 69.
    QTest::newRow("full pass p7 w159 mixed")
        << qRgb(10, 200, 37) << qRgb(250, 3, 90) << false << 7 << qRgb(159, 78, 69);
}

void TestPreview::blend_truncatesTowardZero()
{
    QFETCH(QRgb, old);
    QFETCH(QRgb, sel);
    QFETCH(bool, trackBar);
    QFETCH(int, p);
    QFETCH(QRgb, expected);

    FixtureTemplates t;
    Skin skin = distinctSkin();
    fillElement(skin, E::BgCont, old);
    fillElement(skin, E::SelCont1, sel);
    fillElement(skin, E::SelCont2, sel);
    ScreenSet screens;
    // The two entry points derive different weights from the same p, so each row must go through
    // the one its expected value was worked out for.
    if (trackBar)
        renderContactScreens(screens, skin, p, t.source());
    else
        renderAllScreens(screens, skin, p, t.source());
    // First, a middle and the last row of the highlight. On ScrCont1 it spans the full width,
    // hence columns 0 and 175; on ScrCont2 it ends at column 87.
    for (int y : {92, 100, 109}) {
        QCOMPARE(screens[ScreenId::ScrCont1].pixel(0, y), expected);
        QCOMPARE(screens[ScreenId::ScrCont1].pixel(175, y), expected);
        QCOMPARE(screens[ScreenId::ScrCont2].pixel(87, y), expected);
    }
    // Rows 91 and 110 lie outside the highlight.
    QCOMPARE(screens[ScreenId::ScrCont1].pixel(50, 91), old);
    QCOMPARE(screens[ScreenId::ScrCont1].pixel(50, 110), old);
}

void TestPreview::scrCont2_blendsOnlyLeftColumn()
{
    FixtureTemplates t;
    // Two template pixels in the right column of a highlighted row: blue must become FontCont and
    // the other colour must be copied, which shows that the template is still applied there
    // although nothing is blended.
    t.set(TemplateId::SCR12, 120, 100, Blue);
    t.set(TemplateId::SCR12, 121, 100, Other);
    Skin skin = distinctSkin();
    ScreenSet screens;
    renderAllScreens(screens, skin, 14, t.source());
    const QImage& shot = screens[ScreenId::ScrCont2];
    for (int y = 92; y <= 109; ++y) {
        for (int x = 0; x <= 87; ++x) {
            const QRgb old = elementAt(skin, E::BgCont, x, y - 20);
            const QRgb sel = elementAt(skin, E::SelCont2, x, y - 92);
            // 243 is the full pass weight for p 14. At (0, 92) the green channels are 92 in BgCont
            // and 20 in SelCont2: 243 * -72 / 256 is -68.3, cut to -68, so 24 is expected.
            auto mix = [](int o, int s) { return o + 243 * (s - o) / 256; };
            QCOMPARE(shot.pixel(x, y),
                     qRgb(mix(qRed(old), qRed(sel)), mix(qGreen(old), qGreen(sel)),
                          mix(qBlue(old), qBlue(sel))));
        }
        for (int x = 88; x <= 175; ++x) {
            // These two pixels come from the template, not from BgCont, and are checked after the
            // loop.
            if (y == 100 && (x == 120 || x == 121)) continue;
            QCOMPARE(shot.pixel(x, y), elementAt(skin, E::BgCont, x, y - 20));
        }
    }
    QCOMPARE(shot.pixel(120, 100), colourOf(skin, C::FontCont));
    QCOMPARE(shot.pixel(121, 100), Other);
}

// SCR2 is blue all over, so wherever the menu scan reaches, the result is BgMenu. Any pixel that
// still equals ScrCont2 was not scanned, and that makes the exact outline of the area visible.
void TestPreview::scrMenu_showsScrCont2OutsideMenuArea()
{
    FixtureTemplates t;
    t.fill(TemplateId::SCR2, 0, 175, 0, 207, Blue);
    t.fill(TemplateId::SCR12, 0, 175, 0, 207, Other);
    Skin skin = distinctSkin();
    ScreenSet screens;
    renderAllScreens(screens, skin, 14, t.source());
    const QImage& menu = screens[ScreenId::ScrMenu];
    const QImage& list = screens[ScreenId::ScrCont2];
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            const bool inMenuArea = x >= 1 && x <= 172 && y >= 59 && y <= 186;
            QCOMPARE(menu.pixel(x, y), inMenuArea ? colourOf(skin, C::BgMenu) : list.pixel(x, y));
        }
}

// If the menu step looked for keys in the picture it draws on, the blue contact lines already
// there would turn into BgMenu and the red group lines into SelMenu. They must survive, because
// only SCR2 decides what is replaced.
void TestPreview::scan_readsTemplateNeverTarget()
{
    // Skin colours that equal keys: contacts in pure blue, groups in pure red.
    FixtureTemplates t;
    t.fill(TemplateId::SCR12, 0, 175, 60, 63, Blue);
    t.fill(TemplateId::SCR12, 0, 175, 64, 65, Red);
    t.fill(TemplateId::SCR2, 1, 172, 60, 60, Black); // a menu line over part of it
    Skin skin = distinctSkin();
    skin.colour(C::FontCont) = skinColourFromRgb(0, 0, 255);
    skin.colour(C::FontGroup) = skinColourFromRgb(255, 0, 0);
    ScreenSet screens;
    renderAllScreens(screens, skin, 14, t.source());
    const QImage& menu = screens[ScreenId::ScrMenu];
    for (int x = 0; x < ScreenWidth; ++x) {
        const bool underLine = x >= 1 && x <= 172;
        QCOMPARE(menu.pixel(x, 60), underLine ? colourOf(skin, C::FontMenu) : Blue);
        QCOMPARE(menu.pixel(x, 61), Blue);
        QCOMPARE(menu.pixel(x, 64), Red);
    }
}

// Black in rows 144 to 157 is drawn as it is, and rows 158 to 187 stay white. All seeds render
// into the same screen, so a skin colour leaking below the message area would show in at least one
// round.
void TestPreview::scrChat_belowBackgroundStaysWhiteForEverySkin()
{
    FixtureTemplates t;
    t.fill(TemplateId::SCR3, 0, 175, 144, 187, Black);
    t.fill(TemplateId::SCR3, 0, 175, 0, 143, Red);
    ScreenSet screens;
    for (int seed : {0, 17, 31}) {
        Skin skin = distinctSkin(seed);
        RenderScrChat(screens[ScreenId::ScrChat], skin, t.source());
        const QImage& chat = screens[ScreenId::ScrChat];
        for (int y = 144; y <= 187; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                QCOMPARE(chat.pixel(x, y), y <= 157 ? Black : White);
    }
}

void TestPreview::scrInd_showsIndOnlyUnderRed()
{
    FixtureTemplates t;
    // Inside the box but not exactly red, so it must be copied rather than replaced by Ind.
    t.set(TemplateId::SCR5, 170, 10, qRgb(200, 0, 0));
    Skin skin = distinctSkin();
    ScreenSet screens;
    RenderScrInd(screens[ScreenId::ScrInd], skin, t.source());
    const QImage& ind = screens[ScreenId::ScrInd];
    const QImage& templ = t.at(TemplateId::SCR5);
    int underRed = 0, underYellow = 0;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            // Rebuilds the colour with full alpha, as this template is ARGB32 while the keys and
            // the rendered screen are opaque.
            const QRgb tp =
                qRgb(qRed(templ.pixel(x, y)), qGreen(templ.pixel(x, y)), qBlue(templ.pixel(x, y)));
            const bool inBox = x >= 151 && y <= 17;
            if (inBox && tp == Red) {
                QCOMPARE(ind.pixel(x, y), elementAt(skin, E::Ind, x - 151, y));
                ++underRed;
            } else if (inBox && tp == Yellow) {
                QCOMPARE(ind.pixel(x, y), colourOf(skin, C::FontInd));
                ++underYellow;
            } else {
                QCOMPARE(ind.pixel(x, y), tp);
            }
        }
    // Guards against a test that passes because the box held no keys. The fixture gives 450 box
    // pixels, of which 46 are yellow and one is the dark red set above, leaving 403 red.
    QVERIFY(underRed > 300);
    QVERIFY(underYellow > 30);
}

// The second pass draws over finished screens instead of white ones. A step that took its input
// from the old target, such as blending a highlight that is already blended, would give a
// different picture the second time.
void TestPreview::compose_twiceGivesIdenticalPictures()
{
    // Templates full of keys, near-keys and other colours.
    const QRgb palette[] = {White,
                            Black,
                            Red,
                            Blue,
                            Green,
                            Magenta,
                            Yellow,
                            Other,
                            qRgb(254, 254, 254),
                            qRgb(1, 1, 1),
                            qRgb(254, 255, 254)};
    FixtureTemplates t;
    // Changes one pixel in five, so keys lie next to untouched background. The 11 is the length of
    // the palette and has to follow it when a colour is added or removed.
    for (int i = 0; i < TemplateCount; ++i)
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                if ((x * 7 + y * 13 + i) % 5 == 0)
                    t.set(TemplateId(i), x, y, palette[(x * 31 + y * 17 + i) % 11]);
    Skin skin = distinctSkin();
    ScreenSet once;
    renderAllScreens(once, skin, 9, t.source());
    ScreenSet twice = once;
    renderAllScreens(twice, skin, 9, t.source());
    for (int i = 0; i < ScreenCount; ++i)
        QVERIFY2(
            firstDifference(once.screens[std::size_t(i)], twice.screens[std::size_t(i)]).isEmpty(),
            qPrintable(QStringLiteral("screen %1").arg(i)));
    // The areas no step writes are still the white of creation.
    QCOMPARE(twice[ScreenId::ScrAcc].pixel(100, 120), White);
    QCOMPARE(twice[ScreenId::ScrChat].pixel(100, 170), White);
}

void TestPreview::scr5Alpha_hasNoEffect()
{
    FixtureTemplates withAlpha;
    QImage& argb = withAlpha.at(TemplateId::SCR5);
    QCOMPARE(argb.format(), QImage::Format_ARGB32);
    FixtureTemplates opaque;
    // Converted before the transparent pixel is set, so the opaque template gets that pixel's
    // channels explicitly and does not rely on how a conversion treats alpha 0.
    opaque.at(TemplateId::SCR5) = argb.convertToFormat(QImage::Format_RGB888);
    // A pixel that is not opaque keeps its colour channels: alpha is dropped, not blended.
    argb.setPixel(20, 30, qRgba(10, 20, 30, 0));
    opaque.set(TemplateId::SCR5, 20, 30, qRgb(10, 20, 30));

    Skin skin = distinctSkin();
    ScreenSet a, b;
    RenderScrInd(a[ScreenId::ScrInd], skin, withAlpha.source());
    RenderScrInd(b[ScreenId::ScrInd], skin, opaque.source());
    QVERIFY2(firstDifference(a[ScreenId::ScrInd], b[ScreenId::ScrInd]).isEmpty(),
             qPrintable(firstDifference(a[ScreenId::ScrInd], b[ScreenId::ScrInd])));
    QCOMPARE(a[ScreenId::ScrInd].pixel(20, 30), qRgb(10, 20, 30));
    QCOMPARE(a[ScreenId::ScrInd].format(), QImage::Format_RGB888);
}

// A full pass decodes and composes one screen after the other, so a failure halfway leaves a mixed
// set: four new screens, and three still as they were. The exception reaches the caller with the
// template's name in it.
void TestPreview::templateFailure_keepsScreensComposedBefore()
{
    FixtureTemplates t;
    t.failAt = int(TemplateId::SCR3);
    Skin skin = distinctSkin();
    ScreenSet screens;
    const ScreenSet before = screens;
    try {
        renderAllScreens(screens, skin, 14, t.source());
        QFAIL("the pass went on past a template that failed");
    } catch (const std::runtime_error& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("SCR3")), e.what());
    }
    for (ScreenId done :
         {ScreenId::ScrAcc, ScreenId::ScrCont1, ScreenId::ScrCont2, ScreenId::ScrMenu})
        QVERIFY(!firstDifference(screens[done], before[done]).isEmpty());
    for (ScreenId kept : {ScreenId::ScrChat, ScreenId::ScrSet, ScreenId::ScrInd})
        QCOMPARE(screens[kept], before[kept]);
    QCOMPARE(t.decodes, 5); // SCR0, SCR11, SCR12, SCR2 and the failing SCR3
}

void TestPreview::templateOfWrongSize_isRefusedByName()
{
    FixtureTemplates t;
    // One row short of the 208 that a screen has.
    t.at(TemplateId::SCR4) = QImage(176, 207, QImage::Format_RGB888);
    Skin skin = distinctSkin();
    ScreenSet screens;
    // QImage shares its data until one side is written to, so this cheap copy keeps the old pixels
    // even if the renderer changes the screen.
    const QImage before = screens[ScreenId::ScrSet];
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             RenderScrSet(screens[ScreenId::ScrSet], skin, t.source()));
    QCOMPARE(screens[ScreenId::ScrSet], before);
    // The check above has already established that this call throws; the second call is there to
    // read the message.
    try {
        RenderScrSet(screens[ScreenId::ScrSet], skin, t.source());
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("template SCR4: is 176x207 pixels, not 176x208"));
    }
}

// A placed, blended or scanned element of the wrong size is refused before a
// pixel is copied: the copies would run past the element or the screen.
void TestPreview::elementOfWrongSize_isRefusedByName_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("placed, taller")
        << int(SkinElementId::Bottom) << QSize(176, 40) << "element Bottom is 176x40 pixels";
    QTest::newRow("placed, narrower")
        << int(SkinElementId::SelSet) << QSize(100, 32) << "element SelSet is 100x32 pixels";
    // The box needs Ind pixels up to (24, 17), so a 5x5 picture cannot cover it. The test looks
    // for the complaint as part of the message, which is why the text may stop short here.
    QTest::newRow("scanned, too small")
        << int(SkinElementId::Ind) << QSize(5, 5) << "element Ind (5x5 pixels)";
}

void TestPreview::elementOfWrongSize_isRefusedByName()
{
    QFETCH(int, element);
    QFETCH(QSize, size);
    QFETCH(QString, complaint);
    FixtureTemplates t;
    Skin skin = distinctSkin();
    skin.elements[std::size_t(element)] = QImage(size, QImage::Format_RGB888);
    ScreenSet screens;
    try {
        // Ind is used by the indicator screen, whereas Bottom and SelSet both belong to the
        // settings screen, so one renderer covers the other two rows.
        if (SkinElementId(element) == SkinElementId::Ind)
            RenderScrInd(screens[ScreenId::ScrInd], skin, t.source());
        else
            RenderScrSet(screens[ScreenId::ScrSet], skin, t.source());
        QFAIL("a wrong-size element was composed");
    } catch (const std::runtime_error& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(complaint), e.what());
    }
}

void TestPreview::readElements_leaveTheSkinAsItWas()
{
    FixtureTemplates t;
    Skin rgb = distinctSkin();
    Skin other = rgb;
    // Covers the three uses of an element: blended (SelCont1, SelCont2), scanned (Ind) and placed
    // (BgCont, Bottom). The 32-bit form has another pixel stride than RGB888, so code that assumed
    // three bytes per pixel would produce a different picture.
    for (SkinElementId id : {E::SelCont1, E::SelCont2, E::Ind, E::BgCont, E::Bottom})
        other.element(id) = other.element(id).convertToFormat(QImage::Format_RGB32);
    ScreenSet a, b;
    renderAllScreens(a, rgb, 14, t.source());
    renderAllScreens(b, other, 14, t.source());
    for (int i = 0; i < ScreenCount; ++i)
        QVERIFY(firstDifference(a.screens[std::size_t(i)], b.screens[std::size_t(i)]).isEmpty());
    // Compositing only reads the skin: an element of another pixel form is
    // converted for the pass, not on the skin.
    for (SkinElementId id : {E::SelCont1, E::SelCont2, E::Ind, E::BgCont, E::Bottom})
        QCOMPARE(other.element(id).format(), QImage::Format_RGB32);
}

void TestPreview::enlargedPicture_makesExactBlocks_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("format");
    QTest::newRow("200%") << 2 << int(QImage::Format_RGB888);
    QTest::newRow("300%") << 3 << int(QImage::Format_RGB888);
    QTest::newRow("a phone's alpha kept") << 5 << int(QImage::Format_ARGB32);
    QTest::newRow("an indexed picture") << 2 << int(QImage::Format_Indexed8);
}

// Each source pixel must become a block of factor x factor equal pixels: at 300%, zoomed columns 3
// to 5 all show source column 1, since x / factor rounds down. The comparison includes alpha.
void TestPreview::enlargedPicture_makesExactBlocks()
{
    QFETCH(int, factor);
    QFETCH(int, format);
    QImage picture(ScreenWidth, ScreenHeight, QImage::Format_ARGB32);
    // Red and green carry x and y, which both fit in a byte (at most 175 and 207), so in the
    // formats that keep full colour a shifted or swapped pixel cannot go unnoticed.
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            picture.setPixel(x, y, qRgba(x, y, (x * y) & 0xFF, (x + y) & 0xFF));
    // The reference is the picture after conversion, because an indexed format holds at most 256
    // colours and has already changed some pixels before the enlargement.
    picture = picture.convertToFormat(QImage::Format(format));
    const QImage zoomed = enlargedPicture(picture, factor);
    QCOMPARE(zoomed.size(), picture.size() * factor);
    for (int y = 0; y < zoomed.height(); ++y)
        for (int x = 0; x < zoomed.width(); ++x)
            if (zoomed.pixel(x, y) != picture.pixel(x / factor, y / factor))
                QFAIL(qPrintable(QStringLiteral("zoomed (%1, %2) differs").arg(x).arg(y)));
}

void TestPreview::builtInTemplates_decodeAtScreenSize()
{
    for (int i = 0; i < TemplateCount; ++i) {
        const QImage t = decodeResourceTemplate(TemplateId(i));
        QCOMPARE(t.size(), QSize(ScreenWidth, ScreenHeight));
    }
    // The indicator template carries an (opaque) alpha channel; the others need none.
    QVERIFY(decodeResourceTemplate(TemplateId::SCR5).hasAlphaChannel());
}

void TestPreview::keptTemplates_composeLikeFreshOnes_data()
{
    QTest::addColumn<bool>("trackBar");
    QTest::addColumn<int>("focus");
    QTest::newRow("full pass, focus 0") << false << 0;
    QTest::newRow("full pass, focus 14") << false << 14;
    QTest::newRow("track bar, focus 7") << true << 7;
}

void TestPreview::keptTemplates_composeLikeFreshOnes()
{
    QFETCH(bool, trackBar);
    QFETCH(int, focus);
    for (int i = 0; i < TemplateCount; ++i) {
        // Both sides are brought to ARGB32, so that a kept picture may use another pixel format
        // and only its colours and alpha have to agree.
        const QImage fresh =
            decodeResourceTemplate(TemplateId(i)).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(keptResourceTemplate(TemplateId(i)).convertToFormat(QImage::Format_ARGB32), fresh);
    }
    // Separate skins with the same seed, so that nothing one side might do to its skin can reach
    // the other.
    Skin freshSkin = distinctSkin(3);
    Skin keptSkin = distinctSkin(3);
    ScreenSet fresh, kept;
    // Twice on the kept side: the second pass runs on pictures kept by the first.
    for (int pass = 0; pass < 2; ++pass) {
        if (trackBar)
            renderContactScreens(kept, keptSkin, focus, keptResourceTemplate);
        else
            renderAllScreens(kept, keptSkin, focus, keptResourceTemplate);
    }
    if (trackBar)
        renderContactScreens(fresh, freshSkin, focus, decodeResourceTemplate);
    else
        renderAllScreens(fresh, freshSkin, focus, decodeResourceTemplate);
    // Covers the whole set even for the track bar rows: both sets start out alike, so screens that
    // pass does not touch compare equal too.
    for (int i = 0; i < ScreenCount; ++i)
        QVERIFY2(
            firstDifference(fresh.screens[std::size_t(i)], kept.screens[std::size_t(i)]).isEmpty(),
            qPrintable(QStringLiteral("screen %1: %2")
                           .arg(i)
                           .arg(firstDifference(fresh.screens[std::size_t(i)],
                                                kept.screens[std::size_t(i)]))));
}

// Expands to main(), which runs the private slots of TestPreview. A new test, and its _data
// partner if it has one, must therefore be declared as a private slot in the class to be run.
QTEST_MAIN(TestPreview)
