#include "TfmMain.h"

#include "CommandGuard.h"
#include "ScreenSheet.h"
#include "SourceOverlay.h"
#include "TfmCheck.h"
#include "TfmPhone.h"
#include "TfmSheet.h"
#include "TfmZoom.h"

// What paints the pixel under the mouse, on every picture of a screen the program
// shows: the main preview, the phone frame, the zoom and All screens. The skin
// map and the readability table point the other way: what they have in focus is
// outlined on the preview.

void TfmMain::createSourceOverlays()
{
    // The main preview and the phone frame both show the current screen 1:1.
    const auto current = [this] {
        return QList<ShownScreen>{{m_shownSources.current(), {0, 0}, 1}};
    };
    const auto goTo = [this](const Source& s) { runCommand(this, [&] { goToSource(s); }); };
    m_imageOverlay = new SourceOverlay(Image, m_shownSources, m_lang, current, goTo);
    m_phoneOverlay = new SourceOverlay(fmPhone->Image, m_shownSources, m_lang, current, goTo);
}

SourceOverlay* TfmMain::overlaySheet(TfmSheet* sheet)
{
    // The sheet's control holds it at 100 % and enlarges it itself.
    const auto layout = [sheet] {
        QList<ShownScreen> shown;
        for (const SheetPlace& p : sheetPlaces(sheet->columns(), 1))
            shown.append({p.picture, p.topLeft, 1});
        return shown;
    };
    const auto goTo = [this, sheet](const Source& s) { runCommand(sheet, [&] { goToSource(s); }); };
    m_sheetOverlay = new SourceOverlay(sheet->sheetImage(), m_shownSources, m_lang, layout, goTo);
    return m_sheetOverlay;
}

void TfmMain::goToSource(const Source& source)
{
    if (source.kind != SourceKind::Element && source.kind != SourceKind::Colour) return;
    showMap(source, source.kind == SourceKind::Colour);
}
