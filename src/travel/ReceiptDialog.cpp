/*
 * Shows one stored receipt at a time and writes it back when the user asks for a new one or closes
 * the dialog. Form_Load opens the database and fills the lists; Form_Activate then finds the
 * record, shows it and derives the amount box from the stored home amount. Afterwards the
 * direction turns: leaving the box or choosing a currency recomputes the home amount in
 * lblDMBetrag, and saveReceipt stores that label, not the box. m_loading holds the recomputation
 * back while fields are filled, and m_found tells whether there is a record to store.
 */
#include "travel/ReceiptDialog.h"

#include "travel/TravelControls.h"
#include "travel/basTravelCost.h"

#include "services/records/AmountInput.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldLimits.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace travelcost {

namespace {

ComboBox* combo(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* c = new ComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(twips(left), twips(top), twips(width), twips(315));
    return c;
}

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width)
{
    QLabel* label = Label(parent, text, left, top, width);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// Creates no controls. The add methods must have built them, and connectShared must have run after
// those, before the dialog is loaded and activated, since the later steps use the pointers
// unchecked.
ReceiptDialog::ReceiptDialog(Kind kind, Receipt receipt, QWidget* parent)
    : Form(parent)
    , m_kind(std::move(kind))
    , m_parentId(receipt.parentId)
    , m_kostenId(receipt.kostenId)
    , m_homeFactor(receipt.homeFactor)
    , m_homeCurrency(std::move(receipt.homeCurrency))
    , m_newReceipt(std::move(receipt.newReceipt))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

QString ReceiptDialog::SaveFailedText()
{
    return QStringLiteral("Der Beleg konnte nicht gespeichert werden.");
}

void ReceiptDialog::addAmountRows()
{
    Label(this, QStringLiteral("Betrag"), 120, 120, 1800);
    txtCostsBetrag = Box(this, QStringLiteral("txtCostsBetrag"), 120, 360, 1800);
    txtCostsBetrag->setAlignment(Qt::AlignRight);
    Label(this, QStringLiteral("Währung"), 2040, 120, 2800);
    cboWaehrung = combo(this, "cboWaehrung", 2040, 360, 2880);

    lblIstGleich = namedLabel(this, "lblIstGleich", QStringLiteral("="), 120, 780, 240);
    lblDMBetrag = namedLabel(this, "lblDMBetrag", QString(), 360, 780, 1560);
    lblDMBetrag->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblHWaehrung = namedLabel(this, "lblHWaehrung", QString(), 2040, 780, 2880);
    lblFFaktor = namedLabel(this, "lblFFaktor", QString(), 0, 0, 600);
    lblFFaktor->hide();
    lblHFaktor = namedLabel(this, "lblHFaktor", QString(), 0, 0, 600);
    lblHFaktor->hide();
}

void ReceiptDialog::addDeductibleAndLists()
{
    auto* yes = new QRadioButton(QStringLiteral("absetzbar"), this);
    yes->setObjectName(QStringLiteral("optCostsAbsetzbar_1"));
    yes->setGeometry(twips(2040), twips(1140), twips(2800), twips(270));
    auto* no = new QRadioButton(QStringLiteral("nicht absetzbar"), this);
    no->setObjectName(QStringLiteral("optCostsAbsetzbar_0"));
    no->setGeometry(twips(2040), twips(1425), twips(2800), twips(270));
    // The index carries the meaning: 1 is deductible, 0 is not, and showReceipt and saveReceipt
    // rely on it. Both buttons have the dialog as parent, so Qt lets only one of them be checked.
    optCostsAbsetzbar.set(1, yes);
    optCostsAbsetzbar.set(0, no);

    Label(this, QStringLiteral("Konto"), 120, 1800, 1800);
    cboKonto = combo(this, "cboKonto", 120, 2040, 4800);
    Label(this, QStringLiteral("Ausgabenart"), 120, 2460, 2300);
    cboAusgabenart = combo(this, "cboAusgabenart", 120, 2700, 2340);
    Label(this, QStringLiteral("Ausgabenzweck"), 2580, 2460, 2300);
    cboAusgabenzweck = combo(this, "cboAusgabenzweck", 2580, 2700, 2340);
}

void ReceiptDialog::addPayee(int top, int labelWidth, int width)
{
    Label(this, QStringLiteral("Empfänger"), 120, top, labelWidth);
    txtEmpfaenger = Box(this, QStringLiteral("txtEmpfaenger"), 120, top + 240, width);
    txtEmpfaenger->setMaxLength(50);
}

void ReceiptDialog::addNote(int top, int height)
{
    Label(this, QStringLiteral("Notiz"), 120, top, 1800);
    txtNotiz = new QPlainTextEdit(this);
    txtNotiz->setObjectName(QStringLiteral("txtNotiz"));
    txtNotiz->setGeometry(twips(120), twips(top + 240), twips(3180), twips(height));
    txtNotiz->setTabChangesFocus(true);
}

void ReceiptDialog::addButtons(int firstTop, int secondTop)
{
    cmdCostsUebernehmen = new QPushButton(QStringLiteral("Neuer Beleg"), this);
    cmdCostsUebernehmen->setObjectName(QStringLiteral("cmdCostsUebernehmen"));
    cmdCostsUebernehmen->setGeometry(twips(3420), twips(firstTop), twips(1500), twips(375));
    cmdCostsZurueck = new QPushButton(QStringLiteral("Zurück"), this);
    cmdCostsZurueck->setObjectName(QStringLiteral("cmdCostsZurueck"));
    cmdCostsZurueck->setGeometry(twips(3420), twips(secondTop), twips(1500), twips(375));
}

void ReceiptDialog::connectShared()
{
    // Only amount characters pass; Enter is dropped.
    KeyRules::apply(txtCostsBetrag, {KeyRule::Chars{44, 57, {8}}});
    txtCostsBetrag->installEventFilter(this);
    connect(cboWaehrung, &ComboBox::Click, this, [this] { cboWaehrung_Change(); });
    connect(cmdCostsUebernehmen, &QPushButton::clicked, this, [this] { cmdCostsUebernehmen_Click(); });
    connect(cmdCostsZurueck, &QPushButton::clicked, this, [this] { Unload(); });
    SetCloseButton(cmdCostsZurueck);
}

void ReceiptDialog::Form_Load()
{
    // Stays set until Form_Activate has shown the receipt, so a Click from the lists being filled
    // does not overwrite the home amount.
    m_loading = true;
    errortrace::Skip(lcUi(), [&] { basVelunda::CenterFormOnScreen(*this); }, "placement");
    QCoreApplication::processEvents();
    errortrace::Skip(lcDb(), [&] { m_database = db::OpenDatabase(basConstants::gsDBPath); }, "open database");
    FillReceiptLists(m_database, cboWaehrung, cboKonto, cboAusgabenart, cboAusgabenzweck);
}

void ReceiptDialog::Form_Activate()
{
    DoEvents(this);
    m_loading = true;
    // Cleared first, so it is true only when the search ran and matched; otherwise showReceipt
    // fills nothing and saveReceipt writes nothing.
    m_found = false;
    errortrace::Skip(lcDb(), [&] {
        m_receipt = m_database.OpenRecordset(m_kind.receiptQuery, db::dbOpenDynaset);
        // Both keys must match: receipt 12 of parent 7 is sought with KostenID = 12 and the kind's
        // parent field = 7.
        m_receipt.FindFirst(QStringLiteral("KostenID = %1 and %2 = %3").arg(m_kostenId).arg(m_kind.parentField).arg(m_parentId));
        m_found = !m_receipt.NoMatch();
    }, "find receipt");
    showReceipt();
    MousePointer::Set(MousePointer::Default);
    m_loading = false;

    if (m_homeCurrency.trimmed().isEmpty() || m_homeFactor == 0)
        Dialogs::MsgBox(m_kind.noHomeCurrencyText, Msg::Information, basVelunda::MainCaption());

    // The stored home amount in the receipt's currency; without usable
    // factors there is no amount to show and the home amount stays as stored.
    const std::optional<vb::Currency> paid = PaidAmount(lblDMBetrag, currencyFactor(), m_homeFactor);
    // When no amount can be worked out, the kind decides between a zero and an empty box. The home
    // amount in the label is not recomputed here, so a save without further input writes back what
    // was loaded.
    if (paid || m_kind.zeroWithoutFactors)
        txtCostsBetrag->setText(basTravelCost::AmountText(paid.value_or(vb::Currency())));
    else
        txtCostsBetrag->clear();
    lblHFaktor->setText(vb::CStr(m_homeFactor));
    lblHWaehrung->setText(m_homeCurrency);

    txtCostsBetrag->setFocus();
    if (vb::Val(txtCostsBetrag->text()) == 0)
        txtCostsBetrag->selectAll();
    // Set here as well as on FocusIn, because setFocus sends no such event when the box already
    // has the focus.
    m_amountBefore = txtCostsBetrag->text();
    MousePointer::Set(MousePointer::Default);
}

void ReceiptDialog::showReceipt()
{
    if (!m_found)
        return;
    errortrace::Skip(lcDb(), [&] {
        const QVariant amount = m_receipt.value(QStringLiteral("Betrag"));
        lblDMBetrag->setText(basTravelCost::AmountText(IsBlank(amount) ? vb::Currency() : vb::CCur(amount)));
        ChooseByKey(cboWaehrung, m_receipt.value(QStringLiteral("LandIDWaehrung")));
        lblFFaktor->clear();
        if (const std::optional<double> f = currencyFactor())
            lblFFaktor->setText(vb::CStr(*f));
        showDate(m_receipt);
        const QVariant deductible = m_receipt.value(QStringLiteral("Absetzbar"));
        // Any stored value but zero counts as deductible, so 1 and -1 both pick button 1; zero or
        // blank picks button 0.
        optCostsAbsetzbar(!IsBlank(deductible) && vb::CDbl(deductible) != 0 ? 1 : 0)->setChecked(true);
        ChooseByKey(cboKonto, m_receipt.value(QStringLiteral("KontoID")));
        ChooseByKey(cboAusgabenart, m_receipt.value(QStringLiteral("AusgabenartID")));
        ChooseByKey(cboAusgabenzweck, m_receipt.value(QStringLiteral("AusgabenzweckID")));
        showOwnFields(m_receipt);
        // A longer recipient another program wrote is shown whole, not cut when stored again.
        txtEmpfaenger->setMaxLength(50);
        fieldlimits::ShowWhole(txtEmpfaenger, m_receipt.value(QStringLiteral("Empfaenger")).toString());
        txtNotiz->setPlainText(m_receipt.value(QStringLiteral("Notizen")).toString());
    }, "show receipt");
}

// Looks the factor up anew for the currency chosen at the moment of the call, so callers must
// choose the currency first. An empty result means no number could be read for it.
std::optional<double> ReceiptDialog::currencyFactor() const
{
    return basTravelCost::ReadNumber(CountryFactorText(m_database, ChosenKey(cboWaehrung)));
}

// Without a chosen currency the old factor and home amount remain. During loading only the factor
// label changes, because the home amount then comes from the record.
void ReceiptDialog::cboWaehrung_Change()
{
    if (IsBlank(ChosenKey(cboWaehrung)))
        return;
    const std::optional<double> factor = currencyFactor();
    lblFFaktor->setText(factor ? vb::CStr(*factor) : QString());
    if (!m_loading)
        ShowHomeAmount(txtCostsBetrag, lblDMBetrag, factor, m_homeFactor, true);
}

void ReceiptDialog::txtCostsBetrag_LostFocus()
{
    if (m_loading)
        return;
    // A refused text gets the box's own previous text back, never a value
    // another box left behind.
    if (!basTravelCost::CheckAndRefuseCurrencyTC(txtCostsBetrag, m_amountBefore) && m_kind.refusedAmountKeepsHome)
        return;
    // Reached with an accepted amount, or with a restored one if the kind does not keep the home
    // amount after a refusal. Either way the label is computed again and the box's text becomes
    // the one to go back to.
    ShowHomeAmount(txtCostsBetrag, lblDMBetrag, currencyFactor(), m_homeFactor, false);
    m_amountBefore = txtCostsBetrag->text();
}

bool ReceiptDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A message during the check can move the focus out of the box and back. While m_checking is
    // set, these events neither start a second check nor replace m_amountBefore.
    if (watched == txtCostsBetrag && !m_checking) {
        if (event->type() == QEvent::FocusIn) {
            m_amountBefore = txtCostsBetrag->text();
        } else if (event->type() == QEvent::FocusOut && amountinput::CheckedOnLeaving(txtCostsBetrag)) {
            m_checking = true;
            txtCostsBetrag_LostFocus();
            m_checking = false;
        }
    }
    return Form::eventFilter(watched, event);
}

