// Checks the shipped pictures against what the preview recipes and the phone
// window rely on: sizes, where each key colour may and must appear, and that
// texts the recipes copy or key are drawn without soft edges.
#include <QtTest>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include "IniFile.h"
#include "KeyColours.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace {

// Used to tell an icon's own colours from key colours. The values are opaque, so pixels must come
// from rgb() to compare equal.
const QList<QRgb> Keys{White, Black, Red, Blue, Green, Magenta, Yellow};

// Reads from the source tree, not the build folder, so the tests judge the committed files. The
// macro has to be a string literal, as it is joined to "/" at compile time.
QString sourcePath(const QString& rel)
{
    return QStringLiteral(LUMAPLATE_SOURCE_DIR "/") + rel;
}

// Stops the whole program if the picture cannot be read. QVERIFY is no choice here, since it
// returns without a value and this function must return an image.
QImage load(const QString& rel)
{
    QImage img(sourcePath(rel));
    if (img.isNull()) qFatal("cannot read %s", qPrintable(sourcePath(rel)));
    return img;
}

QImage loadTemplate(const QString& name)
{
    return load(QStringLiteral("resources/templates/") + name + QStringLiteral(".png"));
}

// Forces alpha to 255 so that colours compare by red, green and blue alone, even in pictures with
// an alpha channel. Tests that care about alpha read img.pixel() directly.
QRgb rgb(const QImage& img, int x, int y)
{
    return img.pixel(x, y) | 0xFF000000;
}

// Rectangles as the recipes give them: both corners included.
QRect area(int x0, int y0, int x1, int y1)
{
    // The constructor with two points counts both corners: area(12, 48, 51, 57) is 40 pixels wide
    // and 10 high. The loops below therefore run up to and including right() and bottom().
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// The rectangle must lie inside the picture, because pixels are read without a bounds check here.
int count(const QImage& img, const QRect& r, const std::function<bool(QRgb)>& pred)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += pred(rgb(img, x, y)) ? 1 : 0;
    return n;
}

int countColour(const QImage& img, const QRect& r, QRgb c)
{
    return count(img, r, [c](QRgb p) { return p == c; });
}

// First pixel of r whose colour is not in allowed, as "x,y #rrggbb", or empty.
QString strayPixel(const QImage& img, const QRect& r, const QList<QRgb>& allowed)
{
    // Goes row by row, so the result is the topmost stray pixel, and the leftmost one in its row.
    // Callers compare with an empty string, which makes a failed QCOMPARE print the place and
    // colour.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (!allowed.contains(rgb(img, x, y)))
                return QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(QColor(rgb(img, x, y)).name());
    return {};
}

// Where a colour c appears outside r within the region `within`.
QString colourOutside(const QImage& img, const QRect& within, const QRect& r, QRgb c)
{
    // Only pixels inside `within` are looked at, so r may be larger than it. The same colour
    // further out is left for another check.
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (!r.contains(x, y) && rgb(img, x, y) == c)
                return QStringLiteral("%1,%2").arg(x).arg(y);
    return {};
}

// One phone of the list, with its keys in a map so that a test can ask whether a key is there
// before reading it.
struct PhoneEntry
{
    QString section;
    std::map<QString, QString> keys;
};

std::vector<PhoneEntry> readPhoneList(const QString& path)
{
    std::vector<PhoneEntry> phones;
    const IniFile list = IniFile::read(path);
    for (const IniSection& section : list.sections()) {
        // The reference stays valid while the keys are added, as the vector does not grow until
        // the next section.
        PhoneEntry& entry = phones.emplace_back(PhoneEntry{section.name, {}});
        // emplace keeps the value already there, so if a key is repeated in a section its first
        // value counts.
        for (const IniKey& key : section.keys)
            entry.keys.emplace(key.name, key.value);
    }
    return phones;
}

} // namespace

// Qt Test calls the private slots, and runs a test that has a matching _data slot once per row of
// its table. The picture tests are independent and only read committed files; the generator test
// writes into a temporary folder of its own.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void pictures_haveTheirSize_data();
    void pictures_haveTheirSize();
    void account_namesAreKeyedWithSoftEdges();
    void contacts_keysOnlyWhereTheRecipeLooks_data();
    void contacts_keysOnlyWhereTheRecipeLooks();
    void menu_isMagentaOutsideAndKeysOnlyInside();
    void chat_keysStayInTheirAreas();
    void settings_keysStayInTheirAreas();
    void idle_isOpaqueWithRedAndYellowIndicatorBox();
    void emblem_isTransparentAroundTheFlower();
    void phones_listNamesPicturesWithAnOpaqueDisplay();
    void generator_redrawsTheCommittedFilesByteForByte();
};

