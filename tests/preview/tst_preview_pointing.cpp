/*
 * Drives the preview with mouse and focus events through a real main window and checks which skin
 * source is named, outlined and opened for a pixel. PointingWindow builds that window on fixture
 * templates and scripted prompts, onHost brings up one of the preview hosts and hands its widget
 * and outline to the test, and ModalScript acts inside modal windows while they block the caller.
 * A script therefore has to exist before the click that opens its window, and results are
 * collected in lambdas and compared afterwards. The last tests check which skin entries no screen
 * shows and how the map marks them.
 */
#include "tst_preview.h"

#include "LangRows.h"
#include "MapControls.h"
#include "PixelBlocks.h"
#include "PixelSources.h"
#include "PreviewFixtures.h"
#include "PreviewScreens.h"
#include "Renderers.h"
#include "ScreenSheet.h"
#include "ScriptedPrompts.h"
#include "ShownSources.h"
#include "SkinStrip.h"
#include "SourceOverlay.h"
#include "TfmCheck.h"
#include "TfmMain.h"
#include "TfmMap.h"
#include "TfmPhone.h"
#include "TfmSheet.h"
#include "TfmZoom.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

using E = SkinElementId;
using C = SkinColourId;

// The data tables carry these as int and the tests cast them back. Sheet100 and Sheet200 are one
// window, which onHost sets to scale 1 or 2.
enum class Host { Main, Phone, Zoom, Sheet100, Sheet200 };

// The main window after New with a skin whose pixels all differ, on the plain
// fixture templates with two keys on the chat screen: the nickname's colour in
// the top bar at (100, 10), a black mark below the chat at (100, 150).
struct PointingWindow
{
    // The order of the members matters: w comes last, so the directory, templates and answers
    // exist before the window is built and are destroyed after it.
    QTemporaryDir dir;
    FixtureTemplates templates;
    ScriptedPrompts answers;
    std::unique_ptr<TfmMain> w;

    // The number is what the settings store: in the rows below 0 gives Czech, 1 English and 2
    // Russian.
    explicit PointingWindow(int language = 1)
    {
        templates.set(TemplateId::SCR3, 100, 10, qRgb(255, 0, 0));
        templates.set(TemplateId::SCR3, 100, 150, qRgb(0, 0, 0));
        // Installed before the window is built, so that whatever it asks from its constructor on
        // goes to the script.
        setPrompts(&answers);
        w = std::make_unique<TfmMain>(dir.path());
        w->settings().Language = language;
        w->ApplyLanguage();
        // The templates go in before the skin, so the screens drawn for the new skin can already
        // use the two keys.
        w->setTemplates(templates.source());
        QImage strip;
        // The data functions call distinctSkin again to work out the expected colours, so it has
        // to give the same pixels on each call.
        ComposeStrip(distinctSkin(), strip);
        w->startNewSkin(strip);
    }
    ~PointingWindow()
    {
        // The window goes while the prompts are still installed. Then the pointer to answers is
        // withdrawn, before answers itself is destroyed.
        w.reset();
        setPrompts(nullptr);
    }

    // The item counts the screens in the order of the list: 1 contacts, 3 chat, 4 settings. The
    // second number is the index of the radio button, not a count of columns: 0 is one column, 1
    // is two. Real clicks are used so that the window's own handlers run.
    void pick(int item, int columnChoice)
    {
        w->control<RadioGroup>("rgKol")->button(columnChoice)->click();
        w->control<RadioGroup>("RadioGroup")->button(item)->click();
    }
    ImageControl* image() const { return w->control<ImageControl>("Image"); }
};

// Runs act on each modal window as it comes up, until act says it is done with
// it; anything still open after three seconds is closed, so a broken road fails
// instead of hanging. Stops when the test's scope ends.
class ModalScript
{
public:
    // The lambdas keep this, so the object has to stay in place while the timers run. Declare it
    // before the call that opens a modal window: the timers then fire from that window's own event
    // loop, while the caller is still blocked.
    explicit ModalScript(std::function<bool(QWidget*)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // m_done keeps act from running twice on a window it has finished with but which is
            // still up. When act returns false it is asked again at the next tick, so it can wait
            // for a window to get ready.
            if (modal && modal != m_done && m_act(modal)) m_done = modal;
        });
        QObject::connect(&m_fallback, &QTimer::timeout, [] {
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        });
        m_poll.start(5);
        m_fallback.setSingleShot(true);
        m_fallback.start(3000);
    }

