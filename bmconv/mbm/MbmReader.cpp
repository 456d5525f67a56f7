/*
 * Turns the bytes of an MBM file into checked records and, on request, into pixels. The
 * constructor picks a layout from UID1, collects the bitmap offsets, reads one record per offset
 * in table order and then compares the records with each other. Fields read through field() also
 * go to the optional sink, so a dump and a plain read share the same parsing. The pixel methods
 * run on the finished records and rely on their checks: a known depth mode, a positive size and a
 * data range inside the file.
 */
#include "MbmReader.h"

#include "FieldSink.h"
#include "Limits.h"
#include "PixelPacker.h"
#include "RleDecoder.h"
#include "UidChecksum.h"

#include <algorithm>
#include <cstdio>

namespace lumaplate::mbm {
namespace {

std::string hex(std::uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", v);
    return text;
}

std::string at(std::uint64_t offset)
{
    return " at offset " + std::to_string(offset);
}

std::string bitmapLabel(std::size_t index)
{
    return "bitmap " + std::to_string(index);
}

} // namespace

MbmReader::MbmReader(std::span<const std::uint8_t> file, std::string name, FieldSink* sink)
    : m_in(file, std::move(name)), m_sink(sink)
{
    if (file.size() > kMaxFileBytes)
        m_in.fail("file of " + std::to_string(file.size()) + " bytes exceeds the limit of " +
                  std::to_string(kMaxFileBytes));
    // Peeked at without the sink, since the layout method chosen here reads UID1 again and reports
    // it. Anything but the ROM UID goes down the file store path, which refuses it if it is not
    // kFileStoreUid.
    const bool rom = m_in.u32(0, "UID1") == kRomImageUid;
    m_kind = rom ? StoreKind::RomImage : StoreKind::FileStore;
    const std::vector<std::uint64_t> offsets = rom ? readRomLayout() : readFileStoreLayout();
    // Records of a file store lie between the file header and the trailer.
    const std::uint64_t limit = rom ? m_in.size() : m_in.u32(16, "trailer offset");
    for (std::size_t i = 0; i < offsets.size(); ++i)
        m_records.push_back(readRecord(i, offsets[i], limit));
    checkNoOverlap();
}

// Reports the value to the sink before the caller has judged it, so a dump still shows the field
// that gets a file refused.
std::uint32_t MbmReader::field(std::uint64_t offset, std::string_view name, std::string_view note)
{
    const std::uint32_t value = m_in.u32(offset, name);
    if (m_sink) m_sink->field(offset, 4, name, value, note);
    return value;
}

std::vector<std::uint64_t> MbmReader::readFileStoreLayout()
{
    if (m_sink) m_sink->section("file store header");
    const std::uint32_t uid1 = field(0, "UID1", "file store");
    if (uid1 != kFileStoreUid)
        m_in.fail("UID1 " + hex(uid1) + at(0) + " is not " + hex(kFileStoreUid) +
                  ": not an MBM file");
    const std::uint32_t uid2 = field(4, "UID2", "multi-bitmap file");
    if (uid2 != kMultiBitmapUid)
        m_in.fail("UID2 " + hex(uid2) + at(4) + " is not " + hex(kMultiBitmapUid) +
                  ": not a multi-bitmap file");
    const std::uint32_t uid3 = field(8, "UID3");
    const std::uint32_t expected = UidChecksum::compute(uid1, uid2, uid3);
    const std::uint32_t checksum = field(12, "UID checksum");
    if (checksum != expected)
        m_in.fail("UID checksum " + hex(checksum) + at(12) + " does not match the UIDs (expected " +
                  hex(expected) + ")");
    const std::uint32_t trailer = field(16, "trailer offset");
    if (trailer < 20)
        m_in.fail("trailer offset " + std::to_string(trailer) + at(16) +
                  " points into the file header");
    if (m_sink) m_sink->section("trailer");
    return readOffsets(trailer, 20);
}

std::vector<std::uint64_t> MbmReader::readRomLayout()
{
    if (m_sink) m_sink->section("ROM image header");
    field(0, "UID1", "ROM image");
    // The count is needed early, to find where the offset table ends: with 3 bitmaps it covers
    // bytes 8 to 19, so no record may start before 20. The 64-bit type keeps 4 * count from
    // wrapping, as readOffsets() tests the count only later.
    const std::uint64_t count = m_in.u32(4, "bitmap count");
    return readOffsets(4, 8 + 4 * count);
}

// Reads the table of 32-bit offsets that follows the count at countOffset. first is the lowest
// offset a record may have; the upper end is tested in readRecord(), once the record's length is
// known.
std::vector<std::uint64_t> MbmReader::readOffsets(std::uint64_t countOffset, std::uint64_t first)
{
    const std::uint32_t count = field(countOffset, "bitmap count");
    if (count == 0)
        m_in.fail("bitmap count" + at(countOffset) + " is 0: the file holds no bitmaps");
    if (count > kMaxBitmaps)
        m_in.fail("bitmap count " + std::to_string(count) + at(countOffset) +
                  " exceeds the limit of " + std::to_string(kMaxBitmaps));
    m_in.bytes(countOffset + 4, 4ull * count, "bitmap offset table");
    std::vector<std::uint64_t> offsets;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t where = countOffset + 4 + 4ull * i;
        const std::uint32_t offset = field(where, bitmapLabel(i) + " offset");
        if (offset < first)
            m_in.fail(bitmapLabel(i) + " offset " + std::to_string(offset) + at(where) +
                      " points into the file header");
        offsets.push_back(offset);
    }
    return offsets;
}

