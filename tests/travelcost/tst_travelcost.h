/*
 * Declares the travel cost suites. Qt Test finds the private slots through the meta-object and
 * runs them in the order they are declared. A slot whose name ends in _data isn't a test itself:
 * it fills the rows for the test of the same name, which then runs once per row.
 */
#pragma once

#include "TestCase.h"

class TestTravelRules : public TestCase {
    Q_OBJECT
private slots:
    /* The pair is matched by name alone. If only one of the two is renamed, the test runs without
       its rows and QFETCH fails. */
    void alternativePeriod_data();
    void alternativePeriod();
    void settingsPickTheCurrentCountry();
    void missingSettingsRowIsCreatedWithHint();
    void conversion_data();
    void conversion();
    void readNumber_data();
    void readNumber();
    void amountCheck_data();
    void amountCheck();
    void newReceiptTakesDepartureAndCountry();
    void totalsOfATrip();
};

/* Q_OBJECT is needed in each suite; without it the slots are unknown to the meta-object and would
   not be run. */
class TestTravelReports : public TestCase {
    Q_OBJECT
private slots:
    void tripLists_data();
    void tripLists();
    void reportPeriod_data();
    void reportPeriod();
    void costReports_data();
    void costReports();
    void everyTemplateRendersFromFixture();
};

class TestTravelDialogs : public TestCase {
    Q_OBJECT
private slots:
    void userDataStoresTypedFields();
    void currencyDialogStoresCountriesAndPeriod();
    void perDiemAnswersBrackets_data();
    void perDiemAnswersBrackets();
    void perDiemCloseBoxGivesNoAnswer();
    void perDiemEditStoresRates();
    void receiptShowsAndConvertsAmounts();
    void receiptRefusedAmountRestoresOwnText();
    void receiptZeroFactorKeepsHomeAmount();
    void receiptNewStartsEmptyAndCloseBoxStores();
    void vehiclesProtectPlaceholderAndRefuseDuplicates();
    void stationsNewDeleteAndQuestions();
    void documentationStoredOnEsc();
};

/* A new check only has to be added as a private slot here. The names initTestCase, init, cleanup
   and cleanupTestCase are reserved by Qt Test for its own hooks. */
class TestTravelForm : public TestCase {
    Q_OBJECT
private slots:
    void sizeHoldsOnEveryPage();
    void usersPath();
    void deletingATripAsksBothFirst_data();
    void deletingATripAsksBothFirst();
    void receiptButtonsWithoutReceipt();
    void navigationStopsAtTheEnds();
    void odometerFollowsThePlate_data();
    void odometerFollowsThePlate();
    void reportChoicesSurviveThePrintHint();
    void reportListsLoseTheirChoiceOnAMove();
    void reportListsTakeInChangedData();
    void reportTripListFilledBeforeItsPageShows_data();
    void reportTripListFilledBeforeItsPageShows();
    void reportTripListWaitingTakesInChangedData();
    void selectionAndSort();
    void sortOutlivesChoiceExportUnsorted();
    void tablesAndArchives();
    void emptyModuleAnswersWithTheHint();
    void advanceBox_data();
    void advanceBox();
    void pendingNewEntry();
    void allowancesShownAsAmounts();
    void noTextCut();
};
