/*
 * Checks the about box: its texts, the geometry and fonts of its labels, the web link and the ways
 * to close it. Each test builds its own TfmAbout from a LanguageTable and a made-up main window
 * frame, so no main window is needed. Tests that read only texts and geometry never show the box;
 * those that click or press keys show it first.
 */
#include "tst_phone.h"

#include "TestWindows.h"
#include "Version.h"

void TestPhone::about_showsEnglishTexts()
{
    LanguageTable lang;
    lang.load(1);
    const QRect mainFrame(0, 100, 353, 283);
    TfmAbout box(lang, mainFrame);
    QCOMPARE(box.size(), QSize(TfmAbout::ClientWidth, TfmAbout::ClientHeight));
    QCOMPARE(box.windowTitle(), QStringLiteral("About..."));
    QCOMPARE(box.la6->text(), QStringLiteral("(for Parlo v0.1.7b)"));
    const QStringList lines = box.la2->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.first(), QStringLiteral("This is the program which helps to"));
    QCOMPARE(box.la5->text().count(QLatin1Char('\n')), 1);
    QCOMPARE(box.btOK->text(), QStringLiteral("OK"));
    QCOMPARE(box.la1->text(), QStringLiteral("Lumaplate Editor v 0.5"));
    QCOMPARE(box.la3->text(), QStringLiteral("Parlo"));
    // The literals are joined at compile time, so LUMAPLATE_COPYRIGHT must itself be a string
    // literal, not a variable. The same holds for the licence below.
    QCOMPARE(box.la4->text(), QStringLiteral("\u00a9 " LUMAPLATE_COPYRIGHT));
    QCOMPARE(box.la7->text(), QStringLiteral("License: " LUMAPLATE_LICENSE));
    QVERIFY(box.la1->font().bold());
    // pixelSize() is -1 for a font set in points, so this also requires the size to be set in
    // pixels.
    QCOMPARE(box.la1->font().pixelSize(), 16);
    // Beside the main window, where the 800-pixel test screen has room for it.
    QVERIFY(box.frameGeometry().left() > mainFrame.right());
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(box.frameGeometry()));
}

void TestPhone::about_labelPlacesAndFonts_data()
{
    QTest::addColumn<QPoint>("place"); // within the panel; labels size themselves
    // The copyright line grows to the left from the right end of its place.
    QTest::addColumn<bool>("keepsRight");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    // Each row name is also the object name by which the test finds the label, so renaming a row
    // or a label breaks the lookup.
    QTest::newRow("la1") << QPoint(168, 16) << false << 16 << true;
    QTest::newRow("la6") << QPoint(264, 32) << false << 11 << false;
    QTest::newRow("la2") << QPoint(136, 48) << false << 13 << false;
    QTest::newRow("la3") << QPoint(320, 78) << false << 15 << false;
    QTest::newRow("la5") << QPoint(136, 112) << false << 11 << false;
    QTest::newRow("la4") << QPoint(304 + 67, 144) << true << 11 << false;
    QTest::newRow("la7") << QPoint(16, 144) << false << 11 << false;
}

