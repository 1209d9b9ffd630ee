#pragma once
// The base of the two travel forms, the travel expenses and the drive book:
// the controls both have under the same names (the list page, the details'
// vehicle, times and business option, the cost page with its receipts and
// allowances, the tables, media and report pages), the state of the list,
// the receipts and a delete, and the wiring of the handlers both have.

#include "travel/ReceiptDialog.h"
#include "travel/ReceiptList.h"
#include "travel/TravelListSelection.h"
#include "travel/basTravelCost.h"

#include "services/records/DeleteTransaction.h"
#include "services/kit/ModuleFormBase.h"
#include "services/records/SelectionState.h"

#include "launch/PictureCommands.h"

#include "platform/ui/ControlArray.h"

#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>

class ComboBox;
class DBCombo;
class DBGrid;
class DTPicker;
class DataControl;
class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QHBoxLayout;
class QRadioButton;

namespace ReportLaunch {
struct Request;
}

namespace travelcost {

class OverviewChoices;

// What the two forms name differently in the handlers both have.
struct TravelNames {
    const char* data;                       // the form's data controls' prefix ("datTravelCost")
    const char* key;                        // the record's key field
    int linkModule;                         // the link manager's module number
    const char* form;                       // object name; the archives' prefix (+ "BildArchiv", "VideoArchiv")
    const char* caption;
    const char* droppedPictures;            // link query of pictures dropped on the tabs
    // The boxes whose texts head the picture and video archives, in the
    // archives' order (nullptr after the last).
    std::array<const char*, 3> archiveHeader;
    ReportLaunch::Request (*chart)();       // "Grafik nach Ausgabenarten"
    // Adds a receipt to the record (key) in the currency country's currency.
    std::optional<qint64> (*newCost)(const db::Database& database, qint64 record, qint32 currencyCountryID);
    const char* perDiemCaption;             // the per-diem dialog's caption
    bool perDiemAsAmount = false;           // the chosen per diem shown in the amount format
};

class TravelForm : public ModuleFormBase {
public:
    TravelForm(modules::Area area, OverviewSource& overview, const TravelNames& names);
    ~TravelForm() override;

    static QString DeleteReceiptText();   // the question before a receipt goes

    // The rates of the mileage and overnight allowances, and the user's own
    // data, named by the form.
    DataControl* m_mileageRates = nullptr;
    DataControl* m_overnightRates = nullptr;
    DataControl* m_userData = nullptr;
    // Rows both forms list, made by each under its own names: the
    // vehicles, the kinds and purposes of a trip or drive, and the
    // receipts of the shown record.
    DataControl* m_vehicles = nullptr;
    DataControl* m_kinds = nullptr;
    DataControl* m_purposes = nullptr;
    DataControl* m_destinations = nullptr;
    DataControl* m_receiptRows = nullptr;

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
    // The overview options, their "Alle" boxes and their lists (none for
    // option 0), under the form's names (BuildOverviewOptions).
    ControlArray<QRadioButton> m_overviews;
    ControlArray<QCheckBox> m_overviewAll;
    QList<ComboBox*> m_overviewLists;
    ControlArray<QRadioButton> optStationen;            // "Kostenübersicht" and "Belegliste"
    ControlArray<QRadioButton> optKostenart;            // 0..2
    ControlArray<QRadioButton> optKostenGeschaeftlich;  // 0 "Geschäftlich", 1 "Privat"
    QPushButton* cmdDruckvorschauKosten;
    QPushButton* cmdChart;

    basTravelCost::CurrencySettings m_currency;   // home factor, home currency, currency country
    // Off while the form's lists are filled or reset: their events then do nothing.
    bool m_listEventsOn = false;
    // What the list shows, for its sort and export; a header click outlives
    // a new choice.
    SelectionState m_selection{{.sortOutlivesSelection = true}};

protected:
    void Form_Activate() override;
    void PrintPreview() override { cmdDruckVorschau_Click(); }

