#include "platform/schema/Schema.h"

#include "platform/AppError.h"
#include "platform/db/Sql.h"
#include "platform/db/SqlTokens.h"
#include "platform/db/Transaction.h"
#include "platform/db/ViewText.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStorageInfo>

#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace schema {

namespace {

const QString kSource = QStringLiteral("Velunda.Schema");

QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(3024, QStringLiteral("Datei '%1' nicht gefunden.").arg(path), kSource);
    return QString::fromUtf8(f.readAll());
}

void execRaw(const db::Database& database, const QString& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(database.handle(), sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : "");
        sqlite3_free(message);
        const int number = db::err::FileErrorNumber(sqlite3_extended_errcode(database.handle()));
        throw db::err::Make(number != 0 ? number : db::err::EngineFailure, kSource, {database.Name()}, text);
    }
}

// One statement of a script with the directives written above it.
struct ScriptStatement {
    QString sql;
    QString query;
    QString params;
    QString mainTable;
    QString types;
};

QList<ScriptStatement> splitScript(const QString& text)
{
    static const QRegularExpression directive(QStringLiteral("^--\\s*@(\\w+)\\s*(.*)$"));
    QList<ScriptStatement> out;
    ScriptStatement current;
    QString pending;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line.remove(QLatin1Char('\r'));
        const QString trimmed = line.trimmed();
        if (pending.trimmed().isEmpty()) {
            const auto m = directive.match(trimmed);
            if (m.hasMatch()) {
                const QString key = m.captured(1).toLower();
                const QString value = m.captured(2).trimmed();
                if (key == QLatin1String("query")) current.query = value;
                else if (key == QLatin1String("params")) current.params = value;
                else if (key == QLatin1String("main")) current.mainTable = value;
                else if (key == QLatin1String("types")) current.types = value;
                continue;
            }
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
                continue;
        }
        pending += line + QLatin1Char('\n');
        if (sqlite3_complete(pending.toUtf8().constData())) {
            current.sql = pending.trimmed();
            out.append(current);
            current = ScriptStatement();
            pending.clear();
        }
    }
    if (!pending.trimmed().isEmpty())
        throw AppError(3049, QStringLiteral("Unvollständige Anweisung am Ende des Skripts: %1").arg(pending.trimmed()),
                       kSource);
    return out;
}

void applyStatement(const db::Database& database, const ScriptStatement& st)
{
    if (st.query.isEmpty()) {
        database.Execute(st.sql, db::dbFailOnError);
        return;
    }
    // A later step changes a saved query by writing its block again: the
    // stored query, with its view, is replaced as a whole.
    db::QueryDefList stored = database.QueryDefs();
    if (stored.Names().contains(st.query, Qt::CaseInsensitive))
        stored.Delete(st.query);
    db::QueryDef q = database.CreateQueryDef(st.query, QString());
    if (!st.params.isEmpty())
        q.setParameterDeclarations(st.params);
    if (!st.mainTable.isEmpty())
        q.setMainTable(st.mainTable);
    if (!st.types.isEmpty())
        q.setColumnTypes(st.types);
    q.setSQL(st.sql);
}

// beforeCommit: what must be done before the step's changes are kept.
void applyStep(const db::Database& database, const Steps& steps, const Step& step,
               const std::function<void()>& beforeCommit = {})
{
    db::Transaction tx(database);
    for (const QString& file : step.files) {
        const QString path = steps.Folder() + QLatin1Char('/') + file;
        ApplyScript(database, readText(path), file);
    }
    db::MendStoredViews(database);
    execRaw(database, QStringLiteral("PRAGMA user_version = %1").arg(step.version));
    if (beforeCommit)
        beforeCommit();
    tx.commit();
}

// What a step needs on the disk besides the backup: the journal of its
// transaction, and as much again for the file's growth when the journal is
// folded in (what it frees is not counted). Both are about the size of
// what the step writes, estimated from its statements: an index takes an
// entry per row of its table, about as large as the indexed values; a
// statement that changes or copies a table's rows (UPDATE, DELETE,
// INSERT ... SELECT, CREATE TABLE ... AS) about as much as those rows.
// Rows are counted, their values' size is taken from the table's first
// rows, with a margin for the pages' fill and rows unlike those. Changes of
// the schema alone (tables, views, saved queries, triggers, columns added)
// need next to nothing.
class StepRoom {
public:
    explicit StepRoom(const db::Database& database) : m_h(database.handle()) {}