private:
    std::function<bool(QWidget*)> m_act;
    // A QPointer turns null when the window is deleted, so a later window that gets the same
    // address is not taken for the finished one.
    QPointer<QWidget> m_done;
    QTimer m_poll;
    QTimer m_fallback;
};

void moveMouse(QWidget* host, QPoint pos)
{
    // The event goes straight to the widget, so the real cursor's position does not matter.
    // sendEvent returns after the handler has run, and the hover can be read on the next line.
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(host->mapToGlobal(pos)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(host, &e);
}

void leaveMouse(QWidget* host)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(host, &e);
}

// Where a host's picture holds the screen of a list item; every host shows the main
// window's. The zoom and All screens hold theirs at 100 % and draw it larger.
ShownScreen whereShown(Host host, ScreenId screen, int item, int columns)
{
    // On the sheet the item doubles as the index into sheetPlaces, so the list and the sheet need
    // the screens in the same order. The places are asked for at scale 1 even for Sheet200,
    // because the callers multiply by the widget's block size.
    switch (host) {
    case Host::Main:
    case Host::Phone:
    case Host::Zoom:
        return {screen, {0, 0}, 1};
    case Host::Sheet100:
    case Host::Sheet200:
        return {screen, sheetPlaces(columns, 1)[item].topLeft, 1};
    }
    return {};
}

// Runs look with the host widget and its outline: the main preview, the phone
// frame's screen, All screens at its scale, or a zoom window opened for it.
void onHost(PointingWindow& p, Host host,
            const std::function<void(QWidget* widget, SourceOverlay* overlay)>& look)
{
    switch (host) {
    case Host::Main:
        return look(p.image(), p.w->imageOverlay());
    case Host::Phone:
        return look(p.w->phoneFrame()->Image, p.w->phoneOverlay());
    case Host::Sheet100:
    case Host::Sheet200:
        p.w->mmAllScreensClick();
        p.w->sheetWindow()->setScale(host == Host::Sheet200 ? 2 : 1);
        return look(p.w->sheetWindow()->sheetImage(), p.w->sheetOverlay());
    case Host::Zoom: {
        // Set up first, because the click below does not return until the zoom closes: look runs
        // from the script's timer inside that call. If no zoom comes up, look is not run at all,
        // and the pointing test notices it by its looked flag.
        const ModalScript script([&](QWidget* modal) {
            auto* zoom = qobject_cast<TfmZoom*>(modal);
            if (!zoom) return false;
            look(zoom->Image, p.w->zoomOverlay());
            zoom->close();
            return true;
        });
        p.w->mmZoom200Click();
        return;
    }
    }
}

