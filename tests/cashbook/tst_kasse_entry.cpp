/*
 * Drives the voucher dialog and the income-or-expense prompt by typed text, keys and clicks, then
 * checks the messages, the form and the stored rows. Most tests follow one path: build a fixture,
 * open the overview and the form, register a handler for the dialog, and only then click the
 * button that opens it. The handler runs while the dialog is up and has to leave it, so that the
 * click returns and the database can be checked. Message box answers are queued before the step
 * that brings up the message.
 */
#include "tst_cashbook.h"

#include "CashbookFixture.h"

#include "modules/cashbook/CashbookRegistration.h"
#include "modules/cashbook/KasseGlobals.h"
#include "modules/cashbook/frmAskNewEntryOrExpense.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The tail shared by the four refusals in voucherChecksInOrder, which put their own first sentence
// before it; the line breaks are bare carriage returns.
const QString Required = QStringLiteral(
    "\rErforderliche Felder: \r- Name\r- Betrag\r- Einnahme-/Ausgabeart\r- Datum\r- Konto");

// Input as the user gives it: the amount is text with a decimal comma, type and account are the
// visible list entries.
struct Voucher {
    QString name;
    QString amount;
    QString type;
    QString account;
};

// Fills the voucher dialog as a user would and presses "Buchen".
void book(QWidget& dialog, const Voucher& v)
{
    typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtVonAn")), v.name);
    // An empty amount leaves the box as it is, so a test can type and check the amount itself and
    // then book exactly what the box holds.
    if (!v.amount.isEmpty())
        typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtBetrag")), v.amount);
    // The dialog has one type list for incomes and one for expenses; the option button tells which
    // of them this voucher uses.
    const bool income = findControl<QRadioButton>(&dialog, QStringLiteral("optEinnahmeOderAusgabe_0"))->isChecked();
    chooseItem(findControl<ComboBox>(&dialog, income ? QStringLiteral("cboEinnahmeart") : QStringLiteral("cboAusgabenart")),
               v.type);
    chooseItem(findControl<ComboBox>(&dialog, QStringLiteral("cboAuswahlKonten")), v.account);
    click(findControl<QPushButton>(&dialog, QStringLiteral("cmdBuchen")));
}

// Booking leaves the dialog open for the next voucher, so each handler has to end with this.
void leave(QWidget& dialog)
{
    click(findControl<QPushButton>(&dialog, QStringLiteral("cmdExit")));
}

} // namespace

