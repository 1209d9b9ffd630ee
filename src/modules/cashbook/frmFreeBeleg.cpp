/*
 * Books one voucher into the cash book from a receipt its caller hands over. Book shows the dialog
 * modally; the constructor places the controls, Form_Load sets the database path and loads the
 * lookups, and Form_Activate writes the receipt into the fields. A click on cmdBuchen checks the
 * fields, opens the voucher query for the chosen account and stores the record. A stored voucher
 * sets m_isBooked, runs the caller's callback and closes the dialog; after a failure it stays open
 * with its inputs.
 */
#include "modules/cashbook/frmFreeBeleg.h"

#include "modules/cashbook/basKasse.h"

#include "services/records/AmountInput.h"
#include "services/kit/PlacedControls.h"
#include "services/kit/KeyedList.h"
#include "services/kit/ModuleFormControls.h"
#include "services/settings/basConstants.h"

#include "platform/ErrorTrace.h"
#include "platform/db/QueryDef.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldLimits.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MousePointer.h"
#include "platform/vb/Vb.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// The receipt is copied into a const member, so the caller's object need not outlive this call,
// and Form_Activate can read the handed values later.
frmFreeBeleg::frmFreeBeleg(const basVelunda::ReceiptRequest& receipt, basVelunda::DialogDone booked, QWidget* parent)
    : VoucherDialog("frmFreeBeleg", 4140, parent), m_receipt(receipt), m_booked(std::move(booked))
{
    basKasse::UseDialogFont(this);
    using placed::Kind;
    // cboEinnahmeart and cboAusgabenart have the same position and size inside fraBeleg, so one
    // must be hidden while the other shows; showKind is told the kind for that. The two options
    // have no target in the table and are fetched by name below.
    const fieldpage::Controls c = placed::build(this, {
        {Kind::Option, "optEinnahmeOderAusgabe_0", {}, "Einnahme", 240, 120, 1215},
        {Kind::Option, "optEinnahmeOderAusgabe_1", {}, "Ausgabe", 1560, 120, 1215},
        {Kind::Label, "lblKontoAuswahl", {}, "Konto", 4680, 150, 615},
        {Kind::List, "cboAuswahlKonten", cboAuswahlKonten, "", 5400, 120, 2595},
        {Kind::Frame, "fraBeleg", fraBeleg, "", 120, 480, 7875, 3015},
        {Kind::Label, "lblVonAn", lblVonAn, "Name", 120, 330, 1215, 0, "fraBeleg"},
        {Kind::Text, "txtVonAn", txtVonAn, "", 1440, 300, 2175, 0, "fraBeleg"},
        {Kind::Label, "lblBetreff", {}, "Betreff", 120, 690, 1215, 0, "fraBeleg"},
        {Kind::Text, "txtBetreff", txtBetreff, "", 1440, 660, 2175, 0, "fraBeleg"},
        {Kind::Label, "lblDatum", {}, "Belegdatum", 120, 1050, 1215, 0, "fraBeleg"},
        {Kind::Date, "DTPicker1", DTPicker1, "", 1440, 1020, 1455, 0, "fraBeleg"},
        {Kind::Label, "lblArt", {}, "Art", 120, 1410, 1215, 0, "fraBeleg"},
        {Kind::List, "cboEinnahmeart", cboEinnahmeart, "", 1440, 1380, 2175, 0, "fraBeleg"},
        {Kind::List, "cboAusgabenart", cboAusgabenart, "", 1440, 1380, 2175, 0, "fraBeleg"},
        {Kind::Label, "lblBetrag", {}, "Betrag", 120, 1770, 1215, 0, "fraBeleg"},
        {Kind::Text, "txtBetrag", txtBetrag, "", 1440, 1740, 2175, 0, "fraBeleg"},
        {Kind::Label, "lblBelegNr", {}, "Beleg-Nr.", 120, 2130, 1215, 0, "fraBeleg"},
        {Kind::Text, "txtBelegNummer", txtBelegNummer, "", 1440, 2100, 2175, 0, "fraBeleg"},
        {Kind::Label, "lblOrdner", {}, "Ordner/Archiv", 120, 2490, 1215, 0, "fraBeleg"},
        {Kind::Text, "txtOrdnerArchiv", txtOrdnerArchiv, "", 1440, 2460, 2175, 0, "fraBeleg"},
        {Kind::Frame, "fraNotizen", {}, "Notizen", 3840, 300, 3915, 2115, "fraBeleg"},
        {Kind::Memo, "txtNotizen", txtNotizen, "", 120, 300, 3675, 1755, "fraNotizen"},
        {Kind::Label, "lblVerwahrungsort", {}, "Verwahrungsort", 3840, 2490, 1335, 0, "fraBeleg"},
        {Kind::Text, "txtVerwahrungsort", txtVerwahrungsort, "", 5280, 2460, 2475, 0, "fraBeleg"},
        {Kind::Button, "cmdBuchen", cmdBuchen, "Buchen", 4920, 3660, 1455},
        {Kind::Button, "cmdExit", cmdExit, "&Zurück", 6540, 3660, 1455},
    });
    for (int i = 0; i < 2; ++i) {
        // The number in the name is the kind: 0 is income, 1 is expense. The handler receives the
        // same number, so names and indexes must stay in step.
        optEinnahmeOderAusgabe.set(i, c.get<QRadioButton>(QStringLiteral("optEinnahmeOderAusgabe_%1").arg(i)));
        connect(optEinnahmeOderAusgabe(i), &QRadioButton::clicked, this,
                [this, i] { optEinnahmeOderAusgabe_Click(i); });
    }
    txtNotizen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the notes for cmdBuchen instead of inserting a tab character.
    txtNotizen->setTabChangesFocus(true);
    // In a Qt dialog an auto-default button answers Enter pressed in another field; with it off,
    // Enter there does not book or close by accident.
    for (QPushButton* b : {cmdBuchen, cmdExit})
        b->setAutoDefault(false);

    lblFormTitle->setText(QStringLiteral("Neue Belege erfassen"));
    datPando = new DataControl(QStringLiteral("datPando"), this);
    connectHandlers();
}

