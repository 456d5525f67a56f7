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
    if (m_settings.EditorPath.isEmpty()) m_settings.EditorPath = defaultPath;
    const auto keepDefault = qScopeGuard([&] {
        if (DefaultEditorIsSearched && m_settings.EditorPath == defaultPath)
            m_settings.EditorPath.clear();
    });
    TfmSet dialog(m_settings, m_lang, m_places.phoneFolders, defaultPath, this);
    dialog.exec();
    // Phone and language take effect however the dialog was closed.
    const SettingsOutcome outcome =
        applySettingsOutcome(m_settings, dialog.selectedPhoneText(), dialog.selectedLanguage());
    if (outcome.hidePhoneWindow) setPhoneFrameVisible(false);
    if (outcome.showPhoneWindow) setPhoneFrameVisible(true);
    if (outcome.applyLanguage) ApplyLanguage();
}

void TfmMain::mmAboutClick()
{
    TfmAbout fmAbout(m_lang, frameGeometry(), this);
    fmAbout.exec();
}
