/*
 * Checks the writing side of the codec at three levels: whole files, the run-length encoders, and
 * the conversion between colours and stored pixel values. Whole files are compared byte for byte
 * with stored samples or with bytes written out by hand, and a difference is reported by its first
 * offset. Pictures generated from fixed seeds go through writer and reader again, so a failure can
 * be repeated exactly. Row packing is also compared with separate one-pixel formulas, and the
 * stream writer with the in-memory writer, given the same pictures in the same order.
 */
#include "TstCodec.h"

#include "TestFixtures.h"

#include "BmpReader.h"
#include "MbmReader.h"
#include "MbmWriter.h"
#include "Palettes.h"
#include "PixelPacker.h"
#include "RleEncoder.h"

#include <QTest>
#include <sstream>

using namespace lumaplate::mbm;
using namespace fixtures;

namespace {

// Returns an empty string for equal files. If one file is just the start of the other, the
// reported offset is the length of the shorter one.
QString firstByteDifference(const Bytes& actual, const Bytes& expected)
{
    if (actual == expected) return {};
    std::size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    return QStringLiteral("%1 bytes vs %2, first difference at offset %3")
        .arg(actual.size())
        .arg(expected.size())
        .arg(i);
}

// An unknown option ends the whole test program through qFatal, since a reference cannot stand for
// a missing mode. A misspelt option in a data row therefore shows up at once.
const DepthMode& mode(const QString& option)
{
    const DepthMode* m = findDepthOption(option.toStdString());
    if (!m) qFatal("no depth %s", qPrintable(option));
    return *m;
}

BmpPicture readBmp(const QString& name)
{
    return BmpReader::read(load(name), name.toStdString());
}

// Takes 0xRRGGBB; each cast keeps the low 8 bits, so 0x3366CC gives 0x33, 0x66 and 0xCC.
Rgb rgbOf(unsigned hex)
{
    return {std::uint8_t(hex >> 16), std::uint8_t(hex >> 8), std::uint8_t(hex)};
}

// 177 x 40: flat bands (long runs across rows), noise (long literals) and a
// horizontal gradient, so every encoder takes runs, literals and splits.
RgbImage mixedPicture()
{
    RgbImage image(177, 40);
    // The fixed seed makes every call return the same picture, which lets tests build it anew for
    // each writer and still compare the results.
    std::uint32_t seed = 12345;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // The product wraps at 32 bits by design. The noise is taken from bits 16 to 23
            // because the lowest bits of such a generator repeat after very few steps.
            seed = seed * 1103515245u + 12345u;
            const auto noise = std::uint8_t(seed >> 16);
            // In the last ten rows red climbs from 0 at x = 0 to 255 at x = 176 while blue falls
            // from 255 to 79, so neighbouring pixels differ there at 24 bits but often share a
            // value at low depths.
            if (y < 20)
                image.setPixel(x, y, rgbOf(y < 10 ? 0x3366CC : 0xF0E0D0));
            else if (y < 30)
                image.setPixel(x, y, {noise, std::uint8_t(noise * 7), std::uint8_t(noise ^ 0x5A)});
            else
                image.setPixel(x, y, {std::uint8_t(x * 255 / 176), 128, std::uint8_t(255 - x)});
        }
    return image;
}

RgbImage decodeSingle(const Bytes& file)
{
    return MbmReader(file, "single.mbm").image(0);
}

} // namespace

void TstCodec::write_matchesSdkFilesByteForByte_data()
{
    // The part before the colon picks the depth and the part after it the BMP. The order of the
    // entries is the order of the bitmaps in the written file.
    QTest::addColumn<QStringList>("sources"); // "option:file.bmp"
    QTest::addColumn<bool>("compress");
    QTest::addColumn<QString>("expected");
    for (const char* opt : {"1", "2", "4", "8", "c4", "c8", "c12", "c16", "c24", "c32"}) {
        const QStringList src{QStringLiteral("%1:src13x7.bmp").arg(opt)};
        QTest::newRow(qPrintable(QStringLiteral("/%1").arg(opt)))
            << src << true << QStringLiteral("src.%1.mbm").arg(opt);
        QTest::newRow(qPrintable(QStringLiteral("/%1 uncompressed").arg(opt)))
            << src << false << QStringLiteral("src.%1.raw.mbm").arg(opt);
    }
    QTest::newRow("two bitmaps, twips from two resolutions")
        << QStringList{"c12:src13x7.bmp", "2:mask13x7.bmp"} << true << "two.mbm";
    QTest::newRow("every palette colour maps to its own index")
        << QStringList{"c4:pal16.bmp", "c8:pal256.bmp"} << true << "palette.mbm";
}

