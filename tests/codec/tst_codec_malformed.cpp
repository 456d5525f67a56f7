/*
 * Feeds broken MBM files to the reader and checks that each is refused with the right kind of
 * error and a message naming the place. The tables start from a small valid file and spoil one
 * word of it, cut it short, or build a file around one bad record. They follow the format inwards,
 * from file header and trailer to record headers and then to compressed data. One test body runs
 * them all, opening the file and decoding each bitmap until an error is thrown.
 */
#include "TstCodec.h"

#include "TestFixtures.h"

#include "MbmError.h"
#include "MbmReader.h"

#include <QTest>

using namespace lumaplate::mbm;
using namespace fixtures;

namespace {

// One 4 x 2 grey bitmap, raw: record at 20, data at 60, trailer at 68.
Bytes validFile()
{
    // 76 bytes in all. The record's words lie at 20 length, 24 header length, 28 width, 32 height,
    // 44 depth, 48 colour flag, 52 palette entries and 56 compression; the trailer has the count
    // at 68 and the one offset at 72.
    return makeMbm({RecordSpec{4, 2, 8, kGrey, 0, Bytes(8, 0x11)}});
}

// Changes a single word and leaves the rest valid, so the expected message can only come from that
// word. Offsets up to 72 keep the file at 76 bytes.
QByteArray patched(std::size_t offset, std::uint32_t value)
{
    Bytes bytes = validFile();
    put32(bytes, offset, value);
    return toQByteArray(bytes);
}

// For faults inside a record: makeMbm works out the record length and the offsets to fit the data.
QByteArray withRecord(const RecordSpec& record)
{
    return toQByteArray(makeMbm({record}));
}

// A length above 76 would add zero bytes instead of cutting.
QByteArray cut(std::size_t length)
{
    Bytes bytes = validFile();
    bytes.resize(length);
    return toQByteArray(bytes);
}

// The message may be just a part of the full text, as the test looks for it with contains().
void addRow(const char* name, const QByteArray& file, ErrorKind kind, const char* message)
{
    QTest::newRow(name) << file << int(kind) << QString::fromLatin1(message);
}

void addLayoutRows()
{
    const auto bad = ErrorKind::BadSource;
    addRow("empty file", {}, bad, "UID1 at offset 0 needs 4 bytes, 0 remain");
    addRow("truncated file header", cut(10), bad, "UID3 at offset 8 needs 4 bytes, 2 remain");
    addRow("bad UID1", patched(0, 0x474E5089), bad,
           "UID1 0x474E5089 at offset 0 is not 0x10000037: not an MBM file");
    addRow("exported-MBM UID2", patched(4, 0x1000008A), bad,
           "UID2 0x1000008A at offset 4 is not 0x10000042");
    addRow("bad UID checksum", patched(12, 0), bad,
           "UID checksum 0x00000000 at offset 12 does not match the UIDs (expected 0x47396439)");
    addRow("trailer offset past the end", patched(16, 5000), bad,
           "bitmap count at offset 5000 lies past the end (76 bytes)");
    addRow("trailer offset into the header", patched(16, 12), bad,
           "trailer offset 12 at offset 16 points into the file header");
    // Two bytes of the four-byte count are left, 68 and 69.
    addRow("trailer cut off", cut(70), bad, "bitmap count at offset 68 needs 4 bytes, 2 remain");
    addRow("zero bitmaps", patched(68, 0), bad,
           "bitmap count at offset 68 is 0: the file holds no bitmaps");
    // The limit has to be the reason given, not the missing table: four bytes for each of
    // 4294967295 entries no longer fit in 32 bits.
    addRow("bitmap count over the limit", patched(68, 0xFFFFFFFF), bad,
           "bitmap count 4294967295 at offset 68 exceeds the limit of 4096");
    addRow("offset table cut short", patched(68, 3), bad,
           "bitmap offset table at offset 72 needs 12 bytes, 4 remain");
    // Adding the 40-byte header to this offset passes the largest signed 32-bit number.
    addRow("bitmap offset past the end", patched(72, 0x7FFFFFF0), bad,
           "bitmap 0 header at offset 2147483632 lies past the end (76 bytes)");
    addRow("bitmap offset into the file header", patched(72, 8), bad,
           "bitmap 0 offset 8 at offset 72 points into the file header");
    Bytes twice = validFile();
    // Drops the old trailer and writes a new one at the same place, so the trailer offset at 16
    // stays right. Both entries point to the record at 20.
    twice.resize(68);
    put32(twice, 68, 2);
    put32(twice, 72, 20);
    put32(twice, 76, 20);
    addRow("two bitmaps share one record", toQByteArray(twice), bad,
           "bitmap 1 at offset 20 overlaps bitmap 0 at offset 20");
}

void addHeaderRows()
{
    const auto bad = ErrorKind::BadSource;
    addRow("record shorter than its header", patched(20, 12), bad,
           "bitmap 0: record length 12 at offset 20 is shorter than its 40-byte header");
    // In 32 bits, 20 + 4294967295 wraps round to 19, which would seem to end before the trailer at
    // 68.
    addRow("record runs past the trailer", patched(20, 0xFFFFFFFF), bad,
           "bitmap 0 at offset 20 is 4294967295 bytes long and runs past the trailer at offset 68");
    addRow("header length 44", patched(24, 44), bad,
           "bitmap 0: header length 44 at offset 24 is not 40");
    addRow("zero width", patched(28, 0), bad, "bitmap 0: size 0 x 2 at offset 28 is outside");
    addRow("negative height", patched(32, std::uint32_t(-5)), bad,
           "bitmap 0: size 4 x -5 at offset 28 is outside");
    Bytes huge = validFile();
    put32(huge, 28, 0x7FFFFFFF);
    put32(huge, 32, 0x7FFFFFFF);
    addRow("huge width and height", toQByteArray(huge), bad,
           "size 2147483647 x 2147483647 at offset 28 is outside");
    // 2^30 pixels still fit in 32 bits, so this meets the cap and not an overflow. The record is
    // marked compressed, so its four bytes of data are no fault in themselves.
    addRow("pixel count over the cap", withRecord({32768, 32768, 8, kGrey, 1, Bytes(4, 0)}), bad,
           "size 32768 x 32768 at offset 28 is outside");
    addRow("unknown depth", patched(44, 7), ErrorKind::InvalidMode,
           "bitmap 0: 7 bpp at offset 44 with colour flag 0 at offset 48 is not a known depth");
    // The depth itself is known, as the RLE rows below use 12 bpp with the colour flag; the pair
    // is what fails.
    addRow("12 bpp marked grey", withRecord({2, 2, 12, kGrey, 0, Bytes(8, 0)}),
           ErrorKind::InvalidMode,
           "12 bpp at offset 44 with colour flag 0 at offset 48 is not a known depth");
    addRow("palette entries", patched(52, 16), bad,
           "bitmap 0: palette entry count 16 at offset 52 is not 0");
    addRow("unknown compression", patched(56, 9), ErrorKind::UnknownCompression,
           "bitmap 0: compression 9 at offset 56 is unknown");
    addRow("compression of another depth", patched(56, 3), ErrorKind::UnknownCompression,
           "bitmap 0: 16-bit RLE at offset 56 does not fit 8 bpp grey");
    // Rows are padded to four bytes, so 5 pixels take 8 bytes and two rows 16, while the record
    // still has 8.
    addRow("raw data of the wrong size", patched(28, 5), bad,
           "bitmap 0: uncompressed data at offset 60 is 8 bytes, a 5 x 2 bitmap at 8 bpp grey "
           "needs 16");
}

void addDataRows()
{
    const auto dec = ErrorKind::Decompression;
    // Takes the colour flag from the depth, grey up to 8 bpp and colour above. The data starts at
    // 60, so the offsets in the messages count from there.
    const auto rle = [](std::uint32_t w, std::uint32_t h, std::uint32_t bpp, std::uint32_t type,
                        const char* hex) {
        return withRecord({w, h, bpp, bpp > 8 ? kColour : kGrey, type, hexBytes(hex)});
    };
    // A count byte of 7F means 127 + 1 = 128 copies, and the 4 x 2 bitmap has room for 8.
    addRow("byte RLE run overruns", rle(4, 2, 8, 1, "7F00"), dec,
           "bitmap 0: run at offset 60 needs 128 bytes but only 8 of the 8-byte bitmap remain");
    addRow("byte RLE ends early", rle(4, 2, 8, 1, "0300"), dec,
           "bitmap 0: compressed data ends at offset 62 after 4 of 8 bytes");
    // FC announces 0x100 - 0xFC = 4 literal bytes, but two follow.
    addRow("byte RLE literal cut off", rle(4, 2, 8, 1, "FC0102"), dec,
           "bitmap 0: RLE literal at offset 61 needs 4 bytes, 2 remain");
    // The first pair, 07 00, writes 8 bytes and fills the bitmap, which leaves the second pair
    // over.
    addRow("byte RLE data left over", rle(4, 2, 8, 1, "07000700"), dec,
           "bitmap 0: 2 bytes of compressed data left over at offset 62 after the bitmap is full");
    // The word is 0xF000, low byte first. Its top four bits give 15 + 1 = 16 pixels of two bytes,
    // 32 bytes for a bitmap of 8.
    addRow("12-bit RLE run overruns", rle(2, 2, 12, 2, "00F0"), dec,
           "run at offset 60 needs 32 bytes but only 8 of the 8-byte bitmap remain");
    // 0x1000 is a run of two pixels, 4 of the 8 bytes; a single byte is left where the next word
    // should be.
    addRow("12-bit RLE odd byte", rle(2, 2, 12, 2, "0010 00"), dec,
           "12-bit RLE word at offset 62 needs 2 bytes, 1 remain");
    addRow("16-bit RLE run value cut off", rle(2, 2, 16, 3, "0100"), dec,
           "RLE run value at offset 61 needs 2 bytes, 1 remain");
    // The message counts 0 bytes done: data too short for 3000000 bytes has to be refused before a
    // run is expanded.
    addRow("24-bit RLE too short for its size", rle(1000, 1000, 24, 4, "7F00"), dec,
           "compressed data ends at offset 62 after 0 of 3000000 bytes");
    // FE announces two literal pixels, 8 bytes. Only six follow, yet the missing room is to be
    // reported and not the missing data.
    addRow("32-bit RLE literal overruns", rle(1, 1, 32, 5, "FE010203040506"), dec,
           "run at offset 60 needs 8 bytes but only 4 of the 4-byte bitmap remain");
}

// Inputs found by the fuzzer, kept so a fixed fault stays fixed.
void addFuzzFixtureRows()
{
    // A 24-bit RLE run that ends past the bitmap: found against a decoder
    // with its room check removed, to prove the fuzzer reaches that check.
    addRow(
        "crash-rle24-run-past-end.mbm", toQByteArray(load("crash-rle24-run-past-end.mbm")),
        ErrorKind::Decompression,
        "bitmap 0: run at offset 5890 needs 186 bytes but only 78 of the 65928-byte bitmap remain");
}

} // namespace

void TstCodec::read_rejectsMalformed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    addLayoutRows();
    addHeaderRows();
    addDataRows();
    addFuzzFixtureRows();
}

void TstCodec::read_rejectsMalformed()
{
    QFETCH(QByteArray, file);
    QFETCH(int, kind);
    QFETCH(QString, message);
    const std::span<const std::uint8_t> bytes(
        reinterpret_cast<const std::uint8_t*>(file.constData()), std::size_t(file.size()));
    try {
        const MbmReader reader(bytes, "x.mbm");
        // Decoding belongs in the try block as well, as the test takes the error from opening the
        // file or from decoding a bitmap.
        for (std::size_t i = 0; i < reader.bitmaps().size(); ++i)
            reader.image(i);
    } catch (const MbmError& e) {
        const QString what = QString::fromStdString(e.what());
        QVERIFY2(what.startsWith("x.mbm: ") && !what.contains('\n'), qPrintable(what));
        QVERIFY2(what.contains(message), qPrintable(what));
        QCOMPARE(int(e.kind()), kind);
        return;
    }
    QFAIL("the file was accepted");
}
