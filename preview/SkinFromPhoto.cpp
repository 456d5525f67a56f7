#include "SkinFromPhoto.h"

#include "ColourDepth.h"
#include "OpenMpThreads.h"
#include "PictureIO.h"
#include "Readability.h"
#include "SkinFiles.h"
#include "StripLayout.h"

#include "System.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <libimagequant.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using E = SkinElementId;
using C = SkinColourId;

constexpr int PaletteSize = 8;
constexpr int PhotoWorkSide = 4 * StripWidth;
// A photo is decoded whole only up to this many pixels (64 MB at four bytes a
// pixel); larger ones only where their format decodes straight to a smaller size,
// and then up to what a 48-megapixel camera makes: each stored pixel still costs
// time, and a few compressed bytes may claim billions of them.
constexpr qint64 PhotoDecodePixels = 16 * 1000 * 1000;
constexpr qint64 PhotoScaledPixels = 50 * 1000 * 1000;
constexpr int PhotoAllocationLimitMb = 80;
constexpr qint64 PhotoFileLimit = 50 * 1024 * 1024;
constexpr int PaletteSampleSide = 128;
// A palette colour must cover this share of the photo to lead anything.
constexpr double UsableShare = 0.02;

struct PaletteEntry
{
    QRgb colour;
    int count;
};

QRgb mix(QRgb a, QRgb b, double t)
{
    auto channel = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)),
                channel(qBlue(a), qBlue(b)));
}

int chroma(QRgb c)
{
    return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
}

struct LiqDeleter
{
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};
template <class T> using LiqPtr = std::unique_ptr<T, LiqDeleter>;

// The photo's main colours, most common first.
std::vector<PaletteEntry> photoPalette(const QImage& photo)
{
    const QImage sample = photo
                              .scaled(PaletteSampleSide, PaletteSampleSide, Qt::KeepAspectRatio,
                                      Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGBA8888);
    LiqPtr<liq_attr> attr(liq_attr_create());
    liq_set_max_colors(attr.get(), PaletteSize);
    LiqPtr<liq_image> image(
        liq_image_create_rgba(attr.get(), sample.constBits(), sample.width(), sample.height(), 0));
    // One thread: for a sample this small, worker threads spent more time spinning
    // while waiting for work than they saved, and the palette is the same either way.
    const OpenMpThreads oneThread(1);
    liq_result* raw = nullptr;
    if (!image || liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK)
        throw std::runtime_error("the photo's colours could not be reduced to a palette");
    LiqPtr<liq_result> result(raw);
    liq_set_dithering_level(result.get(), 0);
    std::vector<unsigned char> indices(std::size_t(sample.width() * sample.height()));
    if (liq_write_remapped_image(result.get(), image.get(), indices.data(), indices.size()) !=
        LIQ_OK)
        throw std::runtime_error("the photo could not be mapped to its palette");
    const liq_palette* pal = liq_get_palette(result.get());
    std::vector<PaletteEntry> entries;
    for (unsigned i = 0; i < pal->count; ++i)
        entries.push_back({qRgb(pal->entries[i].r, pal->entries[i].g, pal->entries[i].b), 0});
    for (unsigned char i : indices)
        ++entries[i].count;
    std::erase_if(entries, [](const PaletteEntry& e) { return e.count == 0; });
    std::sort(entries.begin(), entries.end(), [](const PaletteEntry& a, const PaletteEntry& b) {
        return a.count != b.count ? a.count > b.count : a.colour < b.colour;
    });
    return entries;
}

// The most saturated colour that covers a fair share of the photo; the most
// common one when the photo has no colour to speak of.
QRgb accentColour(const std::vector<PaletteEntry>& palette)
{
    int total = 0;
    for (const PaletteEntry& e : palette)
        total += e.count;
    QRgb best = palette.front().colour;
    for (const PaletteEntry& e : palette)
        if (e.count >= UsableShare * total && chroma(e.colour) > chroma(best)) best = e.colour;
    return best;
}

