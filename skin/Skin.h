#pragma once

#include <QImage>
#include <QRgb>
#include <array>
#include <cstdint>

// The thirteen element pictures, in the fixed element order.
// clang-format off
enum class SkinElementId : int {
    Bottom, UIN, TopCont, BgCont, SelCont1, SelCont2, Ind,
    TopSet, BgSet, SelSet, TopChat, BgChat, SelAcc,
};
// clang-format on
inline constexpr int SkinElementCount = 13;

// The fourteen colours, in the fixed colour order.
// clang-format off
enum class SkinColourId : int {
    FontInMes, FontOutMes, FontStatMes, BgMenu, SelMenu, FontCont, FontGroup,
    FontNickUIN, FontBottom, FontMenu, FontSet, FontClock, FontAcc, FontInd,
};
// clang-format on
inline constexpr int SkinColourCount = 14;

// A colour as 0x00BBGGRR: red in the low byte, as a canvas pixel reads.
using SkinColour = std::uint32_t;

constexpr SkinColour skinColourFromRgb(int r, int g, int b)
{
    return SkinColour(r & 0xFF) | (SkinColour(g & 0xFF) << 8) | (SkinColour(b & 0xFF) << 16);
}
constexpr int skinRed(SkinColour c)
{
    return int(c & 0xFF);
}
constexpr int skinGreen(SkinColour c)
{
    return int((c >> 8) & 0xFF);
}
constexpr int skinBlue(SkinColour c)
{
    return int((c >> 16) & 0xFF);
}
inline QRgb skinColourToQRgb(SkinColour c)
{
    return qRgb(skinRed(c), skinGreen(c), skinBlue(c));
}
inline SkinColour skinColourFromQRgb(QRgb c)
{
    return skinColourFromRgb(qRed(c), qGreen(c), qBlue(c));
}

// The skin in memory: element pictures (24-bit RGB, fixed sizes) and colours.
struct Skin
{
    Skin(); // elements blank (white) at their fixed sizes, colours 0

    std::array<QImage, SkinElementCount> elements;
    std::array<SkinColour, SkinColourCount> colours{};

    QImage& element(SkinElementId id) { return elements[std::size_t(id)]; }
    const QImage& element(SkinElementId id) const { return elements[std::size_t(id)]; }
    SkinColour& colour(SkinColourId id) { return colours[std::size_t(id)]; }
    SkinColour colour(SkinColourId id) const { return colours[std::size_t(id)]; }

    bool operator==(const Skin& other) const = default;
};
