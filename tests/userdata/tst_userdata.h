/*
 * Declares two suites whose private slots QtTest runs one by one, in the order they are declared.
 * A slot ending in _data is no test of its own: it fills the rows for the slot of the same name
 * without that ending, which then runs once per row.
 */
#pragma once

#include "TestCase.h"

class TestUserDataRules : public TestCase {
    Q_OBJECT
private slots:
    /* The two slots are tied by name alone, so renaming one means renaming the other. */
    void sealedRoundTrip_data();
    void sealedRoundTrip();
    void sealedValueOpensOnlyInItsPlace();
    void verifier_data();
    void verifier();
    void keyFollowsPasswordAndSalt();
    void storedCostRead_data();
    void storedCostRead();
    void oldRowRecognised_data();
    void oldRowRecognised();
    void delayGrows();
    void realDelayWaits();
};

class TestUserDataForm : public TestCase {
    Q_OBJECT
private slots:
    void sizeHoldsOnEveryPage();
    void usersPath();
    void everySecretRoundTrip();
    void wrongPasswordRefused_data();
    void wrongPasswordRefused();
    void databaseHoldsNoSecret();
    void oldRowConverted_data();
    void oldRowConverted();
    void sameNameEachReachable();
    void logOutClearsControls_data();
    void logOutClearsControls();
    void typedLength_data();
    void typedLength();
    void deleteAsksMasked_data();
    void deleteAsksMasked();
    void nameWrittenOnClose();
    void noNewUserWithoutEncryption();
    void passwordsUpTo128_data();
    void passwordsUpTo128();
    void passwordOver128Refused();
    void deleteRefusedKeepsUser_data();
    void deleteRefusedKeepsUser();
};
