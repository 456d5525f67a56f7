/*
 * Drives the main window, its colour adjustment dialog and its sheet of screens through Qt Test,
 * and checks skins, undo steps and saved files against what adjustSkin, simulateView and the
 * command line program give. Before each test row a fresh window is loaded with a skin computed
 * from a generated picture. Tests that open the dialog from the menu hand a lambda to whenModal
 * first and trigger the action second, since the trigger returns once the dialog has closed. A
 * failed check inside such a lambda leaves just the lambda, so results are carried out in locals
 * and checked after the trigger.
 */
#include "Captions.h"
#include "ColourVision.h"
#include "LangRows.h"
#include "MainWindowFixture.h"
#include "PairNames.h"
#include "PictureIO.h"
#include "ScreenSheet.h"
#include "ScriptedPrompts.h"
#include "SkinAdjust.h"
#include "SkinFromPhoto.h"
#include "SkinStrip.h"
#include "TestFiles.h"
#include "TfmAdjust.h"
#include "TfmMain.h"
#include "TfmSheet.h"
#include "WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <memory>

namespace {

// Gives the same strip on every call, with no file needed. The file comparison relies on this: it
// writes the strip to disk while init() has loaded an equal one into the window.
QImage photoSkinStrip()
{
    QImage photo(200, 160, QImage::Format_RGB888);
    // The gradients stay within a byte, so no channel wraps: red runs 40 to 239, green 200 down to
    // 41, blue 90 to 179 (90 + 358 / 4 at the last pixel).
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(40 + x, 200 - y, 90 + (x + y) / 4));
    QImage strip = newSkinStrip();
    ComposeStrip(skinFromPhoto(photo, PhotoStyle::Dark), strip);
    return strip;
}

// Builds the settings in one expression for the data rows. With a strength of 0 the tint argument
// is ignored and the field keeps its default, so untinted rows can pass 0 for both.
ColourAdjustment adjustment(int hue, int saturation, int lightness, int contrast, QRgb tint,
                            int tintStrength, bool keepText)
{
    ColourAdjustment a;
    a.hue = hue;
    a.saturation = saturation;
    a.lightness = lightness;
    a.contrast = contrast;
    if (tintStrength > 0) a.tint = tint;
    a.tintStrength = tintStrength;
    a.keepText = keepText;
    return a;
}

} // namespace

// QObject has to be the first base for moc. The private slots are the tests, a slot ending in
// _data fills the rows for its namesake, and m_fm, m_prompts and m_dir come from the fixture.
class TestVariantsWindow : public QObject, private MainWindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void adjust_okIsOneUndoStep_data();
    void adjust_okIsOneUndoStep();
    void adjust_cancelChangesNothing();
    void adjust_okWaitsForTheFirstChange();
    void adjust_enterConfirmsFromTheControlInUse_data();
    void adjust_enterConfirmsFromTheControlInUse();
    void adjust_namesWhatItMoved();
    void adjust_previewFollowsADrag();
    void dialogAndCommand_writeTheSameFile_data();
    void dialogAndCommand_writeTheSameFile();
    void sheet_showsTheChosenView_data();
    void sheet_showsTheChosenView();
};

void TestVariantsWindow::init()
{
    // A failed check inside startMainWindow() ends that function alone, so the failure is asked
    // for here before m_fm is used.
    startMainWindow();
    if (QTest::currentTestFailed()) return;
    m_fm->startNewSkin(photoSkinStrip());
}

// Qt Test calls this after a failed test too, so the next row does not inherit a window.
void TestVariantsWindow::cleanup()
{
    endMainWindow();
}

void TestVariantsWindow::adjust_okIsOneUndoStep_data()
{
    QTest::addColumn<ColourAdjustment>("adjustment");
    QTest::newRow("hue") << adjustment(90, 0, 0, 0, 0, 0, false);
    QTest::newRow("grey, tinted") << adjustment(0, -100, 0, 0, qRgb(200, 120, 40), 60, false);
    QTest::newRow("lighter, text kept") << adjustment(0, 0, 40, 0, 0, 0, true);
    QTest::newRow("everything") << adjustment(-150, 50, -30, 40, qRgb(0, 80, 255), 25, false);
}

