/*
 * Builds a blank skin, sizing each element picture from its ElementPlaces row.
 */
#include "Skin.h"

#include "StripLayout.h"

Skin::Skin()
{
    for (const ElementPlace& p : ElementPlaces) {
        QImage image(p.width, p.height, QImage::Format_RGB888);
        image.fill(Qt::white);
        elements[std::size_t(p.id)] = image;
    }
}
