/*
 * Turns the language rows of skin elements and colours into one-line captions.
 */
#include "Captions.h"

#include "LanguageTable.h"
#include "StripLayout.h"

QString elementCaption(const LanguageTable& lang, SkinElementId id, bool withSize)
{
    QString caption = ExpandLineBreaks(lang.row(elementPlace(id).labelRow)).simplified();
    // Without " [" the search gives -1 and the caption stays whole; otherwise "Bottom bar
    // [176x20]" becomes "Bottom bar".
    if (const qsizetype bracket = caption.lastIndexOf(QLatin1String(" ["));
        !withSize && bracket > 0)
        caption.truncate(bracket);
    return caption;
}

QString colourCaption(const LanguageTable& lang, SkinColourId id)
{
    return ExpandLineBreaks(lang.row(colourPlace(id).labelRow)).simplified();
}
