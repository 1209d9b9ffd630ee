// Times the main window's switch to the household inventory's overview, the
// opening of the inventory form on an item in the middle of the overview,
// its move to the next item and the opening of the damage page, on the
// generated household (or a fresh program database topped up with items).
//
//   bench_inventory [--db <file made by bench/make-household-db>] [--items N] [--reps N]
//
// Either way the items are topped up to N (2,000 when not given) first.

#include "app/frmMain.h"
#include "common/BenchDatabase.h"
#include "common/BenchForm.h"
#include "common/Runs.h"
#include "modules/inventory/InventoryRegistration.h"

#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/schema/Schema.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// An empty db asks for a fresh program database. The item count is a lower limit, not an exact
// size.
struct Options {
    QString db;
    int items = 2000;
    int reps = kDefaultReps;
};

// A value that is no number converts to 0 and is raised to 1, so "--items x" asks for one item. A
// flag without a value at the end is ignored.
Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--db"))
            o.db = args[i + 1];
        else if (args[i] == QLatin1String("--items"))
            o.items = qMax(1, args[i + 1].toInt());
    }
    o.reps = RepsFrom(args);
    return o;
}

// The table name goes into the SQL as it stands, so pass only fixed names, as the callers here do.
qint64 count(const db::Database& d, const QString& table)
{
    return d.OpenRecordset(QStringLiteral("SELECT count(*) FROM ") + table, db::dbOpenSnapshot).value(0).toLongLong();
}

// Adds only what is missing and deletes nothing: 1500 items with 2000 wanted gives 500 inserts,
// while 5000 items stay as they are.
void topUpItems(const db::Database& d, int wanted)
{
    // The fixed seed repeats the same sequence, so equal starting databases are topped up with
    // equal items.
    QRandomGenerator rng(909);
    // One transaction around the loop, as a commit per row would make the top-up far slower.
    db::Transaction t(d);
    // bounded(n) stays below n, so places and categories run from 1 to 10 and are written without
    // being looked up. The year part lies between 10 and 29 and thus has two digits, which makes
    // '20%6' a full year from 2010 to 2029.
    for (qint64 i = count(d, QStringLiteral("tblHaushalt")); i < wanted; ++i)
        d.Execute(QStringLiteral("INSERT INTO tblHaushalt (Bezeichnung, StandortID, KategorieID, EKPreis, Zeitwert, "
                                 "Garantieende) VALUES ('Gegenstand %1', %2, %3, %4, %5, '20%6-06-30')")
                      .arg(rng.bounded(100000))
                      .arg(1 + rng.bounded(10))
                      .arg(1 + rng.bounded(10))
                      .arg(rng.bounded(200000) / 100.0)
                      .arg(rng.bounded(100000) / 100.0)
                      .arg(10 + rng.bounded(20)));
    t.commit();
}

// Everything runs on one main window, whose overview supplies the record for the form. The texts
// are printed only at the end, from values copied out before the window is deleted.
void bench(const QString& path, const QString& folder, int reps)
{
    // Folder and path are global settings and have to be in place before the main window is
    // created.
    settings::SetSettingsFolder(folder);
    basConstants::gsDBPath = path;
    inventory::RegisterForms();
    frmMain* main = frmMainForm.get();
    main->resize(1280, 1024);
    main->show();
    QCoreApplication::processEvents();
    const Runs switching = Measure(
        reps,
        [&] {
            qint16 today = 0;
            main->SomethingClicked(today);
        },
        [&] {
            qint16 inventory = 9;
            main->SomethingClicked(inventory);
            // Drawing into an image forces the overview to be painted within the measured step,
            // without waiting for a paint event.
            main->grdUebersicht->grab();
        });
    const qint64 rows = main->datPando->Recordset().RecordCount();
    // From the middle there are rows ahead for the steps to the next item.
    main->datPando->Recordset().setAbsolutePosition(rows / 2);
    BenchForm form;
    // Shared by the openings, where it removes the form of the run before, and by the clean-up at
    // the end.
    const auto close = [&] { form.close(); };
    const Runs opening = Measure(reps, close, [&] {
        form = BenchForm::Make(modules::Area::Inventar, main->overview());
        form->Load();
        // The page is chosen before the form is shown, so only this page has to be painted for the
        // figure.
        form.module().SSTab1()->setTab(1);
        form.widget()->show();
        form->RunPendingActivation();
        form.widget()->grab();
    });
    // Read before the steps below move the form on, so that the printed title is the item the form
    // was opened on.
    const QString shown = form ? form.module().txtDefaultFeld()->text() : QString();
    auto* moveNext = form.control<QPushButton>("sftBtnMoveNext");
    const int steps = 20;
    // Times 20 clicks as one run and divides by 20, since a single click is too short to time
    // well.
    const Runs next = Measure(reps, [&] {
        for (int i = 0; i < steps; ++i)
            moveNext->click();
    }).per(steps);
    // Goes back to page 1 first; otherwise page 3 would already be showing from the second run on
    // and there would be nothing to switch.
    const Runs damages = Measure(reps, [&] { form.module().SSTab1()->setTab(1); }, [&] {
        form.module().SSTab1()->setTab(3);
        form.widget()->grab();
    });
    // The form was made on the main window's overview, so it has to go before the window is
    // deleted.
    close();
    main->Timer1->stop();
    delete main;
    std::printf("  switch to the inventory overview (%lld items):  %s ms\n", rows, switching.text().c_str());
    std::printf("  open the inventory form on \"%s\":  %s ms\n", qPrintable(shown), opening.text().c_str());
    std::printf("  next item in the form:  %s ms\n", next.text().c_str());
    std::printf("  damage page shown:  %s ms\n", damages.text().c_str());
    // Only the switch and the opening decide the target; the times for the next item and the
    // damage page are printed for information.
    const bool met = switching.median() < 150 && opening.median() < 150;
    std::printf("  target: switch and open under 150 ms: %s\n", met ? "met" : "NOT met");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Options o = parse(app.arguments());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("inventory.mdb"));
    // The rest works on the file in the temporary folder, so the top-up and the form don't write
    // to the database named on the command line.
    if (!PrepareBenchDatabase(o.db, path, "bench_inventory"))
        return 1;
    {
        db::Database d = db::OpenDatabase(path);
        topUpItems(d, o.items);
        // Brings the added rows from the log into the main file, so that the size printed next
        // includes them.
        d.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        std::printf("bench_inventory: %s, %lld items, %lld damage claims, %.1f MB\n",
                    o.db.isEmpty() ? "fresh program database" : qPrintable(o.db), count(d, QStringLiteral("tblHaushalt")),
                    count(d, QStringLiteral("tblHaushaltsSchaeden")), double(QFile(path).size()) / 1e6);
        // Closed before the bench, which opens the same file through the program's own path.
        d.Close();
    }
    PrintMachine(o.reps);
    bench(path, dir.path(), o.reps);
    return 0;
}
