// mkdb <schema folder> <database file>
// Creates the database from the schema steps where none exists; an existing
// one (perhaps filled by a user) is only brought up to the latest step.

#include "platform/AppError.h"
#include "platform/schema/Schema.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: mkdb <schema folder> <database file>\n";
        return 2;
    }
    try {
        const schema::Steps steps = schema::Steps::Load(args.at(1));
        const auto result = schema::EnsureDatabase(args.at(2), steps);
        QTextStream(stdout) << args.at(2)
                            << (result == schema::UpgradeResult::Upgraded ? " made or upgraded to step " : " is at step ")
                            << steps.LatestVersion() << "\n";
    } catch (const AppError& e) {
        err << "mkdb: error " << e.number() << ": " << e.description() << "\n";
        return 1;
    }
    return 0;
}
