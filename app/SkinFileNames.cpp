#include "SkinFileNames.h"

#include "SkinFileDialogs.h"

namespace {

const QString SavePrefix = QStringLiteral("lumplat_");

} // namespace

SkinSaveTarget skinSaveTarget(const QString& typedPath, int filterIndex)
{
    if (const SkinFileKindRow* named = skinFileKindNamed(typedPath))
        return {typedPath, named->kind};
    const SkinFileKindRow& chosen = kindOfTypeOrFirst(KindDialog::SaveSkin, filterIndex);
    return {typedPath + QLatin1Char('.') + QLatin1String(chosen.extension), chosen.kind};
}

QString suggestedSaveName(const QString& title)
{
    // "[name.ext*]" loses six characters at its end, "[name.ext]" five; a title
    // too short for that gives an empty name rather than a wrapped one.
    const qsizetype length = title.size();
    const qsizetype cut = (length >= 2 && title.indexOf(QLatin1Char('*')) == length - 2) ? 6 : 5;
    QString name = title.mid(1, qMax<qsizetype>(0, length - 1 - cut));
    if (!name.startsWith(SavePrefix)) name.prepend(SavePrefix);
    return name;
}

QString skinFileArgument(const QStringList& arguments)
{
    bool optionsEnded = false;
    for (const QString& a : arguments) {
        if (!optionsEnded && a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (a.isEmpty() || (!optionsEnded && a.startsWith(QLatin1Char('-')))) continue;
        return a;
    }
    return {};
}
