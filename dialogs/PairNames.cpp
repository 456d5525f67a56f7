#include "PairNames.h"

#include "LangRows.h"
#include "StripLayout.h"

QString elementName(const LanguageTable& lang, SkinElementId id)
{
    QString name = ExpandLineBreaks(lang.row(elementPlace(id).labelRow)).simplified();
    const qsizetype bracket = name.lastIndexOf(QLatin1String(" ["));
    return bracket > 0 ? name.left(bracket) : name;
}

QString colourName(const LanguageTable& lang, SkinColourId id)
{
    return ExpandLineBreaks(lang.row(colourPlace(id).labelRow)).simplified();
}

QString fixedName(const LanguageTable& lang, QRgb c)
{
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
    if (pair.kind == PairKind::Highlight)
        return lang.row(Row::ReadabilityHighlight)
            .arg(pair.inkElement ? elementName(lang, *pair.inkElement)
                                 : colourName(lang, pair.colour));
    return pair.fixedInk ? fixedName(lang, *pair.fixedInk) : colourName(lang, pair.colour);
}

QString groundName(const LanguageTable& lang, const PairReadability& pair)
{
    switch (pair.ground) {
    case GroundKind::Element:
        return elementName(lang, pair.element);
    case GroundKind::SkinColour:
        return colourName(lang, pair.groundColour);
    case GroundKind::Fixed:
        return fixedName(lang, pair.fixedGround);
    }
    return {};
}
