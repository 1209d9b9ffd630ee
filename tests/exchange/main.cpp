#include "RunSuites.h"
#include "ImportValues.h"
#include "Suites.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The stand-in helper starts without a display, as the helper does.
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == StandInReaderArgument()) {
        QCoreApplication helper(argc, argv);
        return RunStandInReader(helper.arguments());
    }
    QApplication app(argc, argv);
    if (app.arguments().value(1) == UpdateChildArgument())
        return RunUpdateChild(app.arguments());
    if (app.arguments().value(1) == FuzzChildArgument())
        return RunFuzzChild(app.arguments());
    return RunSuites<TestSchemaFile, TestSchemaRun, TestOlderImport, TestImportDialog, TestDatabaseUpdate, TestQueryBuilder, TestExchangeWindows, TestSourceReaders, TestImportSources, TestHostileSources, TestImportValues, TestReadingHelper>(argc, argv);
}
