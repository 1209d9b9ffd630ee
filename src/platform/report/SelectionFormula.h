#pragma once
// Record-selection formulas as the report commands write them, e.g.
//   {qryBeleg_RPT.BelegTyp} = 1 AND {qryBeleg_RPT.Konto}='Bar'
//   AND {qryBeleg_RPT.Belegdatum} >= Date (2001,1,1)
// parsed (tokens, then a small grammar) into an SQL condition whose values
// are bound parameters, so no text of a formula ever becomes SQL itself.
//
// Grammar:  formula := [or]           the empty formula selects every row
//           or      := and { OR and }
//           and     := not { AND not }
//           not     := NOT not | cmp
//           cmp     := term [ ("=" | "<>" | "<" | "<=" | ">" | ">=") term ]
//           term    := {table.field} | {table.inner.field} | 'text' | "text"
//                    | number | TRUE | FALSE | Date (y, m, d) | ( or )
// Keywords are case-insensitive. Inside a text '' stands for one
// apostrophe; an apostrophe followed by a letter or digit is also taken as
// part of the text, so 'O'Neil' (a name pasted in unquoted) still selects
// exactly O'Neil.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

namespace report {

// A formula the parser refuses; position is 1-based in the formula text.
struct FormulaError {
    QString message;
};

struct SqlCondition {
    QString sql;          // "1 = 1" for the empty formula; values as :p1, :p2, ...
    QVariantList values;  // QString, double, QDate or bool, in the order of :p1, :p2, ...
};

// Maps a field reference to the SQL expression of its column; throws
// FormulaError for a table or field the report does not have.
using ColumnResolver = std::function<QString(const QString& table, const QString& field)>;

// Throws FormulaError with a German message.
SqlCondition TranslateFormula(const QString& formula, const ColumnResolver& resolve);

// The text as a literal of the formula language: 'O''Neil'.
QString QuoteFormulaText(const QString& value);

// "{" table "." field "}"
QString FormulaField(const QString& table, const QString& field);

} // namespace report
