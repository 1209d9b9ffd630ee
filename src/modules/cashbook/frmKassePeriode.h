#pragma once
// "Neue Transaktion": a single planned income or expense, or a series of
// equal ones at a fixed rhythm, written as planned payments into the planned
// payments list of the cash book.

#include "modules/cashbook/basKasse.h"

#include "platform/AppError.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QList>

#include <optional>

class ComboBox;
class DataControl;
class DTPicker;
class ImageBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmKassePeriode : public Form {
public:
    // datZahlungen: the cash book's data control of planned payments, open
    // and updatable while the dialog runs; the rows are added to it.
    explicit frmKassePeriode(DataControl* datZahlungen = nullptr, QWidget* parent = nullptr);

    static void Open(DataControl* datZahlungen, QWidget* opener = nullptr);

    // Date of payment k (counted from 0) of a series from first: k steps of
    // the rhythm (0 daily, 1 weekly, 2 monthly, 3 quarterly, 4 half-yearly,
    // 5 yearly) at once, a missing day taking the month's last day. Invalid
    // beyond 31.12.9999.
    static QDate PaymentDate(const QDate& first, int rhythm, int k);

    QRadioButton* optEinnahmeOderAusgabe[2];
    ComboBox* cboPeriodischKonto;
    QLabel* lblZahlenEmpfaenger;
    QLineEdit* txtZahlenEmpfaenger;
    QLineEdit* txtZahlenBetreff;
    QLineEdit* txtZahlenBetrag;
    DTPicker* DTPicker1;
    QPushButton* cmdAddNow;
    QLabel* lblGelpanteArt;
    ComboBox* cboPeriodischArt;
    ComboBox* cboPeriodischEinArt;
    QLineEdit* txtZahlenBelegnummer;
    QRadioButton* optRhythmus[6];
    ComboBox* cboRhythmus;
    QLineEdit* txtSumme;
    QPushButton* cmdExit;
    QPushButton* cmdAccept;
    QLabel* lblFormTitle;
    ImageBox* imgLOGO;
    basKasse::Lookups m_lookups;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // What the dialog's fields ask for, once they passed the checks.
    struct Series {
        vb::Currency amount;
        int count = 0;
        int typeKey = -1;
        bool income = false;
    };
    // The checks of the fields in order; the first that fails says why.
    std::optional<Series> checkedSeries();
    // The last date fits and the user confirms the number of payments.
    bool confirmSeries(const Series& series);
    void buildEntryFrame();
    void connectHandlers();
    void UpdateTotalSum();
    // Writes the count payments of the series in one transaction; the
    // refusal when the database took none of them.
    std::optional<AppError> InsertPlannedPayments(const QDate& start, int rhythmIndex, int count, qint16 belegTyp,
                                                  vb::Currency amount, int typeKey);
    void optEinnahmeOderAusgabe_Click(int index);
    void enableAccept();
    void cmdAccept_Click();
    void cmdExit_Click();
    bool isIncome() const;
    int rhythm() const;
    std::nullopt_t refuse(const QString& message, QWidget* focus);

    DataControl* m_datZahlungen;
    bool m_writing = false;
};
