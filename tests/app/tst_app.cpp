#include "CommandGuard.h"
#include "ScriptedPrompts.h"
#include "System.h"
#include "TfmMain.h"
#include "TfmSet.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <stdexcept>

class TestApp : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void start_hasNoSkinState();
    void start_logoClickDoesNothing();
    void new_entersSkinState();
    void shortcuts_data();
    void shortcuts();
    void disabledShortcuts_doNothing();
    void escapedFailure_isReportedAndSurvived();
    void settingsDialog_languageAppliesEvenOnCancel();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<TfmMain> fm_;
    ScriptedPrompts prompts_;
};

void TestApp::init()
{
    prompts_ = ScriptedPrompts();
    setPrompts(&prompts_);
    dir_ = std::make_unique<QTemporaryDir>();
    fm_ = std::make_unique<TfmMain>(dir_->path());
}

void TestApp::cleanup()
{
    fm_.reset();
    dir_.reset();
    setPrompts(nullptr);
}

void TestApp::start_hasNoSkinState()
{
    QCOMPARE(fm_->windowTitle(), QStringLiteral("LumaplateEditor"));
    QVERIFY(!fm_->RadioGroup_->isEnabled());
    QVERIFY(!fm_->mmSave->isEnabled());
    QVERIFY(!fm_->mmSaveScreen->isEnabled());
    QVERIFY(!fm_->mmMap->isEnabled());
    QVERIFY(!fm_->mmLoadScrCont->isEnabled());
    QVERIFY(fm_->mmNew->isEnabled());
    QVERIFY(fm_->mmOpen->isEnabled());
    QVERIFY(fm_->mmProgramSet->isEnabled());
    QVERIFY(fm_->mmAbout->isEnabled());
    QCOMPARE(fm_->outerHeight(), TfmMain::ShortHeight);
    QVERIFY(fm_->rgKol->isHidden());
    QCOMPARE(fm_->RadioGroup_->itemIndex(), 0);
    QCOMPARE(fm_->rgKol->itemIndex(), 1);
    QCOMPARE(fm_->tbFocus->value(), 14);
    QCOMPARE(fm_->tbFocus->maximum(), 14);
    QVERIFY(!fm_->Image->showHint());
    QCOMPARE(fm_->Image->picture().size(), QSize(176, 208));
    // No set.ini yet: the window sits at the centre of the screen.
    const QSize screen = screenSize();
    QCOMPARE(fm_->CentredX, (screen.width() - 353) / 2);
    QCOMPARE(fm_->CentredY, (screen.height() - 328) / 2);
    QCOMPARE(fm_->pos(), QPoint(fm_->CentredX, fm_->CentredY));
}

void TestApp::start_logoClickDoesNothing()
{
    const QImage before = fm_->Image->picture();
    QTest::mouseClick(fm_->Image, Qt::LeftButton);
    QVERIFY(QApplication::topLevelWidgets().size() >= 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(fm_->Image->picture(), before);
    QVERIFY(prompts_.messages.isEmpty());
}

void TestApp::new_entersSkinState()
{
    fm_->mmNew->trigger();
    QCOMPARE(fm_->windowTitle(), QStringLiteral("[New.mbm]"));
    QVERIFY(fm_->RadioGroup_->isEnabled());
    for (QAction* a : {fm_->mmSave, fm_->mmSaveScreen, fm_->mmMap, fm_->mmLoadScrCont})
        QVERIFY(a->isEnabled());
    QVERIFY(fm_->Image->showHint());
    QCOMPARE(fm_->Image->cursor().shape(), Qt::PointingHandCursor);
    fm_->mmNew->trigger();
    QCOMPARE(fm_->windowTitle(), QStringLiteral("[New.mbm]"));
    QVERIFY(prompts_.messages.isEmpty());

    // A failed open keeps the skin state and the title.
    prompts_.fileAnswers.append({true, dir_->filePath(QStringLiteral("missing.bmp")), 1});
    fm_->mmOpen->trigger();
    QCOMPARE(prompts_.messages.size(), 1);
    QCOMPARE(fm_->windowTitle(), QStringLiteral("[New.mbm]"));
    QVERIFY(fm_->RadioGroup_->isEnabled());
    for (QAction* a : {fm_->mmSave, fm_->mmSaveScreen, fm_->mmMap, fm_->mmLoadScrCont})
        QVERIFY(a->isEnabled());
}

void TestApp::shortcuts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("new") << "mmNew" << QKeySequence(QStringLiteral("Ctrl+N"));
    QTest::newRow("open") << "mmOpen" << QKeySequence(QStringLiteral("Ctrl+O"));
    QTest::newRow("save") << "mmSave" << QKeySequence(QStringLiteral("Ctrl+S"));
    QTest::newRow("quit") << "mmExit" << QKeySequence(QStringLiteral("Ctrl+Q"));
    QTest::newRow("map") << "mmMap" << QKeySequence(QStringLiteral("Ctrl+M"));
}

