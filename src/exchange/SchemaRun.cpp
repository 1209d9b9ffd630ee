#include "exchange/SchemaRun.h"

#include "exchange/ImportSource.h"
#include "exchange/SchemaFile.h"
#include "exchange/SourceTypes.h"
#include "exchange/TargetWriter.h"
#include "platform/AppError.h"
#include "platform/Memory.h"
#include "platform/db/Transaction.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace exchange {

namespace {

const QString Crlf = QStringLiteral("\r\n");

struct Cancelled {};

bool SameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// How the number fields of a section read their doubtful texts ("1.234"):
// as the column's values seen so far decide, while the rows are stored, so
// the source is read once. Where a later value decides otherwise than a
// doubtful one was read, the section is stored again, read with the
// readings the whole column chose (fixed).
class NumberReadings {
public:
    NumberReadings(TargetWriter& writer, const std::optional<QList<NumberReading>>& fixed)
        : m_writer(writer), m_at(writer.NumberFields()), m_columns(m_at.size()), m_applied(m_at.size()), m_fixed(fixed.has_value())
    {
        for (qsizetype k = 0; fixed && k < m_at.size(); ++k)
            m_writer.SetNumberReading(m_at.at(k), fixed->value(k));
    }

    // Before the row is stored.
    void See(const QVariantList& values)
    {
        for (qsizetype k = 0; k < m_at.size(); ++k) {
            const bool doubtful = m_columns[k].See(values.value(m_at.at(k)));
            if (m_fixed)
                continue;
            const NumberReading reading = m_columns.at(k).Reading();
            m_writer.SetNumberReading(m_at.at(k), reading);
            if (doubtful)
                m_applied[k] |= 1 << int(reading);
        }
    }

    // Whether a doubtful text was read otherwise than its column reads now.
    bool Changed() const
    {
        for (qsizetype k = 0; k < m_at.size(); ++k) {
            if (m_applied.at(k) & ~(1 << int(m_columns.at(k).Reading())))
                return true;
        }
        return false;
    }

    QList<NumberReading> Readings() const
    {
        QList<NumberReading> readings;
        for (const NumberColumn& column : m_columns)
            readings << column.Reading();
        return readings;
    }

    // The protocol's lines on the readings.
    QStringList Notes() const
    {
        QStringList notes;
        for (qsizetype k = 0; k < m_at.size(); ++k) {
            const QString note = m_columns.at(k).Note(m_writer.Field(m_at.at(k)));
            if (!note.isEmpty())
                notes << QStringLiteral("  ") + note;
        }
        return notes;
    }

private:
    TargetWriter& m_writer;
    QList<int> m_at;
    QList<NumberColumn> m_columns;
    QList<int> m_applied;   // per column, the readings its doubtful texts were read with (bits)
    bool m_fixed;
};

// Copies one section; the protocol lines of its rejected rows go to
// rejected, what the source took over only with a remark to notes.
qint64 CopySection(const db::Database& target, const ImportSource& source, const SchemaSection& section,
                   const Progress& progress, qint64& visited, QStringList& rejected, QStringList& notes)
{
    QStringList sourceFields;
    QStringList targetFields;
    for (const FieldPair& pair : section.fields) {
        if (pair.second.isEmpty())
            continue;
        targetFields << pair.first;
        sourceFields << pair.second;   // as the schema file gives it (ReadSchemaSections)
    }
    const qint64 visitedBefore = visited;
    std::optional<QList<NumberReading>> fixed;
    for (;;) {
        TargetWriter writer(target, section.targetTable, targetFields);
        NumberReadings numbers(writer, fixed);
        db::Transaction attempt(target);
        rejected.clear();
        visited = visitedBefore;
        qint64 row = 0;
        const TargetWriter::Refused refused = [&](qint64 number, const QString& why) {
            rejected << QStringLiteral("  Datensatz %1 abgewiesen: %2").arg(number).arg(why);
        };
        const auto refusedAll = [&] {
            if (writer.WritesRefused())
                throw WritesRefusedStop{*writer.WritesRefused()};
        };
        source.ReadRows(section.sourceTable, sourceFields, [&](const QVariantList& values) {
            ++row;
            ++visited;
            numbers.See(values);
            writer.Append(values, row, refused);
            refusedAll();
            if (progress && !progress(visited))
                throw Cancelled();
            return true;
        });
        writer.Finish(refused);
        refusedAll();
        const qint64 stored = row - rejected.size();
        if (!fixed && numbers.Changed()) {
            attempt.rollback();
            fixed = numbers.Readings();
            continue;
        }
        attempt.commit();
        for (const QString& note : source.ReadNotes())
            notes << QStringLiteral("  ") + note;
        notes << numbers.Notes();
        return stored;
    }
}

// Whether the section takes over at least one field of its source.
bool MapsAField(const SchemaSection& section)
{
    return std::any_of(section.fields.cbegin(), section.fields.cend(), [](const FieldPair& pair) { return !pair.second.isEmpty(); });
}

// While it lives, the source tells the run's progress that it waits for
// rows, so the window answers and the run can be cancelled meanwhile.
class WaitingSource {
public:
    WaitingSource(const ImportSource& source, const Progress& progress, const qint64& visited) : m_source(source)
    {
        if (progress)
            source.SetWaiting([&progress, &visited] {
                if (!progress(visited))
                    throw Cancelled();
            });
    }
    ~WaitingSource() { m_source.SetWaiting({}); }
    WaitingSource(const WaitingSource&) = delete;
    WaitingSource& operator=(const WaitingSource&) = delete;

private:
    const ImportSource& m_source;
};

} // namespace

