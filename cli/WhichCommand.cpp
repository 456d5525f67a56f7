/*
 * Tells where one pixel of a rendered screen comes from, printing a single line with the source's
 * name and its text. The screen, both coordinates and the focus are checked before the skin file
 * is opened.
 */
#include "Commands.h"

#include "FocusPosition.h"
#include "LanguageTable.h"
#include "PixelSources.h"
#include "PreviewScreens.h"
#include "Renderers.h"
#include "ScreenSize.h"

#include <cstdio>

namespace {

// The language whose captions the command prints.
constexpr int EnglishTable = 1;

// The match is exact and minds case. Names are gathered while searching, so when the loop runs out
// the message can list every screen.
ScreenId pictureNamed(const QString& name)
{
    QStringList names;
    for (const NamedPicture& p : namedPictures()) {
        if (p.name == name) return p.picture;
        names << p.name;
    }
    throw UsageError(QStringLiteral("there is no screen '%1'; the screens are %2")
                         .arg(name, names.join(QStringLiteral(", ")))
                         .toStdString());
}

// The bound size is itself excluded: with a size of 176, 175 passes and 176 throws, and the
// message gives 175 as the highest value.
int coordinate(const QString& text, const char* axis, int size)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < 0 || v >= size)
        throw UsageError(QStringLiteral("%1 takes a whole number from 0 to %2, not '%3'")
                             .arg(QLatin1String(axis))
                             .arg(size - 1)
                             .arg(text)
                             .toStdString());
    return v;
}

} // namespace

int whichCommand(const Arguments& args)
{
    const ScreenId screen = pictureNamed(args.operands.at(1));
    const int x = coordinate(args.operands.at(2), "X", ScreenWidth);
    const int y = coordinate(args.operands.at(3), "Y", ScreenHeight);
    const int focus = args.has("--focus") ? focusFromText(args.value("--focus")) : DefaultFocus;
    const Skin skin = readSkinFile(args.operands.at(0));
    LanguageTable lang;
    lang.load(EnglishTable);
    // The source is found from the screen, the focus weight and the position; the skin is needed
    // only to put it into words.
    const PixelSource p = attributeScreen(screen, fullPassWeight(focus)).at(x, y);
    const QString line = sourceName(p) + QLatin1Char(' ') +
                         sourceText(p, lang, skin, keptResourceTemplate, x, y) + QLatin1Char('\n');
    std::fputs(line.toUtf8().constData(), stdout);
    return 0;
}
