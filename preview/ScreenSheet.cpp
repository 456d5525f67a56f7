#include "ScreenSheet.h"

#include "PreviewScreens.h"

#include <cstring>
#include <stdexcept>

QImage composeSheet(const ScreenSet& screens, int columns, int scale)
{
    if (scale != 1 && scale != 2) throw std::invalid_argument("a sheet is drawn at scale 1 or 2");
    const std::span<const PreviewScreen> shown = previewScreens();
    const int count = int(shown.size());
    const int width = count * (ScreenWidth + SheetGap) + SheetGap;
    const int height = ScreenHeight + 2 * SheetGap;
    QImage sheet(width * scale, height * scale, QImage::Format_RGB888);
    sheet.fill(SheetBackground);
    for (int i = 0; i < count; ++i) {
        const QImage& screen = screens[shown[std::size_t(i)].shown(columns)];
        const QImage rgb = screen.convertToFormat(QImage::Format_RGB888);
        const int left = (SheetGap + i * (ScreenWidth + SheetGap)) * scale;
        const int top = SheetGap * scale;
        // Whole blocks of one pixel each, so a 200 % sheet is exact.
        for (int y = 0; y < rgb.height() * scale; ++y) {
            const uchar* s = rgb.constScanLine(y / scale);
            uchar* d = sheet.scanLine(top + y) + left * 3;
            for (int x = 0; x < rgb.width() * scale; ++x)
                std::memcpy(d + x * 3, s + (x / scale) * 3, 3);
        }
    }
    return sheet;
}
