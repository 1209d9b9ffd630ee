#include "RunSuites.h"
#include "Suites.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestSchemaFile, TestSchemaRun, TestOlderImport, TestImportDialog, TestSourceReaders, TestImportSources>(argc, argv);
}
