/*
 * Sets up the shared receipt dialog for the receipts of a trip. The constructor passes the trip's
 * query, key and texts to the base class, places the inherited control groups around a date picker
 * of its own, and wires everything at the end. The two date overrides are the link between that
 * picker and the receipt record the base class works on.
 */
#include "modules/travelcost/frmTravelCostCosts.h"

#include "travel/TravelControls.h"

#include "services/kit/ModuleFormControls.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A factor of 0 or none gives no amount rather than a wrong one.
travelcost::ReceiptDialog::Kind tripReceipts()
{
    // The deductible flag is -1 here, the same true value the currency settings store for their
    // check box.
    return {.receiptQuery = QStringLiteral("qryTravelCost"), .parentField = QStringLiteral("ReiseID"),
            .noHomeCurrencyText = frmTravelCostCosts::NoHomeCurrencyText(), .deductibleValue = -1};
}

} // namespace

frmTravelCostCosts::frmTravelCostCosts(Context context, QWidget* parent)
    : ReceiptDialog(tripReceipts(), std::move(context), parent)
{
    setObjectName(QStringLiteral("frmTravelCostCosts"));
    SetCaption(QStringLiteral("Reisekosten - erfassen/anzeigen"));
    setFixedSize(twips(5040), twips(4740));

    addAmountRows();
    travelcost::Label(this, QStringLiteral("Datum"), 120, 1140, 1800);
    DTPicker1 = new DTPicker(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setGeometry(twips(120), twips(1380), twips(1800), twips(315));
    addDeductibleAndLists();
    addPayee(3120, 1800, 4800);
    addNote(3780, 630);
    addButtons(3810, 4260);

    // The order is listed by hand because the picker is created between inherited groups and
    // option 1 comes before option 0. All controls named here must exist by now, so the builder
    // calls stay above.
    formcontrols::focusOrder({txtCostsBetrag, cboWaehrung, optCostsAbsetzbar(1), optCostsAbsetzbar(0), DTPicker1,
                              cboKonto, cboAusgabenart, cboAusgabenzweck, txtEmpfaenger, txtNotiz,
                              cmdCostsUebernehmen, cmdCostsZurueck});
    connectShared();
}

QString frmTravelCostCosts::NoHomeCurrencyText()
{
    return QStringLiteral("Keine Heimwährung festgelegt\r\n(Bearbeite: Sonstiges / Währungsumrechnung)");
}

void frmTravelCostCosts::ShowFor(Context context, QWidget* opener)
{
    Dialogs::ShowModal(new frmTravelCostCosts(std::move(context)), opener);
}

void frmTravelCostCosts::showDate(const db::Recordset& receipt)
{
    DTPicker1->SetBoundValue(receipt.value(QStringLiteral("Datum")));
}

QVariant frmTravelCostCosts::dateToStore() const
{
    return DTPicker1->Value();
}
