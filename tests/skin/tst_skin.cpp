/*
 * Exercises the skin strip, a 176x500 picture that SplitStrip cuts into a Skin of element pictures
 * and colours and that ComposeStrip paints back. Many tests start from distinctStrip, split it and
 * compare the parts with fixed coordinates or with a second split after composing. Others feed in
 * pictures, copies and files that must be refused, and expect a std::runtime_error whose text
 * names the culprit. The last test compares the SkinFileKinds table with the type lists held in
 * the language table. Each test builds its own Skin and images, so none depends on an earlier one
 * having run.
 */
#include "LanguageTable.h"
#include "PictureIO.h"
#include "SkinFileKinds.h"
#include "SkinStrip.h"
#include "StripLayout.h"
#include "TestStrips.h"

#include <QTest>

#include <climits>
#include <stdexcept>

namespace {

// Right and bottom edges are exclusive: an element at left 0 with width 88 covers columns 0 to 87,
// so column 88 counts as outside.
bool insideElement(int x, int y)
{
    for (const ElementPlace& p : ElementPlaces)
        if (x >= p.left && x < p.left + p.width && y >= p.top && y < p.top + p.height) return true;
    return false;
}

// The block is 20 columns by 9 rows, 89 to 108 and 236 to 244. Its limits are written out here
// because ElementPlaces does not cover it, and ComposeStrip paints a frame there instead of plain
// white.
bool inColourBlock(int x, int y)
{
    return x >= 89 && x < 109 && y >= 236 && y < 245;
}

QRgb rgb(SkinColour c)
{
    return skinColourToQRgb(c);
}

} // namespace

// Qt Test calls the private slots as test functions. A slot whose name ends in _data fills the
// table for the slot of the same name without that ending, which then runs once per row, so the
// two names must be changed together.
class TestSkin : public QObject
{
    Q_OBJECT
private slots:
    void splitStrip_takesEachPartFromItsPlace_data();
    void splitStrip_takesEachPartFromItsPlace();
    void roundTrip_keepsElementsAndColours();
    void composeStrip_whitensEverythingOutsideElements();
    void composeStrip_paintsColourBlockFrame();
    void splitStrip_readsOnlyColourPixels_data();
    void splitStrip_readsOnlyColourPixels();
    void splitStrip_takesAnyPixelForm();
    void composeStrip_replacesStripOfAnotherSize();
    void newSkin_hasDocumentedColours();
    void copyPixels_refusesWhatDoesNotFit_data();
    void copyPixels_refusesWhatDoesNotFit();
    void composeStrip_refusesElementOfWrongSize_data();
    void composeStrip_refusesElementOfWrongSize();
    void splitStrip_refusesStripOfWrongSize();
    void openedPicture_composesBackIntoTheSameSkin_data();
    void openedPicture_composesBackIntoTheSameSkin();
    void openedPicture_refusesChunkPastTheEnd();
    void openedPicture_refusesRowsBeyondAnyFile();
    void fileKinds_matchEveryDialogsTypeList_data();
    void fileKinds_matchEveryDialogsTypeList();
};

