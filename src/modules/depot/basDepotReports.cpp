#include "modules/depot/basDepotReports.h"

#include "platform/report/SelectionFormula.h"

namespace basDepotReports {

QString TemplateFile(int report)
{
    switch (report) {
    case MeineWertpapiere: return QStringLiteral("Depot_alle.rpt");
    case Wertpapierarten: return QStringLiteral("Depot_Art.rpt");
    case Wertentwicklung: return QStringLiteral("Depot_Wert.rpt");
    case Limits: return QStringLiteral("Depot_Zu_Verkaufe.rpt");
    case DepotsChart: return QStringLiteral("Depot_Alle_Chart.rpt");
    case ArtenChart: return QStringLiteral("Depot_Wert_Art_Chart.rpt");
    default: return QStringLiteral("Depot_Kurs_Chart.rpt");
    }
}

ReportLaunch::Request DepotReportRequest(int report, bool allTicked, const QString& comboText)
{
    ReportLaunch::Request request;
    request.templateFile = TemplateFile(report);
    QString field;
    switch (report) {
    case MeineWertpapiere: field = QStringLiteral("DepotNr"); break;
    case Wertpapierarten: field = QStringLiteral("Wertpapierart"); break;
    case Wertentwicklung: field = QStringLiteral("Titel"); break;
    default: break;
    }
    if (!field.isEmpty() && !allTicked)
        request.formula = report::FormulaField(QStringLiteral("qryDepot"), field) + QLatin1Char('=')
                          + report::QuoteFormulaText(comboText);
    return request;
}

} // namespace basDepotReports
