#pragma once

#include <optional>
#include <string>

// What the editor says and ends with for --help, --version or arguments it does
// not understand (the usage, status 2), asked before any window opens.
struct EarlyAnswer
{
    std::string text;
    int status = 0;
};

// The answer for these arguments (argv[0] the program), or nothing when the
// editor starts as usual. Arguments after "--" are files, never options; Qt's
// own options are let through with their values.
std::optional<EarlyAnswer> earlyAnswer(int argc, const char* const argv[]);
