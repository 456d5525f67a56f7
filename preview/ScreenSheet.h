#pragma once

#include "ScreenSet.h"

#include <QImage>
#include <QList>
#include <QPoint>

// The screens of the preview side by side in one picture, in the order of the
// screen list, a screen with a column choice in one or two columns.
inline constexpr int SheetGap = 8; // between screens and around them, before scaling
inline constexpr QRgb SheetBackground = 0xFF404040;

// 24-bit RGB, every screen pixel a scale x scale block (scale 1 or 2).
QImage composeSheet(const ScreenSet& screens, int columns, int scale);

// Where each screen picture lies in such a sheet: its top-left corner, scaled.
struct SheetPlace
{
    ScreenId picture;
    QPoint topLeft;
};
QList<SheetPlace> sheetPlaces(int columns, int scale);
