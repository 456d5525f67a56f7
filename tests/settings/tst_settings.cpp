#include "IniFile.h"
#include "LanguageTable.h"
#include "PhoneList.h"
#include "ProgramPlaces.h"
#include "ProgramSettings.h"
#include "System.h"
#include "ScriptedPrompts.h"
#include "SettingsOutcome.h"
#include "TfmSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

Q_DECLARE_METATYPE(ProgramSettings)
Q_DECLARE_METATYPE(SettingsOutcome)
using DialogAction = std::function<void(TfmSet&)>;
Q_DECLARE_METATYPE(DialogAction)

namespace {

const QString DefaultEditor = QStringLiteral("/opt/paint/paint.exe");

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString describe(const ProgramSettings& s)
{
    return QStringLiteral(
               "CheckImage=%1 Image=%2 CheckEditor=%3 EditorPath=%4 Language=%5 Pos=%6,%7 "
               "Depth=%8 Focus=%9")
        .arg(s.CheckImage)
        .arg(s.Image)
        .arg(s.CheckEditor)
        .arg(s.EditorPath)
        .arg(s.Language)
        .arg(s.PosX)
        .arg(s.PosY)
        .arg(s.Depth)
        .arg(s.Focus);
}

QString describe(const SettingsOutcome& o)
{
    return QStringLiteral("hide=%1 show=%2 language=%3")
        .arg(o.hidePhoneWindow)
        .arg(o.showPhoneWindow)
        .arg(o.applyLanguage);
}

ProgramSettings runDefaults()
{
    ProgramSettings d;
    d.EditorPath = DefaultEditor;
    d.PosX = 412;
    d.PosY = 309;
    return d;
}

QByteArray rawTable(int language)
{
    QFile f(QStringLiteral(":/lang/LANG_%1").arg(language));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const char* const TableEncodings[] = {"windows-1250", "windows-1252", "windows-1251"};

// A program folder with a phone list: two phones share a picture, one picture is
// missing, one section names no file, one names a folder.
struct PhoneFixture
{
    QTemporaryDir dir;
    PhoneFixture()
    {
        const QString phones = dir.path() + "/phones/";
        writeFile(phones + "list.ini", "[Alpha]\r\nFileName=a.png\r\nScreenX=12\r\nScreenY=34\r\n"
                                       "[Gone]\r\nFileName=missing.png\r\n"
                                       "[Nokia 7610 black]\r\nFileName=n.png\r\nScreenX=x1\r\n"
                                       "[NoFile]\r\nScreenX=5\r\n"
                                       "[Folder]\r\nFileName=sub\r\n"
                                       "[Beta]\r\nfilename=a.png\r\nSCREENY=-7\r\n");
        writeFile(phones + "a.png", "not decoded here");
        writeFile(phones + "n.png", "not decoded here");
        QDir().mkpath(phones + "sub");
    }
    QString folder() const { return dir.path(); }
};

} // namespace

class tst_settings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void iniFile_readsSectionsAndKeysInFileOrder();
    void iniFile_writesInGivenOrder_data();
    void iniFile_writesInGivenOrder();
    void iniFile_failedWriteNamesFileAndKeepsOld();

    void saveSettings_writesExactTextAndReadsBack();
    void saveSettings_textsComeBackUnchanged_data();
    void saveSettings_textsComeBackUnchanged();
    void saveSettings_keepsForeignSectionsAndKeys();
    void saveSettings_keepsCommentLinesInPlace();
    void saveSettings_failureNamesFile();
    void saveSettings_laterKeysFollowTheSevenInOrder();
    void loadSettings_fallsBack_data();
    void loadSettings_fallsBack();

    void phoneList_readsEveryFieldWithDefaults();
    void phoneList_offersOnlyExistingPictures();
    void phoneList_missingListIsEmpty();
    void phoneList_userFolderComesFirstAndWins();

    void places_portableOrInstalled_data();
    void places_portableOrInstalled();

    void languageTable_structure_data();
    void languageTable_structure();
    void languageTable_sampleRows_data();
    void languageTable_sampleRows();
    void languageTable_sameFiltersAndSplitRowsEverywhere();
    void languageTable_missingTableThrowsAndKeepsRows();
    void expandLineBreaks_data();
    void expandLineBreaks();

    void dialog_startState_data();
    void dialog_startState();
    void dialog_controlPlaces_data();
    void dialog_controlPlaces();
    void dialog_textsFit_data();
    void dialog_textsFit();
    void dialog_selectsOnlyTheExactCurrentPhone_data();
    void dialog_selectsOnlyTheExactCurrentPhone();
    void dialog_noPhones_clearsAndDisablesUseImage();
    void dialog_firstChangeEnablesOK_data();
    void dialog_firstChangeEnablesOK();
    void dialog_checkBoxesDriveEnabling();
    void dialog_enterConfirmsOnlyOnceOKIsEnabled();
    void dialog_okStoresChecksAndEditorPath_data();
    void dialog_okStoresChecksAndEditorPath();
    void dialog_browse_data();
    void dialog_browse();
    void browseFilter_namesPatternsOnce_data();
    void browseFilter_namesPatternsOnce();
    void defaultEditor_fallsBackToOpener_data();
    void defaultEditor_fallsBackToOpener();
    void dialog_cancelAndEscapeStoreNothing_data();
    void dialog_cancelAndEscapeStoreNothing();

