/*
 * Hands the four recipe suites to RunSuites under one QApplication.
 */
#include "RunSuites.h"
#include "tst_recipes.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestRecipeForm, TestRecipeRules, TestRecipeMenus, TestRecipeReports>(argc, argv);
}
