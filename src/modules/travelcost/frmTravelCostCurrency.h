#pragma once
// The currency settings of the settings row UserID 1: the home country, whose
// currency is the home currency, and an alternative country for a period,
// with the factor of the alternative country's currency, which is stored in
// that country's row.

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QVariant>

class ComboBox;
class DTPicker;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTravelCostCurrency : public Form {
public:
    explicit frmTravelCostCurrency(QWidget* parent = nullptr);

    static QString FactorRefusedText();
    static QString SaveFailedText();

    QLabel* lblHeader;
    ComboBox* cboHWaehrung;
    QCheckBox* chkAlternativ;
    DTPicker* DTPicker1;
    DTPicker* DTPicker2;
    ComboBox* cboFWaehrung;
    QLineEdit* txtFaktor;
    QPushButton* cmdExit;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    void fillCountries();
    void showRow();
    void cboFWaehrung_Change();
    void storeFactor();
    void saveRow();

    db::Database m_database;
    db::Recordset m_data;
    bool m_found = false;
    bool m_filling = false;
    QVariant m_factorCountry;     // the country whose factor the box shows
    QString m_factorShown;        // the factor as the box was given it
};
