/*
 * Holds one open transaction between Begin and Finish; a set m_database is the sign that one is
 * open.
 */
#include "services/records/DeleteTransaction.h"

#include "services/records/ResumeNext.h"

#include "platform/ui/DataControl.h"

namespace basVelunda {

bool DeleteTransaction::Begin(DataControl* data)
{
    Finish(false);
    db::Database database;
    if (ResumeNext([&] {
            database = data->Database();
            database.BeginTrans();
        }))
        return false;
    // Kept only once BeginTrans has succeeded, so Finish never ends a transaction that did not
    // start.
    m_database = database;
    return true;
}

void DeleteTransaction::Finish(bool deleted)
{
    if (!m_database)
        return;
    db::Database database = m_database;
    m_database = db::Database();
    if (deleted)
        ResumeNext([&] { database.CommitTrans(); });
    else
        ResumeNext([&] { database.Rollback(); });
}

} // namespace basVelunda
