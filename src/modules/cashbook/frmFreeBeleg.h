#pragma once
// Books a cost receipt of another module (travel expenses, drive book) into
// the cash book: filled from the receipt hand-over of basConstants, answers
// "gebucht" in gsTransferText once the voucher is stored, and closes.

#include "modules/cashbook/basKasse.h"

#include "platform/ui/Form.h"

class ComboBox;
class DataControl;
class DTPicker;
class ImageBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmFreeBeleg : public Form {
public:
    explicit frmFreeBeleg(QWidget* parent = nullptr);

    // Empties gsTransferText and shows the dialog modally; true when the
    // receipt was booked ("gebucht").
    static bool Book(QWidget* opener = nullptr);

    QRadioButton* optEinnahmeOderAusgabe[2];
    QLabel* lblVonAn;
    QLineEdit* txtVonAn;
    QLineEdit* txtBetreff;
    DTPicker* DTPicker1;
    QLabel* lblArt;
    ComboBox* cboEinnahmeart;
    ComboBox* cboAusgabenart;
    QLineEdit* txtBetrag;
    QLineEdit* txtBelegNummer;
    QLineEdit* txtOrdnerArchiv;
    QLineEdit* txtVerwahrungsort;
    QGroupBox* fraNotizen;
    QPlainTextEdit* txtNotizen;
    QPushButton* cmdBuchen;
    QPushButton* cmdExit;
    QLabel* lblKontoAuswahl;
    ComboBox* cboAuswahlKonten;
    QGroupBox* fraBeleg;
    QLabel* lblFormTitle;
    ImageBox* imgLOGO;
    DataControl* datPando;
    DataControl* datAusgabenArt;
    DataControl* datEinnahmenArt;
    DataControl* datKonten;

    basKasse::KeyList aAusgabenartID;
    basKasse::KeyList aEinnahmenartID;
    basKasse::KeyList aKontoID;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void buildVoucherFrame();
    void connectHandlers();
    void FillTypeAndAccountCombos();
    void optEinnahmeOderAusgabe_Click(int index);
    void cmdBuchen_Click();
    bool ValidateFreeBeleg();
    void OpenFreeBelegQuery();
    bool WriteFreeBeleg();
    bool isIncome() const;
    void refuse(const QString& message, QWidget* focus);
};
