/*
 * Draws two centred lines of text on the card of a built-in picture. startLineFont picks a size
 * for each line separately, and drawCentred measures the line with that same font to find its left
 * edge.
 */
#include "StartPicture.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int CentreX = StartCardLeft + StartCardWidth / 2;
constexpr int TitleBaseline = 177;
constexpr int ShortcutBaseline = 193;
constexpr int SmallestPixelSize = 8;

// A text 100 pixels wide starts at x = 88 - 50 = 38. The baseline is the y the letters stand on,
// not their top.
void drawCentred(QPainter& p, int baseline, const QString& text, const QFont& font, QRgb colour)
{
    p.setFont(font);
    p.setPen(QColor(colour));
    const int width = QFontMetrics(font).horizontalAdvance(text);
    p.drawText(QPoint(CentreX - width / 2, baseline), text);
}

} // namespace

QImage startPicture()
{
    return QImage(QStringLiteral(":/pictures/LOGO.png"));
}

QString startShortcutLine(const StartWords& words)
{
    return words.openShortcut + QStringLiteral(" \u00b7 ") + words.newShortcut;
}

QFont startLineFont(const QString& text, int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Light hinting keeps each letter's designed width, so a line measures alike on every
    // system (full hinting, FreeType's default on Windows, rounds letters wider).
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setBold(bold);
    // From 11 this tries 11, 10, 9 and 8; a line still too wide at 8 keeps that size and runs past
    // the room.
    for (int size = pixelSize; size >= SmallestPixelSize; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= StartLineRoom) break;
    }
    return font;
}

QImage startPicture(const StartWords& words)
{
    // QPainter cannot draw on an indexed image, which a PNG may load as, so the words go on a
    // 32-bit copy.
    QImage picture = startPicture().convertToFormat(QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QString shortcuts = startShortcutLine(words);
    drawCentred(p, TitleBaseline, words.title, startLineFont(words.title, 11, true),
                qRgb(36, 44, 66));
    drawCentred(p, ShortcutBaseline, shortcuts, startLineFont(shortcuts, 10, false),
                qRgb(96, 110, 140));
    return picture;
}
