#pragma once

#include "ByteReader.h"
#include "MbmWriter.h"
#include "RgbImage.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace lumaplate::mbm {

struct BmpPicture
{
    RgbImage image;
    std::int32_t pixelsPerMetreX = 0;
    std::int32_t pixelsPerMetreY = 0;

    // The MBM twips size the converter derives from the resolution fields.
    Twips twips() const;
};

// Reads uncompressed Windows BMP pictures at 1, 4, 8, 24 and 32 bits per
// pixel, with colour tables, bottom-up or top-down rows, and the common
// info header versions (40 to 124 bytes).
class BmpReader
{
public:
    static BmpPicture read(std::span<const std::uint8_t> file, const std::string& name);

private:
    friend class BmpRowSource;
    struct Layout;
    static void convertRow(const ByteReader& in, const Layout& layout, const std::uint8_t* fileRow,
                           std::int64_t y, std::uint8_t* rgb);
    static Layout readLayout(const ByteReader& in);
    static void readPalette(const ByteReader& in, Layout& layout);
    static void readRows(const ByteReader& in, const Layout& layout, RgbImage& image);
};

// A BMP file read a row at a time. Small files are read whole and checked as
// read() checks them; large ones keep only their headers in memory and read
// each row from the file when asked, so a large picture is never held whole.
class BmpRowSource
{
public:
    explicit BmpRowSource(const std::string& path);
    ~BmpRowSource();

    int width() const;
    int height() const;
    Twips twips() const;
    // Row y (top first) as width RGB pixels.
    void readRow(int y, std::uint8_t* rgb);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace lumaplate::mbm