void TestPictures::pictures_haveTheirSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // Templates are full screens of 176 by 208 pixels, and so is LOGO. The areas in the tests
    // below are given in these coordinates, so a picture of another size would make them
    // meaningless.
    for (const char* t : {"SCR0", "SCR11", "SCR12", "SCR2", "SCR3", "SCR4", "SCR5"})
        QTest::newRow(t) << QStringLiteral("resources/templates/%1.png").arg(QLatin1String(t))
                         << QSize(176, 208);
    QTest::newRow("LOGO") << QStringLiteral("resources/LOGO.png") << QSize(176, 208);
    QTest::newRow("ICQ") << QStringLiteral("resources/ICQ.png") << QSize(100, 100);
}

void TestPictures::pictures_haveTheirSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage img = load(path);
    QCOMPARE(img.size(), size);
    // SCR5 is left out because the idle screen must have an alpha channel, as its own test
    // demands. The size condition leaves out the emblem, which needs one too.
    if (size == QSize(176, 208) && !path.endsWith(QStringLiteral("SCR5.png")))
        QVERIFY2(!img.hasAlphaChannel(), "opaque pictures are stored without alpha");
}

void TestPictures::account_namesAreKeyedWithSoftEdges()
{
    const QImage img = loadTemplate(QStringLiteral("SCR0"));
    const auto ink = [](QRgb p) { return p != White; };
    // Counts soft edge pixels: (245, 245, 245) is one, while pure white and (239, 245, 245) are
    // not.
    const auto nearWhite = [](QRgb p) {
        return p != White && qRed(p) >= 240 && qGreen(p) >= 240 && qBlue(p) >= 240;
    };
    // Every non-white pixel of the name area takes the skin's colour, so the
    // names must be there, the gap between them white, and soft edge pixels
    // (which look white in the template) must exist to make the text full.
    QVERIFY(count(img, area(12, 48, 51, 57), ink) > 40);
    QVERIFY(count(img, area(12, 68, 51, 77), ink) > 40);
    QVERIFY(count(img, area(12, 48, 51, 77), nearWhite) > 0);
    // Rows 58 to 67 between the two names must be completely white, 40 columns by 10 rows, or 400
    // pixels.
    QCOMPARE(countColour(img, area(12, 58, 51, 67), White), 40 * 10);
    // Nothing outside the name area is read: ink there would be lost.
    const QRect nameArea = area(12, 48, 51, 77);
    // Begins below the header, which ends at row 43, and stops before the soft keys, which start
    // at row 188.
    for (int y = 44; y <= 187; ++y)
        for (int x = 0; x < 176; ++x)
            if (!nameArea.contains(x, y) && rgb(img, x, y) != White)
                QFAIL(
                    qPrintable(QStringLiteral("ink outside the name area at %1,%2").arg(x).arg(y)));
    // Header in many colours, copied as it is.
    QSet<QRgb> header;
    // The set keeps one entry per distinct colour, so a header reduced to a few flat colours fails
    // the check.
    for (int y = 0; y <= 43; ++y)
        for (int x = 0; x < 176; ++x)
            header.insert(rgb(img, x, y));
    QVERIFY2(header.size() > 100, qPrintable(QString::number(header.size())));
    // Soft keys: every non-white pixel of rows 188-207 becomes text.
    QVERIFY(count(img, area(0, 192, 175, 205), ink) > 60);
    // Label ink must stay within rows 192 to 205. The four rows above and the two below have to be
    // pure white, since ink there would become text as well.
    QCOMPARE(countColour(img, area(0, 188, 175, 191), White), 176 * 4);
    QCOMPARE(countColour(img, area(0, 206, 175, 207), White), 176 * 2);
}

// Both templates share one layout, apart from where contact names may stand; the column count
// picks the area for that.
void TestPictures::contacts_keysOnlyWhereTheRecipeLooks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("columns");
    QTest::newRow("one column") << QStringLiteral("SCR11") << 1;
    QTest::newRow("two columns") << QStringLiteral("SCR12") << 2;
}

