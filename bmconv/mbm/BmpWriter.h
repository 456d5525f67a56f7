#pragma once

#include "RgbImage.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

namespace lumaplate::mbm {

// Writes the 24-bit bottom-up BMP that unpacking produces: 40-byte info
// header, no resolution, row padding bytes FF.
class BmpWriter
{
public:
    static std::vector<std::uint8_t> write(const RgbImage& image);
    // The same bytes, streamed row by row without a whole-file buffer.
    static void write(const RgbImage& image, std::ostream& out);
    // The same bytes for a picture given a row at a time: row(y, rgb) fills
    // width RGB pixels of row y (top first). Rows are asked for bottom first.
    static void write(int width, int height, std::ostream& out,
                      const std::function<void(int, std::uint8_t*)>& row);
    // The same, asking for rows top first and seeking back through out (a
    // file) to place each: for rows that can only be had in that order.
    static void writeTopFirst(int width, int height, std::ostream& out,
                              const std::function<void(int, std::uint8_t*)>& row);
};

} // namespace lumaplate::mbm
