#include "tst_cashbook.h"
#include "ExportWatch.h"
#include "services/export/ExportProgress.h"

#include "CashbookFixture.h"


#include "services/kit/SetTotals.h"

#include "platform/schema/Schema.h"

#include "platform/db/QueryDef.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

namespace {

// Counts the raises of a window (QWidget::raise() tells the window itself).
class RaiseCount : public QObject {
public:
    explicit RaiseCount(QObject* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            ++count;
        return false;
    }
};

// Scripts the voucher dialog the next button opens: the payee, the amount
// as typed, the kind chosen in its list and the account, then "Buchen" and
// the dialog closed.
void scriptBooking(CashbookFixture& f, const char* payee, const char* amount, const char* kindList, const char* kind,
                   const char* account)
{
    f.dialogs().handleForm(QStringLiteral("frmBeleg"), [=](QWidget& dialog) {
        typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtVonAn")), QString::fromUtf8(payee));
        typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtBetrag")), QString::fromUtf8(amount));
        chooseItem(findControl<ComboBox>(&dialog, QString::fromUtf8(kindList)), QString::fromUtf8(kind));
        chooseItem(findControl<ComboBox>(&dialog, QStringLiteral("cboAuswahlKonten")), QString::fromUtf8(account));
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdBuchen")));
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdExit")));
    });
}

// The list page is hidden from the user's tabs; its controls work all the
// same, so the tests bring it up to reach them.
KasseForm openOnList(CashbookFixture& f)
{
    f.openOverview();
    const KasseForm form = f.openKasse();
    form.module->SSTab1()->setTabVisible(0, true);
    form.module->SSTab1()->setTab(0);
    return form;
}

qint64 shownCount(const KasseForm& form)
{
    return form.module->datPando()->Recordset().RecordCount();
}

// The accounts of the vouchers the list shows.
QSet<int> shownAccounts(const KasseForm& form)
{
    QSet<int> accounts;
    db::Recordset copy = form.module->datPando()->Recordset().Clone();
    for (copy.MoveFirst(); !copy.IsEOF(); copy.MoveNext())
        accounts << copy.value(QStringLiteral("KontoID")).toInt();
    return accounts;
}

QStringList shownNames(const KasseForm& form)
{
    QStringList names;
    db::Recordset copy = form.module->datPando()->Recordset().Clone();
    for (copy.MoveFirst(); !copy.IsEOF(); copy.MoveNext())
        names << copy.value(QStringLiteral("VonAn")).toString();
    return names;
}

} // namespace

void CashbookTest::selectionTotals_data()
{
    QTest::addColumn<QList<double>>("incomes");
    QTest::addColumn<QList<double>>("expenses");
    QTest::addColumn<QString>("einnahmen");
    QTest::addColumn<QString>("ausgaben");
    QTest::addColumn<QString>("saldo");
    QTest::newRow("one income, two expenses") << QList<double>{100} << QList<double>{30, 20} << "100,00 €"
                                              << "50,00 €" << "50,00 €";
    // Ten cents a thousand times: a sum of doubles would drift, Currency does not.
    QList<double> dimes;
    for (int i = 0; i < 1000; ++i)
        dimes << 0.1;
    QTest::newRow("many small amounts") << dimes << QList<double>{0.3} << "100,00 €" << "0,30 €" << "99,70 €";
    QTest::newRow("expenses only") << QList<double>{} << QList<double>{12.5} << "0,00 €" << "12,50 €"
                                   << "-12,50 €";
}

void CashbookTest::selectionTotals()
{
    QFETCH(QList<double>, incomes);
    QFETCH(QList<double>, expenses);
    QFETCH(QString, einnahmen);
    QFETCH(QString, ausgaben);
    QFETCH(QString, saldo);
    CashbookFixture f;
    f.db.BeginTrans();
    int day = 1;
    for (double amount : incomes)
        f.addVoucher(0, amount, QDate(2024, 1, 1).addDays(day++ % 300));
    for (double amount : expenses)
        f.addVoucher(1, amount, QDate(2023, 12, 30));
    f.db.CommitTrans();
    f.openOverview();
    const KasseForm form = f.openKasse();
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlEinnahmen")->text(), einnahmen);
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlAusgaben")->text(), ausgaben);
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlSaldo")->text(), saldo);
    // The set's first and last date.
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlVon")->text(), expenses.isEmpty() ? QStringLiteral("02.01.2024") : QStringLiteral("30.12.2023"));
    // The overall totals are the same here: the set holds every voucher.
    QCOMPARE(form.ctl<QLineEdit>("txtAktuellEinnahmen")->text(), einnahmen);
    QCOMPARE(form.ctl<QLineEdit>("txtAktuellSaldo")->text(), saldo);
    form->Unload();
}

void CashbookTest::typeSelectionResetsTheOthers()
{
    CashbookFixture f;
    f.addVoucher(1, 10, QDate(2024, 1, 10), 1, 1, QStringLiteral("Markt"));        // Lebensmittel
    f.addVoucher(1, 20, QDate(2024, 2, 10), 2, 1, QStringLiteral("Laden"));        // Lebensmittel, Sparkonto
    f.addVoucher(1, 700, QDate(2024, 1, 3), 1, 2, QStringLiteral("Vermieter"));    // Miete/Wohnen
    f.addVoucher(0, 2000, QDate(2024, 1, 31), 1, 1, QStringLiteral("Firma"));      // Gehalt/Lohn
    const KasseForm form = openOnList(f);
    QVERIFY(form.ctl<QCheckBox>("chkAlleZeigen")->isChecked());

    chooseItem(form.ctl<ComboBox>("cboAuswahlAusgabenart"), QStringLiteral("Lebensmittel"));
    QCOMPARE(shownNames(form), (QStringList{QStringLiteral("Markt"), QStringLiteral("Laden")}));
    QVERIFY(!form.ctl<QCheckBox>("chkAlleZeigen")->isChecked());
    QCOMPARE(form.ctl<ComboBox>("cboAuswahlEinnahmeart")->currentIndex(), -1);
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlVon")->text(), QStringLiteral("10.01.2024"));
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlBis")->text(), QStringLiteral("10.02.2024"));
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlAusgaben")->text(), QStringLiteral("30,00 €"));

    // Unticking "Alle zeigen" changes nothing; ticking it shows everything again.
    click(form.ctl<QCheckBox>("chkAlleZeigen"));
    QVERIFY(form.ctl<QCheckBox>("chkAlleZeigen")->isChecked());
    QCOMPARE(shownCount(form), 4);
    QCOMPARE(form.ctl<ComboBox>("cboAuswahlAusgabenart")->currentIndex(), -1);
    click(form.ctl<QCheckBox>("chkAlleZeigen"));
    QCOMPARE(shownCount(form), 4);

    click(form.ctl<QRadioButton>("optZeigeEinnahmenOderAusgaben_0"));
    QCOMPARE(shownNames(form), QStringList{QStringLiteral("Firma")});
    click(form.ctl<QRadioButton>("optZeigeEinnahmenOderAusgaben_1"));
    QCOMPARE(shownCount(form), 3);
    QVERIFY(!form.ctl<QRadioButton>("optZeigeEinnahmenOderAusgaben_0")->isChecked());

    chooseItem(form.ctl<ComboBox>("cboAuswahlEinnahmeart"), QStringLiteral("Gehalt/Lohn"));
    QCOMPARE(shownNames(form), QStringList{QStringLiteral("Firma")});
    QVERIFY(!form.ctl<QRadioButton>("optZeigeEinnahmenOderAusgaben_1")->isChecked());
    form->Unload();
}

