/*
 * Checks the colour work behind skin variants: adjusting colours, pictures and whole skins,
 * keeping their texts and marks readable, and simulating how others see them. The helpers at the
 * top build the inputs: built-in and photo skins, single adjustments and hand-made readability
 * pairs. Most checks run the same way: a skin or colour is changed, the result is measured in
 * OKLCH or as a contrast ratio, and it is compared with the state before or with a fixed value.
 * Pair results are matched by index, so a check before and one after must list their pairs in the
 * same order. Only skinNamed keeps state between tests, a cache of finished skins.
 */
#include "ColourSpace.h"
#include "ColourVision.h"
#include "Readability.h"
#include "SkinAdjust.h"
#include "SkinFromPhoto.h"
#include "SkinStrip.h"
#include "StripLayout.h"

#include <QTest>
#include <cmath>
#include <map>

namespace {

using C = SkinColourId;

// Goes from sRGB through linear light and OKLab to OKLCH, so tests can compare lightness, chroma
// and hue separately instead of three channels that all shift at once.
Oklch lchOf(QRgb c)
{
    return oklchFromOklab(oklabFromLinear(linearFromQRgb(c)));
}

// The shorter way round the circle, from 0 to 180: 350 and 10 differ by 340, and the smaller of
// 340 and 20 is 20. The remainder lets callers pass an angle beyond a full turn, such as 264 + 120
// = 384, which is 0 away from 24.
double hueDistance(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360 - d);
}

// Compares channel by channel, so the slack is the largest difference allowed in any one of them,
// not a total.
bool near(QRgb a, QRgb b, int slack)
{
    return std::abs(qRed(a) - qRed(b)) <= slack && std::abs(qGreen(a) - qGreen(b)) <= slack &&
           std::abs(qBlue(a) - qBlue(b)) <= slack;
}

// All other settings stay at their defaults, so a test that uses this sees the effect of the hue
// turn alone.
ColourAdjustment hue(int degrees)
{
    ColourAdjustment a;
    a.hue = degrees;
    return a;
}

Skin builtInSkin()
{
    Skin skin;
    SplitStrip(newSkinStrip(), skin);
    return skin;
}

// A sunset over a meadow: smooth gradients and a few strong colours.
QImage generatedPhoto()
{
    // The top 100 rows are the sky, the 80 below the meadow. All sums stay inside 0 to 255: the
    // sky's red runs from 250 down to 151, and the meadow's green from 90 up to 169.
    QImage p(240, 180, QImage::Format_RGB888);
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            p.setPixel(x, y,
                       y < 100 ? qRgb(250 - y, 120 + x / 4, 60 + y) : qRgb(40, 90 + x / 3, 30));
    return p;
}

// Each skin made once: the photo skins are the slow part of these tables.
Skin skinNamed(const QString& name)
{
    static std::map<QString, Skin> made;
    if (const auto it = made.find(name); it != made.end()) return it->second;
    // Only "built-in" and "photo, dark" are compared; any other name gives the light photo skin.
    // Names in the test tables must therefore be spelt exactly as here.
    const Skin skin = name == QLatin1String("built-in")
                          ? builtInSkin()
                          : skinFromPhoto(generatedPhoto(), name == QLatin1String("photo, dark")
                                                                ? PhotoStyle::Dark
                                                                : PhotoStyle::Light);
    // Hands out a copy, so a test may change the skin it gets without spoiling the cached one for
    // later rows.
    return made.emplace(name, skin).first->second;
}

// The meaning of id depends on the ground: a SkinColourId for a fill colour, a SkinElementId for
// an element. The caller has to pass the matching kind, as an int cannot tell them apart.
ReadabilityPair fixedMark(QRgb ink, GroundKind ground, int id)
{
    ReadabilityPair p{};
    p.fixedInk = ink;
    p.ground = ground;
    if (ground == GroundKind::SkinColour) p.groundColour = SkinColourId(id);
    if (ground == GroundKind::Element) {
        p.element = SkinElementId(id);
        const ElementPlace& e = ElementPlaces[id];
        // One entry for each pixel of the element, all set, so the whole ground is measured and
        // not only the part under some text.
        p.mask.assign(std::size_t(e.width * e.height), true);
    }
    return p;
}

// A highlight element against an element around it, every pixel counted.
ReadabilityPair highlightOn(SkinElementId highlight, SkinElementId ground)
{
    ReadabilityPair p = fixedMark(0, GroundKind::Element, int(ground));
    // The 0 passed above only fills the parameter. The fixed ink has to be cleared, or the pair
    // would still count as a black mark instead of a highlight.
    p.fixedInk.reset();
    p.highlight = true;
    p.inkElement = highlight;
    const ElementPlace& e = elementPlace(highlight);
    // Sized by the highlight element; the mask for the ground was already sized by the ground
    // element in fixedMark.
    p.inkMask.assign(std::size_t(e.width * e.height), true);
    return p;
}

