/*
 * Drives the skin map's load, save and colour handlers without a user and checks what they leave
 * behind. Answers for the file and colour dialogs are queued first, because the handlers take them
 * while they run. For pictures, setPopupComponent then names the element's image control, and the
 * handler or its menu action is called. The checks read the dialogs and messages recorded in
 * m_prompts, the map's pictures and colours, and whether btOK is enabled. m_skin0 serves as the
 * unchanged state to compare with.
 */
#include "tst_dialogs.h"

// ---- skin map handlers, driven directly ----

void TestDialogs::map_loadChecksTheElementSize_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("refusedWith"); // empty when accepted

    // The ids go through the table as int and are cast back to SkinElementId in the test.
    const int bottom = int(SkinElementId::Bottom);
    const int selCont2 = int(SkinElementId::SelCont2);
    const int ind = int(SkinElementId::Ind);
    const int bgCont = int(SkinElementId::BgCont);
    QTest::newRow("Bottom 176x20") << bottom << QSize(176, 20) << QString();
    // refusedWith holds the size the element needs, not the size of the file, so a 177x20 picture
    // is still refused with (176x20).
    QTest::newRow("Bottom one column wider") << bottom << QSize(177, 20) << "(176x20)";
    // Turned pictures have the right number of pixels (20 * 176 = 176 * 20), so only a check of
    // width and height separately refuses them.
    QTest::newRow("Bottom turned") << bottom << QSize(20, 176) << "(176x20)";
    QTest::newRow("SelCont2 88x18") << selCont2 << QSize(88, 18) << QString();
    QTest::newRow("SelCont2 full width") << selCont2 << QSize(176, 18) << "(88x18)";
    QTest::newRow("Ind 25x18") << ind << QSize(25, 18) << QString();
    QTest::newRow("Ind turned") << ind << QSize(18, 25) << "(25x18)";
    QTest::newRow("Ind one row short") << ind << QSize(25, 17) << "(25x18)";
    QTest::newRow("BgCont 176x152") << bgCont << QSize(176, 152) << QString();
    QTest::newRow("BgCont one row long") << bgCont << QSize(176, 153) << "(176x152)";
}

void TestDialogs::map_loadChecksTheElementSize()
{
    QFETCH(int, element);
    QFETCH(QSize, size);
    QFETCH(QString, refusedWith);
    const auto id = SkinElementId(element);
    const QImage picture = patterned(size.width(), size.height(), 42);
    const QString file = fixture(QStringLiteral("element.bmp"), picture, "BMP");

    auto map = newMap();
    map->setPopupComponent(mapImage(*map, id));
    // A load that failed leaves its file's name in the open dialog.
    queueOpen(brokenFixture(QStringLiteral("left over from before.bmp")));
    // This load uses up the first queued file, so the load under test is the second dialog, index
    // 1 below.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, map->pmLoadClick());
    queueOpen(file);
    map->pmLoadClick();

    QCOMPARE(m_prompts.shownFileDialogs.size(), 2);
    // Empty although the failed load had picked a name: the handler must clear it before the
    // dialog opens again.
    QCOMPARE(m_prompts.shownFileDialogs.at(1).fileName, QString());
    QCOMPARE(m_prompts.shownFileDialogs.at(1).filter, m_fm->lang().row(Row::FilterOpenPicture));
    if (refusedWith.isEmpty()) {
        QVERIFY(m_prompts.messages.isEmpty());
        QCOMPARE(map->picture(id), picture);
        QVERIFY(map->control<QPushButton>("btOK")->isEnabled());
        QCOMPARE(map->focusWidget(), map->control<QPushButton>("btOK"));
    } else {
        QCOMPARE(m_prompts.messages.size(), 1);
        const auto& m = m_prompts.messages.at(0);
        QCOMPARE(m.parent.data(), map.get());
        QCOMPARE(m.title, m_fm->lang().row(Row::Error));
        QCOMPARE(m.icon, MessageIcon::Error);
        // Only the first line is compared here, for example the mismatch text, a space and
        // "(176x20)"; the lines after it are checked below.
        QVERIFY2(m.text.startsWith(m_fm->lang().row(Row::ElementSizeMismatch) + QLatin1Char(' ') +
                                   refusedWith + QLatin1Char('\n')),
                 qPrintable(m.text));
        // Then which element, by its caption in the map, and which file in what size.
        QString caption = m_fm->lang().row(elementPlace(id).labelRow);
        // Drops everything from " [" on. Without that mark indexOf gives -1, and left(-1) keeps
        // the whole caption.
        caption = caption.left(caption.indexOf(QLatin1String(" [")));
        // section from field 1 takes all the text after the first line break, including any later
        // breaks. The caption's line break is a backslash and an n as two characters, which the
        // message shows as a space.
        QCOMPARE(m.text.section(QLatin1Char('\n'), 1),
                 m_fm->lang()
                     .row(Row::ElementPictureSize)
                     .arg(caption.replace(QLatin1String("\\n"), QLatin1String(" ")),
                          QDir::toNativeSeparators(file), QString::number(size.width()),
                          QString::number(size.height())));
        // A refused picture must leave the skin's own element in place and give nothing to
        // confirm.
        QCOMPARE(map->picture(id), m_skin0.element(id));
        QVERIFY(!map->control<QPushButton>("btOK")->isEnabled());
    }
}

