#pragma once

#include "RgbImage.h"

#include <cstdint>
#include <vector>

namespace lumaplate::mbm {

// Writes the 24-bit bottom-up BMP that unpacking produces: 40-byte info
// header, no resolution, row padding bytes FF.
class BmpWriter {
public:
    static std::vector<std::uint8_t> write(const RgbImage &image);
};

} // namespace lumaplate::mbm
