/*
 * Checks how phone lists are read from list.ini files and where the program looks for them.
 * PhoneList::read keeps the listed phones, offered() narrows them to those whose picture is on
 * disk, and with several folders an earlier one wins over a later one. placesFor supplies such
 * folders in that order, depending on whether a phones folder lies beside the executable. The
 * tests build their files in temporary folders, so nothing depends on the machine's own settings.
 */
#include "tst_settings.h"

// ---- phone list ----

void tst_settings::phoneList_readsEveryFieldWithDefaults()
{
    PhoneFixture fx;
    const PhoneList list = PhoneList::read(fx.folder());
    // Phones whose picture cannot be offered, such as Gone and NoFile, still belong to the list,
    // and a negative number such as -7 is kept as it is. The order matters, since the entries are
    // compared by index.
    const QList<PhoneModel> expected = {
        {"Alpha", "a.png", 12, 34},
        {"Gone", "missing.png", 0, 0},
        {"Nokia 7610 black", "n.png", 0, 0},
        {"NoFile", "", 5, 0},
        {"Folder", "sub", 0, 0},
        {"Beta", "a.png", 0, -7},
    };
    QCOMPARE(list.models().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(list.models()[i] == expected[i], qPrintable(list.models()[i].Name));

    // Lookup by name ignores letter case, and an unknown name gives a model with an empty file
    // name.
    QCOMPARE(list.model("nokia 7610 BLACK").FileName, QStringLiteral("n.png"));
    QCOMPARE(list.model("Unknown").FileName, QString());
    QCOMPARE(QFileInfo(list.picturePath(expected[0])).canonicalFilePath(),
             QFileInfo(fx.folder() + "/phones/a.png").canonicalFilePath());
}

void tst_settings::phoneList_offersOnlyExistingPictures()
{
    PhoneFixture fx;
    const PhoneList list = PhoneList::read(fx.folder());
    QStringList names;
    for (const PhoneModel& m : list.offered())
        names << m.Name;
    // Alpha and Beta share a.png and are both offered. Gone, NoFile and Folder drop out.
    QCOMPARE(names, QStringList({"Alpha", "Nokia 7610 black", "Beta"}));

    // Offering looks at the disk each time.
    writeFile(fx.folder() + "/phones/missing.png", "now here");
    // The same list object now offers Gone as a fourth phone. The file holds plain text, so being
    // there is enough and its content is not examined.
    QCOMPARE(list.offered().size(), 4);
}

void tst_settings::phoneList_missingListIsEmpty()
{
    QTemporaryDir dir;
    const PhoneList list = PhoneList::read(dir.path());
    QVERIFY(list.models().isEmpty());
    QVERIFY(list.offered().isEmpty());
}

void tst_settings::phoneList_userFolderComesFirstAndWins()
{
    QTemporaryDir dir;
    const QString user = dir.filePath("user/phones");
    const QString installed = dir.filePath("share/phones");
    QVERIFY(QDir().mkpath(user) && QDir().mkpath(installed));
    // The section alpha differs from the installed Alpha only in case, so the two count as one
    // phone. The user's entry is kept with its own spelling and the installed one is left out.
    writeFile(user + "/list.ini", "[Mine]\nFileName=m.png\n[alpha]\nFileName=u.png\nScreenX=1\n");
    writeFile(installed + "/list.ini",
              "[Alpha]\nFileName=a.png\n[Beta]\nFileName=b.png\nScreenY=2\n");
    const PhoneList list = PhoneList::read(QStringList{user, installed});
    QStringList names;
    for (const PhoneModel& m : list.models())
        names << m.Name;
    QCOMPARE(names, QStringList({"Mine", "alpha", "Beta"}));
    QCOMPARE(list.model("Alpha").FileName, QStringLiteral("u.png"));
    // The picture is looked for in the folder whose list named the phone. No picture files are
    // written in this test, so absolute paths are compared: a canonical path is empty for a file
    // that does not exist.
    QCOMPARE(QFileInfo(list.picturePath(list.model("ALPHA"))).absoluteFilePath(),
             QFileInfo(user + "/u.png").absoluteFilePath());
    QCOMPARE(QFileInfo(list.picturePath(list.model("Beta"))).absoluteFilePath(),
             QFileInfo(installed + "/b.png").absoluteFilePath());

    // Reading one phone gives what the whole list gives for it, whichever folder holds it.
    writeFile(installed + "/list.ini",
              "[Alpha]\nFileName=a.png\n[Beta]\nFileName=b.png\nScreenY=2\n"
              "[]\nFileName=e.png\n[beta]\nScreenX=9\n");
    const QStringList folders{user, installed};
    // The names cover a phone from each folder, one in both under two spellings, the section
    // without a name, and one that is nowhere. Beta now has a second section in the same file,
    // which readOne must treat just as read does.
    for (const QString name : {"Mine", "ALPHA", "alpha", "Beta", "", "Unknown"}) {
        const PhoneList whole = PhoneList::read(folders);
        const PhoneList one = PhoneList::readOne(folders, name);
        QVERIFY2(one.model(name) == whole.model(name), qPrintable(name));
        if (!whole.model(name).FileName.isEmpty())
            QCOMPARE(one.picturePath(one.model(name)), whole.picturePath(whole.model(name)));
    }
}

// ---- where files live ----

void tst_settings::places_portableOrInstalled_data()
{
    QTest::addColumn<QString>("beside"); // what is named phones beside the executable
    QTest::addColumn<bool>("portable");
    QTest::newRow("phones folder: portable copy") << "folder" << true;
    QTest::newRow("nothing: installed") << "" << false;
    // The name alone is not enough: phones has to be a folder for the copy to count as portable.
    QTest::newRow("phones is a file: installed") << "file" << false;
}

void tst_settings::places_portableOrInstalled()
{
    QFETCH(QString, beside);
    QFETCH(bool, portable);
    QTemporaryDir dir;
    const QString bin = QDir::toNativeSeparators(dir.filePath("prefix/bin"));
    QVERIFY(QDir().mkpath(bin));
    if (beside == "folder") QVERIFY(QDir().mkpath(bin + "/phones"));
    if (beside == "file") writeFile(bin + "/phones", "x");
    const QString config = QDir::toNativeSeparators(dir.filePath("home/config"));
    const QString data = QDir::toNativeSeparators(dir.filePath("home/data"));

    QCOMPARE(isPortableCopy(bin), portable);
    const ProgramPlaces p = placesFor(bin, config, data);
    QCOMPARE(p.portable, portable);
    QCOMPARE(p.programFolder, bin);
    // Expected paths are put together with forward slashes and converted, so that they also match
    // on Windows.
    const auto native = [](const QString& path) { return QDir::toNativeSeparators(path); };
    if (portable) {
        QCOMPARE(p.settingsFile, native(bin + "/set.ini"));
        QCOMPARE(p.phoneFolders, QStringList{native(bin + "/phones")});
    } else {
        QCOMPARE(p.settingsFile, native(config + "/lumaplate/set.ini"));
        // The shipped phones: in the program's own folder on Windows, else in share/.
#ifdef Q_OS_WIN
        const QString shipped = bin + "/phones";
#else
        // The share folder lies beside bin, so prefix/bin leads to prefix/share.
        const QString shipped = dir.filePath("prefix/share/lumaplate/phones");
#endif
        // The user's folder has to come first, because PhoneList::read lets the earlier folder
        // win.
        QCOMPARE(p.phoneFolders,
                 QStringList({native(data + "/lumaplate/phones"), native(shipped)}));
        // Nothing that is written lies under the prefix.
        const QString prefix = native(dir.filePath("prefix"));
        // The home and prefix folders are siblings inside the temporary one, so a path under home
        // cannot start with the prefix by accident.
        QVERIFY(!p.settingsFile.startsWith(prefix));
        QVERIFY(!p.phoneFolders.constFirst().startsWith(prefix));
    }
}
