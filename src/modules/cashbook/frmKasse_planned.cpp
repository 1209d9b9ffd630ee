// frmKasse: the planned payments page.
#include "modules/cashbook/frmKasse.h"

#include "modules/cashbook/frmBeleg.h"

#include "launch/FormOpeners.h"

#include "modules/cashbook/basKasse.h"
#include "modules/cashbook/frmKassePeriode.h"
#include "services/kit/AmountBox.h"
#include "services/records/ResumeNext.h"
#include "services/records/basVelunda.h"

#include "platform/db/QueryDef.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/vb/Vb.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace basVelunda;

namespace {
const QString NoEntry = QStringLiteral("Keinen Eintrag gefunden.");
} // namespace

// Sort column and direction pick one of four saved queries: sorted by amount with
// bPlannedAscending false, for example, it opens qryZahlungenGeplantNachBetragDESC. The account
// and recipient filters go in as parameters, so both must be set before OpenRecordset.
void frmKasse::ApplyPlannedQuery()
{
    // One ResumeNext covers all the steps, so an error in any of them skips setRecordset and the
    // list keeps the rows it had.
    ResumeNext([&] {
        const bool byRecipient = optZahlungenSortiertNach(0)->isChecked();
        QString name = byRecipient ? QStringLiteral("qryZahlungenGeplantNachEmpfaenger")
                                   : QStringLiteral("qryZahlungenGeplantNachBetrag");
        if (!bPlannedAscending)
            name += QStringLiteral("DESC");
        const db::QueryDef def = datZahlungen->Database().QueryDefs(name);
        const int account = cboPlanungKonto->currentIndex();
        // The combo's position is also the index into aKontoID, with position 0 standing for no
        // account filter. With four elements in aKontoID, positions 1 to 3 filter, while -1, 0 and
        // 4 pass an empty parameter.
        if (account <= 0 || account >= aKontoID.size())
            def.setParameter(QStringLiteral("SelectedKontoID"), QString());
        else
            def.setParameter(QStringLiteral("SelectedKontoID"), aKontoID[account]);
        const int recipient = cboPlanungEmpfaenger->currentIndex();
        // The recipient is matched by the text shown, not by a key; position 0 or no choice passes
        // an empty parameter.
        def.setParameter(QStringLiteral("SelectedEmpfaenger"),
                         recipient <= 0 ? QString() : cboPlanungEmpfaenger->currentText());
        datZahlungen->setRecordset(def.OpenRecordset(db::dbOpenDynaset));
    });
}

// Columns 0 and 1 share their numbers with the sort buttons, recipient and amount; clicks on other
// columns are ignored. A click on the column already sorted by turns the direction round, one on
// the other column starts ascending.
void frmKasse::grdZuZahlen_HeadClick(int ColIndex)
{
    if (ColIndex < 0 || ColIndex > 1)
        return;
    if (optZahlungenSortiertNach(ColIndex)->isChecked()) {
        bPlannedAscending = !bPlannedAscending;
        // The checked button does not change here, so no toggled signal comes and the query has to
        // be applied directly.
        ApplyPlannedQuery();
    } else {
        // Must be set before setChecked, whose toggled handler runs at once and reads the
        // direction.
        bPlannedAscending = true;
        optZahlungenSortiertNach(ColIndex)->setChecked(true);   // its handler applies the query
        // Switching a button off starts no second query, because the handler acts only on buttons
        // switched on.
        optZahlungenSortiertNach(1 - ColIndex)->setChecked(false);
    }
    ResumeNext([&] { grdZuZahlen->setSelStartCol(-1); });
}

void frmKasse::datZahlungen_Reposition()
{
    // Stays invalid when the list is empty, stands before the first or after the last row, or the
    // field cannot be read.
    QVariant kind;
    ResumeNext([&] {
        const db::Recordset rs = datZahlungen->Recordset();
        if (rs && rs.RecordCount() > 0 && !rs.IsBOF() && !rs.IsEOF())
            kind = rs.value(QStringLiteral("BelegTyp"));
    });
    // A row that cannot be read shows as an income.
    showKind(!kind.isValid() || kind.isNull() || kind.toInt() == 0, control<QLabel>("lblPlanEinAus"), txtZahlenBetrag,
             {control("cboZahlenEinnahmeArt")}, {control("cboZahlenAusgabeArt")});
}