// The places are written out here, apart from the layout table, so that a slip
// in the table (two colours swapped, an element a row off) cannot hide behind
// a round trip that reads and writes through the same table.
void TestSkin::splitStrip_takesEachPartFromItsPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<int>("order"); // place in the element or the colour order
    // clang-format off
    const struct { const char* name; int left, top, width, height; } parts[] = {
        {"Bottom", 0, 0, 176, 20},       {"UIN", 0, 20, 176, 16},
        {"TopCont", 0, 40, 176, 20},     {"BgCont", 0, 60, 176, 152},
        {"SelCont1", 0, 217, 176, 18},   {"SelCont2", 0, 236, 88, 18},
        {"Ind", 109, 236, 25, 18},       {"TopSet", 0, 255, 176, 16},
        {"BgSet", 0, 271, 176, 32},      {"SelSet", 0, 303, 176, 32},
        {"TopChat", 0, 335, 176, 19},    {"BgChat", 0, 355, 176, 125},
        {"SelAcc", 0, 480, 176, 20},
        {"FontInMes", 90, 240, 1, 1},    {"FontOutMes", 91, 240, 1, 1},
        {"FontStatMes", 92, 240, 1, 1},  {"BgMenu", 93, 240, 1, 1},
        {"SelMenu", 94, 240, 1, 1},      {"FontCont", 96, 240, 1, 1},
        {"FontGroup", 97, 240, 1, 1},    {"FontNickUIN", 98, 240, 1, 1},
        {"FontBottom", 99, 240, 1, 1},   {"FontMenu", 100, 240, 1, 1},
        {"FontSet", 101, 240, 1, 1},     {"FontClock", 102, 240, 1, 1},
        {"FontAcc", 103, 240, 1, 1},     {"FontInd", 108, 240, 1, 1},
    };
    // clang-format on
    int element = 0, colour = 0;
    // A width of 1 marks a colour, and only the counter of the chosen branch advances. The rows
    // must therefore stand in table order within each group: TopSet gets element order 7 and
    // SelMenu gets colour order 4, although they share one list.
    for (const auto& p : parts) {
        const bool isColour = p.width == 1;
        QTest::newRow(p.name) << QString::fromLatin1(p.name)
                              << QRect(p.left, p.top, p.width, p.height)
                              << (isColour ? colour++ : element++);
    }
}

void TestSkin::splitStrip_takesEachPartFromItsPlace()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(int, order);
    const QImage strip = distinctStrip();
    Skin skin;
    SplitStrip(strip, skin);
    // Counts matches over both tables. Without the final check, a name missing from the tables
    // would pass with nothing compared, and a name listed twice would go unnoticed.
    int found = 0;
    for (int i = 0; i < SkinElementCount; ++i) {
        if (name != QLatin1String(ElementPlaces[i].name)) continue;
        ++found;
        QCOMPARE(i, order);
        // The id must equal the index, because other code uses one for the other;
        // composeStrip_refusesElementOfWrongSize indexes ElementPlaces with an id.
        QCOMPARE(int(ElementPlaces[i].id), i);
        QCOMPARE(skin.elements[std::size_t(i)], strip.copy(place));
    }
    for (int i = 0; i < SkinColourCount; ++i) {
        if (name != QLatin1String(ColourPlaces[i].name)) continue;
        ++found;
        QCOMPARE(i, order);
        QCOMPARE(int(ColourPlaces[i].id), i);
        QCOMPARE(rgb(skin.colours[std::size_t(i)]), strip.pixel(place.topLeft()));
    }
    QCOMPARE(found, 1);
}

void TestSkin::roundTrip_keepsElementsAndColours()
{
    const QImage strip = distinctStrip();
    Skin skin;
    SplitStrip(strip, skin);
    // Starts at a wrong size so that the comparisons below also depend on ComposeStrip replacing
    // the picture it is given.
    QImage out(3, 3, QImage::Format_RGB888);
    ComposeStrip(skin, out);
    // Only elements and colour pixels are compared with the source strip, since ComposeStrip
    // repaints whatever lies between them.
    for (const ElementPlace& p : ElementPlaces)
        QCOMPARE(out.copy(p.left, p.top, p.width, p.height),
                 strip.copy(p.left, p.top, p.width, p.height));
    for (const ColourPlace& c : ColourPlaces)
        QCOMPARE(out.pixel(c.x, c.y), strip.pixel(c.x, c.y));

    // Comparing whole skins also catches a difference in what the split stores, which the pixel
    // comparisons above would not show.
    Skin again;
    SplitStrip(out, again);
    QVERIFY(again == skin);
}

void TestSkin::composeStrip_whitensEverythingOutsideElements()
{
    Skin skin;
    SplitStrip(distinctStrip(), skin);
    QImage out;
    ComposeStrip(skin, out);
    for (int y = 0; y < StripHeight; ++y)
        for (int x = 0; x < StripWidth; ++x)
            if (!insideElement(x, y) && !inColourBlock(x, y))
                QCOMPARE(out.pixel(x, y), qRgb(255, 255, 255));
    // Column 88 between SelCont2 and the colour block stays white.
    for (int y = 236; y < 254; ++y)
        QCOMPARE(out.pixel(88, y), qRgb(255, 255, 255));
    // With a width of 88 starting at column 0, SelCont2 ends at column 87. This explains why
    // column 88 belongs to neither neighbour.
    QCOMPARE(skin.element(SkinElementId::SelCont2).width(), 88);
}

