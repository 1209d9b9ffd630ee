/*
 * Puts the program's connection into one of three states in which writes fail, and takes it back
 * out. refuse() notes the handles it touched and allow() undoes whatever they stand for, so
 * allow() also cleans up after a refuse() that a failed QVERIFY left halfway.
 */
#include "RefusingDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/EngineErrors.h"

#include <QFileInfo>
#include <QTest>

#include <sqlite3.h>

void RefusingDatabase::refuse(const QString& kind, const QString& path)
{
    // Ends an earlier refusal first; otherwise its handles would be overwritten and its lock never
    // released.
    allow();
    // Just the raw handle is kept, so the program's connection must stay open until allow() has
    // run, which still uses it.
    m_program = db::OpenDatabase(path).handle();
    if (kind == QLatin1String("locked")) {
        QVERIFY(sqlite3_open(path.toUtf8().constData(), &m_other) == SQLITE_OK);
        // IMMEDIATE takes the write lock at once, without a write being needed.
        QVERIFY(sqlite3_exec(m_other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK);
        // One short wait per attempt instead of the program's five seconds.
        sqlite3_busy_timeout(m_program, 100);
    } else if (kind == QLatin1String("read-only")) {
        QVERIFY(sqlite3_exec(m_program, "PRAGMA query_only = ON", nullptr, nullptr, nullptr) == SQLITE_OK);
    } else {
        QVERIFY(kind == QLatin1String("full"));
        // In WAL mode a commit writes to this file, so commits fail while reads go on.
        m_disk.failWrites(QStringLiteral("-wal"), SQLITE_FULL);
    }
}

void RefusingDatabase::allow()
{
    m_disk.clear();
    if (m_program) {
        // Both settings are restored whatever the kind was; for the others this changes nothing.
        sqlite3_exec(m_program, "PRAGMA query_only = OFF", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(m_program, 5000);
        m_program = nullptr;
    }
    if (m_other) {
        sqlite3_exec(m_other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_other);
        m_other = nullptr;
    }
}

int RefusingDatabase::Error(const QString& kind)
{
    return kind == QLatin1String("locked") ? db::err::Locked
        : kind == QLatin1String("read-only") ? db::err::ReadOnly
                                              : db::err::DiskFull;
}

QString RefusingDatabase::Reason(const QString& kind, const QString& path)
{
    static const QString locked = QStringLiteral("Aktualisieren nicht möglich; Datensatz ist gesperrt.");
    static const QString readOnly =
        QStringLiteral("Aktualisieren nicht möglich. Datenbank oder Objekt ist schreibgeschützt.");
    static const QString full = QStringLiteral("Der Datenträger der Datenbank '%1' ist voll. Bitte schaffen Sie dort Platz.");
    // canonicalFilePath() is empty for a missing file, so the database must exist by now.
    return kind == QLatin1String("locked") ? locked
        : kind == QLatin1String("read-only") ? readOnly
                                              : full.arg(QFileInfo(path).canonicalFilePath());
}
