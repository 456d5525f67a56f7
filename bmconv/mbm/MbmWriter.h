#pragma once

#include "DepthTable.h"
#include "RgbImage.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace lumaplate::mbm {

struct Twips
{
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Builds a file-store MBM in memory, bitmap by bitmap, the way the
// converter lays it out. With compression on (the converter's default)
// each bitmap is offered to the encoder of its depth and stored raw only
// when the encoder gives up.
class MbmWriter
{
public:
    explicit MbmWriter(bool compress = true) : m_compress(compress) {}

    void addImage(const RgbImage& image, const DepthMode& mode, Twips twips);
    // pixels is the stored buffer: scanline bytes x height, padding included.
    void addPixels(const std::vector<std::uint8_t>& pixels, int width, int height,
                   const DepthMode& mode, Twips twips);

    std::size_t count() const { return m_records.size(); }
    std::vector<std::uint8_t> bytes() const;

private:
    bool m_compress;
    std::vector<std::vector<std::uint8_t>> m_records;
};

// The same file written straight to a seekable stream (a file), a bitmap at
// a time: only the pixels of the bitmap being added are held in memory.
class MbmStreamWriter
{
public:
    MbmStreamWriter(std::ostream& out, bool compress = true);

    void addPixels(const std::vector<std::uint8_t>& pixels, int width, int height,
                   const DepthMode& mode, Twips twips);
    // Writes the trailer; the file is whole only after this.
    void finish();

private:
    std::ostream& m_out;
    bool m_compress;
    std::uint64_t m_end = 20;
    std::vector<std::uint32_t> m_offsets;
};

} // namespace lumaplate::mbm
