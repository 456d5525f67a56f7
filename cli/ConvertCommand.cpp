#include "Commands.h"

#include "ColourDepth.h"
#include "SkinFiles.h"
#include "SkinFromPhoto.h"
#include "SkinSession.h"
#include "SkinStrip.h"
#include "System.h"

#include <QFileInfo>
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