// Builds one record in steps that lean on each other: the length is tested before the header size
// is subtracted from it, and checkHeader() runs before the depth mode and pixel size are worked
// out.
BitmapRecord MbmReader::readRecord(std::size_t index, std::uint64_t offset, std::uint64_t limit)
{
    const std::string label = bitmapLabel(index);
    if (m_sink) m_sink->section(label);
    BitmapRecord r;
    r.offset = offset;
    if (m_kind == StoreKind::RomImage) readRomObject(offset, label);
    // A ROM record holds the same header 20 bytes into its in-memory object.
    const std::uint64_t headerOffset = m_kind == StoreKind::RomImage ? offset + 20 : offset;
    r.headerOffset = headerOffset;
    r.header = readHeader(headerOffset, label);
    if (r.header.recordLength < kBitmapHeaderLength)
        m_in.fail(label + ": record length " + std::to_string(r.header.recordLength) +
                  at(headerOffset) + " is shorter than its 40-byte header");
    // The record length counts the 40-byte header and the data in both layouts, but not the other
    // 28 bytes of a ROM object. A length of 140 means 100 data bytes, ending at offset + 140 in a
    // file store and at offset + 168 in a ROM image.
    r.dataOffset =
        m_kind == StoreKind::RomImage ? offset + kRomObjectBytes : offset + kBitmapHeaderLength;
    r.dataLength = r.header.recordLength - kBitmapHeaderLength;
    if (r.end() > limit)
        m_in.fail(label + at(offset) + " is " + std::to_string(r.end() - offset) +
                  " bytes long and runs past the " +
                  (m_kind == StoreKind::RomImage ? "end of the file" : "trailer") + at(limit));
    checkHeader(r, label);
    // Unknown depths and sizes below 1 are refused by now, so mode is not null and the casts to
    // unsigned keep the value.
    r.mode = findDepthMode(r.header.bpp, r.header.colourFlag);
    r.pixelBytes =
        scanlineBytes(std::uint64_t(r.header.width), r.header.bpp) * std::uint64_t(r.header.height);
    // Raw data must fill the decoded buffer exactly, since pixels() hands it out as it is. The
    // length of compressed data does not give the decoded size, so the decoder is told pixelBytes
    // instead.
    if (r.header.compression == 0 && r.dataLength != r.pixelBytes)
        m_in.fail(label + ": uncompressed data" + at(r.dataOffset) + " is " +
                  std::to_string(r.dataLength) + " bytes, a " + std::to_string(r.header.width) +
                  " x " + std::to_string(r.header.height) + " bitmap at " +
                  std::string(r.mode->name) + " needs " + std::to_string(r.pixelBytes));
    return r;
}

