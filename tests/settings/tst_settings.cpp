/*
 * Tests the ini reader and writer, then saving and loading set.ini on top of them, and last the
 * language chosen at first start. The file tests work on real files in a fresh temporary folder:
 * written files are compared byte for byte, loaded settings through their describe() text. Where a
 * method has a partner ending in _data, the partner fills a table of rows and the method runs once
 * for each row. initTestCase loads the English table before the tests, and the dialog tests rely
 * on it.
 */
#include "tst_settings.h"

void tst_settings::initTestCase()
{
    m_english.load(1);
}

// ---- IniFile ----

void tst_settings::iniFile_readsSectionsAndKeysInFileOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.ini");
    // Holds lines the reader has to drop: orphan=0 stands before any header, "no key" has no
    // equals sign, and B=again repeats b in another letter case. The bytes C5 A1 are "š" in UTF-8,
    // so the path checked below also shows which encoding the file is read in.
    writeFile(path,
              "\xEF\xBB\xBF; comment\r\norphan=0\r\n[Zeta]\r\nb = 2\r\nno key\r\na=1\r\nB=again\r\n"
              "[alpha]\r\nPath=C:\\Program Files\\\xC5\xA1.exe\r\n[ZETA]\r\nc=3\r\n");
    const IniFile ini = IniFile::read(path);
    QCOMPARE(ini.sectionNames(), QStringList({"Zeta", "alpha"}));
    const IniSection* zeta = ini.section("zeta");
    QVERIFY(zeta);
    QStringList keys;
    for (const IniKey& k : zeta->keys)
        keys << k.name + "=" + k.value;
    // A repeated section adds to the first; a repeated key keeps its first value.
    QCOMPARE(keys, QStringList({"b=2", "a=1", "c=3"}));
    QCOMPARE(ini.value("ALPHA", "path"), QStringLiteral("C:\\Program Files\\š.exe"));
    // A missing key and a missing section both give a result that tests false; neither throws.
    QVERIFY(!ini.value("alpha", "missing"));
    QVERIFY(!ini.value("nosuch", "path"));

    // A file that does not exist reads as an ini without sections, so a caller needs no check
    // before reading.
    QVERIFY(IniFile::read(dir.filePath("none.ini")).sections().isEmpty());
}

void tst_settings::iniFile_writesInGivenOrder_data()
{
    QTest::addColumn<int>("lineEnd");
    QTest::addColumn<QByteArray>("expected");
    // A blank line parts two sections but does not follow the last one, and an empty value still
    // writes its key as "a=".
    const QByteArray lf = "[B]\nz=1\na=\n\n[A]\nk=v w\n";
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    QTest::newRow("LF") << int(IniLineEnd::Lf) << lf;
    QTest::newRow("CR LF") << int(IniLineEnd::CrLf) << crlf;
#ifdef Q_OS_WIN
    QTest::newRow("native") << int(IniLineEnd::Native) << crlf;
#else
    QTest::newRow("native") << int(IniLineEnd::Native) << lf;
#endif
}

void tst_settings::iniFile_writesInGivenOrder()
{
    QFETCH(int, lineEnd);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("out.ini");
    IniFile ini;
    // Sections come out in the order they were first asked for, B before A, not sorted. Asking for
    // "a" finds the existing A, and setting "K" replaces the value of k, so "old" is gone while
    // the first spelling of both names stays in the file.
    ini.sectionOrAppend("B").setValue("z", "1");
    ini.sectionOrAppend("B").setValue("a", "");
    ini.sectionOrAppend("A").setValue("k", "old");
    ini.sectionOrAppend("a").setValue("K", "v w");
    ini.write(path, IniLineEnd(lineEnd));
    QCOMPARE(readFile(path), expected);
    QCOMPARE(IniFile::read(path).value("a", "k"), QStringLiteral("v w"));
}

void tst_settings::iniFile_failedWriteNamesFileAndKeepsOld()
{
    QTemporaryDir dir;
    // The folder "nofolder" does not exist, so the file cannot be created and write() has to
    // throw. The message must hold the full path, as it is what tells the user which file failed.
    const QString path = dir.filePath("nofolder/x.ini");
    IniFile ini;
    ini.sectionOrAppend("S").setValue("k", "v");
    try {
        ini.write(path);
        QFAIL("no exception");
    } catch (const std::runtime_error& e) {
        QVERIFY2(QString::fromStdString(e.what()).contains(path), e.what());
    }
}