void TstCodec::write_matchesSdkFilesByteForByte()
{
    QFETCH(QStringList, sources);
    QFETCH(bool, compress);
    QFETCH(QString, expected);
    MbmWriter writer(compress);
    for (const QString& source : sources) {
        const BmpPicture picture = readBmp(source.section(':', 1));
        // Feed the SDK its own fault so that the files can match whole.
        writer.addImage(withSdkGreyFault(picture.image), mode(source.section(':', 0, 0)),
                        picture.twips());
    }
    // The comparison covers headers, twips, encoded pixels, row padding and trailer together, so
    // the reported offset is the quickest way to tell which of them moved.
    const QString difference = firstByteDifference(writer.bytes(), load(expected));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TstCodec::write_fixesTheSdkGreyFault_data()
{
    QTest::addColumn<QString>("option");
    // The expected values can be worked out by hand. At /2, 128 is stored as 128 >> 6 = 2 and
    // unpacks to 2 * 255 / 3 = 170, or 0xAA. At /c16, red and blue become 16 * 255 / 31 = 131
    // (0x83) and green 32 * 255 / 63 = 129 (0x81), which gives 0x838183.
    QTest::addColumn<unsigned>("grey128"); // what (128,128,128) unpacks to
    QTest::addColumn<unsigned>("grey192");
    QTest::newRow("/1") << "1" << 0xFFFFFFu << 0xFFFFFFu;
    QTest::newRow("/2") << "2" << 0xAAAAAAu << 0xFFFFFFu;
    QTest::newRow("/4") << "4" << 0x888888u << 0xCCCCCCu;
    QTest::newRow("/8") << "8" << 0x808080u << 0xC0C0C0u;
    QTest::newRow("/c4") << "c4" << 0xAAAAAAu << 0xFFFFFFu;
    QTest::newRow("/c8") << "c8" << 0x888888u << 0xCCCCCCu;
    QTest::newRow("/c12") << "c12" << 0x888888u << 0xCCCCCCu;
    QTest::newRow("/c16") << "c16" << 0x838183u << 0xC5C2C5u;
    QTest::newRow("/c24") << "c24" << 0x808080u << 0xC0C0C0u;
    QTest::newRow("/c32") << "c32" << 0x808080u << 0xC0C0C0u;
}

// Writes the source picture without withSdkGreyFault and compares it with the SDK's result. Pixels
// of the two greys must unpack to the values in the data row; every other pixel must equal the
// SDK's PNG.
void TstCodec::write_fixesTheSdkGreyFault()
{
    QFETCH(QString, option);
    QFETCH(unsigned, grey128);
    QFETCH(unsigned, grey192);
    const BmpPicture source = readBmp("src13x7.bmp");
    MbmWriter writer;
    writer.addImage(source.image, mode(option), source.twips());
    const Bytes ours = writer.bytes();
    const Bytes sdk = load(QStringLiteral("src.%1.mbm").arg(option));
    QCOMPARE(ours.size(), sdk.size());
    const RgbImage decoded = decodeSingle(ours);
    const RgbImage sdkPixels = loadPng(QStringLiteral("src.%1.png").arg(option));
    int greys = 0;
    for (int y = 0; y < decoded.height; ++y)
        for (int x = 0; x < decoded.width; ++x) {
            const Rgb in = source.image.pixel(x, y);
            Rgb expected = sdkPixels.pixel(x, y);
            if (in == Rgb{128, 128, 128} || in == Rgb{192, 192, 192}) {
                expected = rgbOf(in.r == 128 ? grey128 : grey192);
                ++greys;
            }
            QVERIFY2(decoded.pixel(x, y) == expected,
                     qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
        }
    // Counting the greys proves that the special branch really ran. With a source picture lacking
    // them, the loop would pass without testing either value.
    QCOMPARE(greys, 15);
}

void TstCodec::write_reproducesRealSamples_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("options");
    // The list holds the option "2" ten times, one entry for each bitmap in the file.
    QTest::newRow("BitmapSprite: byte RLE, one bitmap falls back to raw")
        << "BitmapSprite.mbm" << QStringList(10, "2");
    QTest::newRow("App_A0009560: 12-bit RLE and masks")
        << "App_A0009560.mbm" << QStringList{"c12", "2", "c12", "2"};
    QTest::newRow("16bit20col: 16-bit RLE") << "16bit20col.mbm" << QStringList{"c16"};
}

// Decoded pictures are written again and must give back the sample itself. The loop follows the
// options, so a list shorter than the file's bitmap count would fail in the byte comparison.
void TstCodec::write_reproducesRealSamples()
{
    QFETCH(QString, file);
    QFETCH(QStringList, options);
    const Bytes original = load(file);
    const MbmReader reader(original, file.toStdString());
    MbmWriter writer;
    for (int i = 0; i < options.size(); ++i) {
        const BitmapHeader& h = reader.bitmaps()[i].header;
        const RgbImage png =
            loadPng(QStringLiteral("%1.%2.png").arg(file.section('.', 0, 0)).arg(i));
        // The twips come from the original header because the byte comparison includes those two
        // fields.
        writer.addImage(png, mode(options[i]), {h.twipsWidth, h.twipsHeight});
    }
    const QString difference = firstByteDifference(writer.bytes(), original);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TstCodec::write_workedExampleFile()
{
    // A 4 x 2 picture at /c12, and with a 2 x 2 /1 bitmap after it.
    BmpSpec c12;
    c12.width = 4;
    c12.height = 2;
    // BMP pixels are stored blue, green, red, so 0000FF is red. The first row is three red pixels
    // and a white one, and the second is four black ones.
    c12.rows = {hexBytes("0000FF 0000FF 0000FF FFFFFF"), Bytes(12, 0)};
    BmpSpec mono;
    mono.width = mono.height = 2;
    mono.rows = {hexBytes("FFFFFF 000000"), hexBytes("000000 FFFFFF")};
    const BmpPicture first = BmpReader::read(makeBmp(c12), "c12.bmp");
    const BmpPicture second = BmpReader::read(makeBmp(mono), "mono.bmp");

    MbmWriter one;
    one.addImage(first.image, mode("c12"), first.twips());
    // The trailer offset 0x42 is 66: the 20-byte file header plus a record of 0x2E = 46 bytes,
    // made of a 40-byte header and 6 bytes of data. The data are three little-endian words with
    // the run length minus one in the top nibble: 0x2F00 is three red pixels, 0x0FFF one white and
    // 0x3000 four black, the last run being the whole second row.
    QCOMPARE(one.bytes(), hexBytes("37000010 42000010 00000000 39643947 42000000"
                                   "2E000000 28000000 04000000 02000000 07000000 03000000"
                                   "0C000000 01000000 00000000 02000000 002FFF0F0030"
                                   "01000000 14000000"));
    MbmWriter two;
    two.addImage(first.image, mode("c12"), first.twips());
    two.addImage(second.image, mode("1"), second.twips());
    // The second record starts at 0x42 and takes 0x30 = 48 bytes, which moves the trailer to 0x72
    // = 114. Its 8 data bytes are stored raw (compression 0). The leftmost pixel is the lowest bit
    // and unused bits are ones, so white-black gives FD FF FF FF and black-white gives FE FF FF
    // FF.
    QCOMPARE(two.bytes(), hexBytes("37000010 42000010 00000000 39643947 72000000"
                                   "2E000000 28000000 04000000 02000000 07000000 03000000"
                                   "0C000000 01000000 00000000 02000000 002FFF0F0030"
                                   "30000000 28000000 02000000 02000000 03000000 03000000"
                                   "01000000 00000000 00000000 00000000 FDFFFFFF FEFFFFFF"
                                   "02000000 14000000 42000000"));
}

// In the byte, 16-, 24- and 32-bit forms, a count byte n from 0 to 0x7F repeats the next unit n +
// 1 times, and a negative one, such as FC for -4, introduces that many literal units. The 12-bit
// form has no count byte and keeps the run length minus one in the top nibble of each word.
void TstCodec::encode_converterExamples_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QByteArray>("expected"); // empty: the encoder gives up
    const auto zeros = [](int n) { return QByteArray(n, '\0'); };
    const auto hex = [](const char* h) {
        return QByteArray::fromHex(QByteArray(h).replace(' ', ""));
    };
    QTest::newRow("byte: 8 zeros, guard tail of 4") << 1 << zeros(8) << hex("03 00 FC 00000000");
    QTest::newRow("byte: 256 zeros, run split at 128")
        << 1 << zeros(256) << hex("7F 00 7B 00 FC 00000000");
    // The tail kept as a literal is 320 / 64 = 5 bytes, so the runs cover 128 + 128 + 59 = 315
    // zeros and FB introduces the last 5.
    QTest::newRow("byte: 320 zeros, guard of length/64")
        << 1 << zeros(320) << hex("7F 00 7F 00 3A 00 FB 0000000000");
    QTest::newRow("byte: final literal may pass the budget")
        << 1 << hex("0707070707 01020304 09090909090909 05060708 00000000")
        << hex("04 07 FC 01020304 06 09 FC 05060708 FC 00000000");
    QTest::newRow("byte: 4 bytes always give up") << 1 << hex("01020304") << QByteArray();
    QTest::newRow("byte: rows of 7 black, 9 padding")
        << 1 << (zeros(7) + QByteArray(9, '\xFF')).repeated(2)
        << hex("06 00 08 FF 06 00 04 FF FC FFFFFFFF");
    // The padding word 0xFFFF does not join the run of six 0x0FFF words before it, although both
    // come out as FFF: 0x5FFF is followed by a separate 0x0FFF.
    QTest::newRow("12-bit: padding word loses its top nibble")
        << 2 << hex("0000000000000000000000000000 FF0FFF0FFF0FFF0FFF0FFF0F FFFF").repeated(2)
        << hex("0060 FF5F FF0F 0060 FF5F FF0F");
    QTest::newRow("12-bit: runs split at 16") << 2 << hex("2301").repeated(20) << hex("23F1 2331");
    QTest::newRow("16-bit: rows of black and white")
        << 3 << (zeros(14) + QByteArray(14, '\xFF')).repeated(2)
        << hex("06 0000 06 FFFF 06 0000 06 FFFF");
    // 0x13 is 19, a run of 20 words. The two literals after it stay apart as FF 2222 FF 3333
    // instead of sharing one FE count.
    QTest::newRow("16-bit: last word kept apart")
        << 3 << hex("1111").repeated(20) + hex("2222 3333") << hex("13 1111 FF 2222 FF 3333");
    QTest::newRow("24-bit: rows of black, white, padding")
        << 4 << (zeros(21) + QByteArray(27, '\xFF')).repeated(2)
        << hex("06 000000 08 FFFFFF 06 000000 08 FFFFFF");
    QTest::newRow("24-bit: literal stops before the next pair")
        << 4 << hex("010203").repeated(7) + hex("040506") + hex("070809").repeated(8)
        << hex("06 010203 FF 040506 07 070809");
    QTest::newRow("32-bit: three bytes kept per pixel")
        << 5 << hex("01020300").repeated(8) << hex("07 010203");
    // As a literal the pixel would take FF 01 02 03, four bytes and so no shorter than the raw
    // form.
    QTest::newRow("32-bit: one noisy pixel gives up") << 5 << hex("01020300") << QByteArray();
    QTest::newRow("32-bit alpha: four bytes kept")
        << 6 << hex("01020304").repeated(4) << hex("03 01020304");
}

void TstCodec::encode_converterExamples()
{
    QFETCH(int, type);
    QFETCH(QByteArray, raw);
    QFETCH(QByteArray, expected);
    const auto packed =
        RleEncoder::encode(Compression(type), {reinterpret_cast<const std::uint8_t*>(raw.data()),
                                               std::size_t(raw.size())});
    // Whether the encoder gave up is settled first, because an empty result has no bytes to
    // compare. The bytes are then compared as hex to keep a failure message readable.
    QCOMPARE(packed.has_value(), !expected.isEmpty());
    if (packed) QCOMPARE(toQByteArray(*packed).toHex(' '), expected.toHex(' '));
}

void TstCodec::storedValue_spotChecks_data()
{
    QTest::addColumn<unsigned>("colour");
    QTest::addColumn<QString>("option");
    QTest::addColumn<unsigned>("stored");
    // The grey column is (2r + 5g + b) / 8, rounded down: 0x6496C8 is 100, 150, 200, which gives
    // 1150 / 8 = 143. For /c16 the same colour keeps 5, 6 and 5 bits, 12, 37 and 25, packed as
    // 0x64B9.
    struct Row
    {
        unsigned colour, grey, c4, c8, c12, c16;
    };
    // clang-format off
    const Row rows[] = {
        {0x000000, 0, 0, 0, 0x000, 0x0000},     {0xFFFFFF, 255, 15, 255, 0xFFF, 0xFFFF},
        {0xFF0000, 63, 5, 5, 0xF00, 0xF800},    {0x00FF00, 159, 7, 30, 0x0F0, 0x07E0},
        {0x0000FF, 31, 9, 220, 0x00F, 0x001F},  {0xFFFF00, 223, 6, 35, 0xFF0, 0xFFE0},
        {0x00FFFF, 191, 10, 250, 0x0FF, 0x07FF}, {0xFF00FF, 95, 8, 225, 0xF0F, 0xF81F},
        {0x336699, 95, 13, 161, 0x369, 0x3333},  {0x800000, 32, 2, 138, 0x800, 0x8000},
        {0x6496C8, 143, 14, 204, 0x69C, 0x64B9}, {0x111111, 17, 0, 108, 0x111, 0x1082},
        {0xEEEEEE, 238, 15, 147, 0xEEE, 0xEF7D}, {0x4783B6, 122, 14, 203, 0x48B, 0x4416},
    };
    // clang-format on
    for (const Row& r : rows) {
        const QString c = QString::number(r.colour, 16).rightJustified(6, '0');
        QTest::newRow(qPrintable(c + " /8")) << r.colour << "8" << r.grey;
        QTest::newRow(qPrintable(c + " /c4")) << r.colour << "c4" << r.c4;
        QTest::newRow(qPrintable(c + " /c8")) << r.colour << "c8" << r.c8;
        QTest::newRow(qPrintable(c + " /c12")) << r.colour << "c12" << r.c12;
        QTest::newRow(qPrintable(c + " /c16")) << r.colour << "c16" << r.c16;
    }
    struct Grey
    {
        unsigned colour, v1, v2, v4;
    };
    // The shallow grey depths keep the top bits of the same 8-bit level. Green has level 159,
    // which becomes 1 at one bit, 2 at two bits and 9 at four.
    for (const Grey& g : {Grey{0xFFFFFF, 1, 3, 15}, Grey{0xFF0000, 0, 0, 3},
                          Grey{0x00FF00, 1, 2, 9}, Grey{0x0000FF, 0, 0, 1}}) {
        const QString c = QString::number(g.colour, 16).rightJustified(6, '0');
        QTest::newRow(qPrintable(c + " /1")) << g.colour << "1" << g.v1;
        QTest::newRow(qPrintable(c + " /2")) << g.colour << "2" << g.v2;
        QTest::newRow(qPrintable(c + " /4")) << g.colour << "4" << g.v4;
    }
}

void TstCodec::storedValue_spotChecks()
{
    QFETCH(unsigned, colour);
    QFETCH(QString, option);
    QFETCH(unsigned, stored);
    QCOMPARE(PixelPacker::storedValue(rgbOf(colour), mode(option)), stored);
}

void TstCodec::roundTrip_everyDepth_data()
{
    QTest::addColumn<QString>("option");
    // Modes with an empty option are passed over, since the test finds its mode again by that
    // name.
    for (const DepthMode& m : kDepthModes)
        if (!m.option.empty())
            QTest::newRow(qPrintable("/" + QString::fromLatin1(m.option.data(), m.option.size())))
                << QString::fromLatin1(m.option.data(), m.option.size());
}

void TstCodec::roundTrip_everyDepth()
{
    QFETCH(QString, option);
    const DepthMode& m = mode(option);
    const RgbImage source = mixedPicture();
    MbmWriter packed(true), raw(false);
    packed.addImage(source, m, {});
    raw.addImage(source, m, {});
    const Bytes packedFile = packed.bytes();
    const MbmReader reader(packedFile, "packed.mbm");
    // This makes sure the picture was really compressed. If the writer had fallen back to raw
    // storage, the comparison with the raw file below would say nothing about the encoder.
    QCOMPARE(reader.bitmaps()[0].header.compression, std::uint32_t(m.compression));
    const RgbImage once = reader.image(0);
    QVERIFY(once.rgb == decodeSingle(raw.bytes()).rgb);
    if (m.bpp >= 24) {
        QVERIFY(once.rgb == source.rgb); // lossless, greys included
        return;
    }
    // A colour that came out of a depth must go through it again unchanged.
    MbmWriter again;
    // One trip may round a colour but a second must not: at /c12, 0x47 is stored as 4, unpacks to
    // 0x44 and is stored as 4 again.
    again.addImage(once, m, {});
    QVERIFY(decodeSingle(again.bytes()).rgb == once.rgb);
}

namespace {

// The colour of a stored value and the stored value of a colour, one pixel at
// a time from the formulas, as a check on the table and row code.
Rgb expandByFormula(std::uint32_t v, const DepthMode& m)
{
    // Scales the stored value so that the highest one reaches 255: at 2 bpp the levels are 0, 85,
    // 170 and 255.
    if (m.colourFlag == kGrey) {
        const auto level = std::uint8_t(v * 255 / ((1u << m.bpp) - 1));
        return {level, level, level};
    }
    switch (m.bpp) {
    case 4:
        return Palettes::colour16()[v];
    case 8:
        return Palettes::colour256()[v];
    case 12:
        return {std::uint8_t((v >> 8 & 15) * 17), std::uint8_t((v >> 4 & 15) * 17),
                std::uint8_t((v & 15) * 17)};
    default:
        return {std::uint8_t((v >> 11) * 255 / 31), std::uint8_t((v >> 5 & 63) * 255 / 63),
                std::uint8_t((v & 31) * 255 / 31)};
    }
}

// Keeps the top bits of each channel without rounding. The palette depths use them as a table
// index with red lowest and blue highest: 3 bits each for the 512-entry table, so white is entry
// 511, and 4 bits each for the 4096-entry one.
std::uint32_t storeByFormula(Rgb c, const DepthMode& m)
{
    if (m.colourFlag == kGrey) return ((2u * c.r + 5u * c.g + c.b) / 8u) >> (8 - m.bpp);
    switch (m.bpp) {
    case 4:
        return Palettes::inverse16()[(c.r >> 5) | (c.g >> 5) << 3 | (c.b >> 5) << 6];
    case 8:
        return Palettes::inverse256()[(c.r >> 4) | (c.g >> 4) << 4 | (c.b >> 4) << 8];
    case 12:
        return std::uint32_t(c.r >> 4) << 8 | std::uint32_t(c.g >> 4) << 4 | (c.b >> 4);
    default:
        return std::uint32_t(c.r & 0xF8) << 8 | std::uint32_t(c.g & 0xFC) << 3 | (c.b >> 3);
    }
}

// Sets pixel x of a stored row; sub-byte pixels fill each byte from its low bits.
void putStored(std::uint8_t* row, int x, std::uint32_t v, unsigned bpp)
{
    // From 12 bpp up a pixel fills a whole word, low byte first. At 12 bpp this clears the top
    // nibble even where the row was filled with 0xFF beforehand.
    if (bpp >= 12) {
        row[2 * x] = std::uint8_t(v);
        row[2 * x + 1] = std::uint8_t(v >> 8);
        return;
    }
    const unsigned bit = unsigned(x) * bpp;
    const unsigned mask = (1u << bpp) - 1;
    // Clears the pixel's bits before setting them, so the other pixels in the byte survive. Pixel
    // 5 at 2 bpp starts at bit 10, which is byte 1, shift 2. The value must fit in bpp bits or it
    // would spill into its neighbours.
    row[bit / 8] = std::uint8_t((row[bit / 8] & ~(mask << bit % 8)) | v << bit % 8);
}

} // namespace

// Stops at 16 bpp because the test lists every stored value, and the formulas above have no case
// for 24 or 32 bits.
void TstCodec::rows_matchPerPixelFormulasForEveryValue_data()
{
    QTest::addColumn<QString>("option");
    for (const DepthMode& m : kDepthModes)
        if (!m.option.empty() && m.bpp <= 16)
            QTest::newRow(qPrintable("/" + QString::fromLatin1(m.option.data(), m.option.size())))
                << QString::fromLatin1(m.option.data(), m.option.size());
}

void TstCodec::rows_matchPerPixelFormulasForEveryValue()
{
    QFETCH(QString, option);
    const DepthMode& m = mode(option);
    const std::uint32_t values = 1u << m.bpp;
    // An odd width, so rows end inside a byte or a word, and every value at least once.
    const int width = 67;
    // Rounds up so that the last values get a row too: 65536 values at 16 bpp need 979 rows of 67,
    // and the pixels left over start again from value 0.
    const int height = int((values + width - 1) / width);
    const std::size_t stride = scanlineBytes(width, m.bpp);

    // Padding bits are ones in the file format, so the buffer starts as 0xFF and only the pixels
    // are overwritten.
    Bytes stored(stride * std::size_t(height), 0xFF);
    for (std::uint32_t i = 0; i < std::uint32_t(width * height); ++i)
        putStored(stored.data() + stride * (i / width), int(i % width), i % values, m.bpp);
    const RgbImage unpacked = PixelPacker::unpack(stored, width, height, m);
    for (std::uint32_t i = 0; i < std::uint32_t(width * height); ++i) {
        const Rgb expected = expandByFormula(i % values, m);
        if (!(unpacked.pixel(int(i % width), int(i / width)) == expected))
            QFAIL(qPrintable(QStringLiteral("value %1 unpacks wrongly").arg(i % values)));
    }

    // Pack: 65536 colours covering every red-green pair and many blues.
    const int side = 256;
    // The extra column makes the width odd, so rows end in padding at the smaller depths. It adds
    // no new colour: at x = 256 red wraps to 0 and 256 * 37 adds nothing to the low 8 bits of
    // blue, which repeats column 0.
    RgbImage colours(side + 1, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x <= side; ++x)
            colours.setPixel(x, y,
                             {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x * 37 + y * 11)});
    const std::size_t packedStride = scanlineBytes(side + 1, m.bpp);
    Bytes expected(packedStride * side, 0xFF);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x <= side; ++x)
            putStored(expected.data() + packedStride * std::size_t(y), x,
                      storeByFormula(colours.pixel(x, y), m), m.bpp);
    // Whole buffers are compared, so wrong padding in a row fails the test just as a wrong pixel
    // does.
    const Bytes packed = PixelPacker::pack(colours, m);
    QVERIFY2(packed == expected, qPrintable(firstByteDifference(packed, expected)));
}

