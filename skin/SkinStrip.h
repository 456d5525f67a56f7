#pragma once

#include "Skin.h"

#include <QImage>

// Cuts a 176x500 strip (any pixel form) into the skin. The caller checks the size
// and tells the user; another size throws std::runtime_error.
void SplitStrip(const QImage& strip, Skin& skin);

// Draws the whole skin into the strip, which becomes 176x500 24-bit RGB. An
// element not at its fixed size throws std::runtime_error naming it.
void ComposeStrip(const Skin& skin, QImage& strip);

// The strip of a new skin: white, with the colour row that gives black text,
// a white pop-up background and a light grey highlight.
QImage newSkinStrip();

// Copies src (any pixel form, taken as 24-bit RGB) whole into dst, which is
// RGB888, at (left, top). Throws std::runtime_error when src does not fit.
void copyPixels(const QImage& src, QImage& dst, int left, int top);

// Fills (left, top)-(right, bottom), right and bottom excluded, of an RGB888
// picture. Throws std::runtime_error when the area leaves the picture.
void fillPixels(QImage& dst, int left, int top, int right, int bottom, SkinColour colour);
