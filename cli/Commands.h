#pragma once

#include "Skin.h"

#include <QStringList>

// Each command takes its own arguments (after the command word) and returns the
// process exit status. Messages go to stderr, one line each.
int renderCommand(const QStringList& args);
int convertCommand(const QStringList& args);
int newCommand(const QStringList& args);
int adjustCommand(const QStringList& args);

int sheetCommand(const QStringList& args);
int checkCommand(const QStringList& args);

// A skin file (.mbm, .bmp or .png strip) read into a skin; throws naming the
// file when it cannot be read or is not 176x500.
Skin readSkinFile(const QString& path);

// The focus position 0-14 from an option's text; throws std::invalid_argument.
int focusFromText(const QString& text);
