// Times, on a copy of the generated household (bench/make-household-db),
// the switch to each collection (the overview opens its query on the first
// row), the opening of the collection's form on a record in the middle of
// the overview, and its move to the next record.
//
//   bench_collections <household file> [--reps N]

#include "common/BenchForm.h"
#include "common/BenchMain.h"
#include "common/Runs.h"

#include "modules/collections/basSammlung.h"
#include "modules/collections/CollectionsRegistration.h"

#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DataControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Reports three figures for one collection and returns false when its overview has no rows, since
// the form then has no record to open on. A missed target is printed but does not change the
// result.
bool measure(const QString& path, basSammlung::Collection collection, int reps)
{
    const basSammlung::Identity& id = basSammlung::IdentityOf(collection);
    const QString query = QString::fromLatin1(id.recordQuery);
    BenchMain main(path, QStringLiteral("VELUNDA - ") + modules::Caption(id.area));
    qint64 rows = 0;
    // The count is read inside the timed step, so its cost belongs to the switch. Each run
    // overwrites rows, and the last run's value is used below.
    const Runs change = Measure(reps, [&] {
        main.datPando->setRecordSource(query);
        main.datPando->Refresh();
        rows = main.datPando->Recordset().RecordCount();
    });
    std::printf("%s (%lld records)\n", id.formName, static_cast<long long>(rows));
    std::printf("  module switch (overview query on its first row): %s ms   (target under 100: %s)\n",
                change.text("%.1f").c_str(), change.median() < 100 ? "met" : "NOT met");
    if (rows == 0)
        return false;
    // Integer division picks the middle: 5 rows give position 2.
    main.datPando->Recordset().setAbsolutePosition(int(rows / 2));
    BenchForm form;
    // The setup closes the previous run's form outside the timing; before the warm-up there is
    // none and close() returns at once. The last form stays open for the next measurement.
    const Runs opening = Measure(reps, [&] { form.close(); }, [&] { form = OpenModuleFormOn(id.area, main); });
    std::printf("  open the form on a record: %s ms   (target under 100: %s)\n", opening.text("%.1f").c_str(),
                opening.median() < 100 ? "met" : "NOT met");
    auto* moveNext = form.control<QPushButton>("sftBtnMoveNext");
    const int steps = 20;
    // One click is too short to time well, so a run makes 20 and per() divides: 50 ms becomes 2.50
    // ms a record. Clicks carry on from where the previous run stopped.
    const Runs next = Measure(reps, [&] {
        for (int i = 0; i < steps; ++i)
            moveNext->click();
    }).per(steps);
    std::printf("  next record: %s ms   (target under 100: %s)\n", next.text("%.2f").c_str(),
                next.median() < 100 ? "met" : "NOT met");
    // BenchForm has no destructor that unloads, so the form must be closed here, while main, its
    // overview source, still exists.
    form.close();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || !QFile::exists(args[1])) {
        std::fprintf(stderr, "usage: bench_collections <household file> [--reps N]\n");
        return 2;
    }
    const int reps = RepsFrom(args);
    QTemporaryDir dir;
    // QFile::copy does not create folders, so mdb must exist first.
    QDir(dir.path()).mkpath(QStringLiteral("mdb"));
    const QString path = dir.filePath(QStringLiteral("mdb/vl8.mdb"));
    QFile::copy(args[1], path);
    settings::SetSettingsFolder(dir.path());
    basConstants::gsDBPath = path;
    std::printf("bench_collections: %s, %.1f MB\n", qPrintable(args[1]), double(QFile(path).size()) / 1e6);
    PrintMachine(reps);
    // Must precede measure(), because BenchForm::Make ends the program when the area's form is not
    // registered.
    collections::RegisterForms();
    bool right = true;
    // measure() stands left of &&, so an empty collection does not keep the remaining ones from
    // being measured.
    for (basSammlung::Collection c : {basSammlung::Collection::Briefmarken, basSammlung::Collection::Muenzen,
                                      basSammlung::Collection::Sammlung})
        right = measure(path, c, reps) && right;
    return right ? 0 : 1;
}
