#pragma once

#include "DepthTable.h"
#include "RgbImage.h"

#include <cstdint>
#include <vector>

namespace lumaplate::mbm {

// Turns 8-bit RGB into the stored pixel buffer of a depth (rows top first,
// every unused bit and byte 1) and back into RGB.
class PixelPacker {
public:
    static std::vector<std::uint8_t> pack(const RgbImage &image, const DepthMode &mode);
    static RgbImage unpack(const std::vector<std::uint8_t> &pixels, int width, int height,
                           const DepthMode &mode);

    // One colour as the stored value at depths up to 16 bpp.
    static std::uint32_t storedValue(Rgb c, const DepthMode &mode);
    // A stored value back to RGB at depths up to 16 bpp.
    static Rgb expand(std::uint32_t value, const DepthMode &mode);
};

} // namespace lumaplate::mbm
