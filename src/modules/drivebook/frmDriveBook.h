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

    // --- data controls ----------------------------------------------------
    DataControl* datDriveBookFahrtzielAuswertung;
    DataControl* datDriveBookKfzTyp;
    DataControl* datDriveBookReminderKfz;

    // --- page 0 "Meine Fahrten" -------------------------------------------
    ComboBox* cboAuswahlKfzZeichen;
    ComboBox* cboAuswahlFahrtArt;
    ComboBox* cboAuswahlFahrtziel;
    ComboBox* cboAuswahlFahrtzweck;

    // --- page 1 "Details" ---------------------------------------------------
    QLineEdit* txtDetailsKfzTyp;
    DBCombo* cboFahrtziel;
    DBCombo* cboFahrtzweck;
    QLineEdit* txtDetailsAnkunftUhrzeit;

    // --- page 2 "Kosten" ------------------------------------------------------
    QLineEdit* txtKostenKfzZeichen;
    QLineEdit* txtKostenZiel;
    DBGrid* grdFahrtKosten;

    // --- page 3 "Reminder" ----------------------------------------------------
    ComboBox* cboReminderKfzTyp;
    QCheckBox* chkReminderAlle;
    DBGrid* grdReminder;
    QPushButton* cmdReminderKfzDaten;
    QPushButton* cmdKillKFZ;

    // --- page 5 "Multimedia" --------------------------------------------------
    QLineEdit* txtMediaAbreiseDatum;
    QLineEdit* txtMediaAbreiseUhrzeit;
    QLineEdit* txtMediaAnkunftDatum;
    QLineEdit* txtMediaAnkunftUhrzeit;
    QLineEdit* txtMediaKfzZeichen;
    QLineEdit* txtMediaZiel;
    QLineEdit* txtMediaZweck;

    // --- page 6 "Auswertungen" ------------------------------------------------
    ComboBox* cboAuswKfzZeichen;
    ControlArray<QRadioButton> optFahrtuebersicht;   // 0..3
    ControlArray<QCheckBox> chkFahrtuebersicht;      // 0..3, 0 never shown
    ComboBox* cboAuswFahrtart;
    ComboBox* cboAuswFahrtziel;
    ComboBox* cboAuswFahrtzweck;
    QCheckBox* chkKfzBericht;

    // --- operations -------------------------------------------------------------
    void AktualisiereFahrtKosten();
    void FillReminderCombos();
    void FillReportCombos();

protected:
    void SetUpForm() override;
    void RefreshLists() override;
    void PrintPreview() override { cmdDruckVorschau_Click(); }

private:
    void buildFrame();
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
    void SSTab1_Click(int PreviousTab) override;
    void datPando_Reposition() override;
    void datPando_Validate(int& Action, int& Save) override;

    void cboKfz_Change();
    void cmdDetailsKfzDaten_Click() override;
    void cmdReminderKfzDaten_Click();
    void cmdKillKFZ_Click();
    void cboReminderKfzTyp_Click();
    void chkReminderAlle_Click();

    void cmdKostenVerpflegungsPausch_Click() override;

    travelcost::OverviewChoices overviewChoices();
    void chkFahrtuebersicht_Click(int Index);
    void optKostenGeschaeftlich_Click(int Index) override;
    void cmdDruckVorschau_Click() override;
    void cmdDruckvorschauKosten_Click() override;

    std::optional<qint64> newReceipt();
    void afterReceiptChange(bool toFirst);
    void openReceiptDialog(qint64 kostenId);
    void openVehicleDialog(const QString& plate);
    void afterVehicleChange();
    void refillLists();
    void runReport(const QString& chosenPlate, QString& plate, std::optional<basDriveBookReports::Period>& period,
                   const std::function<ReportLaunch::Request()>& request);
};
