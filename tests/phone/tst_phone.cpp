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
    QImage picture(int(alphaRows.first().size()), int(alphaRows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(10, 20, 30, alphaRows[y][x]));

    const QRegion shape = phoneShape(picture);
    QCOMPARE(QList<QRect>(shape.begin(), shape.end()), rects);
}

void TestPhone::phoneWindowPlace_centresBesideMain_data()
{
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<int>("phoneHeight");
    QTest::addColumn<QPoint>("place");

    QTest::newRow("phone taller than main") << QRect(100, 200, 360, 272) << 400 << QPoint(480, 136);
    QTest::newRow("odd negative difference rounds toward zero")
        << QRect(0, 0, 100, 272) << 401 << QPoint(120, -64);
    QTest::newRow("phone shorter than main, odd difference")
        << QRect(-50, 10, 300, 300) << 101 << QPoint(270, 109);
}

void TestPhone::phoneWindowPlace_centresBesideMain()
{
    QFETCH(QRect, mainFrame);
    QFETCH(int, phoneHeight);
    QFETCH(QPoint, place);
    QCOMPARE(phoneWindowPlace(mainFrame, phoneHeight), place);
}

// A wide screen and a smaller one to its right, each with a panel along its top.
const QList<QRect> TwoScreens{QRect(0, 30, 1280, 994), QRect(1280, 30, 1024, 738)};
constexpr QSize MainSize(353, 272);

void TestPhone::reachablePlace_pullsLostWindowsBack_data()
{
    QTest::addColumn<QPoint>("wanted");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("on the first screen") << QPoint(100, 100) << QPoint(100, 100);
    QTest::newRow("on the second screen") << QPoint(1400, 50) << QPoint(1400, 50);
    QTest::newRow("across both screens") << QPoint(1100, 300) << QPoint(1100, 300);
    QTest::newRow("caption holdable at the right edge")
        << QPoint(2304 - 60, 100) << QPoint(2304 - 60, 100);
    QTest::newRow("far to the left") << QPoint(-99999, 100) << QPoint(0, 100);
    QTest::newRow("far to the right") << QPoint(3000, 300) << QPoint(2304 - 353, 300);
    QTest::newRow("far below: the nearer first screen")
        << QPoint(1500, 5000) << QPoint(1280 - 353, 1024 - 272);
    QTest::newRow("caption under the panel") << QPoint(100, 10) << QPoint(100, 30);
    QTest::newRow("a sliver at the right edge")
        << QPoint(2304 - 20, 100) << QPoint(2304 - 353, 100);
    QTest::newRow("far up and left") << QPoint(-5000, -5000) << QPoint(0, 30);
}

void TestPhone::reachablePlace_pullsLostWindowsBack()
{
    QFETCH(QPoint, wanted);
    QFETCH(QPoint, place);
    QCOMPARE(reachablePlace(QRect(wanted, MainSize), TwoScreens), place);
}

void TestPhone::keepInside_keepsPhoneOnMainScreen_data()
{
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QSize>("phoneSize");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("tall phone beside a main window at the top")
        << QRect(QPoint(100, 30), MainSize) << QSize(250, 540) << QPoint(473, 30);
    QTest::newRow("room enough: placed as beside")
        << QRect(QPoint(100, 400), MainSize) << QSize(250, 540) << QPoint(473, 266);
    QTest::newRow("main window at the right edge of its screen")
        << QRect(QPoint(1280 - 353, 400), MainSize) << QSize(250, 540) << QPoint(1030, 266);
    QTest::newRow("main window on the second screen, near its bottom")
        << QRect(QPoint(1400, 700), MainSize) << QSize(250, 540) << QPoint(1773, 228);
}

void TestPhone::keepInside_keepsPhoneOnMainScreen()
{
    QFETCH(QRect, mainFrame);
    QFETCH(QSize, phoneSize);
    QFETCH(QPoint, place);
    const QRect beside(phoneWindowPlace(mainFrame, phoneSize.height()), phoneSize);
    QCOMPARE(keepInside(beside, availableAreaAt(mainFrame.center(), TwoScreens)), place);
}

QTEST_MAIN(TestPhone)
