#pragma once

#include <QRgb>

// sRGB, its linear light and the OKLab space, in floating point so that
// adjustments of whole pictures round once, at the end.

struct LinearRgb
{
    double r = 0, g = 0, b = 0;
};

// L runs from 0 (black) to 1 (white); a and b are the two colour axes.
struct Oklab
{
    double L = 0, a = 0, b = 0;
};

double linearFromSrgb(int value); // 0-255 -> 0-1
int srgbFromLinear(double value); // 0-1, clamped, -> 0-255, rounded

LinearRgb linearFromQRgb(QRgb colour);
QRgb qRgbFromLinear(const LinearRgb& colour); // channels clamped to 0-1

Oklab oklabFromLinear(const LinearRgb& colour);
LinearRgb linearFromOklab(const Oklab& colour);

// Lightness, chroma and hue (degrees, 0-360) of an OKLab colour and back.
struct Oklch
{
    double L = 0, C = 0, h = 0;
};
Oklch oklchFromOklab(const Oklab& colour);
Oklab oklabFromOklch(const Oklch& colour);

// The colour of the given lightness and hue, its chroma reduced to the least
// it needs to lie inside sRGB: a colour pushed outside keeps its hue and
// lightness instead of having channels cut, which would shift both.
LinearRgb fitIntoSrgb(const Oklch& colour);
// The same for a colour given by its axes, without the turn through its hue angle.
LinearRgb fitOklabIntoSrgb(const Oklab& colour);
