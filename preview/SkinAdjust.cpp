#include "SkinAdjust.h"

#include "ColourSpace.h"
#include "Readability.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace {

void checkRange(const char* name, int value, int low, int high)
{
    if (value < low || value > high)
        throw std::invalid_argument(std::string(name) + " must lie between " + std::to_string(low) +
                                    " and " + std::to_string(high));
}

// The lightness of mid grey, the still point of the contrast.
constexpr double ContrastPivot = 0.5;

double adjustedLightness(double L, const ColourAdjustment& a)
{
    L = ContrastPivot + (L - ContrastPivot) * (1 + a.contrast / 100.0);
    L = std::clamp(L, 0.0, 1.0);
    if (a.lightness > 0) return L + (1 - L) * a.lightness / 100.0;
    return L * (1 + a.lightness / 100.0);
}

// The picture as 24-bit RGB with every pixel mapped, each colour worked out once.
template <typename Map> QImage mapPixels(const QImage& picture, Map map)
{
    QImage out = picture.convertToFormat(QImage::Format_RGB888);
    std::unordered_map<QRgb, QRgb> seen;
    for (int y = 0; y < out.height(); ++y) {
        uchar* p = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x, p += 3) {
            const QRgb c = qRgb(p[0], p[1], p[2]);
            auto [it, fresh] = seen.try_emplace(c, 0);
            if (fresh) it->second = map(c);
            p[0] = uchar(qRed(it->second));
            p[1] = uchar(qGreen(it->second));
            p[2] = uchar(qBlue(it->second));
        }
    }
    return out;
}

// The element with every pixel's lightness moved the given share of the way
// to white (share > 0) or black (share < 0).
QImage shiftedLightness(const QImage& element, double share)
{
    return mapPixels(element, [share](QRgb c) {
        Oklch lch = oklchFromOklab(oklabFromLinear(linearFromQRgb(c)));
        lch.L = share > 0 ? lch.L + (1 - lch.L) * share : lch.L * (1 + share);
        return qRgbFromLinear(fitIntoSrgb(lch));
    });
}

// The pixels a colour must read against, with their luminances sorted.
struct TextGround
{
    std::vector<QRgb> pixels;
    std::vector<double> luminances;
};

TextGround groundOf(std::vector<QRgb> pixels)
{
    TextGround g{std::move(pixels), {}};
    for (QRgb p : g.pixels)
        g.luminances.push_back(relativeLuminance(p));
    std::sort(g.luminances.begin(), g.luminances.end());
    return g;
}

// Whether the colour could reach the bound on the ground: the ratio falls
// under it exactly for pixels whose luminance lies in one open interval, and
// the worst decile reads when no more than a tenth of the pixels lie there.
bool mayRead(double luminance, const TextGround& g)
{
    const double low = (luminance + 0.05) / BodyTextContrast - 0.05;
    const double high = (luminance + 0.05) * BodyTextContrast - 0.05;
    const auto from = std::upper_bound(g.luminances.begin(), g.luminances.end(), low);
    const auto to = std::lower_bound(g.luminances.begin(), g.luminances.end(), high);
    const std::size_t under = to > from ? std::size_t(to - from) : 0;
    return under <= (g.pixels.size() - 1) / 10 + 1; // one spare: the check below decides
}

double worstOf(QRgb colour, const std::vector<TextGround>& grounds)
{
    double worst = 1e9;
    for (const TextGround& g : grounds)
        worst = std::min(worst, ratioSpread(colour, g.pixels).worstDecile);
    return worst;
}

// The nearest lightness at which the colour reads on every ground, by the
// check's own measure; none when no lightness does.
std::optional<QRgb> restoreLightness(QRgb colour, const std::vector<TextGround>& grounds)
{
    const Oklch c = oklchFromOklab(oklabFromLinear(linearFromQRgb(colour)));
    constexpr double step = 0.001;
    for (int k = 1; k <= 1000; ++k) {
        QRgb found = 0;
        double foundWorst = 0;
        for (double sign : {-1.0, 1.0}) {
            const double L = c.L + sign * k * step;
            if (L < 0 || L > 1) continue;
            const QRgb candidate = qRgbFromLinear(fitIntoSrgb({L, c.C, c.h}));
            const double lum = relativeLuminance(candidate);
            if (!std::all_of(grounds.begin(), grounds.end(),
                             [lum](const TextGround& g) { return mayRead(lum, g); }))
                continue;
            const double worst = worstOf(candidate, grounds);
            if (worst >= BodyTextContrast && worst > foundWorst) {
                found = candidate;
                foundWorst = worst;
            }
        }
        if (foundWorst > 0) return found;
    }
    return std::nullopt;
}

