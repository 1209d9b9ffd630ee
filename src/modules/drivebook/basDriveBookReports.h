#pragma once
// The drive book's reports: the template each choice of the report page runs
// and its selection formula. The page's buttons hand the result to
// ReportLaunch.

#include "travel/ReportFormulas.h"

#include "services/kit/ReportLaunch.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace basDriveBookReports {

// The drive lists, by the grouping chosen on the page.
enum DriveList { AlleFahrten = 0, Art = 1, Ziel = 2, Zweck = 3 };

struct Period {
    QDate from;
    QDate to;
};

struct DriveListChoice {
    int list = AlleFahrten;
    bool details = false;
    std::optional<qint32> valueKey;      // ItemData of the chosen kind or purpose
    std::optional<QString> destination;  // the chosen destination
    std::optional<Period> period;
    QString plate;                       // required by the page
};

// "dblialar.rpt" with {qryDriveBookReport.FahrtartID} =  7 AND
// {qryDriveBookReport.Abreise} >= Date (2004,3,1) AND ... AND
// {qryDriveBookReport.tblDriveBook.KfzZeichen} = 'HH-AB 1'
ReportLaunch::Request DriveListRequest(const DriveListChoice& choice);

enum Layout { Kostenuebersicht = 0, Belegliste = 1 };
using enum travelcost::ReportKind;
using enum travelcost::ReportCosts;

struct CostReportChoice {
    int kind = Geschaeftlich;
    int layout = Kostenuebersicht;
    int costs = NurAbsetzbar;
    bool vehicleReport = false;          // "KFZ-Bericht"
    std::optional<Period> period;
    QString plate;
};

ReportLaunch::Request CostReportRequest(const CostReportChoice& choice);

// The chart by expense type, without a selection.
ReportLaunch::Request ChartRequest();

// Every template the page can run, for the template checks.
QStringList TemplateFiles();

} // namespace basDriveBookReports
