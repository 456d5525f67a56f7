#include "tst_phone.h"

void TestPhone::main_activationFollowsCheckImage()
{
    PhoneFolder folder;
    TfmMain main(folder.path());
    QVERIFY(main.phoneFrame());
    QVERIFY(!main.phoneFrame()->isVisible());
    main.settings().Image = QStringLiteral("Tall");
    main.settings().CheckImage = true;

    main.show();
    activate(main);
    QVERIFY(main.phoneFrame()->isVisible());
    // Beside the main window, all of it on the 800-pixel-wide test screen.
    QCOMPARE(main.phoneFrame()->pos(), besideMain(main.frameGeometry(), QSize(300, 500)));
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(
        main.phoneFrame()->frameGeometry()));

    // Closed by the system's key, it comes back when the main window is active again.
    main.phoneFrame()->close();
    activate(main);
    QVERIFY(main.phoneFrame()->isVisible());

    main.settings().CheckImage = false;
    activate(main);
    QVERIFY(!main.phoneFrame()->isVisible());
}

void TestPhone::main_showInPhoneFrameReachesHiddenWindow()
{
    PhoneFolder folder;
    TfmMain main(folder.path());
    // Before the first skin it shows the main window's start card, words and all.
    QCOMPARE(main.phoneFrame()->Image->picture(), main.control<ImageControl>("Image")->picture());
    QVERIFY(main.control<ImageControl>("Image")->picture() != logo());
    main.showInPhoneFrame(filled(qRgb(9, 8, 7)));
    QCOMPARE(main.phoneFrame()->Image->picture(), filled(qRgb(9, 8, 7)));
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
    main.settings().Image = QStringLiteral("Tall");
    main.settings().CheckImage = true;
    main.setPhoneFrameVisible(true);
    main.phoneFrame()->move(7, 9); // dragged by the user

    QTimer::singleShot(0, &main, [&] {
        auto* dialog = qobject_cast<TfmSet*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->cbSelPhone->setCurrentText(phone);
        dialog->cbSelPhoneChange();
        if (uncheck) dialog->chbPhone->click();
        (ok ? dialog->btOK : dialog->btCancel)->click();
    });
    main.mmProgramSetClick();

    QCOMPARE(main.settings().Image, image);
    QCOMPARE(main.phoneFrame()->isVisible(), !shown.isEmpty());
    if (shown.isEmpty()) return;
    const QSize size = shown == QStringLiteral("Tall") ? QSize(300, 500) : QSize(200, 400);
    QCOMPARE(main.phoneFrame()->size(), size);
    QCOMPARE(main.phoneFrame()->pos(),
             placedAgain ? besideMain(main.frameGeometry(), size) : QPoint(7, 9));
}

void TestPhone::main_mmAboutClickShowsAboutBoxModally()
{
    QTemporaryDir folder;
    TfmMain main(folder.path());
    TfmAbout* seen = nullptr;
    QTimer::singleShot(0, &main, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        seen = qobject_cast<TfmAbout*>(modal);
        if (modal) QTest::keyClick(modal, Qt::Key_Escape);
    });
    main.mmAboutClick();
    QVERIFY(seen);
}
