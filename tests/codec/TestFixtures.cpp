/*
 * Builds and converts the byte buffers and pictures that the codec tests feed in and compare. The
 * MBM and BMP builders append to one growing vector through put32, writing each field at a fixed
 * offset or at the current end. Neither builder checks its input for sense, so a test can describe
 * a broken file as easily as a good one. Test data that cannot be read ends the program through
 * qFatal.
 */
#include "TestFixtures.h"

#include <QFile>
#include <algorithm>

namespace fixtures {

using lumaplate::mbm::Rgb;
using lumaplate::mbm::RgbImage;

QString dataPath(const QString& name)
{
    return QStringLiteral(CODEC_DATA_DIR "/") + name;
}

Bytes load(const QString& name)
{
    QFile file(dataPath(name));
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing test data %s", qPrintable(name));
    const QByteArray all = file.readAll();
    return Bytes(all.begin(), all.end());
}

RgbImage fromQImage(const QImage& source)
{
    // RGB888 gives three bytes a pixel in red, green, blue order. QImage pads its rows to four
    // bytes while out.rgb has no gaps, so the copy goes row by row: 5 pixels fill 15 bytes of a
    // 16-byte scan line.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    RgbImage out(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(image.constScanLine(y), image.width() * 3,
                    out.rgb.data() + y * image.width() * 3);
    return out;
}

RgbImage loadPng(const QString& name)
{
    const QImage image(dataPath(name));
    if (image.isNull()) qFatal("cannot read %s", qPrintable(name));
    return fromQImage(image);
}

QImage toQImage(const RgbImage& image)
{
    QImage out(image.width, image.height, QImage::Format_RGB888);
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.rgb.data() + y * image.width * 3, image.width * 3, out.scanLine(y));
    return out;
}

RgbImage withSdkGreyFault(RgbImage image)
{
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Only these two exact greys change; {128, 128, 127} passes through as it is.
            const Rgb c = image.pixel(x, y);
            if (c == Rgb{128, 128, 128})
                image.setPixel(x, y, {127, 127, 127});
            else if (c == Rgb{192, 192, 192})
                image.setPixel(x, y, {187, 187, 187});
        }
    return image;
}

// Writes the value low byte first and grows the buffer when it ends too soon, so an offset equal
// to bytes.size() appends.
void put32(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    if (bytes.size() < offset + 4) bytes.resize(offset + 4);
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = std::uint8_t(value >> (8 * i));
}

std::uint32_t get32(const Bytes& bytes, std::size_t offset)
{
    // at() throws past the end. The top byte is widened to unsigned first, as shifting it as an
    // int could reach the sign bit.
    return bytes.at(offset) | bytes.at(offset + 1) << 8 | bytes.at(offset + 2) << 16 |
           std::uint32_t(bytes.at(offset + 3)) << 24;
}

Bytes hexBytes(const char* hex)
{
    const QByteArray raw = QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
    return Bytes(raw.begin(), raw.end());
}

Bytes makeMbm(const std::vector<RecordSpec>& records)
{
    // Three UIDs and their checksum, low byte first, then a zero word at 16 that holds the place
    // of the trailer offset.
    Bytes out = hexBytes("37000010 42000010 00000000 39643947 00000000");
    std::vector<std::uint32_t> offsets;
    for (const RecordSpec& r : records) {
        const std::size_t at = out.size();
        offsets.push_back(std::uint32_t(at));
        // The record length comes from the data alone, not from headerLength, so a spec can carry
        // a wrong header length in a record of the right size.
        const std::uint32_t fields[10] = {std::uint32_t(40 + r.data.size()),
                                          r.headerLength,
                                          r.width,
                                          r.height,
                                          0,
                                          0,
                                          r.bpp,
                                          r.colourFlag,
                                          r.paletteEntries,
                                          r.compression};
        for (int i = 0; i < 10; ++i)
            put32(out, at + 4 * i, fields[i]);
        out.insert(out.end(), r.data.begin(), r.data.end());
    }
    // The trailer's place is known only now that the records are in.
    put32(out, 16, std::uint32_t(out.size()));
    put32(out, out.size(), std::uint32_t(offsets.size()));
    for (std::uint32_t o : offsets)
        put32(out, out.size(), o);
    return out;
}

Bytes makeBmp(const BmpSpec& s)
{
    // Rows are rounded up to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 =
    // 16 bytes.
    const std::size_t stride = (std::size_t(s.width) * s.bitCount + 31) / 32 * 4;
    const std::size_t headers = 54 + 4 * s.palette.size();
    Bytes out = {'B', 'M'};
    put32(out, 2, std::uint32_t(headers + stride * s.height));
    put32(out, 10, std::uint32_t(headers));
    // A negative height marks a top-down picture. The fourth word packs two 16-bit fields, one
    // plane below and the bit count above.
    const std::uint32_t info[10] = {40,
                                    std::uint32_t(s.width),
                                    std::uint32_t(s.topDown ? -s.height : s.height),
                                    1u | std::uint32_t(s.bitCount) << 16,
                                    0,
                                    0,
                                    std::uint32_t(s.ppmX),
                                    std::uint32_t(s.ppmY),
                                    std::uint32_t(s.palette.size()),
                                    0};
    for (int i = 0; i < 10; ++i)
        put32(out, 14 + 4 * i, info[i]);
    for (std::uint32_t c : s.palette)
        put32(out, out.size(), c);
    for (int y = 0; y < s.height; ++y) {
        // The spec lists the top row first, but a bottom-up file starts with the last one.
        Bytes row = s.rows.at(std::size_t(s.topDown ? y : s.height - 1 - y));
        row.resize(stride, 0);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

QByteArray toQByteArray(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

} // namespace fixtures
