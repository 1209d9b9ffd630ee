#pragma once
// The insurance module's reports: one template per option of the report
// page. Only the list of one company is given a selection formula.

#include "services/kit/ReportTable.h"

#include <QString>
#include <QStringList>

namespace basVersichReports {

inline constexpr int ReportCount = 8;
inline constexpr int CompanyReport = 1;   // "Nur alle von Gesellschaft:"
extern const reporttable::Report Reports[ReportCount];

// Template files below rpt/, by option index.
QStringList TemplateFiles();
// The selection formula of the company list: the policies whose insurer has
// exactly that name. The name is quoted as a text of the formula, so an
// apostrophe in it stays part of the name.
QString CompanyFormula(const QString& company);
// The request of option index; company is the name the company list shows
// (read for option 1 only).
ReportLaunch::Request ReportRequest(int index, const QString& company);

} // namespace basVersichReports
