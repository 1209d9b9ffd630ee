#pragma once
// The receipts of the record a travel form shows (a trip, a drive): the
// list on its cost page and what the list's buttons do alike on every such
// form. The form keeps what differs: how a receipt is added and shown, and
// which sums and texts it uses.

#include "travel/basTravelCost.h"

#include "launch/PictureCommands.h"
#include "launch/StandardPages.h"

#include "platform/ui/KeyRules.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class AmountBox;
class DBCombo;
class DBGrid;
class ModuleFormBase;
class DataControl;
class QPushButton;
class QWidget;

class QGridLayout;

namespace travelcost {

// The lookup tables the receipts use, for a tables page, with the tag the
// table editor files them under ("RK", "DB"): currencies, accounts, kinds
// and purposes of expenses, countries; and the currency conversion.
QList<standardpages::LookupTable> ReceiptTables(const char* tag);
standardpages::LookupTable ConversionTable(const char* tag);

// The four columns of a cost page's receipt grid (date, kind, amount,
// booked), with those widths in twips; the grid shows, never edits.
void AddReceiptColumns(DBGrid* grid, const std::array<int, 4>& widths);

// The cost page's buttons "Neu", "Löschen", "Beleg", "Summen", "Buchen"
// (cmdKostenNeu, cmdKostenLoeschen, cmdKostenBeleg, cmdKostenSummen, cmdKostenBuchen).
std::array<QPushButton*, 5> ReceiptButtons();

// The allowances and the advance of a trip or drive on its cost page, bound
// to the record's fields: txtKostenVorschuss (Vorschuss), txtVerpflegungsPausch
// (VerpflegungsPausch, set only by the per-diem dialog behind
// cmdKostenVerpflegungsPausch), cboKostenKmGeldPausch (KmGeldPauschID) and
// cboKostenUebernachtPausch (UebernachtPauschID). All show amounts in the
// travel forms' amount format; the advance takes advanceKeys and is checked
// as an amount when it loses the focus. The form places them.
struct Allowances {
    AmountBox* advance = nullptr;
    AmountBox* perDiem = nullptr;
    QPushButton* choosePerDiem = nullptr;
    DBCombo* mileage = nullptr;
    DBCombo* overnight = nullptr;
};
Allowances BuildAllowances(DataControl* record, DataControl* mileageRows, DataControl* overnightRows,
                           const QList<KeyRule::Rule>& advanceKeys);

// Places the allowances one a row of grid from row on, in the order given:
// the caption across columns 0 and 1, the box in column 2 (the per-diem
// button beside it in 3, the lists across 2 and 3).
enum class Allowance { PerDiem, Mileage, Overnight, Advance };
void PlaceAllowances(QGridLayout* grid, const Allowances& allowances, int row, const QList<Allowance>& order);

class ReceiptList {
public:
    struct Setup {
        DataControl* record = nullptr;       // the trips or drives
        DataControl* receipts = nullptr;     // the shown record's receipts
        QString receiptsOfRecord;            // saved query: the receipts of SelectedParameterID
        QString bookQuery;                   // saved query of all receipts, for the cash book
        std::function<qint64()> recordId = {};    // the trip or drive shown
        QString noReceiptText;               // said when a button needs a receipt and none is chosen
        QString deleteQuestion;
        bool bookTellsNoReceipt = true;      // "Buchen" without a receipt says so (else nothing)
        std::function<QString()> title = {};     // of the messages
        DBGrid* list = nullptr;              // the records' list, drawn again after a change
        QWidget* opener = nullptr;           // of the cash book's voucher dialog
        // What differs between the forms.
        std::function<bool()> recordSaved = {};                   // guard of every button
        std::function<std::optional<qint64>()> newReceipt;    // adds one to the shown record
        std::function<void(qint64 kostenId, bool added)> open;   // the receipt dialog
        std::function<void(bool toFirst)> afterChange;       // after the dialog or a booking
        // The record's sums computed in the database and read back, and their message.
        basTravelCost::TripTotals (*sum)(const db::Database& database, qint64 recordId) = nullptr;
        QString (*totalsText)(const basTravelCost::TripTotals& totals) = nullptr;
    };

    explicit ReceiptList(Setup setup) : m_setup(std::move(setup)) {}

    // Connects the cost page's five buttons (ReceiptButtons' order).
    void wire(const std::array<QPushButton*, 5>& buttons);

    // The start of the form's reposition handler; false when the handler
    // stops: a record being added, no record at all (the voice button off,
    // no receipts shown), or stepped back onto the records. Otherwise the
    // voice button follows the record shown.
    bool followRecord(ModuleFormBase& form, const basVelunda::RecordMedia& voice);
    // Reads the shown record's receipts again.
    void show();
    // Computes the shown record's sums in the database.
    void recalculate();
    // Adds a receipt (newReceipt) between two readings and makes it the current one.
    std::optional<qint64> add();
    // The current receipt's KostenID; nothing when there is none, after
    // the no-receipt message when tell is set.
    std::optional<qint64> chosen(bool tell) const;
    // After the receipt dialog or a booking: the receipts read again, the
    // first one current when toFirst, the grid drawn again.
    void reshow(bool toFirst, DBGrid* grid);

private:
    void addClicked();
    void openClicked();
    void deleteClicked();
    void totalsClicked();
    void bookClicked();
    // Deletes the current receipt once the question was answered Yes (a
    // failure is shown) and moves to the last one. False when it was kept.
    bool removeChosen();

    Setup m_setup;
};

} // namespace travelcost