ReadabilityPair textOn(SkinColourId colour, GroundKind ground, int id)
{
    ReadabilityPair p = fixedMark(0, ground, id);
    // Clears the filler ink, so that the pair takes its ink from the skin colour set on the next
    // line.
    p.fixedInk.reset();
    p.colour = colour;
    return p;
}

QImage filled(SkinElementId e, int grey)
{
    // Starts from the element of an empty skin to get its size and format, then overwrites all of
    // its pixels.
    QImage out = Skin().element(e);
    out.fill(qRgb(grey, grey, grey));
    return out;
}

using Pairs = std::vector<ReadabilityPair>;
using Colours = std::vector<SkinColourId>;
using Elements = std::vector<SkinElementId>;
using Indices = std::vector<std::size_t>;

} // namespace

// QTest runs the private slots in this order and calls a slot's _data partner first to build its
// rows. No test depends on another having run.
class TestVariants : public QObject
{
    Q_OBJECT
private slots:
    void hueRotation_ofPureColours_data();
    void hueRotation_ofPureColours();
    void greys_stayUnderHueAndSaturation_data();
    void greys_stayUnderHueAndSaturation();
    void lightnessLimits_giveWhiteAndBlack();
    void zeroAdjustment_changesNoColour();
    void saturationPush_keepsHueAndSmoothness();
    void tint_takesTheTintHueAndKeepsLightness();
    void adjustSkin_withNothingToDo_isTheSameSkin();
    void adjustSkin_refusesValuesOutOfRange();
    void keepText_leavesTextColoursUnlessMoved();
    void readability_staysOverAdjustments_data();
    void readability_staysOverAdjustments();
    void keepReadable_movesTheLeastInLightnessAlone();
    void keepReadable_handlesEveryKindOfPair_data();
    void keepReadable_handlesEveryKindOfPair();
    void views_matchThePublishedMatrices_data();
    void views_matchThePublishedMatrices();
    void views_keepGreys();
    void views_areNamedForTheCommandLine();
    void simulatedReadability_marksWhatReadsOnlyForTypicalVision();
};

// Expected values worked out apart from the program, from the published OKLab
// matrices: the hue turned, lightness kept, chroma reduced until inside sRGB.
void TestVariants::hueRotation_ofPureColours_data()
{
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<QRgb>("expected");
    QTest::newRow("red +120") << qRgb(255, 0, 0) << 120 << qRgb(0, 164, 71);
    QTest::newRow("red -120") << qRgb(255, 0, 0) << -120 << qRgb(89, 123, 255);
    // Green is much lighter than any strong blue that sRGB can show. With the lightness kept, the
    // chroma has to drop far, which is why the result is a pale blue.
    QTest::newRow("green +120") << qRgb(0, 255, 0) << 120 << qRgb(188, 212, 255);
    QTest::newRow("blue +120") << qRgb(0, 0, 255) << 120 << qRgb(163, 0, 27);
    QTest::newRow("blue -120") << qRgb(0, 0, 255) << -120 << qRgb(0, 105, 18);
}

void TestVariants::hueRotation_ofPureColours()
{
    QFETCH(QRgb, colour);
    QFETCH(int, degrees);
    QFETCH(QRgb, expected);
    const QRgb turned = adjustColour(colour, hue(degrees));
    // One step of slack in each channel, for rounding to 8 bits.
    QVERIFY2(near(turned, expected, 1), qPrintable(QColor(turned).name()));
    // Lightness stays; the hue moved by the angle.
    QVERIFY(std::abs(lchOf(turned).L - lchOf(colour).L) < 0.005);
    // Blue lies near 264 degrees, so adding 120 passes 360; hueDistance takes care of the wrap.
    // The 1.5 degrees cover what rounding to whole channel values does to the angle.
    QVERIFY(hueDistance(lchOf(turned).h, lchOf(colour).h + degrees) < 1.5);
}

void TestVariants::greys_stayUnderHueAndSaturation_data()
{
    QTest::addColumn<ColourAdjustment>("adjustment");
    ColourAdjustment a;
    for (int h : {-180, -90, 45, 180}) {
        // Starts again from the defaults, so each row changes one setting only.
        a = {};
        a.hue = h;
        QTest::addRow("hue %d", h) << a;
    }
    for (int s : {-100, -30, 60, 100}) {
        a = {};
        a.saturation = s;
        QTest::addRow("saturation %d", s) << a;
    }
    a = {};
    a.hue = 120;
    a.saturation = 100;
    QTest::newRow("both") << a;
}

