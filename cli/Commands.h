#pragma once

#include <QStringList>

// Each command takes its own arguments (after the command word) and returns the
// process exit status. Messages go to stderr, one line each.
int renderCommand(const QStringList& args);
int convertCommand(const QStringList& args);
int newCommand(const QStringList& args);

// Where converter runs take place: beside the program in a portable copy, else a
// private temporary folder that lasts until the program ends.
QString converterRunFolder();