void TestDialogs::map_loadReadsByExtension_data()
{
    QTest::addColumn<QString>("name");
    // The format the file's data is written in, chosen independently of its name so that the two
    // can disagree.
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("readable");
    QTest::newRow("png") << "e.png"
                         << "PNG" << true;
    QTest::newRow("PNG") << "e.PNG"
                         << "PNG" << true;
    QTest::newRow("pNg") << "e.pNg"
                         << "PNG" << true;
    // The mixed case still selects the PNG reader, which then fails on BMP data.
    QTest::newRow("BMP data named png") << "e.Png"
                                        << "BMP" << false;
    QTest::newRow("bmp") << "e.bmp"
                         << "BMP" << true;
    QTest::newRow("other extension") << "e.pic"
                                     << "BMP" << true;
    QTest::newRow("no extension") << "element"
                                  << "BMP" << true;
    // Only the last extension counts: e.png.bmp goes to the BMP reader, which cannot read the PNG
    // data.
    QTest::newRow("png only in the middle") << "e.png.bmp"
                                            << "PNG" << false;
}

// The extension alone decides the reader, so data of the other kind fails to read.
void TestDialogs::map_loadReadsByExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    QFETCH(bool, readable);
    // 25x18 is the size Ind requires, so a failure here comes from reading and not from the size
    // check.
    const QImage picture = patterned(25, 18, 5);
    queueOpen(fixture(name, picture, qPrintable(format)));
    auto map = newMap();
    map->setPopupComponent(mapImage(*map, SkinElementId::Ind));
    if (readable) {
        map->pmLoadClick();
        QCOMPARE(map->picture(SkinElementId::Ind), picture);
    } else {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, map->pmLoadClick());
        QCOMPARE(map->picture(SkinElementId::Ind), m_skin0.element(SkinElementId::Ind));
    }
}

void TestDialogs::map_loadLaysTransparencyOverWhite()
{
    QImage rgba(25, 18, QImage::Format_ARGB32);
    rgba.fill(qRgba(200, 0, 0, 255));
    // Transparent black on purpose: merely dropping the alpha would leave black at 3,4, while
    // laying the picture over white gives white.
    rgba.setPixel(3, 4, qRgba(0, 0, 0, 0));
    queueOpen(fixture(QStringLiteral("ind.png"), rgba, "PNG"));
    auto map = newMap();
    map->setPopupComponent(mapImage(*map, SkinElementId::Ind));
    map->pmLoadClick();
    const QImage got = map->picture(SkinElementId::Ind);
    QCOMPARE(got.format(), QImage::Format_RGB888);
    QCOMPARE(got.pixel(3, 4), qRgb(255, 255, 255));
    QCOMPARE(got.pixel(0, 0), qRgb(200, 0, 0));
}

// Through the menu item the failure reaches the error box of the command guard.
void TestDialogs::map_unreadableFileIsReportedAndChangesNothing()
{
    queueOpen(brokenFixture(QStringLiteral("broken.bmp")));
    auto map = newMap();
    map->setPopupComponent(mapImage(*map, SkinElementId::Bottom));
    map->control<QAction>("pmLoad")->trigger();
    QCOMPARE(m_prompts.messages.size(), 1);
    QCOMPARE(m_prompts.messages.at(0).title, QStringLiteral("LumaplateEditor"));
    QVERIFY(m_prompts.messages.at(0).text.contains(QStringLiteral("broken.bmp")));
    QCOMPARE(map->picture(SkinElementId::Bottom), m_skin0.element(SkinElementId::Bottom));
    QVERIFY(!map->control<QPushButton>("btOK")->isEnabled());
}

void TestDialogs::map_colourChoice_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("sameColour");
    QTest::newRow("another colour confirmed") << true << false;
    QTest::newRow("the same colour confirmed") << true << true;
    QTest::newRow("cancelled") << false << false;
}

