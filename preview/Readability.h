#pragma once

#include "Compositor.h"
#include "Skin.h"

#include <QRgb>
#include <span>
#include <vector>

// How well the skin's text colours read on the elements the screens draw them over.

// Relative luminance and contrast ratio as the WCAG 2 guidelines define them:
// the ratio runs from 1 (same luminance) to 21 (black on white).
double relativeLuminance(QRgb colour);
double contrastRatio(QRgb a, QRgb b);

// A text colour that some recipe writes over an element, with the element's
// pixels that lie under the scanned areas (a mask of the element's size).
struct ReadabilityPair
{
    SkinColourId colour;
    SkinElementId element;
    std::vector<bool> mask; // row by row, true where the pixel counts
};

// The pairs of the given recipes, in colour order then element order. A key
// scan's rule that writes a skin colour pairs it with every element that lies
// on top (placed or blended by an earlier step of the same recipe) at a
// template pixel the rule takes; an element a scan reads pixels from lies under
// its whole area. Screens started from a copy of a picture have no element
// beneath until one is placed.
std::vector<ReadabilityPair> readabilityPairs(std::span<const Recipe* const> recipes,
                                              const TemplateSource& templates);

// The pairs of the program's own six screens, with the built-in templates.
const std::vector<ReadabilityPair>& screenReadabilityPairs();

// The worst decile and the median of the contrast ratios between a colour and
// each of the given pixels: with the ratios sorted from worst, the values at
// places (n - 1) / 10 and (n - 1) / 2.
struct RatioSpread
{
    double worstDecile = 0;
    double median = 0;
};
RatioSpread ratioSpread(QRgb colour, const std::vector<QRgb>& pixels);

struct PairReadability
{
    SkinColourId colour;
    SkinElementId element;
    RatioSpread ratio;
};

std::vector<PairReadability> checkReadability(const Skin& skin,
                                              std::span<const ReadabilityPair> pairs);
std::vector<PairReadability> checkReadability(const Skin& skin);

// The usual bounds a table marks: large text and ordinary text.
inline constexpr double LargeTextContrast = 3.0;
inline constexpr double BodyTextContrast = 4.5;
