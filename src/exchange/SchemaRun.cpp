#include "exchange/SchemaRun.h"

#include "exchange/ImportSource.h"
#include "exchange/SchemaFile.h"
#include "exchange/SourceTypes.h"
#include "exchange/TargetWriter.h"
#include "platform/AppError.h"
#include "platform/db/Transaction.h"

#include <QFileInfo>

namespace exchange {

namespace {

const QString Crlf = QStringLiteral("\r\n");

struct Cancelled {};

bool SameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Copies one section; the protocol lines of its rejected rows go to
// rejected, what the source took over only with a remark to notes.
qint64 CopySection(const db::Database& target, const ImportSource& source, const SchemaSection& section,
                   const Progress& progress, qint64& visited, QStringList& rejected, QStringList& notes)
{
    QStringList sourceFields;
    QStringList targetFields;
    for (const FieldPair& pair : section.fields) {
        if (pair.second.trimmed().isEmpty())
            continue;
        targetFields << pair.first;
        sourceFields << pair.second.trimmed();
    }
    TargetWriter writer(target, section.targetTable, targetFields);
    // A number field reads all its texts one way, chosen by the values that
    // leave no doubt: so the texts of its fields are seen before any is stored.
    const QList<int> numbers = writer.NumberFields();
    QStringList readings;
    if (!numbers.isEmpty()) {
        QStringList scanned;
        for (int i : numbers)
            scanned << sourceFields.at(i);
        QList<NumberColumn> columns(numbers.size());
        source.ReadRows(section.sourceTable, scanned, [&](const QVariantList& values) {
            for (int k = 0; k < columns.size(); ++k)
                columns[k].See(values.value(k));
            if (progress && !progress(visited))
                throw Cancelled();
            return true;
        });
        for (int k = 0; k < columns.size(); ++k) {
            writer.SetNumberReading(numbers.at(k), columns.at(k).Reading());
            const QString note = columns.at(k).Note(writer.Field(numbers.at(k)));
            if (!note.isEmpty())
                readings << QStringLiteral("  ") + note;
        }
    }
    qint64 stored = 0;
    qint64 row = 0;
    source.ReadRows(section.sourceTable, sourceFields, [&](const QVariantList& values) {
        ++row;
        ++visited;
        const QString error = writer.Append(values);
        if (writer.WritesRefused())
            throw WritesRefusedStop{*writer.WritesRefused()};
        if (error.isEmpty())
            ++stored;
        else
            rejected << QStringLiteral("  Datensatz %1 abgewiesen: %2").arg(row).arg(error);
        if (progress && !progress(visited))
            throw Cancelled();
        return true;
    });
    for (const QString& note : source.ReadNotes())
        notes << QStringLiteral("  ") + note;
    notes << readings;
    return stored;
}

} // namespace

QString ProtocolBlock(const QString& sourceTable, const QString& targetTable, qint64 count, bool testRun)
{
    const QString counted = testRun ? QStringLiteral("Anzahl getesteter Datensätze: ")
                                    : QStringLiteral("Anzahl importierter Datensätze: ");
    return QStringLiteral("Quelle: ") + sourceTable + Crlf + QStringLiteral("Ziel: ") + targetTable + Crlf
        + QStringLiteral("  ") + counted + QLatin1Char(' ') + (count < 0 ? QString() : QStringLiteral(" "))
        + QString::number(count) + QLatin1Char(' ') + Crlf + Crlf;
}

RunResult RunSchemaImport(const db::Database& target, const QString& schemaPath, bool testRun, const Progress& progress,
                          const OpenSource& open)
{
    RunResult result;
    const SchemaHeader header = ReadSchemaHeader(schemaPath);
    if (header.sourceType == OwnDatabaseType && SameFile(header.sourceDb, target.Name())) {
        result.message = QStringLiteral("Die Programmdatenbank kann nicht ihre eigene Quelle sein.");
        return result;
    }
    std::unique_ptr<ImportSource> opened;
    const ImportSource* source = open.source;
    if (!source || open.type != header.sourceType || open.name != header.sourceDb) {
        try {
            opened = OpenImportSource(header.sourceType, header.sourceDb);
        } catch (const AppError& e) {
            result.message = e.text();
            return result;
        }
        source = opened.get();
    }
    qint64 visited = 0;
    std::unique_ptr<ImportWrites> transaction;
    try {
        transaction = BeginImportWrites(target);
        for (const SchemaSection& section : ReadSchemaSections(schemaPath)) {
            QStringList rejected;
            QStringList notes;
            qint64 count = 0;
            QString failure;
            // A table that cannot be read to its end leaves none of its rows behind.
            db::Transaction table(target);
            try {
                count = CopySection(target, *source, section, progress, visited, rejected, notes);
                if (testRun)
                    count += rejected.size();
                table.commit();
            } catch (const AppError& e) {
                table.rollback();
                count = 0;
                rejected.clear();
                notes.clear();
                failure = QStringLiteral("  Fehler: ") + e.text() + Crlf;
            }
            QString block = ProtocolBlock(section.sourceTable, section.targetTable, count, testRun);
            block.chop(Crlf.size());
            for (const QString& line : rejected + notes)
                block += line + Crlf;
            result.protocol += block + failure + Crlf;
            result.rejectedRows += rejected.size();
        }
        if (testRun)
            transaction->rollback();
        else
            transaction->commit();
    } catch (const Cancelled&) {
        transaction.reset();   // rolled back
        result.message = QStringLiteral("Der Import wurde abgebrochen; die Datenbank ist unverändert.");
        return result;
    } catch (const WritesRefusedStop& stop) {
        transaction.reset();
        result.message = WritesRefusedText(stop.error);
        result.protocol.clear();
        return result;
    }
    result.done = true;
    return result;
}

} // namespace exchange
