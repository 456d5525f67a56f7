#include "CommandGuard.h"
#include "PictureIO.h"
#include "ScriptedPrompts.h"
#include "../WhenModal.h"
#include "StripLayout.h"
#include "TfmLoadScrCont.h"
#include "TfmMain.h"
#include "TfmMap.h"
#include "TfmPhone.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// A picture whose every pixel differs from its neighbours; seed tells pictures apart.
QImage patterned(int width, int height, int seed)
{
    QImage img(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.setPixel(x, y, qRgb((x * 5 + seed * 31) & 0xFF, (y * 3 + seed * 17) & 0xFF,
                                    (x + y + seed * 7) & 0xFF));
    return img;
}

QImage plain(int width, int height, QRgb colour)
{
    QImage img(width, height, QImage::Format_RGB888);
    img.fill(colour);
    return img;
}

// Every element patterned differently and every colour different.
Skin distinctSkin()
{
    Skin skin;
    for (const ElementPlace& p : ElementPlaces)
        skin.element(p.id) = patterned(p.width, p.height, int(p.id) + 1);
    for (const ColourPlace& c : ColourPlaces)
        skin.colour(c.id) = skinColourFromRgb(10 + int(c.id) * 13, 200 - int(c.id) * 9, 3 * int(c.id));
    return skin;
}

QImage band(const QImage& screen, int first, int height)
{
    return screen.copy(0, first, 176, height);
}

QByteArray fileStart(const QString& path, int n)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

void fillScreens(TfmMain& fm, QRgb colour)
{
    for (QImage& s : fm.screens.screens)
        s.fill(colour);
}

bool screensAllOf(const TfmMain& fm, QRgb colour)
{
    const QImage expected = plain(176, 208, colour);
    for (const QImage& s : fm.screens.screens)
        if (s.convertToFormat(QImage::Format_RGB888) != expected)
            return false;
    return true;
}

// Recomposition can only be seen once the screens are really composed.
} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void map_showsTheSkinByName();
    void map_okWritesEverythingBackByName();
    void map_enterAfterAChangeConfirms();
    void map_closingWithoutOkChangesNothing_data();
    void map_closingWithoutOkChangesNothing();
    void map_titleCarriesOneMark();
    void map_okRecomposesScreens();
    void map_loadChecksTheElementSize_data();
    void map_loadChecksTheElementSize();
    void map_loadReadsByExtension_data();
    void map_loadReadsByExtension();
    void map_loadLaysTransparencyOverWhite();
    void map_unreadableFileIsReportedAndChangesNothing();
    void map_colourChoice_data();
    void map_colourChoice();
    void map_saveFollowsTheChosenType();
    void map_contextMenuOffersEditorOnlyWhenOn_data();
    void map_contextMenuOffersEditorOnlyWhenOn();
    void map_openInEditorPassesOneArgument_data();
    void map_openInEditorPassesOneArgument();
    void map_openInEditorWriteFailureStartsNothing();
    void map_openInEditorMissingEditorIsReported();
    void map_labelsStandBesideTheirPictures_data();
    void map_editorFilesOutliveAnotherEditorsClose();
    void map_labelsStandBesideTheirPictures();

    void import_startsEmptyOverTheSkin();
    void import_loadCutsTheBands();
    void import_refusedSizes_data();
    void import_refusedSizes();
    void import_readsByExtensionAndAnyDepth_data();
    void import_readsByExtensionAndAnyDepth();
    void import_checkBoxesChooseTheBands_data();
    void import_checkBoxesChooseTheBands();
    void import_secondLoadKeepsClearedBoxes();
    void import_okWritesChosenBandsOnly();
    void import_closingWithoutOkChangesNothing_data();
    void import_closingWithoutOkChangesNothing();
    void import_okWithAllClearedStillRecomposes();

private:
    QString fixture(const QString& name, const QImage& img, const char* format);
    void queueOpen(const QString& path);
    std::unique_ptr<TfmMap> newMap();

    std::unique_ptr<QTemporaryDir> dir_;
    ScriptedPrompts prompts_;
    std::unique_ptr<TfmMain> fm_;
    Skin skin0_;
};

void TestDialogs::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    prompts_ = ScriptedPrompts();
    setPrompts(&prompts_);
    fm_ = std::make_unique<TfmMain>(dir_->path());
    fm_->mmNewClick();
    skin0_ = distinctSkin();
    fm_->skin = skin0_;
}

void TestDialogs::cleanup()
{
    fm_.reset();
    setPrompts(nullptr);
    dir_.reset();
}

