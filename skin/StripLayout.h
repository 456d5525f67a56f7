#pragma once

#include "ScreenSize.h"
#include "Skin.h"

// Where each element and colour lives in the 176x500 skin strip, and the row of
// the language table that labels it in the skin map.
inline constexpr int StripWidth = ScreenWidth;
inline constexpr int StripHeight = 500;

struct ElementPlace
{
    SkinElementId id;
    const char* name;
    int left, top, width, height;
    int labelRow;
};

inline constexpr ElementPlace ElementPlaces[SkinElementCount] = {
    {SkinElementId::Bottom,   "Bottom",   0,   0,   176, 20,  24},
    {SkinElementId::UIN,      "UIN",      0,   20,  176, 16,  25},
    {SkinElementId::TopCont,  "TopCont",  0,   40,  176, 20,  26},
    {SkinElementId::BgCont,   "BgCont",   0,   60,  176, 152, 27},
    {SkinElementId::SelCont1, "SelCont1", 0,   217, 176, 18,  28},
    {SkinElementId::SelCont2, "SelCont2", 0,   236, 88,  18,  29},
    {SkinElementId::Ind,      "Ind",      109, 236, 25,  18,  30},
    {SkinElementId::TopSet,   "TopSet",   0,   255, 176, 16,  31},
    {SkinElementId::BgSet,    "BgSet",    0,   271, 176, 32,  32},
    {SkinElementId::SelSet,   "SelSet",   0,   303, 176, 32,  33},
    {SkinElementId::TopChat,  "TopChat",  0,   335, 176, 19,  34},
    {SkinElementId::BgChat,   "BgChat",   0,   355, 176, 125, 35},
    {SkinElementId::SelAcc,   "SelAcc",   0,   480, 176, 20,  36},
};

struct ColourPlace
{
    SkinColourId id;
    const char* name;
    int x, y;
    int labelRow;
};

inline constexpr ColourPlace ColourPlaces[SkinColourCount] = {
    {SkinColourId::FontInMes,   "FontInMes",   90,  240, 42},
    {SkinColourId::FontOutMes,  "FontOutMes",  91,  240, 41},
    {SkinColourId::FontStatMes, "FontStatMes", 92,  240, 43},
    {SkinColourId::BgMenu,      "BgMenu",      93,  240, 44},
    {SkinColourId::SelMenu,     "SelMenu",     94,  240, 45},
    {SkinColourId::FontCont,    "FontCont",    96,  240, 46},
    {SkinColourId::FontGroup,   "FontGroup",   97,  240, 47},
    {SkinColourId::FontNickUIN, "FontNickUIN", 98,  240, 53},
    {SkinColourId::FontBottom,  "FontBottom",  99,  240, 48},
    {SkinColourId::FontMenu,    "FontMenu",    100, 240, 49},
    {SkinColourId::FontSet,     "FontSet",     101, 240, 50},
    {SkinColourId::FontClock,   "FontClock",   102, 240, 51},
    {SkinColourId::FontAcc,     "FontAcc",     103, 240, 52},
    {SkinColourId::FontInd,     "FontInd",     108, 240, 54},
};

constexpr const ElementPlace& elementPlace(SkinElementId id) { return ElementPlaces[int(id)]; }
constexpr const ColourPlace& colourPlace(SkinColourId id) { return ColourPlaces[int(id)]; }

// The frame painted around the colour pixels when a strip is composed, in
// painting order: (left, top)-(right, bottom) with right and bottom excluded.
struct FilledRect
{
    int left, top, right, bottom;
    SkinColour colour;
};

inline constexpr FilledRect ColourBlockFrame[4] = {
    {89, 236, 109, 245, 0xEEEEEE},
    {89, 237, 108, 244, 0xBBBBBB},
    {89, 238, 107, 243, 0x000000},
    {90, 239, 106, 242, 0xFFFFFF},
};
