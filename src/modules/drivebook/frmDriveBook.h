#pragma once
// The drive-book module form: one drive at a time on a copy of the
// overview's cursor, with its details, its cost receipts and allowances, the
// vehicle reminders, the lookup tables, its pictures and voice comment and
// the reports, on six tab pages (page 0, the drive list with its selection,
// stays hidden).

#include "modules/drivebook/basDriveBookReports.h"
#include "travel/TravelForm.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class frmDriveBook : public travelcost::TravelForm {
public:
    explicit frmDriveBook(OverviewSource& overview);

    static QString NoReceiptText();        // "Sie haben noch keinen Beleg ausgewählt."
    static QString NoPlateText();          // "Sie haben noch kein KFZ-Zeichen ausgewählt."
    static QString PerDiemCaption();       // "Fahrtenbuch - Verpflegungspauschalen"

    DataControl* datDriveBookKfzTyp;
    DataControl* datDriveBookReminderKfz;   // the vehicles of the reminder page

    // --- "Details" ----------------------------------------------------------
    QLineEdit* txtDetailsKfzTyp;
    DBCombo* cboFahrtziel;
    DBCombo* cboFahrtzweck;
    QLineEdit* txtDetailsAnkunftUhrzeit;

    // --- "Reminder" -----------------------------------------------------------
    ComboBox* cboReminderKfzTyp;
    QCheckBox* chkReminderAlle;
    DBGrid* grdReminder;

    // --- "Auswertungen" -------------------------------------------------------
    ComboBox* cboAuswKfzZeichen;
    QCheckBox* chkKfzBericht;

    // --- operations -------------------------------------------------------------
    void AktualisiereFahrtKosten();
    void FillReminderCombos();
    void FillReportCombos();

protected:
    void SetUpForm() override;
    void RefreshLists() override;

private:
    QWidget* buildListPage();
    QWidget* buildDetailsPage();
    void placeTimes(QGridLayout* g);
    QWidget* buildCostsPage();
    QWidget* buildReminderPage();
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    QWidget* buildDriveOverviews();
    QWidget* buildCostOverviews();
    void connectHandlers();

    // Handlers.
    QWidget* pageShown(int page) override;
    void datPando_Reposition() override;
    void datPando_Validate(int& Action, int& Save) override;

    void cboKfz_Change();
    void cmdDetailsKfzDaten_Click() override;
    void cmdReminderKfzDaten_Click();
    void cmdKillKFZ_Click();
    void cboReminderKfzTyp_Click();
    void chkReminderAlle_Click();

    void overviewAllClicked(int Index) override;
    void optKostenGeschaeftlich_Click(int Index) override;
    void cmdDruckVorschau_Click() override;
    void cmdDruckvorschauKosten_Click() override;

    void afterReceiptChange(bool toFirst);
    void openReceiptDialog(qint64 kostenId);
    void openVehicleDialog(const QString& plate);
    void afterVehicleChange();
    void refillLists();
    void runReport(const QString& chosenPlate, QString& plate, std::optional<basDriveBookReports::Period>& period,
                   const std::function<ReportLaunch::Request()>& request);
};
