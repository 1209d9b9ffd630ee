/*
 * Declares one Qt Test class whose slots are grouped into settings, scripted dialogs, real
 * dialogs, forms, and shell, sound and instance checks. Qt Test finds the private slots through
 * the meta-object and runs them in the order they are declared, so moving a declaration moves the
 * test. A slot ending in _data is not run as a test: it fills a table, and the slot of the same
 * name without that ending then runs once per row.
 */
#pragma once

#include "TestCase.h"

#include <QObject>

class tst_ui : public TestCase {
    Q_OBJECT
private slots:
    // settings
    void settingsRoundTrip_data();
    // The link to settingsRoundTrip_data is the name alone. Renaming one of the two without the
    // other still compiles, but the test then runs without its table.
    void settingsRoundTrip();
    // With no _data partner declared, this runs a single time and has no columns to fetch.
    void settingsFileKeepsBlankKeys();
    void settingsMissingAndDeleted();
    void settingsUnreadableFileSetAside_data();
    void settingsUnreadableFileSetAside();
    void settingsCleanFilesKept_data();
    void settingsCleanFilesKept();
    void settingsNotAFileRefusesSaves();
    void settingsReadOnceUntilChanged_data();
    void settingsReadOnceUntilChanged();

    // dialog script
    void msgBoxRecord_data();
    void msgBoxRecord();
    void scriptFailures_data();
    void scriptFailures();
    void unusedStepsFailAtTheEnd();
    void inputBox_data();
    void inputBox();
    void fileDialogKeepsStateAndCancels();
    void fileDialogMultiSelect();
    void nameFilters_data();
    void nameFilters();

    // real dialogs
    void realMessageBox_data();
    void realMessageBox();
    void realFileDialog();
    void realFileDialogSpeaksGerman();
    void realPasswordBox();
    void realModalFormWaitsUntilClosed();

    // forms
    void activationAfterModalFormsOnly();
    void modelessShowActivatesFromEventLoop();
    void unloadCanBeRefused_data();
    void unloadCanBeRefused();
    void formHolderLoadsFreshAfterUnload();
    void closeDuringWorkWaitsForIt_data();
    void closeDuringWorkWaitsForIt();
    void endingTheProgramEndsTheWork();
    void userCloseInsideDoEventsRefused();
    void refusedCloseIsSaid_data();
    void refusedCloseIsSaid();
    void restoredWindowFitsTheFreeArea_data();
    void restoredWindowFitsTheFreeArea();
    void restoredWindowKeptInTheFreeArea_data();
    void restoredWindowKeptInTheFreeArea();
    void twipsAndGeometry_data();
    void twipsAndGeometry();
    void placementFollowsTheWindowSystem_data();
    void placementFollowsTheWindowSystem();
    void placementOnTheOpenersScreen_data();
    void placementOnTheOpenersScreen();
    void enterAndEscape_data();
    void enterAndEscape();
    void typeAndClickLikeAUser();
    void clickRefusesWhatAUserCannotReach_data();
    void clickRefusesWhatAUserCannotReach();
    void hourglassRestoredOnEveryExit();

    // shell, sound, instance, fixture
    void shellCalls_data();
    void shellCalls();
    void waveLength_data();
    void waveLength();
    void lazyStandardIcons_data();
    void lazyStandardIcons();
    void realSoundStaysSilent_data();
    void realSoundStaysSilent();
    void instanceLock_data();
    void instanceLock();
    void secondProcessSeesTheFirst();
    void fixturePreparesAndRestores();
};
