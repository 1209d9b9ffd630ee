#include "platform/schema/Schema.h"

#include "platform/AppError.h"
#include "platform/db/Sql.h"
#include "platform/db/Transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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
    if (sqlite3_exec(database.handle(), sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : "");
        sqlite3_free(message);
        throw AppError(3049, QStringLiteral("Die Datenbank konnte nicht angepasst werden: %1").arg(text), kSource);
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
    execRaw(database, QStringLiteral("PRAGMA user_version = %1").arg(step.version));
    tx.commit();
}

QString backupPath(const QString& path, int version)
{
    const QString base = path + QStringLiteral(".bak-") + QString::number(version);
    QString candidate = base;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = base + QLatin1Char('-') + QString::number(n);
    return candidate;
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
        const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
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
            throw AppError(e.number(), where + e.description() + QStringLiteral("\n") + st.sql, e.source());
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
                           .arg(path)
                           .arg(version)
                           .arg(latest),
                       kSource);
    }
    if (version == latest) {
        database.Close();
        return UpgradeResult::UpToDate;
    }
    execRaw(database, QStringLiteral("VACUUM INTO ") + db::sql::QuoteText(backupPath(path, version)));
    for (const Step& step : steps.List()) {
        if (step.version > version)
            applyStep(database, steps, step);
    }
    database.Close();
    return UpgradeResult::Upgraded;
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
