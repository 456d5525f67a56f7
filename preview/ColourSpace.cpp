#include "ColourSpace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// The 256 values once: the readability check runs over every pixel of a
// background, many times over while a photo skin is toned. (For 8-bit values the
// older 0.03928 threshold gives the same table.)
const std::array<double, 256>& decodeTable()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[std::size_t(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

bool inside(const LinearRgb& c)
{
    constexpr double slack = 1e-9;
    return c.r >= -slack && c.r <= 1 + slack && c.g >= -slack && c.g <= 1 + slack &&
           c.b >= -slack && c.b <= 1 + slack;
}

} // namespace

double linearFromSrgb(int value)
{
    return decodeTable()[std::size_t(value & 0xFF)];
}

namespace {

int encodeExactly(double c)
{
    const double e = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return int(std::lround(e * 255));
}

// The linear values where the encoded value turns from v - 1 to v, v = 1..255,
// and for each of 4096 equal steps of the linear range the value at its start:
// a step or two along the turns replaces the power for all but values right
// at a turn.
struct EncodeTable
{
    std::array<double, 257> turns{}; // turns[256] lies past 1
    std::array<std::uint8_t, 4097> start{};
};

constexpr int EncodeSteps = 4096;

const EncodeTable& encodeTable()
{
    static const EncodeTable table = [] {
        EncodeTable t;
        for (int v = 1; v < 256; ++v) {
            const double e = (v - 0.5) / 255;
            t.turns[std::size_t(v)] =
                e <= 12.92 * 0.0031308 ? e / 12.92 : std::pow((e + 0.055) / 1.055, 2.4);
        }
        t.turns[256] = 2;
        for (int i = 0; i <= EncodeSteps; ++i)
            t.start[std::size_t(i)] = std::uint8_t(encodeExactly(double(i) / EncodeSteps));
        return t;
    }();
    return table;
}

} // namespace

int srgbFromLinear(double value)
{
    const double c = std::clamp(value, 0.0, 1.0);
    if (!(c >= 0 && c <= 1)) return encodeExactly(c);
    const EncodeTable& t = encodeTable();
    int v = t.start[std::size_t(c * EncodeSteps)];
    while (c >= t.turns[std::size_t(v + 1)])
        ++v;
    while (v > 0 && c < t.turns[std::size_t(v)])
        --v;
    // Right at a turn the exact sum decides.
    constexpr double slack = 1e-12;
    if (c > t.turns[std::size_t(v + 1)] - slack || (v > 0 && c < t.turns[std::size_t(v)] + slack))
        return encodeExactly(c);
    return v;
}

LinearRgb linearFromQRgb(QRgb c)
{
    return {linearFromSrgb(qRed(c)), linearFromSrgb(qGreen(c)), linearFromSrgb(qBlue(c))};
}

QRgb qRgbFromLinear(const LinearRgb& c)
{
    return qRgb(srgbFromLinear(c.r), srgbFromLinear(c.g), srgbFromLinear(c.b));
}

// The matrices of the OKLab definition (linear sRGB, D65).
Oklab oklabFromLinear(const LinearRgb& c)
{
    const double l = std::cbrt(0.4122214708 * c.r + 0.5363325363 * c.g + 0.0514459929 * c.b);
    const double m = std::cbrt(0.2119034982 * c.r + 0.6806995451 * c.g + 0.1073969566 * c.b);
    const double s = std::cbrt(0.0883024619 * c.r + 0.2817188376 * c.g + 0.6299787005 * c.b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

LinearRgb linearFromOklab(const Oklab& c)
{
    const double l_ = c.L + 0.3963377774 * c.a + 0.2158037573 * c.b;
    const double m_ = c.L - 0.1055613458 * c.a - 0.0638541728 * c.b;
    const double s_ = c.L - 0.0894841775 * c.a - 1.2914855480 * c.b;
    const double l = l_ * l_ * l_, m = m_ * m_ * m_, s = s_ * s_ * s_;
    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

Oklch oklchFromOklab(const Oklab& c)
{
    double h = std::atan2(c.b, c.a) * 180 / std::numbers::pi;
    if (h < 0) h += 360;
    return {c.L, std::hypot(c.a, c.b), h};
}

Oklab oklabFromOklch(const Oklch& c)
{
    const double h = c.h * std::numbers::pi / 180;
    return {c.L, c.C * std::cos(h), c.C * std::sin(h)};
}

LinearRgb fitOklabIntoSrgb(const Oklab& colour)
{
    const double L = std::clamp(colour.L, 0.0, 1.0);
    const auto at = [&](double share) {
        return linearFromOklab({L, colour.a * share, colour.b * share});
    };
    LinearRgb rgb = at(1);
    if (!inside(rgb)) {
        // Halve the interval between a share of the chroma known inside (0, a
        // grey) and one outside.
        double in = 0, out = 1;
        for (int i = 0; i < 30; ++i) {
            const double mid = (in + out) / 2;
            (inside(at(mid)) ? in : out) = mid;
        }
        rgb = at(in);
    }
    return {std::clamp(rgb.r, 0.0, 1.0), std::clamp(rgb.g, 0.0, 1.0), std::clamp(rgb.b, 0.0, 1.0)};
}

LinearRgb fitIntoSrgb(const Oklch& colour)
{
    Oklch c = colour;
    c.L = std::clamp(c.L, 0.0, 1.0);
    // The hue's direction once: every chroma tried below lies along it.
    const double h = c.h * std::numbers::pi / 180;
    const double ca = std::cos(h), sa = std::sin(h);
    const auto at = [&](double chroma) { return linearFromOklab({c.L, chroma * ca, chroma * sa}); };
    LinearRgb rgb = at(c.C);
    if (!inside(rgb)) {
        // Halve the interval between a chroma known inside (0, a grey) and one outside.
        double in = 0, out = c.C;
        for (int i = 0; i < 30; ++i) {
            const double mid = (in + out) / 2;
            (inside(at(mid)) ? in : out) = mid;
        }
        rgb = at(in);
    }
    return {std::clamp(rgb.r, 0.0, 1.0), std::clamp(rgb.g, 0.0, 1.0), std::clamp(rgb.b, 0.0, 1.0)};
}
