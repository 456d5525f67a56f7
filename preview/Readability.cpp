/*
 * Works out which inks the recipes draw over which grounds, then measures how well each such pair
 * contrasts in a given skin. The first half replays a recipe's steps on a map of screen pixels,
 * noting the element on top of each, and collects pairs with pixel masks in a sorted map that
 * readabilityPairs turns into a list. The second half turns those masks into index lists once, in
 * ReadabilityMeter, and reads each skin's element luminances through them. Masks and luminances
 * share one layout, row by row at the element's width, which is what lets an index from one
 * address the other.
 */
#include "Readability.h"

#include "ColourSpace.h"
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

// What lies on top at one screen pixel: an element and the pixel of it, or nothing.
struct Owner
{
    // Negative means no element covers the pixel; ex and ey then mean nothing.
    int element = -1;
    int ex = 0, ey = 0;
};

using Owners = std::vector<Owner>;

// Both ends of the area are inclusive, and a later claim overwrites an earlier one, so call order
// decides what is on top. dx and dy turn a screen position into an element position: an element
// placed at left 40 passes dx -40, and screen column 43 becomes its column 3.
void claim(Owners& owners, const Area& a, SkinElementId e, int dx, int dy)
{
    for (int y = a.top; y <= a.bottom; ++y)
        for (int x = a.left; x <= a.right; ++x)
            owners[std::size_t(y * ScreenWidth + x)] = {int(e), x + dx, y + dy};
}

// Same layout as an RGB32 pixel with its top byte masked off, so the two compare directly: 1, 2, 3
// gives 0x010203.
std::uint32_t rgbKey(Rgb c)
{
    return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
}

// The action a scan takes at a template pixel.
const Action& actionAt(const Step& s, std::uint32_t px)
{
    // The first matching rule wins, so the order of rules matters if two share a key.
    for (const Rule& r : s.ruleList())
        if (rgbKey(r.key) == px) return r.action;
    return s.otherwise;
}

// Colours that fill areas other texts are drawn on, not texts themselves.
bool isFillColour(SkinColourId c)
{
    return c == SkinColourId::BgMenu || c == SkinColourId::SelMenu;
}

// Copied element pixels and the menu fills are not ink: they are what ink gets measured against.
bool isInk(const Action& a)
{
    return a.kind == ActionKind::Fixed ||
           (a.kind == ActionKind::SkinColour && !isFillColour(a.colour));
}

// Kind, then ink: 0 and a skin colour, 1 and a fixed colour, or 2 and an
// element. Ground: a GroundKind and the element, the skin colour or the fixed colour.
using PairKey = std::tuple<int, int, std::uint32_t, int, std::uint32_t>;
// mask covers the ground element and inkMask the ink element. Each stays empty when that side of
// the pair is a plain colour.
struct PairMasks
{
    std::vector<bool> mask, inkMask;
};
using Masks = std::map<PairKey, PairMasks>;

// In rgbKey form, without alpha; readabilityPairs adds the alpha when it makes a pixel of it.
constexpr std::uint32_t ScreenWhite = 0xFFFFFFu;

bool isHighlightColour(SkinColourId c)
{
    return c == SkinColourId::SelMenu;
}

bool isHighlightElement(int e)
{
    using enum SkinElementId;
    const SkinElementId id = SkinElementId(e);
    return id == SelCont1 || id == SelCont2 || id == SelSet || id == SelAcc;
}

