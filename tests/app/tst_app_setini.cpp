#include "tst_app.h"

#include "DefaultEditor.h"
#include "TestWindows.h"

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
        {shownText(fm.mmFile->title()), Row::File},  {shownText(fm.mmNew->text()), Row::NewSkin},        {shownText(fm.mmOpen->text()), Row::OpenSkin},
        {shownText(fm.mmRecent->title()), Row::RecentSkins},
        {shownText(fm.mmSave->text()), Row::SaveSkin},   {shownText(fm.mmSaveScreen->text()), Row::SaveScreen},  {shownText(fm.mmExit->text()), Row::Quit},
        {shownText(fm.mmEdit->title()), Row::Edit},  {shownText(fm.mmMap->text()), Row::SkinMap},         {shownText(fm.mmLoadScrCont->text()), Row::LoadScrCont},
        {shownText(fm.mmSet->title()), Row::Options},   {shownText(fm.mmProgramSet->text()), Row::ProgramSettings},  {shownText(fm.mmHelp->title()), Row::Help},
        {shownText(fm.mmAbout->text()), Row::About}, {fm.RadioGroup_->title(), Row::Screen}, {fm.gbFocus->title(), Row::FocusTransparency},
    };
    // clang-format on
    for (int i = 0; i < 6; ++i)
        texts.append({fm.RadioGroup_->itemText(i), Row::ScreenAccount + i});
    texts.append({fm.rgKol->title(), Row::Columns});
    texts.append({fm.rgKol->itemText(0), Row::ColumnsOne});
    texts.append({fm.rgKol->itemText(1), Row::ColumnsTwo});
    fm.Image->setShowHint(true); // the hint is kept while hints are off
    texts.append({fm.Image->toolTip(), Row::ZoomIn});
    fm.Image->setShowHint(false);
    texts.append({fm.SaveDialog.filter, Row::FilterSaveSkin});
    texts.append({fm.OpenDialog.filter, Row::FilterOpenSkin});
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
    if (pos == QPoint(-1, -1)) pos = QPoint(m_fm->CentredX, m_fm->CentredY);
    // Centred for the window's designed outer size (the client area with its caption,
    // menu and borders), whatever the frame around it turns out to be.
    const QSize screen = screenSize();
    QCOMPARE(m_fm->CentredY, (screen.height() - TfmMain::TallHeight) / 2);
    QVERIFY(qAbs(screen.width() - TfmMain::DesignedClientWidth - 2 * m_fm->CentredX) <= 16);
    QCOMPARE(m_fm->pos(), pos);

    QCOMPARE(m_fm->Settings.Language, language);
    LanguageTable table;
    table.load(language);
    for (const auto& [text, row] : mainWindowTexts(*m_fm))
        QCOMPARE(text, table.row(row));
    QVERIFY(!m_fm->fmPhone->isVisible());
    if (setIni.isEmpty()) {
        QCOMPARE(m_fm->Settings.EditorPath, defaultEditorPath());
        QVERIFY(!m_fm->Settings.CheckEditor);
        QVERIFY(!m_fm->Settings.CheckImage);
    }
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
    for (RadioGroup* group : {m_fm->RadioGroup_, m_fm->rgKol}) {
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
    m_fm->Settings.CheckImage = true;
    m_fm->Settings.Image = QStringLiteral("Slate");
    m_fm->Settings.EditorPath = QStringLiteral("/opt/ed");
    m_fm->move(123, 45);
    m_fm->mmExit->trigger();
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
    QCOMPARE(shownText(m_fm->mmFile->title()), QStringLiteral("File"));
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
    const QByteArray ini = file.readAll();
    QVERIFY2(ini.contains("PosX=" + QByteArray::number(shown.x()) + "\n") &&
                 ini.contains("PosY=" + QByteArray::number(shown.y()) + "\n"),
             ini.constData());
}

void TestApp::focusPosition_keptAcrossRuns()
{
    restart("[ProgramSet]\nFocus=3\n");
    QCOMPARE(m_fm->tbFocus->value(), 3);
    // Nothing is composed before there is a skin: the start picture stays.
    QCOMPARE(m_fm->Image->picture(), startPicture({m_fm->Lang.row(Row::StartOpenOrCreate),
                                                   m_fm->Lang.row(Row::StartOpenShortcut),
                                                   m_fm->Lang.row(Row::StartNewShortcut)}));
    m_fm->mmNew->trigger();
    m_fm->tbFocus->setValue(9);
    m_fm->close();
    m_fm = std::make_unique<TfmMain>(m_dir->path());
    QCOMPARE(m_fm->tbFocus->value(), 9);
    restart("[ProgramSet]\nFocus=99\n");
    QCOMPARE(m_fm->tbFocus->value(), 14);
}

// A skin named with line breaks, opened from the command line: quitting must not let
// its name write keys of its own into set.ini.
void TestApp::setIni_nameWithLineBreaksAddsNoKeys()
{
    restart("[ProgramSet]\nDepth=4\n");
    const QString name = QStringLiteral("inj\nSkinFolder=EVIL\nDepth=0\nx.png");
    const QString path = joinPath(m_dir->path(), name);
    writePicture(newSkinStrip(), path, PictureKind::Png);
    m_fm->openStartArguments({path});
    QVERIFY(m_fm->hasSkin());
    m_fm->close();
    QFile file(setIniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(!text.contains("EVIL") && !text.contains("Depth=0") && !text.contains("x.png"),
             text.constData());
    m_fm = std::make_unique<TfmMain>(m_dir->path());
    QCOMPARE(m_fm->Settings.SkinFolder, QString());
    QCOMPARE(m_fm->Settings.Depth, 4);
    QVERIFY(m_fm->Settings.RecentSkins.isEmpty());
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
    const QByteArray text = file.readAll();
    for (const char* line : {"Image=Nokia \xe9\xe8 black\n", "EditorPath=/tmp/\xff\xfe\n",
                             "Recent1=/d/c\xe9.mbm\n", "Tool=\x80\xc3\n", "; note \xfe\n"})
        QVERIFY2(text.contains(line), text.constData());
}
