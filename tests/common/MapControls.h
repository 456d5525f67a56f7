#pragma once

#include "ColourPanel.h"
#include "StripLayout.h"
#include "TfmMap.h"

#include <QLabel>
#include <QString>

// The skin map's image, panel and label of one element or colour, by the names the
// map gives them: a prefix and the name in the strip's layout.
inline QString mapControlName(const char* prefix, const char* name)
{
    return QString::fromLatin1(prefix) + QLatin1String(name);
}

inline ImageControl* mapImage(const TfmMap& map, SkinElementId id)
{
    return map.control<ImageControl>(mapControlName("im", elementPlace(id).name));
}

inline ColourPanel* mapPanel(const TfmMap& map, SkinColourId id)
{
    return map.control<ColourPanel>(mapControlName("p", colourPlace(id).name));
}

inline QLabel* mapLabel(const TfmMap& map, SkinElementId id)
{
    return map.control<QLabel>(mapControlName("la", elementPlace(id).name));
}

inline QLabel* mapLabel(const TfmMap& map, SkinColourId id)
{
    return map.control<QLabel>(mapControlName("la", colourPlace(id).name));
}
