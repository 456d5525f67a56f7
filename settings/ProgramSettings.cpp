#include "ProgramSettings.h"

#include "FileNames.h"
#include "IniFile.h"
#include "System.h"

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
    // Only the lines of our own keys are written anew; every other line of the file
    // (other sections, notes, keys we do not know, lines we cannot read) and every
    // line end comes back byte for byte.
    QByteArray content;
    try {
        content = readFileWhole(iniPath);
    } catch (const std::exception&) {
        // Missing, or not a file to read: written afresh.
    }
    IniLines file = IniLines::split(content);
    const QByteArray eol = file.newLineEnd();
    using Line = IniLines::Line;

    // Ours, in the table's order.
    QList<std::pair<QString, Line>> ours;
    for (const SettingKey& key : SettingKeys) {
        const auto add = [&](const QString& name, const QString& text) {
            if (!key.writtenWhenEmpty && text.isEmpty()) return;
            if (!iniReadsBackAsWritten(name) || !iniReadsBackAsWritten(text)) return;
            ours.append({name.toCaseFolded(), {bytesFromText(name + '=' + text), eol}});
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
    const auto isOurLine = [](const Line& line) {
        const std::optional<QString> key = iniKeyName(line.text);
        return key && isOurKey(*key);
    };

    QList<Line> out;
    bool placed = false;
    for (qsizetype i = 0; i < file.lines.size();) {
        const std::optional<QString> name = iniSectionName(file.lines[i].text);
        out.append(file.lines[i++]);
        if (!name || name->compare(QLatin1String(SettingsSection), Qt::CaseInsensitive) != 0)
            continue;
        QList<Line> body;
        while (i < file.lines.size() && !iniStartsSection(file.lines[i].text))
            body.append(file.lines[i++]);
        if (placed) {
            // A second section of our name: the reader takes our keys from the first.
            for (const Line& line : std::as_const(body))
                if (!isOurLine(line)) out.append(line);
            continue;
        }
        placed = true;
        // A note goes back before the key it stood before; one before a key of ours
        // that is no longer written comes after our keys, those at the end stay last.
        QList<std::pair<QString, QList<Line>>> notesBeforeOurs;
        QList<Line> others; // lines we do not own, with their notes
        QList<Line> pending;
        for (const Line& line : std::as_const(body)) {
            if (iniIsNote(line.text)) {
                pending.append(line);
            } else if (isOurLine(line)) {
                if (!pending.isEmpty())
                    notesBeforeOurs.append({iniKeyName(line.text)->toCaseFolded(), pending});
                pending.clear();
            } else {
                others += pending;
                others.append(line);
                pending.clear();
            }
        }
        for (const auto& [folded, line] : std::as_const(ours)) {
            for (auto& [before, notes] : notesBeforeOurs) {
                if (before == folded) {
                    out += notes;
                    notes.clear();
                }
            }
            out.append(line);
        }
        for (const auto& [before, notes] : std::as_const(notesBeforeOurs))
            out += notes;
        // Keys we do not know stay behind ours, so a hand-added key survives a run.
        out += others;
        out += pending;
    }
    if (!placed) {
        if (!out.isEmpty()) out.append({{}, eol}); // a blank line before our section
        out.append({QByteArray("[") + SettingsSection + ']', eol});
        for (const auto& [folded, line] : std::as_const(ours))
            out.append(line);
    }
    file.lines = out;
    writeFileWhole(iniPath, file.join());
}
