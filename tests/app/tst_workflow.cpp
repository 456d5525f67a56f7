#include "CommandGuard.h"
#include "LangRows.h"
#include "PictureIO.h"
#include "Renderers.h"
#include "ScriptedPrompts.h"
#include "../WhenModal.h"
#include "SkinStrip.h"
#include "StripLayout.h"
#include "System.h"
#include "TfmLoadScrCont.h"
#include "TfmMain.h"
#include "TfmMap.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// A strip that differs from a new skin's in every element.
QImage tintedStrip(QRgb colour)
{
    QImage strip = newSkinStrip();
    Skin skin;
    SplitStrip(strip, skin);
    for (const ElementPlace& p : ElementPlaces)
        skin.element(p.id).fill(colour);
    ComposeStrip(skin, strip);
    return strip;
}

} // namespace

class TestWorkflow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void unsavedQuestion_answers_data();
    void unsavedQuestion_answers();
    void unsavedQuestion_notAskedWhenSaved_data();
    void unsavedQuestion_notAskedWhenSaved();
    void undo_stepsOverEveryChange();
    void undo_keys();
    void editor_mapFollowsTheEditorsSaves_data();
    void editor_mapFollowsTheEditorsSaves();
    void editor_wrongSizeIsToldWhenTheMapIsActive();
    void editor_quitAsksAboutChangedWorkFile_data();
    void editor_quitAsksAboutChangedWorkFile();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    bool runRoad(const QString& road);
    void checkState(const Skin& skin, const QString& title);
    void useFakeEditor(const QByteArray& mode, const QByteArray& colour);

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<TfmMain> fm_;
    ScriptedPrompts prompts_;
};

void TestWorkflow::init()
{
    prompts_ = ScriptedPrompts();
    setPrompts(&prompts_);
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    fm_ = std::make_unique<TfmMain>(dir_->path());
    fm_->Settings.Language = 1;
    fm_->ApplyLanguage();
}

void TestWorkflow::cleanup()
{
    fm_.reset();
    dir_.reset();
    setPrompts(nullptr);
}

// Runs a road that replaces or ends the skin; true when it went through.
bool TestWorkflow::runRoad(const QString& road)
{
    const QString other = path(QStringLiteral("other.bmp"));
    writePicture(tintedStrip(qRgb(0, 90, 0)), other, PictureKind::Bmp);
    if (road == QLatin1String("new")) {
        fm_->mmNew->trigger();
        return fm_->windowTitle() == QLatin1String("[New.mbm]");
    }
    if (road == QLatin1String("open menu")) {
        prompts_.fileAnswers.append({true, other, 1});
        fm_->mmOpen->trigger();
        return fm_->windowTitle() == QLatin1String("[other.bmp]");
    }
    if (road == QLatin1String("open file")) {
        runCommand(fm_.get(), [&] { fm_->openSkinFile(other); });
        return fm_->windowTitle() == QLatin1String("[other.bmp]");
    }
    if (road == QLatin1String("quit menu")) {
        fm_->mmExit->trigger();
        return QFileInfo::exists(path(QStringLiteral("set.ini")));
    }
    if (road == QLatin1String("close box")) return fm_->close();
    if (road == QLatin1String("session end")) return fm_->sessionEnding(true);
    qFatal("unknown road");
}

void TestWorkflow::unsavedQuestion_answers_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("answer");     // 0 Save, 1 Discard, 2 Cancel
    QTest::addColumn<QString>("saveTo"); // empty: the save dialog is cancelled
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    for (const char* road :
         {"new", "open menu", "open file", "quit menu", "close box", "session end"}) {
        const QByteArray r(road);
        const QString rs = QString::fromLatin1(road);
        QTest::newRow(r + ", save") << rs << 0 << QStringLiteral("saved.png") << true << true;
        QTest::newRow(r + ", save fails")
            << rs << 0 << QStringLiteral("no/such/folder/saved.png") << false << false;
        QTest::newRow(r + ", save dialog cancelled") << rs << 0 << QString() << false << false;
        QTest::newRow(r + ", discard") << rs << 1 << QStringLiteral("saved.png") << true << false;
        QTest::newRow(r + ", cancel") << rs << 2 << QStringLiteral("saved.png") << false << false;
    }
}

