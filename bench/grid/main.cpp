// Opens a data grid over a large join query (offscreen) and measures the
// time to the first painted screen and to page through it, each run with a
// fresh data control and grid on the same file.
//
//   bench_grid [--rows N] [--pages N] [--reps N]      (other arguments are ignored)

#include "common/Runs.h"

#include "platform/db/Database.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The stored query's name, shared by createDatabase, which defines it, and runOnce, which opens it
// as a record source.
const QString kQuery = QStringLiteral("qryBelegUebersicht");

// The sizes of a run. The pages value also limits the paging upwards, which stops at 50 pages.
struct Options {
    int rows = 200000;
    int pages = 200;
    int reps = kDefaultReps;
};

// The loop ends one short of the last argument so that a value can be read after the flag; a flag
// at the very end is ignored. Text that is no number converts to 0 and is raised to 1, which later
// keeps the divisions by rows and by pages away from zero.
Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--rows"))
            o.rows = qMax(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--pages"))
            o.pages = qMax(1, args[i + 1].toInt());
    }
    o.reps = RepsFrom(args);
    return o;
}

// Ends the process on an error, so callers go on without checking a result. The message belongs to
// SQLite and must be released with its own function.
void exec(sqlite3* h, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "bench_grid: %s\n", message);
        sqlite3_free(message);
        std::exit(1);
    }
}

// Vouchers joined to a small account table, in date order.
void createDatabase(const QString& path, int rows)
{
    db::Database database = db::CreateDatabase(path);
    database.Execute(QStringLiteral("CREATE TABLE tblKonten (KontoID INTEGER PRIMARY KEY AUTOINCREMENT, Konto TEXT(50))"));
    database.Execute(QStringLiteral(
        "CREATE TABLE tblBeleg (BelegID INTEGER PRIMARY KEY AUTOINCREMENT, KontoID LONG INTEGER, Belegdatum DATE TEXT, "
        "Betrag CURRENCY, Text TEXT(100), Erledigt YESNO INTEGER DEFAULT 0)"));
    database.Execute(QStringLiteral("CREATE INDEX idxBelegBelegdatum ON tblBeleg (Belegdatum)"));
    sqlite3* h = database.handle();
    // One transaction holds both inserts, so they are written to disk together.
    exec(h, QStringLiteral("BEGIN"));
    exec(h, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
                           "INSERT INTO tblKonten (Konto) SELECT 'Konto Nr. ' || i FROM n"));
    // Every hundredth voucher has no account, which gives the left join rows without a match; the
    // others cycle through accounts 1 to 20. Dates rise evenly over 9100 days: of 200000 rows,
    // number 100000 falls 4550 days after the start. Amounts run from -400 to 2099.99, and row 1
    // gets 79.19 - 400 = -320.81. The space after each modulo sign matters, because arg() would
    // take a percent sign followed directly by a digit for a placeholder.
    exec(h, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO tblBeleg (KontoID, Belegdatum, Betrag, Text, Erledigt) "
                           "SELECT CASE WHEN i % 100 = 0 THEN NULL ELSE 1 + i % 20 END, "
                           "date('2001-01-01', '+' || (i * 9100 / %1) || ' days'), "
                           "(i * 7919 % 250000) / 100.0 - 400, 'Einkauf Nr. ' || i || ' Bäckerei Müller', "
                           "CASE WHEN i % 3 = 0 THEN -1 ELSE 0 END FROM n")
                .arg(rows));
    exec(h, QStringLiteral("COMMIT"));
    // Sorted by the indexed date column. The left join keeps vouchers without an account in the
    // set, so the row count equals the number of vouchers.
    database
        .CreateQueryDef(kQuery,
                        QStringLiteral("SELECT tblBeleg.BelegID, tblBeleg.Belegdatum, tblBeleg.Betrag, tblBeleg.Text, "
                                       "tblKonten.Konto, tblBeleg.Erledigt, tblBeleg.KontoID FROM tblBeleg LEFT JOIN "
                                       "tblKonten ON tblBeleg.KontoID = tblKonten.KontoID ORDER BY tblBeleg.Belegdatum;"))
        .setMainTable(QStringLiteral("tblBeleg"));
    // Moves the written pages from the log into the database file and empties the log, so that the
    // runs don't begin with a long one. This has to come after the commit, as a checkpoint can't
    // run inside an open transaction.
    exec(h, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    database.Close();
}

// Appends at the current count, so the order of the calls is the order of the columns on screen.
void addColumn(DBGrid& grid, const QString& caption, const QString& field, int width, const QString& format = {},
               int alignment = 3)
{
    DBGridColumn& c = grid.Columns().Add(grid.Columns().Count());
    c.setCaption(caption);
    c.setDataField(field);
    c.setWidth(width);
    c.setNumberFormat(format);
    c.setAlignment(alignment);
}

// The vectors gain one entry per kept run. The plain counts are overwritten each time and end up
// describing the last run.
struct Figures {
    std::vector<double> open, firstPaint, openAndPaint, pagesDown, pageDown, lastPage, pagesUp;
    qint64 firstRows = 0;
    int rowsInSet = 0;
    int pageRows = 0;
    qint64 rowsRead = 0;
};

// Takes a copy because the values are moved into Runs. It serves for the pages within a single run
// as well as for whole runs.
double median(std::vector<double> values)
{
    return Runs::Of(std::move(values)).median();
}

