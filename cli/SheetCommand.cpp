/*
 * Draws the screens of one skin as a single PNG sheet, on request as a given kind of colour vision
 * would see it. The options and the output name are all checked before the skin is read, so a
 * mistyped option costs no rendering and writes nothing.
 */
#include "Commands.h"

#include "ColourVision.h"
#include "FocusPosition.h"
#include "PictureIO.h"
#include "Renderers.h"
#include "ScreenSheet.h"

namespace {

// The value is compared as text, not parsed, so "01" or "+2" is refused although it would convert
// to a number in range. The fallback given in otherwise is returned unchecked.
int oneOrTwo(const Arguments& args, const char* option, int otherwise)
{
    if (!args.has(option)) return otherwise;
    const QString text = args.value(option);
    if (text == QLatin1String("1") || text == QLatin1String("2")) return text.toInt();
    throw UsageError(
        QStringLiteral("%1 takes 1 or 2, not '%2'").arg(QLatin1String(option), text).toStdString());
}

ColourView viewOf(const Arguments& args)
{
    if (!args.has("--view")) return ColourView::Normal;
    const QString text = args.value("--view");
    if (const std::optional<ColourView> view = colourViewNamed(text)) return *view;
    throw UsageError(QStringLiteral("--view takes normal, protanopia, deuteranopia, "
                                    "tritanopia or greyscale, not '%1'")
                         .arg(text)
                         .toStdString());
}

} // namespace

int sheetCommand(const Arguments& args)
{
    const int focus = args.has("--focus") ? focusFromText(args.value("--focus")) : DefaultFocus;
    const int scale = oneOrTwo(args, "--scale", 1);
    const int columns = oneOrTwo(args, "--columns", 2);
    const ColourView view = viewOf(args);
    const QString outPath = args.operands.at(1);
    // The sheet is always PNG: any other name would hold what it does not say.
    if (pictureKindOf(outPath) != PictureKind::Png)
        throw UsageError(
            QStringLiteral("%1: the name must end in .png").arg(outPath).toStdString());
    const Skin skin = readSkinFile(args.operands.at(0));
    ScreenSet screens;
    renderAllScreens(screens, skin, focus);
    // The view is simulated on the composed sheet, after scaling, so it covers the whole picture
    // and not just the screens.
    writePicture(simulateView(composeSheet(screens, columns, scale), view), outPath,
                 PictureKind::Png);
    return 0;
}
