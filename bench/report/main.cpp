// Times the report engine over a generated voucher table: a grouped list of
// 10,000 vouchers with totals to PDF, a chart over 200,000 vouchers, and the
// first preview page of a 200,000-row list (as the preview shows it, the
// pages counted after it, and with the pages counted first); prints the
// peak memory, and how far it rises while the preview runs against the
// size of the rows' data. With --db, the list a user opens most: the cash
// book's "Aktuelle Einnahmen-/Ausgabenliste" over every voucher of a
// household file, run as the preview window runs it (the template file,
// the database opened, the rows read from the list's own source, its first
// page shown), beside the bare read of that source's view through SQLite
// in the same run.
//
//   bench_report [--rows N]     (default 200000)
//   bench_report --db <file made by bench/make-household-db> [--reps N]

#include "common/Runs.h"
#include "common/SqliteRead.h"
#include "platform/db/Database.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <limits>

using namespace report;

namespace {

long statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toLong();
    return -1;
}

long peakKb()
{
    return statusKb("VmHWM:");
}

// Starts the peak over from the present size (Linux 4.0 and later).
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The size of the values the list reads, as stored: text bytes, 8 for a number.
long rowsDataKb(const db::Database& database)
{
    db::Recordset rs = database.OpenRecordset(
        QStringLiteral("SELECT sum(length(CAST(Konto AS BLOB)) + length(CAST(Art AS BLOB)) + length(CAST(Betreff AS BLOB)) "
                       "+ length(CAST(Belegdatum AS BLOB)) + 8) FROM tblBelegBench"),
        db::dbOpenSnapshot);
    return long(rs.value(0).toDouble() / 1024);
}

void fill(const db::Database& database, int rows)
{
    database.Execute(QStringLiteral("CREATE TABLE tblBelegBench (BelegID INTEGER PRIMARY KEY, Konto TEXT(50), "
                                    "Art TEXT(50), Betrag CURRENCY, Belegdatum DATE TEXT, Betreff TEXT(100))"));
    database.Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO tblBelegBench SELECT i, 'Konto ' || (i % 7), 'Art ' || (i % 23), "
        "round(((i * 7919) % 100000) / 100.0 - 500, 2), date('2000-01-01', '+' || (i % 7300) || ' days'), "
        "'Beleg Nummer ' || i || ' für den Monat' FROM n").arg(rows));
    database.CreateQueryDef(QStringLiteral("qryBelegBench"),
                            QStringLiteral("SELECT BelegID, Konto, Art, Betrag, Belegdatum, Betreff FROM tblBelegBench;"));
}

const char* kList = R"({"title": "Belege", "source": "qryBelegBench",
  "sort": [{"field": "Belegdatum"}], "groups": [{"field": "Konto", "heading": "Konto"}],
  "columns": [{"caption": "Datum", "field": "Belegdatum", "width": 25, "format": "Short Date"},
              {"caption": "Art", "field": "Art", "width": 30},
              {"caption": "Betreff", "field": "Betreff", "width": 70},
              {"caption": "Betrag", "field": "Betrag", "width": 30, "format": "Currency", "align": "right"}],
  "totals": [{"field": "Betrag", "function": "sum", "format": "Currency"}, {"function": "count"}]})";

const char* kChart = R"({"title": "Grafik", "source": "qryBelegBench",
  "chart": {"type": "bar", "category": "Art", "value": "Betrag", "aggregate": "sum"}})";

void line(const char* what, const Runs& runs, double limitMs)
{
    std::printf("%-52s %s ms   (target %.0f ms)%s\n", what, runs.text().c_str(), limitMs,
                runs.median() > limitMs ? "  SLOWER" : "");
}

// Every column of every row of the statement straight through SQLite, as
// the program's connection sees the views; the rows read.
qint64 bareRead(sqlite3* h, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "bare read: %s\n", sqlite3_errmsg(h));
        return 0;
    }
    qint64 rows = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < n; ++c)
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                sqlite3_column_text(st, c);
    }
    sqlite3_finalize(st);
    return rows;
}

