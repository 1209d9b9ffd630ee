// Times the totals of one trip (reset, sum over its receipts, read back),
// the opening of the trip form on a trip and its move to the next trip, in
// a program database holding 2,000 trips with 30 receipts each; the form's
// figures beside the bare SQLite read of the overview's trips in the same run.
//
//   bench_travelcost [--trips N] [--receipts N] [--reps N]
//
// Each timed run computes the totals of 50 trips spread over the table; the
// figure is the time of one trip.

#include "common/BenchForm.h"
#include "common/BenchMain.h"
#include "common/Runs.h"
#include "common/SqliteRead.h"

#include "travel/basTravelCost.h"
#include "modules/travelcost/TravelCostRegistration.h"

#include "services/records/ModuleForm.h"
#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/schema/Schema.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QPushButton>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Options {
    int trips = 2000;
    int receipts = 30;
    int reps = kDefaultReps;
};

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--trips"))
            o.trips = qMax(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--receipts"))
            o.receipts = qMax(0, args[i + 1].toInt());
    }
    o.reps = RepsFrom(args);
    return o;
}

void fill(const db::Database& d, const Options& o)
{
    QRandomGenerator rng(1414);
    const QDate first(2007, 1, 1);
    db::Transaction t(d);
    for (int i = 0; i < o.trips; ++i) {
        const QDate departure = first.addDays(i * 7300 / o.trips);
        d.Execute(QStringLiteral("INSERT INTO tblTravelCostReisen (ReiseID, Titel, Abreise, Ankunft, Geschaeftlich) "
                                 "VALUES (%1, 'Reise %1', '%2', '%3', %4)")
                      .arg(i + 1)
                      .arg(departure.toString(Qt::ISODate), departure.addDays(3).toString(Qt::ISODate))
                      .arg(rng.bounded(2) ? -1 : 0));
        for (int r = 0; r < o.receipts; ++r)
            d.Execute(QStringLiteral("INSERT INTO tblTravelCostKosten (ReiseID, Datum, Betrag, Absetzbar, LandIDWaehrung) "
                                     "VALUES (%1, '%2', %3, %4, 2)")
                          .arg(i + 1)
                          .arg(departure.toString(Qt::ISODate))
                          .arg(double(rng.bounded(1, 50000)) / 100.0, 0, 'f', 2)
                          .arg(rng.bounded(2) ? -1 : 0));
    }
    t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Options o = parse(app.arguments());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mdb/travel.mdb"));
    QDir(dir.path()).mkpath(QStringLiteral("mdb"));
    settings::SetSettingsFolder(dir.path());
    basConstants::gsDBPath = path;
    schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)));
    db::Database d = db::OpenDatabase(path);
    fill(d, o);
    std::printf("bench_travelcost: %d trips with %d receipts each, %.1f MB\n", o.trips, o.receipts,
                double(QFile(path).size()) / 1e6);
    PrintMachine(o.reps);

    constexpr int kTripsPerRun = 50;
    bool right = true;
    const Runs r = Measure(o.reps, [&] {
        for (int i = 0; i < kTripsPerRun; ++i) {
            const qint64 trip = 1 + qint64(i) * o.trips / kTripsPerRun;
            const basTravelCost::TripTotals totals = basTravelCost::CalculateCosts(d, trip);
            right = right && totals.all == totals.deductible + totals.notDeductible;
        }
    });
    const Runs one = r.per(kTripsPerRun);
    std::printf("  totals of one trip (reset, sums, read back): %s ms%s\n", one.text("%.2f").c_str(),
                right ? "" : "  WRONG SUMS");
    std::printf("  target: under 20 ms: %s\n", right && one.median() < 20 ? "met" : "NOT met");

    // The trip form, opened on a trip in the middle of the overview.
    BenchMain main(path, QStringLiteral("VELUNDA - Reisekosten"));
    main.datPando->setRecordSource(QStringLiteral("qryTravelCostReisen"));
    main.datPando->Refresh();
    main.datPando->Recordset().setAbsolutePosition(int(main.datPando->Recordset().RecordCount() / 2));
    travelcost::RegisterForms();
    BenchForm form;
    const Runs opening = Measure(o.reps, [&] { form.close(); },
                                 [&] { form = OpenModuleFormOn(modules::Area::TravelCost, main); });
    // The yardstick of this run: the overview's trips read straight through SQLite.
    const SqliteRead bare = ReadWithSqlite(path, {QStringLiteral("SELECT * FROM qryTravelCostReisen")}, o.reps);
    std::printf("  bare SQLite read of the overview's %lld trips: %s ms\n", bare.rows, bare.time.text().c_str());
    PrintBeside("open the trip form on a trip", opening, bare.time, "bare read");
    std::printf("  (target under 100: %s)\n", opening.median() < 100 ? "met" : "NOT met");
    auto* moveNext = form.control<QPushButton>("sftBtnMoveNext");
    const int steps = 20;
    const Runs next = Measure(o.reps, [&] {
        for (int i = 0; i < steps; ++i)
            moveNext->click();
    }).per(steps);
    PrintBeside("next trip (receipts read again)", next, bare.time, "bare read", "%.2f");
    std::printf("  (target under 100: %s)\n", next.median() < 100 ? "met" : "NOT met");
    form.close();
    return right ? 0 : 1;
}
