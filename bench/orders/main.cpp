// Times the orders as the user reaches them on a household database: the
// overview switched to module 2 and painted, the orders form opened on an
// order in the middle of the overview and painted, the next order, and
// the "Fällig" selection of the form's list.
//
//   bench_orders [--db <file made by bench/make-household-db>] [--reps N]
//
// Without --db the file is a fresh program database with no orders.

#include "app/frmMain.h"
#include "common/BenchDatabase.h"
#include "common/BenchForm.h"
#include "common/Runs.h"
#include "modules/orders/OrdersRegistration.h"

#include "services/kit/SelectionPage.h"
#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/schema/Schema.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Options {
    QString db;
    int reps = kDefaultReps;
};

Options parse(const QStringList& args)
{
    Options o;
    // Stops one short of the end because args[i + 1] is read, so a trailing --db without a value
    // is ignored. If --db is given twice, the last one wins.
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--db"))
            o.db = args[i + 1];
    o.reps = RepsFrom(args);
    return o;
}

// The table name goes straight into the SQL text, so pass only fixed names. An aggregate without
// GROUP BY yields one row even for an empty table, so value(0) needs no check for a row.
qint64 count(const QString& path, const char* table)
{
    db::Database d = db::OpenDatabase(path);
    db::Recordset rs = d.OpenRecordset(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table), db::dbOpenSnapshot);
    return rs.value(0).toLongLong();
}

bool benchForm(const QString& path, const QString& folder, int reps)
{
    settings::SetSettingsFolder(folder);
    basConstants::gsDBPath = path;
    orders::RegisterForms();
    frmMain* main = frmMainForm.get();
    main->resize(1280, 1024);
    main->show();
    QCoreApplication::processEvents();
    // Going back to module 0 before each run makes the timed step a real change of overview. The
    // grab renders the grid within the timing instead of leaving it to a later paint event.
    const Runs switching = Measure(
        reps,
        [&] {
            qint16 today = 0;
            main->SomethingClicked(today);
        },
        [&] {
            qint16 orders = 2;
            main->SomethingClicked(orders);
            main->grdUebersicht->grab();
        });
    const qint64 rows = main->datPando->Recordset().RecordCount();
    // Integer division picks the middle: 301 orders give position 150. main() has already turned
    // away a database without orders.
    main->datPando->Recordset().setAbsolutePosition(int(rows / 2));
    BenchForm form;
    const auto close = [&] { form.close(); };
    // Closing comes before each opening, not after it, so the last run leaves its form open for
    // the measurements below.
    const Runs opening = Measure(reps, close, [&] {
        form = BenchForm::Make(modules::Area::Auktionen, main->overview());
        form->Load();
        form.module().SSTab1()->setTab(1);
        form.widget()->show();
        form->RunPendingActivation();
        form.widget()->grab();
    });
    const QString shown = form ? form.module().txtDefaultFeld()->text() : QString();
    auto* moveNext = form.control<QPushButton>("sftBtnMoveNext");
    const int steps = 20;
    // A single step is short, so each run clicks 20 times and per() brings the figure down to one
    // step: 60 ms a run is 3 ms an order. Runs carry on from where the last one stopped, so the
    // list is not rewound.
    const Runs next = Measure(reps, [&] {
        for (int i = 0; i < steps; ++i)
            moveNext->click();
    }).per(steps);
    auto* due = form.widget()->findChild<QCheckBox*>(QStringLiteral("chkAuswahlFaellig"));
    auto* all = form.widget()->findChild<QCheckBox*>(QStringLiteral("chkAuswahlAlle"));
    const Runs selecting = Measure(reps, [&] { all->click(); }, [&] { due->click(); });
    // The form was made on main's overview, so it is closed before main is deleted.
    close();
    main->Timer1->stop();
    delete main;
    std::printf("  switch to the orders overview (%lld orders):  %s ms\n", rows, switching.text().c_str());
    std::printf("  open the orders form on \"%s\":  %s ms\n", qPrintable(shown), opening.text().c_str());
    std::printf("  next order in the form:  %s ms\n", next.text().c_str());
    std::printf("  the due orders selected on the list page:  %s ms\n", selecting.text().c_str());
    // Only the switch and the opening decide the result, by their medians; the other two figures
    // are just printed.
    const bool met = switching.median() < 150 && opening.median() < 150;
    std::printf("  target: switch and open under 150 ms: %s\n", met ? "met" : "NOT met");
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Options o = parse(app.arguments());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orders.mdb"));
    if (!PrepareBenchDatabase(o.db, path, "bench_orders"))
        return 1;
    std::printf("bench_orders: %s, %lld orders, %lld providers, %.1f MB\n",
                o.db.isEmpty() ? "fresh program database" : qPrintable(o.db), count(path, "tblAuktionen"),
                count(path, "tblAuktionsAnbieter"), double(QFile(path).size()) / 1e6);
    PrintMachine(o.reps);
    // Exit code 2 keeps an empty database apart from 1, which means a failed preparation or a
    // missed target.
    if (count(path, "tblAuktionen") == 0) {
        std::fprintf(stderr, "bench_orders: the database holds no orders; pass a household with --db\n");
        return 2;
    }
    return benchForm(path, dir.path(), o.reps) ? 0 : 1;
}
