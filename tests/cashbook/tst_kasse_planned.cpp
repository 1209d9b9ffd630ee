#include "tst_cashbook.h"

#include "CashbookFixture.h"


#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/StatusBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

QStringList plannedRecipients(const KasseForm& form)
{
    QStringList names;
    db::Recordset copy = form.ctl<DataControl>("datZahlungen")->Recordset().Clone();
    for (copy.MoveFirst(); !copy.IsEOF(); copy.MoveNext())
        names << copy.value(QStringLiteral("Empfaenger")).toString();
    return names;
}

} // namespace

void CashbookTest::plannedListOrderAndFilters()
{
    CashbookFixture f;
    f.addPlanned(1, 50, QDate(2024, 5, 1), QStringLiteral("Bertha"), 1);
    f.addPlanned(1, 10, QDate(2024, 5, 2), QStringLiteral("Anton"), 2);
    f.addPlanned(0, 30, QDate(2024, 5, 3), QStringLiteral("Cäsar"), 1);
    f.openOverview();
    f.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // opened on an empty overview: no record to bind to
    const KasseForm form = f.openKasse(2);
    // The first activation shows the recipients descending; the next header
    // click sorts ascending.
    QCOMPARE(plannedRecipients(form), (QStringList{"Cäsar", "Bertha", "Anton"}));
    clickHeader(form.ctl<DBGrid>("grdZuZahlen"), 1);
    QCOMPARE(plannedRecipients(form), (QStringList{"Bertha", "Anton", "Cäsar"}));   // -50, -10, 30
    clickHeader(form.ctl<DBGrid>("grdZuZahlen"), 1);
    QCOMPARE(plannedRecipients(form), (QStringList{"Cäsar", "Anton", "Bertha"}));
    clickHeader(form.ctl<DBGrid>("grdZuZahlen"), 0);
    QCOMPARE(plannedRecipients(form), (QStringList{"Anton", "Bertha", "Cäsar"}));

    chooseItem(form.ctl<ComboBox>("cboPlanungKonto"), QStringLiteral("Girokonto"));
    QCOMPARE(plannedRecipients(form), (QStringList{"Bertha", "Cäsar"}));
    chooseItem(form.ctl<ComboBox>("cboPlanungEmpfaenger"), QStringLiteral("Cäsar"));
    QCOMPARE(plannedRecipients(form), QStringList{"Cäsar"});
    chooseItem(form.ctl<ComboBox>("cboPlanungKonto"), QStringLiteral("<Alle>"));
    QCOMPARE(plannedRecipients(form), QStringList{"Cäsar"});
    QVERIFY(!form.ctl("cmdExportGeplanteRecordset")->isEnabled());

    // "Alle Löschen" deletes what the filters show, after the question.
    chooseItem(form.ctl<ComboBox>("cboPlanungEmpfaenger"), QStringLiteral("<Alle>"));
    chooseItem(form.ctl<ComboBox>("cboPlanungKonto"), QStringLiteral("Sparkonto"));
    f.dialogs().answerMsgBox(Msg::No).answerMsgBox(Msg::OK);
    click(form.ctl("cmdKillGeplanteRecordset"));
    QCOMPARE(f.count(QStringLiteral("tblZahlungenGeplant")), 3);
    f.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
    click(form.ctl("cmdKillGeplanteRecordset"));
    QCOMPARE(f.count(QStringLiteral("tblZahlungenGeplant")), 2);
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM tblZahlungenGeplant WHERE Empfaenger = 'Anton'")).toInt(), 0);
    form->Unload();
}

