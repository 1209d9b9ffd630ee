/*
 * Declares the trip tests as five Qt Test classes, one each for rules, reports, dialogs, the form
 * and the selection list. Qt Test runs each private slot as a test and finds it through the moc
 * data that Q_OBJECT asks for. A slot ending in _data is not a test: it fills the rows for the
 * slot of the same name without that ending, so both must be renamed together.
 */
#pragma once

#include "TestCase.h"

class TestTripRules : public TestCase {
    Q_OBJECT
private slots:
    void duration_data();
    void duration();
    void costSum_data();
    void costSum();
    void selections();
    void deletingLinksLeavesOtherTrips();
};

class TestTripReports : public TestCase {
    Q_OBJECT
private slots:
    void tripLists_data();
    void tripLists();
    void everyTemplateRendersFromFixture();
};

class TestTripDialogs : public TestCase {
    Q_OBJECT
private slots:
    void notesRoundTrip_data();
    void notesRoundTrip();
    void notesEnterBreaksTheLine();
    void notesPlacement();
    void notesEditABox();
    void documentationStoredWhateverCloses_data();
    void documentationStoredWhateverCloses();
    void documentationWithoutTripWritesNothing_data();
    void documentationWithoutTripWritesNothing();
};

class TestTripForm : public TestCase {
    Q_OBJECT
private slots:
    void sizeHoldsOnEveryPage();
    void noTextCut();
    void usersPath();
    void viewingNeverRewrites();
    void tooLargeCostRefusedOnce();
    void durationFromThePickers_data();
    void durationFromThePickers();
    void deleteTakesTheArchiveLinks();
    void emptyArchive();
    void zoomEditsAComment_data();
    void zoomEditsAComment();
    void cashBookFromTheCostsPage();
    void tabLeadsToTheNextPage_data();
    void tabLeadsToTheNextPage();
};

class TestTripSelection : public TestCase {
    Q_OBJECT
private slots:
    /* Its five rows make selections() run five times, each with a fresh fixture. */
    void selections_data();
    void selections();
    void emptyResultsAndLists();
    void headerSort();
    void sourceTypingLimit();
    void sourceListLearnsATypedSource();
};
