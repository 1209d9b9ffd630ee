/*
 * Declares the inventory test classes in one header, because their bodies are spread over separate
 * source files. Qt Test runs the private slots in the order they are declared here. A slot ending
 * in _data is not a test itself: it fills the table from which the slot of the same name is then
 * run, once per row.
 */
#pragma once

#include "TestCase.h"

class TestInventoryRules : public TestCase {
    Q_OBJECT
private slots:
    void proofKind_data();
    void proofKind();
    void lists_data();
    void lists();
};

class TestInventoryReports : public TestCase {
    Q_OBJECT
private slots:
    void everyTemplateRenders();
    void locationListAsText();
};

class TestInventoryForm : public TestCase {
    Q_OBJECT
private slots:
    void usersPath();
    void viewingNeverRewrites();
    void proofKindFollowsTheItem();
    void emptyInventory();
    void mediaButtonsFollowThePaths_data();
    void mediaButtonsFollowThePaths();
    void inputRules_data();
    void inputRules();
    void selectionsAndSort();
    void reportOptions_data();
    void reportOptions();
    void expiredTickSurvives();
    void pendingActions();
    void linkManagerOpened();
    void tableEditorThenClosed_data();
    void tableEditorThenClosed();
};

class TestInventoryDamages : public TestCase {
    Q_OBJECT
private slots:
    void newSaveDelete();
    void deleteQuestionAsAsked_data();
    void deleteQuestionAsAsked();
    void deleteAll();
    void emptyListAnswers();
    void inputRules();
    void pageOpensOnTheList();
    void typedClaimStoredOnClosing();
    void closedWhileAddingStays();
};