void TestSkin::composeStrip_paintsColourBlockFrame()
{
    Skin skin;
    // With every colour white, any black, grey or light pixel in the block must come from the
    // frame and not from a skin colour.
    skin.colours.fill(0xFFFFFF);
    QImage out;
    ComposeStrip(skin, out);
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    const QRgb grey = qRgb(0xBB, 0xBB, 0xBB), light = qRgb(0xEE, 0xEE, 0xEE);
    // Row 240 from column 89 to 108 with every colour white.
    const QRgb row240[] = {black, white, white, white, white, white, white, white, white, white,
                           white, white, white, white, white, white, white, black, grey,  white};
    // Index i stands for column 89 + i: 17 is the black column 106, 18 the grey column 107, and 19
    // is column 108, which holds FontInd and is white here.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(out.pixel(89 + i, 240), row240[i]);
    // The points below sample the rings from the outside in: light on rows 236 and 244, grey on
    // rows 237 and 243, black on rows 238 and 242, then the white inside.
    QCOMPARE(out.pixel(108, 236), light);
    QCOMPARE(out.pixel(89, 236), light);
    QCOMPARE(out.pixel(100, 244), light);
    QCOMPARE(out.pixel(107, 237), grey);
    QCOMPARE(out.pixel(100, 243), grey);
    QCOMPARE(out.pixel(89, 238), black);
    QCOMPARE(out.pixel(89, 242), black);
    QCOMPARE(out.pixel(106, 239), black);
    QCOMPARE(out.pixel(100, 238), black);
    QCOMPARE(out.pixel(100, 242), black);
    QCOMPARE(out.pixel(105, 241), white);
    QCOMPARE(out.pixel(109, 240), qRgb(255, 255, 255)); // first column of Ind, white element
}

// Each pixel lies just beside something that is read, so an offset of one shows up. Row 36 follows
// UIN, which ends at row 35; row 354 lies between TopChat, ending at 353, and BgChat, starting at
// 355; and (93, 239) is directly above BgMenu.
void TestSkin::splitStrip_readsOnlyColourPixels_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("column 95 of row 240") << 95 << 240;
    QTest::newRow("column 104 of row 240") << 104 << 240;
    QTest::newRow("column 105 of row 240") << 105 << 240;
    QTest::newRow("frame column 89") << 89 << 240;
    QTest::newRow("frame row 239") << 93 << 239;
    QTest::newRow("column 88") << 88 << 245;
    QTest::newRow("row 36") << 10 << 36;
    QTest::newRow("row 354") << 100 << 354;
}

void TestSkin::splitStrip_readsOnlyColourPixels()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QImage strip = distinctStrip();
    Skin before;
    SplitStrip(strip, before);
    strip.setPixel(x, y, qRgb(1, 2, 3));
    Skin after;
    SplitStrip(strip, after);
    QVERIFY(after == before);
}

void TestSkin::splitStrip_takesAnyPixelForm()
{
    // In an indexed image fill and setPixel take palette indexes, not colours. Code that read the
    // raw bytes as RGB would see 0 and 1 here instead of the two palette entries.
    QImage strip(StripWidth, StripHeight, QImage::Format_Indexed8);
    strip.setColorCount(2);
    strip.setColor(0, qRgb(10, 20, 30));
    strip.setColor(1, qRgb(200, 100, 50));
    strip.fill(0);
    // Only the BgMenu pixel gets entry 1. Its neighbour SelMenu at column 94 must still give entry
    // 0, which shows that the two are read separately.
    strip.setPixel(93, 240, 1);
    Skin skin;
    SplitStrip(strip, skin);
    QCOMPARE(skin.colour(SkinColourId::BgMenu), skinColourFromRgb(200, 100, 50));
    QCOMPARE(skin.colour(SkinColourId::SelMenu), skinColourFromRgb(10, 20, 30));
    QCOMPARE(skin.element(SkinElementId::Bottom).format(), QImage::Format_RGB888);
    QCOMPARE(skin.element(SkinElementId::Bottom).pixel(5, 5), qRgb(10, 20, 30));
}

