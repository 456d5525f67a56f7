#pragma once

#include "StripLayout.h"

#include <QImage>

// A strip whose every pixel differs from its neighbours; another seed gives other
// pixels, so two strips cannot pass for each other.
inline QImage distinctStripOfHeight(int height, int seed = 0)
{
    QImage strip(StripWidth, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < StripWidth; ++x)
            strip.setPixel(x, y,
                           qRgb((x * 7 + y + seed * 40) & 0xFF, (y * 3 + seed * 90) & 0xFF,
                                (x + y * 11) & 0xFF));
    return strip;
}

inline QImage distinctStrip(int seed = 0)
{
    return distinctStripOfHeight(StripHeight, seed);
}

// A picture whose every pixel differs from its neighbours; seed tells pictures apart.
inline QImage patterned(int width, int height, int seed)
{
    QImage img(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.setPixel(x, y,
                         qRgb((x * 5 + seed * 31) & 0xFF, (y * 3 + seed * 17) & 0xFF,
                              (x + y + seed * 7) & 0xFF));
    return img;
}
