/*
 * Lays out file-store MBMs: a 20-byte header, the records one after another, then a trailer with
 * the bitmap count and the record offsets. MbmWriter keeps finished records in memory and works
 * out the offsets in bytes(). MbmStreamWriter writes as it goes and returns to fill in each record
 * header and, in finish(), the file header. Both use the same helpers and size checks, and the
 * field order must match what MbmReader reads.
 */
#include "MbmWriter.h"

#include "Limits.h"
#include "MbmError.h"
#include "MbmReader.h"
#include "PixelPacker.h"
#include "RleEncoder.h"
#include "UidChecksum.h"

#include <limits>
#include <string>

namespace lumaplate::mbm {
namespace {

// Least significant byte first: 0x10000037 is stored as 37 00 00 10.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

void checkSize(int width, int height)
{
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension ||
        std::int64_t(width) * height > kMaxPixels)
        throw MbmError(ErrorKind::BadArgument, "bitmap size " + std::to_string(width) + " x " +
                                                   std::to_string(height) + " is out of range");
}

void checkPixels(const std::vector<std::uint8_t>& pixels, int width, int height,
                 const DepthMode& mode)
{
    // Comes first because the casts below would turn a negative side into a huge unsigned one.
    checkSize(width, height);
    if (pixels.size() != scanlineBytes(std::uint64_t(width), mode.bpp) * std::uint64_t(height))
        throw MbmError(ErrorKind::BadArgument, "pixel buffer does not match the bitmap size");
}

std::vector<std::uint8_t> recordHeader(std::uint64_t dataSize, int width, int height,
                                       const DepthMode& mode, Twips twips, bool compressed)
{
    std::vector<std::uint8_t> record;
    put32(record, std::uint32_t(kBitmapHeaderLength + dataSize));
    put32(record, kBitmapHeaderLength);
    put32(record, std::uint32_t(width));
    put32(record, std::uint32_t(height));
    put32(record, std::uint32_t(twips.width));
    put32(record, std::uint32_t(twips.height));
    put32(record, mode.bpp);
    put32(record, mode.colourFlag);
    put32(record, 0); // palette entries: never stored in the file
    put32(record, std::uint32_t(compressed ? mode.compression : Compression::None));
    return record;
}

void write(std::ostream& out, const std::vector<std::uint8_t>& bytes)
{
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<std::uint8_t> fileHeader(std::uint64_t trailer)
{
    std::vector<std::uint8_t> out;
    put32(out, kFileStoreUid);
    put32(out, kMultiBitmapUid);
    put32(out, 0);
    put32(out, UidChecksum::compute(kFileStoreUid, kMultiBitmapUid, 0));
    put32(out, std::uint32_t(trailer));
    return out;
}

// trailer + 4 + 4 * count is the length of the whole file. Holding it within 32 bits is what keeps
// the casts of offsets and record lengths lossless.
void checkFits(std::uint64_t trailer, std::size_t count)
{
    if (trailer + 4 + 4 * count > std::numeric_limits<std::uint32_t>::max())
        throw MbmError(ErrorKind::BadDestination, "the bitmaps need more than 4 GB");
}

} // namespace

void MbmWriter::addImage(const RgbImage& image, const DepthMode& mode, Twips twips)
{
    // Tested before packing, so that pack() does not run on an out-of-range size; addPixels()
    // tests again for callers who bring their own buffer.
    checkSize(image.width, image.height);
    addPixels(PixelPacker::pack(image, mode), image.width, image.height, mode, twips);
}

void MbmWriter::addPixels(const std::vector<std::uint8_t>& pixels, int width, int height,
                          const DepthMode& mode, Twips twips)
{
    checkPixels(pixels, width, height, mode);
    // Stays empty when compression is off or the encoder gives up, and the header then says None.
    std::optional<std::vector<std::uint8_t>> packed;
    if (m_compress) packed = RleEncoder::encode(mode.compression, pixels);
    const std::vector<std::uint8_t>& data = packed ? *packed : pixels;
    std::vector<std::uint8_t> record =
        recordHeader(data.size(), width, height, mode, twips, packed.has_value());
    record.insert(record.end(), data.begin(), data.end());
    m_records.push_back(std::move(record));
}

std::vector<std::uint8_t> MbmWriter::bytes() const
{
    if (m_records.empty())
        throw MbmError(ErrorKind::BadArgument, "an MBM file needs at least one bitmap");
    std::uint64_t trailer = 20;
    // Records of 140 and 60 bytes put the trailer at 220, give the offsets 20 and 160, and make a
    // file of 232 bytes.
    for (const auto& r : m_records)
        trailer += r.size();
    checkFits(trailer, m_records.size());
    std::vector<std::uint8_t> out = fileHeader(trailer);
    out.reserve(std::size_t(trailer) + 4 + 4 * m_records.size());
    for (const auto& r : m_records)
        out.insert(out.end(), r.begin(), r.end());
    put32(out, std::uint32_t(m_records.size()));
    std::uint32_t offset = 20;
    for (const auto& r : m_records) {
        put32(out, offset);
        offset += std::uint32_t(r.size());
    }
    return out;
}

MbmStreamWriter::MbmStreamWriter(std::ostream& out, bool compress)
    : m_out(out), m_compress(compress)
{
    // Later seeks are absolute, so the stream must stand at its start here; these 20 bytes match
    // the initial m_end.
    write(m_out, fileHeader(0)); // the trailer offset is filled in by finish()
}

void MbmStreamWriter::addPixels(const std::vector<std::uint8_t>& pixels, int width, int height,
                                const DepthMode& mode, Twips twips)
{
    checkPixels(pixels, width, height, mode);
    // Tested with the raw size, the upper bound, as the packed size is not known yet.
    checkFits(m_end + kBitmapHeaderLength + pixels.size(), m_offsets.size() + 1);
    const std::uint64_t start = m_end;
    // Holds the place of the 40-byte header until the data size and compression are known.
    write(m_out, recordHeader(0, width, height, mode, twips, false));
    std::optional<std::uint64_t> packed;
    if (m_compress) packed = RleEncoder::encode(mode.compression, pixels, m_out);
    if (!packed) {
        // Over whatever the encoder wrote before it gave up; never longer.
        m_out.seekp(std::streamoff(start + kBitmapHeaderLength));
        write(m_out, pixels);
    }
    const std::uint64_t size = packed ? *packed : pixels.size();
    m_out.seekp(std::streamoff(start));
    write(m_out, recordHeader(size, width, height, mode, twips, packed.has_value()));
    m_end = start + kBitmapHeaderLength + size;
    // Rewriting the header left the position at the start of the data; the next bitmap or the
    // trailer has to go behind the record.
    m_out.seekp(std::streamoff(m_end));
    m_offsets.push_back(std::uint32_t(start));
    // Stream errors stick, so this one test covers the writes and seeks above. The offset is
    // already in the list, which makes size() - 1 this bitmap's index.
    if (!m_out)
        throw MbmError(ErrorKind::BadDestination,
                       "writing bitmap " + std::to_string(m_offsets.size() - 1) + " failed");
}

void MbmStreamWriter::finish()
{
    if (m_offsets.empty())
        throw MbmError(ErrorKind::BadArgument, "an MBM file needs at least one bitmap");
    std::vector<std::uint8_t> trailer;
    put32(trailer, std::uint32_t(m_offsets.size()));
    for (std::uint32_t offset : m_offsets)
        put32(trailer, offset);
    // Lands at m_end, where the last addPixels() left the position. A failure from here on is left
    // in the stream's state for the caller to read.
    write(m_out, trailer);
    m_out.seekp(0);
    write(m_out, fileHeader(m_end));
    m_out.seekp(0, std::ios::end);
}

} // namespace lumaplate::mbm
