/*
 * Builds the receipt dialog of a drive on top of the shared ReceiptDialog and adds what is
 * particular to it: the date text, two quantities and a check box. The constructor mixes the
 * shared rows with its own boxes and then sets the focus order. showDate and showOwnFields bring a
 * record into the controls, and dateToStore and storeOwnFields give the values back for writing.
 * The two halves of the date path share m_storedDate, the value as it was read. Focus events of
 * the date box run through the event filter, which checks the typed text on leaving.
 */
#include "modules/drivebook/frmDriveBookCosts.h"

#include "travel/TravelControls.h"

#include "services/records/AmountInput.h"
#include "services/kit/ModuleFormControls.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldLimits.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using travelcost::Box;
using travelcost::Label;
using travelcost::IsBlank;
using travelcost::TextOrNull;

namespace {

// Without usable factors the box shows 0 and the home amount stays as
// stored; a refused amount is never converted, so nothing else is saved as
// the amount.
travelcost::ReceiptDialog::Kind driveReceipts()
{
    return {.receiptQuery = QStringLiteral("qryDriveBookCosts"), .parentField = QStringLiteral("FahrtID"),
            .noHomeCurrencyText = frmDriveBookCosts::NoHomeCurrencyText(), .deductibleValue = 1,
            .zeroWithoutFactors = true, .refusedAmountKeepsHome = true};
}

} // namespace

frmDriveBookCosts::frmDriveBookCosts(Context context, QWidget* parent)
    : ReceiptDialog(driveReceipts(), std::move(context), parent)
{
    setObjectName(QStringLiteral("frmDriveBookCosts"));
    SetCaption(Caption());
    setFixedSize(twips(5085), twips(5430));

    addAmountRows();
    Label(this, QStringLiteral("Datum"), 120, 1140, 1800);
    txtDatum = Box(this, QStringLiteral("txtDatum"), 120, 1380, 1800);
    addDeductibleAndLists();

    Label(this, QStringLiteral("Kraftstoffmenge"), 120, 3120, 2340);
    Text1 = Box(this, QStringLiteral("Text1"), 120, 3360, 2340);
    Text1->setMaxLength(50);
    Label(this, QStringLiteral("Ölmenge"), 2580, 3120, 2340);
    Text2 = Box(this, QStringLiteral("Text2"), 2580, 3360, 2340);
    Text2->setMaxLength(50);
    addPayee(3780, 3180, 3180);
    chkKfzAusgabe = new QCheckBox(QStringLiteral("KFZ-Ausgabe"), this);
    chkKfzAusgabe->setObjectName(QStringLiteral("chkKfzAusgabe"));
    chkKfzAusgabe->setGeometry(twips(3420), twips(4040), twips(1500), twips(270));
    addNote(4440, 660);
    addButtons(4440, 4920);

    // The list takes the control pointers as they are now, so it has to follow the rows and
    // buttons built above.
    formcontrols::focusOrder({txtCostsBetrag, cboWaehrung, txtDatum, optCostsAbsetzbar(1), optCostsAbsetzbar(0),
                              cboKonto, cboAusgabenart, cboAusgabenzweck, Text1, Text2, chkKfzAusgabe,
                              txtEmpfaenger, txtNotiz, cmdCostsUebernehmen, cmdCostsZurueck});

    connectShared();
    // Only date characters pass; Enter is dropped.
    KeyRules::apply(txtDatum, {KeyRule::Chars{44, 57, {8}}});
    // The filter compares against txtDatum, and its focus events drive the date check.
    txtDatum->installEventFilter(this);
}

QString frmDriveBookCosts::Caption()
{
    return QStringLiteral("Fahrtenbuch  -  Kosten erfassen / anzeigen");
}

QString frmDriveBookCosts::NoHomeCurrencyText()
{
    return QStringLiteral("Es wurde noch keine Heimwährung festgelegt\r\n(-> 'Sonstiges' -> 'Währungsumrechnung')");
}

