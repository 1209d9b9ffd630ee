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

#include "platform/db/Database.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class ComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmDriveBookCosts : public Form {
public:
    struct Context {
        qint64 fahrtId = 0;
        qint64 kostenId = 0;
        double homeFactor = 0;
        QString homeCurrency;
        // Adds a receipt to the drive and gives its key ("Neuer Beleg").
        std::function<std::optional<qint64>()> newReceipt;
    };

    explicit frmDriveBookCosts(Context context, QWidget* parent = nullptr);

    static void ShowFor(Context context, QWidget* opener = nullptr);

    static QString Caption();
    static QString NoHomeCurrencyText();
    static QString SaveFailedText();

    qint64 CurrentReceipt() const { return m_context.kostenId; }

    QLineEdit* txtCostsBetrag;
    ComboBox* cboWaehrung;
    QLabel* lblIstGleich;
    QLabel* lblDMBetrag;
    QLabel* lblHWaehrung;
    QLabel* lblFFaktor;
    QLabel* lblHFaktor;
    QLineEdit* txtDatum;
    ControlArray<QRadioButton> optCostsAbsetzbar;   // 1 "absetzbar", 0 "nicht absetzbar"
    ComboBox* cboKonto;
    ComboBox* cboAusgabenart;
    ComboBox* cboAusgabenzweck;
    QLineEdit* Text1;   // fuel quantity
    QLineEdit* Text2;   // oil quantity
    QCheckBox* chkKfzAusgabe;
    QLineEdit* txtEmpfaenger;
    QPlainTextEdit* txtNotiz;
    QPushButton* cmdCostsUebernehmen;
    QPushButton* cmdCostsZurueck;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showReceipt();
    void cboWaehrung_Change();
    void txtCostsBetrag_LostFocus();
    void txtDatum_LostFocus();
    void cmdCostsUebernehmen_Click();
    bool saveReceipt();
    QVariant typedDate() const;
    std::optional<double> currencyFactor() const;
    void checkTypedAmount();

    Context m_context;
    db::Database m_database;
    db::Recordset m_receipt;
    QVariant m_storedDate;
    bool m_found = false;
    bool m_loading = true;
    bool m_checking = false;
    QString m_amountBefore;    // the amount box's text when it got the focus
};
