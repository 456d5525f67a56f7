#include "CommandGuard.h"
#include "StartPicture.h"
#include "ScriptedPrompts.h"
#include "System.h"
#include "TfmMain.h"
#include "WorkFolder.h"
#include "TfmPhone.h"
#include "TfmSet.h"
#include "TfmMap.h"
#include "StartPicture.h"
#include "SkinFiles.h"
#include "SkinStrip.h"
#include "PictureIO.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionButton>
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
    void controls_sitWhereDesigned_data();
    void controls_sitWhereDesigned();
    void applyLanguage_captionsEveryControl_data();
    void applyLanguage_captionsEveryControl();
    void new_entersSkinState();
    void shortcuts_data();
    void shortcuts();
    void disabledShortcuts_doNothing();
    void escapedFailure_isReportedAndSurvived();
    void settingsDialog_languageAppliesEvenOnCancel();
    void start_takesSetIni_data();
    void start_takesSetIni();
    void start_radioItemsFitTheirGroups_data();
    void start_radioItemsFitTheirGroups();
    void close_writesSettingsAfterWorkFolder();
    void start_storedPlaceOffScreenIsPulledBack_data();
    void start_storedPlaceOffScreenIsPulledBack();
    void close_failedSettingsWriteComesAfterWorkFolder();
    void focusPosition_keptAcrossRuns();
    void startArguments_openByName_data();
    void startArguments_openByName();
    void drop_oneSkinFileOpens_data();
    void drop_oneSkinFileOpens();
    void drop_pictureOnMapElement_data();
    void drop_pictureOnMapElement();
    void recentAndFolders_surviveRestart();
    void language_reachesQtDialogsAndStartPicture_data();
    void language_reachesQtDialogsAndStartPicture();
    void platform_waylandRunsThroughXWayland_data();
    void platform_waylandRunsThroughXWayland();

private:
    void restart(const QByteArray& setIni);
    QString setIniPath() const { return joinPath(dir_->path(), QStringLiteral("set.ini")); }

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

void TestApp::controls_sitWhereDesigned_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place");
    QTest::newRow("RadioGroup") << "RadioGroup" << QRect(8, 8, 153, 213);
    QTest::newRow("rgKol") << "rgKol" << QRect(8, 228, 153, 49);
    QTest::newRow("Panel") << "Panel" << QRect(168, 8, 181, 213);
    QTest::newRow("Image in Panel") << "Image" << QRect(2, 2, 176, 208);
    QTest::newRow("gbFocus") << "gbFocus" << QRect(168, 228, 180, 49);
    QTest::newRow("tbFocus in gbFocus") << "tbFocus" << QRect(8, 16, 161, 25);
}

void TestApp::controls_sitWhereDesigned()
{
    QFETCH(QString, control);
    QFETCH(QRect, place);
    const QHash<QString, QWidget*> controls = {
        {"RadioGroup", fm_->RadioGroup_}, {"rgKol", fm_->rgKol},     {"Panel", fm_->Panel},
        {"Image", fm_->Image},            {"gbFocus", fm_->gbFocus}, {"tbFocus", fm_->tbFocus}};
    QCOMPARE(controls.value(control)->geometry(), place);
    QCOMPARE(fm_->Image->parentWidget(), static_cast<QWidget*>(fm_->Panel));
    QCOMPARE(fm_->tbFocus->parentWidget(), static_cast<QWidget*>(fm_->gbFocus));
}

void TestApp::applyLanguage_captionsEveryControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    const char* rows[][2] = {
        {"mmFile", "File"},          {"mmNew", "New skin"},
        {"mmOpen", "Open skin…"},    {"mmSave", "Save skin"},
        {"mmSaveScreen", "Save screen"}, {"mmExit", "Quit"},
        {"mmEdit", "Edit"},          {"mmMap", "Skin's map"},
        {"mmLoadScrCont", "Loading contacts' screen"},
        {"mmSet", "Options"},        {"mmProgramSet", "Program settings"},
        {"mmHelp", "Help"},          {"mmAbout", "About..."},
        {"RadioGroup", "Screen"},    {"RadioGroup 0", "Account's selection"},
        {"RadioGroup 1", "Contacts' screen"}, {"RadioGroup 2", "Pop-up menus"},
        {"RadioGroup 3", "Chat's screen"},    {"RadioGroup 4", "Settings' screen"},
        {"RadioGroup 5", "Messages' indicator"},
        {"rgKol", "Columns"},        {"rgKol 0", "One"},
        {"rgKol 1", "Two"},          {"gbFocus", "Focus transparency"},
        {"Image hint", "Zoom in"},
    };
    for (const auto& r : rows)
        QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromUtf8(r[1]);
}

