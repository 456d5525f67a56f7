#pragma once

#include <QRgb>

// The pure colours the screen templates use as keys.
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb Green = qRgb(0, 255, 0);
constexpr QRgb Magenta = qRgb(255, 0, 255);
constexpr QRgb Yellow = qRgb(255, 255, 0);
