#include "BmpWriter.h"

namespace lumaplate::mbm {
namespace {

void put16(std::vector<std::uint8_t> &out, std::uint32_t v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<std::uint8_t> &out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::vector<std::uint8_t> headerFor(const RgbImage &image, std::size_t dataSize)
{
    std::vector<std::uint8_t> out{'B', 'M'};
    put32(out, std::uint32_t(54 + dataSize));
    put32(out, 0);  // two reserved words
    put32(out, 54); // pixel data offset
    put32(out, 40); // info header size
    put32(out, std::uint32_t(image.width));
    put32(out, std::uint32_t(image.height)); // positive: rows bottom-up
    put16(out, 1);
    put16(out, 24);
    for (int i = 0; i < 6; ++i) // compression, image size, resolution, colours
        put32(out, 0);
    return out;
}

std::size_t strideOf(const RgbImage &image)
{
    return (std::size_t(image.width) * 3 + 3) / 4 * 4;
}

// Row y of the picture as BMP bytes: blue, green, red, then FF padding.
void fillRow(const RgbImage &image, int y, std::uint8_t *row)
{
    const std::uint8_t *in = image.rgb.data() + std::size_t(y) * image.width * 3;
    for (int x = 0; x < image.width; ++x, in += 3, row += 3) {
        row[0] = in[2];
        row[1] = in[1];
        row[2] = in[0];
    }
}

} // namespace

std::vector<std::uint8_t> BmpWriter::write(const RgbImage &image)
{
    const std::size_t stride = strideOf(image);
    std::vector<std::uint8_t> out = headerFor(image, stride * std::size_t(image.height));
    out.resize(54 + stride * std::size_t(image.height), 0xFF);
    for (int y = 0; y < image.height; ++y)
        fillRow(image, y, out.data() + 54 + stride * std::size_t(image.height - 1 - y));
    return out;
}

void BmpWriter::write(const RgbImage &image, std::ostream &out)
{
    const std::size_t stride = strideOf(image);
    const std::vector<std::uint8_t> header = headerFor(image, stride * std::size_t(image.height));
    out.write(reinterpret_cast<const char *>(header.data()), std::streamsize(header.size()));
    std::vector<std::uint8_t> row(stride, 0xFF);
    for (int y = image.height - 1; y >= 0; --y) {
        fillRow(image, y, row.data());
        out.write(reinterpret_cast<const char *>(row.data()), std::streamsize(stride));
    }
}

} // namespace lumaplate::mbm