void TestVariants::greys_stayUnderHueAndSaturation()
{
    QFETCH(ColourAdjustment, adjustment);
    // Exact equality for all 256 greys. A grey has no real hue, and the tiny chroma that the
    // conversion leaves must not grow into a tint when it is turned or amplified.
    for (int v = 0; v < 256; ++v)
        QCOMPARE(adjustColour(qRgb(v, v, v), adjustment), qRgb(v, v, v));
}

void TestVariants::lightnessLimits_giveWhiteAndBlack()
{
    ColourAdjustment up, down;
    up.lightness = 100;
    down.lightness = -100;
    // Includes black and white themselves: the limits must win whatever the colour was, so black
    // turned fully up is white and white turned fully down is black.
    for (QRgb c : {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(12, 200, 90),
                   qRgb(128, 128, 128), qRgb(255, 255, 255)}) {
        QCOMPARE(adjustColour(c, up), qRgb(255, 255, 255));
        QCOMPARE(adjustColour(c, down), qRgb(0, 0, 0));
    }
}

// The whole way to OKLab and back, with a tint of strength 0: every colour
// of a grid through the cube comes back as it was.
void TestVariants::zeroAdjustment_changesNoColour()
{
    ColourAdjustment a;
    // The tint colour is set while its strength stays 0, so a tint that acted through its colour
    // alone would be caught.
    a.tint = qRgb(255, 0, 0);
    // Steps of 5 run from 0 to exactly 255, so the corners of the cube, where rounding and
    // clipping matter most, are among the 52 values of each channel.
    for (int r = 0; r < 256; r += 5)
        for (int g = 0; g < 256; g += 5)
            for (int b = 0; b < 256; b += 5)
                if (adjustColour(qRgb(r, g, b), a) != qRgb(r, g, b))
                    QFAIL(qPrintable(QStringLiteral("%1 %2 %3 changed").arg(r).arg(g).arg(b)));
}

// A saturation push sends colours outside sRGB. Cutting channels there would
// bend the hue and leave steps in a ramp; reducing chroma keeps both.
void TestVariants::saturationPush_keepsHueAndSmoothness()
{
    ColourAdjustment a;
    a.saturation = 100;
    QImage ramp(256, 1, QImage::Format_RGB888);
    // Green rises from 140 to 203 and blue from 60 to 187, so neighbours differ by at most 1 in a
    // channel. The check below allows 3 after the push; a larger step would be a visible edge.
    for (int x = 0; x < 256; ++x)
        ramp.setPixel(x, 0, qRgb(255, 140 + x / 4, 60 + x / 2)); // orange to a pale pink
    const QImage out = adjustPicture(ramp, a);
    for (int x = 0; x < 256; ++x) {
        const Oklch in = lchOf(ramp.pixel(x, 0)), got = lchOf(out.pixel(x, 0));
        // Clipping single channels would pull these oranges towards yellow or red, and the hue
        // would leave the 2 degrees allowed here.
        QVERIFY2(hueDistance(in.h, got.h) < 2.0, qPrintable(QString::number(x)));
        QVERIFY(got.C >= in.C - 0.002); // never greyer than it was
        if (x > 0) QVERIFY(near(out.pixel(x, 0), out.pixel(x - 1, 0), 3));
    }
}

void TestVariants::tint_takesTheTintHueAndKeepsLightness()
{
    ColourAdjustment a;
    a.tint = qRgb(30, 90, 200);
    a.tintStrength = 100;
    // The grey has no hue of its own, so whatever hue it shows afterwards comes from the tint.
    for (QRgb c : {qRgb(200, 40, 40), qRgb(90, 180, 60), qRgb(120, 120, 120)}) {
        const QRgb t = adjustColour(c, a);
        QVERIFY(std::abs(lchOf(t).L - lchOf(c).L) < 0.005);
        QVERIFY(hueDistance(lchOf(t).h, lchOf(a.tint).h) < 2.0);
    }
    a.tintStrength = 50;
    const Oklch half = lchOf(adjustColour(qRgb(120, 120, 120), a));
    // Grey starts with a chroma of practically 0, so at half strength it must land at half the
    // tint's chroma. This pins the strength as a linear mix.
    QVERIFY(std::abs(half.C - lchOf(a.tint).C / 2) < 0.005);
}

void TestVariants::adjustSkin_withNothingToDo_isTheSameSkin()
{
    const Skin skin = skinNamed(QStringLiteral("photo, dark"));
    ColourAdjustment a;
    // Neither a tint without strength nor keepText asks for a change. The skin must come back
    // exactly equal, without rounding from a trip through OKLab and without any readability move.
    a.tint = qRgb(255, 0, 0);
    a.keepText = true;
    const AdjustedSkin same = adjustSkin(skin, a);
    QVERIFY(same.skin == skin);
    QVERIFY(same.moved.empty());
}

