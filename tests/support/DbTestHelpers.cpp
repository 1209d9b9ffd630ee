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

QVariantMap ParamsFrom(const QString& text)
{
    QVariantMap params;
    for (const QString& pair : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString value = pair.mid(eq + 1);
        params.insert(pair.left(eq).trimmed(), value == QLatin1String("<null>") ? QVariant() : QVariant(value));
    }
    return params;
}

db::QueryDef QueryWith(const db::Database& database, const QString& name, const QVariantMap& params)
{
    db::QueryDef q = database.QueryDefs(name);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.Parameters(it.key()) = it.value();
    return q;
}

db::Recordset OpenQuery(const db::Database& database, const QString& name, const QVariantMap& params)
{
    return QueryWith(database, name, params).OpenRecordset();
}
