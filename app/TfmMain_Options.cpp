#include "TfmAbout.h"
#include "TfmMain.h"

#include "SettingsOutcome.h"
#include "TfmSet.h"

void TfmMain::mmProgramSetClick()
{
    TfmSet dialog(Settings, Lang, Places.phoneFolders, DefaultEditorPath, this);
    dialog.exec();
    // Phone and language take effect however the dialog was closed.
    const SettingsOutcome outcome =
        applySettingsOutcome(Settings, dialog.selectedPhoneText(), dialog.selectedLanguage());
    if (outcome.hidePhoneWindow) setPhoneFrameVisible(false);
    if (outcome.showPhoneWindow) setPhoneFrameVisible(true);
    if (outcome.applyLanguage) ApplyLanguage();
}

void TfmMain::mmAboutClick()
{
    TfmAbout fmAbout(Lang, frameGeometry(), this);
    fmAbout.exec();
}