// One run from a fresh data control and grid: open, first paint, paging.
void runOnce(const QString& path, const Options& o, Figures& f, bool keep)
{
    QElapsedTimer t;
    // The recordset alone: what opening the overview costs without a grid.
    DataControl datPando(QStringLiteral("datPando"), nullptr);
    datPando.setDatabaseName(path);
    datPando.setRecordSource(kQuery);
    // Started after the control is set up, so that the figure covers the refresh alone.
    t.start();
    datPando.Refresh();
    const double openMs = ElapsedMs(t);

    // Restarted before the grid is constructed: building it, adding the columns and binding the
    // data all count towards the first paint.
    t.restart();
    DBGrid grid;
    grid.setObjectName(QStringLiteral("grdUebersicht"));
    addColumn(grid, QStringLiteral("Datum"), QStringLiteral("Belegdatum"), 1200, QStringLiteral("Short Date"), 1);
    addColumn(grid, QStringLiteral("Betrag"), QStringLiteral("Betrag"), 1500, QStringLiteral("Currency"), 1);
    addColumn(grid, QStringLiteral("Text"), QStringLiteral("Text"), 4000);
    addColumn(grid, QStringLiteral("Konto"), QStringLiteral("Konto"), 2000);
    addColumn(grid, QStringLiteral("Erledigt"), QStringLiteral("Erledigt"), 1000, QStringLiteral("Yes/No"));
    grid.resize(1200, 800);
    grid.setDataSource(&datPando);
    grid.show();
    QCoreApplication::processEvents();
    // repaint() paints before it returns, where update() would only queue the work and leave it
    // out of the time.
    grid.viewport()->repaint();
    const double firstPaintMs = ElapsedMs(t);
    // Has to be read before any scrolling, which may fetch further rows.
    const qint64 firstRows = grid.recordsetModel()->rowsRead();

    QScrollBar* bar = grid.verticalScrollBar();
    std::vector<double> pages;
    t.restart();
    for (int i = 0; i < o.pages; ++i) {
        QElapsedTimer page;
        page.start();
        // The scroll bar clamps its value, so with more pages than the set holds the remaining
        // steps repaint the last page and pull the median down.
        bar->setValue(bar->value() + bar->pageStep());
        grid.viewport()->repaint();
        pages.push_back(ElapsedMs(page));
    }
    const double scrollMs = ElapsedMs(t);

    t.restart();
    grid.scrollToBottom();
    grid.viewport()->repaint();
    const double endMs = ElapsedMs(t);

    // Rows deleted through the set are skipped when rows are counted: page
    // up from the end once a row near the top is gone.
    datPando.MoveFirst();
    // Takes effect in the file the runs share, so the next run starts with one voucher fewer.
    datPando.Delete();
    grid.scrollToBottom();
    grid.viewport()->repaint();
    // At least 1, because parse keeps pages at 1 or more; the average below divides by it.
    const int upPages = qMin(o.pages, 50);
    // The jump back to the end is finished by now and stays out of the figure.
    t.restart();
    for (int i = 0; i < upPages; ++i) {
        bar->setValue(bar->value() - bar->pageStep());
        grid.viewport()->repaint();
    }
    const double upMs = ElapsedMs(t);

    // The warm-up run does all the work above and then drops its figures.
    if (!keep)
        return;
    f.open.push_back(openMs);
    f.firstPaint.push_back(firstPaintMs);
    f.openAndPaint.push_back(openMs + firstPaintMs);
    f.pagesDown.push_back(scrollMs);
    // The median page of this run, whereas the line above it keeps the time for all pages
    // together.
    f.pageDown.push_back(median(pages));
    f.lastPage.push_back(endMs);
    f.pagesUp.push_back(upMs / upPages);
    f.firstRows = firstRows;
    f.rowsInSet = grid.RowCount();
    f.pageRows = bar->pageStep();
    // Read after all the paging, so it covers the whole run and not just the first screen.
    f.rowsRead = grid.recordsetModel()->rowsRead();
}

void line(const char* what, const std::vector<double>& values, const char* format = "%.1f")
{
    std::printf("  %-44s %s ms\n", what, Runs::Of(values).text(format).c_str());
}

} // namespace

int main(int argc, char* argv[])
{
    // Must be set before QApplication is constructed, since that is when Qt picks its platform
    // plugin. A value already in the environment wins, which allows a run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Options options = parse(app.arguments());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.mdb"));
    QElapsedTimer t;
    t.start();
    createDatabase(path, options.rows);
    std::printf("bench_grid: %d vouchers joined to 20 accounts (written once in %.0f ms)\n", options.rows,
                ElapsedMs(t));
    PrintMachine(options.reps);

    Figures f;
    // One run more than asked for: with 5 repetitions there are 6 runs, and run 0 only warms up.
    for (int r = 0; r <= options.reps; ++r)
        runOnce(path, options, f, r > 0);

    line("open recordset (keys only)", f.open);
    line("grid to first paint", f.firstPaint);
    line("open + first paint", f.openAndPaint);
    std::printf("    %lld rows read for the first screen, %d rows in the set\n", f.firstRows, f.rowsInSet);
    char what[96];
    std::snprintf(what, sizeof what, "%d pages down (%d rows each), in all", options.pages, f.pageRows);
    line(what, f.pagesDown);
    line("    one page (median page of each run)", f.pageDown, "%.2f");
    line("jump to the last page", f.lastPage, "%.2f");
    line("one page up after a row was deleted", f.pagesUp, "%.2f");
    std::printf("  rows read in all by the last run: %lld\n", f.rowsRead);
    return 0;
}