void CashbookTest::takeoverDeletesTheHandedOverPayment()
{
    CashbookFixture f;
    f.addPlanned(1, 120, QDate(2024, 6, 30), QStringLiteral("Zahnarzt"), 3, 8);
    f.addPlanned(1, 80, QDate(2024, 7, 1), QStringLiteral("Apotheke"), 1, 8);
    f.openOverview();
    f.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // opened on an empty overview: no record to bind to
    const KasseForm form = f.openKasse(2);
    // Listed descending now; the activation after the dialog re-reads the
    // list ascending, and its first row is then the other payment.
    QCOMPARE(plannedRecipients(form), (QStringList{"Zahnarzt", "Apotheke"}));
    clickCell(form.ctl<DBGrid>("grdZuZahlen"), 0);
    QCOMPARE(form.ctl<QLineEdit>("txtZahlenEmpfaenger")->text(), QStringLiteral("Zahnarzt"));
    f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Neue Ausgabe erfassen"));
        QCOMPARE(findControl<QLineEdit>(&dialog, QStringLiteral("txtVonAn"))->text(), QStringLiteral("Zahnarzt"));
        QCOMPARE(findControl<QLineEdit>(&dialog, QStringLiteral("txtBetrag"))->text(), QStringLiteral("120,00 €"));
        QCOMPARE(findControl<ComboBox>(&dialog, QStringLiteral("cboAuswahlKonten"))->currentText(),
                 QStringLiteral("Bargeld"));
        QCOMPARE(findControl<ComboBox>(&dialog, QStringLiteral("cboAusgabenart"))->currentText(),
                 QStringLiteral("Gesundheit"));
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdBuchen")));
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdExit")));
    });
    click(form.ctl("cmdInBelegliste"));
    QCOMPARE(f.value(QStringLiteral("SELECT Empfaenger FROM tblZahlungenGeplant")).toString(), QStringLiteral("Apotheke"));
    QCOMPARE(f.value(QStringLiteral("SELECT Betrag || '/' || Belegdatum FROM tblBeleg WHERE VonAn = 'Zahnarzt'")).toString(),
             QStringLiteral("-120/2024-06-30"));
    QCOMPARE(form.ctl<QLabel>("lblWurdeGebucht")->text(), QString());
    // The next new income keeps the account handed over last.
    f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
        QCOMPARE(findControl<ComboBox>(&dialog, QStringLiteral("cboAuswahlKonten"))->currentText(),
                 QStringLiteral("Bargeld"));
        QCOMPARE(findControl<QLineEdit>(&dialog, QStringLiteral("txtVonAn"))->text(), QString());
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdExit")));
    });
    click(form.ctl("sftBtnNewIncome"));
    form->Unload();
}

void CashbookTest::takeoverWithoutBookingKeepsPayment()
{
    CashbookFixture f;
    f.addPlanned(0, 500, QDate(2024, 6, 30), QStringLiteral("Mieter"), 1, 3);
    f.openOverview();
    f.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // opened on an empty overview: no record to bind to
    const KasseForm form = f.openKasse(2);
    f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Neue Einnahme erfassen"));
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdExit")));
    });
    click(form.ctl("cmdInBelegliste"));
    QCOMPARE(f.count(QStringLiteral("tblZahlungenGeplant")), 1);
    QCOMPARE(f.count(QStringLiteral("tblBeleg")), 0);
    QCOMPARE(form.ctl<QLabel>("lblWurdeGebucht")->text(), QString());
    form->Unload();
}

void CashbookTest::plannedPageEmptyListAnswers()
{
    CashbookFixture f;
    f.openOverview();
    f.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // opened on an empty overview: no record to bind to
    const KasseForm form = f.openKasse(2);
    f.dialogs().answerMsgBox(Msg::OK).answerMsgBox(Msg::OK).answerMsgBox(Msg::OK).answerMsgBox(Msg::OK);
    typeInto(form.ctl<QLineEdit>("txtZahlenEmpfaenger"), QStringLiteral("x"));
    QCOMPARE(form.ctl<QLineEdit>("txtZahlenEmpfaenger")->text(), QString());
    click(form.ctl("cmdWannZahlenUebernehmen"));
    click(form.ctl("cmdZahlenDelete"));
    click(form.ctl("cmdInBelegliste"));
    QCOMPARE(f.dialogs().texts(),
             (QStringList{QStringLiteral("Keinen Eintrag gefunden."), QStringLiteral("Keinen Eintrag gefunden."),
                          QStringLiteral("Keinen Eintrag gefunden."), QStringLiteral("Keine geplante Zahlung gefunden.")}));
    form->Unload();
}

