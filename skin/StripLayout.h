/*
 * Fixes the geometry of the skin strip in constant tables, which the code that splits and composes
 * strips walks through. Elements are rectangles that do not overlap, and the colours are single
 * pixels on row 240, in the gap between SelCont2 and Ind. Lookups by id use the enum value as the
 * index, so the rows must stay in the order of their enums.
 */
#pragma once

#include "LangRows.h"
#include "ScreenSize.h"
#include "Skin.h"

// Where each element and colour lives in the 176x500 skin strip, and the row of
// the language table that labels it in the skin map.
inline constexpr int StripWidth = ScreenWidth;
inline constexpr int StripHeight = 500;

// One element's rectangle in strip pixels. A place changed here moves the element for reading and
// writing alike, so strips saved earlier would then be cut in the wrong places.
struct ElementPlace
{
    SkinElementId id;
    const char* name;
    int left, top, width, height;
    int labelRow;
};

// clang-format off
inline constexpr ElementPlace ElementPlaces[SkinElementCount] = {
    {SkinElementId::Bottom,   "Bottom",   0,   0,   StripWidth, 20,  Row::ElementBottom},
    {SkinElementId::UIN,      "UIN",      0,   20,  StripWidth, 16,  Row::ElementUIN},
    {SkinElementId::TopCont,  "TopCont",  0,   40,  StripWidth, 20,  Row::ElementTopCont},
    {SkinElementId::BgCont,   "BgCont",   0,   60,  StripWidth, 152, Row::ElementBgCont},
    {SkinElementId::SelCont1, "SelCont1", 0,   217, StripWidth, 18,  Row::ElementSelCont1},
    {SkinElementId::SelCont2, "SelCont2", 0,   236, 88,         18,  Row::ElementSelCont2},
    {SkinElementId::Ind,      "Ind",      109, 236, 25,         18,  Row::ElementInd},
    {SkinElementId::TopSet,   "TopSet",   0,   255, StripWidth, 16,  Row::ElementTopSet},
    {SkinElementId::BgSet,    "BgSet",    0,   271, StripWidth, 32,  Row::ElementBgSet},
    {SkinElementId::SelSet,   "SelSet",   0,   303, StripWidth, 32,  Row::ElementSelSet},
    {SkinElementId::TopChat,  "TopChat",  0,   335, StripWidth, 19,  Row::ElementTopChat},
    {SkinElementId::BgChat,   "BgChat",   0,   355, StripWidth, 125, Row::ElementBgChat},
    {SkinElementId::SelAcc,   "SelAcc",   0,   480, StripWidth, 20,  Row::ElementSelAcc},
};

// One colour's pixel. The x values have gaps, so x cannot be worked out from the id: FontCont has
// index 5 but x 96, and FontInd index 13 but x 108.
struct ColourPlace
{
    SkinColourId id;
    const char* name;
    int x, y;
    int labelRow;
};

// clang-format off
inline constexpr ColourPlace ColourPlaces[SkinColourCount] = {
    {SkinColourId::FontInMes,   "FontInMes",   90,  240, Row::ColourFontInMes},
    {SkinColourId::FontOutMes,  "FontOutMes",  91,  240, Row::ColourFontOutMes},
    {SkinColourId::FontStatMes, "FontStatMes", 92,  240, Row::ColourFontStatMes},
    {SkinColourId::BgMenu,      "BgMenu",      93,  240, Row::ColourBgMenu},
    {SkinColourId::SelMenu,     "SelMenu",     94,  240, Row::ColourSelMenu},
    {SkinColourId::FontCont,    "FontCont",    96,  240, Row::ColourFontCont},
    {SkinColourId::FontGroup,   "FontGroup",   97,  240, Row::ColourFontGroup},
    {SkinColourId::FontNickUIN, "FontNickUIN", 98,  240, Row::ColourFontNickUIN},
    {SkinColourId::FontBottom,  "FontBottom",  99,  240, Row::ColourFontBottom},
    {SkinColourId::FontMenu,    "FontMenu",    100, 240, Row::ColourFontMenu},
    {SkinColourId::FontSet,     "FontSet",     101, 240, Row::ColourFontSet},
    {SkinColourId::FontClock,   "FontClock",   102, 240, Row::ColourFontClock},
    {SkinColourId::FontAcc,     "FontAcc",     103, 240, Row::ColourFontAcc},
    {SkinColourId::FontInd,     "FontInd",     108, 240, Row::ColourFontInd},
};
// clang-format on
// clang-format on

constexpr const ElementPlace& elementPlace(SkinElementId id)
{
    // The index is not checked; a row out of enum order would silently give another element's
    // place.
    return ElementPlaces[int(id)];
}
constexpr const ColourPlace& colourPlace(SkinColourId id)
{
    return ColourPlaces[int(id)];
}

// The frame painted around the colour pixels when a strip is composed, in
// painting order: (left, top)-(right, bottom) with right and bottom excluded.
struct FilledRect
{
    int left, top, right, bottom;
    SkinColour colour;
};

// Each rectangle paints over the one before, leaving borders around a white field at x 90 to 105,
// y 239 to 241. The outermost ends at x 108, just short of Ind at 109, and FontInd's pixel falls
// on that last column.
inline constexpr FilledRect ColourBlockFrame[4] = {
    {89, 236, 109, 245, 0xEEEEEE},
    {89, 237, 108, 244, 0xBBBBBB},
    {89, 238, 107, 243, 0x000000},
    {90, 239, 106, 242, 0xFFFFFF},
};
