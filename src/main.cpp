/*
 * Sets up the Qt application with its style and names, then returns the result of basStartup::Run
 * as the exit code.
 */
#include "app/basStartup.h"
#include "platform/ui/LazyIconStyle.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(new LazyIconStyle);
    QApplication::setApplicationName(QStringLiteral("Velunda"));
    QApplication::setOrganizationName(QStringLiteral("VELUNDA"));
    return basStartup::Run();
}