void TestPhone::about_labelPlacesAndFonts()
{
    QFETCH(QPoint, place);
    QFETCH(bool, keepsRight);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    LanguageTable lang;
    lang.load(0);
    TfmAbout box(lang, QRect(0, 0, 353, 283));
    const QLabel* label =
        box.Panel->findChild<QLabel*>(QString::fromLatin1(QTest::currentDataTag()));
    // A failed check returns here, before the null pointer is used below.
    QVERIFY(label);
    // QRect's right() is x + width - 1, the last column inside, so 1 is added to get the edge that
    // the table states.
    QCOMPARE(keepsRight ? QPoint(label->geometry().right() + 1, label->y()) : label->pos(), place);
    QCOMPARE(label->font().family(), QStringLiteral("Arial"));
    QCOMPARE(label->font().pixelSize(), pixels);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(box.Panel->geometry(), QRect(8, 8, 385, 169));
    QCOMPARE(box.Image->geometry(), QRect(16, 24, 100, 100));
    QCOMPARE(box.btOK->geometry(), QRect(160, 184, 75, 25));
    QCOMPARE(bool(box.la2->alignment() & Qt::AlignHCenter), true);
    QVERIFY(box.la3->font().underline());
    QCOMPARE(box.la3->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

void TestPhone::about_linkEndsTheDescription_data()
{
    // The rows have to fill an int column named "language", which the test fetches and passes to
    // load().
    addLanguageRows();
}

void TestPhone::about_linkEndsTheDescription()
{
    // The last line of the description ends in blanks where the link sits: its words
    // must stop short of the link, and everything must stay inside the panel.
    QFETCH(int, language);
    LanguageTable lang;
    lang.load(language);
    TfmAbout box(lang, QRect(0, 0, 353, 283));
    const QFontMetrics metrics(box.la2->font());
    // The trailing blanks are kept here because they count towards the width of the line when it
    // is centred; only the copy in words loses them.
    const QString last = box.la2->text().split(QLatin1Char('\n')).last();
    const QString words = QString(last).remove(QRegularExpression(QStringLiteral(" +$")));
    // A centred line wider than its label starts at the label's left edge.
    const int lineLeft =
        box.la2->x() + qMax(0, (box.la2->width() - metrics.horizontalAdvance(last)) / 2);
    // For example, with a label at x = 136 that is 200 wide, a last line of 190 starts at 136 + 5
    // = 141. Words of 165 then end at 306, which is 14 before a link at x = 320 and within the 20
    // allowed.
    const int wordsEnd = lineLeft + metrics.horizontalAdvance(words);
    QVERIFY2(wordsEnd <= box.la3->x(), qPrintable(QString::number(wordsEnd)));
    QVERIFY2(box.la3->x() - wordsEnd <= 20, qPrintable(QString::number(wordsEnd)));
    for (const QLabel* label : {box.la1, box.la2, box.la3, box.la4, box.la5, box.la6, box.la7})
        QVERIFY2(label->geometry().right() < box.Panel->width() - 2,
                 qPrintable(label->objectName()));
    // The licence and the copyright share a line without touching.
    QVERIFY2(box.la7->geometry().right() + 8 < box.la4->x(),
             qPrintable(box.la7->text() + QLatin1Char('|') + box.la4->text()));
}

void TestPhone::about_linkOpensAddressAndStaysOpen()
{
    Browser browser;
    // From here until the handler is unset, https addresses go to the Browser object instead of
    // the desktop. The slot is found by its name as text, so renaming open() would not fail at
    // compile time.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    LanguageTable lang;
    TfmAbout box(lang, QRect(0, 0, 353, 283));
    box.show();

    QCOMPARE(box.la3->toolTip(), QString::fromLatin1(ClientWebAddress));
    QCOMPARE(box.la3->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(box.la3, Qt::LeftButton);
    // From the keyboard: Tab from OK reaches the link, Space or Enter opens it.
    box.btOK->setFocus();
    QTest::keyClick(box.btOK, Qt::Key_Tab);
    // The focus is only noted here and checked after the handler is unset, because a failing
    // QVERIFY would leave the function at once. The keys below go straight to the link, whether or
    // not it has the focus.
    const bool linkFocused = box.focusWidget() == box.la3;
    QTest::keyClick(box.la3, Qt::Key_Space);
    QTest::keyClick(box.la3, Qt::Key_Return);
    // The handler is a local object, so it must be unregistered before it goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    const QUrl address(QString::fromLatin1(ClientWebAddress));
    // One address each for the click, Space and Return. The parentheses keep the commas of the
    // list from splitting the macro's arguments.
    QCOMPARE(browser.opened, (QList<QUrl>{address, address, address}));
    QVERIFY(linkFocused);
    QVERIFY(box.isVisible());
}

void TestPhone::about_closes_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Escape") << true;
    QTest::newRow("OK") << false;
}

void TestPhone::about_closes()
{
    QFETCH(bool, byEscape);
    LanguageTable lang;
    TfmAbout box(lang, QRect(0, 0, 353, 283));
    box.show();
    // Takes the focus off OK, so that closing does not depend on the button having it.
    box.la2->setFocus();
    if (byEscape)
        QTest::keyClick(&box, Qt::Key_Escape);
    else
        QTest::mouseClick(box.btOK, Qt::LeftButton);
    // isVisible() is false after hiding as well as after closing, so either way of dismissing the
    // box passes.
    QVERIFY(!box.isVisible());
}
