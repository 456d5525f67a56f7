#include "IniFile.h"

#include "FileNames.h"
#include "System.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <stdexcept>

QByteArray lineEndBytes(IniLineEnd lineEnd)
{
    switch (lineEnd) {
    case IniLineEnd::Lf:
        return "\n";
    case IniLineEnd::CrLf:
        return "\r\n";
    case IniLineEnd::Native:
        break;
    }
#ifdef Q_OS_WIN
    return "\r\n";
#else
    return "\n";
#endif
}

// A line break in a value would end it and start a line of its own (another key);
// other control characters and spaces at the ends would not come back as written.
bool iniReadsBackAsWritten(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return text.isEmpty() || (text.front() != QLatin1Char(' ') && text.back() != QLatin1Char(' '));
}

bool iniStartsSection(QByteArrayView line)
{
    return line.trimmed().startsWith('[');
}

std::optional<QString> iniSectionName(QByteArrayView line)
{
    line = line.trimmed();
    if (!line.startsWith('[')) return std::nullopt;
    const qsizetype close = line.indexOf(']');
    if (close < 0) return std::nullopt;
    return textFromBytes(line.sliced(1, close - 1).trimmed());
}

bool iniIsNote(QByteArrayView line)
{
    line = line.trimmed();
    return line.isEmpty() || line.startsWith(';') || line.startsWith('#');
}

std::optional<QString> iniKeyName(QByteArrayView line)
{
    line = line.trimmed();
    if (iniIsNote(line) || line.startsWith('[')) return std::nullopt;
    const qsizetype equals = line.indexOf('=');
    if (equals < 1) return std::nullopt;
    return textFromBytes(line.first(equals).trimmed());
}

IniLines IniLines::split(const QByteArray& content)
{
    IniLines file;
    QByteArrayView text(content);
    if (text.startsWith("\xEF\xBB\xBF")) {
        file.bom = text.first(3).toByteArray();
        text = text.sliced(3);
    }
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.indexOf('\n', from);
        Line line;
        if (end < 0) {
            line.text = text.sliced(from).toByteArray();
            from = text.size();
        } else {
            const bool cr = end > from && text[end - 1] == '\r';
            line.text = text.sliced(from, end - from - (cr ? 1 : 0)).toByteArray();
            line.end = cr ? "\r\n" : "\n";
            from = end + 1;
        }
        file.lines.append(line);
    }
    return file;
}

QByteArray IniLines::newLineEnd() const
{
    for (const Line& l : lines)
        if (!l.end.isEmpty()) return l.end;
    return lineEndBytes(IniLineEnd::Native);
}

QByteArray IniLines::join() const
{
    const QByteArray eol = newLineEnd();
    QByteArray text = bom;
    for (qsizetype i = 0; i < lines.size(); ++i)
        text +=
            lines[i].text + (lines[i].end.isEmpty() && i + 1 < lines.size() ? eol : lines[i].end);
    return text;
}

bool IniSection::isKey(const IniKey& line, const QString& key)
{
    return !line.comment && line.name.compare(key, Qt::CaseInsensitive) == 0;
}

std::optional<QString> IniSection::value(const QString& key) const
{
    for (const IniKey& k : keys)
        if (isKey(k, key)) return k.value;
    return std::nullopt;
}

void IniSection::setValue(const QString& key, const QString& value)
{
    for (IniKey& k : keys) {
        if (isKey(k, key)) {
            k.value = value;
            return;
        }
    }
    keys.append({key, value});
}

namespace {

// The keys a section has had so far, by case-folded name once there are many:
// a short section is searched in place, a long one through a set.
struct SeenKeys
{
    QSet<QString> folded;

    bool addIfNew(IniSection& section, const QString& key)
    {
        constexpr qsizetype SearchInPlaceUpTo = 16;
        if (section.keys.size() < SearchInPlaceUpTo) {
            if (section.value(key)) return false;
        } else {
            if (folded.isEmpty())
                for (const IniKey& k : std::as_const(section.keys))
                    if (!k.comment) folded.insert(k.name.toCaseFolded());
            const qsizetype before = folded.size();
            folded.insert(key.toCaseFolded());
            if (folded.size() == before) return false;
        }
        return true;
    }
};

} // namespace