void TestSkin::composeStrip_replacesStripOfAnotherSize()
{
    Skin skin;
    // Narrower and taller than a strip and in another format, so keeping either the old size or
    // the old format would fail.
    QImage strip(10, 700, QImage::Format_Indexed8);
    ComposeStrip(skin, strip);
    QCOMPARE(strip.size(), QSize(176, 500));
    QCOMPARE(strip.format(), QImage::Format_RGB888);
}

void TestSkin::newSkin_hasDocumentedColours()
{
    Skin skin;
    SplitStrip(newSkinStrip(), skin);
    for (const ColourPlace& c : ColourPlaces) {
        // Black is the expected value for every colour except the two set below. All three values
        // have equal channels, so this test cannot reveal swapped red and blue;
        // splitStrip_takesAnyPixelForm does that with 200, 100, 50.
        SkinColour expected = 0x000000;
        if (c.id == SkinColourId::BgMenu) expected = 0xFFFFFF;
        if (c.id == SkinColourId::SelMenu) expected = 0xC0C0C0;
        QCOMPARE(skin.colour(c.id), expected);
    }
    QImage out;
    ComposeStrip(skin, out);
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    // Counted from column 89: index 4 is BgMenu at column 93 and index 5 SelMenu at 94. Indexes 6,
    // 15 and 16 are columns 95, 104 and 105, which hold no colour and stay white.
    const QRgb row240[] = {black,
                           black,
                           black,
                           black,
                           white,
                           rgb(0xC0C0C0),
                           white,
                           black,
                           black,
                           black,
                           black,
                           black,
                           black,
                           black,
                           black,
                           white,
                           white,
                           black,
                           qRgb(0xBB, 0xBB, 0xBB),
                           black};
    for (int i = 0; i < 20; ++i)
        QCOMPARE(out.pixel(89 + i, 240), row240[i]);
    for (const ElementPlace& p : ElementPlaces) {
        // Takes the size of the element at hand, so despite its name it is 88 wide for SelCont2
        // and 25 wide for Ind.
        QImage white176(p.width, p.height, QImage::Format_RGB888);
        white176.fill(Qt::white);
        QCOMPARE(out.copy(p.left, p.top, p.width, p.height), white176);
    }
}

// Every copy lands inside its target or throws naming the area: a copy that
// ran past the edge wrote over the heap.
void TestSkin::copyPixels_refusesWhatDoesNotFit_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("fits");
    QTest::newRow("fills the target") << QSize(8, 6) << QPoint(0, 0) << true;
    // The limit itself is allowed: 5 + 3 = 8 columns and 4 + 2 = 6 rows just reach the edges of
    // the 8x6 target. The next two rows go one past it, with 5 + 4 = 9 and 5 + 2 = 7.
    QTest::newRow("ends at the corner") << QSize(3, 2) << QPoint(5, 4) << true;
    QTest::newRow("one column too wide") << QSize(4, 2) << QPoint(5, 0) << false;
    QTest::newRow("one row too low") << QSize(3, 2) << QPoint(0, 5) << false;
    QTest::newRow("wider than the target") << QSize(176, 20) << QPoint(0, 0) << false;
    QTest::newRow("left of the target") << QSize(2, 2) << QPoint(-1, 0) << false;
    QTest::newRow("above the target") << QSize(2, 2) << QPoint(0, -1) << false;
    // INT_MAX + 2 does not fit in an int. A bounds check that adds position and width could wrap
    // to a negative number and accept the copy.
    QTest::newRow("far right, sum would wrap") << QSize(2, 2) << QPoint(INT_MAX, 0) << false;
}