void TestVariants::adjustSkin_refusesValuesOutOfRange()
{
    const Skin skin = builtInSkin();
    ColourAdjustment a;
    a.hue = 181;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, adjustSkin(skin, a));
    // Without this reset the hue of 181 would still be set, and the next call would throw for that
    // reason instead of the negative strength.
    a = {};
    a.tintStrength = -1;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, adjustSkin(skin, a));
    a = {};
    a.lightness = -100;
    a.contrast = 100;
    // Lightness and contrast both at their limits must pass the range check; an exception here
    // would fail the test.
    adjustSkin(skin, a); // the limits themselves are fine
}

void TestVariants::keepText_leavesTextColoursUnlessMoved()
{
    const Skin skin = skinNamed(QStringLiteral("photo, light"));
    ColourAdjustment a = hue(150);
    a.keepText = true;
    const AdjustedSkin got = adjustSkin(skin, a);
    for (int i = 0; i < SkinColourCount; ++i) {
        const C id = C(i);
        const bool moved = std::find(got.moved.colours.begin(), got.moved.colours.end(), id) !=
                           got.moved.colours.end();
        // Colours that are not text follow the plain adjustment exactly. Text colours keep their
        // old value unless the repair for readability had to move them; those moved ones are left
        // to the tests below.
        if (!isTextColour(id))
            QCOMPARE(got.skin.colour(id),
                     skinColourFromQRgb(adjustColour(skinColourToQRgb(skin.colour(id)), a)));
        else if (!moved)
            QCOMPARE(got.skin.colour(id), skin.colour(id));
    }
    // Makes sure that the adjustment did act on the element pictures, so that unchanged texts do
    // not merely mean that nothing happened.
    QVERIFY(got.skin.elements != skin.elements);
}

void TestVariants::readability_staysOverAdjustments_data()
{
    QTest::addColumn<QString>("skinName");
    QTest::addColumn<ColourAdjustment>("adjustment");
    // Three skins with eight adjustments each, 24 rows. The photo skins bring uneven element
    // pictures, where readability is harder to keep than on the built-in one.
    for (const char* name : {"built-in", "photo, dark", "photo, light"}) {
        for (int h : {90, -90, 180})
            QTest::addRow("%s, hue %d", name, h) << QString::fromLatin1(name) << hue(h);
        ColourAdjustment a;
        a.saturation = -100;
        QTest::addRow("%s, saturation -100", name) << QString::fromLatin1(name) << a;
        for (int l : {50, -50}) {
            a = {};
            a.lightness = l;
            QTest::addRow("%s, lightness %d", name, l) << QString::fromLatin1(name) << a;
        }
        for (int c : {100, -100}) {
            a = {};
            a.contrast = c;
            QTest::addRow("%s, contrast %d", name, c) << QString::fromLatin1(name) << a;
        }
    }
}

void TestVariants::readability_staysOverAdjustments()
{
    QFETCH(QString, skinName);
    QFETCH(ColourAdjustment, adjustment);
    const Skin skin = skinNamed(skinName);
    // adjustSkin adjusts and repairs in one step, so the plain result needed for comparison is
    // worked out again further down, colour by colour.
    const AdjustedSkin got = adjustSkin(skin, adjustment);
    const std::vector<PairReadability> before = checkReadability(skin);
    const std::vector<PairReadability> after = checkReadability(got.skin);
    // Each pair that reached its own bound (texts 4.5:1, marks and highlights
    // 3:1) still does, or is named as not restored; nothing else is named.
    for (std::size_t i = 0; i < before.size(); ++i) {
        const bool named = std::find(got.moved.unrestored.begin(), got.moved.unrestored.end(), i) !=
                           got.moved.unrestored.end();
        // Each pair is held to the bound of its own kind. A text at 5:1 that ends at 4:1 must be
        // named, while a text that was at 4:1 from the start is not, since it never reached 4.5:1.
        const bool was = before[i].ratio.worstDecile >= pairBound(before[i].kind);
        const bool is = after[i].ratio.worstDecile >= pairBound(after[i].kind);
        QVERIFY2(named == (was && !is), qPrintable(QStringLiteral("pair %1, colour %2 on element "
                                                                  "%3: %4 before, %5 after")
                                                       .arg(i)
                                                       .arg(int(after[i].colour))
                                                       .arg(int(after[i].element))
                                                       .arg(before[i].ratio.worstDecile)
                                                       .arg(after[i].ratio.worstDecile)));
    }
    // Moved colours are the only ones that differ from the plain adjustment,
    // and they differ in lightness alone.
    for (int i = 0; i < SkinColourCount; ++i) {
        const C id = C(i);
        const QRgb plain = adjustColour(skinColourToQRgb(skin.colour(id)), adjustment);
        const QRgb made = skinColourToQRgb(got.skin.colour(id));
        const bool moved = std::find(got.moved.colours.begin(), got.moved.colours.end(), id) !=
                           got.moved.colours.end();
        // Holds in both directions: a listed colour must really differ from the plain adjustment,
        // and one that differs must be listed.
        QCOMPARE(moved, made != plain);
        // Close to grey, a single rounding step can swing the hue by many degrees, so hue is
        // compared only where both colours have enough chroma for it to mean something.
        if (moved && lchOf(plain).C > 0.03 && lchOf(made).C > 0.03)
            QVERIFY(hueDistance(lchOf(plain).h, lchOf(made).h) < 5);
    }
    for (int i = 0; i < SkinElementCount; ++i) {
        const SkinElementId id = SkinElementId(i);
        const bool moved = std::find(got.moved.elements.begin(), got.moved.elements.end(), id) !=
                           got.moved.elements.end();
        // The same rule for pictures: an element that is not listed must match the plain
        // adjustment pixel for pixel.
        QCOMPARE(moved, got.skin.element(id) != adjustPicture(skin.element(id), adjustment));
    }
}

