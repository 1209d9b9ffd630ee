#pragma once
// Test classes of this executable; tst_main.cpp runs them one after another.

#include <QObject>

class TestIniFile : public QObject {
    Q_OBJECT
private slots:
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
    void numbers();
    void pathHelpers_data();
    void pathHelpers();
    void selectListText();
};

class TestScrambler : public QObject {
    Q_OBJECT
private slots:
    void roundTripAllCodes();
    void knownValues_data();
    void knownValues();
    void keyHandling();
};

class TestDialogs : public QObject {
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

class TestSoundShell : public QObject {
    Q_OBJECT
private slots:
    void playWave();
    void shellOpen_data();
    void shellOpen();
    void onlyTheGuardOpensUnguarded();
    void logoPicture();
};
