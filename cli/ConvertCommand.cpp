#include "Commands.h"

#include "ColourDepth.h"
#include "SkinFiles.h"
#include "SkinFromPhoto.h"
#include "SkinStrip.h"
#include "System.h"
#include "WorkFolder.h"

#include <QFileInfo>
#include <cstdio>
#include <exception>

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
