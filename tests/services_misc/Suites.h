/*
 * Declares the Qt Test classes that one executable runs, plus the entry point for a child process
 * of the skipped error tests. Qt Test calls the private slots of a class in the order they are
 * declared here. A slot whose name ends in _data is not a test itself: it fills the table for the
 * slot of the same name without that suffix, which then runs once per row.
 */
#pragma once
// Test classes of this executable; tst_main.cpp runs them one after another.

#include "TestCase.h"

#include <QObject>

class TestIniFile : public TestCase {
    Q_OBJECT
private slots:
    // Qt Test finds a table by its name alone, so renaming one slot of such a pair without the
    // other leaves QFETCH without its columns.
    void rewrite_data();
    void rewrite();
    void readValue_data();
    void readValue();
    void nameLists_data();
    void nameLists();
    void missingFile();
    void failedWriteKeepsFile();
    void blanksAroundPath();
    void codePageAndLineEnds();
    void encodingFollowsContent_data();
    void encodingFollowsContent();
    void numbers();
    void pathHelpers_data();
    void pathHelpers();
    void selectListText();
};

class TestScrambler : public TestCase {
    Q_OBJECT
private slots:
    void roundTripAllCodes();
    void knownValues_data();
    void knownValues();
    void keyHandling();
};

class TestDialogs : public TestCase {
    Q_OBJECT
private slots:
    void printHintStoresChoice();
    void printHintShowsStoredChoice_data();
    void printHintShowsStoredChoice();
    void errorListShowsLastError();
    void showJetErrorsWithoutErrors();
    void showJetErrorsListsEngineErrors();
    void taskNotes_data();
    void taskNotes();
    void placementOverMainWindow();
};

class TestSoundShell : public TestCase {
    Q_OBJECT
private slots:
    void playWave();
    void shellOpen_data();
    void shellOpen();
    void onlyTheGuardOpensUnguarded();
    void logoPicture();
};

class TestSkippedErrors : public TestCase {
    Q_OBJECT
private slots:
    void skipIsRecordedAndLogged_data();
    void skipIsRecordedAndLogged();
    void silencedAreaStillRecords();
    void errorListShowsTheSkippedError();
    void fixtureFailsOnUndeclaredWarnings();
};

// Child mode of fixtureFailsOnUndeclaredWarnings: runs test functions that
// do or do not declare the errors they skip.
int RunSkippedErrorProbe(int argc, char** argv);
