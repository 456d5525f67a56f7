// Phone frames for the phone window. The window's shape follows the alpha
// channel, so alpha is made strictly 0 or 255: no half-transparent edge whose
// look would depend on what the window paints behind it.
#include "gen_kit.h"
#include "gen_pictures.h"

#include <QPainterPath>

namespace gen {

namespace {

// Both strings are decoded with QString::fromUtf8, so the non-ASCII labels in the table rely on
// the compiler storing narrow literals as UTF-8.
struct KeyLabel
{
    const char* digit;
    const char* letters;
};

// The order is the layout: drawKeypad puts index i in column i % 3 and row i / 3, so moving an
// entry moves its key.
constexpr KeyLabel kKeypad[12] = {{"1", "o_o"},  {"2", "abc"}, {"3", "def"},    {"4", "ghi"},
                                  {"5", "jkl"},  {"6", "mno"}, {"7", "pqrs"},   {"8", "tuv"},
                                  {"9", "wxyz"}, {"*", "+"},   {"0", "\u2423"}, {"#", "\u21e7"}};

// The styles below are filled by position and the members share one type, so reordering them would
// swap colours without a compile error.
struct KeyStyle
{
    QColor top, bottom, edge, digit, letters;
};

void drawKey(QPainter& p, const QRectF& r, double radius, const KeyStyle& s, const QString& digit,
             const QString& letters)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, s.top);
    g.setColorAt(1, s.bottom);
    p.setPen(QPen(s.edge, 1.2));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    // Soft, call and navigation keys pass an empty digit and get just the shaded body; letters are
    // then ignored too.
    if (digit.isEmpty()) return;
    QFont df = uiFont(14, true, false);
    p.setFont(df);
    p.setPen(s.digit);
    // The digit is aligned right and the letters left, so they meet near the middle with a fixed
    // gap. On a key 62 wide the digit's box ends at 33.9 and the letters start at 37.
    const QRectF left(r.left() + 6, r.top(), r.width() * 0.45, r.height());
    p.drawText(left, Qt::AlignVCenter | Qt::AlignRight, digit);
    p.setFont(uiFont(9, false, false));
    p.setPen(s.letters);
    const QRectF right(r.left() + r.width() * 0.5 + 6, r.top(), r.width() * 0.5 - 6, r.height());
    p.drawText(right, Qt::AlignVCenter | Qt::AlignLeft, letters);
}

void drawKeypad(QPainter& p, double x0, double y0, double w, double h, double dx, double dy,
                double radius, const KeyStyle& s)
{
    for (int i = 0; i < 12; ++i) {
        // Index 7, the key 8, is in column 1 and row 2. On the black phone that gives x = 38 + 67
        // = 105 and y = 392 + 2 * 34 = 460.
        const QRectF r(x0 + (i % 3) * (w + dx), y0 + (i / 3) * (h + dy), w, h);
        drawKey(p, r, radius, s, QString::fromUtf8(kKeypad[i].digit),
                QString::fromUtf8(kKeypad[i].letters));
    }
}

// A handset: a thick arch with its ends as ear and mouth pieces; lifted for
// the call key, lying flat for the end key.
void drawHandset(QPainter& p, QPointF c, const QColor& colour, bool hangUp)
{
    // Saving and restoring keeps the shift and the turn from affecting whatever the caller draws
    // next.
    p.save();
    p.translate(c);
    // A negative angle turns anticlockwise, as y points down.
    p.rotate(hangUp ? 0 : -30);
    p.setPen(QPen(colour, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The arc goes from 25 to 155 degrees in Qt's sixteenths, symmetrical about the top; its ends
    // run into the two rounded pieces drawn below.
    p.drawArc(QRectF(-9, -4, 18, 16), 25 * 16, 130 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(-11, -1, 7, 5), 2, 2);
    p.drawRoundedRect(QRectF(4, -1, 7, 5), 2, 2);
    p.restore();
}

// Dark glass around the display; the opening itself is black, the preview
// covers it.
void drawDisplay(QPainter& p, const QRectF& bezel, double radius, QPoint screen)
{
    QLinearGradient glass(bezel.topLeft(), bezel.bottomRight());
    glass.setColorAt(0, QColor(34, 36, 42));
    glass.setColorAt(0.5, QColor(10, 10, 12));
    glass.setColorAt(1, QColor(22, 22, 26));
    p.setPen(QPen(QColor(120, 124, 134), 1.2));
    p.setBrush(glass);
    p.drawRoundedRect(bezel, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0));
    // Whole-pixel coordinates and no pen keep the opening's edges sharp, at exactly the screen's
    // size and place, even with antialiasing on.
    p.drawRect(QRect(screen, QSize(kScreenW, kScreenH)));
}

QImage hardenAlpha(const QImage& src)
{
    // The conversion to plain ARGB32 undoes the premultiplication. If alpha were raised to 255
    // without it, the half-covered edge pixels would come out too dark.
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        // The cut lies in the middle: alpha 127 becomes fully transparent with its colour cleared,
        // 128 becomes opaque and keeps its colour.
        for (int x = 0; x < img.width(); ++x)
            row[x] = qAlpha(row[x]) >= 128 ? (row[x] | 0xFF000000) : 0x00000000;
    }
    return img;
}

