#pragma once
// The drive-book module form: one drive at a time on a copy of the
// overview's cursor, with its details, its cost receipts and allowances, the
// vehicle reminders, the lookup tables, its pictures and voice comment and
// the reports, on six tab pages (page 0, the drive list with its selection,
// stays hidden).

#include "modules/drivebook/basDriveBookReports.h"
#include "travel/basTravelCost.h"

#include "services/DeleteTransaction.h"
#include "services/ModuleFormBase.h"
#include "services/SelectionState.h"

#include "launch/PictureCommands.h"

#include "platform/ui/ControlArray.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ComboBox;
class DBCombo;
class DBGrid;
class DTPicker;
class DataControl;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace travelcost {
class ReceiptList;
class TravelListSelection;
class OverviewChoices;
}

class frmDriveBook : public ModuleFormBase {
public:
    explicit frmDriveBook(OverviewSource& overview);
    ~frmDriveBook() override;

    DataControl* datPando() override { return m_datPando; }
    SSTab* SSTab1() override { return m_tabs; }
    // The drive book has no title box.
    QLineEdit* txtDefaultFeld(int = 0) override { return nullptr; }

    static QString NoReceiptText();        // "Sie haben noch keinen Beleg ausgewählt."
    static QString DeleteReceiptText();    // the question before a receipt goes
    static QString NoPlateText();          // "Sie haben noch kein KFZ-Zeichen ausgewählt."
    static QString PerDiemCaption();       // "Fahrtenbuch - Verpflegungspauschalen"

    // --- data controls ----------------------------------------------------
    DataControl* m_datPando;
    DataControl* datDriveBookKfz;
    DataControl* datDriveBookFahrtArt;
    DataControl* datDriveBookFahrtZweck;
    DataControl* datDriveBookFahrtziel;
    DataControl* datDriveBookFahrtzielAuswertung;
    DataControl* datDriveBookKfzTyp;
    DataControl* datDriveBookReminderKfz;
    DataControl* datDriveBookAuswKfzZeichen;
    DataControl* datDriveBookCosts;
    DataControl* datDriveBookKmGeldPausch;
    DataControl* datDriveBookUebernachtPausch;
    DataControl* datDriveBookUserData;

    // --- outside the pages ------------------------------------------------
    SSTab* m_tabs;
    QLabel* lblFormTitle;

    // --- page 0 "Meine Fahrten" -------------------------------------------
    DBGrid* dbgrdUebersicht;
    ComboBox* cboAuswahlKfzZeichen;
    QLineEdit* txtVon;
    QLineEdit* txtBis;
    QPushButton* cmdFindDate;
    ComboBox* cboAuswahlFahrtArt;
    ComboBox* cboAuswahlFahrtziel;
    ComboBox* cboAuswahlFahrtzweck;
    QCheckBox* chkAuswahlAlle;
    QPushButton* cmdKillRecordset;
    QPushButton* cmdExportRecordset;
    QPushButton* cmdLinkMananger;

    // --- page 1 "Details" ---------------------------------------------------
    DBCombo* cboKfz;
    QLineEdit* txtDetailsKfzTyp;
    QPushButton* cmdDetailsKfzDaten;
    DBCombo* cboFahrtArt;
    DBCombo* cboFahrtziel;
    DBCombo* cboFahrtzweck;
    ControlArray<QRadioButton> optDetailsGeschaeftlich;   // 0 "privat", 1 "geschäftlich"
    QCheckBox* chkDetailsGeschaeftlich;
    QPlainTextEdit* txtDetailsNotizen;
    DTPicker* DTPicker2;   // departure
    QLineEdit* txtDetailsAbreiseUhrzeit;
    QLineEdit* txtDetailsKmStandAbreise;
    DTPicker* DTPicker1;   // arrival
    QLineEdit* txtDetailsAnkunftUhrzeit;
    QLineEdit* txtDetailsKmStandAnkunft;

    // --- page 2 "Kosten" ------------------------------------------------------
    QLineEdit* txtKostenKfzZeichen;
    QLineEdit* txtKostenZiel;
    QLineEdit* txtKostenVon;
    QLineEdit* txtKostenBis;
    DBGrid* grdFahrtKosten;
    QPushButton* cmdKostenNeu;
    QPushButton* cmdKostenLoeschen;
    QPushButton* cmdKostenBeleg;
    QPushButton* cmdKostenSummen;
    QPushButton* cmdKostenBuchen;
    QPushButton* cmdKostenVerpflegungsPausch;
    QLineEdit* txtVerpflegungsPausch;
    DBCombo* cboKostenKmGeldPausch;
    DBCombo* cboKostenUebernachtPausch;
    QLineEdit* txtKostenVorschuss;

    // --- page 3 "Reminder" ----------------------------------------------------
    ComboBox* cboReminderKfzTyp;
    QCheckBox* chkReminderAlle;
    DBGrid* grdReminder;
    QPushButton* cmdReminderKfzDaten;
    QPushButton* cmdKillKFZ;

    // --- page 4 "Tabellen" ----------------------------------------------------
    ControlArray<QRadioButton> optTabellenVerwaltung;   // 0..12
    QPushButton* cmdTabellenEditor;