// A text colour pushed under the bound comes back at the nearest lightness
// that reads: halfway there it does not.
void TestVariants::keepReadable_movesTheLeastInLightnessAlone()
{
    const Skin before = builtInSkin();
    const std::vector<PairReadability> was = checkReadability(before);
    // Takes the first text that reads on the built-in skin. Only a pair that read before can count
    // as lost, so one that failed already would not be repaired.
    const auto passing = std::find_if(was.begin(), was.end(), [](const PairReadability& r) {
        return r.kind == PairKind::Text && r.ratio.worstDecile >= BodyTextContrast;
    });
    QVERIFY(passing != was.end());
    const C colour = passing->colour;
    Skin after = before;
    // The mean of the pair's element, a colour that cannot read on it.
    const QImage e = before.element(passing->element)
                         .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    after.colour(colour) = skinColourFromQRgb(e.pixel(0, 0));
    // Read back from the skin instead of taken from the picture, so that it is the colour as the
    // skin stores it.
    const QRgb pushed = skinColourToQRgb(after.colour(colour));

    // The first skin tells which pairs used to read; the second is changed in place. Its colour
    // from before the repair was therefore saved above.
    const ReadabilityMoves moved = keepReadable(before, after);
    QVERIFY(std::find(moved.colours.begin(), moved.colours.end(), colour) != moved.colours.end());
    // Where text fails on an element, the text gives way and the element stays.
    QVERIFY(moved.elements.empty());
    const QRgb restored = skinColourToQRgb(after.colour(colour));
    // One colour can be the ink of several pairs, so all of its texts must read again, not only
    // the one it was picked from.
    for (const PairReadability& r : checkReadability(after))
        if (r.kind == PairKind::Text && r.colour == colour)
            QVERIFY(r.ratio.worstDecile >= BodyTextContrast);

    const Oklch p = lchOf(pushed), q = lchOf(restored);
    // The move must be large enough for the midpoint below to be clearly different from both ends.
    QVERIFY(std::abs(q.L - p.L) > 0.05);
    Skin halfway = after;
    halfway.colour(colour) =
        skinColourFromQRgb(qRgbFromLinear(fitIntoSrgb({(p.L + q.L) / 2, p.C, p.h})));
    bool allRead = true;
    for (const PairReadability& r : checkReadability(halfway))
        if (r.kind == PairKind::Text && r.colour == colour)
            allRead &= r.ratio.worstDecile >= BodyTextContrast;
    // At least one of its texts must still fail at the midpoint. If all of them read there, the
    // repair would have gone twice as far as needed or more.
    QVERIFY(!allRead);
}

