// The editor's start picture and the flower emblem of the about box.
#include "gen_kit.h"
#include "gen_pictures.h"

#include <QPainterPath>

#include <cmath>

namespace gen {

namespace {

// A ring of colour swatches round a small phone whose display shows a skin
// strip: a plate of colours for a phone.
void drawEmblem(QPainter& p, QPointF c)
{
    QRadialGradient halo(c, 56);
    halo.setColorAt(0, QColor(255, 255, 255, 230));
    halo.setColorAt(0.6, QColor(210, 230, 255, 120));
    // The last stop is fully transparent, so the halo fades out at its rim without a visible edge.
    halo.setColorAt(1, QColor(210, 230, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, 56, 56);

    // The bright point lies up and to the left of the centre, as it does on the swatches, so the
    // light seems to come from one side.
    QRadialGradient plate(c - QPointF(12, 14), 60);
    plate.setColorAt(0, QColor(255, 255, 255));
    plate.setColorAt(1, QColor(214, 226, 246));
    p.setPen(QPen(QColor(150, 172, 214), 1.5));
    p.setBrush(plate);
    p.drawEllipse(c, 49, 49);

    const QColor swatches[] = {QColor(236, 72, 72),  QColor(246, 160, 48), QColor(240, 214, 56),
                               QColor(92, 196, 80),  QColor(48, 180, 200), QColor(64, 110, 220),
                               QColor(140, 86, 210), QColor(220, 80, 170)};
    for (int i = 0; i < 8; ++i) {
        // Angles start at -90 degrees and y grows downwards, so swatch 0 is at the top, (c.x, c.y
        // - 36), and the others follow clockwise in steps of 45.
        const double a = (i * 45.0 - 90.0) * M_PI / 180.0;
        const QPointF s(c.x() + 36 * std::cos(a), c.y() + 36 * std::sin(a));
        QRadialGradient g(s - QPointF(3, 3), 12);
        g.setColorAt(0, swatches[i].lighter(140));
        g.setColorAt(1, swatches[i]);
        p.setPen(QPen(swatches[i].darker(150), 1.2));
        p.setBrush(g);
        // A swatch reaches 36 + 9.5 pixels from the centre, a little more with its outline, and so
        // stays on the plate of radius 49.
        p.drawEllipse(s, 9.5, 9.5);
    }

    const QRectF body(c.x() - 15, c.y() - 24, 30, 48);
    QLinearGradient metal(body.topLeft(), body.topRight());
    metal.setColorAt(0, QColor(40, 48, 70));
    metal.setColorAt(0.5, QColor(86, 98, 130));
    metal.setColorAt(1, QColor(32, 38, 58));
    p.setPen(QPen(QColor(20, 24, 40), 1.2));
    p.setBrush(metal);
    p.drawRoundedRect(body, 6, 6);
    const QRectF screen(c.x() - 10, c.y() - 17, 20, 24);
    const QColor strip[] = {QColor(40, 90, 200), QColor(250, 250, 255), QColor(120, 180, 250),
                            QColor(250, 200, 80), QColor(40, 90, 200)};
    p.setPen(Qt::NoPen);
    // Five stripes of 4.8 fill the display's height of 24 exactly; a change in their number needs
    // a new stripe height.
    for (int i = 0; i < 5; ++i) {
        p.setBrush(strip[i]);
        p.drawRect(QRectF(screen.left(), screen.top() + i * 4.8, screen.width(), 4.8));
    }
    p.setBrush(QColor(200, 210, 230));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(c.x() - 7 + i * 7, c.y() + 14), 2.2, 2.2);
}

} // namespace

QImage makeStartPicture()
{
    QImage img = canvas(kScreenW, kScreenH, qRgb(255, 255, 255));
    {
        // This painter has to end before drawTextCentred opens its own on the same image. The text
        // also has to come after the background, which would otherwise cover it.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient bg(0, 0, 0, kScreenH);
        bg.setColorAt(0, QColor(232, 240, 252));
        bg.setColorAt(1, QColor(196, 212, 240));
        p.fillRect(img.rect(), bg);
        drawEmblem(p, QPointF(88, 64));

        const QRectF card(12, 160, 152, 40);
        p.setPen(QPen(QColor(120, 146, 196), 1));
        p.setBrush(QColor(250, 252, 255, 220));
        p.drawRoundedRect(card, 8, 8);
    }
    drawTextCentred(img, 88, 136, QStringLiteral("Lumaplate"), uiFont(22, true, false),
                    qRgb(28, 48, 110));
    drawTextCentred(img, 88, 153, QStringLiteral("Editor"), uiFont(14, false, false),
                    qRgb(70, 100, 170));
    // The card's words come from the language table at run time.
    return img;
}

QImage makeAppIcon(int size)
{
    QImage img = canvas(size, size, 0x00000000, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The emblem's plate and swatches reach 59 pixels from its centre.
    p.scale(size / 120.0, size / 120.0);
    // The emblem is laid out on a 120 by 120 square. For size 48 the scale is 0.4, and the centre
    // (60, 60) lands on (24, 24), the middle of the icon.
    drawEmblem(p, QPointF(60, 60));
    return img;
}

QImage makeFlowerEmblem()
{
    QImage img = canvas(100, 100, 0x00000000, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(50, 50);
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.rotate(i * 45.0 + 22.5);
        // Petal 1 is turned 67.5 degrees clockwise from the top, so the red one points right and
        // slightly upwards; the other seven are green.
        const bool accent = i == 1;
        const QColor base = accent ? QColor(222, 52, 40) : QColor(70, 184, 56);
        // The gradient is given in the petal's own turned coordinates, so the highlight rotates
        // with the petal rather than staying on one side of the flower.
        QRadialGradient g(QPointF(-4, -34), 22);
        g.setColorAt(0, base.lighter(150));
        g.setColorAt(1, base);
        p.setPen(QPen(base.darker(180), 2));
        p.setBrush(g);
        // The petal runs from 12 to 46 pixels from the centre, and half the pen adds one more,
        // which keeps it inside the 100-pixel canvas whose edge is 50 away.
        p.drawEllipse(QPointF(0, -29), 12.5, 17);
        p.restore();
    }
    QRadialGradient heart(QPointF(-4, -4), 18);
    heart.setColorAt(0, QColor(255, 244, 150));
    heart.setColorAt(1, QColor(242, 180, 24));
    p.setPen(QPen(QColor(160, 100, 8), 2));
    p.setBrush(heart);
    // Drawn last, with radius 13 plus its outline, to cover the inner ends of the petals, which
    // begin at 12.
    p.drawEllipse(QPointF(0, 0), 13, 13);
    return img;
}

} // namespace gen