void frmFreeBeleg::connectHandlers()
{
    // These rules need the fields the table above has filled in, so this method runs after
    // placed::build.
    for (QLineEdit* e : {txtVonAn, txtBelegNummer, txtOrdnerArchiv, txtVerwahrungsort})
        amountinput::ApplyTextKeys(e);
    KeyRules::apply(txtBetreff, {KeyRule::MaxTyped{50}});
    amountinput::ApplyAmountKeys(txtBetrag);
    amountinput::AttachChecks(txtBetrag);

    connect(cmdBuchen, &QPushButton::clicked, this, [this] { cmdBuchen_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
    SetCloseButton(cmdExit);

    // The account list stands at the top of the dialog but comes last in the order, because the
    // receipt normally brings its account along.
    formcontrols::focusOrder({optEinnahmeOderAusgabe(0), optEinnahmeOderAusgabe(1), txtVonAn, txtBetreff, DTPicker1,
                        cboEinnahmeart, cboAusgabenart, txtBetrag, txtBelegNummer, txtOrdnerArchiv,
                        txtVerwahrungsort, txtNotizen, cmdBuchen, cmdExit, cboAuswahlKonten});
}

// The callback writes to a local variable by reference, which works because the modal call ends
// before this method returns. Leaving with cmdExit never runs the callback, so the result stays
// false.
bool frmFreeBeleg::Book(const basVelunda::ReceiptRequest& receipt, QWidget* opener)
{
    bool booked = false;
    Dialogs::ShowModal(new frmFreeBeleg(receipt, [&booked] { booked = true; }), opener);
    return booked;
}

void frmFreeBeleg::Form_Load()
{
    // OpenFreeBelegQuery later takes its database from datPando, so the path must be set before
    // anything can be booked.
    datPando->setDatabaseName(basConstants::gsDBPath);
    loadLookups();
}

void frmFreeBeleg::Form_Activate()
{
    DoEvents(this);
    // The lists must be filled before SelectByKey below can find a row for the receipt's keys.
    m_lookups.fill(cboAusgabenart, cboEinnahmeart, cboAuswahlKonten);
    // A handed receipt is a cost, so the dialog starts on expense. setChecked does not emit
    // clicked, hence the direct call that sets the label and the type list.
    optEinnahmeOderAusgabe(1)->setChecked(true);
    optEinnahmeOderAusgabe_Click(1);

    fieldlimits::ShowWhole(txtVonAn, m_receipt.to);
    fieldlimits::ShowWhole(txtBetreff, m_receipt.subject);
    // The text goes in as handed over first and is replaced by the currency format when it is
    // numeric. An amount that is not numeric therefore stays visible for the user to correct.
    txtBetrag->setText(m_receipt.amount);
    if (vb::IsNumeric(m_receipt.amount))
        txtBetrag->setText(vb::Format(vb::CCur(m_receipt.amount).toDouble(), QStringLiteral("Currency")));
    txtNotizen->setPlainText(m_receipt.notes);
    // A handed date that is no date leaves the picker at today.
    errortrace::Skip(lcUi(), [&] { DTPicker1->setValue(m_receipt.date); }, "date of the receipt");
    // This also covers a handed date that raises no error but leaves the picker without a valid
    // value.
    if (!DTPicker1->Value().isValid())
        DTPicker1->setValue(QDate::currentDate());

    keyedlist::SelectByKey(cboAusgabenart, m_lookups.aAusgabenartID, m_receipt.expenseTypeID);
    keyedlist::SelectByKey(cboAuswahlKonten, m_lookups.aKontoID, m_receipt.accountID);
    txtBelegNummer->clear();
    txtVonAn->setFocus();
    MousePointer::Set(MousePointer::Default);
}

void frmFreeBeleg::optEinnahmeOderAusgabe_Click(int index)
{
    // Index 0 gives "Einzahler" in blue, index 1 gives "Empfänger" in red.
    const bool income = index == 0;
    showKind(income);
    lblVonAn->setText(income ? QStringLiteral("Einzahler") : QStringLiteral("Empfänger"));
    QPalette pal = lblVonAn->palette();
    pal.setColor(QPalette::WindowText, income ? QColor(0, 0, 255) : QColor(255, 0, 0));
    lblVonAn->setPalette(pal);
}

void frmFreeBeleg::cmdBuchen_Click()
{
    if (!checkFields(QStringLiteral("Bitte geben Sie den Betrag ohne Minuszeichen ein: Einnahme oder Ausgabe "
                                    "bestimmt das Vorzeichen."),
                     false))
        return;
    // The call returns nothing, so m_isBooked tells whether the voucher was stored. If it is still
    // false, the dialog stays open for another try.
    OpenFreeBelegQuery();
    if (m_isBooked)
        Unload();
}

void frmFreeBeleg::OpenFreeBelegQuery()
{
    db::Recordset vouchers;
    try {
        db::QueryDef q = datPando->Database().QueryDefs(QStringLiteral("qryBeleg"));
        const int account = keyedlist::SelectedKey(cboAuswahlKonten, m_lookups.aKontoID);
        // The query's parameter must have its value before OpenRecordset runs the query.
        q.Parameters(QStringLiteral("SelectedKontoID")).setValue(account);
        vouchers = q.OpenRecordset(db::dbOpenDynaset);
        datPando->setRecordset(vouchers.OpenRecordset());
    } catch (const AppError& e) {
        errortrace::Record(lcUi(), e.number(), e.description(), "voucher list for booking");
        // m_isBooked is still false here, so cmdBuchen_Click keeps the dialog open after the
        // message.
        Dialogs::MsgBox(QStringLiteral("Der Beleg konnte nicht gebucht werden:\r") + e.text(),
                        Msg::Exclamation);
        return;
    }
    // WriteFreeBeleg works on the recordset datPando was given above; the first one, from which
    // that was opened, is closed afterwards.
    WriteFreeBeleg();
    vouchers.Close();
}

bool frmFreeBeleg::WriteFreeBeleg()
{
    // Nothing stored: say so, and keep every input for another try.
    if (!storeVoucher([this] { return datPando->Recordset(); },
                      QStringLiteral("Der Beleg konnte nicht gebucht werden:\r"), "booking of the voucher"))
        return false;
    // The flag is set before the callback runs. The callback may be empty, as the constructor's
    // default is, so it is tested before the call.
    m_isBooked = true;
    if (m_booked)
        m_booked();
    return true;
}
