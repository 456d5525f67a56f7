/*
 * Turns the program's arguments into a Command, or throws an MbmError that says what is wrong with
 * them. parse settles the special forms first (no arguments, --version, a command file) and passes
 * the rest to parseArguments. There parseOptions takes the leading one-letter options, the next
 * argument names the MBM file, and the mode decides what the remaining ones mean. In a build each
 * of these goes through parseSource, which splits a glued depth option from the file name.
 */
#include "CommandLine.h"

#include "FileIo.h"
#include "MbmError.h"

#include <cctype>
#include <filesystem>

using lumaplate::mbm::DepthMode;
using lumaplate::mbm::ErrorKind;
using lumaplate::mbm::MbmError;

namespace {

// '/' also starts an absolute path, so a match here does not yet prove that the argument is an
// option.
bool isOptionChar(char c)
{
    return c == '/' || c == '-';
}

// Being noreturn, it lets callers go straight on after a failed check. main uses the kind as the
// exit status.
[[noreturn]] void failArgument(ErrorKind kind, const std::string& message)
{
    throw MbmError(kind, "bmconv: " + message + " (run bmconv alone for usage)");
}

// "/q" and the like: the option character and one letter, nothing else.
char optionLetter(const std::string& arg)
{
    // 0 means "not an option", which ends the leading options: "/Q" gives 'q', but "/c4pic.bmp"
    // and "/tmp/a.mbm" give 0.
    if (arg.size() != 2 || !isOptionChar(arg[0])) return 0;
    return char(std::tolower(static_cast<unsigned char>(arg[1])));
}

bool isFile(const std::string& path)
{
    // With an error code to fill, the call does not throw; a path that can't be examined counts as
    // no file.
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

} // namespace

Command CommandLine::parse(const std::vector<std::string>& args)
{
    // A default Command has the mode Usage.
    if (args.empty()) return {};
    if (args.size() == 1 && args[0] == "--version") {
        Command cmd;
        cmd.mode = Command::Mode::Version;
        return cmd;
    }
    // One argument alone names a command file holding the real arguments.
    if (args.size() == 1 && !isOptionChar(args[0][0])) {
        const std::vector<std::string> inner = readCommandFile(args[0]);
        if (inner.size() < 2)
            failArgument(ErrorKind::BadArgument,
                         "command file " + args[0] + " holds fewer than two arguments");
        // The words go to parseArguments and not back to parse, so a command file can't name
        // another one.
        return parseArguments(inner);
    }
    return parseArguments(args);
}

std::size_t CommandLine::parseOptions(const std::vector<std::string>& args, Command& cmd)
{
    // From here on Build stands for "no mode option yet", which the conflict check below relies
    // on.
    cmd.mode = Command::Mode::Build;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const char letter = optionLetter(args[i]);
        Command::Mode mode = cmd.mode;
        if (letter == 'q')
            cmd.quiet = true;
        else if (letter == 'n')
            cmd.compress = false;
        else if (letter == 'u')
            mode = Command::Mode::Unpack;
        else if (letter == 'v')
            mode = Command::Mode::Summary;
        else if (letter == 'd')
            mode = Command::Mode::Dump;
        else if (letter != 0)
            failArgument(ErrorKind::BadArgument, "unknown option " + args[i]);
        else
            break;
        // Repeating an option is allowed: "/u /u" leaves the mode unchanged, while "/u /v" fails.
        if (mode != cmd.mode && cmd.mode != Command::Mode::Build)
            failArgument(ErrorKind::BadArgument, "only one of /u, /v and /d may be given");
        cmd.mode = mode;
    }
    // Equals args.size() if there was nothing but options; the caller must check before using it
    // as an index.
    return i;
}

Command CommandLine::parseArguments(const std::vector<std::string>& args)
{
    Command cmd;
    std::size_t i = parseOptions(args, cmd);
    if (i >= args.size()) failArgument(ErrorKind::BadArgument, "no MBM file named");
    cmd.mbm = args[i++];
    const std::vector<std::string> rest(args.begin() + std::ptrdiff_t(i), args.end());
    switch (cmd.mode) {
    case Command::Mode::Unpack:
        if (rest.empty())
            failArgument(ErrorKind::CountMismatch, "no output BMP named for " + cmd.mbm);
        cmd.outputs = rest;
        break;
    case Command::Mode::Summary:
    case Command::Mode::Dump:
        if (!rest.empty())
            failArgument(ErrorKind::BadArgument, "unexpected argument " + rest.front());
        break;
    // Only Build gets here, as parseOptions sets no modes but Build, Unpack, Summary and Dump.
    default:
        if (rest.empty())
            failArgument(ErrorKind::BadArgument, "no source BMP named for " + cmd.mbm);
        for (const std::string& arg : rest)
            cmd.sources.push_back(parseSource(arg));
    }
    return cmd;
}

