// Times what a user of the recipe module waits for on a large household
// database: the main window's switch to "Rezepte" (overview filled and
// painted), the recipe form opened on a recipe in the middle of the
// overview, its move to the next recipe (with the recipe's menus listed),
// a selection by course, a free-text search, and the menu composer opened
// on a menu.
//
//   bench_recipes --db <file made by bench/make-household-db> [--reps N]

#include "app/frmMain.h"
#include "common/BenchForm.h"
#include "common/BenchMain.h"
#include "common/Runs.h"

#include "modules/recipes/RecipesRegistration.h"

#include "services/kit/ModuleCatalogue.h"
#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DialogBackend.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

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

// Stands in for the modal window of the menu composer: times its opening
// from the click (made, loaded, shown and activated) and closes it again at
// once. Asks nothing else.
class ComposerTimer : public DialogBackend {
public:
    void start()
    {
        m_cpu = TimeByCpu() ? ThreadCpuMs() : 0;
        m_clock.start();
        m_ms = -1;
        m_name.clear();
    }
    double ms() const { return m_ms; }
    const QString& name() const { return m_name; }

    int messageBox(const MessageRequest&) override { return Msg::OK; }
    std::optional<QString> inputBox(const InputRequest&) override { return std::nullopt; }
    std::optional<FileAnswer> fileDialog(const FileRequest&) override { return std::nullopt; }
    void runModal(QWidget* form, const std::function<void()>& shown) override
    {
        form->show();
        shown();
        m_ms = TimeByCpu() ? ThreadCpuMs() - m_cpu : ElapsedMs(m_clock);
        m_name = form->objectName();
        if (auto* life = dynamic_cast<FormLifecycle*>(form))
            life->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QElapsedTimer m_clock;
    double m_cpu = 0;
    double m_ms = -1;
    QString m_name;
};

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
    recipes::RegisterForms();
    BenchForm form;
    const Runs opening = Measure(o.reps, [&] { form.close(); },
                                 [&] { form = OpenModuleFormOn(modules::Area::Recipe, main); });
    std::printf("  open the recipe form on a recipe: %s ms   (target under 100: %s)\n", opening.text().c_str(),
                met(opening.median(), 100));
    const int steps = 20;
    auto* moveNext = form.control<QPushButton>("sftBtnMoveNext");
    const Runs next = Measure(o.reps, [&] {
        for (int i = 0; i < steps; ++i)
            moveNext->click();
    }).per(steps);
    std::printf("  next recipe: %s ms   (target under 100: %s)\n", next.text().c_str(), met(next.median(), 100));
    auto* courses = form.control<ComboBox>("cboAuswahlServierfolge");
    int item = 0;
    const Runs select = Measure(o.reps, [&] {
        courses->setListIndex(item++ % qMax(1, courses->count()));   // a pick selects at once
    });
    std::printf("  selection by course: %s ms   (target under 100: %s)\n", select.text().c_str(),
                met(select.median(), 100));
    int found = 0;
    auto* searchText = form.control<QLineEdit>("txtFreeSearch");
    auto* searchButton = form.control<QPushButton>("cmdFreeSearch");
    const Runs search = Measure(o.reps, [&] {
        searchText->setText(QStringLiteral("Kräutern"));
        searchButton->click();
        found = int(form.module().datPando()->Recordset().RecordCount());
    });
    std::printf("  free-text search (\"Kräutern\", %d found): %s ms   (target under 100: %s)\n", found,
                search.text().c_str(), met(search.median(), 100));
    // "Bearbeiten" on the menu page opens the composer on the current menu.
    auto* editMenu = form.control<QPushButton>("cmdMenueBearbeiten");
    ComposerTimer composer;
    DialogBackend* previous = Dialogs::SetBackend(&composer);
    std::vector<double> times;
    for (int i = 0; i <= o.reps; ++i) {
        composer.start();
        editMenu->click();
        if (composer.name() != QLatin1String("frmMenue")) {
            std::fprintf(stderr, "the menu composer did not open\n");
            std::exit(2);
        }
        if (i > 0)
            times.push_back(composer.ms());
    }
    Dialogs::SetBackend(previous);
    const Runs composing = Runs::Of(std::move(times));
    std::printf("  menu composer opened on a menu: %s ms   (target under 100: %s)\n", composing.text().c_str(),
                met(composing.median(), 100));
    form.close();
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
