#pragma once

#include "CommandLine.h"

#include <ostream>

// Carries out a parsed command. Failures are thrown as MbmError; nothing
// is written unless every input was read and converted.
class Converter
{
public:
    static int run(const Command& cmd, std::ostream& out);

private:
    static void build(const Command& cmd, std::ostream& out);
    static void unpack(const Command& cmd, std::ostream& out);
    static void summary(const Command& cmd, std::ostream& out);
};