void CashbookTest::accountRestrictsEverySelection()
{
    CashbookFixture f;
    f.addVoucher(1, 10, QDate(2024, 1, 10), 1, 1, QStringLiteral("Markt"));
    f.addVoucher(1, 20, QDate(2024, 2, 10), 2, 1, QStringLiteral("Laden"));
    f.addVoucher(0, 50, QDate(2024, 3, 1), 2, 2, QStringLiteral("Bank"));
    const KasseForm form = openOnList(f);
    chooseItem(form.ctl<ComboBox>("cboAuswahlKonten"), QStringLiteral("Sparkonto"));
    QCOMPARE(shownCount(form), 2);
    QCOMPARE(shownAccounts(form), QSet<int>{2});
    chooseItem(form.ctl<ComboBox>("cboAuswahlAusgabenart"), QStringLiteral("Lebensmittel"));
    QCOMPARE(shownNames(form), QStringList{QStringLiteral("Laden")});
    // A date range, then another account: the previous selection for it.
    form.ctl<QLineEdit>("txtAuswahlVon")->clear();
    typeInto(form.ctl<QLineEdit>("txtAuswahlVon"), QStringLiteral("01.01.2024"));
    typeInto(form.ctl<QLineEdit>("txtAuswahlBis"), QStringLiteral("31.12.2024"));
    click(form.ctl("cmdZeitraumAuswahl"));
    QCOMPARE(shownNames(form), (QStringList{QStringLiteral("Laden"), QStringLiteral("Bank")}));
    chooseItem(form.ctl<ComboBox>("cboAuswahlKonten"), QStringLiteral("Girokonto"));
    QCOMPARE(shownNames(form), QStringList{QStringLiteral("Markt")});
    chooseItem(form.ctl<ComboBox>("cboAuswahlKonten"), QStringLiteral("<Alle>"));
    QCOMPARE(shownCount(form), 2);
    QCOMPARE(shownAccounts(form), (QSet<int>{1, 2}));
    // The account is no longer remembered: a header click sorts every account's vouchers.
    clickHeader(form.ctl<DBGrid>("dbgrdUebersicht"), 0);
    QCOMPARE(shownAccounts(form), (QSet<int>{1, 2}));
    form->Unload();
}

// One account's vouchers with their totals, sorted by a header click and
// back to every account; a voucher without kind counts as an expense and one
// without amount as 0, in the overall totals as in the selection's.
void CashbookTest::accountSelectionSortsWithItsTotals()
{
    CashbookFixture f;
    f.addVoucher(1, 10, QDate(2024, 1, 10), 2, 1, QStringLiteral("Markt"));
    f.addVoucher(0, 50.25, QDate(2024, 3, 1), 2, 2, QStringLiteral("Bank"));
    f.addVoucher(1, 20, QDate(2024, 2, 10), 1, 1, QStringLiteral("Laden"));
    const qint64 odd = f.addVoucher(1, 5, QDate(2023, 12, 1), 2, 1, QStringLiteral("Ärger"));
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET BelegTyp = NULL WHERE BelegID = %1").arg(odd));
    const qint64 empty = f.addVoucher(1, 0, QDate(2024, 4, 1), 2, 1, QStringLiteral("Zoll"));
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET Betrag = NULL WHERE BelegID = %1").arg(empty));
    const KasseForm form = openOnList(f);
    QCOMPARE(form.ctl<QLineEdit>("txtAktuellEinnahmen")->text(), QStringLiteral("50,25 €"));
    QCOMPARE(form.ctl<QLineEdit>("txtAktuellAusgaben")->text(), QStringLiteral("35,00 €"));
    QCOMPARE(form.ctl<QLineEdit>("txtAktuellSaldo")->text(), QStringLiteral("15,25 €"));
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlSaldo")->text(), QStringLiteral("15,25 €"));
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlVon")->text(), QStringLiteral("01.12.2023"));

    chooseItem(form.ctl<ComboBox>("cboAuswahlKonten"), QStringLiteral("Sparkonto"));
    QCOMPARE(shownNames(form), (QStringList{"Ärger", "Markt", "Bank", "Zoll"}));
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlEinnahmen")->text(), QStringLiteral("50,25 €"));
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlAusgaben")->text(), QStringLiteral("15,00 €"));
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlBis")->text(), QStringLiteral("01.04.2024"));
    const int vonAn = [&] {
        for (int c = 0; c < form.ctl<DBGrid>("dbgrdUebersicht")->Columns().Count(); ++c) {
            if (form.ctl<DBGrid>("dbgrdUebersicht")->Columns()[c].DataField() == QLatin1String("VonAn"))
                return c;
        }
        return -1;
    }();
    QVERIFY(vonAn >= 0);
    clickHeader(form.ctl<DBGrid>("dbgrdUebersicht"), vonAn);
    QCOMPARE(shownNames(form), (QStringList{"Ärger", "Bank", "Markt", "Zoll"}));
    clickHeader(form.ctl<DBGrid>("dbgrdUebersicht"), vonAn);
    QCOMPARE(shownNames(form), (QStringList{"Zoll", "Markt", "Bank", "Ärger"}));
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlAusgaben")->text(), QStringLiteral("15,00 €"));
    chooseItem(form.ctl<ComboBox>("cboAuswahlKonten"), QStringLiteral("<Alle>"));
    QCOMPARE(shownCount(form), 5);
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlAusgaben")->text(), QStringLiteral("35,00 €"));
    form->Unload();
}

void CashbookTest::dateRangeSwapsAndRefuses()
{
    CashbookFixture f;
    f.addVoucher(1, 10, QDate(2024, 1, 10), 1, 1, QStringLiteral("Januar"));
    f.addVoucher(1, 20, QDate(2024, 2, 10), 1, 1, QStringLiteral("Februar"));
    f.addVoucher(1, 30, QDate(2024, 3, 10), 1, 1, QStringLiteral("März"));
    const KasseForm form = openOnList(f);
    typeInto(form.ctl<QLineEdit>("txtAuswahlVon"), QStringLiteral("10.03.2024"));
    typeInto(form.ctl<QLineEdit>("txtAuswahlBis"), QStringLiteral("01.02.2024"));
    click(form.ctl("cmdZeitraumAuswahl"));
    QCOMPARE(shownNames(form), (QStringList{QStringLiteral("Februar"), QStringLiteral("März")}));
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlVon")->text(), QStringLiteral("10.02.2024"));   // the set's span again

    const QString refused = QStringLiteral("Mindestens ein Eingabewert ist leer oder ungültig.");
    for (const char* bad : {"", "32.13.2024"}) {
        form.ctl<QLineEdit>("txtAuswahlBis")->clear();
        typeInto(form.ctl<QLineEdit>("txtAuswahlBis"), QString::fromLatin1(bad));
        f.dialogs().answerMsgBox(Msg::OK);
        click(form.ctl("cmdZeitraumAuswahl"));
        QCOMPARE(f.dialogs().shown().last().text, refused);
        QCOMPARE(shownCount(form), 2);
    }
    form->Unload();
}

void CashbookTest::headerSortTogglesDirection()
{
    CashbookFixture f;
    f.addVoucher(0, 5, QDate(2024, 1, 1), 1, 1, QStringLiteral("B"));
    f.addVoucher(0, 50, QDate(2024, 1, 2), 1, 1, QStringLiteral("A"));
    f.addVoucher(0, 7, QDate(2024, 1, 3), 1, 1, QStringLiteral("C"));
    const KasseForm form = openOnList(f);
    // Before any selection a header click leaves the set as it is.
    clickHeader(form.ctl<DBGrid>("dbgrdUebersicht"), 2);
    QCOMPARE(shownNames(form), (QStringList{"B", "A", "C"}));
    click(form.ctl<QCheckBox>("chkAlleZeigen"));   // unticks
    click(form.ctl<QCheckBox>("chkAlleZeigen"));   // the selection "all"
    // The ignored click still counted: the same header now sorts descending.
    clickHeader(form.ctl<DBGrid>("dbgrdUebersicht"), 2);
    QCOMPARE(shownNames(form), (QStringList{"A", "C", "B"}));
    clickHeader(form.ctl<DBGrid>("dbgrdUebersicht"), 2);
    QCOMPARE(shownNames(form), (QStringList{"B", "C", "A"}));
    clickHeader(form.ctl<DBGrid>("dbgrdUebersicht"), 0);
    QCOMPARE(shownNames(form), (QStringList{"A", "B", "C"}));
    form->Unload();
}

void CashbookTest::overallTotalsFollowBookings()
{
    CashbookFixture f;
    f.addVoucher(0, 100, QDate(2024, 1, 1));
    f.openOverview();
    const KasseForm form = f.openKasse();
    QCOMPARE(form.ctl<QLineEdit>("txtAktuellSaldo")->text(), QStringLiteral("100,00 €"));
    // An amount changed in the voucher view counts once the voucher is stored.
    typeInto(form->findChild<QLineEdit*>(QStringLiteral("txtBetrag")), QStringLiteral("80"));
    form.module->datPando()->UpdateRecord();
    form.module->datPando()->MoveFirst();
    QCOMPARE(f.value(QStringLiteral("SELECT Betrag FROM tblBeleg")).toDouble(), 80.0);
    QCOMPARE(form.ctl<QLineEdit>("txtAktuellSaldo")->text(), QStringLiteral("80,00 €"));
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlEinnahmen")->text(), QStringLiteral("80,00 €"));
    form->Unload();
}

