#pragma once

#include "Controls.h"
#include "Skin.h"

// A small bevelled panel filled with one skin colour; a click asks for another.
class ColourPanel : public BevelPanel
{
    Q_OBJECT
public:
    explicit ColourPanel(QWidget* parent = nullptr);

    SkinColour colour() const { return m_colour; }
    void setColour(SkinColour colour);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SkinColour m_colour = 0;
};