// Books two expenses in one dialog session over an income of 100 and follows them into the table
// and the form's totals.
void CashbookTest::newExpenseBooksNegatedAmount()
{
    CashbookFixture f;
    // Gives the overview a record to bind to, so no error 3021 is expected here, and sets the
    // balance the expenses are taken from.
    f.addVoucher(0, 100, QDate(2024, 1, 1));
    f.openOverview();
    const KasseForm form = f.openKasse();
    // The form was opened on page 1; page 0 is made visible before it is selected.
    form.module->SSTab1()->setTabVisible(0, true);
    form.module->SSTab1()->setTab(0);   // the button lies on the list page
    // Registered before the click further down, because that click opens the dialog and the
    // handler has to be waiting for it.
    f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Neue Ausgabe erfassen"));
        QCOMPARE(findControl<QGroupBox>(&dialog, QStringLiteral("fraBeleg"))->title(),
                 QStringLiteral("Stammdaten des Ausgabebelegs"));
        QCOMPARE(findControl<DTPicker>(&dialog, QStringLiteral("DTPicker1"))->Value().toDate(), QDate::currentDate());
        // No type is preselected: -1 means the user still has to choose one.
        QCOMPARE(findControl<ComboBox>(&dialog, QStringLiteral("cboAusgabenart"))->currentIndex(), -1);
        book(dialog, {QStringLiteral("Baecker"), QStringLiteral("12,50"), QStringLiteral("Lebensmittel"),
                      QStringLiteral("Bargeld")});
        // Cleared for the next voucher; the kind stays.
        QCOMPARE(findControl<QLineEdit>(&dialog, QStringLiteral("txtVonAn"))->text(), QString());
        QCOMPARE(findControl<ComboBox>(&dialog, QStringLiteral("cboAuswahlKonten"))->currentIndex(), -1);
        // Name and account were cleared, so the second voucher fills them again; the amount also
        // works without decimals.
        book(dialog, {QStringLiteral("Metzger"), QStringLiteral("7"), QStringLiteral("Lebensmittel"),
                      QStringLiteral("Bargeld")});
        leave(dialog);
    });
    click(form.ctl("cmdNeueAusgabe"));
    f.dialogs().verifyDone();
    QCOMPARE(f.value(QStringLiteral("SELECT Betrag FROM tblBeleg WHERE VonAn = 'Baecker'")).toDouble(), -12.5);
    // Reads kind 1 (expense), expense type 1, account 3; the dash stands for a null income type,
    // so the unused column was not filled.
    QCOMPARE(f.value(QStringLiteral("SELECT BelegTyp || '/' || AusgabenartID || '/' || KontoID || '/' || "
                                    "IFNULL(EinnahmenartID, '-') FROM tblBeleg WHERE VonAn = 'Baecker'")).toString(),
             QStringLiteral("1/1/3/-"));
    // The seeded income and the two booked expenses.
    QCOMPARE(f.count(QStringLiteral("tblBeleg")), 3);
    QCOMPARE(form.module->SSTab1()->Tab(), 0);
    // Stored as -12.50 and -7.00, the expenses are shown without a sign: 12.50 + 7 = 19.50, which
    // leaves 100 - 19.50 = 80.50.
    QCOMPARE(form.ctl<QLineEdit>("txtAktuellAusgaben")->text(), QStringLiteral("19,50 €"));
    QCOMPARE(form.ctl<QLineEdit>("txtAktuellSaldo")->text(), QStringLiteral("80,50 €"));
    form->Unload();
}

// An amount too large for the field is refused once, naming the field and
// its largest amount; the box gets its text from before, and the voucher is
// then booked with it.
void CashbookTest::tooLargeAmountRefusedOnce()
{
    CashbookFixture f;
    f.addVoucher(0, 100, QDate(2024, 1, 1));
    f.openOverview();
    const KasseForm form = f.openKasse();
    f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
        auto* amount = findControl<QLineEdit>(&dialog, QStringLiteral("txtBetrag"));
        typeInto(amount, QStringLiteral("12,50"));
        // Leaving the box formats the amount, and this formatted text is what the refusal below
        // has to bring back.
        pressKey(amount, Qt::Key_Tab);
        QCOMPARE(amount->text(), QStringLiteral("12,50 €"));
        // One answer for one refusal, queued only after the valid amount has passed without a
        // message.
        f.dialogs().answerMsgBox(Msg::OK);
        typeInto(amount, QStringLiteral("1234567890123456"));
        pressKey(amount, Qt::Key_Tab);
        QCOMPARE(amount->text(), QStringLiteral("12,50 €"));
        // The refusal keeps the focus in the amount box although Tab was pressed.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(amount));
        // The amount is left empty here, so the restored 12,50 is what gets booked.
        book(dialog, {QStringLiteral("Baecker"), QString(), QStringLiteral("Lebensmittel"), QStringLiteral("Bargeld")});
        leave(dialog);
    });
    form.module->SSTab1()->setTabVisible(0, true);
    form.module->SSTab1()->setTab(0);   // the button lies on the list page
    click(form.ctl("cmdNeueAusgabe"));
    f.dialogs().verifyDone();
    // The list has to match as a whole: the dialog, then one message. A second refusal on booking
    // would add an entry and fail here.
    QCOMPARE(f.dialogs().texts(),
             (QStringList{QStringLiteral("frmBeleg"), QStringLiteral("Der Betrag im Feld „Betrag“ ist zu groß: das Feld fasst höchstens "
                                        "99.999.999.999,99 €.")}));
    QCOMPARE(f.value(QStringLiteral("SELECT Betrag FROM tblBeleg WHERE VonAn = 'Baecker'")).toDouble(), -12.5);
    form->Unload();
}