void TestWorkflow::unsavedQuestion_answers()
{
    QFETCH(QString, road);
    QFETCH(int, answer);
    QFETCH(QString, saveTo);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    const QString mine = path(QStringLiteral("mine.bmp"));
    const QImage changed = tintedStrip(qRgb(200, 10, 10));
    writePicture(tintedStrip(qRgb(10, 10, 200)), mine, PictureKind::Bmp);
    fm_->openSkinFile(mine);
    SplitStrip(changed, fm_->skin);
    fm_->setWindowTitle(QStringLiteral("[mine.bmp*]"));
    prompts_.askAnswers = {answer};
    if (answer == 0) prompts_.fileAnswers.append({!saveTo.isEmpty(), path(saveTo), 3});

    QCOMPARE(runRoad(road), goesOn);

    QCOMPARE(prompts_.questions.size(), 1);
    const auto& q = prompts_.questions.constFirst();
    QCOMPARE(q.title, QStringLiteral("LumaplateEditor"));
    QCOMPARE(q.text, QStringLiteral("Save changes to mine.bmp?"));
    QCOMPARE(q.answers, (QStringList{"Save", "Discard", "Cancel"}));
    QCOMPARE(q.cancelIndex, 2);
    const bool failedSave = saveTo.contains(QLatin1Char('/'));
    QCOMPARE(prompts_.messages.size(), failedSave ? 1 : 0);
    if (!saveTo.isEmpty()) QCOMPARE(QFileInfo::exists(path(saveTo)), saved);
    if (saved) {
        QImage written;
        QVERIFY(written.load(path(saveTo)));
        QCOMPARE(written.convertToFormat(QImage::Format_RGB888), changed);
    }
    if (!goesOn) {
        // Nothing moved: the changed skin and its mark are still there.
        QCOMPARE(fm_->windowTitle(), QStringLiteral("[mine.bmp*]"));
        Skin expected;
        SplitStrip(changed, expected);
        QVERIFY(fm_->skin == expected);
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("set.ini"))));
    }
}

void TestWorkflow::unsavedQuestion_notAskedWhenSaved_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("hasSkin");
    for (const char* road :
         {"new", "open menu", "open file", "quit menu", "close box", "session end"}) {
        QTest::newRow(QByteArray(road) + ", no skin") << QString::fromLatin1(road) << false;
        QTest::newRow(QByteArray(road) + ", saved skin") << QString::fromLatin1(road) << true;
    }
}

void TestWorkflow::unsavedQuestion_notAskedWhenSaved()
{
    QFETCH(QString, road);
    QFETCH(bool, hasSkin);
    if (hasSkin) fm_->mmNew->trigger();
    QVERIFY(runRoad(road));
    QVERIFY(prompts_.questions.isEmpty());
    QVERIFY(prompts_.messages.isEmpty());
}

// The skin, the title and the screens composed from that skin.
void TestWorkflow::checkState(const Skin& skin, const QString& title)
{
    QCOMPARE(fm_->windowTitle(), title);
    QVERIFY(fm_->skin == skin);
    ScreenSet expected;
    Skin copy = skin;
    renderAllScreens(expected, copy, fm_->tbFocus->value(), fm_->Templates);
    for (std::size_t i = 0; i < expected.screens.size(); ++i)
        QVERIFY2(fm_->screens.screens[i] == expected.screens[i], qPrintable(QString::number(i)));
}

