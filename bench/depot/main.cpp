// Times the euro conversion of a whole program database holding 10,000
// securities bought, quoted and sold over twenty years, in one transaction;
// then, on the same securities, the main window's switch to the depot's
// overview and the opening of the depot form on a security, each beside the
// bare SQLite read of the overview's rows in the same run.
// Each run converts a fresh copy of the same file (the copy is not timed:
// a converted database refuses a second run).
//
//   bench_depot [--db <file made by bench/make-household-db>] [--securities N] [--reps N] [--only form]
//
// --only form: the overview and the form alone, without the conversion.
//
// Without --db the file is a fresh program database. Either way the
// securities are topped up to N (10,000 when not given) first.

#include "app/frmMain.h"
#include "common/BenchDatabase.h"
#include "common/BenchForm.h"
#include "common/Runs.h"
#include "common/SqliteRead.h"
#include "modules/depot/DepotRegistration.h"
#include "services/settings/basConstants.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include "modules/depot/basCurrencyConverter.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/schema/Schema.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {

struct Options {
    QString db;
    int securities = 10000;
    int reps = kDefaultReps;
    bool formOnly = false;
};

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--db"))
            o.db = args[i + 1];
        else if (args[i] == QLatin1String("--securities"))
            o.securities = qMax(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--only"))
            o.formOnly = args[i + 1] == QLatin1String("form");
    }
    o.reps = RepsFrom(args);
    return o;
}

qint64 count(const db::Database& d, const QString& table)
{
    return d.OpenRecordset(QStringLiteral("SELECT count(*) FROM ") + table, db::dbOpenSnapshot).value(0).toLongLong();
}

double cents(QRandomGenerator& rng, double low, double high)
{
    return std::round((low + rng.generateDouble() * (high - low)) * 100.0) / 100.0;
}

QString price(double value)
{
    return QString::number(value, 'f', 2);
}

// Securities bought between 2007 and 2026, with their prices of the day and
// of the year, a third of them sold again.
void topUpSecurities(const db::Database& d, int wanted)
{
    const qint64 have = count(d, QStringLiteral("tblDepot"));
    QRandomGenerator rng(606);
    const QDate first(2007, 1, 1);
    const qint64 span = first.daysTo(QDate(2026, 12, 31));
    db::Transaction t(d);
    for (qint64 i = have; i < wanted; ++i) {
        const QDate bought = first.addDays(i * span / wanted);
        const double buy = cents(rng, 3, 450);
        const double now = std::round(buy * (0.4 + rng.generateDouble() * 1.6) * 100.0) / 100.0;
        const bool sold = rng.bounded(3) == 0;
        d.Execute(QStringLiteral(
            "INSERT INTO tblDepot (Titel, WKN, Anzahl, KaufDatum, KaufPreis, AktuellerKurs, \"52WHoch\", \"52WTief\", "
            "Jahreshoch, Jahrestief, Kursdatum, DatumLetzterKurs, LetzterKurs, Verkaufsdatum, Verkaufspreis, Kauflimit, "
            "Verkauflimit, DepotNr, ImDepot, Verkauft) VALUES ('Wertpapier %1', 'B%2', %3, '%4', %5, %6, %7, %8, %9, "
            "%10, '2026-12-11', '2026-12-10', %11, %12, %13, %14, %15, '%16', %17, %18)")
                      .arg(i + 1)
                      .arg(i + 100000)
                      .arg(rng.bounded(1, 500))
                      .arg(bought.toString(Qt::ISODate), price(buy), price(now), price(now * 1.25), price(now * 0.8),
                           price(now * 1.15))
                      .arg(price(now * 0.85), price(now * 0.99),
                           sold ? QLatin1Char('\'') + bought.addDays(400).toString(Qt::ISODate) + QLatin1Char('\'')
                                : QStringLiteral("NULL"),
                           sold ? price(cents(rng, 2, 500)) : QStringLiteral("NULL"),
                           rng.bounded(10) == 0 ? price(now * 0.9) : QStringLiteral("NULL"),
                           rng.bounded(7) == 0 ? price(now * 1.3) : QStringLiteral("NULL"))
                      .arg(QStringLiteral("%1-%2").arg(1000 + rng.bounded(4)).arg(1 + rng.bounded(3)))
                      .arg(sold ? 0 : -1)
                      .arg(sold ? -1 : 0));
    }
    t.commit();
}

