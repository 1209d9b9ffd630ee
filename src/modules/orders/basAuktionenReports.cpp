/*
 * Turns the choices of the reports page into a report request: a template and, for the order list,
 * a selection formula.
 */
#include "modules/orders/basAuktionenReports.h"

#include "platform/report/SelectionFormula.h"

namespace basAuktionenReports {

QString OrdersFormula(bool allTypes, const QString& type, bool onlyDone)
{
    const QString done = QStringLiteral("{qryAuktionen.erledigt} = true");
    // When allTypes is set, type is ignored, and without onlyDone the formula is empty and so sets
    // no condition.
    if (allTypes)
        return onlyDone ? done : QString();
    // The type goes in as a quoted literal: an apostrophe in it stays text.
    const QString ofType = QStringLiteral("{qryAuktionen.Typ}=") + report::QuoteFormulaText(type);
    return onlyDone ? ofType + QStringLiteral(" and ") + done : ofType;
}

ReportLaunch::Request ReportRequest(int list, bool allTypes, const QString& type, bool onlyDone)
{
    ReportLaunch::Request request;
    // Only 1 selects the providers; any other number gives the order list.
    if (list == 1) {
        request.templateFile = QString::fromLatin1(ProvidersTemplate);
        return request;
    }
    request.templateFile = QString::fromLatin1(OrdersTemplate);
    request.formula = OrdersFormula(allTypes, type, onlyDone);
    return request;
}

} // namespace basAuktionenReports
