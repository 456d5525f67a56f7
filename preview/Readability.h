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

// What a pair measures, each against its own bound: a text must be read; a
// mark that shows a state (a radio button, a slider's knob) and a highlight (a
// selection bar against the list around it) must be seen.
enum class PairKind : std::uint8_t { Text, Mark, Highlight };

// What a text or mark is drawn over: an element, a colour of the skin (the
// menus' fills) or the screen's own white that no step covers.
enum class GroundKind : std::uint8_t { Element, SkinColour, Fixed };

// A text colour (or a mark the template always draws in one fixed colour) that
// some recipe writes over a ground. For an element ground, the element's pixels
// that lie under the scanned areas (a mask of the element's size).
// A highlight is a colour (the menus' SelMenu) or an element (inkElement, its
// pixels the screen shows in inkMask) against the ground around it; its ink
// is its median luminance.
struct ReadabilityPair
{
    SkinColourId colour; // the text colour, unless fixedInk is set
    SkinElementId element;
    std::vector<bool> mask; // row by row, true where the pixel counts
    std::optional<QRgb> fixedInk;
    GroundKind ground = GroundKind::Element;
    SkinColourId groundColour{}; // for a skin colour ground
    QRgb fixedGround = 0;        // for a fixed ground
    bool highlight = false;
    std::optional<SkinElementId> inkElement; // a highlight that is an element
    std::vector<bool> inkMask;               // its pixels, as mask
};

// A highlight, else a mark in a fixed colour, else a text.
PairKind pairKind(const ReadabilityPair& pair);

// The colour a pair's text or mark takes in a skin, and the pixels beneath it.
QRgb inkColour(const Skin& skin, const ReadabilityPair& pair);
std::vector<QRgb> groundPixels(const Skin& skin, const ReadabilityPair& pair);

// The pairs of the given recipes: texts in skin colours first, in colour order
// then ground order, then the fixed marks, then the highlights. A key scan's rule that writes a
// text colour or a fixed colour pairs it with what lies beneath at a template pixel the rule takes:
// a fill colour of the same scan (the menus' BgMenu and SelMenu) met first on both sides along the
// row, else the element on top (placed or blended by an earlier step of the same recipe; an element
// a scan reads pixels from lies under its whole area), else the screen's white where no step has
// written. Screens started from a copy of a picture have no element beneath
// until one is placed. A fixed mark counts over an element only: on a box's
// fill or the screen's white it is the box's frame, which shows no state.
// A highlight (the Sel elements and SelMenu) pairs with each ground that
// touches its edge: the element there (all of it the screen shows), the
// screen's white, or the other fill of the same scan.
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
    PairKind kind = PairKind::Text;
    std::optional<SkinElementId> inkElement;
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

// The usual bounds a table marks: large text and ordinary text, and what a
// mark or highlight must reach to be seen.
inline constexpr double LargeTextContrast = 3.0;
inline constexpr double BodyTextContrast = 4.5;
inline constexpr double NonTextContrast = 3.0;

// Body text for texts, the non-text bound for marks and highlights.
double pairBound(PairKind kind);

// Measures one list of pairs on many skins: the pixels each pair counts are
// listed once, and each element's luminances are worked out once per skin.
class ReadabilityMeter
{
public:
    explicit ReadabilityMeter(std::span<const ReadabilityPair> pairs);
    std::size_t size() const { return m_pairs.size(); }
    const ReadabilityPair& pair(std::size_t i) const { return m_pairs[i]; }

    std::vector<PairReadability> measure(const Skin& skin) const;
    // Whether each pair reaches its bound (its worst tenth): a count, no sorting.
    std::vector<bool> reaching(const Skin& skin) const;
    // Whether every pair reaches it; stops at the first that does not.
    bool allReaching(const Skin& skin) const;

    // The luminances of what a pair's ink is drawn over, in the skin.
    std::vector<double> groundLuminances(const Skin& skin, std::size_t i) const;
    // The luminance of the pair's ink (a highlight's median) in the skin.
    double inkLuminance(const Skin& skin, std::size_t i) const;

private:
    struct Listed
    {
        std::vector<std::uint32_t> ground; // element pixels, row by row
        std::vector<std::uint32_t> ink;    // a highlight element's pixels
    };
    // Hands each pair's answer in turn to next, until next returns false.
    template <class Next> void eachReaching(const Skin& skin, Next&& next) const;
    std::vector<ReadabilityPair> m_pairs;
    std::vector<Listed> m_listed;
};

// The screens' pairs, listed once.
const ReadabilityMeter& screenReadabilityMeter();

// The worst decile and median of the ratios between a luminance and each of
// the given luminances, as ratioSpread; counted rather than sorted for a bound.
RatioSpread luminanceSpread(double luminance, std::span<const double> luminances);
bool reachesBound(double luminance, std::span<const double> luminances, double bound);

// Relative luminance of each pixel of an element, row by row.
std::vector<double> elementLuminances(const QImage& element);