    void outcome_data();
    void outcome();
    void outcome_afterCancelledDialog();

private:
    LanguageTable m_english;
};

void tst_settings::initTestCase()
{
    m_english.load(1);
}

// ---- IniFile ----

void tst_settings::iniFile_readsSectionsAndKeysInFileOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.ini");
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
    QVERIFY(!ini.value("alpha", "missing"));
    QVERIFY(!ini.value("nosuch", "path"));

    QVERIFY(IniFile::read(dir.filePath("none.ini")).sections().isEmpty());
}

void tst_settings::iniFile_writesInGivenOrder_data()
{
    QTest::addColumn<int>("lineEnd");
    QTest::addColumn<QByteArray>("expected");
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
    ProgramSettings s;
    s.CheckImage = true;
    s.Image = "Alpha";
    s.CheckEditor = false;
    s.EditorPath = "/usr/bin/my editor";
    s.Language = 2;
    s.PosX = -5;
    s.PosY = 300;
    SaveSettings(path, s);
    QCOMPARE(readFile(path),
             QByteArray("[ProgramSet]\nCheckImage=1\nImage=Alpha\nCheckEditor=0\n"
                        "EditorPath=/usr/bin/my editor\nLanguage=2\nPosX=-5\nPosY=300\nDepth=6\nFocus=14\n"));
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
    QTest::newRow("semicolon after a blank") << "Phone ;2"
                                             << "C:\\Tools ;old\\paint.exe";
    QTest::newRow("equals, hash, brackets") << "[Nokia] #1"
                                            << "/opt/a=b/#c/paint";
    QTest::newRow("not ASCII") << QString::fromUtf8("Телефон č")
                               << QString::fromUtf8("/home/jiří/редактор");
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

void tst_settings::saveSettings_keepsForeignSectionsAndKeys()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("set.ini");
    writeFile(path, "[Other]\r\nx=1\r\n[programset]\r\nposy=1\r\nMine=keep\r\nLanguage=1\r\n");
    SaveSettings(path, runDefaults());
    QCOMPARE(readFile(path),
             QByteArray("[Other]\nx=1\n\n[ProgramSet]\nCheckImage=0\n"
                        "Image=Nokia 7610 black\nCheckEditor=0\nEditorPath=" +
                        DefaultEditor.toUtf8() +
                        "\nLanguage=0\nPosX=412\nPosY=309\nDepth=6\nFocus=14\nMine=keep\n"));
}

// Notes the user wrote stay where they were, before the line they stood before,
// and are never read as keys.
void tst_settings::saveSettings_keepsCommentLinesInPlace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("set.ini");
    writeFile(path, "; my settings\r\n[Other]\r\n# other note\r\nx=1\r\n[programset]\r\n"
                    "; PosY=5 where the window goes\r\nposy=1\r\nMine=keep\r\n"
                    "#Mine2=no\r\nMine2=k\r\n; last\r\n");
    QCOMPARE(IniFile::read(path).value("ProgramSet", "Mine2"), QStringLiteral("k"));
    SaveSettings(path, runDefaults());
    const QByteArray expected = "; my settings\n[Other]\n# other note\nx=1\n\n[ProgramSet]\n"
                                "CheckImage=0\nImage=Nokia 7610 black\nCheckEditor=0\nEditorPath=" +
                                DefaultEditor.toUtf8() +
                                "\nLanguage=0\nPosX=412\n; PosY=5 where the window goes\nPosY=309\n"
                                "Depth=6\nFocus=14\nMine=keep\n#Mine2=no\nMine2=k\n; last\n";
    QCOMPARE(readFile(path), expected);
    QCOMPARE(LoadSettings(path, runDefaults()).PosY, 309);
    // A second run writes the same text: nothing is doubled or moved.
    SaveSettings(path, runDefaults());
    QCOMPARE(readFile(path), expected);
}

