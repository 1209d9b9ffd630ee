#pragma once
// The address book's reports: one template per option of the report page.
// No template is given a selection formula; each lists what its source
// query holds, whatever the form shows.

#include "services/kit/ReportTable.h"

#include <QStringList>

namespace basAdressenReports {

// The options of the report page, in its order.
extern const reporttable::Report Reports[7];

// Captions of the report options, by index.
QStringList ReportCaptions();
// Template files below rpt/, by option index.
QStringList TemplateFiles();
// The request of option index.
ReportLaunch::Request ReportRequest(int index);
// The request for the first chosen option (0 to 5); option 6 when none of
// those is chosen. chosen: the options' values by index.
ReportLaunch::Request ReportRequest(const QList<bool>& chosen);

} // namespace basAdressenReports
