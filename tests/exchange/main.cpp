#include "RunSuites.h"
#include "ImportValues.h"
#include "Suites.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (app.arguments().value(1) == UpdateChildArgument())
        return RunUpdateChild(app.arguments());
    if (app.arguments().value(1) == FuzzChildArgument())
        return RunFuzzChild(app.arguments());
    return RunSuites<TestSchemaFile, TestSchemaRun, TestOlderImport, TestImportDialog, TestDatabaseUpdate, TestQueryBuilder, TestExchangeWindows, TestSourceReaders, TestImportSources, TestHostileSources, TestImportValues>(argc, argv);
}
