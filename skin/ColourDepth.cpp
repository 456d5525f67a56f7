/*
 * Checks an option's text against the ColourDepths table, case included.
 */
#include "ColourDepth.h"

bool isColourDepthOption(const QString& option)
{
    for (const ColourDepth& d : ColourDepths)
        if (option == QLatin1String(d.option)) return true;
    return false;
}