// Each kind of pair the check knows, on grey fixtures: before, every pair
// reads; after, the adjustment has pushed some under the bound.
void TestVariants::keepReadable_handlesEveryKindOfPair_data()
{
    QTest::addColumn<Pairs>("pairs");
    QTest::addColumn<Skin>("before");
    QTest::addColumn<Skin>("after");
    QTest::addColumn<Colours>("colours");
    QTest::addColumn<Elements>("elements");
    QTest::addColumn<Indices>("unrestored");
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    const int bgSet = int(SkinElementId::BgSet), bgMenu = int(C::BgMenu);
    Skin before, after;
    // Black on grey 60 has about 1.9:1, clearly under the 3:1 that a mark needs.
    after.element(SkinElementId::BgSet) = filled(SkinElementId::BgSet, 60);

    // A fixed mark cannot move: the element under it is lightened until the
    // mark is seen (3:1).
    QTest::newRow("fixed black on an element")
        << Pairs{fixedMark(black, GroundKind::Element, bgSet)} << before << after << Colours{}
        << Elements{SkinElementId::BgSet} << Indices{};
    // The ground moves first, as far as the mark needs (3:1); the text then
    // takes the nearest lightness that reads on the ground as it now is.
    QTest::newRow("fixed black and text on one element")
        << Pairs{fixedMark(black, GroundKind::Element, bgSet),
                 textOn(C::FontSet, GroundKind::Element, bgSet)}
        << before << after << Colours{C::FontSet} << Elements{SkinElementId::BgSet} << Indices{};

    before.colour(C::BgMenu) = skinColourFromRgb(0, 0, 0);
    // Starts over from the fixture before the change, which also drops the grey 60 element, so the
    // two skins differ in the fill colour only.
    after = before;
    // White on grey 150 has about 2.96:1, just short of 3:1, so a small darkening of the fill is
    // enough.
    after.colour(C::BgMenu) = skinColourFromRgb(150, 150, 150);
    QTest::newRow("fixed white on a fill colour")
        << Pairs{fixedMark(white, GroundKind::SkinColour, bgMenu)} << before << after
        << Colours{C::BgMenu} << Elements{} << Indices{};

    // Text and fill both moved by the adjustment: the fill stays as chosen.
    before.colour(C::BgMenu) = skinColourFromRgb(255, 255, 255);
    // On grey 100 even black reaches only about 3.5:1, so no darker text can get to 4.5:1 and the
    // text has to end up lighter than its ground.
    after.colour(C::BgMenu) = skinColourFromRgb(100, 100, 100);
    QTest::newRow("text on a moved fill colour")
        << Pairs{textOn(C::FontMenu, GroundKind::SkinColour, bgMenu)} << before << after
        << Colours{C::FontMenu} << Elements{} << Indices{};

    // Grey 118 shows black (4.62) and white (4.55) marks: grey 60 loses the
    // black one, and the fill goes back into the band where both reach 3:1.
    before.colour(C::BgMenu) = skinColourFromRgb(118, 118, 118);
    // Both marks reach 3:1 only where the luminance of the ground lies between 0.10 and 0.30,
    // roughly grey 90 to 148. Grey 60 lies below that, so the fill has to rise to the lower edge.
    after.colour(C::BgMenu) = skinColourFromRgb(60, 60, 60);
    const Pairs blackAndWhite{fixedMark(black, GroundKind::SkinColour, bgMenu),
                              fixedMark(white, GroundKind::SkinColour, bgMenu)};
    QTest::newRow("fixed black and white on one fill colour")
        << blackAndWhite << before << after << Colours{C::BgMenu} << Elements{} << Indices{};

    // A highlight washed out against its ground is darkened until it is seen
    // (3:1): the highlight moves, not the ground.
    {
        // These two hide nothing from the later rows: they belong to this block, and the outer
        // pair of skins goes on unchanged after it.
        Skin b, a;
        b.element(SkinElementId::SelSet) = filled(SkinElementId::SelSet, 100);
        a.element(SkinElementId::SelSet) = filled(SkinElementId::SelSet, 200);
        QTest::newRow("highlight element on an element")
            << Pairs{highlightOn(SkinElementId::SelSet, SkinElementId::BgSet)} << b << a
            << Colours{} << Elements{SkinElementId::SelSet} << Indices{};
        b.colour(C::BgMenu) = skinColourFromRgb(255, 255, 255);
        b.colour(C::SelMenu) = skinColourFromRgb(100, 100, 100);
        a = b;
        // Against the white fill, grey 100 has about 5.9:1 and grey 200 only about 1.7:1, so the
        // highlight has lost its contrast and must be darkened.
        a.colour(C::SelMenu) = skinColourFromRgb(200, 200, 200);
        ReadabilityPair menu = textOn(C::SelMenu, GroundKind::SkinColour, bgMenu);
        // Built by the text helper because its ink is a skin colour too; the flag makes it a
        // highlight, which is held to 3:1 instead of the 4.5:1 for text.
        menu.highlight = true;
        QTest::newRow("highlight fill beside a fill")
            << Pairs{menu} << b << a << Colours{C::SelMenu} << Elements{} << Indices{};
    }

    // Half dark, half light: no lightness of the whole element brings both
    // halves into that band, so both marks are listed and the element stays.
    before.element(SkinElementId::BgSet) = filled(SkinElementId::BgSet, 118);
    // Black has about 1.1:1 on the grey 20 half, and white about 1.2:1 on the grey 230 half set
    // below. Lightening helps one mark and harms the other, so neither can be restored.
    after.element(SkinElementId::BgSet) = filled(SkinElementId::BgSet, 20);
    {
        QImage& e = after.element(SkinElementId::BgSet);
        for (int y = 0; y < e.height(); ++y)
            for (int x = e.width() / 2; x < e.width(); ++x)
                e.setPixel(x, y, qRgb(230, 230, 230));
    }
    QTest::newRow("fixed black and white no lightness serves")
        << Pairs{fixedMark(black, GroundKind::Element, bgSet),
                 fixedMark(white, GroundKind::Element, bgSet)}
        << before << after << Colours{} << Elements{} << Indices{0, 1};
}