PhonePicture blackPhone()
{
    // The display's top left corner in the picture. It places the black opening and is also
    // returned with the image, so the two can't drift apart.
    const QPoint screen(47, 74);
    QImage img = canvas(270, 540, 0x00000000, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The inset of 3 leaves room for half of the 2.5 outline, so the frame is not cut off at the
    // canvas edge.
    const QRectF body(3, 3, 264, 534);
    QLinearGradient shell(body.topLeft(), body.topRight());
    shell.setColorAt(0, QColor(22, 22, 26));
    shell.setColorAt(0.18, QColor(62, 63, 70));
    shell.setColorAt(0.5, QColor(36, 37, 42));
    shell.setColorAt(0.85, QColor(56, 57, 64));
    shell.setColorAt(1, QColor(18, 18, 22));
    p.setPen(QPen(QColor(110, 112, 122), 2.5));
    p.setBrush(shell);
    p.drawRoundedRect(body, 50, 50);
    QLinearGradient gloss(0, 0, 0, 260);
    gloss.setColorAt(0, QColor(255, 255, 255, 46));
    // From y = 260 down the gradient stays fully transparent, so the gloss brightens the upper
    // part of the shell only.
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(QPen(QColor(70, 72, 80), 1));
    p.setBrush(gloss);
    p.drawRoundedRect(body.adjusted(7, 7, -7, -7), 44, 44);

    p.setPen(QPen(QColor(80, 82, 90), 1));
    p.setBrush(QColor(12, 12, 14));
    p.drawRoundedRect(QRectF(105, 28, 60, 8), 4, 4);
    p.setBrush(QColor(20, 24, 40));
    p.drawEllipse(QPointF(196, 32), 4.5, 4.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 120, 200));
    p.drawEllipse(QPointF(195, 31), 1.5, 1.5);

    drawDisplay(p, QRectF(33, 52, 204, 240), 16, screen);

    const KeyStyle dark{QColor(66, 68, 76), QColor(30, 31, 36), QColor(104, 106, 116),
                        QColor(236, 238, 246), QColor(150, 162, 186)};
    drawKey(p, QRectF(38, 304, 58, 20), 10, dark, {}, {});
    drawKey(p, QRectF(174, 304, 58, 20), 10, dark, {}, {});
    drawKey(p, QRectF(38, 334, 58, 28), 12, dark, {}, {});
    drawKey(p, QRectF(174, 334, 58, 28), 12, dark, {}, {});
    // The handset's centre is the middle of its key: 38 + 58 / 2 = 67 and 334 + 28 / 2 = 348.
    // Moving a key means moving this point as well.
    drawHandset(p, QPointF(67, 348), QColor(90, 210, 90), false);
    drawHandset(p, QPointF(203, 348), QColor(230, 70, 60), true);

    QRadialGradient ring(QPointF(135, 340), 34);
    // Inside the first stop the colour is flat, so shading begins 0.6 * 34, about 20 pixels, from
    // the middle.
    ring.setColorAt(0.6, QColor(70, 72, 82));
    ring.setColorAt(1, QColor(34, 35, 40));
    p.setPen(QPen(QColor(120, 122, 132), 1.5));
    p.setBrush(ring);
    p.drawEllipse(QPointF(135, 340), 33, 33);
    QRadialGradient centre(QPointF(131, 335), 16);
    centre.setColorAt(0, QColor(150, 152, 162));
    centre.setColorAt(1, QColor(70, 72, 80));
    p.setPen(QPen(QColor(30, 30, 34), 1));
    p.setBrush(centre);
    p.drawEllipse(QPointF(135, 340), 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 174, 186));
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(135, 340);
        // One triangle pointing up is turned in quarter steps about the ring's centre. Its tip is
        // 30 pixels out and its base 24, between the centre button of radius 13 and the ring's
        // edge at 33.
        p.rotate(i * 90);
        QPainterPath tri;
        tri.moveTo(0, -30);
        tri.lineTo(-4, -24);
        tri.lineTo(4, -24);
        tri.closeSubpath();
        p.drawPath(tri);
        p.restore();
    }

    // The block is 3 * 62 + 2 * 5 = 196 wide and 4 * 28 + 3 * 6 = 130 high, so it ends at x = 234
    // and y = 522, inside the body.
    drawKeypad(p, 38, 392, 62, 28, 5, 6, 12, dark);
    // Painting has to be finished before hardenAlpha reads the image.
    p.end();
    return {QStringLiteral("Nokia 7610 black"), QStringLiteral("black7610.png"), screen,
            hardenAlpha(img)};
}