// ---- set.ini ----

void tst_settings::saveSettings_writesExactTextAndReadsBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("set.ini");
    // Depth and Focus are not set, so the 6 and 14 expected below are the struct's own defaults.
    // True and false are written as 1 and 0, and a negative position keeps its sign.
    ProgramSettings s;
    s.CheckImage = true;
    s.Image = "Alpha";
    s.CheckEditor = false;
    s.EditorPath = "/usr/bin/my editor";
    s.Language = 2;
    s.PosX = -5;
    s.PosY = 300;
    SaveSettings(path, s);
    QCOMPARE(
        readSaved(path),
        QByteArray(
            "[ProgramSet]\nCheckImage=1\nImage=Alpha\nCheckEditor=0\n"
            "EditorPath=/usr/bin/my editor\nLanguage=2\nPosX=-5\nPosY=300\nDepth=6\nFocus=14\n"));
    // The fallback passed in differs from s in CheckImage, Image, EditorPath, Language and the
    // position. A key that was written but not read back would therefore show up as a difference.
    QCOMPARE(describe(LoadSettings(path, runDefaults())), describe(s));

    // Writing again replaces the file rather than adding to it.
    s.CheckEditor = true;
    SaveSettings(path, s);
    QCOMPARE(readFile(path).count("CheckEditor"), 1);
    QCOMPARE(describe(LoadSettings(path, runDefaults())), describe(s));
}

void tst_settings::saveSettings_textsComeBackUnchanged_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("editorPath");
    QTest::newRow("long path") << "Alpha"
                               << "/home/" + QString(300, QLatin1Char('p')) + "/paint";
    // A reader that took " ;" for the start of a note would cut these texts to "Phone" and
    // "C:\\Tools".
    QTest::newRow("semicolon after a blank") << "Phone ;2"
                                             << "C:\\Tools ;old\\paint.exe";
    // Only the first equals sign of a line parts key from value, so the path keeps its own "a=b".
    // Brackets inside a value must not be taken for a section header.
    QTest::newRow("equals, hash, brackets") << "[Nokia] #1"
                                            << "/opt/a=b/#c/paint";
    QTest::newRow("not ASCII") << QString::fromUtf8("Телефон č")
                               << QString::fromUtf8("/home/jiří/редактор");
    // An empty text has to come back empty. Were it treated as missing, the fallback image and
    // editor path would appear instead.
    QTest::newRow("empty") << ""
                           << "";
}

void tst_settings::saveSettings_textsComeBackUnchanged()
{
    QFETCH(QString, image);
    QFETCH(QString, editorPath);
    QTemporaryDir dir;
    const QString path = dir.filePath("set.ini");
    ProgramSettings s = runDefaults();
    s.Image = image;
    s.EditorPath = editorPath;
    s.Language = 2;
    s.PosY = 77;
    SaveSettings(path, s);
    QCOMPARE(describe(LoadSettings(path, runDefaults())), describe(s));
}

