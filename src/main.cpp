#include "app/basStartup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velunda"));
    QApplication::setOrganizationName(QStringLiteral("VELUNDA"));
    if (!basStartup::Main())
        return 0;
    return app.exec();
}
