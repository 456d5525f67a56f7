#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lumaplate::mbm {

enum class Compression : std::uint32_t {
    None = 0,
    ByteRle = 1,
    TwelveBitRle = 2,
    SixteenBitRle = 3,
    TwentyFourBitRle = 4,
    ThirtyTwoBitURle = 5,
    ThirtyTwoBitARle = 6,
};

// Colour flag values of the bitmap header.
inline constexpr std::uint32_t kGrey = 0;
inline constexpr std::uint32_t kColour = 1;
inline constexpr std::uint32_t kColourAlpha = 2;
inline constexpr std::uint32_t kColourAlphaPremultiplied = 3;

// One depth a bitmap may have. Rows with an option are what the converter
// writes; the others exist only in files made by phone software.
struct DepthMode
{
    std::string_view option; // "c12" for /c12; empty when we never write it
    std::uint32_t bpp;
    std::uint32_t colourFlag;
    Compression compression; // the one kind allowed besides None
    std::string_view name;
};

inline constexpr std::array<DepthMode, 12> kDepthModes{{
    {"1", 1, kGrey, Compression::ByteRle, "1 bpp grey"},
    {"2", 2, kGrey, Compression::ByteRle, "2 bpp grey"},
    {"4", 4, kGrey, Compression::ByteRle, "4 bpp grey"},
    {"8", 8, kGrey, Compression::ByteRle, "8 bpp grey"},
    {"c4", 4, kColour, Compression::ByteRle, "4 bpp colour"},
    {"c8", 8, kColour, Compression::ByteRle, "8 bpp colour"},
    {"c12", 12, kColour, Compression::TwelveBitRle, "12 bpp colour"},
    {"c16", 16, kColour, Compression::SixteenBitRle, "16 bpp colour"},
    {"c24", 24, kColour, Compression::TwentyFourBitRle, "24 bpp colour"},
    {"c32", 32, kColour, Compression::ThirtyTwoBitURle, "32 bpp colour"},
    {"", 32, kColourAlpha, Compression::ThirtyTwoBitARle, "32 bpp colour with alpha"},
    {"", 32, kColourAlphaPremultiplied, Compression::ThirtyTwoBitARle,
     "32 bpp colour with pre-multiplied alpha"},
}};

// How each RLE kind is laid out, and the most output one input byte can
// give (used to refuse absurd sizes before allocating).
struct CompressionInfo
{
    Compression type;
    std::string_view name;
    std::string_view summary; // as the converter's /v lists it
    std::uint32_t storedUnit; // bytes per unit in the compressed stream
    std::uint32_t pixelUnit;  // bytes per unit in the decoded buffer
    std::uint32_t maxExpansion;
};

inline constexpr std::array<CompressionInfo, 7> kCompressions{{
    {Compression::None, "none", "No compression", 1, 1, 1},
    {Compression::ByteRle, "byte RLE", "Bytewise RLE compression", 1, 1, 64},      // 2 -> 128 bytes
    {Compression::TwelveBitRle, "12-bit RLE", "12 bit RLE compression", 2, 2, 16}, // 2 -> 32
    {Compression::SixteenBitRle, "16-bit RLE", "16 bit RLE compression", 2, 2, 86},     // 3 -> 256
    {Compression::TwentyFourBitRle, "24-bit RLE", "24 bit RLE compression", 3, 3, 96},  // 4 -> 384
    {Compression::ThirtyTwoBitURle, "32-bit RLE", "32 bit RLE compression", 3, 4, 128}, // 4 -> 512
    {Compression::ThirtyTwoBitARle, "32-bit alpha RLE", "32 bit alpha RLE compression", 4, 4,
     103}, // 5 -> 512
}};

constexpr const DepthMode* findDepthMode(std::uint32_t bpp, std::uint32_t colourFlag)
{
    for (const DepthMode& m : kDepthModes)
        if (m.bpp == bpp && m.colourFlag == colourFlag) return &m;
    return nullptr;
}

constexpr const DepthMode* findDepthOption(std::string_view option)
{
    for (const DepthMode& m : kDepthModes)
        if (!m.option.empty() && m.option == option) return &m;
    return nullptr;
}

constexpr const CompressionInfo* findCompression(std::uint32_t value)
{
    for (const CompressionInfo& c : kCompressions)
        if (static_cast<std::uint32_t>(c.type) == value) return &c;
    return nullptr;
}

// Bytes per stored row: whole 32-bit words, and whole 12-byte groups at 24 bpp.
constexpr std::uint64_t scanlineBytes(std::uint64_t width, std::uint32_t bpp)
{
    switch (bpp) {
    case 1:
        return (width + 31) / 32 * 4;
    case 2:
        return (width + 15) / 16 * 4;
    case 4:
        return (width + 7) / 8 * 4;
    case 8:
        return (width + 3) / 4 * 4;
    case 12:
    case 16:
        return (width + 1) / 2 * 4;
    case 24:
        return (3 * width + 11) / 12 * 12;
    case 32:
        return width * 4;
    default:
        return 0;
    }
}

inline constexpr DepthMode kDefaultDepth = kDepthModes[1]; // no option given: /2

} // namespace lumaplate::mbm
