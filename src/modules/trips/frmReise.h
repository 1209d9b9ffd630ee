#pragma once
// The trip archive's module form: one holiday trip at a time on a copy of
// the overview's cursor, with its booking data, eight cost items and their
// total, four comments with ratings, the lookup tables, its media and the
// trip lists, on seven tab pages (page 0, the trip list, stays hidden).

#include "modules/cashbook/basKasse.h"
#include "modules/trips/basReise.h"

#include "services/DeleteTransaction.h"
#include "services/ModuleFormBase.h"

#include "launch/PictureCommands.h"

#include "platform/db/Database.h"
#include "platform/ui/ControlArray.h"

#include <QString>

class AmountBox;
class ComboBox;
class DBCombo;
class DBGrid;
class DTPicker;
class DataControl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmReise : public ModuleFormBase {
public:
    explicit frmReise(OverviewSource& overview);
    ~frmReise() override;

    DataControl* datPando() override { return m_datPando; }
    SSTab* SSTab1() override { return m_tabs; }
    QLineEdit* txtDefaultFeld(int = 0) override { return m_txtDefaultFeld; }

    // --- data controls ----------------------------------------------------
    DataControl* m_datPando;
    DataControl* datLand;
    DataControl* datUrlaubsArt;
    DataControl* datReiseArt;
    DataControl* datHotelLeistung;
    DataControl* datReiseBewertung;
    DataControl* datInfoQuelleAdressen;
    DataControl* datInfoQuelle;

    SSTab* m_tabs;
    QLabel* m_imgLOGO;
    QLabel* lblFormTitle;

    // --- page 0 "Übersicht" -------------------------------------------------
    DBGrid* dbgrdUebersicht;
    QPushButton* cmdKillRecordset;
    QPushButton* cmdExportRecordset;
    QPushButton* cmdLinkMananger;
    ComboBox* cboUrlaubsArt;
    ComboBox* cboAuswahlLand;
    ComboBox* cboReiseArt;
    ComboBox* cboInfoQuelle;
    QCheckBox* chkNochNichtGebucht;
    QCheckBox* chkAuswahlAlle;

    // --- page 1 "Stammdaten" -------------------------------------------------
    QLineEdit* m_txtDefaultFeld;
    DBCombo* cboQuelle;
    QLineEdit* txtReiseziel;
    DBCombo* DBCombo2;
    DBCombo* DBCombo3;
    DBCombo* DBCombo4;
    QLineEdit* txtGebuchtBei;
    DTPicker* DTPicker1;
    QLineEdit* txtReiseVeranstalter;
    QLineEdit* txtVersicherung;
    QLineEdit* txtUnterkunftBuchung;
    DBCombo* DBCombo5;
    DTPicker* DTPicker2;
    DTPicker* DTPicker3;
    QLineEdit* txtDauer;
    QPushButton* cmdReiseDoku;

    // --- page 2 "Kosten" -----------------------------------------------------
    AmountBox* txtPauschalpreis;
    AmountBox* txtFahrtkosten;
    AmountBox* txtUnterkunft;
    AmountBox* txtVergnuegen;
    AmountBox* txtVersicherungen;
    AmountBox* txtAusruest;
    AmountBox* txtVerpflegung;
    AmountBox* txtSonstiges;
    QLineEdit* txtGesamtkosten;
    QPushButton* cmdGeplanteZahlung;

    // --- page 3 "Beschreibungen" ------------------------------------------------
    QPlainTextEdit* txtAnUndAbreise;
    QPlainTextEdit* txtReisezielLandUmgebung;
    QPlainTextEdit* txtUnterkunftVerpflegung;
    QPlainTextEdit* txtSonstiges2;
    QPushButton* cmdReiseNotiz;
    QPushButton* cmdZielNotiz;
    QPushButton* cmdUnterkunftNotiz;
    QPushButton* cmdSonst2Notiz;
    DBCombo* cboAnAbreiseBewertung;
    DBCombo* cboReiseZielBewertung;
    DBCombo* cboUnterkunftBewertung;
    DBCombo* cboSonstigesBewertung;
    DBCombo* cboGesamtBewertung;

