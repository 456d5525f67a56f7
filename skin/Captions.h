#pragma once

#include "Skin.h"

#include <QString>

class LanguageTable;

// The captions the skin map gives elements and colours, on one line. An
// element's caption ends in its size in brackets ("Bottom bar [176x20]"); withSize
// false leaves that out, for a sentence that says the size itself or a list of names.
QString elementCaption(const LanguageTable& lang, SkinElementId id, bool withSize = false);
QString colourCaption(const LanguageTable& lang, SkinColourId id);
