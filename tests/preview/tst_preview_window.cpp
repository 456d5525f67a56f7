/*
 * Drives the main window's preview the way a user would: choosing a screen, moving the focus
 * slider, clicking the picture to zoom and saving a screen. Each main window test builds its own
 * PreviewWindow, whose fixture templates count their decodes and whose scripted prompts replace
 * the dialogs. Comparing decode counts shows when pictures are composed again and when a stored
 * one is merely displayed. The zoom tests that need no main window create TfmZoom directly. File
 * answers must be queued before the save that uses them, and the prompts must stay installed until
 * the window is gone.
 */
#include "tst_preview.h"

#include "LangRows.h"
#include "PreviewFixtures.h"
#include "ScriptedPrompts.h"
#include "SkinStrip.h"
#include "TfmMain.h"
#include "TfmPhone.h"
#include "TfmZoom.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// A main window in a temporary program folder, with fixture templates and
// scripted prompts. withSkin: after New, with a skin whose pixels all differ.
struct PreviewWindow
{
    QTemporaryDir dir;
    FixtureTemplates templates;
    ScriptedPrompts answers;
    // Owned through a pointer so that the constructor can install the prompts first and the
    // destructor can remove the window before them.
    std::unique_ptr<TfmMain> w;

    explicit PreviewWindow(bool withSkin = true)
    {
        // Installed before the window exists, so that a question asked during its construction
        // already reaches the script.
        setPrompts(&answers);
        w = std::make_unique<TfmMain>(dir.path());
        // Set before a skin is started, so the first full pass already composes from the fixtures.
        w->setTemplates(templates.source());
        if (withSkin) {
            QImage strip;
            ComposeStrip(distinctSkin(), strip);
            w->startNewSkin(strip);
        }
    }
    ~PreviewWindow()
    {
        // The window goes first, while the prompts it may still use are installed; they are
        // removed before answers itself is destroyed.
        w.reset();
        setPrompts(nullptr);
    }

    // Gives the window's stored picture, not a copy. A test that needs the state before a later
    // pass has to copy it, as the track bar test does with the whole ScreenSet.
    const QImage& screen(ScreenId id) const { return w->screens()[id]; }
    const QImage& shown() const { return w->control<ImageControl>("Image")->picture(); }
    const QImage& shownInPhone() const { return w->phoneFrame()->Image->picture(); }
    // Clicks the real button, so the choice travels through the group's own signals as it does for
    // a user.
    void pickScreen(int item) { w->control<RadioGroup>("RadioGroup")->button(item)->click(); }
    void pickColumns(int item) { w->control<RadioGroup>("rgKol")->button(item)->click(); }
};

// Runs check on the modal window that action opens; a modal window still open
// after two seconds is closed so a broken close path fails instead of hanging.
template <class Check> bool withModal(const std::function<void()>& action, Check check)
{
    // The action blocks in the modal window's event loop, and both timers fire from inside that
    // loop. When no window opens, the action returns at once, the timers are destroyed with this
    // function and the result is false.
    bool seen = false;
    QTimer inspect;
    inspect.setSingleShot(true);
    QObject::connect(&inspect, &QTimer::timeout, [&] {
        if (auto* zoom = qobject_cast<TfmZoom*>(QApplication::activeModalWidget())) {
            seen = true;
            check(zoom);
        }
    });
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [] {
        // Closes whatever modal window is active, not just a zoom, so that an unexpected dialog
        // cannot block the run either.
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    inspect.start(0);
    fallback.start(2000);
    action();
    return seen;
}

QImage distinctPicture()
{
    QImage p(ScreenWidth, ScreenHeight, QImage::Format_RGB888);
    // Red holds x and green holds y, and both stay below 256, so no two pixels are equal. Blue
    // wraps: at 175,207 the sum 382 becomes 126.
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            p.setPixel(x, y, qRgb(x, y, (x + y) & 0xFF));
    return p;
}

QByteArray fileStart(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, so a comparison with a signature fails in
    // the ordinary way.
    return f.open(QIODevice::ReadOnly) ? f.read(4) : QByteArray();
}

} // namespace