    qint64 of(const Steps& steps, const Step& step)
    {
        qint64 written = 0;
        for (const QString& file : step.files) {
            for (const ScriptStatement& st : splitScript(readText(steps.Folder() + QLatin1Char('/') + file))) {
                if (st.query.isEmpty())
                    written += statementBytes(st.sql);
            }
        }
        return 2 * written;
    }

private:
    struct Table {
        qint64 rows = 0;
        QStringList columns;
        QString rowidSize;   // bytes of the largest key in an index entry
    };

    qint64 statementBytes(const QString& sql)
    {
        namespace tok = db::sql::tokens;
        std::vector<tok::Token> words;
        for (const tok::Token& t : tok::Lex(sql, tok::Dialect::Database)) {
            if (t.kind != tok::Kind::Space && t.kind != tok::Kind::Comment)
                words.push_back(t);
        }
        const auto word = [&](size_t i, const char* w) { return i < words.size() && tok::IsWord(words[i], w); };
        const auto nameAt = [&](size_t i) {
            if (i >= words.size())
                return QString();
            const tok::Token& t = words[i];
            if (t.kind == tok::Kind::Name)
                return t.text;
            return t.kind == tok::Kind::Quoted || t.kind == tok::Kind::Bracket ? t.value : QString();
        };
        if (word(0, "CREATE") && (word(1, "INDEX") || (word(1, "UNIQUE") && word(2, "INDEX")))) {
            size_t on = 2;
            while (on < words.size() && !word(on, "ON"))
                ++on;
            const QString table = nameAt(on + 1);
            // The indexed terms: a column, or an expression over the row.
            QStringList columns;
            bool expression = false;
            int depth = 0;
            std::vector<tok::Token> term;
            const auto endTerm = [&] {
                while (term.size() > 1 && (tok::IsWord(term.back(), "ASC") || tok::IsWord(term.back(), "DESC")))
                    term.pop_back();
                if (term.size() == 3 && tok::IsWord(term[1], "COLLATE"))
                    term.resize(1);
                if (term.size() == 1 && term[0].kind != tok::Kind::Str && term[0].kind != tok::Kind::Number
                    && term[0].kind != tok::Kind::Op)
                    columns << (term[0].kind == tok::Kind::Name ? term[0].text : term[0].value);
                else
                    expression = true;
                term.clear();
            };
            for (size_t i = on + 2; i < words.size(); ++i) {
                const tok::Token& t = words[i];
                if (tok::IsOp(t, "(") && depth++ == 0)
                    continue;
                if (tok::IsOp(t, ")") && --depth == 0) {
                    endTerm();
                    break;
                }
                if (depth == 1 && tok::IsOp(t, ","))
                    endTerm();
                else if (depth >= 1)
                    term.push_back(t);
            }
            return entriesBytes(table, expression ? QStringList() : columns, true);
        }
        if (word(0, "UPDATE"))
            return entriesBytes(nameAt(word(1, "OR") ? 3 : 1), {}, false);
        if (word(0, "DELETE") && word(1, "FROM"))
            return entriesBytes(nameAt(2), {}, false);
        // A table made from a query: CREATE TABLE name AS SELECT, no column list.
        bool copiesRows = word(0, "INSERT") || word(0, "REPLACE");
        if (word(0, "CREATE") && (word(1, "TABLE") || word(2, "TABLE"))) {
            for (size_t i = 2; i < words.size() && !tok::IsOp(words[i], "("); ++i)
                copiesRows = copiesRows || word(i, "AS");
        }
        if (copiesRows) {
            qint64 bytes = 0;
            for (size_t i = 0; i + 1 < words.size(); ++i) {
                if (word(i, "FROM") || word(i, "JOIN"))
                    bytes += entriesBytes(nameAt(i + 1), {}, false);
            }
            return bytes;
        }
        return 0;
    }