// The fill colour met first on both sides of an ink pixel along its row, when
// the two sides agree: the ground a text of a filled box is drawn on.
std::optional<SkinColourId> fillBeside(const Step& s, const QRgb* t, int x)
{
    auto firstFill = [&](int step) -> std::optional<SkinColourId> {
        // Other ink is stepped over, so the strokes of neighbouring letters don't hide the fill.
        // The first pixel that is neither ink nor a fill ends the search without an answer, as
        // does the edge of the scanned area.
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

// Every pixel of the element the screen shows, as a mask of the element's size.
void markOwned(const Owners& owners, int element, std::vector<bool>& mask)
{
    const ElementPlace& p = ElementPlaces[element];
    mask.resize(std::size_t(p.width * p.height));
    // Marks are added to those already there, so a pair met in several recipes ends up with the
    // union of what each one shows.
    for (const Owner& o : owners)
        if (o.element == element) mask[std::size_t(o.ey * p.width + o.ex)] = true;
}

// A highlight fill of the scan beside another fill of it.
void addFillHighlights(const Step& s, const QImage& templ, Masks& masks)
{
    const auto fillAt = [&](int x, int y) -> std::optional<SkinColourId> {
        // Neighbours outside the scan have no fill, so a highlight touching the area's edge gains
        // no pair from beyond it.
        if (x < s.area.left || x > s.area.right || y < s.area.top || y > s.area.bottom)
            return std::nullopt;
        const Action& a =
            actionAt(s, reinterpret_cast<const QRgb*>(templ.constScanLine(y))[x] & 0xFFFFFFu);
        if (a.kind == ActionKind::SkinColour && isFillColour(a.colour)) return a.colour;
        return std::nullopt;
    };
    for (int y = s.area.top; y <= s.area.bottom; ++y)
        for (int x = s.area.left; x <= s.area.right; ++x) {
            const auto own = fillAt(x, y);
            if (!own || !isHighlightColour(*own)) continue;
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const auto next = fillAt(x + dx, y + dy);
                // Naming the key is enough to create the pair. Both sides are plain colours, so
                // its masks stay empty.
                if (next && next != own)
                    masks[{int(PairKind::Highlight), 0, std::uint32_t(*own),
                           int(GroundKind::SkinColour), std::uint32_t(*next)}];
            }
        }
}

void addScan(const Step& s, const Owners& placed, bool blank, const QImage& templ, Masks& masks)
{
    // A copy, because the claims made below hold for this scan alone: later steps and the
    // highlight pass still see the elements as they were placed.
    Owners owners = placed;
    // An element the scan copies pixels from is the ground of the whole area.
    for (const Rule& r : s.ruleList())
        if (r.action.kind == ActionKind::ElementPixel)
            claim(owners, s.area, r.action.element, r.action.dx, r.action.dy);

    // Keys are gathered first and masks filled afterwards, so the area is walked again once per
    // distinct pair and not once per ink pixel.
    std::map<PairKey, bool> found;
    for (int y = s.area.top; y <= s.area.bottom; ++y) {
        const QRgb* t = reinterpret_cast<const QRgb*>(templ.constScanLine(y));
        for (int x = s.area.left; x <= s.area.right; ++x) {
            const Action& a = actionAt(s, t[x] & 0xFFFFFFu);
            if (!isInk(a)) continue;
            const bool fixed = a.kind == ActionKind::Fixed;
            const int kind = int(fixed ? PairKind::Mark : PairKind::Text);
            const int inkKind = fixed ? 1 : 0;
            const std::uint32_t ink = fixed ? rgbKey(a.fixed) : std::uint32_t(a.colour);
            const Owner& o = owners[std::size_t(y * ScreenWidth + x)];
            // The order of these cases matters. Fills of the same scan lie above any placed
            // element, so they are tried first, and a fixed mark between two fills is dropped here
            // instead of being paired with the element below.
            if (const auto fill = fillBeside(s, t, x)) {
                if (!fixed)
                    found[{kind, inkKind, ink, int(GroundKind::SkinColour), std::uint32_t(*fill)}] =
                        true;
            } else if (o.element >= 0) {
                found[{kind, inkKind, ink, int(GroundKind::Element), std::uint32_t(o.element)}] =
                    true;
            } else if (blank && !fixed) {
                found[{kind, inkKind, ink, int(GroundKind::Fixed), ScreenWhite}] = true;
            }
        }
    }
    for (const auto& [key, yes] : found) {
        std::vector<bool>& mask = masks[key].mask;
        if (std::get<3>(key) != int(GroundKind::Element)) continue;
        const int element = int(std::get<4>(key));
        const ElementPlace& p = ElementPlaces[element];
        // The mask takes all pixels of the element that lie on top within the scanned area, not
        // just those under the ink itself. The ground is thus judged over the whole area a text
        // may occupy, whatever letters the template happens to hold there.
        mask.resize(std::size_t(p.width * p.height));
        for (int y = s.area.top; y <= s.area.bottom; ++y)
            for (int x = s.area.left; x <= s.area.right; ++x) {
                const Owner& o = owners[std::size_t(y * ScreenWidth + x)];
                if (o.element == element) mask[std::size_t(o.ey * p.width + o.ex)] = true;
            }
    }
    addFillHighlights(s, templ, masks);
}

// Each highlight element the finished screen shows, with every ground that
// touches its edge.
void addElementHighlights(const Owners& owners, bool blank, Masks& masks)
{
    for (int e = 0; e < SkinElementCount; ++e) {
        if (!isHighlightElement(e)) continue;
        // Collecting the grounds first means the masks are marked once per ground, though an edge
        // has many pixels that touch the same one.
        std::map<PairKey, bool> found;
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x) {
                if (owners[std::size_t(y * ScreenWidth + x)].element != e) continue;
                for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || nx >= ScreenWidth || ny < 0 || ny >= ScreenHeight) continue;
                    const int next = owners[std::size_t(ny * ScreenWidth + nx)].element;
                    // Pixels inside the highlight have only itself around them and add nothing;
                    // just its edge finds a ground.
                    if (next == e) continue;
                    if (next >= 0)
                        found[{int(PairKind::Highlight), 2, std::uint32_t(e),
                               int(GroundKind::Element), std::uint32_t(next)}] = true;
                    else if (blank)
                        found[{int(PairKind::Highlight), 2, std::uint32_t(e),
                               int(GroundKind::Fixed), ScreenWhite}] = true;
                }
            }
        for (const auto& [key, yes] : found) {
            PairMasks& m = masks[key];
            markOwned(owners, e, m.inkMask);
            if (std::get<3>(key) == int(GroundKind::Element))
                markOwned(owners, int(std::get<4>(key)), m.mask);
        }
    }
}