    // --- page 4 "Tabellen" ----------------------------------------------------
    ControlArray<QRadioButton> optTabellenVerwaltung;   // 0..5
    QPushButton* cmdTabellenEditor;

    // --- page 5 "Multimedia" --------------------------------------------------
    QLineEdit* txtMultimediaTitel;
    QLineEdit* Text8;
    QLineEdit* Text1;
    QPushButton* cmdBildarchiv;
    QPushButton* cmdVideoArchiv;
    QPushButton* cmdAddMultiplePictures;
    QLineEdit* txtPfadZurWav;
    QPushButton* cmdKlangAbspielen;
    QPushButton* cmdKlangVonPlatte;
    QPushButton* cmdKlangAufnehmen;

    // --- page 6 "Auswertungen" ------------------------------------------------
    ControlArray<QRadioButton> optListeNummer;              // 0..6
    ControlArray<QRadioButton> optAlleReisenUebers_Detail;  // 0 "Übersicht", 1 "Detail"
    QCheckBox* chkAlleLaender;
    QCheckBox* chkAlleUrlaubsarten;
    QCheckBox* chkAlleReisearten;
    DBCombo* cboLaenderReport;
    DBCombo* cboUrlaubsartReport;
    DBCombo* cboReiseartenReport;
    QPushButton* cmdDruckVorschau;

    // --- form state -------------------------------------------------------------
    RememberedSelection m_selection;   // what the trip list shows, for its sort and export
    QString sSortField;
    bool bSortAscending = true;
    // The keys of the selection lists' entries, entry i with key i.
    basKasse::KeyList aUrlaubsartIDs;
    basKasse::KeyList aReiselandIDs;
    basKasse::KeyList aReiseartIDs;

    void SumTripCosts();
    QList<AmountBox*> amountBoxes() const;

    // Handlers.
    void FillSelectionCombos();
    void selectByList(ComboBox* list);
    void chkAuswahlAlle_Click();
    void chkNochNichtGebucht_Click();
    void dbgrdUebersicht_HeadClick(int ColIndex);
    void SSTab1_Click(int PreviousTab);
    void datPando_Reposition();
    void datPando_Validate(int& Action, int& Save);
    void durationChanged();
    void cmdExportRecordset_Click();
    void cmdKillRecordset_Click();
    void cmdLinkMananger_Click();
    void cmdReiseDoku_Click();
    void cmdGeplanteZahlung_Click();
    void zoom(QPlainTextEdit* box);
    void cmdTabellenEditor_Click();
    void cmdBildarchiv_Click();
    void cmdVideoArchiv_Click();
    void cmdKlangAbspielen_Click();
    void cmdKlangVonPlatte_Click();
    void cmdKlangAufnehmen_Click();
    void SSTab1_OLEDragDrop(const QStringList& files);
    void optListeNummer_Click(int Index);
    void cmdDruckVorschau_Click();

protected:
    QObject* imgLOGO() override;
    void SetUpForm() override;
    void RefreshLists() override;
    void PrintPreview() override { cmdDruckVorschau_Click(); }
    void Form_Activate() override;

private:
    void buildFrame();
    QWidget* buildListPage();
    QWidget* buildMasterPage();
    QWidget* buildCostsPage();
    QWidget* buildCommentsPage();
    QWidget* buildTablesPage();
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    void connectHandlers();

    bool hasTrip() const;
    qint64 currentTripId() const;
    basVelunda::RecordMedia media();
    void openTripArchive(const QString& formName);
    // Makes the rows of the selection (or sort) the form's trips.
    void showTrips(const db::QueryDef& query);
    void clearSelectionControls(const QObject* except);
    void selectByBox(QCheckBox* box, basReise::SelectionKind kind);

    // The transaction that deletes a trip with its archive links: begun in
    // Validate, ended when the trip row went (or did not).
    basVelunda::DeleteTransaction m_deleteTransaction;
};