QString TestDialogs::fixture(const QString& name, const QImage& img, const char* format)
{
    const QString path = QDir(dir_->path()).filePath(name);
    if (!img.save(path, format))
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

void TestDialogs::queueOpen(const QString& path)
{
    prompts_.fileAnswers.append({true, path, 0});
}

std::unique_ptr<TfmMap> TestDialogs::newMap()
{
    auto map = std::make_unique<TfmMap>(fm_->Lang, fm_->Settings, fm_->Work);
    for (const ElementPlace& p : ElementPlaces)
        map->setPicture(p.id, skin0_.element(p.id));
    for (const ColourPlace& c : ColourPlaces)
        map->setColour(c.id, skin0_.colour(c.id));
    return map;
}

// ---- skin map through the Edit menu command ----

void TestDialogs::map_showsTheSkinByName()
{
    whenModal<TfmMap>([&](TfmMap* d) {
        QCOMPARE(d->windowTitle(), fm_->Lang.row(6) + QStringLiteral(" [New.mbm]"));
        QCOMPARE(d->size(), QSize(713, 561));
        for (const ElementPlace& p : ElementPlaces) {
            auto* im = d->findChild<ImageControl*>(QStringLiteral("im") + QLatin1String(p.name));
            QVERIFY2(im, p.name);
            QCOMPARE(im->size(), QSize(p.width, p.height));
            QCOMPARE(im->picture(), skin0_.element(p.id));
        }
        for (const ColourPlace& c : ColourPlaces) {
            auto* panel = d->findChild<ColourPanel*>(QStringLiteral("p") + QLatin1String(c.name));
            QVERIFY2(panel, c.name);
            QCOMPARE(panel->colour(), skin0_.colour(c.id));
            QCOMPARE(panel->palette().color(QPalette::Window).rgb(), skinColourToQRgb(skin0_.colour(c.id)));
        }
        // The designed places, inside the two group boxes.
        const std::pair<SkinElementId, QPoint> imagePlaces[] = {
            {SkinElementId::Bottom, {168, 24}},   {SkinElementId::UIN, {168, 52}},
            {SkinElementId::TopCont, {168, 80}},  {SkinElementId::BgCont, {168, 112}},
            {SkinElementId::SelCont1, {168, 276}}, {SkinElementId::SelCont2, {168, 304}},
            {SkinElementId::Ind, {168, 332}},     {SkinElementId::TopSet, {512, 24}},
            {SkinElementId::BgSet, {512, 56}},    {SkinElementId::SelSet, {512, 104}},
            {SkinElementId::TopChat, {512, 152}}, {SkinElementId::BgChat, {512, 184}},
            {SkinElementId::SelAcc, {512, 324}}};
        for (const auto& [id, at] : imagePlaces) {
            QCOMPARE(d->image(id)->parentWidget(), d->gbImages);
            QCOMPARE(d->image(id)->pos(), at);
        }
        const std::pair<SkinColourId, QPoint> panelPlaces[] = {
            {SkinColourId::FontOutMes, {184, 24}}, {SkinColourId::FontInMes, {184, 48}},
            {SkinColourId::FontStatMes, {184, 72}}, {SkinColourId::BgMenu, {184, 96}},
            {SkinColourId::SelMenu, {184, 120}},   {SkinColourId::FontCont, {416, 24}},
            {SkinColourId::FontGroup, {416, 48}},  {SkinColourId::FontBottom, {416, 72}},
            {SkinColourId::FontMenu, {416, 96}},   {SkinColourId::FontSet, {416, 120}},
            {SkinColourId::FontClock, {656, 24}},  {SkinColourId::FontAcc, {656, 56}},
            {SkinColourId::FontNickUIN, {656, 86}}, {SkinColourId::FontInd, {656, 118}}};
        for (const auto& [id, at] : panelPlaces) {
            QCOMPARE(d->panel(id)->parentWidget(), d->gbColors);
            QCOMPARE(d->panel(id)->pos(), at);
        }
        QVERIFY(!d->btOK->isEnabled());
        QCOMPARE(d->btOK->geometry(), QRect(536, 528, 75, 25));
        QCOMPARE(d->btCancel->geometry(), QRect(624, 528, 75, 25));
        d->btCancel->click();
    });
    fm_->mmMapClick();
    QCOMPARE(fm_->windowTitle(), QStringLiteral("[New.mbm]"));
}

// The dialog lists outgoing before incoming messages; a positional copy would swap them.
void TestDialogs::map_okWritesEverythingBackByName()
{
    const QImage newBg = patterned(176, 152, 99);
    const QString file = fixture(QStringLiteral("bg.bmp"), newBg, "BMP");
    const QColor outgoing(0x12, 0x34, 0x56);
    whenModal<TfmMap>([&](TfmMap* d) {
        queueOpen(file);
        d->setPopupComponent(d->image(SkinElementId::BgCont));
        d->pmLoad->trigger();
        prompts_.colourAnswers.append(outgoing);
        ColourPanel* p = d->panel(SkinColourId::FontOutMes);
        QTest::mouseClick(p, Qt::LeftButton, {}, p->rect().center());
        QCOMPARE(prompts_.shownColours.size(), 1);
        QCOMPARE(prompts_.shownColours.at(0).rgb(), skinColourToQRgb(skin0_.colour(SkinColourId::FontOutMes)));
        d->btOK->click();
    });
    fm_->mmMapClick();

    QVERIFY(prompts_.messages.isEmpty());
    Skin expected = skin0_;
    expected.element(SkinElementId::BgCont) = newBg;
    expected.colour(SkinColourId::FontOutMes) = skinColourFromRgb(0x12, 0x34, 0x56);
    for (const ElementPlace& p : ElementPlaces) {
        QCOMPARE(fm_->skin.element(p.id), expected.element(p.id));
        QCOMPARE(fm_->skin.element(p.id).format(), QImage::Format_RGB888);
    }
    for (const ColourPlace& c : ColourPlaces)
        QCOMPARE(fm_->skin.colour(c.id), expected.colour(c.id));
    QCOMPARE(fm_->windowTitle(), QStringLiteral("[New.mbm*]"));
}

void TestDialogs::map_enterAfterAChangeConfirms()
{
    whenModal<TfmMap>([&](TfmMap* d) {
        prompts_.colourAnswers.append(QColor(Qt::red));
        d->pClick(d->panel(SkinColourId::FontInd));
        QCOMPARE(d->focusWidget(), d->btOK);
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    });
    fm_->mmMapClick();
    QCOMPARE(fm_->skin.colour(SkinColourId::FontInd), skinColourFromRgb(255, 0, 0));
    QCOMPARE(fm_->windowTitle(), QStringLiteral("[New.mbm*]"));
}

void TestDialogs::map_closingWithoutOkChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close box") << "close";
}

void TestDialogs::map_closingWithoutOkChangesNothing()
{
    QFETCH(QString, how);
    const QString file = fixture(QStringLiteral("bottom.png"), plain(176, 20, qRgb(9, 9, 9)), "PNG");
    fillScreens(*fm_, qRgb(7, 7, 7));
    bool closed = false;
    whenModal<TfmMap>([&](TfmMap* d) {
        queueOpen(file);
        d->setPopupComponent(d->image(SkinElementId::Bottom));
        d->pmLoadClick();
        prompts_.colourAnswers.append(QColor(Qt::green));
        d->pClick(d->panel(SkinColourId::BgMenu));
        QVERIFY(d->btOK->isEnabled());
        if (how == QLatin1String("cancel"))
            d->btCancel->click();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
        else
            d->close();
        closed = !d->isVisible();
    });
    fm_->mmMapClick();
    QVERIFY(closed);
    QVERIFY(fm_->skin == skin0_);
    QVERIFY(screensAllOf(*fm_, qRgb(7, 7, 7)));
    QCOMPARE(fm_->windowTitle(), QStringLiteral("[New.mbm]"));
}

