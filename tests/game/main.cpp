/*
 * Runs three test classes through RunSuites, whose result becomes the exit code.
 */
#include "RunSuites.h"
#include "tst_game.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestBricksRules, TestLevelFile, TestBricksWindow>(argc, argv);
}