    // The data controls both forms have, named with the form's prefix: the
    // rates of the mileage and overnight allowances, the user's own data.
    void addRatesAndUserData();
    // Connects the record, the tabs, the list and the buttons above to the
    // handlers below, and the business options to their bound box.
    void connectCommon();
    // Opens the lookup rows, shows the record again so its lists find their
    // entries, empties the date range and turns the list events on.
    void openLookups(std::initializer_list<DataControl*> lookups);
    // The list page's selection: setup without the controls both forms
    // have, and each pick list with the saved query it selects with.
    struct ListPick {
        const char* list;     // the pick list's name
        const char* query;
        bool byText = false;   // selects with the entry's text, not its key
    };
    void connectList(TravelListSelection::Setup setup, std::initializer_list<ListPick> picks);
    // The receipts of the record: setup without what both forms give alike
    // (the record, its key, the titles, the list, the guard); wires the buttons.
    void connectReceipts(ReceiptList::Setup setup);
    // "privat" and "geschäftlich" (optDetailsGeschaeftlich_0, _1), business first when asked.
    QHBoxLayout* businessOptions(bool businessFirst);
    // The options show the bound box: ticked is business, unticked private.
    void showBusinessOption();
    // The pick lists of the list page, in the order connectList was given them.
    QList<ComboBox*> listPicks() const;
    // The overview choices of the report page, the option chosen (0 when
    // none) and its list (none for option 0).
    OverviewChoices overviewChoices();
    int chosenOverview() const;
    ComboBox* chosenOverviewList() const;
    // Shows text in the boxes named that repeat a value of the record.
    void repeatIn(const QString& text, std::initializer_list<const char*> boxes);
    // The tables page with the lookup tables given (13 options).
    QWidget* buildTablesPage(const QList<standardpages::LookupTable>& tables);
    // Asks about each dependent that has rows, then deletes them in the
    // delete's transaction; a refusal or a failure cancels the delete.
    struct Dependent {
        const char* label;                               // "Beleg(e)"
        std::function<qint32()> count;
        std::function<int(const db::Database&)> remove;  // the error met, 0 for none
    };
    void deleteWithDependents(int& Action, const QList<Dependent>& dependents, const char* failure);

    // The guard of the buttons that need the record: none brings the
    // no-entry hint; otherwise the shown record is stored first.
    bool recordSaved();
    // The shown record's key; 0 when there is none.
    qint64 currentRecordId() const;
    // A receipt added to the shown record; nothing when it could not be added.
    std::optional<qint64> newReceipt();
    // What the receipt dialog is handed for a receipt of the shown record;
    // its "Neuer Beleg" adds to the same record.
    ReceiptDialog::Receipt receiptContext(qint64 kostenId);
    // The cost page's receipt grid (m_receiptGrid), named, showing receipts
    // in columns of those widths (twips), and the five receipt buttons
    // (cmdKostenNeu ...) added to buttons; the form places both.
    DBGrid* buildReceipts(const char* name, DataControl* receipts, const std::array<int, 4>& widths,
                          QBoxLayout* buttons);

    // A page other than the list came to the front: the form's own steps
    // for it, and the control that takes the focus (none: the focus stays).
    virtual QWidget* pageShown(int page) = 0;
    void datPando_Reposition() override = 0;
    virtual void datPando_Validate(int& Action, int& Save) = 0;
    virtual void cmdDetailsKfzDaten_Click() = 0;
    virtual void cmdDruckVorschau_Click() = 0;
    virtual void cmdDruckvorschauKosten_Click() = 0;
    virtual void optKostenGeschaeftlich_Click(int Index) = 0;
    // An overview's "Alle" box clicked; a form that reads a list afresh each time overrides.
    virtual void overviewAllClicked(int Index);

    basVelunda::RecordMedia m_media;   // the voice comment's commands
    // The transaction that deletes the record with its dependents: begun
    // once the questions were answered, ended when the record's row went.
    basVelunda::DeleteTransaction m_deleteTransaction;
    std::unique_ptr<ReceiptList> m_receipts;
    std::unique_ptr<TravelListSelection> m_list;
    DBGrid* m_receiptGrid = nullptr;

private:
    void SSTab1_Click(int previous) override;
    void dbgrdUebersicht_DblClick();
    void cmdKillRecordset_Click();
    void cmdExportRecordset_Click();
    void cmdBildarchiv_Click();
    void cmdVideoArchiv_Click();
    void openArchive(const char* kind);
    void SSTab1_OLEDragDrop(const QStringList& files);
    void cmdChart_Click();
    void cmdKostenVerpflegungsPausch_Click();

    TravelNames m_names;
    QList<ComboBox*> m_listPicks;
};

} // namespace travelcost
