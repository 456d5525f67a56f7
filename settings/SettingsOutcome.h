#pragma once

#include <QString>

struct ProgramSettings;

// What the main window must do once the settings dialog has closed, in this order:
// hide the phone frame window, show it, apply the language.
struct SettingsOutcome
{
    bool hidePhoneWindow = false;
    bool showPhoneWindow = false;
    bool applyLanguage = false;

    bool operator==(const SettingsOutcome&) const = default;
};

// Takes the phone and the language chosen in the dialog, whichever way it was closed.
// With the phone picture on, another phone becomes Image and the phone window is hidden
// first, so showing it again loads the new picture. An empty phoneText (nothing was
// selected) keeps Image. A langIndex that differs from Language, within 0..2, becomes
// Language.
SettingsOutcome applySettingsOutcome(ProgramSettings& settings, const QString& phoneText,
                                     int langIndex);
