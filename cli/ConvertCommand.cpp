#include "Commands.h"

#include "ColourDepth.h"
#include "SkinAdjust.h"
#include "SkinFiles.h"
#include "SkinFromPhoto.h"
#include "SkinSession.h"
#include "SkinStrip.h"
#include "StripLayout.h"
#include "System.h"

#include <QFileInfo>
#include <cstdio>
#include <stdexcept>

namespace {

bool hasSkinExtension(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("mbm") || suffix == QLatin1String("bmp") ||
           suffix == QLatin1String("png");
}

QString depthOf(const Arguments& args)
{
    if (!args.has("--depth")) return defaultColourDepthOption();
    const QString depth = args.value("--depth");
    if (isColourDepthOption(depth)) return depth;
    QStringList options;
    for (const ColourDepth& d : ColourDepths)
        options << QLatin1String(d.option);
    throw UsageError(QStringLiteral("unknown depth '%1' (use %2)")
                         .arg(depth, options.join(QLatin1Char(' ')))
                         .toStdString());
}

void checkOutput(const QString& out)
{
    if (!hasSkinExtension(out))
        throw UsageError(
            QStringLiteral("%1: the name must end in .mbm, .bmp or .png").arg(out).toStdString());
}

// A whole number from an option's text; throws UsageError naming the option.
int wholeNumber(const char* option, const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw UsageError(QStringLiteral("%1 takes a whole number, not '%2'")
                             .arg(QLatin1String(option), text)
                             .toStdString());
    return value;
}

// "RRGGBB:PCT": the tint colour in hex and its strength.
void readTint(const QString& text, ColourAdjustment& a)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    bool ok = parts.size() == 2 && parts.at(0).size() == 6;
    const uint rgb = ok ? parts.at(0).toUInt(&ok, 16) : 0;
    if (!ok)
        throw UsageError(
            QStringLiteral("--tint takes RRGGBB:PCT, not '%1'").arg(text).toStdString());
    a.tint = qRgb(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF);
    a.tintStrength = wholeNumber("--tint", parts.at(1));
}

// The adjustment the options ask for; throws UsageError for a value out of range.
ColourAdjustment adjustmentOf(const Arguments& args)
{
    ColourAdjustment a;
    struct Option
    {
        const char* name;
        int ColourAdjustment::*field;
    };
    constexpr Option Values[] = {{"--hue", &ColourAdjustment::hue},
                                 {"--saturation", &ColourAdjustment::saturation},
                                 {"--lightness", &ColourAdjustment::lightness},
                                 {"--contrast", &ColourAdjustment::contrast}};
    for (const Option& o : Values)
        if (args.has(o.name)) a.*(o.field) = wholeNumber(o.name, args.value(o.name));
    if (args.has("--tint")) readTint(args.value("--tint"), a);
    a.keepText = args.has("--keep-text");
    try {
        checkAdjustment(a);
    } catch (const std::exception& e) {
        throw UsageError(e.what());
    }
    return a;
}

} // namespace

int convertCommand(const Arguments& args)
{
    const QString depth = depthOf(args);
    const QString in = args.operands.at(0);
    const QString out = args.operands.at(1);
    checkOutput(out);
    // The editor's roads: opened as it opens a skin, written as its save writes
    // one, composed afresh from the skin.
    SkinSession document(programFolder());
    document.open(in);
    document.save(out, skinFileKindOf(out), depth);
    return 0;
}

int newCommand(const Arguments& args)
{
    const QString photo = args.value("--from");
    PhotoStyle style = PhotoStyle::Dark;
    if (args.has("--style")) {
        const QString value = args.value("--style");
        if (value != QLatin1String("dark") && value != QLatin1String("light"))
            throw UsageError(
                QStringLiteral("--style takes dark or light, not '%1'").arg(value).toStdString());
        if (!args.has("--from")) throw UsageError("--style goes with --from PHOTO");
        style = value == QLatin1String("dark") ? PhotoStyle::Dark : PhotoStyle::Light;
    }
    const QString out = args.operands.at(0);
    checkOutput(out);
    QImage strip;
    if (args.has("--from"))
        ComposeStrip(skinFromPhoto(readPhoto(photo), style), strip);
    else
        strip = newSkinStrip();
    // The editor's road for a new skin and its save.
    SkinSession document(programFolder());
    document.startNew(strip);
    document.save(out, skinFileKindOf(out), defaultColourDepthOption());
    return 0;
}

int adjustCommand(const Arguments& args)
{
    const QString depth = depthOf(args);
    const ColourAdjustment adjustment = adjustmentOf(args);
    const QString out = args.operands.at(1);
    checkOutput(out);
    // Opened, changed and saved as in the editor.
    SkinSession document(programFolder());
    document.open(args.operands.at(0));
    const AdjustedSkin adjusted = adjustSkin(document.skin(), adjustment);
    document.change(adjusted.skin);
    document.save(out, skinFileKindOf(out), depth);
    for (SkinColourId c : adjusted.moved.colours)
        std::printf("moved to stay readable: %s\n", colourPlace(c).name);
    for (SkinElementId e : adjusted.moved.elements)
        std::printf("moved to stay readable: %s\n", elementPlace(e).name);
    if (!adjusted.moved.unrestored.empty()) {
        const std::vector<PairReadability> table = checkReadability(adjusted.skin);
        for (std::size_t i : adjusted.moved.unrestored)
            std::printf("still under 4.5:1: %s\n", qPrintable(pairName(table[i])));
    }
    return 0;
}