void TestWorkflow::undo_stepsOverEveryChange()
{
    QVERIFY(!fm_->mmUndo->isEnabled());
    QVERIFY(!fm_->mmRedo->isEnabled());
    fm_->mmNew->trigger();
    const Skin fresh = fm_->skin;
    const QString mine = path(QStringLiteral("mine.bmp"));
    writePicture(tintedStrip(qRgb(10, 10, 200)), mine, PictureKind::Bmp);
    prompts_.fileAnswers.append({true, mine, 1});
    fm_->mmOpen->trigger();
    const Skin opened = fm_->skin;
    QVERIFY(!(opened == fresh));

    whenModal<TfmMap>([&](TfmMap* d) {
        prompts_.colourAnswers.append(QColor(1, 2, 3));
        d->pClick(d->panel(SkinColourId::FontCont));
        d->btOK->click();
    });
    fm_->mmMap->trigger();
    const Skin mapped = fm_->skin;
    QCOMPARE(mapped.colour(SkinColourId::FontCont), skinColourFromRgb(1, 2, 3));
    QCOMPARE(fm_->windowTitle(), QStringLiteral("[mine.bmp*]"));

    QImage contacts(176, 208, QImage::Format_RGB888);
    contacts.fill(qRgb(33, 66, 99));
    const QString shot = path(QStringLiteral("contacts.bmp"));
    writePicture(contacts, shot, PictureKind::Bmp);
    whenModal<TfmLoadScrCont>([&](TfmLoadScrCont* d) {
        prompts_.fileAnswers.append({true, shot, 1});
        d->btLoad->click();
        d->btOK->click();
    });
    fm_->mmLoadScrCont->trigger();
    const Skin imported = fm_->skin;
    QVERIFY(!(imported == mapped));
    checkState(imported, QStringLiteral("[mine.bmp*]"));

    // Back step by step; the mark goes exactly at the state last opened.
    fm_->mmUndo->trigger();
    checkState(mapped, QStringLiteral("[mine.bmp*]"));
    fm_->mmUndo->trigger();
    checkState(opened, QStringLiteral("[mine.bmp]"));
    fm_->mmRedo->trigger();
    checkState(mapped, QStringLiteral("[mine.bmp*]"));
    fm_->mmRedo->trigger();
    checkState(imported, QStringLiteral("[mine.bmp*]"));
    QVERIFY(!fm_->mmRedo->isEnabled());

    // A save moves the clean state; undoing away from it marks the title again.
    prompts_.fileAnswers.append({true, path(QStringLiteral("saved.png")), 3});
    fm_->mmSave->trigger();
    QCOMPARE(fm_->windowTitle(), QStringLiteral("[saved.png]"));
    fm_->mmUndo->trigger();
    checkState(mapped, QStringLiteral("[saved.png*]"));
    fm_->mmRedo->trigger();
    checkState(imported, QStringLiteral("[saved.png]"));

    // Undoing the open brings the new skin back, then the start picture.
    for (int i = 0; i < 3; ++i)
        fm_->mmUndo->trigger();
    checkState(fresh, QStringLiteral("[New.mbm*]"));
    fm_->mmUndo->trigger();
    QCOMPARE(fm_->windowTitle(), QStringLiteral("LumaplateEditor"));
    QVERIFY(!fm_->hasSkin());
    QVERIFY(!fm_->mmUndo->isEnabled());
    for (QAction* a : {fm_->mmSave, fm_->mmSaveScreen, fm_->mmMap, fm_->mmLoadScrCont})
        QVERIFY(!a->isEnabled());
    QVERIFY(!fm_->RadioGroup_->isEnabled());
    QCOMPARE(fm_->Image->picture().size(), QSize(176, 208));
    QVERIFY(!fm_->Image->showHint());
    fm_->mmRedo->trigger();
    checkState(fresh, QStringLiteral("[New.mbm*]"));
    QVERIFY(fm_->mmMap->isEnabled());
    QVERIFY(prompts_.messages.isEmpty());
}

