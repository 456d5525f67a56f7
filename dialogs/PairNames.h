#pragma once

#include "LanguageTable.h"
#include "Readability.h"

// What a readability pair is called in the user's language: the names the skin
// map gives colours and elements, and the fixed colours by their own rows.

QString fixedName(const LanguageTable& lang, QRgb colour);

QString inkName(const LanguageTable& lang, const PairReadability& pair);
QString groundName(const LanguageTable& lang, const PairReadability& pair);
