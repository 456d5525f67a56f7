#pragma once

#include "PhoneFixtures.h"

class TestPhone : public QObject
{
    Q_OBJECT
private slots:
    // Arial is measured in Liberation Sans, made to its measures, where Arial itself is
    // missing (Linux and the test fonts under Wine); Linux's font setup picks it so too.
    void initTestCase()
    {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    }

    // Phone shape and window places (tst_phone.cpp)
    void phoneShape_takesRunsOfNonZeroAlpha_data();
    void phoneShape_takesRunsOfNonZeroAlpha();
    void placeBeside_keepsPhoneOnMainScreen_data();
    void placeBeside_keepsPhoneOnMainScreen();
    // The phone window and its menu (tst_phone_window.cpp)
    void show_sizesWindowToPictureAndPlacesScreen();
    void show_placesAgainOnlyAfterHiding();
    void show_unloadablePhoneKeepsWindowHidden_data();
    void show_unloadablePhoneKeepsWindowHidden();
    void show_readsPhoneListAsItIsNow();
    void menu_offersExistingPicturesInFileOrder();
    void menu_isFilledWhenFirstWantedFromTheListAtStart();
    void pmClick_ampersandStillSelectsPhone();
    void pmClick_samePhoneDoesNothing();
    void pmClick_otherPhoneReloadsAndPlacesAgain();
    void pmClick_unloadablePhoneHidesWindow();
    void menu_marksCurrentPhone();
    void phoneMenuGroups_keepEveryMenuShort_data();
    void phoneMenuGroups_keepEveryMenuShort();
    void menu_longListOpensInShortSubmenus();
    void screenImage_showsLogoUntilFirstScreen();
    // The main window with the phone window (tst_phone_mainwindow.cpp)
    void main_activationFollowsCheckImage();
    void main_showInPhoneFrameReachesHiddenWindow();
    void main_settingsDialogOutcome_data();
    void main_settingsDialogOutcome();
    void main_mmAboutClickShowsAboutBoxModally();
    // The about box (tst_phone_about.cpp)
    void about_showsEnglishTexts();
    void about_labelPlacesAndFonts_data();
    void about_labelPlacesAndFonts();
    void about_linkEndsTheDescription_data();
    void about_linkEndsTheDescription();
    void about_linkOpensAddressAndStaysOpen();
    void about_closes_data();
    void about_closes();
};
