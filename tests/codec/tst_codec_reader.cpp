/*
 * Checks the reading side of the codec against stored samples: each file is decoded and compared
 * pixel by pixel with PNGs of the same pictures. Data functions supply the file names, and the
 * matching test loads both sides and reports the first pixel that differs. Other tests patch
 * two.mbm at fixed offsets to get a ROM image, a different third UID and a damaged header, so they
 * depend on that sample's exact layout. Palette tables and the checksum are held to fixed digests
 * and values.
 */
#include "TstCodec.h"

#include "TestFixtures.h"

#include "MbmDump.h"
#include "MbmReader.h"
#include "Palettes.h"
#include "UidChecksum.h"

#include <QCryptographicHash>
#include <QTest>

#include <sstream>

using namespace lumaplate::mbm;
using namespace fixtures;

namespace {

// The first pixel that differs, or an empty string when the pictures match.
QString firstDifference(const RgbImage& actual, const RgbImage& expected)
{
    // Sizes are compared first because the loop below walks the actual picture's dimensions and
    // uses them to index the expected one.
    if (actual.width != expected.width || actual.height != expected.height)
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width)
            .arg(actual.height)
            .arg(expected.width)
            .arg(expected.height);
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const Rgb a = actual.pixel(x, y), e = expected.pixel(x, y);
            if (!(a == e))
                return QStringLiteral("pixel (%1,%2) is %3,%4,%5, expected %6,%7,%8")
                    .arg(x)
                    .arg(y)
                    .arg(a.r)
                    .arg(a.g)
                    .arg(a.b)
                    .arg(e.r)
                    .arg(e.g)
                    .arg(e.b);
        }
    return {};
}

} // namespace

void TstCodec::read_samplesDecodeToTheirPngs_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("pngs");
    const auto numbered = [](const QString& stem, int count) {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QStringLiteral("%1.%2.png").arg(stem).arg(i);
        return names;
    };
    QTest::newRow("BitmapSprite: 2 bpp, byte RLE and one raw")
        << "BitmapSprite.mbm" << numbered("BitmapSprite", 10);
    QTest::newRow("symbian24: 24-bit RLE of an older converter")
        << "symbian24.mbm" << numbered("symbian24", 2);
    QTest::newRow("App_A0009560: 12-bit RLE pictures, 2 bpp masks")
        << "App_A0009560.mbm" << numbered("App_A0009560", 4);
    QTest::newRow("16bit20col: 16-bit RLE") << "16bit20col.mbm" << numbered("16bit20col", 1);
    for (const char* opt : {"1", "2", "4", "8", "c4", "c8", "c12", "c16", "c24", "c32"}) {
        const QString png = QStringLiteral("src.%1.png").arg(opt);
        QTest::newRow(qPrintable(QStringLiteral("src /%1").arg(opt)))
            << QStringLiteral("src.%1.mbm").arg(opt) << QStringList{png};
        QTest::newRow(qPrintable(QStringLiteral("src /%1 raw").arg(opt)))
            << QStringLiteral("src.%1.raw.mbm").arg(opt) << QStringList{png};
    }
    QTest::newRow("two bitmaps") << "two.mbm" << numbered("two", 2);
    QTest::newRow("both palettes") << "palette.mbm" << numbered("palette", 2);
}

void TstCodec::read_samplesDecodeToTheirPngs()
{
    QFETCH(QString, file);
    QFETCH(QStringList, pngs);
    const Bytes bytes = load(file);
    const MbmReader reader(bytes, file.toStdString());
    // QCOMPARE leaves the test on a mismatch, so the loop cannot ask the reader for a bitmap that
    // is not there.
    QCOMPARE(reader.bitmaps().size(), std::size_t(pngs.size()));
    for (int i = 0; i < pngs.size(); ++i) {
        const QString difference = firstDifference(reader.image(i), loadPng(pngs[i]));
        QVERIFY2(difference.isEmpty(), qPrintable(pngs[i] + ": " + difference));
    }
}

