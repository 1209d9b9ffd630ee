// Times what a user of the insurance module waits for on a large household
// database: the main window's switch to "Versicherungen" (overview filled
// and painted), the insurance form opened on a policy in the middle of the
// overview, its move to the next policy, a selection by kind, and the
// life-insurance details opened on a life insurance.
//
//   bench_insurance --db <file made by bench/make-household-db> [--reps N]

#include "app/frmMain.h"
#include "common/BenchForm.h"
#include "common/BenchMain.h"
#include "common/Runs.h"

#include "modules/insurance/InsuranceRegistration.h"
#include "modules/insurance/frmLeben.h"

#include "services/kit/ModuleCatalogue.h"
#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// An empty db means that no file was named; main then prints a hint and measures nothing.
struct Options {
    QString db;
    int reps = kDefaultReps;
};

// Stops before the last argument so that the value after a flag exists. A lone --db at the end
// leaves the path empty.
Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--db"))
            o.db = args[i + 1];
    }
    o.reps = RepsFrom(args);
    return o;
}

// The limit itself doesn't count as met: 99.9 passes a target of 100, exactly 100 fails. The
// callers pass the median, so a single slow run doesn't decide.
const char* met(double ms, double target)
{
    return ms < target ? "met" : "NOT met";
}

// Uses the real main window, unlike benchForm, which builds a BenchMain. The window is deleted at
// the end, so its record count has to be printed before that.
void benchSwitch(const Options& o)
{
    frmMain* main = frmMainForm.get();
    main->resize(1280, 1024);
    main->show();
    QCoreApplication::processEvents();
    qint16 today = 0;
    qint16 insurance = modules::Number(modules::Area::Insurance);
    // The first lambda goes back to area 0, so that each switch to the insurance area starts from
    // another view and has the overview to fill again.
    const Runs runs = Measure(o.reps, [&] { main->SomethingClicked(today); }, [&] {
        main->SomethingClicked(insurance);
        main->grdUebersicht->grab();   // the first screen painted
    });
    std::printf("  switch to \"Versicherungen\" (%lld policies): %s ms   (target under 150: %s)\n",
                (long long)main->datPando->Recordset().RecordCount(), runs.text().c_str(), met(runs.median(), 150));
    // Stopped first, so that the timer can't fire while the window is being torn down.
    main->Timer1->stop();
    delete main;
}

// The three measurements build on each other: the form left open by the last opening is the one
// that is stepped through and then filtered by kind.
void benchForm(const Options& o)
{
    BenchMain main(o.db, QStringLiteral("VELUNDA - Versicherungen"));
    main.datPando->setRecordSource(QStringLiteral("qryVersicherungen"));
    main.datPando->Refresh();
    // The middle row leaves policies on both sides, so the steps to the next one don't run into
    // the end at once.
    main.datPando->Recordset().setAbsolutePosition(int(main.datPando->Recordset().RecordCount() / 2));
    insurance::RegisterForms();
    BenchForm form;
    // The first lambda closes the form of the run before, so each opening starts without one.
    const Runs opening = Measure(o.reps, [&] { form.close(); },
                                 [&] { form = OpenModuleFormOn(modules::Area::Insurance, main); });
    std::printf("  open the insurance form on a policy: %s ms   (target under 100: %s)\n", opening.text().c_str(),
                met(opening.median(), 100));
    // Looked up only after the openings, as each of those replaces the form and its buttons.
    auto* moveNext = form.control<QPushButton>("sftBtnMoveNext");
    const int steps = 20;
    // One click is short, so 20 are timed together and the result is divided by 20: 200 ms for a
    // run means 10 ms per policy.
    const Runs next = Measure(o.reps, [&] {
        for (int i = 0; i < steps; ++i)
            moveNext->click();
    }).per(steps);
    std::printf("  next policy: %s ms   (target under 100: %s)\n", next.text().c_str(), met(next.median(), 100));
    auto* kinds = form.control<ComboBox>("cboAuswahlVersichArt");
    int item = 0;
    const Runs select = Measure(o.reps, [&] {
        // Goes on from where the last run stopped, so with three kinds the picks are 0, 1, 2, 0
        // and so on. The lower bound of 1 prevents a modulo by zero when the list is empty.
        kinds->setListIndex(item++ % qMax(1, kinds->count()));   // a pick selects at once
    });
    std::printf("  selection by kind: %s ms   (target under 100: %s)\n", select.text().c_str(),
                met(select.median(), 100));
    form.close();
}

// Takes a life insurance from the middle of the report query and opens its details anew in each
// run. Without such a policy it says so and returns, since there would be no key to open.
void benchDetails(const Options& o)
{
    const db::Database d = db::OpenDatabase(o.db);
    db::Recordset life = d.OpenRecordset(QStringLiteral("SELECT VersichID FROM qryVersicherungen_RPT_Leben"),
                                         db::dbOpenSnapshot);
    if (life.IsEOF()) {
        std::printf("  life-insurance details: no life insurance in the database\n");
        return;
    }
    life.setAbsolutePosition(int(life.RecordCount() / 2));
    const QVariant key = life.value(0);
    // Lives outside the lambdas because the form opened in one run is unloaded at the start of the
    // next. It is null only before the first.
    frmLeben* details = nullptr;
    bool found = true;
    const Runs opening = Measure(o.reps, [&] {
        if (details) {
            details->Unload();
            // A deferred delete normally waits for the event loop, which doesn't run here. Sending
            // these events by hand frees the old form before the next one is built.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }, [&] {
        details = new frmLeben(key);
        details->Load();
        details->show();
        details->RunPendingActivation();
        // Stays false once a single run has missed its policy, so the printed line shows it even
        // if later runs succeed.
        found = found && details->OnPolicy();
    });
    std::printf("  life-insurance details opened on a policy: %s ms%s   (target under 100: %s)\n",
                opening.text().c_str(), found ? "" : "  NOT FOUND", met(opening.median(), 100));
    // The form of the last run is still open, as only a following run would have unloaded it.
    details->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Options o = parse(app.arguments());
    if (o.db.isEmpty()) {
        std::printf("bench_insurance: give --db <file>; make one with bench/make-household-db <file> --scale 1\n");
        return 0;
    }
    QTemporaryDir settingsFolder;
    settings::SetSettingsFolder(settingsFolder.path());
    // Set before the benches, because the main window gets no path handed to it.
    basConstants::gsDBPath = o.db;
    std::printf("bench_insurance: %s\n", qPrintable(o.db));
    PrintMachine(o.reps);
    benchSwitch(o);
    benchForm(o);
    benchDetails(o);
    return 0;
}
