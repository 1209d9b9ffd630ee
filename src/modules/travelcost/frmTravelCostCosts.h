#pragma once
// One cost receipt of a trip: the amount in the currency it was paid in,
// its value in the home currency, date, deductibility, cash-book account,
// kind and purpose, recipient and note. Only the home amount is stored; the
// amount paid is derived from it with the factors of the moment each time a
// receipt is shown. Closing the dialog, by "Zurück" or the close box, writes
// the shown receipt.
//
// The opener hands over the receipt, the home factor as a number and the
// home currency, and how a new receipt is added for "Neuer Beleg".

#include "travel/ReceiptDialog.h"

#include <QString>

#include <functional>
#include <optional>

class DTPicker;

class frmTravelCostCosts : public travelcost::ReceiptDialog {
public:
    // parentId is the trip; newReceipt adds a receipt to it.
    using Context = Receipt;

    explicit frmTravelCostCosts(Context context, QWidget* parent = nullptr);

    static void ShowFor(Context context, QWidget* opener = nullptr);

    static QString NoHomeCurrencyText();

    DTPicker* DTPicker1;

protected:
    void showDate(const db::Recordset& receipt) override;
    QVariant dateToStore() const override;
};
