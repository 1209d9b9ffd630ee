/*
 * Declares four Qt Test classes for the recipe form, its rules, menus and reports. Qt Test runs
 * each private slot as a test, in the order declared here. A slot whose name ends in _data does
 * not count as a test: it fills the table from which the slot of the same name is then run, once
 * per row.
 */
#pragma once

#include "TestCase.h"

class TestRecipeForm : public TestCase {
    Q_OBJECT
private slots:
    void usersPath();
    void deletedRecipeLeavesNoMenuAssignment();
    void notesStoredOnAccept();
    void notesWithoutRecipeSaySo();
    void pageControlsAndTexts();
};

class TestRecipeRules : public TestCase {
    Q_OBJECT
private slots:
    /* Qt Test pairs this with the test below by name alone, so rename both together. */
    void personsAndHoursKeys_data();
    void personsAndHoursKeys();
    void blankPersonsAndHoursBecomeZero();
    void nameStopsAtFifty();
    void freeSearchHostileText_data();
    void freeSearchHostileText();
    void selectionsAndSort();
};

class TestRecipeMenus : public TestCase {
    Q_OBJECT
private slots:
    void composerAnswers();
    void composerWithoutMenuAnswers3021();
    void composerKeepsNameTypedBeforeCloseBox();
    void composerHoldsPastedTextToItsField_data();
    void composerHoldsPastedTextToItsField();
    void newMenuAndDelete();
    void menuDeleteIsOneTransaction();
    void detailsViewerShowsMarkedRecipe();
    void menuAndRecipeViewersShowTheirTextsWhole();
    void detailsViewerShowsNothingForUnknownRecipe();
};

class TestRecipeReports : public TestCase {
    Q_OBJECT
private slots:
    void options_data();
    void options();
    void singleRecipeAlwaysToPreview();
    void everyTemplateRenders();
    void categoryListAsText();
    void clearedAuthorJoinsRecipesWithoutOne();
};