    // Index entries of the columns (all: the whole row) or the rows
    // themselves, of every row of the table; 0 for a table not there yet.
    qint64 entriesBytes(const QString& name, const QStringList& columns, bool index)
    {
        const Table* table = find(name);
        if (!table || table->rows == 0)
            return 0;
        // Stored size of a value: a byte in the record's header, and the
        // value's bytes (integers as small as they fit).
        const auto size = [](const QString& value) {
            return QStringLiteral("(CASE typeof(%1) WHEN 'null' THEN 1 WHEN 'real' THEN 9 WHEN 'integer' THEN "
                                  "(CASE WHEN %1 BETWEEN -128 AND 127 THEN 2 WHEN %1 BETWEEN -32768 AND 32767 THEN 3 "
                                  "WHEN %1 BETWEEN -8388608 AND 8388607 THEN 4 WHEN %1 BETWEEN -2147483648 AND 2147483647 "
                                  "THEN 5 WHEN %1 BETWEEN -140737488355328 AND 140737488355327 THEN 7 ELSE 9 END) "
                                  "ELSE length(CAST(%1 AS BLOB)) + 3 END)")
                .arg(value);
        };
        QStringList terms;
        qint64 unknown = 0;   // columns a step adds before it indexes them
        for (const QString& column : columns.isEmpty() ? table->columns : columns) {
            if (table->columns.contains(column, Qt::CaseInsensitive))
                terms << size(db::sql::QuoteIdentifier(column));
            else
                unknown += 9;
        }
        if (index)
            terms << table->rowidSize;
        if (terms.isEmpty())
            terms << QStringLiteral("0");
        const QVariant average = scalar(QStringLiteral("SELECT avg(%1) FROM (SELECT * FROM %2 LIMIT 1000)")
                                            .arg(terms.join(QLatin1String(" + ")), db::sql::QuoteIdentifier(name)));
        // Per entry: its size in the page's list and in the record's
        // header; pages about 80 % full.
        const double entry = average.toDouble() + double(unknown) + 6;
        return qint64(double(table->rows) * entry / 0.8);
    }

    const Table* find(const QString& name)
    {
        if (name.isEmpty())
            return nullptr;
        const QString key = name.toLower();
        if (!m_tables.contains(key)) {
            Table table;
            sqlite3_stmt* st = nullptr;
            const QByteArray info = ("PRAGMA table_info(" + db::sql::QuoteIdentifier(name) + ")").toUtf8();
            if (sqlite3_prepare_v2(m_h, info.constData(), -1, &st, nullptr) == SQLITE_OK) {
                while (sqlite3_step(st) == SQLITE_ROW)
                    table.columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            }
            sqlite3_finalize(st);
            if (!table.columns.isEmpty()) {
                const QString quoted = db::sql::QuoteIdentifier(name);
                table.rows = scalar(QStringLiteral("SELECT count(*) FROM ") + quoted).toLongLong();
                const qint64 largest = qMax(scalar(QStringLiteral("SELECT max(rowid) FROM ") + quoted).toLongLong(), 0LL);
                table.rowidSize = QString::number(largest < 128 ? 2 : largest < 32768 ? 3 : largest < 8388608 ? 4
                                                  : largest < 2147483648LL ? 5 : 9);
            }
            m_tables.insert(key, table);
        }
        const Table& table = m_tables[key];
        return table.columns.isEmpty() ? nullptr : &table;
    }

