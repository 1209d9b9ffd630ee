/*
 * Turns the choices made in the trip archive into figures, saved-query calls and report requests,
 * keeping no state between calls except a constant list of field names. A trip selection takes two
 * steps: SelectionFor pairs a query with its parameter, then OpenSelection binds the value and
 * opens the rows. The report lists take their own path, from a TripListChoice to a template file
 * with an optional formula.
 */
#include "modules/trips/basReise.h"

#include "services/records/AmountInput.h"

#include "platform/report/SelectionFormula.h"

namespace basReise {

std::optional<qint64> TripDurationDays(const QDate& arrival, const QDate& departure)
{
    if (!arrival.isValid() || !departure.isValid())
        return std::nullopt;
    return arrival.daysTo(departure);
}

// Works on the raw integers, so no rounding creeps in. A skipped item leaves the total as it was
// and the loop goes on: 10, an unreadable text and 5 give 15.
vb::Currency SumTripCosts(const QStringList& amountTexts)
{
    qint64 total = 0;
    for (const QString& text : amountTexts) {
        const std::optional<vb::Currency> amount = amountinput::Parse(text);
        if (!amount)
            continue;
        qint64 sum = 0;
        if (__builtin_add_overflow(total, amount->raw(), &sum))
            continue;
        total = sum;
    }
    return vb::Currency::fromRaw(total);
}

// Built on the first call and shared by reference from then on. The cost page binds box i to entry
// i, so moving an entry here would file amounts under the wrong field.
const QStringList& CostFields()
{
    static const QStringList fields{
        QStringLiteral("Pauschalpreis"), QStringLiteral("Fahrtkosten"), QStringLiteral("UnterkunftKosten"),
        QStringLiteral("Vergnuegen"), QStringLiteral("Versicherungen"), QStringLiteral("Ausruestung"),
        QStringLiteral("Verpflegung"), QStringLiteral("Sonstiges")};
    return fields;
}

const char* SelectionQuery(SelectionKind kind)
{
    switch (kind) {
    case ByHolidayType:
        return "qryReiseZiele_UrlaubsArtIDParameter";
    case ByCountry:
        return "qryReiseZiele_LandIDParameter";
    case ByTripType:
        return "qryReiseZiele_ResieArtIDParameter";
    case BySource:
        return "qryReiseZiele_QuelleNameParameter";
    case NotBooked:
        return "qryReiseZiele_NichtGebucht";
    case AllTrips:
        break;
    }
    // AllTrips ends up here, and so would a value outside the enum, so the result is never null.
    return "qryReiseziel";
}

TripSelection SelectionFor(SelectionKind kind, const QVariant& value)
{
    const QString query = QString::fromLatin1(SelectionQuery(kind));
    switch (kind) {
    case ByHolidayType:
    case ByCountry:
    case ByTripType:
        return {query, QStringLiteral("SelectedParameterID"), value};
    case BySource:
        return {query, QStringLiteral("SelectedParameterName"), value};
    case NotBooked:
    case AllTrips:
        break;
    }
    // A value passed with these kinds is dropped; the empty parameter name tells OpenSelection to
    // bind nothing.
    return {query, {}, {}};
}

db::Recordset OpenSelection(const db::Database& database, const TripSelection& selection)
{
    const db::QueryDef query = database.QueryDefs(selection.query);
    if (!selection.paramName.isEmpty())
        query.setParameter(selection.paramName, selection.paramValue);
    return query.OpenRecordset(db::dbOpenDynaset);
}

// Opens no transaction itself: if the second query fails, the picture links are already gone
// unless the caller rolls back.
void DeleteArchiveLinks(const db::Database& database, qint64 reiseZielId)
{
    for (const char* name : {"qryReiseBildArchivALLEFuerDiese_ReiseIDParamKILL",
                             "qryReiseVideoArchivALLEFuerDiese_ReiseIDParamKILL"}) {
        const db::QueryDef kill = database.QueryDefs(QString::fromLatin1(name));
        kill.setParameter(QStringLiteral("SelectedReiseParameterID"), reiseZielId);
        kill.Execute();
    }
}

ReportLaunch::Request TripListRequest(const TripListChoice& choice)
{
    const auto restricted = [&](const char* file, const char* field) {
        ReportLaunch::Request r{QString::fromLatin1(file), {}, {}};
        if (!choice.all)
            r.formula = report::FormulaField(QStringLiteral("qryReiseziel"), QString::fromLatin1(field))
                        + QLatin1Char('=') + report::QuoteFormulaText(choice.value);
        return r;
    };
    switch (choice.list) {
    case Laenderliste:
        return restricted("ReisLand.rpt", "Reiseland");
    case Urlaubsartenliste:
        return restricted("ReisUArt.rpt", "Urlaubsart");
    case Reiseartenliste:
        return restricted("ReisRArt.rpt", "Reiseart");
    case Beurteilungsliste:
        return {QStringLiteral("ReisUrtl.rpt"), {}, {}};
    case Bildarchiv:
        return {QStringLiteral("ReisArch.rpt"), {}, {}};
    case NochNichtGebucht:
        return {QStringLiteral("ReisBuch.rpt"), {}, {}};
    // Takes AlleReisen and any index outside the list; no other branch reads detail.
    default:
        return {choice.detail ? QStringLiteral("ReisDet.rpt") : QStringLiteral("ReisAlle.rpt"), {}, {}};
    }
}

} // namespace basReise