void TstCodec::streamWriter_writesTheSameFile_data()
{
    QTest::addColumn<bool>("compress");
    QTest::newRow("compressed") << true;
    QTest::newRow("raw (/n)") << false;
}

// The in-memory writer gets pictures and packs them itself, while the stream writer gets rows
// already packed. Both must receive the same pictures, twips and order, since all three end up in
// the file.
void TstCodec::streamWriter_writesTheSameFile()
{
    QFETCH(bool, compress);
    // Every written depth in one file, including pictures the encoders give up on.
    RgbImage noise(37, 23);
    std::uint32_t seed = 5;
    for (std::uint8_t& b : noise.rgb) {
        seed = seed * 1664525u + 1013904223u;
        b = std::uint8_t(seed >> 24);
    }
    MbmWriter memory(compress);
    std::stringstream stream;
    MbmStreamWriter streamed(stream, compress);
    for (const DepthMode& m : kDepthModes) {
        if (m.option.empty()) continue;
        for (const RgbImage& picture : {mixedPicture(), noise}) {
            memory.addImage(picture, m, {3, 4});
            streamed.addPixels(PixelPacker::pack(picture, m), picture.width, picture.height, m,
                               {3, 4});
        }
    }
    // The trailer lists the offset of every bitmap, so it can only be complete after the last
    // addPixels. The stream's text is therefore taken after finish().
    streamed.finish();
    const std::string text = stream.str();
    const Bytes written(text.begin(), text.end());
    const Bytes expected = memory.bytes();
    QVERIFY2(written == expected, qPrintable(firstByteDifference(written, expected)));
}