void TestPictures::contacts_keysOnlyWhereTheRecipeLooks()
{
    QFETCH(QString, name);
    QFETCH(int, columns);
    const QImage img = loadTemplate(name);
    const QRect topBar = area(0, 0, 175, 19);

    // Top bar: red clock, blue nickname, crisp, icons in their own colours.
    QVERIFY(countColour(img, area(8, 0, 39, 19), Red) > 20);
    QVERIFY(countColour(img, area(49, 0, 90, 19), Blue) > 20);
    // Column 45 divides the bar: red belongs to columns 0 to 44 and blue to 45 to 100. Either
    // colour on the wrong side would be a key where another one is expected.
    QCOMPARE(colourOutside(img, topBar, area(0, 0, 44, 19), Red), QString());
    QCOMPARE(colourOutside(img, topBar, area(45, 0, 100, 19), Blue), QString());
    // Allowing just three exact colours also rules out soft edges, because a blend of red or blue
    // with magenta would be a fourth.
    QCOMPARE(strayPixel(img, area(0, 0, 100, 19), {Magenta, Red, Blue}), QString());
    QVERIFY(count(img, area(115, 0, 175, 19), [](QRgb p) { return p != Magenta; }) > 50);
    QCOMPARE(strayPixel(img, area(115, 0, 175, 19), {Magenta}).isEmpty(), false);
    // The icon side may use any colours of its own but no key colour besides the magenta
    // background, so a pure white or black icon pixel fails.
    for (QRgb key : {Red, Blue, Black, Green, Yellow, White})
        QCOMPARE(countColour(img, area(101, 0, 175, 19), key), 0);

    // List: red group header, the highlighted contact's name in blue.
    QVERIFY(countColour(img, area(0, 23, 175, 34), Red) > 30);
    QCOMPARE(colourOutside(img, area(0, 20, 175, 37), area(0, 23, 175, 34), Red), QString());
    // With one column the highlighted name may use the full width. With two it must be found in
    // the left half, columns 0 to 87.
    QVERIFY(countColour(img, area(0, 92, columns == 1 ? 175 : 87, 109), Blue) > 20);
    if (columns == 2)
        QVERIFY2(countColour(img, area(150, 20, 175, 171), Blue) > 0,
                 "names of the second column reach the right edge");
    // Covers the top bar and the list together, down to the row before the UIN bar.
    for (QRgb key : {Black, Green, Yellow})
        QCOMPARE(countColour(img, area(0, 0, 175, 171), key), 0);

    // UIN bar and soft keys: blue digits, black labels, nothing else keyed.
    QVERIFY(countColour(img, area(5, 172, 66, 187), Blue) > 20);
    // The search area takes in the soft key rows too, so blue is ruled out there as well as to the
    // right of the digits.
    QCOMPARE(colourOutside(img, area(0, 172, 175, 207), area(0, 172, 70, 187), Blue), QString());
    QVERIFY(countColour(img, area(0, 192, 175, 205), Black) > 30);
    QCOMPARE(colourOutside(img, area(0, 172, 175, 207), area(0, 192, 175, 205), Black), QString());
    // Labels must be pure black on pure magenta; one anti-aliased pixel between the two is
    // reported as stray.
    QCOMPARE(strayPixel(img, area(0, 188, 175, 207), {Magenta, Black}), QString());
}

void TestPictures::menu_isMagentaOutsideAndKeysOnlyInside()
{
    const QImage img = loadTemplate(QStringLiteral("SCR2"));
    // The area is 172 columns by 128 rows. Magenta is demanded outside it because nothing there
    // would be treated as part of the menu.
    const QRect scanned = area(1, 59, 172, 186);
    for (int y = 0; y < 208; ++y)
        for (int x = 0; x < 176; ++x)
            if (!scanned.contains(x, y) && rgb(img, x, y) != Magenta)
                QFAIL(qPrintable(QStringLiteral("not magenta at %1,%2").arg(x).arg(y)));
    // Any other colour inside would let the contact list show through.
    QCOMPARE(strayPixel(img, scanned, {Magenta, Blue, Red, Black, White, Green}), QString());
    // Each colour allowed besides magenta must also be present, as an empty menu would pass the
    // stray pixel check.
    for (QRgb key : {Blue, Red, Black, White, Green})
        QVERIFY(countColour(img, scanned, key) > 20);
    // The two boxes: light top-left edges, dark bottom-right edges.
    QCOMPARE(rgb(img, 1, 100), White);
    // The first four probes take the larger box at its left, top, bottom and right edges: x 1 and
    // 121, y 59 and 184. The other four take the second box: x 69 and 170, y 79 and 131.
    QCOMPARE(rgb(img, 60, 59), White);
    QCOMPARE(rgb(img, 60, 184), Green);
    QCOMPARE(rgb(img, 121, 150), Green);
    // This point lies within the larger box as well, so finding the edge here shows that the
    // second box is drawn over the first.
    QCOMPARE(rgb(img, 69, 100), White);
    QCOMPARE(rgb(img, 120, 79), White);
    QCOMPARE(rgb(img, 120, 131), Green);
    QCOMPARE(rgb(img, 170, 100), Green);
}