// A pair's worst decile now, by the readability check itself.
double ratioNow(const Skin& skin, const ReadabilityPair& pair)
{
    return checkReadability(skin, std::span(&pair, 1)).front().ratio.worstDecile;
}

// Where a ground lives: an element or a skin colour (the menus' fills).
struct GroundId
{
    GroundKind kind;
    int id;
    bool operator==(const GroundId&) const = default;
};

GroundId groundIdOf(const ReadabilityPair& p)
{
    return {p.ground, p.ground == GroundKind::Element ? int(p.element) : int(p.groundColour)};
}

class Guard
{
public:
    Guard(std::span<const ReadabilityPair> pairs, const Skin& before, Skin& after)
        : m_pairs(pairs), m_after(after)
    {
        const std::vector<PairReadability> was = checkReadability(before, pairs);
        for (std::size_t i = 0; i < pairs.size(); ++i)
            if (was[i].ratio.worstDecile >= BodyTextContrast) m_read.push_back(i);
    }

    // The pairs that read before and read no more.
    std::vector<std::size_t> shortNow() const
    {
        std::vector<std::size_t> out;
        for (std::size_t i : m_read)
            if (ratioNow(m_after, m_pairs[i]) < BodyTextContrast) out.push_back(i);
        return out;
    }

    // The movable grounds of the given pairs, each once, in pair order.
    std::vector<GroundId> groundsOf(const std::vector<std::size_t>& which) const
    {
        std::vector<GroundId> out;
        for (std::size_t i : which) {
            const GroundId g = groundIdOf(m_pairs[i]);
            if (g.kind != GroundKind::Fixed && std::find(out.begin(), out.end(), g) == out.end())
                out.push_back(g);
        }
        return out;
    }

    void moveTextColours(std::vector<SkinColourId>& moved)
    {
        const std::vector<std::size_t> shortPairs = shortNow();
        for (int c = 0; c < SkinColourCount; ++c) {
            const auto isOwn = [&](std::size_t i) {
                return !m_pairs[i].fixedInk && int(m_pairs[i].colour) == c;
            };
            if (std::none_of(shortPairs.begin(), shortPairs.end(), isOwn)) continue;
            std::vector<TextGround> grounds;
            for (std::size_t i : m_read)
                if (isOwn(i)) grounds.push_back(groundOf(groundPixels(m_after, m_pairs[i])));
            SkinColour& colour = m_after.colours[std::size_t(c)];
            const SkinColour was = colour;
            const QRgb now = skinColourToQRgb(colour);
            const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
            // No lightness reads: the better end, and the grounds move next.
            colour = skinColourFromQRgb(
                restoreLightness(now, grounds)
                    .value_or(worstOf(black, grounds) >= worstOf(white, grounds) ? black : white));
            if (colour != was) moved.push_back(SkinColourId(c));
        }
    }

    // Moves the ground the least in lightness that restores its pairs that read
    // before (only those with fixed marks, when asked); false when it stays.
    bool moveGround(GroundId g, bool fixedInksOnly)
    {
        std::vector<std::size_t> own;
        for (std::size_t i : m_read)
            if (groundIdOf(m_pairs[i]) == g && (!fixedInksOnly || m_pairs[i].fixedInk))
                own.push_back(i);
        const auto worst = [&] {
            double w = 1e9;
            for (std::size_t i : own)
                w = std::min(w, ratioNow(m_after, m_pairs[i]));
            return w;
        };
        if (own.empty() || worst() >= BodyTextContrast) return false;
        if (g.kind == GroundKind::SkinColour) {
            // Contrast is symmetric: the fill is a colour to restore against its inks.
            std::vector<TextGround> inks;
            for (std::size_t i : own)
                inks.push_back(groundOf({inkColour(m_after, m_pairs[i])}));
            SkinColour& fill = m_after.colours[std::size_t(g.id)];
            const auto found = restoreLightness(skinColourToQRgb(fill), inks);
            if (!found) return false;
            const SkinColour was = fill;
            fill = skinColourFromQRgb(*found);
            return fill != was;
        }
        QImage& element = m_after.elements[std::size_t(g.id)];
        const QImage start = element;
        for (int k = 1; k <= 100; ++k) {
            QImage best;
            double bestWorst = 0;
            for (double share : {-k / 100.0, k / 100.0}) {
                element = shiftedLightness(start, share);
                const double w = worst();
                if (w >= BodyTextContrast && w > bestWorst) {
                    best = element;
                    bestWorst = w;
                }
            }
            if (bestWorst > 0) {
                element = best;
                return true;
            }
        }
        element = start;
        return false;
    }

private:
    std::span<const ReadabilityPair> m_pairs;
    Skin& m_after;
    std::vector<std::size_t> m_read;
};