void TestPreview::radioGroup_showsChosenScreen_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("columnGroupShown");
    // The heights are those of the window's outside: 272 normally and 328 for the contacts, whose
    // column group adds 56.
    QTest::newRow("account") << 0 << 1 << int(ScreenId::ScrAcc) << 272 << false;
    QTest::newRow("contacts, two columns at first")
        << 1 << 1 << int(ScreenId::ScrCont2) << 328 << true;
    QTest::newRow("contacts, one column") << 1 << 0 << int(ScreenId::ScrCont1) << 328 << true;
    QTest::newRow("menus") << 2 << 1 << int(ScreenId::ScrMenu) << 272 << false;
    QTest::newRow("chat") << 3 << 1 << int(ScreenId::ScrChat) << 272 << false;
    QTest::newRow("settings") << 4 << 1 << int(ScreenId::ScrSet) << 272 << false;
    QTest::newRow("indicator") << 5 << 1 << int(ScreenId::ScrInd) << 272 << false;
}

void TestPreview::radioGroup_showsChosenScreen()
{
    QFETCH(int, item);
    QFETCH(int, columns);
    QFETCH(int, screen);
    QFETCH(int, height);
    QFETCH(bool, columnGroupShown);

    PreviewWindow p;
    QCOMPARE(p.w->control<RadioGroup>("rgKol")->itemIndex(), 1);
    // Chosen before the contacts are on screen, so the row also shows that the earlier choice is
    // kept for later.
    if (columns == 0) p.w->control<RadioGroup>("rgKol")->setItemIndex(0);
    // Start from the other height, so each row shows a change.
    p.pickScreen(item == 1 ? 0 : 1);
    // Measured on the starting screen: contacts rows start at the low window and must grow, the
    // others start at the contacts and must shrink.
    const int before = p.w->height();
    p.pickScreen(item);
    QCOMPARE(p.w->outerHeight(), height);
    // The window itself grows or shrinks by the 56 rows of the column group's row.
    QCOMPARE(p.w->height() - before, item == 1 ? 56 : -56);
    // isHidden tells the group's own state, while isVisible would also depend on the window being
    // shown.
    QCOMPARE(!p.w->control<RadioGroup>("rgKol")->isHidden(), columnGroupShown);
    QCOMPARE(p.shown(), p.screen(ScreenId(screen)));
    // The hidden phone frame window gets its own copy as well.
    QVERIFY(!p.w->phoneFrame()->isVisible());
    QCOMPARE(p.shownInPhone(), p.screen(ScreenId(screen)));
}

void TestPreview::rgKol_switchesPictureWithoutComposing()
{
    PreviewWindow p;
    p.pickScreen(1);
    QCOMPARE(p.shown(), p.screen(ScreenId::ScrCont2));
    // A full pass has already composed both contact pictures, so from here the count must stand
    // still.
    const int decodes = p.templates.decodes;
    p.pickColumns(0);
    QCOMPARE(p.shown(), p.screen(ScreenId::ScrCont1));
    QCOMPARE(p.shownInPhone(), p.screen(ScreenId::ScrCont1));
    QCOMPARE(p.w->outerHeight(), 328);
    p.pickColumns(1);
    QCOMPARE(p.shown(), p.screen(ScreenId::ScrCont2));
    p.pickScreen(4);
    p.pickScreen(1);
    // Neither changing columns nor leaving for the settings and coming back decoded a template:
    // the stored pictures were shown.
    QCOMPARE(p.templates.decodes, decodes);
}

