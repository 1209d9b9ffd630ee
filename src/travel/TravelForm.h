#pragma once
// The base of the two travel forms, the travel expenses and the drive book:
// the controls both have under the same names (the list page, the details'
// vehicle, times and business option, the cost page with its receipts and
// allowances, the tables, media and report pages), the state of the list,
// the receipts and a delete, and the wiring of the handlers both have.

#include "travel/basTravelCost.h"

#include "services/DeleteTransaction.h"
#include "services/ModuleFormBase.h"
#include "services/SelectionState.h"

#include "launch/PictureCommands.h"

#include "platform/ui/ControlArray.h"

#include <QStringList>

#include <array>
#include <memory>

class DBCombo;
class DBGrid;
class DTPicker;
class DataControl;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace travelcost {

class ReceiptList;
class TravelListSelection;

class TravelForm : public ModuleFormBase {
public:
    using ModuleFormBase::ModuleFormBase;
    ~TravelForm() override;

    QLabel* lblFormTitle;
    // The rates of the mileage and overnight allowances, and the user's own
    // data, named by the form.
    DataControl* m_mileageRates = nullptr;
    DataControl* m_overnightRates = nullptr;
    DataControl* m_userData = nullptr;

    // --- page 0: the list and its selection ---------------------------------
    DBGrid* dbgrdUebersicht;
    QLineEdit* txtVon;
    QLineEdit* txtBis;
    QPushButton* cmdFindDate;
    QCheckBox* chkAuswahlAlle;
    QPushButton* cmdLinkMananger;
    QPushButton* cmdKillRecordset;
    QPushButton* cmdExportRecordset;

    // --- "Details" --------------------------------------------------------------
    DBCombo* cboKfz;
    QPushButton* cmdDetailsKfzDaten;
    ControlArray<QRadioButton> optDetailsGeschaeftlich;   // "privat", "geschäftlich"
    QCheckBox* chkDetailsGeschaeftlich;                   // bound; the options show it
    QPlainTextEdit* txtDetailsNotizen;
    DTPicker* DTPicker1;
    DTPicker* DTPicker2;
    QLineEdit* txtDetailsAbreiseUhrzeit;
    QLineEdit* txtDetailsKmStandAbreise;
    QLineEdit* txtDetailsKmStandAnkunft;

    // --- "Kosten" ---------------------------------------------------------------
    QLineEdit* txtKostenVon;
    QLineEdit* txtKostenBis;
    QLineEdit* txtKostenVorschuss;
    DBCombo* cboKostenKmGeldPausch;
    DBCombo* cboKostenUebernachtPausch;
    QLineEdit* txtVerpflegungsPausch;
    QPushButton* cmdKostenVerpflegungsPausch;
    QPushButton* cmdKostenNeu;
    QPushButton* cmdKostenLoeschen;
    QPushButton* cmdKostenBeleg;
    QPushButton* cmdKostenSummen;
    QPushButton* cmdKostenBuchen;

    // --- "Tabellen" -------------------------------------------------------------
    ControlArray<QRadioButton> optTabellenVerwaltung;   // 0..12
    QPushButton* cmdTabellenEditor;

    // --- "Multimedia" -----------------------------------------------------------
    QPushButton* cmdBildarchiv;
    QPushButton* cmdVideoArchiv;
    QLineEdit* txtPfadZurWav;
    QPushButton* cmdKlangAbspielen;
    QPushButton* cmdKlangAufnehmen;
    QPushButton* cmdKlangVonPlatte;

    // --- "Auswertungen" ---------------------------------------------------------
    QLineEdit* txtAuswVon;
    QLineEdit* txtAuswBis;
    QCheckBox* chkAuswDetail;
    QPushButton* cmdDruckvorschau;
    ControlArray<QRadioButton> optStationen;            // "Kostenübersicht" and "Belegliste"
    ControlArray<QRadioButton> optKostenart;            // 0..2
    ControlArray<QRadioButton> optKostenGeschaeftlich;  // 0 "Geschäftlich", 1 "Privat"
    QPushButton* cmdDruckvorschauKosten;
    QPushButton* cmdChart;

    basTravelCost::CurrencySettings m_currency;   // home factor, home currency, currency country
    // What the list shows, for its sort and export; a header click outlives
    // a new choice.
    SelectionState m_selection{{.sortOutlivesSelection = true}};

protected:
    // Connects the record, the tabs, the list and the buttons above to the
    // handlers below.
    void connectCommon();
    // The cost page's receipt grid, named, showing receipts in columns of
    // those widths (twips), and the five receipt buttons (cmdKostenNeu ...)
    // added to buttons; the form places both.
    DBGrid* buildReceipts(const char* name, DataControl* receipts, const std::array<int, 4>& widths,
                          QBoxLayout* buttons);

    virtual void SSTab1_Click(int PreviousTab) = 0;
    virtual void SSTab1_OLEDragDrop(const QStringList& files) = 0;
    virtual void datPando_Reposition() = 0;
    virtual void datPando_Validate(int& Action, int& Save) = 0;
    virtual void dbgrdUebersicht_DblClick() = 0;
    virtual void cmdLinkMananger_Click() = 0;
    virtual void cmdKillRecordset_Click() = 0;
    virtual void cmdExportRecordset_Click() = 0;
    virtual void cmdDetailsKfzDaten_Click() = 0;
    virtual void cmdKostenVerpflegungsPausch_Click() = 0;
    virtual void cmdBildarchiv_Click() = 0;
    virtual void cmdVideoArchiv_Click() = 0;
    virtual void cmdDruckVorschau_Click() = 0;
    virtual void cmdDruckvorschauKosten_Click() = 0;
    virtual void cmdChart_Click() = 0;
    virtual void optKostenGeschaeftlich_Click(int Index) = 0;

    basVelunda::RecordMedia m_media;   // the voice comment's commands
    // The transaction that deletes the record with its dependents: begun
    // once the questions were answered, ended when the record's row went.
    basVelunda::DeleteTransaction m_deleteTransaction;
    std::unique_ptr<ReceiptList> m_receipts;
    std::unique_ptr<TravelListSelection> m_list;
};

} // namespace travelcost