// The largest amount the message names is taken and booked to the cent;
// the end of the Currency range, which a double cannot hold to the cent,
// is refused on leaving the box.
void CashbookTest::largestAmountBookedExactly()
{
    CashbookFixture f;
    f.addVoucher(0, 100, QDate(2024, 1, 1));
    f.openOverview();
    const KasseForm form = f.openKasse();
    f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
        auto* amount = findControl<QLineEdit>(&dialog, QStringLiteral("txtBetrag"));
        f.dialogs().answerMsgBox(Msg::OK);
        // With 15 digits before the comma and two after it, this needs 17 significant digits, more
        // than a double reliably keeps.
        typeInto(amount, QStringLiteral("922337203685477,58"));
        pressKey(amount, Qt::Key_Tab);
        QCOMPARE(amount->text(), QString());   // the box's text before: empty
        // The refusal above used the only queued answer, so this amount has to pass without a
        // message.
        typeInto(amount, QStringLiteral("99999999999,99"));
        pressKey(amount, Qt::Key_Tab);
        QCOMPARE(amount->text(), QStringLiteral("99.999.999.999,99 €"));
        book(dialog, {QStringLiteral("Bank"), QString(), QStringLiteral("Lebensmittel"), QStringLiteral("Bargeld")});
        leave(dialog);
    });
    form.module->SSTab1()->setTabVisible(0, true);
    form.module->SSTab1()->setTab(0);   // the button lies on the list page
    click(form.ctl("cmdNeueAusgabe"));
    f.dialogs().verifyDone();
    // Entry 0 is the dialog itself, entry 1 the refusal; value() gives an empty string if there
    // was none, so the comparison fails cleanly.
    QCOMPARE(f.dialogs().texts().value(1), QStringLiteral("Der Betrag im Feld „Betrag“ ist zu groß: das Feld fasst "
                                                          "höchstens 99.999.999.999,99 €."));
    // raw() counts ten-thousandths: 99,999,999,999.99 times 10,000 is 999,999,999,999,900,
    // negative because it is an expense. Comparing integers shows a difference that rounding could
    // hide.
    QCOMPARE(vb::CCur(f.value(QStringLiteral("SELECT Betrag FROM tblBeleg WHERE VonAn = 'Bank'"))).raw(),
             qint64(-999'999'999'999'900));
    form->Unload();
}

// Presses "Buchen" four times and fills one field between the presses, so each press gets past the
// previous check and shows the next one.
void CashbookTest::voucherChecksInOrder()
{
    CashbookFixture f;
    f.openOverview();
    f.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // opened on an empty overview: no record to bind to
    const KasseForm form = f.openKasse();
    QStringList shown;
    f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
        // Queues the answer before the click, since the message comes up during it, and then
        // collects the text just shown.
        auto press = [&] {
            f.dialogs().answerMsgBox(Msg::OK);
            click(findControl<QPushButton>(&dialog, QStringLiteral("cmdBuchen")));
            shown << f.dialogs().shown().last().text;
        };
        press();   // nothing entered
        // The first refusal also moves the focus to the box that has to be filled.
        QCOMPARE(QApplication::focusWidget(), findControl<QWidget>(&dialog, QStringLiteral("txtBetrag")));
        typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtBetrag")), QStringLiteral("5"));
        press();
        typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtVonAn")), QStringLiteral("Kiosk"));
        press();
        chooseItem(findControl<ComboBox>(&dialog, QStringLiteral("cboAuswahlKonten")), QStringLiteral("Bargeld"));
        // Amount, name and account are now given, so only the type is left to complain about.
        press();
        leave(dialog);
    });
    click(form.ctl("sftBtnNewIncome"));
    // The type is named as Einnahmeart because the dialog was opened for an income.
    QCOMPARE(shown, (QStringList{QStringLiteral("Kein gültiger Betrag eingegeben.") + Required,
                                 QStringLiteral("Kein gültiger Empfänger bzw. Einzahler eingegeben.") + Required,
                                 QStringLiteral("Kein gültiges Konto eingegeben.") + Required,
                                 QStringLiteral("Keine gültige Einnahmeart eingegeben.") + Required}));
    // None of the four presses may have stored a row.
    QCOMPARE(f.count(QStringLiteral("tblBeleg")), 0);
    form->Unload();
}