// The screens follow the settings while the dialog is open; OK leaves the
// skin the model makes, as one step that undo takes back and redo brings again.
void TestVariantsWindow::adjust_okIsOneUndoStep()
{
    // The fetched local hides the helper function of the same name for the rest of this body.
    QFETCH(ColourAdjustment, adjustment);
    const Skin before = m_fm->skin();
    const AdjustedSkin expected = adjustSkin(before, adjustment);
    // Settings that left the skin as it was would let the comparisons below pass without proving
    // anything.
    QVERIFY(!(expected.skin == before));
    // Counted relative to this value, so steps already on the stack do not matter.
    const int steps = m_fm->session().undoStack().count();
    m_fm->mmAllScreensClick();
    const QImage sheetBefore = m_fm->sheetWindow()->sheet();
    bool shownLive = false;
    whenModal<TfmAdjust>([&](TfmAdjust* d) {
        d->setAdjustment(adjustment);
        QCOMPARE(d->adjustment(), adjustment);
        QVERIFY(d->control<QPushButton>("btOK")->isEnabled());
        // Polls while events are processed, so the preview may arrive some time after
        // setAdjustment() has returned.
        QTRY_VERIFY(m_fm->sheetWindow()->sheet() != sheetBefore);
        // Shown only: the document changes on OK.
        shownLive = m_fm->skin() == before;
        d->control<QPushButton>("btOK")->click();
    });
    m_fm->control<QAction>("mmAdjust")->trigger();
    QVERIFY(shownLive);
    QVERIFY(m_fm->skin() == expected.skin);
    QCOMPARE(m_fm->session().undoStack().count(), steps + 1);
    m_fm->control<QAction>("mmUndo")->trigger();
    QVERIFY(m_fm->skin() == before);
    // Undo has to bring back the drawn sheet as well as the skin, and by the time the action
    // returns, as nothing waits here.
    QCOMPARE(m_fm->sheetWindow()->sheet(), sheetBefore);
    m_fm->control<QAction>("mmRedo")->trigger();
    QVERIFY(m_fm->skin() == expected.skin);
}

void TestVariantsWindow::adjust_cancelChangesNothing()
{
    const Skin before = m_fm->skin();
    const ScreenSet screensBefore = m_fm->screens();
    const int steps = m_fm->session().undoStack().count();
    const QString title = m_fm->windowTitle();
    whenModal<TfmAdjust>([&](TfmAdjust* d) {
        d->setAdjustment(adjustment(120, 30, 0, 0, 0, 0, false));
        // Waits until the preview has really altered the screens. Cancelling earlier would leave
        // nothing to restore, and the checks after the dialog would prove little.
        QTRY_VERIFY(!(m_fm->screens().screens == screensBefore.screens));
        QVERIFY(m_fm->skin() == before);
        d->control<QPushButton>("btCancel")->click();
    });
    m_fm->control<QAction>("mmAdjust")->trigger();
    QVERIFY(m_fm->skin() == before);
    // Compared without waiting: the old screens must be back when the action returns.
    QVERIFY(m_fm->screens().screens == screensBefore.screens);
    QCOMPARE(m_fm->session().undoStack().count(), steps);
    QCOMPARE(m_fm->windowTitle(), title);
}

// Like the other editing dialogs: OK waits for a change, and a change taken
// back to nothing is no step.
void TestVariantsWindow::adjust_okWaitsForTheFirstChange()
{
    const Skin before = m_fm->skin();
    const int steps = m_fm->session().undoStack().count();
    whenModal<TfmAdjust>([&](TfmAdjust* d) {
        QVERIFY(!d->control<QPushButton>("btOK")->isEnabled());
        d->control<QSlider>("tbHue")->setValue(30);
        QVERIFY(d->control<QPushButton>("btOK")->isEnabled());
        // The settings are back where they began, yet OK stays enabled: the first change enables
        // it, not a difference from the start. That no step results is checked once the dialog has
        // closed.
        d->control<QSlider>("tbHue")->setValue(0);
        QVERIFY(d->control<QPushButton>("btOK")->isEnabled());
        d->control<QPushButton>("btOK")->click();
    });
    m_fm->control<QAction>("mmAdjust")->trigger();
    QVERIFY(m_fm->skin() == before);
    QCOMPARE(m_fm->session().undoStack().count(), steps);
}

