// Opens a data grid over a large join query (offscreen) and measures the
// time to the first painted screen and to page through it.
//
//   bench_grid [--rows N] [--pages N]      (other arguments are ignored)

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

const QString kQuery = QStringLiteral("qryBelegUebersicht");

struct Options {
    int rows = 200000;
    int pages = 200;
};

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--rows"))
            o.rows = qMax(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--pages"))
            o.pages = qMax(1, args[i + 1].toInt());
    }
    return o;
}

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
    exec(h, QStringLiteral("BEGIN"));
    exec(h, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
                           "INSERT INTO tblKonten (Konto) SELECT 'Konto Nr. ' || i FROM n"));
    exec(h, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO tblBeleg (KontoID, Belegdatum, Betrag, Text, Erledigt) "
                           "SELECT CASE WHEN i % 100 = 0 THEN NULL ELSE 1 + i % 20 END, "
                           "date('2001-01-01', '+' || (i * 9100 / %1) || ' days'), "
                           "(i * 7919 % 250000) / 100.0 - 400, 'Einkauf Nr. ' || i || ' Bäckerei Müller', "
                           "CASE WHEN i % 3 = 0 THEN -1 ELSE 0 END FROM n")
                .arg(rows));
    exec(h, QStringLiteral("COMMIT"));
    database
        .CreateQueryDef(kQuery,
                        QStringLiteral("SELECT tblBeleg.BelegID, tblBeleg.Belegdatum, tblBeleg.Betrag, tblBeleg.Text, "
                                       "tblKonten.Konto, tblBeleg.Erledigt, tblBeleg.KontoID FROM tblBeleg LEFT JOIN "
                                       "tblKonten ON tblBeleg.KontoID = tblKonten.KontoID ORDER BY tblBeleg.Belegdatum;"))
        .setMainTable(QStringLiteral("tblBeleg"));
    exec(h, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    database.Close();
}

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

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Options options = parse(app.arguments());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.mdb"));
    QElapsedTimer t;
    t.start();
    createDatabase(path, options.rows);
    std::printf("bench_grid: %d vouchers joined to 20 accounts, written in %.0f ms\n", options.rows, ms(t));

    // The recordset alone: what opening the overview costs without a grid.
    DataControl datPando(QStringLiteral("datPando"), nullptr);
    datPando.setDatabaseName(path);
    datPando.setRecordSource(kQuery);
    t.restart();
    datPando.Refresh();
    const double openMs = ms(t);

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
    grid.viewport()->repaint();
    const double firstPaintMs = ms(t);
    const qint64 firstRows = grid.recordsetModel()->rowsRead();
    const int rowsInSet = grid.recordsetModel()->rowCount();

    QScrollBar* bar = grid.verticalScrollBar();
    std::vector<double> pages;
    t.restart();
    for (int i = 0; i < options.pages; ++i) {
        QElapsedTimer page;
        page.start();
        bar->setValue(bar->value() + bar->pageStep());
        grid.viewport()->repaint();
        pages.push_back(ms(page));
    }
    const double scrollMs = ms(t);
    std::sort(pages.begin(), pages.end());

    t.restart();
    grid.scrollToBottom();
    grid.viewport()->repaint();
    const double endMs = ms(t);

    // Rows deleted through the set are skipped when rows are counted: page
    // up from the end once a row near the top is gone.
    datPando.MoveFirst();
    datPando.Delete();
    grid.scrollToBottom();
    grid.viewport()->repaint();
    const int deletedPages = qMin(options.pages, 50);
    t.restart();
    for (int i = 0; i < deletedPages; ++i) {
        bar->setValue(bar->value() - bar->pageStep());
        grid.viewport()->repaint();
    }
    const double afterDeleteMs = ms(t);

    std::printf("  open recordset (keys only)          %8.1f ms\n", openMs);
    std::printf("  grid to first paint                 %8.1f ms  (%lld rows read, %d rows in the set)\n", firstPaintMs,
                firstRows, rowsInSet);
    std::printf("  open + first paint                  %8.1f ms\n", openMs + firstPaintMs);
    std::printf("  %d pages down (%d rows each)       %8.1f ms  (median %.2f ms, slowest %.2f ms per page)\n",
                options.pages, bar->pageStep(), scrollMs, pages[pages.size() / 2], pages.back());
    std::printf("  jump to the last page               %8.1f ms\n", endMs);
    std::printf("  %d pages up after one row deleted    %8.1f ms  (%.2f ms per page)\n", deletedPages, afterDeleteMs,
                afterDeleteMs / deletedPages);
    std::printf("  rows read in all                    %8lld\n", grid.recordsetModel()->rowsRead());
    return 0;
}