QString hex(QRgb c)
{
    // The mask drops the alpha byte, which qRgb sets to 255: 0xFF1E3C5A becomes 1e3c5a and then
    // #1E3C5A. Padding with zeros keeps six digits for dark colours, such as #00000A.
    return QStringLiteral("#%1").arg(c & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

// Empty when the grab of the host shows the picture unchanged on every block
// of the outlined pixels, and every device pixel it changes around the screen
// touches such a block; otherwise what is wrong.
QString outlineFault(const QImage& grab, const QImage& picture, const ShownScreen& where,
                     const QList<QPoint>& pixels)
{
    // Everything here counts in device pixels of the grab, so where must already be multiplied by
    // the block size. The grab and the picture are compared pixel by pixel and need the same size
    // and format.
    const int s = where.scale;
    // One pixel more on each side, because the outline of a pixel at the screen's edge falls
    // outside the screen. At scale 2 and origin (0, 0) the columns run from -1 to 352; what lies
    // off the grab is skipped below.
    const QRect around(where.topLeft - QPoint(1, 1),
                       QSize(ScreenWidth * s + 2, ScreenHeight * s + 2));
    // A mask of the outlined blocks. It is filled first because a new QImage has undefined
    // contents, and later it is read as zero or not zero, whatever grey was stored.
    QImage inside(grab.size(), QImage::Format_Grayscale8);
    inside.fill(0);
    for (const QPoint& p : pixels)
        for (int dy = 0; dy < s; ++dy)
            for (int dx = 0; dx < s; ++dx)
                inside.setPixel(where.topLeft + p * s + QPoint(dx, dy), 255);
    // Positions off the mask count as outside, so the neighbour search below may step over the
    // edge.
    const auto in = [&](int x, int y) {
        return inside.rect().contains(x, y) && qGray(inside.pixel(x, y)) != 0;
    };
    int changed = 0;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
            if (!grab.rect().contains(x, y)) continue;
            const bool same = grab.pixel(x, y) == picture.pixel(x, y);
            // The outline may run around the region but not hide a pixel of it, so a change inside
            // is a fault at once.
            if (in(x, y) && !same) return QStringLiteral("covers (%1, %2)").arg(x).arg(y);
            if (same || in(x, y)) continue;
            ++changed;
            // Diagonal neighbours count, so the corners of an outline are accepted. Around a
            // single block at (10, 10) with scale 1, changes are allowed on the eight pixels
            // between (9, 9) and (11, 11).
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    touches = touches || in(x + dx, y + dy);
            if (!touches) return QStringLiteral("(%1, %2) is away from the region").arg(x).arg(y);
        }
    // A grab equal to the picture is a fault too, otherwise an outline that is never painted would
    // pass.
    return changed > 0 ? QString() : QStringLiteral("no outline drawn");
}

} // namespace