void TestApp::applyLanguage_captionsEveryControl()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    fm_->Settings.Language = 1; // English
    fm_->ApplyLanguage();
    fm_->mmNew->trigger(); // the hint shows once there is a skin
    const QHash<QString, QString> shown = {
        {"mmFile", fm_->mmFile->title()},
        {"mmNew", fm_->mmNew->text()},
        {"mmOpen", fm_->mmOpen->text()},
        {"mmSave", fm_->mmSave->text()},
        {"mmSaveScreen", fm_->mmSaveScreen->text()},
        {"mmExit", fm_->mmExit->text()},
        {"mmEdit", fm_->mmEdit->title()},
        {"mmMap", fm_->mmMap->text()},
        {"mmLoadScrCont", fm_->mmLoadScrCont->text()},
        {"mmSet", fm_->mmSet->title()},
        {"mmProgramSet", fm_->mmProgramSet->text()},
        {"mmHelp", fm_->mmHelp->title()},
        {"mmAbout", fm_->mmAbout->text()},
        {"RadioGroup", fm_->RadioGroup_->title()},
        {"RadioGroup 0", fm_->RadioGroup_->itemText(0)},
        {"RadioGroup 1", fm_->RadioGroup_->itemText(1)},
        {"RadioGroup 2", fm_->RadioGroup_->itemText(2)},
        {"RadioGroup 3", fm_->RadioGroup_->itemText(3)},
        {"RadioGroup 4", fm_->RadioGroup_->itemText(4)},
        {"RadioGroup 5", fm_->RadioGroup_->itemText(5)},
        {"rgKol", fm_->rgKol->title()},
        {"rgKol 0", fm_->rgKol->itemText(0)},
        {"rgKol 1", fm_->rgKol->itemText(1)},
        {"gbFocus", fm_->gbFocus->title()},
        {"Image hint", fm_->Image->toolTip()},
    };
    QVERIFY(shown.contains(control));
    QCOMPARE(shown.value(control), text);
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

