#include "Controls.h"
#include "LanguageTable.h"
#include "ProgramSettings.h"
#include "System.h"
#include "TfmAbout.h"
#include "TfmMain.h"
#include "TfmPhone.h"
#include "TfmSet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// A phone picture: opaque in one colour, with a transparent column at each side so
// that its shape differs from its rectangle.
QImage phonePicture(int width, int height, QRgb colour = qRgb(200, 30, 30))
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    for (int y = 0; y < height; ++y) {
        picture.setPixel(0, y, qRgba(0, 0, 0, 0));
        picture.setPixel(width - 1, y, qRgba(0, 0, 0, 0));
    }
    return picture;
}

// A program folder with phones/list.ini. The sections are in an order no sort would
// give, and cover every way a phone can be unusable.
class PhoneFolder
{
public:
    PhoneFolder()
    {
        QDir(dir_.path()).mkdir(QStringLiteral("phones"));
        writeFile(QStringLiteral("list.ini"),
                  "[Tall]\nFileName=tall.png\nScreenX=40\nScreenY=100\n\n"
                  "[Missing]\nFileName=none.png\nScreenX=1\n\n"
                  "[Slate]\nFileName=slate.png\nScreenX=12\nScreenY=96\n\n"
                  "[NoFile]\nScreenX=3\n\n"
                  "[Flat]\nFileName=flat.png\n\n"
                  "[Bitmap]\nFileName=bitmap.png\n");
        addPicture(QStringLiteral("tall.png"), phonePicture(300, 500));
        addPicture(QStringLiteral("slate.png"), phonePicture(200, 400, qRgb(30, 30, 200)));
        QImage flat(220, 300, QImage::Format_RGB888);
        flat.fill(Qt::gray);
        addPicture(QStringLiteral("flat.png"), flat);
        // A BMP under a PNG name: the file exists, but it is no PNG.
        QImage bitmap(220, 300, QImage::Format_RGB888);
        bitmap.fill(Qt::green);
        QVERIFY(bitmap.save(phonesPath(QStringLiteral("bitmap.png")), "BMP"));
    }

    QString path() const { return dir_.path(); }
    QString phonesPath(const QString& name) const { return dir_.path() + "/phones/" + name; }

    void addPicture(const QString& name, const QImage& picture) const
    {
        QVERIFY(picture.save(phonesPath(name), "PNG"));
    }

    void writeFile(const QString& name, const QByteArray& text) const
    {
        QFile file(phonesPath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private:
    QTemporaryDir dir_;
};

const QRect MainFrame(100, 200, 360, 272);

TfmPhone::FrameSource fixedFrame(const QRect& frame = MainFrame)
{
    return [frame] { return frame; };
}

QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts.append(a->text());
    return texts;
}

QImage logo()
{
    return QImage(QStringLiteral(":/pictures/LOGO.png"));
}

QImage filled(QRgb colour)
{
    QImage picture(176, 208, QImage::Format_RGB888);
    picture.fill(colour);
    return picture;
}

// Makes the window the active one after another window was. Activation is set
// directly: the test platform hands it to every window that is shown.
void activate(QWidget& window)
{
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(&window);
    QVERIFY(window.isActiveWindow());
}

} // namespace

// Stands in for the web browser: records the addresses it is asked to open.
class Browser : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