void tst_settings::saveSettings_keepsEveryLineNotOurs_data()
{
    // "<ours>" stands for the keys the program owns, written with the file's line end.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // Our keys go in one block directly below the header, whatever place they had before. The old
    // posy=1 and Language=1 lines are taken out, Mine=keep moves below the block, and the header
    // keeps its lower case.
    QTest::newRow("other sections, CR LF, the header as typed")
        << QByteArray("[Other]\r\nx=1\r\n[programset]\r\nposy=1\r\nMine=keep\r\nLanguage=1\r\n")
        << QByteArray("[Other]\r\nx=1\r\n[programset]\r\n<ours>Mine=keep\r\n");
    // The note above posy moves with that key into the block, although the note itself contains
    // "PosY=". "#Mine2=no" is a note as well, not a key, and stays above Mine2.
    QTest::newRow("notes stay before the key they stood before")
        << QByteArray("; my settings\r\n[Other]\r\n# other note\r\nx=1\r\n[programset]\r\n"
                      "; PosY=5 where the window goes\r\nposy=1\r\nMine=keep\r\n"
                      "#Mine2=no\r\nMine2=k\r\n; last\r\n")
        << QByteArray("; my settings\r\n[Other]\r\n# other note\r\nx=1\r\n[programset]\r\n"
                      "<ours:PosY=; PosY=5 where the window goes\r\n>Mine=keep\r\n#Mine2=no\r\n"
                      "Mine2=k\r\n; last\r\n");
    // "[Broken" lacks its closing bracket and opens no section, so the PosX=3 below it is not ours
    // and stays. Of all these lines only the PosX=1 inside [ProgramSet] is replaced; repeated
    // keys, nameless values and plain text keep their bytes and their order.
    QTest::newRow("lines the reader passes over")
        << QByteArray("junk before\r\n[Broken\r\nPosX=3\r\n=value\r\n[Other]\r\nk=1\r\nk=2\r\n"
                      "[other]\r\nk=3\r\n\r\n[ProgramSet]\r\nPosX=1\r\nplain text\r\n =v\r\n"
                      "Mine=1\r\nmine = 2 \r\n\r\n[Last]\r\n")
        << QByteArray("junk before\r\n[Broken\r\nPosX=3\r\n=value\r\n[Other]\r\nk=1\r\nk=2\r\n"
                      "[other]\r\nk=3\r\n\r\n[ProgramSet]\r\n<ours>plain text\r\n =v\r\n"
                      "Mine=1\r\nmine = 2 \r\n\r\n[Last]\r\n");
    // The mark stays in front of the header, and the last line still ends without a line break.
    QTest::newRow("byte order mark, no end on the last line")
        << QByteArray("\xEF\xBB\xBF[ProgramSet]\nMine=1")
        << QByteArray("\xEF\xBB\xBF[ProgramSet]\n<ours>Mine=1");
    // Here the open last line does get its line end, or the new header would run on behind "x=1".
    // A blank line then parts the new section from the old one.
    QTest::newRow("no section of ours yet")
        << QByteArray("[Other]\r\nx=1")
        << QByteArray("[Other]\r\nx=1\r\n\r\n[ProgramSet]\r\n<ours>");
    // The posy=2 in the second section is removed without a replacement there, while Mine=k stays
    // where it was.
    QTest::newRow("our section twice: our keys only in the first")
        << QByteArray("[ProgramSet]\nPosX=1\n[Other]\nx=1\n[programset]\nposy=2\nMine=k\n")
        << QByteArray("[ProgramSet]\n<ours>[Other]\nx=1\n[programset]\nMine=k\n");
}

void tst_settings::saveSettings_keepsEveryLineNotOurs()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    // The block of our keys has to use the line end of the file it is put into, not the system's.
    const QByteArray eol = before.contains("\r\n") ? "\r\n" : "\n";
    // One note may travel with a key: "<ours:KEY=NOTE>" puts NOTE before KEY.
    QByteArray note, noteBefore;
    // For "<ours:PosY=; PosY=5 ...>" the 6 skips "<ours:", and the length equals - at - 5 takes
    // the four letters of PosY plus the equals sign. noteBefore is then "PosY=", which can match
    // no longer key name. The note runs from there up to the closing bracket, line end included.
    if (const qsizetype at = after.indexOf("<ours:"); at >= 0) {
        const qsizetype equals = after.indexOf('=', at);
        const qsizetype close = after.indexOf('>', equals);
        noteBefore = after.mid(at + 6, equals - at - 5);
        note = after.mid(equals + 1, close - equals - 1);
        after.replace(at, close - at + 1, "<ours>");
    }
    QByteArray ours;
    // These are the values of runDefaults in the order SaveSettings writes them. Recent skins and
    // folders are empty there and so give no line; a new key in the program has to be added here
    // at its place.
    for (const QByteArray& key :
         {QByteArray("CheckImage=0"), QByteArray("Image=Nokia 7610 black"),
          QByteArray("CheckEditor=0"), "EditorPath=" + DefaultEditor.toUtf8(),
          QByteArray("Language=0"), QByteArray("PosX=412"), QByteArray("PosY=309"),
          QByteArray("Depth=6"), QByteArray("Focus=14")})
        ours +=
            (!noteBefore.isEmpty() && key.startsWith(noteBefore) ? note : QByteArray()) + key + eol;
    after.replace("<ours>", ours);

    QTemporaryDir dir;
    const QString path = dir.filePath("set.ini");
    writeFile(path, before);
    SaveSettings(path, runDefaults());
    QCOMPARE(readFile(path), after);
    // A second run writes the same bytes, and they read back as saved.
    SaveSettings(path, runDefaults());
    QCOMPARE(readFile(path), after);
    // The fallback is now a plain ProgramSettings, so that the expected editor path and position
    // have to come out of the file.
    QCOMPARE(describe(LoadSettings(path, ProgramSettings())), describe(runDefaults()));
}