void TestDialogs::map_colourChoice()
{
    QFETCH(bool, confirm);
    QFETCH(bool, sameColour);
    const SkinColour before = m_skin0.colour(SkinColourId::SelMenu);
    const QColor answer = sameColour ? QColor(skinColourToQRgb(before)) : QColor(1, 2, 250);
    // An empty optional is the cancelled dialog; sameColour has no effect in that case.
    m_prompts.colourAnswers.append(confirm ? std::optional<QColor>(answer) : std::nullopt);

    auto map = newMap();
    map->pClick(mapPanel(*map, SkinColourId::SelMenu));
    QCOMPARE(m_prompts.shownColours.at(0).rgb(), skinColourToQRgb(before));
    // Confirming is enough to enable btOK, even when the colour picked equals the old one.
    QCOMPARE(map->control<QPushButton>("btOK")->isEnabled(), confirm);
    QCOMPARE(map->colour(SkinColourId::SelMenu),
             confirm ? skinColourFromQRgb(answer.rgb()) : before);
    // The panel must show the stored colour converted back, not the raw answer of the dialog.
    QCOMPARE(mapPanel(*map, SkinColourId::SelMenu)->palette().color(QPalette::Window).rgb(),
             skinColourToQRgb(map->colour(SkinColourId::SelMenu)));
    if (confirm) QCOMPARE(map->focusWidget(), map->control<QPushButton>("btOK"));
}

void TestDialogs::map_saveFollowsTheChosenType()
{
    const QDir d(m_dir->path());
    auto map = newMap();
    map->setPopupComponent(mapImage(*map, SkinElementId::SelCont2));

    // The last value is the type picked in the dialog. With 0 the type already set stays: bmp for
    // "first", but png for "third", because the answer between them picked type 2.
    m_prompts.fileAnswers.append({true, d.filePath(QStringLiteral("first")), 0});
    map->pmSaveClick();
    // A typed extension is kept even against the chosen type, so typed.bmp ends up holding PNG
    // data.
    m_prompts.fileAnswers.append({true, d.filePath(QStringLiteral("typed.bmp")), 2});
    map->pmSaveClick();
    m_prompts.fileAnswers.append({true, d.filePath(QStringLiteral("third")), 0});
    map->pmSaveClick();
    // The cancelled save still counts as a shown dialog, which makes four.
    m_prompts.fileAnswers.append({false, QString(), 0});
    map->pmSaveClick();

    QCOMPARE(m_prompts.shownFileDialogs.size(), 4);
    const auto& first = m_prompts.shownFileDialogs.at(0);
    QCOMPARE(first.kind, FileDialog::Save);
    QCOMPARE(first.fileName, QStringLiteral("SelCont2"));
    QCOMPARE(first.filter, m_fm->lang().row(Row::FilterSavePicture));
    QCOMPARE(first.filterIndex, 1);
    QCOMPARE(first.defaultExt, QStringLiteral("bmp"));
    QVERIFY(first.overwritePrompt);
    // The type picked last time is kept within this opening.
    QCOMPARE(m_prompts.shownFileDialogs.at(2).filterIndex, 2);
    QCOMPARE(m_prompts.shownFileDialogs.at(2).defaultExt, QStringLiteral("png"));
    QCOMPARE(m_prompts.shownFileDialogs.at(2).fileName, QStringLiteral("SelCont2"));

    const QImage picture = m_skin0.element(SkinElementId::SelCont2);
    // The first bytes tell the real format whatever the file is called: "BM" for BMP, 0x89 and
    // "PNG" for PNG.
    QCOMPARE(fileStart(d.filePath(QStringLiteral("first.bmp")), 2), QByteArray("BM"));
    QCOMPARE(fileStart(d.filePath(QStringLiteral("typed.bmp")), 4), QByteArray("\x89PNG"));
    QCOMPARE(fileStart(d.filePath(QStringLiteral("third.png")), 4), QByteArray("\x89PNG"));
    // The kind is passed explicitly, since the extension of typed.bmp would point to the wrong
    // reader.
    QCOMPARE(readPicture(d.filePath(QStringLiteral("first.bmp")), PictureKind::Bmp), picture);
    QCOMPARE(readPicture(d.filePath(QStringLiteral("typed.bmp")), PictureKind::Png), picture);
    // Saving only exports the picture, so there is still no change to confirm.
    QVERIFY(!map->control<QPushButton>("btOK")->isEnabled());

    // A new opening starts from the first type again.
    auto again = newMap();
    again->setPopupComponent(mapImage(*again, SkinElementId::Bottom));
    m_prompts.fileAnswers.append({false, QString(), 0});
    again->pmSaveClick();
    // Index 4 because the list of shown dialogs runs on across both maps, after the four of the
    // first.
    QCOMPARE(m_prompts.shownFileDialogs.at(4).filterIndex, 1);
    QCOMPARE(m_prompts.shownFileDialogs.at(4).defaultExt, QStringLiteral("bmp"));
    QCOMPARE(m_prompts.shownFileDialogs.at(4).fileName, QStringLiteral("Bottom"));
}
