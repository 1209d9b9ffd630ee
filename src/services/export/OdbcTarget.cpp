// The export into a table of an ODBC data source, and the list of the
// data sources configured.

#include "services/export/TargetWriting.h"

#include "platform/AppError.h"
#include "platform/formats/Odbc.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace exporting {

namespace detail {

namespace {

// Column type for the CREATE TABLE text. A type without a case of its own becomes VARCHAR with the
// column's size, or 255 where the size is zero or negative: size 40 gives VARCHAR(40), size 0
// gives VARCHAR(255).
QString odbcType(const Column& c)
{
    switch (c.type) {
    case db::dbBoolean: case db::dbByte: case db::dbInteger: return QStringLiteral("SMALLINT");
    case db::dbLong: return QStringLiteral("INTEGER");
    case db::dbCurrency: return QStringLiteral("DECIMAL(19,4)");
    case db::dbSingle: case db::dbDouble: return QStringLiteral("DOUBLE PRECISION");
    case db::dbDate: return QStringLiteral("TIMESTAMP");
    case db::dbMemo: return QStringLiteral("TEXT");
    default: return QStringLiteral("VARCHAR(%1)").arg(c.size > 0 ? c.size : 255);
    }
}

// Gives the value bound for one placeholder. The null test has to come first: a missing Boolean
// would otherwise be written as 0, that is as false.
QVariant odbcValue(const QVariant& v, const Column& c)
{
    if (isNull(v))
        return QVariant(QMetaType(QMetaType::QString));
    // True goes out as -1, which the SMALLINT chosen by odbcType can hold.
    if (c.type == db::dbBoolean)
        return v.toBool() ? -1 : 0;
    // A date without a time becomes the first moment of that day in local time, since the column
    // is a TIMESTAMP.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (isNonFinite(v))
        return nonFiniteText(v);
    return v;
}

} // namespace

bool writeOdbc(const Target& target, const Rows& rows, const AskReplace& ask)
{
    // The name goes into a connection string: nothing in it may end or add an attribute.
    static const QRegularExpression unsafe(QStringLiteral("[;={}\\[\\]]"));
    // Checked before a connection is registered, so this throw has nothing to tidy up.
    if (target.dataSource.trimmed().isEmpty() || target.dataSource.contains(unsafe))
        throw AppError(3151, QStringLiteral("Die ODBC-Datenquelle kann nicht geöffnet werden."), kSource, target.dataSource);
    // A fresh name for each call, because addDatabase replaces a connection already registered
    // under the same name.
    const QString connection = QStringLiteral("velunda-export-") + QUuid::createUuid().toString(QUuid::Id128);
    bool result = true;
    {
        // This handle lives in an inner block so that it is gone before removeDatabase runs; Qt
        // wants no handle or query left on a connection being removed.
        QSqlDatabase out = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connection);
        // A plain name: the driver makes "DSN=<name>" of it.
        out.setDatabaseName(target.dataSource);
        // Always throws, so the lines after a call to it may rely on the step having worked.
        auto fail = [&](const QSqlError& error) {
            throw AppError(3146, QStringLiteral("Fehler beim Schreiben in die ODBC-Datenquelle „%1“.").arg(target.dataSource),
                           kSource, error.text());
        };
        try {
            if (!out.open())
                throw AppError(3151, QStringLiteral("Die ODBC-Datenquelle „%1“ kann nicht geöffnet werden.").arg(target.dataSource),
                               kSource, out.lastError().text());
            bool existed = false;
            for (const QString& t : out.tables())
                existed = existed || t.compare(target.table, Qt::CaseInsensitive) == 0;
            if (existed && !ask(target.table)) {
                // No return here: the declined case still has to pass the close and removeDatabase
                // below.
                result = false;
            } else {
                const QString table = out.driver()->escapeIdentifier(target.table, QSqlDriver::TableName);
                QStringList defs, marks;
                // Positions in rows.columns of the columns written; placeholder k belongs to
                // column used[k]. With a picture at position 1 of three columns, used holds 0 and
                // 2 and the insert has two marks.
                QList<int> used;
                for (int i = 0; i < rows.columns.size(); ++i) {
                    const Column& c = rows.columns.at(i);
                    if (c.type == db::dbLongBinary)
                        continue;
                    used.append(i);
                    defs.append(out.driver()->escapeIdentifier(c.name, QSqlDriver::FieldName) + QLatin1Char(' ') + odbcType(c));
                    marks.append(QStringLiteral("?"));
                }
                // Where no transaction can be started the export goes on without one, and neither
                // commit nor rollback is called.
                const bool transactions = out.transaction();
                bool created = false;
                try {
                    QSqlQuery q(out);
                    // Dropped only after the transaction has begun, so that a rollback can bring
                    // the old table back where the database includes table changes.
                    if (existed && !q.exec(QStringLiteral("DROP TABLE %1").arg(table)))
                        fail(q.lastError());
                    if (!q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, defs.join(QStringLiteral(", ")))))
                        fail(q.lastError());
                    created = true;
                    QSqlQuery insert(out);
                    // The insert names no columns, so the marks depend on the table having been
                    // created in the order of defs.
                    if (!insert.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(QLatin1Char(',')))))
                        fail(insert.lastError());
                    rows.read([&](const QVariantList& values) {
                        for (int k = 0; k < used.size(); ++k)
                            insert.bindValue(k, odbcValue(values.value(used.at(k)), rows.columns.at(used.at(k))));
                        if (!insert.exec())
                            fail(insert.lastError());
                    });
                    insert.finish();
                    if (transactions && !out.commit())
                        fail(out.lastError());
                } catch (...) {
                    // Results of the tidying up are ignored; the first failure is the one passed
                    // on.
                    if (transactions)
                        out.rollback();
                    // Where table changes are not part of the transaction.
                    if (created && !existed && out.tables().contains(target.table, Qt::CaseInsensitive))
                        QSqlQuery(out).exec(QStringLiteral("DROP TABLE %1").arg(table));
                    throw;
                }
            }
        } catch (...) {
            out.close();
            // Assigning an empty handle releases the connection, as out itself is still in scope
            // here.
            out = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection);
            throw;
        }
        out.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

} // namespace detail

// The list is also empty when no environment handle can be had, so callers cannot tell that from
// having no data sources.
QStringList OdbcDataSources()
{
    QStringList names;
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(formats::Odbc().SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return names;
    // The version must be set before the environment is used for anything else. The number travels
    // in the pointer argument itself, hence the cast.
    formats::Odbc().SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLCHAR name[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR description[512];
    SQLSMALLINT nameLength = 0, descriptionLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(formats::Odbc().SQLDataSources(env, direction, name, sizeof name, &nameLength, description,
                                        sizeof description, &descriptionLength))) {
        const QString n = QString::fromLocal8Bit(reinterpret_cast<const char*>(name));
        // The same name can be configured for the user and for the system; it is listed once.
        if (!names.contains(n))
            names.append(n);
        // Without the change to NEXT each call would deliver the first entry again and the loop
        // would not end.
        direction = SQL_FETCH_NEXT;
    }
    formats::Odbc().SQLFreeHandle(SQL_HANDLE_ENV, env);
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace exporting