// "Neue Einnahme" while "Alle zeigen" is ticked: the new voucher belongs to
// the selection as it belongs to every voucher, and both rows of totals
// count it.
void CashbookTest::selectionTotalsFollowANewIncome()
{
    CashbookFixture f;
    f.addVoucher(0, 100, QDate(2024, 1, 1));
    f.addVoucher(1, 30, QDate(2024, 1, 2));
    f.openOverview();
    const KasseForm form = f.openKasse();
    QVERIFY(form.ctl<QCheckBox>("chkAlleZeigen")->isChecked());
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlEinnahmen")->text(), QStringLiteral("100,00 €"));
    scriptBooking(f, "Flohmarkt", "12,35", "cboEinnahmeart", "Gehalt/Lohn", "Bargeld");
    click(form.ctl("sftBtnNewIncome"));
    QCOMPARE(f.value(QStringLiteral("SELECT Betrag FROM tblBeleg WHERE VonAn = 'Flohmarkt'")).toDouble(), 12.35);
    QCOMPARE(form.ctl<QLineEdit>("txtAktuellEinnahmen")->text(), QStringLiteral("112,35 €"));
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlEinnahmen")->text(), QStringLiteral("112,35 €"));
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlSaldo")->text(), QStringLiteral("82,35 €"));
    form->Unload();
}

// "Löschen" of a date range: the overall totals follow the vouchers left,
// also when none is left.
void CashbookTest::deletedRangeRefreshesTotals_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QString>("einnahmen");
    QTest::addColumn<QString>("ausgaben");
    QTest::addColumn<QString>("saldo");
    QTest::newRow("some left") << "01.03.2024" << "02.03.2024" << 2 << "0,00 €" << "20,00 €" << "-20,00 €";
    QTest::newRow("none left") << "01.03.2024" << "31.03.2024" << 3 << "0,00 €" << "0,00 €" << "0,00 €";
}

void CashbookTest::deletedRangeRefreshesTotals()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, deleted);
    QFETCH(QString, einnahmen);
    QFETCH(QString, ausgaben);
    QFETCH(QString, saldo);
    CashbookFixture f;
    f.addVoucher(0, 100, QDate(2024, 3, 1));
    f.addVoucher(1, 30, QDate(2024, 3, 2));
    f.addVoucher(1, 20, QDate(2024, 3, 5));
    const KasseForm form = openOnList(f);
    QCOMPARE(form.ctl<QLineEdit>("txtAktuellSaldo")->text(), QStringLiteral("50,00 €"));
    typeInto(form.ctl<QLineEdit>("txtAuswahlVon"), from);
    typeInto(form.ctl<QLineEdit>("txtAuswahlBis"), to);
    click(form.ctl("cmdZeitraumAuswahl"));
    QCOMPARE(shownCount(form), qint64(deleted));
    f.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
    click(form.ctl("cmdKillRecordset"));
    QCOMPARE(f.dialogs().shown().last().text, QStringLiteral("Es wurden %1 Einträge gelöscht.").arg(deleted));
    QCOMPARE(shownCount(form), qint64(0));
    QCOMPARE(form.ctl<QLineEdit>("txtAktuellEinnahmen")->text(), einnahmen);
    QCOMPARE(form.ctl<QLineEdit>("txtAktuellAusgaben")->text(), ausgaben);
    QCOMPARE(form.ctl<QLineEdit>("txtAktuellSaldo")->text(), saldo);
    // The emptied selection shows zeros in the currency format, as every total.
    for (QLineEdit* box : {form.ctl<QLineEdit>("txtAuswahlEinnahmen"), form.ctl<QLineEdit>("txtAuswahlAusgaben"), form.ctl<QLineEdit>("txtAuswahlSaldo")})
        QCOMPARE(box->text(), QStringLiteral("0,00 €"));
    form->Unload();
}

void CashbookTest::totalsOfAGrownSet()
{
    CashbookFixture f;
    f.addVoucher(0, 100, QDate(2024, 1, 1), 1, 1, QStringLiteral("Firma"));
    f.addVoucher(1, 30, QDate(2024, 1, 2), 1, 1, QStringLiteral("Markt"));
    const KasseForm form = openOnList(f);
    click(form.ctl<QRadioButton>("optZeigeEinnahmenOderAusgaben_0"));
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlAusgaben")->text(), QStringLiteral("0,00 €"));
    // An expense booked now joins the shown set of incomes: its totals count
    // what the set holds, not what its query would select.
    scriptBooking(f, "Kiosk", "4,20", "cboAusgabenart", "Lebensmittel", "Bargeld");
    click(form.ctl("sftBtnNewExpense"));
    form.module->datPando()->MoveLast();
    QCOMPARE(shownCount(form), 2);
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlEinnahmen")->text(), QStringLiteral("100,00 €"));
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlAusgaben")->text(), QStringLiteral("4,20 €"));
    QCOMPARE(form.ctl<QLineEdit>("txtAktuellAusgaben")->text(), QStringLiteral("34,20 €"));
    form->Unload();
}

// A voucher's amount that is no number is refused before the voucher is
// stored, with one message naming the box; the move stays on the voucher.
void CashbookTest::amountThatIsNoNumberIsNotStored()
{
    CashbookFixture f;
    f.addVoucher(0, 100, QDate(2024, 1, 1), 1, 1, QStringLiteral("Erster"));
    f.addVoucher(0, 5, QDate(2024, 1, 2), 1, 1, QStringLiteral("Zweiter"));
    f.openOverview();
    const KasseForm form = f.openKasse();
    typeInto(form->findChild<QLineEdit*>(QStringLiteral("txtBetrag")), QStringLiteral("1,2,3"));
    f.dialogs().answerMsgBox(Msg::OK);
    f.expectSkippedError(3426, QStringLiteral("basVelunda::MoveNextRecord"));   // the refused move
    click(form.ctl("sftBtnMoveNext"));
    QCOMPARE(f.dialogs().texts(), QStringList{QStringLiteral("Ungültigen Währungswert eingegeben: 1,2,3\rGeben Sie im "
                                                             "Feld „Betrag“ einen Betrag ein, z.B. 12,50.")});
    QCOMPARE(form.module->txtDefaultFeld()->text(), QStringLiteral("Erster"));
    QCOMPARE(f.value(QStringLiteral("SELECT Betrag FROM tblBeleg WHERE VonAn = 'Erster'")).toDouble(), 100.0);
    form.module->datPando()->UpdateControls();
    form->Unload();
}

void CashbookTest::databaseSumsMatchTheWalk_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("account");
    QTest::newRow("all vouchers") << "qryBelegAlleKonten" << "";
    QTest::newRow("one account, sorted") << "qryBeleg" << "2";
    QTest::newRow("every account") << "qryBeleg" << "";
}

void CashbookTest::databaseSumsMatchTheWalk()
{
    QFETCH(QString, query);
    QFETCH(QString, account);
    CashbookFixture f;
    f.db.BeginTrans();
    for (int i = 0; i < 300; ++i)
        f.addVoucher(i % 3 == 0 ? 0 : 1, 0.01 * (i * 37 % 1000) + 0.33, QDate(2020, 1, 1).addDays(i * 5), 1 + i % 3);
    f.db.Execute(QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, KontoID) VALUES (NULL, -1.25, 2)"));
    f.db.CommitTrans();
    const db::QueryDef def = f.db.QueryDefs(query);
    if (def.ParameterCount() > 0)
        def.setParameter(QStringLiteral("SelectedKontoID"), account);
    const db::Recordset rows = def.OpenRecordset(db::dbOpenDynaset);
    const auto walked = basVelunda::SumIncomeExpense(rows, QStringLiteral("BelegTyp"), QStringLiteral("Betrag"),
                                                     QStringLiteral("Belegdatum"));
    const auto summed = basVelunda::SumIncomeExpenseOf(f.db, def, QStringLiteral("BelegTyp"), QStringLiteral("Betrag"),
                                                       QStringLiteral("Belegdatum"));
    QVERIFY(summed.has_value());
    QCOMPARE(summed->rows, walked.rows);
    QCOMPARE(summed->income.raw(), walked.income.raw());
    QCOMPARE(summed->expenses.raw(), walked.expenses.raw());
    QCOMPARE(summed->first, walked.first);
    QCOMPARE(summed->last, walked.last);
    QVERIFY(walked.expenses > vb::Currency());
}

