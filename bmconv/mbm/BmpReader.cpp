#include "BmpReader.h"

#include "Limits.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace lumaplate::mbm {

struct BmpReader::Layout {
    std::int64_t width = 0;
    std::int64_t height = 0; // always positive here
    bool topDown = false;
    std::uint32_t bitCount = 0;
    std::uint64_t paletteOffset = 0;
    std::uint32_t paletteEntries = 0;
    std::uint64_t pixelOffset = 0;
    std::uint64_t stride = 0;
    std::vector<Rgb> palette;
    std::int32_t ppmX = 0;
    std::int32_t ppmY = 0;
};

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

bool knownInfoSize(std::uint32_t size)
{
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

std::int32_t twipsOf(std::int64_t pixels, std::int32_t pixelsPerMetre)
{
    if (pixelsPerMetre <= 0)
        return 0;
    // The converter's own arithmetic, divisions in this order. It behaves as
    // if the field were pixels per decimetre; files on phones carry it so.
    const std::int64_t twips = pixels * 1440000 / 254 / pixelsPerMetre;
    return std::int32_t(std::min<std::int64_t>(twips, std::numeric_limits<std::int32_t>::max()));
}

void checkCompression(const ByteReader &in, std::uint32_t compression, std::uint32_t bitCount)
{
    if (compression == kBiRgb)
        return;
    // 32-bit pictures often come as "bit fields" with the plain masks.
    if (compression == kBiBitfields && bitCount == 32 && in.u32(54, "red mask") == 0x00FF0000
        && in.u32(58, "green mask") == 0x0000FF00 && in.u32(62, "blue mask") == 0x000000FF)
        return;
    in.fail(ErrorKind::UnknownCompression,
            "compression " + std::to_string(compression)
                + " at offset 30 is not supported (only uncompressed pictures are)");
}

} // namespace

Twips BmpPicture::twips() const
{
    return {twipsOf(image.width, pixelsPerMetreX), twipsOf(image.height, pixelsPerMetreY)};
}

BmpPicture BmpReader::read(std::span<const std::uint8_t> file, const std::string &name)
{
    const ByteReader in(file, name);
    if (file.size() > kMaxFileBytes)
        in.fail("file of " + std::to_string(file.size()) + " bytes exceeds the limit of "
                + std::to_string(kMaxFileBytes));
    Layout layout = readLayout(in);
    readPalette(in, layout);
    BmpPicture picture;
    picture.image = RgbImage(int(layout.width), int(layout.height));
    picture.pixelsPerMetreX = layout.ppmX;
    picture.pixelsPerMetreY = layout.ppmY;
    readRows(in, layout, picture.image);
    return picture;
}

BmpReader::Layout BmpReader::readLayout(const ByteReader &in)
{
    if (in.u16(0, "BMP signature") != 0x4D42)
        in.fail("not a BMP picture: no 'BM' signature at offset 0");
    Layout l;
    const std::uint32_t infoSize = in.u32(14, "BMP info header size");
    if (!knownInfoSize(infoSize))
        in.fail("BMP info header size " + std::to_string(infoSize)
                + " at offset 14 is not supported");
    in.bytes(14, infoSize, "BMP info header");
    l.width = in.i32(18, "width");
    const std::int64_t height = in.i32(22, "height");
    l.topDown = height < 0;
    l.height = l.topDown ? -height : height;
    if (l.width <= 0 || l.height <= 0 || l.width > kMaxDimension || l.height > kMaxDimension
        || l.width * l.height > kMaxPixels)
        in.fail("picture size " + std::to_string(l.width) + " x " + std::to_string(height)
                + " at offset 18 is outside 1 x 1 to " + std::to_string(kMaxDimension) + " x "
                + std::to_string(kMaxDimension) + " and " + std::to_string(kMaxPixels)
                + " pixels");
    l.bitCount = in.u16(28, "bit count");
    if (l.bitCount != 1 && l.bitCount != 4 && l.bitCount != 8 && l.bitCount != 24
        && l.bitCount != 32)
        in.fail(std::to_string(l.bitCount)
                + "-bit pictures (bit count at offset 28) are not supported; use 1, 4, 8, 24 "
                  "or 32 bits");
    const std::uint32_t compression = in.u32(30, "compression");
    checkCompression(in, compression, l.bitCount);
    l.ppmX = in.i32(38, "horizontal pixels per metre");
    l.ppmY = in.i32(42, "vertical pixels per metre");
    l.paletteEntries = in.u32(46, "colours used");
    l.paletteOffset = 14 + infoSize + (compression == kBiBitfields && infoSize == 40 ? 12 : 0);
    l.pixelOffset = in.u32(10, "pixel data offset");
    l.stride = (std::uint64_t(l.width) * l.bitCount + 31) / 32 * 4;
    return l;
}

void BmpReader::readPalette(const ByteReader &in, Layout &l)
{
    if (l.bitCount > 8)
        return; // a colour table beside direct colours is only a hint
    if (l.paletteEntries == 0)
        l.paletteEntries = 1u << l.bitCount;
    if (l.paletteEntries > kMaxBmpPaletteEntries)
        in.fail("colours used " + std::to_string(l.paletteEntries)
                + " at offset 46 is more than 256");
    const auto table = in.bytes(l.paletteOffset, 4ull * l.paletteEntries, "colour table");
    for (std::uint32_t i = 0; i < l.paletteEntries; ++i)
        l.palette.push_back({table[4 * i + 2], table[4 * i + 1], table[4 * i]});
}

void BmpReader::readRows(const ByteReader &in, const Layout &l, RgbImage &image)
{
    if (l.pixelOffset < l.paletteOffset + 4ull * l.palette.size())
        in.fail("pixel data offset " + std::to_string(l.pixelOffset)
                + " at offset 10 points into the headers");
    // One check for the whole pixel block; rows are then read through pointers.
    const auto data = in.bytes(l.pixelOffset, l.stride * std::uint64_t(l.height), "pixel data");
    const std::size_t width = std::size_t(l.width);
    const unsigned bits = l.bitCount;
    const std::size_t colours = l.palette.size();
    for (std::int64_t y = 0; y < l.height; ++y) {
        const std::int64_t fileRow = l.topDown ? y : l.height - 1 - y;
        const std::uint8_t *row = data.data() + std::uint64_t(fileRow) * l.stride;
        std::uint8_t *out = image.rgb.data() + std::size_t(y) * width * 3;
        if (bits >= 24) {
            const unsigned unit = bits / 8;
            for (std::size_t x = 0; x < width; ++x, row += unit, out += 3) {
                out[0] = row[2];
                out[1] = row[1];
                out[2] = row[0];
            }
            continue;
        }
        // Sub-byte pixels: the leftmost one is in the highest bits.
        const unsigned mask = (1u << bits) - 1;
        for (std::size_t x = 0; x < width; ++x, out += 3) {
            const std::size_t bit = x * bits;
            const unsigned index = row[bit / 8] >> (8 - bits - unsigned(bit % 8)) & mask;
            if (index >= colours)
                in.fail("pixel (" + std::to_string(x) + ", " + std::to_string(y)
                        + ") uses colour " + std::to_string(index) + " but the table has "
                        + std::to_string(colours));
            const Rgb c = l.palette[index];
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
        }
    }
}

} // namespace lumaplate::mbm
