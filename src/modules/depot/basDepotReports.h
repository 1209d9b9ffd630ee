#pragma once
// The depot's seven reports: which template each one runs and the selection
// formula its page's choices give. The report button hands the result to
// ReportLaunch.

#include "services/kit/ReportLaunch.h"

#include <QString>

namespace basDepotReports {

// The option indexes of the report page.
enum Report {
    MeineWertpapiere = 0,     // "Meine Wertpapiere"
    Wertpapierarten = 1,      // "Wertpapierartenliste"
    Wertentwicklung = 2,      // "Wertentwicklung"
    Limits = 3,               // "Kauf- und Verkaufslimits"
    DepotsChart = 4,          // "Grafik - Die Kursentwicklung meiner Depots"
    ArtenChart = 5,           // "Grafik - Wertpapierarten"
    TitelChart = 6,           // "Grafik - Die Kursentwicklung meiner Titel"
};

// A report of the page: its option's caption, its template below rpt/ and
// the field of qryDepot the page's combo restricts (nullptr: none).
struct ReportRow {
    const char* caption;
    const char* file;
    const char* field;
};
extern const ReportRow Reports[7];

// The template file below rpt/ ("Depot_alle.rpt"); index 6 for any index
// outside 0..5, as the page runs the last report when no option is chosen.
QString TemplateFile(int report);

// The request of a report: for the first three reports, when "all" is not
// ticked, the formula compares the field of qryDepot with the combo's text
// ({qryDepot.DepotNr}='12'); a ticked box, or any other report, selects all.
ReportLaunch::Request DepotReportRequest(int report, bool allTicked, const QString& comboText);

} // namespace basDepotReports