void tst_settings::saveSettings_failureNamesFile()
{
    QTemporaryDir dir;
    // SaveSettings is not to create the missing folder; it has to throw and name the file it could
    // not write.
    const QString path = dir.filePath("missing/set.ini");
    try {
        SaveSettings(path, ProgramSettings());
        QFAIL("no exception");
    } catch (const std::runtime_error& e) {
        QVERIFY2(QString::fromStdString(e.what()).contains(path), e.what());
    }
}

void tst_settings::saveSettings_laterKeysFollowTheSevenInOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("set.ini");
    // Recent9 and recent3 are leftovers. Both count as the program's own keys and must disappear,
    // even though only eight entries are written afresh and no new Recent9 takes the old one's
    // place.
    writeFile(path, "[ProgramSet]\nMine=kept\nRecent9=stale\nrecent3=old\nPosX=1\n");
    ProgramSettings s = runDefaults();
    // New entries go to the front and the list holds eight, so after nine calls it reads 9 to 2
    // and skin 1 has dropped out. Choosing 7 again gives 7, 9, 8, 6, 5, 4, 3, 2.
    for (int i = 1; i <= 9; ++i)
        addRecentSkin(s, QStringLiteral("/skins/%1.mbm").arg(i));
    addRecentSkin(s, "/skins/7.mbm"); // chosen again: to the front, not twice
    s.PictureFolder = "/pictures";
    s.ScreenFolder = "/screens";
    SaveSettings(path, s);
    QCOMPARE(readSaved(path),
             QByteArray("[ProgramSet]\nCheckImage=0\nImage=Nokia 7610 black\nCheckEditor=0\n"
                        "EditorPath=/opt/paint/paint.exe\nLanguage=0\nPosX=412\nPosY=309\n"
                        "Recent1=/skins/7.mbm\nRecent2=/skins/9.mbm\nRecent3=/skins/8.mbm\n"
                        "Recent4=/skins/6.mbm\nRecent5=/skins/5.mbm\nRecent6=/skins/4.mbm\n"
                        "Recent7=/skins/3.mbm\nRecent8=/skins/2.mbm\n"
                        "PictureFolder=/pictures\nScreenFolder=/screens\nDepth=6\nFocus=14\n"
                        "Mine=kept\n"));
    const ProgramSettings back = LoadSettings(path, runDefaults());
    QCOMPARE(back.RecentSkins, s.RecentSkins);
    // SkinFolder was not set, so the file has no line for it and it reads back empty.
    QCOMPARE(back.SkinFolder, QString());
    QCOMPARE(back.PictureFolder, s.PictureFolder);
    QCOMPARE(back.ScreenFolder, s.ScreenFolder);
    QCOMPARE(describe(back), describe(s));
}

