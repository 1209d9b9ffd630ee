// The cash book's form over a large household: what a user waits for when
// the form opens on a voucher, when it moves to the next voucher, and when
// a selection by account or by expense type re-reads the set with its
// totals. Each time is the median of the runs after a warm-up, the fastest
// and slowest run beside it.
//
//   bench_cashbook --db <file made by bench/make-household-db> [--reps N]

#include "common/BenchDatabase.h"
#include "common/BenchForm.h"
#include "common/BenchMain.h"
#include "common/Runs.h"

#include "modules/cashbook/CashbookRegistration.h"

#include "services/records/ModuleForm.h"
#include "services/settings/basConstants.h"

#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Chooses the entry as the list does when the user picks it.
void choose(ComboBox* list, const QString& text)
{
    list->setCurrentIndex(list->findText(text));
}

} // namespace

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
    if (source.isEmpty() || !QFile::exists(source)) {
        std::printf("bench_cashbook: give --db <household database>; skipped\n");
        return 0;
    }
    // A copy, brought up to the program's schema as the program does when
    // it starts, so the form's writes never touch the measured file;
    // settings in a folder of their own, the budget check off.
    QTemporaryDir work;
    const QString dbPath = work.path() + QStringLiteral("/vl8.mdb");
    double upgradeMs = 0;
    if (!PrepareBenchDatabase(source, dbPath, "bench_cashbook", &upgradeMs))
        return 1;
    settings::SetSettingsFolder(work.path());
    basConstants::gsDBPath = dbPath;

    BenchMain main(dbPath, QStringLiteral("VELUNDA - Haushaltsbuch"));
    main.datPando->setRecordSource(QStringLiteral("qryBelegAlleKonten"));
    main.datPando->Refresh();
    const qint64 vouchers = main.datPando->Recordset().RecordCount();
    std::printf("== cash book form, %lld vouchers\n", vouchers);
    PrintMachine(reps);
    if (upgradeMs > 0)
        std::printf("  the copy brought up to the program's schema: %.0f ms   (one run, its backup copy included)\n",
                    upgradeMs);

    // Opening on a voucher in the middle of the overview.
    main.datPando->Recordset().setAbsolutePosition(vouchers / 2);
    cashbook::RegisterForms();
    BenchForm form;
    const Runs opening = Measure(reps, [&] { form.close(); },
                                 [&] { form = OpenModuleFormOn(modules::Area::Kasse, main); });
    std::printf("  open the form on a voucher:          %s ms   (target < 200)\n", opening.text().c_str());
    // The same when a voucher was written since the last opening: the overall
    // totals are then read from the vouchers again.
    const db::Database written = main.datPando->Database();
    const Runs afterWrite = Measure(reps, [&] {
        form.close();
        written.Execute(QStringLiteral("UPDATE tblBeleg SET Betrag = Betrag WHERE BelegID = 1"));
    }, [&] { form = OpenModuleFormOn(modules::Area::Kasse, main); });
    std::printf("  the same after a voucher was written: %s ms\n", afterWrite.text().c_str());

    auto* moveNext = form.control<QPushButton>("sftBtnMoveNext");
    const int steps = 50;
    const Runs next = Measure(reps, [&] {
        for (int i = 0; i < steps; ++i)
            moveNext->click();
    }).per(steps);
    std::printf("  next voucher:                        %s ms   (target < 20)\n", next.text().c_str());

    form.module().SSTab1()->setTabVisible(0, true);
    int k = 0;
    auto* accountList = form.control<ComboBox>("cboAuswahlKonten");
    const QStringList accounts = {QStringLiteral("Girokonto"), QStringLiteral("Bargeld")};
    // The first selection by account since the database was opened: one run
    // (what is opened or read once for it counts here).
    {
        QElapsedTimer first;
        first.start();
        choose(accountList, accounts[0]);
        std::printf("  first selection by account (%s):  %.1f ms   (one run)\n", qPrintable(accounts[0]),
                    ElapsedMs(first));
    }
    const Runs byAccount = Measure(reps, [&] { choose(accountList, accounts[k++ % 2]); });
    std::printf("  selection by account, with totals:   %s ms   (target < 150)\n", byAccount.text().c_str());
    // The runs above alternate between a large and a smaller account, so
    // their median is one of either; each account on its own, chosen after
    // the other one (untimed):
    for (int a = 0; a < 2; ++a) {
        const Runs one = Measure(reps, [&] { choose(accountList, accounts[1 - a]); },
                                 [&] { choose(accountList, accounts[a]); });
        std::printf("    %-10s (%lld vouchers):      %s ms\n", qPrintable(accounts[a]),
                    form.module().datPando()->Recordset().RecordCount(), one.text().c_str());
    }
    choose(accountList, QStringLiteral("<Alle>"));
    auto* typeList = form.control<ComboBox>("cboAuswahlAusgabenart");
    const QStringList types = {QStringLiteral("Lebensmittel"), QStringLiteral("Miete/Wohnen")};
    const Runs byType = Measure(reps, [&] { choose(typeList, types[k++ % 2]); });
    std::printf("  selection by expense type, totals:   %s ms   (target < 150)\n", byType.text().c_str());
    std::printf("    (last set: %lld vouchers, expenses %s)\n",
                form.module().datPando()->Recordset().RecordCount(),
                qPrintable(form.control<QLineEdit>("txtAuswahlAusgaben")->text()));
    // As for the accounts: the runs above alternate a large and a small
    // type; each on its own, chosen after the other one (untimed).
    for (int t = 0; t < 2; ++t) {
        const Runs one = Measure(reps, [&] { choose(typeList, types[1 - t]); },
                                 [&] { choose(typeList, types[t]); });
        std::printf("    %-13s (%lld vouchers):   %s ms%s\n", qPrintable(types[t]),
                    form.module().datPando()->Recordset().RecordCount(), one.text().c_str(),
                    t == 0 ? "   (target < 150)" : "");
    }
    form.close();
    return 0;
}
