#pragma once
// The depot's module form: one security at a time on a copy of the
// overview's cursor, with its prices and the two results computed from
// them, the companies and the depot managers as lists of their own, the
// lookup tables, the security's picture and voice comment, and the reports.
// The hidden overview page keeps the selection of the securities shown and
// the header sort, whose query and parameters the export reads.
#include "services/ModuleFormBase.h"

#include "launch/PictureCommands.h"

#include "platform/db/QueryDef.h"
#include "platform/ui/ControlArray.h"

#include <QString>

class AmountBox;
class DBCombo;
class DBGrid;
class DTPicker;
class DataControl;
class DataControlBar;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmDepot : public ModuleFormBase {
public:
    explicit frmDepot(OverviewSource& overview);

    DataControl* datPando() override { return m_datPando; }
    SSTab* SSTab1() override { return m_tabs; }
    QLineEdit* txtDefaultFeld(int = 0) override { return m_txtDefaultFeld; }

    // --- data controls ----------------------------------------------------
    DataControl* m_datPando;
    DataControl* datWertpapierArt;
    DataControl* datBoersenart;
    DataControl* datWaehrung;
    DataControl* datBroker2;
    DataControl* datBroker;
    DataControl* datUnternehmen;
    DataControl* datBranche;
    DataControl* datTitel;
    DataControl* datDepot_Nr_DISTINCT;

    // --- outside the pages ------------------------------------------------
    SSTab* m_tabs;
    DataControlBar* datPandoBar;
    QLabel* m_imgLOGO;
    QLabel* lblFormTitle;

    // --- page 0 "Übersicht" (hidden) ----------------------------------------
    DBGrid* dbgrdUebersicht;
    DBCombo* cboAuswahlTitel;
    DBCombo* cboAuswahlArt;
    DBCombo* cboAuswahlKaufboerse;
    DBCombo* cboAuswahlDepot;
    QCheckBox* chkAuswahlGewinner;
    QCheckBox* chkAuswahlVerlierer;
    QCheckBox* chkAuswahlFaellig;
    QCheckBox* chkAuswahlImDepot;
    QCheckBox* chkAuswahlAlle;
    QPushButton* cmdExportRecordset;
    QPushButton* cmdKillRecordset;
    QPushButton* cmdLinkMananger;

    // --- page 1 "Stammdaten" ------------------------------------------------
    QLineEdit* m_txtDefaultFeld;
    DBCombo* cboWertpapierArt;
    DBCombo* cboKaufboerse;
    QLineEdit* txtWKN;
    QLineEdit* txtAnzahl;
    DTPicker* DTPicker2;
    AmountBox* txtKaufpreis;
    AmountBox* txtAktuellerKurs;
    DBCombo* cboKursboerse;
    DBCombo* cboWaehrung;
    AmountBox* txt52WHoch;
    AmountBox* txtJahreshoch;
    QLineEdit* txtGewinnVerlust;
    DTPicker* DTPicker1;
    QLineEdit* txtKurszeit;
    AmountBox* txt52WTief;
    AmountBox* txtJahrestief;
    DTPicker* DTPicker3;
    DTPicker* DTPicker4;
    AmountBox* txtLetzterKurs;
    DTPicker* DTPicker5;
    AmountBox* txtVerkaufspreis;
    QLineEdit* txtErzielterSaldo;
    AmountBox* txtKauflimit;
    AmountBox* txtVerkauflimit;
    QLineEdit* txtDepotNr;
    DBCombo* cboDepotVerwalter;
    QCheckBox* chkImDepot;
    QCheckBox* chkVerkauft;
    QLineEdit* txtOnlineKursabfrage;
    QPushButton* cmdOnlineKursabfrage;
    QPushButton* cmdCurrencyInput;

