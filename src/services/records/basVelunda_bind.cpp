// Binding a module form to the overview's record and moving with the overview.

#include "services/records/basVelunda.h"

#include "services/records/ResumeNext.h"
#include "services/dialogs/frmNoEntryYet.h"

#include "platform/db/TextOrder.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetRows.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StatusBar.h"

namespace basVelunda {

namespace {

db::Recordset overviewRecordset(OverviewSource* overview)
{
    DataControl* data = overview ? overview->OverviewData() : nullptr;
    return data ? data->Recordset() : db::Recordset();
}

// The row of `shown` in the overview's rows: the same row where the form
// still shows a clone of the overview, else the row with the same key (a
// search or a selection of the form opened rows of its own). Empty when
// the overview does not hold that record (its filter leaves it out).
QByteArray overviewRowOf(const db::Recordset& shown, const db::Recordset& overview)
{
    if (!shown || !overview)
        return QByteArray();
    if (shown.SharesRowsWith(overview))
        return shown.Bookmark();
    const QString key = overview.KeyField();
    if (key.isEmpty())
        return QByteArray();
    bool found = false;
    for (int i = 0; i < shown.FieldCount() && !found; ++i)
        found = shown.Fields(i).Name().compare(key, Qt::CaseInsensitive) == 0;
    if (!found)
        return QByteArray();
    const QVariant value = shown.value(key);
    bool whole = false;
    const qlonglong id = value.toLongLong(&whole);
    if (!whole)
        return QByteArray();
    db::Recordset look = overview.Clone();
    look.FindFirst(QStringLiteral("[%1] = %2").arg(key).arg(id));
    return look.NoMatch() ? QByteArray() : look.Bookmark();
}

// The overview follows the form's row; with no current row on the form the
// bookmark cannot be read and the overview keeps its own, as it does for a
// record it does not hold.
void overviewFollows(DataControl* form, OverviewSource* overview)
{
    DataControl* data = overview ? overview->OverviewData() : nullptr;
    if (!data)
        return;
    ResumeNext([&] {
        const QByteArray row = overviewRowOf(form->Recordset(), data->Recordset());
        if (!row.isEmpty())
            data->setBookmark(row);
    });
}

StatusBar::Panel& panel(OverviewSource& overview, int number)
{
    StatusBar* bar = overview.stsStatusBar();
    if (!bar)
        throw AppError(91, QStringLiteral("Objektvariable nicht festgelegt"));
    return bar->Panels(number);
}

} // namespace

void BindToOverviewRecord(ModuleForm& form)
{
    DataControl* data = form.datPando();
    if (!data)
        return;
    const db::Recordset overview = overviewRecordset(form.overview());
    ResumeNext([&] { data->setRecordset(overview.Clone()); });
    ResumeNext([&] { data->setBookmark(overview.Bookmark()); });
}

void MoveNextRecord(ModuleForm& form)
{
    DataControl* data = form.datPando();
    if (!data)
        return;
    ResumeNext([&] { data->MoveNext(); });
    overviewFollows(data, form.overview());
}

void MovePreviousRecord(ModuleForm& form)
{
    DataControl* data = form.datPando();
    if (!data)
        return;
    ResumeNext([&] { data->MovePrevious(); });
    overviewFollows(data, form.overview());
}

void ShowEntryCount(OverviewSource& overview)
{
    // A clone, so the overview's own position is untouched. Until the first
    // module with an overview has been shown there are no overview rows and
    // no count; the Today and options pages open none and so show the count
    // of the rows kept from the module before. An empty overview has no last
    // row to move to.
    const db::Recordset shown = overviewRecordset(&overview);
    ResumeNext([&] { panel(overview, 2).setText(QString()); });
    if (!shown)
        return;
    db::Recordset clone;
    ResumeNext([&] { clone = shown.Clone(); });
    if (db::HasRows(clone))
        ResumeNext([&] { clone.MoveLast(); });
    ResumeNext([&] { panel(overview, 2).setText(QString::number(clone.RecordCount()) + QStringLiteral(" Einträge")); });
    ResumeNext([&] { clone.Close(); });
}

bool HasEntries(DataControl* control)
{
    qint64 count = 0;
    const int error = ResumeNext([&] {
        if (!control)
            throw AppError(91, QStringLiteral("Objektvariable nicht festgelegt"));
        count = control->Recordset().RecordCount();
    });
    if (error == 0 && count != 0)
        return true;
    QWidget* opener = control ? qobject_cast<QWidget*>(control->parent()) : nullptr;
    Dialogs::ShowModal(frmNoEntryYetForm.get(), opener ? opener->window() : nullptr);
    return false;
}

QString BuildOrderBySql(const QString& sql, const QVariant& column, bool ascending, db::FieldType type)
{
    // The head keeps what stood before the old sort, its blank or line break
    // included; a sort written in any case is replaced, never doubled.
    const db::sql::SortedStatement parts = db::sql::SplitAtSort(sql);
    if (parts.head.isEmpty())
        return QString();
    return parts.parameters + parts.head + QStringLiteral(" ORDER BY ") + db::SortTerm(column.toString(), type)
        + (ascending ? QStringLiteral(" ") : QStringLiteral(" DESC ")) + QStringLiteral(" ; ");
}

} // namespace basVelunda
