#pragma once
// The database update: brings a program database that lacks the link
// tables up to date from the update file "mdb/vl_upd.vlx" beside the
// program. The update file is only read; the program database is changed in
// one transaction, so a failing update leaves it as it was.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace exchange {

// "<program folder>/mdb/vl_upd.vlx".
QString UpdateFilePath(const QString& programFolder);

enum class UpdateFileState { Ready, Missing, Unreadable };

// Ready when the file opens read-only as a database of ours and holds the
// tables the update copies ("tblLinkManager", "tblModuln").
UpdateFileState CheckUpdateFile(const QString& path);

// The update file's description record, for the developer view: Description,
// NewTables, NewQueries, NewForms, Silent, DevDescription, Date in this order
// (empty texts when the file has none).
QStringList UpdateDescription(const QString& path);

// The tables the update copies, in its order.
QStringList UpdateTables();

struct UpdateResult {
    bool done = false;           // false: the program database is unchanged
    int errorNumber = 0;         // the failure when not done
    QString errorText;           // German, for the message
    QString errorDetail;         // the statement that failed, for the log
    QStringList copiedTables;
    QStringList createdQueries;
    QStringList createdIndexes;
};

// Told each table the program database has already (the update then leaves
// it alone), before anything is written.
using TablePresent = std::function<void(const QString& table)>;

// Runs the update on the program database: copies each table it lacks
// (compared without regard to case) with its rows, creates the two link
// queries when missing and the indexes of tblModuln that it lacks. A
// primary key belongs to the table itself here, so the update file's
// primary index is never made a second time. Objects that exist already are
// passed over; any other failure undoes the whole update.
UpdateResult RunDatabaseUpdate(const db::Database& target, const QString& updateFile, const TablePresent& present = {});

} // namespace exchange
