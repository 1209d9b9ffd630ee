#include "modules/cashbook/basKasse.h"

#include "modules/cashbook/frmKasseBudget.h"

#include "services/kit/KeyedList.h"
#include "services/records/ModuleForm.h"
#include "services/settings/basConstants.h"

#include "platform/ErrorTrace.h"
#include "platform/db/Sql.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/StatusBar.h"
#include "platform/vb/Vb.h"

#include <QCryptographicHash>
#include <QHash>

#include <sqlite3.h>

#include <array>
#include <iterator>
#include <optional>

namespace basKasse {

namespace {

const QString kApp = QStringLiteral("VELUNDA");
const QString kSection = QStringLiteral("InternalKeys");
const char* const kOkShownProperty = "budgetCheckOkShown";

void setStatus(OverviewSource* overview, const QString& text)
{
    if (!overview)
        return;
    if (StatusBar* bar = overview->stsStatusBar())
        errortrace::Skip(lcUi(), [&] { bar->Panels(1).setText(text); }, "status panel 1");
}

// --- the budget check in one pass --------------------------------------------
//
// Each stored query qry...BudgetSUM_CRITICAL reads this year's vouchers and
// groups them by entry in a temporary b-tree; the three together read the
// year three times and sort it twice. The check only asks whether each lists
// a row, so it reads the year's vouchers once and adds them up per entry
// here, value by value in the order the queries' SUM adds them (date, then
// voucher number) and as SUM does, so every sum and comparison comes out as
// theirs to the last bit. Where a category meets an amount or a limit that
// is not a number, or a sum of whole numbers overflows, or a statement
// fails, that category's stored query answers instead.

const char* const kBudgetYearSql =
    "SELECT BelegTyp, Betrag, KontoID, EinnahmenartID, AusgabenartID FROM tblBeleg"
    " WHERE Belegdatum >= date('now', 'localtime', 'start of year')"
    " AND Belegdatum < date('now', 'localtime', 'start of year', '+1 year')"
    " ORDER BY Belegdatum, BelegID";

struct BudgetCategory {
    const char* query;    // the stored query listing the exceeded entries
    const char* limits;   // the category's entries with a limit: key, limit
    const char* line;
    int keyColumn;        // the entry's key among kBudgetYearSql's columns
    bool income;          // sums the incomes as booked, else the expenses negated
};

const BudgetCategory kBudgetCategories[] = {
    {"qryKontenBudgetSUM_CRITICAL", "SELECT KontoID, LimitBudget FROM tblKonten WHERE LimitBudget > 0",
     "- Überschreitung bei den Konten.", 2, false},
    {"qryEinnahmenartBudgetSUM_CRITICAL",
     "SELECT EinnahmenartID, LimitBudget FROM tblEinnahmenart WHERE LimitBudget > 0",
     "- Überschreitung bei den Einnahmenarten.", 3, true},
    {"qryAusgabenartBudgetSUM_CRITICAL",
     "SELECT AusgabenartID, LimitBudget FROM tblAusgabenart WHERE LimitBudget > 0",
     "- Überschreitung bei den Ausgabenarten.", 4, false},
};
constexpr int kBudgetCategoryCount = int(std::size(kBudgetCategories));

// A number as SQL holds it: a whole number or a floating-point one.
struct BudgetNumber {
    bool whole = true;
    qint64 integer = 0;
    double real = 0;
};

// SUM as SQL forms it: whole numbers add up exactly while only whole numbers
// came; beside that every value goes into a floating-point sum, which is the
// result once any other number came. No value gives 0, as the queries'
// COALESCE makes of SUM's NULL.
struct BudgetSum {
    qint64 integer = 0;
    double real = 0;
    bool approx = false;
    bool overflow = false;   // SUM fails the statement