void TestPreview::trackBar_recomposesOnlyContactScreens()
{
    PreviewWindow p;
    // Far apart, so that 243 and 242 give different blends.
    Skin contrast = p.w->skin();
    // Black under white turns the blend weight directly into a grey level that single pixels can
    // be checked against.
    contrast.element(SkinElementId::BgCont).fill(Qt::black);
    contrast.element(SkinElementId::SelCont1).fill(Qt::white);
    contrast.element(SkinElementId::SelCont2).fill(Qt::white);
    // The change goes through the session, and the window composes all its screens again from the
    // new skin.
    p.w->session().change(contrast);
    p.pickScreen(1);
    // A copy, because the slider moves below overwrite the contact pictures in the window's own
    // set.
    const ScreenSet full = p.w->screens();
    p.templates.decodes = 0;
    // The slider starts at 14, and a slider given the value it already has reports no change.
    // Going to 13 first makes the return to 14 a real move.
    p.w->control<QSlider>("tbFocus")->setValue(13);
    // One template for each of the two contact pictures; a full pass would decode more.
    QCOMPARE(p.templates.decodes, 2);
    p.w->control<QSlider>("tbFocus")->setValue(14);
    QCOMPARE(p.templates.decodes, 4);

    // Back at 14 the track bar blends with 242, the full pass used 243.
    for (ScreenId id : {ScreenId::ScrCont1, ScreenId::ScrCont2})
        QVERIFY(!firstDifference(p.screen(id), full[id]).isEmpty());
    // Pixel 40,100 lies in the selection bar. The two weights end one grey level apart, 242
    // against 241, so an exact comparison is needed to tell the passes apart.
    QCOMPARE(full[ScreenId::ScrCont2].pixel(40, 100), qRgb(242, 242, 242));
    QCOMPARE(p.screen(ScreenId::ScrCont2).pixel(40, 100), qRgb(241, 241, 241));
    QCOMPARE(p.shown(), p.screen(ScreenId::ScrCont2));
    QCOMPARE(p.shownInPhone(), p.screen(ScreenId::ScrCont2));

    // The other screens must still equal the copy taken before the slider moved, pixel for pixel.
    for (ScreenId id : {ScreenId::ScrAcc, ScreenId::ScrMenu, ScreenId::ScrChat, ScreenId::ScrSet,
                        ScreenId::ScrInd})
        QCOMPARE(p.screen(id), full[id]);
    // The menus still show the contact list of the last full pass.
    p.pickScreen(2);
    QCOMPARE(p.shown(), full[ScreenId::ScrMenu]);
}

void TestPreview::trackBar_andFullPassUseTheirOwnWeights()
{
    PreviewWindow p;
    Skin contrast = p.w->skin();
    contrast.element(SkinElementId::BgCont).fill(Qt::black);
    contrast.element(SkinElementId::SelCont1).fill(Qt::white);
    p.w->session().change(contrast);
    p.w->control<QSlider>("tbFocus")->setValue(0);
    // The slider stays at 0 for both checks; only the way the picture is composed differs. The
    // slider's own pass gives grey 59 in the bar, the full pass 74.
    QCOMPARE(p.screen(ScreenId::ScrCont1).pixel(10, 100), qRgb(59, 59, 59));
    p.w->RenderScreens(); // as after a skin map edit
    QCOMPARE(p.screen(ScreenId::ScrCont1).pixel(10, 100), qRgb(74, 74, 74));
}

void TestPreview::imageClick_doesNothingBeforeSkin()
{
    PreviewWindow p(false);
    const int decodes = p.templates.decodes;
    // No modal window means the click returns at once and withModal reports false. Should one open
    // anyway, the empty check leaves it to the two-second fallback.
    const bool opened =
        withModal([&] { QTest::mouseClick(p.w->control<ImageControl>("Image"), Qt::LeftButton); },
                  [](TfmZoom*) {});
    QVERIFY(!opened);
    QCOMPARE(p.templates.decodes, decodes);
}

// The focus slider sits out of view before a skin exists, but the keyboard
// could still reach it; it must not compose or replace the logo then.
void TestPreview::trackBar_doesNothingBeforeSkin()
{
    PreviewWindow p(false);
    // Kept as a value, so the comparison below still has the logo if the window replaces its
    // picture.
    const QImage logo = p.shown();
    const int decodes = p.templates.decodes;
    p.w->show();
    // Keyboard focus takes effect in a window that is shown and active.
    p.w->activateWindow();
    p.w->control<QSlider>("tbFocus")->setFocus();
    // Left would step to 13 and Home would jump to an end of the range, so a value still at 14
    // proves that neither key was taken.
    QTest::keyClick(p.w->control<QSlider>("tbFocus"), Qt::Key_Left);
    QTest::keyClick(p.w->control<QSlider>("tbFocus"), Qt::Key_Home);
    QCOMPARE(p.w->control<QSlider>("tbFocus")->value(), 14);
    QCOMPARE(p.templates.decodes, decodes);
    QCOMPARE(p.shown(), logo);

    // Once a skin is there, the slider answers the keyboard.
    p.w->mmNewClick();
    // The focus is set again so that this key press does not depend on where starting a skin left
    // it.
    p.w->control<QSlider>("tbFocus")->setFocus();
    QTest::keyClick(p.w->control<QSlider>("tbFocus"), Qt::Key_Left);
    QCOMPARE(p.w->control<QSlider>("tbFocus")->value(), 13);
}

