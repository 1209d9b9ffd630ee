/*
 * Runs the three picture suites in one process under one QApplication.
 */
#include "RunSuites.h"
#include "tst_pictures.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestPicturesReports, TestPicturesForm, TestPicturesDisc>(argc, argv);
}
