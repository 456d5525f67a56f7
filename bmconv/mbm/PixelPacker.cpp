/*
 * Converts pixels between 8-bit RGB and the stored form of each depth, in both directions. Packing
 * goes from the whole image to packRow, which picks a function from RGB to stored value once per
 * row and hands it to a shared loop that lays the values out in bytes. Unpacking runs the other
 * way through tables of ready-made colours, built on first use and then shared by all calls. The
 * row functions get bare pointers, so the caller must supply buffers long enough for the width and
 * depth.
 */
#include "PixelPacker.h"

#include "Palettes.h"

#include <array>
#include <stdexcept>

namespace lumaplate::mbm {
namespace {

// Weighted grey, truncated, as the phone computes it.
std::uint32_t grey256(Rgb c)
{
    // The weights add up to 8, so white stays 255; pure red gives 510 / 8 = 63.
    return (2u * c.r + 5u * c.g + c.b) / 8u;
}

std::uint32_t value12(const std::uint8_t* p)
{
    // Keeps the top four bits of each channel, red highest: FF, 80, 10 gives F81.
    return std::uint32_t(p[0] >> 4) << 8 | std::uint32_t(p[1] >> 4) << 4 | (p[2] >> 4);
}

std::uint32_t value16(const std::uint8_t* p)
{
    // Red takes the top five bits, green the next six and blue the last five, so pure green gives
    // 07E0.
    return std::uint32_t(p[0] & 0xF8) << 8 | std::uint32_t(p[1] & 0xFC) << 3 | (p[2] >> 3);
}

// Colours of every 12-bit value, and of each 16-bit channel: built once, so a
// pixel costs a lookup instead of a call and three divisions.
struct ExpandTables
{
    std::array<Rgb, 4096> twelve;
    std::array<std::uint8_t, 32> five;
    std::array<std::uint8_t, 64> six;

