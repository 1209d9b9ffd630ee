// Times what the cash book's reports and budgets make a user wait for, over a
// large household database: the budget check that runs when the cash book
// window is activated (with limits set, so every category has exceeded
// entries to find), and one year's "Aktuelle Einnahmen-/Ausgabenliste" to a
// PDF file. The database is copied first; the original stays untouched.
// Each figure stands beside a baseline timed in the same run: the bare
// SQLite read of the rows it works on, and the ratio of the two.
// The budget check runs with the database held open, as the program's main
// window holds it, beside the statements it runs straight through SQLite, and
// the three stored queries it ran before, also bare.
//
//   bench_cashbook_reports --db <file made by bench/make-household-db> [--reps N] [--keep <pdf file>]
//
// --keep: the list's PDF file is copied there, to compare its pages with
// those of another build.

#include "common/Runs.h"
#include "common/SqliteRead.h"
#include "modules/cashbook/basKasse.h"
#include "modules/cashbook/basKasseReports.h"
#include "services/kit/ReportLaunch.h"
#include "platform/db/Database.h"
#include "platform/report/ReportControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString source;
    QString keep;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--db"))
            source = args[i + 1];
        else if (args[i] == QLatin1String("--keep"))
            keep = args[i + 1];
    }
    const int reps = RepsFrom(args);
    if (source.isEmpty() || !QFileInfo::exists(source)) {
        std::printf("bench_cashbook_reports: skipped, give --db <file made by bench/make-household-db>\n");
        return 0;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vl8.mdb"));
    if (!QFile::copy(source, path)) {
        std::fprintf(stderr, "bench_cashbook_reports: cannot copy %s\n", qPrintable(source));
        return 1;
    }
    QDir(dir.path()).mkpath(QStringLiteral("rpt"));
    QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/KassAlle.rpt"), dir.filePath(QStringLiteral("rpt/KassAlle.rpt")));

    const int year = QDate::currentDate().year() - 1;
    qint64 vouchers = 0;
    qint64 yearRows = 0;
    {
        db::Database d = db::OpenDatabase(path);
        // Limits low enough that each category has entries over them this year.
        d.Execute(QStringLiteral("UPDATE tblKonten SET LimitBudget = 100"));
        d.Execute(QStringLiteral("UPDATE tblEinnahmenart SET LimitBudget = 100"));
        d.Execute(QStringLiteral("UPDATE tblAusgabenart SET LimitBudget = 100"));
        vouchers = d.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM tblBeleg"), db::dbOpenSnapshot).value(0).toLongLong();
        yearRows = d.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM tblBeleg WHERE Belegdatum >= '%1-01-01' "
                                                  "AND Belegdatum < '%2-01-01'").arg(year).arg(year + 1),
                                   db::dbOpenSnapshot).value(0).toLongLong();
    }

    std::printf("bench_cashbook_reports: %lld vouchers, %lld of them in %d\n", vouchers, yearRows, year);
    PrintMachine(reps);

    const QString from = QStringLiteral("%1-01-01").arg(year);
    const QString to = QStringLiteral("%1-01-01").arg(year + 1);
    // The vouchers of the year, as the list reads them.
    const SqliteRead yearRead = ReadWithSqlite(
        path,
        {QStringLiteral("SELECT * FROM qryBeleg_RPT WHERE Belegdatum >= '%1' AND Belegdatum < '%2' "
                        "ORDER BY Belegdatum, BelegID").arg(from, to)},
        reps);

    // The program's main window holds the database open while the cash book
    // is active: the check opens it as the program does, finding it open.
    const db::Database held = db::OpenDatabase(path);
    QString message;
    const Runs check = Measure(reps, [&] { message = basKasse::BudgetExceedanceMessage(db::OpenDatabase(path)); });
    // The statements the check runs straight through SQLite on an open
    // connection, in the same run: this year's vouchers read to the last
    // row (each value taken as the check takes it) and the categories'
    // limits. Beside them the three stored queries the check ran before,
    // each to its first row.
    sqlite3* bare = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &bare, SQLITE_OPEN_READONLY, nullptr);
    const auto runBare = [&](const char* sql, bool everyRow) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(bare, sql, -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bench_cashbook_reports: %s\n", sqlite3_errmsg(bare));
            return;
        }
        double sum = 0;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW && everyRow) {
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                sum += sqlite3_column_type(st, c) == SQLITE_INTEGER ? double(sqlite3_column_int64(st, c))
                                                                    : sqlite3_column_double(st, c);
        }
        if (rc == SQLITE_ERROR)
            std::fprintf(stderr, "bench_cashbook_reports: %s\n", sqlite3_errmsg(bare));
        sqlite3_finalize(st);
    };
    const QStringList statements = basKasse::BudgetCheckStatements();
    const Runs bareCheck = Measure(reps, [&] {
        for (const QString& sql : statements)
            runBare(sql.toUtf8().constData(), true);
    });
    const Runs bareStored = Measure(reps, [&] {
        for (const char* sql : {"SELECT * FROM qryKontenBudgetSUM_CRITICAL", "SELECT * FROM qryEinnahmenartBudgetSUM_CRITICAL",
                                "SELECT * FROM qryAusgabenartBudgetSUM_CRITICAL"})
            runBare(sql, false);
    });
    sqlite3_close(bare);
    std::printf("  budget check at activation (3 categories):        %s ms  %s; bare SQLite %s ms, ratio %.2f\n",
                check.text().c_str(), message.isEmpty() ? "no exceedance found" : "exceedances found",
                bareCheck.text().c_str(), check.median() / std::max(bareCheck.median(), 0.001));
    std::printf("    (bare: the check's %lld statements, the year's vouchers once and the limits; the three stored\n"
                "     queries it ran before, bare: %s ms)\n",
                (long long)statements.size(), bareStored.text().c_str());

    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    int error = 0;
    const Runs list = Measure(reps, [&] { QFile::remove(pdf); }, [&] {
        report::ReportControl rep;
        rep.setDataFiles(0, path);
        rep.setDestination(report::ReportControl::ToFile);
        rep.setPrintFileType(report::ReportControl::PdfDocument);
        rep.setPrintFileName(pdf);
        rep.setReportFileName(ReportLaunch::TemplatePath(dir.path(), QStringLiteral("KassAlle.rpt")));
        rep.setSelectionFormula(basKasseReports::SelectionFormula(0, 0, QString(), QDate(year, 1, 1),
                                                                  QDate(year, 12, 31)));
        rep.setAction(1);
        error = rep.LastErrorNumber();
    });
    std::printf("  one year's Einnahmen-/Ausgabenliste to PDF:       %s ms  (%lld KB%s)\n", list.text().c_str(),
                qint64(QFileInfo(pdf).size() / 1024), error ? ", FAILED" : "");
    std::printf("  bare SQLite read of the year's %lld rows:           %s ms\n", yearRead.rows, yearRead.time.text().c_str());
    std::printf("  list to PDF / bare read: %.1f\n", list.median() / std::max(yearRead.time.median(), 0.001));
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(pdf, keep);
    }
    return error ? 1 : 0;
}
