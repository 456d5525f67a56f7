/*
 * Walks the arguments once from left to right, returning at the first help, version or faulty
 * option, and otherwise counting the skins to decide after the loop. It prints nothing and opens
 * nothing: the caller gets the text and the exit status, or an empty optional to carry on. Three
 * name tables sort Qt's options by whether a value follows as the next argument, is joined with
 * "=", or does not exist.
 */
#include "EditorCommandLine.h"

#include "Version.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr const char* Usage =
    "Usage: lumaplate-editor [OPTION]... [SKIN]\n"
    "Make and preview skins for the Parlo messaging client.\n"
    "\n"
    "SKIN is an MBM skin, or a BMP or PNG skin picture, opened at start.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Qt's own options (such as -platform or -style) are accepted as well.\n"
    "For scripts, the lumaplate command renders and converts skins without a window.\n";

// The options Qt takes for itself (with one dash or two), known here so that
// anything else is refused before Qt opens a connection to the display.
constexpr std::array<std::string_view, 15> QtOptionsWithValue = {"platform",
                                                                 "platformpluginpath",
                                                                 "platformtheme",
                                                                 "plugin",
                                                                 "qwindowgeometry",
                                                                 "geometry",
                                                                 "qwindowtitle",
                                                                 "title",
                                                                 "qwindowicon",
                                                                 "icon",
                                                                 "session",
                                                                 "style",
                                                                 "stylesheet",
                                                                 "display",
                                                                 "name"};
constexpr std::array<std::string_view, 6> QtFlags = {"reverse", "widgetcount", "testability",
                                                     "sync",    "nograb",      "dograb"};
constexpr std::array<std::string_view, 3> QtOptionsWithGluedValue = {
    "style=", "stylesheet=", "qmljsdebugger="};

bool listed(std::string_view name, const auto& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A prefix keeps its "=", so "style=fusion" matches here while a bare "style" is left to the table
// of options with a separate value. "platform=xcb" has no prefix in the list and is refused as
// unknown.
bool gluedQtOption(std::string_view name)
{
    return std::any_of(QtOptionsWithGluedValue.begin(), QtOptionsWithGluedValue.end(),
                       [&](std::string_view prefix) { return name.starts_with(prefix); });
}

EarlyAnswer wrongUsage(const std::string& why)
{
    return EarlyAnswer{"lumaplate-editor: " + why + "\n" + Usage, 2};
}

} // namespace

std::optional<EarlyAnswer> earlyAnswer(int argc, const char* const argv[])
{
    int skins = 0;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (optionsEnded || !a.starts_with('-')) {
            // An empty argument is not counted, just as skinFileArgument passes over it when it
            // looks for the file to open.
            if (!a.empty()) ++skins;
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        // Help and version win over whatever comes later and over too many skins, as those are
        // judged after the loop. A faulty option standing earlier is reported first: "--bad
        // --help" gives the usage error.
        if (a == "--help" || a == "-h") return EarlyAnswer{Usage, 0};
        if (a == "--version")
            return EarlyAnswer{"lumaplate-editor " LUMAPLATE_VERSION "\n" LUMAPLATE_VERSION_NOTICE,
                               0};
        const std::string_view name = a.substr(a.starts_with("--") ? 2 : 1);
        if (listed(name, QtOptionsWithValue)) {
            // Steps over the value, so in "-platform offscreen a.mbm" a.mbm alone counts as a
            // skin. The value is not looked at, even if it starts with a dash. When the option is
            // the last argument, i reaches argc and there is no value to skip.
            if (++i == argc) return wrongUsage("option '" + std::string(a) + "' needs a value");
        } else if (!listed(name, QtFlags) && !gluedQtOption(name)) {
            return wrongUsage("unknown option '" + std::string(a) + "'");
        }
    }
    if (skins > 1) return wrongUsage("only one SKIN can be opened");
    return std::nullopt;
}
