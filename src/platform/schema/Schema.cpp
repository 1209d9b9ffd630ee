#include "platform/schema/Schema.h"

#include "platform/AppError.h"
#include "platform/db/Sql.h"
#include "platform/db/Transaction.h"
#include "platform/db/ViewText.h"

#include <QFile>
#include <QFileInfo>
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
std::future<void> backUp(const db::Database& database, const QString& path, int version, const UpgradeProgress& progress)
{
    constexpr qint64 reserve = 1024 * 1024;
    const QString target = path + QStringLiteral(".bak-") + QString::number(version);
    const QString partial = target + QStringLiteral(".neu");
    QFile::remove(partial);
    const qint64 needed = fileSize(path) + fileSize(path + QStringLiteral("-wal")) + reserve;
    const qint64 free = freeSpace(QFileInfo(path).absolutePath());
    const qint64 available = free < 0 ? free : free + fileSize(target);
    if (available >= 0 && available < needed) {
        constexpr qint64 mb = 1024 * 1024;
        throw AppError(db::err::DiskFull,
                       QStringLiteral("Für die Sicherungskopie der Datenbank '%1' ist auf dem Datenträger nicht "
                                      "genügend Platz frei (benötigt: %2 MB, frei: %3 MB).")
                           .arg(path, QString::number((needed + mb - 1) / mb), QString::number(available / mb)),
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
        backup = backUp(database, path, version, progress);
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
