/*
 * Draws small status, client and indicator icons as vector shapes. Each public function passes a
 * lambda to renderIcon, which calls it once on an enlarged canvas and averages the result down, so
 * coordinates here are in final icon pixels and may be fractional. Within a lambda the drawing
 * order matters, since later shapes cover earlier ones. The functions share no state and can be
 * called in any order.
 */
#include "gen_icons.h"

#include "gen_kit.h"

#include <QPainterPath>

#include <cmath>

namespace gen {

namespace {

struct PetalColours
{
    QColor petal, edge;
};

PetalColours petalsFor(Status s)
{
    switch (s) {
    case Status::Online:
        return {QColor(64, 196, 64), QColor(22, 104, 28)};
    case Status::Away:
        return {QColor(242, 196, 48), QColor(150, 108, 12)};
    case Status::NotAvailable:
        return {QColor(236, 128, 44), QColor(140, 64, 10)};
    case Status::Occupied:
        return {QColor(176, 88, 200), QColor(88, 30, 110)};
    case Status::FreeForChat:
        return {QColor(48, 200, 176), QColor(16, 106, 96)};
    case Status::Invisible:
        return {QColor(178, 180, 190), QColor(96, 98, 110)};
    case Status::Offline:
        return {QColor(218, 48, 44), QColor(118, 14, 14)};
    }
    // Reached only for a value outside the enum; the two colours are then invalid QColors. Leaving
    // out a default label lets a compiler that checks enum switches point at a status added
    // without colours.
    return {};
}

} // namespace

QImage statusFlower(int size, Status status)
{
    const PetalColours pc = petalsFor(status);
    return renderIcon(size, size, [&](QPainter& p) {
        const double s = size;
        // With the origin in the middle, each rotation below turns a petal about the flower's
        // centre.
        p.translate(s / 2, s / 2);
        p.setPen(QPen(pc.edge, 0.75));
        for (int i = 0; i < 8; ++i) {
            p.save();
            // The extra 22.5 degrees puts the petals at 22.5, 67.5 and so on, so none points
            // straight up and the flower is symmetrical about the vertical.
            p.rotate(i * 45.0 + 22.5);
            QRadialGradient g(QPointF(0, -s * 0.28), s * 0.2);
            g.setColorAt(0, pc.petal.lighter(125));
            g.setColorAt(1, pc.petal);
            p.setBrush(g);
            // A petal reaches from 0.08 to 0.48 of the size away from the centre (0.28 minus and
            // plus 0.2), which keeps its tip just inside half the icon, outline not counted.
            p.drawEllipse(QPointF(0, -s * 0.28), s * 0.15, s * 0.2);
            p.restore();
        }
        // The centre comes last because its radius of 0.16 has to cover the petals' inner ends,
        // which start at 0.08.
        p.setPen(QPen(QColor(150, 96, 10), 0.6));
        p.setBrush(QColor(252, 214, 60));
        p.drawEllipse(QPointF(0, 0), s * 0.16, s * 0.16);
    });
}

QImage clientIcon(Client client)
{
    return renderIcon(10, 10, [client](QPainter& p) {
        switch (client) {
        case Client::Parlo: {
            p.setPen(QPen(QColor(150, 70, 10), 0.7));
            p.setBrush(QColor(246, 146, 40));
            p.drawRoundedRect(QRectF(0.6, 0.6, 8.8, 8.8), 2.2, 2.2);
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setBold(true);
            // The size is in icon units: under renderIcon's scale of 8 the letter is really drawn
            // 64 pixels high and then averaged down.
            f.setPixelSize(8);
            p.setFont(f);
            p.setPen(QColor(255, 250, 236));
            p.drawText(QRectF(0, 0.3, 10, 10), Qt::AlignCenter, QStringLiteral("P"));
            break;
        }
        case Client::Mobile:
            p.setPen(QPen(QColor(40, 44, 52), 0.8));
            p.setBrush(QColor(92, 98, 112));
            p.drawRoundedRect(QRectF(2.4, 0.5, 5.2, 9.0), 1.2, 1.2);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(140, 214, 250));
            p.drawRect(QRectF(3.3, 1.8, 3.4, 3.6));
            p.setBrush(QColor(206, 210, 220));
            p.drawRect(QRectF(3.3, 6.3, 3.4, 2.2));
            break;
        case Client::Desktop:
            p.setPen(QPen(QColor(52, 56, 66), 0.8));
            p.setBrush(QColor(170, 176, 190));
            p.drawRect(QRectF(0.5, 0.8, 9.0, 6.4));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(70, 150, 230));
            p.drawRect(QRectF(1.6, 1.9, 6.8, 4.2));
            p.setBrush(QColor(90, 94, 104));
            p.drawRect(QRectF(3.6, 7.2, 2.8, 1.2));
            // The foot starts at 8.3 while the neck ends at 8.4; the overlap leaves no gap between
            // them.
            p.drawRect(QRectF(2.0, 8.3, 6.0, 1.2));
            break;
        case Client::Web: {
            p.setPen(QPen(QColor(20, 80, 130), 0.8));
            QRadialGradient g(QPointF(3.5, 3.5), 6);
            g.setColorAt(0, QColor(150, 220, 250));
            g.setColorAt(1, QColor(40, 140, 200));
            p.setBrush(g);
            p.drawEllipse(QPointF(5, 5), 4.4, 4.4);
            // Without clearing the brush, the narrow ellipse would be filled and hide the globe's
            // shading instead of drawing a meridian.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(20, 80, 130), 0.6));
            p.drawEllipse(QPointF(5, 5), 1.8, 4.4);
            p.drawLine(QPointF(0.8, 5), QPointF(9.2, 5));
            break;
        }
        }
    });
}

