#include "modules/cashbook/frmFreeBeleg.h"

#include "modules/cashbook/basKasse.h"

#include "services/AmountInput.h"
#include "services/KeyedList.h"
#include "services/basConstants.h"
#include "services/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/db/QueryDef.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

frmFreeBeleg::frmFreeBeleg(QWidget* parent) : VoucherDialog("frmFreeBeleg", 4140, parent)
{
    basKasse::UseDialogFont(this);
    const char* kinds[2] = {"Einnahme", "Ausgabe"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(kinds[i]), this);
        option->setGeometry(twips(240 + 1320 * i), twips(120), twips(1215), twips(285));
        option->setObjectName(QStringLiteral("optEinnahmeOderAusgabe_%1").arg(i));
        optEinnahmeOderAusgabe.set(i, option);
        connect(option, &QRadioButton::clicked, this, [this, i] { optEinnahmeOderAusgabe_Click(i); });
    }
    lblKontoAuswahl = basKasse::PlaceLabel(this, QStringLiteral("Konto"), 4680, 150, 615, "lblKontoAuswahl");
    cboAuswahlKonten = basKasse::PlaceList(this, "cboAuswahlKonten", 5400, 120, 2595);
    buildVoucherFrame();

    cmdBuchen = new QPushButton(QStringLiteral("Buchen"), this);
    cmdBuchen->setObjectName(QStringLiteral("cmdBuchen"));
    cmdBuchen->setGeometry(twips(4920), twips(3660), twips(1455), twips(375));
    cmdBuchen->setAutoDefault(false);
    cmdExit = new QPushButton(QStringLiteral("&Zurück"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(twips(6540), twips(3660), twips(1455), twips(375));
    cmdExit->setAutoDefault(false);

    lblFormTitle = new QLabel(QStringLiteral("Neue Belege erfassen"), this);
    lblFormTitle->setObjectName(QStringLiteral("lblFormTitle"));
    lblFormTitle->hide();
    imgLOGO = new ImageBox(this);
    imgLOGO->setObjectName(QStringLiteral("imgLOGO"));
    imgLOGO->hide();
    datPando = new DataControl(QStringLiteral("datPando"), this);
    connectHandlers();
}

void frmFreeBeleg::buildVoucherFrame()
{
    fraBeleg = new QGroupBox(this);
    fraBeleg->setObjectName(QStringLiteral("fraBeleg"));
    fraBeleg->setGeometry(twips(120), twips(480), twips(7875), twips(3015));
    QWidget* f = fraBeleg;
    lblVonAn = basKasse::PlaceLabel(f, QStringLiteral("Name"), 120, 330, 1215, "lblVonAn");
    txtVonAn = basKasse::PlaceBox(f, "txtVonAn", 1440, 300, 2175);
    basKasse::PlaceLabel(f, QStringLiteral("Betreff"), 120, 690, 1215, "lblBetreff");
    txtBetreff = basKasse::PlaceBox(f, "txtBetreff", 1440, 660, 2175);
    basKasse::PlaceLabel(f, QStringLiteral("Belegdatum"), 120, 1050, 1215, "lblDatum");
    DTPicker1 = new DTPicker(f);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setGeometry(twips(1440), twips(1020), twips(1455), twips(315));
    basKasse::PlaceLabel(f, QStringLiteral("Art"), 120, 1410, 1215, "lblArt");
    cboEinnahmeart = basKasse::PlaceList(f, "cboEinnahmeart", 1440, 1380, 2175);
    cboAusgabenart = basKasse::PlaceList(f, "cboAusgabenart", 1440, 1380, 2175);
    basKasse::PlaceLabel(f, QStringLiteral("Betrag"), 120, 1770, 1215, "lblBetrag");
    txtBetrag = basKasse::PlaceBox(f, "txtBetrag", 1440, 1740, 2175);
    basKasse::PlaceLabel(f, QStringLiteral("Beleg-Nr."), 120, 2130, 1215, "lblBelegNr");
    txtBelegNummer = basKasse::PlaceBox(f, "txtBelegNummer", 1440, 2100, 2175);
    basKasse::PlaceLabel(f, QStringLiteral("Ordner/Archiv"), 120, 2490, 1215, "lblOrdner");
    txtOrdnerArchiv = basKasse::PlaceBox(f, "txtOrdnerArchiv", 1440, 2460, 2175);
    auto* fraNotizen = new QGroupBox(QStringLiteral("Notizen"), f);
    fraNotizen->setObjectName(QStringLiteral("fraNotizen"));
    fraNotizen->setGeometry(twips(3840), twips(240), twips(3915), twips(2175));
    txtNotizen = new QPlainTextEdit(fraNotizen);
    txtNotizen->setObjectName(QStringLiteral("txtNotizen"));
    txtNotizen->setGeometry(twips(120), twips(300), twips(3675), twips(1755));
    txtNotizen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNotizen->setTabChangesFocus(true);
    basKasse::PlaceLabel(f, QStringLiteral("Verwahrungsort"), 3840, 2490, 1335, "lblVerwahrungsort");
    txtVerwahrungsort = basKasse::PlaceBox(f, "txtVerwahrungsort", 5280, 2460, 2475);
}

void frmFreeBeleg::connectHandlers()
{
    for (QLineEdit* e : {txtVonAn, txtBelegNummer, txtOrdnerArchiv, txtVerwahrungsort})
        amountinput::ApplyTextKeys(e);
    KeyRules::apply(txtBetreff, {KeyRule::MaxTyped{50}});
    amountinput::ApplyAmountKeys(txtBetrag);
    amountinput::AttachChecks(txtBetrag);

    connect(cmdBuchen, &QPushButton::clicked, this, [this] { cmdBuchen_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });

    QWidget* order[] = {optEinnahmeOderAusgabe(0), optEinnahmeOderAusgabe(1), txtVonAn, txtBetreff, DTPicker1,
                        cboEinnahmeart, cboAusgabenart, txtBetrag, txtBelegNummer, txtOrdnerArchiv,
                        txtVerwahrungsort, txtNotizen, cmdBuchen, cmdExit, cboAuswahlKonten};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

bool frmFreeBeleg::Book(QWidget* opener)
{
    basConstants::gsTransferText.clear();
    Dialogs::ShowModal(new frmFreeBeleg(), opener);
    return basConstants::gsTransferText == QLatin1String("gebucht");
}

void frmFreeBeleg::Form_Load()
{
    datPando->setDatabaseName(basConstants::gsDBPath);
    loadLookups();
}

void frmFreeBeleg::Form_Activate()
{
    using namespace basConstants;
    QCoreApplication::processEvents();
    FillTypeAndAccountCombos();
    optEinnahmeOderAusgabe(1)->setChecked(true);
    optEinnahmeOderAusgabe_Click(1);

    txtVonAn->setText(gsReceiptTo);
    txtBetreff->setText(gsReceiptSubject);
    txtBetrag->setText(gsReceiptAmount);
    if (vb::IsNumeric(gsReceiptAmount))
        txtBetrag->setText(vb::Format(vb::CCur(gsReceiptAmount).toDouble(), QStringLiteral("Currency")));
    txtNotizen->setPlainText(gsReceiptNotes);
    // A hand-over date that is no date leaves the picker at today.
    errortrace::Skip(lcUi(), [&] { DTPicker1->setValue(gsReceiptDate); }, "date of the receipt");
    if (!DTPicker1->Value().isValid())
        DTPicker1->setValue(QDate::currentDate());

    keyedlist::SelectByKey(cboAusgabenart, aAusgabenartID, glReceiptExpenseTypeID);
    keyedlist::SelectByKey(cboAuswahlKonten, aKontoID, glReceiptAccountID);
    txtBelegNummer->clear();
    txtVonAn->setFocus();
    MousePointer::Set(MousePointer::Default);
}

void frmFreeBeleg::optEinnahmeOderAusgabe_Click(int index)
{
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
    OpenFreeBelegQuery();
    if (basConstants::gsTransferText == QLatin1String("gebucht"))
        Unload();
}

void frmFreeBeleg::OpenFreeBelegQuery()
{
    db::Recordset vouchers;
    try {
        db::QueryDef q = datPando->Database().QueryDefs(QStringLiteral("qryBeleg"));
        q.Parameters(QStringLiteral("SelectedKontoID")).setValue(keyedlist::SelectedKey(cboAuswahlKonten, aKontoID));
        vouchers = q.OpenRecordset(db::dbOpenDynaset);
        datPando->setRecordset(vouchers.OpenRecordset());
    } catch (const AppError& e) {
        errortrace::Record(lcUi(), e.number(), e.description(), "voucher list for booking");
        Dialogs::MsgBox(QStringLiteral("Der Beleg konnte nicht gebucht werden:\r") + e.text(),
                        Msg::Exclamation);
        return;
    }
    WriteFreeBeleg();
    vouchers.Close();
}

bool frmFreeBeleg::WriteFreeBeleg()
{
    db::Recordset rs = datPando->Recordset();
    try {
        const std::optional<vb::Currency> amount = basKasse::ParseAmount(txtBetrag->text());
        if (!amount)
            throw AppError(13, QStringLiteral("Der Betrag \"%1\" ist keine Zahl.").arg(txtBetrag->text()));
        rs.AddNew();
        try {
            fillVoucher(rs, *amount);
            rs.Update();
        } catch (...) {
            errortrace::Skip(lcUi(), [&] { rs.CancelUpdate(); }, "abandoned voucher");
            throw;
        }
    } catch (const AppError& e) {
        // Nothing was stored: say so, and keep every input for another try.
        errortrace::Record(lcUi(), e.number(), e.description(), "booking of the voucher");
        Dialogs::MsgBox(QStringLiteral("Der Beleg konnte nicht gebucht werden:\r") + e.text(),
                        Msg::Exclamation);
        return false;
    }
    basConstants::gsTransferText = QStringLiteral("gebucht");
    clearForNext();
    return true;
}
