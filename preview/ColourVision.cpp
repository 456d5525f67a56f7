/*
 * Shows colours, pictures and whole skins as they look with a colour vision deficiency or in
 * greyscale, and measures how readable a skin stays then. Each view is a matrix on linear light:
 * simulateColour decodes a colour, multiplies it and encodes the result, and simulateView and
 * simulateSkin apply that to pixels and to skin colours. simulatedReadability runs
 * checkReadability on the simulated skin for four views and merges the results into the lowest
 * ratios for each pair.
 */
#include "ColourVision.h"

#include "ColourSpace.h"

#include <algorithm>
#include <unordered_map>

namespace {

using Matrix = double[3][3];

// The rows must stand in the order of the ColourView values, because rowOf uses the value as an
// index.
struct ViewRow
{
    ColourView view;
    const char* name;
    Matrix matrix; // applied to linear RGB
};

// Severity 1.0 of the paper's table; the greyscale row weighs by luminance.
// clang-format off
constexpr ViewRow Views[ColourViewCount] = {
    {ColourView::Normal, "normal",
     {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {ColourView::Protanopia, "protanopia",
     {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
    {ColourView::Deuteranopia, "deuteranopia",
     {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
    {ColourView::Tritanopia, "tritanopia",
     {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
    {ColourView::Greyscale, "greyscale",
     {{0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}}},
};
// clang-format on

const ViewRow& rowOf(ColourView view)
{
    // No range check: the view has to be one of the enumerated values.
    return Views[std::size_t(view)];
}

} // namespace

QString colourViewName(ColourView view)
{
    return QString::fromLatin1(rowOf(view).name);
}

std::optional<ColourView> colourViewNamed(const QString& name)
{
    // The comparison is exact and case-sensitive, so "Protanopia" finds nothing while "protanopia"
    // does.
    for (const ViewRow& row : Views)
        if (name == QLatin1String(row.name)) return row.view;
    return std::nullopt;
}

QRgb simulateColour(QRgb colour, ColourView view)
{
    // Skips the round trip through floating point but still makes the colour opaque, as the other
    // views do.
    if (view == ColourView::Normal) return colour | 0xFF000000u;
    const Matrix& m = rowOf(view).matrix;
    const LinearRgb c = linearFromQRgb(colour);
    // Pure red under protanopia gives linear 0.152, 0.115 and -0.004, which encodes to 109, 95, 0.
    // Results outside 0 to 1 are possible and rely on the clamping in qRgbFromLinear.
    return qRgbFromLinear({m[0][0] * c.r + m[0][1] * c.g + m[0][2] * c.b,
                           m[1][0] * c.r + m[1][1] * c.g + m[1][2] * c.b,
                           m[2][0] * c.r + m[2][1] * c.g + m[2][2] * c.b});
}

QImage simulateView(const QImage& picture, ColourView view)
{
    // Three bytes per pixel without alpha, for the normal view too, so callers get one format
    // whatever the view.
    QImage out = picture.convertToFormat(QImage::Format_RGB888);
    if (view == ColourView::Normal) return out;
    std::unordered_map<QRgb, QRgb> seen; // pictures repeat a few colours many times
    for (int y = 0; y < out.height(); ++y) {
        // Fetched anew for each row because rows are padded to four bytes: 5 pixels take 15 bytes
        // but the next row starts after 16.
        uchar* p = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x, p += 3) {
            const QRgb c = qRgb(p[0], p[1], p[2]);
            // The 0 is only a placeholder; whether the colour is new is told by the flag, since a
            // stored result may be any colour.
            auto [it, fresh] = seen.try_emplace(c, 0);
            if (fresh) it->second = simulateColour(c, view);
            p[0] = uchar(qRed(it->second));
            p[1] = uchar(qGreen(it->second));
            p[2] = uchar(qBlue(it->second));
        }
    }
    return out;
}

Skin simulateSkin(const Skin& skin, ColourView view)
{
    // The work is done on a copy, so the caller's skin keeps its pictures and colours.
    Skin seen = skin;
    for (QImage& e : seen.elements)
        e = simulateView(e, view);
    for (SkinColour& c : seen.colours)
        c = skinColourFromQRgb(simulateColour(skinColourToQRgb(c), view));
    return seen;
}

std::vector<PairReadability> simulatedReadability(const Skin& skin,
                                                  std::span<const ReadabilityPair> pairs)
{
    std::vector<PairReadability> worst;
    for (ColourView view : {ColourView::Protanopia, ColourView::Deuteranopia,
                            ColourView::Tritanopia, ColourView::Greyscale}) {
        // The fixed marks and the screen's white are seen through the view too
        // (the blue mark changes; black and white do not).
        std::vector<ReadabilityPair> seenPairs(pairs.begin(), pairs.end());
        for (ReadabilityPair& p : seenPairs) {
            if (p.fixedInk) p.fixedInk = simulateColour(*p.fixedInk, view);
            p.fixedGround = simulateColour(p.fixedGround, view);
        }
        // Skin and fixed colours must go through the same view, or the ratios would compare a
        // simulated colour with a normal one.
        const std::vector<PairReadability> seen =
            checkReadability(simulateSkin(skin, view), seenPairs);
        if (worst.empty()) {
            worst = seen;
            for (std::size_t i = 0; i < worst.size(); ++i) {
                // The first view's results become the base, with the caller's own fixed colours
                // put back in place of the simulated ones. This needs one result per pair, in the
                // order of the pairs.
                worst[i].fixedInk = pairs[i].fixedInk;
                worst[i].fixedGround = pairs[i].fixedGround;
            }
            continue;
        }
        for (std::size_t i = 0; i < seen.size(); ++i) {
            // The two minima are independent: 3.1 and 5.2 in one view with 4.0 and 4.8 in another
            // give 3.1 and 4.8.
            RatioSpread& w = worst[i].ratio;
            w.worstDecile = std::min(w.worstDecile, seen[i].ratio.worstDecile);
            w.median = std::min(w.median, seen[i].ratio.median);
        }
    }
    return worst;
}

std::vector<PairReadability> simulatedReadability(const Skin& skin)
{
    return simulatedReadability(skin, screenReadabilityPairs());
}