    QVariant scalar(const QString& sql) const
    {
        sqlite3_stmt* st = nullptr;
        QVariant value;
        if (sqlite3_prepare_v2(m_h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            value = sqlite3_column_type(st, 0) == SQLITE_NULL ? QVariant() : QVariant(sqlite3_column_double(st, 0));
        sqlite3_finalize(st);
        return value;
    }

    sqlite3* m_h;
    QHash<QString, Table> m_tables;
};

std::function<qint64(const QString&)>& freeSpaceReader()
{
    static std::function<qint64(const QString&)> reader;
    return reader;
}

qint64 freeSpace(const QString& folder)
{
    if (freeSpaceReader())
        return freeSpaceReader()(folder);
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

qint64 fileSize(const QString& path)
{
    const QFileInfo fi(path);
    return fi.exists() ? fi.size() : 0;
}

std::function<void(qint64)>& backupWatcher()
{
    static std::function<void(qint64)> watcher;
    return watcher;
}

AppError fileFault(int rc, const QString& path, const QString& detail)
{
    const int number = db::err::FileErrorNumber(rc);
    return db::err::Make(number != 0 ? number : db::err::DiskError, kSource, {path}, detail);
}

// Keeps the file as it is while its bytes are copied: the journal folded
// into the file (so the file alone is the whole database) and the write
// lock held (so nobody adds to the journal meanwhile). False, with nothing
// held, when the journal cannot be emptied now (another program reads an
// older state) or the lock is not to be had.
bool holdFileStill(const db::Database& database, const QString& path)
{
    sqlite3* h = database.handle();
    if (sqlite3_wal_checkpoint_v2(h, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        return false;
    if (sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    if (fileSize(path + QStringLiteral("-wal")) > 0) {
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

// The rename into place survives a power cut only once the folder is written.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void renameIntoPlace(const QString& partial, const QString& target)
{
    std::error_code failed;
    std::filesystem::rename(std::filesystem::path(partial.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), failed);
    if (failed) {
        QFile::remove(partial);
        throw db::err::Make(db::err::DiskError, kSource, {target}, QString::fromStdString(failed.message()));
    }
    syncFolder(QFileInfo(target).absolutePath());
}

// A file opened through the database's file layer, closed with the object.
class LayerFile {
public:
    LayerFile(sqlite3_vfs* vfs, const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        m_name = sqlite3_create_filename(name.constData(), "", "", 0, nullptr);
        m_storage = static_cast<char*>(sqlite3_malloc(vfs->szOsFile));
        if (!m_name || !m_storage)
            return;
        std::memset(m_storage, 0, size_t(vfs->szOsFile));
        m_rc = vfs->xOpen(vfs, m_name, file(),
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE | SQLITE_OPEN_MAIN_DB,
                          nullptr);
    }
    ~LayerFile()
    {
        if (m_storage && file()->pMethods)
            file()->pMethods->xClose(file());
        sqlite3_free(m_storage);
        sqlite3_free_filename(m_name);
    }
    LayerFile(const LayerFile&) = delete;
    LayerFile& operator=(const LayerFile&) = delete;

    // SQLITE_OK once open.
    int opened() const { return m_name && m_storage ? m_rc : SQLITE_NOMEM; }
    sqlite3_file* file() const { return reinterpret_cast<sqlite3_file*>(m_storage); }

private:
    sqlite3_filename m_name = nullptr;
    char* m_storage = nullptr;
    int m_rc = SQLITE_CANTOPEN;
};

// Copies the database file's bytes to partial through the same file layer
// as the database: as fast as a copy of the file. The file is read through
// the engine's own handle: opening and closing another handle on it would
// drop the engine's locks. Hands back the copy, still to be flushed.
std::unique_ptr<LayerFile> copyFileBytes(const db::Database& database, const QString& partial,
                                         const UpgradeProgress& progress)
{
    sqlite3* h = database.handle();
    sqlite3_file* source = nullptr;
    sqlite3_vfs* vfs = nullptr;
    if (sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &source) != SQLITE_OK || !source
        || !source->pMethods || sqlite3_file_control(h, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !vfs)
        throw db::err::Make(db::err::EngineFailure, kSource, {}, QStringLiteral("database file handle"));
    sqlite3_int64 size = 0;
    int rc = source->pMethods->xFileSize(source, &size);
    if (rc != SQLITE_OK)
        throw fileFault(rc, database.Name(), QStringLiteral("size"));
    auto copy = std::make_unique<LayerFile>(vfs, partial);
    rc = copy->opened();
    sqlite3_file* out = copy->file();
    // The file layer reads and writes less than 128 KiB at a time; progress
    // is told every 4 MiB.
    constexpr int chunk = 64 * 1024;
    constexpr sqlite3_int64 told = 4 * 1024 * 1024;
    QByteArray buffer(chunk, Qt::Uninitialized);
    for (sqlite3_int64 offset = 0; offset < size && rc == SQLITE_OK;) {
        const int n = int(qMin<sqlite3_int64>(chunk, size - offset));
        rc = source->pMethods->xRead(source, buffer.data(), n, offset);
        if (rc == SQLITE_OK)
            rc = out->pMethods->xWrite(out, buffer.constData(), n, offset);
        if (rc != SQLITE_OK)
            break;
        offset += n;
        if (offset % told != 0 && offset < size)
            continue;
        if (backupWatcher())
            backupWatcher()(offset);
        if (progress)
            progress(UpgradePhase::Backup, offset, size);
    }
    if (rc != SQLITE_OK)
        throw fileFault(rc, database.Name(), QStringLiteral("backup copy: %1").arg(QString::fromUtf8(sqlite3_errstr(rc))));
    return copy;
}

// One backup per schema step: a later attempt from the same step replaces
// the earlier copy, and only once the new copy is complete; when the disk
// has room for the new copy only without the earlier one, the earlier one
// goes first (the database itself is still unchanged then). The copy is
// never larger than the file and its journal; the reserve covers the
// growth of the file while the steps run. A kill while copying leaves the
// database as it was and a partial copy under another name.
//
// The bytes are copied here; flushing them to the device and the rename
// into place go on beside the steps (the answer, to be waited for before the
// first step commits, throwing what failed). Waited for or not, the copy is
// complete and in place when the answer goes.
std::future<void> backUp(const db::Database& database, const QString& path, int version, qint64 stepsRoom,
                         const UpgradeProgress& progress)
{
    constexpr qint64 reserve = 1024 * 1024;
    const QString target = path + QStringLiteral(".bak-") + QString::number(version);
    const QString partial = target + QStringLiteral(".neu");
    QFile::remove(partial);
    const qint64 copyNeeds = fileSize(path) + fileSize(path + QStringLiteral("-wal")) + reserve;
    const qint64 needed = copyNeeds + stepsRoom;
    const qint64 free = freeSpace(QFileInfo(path).absolutePath());
    const qint64 available = free < 0 ? free : free + fileSize(target);
    if (available >= 0 && available < needed) {
        constexpr qint64 mb = 1024 * 1024;
        const QString what = available < copyNeeds ? QStringLiteral("Für die Sicherungskopie der Datenbank")
                                                   : QStringLiteral("Für die Sicherungskopie und die Umstellung der Datenbank");
        throw AppError(db::err::DiskFull,
                       QStringLiteral("%1 '%2' ist auf dem Datenträger nicht genügend Platz frei (benötigt: %3 MB, "
                                      "frei: %4 MB).")
                           .arg(what, path, QString::number((needed + mb - 1) / mb), QString::number(available / mb)),
                       kSource);
    }
    if (free >= 0 && free < needed)
        QFile::remove(target);
    if (!holdFileStill(database, path)) {
        // A consistent copy through the engine, slower.
        if (progress)
            progress(UpgradePhase::Backup, 0, fileSize(path));
        try {
            execRaw(database, QStringLiteral("VACUUM INTO ") + db::sql::QuoteText(partial));
        } catch (const AppError&) {
            QFile::remove(partial);
            throw;
        }
        renameIntoPlace(partial, target);
        return {};
    }
    std::shared_ptr<LayerFile> copy;
    try {
        copy = copyFileBytes(database, partial, progress);
    } catch (const AppError&) {
        sqlite3_exec(database.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        QFile::remove(partial);
        throw;
    }
    sqlite3_exec(database.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    const QString name = database.Name();
    return std::async(std::launch::async, [copy = std::move(copy), partial, target, name]() mutable {
        const int rc = copy->file()->pMethods->xSync(copy->file(), SQLITE_SYNC_NORMAL);
        copy.reset();
        if (rc != SQLITE_OK) {
            QFile::remove(partial);
            throw fileFault(rc, name, QStringLiteral("backup copy: %1").arg(QString::fromUtf8(sqlite3_errstr(rc))));
        }
        renameIntoPlace(partial, target);
    });
}

} // namespace

Steps Steps::Load(const QString& folder)
{
    Steps steps;
    steps.m_folder = folder;
    const QString list = readText(folder + QStringLiteral("/steps.list"));
    int expected = 1;
    for (const QString& raw : list.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList words = line.simplified().split(QLatin1Char(' '));
        bool ok = false;
        const int version = words.value(0).toInt(&ok);
        if (!ok || version != expected || words.size() < 2)
            throw AppError(3049, QStringLiteral("Ungültige Zeile in der Schrittliste: %1").arg(line), kSource);
        steps.m_steps.append(Step{version, words.mid(1)});
        ++expected;
    }
    return steps;
}

int Steps::LatestVersion() const
{
    return m_steps.isEmpty() ? 0 : m_steps.last().version;
}

int DatabaseVersion(const db::Database& database)
{
    sqlite3_stmt* st = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(database.handle(), "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return version;
}

void ApplyScript(const db::Database& database, const QString& scriptText, const QString& scriptName)
{
    for (const ScriptStatement& st : splitScript(scriptText)) {
        try {
            applyStatement(database, st);
        } catch (const AppError& e) {
            const QString where = scriptName.isEmpty() ? QString() : scriptName + QStringLiteral(": ");
            throw AppError(e.number(), e.text(), e.source(), where + e.detail() + QStringLiteral("\n") + st.sql);
        }
    }
}

void CreateDatabaseFromSteps(const QString& path, const Steps& steps, int upToVersion)
{
    db::Database database = db::CreateDatabase(path);
    for (const Step& step : steps.List()) {
        if (upToVersion >= 0 && step.version > upToVersion)
            break;
        applyStep(database, steps, step);
    }
    database.Close();
}

UpgradeResult UpgradeDatabase(const QString& path, const Steps& steps, const UpgradeProgress& progress)
{
    db::Database database = db::OpenDatabase(path);
    const int version = DatabaseVersion(database);
    const int latest = steps.LatestVersion();
    if (version > latest) {
        database.Close();
        throw AppError(3343,
                       QStringLiteral("Die Datenbank '%1' wurde von einer neueren Programmversion angelegt "
                                      "(Stand %2, dieses Programm kennt Stand %3) und kann nicht geöffnet werden.")
                           .arg(path, QString::number(version), QString::number(latest)),
                       kSource);
    }
    if (version == latest) {
        database.Close();
        return UpgradeResult::UpToDate;
    }
    std::future<void> backup;
    try {
        StepRoom room(database);
        qint64 stepsRoom = 0;
        for (const Step& step : steps.List()) {
            if (step.version > version)
                stepsRoom += room.of(steps, step);
        }
        backup = backUp(database, path, version, stepsRoom, progress);
    } catch (const AppError&) {
        database.Close();
        throw;
    }
    // The first step works while the backup is flushed; nothing is kept
    // before the backup is in place.
    const auto backupInPlace = [&backup] {
        if (backup.valid())
            backup.get();
    };
    const qint64 missing = latest - version;
    for (const Step& step : steps.List()) {
        if (step.version <= version)
            continue;
        if (progress)
            progress(UpgradePhase::Steps, step.version - 1 - version, missing);
        applyStep(database, steps, step, backupInPlace);
    }
    if (progress)
        progress(UpgradePhase::Steps, missing, missing);
    database.Close();
    return UpgradeResult::Upgraded;
}

void SetFreeSpaceReader(std::function<qint64(const QString& folder)> reader)
{
    freeSpaceReader() = std::move(reader);
}

void SetBackupWatcher(std::function<void(qint64 written)> watcher)
{
    backupWatcher() = std::move(watcher);
}

UpgradeResult EnsureDatabase(const QString& path, const Steps& steps)
{
    if (!QFileInfo::exists(path)) {
        CreateDatabaseFromSteps(path, steps);
        return UpgradeResult::Upgraded;
    }
    return UpgradeDatabase(path, steps);
}

} // namespace schema
