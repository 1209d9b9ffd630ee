#pragma once
// The travel-expense rules that both the travel expenses and the drive book
// use: the traveller's settings row and its current-currency rule, the
// conversion of receipt amounts between a currency and the home currency,
// the amount check of the input boxes and the setting-up of a new receipt.

#include "platform/db/Database.h"
#include "platform/ui/Msg.h"
#include "platform/vb/Vb.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

class QLineEdit;
class QWidget;

namespace basTravelCost {

// --- settings row and current currency country -----------------------------

// True when the alternative country applies on that day: the box is ticked
// and start <= today <= end, both ends inclusive. The bounds are compared as
// stored (a time of day included) against today at 00:00; an empty bound
// counts as day 0 (30 December 1899), so an empty end never holds and an
// empty start sets no lower bound.
bool AlternativePeriodHolds(const QVariant& check, const QVariant& start, const QVariant& end, QDate today);

// The settings row UserID 1 of qryTravelCostUserData, positioned on it. A
// missing row is made with nothing but UserID 1: always, or with
// onlyWhenEmpty only when the data hold no row at all. created tells whether
// it was made. NoMatch() is true when no row UserID 1 could be found.
db::Recordset OpenSettingsRow(const db::Database& database, bool onlyWhenEmpty = false, bool* created = nullptr);

// The values the receipt and per-diem dialogs start from.
struct CurrencySettings {
    double homeFactor = 0;      // HFaktor
    QString homeCurrency;       // HWaehrung
    qint32 currencyCountryID = 0;
};

// Reads the row UserID 1 of qryTravelCostUserData (creating it with nothing
// but UserID 1 when it is missing) and updates settings: an empty field
// leaves its value as it was. Shows the four-line settings hint when the row
// was missing or names no home currency, with hintIcon (a Msg icon; the
// drive book warns with the critical one). Failing steps are skipped.
void GetUserCurrencySettings(const db::Database& database, CurrencySettings& settings,
                             QDate today = QDate::currentDate(), int hintIcon = Msg::Information);

// The hint shown when the settings are missing or incomplete.
QString SettingsHintText();

// --- conversion --------------------------------------------------------------

// amount x multiplier / divisor, held to two decimals (the amount format
// "#######0.00"). Nothing when the divisor is 0, when a factor is 0 (a
// currency without a usable factor) or the result does not fit an amount.
std::optional<vb::Currency> ConvertAmount(vb::Currency amount, double multiplier, double divisor);

// The home value of an amount paid in a currency with that factor.
std::optional<vb::Currency> ToHome(vb::Currency paid, double currencyFactor, double homeFactor);
// The value in a currency of a stored home amount.
std::optional<vb::Currency> FromHome(vb::Currency home, double currencyFactor, double homeFactor);

// "Fehlerhafte Berechnung!\r\nNullwert in Faktor oder Betrag"
QString CalculationErrorText();

// A factor or amount as the boxes and the database give it: a number, or a
// box text in German form ("1,95583"). Nothing when it is empty or no
// number. Factors travel between forms as numbers, never as text, so no
// other decimal separator ever has to be guessed.
std::optional<double> ReadNumber(const QVariant& value);

// The amount text of the travel forms: "12,50" (gsAmountFormat).
QString AmountText(vb::Currency amount);

// --- amount boxes --------------------------------------------------------------

// The check of an amount box when it loses the focus: an empty text becomes
// "0"; a number is rewritten in the amount format; any other text is refused
// with "Ungültigen Währungswert eingegeben: " and the text, naming the box,
// previousText is put back and the box gets the focus again. False when the text was refused.
bool CheckAndRefuseCurrencyTC(QLineEdit* box, const QString& previousText);
// The same, restoring the shared textOnEntry.
bool CheckAndRefuseCurrencyTC(QLineEdit* box);

// --- receipts --------------------------------------------------------------------

// Appends and saves a receipt of the trip: the currency country given and the
// trip's departure as its date (today when the trip has none). Returns its
// KostenID, nothing when it could not be added.
std::optional<qint64> TravelCostNewCost(const db::Database& database, qint64 reiseId, qint32 currencyCountryID);

// --- booking into the cash book ------------------------------------------------------

// "Beleg nochmals buchen  ?"
QString BookAgainText();

// Books the receipt kostenId of the saved query receipts (all receipts of
// the module, with their Ausgabenzweck) into the cash book: a receipt
// already booked only after BookAgainText is answered Yes; payee, purpose,
// amount, date, expense type, account and notes are handed over to the
// voucher dialog; once the voucher is stored the receipt is marked booked.
// True when it was booked.
bool BookReceipt(const db::Database& database, const QString& receipts, qint64 kostenId, QWidget* opener);

// --- totals of a trip --------------------------------------------------------------

struct TripTotals {
    vb::Currency all;             // tempKosten
    vb::Currency deductible;      // tempKostenAbsetzbar
    vb::Currency notDeductible;   // tempKostenNichtAbsetzbar
};

// Recomputes the trip's three sums in the database (the reset query, then
// the sum query) and reads them back, each 0 when empty. Failing steps are
// skipped, so a failure leaves the sums as they were.
TripTotals CalculateCosts(const db::Database& database, qint64 reiseId);
// The same for any record with receipts: its reset and sum queries (parameter
// SelectedParameterID = the key), and the table and key field that hold the
// three sums. The drive book's drives use it too.
TripTotals CalculateCostsOf(const db::Database& database, const QString& resetQuery, const QString& sumQuery,
                            const QString& table, const QString& keyField, qint64 key);

// The text of the totals message: a heading, an empty line and the three
// sums in the amount format, each line ended by CR LF.
QString TotalsMessageText(const TripTotals& totals);
QString TotalsMessageText(const TripTotals& totals, const QString& heading);

} // namespace basTravelCost
