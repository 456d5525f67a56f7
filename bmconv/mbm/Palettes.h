#pragma once

#include "RgbImage.h"

#include <array>
#include <cstdint>

namespace lumaplate::mbm {

// The fixed 16- and 256-colour palettes of 4 and 8 bpp colour bitmaps, and
// the lookups that map a colour to an index the way the converter does.
class Palettes
{
public:
    static const std::array<Rgb, 16>& colour16();
    static const std::array<Rgb, 256>& colour256();

    // Index table on the top 3 bits of each channel, red lowest (512 entries).
    static const std::array<std::uint8_t, 512>& inverse16();
    // Index table on the top 4 bits of each channel, red lowest (4096 entries).
    static const std::array<std::uint8_t, 4096>& inverse256();

    static std::uint8_t index16(Rgb c)
    {
        return inverse16()[(c.r >> 5) | (c.g >> 5) << 3 | (c.b >> 5) << 6];
    }
    static std::uint8_t index256(Rgb c)
    {
        return inverse256()[(c.r >> 4) | (c.g >> 4) << 4 | (c.b >> 4) << 8];
    }
};

} // namespace lumaplate::mbm
