#pragma once

#include "LangRows.h"

#include <QString>
#include <array>

// One choice of the depth dialog: its item text (the language row, monochrome or
// colour, with the bits per pixel; in English "Monochrome 1 bpp" … "Colour 24 bpp")
// and the option the converter's build command carries in front of the picture.
struct ColourDepth
{
    int itemRow;
    int bits;
    const char* option;
};

inline constexpr std::array<ColourDepth, 9> ColourDepths{{
    {Row::DepthMonochrome, 1, "/1"},
    {Row::DepthMonochrome, 2, "/2"},
    {Row::DepthMonochrome, 4, "/4"},
    {Row::DepthMonochrome, 8, "/8"},
    {Row::DepthColour, 4, "/c4"},
    {Row::DepthColour, 8, "/c8"},
    {Row::DepthColour, 12, "/c12"},
    {Row::DepthColour, 16, "/c16"},
    {Row::DepthColour, 24, "/c24"},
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