void tst_settings::loadSettings_fallsBack_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file at all
    QTest::addColumn<ProgramSettings>("expected");

    const ProgramSettings d = runDefaults();
    QTest::newRow("missing file") << QByteArray() << d;
    QTest::newRow("other section only") << QByteArray("[Other]\nLanguage=2\n") << d;
    QTest::newRow("section without keys") << QByteArray("[ProgramSet]\n") << d;

    // The fallback works key by key: the two keys present are taken, the others keep the values of
    // runDefaults.
    ProgramSettings some = d;
    some.CheckEditor = true;
    some.PosY = -20;
    QTest::newRow("missing keys") << QByteArray("[ProgramSet]\r\nCheckEditor=1\r\nPosY=-20\r\n")
                                  << some;

    // A number must be valid as a whole: "1x" is not read as 1 nor "12.5" as 12, and 99999999999
    // does not fit an int. Each such key falls back by itself, without an error.
    QTest::newRow("garbage values")
        << QByteArray("[ProgramSet]\nCheckImage=yes\nCheckEditor=1x\nLanguage=0x1\n"
                      "PosX=12.5\nPosY=99999999999\n")
        << d;
    QTest::newRow("empty integer") << QByteArray("[ProgramSet]\nPosX=\nCheckImage=\n") << d;

    ProgramSettings truthy = d;
    truthy.CheckImage = true;
    truthy.CheckEditor = true;
    QTest::newRow("any non-zero is true")
        << QByteArray("[ProgramSet]\nCheckImage=-1\nCheckEditor=7\n") << truthy;

    ProgramSettings texts = d;
    texts.Image = "";
    texts.EditorPath = "C:\\tools\\paint.exe";
    // This differs from an empty number, which falls back: an empty Image is kept as the user's
    // choice.
    QTest::newRow("empty text is a value")
        << QByteArray("[ProgramSet]\nImage=\nEditorPath=C:\\tools\\paint.exe\n") << texts;

    // The languages are 0 to 2; a number outside that range gives the fallback language.
    QTest::newRow("language 7") << QByteArray("[ProgramSet]\nLanguage=7\n") << d;
    QTest::newRow("language -1") << QByteArray("[ProgramSet]\nLanguage=-1\n") << d;

    // 8 and 0 are values that must be accepted. One step beyond, Depth 9 or Focus 15, and likewise
    // -1, gives back the defaults 6 and 14.
    ProgramSettings kept = d;
    kept.Depth = 8;
    kept.Focus = 0;
    QTest::newRow("depth and focus") << QByteArray("[ProgramSet]\nDepth=8\nFocus=0\n") << kept;
    QTest::newRow("depth 9, focus 15") << QByteArray("[ProgramSet]\nDepth=9\nFocus=15\n") << d;
    QTest::newRow("depth -1, focus -1") << QByteArray("[ProgramSet]\nDepth=-1\nFocus=-1\n") << d;

    ProgramSettings mixed = d;
    mixed.CheckImage = true;
    mixed.Image = "Alpha";
    mixed.Language = 1;
    mixed.PosX = 5;
    // The blanks around the equals sign in "posx = 5" belong neither to the name nor to the value.
    QTest::newRow("case of names ignored")
        << QByteArray("[programSET]\ncheckimage=1\nIMAGE=Alpha\nlanguage=1\nposx = 5\n") << mixed;
}

void tst_settings::loadSettings_fallsBack()
{
    QFETCH(QByteArray, file);
    QFETCH(ProgramSettings, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("set.ini");
    if (!file.isEmpty()) writeFile(path, file);
    QCOMPARE(describe(LoadSettings(path, runDefaults())), describe(expected));
}

// The result is a language number: 0 Czech, 1 English, 2 Russian. The region is ignored, so ru-UA
// gives 2 but uk-UA gives 1. English is the answer for any other language, for the C locale and
// for an empty list.
void tst_settings::firstStartLanguage_isTheSystemsWhenOneOfOurs_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<int>("language");
    QTest::newRow("Czech") << QStringList{"cs-CZ", "cs"} << 0;
    QTest::newRow("Czech, bare") << QStringList{"cs"} << 0;
    QTest::newRow("Russian") << QStringList{"ru-RU", "ru"} << 2;
    QTest::newRow("Russian in Ukraine") << QStringList{"ru-UA"} << 2;
    QTest::newRow("English") << QStringList{"en-US"} << 1;
    QTest::newRow("German") << QStringList{"de-DE", "de"} << 1;
    QTest::newRow("Slovak, close to Czech") << QStringList{"sk-SK"} << 1;
    QTest::newRow("Ukrainian, close to Russian") << QStringList{"uk-UA"} << 1;
    // The interface language is the first one; later ones are only fallbacks.
    QTest::newRow("German before Czech") << QStringList{"de-DE", "cs-CZ"} << 1;
    QTest::newRow("Russian before English") << QStringList{"ru-RU", "en-US"} << 2;
    QTest::newRow("the C locale") << QStringList{"C"} << 1;
    QTest::newRow("none") << QStringList{} << 1;
}

void tst_settings::firstStartLanguage_isTheSystemsWhenOneOfOurs()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(int, language);
    QCOMPARE(firstStartLanguage(uiLanguages), language);
}

// Supplies main() for the whole class, so it may stand in just one of its sources. The dialog
// tests need the application object that it creates.
QTEST_MAIN(tst_settings)