// The number in id belongs to the enum that kind selects, and inElement is compared for elements
// alone. In the text the Ctrl+click line is expected for elements and colours, which have a place
// in the map, and the zoom line in the main preview and the zoom window.
void TestPreview::pointing_namesThePixelAndOutlinesItsSource_data()
{
    QTest::addColumn<int>("host");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("columnChoice");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("id");
    QTest::addColumn<QPoint>("inElement");
    QTest::addColumn<QString>("text");

    const Skin skin = distinctSkin();
    const auto element = [&](E e, int x, int y) { return hex(elementAt(skin, e, x, y)); };
    const int el = int(SourceKind::Element);
    const QString goTo = QStringLiteral("\nCtrl+click: show it in the skin's map");
    // Row 100 of the screen less the 19 rows above the background gives row 81 of the element; the
    // column stays 100.
    const QString chatBackground = element(E::BgChat, 100, 81);

    // BgChat lies on rows 19-143 of the chat, SelCont2 blends over columns 0-87
    // of rows 92-109 of the contacts, SelSet covers rows 80-111 of the settings.
    QTest::newRow("main, an element") << int(Host::Main) << 3 << 1 << QPoint(100, 100) << 1 << el
                                      << int(E::BgChat) << QPoint(100, 81)
                                      << QStringLiteral("Chat's background — 100, 81 — ") +
                                             chatBackground + goTo + QStringLiteral("\nZoom in");
    QTest::newRow("main, in Czech")
        << int(Host::Main) << 3 << 1 << QPoint(100, 100) << 0 << el << int(E::BgChat)
        << QPoint(100, 81)
        << QStringLiteral(
               "Pozadí chatu — 100, 81 — %1\nCtrl+klepnutí: ukázat v mapě skinu\nZvětšit")
               .arg(chatBackground);
    QTest::newRow("main, in Russian")
        << int(Host::Main) << 3 << 1 << QPoint(100, 100) << 2 << el << int(E::BgChat)
        << QPoint(100, 81)
        << QStringLiteral(
               "Фон чата — 100, 81 — %1\nCtrl+щелчок: показать на карте скина\nУвеличить")
               .arg(chatBackground);
    // Two sources meet here. The bar starts at row 92, so 100 - 92 = 8, and the background at row
    // 20, so 100 - 20 = 80. The bar lies on top, so kind, id and inElement describe it, while the
    // text names both.
    QTest::newRow("main, the bar over the list")
        << int(Host::Main) << 1 << 1 << QPoint(40, 100) << 1 << el << int(E::SelCont2)
        << QPoint(40, 8)
        << QStringLiteral("Contact's selection (2 columns) — 40, 8 — %1 over Contacts' background "
                          "— 40, 80 — %2")
                   .arg(element(E::SelCont2, 40, 8), element(E::BgCont, 40, 80)) +
               goTo + QStringLiteral("\nZoom in");
    QTest::newRow("main, the template")
        << int(Host::Main) << 5 << 1 << QPoint(50, 50) << 1 << int(SourceKind::Template)
        << int(TemplateId::SCR5) << QPoint()
        << QStringLiteral("Template picture — #1E3C5A\nZoom in");
    // SelSet starts at row 80, so row 90 of the screen is row 10 of the element.
    QTest::newRow("phone, an element") << int(Host::Phone) << 4 << 1 << QPoint(170, 90) << 1 << el
                                       << int(E::SelSet) << QPoint(170, 10)
                                       << QStringLiteral("Selection in settings — 170, 10 — ") +
                                              element(E::SelSet, 170, 10) + goTo;
    QTest::newRow("zoom, a colour")
        << int(Host::Zoom) << 3 << 1 << QPoint(100, 10) << 1 << int(SourceKind::Colour)
        << int(C::FontNickUIN) << QPoint()
        << QStringLiteral("Nickname (on top) and highlighted UIN (on the bottom) — ") +
               hex(colourOf(skin, C::FontNickUIN)) + goTo + QStringLiteral("\nZoom in");
    // A mark has no skin entry: the 0 and the empty point just fill their columns, and the test
    // compares neither.
    QTest::newRow("all screens 200 %, a mark")
        << int(Host::Sheet200) << 3 << 1 << QPoint(100, 150) << 1 << int(SourceKind::Mark) << 0
        << QPoint() << QStringLiteral("Black (fixed) — #000000");
    // Row 170 lies below the chat's background, which ends at row 143, and the fixture sets no key
    // there.
    QTest::newRow("all screens 100 %, the white no step covers")
        << int(Host::Sheet100) << 3 << 1 << QPoint(100, 170) << 1 << int(SourceKind::Mark) << 0
        << QPoint() << QStringLiteral("White (fixed) — #FFFFFF");
    // Column 100 is beyond the two-column bar, which ends at column 87, so the bar found here can
    // only be the one-column one.
    QTest::newRow("all screens 100 %, one column")
        << int(Host::Sheet100) << 1 << 0 << QPoint(100, 100) << 1 << el << int(E::SelCont1)
        << QPoint(100, 8)
        << QStringLiteral("Contact's selection (1 column) — 100, 8 — %1 over Contacts' background "
                          "— 100, 80 — %2")
                   .arg(element(E::SelCont1, 100, 8), element(E::BgCont, 100, 80)) +
               goTo;
}