// The sign follows from the kind of voucher, as newExpenseBooksNegatedAmount shows, so a minus
// typed by the user is refused and not booked.
void CashbookTest::negativeAmountIsRefused()
{
    CashbookFixture f;
    f.openOverview();
    f.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // opened on an empty overview: no record to bind to
    const KasseForm form = f.openKasse();
    f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
        f.dialogs().answerMsgBox(Msg::OK);
        book(dialog, {QStringLiteral("Rueckgabe"), QStringLiteral("-12,50"), QStringLiteral("Lebensmittel"),
                      QStringLiteral("Bargeld")});
        // Only the part of the message that explains the reason is compared, so the rest of its
        // wording may change.
        QVERIFY(f.dialogs().shown().last().text.contains(QStringLiteral("ohne Minuszeichen")));
        // Nothing stored, nothing cleared.
        QCOMPARE(findControl<QLineEdit>(&dialog, QStringLiteral("txtVonAn"))->text(), QStringLiteral("Rueckgabe"));
        leave(dialog);
    });
    click(form.ctl("sftBtnNewExpense"));
    QCOMPARE(f.count(QStringLiteral("tblBeleg")), 0);
    form->Unload();
}

// Lets the insert itself fail after the input has passed the dialog's checks; the user must be
// told and must not have to type again.
void CashbookTest::refusedVoucherKeepsInput()
{
    CashbookFixture f;
    f.openOverview();
    f.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // opened on an empty overview: no record to bind to
    const KasseForm form = f.openKasse();
    // The database refuses every new voucher.
    f.db.Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblBeleg BEGIN "
                                "SELECT RAISE(ABORT, 'gesperrt'); END"));
    // Set to a known text before the dialog opens, so that a change by the failed booking would
    // show in the check at the end.
    form.ctl<QLabel>("lblWurdeGebucht")->setText(QStringLiteral("Nein"));
    // The trigger's abort surfaces as error 3000 in SaveBeleg; it is announced beforehand as part
    // of this test.
    f.expectSkippedError(3000, QStringLiteral("frmBeleg::SaveBeleg"));
    f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
        f.dialogs().answerMsgBox(Msg::OK);
        book(dialog, {QStringLiteral("Kiosk"), QStringLiteral("3"), QStringLiteral("Lebensmittel"),
                      QStringLiteral("Bargeld")});
        QVERIFY(f.dialogs().shown().last().text.startsWith(QStringLiteral("Der Beleg wurde nicht gespeichert")));
        QCOMPARE(findControl<QLineEdit>(&dialog, QStringLiteral("txtVonAn"))->text(), QStringLiteral("Kiosk"));
        QCOMPARE(findControl<ComboBox>(&dialog, QStringLiteral("cboAuswahlKonten"))->currentText(),
                 QStringLiteral("Bargeld"));
        leave(dialog);
    });
    // The opener's marker stays: nothing was booked.
    click(form.ctl("sftBtnNewExpense"));
    QCOMPARE(form.ctl<QLabel>("lblWurdeGebucht")->text(), QStringLiteral("Nein"));
    // The trigger aborts before the row is written, so the table stays empty.
    QCOMPARE(f.count(QStringLiteral("tblBeleg")), 0);
    form->Unload();
}