class TestPhone : public QObject
{
    Q_OBJECT
private slots:
    void phoneShape_takesRunsOfNonZeroAlpha_data();
    void phoneShape_takesRunsOfNonZeroAlpha();
    void phoneWindowPlace_centresBesideMain_data();
    void phoneWindowPlace_centresBesideMain();
    void reachablePlace_pullsLostWindowsBack_data();
    void reachablePlace_pullsLostWindowsBack();
    void keepInside_keepsPhoneOnMainScreen_data();
    void keepInside_keepsPhoneOnMainScreen();
    void show_sizesWindowToPictureAndPlacesScreen();
    void show_placesAgainOnlyAfterHiding();
    void show_unloadablePhoneKeepsWindowHidden_data();
    void show_unloadablePhoneKeepsWindowHidden();
    void show_readsPhoneListAsItIsNow();
    void menu_offersExistingPicturesInFileOrder();
    void pmClick_ampersandStillSelectsPhone();
    void pmClick_samePhoneDoesNothing();
    void pmClick_otherPhoneReloadsAndPlacesAgain();
    void pmClick_unloadablePhoneHidesWindow();
    void menu_marksCurrentPhone();
    void screenImage_showsLogoUntilFirstScreen();
    void main_activationFollowsCheckImage();
    void main_showInPhoneFrameReachesHiddenWindow();
    void main_settingsDialogOutcome_data();
    void main_settingsDialogOutcome();
    void main_mmAboutClickShowsAboutBoxModally();
    void about_showsEnglishTexts();
    void about_labelPlacesAndFonts_data();
    void about_labelPlacesAndFonts();
    void about_linkEndsTheDescription_data();
    void about_linkEndsTheDescription();
    void about_linkOpensAddressAndStaysOpen();
    void about_closes_data();
    void about_closes();
};

void TestPhone::phoneShape_takesRunsOfNonZeroAlpha_data()
{
    QTest::addColumn<QList<QList<int>>>("alphaRows");
    QTest::addColumn<QList<QRect>>("rects");

    QTest::newRow("two stretches in a row, the second at the row end")
        << QList<QList<int>>{{255, 255, 0, 0, 9, 255}}
        << QList<QRect>{QRect(0, 0, 2, 1), QRect(4, 0, 2, 1)};
    QTest::newRow("transparent row adds nothing")
        << QList<QList<int>>{{0, 255, 0}, {0, 0, 0}, {255, 0, 0}}
        << QList<QRect>{QRect(1, 0, 1, 1), QRect(0, 2, 1, 1)};
    QTest::newRow("alpha 1 is inside")
        << QList<QList<int>>{{0, 1, 0, 0}} << QList<QRect>{QRect(1, 0, 1, 1)};
    QTest::newRow("single opaque pixel at each end")
        << QList<QList<int>>{{128, 0, 0, 0, 1}}
        << QList<QRect>{QRect(0, 0, 1, 1), QRect(4, 0, 1, 1)};
    QTest::newRow("equal rows join into one rectangle")
        << QList<QList<int>>{{0, 7, 7, 0}, {0, 7, 7, 0}} << QList<QRect>{QRect(1, 0, 2, 2)};
    QTest::newRow("fully transparent") << QList<QList<int>>{{0, 0}, {0, 0}} << QList<QRect>{};
}