bool ReceiptDialog::saveReceipt()
{
    // No record was found, so there is nothing to write; true lets the caller go on to a new
    // receipt.
    if (!m_found)
        return true;
    return WriteRecord(m_receipt, [&] {
        m_receipt.Edit();
        // Stores the home amount the label shows, so a typed amount must have been converted
        // first; checkTypedAmount sees to that for a box still being edited.
        m_receipt.setValue(QStringLiteral("Betrag"), vb::CCur(lblDMBetrag->text()).toDouble());
        m_receipt.setValue(QStringLiteral("LandIDWaehrung"), ChosenKey(cboWaehrung));
        m_receipt.setValue(QStringLiteral("Datum"), dateToStore());
        m_receipt.setValue(QStringLiteral("Absetzbar"), optCostsAbsetzbar(1)->isChecked() ? m_kind.deductibleValue : 0);
        m_receipt.setValue(QStringLiteral("KontoID"), ChosenKey(cboKonto));
        m_receipt.setValue(QStringLiteral("AusgabenartID"), ChosenKey(cboAusgabenart));
        m_receipt.setValue(QStringLiteral("AusgabenzweckID"), ChosenKey(cboAusgabenzweck));
        storeOwnFields(m_receipt);
        m_receipt.setValue(QStringLiteral("Empfaenger"), TextOrNull(txtEmpfaenger->text()));
        m_receipt.setValue(QStringLiteral("Notizen"), TextOrNull(txtNotiz->toPlainText()));
        m_receipt.Update();
    }, SaveFailedText());
}

