#include "ColourPanel.h"

#include <QMouseEvent>

ColourPanel::ColourPanel(QWidget* parent) : BevelPanel(parent)
{
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setColour(0);
}

void ColourPanel::setColour(SkinColour colour)
{
    m_colour = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(skinColourToQRgb(colour)));
    setPalette(pal);
}

// A click is a release over the panel, so a press dragged off it does nothing.
void ColourPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    BevelPanel::mouseReleaseEvent(event);
}
