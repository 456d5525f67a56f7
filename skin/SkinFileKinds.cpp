/*
 * Looks up rows of SkinFileKinds by kind, by file name or by picture kind, and lists their
 * extensions for messages.
 */
#include "SkinFileKinds.h"

#include <QStringList>
#include <stdexcept>

const SkinFileKindRow& skinFileKind(SkinFileKind kind)
{
    // The kind's value is the index, which holds because a static_assert keeps the rows in enum
    // order.
    return SkinFileKinds[std::size_t(kind)];
}

const SkinFileKindRow* skinFileKindNamed(const QString& path)
{
    const QString extension = upperExtension(path);
    for (const SkinFileKindRow& row : SkinFileKinds)
        if (extension == QLatin1Char('.') + QString::fromLatin1(row.extension).toUpper())
            return &row;
    return nullptr;
}

SkinFileKind skinFileKindOf(const QString& path)
{
    const SkinFileKindRow* named = skinFileKindNamed(path);
    return named ? named->kind : pictureFileKindOf(path);
}

SkinFileKind pictureFileKindOf(const QString& path)
{
    const PictureKind picture = pictureKindOf(path);
    // The Mbm row has no picture kind, so it cannot match here.
    for (const SkinFileKindRow& row : SkinFileKinds)
        if (row.picture == picture) return row.kind;
    throw std::logic_error("no kind of skin file is read as this picture kind");
}

QString skinFileExtensionList(const QString& prefix)
{
    QStringList names;
    for (const SkinFileKindRow& row : SkinFileKinds)
        names << prefix + QLatin1String(row.extension);
    // Taken out before the join so that "or" stands before it; prefix "*." gives "*.mbm, *.bmp or
    // *.png".
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}
