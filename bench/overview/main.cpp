// Switches the main window's overview to every module of a large household
// database and applies filter rows, measuring what a user waits for: the
// overview configured and its first screen painted. Each switch is set
// beside a bare read of the same rows, and the memory the open overview
// holds beside the size of those rows.
//
// Every time is the median of the runs after a warm-up, the fastest and
// slowest run beside it.
//
//   bench_overview --db <file made by bench/make-household-db> [--reps N]
//                  [--only switch|filters|sort] [--module <overview query>[,<query>...]]

#include "app/frmMain.h"
#include "common/Runs.h"
#include "db/ProcessMemory.h"
#include "services/kit/ModuleCatalogue.h"
#include "services/settings/basConstants.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/ViewText.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

struct Options {
    QString db;
    int reps = kDefaultReps;
    QString only;   // "switch", "filters" or "sort": that part alone
    QString module; // with "switch": the overviews of these queries (comma between) alone
};

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--db"))
            o.db = args[i + 1];
        else if (args[i] == QLatin1String("--only"))
            o.only = args[i + 1];
        else if (args[i] == QLatin1String("--module"))
            o.module = args[i + 1];
    }
    o.reps = RepsFrom(args);
    return o;
}

struct BareRead {
    Runs time;
    qint64 bytes = 0;
    qint64 rows = 0;
};

// The file's views hold a portable collation; the program reads them in
// German order through temporary views of the same names, and so does the
// bare read (every view made so, whether or not it names the collation, so
// that views reading views read the German ones too).
void readViewsGerman(sqlite3* h)
{
    QStringList statements;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT sql FROM sqlite_master WHERE type = 'view'", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            statements << QStringLiteral("CREATE TEMP VIEW") + db::GermanViewText(sql.mid(int(qstrlen("CREATE VIEW"))));
        }
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    for (const QString& sql : statements)
        sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

// Every row and column of the statement, read straight through SQLite.
BareRead readBare(const QString& path, const QString& sql, int reps)
{
    BareRead r;
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    db::sql::RegisterFunctions(h);      // the saved queries use the program's collation and functions
    readViewsGerman(h);
    r.time = Measure(reps, [&] {
        r.rows = 0;
        r.bytes = 0;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
            const int n = sqlite3_column_count(st);
            int rc = SQLITE_ROW;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                ++r.rows;
                for (int c = 0; c < n; ++c) {
                    const int type = sqlite3_column_type(st, c);
                    r.bytes += (type == SQLITE_TEXT || type == SQLITE_BLOB) ? sqlite3_column_bytes(st, c) : 8;
                }
            }
            if (rc != SQLITE_DONE)
                std::fprintf(stderr, "bench_overview: %s\n", sqlite3_errmsg(h));
        } else {
            std::fprintf(stderr, "bench_overview: %s\n", sqlite3_errmsg(h));
        }
        sqlite3_finalize(st);
    });
    sqlite3_close(h);
    return r;
}

void select(frmMain* main, int module)
{
    qint16 m = qint16(module);
    main->SomethingClicked(m);
}

void benchModules(frmMain* main, const Options& o)
{
    std::printf("%-26s %8s %22s %22s %6s %10s %10s %6s\n", "overview", "rows", "switch ms", "bare ms", "ratio",
                "rows KB", "heap KB", "x data");
    double worst = 0;
    const char* worstQuery = "";
    for (const modules::ModuleDescriptor& d : modules::Catalogue()) {
        if (d.shows != modules::Shows::Overview
            || (!o.module.isEmpty() && !o.module.split(QLatin1Char(',')).contains(QLatin1String(d.overview.query))))
            continue;
        const int module = modules::Number(d.area);
        const modules::OverviewSettings* s = &d.overview;
        qint64 heap = 0;
        const Runs runs = Measure(
            o.reps,
            [&] {
                select(main, 0);    // the Today page: the previous overview is released below
                main->datPando->setRecordset(db::Recordset());
                // Painted to the end, as the user sees it before the next click.
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
                // The heap keeps what the program freed, as it does between
                // two clicks: memory in use is counted, not what is mapped.
                heap = HeapInUse();
            },
            [&] {
                select(main, module);
                // Until the window has nothing left to do: the first screen painted.
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
            });
        const qint64 held = HeapInUse() - heap;
        const QString source = d.area == modules::Area::CDVideo
                                   ? QStringLiteral("SELECT * FROM qryCDAV_PandoComplettiOneParameter "
                                                    "WHERE EintragTypNummer = 0")
                                   : QStringLiteral("SELECT * FROM ") + QString::fromLatin1(s->query);
        const BareRead bare = readBare(o.db, source, o.reps);
        if (runs.median() > worst) {
            worst = runs.median();
            worstQuery = s->query;
        }
        std::printf("%-26s %8lld %22s %22s %6.2f %10lld %10lld %6.2f\n", s->query,
                    (long long)main->datPando->Recordset().RecordCount(), runs.text().c_str(),
                    bare.time.text().c_str(), runs.median() / std::max(bare.time.median(), 0.001),
                    (long long)(bare.bytes / 1024), (long long)(held / 1024),
                    double(held) / double(std::max<qint64>(bare.bytes, 1)));
    }
    std::printf("slowest switch (median): %.1f ms, %s (target 150 ms)\n\n", worst, worstQuery);
}

