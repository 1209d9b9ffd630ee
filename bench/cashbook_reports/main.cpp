// Times what the cash book's reports and budgets make a user wait for, over a
// large household database: the budget check that runs when the cash book
// window is activated (with limits set, so every category has exceeded
// entries to find), and one year's "Aktuelle Einnahmen-/Ausgabenliste" to a
// PDF file. The database is copied first; the original stays untouched.
//
//   bench_cashbook_reports --db <file made by bench/make-household-db> [--reps N]

#include "common/Runs.h"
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

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString source;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--db"))
            source = args[i + 1];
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

    QString message;
    const Runs check = Measure(reps, [&] { message = basKasse::BudgetExceedanceMessage(db::OpenDatabase(path)); });
    std::printf("  budget check at activation (3 categories):        %s ms  %s\n", check.text().c_str(),
                message.isEmpty() ? "no exceedance found" : "exceedances found");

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
    return error ? 1 : 0;
}
