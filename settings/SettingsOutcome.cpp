#include "SettingsOutcome.h"

#include "ProgramSettings.h"

SettingsOutcome applySettingsOutcome(ProgramSettings& settings, const QString& phoneText,
                                     int langIndex)
{
    SettingsOutcome outcome;
    if (settings.CheckImage) {
        // With no phone listed the text is empty; storing it would lose the chosen phone
        // for good, though its picture may come back.
        if (!phoneText.isEmpty() && phoneText != settings.Image) {
            settings.Image = phoneText;
            outcome.hidePhoneWindow = true;
        }
        outcome.showPhoneWindow = true;
    } else {
        outcome.hidePhoneWindow = true;
    }
    if (langIndex >= 0 && langIndex < LanguageCount && langIndex != settings.Language) {
        settings.Language = langIndex;
        outcome.applyLanguage = true;
    }
    return outcome;
}
