#pragma once

#include <QString>
#include <QStringList>

// Placeholder until the language tables land: rows read as their numbers.
class LanguageTable
{
public:
    static constexpr int RowCount = 86;
    void load(int language) { language_ = language; }
    QString row(int n) const { return QStringLiteral("#%1").arg(n); }
    int language() const { return language_; }

private:
    int language_ = 0;
};

inline QString ExpandLineBreaks(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return out;
}
