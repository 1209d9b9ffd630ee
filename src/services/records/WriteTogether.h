#pragma once
// A write of several rows that must land whole or not at all (a record and
// its dependents, a run over many rows): one transaction on the database,
// committed when write returns, rolled back when it throws. Guards nest.
// The error is recorded and skipped like any skipped step; the result is
// its number, 0 when everything was written.
//
//   WriteTogether(datPando->Database(), [&] {
//       db.Execute(...);           // every step or none
//       rs.AddNew(); ...; rs.Update();
//   }, "stations of the trip");

#include "services/records/ResumeNext.h"

#include "platform/db/Transaction.h"

namespace basVelunda {

template <class Write>
int WriteTogether(const db::Database& database, Write&& write, QAnyStringView context = {},
                  std::source_location where = std::source_location::current())
{
    return ResumeNext([&] {
        db::Transaction guard(database);
        std::forward<Write>(write)();
        guard.commit();
    }, context, where);
}

} // namespace basVelunda
