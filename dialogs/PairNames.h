#pragma once

#include "LanguageTable.h"
#include "Readability.h"

// What a readability pair is called in the user's language: the names the skin
// map gives colours and elements, and the fixed colours by their own rows.

// The skin map's label of an element, without the size it adds in brackets.
QString elementName(const LanguageTable& lang, SkinElementId id);
QString colourName(const LanguageTable& lang, SkinColourId id);
QString fixedName(const LanguageTable& lang, QRgb colour);

QString inkName(const LanguageTable& lang, const PairReadability& pair);
QString groundName(const LanguageTable& lang, const PairReadability& pair);
