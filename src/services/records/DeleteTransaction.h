#pragma once
// A record deleted together with its dependent rows in one transaction: the
// form begins it in its data control's Validate for the delete, deletes the
// dependents inside it, and finishes it when the control reports whether
// the row went (committed) or not (rolled back), so a refusal or a failure
// keeps the record whole.

#include "platform/db/Database.h"

class DataControl;

namespace basVelunda {

class DeleteTransaction {
public:
    DeleteTransaction() = default;
    DeleteTransaction(const DeleteTransaction&) = delete;
    DeleteTransaction& operator=(const DeleteTransaction&) = delete;
    ~DeleteTransaction() { Finish(false); }

    // Rolls back one left from an earlier attempt, then begins on the
    // control's database; false (recorded) when it cannot begin.
    bool Begin(DataControl* data);
    // The database the transaction runs on.
    db::Database database() const { return m_database; }
    // Commits when the row went, rolls back otherwise; nothing when none is open.
    void Finish(bool deleted);

private:
    db::Database m_database;
};

} // namespace basVelunda
