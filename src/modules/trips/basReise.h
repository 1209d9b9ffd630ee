#pragma once
// Rules of the trip archive that its form and dialogs share: the length of
// a trip, the sum of its eight cost items, the saved queries of its
// selections and the template and formula of each trip list.

#include "services/kit/ReportLaunch.h"
#include "platform/db/Database.h"
#include "platform/vb/Vb.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace basReise {

// Days from arrival to departure, the day of arrival not counted: 1st to
// 15th is 14, the same day 0, a departure before the arrival negative.
// Nothing when either date is missing: the stored length stays as it is.
std::optional<qint64> TripDurationDays(const QDate& arrival, const QDate& departure);

// The eight cost texts as the boxes show them, added in fixed point. A text
// that reads as no amount adds nothing, and so does an addition that would
// overflow.
vb::Currency SumTripCosts(const QStringList& amountTexts);

// The fields of the eight cost items, in the order of the cost page.
const QStringList& CostFields();

// The saved query a selection of the overview page installs, with its one
// parameter (empty name: none).
struct TripSelection {
    QString query;
    QString paramName;
    QVariant paramValue;
};
enum SelectionKind { ByHolidayType, ByCountry, ByTripType, BySource, NotBooked, AllTrips };
TripSelection SelectionFor(SelectionKind kind, const QVariant& value = {});
// The saved query of the selection.
const char* SelectionQuery(SelectionKind kind);
// The selection's trips as a dynaset; its value is always a bound parameter.
db::Recordset OpenSelection(const db::Database& database, const TripSelection& selection);

// Removes every picture and every video link row of the trip (the files
// stay on disk). The caller deletes the trip inside the same transaction.
void DeleteArchiveLinks(const db::Database& database, qint64 reiseZielId);

// The seven trip lists of the report page, by their option's index.
enum TripList {
    AlleReisen = 0,        // "Meine gesamten Reisen"
    Laenderliste = 1,
    Urlaubsartenliste = 2,
    Reiseartenliste = 3,
    Beurteilungsliste = 4,
    Bildarchiv = 5,
    NochNichtGebucht = 6,
};

struct TripListChoice {
    int list = AlleReisen;
    bool detail = false;      // "Detail" rather than "Übersicht" (first list only)
    bool all = true;          // the list's "Alle" box (lists 1 to 3)
    QString value;            // the text of the list's restriction
};

// "ReisLand.rpt" with {qryReiseziel.Reiseland}='Italien' when "Alle" is
// cleared; the value is quoted, so a name with an apostrophe still selects.
ReportLaunch::Request TripListRequest(const TripListChoice& choice);

} // namespace basReise