void TestPreview::imageClick_opensZoomOverShownScreen()
{
    PreviewWindow p;
    p.pickScreen(3);
    // Room on the right of the 800-pixel test screen.
    p.w->move(0, 300);
    // The zoom's state is copied out and checked after it has closed. A failing QVERIFY inside the
    // lambda would return from the lambda alone and let the test go on.
    QString caption;
    QPoint place;
    QSize size;
    QImage picture;
    const bool opened =
        withModal([&] { QTest::mouseClick(p.w->control<ImageControl>("Image"), Qt::LeftButton); },
                  [&](TfmZoom* z) {
                      caption = z->windowTitle();
                      place = z->pos();
                      size = z->size();
                      picture = z->Image->picture();
                      z->close();
                  });
    QVERIFY(opened);
    // The zoom title is in the window's language (at a first start, the system's).
    QCOMPARE(caption, QStringLiteral("[New.mbm]") + p.w->lang().row(Row::ZoomTitle).arg(200));
    // Beside the main window, not over it.
    QVERIFY(place.x() > p.w->frameGeometry().right());
    // Twice the 176 by 208 screen.
    QCOMPARE(size, QSize(352, 416));
    QCOMPARE(picture, p.screen(ScreenId::ScrChat));
    QVERIFY(p.answers.messages.isEmpty());
}

void TestPreview::zoom_growsTo300AndClosesOnSecondClick()
{
    const QImage picture = distinctPicture();
    LanguageTable lang;
    lang.load(1);
    // The window starts at 200 %. The first click enlarges it to 300 % and the second closes it.
    TfmZoom z(picture, QStringLiteral("[skin.mbm]"), lang);
    z.show();
    QCOMPARE(z.zoom(), 200);
    QCOMPARE(z.windowTitle(), QStringLiteral("[skin.mbm] - zoom 200%"));
    QCOMPARE(z.size(), QSize(352, 416));
    QCOMPARE(z.Image->geometry(), QRect(0, 0, 352, 416));
    // The hint describes what the next click will do: enlarge at 200 %, close at 300 %.
    QCOMPARE(z.Image->toolTip(), lang.row(Row::ZoomIn));
    // The picture keeps its original size; the enlargement is held separately as the image's
    // scale.
    QCOMPARE(z.Image->picture(), picture);
    QCOMPARE(z.Image->scale(), 2);

    QTest::mouseClick(z.Image, Qt::LeftButton);
    QCOMPARE(z.zoom(), 300);
    QCOMPARE(z.windowTitle(), QStringLiteral("[skin.mbm] - zoom 300%"));
    // The title speaks the window's language.
    for (const auto& [number, title] :
         {std::pair{0, QStringLiteral("[skin.mbm] - lupa 200 %")},
          std::pair{2, QStringLiteral("[skin.mbm] - масштаб 200%")}}) {
        LanguageTable other;
        other.load(number);
        // These windows are new and never shown, so their titles say 200 % although z has already
        // grown to 300 %.
        QCOMPARE(TfmZoom(picture, QStringLiteral("[skin.mbm]"), other).windowTitle(), title);
    }
    // Three times the screen: 176 * 3 = 528 and 208 * 3 = 624.
    QCOMPARE(z.size(), QSize(528, 624));
    QCOMPARE(z.Image->geometry(), QRect(0, 0, 528, 624));
    QCOMPARE(z.Image->toolTip(), lang.row(Row::ZoomClose));
    QCOMPARE(z.Image->picture(), picture);
    QCOMPARE(z.Image->scale(), 3);
    QVERIFY(z.isVisible());

    QTest::mouseClick(z.Image, Qt::LeftButton);
    QVERIFY(!z.isVisible());
}

void TestPreview::zoom_closesOnEscape_data()
{
    QTest::addColumn<int>("clicks");
    QTest::newRow("at 200%") << 0;
    // One click is the most this table can use, because a second would close the window before
    // Escape is tried.
    QTest::newRow("at 300%") << 1;
}

void TestPreview::zoom_closesOnEscape()
{
    QFETCH(int, clicks);
    LanguageTable lang;
    lang.load(1);
    TfmZoom z(distinctPicture(), QStringLiteral("t"), lang);
    z.show();
    for (int i = 0; i < clicks; ++i)
        z.ImageClick();
    // Letters and Return must leave the window open, so the close below is due to Escape and not
    // to just any key.
    QTest::keyClick(&z, Qt::Key_A);
    QTest::keyClick(&z, Qt::Key_Return);
    QVERIFY(z.isVisible());
    QTest::keyClick(&z, Qt::Key_Escape);
    QVERIFY(!z.isVisible());
}