// The part of the photo that covers size, scaled without distortion and centred.
QImage coverCrop(const QImage& photo, QSize size)
{
    const QImage scaled =
        photo.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled
        .copy((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2,
              size.width(), size.height())
        .convertToFormat(QImage::Format_RGB888);
}

QImage verticalGradient(QSize size, QRgb top, QRgb bottom)
{
    QImage g(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y) {
        const QRgb c = mix(top, bottom, size.height() > 1 ? double(y) / (size.height() - 1) : 0);
        for (int x = 0; x < size.width(); ++x)
            g.setPixel(x, y, c);
    }
    return g;
}

// Moves every pixel the given share of the way to the style's far end: per
// channel the same rounding as mix(), through a table of the 256 values.
QImage toned(const QImage& picture, QRgb farEnd, double share)
{
    QImage out = picture.convertToFormat(QImage::Format_RGB888);
    std::array<std::array<uchar, 256>, 3> table;
    const int ends[3] = {qRed(farEnd), qGreen(farEnd), qBlue(farEnd)};
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v)
            table[c][v] = uchar(std::lround(v + (ends[c] - v) * share));
    for (int y = 0; y < out.height(); ++y) {
        uchar* line = out.scanLine(y);
        for (int x = 0; x < out.width() * 3; x += 3) {
            line[x] = table[0][line[x]];
            line[x + 1] = table[1][line[x + 1]];
            line[x + 2] = table[2][line[x + 2]];
        }
    }
    return out;
}

struct Style
{
    QRgb farEnd;   // where backgrounds are toned to
    QRgb textEnd;  // where text colours are mixed to
    QRgb fallback; // the text colour that reads on any toned background
};

Style styleOf(PhotoStyle s)
{
    if (s == PhotoStyle::Dark) return {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(246, 246, 246)};
    return {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(14, 14, 14)};
}

// The pairs an element takes part in: texts and marks over it, highlights
// it is or lies around (all), or only those it is the ground of (over).
// Listed once: every toning step measures them again.
const ReadabilityMeter& pairsWith(SkinElementId e, bool withHighlights = true)
{
    using Meters = std::vector<ReadabilityMeter>;
    static const std::array<Meters, 2> meters = [] {
        std::array<Meters, 2> m;
        for (int i = 0; i < SkinElementCount; ++i) {
            std::vector<ReadabilityPair> all, over;
            for (const ReadabilityPair& p : screenReadabilityPairs())
                if ((p.ground == GroundKind::Element && p.element == E(i)) ||
                    p.inkElement == E(i)) {
                    all.push_back(p);
                    if (!p.highlight) over.push_back(p);
                }
            m[0].emplace_back(over);
            m[1].emplace_back(all);
        }
        return m;
    }();
    return meters[withHighlights ? 1 : 0][std::size_t(e)];
}

const ReadabilityMeter& pairsOver(SkinElementId e)
{
    return pairsWith(e, false);
}

QRgb storedByDefault(QRgb colour)
{
    static const QString depth = defaultColourDepthOption();
    return asStoredInMbm(colour, depth);
}

// The skin as a file at the editor's default depth holds it: saving drops the
// low bits of every colour, enough to take a pair just over its bound under it.
// Only the elements the pairs use are converted.
Skin asStoredByDefault(const Skin& skin, const ReadabilityMeter& pairs)
{
    static const QString depth = defaultColourDepthOption();
    Skin stored = skin;
    for (int c = 0; c < SkinColourCount; ++c)
        stored.colour(C(c)) =
            skinColourFromQRgb(storedByDefault(skinColourToQRgb(skin.colour(C(c)))));
    std::array<bool, SkinElementCount> done{};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const ReadabilityPair& p = pairs.pair(i);
        for (const std::optional<E> e :
             {p.ground == GroundKind::Element ? std::optional<E>(p.element) : std::nullopt,
              p.inkElement})
            if (e && !std::exchange(done[std::size_t(*e)], true))
                stored.element(*e) = asStoredInMbm(skin.element(*e), depth);
    }
    return stored;
}

// Texts reach the body-text bound, marks and highlights theirs, as made and as saved.
bool reads(const Skin& skin, const ReadabilityMeter& pairs)
{
    static_assert(PhotoSkinContrast <= BodyTextContrast);
    // As saved only once it reads as made: most tone steps fail there already.
    return pairs.allReaching(skin) && pairs.allReaching(asStoredByDefault(skin, pairs));
}

constexpr int ToneSteps = 20;