void TestDialogs::map_titleCarriesOneMark()
{
    for (int i = 0; i < 2; ++i) {
        whenModal<TfmMap>([&](TfmMap* d) {
            prompts_.colourAnswers.append(QColor(i, i, i));
            d->pClick(d->panel(SkinColourId::FontCont));
            d->btOK->click();
        });
        fm_->mmMapClick();
    }
    QCOMPARE(fm_->windowTitle(), QStringLiteral("[New.mbm*]"));

    // A save takes the mark away, the next confirmed edit sets it again.
    const QString saved = QDir(dir_->path()).filePath(QStringLiteral("lumplat_saved.png"));
    prompts_.fileAnswers.append({true, saved, 3});
    runCommand(nullptr, [&] { fm_->mmSaveClick(); });
    QVERIFY(QFile::exists(saved));
    const QString afterSave = fm_->windowTitle();
    QVERIFY2(!afterSave.contains(QLatin1Char('*')), qPrintable(afterSave));
    whenModal<TfmMap>([&](TfmMap* d) {
        prompts_.colourAnswers.append(QColor(Qt::blue));
        d->pClick(d->panel(SkinColourId::FontCont));
        d->btOK->click();
    });
    fm_->mmMapClick();
    QCOMPARE(fm_->windowTitle(), afterSave.left(afterSave.size() - 1) + QStringLiteral("*]"));
}

void TestDialogs::map_okRecomposesScreens()
{
    fillScreens(*fm_, qRgb(1, 2, 3));
    whenModal<TfmMap>([&](TfmMap* d) {
        prompts_.colourAnswers.append(QColor(Qt::red));
        d->pClick(d->panel(SkinColourId::FontCont));
        d->btOK->click();
    });
    fm_->mmMapClick();
    QVERIFY(!screensAllOf(*fm_, qRgb(1, 2, 3)));
    // The current screen is shown again, in the main window and the phone frame.
    const QImage& current = fm_->screens[ScreenId::ScrAcc];
    QCOMPARE(fm_->Image->picture(), current);
    QCOMPARE(fm_->fmPhone->Image->picture(), current);
}

// ---- skin map handlers, driven directly ----

void TestDialogs::map_loadChecksTheElementSize_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("refusedWith"); // empty when accepted

    const int bottom = int(SkinElementId::Bottom);
    const int selCont2 = int(SkinElementId::SelCont2);
    const int ind = int(SkinElementId::Ind);
    const int bgCont = int(SkinElementId::BgCont);
    QTest::newRow("Bottom 176x20") << bottom << QSize(176, 20) << QString();
    QTest::newRow("Bottom one column wider") << bottom << QSize(177, 20) << "(176x20)";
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
    queueOpen(fixture(QStringLiteral("element.bmp"), picture, "BMP"));

    auto map = newMap();
    map->setPopupComponent(map->image(id));
    map->OpenDialog.fileName = QStringLiteral("left over from before");
    map->pmLoadClick();

    QCOMPARE(prompts_.shownFileDialogs.size(), 1);
    QCOMPARE(prompts_.shownFileDialogs.at(0).fileName, QString());
    QCOMPARE(prompts_.shownFileDialogs.at(0).filter, fm_->Lang.row(74));
    if (refusedWith.isEmpty()) {
        QVERIFY(prompts_.messages.isEmpty());
        QCOMPARE(map->picture(id), picture);
        QVERIFY(map->btOK->isEnabled());
        QCOMPARE(map->focusWidget(), map->btOK);
    } else {
        QCOMPARE(prompts_.messages.size(), 1);
        const auto& m = prompts_.messages.at(0);
        QCOMPARE(m.parent.data(), map.get());
        QCOMPARE(m.title, fm_->Lang.row(67));
        QCOMPARE(m.icon, MessageIcon::Error);
        QCOMPARE(m.text, fm_->Lang.row(69) + QLatin1Char(' ') + refusedWith);
        QCOMPARE(map->picture(id), skin0_.element(id));
        QVERIFY(!map->btOK->isEnabled());
    }
}

void TestDialogs::map_loadReadsByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("readable");
    QTest::newRow("png") << "e.png" << "PNG" << true;
    QTest::newRow("PNG") << "e.PNG" << "PNG" << true;
    QTest::newRow("pNg") << "e.pNg" << "PNG" << true;
    QTest::newRow("BMP data named png") << "e.Png" << "BMP" << false;
    QTest::newRow("bmp") << "e.bmp" << "BMP" << true;
    QTest::newRow("other extension") << "e.pic" << "BMP" << true;
    QTest::newRow("no extension") << "element" << "BMP" << true;
    QTest::newRow("png only in the middle") << "e.png.bmp" << "PNG" << false;
}

// The extension alone decides the reader, so data of the other kind fails to read.
void TestDialogs::map_loadReadsByExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    QFETCH(bool, readable);
    const QImage picture = patterned(25, 18, 5);
    queueOpen(fixture(name, picture, qPrintable(format)));
    auto map = newMap();
    map->setPopupComponent(map->image(SkinElementId::Ind));
    if (readable) {
        map->pmLoadClick();
        QCOMPARE(map->picture(SkinElementId::Ind), picture);
    } else {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, map->pmLoadClick());
        QCOMPARE(map->picture(SkinElementId::Ind), skin0_.element(SkinElementId::Ind));
    }
}

