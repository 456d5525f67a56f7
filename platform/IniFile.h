#pragma once

#include <QList>
#include <QString>
#include <optional>

// One "key=value" line of an INI file, or a comment line (";" or "#") kept as it
// was read: then name holds the whole line and no lookup ever finds it.
struct IniKey
{
    QString name;
    QString value;
    bool comment = false;
};

// One section with its keys in the order they appear (or are to be written).
struct IniSection
{
    QString name;
    QList<IniKey> keys;

    // Case-insensitive, first occurrence wins (as the Windows profile functions do).
    std::optional<QString> value(const QString& key) const;
    // Replaces the value of an existing key in place, or appends the key.
    void setValue(const QString& key, const QString& value);
    // True for a key line of that name (never for a comment).
    static bool isKey(const IniKey& line, const QString& key);
};

enum class IniLineEnd {
    Lf,
    CrLf,
    Native, // CR LF on Windows, LF elsewhere
};

// The bytes that end a line written that way.
QByteArray lineEndBytes(IniLineEnd lineEnd);

// An INI file's text line by line, each line with the end it had, for a writer that
// changes only its own lines and gives every other byte back as it was.
struct IniLines
{
    struct Line
    {
        QByteArray text; // without its line end
        QByteArray end;  // "\n", "\r\n", or empty for a last line without one
    };
    QByteArray bom; // the UTF-8 mark the file started with, if any
    QList<Line> lines;

    static IniLines split(const QByteArray& content);
    // Every line but the last is given an end, so lines moved about never run together.
    QByteArray join() const;
    // The end a new line takes: the file's first, or the platform's for a file without one.
    QByteArray newLineEnd() const;
};

// What the reader makes of one line (spaces at either end do not count).
bool iniStartsSection(QByteArrayView line);                 // "[" first: it ends the section before
std::optional<QString> iniSectionName(QByteArrayView line); // "[name]", else none
bool iniIsNote(QByteArrayView line);                        // blank, or a ";" or "#" comment
std::optional<QString> iniKeyName(QByteArrayView line);     // "key=value", else none
// False for a text that would not read back as it stands in a key line (a line
// break or another control character in it, a space at either end).
bool iniReadsBackAsWritten(const QString& text);

// An INI file held in memory: sections in file order, keys in file order.
// Reading and writing are our own, so the order stays the caller's.
class IniFile
{
public:
    // A missing or unreadable file reads as an empty one. Text is taken as UTF-8; bytes
    // that are not are kept (textFromBytes in FileNames.h) and written back unchanged.
    // With onlySection, the other sections are passed over unread.
    static IniFile read(const QString& path, const QString& onlySection = QString());
    // The same from the file's bytes.
    static IniFile fromText(const QByteArray& content, const QString& onlySection = QString());

    const QList<IniSection>& sections() const { return m_sections; }
    QStringList sectionNames() const;

    // Case-insensitive section lookup; nullptr when absent.
    const IniSection* section(const QString& name) const;
    IniSection& sectionOrAppend(const QString& name);

    std::optional<QString> value(const QString& section, const QString& key) const;

    // The file text exactly as write() puts it on disk. A key whose name or value would
    // not read back as it stands (a line break or another control character in it, a
    // space at either end) is left out, so no value can make lines of its own.
    QByteArray toText(IniLineEnd lineEnd = IniLineEnd::Native) const;
    // Writes through QSaveFile, so a failed write leaves the old file whole.
    // Throws std::runtime_error naming the file.
    void write(const QString& path, IniLineEnd lineEnd = IniLineEnd::Native) const;

private:
    friend class IniReader;
    QList<IniSection> m_sections;
    QStringList m_leadingComments; // comment lines before the first section
};
