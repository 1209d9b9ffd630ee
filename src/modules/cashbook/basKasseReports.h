#pragma once
// The cash book's ten lists and charts: for each, the template below rpt/,
// the table its selection formula names, and the formula built from the
// report page's account and date range.

#include "services/kit/ReportLaunch.h"

#include <QDate>
#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

namespace basKasseReports {

inline constexpr int kReportCount = 10;

struct Report {
    const char* caption;            // the option's caption
    const char* templateFile;       // below rpt/
    const char* formulaTable;       // the table the formula names
    const char* conditionAlone;     // condition without an account ("" for none)
};

// The report of list index; an index outside 0 .. 9 gives list 0.
const Report& ReportOf(int index);

// The date condition on the formula table's Belegdatum:
// {T.Belegdatum} >= Date (y,m,d) AND {T.Belegdatum} <= Date (y,m,d)
QString DateCondition(const QString& formulaTable, const QDate& from, const QDate& to);

// The selection formula of list index. accountIndex is the account list's
// index as noted when the command began (-1 nothing, 0 "<Alle>"); any other
// index restricts the report to accountName, quoted as a formula text so an
// apostrophe in a name stays part of it. The date condition is added when
// both dates are given.
QString SelectionFormula(int index, int accountIndex, const QString& accountName,
                         const std::optional<QDate>& from = std::nullopt,
                         const std::optional<QDate>& to = std::nullopt);

// The report launch's request for list index with that formula.
ReportLaunch::Request RequestFor(int index, const QString& formula);

// What the report page holds when "Druck&vorschau ..." is pressed.
struct Page {
    int listIndex = 0;              // the first option set; 0 when none is
    int accountIndex = -1;          // noted before the print hint
    QString accountName;
    QLineEdit* txtReportFROM = nullptr;
    QLineEdit* txtReportTo = nullptr;
};

// The whole print command of the report page: print hint, date check (a
// text that is no date, or only one of the two, ends it with a message; a
// range given backwards is exchanged in the two boxes), formula, run.
// Returns the run's error number, 0 when it ran, -1 when the date check
// stopped it.
int PrintPreview(report::ReportControl& rep, const QString& programFolder, const Page& page,
                 QWidget* opener = nullptr);

} // namespace basKasseReports
