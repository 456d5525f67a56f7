#include "Commands.h"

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
    "  adjust IN OUT [--hue DEG] [--saturation PCT] [--lightness PCT]\n"
    "         [--contrast PCT] [--tint RRGGBB:PCT] [--keep-text] [--depth OPT]\n"
    "      Turn the hue (-180 to 180), change saturation, lightness and contrast\n"
    "      (-100 to 100) and tint (0 to 100) every element and colour of a skin, as\n"
    "      the editor's Adjust colours does; --keep-text leaves the text colours.\n"
    "      Text that read at 4.5:1 still does; what was moved for it is listed.\n"
    "  sheet SKIN OUT.png [--scale 1|2] [--focus P] [--columns 1|2] [--view V]\n"
    "      Write the six preview screens side by side as one PNG, as the editor's\n"
    "      \"All screens\" window shows them (contacts in two columns by default).\n"
    "      V is normal, protanopia, deuteranopia, tritanopia or greyscale.\n"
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
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") ||
        args.first() == QLatin1String("-h")) {
        std::fputs(Usage, args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 1 : 0;
    }
    const QString command = args.takeFirst();
    if (command == QLatin1String("render")) return renderCommand(args);
    if (command == QLatin1String("convert")) return convertCommand(args);
    if (command == QLatin1String("new")) return newCommand(args);
    if (command == QLatin1String("adjust")) return adjustCommand(args);
    if (command == QLatin1String("sheet")) return sheetCommand(args);
    if (command == QLatin1String("check")) return checkCommand(args);
    std::fprintf(stderr, "lumaplate: unknown command '%s' (see lumaplate --help)\n",
                 qPrintable(command));
    return 1;
}
