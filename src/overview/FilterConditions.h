#pragma once
// Conditions and sort clauses that the overview hands to its recordset, and
// the statement that lists a column's distinct values. Field names come from
// our own column table; values come from the database or the date pickers
// and reach the text only through the quoting helper.

#include "platform/db/FieldTypes.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace overview {

// Distinct values of a field of a saved query; with mediaKind >= 0 only the
// rows of that media kind; in ascending order.
QString ValueListSql(const QString& field, const QString& source, int mediaKind = -1);

// "field = value", the value compared as the field's type: numbers and
// yes/no as numbers, everything else as text.
QString ValueCondition(const QString& field, const QVariant& value, db::FieldType type);

// Every row whose date falls on a day from..to, both days included, whatever
// time of day the value holds.
QString DateRangeCondition(const QString& field, const QDate& from, const QDate& to);

// Sort state after a click on a header: +n ascending by column n-1, -n
// descending; a second click on the same column reverses the direction.
qint16 NextSortState(qint16 state, int columnIndex);
// The sort clause for a state; "" for 0.
QString SortClause(const QString& field, qint16 state);

// A field name as a condition or sort names it.
QString FieldRef(const QString& field);

} // namespace overview
