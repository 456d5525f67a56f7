#include "TfmMain.h"

#include "PreviewScreens.h"

#include "TfmCheck.h"
#include "TfmSheet.h"

// The windows that look at the whole skin at once: all screens side by side,
// and the readability of every text colour. Both follow the preview.

void TfmMain::mmAllScreensClick()
{
    if (!fmSheet) fmSheet = std::make_unique<TfmSheet>(Lang, this);
    refreshOverviews();
    fmSheet->show();
    fmSheet->raise();
    fmSheet->activateWindow();
}

void TfmMain::mmCheckClick()
{
    if (!fmCheck)
        fmCheck = std::make_unique<TfmCheck>(
            Lang, [this](SkinColourId id) { showColourInMap(id); }, this);
    refreshOverviews();
    fmCheck->show();
    fmCheck->raise();
    fmCheck->activateWindow();
}

void TfmMain::showColourInMap(SkinColourId id)
{
    showMap(id);
}

void TfmMain::refreshOverviews()
{
    refreshOverviews(m_session.skin());
}

void TfmMain::refreshOverviews(const Skin& shown)
{
    // The contacts screen in the column count the main window shows.
    const int columns = columnsOfChoice(rgKol->itemIndex());
    if (fmSheet) fmSheet->showScreens(Screens, columns);
    if (fmCheck) fmCheck->showSkin(shown);
}
