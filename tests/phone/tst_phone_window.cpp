/*
 * Drives the phone window directly and checks where and when it appears, what it draws, which
 * phones its menu offers and how a choice changes the settings. A test names a phone by its list
 * section in settings.Image, calls show() or triggers a menu action, then reads size, position,
 * mask and picture back from the window. The settings object is shared with the window, so a test
 * can change Image from outside and see the effect at the next show(). Rewriting list.ini in
 * mid-test separates what the window read at the start from what it reads later.
 */
#include "tst_phone.h"

void TestPhone::show_sizesWindowToPictureAndPlacesScreen()
{
    PhoneWindow w(QStringLiteral("Tall"));
    QVERIFY(!w.phone.isVisible());

    w.phone.show();
    QVERIFY(w.phone.isVisible());
    QCOMPARE(w.phone.size(), QSize(300, 500));
    QCOMPARE(w.phone.Image->geometry(), QRect(40, 100, 176, 208));
    // Here (272 - 500) / 2 is -114, so y is 86: the phone's middle, 86 + 250, is level with the
    // middle of a 272-pixel-high frame that starts at y 200, 200 + 136.
    QCOMPARE(w.phone.pos(), QPoint(480, 200 + (272 - 500) / 2));
    QVERIFY(w.phone.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(w.phone.mask(), phoneShape(phonePicture(300, 500)));

    // The background is the phone picture, and the display shows the screen image.
    const QImage drawn = w.phone.grab().toImage();
    QCOMPARE(drawn.pixel(20, 20), qRgb(200, 30, 30));
    QCOMPARE(qAlpha(drawn.pixel(0, 20)), 0); // the picture's own alpha at its edge
    // The display starts at (40, 100), so this pixel of the window must be the logo's first one.
    QCOMPARE(drawn.pixel(40, 100), logo().pixel(0, 0));
}

// Placing happens only on the change from hidden to shown. A second show() on a visible window
// must leave the position alone, or activating the main window would undo the user's dragging.
void TestPhone::show_placesAgainOnlyAfterHiding()
{
    PhoneWindow w(QStringLiteral("Tall"));
    w.phone.show();
    w.phone.move(3, 4); // the user dragged it

    w.phone.show();
    QCOMPARE(w.phone.pos(), QPoint(3, 4));

    w.phone.hide();
    w.phone.show();
    QCOMPARE(w.phone.pos(), QPoint(480, 86));
}

// The rows cover separate ways a phone can fail, from the list lookup through the file to the
// alpha channel, and all must end in the same state: no window and a null picture.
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
    PhoneWindow w(image);
    w.phone.show();
    QVERIFY(!w.phone.isVisible());
    QVERIFY(w.phone.phonePicture().isNull());
}

void TestPhone::show_readsPhoneListAsItIsNow()
{
    // The settings dialog reads the list afresh and may choose a phone added since
    // the start; the window must then show it, though its menu does not list it.
    PhoneWindow w;
    // The section has no ScreenY, so the expected y of the display below is 0.
    w.folder.writeFile(QStringLiteral("list.ini"), "[Late]\nFileName=slate.png\nScreenX=5\n");
    w.settings.Image = QStringLiteral("Late");
    w.phone.show();
    QVERIFY(w.phone.isVisible());
    QCOMPARE(w.phone.size(), QSize(200, 400));
    QCOMPARE(w.phone.Image->pos(), QPoint(5, 0));
    QVERIFY(!menuTexts(w.phone.phoneMenu()).contains(QStringLiteral("Late")));
}

void TestPhone::menu_offersExistingPicturesInFileOrder()
{
    PhoneWindow w;
    // A phone added later waits for the next start.
    w.folder.writeFile(QStringLiteral("list.ini"), "[Late]\nFileName=tall.png\n");
    w.phone.show();

    // Being offered takes only an existing picture file, not a usable one. "Flat" and "Bitmap" are
    // therefore listed although show() cannot load them, while "Missing" and "NoFile" have no
    // picture to find and stay out.
    QCOMPARE(menuTexts(w.phone.phoneMenu()), (QStringList{"Tall", "Slate", "Flat", "Bitmap"}));

    PhoneFolder empty;
    // Without a list.ini the window must still be constructed, with an empty menu.
    QFile::remove(empty.phonesPath(QStringLiteral("list.ini")));
    TfmPhone noList(empty.path(), w.settings, fixedFrame());
    QVERIFY(noList.phoneMenu()->actions().isEmpty());
}

