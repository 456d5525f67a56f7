#include "SkinStrip.h"

#include "StripLayout.h"

#include <cstring>

void copyPixels(const QImage& src, QImage& dst, int left, int top)
{
    const qsizetype rowBytes = qsizetype(src.width()) * 3;
    for (int y = 0; y < src.height(); ++y)
        std::memcpy(dst.scanLine(top + y) + qsizetype(left) * 3, src.constScanLine(y), rowBytes);
}

void fillPixels(QImage& dst, int left, int top, int right, int bottom, SkinColour colour)
{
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
    for (const ElementPlace& p : ElementPlaces)
        copyPixels(skin.element(p.id).convertToFormat(QImage::Format_RGB888), strip, p.left, p.top);
    for (const FilledRect& r : ColourBlockFrame)
        fillPixels(strip, r.left, r.top, r.right, r.bottom, r.colour);
    for (const ColourPlace& c : ColourPlaces)
        fillPixels(strip, c.x, c.y, c.x + 1, c.y + 1, skin.colour(c.id));
}

QImage newSkinStrip()
{
    QImage strip(StripWidth, StripHeight, QImage::Format_RGB888);
    strip.fill(Qt::white);
    fillPixels(strip, 90, 240, 109, 241, 0x000000);
    fillPixels(strip, 93, 240, 94, 241, 0xFFFFFF);
    fillPixels(strip, 94, 240, 95, 241, 0xC0C0C0);
    return strip;
}
