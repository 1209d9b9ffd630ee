/*
 * Carries out the shared steps of travel expenses: it loads currency settings, converts and checks
 * amounts, adds receipts, books them and recomputes cost sums. Loading, adding, booking and
 * summing run their database steps inside errortrace::Skip blocks, so a failing step leaves the
 * defaults set before it and the next step still runs. Results that may be missing come back as an
 * optional or a bool that the caller has to test. Conversions work on exact currency values, while
 * text is formatted only for the boxes and messages.
 */
#include "travel/basTravelCost.h"

#include "launch/FormOpeners.h"

#include "services/records/AmountInput.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/AppError.h"
#include "platform/ErrorTrace.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"

#include <QLineEdit>

#include <cmath>

namespace basTravelCost {

namespace {

// Text made of spaces counts as empty like an invalid or null value. A numeric 0 is not empty, so
// a stored factor of 0 is still passed on.
bool isEmpty(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// A stored bound as a point in time; empty is day 0.
QDateTime boundOf(const QVariant& v)
{
    static const QDateTime dayZero(QDate(1899, 12, 30), QTime(0, 0));
    if (isEmpty(v))
        return dayZero;
    return vb::CDate(v);
}

} // namespace

bool AlternativePeriodHolds(const QVariant& check, const QVariant& start, const QVariant& end, QDate today)
{
    // A number ticks the box whenever it is not 0, so -1 and 1 both count. Other values go through
    // QVariant's own conversion to bool.
    if (isEmpty(check) || !(vb::IsNumeric(check) ? vb::CDbl(check) != 0 : check.toBool()))
        return false;
    // Midnight makes the two ends behave differently when a bound has a time of day. On 10 May an
    // end of 10 May 08:00 holds, but a start of 10 May 08:00 does not until 11 May.
    const QDateTime now(today, QTime(0, 0));
    return boundOf(start) <= now && now <= boundOf(end);
}

QString SettingsHintText()
{
    return QStringLiteral("Benutzerdaten und Währungseinstellungen überprüfen\r\n"
                          "Sonstiges: 'Benutzerdaten'\r\n"
                          "Sonstiges: 'Währungseinstellungen'\r\n"
                          "Ohne gültige Einstellungen sind fehlerhafte Ausgaben möglich\r\n");
}

db::Recordset OpenSettingsRow(const db::Database& database, bool onlyWhenEmpty, bool* created)
{
    db::Recordset rs = database.OpenRecordset(QStringLiteral("qryTravelCostUserData"), db::dbOpenDynaset);
    rs.FindFirst(QStringLiteral("UserID = 1"));
    // BOF and EOF are true together only when there are no rows. With onlyWhenEmpty, rows of other
    // users therefore prevent the creation, and the caller finds NoMatch() true.
    const bool make = onlyWhenEmpty ? rs.IsEOF() && rs.IsBOF() : rs.NoMatch();
    if (make) {
        rs.AddNew();
        rs.setValue(QStringLiteral("UserID"), 1);
        rs.Update();
        // The query is run again and searched again so that the returned recordset stands on the
        // new row. NoMatch() then also tells whether the query really delivers it.
        rs.Requery();
        rs.FindFirst(QStringLiteral("UserID = 1"));
    }
    if (created)
        *created = make;
    return rs;
}

void GetUserCurrencySettings(const db::Database& database, CurrencySettings& settings, QDate today, int hintIcon)
{
    // This stays false when opening the row fails, because OpenSettingsRow writes its flag only at
    // its end. The test of the home currency below can still raise the hint in that case.
    bool hint = false;
    db::Recordset rs;
    errortrace::Skip(lcDb(), [&] {
        rs = OpenSettingsRow(database, false, &hint);
    }, "settings row");
    errortrace::Skip(lcDb(), [&] {
        if (rs.NoMatch())
            return;
        const QVariant factor = rs.value(QStringLiteral("HFaktor"));
        if (!isEmpty(factor))
            settings.homeFactor = vb::CDbl(factor);
        const QVariant currency = rs.value(QStringLiteral("HWaehrung"));
        if (!currency.isNull() && currency.isValid())
            settings.homeCurrency = currency.toString();
        const bool alternative = AlternativePeriodHolds(rs.value(QStringLiteral("AlternativLandCheck")),
                                                        rs.value(QStringLiteral("AlternativLandDatumBeginn")),
                                                        rs.value(QStringLiteral("AlternativLandDatumEnde")), today);
        // Just one of the two fields is read. When the alternative period holds but its country is
        // empty, the value in settings stays and LandID is not used instead.
        const QVariant country = rs.value(alternative ? QStringLiteral("AlternativLandID") : QStringLiteral("LandID"));
        if (!isEmpty(country))
            settings.currencyCountryID = vb::CLng(country);
    }, "settings values");
    // The merged value is tested, so a currency name the caller already had in settings counts
    // when the field is null.
    if (settings.homeCurrency.trimmed().isEmpty())
        hint = true;
    if (hint)
        Dialogs::MsgBox(SettingsHintText(), hintIcon, basVelunda::MainCaption());
}

std::optional<vb::Currency> ConvertAmount(vb::Currency amount, double multiplier, double divisor)
{
    // A factor of 0 is no factor: dividing by it fails, and multiplying by it
    // would turn every amount into 0.
    if (!std::isfinite(multiplier) || !std::isfinite(divisor) || multiplier == 0 || divisor == 0)
        return std::nullopt;
    // The raw value counts ten-thousandths, so dividing by 100 gives cents. For 100,00 with
    // multiplier 1 and divisor 1.95583, raw 1000000 becomes 10000 cents, then 5112.92, rounded to
    // 5113 and stored as raw 511300, which is 51,13. Halves are rounded away from zero, for
    // negative amounts too.
    const long double cents = (static_cast<long double>(amount.raw()) / 100.0L) * multiplier / divisor;
    const long double rounded = std::round(cents);
    // The cents are multiplied by 100 below. At the limit of 9.2e16 that gives 9.2e18, just inside
    // the range of qint64, so a larger result has to be refused before the cast.
    if (!std::isfinite(static_cast<double>(rounded)) || std::fabs(static_cast<double>(rounded)) > 9.2e16)
        return std::nullopt;
    return vb::Currency::fromRaw(static_cast<qint64>(rounded) * 100);
}

std::optional<vb::Currency> ToHome(vb::Currency paid, double currencyFactor, double homeFactor)
{
    return ConvertAmount(paid, homeFactor, currencyFactor);
}

// This swaps the factors of ToHome, but both directions round to cents, so the way there and back
// need not return the same amount. With factors 1.95583 and 1, 0,01 becomes 0,01 at home and then
// 0,02 on the way back.
std::optional<vb::Currency> FromHome(vb::Currency home, double currencyFactor, double homeFactor)
{
    return ConvertAmount(home, currencyFactor, homeFactor);
}

QString CalculationErrorText()
{
    return QStringLiteral("Fehlerhafte Berechnung!\r\nNullwert in Faktor oder Betrag");
}

std::optional<double> ReadNumber(const QVariant& value)
{
    if (isEmpty(value))
        return std::nullopt;
    // Values that are already numbers skip the text parsing, so the decimal separator plays no
    // part for them.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toDouble();
    default:
        break;
    }
    if (!vb::IsNumeric(value))
        return std::nullopt;
    // Passing IsNumeric does not rule out an error from the conversion itself; that case also
    // reads as no number.
    try {
        return vb::CDbl(value);
    } catch (const AppError&) {
        return std::nullopt;
    }
}

QString AmountText(vb::Currency amount)
{
    return vb::Format(amount.toDouble(), basConstants::gsAmountFormat);
}

bool CheckAndRefuseCurrencyTC(QLineEdit* box, const QString& previousText)
{
    if (!box)
        return false;
    try {
        const QString text = box->text();
        if (text.isEmpty()) {
            box->setText(QStringLiteral("0"));
            return true;
        }
        // The size check comes before the number is rewritten, so a refused amount is never
        // formatted into the box by the branch below.
        if (basVelunda::RefuseTooLargeAmount(box, previousText, basConstants::gsAmountFormat))
            return false;
        if (vb::IsNumeric(text)) {
            box->setText(vb::Format(vb::CCur(text).toDouble(), basConstants::gsAmountFormat));
            return true;
        }
        Dialogs::MsgBox(basVelunda::InvalidAmountText(box, text), Msg::Information, basVelunda::MainCaption());
        // The old text goes back before the focus does. A form that notes the box text on FocusIn
        // would otherwise keep the refused text as the one to restore next time.
        box->setText(previousText);
        box->setFocus();
        return false;
    } catch (const AppError& e) {
        // The check runs from focus events, and Qt does not support exceptions leaving an event
        // handler. The error is therefore recorded, shown and turned into false; this branch does
        // not put previousText back.
        errortrace::Record(lcUi(), e.number(), e.description(), "amount check");
        Dialogs::MsgBox(QStringLiteral("Die folgende Situation ist aufgetreten: ") + QString::number(e.number())
                            + QStringLiteral("\r\n - ") + e.description()
                            + QStringLiteral("\r\n\r\nDie Funktion wurde abgebrochen"),
                        Msg::Exclamation);
        MousePointer::Set(MousePointer::Default);
        return false;
    }
}

bool CheckAndRefuseCurrencyTC(QLineEdit* box)
{
    return CheckAndRefuseCurrencyTC(box, amountinput::textOnEntry);
}

std::optional<qint64> TravelCostNewCost(const db::Database& database, qint64 reiseId, qint32 currencyCountryID)
{
    std::optional<qint64> key;
    QVariant departure;
    // The departure is read in a step of its own, so a failure here still lets the receipt be
    // added, with today as its date.
    errortrace::Skip(lcDb(), [&] {
        db::Recordset trip = database.OpenRecordset(
            QStringLiteral("SELECT Abreise FROM tblTravelCostReisen WHERE ReiseID = %1").arg(reiseId), db::dbOpenSnapshot);
        if (!trip.IsEOF())
            departure = trip.value(0);
    }, "trip departure");
    errortrace::Skip(lcDb(), [&] {
        db::Recordset rs = database.OpenRecordset(QStringLiteral("tblTravelCostKosten"), db::dbOpenDynaset);
        rs.AddNew();
        rs.setValue(QStringLiteral("ReiseID"), reiseId);
        rs.setValue(QStringLiteral("LandIDWaehrung"), currencyCountryID);
        rs.setValue(QStringLiteral("Datum"), isEmpty(departure) ? QVariant(QDate::currentDate()) : departure);
        rs.Update();
        // After Update the recordset is not on the added row. Moving to the LastModified bookmark
        // is what makes the KostenID read next belong to the new receipt.
        rs.setBookmark(rs.LastModified());
        key = rs.value(QStringLiteral("KostenID")).toLongLong();
    }, "new receipt");
    return key;
}

QString BookAgainText()
{
    return QStringLiteral("Beleg nochmals buchen  ?");
}

bool BookReceipt(const db::Database& database, const QString& receipts, qint64 kostenId, QWidget* opener)
{
    // The recordset stays open on this row while the voucher dialog runs, because the same row is
    // edited afterwards to mark it as booked.
    db::Recordset receipt;
    bool found = false;
    errortrace::Skip(lcDb(), [&] {
        receipt = database.OpenRecordset(receipts, db::dbOpenDynaset);
        receipt.FindFirst(QStringLiteral("KostenID = %1").arg(kostenId));
        found = !receipt.NoMatch();
    }, "find receipt");
    if (!found)
        return false;
    // Each field is read in its own Skip block. A field that cannot be read gives an invalid
    // value, and the request keeps its default for it while the others are still filled.
    auto field = [&](const char* name) {
        QVariant v;
        errortrace::Skip(lcDb(), [&] { v = receipt.value(QString::fromLatin1(name)); }, "receipt field");
        return v;
    };
    const auto present = [](const QVariant& v) { return v.isValid() && !v.isNull(); };
    // A null or 0 means not booked yet, and the question is then not asked. Any answer other than
    // Yes ends here before the dialog opens.
    if (const QVariant booked = field("Gebucht"); present(booked) && vb::CDbl(booked) != 0
        && Dialogs::MsgBox(BookAgainText(), Msg::YesNo, basVelunda::MainCaption()) != Msg::Yes)
        return false;

    basVelunda::ReceiptRequest request;
    if (const QVariant v = field("Empfaenger"); present(v))
        request.to = v.toString();
    if (const QVariant v = field("Ausgabenzweck"); present(v))
        request.subject = v.toString();
    if (const QVariant v = field("Betrag"); present(v))
        request.amount = vb::CStr(v);
    if (const QVariant v = field("Datum"); present(v))
        request.date = vb::CStr(v);
    if (const QVariant v = field("AusgabenartID"); present(v))
        request.expenseTypeID = vb::CLng(v);
    if (const QVariant v = field("KontoID"); present(v))
        request.accountID = vb::CLng(v);
    if (const QVariant v = field("Notizen"); present(v))
        request.notes = v.toString();

    // A cancelled or failing dialog leaves this false, so the receipt is not marked.
    bool done = false;
    // The cash book's voucher dialog says when it has stored the voucher.
    errortrace::Skip(lcUi(), [&] {
        done = basVelunda::ShowRegisteredDialog(QStringLiteral("frmFreeBeleg"), opener, request).done;
    }, "book receipt");
    if (!done)
        return false;
    // Marking comes last, so a receipt is never marked without a stored voucher. The result
    // reports the voucher and is true even when this step is skipped on an error.
    errortrace::Skip(lcDb(), [&] {
        receipt.Edit();
        receipt.setValue(QStringLiteral("Gebucht"), true);
        receipt.Update();
    }, "mark receipt booked");
    return true;
}

TripTotals CalculateCosts(const db::Database& database, qint64 reiseId)
{
    return CalculateCostsOf(database, QStringLiteral("qryTravelCostReisenKosten_ReiseIDParam_Reset"),
                            QStringLiteral("qryTravelCostReisenKosten_ReiseIDParam_Summe"),
                            QStringLiteral("tblTravelCostReisen"), QStringLiteral("ReiseID"), reiseId);
}

TripTotals CalculateCostsOf(const db::Database& database, const QString& resetQuery, const QString& sumQuery,
                            const QString& table, const QString& keyField, qint64 key)
{
    // The list order is the running order, and the reset has to come before the sum. Each query
    // has its own Skip block, so the sum still runs when the reset fails.
    for (const QString& name : {resetQuery, sumQuery}) {
        errortrace::Skip(lcDb(), [&] {
            db::QueryDef query = database.QueryDefs(name);
            query.setParameter(QStringLiteral("SelectedParameterID"), key);
            query.Execute();
        }, "cost totals");
    }
    TripTotals totals;
    errortrace::Skip(lcDb(), [&] {
        // Table and field names cannot be query parameters, so they are put into the text and must
        // be names fixed in the code. For trip 7 the condition reads "WHERE ReiseID = 7".
        db::Recordset rs = database.OpenRecordset(
            QStringLiteral("SELECT tempKosten, tempKostenAbsetzbar, tempKostenNichtAbsetzbar FROM %1 WHERE %2 = %3")
                .arg(table, keyField)
                .arg(key),
            db::dbOpenSnapshot);
        if (rs.IsEOF())
            return;
        const auto amount = [&](int i) { return isEmpty(rs.value(i)) ? vb::Currency() : vb::CCur(rs.value(i)); };
        // The three amounts are converted before the assignment, so an error in one of them leaves
        // all sums at 0 and not a mixture.
        totals = {amount(0), amount(1), amount(2)};
    }, "read cost totals");
    return totals;
}

QString TotalsMessageText(const TripTotals& totals)
{
    return TotalsMessageText(totals, QStringLiteral("Summe der erfassten Reisekosten"));
}

QString TotalsMessageText(const TripTotals& totals, const QString& heading)
{
    const QString crlf = QStringLiteral("\r\n");
    return heading + crlf + crlf
           + QStringLiteral("Gesamtkosten            ") + AmountText(totals.all) + QStringLiteral(" ") + crlf
           + QStringLiteral("Absetzbar                   ") + AmountText(totals.deductible) + QStringLiteral(" ") + crlf
           + QStringLiteral("Nicht absetzbar          ") + AmountText(totals.notDeductible) + QStringLiteral(" ")
           + crlf;
}

} // namespace basTravelCost