void TestPhone::phoneShape_takesRunsOfNonZeroAlpha()
{
    QFETCH(QList<QList<int>>, alphaRows);
    QFETCH(QList<QRect>, rects);
    QImage picture(int(alphaRows.first().size()), int(alphaRows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(10, 20, 30, alphaRows[y][x]));

    const QRegion shape = phoneShape(picture);
    QCOMPARE(QList<QRect>(shape.begin(), shape.end()), rects);
}

void TestPhone::phoneWindowPlace_centresBesideMain_data()
{
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<int>("phoneHeight");
    QTest::addColumn<QPoint>("place");

    QTest::newRow("phone taller than main") << QRect(100, 200, 360, 272) << 400 << QPoint(480, 136);
    QTest::newRow("odd negative difference rounds toward zero")
        << QRect(0, 0, 100, 272) << 401 << QPoint(120, -64);
    QTest::newRow("phone shorter than main, odd difference")
        << QRect(-50, 10, 300, 300) << 101 << QPoint(270, 109);
}

void TestPhone::phoneWindowPlace_centresBesideMain()
{
    QFETCH(QRect, mainFrame);
    QFETCH(int, phoneHeight);
    QFETCH(QPoint, place);
    QCOMPARE(phoneWindowPlace(mainFrame, phoneHeight), place);
}

// A wide screen and a smaller one to its right, each with a panel along its top.
const QList<QRect> TwoScreens{QRect(0, 30, 1280, 994), QRect(1280, 30, 1024, 738)};
constexpr QSize MainSize(353, 272);

void TestPhone::reachablePlace_pullsLostWindowsBack_data()
{
    QTest::addColumn<QPoint>("wanted");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("on the first screen") << QPoint(100, 100) << QPoint(100, 100);
    QTest::newRow("on the second screen") << QPoint(1400, 50) << QPoint(1400, 50);
    QTest::newRow("across both screens") << QPoint(1100, 300) << QPoint(1100, 300);
    QTest::newRow("caption holdable at the right edge") << QPoint(2304 - 60, 100)
                                                        << QPoint(2304 - 60, 100);
    QTest::newRow("far to the left") << QPoint(-99999, 100) << QPoint(0, 100);
    QTest::newRow("far to the right") << QPoint(3000, 300) << QPoint(2304 - 353, 300);
    QTest::newRow("far below: the nearer first screen") << QPoint(1500, 5000)
                                                        << QPoint(1280 - 353, 1024 - 272);
    QTest::newRow("caption under the panel") << QPoint(100, 10) << QPoint(100, 30);
    QTest::newRow("a sliver at the right edge") << QPoint(2304 - 20, 100)
                                                << QPoint(2304 - 353, 100);
    QTest::newRow("far up and left") << QPoint(-5000, -5000) << QPoint(0, 30);
}

void TestPhone::reachablePlace_pullsLostWindowsBack()
{
    QFETCH(QPoint, wanted);
    QFETCH(QPoint, place);
    QCOMPARE(reachablePlace(QRect(wanted, MainSize), TwoScreens), place);
}

void TestPhone::keepInside_keepsPhoneOnMainScreen_data()
{
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QSize>("phoneSize");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("tall phone beside a main window at the top")
        << QRect(QPoint(100, 30), MainSize) << QSize(250, 540) << QPoint(473, 30);
    QTest::newRow("room enough: placed as beside") << QRect(QPoint(100, 400), MainSize)
                                                  << QSize(250, 540) << QPoint(473, 266);
    QTest::newRow("main window at the right edge of its screen")
        << QRect(QPoint(1280 - 353, 400), MainSize) << QSize(250, 540) << QPoint(1030, 266);
    QTest::newRow("main window on the second screen, near its bottom")
        << QRect(QPoint(1400, 700), MainSize) << QSize(250, 540) << QPoint(1773, 228);
}

void TestPhone::keepInside_keepsPhoneOnMainScreen()
{
    QFETCH(QRect, mainFrame);
    QFETCH(QSize, phoneSize);
    QFETCH(QPoint, place);
    const QRect beside(phoneWindowPlace(mainFrame, phoneSize.height()), phoneSize);
    QCOMPARE(keepInside(beside, availableAreaAt(mainFrame.center(), TwoScreens)), place);
}

void TestPhone::show_sizesWindowToPictureAndPlacesScreen()
{
    PhoneFolder folder;
    ProgramSettings settings;
    settings.Image = QStringLiteral("Tall");
    TfmPhone phone(folder.path(), settings, fixedFrame());
    QVERIFY(!phone.isVisible());

    phone.show();
    QVERIFY(phone.isVisible());
    QCOMPARE(phone.size(), QSize(300, 500));
    QCOMPARE(phone.Image->geometry(), QRect(40, 100, 176, 208));
    QCOMPARE(phone.pos(), QPoint(480, 200 + (272 - 500) / 2));
    QVERIFY(phone.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(phone.mask(), phoneShape(phonePicture(300, 500)));

    // The background is the phone picture, and the display shows the screen image.
    const QImage drawn = phone.grab().toImage();
    QCOMPARE(drawn.pixel(20, 20), qRgb(200, 30, 30));
    QCOMPARE(qAlpha(drawn.pixel(0, 20)), 0); // the picture's own alpha at its edge
    QCOMPARE(drawn.pixel(40, 100), logo().pixel(0, 0));
}

void TestPhone::show_placesAgainOnlyAfterHiding()
{
    PhoneFolder folder;
    ProgramSettings settings;
    settings.Image = QStringLiteral("Tall");
    TfmPhone phone(folder.path(), settings, fixedFrame());
    phone.show();
    phone.move(3, 4); // the user dragged it

    phone.show();
    QCOMPARE(phone.pos(), QPoint(3, 4));

    phone.hide();
    phone.show();
    QCOMPARE(phone.pos(), QPoint(480, 86));
}

void TestPhone::show_unloadablePhoneKeepsWindowHidden_data()
{
    QTest::addColumn<QString>("image");
    QTest::newRow("no such section") << QStringLiteral("Nowhere");
    QTest::newRow("empty FileName") << QStringLiteral("NoFile");
    QTest::newRow("missing picture") << QStringLiteral("Missing");
    QTest::newRow("file is no PNG") << QStringLiteral("Bitmap");
    QTest::newRow("picture without alpha") << QStringLiteral("Flat");
    QTest::newRow("empty name") << QString();
}

void TestPhone::show_unloadablePhoneKeepsWindowHidden()
{
    QFETCH(QString, image);
    PhoneFolder folder;
    ProgramSettings settings;
    settings.Image = image;
    TfmPhone phone(folder.path(), settings, fixedFrame());
    phone.show();
    QVERIFY(!phone.isVisible());
    QVERIFY(phone.phonePicture().isNull());
}

void TestPhone::show_readsPhoneListAsItIsNow()
{
    // The settings dialog reads the list afresh and may choose a phone added since
    // the start; the window must then show it, though its menu does not list it.
    PhoneFolder folder;
    ProgramSettings settings;
    TfmPhone phone(folder.path(), settings, fixedFrame());
    folder.writeFile(QStringLiteral("list.ini"), "[Late]\nFileName=slate.png\nScreenX=5\n");
    settings.Image = QStringLiteral("Late");
    phone.show();
    QVERIFY(phone.isVisible());
    QCOMPARE(phone.size(), QSize(200, 400));
    QCOMPARE(phone.Image->pos(), QPoint(5, 0));
    QVERIFY(!menuTexts(phone.pm).contains(QStringLiteral("Late")));
}

void TestPhone::menu_offersExistingPicturesInFileOrder()
{
    PhoneFolder folder;
    ProgramSettings settings;
    TfmPhone phone(folder.path(), settings, fixedFrame());
    // A phone added later waits for the next start.
    folder.writeFile(QStringLiteral("list.ini"), "[Late]\nFileName=tall.png\n");
    phone.show();

    QCOMPARE(menuTexts(phone.pm),
             (QStringList{"Tall", "Slate", "Flat", "Bitmap"}));

    PhoneFolder empty;
    QFile::remove(empty.phonesPath(QStringLiteral("list.ini")));
    TfmPhone noList(empty.path(), settings, fixedFrame());
    QVERIFY(noList.pm->actions().isEmpty());
}

void TestPhone::pmClick_ampersandStillSelectsPhone()
{
    PhoneFolder folder;
    ProgramSettings settings;
    settings.Image = QStringLiteral("Tall");
    TfmPhone phone(folder.path(), settings, fixedFrame());
    phone.show();

    QAction item(QStringLiteral("Sl&ate"));
    phone.pmClick(&item);
    QCOMPARE(settings.Image, QStringLiteral("Slate"));
    QCOMPARE(phone.size(), QSize(200, 400));
}

void TestPhone::pmClick_samePhoneDoesNothing()
{
    PhoneFolder folder;
    ProgramSettings settings;
    settings.Image = QStringLiteral("Tall");
    TfmPhone phone(folder.path(), settings, fixedFrame());
    phone.show();
    phone.move(7, 9);
    // Were the picture loaded again, the window would take this new size.
    folder.addPicture(QStringLiteral("tall.png"), phonePicture(120, 130));

    phone.pm->actions().at(0)->trigger();
    QCOMPARE(settings.Image, QStringLiteral("Tall"));
    QCOMPARE(phone.pos(), QPoint(7, 9));
    QCOMPARE(phone.size(), QSize(300, 500));
}

void TestPhone::pmClick_otherPhoneReloadsAndPlacesAgain()
{
    PhoneFolder folder;
    ProgramSettings settings;
    settings.Image = QStringLiteral("Tall");
    TfmPhone phone(folder.path(), settings, fixedFrame());
    phone.show();
    phone.move(7, 9);

    phone.pm->actions().at(1)->trigger(); // "Slate"
    QCOMPARE(settings.Image, QStringLiteral("Slate"));
    QVERIFY(phone.isVisible());
    QCOMPARE(phone.size(), QSize(200, 400));
    QCOMPARE(phone.Image->pos(), QPoint(12, 96));
    QCOMPARE(phone.pos(), phoneWindowPlace(MainFrame, 400));
    QCOMPARE(phone.mask(), phoneShape(phonePicture(200, 400)));
    QCOMPARE(phone.grab().toImage().pixel(5, 5), qRgb(30, 30, 200));
}

void TestPhone::menu_marksCurrentPhone()
{
    PhoneFolder folder;
    ProgramSettings settings;
    settings.Image = QStringLiteral("Slate");
    TfmPhone phone(folder.path(), settings, fixedFrame());
    const auto checked = [&] {
        QStringList names;
        for (QAction* a : phone.pm->actions())
            if (a->isChecked())
                names << a->text();
        return names;
    };
    QCOMPARE(checked(), QStringList{"Slate"});
    phone.show();
    phone.pm->actions().at(0)->trigger(); // "Tall"
    QCOMPARE(checked(), QStringList{"Tall"});
    phone.pm->actions().at(0)->trigger(); // the same phone keeps its mark
    QCOMPARE(checked(), QStringList{"Tall"});
    // The settings dialog's choice shows once the window is shown again.
    settings.Image = QStringLiteral("Bitmap");
    phone.hide();
    phone.show();
    QCOMPARE(checked(), QStringList{"Bitmap"});
}

void TestPhone::pmClick_unloadablePhoneHidesWindow()
{
    PhoneFolder folder;
    ProgramSettings settings;
    settings.Image = QStringLiteral("Tall");
    TfmPhone phone(folder.path(), settings, fixedFrame());
    phone.show();

    phone.pm->actions().at(2)->trigger(); // "Flat" has no alpha
    QCOMPARE(settings.Image, QStringLiteral("Flat"));
    QVERIFY(!phone.isVisible());
}

void TestPhone::screenImage_showsLogoUntilFirstScreen()
{
    PhoneFolder folder;
    ProgramSettings settings;
    TfmPhone phone(folder.path(), settings, fixedFrame());
    QVERIFY(!logo().isNull());
    QCOMPARE(phone.Image->picture(), logo());

    phone.showScreen(filled(qRgb(1, 2, 3)));
    QCOMPARE(phone.Image->picture(), filled(qRgb(1, 2, 3)));
}

void TestPhone::main_activationFollowsCheckImage()
{
    PhoneFolder folder;
    TfmMain main(folder.path());
    QVERIFY(main.fmPhone);
    QVERIFY(!main.fmPhone->isVisible());
    main.Settings.Image = QStringLiteral("Tall");
    main.Settings.CheckImage = true;

    main.show();
    activate(main);
    QVERIFY(main.fmPhone->isVisible());
    // Beside the main window, moved left to stay on the 800-pixel-wide test screen.
    const QPoint beside = phoneWindowPlace(main.frameGeometry(), 500);
    QVERIFY(beside.x() + main.fmPhone->width() > 800);
    QCOMPARE(main.fmPhone->pos(), QPoint(800 - main.fmPhone->width(), beside.y()));

    // Closed by the system's key, it comes back when the main window is active again.
    main.fmPhone->close();
    activate(main);
    QVERIFY(main.fmPhone->isVisible());

    main.Settings.CheckImage = false;
    activate(main);
    QVERIFY(!main.fmPhone->isVisible());
}

void TestPhone::main_showInPhoneFrameReachesHiddenWindow()
{
    PhoneFolder folder;
    TfmMain main(folder.path());
    QCOMPARE(main.fmPhone->Image->picture(), logo());
    main.showInPhoneFrame(filled(qRgb(9, 8, 7)));
    QCOMPARE(main.fmPhone->Image->picture(), filled(qRgb(9, 8, 7)));
}

void TestPhone::main_settingsDialogOutcome_data()
{
    QTest::addColumn<QString>("phone");    // chosen in the dialog
    QTest::addColumn<bool>("uncheck");     // "Use image" cleared
    QTest::addColumn<bool>("ok");          // closed with OK, else with Cancel
    QTest::addColumn<QString>("image");    // the setting afterwards
    QTest::addColumn<QString>("shown");    // the phone in the window, empty: hidden
    QTest::addColumn<bool>("placedAgain"); // put beside the main window again

    QTest::newRow("another phone, Cancel") << "Slate" << false << false << "Slate"
                                           << "Slate" << true;
    QTest::newRow("same phone, OK") << "Tall" << false << true << "Tall"
                                    << "Tall" << false;
    QTest::newRow("Use image cleared, Cancel") << "Tall" << true << false << "Tall"
                                               << "Tall" << false;
    QTest::newRow("Use image cleared, OK") << "Slate" << true << true << "Tall"
                                           << "" << false;
}

void TestPhone::main_settingsDialogOutcome()
{
    QFETCH(QString, phone);
    QFETCH(bool, uncheck);
    QFETCH(bool, ok);
    QFETCH(QString, image);
    QFETCH(QString, shown);
    QFETCH(bool, placedAgain);
    PhoneFolder folder;
    TfmMain main(folder.path());
    main.Settings.Image = QStringLiteral("Tall");
    main.Settings.CheckImage = true;
    main.setPhoneFrameVisible(true);
    main.fmPhone->move(7, 9); // dragged by the user

    QTimer::singleShot(0, &main, [&] {
        auto* dialog = qobject_cast<TfmSet*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->cbSelPhone->setCurrentText(phone);
        dialog->cbSelPhoneChange();
        if (uncheck) dialog->chbPhone->click();
        (ok ? dialog->btOK : dialog->btCancel)->click();
    });
    main.mmProgramSetClick();

    QCOMPARE(main.Settings.Image, image);
    QCOMPARE(main.fmPhone->isVisible(), !shown.isEmpty());
    if (shown.isEmpty()) return;
    const QSize size = shown == QStringLiteral("Tall") ? QSize(300, 500) : QSize(200, 400);
    QCOMPARE(main.fmPhone->size(), size);
    QCOMPARE(main.fmPhone->pos(),
             placedAgain ? phoneWindowPlace(main.frameGeometry(), size.height()) : QPoint(7, 9));
}

void TestPhone::main_mmAboutClickShowsAboutBoxModally()
{
    QTemporaryDir folder;
    TfmMain main(folder.path());
    TfmAbout* seen = nullptr;
    QTimer::singleShot(0, &main, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        seen = qobject_cast<TfmAbout*>(modal);
        if (modal)
            QTest::keyClick(modal, Qt::Key_Escape);
    });
    main.mmAboutClick();
    QVERIFY(seen);
}

void TestPhone::about_showsEnglishTexts()
{
    LanguageTable lang;
    lang.load(1);
    const QRect mainFrame(100, 100, 353, 283);
    TfmAbout box(lang, mainFrame);
    QCOMPARE(box.size(), QSize(TfmAbout::ClientWidth, TfmAbout::ClientHeight));
    QCOMPARE(box.windowTitle(), QStringLiteral("About..."));
    QCOMPARE(box.la6->text(), QStringLiteral("(for Parlo v0.1.7b)"));
    const QStringList lines = box.la2->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.first(), QStringLiteral("This is the program which helps to"));
    QCOMPARE(box.la5->text().count(QLatin1Char('\n')), 1);
    QCOMPARE(box.btOK->text(), QStringLiteral("OK"));
    QCOMPARE(box.la1->text(), QStringLiteral("Lumaplate Editor v 0.5"));
    QCOMPARE(box.la3->text(), QStringLiteral("Parlo"));
    QVERIFY(box.la1->font().bold());
    QCOMPARE(box.la1->font().pixelSize(), 16);
    // Centred on the main window, give or take the rounding of odd sizes.
    const QPoint offCentre = box.frameGeometry().center() - mainFrame.center();
    QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(QString::number(offCentre.x())));
}

