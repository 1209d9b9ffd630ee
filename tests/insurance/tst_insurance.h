/*
 * Declares the insurance tests for the reports, the form and the details as slots that Qt Test
 * finds and runs by itself, in the order given here. A new test needs its declaration under
 * private slots, or it is never called.
 */
#pragma once

#include "TestCase.h"

class TestInsuranceReports : public TestCase {
    Q_OBJECT
private slots:
    /* Qt Test pairs a test with its rows by name: the slot ending in _data runs first and fills
       the table. */
    void reportOption_data();
    void reportOption();
    void companyWithApostrophes_data();
    void companyWithApostrophes();
    void everyTemplateRendersFromFixture();
    void policyListAsText();
};

class TestInsuranceForm : public TestCase {
    Q_OBJECT
private slots:
    void usersPath();
    void detailsButtonFollowsKind_data();
    void detailsButtonFollowsKind();
    void kindChosenSwitchesDetailsAtOnce();
    void companyReportFromForm();
    void pictureButtonsFollowPaths();
    void typedRulesOfMasterData();
    void pendingNewEntryAndPreview();
    void emptyModuleRefusesNames();
    void tableEditorThenClosed();
    void droppedFilesGiveOnePicture();
    void linkManagerOnInsuranceLinks();
    void riskSelectionSearchesEverySlot_data();
    void riskSelectionSearchesEverySlot();
};

class TestInsuranceDetails : public TestCase {
    Q_OBJECT
private slots:
    void showsAndStoresShownPolicy();
    void amountsKeptUnlessEdited();
    void nothingWrittenWithoutPolicy();
    void typedRules();
    void refusedAmountKeepsOldTextWhileFocusMoves_data();
    void refusedAmountKeepsOldTextWhileFocusMoves();
};
