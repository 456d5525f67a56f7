#pragma once

#include "Skin.h"

#include <QImage>

// Cuts a 176x500 strip (any pixel form) into the skin. The caller checks the size.
void SplitStrip(const QImage& strip, Skin& skin);

// Draws the whole skin into the strip, which becomes 176x500 24-bit RGB.
void ComposeStrip(const Skin& skin, QImage& strip);

// The strip of a new skin: white, with the colour row that gives black text,
// a white pop-up background and a light grey highlight.
QImage newSkinStrip();

// Copies src whole into dst at (left, top), pixel for pixel. Both are RGB888.
void copyPixels(const QImage& src, QImage& dst, int left, int top);

// Fills (left, top)-(right, bottom), right and bottom excluded, of an RGB888 picture.
void fillPixels(QImage& dst, int left, int top, int right, int bottom, SkinColour colour);