// Checks the 68-byte object around a ROM bitmap's header. The display mode and scanline bytes are
// read for the sink alone; depth and row size come from the header.
void MbmReader::readRomObject(std::uint64_t offset, const std::string& label)
{
    m_in.bytes(offset, kRomObjectBytes, label + " ROM object");
    if (field(offset, "ROM bitmap UID") != kRomBitmapUid)
        m_in.fail(label + at(offset) + " does not start with " + hex(kRomBitmapUid));
    field(offset + 4, "display mode");
    field(offset + 16, "scanline bytes");
    if (field(offset + 64, "data offset in record") != kRomObjectBytes)
        m_in.fail(label + ": data offset" + at(offset + 64) + " is not " +
                  std::to_string(kRomObjectBytes));
}

BitmapHeader MbmReader::readHeader(std::uint64_t o, const std::string& label)
{
    m_in.bytes(o, kBitmapHeaderLength, label + " header");
    BitmapHeader h;
    h.recordLength = field(o, "record length");
    h.headerLength = field(o + 4, "header length");
    h.width = std::int32_t(field(o + 8, "width"));
    h.height = std::int32_t(field(o + 12, "height"));
    h.twipsWidth = std::int32_t(field(o + 16, "width in twips"));
    h.twipsHeight = std::int32_t(field(o + 20, "height in twips"));
    h.bpp = field(o + 24, "bits per pixel");
    h.colourFlag = field(o + 28, "colour flag");
    h.paletteEntries = field(o + 32, "palette entries");
    // Looked up first because field() takes the name as its note. The pointer may be null here;
    // checkDepth() refuses such a value after the sink has seen it.
    const CompressionInfo* c = findCompression(m_in.u32(o + 36, "compression"));
    h.compression = field(o + 36, "compression", c ? c->name : "unknown");
    return h;
}

void MbmReader::checkHeader(const BitmapRecord& r, const std::string& label) const
{
    const BitmapHeader& h = r.header;
    const std::uint64_t o = r.headerOffset;
    if (h.headerLength != kBitmapHeaderLength)
        m_in.fail(label + ": header length " + std::to_string(h.headerLength) + at(o + 4) +
                  " is not 40");
    // The sides are bounded first and the product is taken in 64 bits, so it cannot overflow.
    // 32768 x 512 is exactly the 16777216 pixels allowed, while 32768 x 32768 passes both side
    // limits and fails on the product.
    if (h.width <= 0 || h.height <= 0 || h.width > kMaxDimension || h.height > kMaxDimension ||
        std::int64_t(h.width) * h.height > kMaxPixels)
        m_in.fail(label + ": size " + std::to_string(h.width) + " x " + std::to_string(h.height) +
                  at(o + 8) + " is outside 1 x 1 to " + std::to_string(kMaxDimension) + " x " +
                  std::to_string(kMaxDimension) + " and " + std::to_string(kMaxPixels) + " pixels");
    if (h.paletteEntries != 0)
        m_in.fail(label + ": palette entry count " + std::to_string(h.paletteEntries) + at(o + 32) +
                  " is not 0");
    checkDepth(r, label);
}

void MbmReader::checkDepth(const BitmapRecord& r, const std::string& label) const
{
    const BitmapHeader& h = r.header;
    const std::uint64_t o = r.headerOffset;
    const DepthMode* mode = findDepthMode(h.bpp, h.colourFlag);
    if (!mode)
        m_in.fail(ErrorKind::InvalidMode, label + ": " + std::to_string(h.bpp) + " bpp" +
                                              at(o + 24) + " with colour flag " +
                                              std::to_string(h.colourFlag) + at(o + 28) +
                                              " is not a known depth");
    const CompressionInfo* c = findCompression(h.compression);
    if (!c)
        m_in.fail(ErrorKind::UnknownCompression, label + ": compression " +
                                                     std::to_string(h.compression) + at(o + 36) +
                                                     " is unknown");
    // Uncompressed data is accepted at any known depth; otherwise the scheme must be the one the
    // depth mode names.
    if (c->type != Compression::None && c->type != mode->compression)
        m_in.fail(ErrorKind::UnknownCompression, label + ": " + std::string(c->name) + at(o + 36) +
                                                     " does not fit " + std::string(mode->name));
}

