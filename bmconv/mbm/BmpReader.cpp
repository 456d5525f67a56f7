/*
 * Decodes uncompressed BMP pictures into RGB rows, top row first, three bytes a pixel.
 * BmpReader::read converts a whole picture already in memory, while BmpRowSource opens a file and
 * converts one row per readRow call, so that a large picture is never held whole. Both take the
 * same path: readLayout checks the headers, readPalette loads the colour table, the pixel block is
 * checked against the file's size, and convertRow then reads through plain pointers. That last
 * step has no bounds checks on the row, so the earlier ones must come first.
 */
#include "BmpReader.h"

#include "FileIo.h"
#include "Limits.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <vector>

namespace lumaplate::mbm {

// The header fields the decoding needs, with offsets counted from the start of the file. The sizes
// are 64 bits wide so that products such as stride times height are not cut short.
struct BmpReader::Layout
{
    std::int64_t width = 0;
    std::int64_t height = 0; // always positive here
    bool topDown = false;
    std::uint32_t bitCount = 0;
    std::uint64_t paletteOffset = 0;
    // Taken from the header and left unchecked for 24 and 32 bits; palette.size() is the number of
    // colours really loaded.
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

// The longer headers begin with the same 40 bytes, so the fixed offsets in readLayout hold for
// each accepted size.
bool knownInfoSize(std::uint32_t size)
{
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

std::int32_t twipsOf(std::int64_t pixels, std::int32_t pixelsPerMetre)
{
    // No usable resolution gives a size of 0 and avoids a division by zero. Otherwise 100 pixels
    // at 2835 give 144000000 / 254 = 566929, then 566929 / 2835 = 199.
    if (pixelsPerMetre <= 0) return 0;
    // The converter's own arithmetic, divisions in this order. It behaves as
    // if the field were pixels per decimetre; files on phones carry it so.
    const std::int64_t twips = pixels * 1440000 / 254 / pixelsPerMetre;
    // At a resolution of 1 the result is about 5669 times the pixel count, which may not fit 32
    // bits, so it is capped.
    return std::int32_t(std::min<std::int64_t>(twips, std::numeric_limits<std::int32_t>::max()));
}

// The masks start at 14 + 40 = 54 both when they follow a 40-byte header and when they are part of
// a longer one. The accepted values mean blue, green, red in file order, which is how convertRow
// reads direct colours.
void checkCompression(const ByteReader& in, std::uint32_t compression, std::uint32_t bitCount)
{
    if (compression == kBiRgb) return;
    // 32-bit pictures often come as "bit fields" with the plain masks.
    if (compression == kBiBitfields && bitCount == 32 && in.u32(54, "red mask") == 0x00FF0000 &&
        in.u32(58, "green mask") == 0x0000FF00 && in.u32(62, "blue mask") == 0x000000FF)
        return;
    in.fail(ErrorKind::UnknownCompression,
            "compression " + std::to_string(compression) +
                " at offset 30 is not supported (only uncompressed pictures are)");
}

} // namespace

Twips BmpPicture::twips() const
{
    return {twipsOf(image.width, pixelsPerMetreX), twipsOf(image.height, pixelsPerMetreY)};
}

BmpPicture BmpReader::read(std::span<const std::uint8_t> file, const std::string& name)
{
    const ByteReader in(file, name);
    if (file.size() > kMaxFileBytes)
        in.fail("file of " + std::to_string(file.size()) + " bytes exceeds the limit of " +
                std::to_string(kMaxFileBytes));
    Layout layout = readLayout(in);
    readPalette(in, layout);
    BmpPicture picture;
    // Allocated only after readLayout has limited the dimensions, so a false header can't ask for
    // any amount of memory.
    picture.image = RgbImage(int(layout.width), int(layout.height));
    picture.pixelsPerMetreX = layout.ppmX;
    picture.pixelsPerMetreY = layout.ppmY;
    readRows(in, layout, picture.image);
    return picture;
}

BmpReader::Layout BmpReader::readLayout(const ByteReader& in)
{
    if (in.u16(0, "BMP signature") != 0x4D42)
        in.fail("not a BMP picture: no 'BM' signature at offset 0");
    Layout l;
    const std::uint32_t infoSize = in.u32(14, "BMP info header size");
    if (!knownInfoSize(infoSize))
        in.fail("BMP info header size " + std::to_string(infoSize) +
                " at offset 14 is not supported");
    // Makes sure the whole header lies in the file before its fields are used.
    in.bytes(14, infoSize, "BMP info header");
    l.width = in.i32(18, "width");
    // Held in 64 bits because the lowest 32-bit value has no positive counterpart in 32 bits. A
    // negative height marks rows stored top first.
    const std::int64_t height = in.i32(22, "height");
    l.topDown = height < 0;
    l.height = l.topDown ? -height : height;
    if (l.width <= 0 || l.height <= 0 || l.width > kMaxDimension || l.height > kMaxDimension ||
        l.width * l.height > kMaxPixels)
        in.fail("picture size " + std::to_string(l.width) + " x " + std::to_string(height) +
                " at offset 18 is outside 1 x 1 to " + std::to_string(kMaxDimension) + " x " +
                std::to_string(kMaxDimension) + " and " + std::to_string(kMaxPixels) + " pixels");
    l.bitCount = in.u16(28, "bit count");
    if (l.bitCount != 1 && l.bitCount != 4 && l.bitCount != 8 && l.bitCount != 24 &&
        l.bitCount != 32)
        in.fail(std::to_string(l.bitCount) +
                "-bit pictures (bit count at offset 28) are not supported; use 1, 4, 8, 24 "
                "or 32 bits");
    const std::uint32_t compression = in.u32(30, "compression");
    checkCompression(in, compression, l.bitCount);
    l.ppmX = in.i32(38, "horizontal pixels per metre");
    l.ppmY = in.i32(42, "vertical pixels per metre");
    l.paletteEntries = in.u32(46, "colours used");
    // Masks after a 40-byte header take 12 bytes and push the table from 54 to 66; longer headers
    // already include them.
    l.paletteOffset = 14 + infoSize + (compression == kBiBitfields && infoSize == 40 ? 12 : 0);
    l.pixelOffset = in.u32(10, "pixel data offset");
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) /
    // 32 = 4 units, so 16 bytes.
    l.stride = (std::uint64_t(l.width) * l.bitCount + 31) / 32 * 4;
    return l;
}

void BmpReader::readPalette(const ByteReader& in, Layout& l)
{
    if (l.bitCount > 8) return; // a colour table beside direct colours is only a hint
    // A count of zero stands for the full table, such as 16 colours at 4 bits.
    if (l.paletteEntries == 0) l.paletteEntries = 1u << l.bitCount;
    if (l.paletteEntries > kMaxBmpPaletteEntries)
        in.fail("colours used " + std::to_string(l.paletteEntries) +
                " at offset 46 is more than 256");
    // Each entry is four bytes: blue, green, red and one that is not used.
    const auto table = in.bytes(l.paletteOffset, 4ull * l.paletteEntries, "colour table");
    for (std::uint32_t i = 0; i < l.paletteEntries; ++i)
        l.palette.push_back({table[4 * i + 2], table[4 * i + 1], table[4 * i]});
}

void BmpReader::readRows(const ByteReader& in, const Layout& l, RgbImage& image)
{
    if (l.pixelOffset < l.paletteOffset + 4ull * l.palette.size())
        in.fail("pixel data offset " + std::to_string(l.pixelOffset) +
                " at offset 10 points into the headers");
    // One check for the whole pixel block; rows are then read through pointers.
    const auto data = in.bytes(l.pixelOffset, l.stride * std::uint64_t(l.height), "pixel data");
    for (std::int64_t y = 0; y < l.height; ++y) {
        // Bottom-up files store the last row first: with a height of 3, y = 0 is file row 2.
        const std::int64_t fileRow = l.topDown ? y : l.height - 1 - y;
        convertRow(in, l, data.data() + std::uint64_t(fileRow) * l.stride, y,
                   image.rgb.data() + std::size_t(y) * std::size_t(l.width) * 3);
    }
}

void BmpReader::convertRow(const ByteReader& in, const Layout& l, const std::uint8_t* row,
                           std::int64_t y, std::uint8_t* out)
{
    const std::size_t width = std::size_t(l.width);
    const unsigned bits = l.bitCount;
    const std::size_t colours = l.palette.size();
    if (bits >= 24) {
        // Three or four bytes a pixel; the fourth is skipped.
        const unsigned unit = bits / 8;
        for (std::size_t x = 0; x < width; ++x, row += unit, out += 3) {
            out[0] = row[2];
            out[1] = row[1];
            out[2] = row[0];
        }
        return;
    }
    // Sub-byte pixels: the leftmost one is in the highest bits.
    const unsigned mask = (1u << bits) - 1;
    for (std::size_t x = 0; x < width; ++x, out += 3) {
        // At 4 bits, pixel 1 starts at bit 4 of byte 0 and is shifted by 8 - 4 - 4 = 0, while
        // pixel 2 is in byte 1, shifted by 4.
        const std::size_t bit = x * bits;
        const unsigned index = row[bit / 8] >> (8 - bits - unsigned(bit % 8)) & mask;
        // A table may be shorter than the bit count allows, so each index is checked before the
        // lookup.
        if (index >= colours)
            in.fail("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") uses colour " +
                    std::to_string(index) + " but the table has " + std::to_string(colours));
        const Rgb c = l.palette[index];
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
    }
}