void tst_settings::saveSettings_failureNamesFile()
{
    QTemporaryDir dir;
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
    writeFile(path, "[ProgramSet]\nMine=kept\nRecent9=stale\nrecent3=old\nPosX=1\n");
    ProgramSettings s = runDefaults();
    for (int i = 1; i <= 9; ++i)
        addRecentSkin(s, QStringLiteral("/skins/%1.mbm").arg(i));
    addRecentSkin(s, "/skins/7.mbm"); // chosen again: to the front, not twice
    s.PictureFolder = "/pictures";
    s.ScreenFolder = "/screens";
    SaveSettings(path, s);
    QCOMPARE(readFile(path),
             QByteArray("[ProgramSet]\nCheckImage=0\nImage=Nokia 7610 black\nCheckEditor=0\n"
                        "EditorPath=/opt/paint/paint.exe\nLanguage=0\nPosX=412\nPosY=309\n"
                        "Recent1=/skins/7.mbm\nRecent2=/skins/9.mbm\nRecent3=/skins/8.mbm\n"
                        "Recent4=/skins/6.mbm\nRecent5=/skins/5.mbm\nRecent6=/skins/4.mbm\n"
                        "Recent7=/skins/3.mbm\nRecent8=/skins/2.mbm\n"
                        "PictureFolder=/pictures\nScreenFolder=/screens\nDepth=6\nFocus=14\n"
                        "Mine=kept\n"));
    const ProgramSettings back = LoadSettings(path, runDefaults());
    QCOMPARE(back.RecentSkins, s.RecentSkins);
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

    ProgramSettings some = d;
    some.CheckEditor = true;
    some.PosY = -20;
    QTest::newRow("missing keys") << QByteArray("[ProgramSet]\r\nCheckEditor=1\r\nPosY=-20\r\n")
                                  << some;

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
    QTest::newRow("empty text is a value")
        << QByteArray("[ProgramSet]\nImage=\nEditorPath=C:\\tools\\paint.exe\n") << texts;

    QTest::newRow("language 7") << QByteArray("[ProgramSet]\nLanguage=7\n") << d;
    QTest::newRow("language -1") << QByteArray("[ProgramSet]\nLanguage=-1\n") << d;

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

// ---- phone list ----

void tst_settings::phoneList_readsEveryFieldWithDefaults()
{
    PhoneFixture fx;
    const PhoneList list = PhoneList::read(fx.folder());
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
    QCOMPARE(names, QStringList({"Alpha", "Nokia 7610 black", "Beta"}));

    // Offering looks at the disk each time.
    writeFile(fx.folder() + "/phones/missing.png", "now here");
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
    writeFile(user + "/list.ini", "[Mine]\nFileName=m.png\n[alpha]\nFileName=u.png\nScreenX=1\n");
    writeFile(installed + "/list.ini",
              "[Alpha]\nFileName=a.png\n[Beta]\nFileName=b.png\nScreenY=2\n");
    const PhoneList list = PhoneList::read(QStringList{user, installed});
    QStringList names;
    for (const PhoneModel& m : list.models())
        names << m.Name;
    QCOMPARE(names, QStringList({"Mine", "alpha", "Beta"}));
    QCOMPARE(list.model("Alpha").FileName, QStringLiteral("u.png"));
    QCOMPARE(QFileInfo(list.picturePath(list.model("ALPHA"))).absoluteFilePath(),
             QFileInfo(user + "/u.png").absoluteFilePath());
    QCOMPARE(QFileInfo(list.picturePath(list.model("Beta"))).absoluteFilePath(),
             QFileInfo(installed + "/b.png").absoluteFilePath());
}

// ---- where files live ----

void tst_settings::places_portableOrInstalled_data()
{
    QTest::addColumn<QString>("beside"); // what is named phones beside the executable
    QTest::addColumn<bool>("portable");
    QTest::newRow("phones folder: portable copy") << "folder" << true;
    QTest::newRow("nothing: installed") << "" << false;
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
    const auto native = [](const QString& path) { return QDir::toNativeSeparators(path); };
    if (portable) {
        QCOMPARE(p.settingsFile, native(bin + "/set.ini"));
        QCOMPARE(p.phoneFolders, QStringList{native(bin + "/phones")});
    } else {
        QCOMPARE(p.settingsFile, native(config + "/lumaplate/set.ini"));
        QCOMPARE(p.phoneFolders,
                 QStringList({native(data + "/lumaplate/phones"),
                              native(dir.filePath("prefix/share/lumaplate/phones"))}));
        // Nothing that is written lies under the prefix.
        const QString prefix = native(dir.filePath("prefix"));
        QVERIFY(!p.settingsFile.startsWith(prefix));
        QVERIFY(!p.phoneFolders.constFirst().startsWith(prefix));
    }
}

// ---- language tables ----

void tst_settings::languageTable_structure_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("blanks63");
    QTest::newRow("Czech") << 0 << 8;
    QTest::newRow("English") << 1 << 8;
    QTest::newRow("Russian") << 2 << 11;
}

void tst_settings::languageTable_structure()
{
    QFETCH(int, language);
    QFETCH(int, blanks63);
    const char* encoding = TableEncodings[language];
    QVERIFY(QStringDecoder(encoding).isValid());

    const QByteArray raw = rawTable(language);
    QVERIFY(!raw.isEmpty());
    QCOMPARE(raw.count("\r\n"), LanguageTable::RowCount - 1);
    QVERIFY(!raw.endsWith('\n'));
    QCOMPARE(raw.count('\n'), raw.count("\r\n")); // no bare line feeds
    QCOMPARE(raw.count('\r'), raw.count("\r\n"));

    LanguageTable table;
    table.load(language);
    QCOMPARE(table.language(), language);
    QStringList rows;
    for (int n = 0; n < LanguageTable::RowCount; ++n)
        rows << table.row(n);
    QVERIFY(table.row(LanguageTable::RowCount).isNull());

    const QString joined = rows.join("\r\n");
    QVERIFY(!joined.contains(QChar::ReplacementCharacter));
    QStringEncoder encode(encoding);
    const QByteArray back = encode(joined);
    QVERIFY(!encode.hasError());
    QCOMPARE(back, raw);

    for (int n = 0; n < LanguageTable::RowCount; ++n)
        QVERIFY2(!rows[n].trimmed().isEmpty(), qPrintable(QString("row %1 is empty").arg(n)));

    const QString row63 = rows[63];
    QCOMPARE(row63.size() - QString(row63).remove(QRegularExpression(" +$")).size(), blanks63);
    QCOMPARE(row63.count("\\n"), 2);
    QCOMPARE(rows[64].count("\\n"), 1);

    // Only the labels that go through ExpandLineBreaks may carry a break.
    for (int n = 0; n < LanguageTable::RowCount; ++n) {
        const bool expanded = (n >= 24 && n <= 36) || (n >= 41 && n <= 54) || n == 63 ||
                              n == 64 || n == Row::RecentSkinMissing;
        if (!expanded) QVERIFY2(!rows[n].contains("\\n"), qPrintable(QString("row %1").arg(n)));
    }
}

