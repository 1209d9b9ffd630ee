// Times the reminder check's count of due tasks and the opening of the
// address list the overview shows when it switches to the address book, in a
// program database holding 10,000 addresses with 30,000 tasks.
//
//   bench_addresses [--addresses N] [--tasks N] [--reps N]

#include "common/BenchForm.h"
#include "common/BenchMain.h"
#include "common/Runs.h"

#include "modules/addresses/basAdressen.h"
#include "modules/addresses/AddressesRegistration.h"

#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/schema/Schema.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DataControl.h"

#include <QApplication>
#include <QPushButton>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Options {
    int addresses = 10000;
    int tasks = 30000;
    int reps = kDefaultReps;
};

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--addresses"))
            o.addresses = qMax(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--tasks"))
            o.tasks = qMax(0, args[i + 1].toInt());
    }
    o.reps = RepsFrom(args);
    return o;
}

// One task in fifty is due (follow-up date up to today), one in ten waits
// for a later date, the rest are done.
qint64 fill(const db::Database& d, const Options& o)
{
    QRandomGenerator rng(1212);
    const QDate today = QDate::currentDate();
    db::Transaction t(d);
    for (int i = 0; i < o.addresses; ++i)
        d.Execute(QStringLiteral("INSERT INTO tblAdress (AdressID, Nachname, Vorname, Ort, Geburtstag) "
                                 "VALUES (%1, 'Name %2', 'Vorname', 'Ort %3', '%4')")
                      .arg(i + 1)
                      .arg(rng.bounded(100000))
                      .arg(rng.bounded(300))
                      .arg(QDate(1940, 1, 1).addDays(rng.bounded(25000)).toString(Qt::ISODate)));
    qint64 due = 0;
    for (int i = 0; i < o.tasks; ++i) {
        const int kind = rng.bounded(50);
        QString reminder = QStringLiteral("NULL");
        if (kind == 0) {
            reminder = QLatin1Char('\'') + today.addDays(-rng.bounded(400)).toString(Qt::ISODate) + QLatin1Char('\'');
            ++due;
        } else if (kind < 6) {
            reminder = QLatin1Char('\'') + today.addDays(1 + rng.bounded(400)).toString(Qt::ISODate) + QLatin1Char('\'');
        }
        d.Execute(QStringLiteral("INSERT INTO tblTaetigkeiten (AdressID, TaskName, TaskDate, TaskReminder) "
                                 "VALUES (%1, 'Anruf', '%2', %3)")
                      .arg(1 + rng.bounded(o.addresses))
                      .arg(today.addDays(-rng.bounded(7000)).toString(Qt::ISODate), reminder));
    }
    t.commit();
    return due;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Options o = parse(app.arguments());
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("mdb"));
    const QString path = dir.filePath(QStringLiteral("mdb/addresses.mdb"));
    settings::SetSettingsFolder(dir.path());
    basConstants::gsDBPath = path;
    schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)));
    db::Database d = db::OpenDatabase(path);
    const qint64 due = fill(d, o);
    std::printf("bench_addresses: %d addresses with %d tasks (%lld due), %.1f MB\n", o.addresses, o.tasks,
                static_cast<long long>(due), double(QFile(path).size()) / 1e6);
    PrintMachine(o.reps);

    bool right = true;
    const Runs check = Measure(o.reps, [&] { right = right && basAdressen::DueTaskCount(d) == due; });
    std::printf("  reminder check (count of due tasks): %s ms%s   (target under 20: %s)\n", check.text("%.2f").c_str(),
                right ? "" : "  WRONG COUNT", right && check.median() < 20 ? "met" : "NOT met");

    // The overview's part of the switch to the address book: its data
    // control opens the address list and shows the first row.
    DataControl list(QStringLiteral("datPando"), nullptr);
    list.setDatabaseName(path);
    QString first;
    const Runs open = Measure(o.reps, [&] {
        list.setRecordSource(QStringLiteral("qryAdressen"));
        list.Refresh();
        first = list.Recordset().value(QStringLiteral("Nachname")).toString();
    });
    std::printf("  address list opened on its first row: %s ms   (target under 100: %s)\n", open.text("%.1f").c_str(),
                open.median() < 100 ? "met" : "NOT met");

    // The address form opened on an address in the middle of the overview,
    // then moved on (the tasks of each address read again). The reminder's
    // question would wait for an answer, so the switch is off here; its
    // count is timed above.
    basAdressen::StoreReminderSwitch(false);
    BenchMain main(path, QStringLiteral("VELUNDA - Adressen"));
    main.datPando->setRecordSource(QStringLiteral("qryAdressen"));
    main.datPando->Refresh();
    main.datPando->Recordset().setAbsolutePosition(int(main.datPando->Recordset().RecordCount() / 2));
    addresses::RegisterForms();
    BenchForm form;
    const Runs opening = Measure(o.reps, [&] { form.close(); },
                                 [&] { form = OpenModuleFormOn(modules::Area::Adressen, main); });
    std::printf("  open the address form on an address: %s ms   (target under 100: %s)\n",
                opening.text("%.1f").c_str(), opening.median() < 100 ? "met" : "NOT met");
    auto* moveNext = form.control<QPushButton>("sftBtnMoveNext");
    const int steps = 20;
    const Runs next = Measure(o.reps, [&] {
        for (int i = 0; i < steps; ++i)
            moveNext->click();
    }).per(steps);
    std::printf("  next address (its tasks read again): %s ms   (target under 100: %s)\n", next.text("%.1f").c_str(),
                next.median() < 100 ? "met" : "NOT met");
    form.close();
    return right && !first.isEmpty() ? 0 : 1;
}
