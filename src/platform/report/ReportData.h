#pragma once
// The rows of a report: the fields the template uses, read from its record
// source through the database layer, narrowed by the selection formula
// (values bound as parameters) and ordered by its groups and sort keys.

#include "platform/db/Database.h"
#include "platform/db/FieldTypes.h"
#include "platform/report/ReportTemplate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace report {

struct ReportRows {
    QStringList fields;                 // the template's fields, as the source names them
    QList<db::FieldType> types;
    QList<QVariantList> rows;           // values in the program's form (QDate, bool, double, text)

    int indexOf(const QString& field) const;   // case-insensitive; -1 when missing
    QVariant value(int row, const QString& field) const;
};

// AppError 20515 when the formula is refused (the parser's message), 20507
// when the template's source or one of its fields is not in the database.
ReportRows LoadRows(const db::Database& database, const ReportTemplate& tpl, const QString& formula);

// The SQL condition of a formula over the given columns of the template's
// source; AppError 20515 when refused. Exposed for tests.
struct BoundCondition {
    QString sql;
    QVariantList values;
};
BoundCondition FormulaCondition(const ReportTemplate& tpl, const QStringList& columns, const QString& formula);

} // namespace report
