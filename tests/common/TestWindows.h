#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

// A menu caption as it reads on screen: without the mark of its keyboard letter.
inline QString shownText(QString caption)
{
    caption.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    caption.remove(QLatin1Char('&'));
    return caption.replace(QChar(0xE000), QLatin1Char('&'));
}

// The language column of a _data table: one row for each of the three tables.
inline void addLanguageRows()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Czech") << 0;
    QTest::newRow("English") << 1;
    QTest::newRow("Russian") << 2;
}

// The font the program sets for its fixed-pixel windows, for as long as it lives;
// texts are measured in it so that they fit on every machine alike.
class FixedPixelFont
{
public:
    FixedPixelFont() : m_before(QApplication::font())
    {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    }
    ~FixedPixelFont() { QApplication::setFont(m_before); }
    FixedPixelFont(const FixedPixelFont&) = delete;
    FixedPixelFont& operator=(const FixedPixelFont&) = delete;

private:
    QFont m_before;
};

// The room the style leaves a check box's or radio button's text beside its indicator.
inline QRect textRoom(const QAbstractButton* button, QStyle::SubElement contents)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(contents, &option, button);
}
