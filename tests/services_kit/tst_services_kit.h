/*
 * Declares one test class whose slots check field pages, placed dialogs, room for texts,
 * selections and shared pieces of the kit. Their bodies are spread over several source files that
 * include this header, grouped by subject. Qt Test finds the slots through the class's meta-object
 * and runs them in the order declared here.
 */
#pragma once

#include "TestCase.h"

#include <QObject>

// A new test needs its declaration among the private slots as well as its body; a plain private
// method would compile but not be run.
class ServicesKitTest : public TestCase {
    Q_OBJECT
private slots:
    // field pages
    void fieldPageMakesNamedBoundControls();
    void fieldPageKeepsTheFormsPointers();
    void placedControlsFromATable();
    // A slot ending in _data is not a test of its own: Qt Test calls it first to fill the rows for
    // the slot of the same name without the ending, so the two must be renamed together.
    void fieldPagePlacesCaptions_data();
    void fieldPagePlacesCaptions();
    void fieldsBesideAMemoStayUnderTheirCaptions();
    void typingAndStoringWritesTheRow();
    void lookupShowsTextAndStoresKey();
    void typingStopsAtTheFieldSize();
    void typedLookupKeepsTextTheListLacks();
    void lookupMakesOnlyTheTypingLineItKeeps();
    void numberFieldStorable_data();
    void numberFieldStorable();

    // fixed-size dialogs and focus order
    void placedControlsFromTable();
    // The placed tests build their controls from a table of rows and compare geometry in twips
    // converted to pixels.
    void placedRowsOfOwnKindsArraysAndHidden();
    void placedFramesKeepTheirControlsInside();
    void focusOrderFollowsTheList();

    // room for texts
    void listBoxTakesFreeRoom_data();
    void listBoxTakesFreeRoom();
    void formGrowsAtLoadForItsBoxes();
    void shortListShowsItsLongestEntry();
    void formGrowsOnceForWhatItsFirstActivationFills();
    void placedBoxGrowsUpToItsNeighbour();
    void shownValueTakesRoomTypedBoxScrolls();

    // selection
    void selectionStateAppliesClearsAndSorts();
    void selectionStateSetsNoStaleParameter();
    void selectionStateSortOutlivesSelection();
    void selectionPagePicksAndSorts();
    void selectionPageShowAllClearsDateRange();
    void selectionPageRefusesHalfPeriod();
    void selectionPageQueryBoxes();
    void selectionPageFixedEntriesAndOptions();

    // shared pieces
    void keyedListFillsAndSelects();
    void itemDataListKeepsOrClears_data();
    void itemDataListKeepsOrClears();
    void amountInputChecks();
    void writeTogetherIsWholeOrNothing();
    void tablesPageOpensChosenTable();
    void mediaPanelFollowsRecord();
    void mediaPanelSoundFileBeforeRecorder_data();
    void mediaPanelSoundFileBeforeRecorder();
    void mediaPanelVoiceOnly();
    void voicePanelFollowsRecord();
    void recordMediaPanelLeavesFramesToTheForm();
    void reportPageChecksBeforeRunning();
    void tablesPageWithNoneChosen();
    void reportPageWithItsOwnPreview();
    void reportPageEntriesStayChosen();
    void reportPageHintActivatesTheForm();
    void windowsOfALibraryLoadedOnFirstUse();
    void recordWindowsAndEntryArgumentsOnFirstUse();
};