void TestPictures::chat_keysStayInTheirAreas()
{
    const QImage img = loadTemplate(QStringLiteral("SCR3"));
    // Top bar: red nickname and title; the status icon in its own colours.
    QVERIFY(countColour(img, area(0, 0, 175, 18), Red) > 40);
    // Counts pixels in none of the key colours, which proves that the icon in columns 2 to 17 is
    // there and is not just drawn in keys.
    QVERIFY(count(img, area(2, 0, 17, 18), [](QRgb p) { return !Keys.contains(p); }) > 40);
    QCOMPARE(strayPixel(img, area(18, 0, 175, 18), {White, Red}), QString());

    // The message area is 135 by 51 pixels. Three ink colours are required in it, and any blend
    // with the white ground fails as a stray.
    const QRect messages = area(4, 22, 138, 72);
    QCOMPARE(strayPixel(img, messages, {White, Blue, Black, Red}), QString());
    for (QRgb key : {Blue, Black, Red})
        QVERIFY(countColour(img, messages, key) > 20);
    // Looks at the whole band between the top bar and the dividing line, so blue is also ruled out
    // in the margins beside the messages.
    QCOMPARE(colourOutside(img, area(0, 19, 175, 143), messages, Blue), QString());
    QCOMPARE(strayPixel(img, area(0, 73, 175, 143), {White}), QString());

    // The dividing line must span the full width: 176 black pixels in row 144, with four white
    // rows below it.
    QCOMPARE(countColour(img, area(0, 144, 175, 144), Black), 176);
    QCOMPARE(strayPixel(img, area(0, 145, 175, 148), {White}), QString());
    QVERIFY(countColour(img, area(0, 149, 175, 157), Black) > 40);
    QCOMPARE(strayPixel(img, area(0, 149, 175, 157), {White, Black}), QString());
    // The space between the input text and the soft keys stays empty, so that no stray mark is
    // picked up along with either.
    QCOMPARE(strayPixel(img, area(0, 158, 175, 191), {White}), QString());
    QVERIFY(countColour(img, area(0, 192, 175, 205), Black) > 30);
    QCOMPARE(strayPixel(img, area(0, 188, 175, 207), {White, Black}), QString());
}

void TestPictures::settings_keysStayInTheirAreas()
{
    const QImage img = loadTemplate(QStringLiteral("SCR4"));
    QVERIFY(countColour(img, area(0, 4, 175, 12), Black) > 30);
    QCOMPARE(strayPixel(img, area(0, 0, 175, 15), {White, Black}), QString());
    // The title has to keep to rows 4 to 12, which leaves rows 0 to 3 and 13 to 15 white.
    QCOMPARE(colourOutside(img, area(0, 0, 175, 15), area(0, 4, 175, 12), Black), QString());

    const QRect settings = area(5, 16, 159, 187);
    QCOMPARE(strayPixel(img, settings, {White, Black, Red, Blue}), QString());
    for (QRgb key : {Black, Red, Blue})
        QVERIFY(countColour(img, settings, key) > 20);
    // The margins are uneven: five columns on the left, 0 to 4, and sixteen on the right, 160 to
    // 175.
    QCOMPARE(strayPixel(img, area(0, 16, 4, 187), {White}), QString());
    QCOMPARE(strayPixel(img, area(160, 16, 175, 187), {White}), QString());

    QVERIFY(countColour(img, area(0, 192, 175, 205), Black) > 30);
    QCOMPARE(strayPixel(img, area(0, 188, 175, 207), {White, Black}), QString());
    QCOMPARE(colourOutside(img, area(0, 188, 175, 207), area(0, 192, 175, 205), Black), QString());
}