// Tones the element's raw picture just enough for every colour over it to
// read; the step it took.
int toneUntilReadable(Skin& skin, SkinElementId e, const QImage& raw, QRgb farEnd, int from = 0)
{
    const ReadabilityMeter& pairs = pairsOver(e);
    for (int step = from; step <= ToneSteps; ++step) {
        skin.element(e) = toned(raw, farEnd, double(step) / ToneSteps);
        if (reads(skin, pairs)) return step;
    }
    return ToneSteps;
}

// Tones a highlight towards black or white, the least that lets it be seen
// against its ground with every text and mark on it read; false when none does.
bool fitHighlight(Skin& skin, SkinElementId e, const QImage& raw)
{
    const ReadabilityMeter& pairs = pairsWith(e);
    constexpr int steps = 40;
    for (int step = 0; step <= steps; ++step)
        for (QRgb end : {qRgb(0, 0, 0), qRgb(255, 255, 255)}) {
            skin.element(e) = toned(raw, end, double(step) / steps);
            if (reads(skin, pairs)) return true;
        }
    skin.element(e) = raw;
    return false;
}

struct Palette
{
    QRgb main, second, accent;
};

void chooseColours(Skin& skin, const Palette& p, const Style& st)
{
    auto set = [&skin](C id, QRgb c) { skin.colour(id) = skinColourFromQRgb(c); };
    const QRgb plainText = mix(p.main, st.textEnd, 0.85);
    const QRgb accentText = mix(p.accent, st.textEnd, 0.6);
    const QRgb secondText = mix(p.second, st.textEnd, 0.7);
    for (C id : {C::FontCont, C::FontInMes, C::FontBottom, C::FontNickUIN})
        set(id, plainText);
    for (C id : {C::FontGroup, C::FontClock, C::FontOutMes, C::FontInd})
        set(id, accentText);
    set(C::FontStatMes, secondText);
    // The account screen is white whatever the style, so its names are dark.
    set(C::FontAcc, mix(p.accent, qRgb(0, 0, 0), 0.7));
    // The settings draw fixed black radio buttons and blue slider knobs, so
    // their ground is light and their text dark whatever the style.
    set(C::FontSet, mix(p.main, qRgb(0, 0, 0), 0.85));

    // The submenu's fixed white edge lies on the menu, so menus are dark with
    // light text whatever the style.
    const QRgb menuText = mix(p.main, qRgb(255, 255, 255), 0.85);
    set(C::FontMenu, menuText);
}

// The menu's fill toned towards black and its highlight towards black or
// white, the least that lets the highlight be seen on the fill with the text
// read on both; false when no pair of tones does.
bool chooseMenuFills(Skin& skin, const Palette& p)
{
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    const QRgb text = skinColourToQRgb(skin.colour(C::FontMenu));
    constexpr int steps = 100;
    for (int b = 0; b <= steps; ++b) {
        const QRgb fill = mix(mix(p.main, black, 0.5), black, double(b) / steps);
        // As made and as saved: saving drops the low bits of each colour.
        const auto atLeast = [](QRgb a, QRgb b, double bound) {
            return contrastRatio(a, b) >= bound &&
                   contrastRatio(storedByDefault(a), storedByDefault(b)) >= bound;
        };
        if (!atLeast(fill, text, PhotoSkinContrast)) continue;
        for (int k = 0; k <= steps; ++k)
            for (QRgb end : {black, white}) {
                const QRgb sel = mix(p.accent, end, double(k) / steps);
                if (atLeast(sel, text, PhotoSkinContrast) && atLeast(sel, fill, NonTextContrast)) {
                    skin.colour(C::BgMenu) = skinColourFromQRgb(fill);
                    skin.colour(C::SelMenu) = skinColourFromQRgb(sel);
                    return true;
                }
            }
    }
    return false;
}

// Tones the ground further, step by step from where its texts read, until its
// highlights can be seen on it; false when even the far end leaves one unseen.
bool fitHighlights(Skin& skin, SkinElementId ground, const QImage& raw, QRgb farEnd,
                   std::initializer_list<std::pair<SkinElementId, QImage>> highlights)
{
    const ReadabilityMeter& over = pairsOver(ground);
    for (int step = toneUntilReadable(skin, ground, raw, farEnd); step <= ToneSteps; ++step) {
        // Never quite the far end: the photo still shows through.
        skin.element(ground) =
            toned(raw, farEnd, std::min(step, ToneSteps - 1) / double(ToneSteps));
        if (!reads(skin, over)) continue;
        bool all = true;
        for (const auto& [e, picture] : highlights)
            all = fitHighlight(skin, e, picture) && all;
        if (all) return true;
    }
    return false;
}