void addRecipe(const Recipe& recipe, const TemplateSource& templates, Masks& masks)
{
    // RGB32 makes each scan line an array of QRgb, which the casts in addScan and
    // addFillHighlights rely on.
    const QImage templ = templates(recipe.templateId).convertToFormat(QImage::Format_RGB32);
    // The scans index template and owners with the same coordinates, so a template of another size
    // could be read outside its rows.
    if (templ.size() != QSize(ScreenWidth, ScreenHeight))
        throw std::runtime_error(QStringLiteral("template %1: is not %2x%3")
                                     .arg(templateName(recipe.templateId))
                                     .arg(ScreenWidth)
                                     .arg(ScreenHeight)
                                     .toStdString());
    Owners owners(std::size_t(ScreenWidth * ScreenHeight));
    // Until a copy replaces it, what no element covers is the screen's white.
    bool blank = true;
    // Steps run in recipe order, and a scan pairs its ink with what earlier steps left on top. An
    // element placed after the scan does not change the pairs that scan found.
    for (const Step& s : recipe.steps) {
        switch (s.kind) {
        case StepKind::Place:
        case StepKind::Blend:
            // The element's top left pixel lands on the area's top left corner, hence the negative
            // offsets.
            claim(owners, s.area, s.element, -s.area.left, -s.area.top);
            break;
        case StepKind::StartFromTemplate:
        case StepKind::StartFromPicture:
            // The copied picture covers the whole screen, so earlier owners are forgotten. What
            // lies beneath is now neither a known element nor white, and ink there gets no pair
            // until something is placed, unless a fill surrounds it.
            std::fill(owners.begin(), owners.end(), Owner{});
            blank = false;
            break;
        case StepKind::Scan:
            addScan(s, owners, blank, templ, masks);
            break;
        }
    }
    // Runs after the last step because a highlight is judged on the finished screen, where later
    // elements may cover part of it or of its surroundings.
    addElementHighlights(owners, blank, masks);
}

} // namespace