void TestPictures::idle_isOpaqueWithRedAndYellowIndicatorBox()
{
    const QImage img = loadTemplate(QStringLiteral("SCR5"));
    QVERIFY(img.hasAlphaChannel());
    // The picture must have an alpha channel and yet be fully opaque, so each pixel's alpha is
    // tested and the first one below 255 is named.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 255)
                QFAIL(qPrintable(QStringLiteral("alpha below 255 at %1,%2").arg(x).arg(y)));
    // The box is 25 by 18 pixels in the top right corner, and yellow may appear only in the 7 by
    // 10 mark inside it. Exact red and yellow leave no room for blended edges.
    const QRect box = area(151, 0, 175, 17);
    QCOMPARE(strayPixel(img, box, {Red, Yellow}), QString());
    QVERIFY(countColour(img, area(154, 5, 160, 14), Yellow) > 20);
    QCOMPARE(colourOutside(img, box, area(154, 5, 160, 14), Yellow), QString());
    // Rows below the indicator box must hold more than 500 distinct colours.
    QSet<QRgb> colours;
    for (int y = 18; y < 208; ++y)
        for (int x = 0; x < 176; ++x)
            colours.insert(rgb(img, x, y));
    QVERIFY2(colours.size() > 500, "a whole idle screen, not a flat fill");
}

void TestPictures::emblem_isTransparentAroundTheFlower()
{
    const QImage img = load(QStringLiteral("resources/ICQ.png"));
    QVERIFY(img.hasAlphaChannel());
    // Clear corners show that the square ground was not saved with the flower, and the two points
    // after them that the flower itself is solid.
    for (const QPoint corner : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 99), QPoint(99, 99)})
        QCOMPARE(qAlpha(img.pixel(corner)), 0);
    QCOMPARE(qAlpha(img.pixel(50, 50)), 255);
    QCOMPARE(qAlpha(img.pixel(61, 23)), 255); // middle of a petal
}

void TestPictures::phones_listNamesPicturesWithAnOpaqueDisplay()
{
    const std::vector<PhoneEntry> phones =
        readPhoneList(sourcePath(QStringLiteral("phones/list.ini")));
    QVERIFY(phones.size() >= 2);
    // The settings refer to their default phone by section name, so renaming that section in the
    // list needs the same change there.
    QVERIFY2(std::any_of(phones.begin(), phones.end(),
                         [](const PhoneEntry& p) { return p.section == "Nokia 7610 black"; }),
             "the default phone of the settings must exist");

    for (const PhoneEntry& ph : phones) {
        const QString what = ph.section;
        // Must come before the lookups below, because at() throws when a key is absent.
        QVERIFY2(ph.keys.count("FileName") && ph.keys.count("ScreenX") && ph.keys.count("ScreenY"),
                 qPrintable(what));
        // In an action's text an ampersand marks the shortcut letter, and the phone window finds
        // the chosen phone by that text, so a name must not contain one.
        QVERIFY2(!ph.section.contains('&'), qPrintable(what));
        const QImage img = load(QStringLiteral("phones/") + ph.keys.at("FileName"));
        QVERIFY2(img.hasAlphaChannel(), qPrintable(what));
        // toInt() returns 0 for text that is no number, which would pass as a valid position; the
        // flags tell the two apart.
        bool okX = false, okY = false;
        const QRect screen(ph.keys.at("ScreenX").toInt(&okX), ph.keys.at("ScreenY").toInt(&okY),
                           176, 208);
        // The whole 176 by 208 display has to fit in the picture. With a picture 300 pixels wide,
        // ScreenX may be 124 at most.
        QVERIFY2(okX && okY && img.rect().contains(screen), qPrintable(what));
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(img.width() - 1, 0), QPoint(0, img.height() - 1),
              QPoint(img.width() - 1, img.height() - 1)})
            QVERIFY2(qAlpha(img.pixel(corner)) == 0, qPrintable(what));
        // The shape follows alpha; keep it all or nothing, and the display whole.
        int opaque = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const int a = qAlpha(img.pixel(x, y));
                // Half-transparent values are refused because a window mask either shows a pixel
                // or hides it.
                QVERIFY2(a == 0 || a == 255, qPrintable(what));
                QVERIFY2(a == 255 || !screen.contains(x, y), qPrintable(what));
                opaque += a == 255;
            }
        }
        // At least three quarters of the picture must be phone: a 200 by 400 picture has 80000
        // pixels and needs more than 60000 opaque. This catches a drawing that is mostly empty yet
        // has a whole display.
        QVERIFY2(opaque > img.width() * img.height() * 3 / 4, qPrintable(what));
    }
}