// Passes the current planned payment to frmBeleg through the hand-over labels and waits for the
// dialog to close. lblWurdeGebucht carries the answer back, and only a booked payment is removed
// from the planned ones.
void frmKasse::cmdInBelegliste_Click()
{
    const db::Recordset rs = datZahlungen->Recordset();
    if (!rs || rs.RecordCount() == 0 || rs.IsBOF() || rs.IsEOF()) {
        Dialogs::MsgBox(QStringLiteral("Keine geplante Zahlung gefunden."), Msg::Information, MainCaption());
        return;
    }
    // The payment handed over, by its key: after the dialog another row may
    // be current (the activation re-reads the list), and only this one goes.
    QVariant handedOver;
    QVariant kind;
    ResumeNext([&] {
        handedOver = rs.value(QStringLiteral("ZahlungID"));
        kind = rs.value(QStringLiteral("BelegTyp"));
    });
    const bool income = kind.isValid() && !kind.isNull() && kind.toInt() == 0;
    handOver("AnBelegfenster")->setText(income ? QStringLiteral("Einnahme") : QStringLiteral("Ausgabe"));
    handOver("Empfaenger")->setText(txtZahlenEmpfaenger->text());
    lblUebergabeBetreff->setText(control<QLineEdit>("txtZahlenBetreff")->text());
    QString amount;
    // The sign is dropped because the kind is handed over separately. A value that is missing or
    // cannot be converted leaves the text empty.
    ResumeNext([&] {
        const QVariant value = txtZahlenBetrag->BoundValue();
        if (value.isValid())
            amount = QString::number(qAbs(vb::CCur(value).toDouble()), 'f', -1);
    });
    // QString::number writes a decimal point whatever the locale, so it is swapped for the comma
    // here.
    handOver("Betrag")->setText(amount.replace(QLatin1Char('.'), QLatin1Char(',')));
    const QVariant date = DTPicker2->Value();
    handOver("Zahlungstermin")->setText(date.isValid() ? vb::Format(date, QStringLiteral("Short Date")) : QString());
    handOver("AusgabeArt")->setText(control<QLineEdit>("txtZahlenArtID")->text());
    handOver("EinnahmeArt")->setText(control<QLineEdit>("txtZahlenEinArtID")->text());
    handOver("BelegNummer")->setText(control<QLineEdit>("txtZahlenBelegnummer")->text());
    handOver("BelegKonto")->setText(control<DBCombo>("cboGeplantKonto")->currentText());
    // Preset as the answer for a dialog closed without booking; any other text found afterwards
    // counts as booked.
    lblWurdeGebucht->setText(QStringLiteral("Nein"));

    ResumeNext([&] { Dialogs::ShowModal(new frmBeleg(*this), this); });

    // Without a key that could be read nothing is deleted, even if the voucher was booked.
    if (lblWurdeGebucht->text() != QLatin1String("Nein") && handedOver.isValid()) {
        ResumeNext([&] {
            // All planned payments, whatever the list's filters, so the one
            // handed over is found by its key.
            const db::QueryDef def =
                datZahlungen->Database().QueryDefs(QStringLiteral("qryZahlungenGeplantNachEmpfaenger"));
            def.setParameter(QStringLiteral("SelectedKontoID"), QString());
            def.setParameter(QStringLiteral("SelectedEmpfaenger"), QString());
            db::Recordset all = def.OpenRecordset(db::dbOpenDynaset);
            all.FindFirst(QStringLiteral("ZahlungID = %1").arg(handedOver.toLongLong()));
            // After a search without a match the current row is not the one wanted, so Delete may
            // run only on a hit.
            if (!all.NoMatch())
                all.Delete();
        });
        // The row was deleted through a separate recordset, so the list's own one has to be read
        // again to lose it.
        ResumeNext([&] { datZahlungen->Requery(); });
        ResumeNext([&] { grdZuZahlen->Refresh(); });
    }
    lblWurdeGebucht->clear();
    RefreshTotals();
}

// No planned payment to act on: says so and drops what was typed.
bool frmKasse::noPlannedPayment()
{
    const db::Recordset rs = datZahlungen->Recordset();
    if (rs && rs.RecordCount() > 0)
        return false;
    Dialogs::MsgBox(NoEntry, Msg::Information, MainCaption());
    ResumeNext([&] { datZahlungen->UpdateControls(); });
    return true;
}

void frmKasse::cmdWannZahlenUebernehmen_Click()
{
    if (noPlannedPayment())
        return;
    // A refused store keeps what was typed for another try.
    if (!StoreShownRecord(datZahlungen))
        return;
    // Reloads the fields from the stored row; after a refused store this would overwrite the
    // input.
    ResumeNext([&] { datZahlungen->UpdateControls(); });
}

void frmKasse::cmdZahlenDelete_Click()
{
    if (noPlannedPayment())
        return;
    const int answer = Dialogs::MsgBox(QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?"),
                                       Msg::Question + Msg::YesNo, MainCaption());
    if (answer != Msg::Yes)
        return;
    ResumeNext([&] { datZahlungen->Delete(); });
    // A deleted row stays current in a recordset until the position moves, so the move has to
    // follow the delete. If no row is left, ResumeNext lets the refresh run all the same.
    ResumeNext([&] { datZahlungen->MoveFirst(); });
    ResumeNext([&] { grdZuZahlen->Refresh(); });
}

void frmKasse::cmdNeueZahlung_Click()
{
    // This form and the main window are locked while the dialog adds its rows to datZahlungen, so
    // the list cannot be changed from here meanwhile. ResumeNext around Open makes sure that both
    // are enabled again after an error.
    setEnabled(false);
    QWidget* main = overview()->MainWindow().Widget();
    main->setEnabled(false);
    ResumeNext([&] { frmKassePeriode::Open(datZahlungen, this); });
    main->setEnabled(true);
    setEnabled(true);
    ResumeNext([&] {
        // New rows of a dynaset are added at its end, so the last one is shown. The move also
        // happens when the dialog added nothing, as Open returns no result.
        if (datZahlungen->Recordset() && datZahlungen->Recordset().RecordCount() > 0)
            datZahlungen->MoveLast();
    });
    ResumeNext([&] { grdZuZahlen->Refresh(); });
    txtZahlenEmpfaenger->setFocus(Qt::OtherFocusReason);
    txtZahlenEmpfaenger->selectAll();
}
