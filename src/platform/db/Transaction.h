#pragma once
// Scope guard for a multi-step write: begins on construction, rolls back in
// the destructor unless commit() was called. Guards nest (savepoints).

#include "platform/db/Database.h"

namespace db {

class Transaction {
public:
    explicit Transaction(const Database& database);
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
