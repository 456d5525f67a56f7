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

void put32(std::vector<std::uint8_t> &out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

void checkSize(int width, int height)
{
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension
        || std::int64_t(width) * height > kMaxPixels)
        throw MbmError(ErrorKind::BadArgument, "bitmap size " + std::to_string(width) + " x "
                                                   + std::to_string(height) + " is out of range");
}

} // namespace

void MbmWriter::addImage(const RgbImage &image, const DepthMode &mode, Twips twips)
{
    checkSize(image.width, image.height);
    addPixels(PixelPacker::pack(image, mode), image.width, image.height, mode, twips);
}

void MbmWriter::addPixels(const std::vector<std::uint8_t> &pixels, int width, int height,
                          const DepthMode &mode, Twips twips)
{
    checkSize(width, height);
    if (pixels.size() != scanlineBytes(std::uint64_t(width), mode.bpp) * std::uint64_t(height))
        throw MbmError(ErrorKind::BadArgument, "pixel buffer does not match the bitmap size");
    std::optional<std::vector<std::uint8_t>> packed;
    if (m_compress)
        packed = RleEncoder::encode(mode.compression, pixels);
    const std::vector<std::uint8_t> &data = packed ? *packed : pixels;
    std::vector<std::uint8_t> record;
    record.reserve(kBitmapHeaderLength + data.size());
    put32(record, std::uint32_t(kBitmapHeaderLength + data.size()));
    put32(record, kBitmapHeaderLength);
    put32(record, std::uint32_t(width));
    put32(record, std::uint32_t(height));
    put32(record, std::uint32_t(twips.width));
    put32(record, std::uint32_t(twips.height));
    put32(record, mode.bpp);
    put32(record, mode.colourFlag);
    put32(record, 0); // palette entries: never stored in the file
    put32(record, std::uint32_t(packed ? mode.compression : Compression::None));
    record.insert(record.end(), data.begin(), data.end());
    m_records.push_back(std::move(record));
}

std::vector<std::uint8_t> MbmWriter::bytes() const
{
    if (m_records.empty())
        throw MbmError(ErrorKind::BadArgument, "an MBM file needs at least one bitmap");
    std::uint64_t trailer = 20;
    for (const auto &r : m_records)
        trailer += r.size();
    if (trailer + 4 + 4 * m_records.size() > std::numeric_limits<std::uint32_t>::max())
        throw MbmError(ErrorKind::BadDestination, "the bitmaps need more than 4 GB");
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(trailer) + 4 + 4 * m_records.size());
    put32(out, kFileStoreUid);
    put32(out, kMultiBitmapUid);
    put32(out, 0);
    put32(out, UidChecksum::compute(kFileStoreUid, kMultiBitmapUid, 0));
    put32(out, std::uint32_t(trailer));
    for (const auto &r : m_records)
        out.insert(out.end(), r.begin(), r.end());
    put32(out, std::uint32_t(m_records.size()));
    std::uint32_t offset = 20;
    for (const auto &r : m_records) {
        put32(out, offset);
        offset += std::uint32_t(r.size());
    }
    return out;
}

} // namespace lumaplate::mbm