namespace {

// Vouchers of both kinds and of none, with and without amount, date, account
// (also one the accounts table does not have) and types.
void addMixedVouchers(CashbookFixture& f)
{
    f.db.BeginTrans();
    for (int i = 0; i < 240; ++i)
        f.addVoucher(i % 3 == 0 ? 0 : 1, 0.01 * (i * 37 % 1000) + 0.3333, QDate(2021, 1, 1).addDays(i * 3),
                     1 + i / 3 % 3, 1 + i / 9 % 4, QStringLiteral("V%1").arg(i));
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET BelegTyp = NULL WHERE BelegID % 11 = 0"));
    // Kinds other than 0 and 1 count as expenses too.
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET BelegTyp = 2 WHERE BelegID % 23 = 0"));
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET BelegTyp = -1 WHERE BelegID % 29 = 0"));
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET Betrag = NULL WHERE BelegID % 13 = 0"));
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET KontoID = NULL WHERE BelegID % 17 = 0"));
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET Belegdatum = NULL WHERE BelegID % 19 = 0"));
    f.db.Execute(QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, AusgabenartID) "
                                "VALUES (1, -7.5, '2021-06-01', 999, 999)"));
    f.db.CommitTrans();
}

// The same with an amount too large for the quick sum to reckon exactly:
// the sums fall back to the database's own arithmetic.
void addMixedVouchersWithALargeAmount(CashbookFixture& f)
{
    addMixedVouchers(f);
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET Betrag = 1000000000000.25 WHERE BelegID IN (8, 9)"));
}

using Totals = basVelunda::IncomeExpenseTotals;

void compareTotals(const Totals& got, const Totals& expected)
{
    QCOMPARE(got.rows, expected.rows);
    QCOMPARE(got.income.raw(), expected.income.raw());
    QCOMPARE(got.expenses.raw(), expected.expenses.raw());
    QCOMPARE(got.first, expected.first);
    QCOMPARE(got.last, expected.last);
}

std::optional<Totals> sumOf(const db::Database& database, const db::QueryDef& def)
{
    return basVelunda::SumIncomeExpenseOf(database, def, QStringLiteral("BelegTyp"), QStringLiteral("Betrag"),
                                          QStringLiteral("Belegdatum"));
}

std::optional<Totals> sumFromIndexes(const db::Database& database, const db::QueryDef& def)
{
    return basVelunda::SumIncomeExpenseFromIndexes(database, def, QStringLiteral("BelegTyp"), QStringLiteral("Betrag"),
                                                   QStringLiteral("Belegdatum"));
}

basVelunda::TotalsBeside sumFromIndexesBeside(const db::Database& database, const db::QueryDef& def)
{
    return basVelunda::SumIncomeExpenseFromIndexesBeside(database, def, QStringLiteral("BelegTyp"),
                                                         QStringLiteral("Betrag"), QStringLiteral("Belegdatum"));
}

// The totals of one account as a plain SQL sum of its vouchers' amounts.
Totals plainSqlTotals(CashbookFixture& f, int account)
{
    const QString of = QStringLiteral(" FROM tblBeleg WHERE KontoID = %1").arg(account);
    Totals t;
    t.rows = f.value(QStringLiteral("SELECT COUNT(*)") + of).toLongLong();
    t.income = vb::CCur(f.value(QStringLiteral("SELECT TOTAL(Betrag)") + of + QStringLiteral(" AND BelegTyp = 0")));
    t.expenses = -vb::CCur(f.value(QStringLiteral("SELECT TOTAL(Betrag)") + of
                                   + QStringLiteral(" AND (BelegTyp IS NULL OR BelegTyp <> 0)")));
    t.first = QDate::fromString(f.value(QStringLiteral("SELECT MIN(Belegdatum)") + of).toString(), Qt::ISODate);
    t.last = QDate::fromString(f.value(QStringLiteral("SELECT MAX(Belegdatum)") + of).toString(), Qt::ISODate);
    return t;
}

} // namespace

// Every voucher query of the selection, with and without one account: its
// totals read from the voucher table equal those of its rows through the view.
void CashbookTest::voucherTableSumsMatchTheView_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QVariantMap>("parameters");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("largeAmount");
    const QVariantMap none;
    const QVariantMap period{{"StartDatumParam", QDate(2021, 3, 1)}, {"EndeDatumParam", QDate(2022, 2, 28)}};
    for (const char* account : {"", "1", "2", "999"}) {
        const QByteArray in = QByteArray(" account ") + (*account ? account : "all");
        QTest::newRow(("qryBeleg" + in).constData()) << "qryBeleg" << none << account << false;
        for (int kind : {0, 1})
            QTest::newRow(("kind " + QByteArray::number(kind) + in).constData())
                << "qryBeleg_AlleDieserBelegTypNr" << QVariantMap{{"SelectedParameterID", kind}} << account << false;
        QTest::newRow(("expense type" + in).constData())
            << "qryBeleg_AusgabeArtID" << QVariantMap{{"SelectedParameterID", 2}} << account << false;
        QTest::newRow(("income type" + in).constData())
            << "qryBeleg_EinnahmeArtID" << QVariantMap{{"SelectedParameterID", 3}} << account << false;
        QTest::newRow(("period" + in).constData()) << "qryBeleg_ZeitspanneParameter" << period << account << false;
        QTest::newRow(("large amount" + in).constData()) << "qryBeleg" << none << account << true;
    }
}

void CashbookTest::voucherTableSumsMatchTheView()
{
    QFETCH(QString, query);
    QFETCH(QVariantMap, parameters);
    QFETCH(QString, account);
    QFETCH(bool, largeAmount);
    CashbookFixture f;
    if (largeAmount)
        addMixedVouchersWithALargeAmount(f);
    else
        addMixedVouchers(f);
    const db::QueryDef def = f.db.QueryDefs(query);
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        def.setParameter(it.key(), it.value());
    def.setParameter(QStringLiteral("SelectedKontoID"), account.isEmpty() ? QVariant(QString()) : QVariant(account.toInt()));
    const auto view = sumOf(f.db, def);
    QVERIFY(view.has_value());
    const Totals walked = basVelunda::SumIncomeExpense(def.OpenRecordset(db::dbOpenDynaset), QStringLiteral("BelegTyp"),
                                                       QStringLiteral("Betrag"), QStringLiteral("Belegdatum"));
    compareTotals(*view, walked);
    const QString oneAccount = account.isEmpty() ? QString() : QStringLiteral("KontoID = :SelectedKontoID");
    const auto direct = basVelunda::SameRowsFromTable(f.db, def, QStringLiteral("qryBelegAlleKonten"),
                                                      QStringLiteral("tblBeleg"), oneAccount);
    QVERIFY(direct.has_value());
    const auto fromTable = sumOf(f.db, *direct);
    QVERIFY(fromTable.has_value());
    compareTotals(*fromTable, *view);
    // Read from indexes alone where they hold what the sums need, on this
    // connection and on one beside it: one account's vouchers always.
    const auto fromIndexes = sumFromIndexes(f.db, *direct);
    if (query == QLatin1String("qryBeleg") && !account.isEmpty())
        QVERIFY(fromIndexes.has_value());
    if (fromIndexes)
        compareTotals(*fromIndexes, *view);
    basVelunda::TotalsBeside beside = sumFromIndexesBeside(f.db, *direct);
    QVERIFY(beside.valid());
    const auto besideTotals = beside.get();
    QCOMPARE(besideTotals.has_value(), fromIndexes.has_value());
    if (besideTotals)
        compareTotals(*besideTotals, *view);
    // The same read in one pass over the table, no index used.
    const auto scan = basVelunda::SameRowsFromTable(f.db, *direct, QStringLiteral("tblBeleg"), QStringLiteral("tblBeleg"),
                                                    QString(), true);
    QVERIFY(scan.has_value());
    QVERIFY(scan->SQL().contains(QLatin1String("NOT INDEXED")));
    const auto scanned = sumOf(f.db, *scan);
    QVERIFY(scanned.has_value());
    compareTotals(*scanned, *view);
    QVERIFY(account == QLatin1String("999") || view->rows > 0);
}

// Anything but a plain condition on the view's rows stays with the view;
// a condition on a column only the view has cannot be summed from the table.
void CashbookTest::onlyAPlainConditionIsReadFromTheTable_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("fromTable");
    QTest::addColumn<bool>("summed");
    QTest::newRow("every row, sorted") << "SELECT * FROM qryBelegAlleKonten ORDER BY BelegID;" << true << true;
    QTest::newRow("quoted view") << "select * from \"qryBelegAlleKonten\" where KontoID = 2" << true << true;
    QTest::newRow("column of the view only") << "SELECT * FROM qryBelegAlleKonten WHERE Konto = 'Sparkonto'" << true
                                             << false;
    QTest::newRow("some columns") << "SELECT BelegID, Betrag FROM qryBelegAlleKonten" << false << false;
    QTest::newRow("another source") << "SELECT * FROM qryBeleg_RPT WHERE KontoID = 2" << false << false;
    QTest::newRow("joined") << "SELECT * FROM qryBelegAlleKonten, tblKonten WHERE KontoID = 2" << false << false;
    QTest::newRow("grouped") << "SELECT * FROM qryBelegAlleKonten WHERE KontoID = 2 GROUP BY BelegTyp" << false
                             << false;
    QTest::newRow("limited") << "SELECT * FROM qryBelegAlleKonten WHERE KontoID = 2 LIMIT 3" << false << false;
    QTest::newRow("combined") << "SELECT * FROM qryBelegAlleKonten WHERE KontoID = 2 UNION SELECT * FROM "
                                 "qryBelegAlleKonten" << false << false;
}

