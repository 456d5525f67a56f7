/*
 * Puts the two sides of a readability pair, ink and ground, into words for the user.
 */
#include "PairNames.h"

#include "Captions.h"
#include "LangRows.h"
#include "StripLayout.h"

QString fixedName(const LanguageTable& lang, QRgb c)
{
    // The mask drops alpha, so 0xFF0000FF is found as blue. Other colours are written as six
    // padded hex digits: 0xFF00AB0C gives "#00ab0c".
    switch (c & 0xFFFFFFu) {
    case 0x000000u:
        return lang.row(Row::FixedBlack);
    case 0x0000FFu:
        return lang.row(Row::FixedBlue);
    case 0xFFFFFFu:
        return lang.row(Row::FixedWhite);
    }
    return QStringLiteral("#%1").arg(c & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

QString inkName(const LanguageTable& lang, const PairReadability& pair)
{
    // Highlights are settled first, so fixedInk is not looked at for them; an ink element goes
    // before the colour.
    if (pair.kind == PairKind::Highlight)
        return lang.row(Row::ReadabilityHighlight)
            .arg(pair.inkElement ? elementCaption(lang, *pair.inkElement)
                                 : colourCaption(lang, pair.colour));
    return pair.fixedInk ? fixedName(lang, *pair.fixedInk) : colourCaption(lang, pair.colour);
}

QString groundName(const LanguageTable& lang, const PairReadability& pair)
{
    switch (pair.ground) {
    case GroundKind::Element:
        return elementCaption(lang, pair.element);
    case GroundKind::SkinColour:
        return colourCaption(lang, pair.groundColour);
    case GroundKind::Fixed:
        return fixedName(lang, pair.fixedGround);
    }
    return {};
}