void TestPreview::pointing_namesThePixelAndOutlinesItsSource()
{
    QFETCH(int, host);
    QFETCH(int, item);
    QFETCH(int, columnChoice);
    QFETCH(QPoint, pixel);
    QFETCH(int, language);
    QFETCH(int, kind);
    QFETCH(int, id);
    QFETCH(QPoint, inElement);
    QFETCH(QString, text);

    PointingWindow p(language);
    p.pick(item, columnChoice);
    const ScreenId screen = previewScreen(item).shown(columnsOfChoice(columnChoice));
    const ShownScreen where = whereShown(Host(host), screen, item, columnsOfChoice(columnChoice));
    // Worked out apart from the window, from the same templates and the default focus, so that the
    // outline is compared with a second result and not with itself.
    const ScreenSources sources =
        attributeScreen(screen, fullPassWeight(DefaultFocus), p.templates.source());

    // Filled inside the lambda and compared after onHost: a failing QCOMPARE returns from the
    // function it stands in, which there would end the lambda and let the test go on.
    std::optional<SourceOverlay::Hover> hover;
    QString shownText;
    QList<QPoint> outlined, afterLeave;
    QString fault, faultAfterLeave;
    bool looked = false;
    onHost(p, Host(host), [&](QWidget* widget, SourceOverlay* overlay) {
        looked = overlay != nullptr;
        if (!overlay) return;
        const auto* control = qobject_cast<ImageControl*>(widget);
        const QImage kept = control->picture().convertToFormat(QImage::Format_RGB32);
        // As drawn: every pixel a block (the test screen is not scaled, so a device
        // pixel is a pixel of the widget).
        const int block = control->block();
        const QImage picture = enlargedPicture(kept, block);
        const ShownScreen drawn{screen, where.topLeft * block, where.scale * block};
        // Points at the last device pixel of the block, not the first. With scale 2 and origin (0,
        // 0), pixel (100, 10) is pointed at as (201, 21), and the overlay still has to answer
        // (100, 10).
        moveMouse(widget, drawn.topLeft + pixel * drawn.scale + QPoint(1, 1) * (drawn.scale - 1));
        hover = overlay->hover();
        shownText = overlay->hoverText();
        outlined = overlay->outlinedPixels(screen);
        fault = outlineFault(widget->grab().toImage().convertToFormat(QImage::Format_RGB32),
                             picture, drawn, outlined);
        // The picture itself is never drawn on.
        if (control->picture().convertToFormat(QImage::Format_RGB32) != kept)
            fault = QStringLiteral("the shown picture changed");
        // Sent once everything about the hover is copied. The second grab then has to equal the
        // whole picture, not just the part around the region.
        leaveMouse(widget);
        afterLeave = overlay->outlinedPixels(screen);
        if (widget->grab().toImage().convertToFormat(QImage::Format_RGB32) != picture)
            faultAfterLeave = QStringLiteral("an outline stays after the mouse left");
    });
    QVERIFY(looked);
    // Has to stand before the comparisons, which dereference hover.
    QVERIFY(hover);
    QCOMPARE(int(hover->screen), int(screen));
    QCOMPARE(hover->pixel, pixel);
    QCOMPARE(int(hover->source.top.kind), kind);
    if (SourceKind(kind) != SourceKind::Mark) QCOMPARE(int(hover->source.top.id), id);
    if (SourceKind(kind) == SourceKind::Element)
        QCOMPARE(QPoint(hover->source.top.x, hover->source.top.y), inElement);
    QCOMPARE(shownText, text);
    // QList compares in order, so both sides have to list the pixels in the same sequence.
    QCOMPARE(outlined, sourceRegion(sources, hover->source.top));
    QCOMPARE(fault, QString());
    QVERIFY(afterLeave.isEmpty());
    QCOMPARE(faultAfterLeave, QString());
}

// A row names an element, a colour or neither, but not both. With neither, no map may open. On a
// blend the bar on top is what the map has to select, not the background under it.
void TestPreview::pointing_ctrlClickOpensTheMapAtTheSource_data()
{
    QTest::addColumn<int>("host");
    QTest::addColumn<int>("item");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("element"); // -1: none
    QTest::addColumn<int>("colour");  // -1: none

    QTest::newRow("main, an element")
        << int(Host::Main) << 3 << QPoint(100, 100) << int(E::BgChat) << -1;
    QTest::newRow("main, a colour opens its dialog")
        << int(Host::Main) << 3 << QPoint(100, 10) << -1 << int(C::FontNickUIN);
    QTest::newRow("main, a mark goes nowhere")
        << int(Host::Main) << 3 << QPoint(100, 150) << -1 << -1;
    QTest::newRow("zoom, the bar of a blend")
        << int(Host::Zoom) << 1 << QPoint(40, 100) << int(E::SelCont2) << -1;
    QTest::newRow("phone, an element")
        << int(Host::Phone) << 4 << QPoint(170, 90) << int(E::SelSet) << -1;
    QTest::newRow("all screens, a colour")
        << int(Host::Sheet200) << 3 << QPoint(100, 10) << -1 << int(C::FontNickUIN);
}

