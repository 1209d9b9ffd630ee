#pragma once
// A program database that refuses every write for a while, as a user meets
// it: locked (another connection holds a write transaction; the program's
// wait for it is cut short), read-only, or on a full disk. Construct it
// before the database is opened (the full disk needs FaultyDisk's layer);
// refuse() starts the refusal, allow() or the destructor ends it.

#include "FaultyDisk.h"

#include <QString>

struct sqlite3;

class RefusingDatabase {
public:
    RefusingDatabase() = default;
    ~RefusingDatabase() { allow(); }
    RefusingDatabase(const RefusingDatabase&) = delete;
    RefusingDatabase& operator=(const RefusingDatabase&) = delete;

    // kind: "locked", "read-only" or "full"; path: the database file.
    void refuse(const QString& kind, const QString& path);
    void allow();

    // The error number the program reports for kind, and the German reason
    // it shows (the database's path filled in where the text names it).
    static int Error(const QString& kind);
    static QString Reason(const QString& kind, const QString& path);

private:
    FaultyDisk m_disk;
    sqlite3* m_program = nullptr;   // the program's own connection
    sqlite3* m_other = nullptr;     // the one holding the lock
};