    ExpandTables()
    {
        // Multiplying by 17 repeats the nibble and spreads 0..15 evenly over 0..255: F81 becomes
        // 255, 136, 17.
        for (std::uint32_t v = 0; v < 4096; ++v)
            twelve[v] = {std::uint8_t((v >> 8 & 15) * 17), std::uint8_t((v >> 4 & 15) * 17),
                         std::uint8_t((v & 15) * 17)};
        // Five and six bits do not divide 255 evenly, so the result is truncated: 16 * 255 / 31
        // gives 131, while 0 and 31 still reach 0 and 255.
        for (std::uint32_t v = 0; v < 32; ++v)
            five[v] = std::uint8_t(v * 255 / 31);
        for (std::uint32_t v = 0; v < 64; ++v)
            six[v] = std::uint8_t(v * 255 / 63);
    }
};

const ExpandTables& expandTables()
{
    static const ExpandTables tables;
    return tables;
}

// Packs one row of RGB pixels below 8 bpp; the leftmost pixel sits in the
// lowest bits of its byte, and bits past the last pixel stay 1.
template <typename Value>
void packSubByteRow(const std::uint8_t* in, int width, unsigned bpp, std::uint8_t* out, Value value)
{
    // The depth must divide 8, or used would step over 8 and no byte would be written. Each value
    // must fit in bpp bits, or it would spill into the next pixel.
    unsigned acc = 0;
    unsigned used = 0;
    for (int x = 0; x < width; ++x, in += 3) {
        acc |= value(in) << used;
        used += bpp;
        if (used == 8) {
            *out++ = std::uint8_t(acc);
            acc = 0;
            used = 0;
        }
    }
    // Three pixels 1, 2, 3 at 2 bpp collect as 39 with six bits used; setting the two spare bits
    // makes F9.
    if (used) *out = std::uint8_t(acc | (0xFFu << used));
}

template <typename Value>
void packRowWith(const std::uint8_t* in, int width, unsigned bpp, std::uint8_t* out, Value value)
{
    if (bpp < 8) {
        packSubByteRow(in, width, bpp, out, value);
    } else if (bpp == 8) {
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = std::uint8_t(value(in));
    } else {
        // Both 12 and 16 bpp take two bytes, low byte first. At 12 bpp the top four bits stay 0,
        // so F81 is stored as 81 0F.
        for (int x = 0; x < width; ++x, in += 3, out += 2) {
            const std::uint32_t v = value(in);
            out[0] = std::uint8_t(v);
            out[1] = std::uint8_t(v >> 8);
        }
    }
}

void packDirectRow(const std::uint8_t* in, int width, const DepthMode& mode, std::uint8_t* out)
{
    if (mode.bpp == 24) {
        // Stored order is blue, green, red, the reverse of the input.
        for (int x = 0; x < width; ++x, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
        return;
    }
    // No alpha source: opaque when the mode has alpha.
    const std::uint8_t fourth = mode.colourFlag == kColour ? 0x00 : 0xFF;
    for (int x = 0; x < width; ++x, in += 3, out += 4) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        out[3] = fourth;
    }
}

void unpackWideRow(const std::uint8_t* in, int w, const DepthMode& mode, std::uint8_t* out)
{
    const ExpandTables& t = expandTables();
    switch (mode.bpp) {
    case 12:
        for (int x = 0; x < w; ++x, in += 2, out += 3) {
            // The mask keeps the index inside the 4096 entries whatever the top four bits of the
            // word hold.
            const Rgb c = t.twelve[(in[0] | in[1] << 8) & 0xFFF];
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
        }
        break;
    case 16:
        for (int x = 0; x < w; ++x, in += 2, out += 3) {
            const unsigned v = unsigned(in[0] | in[1] << 8);
            out[0] = t.five[v >> 11];
            out[1] = t.six[v >> 5 & 63];
            out[2] = t.five[v & 31];
        }
        break;
    default: {
        // Serves 24 and 32 bpp alike: the step is 3 or 4 bytes, and a fourth byte is skipped
        // without being read.
        const unsigned unit = mode.bpp / 8;
        for (int x = 0; x < w; ++x, in += unit, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    }
}

} // namespace

std::uint32_t PixelPacker::storedValue(Rgb c, const DepthMode& mode)
{
    // Keeps the highest bpp bits of the grey: 100 at 2 bpp becomes 100 >> 6 = 1, which expand
    // turns into 85.
    if (mode.colourFlag == kGrey) return grey256(c) >> (8 - mode.bpp);
    const std::uint8_t p[3] = {c.r, c.g, c.b};
    switch (mode.bpp) {
    case 4:
        return Palettes::index16(c);
    case 8:
        return Palettes::index256(c);
    case 12:
        return value12(p);
    case 16:
        return value16(p);
    default:
        return 0;
    }
}

Rgb PixelPacker::expand(std::uint32_t v, const DepthMode& mode)
{
    if (mode.colourFlag != kColour && mode.bpp <= 8) {
        // Dividing by the largest value of the depth makes the top value full white: at 2 bpp 0,
        // 1, 2, 3 become 0, 85, 170, 255.
        const auto level = std::uint8_t(v * 255 / ((1u << mode.bpp) - 1));
        return {level, level, level};
    }
    const ExpandTables& t = expandTables();
    switch (mode.bpp) {
    case 4:
        return Palettes::colour16()[v & 15];
    case 8:
        return Palettes::colour256()[v & 255];
    case 12:
        return t.twelve[v & 0xFFF];
    case 16:
        return {t.five[v >> 11 & 31], t.six[v >> 5 & 63], t.five[v & 31]};
    default:
        return {};
    }
}

void PixelPacker::packRow(const std::uint8_t* rgb, int width, const DepthMode& mode,
                          std::uint8_t* out)
{
    const unsigned bpp = mode.bpp;
    if (mode.colourFlag == kGrey) {
        // The grey formula below has to match grey256, or packRow and storedValue would disagree
        // on the same colour.
        const unsigned shift = 8 - bpp;
        packRowWith(rgb, width, bpp, out, [shift](const std::uint8_t* p) {
            return ((2u * p[0] + 5u * p[1] + p[2]) / 8u) >> shift;
        });
        return;
    }
    switch (bpp) {
    case 4: {
        // Fetched once per row, so that the pixel loop does only the lookup. The index must be
        // formed as in Palettes::index16, red in the lowest bits.
        const auto& inverse = Palettes::inverse16();
        packRowWith(rgb, width, bpp, out, [&inverse](const std::uint8_t* p) {
            return std::uint32_t(inverse[(p[0] >> 5) | (p[1] >> 5) << 3 | (p[2] >> 5) << 6]);
        });
        break;
    }
    case 8: {
        const auto& inverse = Palettes::inverse256();
        packRowWith(rgb, width, bpp, out, [&inverse](const std::uint8_t* p) {
            return std::uint32_t(inverse[(p[0] >> 4) | (p[1] >> 4) << 4 | (p[2] >> 4) << 8]);
        });
        break;
    }
    case 12:
        packRowWith(rgb, width, bpp, out, value12);
        break;
    case 16:
        packRowWith(rgb, width, bpp, out, value16);
        break;
    default:
        packDirectRow(rgb, width, mode, out);
        break;
    }
}

std::vector<std::uint8_t> PixelPacker::pack(const RgbImage& image, const DepthMode& mode)
{
    const std::size_t stride = scanlineBytes(std::uint64_t(image.width), mode.bpp);
    // packRow writes only the bytes that hold pixels, so filling with FF first is what makes the
    // row padding all ones.
    std::vector<std::uint8_t> buffer(stride * std::size_t(image.height), 0xFF);
    const std::size_t rowBytes = std::size_t(image.width) * 3;
    for (int y = 0; y < image.height; ++y)
        packRow(image.rgb.data() + std::size_t(y) * rowBytes, image.width, mode,
                buffer.data() + stride * std::size_t(y));
    return buffer;
}

void PixelPacker::unpackRow(const std::uint8_t* stored, int width, const DepthMode& mode,
                            std::uint8_t* rgb)
{
    if (mode.bpp > 8) {
        unpackWideRow(stored, width, mode, rgb);
        return;
    }
    // Colours of every value at this depth, built once per depth.
    static const std::array<std::array<Rgb, 256>, kDepthModes.size()> palettes = [] {
        std::array<std::array<Rgb, 256>, kDepthModes.size()> all{};
        // A mode of 4 bpp fills 16 entries, one of 8 bpp all 256. Deeper modes leave theirs black,
        // as their rows have already gone to unpackWideRow.
        for (std::size_t m = 0; m < kDepthModes.size(); ++m)
            if (kDepthModes[m].bpp <= 8)
                for (std::uint32_t v = 0; v < (1u << kDepthModes[m].bpp); ++v)
                    all[m][v] = expand(v, kDepthModes[m]);
        return all;
    }();
    // Grey and colour at the same depth need different palettes, so the lookup uses both. The
    // distance of the found entry from the start of kDepthModes is the palette's index.
    const DepthMode* known = findDepthMode(mode.bpp, mode.colourFlag);
    if (!known) throw std::invalid_argument("unknown depth");
    const std::array<Rgb, 256>& colours = palettes[std::size_t(known - kDepthModes.data())];
    const unsigned bpp = mode.bpp;
    if (bpp == 8) {
        for (int x = 0; x < width; ++x, rgb += 3) {
            const Rgb c = colours[stored[x]];
            rgb[0] = c.r;
            rgb[1] = c.g;
            rgb[2] = c.b;
        }
        return;
    }
    const unsigned mask = (1u << bpp) - 1;
    unsigned byte = 0;
    for (int x = 0; x < width; ++x, rgb += 3) {
        // Pixel 5 at 2 bpp starts at bit 10 % 8 = 2 of the byte loaded for pixel 4. Loading only
        // at bit 0 means no byte past the last pixel's is read.
        const unsigned bit = unsigned(x) * bpp % 8;
        if (bit == 0) byte = *stored++;
        const Rgb c = colours[byte >> bit & mask];
        rgb[0] = c.r;
        rgb[1] = c.g;
        rgb[2] = c.b;
    }
}

RgbImage PixelPacker::unpack(const std::vector<std::uint8_t>& pixels, int width, int height,
                             const DepthMode& mode)
{
    const std::size_t stride = scanlineBytes(std::uint64_t(width), mode.bpp);
    // unpackRow knows no buffer length, so the size has to be settled here before the first row is
    // read.
    if (width <= 0 || height <= 0 || pixels.size() != stride * std::size_t(height))
        throw std::invalid_argument("pixel buffer does not match its bitmap size");
    RgbImage image(width, height);
    const std::size_t rowBytes = std::size_t(width) * 3;
    for (int y = 0; y < height; ++y)
        unpackRow(pixels.data() + stride * std::size_t(y), width, mode,
                  image.rgb.data() + std::size_t(y) * rowBytes);
    return image;
}

} // namespace lumaplate::mbm