// A new main window in the same program folder, with that set.ini (none when empty).
void TestApp::restart(const QByteArray& setIni)
{
    fm_.reset();
    QFile::remove(setIniPath());
    if (!setIni.isEmpty()) {
        QFile file(setIniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(setIni);
    }
    fm_ = std::make_unique<TfmMain>(dir_->path());
}

namespace {

// Every text ApplyLanguage sets, in its order, with the row each one must show.
QList<QPair<QString, int>> mainWindowTexts(const TfmMain& fm)
{
    QList<QPair<QString, int>> texts = {
        {fm.mmFile->title(), 0},  {fm.mmNew->text(), 84},        {fm.mmOpen->text(), 1},
        {fm.mmRecent->title(), Row::RecentSkins},
        {fm.mmSave->text(), 2},   {fm.mmSaveScreen->text(), 3},  {fm.mmExit->text(), 4},
        {fm.mmEdit->title(), 5},  {fm.mmMap->text(), 6},         {fm.mmLoadScrCont->text(), 77},
        {fm.mmSet->title(), 7},   {fm.mmProgramSet->text(), 8},  {fm.mmHelp->title(), 9},
        {fm.mmAbout->text(), 10}, {fm.RadioGroup_->title(), 11}, {fm.gbFocus->title(), 85},
    };
    for (int i = 0; i < 6; ++i)
        texts.append({fm.RadioGroup_->itemText(i), 12 + i});
    texts.append({fm.rgKol->title(), 18});
    texts.append({fm.rgKol->itemText(0), 19});
    texts.append({fm.rgKol->itemText(1), 20});
    fm.Image->setShowHint(true); // the hint is kept while hints are off
    texts.append({fm.Image->toolTip(), 21});
    fm.Image->setShowHint(false);
    texts.append({fm.SaveDialog.filter, 73});
    texts.append({fm.OpenDialog.filter, 72});
    return texts;
}

} // namespace

void TestApp::start_takesSetIni_data()
{
    QTest::addColumn<QByteArray>("setIni");
    QTest::addColumn<int>("language");
    QTest::addColumn<QPoint>("pos"); // (-1, -1): the centred position

    QTest::newRow("first start") << QByteArray() << 0 << QPoint(-1, -1);
    QTest::newRow("English, stored place")
        << QByteArray("[ProgramSet]\nLanguage=1\nPosX=40\nPosY=60\n") << 1 << QPoint(40, 60);
    // Pulled back into the 800x800 test screen, against its bottom-left corner.
    QTest::newRow("Russian, off the screen")
        << QByteArray("[ProgramSet]\nLanguage=2\nPosX=-500\nPosY=5000\n") << 2
        << QPoint(0, 800 - 272);
    QTest::newRow("only a language")
        << QByteArray("[ProgramSet]\nLanguage=1\n") << 1 << QPoint(-1, -1);
}

void TestApp::start_takesSetIni()
{
    QFETCH(QByteArray, setIni);
    QFETCH(int, language);
    QFETCH(QPoint, pos);
    restart(setIni);
    if (pos == QPoint(-1, -1)) pos = QPoint(fm_->CentredX, fm_->CentredY);
    // Centred for the window's designed outer size (the client area with its caption,
    // menu and borders), whatever the frame around it turns out to be.
    const QSize screen = screenSize();
    QCOMPARE(fm_->CentredY, (screen.height() - TfmMain::TallHeight) / 2);
    QVERIFY(qAbs(screen.width() - TfmMain::DesignedClientWidth - 2 * fm_->CentredX) <= 16);
    QCOMPARE(fm_->pos(), pos);

    QCOMPARE(fm_->Settings.Language, language);
    LanguageTable table;
    table.load(language);
    for (const auto& [text, row] : mainWindowTexts(*fm_))
        QCOMPARE(text, table.row(row));
    QVERIFY(!fm_->fmPhone->isVisible());
    if (setIni.isEmpty()) {
        QCOMPARE(fm_->Settings.EditorPath, defaultEditorPath());
        QVERIFY(!fm_->Settings.CheckEditor);
        QVERIFY(!fm_->Settings.CheckImage);
    }
}

void TestApp::start_radioItemsFitTheirGroups_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Czech") << 0;
    QTest::newRow("English") << 1;
    QTest::newRow("Russian") << 2;
}

void TestApp::start_radioItemsFitTheirGroups()
{
    QFETCH(int, language);
    // The font the program sets for its fixed-pixel windows.
    const QFont before = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    restart(QStringLiteral("[ProgramSet]\nLanguage=%1\n").arg(language).toLatin1());
    for (RadioGroup* group : {fm_->RadioGroup_, fm_->rgKol}) {
        for (int i = 0; i < group->count(); ++i) {
            const QRadioButton* item = group->button(i);
            // The text's room is what the style leaves beside the indicator.
            QStyleOptionButton option;
            option.initFrom(item);
            option.text = item->text();
            const QRect room =
                item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
            const int textWidth = item->fontMetrics().horizontalAdvance(item->text());
            QVERIFY2(textWidth <= room.width(), qPrintable(QStringLiteral("%1: %2 > %3")
                                                               .arg(item->text())
                                                               .arg(textWidth)
                                                               .arg(room.width())));
            QVERIFY2(item->geometry().right() < group->width(), qPrintable(item->text()));
        }
    }
}

