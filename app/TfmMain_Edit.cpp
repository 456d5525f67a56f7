#include "TfmMain.h"

#include "LangRows.h"
#include "TfmAdjust.h"
#include "TfmLoadScrCont.h"
#include "TfmMap.h"

#include <QScopeGuard>

void TfmMain::mmMapClick()
{
    showMap(std::nullopt);
}

void TfmMain::showMap(std::optional<Source> selected, bool chooseColour)
{
    ProgramSettings forMap = m_settings;
    // The paint program is looked for only when the map offers it.
    if (m_settings.CheckEditor) forMap.EditorPath = editorPath();
    TfmMap fmMap(m_lang, forMap, m_session.handout(), m_session.skin(), this);
    fmMap.setPictureFolder(&m_settings.PictureFolder);
    fmMap.setWindowTitle(m_lang.row(Row::SkinMap) + QLatin1Char(' ') + windowTitle());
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
        if (chooseColour) fmMap.chooseColourWhenShown(id);
    }
    // Not taken on Cancel: the paint program's pictures stay to be shown and asked about.
    if (const std::optional<Skin> after = fmMap.run()) m_session.change(*after);
}

void TfmMain::mmLoadScrContClick()
{
    TfmLoadScrCont fmLoadScrCont(m_lang, m_session.skin(), this);
    fmLoadScrCont.setPictureFolder(&m_settings.PictureFolder);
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
        m_lang, kept, [this](const Skin& shown) { RenderScreens(shown); }, this);
    const std::optional<Skin> after = fmAdjust.run();
    if (!after || *after == kept) {
        RenderScreens();
        return;
    }
    m_session.change(*after);
}
