#pragma once

#include "FileError.h"

class LanguageTable;

// The language row that says the failure; %1 in it is the file.
int failureRow(FileFailure failure);

// The failure in the table's language, naming the file.
QString failureText(const LanguageTable& lang, const FileError& error);

// The wrong-size box of a skin: its own row, then which file and the size it has.
QString skinSizeText(const LanguageTable& lang, const PictureSizeError& error);
