#pragma once
// The travel-expense module form: one trip at a time on a copy of the
// overview's cursor, with its details, its cost receipts and allowances,
// the lookup tables, its pictures and voice comment and the reports, on six
// tab pages (page 0, the trip list with its selection, stays hidden).

#include "travel/basTravelCost.h"

#include "services/DeleteTransaction.h"
#include "services/ModuleFormBase.h"
#include "services/SelectionState.h"

#include "launch/PictureCommands.h"

#include "platform/ui/ControlArray.h"

#include <QList>

#include <array>
#include <QString>

#include <memory>
#include <optional>

class ComboBox;
class DBCombo;
class DBGrid;
class DTPicker;
class DataControl;
class QCheckBox;
class QGridLayout;
class QGroupBox;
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

class frmTravelCost : public ModuleFormBase {
public:
    explicit frmTravelCost(OverviewSource& overview);
    ~frmTravelCost() override;

    DataControl* datPando() override { return m_datPando; }
    SSTab* SSTab1() override { return m_tabs; }
    QLineEdit* txtDefaultFeld(int = 0) override { return m_txtDefaultFeld; }

    static QString NoReceiptText();        // "Kein Beleg ausgewählt!"
    static QString DeleteReceiptText();    // the question before a receipt goes
    static QString BookAgainText();        // "Beleg nochmals buchen  ?"
    static QString ChooseTripText();       // "Bitte eine Reise auswählen."

    // --- data controls ----------------------------------------------------
    DataControl* m_datPando;
    DataControl* datTravelCostReiseArt;
    DataControl* datTravelCostVerkehrsmittel;
    DataControl* datTravelCostReiseziel;
    DataControl* datTravelCostReisezweck;
    DataControl* datTravelCostKfz;
    DataControl* datTravelCost;
    DataControl* datTravelCostKmGeldPausch;
    DataControl* datTravelCostUebernachtPausch;
    DataControl* datTravelCostUserData;
    DataControl* datTravelCostAuswTitel;

    // --- outside the pages ------------------------------------------------
    SSTab* m_tabs;
    QLabel* lblFormTitle;

    // --- page 0: trip list and selection ------------------------------------
    DBGrid* dbgrdUebersicht;
    QLineEdit* txtVon;
    QLineEdit* txtBis;
    QPushButton* cmdFindDate;
    ComboBox* cboAuswahlReiseArt;
    ComboBox* cboAuswahlVerkehrsmittel;
    ComboBox* cboAuswahlReiseziel;
    ComboBox* cboAuswahlReisezweck;
    QCheckBox* chkAuswahlAlle;
    QPushButton* cmdLinkMananger;
    QPushButton* cmdKillRecordset;
    QPushButton* cmdExportRecordset;

    // --- page 1 "Details" ---------------------------------------------------
    QLineEdit* m_txtDefaultFeld;
    DBCombo* cboReiseArt;
    ControlArray<QRadioButton> optDetailsGeschaeftlich;   // 1 "geschäftlich", 0 "privat"
    QCheckBox* chkDetailsGeschaeftlich;
    DTPicker* DTPicker1;
    QLineEdit* txtDetailsAbreiseUhrzeit;
    DTPicker* DTPicker2;
    QLineEdit* txtDetailsAnkunfUhrzeit;
    DBCombo* cboVerkehrsmittel;
    DBCombo* cboReiseziel;
    DBCombo* cboReisezweck;
    DBCombo* cboKfz;
    QLabel* lblKmStandAbreise;
    QLabel* lblKmStandAnkunft;
    QLineEdit* txtDetailsKmStandAbreise;
    QLineEdit* txtDetailsKmStandAnkunft;
    QPlainTextEdit* txtDetailsNotizen;
    QPushButton* cmdDetailsStationen;
    QPushButton* cmdDetailsKfzDaten;
    QPushButton* cmdDetailsDokumentation;
    QPushButton* cmdDetailsNeueReise;

    // --- page 2 "Kosten" ------------------------------------------------------
    QLineEdit* txtKostenTitel;
    QLineEdit* txtKostenVon;
    QLineEdit* txtKostenBis;
    QLineEdit* txtKostenVorschuss;
    DBCombo* cboKostenKmGeldPausch;
    DBCombo* cboKostenUebernachtPausch;
    QLineEdit* txtVerpflegungsPausch;
    QPushButton* cmdKostenVerpflegungsPausch;
    DBGrid* grdReiseKosten;
    QPushButton* cmdKostenNeu;
    QPushButton* cmdKostenLoeschen;
    QPushButton* cmdKostenBeleg;
    QPushButton* cmdKostenSummen;
    QPushButton* cmdKostenBuchen;

