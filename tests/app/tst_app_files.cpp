/*
 * Tests how files reach the editor by other ways than New: named among the start arguments,
 * dropped on the main window or on the map, and picked from the recent list after a restart. The
 * helpers write skins into the test's folder and play a drag from entering to dropping. Each test
 * then compares the title, the skin, the settings and the recorded messages and dialogs. Skins in
 * the converter's format need copyConverter() to run before writeSkin().
 */
#include "tst_app.h"

namespace {

// A strip whose every row differs, so a wrong or shifted read cannot pass.
QImage rowMarkedStrip()
{
    QImage strip = newSkinStrip();
    // Marks rows 0, 7, 14 and so on, and leaves the rows between as newSkinStrip() made them. Red
    // follows the column, green the row and blue their product, so the pixel at (10, 14) becomes
    // qRgb(10, 14, 140).
    for (int y = 0; y < strip.height(); y += 7)
        for (int x = 0; x < strip.width(); ++x)
            strip.setPixel(x, y, qRgb(x, y % 256, (x * y) % 256));
    return strip;
}

// The built converter beside the test's program folder, so MBM files open.
void copyConverter(const QString& folder)
{
    const QString built = builtProgram(QStringLiteral("bmconv"));
    const QString copy = joinPath(folder, QFileInfo(built).fileName()); // bmconv.exe on Windows
    // A failed copy marks the test as failed but leaves only this function; the caller carries on.
    QVERIFY2(QFile::copy(built, copy), qPrintable(built));
    // The copy has to be runnable, so it takes over the built program's permissions.
    QFile::setPermissions(copy, QFile::permissions(built));
}

// Writes the strip as name in folder; MBM files are built by the real converter.
QString writeSkin(const QString& folder, const QString& name, const QImage& strip)
{
    const QString path = joinPath(folder, name);
    // The suffix is matched with its case, so only a lower-case ".mbm" takes this way. The size of
    // the picture is not checked here, which lets the tests write pictures that are no valid
    // strip.
    if (name.endsWith(QLatin1String(".mbm"))) {
        // Local to this block, so the converter's temporary files are gone before the test starts
        // looking at the result.
        WorkFolder work;
        writeSkinStripFile(strip, path, SkinFileKind::Mbm, folder, work, QStringLiteral("/c24"));
    } else
        writePicture(strip, path, pictureKindOf(path));
    return path;
}

// Sends a drag entering at pos and, when it is taken, the drop there.
bool dropFiles(QWidget* target, const QPoint& pos, const QStringList& paths)
{
    // The events go out in the order a real drag has, and the drop follows only if both enter and
    // move were accepted. The result tells whether the target took the drag, not whether the file
    // could be used: a picture of the wrong size still gives true. The data may live on the stack
    // because sendEvent() returns only after the event is handled.
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    QDragEnterEvent enter(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted()) return false;
    QDropEvent drop(QPointF(pos), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return true;
}

} // namespace

// "@" stands for the file's path, because the test's folder is known only when the test runs.
void TestApp::startArguments_openByName_data()
{
    QTest::addColumn<QString>("fileName"); // written as a skin unless empty
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("title"); // empty: no skin and one error box
    QTest::newRow("png") << "a.png" << QStringList{"@"} << "[a.png]";
    QTest::newRow("bmp after an option") << "b.bmp" << QStringList{"--verbose", "@"} << "[b.bmp]";
    QTest::newRow("mbm through the converter") << "c.mbm" << QStringList{"@"} << "[c.mbm]";
    QTest::newRow("name like an option after --")
        << "-d.png" << QStringList{"--", "@"} << "[-d.png]";
    QTest::newRow("no file named") << "" << QStringList{"--x"} << "LumaplateEditor";
    QTest::newRow("missing file") << "" << QStringList{"@gone.bmp"} << "";
}

void TestApp::startArguments_openByName()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, arguments);
    QFETCH(QString, title);
    copyConverter(m_dir->path());
    const QImage strip = rowMarkedStrip();
    if (!fileName.isEmpty()) writeSkin(m_dir->path(), fileName, strip);
    for (QString& a : arguments)
        a.replace(QLatin1String("@"), joinPath(m_dir->path(), fileName));
    // Goes through runCommand() so that an exception leaving openStartArguments() ends up as a
    // message in m_prompts and does not break off the test.
    runCommand(m_fm.get(), [&] { m_fm->openStartArguments(arguments); });
    if (title.isEmpty()) {
        QCOMPARE(m_prompts.messages.size(), 1);
        QCOMPARE(m_prompts.messages[0].icon, MessageIcon::Error);
        QVERIFY(m_prompts.messages[0].text.contains(QLatin1String("gone.bmp")));
        QVERIFY(!m_fm->hasSkin());
        return;
    }
    QVERIFY(m_prompts.messages.isEmpty());
    QCOMPARE(m_fm->windowTitle(), title);
    // The row that names no file is finished here: the title stayed plain and there was no
    // message.
    if (fileName.isEmpty()) return;
    QVERIFY(m_fm->hasSkin());
    // The strip in memory is split the same way and compared with the opened skin, so writing,
    // converting and reading back must together keep the picture.
    Skin opened;
    SplitStrip(strip, opened);
    QVERIFY(m_fm->skin() == opened);
    QCOMPARE(m_fm->settings().RecentSkins,
             QStringList{QDir::toNativeSeparators(joinPath(m_dir->path(), fileName))});
    // The first Open dialog starts in the folder of the skin the command line named.
    m_prompts.fileAnswers.append({false, QString(), 1});
    m_fm->control<QAction>("mmOpen")->trigger();
    QCOMPARE(m_prompts.shownFileDialogs.size(), 1);
    QCOMPARE(m_prompts.shownFileDialogs[0].startFolder,
             QDir::toNativeSeparators(QFileInfo(joinPath(m_dir->path(), fileName)).absolutePath()));
}

