/*
 * Checks BMP reading against Qt's own decoder and BMP writing against exact bytes. The input files
 * come from makeBmp rather than from the writer under test, so a mistake shared by reader and
 * writer cannot hide. Malformed input is one good indexed file with a single word patched or its
 * end cut off, besides two rows that are no BMP at all. Expected messages name offsets and sizes,
 * so they depend on the exact layout of that good file.
 */
#include "TstCodec.h"

#include "TestFixtures.h"

#include "BmpReader.h"
#include "BmpWriter.h"
#include "MbmError.h"

#include <QTest>

#include <sstream>

using namespace lumaplate::mbm;
using namespace fixtures;

namespace {

// A grey ramp with the index mixed into red, so that swapped channels show up. With n = 6, entry 1
// is 51 = 0x33 in each channel, then red becomes 0x33 ^ 1, giving 0x323333. n must be at least 2,
// as the step divides by n - 1.
std::vector<std::uint32_t> greyRamp(int n)
{
    std::vector<std::uint32_t> palette;
    for (int i = 0; i < n; ++i)
        palette.push_back(std::uint32_t(i * 255 / (n - 1)) * 0x010101u ^ std::uint32_t(i) << 16);
    return palette;
}

// Leaves the resolution at the defaults of BmpSpec.
BmpSpec spec(int bitCount, int width, int height, std::vector<Bytes> rows,
             std::vector<std::uint32_t> palette = {}, bool topDown = false)
{
    BmpSpec s;
    s.bitCount = bitCount;
    s.width = width;
    s.height = height;
    s.rows = std::move(rows);
    s.palette = std::move(palette);
    s.topDown = topDown;
    return s;
}

// Six table entries put the pixels at 54 + 24 = 78. Two rows of 5 pixels, padded to 8 bytes, make
// the file 94 bytes long. The malformed rows below count on these numbers.
Bytes eightBitIndexed()
{
    return makeBmp(spec(8, 5, 2, {hexBytes("0001020304"), hexBytes("0502010003")}, greyRamp(6)));
}

} // namespace

void TstCodec::bmp_readsLikeQt_data()
{
    QTest::addColumn<QByteArray>("file");
    // BMP stores blue first, so 0000FF is red.
    const Bytes rgb24 = hexBytes("0000FF 00FF00 FF0000 808080 C0C0C0");
    QTest::newRow("24-bit bottom-up, odd width") << toQByteArray(
        makeBmp(spec(24, 5, 2, {rgb24, hexBytes("000000 111111 222222 333333 FFFFFF")})));
    QTest::newRow("24-bit top-down") << toQByteArray(
        makeBmp(spec(24, 5, 2, {rgb24, hexBytes("010203 040506 070809 0A0B0C 0D0E0F")}, {}, true)));
    QTest::newRow("32-bit, fourth byte ignored") << toQByteArray(makeBmp(
        spec(32, 3, 2,
             {hexBytes("0000FF77 00FF0000 FF0000FF"), hexBytes("12345600 AABBCCDD 00000000")})));
    QTest::newRow("8-bit with a 6-entry table") << toQByteArray(eightBitIndexed());
    // Five pixels take two and a half bytes; the low nibble of the third byte is unused.
    QTest::newRow("4-bit, high nibble left") << toQByteArray(
        makeBmp(spec(4, 5, 3, {hexBytes("01 23 40"), hexBytes("FE DC B0"), hexBytes("5A 69 70")},
                     greyRamp(16))));
    QTest::newRow("4-bit top-down") << toQByteArray(
        makeBmp(spec(4, 3, 2, {hexBytes("12 30"), hexBytes("45 60")}, greyRamp(16), true)));
    // Ten pixels take A5 and the top two bits of C0: 1010 0101 11. The other six bits are filler.
    QTest::newRow("1-bit, coloured table, first pixel in the top bit") << toQByteArray(
        makeBmp(spec(1, 10, 2, {hexBytes("A5 C0"), hexBytes("0F 40")}, {0x123456, 0xFEDCBA})));
}

