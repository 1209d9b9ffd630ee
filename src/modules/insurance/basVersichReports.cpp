/*
 * Holds the insurance reports as a table and turns an option index into a launch request, adding a
 * formula for the company list alone.
 */
#include "modules/insurance/basVersichReports.h"

namespace basVersichReports {

// The row number is the option index, so CompanyReport must remain the row of VersGesl.rpt when
// rows are moved. ReportCount has to grow with the table.
const reporttable::Report Reports[ReportCount] = {
    {"Meine gesamten Versicherungen", "VersAlle.rpt"},
    {"Nur alle von Gesellschaft:", "VersGesl.rpt"},
    {"Beitragsliste", "VersGes2.rpt"},
    {"Wo ist was versichert ?", "VersWo.rpt"},
    {"Versicherungszeiträume", "VersZeit.rpt"},
    {"Wann muß ich welche Versicherung bezahlen ?", "VersWann.rpt"},
    {"Meine Lebensversicherungen", "VersLebn.rpt"},
    {"Grafik nach Versicherungsarten", "vers_monat_chart.rpt"},
};

QStringList TemplateFiles()
{
    return reporttable::Column(Reports, &reporttable::Report::file);
}

QString CompanyFormula(const QString& company)
{
    return reporttable::EqualsFormula(QStringLiteral("qryVersicherungen"), "Gesellschaft", company);
}

ReportLaunch::Request ReportRequest(int index, const QString& company)
{
    ReportLaunch::Request request = reporttable::Request(Reports, index);
    // For other indexes company is ignored and the table's request goes out unchanged.
    if (index == CompanyReport)
        request.formula = CompanyFormula(company);
    return request;
}

} // namespace basVersichReports