// Being taken and being opened are separate results. A single file of the wrong size is accepted
// and then reported, while two files or a folder are refused during the drag, without a message.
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
    writeSkin(m_dir->path(), QStringLiteral("s.bmp"), rowMarkedStrip());
    writeSkin(m_dir->path(), QStringLiteral("small.png"), QImage(176, 499, QImage::Format_RGB888));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("sub")));
    QStringList paths;
    for (const QString& name : dropped)
        paths << joinPath(m_dir->path(), name);
    QCOMPARE(dropFiles(m_fm.get(), QPoint(100, 100), paths), taken);
    QCOMPARE(m_fm->windowTitle(), title);
    // True only for the "wrong size" row: the two refused rows also keep the plain title, but
    // there taken is false and no message may appear.
    const bool sizeMessage = title == QLatin1String("LumaplateEditor") && taken;
    QCOMPARE(m_prompts.messages.size(), sizeMessage ? 1 : 0);
    if (sizeMessage)
        QVERIFY(m_prompts.messages[0].text.startsWith(
            m_fm->lang().row(Row::SkinSizeMismatch) + QLatin1Char('\n') +
            QDir::toNativeSeparators(paths.constFirst())));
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
    // The map is disabled without a skin, so one is made first.
    m_fm->control<QAction>("mmNew")->trigger();
    QImage picture(pictureSize, QImage::Format_RGB888);
    picture.fill(qRgb(10, 200, 30));
    const QString path = writeSkin(m_dir->path(), QStringLiteral("top.png"), picture);
    bool taken = false;
    // Runs while mmMapClick() below is blocked in the dialog, so the locals captured by reference
    // are still alive.
    QTimer::singleShot(0, [&] {
        auto* map = qobject_cast<TfmMap*>(QApplication::activeModalWidget());
        QVERIFY(map);
        ImageControl* target = mapImage(*map, SkinElementId::TopSet);
        QCOMPARE(target->size(), QSize(176, 16));
        // The events are sent to the dialog, so the point (5, 5) of the element is turned into the
        // dialog's coordinates.
        const QPoint pos = onElement ? target->mapTo(map, QPoint(5, 5)) : QPoint(4, 540);
        taken = dropFiles(map, pos, {path});
        // Images of different formats never compare equal, so the dropped picture is brought to
        // the stored one's format first.
        QCOMPARE(map->picture(SkinElementId::TopSet) ==
                     picture.convertToFormat(map->picture(SkinElementId::TopSet).format()),
                 loaded);
        // OK doubles as the sign of a change: it is enabled only once a picture has been loaded.
        QCOMPARE(map->control<QPushButton>("btOK")->isEnabled(), loaded);
        map->btCancelClick();
    });
    m_fm->mmMapClick();
    QCOMPARE(taken, onElement);
    const bool sizeMessage = onElement && !loaded;
    QCOMPARE(m_prompts.messages.size(), sizeMessage ? 1 : 0);
    if (sizeMessage)
        QVERIFY(m_prompts.messages[0].text.startsWith(m_fm->lang().row(Row::ElementSizeMismatch)));
}