void TestDialogs::map_loadLaysTransparencyOverWhite()
{
    QImage rgba(25, 18, QImage::Format_ARGB32);
    rgba.fill(qRgba(200, 0, 0, 255));
    rgba.setPixel(3, 4, qRgba(0, 0, 0, 0));
    queueOpen(fixture(QStringLiteral("ind.png"), rgba, "PNG"));
    auto map = newMap();
    map->setPopupComponent(map->image(SkinElementId::Ind));
    map->pmLoadClick();
    const QImage got = map->picture(SkinElementId::Ind);
    QCOMPARE(got.format(), QImage::Format_RGB888);
    QCOMPARE(got.pixel(3, 4), qRgb(255, 255, 255));
    QCOMPARE(got.pixel(0, 0), qRgb(200, 0, 0));
}

// Through the menu item the failure reaches the error box of the command guard.
void TestDialogs::map_unreadableFileIsReportedAndChangesNothing()
{
    const QString path = QDir(dir_->path()).filePath(QStringLiteral("broken.bmp"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("BM this is no picture");
    f.close();
    queueOpen(path);
    auto map = newMap();
    map->setPopupComponent(map->image(SkinElementId::Bottom));
    map->pmLoad->trigger();
    QCOMPARE(prompts_.messages.size(), 1);
    QCOMPARE(prompts_.messages.at(0).title, QStringLiteral("LumaplateEditor"));
    QVERIFY(prompts_.messages.at(0).text.contains(QStringLiteral("broken.bmp")));
    QCOMPARE(map->picture(SkinElementId::Bottom), skin0_.element(SkinElementId::Bottom));
    QVERIFY(!map->btOK->isEnabled());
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
    const SkinColour before = skin0_.colour(SkinColourId::SelMenu);
    const QColor answer = sameColour ? QColor(skinColourToQRgb(before)) : QColor(1, 2, 250);
    prompts_.colourAnswers.append(confirm ? std::optional<QColor>(answer) : std::nullopt);

    auto map = newMap();
    map->pClick(map->panel(SkinColourId::SelMenu));
    QCOMPARE(prompts_.shownColours.at(0).rgb(), skinColourToQRgb(before));
    QCOMPARE(map->btOK->isEnabled(), confirm);
    QCOMPARE(map->colour(SkinColourId::SelMenu),
             confirm ? skinColourFromQRgb(answer.rgb()) : before);
    QCOMPARE(map->panel(SkinColourId::SelMenu)->palette().color(QPalette::Window).rgb(),
             skinColourToQRgb(map->colour(SkinColourId::SelMenu)));
    if (confirm)
        QCOMPARE(map->focusWidget(), map->btOK);
}

void TestDialogs::map_saveFollowsTheChosenType()
{
    const QDir d(dir_->path());
    auto map = newMap();
    map->setPopupComponent(map->image(SkinElementId::SelCont2));

    prompts_.fileAnswers.append({true, d.filePath(QStringLiteral("first")), 0});
    map->pmSaveClick();
    prompts_.fileAnswers.append({true, d.filePath(QStringLiteral("typed.bmp")), 2});
    map->pmSaveClick();
    prompts_.fileAnswers.append({true, d.filePath(QStringLiteral("third")), 0});
    map->pmSaveClick();
    prompts_.fileAnswers.append({false, QString(), 0});
    map->pmSaveClick();

    QCOMPARE(prompts_.shownFileDialogs.size(), 4);
    const auto& first = prompts_.shownFileDialogs.at(0);
    QCOMPARE(first.kind, FileDialog::Save);
    QCOMPARE(first.fileName, QStringLiteral("SelCont2"));
    QCOMPARE(first.filter, fm_->Lang.row(75));
    QCOMPARE(first.filterIndex, 1);
    QCOMPARE(first.defaultExt, QStringLiteral("bmp"));
    QVERIFY(first.overwritePrompt);
    // The type picked last time is kept within this opening.
    QCOMPARE(prompts_.shownFileDialogs.at(2).filterIndex, 2);
    QCOMPARE(prompts_.shownFileDialogs.at(2).defaultExt, QStringLiteral("png"));
    QCOMPARE(prompts_.shownFileDialogs.at(2).fileName, QStringLiteral("SelCont2"));

    const QImage picture = skin0_.element(SkinElementId::SelCont2);
    QCOMPARE(fileStart(d.filePath(QStringLiteral("first.bmp")), 2), QByteArray("BM"));
    QCOMPARE(fileStart(d.filePath(QStringLiteral("typed.bmp")), 4), QByteArray("\x89PNG"));
    QCOMPARE(fileStart(d.filePath(QStringLiteral("third.png")), 4), QByteArray("\x89PNG"));
    QCOMPARE(readPicture(d.filePath(QStringLiteral("first.bmp")), PictureKind::Bmp), picture);
    QCOMPARE(readPicture(d.filePath(QStringLiteral("typed.bmp")), PictureKind::Png), picture);
    QVERIFY(!map->btOK->isEnabled());

    // A new opening starts from the first type again.
    auto again = newMap();
    again->setPopupComponent(again->image(SkinElementId::Bottom));
    prompts_.fileAnswers.append({false, QString(), 0});
    again->pmSaveClick();
    QCOMPARE(prompts_.shownFileDialogs.at(4).filterIndex, 1);
    QCOMPARE(prompts_.shownFileDialogs.at(4).defaultExt, QStringLiteral("bmp"));
    QCOMPARE(prompts_.shownFileDialogs.at(4).fileName, QStringLiteral("Bottom"));
}

void TestDialogs::map_contextMenuOffersEditorOnlyWhenOn_data()
{
    QTest::addColumn<bool>("checkEditor");
    QTest::newRow("editor on") << true;
    QTest::newRow("editor off") << false;
}

void TestDialogs::map_contextMenuOffersEditorOnlyWhenOn()
{
    QFETCH(bool, checkEditor);
    fm_->Settings.CheckEditor = checkEditor;
    auto map = newMap();
    const QList<QAction*> items = map->pmElement->actions();
    QCOMPARE(items, (QList<QAction*>{map->pmLoad, map->pmSave, map->pmOpenWith}));
    QVERIFY(map->pmLoad->isVisible());
    QVERIFY(map->pmSave->isVisible());
    QCOMPARE(map->pmOpenWith->isVisible(), checkEditor);
    QCOMPARE(map->pmLoad->text(), fm_->Lang.row(37));
    QCOMPARE(map->pmSave->text(), fm_->Lang.row(38));
    QCOMPARE(map->pmOpenWith->text(), fm_->Lang.row(39));
    for (const ElementPlace& p : ElementPlaces)
        QCOMPARE(map->image(p.id)->contextMenuPolicy(), Qt::CustomContextMenu);
}

void TestDialogs::map_openInEditorPassesOneArgument_data()
{
    QTest::addColumn<QString>("editorFolder");
    QTest::addColumn<QString>("editorName");
    QTest::newRow("plain path") << "editors" << "edit.sh";
    QTest::newRow("path with spaces") << "my editors" << "edit it.sh";
}

// A stub editor records how it was called: the argument count, then each argument.
void TestDialogs::map_openInEditorPassesOneArgument()
{
    QFETCH(QString, editorFolder);
    QFETCH(QString, editorName);
    const QDir d(dir_->path());
    QVERIFY(d.mkpath(editorFolder));
    const QString record = d.filePath(QStringLiteral("record.txt"));
    const QString editor = d.filePath(editorFolder + QLatin1Char('/') + editorName);
    QFile script(editor);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\n{ echo \"run $#\"; for a in \"$@\"; do echo \"arg:$a\"; done; } >> '%1'\n")
                     .arg(record).toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeUser);

    fm_->Settings.CheckEditor = true;
    fm_->Settings.EditorPath = editor;
    auto map = newMap();
    map->setPopupComponent(map->image(SkinElementId::BgCont));
    map->pmOpenWithClick();
    map->pmOpenWithClick();

    const QString expectedFile =
        QFileInfo(QDir(fm_->Work.path()).filePath(QStringLiteral("BgCont.bmp"))).absoluteFilePath();
    QCOMPARE(readPicture(expectedFile, PictureKind::Bmp), skin0_.element(SkinElementId::BgCont));
    auto recorded = [&] {
        QFile f(record);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                           : QStringList();
    };
    QTRY_COMPARE_WITH_TIMEOUT(recorded().size(), 4, 10000);
    const QStringList lines = recorded();
    const QString arg = QStringLiteral("arg:") + QDir::toNativeSeparators(expectedFile);
    QCOMPARE(lines, (QStringList{QStringLiteral("run 1"), arg, QStringLiteral("run 1"), arg}));
    QVERIFY(!map->btOK->isEnabled());
    QCOMPARE(map->picture(SkinElementId::BgCont), skin0_.element(SkinElementId::BgCont));
}

void TestDialogs::map_openInEditorWriteFailureStartsNothing()
{
    const QDir d(dir_->path());
    // A folder where the element picture should be makes the write fail.
    QVERIFY(QDir(fm_->Work.path()).mkdir(QStringLiteral("TopCont.bmp")));
    const QString record = d.filePath(QStringLiteral("started.txt"));
    const QString editor = d.filePath(QStringLiteral("edit.sh"));
    QFile script(editor);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho started >> '%1'\n").arg(record).toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeUser);

    fm_->Settings.CheckEditor = true;
    fm_->Settings.EditorPath = editor;
    auto map = newMap();
    map->setPopupComponent(map->image(SkinElementId::TopCont));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, map->pmOpenWithClick());
    QTest::qWait(300);
    QVERIFY(!QFile::exists(record));
}