// Built in the same order as the black phone, with its own measurements: shell, face, display,
// keys, keypad, then hardened alpha. Coordinates are absolute, so a change to the canvas size does
// not move the parts.
PhonePicture silverPhone()
{
    const QPoint screen(40, 62);
    QImage img = canvas(256, 512, 0x00000000, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QRectF body(3, 3, 250, 506);
    QLinearGradient shell(body.topLeft(), body.topRight());
    shell.setColorAt(0, QColor(150, 154, 164));
    shell.setColorAt(0.12, QColor(214, 218, 226));
    shell.setColorAt(0.5, QColor(238, 240, 244));
    shell.setColorAt(0.88, QColor(206, 210, 218));
    shell.setColorAt(1, QColor(140, 144, 154));
    p.setPen(QPen(QColor(84, 88, 100), 2.5));
    p.setBrush(shell);
    p.drawRoundedRect(body, 30, 30);

    QLinearGradient face(0, 14, 0, 300);
    face.setColorAt(0, QColor(62, 66, 76));
    face.setColorAt(1, QColor(38, 41, 48));
    p.setPen(QPen(QColor(120, 124, 136), 1.5));
    p.setBrush(face);
    // The dark face must come before the display, which is drawn on top of it.
    p.drawRoundedRect(QRectF(14, 14, 228, 290), 20, 20);
    p.setPen(QPen(QColor(96, 100, 112), 1));
    p.setBrush(QColor(22, 24, 28));
    p.drawRoundedRect(QRectF(103, 28, 50, 6), 3, 3);
    drawDisplay(p, QRectF(32, 48, 192, 232), 6, screen);
    p.setFont(uiFont(9, true, false));
    p.setPen(QColor(196, 202, 216));
    p.drawText(QRectF(14, 282, 228, 18), Qt::AlignCenter, QStringLiteral("S L A T E   2 0 8"));

    const KeyStyle silver{QColor(246, 247, 250), QColor(188, 192, 202), QColor(110, 114, 126),
                          QColor(40, 44, 56), QColor(40, 100, 180)};
    drawKey(p, QRectF(20, 316, 64, 16), 7, silver, {}, {});
    drawKey(p, QRectF(172, 316, 64, 16), 7, silver, {}, {});
    drawKey(p, QRectF(20, 342, 64, 26), 9, silver, {}, {});
    drawKey(p, QRectF(172, 342, 64, 26), 9, silver, {}, {});
    drawHandset(p, QPointF(52, 355), QColor(40, 170, 60), false);
    drawHandset(p, QPointF(204, 355), QColor(210, 50, 40), true);

    drawKey(p, QRectF(96, 314, 64, 58), 14, silver, {}, {});
    // The highlight sits 4 pixels left of and 5 above the button's centre at (128, 343), which is
    // also the middle of the key beneath.
    QRadialGradient centre(QPointF(124, 338), 18);
    centre.setColorAt(0, QColor(250, 250, 252));
    centre.setColorAt(1, QColor(170, 176, 188));
    p.setPen(QPen(QColor(110, 114, 126), 1));
    p.setBrush(centre);
    p.drawEllipse(QPointF(128, 343), 13, 13);

    // Three keys of 66 with gaps of 10 take 218 pixels, and four rows of 24 with gaps of 5 take
    // 111, so the keypad ends at x = 238 and y = 499, above the body's lower edge at 509.
    drawKeypad(p, 20, 388, 66, 24, 10, 5, 8, silver);
    p.end();
    return {QStringLiteral("Slate 208 silver"), QStringLiteral("slate208_silver.png"), screen,
            hardenAlpha(img)};
}

} // namespace

// Draws both phones anew on each call and returns the black one first.
std::vector<PhonePicture> makePhones()
{
    std::vector<PhonePicture> phones;
    phones.push_back(blackPhone());
    phones.push_back(silverPhone());
    return phones;
}

} // namespace gen
