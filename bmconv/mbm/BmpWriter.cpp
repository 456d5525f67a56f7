/*
 * Turns RGB pictures, stored top row first, into 24-bit BMP bytes with rows bottom-up and pixels
 * in blue, green, red order. Each way of writing starts with the same 54-byte header and rounds
 * rows up to the same stride, so the output matches whether it is built in memory or streamed. The
 * streamed forms let a callback fill a row with RGB and then swap it in place.
 */
#include "BmpWriter.h"

#include <algorithm>

namespace lumaplate::mbm {
namespace {

// Low byte first, as BMP requires; higher bits are dropped, so 0x1234 becomes 34 12.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The 14-byte file header and 40-byte info header make up the 54 bytes that the writers use as the
// pixel offset.
std::vector<std::uint8_t> headerFor(int width, int height, std::size_t dataSize)
{
    std::vector<std::uint8_t> out{'B', 'M'};
    put32(out, std::uint32_t(54 + dataSize));
    put32(out, 0);  // two reserved words
    put32(out, 54); // pixel data offset
    put32(out, 40); // info header size
    put32(out, std::uint32_t(width));
    put32(out, std::uint32_t(height)); // positive: rows bottom-up
    put16(out, 1);
    put16(out, 24);
    // A zero image size is allowed because the data is uncompressed.
    for (int i = 0; i < 6; ++i) // compression, image size, resolution, colours
        put32(out, 0);
    return out;
}

// Rounds three bytes per pixel up to a multiple of four: width 5 gives 15 bytes, stored as 16.
std::size_t strideOf(int width)
{
    return (std::size_t(width) * 3 + 3) / 4 * 4;
}

// RGB to BGR in place.
void swapToBgr(std::uint8_t* row, int width)
{
    for (int x = 0; x < width; ++x, row += 3) {
        const std::uint8_t r = row[0];
        row[0] = row[2];
        row[2] = r;
    }
}

// Row y of the picture as BMP bytes: blue, green, red, then FF padding.
void fillRow(const RgbImage& image, int y, std::uint8_t* row)
{
    const std::uint8_t* in = image.rgb.data() + std::size_t(y) * image.width * 3;
    for (int x = 0; x < image.width; ++x, in += 3, row += 3) {
        row[0] = in[2];
        row[1] = in[1];
        row[2] = in[0];
    }
}

} // namespace

std::vector<std::uint8_t> BmpWriter::write(const RgbImage& image)
{
    const std::size_t stride = strideOf(image.width);
    std::vector<std::uint8_t> out =
        headerFor(image.width, image.height, stride * std::size_t(image.height));
    // Fills everything after the header with FF; fillRow then overwrites only pixels, which leaves
    // the padding as FF.
    out.resize(54 + stride * std::size_t(image.height), 0xFF);
    for (int y = 0; y < image.height; ++y)
        fillRow(image, y, out.data() + 54 + stride * std::size_t(image.height - 1 - y));
    return out;
}

void BmpWriter::write(const RgbImage& image, std::ostream& out)
{
    const std::size_t rowBytes = std::size_t(image.width) * 3;
    write(image.width, image.height, out, [&](int y, std::uint8_t* rgb) {
        std::copy_n(image.rgb.data() + std::size_t(y) * rowBytes, rowBytes, rgb);
    });
}

void BmpWriter::write(int width, int height, std::ostream& out,
                      const std::function<void(int, std::uint8_t*)>& row)
{
    const std::size_t stride = strideOf(width);
    const std::vector<std::uint8_t> header = headerFor(width, height, stride * std::size_t(height));
    out.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    // Rows go out in blocks of about 64 KiB rather than one write each.
    const std::size_t rowsPerBlock = std::max<std::size_t>(1, (1 << 16) / stride);
    // Swapping touches only width * 3 bytes, so the FF padding survives reuse of the block as long
    // as the callback stays within its pixels.
    std::vector<std::uint8_t> block(stride * rowsPerBlock, 0xFF);
    std::size_t filled = 0;
    for (int y = height - 1; y >= 0; --y) {
        std::uint8_t* line = block.data() + stride * filled;
        row(y, line);
        swapToBgr(line, width);
        // Row 0 comes last and flushes a block that is only partly full.
        if (++filled == rowsPerBlock || y == 0) {
            out.write(reinterpret_cast<const char*>(block.data()),
                      std::streamsize(stride * filled));
            filled = 0;
        }
    }
}

void BmpWriter::writeTopFirst(int width, int height, std::ostream& out,
                              const std::function<void(int, std::uint8_t*)>& row)
{
    const std::size_t stride = strideOf(width);
    const std::vector<std::uint8_t> header = headerFor(width, height, stride * std::size_t(height));
    out.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    std::vector<std::uint8_t> line(stride, 0xFF);
    for (int y = 0; y < height; ++y) {
        row(y, line.data());
        swapToBgr(line.data(), width);
        // Offsets count from the start of the stream, so the header must sit at position 0. With
        // height 3, row 0 lands two strides past the header.
        out.seekp(std::streamoff(54 + stride * std::size_t(height - 1 - y)));
        out.write(reinterpret_cast<const char*>(line.data()), std::streamsize(stride));
    }
    // The last row written sits right after the header, so the position is moved back to the end
    // for whatever follows.
    out.seekp(0, std::ios::end);
}

} // namespace lumaplate::mbm
