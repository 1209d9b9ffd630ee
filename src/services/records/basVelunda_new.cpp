// A new record with the module's defaults.

#include "services/records/basVelunda.h"

#include "services/records/ShownRecord.h"
#include "services/records/ResumeNext.h"

#include "platform/db/Database.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Vb.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>

namespace basVelunda {

namespace {

const QString kNewTitle = QStringLiteral("Neueintrag");

// Writes a default into a form-specific control, whatever kind of input it is.
void setControl(ModuleForm& form, const char* name, const QVariant& value)
{
    QWidget* widget = form.form().Widget()->findChild<QWidget*>(QString::fromLatin1(name));
    // A cleared date picker with a check box still shows its last date, so
    // setting that same date would leave it empty: set its value instead.
    if (auto* picker = qobject_cast<DTPicker*>(widget))
        picker->setValue(value);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(value.toString());
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setCurrentText(value.toString());
    else if (auto* date = qobject_cast<QDateEdit*>(widget))
        date->setDate(value.toDate());
}

int mediaKind(ModuleForm& form)
{
    OverviewSource* overview = form.overview();
    return overview ? overview->MediaKind() : 0;
}

// The defaults of a new record, chosen by the form's name. Returns the title
// field to select afterwards (nullptr where the form has none).
QLineEdit* writeDefaults(ModuleForm& form)
{
    const QString name = form.Name();
    if (name == QLatin1String("frmCDVideo")) {
        const int kind = mediaKind(form);
        setControl(form, "txtEintragTypNummer", QString::number(kind));
        QLineEdit* title = form.txtDefaultFeld(kind);
        if (title)
            title->setText(kNewTitle);
        return title;
    }
    if (name == QLatin1String("frmDriveBook")) {
        const QDate today = QDate::currentDate();
        const QString now = vb::Format(QDateTime::currentDateTime(), QStringLiteral("Short Time"));
        setControl(form, "cboKfz", QStringLiteral("?"));
        setControl(form, "DTPicker2", today);
        setControl(form, "DTPicker1", today);
        setControl(form, "txtDetailsAbreiseUhrzeit", now);
        setControl(form, "txtDetailsAnkunftUhrzeit", now);
        return nullptr;
    }
    QLineEdit* title = form.txtDefaultFeld();
    if (title)
        title->setText(kNewTitle);
    return title;
}

// The integer primary key column of a table; "" when it has none.
QString primaryKeyOf(const db::Database& database, const QString& table)
{
    // Held in a local: the loop below must not run over a list owned by a
    // temporary that is gone before the loop body.
    const db::TableDef def = database.TableDefs(table);
    for (const db::IndexDef& index : def.Indexes()) {
        if (index.Primary && index.Fields.size() == 1)
            return index.Fields.first();
    }
    return QString();
}

// The key column of the recordset's base table: the first selected column
// that is the integer primary key of the table it comes from; where the
// columns do not name their tables, the key of the saved query's main table.
QString keyField(DataControl* data)
{
    const db::Recordset rs = data->Recordset();
    const db::Database database = data->Database();
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const db::Field field = rs.Fields(i);
        if (field.SourceTable().isEmpty())
            continue;
        const QString key = primaryKeyOf(database, field.SourceTable());
        if (!key.isEmpty() && key.compare(field.SourceField(), Qt::CaseInsensitive) == 0)
            return field.Name();
    }
    QString main;
    errortrace::Skip(lcServices(), [&] { main = database.QueryDefs(data->RecordSource()).MainTable(); });
    const QString key = main.isEmpty() ? QString() : primaryKeyOf(database, main);
    for (int i = 0; !key.isEmpty() && i < rs.FieldCount(); ++i) {
        if (rs.Fields(i).Name().compare(key, Qt::CaseInsensitive) == 0)
            return rs.Fields(i).Name();
    }
    return QString();
}

// Re-reads the set, which stores the new record, and shows that record.
// Rows added through a recordset are appended to its keys, and a clone taken
// before the re-read keeps them, so its last row is the one just stored.
// The re-read set is found by the new key, so its sort does not matter; a
// set that leaves the new record out (a filtered overview) gives way to the
// set from before the re-read, where the new record is the last row: the
// user is never left on another record to type over.
void rereadOnNewRecord(DataControl* data)
{
    QString key;
    ResumeNext([&] { key = keyField(data); });
    // Stored first (through Validate, as leaving it would), so the clone
    // holds the new row as its last one.
    ResumeNext([&] { data->Update(); });
    const db::Recordset before = data->Recordset().Clone();
    QVariant id;
    QByteArray added;
    ResumeNext([&] {
        db::Recordset last = before;
        last.MoveLast();
        added = last.Bookmark();
        if (!key.isEmpty())
            id = last.value(key);
    });
    ResumeNext([&] { data->Requery(); });
    if (!key.isEmpty() && id.isValid()) {
        bool found = false;
        ResumeNext([&] {
            data->FindFirst(QStringLiteral("[%1] = %2").arg(key, QString::number(id.toLongLong())));
            found = !data->Recordset().NoMatch();
        });
        if (found)
            return;
    }
    if (added.isEmpty()) {
        ResumeNext([&] { data->MoveLast(); });
        return;
    }
    ResumeNext([&] { data->setRecordset(before); });
    ResumeNext([&] { data->setBookmark(added); });
}

} // namespace

void NewModuleRecord(ModuleForm& form)
{
    DataControl* data = form.datPando();
    if (data) {
        // A refused store keeps the shown record and its input: no new one.
        if (!shownrecord::Store(data))
            return;
        ResumeNext([&] { data->UpdateControls(); });
    }
    QCoreApplication::processEvents();
    if (data)
        ResumeNext([&] { data->AddNew(); });
    QLineEdit* title = nullptr;
    ResumeNext([&] { title = writeDefaults(form); });
    if (data)
        rereadOnNewRecord(data);
    if (SSTab* tabs = form.SSTab1())
        ResumeNext([&] { tabs->setTab(1); });
    if (title) {
        title->setFocus();
        title->setSelection(0, int(title->text().length()));
    }
}

} // namespace basVelunda
