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
    const int width = out.width(), height = out.height();
    for (int y = 0; y < height; ++y) {
        uchar* p = out.scanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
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

// Writes every pixel of an RGB888 picture as the colour its entry in index names;
// index lists the pixels row by row.
void paintByIndex(QImage& picture, const std::vector<std::uint32_t>& index,
                  const std::vector<QRgb>& colours)
{
    std::size_t k = 0;
    const int width = picture.width(), height = picture.height();
    for (int y = 0; y < height; ++y) {
        uchar* p = picture.scanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
            const QRgb c = colours[index[k++]];
            p[0] = uchar(qRed(c));
            p[1] = uchar(qGreen(c));
            p[2] = uchar(qBlue(c));
        }
    }
}

// An element's colours, each listed once with its lightness and hue, so it can
// be moved in lightness many times over without converting every pixel again.
class ElementShifter
{
public:
    explicit ElementShifter(const QImage& element)
        : m_image(element.convertToFormat(QImage::Format_RGB888))
    {
        std::unordered_map<QRgb, std::uint32_t> seen;
        m_index.reserve(std::size_t(m_image.width() * m_image.height()));
        for (int y = 0; y < m_image.height(); ++y) {
            const uchar* p = m_image.constScanLine(y);
            for (int x = 0; x < m_image.width(); ++x, p += 3) {
                const QRgb c = qRgb(p[0], p[1], p[2]);
                auto [it, fresh] = seen.try_emplace(c, std::uint32_t(m_lch.size()));
                if (fresh) m_lch.push_back(oklchFromOklab(oklabFromLinear(linearFromQRgb(c))));
                m_index.push_back(it->second);
            }
        }
    }

    // Every pixel's lightness moved the given share of the way to white
    // (share > 0) or black (share < 0).
    QImage shifted(double share) const
    {
        std::vector<QRgb> mapped(m_lch.size());
        for (std::size_t i = 0; i < m_lch.size(); ++i) {
            Oklch lch = m_lch[i];
            lch.L = share > 0 ? lch.L + (1 - lch.L) * share : lch.L * (1 + share);
            mapped[i] = qRgbFromLinear(fitIntoSrgb(lch));
        }
        QImage out = m_image;
        paintByIndex(out, m_index, mapped);
        return out;
    }

private:
    QImage m_image;
    std::vector<Oklch> m_lch;
    std::vector<std::uint32_t> m_index;
};

// The luminances a colour must reach its bound against, sorted.
struct TextGround
{
    std::vector<double> luminances;
    double bound = BodyTextContrast;
};

TextGround groundOf(std::vector<double> luminances, double bound)
{
    std::sort(luminances.begin(), luminances.end());
    return {std::move(luminances), bound};
}

// Whether the colour could reach the bound on the ground: the ratio falls
// under it exactly for luminances in one open interval, and the worst decile
// reaches it when no more than a tenth of the pixels lie there.
bool mayRead(double luminance, const TextGround& g)
{
    if (g.luminances.empty()) return false;
    const double low = (luminance + 0.05) / g.bound - 0.05;
    const double high = (luminance + 0.05) * g.bound - 0.05;
    const auto from = std::upper_bound(g.luminances.begin(), g.luminances.end(), low);
    const auto to = std::lower_bound(g.luminances.begin(), g.luminances.end(), high);
    const std::size_t under = to > from ? std::size_t(to - from) : 0;
    return under <= (g.luminances.size() - 1) / 10 + 1; // one spare: the check below decides
}

// The least share of its bound the colour reaches over the grounds: 1 or more reads.
double marginOf(double luminance, const std::vector<TextGround>& grounds)
{
    double worst = 1e9;
    for (const TextGround& g : grounds)
        worst = std::min(worst, luminanceSpread(luminance, g.luminances).worstDecile / g.bound);
    return worst;
}

