#pragma once

#include "ColourSpace.h"
#include "Readability.h"
#include "Skin.h"

#include <QImage>
#include <QRgb>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// Colour operations on a whole skin: every element and colour at once, worked
// in OKLCH. Its lightness follows perceived lightness and its hue angle keeps
// that lightness as it turns, which sRGB's HSL does not (a yellow turned blue
// there gets far darker), so text stays as readable as the adjustment allows.

struct ColourAdjustment
{
    int hue = 0;            // degrees, -180 to 180
    int saturation = 0;     // percent, -100 (grey) to 100 (twice the chroma)
    int lightness = 0;      // percent, -100 (black) to 100 (white)
    int contrast = 0;       // percent, -100 (one grey) to 100 (twice the spread)
    QRgb tint = 0xFF808080; // colour whose hue the tint pulls towards
    int tintStrength = 0;   // percent, 0 to 100
    bool keepText = false;  // leave the text colours as they are

    bool changesNothing() const
    {
        return hue == 0 && saturation == 0 && lightness == 0 && contrast == 0 && tintStrength == 0;
    }
    bool operator==(const ColourAdjustment&) const = default;
};

inline constexpr int HueLimit = 180;
inline constexpr int PercentLimit = 100;

// Throws std::invalid_argument naming the first value out of its range.
void checkAdjustment(const ColourAdjustment& adjustment);

// The colours written as text over the elements and menus (all but the two
// menu backgrounds).
bool isTextColour(SkinColourId colour);

QRgb adjustColour(QRgb colour, const ColourAdjustment& adjustment);
// 24-bit RGB, every pixel adjusted.
QImage adjustPicture(const QImage& picture, const ColourAdjustment& adjustment);

// What was moved to keep the text readable, in colour and element order: text
// colours, and the grounds (elements, menu fills) under marks that cannot move.
// Pairs that read before and that no lightness restores are listed by their
// place in the pairs the guard was given.
struct ReadabilityMoves
{
    std::vector<SkinColourId> colours;
    std::vector<SkinElementId> elements;
    std::vector<std::size_t> unrestored;

    bool empty() const { return colours.empty() && elements.empty() && unrestored.empty(); }
};

struct AdjustedSkin
{
    Skin skin;
    ReadabilityMoves moved;
};

// What reads on a starting skin, for the guard of many adjustments of it.
class ReadabilityGuard
{
public:
    ReadabilityGuard(const Skin& before, std::span<const ReadabilityPair> pairs);
    explicit ReadabilityGuard(const Skin& before);      // the screens' pairs
    ReadabilityGuard(const ReadabilityGuard&) = delete; // it may point into itself
    ReadabilityGuard& operator=(const ReadabilityGuard&) = delete;
    // As keepReadable.
    ReadabilityMoves keep(Skin& after) const;

private:
    void noteWhatReads(const Skin& before);

    std::optional<ReadabilityMeter> m_own;
    const ReadabilityMeter* m_meter;
    std::vector<std::size_t> m_read;
};

// One starting skin, adjusted many times over (a slider's drag): its colours
// listed once with their OKLab values, and the guard's view of it.
class SkinAdjuster
{
public:
    explicit SkinAdjuster(const Skin& skin);
    // As adjustSkin.
    AdjustedSkin adjust(const ColourAdjustment& adjustment) const;

private:
    Skin m_original;
    Skin m_skin; // its pictures as 24-bit RGB
    ReadabilityGuard m_guard;
    std::vector<Oklab> m_lab;
    std::array<std::vector<std::uint32_t>, SkinElementCount> m_index;
};

// The skin adjusted, then kept readable. Nothing to change gives the skin unchanged.
AdjustedSkin adjustSkin(const Skin& skin, const ColourAdjustment& adjustment);

// Every pair of the readability check that reached its bound (body text for
// texts, 3:1 for marks and highlights) on before reaches it on after, by the
// check's own measure:
// - a ground under a fixed mark (black, blue, white: they cannot move) that fell
//   short is moved in lightness, the least that restores its fixed marks;
// - a highlight that fell short against what lies around it is moved in
//   lightness, the least that restores it and the marks on it;
// - then a text colour that falls short is moved in lightness alone, the least
//   that restores it against all its grounds as they now are;
// - where no lightness of the text will do, its ground (element or menu fill) is
//   moved in lightness, the least that restores every pair on it, and the text
//   colours are looked at once more;
// - what still falls short is listed, not forced.
ReadabilityMoves keepReadable(const Skin& before, Skin& after,
                              std::span<const ReadabilityPair> pairs);
ReadabilityMoves keepReadable(const Skin& before, Skin& after);