// The depot as the user reaches it: the overview switched to module 6 and
// its first screen painted; the form opened on a security in the middle of
// the overview (load, page, shown, activated) and painted.
bool benchForm(const QString& base, const QString& folder, int reps)
{
    const QString path = folder + QStringLiteral("/form.mdb");
    QFile::remove(path);
    QFile::copy(base, path);
    settings::SetSettingsFolder(folder);
    basConstants::gsDBPath = path;
    depot::RegisterForms();
    frmMain* main = frmMainForm.get();
    main->resize(1280, 1024);
    main->show();
    QCoreApplication::processEvents();
    const qint16 depot = 6;
    const Runs switching = Measure(
        reps,
        [&] {
            qint16 today = 0;
            main->SomethingClicked(today);
            // The Today page is on screen and the window idle before the
            // user clicks the depot: what the Today page does meanwhile is
            // not part of the switch.
            QElapsedTimer idle;
            idle.start();
            while (idle.elapsed() < 100)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        },
        [&] {
            qint16 m = depot;
            main->SomethingClicked(m);
            main->grdUebersicht->grab();
        });
    const qint64 rows = main->datPando->Recordset().RecordCount();
    main->datPando->Recordset().setAbsolutePosition(rows / 2);
    BenchForm form;
    const auto close = [&] { form.close(); };
    const Runs opening = Measure(reps, close, [&] {
        form = BenchForm::Make(modules::Area::Depot, main->overview());
        form->Load();
        form.module().SSTab1()->setTab(1);
        form.widget()->show();
        form->RunPendingActivation();
        form.widget()->grab();
    });
    const QString shown = form ? form.module().txtDefaultFeld()->text() : QString();
    auto* moveNext = form.control<QPushButton>("sftBtnMoveNext");
    const int steps = 20;
    const Runs next = Measure(reps, [&] {
        for (int i = 0; i < steps; ++i)
            moveNext->click();
    }).per(steps);
    close();
    main->Timer1->stop();
    delete main;
    // The yardstick of this run: the overview's rows read straight through SQLite.
    const SqliteRead bare = ReadWithSqlite(path, {QStringLiteral("SELECT * FROM qryDepot")}, reps);
    std::printf("  bare SQLite read of the depot overview's %lld rows: %s ms\n", bare.rows, bare.time.text().c_str());
    PrintBeside(qPrintable(QStringLiteral("switch to the depot overview (%1 securities)").arg(rows)), switching,
                bare.time, "bare read");
    PrintBeside(qPrintable(QStringLiteral("open the depot form on \"%1\"").arg(shown)), opening, bare.time,
                "bare read");
    PrintBeside("next security in the form", next, bare.time, "bare read", "%.2f");
    const bool met = switching.median() < 150 && opening.median() < 150;
    std::printf("  target: switch and open under 150 ms: %s\n", met ? "met" : "NOT met");
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Options o = parse(app.arguments());
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base.mdb"));
    if (!PrepareBenchDatabase(o.db, base, "bench_depot"))
        return 1;
    {
        db::Database d = db::OpenDatabase(base);
        topUpSecurities(d, o.securities);
        d.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        std::printf("bench_depot: %s, %lld securities, %.1f MB\n",
                    o.db.isEmpty() ? "fresh program database" : qPrintable(o.db),
                    count(d, QStringLiteral("tblDepot")), double(QFile(base).size()) / 1e6);
        d.Close();
    }
    PrintMachine(o.reps);

    if (o.formOnly)
        return benchForm(base, dir.path(), o.reps) ? 0 : 1;
    const QString run = dir.filePath(QStringLiteral("run.mdb"));
    db::Database d;
    int fields = 0;
    bool converted = true;
    const Runs r = Measure(
        o.reps,
        [&] {
            d = db::Database();
            QFile::remove(run);
            QFile::remove(run + QStringLiteral("-wal"));
            QFile::remove(run + QStringLiteral("-shm"));
            QFile::copy(base, run);
            d = db::OpenDatabase(run);
        },
        [&] {
            const basCurrencyConverter::RunResult result = basCurrencyConverter::ConvertDatabase(d, 1.95583);
            converted = converted && result.outcome == basCurrencyConverter::RunResult::Converted;
            fields = result.fieldCount;
        });
    d = db::Database();
    std::printf("  euro conversion of the whole database (%d currency fields, one transaction): %s ms%s\n", fields,
                r.text().c_str(), converted ? "" : "  FAILED");
    std::printf("  target: under 10 s: %s\n", converted && r.median() < 10000 ? "met" : "NOT met");
    benchForm(base, dir.path(), o.reps);
    return converted ? 0 : 1;
}
