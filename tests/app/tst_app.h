/*
 * Declares the single test class whose bodies are spread over several source files, and gathers
 * the includes they share. Qt Test finds the private slots through the meta-object, runs them in
 * the order declared here and wraps each run in init() and cleanup(). The tests share a folder, a
 * window built on that folder and the script that answers its prompts.
 */
#pragma once

#include "CommandGuard.h"
#include "MapControls.h"
#include "PictureIO.h"
#include "ScriptedPrompts.h"
#include "SkinFiles.h"
#include "SkinStrip.h"
#include "StartPicture.h"
#include "System.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "TfmMain.h"
#include "TfmMap.h"
#include "TfmPhone.h"
#include "TfmSet.h"
#include "WorkFolder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <stdexcept>

// A new test has to be declared under private slots to be run. The helpers stand under plain
// private so that Qt Test does not take them for tests.
class TestApp : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Start state, captions, shortcuts, failures (tst_app.cpp)
    void start_hasNoSkinState();
    void start_logoClickDoesNothing();
    void controls_sitWhereDesigned_data();
    void controls_sitWhereDesigned();
    void applyLanguage_captionsEveryControl_data();
    void applyLanguage_captionsEveryControl();
    void new_entersSkinState();
    void shortcuts_data();
    void shortcuts();
    void menus_keepTheirOrder();
    void disabledShortcuts_doNothing();
    void escapedFailure_isReportedAndSurvived();
    void settingsDialog_languageAppliesEvenOnCancel();

    // set.ini from run to run (tst_app_setini.cpp)
    void start_takesSetIni_data();
    void start_takesSetIni();
    void editorPath_emptyIsTheDefaultFoundAtEachStart();
    void start_radioItemsFitTheirGroups_data();
    void start_radioItemsFitTheirGroups();
    void close_writesSettingsAfterWorkFolder();
    void start_storedPlaceOffScreenIsPulledBack_data();
    void start_storedPlaceOffScreenIsPulledBack();
    void close_failedSettingsWriteComesAfterWorkFolder();
    void focusPosition_keptAcrossRuns();
    void setIni_namesAddNoKeys_data();
    void setIni_namesAddNoKeys();
    void setIni_foreignBytesKept();

    // Files named at start, dropped, recent (tst_app_files.cpp)
    void startArguments_openByName_data();
    void startArguments_openByName();
    void drop_oneSkinFileOpens_data();
    void drop_oneSkinFileOpens();
    void drop_pictureOnMapElement_data();
    void drop_pictureOnMapElement();
    void recentAndFolders_surviveRestart();

    // Qt's own texts and the display platform (tst_app_platform.cpp)
    void language_reachesQtDialogsAndStartPicture_data();
    void language_reachesQtDialogsAndStartPicture();
    void platform_waylandRunsThroughXWayland_data();
    void platform_waylandRunsThroughXWayland();

private:
    // Takes the text of a whole set.ini, such as "[ProgramSet]\nLanguage=1\n". Callers look
    // controls up again through m_fm afterwards.
    void restart(const QByteArray& setIni);
    // Usable only between init() and cleanup(), as m_dir is null outside them.
    QString setIniPath() const { return joinPath(m_dir->path(), QStringLiteral("set.ini")); }

    // Declared before m_fm so that it is destroyed after it, the same order cleanup() keeps.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfmMain> m_fm;
    // init() hands out this member's address, so it is emptied by assignment and stays where it
    // is; cleanup() withdraws the address again.
    ScriptedPrompts m_prompts;
};