// The nearest lightness at which the colour reaches its bound on every ground,
// by the check's own measure; none when no lightness does.
std::optional<QRgb> restoreLightness(QRgb colour, const std::vector<TextGround>& grounds)
{
    const Oklch c = oklchFromOklab(oklabFromLinear(linearFromQRgb(colour)));
    constexpr double step = 0.001;
    for (int k = 1; k <= 1000; ++k) {
        QRgb found = 0;
        double foundMargin = 0;
        for (double sign : {-1.0, 1.0}) {
            const double L = c.L + sign * k * step;
            if (L < 0 || L > 1) continue;
            const QRgb candidate = qRgbFromLinear(fitIntoSrgb({L, c.C, c.h}));
            const double lum = relativeLuminance(candidate);
            if (!std::all_of(grounds.begin(), grounds.end(),
                             [lum](const TextGround& g) { return mayRead(lum, g); }))
                continue;
            const double margin = marginOf(lum, grounds);
            if (margin >= 1 && margin > foundMargin) {
                found = candidate;
                foundMargin = margin;
            }
        }
        if (foundMargin > 0) return found;
    }
    return std::nullopt;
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

// The highlight a pair measures, as the place it lives.
std::optional<GroundId> highlightIdOf(const ReadabilityPair& p)
{
    if (!p.highlight) return std::nullopt;
    if (p.inkElement) return GroundId{GroundKind::Element, int(*p.inkElement)};
    return GroundId{GroundKind::SkinColour, int(p.colour)};
}

class Guard
{
public:
    Guard(const ReadabilityMeter& meter, const std::vector<std::size_t>& read, Skin& after)
        : m_meter(meter), m_after(after), m_read(read)
    {
    }

    // The pairs that read before and read no more.
    std::vector<std::size_t> shortNow() const
    {
        const std::vector<bool> reaching = m_meter.reaching(m_after);
        std::vector<std::size_t> out;
        for (std::size_t i : m_read)
            if (!reaching[i]) out.push_back(i);
        return out;
    }

    bool readsNow(std::size_t i) const
    {
        const ReadabilityPair& p = m_meter.pair(i);
        return reachesBound(m_meter.inkLuminance(m_after, i), m_meter.groundLuminances(m_after, i),
                            pairBound(pairKind(p)));
    }

    // The movable grounds of the given pairs, each once, in pair order.
    std::vector<GroundId> groundsOf(const std::vector<std::size_t>& which) const
    {
        std::vector<GroundId> out;
        for (std::size_t i : which) {
            const GroundId g = groundIdOf(m_meter.pair(i));
            if (g.kind != GroundKind::Fixed && std::find(out.begin(), out.end(), g) == out.end())
                out.push_back(g);
        }
        return out;
    }

    std::vector<GroundId> highlightsOf(const std::vector<std::size_t>& which) const
    {
        std::vector<GroundId> out;
        for (std::size_t i : which) {
            const auto h = highlightIdOf(m_meter.pair(i));
            if (h && std::find(out.begin(), out.end(), *h) == out.end()) out.push_back(*h);
        }
        return out;
    }

    void moveTextColours(std::vector<SkinColourId>& moved)
    {
        const std::vector<std::size_t> shortPairs = shortNow();
        for (int c = 0; c < SkinColourCount; ++c) {
            const auto isOwn = [&](std::size_t i) {
                const ReadabilityPair& p = m_meter.pair(i);
                return pairKind(p) == PairKind::Text && int(p.colour) == c;
            };
            if (std::none_of(shortPairs.begin(), shortPairs.end(), isOwn)) continue;
            std::vector<TextGround> grounds;
            for (std::size_t i : m_read)
                if (isOwn(i))
                    grounds.push_back(
                        groundOf(m_meter.groundLuminances(m_after, i), BodyTextContrast));
            SkinColour& colour = m_after.colours[std::size_t(c)];
            const SkinColour was = colour;
            const QRgb now = skinColourToQRgb(colour);
            const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
            // No lightness reads: the better end, and the grounds move next.
            colour =
                skinColourFromQRgb(restoreLightness(now, grounds)
                                       .value_or(marginOf(relativeLuminance(black), grounds) >=
                                                         marginOf(relativeLuminance(white), grounds)
                                                     ? black
                                                     : white));
            if (colour != was) moved.push_back(SkinColourId(c));
        }
    }

    // Moves a ground or highlight the least in lightness that restores the
    // pairs that read before and that it takes part in, as ground or as
    // highlight (filtered by want); false when it stays.
    template <typename Want> bool move(GroundId g, Want want)
    {
        std::vector<std::size_t> own;
        for (std::size_t i : m_read) {
            const ReadabilityPair& p = m_meter.pair(i);
            if ((groundIdOf(p) == g || highlightIdOf(p) == g) && want(p)) own.push_back(i);
        }
        const auto allRead = [&] {
            return std::all_of(own.begin(), own.end(), [&](std::size_t i) { return readsNow(i); });
        };
        if (own.empty() || allRead()) return false;
        if (g.kind == GroundKind::SkinColour) {
            // Contrast is symmetric: the fill is a colour to restore against the
            // inks on it and the fills beside it.
            std::vector<TextGround> others;
            for (std::size_t i : own) {
                const ReadabilityPair& p = m_meter.pair(i);
                const bool asGround = groundIdOf(p) == g;
                others.push_back(groundOf({asGround ? m_meter.inkLuminance(m_after, i)
                                                    : m_meter.groundLuminances(m_after, i).front()},
                                          pairBound(pairKind(p))));
            }
            SkinColour& fill = m_after.colours[std::size_t(g.id)];
            const auto found = restoreLightness(skinColourToQRgb(fill), others);
            if (!found) return false;
            const SkinColour was = fill;
            fill = skinColourFromQRgb(*found);
            return fill != was;
        }
        QImage& element = m_after.elements[std::size_t(g.id)];
        const QImage start = element;
        const ElementShifter shifter(start);
        for (int k = 1; k <= 100; ++k) {
            for (double share : {-k / 100.0, k / 100.0}) {
                element = shifter.shifted(share);
                if (allRead()) return true;
            }
        }
        element = start;
        return false;
    }

private:
    const ReadabilityMeter& m_meter;
    Skin& m_after;
    const std::vector<std::size_t>& m_read;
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

QRgb adjustOklab(Oklab lab, const ColourAdjustment& a)
{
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
    return qRgbFromLinear(fitOklabIntoSrgb(lab));
}

QRgb adjustColour(QRgb colour, const ColourAdjustment& a)
{
    return adjustOklab(oklabFromLinear(linearFromQRgb(colour)), a);
}

QImage adjustPicture(const QImage& picture, const ColourAdjustment& a)
{
    return mapPixels(picture, [&a](QRgb c) { return adjustColour(c, a); });
}

SkinAdjuster::SkinAdjuster(const Skin& skin) : m_original(skin), m_skin(skin), m_guard(skin)
{
    // Every colour of every element once, in OKLab, and each pixel's place in that list.
    std::unordered_map<QRgb, std::uint32_t> seen;
    for (std::size_t e = 0; e < m_skin.elements.size(); ++e) {
        QImage& picture = m_skin.elements[e];
        picture = picture.convertToFormat(QImage::Format_RGB888);
        std::vector<std::uint32_t>& index = m_index[e];
        index.reserve(std::size_t(picture.width() * picture.height()));
        for (int y = 0; y < picture.height(); ++y) {
            const uchar* p = picture.constScanLine(y);
            for (int x = 0; x < picture.width(); ++x, p += 3) {
                const QRgb c = qRgb(p[0], p[1], p[2]);
                auto [it, fresh] = seen.try_emplace(c, std::uint32_t(m_lab.size()));
                if (fresh) m_lab.push_back(oklabFromLinear(linearFromQRgb(c)));
                index.push_back(it->second);
            }
        }
    }
}

AdjustedSkin SkinAdjuster::adjust(const ColourAdjustment& a) const
{
    checkAdjustment(a);
    if (a.changesNothing()) return {m_original, {}};
    AdjustedSkin result{m_skin, {}};
    std::vector<QRgb> mapped(m_lab.size());
    for (std::size_t i = 0; i < m_lab.size(); ++i)
        mapped[i] = adjustOklab(m_lab[i], a);
    for (std::size_t e = 0; e < result.skin.elements.size(); ++e) {
        QImage& picture = result.skin.elements[e];
        paintByIndex(picture, m_index[e], mapped);
    }
    for (int i = 0; i < SkinColourCount; ++i) {
        if (a.keepText && isTextColour(SkinColourId(i))) continue;
        SkinColour& c = result.skin.colours[std::size_t(i)];
        c = skinColourFromQRgb(adjustColour(skinColourToQRgb(c), a));
    }
    result.moved = m_guard.keep(result.skin);
    return result;
}

AdjustedSkin adjustSkin(const Skin& skin, const ColourAdjustment& a)
{
    checkAdjustment(a);
    if (a.changesNothing()) return {skin, {}};
    return SkinAdjuster(skin).adjust(a);
}

ReadabilityGuard::ReadabilityGuard(const Skin& before, std::span<const ReadabilityPair> pairs)
    : m_own(std::in_place, pairs), m_meter(&*m_own)
{
    noteWhatReads(before);
}

ReadabilityGuard::ReadabilityGuard(const Skin& before) : m_meter(&screenReadabilityMeter())
{
    noteWhatReads(before);
}

void ReadabilityGuard::noteWhatReads(const Skin& before)
{
    const std::vector<bool> reaching = m_meter->reaching(before);
    for (std::size_t i = 0; i < reaching.size(); ++i)
        if (reaching[i]) m_read.push_back(i);
}

ReadabilityMoves ReadabilityGuard::keep(Skin& after) const
{
    Guard guard(*m_meter, m_read, after);
    ReadabilityMoves moves;
    // Most steps of a drag keep everything readable: nothing more to do.
    if (guard.shortNow().empty()) return moves;
    const auto isMark = [](const ReadabilityPair& p) { return pairKind(p) == PairKind::Mark; };
    const auto notText = [](const ReadabilityPair& p) { return pairKind(p) != PairKind::Text; };
    const auto any = [](const ReadabilityPair&) { return true; };
    const auto moveHighlights = [&] {
        bool movedAny = false;
        for (GroundId h : guard.highlightsOf(guard.shortNow()))
            if (guard.move(h, notText)) {
                noteGround(h, moves);
                movedAny = true;
            }
        return movedAny;
    };
    // Fixed marks first: their grounds are all that can move for them; then
    // the highlights against what lies around them; the text colours then fit
    // the grounds as they end up.
    std::vector<std::size_t> fixedShort;
    for (std::size_t i : guard.shortNow())
        if (isMark(m_meter->pair(i))) fixedShort.push_back(i);
    for (GroundId g : guard.groundsOf(fixedShort))
        if (guard.move(g, isMark)) noteGround(g, moves);
    moveHighlights();

    guard.moveTextColours(moves.colours);

    bool groundMoved = false;
    for (GroundId g : guard.groundsOf(guard.shortNow()))
        if (guard.move(g, any)) {
            noteGround(g, moves);
            groundMoved = true;
        }
    if (groundMoved) {
        moveHighlights();
        guard.moveTextColours(moves.colours);
    }

    moves.unrestored = guard.shortNow();
    sortUnique(moves.colours);
    sortUnique(moves.elements);
    return moves;
}

ReadabilityMoves keepReadable(const Skin& before, Skin& after,
                              std::span<const ReadabilityPair> pairs)
{
    return ReadabilityGuard(before, pairs).keep(after);
}

ReadabilityMoves keepReadable(const Skin& before, Skin& after)
{
    return ReadabilityGuard(before).keep(after);
}
