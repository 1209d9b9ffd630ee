/*
 * Plays one long session in the cash book, from the first booking to a report file, and compares
 * the database and the visible totals after the steps. The session runs inside a handler that is
 * queued before OpenKasse shows the form. Each dialog opened from within it gets its own handler,
 * queued before the click that opens it. The steps build on each other: the budget check needs the
 * expense of step 1, and the report expects the bookings of steps 1 and 3. Their order therefore
 * cannot be changed without changing the expected values.
 */
#include "tst_cashbook.h"

#include "CashbookFixture.h"

#include "modules/cashbook/CashbookRegistration.h"

#include "launch/FormOpeners.h"

#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/report/ReportControl.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {

// Fills the voucher dialog, books, and then leaves it with a second click, since booking alone
// does not end the handler's work here. The amount is passed as German text without a sign,
// because the kind of voucher decides the sign.
void bookVoucher(QWidget& dialog, const QString& name, const QString& amount, const QString& type,
                 const QString& account)
{
    typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtVonAn")), name);
    typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtBetrag")), amount);
    // The kind is read from the dialog, which was already set by the button that opened it. It
    // decides which of the two type lists has to be filled.
    const bool income = findControl<QRadioButton>(&dialog, QStringLiteral("optEinnahmeOderAusgabe_0"))->isChecked();
    chooseItem(findControl<ComboBox>(&dialog, income ? QStringLiteral("cboEinnahmeart") : QStringLiteral("cboAusgabenart")),
               type);
    chooseItem(findControl<ComboBox>(&dialog, QStringLiteral("cboAuswahlKonten")), account);
    click(findControl<QPushButton>(&dialog, QStringLiteral("cmdBuchen")));
    click(findControl<QPushButton>(&dialog, QStringLiteral("cmdExit")));
}

// Switches the page with a real mouse click in the middle of the tab, so the form reacts as it
// does for a user. The page number is the index in the tab bar, and tabRect returns coordinates of
// that same bar, which is why the click goes to the bar and not to the form.
void showPage(QWidget& form, int page)
{
    QTabBar* tabs = findControl<SSTab>(&form, QStringLiteral("SSTab1"))->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
}

} // namespace

