#pragma once
// The traveller's personal data: name, address, ID number, cost centre and
// bank data, stored in the settings row UserID 1 when the dialog closes.

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QPair>

class ImageBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTravelCostUserData : public Form {
public:
    explicit frmTravelCostUserData(QWidget* parent = nullptr);

    QLineEdit* txtVorname;
    QLineEdit* txtNachname;
    QLineEdit* txtStrasse;
    QLineEdit* txtPlz;
    QLineEdit* txtOrt;
    QLineEdit* txtKommunikation;
    QLineEdit* txtIdNummer;
    QLineEdit* txtKostenstelle;
    QLineEdit* txtKontoNummer;
    QLineEdit* txtBank;
    QLineEdit* txtBlz;
    QPushButton* cmdExit;
    QLabel* lblTitle;
    ImageBox* imgLOGO;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    void showRow();
    void saveRow();

    QList<QPair<QLineEdit*, QString>> m_fields;   // box and its field
    db::Database m_database;
    db::Recordset m_data;
    bool m_found = false;
};