void TestPreview::pointing_ctrlClickOpensTheMapAtTheSource()
{
    QFETCH(int, host);
    QFETCH(int, item);
    QFETCH(QPoint, pixel);
    QFETCH(int, element);
    QFETCH(int, colour);

    PointingWindow p;
    p.answers.colourAnswers << std::nullopt; // a colour dialog is cancelled
    p.pick(item, 1);
    const ScreenId screen = previewScreen(item).shown(2);
    const ShownScreen where = whereShown(Host(host), screen, item, 2);

    int maps = 0, zooms = 0;
    std::optional<SkinElementId> selectedElement;
    std::optional<SkinColourId> selectedColour;
    bool focused = false;
    const ModalScript script([&](QWidget* modal) {
        if (qobject_cast<TfmZoom*>(modal)) {
            ++zooms;
            // The zoom asked for is pointed at by onHost; any other is a fault.
            if (Host(host) != Host::Zoom) modal->close();
            return true;
        }
        auto* map = qobject_cast<TfmMap*>(modal);
        // Returning false leaves the window open for another try. A colour's map is finished with
        // once its cancelled dialog is recorded in shownColours; rejecting the map earlier would
        // lose the dialog the test is about.
        if (!map) return false;
        // A colour's dialog comes up once the map shows.
        if (colour >= 0 && p.answers.shownColours.isEmpty()) return false;
        ++maps;
        selectedElement = map->selectedElement();
        selectedColour = map->selectedColour();
        // focusWidget gives the child that has the focus, or would get it on activation, so the
        // check works even if the map is not the active window.
        QWidget* focus = map->focusWidget();
        focused = element >= 0  ? focus == mapImage(*map, SkinElementId(element))
                  : colour >= 0 ? focus == mapPanel(*map, SkinColourId(colour))
                                : false;
        map->reject();
        return true;
    });
    onHost(p, Host(host), [&](QWidget* widget, SourceOverlay*) {
        // Every pixel a block, on a test screen that is not scaled.
        const int block = qobject_cast<ImageControl*>(widget)->block();
        // The first device pixel of the block: with a block of 2, (40, 100) in the zoom is clicked
        // at (80, 200). The move goes ahead of the click, as with a real mouse.
        const QPoint pos = (where.topLeft + pixel * where.scale) * block;
        moveMouse(widget, pos);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::ControlModifier, pos);
    });
    if (element < 0 && colour < 0) {
        QCOMPARE(maps, 0);
    } else {
        // The map may come up after the click has returned, so the count is waited for. The script
        // sets the other results in the same call that raises maps, so they are complete here.
        QTRY_COMPARE(maps, 1);
        QVERIFY(focused);
    }
    // The zoom opens only where it was asked for; a Ctrl+click never zooms.
    QCOMPARE(zooms, Host(host) == Host::Zoom ? 1 : 0);
    QCOMPARE(selectedElement, element >= 0 ? std::optional(SkinElementId(element)) : std::nullopt);
    QCOMPARE(selectedColour, colour >= 0 ? std::optional(SkinColourId(colour)) : std::nullopt);
    // The dialog was cancelled and the map rejected, so the window's skin still holds the colour
    // that was offered. A list of one also proves that the dialog was asked for once.
    const QList<QColor> asked =
        colour >= 0 ? QList<QColor>{QColor(colourOf(p.w->skin(), SkinColourId(colour)))}
                    : QList<QColor>{};
    QCOMPARE(p.answers.shownColours, asked);
}