void tst_settings::languageTable_sampleRows_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    const auto add = [](int language, int row, const char* text) {
        QTest::addRow("%d/%d", language, row) << language << row << QString::fromUtf8(text);
    };
    add(1, 0, "File");
    add(1, 1, "Open skin\u2026");
    add(1, 8, "Program settings");
    add(1, 10, "About...");
    add(1, 12, "Account's selection");
    add(1, 17, "Messages' indicator");
    add(1, 26, "Top bar in the contacts\\nlist [176x20]");
    add(1, 53, "Nickname (on top) and\\nhighlighted UIN (on the bottom)");
    add(1, 61, "Browse\u2026");
    add(1, 62, "(for Parlo v0.1.7b)");
    add(1, 63,
        "This is the program which helps to\\ncreate and edit skins for Parlo: the best\\n"
        "ICQ-client for smartphones:        ");
    add(1, 67, "Error!");
    add(1, 68, "The size of the image mismatches the size of the lumaplate (176x500)");
    add(1, 69, "The size of the image mismatches the sizes of the element");
    add(1, 70, "OK");
    add(1, 71, "Cancel");
    add(1, 83, "The size of the image mismatches the sizes of the screen (176x208)");
    add(1, 84, "New skin");
    add(1, 85, "Focus transparency");
    add(0, 0, "Soubor");
    add(0, 25, "Zvýraznění UIN [176x16]");
    add(0, 26, "Horní panel v seznamu\\nkontaktů [176x20]");
    add(0, 67, "Chyba!");
    add(0, 71, "Zrušit");
    add(0, 85, "Průhlednost ohniska");
    add(2, 0, "Файл");
    add(2, 25, "UIN выделенного\\nпользователя [176x16]");
    add(2, 26, "Верхняя полоса\\nв списке контактов [176x20]");
    add(2, 67, "Ошибка!");
    add(2, 71, "Отмена");
    add(2, 85, "Прозрачность фокуса");
}

void tst_settings::languageTable_sampleRows()
{
    QFETCH(int, language);
    QFETCH(int, row);
    QFETCH(QString, text);
    LanguageTable table;
    table.load(language);
    QCOMPARE(table.row(row), text);
}

void tst_settings::languageTable_sameFiltersAndSplitRowsEverywhere()
{
    const QStringList filters = {"bmp and png files|*.bmp;*.png|mbm files|*.mbm",
                                 "mbm files|*.mbm|bmp files|*.bmp|png files|*.png",
                                 "bmp and png files|*.bmp;*.png", "bmp files|*.bmp|png files|*.png",
                                 "Executable files (*.exe)|*.exe"};
    for (int language = 0; language < 3; ++language) {
        LanguageTable table;
        table.load(language);
        for (int n = 72; n <= 76; ++n)
            QCOMPARE(table.row(n), filters[n - 72]);
    }
    // The English table's first 86 rows are plain ASCII apart from one ellipsis character
    // each in rows 1 and 61, and keep their exact byte size, so no text changes unnoticed;
    // rows added after them keep to ASCII and the ellipsis.
    const QByteArray english = rawTable(1);
    const QByteArray firstRows = english.split('\n').mid(0, 86).join('\n');
    QCOMPARE(firstRows.size(), 1928 + 1); // up to the CR that ends row 85
    QCOMPARE(firstRows.count('\x85'), 2);
    for (char c : english)
        QVERIFY(uchar(c) < 0x80 || uchar(c) == 0x85);
    QCOMPARE(m_english.row(1).right(1), QString(QChar(0x2026)));
    QCOMPARE(m_english.row(61).right(1), QString(QChar(0x2026)));
}

void tst_settings::languageTable_missingTableThrowsAndKeepsRows()
{
    LanguageTable table;
    QCOMPARE(table.language(), -1);
    QVERIFY(table.row(0).isEmpty());
    table.load(2);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, table.load(3));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, table.load(-1));
    QCOMPARE(table.language(), 2);
    QCOMPARE(table.row(67), QStringLiteral("Ошибка!"));
    QVERIFY(table.row(-1).isEmpty());
    QVERIFY(table.row(LanguageTable::RowCount).isEmpty());
}

void tst_settings::expandLineBreaks_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("no pair") << "Bottom bar [176x20]"
                             << "Bottom bar [176x20]";
    QTest::newRow("row 26") << m_english.row(26) << "Top bar in the contacts\nlist [176x20]";
    QTest::newRow("row 63 three lines")
        << m_english.row(63)
        << "This is the program which helps to\ncreate and edit skins for Parlo: the best\n"
           "ICQ-client for smartphones:        ";
    QTest::newRow("at both ends") << "\\nmid\\n"
                                  << "\nmid\n";
    QTest::newRow("adjacent pairs") << "a\\n\\nb"
                                    << "a\n\nb";
    QTest::newRow("doubled backslash") << "a\\\\nb"
                                       << "a\\\nb";
    QTest::newRow("lone backslash") << "a\\ b\\"
                                    << "a\\ b\\";
    QTest::newRow("capital N") << "a\\Nb"
                               << "a\\Nb";
    QTest::newRow("real line feed kept") << "a\nb\\nc"
                                         << "a\nb\nc";
}

void tst_settings::expandLineBreaks()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(ExpandLineBreaks(in), out);
}

