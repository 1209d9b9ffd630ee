#pragma once
// Shared procedures of the cash book's dialogs: filling the pick lists of
// expense types, income types and accounts with their parallel key lists,
// the sign rule of amounts, and the budget check the cash book runs when
// its window is activated.

#include "services/kit/KeyedList.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Vb.h"

#include <QList>
#include <QString>
#include <QStringList>

class ComboBox;
class DataControl;
class FormLifecycle;
class OverviewSource;
class QObject;
class QWidget;

namespace basKasse {

// A key list: element i is the key of list entry i.
using KeyList = keyedlist::KeyList;

// The lookups of a cash-book dialog: expense types, income types and
// accounts, data controls of the dialog read when it loads, and the three
// lists filled from them with a key list each.
struct Lookups {
    explicit Lookups(QObject* dialog, const char* incomeName = "datEinnahmenArt");
    // Reads the three from the program database; a lookup that fails stays empty.
    void load();
    // makeVisible shows each list that received rows (the voucher dialogs);
    // the planned-transaction dialog leaves that to its income/expense switch.
    void fill(ComboBox* expenseTypes, ComboBox* incomeTypes, ComboBox* accounts, bool makeVisible = true);

    DataControl* datAusgabenArt;
    DataControl* datEinnahmenArt;
    DataControl* datKonten;
    KeyList aAusgabenartID, aEinnahmenartID, aKontoID;
};

// Sign rule: an income (BelegTyp 0) is stored as entered, anything else
// negated.
vb::Currency SignedAmount(qint16 belegTyp, vb::Currency entered);

// The small font the cash book's dialogs are laid out for, so their texts
// fit the places the layout gives them.
void UseDialogFont(QWidget* dialog);

// --- budgets ---------------------------------------------------------------

inline const QString kBudgetSettingKey = QStringLiteral("Check Budgets on Finance Start");

// True when the setting "Check Budgets on Finance Start" reads 1.
bool BudgetCheckSwitchedOn();
void SetBudgetCheckSwitchedOn(bool on);

// The warning the budget check gives: "" when no category has an entry over
// its limit, otherwise the heading and one line per exceeded category
// (accounts, income types, expense types), each ended by a carriage return.
// The check reads this year's vouchers once and adds them up per entry, as
// the stored queries qry...BudgetSUM_CRITICAL do; a category with a value
// that is not a number, or whose statement fails, asks its stored query (so
// does every category where the database's SUM rounds in another way, or
// where the file's stored budget queries are not the program's own).
QString BudgetExceedanceMessage(const db::Database& database);

// True when the check adds up the year itself: the file's stored budget
// queries are the program's own (a changed one answers for itself) and the
// database's SUM adds as the check does.
bool BudgetCheckInOnePass(const db::Database& database);

// The statements the check runs: this year's vouchers, then each category's
// entries with a limit (for the benchmark's bare baseline).
QStringList BudgetCheckStatements();

// The budget check of the cash book's window, run at every activation when
// switched on (the caller asks BudgetCheckSwitchedOn). The first time it finds
// an exceedance it puts "..." in front of kasse's caption and opens the budget
// dialog with the warning; while the caption begins with "..." it opens
// nothing more. Without an exceedance it says so in an information box.
// Status panel 1 of the overview's window shows the progress.
void CheckBudgets(FormLifecycle& kasse, OverviewSource* overview);

} // namespace basKasse
