// Times what a user of the recipe module waits for on a large household
// database: the main window's switch to "Rezepte" (overview filled and
// painted), the recipe form opened on a recipe in the middle of the
// overview, its move to the next recipe (with the recipe's menus listed),
// a selection by course, a free-text search, and the menu composer opened
// on a menu.
//
//   bench_recipes --db <file made by bench/make-household-db> [--reps N]

#include "app/frmMain.h"
#include "common/BenchMain.h"
#include "common/Runs.h"

#include "modules/recipes/frmMenue.h"
#include "modules/recipes/frmRecipe.h"

#include "services/ModuleCatalogue.h"
#include "services/SelectionPage.h"
#include "services/basConstants.h"

#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"

#include <QApplication>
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
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--db"))
            o.db = args[i + 1];
    }
    o.reps = RepsFrom(args);
    return o;
}

const char* met(double ms, double target)
{
    return ms < target ? "met" : "NOT met";
}

void benchSwitch(const Options& o)
{
    frmMain* main = frmMainForm.get();
    main->resize(1280, 1024);
    main->show();
    QCoreApplication::processEvents();
    qint16 today = 0;
    qint16 recipes = modules::Number(modules::Area::Recipe);
    const Runs runs = Measure(o.reps, [&] { main->SomethingClicked(today); }, [&] {
        main->SomethingClicked(recipes);
        main->grdUebersicht->grab();   // the first screen painted
    });
    std::printf("  switch to \"Rezepte\" (%lld recipes): %s ms   (target under 150: %s)\n",
                (long long)main->datPando->Recordset().RecordCount(), runs.text().c_str(), met(runs.median(), 150));
    main->Timer1->stop();
    delete main;
}

void benchForm(const Options& o)
{
    BenchMain main(o.db, QStringLiteral("VELUNDA - Rezepte"));
    main.datPando->setRecordSource(QStringLiteral("qryRezepte"));
    main.datPando->Refresh();
    main.datPando->Recordset().setAbsolutePosition(int(main.datPando->Recordset().RecordCount() / 2));
    frmRecipe* form = nullptr;
    const Runs opening = Measure(o.reps, [&] {
        if (form)
            CloseModuleFormNow(form);
    }, [&] { form = OpenModuleFormOn<frmRecipe>(main); });
    std::printf("  open the recipe form on a recipe: %s ms   (target under 100: %s)\n", opening.text().c_str(),
                met(opening.median(), 100));
    const int steps = 20;
    const Runs next = Measure(o.reps, [&] {
        for (int i = 0; i < steps; ++i)
            form->sftBtnMoveNext->click();
    }).per(steps);
    std::printf("  next recipe: %s ms   (target under 100: %s)\n", next.text().c_str(), met(next.median(), 100));
    ComboBox* courses = form->m_list->pickList(2);
    int item = 0;
    const Runs select = Measure(o.reps, [&] {
        courses->setListIndex(item++ % qMax(1, courses->count()));   // a pick selects at once
    });
    std::printf("  selection by course: %s ms   (target under 100: %s)\n", select.text().c_str(),
                met(select.median(), 100));
    int found = 0;
    const Runs search = Measure(o.reps, [&] {
        form->txtFreeSearch->setText(QStringLiteral("Kräutern"));
        form->findChild<QPushButton*>(QStringLiteral("cmdFreeSearch"))->click();
        found = int(form->datPando()->Recordset().RecordCount());
    });
    std::printf("  free-text search (\"Kräutern\", %d found): %s ms   (target under 100: %s)\n", found,
                search.text().c_str(), met(search.median(), 100));
    frmMenue* composer = nullptr;
    const Runs composing = Measure(o.reps, [&] {
        if (composer) {
            composer->Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }, [&] {
        composer = new frmMenue(*form);
        composer->Load();
        composer->show();
        composer->RunPendingActivation();
    });
    std::printf("  menu composer opened on a menu: %s ms   (target under 100: %s)\n", composing.text().c_str(),
                met(composing.median(), 100));
    composer->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CloseModuleFormNow(form);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Options o = parse(app.arguments());
    if (o.db.isEmpty()) {
        std::printf("bench_recipes: give --db <file>; make one with bench/make-household-db <file> --scale 1\n");
        return 0;
    }
    QTemporaryDir settingsFolder;
    settings::SetSettingsFolder(settingsFolder.path());
    basConstants::gsDBPath = o.db;
    std::printf("bench_recipes: %s\n", qPrintable(o.db));
    PrintMachine(o.reps);
    benchSwitch(o);
    benchForm(o);
    return 0;
}
