#pragma once

#include <QString>

// Placeholder until the settings file lands: defaults only.
struct ProgramSettings
{
    bool CheckImage = false;
    QString Image = QStringLiteral("Nokia 7610 black");
    bool CheckEditor = false;
    QString EditorPath;
    int Language = 0;
    int PosX = 0;
    int PosY = 0;
};

inline ProgramSettings LoadSettings(const QString&, const ProgramSettings& defaults)
{
    return defaults;
}
inline void SaveSettings(const QString&, const ProgramSettings&) {}
