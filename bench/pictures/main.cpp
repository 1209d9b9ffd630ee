// Times what a user of the picture archive waits for on a large household
// database: the main window's switch to "Bildarchiv" (overview filled and
// painted), the form opened on an entry in the middle of the overview, its
// move to the next entry, the selection of the digital pictures, and the
// file list of a folder of 20,000 files on the page that searches the
// computer (names only: no file is decoded until it is marked).
//
//   bench_pictures --db <file made by bench/make-household-db> [--reps N]

#include "app/frmMain.h"
#include "common/BenchForm.h"
#include "common/BenchMain.h"
#include "common/Runs.h"

#include "modules/pictures/PicturesRegistration.h"

#include "services/kit/ModuleCatalogue.h"
#include "services/settings/basConstants.h"

#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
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
    qint16 pictures = modules::Number(modules::Area::BildArchiv);
    const Runs runs = Measure(o.reps, [&] { main->SomethingClicked(today); }, [&] {
        main->SomethingClicked(pictures);
        main->grdUebersicht->grab();   // the first screen painted
    });
    std::printf("  switch to \"Bildarchiv\" (%lld pictures): %s ms   (target under 30: %s)\n",
                (long long)main->datPando->Recordset().RecordCount(), runs.text().c_str(), met(runs.median(), 30));
    main->Timer1->stop();
    delete main;
}

// A folder of count empty files with picture names.
void fillFolder(const QString& path, int count)
{
    for (int i = 0; i < count; ++i) {
        QFile f(path + QStringLiteral("/bild%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
        f.open(QIODevice::WriteOnly);
    }
}

void benchForm(const Options& o)
{
    QTemporaryDir folder;
    fillFolder(folder.path(), 20000);
    const QString was = QDir::currentPath();
    QDir::setCurrent(folder.path());
    BenchMain main(o.db, QStringLiteral("VELUNDA - Bildarchiv"));
    main.datPando->setRecordSource(QStringLiteral("qryBildArchiv"));
    main.datPando->Refresh();
    main.datPando->Recordset().setAbsolutePosition(int(main.datPando->Recordset().RecordCount() / 2));
    pictures::RegisterForms();
    BenchForm form;
    const Runs opening = Measure(o.reps, [&] { form.close(); },
                                 [&] { form = OpenModuleFormOn(modules::Area::BildArchiv, main); });
    std::printf("  open the picture archive on an entry (folder of 20,000 files listed): %s ms\n",
                opening.text().c_str());
    auto* moveNext = form.control<QPushButton>("sftBtnMoveNext");
    const int steps = 20;
    const Runs next = Measure(o.reps, [&] {
        for (int i = 0; i < steps; ++i)
            moveNext->click();
    }).per(steps);
    std::printf("  next entry (digital selection re-run): %s ms\n", next.text().c_str());
    auto* allDigital = form.control<QCheckBox>("chkAuswahlAlle2");
    auto* digitalGrid = form.control<DBGrid>("dbgrdUebersicht2");
    const Runs digital = Measure(o.reps, [&] { allDigital->setChecked(false); }, [&] {
        allDigital->click();   // all digital pictures
        digitalGrid->grab();
    });
    std::printf("  digital-only selection (%lld rows): %s ms   (target under 50: %s)\n",
                (long long)form.control<DataControl>("datPando2")->Recordset().RecordCount(), digital.text().c_str(),
                met(digital.median(), 50));
    auto* groups = form.control<ComboBox>("cboBildGruppe2");
    int item = 0;
    const Runs byGroup = Measure(o.reps, [&] { groups->setListIndex(item++ % qMax(1, groups->count())); });
    std::printf("  digital selection by group: %s ms   (target under 50: %s)\n", byGroup.text().c_str(),
                met(byGroup.median(), 50));
    auto* searchSpec = form.control<QLineEdit>("txtSearchSpec_X");
    auto* files = form.control<QListWidget>("filList");
    int flip = 0;
    const Runs listing = Measure(o.reps, [&] {
        searchSpec->setText(flip++ % 2 ? QStringLiteral("*.*") : QStringLiteral("*"));
        files->grab();
    });
    std::printf("  file list of a folder of %d files: %s ms   (target under 1000: %s)\n", files->count(),
                listing.text().c_str(), met(listing.median(), 1000));
    form.close();
    QDir::setCurrent(was);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Options o = parse(app.arguments());
    if (o.db.isEmpty()) {
        std::printf("bench_pictures: give --db <file>; make one with bench/make-household-db <file> --scale 1\n");
        return 0;
    }
    QTemporaryDir settingsFolder;
    settings::SetSettingsFolder(settingsFolder.path());
    basConstants::gsDBPath = o.db;
    std::printf("bench_pictures: %s\n", qPrintable(o.db));
    PrintMachine(o.reps);
    benchSwitch(o);
    benchForm(o);
    return 0;
}
