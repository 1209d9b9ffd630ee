#include "overview/FilterConditions.h"

#include "platform/AppError.h"
#include "platform/db/Sql.h"
#include "platform/db/TextOrder.h"

#include <cstdlib>

namespace overview {

QString FieldRef(const QString& field)
{
    // The condition text is read in the older dialect: brackets name a field.
    return QLatin1Char('[') + field + QLatin1Char(']');
}

QString ValueListSql(const QString& field, const QString& source, int mediaKind)
{
    QString sql = QStringLiteral("SELECT DISTINCT ") + db::sql::QuoteIdentifier(field) + QStringLiteral(" FROM ")
                  + db::sql::QuoteIdentifier(source);
    if (mediaKind >= 0)
        sql += QStringLiteral(" WHERE EintragTypNummer = ") + QString::number(mediaKind);
    // Sorted, so a long list can be searched by eye; numbers still sort as numbers.
    return sql + QStringLiteral(" ORDER BY ") + db::SortTerm(QStringLiteral("1"), db::dbText) + u';';
}

Condition ValueCondition(const QString& field, const QVariant& value, db::FieldType type, const QString& name)
{
    const QString parameter = u':' + name;
    if (!value.isValid())
        return {FieldRef(field) + QStringLiteral(" IS NULL"), {}};
    QVariant typed;
    switch (type) {
    case db::dbBoolean:
    case db::dbByte:
    case db::dbInteger:
    case db::dbLong:
    case db::dbCurrency:
    case db::dbSingle:
    case db::dbDouble:
        // A number, whatever form the value list read it in; text that is
        // no number raises 13.
        typed = db::ToStorage(value, type);
        if (!typed.isValid())
            throw AppError(13, QStringLiteral("Typen unverträglich"));
        break;
    default:
        typed = value.toString();
        break;
    }
    return {db::EqualsTerm(FieldRef(field), type, parameter), {{name, typed}}};
}

Condition DateRangeCondition(const QString& field, const QDate& from, const QDate& to, const QString& name)
{
    // Half-open on the day after the end, so values with a time of day on
    // the last day still count.
    const QString first = name + QStringLiteral("Von");
    const QString after = name + QStringLiteral("Bis");
    return {FieldRef(field) + QStringLiteral(" >= :") + first + QStringLiteral(" AND ") + FieldRef(field)
                + QStringLiteral(" < :") + after,
            {{first, db::ToStorage(from, db::dbDate)}, {after, db::ToStorage(to.addDays(1), db::dbDate)}}};
}

qint16 NextSortState(qint16 state, int columnIndex)
{
    if (std::abs(int(state)) == columnIndex + 1)
        return qint16(-state);
    return qint16(columnIndex + 1);
}

QString SortClause(const QString& field, qint16 state, db::FieldType type)
{
    if (state == 0)
        return QString();
    return db::SortTerm(FieldRef(field), type, state < 0);
}

} // namespace overview
