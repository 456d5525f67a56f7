#include "Commands.h"

#include "PictureIO.h"
#include "Renderers.h"
#include "SkinFiles.h"
#include "SkinStrip.h"
#include "StripLayout.h"
#include "System.h"
#include "WorkFolder.h"

#include <QDir>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

struct RenderOptions
{
    QString skinPath;
    QString outDir;
    int focus = 14;
    bool slider = false;
};

// The file names the screens are written under, in ScreenId order.
constexpr const char* ScreenFileNames[ScreenCount] = {
    "ScrAcc.png",  "ScrCont1.png", "ScrCont2.png", "ScrMenu.png",
    "ScrChat.png", "ScrSet.png",   "ScrInd.png",
};

RenderOptions parseArguments(const QStringList& args)
{
    RenderOptions o;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--slider"))
            o.slider = true;
        else if (a == QLatin1String("--focus")) {
            if (i + 1 >= args.size())
                throw std::invalid_argument("--focus needs a position from 0 to 14");
            o.focus = focusFromText(args.at(++i));
        } else if (a.startsWith(QLatin1String("--focus=")))
            o.focus = focusFromText(a.mid(8));
        else if (a.startsWith(QLatin1String("--")))
            throw std::invalid_argument(QStringLiteral("unknown option '%1'").arg(a).toStdString());
        else
            positional << a;
    }
    if (positional.size() != 2)
        throw std::invalid_argument("expects SKIN OUTDIR [--focus P] [--slider]");
    o.skinPath = positional.at(0);
    o.outDir = positional.at(1);
    return o;
}

int run(const QStringList& args)
{
    const RenderOptions o = parseArguments(args);
    Skin skin = readSkinFile(o.skinPath);
    ScreenSet screens;
    // The same two passes the editor runs: open or new, then a track-bar move.
    renderAllScreens(screens, skin, o.focus);
    if (o.slider) renderContactScreens(screens, skin, o.focus);

    if (!QDir().mkpath(o.outDir))
        throw std::runtime_error(
            QStringLiteral("%1: cannot create the folder").arg(o.outDir).toStdString());
    const QDir out(o.outDir);
    for (int i = 0; i < ScreenCount; ++i)
        writePicture(screens.screens[std::size_t(i)],
                     out.filePath(QString::fromLatin1(ScreenFileNames[i])), PictureKind::Png);
    return 0;
}

} // namespace

Skin readSkinFile(const QString& path)
{
    // MBM skins go through the converter beside this program, as in the editor.
    WorkFolder work; // this command's own, gone once the strip is read
    const QImage strip = readSkinStripFile(path, programFolder(), work);
    if (!hasStripSize(strip))
        throw std::runtime_error(QStringLiteral("%1: the skin strip is %2x%3 pixels, not 176x500")
                                     .arg(path)
                                     .arg(strip.width())
                                     .arg(strip.height())
                                     .toStdString());
    Skin skin;
    SplitStrip(strip, skin);
    return skin;
}

int focusFromText(const QString& text)
{
    bool ok = false;
    const int p = text.toInt(&ok);
    if (!ok || p < 0 || p > 14)
        throw std::invalid_argument(
            QStringLiteral("--focus takes a whole number from 0 to 14, not '%1'")
                .arg(text)
                .toStdString());
    return p;
}

int renderCommand(const QStringList& args)
{
    try {
        return run(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumaplate render: %s\n", e.what());
        return 1;
    }
}
