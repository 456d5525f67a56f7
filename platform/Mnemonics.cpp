/*
 * Gives captions their access keys greedily, in list order: each takes its first candidate letter
 * that no earlier caption holds. Reordering the captions can therefore move the marks.
 */
#include "Mnemonics.h"

#include <QSet>

namespace {

// The places of the letters that may carry the mark: word starts first, then the rest.
QList<qsizetype> candidates(const QString& caption)
{
    QList<qsizetype> starts;
    QList<qsizetype> others;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (!caption[i].isLetterOrNumber()) continue;
        const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
        (wordStart ? starts : others).append(i);
    }
    return starts + others;
}

} // namespace

QStringList withMnemonics(const QStringList& captions)
{
    QSet<QChar> used;
    QStringList marked;
    for (const QString& caption : captions) {
        // Stays -1 when every candidate is taken, and the caption then gets no mark.
        qsizetype chosen = -1;
        // After "Save" has taken s, "Save As" skips its S and becomes "Save &As".
        for (qsizetype i : candidates(caption)) {
            const QChar key = caption[i].toLower();
            if (used.contains(key)) continue;
            used.insert(key);
            chosen = i;
            break;
        }
        QString text;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (i == chosen) text += QLatin1Char('&');
            text += caption[i];
            // An "&" is no letter or number, so it is never the chosen place.
            if (caption[i] == QLatin1Char('&')) text += QLatin1Char('&');
        }
        marked.append(text);
    }
    return marked;
}
