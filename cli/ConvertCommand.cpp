#include "Commands.h"

#include "ColourDepth.h"
#include "FileNames.h"
#include "PictureIO.h"
#include "SkinAdjust.h"
#include "SkinFileKinds.h"
#include "SkinFiles.h"
#include "SkinFromPhoto.h"
#include "SkinSession.h"
#include "SkinStrip.h"
#include "StripLayout.h"
#include "System.h"

#include <QFileInfo>
#include <QHash>
#include <cstdio>
#include <stdexcept>

namespace {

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
    if (!skinFileKindNamed(out))
        throw UsageError(QStringLiteral("%1: the name must end in %2")
                             .arg(out, skinFileExtensionList(QStringLiteral(".")))
                             .toStdString());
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

// The kind --to names.
const SkinFileKindRow& kindOf(const QString& to)
{
    for (const SkinFileKindRow& kind : SkinFileKinds)
        if (to == QLatin1String(kind.extension)) return kind;
    throw UsageError(
        QStringLiteral("--to takes %1, not '%2'").arg(skinFileExtensionList(), to).toStdString());
}

// FILE under its own name with the new extension, beside it or in outDir.
QString convertedName(const QString& file, const QString& extension, const QString& outDir)
{
    const QFileInfo info(file);
    return joinPath(outDir.isEmpty() ? info.path() : outDir,
                    info.completeBaseName() + QLatin1Char('.') + extension);
}

// One skin read, composed afresh and written as the editor's open and save would,
// with MBM files through the codec in this process rather than a converter run.
void convertOne(const QString& in, const QString& out, const SkinFileKindRow& kind,
                const QString& depth)
{
    // Read whole first: a file that cannot be read is then said once, in our words,
    // with no complaint of the picture readers beside it.
    const SkinFileKindRow& inKind = skinFileKind(skinFileKindOf(in));
    const QImage read =
        inKind.throughConverter()
            ? decodeMbmSkin(in)
            : decodePicture(readFileWhole(in), *inKind.picture, in, QSize(StripWidth, StripHeight));
    Skin skin;
    SplitStrip(read, skin);
    QImage strip;
    ComposeStrip(skin, strip);
    if (kind.throughConverter())
        writeFileWhole(out, encodeMbmSkin(strip, out, depth));
    else
        writePicture(strip, out, *kind.picture);
}

// convert --to: every FILE in turn, each written whole or not at all; one line for
// each that failed, and status 2 when any did.
int convertEach(const Arguments& args)
{
    const QString extension = args.value("--to");
    const SkinFileKindRow& kind = kindOf(extension);
    const QString depth = depthOf(args);
    if (args.operands.isEmpty()) throw UsageError("--to needs at least one FILE");
    const QString outDir = args.value("--out");
    if (args.has("--out") && !QFileInfo(outDir).isDir())
        throw std::runtime_error(
            QStringLiteral("%1: there is no such folder").arg(outDir).toStdString());
    QHash<QString, QString> writtenFrom; // output (absolute) -> the FILE it was written from
    int failed = 0;
    for (const QString& in : args.operands) {
        const QString out = convertedName(in, extension, outDir);
        const QString outKey = QFileInfo(out).absoluteFilePath();
        try {
            if (writtenFrom.contains(outKey))
                throw std::runtime_error(QStringLiteral("%1: %2 is written from %3 already")
                                             .arg(in, out, writtenFrom.value(outKey))
                                             .toStdString());
            if (outKey == QFileInfo(in).absoluteFilePath() || sameFile(in, out))
                throw std::runtime_error(
                    QStringLiteral(
                        "%1: converted, it would be written over itself (give --out DIR)")
                        .arg(in)
                        .toStdString());
            convertOne(in, out, kind, depth);
            writtenFrom.insert(outKey, in);
        } catch (const std::exception& e) {
            ++failed;
            std::fprintf(stderr, "lumaplate convert: %s\n",
                         QString::fromUtf8(e.what()).toLocal8Bit().constData());
        }
    }
    return failed > 0 ? TroubleStatus : 0;
}

} // namespace

int convertCommand(const Arguments& args)
{
    if (args.has("--to")) return convertEach(args);
    if (args.has("--out")) throw UsageError("--out goes with --to");
    if (args.operands.size() != 2)
        throw UsageError(
            QStringLiteral("expects IN OUT, not %1 names").arg(args.operands.size()).toStdString());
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
