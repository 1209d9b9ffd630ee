#pragma once
// The orders form's two lists: the orders of all types or one, all of them
// or only the done ones; and the providers.

#include "services/kit/ReportLaunch.h"

#include <QString>

namespace basAuktionenReports {

inline constexpr const char* OrdersTemplate = "Aukt_alle.rpt";
inline constexpr const char* ProvidersTemplate = "Anbieter.rpt";

// The selection formula of the order list: allTypes ("Alle") or the one
// type; onlyDone ("Nur erledigte"). The type is quoted as a literal.
QString OrdersFormula(bool allTypes, const QString& type, bool onlyDone);

// The request of list 0 (orders) or 1 (providers, never a formula).
ReportLaunch::Request ReportRequest(int list, bool allTypes, const QString& type, bool onlyDone);

} // namespace basAuktionenReports