// ---- settings dialog ----

void tst_settings::dialog_startState_data()
{
    QTest::addColumn<bool>("checkImage");
    QTest::addColumn<bool>("checkEditor");
    QTest::addColumn<int>("language");
    QTest::newRow("all off, Czech") << false << false << 0;
    QTest::newRow("phone on, English") << true << false << 1;
    QTest::newRow("editor on, Russian") << false << true << 2;
    QTest::newRow("both on") << true << true << 1;
}

void tst_settings::dialog_startState()
{
    QFETCH(bool, checkImage);
    QFETCH(bool, checkEditor);
    QFETCH(int, language);
    PhoneFixture fx;
    ProgramSettings s = runDefaults();
    s.CheckImage = checkImage;
    s.CheckEditor = checkEditor;
    s.Language = language;
    s.EditorPath = "/some/editor";
    const ProgramSettings before = s;
    TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);

    QCOMPARE(dlg.chbPhone->isChecked(), checkImage);
    QVERIFY(dlg.chbPhone->isEnabled());
    QCOMPARE(dlg.cbSelPhone->isEnabled(), checkImage);
    QCOMPARE(dlg.chbEditor->isChecked(), checkEditor);
    QCOMPARE(dlg.edEditorPath->isEnabled(), checkEditor);
    QCOMPARE(dlg.btBrowse->isEnabled(), checkEditor);
    QCOMPARE(dlg.edEditorPath->text(), QStringLiteral("/some/editor"));
    QCOMPARE(dlg.cbSelLang->currentIndex(), language);
    QVERIFY(!dlg.btOK->isEnabled());
    QVERIFY(dlg.btCancel->isEnabled());

    QStringList phones;
    for (int i = 0; i < dlg.cbSelPhone->count(); ++i)
        phones << dlg.cbSelPhone->itemText(i);
    QCOMPARE(phones, QStringList({"Alpha", "Nokia 7610 black", "Beta"}));
    QCOMPARE(dlg.selectedPhoneText(), QStringLiteral("Nokia 7610 black"));
    QCOMPARE(dlg.selectedLanguage(), language);

    QStringList langs;
    for (int i = 0; i < dlg.cbSelLang->count(); ++i)
        langs << dlg.cbSelLang->itemText(i);
    QCOMPARE(langs, QStringList({"Česky", "Anglicky", "Rusky"}));

    QCOMPARE(dlg.windowTitle(), QStringLiteral("Program settings"));
    QCOMPARE(dlg.gbPhone->title(), QStringLiteral("Phone's image"));
    QCOMPARE(dlg.chbPhone->text(), QStringLiteral("Use image"));
    QCOMPARE(dlg.gbLang->title(), QStringLiteral("Interface language"));
    QCOMPARE(dlg.gbEditor->title(), QStringLiteral("External tools"));
    QCOMPARE(dlg.chbEditor->text(), QStringLiteral("Bitmap editor"));
    QCOMPARE(dlg.btBrowse->text(), QStringLiteral("Browse\u2026"));
    QCOMPARE(dlg.btOK->text(), QStringLiteral("OK"));
    QCOMPARE(dlg.btCancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(dlg.size(), QSize(508, 233));

    QCOMPARE(describe(s), describe(before)); // opening changes nothing
}

void tst_settings::dialog_controlPlaces_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::newRow("gbPhone") << "fmSet" << QRect(8, 8, 249, 89);
    QTest::newRow("chbPhone") << "gbPhone" << QRect(24, 24, 137, 17);
    QTest::newRow("cbSelPhone") << "gbPhone" << QRect(24, 48, 201, 21);
    QTest::newRow("gbLang") << "fmSet" << QRect(264, 8, 233, 89);
    QTest::newRow("cbSelLang") << "gbLang" << QRect(24, 48, 185, 21);
    QTest::newRow("gbEditor") << "fmSet" << QRect(8, 104, 489, 89);
    QTest::newRow("chbEditor") << "gbEditor" << QRect(24, 24, 169, 17);
    QTest::newRow("edEditorPath") << "gbEditor" << QRect(24, 48, 369, 21);
    QTest::newRow("btBrowse") << "gbEditor" << QRect(400, 48, 73, 21);
    QTest::newRow("btOK") << "fmSet" << QRect(328, 200, 75, 25);
    QTest::newRow("btCancel") << "fmSet" << QRect(416, 200, 75, 25);
}

void tst_settings::dialog_controlPlaces()
{
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    PhoneFixture fx;
    ProgramSettings s = runDefaults();
    TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);
    const QWidget* control = dlg.findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), place);
}

void tst_settings::dialog_textsFit_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Czech") << 0;
    QTest::newRow("English") << 1;
    QTest::newRow("Russian") << 2;
}

void tst_settings::dialog_textsFit()
{
    QFETCH(int, language);
    // The font the program sets for its fixed-pixel windows.
    const QFont before = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    LanguageTable lang;
    lang.load(language);
    PhoneFixture fx;
    ProgramSettings s = runDefaults();
    TfmSet dlg(s, lang, fx.folder(), DefaultEditor, nullptr);
    for (QCheckBox* box : {dlg.chbPhone, dlg.chbEditor}) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) <= room.width(),
                 qPrintable(box->text()));
    }
    for (QPushButton* button : {dlg.btBrowse, dlg.btOK, dlg.btCancel})
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= button->width() - 8,
                 qPrintable(button->text()));
    for (QGroupBox* group : {dlg.gbPhone, dlg.gbLang, dlg.gbEditor})
        QVERIFY2(group->fontMetrics().horizontalAdvance(group->title()) <= group->width() - 16,
                 qPrintable(group->title()));
}

