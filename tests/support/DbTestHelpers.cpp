/*
 * Turns recordsets, SQL results, raised errors and a copied database file into plain Qt values
 * that a test can compare directly. The recordset and query helpers go through the db classes,
 * while ScalarInCopyOfFile calls SQLite itself on a temporary copy. For saved queries, a map such
 * as ParamsFrom builds goes to OpenQuery, which has QueryWith set the parameters and then opens
 * the rows.
 */
#include "DbTestHelpers.h"

#include "platform/AppError.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

// Catches AppError alone; any other exception passes on to the caller.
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
    // An empty recordset returns here, so MoveFirst is called only when there is a row to go to.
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

QVariant ScalarInCopyOfFile(const QString& path, const QString& sql)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.mdb"));
    if (!dir.isValid() || !QFile::copy(path, copy))
        return {};
    // The bare engine reads the copy: no German views, nothing written back.
    sqlite3* h = nullptr;
    sqlite3_stmt* st = nullptr;
    QVariant value;
    if (sqlite3_open_v2(copy.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        switch (sqlite3_column_type(st, 0)) {
        case SQLITE_INTEGER:
            value = qint64(sqlite3_column_int64(st, 0));
            break;
        case SQLITE_FLOAT:
            value = sqlite3_column_double(st, 0);
            break;
        // A NULL leaves value invalid, the same result as no row or a statement that fails to
        // prepare.
        case SQLITE_NULL:
            break;
        default:
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
            break;
        }
    }
    // Reached on failure too: both calls accept a null pointer, and a failed open can still leave
    // a handle to close.
    sqlite3_finalize(st);
    sqlite3_close_v2(h);
    return value;
}

// Splits each pair at its first '=', so "A=x=1;B=<null>" gives A the text "x=1" and B an invalid
// QVariant. Names are trimmed, values are not, and a repeated name keeps its last value.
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
