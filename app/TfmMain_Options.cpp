#include "TfmAbout.h"
#include "TfmMain.h"

#include "DefaultEditor.h"
#include "SettingsOutcome.h"
#include "TfmSet.h"

#include <QScopeGuard>

void TfmMain::mmProgramSetClick()
{
    // The dialog shows the default as a path; kept, it is stored as "the default"
    // again, so a program installed later is found at the next start.
    const QString defaultPath = defaultEditor();
    if (Settings.EditorPath.isEmpty()) Settings.EditorPath = defaultPath;
    const auto keepDefault = qScopeGuard([&] {
        if (DefaultEditorIsSearched && Settings.EditorPath == defaultPath)
            Settings.EditorPath.clear();
    });
    TfmSet dialog(Settings, Lang, Places.phoneFolders, defaultPath, this);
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
