#include "platform/db/Transaction.h"

#include "platform/db/DatabaseState.h"

namespace db {

Transaction::Transaction(const Database& database, Begin begin) : m_database(database)
{
    detail::Connection& c = *m_database.state().conn;
    m_savepoint = detail::Guarded(&c, [&] { return c.beginSavepoint(begin == Begin::AsWrite); });
    m_active = true;
}

Transaction::~Transaction()
{
    if (!m_active)
        return;
    try {
        rollback();
    } catch (...) {
        // Nothing sensible to do in a destructor; the savepoint stays open
        // only if the connection itself failed.
    }
}

void Transaction::commit()
{
    if (!m_active)
        return;
    detail::Connection& c = *m_database.state().conn;
    detail::Guarded(&c, [&] { c.releaseSavepoint(m_savepoint); });
    m_active = false;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_database.state().conn->rollbackSavepoint(m_savepoint);
}

} // namespace db
