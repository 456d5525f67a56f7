#include "Readability.h"

#include "Recipes.h"
#include "ScreenSet.h"
#include "StripLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace {

double linearChannelOf(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The 256 values once: the check runs over every pixel of a background, many
// times over while a photo skin is toned.
double linearChannel(int value)
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int v = 0; v < 256; ++v)
            t[std::size_t(v)] = linearChannelOf(v);
        return t;
    }();
    return table[std::size_t(value)];
}

// What lies on top at one screen pixel: an element and the pixel of it, or nothing.
struct Owner
{
    int element = -1;
    int ex = 0, ey = 0;
};

using Owners = std::vector<Owner>;

void claim(Owners& owners, const Area& a, SkinElementId e, int dx, int dy)
{
    for (int y = a.top; y <= a.bottom; ++y)
        for (int x = a.left; x <= a.right; ++x)
            owners[std::size_t(y * ScreenWidth + x)] = {int(e), x + dx, y + dy};
}

std::uint32_t rgbKey(Rgb c)
{
    return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
}

// The action a scan takes at a template pixel.
const Action& actionAt(const Step& s, std::uint32_t px)
{
    for (const Rule& r : s.ruleList())
        if (rgbKey(r.key) == px) return r.action;
    return s.otherwise;
}

// Colours that fill areas other texts are drawn on, not texts themselves.
bool isFillColour(SkinColourId c)
{
    return c == SkinColourId::BgMenu || c == SkinColourId::SelMenu;
}

bool isInk(const Action& a)
{
    return a.kind == ActionKind::Fixed ||
           (a.kind == ActionKind::SkinColour && !isFillColour(a.colour));
}

// Ink: 0 and a skin colour, or 1 and a fixed colour. Ground: a GroundKind and
// the element, the skin colour or the fixed colour.
using PairKey = std::tuple<int, std::uint32_t, int, std::uint32_t>;
using Masks = std::map<PairKey, std::vector<bool>>;

constexpr std::uint32_t ScreenWhite = 0xFFFFFFu;

// The fill colour met first on both sides of an ink pixel along its row, when
// the two sides agree: the ground a text of a filled box is drawn on.
std::optional<SkinColourId> fillBeside(const Step& s, const QRgb* t, int x)
{
    auto firstFill = [&](int step) -> std::optional<SkinColourId> {
        for (int i = x + step; i >= s.area.left && i <= s.area.right; i += step) {
            const Action& a = actionAt(s, t[i] & 0xFFFFFFu);
            if (isInk(a)) continue;
            if (a.kind == ActionKind::SkinColour) return a.colour;
            return std::nullopt;
        }
        return std::nullopt;
    };
    const auto left = firstFill(-1);
    const auto right = firstFill(1);
    if (left && right && *left == *right) return left;
    return std::nullopt;
}

void addScan(const Step& s, const Owners& placed, bool blank, const QImage& templ, Masks& masks)
{
    Owners owners = placed;
    // An element the scan copies pixels from is the ground of the whole area.
    for (const Rule& r : s.ruleList())
        if (r.action.kind == ActionKind::ElementPixel)
            claim(owners, s.area, r.action.element, r.action.dx, r.action.dy);

    std::map<PairKey, bool> found;
    for (int y = s.area.top; y <= s.area.bottom; ++y) {
        const QRgb* t = reinterpret_cast<const QRgb*>(templ.constScanLine(y));
        for (int x = s.area.left; x <= s.area.right; ++x) {
            const Action& a = actionAt(s, t[x] & 0xFFFFFFu);
            if (!isInk(a)) continue;
            const bool fixed = a.kind == ActionKind::Fixed;
            const int inkKind = fixed ? 1 : 0;
            const std::uint32_t ink = fixed ? rgbKey(a.fixed) : std::uint32_t(a.colour);
            const Owner& o = owners[std::size_t(y * ScreenWidth + x)];
            if (const auto fill = fillBeside(s, t, x))
                found[{inkKind, ink, int(GroundKind::SkinColour), std::uint32_t(*fill)}] = true;
            else if (o.element >= 0)
                found[{inkKind, ink, int(GroundKind::Element), std::uint32_t(o.element)}] = true;
            else if (blank && !fixed)
                found[{inkKind, ink, int(GroundKind::Fixed), ScreenWhite}] = true;
        }
    }
    for (const auto& [key, yes] : found) {
        std::vector<bool>& mask = masks[key];
        if (std::get<2>(key) != int(GroundKind::Element)) continue;
        const int element = int(std::get<3>(key));
        const ElementPlace& p = ElementPlaces[element];
        mask.resize(std::size_t(p.width * p.height));
        for (int y = s.area.top; y <= s.area.bottom; ++y)
            for (int x = s.area.left; x <= s.area.right; ++x) {
                const Owner& o = owners[std::size_t(y * ScreenWidth + x)];
                if (o.element == element) mask[std::size_t(o.ey * p.width + o.ex)] = true;
            }
    }
}

