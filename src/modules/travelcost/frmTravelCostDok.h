#pragma once
// The documentation one trip left: video titles, pictures, slide magazines
// and brochures, each with the place where it is kept. The dialog is handed
// the trip's key; every way of closing stores what was typed.

#include "platform/db/Database.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

class ComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

class frmTravelCostDok : public Form {
public:
    explicit frmTravelCostDok(qint64 reiseId, QWidget* parent = nullptr);

    static QString SaveFailedText();

    QGroupBox* fraDok;
    ControlArray<QPlainTextEdit> Text;     // 1..4
    ControlArray<ComboBox> DBCombo;        // 1..4
    QPushButton* cmdExit;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    void saveTrip();

    qint64 m_reiseId;
    db::Database m_database;
    db::Recordset m_trip;
    bool m_found = false;
};
