#pragma once
// Booking vouchers into the cash book: the dialog reads its starting values
// from the hand-over labels of the cash book's form, appends each voucher
// booked to that form's voucher set and answers through lblWurdeGebucht.
// It stays open for the next voucher until the user leaves it.

#include "platform/db/Recordset.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/vb/Vb.h"

#include <QList>

#include <optional>

class ComboBox;
class DTPicker;
class DataControl;
class ImageBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class frmKasse;

class frmBeleg : public Form {
public:
    explicit frmBeleg(frmKasse& kasse, QWidget* parent = nullptr);

    QGroupBox* fraBeleg;
    QLabel* lblVonAn;
    QLineEdit* txtVonAn;
    QLineEdit* txtBetreff;
    DTPicker* DTPicker1;
    ControlArray<QRadioButton> optEinnahmeOderAusgabe;
    ComboBox* cboEinnahmeart;
    ComboBox* cboAusgabenart;
    QLineEdit* txtBetrag;
    QLineEdit* txtBelegNummer;
    QLineEdit* txtOrdnerArchiv;
    QLineEdit* txtVerwahrungsort;
    QPlainTextEdit* txtNotizen;
    QPushButton* cmdBuchen;
    QPushButton* cmdExit;
    ComboBox* cboAuswahlKonten;
    QLabel* lblKontoAuswahl;
    QLabel* lblFormTitle;
    ImageBox* imgLOGO;

    DataControl* datAusgabenArt;
    DataControl* datEinnahmenArt;
    DataControl* datKonten;

    QList<qint16> aAusgabenartID, aEinnahmenartID, aKontoID;

    void FillTypeAndAccountCombos();
    void optEinnahmeOderAusgabe_Click(int Index);
    void cmdBuchen_Click();
    void cmdExit_Click();
    void SaveBeleg();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // The checks of the fields in order (the first that fails says why);
    // the amount as typed when all passed.
    std::optional<vb::Currency> checkedAmount(bool income);
    void fillVoucher(db::Recordset& vouchers, bool income, vb::Currency entered);
    QHBoxLayout* buildKindRow();
    QGroupBox* buildVoucherFrame();
    QHBoxLayout* buildButtons();
    void connectHandlers();
    void LocalizefrmBeleg() {}
    bool refuse(const QString& sentence, QWidget* focus);
    void clearForNext();

    frmKasse& m_kasse;
};