void TestVariants::keepReadable_handlesEveryKindOfPair()
{
    QFETCH(Pairs, pairs);
    QFETCH(Skin, before);
    QFETCH(Skin, after);
    QFETCH(Colours, colours);
    QFETCH(Elements, elements);
    QFETCH(Indices, unrestored);
    const std::vector<PairReadability> was = checkReadability(before, pairs);
    const std::vector<PairReadability> pushed = checkReadability(after, pairs);
    // Checks the fixtures themselves: a pair that did not read before could not be lost, and its
    // row would prove nothing.
    for (const PairReadability& r : was)
        QVERIFY(r.ratio.worstDecile >= pairBound(r.kind));

    // keepReadable changes the skin it is given, so it works on a copy and the pushed skin stays
    // available for the comparisons below.
    Skin made = after;
    const ReadabilityMoves moves = keepReadable(before, made, pairs);
    // These are lists, so the order in which the moves are reported is compared as well as their
    // content.
    QCOMPARE(moves.colours, colours);
    QCOMPARE(moves.elements, elements);
    QCOMPARE(moves.unrestored, unrestored);
    const std::vector<PairReadability> now = checkReadability(made, pairs);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (std::find(unrestored.begin(), unrestored.end(), i) != unrestored.end()) {
            QCOMPARE(now[i].ratio.worstDecile, pushed[i].ratio.worstDecile); // left, not forced
            continue;
        }
        const double bound = pairBound(now[i].kind);
        QVERIFY(now[i].ratio.worstDecile >= bound);
        // Pushed under, then brought back the least: just over the bound.
        if (pushed[i].ratio.worstDecile < bound)
            QVERIFY2(now[i].ratio.worstDecile < bound + 0.2,
                     qPrintable(QString::number(now[i].ratio.worstDecile)));
    }
    // Only what is listed changed, and greys stay grey.
    for (int i = 0; i < SkinColourCount; ++i) {
        const bool listed = std::find(colours.begin(), colours.end(), C(i)) != colours.end();
        // Compared with the pushed skin, not with the one from before: an unlisted colour keeps
        // its adjusted value and is not set back to the old one.
        QCOMPARE(made.colour(C(i)) != after.colour(C(i)), listed);
        QCOMPARE(skinRed(made.colour(C(i))), skinBlue(made.colour(C(i))));
    }
    for (int i = 0; i < SkinElementCount; ++i) {
        const SkinElementId e = SkinElementId(i);
        const bool listed = std::find(elements.begin(), elements.end(), e) != elements.end();
        QCOMPARE(made.element(e) != after.element(e), listed);
    }
}

// Reference values: each matrix of the paper (severity 1.0) applied by hand to
// the linear light of the colour, then encoded to sRGB.
void TestVariants::views_matchThePublishedMatrices_data()
{
    QTest::addColumn<ColourView>("view");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<QRgb>("expected");
    // A pure primary picks out a single column of the matrix, which would show swapped rows and
    // columns; the ochre rows use all three columns together.
    QTest::newRow("protanopia red")
        << ColourView::Protanopia << qRgb(255, 0, 0) << qRgb(109, 95, 0);
    QTest::newRow("protanopia ochre")
        << ColourView::Protanopia << qRgb(200, 120, 40) << qRgb(145, 128, 27);
    QTest::newRow("deuteranopia green")
        << ColourView::Deuteranopia << qRgb(0, 255, 0) << qRgb(239, 214, 58);
    QTest::newRow("deuteranopia red")
        << ColourView::Deuteranopia << qRgb(255, 0, 0) << qRgb(163, 144, 0);
    QTest::newRow("tritanopia blue")
        << ColourView::Tritanopia << qRgb(0, 0, 255) << qRgb(0, 107, 150);
    QTest::newRow("tritanopia ochre")
        << ColourView::Tritanopia << qRgb(200, 120, 40) << qRgb(219, 102, 104);
    // Luminance 0.2126 of red, encoded: 127.
    QTest::newRow("greyscale red")
        << ColourView::Greyscale << qRgb(255, 0, 0) << qRgb(127, 127, 127);
    QTest::newRow("normal") << ColourView::Normal << qRgb(200, 120, 40) << qRgb(200, 120, 40);
}

void TestVariants::views_matchThePublishedMatrices()
{
    QFETCH(ColourView, view);
    QFETCH(QRgb, colour);
    QFETCH(QRgb, expected);
    QCOMPARE(simulateColour(colour, view), expected);
    // The function for pictures must give the same result as the one for single colours; the black
    // pixel makes the picture hold more than one colour.
    QImage picture(2, 1, QImage::Format_RGB888);
    picture.setPixel(0, 0, colour);
    picture.setPixel(1, 0, qRgb(0, 0, 0));
    QCOMPARE(simulateView(picture, view).pixel(0, 0), expected);
}

