#include "RunSuites.h"
#include "ImportValues.h"
#include "Suites.h"

#include <QApplication>

// Each test program of this folder runs the suites its EXCHANGE_SUITES
// names (CMakeLists.txt); every program holds all of them, so each hands
// over any child process a suite starts.
int main(int argc, char** argv)
{
    // The stand-in helper starts without a display, as the helper does.
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == StandInReaderArgument()) {
        QCoreApplication helper(argc, argv);
        return RunStandInReader(helper.arguments());
    }
    // The import whose memory is measured starts without a display too.
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == ImportMemoryChildArgument()) {
        QCoreApplication child(argc, argv);
        return RunImportMemoryChild(child.arguments());
    }
    QApplication app(argc, argv);
    if (app.arguments().value(1) == UpdateChildArgument())
        return RunUpdateChild(app.arguments());
    if (app.arguments().value(1) == MainClosedChildArgument())
        return RunMainClosedChild(app.arguments());
    if (app.arguments().value(1) == FuzzChildArgument())
        return RunFuzzChild(app.arguments());
    return RunSuites<EXCHANGE_SUITES>(argc, argv);
}
