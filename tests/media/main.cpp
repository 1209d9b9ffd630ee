/*
 * Runs the media test suites under one QApplication, which widgets require.
 */
#include "tst_media.h"

#include "RunSuites.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<GridTest, ImagingTest, OptionsTest, ViewerTest, BrowserTest, SlideShowTest>(argc, argv);
}
