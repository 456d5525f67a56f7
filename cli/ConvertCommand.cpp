#include "Commands.h"

#include "ColourDepth.h"
#include "SkinAdjust.h"
#include "SkinFiles.h"
#include "SkinFromPhoto.h"
#include "SkinStrip.h"
#include "StripLayout.h"
#include "System.h"
#include "WorkFolder.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

const QString DefaultDepth = QStringLiteral("/c12");

void complain(const char* command, const QString& text)
{
    std::fprintf(stderr, "lumaplate %s: %s\n", command, qPrintable(text));
}

bool hasSkinExtension(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("mbm") || suffix == QLatin1String("bmp") ||
           suffix == QLatin1String("png");
}

// Writes the skin as the editor's save does: composed afresh from the skin, so
// the areas between the elements come out the same as after a save there.
void saveSkin(const Skin& skin, const QString& out, WorkFolder& work, const QString& depth)
{
    QImage strip;
    ComposeStrip(skin, strip);
    writeSkinStripFile(strip, out, programFolder(), work, depth);
}

// Takes "--depth OPT" out of args; false (with a message) when it is malformed.
bool takeDepth(const char* command, QStringList& args, QString& depth)
{
    const qsizetype at = args.indexOf(QStringLiteral("--depth"));
    if (at < 0) return true;
    if (at + 1 >= args.size()) {
        complain(command, QStringLiteral("--depth needs an option such as /c12"));
        return false;
    }
    depth = args.at(at + 1);
    args.remove(at, 2);
    if (!isColourDepthOption(depth)) {
        complain(command, QStringLiteral("unknown depth '%1' (use /1 /2 /4 /8 /c4 /c8 /c12 "
                                         "/c16 or /c24)")
                              .arg(depth));
        return false;
    }
    return true;
}

bool checkOutput(const char* command, const QString& out)
{
    if (hasSkinExtension(out)) return true;
    complain(command, QStringLiteral("%1: the name must end in .mbm, .bmp or .png").arg(out));
    return false;
}

// A whole number from an option's text; throws std::invalid_argument naming the option.
int wholeNumber(const QString& option, const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("%1 takes a whole number, not '%2'").arg(option, text).toStdString());
    return value;
}

// "RRGGBB:PCT": the tint colour in hex and its strength.
void readTint(const QString& text, ColourAdjustment& a)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    bool ok = parts.size() == 2 && parts.at(0).size() == 6;
    const uint rgb = ok ? parts.at(0).toUInt(&ok, 16) : 0;
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("--tint takes RRGGBB:PCT, not '%1'").arg(text).toStdString());
    a.tint = qRgb(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF);
    a.tintStrength = wholeNumber(QStringLiteral("--tint"), parts.at(1));
}

// Takes the adjustment's options out of args; throws std::invalid_argument.
ColourAdjustment takeAdjustment(QStringList& args)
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
    for (qsizetype i = 0; i < args.size();) {
        const QString option = args.at(i);
        if (option == QLatin1String("--keep-text")) {
            a.keepText = true;
            args.remove(i);
            continue;
        }
        const auto value = std::find_if(std::begin(Values), std::end(Values), [&](const Option& o) {
            return option == QLatin1String(o.name);
        });
        const bool tint = option == QLatin1String("--tint");
        if (value == std::end(Values) && !tint) {
            ++i;
            continue;
        }
        if (i + 1 >= args.size())
            throw std::invalid_argument(
                QStringLiteral("%1 needs a value").arg(option).toStdString());
        if (tint)
            readTint(args.at(i + 1), a);
        else
            a.*(value->field) = wholeNumber(option, args.at(i + 1));
        args.remove(i, 2);
    }
    checkAdjustment(a);
    return a;
}

} // namespace