// An editor that cannot start is reported with its path; the picture is still written.
void TestDialogs::map_openInEditorMissingEditorIsReported()
{
    const QString editor = QDir(dir_->path()).filePath(QStringLiteral("no such editor"));
    fm_->Settings.CheckEditor = true;
    fm_->Settings.EditorPath = editor;
    auto map = newMap();
    map->setPopupComponent(map->image(SkinElementId::Ind));
    map->pmOpenWith->trigger();
    QCOMPARE(prompts_.messages.size(), 1);
    QCOMPARE(prompts_.messages[0].icon, MessageIcon::Error);
    QCOMPARE(prompts_.messages[0].text,
             fm_->Lang.row(Row::EditorCannotStart).arg(QDir::toNativeSeparators(editor)));
    QVERIFY(QFile::exists(QDir(fm_->Work.path()).filePath(QStringLiteral("Ind.bmp"))));
}

// Two editors started from one program folder: the one that quits takes only its
// own work folder, never the picture the other just handed to the external editor.
void TestDialogs::map_editorFilesOutliveAnotherEditorsClose()
{
    auto other = std::make_unique<TfmMain>(dir_->path());
    other->mmNewClick();
    fm_->Settings.CheckEditor = true;
    fm_->Settings.EditorPath = QStringLiteral("/bin/true");
    other->Settings.CheckEditor = true;
    other->Settings.EditorPath = fm_->Settings.EditorPath;
    auto map = newMap();
    map->setPopupComponent(map->image(SkinElementId::Ind));
    map->pmOpenWithClick();
    TfmMap otherMap(other->Lang, other->Settings, other->Work);
    otherMap.setPicture(SkinElementId::Ind, skin0_.element(SkinElementId::Ind));
    otherMap.setPopupComponent(otherMap.image(SkinElementId::Ind));
    otherMap.pmOpenWithClick();
    const QString mine = QDir(fm_->Work.path()).filePath(QStringLiteral("Ind.bmp"));
    const QString theirs = QDir(other->Work.path()).filePath(QStringLiteral("Ind.bmp"));
    QVERIFY(mine != theirs);

    other->close();

    QVERIFY(!QFileInfo::exists(theirs));
    QCOMPARE(readPicture(mine, PictureKind::Bmp), skin0_.element(SkinElementId::Ind));
    QVERIFY(prompts_.messages.isEmpty());
}

// Each label sits left of its picture, centred on it, clear of every picture,
// panel and other label, and inside its group.
void TestDialogs::map_labelsStandBesideTheirPictures_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Czech") << 0;
    QTest::newRow("English") << 1;
    QTest::newRow("Russian") << 2;
}

