#include "exchange/OlderImport.h"

#include "exchange/TargetWriter.h"
#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"
#include "platform/db/StoredValue.h"
#include "platform/db/Transaction.h"
#include "platform/schema/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>
#include <optional>

namespace exchange {

namespace {

const QString Alias = QStringLiteral("vlold");

bool SameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

QStringList Column0(sqlite3* handle, const QString& sql, const QString& bound = {})
{
    QStringList values;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return values;
    const QByteArray utf8 = bound.toUtf8();
    if (!bound.isNull())
        sqlite3_bind_text(stmt, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return values;
}

const char* TablesSql = "SELECT name FROM %1.sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name COLLATE NOCASE";

struct Attached {
    Attached(sqlite3* h, const char* as) : handle(h), alias(as) {}
    ~Attached()
    {
        if (attached)
            sqlite3_exec(handle, QStringLiteral("DETACH DATABASE %1").arg(QLatin1String(alias)).toUtf8().constData(), nullptr,
                         nullptr, nullptr);
    }
    sqlite3* handle;
    const char* alias;
    bool attached = false;
};

void Attach(Attached& a, const QString& path)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(a.handle, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(QLatin1String(a.alias)).toUtf8().constData(), -1,
                       &stmt, nullptr);
    const QByteArray name = QFile::encodeName(path);
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw AppError(3049, QStringLiteral("Die Datenbank kann nicht geöffnet werden."), QString(),
                       QString::fromUtf8(sqlite3_errmsg(a.handle)));
    a.attached = true;
    sqlite3_exec(a.handle, QStringLiteral("PRAGMA %1.query_only").arg(QLatin1String(a.alias)).toUtf8().constData(), nullptr,
                 nullptr, nullptr);
}

QString SelectSql(const QString& table, const QStringList& columns)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QuotedName(c);
    return QStringLiteral("SELECT %1 FROM %2.%3").arg(quoted.join(QLatin1Char(',')), Alias, QuotedName(table));
}

QString DamagedTableText(const QString& table)
{
    return QStringLiteral("Die Tabelle „%1“ der alten Datenbank ist beschädigt.").arg(table);
}

// Reads the table's columns through to the end without writing anything:
// the engine's reason when the read breaks off (a damaged page), else "".
// A read that breaks off inside the run's transaction would leave the engine
// unable to commit any of the run, so every table is read once before it.
QString ReadFailure(sqlite3* handle, const QString& table, const QStringList& columns)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, SelectSql(table, columns).toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return {};   // CopyTable names the statement that cannot be made
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    const QString failure = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_finalize(stmt);
    return failure;
}

// The rows the program ships (lookup entries, the traveller's own record)
// as a fresh database of the program database's version holds them, made
// from the steps the program carries; attached as vlship. Nothing when the
// steps are not at hand.
struct ShippedDatabase {
    explicit ShippedDatabase(sqlite3* h) : attached(h, "vlship") {}
    QTemporaryDir folder;
    Attached attached;
};

std::unique_ptr<ShippedDatabase> AttachShipped(const db::Database& target)
{
    const QString steps = QStringLiteral(":/schema");
    if (!QFileInfo::exists(steps + QStringLiteral("/steps.list")))
        return nullptr;
    auto shipped = std::make_unique<ShippedDatabase>(target.handle());
    if (!shipped->folder.isValid())
        return nullptr;
    const QString path = shipped->folder.filePath(QStringLiteral("vl8.mdb"));
    try {
        schema::CreateDatabaseFromSteps(path, schema::Steps::Load(steps), schema::DatabaseVersion(target));
        Attach(shipped->attached, path);
    } catch (const AppError&) {
        return nullptr;
    }
    return shipped;
}

