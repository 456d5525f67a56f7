#include "IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <stdexcept>

namespace {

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

} // namespace

std::optional<QString> IniSection::value(const QString& key) const
{
    for (const IniKey& k : keys)
        if (k.name.compare(key, Qt::CaseInsensitive) == 0) return k.value;
    return std::nullopt;
}

void IniSection::setValue(const QString& key, const QString& value)
{
    for (IniKey& k : keys) {
        if (k.name.compare(key, Qt::CaseInsensitive) == 0) {
            k.value = value;
            return;
        }
    }
    keys.append({key, value});
}

IniFile IniFile::read(const QString& path)
{
    IniFile file;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return file;
    QByteArray text = in.readAll();
    if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
    // Read as the system's profile functions do: a value runs to the end of its line,
    // however long, and a semicolon starts a comment only at the start of a line. So
    // every value SaveSettings writes comes back as it was.
    IniSection* section = nullptr;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[')) {
            const qsizetype end = line.indexOf(']');
            section =
                end < 0 ? nullptr
                        : &file.sectionOrAppend(QString::fromUtf8(line.mid(1, end - 1).trimmed()));
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!section || equals < 1) continue; // keys before any section, or no key at all
        const QString key = QString::fromUtf8(line.left(equals).trimmed());
        // A repeated key must not replace the first value.
        if (!section->value(key))
            section->keys.append({key, QString::fromUtf8(line.mid(equals + 1).trimmed())});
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
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        if (i > 0) text += eol;
        text += '[' + m_sections[i].name.toUtf8() + ']' + eol;
        for (const IniKey& k : m_sections[i].keys)
            text += k.name.toUtf8() + '=' + k.value.toUtf8() + eol;
    }
    return text;
}

void IniFile::write(const QString& path, IniLineEnd lineEnd) const
{
    const QByteArray text = toText(lineEnd);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        throw std::runtime_error(QStringLiteral("%1: cannot write the file (%2)")
                                     .arg(path, out.errorString())
                                     .toStdString());
}