void TestSkin::copyPixels_refusesWhatDoesNotFit()
{
    QFETCH(QSize, source);
    QFETCH(QPoint, at);
    QFETCH(bool, fits);
    QImage src(source, QImage::Format_RGB888);
    src.fill(qRgb(10, 20, 30));
    QImage dst(8, 6, QImage::Format_RGB888);
    dst.fill(Qt::white);
    const QImage before = dst;
    try {
        copyPixels(src, dst, at.x(), at.y());
        // Reached only when nothing was thrown, so a copy that should have been refused fails
        // here.
        QVERIFY(fits);
    } catch (const std::runtime_error& e) {
        QVERIFY2(!fits, e.what());
        QVERIFY2(QByteArray(e.what()).contains("outside the 8x6 picture"), e.what());
        // A refusal must come before the first pixel is written; a partly copied target would
        // differ from the picture saved above.
        QCOMPARE(dst, before);
        return;
    }
    for (int y = 0; y < dst.height(); ++y)
        for (int x = 0; x < dst.width(); ++x) {
            // The rectangle covers the source size starting at the given position: 3x2 at (5, 4)
            // gives columns 5 to 7 and rows 4 to 5. Pixels outside it must still be white.
            const bool copied = QRect(at, source).contains(x, y);
            QCOMPARE(dst.pixel(x, y), copied ? qRgb(10, 20, 30) : qRgb(255, 255, 255));
        }
}

void TestSkin::composeStrip_refusesElementOfWrongSize_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<QSize>("size");
    // Each size breaks the layout differently. Bottom with 21 rows would reach into UIN at row 20,
    // SelAcc from row 480 with 40 rows would end at 520 of 500, and Ind from column 109 with 100
    // columns would end at 209 of 176. The small BgChat would leave part of its place unpainted.
    QTest::newRow("Bottom one row taller") << int(SkinElementId::Bottom) << QSize(176, 21);
    QTest::newRow("SelAcc at the strip end, taller")
        << int(SkinElementId::SelAcc) << QSize(176, 40);
    QTest::newRow("Ind wider than its place") << int(SkinElementId::Ind) << QSize(100, 18);
    QTest::newRow("BgChat smaller") << int(SkinElementId::BgChat) << QSize(10, 10);
}

void TestSkin::composeStrip_refusesElementOfWrongSize()
{
    QFETCH(int, element);
    QFETCH(QSize, size);
    Skin skin;
    const ElementPlace& place = ElementPlaces[element];
    skin.element(place.id) = QImage(size, QImage::Format_RGB888);
    skin.element(place.id).fill(Qt::black);
    QImage strip;
    try {
        ComposeStrip(skin, strip);
        QFAIL("a wrong-size element was composed");
    } catch (const std::runtime_error& e) {
        const QByteArray message(e.what());
        // The message must carry both the element's name and the actual size, such as 176x21, so
        // that a user can tell which picture to correct.
        QVERIFY2(message.contains(place.name), e.what());
        QVERIFY2(message.contains(QByteArray::number(size.width()) + 'x' +
                                  QByteArray::number(size.height())),
                 e.what());
    }
}

void TestSkin::splitStrip_refusesStripOfWrongSize()
{
    Skin skin;
    // Kept to show that a refused split leaves the caller's skin as it was. SplitStrip has to
    // check the size before it stores any part.
    const Skin blank = skin;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             SplitStrip(QImage(176, 499, QImage::Format_RGB888), skin));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, SplitStrip(QImage(), skin));
    QVERIFY(skin == blank);
}

// Files kept from fuzzing the open road: read, split, compose and split again
// must give the skin that was read.
void TestSkin::openedPicture_composesBackIntoTheSameSkin_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("PNG with a colour space") << "crash-png-colour-space.png";
}

void TestSkin::openedPicture_composesBackIntoTheSameSkin()
{
    QFETCH(QString, file);
    const QString path = QStringLiteral(SKIN_DATA_DIR "/") + file;
    Skin skin;
    // The file's strip is not compared with the composed one, because pixels outside the elements
    // and colours may differ; only the two skins must agree.
    SplitStrip(readPicture(path, pictureKindOf(path)), skin);
    QImage strip;
    ComposeStrip(skin, strip);
    Skin again;
    SplitStrip(strip, again);
    QVERIFY(again == skin);
}