void TestPhone::menu_isFilledWhenFirstWantedFromTheListAtStart()
{
    PhoneWindow w(QStringLiteral("Tall"));
    // Shown, the window reads only its own phone; the menu waits until it is wanted.
    w.phone.show();
    QVERIFY(w.phone.isVisible());
    // The menu is read through pm here because phoneMenu() fills it, which would spoil the check.
    QVERIFY(w.phone.pm->actions().isEmpty());
    // Taken then: the list as it was at the start, each picture as it is now.
    w.folder.writeFile(QStringLiteral("list.ini"), "[Late]\nFileName=tall.png\n");
    // "Missing" refers to none.png, so adding that file now brings it into the menu. "Late" stays
    // out because the sections come from the list read at the start.
    w.folder.addPicture(QStringLiteral("none.png"), phonePicture(100, 100));
    QCOMPARE(menuTexts(w.phone.phoneMenu()),
             (QStringList{"Tall", "Missing", "Slate", "Flat", "Bitmap"}));
    QVERIFY(w.phone.phoneMenu()->actions().first()->isChecked());
    // Once filled, it stays.
    QFile::remove(w.folder.phonesPath(QStringLiteral("none.png")));
    QCOMPARE(menuTexts(w.phone.phoneMenu()),
             (QStringList{"Tall", "Missing", "Slate", "Flat", "Bitmap"}));
}

// Menus may put a shortcut ampersand into an item's text. The action here is not one of the menu's
// own, so pmClick has only the text to go by and must drop the ampersand to find section "Slate".
void TestPhone::pmClick_ampersandStillSelectsPhone()
{
    PhoneWindow w(QStringLiteral("Tall"));
    w.phone.show();

    QAction item(QStringLiteral("Sl&ate"));
    w.phone.pmClick(&item);
    QCOMPARE(w.settings.Image, QStringLiteral("Slate"));
    QCOMPARE(w.phone.size(), QSize(200, 400));
}

void TestPhone::pmClick_samePhoneDoesNothing()
{
    PhoneWindow w(QStringLiteral("Tall"));
    w.phone.show();
    w.phone.move(7, 9);
    // Were the picture loaded again, the window would take this new size.
    w.folder.addPicture(QStringLiteral("tall.png"), phonePicture(120, 130));

    w.phone.phoneMenu()->actions().at(0)->trigger();
    QCOMPARE(w.settings.Image, QStringLiteral("Tall"));
    QCOMPARE(w.phone.pos(), QPoint(7, 9));
    QCOMPARE(w.phone.size(), QSize(300, 500));
}

// Choosing another phone must redo everything that depends on the picture: size, mask, background
// and display position. The dragged position (7, 9) is given up as well, since it was chosen for a
// window of another size.
void TestPhone::pmClick_otherPhoneReloadsAndPlacesAgain()
{
    PhoneWindow w(QStringLiteral("Tall"));
    w.phone.show();
    w.phone.move(7, 9);

    w.phone.phoneMenu()->actions().at(1)->trigger(); // "Slate"
    QCOMPARE(w.settings.Image, QStringLiteral("Slate"));
    QVERIFY(w.phone.isVisible());
    QCOMPARE(w.phone.size(), QSize(200, 400));
    QCOMPARE(w.phone.Image->pos(), QPoint(12, 96));
    QCOMPARE(w.phone.pos(), besideMain(MainFrame, QSize(200, 400)));
    QCOMPARE(w.phone.mask(), phoneShape(phonePicture(200, 400)));
    QCOMPARE(w.phone.grab().toImage().pixel(5, 5), qRgb(30, 30, 200));
}

void TestPhone::menu_marksCurrentPhone()
{
    PhoneWindow w(QStringLiteral("Slate"));
    // Looks at the top level only, which is enough for this short list without submenus. Calling
    // phoneMenu() also fills the menu, so the first check works before the window is ever shown.
    const auto checked = [&] {
        QStringList names;
        for (QAction* a : w.phone.phoneMenu()->actions())
            if (a->isChecked()) names << a->text();
        return names;
    };
    QCOMPARE(checked(), QStringList{"Slate"});
    w.phone.show();
    w.phone.phoneMenu()->actions().at(0)->trigger(); // "Tall"
    QCOMPARE(checked(), QStringList{"Tall"});
    // A checkable QAction on its own flips its mark when triggered, so choosing the current phone
    // again could clear it.
    w.phone.phoneMenu()->actions().at(0)->trigger(); // the same phone keeps its mark
    QCOMPARE(checked(), QStringList{"Tall"});
    // The settings dialog's choice shows once the window is shown again.
    w.settings.Image = QStringLiteral("Bitmap");
    w.phone.hide();
    w.phone.show();
    QCOMPARE(checked(), QStringList{"Bitmap"});
}

