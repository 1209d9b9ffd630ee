/*
 * Thin wrappers over the sqlite3 C calls that turn a failed result code into a std::runtime_error
 * with the connection's message. The row readers share one pattern: Prepare compiles the text, a
 * loop steps while rows come back, the statement is finalized, and only SQLITE_DONE counts as
 * success. Scalar and AllKeys rest on Keys. Writers open a Transaction, do their work and call
 * commit() last; leaving early by an exception rolls back.
 */
#include "Sql.h"

#include <sqlite3.h>

#include <stdexcept>

void RaiseSqlError(sqlite3* h, const QString& where)
{
    throw std::runtime_error((where + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(h))).toStdString());
}

sqlite3_stmt* Prepare(sqlite3* h, const QString& sql)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()), &st, nullptr) != SQLITE_OK)
        RaiseSqlError(h, sql);
    return st;
}

void Exec(sqlite3* h, const char* sql)
{
    if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        RaiseSqlError(h, QString::fromUtf8(sql));
}

qint64 Scalar(sqlite3* h, const QString& sql)
{
    const QList<qint64> values = Keys(h, sql);
    // No row gives 0, and so does a NULL in the first row, since sqlite3_column_int64 turns NULL
    // into 0.
    return values.isEmpty() ? 0 : values.first();
}

QList<qint64> Keys(sqlite3* h, const QString& sql)
{
    sqlite3_stmt* st = Prepare(h, sql);
    QList<qint64> keys;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        keys.append(sqlite3_column_int64(st, 0));
    // Finalizing before the check frees the statement even when RaiseSqlError throws; the step's
    // error stays on the connection for sqlite3_errmsg.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        RaiseSqlError(h, sql);
    return keys;
}

QList<QByteArray> TextColumn(sqlite3* h, const QString& sql)
{
    sqlite3_stmt* st = Prepare(h, sql);
    QList<QByteArray> texts;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        texts.append(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        RaiseSqlError(h, sql);
    return texts;
}

QList<qint64> AllKeys(sqlite3* h, const char* table, const char* key)
{
    return Keys(h, QStringLiteral("SELECT \"%2\" FROM %1 ORDER BY \"%2\"").arg(QString::fromUtf8(table), QString::fromUtf8(key)));
}

// A name that occurs twice keeps the key of the row read last, because insert replaces the value.
QHash<QString, qint64> KeysByName(sqlite3* h, const QString& sql)
{
    sqlite3_stmt* st = Prepare(h, sql);
    QHash<QString, qint64> keys;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        keys.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                    sqlite3_column_int64(st, 1));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        RaiseSqlError(h, sql);
    return keys;
}

qint64 KeyOf(const QHash<QString, qint64>& keys, const char* name)
{
    const auto it = keys.constFind(QString::fromUtf8(name));
    if (it == keys.constEnd())
        throw std::runtime_error(std::string("no list entry \"") + name + "\"");
    return it.value();
}

Transaction::Transaction(sqlite3* h) : m_h(h)
{
    Exec(h, "BEGIN");
}

Transaction::~Transaction()
{
    if (m_open)
        sqlite3_exec(m_h, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    Exec(m_h, "COMMIT");
    // Cleared only once COMMIT has succeeded: if Exec throws, m_open stays true and the destructor
    // rolls back.
    m_open = false;
}

void AddMissing(sqlite3* h, const char* table, const char* column, std::initializer_list<const char*> names)
{
    // ?1 is bound once and used twice; a name repeated in the list finds its first copy and is not
    // added again.
    const QString sql = QStringLiteral("INSERT INTO %1 (\"%2\") SELECT ?1 WHERE NOT EXISTS "
                                       "(SELECT 1 FROM %1 WHERE \"%2\" = ?1)")
                            .arg(QString::fromUtf8(table), QString::fromUtf8(column));
    sqlite3_stmt* st = Prepare(h, sql);
    for (const char* name : names) {
        // SQLITE_STATIC keeps the pointer without a copy, so each name must live until the next
        // bind or the finalize.
        sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
        if (sqlite3_step(st) != SQLITE_DONE) {
            sqlite3_finalize(st);
            RaiseSqlError(h, sql);
        }
        // A stepped statement must be reset before it accepts the next binding.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}