void CashbookTest::onlyAPlainConditionIsReadFromTheTable()
{
    QFETCH(QString, sql);
    QFETCH(bool, fromTable);
    QFETCH(bool, summed);
    CashbookFixture f;
    addMixedVouchers(f);
    const db::QueryDef def = f.db.CreateQueryDef(QString(), sql);
    const auto direct = basVelunda::SameRowsFromTable(f.db, def, QStringLiteral("qryBelegAlleKonten"),
                                                      QStringLiteral("tblBeleg"));
    QCOMPARE(direct.has_value(), fromTable);
    if (!direct)
        return;
    const auto fromTableSums = sumOf(f.db, *direct);
    QCOMPARE(fromTableSums.has_value(), summed);
    if (fromTableSums)
        compareTotals(*fromTableSums, *sumOf(f.db, def));
}

// The form's selection totals of an account, a type, a period and a
// re-sorted set, each as the database sums the rows the list shows.
void CashbookTest::selectionTotalsOverMixedVouchers()
{
    CashbookFixture f;
    addMixedVouchers(f);
    const KasseForm form = openOnList(f);
    const auto shownTotals = [&] {
        return basVelunda::SumIncomeExpense(form.module->datPando()->Recordset(), QStringLiteral("BelegTyp"),
                                            QStringLiteral("Betrag"), QStringLiteral("Belegdatum"));
    };
    const auto money = [](vb::Currency c) { return vb::Format(c.toDouble(), QStringLiteral("Currency")); };
    const auto check = [&](const char* step) {
        const Totals expected = shownTotals();
        QVERIFY2(expected.rows > 0, step);
        compareTotals(SelectionTotalsOf(form), expected);
        QCOMPARE(form.ctl<QLineEdit>("txtAuswahlEinnahmen")->text(), money(expected.income));
        QCOMPARE(form.ctl<QLineEdit>("txtAuswahlAusgaben")->text(), money(expected.expenses));
        QCOMPARE(form.ctl<QLineEdit>("txtAuswahlSaldo")->text(), money(expected.balance()));
    };
    chooseItem(form.ctl<ComboBox>("cboAuswahlKonten"), QStringLiteral("Sparkonto"));
    check("account");
    clickHeader(form.ctl<DBGrid>("dbgrdUebersicht"), 0);
    check("account, sorted");
    chooseItem(form.ctl<ComboBox>("cboAuswahlAusgabenart"), QStringLiteral("Miete/Wohnen"));
    check("account and expense type");
    typeInto(form.ctl<QLineEdit>("txtAuswahlVon"), QStringLiteral("01.03.2021"));
    typeInto(form.ctl<QLineEdit>("txtAuswahlBis"), QStringLiteral("28.02.2022"));
    click(form.ctl("cmdZeitraumAuswahl"));
    check("account and period");
    chooseItem(form.ctl<ComboBox>("cboAuswahlKonten"), QStringLiteral("<Alle>"));
    check("every account");
    form->Unload();
}

// An account's totals as a plain SQL sum gives them, also after a voucher
// was booked on it and the account chosen again; inside an open transaction
// they are not read beside (the other connection would not see its rows).
void CashbookTest::accountTotalsFollowAWrittenVoucher()
{
    CashbookFixture f;
    addMixedVouchers(f);
    const KasseForm form = openOnList(f);
    const auto money = [](vb::Currency c) { return vb::Format(c.toDouble(), QStringLiteral("Currency")); };
    const auto check = [&](int account, const char* step) {
        const Totals expected = plainSqlTotals(f, account);
        QVERIFY2(expected.rows > 0, step);
        QCOMPARE(shownCount(form), expected.rows);
        QCOMPARE(form.ctl<QLineEdit>("txtAuswahlEinnahmen")->text(), money(expected.income));
        QCOMPARE(form.ctl<QLineEdit>("txtAuswahlAusgaben")->text(), money(expected.expenses));
        QCOMPARE(form.ctl<QLineEdit>("txtAuswahlSaldo")->text(), money(expected.balance()));
        QCOMPARE(form.ctl<QLineEdit>("txtAuswahlVon")->text(), vb::Format(expected.first, QStringLiteral("Short Date")));
        QCOMPARE(form.ctl<QLineEdit>("txtAuswahlBis")->text(), vb::Format(expected.last, QStringLiteral("Short Date")));
    };
    chooseItem(form.ctl<ComboBox>("cboAuswahlKonten"), QStringLiteral("Bargeld"));
    check(3, "Bargeld");
    chooseItem(form.ctl<ComboBox>("cboAuswahlKonten"), QStringLiteral("Sparkonto"));
    check(2, "Sparkonto");
    scriptBooking(f, "Kiosk", "4,20", "cboAusgabenart", "Lebensmittel", "Bargeld");
    click(form.ctl("sftBtnNewExpense"));
    QCOMPARE(f.value(QStringLiteral("SELECT KontoID FROM tblBeleg WHERE VonAn = 'Kiosk'")).toInt(), 3);
    chooseItem(form.ctl<ComboBox>("cboAuswahlKonten"), QStringLiteral("Bargeld"));
    check(3, "Bargeld with the new voucher");
    // Written by this connection and not yet committed: summed here.
    f.db.BeginTrans();
    f.db.Execute(QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID) VALUES (0, 1000, '2030-05-05', 2)"));
    const db::QueryDef account = f.db.CreateQueryDef(QString(), QStringLiteral("SELECT * FROM tblBeleg WHERE KontoID = 2"));
    QVERIFY(!sumFromIndexesBeside(f.db, account).valid());
    const auto inside = sumFromIndexes(f.db, account);
    QVERIFY(inside.has_value());
    compareTotals(*inside, plainSqlTotals(f, 2));
    f.db.Rollback();
    form->Unload();
}