void addRecipe(const Recipe& recipe, const TemplateSource& templates, Masks& masks)
{
    const QImage templ = templates(recipe.templateId).convertToFormat(QImage::Format_RGB32);
    if (templ.size() != QSize(ScreenWidth, ScreenHeight))
        throw std::runtime_error(QStringLiteral("template %1: is not 176x208")
                                     .arg(templateName(recipe.templateId))
                                     .toStdString());
    Owners owners(std::size_t(ScreenWidth * ScreenHeight));
    // Until a copy replaces it, what no element covers is the screen's white.
    bool blank = true;
    for (const Step& s : recipe.steps) {
        switch (s.kind) {
        case StepKind::Place:
        case StepKind::Blend:
            claim(owners, s.area, s.element, -s.area.left, -s.area.top);
            break;
        case StepKind::StartFromTemplate:
        case StepKind::StartFromPicture:
            std::fill(owners.begin(), owners.end(), Owner{});
            blank = false;
            break;
        case StepKind::Scan:
            addScan(s, owners, blank, templ, masks);
            break;
        }
    }
}

} // namespace

double relativeLuminance(QRgb c)
{
    return 0.2126 * linearChannel(qRed(c)) + 0.7152 * linearChannel(qGreen(c)) +
           0.0722 * linearChannel(qBlue(c));
}

double contrastRatio(QRgb a, QRgb b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<ReadabilityPair> readabilityPairs(std::span<const Recipe* const> recipes,
                                              const TemplateSource& templates)
{
    Masks masks;
    for (const Recipe* r : recipes)
        addRecipe(*r, templates, masks);
    std::vector<ReadabilityPair> pairs;
    for (auto& [key, mask] : masks) {
        const auto [inkKind, ink, groundKind, ground] = key;
        ReadabilityPair p{};
        p.colour = inkKind == 0 ? SkinColourId(ink) : SkinColourId{};
        p.element =
            groundKind == int(GroundKind::Element) ? SkinElementId(ground) : SkinElementId{};
        p.mask = std::move(mask);
        if (inkKind == 1) p.fixedInk = QRgb(0xFF000000u | ink); // rgbKey back to a pixel
        p.ground = GroundKind(groundKind);
        if (p.ground == GroundKind::SkinColour) p.groundColour = SkinColourId(ground);
        if (p.ground == GroundKind::Fixed) p.fixedGround = QRgb(0xFF000000u | ground);
        pairs.push_back(std::move(p));
    }
    return pairs;
}

const std::vector<ReadabilityPair>& screenReadabilityPairs()
{
    static const std::vector<ReadabilityPair> pairs =
        readabilityPairs(recipes::AllRecipes, keptResourceTemplate);
    return pairs;
}

RatioSpread ratioSpread(QRgb colour, const std::vector<QRgb>& pixels)
{
    if (pixels.empty()) return {};
    // The same sums as contrastRatio, with the colour's own luminance taken once.
    const double lc = relativeLuminance(colour);
    std::vector<double> ratios;
    ratios.reserve(pixels.size());
    for (QRgb p : pixels) {
        const double lp = relativeLuminance(p);
        ratios.push_back((std::max(lc, lp) + 0.05) / (std::min(lc, lp) + 0.05));
    }
    // Only two places of the sorted order are wanted, not the whole order.
    const std::size_t n = ratios.size();
    const auto decile = ratios.begin() + std::ptrdiff_t((n - 1) / 10);
    const auto median = ratios.begin() + std::ptrdiff_t((n - 1) / 2);
    std::nth_element(ratios.begin(), decile, ratios.end());
    const double worstDecile = *decile;
    // Everything after the decile is no smaller, so the median is found among those.
    if (median > decile) std::nth_element(decile + 1, median, ratios.end());
    return {worstDecile, *median};
}

QRgb inkColour(const Skin& skin, const ReadabilityPair& pair)
{
    return pair.fixedInk ? *pair.fixedInk : skinColourToQRgb(skin.colour(pair.colour));
}

std::vector<QRgb> groundPixels(const Skin& skin, const ReadabilityPair& pair)
{
    if (pair.ground == GroundKind::SkinColour)
        return {skinColourToQRgb(skin.colour(pair.groundColour))};
    if (pair.ground == GroundKind::Fixed) return {pair.fixedGround};
    const QImage e = skin.element(pair.element).convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> pixels;
    for (int y = 0; y < e.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(e.constScanLine(y));
        for (int x = 0; x < e.width(); ++x) {
            const std::size_t i = std::size_t(y * e.width() + x);
            if (i < pair.mask.size() && pair.mask[i]) pixels.push_back(line[x]);
        }
    }
    return pixels;
}

std::vector<PairReadability> checkReadability(const Skin& skin,
                                              std::span<const ReadabilityPair> pairs)
{
    std::vector<PairReadability> table;
    for (const ReadabilityPair& pair : pairs)
        table.push_back({pair.colour, pair.element,
                         ratioSpread(inkColour(skin, pair), groundPixels(skin, pair)),
                         pair.fixedInk, pair.ground, pair.groundColour, pair.fixedGround});
    return table;
}

std::vector<PairReadability> checkReadability(const Skin& skin)
{
    return checkReadability(skin, screenReadabilityPairs());
}
