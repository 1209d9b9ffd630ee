/*
 * Declares the five test suites that main() passes to RunSuites. Qt Test finds the tests through
 * the private slots: each slot is run as a test, apart from those ending in _data, which fill the
 * table of rows for the test of the same name. Such a test runs once per row and fetches its
 * columns with QFETCH, so column names and types must agree between the pair.
 */
#pragma once

#include "TestCase.h"

class TestDriveRules : public TestCase {
    Q_OBJECT
private slots:
    void newReceiptIsAVehicleExpenseOfToday();
    void vehicleTypeOfPlate_data();
    void vehicleTypeOfPlate();
    void totalsOfADrive();
    void bookingIntoTheCashBook();
};

/* The receipt dialog by itself, opened without the drive book form around it. Each test makes its
   own fixture, so the tests do not depend on their order. */
class TestDriveDialogs : public TestCase {
    Q_OBJECT
private slots:
    void receiptShowsAndStoresEveryField();
    void receiptKeepsLongerTextsWrittenElsewhere();
    void receiptConvertsBothWays_data();
    void receiptConvertsBothWays();
    void receiptRefusedAmountRestoresOwnText();
    void receiptBadDateKeepsStoredDate();
    void receiptNewKeepsTheFirstAndCloseBoxStores();
    void receiptWithoutHomeCurrencyWarns();
};

class TestDriveVehicles : public TestCase {
    Q_OBJECT
private slots:
    void vehicleShowsAndStoresFields();
    void noTextCut();
    void newVehicleStoredOnlyWhenKept_data();
    void newVehicleStoredOnlyWhenKept();
    void duplicatePlateRefusedWhenTyped();
    void deleteAsksAndKeepsThePlaceholder();
};

class TestDriveReports : public TestCase {
    Q_OBJECT
private slots:
    void driveLists_data();
    void driveLists();
    void costReports_data();
    void costReports();
    void templateNames();
    void everyTemplateRendersFromFixture();
    void reportsWrittenToFile();
    void pageRunsEveryChoiceToPdf_data();
    void pageRunsEveryChoiceToPdf();
    void failedRunAnswers_data();
    void failedRunAnswers();
};

/* The whole drive book form, from single buttons to a user's complete path. Here too each test has
   its own fixture and database copy, and a test that needs a setting writes it itself. */
class TestDriveForm : public TestCase {
    Q_OBJECT
private slots:
    void sizeHoldsOnEveryPage();
    void usersPath();
    void deletingADriveAsksFirst_data();
    void deletingADriveAsksFirst();
    void receiptDeletedOnlyAfterYes_data();
    void receiptDeletedOnlyAfterYes();
    void perDiemOnlyFromOK_data();
    void perDiemOnlyFromOK();
    void reportChoicesSurviveThePrintHint();
    void remindersByType();
    void tablesAndArchives();
    void emptyDriveBookAnswersWithTheHint();
    void newVehicleReachesEveryList();
    void reportPeriod_data();
    void reportPeriod();
    void advanceBox_data();
    void advanceBox();
    void plateGivesType_data();
    void plateGivesType();
    void receiptButtonsWithoutReceipt();
    void emptyDateOffersToday();
    void destinationTakesTheFieldSize();
    void pendingToolbarRequest_data();
    void pendingToolbarRequest();
    void voiceCommentFromFile();
    void allowancesShownAsAmounts();
    void droppedPicturesJoinTheDrive();
    void currencySettingsOfANewReceipt_data();
    void currencySettingsOfANewReceipt();
    void refusedDriveOpensNoReceipt();
};
