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

} // namespace

std::vector<std::uint8_t> BmpWriter::write(const RgbImage &image)
{
    const std::size_t stride = (std::size_t(image.width) * 3 + 3) / 4 * 4;
    const std::size_t dataSize = stride * std::size_t(image.height);
    std::vector<std::uint8_t> out;
    out.reserve(54 + dataSize);
    out.push_back('B');
    out.push_back('M');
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
    out.resize(54 + dataSize, 0xFF);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t *row = out.data() + 54 + stride * std::size_t(image.height - 1 - y);
        const std::uint8_t *in = image.rgb.data() + std::size_t(y) * image.width * 3;
        for (int x = 0; x < image.width; ++x, in += 3, row += 3) {
            row[0] = in[2];
            row[1] = in[1];
            row[2] = in[0];
        }
    }
    return out;
}

} // namespace lumaplate::mbm
