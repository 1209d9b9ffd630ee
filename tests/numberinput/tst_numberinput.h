/*
 * Declares a Qt Test suite on input that number fields cannot hold; each test slot runs once for
 * every row its _data partner adds.
 */
#pragma once

#include "TestCase.h"

class TestNumberInput : public TestCase {
    Q_OBJECT
private slots:
    /* Qt Test pairs the two by name, so renaming one alone leaves the test without rows. */
    void closingDropsWhatTheFieldCannotHold_data();
    void closingDropsWhatTheFieldCannotHold();
    void clickOnZurueckClosesOverWhatTheFieldCannotHold_data();
    void clickOnZurueckClosesOverWhatTheFieldCannotHold();
    void clickOnDialogCloseClosesOverWhatTheBoxCannotHold_data();
    void clickOnDialogCloseClosesOverWhatTheBoxCannotHold();
    void movingRefusesWhatTheFieldCannotHold_data();
    void movingRefusesWhatTheFieldCannotHold();
    void longRefusedTextQuotedShort_data();
    void longRefusedTextQuotedShort();
    void amountsUpToTheLargestStoredExactly_data();
    void amountsUpToTheLargestStoredExactly();
};