void TestApp::close_writesSettingsAfterWorkFolder()
{
    restart("[ProgramSet]\nLanguage=1\nPosX=40\nPosY=60\n");
    const QString work = fm_->Work.path();
    QVERIFY(QFileInfo(work).isDir());
    fm_->Settings.CheckImage = true;
    fm_->Settings.Image = QStringLiteral("Slate");
    fm_->Settings.EditorPath = QStringLiteral("/opt/ed");
    fm_->move(123, 45);
    fm_->mmExit->trigger();
    QVERIFY(!QFileInfo::exists(work));
    QFile file(setIniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().replace("\r\n", "\n"),
             QByteArray("[ProgramSet]\nCheckImage=1\nImage=Slate\nCheckEditor=0\n"
                        "EditorPath=/opt/ed\nLanguage=1\nPosX=123\nPosY=45\nDepth=6\nFocus=14\n"));
    file.close();

    // The next start comes back to that place, in that language.
    fm_ = std::make_unique<TfmMain>(dir_->path());
    QCOMPARE(fm_->pos(), QPoint(123, 45));
    QCOMPARE(fm_->mmFile->title(), QStringLiteral("File"));
}

void TestApp::close_failedSettingsWriteComesAfterWorkFolder()
{
    // set.ini cannot be written (a folder of that name): the work folder is gone all the
    // same, and the failure is reported.
    fm_.reset();
    QFile::remove(setIniPath());
    QVERIFY(QDir().mkpath(setIniPath()));
    fm_ = std::make_unique<TfmMain>(dir_->path());
    const QString work = fm_->Work.path();
    QVERIFY(QFileInfo(work).isDir());
    fm_->close();
    QVERIFY(!QFileInfo::exists(work));
    QCOMPARE(prompts_.messages.size(), 1);
    QCOMPARE(prompts_.messages[0].title, QStringLiteral("LumaplateEditor"));
    QVERIFY2(prompts_.messages[0].text.contains(setIniPath()),
             qPrintable(prompts_.messages[0].text));
}

void TestApp::start_storedPlaceOffScreenIsPulledBack_data()
{
    QTest::addColumn<QByteArray>("place");
    QTest::newRow("far to the left") << QByteArray("PosX=-99999\nPosY=40\n");
    QTest::newRow("far below") << QByteArray("PosX=40\nPosY=99999\n");
    QTest::newRow("caption above the screen") << QByteArray("PosX=40\nPosY=-100\n");
}