namespace {

// Files up to this size are read whole; the headers and colour table of a
// larger one always lie in its first block.
constexpr std::uint64_t kWholeFileBytes = 1 << 20;
// The longest headers with 256 colours end at 14 + 124 + 1024 = 1162 bytes, far inside this block.
constexpr std::uint64_t kHeaderBlockBytes = 1 << 16;

} // namespace

// Either bytes holds the whole file and the stream is closed, or the stream stays open and row
// takes one stored row at a time.
struct BmpRowSource::State
{
    std::string name;
    std::vector<std::uint8_t> bytes; // the whole file, or its first block
    bool whole = true;
    std::ifstream file;
    std::vector<std::uint8_t> row;
    BmpPicture info; // size and resolution; no pixels
    BmpReader::Layout layout;
};

BmpRowSource::BmpRowSource(const std::string& path) : m_state(std::make_unique<State>())
{
    m_state->name = path;
    std::uint64_t size = 0;
    m_state->file = FileIo::open(path, size);
    m_state->whole = size <= kWholeFileBytes;
    m_state->bytes.resize(std::size_t(m_state->whole ? size : kHeaderBlockBytes));
    if (!m_state->file.read(reinterpret_cast<char*>(m_state->bytes.data()),
                            std::streamsize(m_state->bytes.size())))
        throw MbmError(ErrorKind::BadSource, path + ": cannot read the file");
    if (m_state->whole) m_state->file.close();
    const ByteReader in(m_state->bytes, path);
    BmpReader::Layout& l = m_state->layout;
    l = BmpReader::readLayout(in);
    BmpReader::readPalette(in, l);
    if (l.pixelOffset < l.paletteOffset + 4ull * l.palette.size())
        in.fail("pixel data offset " + std::to_string(l.pixelOffset) +
                " at offset 10 points into the headers");
    const std::uint64_t need = l.stride * std::uint64_t(l.height);
    // For a larger file bytes is only the first block, so the pixel range is compared with the
    // real file size instead. Testing the offset first keeps size - l.pixelOffset from wrapping
    // below zero.
    if (m_state->whole) {
        in.bytes(l.pixelOffset, need, "pixel data");
    } else if (l.pixelOffset > size || need > size - l.pixelOffset) {
        // The same words as the whole-file check.
        if (l.pixelOffset > size)
            in.fail("pixel data at offset " + std::to_string(l.pixelOffset) +
                    " lies past the end (" + std::to_string(size) + " bytes)");
        in.fail("pixel data at offset " + std::to_string(l.pixelOffset) + " needs " +
                std::to_string(need) + " bytes, " + std::to_string(size - l.pixelOffset) +
                " remain");
    }
    m_state->info.image.width = int(l.width);
    m_state->info.image.height = int(l.height);
    m_state->info.pixelsPerMetreX = l.ppmX;
    m_state->info.pixelsPerMetreY = l.ppmY;
    m_state->row.resize(std::size_t(l.stride));
}

