#pragma once
// The stations of one trip: places visited with date and purpose, in a grid
// that is read-only until "Bearbeiten", a double click or "Neu". The dialog
// is handed the trip's key and reads the trip itself.

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

class DBGrid;
class DataControl;
class QLineEdit;

class frmTravelCostStations : public Form {
public:
    explicit frmTravelCostStations(qint64 reiseId, QWidget* parent = nullptr);

    static QString NoEntryText();
    static QString DeleteQuestionText();
    static QString NotDeletedText();

    QLineEdit* txtStationenTitel;
    QLineEdit* txtStationenVon;
    QLineEdit* txtStationenBis;
    DataControl* datStationen;
    DBGrid* grdStationen;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    void openStations();
    void cmdStationenNeu_Click();
    void cmdStationenLoeschen_Click();

    qint64 m_reiseId;
    QVariant m_departure;
    db::Database m_database;
};