namespace {

using basVelunda::detail::BesidePhase;

// The hook of the reads beside, for one test.
struct BesideHook {
    explicit BesideHook(basVelunda::detail::BesideHook hook) { basVelunda::detail::SetBesideHook(std::move(hook)); }
    ~BesideHook() { basVelunda::detail::SetBesideHook({}); }
};

// What another program does: one statement on a connection of its own.
void commitElsewhere(const QString& path, const char* sql)
{
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(other, 5000);
    QCOMPARE(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
}

void checkShownTotals(CashbookFixture& f, const KasseForm& form, int account)
{
    const auto money = [](vb::Currency c) { return vb::Format(c.toDouble(), QStringLiteral("Currency")); };
    const Totals expected = plainSqlTotals(f, account);
    QVERIFY(expected.rows > 0);
    QCOMPARE(shownCount(form), expected.rows);
    compareTotals(SelectionTotalsOf(form), expected);
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlAusgaben")->text(), money(expected.expenses));
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlSaldo")->text(), money(expected.balance()));
}

} // namespace

// Another program changes an amount of the chosen account's vouchers after
// the totals were read beside and before the form shows them (the count
// stays): the totals shown are those of the data as it is now.
void CashbookTest::besideTotalsFollowACommitElsewhere()
{
    CashbookFixture f;
    addMixedVouchers(f);
    const KasseForm form = openOnList(f);
    std::atomic<int> commits{0};
    const QString path = f.dbPath();
    const BesideHook hook([&](BesidePhase phase, const std::function<bool(std::chrono::milliseconds)>& waitCalledOff) {
        // A read no longer wanted (of an earlier set) does not count.
        if (phase == BesidePhase::AfterRead && !waitCalledOff(std::chrono::milliseconds(0)) && commits++ == 0)
            commitElsewhere(path, "UPDATE tblBeleg SET Betrag = Betrag - 1000 WHERE BelegID = (SELECT MIN(BelegID) "
                                  "FROM tblBeleg WHERE KontoID = 2 AND BelegTyp = 1 AND Betrag IS NOT NULL)");
    });
    chooseItem(form.ctl<ComboBox>("cboAuswahlKonten"), QStringLiteral("Sparkonto"));
    QCOMPARE(commits.load(), 1);   // read beside, the commit after it
    checkShownTotals(f, form, 2);
    form->Unload();
}

namespace {

// The totals of both rows, "Selektion" and "Gesamtsumme", as shown.
void checkBothRows(const KasseForm& form, const char* income, const char* expenses, const char* balance,
                   const char* allIncome, const char* allBalance)
{
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlEinnahmen")->text(), QString::fromUtf8(income));
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlAusgaben")->text(), QString::fromUtf8(expenses));
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlSaldo")->text(), QString::fromUtf8(balance));
    QCOMPARE(form.ctl<QLineEdit>("txtAktuellEinnahmen")->text(), QString::fromUtf8(allIncome));
    QCOMPARE(form.ctl<QLineEdit>("txtAktuellAusgaben")->text(), QStringLiteral("42,50 €"));
    QCOMPARE(form.ctl<QLineEdit>("txtAktuellSaldo")->text(), QString::fromUtf8(allBalance));
}

} // namespace

// Another program raises an amount while every voucher is shown (their
// number stays): once an account and then "<Alle>" are chosen again, both
// rows of totals are those of the data as it is now.
void CashbookTest::allTotalsFollowACommitElsewhere()
{
    CashbookFixture f;
    f.addVoucher(0, 100, QDate(2024, 1, 1), 3, 1, QStringLiteral("Lohn"));
    f.addVoucher(1, 30, QDate(2024, 1, 2), 2, 1, QStringLiteral("Markt"));
    f.addVoucher(0, 250, QDate(2024, 1, 3), 1, 1, QStringLiteral("Miete"));
    f.addVoucher(1, 12.5, QDate(2024, 1, 4), 3, 1, QStringLiteral("Kiosk"));
    const KasseForm form = openOnList(f);
    ComboBox* accounts = form.ctl<ComboBox>("cboAuswahlKonten");
    chooseItem(accounts, QStringLiteral("<Alle>"));
    QCOMPARE(shownCount(form), 4);
    checkBothRows(form, "350,00 €", "42,50 €", "307,50 €", "350,00 €", "307,50 €");
    commitElsewhere(f.dbPath(), "UPDATE tblBeleg SET Betrag = Betrag + 1000 WHERE VonAn = 'Miete'");
    chooseItem(accounts, QStringLiteral("Bargeld"));
    QCOMPARE(shownCount(form), 2);
    checkBothRows(form, "100,00 €", "12,50 €", "87,50 €", "1.350,00 €", "1.307,50 €");
    chooseItem(accounts, QStringLiteral("<Alle>"));
    QCOMPARE(shownCount(form), 4);
    checkBothRows(form, "1.350,00 €", "42,50 €", "1.307,50 €", "1.350,00 €", "1.307,50 €");
    QCOMPARE(f.value(QStringLiteral("SELECT SUM(Betrag) FROM tblBeleg")).toDouble(), 1307.5);
    form->Unload();
}

// An account without vouchers shows no totals, so its totals read beside
// are never waited for; held up there (as by a lock another program holds,
// up to the program's 5 s of waiting), they are called off as soon as
// another account is chosen, and that account's totals are read.
void CashbookTest::newSelectionCallsOffTheOldTotals()
{
    CashbookFixture f;
    addMixedVouchers(f);
    f.db.Execute(QStringLiteral("INSERT INTO tblKonten (Konto) VALUES ('Leerkonto')"));
    const KasseForm form = openOnList(f);
    std::atomic<int> reads{0};
    std::atomic<int> calledOff{-1};   // the held read: 1 called off, 0 waited to the end
    const BesideHook hook([&](BesidePhase phase, const std::function<bool(std::chrono::milliseconds)>& waitCalledOff) {
        if (phase != BesidePhase::BeforeRead || waitCalledOff(std::chrono::milliseconds(0)))
            return;
        if (reads++ == 0)
            calledOff = waitCalledOff(std::chrono::milliseconds(5000)) ? 1 : 0;
    });
    chooseItem(form.ctl<ComboBox>("cboAuswahlKonten"), QStringLiteral("Leerkonto"));
    QCOMPARE(shownCount(form), 0);
    chooseItem(form.ctl<ComboBox>("cboAuswahlKonten"), QStringLiteral("Bargeld"));
    checkShownTotals(f, form, 3);
    QCOMPARE(reads.load(), 2);
    QCOMPARE(calledOff.load(), 1);
    form->Unload();
}

// A read beside that fails in any way (here by an exception of the hook)
// says so in the log; the totals are then summed on the form's connection.
void CashbookTest::failedReadBesideIsLogged()
{
    CashbookFixture f;
    addMixedVouchers(f);
    const KasseForm form = openOnList(f);
    const BesideHook hook([](BesidePhase phase, const std::function<bool(std::chrono::milliseconds)>& waitCalledOff) {
        if (phase == BesidePhase::BeforeRead && !waitCalledOff(std::chrono::milliseconds(0)))
            throw std::runtime_error("kein Speicher");
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Totals read beside failed .*: kein Speicher$")));
    chooseItem(form.ctl<ComboBox>("cboAuswahlKonten"), QStringLiteral("Bargeld"));
    checkShownTotals(f, form, 3);
    form->Unload();
}

// A statement's sort however written is left out of its sums, and only
// where it does not decide which rows come: the sums are those of the rows.
void CashbookTest::sumsOfAStatementWithItsSortWrittenAnyWay_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("fromIndexes");   // read from indexes alone
    QTest::newRow("sort over two lines") << "SELECT * FROM tblBeleg WHERE KontoID = 2\nORDER\nBY Belegdatum, BelegID"
                                         << true;
    QTest::newRow("sort words in a literal")
        << "SELECT * FROM tblBeleg WHERE KontoID = 2 AND COALESCE(VonAn, '') <> 'ORDER BY x' ORDER BY Belegdatum;"
        << false;
    QTest::newRow("sort words in a literal, no sort")
        << "SELECT * FROM tblBeleg WHERE COALESCE(Betreff, '') <> 'ORDER BY Betrag'" << false;
    QTest::newRow("rows limited after the sort") << "SELECT * FROM tblBeleg ORDER BY Betrag DESC, BelegID LIMIT 7"
                                                 << false;
    QTest::newRow("lower case, closing semicolons") << "select * from tblBeleg where KontoID = 2 order by BelegID ;"
                                                    << true;
}

void CashbookTest::sumsOfAStatementWithItsSortWrittenAnyWay()
{
    QFETCH(QString, sql);
    QFETCH(bool, fromIndexes);
    CashbookFixture f;
    addMixedVouchers(f);
    const db::QueryDef def = f.db.CreateQueryDef(QString(), sql);
    const Totals walked = basVelunda::SumIncomeExpense(def.OpenRecordset(db::dbOpenDynaset), QStringLiteral("BelegTyp"),
                                                       QStringLiteral("Betrag"), QStringLiteral("Belegdatum"));
    QVERIFY(walked.rows > 0);
    const auto summed = sumOf(f.db, def);
    QVERIFY(summed.has_value());
    compareTotals(*summed, walked);
    const auto indexes = sumFromIndexes(f.db, def);
    QCOMPARE(indexes.has_value(), fromIndexes);
    if (indexes)
        compareTotals(*indexes, walked);
    basVelunda::TotalsBeside beside = sumFromIndexesBeside(f.db, def);
    QVERIFY(beside.valid());
    const auto besideTotals = beside.get();
    QCOMPARE(besideTotals.has_value(), fromIndexes);
    if (besideTotals)
        compareTotals(*besideTotals, walked);
}

// The reader beside reads a stored text as this connection does: a date
// written with a U+FEFF before it (by another program) is the same text on
// both, so both find the same first and last day.
void CashbookTest::sumsBesideReadTextsAsStored()
{
    CashbookFixture f;
    addMixedVouchers(f);
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET Belegdatum = char(65279) || Belegdatum WHERE BelegID IN "
                                "(SELECT BelegID FROM tblBeleg WHERE KontoID = 2 AND Belegdatum IS NOT NULL "
                                "ORDER BY Belegdatum DESC LIMIT 1)"));
    const db::QueryDef def = f.db.CreateQueryDef(QString(), QStringLiteral("SELECT * FROM tblBeleg WHERE KontoID = 2"));
    const auto indexes = sumFromIndexes(f.db, def);
    QVERIFY(indexes.has_value());
    basVelunda::TotalsBeside beside = sumFromIndexesBeside(f.db, def);
    QVERIFY(beside.valid());
    const auto besideTotals = beside.get();
    QVERIFY(besideTotals.has_value());
    compareTotals(*besideTotals, *indexes);
}

