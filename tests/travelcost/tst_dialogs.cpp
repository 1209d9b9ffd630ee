#include "tst_travelcost.h"

#include <QtTest>

void TestTravelDialogs::userDataStoresTypedFields() { QSKIP("later"); }
void TestTravelDialogs::currencyDialogStoresCountriesAndPeriod() { QSKIP("later"); }
void TestTravelDialogs::perDiemAnswersBrackets_data() { QSKIP("later"); }
void TestTravelDialogs::perDiemAnswersBrackets() { QSKIP("later"); }
void TestTravelDialogs::perDiemCloseBoxGivesNoAnswer() { QSKIP("later"); }
void TestTravelDialogs::perDiemEditStoresRates() { QSKIP("later"); }
void TestTravelDialogs::receiptShowsAndConvertsAmounts() { QSKIP("later"); }
void TestTravelDialogs::receiptRefusedAmountRestoresOwnText() { QSKIP("later"); }
void TestTravelDialogs::receiptZeroFactorKeepsHomeAmount() { QSKIP("later"); }
void TestTravelDialogs::receiptNewStartsEmptyAndCloseBoxStores() { QSKIP("later"); }
