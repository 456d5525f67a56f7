/*
 * Loads one language's table from the program's resources, decodes it from its code page and
 * serves the rows by number. The language number picks both the resource and the code page. Until
 * a load() succeeds, row() gives empty text. Backslash-n pairs stay in the rows until
 * ExpandLineBreaks() is applied.
 */
#include "LanguageTable.h"

#include <iterator>

#include <QFile>
#include <QStringDecoder>
#include <stdexcept>

namespace {

// SYNC: the code pages resources/lang/src/build_tables.py encodes with.
constexpr const char* TableEncodings[] = {"windows-1250", "windows-1252", "windows-1251"};

} // namespace

void LanguageTable::load(int language)
{
    const QString name = QStringLiteral(":/lang/LANG_%1").arg(language);
    QFile file(name);
    // The range test also keeps the index into TableEncodings below within bounds.
    if (language < 0 || language >= int(std::size(TableEncodings)) ||
        !file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("%1: no language table of number %2")
                                     .arg(name)
                                     .arg(language)
                                     .toStdString());
    QStringDecoder decode(TableEncodings[language]);
    if (!decode.isValid())
        throw std::runtime_error(QStringLiteral("%1: this build cannot decode %2")
                                     .arg(name, TableEncodings[language])
                                     .toStdString());
    const QString text = decode(file.readAll());
    // Members change only after the last throw, so a failed load keeps the old rows and language
    // together.
    m_rows = text.split(QStringLiteral("\r\n"));
    m_language = language;
}

QString LanguageTable::row(int n) const
{
    return n >= 0 && n < m_rows.size() ? m_rows[n] : QString();
}

QString ExpandLineBreaks(const QString& text)
{
    // Pairs never overlap and a line feed never forms a new pair, so one left-to-right
    // replacement equals taking the first pair again and again.
    QString result = text;
    // Two backslashes before an n leave one backslash and a line feed.
    return result.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

QString LanguageTable::localeName(int language)
{
    // Same order as TableEncodings: 0 is cs, in windows-1250.
    static const char* const names[] = {"cs", "en", "ru"};
    return language >= 0 && language < int(std::size(names)) ? QString::fromLatin1(names[language])
                                                             : QString();
}
