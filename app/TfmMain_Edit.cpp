#include "TfmMain.h"

#include "LangRows.h"
#include "StripLayout.h"
#include "TfmAdjust.h"
#include "TfmLoadScrCont.h"
#include "TfmMap.h"

#include <utility>

void TfmMain::mmMapClick()
{
    TfmMap fmMap(Lang, Settings, Work, this);
    fmMap.OpenDialog.lastFolder = &Settings.PictureFolder;
    fmMap.SaveDialog.lastFolder = &Settings.PictureFolder;
    fmMap.setWindowTitle(Lang.row(Row::SkinMap) + QLatin1Char(' ') + windowTitle());
    for (const ElementPlace& p : ElementPlaces)
        fmMap.setPicture(p.id, skin.element(p.id));
    for (const ColourPlace& c : ColourPlaces)
        fmMap.setColour(c.id, skin.colour(c.id));
    if (m_mapSelection) fmMap.selectColour(*std::exchange(m_mapSelection, std::nullopt));
    fmMap.setHandout(&Handout);
    fmMap.exec();
    if (!fmMap.Confirmed) return;
    // The title's mark comes with the undo step: the stack is no longer clean.
    SkinSnapshot after{true, skin, QString()};
    for (const ElementPlace& p : ElementPlaces)
        after.skin.element(p.id) = fmMap.picture(p.id).convertToFormat(QImage::Format_RGB888);
    for (const ColourPlace& c : ColourPlaces)
        after.skin.colour(c.id) = fmMap.colour(c.id);
    pushSkinChange(std::move(after));
}

void TfmMain::mmLoadScrContClick()
{
    TfmLoadScrCont fmLoadScrCont(Lang, this);
    fmLoadScrCont.OpenDialog.lastFolder = &Settings.PictureFolder;
    fmLoadScrCont.showSkin(skin);
    fmLoadScrCont.exec();
    if (!fmLoadScrCont.Confirmed) return;
    SkinSnapshot after{true, skin, QString()};
    fmLoadScrCont.takeChosenParts(after.skin);
    // An import that changes nothing is no step and leaves the title as it is.
    if (after.skin == skin) {
        RenderScreens();
        return;
    }
    pushSkinChange(std::move(after));
}

void TfmMain::mmAdjustClick()
{
    const Skin kept = skin;
    // The screens and the overview windows show each setting while the dialog is open.
    TfmAdjust fmAdjust(
        Lang, kept,
        [this](const Skin& shown) {
            skin = shown;
            RenderScreens();
        },
        this);
    fmAdjust.exec();
    skin = kept;
    if (!fmAdjust.Confirmed || fmAdjust.result().skin == kept) {
        RenderScreens();
        return;
    }
    pushSkinChange({true, fmAdjust.result().skin, QString()});
}
