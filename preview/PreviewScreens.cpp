/*
 * Looks up screens, column counts and picture names from the screen table, clamping positions so
 * that a stray index such as -1 lands on the nearest end.
 */
#include "PreviewScreens.h"

#include <QtGlobal>
#include <iterator>

const PreviewScreen& previewScreen(int index)
{
    const std::span<const PreviewScreen> screens = previewScreens();
    // With no screens the upper limit would be -1, below the lower one, so the list must hold at
    // least one.
    return screens[std::size_t(qBound(0, index, int(screens.size()) - 1))];
}

int columnsOfChoice(int choiceIndex)
{
    const int last = int(std::size(ColumnChoices)) - 1;
    return ColumnChoices[std::size_t(qBound(0, choiceIndex, last))].columns;
}

QList<NamedPicture> namedPictures()
{
    QList<NamedPicture> pictures;
    for (const PreviewScreen& s : previewScreens()) {
        const QString name = QLatin1String(s.name);
        if (!s.hasColumnChoice()) {
            pictures.append({s.picture, name});
            continue;
        }
        for (const ColumnChoice& c : ColumnChoices)
            pictures.append({s.shown(c.columns), name + QString::number(c.columns)});
    }
    return pictures;
}
