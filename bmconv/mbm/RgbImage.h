/*
 * Holds a single colour and a whole picture as tightly packed RGB bytes, with no padding between
 * rows.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumaplate::mbm {

struct Rgb
{
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A plain 8-bit-per-channel picture, rows top first, pixels R, G, B.
struct RgbImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    RgbImage() = default;
    // The vector starts zeroed, so a new picture is black.
    RgbImage(int w, int h) : width(w), height(h), rgb(std::size_t(w) * std::size_t(h) * 3) {}

    Rgb pixel(int x, int y) const
    {
        // The caller keeps x and y inside the picture. At width 10, pixel (3, 2) starts at byte (2
        // * 10 + 3) * 3 = 69.
        const std::uint8_t* p = rgb.data() + (std::size_t(y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
    void setPixel(int x, int y, Rgb c)
    {
        std::uint8_t* p = rgb.data() + (std::size_t(y) * width + x) * 3;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
};

} // namespace lumaplate::mbm
