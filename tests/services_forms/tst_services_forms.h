/*
 * Declares the slots that Qt Test runs in the order they stand here: module forms first, then
 * deleting, then input checks. A slot ending in _data runs before the slot of the same name
 * without that ending and fills the table of rows that one is repeated for. A slot without such a
 * partner runs once.
 */
#pragma once

#include "TestCase.h"

#include <QObject>

class ServicesFormsTest : public TestCase {
    Q_OBJECT
private slots:
    // module form
    void opensOnOverviewRow_data();
    void opensOnOverviewRow();
    void movesWithOverview();
    void newRecordLandsOnItInSortedQuery();
    void newRecordDefaultsByFormName();
    void unloadStoresAndReports();
    void fitsSmallMainWindowAtOrigin();
    void dataErrorsAnsweredByTheBase_data();
    void dataErrorsAnsweredByTheBase();
    void frameFromItsValues_data();
    void frameFromItsValues();
    void frameWithoutRecordButtons();
    void buildOrderBySql_data();
    void buildOrderBySql();
    void hasEntries();
    void showEntryCount();

    // deleting
    void deleteShownRecords_data();
    void deleteShownRecords();
    void deleteRefusedByTheDatabase_data();
    void deleteRefusedByTheDatabase();
    void confirmDeleteDependents_data();
    void confirmDeleteDependents();

    // input checks
    void checkCurrencyInput_data();
    void checkCurrencyInput();
    void checkDateInput_data();
    void checkDateInput();
    void checkNumericKey_data();
    void checkNumericKey();
    void formatAmountField();
    void pathHelpers_data();
    void pathHelpers();
};
