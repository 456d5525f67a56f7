#pragma once

#include "DepthTable.h"
#include "RgbImage.h"

#include <cstdint>
#include <vector>

namespace lumaplate::mbm {

// Turns 8-bit RGB into the stored pixel buffer of a depth (rows top first,
// every unused bit and byte 1) and back into RGB.
class PixelPacker
{
public:
    static std::vector<std::uint8_t> pack(const RgbImage& image, const DepthMode& mode);
    static RgbImage unpack(const std::vector<std::uint8_t>& pixels, int width, int height,
                           const DepthMode& mode);

    // One row: width RGB pixels to stored bytes (padding left as it is), and
    // stored bytes back to RGB.
    static void packRow(const std::uint8_t* rgb, int width, const DepthMode& mode,
                        std::uint8_t* out);
    static void unpackRow(const std::uint8_t* stored, int width, const DepthMode& mode,
                          std::uint8_t* rgb);

    // One colour as the stored value at depths up to 16 bpp.
    static std::uint32_t storedValue(Rgb c, const DepthMode& mode);
    // A stored value back to RGB at depths up to 16 bpp.
    static Rgb expand(std::uint32_t value, const DepthMode& mode);
};

} // namespace lumaplate::mbm