    // --- page 2 "Unternehmensinfos" -----------------------------------------
    DBGrid* dbgrdUnternehmen;
    QLineEdit* txtUnternehmen;
    DBCombo* cboBranche;
    AmountBox* txtUmsatz;
    AmountBox* txtBilanzVolumene;
    DTPicker* DTPicker6;
    AmountBox* txtDividende;
    QLineEdit* Text15;
    DTPicker* DTPicker7;
    QLineEdit* Text11;
    QLineEdit* Text13;
    QPlainTextEdit* Text12;
    QPushButton* cmdUnternehmenNeu;
    QPushButton* cmdUnternehmenLoeschen;
    QPushButton* cmdLinkManagerWirtschaft;
    QPushButton* cmdKillUnternehmenRecordset;
    QPushButton* cmdExportUnternehmenRecordset;

    // --- page 3 "Depotverwalter" --------------------------------------------
    DBGrid* dbgrdBroker;
    QLineEdit* txtBroker;
    QLineEdit* Text18;
    QLineEdit* Text19;
    QLineEdit* Text21;
    QLineEdit* Text17;
    QLineEdit* Text27;
    QLineEdit* txtURL;
    QLineEdit* Text29;
    QLineEdit* Text20;
    QLineEdit* Text22;
    QPlainTextEdit* Text26;
    QPushButton* cmdNeuBroker;
    QPushButton* cmdKillBroker;
    QPushButton* cmdURLAufruf;
    QPushButton* cmdKillBrokerRecordset;
    QPushButton* cmdExportBrokerRecordset;

    // --- page 4 "Tabellen" --------------------------------------------------
    ControlArray<QRadioButton> optTabellenVerwaltung;
    QPushButton* cmdTabellenEditor;

    // --- page 5 "Multimedia" ------------------------------------------------
    QLineEdit* txtName2;
    QLineEdit* Text24;
    AmountBox* Text23;
    QLineEdit* Text25;
    QLineEdit* txtPfadZumBild;
    QLineEdit* txtPfadZurWav;
    QPushButton* cmdZeigeBild;
    QPushButton* cmdDruckeBild;
    QPushButton* cmdBildvonPlatte;
    QPushButton* cmdBildVomScanner;
    QPushButton* cmdKlangAbspielen;
    QPushButton* cmdKlangVonPlatte;
    QPushButton* cmdKlangAufnehmen;

    // --- page 6 "Auswertungen" ----------------------------------------------
    ControlArray<QRadioButton> optListeNummer;
    QCheckBox* chkDepots;
    QCheckBox* chkArt;
    QCheckBox* chkTitel;
    DBCombo* cboPapierart;
    DBCombo* cboTitel;
    DBCombo* cboDepot;
    QPushButton* cmdDruckVorschau;

    // --- the shown set and its sort -----------------------------------------
    bool mbSelectionBusy = false;
    RememberedSelection m_selection;   // what the list shows, for its sort and export
    QString msSortField;
    bool mbSortAscending = true;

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
    void cmdTabellenEditor_Click();
    void cmdExportRecordset_Click();
    void cmdKillRecordset_Click();
    void cmdZeigeBild_Click();
    void cmdDruckeBild_Click();
    void cmdBildvonPlatte_Click();
    void cmdBildVomScanner_Click();
    void cmdKlangAbspielen_Click();
    void cmdKlangVonPlatte_Click();
    void cmdKlangAufnehmen_Click();
    void SSTab1_OLEDragDrop(const QStringList& files);
    void cmdDruckVorschau_Click();

protected:
    void Form_Activate() override;
    QObject* imgLOGO() override;
    void LocalizeForm() override {}
    void SetUpForm() override;
    void PrintPreview() override { cmdDruckVorschau_Click(); }

private:
    QWidget* buildOverviewPage();
    QWidget* buildMasterPage();
    QWidget* buildCompanyPage();
    QWidget* buildManagerPage();
    QWidget* buildTablesPage();
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    void connectHandlers();
    void applyKeyRules();
    // The guarded call of the nine selection controls.
    void selectionChanged(QWidget* sender);
    void showSet(const db::QueryDef& query);
    void recomputeResults();
    void takeStoredPrices(qint64 depotId);
    basVelunda::RecordMedia media();
};
