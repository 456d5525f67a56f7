#pragma once

#include "ColourDepth.h"
#include "FocusPosition.h"

#include <QString>
#include <QStringList>
#include <variant>

// The values kept in set.ini between runs: the seven of the settings dialog and the
// window, then the recent skins and the folders each kind of file was last used in,
// then the depth taken last and the focus slider's place. The main window owns one for the
// whole run; EditorPath, PosX and PosY have run-time defaults that the caller fills
// into the defaults it hands to LoadSettings.
struct ProgramSettings
{
    bool CheckImage = false;
    QString Image = QStringLiteral("Nokia 7610 black");
    bool CheckEditor = false;
    QString EditorPath;
    int Language = 0;
    int PosX = 0;
    int PosY = 0;
    QStringList RecentSkins; // newest first, at most MaxRecentSkins
    QString SkinFolder;      // skins opened or saved
    QString PictureFolder;   // element pictures and screenshots loaded or saved
    QString ScreenFolder;    // preview screens saved
    // The depth item taken last in the depth dialog and the focus slider's position.
    int Depth = DefaultColourDepth;
    int Focus = DefaultFocus;

    bool operator==(const ProgramSettings&) const = default;
};

inline constexpr int MaxRecentSkins = 8;

// One key of set.ini: its name and the field it fills. The default of each key is that
// field of the defaults given to LoadSettings; the place in SettingKeys is the write order.
// A list is kept as numbered keys (Recent1, Recent2, ...). Keys after the first seven
// are written only when they hold something, so a run that uses none of them writes
// the same file as before they existed.
struct SettingKey
{
    const char* name;
    std::variant<bool ProgramSettings::*, QString ProgramSettings::*, int ProgramSettings::*,
                 QStringList ProgramSettings::*>
        field;
    bool writtenWhenEmpty = true;
};

inline constexpr SettingKey SettingKeys[] = {
    {"CheckImage", &ProgramSettings::CheckImage},
    {"Image", &ProgramSettings::Image},
    {"CheckEditor", &ProgramSettings::CheckEditor},
    {"EditorPath", &ProgramSettings::EditorPath},
    {"Language", &ProgramSettings::Language},
    {"PosX", &ProgramSettings::PosX},
    {"PosY", &ProgramSettings::PosY},
    {"Recent", &ProgramSettings::RecentSkins, false},
    {"SkinFolder", &ProgramSettings::SkinFolder, false},
    {"PictureFolder", &ProgramSettings::PictureFolder, false},
    {"ScreenFolder", &ProgramSettings::ScreenFolder, false},
    {"Depth", &ProgramSettings::Depth},
    {"Focus", &ProgramSettings::Focus},
};

inline constexpr char SettingsSection[] = "ProgramSet";
inline constexpr int LanguageCount = 3; // 0 Czech, 1 English, 2 Russian

// The language of a first start, without set.ini: the system's interface language
// (the first of uiLanguages, as QLocale::uiLanguages gives them) when it is Czech or
// Russian, English otherwise.
int firstStartLanguage(const QStringList& uiLanguages);

// Where set.ini lives for a program in programFolder: the one place that says so.
QString settingsFilePath(const QString& programFolder);

// Reads the section ProgramSet of iniPath. A missing file, a missing key or a value that
// is no decimal integer where one is expected gives that key's value from defaults; a
// Language outside 0..2 gives 0 (Czech), since no table of that number exists; a Depth
// outside the depth items or a Focus outside the focus range gives the default.
ProgramSettings LoadSettings(const QString& iniPath, const ProgramSettings& defaults);

// Puts path at the front of the recent skins (once, at most MaxRecentSkins kept).
void addRecentSkin(ProgramSettings& settings, const QString& path);

// The recent skins to write at quit when another editor may have written its own
// meanwhile: ours first, then those the file gained since we read it (onDisk entries
// not in atStart), at most MaxRecentSkins. One we took out stays out.
QStringList mergedRecentSkins(const QStringList& ours, const QStringList& atStart,
                              const QStringList& onDisk);

// Writes the keys in table order, booleans as "1"/"0". Other sections and unknown
// keys of an existing file are kept. Throws std::runtime_error naming the file on failure.
void SaveSettings(const QString& iniPath, const ProgramSettings& settings);