void TstCodec::read_romImage()
{
    // Wrap the first bitmap of two.mbm (12-bit RLE) in a ROM image record.
    const Bytes two = load("two.mbm");
    // The file header takes 20 bytes. The first record then opens with its own length, which
    // counts its 40-byte header as well as the pixel data.
    const std::size_t recordLength = get32(two, 20);
    Bytes rom = hexBytes("41000010 01000000 0C000000");
    const std::size_t at = rom.size();
    put32(rom, at, 0x10000040);
    put32(rom, at + 4, 10); // display mode: 4096 colours
    // This passes over bytes 8 to 15 of the record and completes its first 20 bytes, so put32 must
    // be able to grow the buffer.
    put32(rom, at + 16, 28);
    rom.insert(rom.end(), two.begin() + 20, two.begin() + 60);
    put32(rom, rom.size(), 0xFFFFFFFF);
    // 68 is where the pixel data starts, counted from the start of the record: the 20 bytes above,
    // the 40-byte bitmap header and these two 4-byte words.
    put32(rom, rom.size(), 68);
    rom.insert(rom.end(), two.begin() + 60, two.begin() + 20 + std::ptrdiff_t(recordLength));

    const MbmReader reader(rom, "rom.mbm");
    QCOMPARE(int(reader.kind()), int(StoreKind::RomImage));
    QCOMPARE(reader.bitmaps().size(), std::size_t(1));
    QVERIFY(firstDifference(reader.image(0), loadPng("two.0.png")).isEmpty());
}

void TstCodec::palettes_matchTheConverterTables()
{
    // Digests of the converter's own 512- and 4096-entry lookup tables.
    const auto sha = [](const auto& table) {
        // The entry count is passed as a byte count, so the digest covers the whole table only
        // while an entry is one byte.
        return QCryptographicHash::hash(
                   QByteArray(reinterpret_cast<const char*>(table.data()), qsizetype(table.size())),
                   QCryptographicHash::Sha256)
            .toHex();
    };
    QCOMPARE(sha(Palettes::inverse16()),
             QByteArray("a2d60d796252290eec48736b8f16accaf5641f2b667659b71852e233210f3e64"));
    QCOMPARE(sha(Palettes::inverse256()),
             QByteArray("9b7bdfa0ab16eef80e830d98e7a4b8835b827e3e013cf411c258d5b67d708d31"));
}

void TstCodec::uidChecksum_matchesTheKernelCrc()
{
    const QByteArray check("123456789");
    QCOMPARE(UidChecksum::crc16({reinterpret_cast<const std::uint8_t*>(check.data()), 9}),
             std::uint16_t(0x31C3));
    QCOMPARE(UidChecksum::compute(0x10000037, 0x10000042, 0), 0x47396439u);

    // Another third UID with its own correct checksum is still a bitmap file.
    Bytes bytes = load("two.mbm");
    put32(bytes, 8, 0x12345678);
    // The checksum at offset 12 still belongs to the old UIDs, so the reader must refuse the file
    // until it is recomputed.
    QVERIFY_THROWS_EXCEPTION(MbmError, MbmReader(bytes, "x.mbm"));
    put32(bytes, 12, UidChecksum::compute(0x10000037, 0x10000042, 0x12345678));
    QCOMPARE(MbmReader(bytes, "x.mbm").bitmaps().size(), std::size_t(2));
}

void TstCodec::dump_printsEveryFieldWithItsOffset()
{
    std::ostringstream out;
    MbmDump::run(load("two.mbm"), "two.mbm", out);
    const QString text = QString::fromStdString(out.str());
    // The offsets hang together: the second record starts at 212, its 40-byte header ends at 252,
    // 20 data bytes follow and the trailer starts at 272. The 28 decoded bytes are 7 rows of 13
    // pixels at 2 bpp, each padded from 26 bits to 4 bytes.
    for (const char* line :
         {"@16       4  trailer offset           0x00000110         272",
          "@280      4  bitmap 1 offset          0x000000D4         212",
          "@248      4  compression              0x00000001           1  byte RLE",
          "@252 20 bytes, 2 bpp grey, byte RLE, 28 bytes decoded: ok"})
        QVERIFY2(text.contains(QLatin1String(line)), line);

    // A broken file still shows the fields before the fault.
    Bytes broken = load("two.mbm");
    // Offset 56 is the compression word, the last one in the first bitmap's header. The palette
    // entry count before it, at 52, must already be in the stream when the exception leaves run().
    put32(broken, 56, 9);
    std::ostringstream partial;
    QVERIFY_THROWS_EXCEPTION(MbmError, MbmDump::run(broken, "broken.mbm", partial));
    QVERIFY(QString::fromStdString(partial.str()).contains("@52       4  palette entries"));
}
