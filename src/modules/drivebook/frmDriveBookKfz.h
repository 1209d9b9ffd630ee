#pragma once
// The vehicle of one number plate: type, description, technical data, tax
// and insurance with their due dates, next inspection and oil change,
// preferred oil and fuel, notes. Opened on a plate; an empty plate starts a
// new vehicle. The vehicle "?" stands for drives without one and is never
// deleted.
//
// A new vehicle is only written when it is closed with a plate of its own,
// and a plate that another vehicle already carries is refused as soon as it
// is typed, so closing never loses what was entered.

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QString>

class ComboBox;
class DTPicker;
class QLineEdit;
class QPlainTextEdit;

class frmDriveBookKfz : public Form {
public:
    // plate: the vehicle to show; empty for a new one.
    explicit frmDriveBookKfz(QString plate, QWidget* parent = nullptr);

    static void ShowFor(const QString& plate, QWidget* opener = nullptr);

    static QString NewPlateText();          // "Neueintrag"
    static QString DuplicateText();
    static QString NoEntryText();
    static QString NotDeletableText();
    static QString DeleteQuestionText();
    static QString NotDeletedText();
    static QString SaveFailedText();

    // Shows the vehicle of the plate (nothing when there is none).
    void SetKfz(const QString& sKfzZeichen);

    // The controls the dialog's rules touch; the rest are found by name.
    QLineEdit* txtKfzZeichen;
    QLineEdit* txtTagDer1tenZulassung;
    ComboBox* cboKfzTyp;
    ComboBox* cboVersGesellschaft;
    QPlainTextEdit* txtNotizen;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFields();
    void cmdKfzNeu_Click();
    void cmdKfzLoeschen_Click();
    void showVehicle();
    void clearFields();
    void setPlateEditable(bool editable);
    // True when another vehicle than the shown one carries the plate.
    bool plateTaken(const QString& plate) const;
    // Refuses a plate another vehicle carries; true when the plate may stay.
    bool checkPlate();
    bool saveVehicle();
    QVariant fieldValue(const QString& field) const;
    void showField(int index, const QVariant& value);
    QVariant valueToStore(int index) const;

    QString m_plate;
    QString m_refusedPlate;    // the plate just refused, until it is edited
    db::Database m_database;
    db::Recordset m_vehicle;
    bool m_found = false;      // m_vehicle is on a stored vehicle
    bool m_new = false;        // a new vehicle not written yet
    bool m_activated = false;
    bool m_checking = false;
    QList<QWidget*> m_fields;   // the controls of the vehicle's fields, in the table's order
};