void TestDialogs::map_labelsStandBesideTheirPictures()
{
    QFETCH(int, language);
    fm_->Settings.Language = language;
    fm_->ApplyLanguage();
    auto map = newMap();
    QCOMPARE(map->gbImages->geometry(), QRect(8, 8, 697, 361));
    QCOMPARE(map->gbColors->geometry(), QRect(8, 376, 697, 145));
    QList<QRect> labels, pictures;
    for (const ElementPlace& p : ElementPlaces) {
        const QRect im = map->image(p.id)->geometry();
        const QRect la = map->elementLabel(p.id)->geometry();
        QCOMPARE(la.left(), im.left() == 168 ? 8 : 360);
        QCOMPARE(la.top(), im.top() + im.height() / 2 - la.height() / 2);
        QVERIFY2(la.right() < im.left(), p.name);
        QVERIFY(!map->elementLabel(p.id)->text().contains(QLatin1String("\\n")));
        labels << la;
        pictures << im;
    }
    for (const ColourPlace& c : ColourPlaces) {
        const QRect pn = map->panel(c.id)->geometry();
        const QRect la = map->colourLabel(c.id)->geometry();
        QCOMPARE(pn.size(), QSize(33, 17));
        QCOMPARE(la.left(), pn.left() - la.width() - 7);
        QCOMPARE(la.top(), pn.top() + 17 / 2 - la.height() / 2);
        labels << la.translated(0, 1000); // another group: keep apart from the element area
        pictures << pn.translated(0, 1000);
    }
    for (int i = 0; i < labels.size(); ++i) {
        for (int j = 0; j < labels.size(); ++j) {
            QVERIFY2(!labels[i].intersects(pictures[j]), qPrintable(QStringLiteral("label %1, picture %2").arg(i).arg(j)));
            if (i != j)
                QVERIFY2(!labels[i].intersects(labels[j]), qPrintable(QStringLiteral("labels %1, %2").arg(i).arg(j)));
        }
    }
    for (const ElementPlace& p : ElementPlaces)
        QVERIFY(map->gbImages->rect().contains(map->elementLabel(p.id)->geometry()));
    for (const ColourPlace& c : ColourPlaces)
        QVERIFY(map->gbColors->rect().contains(map->colourLabel(c.id)->geometry()));
    QVERIFY(map->colourLabel(SkinColourId::FontNickUIN)->alignment() & Qt::AlignRight);
    QVERIFY(map->colourLabel(SkinColourId::FontInd)->alignment() & Qt::AlignRight);
    QVERIFY(map->colourLabel(SkinColourId::FontAcc)->alignment() & Qt::AlignLeft);
}

// ---- contacts screen import ----

void TestDialogs::import_startsEmptyOverTheSkin()
{
    TfmLoadScrCont dlg(fm_->Lang);
    dlg.showSkin(skin0_);
    QCOMPARE(dlg.size(), QSize(330, 258));
    QCOMPARE(dlg.windowTitle(), fm_->Lang.row(77));
    const QImage shown = dlg.Image->picture();
    QCOMPARE(shown.size(), QSize(176, 208));
    QCOMPARE(band(shown, 0, 20), skin0_.element(SkinElementId::TopCont));
    QCOMPARE(band(shown, 20, 152), skin0_.element(SkinElementId::BgCont));
    QCOMPARE(band(shown, 172, 16), skin0_.element(SkinElementId::UIN));
    QCOMPARE(band(shown, 188, 20), skin0_.element(SkinElementId::Bottom));
    QCOMPARE(dlg.imTop->geometry(), QRect(144, 8, 176, 20));
    QCOMPARE(dlg.imBg->geometry(), QRect(144, 28, 176, 152));
    QCOMPARE(dlg.imUIN->geometry(), QRect(144, 180, 176, 16));
    QCOMPARE(dlg.imBottom->geometry(), QRect(144, 196, 176, 20));
    for (ImageControl* im : {dlg.imTop, dlg.imBg, dlg.imUIN, dlg.imBottom})
        QVERIFY(im->picture().isNull());
    for (QCheckBox* cb : {dlg.cbTop, dlg.cbBg, dlg.cbUIN, dlg.cbBottom}) {
        QVERIFY(cb->isChecked());
        QVERIFY(!cb->isEnabled());
    }
    QVERIFY(!dlg.btOK->isEnabled());
    QCOMPARE(dlg.GroupBox->geometry(), QRect(8, 48, 129, 169));
    QCOMPARE(dlg.GroupBox->title(), fm_->Lang.row(78));
    const std::tuple<QCheckBox*, int, int> boxes[] = {
        {dlg.cbTop, 24, 79}, {dlg.cbBg, 64, 80}, {dlg.cbUIN, 104, 81}, {dlg.cbBottom, 144, 82}};
    for (const auto& [cb, top, row] : boxes) {
        QCOMPARE(cb->parentWidget(), dlg.GroupBox);
        QCOMPARE(cb->pos(), QPoint(8, top));
        QCOMPARE(cb->text(), fm_->Lang.row(row));
    }
    QCOMPARE(dlg.btLoad->geometry(), QRect(32, 8, 75, 25));
    QCOMPARE(dlg.btOK->geometry(), QRect(152, 224, 75, 25));
    QCOMPARE(dlg.btCancel->geometry(), QRect(240, 224, 75, 25));
    QCOMPARE(dlg.btLoad->text(), fm_->Lang.row(37));

    // Esc is no way out of this dialog.
    bool stillOpen = false;
    whenModal<TfmLoadScrCont>([&](TfmLoadScrCont* d) {
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
        QTest::keyClick(d, Qt::Key_Escape);
        stillOpen = d->isVisible();
        d->close();
    });
    fm_->mmLoadScrContClick();
    QVERIFY(stillOpen);
}

