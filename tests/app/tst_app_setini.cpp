#include "tst_app.h"

#include "DefaultEditor.h"
#include "FileNames.h"
#include "IniFile.h"
#include "TestWindows.h"
#include "WhenModal.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>

// A new main window in the same program folder, with that set.ini (none when empty).
void TestApp::restart(const QByteArray& setIni)
{
    m_fm.reset();
    QFile::remove(setIniPath());
    if (!setIni.isEmpty()) {
        QFile file(setIniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(setIni);
    }
    m_fm = std::make_unique<TfmMain>(m_dir->path());
}

namespace {

// Every text ApplyLanguage sets, in its order, with the row each one must show.
QList<QPair<QString, int>> mainWindowTexts(const TfmMain& fm)
{
    // clang-format off
    QList<QPair<QString, int>> texts = {
        {shownText(fm.control<QMenu>("mmFile")->title()), Row::File},  {shownText(fm.control<QAction>("mmNew")->text()), Row::NewSkin},        {shownText(fm.control<QAction>("mmOpen")->text()), Row::OpenSkin},
        {shownText(fm.control<QMenu>("mmRecent")->title()), Row::RecentSkins},
        {shownText(fm.control<QAction>("mmSave")->text()), Row::SaveSkin},   {shownText(fm.control<QAction>("mmSaveScreen")->text()), Row::SaveScreen},  {shownText(fm.control<QAction>("mmExit")->text()), Row::Quit},
        {shownText(fm.control<QMenu>("mmEdit")->title()), Row::Edit},  {shownText(fm.control<QAction>("mmMap")->text()), Row::SkinMap},         {shownText(fm.control<QAction>("mmLoadScrCont")->text()), Row::LoadScrCont},
        {shownText(fm.control<QMenu>("mmSet")->title()), Row::Options},   {shownText(fm.control<QAction>("mmProgramSet")->text()), Row::ProgramSettings},  {shownText(fm.control<QMenu>("mmHelp")->title()), Row::Help},
        {shownText(fm.control<QAction>("mmAbout")->text()), Row::About}, {fm.control<RadioGroup>("RadioGroup")->title(), Row::Screen}, {fm.control<QGroupBox>("gbFocus")->title(), Row::FocusTransparency},
    };
    // clang-format on
    for (int i = 0; i < 6; ++i)
        texts.append({fm.control<RadioGroup>("RadioGroup")->itemText(i), Row::ScreenAccount + i});
    texts.append({fm.control<RadioGroup>("rgKol")->title(), Row::Columns});
    texts.append({fm.control<RadioGroup>("rgKol")->itemText(0), Row::ColumnsOne});
    texts.append({fm.control<RadioGroup>("rgKol")->itemText(1), Row::ColumnsTwo});
    fm.control<ImageControl>("Image")->setShowHint(true); // the hint is kept while hints are off
    texts.append({fm.control<ImageControl>("Image")->toolTip(), Row::ZoomIn});
    fm.control<ImageControl>("Image")->setShowHint(false);
    texts.append({fm.saveDialog().filter, Row::FilterSaveSkin});
    texts.append({fm.openDialog().filter, Row::FilterOpenSkin});
    return texts;
}

} // namespace

void TestApp::start_takesSetIni_data()
{
    QTest::addColumn<QByteArray>("setIni");
    QTest::addColumn<QString>("system"); // the system's locale
    QTest::addColumn<int>("language");
    // (-1, -1): the centred position; (0, -2): against the screen's bottom-left corner.
    QTest::addColumn<QPoint>("pos");

    // Without set.ini the system's language, when it is one of the three.
    QTest::newRow("first start, Czech system") << QByteArray() << "cs_CZ" << 0 << QPoint(-1, -1);
    QTest::newRow("first start, English system") << QByteArray() << "en_US" << 1 << QPoint(-1, -1);
    QTest::newRow("first start, Russian system") << QByteArray() << "ru_RU" << 2 << QPoint(-1, -1);
    QTest::newRow("first start, German system") << QByteArray() << "de_DE" << 1 << QPoint(-1, -1);
    // With set.ini, its Language, by default Czech, whatever the system speaks.
    QTest::newRow("English, stored place")
        << QByteArray("[ProgramSet]\nLanguage=1\nPosX=40\nPosY=60\n") << "ru_RU" << 1
        << QPoint(40, 60);
    // Pulled back into the 800x800 test screen, against its bottom-left corner.
    QTest::newRow("Russian, off the screen")
        << QByteArray("[ProgramSet]\nLanguage=2\nPosX=-500\nPosY=5000\n") << "cs_CZ" << 2
        << QPoint(0, -2);
    QTest::newRow("only a language")
        << QByteArray("[ProgramSet]\nLanguage=1\n") << "ru_RU" << 1 << QPoint(-1, -1);
    QTest::newRow("no language, Russian system")
        << QByteArray("[ProgramSet]\nPosX=40\nPosY=60\n") << "ru_RU" << 0 << QPoint(40, 60);
}

void TestApp::start_takesSetIni()
{
    QFETCH(QByteArray, setIni);
    QFETCH(QString, system);
    QFETCH(int, language);
    QFETCH(QPoint, pos);
    QLocale::setDefault(QLocale(system));
    const auto systemAgain = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
    restart(setIni);
    if (pos == QPoint(-1, -1)) pos = QPoint(m_fm->centredPlace().x(), m_fm->centredPlace().y());
    // All of the window fits, at its tallest (the contacts screen) and with a frame
    // around it as the system usually draws one.
    const int tallest = TfmMain::TallHeight - TfmMain::NonClientHeight +
                        m_fm->menuBar()->sizeHint().height() + QMargins(4, 28, 4, 4).top() +
                        QMargins(4, 28, 4, 4).bottom();
    if (pos == QPoint(0, -2)) pos = QPoint(0, 800 - tallest);
    // Centred for the window's designed outer size (the client area with its caption,
    // menu and borders), whatever the frame around it turns out to be.
    const QSize screen = screenSize();
    QCOMPARE(m_fm->centredPlace().y(), (screen.height() - TfmMain::TallHeight) / 2);
    QVERIFY(qAbs(screen.width() - TfmMain::DesignedClientWidth - 2 * m_fm->centredPlace().x()) <=
            16);
    QCOMPARE(m_fm->pos(), pos);

    QCOMPARE(m_fm->settings().Language, language);
    LanguageTable table;
    table.load(language);
    for (const auto& [text, row] : mainWindowTexts(*m_fm))
        QCOMPARE(text, table.row(row));
    QVERIFY(!m_fm->phoneFrame()->isVisible());
    if (setIni.isEmpty()) {
        // The default paint program is "the default" until the user chooses one.
        QCOMPARE(m_fm->settings().EditorPath,
                 DefaultEditorIsSearched ? QString() : defaultEditorPath());
        QVERIFY(!m_fm->settings().CheckEditor);
        QVERIFY(!m_fm->settings().CheckImage);
    }
}

void TestApp::editorPath_emptyIsTheDefaultFoundAtEachStart()
{
    QTemporaryDir bin;
    const QByteArray path = qgetenv("PATH");
    const auto pathAgain = qScopeGuard([&] { qputenv("PATH", path); });
    qputenv("PATH", bin.path().toUtf8()); // no paint program, no desktop to ask
    const auto storedPath = [this] {
        return IniFile::read(setIniPath())
            .value(QStringLiteral("ProgramSet"), QStringLiteral("EditorPath"));
    };
    restart(QByteArray());
    m_fm->control<QAction>("mmExit")->trigger();
    if (!DefaultEditorIsSearched) {
        // Where the default is one fixed program, it is stored as that program.
        QCOMPARE(storedPath(), defaultEditorPath());
        return;
    }
    QCOMPARE(storedPath(), QString());
    QCOMPARE(m_fm->editorPath(), QString());

    // A paint program installed later is the default at the next start...
    const QString paint = bin.filePath(QStringLiteral("kolourpaint"));
    QFile program(paint);
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_fm = std::make_unique<TfmMain>(m_dir->path());
    QCOMPARE(m_fm->editorPath(), paint);
    // ...shown as such by the settings dialog, and confirmed there without choosing
    // another, still stored as the default, never as the path found today.
    QString shown;
    whenModal<TfmSet>([&](TfmSet* d) {
        shown = d->edEditorPath->text();
        d->chbEditor->click();
        d->btOKClick();
    });
    m_fm->mmProgramSetClick();
    QCOMPARE(shown, paint);
    QVERIFY(m_fm->settings().CheckEditor);
    QCOMPARE(m_fm->settings().EditorPath, QString());
    m_fm->control<QAction>("mmExit")->trigger();
    QCOMPARE(storedPath(), QString());

    // A program the user chooses is kept as chosen.
    const QString mine = bin.filePath(QStringLiteral("mine"));
    QVERIFY(QFile::copy(paint, mine));
    m_fm = std::make_unique<TfmMain>(m_dir->path());
    whenModal<TfmSet>([&](TfmSet* d) {
        d->edEditorPath->setText(mine);
        d->btOKClick();
    });
    m_fm->mmProgramSetClick();
    QCOMPARE(m_fm->editorPath(), mine);
    m_fm->control<QAction>("mmExit")->trigger();
    QCOMPARE(storedPath(), mine);
}

void TestApp::start_radioItemsFitTheirGroups_data()
{
    addLanguageRows();
}

void TestApp::start_radioItemsFitTheirGroups()
{
    QFETCH(int, language);
    const FixedPixelFont font;
    restart(QStringLiteral("[ProgramSet]\nLanguage=%1\n").arg(language).toLatin1());
    for (RadioGroup* group :
         {m_fm->control<RadioGroup>("RadioGroup"), m_fm->control<RadioGroup>("rgKol")}) {
        for (int i = 0; i < group->count(); ++i) {
            const QRadioButton* item = group->button(i);
            const QRect room = textRoom(item, QStyle::SE_RadioButtonContents);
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
    const QString work = m_fm->session().work().path();
    QVERIFY(QFileInfo(work).isDir());
    m_fm->settings().CheckImage = true;
    m_fm->settings().Image = QStringLiteral("Slate");
    m_fm->settings().EditorPath = QStringLiteral("/opt/ed");
    m_fm->move(123, 45);
    m_fm->control<QAction>("mmExit")->trigger();
    QVERIFY(!QFileInfo::exists(work));
    QFile file(setIniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().replace("\r\n", "\n"),
             QByteArray("[ProgramSet]\nCheckImage=1\nImage=Slate\nCheckEditor=0\n"
                        "EditorPath=/opt/ed\nLanguage=1\nPosX=123\nPosY=45\nDepth=6\nFocus=14\n"));
    file.close();

    // The next start comes back to that place, in that language.
    m_fm = std::make_unique<TfmMain>(m_dir->path());
    QCOMPARE(m_fm->pos(), QPoint(123, 45));
    QCOMPARE(shownText(m_fm->control<QMenu>("mmFile")->title()), QStringLiteral("File"));
}

void TestApp::close_failedSettingsWriteComesAfterWorkFolder()
{
    // set.ini cannot be written (a folder of that name): the work folder is gone all the
    // same, and the failure is reported.
    m_fm.reset();
    QFile::remove(setIniPath());
    QVERIFY(QDir().mkpath(setIniPath()));
    m_fm = std::make_unique<TfmMain>(m_dir->path());
    const QString work = m_fm->session().work().path();
    QVERIFY(QFileInfo(work).isDir());
    m_fm->close();
    QVERIFY(!QFileInfo::exists(work));
    QCOMPARE(m_prompts.messages.size(), 1);
    QCOMPARE(m_prompts.messages[0].title, QStringLiteral("LumaplateEditor"));
    QVERIFY2(m_prompts.messages[0].text.contains(setIniPath()),
             qPrintable(m_prompts.messages[0].text));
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
    const QRect caption(m_fm->pos(), QSize(m_fm->width(), 24));
    QVERIFY2(area.contains(caption), qPrintable(QStringLiteral("%1,%2 in %3x%4")
                                                    .arg(m_fm->x())
                                                    .arg(m_fm->y())
                                                    .arg(area.width())
                                                    .arg(area.height())));
    // Saved where it now is, so the next start finds it too.
    m_fm->close();
    const QPoint shown = m_fm->pos();
    QFile file(setIniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ini = file.readAll().replace("\r\n", "\n"); // the system's line ends
    QVERIFY2(ini.contains("PosX=" + QByteArray::number(shown.x()) + "\n") &&
                 ini.contains("PosY=" + QByteArray::number(shown.y()) + "\n"),
             ini.constData());
}

void TestApp::focusPosition_keptAcrossRuns()
{
    restart("[ProgramSet]\nFocus=3\n");
    QCOMPARE(m_fm->control<QSlider>("tbFocus")->value(), 3);
    // Nothing is composed before there is a skin: the start picture stays.
    QCOMPARE(m_fm->control<ImageControl>("Image")->picture(),
             startPicture({m_fm->lang().row(Row::StartOpenOrCreate),
                           m_fm->lang().row(Row::StartOpenShortcut),
                           m_fm->lang().row(Row::StartNewShortcut)}));
    m_fm->control<QAction>("mmNew")->trigger();
    m_fm->control<QSlider>("tbFocus")->setValue(9);
    m_fm->close();
    m_fm = std::make_unique<TfmMain>(m_dir->path());
    QCOMPARE(m_fm->control<QSlider>("tbFocus")->value(), 9);
    restart("[ProgramSet]\nFocus=99\n");
    QCOMPARE(m_fm->control<QSlider>("tbFocus")->value(), 14);
}

// A skin named with line breaks or with the marks of an INI line, opened from the
// command line: quitting must not let its name write keys of its own into set.ini.
void TestApp::setIni_namesAddNoKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("remembered"); // kept in the recent list
    if (NamesMayHoldControlCharacters)
        QTest::newRow("line breaks")
            << QStringLiteral("inj\nSkinFolder=EVIL\nDepth=0\nx.png") << false;
    QTest::newRow("section and keys")
        << QStringLiteral("[ProgramSet] SkinFolder=EVIL; Depth=0 x.png") << true;
}

void TestApp::setIni_namesAddNoKeys()
{
    QFETCH(QString, name);
    QFETCH(bool, remembered);
    restart("[ProgramSet]\nDepth=4\n");
    const QString path = joinPath(m_dir->path(), name);
    writePicture(newSkinStrip(), path, PictureKind::Png);
    m_fm->openStartArguments({path});
    QVERIFY(m_fm->hasSkin());
    m_fm->close();
    QFile file(setIniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    for (const QByteArray& line : text.split('\n'))
        QVERIFY2(!line.startsWith("SkinFolder=EVIL") && !line.startsWith("Depth=0") &&
                     !line.startsWith("x.png") && !line.startsWith("[ProgramSet] "),
                 text.constData());
    m_fm = std::make_unique<TfmMain>(m_dir->path());
    // The folder of the skin named at the start, not a key the name tried to add.
    QCOMPARE(m_fm->settings().SkinFolder, QDir::toNativeSeparators(m_dir->path()));
    QCOMPARE(m_fm->settings().Depth, 4);
    QCOMPARE(m_fm->settings().RecentSkins,
             remembered ? QStringList{QDir::toNativeSeparators(path)} : QStringList());
}

// Values in bytes that are not UTF-8 (a file from a system of another code page, a
// program path that is a name in bytes) go back exactly as they came.
void TestApp::setIni_foreignBytesKept()
{
    const QByteArray setIni = "[ProgramSet]\nCheckImage=0\nImage=Nokia \xe9\xe8 black\n"
                              "CheckEditor=1\nEditorPath=/tmp/\xff\xfe\nRecent1=/d/c\xe9.mbm\n"
                              "Tool=\x80\xc3\n; note \xfe\n";
    restart(setIni);
    m_fm->close();
    QFile file(setIniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll().replace(lineEndBytes(IniLineEnd::Native), "\n");
    for (const char* line : {"Image=Nokia \xe9\xe8 black\n", "EditorPath=/tmp/\xff\xfe\n",
                             "Recent1=/d/c\xe9.mbm\n", "Tool=\x80\xc3\n", "; note \xfe\n"})
        QVERIFY2(text.contains(line), text.constData());
}