// OK is the default button, never Tint colour: a track bar or value box in use
// keeps the focus (stepping and typing go on), the check box hands it to OK, and
// Enter then confirms without a colour dialog.
void TestVariantsWindow::adjust_enterConfirmsFromTheControlInUse_data()
{
    // In keys, '>' stands for one press of the right arrow and other characters are typed as they
    // are; the space in the last row toggles the check box.
    QTest::addColumn<QString>("used");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("focusStays");
    QTest::newRow("track bar, three steps") << "tbHue"
                                            << ">>>" << true;
    QTest::newRow("value box, typed") << "edLightness"
                                      << "-12" << true;
    QTest::newRow("check box") << "chbKeepText"
                               << " " << false;
}

void TestVariantsWindow::adjust_enterConfirmsFromTheControlInUse()
{
    QFETCH(QString, used);
    QFETCH(QString, keys);
    QFETCH(bool, focusStays);
    ColourAdjustment seen;
    bool confirmed = false;
    // Filled while the dialog is open and compared as addresses after it has closed.
    QWidget* focusAfter = nullptr;
    QWidget* control = nullptr;
    QPushButton* ok = nullptr;
    whenModal<TfmAdjust>([&](TfmAdjust* d) {
        QVERIFY(d->control<QPushButton>("btOK")->isDefault());
        control = d->control<QWidget>(used);
        ok = d->control<QPushButton>("btOK");
        control->setFocus();
        // Selecting the old text makes the typed "-12" replace it instead of being inserted beside
        // it. For the other controls the cast gives null and nothing is selected.
        if (auto* box = qobject_cast<QSpinBox*>(control)) box->selectAll();
        for (QChar key : keys)
            if (key == u'>')
                QTest::keyClick(control, Qt::Key_Right);
            else
                QTest::keyClicks(control, QString(key));
        // Focus and settings are read before Enter, which is expected to close the dialog.
        focusAfter = d->focusWidget();
        seen = d->adjustment();
        // The spy must exist before the key press, or the signal would be missed.
        const QSignalSpy accepted(d, &QDialog::accepted);
        // Sent to whatever holds the focus, not straight to OK, so a slider or value box that
        // swallowed Enter would fail the test.
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        confirmed = accepted.count() == 1;
        // Still open after Enter: closed so the failure shows, not a hang.
        if (d->isVisible()) d->control<QPushButton>("btCancel")->click();
    });
    m_fm->control<QAction>("mmAdjust")->trigger();
    QCOMPARE(focusAfter, focusStays ? control : static_cast<QWidget*>(ok));
    QVERIFY(m_prompts.shownColours.isEmpty());
    QVERIFY(confirmed);
    // Three arrow presses of one step each take the hue from 0 to 3. The check box row has no
    // value test here; it is judged by focus and confirmation.
    if (used == u"tbHue") QCOMPARE(seen.hue, 3);
    if (used == u"edLightness") QCOMPARE(seen.lightness, -12);
}

