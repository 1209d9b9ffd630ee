/*
 * Declares the test classes that exercise the game rules, the level file and the game window. Qt
 * Test calls the private slots in order of declaration. A slot ending in _data is no test itself:
 * it runs before its namesake and supplies the rows that one fetches.
 */
#pragma once

#include "TestCase.h"

class TestBricksRules : public TestCase {
    Q_OBJECT
private slots:
    void fullRows_data();
    void fullRows();
    void levelBonus_data();
    void levelBonus();
    void rankThresholds_data();
    void rankThresholds();
    void restartLevel_data();
    void restartLevel();
    void levelValuesClamped();
    void oneSeededGenerator();
    void randomLevelAfterTheLast();
    void movesAndRotationsRefused();
    void landingAndGameOver();
};

class TestLevelFile : public TestCase {
    Q_OBJECT
private slots:
    void lineNumber_data();
    void lineNumber();
    void widthAndSpeedFromTheFile_data();
    void widthAndSpeedFromTheFile();
    void rowCharacters();
    void missingOrShortFile();
    void shippedFile();
};

class TestBricksWindow : public TestCase {
    Q_OBJECT
private slots:
    void playsALevelWithTheKeyboard();
    void pauseAndLevelSelection();
};
