#pragma once
// The statements of the literature searches. A search names its field by
// the row of the search-field table, never by text the user could change,
// and every value the user types goes into the statement as a bound
// parameter: quotes, "%", "*" and "_" are found as they are typed.

#include "services/records/SelectionState.h"

#include <QList>
#include <QString>

namespace basLitSearch {

// How a field's values compare in the comfort search.
enum class FieldKind {
    Text,     // text; a value that is a number or a date compares as one where the field holds one
    YesNo,    // shown and compared as "Ja" / "Nein"
};

struct SearchField {
    const char* caption;   // what the pickers show
    const char* field;     // column of qryLiteratur
    FieldKind kind;
};

// The 21 searchable fields; a picker's list index is the row.
const QList<SearchField>& Fields();

// A statement with its parameter values; empty sql when it cannot be built
// (no field, no comparison): the search then leaves the shown titles.
struct Statement {
    QString sql;
    QList<SelectionState::Parameter> parameters;
    bool isValid() const { return !sql.isEmpty(); }
};

// The quick search: the titles whose field (row of Fields()) holds text
// anywhere, letter case aside. An empty text finds the titles whose field
// holds any value (neither Null nor empty).
Statement QuickSearch(int row, const QString& text);

// One condition of the comfort search.
struct Condition {
    int row = -1;          // of Fields(); -1: none chosen
    QString compare;       // "=", "<>", ">", "<"
    QString value;
    bool orWithAbove = false;   // the link word to the rows above: "oder"
};
// The comfort search over the active conditions, joined in their order
// (AND before OR). Numbers compare as numbers and dates (TT.MM.JJJJ) as
// dates where both the field and the value hold one; anything else as text.
Statement ComfortSearch(const QList<Condition>& conditions);

// The value list of a field: its distinct text forms, in German order.
QString ValueListSql(int row);
// The text form of a field as the value list and the comparisons show it.
QString TextForm(int row);

} // namespace basLitSearch
