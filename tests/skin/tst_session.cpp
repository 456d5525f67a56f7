// The skin document without any window: open, change, undo, redo and save, the
// file each state belongs to, and the paint program's hand-outs.
#include "PictureIO.h"
#include "Processes.h"
#include "SkinSession.h"
#include "SkinStrip.h"
#include "StripLayout.h"
#include "TestStrips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestSession : public QObject
{
    Q_OBJECT

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Writes a strip file and opens it into the document.
    void open(SkinSession& s, const QString& name, int seed)
    {
        writePicture(distinctStrip(seed), path(name), PictureKind::Bmp);
        s.startOpened(s.readStrip(path(name), SkinFileKind::Bmp), path(name));
    }
    static Skin recoloured(const Skin& skin, int red)
    {
        Skin changed = skin;
        changed.colour(SkinColourId::FontCont) = skinColourFromRgb(red, 2, 3);
        return changed;
    }
    static QImage painted(SkinElementId id, QRgb colour)
    {
        const ElementPlace& e = elementPlace(id);
        QImage picture(e.width, e.height, QImage::Format_RGB888);
        picture.fill(colour);
        return picture;
    }

    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void open_readsByTheRoadItsNameGives_data();
    void open_readsByTheRoadItsNameGives();
    void title_followsTheFileOfEachState();
    void title_savedStateKeepsItsFileAcrossAnOpen();
    void title_newSkinAndTheStart();
    void save_writesTheSkinAndMovesOnlyThatFile();
    void title_heldByItsFileWhicheverStepBroughtIt();
    void handout_livesWhileUndoReachesItsSkin();
    void handout_untakenChangeStaysPending();
    void handout_sleepsWhileAnotherSkinIsShown();
    void processMark_endedOnlyWhenCertain();
};

// The road is the name's: ".mbm" in any case goes to the converter, which refuses
// a file that is no MBM file before it runs; any other name is read as a picture.
void TestSession::open_readsByTheRoadItsNameGives_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("pngInside");
    QTest::addColumn<QString>("refusal"); // empty: the skin opens
    QTest::newRow("bmp") << "skin.bmp" << false << QString();
    QTest::newRow("PNG in capitals") << "skin.PNG" << true << QString();
    QTest::newRow("other name, BMP inside") << "skin.gif" << false << QString();
    QTest::newRow("Mbm holding BMP") << "skin.Mbm" << false << "not an MBM file";
    QTest::newRow("png holding BMP") << "skin.png" << false << "skin.png";
}