int convertCommand(const QStringList& arguments)
{
    QStringList args = arguments;
    QString depth = DefaultDepth;
    if (!takeDepth("convert", args, depth)) return 2;
    if (args.size() != 2) {
        complain("convert", QStringLiteral("usage: lumaplate convert IN OUT [--depth OPT]"));
        return 2;
    }
    const QString in = args.at(0);
    const QString out = args.at(1);
    if (!checkOutput("convert", out)) return 2;
    // This command's own folder for the converter's files, gone when it ends.
    WorkFolder work;
    try {
        const QImage strip = readSkinStripFile(in, programFolder(), work);
        if (!hasStripSize(strip)) {
            complain("convert", QStringLiteral("%1: the picture is %2x%3, a skin is 176x500")
                                    .arg(in)
                                    .arg(strip.width())
                                    .arg(strip.height()));
            return 1;
        }
        Skin skin;
        SplitStrip(strip, skin);
        saveSkin(skin, out, work, depth);
    } catch (const std::exception& e) {
        complain("convert", QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}

int newCommand(const QStringList& arguments)
{
    QStringList args = arguments;
    QString photo;
    PhotoStyle style = PhotoStyle::Dark;
    bool styleGiven = false;
    for (const char* option : {"--from", "--style"}) {
        const qsizetype at = args.indexOf(QLatin1String(option));
        if (at < 0) continue;
        if (at + 1 >= args.size()) {
            complain("new", QStringLiteral("%1 needs a value").arg(QLatin1String(option)));
            return 2;
        }
        const QString value = args.at(at + 1);
        args.remove(at, 2);
        if (QLatin1String(option) == QLatin1String("--from")) {
            photo = value;
        } else if (value == QLatin1String("dark") || value == QLatin1String("light")) {
            style = value == QLatin1String("dark") ? PhotoStyle::Dark : PhotoStyle::Light;
            styleGiven = true;
        } else {
            complain("new", QStringLiteral("--style takes dark or light, not '%1'").arg(value));
            return 2;
        }
    }
    if (args.size() != 1 || (styleGiven && photo.isEmpty())) {
        complain("new",
                 QStringLiteral("usage: lumaplate new OUT [--from PHOTO [--style dark|light]]"));
        return 2;
    }
    const QString out = args.at(0);
    if (!checkOutput("new", out)) return 2;
    WorkFolder work;
    try {
        Skin skin;
        if (photo.isEmpty())
            SplitStrip(newSkinStrip(), skin);
        else
            skin = skinFromPhoto(readPhoto(photo), style);
        saveSkin(skin, out, work, DefaultDepth);
    } catch (const std::exception& e) {
        complain("new", QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}

int adjustCommand(const QStringList& arguments)
{
    QStringList args = arguments;
    QString depth = DefaultDepth;
    if (!takeDepth("adjust", args, depth)) return 2;
    ColourAdjustment adjustment;
    try {
        adjustment = takeAdjustment(args);
    } catch (const std::invalid_argument& e) {
        complain("adjust", QString::fromUtf8(e.what()));
        return 2;
    }
    if (args.size() != 2 || args.at(0).startsWith(QLatin1String("--")) ||
        args.at(1).startsWith(QLatin1String("--"))) {
        complain("adjust", QStringLiteral("usage: lumaplate adjust IN OUT [--hue DEG] "
                                          "[--saturation PCT] [--lightness PCT] [--contrast PCT] "
                                          "[--tint RRGGBB:PCT] [--keep-text] [--depth OPT]"));
        return 2;
    }
    if (!checkOutput("adjust", args.at(1))) return 2;
    WorkFolder work;
    try {
        const AdjustedSkin adjusted = adjustSkin(readSkinFile(args.at(0)), adjustment);
        saveSkin(adjusted.skin, args.at(1), work, depth);
        for (SkinColourId c : adjusted.moved.colours)
            std::printf("moved to stay readable: %s\n", colourPlace(c).name);
        for (SkinElementId e : adjusted.moved.elements)
            std::printf("moved to stay readable: %s\n", elementPlace(e).name);
    } catch (const std::exception& e) {
        complain("adjust", QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}
