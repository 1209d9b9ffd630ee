/*
 * Carries a voucher from the input fields into a database row for the dialogs derived from it. A
 * derived dialog creates the fields, then has the lookups loaded and the kind shown. Booking takes
 * two steps: checkFields looks for missing or negative input, and storeVoucher parses the amount,
 * adds the row, fills it and clears the fields. The income option is the shared state behind the
 * checks and the written columns, so it has to agree with the kind on display.
 */
#include "modules/cashbook/VoucherDialog.h"

#include "modules/cashbook/basKasse.h"

#include "services/records/AmountInput.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"
#include "services/settings/basConstants.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldLimits.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/QuotedInput.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Appended to the sentence of each refusal; the leading line break separates the two.
const QString kRequired = QStringLiteral("\rErforderliche Felder: \r- Name\r- Betrag\r- Einnahme-/Ausgabeart\r"
                                         "- Datum\r- Konto");

} // namespace

// Sets up the window, the hidden title and the logo, but none of the input fields. The width is
// the same for both dialogs, 8115 twips or about 5.6 inches at 1440 to the inch; the height is the
// caller's.
VoucherDialog::VoucherDialog(const char* name, int heightTwips, QWidget* parent)
    : Form(parent), m_lookups(this)
{
    setObjectName(QString::fromLatin1(name));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Haushaltsbuch - Belege erfassen"));
    setFixedSize(twips(8115), twips(heightTwips));
    // The title and the logo, hidden: the kind's title goes to the caption.
    lblFormTitle = basVelunda::HiddenTitle(this, QString());
    imgLOGO = basVelunda::HiddenLogo(this);
}

// Call this after the fields have been created: limitTexts uses five of the text boxes.
void VoucherDialog::loadLookups()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    m_lookups.load();
    basVelunda::SetLogoPicture(imgLOGO);
    limitTexts();
}

void VoucherDialog::limitTexts()
{
    // Each box takes no more than its field of the voucher holds.
    errortrace::Skip(lcUi(), [&] {
        fieldlimits::Apply(db::OpenDatabase(basConstants::gsDBPath), QStringLiteral("tblBeleg"),
                           {{txtVonAn, QStringLiteral("VonAn")}, {txtBetreff, QStringLiteral("Betreff")},
                            {txtBelegNummer, QStringLiteral("BelegNummer")}, {txtOrdnerArchiv, QStringLiteral("OrdnerArchiv")},
                            {txtVerwahrungsort, QStringLiteral("Verwahrungsort")}});
    }, "voucher text limits");
}

// Option 0 is income; any other state, even with no option chosen, counts as an expense.
bool VoucherDialog::isIncome() const
{
    return optEinnahmeOderAusgabe(0)->isChecked();
}

// Changes the display but not the option buttons. The checks and the stored columns follow
// isIncome, so a caller has to set the matching option as well, or the user would fill one type
// list while the other is checked.
void VoucherDialog::showKind(bool income)
{
    lblFormTitle->setText(income ? QStringLiteral("Neue Einnahme erfassen") : QStringLiteral("Neue Ausgabe erfassen"));
    SetCaption(lblFormTitle->text());
    fraBeleg->setTitle(income ? QStringLiteral("Stammdaten des Einnahmebelegs")
                              : QStringLiteral("Stammdaten des Ausgabebelegs"));
    cboEinnahmeart->setVisible(income);
    cboAusgabenart->setVisible(!income);
}

// The result is false in every case, so a check can report and leave in one return statement. The
// focus is set after the message has closed, so that it ends on the field.
bool VoucherDialog::refuse(const QString& sentence, QWidget* focus)
{
    Dialogs::MsgBox(sentence + kRequired, Msg::Exclamation);
    focus->setFocus(Qt::OtherFocusReason);
    return false;
}

