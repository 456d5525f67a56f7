/*
 * Converts between a skin and its strip, using the tables of the strip layout for both directions
 * so that a composed strip splits at the same places. SplitStrip cuts the elements out and reads
 * each colour from one pixel; ComposeStrip paints them back through copyPixels and fillPixels.
 * These two write raw bytes and therefore check the target's format and the area before touching a
 * row.
 */
#include "SkinStrip.h"

#include "StripLayout.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

std::string sizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

std::string sizeText(const QImage& image)
{
    return sizeText(image.width(), image.height());
}

// The writers address pixels as three bytes each, so a target with another pixel size would be
// garbled or written past the end of its rows.
void requireRgb888(const QImage& image, const char* who)
{
    if (image.format() != QImage::Format_RGB888)
        throw std::runtime_error(std::string(who) + ": the target picture is not 24-bit RGB");
}

// Sums in 64 bits, so a huge offset cannot wrap into a small one.
void requireInside(const QImage& dst, qint64 left, qint64 top, qint64 right, qint64 bottom,
                   const char* who)
{
    // Right and bottom are excluded, so they may equal the picture's width and height; an empty
    // area inside the picture passes.
    if (left < 0 || top < 0 || right < left || bottom < top || right > dst.width() ||
        bottom > dst.height())
        throw std::runtime_error(std::string(who) + ": the area (" + std::to_string(left) + ", " +
                                 std::to_string(top) + ")-(" + std::to_string(right) + ", " +
                                 std::to_string(bottom) + ") is outside the " + sizeText(dst) +
                                 " picture");
}

} // namespace

void copyPixels(const QImage& source, QImage& dst, int left, int top)
{
    requireRgb888(dst, "copyPixels");
    const QImage src = source.convertToFormat(QImage::Format_RGB888);
    requireInside(dst, left, top, qint64(left) + src.width(), qint64(top) + src.height(),
                  "copyPixels");
    // Counts pixels, not the stored line, which QImage pads to a multiple of four bytes: a row 25
    // pixels wide copies 75 bytes although its line takes 76.
    const qsizetype rowBytes = qsizetype(src.width()) * 3;
    for (int y = 0; y < src.height(); ++y)
        std::memcpy(dst.scanLine(top + y) + qsizetype(left) * 3, src.constScanLine(y), rowBytes);
}

void fillPixels(QImage& dst, int left, int top, int right, int bottom, SkinColour colour)
{
    requireRgb888(dst, "fillPixels");
    requireInside(dst, left, top, right, bottom, "fillPixels");
    for (int y = top; y < bottom; ++y) {
        uchar* row = dst.scanLine(y);
        for (int x = left; x < right; ++x) {
            row[x * 3] = uchar(skinRed(colour));
            row[x * 3 + 1] = uchar(skinGreen(colour));
            row[x * 3 + 2] = uchar(skinBlue(colour));
        }
    }
}

void SplitStrip(const QImage& strip, Skin& skin)
{
    if (strip.width() != StripWidth || strip.height() != StripHeight)
        throw std::runtime_error("SplitStrip: the strip is " + sizeText(strip) + " pixels, not " +
                                 sizeText(StripWidth, StripHeight));
    const QImage rgb = strip.convertToFormat(QImage::Format_RGB888);
    for (const ElementPlace& p : ElementPlaces)
        skin.element(p.id) = rgb.copy(p.left, p.top, p.width, p.height);
    for (const ColourPlace& c : ColourPlaces)
        skin.colour(c.id) = skinColourFromQRgb(rgb.pixel(c.x, c.y));
}

void ComposeStrip(const Skin& skin, QImage& strip)
{
    strip = QImage(StripWidth, StripHeight, QImage::Format_RGB888);
    strip.fill(Qt::white);
    for (const ElementPlace& p : ElementPlaces) {
        const QImage& e = skin.element(p.id);
        if (e.width() != p.width || e.height() != p.height)
            throw std::runtime_error(std::string("ComposeStrip: element ") + p.name + " is " +
                                     sizeText(e) + " pixels, its place in the strip is " +
                                     sizeText(p.width, p.height));
        copyPixels(e, strip, p.left, p.top);
    }
    // The frame covers most of the colour row, so it has to be painted before the colour pixels;
    // the other way round it would wipe them out.
    for (const FilledRect& r : ColourBlockFrame)
        fillPixels(strip, r.left, r.top, r.right, r.bottom, r.colour);
    for (const ColourPlace& c : ColourPlaces)
        fillPixels(strip, c.x, c.y, c.x + 1, c.y + 1, skin.colour(c.id));
}

QImage newSkinStrip()
{
    QImage strip(StripWidth, StripHeight, QImage::Format_RGB888);
    strip.fill(Qt::white);
    // Blackens x 90 to 108 of the colour row, including BgMenu at 93 and SelMenu at 94, so the two
    // fills that set those must follow it.
    fillPixels(strip, 90, 240, 109, 241, 0x000000);
    fillPixels(strip, 93, 240, 94, 241, 0xFFFFFF);
    fillPixels(strip, 94, 240, 95, 241, 0xC0C0C0);
    return strip;
}