IniFile IniFile::read(const QString& path, const QString& onlySection)
{
    // A pipe, a device or a huge file reads as a missing one, without waiting.
    QByteArray content;
    try {
        content = readFileWhole(path);
    } catch (const std::exception&) {
        return IniFile();
    }
    return fromText(content, onlySection);
}

IniFile IniFile::fromText(const QByteArray& content, const QString& onlySection)
{
    IniFile file;
    QByteArrayView text(content);
    if (text.startsWith("\xEF\xBB\xBF")) text = text.sliced(3);
    // Read as the system's profile functions do: a value runs to the end of its line,
    // however long, and a semicolon starts a comment only at the start of a line. So
    // every value SaveSettings writes comes back as it was.
    // Sections and keys already seen are found by hashing, never by a search of all
    // before them, so a file of any size reads in time that grows with its length alone.
    QHash<QString, qsizetype> sectionAt;
    QList<SeenKeys> seen;
    // Room for every section at once: growing a large table step by step costs more
    // than the reading itself.
    const qsizetype sectionLines = text.count("\n[") + 1;
    sectionAt.reserve(sectionLines);
    seen.reserve(sectionLines);
    file.m_sections.reserve(sectionLines);
    qsizetype current = -1;
    bool beforeSections = true;
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype end = text.indexOf('\n', from);
        if (end < 0) end = text.size();
        const QByteArrayView line = text.sliced(from, end - from).trimmed();
        from = end + 1;
        if (line.isEmpty()) continue;
        if (line.startsWith(';') || line.startsWith('#')) {
            // Kept where it stands, so a note the user wrote survives a write back.
            if (current >= 0)
                file.m_sections[current].keys.append({textFromBytes(line), {}, true});
            else if (beforeSections)
                file.m_leadingComments.append(textFromBytes(line));
            continue;
        }
        if (iniStartsSection(line)) {
            beforeSections = false;
            // The writer of set.ini asks the same function which lines are headers.
            const std::optional<QString> header = iniSectionName(line);
            if (!header) {
                current = -1;
                continue;
            }
            const QString& name = *header;
            if (!onlySection.isNull() && name.compare(onlySection, Qt::CaseInsensitive) != 0) {
                current = -1;
                continue;
            }
            const qsizetype before = sectionAt.size();
            qsizetype& at = sectionAt[name.toCaseFolded()];
            if (sectionAt.size() > before) {
                at = file.m_sections.size();
                file.m_sections.append({name, {}});
                seen.append(SeenKeys());
            }
            current = at;
            continue;
        }
        if (current < 0) continue; // keys before any section
        const std::optional<QString> key = iniKeyName(line);
        if (!key) continue;
        const qsizetype equals = line.indexOf('=');
        IniSection& section = file.m_sections[current];
        // A repeated key must not replace the first value.
        if (seen[current].addIfNew(section, *key))
            section.keys.append({*key, textFromBytes(line.sliced(equals + 1).trimmed())});
    }
    return file;
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    for (const IniSection& s : m_sections)
        names.append(s.name);
    return names;
}

const IniSection* IniFile::section(const QString& name) const
{
    for (const IniSection& s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

IniSection& IniFile::sectionOrAppend(const QString& name)
{
    for (IniSection& s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return s;
    m_sections.append({name, {}});
    return m_sections.last();
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    const IniSection* s = this->section(section);
    return s ? s->value(key) : std::nullopt;
}

QByteArray IniFile::toText(IniLineEnd lineEnd) const
{
    const QByteArray eol = lineEndBytes(lineEnd);
    QByteArray text;
    for (const QString& comment : m_leadingComments)
        text += bytesFromText(comment) + eol;
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        if (i > 0) text += eol;
        text += '[' + bytesFromText(m_sections[i].name) + ']' + eol;
        for (const IniKey& k : m_sections[i].keys) {
            if (k.comment)
                text += bytesFromText(k.name) + eol;
            else if (iniReadsBackAsWritten(k.name) && iniReadsBackAsWritten(k.value))
                text += bytesFromText(k.name) + '=' + bytesFromText(k.value) + eol;
        }
    }
    return text;
}

void IniFile::write(const QString& path, IniLineEnd lineEnd) const
{
    const QByteArray text = toText(lineEnd);
    writeFileWhole(path, text);
}
