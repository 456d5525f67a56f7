#include "LanguageTable.h"

#include <iterator>

#include "CodePages.h"

#include <QFile>
#include <stdexcept>

namespace {

// SYNC: the code pages resources/lang/src/build_tables.py encodes with.
constexpr CodePage TableEncodings[] = {CodePage::Windows1250, CodePage::Windows1252,
                                       CodePage::Windows1251};

} // namespace

void LanguageTable::load(int language)
{
    const QString name = QStringLiteral(":/lang/LANG_%1").arg(language);
    QFile file(name);
    if (language < 0 || language >= int(std::size(TableEncodings)) ||
        !file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("%1: no language table of number %2")
                                     .arg(name)
                                     .arg(language)
                                     .toStdString());
    const QString text = decodeCodePage(TableEncodings[language], file.readAll());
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
    return result.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

QString LanguageTable::localeName(int language)
{
    static const char* const names[] = {"cs", "en", "ru"};
    return language >= 0 && language < int(std::size(names)) ? QString::fromLatin1(names[language])
                                                             : QString();
}
