#include "Commands.h"
#include "FileNames.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

const char Usage[] =
    "Usage: lumaplate COMMAND ARGS...\n"
    "\n"
    "Commands:\n"
    "  render SKIN OUTDIR [--focus P] [--slider]\n"
    "      Compose the seven preview screens of a skin (.mbm, .bmp or .png strip of\n"
    "      176x500) and write ScrAcc.png ... ScrInd.png into OUTDIR. P is the focus\n"
    "      position 0-14 (default 14); --slider composes the two contacts screens\n"
    "      with the weight used when the focus slider moves.\n"
    "  convert IN OUT [--depth OPT]\n"
    "      Convert a skin between MBM, BMP and PNG, chosen by the file extensions.\n"
    "      OPT is a converter depth option (/1 /2 /4 /8 /c4 /c8 /c12 /c16 /c24),\n"
    "      default /c12, used when OUT is an MBM file.\n"
    "  new OUT [--from PHOTO [--style dark|light]]\n"
    "      Write a new plain skin (the editor's New skin) to OUT; with --from, a\n"
    "      skin made from the picture PHOTO (at least 64x64): its colours, its\n"
    "      picture as the backgrounds, readable text (dark by default).\n"
    "  sheet SKIN OUT.png [--scale 1|2] [--focus P] [--columns 1|2]\n"
    "      Write the six preview screens side by side as one PNG, as the editor's\n"
    "      \"All screens\" window shows them (contacts in two columns by default).\n"
    "  check SKIN [--min R]\n"
    "      List every text colour with the element it is drawn over and their\n"
    "      contrast ratio (worst tenth of the pixels, and median). Exits 1 when a\n"
    "      pair reads worse than R:1 (default 3), 2 when the skin cannot be read.\n"
    "  --help\n"
    "      Show this text.\n";

} // namespace

int main(int argc, char* argv[])
{
    // Reading, composing and writing pictures needs no window system.
    QCoreApplication app(argc, argv);
    QStringList args = programArguments(argc, argv);
    // A name Qt would turn into another file's name is refused before any file is touched.
    for (const QString& arg : std::as_const(args)) {
        if (!isUsableName(arg)) {
            std::fprintf(stderr,
                         "lumaplate: %s: this file name cannot be used, as it is not valid text "
                         "in the system's encoding\n",
                         qPrintable(shownName(arg)));
            return 2;
        }
    }
    if (args.isEmpty() || args.first() == QLatin1String("--help") ||
        args.first() == QLatin1String("-h")) {
        std::fputs(Usage, args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 1 : 0;
    }
    const QString command = args.takeFirst();
    if (command == QLatin1String("render")) return renderCommand(args);
    if (command == QLatin1String("convert")) return convertCommand(args);
    if (command == QLatin1String("new")) return newCommand(args);
    if (command == QLatin1String("sheet")) return sheetCommand(args);
    if (command == QLatin1String("check")) return checkCommand(args);
    std::fprintf(stderr, "lumaplate: unknown command '%s' (see lumaplate --help)\n",
                 qPrintable(command));
    return 1;
}
