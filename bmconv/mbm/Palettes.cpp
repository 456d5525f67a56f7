#include "Palettes.h"

#include <algorithm>
#include <cstdlib>

namespace lumaplate::mbm {
namespace {

constexpr std::array<Rgb, 16> kColour16{{
    {0, 0, 0},
    {85, 85, 85},
    {128, 0, 0},
    {128, 128, 0},
    {0, 128, 0},
    {255, 0, 0},
    {255, 255, 0},
    {0, 255, 0},
    {255, 0, 255},
    {0, 0, 255},
    {0, 255, 255},
    {128, 0, 128},
    {0, 0, 128},
    {0, 128, 128},
    {170, 170, 170},
    {255, 255, 255},
}};

// The 40 colours between the two halves of the 6x6x6 cube: greys, reds,
// greens and blues the cube lacks, in the order the phone uses.
constexpr std::array<std::uint32_t, 40> kExtra256{
    0x111111, 0x222222, 0x444444, 0x555555, 0x777777, 0x110000, 0x220000, 0x440000,
    0x550000, 0x770000, 0x001100, 0x002200, 0x004400, 0x005500, 0x007700, 0x000011,
    0x000022, 0x000044, 0x000055, 0x000077, 0x000088, 0x0000AA, 0x0000BB, 0x0000DD,
    0x0000EE, 0x008800, 0x00AA00, 0x00BB00, 0x00DD00, 0x00EE00, 0x880000, 0xAA0000,
    0xBB0000, 0xDD0000, 0xEE0000, 0x888888, 0xAAAAAA, 0xBBBBBB, 0xDDDDDD, 0xEEEEEE,
};

constexpr Rgb cubeColour(int k)
{
    constexpr std::uint8_t level[6] = {0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};
    return {level[k % 6], level[k / 6 % 6], level[k / 36]};
}

constexpr std::array<Rgb, 256> makeColour256()
{
    std::array<Rgb, 256> p{};
    for (int i = 0; i < 108; ++i)
        p[i] = cubeColour(i);
    for (int i = 0; i < 40; ++i) {
        const std::uint32_t c = kExtra256[i];
        p[108 + i] = {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)};
    }
    for (int i = 148; i < 256; ++i)
        p[i] = cubeColour(i - 40);
    return p;
}

constexpr std::array<Rgb, 256> kColour256 = makeColour256();

// Nearest palette entry by the sum of channel differences, the lowest index
// winning a tie. (The converter stops at an exact match; that is the same
// entry, since nothing before it can be nearer.) The channels are kept in
// separate arrays so that the distance and minimum loops vectorise.
template <std::size_t N> class NearestSearch
{
public:
    explicit NearestSearch(const std::array<Rgb, N>& palette)
    {
        for (std::size_t i = 0; i < N; ++i) {
            m_r[i] = palette[i].r;
            m_g[i] = palette[i].g;
            m_b[i] = palette[i].b;
        }
    }

    std::uint8_t operator()(Rgb c)
    {
        std::int32_t lowest = 1 << 30;
        for (std::size_t i = 0; i < N; ++i) {
            m_distance[i] =
                std::abs(m_r[i] - c.r) + std::abs(m_g[i] - c.g) + std::abs(m_b[i] - c.b);
            lowest = std::min(lowest, m_distance[i]);
        }
        std::size_t i = 0;
        while (m_distance[i] != lowest)
            ++i;
        return std::uint8_t(i);
    }

private:
    std::array<std::int32_t, N> m_r{}, m_g{}, m_b{}, m_distance{};
};

} // namespace

const std::array<Rgb, 16>& Palettes::colour16()
{
    return kColour16;
}
const std::array<Rgb, 256>& Palettes::colour256()
{
    return kColour256;
}

const std::array<std::uint8_t, 512>& Palettes::inverse16()
{
    static const std::array<std::uint8_t, 512> table = [] {
        std::array<std::uint8_t, 512> t{};
        NearestSearch nearest(kColour16);
        for (int i = 0; i < 512; ++i) {
            const auto level = [](int v) { return std::uint8_t(v * 255 / 7); };
            t[i] = nearest({level(i & 7), level(i >> 3 & 7), level(i >> 6)});
        }
        return t;
    }();
    return table;
}

const std::array<std::uint8_t, 4096>& Palettes::inverse256()
{
    static const std::array<std::uint8_t, 4096> table = [] {
        std::array<std::uint8_t, 4096> t{};
        NearestSearch nearest(kColour256);
        for (int i = 0; i < 4096; ++i) {
            const auto level = [](int v) { return std::uint8_t(v * 17); };
            t[i] = nearest({level(i & 15), level(i >> 4 & 15), level(i >> 8)});
        }
        return t;
    }();
    return table;
}

} // namespace lumaplate::mbm