void tst_settings::dialog_selectsOnlyTheExactCurrentPhone_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("selected");
    QTest::newRow("first") << "Alpha" << 0;
    QTest::newRow("shares a picture") << "Beta" << 2;
    QTest::newRow("picture missing") << "Gone" << -1;
    QTest::newRow("other letter case") << "alpha" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_settings::dialog_selectsOnlyTheExactCurrentPhone()
{
    QFETCH(QString, image);
    QFETCH(int, selected);
    PhoneFixture fx;
    ProgramSettings s = runDefaults();
    s.CheckImage = true;
    s.Image = image;
    TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);
    QCOMPARE(dlg.cbSelPhone->count(), 3);
    QCOMPARE(dlg.cbSelPhone->currentIndex(), selected);
    if (selected < 0) QCOMPARE(dlg.selectedPhoneText(), QString());
}

void tst_settings::dialog_noPhones_clearsAndDisablesUseImage()
{
    QTemporaryDir empty;
    writeFile(empty.path() + "/phones/list.ini", "[Gone]\nFileName=missing.png\n");
    ProgramSettings s = runDefaults();
    s.CheckImage = true;
    TfmSet dlg(s, m_english, empty.path(), DefaultEditor, nullptr);
    QVERIFY(!dlg.chbPhone->isChecked());
    QVERIFY(!dlg.chbPhone->isEnabled());
    QVERIFY(!dlg.cbSelPhone->isEnabled());
    QCOMPARE(dlg.cbSelPhone->count(), 0);
    QVERIFY(!dlg.btOK->isEnabled());

    dlg.chbEditorClick(); // any change, so OK can be pressed
    dlg.btOK->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(!s.CheckImage);
}

void tst_settings::dialog_firstChangeEnablesOK_data()
{
    QTest::addColumn<DialogAction>("change");
    QTest::newRow("click Use image")
        << DialogAction([](TfmSet& d) { QTest::mouseClick(d.chbPhone, Qt::LeftButton); });
    QTest::newRow("click Bitmap editor")
        << DialogAction([](TfmSet& d) { QTest::mouseClick(d.chbEditor, Qt::LeftButton); });
    QTest::newRow("choose a phone")
        << DialogAction([](TfmSet& d) { QTest::keyClick(d.cbSelPhone, Qt::Key_Up); });
    QTest::newRow("choose a language")
        << DialogAction([](TfmSet& d) { QTest::keyClick(d.cbSelLang, Qt::Key_Down); });
    QTest::newRow("type a path") << DialogAction(
        [](TfmSet& d) { QTest::keyClicks(d.edEditorPath, "x"); });
}

void tst_settings::dialog_firstChangeEnablesOK()
{
    QFETCH(DialogAction, change);
    PhoneFixture fx;
    ProgramSettings s = runDefaults();
    s.CheckImage = true;
    s.CheckEditor = true;
    TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.btCancel->setFocus();
    QVERIFY(!dlg.btOK->isEnabled());
    change(dlg);
    QVERIFY(dlg.btOK->isEnabled());
    QCOMPARE(dlg.focusWidget(), dlg.btOK);
    QVERIFY(dlg.isVisible());
}

void tst_settings::dialog_checkBoxesDriveEnabling()
{
    PhoneFixture fx;
    ProgramSettings s = runDefaults();
    TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.chbPhone, Qt::LeftButton);
    QVERIFY(dlg.cbSelPhone->isEnabled());
    QTest::mouseClick(dlg.chbPhone, Qt::LeftButton);
    QVERIFY(!dlg.cbSelPhone->isEnabled());
    QTest::mouseClick(dlg.chbEditor, Qt::LeftButton);
    QVERIFY(dlg.edEditorPath->isEnabled() && dlg.btBrowse->isEnabled());
    QTest::mouseClick(dlg.chbEditor, Qt::LeftButton);
    QVERIFY(!dlg.edEditorPath->isEnabled() && !dlg.btBrowse->isEnabled());
    QVERIFY(dlg.btOK->isEnabled()); // never disabled again
}

