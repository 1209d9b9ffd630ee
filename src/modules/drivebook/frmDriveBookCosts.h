#pragma once
// One cost receipt of a drive: the amount in the currency it was paid in,
// its value in the home currency, date, deductibility, cash-book account,
// kind and purpose, fuel and oil quantities, the vehicle-expense flag,
// payee and a note. Only the home amount is stored; the amount paid is
// derived from it with the factors of the moment each time a receipt is
// shown. Closing the dialog, by "Zurück" or the close box, writes the shown
// receipt.
//
// The opener hands over the receipt, the home factor as a number and the
// home currency, and how a new receipt is added for "Neuer Beleg".

#include "travel/ReceiptDialog.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;

class frmDriveBookCosts : public travelcost::ReceiptDialog {
public:
    // parentId is the drive; newReceipt adds a receipt to it.
    using Context = Receipt;

    explicit frmDriveBookCosts(Context context, QWidget* parent = nullptr);

    static void ShowFor(Context context, QWidget* opener = nullptr);

    static QString Caption();
    static QString NoHomeCurrencyText();

    QLineEdit* txtDatum;
    QLineEdit* Text1;   // fuel quantity
    QLineEdit* Text2;   // oil quantity
    QCheckBox* chkKfzAusgabe;

protected:
    void showDate(const db::Recordset& receipt) override;
    QVariant dateToStore() const override;
    void showOwnFields(const db::Recordset& receipt) override;
    void storeOwnFields(db::Recordset& receipt) override;
    void Form_Unload(int& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txtDatum_LostFocus();

    QVariant m_storedDate;
};
