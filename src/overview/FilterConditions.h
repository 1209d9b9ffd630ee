#pragma once
// Conditions and sort clauses that the overview hands to its recordset, and
// the statement that lists a column's distinct values. Field names come from
// our own column table; values come from the database or the date pickers
// and are bound as parameters, never written into the text.

#include "platform/db/FieldTypes.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace overview {

// Distinct values of a field of a saved query; with mediaKind >= 0 only the
// rows of that media kind; in ascending order.
QString ValueListSql(const QString& field, const QString& source, int mediaKind = -1);

// A condition and the values bound to the :Name parameters of its text.
struct Condition {
    QString text;
    QList<QPair<QString, QVariant>> values;
};

// "field = :name": text compared the German way, numbers and yes/no as
// numbers. A number field's value held as text is read as a German number
// ("1,5"); AppError 13 when it is none, so that no row is taken for 0.
Condition ValueCondition(const QString& field, const QVariant& value, db::FieldType type, const QString& name);

// Every row whose date falls on a day from..to, both days included, whatever
// time of day the value holds (parameters name + "Von" and name + "Bis").
Condition DateRangeCondition(const QString& field, const QDate& from, const QDate& to, const QString& name);

// Sort state after a click on a header: +n ascending by column n-1, -n
// descending; a second click on the same column reverses the direction.
qint16 NextSortState(qint16 state, int columnIndex);
// The sort clause for a state of a field of that type; "" for 0. Text
// sorts the German way.
QString SortClause(const QString& field, qint16 state, db::FieldType type);

// A field name as a condition or sort names it.
QString FieldRef(const QString& field);

} // namespace overview
