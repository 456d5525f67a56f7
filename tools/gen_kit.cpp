/*
 * Supplies the drawing primitives for the generated pictures: blank canvases, checked fonts, text
 * placed by its real ink, downsampled icons, pixel sprites and PNG output. Text is drawn once on a
 * scratch image to find its ink box and then again on the target, through the same helper. Icons
 * and sprites come back as separate images for stamp to copy on. Problems with fonts, sprite
 * characters or writing are reported as std::runtime_error; no state is kept between calls.
 */
#include "gen_kit.h"

#include <QColorSpace>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImageWriter>
#include <map>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace gen {

namespace {

constexpr int kIconScale = 8;

// Both textInk and drawText paint through here, so the measured ink matches what is later drawn.
// Smoothing follows the font's own style strategy, which is how a crisp font keeps to the exact
// pen colour.
void paintText(QImage& img, QPoint pen, const QString& text, const QFont& font, QRgb colour)
{
    QPainter p(&img);
    const bool smooth = font.styleStrategy() != QFont::NoAntialias;
    p.setRenderHint(QPainter::TextAntialiasing, smooth);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.setFont(font);
    p.setPen(QColor::fromRgba(colour));
    p.drawText(pen, text);
}

// Moves a key colour off the key by one step in green, which the eye cannot
// tell apart but the exact key match can.
QRgb offKey(QRgb c)
{
    if (!isKey(c)) return c;
    const int g = qGreen(c);
    // The result can't be another key, since the keys have green at 0 or 255 and this gives 1 or
    // 254: yellow (255, 255, 0) becomes (255, 254, 0) and black becomes (0, 1, 0).
    return qRgb(qRed(c), g == 255 ? 254 : g + 1, qBlue(c));
}

} // namespace

bool isKey(QRgb c)
{
    // Forcing the alpha bits on makes the comparison depend on red, green and blue alone.
    switch (c | 0xFF000000) {
    case kWhite:
    case kBlack:
    case kRed:
    case kBlue:
    case kGreen:
    case kMagenta:
    case kYellow:
        return true;
    default:
        return false;
    }
}

QImage canvas(int w, int h, QRgb fill, bool alpha)
{
    QImage img(w, h, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // Going through QColor lets Qt convert the colour to the image's format; the overload taking a
    // plain number would store its bits as they are.
    img.fill(QColor::fromRgba(fill));
    return img;
}

namespace {

// A substituted font would silently change every picture, so refuse it.
QFont dejaVu(int pixelSize, QFont::Weight weight, bool crisp)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(crisp ? QFont::NoAntialias : QFont::PreferAntialias);
    f.setKerning(false);
    // QFontInfo describes the font Qt really matched, not the one asked for, so a missing weight
    // is noticed as well as a missing family.
    const QFontInfo info(f);
    if (info.family() != QStringLiteral("DejaVu Sans") || info.weight() != weight)
        throw std::runtime_error("font DejaVu Sans of weight " + std::to_string(int(weight)) +
                                 " not found (got " + info.family().toStdString() + " " +
                                 info.styleName().toStdString() + "); install fonts-dejavu");
    return f;
}

} // namespace

QFont uiFont(int pixelSize, bool bold, bool crisp)
{
    return dejaVu(pixelSize, bold ? QFont::Bold : QFont::Normal, crisp);
}

QFont lightFont(int pixelSize)
{
    return dejaVu(pixelSize, QFont::ExtraLight, false);
}

