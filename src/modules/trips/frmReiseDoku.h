#pragma once
// Where the documentation of one trip is kept: video titles, pictures, slide
// magazines and brochures, each with its storage place. The dialog opens its
// own set of all trips on the trip it is handed and stores that trip when it
// closes, however it is closed. Without a trip (none handed, or the key no
// longer exists) it shows empty, disabled boxes and stores nothing, so that
// typing can never land on some other trip.

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QVariant>

class DBCombo;
class DataControl;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class ImageBox;

class frmReiseDoku : public Form {
public:
    explicit frmReiseDoku(const QVariant& reiseZielId, QWidget* parent = nullptr);

    DataControl* datPando;
    DataControl* datAufbwahrungsorte;
    QGroupBox* fraDok;
    ControlArray<QPlainTextEdit> Text;     // 1..4
    ControlArray<DBCombo> DBCombo_;        // 1..4
    QPushButton* cmdExit;
    QLabel* lblFormTitle;
    ImageBox* imgLOGO;

    // True once the dialog stands on the trip it was handed.
    bool OnTrip() const { return m_found; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    void buildBlocks();

    QVariant m_reiseZielId;
    bool m_found = false;
};