bool VoucherDialog::checkFields(const QString& negativeText, bool refuseUnreadable)
{
    const bool income = isIncome();
    if (txtBetrag->text().isEmpty())
        return refuse(QStringLiteral("Kein gültiger Betrag eingegeben."), txtBetrag);
    if (txtVonAn->text().isEmpty())
        return refuse(QStringLiteral("Kein gültiger Empfänger bzw. Einzahler eingegeben."), txtVonAn);
    if (cboAuswahlKonten->currentText().isEmpty())
        return refuse(QStringLiteral("Kein gültiges Konto eingegeben."), cboAuswahlKonten);
    if (!DTPicker1->Value().isValid())
        return refuse(QStringLiteral("Kein gültiges Datum eingegeben."), DTPicker1);
    // Just the list of the chosen kind is checked; the other one is hidden and may stay without a
    // selection.
    if (income && cboEinnahmeart->currentIndex() < 0)
        return refuse(QStringLiteral("Keine gültige Einnahmeart eingegeben."), cboEinnahmeart);
    if (!income && cboAusgabenart->currentIndex() < 0)
        return refuse(QStringLiteral("Keine gültige Ausgabeart eingegeben."), cboAusgabenart);
    // The kind decides the sign; a typed sign would turn an expense into an
    // income (or back) without the user seeing it.
    const std::optional<vb::Currency> entered = amountinput::Parse(txtBetrag->text());
    // With refuseUnreadable off, an amount such as "abc" passes here and is refused later by
    // storeVoucher, with its own message.
    if (!entered && refuseUnreadable)
        return refuse(QStringLiteral("Kein gültiger Betrag eingegeben."), txtBetrag);
    // Zero passes and -5 does not.
    if (entered && *entered < vb::Currency()) {
        Dialogs::MsgBox(negativeText, Msg::Exclamation);
        txtBetrag->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool VoucherDialog::storeVoucher(const std::function<db::Recordset()>& open, const QString& refusal,
                                 const char* context, std::source_location where)
{
    db::Recordset vouchers;
    try {
        // Parsed before the rows are opened, so an unreadable amount never reaches the table.
        const std::optional<vb::Currency> amount = amountinput::Parse(txtBetrag->text());
        if (!amount)
            throw AppError(13, QStringLiteral("Der Betrag \"%1\" ist keine Zahl.").arg(ui::QuotedInput(txtBetrag->text())));
        vouchers = open();
        vouchers.AddNew();
        try {
            fillVoucher(vouchers, *amount);
            vouchers.Update();
        } catch (...) {
            // Drops the row begun by AddNew. A failure while cancelling is skipped, so that the
            // error thrown on below is the one that stopped the voucher.
            errortrace::Skip(lcUi(), [&] { vouchers.CancelUpdate(); }, "abandoned voucher");
            throw;
        }
    } catch (const AppError& e) {
        // The place recorded is the caller's, taken from the default argument, unless one was
        // passed.
        errortrace::Record(lcUi(), e.number(), e.description(), context, where);
        Dialogs::MsgBox(refusal + e.text(), Msg::Exclamation);
        return false;
    }
    // Reached after a successful Update, so a refused voucher keeps its inputs. A caller that
    // still needs the field contents after booking has to read them beforehand.
    clearForNext();
    return true;
}

void VoucherDialog::fillVoucher(db::Recordset& vouchers, vb::Currency entered)
{
    const bool income = isIncome();
    // 0 is income and 1 expense, the value stored in BelegTyp. giNewEntryKind counts differently,
    // with 1 for income and 2 for expense, so the two must not be mixed.
    const qint16 kind = income ? 0 : 1;
    const basKasse::Lookups& l = m_lookups;
    // The entered amount carries no minus after checkFields; the kind supplies the sign.
    vouchers.setValue(QStringLiteral("Betrag"), basKasse::SignedAmount(kind, entered).toDouble());
    vouchers.setValue(QStringLiteral("BelegTyp"), kind);
    // One of the two type columns is written, the one that belongs to the kind; the other is left
    // untouched in the new row.
    if (income)
        vouchers.setValue(QStringLiteral("EinnahmenartID"), keyedlist::SelectedKey(cboEinnahmeart, l.aEinnahmenartID));
    else
        vouchers.setValue(QStringLiteral("AusgabenartID"), keyedlist::SelectedKey(cboAusgabenart, l.aAusgabenartID));
    vouchers.setValue(QStringLiteral("Belegdatum"), DTPicker1->Value());
    vouchers.setValue(QStringLiteral("BelegNummer"), txtBelegNummer->text());
    vouchers.setValue(QStringLiteral("Betreff"), txtBetreff->text());
    vouchers.setValue(QStringLiteral("Notizen"), txtNotizen->toPlainText());
    vouchers.setValue(QStringLiteral("OrdnerArchiv"), txtOrdnerArchiv->text());
    vouchers.setValue(QStringLiteral("Verwahrungsort"), txtVerwahrungsort->text());
    vouchers.setValue(QStringLiteral("VonAn"), txtVonAn->text());
    vouchers.setValue(QStringLiteral("KontoID"), keyedlist::SelectedKey(cboAuswahlKonten, l.aKontoID));
}

// The income or expense option is left as it is, so the next voucher starts with the same kind.
void VoucherDialog::clearForNext()
{
    for (QLineEdit* box : {txtBetrag, txtBelegNummer, txtBetreff, txtOrdnerArchiv, txtVerwahrungsort, txtVonAn})
        box->clear();
    limitTexts();   // a handed-over text may have widened a limit
    txtNotizen->clear();
    // Index -1 means nothing is selected, so checkFields insists on a new choice for the next
    // voucher.
    for (ComboBox* list : {cboEinnahmeart, cboAusgabenart, cboAuswahlKonten})
        list->setCurrentIndex(-1);
    DTPicker1->setValue(QDate::currentDate());
}
