#pragma once

#include "ScreenSet.h"
#include "ScreenTemplates.h"
#include "Skin.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>

// The small engine every screen recipe runs on. A recipe names its template and
// lists steps (place, blend, key scan, start from a copy) that run in order on
// the target picture; later steps paint over earlier ones.

struct Rgb
{
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// Key colours of the templates, always matched on all three channels exactly.
namespace Key {
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Blue{0, 0, 255};
inline constexpr Rgb Green{0, 255, 0};
inline constexpr Rgb Magenta{255, 0, 255};
inline constexpr Rgb Yellow{255, 255, 0};
} // namespace Key

enum class ActionKind : std::uint8_t { SkinColour, Fixed, Template, ElementPixel, Leave };

// What a key scan does to one target pixel.
struct Action
{
    ActionKind kind = ActionKind::Leave;
    SkinColourId colour{};
    Rgb fixed{};
    SkinElementId element{};
    int dx = 0, dy = 0; // element pixel at (x + dx, y + dy)
};

struct Rule
{
    Rgb key;
    Action action;
};

// A rectangle of the screen with both ends included.
struct Area
{
    int left = 0, right = ScreenWidth - 1, top = 0, bottom = ScreenHeight - 1;
    constexpr int width() const { return right - left + 1; }
    constexpr int height() const { return bottom - top + 1; }
};

enum class StepKind : std::uint8_t { Place, Blend, Scan, StartFromTemplate, StartFromPicture };

inline constexpr int MaxRules = 5;

struct Step
{
    StepKind kind = StepKind::Scan;
    std::int8_t fromScreen = -1; // a start from the picture of this screen, when not -1
    Area area{};
    SkinElementId element{};
    std::array<Rule, MaxRules> rules{};
    int ruleCount = 0;
    Action otherwise{};

    constexpr std::span<const Rule> ruleList() const
    {
        return {rules.data(), std::size_t(ruleCount)};
    }
};

// The words recipes are written in: what a key scan does to a pixel, the areas
// steps work on, and the steps themselves.
namespace recipes {

constexpr Action skinColour(SkinColourId c)
{
    Action a;
    a.kind = ActionKind::SkinColour;
    a.colour = c;
    return a;
}
constexpr Action fixedColour(Rgb c)
{
    Action a;
    a.kind = ActionKind::Fixed;
    a.fixed = c;
    return a;
}
constexpr Action templatePixel()
{
    return Action{ActionKind::Template};
}
constexpr Action elementPixel(SkinElementId e, int dx, int dy)
{
    Action a;
    a.kind = ActionKind::ElementPixel;
    a.element = e;
    a.dx = dx;
    a.dy = dy;
    return a;
}
constexpr Action leave()
{
    return Action{ActionKind::Leave};
}

constexpr Area rows(int top, int bottom)
{
    return Area{0, ScreenWidth - 1, top, bottom};
}
constexpr Area columns(int left, int right, Area rowRange)
{
    rowRange.left = left;
    rowRange.right = right;
    return rowRange;
}
inline constexpr Area WholeScreen{};

// Copies a whole element one to one into an area of exactly its size.
constexpr Step place(SkinElementId e, Area a)
{
    Step s;
    s.kind = StepKind::Place;
    s.element = e;
    s.area = a;
    return s;
}
// Mixes an element into an area of its size with the composition's weight.
constexpr Step blend(SkinElementId e, Area a)
{
    Step s = place(e, a);
    s.kind = StepKind::Blend;
    return s;
}
// For every pixel of the area: the first rule whose key equals the template
// pixel decides; with none, the default does.
constexpr Step scan(Area a, std::initializer_list<Rule> rules, Action otherwise)
{
    if (rules.size() > std::size_t(MaxRules))
        throw std::logic_error("too many rules in one key scan");
    Step s;
    s.kind = StepKind::Scan;
    s.area = a;
    for (const Rule& r : rules)
        s.rules[std::size_t(s.ruleCount++)] = r;
    s.otherwise = otherwise;
    return s;
}
constexpr Step startFromTemplate()
{
    Step s;
    s.kind = StepKind::StartFromTemplate;
    return s;
}
// The picture is the composition's further input.
constexpr Step startFromPicture()
{
    Step s;
    s.kind = StepKind::StartFromPicture;
    return s;
}
// The same, naming the screen whose picture a full pass gives as that input;
// that screen is composed earlier in the pass.
constexpr Step startFromPicture(ScreenId from)
{
    Step s = startFromPicture();
    s.fromScreen = std::int8_t(from);
    return s;
}

} // namespace recipes

struct Recipe
{
    TemplateId templateId;
    std::span<const Step> steps;
};

struct CompositionInputs
{
    int weight = 0;                       // for blend steps, in 256ths
    const QImage* startPicture = nullptr; // for startFromPicture
};

// Takes the recipe's template from templates, then runs every step on target (made
// 24-bit RGB, 176x208). A template that cannot be had, or has the wrong size,
// throws std::runtime_error naming it before the target is touched. The skin is
// only read.
void compose(const Recipe& recipe, QImage& target, const Skin& skin,
             const TemplateSource& templates, const CompositionInputs& inputs = {});

// A decoded picture as 24-bit RGB with any alpha channel dropped (not blended).
QImage dropAlpha(const QImage& image);
