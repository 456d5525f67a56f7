/*
 * Checks the element menu of the skin map and its command that hands a picture to an external
 * editor. Each test fills in the settings, builds a dialog, names the element with
 * setPopupComponent and then runs the command. The command writes the element as a BMP into the
 * work folder of the main window's session and starts the editor with that path. Started programs
 * run on their own, so what they record is polled for with a time limit, while messages to the
 * user are read from m_prompts.
 */
#include "tst_dialogs.h"

#include "TestFiles.h"

#include <QCoreApplication>
#include <QScopeGuard>

void TestDialogs::map_contextMenuOffersEditorOnlyWhenOn_data()
{
    QTest::addColumn<bool>("checkEditor");
    QTest::newRow("editor on") << true;
    QTest::newRow("editor off") << false;
}

void TestDialogs::map_contextMenuOffersEditorOnlyWhenOn()
{
    QFETCH(bool, checkEditor);
    // Set before newMap, so the dialog is built with the switch already in place.
    m_fm->settings().CheckEditor = checkEditor;
    auto map = newMap();
    const QList<QAction*> items = map->control<QMenu>("pmElement")->actions();
    // The list is the same in both rows, order included: switching the editor off hides pmOpenWith
    // but leaves it in the menu.
    QCOMPARE(items,
             (QList<QAction*>{map->control<QAction>("pmLoad"), map->control<QAction>("pmSave"),
                              map->control<QAction>("pmOpenWith")}));
    QVERIFY(map->control<QAction>("pmLoad")->isVisible());
    QVERIFY(map->control<QAction>("pmSave")->isVisible());
    QCOMPARE(map->control<QAction>("pmOpenWith")->isVisible(), checkEditor);
    QCOMPARE(map->control<QAction>("pmLoad")->text(), m_fm->lang().row(Row::Load));
    QCOMPARE(map->control<QAction>("pmSave")->text(), m_fm->lang().row(Row::Save));
    QCOMPARE(map->control<QAction>("pmOpenWith")->text(), m_fm->lang().row(Row::OpenInEditor));
    // With this policy Qt only signals that a menu was asked for, and the dialog's own code has to
    // show it.
    for (const ElementPlace& p : ElementPlaces)
        QCOMPARE(mapImage(*map, p.id)->contextMenuPolicy(), Qt::CustomContextMenu);
}

void TestDialogs::map_openInEditorPassesOneArgument_data()
{
    QTest::addColumn<QString>("editorFolder");
    QTest::addColumn<QString>("editorName");
    QTest::newRow("plain path") << "editors"
                                << "edit";
    // Spaces in both the folder and the program name would break a start that joins program and
    // argument into one command line and splits it again.
    QTest::newRow("path with spaces") << "my editors"
                                      << "edit it";
}

// A stand-in editor records how it was called: the argument count, then each argument.
void TestDialogs::map_openInEditorPassesOneArgument()
{
    QFETCH(QString, editorFolder);
    QFETCH(QString, editorName);
    const QDir d(m_dir->path());
    QVERIFY(d.mkpath(editorFolder));
    const QString record = d.filePath(QStringLiteral("record.txt"));
    const QString stand = programBesideTest(QStringLiteral("fake_editor"));
    // Where programs carry a suffix, such as exe on Windows, the copy needs it as well; elsewhere
    // the name stays bare.
    const QString suffix = QFileInfo(stand).suffix();
    const QString editor = d.filePath(editorFolder + QLatin1Char('/') + editorName +
                                      (suffix.isEmpty() ? QString() : "." + suffix));
    QVERIFY(QFile::copy(stand, editor));
    // The copy finds its libraries beside this test (Windows looks on the search path).
    const QByteArray path = qgetenv("PATH");
    // Put in front of the old value, which the started editor inherits together with the record
    // path set below.
    qputenv("PATH",
            QFile::encodeName(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())) +
                QDir::listSeparator().toLatin1() + path);
    qputenv("FAKE_EDITOR_RECORD", record.toUtf8());
    // A failing check returns from the test at once. The guard still restores the environment
    // then, so later tests do not inherit it.
    const auto restore = qScopeGuard([&] {
        qputenv("PATH", path);
        qunsetenv("FAKE_EDITOR_RECORD");
    });

    m_fm->settings().CheckEditor = true;
    m_fm->settings().EditorPath = editor;
    auto map = newMap();
    map->setPopupComponent(mapImage(*map, SkinElementId::BgCont));
    map->pmOpenWithClick();
    // Run twice, so that writing over the file from the first run and starting again is covered
    // too.
    map->pmOpenWithClick();

    const QString expectedFile =
        QFileInfo(QDir(m_fm->session().work().path()).filePath(QStringLiteral("BgCont.bmp")))
            .absoluteFilePath();
    QCOMPARE(readPicture(expectedFile, PictureKind::Bmp), m_skin0.element(SkinElementId::BgCont));
    // Gives an empty list while the record does not exist yet, which lets the polling below carry
    // on. Skipping empty parts drops the one after the last line break.
    auto recorded = [&] {
        QFile f(record);
        return f.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   : QStringList();
    };
    // Two runs with two lines each, the count and the one argument, make 4.
    QTRY_COMPARE_WITH_TIMEOUT(recorded().size(), 4, 10000);
    const QStringList lines = recorded();
    const QString arg = QStringLiteral("arg:") + QDir::toNativeSeparators(expectedFile);
    // A path cut at its spaces would show up as a higher count after "run" and as extra argument
    // lines.
    QCOMPARE(lines, (QStringList{QStringLiteral("run 1"), arg, QStringLiteral("run 1"), arg}));
    // Handing a picture out is not an edit: OK stays disabled and the dialog keeps its picture.
    QVERIFY(!map->control<QPushButton>("btOK")->isEnabled());
    QCOMPARE(map->picture(SkinElementId::BgCont), m_skin0.element(SkinElementId::BgCont));
}