// New expense, new income, a planned monthly payment taken over, a budget
// exceeded and a report to a file, on the form as the main window opens it;
// the database is checked after each step.
void CashbookTest::usersPath()
{
    CashbookFixture f;
    // The dialogs are opened by name, so their registration has to come before the cash book is
    // shown.
    cashbook::RegisterForms();
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/KassAlle.rpt"),
                        f.programFolder() + QStringLiteral("/rpt/KassAlle.rpt")));
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
    // The limit is set from the start but matters first in step 4, where the check is switched on.
    f.db.Execute(QStringLiteral("UPDATE tblAusgabenart SET LimitBudget = 100 WHERE Ausgabenart = 'Lebensmittel'"));
    f.openOverview();
    f.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // opened on an empty overview: no record to bind to
    // Returns the single value of a query as text, so several columns can be joined with "/" and
    // compared in one go.
    auto sql = [&](const char* text) { return f.value(QString::fromUtf8(text)).toString(); };

    // The handler runs once the form is on the screen, which happens in OpenKasse at the end of
    // this function. Everything captured by reference must still be alive then.
    f.dialogs().handleForm(QStringLiteral("frmKasse"), [&](QWidget& shown) {
        const KasseForm form = KasseForm::of(&shown);
        QCOMPARE(form.module->SSTab1()->Tab(), 1);

        // 1. A new expense.
        f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
            bookVoucher(dialog, QStringLiteral("Supermarkt"), QStringLiteral("45,90"), QStringLiteral("Lebensmittel"),
                        QStringLiteral("Girokonto"));
        });
        click(form.ctl("sftBtnNewExpense"));
        // An expense typed as 45,90 is stored as -45.9 with voucher type 1. The totals box shows
        // the same amount without its sign.
        QCOMPARE(sql("SELECT BelegTyp || '/' || Betrag || '/' || KontoID || '/' || AusgabenartID FROM tblBeleg"),
                 QStringLiteral("1/-45.9/1/1"));
        QCOMPARE(form.ctl<QLineEdit>("txtAktuellAusgaben")->text(), QStringLiteral("45,90 €"));

        // 2. A new income.
        f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
            bookVoucher(dialog, QStringLiteral("Firma"), QStringLiteral("2500"), QStringLiteral("Gehalt/Lohn"),
                        QStringLiteral("Girokonto"));
        });
        click(form.ctl("sftBtnNewIncome"));
        QCOMPARE(sql("SELECT BelegTyp || '/' || Betrag || '/' || EinnahmenartID FROM tblBeleg WHERE VonAn = 'Firma'"),
                 QStringLiteral("0/2500/1"));
        // 2500 less 45.90 leaves 2454.10.
        QCOMPARE(form.ctl<QLineEdit>("txtAktuellSaldo")->text(), QStringLiteral("2.454,10 €"));

        // 3. A planned monthly payment of three, the first taken over.
        showPage(shown, 2);
        f.dialogs().handleForm(QStringLiteral("frmKassePeriode"), [&](QWidget& dialog) {
            chooseItem(findControl<ComboBox>(&dialog, QStringLiteral("cboPeriodischKonto")), QStringLiteral("Girokonto"));
            typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtZahlenEmpfaenger")), QStringLiteral("Vermieter"));
            typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtZahlenBetrag")), QStringLiteral("800"));
            // The 31st is chosen to show how the series treats short months. February 2024 has 29
            // days, so the dates are 31 January, 29 February and 31 March, and March returns to
            // the 31st.
            findControl<DTPicker>(&dialog, QStringLiteral("DTPicker1"))->setValue(QDate(2024, 1, 31));
            chooseItem(findControl<ComboBox>(&dialog, QStringLiteral("cboPeriodischArt")), QStringLiteral("Miete/Wohnen"));
            click(findControl<QRadioButton>(&dialog, QStringLiteral("optRhythmus_2")));
            typeInto(findControl<ComboBox>(&dialog, QStringLiteral("cboRhythmus")), QStringLiteral("3"));
            f.dialogs().answerMsgBox(Msg::OK);
            click(findControl<QPushButton>(&dialog, QStringLiteral("cmdAccept")));
        });
        click(form.ctl("cmdNeueZahlung"));
        QCOMPARE(sql("SELECT GROUP_CONCAT(Zahlungstermin || ':' || Betrag, ' ') FROM "
                     "(SELECT * FROM tblZahlungenGeplant ORDER BY Zahlungstermin)"),
                 QStringLiteral("2024-01-31:-800 2024-02-29:-800 2024-03-31:-800"));
        clickCell(form.ctl<DBGrid>("grdZuZahlen"), 0);
        // The date of the clicked payment is remembered before it is taken over, because its row
        // is gone afterwards. It is later turned from dd.MM.yyyy into the ISO form the table
        // holds.
        const QString handedOver = form.ctl<DTPicker>("DTPicker2")->text();
        f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
            // The plan stores -800 but the dialog offers 800,00 €. Booking restores the sign, so
            // the voucher must hold -800 again.
            QCOMPARE(findControl<QLineEdit>(&dialog, QStringLiteral("txtBetrag"))->text(), QStringLiteral("800,00 €"));
            click(findControl<QPushButton>(&dialog, QStringLiteral("cmdBuchen")));
            click(findControl<QPushButton>(&dialog, QStringLiteral("cmdExit")));
        });
        click(form.ctl("cmdInBelegliste"));
        // Taking a payment over moves it: one of three planned rows disappears, and it must be the
        // row with the remembered date.
        QCOMPARE(f.count(QStringLiteral("tblZahlungenGeplant")), 2);
        QCOMPARE(sql("SELECT Betrag || '/' || AusgabenartID FROM tblBeleg WHERE VonAn = 'Vermieter'"),
                 QStringLiteral("-800/2"));
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM tblZahlungenGeplant WHERE Zahlungstermin = '%1'")
                             .arg(QDate::fromString(handedOver, QStringLiteral("dd.MM.yyyy")).toString(Qt::ISODate)))
                     .toInt(),
                 0);

        // 4. The budget check, switched on, finds food over its limit of 100
        // after one more expense; it opens the budget dialog once.
        settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                              QStringLiteral("Check Budgets on Finance Start"), QStringLiteral("1"));
        f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
            bookVoucher(dialog, QStringLiteral("Feinkost"), QStringLiteral("60"), QStringLiteral("Lebensmittel"),
                        QStringLiteral("Bargeld"));
        });
        // This dialog is opened by the budget check after the new voucher is booked, and the
        // check's message follows it. Food now stands at 45.90 + 60 = 105.90 against a limit of
        // 100. The two vouchers lie on different accounts, so the type's sum runs across accounts.
        f.dialogs().handleForm(QStringLiteral("frmKasseBudget"), [&](QWidget& dialog) {
            click(findControl<QPushButton>(&dialog, QStringLiteral("cmdExit")));
        });
        f.dialogs().answerMsgBox(Msg::OK);
        click(form.ctl("sftBtnNewExpense"));
        QCOMPARE(sql("SELECT COUNT(*) FROM tblBeleg WHERE AusgabenartID = 1"), QStringLiteral("2"));
        QVERIFY(f.dialogs().texts().join(QLatin1Char('|')).contains(QStringLiteral("- Überschreitung bei den Ausgabenarten.")));
        // The dots in front of the caption are the mark the check leaves on the window after
        // finding an exceeded limit.
        QCOMPARE(form->Caption(), QStringLiteral("...Haushaltsbuch"));
        // Fails if a queued answer was not used, for instance when the budget dialog did not open.
        f.dialogs().verifyDone();

        // 5. The list of all vouchers to a file.
        showPage(shown, 5);
        report::ReportControl& rep = ReportLaunch::MainControl();
        const QString out = f.programFolder() + QStringLiteral("/alle.csv");
        rep.setDestination(report::ReportControl::ToFile);
        rep.setPrintFileType(report::ReportControl::CommaSeparated);
        rep.setPrintFileName(out);
        chooseItem(form.ctl<ComboBox>("cboReportKonto"), QStringLiteral("Girokonto"));
        click(form.ctl("cmdDruckVorschau"));
        // The destination goes back to the window at once, before the checks below, because a
        // failing check returns early.
        rep.setDestination(report::ReportControl::ToWindow);
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString rows = QString::fromUtf8(written.readAll());
        // Amounts are written as currency text. They contain a comma, so they stand in quotes in
        // the comma separated file.
        QVERIFY2(rows.contains(QStringLiteral("\"-45,90 €\"")), qPrintable(rows));
        QVERIFY(rows.contains(QStringLiteral("\"-800,00 €\"")));
        QVERIFY(!rows.contains(QStringLiteral("-60,00")));   // booked on another account

        // Closes the cash book from within the handler, as nothing after it does so.
        click(form.ctl("cmdEscape"));
    });
    basVelunda::OpenKasse(*f.main);
    f.dialogs().verifyDone();
    // Supermarkt, Firma, Vermieter and Feinkost make four vouchers, so no step has booked twice.
    QCOMPARE(f.count(QStringLiteral("tblBeleg")), 4);
}
