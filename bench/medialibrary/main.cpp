// Times the media library as the user reaches it on a household database:
// the overview switched to module 5 and painted, the media kind switched in
// the main window, the media form opened on a CD in the middle of the list,
// the kind option of the form's list page (every CD again, layout and lists
// set up; lists whose entries did not change are kept), the layout and lists
// of another kind and back (every list rebuilt), and the next medium with its
// contents list refilled.
//
//   bench_medialibrary [--db <file made by bench/make-household-db>] [--reps N]
//
// Without --db the file is a fresh program database with no media: only the
// overview is timed then.

#include "app/frmMain.h"
#include "common/BenchDatabase.h"
#include "common/BenchForm.h"
#include "common/Runs.h"
#include "medialibrary/Layouts.h"

#include "modules/medialibrary/MediaLibraryRegistration.h"

#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/schema/Schema.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--db"))
            o.db = args[i + 1];
    o.reps = RepsFrom(args);
    return o;
}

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
            qint16 media = 5;
            main->SomethingClicked(media);
            main->grdUebersicht->grab();
        });
    const Runs kinds = Measure(reps, [&] { main->cboCDAV->setCurrentIndex(4); }, [&] {
        main->cboCDAV->setCurrentIndex(0);
        main->grdUebersicht->grab();
    });
    const qint64 rows = main->datPando->Recordset().RecordCount();
    if (rows == 0) {
        // The form is timed on a medium: with none there is nothing to open.
        main->Timer1->stop();
        delete main;
        std::printf("  switch to the media overview (no media):  %s ms\n", switching.text().c_str());
        std::printf("  media kind switched in the main window:  %s ms\n", kinds.text().c_str());
        std::printf("  the form is timed on a household with media (--db)\n");
        return kinds.median() < 30;
    }
    main->datPando->Recordset().setAbsolutePosition(int(rows / 2));
    medialibrary::RegisterForms();
    BenchForm form;
    const Runs opening = Measure(reps, [&] { form.close(); }, [&] {
        form = BenchForm::Make(modules::Area::CDVideo, main->overview());
        form->Load();
        form.module().SSTab1()->setTab(1);
        form.widget()->show();
        form->RunPendingActivation();
        form.widget()->grab();
    });
    const QString shown = form ? form.module().txtDefaultFeld(0)->text() : QString();
    auto* option = form.control<QRadioButton>("optCDAudioVideo_4");
    const Runs formKind = Measure(reps, [&] { option->click(); });
    // The lists of another kind and back: every list rebuilt twice.
    const Runs rebuilt = TimeLayoutsOfBooksAndBack(form.widget(), reps);
    const int steps = 20;
    auto* moveNext = form.control<QPushButton>("sftBtnMoveNext");
    const Runs next = Measure(reps, [&] {
        for (int i = 0; i < steps; ++i)
            moveNext->click();
    }).per(steps);
    const qint64 tracks = form.control<DataControl>("datCDAVInhalte")->Recordset().RecordCount();
    form.close();
    main->Timer1->stop();
    delete main;
    std::printf("  switch to the media overview (%lld CDs):  %s ms\n", rows, switching.text().c_str());
    std::printf("  media kind switched in the main window (books, then CDs):  %s ms\n", kinds.text().c_str());
    std::printf("  open the media form on \"%s\":  %s ms\n", qPrintable(shown), opening.text().c_str());
    std::printf("  media kind option in the form (every CD, layout and lists):  %s ms\n", formKind.text().c_str());
    std::printf("  layout and lists of the books, then of the CDs again (lists rebuilt):  %s ms\n",
                rebuilt.text().c_str());
    std::printf("  next medium with its contents (%lld tracks on the last):  %s ms\n", tracks, next.text().c_str());
    const bool met = kinds.median() < 30 && formKind.median() < 30 && next.median() < 20;
    std::printf("  target: kind switch under 30 ms, next medium under 20 ms: %s\n", met ? "met" : "NOT met");
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Options o = parse(app.arguments());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("media.mdb"));
    if (!PrepareBenchDatabase(o.db, path, "bench_medialibrary"))
        return 1;
    std::printf("bench_medialibrary: %s, %lld media, %lld tracks, %.1f MB\n",
                o.db.isEmpty() ? "fresh program database" : qPrintable(o.db), count(path, "tblCDAV"),
                count(path, "tblCDAVInhalte"), double(QFile(path).size()) / 1e6);
    PrintMachine(o.reps);
    return benchForm(path, dir.path(), o.reps) ? 0 : 1;
}
