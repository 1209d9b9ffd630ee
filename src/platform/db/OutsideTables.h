#pragma once
// Statements that reach another database file of our own format:
//   INSERT INTO t SELECT * FROM s IN 'path'          reads s from that file
//   SELECT ... INTO [;database=path].t FROM ...       makes t in that file
//   SELECT ... INTO t FROM ...                        makes t here
// A file named this way must exist; it is attached for the one statement
// only. An append of "SELECT *" matches the columns by name, so a table of
// an older file with fewer columns still fits.

#include "platform/db/Connection.h"

#include <functional>

namespace db::detail {

// Runs the statement through run (the statement as the database takes it)
// when it has one of the clauses above and returns true; false otherwise.
bool RunWithOutsideTables(Connection& c, const QString& statement, const std::function<qint64(const QString&)>& run,
                          qint64& affected);

} // namespace db::detail