void TestPhone::about_labelPlacesAndFonts_data()
{
    QTest::addColumn<QPoint>("place"); // within the panel; labels size themselves
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::newRow("la1") << QPoint(168, 16) << 16 << true;
    QTest::newRow("la6") << QPoint(264, 32) << 11 << false;
    QTest::newRow("la2") << QPoint(136, 48) << 13 << false;
    QTest::newRow("la3") << QPoint(320, 78) << 15 << false;
    QTest::newRow("la5") << QPoint(136, 112) << 11 << false;
    QTest::newRow("la4") << QPoint(304, 144) << 11 << false;
}

void TestPhone::about_labelPlacesAndFonts()
{
    QFETCH(QPoint, place);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    LanguageTable lang;
    lang.load(0);
    TfmAbout box(lang, QRect(0, 0, 353, 283));
    const QLabel* label =
        box.Panel->findChild<QLabel*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(label);
    QCOMPARE(label->pos(), place);
    QCOMPARE(label->font().family(), QStringLiteral("Arial"));
    QCOMPARE(label->font().pixelSize(), pixels);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(box.Panel->geometry(), QRect(8, 8, 385, 169));
    QCOMPARE(box.Image->geometry(), QRect(16, 24, 100, 100));
    QCOMPARE(box.btOK->geometry(), QRect(160, 184, 75, 25));
    QCOMPARE(bool(box.la2->alignment() & Qt::AlignHCenter), true);
    QVERIFY(box.la3->font().underline());
    QCOMPARE(box.la3->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

void TestPhone::about_linkEndsTheDescription_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Czech") << 0;
    QTest::newRow("English") << 1;
    QTest::newRow("Russian") << 2;
}

void TestPhone::about_linkEndsTheDescription()
{
    // The last line of the description ends in blanks where the link sits: its words
    // must stop short of the link, and everything must stay inside the panel.
    QFETCH(int, language);
    LanguageTable lang;
    lang.load(language);
    TfmAbout box(lang, QRect(0, 0, 353, 283));
    const QFontMetrics metrics(box.la2->font());
    const QString last = box.la2->text().split(QLatin1Char('\n')).last();
    const QString words = QString(last).remove(QRegularExpression(QStringLiteral(" +$")));
    // A centred line wider than its label starts at the label's left edge.
    const int lineLeft =
        box.la2->x() + qMax(0, (box.la2->width() - metrics.horizontalAdvance(last)) / 2);
    const int wordsEnd = lineLeft + metrics.horizontalAdvance(words);
    QVERIFY2(wordsEnd <= box.la3->x(), qPrintable(QString::number(wordsEnd)));
    QVERIFY2(box.la3->x() - wordsEnd <= 20, qPrintable(QString::number(wordsEnd)));
    for (const QLabel* label : {box.la1, box.la2, box.la3, box.la4, box.la5, box.la6})
        QVERIFY2(label->geometry().right() < box.Panel->width() - 2,
                 qPrintable(label->objectName()));
}

void TestPhone::about_linkOpensAddressAndStaysOpen()
{
    Browser browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    LanguageTable lang;
    TfmAbout box(lang, QRect(0, 0, 353, 283));
    box.show();

    QCOMPARE(box.la3->toolTip(), QString::fromLatin1(ClientWebAddress));
    QCOMPARE(box.la3->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(box.la3, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    QCOMPARE(browser.opened, QList<QUrl>{QUrl(QString::fromLatin1(ClientWebAddress))});
    QVERIFY(box.isVisible());
}

void TestPhone::about_closes_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Escape") << true;
    QTest::newRow("OK") << false;
}

void TestPhone::about_closes()
{
    QFETCH(bool, byEscape);
    LanguageTable lang;
    TfmAbout box(lang, QRect(0, 0, 353, 283));
    box.show();
    box.la2->setFocus();
    if (byEscape)
        QTest::keyClick(&box, Qt::Key_Escape);
    else
        QTest::mouseClick(box.btOK, Qt::LeftButton);
    QVERIFY(!box.isVisible());
}

QTEST_MAIN(TestPhone)
#include "tst_phone.moc"
