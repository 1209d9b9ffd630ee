#include "DbTestHelpers.h"

#include "platform/AppError.h"

int ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

QStringList FieldNames(const db::Recordset& rs)
{
    QStringList names;
    for (int i = 0; i < rs.FieldCount(); ++i)
        names << rs.Fields(i).Name();
    return names;
}

QStringList ColumnValues(const db::Recordset& rs, const QString& field)
{
    QStringList values;
    db::Recordset c = rs.Clone();
    if (c.RecordCount() == 0)
        return values;
    for (c.MoveFirst(); !c.IsEOF(); c.MoveNext())
        values << c.value(field).toString();
    return values;
}

QVariant SqlScalar(const db::Database& database, const QString& sql)
{
    db::Recordset rs = database.OpenRecordset(sql, db::dbOpenSnapshot);
    return rs.IsEOF() ? QVariant() : rs.value(0);
}
