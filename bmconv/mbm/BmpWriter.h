#pragma once

#include "RgbImage.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace lumaplate::mbm {

// Writes the 24-bit bottom-up BMP that unpacking produces: 40-byte info
// header, no resolution, row padding bytes FF.
class BmpWriter {
public:
    static std::vector<std::uint8_t> write(const RgbImage &image);
    // The same bytes, streamed row by row without a whole-file buffer.
    static void write(const RgbImage &image, std::ostream &out);
};

} // namespace lumaplate::mbm