void TestPreview::saveScreen_writesChosenType_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("screen");
    // Type 1 is BMP and type 2 is PNG. A typed name without an extension gets the one of its type,
    // so "acc" is written as acc.bmp.
    QTest::newRow("account as BMP") << 0 << 1 << 1 << "acc"
                                    << "ScrAcc"
                                    << "acc.bmp" << int(ScreenId::ScrAcc);
    // Both contact pictures are offered as ScrCont, without the column count, though different
    // pixels are saved.
    QTest::newRow("one column as PNG") << 1 << 0 << 2 << "cont"
                                       << "ScrCont"
                                       << "cont.png" << int(ScreenId::ScrCont1);
    // An extension already typed is not added twice: "two.bmp" stays as it is.
    QTest::newRow("two columns, typed extension") << 1 << 1 << 1 << "two.bmp"
                                                  << "ScrCont"
                                                  << "two.bmp" << int(ScreenId::ScrCont2);
    QTest::newRow("menus as PNG") << 2 << 1 << 2 << "m"
                                  << "ScrMenu"
                                  << "m.png" << int(ScreenId::ScrMenu);
    QTest::newRow("chat as BMP") << 3 << 1 << 1 << "c"
                                 << "ScrChat"
                                 << "c.bmp" << int(ScreenId::ScrChat);
    QTest::newRow("settings as PNG") << 4 << 1 << 2 << "s"
                                     << "ScrSet"
                                     << "s.png" << int(ScreenId::ScrSet);
    // An empty written name means that no file may appear; the screen of -1 is then not looked at.
    QTest::newRow("indicator, third type writes nothing") << 5 << 1 << 3 << "i"
                                                          << "ScrInd" << QString() << -1;
}

void TestPreview::saveScreen_writesChosenType()
{
    QFETCH(int, item);
    QFETCH(int, columns);
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, offered);
    QFETCH(QString, written);
    QFETCH(int, screen);

    PreviewWindow p;
    QTemporaryDir out;
    p.pickScreen(item);
    if (item == 1) p.pickColumns(columns); // the column group is in view only for contacts
    // Queued before the action runs: accepted, the typed path and the chosen type. The scripted
    // dialog takes its answer from here.
    p.answers.fileAnswers.append({true, out.filePath(typed), type});
    p.w->control<QAction>("mmSaveScreen")->trigger();

    QVERIFY(p.answers.messages.isEmpty());
    QCOMPARE(p.answers.shownFileDialogs.size(), 1);
    const auto& shown = p.answers.shownFileDialogs.first();
    QCOMPARE(shown.kind, FileDialog::Save);
    QCOMPARE(shown.fileName, offered);
    QCOMPARE(shown.filter, p.w->lang().row(Row::FilterSavePicture));
    QVERIFY(shown.overwritePrompt);

    const QStringList files = QDir(out.path()).entryList(QDir::Files);
    // The third type is accepted in the dialog but leaves the folder empty, and the check above
    // has shown that no message appears.
    if (written.isEmpty()) {
        QVERIFY(files.isEmpty());
    } else {
        QCOMPARE(files, QStringList{written});
        const QString path = out.filePath(written);
        // The first bytes show the real format, so a BMP stored under a .png name would fail. PNG
        // files start with the byte 0x89 and a P, BMP files with BM.
        QCOMPARE(fileStart(path).left(2),
                 written.endsWith(QLatin1String(".png")) ? QByteArray("\x89P") : QByteArray("BM"));
        // A loaded file may use another pixel format than the window's picture, so it is brought
        // to RGB888 before the pixels are compared.
        const QImage read = QImage(path).convertToFormat(QImage::Format_RGB888);
        QVERIFY2(firstDifference(read, p.screen(ScreenId(screen))).isEmpty(),
                 qPrintable(firstDifference(read, p.screen(ScreenId(screen)))));
    }
    // Saving a screen must leave the skin's own save dialog with its filter and its mbm extension.
    QCOMPARE(p.w->saveDialog().filter, p.w->lang().row(Row::FilterSaveSkin));
    QCOMPARE(p.w->saveDialog().defaultExt, QStringLiteral("mbm"));
}