// Darker by half, the built-in skin's black texts and marks need help: the
// dialog lists the colours and elements the guard moved, in the user's words.
void TestVariantsWindow::adjust_namesWhatItMoved()
{
    // Replaces the skin made from the picture that init() loaded.
    m_fm->startNewSkin(newSkinStrip());
    const ColourAdjustment darker = adjustment(0, 0, -50, 0, 0, 0, false);
    const ReadabilityMoves moved = adjustSkin(m_fm->skin(), darker).moved;
    QVERIFY(!moved.colours.empty());
    QVERIFY(std::find(moved.elements.begin(), moved.elements.end(), SkinElementId::BgSet) !=
            moved.elements.end()); // the fixed marks' ground
    // With nothing left unrestored, the expected text needs just the one row about moved items.
    QVERIFY(moved.unrestored.empty());
    // The order counts, as the joined text is compared whole: colours first, then elements, each
    // in the order adjustSkin() reports them.
    QStringList names;
    for (SkinColourId c : moved.colours)
        names << colourCaption(m_fm->lang(), c);
    for (SkinElementId e : moved.elements)
        names << elementCaption(m_fm->lang(), e);
    // The starting value is not empty, so the later check for an empty label fails if the lambda
    // never ran.
    QString shown, shownBefore = QStringLiteral("unset");
    whenModal<TfmAdjust>([&](TfmAdjust* d) {
        shownBefore = d->control<QLabel>("laMoved")->text();
        d->setAdjustment(darker);
        QTRY_VERIFY(!d->control<QLabel>("laMoved")->text().isEmpty());
        shown = d->control<QLabel>("laMoved")->toolTip();
        // What does not fit on the dialog is cut at a word, the tip has it all.
        QString text = d->control<QLabel>("laMoved")->text();
        // A shortened label ends in an ellipsis (U+2026). With that removed, the rest must be the
        // beginning of the full tip: "a, b…" passes for "a, b, c".
        if (text != shown) {
            QVERIFY(text.endsWith(QChar(0x2026)));
            text.chop(1);
            QVERIFY(shown.startsWith(text));
        }
        d->control<QPushButton>("btCancel")->click();
    });
    m_fm->control<QAction>("mmAdjust")->trigger();
    QVERIFY(shownBefore.isEmpty());
    QCOMPARE(shown, m_fm->lang().row(Row::AdjustMoved).arg(names.join(QStringLiteral(", "))));
}

