/*
 * Declares the depot module's six test suites. Qt Test finds the private slots through the
 * meta-object, which is why each class needs Q_OBJECT, and runs them in the order they stand here.
 * A slot whose name ends in _data is not a test itself: it fills the rows for the slot of the same
 * name, so the two must be renamed together.
 */
#pragma once

#include "TestCase.h"

class TestDepotPrices : public TestCase {
    Q_OBJECT
private slots:
    void positionResult_data();
    void positionResult();
    void resultBoxes();
    void unreadablePriceSkipsOnlyItsResult();
    void convertedPrice_data();
    void convertedPrice();
    void boxKeys_data();
    void boxKeys();
};

/* Each test that converts does so on its own fresh database, because a converted database refuses
   every further run. */
class TestEuroConversion : public TestCase {
    Q_OBJECT
private slots:
    void rateListAndStatement();
    void dividesEveryCurrencyFieldOnce();
    void secondRunRefused();
    void factorRefused_data();
    void factorRefused();
    void failingTableLeavesDatabaseUnchanged();
};

class TestDepotDialogs : public TestCase {
    Q_OBJECT
private slots:
    void converterWindowRunsOnceAndRefusesTheSecondRun();
    void converterWindowRefusesFactorZero();
    void converterWindowKeepsItsUpperPartWhole();
    void priceConversionStoresProducts();
    void priceConversionWithUnknownKeyWritesNothing();
    void priceConversionClosedUnchangedWritesNothing();
};

class TestDepotReports : public TestCase {
    Q_OBJECT
private slots:
    void requests_data();
    void requests();
    void templatesRenderWithApostropheTitles();
};

class TestDepotLists : public TestCase {
    Q_OBJECT
private slots:
    void webAddress_data();
    void webAddress();
    void openAddress_data();
    void openAddress();
    void newEntriesAndDelete();
    void companyAmounts();
};

/* No test takes over a form or a database from another; each sets up its own fixture, so a single
   one can be run alone. */
class TestDepotForm : public TestCase {
    Q_OBJECT
private slots:
    void sizeHoldsOnEveryPage();
    void noTextCut();
    void titleChoiceTakesInChangedTitles();
    void titleListsReadWhenFirstNeeded_data();
    void titleListsReadWhenFirstNeeded();
    void usersPath();
    void mediaButtons_data();
    void mediaButtons();
    void movingAtTheEnds();
    void noRecordNavigatorInView();
    void resultsOnThePage();
    void selectionAndSort();
    void currencyButtonShowsConvertedPrices();
    void listDeleteTakesOnlyTheChosen_data();
    void listDeleteTakesOnlyTheChosen();
    void managersPage();
    void onlineQuote_data();
    void onlineQuote();
    void tableEditorClosesTheForm();
    void pendingPrintPreview();
    void closingStoresListEdits();
    void pictureChosenOrDropped();
    void largePictureShownScaled();
    void sortAfterActivationShowsAll();
    void reportPage_data();
    void reportPage();
    void pendingNewEntry();
    void enterMovesOn_data();
    void enterMovesOn();
    void linkManagerAreas();
    void exportOfTheSelection();
};