// Every element made; false when a highlight could not be made to show.
bool makeElements(Skin& skin, const QImage& photo, const Palette& p, const Style& st)
{
    auto sizeOf = [](E e) { return QSize(elementPlace(e).width, elementPlace(e).height); };
    const QRgb white = qRgb(255, 255, 255);
    const auto bar = [&](E e, QRgb top, QRgb bottom) {
        return verticalGradient(sizeOf(e), top, bottom);
    };
    toneUntilReadable(skin, E::BgChat, coverCrop(photo, sizeOf(E::BgChat)), st.farEnd);
    for (E e : {E::TopCont, E::TopChat, E::TopSet, E::Bottom, E::UIN})
        toneUntilReadable(skin, e, bar(e, mix(p.main, p.second, 0.3), p.main), st.farEnd);
    toneUntilReadable(skin, E::Ind, bar(E::Ind, mix(p.accent, white, 0.2), p.accent), st.farEnd);

    // The highlights start from the accent in a narrow gradient and are toned
    // to lie between their ground and the text on them.
    bool seen =
        fitHighlights(skin, E::BgCont, coverCrop(photo, sizeOf(E::BgCont)), st.farEnd,
                      {{E::SelCont1, bar(E::SelCont1, mix(p.accent, white, 0.1), p.accent)},
                       {E::SelCont2, bar(E::SelCont2, mix(p.accent, white, 0.1), p.accent)}});
    // Light under the settings' fixed marks, whatever the style.
    seen &= fitHighlights(skin, E::BgSet, coverCrop(photo, sizeOf(E::BgSet)), white,
                          {{E::SelSet, bar(E::SelSet, mix(p.accent, white, 0.2), p.accent)}});
    // The account list is the screen's own white: only its highlight can move.
    seen &= fitHighlight(skin, E::SelAcc,
                         bar(E::SelAcc, mix(p.accent, white, 0.3), mix(p.accent, white, 0.1)));
    return seen;
}

// A colour that still falls short after full toning gives way to the fallback;
// the colours kept dark or light whatever the style have their own.
bool fallBackWhereUnreadable(Skin& skin, const Style& st)
{
    bool changed = false;
    const std::vector<PairReadability> asMade = checkReadability(skin);
    const std::vector<PairReadability> asSaved =
        checkReadability(asStoredByDefault(skin, screenReadabilityMeter()));
    for (std::size_t i = 0; i < asMade.size(); ++i)
        if (const PairReadability& r = asMade[i];
            r.kind == PairKind::Text &&
            std::min(r.ratio.worstDecile, asSaved[i].ratio.worstDecile) < PhotoSkinContrast) {
            QRgb fallback = st.fallback;
            if (r.colour == C::FontAcc || r.colour == C::FontSet) fallback = qRgb(14, 14, 14);
            if (r.colour == C::FontMenu) fallback = qRgb(246, 246, 246);
            changed |= skin.colour(r.colour) != skinColourFromQRgb(fallback);
            skin.colour(r.colour) = skinColourFromQRgb(fallback);
        }
    return changed;
}

// The size a photo is decoded at. Its shorter side keeps four times the widest
// element, so every crop and the palette sample are still averaged from many
// pixels; the longer side follows the photo's own proportions.
QSize photoDecodeSize(QSize stored)
{
    const int shorter = std::min(stored.width(), stored.height());
    if (shorter <= PhotoWorkSide) return stored;
    const double scale = double(PhotoWorkSide) / shorter;
    return QSize(std::max(PhotoWorkSide, int(std::lround(stored.width() * scale))),
                 std::max(PhotoWorkSide, int(std::lround(stored.height() * scale))));
}

} // namespace