QString ProtocolBlock(const QString& sourceTable, const QString& targetTable, qint64 count, bool testRun)
{
    const QString counted = testRun ? QStringLiteral("Anzahl getesteter Datensätze: ")
                                    : QStringLiteral("Anzahl importierter Datensätze: ");
    return QStringLiteral("Quelle: ") + sourceTable + Crlf + QStringLiteral("Ziel: ") + targetTable + Crlf
        + QStringLiteral("  ") + counted + QLatin1Char(' ') + (count < 0 ? QString() : QStringLiteral(" "))
        + QString::number(count) + QLatin1Char(' ') + Crlf + Crlf;
}

namespace {

RunResult RunSchema(const db::Database& target, const QString& schemaPath, bool testRun, const Progress& progress,
                    const OpenSource& open)
{
    RunResult result;
    const SchemaHeader header = ReadSchemaHeader(schemaPath);
    if (header.sourceType.isEmpty() && header.sourceDb.isEmpty()) {
        // A schema named but not yet saved with a source: nothing to read.
        result.message = QStringLiteral("Im Schema ist noch keine Quelldatenbank gesichert.");
        return result;
    }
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
    const WaitingSource waiting(*source, progress, visited);
    std::unique_ptr<ImportWrites> transaction;
    try {
        transaction = BeginImportWrites(target);
        for (const SchemaSection& section : ReadSchemaSections(schemaPath)) {
            QStringList rejected;
            QStringList notes;
            qint64 count = 0;
            QString failure;
            if (!MapsAField(section)) {
                // Every row would be stored empty: the section stores nothing.
                QString block = ProtocolBlock(section.sourceTable, section.targetTable, 0, testRun);
                block.chop(Crlf.size());
                result.protocol += block + QStringLiteral("  Kein Feld zugeordnet: aus dieser Tabelle wird nichts übernommen.")
                    + Crlf + Crlf;
                continue;
            }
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

} // namespace

RunResult RunSchemaImport(const db::Database& target, const QString& schemaPath, bool testRun, const Progress& progress,
                          const OpenSource& open)
{
    RunResult result = RunSchema(target, schemaPath, testRun, progress, open);
    platform::GiveBackMemory();
    return result;
}

} // namespace exchange
