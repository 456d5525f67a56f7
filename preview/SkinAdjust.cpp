#include "SkinAdjust.h"

#include "ColourSpace.h"
#include "Readability.h"

#include <algorithm>
#include <cmath>
#include <numbers>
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

// A text colour's pairs that read before, with the luminances of their pixels sorted.
struct TextGround
{
    std::vector<QRgb> pixels;
    std::vector<double> luminances;
};

std::vector<QRgb> pixelsUnder(const Skin& skin, const ReadabilityPair& pair)
{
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
// check's own measure; black or white, the better, when none does.
QRgb restoreLightness(QRgb colour, const std::vector<TextGround>& grounds)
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
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    return worstOf(black, grounds) >= worstOf(white, grounds) ? black : white;
}

void moveTextColours(const std::vector<ReadabilityPair>& pairs, const std::vector<bool>& read,
                     Skin& after, std::vector<SkinColourId>& moved)
{
    const std::vector<PairReadability> is = checkReadability(after, pairs);
    for (int c = 0; c < SkinColourCount; ++c) {
        std::vector<TextGround> grounds;
        bool shortNow = false;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            if (int(pairs[i].colour) != c || !read[i]) continue;
            shortNow |= is[i].ratio.worstDecile < BodyTextContrast;
            TextGround g{pixelsUnder(after, pairs[i]), {}};
            for (QRgb p : g.pixels)
                g.luminances.push_back(relativeLuminance(p));
            std::sort(g.luminances.begin(), g.luminances.end());
            if (!g.pixels.empty()) grounds.push_back(std::move(g));
        }
        if (!shortNow || grounds.empty()) continue;
        SkinColour& colour = after.colours[std::size_t(c)];
        const SkinColour was = colour;
        colour = skinColourFromQRgb(restoreLightness(skinColourToQRgb(colour), grounds));
        if (colour != was) moved.push_back(SkinColourId(c));
    }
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

// Moves the element away from the text over it when a pair on it that read
// before reads no more; true when it was moved.
bool moveElement(const std::vector<ReadabilityPair>& pairs, const std::vector<bool>& read,
                 SkinElementId e, Skin& after)
{
    std::vector<ReadabilityPair> own;
    double textLight = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (pairs[i].element == e && read[i]) {
            own.push_back(pairs[i]);
            textLight += relativeLuminance(skinColourToQRgb(after.colour(pairs[i].colour)));
        }
    auto allRead = [&own](const Skin& skin) {
        for (const PairReadability& r : checkReadability(skin, own))
            if (r.ratio.worstDecile < BodyTextContrast) return false;
        return true;
    };
    if (own.empty() || allRead(after)) return false;
    const QImage start = after.element(e);
    const double groundLight = relativeLuminance(
        start.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0));
    const double away = textLight / double(own.size()) < groundLight ? 1 : -1;
    for (int k = 1; k <= 100; ++k) {
        after.element(e) = shiftedLightness(start, away * k / 100.0);
        if (allRead(after)) break;
    }
    return true;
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

ReadabilityMoves keepReadable(const Skin& before, Skin& after)
{
    const std::vector<ReadabilityPair>& pairs = screenReadabilityPairs();
    const std::vector<PairReadability> was = checkReadability(before, pairs);
    std::vector<bool> read(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i)
        read[i] = was[i].ratio.worstDecile >= BodyTextContrast;

    ReadabilityMoves moves;
    moveTextColours(pairs, read, after, moves.colours);
    for (int e = 0; e < SkinElementCount; ++e)
        if (moveElement(pairs, read, SkinElementId(e), after))
            moves.elements.push_back(SkinElementId(e));
    if (!moves.elements.empty()) {
        std::vector<SkinColourId> again;
        moveTextColours(pairs, read, after, again);
        moves.colours.insert(moves.colours.end(), again.begin(), again.end());
        std::sort(moves.colours.begin(), moves.colours.end());
        moves.colours.erase(std::unique(moves.colours.begin(), moves.colours.end()),
                            moves.colours.end());
    }
    return moves;
}