// A household file made before the index of account, kind and amount gets
// it when it is brought up to date, and an account's totals are then read
// from indexes alone.
void CashbookTest::upgradedFileSumsAnAccountFromItsIndex()
{
    const schema::Steps steps = schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("older.mdb"));
    const int before = [&] {
        for (const schema::Step& step : steps.List()) {
            if (step.files.contains(QStringLiteral("cashbook-account-totals.sql")))
                return step.version - 1;
        }
        return steps.LatestVersion();
    }();
    schema::CreateDatabaseFromSteps(path, steps, before);
    {
        db::Database older = db::OpenDatabase(path);
        older.Execute(QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID) VALUES "
                                     "(0, 100.5, '2024-01-02', 2), (1, -20.25, '2024-03-04', 2), "
                                     "(NULL, -3, '2023-12-31', 2), (7, -1.5, '2024-02-02', 2), (1, -9, '2024-05-05', 1)"));
        older.Close();
    }
    QCOMPARE(schema::UpgradeDatabase(path, steps), schema::UpgradeResult::Upgraded);
    db::Database upgraded = db::OpenDatabase(path);
    const db::QueryDef account = upgraded.CreateQueryDef(QString(), QStringLiteral("SELECT * FROM tblBeleg WHERE KontoID = :k"));
    account.setParameter(QStringLiteral("k"), 2);
    const auto totals = sumFromIndexes(upgraded, account);
    QVERIFY(totals.has_value());
    QCOMPARE(totals->rows, 4);
    QCOMPARE(totals->income.raw(), 1005000);
    QCOMPARE(totals->expenses.raw(), 247500);
    QCOMPARE(totals->first, QDate(2023, 12, 31));
    QCOMPARE(totals->last, QDate(2024, 3, 4));
    upgraded.Close();
}

// A household file made before the indexes of an expense type gets them
// when it is brought up to date: the type's vouchers then come in the
// list's order without being sorted, and their totals (with or without an
// account) are read from indexes alone.
void CashbookTest::upgradedFileReadsAnExpenseTypeFromItsIndexes()
{
    const schema::Steps steps = schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("older.mdb"));
    const int before = [&] {
        for (const schema::Step& step : steps.List()) {
            if (step.files.contains(QStringLiteral("cashbook-type-order.sql")))
                return step.version - 1;
        }
        return steps.LatestVersion();
    }();
    schema::CreateDatabaseFromSteps(path, steps, before);
    {
        db::Database older = db::OpenDatabase(path);
        older.Execute(QStringLiteral(
            "INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, AusgabenartID) VALUES "
            "(1, -20.25, '2024-03-04', 2, 1), (1, -3, '2023-12-31', 1, 1), (NULL, -1.5, '2024-02-02', 2, 1), "
            "(0, 7, '2024-02-02', 2, 1), (1, -9, '2024-05-05', 1, 2), (1, -4, NULL, 2, 1)"));
        older.Close();
    }
    QCOMPARE(schema::UpgradeDatabase(path, steps), schema::UpgradeResult::Upgraded);
    db::Database upgraded = db::OpenDatabase(path);
    // The list's keys in date order straight from an index.
    sqlite3* h = upgraded.handle();
    sqlite3_stmt* plan = nullptr;
    QCOMPARE(sqlite3_prepare_v2(h, "EXPLAIN QUERY PLAN SELECT BelegID FROM qryBelegAlleKonten WHERE AusgabenartID = 1 "
                                   "AND ('' IS NULL OR '' = '' OR KontoID = '') ORDER BY Belegdatum, BelegID",
                                -1, &plan, nullptr),
             SQLITE_OK);
    QStringList planSteps;
    while (sqlite3_step(plan) == SQLITE_ROW)
        planSteps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
    QVERIFY2(!planSteps.join(u'\n').contains(QLatin1String("TEMP B-TREE")), qPrintable(planSteps.join(u'\n')));
    const struct { QVariant account; qint64 rows; qint64 income; qint64 expenses; QDate first, last; } cases[] = {
        {QVariant(QString()), 5, 70000, 287500, QDate(2023, 12, 31), QDate(2024, 3, 4)},
        {QVariant(2), 4, 70000, 257500, QDate(2024, 2, 2), QDate(2024, 3, 4)},
    };
    for (const auto& c : cases) {
        const db::QueryDef def = upgraded.QueryDefs(QStringLiteral("qryBeleg_AusgabeArtID"));
        def.setParameter(QStringLiteral("SelectedParameterID"), 1);
        def.setParameter(QStringLiteral("SelectedKontoID"), c.account);
        const auto direct = basVelunda::SameRowsFromTable(
            upgraded, def, QStringLiteral("qryBelegAlleKonten"), QStringLiteral("tblBeleg"),
            c.account.toString().isEmpty() ? QString() : QStringLiteral("KontoID = :SelectedKontoID"));
        QVERIFY(direct.has_value());
        const auto totals = sumFromIndexes(upgraded, *direct);
        QVERIFY(totals.has_value());
        QCOMPARE(totals->rows, c.rows);
        QCOMPARE(totals->income.raw(), c.income);
        QCOMPARE(totals->expenses.raw(), c.expenses);
        QCOMPARE(totals->first, c.first);
        QCOMPARE(totals->last, c.last);
        basVelunda::TotalsBeside beside = sumFromIndexesBeside(upgraded, *direct);
        const auto besideTotals = beside.get();
        QVERIFY(besideTotals.has_value());
        compareTotals(*besideTotals, *totals);
    }
    upgraded.Close();
}

// The totals of the whole voucher table, asked again and again, are those
// of the rows as they are now: after a write through this connection, a
// commit of another connection, inside a transaction and after its rollback.
void CashbookTest::tableTotalsFollowEveryWrite()
{
    CashbookFixture f;
    addMixedVouchers(f);
    const auto check = [&](const char* step) {
        const auto expected = sumOf(f.db, f.db.CreateQueryDef(QString(), QStringLiteral("SELECT * FROM tblBeleg")));
        for (int again = 0; again < 2; ++again) {
            const auto got = basVelunda::SumIncomeExpenseOfTable(f.db, QStringLiteral("tblBeleg"),
                                                                 QStringLiteral("BelegTyp"), QStringLiteral("Betrag"),
                                                                 QStringLiteral("Belegdatum"));
            QVERIFY2(got && expected, step);
            compareTotals(*got, *expected);
        }
    };
    check("at first");
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET Betrag = Betrag - 1 WHERE BelegTyp = 0 AND BelegID < 50"));
    check("after an update here");
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(f.dbPath()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    sqlite3_busy_timeout(other, 5000);
    QCOMPARE(sqlite3_exec(other, "INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum) VALUES (1, -99.99, '2030-01-01')",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(other);
    check("after a commit elsewhere");
    f.db.BeginTrans();
    f.db.Execute(QStringLiteral("DELETE FROM tblBeleg WHERE BelegTyp = 1 AND BelegID < 100"));
    check("inside a transaction");
    f.db.Rollback();
    check("after the rollback");
}

// The totals of the voucher table are those of the plain sum of each
// amount in ten-thousandths, rounded half away from zero, whatever the
// amounts are: exact halves either way, whole numbers, numbers too large
// for the quick sum, text and blobs (summed by the expression then) and a
// sum that overflows (no totals at all).
void CashbookTest::tableTotalsOfEveryKindOfAmount_data()
{
    QTest::addColumn<QStringList>("amounts");   // SQL literals, each booked as income and as expense
    QTest::addColumn<int>("copies");            // of each booking
    QTest::addColumn<QList<int>>("kinds");      // each amount is booked as each of these
    const QList<int> both{0, 1};
    QTest::newRow("halves up") << QStringList{"0.00005", "1.00015", "2.00025", "0.00125", "-0.00005", "-1.00015"} << 1 << both;
    QTest::newRow("just below halves") << QStringList{"0.000049999", "-0.000049999", "1234.56784999"} << 1 << both;
    QTest::newRow("cents") << QStringList{"0.1", "0.2", "0.3", "-19.99", "12345.67", "0.015", "-0.015"} << 3 << both;
    QTest::newRow("whole numbers") << QStringList{"0", "7", "-12", "450359962737", "-450359962737"} << 1 << both;
    QTest::newRow("whole number too large for the quick sum") << QStringList{"450359962738", "1e13", "3"} << 1 << both;
    QTest::newRow("real number too large for the quick sum")
        << QStringList{"450359962737.5", "450359962738.0001", "450359962739.0003", "-0.25"} << 1 << both;
    QTest::newRow("no amount") << QStringList{"NULL", "0.5"} << 1 << both;
    QTest::newRow("text") << QStringList{"'12.5'", "'abc'", "'1,5'", "2.25"} << 1 << both;
    QTest::newRow("blob") << QStringList{"x'0102'", "1.5"} << 1 << both;
    QTest::newRow("too large to sum") << QStringList{"9e300"} << 2 << both;
    QTest::newRow("sum overflows") << QStringList{"450359962737"} << 2100 << both;
    // Each kind's sum fits, the expenses of both kinds together do not.
    QTest::newRow("sum overflows across kinds") << QStringList{"500000000000000"} << 1 << QList<int>{1, 7};
}

void CashbookTest::tableTotalsOfEveryKindOfAmount()
{
    QFETCH(QStringList, amounts);
    QFETCH(int, copies);
    QFETCH(QList<int>, kinds);
    CashbookFixture f;
    addMixedVouchers(f);
    for (const QString& amount : amounts) {
        for (int kind : kinds)
            f.db.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %3) "
                                        "INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum) "
                                        "SELECT %1, %2, '2022-02-02' FROM n")
                             .arg(kind)
                             .arg(amount)
                             .arg(copies));
    }
    const auto expected = sumOf(f.db, f.db.CreateQueryDef(QString(), QStringLiteral("SELECT * FROM tblBeleg")));
    const auto got = basVelunda::SumIncomeExpenseOfTable(f.db, QStringLiteral("tblBeleg"), QStringLiteral("BelegTyp"),
                                                         QStringLiteral("Betrag"), QStringLiteral("Belegdatum"));
    QCOMPARE(got.has_value(), expected.has_value());
    if (got)
        compareTotals(*got, *expected);
}