    // False for a value that is not a number; NULL adds nothing.
    bool add(sqlite3_stmt* row, int column)
    {
        switch (sqlite3_column_type(row, column)) {
        case SQLITE_NULL:
            return true;
        case SQLITE_INTEGER: {
            const qint64 v = sqlite3_column_int64(row, column);
            real += double(v);
            if (!approx && __builtin_add_overflow(integer, v, &integer))
                approx = overflow = true;
            return true;
        }
        case SQLITE_FLOAT:
            real += sqlite3_column_double(row, column);
            approx = true;
            return true;
        default:
            return false;
        }
    }
    BudgetNumber value(bool negated) const
    {
        if (approx)
            return {false, 0, negated ? -real : real};
        return {true, negated ? -integer : integer, 0};
    }
};


bool budgetGreater(const BudgetNumber& a, const BudgetNumber& b)
{
    if (a.whole && b.whole)
        return a.integer > b.integer;
    if (!a.whole && !b.whole)
        return a.real > b.real;
    return a.whole ? db::sql::CompareIntegerToReal(a.integer, b.real) > 0
                   : db::sql::CompareIntegerToReal(b.integer, a.real) < 0;
}

// Steps through sql, handing each row to onRow until it returns false; false
// when the statement fails.
template <class OnRow>
bool forEachBudgetRow(sqlite3* handle, const char* sql, OnRow&& onRow)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    int rc = SQLITE_ROW;
    bool going = true;
    while (going && (rc = sqlite3_step(st)) == SQLITE_ROW)
        going = onRow(st);
    sqlite3_finalize(st);
    return !going || rc == SQLITE_DONE;
}

// The stored budget queries as the program writes them: names and SQL of
// qry...BudgetSUM and qry...BudgetSUM_CRITICAL, in name order, each name and
// text on a line of its own, as SHA-1. The one pass adds up what these say.
constexpr const char* kBudgetQueriesSha1 = "78f87c0b287f29e277292cbf9d17e35836460471";

// True when the file's stored budget queries are the program's own; a file
// whose queries were changed is answered by them.
bool budgetQueriesAsWritten(sqlite3* handle)
{
    QByteArray text;
    const bool read = forEachBudgetRow(handle,
        "SELECT Name, SQL FROM MSysQueries WHERE Name IN ('qryAusgabenartBudgetSUM',"
        " 'qryAusgabenartBudgetSUM_CRITICAL', 'qryEinnahmenartBudgetSUM', 'qryEinnahmenartBudgetSUM_CRITICAL',"
        " 'qryKontenBudgetSUM', 'qryKontenBudgetSUM_CRITICAL') ORDER BY Name",
        [&](sqlite3_stmt* row) {
            for (int column : {0, 1}) {
                if (!text.isEmpty())
                    text += '\n';
                text += QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                                   sqlite3_column_bytes(row, column));
            }
            return true;
        });
    return read && QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex() == kBudgetQueriesSha1;
}

// Per category whether an entry is over its limit, from one pass over this
// year's vouchers; nothing for a category its stored query must answer.
std::array<std::optional<bool>, kBudgetCategoryCount> budgetVerdictsInOnePass(sqlite3* handle)
{
    std::array<std::optional<bool>, kBudgetCategoryCount> verdicts;
    // From 3.43 on, the database's SUM compensates the rounding of each
    // addition; the sums here are added plainly, as it did before.
    if (!handle || sqlite3_libversion_number() >= 3043000 || !budgetQueriesAsWritten(handle))
        return verdicts;
    std::array<QHash<qint64, BudgetSum>, kBudgetCategoryCount> sums;
    std::array<bool, kBudgetCategoryCount> refused{};
    const bool read = forEachBudgetRow(handle, kBudgetYearSql, [&](sqlite3_stmt* row) {
        // BelegTyp = 0 holds for the number 0 only; NULL and text are expenses.
        const int kind = sqlite3_column_type(row, 0);
        const bool income = (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT) && sqlite3_column_double(row, 0) == 0;
        for (int c = 0; c < kBudgetCategoryCount; ++c) {
            const BudgetCategory& category = kBudgetCategories[c];
            // Only a whole number equals an entry's key.
            if (category.income != income || refused[c] || sqlite3_column_type(row, category.keyColumn) != SQLITE_INTEGER)
                continue;
            refused[c] = !sums[c][sqlite3_column_int64(row, category.keyColumn)].add(row, 1);
        }
        return true;
    });
    if (!read)
        return verdicts;
    for (int c = 0; c < kBudgetCategoryCount; ++c) {
        const BudgetCategory& category = kBudgetCategories[c];
        if (refused[c])
            continue;
        bool exceeded = false;
        bool answered = true;
        const bool limitsRead = forEachBudgetRow(handle, category.limits, [&](sqlite3_stmt* row) {
            const auto it = sums[c].constFind(sqlite3_column_int64(row, 0));
            if (it == sums[c].constEnd())
                return true;   // nothing booked: 0 stays under a limit over 0
            BudgetNumber limit;
            if (sqlite3_column_type(row, 1) == SQLITE_INTEGER)
                limit.integer = sqlite3_column_int64(row, 1);
            else if (sqlite3_column_type(row, 1) == SQLITE_FLOAT)
                limit = {false, 0, sqlite3_column_double(row, 1)};
            else
                answered = false;
            answered = answered && !it->overflow;
            exceeded = answered && budgetGreater(it->value(!category.income), limit);
            return answered && !exceeded;
        });
        if (limitsRead && answered)
            verdicts[c] = exceeded;
    }
    return verdicts;
}

} // namespace

bool BudgetCheckInOnePass(const db::Database& database)
{
    sqlite3* handle = database ? database.handle() : nullptr;
    return handle && sqlite3_libversion_number() < 3043000 && budgetQueriesAsWritten(handle);
}