// A row of the old file whose key a row of the program database holds
// already. When that row is still the one the program shipped, the user's
// old row takes its place: the user's data wins over a default. A row the
// user changed since, and a row equal to the old one, stay as they are.
class ShippedDefaults {
public:
    ShippedDefaults(const db::Database& target, const QString& table, const QStringList& columns) : m_handle(target.handle())
    {
        const QString t = QuotedName(table);
        const QStringList all = TargetWriter::CatalogueFields(target, table);
        QStringList keys;
        {
            sqlite3_stmt* info = nullptr;
            sqlite3_prepare_v2(m_handle, "SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk", -1, &info, nullptr);
            const QByteArray utf8 = table.toUtf8();
            sqlite3_bind_text(info, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(info) == SQLITE_ROW)
                keys << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
            sqlite3_finalize(info);
        }
        QStringList keyOfOld;   // "t.key IS ?n" for the old row's value of each key field
        for (const QString& key : keys) {
            qsizetype at = -1;
            for (qsizetype i = 0; i < columns.size(); ++i) {
                if (columns.at(i).compare(key, Qt::CaseInsensitive) == 0)
                    at = i;
            }
            if (at < 0)
                return;   // the old rows lack part of the key
            keyOfOld << QStringLiteral("t.%1 IS ?%2").arg(QuotedName(key)).arg(at + 2);
        }
        if (keys.isEmpty())
            return;
        QStringList join, unchanged, same, set;
        for (const QString& key : keys)
            join << QStringLiteral("s.%1 IS t.%1").arg(QuotedName(key));
        for (const QString& field : all)
            unchanged << QStringLiteral("s.%1 IS t.%1").arg(QuotedName(field));
        for (int i = 0; i < columns.size(); ++i) {
            same << QStringLiteral("t.%1 IS ?%2").arg(QuotedName(columns.at(i))).arg(i + 2);
            set << QStringLiteral("%1 = ?%2").arg(QuotedName(columns.at(i))).arg(i + 2);
        }
        const QString find = QStringLiteral("SELECT t.rowid FROM main.%1 t JOIN vlship.%1 s ON %2 WHERE %3 AND %4 AND NOT (%5)")
                                 .arg(t, join.join(QStringLiteral(" AND ")), keyOfOld.join(QStringLiteral(" AND ")),
                                      unchanged.join(QStringLiteral(" AND ")), same.join(QStringLiteral(" AND ")));
        const QString update = QStringLiteral("UPDATE main.%1 SET %2 WHERE rowid = ?1").arg(t, set.join(QStringLiteral(", ")));
        if (sqlite3_prepare_v2(m_handle, find.toUtf8().constData(), -1, &m_find, nullptr) != SQLITE_OK
            || sqlite3_prepare_v2(m_handle, update.toUtf8().constData(), -1, &m_update, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_find);
            sqlite3_finalize(m_update);
            m_find = m_update = nullptr;
        }
    }
    ~ShippedDefaults()
    {
        sqlite3_finalize(m_find);
        sqlite3_finalize(m_update);
    }
    ShippedDefaults(const ShippedDefaults&) = delete;
    ShippedDefaults& operator=(const ShippedDefaults&) = delete;

    // The rowid of the shipped row the old values replaced; nothing when
    // there is none to replace.
    std::optional<qint64> replace(const QVariantList& values)
    {
        if (!m_find)
            return std::nullopt;
        sqlite3_reset(m_find);
        sqlite3_clear_bindings(m_find);
        for (int i = 0; i < values.size(); ++i)
            BindValue(m_find, i + 2, values.at(i));
        if (sqlite3_step(m_find) != SQLITE_ROW)
            return std::nullopt;
        const qint64 rowid = sqlite3_column_int64(m_find, 0);
        sqlite3_reset(m_find);
        sqlite3_reset(m_update);
        sqlite3_clear_bindings(m_update);
        sqlite3_bind_int64(m_update, 1, rowid);
        for (int i = 0; i < values.size(); ++i)
            BindValue(m_update, i + 2, values.at(i));
        const bool done = sqlite3_step(m_update) == SQLITE_DONE;
        sqlite3_reset(m_update);
        return done ? std::optional<qint64>(rowid) : std::nullopt;
    }

private:
    sqlite3* m_handle;
    sqlite3_stmt* m_find = nullptr;
    sqlite3_stmt* m_update = nullptr;
};

