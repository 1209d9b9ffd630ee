#pragma once
// The depot's module form: one security at a time on a copy of the
// overview's cursor, with its prices and the two results computed from
// them, the companies and the depot managers as lists of their own, the
// lookup tables, the security's picture and voice comment, and the reports.
// The hidden overview page keeps the selection of the securities shown and
// its header sort; the export writes the rows shown.
#include "services/ModuleFormBase.h"

#include "launch/PictureCommands.h"

#include "services/SelectionState.h"

#include <QList>
#include <QString>

class AmountBox;
class DBCombo;
class DBGrid;
class DataControl;
class DataControlBar;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportPage;
namespace fieldpage {
class Controls;
struct Field;
}

class frmDepot : public ModuleFormBase {
public:
    explicit frmDepot(OverviewSource& overview);

    // --- outside the pages ------------------------------------------------
    DataControlBar* datPandoBar;
    QLabel* lblFormTitle;

    // --- page 0 "Übersicht" (hidden) ----------------------------------------
    DBGrid* dbgrdUebersicht;
    DBCombo* cboAuswahlTitel;
    DBCombo* cboAuswahlArt;
    QCheckBox* chkAuswahlGewinner;
    QCheckBox* chkAuswahlAlle;
    QList<QWidget*> m_choices;   // the nine selection controls
    QPushButton* cmdExportRecordset;
    QPushButton* cmdKillRecordset;
    QPushButton* cmdLinkMananger;

    // --- page 1 "Stammdaten" (the fields the form's code works with) ------
    AmountBox* txtKaufpreis;
    AmountBox* txtAktuellerKurs;
    QLineEdit* txtGewinnVerlust;
    AmountBox* txtVerkaufspreis;
    QLineEdit* txtErzielterSaldo;
    QPushButton* cmdOnlineKursabfrage;
    QPushButton* cmdCurrencyInput;

    // --- page 2 "Unternehmensinfos" -----------------------------------------
    QLineEdit* txtUnternehmen;
    AmountBox* txtUmsatz;
    AmountBox* txtBilanzVolumene;
    AmountBox* txtDividende;
    QPushButton* cmdUnternehmenNeu;
    QPushButton* cmdUnternehmenLoeschen;
    QPushButton* cmdLinkManagerWirtschaft;
    QPushButton* cmdKillUnternehmenRecordset;

    // --- page 3 "Depotverwalter" --------------------------------------------
    QLineEdit* txtBroker;
    QPushButton* cmdNeuBroker;
    QPushButton* cmdKillBroker;
    QPushButton* cmdURLAufruf;
    QPushButton* cmdKillBrokerRecordset;

    // --- page 4 "Tabellen" --------------------------------------------------
    QPushButton* cmdTabellenEditor;

    // --- page 5 "Multimedia" ------------------------------------------------
    QLineEdit* txtName2;
    basVelunda::RecordMedia m_media;   // the picture and voice panel's controls

    // --- page 6 "Auswertungen" ----------------------------------------------
    ReportPage* m_reports;
    QCheckBox* chkDepots;
    QCheckBox* chkArt;
    QCheckBox* chkTitel;
    DBCombo* cboPapierart;
    DBCombo* cboTitel;
    DBCombo* cboDepot;
    QPushButton* cmdDruckVorschau;

    // --- the shown set and its sort -----------------------------------------
    bool mbSelectionBusy = false;
    SelectionState m_selection;   // what the list shows, for its sort

    // Handlers.
    void SSTab1_Click(int PreviousTab);
    void datPando_Reposition();
    void datBroker_Reposition();
    void datUnternehmen_Reposition();
    void ApplyDepotFilter(QWidget* control);
    void dbgrdUebersicht_HeadClick(int ColIndex);
    void cmdCurrencyInput_Click();
    void cmdOnlineKursabfrage_Click();
    void cmdNeuBroker_Click();
    void cmdUnternehmenNeu_Click();
    void cmdKillBroker_Click();
    void cmdUnternehmenLoeschen_Click();
    void cmdKillBrokerRecordset_Click();
    void cmdKillUnternehmenRecordset_Click();
    void cmdURLAufruf_Click();
    void cmdLinkManagerWirtschaft_Click();
    void cmdLinkMananger_Click();
    void cmdExportRecordset_Click();
    void cmdKillRecordset_Click();
    void SSTab1_OLEDragDrop(const QStringList& files);

protected:
    void Form_Activate() override;
    void LocalizeForm() override {}
    void SetUpForm() override;
    void PrintPreview() override;

private:
    // The lookup lists and the two lists of their own, read when the form loads.
    DataControl* datWertpapierArt;
    DataControl* datBoersenart;
    DataControl* datWaehrung;
    DataControl* datBroker2;
    DataControl* datBroker;
    DataControl* datUnternehmen;
    DataControl* datBranche;
    DataControl* datTitel;
    DataControl* datDepot_Nr_DISTINCT;
    QList<DataControl*> m_lists;

    void addDataControls();
    QWidget* buildOverviewPage();
    QWidget* buildMasterPage();
    QList<fieldpage::Field> masterFields() const;
    void takeMasterControls(const fieldpage::Controls& c);
    QWidget* buildCompanyPage();
    QWidget* buildManagerPage();
    QWidget* buildTablesPage();
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    void connectHandlers();
    void connectPrices();
    void connectReportChoices();
    void keepOldTexts();
    // The guarded call of the nine selection controls.
    void selectionChanged(QWidget* sender);
    void recomputeResults();
    void takeStoredPrices(qint64 depotId);
};