double relativeLuminance(QRgb c)
{
    return 0.2126 * linearFromSrgb(qRed(c)) + 0.7152 * linearFromSrgb(qGreen(c)) +
           0.0722 * linearFromSrgb(qBlue(c));
}

// The lighter colour goes on top, so the order of the arguments doesn't matter. White on black
// gives 1.05 / 0.05 = 21.
double contrastRatio(QRgb a, QRgb b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

PairKind pairKind(const ReadabilityPair& pair)
{
    if (pair.highlight) return PairKind::Highlight;
    return pair.fixedInk ? PairKind::Mark : PairKind::Text;
}

double pairBound(PairKind kind)
{
    return kind == PairKind::Text ? BodyTextContrast : NonTextContrast;
}

std::vector<ReadabilityPair> readabilityPairs(std::span<const Recipe* const> recipes,
                                              const TemplateSource& templates)
{
    Masks masks;
    for (const Recipe* r : recipes)
        addRecipe(*r, templates, masks);
    std::vector<ReadabilityPair> pairs;
    // The map's key order becomes the list's order: kind first, then ink, then ground. The masks
    // are moved out, which is fine as the map is dropped on return.
    for (auto& [key, m] : masks) {
        const auto [kind, inkKind, ink, groundKind, ground] = key;
        ReadabilityPair p{};
        // A side that is not a skin colour or an element gets a zero value here, which carries no
        // meaning. Look at inkElement, fixedInk and ground before using colour or element.
        p.colour = inkKind == 0 ? SkinColourId(ink) : SkinColourId{};
        p.element =
            groundKind == int(GroundKind::Element) ? SkinElementId(ground) : SkinElementId{};
        p.mask = std::move(m.mask);
        if (inkKind == 1) p.fixedInk = QRgb(0xFF000000u | ink); // rgbKey back to a pixel
        p.ground = GroundKind(groundKind);
        if (p.ground == GroundKind::SkinColour) p.groundColour = SkinColourId(ground);
        if (p.ground == GroundKind::Fixed) p.fixedGround = QRgb(0xFF000000u | ground);
        p.highlight = kind == int(PairKind::Highlight);
        if (inkKind == 2) {
            p.inkElement = SkinElementId(ink);
            p.inkMask = std::move(m.inkMask);
        }
        pairs.push_back(std::move(p));
    }
    return pairs;
}

const std::vector<ReadabilityPair>& screenReadabilityPairs()
{
    // Built on the first call and kept. If building throws, as addRecipe does on a template of the
    // wrong size, the next call tries again.
    static const std::vector<ReadabilityPair> pairs =
        readabilityPairs(recipes::AllRecipes, keptResourceTemplate);
    return pairs;
}

const ReadabilityMeter& screenReadabilityMeter()
{
    static const ReadabilityMeter meter(screenReadabilityPairs());
    return meter;
}

namespace {

double ratioOf(double la, double lb)
{
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Scratch room for the ratios, kept between calls: the check runs many times
// over while a slider moves.
std::vector<double>& scratch()
{
    // One buffer per thread, so threads don't share it. Its contents last only until the next
    // luminanceSpread on the same thread.
    thread_local std::vector<double> ratios;
    return ratios;
}

// The three channels' shares of the luminance, in the sums' own order.
struct LuminanceTables
{
    std::array<double, 256> r{}, g{}, b{};
};

// Holds each channel value's weighted share, so a pixel costs three lookups and two additions in
// elementLuminances instead of three conversions from sRGB.
const LuminanceTables& luminanceTables()
{
    static const LuminanceTables t = [] {
        LuminanceTables out;
        for (int v = 0; v < 256; ++v) {
            out.r[std::size_t(v)] = 0.2126 * linearFromSrgb(v);
            out.g[std::size_t(v)] = 0.7152 * linearFromSrgb(v);
            out.b[std::size_t(v)] = 0.0722 * linearFromSrgb(v);
        }
        return out;
    }();
    return t;
}

// Indices come out in ascending order. eachReaching depends on this when it checks just the last
// one against the element's size.
std::vector<std::uint32_t> listed(const std::vector<bool>& mask)
{
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < mask.size(); ++i)
        if (mask[i]) out.push_back(std::uint32_t(i));
    return out;
}

// Takes the lower middle for an even count: of four values, the second smallest. It reorders the
// vector it is given, and an empty one reads as 0.
double medianOf(std::vector<double>& values)
{
    if (values.empty()) return 0;
    const auto mid = values.begin() + std::ptrdiff_t((values.size() - 1) / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

// Each element's luminances, worked out when first asked for.
class SkinLuminances
{
public:
    // Keeps a reference, so the skin must outlive this object and stay unchanged while it is in
    // use; a changed element would still read from the cache.
    explicit SkinLuminances(const Skin& skin) : m_skin(skin) {}
    const std::vector<double>& of(SkinElementId e)
    {
        // The cache is a fixed array, so asking for another element doesn't move this one, and the
        // returned reference stays valid while a caller holds it.
        std::vector<double>& l = m_cache[std::size_t(e)];
        if (l.empty()) l = elementLuminances(m_skin.element(e));
        return l;
    }

private:
    const Skin& m_skin;
    std::array<std::vector<double>, SkinElementCount> m_cache;
};

} // namespace

std::vector<double> elementLuminances(const QImage& element)
{
    const QImage e = element.format() == QImage::Format_RGB888
                         ? element
                         : element.convertToFormat(QImage::Format_RGB888);
    const LuminanceTables& t = luminanceTables();
    const int w = e.width(), h = e.height();
    std::vector<double> out(std::size_t(w) * std::size_t(h));
    double* o = out.data();
    for (int y = 0; y < h; ++y) {
        // Rows are fetched one by one because QImage pads each to a multiple of four bytes. The
        // output has no padding, so pixel x, y sits at y * w + x, as in the masks.
        const uchar* p = e.constScanLine(y);
        for (int x = 0; x < w; ++x, p += 3)
            *o++ = t.r[p[0]] + t.g[p[1]] + t.b[p[2]];
    }
    return out;
}

// With 25 values, places 2 and 12 of the sorted ratios are returned. An empty ground gives zeros,
// below any real ratio, so it reads as failing.
RatioSpread luminanceSpread(double lc, std::span<const double> luminances)
{
    if (luminances.empty()) return {};
    std::vector<double>& ratios = scratch();
    ratios.resize(luminances.size());
    for (std::size_t i = 0; i < luminances.size(); ++i)
        ratios[i] = ratioOf(lc, luminances[i]);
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

namespace {

// Counts the luminances whose ratio to lc falls under the bound. The ratio is
// under it exactly inside one interval of luminances: only those near its
// ends are worked out in full, so the count agrees with the ratios themselves.
template <typename At> std::size_t countUnder(double lc, double bound, std::size_t n, At at)
{
    const double low = (lc + 0.05) / bound - 0.05;
    const double high = (lc + 0.05) * bound - 0.05;
    // Rounding can put a value on the wrong side of a computed end. Within this distance the ratio
    // itself decides, by the same ratioOf that luminanceSpread uses.
    constexpr double slack = 1e-9;
    std::size_t under = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double l = at(i);
        if (l <= low - slack || l >= high + slack) continue;
        if (l >= low + slack && l <= high - slack)
            ++under;
        else
            under += ratioOf(lc, l) < bound ? 1 : 0;
    }
    return under;
}

} // namespace

bool reachesBound(double lc, std::span<const double> luminances, double bound)
{
    if (luminances.empty()) return false; // as luminanceSpread: no ground reads at 0
    // The worst tenth reaches the bound when no more pixels than its place fall short.
    return countUnder(lc, bound, luminances.size(), [&](std::size_t i) { return luminances[i]; }) <=
           (luminances.size() - 1) / 10;
}

RatioSpread ratioSpread(QRgb colour, const std::vector<QRgb>& pixels)
{
    std::vector<double> l;
    l.reserve(pixels.size());
    for (QRgb p : pixels)
        l.push_back(relativeLuminance(p));
    return luminanceSpread(relativeLuminance(colour), l);
}

// Does not look at inkElement, so it gives no useful colour for a highlight that is an element;
// inkOf handles that case first.
QRgb inkColour(const Skin& skin, const ReadabilityPair& pair)
{
    return pair.fixedInk ? *pair.fixedInk : skinColourToQRgb(skin.colour(pair.colour));
}

std::vector<QRgb> groundPixels(const Skin& skin, const ReadabilityPair& pair)
{
    // A plain ground is the same colour everywhere, so one pixel stands for all of it and both
    // spreads come out equal.
    if (pair.ground == GroundKind::SkinColour)
        return {skinColourToQRgb(skin.colour(pair.groundColour))};
    if (pair.ground == GroundKind::Fixed) return {pair.fixedGround};
    const QImage e = skin.element(pair.element).convertToFormat(QImage::Format_RGB32);
    const int w = e.width();
    std::vector<QRgb> pixels;
    for (int y = 0; y < e.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(e.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // The mask was laid out with the width in ElementPlaces, so the image must have that
            // width for i to name the same pixel in both.
            const std::size_t i = std::size_t(y * w + x);
            if (i < pair.mask.size() && pair.mask[i]) pixels.push_back(line[x]);
        }
    }
    return pixels;
}

// Copies the pairs, so the caller's list may go away afterwards. m_listed gets one entry per pair
// in the same order, and the other methods use one index for both.
ReadabilityMeter::ReadabilityMeter(std::span<const ReadabilityPair> pairs)
    : m_pairs(pairs.begin(), pairs.end())
{
    for (const ReadabilityPair& p : m_pairs) {
        Listed l;
        if (p.ground == GroundKind::Element) {
            l.ground = listed(p.mask);
            const ElementPlace& e = elementPlace(p.element);
            // Drops indices past the element's nominal size, which a mask supplied by the caller
            // might hold; one left in would keep eachReaching from counting in place.
            std::erase_if(l.ground,
                          [&](std::uint32_t i) { return i >= std::uint32_t(e.width * e.height); });
        }
        if (p.inkElement) l.ink = listed(p.inkMask);
        m_listed.push_back(std::move(l));
    }
}

namespace {

std::vector<double> groundOf(const ReadabilityPair& p, const std::vector<std::uint32_t>& listed,
                             const Skin& skin, SkinLuminances& lum)
{
    if (p.ground == GroundKind::SkinColour)
        return {relativeLuminance(skinColourToQRgb(skin.colour(p.groundColour)))};
    if (p.ground == GroundKind::Fixed) return {relativeLuminance(p.fixedGround)};
    const std::vector<double>& all = lum.of(p.element);
    std::vector<double> out;
    out.reserve(listed.size());
    for (std::uint32_t i : listed)
        if (i < all.size()) out.push_back(all[i]);
    return out;
}

double inkOf(const ReadabilityPair& p, const std::vector<std::uint32_t>& listed, const Skin& skin,
             SkinLuminances& lum)
{
    if (!p.inkElement) return relativeLuminance(inkColour(skin, p));
    const std::vector<double>& all = lum.of(*p.inkElement);
    std::vector<double> ink;
    ink.reserve(listed.size());
    for (std::uint32_t i : listed)
        if (i < all.size()) ink.push_back(all[i]);
    // The highlight's many pixels are reduced to one luminance, since the ratios need a single ink
    // to compare with each ground pixel.
    return medianOf(ink);
}

} // namespace

std::vector<double> ReadabilityMeter::groundLuminances(const Skin& skin, std::size_t i) const
{
    // This cache lives for one call, so asking pair by pair works the element out again each time.
    // For the whole list, measure shares one cache.
    SkinLuminances lum(skin);
    return groundOf(m_pairs[i], m_listed[i].ground, skin, lum);
}

double ReadabilityMeter::inkLuminance(const Skin& skin, std::size_t i) const
{
    SkinLuminances lum(skin);
    return inkOf(m_pairs[i], m_listed[i].ink, skin, lum);
}

std::vector<PairReadability> ReadabilityMeter::measure(const Skin& skin) const
{
    // Shared by all pairs below, so an element that serves as ground for several texts is
    // converted once.
    SkinLuminances lum(skin);
    std::vector<PairReadability> table;
    table.reserve(m_pairs.size());
    for (std::size_t i = 0; i < m_pairs.size(); ++i) {
        const ReadabilityPair& p = m_pairs[i];
        const std::vector<double> ground = groundOf(p, m_listed[i].ground, skin, lum);
        table.push_back({pairKind(p), p.inkElement, p.colour, p.element,
                         luminanceSpread(inkOf(p, m_listed[i].ink, skin, lum), ground), p.fixedInk,
                         p.ground, p.groundColour, p.fixedGround});
    }
    return table;
}

template <class Next> void ReadabilityMeter::eachReaching(const Skin& skin, Next&& next) const
{
    SkinLuminances lum(skin);
    for (std::size_t i = 0; i < m_pairs.size(); ++i) {
        const ReadabilityPair& p = m_pairs[i];
        const double ink = inkOf(p, m_listed[i].ink, skin, lum);
        const double bound = pairBound(pairKind(p));
        bool reaches;
        const std::vector<std::uint32_t>& at = m_listed[i].ground;
        if (p.ground != GroundKind::Element) {
            // The empty test must come first: back() needs an element, and size() - 1 would wrap
            // around in the last branch. As the indices ascend, the last one being in range means
            // they all are. Otherwise groundOf filters the list, and an empty result counts as not
            // reaching.
            reaches = reachesBound(ink, groundOf(p, {}, skin, lum), bound);
        } else if (const std::vector<double>& all = lum.of(p.element);
                   at.empty() || at.back() >= all.size()) {
            reaches = reachesBound(ink, groundOf(p, at, skin, lum), bound);
        } else {
            // Counted in place: no copy of the element's pixels.
            const std::size_t under =
                countUnder(ink, bound, at.size(), [&](std::size_t k) { return all[at[k]]; });
            reaches = under <= (at.size() - 1) / 10;
        }
        if (!next(reaches)) return;
    }
}

std::vector<bool> ReadabilityMeter::reaching(const Skin& skin) const
{
    std::vector<bool> out;
    out.reserve(m_pairs.size());
    eachReaching(skin, [&out](bool reaches) {
        out.push_back(reaches);
        return true;
    });
    return out;
}

bool ReadabilityMeter::allReaching(const Skin& skin) const
{
    bool all = true;
    // The assignment also yields the value, so the first false is both stored and returned, which
    // ends the walk. With no pairs the answer stays true.
    eachReaching(skin, [&all](bool reaches) { return all = reaches; });
    return all;
}

std::vector<PairReadability> checkReadability(const Skin& skin,
                                              std::span<const ReadabilityPair> pairs)
{
    // Builds the index lists anew on each call. To check many skins against the same pairs, keep a
    // ReadabilityMeter.
    return ReadabilityMeter(pairs).measure(skin);
}

std::vector<PairReadability> checkReadability(const Skin& skin)
{
    return screenReadabilityMeter().measure(skin);
}
