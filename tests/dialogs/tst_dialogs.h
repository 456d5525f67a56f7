/*
 * Declares the test class whose slots are spread over several source files, grouped by dialog and
 * topic. Qt Test runs a slot once for each row that the slot of the same name ending in _data
 * supplies. The tests work on the members below, which init() sets up anew and cleanup() takes
 * down.
 */
#pragma once

#include "DialogsFixtures.h"

class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function, and again for each data row, so rows don't see
    // each other's changes.
    void init();
    void cleanup();

    // The skin map through the Edit menu, its labels (tst_dialogs_map.cpp)
    void map_showsTheSkinByName();
    void map_okWritesEverythingBackByName();
    void map_enterAfterAChangeConfirms();
    void map_closingWithoutOkChangesNothing_data();
    void map_closingWithoutOkChangesNothing();
    void map_titleCarriesOneMark();
    void map_okRecomposesScreens();
    void map_keyboardReachesEveryElementAndColour();
    void map_keysOpenTheColourDialogAndTheMenu_data();
    void map_keysOpenTheColourDialogAndTheMenu();
    // Loading, colours and saving in the skin map (tst_dialogs_map_files.cpp)
    void map_loadChecksTheElementSize_data();
    void map_loadChecksTheElementSize();
    void map_loadReadsByExtension_data();
    void map_loadReadsByExtension();
    void map_loadLaysTransparencyOverWhite();
    void map_unreadableFileIsReportedAndChangesNothing();
    void map_colourChoice_data();
    void map_colourChoice();
    void map_saveFollowsTheChosenType();
    // The external editor from the skin map (tst_dialogs_map_editor.cpp)
    void map_contextMenuOffersEditorOnlyWhenOn_data();
    void map_contextMenuOffersEditorOnlyWhenOn();
    void map_openInEditorPassesOneArgument_data();
    void map_openInEditorPassesOneArgument();
    void map_openInEditorWriteFailureStartsNothing();
    void map_openInEditorMissingEditorIsReported();
    void map_openInEditorWithoutPaintProgramPointsToSettings();
    void map_labelsStandBesideTheirPictures_data();
    void map_editorFilesOutliveAnotherEditorsClose();
    void map_labelsStandBesideTheirPictures();

    // The contacts screen import (tst_dialogs_import.cpp)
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
    // Writes the given format whatever extension the name has, so a test can make the two
    // disagree. Returns the full path.
    QString fixture(const QString& name, const QImage& img, const char* format);
    // A file named as a BMP picture that is none.
    QString brokenFixture(const QString& name);
    // Queues one accepted answer, so it has to come before the click that opens the file dialog.
    void queueOpen(const QString& path);
    std::unique_ptr<TfmMap> newMap();

    std::unique_ptr<QTemporaryDir> m_dir;
    // setPrompts() holds its address from init() until cleanup() passes null.
    ScriptedPrompts m_prompts;
    std::unique_ptr<TfmMain> m_fm;
    // The skin before a test changes it, and the source of the expected elements.
    Skin m_skin0;
};
