#include "Readability.h"

#include "Recipes.h"
#include "ScreenSet.h"
#include "StripLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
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

using PairKey = std::pair<int, int>; // colour, element
using Masks = std::map<PairKey, std::vector<bool>>;

void addScan(const Step& s, const Owners& placed, const QImage& templ, Masks& masks)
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
            const Owner& o = owners[std::size_t(y * ScreenWidth + x)];
            if (a.kind == ActionKind::SkinColour && o.element >= 0)
                found[{int(a.colour), o.element}] = true;
        }
    }
    for (const auto& [key, yes] : found) {
        const ElementPlace& p = ElementPlaces[key.second];
        std::vector<bool>& mask = masks[key];
        mask.resize(std::size_t(p.width * p.height));
        for (int y = s.area.top; y <= s.area.bottom; ++y)
            for (int x = s.area.left; x <= s.area.right; ++x) {
                const Owner& o = owners[std::size_t(y * ScreenWidth + x)];
                if (o.element == key.second) mask[std::size_t(o.ey * p.width + o.ex)] = true;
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
    for (const Step& s : recipe.steps) {
        switch (s.kind) {
        case StepKind::Place:
        case StepKind::Blend:
            claim(owners, s.area, s.element, -s.area.left, -s.area.top);
            break;
        case StepKind::StartFromTemplate:
        case StepKind::StartFromPicture:
            std::fill(owners.begin(), owners.end(), Owner{});
            break;
        case StepKind::Scan:
            addScan(s, owners, templ, masks);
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
    for (auto& [key, mask] : masks)
        pairs.push_back({SkinColourId(key.first), SkinElementId(key.second), std::move(mask)});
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

std::vector<PairReadability> checkReadability(const Skin& skin,
                                              std::span<const ReadabilityPair> pairs)
{
    std::vector<PairReadability> table;
    for (const ReadabilityPair& pair : pairs) {
        const QImage e = skin.element(pair.element).convertToFormat(QImage::Format_RGB32);
        std::vector<QRgb> pixels;
        for (int y = 0; y < e.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(e.constScanLine(y));
            for (int x = 0; x < e.width(); ++x) {
                const std::size_t i = std::size_t(y * e.width() + x);
                if (i < pair.mask.size() && pair.mask[i]) pixels.push_back(line[x]);
            }
        }
        table.push_back({pair.colour, pair.element,
                         ratioSpread(skinColourToQRgb(skin.colour(pair.colour)), pixels)});
    }
    return table;
}

std::vector<PairReadability> checkReadability(const Skin& skin)
{
    return checkReadability(skin, screenReadabilityPairs());
}