// A planned series for a recipient met for the first time: the filter
// "Von / An" offers the recipient once the dialog has closed, and choosing
// it lists that series alone.
void CashbookTest::recipientFilterLearnsANewRecipient()
{
    CashbookFixture f;
    f.addPlanned(1, 10, QDate(2024, 6, 30), QStringLiteral("Apotheke"));
    f.openOverview();
    f.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // opened on an empty overview: no record to bind to
    const KasseForm form = f.openKasse(2);
    auto* filter = form.ctl<ComboBox>("cboPlanungEmpfaenger");
    const auto entries = [&] {
        QStringList names;
        for (int i = 0; i < filter->count(); ++i)
            names << filter->itemText(i);
        return names;
    };
    QCOMPARE(entries(), (QStringList{"<Alle>", "Apotheke"}));
    f.dialogs().handleForm(QStringLiteral("frmKassePeriode"), [&](QWidget& dialog) {
        chooseItem(findControl<ComboBox>(&dialog, QStringLiteral("cboPeriodischKonto")), QStringLiteral("Girokonto"));
        typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtZahlenEmpfaenger")), QStringLiteral("Zahnaerztin"));
        typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtZahlenBetrag")), QStringLiteral("85,50"));
        typeInto(findControl<DTPicker>(&dialog, QStringLiteral("DTPicker1")), QStringLiteral("15.1.25"));
        chooseItem(findControl<ComboBox>(&dialog, QStringLiteral("cboPeriodischArt")), QStringLiteral("Gesundheit"));
        click(findControl<QRadioButton>(&dialog, QStringLiteral("optRhythmus_2")));
        typeInto(findControl<ComboBox>(&dialog, QStringLiteral("cboRhythmus")), QStringLiteral("2"));
        f.dialogs().answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdAccept")));
    });
    click(form.ctl("cmdNeueZahlung"));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM tblZahlungenGeplant WHERE Empfaenger = 'Zahnaerztin'")).toInt(), 2);
    QCOMPARE(entries(), (QStringList{"<Alle>", "Apotheke", "Zahnaerztin"}));
    chooseItem(filter, QStringLiteral("Zahnaerztin"));
    QCOMPARE(plannedRecipients(form), (QStringList{"Zahnaerztin", "Zahnaerztin"}));
    form->Unload();
}

// The series is written with the window's events running: a close of the
// window (its close box or Alt+F4) meanwhile is refused, the main window's
// status bar says why until the series is in, and the whole series is
// written; the window then closes as after any series.
void CashbookTest::seriesWindowStaysWhileWriting()
{
    CashbookFixture f;
    f.openOverview();
    f.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // opened on an empty overview: no record to bind to
    const KasseForm form = f.openKasse(2);
    QPointer<QWidget> window;
    int tries = 0;
    bool stayed = true;
    QStringList said;
    f.dialogs().handleForm(QStringLiteral("frmKassePeriode"), [&](QWidget& dialog) {
        window = &dialog;
        chooseItem(findControl<ComboBox>(&dialog, QStringLiteral("cboPeriodischKonto")), QStringLiteral("Girokonto"));
        typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtZahlenEmpfaenger")), QStringLiteral("Zahnaerztin"));
        typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtZahlenBetrag")), QStringLiteral("85,50"));
        typeInto(findControl<DTPicker>(&dialog, QStringLiteral("DTPicker1")), QStringLiteral("15.1.25"));
        chooseItem(findControl<ComboBox>(&dialog, QStringLiteral("cboPeriodischArt")), QStringLiteral("Gesundheit"));
        click(findControl<QRadioButton>(&dialog, QStringLiteral("optRhythmus_2")));
        typeInto(findControl<ComboBox>(&dialog, QStringLiteral("cboRhythmus")), QStringLiteral("40"));
        auto* accept = findControl<QPushButton>(&dialog, QStringLiteral("cmdAccept"));
        // Closed three times while the rows are written (the buttons are dead then).
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (tries >= 3 || !window || accept->isEnabled())
                return;
            ++tries;
            closeWindow(window);
            stayed = stayed && window && window->isVisible();
            said << f.main->statusBar->currentMessage();
        });
        f.dialogs().answerMsgBox(Msg::OK);
        poll.start();
        click(accept);
    });
    click(form.ctl("cmdNeueZahlung"));
    QCOMPARE(tries, 3);
    QVERIFY(stayed);
    const QString workRuns = QStringLiteral("Die Arbeit läuft noch; das Fenster kann geschlossen werden, wenn sie beendet ist.");
    QCOMPARE(said, (QStringList{workRuns, workRuns, workRuns}));
    QCOMPARE(f.main->statusBar->currentMessage(), QString());
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM tblZahlungenGeplant WHERE Empfaenger = 'Zahnaerztin'")).toInt(), 40);
    QVERIFY(!window || !window->isVisible());
    form->Unload();
}

