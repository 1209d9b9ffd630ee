#pragma once
// The travel-expense reports: the template each choice of the report page
// runs and its selection formula. The page's buttons hand the result to
// ReportLaunch.

#include "travel/ReportFormulas.h"

#include "services/kit/ReportLaunch.h"

#include <QDate>
#include <QString>

#include <optional>

class QLineEdit;

namespace basTravelCostReports {

// The trip lists, by the option chosen on the page.
enum TripList {
    AlleReisen = 0,       // "Alle Reisen zeigen"
    Reiseart = 1,
    Verkehrsmittel = 2,
    Reiseziel = 3,
    Reisezweck = 4,
};

struct TripListChoice {
    int list = AlleReisen;
    bool details = false;                 // "Details"
    std::optional<qint32> valueKey;       // ItemData of the value combo's chosen entry
    std::optional<QDate> from;            // the report period, both or neither
    std::optional<QDate> to;
};

// Reads the report period of the trip lists into choice. Both boxes blank:
// no period. Only one filled: "Bitte Datum angeben." and the focus into the
// blank box. A text that is no date: the date check's message. False when
// the preview must not start. The two dates are not compared.
bool ReadReportPeriod(QLineEdit* txtAuswVon, QLineEdit* txtAuswBis, TripListChoice& choice);

// "tclialar.rpt" with {qryTravelCostReisenReport.ReiseArtID} = 3 AND
// {qryTravelCostReisenReport.Abreise} >= Date (2002,1,1) AND ... The value
// key is ignored for "Alle Reisen zeigen".
ReportLaunch::Request TripListRequest(const TripListChoice& choice);

enum Layout { Belegliste = 0, Kostenuebersicht = 1 };
using enum travelcost::ReportKind;
using enum travelcost::ReportCosts;

struct CostReportChoice {
    int layout = Kostenuebersicht;
    int kind = Geschaeftlich;
    int costs = NurAbsetzbar;             // read for private trips only
    qint32 reiseId = 0;
};

// "tccoplbi.rpt" with {qryTravelCostReisenReportKosten.Absetzbar}= TRUE AND
// {qryTravelCostReisenReportKosten.qryTravelCostReisenReport.ReiseID}= 17
ReportLaunch::Request CostReportRequest(const CostReportChoice& choice);

// The chart by expense type, without a selection.
ReportLaunch::Request ChartRequest();

// Every template the page can run, for the template checks.
QStringList TemplateFiles();

} // namespace basTravelCostReports
