/*
 * Builds the text pieces of report selection formulas and picks the report template for the chosen
 * costs.
 */
#include "travel/ReportFormulas.h"

#include "platform/report/SelectionFormula.h"

namespace travelcost {

QString FormulaDate(QDate date)
{
    return QStringLiteral("Date (%1,%2,%3)").arg(date.year()).arg(date.month()).arg(date.day());
}

void AndThen(QString& formula, const QString& criterion)
{
    // The criterion must have text: DeductibleCriterion's empty result for all costs has to be
    // left out by the caller.
    if (!formula.trimmed().isEmpty())
        formula += QStringLiteral(" AND ");
    formula += criterion;
}

QString PeriodCriterion(const QString& query, QDate from, QDate to)
{
    // Both ends must lie in the period: for 1 to 31 March a trip from 30 March to 2 April is left
    // out.
    return report::FormulaField(query, QStringLiteral("Abreise")) + QStringLiteral(" >= ") + FormulaDate(from)
           + QStringLiteral(" AND ") + report::FormulaField(query, QStringLiteral("Ankunft")) + QStringLiteral(" <= ")
           + FormulaDate(to);
}

QString DeductibleCriterion(const QString& query, int costs)
{
    if (costs == NurAbsetzbar)
        return report::FormulaField(query, QStringLiteral("Absetzbar")) + QStringLiteral("= TRUE");
    if (costs == NurNichtAbsetzbar)
        return report::FormulaField(query, QStringLiteral("Absetzbar")) + QStringLiteral("= FALSE");
    return {};
}

QString CostOverviewFile(const QString& prefix, bool business, int costs)
{
    // Tested first, so costs has no effect on business reports.
    if (business)
        return prefix + QStringLiteral("buov");
    if (costs == NurAbsetzbar)
        return prefix + QStringLiteral("paov");
    if (costs == NurNichtAbsetzbar)
        return prefix + QStringLiteral("pnov");
    return prefix + QStringLiteral("plov");
}

} // namespace travelcost