// The cash book's list of every voucher as the preview window shows it,
// interleaved run by run with the bare reads of its source's view.
int householdList(const QString& source, int reps)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vl8.mdb"));
    if (!QFile::copy(source, path)) {
        std::fprintf(stderr, "bench_report: cannot copy %s\n", qPrintable(source));
        return 1;
    }
    QDir(dir.path()).mkpath(QStringLiteral("rpt"));
    const QString tplFile = dir.filePath(QStringLiteral("rpt/KassAlle.rpt"));
    QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/KassAlle.rpt"), tplFile);
    // Brought up to the program's schema first, as the program does when it
    // starts, and kept open as the running program keeps its database: the
    // window's report reads through that connection.
    const db::Database program = db::OpenDatabase(path);
    sqlite3* h = OpenSqliteAsProgram(path);
    PrintMachine(reps);
    report::ReportControl rep;
    rep.setReportFileName(tplFile);
    rep.setDataFiles(0, path);
    rep.setSelectionFormula(QString());
    std::vector<double> shownMs, restMs, viewMs, columnsMs, readMs, buildMs, paintMs;
    qint64 viewRows = 0;
    int pages = 0;
    qint64 listRows = 0;
    for (int i = 0; i <= reps; ++i) {
        QElapsedTimer t;
        t.start();
        viewRows = bareRead(h, "SELECT * FROM qryBeleg_RPT");
        const double view = ElapsedMs(t);
        t.restart();
        bareRead(h, "SELECT Belegdatum, BelegID, BelegNummer, Konto, Art, Betreff, Betrag FROM qryBeleg_RPT");
        const double columns = ElapsedMs(t);
        double shown = 0, rest = 0;
        rep.setPreview([&](const report::ReportDocument& doc) {
            // What the window does before its first page is there.
            doc.countPages(2000);
            doc.pageImage(0, 1.0, false);
            shown = ElapsedMs(t);
            doc.countPages(std::numeric_limits<int>::max());
            pages = doc.pageCount();
            listRows = doc.rows().rows.size();
            rest = ElapsedMs(t) - shown;
        });
        t.restart();
        rep.setAction(1);
        // The same steps one by one, to tell where the time goes.
        t.restart();
        const report::ReportTemplate tpl = report::LoadTemplate(tplFile);
        const db::Database database = db::OpenDatabase(path);
        report::ReportRows rows = report::LoadRows(database, tpl, QString());
        const double readAt = ElapsedMs(t);
        const report::ReportDocument doc(tpl, std::move(rows));
        const double builtAt = ElapsedMs(t);
        doc.countPages(2000);
        doc.pageImage(0, 1.0, false);
        const double paintedAt = ElapsedMs(t);
        if (i == 0)
            continue;   // the warm-up
        readMs.push_back(readAt);
        buildMs.push_back(builtAt - readAt);
        paintMs.push_back(paintedAt - builtAt);
        shownMs.push_back(shown);
        restMs.push_back(rest);
        viewMs.push_back(view);
        columnsMs.push_back(columns);
    }
    sqlite3_close(h);
    const Runs shownRuns = Runs::Of(shownMs), viewRuns = Runs::Of(viewMs);
    std::printf("\"Aktuelle Einnahmen-/Ausgabenliste\" over %lld vouchers (view %lld rows), %d pages\n",
                (long long)listRows, (long long)viewRows, pages);
    line("  first preview page, shown", shownRuns, 300);
    std::printf("  the pages counted after it %s ms\n", Runs::Of(restMs).text().c_str());
    std::printf("  step by step: the template, the database opened and the rows read %s ms, the lines and the\n"
                "  columns' widths of all rows %s ms, the first page's layout and picture %s ms\n",
                Runs::Of(readMs).text().c_str(), Runs::Of(buildMs).text().c_str(), Runs::Of(paintMs).text().c_str());
    std::printf("  bare read of the view qryBeleg_RPT, every column %s ms (first page %.2f x)\n", viewRuns.text().c_str(),
                shownRuns.median() / std::max(viewRuns.median(), 0.001));
    std::printf("  bare read of the view, the list's columns %s ms (first page %.2f x)\n",
                Runs::Of(columnsMs).text().c_str(), shownRuns.median() / std::max(Runs::Of(columnsMs).median(), 0.001));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int rows = 200000;
    const QStringList args = app.arguments();
    const int dbAt = args.indexOf(QStringLiteral("--db"));
    if (dbAt > 0 && dbAt + 1 < args.size())
        return householdList(args.at(dbAt + 1), RepsFrom(args));
    const int at = args.indexOf(QStringLiteral("--rows"));
    if (at > 0 && at + 1 < args.size())
        rows = args.at(at + 1).toInt();
    QTemporaryDir dir;
    const db::Database database = db::CreateDatabase(dir.filePath(QStringLiteral("bench.mdb")));
    fill(database, rows);
    std::printf("%d vouchers\n", rows);

    const int reps = RepsFrom(args);
    PrintMachine(reps);
    const ReportTemplate list = ParseTemplate(kList, QStringLiteral("list"));
    int pages = 0;
    const Runs listRuns = Measure(reps, [&] {
        const ReportDocument doc(list, LoadRows(database, list, QStringLiteral("{qryBelegBench.BelegID} <= 10000")));
        WritePdf(doc, dir.filePath(QStringLiteral("list.pdf")));
        pages = doc.pageCount();
    });
    std::printf("  %d pages\n", pages);
    line("grouped list of 10,000 vouchers with totals to PDF", listRuns, 2000);

    const ReportTemplate chart = ParseTemplate(kChart, QStringLiteral("chart"));
    const Runs chartRuns = Measure(reps, [&] {
        const ReportDocument doc(chart, LoadRows(database, chart, QString()));
        doc.pageImage(0, 1.0);
    });
    line("chart over all vouchers, first page shown", chartRuns, 1000);
    // The same chart from rows read once beforehand, beside a bare read of
    // those rows through the database layer in the same run: the chart's own
    // work as a ratio that holds on a busy machine.
    const ReportRows chartRows = LoadRows(database, chart, QString());
    Runs chartOwn, chartRead;
    for (int i = 0; i <= reps; ++i) {
        QElapsedTimer t;
        t.start();
        const ReportRows again = LoadRows(database, chart, QString());
        const double read = ElapsedMs(t);
        t.restart();
        const ReportDocument doc(chart, chartRows);
        doc.pageImage(0, 1.0);
        if (i > 0) {
            chartRead.ms.push_back(read);
            chartOwn.ms.push_back(ElapsedMs(t));
        }
    }
    chartOwn = Runs::Of(chartOwn.ms);
    chartRead = Runs::Of(chartRead.ms);
    std::printf("  of it the chart from rows already read %s ms, %.2f x reading its %lld rows (%s ms)\n",
                chartOwn.text().c_str(), chartOwn.median() / std::max(chartRead.median(), 0.001),
                (long long)chartRows.rows.size(), chartRead.text().c_str());

    // The first page as the preview shows it: the rows read, the lines and
    // the columns' widths made, the pages counted as far as one step of the
    // preview goes and the page painted without the count. Timed until the
    // page is there; the rest of the count (done while the user reads) and
    // the whole run with letting the report go timed beside it.
    std::vector<double> shownMs, readMs, restMs, buildMs, paintMs;
    const long before = statusKb("VmRSS:");
    resetPeak();
    const Runs wholeRuns = Measure(reps, [&] {
        QElapsedTimer t;
        t.start();
        ReportRows all = LoadRows(database, list, QString());
        const double readAt = ElapsedMs(t);
        const ReportDocument doc(list, std::move(all));
        const double builtAt = ElapsedMs(t);
        doc.countPages(2000);
        doc.pageImage(0, 1.0, false);
        const double shown = ElapsedMs(t);
        shownMs.push_back(shown);
        readMs.push_back(readAt);
        buildMs.push_back(builtAt - readAt);
        paintMs.push_back(shown - builtAt);
        pages = doc.pageCount();
        restMs.push_back(ElapsedMs(t) - shown);
    });
    // The same with every page counted before the first is painted, as
    // printing and the files do.
    const Runs countedRuns = Measure(reps, [&] {
        const ReportDocument doc(list, LoadRows(database, list, QString()));
        doc.pageImage(0, 1.0);
    });
    for (std::vector<double>* v : {&shownMs, &readMs, &restMs, &buildMs, &paintMs})
        v->erase(v->begin());   // the warm-up run
    const Runs previewRuns = Runs::Of(shownMs);
    line("first preview page of a list of all vouchers, shown", previewRuns, 300);
    std::printf("  of it reading the rows %s ms, the lines and the columns' widths of all rows %s ms,\n"
                "  the first page's layout and picture %s ms; %d pages, counted after it in %s ms\n",
                Runs::Of(readMs).text().c_str(), Runs::Of(buildMs).text().c_str(), Runs::Of(paintMs).text().c_str(),
                pages, Runs::Of(restMs).text().c_str());
    std::printf("  the whole run, the count and letting the report go included %s ms\n", wholeRuns.text().c_str());
    std::printf("  the same with the pages counted first %s ms\n", countedRuns.text().c_str());
    std::printf("  baseline: the chart's read of the same rows %s ms (first page %.2f x, reading the rows %.2f x)\n",
                chartRead.text().c_str(), previewRuns.median() / std::max(chartRead.median(), 0.001),
                Runs::Of(readMs).median() / std::max(chartRead.median(), 0.001));
    const long grown = peakKb() - before;
    const long data = rowsDataKb(database);
    std::printf("  peak memory while it runs %ld kB above the %ld kB before: %.1f times the rows' data (%ld kB)\n",
                grown, before, data > 0 ? double(grown) / double(data) : 0.0, data);
    std::printf("peak memory %ld kB\n", peakKb());
    return 0;
}
