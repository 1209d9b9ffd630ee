#pragma once
// An open database file. A Database is a cheap handle; every handle opened
// on the same path in this process shares one connection (reference
// counted), so two handles on the program database never lock each other.
// The file is opened with foreign keys on, the journal in WAL mode and a
// wait of about five seconds for a lock held elsewhere.

#include "platform/db/DbOptions.h"
#include "platform/db/EngineErrors.h"
#include "platform/db/QueryDef.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

struct sqlite3;

namespace db {

namespace detail {
struct DatabaseState;
}

class Database {
public:
    Database() = default;             // nothing
    bool isNull() const { return !m_state; }
    explicit operator bool() const { return !isNull(); }
    friend bool operator==(const Database& a, const Database& b) { return a.m_state == b.m_state; }

    QString Name() const;             // absolute path of the file

    // source: a saved query, a table or SQL text.
    Recordset OpenRecordset(const QString& source, int type = dbOpenDynaset, int options = 0) const;
    // A saved action query (with the parameters set on its QueryDef) or SQL text.
    void Execute(const QString& nameOrSql, int options = 0) const;
    qint64 RecordsAffected() const;

    QueryDefList QueryDefs() const;
    QueryDef QueryDefs(const QString& name) const;                  // 3265 when missing
    // The saved query of that name, none where there is none: found without
    // listing every saved query and without an error.
    std::optional<QueryDef> FindQueryDef(const QString& name) const;
    // An empty name makes a temporary query that is not stored.
    QueryDef CreateQueryDef(const QString& name = {}, const QString& sql = {}) const;

    TableDefList TableDefs() const;
    TableDef TableDefs(const QString& name) const;                  // 3265 when missing
    TableDef CreateTableDef(const QString& name = {}) const;

    void BeginTrans() const;
    void CommitTrans() const;
    void Rollback() const;

    // Releases this handle; recordsets opened from it stay usable.
    void Close();

    // Errors of the last failing call on this file.
    QList<EngineError> Errors() const;

    sqlite3* handle() const;

private:
    friend Database OpenDatabase(const QString& path);
    friend Database CreateDatabase(const QString& path);
    friend class Transaction;
    explicit Database(std::shared_ptr<detail::DatabaseState> state) : m_state(std::move(state)) {}
    detail::DatabaseState& state() const;
    std::shared_ptr<detail::DatabaseState> m_state;
};

// A connection of its own to the database file at path that only reads,
// for a read done on another thread beside the program's connection: the
// same functions and text order, a small page cache, 5 s of waiting for a
// lock. It sees what is committed. nullptr when the file cannot be opened
// so; the caller closes it (sqlite3_close_v2).
sqlite3* OpenSideReader(const QString& path);

// Opens an existing database: 3044 for a missing folder, 3024 for a missing
// file (never created here), 3049 for a file that is not a database.
Database OpenDatabase(const QString& path);

// Starts opening an existing database on another thread while the caller
// goes on with work that needs no database; the first OpenDatabase of the
// file waits for it and takes the open file (or raises the error that
// opening it met). What nobody took is closed when this goes. A path that
// OpenDatabase would refuse starts nothing: the refusal comes from there.
class OpeningAhead {
public:
    explicit OpeningAhead(const QString& path);
    ~OpeningAhead();
    OpeningAhead(const OpeningAhead&) = delete;
    OpeningAhead& operator=(const OpeningAhead&) = delete;

private:
    QString m_path;   // the shared path; empty when nothing was started
};

// Creates a new empty database with the query catalogue; 3204 when the file exists.
Database CreateDatabase(const QString& path);
// The same for callers that name a sort order and a file version: every file
// of ours sorts German text the same way and has one version, so both are
// accepted and need nothing further.
Database CreateDatabase(const QString& path, const QString& locale, int options = 0);

} // namespace db
