#include "TfmMain.h"

#include "StripLayout.h"
#include "TfmLoadScrCont.h"
#include "TfmMap.h"

#include <utility>

namespace {

// A changed skin shows one "*" before the closing bracket, never more.
QString markedAsChanged(const QString& title)
{
    if (title.endsWith(QLatin1String("*]")) || title.isEmpty())
        return title;
    return title.left(title.size() - 1) + QLatin1String("*]");
}

} // namespace

void TfmMain::mmMapClick()
{
    TfmMap fmMap(Lang, Settings, Places.runFolder, this);
    fmMap.OpenDialog.lastFolder = &Settings.PictureFolder;
    fmMap.SaveDialog.lastFolder = &Settings.PictureFolder;
    fmMap.setWindowTitle(Lang.row(6) + QLatin1Char(' ') + windowTitle());
    for (const ElementPlace& p : ElementPlaces)
        fmMap.setPicture(p.id, skin.element(p.id));
    for (const ColourPlace& c : ColourPlaces)
        fmMap.setColour(c.id, skin.colour(c.id));
    if (mapSelection_)
        fmMap.selectColour(*std::exchange(mapSelection_, std::nullopt));
    fmMap.exec();
    if (!fmMap.Confirmed)
        return;
    for (const ElementPlace& p : ElementPlaces)
        skin.element(p.id) = fmMap.picture(p.id).convertToFormat(QImage::Format_RGB888);
    for (const ColourPlace& c : ColourPlaces)
        skin.colour(c.id) = fmMap.colour(c.id);
    RenderScreens();
    setWindowTitle(markedAsChanged(windowTitle()));
}

void TfmMain::mmLoadScrContClick()
{
    TfmLoadScrCont fmLoadScrCont(Lang, this);
    fmLoadScrCont.OpenDialog.lastFolder = &Settings.PictureFolder;
    fmLoadScrCont.showSkin(skin);
    fmLoadScrCont.exec();
    if (!fmLoadScrCont.Confirmed)
        return;
    fmLoadScrCont.takeChosenParts(skin);
    RenderScreens();
}
