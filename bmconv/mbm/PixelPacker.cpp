#include "PixelPacker.h"

#include "Palettes.h"

#include <array>
#include <stdexcept>

namespace lumaplate::mbm {
namespace {

// Weighted grey, truncated, as the phone computes it.
std::uint32_t grey256(Rgb c)
{
    return (2u * c.r + 5u * c.g + c.b) / 8u;
}

void packSubByte(const RgbImage &image, const DepthMode &mode, std::uint8_t *buffer,
                 std::size_t stride)
{
    const unsigned bpp = mode.bpp;
    const unsigned mask = (1u << bpp) - 1;
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t *row = buffer + stride * std::size_t(y);
        for (int x = 0; x < image.width; ++x) {
            // The leftmost pixel sits in the lowest bits of its byte.
            const unsigned bit = unsigned(x) * bpp;
            const unsigned shift = bit % 8;
            const std::uint32_t v = PixelPacker::storedValue(image.pixel(x, y), mode);
            std::uint8_t &b = row[bit / 8];
            b = std::uint8_t((b & ~(mask << shift)) | (v << shift));
        }
    }
}

void packWide(const RgbImage &image, const DepthMode &mode, std::uint8_t *buffer,
              std::size_t stride)
{
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t *out = buffer + stride * std::size_t(y);
        const std::uint8_t *in = image.rgb.data() + std::size_t(y) * image.width * 3;
        for (int x = 0; x < image.width; ++x, in += 3) {
            const Rgb c{in[0], in[1], in[2]};
            if (mode.bpp == 8) {
                *out++ = std::uint8_t(PixelPacker::storedValue(c, mode));
            } else if (mode.bpp <= 16) {
                const std::uint32_t v = PixelPacker::storedValue(c, mode);
                *out++ = std::uint8_t(v);
                *out++ = std::uint8_t(v >> 8);
            } else {
                *out++ = c.b;
                *out++ = c.g;
                *out++ = c.r;
                if (mode.bpp == 32) // no alpha source: opaque when the mode has alpha
                    *out++ = mode.colourFlag == kColour ? 0x00 : 0xFF;
            }
        }
    }
}

void unpackWide(const std::uint8_t *pixels, std::size_t stride, const DepthMode &mode,
                RgbImage &image)
{
    const unsigned unit = mode.bpp == 12 ? 2 : mode.bpp / 8;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t *in = pixels + stride * std::size_t(y);
        std::uint8_t *out = image.rgb.data() + std::size_t(y) * image.width * 3;
        for (int x = 0; x < image.width; ++x, in += unit, out += 3) {
            const Rgb c = unit == 2 ? PixelPacker::expand(std::uint32_t(in[0] | in[1] << 8), mode)
                                    : Rgb{in[2], in[1], in[0]};
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
        }
    }
}

} // namespace

std::uint32_t PixelPacker::storedValue(Rgb c, const DepthMode &mode)
{
    if (mode.colourFlag == kGrey)
        return grey256(c) >> (8 - mode.bpp);
    switch (mode.bpp) {
    case 4: return Palettes::index16(c);
    case 8: return Palettes::index256(c);
    case 12: return std::uint32_t(c.r >> 4) << 8 | std::uint32_t(c.g >> 4) << 4 | (c.b >> 4);
    case 16: return std::uint32_t(c.r & 0xF8) << 8 | std::uint32_t(c.g & 0xFC) << 3 | (c.b >> 3);
    default: return 0;
    }
}

Rgb PixelPacker::expand(std::uint32_t v, const DepthMode &mode)
{
    if (mode.colourFlag != kColour && mode.bpp <= 8) {
        const auto level = std::uint8_t(v * 255 / ((1u << mode.bpp) - 1));
        return {level, level, level};
    }
    switch (mode.bpp) {
    case 4: return Palettes::colour16()[v & 15];
    case 8: return Palettes::colour256()[v & 255];
    case 12:
        return {std::uint8_t((v >> 8 & 15) * 17), std::uint8_t((v >> 4 & 15) * 17),
                std::uint8_t((v & 15) * 17)};
    case 16:
        return {std::uint8_t((v >> 11 & 31) * 255 / 31), std::uint8_t((v >> 5 & 63) * 255 / 63),
                std::uint8_t((v & 31) * 255 / 31)};
    default: return {};
    }
}

std::vector<std::uint8_t> PixelPacker::pack(const RgbImage &image, const DepthMode &mode)
{
    const std::size_t stride = scanlineBytes(std::uint64_t(image.width), mode.bpp);
    std::vector<std::uint8_t> buffer(stride * std::size_t(image.height), 0xFF);
    if (mode.bpp < 8)
        packSubByte(image, mode, buffer.data(), stride);
    else
        packWide(image, mode, buffer.data(), stride);
    return buffer;
}

RgbImage PixelPacker::unpack(const std::vector<std::uint8_t> &pixels, int width, int height,
                             const DepthMode &mode)
{
    const std::size_t stride = scanlineBytes(std::uint64_t(width), mode.bpp);
    if (width <= 0 || height <= 0 || pixels.size() != stride * std::size_t(height))
        throw std::invalid_argument("pixel buffer does not match its bitmap size");
    RgbImage image(width, height);
    if (mode.bpp > 8) {
        unpackWide(pixels.data(), stride, mode, image);
        return image;
    }
    std::array<Rgb, 256> colours{};
    for (std::uint32_t v = 0; v < (1u << mode.bpp); ++v)
        colours[v] = expand(v, mode);
    const unsigned mask = (1u << mode.bpp) - 1;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t *row = pixels.data() + stride * std::size_t(y);
        std::uint8_t *out = image.rgb.data() + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x, out += 3) {
            const unsigned bit = unsigned(x) * mode.bpp;
            const Rgb c = colours[row[bit / 8] >> (bit % 8) & mask];
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
        }
    }
    return image;
}

} // namespace lumaplate::mbm
