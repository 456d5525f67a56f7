// The editor on displays of every scale and size: every picture of the skin drawn in
// whole blocks of device pixels, the shaped phone frame clean, every window inside its
// screen and beside the window it belongs to. CMake runs this program once for each
// scale factor and screen (QT_SCALE_FACTOR, LUMAPLATE_TEST_SCREEN); the tables below
// are run at the factor and on the screen of that run.

#include "LangRows.h"
#include "MapControls.h"
#include "PixelBlocks.h"
#include "ScriptedPrompts.h"
#include "SourceOverlay.h"
#include "StripLayout.h"
#include "System.h"
#include "TestStrips.h"
#include "TestWindows.h"
#include "TfmAbout.h"
#include "TfmAdjust.h"
#include "TfmBPP.h"
#include "TfmCheck.h"
#include "TfmLoadScrCont.h"
#include "TfmMain.h"
#include "TfmMap.h"
#include "TfmPhone.h"
#include "TfmSet.h"
#include "TfmSheet.h"
#include "TfmZoom.h"
#include "WhenModal.h"
#include "WindowSystem.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

// The screen of this run, in device pixels, and its scale factor.
QSize testScreen()
{
    // Room for every picture at every scale, unless a run says otherwise.
    const QStringList wh = qEnvironmentVariable("LUMAPLATE_TEST_SCREEN", "7680x4800").split('x');
    return {wh.value(0).toInt(), wh.value(1).toInt()};
}

qreal testFactor()
{
    bool ok = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1.0;
}

// Device pixels a skin pixel takes at each factor where the layout asks for 1, 2 and 3
// logical pixels: the nearest whole number, halves rounded up.
struct Blocks
{
    qreal factor;
    int at[3];
};
constexpr Blocks ExpectedBlocks[] = {
    {1.0, {1, 2, 3}}, {1.25, {1, 3, 4}}, {1.5, {2, 3, 5}}, {1.75, {2, 4, 5}},
    {2.0, {2, 4, 6}}, {2.5, {3, 5, 8}},  {3.0, {3, 6, 9}},
};

