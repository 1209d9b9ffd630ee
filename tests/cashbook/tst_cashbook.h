/*
 * Declares the cash book's test class, whose private slots Qt Test finds through the meta-object
 * and runs in the order they stand here. A slot ending in _data fills the rows for the slot of the
 * same name without that ending, which then runs once per row. The entry tests build a
 * CashbookFixture each, so they share no vouchers and do not lean on an earlier slot.
 */
#pragma once

#include "TestCase.h"

// A new test has to be declared under private slots, or Qt Test does not call it. Q_OBJECT
// supplies the slot names and has to stay.
class CashbookTest : public TestCase {
    Q_OBJECT

private slots:
    // The form.
    void registeredAndOpensOnOverviewVoucher();
    void opensOwnVouchersFromAnotherModule();
    void voucherViewShowsKind_data();
    void voucherViewShowsKind();
    void movingPastEitherEndStaysOnTheSet();
    void emptyOverviewLeavesViewEmpty();
    void pageFocusAndPendingIncome();
    void reportDateBoxesTakeDateCharacters();
    void voucherViewFocusOrder();
    void sizeHoldsOnEveryPage();
    void noTextCut();


    // Selection and totals.
    void selectionTotals_data();
    void selectionTotals();
    void typeSelectionResetsTheOthers();
    void accountRestrictsEverySelection();
    void accountSelectionSortsWithItsTotals();
    void dateRangeSwapsAndRefuses();
    void exportWritesTheShownVouchers();
    void exportHoldsItsForm_data();
    void exportHoldsItsForm();
    void headerSortTogglesDirection();
    void overallTotalsFollowBookings();
    void deletedRangeRefreshesTotals_data();
    void deletedRangeRefreshesTotals();
    void totalsOfAGrownSet();
    void amountThatIsNoNumberIsNotStored();
    void databaseSumsMatchTheWalk_data();
    void databaseSumsMatchTheWalk();
    void voucherTableSumsMatchTheView_data();
    void voucherTableSumsMatchTheView();
    void onlyAPlainConditionIsReadFromTheTable_data();
    void onlyAPlainConditionIsReadFromTheTable();
    void selectionTotalsOverMixedVouchers();
    void accountTotalsFollowAWrittenVoucher();
    void besideTotalsFollowACommitElsewhere();
    void allTotalsFollowACommitElsewhere();
    void newSelectionCallsOffTheOldTotals();
    void failedReadBesideIsLogged();
    void sumsOfAStatementWithItsSortWrittenAnyWay_data();
    void sumsOfAStatementWithItsSortWrittenAnyWay();
    void sumsBesideReadTextsAsStored();
    void upgradedFileSumsAnAccountFromItsIndex();
    void upgradedFileReadsAnExpenseTypeFromItsIndexes();
    void tableTotalsFollowEveryWrite();
    void tableTotalsOfEveryKindOfAmount_data();
    void tableTotalsOfEveryKindOfAmount();
    void selectionTotalsFollowANewIncome();

    // New entries and the voucher dialog.
    void newExpenseBooksNegatedAmount();
    // Missing input is reported one field at a time: amount, name, account, then type.
    void voucherChecksInOrder();
    void tooLargeAmountRefusedOnce();
    // Compared as a scaled integer, because a comparison of doubles could hide a lost cent.
    void largestAmountBookedExactly();
    void negativeAmountIsRefused();
    // A trigger in the test's own database makes the insert fail.
    void refusedVoucherKeepsInput();
    void pastedTextsStopAtTheirFields();
    // A subject left over on the form must not reach the new voucher.
    void newEntryFromMainWindowOpensIncome();
    // The name has to stay that of its test plus _data, or QFETCH finds no columns.
    void askNewEntryOrExpense_data();
    void askNewEntryOrExpense();

    // Planned payments.
    void plannedListOrderAndFilters();
    void takeoverDeletesTheHandedOverPayment();
    void takeoverWithoutBookingKeepsPayment();
    void plannedPageEmptyListAnswers();
    void recipientFilterLearnsANewRecipient();
    void seriesWindowStaysWhileWriting();
    void pastedPlannedTextsStopAtTheirFields();
    void handedOverTextBeyondItsFieldIsNotCut();

    // Pictures, sounds, tools, reports.
    void pictureChosenStoredAndCancelAsks();
    void soundCancelKeepsCommentUnlessConfirmed();
    void droppedPictureAsksFirst();
    void tableEditorKeyAndClose();
    void deleteShownVouchersOnly();
    void reportRunsToFileWithFormula();

    // A database that refuses writes.
    void refusedStoreKeepsFormAndInput_data();
    void refusedStoreKeepsFormAndInput();
    void refusedPlannedStoreKeepsInput();
    void refusedVoucherSaysWhyInGerman();

    // The user's path through the real form.
    void usersPath();
};
