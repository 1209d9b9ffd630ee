#pragma once
// A report template: plain data in a JSON file below the program folder's
// rpt/ (the file keeps the report's own name, e.g. "KassAlle.rpt"). One
// schema serves every report: lists (sort, groups, columns, totals),
// charts and single-record detail pages.
//
// {
//   "title": "Aktuelle Einnahmen-/Ausgabenliste",
//   "source": "qryBeleg_RPT",              saved query or table
//   "formulaTables": ["qryBelegAlias"],     further names a selection formula may use for the source
//   "orientation": "portrait",              or "landscape"
//   "sort": [{"field": "Belegdatum", "descending": false}],
//   "groups": [{"field": "Konto", "heading": "Konto", "pageBreak": false}],
//   "columns": [{"caption": "Datum", "field": "Belegdatum", "width": 25,
//                "format": "Short Date", "align": "left"}],          width in mm;
//                                          without "align" numbers go right, the rest left
//   "totals": [{"field": "Betrag", "function": "sum", "caption": "Summe",
//               "format": "Currency"}],                                per group and overall
//   "chart": {"type": "bar", "category": "Art", "value": "Betrag", "aggregate": "sum"},
//   "detail": {"fields": [{"label": "Name", "field": "Rezeptname", "format": ""}],
//              "memos": [{"label": "Zubereitung", "field": "Zubereitung"}],
//              "picture": "PfadZumBild"}
// }

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace report {

// Error numbers the report control raises.
inline constexpr int kErrTemplateMissing = 20504;
inline constexpr int kErrTemplateInvalid = 20507;
inline constexpr int kErrFormulaRefused = 20515;
inline constexpr int kErrNoPrinter = 20526;
inline constexpr int kErrEngine = 20599;   // a file or mail that could not be written, no database given

enum class Align { Left, Right, Center };
enum class Aggregate { Sum, Count, Average };
enum class ChartType { Bar, Pie };

struct SortKey {
    QString field;
    bool descending = false;
};

struct Group {
    QString field;
    QString heading;
    bool pageBreak = false;
};

struct Column {
    QString caption;
    QString field;
    double widthMm = 30;
    QString format;
    Align align = Align::Left;
    // Whether the template names the alignment: where it does not, the
    // document sets a column of numbers to the right.
    bool alignGiven = false;
};

struct Total {
    QString field;            // empty for a count of rows
    Aggregate function = Aggregate::Sum;
    QString caption;
    QString format;
};

struct Chart {
    ChartType type = ChartType::Bar;
    QString category;
    QString value;            // empty for a count of rows
    Aggregate aggregate = Aggregate::Sum;
};

struct DetailField {
    QString label;
    QString field;
    QString format;
};

struct DetailLayout {
    QList<DetailField> fields;
    QList<DetailField> memos;
    QString picture;          // field holding a picture file's path
};

struct ReportTemplate {
    QString title;
    QString source;
    QStringList formulaTables;
    bool landscape = false;
    QList<SortKey> sort;
    QList<Group> groups;
    QList<Column> columns;
    QList<Total> totals;
    std::optional<Chart> chart;
    std::optional<DetailLayout> detail;

    // Every field the template reads from its source, without repeats.
    QStringList fieldsUsed() const;
};

// "C:\x\rpt\KassAlle.rpt " -> "C:/x/rpt/KassAlle.rpt": "/" for "\" and no
// trailing blanks, the rest (case included) as given.
QString NormalizeReportPath(const QString& path);

// Reads a template: AppError 20504 when the file does not exist, 20507 when
// it cannot be read or is not a valid template (the text says why).
ReportTemplate LoadTemplate(const QString& path);

// The same from JSON text; name is used in messages.
ReportTemplate ParseTemplate(const QByteArray& json, const QString& name);

} // namespace report