void TstCodec::bmp_readsLikeQt()
{
    QFETCH(QByteArray, file);
    const QImage qt = QImage::fromData(file, "BMP");
    QVERIFY(!qt.isNull());
    const std::span<const std::uint8_t> bytes(
        reinterpret_cast<const std::uint8_t*>(file.constData()), std::size_t(file.size()));
    const BmpPicture ours = BmpReader::read(bytes, "in.bmp");
    QVERIFY(ours.image.rgb == fromQImage(qt).rgb);
    QCOMPARE(ours.image.width, qt.width());
}

// The expected sizes follow pixels * 5669.29 / pixels per metre, cut down and not rounded: 176 *
// 5669.29 / 2835 is 351.96 and gives 351. A resolution of zero or below gives 0.
void TstCodec::bmp_twipsFromResolution_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("ppmX");
    QTest::addColumn<int>("ppmY");
    QTest::addColumn<int>("twipsWidth");
    QTest::addColumn<int>("twipsHeight");
    QTest::newRow("strip at 72 dpi") << 176 << 500 << 2835 << 2835 << 351 << 999;
    QTest::newRow("strip at 96 dpi") << 176 << 500 << 3780 << 3780 << 263 << 749;
    QTest::newRow("strip at 3779 px/m") << 176 << 500 << 3779 << 3779 << 264 << 750;
    QTest::newRow("no resolution") << 176 << 500 << 0 << 0 << 0 << 0;
    QTest::newRow("negative resolution") << 13 << 7 << -2835 << -1 << 0 << 0;
    QTest::newRow("different axes") << 13 << 7 << 2835 << 3780 << 25 << 10;
    QTest::newRow("wide picture, no 32-bit overflow") << 4000 << 1 << 1 << 1 << 22677165 << 5669;
}

void TstCodec::bmp_twipsFromResolution()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, ppmX);
    QFETCH(int, ppmY);
    QFETCH(int, twipsWidth);
    QFETCH(int, twipsHeight);
    BmpPicture picture;
    picture.image = RgbImage(width, height);
    picture.pixelsPerMetreX = ppmX;
    picture.pixelsPerMetreY = ppmY;
    QCOMPARE(picture.twips().width, twipsWidth);
    QCOMPARE(picture.twips().height, twipsHeight);
}

void TstCodec::bmp_writesUnpackFormat()
{
    // 4 x 2: red red red white over black; the exact file unpacking gives.
    RgbImage image(4, 2);
    for (int x = 0; x < 3; ++x)
        image.setPixel(x, 0, {255, 0, 0});
    image.setPixel(3, 0, {255, 255, 255});
    // The size field is 0x4E = 78, 54 bytes of headers and two rows of 12 bytes. The black bottom
    // row comes first, and the resolution fields are 0.
    QCOMPARE(BmpWriter::write(image),
             hexBytes("424D 4E000000 0000 0000 36000000 28000000 04000000 02000000 0100 1800"
                      "00000000 00000000 00000000 00000000 00000000 00000000"
                      "000000 000000 000000 000000 0000FF 0000FF 0000FF FFFFFF"));
    // Row padding is FF, not 0.
    const Bytes odd = BmpWriter::write(RgbImage(5, 1));
    // Five pixels are 15 bytes, so one byte of padding brings the row to 16.
    QCOMPARE(odd.size(), std::size_t(54 + 16));
    QCOMPARE(odd.back(), std::uint8_t(0xFF));
    // The last byte of the last pixel is still black, so the padding starts right after it.
    QCOMPARE(odd[54 + 14], std::uint8_t(0));

    // Streamed to a file, the same bytes come out.
    RgbImage rows(5, 3);
    // The 45 values all differ even after wrapping at 256, so a misplaced byte shows. The odd
    // width brings padding into the comparison too.
    for (std::size_t i = 0; i < rows.rgb.size(); ++i)
        rows.rgb[i] = std::uint8_t(i * 7);
    std::ostringstream streamed;
    BmpWriter::write(rows, streamed);
    const Bytes whole = BmpWriter::write(rows);
    QCOMPARE(streamed.str(), std::string(whole.begin(), whole.end()));
}