void TestDialogs::import_loadCutsTheBands()
{
    const QImage screen = patterned(176, 208, 3);
    queueOpen(fixture(QStringLiteral("screen.bmp"), screen, "BMP"));
    TfmLoadScrCont dlg(fm_->Lang);
    dlg.showSkin(skin0_);
    dlg.OpenDialog.fileName = QStringLiteral("stale");
    dlg.btLoad->click();

    QCOMPARE(prompts_.shownFileDialogs.at(0).fileName, QString());
    QCOMPARE(prompts_.shownFileDialogs.at(0).filter, fm_->Lang.row(74));
    QVERIFY(prompts_.messages.isEmpty());
    QCOMPARE(dlg.imTop->picture(), band(screen, 0, 20));
    QCOMPARE(dlg.imBg->picture(), band(screen, 20, 152));
    QCOMPARE(dlg.imUIN->picture(), band(screen, 172, 16));
    QCOMPARE(dlg.imBottom->picture(), band(screen, 188, 20));
    for (QCheckBox* cb : {dlg.cbTop, dlg.cbBg, dlg.cbUIN, dlg.cbBottom})
        QVERIFY(cb->isEnabled() && cb->isChecked());
    QVERIFY(dlg.btOK->isEnabled());
    QCOMPARE(dlg.focusWidget(), dlg.btOK);
    // The preview underneath keeps showing the skin.
    QCOMPARE(band(dlg.Image->picture(), 20, 152), skin0_.element(SkinElementId::BgCont));
}

void TestDialogs::import_refusedSizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("afterAcceptedLoad");
    QTest::newRow("208x176 first") << QSize(208, 176) << false;
    QTest::newRow("176x209 first") << QSize(176, 209) << false;
    QTest::newRow("175x208 first") << QSize(175, 208) << false;
    QTest::newRow("208x176 after a load") << QSize(208, 176) << true;
    QTest::newRow("176x209 after a load") << QSize(176, 209) << true;
    QTest::newRow("175x208 after a load") << QSize(175, 208) << true;
}

void TestDialogs::import_refusedSizes()
{
    QFETCH(QSize, size);
    QFETCH(bool, afterAcceptedLoad);
    const QImage accepted = patterned(176, 208, 11);
    TfmLoadScrCont dlg(fm_->Lang);
    dlg.showSkin(skin0_);
    if (afterAcceptedLoad) {
        queueOpen(fixture(QStringLiteral("good.png"), accepted, "PNG"));
        dlg.btLoadClick();
        dlg.cbUIN->click();
    }
    queueOpen(fixture(QStringLiteral("bad.bmp"), patterned(size.width(), size.height(), 12), "BMP"));
    dlg.btLoadClick();

    QCOMPARE(prompts_.messages.size(), 1);
    QCOMPARE(prompts_.messages.at(0).parent.data(), &dlg);
    QCOMPARE(prompts_.messages.at(0).title, fm_->Lang.row(67));
    QCOMPARE(prompts_.messages.at(0).text, fm_->Lang.row(83));
    QCOMPARE(prompts_.messages.at(0).icon, MessageIcon::Error);
    QCOMPARE(dlg.btOK->isEnabled(), afterAcceptedLoad);
    QCOMPARE(dlg.cbBg->isEnabled(), afterAcceptedLoad);
    if (!afterAcceptedLoad) {
        QVERIFY(dlg.imBg->picture().isNull());
        return;
    }
    QVERIFY(!dlg.cbUIN->isChecked());
    QVERIFY(dlg.imUIN->isHidden());
    Skin skin = skin0_;
    dlg.takeChosenParts(skin);
    QCOMPARE(skin.element(SkinElementId::TopCont), band(accepted, 0, 20));
    QCOMPARE(skin.element(SkinElementId::BgCont), band(accepted, 20, 152));
    QCOMPARE(skin.element(SkinElementId::UIN), skin0_.element(SkinElementId::UIN));
    QCOMPARE(skin.element(SkinElementId::Bottom), band(accepted, 188, 20));
}

void TestDialogs::import_readsByExtensionAndAnyDepth_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<bool>("readable");
    QTest::newRow("PNG upper case") << "shot.PNG" << "PNG" << false << true;
    QTest::newRow("png mixed case") << "shot.pnG" << "PNG" << false << true;
    QTest::newRow("BMP data named png") << "shot.png" << "BMP" << false << false;
    QTest::newRow("bmp") << "shot.bmp" << "BMP" << false << true;
    QTest::newRow("no extension") << "shot" << "BMP" << false << true;
    QTest::newRow("PNG data named bmp") << "shot.bmp" << "PNG" << false << false;
    QTest::newRow("8-bit palette bmp") << "shot8.bmp" << "BMP" << true << true;
    QTest::newRow("8-bit palette png") << "shot8.png" << "PNG" << true << true;
}

void TestDialogs::import_readsByExtensionAndAnyDepth()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    QFETCH(bool, indexed);
    QFETCH(bool, readable);
    QImage screen = patterned(176, 208, 21);
    if (indexed) {
        screen = screen.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        QCOMPARE(screen.format(), QImage::Format_Indexed8);
    }
    queueOpen(fixture(name, screen, qPrintable(format)));
    const QImage expected = screen.convertToFormat(QImage::Format_RGB888);
    TfmLoadScrCont dlg(fm_->Lang);
    dlg.showSkin(skin0_);
    if (readable) {
        dlg.btLoadClick();
        QVERIFY(prompts_.messages.isEmpty());
        QCOMPARE(dlg.imBg->picture(), band(expected, 20, 152));
        QCOMPARE(dlg.imBottom->picture(), band(expected, 188, 20));
    } else {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, dlg.btLoadClick());
        QVERIFY(!dlg.btOK->isEnabled());
        QVERIFY(dlg.imTop->picture().isNull());
    }
}

void TestDialogs::import_checkBoxesChooseTheBands_data()
{
    QTest::addColumn<bool>("top");
    QTest::addColumn<bool>("bg");
    QTest::addColumn<bool>("uin");
    QTest::addColumn<bool>("bottom");
    QTest::newRow("all four") << true << true << true << true;
    QTest::newRow("background cleared") << true << false << true << true;
    QTest::newRow("only the bottom bar") << false << false << false << true;
    QTest::newRow("top and UIN") << true << false << true << false;
    QTest::newRow("all cleared") << false << false << false << false;
}