// Open and save through their dialogs, restart, and find the recent list and each
// kind's folder as they were; a recent skin that is gone leaves the list with a message.
void TestApp::recentAndFolders_surviveRestart()
{
    const QDir root(m_dir->path());
    QVERIFY(root.mkpath("skins") && root.mkpath("saved") && root.mkpath("screens"));
    const QString a = writeSkin(root.filePath("skins"), "a.png", rowMarkedStrip());

    m_prompts.fileAnswers.append({true, a, 1});
    m_fm->mmOpenClick();
    m_prompts.fileAnswers.append({true, root.filePath("saved/b.bmp"), 2});
    m_fm->mmSaveClick();
    m_prompts.fileAnswers.append({true, root.filePath("screens/s.png"), 2});
    m_fm->mmSaveScreenClick();
    QVERIFY(m_prompts.messages.isEmpty());
    // The newest comes first: b.bmp was saved after a.png was opened. The saved screen is not a
    // skin and stays out of the list.
    const QStringList recent{QDir::toNativeSeparators(root.filePath("saved/b.bmp")),
                             QDir::toNativeSeparators(a)};
    QCOMPARE(m_fm->settings().RecentSkins, recent);
    m_fm->close();

    // The new window is built before the assignment destroys the old one, so whatever it reads
    // must have been written by close() above.
    m_fm = std::make_unique<TfmMain>(m_dir->path());
    QCOMPARE(m_fm->settings().RecentSkins, recent);
    const QList<QAction*> items = m_fm->control<QMenu>("mmRecent")->actions();
    QCOMPARE(items.size(), 2);
    QVERIFY(items[0]->text().endsWith(recent[0]));
    QVERIFY(items[1]->text().endsWith(recent[1]));

    m_prompts.shownFileDialogs.clear();
    m_prompts.fileAnswers.append({false, {}, 0});
    m_fm->mmOpenClick();
    m_prompts.fileAnswers.append({false, {}, 0});
    // Saving a screen needs a skin and the restarted window has none. New shows no file dialog, so
    // two are counted below.
    m_fm->mmNewClick();
    m_fm->mmSaveScreenClick();
    QCOMPARE(m_prompts.shownFileDialogs.size(), 2);
    // Opening and saving skins share one remembered folder: the save into "saved" came after the
    // open from "skins". Screens keep a folder of their own.
    QCOMPARE(m_prompts.shownFileDialogs[0].startFolder,
             QDir::toNativeSeparators(root.filePath("saved")));
    QCOMPARE(m_prompts.shownFileDialogs[1].startFolder,
             QDir::toNativeSeparators(root.filePath("screens")));

    // The newest goes away: choosing it removes it and says why; the other still opens.
    QVERIFY(QFile::remove(root.filePath("saved/b.bmp")));
    items[0]->trigger();
    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY(m_prompts.messages[0].text.contains(recent[0]));
    QCOMPARE(m_fm->settings().RecentSkins, QStringList{recent[1]});
    QCOMPARE(m_fm->control<QMenu>("mmRecent")->actions().size(), 1);
    // The menu is asked for its items anew, since the list has changed since items was filled.
    m_fm->control<QMenu>("mmRecent")->actions().constFirst()->trigger();
    QCOMPARE(m_fm->windowTitle(), QStringLiteral("[a.png]"));
}
