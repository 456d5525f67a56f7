#pragma once

#include "ScreenSet.h"

#include <QImage>

// The six screens of the preview side by side in one picture, in the order of
// the screen list, the contacts screen in one or two columns.
inline constexpr int SheetScreenCount = 6;
inline constexpr int SheetGap = 8; // between screens and around them, before scaling
inline constexpr QRgb SheetBackground = 0xFF404040;

// The screens a sheet shows, left to right; columns 1 takes the one-column
// contacts screen, any other value the two-column one.
ScreenId sheetScreen(int index, int columns);

// 24-bit RGB, every screen pixel a scale x scale block (scale 1 or 2).
QImage composeSheet(const ScreenSet& screens, int columns, int scale);