void TestSession::open_readsByTheRoadItsNameGives()
{
    QFETCH(QString, name);
    QFETCH(bool, pngInside);
    QFETCH(QString, refusal);
    const QImage strip = distinctStrip(3);
    writePicture(strip, path(name), pngInside ? PictureKind::Png : PictureKind::Bmp);
    SkinSession s(m_dir->path());
    QString error;
    try {
        s.open(path(name));
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!refusal.isEmpty()) {
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QVERIFY(!s.hasSkin());
        return;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    Skin expected;
    SplitStrip(strip, expected);
    QVERIFY(s.skin() == expected);
    QCOMPARE(s.title(), QLatin1Char('[') + name + QLatin1Char(']'));
    QCOMPARE(s.filePath(), QFileInfo(path(name)).absoluteFilePath());
}

// Open, change, save under another name, then two undos and two redos: each state
// names the file it belongs to, marked when that file does not hold it.
void TestSession::title_followsTheFileOfEachState()
{
    SkinSession s(m_dir->path());
    QCOMPARE(s.title(), QStringLiteral("LumaplateEditor"));
    open(s, QStringLiteral("tilesB.bmp"), 1);
    QCOMPARE(s.title(), QStringLiteral("[tilesB.bmp]"));
    s.change(recoloured(s.skin(), 200));
    QCOMPARE(s.title(), QStringLiteral("[tilesB.bmp*]"));
    s.save(path(QStringLiteral("tilesB2.png")), SkinFileKind::Png);
    QCOMPARE(s.title(), QStringLiteral("[tilesB2.png]"));

    const QStringList expected = {"[tilesB.bmp]", "LumaplateEditor", "[tilesB.bmp]",
                                  "[tilesB2.png]"};
    QStringList seen;
    s.undo();
    seen << s.title();
    s.undo();
    seen << s.title();
    s.redo();
    seen << s.title();
    s.redo();
    seen << s.title();
    QCOMPARE(seen, expected);
    QVERIFY(!s.isModified());
    QCOMPARE(QFileInfo(s.filePath()).fileName(), QStringLiteral("tilesB2.png"));
}

// A state saved to a file is still held by it after another skin came and went.
void TestSession::title_savedStateKeepsItsFileAcrossAnOpen()
{
    SkinSession s(m_dir->path());
    s.startNew(distinctStrip(2));
    s.change(recoloured(s.skin(), 9));
    s.save(path(QStringLiteral("saved1.bmp")), SkinFileKind::Bmp);
    const Skin saved = s.skin();
    open(s, QStringLiteral("other.bmp"), 3);
    QCOMPARE(s.title(), QStringLiteral("[other.bmp]"));
    s.undo();
    QVERIFY(s.skin() == saved);
    QCOMPARE(s.title(), QStringLiteral("[saved1.bmp]"));
    QVERIFY(!s.isModified());
    // Back past the save: the state before it never was in any file.
    s.undo();
    QCOMPARE(s.title(), QStringLiteral("[New.mbm]"));
    s.redo();
    s.redo();
    QCOMPARE(s.title(), QStringLiteral("[other.bmp]"));
}

// A file that holds the skin a state shows makes it unmodified, though a later
// open of the same file brought that skin again.
void TestSession::title_heldByItsFileWhicheverStepBroughtIt()
{
    SkinSession s(m_dir->path());
    open(s, QStringLiteral("dark.bmp"), 11);
    open(s, QStringLiteral("colour.bmp"), 12);
    s.startOpened(s.readStrip(path(QStringLiteral("dark.bmp")), SkinFileKind::Bmp),
                  path(QStringLiteral("dark.bmp")));
    s.undo();
    QCOMPARE(s.title(), QStringLiteral("[colour.bmp]"));
    s.undo();
    QCOMPARE(s.title(), QStringLiteral("[dark.bmp]"));
    QVERIFY(!s.isModified());
    // A change and the change back lead to the skin the file holds.
    const Skin held = s.skin();
    s.change(recoloured(held, 90));
    QVERIFY(s.isModified());
    s.change(held);
    QCOMPARE(s.title(), QStringLiteral("[dark.bmp]"));
}

void TestSession::title_newSkinAndTheStart()
{
    SkinSession s(m_dir->path());
    QVERIFY(!s.hasSkin());
    QVERIFY(!s.isModified());
    s.startNew(distinctStrip(4));
    QCOMPARE(s.title(), QStringLiteral("[New.mbm]"));
    s.change(recoloured(s.skin(), 1));
    QCOMPARE(s.title(), QStringLiteral("[New.mbm*]"));
    // A change to the same skin is no step.
    const int steps = s.undoStack().count();
    s.change(s.skin());
    QCOMPARE(s.undoStack().count(), steps);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, s.startNew(QImage(10, 10, QImage::Format_RGB888)));
    QCOMPARE(s.title(), QStringLiteral("[New.mbm*]"));
}