void TestApp::start_storedPlaceOffScreenIsPulledBack()
{
    QFETCH(QByteArray, place);
    restart("[ProgramSet]\n" + place);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect caption(fm_->pos(), QSize(fm_->width(), 24));
    QVERIFY2(area.contains(caption), qPrintable(QStringLiteral("%1,%2 in %3x%4")
                                                    .arg(fm_->x())
                                                    .arg(fm_->y())
                                                    .arg(area.width())
                                                    .arg(area.height())));
    // Saved where it now is, so the next start finds it too.
    fm_->close();
    const QPoint shown = fm_->pos();
    QFile file(setIniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ini = file.readAll();
    QVERIFY2(ini.contains("PosX=" + QByteArray::number(shown.x()) + "\n") &&
                 ini.contains("PosY=" + QByteArray::number(shown.y()) + "\n"),
             ini.constData());
}

void TestApp::focusPosition_keptAcrossRuns()
{
    restart("[ProgramSet]\nFocus=3\n");
    QCOMPARE(fm_->tbFocus->value(), 3);
    // Nothing is composed before there is a skin: the start picture stays.
    QCOMPARE(fm_->Image->picture(),
             startPicture({fm_->Lang.row(Row::StartOpenOrCreate), fm_->Lang.row(Row::StartOpenShortcut),
                           fm_->Lang.row(Row::StartNewShortcut)}));
    fm_->mmNew->trigger();
    fm_->tbFocus->setValue(9);
    fm_->close();
    fm_ = std::make_unique<TfmMain>(dir_->path());
    QCOMPARE(fm_->tbFocus->value(), 9);
    restart("[ProgramSet]\nFocus=99\n");
    QCOMPARE(fm_->tbFocus->value(), 14);
}

namespace {

// A strip whose every row differs, so a wrong or shifted read cannot pass.
QImage distinctStrip()
{
    QImage strip = newSkinStrip();
    for (int y = 0; y < strip.height(); y += 7)
        for (int x = 0; x < strip.width(); ++x)
            strip.setPixel(x, y, qRgb(x, y % 256, (x * y) % 256));
    return strip;
}

// The built converter beside the test's program folder, so MBM files open.
void copyConverter(const QString& folder)
{
    const QString built = QDir(qEnvironmentVariable("LUMAPLATE_BUILD_DIR")).filePath("bmconv");
    const QString copy = joinPath(folder, QStringLiteral("bmconv"));
    QVERIFY2(QFile::copy(built, copy), qPrintable(built));
    QFile::setPermissions(copy, QFile::permissions(built));
}

// Writes the strip as name in folder; MBM files are built by the real converter.
QString writeSkin(const QString& folder, const QString& name, const QImage& strip)
{
    const QString path = joinPath(folder, name);
    if (name.endsWith(QLatin1String(".mbm"))) {
        WorkFolder work;
        writeSkinStripFile(strip, path, folder, work, QStringLiteral("/c24"));
    }
    else
        writePicture(strip, path, pictureKindOf(path));
    return path;
}

// Sends a drag entering at pos and, when it is taken, the drop there.
bool dropFiles(QWidget* target, const QPoint& pos, const QStringList& paths)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    QDragEnterEvent enter(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(QPointF(pos), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return true;
}

} // namespace

void TestApp::startArguments_openByName_data()
{
    QTest::addColumn<QString>("fileName"); // written as a skin unless empty
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("title"); // empty: no skin and one error box
    QTest::newRow("png") << "a.png" << QStringList{"@"} << "[a.png]";
    QTest::newRow("bmp after an option") << "b.bmp" << QStringList{"--verbose", "@"} << "[b.bmp]";
    QTest::newRow("mbm through the converter") << "c.mbm" << QStringList{"@"} << "[c.mbm]";
    QTest::newRow("name like an option after --") << "-d.png" << QStringList{"--", "@"}
                                                  << "[-d.png]";
    QTest::newRow("no file named") << "" << QStringList{"--x"} << "LumaplateEditor";
    QTest::newRow("missing file") << "" << QStringList{"@gone.bmp"} << "";
}

void TestApp::startArguments_openByName()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, arguments);
    QFETCH(QString, title);
    copyConverter(dir_->path());
    const QImage strip = distinctStrip();
    if (!fileName.isEmpty())
        writeSkin(dir_->path(), fileName, strip);
    for (QString& a : arguments)
        a.replace(QLatin1String("@"), joinPath(dir_->path(), fileName));
    runCommand(fm_.get(), [&] { fm_->openStartArguments(arguments); });
    if (title.isEmpty()) {
        QCOMPARE(prompts_.messages.size(), 1);
        QCOMPARE(prompts_.messages[0].icon, MessageIcon::Error);
        QVERIFY(prompts_.messages[0].text.contains(QLatin1String("gone.bmp")));
        QVERIFY(!fm_->hasSkin());
        return;
    }
    QVERIFY(prompts_.messages.isEmpty());
    QCOMPARE(fm_->windowTitle(), title);
    if (fileName.isEmpty())
        return;
    QVERIFY(fm_->hasSkin());
    QCOMPARE(fm_->WorkingStrip.convertToFormat(QImage::Format_RGB888), strip);
    QCOMPARE(fm_->Settings.RecentSkins,
             QStringList{QDir::toNativeSeparators(joinPath(dir_->path(), fileName))});
}

void TestApp::drop_oneSkinFileOpens_data()
{
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("title");
    QTest::newRow("one skin") << QStringList{"s.bmp"} << true << "[s.bmp]";
    QTest::newRow("wrong size") << QStringList{"small.png"} << true << "LumaplateEditor";
    QTest::newRow("two files") << QStringList{"s.bmp", "small.png"} << false << "LumaplateEditor";
    QTest::newRow("a folder") << QStringList{"sub"} << false << "LumaplateEditor";
}

void TestApp::drop_oneSkinFileOpens()
{
    QFETCH(QStringList, dropped);
    QFETCH(bool, taken);
    QFETCH(QString, title);
    writeSkin(dir_->path(), QStringLiteral("s.bmp"), distinctStrip());
    writeSkin(dir_->path(), QStringLiteral("small.png"), QImage(176, 499, QImage::Format_RGB888));
    QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("sub")));
    QStringList paths;
    for (const QString& name : dropped)
        paths << joinPath(dir_->path(), name);
    QCOMPARE(dropFiles(fm_.get(), QPoint(100, 100), paths), taken);
    QCOMPARE(fm_->windowTitle(), title);
    const bool sizeMessage = title == QLatin1String("LumaplateEditor") && taken;
    QCOMPARE(prompts_.messages.size(), sizeMessage ? 1 : 0);
    if (sizeMessage)
        QCOMPARE(prompts_.messages[0].text, fm_->Lang.row(Row::SkinSizeMismatch));
}

