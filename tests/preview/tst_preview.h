/*
 * Declares the one Qt Test class whose private slots are the preview's tests, with the bodies
 * spread over the source files that the group comments name. Qt Test finds the slots through the
 * meta-object and runs them in the order of declaration. A slot ending in _data is not a test: it
 * fills a table for the slot of the same name without the ending, which then runs once for each
 * row and reads the columns with QFETCH. The class has no fields, so a test builds its own skins,
 * windows and folders and hands nothing to the next one.
 */
#pragma once

#include <QObject>

// A new test needs its declaration here under private slots and a body in one of the source files;
// the code that moc generates refers to each slot, so a missing body fails at link time. The two
// names of a pair must match exactly: Qt Test skips a _data slot without a partner silently, and
// the partner would run once with no row to fetch from.
class TestPreview : public QObject
{
    Q_OBJECT
private slots:
    // Compositing (tst_preview.cpp)
    void templatePixels_followRecipes_data();
    void templatePixels_followRecipes();
    void blend_truncatesTowardZero_data();
    void blend_truncatesTowardZero();
    void scrCont2_blendsOnlyLeftColumn();
    void scrMenu_showsScrCont2OutsideMenuArea();
    void scan_readsTemplateNeverTarget();
    void scrChat_belowBackgroundStaysWhiteForEverySkin();
    void scrInd_showsIndOnlyUnderRed();
    void compose_twiceGivesIdenticalPictures();
    void scr5Alpha_hasNoEffect();
    void templateFailure_keepsScreensComposedBefore();
    void templateOfWrongSize_isRefusedByName();
    void elementOfWrongSize_isRefusedByName_data();
    void elementOfWrongSize_isRefusedByName();
    void readElements_leaveTheSkinAsItWas();
    void enlargedPicture_makesExactBlocks_data();
    void enlargedPicture_makesExactBlocks();
    void builtInTemplates_decodeAtScreenSize();
    void keptTemplates_composeLikeFreshOnes_data();
    void keptTemplates_composeLikeFreshOnes();

    // The render command (tst_preview_cli.cpp)
    void renderCommand_writesWhatTheEditorComposes_data();
    void renderCommand_writesWhatTheEditorComposes();
    void renderCommand_refusesBadInput_data();
    void renderCommand_refusesBadInput();

    // Readability pairs and ratios, the sheet (tst_preview_readability.cpp)
    void readabilityPairs_ofTheSixScreens();
    void readabilityPairs_followRecipeSteps_data();
    void readabilityPairs_followRecipeSteps();
    void checkReadability_matchesHandComputedRatios_data();
    void checkReadability_matchesHandComputedRatios();
    void checkReadability_verdictsPerSkin_data();
    void checkReadability_verdictsPerSkin();
    void sheet_isTheScreensComposedOneByOne_data();
    void sheet_isTheScreensComposedOneByOne();

    // The check and sheet commands, the overview windows (tst_preview_overview.cpp)
    void checkCommand_exitCodes_data();
    // Covers three results: 0 when the check passes, 1 when a pair reads too badly, and 2 for
    // input or options that cannot be used.
    void checkCommand_exitCodes();
    void sheetCommand_writesTheWindowsSheet_data();
    void sheetCommand_writesTheWindowsSheet();
    void sheetCommand_refusesBadOptions_data();
    void sheetCommand_refusesBadOptions();
    void sheetWindow_followsThePreview();
    void screenTable_aRowAddedShowsEverywhere();
    void checkWindow_listsPairsAndSelectsColourInMap();
    void newFromPicture_goesTheRoadOfNew_data();
    void newFromPicture_goesTheRoadOfNew();

    // Skins made from photos (tst_preview_photo.cpp)
    void skinFromPhoto_readsWellAndUsesThePhoto_data();
    void skinFromPhoto_readsWellAndUsesThePhoto();
    void skinFromPhoto_keepsItsSkinOnOneThread_data();
    // Compares hashes of whole strips, so a wanted change to how a photo becomes a skin needs new
    // hashes in its table.
    void skinFromPhoto_keepsItsSkinOnOneThread();
    void newCommand_fromPhoto_data();
    void newCommand_fromPhoto();

    // Preview controls in the main window (tst_preview_window.cpp)
    void radioGroup_showsChosenScreen_data();
    void radioGroup_showsChosenScreen();
    void rgKol_switchesPictureWithoutComposing();
    void trackBar_recomposesOnlyContactScreens();
    void trackBar_andFullPassUseTheirOwnWeights();
    void trackBar_doesNothingBeforeSkin();
    void imageClick_doesNothingBeforeSkin();
    void imageClick_opensZoomOverShownScreen();
    void zoom_growsTo300AndClosesOnSecondClick();
    void zoom_closesOnEscape_data();
    void zoom_closesOnEscape();
    void saveScreen_writesChosenType_data();
    void saveScreen_writesChosenType();
    void saveScreen_defaultExtensionFollowsTypeChange();
    void saveScreen_leavesSkinSaveDialogAfterCancel();
    void saveScreen_leavesSkinSaveDialogAfterFailedWrite();
    // What paints each pixel (tst_preview_sources.cpp)
    void pixelSources_followTheLayout_data();
    void pixelSources_followTheLayout();
    void pixelSources_nameEveryPixelAChangeReaches_data();
    void pixelSources_nameEveryPixelAChangeReaches();
    void whichCommand_printsTheSource_data();
    void whichCommand_printsTheSource();
    void whichCommand_refusesBadPlaces_data();
    void whichCommand_refusesBadPlaces();
    void renderSources_writesMapAndLegend();
    // Pointing at a pixel of the preview (tst_preview_pointing.cpp)
    void pointing_namesThePixelAndOutlinesItsSource_data();
    void pointing_namesThePixelAndOutlinesItsSource();
    void pointing_ctrlClickOpensTheMapAtTheSource_data();
    void pointing_ctrlClickOpensTheMapAtTheSource();
    void pointing_plainClickStillZooms();
    void pointing_mapAndReadabilityOutlineWhatTheyShow();
    void unshownEntries_followTheColumnChoice_data();
    void unshownEntries_followTheColumnChoice();
    void map_marksWhatNoScreenShows();
};
