/*
 * Declares the supplies tests in three classes, for rules, reports and the form, whose private
 * slots Qt Test calls by itself in the order they are declared.
 */
#pragma once

#include "TestCase.h"

class TestSuppliesRules : public TestCase {
    Q_OBJECT
private slots:
    /* Qt Test pairs a slot with its table by the _data ending, so both must be renamed together;
       the test then runs once for each row. */
    void inputRules_data();
    void inputRules();
    void stockBelowMinimumAndShoppingList_data();
    void stockBelowMinimumAndShoppingList();
    void reportFormula_data();
    void reportFormula();
};

class TestSuppliesReports : public TestCase {
    Q_OBJECT
private slots:
    void everyTemplateRenders();
    void shoppingListAsText();
};

class TestSuppliesForm : public TestCase {
    Q_OBJECT
private slots:
    void usersPath();
    void weightHasItsOwnField();
    void numberFieldsRefuseWhatTheyCannotHold_data();
    void numberFieldsRefuseWhatTheyCannotHold();
    void unsavedEditsKeptAfterTools_data();
    void unsavedEditsKeptAfterTools();
    void suppliersSharedWithWineCellar();
    void reportNarrowing();
    void pictureAndSoundButtons();
    void pendingPreview();
    void supplierSelectionTakesBothSlots_data();
    void supplierSelectionTakesBothSlots();
    void suppliersListShowsNamesWhole();
    void accessKeysOfTheHiddenListPage();
    void nameListChoosesBlankAndKeepsChoice();
};