// A text of 300 characters pasted into each text box of a new income is
// held to its field: the voucher stores the first 50 of each.
void CashbookTest::pastedTextsStopAtTheirFields()
{
    CashbookFixture f;
    f.openOverview();
    f.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // opened on an empty overview: no record to bind to
    const KasseForm form = f.openKasse();
    // The sentence has 55 characters, so six copies make 330, cut to 300. Three umlauts lie within
    // the first 50 characters, so a limit counted in UTF-8 bytes would keep fewer and fail the
    // comparison.
    const QString pasted = QStringLiteral("Überweisung an Müller-Lüdenscheidt, Kundennummer 4711; ").repeated(6).left(300);
    // The order has to match the columns in the query below, which are joined and compared in one
    // go.
    const QStringList boxes{"txtVonAn", "txtBetreff", "txtBelegNummer", "txtOrdnerArchiv", "txtVerwahrungsort"};
    f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Neue Einnahme erfassen"));
        for (const QString& box : boxes)
            pasteInto(findControl<QLineEdit>(&dialog, box), pasted);
        // The box itself already holds the shortened text, so the user sees before booking what
        // will be stored.
        QCOMPARE(findControl<QLineEdit>(&dialog, QStringLiteral("txtVonAn"))->text(), pasted.left(50));
        typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtBetrag")), QStringLiteral("12,50"));
        chooseItem(findControl<ComboBox>(&dialog, QStringLiteral("cboEinnahmeart")), QStringLiteral("Gehalt/Lohn"));
        chooseItem(findControl<ComboBox>(&dialog, QStringLiteral("cboAuswahlKonten")), QStringLiteral("Girokonto"));
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdBuchen")));
        leave(dialog);
    });
    click(form.ctl("sftBtnNewIncome"));
    QCOMPARE(f.count(QStringLiteral("tblBeleg")), 1);
    // No WHERE is needed, as the count above proved there is a single voucher. The expected text
    // is the 50 characters once per box, joined by the same bar.
    QCOMPARE(f.value(QStringLiteral("SELECT VonAn || '|' || Betreff || '|' || BelegNummer || '|' || OrdnerArchiv || '|' || "
                                    "Verwahrungsort FROM tblBeleg")).toString(),
             QStringList(boxes.size(), pasted.left(50)).join(QLatin1Char('|')));
    // An income keeps its sign, unlike the expenses above.
    QCOMPARE(f.value(QStringLiteral("SELECT Betrag FROM tblBeleg")).toDouble(), 12.5);
    form->Unload();
}

// Calls the entry point directly instead of clicking a button on the form, and checks which
// windows it accepts.
void CashbookTest::newEntryFromMainWindowOpensIncome()
{
    CashbookFixture f;
    f.openOverview();
    f.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // opened on an empty overview: no record to bind to
    const KasseForm form = f.openKasse();
    // Leaves an old subject on the form; the new voucher's subject box has to come up empty all
    // the same.
    form.ctl<QLabel>("lblUebergabeBetreff")->setText(QStringLiteral("alt"));
    // Starts from a value other than the expected 1, so the check below proves the call set it.
    cashbook::giNewEntryKind = 0;
    f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Neue Einnahme erfassen"));
        QCOMPARE(findControl<QLineEdit>(&dialog, QStringLiteral("txtBetreff"))->text(), QString());
        leave(dialog);
    });
    QVERIFY(cashbook::NewEntryOnForm(form));
    QCOMPARE(cashbook::giNewEntryKind, qint16(1));
    // The main window is no cash-book form, so the call answers false; no handler is registered
    // for a second dialog.
    QVERIFY(!cashbook::NewEntryOnForm(f.main));
    form->Unload();
}

// Each row gives either a key or a button: an empty button name means the key is pressed, and the
// key 0 goes with a named button. The kinds are 1 for income, 2 for expense and 0 when the prompt
// is cancelled.
void CashbookTest::askNewEntryOrExpense_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("kind");
    QTest::newRow("Enter") << int(Qt::Key_Return) << "" << 1;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << "" << 0;
    QTest::newRow("Neue Ausgabe") << 0 << "cmdNewExpense" << 2;
}

void CashbookTest::askNewEntryOrExpense()
{
    QFETCH(int, key);
    QFETCH(QString, button);
    QFETCH(int, kind);
    CashbookFixture f;
    // No row expects -1, so even the 0 after Escape has to be written by the prompt.
    cashbook::giNewEntryKind = -1;
    f.dialogs().handleForm(QStringLiteral("frmAskNewEntryOrExpense"), [&](QWidget& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Neue Einnahme oder Ausgabe"));
        // The key goes to the income button: Enter there chooses income, while Escape on the same
        // button still cancels.
        if (button.isEmpty())
            pressKey(findControl<QPushButton>(&dialog, QStringLiteral("cmdNewEntry")), Qt::Key(key));
        else
            click(findControl<QPushButton>(&dialog, button));
    });
    // Returns once the handler has closed the prompt, so the kind can be read right after it. The
    // cash-book form is not needed for this.
    Dialogs::ShowModal(new frmAskNewEntryOrExpense(), f.main);
    QCOMPARE(cashbook::giNewEntryKind, qint16(kind));
}
