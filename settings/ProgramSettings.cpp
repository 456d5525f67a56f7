#include "ProgramSettings.h"

#include "IniFile.h"

#include <QDir>
#include <QLocale>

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

namespace {

QString numberedKey(const SettingKey& key, int n)
{
    return QString::fromLatin1(key.name) + QString::number(n);
}

// Ours: a key of the table, or a numbered key of a list of the table.
bool isOurKey(const QString& name)
{
    for (const SettingKey& k : SettingKeys) {
        const QLatin1String base(k.name);
        if (name.compare(base, Qt::CaseInsensitive) == 0) return true;
        if (std::holds_alternative<QStringList ProgramSettings::*>(k.field) &&
            name.startsWith(base, Qt::CaseInsensitive)) {
            bool ok = false;
            name.mid(base.size()).toInt(&ok, 10);
            if (ok) return true;
        }
    }
    return false;
}

} // namespace

int firstStartLanguage(const QStringList& uiLanguages)
{
    if (uiLanguages.isEmpty()) return 1;
    switch (QLocale(uiLanguages.first()).language()) {
    case QLocale::Czech:
        return 0;
    case QLocale::Russian:
        return 2;
    default:
        return 1;
    }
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
                       [&](QStringList ProgramSettings::*f) {
                           QStringList list;
                           for (int n = 1; n <= MaxRecentSkins; ++n) {
                               const auto item = ini.value(SettingsSection, numberedKey(key, n));
                               if (item && !item->isEmpty() && !list.contains(*item)) list << *item;
                           }
                           if (!list.isEmpty()) s.*f = list;
                       },
                   },
                   key.field);
    }
    if (s.Language < 0 || s.Language >= LanguageCount) s.Language = 0;
    if (s.Depth < 0 || s.Depth >= int(ColourDepths.size())) s.Depth = defaults.Depth;
    if (s.Focus < FocusMinimum || s.Focus > FocusMaximum) s.Focus = defaults.Focus;
    return s;
}

void addRecentSkin(ProgramSettings& settings, const QString& path)
{
    settings.RecentSkins.removeAll(path);
    settings.RecentSkins.prepend(path);
    while (settings.RecentSkins.size() > MaxRecentSkins)
        settings.RecentSkins.removeLast();
}

QStringList mergedRecentSkins(const QStringList& ours, const QStringList& atStart,
                              const QStringList& onDisk)
{
    QStringList merged = ours;
    for (const QString& path : onDisk)
        if (!atStart.contains(path) && !merged.contains(path)) merged.append(path);
    return merged.mid(0, MaxRecentSkins);
}

void SaveSettings(const QString& iniPath, const ProgramSettings& settings)
{
    IniFile ini = IniFile::read(iniPath);
    IniSection& section = ini.sectionOrAppend(SettingsSection);
    // A comment line goes back before the key it stood before; one before a key of
    // ours that is no longer written comes after our keys, those at the end stay last.
    QList<std::pair<QString, QList<IniKey>>> commentsBeforeOurs;
    QList<IniKey> others; // keys we do not know, with their comments
    QList<IniKey> pending;
    for (const IniKey& old : std::as_const(section.keys)) {
        if (old.comment) {
            pending.append(old);
        } else if (isOurKey(old.name)) {
            if (!pending.isEmpty()) commentsBeforeOurs.append({old.name.toCaseFolded(), pending});
            pending.clear();
        } else {
            others += pending;
            others.append(old);
            pending.clear();
        }
    }
    QList<IniKey> keys;
    for (const SettingKey& key : SettingKeys) {
        const auto add = [&](const QString& name, const QString& text) {
            if (!key.writtenWhenEmpty && text.isEmpty()) return;
            const QString folded = name.toCaseFolded();
            for (auto& [before, comments] : commentsBeforeOurs) {
                if (before == folded) {
                    keys += comments;
                    comments.clear();
                }
            }
            keys.append({name, text});
        };
        std::visit(
            Overloaded{
                [&](bool ProgramSettings::*f) { add(key.name, settings.*f ? "1" : "0"); },
                [&](int ProgramSettings::*f) { add(key.name, QString::number(settings.*f)); },
                [&](QString ProgramSettings::*f) { add(key.name, settings.*f); },
                [&](QStringList ProgramSettings::*f) {
                    const QStringList& list = settings.*f;
                    for (int n = 1; n <= qMin<int>(list.size(), MaxRecentSkins); ++n)
                        add(numberedKey(key, n), list.at(n - 1));
                },
            },
            key.field);
    }
    for (const auto& [before, comments] : std::as_const(commentsBeforeOurs))
        keys += comments;
    // Keys we do not know stay behind ours, so a hand-added key survives a run.
    keys += others;
    keys += pending;
    section.name = QString::fromLatin1(SettingsSection);
    section.keys = keys;
    ini.write(iniPath);
}
