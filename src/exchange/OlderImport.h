#pragma once
// Import of a database of an earlier version of the program: every table of
// the old file (but the engine's own) is appended to the table of the same
// name in the program database, the columns the two share matched by name.
// The old file is attached by a bound path and only read; the run is one
// transaction; every rejected row is named in the error list, and a table
// that cannot be read to its end is left out whole.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace exchange {

enum class OldDatabaseCheck { Accepted, NotOpenable, NotOurs, IsProgramDatabase };

// Accepted when the file opens read-only and holds the table "tblRezept",
// and is not the program database itself.
OldDatabaseCheck CheckImportDatabase(const QString& path, const QString& programDatabase);

// The German message for a file that is not accepted ("" when accepted).
QString CheckText(OldDatabaseCheck check, const QString& path);

struct OlderImportResult {
    bool done = false;      // false: nothing written
    QString message;        // German reason when not done
    int tables = 0;         // tables whose rows were taken over
    QString log;            // per table: separator line, name, what was done
    QString errors;         // per failing table: separator, name, the failures
    qint64 rejectedRows = 0;
};

// Told the tables still to go; answers false to cancel (nothing is written).
using TableProgress = std::function<bool(int remaining)>;

OlderImportResult ImportOlderDatabase(const db::Database& target, const QString& oldPath,
                                      const TableProgress& progress = {});

} // namespace exchange
