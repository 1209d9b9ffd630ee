#pragma once
// What the report choices of the travel expenses and the drive book share:
// the kinds of cost reports and the pieces of their selection formulas.

#include <QDate>
#include <QString>

namespace travelcost {

enum ReportKind { Geschaeftlich = 0, Privat = 1 };
enum ReportCosts { AlleKosten = 0, NurAbsetzbar = 1, NurNichtAbsetzbar = 2 };

// "Date (2004,3,1)"
QString FormulaDate(QDate date);

// Adds the criterion to the formula, after " AND " when it has one already.
void AndThen(QString& formula, const QString& criterion);

// {query.Abreise} >= Date (...) AND {query.Ankunft} <= Date (...)
QString PeriodCriterion(const QString& query, QDate from, QDate to);

// {query.Absetzbar}= TRUE for the deductible costs only, = FALSE for the
// others only; empty for all costs.
QString DeductibleCriterion(const QString& query, int costs);

// The cost overview's template, without ".rpt": prefix + "buov" for
// business costs, else "paov", "pnov" or "plov" by the costs chosen.
QString CostOverviewFile(const QString& prefix, bool business, int costs);

} // namespace travelcost
