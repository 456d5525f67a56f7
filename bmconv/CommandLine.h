#pragma once

#include "DepthTable.h"

#include <string>
#include <vector>

// What one run of bmconv is asked to do, parsed from the converter's
// command line (options with '/' or '-', depth options glued to names).
struct Command
{
    enum class Mode { Usage, Version, Build, Unpack, Summary, Dump };
    struct Source
    {
        const lumaplate::mbm::DepthMode* mode;
        std::string path;
    };

    Mode mode = Mode::Usage;
    bool quiet = false;
    bool compress = true;
    std::string mbm;
    std::vector<Source> sources;      // Build
    std::vector<std::string> outputs; // Unpack
};

class CommandLine
{
public:
    static Command parse(const std::vector<std::string>& args);
    static std::string usage();

private:
    static Command parseArguments(const std::vector<std::string>& args);
    // Reads the leading one-letter options; returns the index of the first other argument.
    static std::size_t parseOptions(const std::vector<std::string>& args, Command& cmd);
    static std::vector<std::string> readCommandFile(const std::string& path);
    static Command::Source parseSource(const std::string& arg);
};
