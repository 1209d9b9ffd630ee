// Times the main window's switch to the supplies' overview, the opening of
// the supplies form on a supply in the middle of it and the move to the
// next supply, on the generated household.
//
//   bench_supplies [--db <file made by bench/make-household-db>] [--reps N]
//
// Without --db the file is a fresh program database with 2,000 supplies.

#include "app/frmMain.h"
#include "common/BenchDatabase.h"
#include "common/BenchForm.h"
#include "common/Runs.h"
#include "modules/supplies/SuppliesRegistration.h"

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
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Options {
    QString db;
    int reps = kDefaultReps;
};

// The loop stops one short of the end so that args[i + 1] exists: a trailing --db without a value
// is ignored, and of several the last one counts.
Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--db"))
            o.db = args[i + 1];
    o.reps = RepsFrom(args);
    return o;
}

// Fills 2,000 rows inside one transaction. The modulo terms spread the values: Menge runs 0 to 10
// against a minimum of 5, so rows 0 to 4 of each eleven lie below it, and both IDs run 1 to 9 in
// step.
void fill(const db::Database& d)
{
    db::Transaction t(d);
    for (int i = 0; i < 2000; ++i)
        d.Execute(QStringLiteral("INSERT INTO tblVorrat (Bezeichnung, Menge, Mindestvorratbestand, Lagerort1, "
                                 "KategorieID, GebindeID) VALUES ('Vorrat %1', %2, 5, 'Keller %3', %4, %5)")
                      .arg(i)
                      .arg(i % 11)
                      .arg(i % 7)
                      .arg(1 + i % 9)
                      .arg(1 + i % 9));
    t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Options o = parse(app.arguments());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.mdb"));
    if (!PrepareBenchDatabase(o.db, path, "bench_supplies"))
        return 1;
    // A household given with --db keeps its own supplies; only a fresh database gets the generated
    // ones.
    if (o.db.isEmpty())
        fill(db::OpenDatabase(path));
    // Both paths are set before the main window is created, so that it starts on the temporary
    // settings and the prepared database.
    settings::SetSettingsFolder(dir.path());
    basConstants::gsDBPath = path;
    std::printf("bench_supplies: %s, %.1f MB\n", o.db.isEmpty() ? "fresh program database" : qPrintable(o.db),
                double(QFile(path).size()) / 1e6);
    PrintMachine(o.reps);

    supplies::RegisterForms();
    frmMain* main = frmMainForm.get();
    main->resize(1280, 1024);
    main->show();
    QCoreApplication::processEvents();
    // The first lambda leads away to another module before each run, so that the timed one really
    // has to switch. grab() renders the grid, which brings its painting into the figure.
    const Runs switching = Measure(
        o.reps,
        [&] {
            qint16 today = 0;
            main->SomethingClicked(today);
        },
        [&] {
            qint16 supplies = 18;
            main->SomethingClicked(supplies);
            main->grdUebersicht->grab();
        });
    const qint64 rows = main->datPando->Recordset().RecordCount();
    // With 2,000 supplies this is position 1000, which leaves rows ahead for the moves timed
    // below.
    main->datPando->Recordset().setAbsolutePosition(int(rows / 2));
    BenchForm form;
    const auto close = [&] { form.close(); };
    // Each run closes the previous form outside the timed part. The last one stays open, and the
    // title and the move button are taken from it.
    const Runs opening = Measure(o.reps, close, [&] {
        form = BenchForm::Make(modules::Area::Vorrat, main->overview());
        form->Load();
        form.module().SSTab1()->setTab(1);
        form.widget()->show();
        form->RunPendingActivation();
        form.widget()->grab();
    });
    const QString shown = form ? form.module().txtDefaultFeld()->text() : QString();
    auto* moveNext = form.control<QPushButton>("sftBtnMoveNext");
    const int steps = 20;
    // Nothing moves back between runs, so each goes on 20 supplies from where the last one ended;
    // per(steps) gives the time of a single move.
    const Runs next = Measure(o.reps, [&] {
        for (int i = 0; i < steps; ++i)
            moveNext->click();
    }).per(steps);
    // The form was made on the main window's overview, so it is closed before that window is
    // deleted.
    close();
    main->Timer1->stop();
    delete main;
    std::printf("  switch to the supplies overview (%lld supplies):  %s ms\n", rows, switching.text().c_str());
    std::printf("  open the supplies form on \"%s\":  %s ms\n", qPrintable(shown), opening.text().c_str());
    std::printf("  next supply in the form:  %s ms\n", next.text().c_str());
    // Both medians must be below 150, and a miss makes the exit status 1. The move to the next
    // supply is printed but not judged.
    const bool met = switching.median() < 150 && opening.median() < 150;
    std::printf("  target: switch and open under 150 ms: %s\n", met ? "met" : "NOT met");
    return met ? 0 : 1;
}
