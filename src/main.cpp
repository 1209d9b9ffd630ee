#include "app/basStartup.h"
#include "app/frmMain.h"

#include <QApplication>
#include <QTimer>

namespace {
// Tests of the whole program close it right after its start, as a user
// would: VELUNDA_CLOSE_AFTER_START=window (the close box) or =menu
// ("Beenden"). A line on the log marks the moment of the close request.
void closeAfterStartWhenAsked()
{
    const QString how = qEnvironmentVariable("VELUNDA_CLOSE_AFTER_START");
    frmMain* main = frmMainForm.loaded();
    if (how.isEmpty() || !main)
        return;
    QTimer::singleShot(0, main, [main, how] {
        qInfo("Close request after start (%s)", qPrintable(how));
        if (how == QLatin1String("menu"))
            main->mnuExit->trigger();
        else
            main->close();
    });
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velunda"));
    QApplication::setOrganizationName(QStringLiteral("VELUNDA"));
    if (!basStartup::Main())
        return 0;
    closeAfterStartWhenAsked();
    const int result = app.exec();
    // The main window's data controls hold the last recordsets: releasing
    // them closes the database file cleanly before the process ends.
    delete frmMainForm.loaded();
    return result;
}