void TstCodec::bmp_rejectsMalformed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    const Bytes good = eightBitIndexed();
    // Patches one 32-bit word in a fresh copy of the good file, so a 16-bit field has to be
    // written together with its neighbour.
    const auto with = [&](std::size_t offset, std::uint32_t value) {
        Bytes b = good;
        put32(b, offset, value);
        return toQByteArray(b);
    };
    const auto bad = int(ErrorKind::BadSource);
    QTest::newRow("empty") << QByteArray() << bad
                           << "BMP signature at offset 0 needs 2 bytes, 0 remain";
    QTest::newRow("a PNG") << QByteArray("\x89PNG\r\n\x1a\n", 8) << bad
                           << "not a BMP picture: no 'BM' signature at offset 0";
    QTest::newRow("info header cut off")
        << toQByteArray(Bytes(good.begin(), good.begin() + 30)) << bad
        << "BMP info header at offset 14 needs 40 bytes, 16 remain";
    QTest::newRow("OS/2 info header")
        << with(14, 12) << bad << "BMP info header size 12 at offset 14 is not supported";
    // The word at 26 keeps one plane in its low half and sets the bit count at 28 to 16.
    QTest::newRow("16-bit pixels") << with(26, 0x00100001) << bad
                                   << "16-bit pictures (bit count at offset 28) are not supported";
    QTest::newRow("RLE8 compression") << with(30, 1) << int(ErrorKind::UnknownCompression)
                                      << "compression 1 at offset 30 is not supported";
    QTest::newRow("zero width") << with(18, 0) << bad
                                << "picture size 0 x 2 at offset 18 is outside";
    // Read as signed this is the lowest 32-bit value, whose positive counterpart does not fit in
    // 32 bits.
    QTest::newRow("huge height") << with(22, 0x80000000) << bad
                                 << "picture size 5 x -2147483648 at offset 18 is outside";
    QTest::newRow("colour table over 256")
        << with(46, 300) << bad << "colours used 300 at offset 46 is more than 256";
    // The bottom row, stored first, also holds indexes past the table. The message expects the top
    // row to be reported first: 0 and 1 fit, and 2 at x = 2 does not.
    QTest::newRow("colour index past the table")
        << with(46, 2) << bad << "pixel (2, 0) uses colour 2 but the table has 2";
    QTest::newRow("pixel data cut off") << toQByteArray(Bytes(good.begin(), good.end() - 3)) << bad
                                        << "pixel data at offset 78 needs 16 bytes, 13 remain";
    QTest::newRow("pixel offset into the headers")
        << with(10, 20) << bad << "pixel data offset 20 at offset 10 points into the headers";
    // 200 entries need 800 bytes and 94 - 54 = 40 are there. The pixel offset of 78 would now fall
    // inside the table, but the cut-off table is what must be reported.
    QTest::newRow("colour table cut off")
        << with(46, 200) << bad << "colour table at offset 54 needs 800 bytes, 40 remain";
}

void TstCodec::bmp_rejectsMalformed()
{
    QFETCH(QByteArray, file);
    QFETCH(int, kind);
    QFETCH(QString, message);
    try {
        BmpReader::read(
            {reinterpret_cast<const std::uint8_t*>(file.constData()), std::size_t(file.size())},
            "in.bmp");
    } catch (const MbmError& e) {
        const QString what = QString::fromStdString(e.what());
        // The message must start with the name given to read() and stay on one line.
        QVERIFY2(what.startsWith("in.bmp: ") && what.contains(message) && !what.contains('\n'),
                 qPrintable(what));
        QCOMPARE(int(e.kind()), kind);
        return;
    }
    QFAIL("the picture was accepted");
}