void benchFilters(frmMain* main, const Options& o)
{
    const auto reset = [&] { select(main, modules::Number(modules::Area::Kasse)); };
    const auto choose = [&](QComboBox* list, const QString& caption) {
        list->setCurrentIndex(list->findText(caption));
    };
    Runs prepare = Measure(o.reps, [&] { reset(); choose(main->cboFilter, QStringLiteral("Von/An")); },
                           [&] { main->cboFilter_Click(1); });
    Runs apply = Measure(
        o.reps,
        [&] {
            reset();
            choose(main->cboFilter, QStringLiteral("Von/An"));
            main->cboFilter_Click(1);
            main->cboWerte->setCurrentIndex(0);
        },
        [&] {
            main->cboWerte_Click(1);
            main->grdUebersicht->grab();
        });
    std::printf("text filter (Von/An): value list %s ms, applied and shown %s ms, %lld rows left\n",
                prepare.text().c_str(), apply.text().c_str(), (long long)main->datPando->Recordset().RecordCount());
    prepare = Measure(o.reps, [&] { reset(); choose(main->cboFilter, QStringLiteral("Belegdatum")); },
                      [&] { main->cboFilter_Click(1); });
    apply = Measure(
        o.reps,
        [&] {
            reset();
            choose(main->cboFilter, QStringLiteral("Belegdatum"));
            main->cboFilter_Click(1);
            main->DTPicker2->setValue(main->DTPicker1->date().addYears(1));
        },
        [&] {
            main->cmdExecuteFilter_Click(1);
            main->grdUebersicht->grab();
        });
    std::printf("date filter (one year): range %s ms, applied and shown %s ms, %lld rows left\n",
                prepare.text().c_str(), apply.text().c_str(), (long long)main->datPando->Recordset().RecordCount());
    apply = Measure(
        o.reps,
        [&] {
            main->cboFilter2->setCurrentIndex(main->cboFilter2->findText(QStringLiteral("Konto")));
            main->cboFilter_Click(2);
            main->cboWerte2->setCurrentIndex(0);
        },
        [&] {
            main->cboWerte_Click(2);
            main->grdUebersicht->grab();
        });
    std::printf("second row on top (Konto): applied and shown %s ms, %lld rows left\n", apply.text().c_str(),
                (long long)main->datPando->Recordset().RecordCount());
}

// A header click on every column of the cash book's overview, ascending
// (first click) and descending (second click), each set beside a bare read
// of the overview's keys and of its whole rows through SQLite in the same
// run: the ratios hold on a busy machine where the times do not.
void benchSort(frmMain* main, const Options& o)
{
    const int kasse = modules::Number(modules::Area::Kasse);
    const modules::OverviewSettings& s = modules::Describe(modules::Area::Kasse).overview;
    select(main, kasse);
    const qint64 rows = main->datPando->Recordset().RecordCount();
    const QString query = QString::fromLatin1(s.query);
    const BareRead keys = readBare(o.db, QStringLiteral("SELECT BelegID FROM ") + query, o.reps);
    const BareRead whole = readBare(o.db, QStringLiteral("SELECT * FROM ") + query, o.reps);
    std::printf("header sort of the cash book's overview, %lld rows\n", (long long)rows);
    std::printf("  bare read of the keys %s ms, of the whole rows %s ms\n", keys.time.text().c_str(),
                whole.time.text().c_str());
    std::printf("  %-14s %22s %7s %22s %7s\n", "column", "ascending ms", "x rows", "descending ms", "x rows");
    // Each run starts unsorted, so every run times the same click: the first
    // sorts ascending, the second descending.
    double worst = 0;
    const int columns = main->grdUebersicht->Columns().Count();
    for (int column = 0; column < columns; ++column) {
        const QString field = main->grdUebersicht->Columns()[column].DataField();
        if (field.isEmpty() || !main->grdUebersicht->Columns()[column].Visible())
            continue;
        const auto unsorted = [&] {
            select(main, kasse);
            main->iSortColumn = 0;
        };
        const auto headClick = [&] {
            main->grdUebersicht_HeadClick(column);
            main->grdUebersicht->grab();
        };
        const Runs ascending = Measure(o.reps, unsorted, headClick);
        const Runs descending = Measure(o.reps, [&] { unsorted(); headClick(); }, headClick);
        const double bare = std::max(whole.time.median(), 0.001);
        std::printf("  %-14s %22s %7.2f %22s %7.2f\n", qPrintable(field), ascending.text().c_str(),
                    ascending.median() / bare, descending.text().c_str(), descending.median() / bare);
        worst = std::max({worst, ascending.median(), descending.median()});
    }
    std::printf("slowest header sort (median): %.1f ms, %.2f x the bare read of the whole rows\n\n", worst,
                worst / std::max(whole.time.median(), 0.001));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Options o = parse(app.arguments());
    if (o.db.isEmpty()) {
        std::printf("bench_overview: give --db <file>; make one with bench/make-household-db <file> --scale 1\n");
        return 0;
    }
    QTemporaryDir settingsFolder;
    settings::SetSettingsFolder(settingsFolder.path());
    basConstants::gsDBPath = o.db;
    std::printf("bench_overview: %s\n", qPrintable(o.db));
    PrintMachine(o.reps);
    frmMain* main = frmMainForm.get();
    main->resize(1280, 1024);
    main->show();
    QCoreApplication::processEvents();
    if (o.only.isEmpty() || o.only == QLatin1String("switch"))
        benchModules(main, o);
    if (o.only.isEmpty() || o.only == QLatin1String("filters"))
        benchFilters(main, o);
    if (o.only.isEmpty() || o.only == QLatin1String("sort"))
        benchSort(main, o);
    main->Timer1->stop();
    delete main;
    return 0;
}