void noteGround(GroundId g, ReadabilityMoves& moves)
{
    if (g.kind == GroundKind::Element) moves.elements.push_back(SkinElementId(g.id));
    if (g.kind == GroundKind::SkinColour) moves.colours.push_back(SkinColourId(g.id));
}

template <typename T> void sortUnique(std::vector<T>& v)
{
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

} // namespace

void checkAdjustment(const ColourAdjustment& a)
{
    checkRange("the hue", a.hue, -HueLimit, HueLimit);
    checkRange("the saturation", a.saturation, -PercentLimit, PercentLimit);
    checkRange("the lightness", a.lightness, -PercentLimit, PercentLimit);
    checkRange("the contrast", a.contrast, -PercentLimit, PercentLimit);
    checkRange("the tint strength", a.tintStrength, 0, PercentLimit);
}

bool isTextColour(SkinColourId colour)
{
    return colour != SkinColourId::BgMenu && colour != SkinColourId::SelMenu;
}

QRgb adjustColour(QRgb colour, const ColourAdjustment& a)
{
    Oklab lab = oklabFromLinear(linearFromQRgb(colour));
    lab.L = adjustedLightness(lab.L, a);
    const double chroma = std::max(0.0, 1 + a.saturation / 100.0);
    const double turn = a.hue * std::numbers::pi / 180;
    const double ca = std::cos(turn) * chroma, sa = std::sin(turn) * chroma;
    lab = {lab.L, lab.a * ca - lab.b * sa, lab.a * sa + lab.b * ca};
    if (a.tintStrength > 0) {
        // The tint pulls the colour axes alone, so lightness stays put.
        const Oklab t = oklabFromLinear(linearFromQRgb(a.tint));
        const double w = a.tintStrength / 100.0;
        lab.a += (t.a - lab.a) * w;
        lab.b += (t.b - lab.b) * w;
    }
    return qRgbFromLinear(fitIntoSrgb(oklchFromOklab(lab)));
}

QImage adjustPicture(const QImage& picture, const ColourAdjustment& a)
{
    return mapPixels(picture, [&a](QRgb c) { return adjustColour(c, a); });
}

AdjustedSkin adjustSkin(const Skin& skin, const ColourAdjustment& a)
{
    checkAdjustment(a);
    AdjustedSkin result{skin, {}};
    if (a.changesNothing()) return result;
    for (QImage& e : result.skin.elements)
        e = adjustPicture(e, a);
    for (int i = 0; i < SkinColourCount; ++i) {
        if (a.keepText && isTextColour(SkinColourId(i))) continue;
        SkinColour& c = result.skin.colours[std::size_t(i)];
        c = skinColourFromQRgb(adjustColour(skinColourToQRgb(c), a));
    }
    result.moved = keepReadable(skin, result.skin);
    return result;
}

ReadabilityMoves keepReadable(const Skin& before, Skin& after,
                              std::span<const ReadabilityPair> pairs)
{
    Guard guard(pairs, before, after);
    ReadabilityMoves moves;
    // Fixed marks first: their grounds are all that can move for them, and the
    // text colours then fit the grounds as they end up.
    std::vector<std::size_t> fixedShort;
    for (std::size_t i : guard.shortNow())
        if (pairs[i].fixedInk) fixedShort.push_back(i);
    for (GroundId g : guard.groundsOf(fixedShort))
        if (guard.moveGround(g, true)) noteGround(g, moves);

    guard.moveTextColours(moves.colours);

    bool groundMoved = false;
    for (GroundId g : guard.groundsOf(guard.shortNow()))
        if (guard.moveGround(g, false)) {
            noteGround(g, moves);
            groundMoved = true;
        }
    if (groundMoved) guard.moveTextColours(moves.colours);

    moves.unrestored = guard.shortNow();
    sortUnique(moves.colours);
    sortUnique(moves.elements);
    return moves;
}

ReadabilityMoves keepReadable(const Skin& before, Skin& after)
{
    return keepReadable(before, after, screenReadabilityPairs());
}
