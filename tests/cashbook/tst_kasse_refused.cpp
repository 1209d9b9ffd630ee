// A database that refuses writes (locked by another program, read-only,
// full): the cash book keeps what was typed, stops the step that needed the
// store, and says once, in German, why.

#include "tst_cashbook.h"

#include "CashbookFixture.h"
#include "RefusingDatabase.h"
#include "UiDriver.h"


#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

QString dataError(int number, const QString& reason)
{
    return QStringLiteral("Die folgende Situation ist aufgetreten: %1 - %2\rDie Funktion wurde abgebrochen")
        .arg(number)
        .arg(reason);
}

void refusalCases()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("locked by another program") << "locked";
    QTest::newRow("read-only") << "read-only";
    QTest::newRow("disk full") << "full";
}

} // namespace

void CashbookTest::refusedStoreKeepsFormAndInput_data()
{
    refusalCases();
}

// "Zurueck" and "▶" on an edited voucher the database refuses: the form
// stays with the typed name, one box per click names the reason, one wait
// per attempt; once the database takes writes again, closing stores it.
void CashbookTest::refusedStoreKeepsFormAndInput()
{
    QFETCH(QString, fault);
    RefusingDatabase refusing;
    CashbookFixture f;
    f.addVoucher(0, 100, QDate(2024, 1, 5), 1, 1, QStringLiteral("Arbeitgeber"));
    f.addVoucher(1, 40, QDate(2024, 1, 7), 1, 2, QStringLiteral("Bäcker"));
    f.openOverview();
    const KasseForm form = f.openKasse();
    const QString before = form.module->txtDefaultFeld()->text();
    typeInto(form.module->txtDefaultFeld(), QStringLiteral("Gaertnerei"));
    refusing.refuse(fault, f.dbPath());
    const int error = RefusingDatabase::Error(fault);
    const QString message = dataError(error, RefusingDatabase::Reason(fault, f.dbPath()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Write failed: %1 ").arg(error)));
    f.expectSkippedError(3426, QStringLiteral("shownrecord::Store"));
    f.dialogs().answerMsgBox(Msg::OK);
    QElapsedTimer waited;
    waited.start();
    click(form.ctl("cmdEscape"));
    QVERIFY(waited.elapsed() < 2000);   // one short wait, not two of five seconds
    QVERIFY(!form->IsUnloaded());
    QCOMPARE(f.dialogs().texts(), QStringList{message});
    QCOMPARE(f.dialogs().shown().last().icon, Msg::Exclamation);
    QCOMPARE(form.module->txtDefaultFeld()->text(), QStringLiteral("Gaertnerei"));

    // One click on "▶" gives one box, and the input stays.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Write failed: %1 ").arg(error)));
    f.expectSkippedError(3426, QStringLiteral("basVelunda::MoveNextRecord"));
    f.dialogs().answerMsgBox(Msg::OK);
    click(form.ctl("sftBtnMoveNext"));
    QCOMPARE(f.dialogs().texts(), (QStringList{message, message}));
    QCOMPARE(form.module->txtDefaultFeld()->text(), QStringLiteral("Gaertnerei"));
    QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM tblBeleg WHERE VonAn = 'Gaertnerei'")).toInt(), 0);

    refusing.allow();
    click(form.ctl("cmdEscape"));
    QVERIFY(form->IsUnloaded());
    QCOMPARE(f.dialogs().texts().size(), 2);
    QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM tblBeleg WHERE VonAn = 'Gaertnerei'")).toInt(), 1);
    QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM tblBeleg WHERE VonAn = %1").arg(
                 QStringLiteral("'") + before + QStringLiteral("'"))).toInt(), 0);
}

// "Übernehmen" of a planned payment the database refuses keeps the typed
// recipient instead of showing the stored one again.
void CashbookTest::refusedPlannedStoreKeepsInput()
{
    RefusingDatabase refusing;
    CashbookFixture f;
    f.addPlanned(1, 120, QDate(2024, 6, 30), QStringLiteral("Zahnarzt"), 1, 8);
    f.openOverview();
    f.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // the form opens on an empty overview
    const KasseForm form = f.openKasse(2);
    QCOMPARE(form.ctl<QLineEdit>("txtZahlenEmpfaenger")->text(), QStringLiteral("Zahnarzt"));
    typeInto(form.ctl<QLineEdit>("txtZahlenEmpfaenger"), QStringLiteral("Kieferorthopaede"));
    refusing.refuse(QStringLiteral("locked"), f.dbPath());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Write failed: 3218 ")));
    f.expectSkippedError(3426, QStringLiteral("shownrecord::Store"));
    f.dialogs().answerMsgBox(Msg::OK);
    click(form.ctl("cmdWannZahlenUebernehmen"));
    QCOMPARE(f.dialogs().texts(),
             QStringList{dataError(3218, QStringLiteral("Aktualisieren nicht möglich; Datensatz ist gesperrt."))});
    QCOMPARE(form.ctl<QLineEdit>("txtZahlenEmpfaenger")->text(), QStringLiteral("Kieferorthopaede"));

    refusing.allow();
    click(form.ctl("cmdWannZahlenUebernehmen"));
    QCOMPARE(f.value(QStringLiteral("SELECT Empfaenger FROM tblZahlungenGeplant")).toString(),
             QStringLiteral("Kieferorthopaede"));
    form->Unload();
}

// A voucher the locked database refuses: the message gives the German
// reason alone, without the database's own English words.
void CashbookTest::refusedVoucherSaysWhyInGerman()
{
    RefusingDatabase refusing;
    CashbookFixture f;
    f.openOverview();
    f.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // the form opens on an empty overview
    const KasseForm form = f.openKasse();
    refusing.refuse(QStringLiteral("locked"), f.dbPath());
    f.expectSkippedError(3218, QStringLiteral("frmBeleg::SaveBeleg"));
    f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
        f.dialogs().answerMsgBox(Msg::OK);
        typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtVonAn")), QStringLiteral("Kiosk"));
        typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtBetrag")), QStringLiteral("3"));
        chooseItem(findControl<ComboBox>(&dialog, QStringLiteral("cboAusgabenart")), QStringLiteral("Lebensmittel"));
        chooseItem(findControl<ComboBox>(&dialog, QStringLiteral("cboAuswahlKonten")), QStringLiteral("Bargeld"));
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdBuchen")));
        QCOMPARE(Dialogs::NormalizeLineBreaks(f.dialogs().shown().last().text),
                 Dialogs::NormalizeLineBreaks(QStringLiteral(
                     "Der Beleg wurde nicht gespeichert:\rAktualisieren nicht möglich; Datensatz ist gesperrt.")));
        QCOMPARE(findControl<QLineEdit>(&dialog, QStringLiteral("txtVonAn"))->text(), QStringLiteral("Kiosk"));
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdExit")));
    });
    click(form.ctl("sftBtnNewExpense"));
    refusing.allow();
    QCOMPARE(f.count(QStringLiteral("tblBeleg")), 0);
    form->Unload();
}
