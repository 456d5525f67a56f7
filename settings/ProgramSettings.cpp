#include "ProgramSettings.h"

#include "IniFile.h"

#include <QDir>
#include <algorithm>
#include <optional>

namespace {

template <class... F> struct Overloaded : F...
{
    using F::operator()...;
};

std::optional<int> toInt(const std::optional<QString>& text)
{
    if (!text) return std::nullopt;
    bool ok = false;
    const int v = text->toInt(&ok, 10);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

QString settingsFilePath(const QString& programFolder)
{
    return programFolder + QDir::separator() + QStringLiteral("set.ini");
}

ProgramSettings LoadSettings(const QString& iniPath, const ProgramSettings& defaults)
{
    const IniFile ini = IniFile::read(iniPath, QString::fromLatin1(SettingsSection));
    ProgramSettings s = defaults;
    for (const SettingKey& key : SettingKeys) {
        const std::optional<QString> text = ini.value(SettingsSection, key.name);
        std::visit(Overloaded{
                       [&](bool ProgramSettings::*f) {
                           if (const auto v = toInt(text)) s.*f = *v != 0;
                       },
                       [&](int ProgramSettings::*f) {
                           if (const auto v = toInt(text)) s.*f = *v;
                       },
                       [&](QString ProgramSettings::*f) {
                           if (text) s.*f = *text;
                       },
                   },
                   key.field);
    }
    if (s.Language < 0 || s.Language >= LanguageCount) s.Language = 0;
    if (s.Depth < 0 || s.Depth >= DepthItemCount) s.Depth = defaults.Depth;
    if (s.Focus < 0 || s.Focus > FocusMaximum) s.Focus = defaults.Focus;
    return s;
}

void SaveSettings(const QString& iniPath, const ProgramSettings& settings)
{
    IniFile ini = IniFile::read(iniPath);
    IniSection& section = ini.sectionOrAppend(SettingsSection);
    QList<IniKey> keys;
    for (const SettingKey& key : SettingKeys) {
        const QString text = std::visit(
            Overloaded{
                [&](bool ProgramSettings::*f) { return QString(settings.*f ? "1" : "0"); },
                [&](int ProgramSettings::*f) { return QString::number(settings.*f); },
                [&](QString ProgramSettings::*f) { return settings.*f; },
            },
            key.field);
        keys.append({QString::fromLatin1(key.name), text});
    }
    // Keys we do not know stay behind ours, so a hand-added key survives a run.
    for (const IniKey& old : section.keys) {
        const bool ours =
            std::any_of(std::begin(SettingKeys), std::end(SettingKeys), [&](const SettingKey& k) {
                return old.name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0;
            });
        if (!ours) keys.append(old);
    }
    section.name = QString::fromLatin1(SettingsSection);
    section.keys = keys;
    ini.write(iniPath);
}
