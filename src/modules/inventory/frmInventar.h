#pragma once
// The household inventory's module form: one item at a time on a copy of
// the overview's cursor, with its master data, proofs and service company,
// the household's damage claims, the lookup tables, the item's picture and
// voice comment and the inventory lists, on six tab pages (page 0, the item
// list with its selections, stays hidden).

#include "services/kit/ModuleFormBase.h"

#include "launch/PictureCommands.h"

#include "platform/ui/ControlArray.h"

class AmountBox;
class DBCombo;
class DBGrid;
class DTPicker;
class DataControl;
class ReportPage;
class SelectionPage;

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmInventar : public ModuleFormBase {
public:
    explicit frmInventar(OverviewSource& overview);
    ~frmInventar() override;

    DataControl* datKategorie;
    DataControl* datStandort;
    DataControl* datVersicherungsGesellschaften;
    DataControl* datHaushaltsSchaeden;

    // --- page 0 "Mein gesamtes Inventar" ---------------------------------------
    SelectionPage* m_list;   // the shown items, their choices and sort
    QPushButton* cmdSchadensuebersicht;

    // --- page 1 "Stammdaten" ----------------------------------------------------
    AmountBox* txtEKPreis;
    AmountBox* txtZeitwert;
    DTPicker* DTPicker1;
    DTPicker* DTPicker5;

    // --- page 2 "Nachweise" -----------------------------------------------------
    QLineEdit* txtEinkaufsrechnung;
    DTPicker* DTPicker2;
    ControlArray<QRadioButton> optArchiviertAls;   // 0..2
    QLineEdit* lblArchiviertAls;                   // hidden, bound to ArchiviertAls

    // --- page 3 "Schäden" -------------------------------------------------------
    ControlArray<QRadioButton> optAlleSchaeden;    // 0 list, 1 details
    QPushButton* cmdSchadenUpdate;
    QGroupBox* fraSchadenuebersicht;
    QGroupBox* fraSchadenDetails;
    DBGrid* dbgrdDamages;
    QPushButton* cmdNeuerSchaden;
    QPushButton* cmdSchadenLoeschen;
    QPushButton* cmdKillSchadenRecordset;
    QPushButton* cmdExportSchadenRecordset;
    QLineEdit* txtVersSchaden;
    DTPicker* DTPicker3;
    DTPicker* DTPicker4;

    // --- page 4 "Tabellen" ------------------------------------------------------
    QPushButton* cmdTabellenEditor;

    // --- page 5 "Multimedia" ----------------------------------------------------
    QLineEdit* txtName2;
    basVelunda::RecordMedia m_media;

    // --- page 6 "Auswertungen" --------------------------------------------------
    ReportPage* m_reports;
    QCheckBox* chkStandortAlle;
    QCheckBox* chkKategorienAlle;
    QCheckBox* chkGarantieAbgelaufen;
    DBCombo* cboStandortListe;
    DBCombo* cboKategorienListe;
    QPushButton* cmdDruckVorschau;

    // Handlers.
    void SSTab1_Click(int PreviousTab) override;
    void datPando_Reposition() override;
    void optArchiviertAls_Click(int Index);
    void cmdSchadensuebersicht_Click();
    void optListeNummer_Click(int Index);
    void cmdDruckVorschau_Click();

    void optAlleSchaeden_Click(int Index);
    void dbgrdDamages_DblClick();
    void cmdNeuerSchaden_Click();
    void cmdSchadenLoeschen_Click();
    void cmdKillSchadenRecordset_Click();
    void cmdSchadenUpdate_Click();
    void datHaushaltsSchaeden_Reposition();

protected:
    void SetUpForm() override;
    void RefreshLists() override;
    void Form_Activate() override;

private:
    QWidget* buildListPage();
    QWidget* buildMasterPage();
    void buildPurchaseFrames(QGridLayout* g);
    QWidget* buildProofPage();
    QGroupBox* buildProofFrame();
    QWidget* buildDamagePage();
    QGroupBox* buildDamageList();
    QGroupBox* buildDamageDetails();
    QWidget* buildTablesPage();
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    void connectHandlers();
    void connectDamageHandlers();

    bool hasDamages() const;
    void showDamageList(bool list);
    QWidget* firstOfPage(int page) const;

};