QStringList BudgetCheckStatements()
{
    QStringList statements{QString::fromLatin1(kBudgetYearSql)};
    for (const BudgetCategory& c : kBudgetCategories)
        statements << QString::fromLatin1(c.limits);
    return statements;
}

void UseDialogFont(QWidget* dialog)
{
    QFont small = dialog->font();
    small.setPointSizeF(8);
    dialog->setFont(small);
}

Lookups::Lookups(QObject* dialog, const char* incomeName)
{
    const struct { DataControl*& into; const char* name; const char* query; } lookups[] = {
        {datAusgabenArt, "datAusgabenArt", "qryAusgabenart"},
        {datEinnahmenArt, incomeName, "qryEinnahmenart"},
        {datKonten, "datKonten", "qryKonten"}};
    for (const auto& l : lookups) {
        l.into = new DataControl(QString::fromLatin1(l.name), dialog);
        l.into->setRecordSource(QString::fromLatin1(l.query));
    }
}

void Lookups::load()
{
    for (DataControl* c : {datAusgabenArt, datEinnahmenArt, datKonten}) {
        c->setDatabaseName(basConstants::gsDBPath);
        errortrace::Skip(lcUi(), [&] { c->Refresh(); }, c->objectName());
    }
}

void Lookups::fill(ComboBox* expenseTypes, ComboBox* incomeTypes, ComboBox* accounts, bool makeVisible)
{
    const struct { DataControl* rows; ComboBox* list; KeyList& keys; const char* text; const char* key; } lists[] = {
        {datAusgabenArt, expenseTypes, aAusgabenartID, "Ausgabenart", "AusgabenartID"},
        {datEinnahmenArt, incomeTypes, aEinnahmenartID, "Einnahmenart", "EinnahmenartID"},
        {datKonten, accounts, aKontoID, "Konto", "KontoID"}};
    for (const auto& k : lists)
        keyedlist::Fill(k.list, k.keys, {k.rows, QString::fromLatin1(k.text), QString::fromLatin1(k.key)}, makeVisible);
}

vb::Currency SignedAmount(qint16 belegTyp, vb::Currency entered)
{
    return belegTyp == 0 ? entered : -entered;
}

bool BudgetCheckSwitchedOn()
{
    return settings::GetSetting(kApp, kSection, kBudgetSettingKey, QStringLiteral("0")).trimmed()
           == QLatin1String("1");
}

void SetBudgetCheckSwitchedOn(bool on)
{
    settings::SaveSetting(kApp, kSection, kBudgetSettingKey, on ? QStringLiteral("1") : QStringLiteral("0"));
}

QString BudgetExceedanceMessage(const db::Database& database)
{
    const auto verdicts = budgetVerdictsInOnePass(database ? database.handle() : nullptr);
    QString message;
    for (int i = 0; i < kBudgetCategoryCount; ++i) {
        const BudgetCategory& c = kBudgetCategories[i];
        bool exceeded = verdicts[i].value_or(false);
        if (!verdicts[i])
            errortrace::Skip(lcUi(), [&] {
                db::Recordset rs = database.OpenRecordset(QString::fromLatin1(c.query), db::dbOpenSnapshot);
                exceeded = !rs.IsEOF();
                rs.Close();
            }, c.query);
        if (!exceeded)
            continue;
        if (message.isEmpty())
            message = QStringLiteral("Es wurden Überschreitungen in folgenden Kategorien festgestellt: \r\r");
        message += QString::fromUtf8(c.line) + QLatin1Char('\r');
    }
    return message;
}

void CheckBudgets(FormLifecycle& kasse, OverviewSource* overview)
{
    setStatus(overview, QStringLiteral("Es werden die Budgets und Limits überprüft"));
    QString message;
    errortrace::Skip(lcUi(), [&] {
        message = BudgetExceedanceMessage(db::OpenDatabase(basConstants::gsDBPath));
    }, "budget check");
    if (!message.isEmpty()) {
        if (!kasse.Caption().startsWith(QLatin1String("..."))) {
            kasse.SetCaption(QStringLiteral("...") + kasse.Caption());
            frmKasseBudget::Open(message, kasse.Widget());
        }
    } else if (!kasse.Widget()->property(kOkShownProperty).toBool()) {
        // Said once per opening of the cash book: the check runs at every
        // activation, and a box after every closed dialog is only noise.
        kasse.Widget()->setProperty(kOkShownProperty, true);
        Dialogs::MsgBox(QStringLiteral("Es wurde keine Überschreitung der Budgets und Limits festgestellt."),
                        Msg::Information);
    }
    setStatus(overview, QStringLiteral("Bereit."));
}

} // namespace basKasse
