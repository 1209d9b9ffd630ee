/*
 * Turns the option chosen on the report page into a launch request: the index picks a row of a
 * fixed table, the row gives the template, and its field, where it has one, gives the selection
 * formula.
 */
#include "modules/depot/basDepotReports.h"

#include "services/kit/ReportTable.h"

namespace basDepotReports {

// Indexed directly by the Report values, so the rows must keep the order of that enum.
const ReportRow Reports[7] = {
    {"Meine Wertpapiere", "Depot_alle.rpt", "DepotNr"},
    {"Wertpapierartenliste", "Depot_Art.rpt", "Wertpapierart"},
    {"Wertentwicklung", "Depot_Wert.rpt", "Titel"},
    {"Kauf- und Verkaufslimits", "Depot_Zu_Verkaufe.rpt", nullptr},
    {"Grafik - Die Kursentwicklung meiner Depots", "Depot_Alle_Chart.rpt", nullptr},
    {"Grafik - Wertpapierarten", "Depot_Wert_Art_Chart.rpt", nullptr},
    {"Grafik - Die Kursentwicklung meiner Titel", "Depot_Kurs_Chart.rpt", nullptr},
};

QString TemplateFile(int report)
{
    return QString::fromLatin1(Reports[report >= 0 && report < TitelChart ? report : TitelChart].file);
}

ReportLaunch::Request DepotReportRequest(int report, bool allTicked, const QString& comboText)
{
    ReportLaunch::Request request;
    request.templateFile = TemplateFile(report);
    // An index outside the table gives no field, just as the last report does, so an unticked box
    // adds no formula there.
    const char* field = report >= 0 && report < TitelChart ? Reports[report].field : nullptr;
    if (field && !allTicked)
        request.formula = reporttable::EqualsFormula(QStringLiteral("qryDepot"), field, comboText);
    return request;
}

} // namespace basDepotReports