// Copies one table row by row; the failures go to errors, and each stored
// row's rowid is kept with its number in the old table. Rows that took a
// shipped default's place are counted in replaced.
qint64 CopyTable(const db::Database& target, const QString& table, const QStringList& columns, QStringList& errors,
                 QHash<qint64, qint64>& storedRows, bool shipped, qint64& replaced)
{
    TargetWriter writer(target, table, columns, TargetWriter::Texts::AsGiven);
    std::unique_ptr<ShippedDefaults> defaults;
    if (shipped)
        defaults = std::make_unique<ShippedDefaults>(target, TargetWriter::CatalogueTable(target, table), columns);
    const QString sql = SelectSql(table, columns);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(target.handle(), sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw AppError(3078, QStringLiteral("Die Tabelle kann nicht gelesen werden."), QString(),
                       QString::fromUtf8(sqlite3_errmsg(target.handle())));
    qint64 stored = 0;
    qint64 row = 0;
    QVariantList values;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ++row;
        values.clear();
        for (int i = 0; i < columns.size(); ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_NULL: values << QVariant(); break;
            case SQLITE_INTEGER: values << QVariant(qint64(sqlite3_column_int64(stmt, i))); break;
            case SQLITE_FLOAT: values << QVariant(sqlite3_column_double(stmt, i)); break;
            case SQLITE_BLOB:
                values << QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)));
                break;
            default:
                values << QVariant(db::StoredText(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                                  sqlite3_column_bytes(stmt, i)));
            }
        }
        if (defaults) {
            // the values meet their fields' checks before they take a
            // shipped row's place, as before they are stored
            QString why;
            const std::optional<QVariantList> checked = writer.Checked(values, &why);
            if (!checked) {
                errors << QStringLiteral("Datensatz %1 abgewiesen: %2").arg(row).arg(why);
                continue;
            }
            if (const std::optional<qint64> rowid = defaults->replace(*checked)) {
                ++stored;
                ++replaced;
                storedRows.insert(*rowid, row);
                continue;
            }
        }
        const QString error = writer.AppendNow(values);
        if (writer.WritesRefused()) {
            sqlite3_finalize(stmt);
            throw WritesRefusedStop{*writer.WritesRefused()};
        }
        if (error.isEmpty()) {
            ++stored;
            storedRows.insert(qint64(sqlite3_last_insert_rowid(target.handle())), row);
        } else
            errors << QStringLiteral("Datensatz %1 abgewiesen: %2").arg(row).arg(error);
    }
    // A read that breaks off is a failure of the table, not its end.
    const QString broken = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(target.handle()));
    sqlite3_finalize(stmt);
    if (!broken.isNull())
        throw AppError(db::err::NotADatabase, DamagedTableText(table), QString(), broken);
    return stored;
}

// What one table of the old file came to.
struct TableRun {
    QString name;        // as the old file spells it
    QString own;         // as the program database spells it; empty when missing
    QStringList shared;  // the columns both have, as the old file spells them
    bool system = false; // one of the engine's own, left alone
    qint64 stored = 0;
    qint64 replaced = 0;   // of stored: in place of a shipped default
    QStringList errors;
    QHash<qint64, qint64> storedRows;   // rowid -> row number in the old table
};