void TestApp::shortcuts()
{
    QFETCH(QString, action);
    QFETCH(QKeySequence, keys);
    const QHash<QString, QAction*> actions = {{"mmNew", fm_->mmNew},
                                              {"mmOpen", fm_->mmOpen},
                                              {"mmSave", fm_->mmSave},
                                              {"mmExit", fm_->mmExit},
                                              {"mmMap", fm_->mmMap}};
    QCOMPARE(actions.value(action)->shortcut(), keys);
}

void TestApp::disabledShortcuts_doNothing()
{
    fm_->show();
    QVERIFY(QTest::qWaitForWindowExposed(fm_.get()));
    QTest::keySequence(fm_.get(), QKeySequence(QStringLiteral("Ctrl+S")));
    QTest::keySequence(fm_.get(), QKeySequence(QStringLiteral("Ctrl+M")));
    QVERIFY(prompts_.shownFileDialogs.isEmpty());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(fm_->windowTitle(), QStringLiteral("LumaplateEditor"));
    // Ctrl+N works from the keyboard.
    QTest::keySequence(fm_.get(), QKeySequence(QStringLiteral("Ctrl+N")));
    QCOMPARE(fm_->windowTitle(), QStringLiteral("[New.mbm]"));
}

void TestApp::escapedFailure_isReportedAndSurvived()
{
    runCommand(fm_.get(), [] { throw std::runtime_error("skin.bmp: not a valid BMP picture"); });
    QCOMPARE(prompts_.messages.size(), 1);
    QCOMPARE(prompts_.messages[0].title, QStringLiteral("LumaplateEditor"));
    QCOMPARE(prompts_.messages[0].text, QStringLiteral("skin.bmp: not a valid BMP picture"));
    QCOMPARE(prompts_.messages[0].icon, MessageIcon::Error);
    // The program goes on: a later command still works.
    fm_->mmNew->trigger();
    QCOMPARE(fm_->windowTitle(), QStringLiteral("[New.mbm]"));
}

void TestApp::settingsDialog_languageAppliesEvenOnCancel()
{
    fm_->Settings.Language = 1;
    fm_->ApplyLanguage();
    fm_->mmNew->trigger();
    fm_->RadioGroup_->setItemIndex(3);
    QCOMPARE(fm_->mmFile->title(), QStringLiteral("File"));
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TfmSet*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->cbSelLang->setCurrentIndex(2);
        dialog->cbSelLangChange();
        dialog->btCancelClick();
    });
    fm_->mmProgramSetClick();
    QCOMPARE(fm_->Settings.Language, 2);
    QCOMPARE(fm_->mmFile->title(), QString::fromUtf8("Файл"));
    QCOMPARE(fm_->mmNew->text().isEmpty(), false);
    QCOMPARE(fm_->RadioGroup_->itemIndex(), 3);
    QCOMPARE(fm_->SaveDialog.filter, QStringLiteral("mbm files|*.mbm|bmp files|*.bmp|png files|*.png"));
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
