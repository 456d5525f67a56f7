// Small drawing kit for the picture generator: exact key colours, crisp or
// smooth text placed by baseline, supersampled icons with hard edges.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

namespace gen {

// Key colours the preview recipes match exactly.
inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kRed = 0xFFFF0000;
inline constexpr QRgb kBlue = 0xFF0000FF;
inline constexpr QRgb kGreen = 0xFF00FF00;
inline constexpr QRgb kMagenta = 0xFFFF00FF;
inline constexpr QRgb kYellow = 0xFFFFFF00;

bool isKey(QRgb c);

// A picture of the given size filled with one colour, in a 32-bit format.
QImage canvas(int w, int h, QRgb fill, bool alpha = false);

// DejaVu Sans at a pixel size; crisp fonts render without anti-aliasing, so
// every inked pixel is exactly the pen colour.
QFont uiFont(int pixelSize, bool bold = false, bool crisp = true);
// DejaVu Sans ExtraLight, anti-aliased: thin strokes whose soft edges add up
// to a regular weight where the preview paints every non-white pixel solid.
QFont lightFont(int pixelSize);

// Ink box of a text relative to (pen x, baseline), as drawn.
QRect textInk(const QString& text, const QFont& font);
int textInkWidth(const QString& text, const QFont& font);

// Draws text so its ink starts at column x, with the baseline on row baseline.
void drawText(QImage& img, int x, int baseline, const QString& text, const QFont& font,
              QRgb colour);
// Same, with the ink ending on column right.
void drawTextRight(QImage& img, int right, int baseline, const QString& text, const QFont& font,
                   QRgb colour);
// Same, with the ink centred on column cx.
void drawTextCentred(QImage& img, int cx, int baseline, const QString& text, const QFont& font,
                     QRgb colour);

// Renders a small picture of w x h pixels from vector drawing at 8x and
// averages it down. Pixels come out fully opaque or fully transparent, and no
// opaque pixel carries a key colour, so an icon never takes a skin colour.
QImage renderIcon(int w, int h, const std::function<void(QPainter&)>& draw);

// Pixel art: one string per row, one character per pixel; ' ' and '.' are
// transparent, other characters are looked up in the palette.
using Palette = std::initializer_list<std::pair<char, QRgb>>;
QImage sprite(std::initializer_list<const char*> rows, Palette palette);

// Copies the opaque pixels of an icon onto img with its top left at (x, y).
void stamp(QImage& img, const QImage& icon, int x, int y);

// Fills a rectangle given by both inclusive corners.
void fill(QImage& img, int x0, int y0, int x1, int y1, QRgb colour);

// Writes a PNG with fixed settings so reruns give identical bytes. Opaque
// pictures are written as RGB, pictures with alpha as RGBA.
void savePng(const QImage& img, const QString& path);

} // namespace gen
