/*
 * Enters a single voucher on behalf of the cash book window. The constructor builds the widgets
 * and wires them; on activation the dialog fills its pick lists and copies in the values that
 * frmKasse holds ready in its hand-over labels. The chosen kind, income or expense, decides which
 * type list shows. Booking checks the fields and then stores through the VoucherDialog base, using
 * the cash book's own recordset when it has one. The dialog works on the frmKasse it was given by
 * reference, which must outlive it.
 */
#include "modules/cashbook/frmBeleg.h"

#include "modules/cashbook/basKasse.h"
#include "modules/cashbook/frmKasse.h"

#include "services/records/AmountInput.h"
#include "services/kit/GridCells.h"
#include "services/kit/KeyedList.h"
#include "services/kit/ModuleFormControls.h"
#include "services/settings/basConstants.h"
#include "services/records/ResumeNext.h"

#include "platform/ui/FormWork.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldLimits.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using basVelunda::ResumeNext;
using formcontrols::button;
using formcontrols::named;

frmBeleg::frmBeleg(frmKasse& kasse, QWidget* parent) : VoucherDialog("frmBeleg", 4230, parent), m_kasse(kasse)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 4, 6, 4);
    outer->setSpacing(2);
    outer->addLayout(buildKindRow());
    outer->addWidget(buildVoucherFrame(), 1);
    outer->addLayout(buildButtons());

    // Comes last because the focus order and the signal connections use the widgets the three
    // builders create.
    connectHandlers();
}

QHBoxLayout* frmBeleg::buildKindRow()
{
    auto* kinds = new QHBoxLayout;
    const char* kindNames[2] = {"Einnahme", "Ausgabe"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(kindNames[i]), this);
        // Index 0 is income and 1 expense, here and in optEinnahmeOderAusgabe_Click; swapping the
        // names would swap the kinds.
        option->setObjectName(QStringLiteral("optEinnahmeOderAusgabe_%1").arg(i));
        optEinnahmeOderAusgabe.set(i, option);
        kinds->addWidget(option);
    }
    kinds->addStretch();
    cboAuswahlKonten = named(new ComboBox, QStringLiteral("cboAuswahlKonten"));
    kinds->addWidget(named(new QLabel(QStringLiteral("Konto")), QStringLiteral("lblKontoAuswahl")));
    kinds->addWidget(cboAuswahlKonten, 1);
    return kinds;
}