// A slider dragged on without a pause: the preview shows new values while the
// drag goes on, not only once it stops.
void TestVariantsWindow::adjust_previewFollowsADrag()
{
    // The dialog is built directly with its own callback in place of the main window's preview. It
    // is shown without blocking, so the test can send the mouse events itself.
    Skin skin;
    SplitStrip(photoSkinStrip(), skin);
    int shown = 0;
    Skin last = skin;
    TfmAdjust d(m_fm->lang(), skin, [&](const Skin& s) {
        ++shown;
        last = s;
    });
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QSlider* slider = d.control<QSlider>("tbHue");
    // initFrom() fills in general widget state alone. The style also needs range, position and
    // orientation to tell where the handle lies, and the press has to hit the handle for a drag to
    // begin.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->value();
    option.sliderValue = slider->value();
    const QPoint handle =
        slider->style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
            .center();
    QTest::mousePress(slider, Qt::LeftButton, {}, handle);
    // Sixty moves of one pixel with 5 ms between them keep the drag going for at least 300 ms. The
    // left button is given as held, since a move without it is no drag.
    for (int dx = 1; dx <= 60; ++dx) {
        const QPoint at = handle + QPoint(dx, 0);
        QMouseEvent move(QEvent::MouseMove, at, slider->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
        // Runs the event loop, so that timers and queued updates get their turn between moves.
        QTest::qWait(5);
    }
    // Taken before the release, so updates that come with the end of the drag are not counted.
    const int shownWhileDragging = shown;
    const Skin seenWhileDragging = last;
    QTest::mouseRelease(slider, Qt::LeftButton, {}, handle + QPoint(60, 0));
    QVERIFY(slider->value() > 0);
    // One call could be a lone update at the start; a second shows that the preview keeps
    // following.
    QVERIFY2(shownWhileDragging >= 2, qPrintable(QString::number(shownWhileDragging)));
    QVERIFY(seenWhileDragging != skin);
    // The last value is shown once the drag has ended.
    QTRY_VERIFY(last == adjustSkin(skin, d.adjustment()).skin);
}

void TestVariantsWindow::dialogAndCommand_writeTheSameFile_data()
{
    // Each row states the same settings twice, as command options and as dialog values, and both
    // must be changed together. For example c87828:60 is red 200, green 120, blue 40 at strength
    // 60.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<ColourAdjustment>("adjustment");
    QTest::newRow("nothing") << QStringList() << ColourAdjustment{};
    QTest::newRow("hue") << QStringList{"--hue", "-90"} << adjustment(-90, 0, 0, 0, 0, 0, false);
    QTest::newRow("grey, tinted") << QStringList{"--saturation", "-100", "--tint", "c87828:60"}
                                  << adjustment(0, -100, 0, 0, qRgb(200, 120, 40), 60, false);
    QTest::newRow("lighter, text kept")
        << QStringList{"--keep-text", "--lightness", "40"} << adjustment(0, 0, 40, 0, 0, 0, true);
    QTest::newRow("everything") << QStringList{"--hue",       "-150",     "--saturation", "50",
                                               "--lightness", "-30",      "--contrast",   "40",
                                               "--tint",      "0050FF:25"}
                                << adjustment(-150, 50, -30, 40, qRgb(0, 80, 255), 25, false);
}

// The command and the dialog with the same values: the editor's PNG save of
// the dialog's skin and the command's output are the same file.
void TestVariantsWindow::dialogAndCommand_writeTheSameFile()
{
    QFETCH(QStringList, options);
    QFETCH(ColourAdjustment, adjustment);
    const QString in = m_dir->filePath(QStringLiteral("in.png"));
    const QString fromCommand = m_dir->filePath(QStringLiteral("command.png"));
    const QString fromDialog = m_dir->filePath(QStringLiteral("dialog.png"));
    writePicture(photoSkinStrip(), in, PictureKind::Png);
    const ProgramRun run =
        runProgram(builtProgram(QStringLiteral("lumaplate")),
                   QStringList{QStringLiteral("adjust"), in, fromCommand} + options);
    QCOMPARE(run.exitCode, 0);

    // Without options the dialog is not opened at all: an untouched dialog has OK disabled, and a
    // click on it would do nothing.
    if (!options.isEmpty()) {
        whenModal<TfmAdjust>([&](TfmAdjust* d) {
            d->setAdjustment(adjustment);
            d->control<QPushButton>("btOK")->click();
        });
        m_fm->control<QAction>("mmAdjust")->trigger();
    }
    // The answer is queued first because saving asks for the file name.
    m_prompts.fileAnswers.append({true, fromDialog, 3});
    m_fm->control<QAction>("mmSave")->trigger();
    // Two empty results would compare equal, so one is checked for content first.
    QVERIFY(!readBytes(fromCommand).isEmpty());
    QCOMPARE(readBytes(fromCommand), readBytes(fromDialog));
    // With no settings the command must give back the input byte for byte, not merely the same
    // pixels.
    if (options.isEmpty()) QCOMPARE(readBytes(fromCommand), readBytes(in));
}

void TestVariantsWindow::sheet_showsTheChosenView_data()
{
    QTest::addColumn<ColourView>("view");
    // Covers the values from 0 to ColourViewCount - 1, so a view added within that range gets its
    // row without a change here.
    for (int v = 0; v < ColourViewCount; ++v)
        QTest::newRow(qPrintable(colourViewName(ColourView(v)))) << ColourView(v);
}

void TestVariantsWindow::sheet_showsTheChosenView()
{
    QFETCH(ColourView, view);
    m_fm->mmAllScreensClick();
    TfmSheet& sheet = *m_fm->sheetWindow();
    sheet.setView(view);
    const QImage plain = composeSheet(m_fm->screens(), 2, 1);
    QCOMPARE(sheet.sheet(), simulateView(plain, view));
    // Both sides are bools: the sheet equals the plain one exactly when the view is Normal. The
    // comparison above would still pass if simulateView() returned its input for the other views.
    QCOMPARE(sheet.sheet() == plain, view == ColourView::Normal);
    // The view stays when the screens change.
    m_fm->control<QSlider>("tbFocus")->setValue(3);
    // Rendered at once, so the sheet can be compared without waiting.
    m_fm->RenderScreens();
    QCOMPARE(sheet.sheet(), simulateView(composeSheet(m_fm->screens(), 2, 1), view));
}

// Supplies main(). The moc output is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestVariantsWindow)
#include "tst_variants_window.moc"
