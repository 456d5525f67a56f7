/*
 * Turns a file dialog's chosen type into a kind of skin file and back, by searching the type
 * columns of SkinFileKinds.
 */
#include "SkinFileDialogs.h"

const SkinFileKindRow* kindOfType(KindDialog dialog, int type)
{
    if (type < 1) return nullptr; // 0 in the table: not offered
    const SkinFileKindRow* offered = nullptr;
    // The search goes on after a match to find a second one: type 1 of OpenSkin fits Bmp and Png
    // and gives null, type 2 fits Mbm alone.
    for (const SkinFileKindRow& row : SkinFileKinds) {
        if (row.typeIn(dialog) != type) continue;
        if (offered) return nullptr;
        offered = &row;
    }
    return offered;
}

const SkinFileKindRow& kindOfTypeOrFirst(KindDialog dialog, int type)
{
    const SkinFileKindRow* offered = kindOfType(dialog, type);
    return offered ? *offered : skinFileKind(kindDialog(dialog).firstKind);
}

SkinFileKind openedKind(KindDialog dialog, int type, const QString& path)
{
    const SkinFileKindRow* offered = kindOfType(dialog, type);
    return offered ? offered->kind : pictureFileKindOf(path);
}

int firstType(KindDialog dialog)
{
    return skinFileKind(kindDialog(dialog).firstKind).typeIn(dialog);
}

void followChosenKind(FileDialog& dialog, KindDialog kinds)
{
    dialog.defaultExt = QLatin1String(kindOfTypeOrFirst(kinds, dialog.filterIndex).extension);
}

void chooseFirstKind(FileDialog& dialog, KindDialog kinds)
{
    // Set first, because followChosenKind() reads filterIndex.
    dialog.filterIndex = firstType(kinds);
    followChosenKind(dialog, kinds);
}