namespace {

// How far a redrawn picture may stray from its committed file: Qt's painter picks
// its gradient and anti-aliasing code by the processor, and those round a few
// edge pixels by one step differently. A changed drawing moves far more.
bool sameDrawing(const QByteArray& drawnBytes, const QByteArray& committedBytes, QString* why)
{
    // Files that are not pictures can pass only here, since they decode to null images and fail
    // the size check below.
    if (drawnBytes == committedBytes) return true;
    // One common format makes the channels comparable, however the two files store their pixels.
    const QImage drawn = QImage::fromData(drawnBytes).convertToFormat(QImage::Format_ARGB32);
    const QImage committed =
        QImage::fromData(committedBytes).convertToFormat(QImage::Format_ARGB32);
    // A null drawn image is tested for by itself, as two null images would have equal sizes. A
    // null committed image differs in size from any real one.
    if (drawn.isNull() || drawn.size() != committed.size()) {
        *why = QStringLiteral("not the same picture size");
        return false;
    }
    int off = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = committed.pixel(x, y);
            if (a == b) continue;
            // The largest difference over the four channels decides: (10, 20, 30) against (11, 19,
            // 30) is one step and tolerated, while a difference of 2 in a single channel fails at
            // once.
            const int step =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            if (step > 1) {
                *why = QStringLiteral("pixel %1,%2 differs by %3").arg(x).arg(y).arg(step);
                return false;
            }
            ++off;
        }
    }
    // At most one pixel in a thousand may be off by a step. A 176 by 208 picture has 36608 pixels,
    // so 36 pass and 37 do not. Multiplying first avoids the rounding of an integer division.
    if (off * 1000 > drawn.width() * drawn.height()) {
        *why = QStringLiteral("%1 pixels differ").arg(off);
        return false;
    }
    return true;
}

} // namespace

// The committed pictures are the generator's output: drawn again, every file
// comes out the same (to the byte, or but for the painter's rounding of a few
// edge pixels), or the drawing and the files have drifted.
void TestPictures::generator_redrawsTheCommittedFilesByteForByte()
{
    // The generator draws into a temporary folder, so the committed files stay untouched and the
    // folder is removed when the test ends.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QFile marker(root.filePath(QStringLiteral("CMakeLists.txt")));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    QProcess gen;
    // Error output is merged into normal output, so the message for a bad exit code below contains
    // both.
    gen.setProcessChannelMode(QProcess::MergedChannels);
    gen.start(QStringLiteral(LUMAPLATE_GENERATOR), {root.path()});
    // Allows one minute. The wait also fails if the generator could not be started, and
    // errorString() tells which it was.
    QVERIFY2(gen.waitForFinished(60000), qPrintable(gen.errorString()));
    QVERIFY2(gen.exitCode() == 0, gen.readAll().constData());
    QStringList files;
    // entryList() does not go into subfolders, so the templates folder has to be named besides
    // resources.
    for (const QString& dir : {QStringLiteral("resources"), QStringLiteral("resources/templates"),
                               QStringLiteral("phones")})
        for (const QString& name : QDir(root.filePath(dir)).entryList(QDir::Files))
            files << dir + QLatin1Char('/') + name;
    // Without a lower bound, a generator that wrote nothing would leave the loop below empty and
    // the test would pass.
    QVERIFY(files.size() >= 10);
    for (const QString& rel : files) {
        QFile drawn(root.filePath(rel));
        QFile committed(sourcePath(rel));
        // A drawn file without a committed counterpart fails here, when the second one cannot be
        // opened.
        QVERIFY2(drawn.open(QIODevice::ReadOnly) && committed.open(QIODevice::ReadOnly),
                 qPrintable(rel));
        QString why;
        QVERIFY2(sameDrawing(drawn.readAll(), committed.readAll(), &why),
                 qPrintable(rel + QStringLiteral(" differs: ") + why));
    }
}

// No GUI application is needed, as QImage can load and read pictures without one. The tests
// therefore run without a display.
QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
