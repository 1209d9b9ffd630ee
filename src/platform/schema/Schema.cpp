#include "platform/schema/Schema.h"

#include "platform/AppError.h"
#include "platform/db/Sql.h"
#include "platform/db/Transaction.h"
#include "platform/db/ViewText.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <filesystem>
#include <functional>
#include <system_error>

#include <sqlite3.h>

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

void applyStep(const db::Database& database, const Steps& steps, const Step& step)
{
    db::Transaction tx(database);
    for (const QString& file : step.files) {
        const QString path = steps.Folder() + QLatin1Char('/') + file;
        ApplyScript(database, readText(path), file);
    }
    db::MendStoredViews(database);
    execRaw(database, QStringLiteral("PRAGMA user_version = %1").arg(step.version));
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

// One backup per schema step: a later attempt from the same step replaces
// the earlier copy, and only once the new copy is complete. The copy is
// never larger than the file and its journal; the reserve covers the
// growth of the file while the steps run.
void backUp(const db::Database& database, const QString& path, int version)
{
    constexpr qint64 reserve = 1024 * 1024;
    const QString target = path + QStringLiteral(".bak-") + QString::number(version);
    const QString partial = target + QStringLiteral(".neu");
    QFile::remove(partial);
    const qint64 needed = fileSize(path) + fileSize(path + QStringLiteral("-wal")) + reserve;
    const qint64 available = freeSpace(QFileInfo(path).absolutePath());
    if (available >= 0 && available < needed) {
        constexpr qint64 mb = 1024 * 1024;
        throw AppError(db::err::DiskFull,
                       QStringLiteral("Für die Sicherungskopie der Datenbank '%1' ist auf dem Datenträger nicht "
                                      "genügend Platz frei (benötigt: %2 MB, frei: %3 MB).")
                           .arg(path, QString::number((needed + mb - 1) / mb), QString::number(available / mb)),
                       kSource);
    }
    try {
        execRaw(database, QStringLiteral("VACUUM INTO ") + db::sql::QuoteText(partial));
    } catch (const AppError&) {
        QFile::remove(partial);
        throw;
    }
    std::error_code failed;
    std::filesystem::rename(std::filesystem::path(partial.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), failed);
    if (failed) {
        QFile::remove(partial);
        throw db::err::Make(db::err::DiskError, kSource, {target}, QString::fromStdString(failed.message()));
    }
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

UpgradeResult UpgradeDatabase(const QString& path, const Steps& steps)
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
    try {
        backUp(database, path, version);
    } catch (const AppError&) {
        database.Close();
        throw;
    }
    for (const Step& step : steps.List()) {
        if (step.version > version)
            applyStep(database, steps, step);
    }
    database.Close();
    return UpgradeResult::Upgraded;
}

void SetFreeSpaceReader(std::function<qint64(const QString& folder)> reader)
{
    freeSpaceReader() = std::move(reader);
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