    // --- page 3 "Tabellen" ----------------------------------------------------
    ControlArray<QRadioButton> optTabellenVerwaltung;   // 0..12
    QPushButton* cmdTabellenEditor;

    // --- page 4 "Multimedia" --------------------------------------------------
    QLineEdit* txtMediaTitel;
    QLineEdit* txtMediaVon;
    QLineEdit* txtMediaBis;
    QPushButton* cmdBildarchiv;
    QPushButton* cmdVideoArchiv;
    QPushButton* cmdAddMultiplePictures;
    QLineEdit* txtPfadZurWav;
    QPushButton* cmdKlangAbspielen;
    QPushButton* cmdKlangVonPlatte;
    QPushButton* cmdKlangAufnehmen;

    // --- page 5 "Auswertungen" ------------------------------------------------
    QLineEdit* txtAuswVon;
    QLineEdit* txtAuswBis;
    ControlArray<QRadioButton> optReiseuebersicht;   // 0..4
    ControlArray<QCheckBox> chkReiseuebersicht;      // 0..4, 0 never shown
    ComboBox* cboAuswReiseart;
    ComboBox* cboAuswVerkehrsmittel;
    ComboBox* cboAuswReiseziel;
    ComboBox* cboAuswReisezweck;
    QCheckBox* chkAuswDetail;
    QPushButton* cmdDruckvorschau;
    ComboBox* cboAuswTitel;
    ControlArray<QRadioButton> optStationen;            // 0 "Belegliste", 1 "Kostenübersicht"
    ControlArray<QRadioButton> optKostenGeschaeftlich;  // 0 "Geschäftlich", 1 "Privat"
    ControlArray<QRadioButton> optKostenart;            // 0..2
    QPushButton* cmdDruckvorschauKosten;
    QPushButton* cmdChart;

    // --- form state -------------------------------------------------------------
    basTravelCost::CurrencySettings m_currency;   // mfHomeFactor, msHomeCurrency, mlCurrencyCountryID
    bool mbComboEventsOn = false;
    // What the trip list shows, for its sort and export; a header click
    // outlives a new choice.
    SelectionState m_selection{{.sortOutlivesSelection = true}};

    // --- operations -------------------------------------------------------------
    void AktualisiereReiseKosten();
    void FillSelectionCombos();
    void FillReportCombos();
    void setAuswertungReisen(int Index);

    // Handlers.
    void SSTab1_Click(int PreviousTab);
    void datPando_Reposition();
    void datPando_Validate(int& Action, int& Save);
    void dbgrdUebersicht_DblClick();

    void cmdDetailsStationen_Click();
    void cmdDetailsKfzDaten_Click();
    void cmdDetailsDokumentation_Click();
    void cmdDetailsNeueReise_Click();

    void cmdKostenVerpflegungsPausch_Click();

    void cmdLinkMananger_Click();
    void cmdExportRecordset_Click();
    void cmdKillRecordset_Click();

    void cmdBildarchiv_Click();
    void cmdVideoArchiv_Click();
    void SSTab1_OLEDragDrop(const QStringList& files);

    travelcost::OverviewChoices overviewChoices();
    void optReiseuebersicht_Click(int Index);
    void chkReiseuebersicht_Click(int Index);
    void optKostenGeschaeftlich_Click(int Index);
    void cmdDruckVorschau_Click();
    void cmdDruckvorschauKosten_Click();
    void cmdChart_Click();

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
    QGridLayout* mileageBoxes();
    QHBoxLayout* detailButtons();
    QWidget* buildCostsPage();
    QWidget* buildTablesPage();
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    QWidget* buildTripOverviews();
    QWidget* buildCostOverviews();
    void connectHandlers();
    void connectButtons();
    void connectReceipts();
    void connectSelection();

    bool hasTrip() const;
    bool tripSaved();
    QVariant tripValue(const QString& field) const;
    qint64 currentTripId() const;
    void fillAttributeCombos(std::array<ComboBox*, 4> combos);
    void showBusinessOption();
    void showOdometer();
    std::optional<qint64> newReceipt();
    void afterReceiptChange(bool toFirst);
    void openReceiptDialog(qint64 kostenId, QList<qint64> created);
    void dropEmptyReceipts(const QList<qint64>& created);
    basVelunda::RecordMedia m_media;   // the voice comment's commands

    // The transaction that deletes a trip with its stations and receipts:
    // begun once both questions were answered, ended when the trip row went.
    basVelunda::DeleteTransaction m_deleteTransaction;
    std::unique_ptr<travelcost::ReceiptList> m_receipts;
    std::unique_ptr<travelcost::TravelListSelection> m_list;
};