// A group is written as {first index, number of phones}. Up to 40 phones need no groups. Beyond
// that the group size grows by factors of 40 until at most 40 groups remain: 1600 phones give 40
// groups of 40, but 1601 would need 41, so the size becomes 1600 and two groups are left.
void TestPhone::phoneMenuGroups_keepEveryMenuShort_data()
{
    QTest::addColumn<qsizetype>("phones");
    QTest::addColumn<QList<PhoneMenuGroup>>("groups");
    QTest::newRow("none") << qsizetype(0) << QList<PhoneMenuGroup>{};
    QTest::newRow("a full menu") << qsizetype(40) << QList<PhoneMenuGroup>{};
    QTest::newRow("one more") << qsizetype(41) << QList<PhoneMenuGroup>{{0, 40}, {40, 1}};
    QList<PhoneMenuGroup> forty;
    for (qsizetype g = 0; g < 40; ++g)
        forty.append({g * 40, 40});
    QTest::newRow("forty full groups") << qsizetype(1600) << forty;
    QTest::newRow("groups of groups")
        << qsizetype(1601) << QList<PhoneMenuGroup>{{0, 1600}, {1600, 1}};
    QTest::newRow("a hundred thousand")
        << qsizetype(100000) << QList<PhoneMenuGroup>{{0, 64000}, {64000, 36000}};
}

void TestPhone::phoneMenuGroups_keepEveryMenuShort()
{
    QFETCH(qsizetype, phones);
    QFETCH(QList<PhoneMenuGroup>, groups);
    QCOMPARE(phoneMenuGroups(phones), groups);
}

// With 2000 phones the list is past 1600, so submenus must themselves hold submenus. That
// exercises filling, marking and clicking across two levels of nesting.
void TestPhone::menu_longListOpensInShortSubmenus()
{
    PhoneFolder folder;
    QByteArray list;
    QStringList names;
    for (int i = 0; i < 2000; ++i) {
        names << QStringLiteral("Phone %1").arg(i);
        // Only phone 1234 uses the slate picture, so the window's later size of 200 by 400 proves
        // that this very item was chosen.
        list += "[Phone " + QByteArray::number(i) +
                "]\nFileName=" + (i == 1234 ? "slate.png" : "tall.png") + "\nScreenX=7\n";
    }
    folder.writeFile(QStringLiteral("list.ini"), list);
    ProgramSettings settings;
    settings.Image = QStringLiteral("Phone 1500");
    TfmPhone phone(folder.path(), settings, fixedFrame());
    phone.show();

    // Opening every submenu as the user would gives the whole list in file order, in
    // menus of at most 40 items, with only the current phone marked.
    QStringList shown, checked;
    QHash<QString, QAction*> items;
    // A std::function is used because the lambda calls itself for nested menus.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        // Emitting the signal stands in for opening the menu, so submenus that are filled on
        // demand get their items before these are counted.
        emit menu->aboutToShow();
        QVERIFY(menu->actions().size() <= 40);
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                walk(a->menu());
                continue;
            }
            shown << a->text();
            items.insert(a->text(), a);
            if (a->isChecked()) checked << a->text();
        }
    };
    walk(phone.phoneMenu());
    QCOMPARE(phone.phoneMenu()->actions().size(), 2);
    // The first group covers 0 to 1599, so the second runs from 1600 to 1999 and is labelled with
    // its first and last phone.
    QCOMPARE(phone.phoneMenu()->actions().at(1)->text(),
             QStringLiteral("Phone 1600 \u2013 Phone 1999"));
    QCOMPARE(shown, names);
    QCOMPARE(checked, QStringList{"Phone 1500"});

    items.value(QStringLiteral("Phone 1234"))->trigger();
    QCOMPARE(settings.Image, QStringLiteral("Phone 1234"));
    QCOMPARE(phone.size(), QSize(200, 400));
    // In groups of 40, phone 1234 sits among 1200 to 1239 and phone 1500 among 1480 to 1519, so
    // the mark has to move from one submenu to another.
    QVERIFY(items.value(QStringLiteral("Phone 1234"))->isChecked());
    QVERIFY(!items.value(QStringLiteral("Phone 1500"))->isChecked());
}

// The choice is stored even when its picture cannot be used. The window hides rather than go on
// showing the former phone under the new name.
void TestPhone::pmClick_unloadablePhoneHidesWindow()
{
    PhoneWindow w(QStringLiteral("Tall"));
    w.phone.show();

    w.phone.phoneMenu()->actions().at(2)->trigger(); // "Flat" has no alpha
    QCOMPARE(w.settings.Image, QStringLiteral("Flat"));
    QVERIFY(!w.phone.isVisible());
}

// The logo only fills the display until a screen arrives. showScreen() works while the window is
// still hidden.
void TestPhone::screenImage_showsLogoUntilFirstScreen()
{
    PhoneWindow w;
    QVERIFY(!logo().isNull());
    QCOMPARE(w.phone.Image->picture(), logo());

    w.phone.showScreen(filled(qRgb(1, 2, 3)));
    QCOMPARE(w.phone.Image->picture(), filled(qRgb(1, 2, 3)));
}