    // --- page 5 "Multimedia" --------------------------------------------------
    QLineEdit* txtMediaAbreiseDatum;
    QLineEdit* txtMediaAbreiseUhrzeit;
    QLineEdit* txtMediaAnkunftDatum;
    QLineEdit* txtMediaAnkunftUhrzeit;
    QLineEdit* txtMediaKfzZeichen;
    QLineEdit* txtMediaZiel;
    QLineEdit* txtMediaZweck;
    QPushButton* cmdBildarchiv;
    QPushButton* cmdVideoArchiv;
    QLineEdit* txtPfadZurWav;
    QPushButton* cmdKlangAbspielen;
    QPushButton* cmdKlangAufnehmen;
    QPushButton* cmdKlangVonPlatte;

    // --- page 6 "Auswertungen" ------------------------------------------------
    ComboBox* cboAuswKfzZeichen;
    QLineEdit* txtAuswVon;
    QLineEdit* txtAuswBis;
    ControlArray<QRadioButton> optFahrtuebersicht;   // 0..3
    ControlArray<QCheckBox> chkFahrtuebersicht;      // 0..3, 0 never shown
    ComboBox* cboAuswFahrtart;
    ComboBox* cboAuswFahrtziel;
    ComboBox* cboAuswFahrtzweck;
    QCheckBox* chkAuswDetail;
    QPushButton* cmdDruckvorschau;
    ControlArray<QRadioButton> optStationen;            // 0 "Kostenübersicht", 1 "Belegliste"
    ControlArray<QRadioButton> optKostenart;            // 0..2
    ControlArray<QRadioButton> optKostenGeschaeftlich;  // 0 "Geschäftlich", 1 "Privat"
    QCheckBox* chkKfzBericht;
    QPushButton* cmdDruckvorschauKosten;
    QPushButton* cmdChart;

    // --- form state -------------------------------------------------------------
    basTravelCost::CurrencySettings m_currency;   // home factor, home currency, currency country
    bool bComboEventsEnabled = false;
    // What the drive list shows, for its sort and export; a header click
    // outlives a new choice.
    SelectionState m_selection{{.sortOutlivesSelection = true}};

    // --- operations -------------------------------------------------------------
    void AktualisiereFahrtKosten();
    void FillSelectionCombos();
    void FillReminderCombos();
    void FillReportCombos();
    // Fills a plain list from a copy of the control's rows: the text field,
    // with the key field (or the entry's position) as ItemData.
    static void FillRecordsetToCombo(DataControl* source, const QString& textField, const QString& keyField,
                                     ComboBox* combo);

protected:
    void SetUpForm() override;
    void RefreshLists() override;
    void PrintPreview() override { cmdDruckVorschau_Click(); }
    void Form_Activate() override;

private:
    void buildFrame();
    QWidget* buildListPage();
    QWidget* buildDetailsPage();
    QHBoxLayout* businessOptions();
    void placeTimes(QGridLayout* g);
    QWidget* buildCostsPage();
    QWidget* buildReminderPage();
    QWidget* buildTablesPage();
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    QWidget* buildDriveOverviews();
    QWidget* buildCostOverviews();
    void connectHandlers();
    void connectButtons();
    void connectReceipts();
    void connectSelection();

    // Handlers.
    void SSTab1_Click(int PreviousTab);
    void datPando_Reposition();
    void datPando_Validate(int& Action, int& Save);
    void dbgrdUebersicht_DblClick();
    void cmdExportRecordset_Click();
    void cmdKillRecordset_Click();

    void cboKfz_Change();
    void cmdDetailsKfzDaten_Click();
    void cmdReminderKfzDaten_Click();
    void cmdKillKFZ_Click();
    void cboReminderKfzTyp_Click();
    void chkReminderAlle_Click();

    void cmdKostenVerpflegungsPausch_Click();

    void cmdLinkMananger_Click();
    void cmdBildarchiv_Click();
    void cmdVideoArchiv_Click();
    void SSTab1_OLEDragDrop(const QStringList& files);

    travelcost::OverviewChoices overviewChoices();
    void optFahrtuebersicht_Click(int Index);
    void chkFahrtuebersicht_Click(int Index);
    void optKostenGeschaeftlich_Click(int Index);
    void cmdDruckVorschau_Click();
    void cmdDruckvorschauKosten_Click();
    void cmdChart_Click();

    bool hasDrive() const;
    bool driveSaved();
    qint64 currentDriveId() const;
    void showBusinessOption();
    std::optional<qint64> newReceipt();
    void afterReceiptChange(bool toFirst);
    void openReceiptDialog(qint64 kostenId);
    void openVehicleDialog(const QString& plate);
    void afterVehicleChange();
    void refillLists();
    basVelunda::RecordMedia m_media;   // the voice comment's commands
    void runReport(const QString& chosenPlate, QString& plate, std::optional<basDriveBookReports::Period>& period,
                   const std::function<ReportLaunch::Request()>& request);

    // The transaction that deletes a drive with its receipts: begun once the
    // question was answered, ended when the drive row went.
    basVelunda::DeleteTransaction m_deleteTransaction;
    std::unique_ptr<travelcost::ReceiptList> m_receipts;
    std::unique_ptr<travelcost::TravelListSelection> m_list;
};
