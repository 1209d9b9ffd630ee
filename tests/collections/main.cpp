/*
 * Runs the collection suites one after another under a single QApplication, which widgets need.
 */
#include "RunSuites.h"
#include "tst_collections.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestCollectionIdentity, TestCollectionSelection, TestCollectionPictures, TestCollectionReports,
                     TestCollectionForm>(argc, argv);
}