// A text of 300 characters pasted into the text boxes of a new planned
// payment is held to its field: each payment of the series stores the
// first 50.
void CashbookTest::pastedPlannedTextsStopAtTheirFields()
{
    CashbookFixture f;
    f.openOverview();
    f.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // opened on an empty overview: no record to bind to
    const KasseForm form = f.openKasse(2);
    const QString pasted = QStringLiteral("Zahnärztin Dr. Öztürk-Schäfer, Praxis am Weißen Stein; ").repeated(6).left(300);
    f.dialogs().handleForm(QStringLiteral("frmKassePeriode"), [&](QWidget& dialog) {
        chooseItem(findControl<ComboBox>(&dialog, QStringLiteral("cboPeriodischKonto")), QStringLiteral("Girokonto"));
        for (const char* box : {"txtZahlenEmpfaenger", "txtZahlenBetreff", "txtZahlenBelegnummer"})
            pasteInto(findControl<QLineEdit>(&dialog, QString::fromLatin1(box)), pasted);
        typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtZahlenBetrag")), QStringLiteral("85,50"));
        typeInto(findControl<DTPicker>(&dialog, QStringLiteral("DTPicker1")), QStringLiteral("15.1.25"));
        chooseItem(findControl<ComboBox>(&dialog, QStringLiteral("cboPeriodischArt")), QStringLiteral("Gesundheit"));
        click(findControl<QRadioButton>(&dialog, QStringLiteral("optRhythmus_2")));
        typeInto(findControl<ComboBox>(&dialog, QStringLiteral("cboRhythmus")), QStringLiteral("2"));
        f.dialogs().answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdAccept")));
    });
    click(form.ctl("cmdNeueZahlung"));
    QCOMPARE(f.count(QStringLiteral("tblZahlungenGeplant")), 2);
    const QString row = QStringList(3, pasted.left(50)).join(QLatin1Char('|'));
    QCOMPARE(f.value(QStringLiteral("SELECT group_concat(Empfaenger || '|' || Betreff || '|' || BelegNummer, '#') "
                                    "FROM tblZahlungenGeplant")).toString(),
             row + QLatin1Char('#') + row);
    form->Unload();
}

// A planned payment whose recipient another program wrote beyond its field
// is handed to the voucher whole: booking it is refused with the reason and
// the input kept; shortened by the user, it is booked.
void CashbookTest::handedOverTextBeyondItsFieldIsNotCut()
{
    CashbookFixture f;
    const QString written = QStringLiteral("Stadtwerke Neustadt an der Weinstraße, Abteilung Abrechnung 2");
    QCOMPARE(written.size(), 61);
    f.addPlanned(1, 120, QDate(2024, 6, 30), written, 3, 8);
    f.openOverview();
    f.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // opened on an empty overview: no record to bind to
    f.expectSkippedError(3163, QStringLiteral("frmBeleg::SaveBeleg"));
    const KasseForm form = f.openKasse(2);
    f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
        auto* name = findControl<QLineEdit>(&dialog, QStringLiteral("txtVonAn"));
        QCOMPARE(name->text(), written);
        f.dialogs().answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdBuchen")));
        QCOMPARE(f.dialogs().texts().last(), QStringLiteral("Der Beleg wurde nicht gespeichert:\r"
                                                            "Der Text im Feld „VonAn“ ist länger als 50 Zeichen."));
        QCOMPARE(name->text(), written);
        pressKey(name, Qt::Key_End);
        for (int i = 0; i < 12; ++i)
            pressKey(name, Qt::Key_Backspace);
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdBuchen")));
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdExit")));
    });
    click(form.ctl("cmdInBelegliste"));
    QCOMPARE(f.value(QStringLiteral("SELECT VonAn FROM tblBeleg")).toString(), written.left(49));
    QCOMPARE(f.count(QStringLiteral("tblZahlungenGeplant")), 0);
    form->Unload();
}