void TestApp::drop_pictureOnMapElement_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<bool>("onElement");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("element's size") << QSize(176, 16) << true << true;
    QTest::newRow("wrong size") << QSize(176, 17) << true << false;
    QTest::newRow("beside the elements") << QSize(176, 16) << false << false;
}

void TestApp::drop_pictureOnMapElement()
{
    QFETCH(QSize, pictureSize);
    QFETCH(bool, onElement);
    QFETCH(bool, loaded);
    fm_->mmNew->trigger();
    QImage picture(pictureSize, QImage::Format_RGB888);
    picture.fill(qRgb(10, 200, 30));
    const QString path = writeSkin(dir_->path(), QStringLiteral("top.png"), picture);
    bool taken = false;
    QTimer::singleShot(0, [&] {
        auto* map = qobject_cast<TfmMap*>(QApplication::activeModalWidget());
        QVERIFY(map);
        ImageControl* target = map->image(SkinElementId::TopSet);
        QCOMPARE(target->size(), QSize(176, 16));
        const QPoint pos = onElement ? target->mapTo(map, QPoint(5, 5)) : QPoint(4, 540);
        taken = dropFiles(map, pos, {path});
        QCOMPARE(map->picture(SkinElementId::TopSet) ==
                     picture.convertToFormat(map->picture(SkinElementId::TopSet).format()),
                 loaded);
        QCOMPARE(map->btOK->isEnabled(), loaded);
        map->btCancelClick();
    });
    fm_->mmMapClick();
    QCOMPARE(taken, onElement);
    const bool sizeMessage = onElement && !loaded;
    QCOMPARE(prompts_.messages.size(), sizeMessage ? 1 : 0);
    if (sizeMessage)
        QVERIFY(prompts_.messages[0].text.startsWith(fm_->Lang.row(Row::ElementSizeMismatch)));
}

// Open and save through their dialogs, restart, and find the recent list and each
// kind's folder as they were; a recent skin that is gone leaves the list with a message.
void TestApp::recentAndFolders_surviveRestart()
{
    const QDir root(dir_->path());
    QVERIFY(root.mkpath("skins") && root.mkpath("saved") && root.mkpath("screens"));
    const QString a = writeSkin(root.filePath("skins"), "a.png", distinctStrip());

    prompts_.fileAnswers.append({true, a, 1});
    fm_->mmOpenClick();
    prompts_.fileAnswers.append({true, root.filePath("saved/b.bmp"), 2});
    fm_->mmSaveClick();
    prompts_.fileAnswers.append({true, root.filePath("screens/s.png"), 2});
    fm_->mmSaveScreenClick();
    QVERIFY(prompts_.messages.isEmpty());
    const QStringList recent{QDir::toNativeSeparators(root.filePath("saved/b.bmp")),
                             QDir::toNativeSeparators(a)};
    QCOMPARE(fm_->Settings.RecentSkins, recent);
    fm_->close();

    fm_ = std::make_unique<TfmMain>(dir_->path());
    QCOMPARE(fm_->Settings.RecentSkins, recent);
    const QList<QAction*> items = fm_->mmRecent->actions();
    QCOMPARE(items.size(), 2);
    QVERIFY(items[0]->text().endsWith(recent[0]));
    QVERIFY(items[1]->text().endsWith(recent[1]));

    prompts_.shownFileDialogs.clear();
    prompts_.fileAnswers.append({false, {}, 0});
    fm_->mmOpenClick();
    prompts_.fileAnswers.append({false, {}, 0});
    fm_->mmNewClick();
    fm_->mmSaveScreenClick();
    QCOMPARE(prompts_.shownFileDialogs.size(), 2);
    QCOMPARE(prompts_.shownFileDialogs[0].startFolder,
             QDir::toNativeSeparators(root.filePath("saved")));
    QCOMPARE(prompts_.shownFileDialogs[1].startFolder,
             QDir::toNativeSeparators(root.filePath("screens")));

    // The newest goes away: choosing it removes it and says why; the other still opens.
    QVERIFY(QFile::remove(root.filePath("saved/b.bmp")));
    items[0]->trigger();
    QCOMPARE(prompts_.messages.size(), 1);
    QVERIFY(prompts_.messages[0].text.contains(recent[0]));
    QCOMPARE(fm_->Settings.RecentSkins, QStringList{recent[1]});
    QCOMPARE(fm_->mmRecent->actions().size(), 1);
    fm_->mmRecent->actions().constFirst()->trigger();
    QCOMPARE(fm_->windowTitle(), QStringLiteral("[a.png]"));
}

