/*
 * Runs the four media library suites under one QApplication, returning RunSuites' result.
 */
#include "RunSuites.h"
#include "tst_medialibrary.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestMediaLayout, TestMediaForm, TestMediaCd, TestMediaReports>(argc, argv);
}