void TestWorkflow::undo_keys()
{
    QCOMPARE(fm_->mmUndo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(fm_->mmRedo->shortcuts(),
             (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                  QKeySequence(QStringLiteral("Ctrl+Y"))}));
    QCOMPARE(fm_->mmUndo->text(), QStringLiteral("Undo"));
    QCOMPARE(fm_->mmRedo->text(), QStringLiteral("Redo"));
    fm_->show();
    QVERIFY(QTest::qWaitForWindowExposed(fm_.get()));
    fm_->mmNew->trigger();
    QTest::keySequence(fm_.get(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QVERIFY(!fm_->hasSkin());
    QTest::keySequence(fm_.get(), QKeySequence(QStringLiteral("Ctrl+Y")));
    QVERIFY(fm_->hasSkin());
    QTest::keySequence(fm_.get(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QTest::keySequence(fm_.get(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    QVERIFY(fm_->hasSkin());
}

// The editor the map starts: a small program built beside this test.
void TestWorkflow::useFakeEditor(const QByteArray& mode, const QByteArray& colour)
{
    qputenv("FAKE_EDITOR_MODE", mode);
    qputenv("FAKE_EDITOR_COLOUR", colour);
    fm_->Settings.CheckEditor = true;
    fm_->Settings.EditorPath = QDir(QCoreApplication::applicationDirPath()).filePath("fake_editor");
    QVERIFY(QFileInfo(fm_->Settings.EditorPath).isExecutable());
}

void TestWorkflow::editor_mapFollowsTheEditorsSaves_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::newRow("saved over the file") << QByteArray("direct");
    QTest::newRow("written anew and renamed") << QByteArray("rename");
}

void TestWorkflow::editor_mapFollowsTheEditorsSaves()
{
    QFETCH(QByteArray, mode);
    fm_->mmNew->trigger();
    useFakeEditor(mode, "#102030");
    whenModal<TfmMap>([&](TfmMap* d) {
        ImageControl* im = d->image(SkinElementId::Bottom);
        d->setPopupComponent(im);
        d->pmOpenWithClick();
        QTRY_COMPARE(im->picture().pixel(5, 5), qRgb(0x10, 0x20, 0x30));
        QVERIFY(d->btOK->isEnabled());
        QCOMPARE(d->focusWidget(), d->btOK);
        // A second save by the editor comes in as well: the watch outlives a rename.
        const QString file = fm_->Handout.paths().value(0);
        qputenv("FAKE_EDITOR_COLOUR", "#405060");
        QCOMPARE(QProcess::execute(fm_->Settings.EditorPath, {file}), 0);
        QTRY_COMPARE(im->picture().pixel(5, 5), qRgb(0x40, 0x50, 0x60));
        QCOMPARE(d->image(SkinElementId::UIN)->picture(), fm_->skin.element(SkinElementId::UIN));
        d->btOK->click();
    });
    fm_->mmMap->trigger();
    QCOMPARE(fm_->skin.element(SkinElementId::Bottom).pixel(0, 0), qRgb(0x40, 0x50, 0x60));
    QVERIFY(prompts_.messages.isEmpty());
    // Taken by the map and confirmed: nothing to ask about at the end.
    prompts_.askAnswers = {1};
    QVERIFY(fm_->close());
    QCOMPARE(prompts_.questions.size(), 1);
    QCOMPARE(prompts_.questions[0].text, QStringLiteral("Save changes to New.mbm?"));
}

void TestWorkflow::editor_wrongSizeIsToldWhenTheMapIsActive()
{
    fm_->mmNew->trigger();
    useFakeEditor("wrongsize", "#102030");
    TfmMap map(fm_->Lang, fm_->Settings, fm_->Work);
    for (const ElementPlace& p : ElementPlaces)
        map.setPicture(p.id, fm_->skin.element(p.id));
    map.setHandout(&fm_->Handout);
    ImageControl* im = map.image(SkinElementId::Bottom);
    const QImage before = im->picture();
    map.setPopupComponent(im);
    map.pmOpenWithClick();
    QTRY_VERIFY(map.pendingSizeMessages().contains(SkinElementId::Bottom));
    // Not while the user paints elsewhere...
    QVERIFY(prompts_.messages.isEmpty());
    QCOMPARE(im->picture(), before);
    QVERIFY(!map.btOK->isEnabled());
    // ...but once the map is active again.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&map, &activate);
    QTRY_COMPARE(prompts_.messages.size(), 1);
    QCOMPARE(prompts_.messages[0].title, QStringLiteral("Error!"));
    QCOMPARE(prompts_.messages[0].text,
             QStringLiteral("The size of the image mismatches the sizes of the element (176x20)"));
    QVERIFY(map.pendingSizeMessages().isEmpty());
    QCOMPARE(im->picture(), before);
}

void TestWorkflow::editor_quitAsksAboutChangedWorkFile_data()
{
    QTest::addColumn<int>("answer"); // 0 Take, 1 Discard, 2 Cancel
    QTest::newRow("take") << 0;
    QTest::newRow("discard") << 1;
    QTest::newRow("cancel") << 2;
}

void TestWorkflow::editor_quitAsksAboutChangedWorkFile()
{
    QFETCH(int, answer);
    fm_->mmNew->trigger();
    const Skin fresh = fm_->skin;
    fm_->Settings.CheckEditor = true;
    fm_->Settings.EditorPath = QStringLiteral("/bin/true");
    whenModal<TfmMap>([&](TfmMap* d) {
        d->setPopupComponent(d->image(SkinElementId::BgChat));
        d->pmOpenWithClick();
        d->btCancel->click();
    });
    fm_->mmMap->trigger();
    QCOMPARE(fm_->Handout.paths().size(), 1);
    const QString file = fm_->Handout.paths().constFirst();
    // The user goes on painting after the map is closed.
    QImage painted(176, 125, QImage::Format_RGB888);
    painted.fill(qRgb(7, 77, 177));
    writePicture(painted, file, PictureKind::Bmp);
    prompts_.askAnswers = {answer, 1};

    const bool closed = fm_->close();

    QCOMPARE(closed, answer != 2);
    QVERIFY(!prompts_.questions.isEmpty());
    QCOMPARE(prompts_.questions[0].text,
             QStringLiteral("These elements were changed in the external editor: BgChat. "
                            "Take the changes into the skin?"));
    QCOMPARE(prompts_.questions[0].answers, (QStringList{"Take", "Discard", "Cancel"}));
    QCOMPARE(prompts_.questions[0].cancelIndex, 2);
    QCOMPARE(QFileInfo::exists(file), answer == 2);
    if (answer == 0) {
        QCOMPARE(fm_->skin.element(SkinElementId::BgChat), painted);
        // Taken into the skin, it is an unsaved change like any other.
        QCOMPARE(prompts_.questions.size(), 2);
        QCOMPARE(prompts_.questions[1].text, QStringLiteral("Save changes to New.mbm?"));
    } else {
        QVERIFY(fm_->skin == fresh);
        QCOMPARE(prompts_.questions.size(), 1);
    }
}

QTEST_MAIN(TestWorkflow)
#include "tst_workflow.moc"
