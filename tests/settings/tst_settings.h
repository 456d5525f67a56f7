/*
 * Declares one test class whose methods are spread over several sources by subject, so that a
 * single program runs them all. Qt Test finds the private slots by name: it calls initTestCase
 * first, then the tests in the order declared here, and before a test the slot of the same name
 * ending in _data, if there is one. The object itself carries one piece of shared state, the
 * English language table.
 */
#pragma once

#include "SettingsFixtures.h"

class tst_settings : public QObject
{
    Q_OBJECT

private slots:
    // Not a test: Qt Test knows this name and runs it once before the others. If it fails, the
    // tests are not run.
    void initTestCase();

    // Reading and writing ini files, set.ini (tst_settings.cpp)
    void iniFile_readsSectionsAndKeysInFileOrder();
    // The pair is tied together by name alone. Rename one without the other and the test finds no
    // rows to fetch from.
    void iniFile_writesInGivenOrder_data();
    void iniFile_writesInGivenOrder();
    void iniFile_failedWriteNamesFileAndKeepsOld();

    void saveSettings_writesExactTextAndReadsBack();
    void saveSettings_textsComeBackUnchanged_data();
    void saveSettings_textsComeBackUnchanged();
    void saveSettings_keepsEveryLineNotOurs_data();
    void saveSettings_keepsEveryLineNotOurs();
    void saveSettings_failureNamesFile();
    void saveSettings_laterKeysFollowTheSevenInOrder();
    void loadSettings_fallsBack_data();
    void loadSettings_fallsBack();
    void firstStartLanguage_isTheSystemsWhenOneOfOurs_data();
    void firstStartLanguage_isTheSystemsWhenOneOfOurs();

    // The phone list, where files live (tst_settings_places.cpp)
    void phoneList_readsEveryFieldWithDefaults();
    void phoneList_offersOnlyExistingPictures();
    void phoneList_missingListIsEmpty();
    void phoneList_userFolderComesFirstAndWins();

    void places_portableOrInstalled_data();
    void places_portableOrInstalled();

    // The language tables (tst_settings_language.cpp)
    void codePage_bytes_data();
    void codePage_bytes();
    void codePage_everyByteRoundTrips();
    void languageTable_structure_data();
    void languageTable_structure();
    void languageTable_sampleRows_data();
    void languageTable_sampleRows();
    void languageTable_sameFiltersAndSplitRowsEverywhere();
    void languageTable_missingTableThrowsAndKeepsRows();
    void expandLineBreaks_data();
    void expandLineBreaks();

    // The settings dialog (tst_settings_dialog.cpp)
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
    void dialog_cancelAndEscapeStoreNothing_data();
    void dialog_cancelAndEscapeStoreNothing();

    // What the main window does after the dialog (tst_settings_outcome.cpp)
    void outcome_data();
    void outcome();
    void outcome_afterCancelledDialog();

private:
    // Filled by initTestCase and only read afterwards. A test that needs another language loads a
    // table of its own, so that this one stays English for the tests after it.
    LanguageTable m_english;
};