// The screen save's dialog keeps its type between runs; the skin save's is another.
void TestPreview::saveScreen_defaultExtensionFollowsTypeChange()
{
    PreviewWindow p;
    QTemporaryDir out;
    bool skinHandlerRan = false;
    // Stands in for the skin dialog's handler and records whether a type change in the screen
    // dialog reaches it by mistake.
    p.w->saveDialog().onTypeChange = [&](FileDialog&) { skinHandlerRan = true; };
    p.w->screenDialog().filterIndex = 2; // left there by an earlier screen save
    // The answer's type of 0 leaves the dialog at the PNG type set above, so "first" becomes
    // first.png. The second answer switches to type 1.
    p.answers.fileAnswers.append({true, out.filePath(QStringLiteral("first")), 0});
    p.answers.fileAnswers.append({true, out.filePath(QStringLiteral("second")), 1});
    p.w->mmSaveScreenClick();
    QCOMPARE(p.answers.shownFileDialogs.at(0).defaultExt, QStringLiteral("png"));
    p.w->mmSaveScreenClick();
    // The dialog opened with png, as the first save had left it. The switch to BMP happened while
    // it was open and still decided the extension, giving second.bmp.
    QCOMPARE(p.answers.shownFileDialogs.at(1).defaultExt, QStringLiteral("png"));

    QCOMPARE(fileStart(out.filePath(QStringLiteral("first.png"))).left(2), QByteArray("\x89P"));
    QCOMPARE(fileStart(out.filePath(QStringLiteral("second.bmp"))).left(2), QByteArray("BM"));
    QVERIFY(!skinHandlerRan);
    QCOMPARE(p.w->saveDialog().filterIndex, 1);
    QVERIFY(p.w->saveDialog().fileName.isEmpty());
    // The type picked last stays selected for the next screen save, and the file name is kept with
    // its extension.
    QCOMPARE(p.w->screenDialog().filterIndex, 1);
    QCOMPARE(p.w->screenDialog().fileName, out.filePath(QStringLiteral("second.bmp")));
}

void TestPreview::saveScreen_leavesSkinSaveDialogAfterCancel()
{
    PreviewWindow p;
    QTemporaryDir out;
    // The answer carries a name and a type but is not accepted, so neither may have any effect.
    p.answers.fileAnswers.append({false, out.filePath(QStringLiteral("x")), 2});
    p.w->control<QAction>("mmSaveScreen")->trigger();
    QVERIFY(QDir(out.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(p.answers.messages.isEmpty());
    QCOMPARE(p.w->saveDialog().filter, p.w->lang().row(Row::FilterSaveSkin));
    QCOMPARE(p.w->saveDialog().defaultExt, QStringLiteral("mbm"));
    QCOMPARE(p.w->saveDialog().filterIndex, 1);
    // The offered name remains, not the "x" of the cancelled answer. ScrAcc also shows that the
    // account screen is the one displayed when no screen has been picked.
    QCOMPARE(p.w->screenDialog().fileName, QStringLiteral("ScrAcc"));
}

void TestPreview::saveScreen_leavesSkinSaveDialogAfterFailedWrite()
{
    PreviewWindow p;
    QTemporaryDir out;
    bool skinHandlerRan = false;
    p.w->saveDialog().onTypeChange = [&](FileDialog&) { skinHandlerRan = true; };
    // The folders in this path do not exist, so the file cannot be created and the write fails.
    const QString path = out.filePath(QStringLiteral("missing/folder/shot"));
    p.answers.fileAnswers.append({true, path, 2});
    p.w->control<QAction>("mmSaveScreen")->trigger();

    QCOMPARE(p.answers.messages.size(), 1);
    QCOMPARE(p.answers.messages.first().title, QStringLiteral("LumaplateEditor"));
    // The message names the file that was really attempted, with the extension added to the typed
    // path.
    QVERIFY2(p.answers.messages.first().text.contains(path + QLatin1String(".png")),
             qPrintable(p.answers.messages.first().text));
    QCOMPARE(p.w->saveDialog().filter, p.w->lang().row(Row::FilterSaveSkin));
    QCOMPARE(p.w->saveDialog().defaultExt, QStringLiteral("mbm"));
    // The handler is checked for presence and then called, which proves that it is still the one
    // installed above and not merely some handler.
    QVERIFY(p.w->saveDialog().onTypeChange);
    p.w->saveDialog().onTypeChange(p.w->saveDialog());
    QVERIFY(skinHandlerRan);
}