Command::Source CommandLine::parseSource(const std::string& arg)
{
    // Without an option character the whole argument is the path. "/c12pic.bmp" gives the option
    // "c12", leaves p at 4 and so yields the path "pic.bmp".
    if (!isOptionChar(arg[0])) return {&lumaplate::mbm::kDefaultDepth, arg};
    // Depth options: [c] digit [2|4|6], glued to the file name.
    std::size_t p = 1;
    std::string option;
    if (p < arg.size() && (arg[p] == 'c' || arg[p] == 'C')) option += 'c', ++p;
    if (p < arg.size() && std::isdigit(static_cast<unsigned char>(arg[p]))) {
        option += arg[p++];
        if (p < arg.size() && (arg[p] == '2' || arg[p] == '4' || arg[p] == '6')) option += arg[p++];
    } else if (arg[0] == '/' && isFile(arg)) {
        // Reached only when no digit follows, so "/2pic.bmp" is read as a depth option without
        // looking for such a file.
        return {&lumaplate::mbm::kDefaultDepth, arg}; // an absolute path, no option
    }
    if (option == "c32" && p < arg.size() && arg[p] == 'a')
        failArgument(ErrorKind::InvalidMode, arg + ": alpha bitmaps (/c32a) are not supported");
    // Letters and digits were only collected above; whether they form a known depth is decided
    // here.
    const DepthMode* mode = lumaplate::mbm::findDepthOption(option);
    if (!mode) failArgument(ErrorKind::InvalidMode, arg + ": invalid bitmap mode /" + option);
    if (p >= arg.size())
        failArgument(ErrorKind::BadArgument, arg + ": no file name after the depth option");
    return {mode, arg.substr(p)};
}

std::vector<std::string> CommandLine::readCommandFile(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = lumaplate::mbm::FileIo::read(path);
    std::vector<std::string> args;
    std::string current;
    // Runs one step past the end, where a made-up space closes a last word that has no line end
    // after it.
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        const char c = i < bytes.size() ? char(bytes[i]) : ' ';
        if (c == '/' && i + 1 < bytes.size() && bytes[i + 1] == '/') {
            while (i < bytes.size() && bytes[i] != '\n') // a comment runs to the line end
                ++i;
            // Steps back so that the loop's own ++i lands on the newline, or on the made-up space
            // at the end; either one closes a word that touches the comment.
            --i;
            continue;
        }
        // 0x1A, the old DOS end-of-file mark, only separates words; reading goes on after it.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0x1A) {
            if (!current.empty()) args.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    return args;
}

std::string CommandLine::usage()
{
    // Keep in step with the options that parseOptions and parseSource accept.
    return "Usage:\n"
           "  bmconv [/q] [/n] file.mbm [OPT]pic1.bmp [[OPT]pic2.bmp ...]  build an MBM\n"
           "  bmconv /u file.mbm out1.bmp [out2.bmp ...]   unpack to 24-bit BMPs\n"
           "  bmconv /v file.mbm                           summary of each bitmap\n"
           "  bmconv /d file.mbm                           dump every field with its offset\n"
           "  bmconv COMMANDFILE                           read the arguments from a file\n"
           "  bmconv --version                             version and licence\n"
           "\n"
           "OPT is glued to the picture's name (/c12pic.bmp) and gives its depth:\n"
           "  /1 /2 /4 /8          1, 2, 4 or 8 bpp grey (default: /2)\n"
           "  /c4 /c8              4 or 8 bpp colour, standard palette\n"
           "  /c12 /c16 /c24 /c32  12, 16, 24 or 32 bpp colour\n"
           "/q prints nothing on success; /n stores bitmaps uncompressed.\n"
           "Options may start with '-' instead of '/'.\n";
}
