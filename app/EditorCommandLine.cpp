#include "EditorCommandLine.h"

#include "Version.h"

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

} // namespace

std::optional<EarlyAnswer> earlyAnswer(int argc, const char* const argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--") break;
        if (a == "--help" || a == "-h") return EarlyAnswer{Usage, 0};
        if (a == "--version")
            return EarlyAnswer{std::string("lumaplate-editor " LUMAPLATE_VERSION "\n"), 0};
    }
    return std::nullopt;
}
