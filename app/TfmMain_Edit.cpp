#include "TfmMain.h"

#include "LangRows.h"
#include "StripLayout.h"
#include "TfmAdjust.h"
#include "TfmLoadScrCont.h"
#include "TfmMap.h"

void TfmMain::mmMapClick()
{
    showMap(std::nullopt);
}

void TfmMain::showMap(std::optional<SkinColourId> selected)
{
    const Skin& skin = m_session.skin();
    ProgramSettings forMap = Settings;
    // The paint program is looked for only when the map offers it.
    if (Settings.CheckEditor) forMap.EditorPath = editorPath();
    TfmMap fmMap(Lang, forMap, m_session.handout(), this);
    fmMap.OpenDialog.lastFolder = &Settings.PictureFolder;
    fmMap.SaveDialog.lastFolder = &Settings.PictureFolder;
    fmMap.setWindowTitle(Lang.row(Row::SkinMap) + QLatin1Char(' ') + windowTitle());
    for (const ElementPlace& p : ElementPlaces)
        fmMap.setPicture(p.id, skin.element(p.id));
    for (const ColourPlace& c : ColourPlaces)
        fmMap.setColour(c.id, skin.colour(c.id));
    if (selected) fmMap.selectColour(*selected);
    fmMap.showEditorChanges();
    fmMap.exec();
    // Not taken on Cancel: the paint program's pictures stay to be shown and asked about.
    if (!fmMap.Confirmed) return;
    Skin after = skin;
    for (const ElementPlace& p : ElementPlaces)
        after.element(p.id) = fmMap.picture(p.id).convertToFormat(QImage::Format_RGB888);
    for (const ColourPlace& c : ColourPlaces)
        after.colour(c.id) = fmMap.colour(c.id);
    const auto& fromEditor = fmMap.picturesFromEditor();
    for (auto it = fromEditor.begin(); it != fromEditor.end(); ++it)
        if (after.element(it.key()) == it.value().convertToFormat(QImage::Format_RGB888))
            m_session.handout().take(it.key(), it.value());
    m_session.change(after);
}

void TfmMain::mmLoadScrContClick()
{
    TfmLoadScrCont fmLoadScrCont(Lang, this);
    fmLoadScrCont.OpenDialog.lastFolder = &Settings.PictureFolder;
    fmLoadScrCont.showSkin(m_session.skin());
    fmLoadScrCont.exec();
    if (!fmLoadScrCont.Confirmed) return;
    Skin after = m_session.skin();
    fmLoadScrCont.takeChosenParts(after);
    // An import that changes nothing is no step and leaves the title as it is.
    if (after == m_session.skin()) {
        RenderScreens();
        return;
    }
    m_session.change(after);
}

void TfmMain::mmAdjustClick()
{
    const Skin kept = m_session.skin();
    // The screens and the overview windows show each setting while the dialog is
    // open; the document changes only on OK, as one undo step.
    TfmAdjust fmAdjust(
        Lang, kept, [this](const Skin& shown) { RenderScreens(shown); }, this);
    fmAdjust.exec();
    if (!fmAdjust.Confirmed || fmAdjust.result().skin == kept) {
        RenderScreens();
        return;
    }
    m_session.change(fmAdjust.result().skin);
}
