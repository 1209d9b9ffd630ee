// make_household_db <database file> [--scale <factor>]
// Fills a freshly made program database with a large household of twenty
// years: the figures to measure the program against. Run through
// bench/make-household-db, which makes the empty database first.
// Exit codes: 0 done, 1 failed, 3 made but the overview check failed.

#include "Household.h"
#include "Report.h"
#include "Sql.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <stdexcept>

namespace {

// The file is complete, but an overview query did not show what its table holds.
constexpr int kCheckFailed = 3;

struct Options {
    QString path;
    double scale = 1.0;
};

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--scale") && i + 1 < args.size()) {
            bool ok = false;
            o.scale = args.at(++i).toDouble(&ok);
            if (!ok || o.scale <= 0 || o.scale > 100)
                throw std::invalid_argument("--scale wants a factor above 0, e.g. 0.1");
        } else if (o.path.isEmpty() && !a.startsWith(QLatin1String("--"))) {
            o.path = a;
        } else {
            throw std::invalid_argument("unknown argument " + a.toStdString());
        }
    }
    if (o.path.isEmpty())
        throw std::invalid_argument("usage: make_household_db <database file> [--scale <factor>]");
    return o;
}

using Step = void (*)(const Household&);

struct NamedStep {
    const char* name;
    Step run;
};

// Parents before the rows that point at them.
const NamedStep kSteps[] = {
    {"lists", FillSharedLists}, {"cash book", FillCashbook}, {"addresses", FillAddresses},
    {"insurance", FillInsurance}, {"inventory", FillInventory}, {"supplies", FillSupplies},
    {"orders", FillOrders}, {"media", FillMedia}, {"pictures", FillPictures},
    {"literature", FillLiterature}, {"wines", FillWines}, {"recipes", FillRecipes},
    {"depot", FillDepot}, {"trips", FillTrips}, {"travel expenses", FillTravelCost},
    {"drive book", FillDriveBook}, {"collections", FillCollections}, {"links", FillLinks},
};

void fill(const Household& home)
{
    QTextStream out(stdout);
    for (const NamedStep& step : kSteps) {
        QElapsedTimer timer;
        timer.start();
        step.run(home);
        out << QStringLiteral("  %1 %2 s\n").arg(QString::fromUtf8(step.name), -20).arg(double(timer.elapsed()) / 1000.0, 6, 'f', 2);
    }
}

// Fills the file and prints its tables; returns the seconds taken.
double make(const Options& o)
{
    db::Database database = db::OpenDatabase(o.path);
    Household home;
    home.h = database.handle();
    home.scale = o.scale;
    if (Scalar(home.h, QStringLiteral("SELECT count(*) FROM tblBeleg")) != 0)
        throw std::runtime_error("the database already holds vouchers: give a freshly made one");
    // Nothing to lose if the machine stops half way: write without waiting
    // for the disk and keep the pages in memory, then return to the
    // program's own settings.
    Exec(home.h, "PRAGMA synchronous=OFF");
    Exec(home.h, "PRAGMA cache_size=-131072");
    QElapsedTimer timer;
    timer.start();
    // Indexes are kept up to date row by row, as in a file grown over the
    // years, not built afresh at the end.
    fill(home);
    Exec(home.h, "PRAGMA wal_checkpoint(TRUNCATE)");
    const double seconds = double(timer.elapsed()) / 1000.0;
    Exec(home.h, "PRAGMA synchronous=FULL");
    Exec(home.h, "PRAGMA cache_size=-512");
    PrintTableCounts(home.h);
    database.Close();
    return seconds;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QTextStream out(stdout);
    try {
        const Options o = parse(app.arguments());
        out << "Filling " << o.path << " (scale " << o.scale << ")\n";
        out.flush();
        const double seconds = make(o);
        out << QStringLiteral("Filled in %1 s\n").arg(seconds, 0, 'f', 2);
        out.flush();
        return CheckOverviews(o.path) ? 0 : kCheckFailed;
    } catch (const AppError& e) {
        err << "make_household_db: error " << e.number() << ": " << e.description() << "\n";
    } catch (const std::exception& e) {
        err << "make_household_db: " << e.what() << "\n";
    }
    return 1;
}
