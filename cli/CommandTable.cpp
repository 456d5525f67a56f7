/*
 * Lists the program's commands as constant data: for each one its name, operands, options, help
 * text and function. The parser and the help pages in CommandLine.cpp read the same rows, so an
 * option added here is accepted and shown at once, while the command's function must still act on
 * it. Placeholders in braces stay in the texts until CommandLine.cpp fills them in. The option
 * arrays come before the command rows because the rows hold spans over them.
 */
#include "Commands.h"

namespace {

// clang-format off
constexpr OptionRow RenderOptions[] = {
    {"--focus", "P", "the focus position {focus}"},
    {"--slider", nullptr, "compose the two contacts screens with the weight used when the focus slider moves"},
    {"--sources", nullptr, "also write NAME.sources.png, each source of a pixel in its own colour, and NAME.sources.csv, one line RRGGBB,SOURCE per source"},
};
constexpr OptionRow WhichOptions[] = {
    {"--focus", "P", "the focus position {focus}"},
};
// The value name of --to is itself a placeholder, filled in wherever it is shown. The help ties
// --out to --to, but parseArguments accepts either one alone.
constexpr OptionRow ConvertOptions[] = {
    {"--depth", "OPT", "the converter depth option for an MBM OUT: {depths} (default {depth})"},
    {"--to", "{kinds}", "convert each FILE to this kind, named as FILE with the new extension"},
    {"--out", "DIR", "with --to, write into the folder DIR instead of beside each FILE"},
};
// A default named in a help text is words only: Arguments::value gives an empty string for an
// option not given, so the default has to come from the function.
constexpr OptionRow NewOptions[] = {
    {"--from", "PHOTO", "make the skin from this picture (at least 64x64)"},
    {"--style", "dark|light", "the grounds of a skin made from a picture: dark grounds with light text, or light grounds with dark text (default dark)"},
};
// 1|2 only tells the reader what to write; parseArguments passes on any word as the value.
constexpr OptionRow SheetOptions[] = {
    {"--scale", "1|2", "every screen pixel as 1x1 or 2x2 (default 1)"},
    {"--focus", "P", "the focus position {focus}"},
    {"--columns", "1|2", "the contacts screen in one or two columns (default 2)"},
    {"--view", "V", "as seen with normal, protanopia, deuteranopia, tritanopia or greyscale vision (default normal)"},
};
// A null value name makes --keep-text a switch: --keep-text=1 is a usage error, and no following
// word is consumed.
constexpr OptionRow AdjustOptions[] = {
    {"--hue", "DEG", "turn every hue by DEG degrees, -180 to 180"},
    {"--saturation", "PCT", "less or more saturation, -100 to 100"},
    {"--lightness", "PCT", "darker or lighter, -100 (black) to 100 (white)"},
    {"--contrast", "PCT", "less or more contrast around mid grey, -100 to 100"},
    {"--tint", "RRGGBB:PCT", "mix every colour towards RRGGBB, 0 to 100 percent"},
    {"--keep-text", nullptr, "leave the text colours as they are"},
    {"--depth", "OPT", "the converter depth option for an MBM OUT: {depths} (default {depth})"},
};
// The 4.5 and the range are typed out here, so they must be changed together with BodyTextContrast
// and the test in checkCommand.
constexpr OptionRow CheckOptions[] = {
    {"--min", "R", "the least contrast ratio a text must reach, 1 to 21 (default 4.5)"},
    {"--strict", nullptr, "fail also when a mark or highlight is seen at less than 3:1"},
};

// The number of words in the operands text is the number parseArguments demands, except for
// convert, whose forms switch that count off. The first sentence of each help text doubles as the
// command's summary in the program's help, so it must make sense alone. The rows appear there in
// this order.
constexpr CommandRow Commands[] = {
    {"render", "SKIN OUTDIR", RenderOptions,
     "Compose the preview screens of a skin and write them into OUTDIR.\n"
     "SKIN is an {extensions} strip of {strip}. The pictures are {pictures}:\n"
     "all of them are written, or none when one cannot be. A SOURCE is the\n"
     "element's or colour's name, template, mark (a colour no skin setting\n"
     "changes) or A+B for A blended over B.", renderCommand},
    {"which", "SKIN SCREEN X Y", WhichOptions,
     "Tell what paints one pixel of a screen: the source's name (as render\n"
     "--sources names it), its caption in the skin map, the pixel in the element\n"
     "and its colour. SCREEN is a picture's name as render writes it, e.g. ScrChat.", whichCommand},
    {"convert", "IN OUT", ConvertOptions,
     "Convert a skin between MBM, BMP and PNG, chosen by the file extensions.\n"
     "With --to, convert any number of skins in one run, each FILE written under its\n"
     "own name with the new extension. A FILE that fails leaves nothing written and is\n"
     "named on a line of its own; the others are written all the same, and the status\n"
     "is 2 when any failed.", convertCommand,
     "convert IN OUT [--depth OPT]\n"
     "convert --to {kinds} [--depth OPT] [--out DIR] FILE..."},
    {"new", "OUT", NewOptions,
     "Write a new skin to OUT: the editor's New skin, or one made from a picture.\n"
     "A skin made from a picture takes its colours, its picture as the backgrounds\n"
     "and readable text.", newCommand},
    {"adjust", "IN OUT", AdjustOptions,
     "Adjust the colours of every element and colour of a skin, as the editor's\n"
     "Adjust colours does, and write the result to OUT. Text that read at 4.5:1\n"
     "still does: each colour or element moved for it is listed, and so is a fixed\n"
     "mark no lightness of its ground restores. No option writes the same skin.", adjustCommand},
    {"sheet", "SKIN OUT.png", SheetOptions,
     "Write the preview screens side by side as one PNG picture.\n"
     "The picture is what the editor's \"All screens\" window shows, as seen\n"
     "with the chosen colour vision.", sheetCommand},
    {"check", "SKIN", CheckOptions,
     "List every text colour on the element it is drawn over, with its contrast,\n"
     "then the marks that show a state (radio buttons, slider knobs) and the\n"
     "highlights (selection bars against the ground around them). The ratio is\n"
     "given for the worst tenth of the pixels and the median, and the worst tenth\n"
     "among the simulated colour-vision views. The status is 1 when a text reads\n"
     "worse than the bound for typical vision; a mark or highlight under 3:1 is\n"
     "listed with its own mark and makes the status 1 only with --strict.", checkCommand},
};
// clang-format on

} // namespace

std::span<const CommandRow> lumaplateCommands()
{
    // The array has static storage duration, so the span stays valid for the whole run.
    return Commands;
}
