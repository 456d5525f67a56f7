#include "Commands.h"

#include "ColourVision.h"
#include "PictureIO.h"
#include "Renderers.h"
#include "ScreenSheet.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

struct SheetOptions
{
    QString skinPath;
    QString outPath;
    int focus = 14;
    int scale = 1;
    int columns = 2;
    ColourView view = ColourView::Normal;
};

int oneOrTwo(const QString& option, const QString& text)
{
    if (text == QLatin1String("1") || text == QLatin1String("2")) return text.toInt();
    throw std::invalid_argument(
        QStringLiteral("%1 takes 1 or 2, not '%2'").arg(option, text).toStdString());
}

ColourView viewFromText(const QString& text)
{
    if (const std::optional<ColourView> view = colourViewNamed(text)) return *view;
    throw std::invalid_argument(QStringLiteral("--view takes normal, protanopia, deuteranopia, "
                                               "tritanopia or greyscale, not '%1'")
                                    .arg(text)
                                    .toStdString());
}

SheetOptions parseArguments(const QStringList& args)
{
    SheetOptions o;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--focus") || a == QLatin1String("--scale") ||
            a == QLatin1String("--columns") || a == QLatin1String("--view")) {
            if (i + 1 >= args.size())
                throw std::invalid_argument(
                    QStringLiteral("%1 needs a value").arg(a).toStdString());
            const QString value = args.at(++i);
            if (a == QLatin1String("--focus"))
                o.focus = focusFromText(value);
            else if (a == QLatin1String("--view"))
                o.view = viewFromText(value);
            else if (a == QLatin1String("--scale"))
                o.scale = oneOrTwo(a, value);
            else
                o.columns = oneOrTwo(a, value);
        } else if (a.startsWith(QLatin1String("--")))
            throw std::invalid_argument(QStringLiteral("unknown option '%1'").arg(a).toStdString());
        else
            positional << a;
    }
    if (positional.size() != 2)
        throw std::invalid_argument(
            "expects SKIN OUT.png [--scale 1|2] [--focus P] [--columns 1|2] [--view V]");
    o.skinPath = positional.at(0);
    o.outPath = positional.at(1);
    return o;
}

} // namespace

int sheetCommand(const QStringList& args)
{
    try {
        const SheetOptions o = parseArguments(args);
        Skin skin = readSkinFile(o.skinPath);
        ScreenSet screens;
        renderAllScreens(screens, skin, o.focus);
        writePicture(simulateView(composeSheet(screens, o.columns, o.scale), o.view), o.outPath,
                     PictureKind::Png);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "lumaplate sheet: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumaplate sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
