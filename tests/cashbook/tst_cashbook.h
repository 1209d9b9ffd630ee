#pragma once

#include "TestCase.h"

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

};