void TestApp::language_reachesQtDialogsAndStartPicture_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("cancel"); // Qt's own "Cancel" button
    QTest::newRow("Czech") << 0 << QString::fromUtf8("Zrušit");
    QTest::newRow("English") << 1 << "Cancel";
    QTest::newRow("Russian") << 2 << QString::fromUtf8("Отмена");
}

void TestApp::language_reachesQtDialogsAndStartPicture()
{
    QFETCH(int, language);
    QFETCH(QString, cancel);
    const QImage plain = startPicture();
    restart("[ProgramSet]\nLanguage=1\n");
    const QImage english = fm_->Image->picture();
    restart(QStringLiteral("[ProgramSet]\nLanguage=%1\n").arg(language).toLatin1());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);

    // The card's words are the language's, whole on the card, and drawn.
    const QString title = fm_->Lang.row(Row::StartOpenOrCreate);
    const QString shortcuts = startShortcutLine(
        {title, fm_->Lang.row(Row::StartOpenShortcut), fm_->Lang.row(Row::StartNewShortcut)});
    for (const auto& [line, size] : {std::pair{title, 11}, std::pair{shortcuts, 10}}) {
        const QFont font = startLineFont(line, size, size == 11);
        QVERIFY2(QFontMetrics(font).horizontalAdvance(line) <= StartLineRoom, qPrintable(line));
        QVERIFY2(font.pixelSize() >= 9, qPrintable(line));
    }
    const QImage shown = fm_->Image->picture().convertToFormat(QImage::Format_RGB32);
    const QRect card(StartCardLeft, 162, StartCardWidth, 36);
    QVERIFY(shown.copy(card) != plain.convertToFormat(QImage::Format_RGB32).copy(card));
    QCOMPARE(shown.copy(0, 0, 176, 160), plain.convertToFormat(QImage::Format_RGB32).copy(0, 0, 176, 160));
    QCOMPARE(shown == english.convertToFormat(QImage::Format_RGB32), language == 1);

    // A change of language takes Qt's texts back to English with it.
    fm_->Settings.Language = 1;
    fm_->ApplyLanguage();
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    QCOMPARE(fm_->Image->picture().convertToFormat(QImage::Format_RGB32),
             english.convertToFormat(QImage::Format_RGB32));
}

void TestApp::platform_waylandRunsThroughXWayland_data()
{
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<bool>("xcb");
    QTest::addColumn<QByteArray>("expected");
    const auto row = [](const char* name, const char* chosen, const char* session,
                        const char* wayland, const char* display, bool xcb, const char* expected) {
        QTest::newRow(name) << QByteArray(chosen) << QByteArray(session) << QByteArray(wayland)
                            << QByteArray(display) << xcb << QByteArray(expected);
    };
    row("wayland session with XWayland", "", "wayland", "wayland-0", ":0", true, "xcb");
    row("wayland display only", "", "", "wayland-0", ":1", true, "xcb");
    row("no XWayland running", "", "wayland", "wayland-0", "", true, "");
    row("no xcb plugin", "", "wayland", "wayland-0", ":0", false, "");
    row("user's choice kept", "wayland", "wayland", "wayland-0", ":0", true, "");
    row("X11 session", "", "x11", "", ":0", true, "");
}

void TestApp::platform_waylandRunsThroughXWayland()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, session);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, display);
    QFETCH(bool, xcb);
    QFETCH(QByteArray, expected);
    QCOMPARE(chooseQtPlatform(chosen, session, waylandDisplay, display, xcb), expected);
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
