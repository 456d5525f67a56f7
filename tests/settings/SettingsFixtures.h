/*
 * Gives the settings tests their common ground: QTest columns that can carry the settings structs
 * and dialog actions, file helpers, and a throwaway program folder. A test usually writes its
 * input with writeFile, runs the program's code on it, then compares the bytes from readFile or
 * readSaved, or the describe() texts, so that a mismatch prints as readable text. runDefaults is
 * the starting state that loading, saving and dialog tests build on.
 */
#pragma once

#include "CodePages.h"
#include "IniFile.h"
#include "LanguageTable.h"
#include "PhoneList.h"
#include "ProgramPlaces.h"
#include "ProgramSettings.h"
#include "ScriptedPrompts.h"
#include "SettingsOutcome.h"
#include "System.h"
#include "TfmSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

Q_DECLARE_METATYPE(ProgramSettings)
Q_DECLARE_METATYPE(SettingsOutcome)
using DialogAction = std::function<void(TfmSet&)>;
Q_DECLARE_METATYPE(DialogAction)

const QString DefaultEditor = QStringLiteral("/opt/paint/paint.exe");

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    // The parent folder is made first, because open() creates a file but not its folders.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

// An absent file gives "<missing>", so that it cannot pass for an empty one in a comparison.
inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A set.ini the program wrote, its line ends (the system's) shown as "\n".
inline QByteArray readSaved(const QString& path)
{
    return readFile(path).replace(lineEndBytes(IniLineEnd::Native), "\n");
}

// Recent skins and the remembered folders are left out here; a test that sets them has to compare
// them itself.
inline QString describe(const ProgramSettings& s)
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

inline QString describe(const SettingsOutcome& o)
{
    return QStringLiteral("hide=%1 show=%2 language=%3")
        .arg(o.hidePhoneWindow)
        .arg(o.showPhoneWindow)
        .arg(o.applyLanguage);
}

inline ProgramSettings runDefaults()
{
    // Fields not set here keep the struct's own defaults, which a saved file shows as Depth=6 and
    // Focus=14.
    ProgramSettings d;
    d.EditorPath = DefaultEditor;
    d.PosX = 412;
    d.PosY = 309;
    return d;
}

inline QByteArray rawTable(int language)
{
    QFile f(QStringLiteral(":/lang/LANG_%1").arg(language));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const CodePage TableEncodings[] = {CodePage::Windows1250, CodePage::Windows1252,
                                   CodePage::Windows1251};

// A program folder with a phone list: two phones share a picture, one picture is
// missing, one section names no file, one names a folder.
struct PhoneFixture
{
    // The folder is deleted with the fixture, so declare the fixture before the dialog that uses
    // it.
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