// A chunk claiming a gigabyte in a file of 736 bytes made the reader reserve
// and clear that much; it is refused, naming the file.
void TestSkin::openedPicture_refusesChunkPastTheEnd()
{
    const QString path = QStringLiteral(SKIN_DATA_DIR "/crash-png-chunk-past-end.png");
    try {
        readPicture(path, PictureKind::Png);
        QFAIL("a chunk past the end of the file was read");
    } catch (const std::runtime_error& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(path), e.what());
        // The 49 follows from the file size: 736 - 675 leaves 61 bytes, less 12 for the chunk's
        // length, type and checksum fields.
        QVERIFY2(QByteArray(e.what()).contains("offset 675 claims 1344405797 bytes, 49 remain"),
                 e.what());
    }
}

// A BMP header whose rows would need more bytes than 64 bits can count: refused as
// cut short, with no arithmetic overflow on the way (the sanitizers catch one).
void TestSkin::openedPicture_refusesRowsBeyondAnyFile()
{
    const QString path = QStringLiteral(SKIN_DATA_DIR "/crash-bmp-rows-overflow.bmp");
    try {
        readPicture(path, PictureKind::Bmp);
        QFAIL("a BMP claiming more rows than any file holds was read");
    } catch (const std::runtime_error& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(path), e.what());
        // The wording matters: it shows that the missing rows caused the refusal, and not some
        // other fault in the header.
        QVERIFY2(QByteArray(e.what()).contains("cut short"), e.what());
    }
}

// The table's type columns and the type lists the dialogs show, in every language:
// type by type, the list offers the patterns of the kinds the table puts there.
void TestSkin::fileKinds_matchEveryDialogsTypeList_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("dialog");
    const char* const dialogs[] = {"open skin", "save skin", "open picture", "save picture"};
    // The names are indexed by the dialog's enum value. This catches a dialog added without a
    // name, but not names in the wrong order.
    static_assert(std::size(dialogs) == KindDialogCount);
    for (int language : {0, 1, 2})
        for (const KindDialogRow& d : KindDialogs)
            QTest::addRow("language %d, %s", language, dialogs[int(d.dialog)])
                << language << int(d.dialog);
}

void TestSkin::fileKinds_matchEveryDialogsTypeList()
{
    QFETCH(int, language);
    QFETCH(int, dialog);
    LanguageTable lang;
    lang.load(language);
    const KindDialogRow& d = kindDialog(KindDialog(dialog));
    // The row holds pairs of label and patterns separated by bars, hence the even count required
    // next and half as many types as parts.
    const QStringList list = lang.row(d.filterRow).split(QLatin1Char('|'));
    QCOMPARE(list.size() % 2, 0);
    const int types = int(list.size() / 2);
    for (int type = 1; type <= types; ++type) {
        QStringList offered;
        // Patterns are gathered in table order and compared as a list, so the language row must
        // name them in that same order, not merely contain the same ones.
        for (const SkinFileKindRow& k : SkinFileKinds)
            if (k.typeIn(d.dialog) == type) offered << QStringLiteral("*.") + k.extension;
        // Types count from 1 and the patterns follow their label: type 1 is at index 1, type 2 at
        // index 3.
        QCOMPARE(list.at(2 * type - 1).split(QLatin1Char(';')), offered);
    }
    // Zero means the dialog does not offer the kind, since the loop above starts at 1. A number
    // above the count of types would be skipped by that loop, so it is caught here.
    for (const SkinFileKindRow& k : SkinFileKinds)
        QVERIFY2(k.typeIn(d.dialog) >= 0 && k.typeIn(d.dialog) <= types, k.extension);
    // The kind a dialog starts with must be one it offers, so zero is not accepted here.
    QVERIFY(skinFileKind(d.firstKind).typeIn(d.dialog) >= 1);
}

// Runs without a GUI application object, which QImage does not need, so the tests work without a
// display.
QTEST_GUILESS_MAIN(TestSkin)
#include "tst_skin.moc"