// Does nothing when another control has the focus, as leaving the box is handled by eventFilter,
// or when a check is already running. m_checking is set around the call for the same reason as
// there.
void ReceiptDialog::checkTypedAmount()
{
    // The amount being typed counts as left before the receipt is saved.
    if (QApplication::focusWidget() != txtCostsBetrag || m_checking)
        return;
    m_checking = true;
    txtCostsBetrag_LostFocus();
    m_checking = false;
}

// The order matters: the typed amount is converted, the current receipt is stored, and only then
// is the next one created. A failed save keeps the dialog on the current receipt. Without
// m_newReceipt, or without a key from it, the dialog stays there too, with that receipt already
// stored.
void ReceiptDialog::cmdCostsUebernehmen_Click()
{
    checkTypedAmount();
    if (!saveReceipt())
        return;
    const std::optional<qint64> key = m_newReceipt ? m_newReceipt() : std::nullopt;
    if (!key)
        return;
    m_kostenId = *key;
    // The new receipt starts from its own amount, not the one still in the box.
    txtCostsBetrag->clear();
    Form_Activate();
}

// Closing stores the receipt as well. The filter is removed first, so focus changes while closing
// cannot start the amount check again beside the one called here.
void ReceiptDialog::Form_Unload(int&)
{
    txtCostsBetrag->removeEventFilter(this);
    checkTypedAmount();
    saveReceipt();
}

} // namespace travelcost
