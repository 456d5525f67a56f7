#pragma once

#include <QString>
#include <array>

// One choice of the depth dialog: its item text (the same in every language)
// and the option the converter's build command carries in front of the picture.
struct ColourDepth
{
    const char* itemText;
    const char* option;
};

inline constexpr std::array<ColourDepth, 9> ColourDepths{{
    {"Monochrome 1 bpp", "/1"},
    {"Monochrome 2 bpp", "/2"},
    {"Monochrome 4 bpp", "/4"},
    {"Monochrome 8 bpp", "/8"},
    {"Colour 4 bpp", "/c4"},
    {"Colour 8 bpp", "/c8"},
    {"Colour 12 bpp", "/c12"},
    {"Colour 16 bpp", "/c16"},
    {"Colour 24 bpp", "/c24"},
}};

// The item chosen when the depth dialog opens, set.ini holds before a choice and
// lumaplate writes MBM files with.
inline constexpr int DefaultColourDepth = 6;

inline QString defaultColourDepthOption()
{
    return QString::fromLatin1(ColourDepths[std::size_t(DefaultColourDepth)].option);
}

// True for the option text of one of the choices above (exact spelling).
bool isColourDepthOption(const QString& option);
