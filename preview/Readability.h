#pragma once

#include "Compositor.h"
#include "Skin.h"

#include <QRgb>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// How well the skin's text colours read on the elements the screens draw them over.

// Relative luminance and contrast ratio as the WCAG 2 guidelines define them:
// the ratio runs from 1 (same luminance) to 21 (black on white).
double relativeLuminance(QRgb colour);
double contrastRatio(QRgb a, QRgb b);

// What a text or mark is drawn over: an element, a colour of the skin (the
// menus' fills) or the screen's own white that no step covers.
enum class GroundKind : std::uint8_t { Element, SkinColour, Fixed };

// A text colour (or a mark the template always draws in one fixed colour) that
// some recipe writes over a ground. For an element ground, the element's pixels
// that lie under the scanned areas (a mask of the element's size).
struct ReadabilityPair
{
    SkinColourId colour; // the text colour, unless fixedInk is set
    SkinElementId element;
    std::vector<bool> mask; // row by row, true where the pixel counts
    std::optional<QRgb> fixedInk;
    GroundKind ground = GroundKind::Element;
    SkinColourId groundColour{}; // for a skin colour ground
    QRgb fixedGround = 0;        // for a fixed ground
};

// The colour a pair's text or mark takes in a skin, and the pixels beneath it.
QRgb inkColour(const Skin& skin, const ReadabilityPair& pair);
std::vector<QRgb> groundPixels(const Skin& skin, const ReadabilityPair& pair);

// The pairs of the given recipes: texts in skin colours first, in colour order
// then ground order, then the fixed marks. A key scan's rule that writes a text
// colour or a fixed colour pairs it with what lies beneath at a template pixel
// the rule takes: a fill colour of the same scan (the menus' BgMenu and SelMenu)
// met first on both sides along the row, else the element on top (placed or
// blended by an earlier step of the same recipe; an element a scan reads pixels
// from lies under its whole area), else the screen's white where no step has
// written. Screens started from a copy of a picture have no element beneath
// until one is placed; a fixed mark on the fixed white is no pair.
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
    std::optional<QRgb> fixedInk;
    GroundKind ground = GroundKind::Element;
    SkinColourId groundColour{};
    QRgb fixedGround = 0;
};

std::vector<PairReadability> checkReadability(const Skin& skin,
                                              std::span<const ReadabilityPair> pairs);
std::vector<PairReadability> checkReadability(const Skin& skin);

// The usual bounds a table marks: large text and ordinary text.
inline constexpr double LargeTextContrast = 3.0;
inline constexpr double BodyTextContrast = 4.5;
