/*
 * Lays the previewed screens out from left to right and copies them into one RGB888 picture.
 * composeSheet takes both the sheet's width and the positions from sheetPlaces, so the two cannot
 * disagree.
 */
#include "ScreenSheet.h"

#include "PreviewScreens.h"

#include <cstring>
#include <stdexcept>

QList<SheetPlace> sheetPlaces(int columns, int scale)
{
    QList<SheetPlace> places;
    int i = 0;
    for (const PreviewScreen& s : previewScreens()) {
        // At scale 1 the corners lie at x = 8, 192, 376 and so on, 176 + 8 apart; scale 2 doubles
        // both coordinates.
        const QPoint topLeft(SheetGap + i++ * (ScreenWidth + SheetGap), SheetGap);
        places.append({s.shown(columns), topLeft * scale});
    }
    return places;
}

QImage composeSheet(const ScreenSet& screens, int columns, int scale)
{
    if (scale != 1 && scale != 2) throw std::invalid_argument("a sheet is drawn at scale 1 or 2");
    const QList<SheetPlace> places = sheetPlaces(columns, scale);
    const int width = int(places.size()) * (ScreenWidth + SheetGap) + SheetGap;
    const int height = ScreenHeight + 2 * SheetGap;
    QImage sheet(width * scale, height * scale, QImage::Format_RGB888);
    sheet.fill(SheetBackground);
    for (const SheetPlace& place : places) {
        const QImage rgb = screens[place.picture].convertToFormat(QImage::Format_RGB888);
        // Whole blocks of one pixel each, so a 200 % sheet is exact.
        for (int y = 0; y < rgb.height() * scale; ++y) {
            const uchar* s = rgb.constScanLine(y / scale);
            // Rows may carry padding, so each is fetched by scanLine; the x offset is in bytes,
            // three per pixel.
            uchar* d = sheet.scanLine(place.topLeft.y() + y) + place.topLeft.x() * 3;
            for (int x = 0; x < rgb.width() * scale; ++x)
                std::memcpy(d + x * 3, s + (x / scale) * 3, 3);
        }
    }
    return sheet;
}
