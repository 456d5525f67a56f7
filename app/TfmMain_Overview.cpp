#include "TfmMain.h"

#include "PreviewScreens.h"

#include "TfmCheck.h"
#include "TfmSheet.h"

#include <QAction>
#include <QMenuBar>

// The windows that look at the whole skin at once: all screens side by side,
// and the readability of every text colour. Both follow the preview.

namespace {

// An overview window answers the main window's shortcuts while it is active (the
// user works on the skin from there too).
void takeMainShortcuts(QWidget* window, const QMenuBar* menus)
{
    QList<QAction*> pending = menus->actions();
    while (!pending.isEmpty()) {
        QAction* a = pending.takeFirst();
        if (a->menu()) pending += a->menu()->actions();
        if (!a->shortcut().isEmpty()) window->addAction(a);
    }
}

} // namespace

void TfmMain::mmAllScreensClick()
{
    if (!fmSheet) {
        fmSheet = std::make_unique<TfmSheet>(m_lang, this);
        takeMainShortcuts(fmSheet.get(), menuBar());
        overlaySheet(fmSheet.get());
    }
    refreshOverviews();
    fmSheet->show();
    fmSheet->raise();
    fmSheet->activateWindow();
}

void TfmMain::mmCheckClick()
{
    if (!fmCheck) {
        fmCheck = std::make_unique<TfmCheck>(
            m_lang, [this](SkinColourId id) { showColourInMap(id); }, this);
        takeMainShortcuts(fmCheck.get(), menuBar());
        // The row in view is outlined on the preview.
        connect(fmCheck.get(), &TfmCheck::rowSelected, this, [this](const Source& s) {
            m_shownSources.setPinned(s.kind == SourceKind::None ? std::nullopt
                                                                : std::optional<Source>(s));
        });
    }
    refreshOverviews();
    fmCheck->show();
    fmCheck->raise();
    fmCheck->activateWindow();
}

void TfmMain::showColourInMap(SkinColourId id)
{
    showMap(Source{SourceKind::Colour, std::uint8_t(id)});
}

void TfmMain::refreshOverviews()
{
    refreshOverviews(m_session.skin());
}

void TfmMain::refreshOverviews(const Skin& shown)
{
    // The contacts screen in the column count the main window shows.
    const int columns = columnsOfChoice(rgKol->itemIndex());
    if (fmSheet) fmSheet->showScreens(m_screens, columns);
    if (fmCheck) fmCheck->showSkin(shown);
}