QImage envelopeIcon()
{
    return renderIcon(12, 9, [](QPainter& p) {
        p.setPen(QPen(QColor(70, 74, 96), 0.9));
        p.setBrush(QColor(252, 248, 226));
        // The inset of 0.5 leaves room for half the 0.9 pen, so the outline is not cut off at the
        // canvas edge.
        p.drawRect(QRectF(0.5, 0.5, 11, 8));
        QPainterPath flap;
        flap.moveTo(0.8, 0.9);
        flap.lineTo(6, 5.2);
        flap.lineTo(11.2, 0.9);
        p.setBrush(Qt::NoBrush);
        p.drawPath(flap);
    });
}

QImage batteryIcon()
{
    return renderIcon(16, 8, [](QPainter& p) {
        p.setPen(QPen(QColor(236, 238, 244), 0.9));
        p.setBrush(QColor(40, 44, 56));
        p.drawRect(QRectF(0.5, 0.5, 13.5, 7));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 238, 244));
        p.drawRect(QRectF(14, 2.3, 1.8, 3.4));
        p.setBrush(QColor(110, 220, 90));
        // The cells start at 2, 6 and 10 and are 3 wide, so the last ends at 13, inside the case
        // that ends at 14.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(2 + i * 4, 2, 3, 4));
    });
}

QImage signalIcon()
{
    return renderIcon(11, 10, [](QPainter& p) {
        p.setPen(QPen(QColor(30, 34, 44), 0.7));
        p.setBrush(QColor(236, 238, 244));
        for (int i = 0; i < 4; ++i) {
            const double h = 3 + i * 2.2;
            p.drawRect(QRectF(0.5 + i * 2.6, 9.5 - h, 2.0, h));
        }
    });
}

QImage keyLockIcon()
{
    return renderIcon(9, 11, [](QPainter& p) {
        p.setPen(QPen(QColor(90, 92, 100), 1.2));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so
        // this is the upper half. It ends at height 3.8, where the two straight legs take over.
        p.drawArc(QRectF(2, 0.8, 5, 6), 0, 180 * 16);
        p.drawLine(QPointF(2, 3.8), QPointF(2, 5.2));
        p.drawLine(QPointF(7, 3.8), QPointF(7, 5.2));
        p.setPen(QPen(QColor(120, 84, 10), 0.7));
        p.setBrush(QColor(236, 190, 60));
        // Drawn after the shackle so that the body, starting at 4.8, hides the ends of the legs at
        // 5.2.
        p.drawRoundedRect(QRectF(0.5, 4.8, 8, 5.7), 1, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 84, 10));
        p.drawEllipse(QPointF(4.5, 7.4), 0.9, 0.9);
    });
}

} // namespace gen
