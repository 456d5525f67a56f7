#pragma once

#include "CommandLine.h"
#include "Readability.h"
#include "Skin.h"

#include <span>

// Each command runs on its checked arguments and returns 0 (check: 1 when a pair
// reads worse than the bound); any trouble throws, naming the file and the reason.
int renderCommand(const Arguments& args);
int convertCommand(const Arguments& args);
int newCommand(const Arguments& args);
int adjustCommand(const Arguments& args);
int sheetCommand(const Arguments& args);
int checkCommand(const Arguments& args);
int whichCommand(const Arguments& args);

// Every command of lumaplate, with its options: adding one is a row here.
std::span<const CommandRow> lumaplateCommands();

// A skin file (.mbm, .bmp or .png strip) read into a skin; throws naming the
// file when it cannot be read or is not 176x500.
Skin readSkinFile(const QString& path);

// The focus position from an option's text; throws UsageError.
int focusFromText(const QString& text);

// A readability pair as check lists it: "FontMenu on BgMenu", "blue on BgSet".
QString pairName(const PairReadability& pair);
