#pragma once
// The program database is built from ordered, versioned steps kept as SQL
// files in a folder (the source tree's schema/ or the embedded copy).
//
// The folder holds "steps.list": one line per version, "<version> <file>
// [<file> ...]", versions counting up from 1. Each file is a script of
// statements ending in ";". A saved query is written as its SELECT (or
// action) statement preceded by directive comments:
//
//   -- @query qryAdressen
//   -- @params SelectedParameterID Long; StartDatumParam DateTime
//   -- @main tblAdress
//   -- @types Betrag Currency; Tag DateTime
//   SELECT ... ORDER BY ...;
//
// A block naming a query that exists (from an earlier step) replaces it
// whole: text, parameters, main table and types. Its view is dropped and made
// anew; a view of the same name that a plain statement created for a query
// with parameters is dropped too, and the step must create it again.
//
// Every other statement is executed as it stands. The database's version is
// PRAGMA user_version; each step runs in its own transaction and sets it.

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace schema {

struct Step {
    int version = 0;
    QStringList files;
};

class Steps {
public:
    // Reads steps.list in the folder; AppError 3024 when it is missing,
    // 3049 when a line is malformed or versions do not count up.
    static Steps Load(const QString& folder);

    int LatestVersion() const;
    const QList<Step>& List() const { return m_steps; }
    QString Folder() const { return m_folder; }

private:
    QString m_folder;
    QList<Step> m_steps;
};

// The schema version of an open database (0 for a database of no step yet).
int DatabaseVersion(const db::Database& database);

// Runs one script on the database: statements and saved queries.
void ApplyScript(const db::Database& database, const QString& scriptText, const QString& scriptName = {});

// Makes a new database at path with every step up to upToVersion (all when
// negative). AppError 3204 when the file exists.
void CreateDatabaseFromSteps(const QString& path, const Steps& steps, int upToVersion = -1);

enum class UpgradeResult { UpToDate, Upgraded };

// How far an upgrade is, told while it runs (on the thread that runs it):
// the backup's bytes copied of the file's, then the steps applied of those
// missing (a step's statements are one unit of work: done counts finished
// steps).
enum class UpgradePhase { Backup, Steps };
using UpgradeProgress = std::function<void(UpgradePhase phase, qint64 done, qint64 total)>;

// Brings an existing database up to the latest step: copies the file aside
// first ("<path>.bak-<version>", one copy per step, a later attempt replaces
// it, and its room counts as free), then applies each missing step in its
// own transaction; the first step keeps nothing before the copy is complete,
// flushed to the device and in place. A kill while copying leaves the
// database as it was. A database newer than the steps is refused with
// AppError 3343 and left untouched; without room for the copy and for what
// the steps write (3026: each step's journal and the file's growth, told
// from the indexes it builds and the rows it rewrites) nothing is changed.
UpgradeResult UpgradeDatabase(const QString& path, const Steps& steps, const UpgradeProgress& progress = {});

// Tests stand in for the free space of a folder (bytes, -1 unknown); an
// empty function restores the real reading.
void SetFreeSpaceReader(std::function<qint64(const QString& folder)> reader);

// Tests watch the backup being written: called after each chunk with the
// bytes written so far (a test may end the process there); an empty
// function stops watching.
void SetBackupWatcher(std::function<void(qint64 written)> watcher);

// Creates the database when none exists, else upgrades it. Never overwrites.
UpgradeResult EnsureDatabase(const QString& path, const Steps& steps);

} // namespace schema
