// The phone's idle screen behind the message indicator. The preview copies it
// whole, so everything may be smooth except the indicator box, which must hold
// only the two keys: red for the skin's picture, yellow for its digit.
#include "gen_icons.h"
#include "gen_kit.h"
#include "gen_pictures.h"

#include <QPainterPath>

namespace gen {

namespace {

// Paints from back to front: sky, stars, glow, sun, two ranges of hills, sea and glints. The order
// matters, since the hills hide the lower part of the sun and the sea covers the foot of the
// hills.
void drawWallpaper(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, 140);
    sky.setColorAt(0, QColor(22, 30, 92));
    sky.setColorAt(0.45, QColor(112, 62, 140));
    sky.setColorAt(0.8, QColor(236, 116, 96));
    sky.setColorAt(1, QColor(252, 186, 108));
    p.fillRect(QRect(0, 0, kScreenW, 140), sky);
    const QPointF stars[] = {{14, 24}, {38, 30},  {66, 22}, {140, 26}, {160, 40}, {24, 52},
                             {52, 64}, {150, 60}, {96, 72}, {130, 78}, {8, 84},   {170, 90}};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        // Opacity cycles through four values (220, 180, 140, 100) and the radius through three
        // (0.7, 0.95, 1.2), so no two of the twelve stars share both. The loop count must match
        // the array's length.
        p.setBrush(QColor(255, 250, 230, 220 - (i % 4) * 40));
        p.drawEllipse(stars[i], 0.7 + (i % 3) * 0.25, 0.7 + (i % 3) * 0.25);
    }

    QRadialGradient sun(118, 100, 52);
    sun.setColorAt(0, QColor(255, 244, 190));
    sun.setColorAt(0.3, QColor(255, 214, 130, 200));
    // The last stop is fully transparent and a gradient carries its end colour outwards, so the
    // rest of the filled rectangle leaves the sky unchanged.
    sun.setColorAt(1, QColor(255, 160, 90, 0));
    p.fillRect(QRect(0, 40, kScreenW, 100), sun);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 238, 176));
    p.drawEllipse(QPointF(118, 102), 13, 13);

    QPainterPath far;
    far.moveTo(0, 118);
    far.cubicTo(30, 96, 52, 100, 74, 114);
    far.cubicTo(96, 98, 126, 92, kScreenW, 120);
    // The hills run down to 142, two rows below the horizon; the sea, filled later from 140,
    // covers the surplus, so no sky shows through at the seam.
    far.lineTo(kScreenW, 142);
    far.lineTo(0, 142);
    p.setBrush(QColor(120, 66, 128));
    p.drawPath(far);
    QPainterPath near;
    near.moveTo(0, 128);
    near.cubicTo(40, 112, 70, 124, 100, 134);
    near.cubicTo(130, 126, 156, 120, kScreenW, 130);
    near.lineTo(kScreenW, 142);
    near.lineTo(0, 142);
    p.setBrush(QColor(72, 40, 96));
    p.drawPath(near);

    QLinearGradient sea(0, 140, 0, kScreenH);
    sea.setColorAt(0, QColor(64, 56, 124));
    sea.setColorAt(1, QColor(14, 22, 66));
    p.fillRect(QRect(0, 140, kScreenW, 68), sea);
    // The sun's path on the water: short glints that narrow towards the shore.
    const int glints[][3] = {{146, 20, 30}, {151, 14, 26}, {156, 18, 20}, {162, 10, 18},
                             {168, 13, 12}, {175, 7, 10},  {183, 9, 6},   {191, 4, 5}};
    // A row holds the height, a brightness and half the width. The first, {146, 20, 30}, gives
    // opacity 190 and a glint from x = 92 to 152; the remainder by 3 shifts glints sideways so
    // they don't line up.
    for (const auto& g : glints) {
        p.setBrush(QColor(255, 210, 150, 110 + g[1] * 4));
        p.drawRoundedRect(QRectF(118 - g[2] + (g[0] % 3) * 2, g[0], 2 * g[2], 1.6), 0.8, 0.8);
    }
}

void drawShadowedText(QImage& img, int cx, int baseline, const QString& text, const QFont& font)
{
    // The shadow goes first, one pixel right and down; in the other order it would cover parts of
    // the text.
    drawTextCentred(img, cx + 1, baseline + 1, text, font, qRgb(20, 16, 40));
    drawTextCentred(img, cx, baseline, text, font, qRgb(250, 250, 255));
}

// Signal strength on the left edge and battery on the right, as bars that
// grow longer towards the top.
void drawLevelBars(QImage& img)
{
    const QRgb edge = qRgb(24, 26, 52), bar = qRgb(240, 244, 255);
    // For i = 0 the left bar covers columns 1 to 3 of rows 77 to 79 inside a one-pixel edge; for i
    // = 5 it is 8 long and 40 rows higher. The right side mirrors this from kScreenW.
    for (int i = 0; i < 6; ++i) {
        const int y = 76 - i * 8;
        const int len = 3 + i;
        fill(img, 0, y, len + 1, y + 4, edge);
        fill(img, 1, y + 1, len, y + 3, bar);
        fill(img, kScreenW - len - 2, y, kScreenW - 1, y + 4, edge);
        fill(img, kScreenW - len - 1, y + 1, kScreenW - 2, y + 3, bar);
    }
}

} // namespace

QImage makeIdleTemplate()
{
    QImage img = canvas(kScreenW, kScreenH, qRgb(0, 0, 0), true);
    {
        // The block ends this painter before the helpers below open their own on the same image,
        // as Qt allows one active painter per image.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        drawWallpaper(p);
        p.fillRect(QRect(0, 0, kScreenW, 18), QColor(6, 8, 30, 130));
        p.fillRect(QRect(0, 17, kScreenW, 1), QColor(180, 190, 255, 90));
        p.fillRect(QRect(0, 188, kScreenW, 20), QColor(6, 8, 30, 140));
        p.fillRect(QRect(0, 188, kScreenW, 1), QColor(180, 190, 255, 90));
    }
    drawLevelBars(img);
    stamp(img, signalIcon(), 3, 4);
    drawText(img, 19, 14, QStringLiteral("12:45"), uiFont(11, true, false), qRgb(250, 250, 255));
    stamp(img, batteryIcon(), kScreenW - 18, 86);
    stamp(img, signalIcon(), 1, 86);

    drawShadowedText(img, 88, 44, QStringLiteral("LUMA GSM"), uiFont(15, true, false));
    drawShadowedText(img, 88, 60, QStringLiteral("Tue 15.12.2026"), uiFont(11, false, false));
    drawSoftKeys(img, QStringLiteral("Menu"), QStringLiteral("Contacts"), qRgb(250, 250, 255),
                 uiFont(11, false, false));

    // Filled after the smooth top strip, so that its blended pixels inside the box are replaced by
    // the exact key.
    fill(img, 151, 0, 175, 17, kRed);
    // The digit is 7 by 10 pixels and lands on columns 154 to 160 and rows 5 to 14, well inside
    // the box. A sprite has no soft edges, so no mixture of red and yellow can arise.
    stamp(img,
          sprite({".YYYYY.", "YY...YY", ".....YY", ".....YY", "..YYYY.", ".....YY", ".....YY",
                  ".....YY", "YY...YY", ".YYYYY."},
                 {{'Y', kYellow}}),
          154, 5);
    return img;
}

} // namespace gen