// The foreign keys are checked at the end of the run, so a child may come
// before its parent. Rows of this run that still point to no parent are
// taken out again and listed; taking one out may leave another without its
// parent (or delete it with its parent), so this repeats until none is left.
void RefuseOrphans(const db::Database& target, QList<TableRun>& runs)
{
    QHash<QString, TableRun*> byName;
    for (TableRun& run : runs) {
        if (!run.own.isEmpty())
            byName.insert(run.own.toLower(), &run);
    }
    struct Orphan {
        TableRun* run;
        qint64 rowid;
        QString parent;
    };
    for (;;) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(target.handle(), "SELECT \"table\", rowid, parent FROM pragma_foreign_key_check", -1, &stmt,
                               nullptr) != SQLITE_OK)
            return;
        QList<Orphan> orphans;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            TableRun* run = byName.value(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).toLower());
            if (!run || sqlite3_column_type(stmt, 1) == SQLITE_NULL)
                continue;
            const qint64 rowid = sqlite3_column_int64(stmt, 1);
            if (run->storedRows.contains(rowid))
                orphans.append({run, rowid, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)))});
        }
        sqlite3_finalize(stmt);
        bool removed = false;
        for (const Orphan& o : orphans) {
            if (!o.run->storedRows.contains(o.rowid))
                continue;
            sqlite3_stmt* del = nullptr;
            const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(QuotedName(o.run->own));
            if (sqlite3_prepare_v2(target.handle(), sql.toUtf8().constData(), -1, &del, nullptr) == SQLITE_OK) {
                sqlite3_bind_int64(del, 1, o.rowid);
                if (sqlite3_step(del) == SQLITE_DONE) {
                    o.run->errors << QStringLiteral("Datensatz %1 abgewiesen: kein zugehöriger Datensatz in %2 "
                                                    "(FOREIGN KEY constraint failed)")
                                         .arg(o.run->storedRows.value(o.rowid))
                                         .arg(o.parent);
                    o.run->storedRows.remove(o.rowid);
                    --o.run->stored;
                    removed = true;
                }
            }
            sqlite3_finalize(del);
        }
        if (!removed)
            break;
        // Rows deleted with a removed parent (ON DELETE CASCADE) are refused too.
        for (TableRun& run : runs) {
            if (run.storedRows.isEmpty())
                continue;
            QSet<qint64> present;
            for (const QString& id : Column0(target.handle(), QStringLiteral("SELECT rowid FROM %1").arg(QuotedName(run.own))))
                present.insert(id.toLongLong());
            for (auto it = run.storedRows.begin(); it != run.storedRows.end();) {
                if (present.contains(it.key())) {
                    ++it;
                    continue;
                }
                run.errors << QStringLiteral("Datensatz %1 abgewiesen: mit seinem übergeordneten Datensatz entfernt").arg(it.value());
                --run.stored;
                it = run.storedRows.erase(it);
            }
        }
    }
}

} // namespace

OldDatabaseCheck CheckImportDatabase(const QString& path, const QString& programDatabase)
{
    if (SameFile(path, programDatabase))
        return OldDatabaseCheck::IsProgramDatabase;
    if (!QFileInfo(path).isFile())
        return OldDatabaseCheck::NotOpenable;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        return OldDatabaseCheck::NotOpenable;
    }
    sqlite3_stmt* stmt = nullptr;
    OldDatabaseCheck check = OldDatabaseCheck::NotOpenable;
    if (sqlite3_prepare_v2(handle, "SELECT name FROM sqlite_master WHERE type='table'", -1, &stmt, nullptr) == SQLITE_OK) {
        check = OldDatabaseCheck::NotOurs;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == QLatin1String("tblRezept"))
                check = OldDatabaseCheck::Accepted;
        }
        if (rc != SQLITE_DONE)
            check = OldDatabaseCheck::NotOpenable;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return check;
}

QString CheckText(OldDatabaseCheck check, const QString& path)
{
    switch (check) {
    case OldDatabaseCheck::Accepted: return {};
    case OldDatabaseCheck::IsProgramDatabase:
        return QStringLiteral("Die Programmdatenbank selbst kann nicht importiert werden.");
    case OldDatabaseCheck::NotOurs:
        return QStringLiteral("Die angegebene Import-Datenbank scheint keine Velunda Datenbank zu sein.\r"
                              "Import wird nicht durchgeführt.") + path;
    case OldDatabaseCheck::NotOpenable: break;
    }
    return QStringLiteral("Die Datenbank „%1“ kann nicht geöffnet werden.").arg(path);
}

