#pragma once

#include "LangRows.h"

#include <QString>
#include <QStringList>

// The interface texts of one language: Row::Count rows, built into the program as the 8-bit
// tables LANG_0 (Czech), LANG_1 (English) and LANG_2 (Russian).
class LanguageTable
{
public:
    static constexpr int RowCount = Row::Count;

    // Replaces the rows with the table of that language. Throws std::runtime_error when
    // the program has no such table; the rows held before then stay.
    void load(int language);

    // The row as stored, backslash-n pairs included; empty when n is out of range.
    QString row(int n) const;

    // The language last loaded, or -1 before the first load.
    int language() const { return m_language; }

    // The locale name of a language (cs, en, ru), for the system's own dialog texts.
    static QString localeName(int language);

private:
    QStringList m_rows;
    int m_language = -1;
};

// Turns every backslash-n pair into a line feed, from left to right.
QString ExpandLineBreaks(const QString& text);