void tst_settings::dialog_enterConfirmsOnlyOnceOKIsEnabled()
{
    PhoneFixture fx;
    ScriptedPrompts scripted;
    for (int i = 0; i < 3; ++i) // recorded, should Browse run
        scripted.fileAnswers.append({false, QString(), 0});
    setPrompts(&scripted);
    const auto restore = qScopeGuard([] { setPrompts(nullptr); });
    ProgramSettings s = runDefaults();
    s.CheckEditor = true; // Browse is enabled, and must not be what Enter presses
    TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::keyClick(dlg.chbPhone, Qt::Key_Return);
    QTest::keyClick(dlg.edEditorPath, Qt::Key_Return);
    QVERIFY(scripted.shownFileDialogs.isEmpty());
    QVERIFY(dlg.isVisible());

    dlg.cbSelLang->setCurrentIndex(1);
    dlg.cbSelLangChange();
    dlg.chbEditor->setFocus();
    QTest::keyClick(dlg.chbEditor, Qt::Key_Return);
    QVERIFY(scripted.shownFileDialogs.isEmpty());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void tst_settings::dialog_okStoresChecksAndEditorPath_data()
{
    QTest::addColumn<QString>("typed"); // "@" is replaced by an existing file
    QTest::addColumn<bool>("editorChecked");
    QTest::addColumn<bool>("keepsTyped");
    QTest::newRow("existing file") << "@" << true << true;
    QTest::newRow("existing file, editor off") << "@" << false << true;
    QTest::newRow("missing file") << "/no/such/editor" << true << false;
    QTest::newRow("missing file, editor off") << "/no/such/editor" << false << false;
    QTest::newRow("a folder") << "/" << true << false;
    QTest::newRow("empty") << "" << true << false;
}

void tst_settings::dialog_okStoresChecksAndEditorPath()
{
    QFETCH(QString, typed);
    QFETCH(bool, editorChecked);
    QFETCH(bool, keepsTyped);
    PhoneFixture fx;
    const QString existing = fx.folder() + "/editor.bin";
    writeFile(existing, "#!");
    if (typed == "@") typed = existing;

    ProgramSettings s = runDefaults();
    s.CheckImage = false;
    s.CheckEditor = !editorChecked;
    s.EditorPath = "/previous/editor";
    s.Image = "Alpha";
    s.Language = 0;
    {
        TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);
        dlg.edEditorPath->setText(typed);
        dlg.chbEditor->click();
        dlg.chbPhone->click();
        dlg.cbSelPhone->setCurrentIndex(2);
        dlg.cbSelLang->setCurrentIndex(2);
        dlg.btOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
    QCOMPARE(s.EditorPath, keepsTyped ? typed : DefaultEditor);
    QCOMPARE(s.CheckEditor, editorChecked);
    QVERIFY(s.CheckImage);
    // Phone and language are the caller's business, after the dialog.
    QCOMPARE(s.Image, QStringLiteral("Alpha"));
    QCOMPARE(s.Language, 0);

    // The next opening shows what was stored.
    TfmSet again(s, m_english, fx.folder(), DefaultEditor, nullptr);
    QCOMPARE(again.edEditorPath->text(), s.EditorPath);
    QCOMPARE(again.chbEditor->isChecked(), editorChecked);
}

void tst_settings::browseFilter_namesPatternsOnce_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("Czech") << 0 << QString::fromUtf8("Spustitelné soubory");
    QTest::newRow("English") << 1 << "Executable files";
    QTest::newRow("Russian") << 2 << QString::fromUtf8("Исполняемые файлы");
}

void tst_settings::browseFilter_namesPatternsOnce()
{
    QFETCH(int, language);
    QFETCH(QString, name);
    LanguageTable lang;
    lang.load(language);
    const QString filter =
        programFileFilter(lang.row(Row::FilterProgram), lang.row(Row::ExecutableFiles));
    QCOMPARE(filter, name + "|*");
    QCOMPARE(qtNameFilters(filter), QStringList{name + " (*)"});
    // The row's own filter shows its pattern once, not "(*.exe) (*.exe)".
    QCOMPARE(qtNameFilters(lang.row(Row::FilterProgram)), QStringList{"Executable files (*.exe)"});
    QCOMPARE(qtNameFilters(lang.row(Row::FilterOpenSkin)),
             QStringList({"bmp and png files (*.bmp *.png)", "mbm files (*.mbm)"}));
}

void tst_settings::defaultEditor_fallsBackToOpener_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("chosen"); // a name in the folder, or a full path
    QTest::newRow("paint program first") << QStringList{"gimp", "kolourpaint", "xdg-open"}
                                         << "kolourpaint";
    QTest::newRow("any known editor before the opener") << QStringList{"krita", "xdg-open"}
                                                        << "krita";
    QTest::newRow("only the opener") << QStringList{"xdg-open"} << "xdg-open";
    QTest::newRow("not executable is not there") << QStringList{"-gimp", "xdg-open"}
                                                 << "xdg-open";
    QTest::newRow("nothing at all") << QStringList{} << "/usr/bin/xdg-open";
}

void tst_settings::defaultEditor_fallsBackToOpener()
{
    QFETCH(QStringList, present);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    for (QString name : present) {
        const bool executable = !name.startsWith('-');
        name.remove(0, executable ? 0 : 1);
        writeFile(dir.filePath(name), "#!/bin/sh\n");
        if (executable)
            QFile::setPermissions(dir.filePath(name), QFile::ReadOwner | QFile::ExeOwner);
    }
    const QString expected = chosen.startsWith('/') ? chosen : dir.filePath(chosen);
    QCOMPARE(defaultEditorPath({dir.path()}), expected);
}

void tst_settings::dialog_browse_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("file picked") << true;
    QTest::newRow("dialog cancelled") << false;
}

void tst_settings::dialog_browse()
{
    QFETCH(bool, accept);
    PhoneFixture fx;
    const QString picked = fx.folder() + "/phones/a.png";
    ScriptedPrompts scripted;
    scripted.fileAnswers.append({accept, picked, 0});
    setPrompts(&scripted);
    const auto restore = qScopeGuard([] { setPrompts(nullptr); });

    ProgramSettings s = runDefaults();
    s.CheckEditor = true;
    s.EditorPath = "/old/editor";
    TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.btBrowse, Qt::LeftButton);

    QCOMPARE(scripted.shownFileDialogs.size(), 1);
    QCOMPARE(scripted.shownFileDialogs[0].kind, FileDialog::Open);
    // Programs have no extension here: every file, under the translated name.
    QCOMPARE(scripted.shownFileDialogs[0].filter, QStringLiteral("Executable files|*"));
    QCOMPARE(qtNameFilters(scripted.shownFileDialogs[0].filter),
             QStringList{"Executable files (*)"});
    QCOMPARE(dlg.edEditorPath->text(), accept ? picked : QStringLiteral("/old/editor"));
    // A picked file is a change of the path; a cancelled dialog changes nothing.
    QCOMPARE(dlg.btOK->isEnabled(), accept);
    if (accept) {
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(s.EditorPath, picked);
    }
}