// Defined here because destroying m_state needs the complete State.
BmpRowSource::~BmpRowSource() = default;

int BmpRowSource::width() const
{
    return m_state->info.image.width;
}

int BmpRowSource::height() const
{
    return m_state->info.image.height;
}

Twips BmpRowSource::twips() const
{
    return m_state->info.twips();
}

// Writes width() * 3 bytes to rgb. Rows may be asked for in any order, but y must be from 0 to
// height() - 1, as it is not checked.
void BmpRowSource::readRow(int y, std::uint8_t* rgb)
{
    const BmpReader::Layout& l = m_state->layout;
    const std::int64_t fileRow = l.topDown ? y : l.height - 1 - y;
    const std::uint64_t at = l.pixelOffset + std::uint64_t(fileRow) * l.stride;
    const ByteReader in(m_state->bytes, m_state->name);
    if (m_state->whole) {
        BmpReader::convertRow(in, l, m_state->bytes.data() + at, y, rgb);
        return;
    }
    // Each row needs its own seek, since the rows of a bottom-up file are read backwards.
    m_state->file.seekg(std::streamoff(at));
    if (!m_state->file.read(reinterpret_cast<char*>(m_state->row.data()),
                            std::streamsize(l.stride)))
        throw MbmError(ErrorKind::BadSource, m_state->name + ": cannot read the file");
    BmpReader::convertRow(in, l, m_state->row.data(), y, rgb);
}

} // namespace lumaplate::mbm
