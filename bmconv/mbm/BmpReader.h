#pragma once

#include "ByteReader.h"
#include "MbmWriter.h"
#include "RgbImage.h"

#include <cstdint>
#include <span>
#include <string>

namespace lumaplate::mbm {

struct BmpPicture {
    RgbImage image;
    std::int32_t pixelsPerMetreX = 0;
    std::int32_t pixelsPerMetreY = 0;

    // The MBM twips size the converter derives from the resolution fields.
    Twips twips() const;
};

// Reads uncompressed Windows BMP pictures at 1, 4, 8, 24 and 32 bits per
// pixel, with colour tables, bottom-up or top-down rows, and the common
// info header versions (40 to 124 bytes).
class BmpReader {
public:
    static BmpPicture read(std::span<const std::uint8_t> file, const std::string &name);

private:
    struct Layout;
    static Layout readLayout(const ByteReader &in);
    static void readPalette(const ByteReader &in, Layout &layout);
    static void readRows(const ByteReader &in, const Layout &layout, RgbImage &image);
};

} // namespace lumaplate::mbm
