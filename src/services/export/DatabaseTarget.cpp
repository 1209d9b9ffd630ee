// The export into a table of a database file of the program's own format.

#include "services/export/TargetWriting.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"

#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

#include <cerrno>

namespace exporting::detail {

namespace {

class SqliteTarget {
public:
    SqliteTarget(sqlite3* h, const QString& path) : m_h(h), m_path(path) {}

    void exec(const QString& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_h, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = message ? QString::fromUtf8(message) : QString();
            sqlite3_free(message);
            fail(text);
        }
    }
    // The reason is said where the file or the disk refused the write.
    [[noreturn]] void fail(const QString& detail)
    {
        const QString text = QStringLiteral("Die Exportdatenbank konnte nicht geschrieben werden.");
        const int error = diskError();
        if (error == 0)
            throw AppError(3026, text, kSource, detail);
        throw AppError(3026, text + QLatin1Char(' ') + WriteFailureReason(error), kSource, detail);
    }
    bool hasTable(const QString& table)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_h, "SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE",
                           -1, &st, nullptr);
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        const bool found = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        return found;
    }

private:
    // The system's error behind the last failure, where it was one of the
    // file: no room (SQLite's "full" carries no number of the system's), a
    // read-only disk, a limit, a failing device; 0 for any other.
    int diskError() const
    {
        switch (sqlite3_extended_errcode(m_h) & 0xff) {
        case SQLITE_FULL:
            return ENOSPC;
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN: {
            const int error = sqlite3_system_errno(m_h);
            if (IsDiskError(error))
                return error;
            return LikelyWriteError(QFileInfo(m_path).absolutePath());
        }
        default:
            return 0;
        }
    }

    sqlite3* m_h;
    QString m_path;
};

void bindValue(sqlite3_stmt* st, int index, const QVariant& stored)
{
    if (isNull(stored)) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (stored.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        sqlite3_bind_int64(st, index, stored.toLongLong());
        break;
    case QMetaType::Double: case QMetaType::Float:
        sqlite3_bind_double(st, index, stored.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = stored.toByteArray();
        sqlite3_bind_blob(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray t = stored.toString().toUtf8();
        sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

bool writeDatabase(const Target& target, const Rows& rows, const AskReplace& ask)
{
    // 3024 for a missing file, 3049 for one that is no database: the user is
    // offered a new empty one before the file is chosen.
    db::Database database = db::OpenDatabase(target.file);
    SqliteTarget out(database.handle(), target.file);
    if (out.hasTable(target.table) && !ask(target.table)) {
        database.Close();
        return false;
    }
    const QString table = db::sql::QuoteIdentifier(target.table);
    QStringList defs, marks;
    for (const Column& c : rows.columns) {
        defs.append(db::sql::QuoteIdentifier(c.name) + QLatin1Char(' ') + db::DeclarationForType(c.type, c.size));
        marks.append(QStringLiteral("?"));
    }
    out.exec(QStringLiteral("BEGIN IMMEDIATE"));
    sqlite3_stmt* insert = nullptr;
    try {
        out.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
        out.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, defs.join(QStringLiteral(", "))));
        const QByteArray sql = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(QLatin1Char(','))).toUtf8();
        if (sqlite3_prepare_v2(database.handle(), sql.constData(), -1, &insert, nullptr) != SQLITE_OK)
            out.fail(QString::fromUtf8(sqlite3_errmsg(database.handle())));
        rows.read([&](const QVariantList& values) {
            for (int i = 0; i < rows.columns.size(); ++i) {
                const QVariant v = values.value(i);
                // no finite number goes out as its text: the field's conversion would refuse it
                bindValue(insert, i + 1, isNonFinite(v) ? QVariant(nonFiniteText(v)) : db::ToStorage(v, rows.columns.at(i).type));
            }
            if (sqlite3_step(insert) != SQLITE_DONE)
                out.fail(QString::fromUtf8(sqlite3_errmsg(database.handle())));
            sqlite3_reset(insert);
        });
        sqlite3_finalize(insert);
        insert = nullptr;
        out.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        if (insert)
            sqlite3_finalize(insert);
        sqlite3_exec(database.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        database.Close();
        throw;
    }
    database.Close();
    return true;
}

} // namespace exporting::detail
