#pragma once

#include <QStringList>

// Each command takes its own arguments (after the command word) and returns the
// process exit status. Messages go to stderr, one line each.
int renderCommand(const QStringList& args);
int convertCommand(const QStringList& args);
int newCommand(const QStringList& args);