QImage readPhoto(const QString& path)
{
    if (!QFileInfo(path).exists())
        throw std::runtime_error(QStringLiteral("%1: cannot be read as a picture (File not found)")
                                     .arg(path)
                                     .toStdString());
    QFile file;
    openFileForReading(file, path, PhotoFileLimit);
    // A BMP or PNG is read whole first, so one cut short is refused here, in our
    // words, before its decoder fills it with black or prints to the terminal.
    QBuffer whole;
    const QByteArray format = QImageReader::imageFormat(&file);
    if (format == "png" || format == "bmp") {
        file.seek(0);
        whole.setData(file.readAll());
        if (const QString shortfall = pictureShortfall(whole.data()); !shortfall.isEmpty())
            throw std::runtime_error(QStringLiteral("%1: cannot be read as a picture (%2)")
                                         .arg(path, shortfall)
                                         .toStdString());
        whole.open(QIODevice::ReadOnly);
    }
    QImageReader reader(whole.isOpen() ? static_cast<QIODevice*>(&whole) : &file);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    // Without a size from its header a picture cannot be measured before decoding.
    if (!stored.isValid())
        throw std::runtime_error(QStringLiteral("%1: cannot be read as a picture (%2)")
                                     .arg(path, reader.errorString())
                                     .toStdString());
    {
        const QSize wanted = photoDecodeSize(stored);
        // Formats that cannot decode smaller decode whole and are scaled after.
        const bool scales = reader.supportsOption(QImageIOHandler::ScaledSize);
        const qint64 pixels = qint64(stored.width()) * stored.height();
        const qint64 most = scales ? PhotoScaledPixels : PhotoDecodePixels;
        if (pixels > most)
            throw std::runtime_error(
                QStringLiteral("%1: the picture is %2x%3 pixels; a %4 picture of more than "
                               "%5 million pixels is not decoded")
                    .arg(path)
                    .arg(stored.width())
                    .arg(stored.height())
                    .arg(QString::fromLatin1(reader.format().toUpper()))
                    .arg(most / 1000000)
                    .toStdString());
        if (wanted != stored) {
            // Decoded straight to the smaller size: a JPEG at a fraction of its
            // resolution, never the whole photo in memory.
            reader.setScaledSize(wanted);
            reader.setQuality(100);
        }
    }
    // Whatever the header said, the decoder allocates no more than this.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(PhotoAllocationLimitMb);
    QImage photo = reader.read();
    QImageReader::setAllocationLimit(limit);
    if (photo.isNull())
        throw std::runtime_error(QStringLiteral("%1: cannot be read as a picture (%2)")
                                     .arg(path, reader.errorString())
                                     .toStdString());
    if (photo.width() < SmallestPhotoSide || photo.height() < SmallestPhotoSide)
        throw std::runtime_error(
            QStringLiteral("%1: the picture is %2x%3, at least 64x64 is needed")
                .arg(path)
                .arg(photo.width())
                .arg(photo.height())
                .toStdString());
    return photo;
}

Skin skinFromPhoto(const QImage& photo, PhotoStyle style)
{
    if (photo.width() < SmallestPhotoSide || photo.height() < SmallestPhotoSide)
        throw std::runtime_error("the picture is smaller than 64x64");
    // Transparent parts count as what they would show on white.
    QImage opaque(photo.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, photo);

    const std::vector<PaletteEntry> palette = photoPalette(opaque);
    const Palette p{palette.front().colour,
                    palette.size() > 1 ? palette[1].colour : palette.front().colour,
                    accentColour(palette)};
    const Style st = styleOf(style);
    Skin skin;
    chooseColours(skin, p, st);
    if (!chooseMenuFills(skin, p)) {
        // The widest room between the two fills: the menu text at its lightest.
        skin.colour(C::FontMenu) = skinColourFromQRgb(qRgb(246, 246, 246));
        chooseMenuFills(skin, p);
    }
    bool seen = makeElements(skin, opaque, p, st);
    bool fellBack = fallBackWhereUnreadable(skin, st);
    if (!seen) {
        // Text at the far end of the style leaves the most room for a
        // highlight between it and the ground.
        skin.colour(C::FontCont) = skinColourFromQRgb(st.fallback);
        skin.colour(C::FontSet) = skinColourFromQRgb(qRgb(14, 14, 14));
        skin.colour(C::FontAcc) = skinColourFromQRgb(qRgb(14, 14, 14));
        fellBack = true;
    }
    if (fellBack) makeElements(skin, opaque, p, st);
    if (fallBackWhereUnreadable(skin, st)) makeElements(skin, opaque, p, st);
    return skin;
}
