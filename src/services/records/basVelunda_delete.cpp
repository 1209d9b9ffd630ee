// Deleting the shown records, and the dependents of a parent record.

#include "services/records/basVelunda.h"

#include "platform/ErrorTrace.h"

#include "services/records/ResumeNext.h"

#include "services/settings/basConstants.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StatusBar.h"

#include <limits>
#include <optional>

namespace basVelunda {

namespace {

void showProgress(OverviewSource* overview, const QString& text)
{
    ResumeNext([&] {
        if (StatusBar* bar = overview ? overview->stsStatusBar() : nullptr)
            bar->Panels(1).setText(text);
    });
}

QString deleteQuestion(qint64 count)
{
    return QStringLiteral("ACHTUNG:\r\rDieser Löschvorgang betrifft alle in dieser Übersicht aktuell angezeigten ")
        + QString::number(count)
        + QStringLiteral(" Einträge. \rDer Löschvorgang kann nicht mehr rückgängig gemacht werden.\r\r"
                         "Wollen sie die aktuell in der Übersicht angezeigten Datensätze wirklich löschen ?");
}

QString deletedText(qint64 count)
{
    return QStringLiteral("Es wurden ") + QString::number(count) + QStringLiteral(" Einträge gelöscht.");
}

void recordSkipped(const AppError& e)
{
    errortrace::Record(lcServices(), e.number(), e.description(), "row kept");
}

// The reason in German; the engine's own words go to the log only.
void reportRefused(OverviewSource* overview, const AppError& e, qint64 deleted)
{
    errortrace::Record(lcServices(), e.number(), e.description(), "deleting stopped");
    showProgress(overview, QString::number(deleted) + QStringLiteral(" Einträge gelöscht."));
    Dialogs::MsgBox(QStringLiteral("Die Einträge konnten nicht gelöscht werden:\r") + e.text() + QStringLiteral("\r\r")
                        + (deleted == 0 ? QStringLiteral("Es wurde kein Eintrag gelöscht.") : deletedText(deleted)),
                    Msg::Exclamation);
}

} // namespace

void DeleteShownRecords(const db::Recordset& shown, OverviewSource* overview)
{
    // A clone holds exactly the rows the list shows and leaves its cursor alone.
    db::Recordset rows;
    qint64 count = 0;
    const int error = ResumeNext([&] {
        rows = shown.Clone();
        count = rows.RecordCount();
    });
    if (error != 0 || count == 0) {
        Dialogs::MsgBox(QStringLiteral("Es werden keine Sätze angezeigt.\rLöschen ist nicht möglich"),
                        Msg::Information);
        return;
    }
    ResumeNext([&] { rows.MoveLast(); });
    ResumeNext([&] { count = rows.RecordCount(); });
    if (Dialogs::MsgBox(deleteQuestion(count), Msg::YesNo + Msg::Question + Msg::DefaultButton2) != Msg::Yes) {
        Dialogs::MsgBox(QStringLiteral("Es werden keine Einträge gelöscht."), Msg::Information);
        return;
    }

    // One transaction for the whole run when the program database opens: a
    // single commit instead of one per row, and nothing half done when the
    // database refuses the run.
    std::optional<db::Transaction> guard;
    ResumeNext([&] { guard.emplace(db::OpenDatabase(basConstants::gsDBPath)); });
    qint16 deleted = 0;
    std::optional<AppError> refused;
    ResumeNext([&] { rows.MoveFirst(); });
    bool atEnd = true;
    while (ResumeNext([&] { atEnd = rows.IsEOF(); }) == 0 && !atEnd) {
        try {
            rows.Delete();
            // A 16-bit counter: it stops at its largest value while deleting goes on.
            if (deleted < std::numeric_limits<qint16>::max())
                ++deleted;
        } catch (const AppError& e) {
            // A row that other records refer to stays and the run goes on;
            // a locked, read-only or full database refuses every further
            // row too, so waiting on each of them would only freeze the program.
            if (db::err::RefusesAllWrites(e.number())) {
                refused = e;
                break;
            }
            recordSkipped(e);
        }
        showProgress(overview, QString::number(deleted) + QStringLiteral(" Einträge gelöscht."));
        if (ResumeNext([&] { rows.MoveNext(); }) != 0)
            break;
    }
    if (!refused && guard) {
        try {
            guard->commit();
        } catch (const AppError& e) {
            refused = e;
        }
    }
    if (refused) {
        // Only what was committed counts: within the transaction that is nothing.
        if (guard) {
            guard->rollback();
            deleted = 0;
        }
        reportRefused(overview, *refused, deleted);
        return;
    }
    Dialogs::MsgBox(deletedText(deleted), Msg::Information);
}

qint32 ConfirmDeleteDependents(const QString& dbPath, const QString& queryName, const QString& parameterName,
                               const QString& parentKey, const QString& pluralLabel)
{
    const qint32 count = RunParameterQuery(dbPath, queryName, parameterName, parentKey, CountRows);
    if (count <= 0)
        return 0;
    const QString question = QStringLiteral("Diesen Eintrag und ") + QString::number(count) + QLatin1Char(' ')
        + pluralLabel + QStringLiteral(" löschen ?");
    if (Dialogs::MsgBox(question, Msg::OKCancel) != Msg::OK)
        return count;
    const qint32 error = RunParameterQuery(dbPath, queryName, parameterName, parentKey, DeleteRows);
    // A dependent that other records refer to keeps the parent silently; a
    // database that refuses writes altogether is named, or the user would
    // not know why the entry stays.
    if (db::err::RefusesAllWrites(error))
        Dialogs::MsgBox(QStringLiteral("Die Einträge konnten nicht gelöscht werden:\r") + db::err::Text(error, {dbPath})
                            + QStringLiteral("\r\rEs wurde kein Eintrag gelöscht."),
                        Msg::Exclamation);
    return error;
}

qint32 RunParameterQuery(const QString& dbPath, const QString& queryName, const QString& parameterName,
                         const QString& parameterValue, int mode)
{
    qint32 lastError = 0;
    const auto step = [&](auto&& f) {
        if (const int error = ResumeNext(f))
            lastError = error;
    };
    db::Database database;
    db::Recordset rows;
    step([&] { database = db::OpenDatabase(dbPath); });
    step([&] {
        db::QueryDef query = database.QueryDefs(queryName);
        query.setParameter(parameterName, parameterValue);
        rows = query.OpenRecordset(db::dbOpenDynaset);
    });

    qint32 result = 0;
    if (mode == CountRows) {
        step([&] { rows.MoveFirst(); });
        step([&] { rows.MoveLast(); });
        ResumeNext([&] { result = qint32(rows.RecordCount()); });
    } else if (mode == DeleteRows) {
        // All dependents or none: a refused row rolls the others back too,
        // so the caller, seeing the error, keeps a parent that is still whole.
        std::optional<db::Transaction> guard;
        step([&] { guard.emplace(database); });
        step([&] { rows.MoveFirst(); });
        bool atEnd = true;
        // The first refused row ends the run: the rest would be rolled back
        // anyway, and a locked database would make every row wait.
        while (ResumeNext([&] { atEnd = rows.IsEOF(); }) == 0 && !atEnd) {
            if (const int error = ResumeNext([&] { rows.Delete(); })) {
                lastError = error;
                break;
            }
            if (ResumeNext([&] { rows.MoveNext(); }) != 0)
                break;
        }
        if (guard && lastError == 0)
            step([&] { guard->commit(); });
        result = lastError;
    }
    ResumeNext([&] { rows.Close(); });
    ResumeNext([&] { database.Close(); });
    return result;
}

} // namespace basVelunda
