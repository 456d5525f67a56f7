#include "Commands.h"

#include "FocusPosition.h"
#include "PictureIO.h"
#include "PixelSources.h"
#include "PreviewScreens.h"
#include "Recipes.h"
#include "Renderers.h"
#include "SkinSession.h"
#include "System.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <stdexcept>

Skin readSkinFile(const QString& path)
{
    // Read as the editor opens it: MBM skins through the converter beside this
    // program, in the document's own work folder, gone when it ends.
    SkinSession document(programFolder());
    document.open(path);
    return document.skin();
}

int focusFromText(const QString& text)
{
    bool ok = false;
    const int p = text.toInt(&ok);
    if (!ok || p < FocusMinimum || p > FocusMaximum)
        throw UsageError(QStringLiteral("--focus takes a whole number from %1 to %2, not '%3'")
                             .arg(FocusMinimum)
                             .arg(FocusMaximum)
                             .arg(text)
                             .toStdString());
    return p;
}

int renderCommand(const Arguments& args)
{
    const int focus = args.has("--focus") ? focusFromText(args.value("--focus")) : DefaultFocus;
    const Skin skin = readSkinFile(args.operands.at(0));
    ScreenSet screens;
    // The same two passes the editor runs: open or new, then a track-bar move.
    renderAllScreens(screens, skin, focus);
    if (args.has("--slider")) renderContactScreens(screens, skin, focus);

    const QString outDir = args.operands.at(1);
    // The folders this run makes, deepest first, to be removed again on failure.
    QStringList made;
    for (QString folder = QDir::cleanPath(QDir(outDir).absolutePath()); !QDir(folder).exists();
         folder = QFileInfo(folder).path())
        made.append(folder);
    const auto removeMade = [&] {
        for (const QString& folder : std::as_const(made))
            QDir().rmdir(folder);
    };
    errno = 0;
    if (!QDir().mkpath(outDir)) {
        const int error = errno;
        removeMade();
        const QString why = error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                                       : QStringLiteral("a file of that name is in the way");
        throw std::runtime_error(
            QStringLiteral("%1: cannot create the folder (%2)").arg(outDir, why).toStdString());
    }
    const QDir out(outDir);
    std::vector<std::pair<QString, QByteArray>> files;
    for (const NamedPicture& p : namedPictures()) {
        const QString path = out.filePath(p.name + QStringLiteral(".png"));
        files.emplace_back(path, encodePicture(screens[p.picture], path, PictureKind::Png));
        if (!args.has("--sources")) continue;
        // The weight of the pass that composed the picture last.
        const bool moved = args.has("--slider") && screenRecipe(p.picture).columns != 0;
        const int weight = moved ? trackBarWeight(focus) : fullPassWeight(focus);
        const SourceMap map = sourceMap(attributeScreen(p.picture, weight));
        const QString mapPath = out.filePath(p.name + QStringLiteral(".sources.png"));
        files.emplace_back(mapPath, encodePicture(map.picture, mapPath, PictureKind::Png));
        QByteArray legend;
        for (const auto& [colour, name] : map.legend)
            legend += QStringLiteral("%1,%2\n")
                          .arg(QStringLiteral("%1")
                                   .arg(colour & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
                                   .toUpper(),
                               name)
                          .toLatin1();
        files.emplace_back(out.filePath(p.name + QStringLiteral(".sources.csv")), legend);
    }
    try {
        // All screens or none: a set of half old, half new pictures misleads.
        writeFilesWhole(files);
    } catch (...) {
        removeMade();
        throw;
    }
    return 0;
}