QRect textInk(const QString& text, const QFont& font)
{
    const QFontMetrics fm(font);
    // The margin catches ink that sticks out beyond the font's nominal advance and height.
    const int pad = 8;
    const int ascent = fm.ascent();
    QImage scratch(fm.horizontalAdvance(text) + 2 * pad, ascent + fm.descent() + 2 * pad,
                   QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    paintText(scratch, QPoint(pad, pad + ascent), text, font, kBlack);
    // The box starts inside out, so the first inked pixel sets all four sides, and x1 stays at -1
    // if there is none.
    int x0 = scratch.width(), y0 = scratch.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < scratch.height(); ++y) {
        for (int x = 0; x < scratch.width(); ++x) {
            if (qAlpha(scratch.pixel(x, y)) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    // An empty text or one of spaces gives a null rectangle with left 0 and width 0, so the
    // drawing functions need no special case.
    if (x1 < 0) return {};
    // Both corners are inclusive. Taking off the margin and ascent makes them relative to the pen:
    // ink first found in column 9 has left = 1, and drawText then moves the pen back by one.
    return QRect(QPoint(x0 - pad, y0 - pad - ascent), QPoint(x1 - pad, y1 - pad - ascent));
}

int textInkWidth(const QString& text, const QFont& font)
{
    return textInk(text, font).width();
}

void drawText(QImage& img, int x, int baseline, const QString& text, const QFont& font, QRgb colour)
{
    paintText(img, QPoint(x - textInk(text, font).left(), baseline), text, font, colour);
}

void drawTextRight(QImage& img, int right, int baseline, const QString& text, const QFont& font,
                   QRgb colour)
{
    // The +1 is there because the right column is included: with right = 100 and a width of 20 the
    // ink fills columns 81 to 100.
    drawText(img, right - textInkWidth(text, font) + 1, baseline, text, font, colour);
}

void drawTextCentred(QImage& img, int cx, int baseline, const QString& text, const QFont& font,
                     QRgb colour)
{
    // An odd width centres exactly: 21 columns round cx = 88 run from 78 to 98. An even width sits
    // half a pixel to the left.
    drawText(img, cx - textInkWidth(text, font) / 2, baseline, text, font, colour);
}

QImage renderIcon(int w, int h, const std::function<void(QPainter&)>& draw)
{
    QImage big(w * kIconScale, h * kIconScale, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        // The painter must be finished before the pixels are read below, hence the block.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(kIconScale, kIconScale);
        draw(p);
    }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const int n = kIconScale * kIconScale;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            long r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < kIconScale; ++dy) {
                const auto* row =
                    reinterpret_cast<const QRgb*>(big.constScanLine(y * kIconScale + dy));
                for (int dx = 0; dx < kIconScale; ++dx) {
                    const QRgb c = row[x * kIconScale + dx];
                    // The colours are premultiplied, so the sums are already weighted by opacity
                    // and transparent samples don't darken an edge.
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                    a += qAlpha(c);
                }
            }
            // Pixels covered less than half stay transparent: with 64 samples the total alpha must
            // reach 8160 of 16320. This also keeps zero out of the division below.
            if (a * 2 < 255L * n) continue;
            // Turns a premultiplied sum back into a plain colour, rounded to nearest. A sum of
            // 4096 with alpha 8160 gives 128; the cap keeps the result within a byte.
            const auto un = [a](long v) { return int(std::min(255L, (v * 255 + a / 2) / a)); };
            out.setPixel(x, y, offKey(qRgb(un(r), un(g), un(b))));
        }
    }
    return out;
}

QImage sprite(std::initializer_list<const char*> rows, Palette palette)
{
    int w = 0;
    // The longest row sets the width; shorter rows stay transparent on their right.
    for (const char* r : rows)
        w = std::max(w, int(std::strlen(r)));
    QImage out(w, int(rows.size()), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    int y = 0;
    for (const char* r : rows) {
        for (int x = 0; r[x]; ++x) {
            if (r[x] == ' ' || r[x] == '.') continue;
            bool found = false;
            for (const auto& [ch, colour] : palette) {
                if (ch == r[x]) {
                    out.setPixel(x, y, colour);
                    found = true;
                }
            }
            // A mistyped character stops the run instead of leaving a hole in the picture.
            if (!found)
                throw std::runtime_error(std::string("sprite: no colour for '") + r[x] + "'");
        }
        ++y;
    }
    return out;
}

void stamp(QImage& img, const QImage& icon, int x, int y)
{
    for (int iy = 0; iy < icon.height(); ++iy) {
        for (int ix = 0; ix < icon.width(); ++ix) {
            const QRgb c = icon.pixel(ix, iy);
            // Pixels are copied without blending, and those falling outside img are skipped, so an
            // icon may hang over the edge.
            if (qAlpha(c) == 255 && img.rect().contains(x + ix, y + iy))
                img.setPixel(x + ix, y + iy, c);
        }
    }
}

// Nothing is clipped here, unlike in stamp, so both corners must lie inside the image. Reversed
// corners fill nothing.
void fill(QImage& img, int x0, int y0, int x1, int y1, QRgb colour)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            img.setPixel(x, y, colour);
}

// An opaque picture of few colours is stored with a palette: the same pixels,
// and the editor decodes it about twice as fast at every composition.
QImage withPaletteIfFew(const QImage& rgb)
{
    std::map<QRgb, int> index;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            index.emplace(rgb.pixel(x, y), 0);
            // An 8-bit index can address 256 colours, so the 257th ends the search and the picture
            // is returned unchanged.
            if (index.size() > 256) return rgb;
        }
    QList<QRgb> table;
    // Numbers are given in the map's sorted order, so the palette depends on the colours used and
    // not on where they appear.
    for (auto& [colour, i] : index) {
        i = int(table.size());
        table.append(colour);
    }
    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            out.setPixel(x, y, uint(index.at(rgb.pixel(x, y))));
    return out;
}

void savePng(const QImage& img, const QString& path)
{
    QImage out = img.hasAlphaChannel()
                     ? img.convertToFormat(QImage::Format_ARGB32)
                     : withPaletteIfFew(img.convertToFormat(QImage::Format_RGB888));
    // A fixed resolution and an empty colour space keep the machine's display settings out of the
    // file.
    out.setDotsPerMeterX(2835);
    out.setDotsPerMeterY(2835);
    out.setColorSpace(QColorSpace());
    QImageWriter writer(path, "png");
    // PNG is lossless whatever the quality; for Qt's writer 0 means the strongest compression.
    writer.setQuality(0);
    if (!writer.write(out))
        throw std::runtime_error(path.toStdString() + ": " + writer.errorString().toStdString());
}

} // namespace gen
