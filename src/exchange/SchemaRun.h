#pragma once
// The run of an import schema: for every table section, the rows of the
// source table go into the target table of the program database, field by
// field as the section maps them. The whole run is one transaction: a test
// run and a cancelled run leave the program database as it was. A row the
// database refuses is left out and named in the protocol.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace exchange {

struct RunResult {
    bool done = false;        // false: refused or cancelled, nothing written
    QString message;          // German reason when not done
    QString protocol;         // one block per table section
    qint64 rejectedRows = 0;
};

// Told the rows visited so far; answers false to cancel the run.
using Progress = std::function<bool(qint64 rows)>;

class ImportSource;

// A source the caller holds open (a repaired copy, one opened with its
// password), used when the schema names that very source.
struct OpenSource {
    QString type;
    QString name;
    const ImportSource* source = nullptr;
};

RunResult RunSchemaImport(const db::Database& target, const QString& schemaPath, bool testRun,
                          const Progress& progress = {}, const OpenSource& open = {});

// "Quelle: S", "Ziel: T", "  Anzahl importierter Datensätze:   n ", blank line.
QString ProtocolBlock(const QString& sourceTable, const QString& targetTable, qint64 count, bool testRun);

} // namespace exchange
