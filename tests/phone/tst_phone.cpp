/*
 * Checks the shape cut from a picture's alpha values and the place computed for the phone window,
 * against tables of inputs and exact results. Qt Test runs each _data method first, then the test
 * of the same name once per row, which fetches the columns by name and type. No window is opened:
 * pictures and screen areas are plain values.
 */
#include "tst_phone.h"

void TestPhone::phoneShape_takesRunsOfNonZeroAlpha_data()
{
    QTest::addColumn<QList<QList<int>>>("alphaRows");
    QTest::addColumn<QList<QRect>>("rects");

    QTest::newRow("two stretches in a row, the second at the row end")
        << QList<QList<int>>{{255, 255, 0, 0, 9, 255}}
        << QList<QRect>{QRect(0, 0, 2, 1), QRect(4, 0, 2, 1)};
    QTest::newRow("transparent row adds nothing")
        << QList<QList<int>>{{0, 255, 0}, {0, 0, 0}, {255, 0, 0}}
        << QList<QRect>{QRect(1, 0, 1, 1), QRect(0, 2, 1, 1)};
    QTest::newRow("alpha 1 is inside")
        << QList<QList<int>>{{0, 1, 0, 0}} << QList<QRect>{QRect(1, 0, 1, 1)};
    QTest::newRow("single opaque pixel at each end")
        << QList<QList<int>>{{128, 0, 0, 0, 1}}
        << QList<QRect>{QRect(0, 0, 1, 1), QRect(4, 0, 1, 1)};
    QTest::newRow("equal rows join into one rectangle")
        << QList<QList<int>>{{0, 7, 7, 0}, {0, 7, 7, 0}} << QList<QRect>{QRect(1, 0, 2, 2)};
    QTest::newRow("fully transparent") << QList<QList<int>>{{0, 0}, {0, 0}} << QList<QRect>{};
}

void TestPhone::phoneShape_takesRunsOfNonZeroAlpha()
{
    QFETCH(QList<QList<int>>, alphaRows);
    QFETCH(QList<QRect>, rects);
    // The width comes from the first row, so a table entry needs at least one row and all its rows
    // equally long.
    QImage picture(int(alphaRows.first().size()), int(alphaRows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(10, 20, 30, alphaRows[y][x]));

    const QRegion shape = phoneShape(picture);
    // The rectangles must also match in order: QRegion lists them top to bottom, then left to
    // right.
    QCOMPARE(QList<QRect>(shape.begin(), shape.end()), rects);
}

// A wide screen and a smaller one to its right, each with a panel along its top.
const QList<QRect> TwoScreens{QRect(0, 30, 1280, 994), QRect(1280, 30, 1024, 738)};
constexpr QSize MainSize(353, 272);

void TestPhone::placeBeside_keepsPhoneOnMainScreen_data()
{
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QSize>("phoneSize");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("tall phone beside a main window at the top")
        << QRect(QPoint(100, 30), MainSize) << QSize(250, 540) << QPoint(473, 30);
    // The right edge is 100 + 353 = 453, and a gap of 20 gives x = 473. The middle is 400 + 136 =
    // 536, less half of 540 gives y = 266.
    QTest::newRow("room enough: centred beside it")
        << QRect(QPoint(100, 400), MainSize) << QSize(250, 540) << QPoint(473, 266);
    QTest::newRow("main window at the right edge of its screen: on its left")
        << QRect(QPoint(1280 - 353, 400), MainSize) << QSize(250, 540) << QPoint(657, 266);
    // Centring would give y = 366 and a bottom at 906, but the area ends at 768, so y becomes 768
    // - 540 = 228.
    QTest::newRow("main window on the second screen, near its bottom")
        << QRect(QPoint(1400, 500), MainSize) << QSize(250, 540) << QPoint(1773, 228);
    QTest::newRow("main window at the right edge of the second screen: on its left")
        << QRect(QPoint(2304 - 353, 100), MainSize) << QSize(250, 540) << QPoint(1681, 30);
}

void TestPhone::placeBeside_keepsPhoneOnMainScreen()
{
    QFETCH(QRect, mainFrame);
    QFETCH(QSize, phoneSize);
    QFETCH(QPoint, place);
    const QRect area = availableAreaAt(mainFrame.center(), TwoScreens);
    QCOMPARE(placeBeside(phoneSize, mainFrame, area, GapToOwner).topLeft(), place);
}

QTEST_MAIN(TestPhone)