QGroupBox* frmBeleg::buildVoucherFrame()
{
    fraBeleg = named(new QGroupBox, QStringLiteral("fraBeleg"));
    auto* g = new QGridLayout(fraBeleg);
    g->setVerticalSpacing(2);
    // Little room above and below the fields: the notes take what is left.
    const QMargins around = g->contentsMargins();
    g->setContentsMargins(around.left(), 4, around.right(), 4);
    using gridcells::Kind;
    // Both type lists share one place; the kind shows one of them.
    gridcells::build(g, {
        {Kind::Label, "lblVonAn", lblVonAn, "Name", 0, 0},
        {Kind::Text, "txtVonAn", txtVonAn, "", 0, 1, 1, 3},
        {Kind::Label, "", {}, "Betreff", 1, 0},
        {Kind::Text, "txtBetreff", txtBetreff, "", 1, 1, 1, 3},
        {Kind::Label, "", {}, "Belegdatum", 2, 0},
        {Kind::Date, "DTPicker1", DTPicker1, "", 2, 1},
        {Kind::Label, "", {}, "Art", 2, 2},
        {Kind::List, "cboEinnahmeart", cboEinnahmeart, "", 2, 3},
        {Kind::List, "cboAusgabenart", cboAusgabenart, "", 2, 3},
        {Kind::Label, "", {}, "Betrag", 3, 0},
        {Kind::Text, "txtBetrag", txtBetrag, "", 3, 1},
        {Kind::Label, "", {}, "Beleg-Nr.", 3, 2},
        {Kind::Text, "txtBelegNummer", txtBelegNummer, "", 3, 3},
        {Kind::Label, "", {}, "Ordner/Archiv", 4, 0},
        {Kind::Text, "txtOrdnerArchiv", txtOrdnerArchiv, "", 4, 1},
        {Kind::Label, "", {}, "Verwahrungsort", 4, 2},
        {Kind::Text, "txtVerwahrungsort", txtVerwahrungsort, "", 4, 3},
    });
    txtBetrag->setAlignment(Qt::AlignRight);
    // The width hint comes from 14 characters instead of the longest entry, so a long type name
    // does not widen the dialog.
    for (ComboBox* list : {cboEinnahmeart, cboAusgabenart}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(14);
        list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    auto* notes = new QGroupBox(QStringLiteral("Notizen"));
    auto* n = new QVBoxLayout(notes);
    n->setContentsMargins(2, 2, 2, 2);
    txtNotizen = named(new QPlainTextEdit, QStringLiteral("txtNotizen"));
    txtNotizen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab types a tab character into the notes instead of moving on to the next input.
    txtNotizen->setTabChangesFocus(false);
    txtNotizen->setMinimumHeight(twips(600));
    n->addWidget(txtNotizen);
    g->addWidget(notes, 5, 0, 1, 4);
    // Only the two input columns take up extra width; the label columns keep theirs.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return fraBeleg;
}

QHBoxLayout* frmBeleg::buildButtons()
{
    auto* buttons = new QHBoxLayout;
    cmdBuchen = button(QStringLiteral("cmdBuchen"), "Buchen");
    cmdExit = button(QStringLiteral("cmdExit"), "&Zurück");
    // Takes both buttons out of Qt's automatic choice of a default button, so Enter in a field
    // does not book that way.
    for (QPushButton* b : {cmdBuchen, cmdExit})
        b->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(cmdBuchen);
    buttons->addWidget(cmdExit);
    return buttons;
}

void frmBeleg::connectHandlers()
{
    // Tab order: the inputs of the frame, the buttons, the account last.
    formcontrols::focusOrder({txtVonAn, txtBetreff, DTPicker1, optEinnahmeOderAusgabe(0), optEinnahmeOderAusgabe(1),
                        cboEinnahmeart, cboAusgabenart, txtBetrag, txtBelegNummer, txtOrdnerArchiv,
                        txtVerwahrungsort, txtNotizen, cmdBuchen, cmdExit, cboAuswahlKonten});

    for (QLineEdit* box : {txtVonAn, txtBetreff, txtBelegNummer, txtOrdnerArchiv, txtVerwahrungsort})
        amountinput::ApplyTextKeys(box);
    amountinput::ApplyAmountKeys(txtBetrag);
    amountinput::AttachChecks(txtBetrag);

    // A switch of kind toggles both options, one off and one on; only the one turned on is
    // handled. The signal also comes from setChecked, so Form_Activate reaches the same handler as
    // a click.
    optEinnahmeOderAusgabe.connect(&QRadioButton::toggled, [this](int index, bool on) {
        if (on)
            optEinnahmeOderAusgabe_Click(index);
    });
    connect(cmdBuchen, &QPushButton::clicked, this, [this] { SaveBeleg(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
    SetCloseButton(cmdExit);
}

void frmBeleg::Form_Activate()
{
    DoEvents(this);
    // Must come before the kind and the selections below: filling makes each list that received
    // rows visible, and selecting by key or name needs the entries in place.
    m_lookups.fill(cboAusgabenart, cboEinnahmeart, cboAuswahlKonten);
    // The text must match one of the two words exactly; anything else, an empty label included,
    // ends the dialog with a message.
    const QString kind = m_kasse.handOver("AnBelegfenster")->text();
    if (kind == QLatin1String("Ausgabe")) {
        optEinnahmeOderAusgabe(1)->setChecked(true);
    } else if (kind == QLatin1String("Einnahme")) {
        optEinnahmeOderAusgabe(0)->setChecked(true);
    } else {
        Dialogs::MsgBox(QStringLiteral("Die Funktion wurde abgebrochen"), Msg::Exclamation);
        Unload();
        // Unload does not leave this method, so the return keeps the fields from being filled for
        // a form that is closing.
        return;
    }
    fieldlimits::ShowWhole(txtVonAn, m_kasse.handOver("Empfaenger")->text());
    fieldlimits::ShowWhole(txtBetreff, m_kasse.lblUebergabeBetreff->text());
    QString amount = m_kasse.handOver("Betrag")->text();
    // Only a numeric text is reformatted as currency; any other text appears as handed over.
    if (vb::IsNumeric(amount))
        amount = vb::Format(vb::CCur(amount).toDouble(), QStringLiteral("Currency"));
    txtBetrag->setText(amount);
    const QString date = m_kasse.handOver("Zahlungstermin")->text();
    // Without a handed-over date the voucher starts with today's.
    if (date.isEmpty())
        DTPicker1->setValue(QDate::currentDate());
    else
        ResumeNext([&] { DTPicker1->setValue(date); });
    // The type labels carry keys as text, and Val turns an empty one into 0. Both types are looked
    // up whatever the kind is, since each list has its own key list.
    const auto key = [](const QLabel* handedOver) { return qint32(vb::Val(handedOver->text())); };
    keyedlist::SelectByKey(cboAusgabenart, m_lookups.aAusgabenartID, key(m_kasse.handOver("AusgabeArt")));
    keyedlist::SelectByKey(cboEinnahmeart, m_lookups.aEinnahmenartID, key(m_kasse.handOver("EinnahmeArt")));
    // The account is handed over by name, not by key. A name that is not found gives -1, which
    // leaves the list without a selection.
    cboAuswahlKonten->setCurrentIndex(
        cboAuswahlKonten->findText(m_kasse.handOver("BelegKonto")->text(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    fieldlimits::ShowWhole(txtBelegNummer, m_kasse.handOver("BelegNummer")->text());
    txtVonAn->setFocus(Qt::OtherFocusReason);
    MousePointer::Set(MousePointer::Default);
}

// Reached for user clicks and for the preset in Form_Activate alike; the name label turns blue for
// income and red for expense.
void frmBeleg::optEinnahmeOderAusgabe_Click(int Index)
{
    const bool income = Index == 0;
    showKind(income);
    lblVonAn->setStyleSheet(income ? QStringLiteral("color: rgb(0, 0, 255);")
                                   : QStringLiteral("color: rgb(255, 0, 0);"));
}

void frmBeleg::SaveBeleg()
{
    // The minus sign is refused because the kind supplies it: by the rule in
    // basKasse::SignedAmount an entered 50 stays 50 as income and becomes -50 as expense.
    if (!checkFields(QStringLiteral("Bitte geben Sie den Betrag ohne Minuszeichen ein: ob Einnahme oder Ausgabe, "
                                    "bestimmt die Belegart."),
                     true))
        return;
    // Nothing stored keeps the inputs; the user is told why.
    const auto vouchers = [this] {
        // Prefers the recordset the cash book already shows; only when there is none does it open
        // qryBelegAlleKonten from the program database. As a lambda, this runs only if
        // storeVoucher calls it.
        const db::Recordset shown = m_kasse.datPando()->Recordset();
        return shown ? shown
                     : db::OpenDatabase(basConstants::gsDBPath).OpenRecordset(QStringLiteral("qryBelegAlleKonten"));
    };
    if (!storeVoucher(vouchers, QStringLiteral("Der Beleg wurde nicht gespeichert:\r")))
        return;
    // Cleared only after a successful store; a failed check or store leaves the cash book's label
    // as it was.
    m_kasse.lblWurdeGebucht->clear();
}