void CashbookTest::exportWritesTheShownVouchers()
{
    CashbookFixture f;
    f.addVoucher(1, 10, QDate(2024, 1, 10), 1, 1, QStringLiteral("Januar"));
    f.addVoucher(1, 20, QDate(2024, 2, 10), 1, 1, QStringLiteral("O'Neil, \"Februar\""));
    f.addVoucher(1, 30, QDate(2024, 3, 10), 1, 1, QStringLiteral("März"));
    const KasseForm form = openOnList(f);
    // A date range chosen with "!" belongs to what is shown, so to what is written.
    typeInto(form.ctl<QLineEdit>("txtAuswahlVon"), QStringLiteral("01.02.2024"));
    typeInto(form.ctl<QLineEdit>("txtAuswahlBis"), QStringLiteral("31.03.2024"));
    click(form.ctl("cmdZeitraumAuswahl"));
    QCOMPARE(shownNames(form).size(), 2);

    const QString target = f.programFolder() + QStringLiteral("/belege.csv");
    f.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& dialog) {
        auto* list = findControl<QListWidget>(&dialog, QStringLiteral("lstTypes"));
        clickCell(list, 12);   // text
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdOK")));
    });
    f.dialogs().chooseFile(target).answerMsgBox(Msg::OK);
    click(form.ctl("cmdExportRecordset"));
    QCOMPARE(f.dialogs().shown().last().icon, int(Msg::Information));

    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(!text.contains(QStringLiteral("Januar")));
    QVERIFY(text.contains(QStringLiteral("\"O'Neil, \"\"Februar\"\"\"")));
    QVERIFY(text.contains(QStringLiteral("März")));
    form->Unload();
}

// An export started from the form holds the form, whichever window the
// window manager has made active when the file dialog has gone: a close of
// the form (its close box, Alt+F4) while the rows are written is refused,
// the status bar says why, the progress window stands over the form, also
// once the user has brought the form to the front, and keys and clicks
// given meanwhile are dropped, neither taken then nor after the export. A
// workbook and a text are finished beside the windows, and a close then is
// refused with the same word.
void CashbookTest::exportHoldsItsForm_data()
{
    QTest::addColumn<QString>("active");   // the window active once a dialog has gone
    QTest::addColumn<int>("format");       // its entry in the format list
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("finishes");    // finishes its file beside the windows
    QTest::newRow("the form active") << "form" << 9 << "belege.xlsx" << true;   // "Excel 5.0 (als .xlsx)"
    QTest::newRow("the main window active") << "main" << 9 << "belege.xlsx" << true;
    QTest::newRow("no window active") << "none" << 9 << "belege.xlsx" << true;
    QTest::newRow("text, the main window active") << "main" << 12 << "belege.txt" << true;
    QTest::newRow("dBase IV, the main window active") << "main" << 1 << "belege.dbf" << false;
}

void CashbookTest::exportHoldsItsForm()
{
    QFETCH(QString, active);
    QFETCH(int, format);
    QFETCH(QString, file);
    QFETCH(bool, finishes);
    CashbookFixture f;
    for (int month = 1; month <= 3; ++month)
        f.addVoucher(1, 10 * month, QDate(2024, month, 10), 1, 1, QStringLiteral("Beleg %1").arg(month));
    const KasseForm form = openOnList(f);
    auto* dateFrom = form.ctl<QLineEdit>("txtAuswahlVon");
    auto* expenses = form.ctl<QRadioButton>("optZeigeEinnahmenOderAusgaben_1");
    const QString dateBefore = dateFrom->text();
    const qint64 shownBefore = shownCount(form);
    const QString sheet = f.programFolder() + QLatin1Char('/') + file;
    f.dialogs().handleForm(QStringLiteral("frmDataType"), [format](QWidget& dialog) {
        clickCell(findControl<QListWidget>(&dialog, QStringLiteral("lstTypes")), format);
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdOK")));
    });
    f.dialogs().chooseFile(sheet).answerMsgBox(Msg::OK);
    f.dialogs().leaveActivationWith(active == QLatin1String("form") ? form.window
                                    : active == QLatin1String("main") ? static_cast<QWidget*>(f.main)
                                                                      : nullptr);
    // Once the progress window is up: the form's close box, then an option
    // clicked and a date typed.
    bool seen = false;
    bool stayed = false;
    bool raised = false;
    bool raisedAtOnce = false;
    QString said;
    QWidget* over = nullptr;
    QWindow* transientOver = nullptr;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (seen)
            return;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() != QLatin1String("frmExportFortschritt") || !top->isVisible())
                continue;
            seen = true;
            over = top->parentWidget();
            transientOver = top->windowHandle() ? top->windowHandle()->transientParent() : nullptr;
            // The new window takes the activation, then the user clicks the form.
            const RaiseCount raises(top);
            QApplication::setActiveWindow(top);
            QApplication::setActiveWindow(form);
            raised = raises.count > 0;
            // A click on the main window: raised in the same pass of
            // events, not a pass later, when the windows under it have
            // painted over it.
            const int raisesBefore = raises.count;
            QApplication::setActiveWindow(f.main);
            raisedAtOnce = raises.count > raisesBefore;
            QApplication::setActiveWindow(form);
            closeWindow(form);
            stayed = form->isVisible();
            said = f.main->statusBar->currentMessage();
            click(expenses);
            typeInto(dateFrom, QStringLiteral("5"));
            return;
        }
    });
    poll.start();
    {
        // And a close while the file is finished.
        const ExportWatch watch(form.window, basVelunda::ExportProgress::SetFinishingStarts);
        click(form.ctl("cmdExportRecordset"));
        poll.stop();
        CheckExportHeld(watch, form.window, finishes);
    }
    QCoreApplication::processEvents();
    QVERIFY(seen);
    QVERIFY2(stayed, "the form closed while the export ran");
    QCOMPARE(said, QStringLiteral("Die Arbeit läuft noch; das Fenster kann geschlossen werden, wenn sie beendet ist."));
    QCOMPARE(over, static_cast<QWidget*>(form.window));
    QVERIFY(transientOver && transientOver == form->windowHandle());
    QVERIFY2(raised, "the progress window stayed behind the form brought to the front");
    QVERIFY2(raisedAtOnce, "the progress window was raised only a pass of events after the main window came to the front");
    QVERIFY(f.dialogs().texts().last().startsWith(QStringLiteral("Der Export wurde erfolgreich durchgeführt nach: ")));
    QVERIFY(QFileInfo(sheet).size() > 0);
    QCOMPARE(f.main->statusBar->currentMessage(), QString());
    QVERIFY(form->isVisible());
    QCOMPARE(dateFrom->text(), dateBefore);
    QVERIFY(!expenses->isChecked());
    QCOMPARE(shownCount(form), shownBefore);
    form->Unload();
}