OlderImportResult ImportOlderDatabase(const db::Database& target, const QString& oldPath, const TableProgress& progress)
{
    OlderImportResult result;
    const OldDatabaseCheck check = CheckImportDatabase(oldPath, target.Name());
    if (check != OldDatabaseCheck::Accepted) {
        result.message = CheckText(check, oldPath);
        return result;
    }
    Attached attached(target.handle(), "vlold");
    try {
        Attach(attached, oldPath);
    } catch (const AppError& e) {
        result.message = e.text();
        return result;
    }
    const std::unique_ptr<ShippedDatabase> shipped = AttachShipped(target);
    const QStringList tables = Column0(target.handle(), QString::fromLatin1(TablesSql).arg(Alias));
    QList<TableRun> runs;
    try {
        // What each table brings; a table that cannot be read to its end fails
        // here, before anything is written.
        for (const QString& table : tables) {
            TableRun run;
            run.name = table;
            run.system = table.startsWith(QLatin1String("MSys"));
            if (!run.system) {
                run.own = TargetWriter::CatalogueTable(target, table);
                if (!run.own.isEmpty()) {
                    const QStringList ownFields = TargetWriter::CatalogueFields(target, run.own);
                    for (const QString& column : Column0(target.handle(), QStringLiteral("SELECT name FROM pragma_table_info(?1, 'vlold')"), table)) {
                        for (const QString& field : ownFields) {
                            if (field.compare(column, Qt::CaseInsensitive) == 0)
                                run.shared << column;
                        }
                    }
                }
                if (run.own.isEmpty())
                    run.errors << QStringLiteral("Die Tabelle gibt es in der Programmdatenbank nicht.");
                else if (run.shared.isEmpty())
                    run.errors << QStringLiteral("Die Tabelle hat keine Spalte mit der Programmdatenbank gemeinsam.");
                else if (const QString failure = ReadFailure(target.handle(), table, run.shared); !failure.isEmpty())
                    run.errors << AppError(db::err::NotADatabase, DamagedTableText(table), QString(), failure)
                                      .description();
            }
            runs.append(run);
        }
        const std::unique_ptr<ImportWrites> transaction = BeginImportWrites(target);
        // A child row may come before its parent's table: the keys are
        // checked once every table is in (RefuseOrphans).
        sqlite3_exec(target.handle(), "PRAGMA defer_foreign_keys = ON", nullptr, nullptr, nullptr);
        for (int i = 0; i < runs.size(); ++i) {
            if (progress && !progress(int(runs.size() - i))) {
                transaction->rollback();
                result = OlderImportResult();
                result.message = QStringLiteral("Der Import wurde abgebrochen; die Datenbank ist unverändert.");
                return result;
            }
            TableRun& run = runs[i];
            if (run.system || !run.errors.isEmpty())
                continue;
            // A table that fails midway takes none of its rows over.
            db::Transaction rows(target);
            QStringList rejected;
            try {
                run.stored = CopyTable(target, run.name, run.shared, rejected, run.storedRows, shipped != nullptr, run.replaced);
                rows.commit();
                run.errors << rejected;
            } catch (const AppError& e) {
                rows.rollback();
                run.stored = 0;
                run.replaced = 0;
                run.storedRows.clear();
                run.errors << e.description();
            }
        }
        RefuseOrphans(target, runs);
        transaction->commit();
    } catch (const AppError& e) {
        result = OlderImportResult();
        result.message = QStringLiteral("Der Import ist fehlgeschlagen; die Datenbank ist unverändert.\r") + e.text();
        return result;
    } catch (const WritesRefusedStop& stop) {
        result = OlderImportResult();
        result.message = WritesRefusedText(stop.error);
        return result;
    }
    for (const TableRun& run : runs) {
        if (run.system)
            continue;
        // Every table a statement was issued for counts, a failed one too.
        ++result.tables;
        result.log += QString(50, QLatin1Char('-')) + QLatin1Char('\n') + run.name + QLatin1Char('\n');
        result.log += QStringLiteral("%1 Datensätze übernommen\n").arg(run.stored);
        if (run.replaced > 0)
            result.log += QStringLiteral("davon %1 an Stelle des mitgelieferten Datensatzes mit demselben Schlüssel\n").arg(run.replaced);
        if (run.errors.isEmpty())
            continue;
        result.rejectedRows += run.errors.size();
        for (const QString& e : run.errors)
            result.log += QStringLiteral("==============> ERROR: ") + e + QLatin1Char('\n');
        result.errors += QString(38, QLatin1Char('-')) + QLatin1Char('\n') + run.name + QLatin1Char('\n')
            + QStringLiteral("==============> ERROR: ") + run.errors.join(QStringLiteral("\n==============> ERROR: "))
            + QLatin1Char('\n');
    }
    result.done = true;
    return result;
}

} // namespace exchange
