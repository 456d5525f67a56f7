#include "TfmMain.h"

#include "CommandGuard.h"
#include "LangRows.h"
#include "StripLayout.h"
#include "TfmAdjust.h"
#include "TfmLoadScrCont.h"
#include "TfmMap.h"

#include <QScopeGuard>
#include <QTimer>

void TfmMain::mmMapClick()
{
    showMap(std::nullopt);
}

void TfmMain::showMap(std::optional<Source> selected, bool chooseColour)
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
    const UnshownEntries unshown = unshownEntries(m_shownSources);
    fmMap.markUnshown(unshown.elements, unshown.colours);
    // What has the focus in the map is outlined on the preview while the map is open.
    const std::optional<Source> pinnedBefore = m_shownSources.pinned();
    const auto unpin = qScopeGuard([&] { m_shownSources.setPinned(pinnedBefore); });
    connect(&fmMap, &TfmMap::entryFocused, this, [this](const Source& s) {
        m_shownSources.setPinned(s.kind == SourceKind::None ? std::nullopt
                                                            : std::optional<Source>(s));
    });
    if (selected && selected->kind == SourceKind::Element)
        fmMap.selectElement(SkinElementId(selected->id));
    if (selected && selected->kind == SourceKind::Colour) {
        const auto id = SkinColourId(selected->id);
        fmMap.selectColour(id);
        if (chooseColour)
            QTimer::singleShot(0, &fmMap, [&fmMap, id] {
                runCommand(&fmMap, [&] { fmMap.pClick(fmMap.panel(id)); });
            });
    }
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
    TfmLoadScrCont fmLoadScrCont(Lang, m_session.skin(), this);
    fmLoadScrCont.setPictureFolder(&Settings.PictureFolder);
    const std::optional<Skin> after = fmLoadScrCont.run();
    if (!after) return;
    // An import that changes nothing is no step and leaves the title as it is.
    if (*after == m_session.skin()) {
        RenderScreens();
        return;
    }
    m_session.change(*after);
}

void TfmMain::mmAdjustClick()
{
    const Skin kept = m_session.skin();
    // The screens and the overview windows show each setting while the dialog is
    // open; the document changes only on OK, as one undo step.
    TfmAdjust fmAdjust(
        Lang, kept, [this](const Skin& shown) { RenderScreens(shown); }, this);
    const std::optional<Skin> after = fmAdjust.run();
    if (!after || *after == kept) {
        RenderScreens();
        return;
    }
    m_session.change(*after);
}