void TestPreview::pointing_plainClickStillZooms()
{
    PointingWindow p;
    p.pick(3, 1);
    int zooms = 0, maps = 0;
    const ModalScript script([&](QWidget* modal) {
        if (auto* zoom = qobject_cast<TfmZoom*>(modal)) {
            ++zooms;
            // In the zoom too a plain click zooms in, then closes.
            QTest::mouseClick(zoom->Image, Qt::LeftButton, {}, QPoint(200, 20));
            // Without a position the click lands in the middle of the image. It is sent once the
            // first click has brought the zoom to 300.
            if (zoom->zoom() == 300) QTest::mouseClick(zoom->Image, Qt::LeftButton);
            return true;
        }
        if (qobject_cast<TfmMap*>(modal)) ++maps;
        modal->close();
        return true;
    });
    // The pixel of the nickname's colour, where Ctrl+click would open the map: a plain click
    // mistaken for one would be counted in maps.
    moveMouse(p.image(), QPoint(100, 10));
    QTest::mouseClick(p.image(), Qt::LeftButton, {}, QPoint(100, 10));
    QTRY_COMPARE(zooms, 1);
    QCOMPARE(maps, 0);
}

void TestPreview::pointing_mapAndReadabilityOutlineWhatTheyShow()
{
    PointingWindow p;
    p.pick(3, 1);
    SourceOverlay* overlay = p.w->imageOverlay();
    QList<QPoint> background; // BgChat covers rows 19-143 of the chat whole
    // Row by row and left to right, 125 rows of 176 pixels, 22000 points in all. The order
    // matters, because the lists are compared item by item.
    for (int y = 19; y <= 143; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            background.append(QPoint(x, y));

    QList<QPoint> onElement, onColour, onButton;
    const ModalScript script([&](QWidget* modal) {
        auto* map = qobject_cast<TfmMap*>(modal);
        // Focus moves are told only to the active window.
        if (!map || !map->isActiveWindow()) return false;
        // The focus chooses the outline: an element's image, then a colour's panel, then a button
        // that stands for no source. Each result is read before the next focus move replaces it.
        mapImage(*map, E::BgChat)->setFocus();
        onElement = overlay->outlinedPixels(ScreenId::ScrChat);
        mapPanel(*map, C::FontNickUIN)->setFocus();
        onColour = overlay->outlinedPixels(ScreenId::ScrChat);
        map->control<QPushButton>("btCancel")->setFocus();
        onButton = overlay->outlinedPixels(ScreenId::ScrChat);
        map->reject();
        return true;
    });
    // Comes back after the script has rejected the map, so the three lists are filled by then.
    p.w->mmMapClick();
    QCOMPARE(onElement, background);
    QCOMPARE(onColour, QList<QPoint>{QPoint(100, 10)});
    QVERIFY(onButton.isEmpty());
    QVERIFY(!p.w->shownSources().pinned());
    QVERIFY(overlay->outlinedPixels(ScreenId::ScrChat).isEmpty());

    // A row of the readability table: its text colour.
    p.w->mmCheckClick();
    TfmCheck& check = *p.w->checkWindow();
    // The nickname's colour stands on several grounds, so more than one row can match; the last is
    // kept, and its outline is that of the text colour. The index is then used as a row of the
    // grid, so the grid has to keep the table's order.
    int row = -1;
    for (int i = 0; i < int(check.table().size()); ++i) {
        const PairReadability& r = check.table()[std::size_t(i)];
        if (r.kind == PairKind::Text && !r.fixedInk && r.colour == C::FontNickUIN) row = i;
    }
    QVERIFY(row >= 0);
    check.grid->setCurrentCell(row, 0);
    QCOMPARE(overlay->outlinedPixels(ScreenId::ScrChat), QList<QPoint>{QPoint(100, 10)});
    // The outline follows the screen shown.
    p.pick(4, 1);
    QVERIFY(overlay->outlinedPixels(ScreenId::ScrChat).isEmpty());
    // The table's current row has not changed, so coming back to the chat has to restore the
    // outline without a new selection.
    p.pick(3, 1);
    QCOMPARE(overlay->outlinedPixels(ScreenId::ScrChat), QList<QPoint>{QPoint(100, 10)});
    check.hide();
    QVERIFY(!overlay->outlined());
}

void TestPreview::unshownEntries_followTheColumnChoice_data()
{
    QTest::addColumn<bool>("builtIn");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<int>>("elements");
    QTest::addColumn<QList<int>>("colours");

    // In rising order of id, as the test below collects what it finds.
    QList<int> allButIndicator;
    for (int c = 0; c < SkinColourCount; ++c)
        if (SkinColourId(c) != C::FontInd) allButIndicator << c;
    // The one-column bar shows only in the one-column list; the two-column one
    // also under the menus.
    QTest::newRow("built-in, two columns")
        << true << 2 << QList<int>{int(E::SelCont1)} << QList<int>{};
    QTest::newRow("built-in, one column") << true << 1 << QList<int>{} << QList<int>{};
    // Plain templates have no text keys: only the indicator's digit colour shows.
    QTest::newRow("plain, two columns")
        << false << 2 << QList<int>{int(E::SelCont1)} << allButIndicator;
    QTest::newRow("plain, one column") << false << 1 << QList<int>{} << allButIndicator;
}

void TestPreview::unshownEntries_followTheColumnChoice()
{
    QFETCH(bool, builtIn);
    QFETCH(int, columns);
    QFETCH(QList<int>, elements);
    QFETCH(QList<int>, colours);

    FixtureTemplates plain;
    // Naming TemplateSource gives both branches one type. The fixture is declared first, so it
    // outlives the object that reads through its source.
    ShownSources shown(builtIn ? TemplateSource(keptResourceTemplate) : plain.source());
    shown.fullPass(distinctSkin(), DefaultFocus);
    // The accounts screen is the one set as shown, yet the expected lists cover all screens: an
    // entry is unshown when none of them uses it, with the contacts list in the given number of
    // columns.
    shown.setShown(ScreenId::ScrAcc, columns);
    const UnshownEntries unshown = unshownEntries(shown);
    QList<int> gotElements, gotColours;
    for (int e = 0; e < SkinElementCount; ++e)
        if (unshown.elements.test(std::size_t(e))) gotElements << e;
    for (int c = 0; c < SkinColourCount; ++c)
        if (unshown.colours.test(std::size_t(c))) gotColours << c;
    QCOMPARE(gotElements, elements);
    QCOMPARE(gotColours, colours);
}

void TestPreview::map_marksWhatNoScreenShows()
{
    PointingWindow p;
    // Two columns first, then one in the same window: the mark on SelCont1 has to be gone at the
    // second opening, so marks may not be kept from the first.
    for (const int choice : {1, 0}) {
        p.pick(1, choice);
        // A missing key reads as false, but FontCont is expected to be true in both rounds, so a
        // map that never came up fails the test.
        QMap<QString, bool> marked;
        QString tip;
        const ModalScript script([&](QWidget* modal) {
            auto* map = qobject_cast<TfmMap*>(modal);
            if (!map) return false;
            marked[QStringLiteral("SelCont1")] = map->isMarkedUnshown(E::SelCont1);
            marked[QStringLiteral("SelCont2")] = map->isMarkedUnshown(E::SelCont2);
            marked[QStringLiteral("BgChat")] = map->isMarkedUnshown(E::BgChat);
            marked[QStringLiteral("FontCont")] = map->isMarkedUnshown(C::FontCont);
            marked[QStringLiteral("FontNickUIN")] = map->isMarkedUnshown(C::FontNickUIN);
            tip = mapLabel(*map, E::SelCont1)->toolTip();
            map->reject();
            return true;
        });
        p.w->mmMapClick();
        const bool two = choice == 1;
        QCOMPARE(marked.value(QStringLiteral("SelCont1")), two);
        QCOMPARE(marked.value(QStringLiteral("SelCont2")), false);
        QCOMPARE(marked.value(QStringLiteral("BgChat")), false);
        // The plain templates key no contact names; the chat's top bar keys the nickname.
        QCOMPARE(marked.value(QStringLiteral("FontCont")), true);
        QCOMPARE(marked.value(QStringLiteral("FontNickUIN")), false);
        QCOMPARE(tip, two ? p.w->lang().row(Row::MapUnshown) : QString());
    }
}