// Sorts pointers by start offset so that comparing neighbours is enough: if two records overlap,
// some adjacent pair does too. Two table entries with the same offset are refused as well, as a
// record is at least 40 bytes long.
void MbmReader::checkNoOverlap() const
{
    std::vector<const BitmapRecord*> sorted;
    for (const BitmapRecord& r : m_records)
        sorted.push_back(&r);
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const BitmapRecord* a, const BitmapRecord* b) { return a->offset < b->offset; });
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i]->offset < sorted[i - 1]->end()) {
            // The pointers lead into m_records, which no longer grows, so the subtraction gives
            // back the bitmap's index in the offset table.
            const auto index = [&](const BitmapRecord* r) {
                return std::size_t(r - m_records.data());
            };
            m_in.fail(bitmapLabel(index(sorted[i])) + at(sorted[i]->offset) + " overlaps " +
                      bitmapLabel(index(sorted[i - 1])) + at(sorted[i - 1]->offset));
        }
    }
}

std::vector<std::uint8_t> MbmReader::pixels(std::size_t index) const
{
    const BitmapRecord& r = m_records.at(index);
    const ByteReader data = m_in.sub(r.dataOffset, r.dataLength, "pixel data",
                                     ErrorKind::Decompression, bitmapLabel(index));
    if (r.header.compression == 0) {
        const auto bytes = data.bytes(0, r.dataLength, "pixel data");
        return {bytes.begin(), bytes.end()};
    }
    return RleDecoder::decode(Compression(r.header.compression), data, r.pixelBytes);
}

ByteReader MbmReader::pixelData(std::size_t index) const
{
    const BitmapRecord& r = m_records.at(index);
    return m_in.sub(r.dataOffset, r.dataLength, "pixel data", ErrorKind::Decompression,
                    bitmapLabel(index));
}

void MbmReader::checkPixels(std::size_t index) const
{
    const BitmapRecord& r = m_records.at(index);
    const ByteReader data = pixelData(index);
    if (r.header.compression == 0) {
        data.bytes(0, r.dataLength, "pixel data");
        return;
    }
    RleRowDecoder rows(Compression(r.header.compression), data, r.pixelBytes);
    // Whole rows per block, so every block is a whole number of units.
    const std::uint64_t stride = r.pixelBytes / std::uint64_t(r.header.height);
    // A 1000-byte row gives 65 rows and a 65000-byte block. A row longer than 65536 bytes would
    // give 0 rows and an empty block, and the loop below would never end, hence the lower bound of
    // 1.
    const std::uint64_t rowsPerBlock = std::max<std::uint64_t>(1, (1 << 16) / stride);
    std::vector<std::uint8_t> block(std::size_t(stride * rowsPerBlock));
    for (std::uint64_t left = r.pixelBytes; left > 0;) {
        const std::uint64_t n = std::min<std::uint64_t>(left, block.size());
        rows.read(block.data(), n);
        left -= n;
    }
    rows.finish();
}

StoredPixels MbmReader::storedPixels(std::size_t index) const
{
    const BitmapRecord& r = m_records.at(index);
    if (r.header.compression != 0) return StoredPixels(pixels(index));
    const ByteReader data = m_in.sub(r.dataOffset, r.dataLength, "pixel data",
                                     ErrorKind::Decompression, bitmapLabel(index));
    // Only a view of the caller's file bytes, so those must outlive the result and not just the
    // reader. The decoded copy returned above lives inside its StoredPixels.
    return StoredPixels(data.bytes(0, r.dataLength, "pixel data"));
}

RgbImage MbmReader::image(std::size_t index) const
{
    const BitmapRecord& r = m_records.at(index);
    return PixelPacker::unpack(pixels(index), r.header.width, r.header.height, *r.mode);
}

} // namespace lumaplate::mbm