int expectedBlock(int scale)
{
    for (const Blocks& b : ExpectedBlocks)
        if (qFuzzyCompare(b.factor, testFactor())) return b.at[scale - 1];
    return 0;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

constexpr QSize PhoneSize(200, 400);
constexpr QPoint PhoneScreen(12, 96);

// A patterned phone, opaque but for rounded corners that are wholly transparent.
QImage phonePicture()
{
    QImage phone =
        patterned(PhoneSize.width(), PhoneSize.height(), 9).convertToFormat(QImage::Format_ARGB32);
    constexpr int Radius = 30;
    for (int y = 0; y < phone.height(); ++y)
        for (int x = 0; x < phone.width(); ++x) {
            const int dx = qMax(0, qMax(Radius - x, x - (phone.width() - 1 - Radius)));
            const int dy = qMax(0, qMax(Radius - y, y - (phone.height() - 1 - Radius)));
            if (dx * dx + dy * dy > Radius * Radius) phone.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    return phone;
}

// A portable program folder whose settings show that phone beside the main window.
class ProgramFolder
{
public:
    explicit ProgramFolder(const QByteArray& settings = {})
    {
        QDir(m_dir.path()).mkdir(QStringLiteral("phones"));
        writeFile(m_dir.filePath("phones/list.ini"),
                  "[Patterned]\nFileName=patterned.png\nScreenX=12\nScreenY=96\n");
        phonePicture().save(m_dir.filePath("phones/patterned.png"), "PNG");
        writeFile(m_dir.filePath("set.ini"),
                  "[ProgramSet]\nCheckImage=1\nImage=Patterned\nLanguage=1\n" + settings);
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Where a widget's corner lies in its window's device pixels, rounded.
QPoint deviceCorner(const QWidget* widget)
{
    const QPointF corner =
        QPointF(widget->mapTo(widget->window(), QPoint(0, 0))) * widget->devicePixelRatioF();
    return {qRound(corner.x()), qRound(corner.y())};
}

// The window as it is drawn, one pixel a device pixel.
QImage shot(QWidget* window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// True when the shot shows every pixel of the picture as a block x block square with
// the picture's corner at origin; pixels of the picture with alpha 0 are not looked at.
bool showsInBlocks(const QImage& shot, const QImage& picture, QPoint origin, int block)
{
    const QImage pic = picture.convertToFormat(QImage::Format_ARGB32);
    if (origin.x() < 0 || origin.y() < 0 || origin.x() + pic.width() * block > shot.width() ||
        origin.y() + pic.height() * block > shot.height())
        return false;
    for (int y = 0; y < pic.height() * block; ++y) {
        const auto* want = reinterpret_cast<const QRgb*>(pic.constScanLine(y / block));
        const auto* seen = reinterpret_cast<const QRgb*>(shot.constScanLine(origin.y() + y));
        for (int x = 0; x < pic.width() * block; ++x) {
            const QRgb w = want[x / block];
            if (qAlpha(w) != 0 && seen[origin.x() + x] != (w | 0xFF000000)) return false;
        }
    }
    return true;
}

// Empty when the shot shows the picture in blocks with its corner within two device
// pixels of near; else what is wrong.
QString blockFault(const QImage& shot, const QImage& picture, QPoint near, int block)
{
    if (picture.isNull()) return QStringLiteral("no picture");
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (showsInBlocks(shot, picture, near + QPoint(dx, dy), block)) return {};
    return QStringLiteral("the %1x%2 picture is not shown in %3x%3 blocks near %4,%5")
        .arg(picture.width())
        .arg(picture.height())
        .arg(block)
        .arg(near.x())
        .arg(near.y());
}

// The picture of an image control in its window, in whole blocks; and the control as
// large as those blocks and no larger than a logical pixel more.
QString controlFault(const QImage& windowShot, const ImageControl* image, int block)
{
    const qreal ratio = image->devicePixelRatioF();
    const QSize device = image->picture().size() * block;
    const QSize room = image->size() * ratio;
    if (room.width() < device.width() || room.height() < device.height() ||
        room.width() > device.width() + ratio + 1 || room.height() > device.height() + ratio + 1)
        return QStringLiteral("%1 is %2x%3 device pixels for a picture of %4x%5")
            .arg(image->objectName())
            .arg(room.width())
            .arg(room.height())
            .arg(device.width())
            .arg(device.height());
    return blockFault(windowShot, image->picture(), deviceCorner(image), block);
}

// Every window of the editor lies inside the free area of the screen.
QString outsideFault(const QWidget* window)
{
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (area.contains(frame)) return {};
    return QStringLiteral("%1 at %2,%3 %4x%5 is not inside %6x%7")
        .arg(window->objectName())
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(area.width())
        .arg(area.height());
}

// Beside, not over, the main window where the screen has room for it on either side.
QString overFault(const QWidget* window, const QWidget* main)
{
    const QRect area = main->screen()->availableGeometry();
    const QRect mainFrame = main->frameGeometry();
    const QRect frame = window->frameGeometry();
    const bool room = area.right() - mainFrame.right() >= frame.width() ||
                      mainFrame.left() - area.left() >= frame.width();
    if (!room || !frame.intersects(mainFrame)) return {};
    return QStringLiteral("%1 lies over the main window though there is room beside it")
        .arg(window->objectName());
}

} // namespace

class TestDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void pixelBlock_isTheNearestWholeNumber_data();
    void pixelBlock_isTheNearestWholeNumber();
    void pictures_showWholeBlocks_data();
    void pictures_showWholeBlocks();
    void phoneFrame_shapeLiesOnThePicture();
    void pointing_findsThePixelAndOutlinesItsBlocks();

    void placeBeside_opensBesideTheOwner_data();
    void placeBeside_opensBesideTheOwner();
    void wholeOnScreen_movesWindowsOntoOneScreen_data();
    void wholeOnScreen_movesWindowsOntoOneScreen();
    void windows_openInsideTheScreen_data();
    void windows_openInsideTheScreen();
    void phoneFrame_opensOnTheSideWithRoom_data();
    void phoneFrame_opensOnTheSideWithRoom();
    void allScreens_showsWithoutScrollBarsWhereItFits();
    void mainWindow_takesSmallerBlocksWhereTheScreenIsSmall();

private:
    std::unique_ptr<ScriptedPrompts> m_answers;
};

void TestDisplay::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), testFactor());
    m_answers = std::make_unique<ScriptedPrompts>();
    setPrompts(m_answers.get());
}

