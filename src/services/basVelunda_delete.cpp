// Deleting the shown records, and the dependents of a parent record.

#include "services/basVelunda.h"

#include "services/ResumeNext.h"

#include "services/basConstants.h"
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
    // single commit instead of one per row. A row whose deletion is refused
    // only undoes its own statement.
    std::optional<db::Transaction> guard;
    ResumeNext([&] { guard.emplace(db::OpenDatabase(basConstants::gsDBPath)); });
    qint16 deleted = 0;
    ResumeNext([&] { rows.MoveFirst(); });
    bool atEnd = true;
    while (ResumeNext([&] { atEnd = rows.IsEOF(); }) == 0 && !atEnd) {
        // A 16-bit counter: it stops at its largest value while deleting goes on.
        if (ResumeNext([&] { rows.Delete(); }) == 0 && deleted < std::numeric_limits<qint16>::max())
            ++deleted;
        showProgress(overview, QString::number(deleted) + QStringLiteral(" Einträge gelöscht."));
        if (ResumeNext([&] { rows.MoveNext(); }) != 0)
            break;
    }
    if (guard)
        ResumeNext([&] { guard->commit(); });
    Dialogs::MsgBox(QStringLiteral("Es wurden ") + QString::number(deleted) + QStringLiteral(" Einträge gelöscht."),
                    Msg::Information);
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
    return RunParameterQuery(dbPath, queryName, parameterName, parentKey, DeleteRows);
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
        while (ResumeNext([&] { atEnd = rows.IsEOF(); }) == 0 && !atEnd) {
            step([&] { rows.Delete(); });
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