// A save writes the composed skin; saving another state to the same file later
// leaves the earlier state marked.
void TestSession::save_writesTheSkinAndMovesOnlyThatFile()
{
    SkinSession s(m_dir->path());
    open(s, QStringLiteral("a.bmp"), 5);
    const QString target = path(QStringLiteral("b.bmp"));
    s.save(target, SkinFileKind::Bmp);
    QImage expected;
    ComposeStrip(s.skin(), expected);
    QCOMPARE(readPicture(target, PictureKind::Bmp), expected);
    s.change(recoloured(s.skin(), 77));
    s.save(target, SkinFileKind::Bmp);
    s.undo();
    QCOMPARE(s.title(), QStringLiteral("[b.bmp*]"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             s.save(path(QStringLiteral("no/such/c.bmp")), SkinFileKind::Bmp));
    QCOMPARE(s.title(), QStringLiteral("[b.bmp*]"));
}

// A skin's hand-outs live while undo or redo can reach that skin: another skin
// opened after it neither shows nor ends them, and its own map hands out to other
// files. Once a new step drops the skin from the history they end, their files go
// and a later save of the paint program is heard by no one.
void TestSession::handout_livesWhileUndoReachesItsSkin()
{
    SkinSession s(m_dir->path());
    open(s, QStringLiteral("dark.bmp"), 6);
    open(s, QStringLiteral("colour.bmp"), 7);
    EditorHandout& colours = s.handout();
    const QString old =
        colours.handOut(SkinElementId::Bottom, s.skin().element(SkinElementId::Bottom));
    QSignalSpy saved(&colours, &EditorHandout::saved);
    writePicture(painted(SkinElementId::Bottom, qRgb(1, 2, 3)), old, PictureKind::Bmp);
    QTRY_VERIFY(!saved.isEmpty());
    QCOMPARE(s.editorChanges(), QList<SkinElementId>{SkinElementId::Bottom});

    s.undo();
    QCOMPARE(s.title(), QStringLiteral("[dark.bmp]"));
    QVERIFY(s.editorChanges().isEmpty());
    const QList<SkinSession::OtherChanges> elsewhere = s.editorChangesElsewhere();
    QCOMPARE(elsewhere.size(), 1);
    QCOMPARE(elsewhere.at(0).fileName, QStringLiteral("colour.bmp"));
    QCOMPARE(elsewhere.at(0).elements, QList<SkinElementId>{SkinElementId::Bottom});
    // The map of the skin shown hands out files of its own.
    QVERIFY(s.handout().isEmpty());
    const QString darks =
        s.handout().handOut(SkinElementId::Bottom, s.skin().element(SkinElementId::Bottom));
    QVERIFY(darks != old);
    QVERIFY(QFileInfo::exists(old));
    s.redo();
    QCOMPARE(s.editorChanges(), QList<SkinElementId>{SkinElementId::Bottom});
    QCOMPARE(s.editorChangesElsewhere().size(), 0);

    // A change to dark.bmp drops colour.bmp from the history, and its hand-outs with it.
    s.undo();
    s.change(recoloured(s.skin(), 40));
    QVERIFY(!QFileInfo::exists(old));
    QVERIFY(QFileInfo::exists(darks));
    QVERIFY(s.editorChangesElsewhere().isEmpty());
    saved.clear();
    // A save into a live hand-out after it: once that one is heard, the watchers
    // have had their turn at the ended one's file.
    const QString sentinel =
        s.handout().handOut(SkinElementId::Ind, s.skin().element(SkinElementId::Ind));
    QSignalSpy heard(&s.handout(), &EditorHandout::saved);
    writePicture(painted(SkinElementId::Bottom, qRgb(9, 9, 9)), old, PictureKind::Bmp);
    writePicture(painted(SkinElementId::Ind, qRgb(9, 9, 9)), sentinel, PictureKind::Bmp);
    QTRY_VERIFY(!heard.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(s.editorChanges(), QList<SkinElementId>{SkinElementId::Ind});
    QVERIFY(s.editorChangesElsewhere().isEmpty());
}

// What the paint program saved stays to be taken until the skin takes it.
void TestSession::handout_untakenChangeStaysPending()
{
    SkinSession s(m_dir->path());
    s.startNew(distinctStrip(8));
    const QString file =
        s.handout().handOut(SkinElementId::BgChat, s.skin().element(SkinElementId::BgChat));
    QVERIFY(s.editorChanges().isEmpty());
    const QImage picture = painted(SkinElementId::BgChat, qRgb(7, 77, 177));
    writePicture(picture, file, PictureKind::Bmp);
    QCOMPARE(s.editorChanges(), QList<SkinElementId>{SkinElementId::BgChat});
    QCOMPARE(s.editorChanges(), QList<SkinElementId>{SkinElementId::BgChat});
    s.takeEditorChanges();
    QCOMPARE(s.skin().element(SkinElementId::BgChat), picture);
    QCOMPARE(s.title(), QStringLiteral("[New.mbm*]"));
    QVERIFY(s.editorChanges().isEmpty());
}

// Undone back into the skin before, the hand-outs of the later skin are not offered.
void TestSession::handout_sleepsWhileAnotherSkinIsShown()
{
    SkinSession s(m_dir->path());
    open(s, QStringLiteral("first.bmp"), 9);
    open(s, QStringLiteral("second.bmp"), 10);
    const QString file =
        s.handout().handOut(SkinElementId::UIN, s.skin().element(SkinElementId::UIN));
    writePicture(painted(SkinElementId::UIN, qRgb(5, 6, 7)), file, PictureKind::Bmp);
    s.undo();
    QCOMPARE(s.title(), QStringLiteral("[first.bmp]"));
    QVERIFY(s.editorChanges().isEmpty());
    s.takeEditorChanges();
    QCOMPARE(s.title(), QStringLiteral("[first.bmp]"));
    s.redo();
    QCOMPARE(s.editorChanges(), QList<SkinElementId>{SkinElementId::UIN});
}

// The mark a work folder's owner file keeps: this run is alive, a run that exited or
// whose number now belongs to a process started at another time has ended, and a mark
// that does not parse never counts as ended.
void TestSession::processMark_endedOnlyWhenCertain()
{
    const QByteArray own = currentProcessMark();
    const QList<QByteArray> parts = own.split(' ');
    QCOMPARE(parts.size(), 2);
    QVERIFY(!parts.at(1).isEmpty());
    QVERIFY(!processHasEnded(own));
    QVERIFY(processHasEnded(parts.at(0) + " 1"));

    QProcess ended;
    ended.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-functions")});
    QVERIFY(ended.waitForStarted());
    const QByteArray endedPid = QByteArray::number(ended.processId());
    QVERIFY(ended.waitForFinished());
    QVERIFY(processHasEnded(endedPid + ' ' + parts.at(1)));

    for (const QByteArray& strange :
         {QByteArray(), QByteArray("x 1"), parts.at(0), QByteArray("0 1"), QByteArray("-5 1")})
        QVERIFY2(!processHasEnded(strange), strange.constData());
}

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