void TestDialogs::map_openInEditorWriteFailureStartsNothing()
{
    const QDir d(m_dir->path());
    // A folder where the element picture should be makes the write fail.
    QVERIFY(QDir(m_fm->session().work().path()).mkdir(QStringLiteral("TopCont.bmp")));
    const QString record = d.filePath(QStringLiteral("started.txt"));
    const QString editor = d.filePath(QStringLiteral("edit.sh"));
    QFile script(editor);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script adds its first argument as one line to the record, so the number of lines is the
    // number of starts.
    script.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(record).toUtf8());
    script.close();
    // Without the execute permission the script could not be started as a program.
    script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeUser);

    m_fm->settings().CheckEditor = true;
    m_fm->settings().EditorPath = editor;
    auto map = newMap();
    map->setPopupComponent(mapImage(*map, SkinElementId::TopCont));
    // Called directly and not through the menu action, so that the exception reaches this check.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, map->pmOpenWithClick());
    // A start that works after it: once its line is written, a start of the
    // failed one would have written first.
    map->setPopupComponent(mapImage(*map, SkinElementId::Ind));
    map->pmOpenWithClick();
    QTRY_VERIFY(readBytes(record).contains("Ind"));
    // Exactly one line means that only the start for Ind took place.
    QCOMPARE(readBytes(record).count('\n'), 1);
    QVERIFY(!readBytes(record).contains("TopCont"));
}

// An editor that cannot start is reported with its path; the picture is still written.
void TestDialogs::map_openInEditorMissingEditorIsReported()
{
    const QString editor = QDir(m_dir->path()).filePath(QStringLiteral("no such editor"));
    m_fm->settings().CheckEditor = true;
    m_fm->settings().EditorPath = editor;
    auto map = newMap();
    map->setPopupComponent(mapImage(*map, SkinElementId::Ind));
    // Goes through the action, so the wiring from the menu to the command is tested along with the
    // message.
    map->control<QAction>("pmOpenWith")->trigger();
    QCOMPARE(m_prompts.messages.size(), 1);
    QCOMPARE(m_prompts.messages[0].icon, MessageIcon::Error);
    QCOMPARE(m_prompts.messages[0].text,
             m_fm->lang().row(Row::EditorCannotStart).arg(QDir::toNativeSeparators(editor)));
    QVERIFY(QFile::exists(QDir(m_fm->session().work().path()).filePath(QStringLiteral("Ind.bmp"))));
}

// With no paint program the command says where to choose one, and hands nothing out.
void TestDialogs::map_openInEditorWithoutPaintProgramPointsToSettings()
{
    m_fm->settings().CheckEditor = true;
    // The switch stays on, so the command is still offered although there is no program to start.
    m_fm->settings().EditorPath.clear();
    auto map = newMap();
    map->setPopupComponent(mapImage(*map, SkinElementId::Ind));
    map->control<QAction>("pmOpenWith")->trigger();
    QCOMPARE(m_prompts.messages.size(), 1);
    QCOMPARE(m_prompts.messages[0].text,
             m_fm->lang()
                 .row(Row::NoPaintProgram)
                 .arg(m_fm->lang().row(Row::Options), m_fm->lang().row(Row::ProgramSettings)));
    // Nothing handed out: only the file that says whose folder it is.
    QCOMPARE(QDir(m_fm->session().work().path()).entryList(QDir::Files),
             QStringList{QStringLiteral("owner")});
}

// Two editors started from one program folder: the one that quits takes only its
// own work folder, never the picture the other just handed to the external editor.
void TestDialogs::map_editorFilesOutliveAnotherEditorsClose()
{
    // A second main window on the same program folder, as if the editor had been started twice.
    auto other = std::make_unique<TfmMain>(m_dir->path());
    other->mmNewClick();
    m_fm->settings().CheckEditor = true;
    // This program ends at once and does not touch the file, so only the closing window can remove
    // a picture.
    m_fm->settings().EditorPath = QStringLiteral("/bin/true");
    other->settings().CheckEditor = true;
    other->settings().EditorPath = m_fm->settings().EditorPath;
    auto map = newMap();
    map->setPopupComponent(mapImage(*map, SkinElementId::Ind));
    map->pmOpenWithClick();
    // Built by hand with the other window's settings and handout, so that its picture goes to that
    // window's work folder.
    TfmMap otherMap(other->lang(), other->settings(), other->session().handout(), m_skin0);
    otherMap.setPopupComponent(mapImage(otherMap, SkinElementId::Ind));
    otherMap.pmOpenWithClick();
    const QString mine = QDir(m_fm->session().work().path()).filePath(QStringLiteral("Ind.bmp"));
    const QString theirs = QDir(other->session().work().path()).filePath(QStringLiteral("Ind.bmp"));
    // The rest rests on this: with one shared path the two checks after the close would contradict
    // each other.
    QVERIFY(mine != theirs);

    other->close();

    QVERIFY(!QFileInfo::exists(theirs));
    QCOMPARE(readPicture(mine, PictureKind::Bmp), m_skin0.element(SkinElementId::Ind));
    QVERIFY(m_prompts.messages.isEmpty());
}
