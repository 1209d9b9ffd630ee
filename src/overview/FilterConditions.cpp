#include "overview/FilterConditions.h"

#include "platform/db/Sql.h"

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
    // Sorted, so a long list can be searched by eye.
    return sql + QStringLiteral(" ORDER BY 1 COLLATE DE;");
}

QString ValueCondition(const QString& field, const QVariant& value, db::FieldType type)
{
    QVariant typed = value;
    switch (type) {
    case db::dbBoolean:
    case db::dbByte:
    case db::dbInteger:
    case db::dbLong:
    case db::dbCurrency:
    case db::dbSingle:
    case db::dbDouble:
        // A number, whatever form the value list read it in.
        if (value.typeId() == QMetaType::QString)
            typed = value.toString().toDouble();
        break;
    default:
        if (value.isValid())
            typed = value.toString();
        break;
    }
    if (!typed.isValid())
        return FieldRef(field) + QStringLiteral(" IS NULL");
    return FieldRef(field) + QStringLiteral(" = ") + db::sql::QuoteValue(typed);
}

QString DateRangeCondition(const QString& field, const QDate& from, const QDate& to)
{
    // Half-open on the day after the end, so values with a time of day on
    // the last day still count.
    return FieldRef(field) + QStringLiteral(" >= ") + db::sql::QuoteDate(from) + QStringLiteral(" AND ")
           + FieldRef(field) + QStringLiteral(" < ") + db::sql::QuoteDate(to.addDays(1));
}

qint16 NextSortState(qint16 state, int columnIndex)
{
    if (std::abs(int(state)) == columnIndex + 1)
        return qint16(-state);
    return qint16(columnIndex + 1);
}

QString SortClause(const QString& field, qint16 state)
{
    if (state == 0)
        return QString();
    return state > 0 ? FieldRef(field) : FieldRef(field) + QStringLiteral(" DESC");
}

} // namespace overview
