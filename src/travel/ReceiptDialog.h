#pragma once
// What the receipt dialogs of the travel expenses and the drive book have in
// common: the amount in the currency it was paid in and its value in the
// home currency, deductibility, account, kind and purpose, payee, note and
// the buttons "Neuer Beleg" and "Zurück". Only the home amount is stored;
// the amount paid is derived from it with the factors of the moment each
// time a receipt is shown. Closing the dialog, by "Zurück" or the close box,
// writes the shown receipt.
//
// A dialog builds its window from the pieces below in its own order and
// places its own date field and whatever else only it shows.

#include "platform/db/Database.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class ComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace travelcost {

class ReceiptDialog : public Form {
public:
    // Where the receipts live and how this dialog treats them.
    struct Kind {
        QString receiptQuery;          // dynaset the receipt is found in
        QString parentField;           // its key field of the trip or drive
        QString noHomeCurrencyText;
        int deductibleValue = -1;      // stored for "absetzbar"
        bool zeroWithoutFactors = false;   // the amount box shows 0, not nothing, without usable factors
        bool refusedAmountKeepsHome = false;   // a refused amount leaves the home amount untouched
    };
    // The receipt shown and how a new one is added for "Neuer Beleg".
    struct Receipt {
        qint64 parentId = 0;           // the trip or drive
        qint64 kostenId = 0;
        double homeFactor = 0;
        QString homeCurrency;
        std::function<std::optional<qint64>()> newReceipt;
    };

    static QString SaveFailedText();

    qint64 CurrentReceipt() const { return m_kostenId; }

    QLineEdit* txtCostsBetrag = nullptr;
    ComboBox* cboWaehrung = nullptr;
    QLabel* lblIstGleich = nullptr;
    QLabel* lblDMBetrag = nullptr;
    QLabel* lblHWaehrung = nullptr;
    QLabel* lblFFaktor = nullptr;
    QLabel* lblHFaktor = nullptr;
    ControlArray<QRadioButton> optCostsAbsetzbar;   // 1 "absetzbar", 0 "nicht absetzbar"
    ComboBox* cboKonto = nullptr;
    ComboBox* cboAusgabenart = nullptr;
    ComboBox* cboAusgabenzweck = nullptr;
    QLineEdit* txtEmpfaenger = nullptr;
    QPlainTextEdit* txtNotiz = nullptr;
    QPushButton* cmdCostsUebernehmen = nullptr;
    QPushButton* cmdCostsZurueck = nullptr;

protected:
    ReceiptDialog(Kind kind, Receipt receipt, QWidget* parent);

    // The pieces of the window, in twips.
    void addAmountRows();                 // amount, currency, "=", home amount and currency
    void addDeductibleAndLists();         // "absetzbar"/"nicht absetzbar", account, kind, purpose
    void addPayee(int top, int labelWidth, int width);
    void addNote(int top, int height);
    void addButtons(int firstTop, int secondTop);
    // Key rules, focus watching and the shared handlers; after the pieces.
    void connectShared();

    // The date field and what else only this dialog shows and stores.
    virtual void showDate(const db::Recordset& receipt) = 0;
    virtual QVariant dateToStore() const = 0;
    virtual void showOwnFields(const db::Recordset&) {}
    virtual void storeOwnFields(db::Recordset&) {}

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool m_checking = false;   // a focus handler is running: no nested one

private:
    void showReceipt();
    void cboWaehrung_Change();
    void txtCostsBetrag_LostFocus();
    void cmdCostsUebernehmen_Click();
    bool saveReceipt();
    std::optional<double> currencyFactor() const;
    void checkTypedAmount();

    Kind m_kind;
    qint64 m_parentId = 0;
    qint64 m_kostenId = 0;
    double m_homeFactor = 0;
    QString m_homeCurrency;
    std::function<std::optional<qint64>()> m_newReceipt;
    db::Database m_database;
    db::Recordset m_receipt;
    bool m_found = false;
    bool m_loading = true;
    QString m_amountBefore;    // the amount box's text when it got the focus
};

} // namespace travelcost
