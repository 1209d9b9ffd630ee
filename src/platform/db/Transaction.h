#pragma once
// Scope guard for a multi-step write: begins on construction, rolls back in
// the destructor unless commit() was called. Guards nest (savepoints).
//
// A transaction that begins as a read takes the write lock at its first
// change; when another program holds that lock then, SQLite refuses at once,
// without the connection's wait. One that begins as a write (when no
// transaction is open on the connection yet) takes the lock at its start and
// waits for it as every single statement does.

#include "platform/db/Database.h"

namespace db {

class Transaction {
public:
    enum class Begin { AsRead, AsWrite };

    explicit Transaction(const Database& database, Begin begin = Begin::AsRead);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_active; }

private:
    Database m_database;
    QString m_savepoint;
    bool m_active = false;
};

} // namespace db