void TestVariants::views_keepGreys()
{
    // Exact for each of the 256 greys in all views, the normal one included, so black, white and
    // grey parts of a skin look the same in any of them.
    for (int v = 0; v < ColourViewCount; ++v)
        for (int g = 0; g < 256; ++g)
            QCOMPARE(simulateColour(qRgb(g, g, g), ColourView(v)), qRgb(g, g, g));
}

void TestVariants::views_areNamedForTheCommandLine()
{
    // Turning a view into its name and back must return the same view, which also means that no
    // two views can share a name.
    for (int v = 0; v < ColourViewCount; ++v)
        QCOMPARE(colourViewNamed(colourViewName(ColourView(v))), std::optional(ColourView(v)));
    // Names must be given in full: a shortened one finds nothing and is not matched to the nearest
    // view.
    QCOMPARE(colourViewNamed(QStringLiteral("protan")), std::nullopt);
    QCOMPARE(colourViewName(ColourView::Deuteranopia), QStringLiteral("deuteranopia"));
}

// Red on black reads for typical vision (5.25:1) but not for protanopia, where
// red is seen as the dark olive of the paper's matrix.
void TestVariants::simulatedReadability_marksWhatReadsOnlyForTypicalVision()
{
    Skin skin = builtInSkin();
    // Fills the element with one colour, so each of its pixels gives the same ratio and the
    // expected values can be worked out from two colours.
    skin.element(SkinElementId::BgCont).fill(Qt::black);
    skin.colour(C::FontCont) = skinColourFromRgb(255, 0, 0);
    const std::vector<PairReadability> normal = checkReadability(skin);
    const std::vector<PairReadability> seen = simulatedReadability(skin);
    QCOMPARE(seen.size(), normal.size());
    bool found = false, blueSeen = false;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Both checks must list the same pairs in the same order, or the comparisons by index
        // below would mix up different pairs.
        QCOMPARE(seen[i].colour, normal[i].colour);
        QCOMPARE(seen[i].element, normal[i].element);
        if (seen[i].colour == C::FontCont && seen[i].element == SkinElementId::BgCont) {
            found = true;
            QVERIFY(normal[i].ratio.worstDecile >= BodyTextContrast);
            // The result for a pair is its worst over the simulated views. Here that is
            // protanopia, where the red becomes (109, 95, 0), about 3.3:1 on black and so under
            // the 4.5:1 for text.
            QCOMPARE(seen[i].ratio.worstDecile, contrastRatio(qRgb(109, 95, 0), qRgb(0, 0, 0)));
            QVERIFY(seen[i].ratio.worstDecile < BodyTextContrast);
        } else if (seen[i].fixedInk == qRgb(0, 0, 255)) {
            // The fixed blue mark is seen through the views as well, on a white element.
            QCOMPARE(*normal[i].fixedInk, qRgb(0, 0, 255));
            QCOMPARE(seen[i].fixedInk, normal[i].fixedInk);
            // 21:1, black on white, is the highest ratio there is, so any of the views can lower
            // this starting value.
            double expected = 21;
            for (ColourView v : {ColourView::Protanopia, ColourView::Deuteranopia,
                                 ColourView::Tritanopia, ColourView::Greyscale})
                expected = std::min(expected, contrastRatio(simulateColour(qRgb(0, 0, 255), v),
                                                            qRgb(255, 255, 255)));
            QCOMPARE(seen[i].ratio.worstDecile, expected);
            // Blue on white has about 8.6:1 for typical vision. Tritanopia turns it into (0, 107,
            // 150), about 5.9:1, so the drop is well over the half point asked for.
            QVERIFY(expected < normal[i].ratio.worstDecile - 0.5);
            blueSeen = true;
        } else if (seen[i].fixedInk) {
            // The remaining fixed marks must keep exactly the ratio they have for typical vision.
            QCOMPARE(seen[i].ratio.worstDecile, normal[i].ratio.worstDecile);
        } else if (skinRed(skin.colour(seen[i].colour)) == skinBlue(skin.colour(seen[i].colour))) {
            // Black and white pairs read the same in every view.
            QCOMPARE(seen[i].ratio.worstDecile, normal[i].ratio.worstDecile);
        }
    }
    // The checks inside the loop run only for pairs that match, so these flags make sure that the
    // red text and the blue mark were really met.
    QVERIFY(found);
    QVERIFY(blueSeen);
}

// Needs no display: images and colour arithmetic work without a GUI application object. The moc
// include after it is required because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestVariants)
#include "tst_variants.moc"