void TestDialogs::import_checkBoxesChooseTheBands()
{
    QFETCH(bool, top);
    QFETCH(bool, bg);
    QFETCH(bool, uin);
    QFETCH(bool, bottom);
    const QImage screen = patterned(176, 208, 8);
    queueOpen(fixture(QStringLiteral("screen.png"), screen, "PNG"));
    TfmLoadScrCont dlg(fm_->Lang);
    dlg.showSkin(skin0_);
    dlg.btLoadClick();

    struct Case
    {
        QCheckBox* cb;
        ImageControl* overlay;
        bool keep;
        SkinElementId element;
        int first, height;
    };
    const Case cases[] = {
        {dlg.cbTop, dlg.imTop, top, SkinElementId::TopCont, 0, 20},
        {dlg.cbBg, dlg.imBg, bg, SkinElementId::BgCont, 20, 152},
        {dlg.cbUIN, dlg.imUIN, uin, SkinElementId::UIN, 172, 16},
        {dlg.cbBottom, dlg.imBottom, bottom, SkinElementId::Bottom, 188, 20},
    };
    for (const Case& c : cases)
        if (!c.keep)
            c.cb->click();
    // Clearing and checking again ends where it started.
    dlg.cbTop->click();
    dlg.cbTop->click();

    Skin skin = skin0_;
    dlg.takeChosenParts(skin);
    for (const Case& c : cases) {
        QCOMPARE(c.overlay->isHidden(), !c.keep);
        QCOMPARE(skin.element(c.element), c.keep ? band(screen, c.first, c.height) : skin0_.element(c.element));
        QCOMPARE(skin.element(c.element).format(), QImage::Format_RGB888);
    }
    for (const ElementPlace& p : ElementPlaces)
        if (p.id != SkinElementId::TopCont && p.id != SkinElementId::BgCont &&
            p.id != SkinElementId::UIN && p.id != SkinElementId::Bottom)
            QCOMPARE(skin.element(p.id), skin0_.element(p.id));
    QVERIFY(skin.colours == skin0_.colours);
}

void TestDialogs::import_secondLoadKeepsClearedBoxes()
{
    const QImage first = patterned(176, 208, 30);
    const QImage second = patterned(176, 208, 31);
    TfmLoadScrCont dlg(fm_->Lang);
    dlg.showSkin(skin0_);
    queueOpen(fixture(QStringLiteral("first.bmp"), first, "BMP"));
    dlg.btLoadClick();
    dlg.cbBg->click();
    queueOpen(fixture(QStringLiteral("second.bmp"), second, "BMP"));
    dlg.btLoadClick();

    QVERIFY(!dlg.cbBg->isChecked());
    QVERIFY(dlg.imBg->isHidden());
    QVERIFY(!dlg.imTop->isHidden());
    QCOMPARE(dlg.imTop->picture(), band(second, 0, 20));
    QCOMPARE(dlg.imBg->picture(), band(second, 20, 152));
    QCOMPARE(dlg.imUIN->picture(), band(second, 172, 16));
    QCOMPARE(dlg.imBottom->picture(), band(second, 188, 20));
}

void TestDialogs::import_okWritesChosenBandsOnly()
{
    const QImage screen = patterned(176, 208, 50);
    const QString file = fixture(QStringLiteral("contacts.png"), screen, "PNG");
    fm_->setWindowTitle(QStringLiteral("[mine.mbm*]"));
    whenModal<TfmLoadScrCont>([&](TfmLoadScrCont* d) {
        QVERIFY(!d->btOK->isEnabled());
        QCOMPARE(band(d->Image->picture(), 172, 16), skin0_.element(SkinElementId::UIN));
        queueOpen(file);
        d->btLoad->click();
        d->cbBg->click();
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    });
    fm_->mmLoadScrContClick();

    QCOMPARE(fm_->skin.element(SkinElementId::TopCont), band(screen, 0, 20));
    QCOMPARE(fm_->skin.element(SkinElementId::BgCont), skin0_.element(SkinElementId::BgCont));
    QCOMPARE(fm_->skin.element(SkinElementId::UIN), band(screen, 172, 16));
    QCOMPARE(fm_->skin.element(SkinElementId::Bottom), band(screen, 188, 20));
    QCOMPARE(fm_->windowTitle(), QStringLiteral("[mine.mbm*]"));
}

void TestDialogs::import_closingWithoutOkChangesNothing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
}

void TestDialogs::import_closingWithoutOkChangesNothing()
{
    QFETCH(bool, closeBox);
    const QString file = fixture(QStringLiteral("contacts.bmp"), patterned(176, 208, 60), "BMP");
    fillScreens(*fm_, qRgb(7, 7, 7));
    whenModal<TfmLoadScrCont>([&](TfmLoadScrCont* d) {
        queueOpen(file);
        d->btLoad->click();
        QVERIFY(d->btOK->isEnabled());
        if (closeBox)
            d->close();
        else
            d->btCancel->click();
    });
    fm_->mmLoadScrContClick();
    QVERIFY(fm_->skin == skin0_);
    QVERIFY(screensAllOf(*fm_, qRgb(7, 7, 7)));
    QCOMPARE(fm_->windowTitle(), QStringLiteral("[New.mbm]"));
}

void TestDialogs::import_okWithAllClearedStillRecomposes()
{
    fillScreens(*fm_, qRgb(1, 2, 3));
    const QString file = fixture(QStringLiteral("contacts.bmp"), patterned(176, 208, 70), "BMP");
    whenModal<TfmLoadScrCont>([&](TfmLoadScrCont* d) {
        queueOpen(file);
        d->btLoad->click();
        for (QCheckBox* cb : {d->cbTop, d->cbBg, d->cbUIN, d->cbBottom})
            cb->click();
        d->btOK->click();
    });
    fm_->mmLoadScrContClick();
    QVERIFY(fm_->skin == skin0_);
    QVERIFY(!screensAllOf(*fm_, qRgb(1, 2, 3)));
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