void tst_settings::dialog_cancelAndEscapeStoreNothing_data()
{
    QTest::addColumn<DialogAction>("close");
    QTest::newRow("Cancel button")
        << DialogAction([](TfmSet& d) { QTest::mouseClick(d.btCancel, Qt::LeftButton); });
    QTest::newRow("Escape in path")
        << DialogAction([](TfmSet& d) { QTest::keyClick(d.edEditorPath, Qt::Key_Escape); });
    QTest::newRow("Escape in language list")
        << DialogAction([](TfmSet& d) { QTest::keyClick(d.cbSelLang, Qt::Key_Escape); });
    QTest::newRow("Escape on OK") << DialogAction(
        [](TfmSet& d) { QTest::keyClick(d.btOK, Qt::Key_Escape); });
    QTest::newRow("close box") << DialogAction([](TfmSet& d) { d.close(); });
}

void tst_settings::dialog_cancelAndEscapeStoreNothing()
{
    QFETCH(DialogAction, close);
    PhoneFixture fx;
    ProgramSettings s = runDefaults();
    s.CheckImage = true;
    const ProgramSettings before = s;
    TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.chbPhone->click();
    dlg.chbEditor->click();
    dlg.edEditorPath->setText(fx.folder() + "/phones/a.png");
    QTest::keyClick(dlg.cbSelLang, Qt::Key_Down);
    close(dlg);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(describe(s), describe(before));
    QCOMPARE(dlg.selectedLanguage(), 1); // still readable for the caller
}

// ---- outcome after the dialog ----

void tst_settings::outcome_data()
{
    QTest::addColumn<bool>("checkImage");
    QTest::addColumn<QString>("phoneText");
    QTest::addColumn<int>("langIndex");
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("language");
    QTest::addColumn<SettingsOutcome>("expected");

    // Current settings: Image "Alpha", Language 0.
    QTest::newRow("same phone, same language")
        << true << "Alpha" << 0 << "Alpha" << 0 << SettingsOutcome{false, true, false};
    QTest::newRow("another phone reloads")
        << true << "Beta" << 0 << "Beta" << 0 << SettingsOutcome{true, true, false};
    QTest::newRow("letter case counts")
        << true << "alpha" << 0 << "alpha" << 0 << SettingsOutcome{true, true, false};
    QTest::newRow("no phone selected keeps the phone")
        << true << "" << 0 << "Alpha" << 0 << SettingsOutcome{false, true, false};
    QTest::newRow("picture off hides, keeps the phone")
        << false << "Beta" << 0 << "Alpha" << 0 << SettingsOutcome{true, false, false};
    QTest::newRow("Russian") << false << "Alpha" << 2 << "Alpha" << 2
                             << SettingsOutcome{true, false, true};
    QTest::newRow("phone and language")
        << true << "Beta" << 1 << "Beta" << 1 << SettingsOutcome{true, true, true};
    QTest::newRow("no language selected")
        << false << "Alpha" << -1 << "Alpha" << 0 << SettingsOutcome{true, false, false};
}

void tst_settings::outcome()
{
    QFETCH(bool, checkImage);
    QFETCH(QString, phoneText);
    QFETCH(int, langIndex);
    QFETCH(QString, image);
    QFETCH(int, language);
    QFETCH(SettingsOutcome, expected);
    ProgramSettings s = runDefaults();
    s.CheckImage = checkImage;
    s.Image = "Alpha";
    s.Language = 0;
    QCOMPARE(describe(applySettingsOutcome(s, phoneText, langIndex)), describe(expected));
    QCOMPARE(s.Image, image);
    QCOMPARE(s.Language, language);
    QCOMPARE(s.CheckImage, checkImage);
}

void tst_settings::outcome_afterCancelledDialog()
{
    // Russian, another phone and "Use image" cleared, then Cancel: the phone and the
    // language change all the same, and the phone window stays shown.
    PhoneFixture fx;
    ProgramSettings s = runDefaults();
    s.CheckImage = true;
    s.Image = "Alpha";
    TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::keyClick(dlg.cbSelLang, Qt::Key_End);
    QTest::keyClick(dlg.cbSelPhone, Qt::Key_End);
    QTest::mouseClick(dlg.chbPhone, Qt::LeftButton);
    QTest::mouseClick(dlg.btCancel, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));

    const SettingsOutcome o =
        applySettingsOutcome(s, dlg.selectedPhoneText(), dlg.selectedLanguage());
    QCOMPARE(describe(o), describe(SettingsOutcome{true, true, true}));
    QCOMPARE(s.Image, QStringLiteral("Beta"));
    QCOMPARE(s.Language, 2);
    QVERIFY(s.CheckImage);
}

QTEST_MAIN(tst_settings)
#include "tst_settings.moc"
