#include "Commands.h"

#include "ColourDepth.h"
#include "SkinFiles.h"
#include "SkinFromPhoto.h"
#include "SkinStrip.h"
#include "System.h"
#include "WorkFolder.h"

#include <QFileInfo>
#include <stdexcept>

namespace {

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

} // namespace

int convertCommand(const Arguments& args)
{
    const QString depth = depthOf(args);
    const QString in = args.operands.at(0);
    const QString out = args.operands.at(1);
    checkOutput(out);
    // This command's own folder for the converter's files, gone when it ends.
    WorkFolder work;
    const QImage strip = readSkinStripFile(in, programFolder(), work);
    if (!hasStripSize(strip))
        throw std::runtime_error(QStringLiteral("%1: the picture is %2x%3, a skin is 176x500")
                                     .arg(in)
                                     .arg(strip.width())
                                     .arg(strip.height())
                                     .toStdString());
    Skin skin;
    SplitStrip(strip, skin);
    saveSkin(skin, out, work, depth);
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
    WorkFolder work;
    Skin skin;
    if (!args.has("--from"))
        SplitStrip(newSkinStrip(), skin);
    else
        skin = skinFromPhoto(readPhoto(photo), style);
    saveSkin(skin, out, work, defaultColourDepthOption());
    return 0;
}