void TestDisplay::cleanup()
{
    // A failed check may leave a dialog open.
    while (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
}

void TestDisplay::pixelBlock_isTheNearestWholeNumber_data()
{
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("block");
    for (const Blocks& b : ExpectedBlocks)
        for (int scale = 1; scale <= 3; ++scale)
            QTest::addRow("%g at %d", b.factor, scale) << b.factor << scale << b.at[scale - 1];
    QTest::newRow("never none") << 0.3 << 1 << 1;
}

void TestDisplay::pixelBlock_isTheNearestWholeNumber()
{
    QFETCH(qreal, factor);
    QFETCH(int, scale);
    QFETCH(int, block);
    QCOMPARE(pixelBlock(factor, scale), block);
    // The layout makes room for the blocks, and no more than one logical pixel more.
    const int length = blockedLength(176, block, factor);
    QVERIFY(length * factor >= 176 * block - 1e-9);
    QVERIFY((length - 1) * factor < 176 * block);
}

void TestDisplay::pictures_showWholeBlocks_data()
{
    QTest::addColumn<QString>("picture");
    for (const char* name :
         {"main preview", "zoom 200 %", "zoom 300 %", "phone frame", "all screens 100 %",
          "all screens 200 %", "skin map elements", "import preview and bands",
          "readability swatches", "adjust colours preview"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Every picture of the skin, grabbed at the display's device pixel ratio, shows each
// skin pixel as the same whole square of device pixels.
void TestDisplay::pictures_showWholeBlocks()
{
    QFETCH(QString, picture);
    ProgramFolder folder;
    TfmMain w(folder.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.mmNewClick();
    auto* preview = w.control<ImageControl>("Image");
    QString fault;
    if (picture == u"main preview") {
        preview->setPicture(patterned(176, 208, 1));
        fault = controlFault(shot(&w), preview, expectedBlock(1));
        // A point in the middle of a pixel's block is that pixel, for the mouse.
        const qreal ratio = preview->devicePixelRatioF();
        const QPointF blocks =
            QPointF(deviceCorner(preview)) / ratio - QPointF(preview->mapTo(&w, QPoint()));
        for (const QPoint pixel : {QPoint(0, 0), QPoint(175, 207), QPoint(87, 100)}) {
            const QPointF middle =
                blocks + (QPointF(pixel) + QPointF(0.5, 0.5)) * expectedBlock(1) / ratio;
            if (preview->pixelAt(middle) != pixel)
                fault += QStringLiteral(" pixel %1,%2 is not under its block")
                             .arg(pixel.x())
                             .arg(pixel.y());
        }
    } else if (picture.startsWith(u"zoom")) {
        const int percent = picture.mid(5, 3).toInt();
        TfmZoom zoom(patterned(176, 208, 2), QStringLiteral("t"), w.lang(), &w);
        zoom.zoomTo(percent);
        zoom.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zoom));
        // All of it shows: the screen holds it.
        QCOMPARE(zoom.size(), zoom.Image->size());
        fault = controlFault(shot(&zoom), zoom.Image, expectedBlock(percent / 100));
    } else if (picture == u"phone frame") {
        w.setPhoneFrameVisible(true);
        TfmPhone* phone = w.phoneFrame();
        QVERIFY(QTest::qWaitForWindowExposed(phone));
        const QImage screen = patterned(176, 208, 3);
        w.showInPhoneFrame(screen);
        // The phone and the screen in it on one grid of blocks from the window's corner.
        QImage whole = phonePicture();
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                whole.setPixel(PhoneScreen + QPoint(x, y), screen.pixel(x, y));
        const QImage seen = shot(phone);
        fault = showsInBlocks(seen, whole, QPoint(0, 0), expectedBlock(1))
                    ? QString()
                    : QStringLiteral("the phone is not drawn in blocks from its corner");
    } else if (picture.startsWith(u"all screens")) {
        w.mmAllScreensClick();
        TfmSheet* sheet = w.sheetWindow();
        const int scale = picture.endsWith(u"200 %") ? 2 : 1;
        sheet->setScale(scale);
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        auto* image = sheet->findChild<ImageControl*>();
        QCOMPARE(sheet->sheet(), enlargedPicture(image->picture(), scale));
        fault = controlFault(shot(sheet), image, expectedBlock(scale));
    } else if (picture == u"skin map elements") {
        Skin patternedSkin = w.skin();
        for (const ElementPlace& p : ElementPlaces)
            patternedSkin.element(p.id) = patterned(p.width, p.height, int(p.id) + 4);
        w.session().change(patternedSkin);
        whenModal<TfmMap>([&](TfmMap* map) {
            QApplication::processEvents();
            const QImage seen = shot(map);
            for (const ElementPlace& p : ElementPlaces)
                if (fault.isEmpty())
                    fault = controlFault(seen, mapImage(*map, p.id), expectedBlock(1));
            map->reject();
        });
        w.mmMapClick();
    } else if (picture == u"import preview and bands") {
        TfmLoadScrCont dlg(w.lang(), w.skin(), &w);
        auto* image = dlg.control<ImageControl>("Image");
        image->setPicture(patterned(176, 208, 5));
        // Each band lies on the preview's blocks, over its rows.
        const struct
        {
            ImageControl* overlay;
            int top, height;
        } bands[] = {{dlg.control<ImageControl>("imTop"), 0, 20},
                     {dlg.control<ImageControl>("imBg"), 20, 152},
                     {dlg.control<ImageControl>("imUIN"), 172, 16},
                     {dlg.control<ImageControl>("imBottom"), 188, 20}};
        QImage expected = image->picture().convertToFormat(QImage::Format_ARGB32);
        for (const auto& band : bands) {
            const QImage part = patterned(176, band.height, band.top + 6);
            band.overlay->setPicture(part);
            for (int y = 0; y < part.height(); ++y)
                for (int x = 0; x < part.width(); ++x)
                    expected.setPixel(x, band.top + y, part.pixel(x, y));
        }
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        fault = blockFault(shot(&dlg), expected, deviceCorner(image), expectedBlock(1));
    } else if (picture == u"readability swatches") {
        w.mmCheckClick();
        TfmCheck* check = w.checkWindow();
        QVERIFY(QTest::qWaitForWindowExposed(check));
        const QImage seen = shot(check);
        // Each swatch a square of one colour, its edges not blended into the cell.
        for (int row = 0; row < 3 && fault.isEmpty(); ++row) {
            QTableWidgetItem* item = check->grid->item(row, 0);
            const QRect cell = check->grid->visualItemRect(item);
            const QPoint corner = check->grid->viewport()->mapTo(check, cell.topLeft());
            const qreal ratio = check->devicePixelRatioF();
            const QRect inCell(QPoint(qRound(corner.x() * ratio), qRound(corner.y() * ratio)),
                               QSize(qRound(cell.width() * ratio), qRound(cell.height() * ratio)));
            // The swatch is the leftmost thing drawn on the cell's ground.
            const QRgb cellGround = seen.pixel(inCell.left() + 1, inCell.center().y());
            QPoint seed(-1, -1);
            for (int x = inCell.left(); x <= inCell.right() && seed.x() < 0; ++x)
                for (int y = inCell.top() + 1; y < inCell.bottom() && seed.x() < 0; ++y)
                    if (seen.pixel(x, y) != cellGround) seed = QPoint(x, y);
            if (seed.x() < 0) {
                fault = QStringLiteral("swatch %1 is not drawn").arg(row);
                break;
            }
            const QRgb want = seen.pixel(seed);
            QRect box;
            int count = 0;
            QList<QPoint> todo{seed};
            QSet<quint64> done;
            while (!todo.isEmpty() && seed.x() >= 0) {
                const QPoint p = todo.takeLast();
                const quint64 key = (quint64(p.x()) << 32) | quint32(p.y());
                if (!inCell.contains(p) || done.contains(key) || seen.pixel(p) != want) continue;
                done.insert(key);
                box |= QRect(p, QSize(1, 1));
                ++count;
                todo << p + QPoint(1, 0) << p - QPoint(1, 0) << p + QPoint(0, 1)
                     << p - QPoint(0, 1);
            }
            if (count != box.width() * box.height()) {
                fault = QStringLiteral("swatch %1 is no solid square").arg(row);
                break;
            }
            // As large as on an unscaled display, 14 pixels, within a device pixel.
            if (box.width() != box.height() || qAbs(box.width() - 14 * ratio) >= 1) {
                fault = QStringLiteral("swatch %1 is %2x%3 device pixels")
                            .arg(row)
                            .arg(box.width())
                            .arg(box.height());
                break;
            }
            const QRgb ground = seen.pixel(box.topLeft() - QPoint(1, 1));
            for (int y = box.top() - 1; y <= box.bottom() + 1; ++y)
                for (int x = box.left() - 1; x <= box.right() + 1; ++x) {
                    const bool inside = box.contains(x, y);
                    if (seen.pixel(x, y) != (inside ? want : ground))
                        fault =
                            QStringLiteral("swatch %1 is blended at %2,%3").arg(row).arg(x).arg(y);
                }
        }
    } else if (picture == u"adjust colours preview") {
        whenModal<TfmAdjust>([&](TfmAdjust* adjust) {
            adjust->control<QSpinBox>("edHue")->setValue(90);
            QApplication::processEvents();
            fault = controlFault(shot(&w), preview, expectedBlock(1));
            adjust->reject();
        });
        w.mmAdjustClick();
    }
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The shaped phone window shows only the phone: every device pixel of its shape is
// a drawn pixel of the picture, and no pixel well inside the phone is cut away.
void TestDisplay::phoneFrame_shapeLiesOnThePicture()
{
    ProgramFolder folder;
    TfmMain w(folder.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.setPhoneFrameVisible(true);
    TfmPhone* phone = w.phoneFrame();
    QVERIFY(QTest::qWaitForWindowExposed(phone));
    const qreal ratio = phone->devicePixelRatioF();
    const int block = expectedBlock(1);
    const QRegion device = deviceShape(phone->mask(), ratio);
    const QImage picture = phonePicture();
    const QImage seen = shot(phone);
    int outside = 0;
    for (const QRect& r : device)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (!seen.rect().contains(x, y) || qAlpha(seen.pixel(x, y)) != 255) ++outside;
    QCOMPARE(outside, 0);
    // A pixel three pixels or more from the outline is always in the shape.
    constexpr int Margin = 3;
    const auto solid = [&](int px, int py) {
        for (int y = py - Margin; y <= py + Margin; ++y)
            for (int x = px - Margin; x <= px + Margin; ++x)
                if (!picture.rect().contains(x, y) || qAlpha(picture.pixel(x, y)) == 0)
                    return false;
        return true;
    };
    int cut = 0;
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px)
            if (solid(px, py) && !device.contains(QRect(px * block, py * block, block, block)))
                ++cut;
    QCOMPARE(cut, 0);
}

// Pointing at the preview names the pixel whose block is under the mouse, and the
// outline of its source lies on whole blocks around the source's pixels, never on them.
void TestDisplay::pointing_findsThePixelAndOutlinesItsBlocks()
{
    ProgramFolder folder;
    TfmMain w(folder.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.mmNewClick();
    auto* preview = w.control<ImageControl>("Image");
    SourceOverlay* overlay = w.imageOverlay();
    const int block = expectedBlock(1);
    const qreal ratio = preview->devicePixelRatioF();
    // The picture's corner in the control, where the blocks begin.
    const QPointF corner =
        QPointF(deviceCorner(preview)) / ratio - QPointF(preview->mapTo(&w, QPoint(0, 0)));
    const auto pointAt = [&](QPoint pixel) {
        const QPointF pos = corner + (QPointF(pixel) + QPointF(0.5, 0.5)) * block / ratio;
        QMouseEvent e(QEvent::MouseMove, pos, preview->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(preview, &e);
    };
    for (const QPoint pixel : {QPoint(0, 0), QPoint(175, 207), QPoint(30, 120)}) {
        pointAt(pixel);
        QVERIFY(overlay->hover());
        QCOMPARE(overlay->hover()->pixel, pixel);
    }
    const ScreenId screen = overlay->hover()->screen;
    const QList<QPoint> region = overlay->outlinedPixels(screen);
    QVERIFY(!region.isEmpty());
    QApplication::processEvents();
    const QImage seen = shot(&w);
    const QImage drawn =
        enlargedPicture(preview->picture(), block).convertToFormat(QImage::Format_ARGB32);
    const QPoint origin = deviceCorner(preview);
    const QSet<QPoint> inRegion(region.begin(), region.end());
    int changed = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            if (seen.pixel(origin + QPoint(x, y)) == (drawn.pixel(x, y) | 0xFF000000)) continue;
            ++changed;
            const QPoint pixel(x / block, y / block);
            QVERIFY2(!inRegion.contains(pixel), "the outline covers a pixel of its source");
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    touches = touches || inRegion.contains(pixel + QPoint(dx, dy));
            QVERIFY2(touches, "the outline lies away from its source");
            // On the block's edge that faces the source, in device pixels.
            const QPoint in(x % block, y % block);
            const bool onEdge =
                (inRegion.contains(pixel - QPoint(1, 0)) && in.x() == 0) ||
                (inRegion.contains(pixel + QPoint(1, 0)) && in.x() == block - 1) ||
                (inRegion.contains(pixel - QPoint(0, 1)) && in.y() == 0) ||
                (inRegion.contains(pixel + QPoint(0, 1)) && in.y() == block - 1) ||
                ((in.x() == 0 || in.x() == block - 1) && (in.y() == 0 || in.y() == block - 1));
            QVERIFY2(onEdge,
                     qPrintable(QStringLiteral("outline inside a block at %1,%2").arg(x).arg(y)));
        }
    QVERIFY(changed > 0);
}

void TestDisplay::placeBeside_opensBesideTheOwner_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("placed");
    // An 800x600 screen with a panel of 30 along its top; a gap of 20.
    QTest::newRow("room on the right")
        << QRect(100, 200, 361, 304) << QSize(200, 400) << QRect(481, 152, 200, 400);
    QTest::newRow("no room on the right: on the left")
        << QRect(400, 200, 361, 304) << QSize(200, 400) << QRect(180, 152, 200, 400);
    QTest::newRow("room for the window but not the gap: touching")
        << QRect(223, 150, 361, 304) << QSize(216, 300) << QRect(584, 152, 216, 300);
    QTest::newRow("room on neither side: the roomier side, inside the screen")
        << QRect(250, 100, 361, 304) << QSize(270, 540) << QRect(0, 30, 270, 540);
    QTest::newRow("centred on the owner, kept below the panel")
        << QRect(20, 40, 361, 100) << QSize(300, 400) << QRect(401, 30, 300, 400);
    QTest::newRow("odd difference rounds toward zero")
        << QRect(0, 100, 100, 272) << QSize(100, 401) << QRect(120, 36, 100, 401);
    QTest::newRow("larger than the screen: the screen's size")
        << QRect(100, 100, 361, 304) << QSize(900, 700) << QRect(0, 30, 800, 570);
}

void TestDisplay::placeBeside_opensBesideTheOwner()
{
    QFETCH(QRect, owner);
    QFETCH(QSize, size);
    QFETCH(QRect, placed);
    QCOMPARE(placeBeside(size, owner, QRect(0, 30, 800, 570), 20), placed);
}

void TestDisplay::wholeOnScreen_movesWindowsOntoOneScreen_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QPoint>("place");
    // A wide screen and a smaller one to its right, each with a panel along its top.
    QTest::newRow("on the first screen") << QRect(100, 100, 361, 332) << QPoint(100, 100);
    QTest::newRow("on the second screen") << QRect(1400, 50, 361, 332) << QPoint(1400, 50);
    QTest::newRow("cut at the bottom (stored on a bigger screen)")
        << QRect(300, 900, 361, 332) << QPoint(300, 1024 - 332);
    QTest::newRow("across both screens: onto the one under its middle")
        << QRect(1050, 300, 361, 332) << QPoint(1280 - 361, 300);
    QTest::newRow("far to the right") << QRect(3000, 300, 361, 332) << QPoint(2304 - 361, 300);
    QTest::newRow("far up and left") << QRect(-5000, -5000, 361, 332) << QPoint(0, 30);
    QTest::newRow("under the panel") << QRect(100, 10, 361, 332) << QPoint(100, 30);
}

void TestDisplay::wholeOnScreen_movesWindowsOntoOneScreen()
{
    QFETCH(QRect, window);
    QFETCH(QPoint, place);
    const QList<QRect> screens{QRect(0, 30, 1280, 994), QRect(1280, 30, 1024, 738)};
    QCOMPARE(wholeOnScreen(window, screens), place);
}

void TestDisplay::windows_openInsideTheScreen_data()
{
    QTest::addColumn<QString>("window");
    for (const char* name :
         {"main window stored on a bigger screen", "phone frame", "zoom 200 %", "zoom 300 %",
          "all screens 100 %", "all screens 200 %", "readability", "skin map", "import",
          "adjust colours", "settings", "about box", "colour depth"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Every window opens inside the free area of the screen, and beside the main window
// rather than over it wherever the screen has room on either side.
void TestDisplay::windows_openInsideTheScreen()
{
    QFETCH(QString, window);
    // Stored by a run on a screen larger than every screen tried here.
    ProgramFolder folder("PosX=3000\nPosY=2000\n");
    TfmMain w(folder.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.mmNewClick();
    // The contacts screen: the main window at its tallest.
    w.control<RadioGroup>("RadioGroup")->button(1)->click();
    QStringList faults;
    const auto look = [&](QWidget* d) {
        if (!QTest::qWaitForWindowExposed(d)) faults << d->objectName() + " never shows";
        faults << outsideFault(d) << overFault(d, &w);
    };
    const auto lookModal = [&](QWidget* d) {
        look(d);
        if (auto* dialog = qobject_cast<QDialog*>(d)) dialog->reject();
    };
    if (window.startsWith(u"main window")) {
        faults << outsideFault(&w);
    } else if (window == u"phone frame") {
        w.setPhoneFrameVisible(true);
        look(w.phoneFrame());
    } else if (window.startsWith(u"zoom")) {
        whenModal<TfmZoom>(lookModal);
        window.contains(u"300") ? w.mmZoom300Click() : w.mmZoom200Click();
    } else if (window.startsWith(u"all screens")) {
        w.mmAllScreensClick();
        if (window.endsWith(u"200 %")) {
            w.sheetWindow()->close();
            w.sheetWindow()->rb200->click();
            w.mmAllScreensClick();
        }
        look(w.sheetWindow());
    } else if (window == u"readability") {
        w.mmCheckClick();
        look(w.checkWindow());
    } else if (window == u"skin map") {
        whenModal<TfmMap>(lookModal);
        w.mmMapClick();
    } else if (window == u"import") {
        whenModal<TfmLoadScrCont>(lookModal);
        w.mmLoadScrContClick();
    } else if (window == u"adjust colours") {
        whenModal<TfmAdjust>(lookModal);
        w.mmAdjustClick();
    } else if (window == u"settings") {
        whenModal<TfmSet>(lookModal);
        w.mmProgramSetClick();
    } else if (window == u"about box") {
        whenModal<TfmAbout>(lookModal);
        w.mmAboutClick();
    } else if (window == u"colour depth") {
        TfmBPP depth(w.lang(), &w, 0);
        whenModal<TfmBPP>(lookModal);
        depth.exec();
    }
    faults.removeAll(QString());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
}

void TestDisplay::phoneFrame_opensOnTheSideWithRoom_data()
{
    QTest::addColumn<int>("mainLeft"); // in screen widths; -1: the centre
    QTest::newRow("main window in the middle") << -1;
    QTest::newRow("main window at the left edge") << 0;
    QTest::newRow("main window at the right edge") << 1;
}

// The phone frame opens on whichever side of the main window has room for it, and
// never over the main window while one side has room for the phone in blocks of one
// device pixel: it takes smaller blocks rather than cover the main window.
void TestDisplay::phoneFrame_opensOnTheSideWithRoom()
{
    QFETCH(int, mainLeft);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QByteArray place;
    if (mainLeft == 0) place = "PosX=0\nPosY=0\n";
    if (mainLeft == 1)
        place = QByteArray("PosX=") + QByteArray::number(area.right()) + "\nPosY=0\n";
    ProgramFolder folder(place);
    TfmMain w(folder.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.setPhoneFrameVisible(true);
    QVERIFY(QTest::qWaitForWindowExposed(w.phoneFrame()));
    const QRect main = w.frameGeometry();
    const QRect phone = w.phoneFrame()->frameGeometry();
    QVERIFY2(area.contains(phone), qPrintable(outsideFault(w.phoneFrame())));
    const int smallest = int(std::ceil(PhoneSize.width() / w.devicePixelRatioF() - 1e-9));
    if (area.right() - main.right() >= smallest || main.left() - area.left() >= smallest)
        QVERIFY(!phone.intersects(main));
    const bool roomRight = area.right() - main.right() >= phone.width();
    const bool roomLeft = main.left() - area.left() >= phone.width();
    if (roomRight) QVERIFY(phone.left() > main.right());
    if (!roomRight && roomLeft) QVERIFY(phone.right() < main.left());
}

// At 100 % on a screen large enough for it, All screens shows the whole sheet.
void TestDisplay::allScreens_showsWithoutScrollBarsWhereItFits()
{
    ProgramFolder folder;
    TfmMain w(folder.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.mmNewClick();
    w.mmAllScreensClick();
    TfmSheet* sheet = w.sheetWindow();
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    // This run's screen holds the sheet with room to spare: 1280x1024 or more.
    QVERIFY(sheet->screen()->size().width() >= 1280);
    QVERIFY(sheet->screen()->size().height() >= 1024);
    auto* scroll = sheet->findChild<QScrollArea*>();
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    const QSize shown = sheet->findChild<ImageControl*>()->size();
    QVERIFY(scroll->viewport()->width() >= shown.width());
    QVERIFY(scroll->viewport()->height() >= shown.height());
}

// Where the display's blocks would make the main window taller than the screen (a
// netbook at 175 %), the preview takes smaller whole blocks and the window fits.
void TestDisplay::mainWindow_takesSmallerBlocksWhereTheScreenIsSmall()
{
    ProgramFolder folder;
    TfmMain w(folder.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.mmNewClick();
    w.control<RadioGroup>("RadioGroup")->button(1)->click();
    auto* preview = w.control<ImageControl>("Image");
    // The display asks for more than the screen holds.
    QVERIFY(pixelBlock(w.devicePixelRatioF()) > 1);
    QCOMPARE(preview->block(), 1);
    const QString fault = outsideFault(&w);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    preview->setPicture(patterned(176, 208, 1));
    const QString blocks = controlFault(shot(&w), preview, 1);
    QVERIFY2(blocks.isEmpty(), qPrintable(blocks));
}

// The screen of this run is the offscreen platform's only screen; the scale factor
// comes from QT_SCALE_FACTOR, read when the application starts.
int main(int argc, char* argv[])
{
    QTemporaryDir dir;
    const QSize screen = testScreen();
    writeFile(dir.filePath(QStringLiteral("screens.json")),
              QStringLiteral("{\"screens\": [{\"name\": \"test\", \"x\": 0, \"y\": 0, "
                             "\"width\": %1, \"height\": %2}]}")
                  .arg(screen.width())
                  .arg(screen.height())
                  .toUtf8());
    // Named from its own folder: the colon after a drive letter would end the option.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screens.json");
    QApplication app(argc, argv);
    QDir::setCurrent(before);
    FixedPixelFont font;
    TestDisplay test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_display.moc"