void frmDriveBookCosts::ShowFor(Context context, QWidget* opener)
{
    Dialogs::ShowModal(new frmDriveBookCosts(std::move(context)), opener);
}

void frmDriveBookCosts::showDate(const db::Recordset& receipt)
{
    // The raw value is kept beside the shown text because dateToStore falls back on it. A stored
    // text that is no date is shown as it is, not blanked.
    m_storedDate = receipt.value(QStringLiteral("Datum"));
    if (IsBlank(m_storedDate))
        txtDatum->clear();
    else if (vb::IsDate(m_storedDate))
        txtDatum->setText(vb::Format(vb::CDate(m_storedDate).date(), QStringLiteral("Short Date")));
    else
        txtDatum->setText(m_storedDate.toString());
}

QVariant frmDriveBookCosts::dateToStore() const
{
    // An empty box stores no date. A valid date is stored without a time of day. With "abc" in the
    // record, the box shows "abc" and the same stored value is returned, so an untouched odd entry
    // survives the save.
    const QString text = txtDatum->text().trimmed();
    if (text.isEmpty())
        return {};
    if (vb::IsDate(text))
        return vb::CDate(text).date();
    // A text that is no date was refused when typed; the stored date stays.
    return m_storedDate;
}

void frmDriveBookCosts::showOwnFields(const db::Recordset& receipt)
{
    // A longer text another program wrote is shown whole, not cut when stored again.
    for (QLineEdit* box : {Text1, Text2})
        box->setMaxLength(50);
    // The limit is set back to 50 before the new text goes in, because ShowWhole may have widened
    // it for the receipt shown before. QLineEdit cuts its present text when the limit shrinks, so
    // doing this afterwards would shorten a long quantity.
    fieldlimits::ShowWhole(Text1, receipt.value(QStringLiteral("Kraftstoffmenge")).toString());
    fieldlimits::ShowWhole(Text2, receipt.value(QStringLiteral("Oelmenge")).toString());
    const QVariant vehicle = receipt.value(QStringLiteral("KfzAusgabe"));
    // Anything but zero counts as set, so 1 and -1 both tick the box; a blank leaves it off and
    // never reaches CDbl. Saving writes 1 or 0, so a stored -1 becomes 1.
    chkKfzAusgabe->setChecked(!IsBlank(vehicle) && vb::CDbl(vehicle) != 0);
}

void frmDriveBookCosts::storeOwnFields(db::Recordset& receipt)
{
    receipt.setValue(QStringLiteral("Kraftstoffmenge"), TextOrNull(Text1->text()));
    receipt.setValue(QStringLiteral("Oelmenge"), TextOrNull(Text2->text()));
    receipt.setValue(QStringLiteral("KfzAusgabe"), chkKfzAusgabe->isChecked() ? 1 : 0);
}

void frmDriveBookCosts::txtDatum_LostFocus()
{
    // The text from entering the box is dropped only after the check, so that it is still there
    // while the check runs.
    basVelunda::CheckDateInput(txtDatum);
    amountinput::textOnEntry.clear();
}

bool frmDriveBookCosts::eventFilter(QObject* watched, QEvent* event)
{
    // m_checking keeps focus changes that happen during the check from starting a second one. The
    // event is not consumed here; it still goes on to the base filter below.
    if (watched == txtDatum && !m_checking) {
        if (event->type() == QEvent::FocusIn) {
            amountinput::textOnEntry = txtDatum->text();
            txtDatum->selectAll();
        } else if (event->type() == QEvent::FocusOut) {
            m_checking = true;
            txtDatum_LostFocus();
            m_checking = false;
        }
    }
    return ReceiptDialog::eventFilter(watched, event);
}

void frmDriveBookCosts::Form_Unload(int& Cancel)
{
    // Taken off before the base class closes the form, so that the date box losing focus during
    // the close does not start the date check again.
    txtDatum->removeEventFilter(this);
    ReceiptDialog::Form_Unload(Cancel);
}
