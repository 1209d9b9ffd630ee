#include "app/basStartup.h"
#include "app/frmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velunda"));
    QApplication::setOrganizationName(QStringLiteral("VELUNDA"));
    if (!basStartup::Main())
        return 0;
    const int result = app.exec();
    // The main window's data controls hold the last recordsets: releasing
    // them closes the database file cleanly before the process ends.
    delete frmMainForm.loaded();
    return result;
}
