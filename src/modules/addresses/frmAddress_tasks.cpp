// frmAddress: the tasks page, its three views (all tasks, the shown
// address's tasks, the tasks due for follow-up) and its commands.
#include "modules/addresses/frmAddress.h"

#include "modules/addresses/basAdressen.h"

#include "services/ModuleFormControls.h"
#include "services/ResumeNext.h"
#include "services/SelectionPage.h"
#include "services/basConstants.h"
#include "services/basVelunda.h"
#include "services/frmNoEntryYet.h"
#include "services/frmTaskNotes.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace basVelunda;
using namespace formcontrols;

namespace {

bool present(const QVariant& v)
{
    return v.isValid() && !v.isNull() && !v.toString().isEmpty();
}

QLineEdit* readOnly(const QString& name)
{
    QLineEdit* box = edit(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

QWidget* frmAddress::buildTasksPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* frame = named(new QGroupBox(QStringLiteral("Tätigkeiten")), QStringLiteral("fraTasks"));
    outer->addWidget(frame);
    auto* g = new QGridLayout(frame);
    const char* const views[] = {"&Alle Tätigkeiten", "Nur &Tätigkeiten zu dieser Adresse", "&Wiedervorlage"};
    auto* viewRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        optTasks << named(new QRadioButton(QString::fromUtf8(views[i])), QStringLiteral("optTasks_%1").arg(i));
        viewRow->addWidget(optTasks.last());
    }
    optTasks[1]->setChecked(true);
    viewRow->addStretch();
    g->addLayout(viewRow, 0, 0, 1, 4);
    lblTasksAddressFirstName = named(caption("Vorname"), QStringLiteral("lblTasksAddressFirstName"));
    lblTasksAddressLastName = named(caption("Nachname"), QStringLiteral("lblTasksAddressLastName"));
    txtTasksAddressFirstName = readOnly(QStringLiteral("txtTasksAddressFirstName"));
    txtTasksAddressLastName = readOnly(QStringLiteral("txtTasksAddressLastName"));
    m_datPando->bind({{txtTasksAddressFirstName, "Vorname"}, {txtTasksAddressLastName, "Nachname"}});
    g->addWidget(lblTasksAddressFirstName, 1, 0);
    g->addWidget(txtTasksAddressFirstName, 1, 1);
    g->addWidget(lblTasksAddressLastName, 1, 2);
    g->addWidget(txtTasksAddressLastName, 1, 3);
    cmdNewTask = button(QStringLiteral("cmdNewTask"), "Neue Tätigkeit");
    cmdDeleteTask = button(QStringLiteral("cmdDeleteTask"), "Tätigkeit löschen");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdNewTask, cmdDeleteTask})
        buttons->addWidget(b);
    buttons->addStretch();
    g->addLayout(buttons, 2, 0, 1, 4);
    g->addWidget(buildTaskGrid(), 3, 0, 1, 4);
    placeTaskCommands(g);
    g->setRowStretch(3, 1);
    return page;
}

DBGrid* frmAddress::buildTaskGrid()
{
    dbgrdTasks = named(new DBGrid, QStringLiteral("dbgrdTasks"));
    dbgrdTasks->setDataSource(datTasks);
    dbgrdTasks->setAllowUpdate(true);
    selectionpage::AddColumns(dbgrdTasks, {{"Tätigkeit", "TaskName"},
                                           {"Beschreibung", "TaskDescription"},
                                           {"Datum", "TaskDate"},
                                           {"Wiedervorlage", "TaskReminder"},
                                           {"Nachname", "Nachname"}});
    // The address's name is shown from the address, not stored with the task.
    dbgrdTasks->Columns()[4].setLocked(true);
    dbgrdTasks->setRecordSelectors(true);
    dbgrdTasks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return dbgrdTasks;
}

// The rows under the grid: done and notes; the reminder switch, delete and
// export of the shown tasks.
void frmAddress::placeTaskCommands(QGridLayout* g)
{
    cmdErledigt = button(QStringLiteral("cmdErledigt"), "Als 'Erledigt' markieren");
    cmdTaskNotes = button(QStringLiteral("cmdTaskNotes"), "&Notizen");
    cmdKillTasksRecordset = button(QStringLiteral("cmdKillTasksRecordset"), "Löschen");
    cmdExportTasksRecordset = button(QStringLiteral("cmdExportTasksRecordset"), "Exportieren");
    cmdExportTasksRecordset->setEnabled(false);
    auto* after = new QHBoxLayout;
    after->addWidget(cmdErledigt);
    after->addWidget(cmdTaskNotes);
    after->addStretch();
    g->addLayout(after, 4, 0, 1, 4);
    chkRemindOnStartup = named(new QCheckBox(QStringLiteral("Wiedervorlage beim Start prüfen")),
                               QStringLiteral("chkRemindOnStartup"));
    auto* last = new QHBoxLayout;
    last->addWidget(chkRemindOnStartup);
    last->addStretch();
    last->addWidget(cmdKillTasksRecordset);
    last->addWidget(cmdExportTasksRecordset);
    g->addLayout(last, 5, 0, 1, 4);
}

// The tasks of the view chosen: all, the shown address's (none without an
// address) or those due for follow-up.
void frmAddress::reloadTasks()
{
    ResumeNext([&] {
        const db::Database d = m_datPando->Database();
        db::Recordset rows;
        if (optTasks[0]->isChecked()) {
            rows = d.OpenRecordset(QStringLiteral("qryTasks"), db::dbOpenDynaset);
        } else if (optTasks[2]->isChecked()) {
            rows = d.OpenRecordset(QStringLiteral("qryTasks_Reminder"), db::dbOpenDynaset);
        } else if (const QVariant id = CurrentValue(QStringLiteral("AdressID")); present(id)) {
            db::QueryDef q = d.QueryDefs(QStringLiteral("qryTasks_ForThisAdressIDParameter"));
            q.setParameter(QStringLiteral("SelectedParameterID"), qint32(id.toLongLong()));
            rows = q.OpenRecordset(db::dbOpenDynaset);
        }
        datTasks->setRecordset(rows);
    }, "task list");
}

// A field of the task the grid stands on; nothing when the list is empty or
// past either end.
QVariant frmAddress::shownTask(const char* field) const
{
    QVariant value;
    ResumeNext([&] {
        const db::Recordset rs = datTasks->Recordset();
        if (rs && !rs.IsEOF() && !rs.IsBOF())
            value = rs.value(QString::fromLatin1(field));
    }, "shown task");
    return value;
}

void frmAddress::optTasks_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    const bool names = index == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{lblTasksAddressFirstName, txtTasksAddressFirstName,
                                                     lblTasksAddressLastName, txtTasksAddressLastName})
        w->setVisible(names);
    cmdNewTask->setEnabled(index != 2);
    cmdDeleteTask->setEnabled(index != 2);
    reloadTasks();
}

void frmAddress::cmdNewTask_Click()
{
    ResumeNext([&] {
        db::Recordset rs = datTasks->Recordset();
        if (!rs)
            throw AppError(91, QStringLiteral("Objektvariable nicht festgelegt"));
        rs.AddNew();
        rs.setValue(QStringLiteral("TaskName"), QStringLiteral("Neueintrag"));
        if (!optTasks[0]->isChecked())
            rs.setValue(QStringLiteral("AdressID"), CurrentValue(QStringLiteral("AdressID")));
        rs.Update();
    }, "new task");
    reloadTasks();
}

void frmAddress::cmdDeleteTask_Click()
{
    if (Dialogs::MsgBox(QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?"),
                        Msg::YesNo | Msg::Question | Msg::DefaultButton2, MainCaption())
        != Msg::Yes)
        return;
    if (shownTask("TaskID").isValid())
        ResumeNext([&] { datTasks->Recordset().Delete(); }, "delete task");
    reloadTasks();
}

void frmAddress::cmdErledigt_Click()
{
    const QVariant reminder = shownTask("TaskReminder");
    if (!present(reminder) || reminder.toString() == QLatin1String("0")) {
        Dialogs::MsgBox(QStringLiteral("Diese Tätigkeit ist bereits erledigt oder hat keinen Wiedervorlagetermin."),
                        Msg::OKOnly);
        return;
    }
    if (Dialogs::MsgBox(QStringLiteral("Wollen Sie diesen Tätigkeit auf 'Erledigt' setzen ?"),
                        Msg::YesNo | Msg::Question | Msg::DefaultButton1, MainCaption())
        != Msg::Yes)
        return;
    ResumeNext([&] {
        db::Recordset rs = datTasks->Recordset();
        rs.Edit();
        rs.setValue(QStringLiteral("TaskReminder"), QVariant());
        rs.Update();
        datTasks->UpdateControls();
    }, "task done");
}

void frmAddress::cmdKillTasksRecordset_Click()
{
    ResumeNext([&] { DeleteShownRecords(datTasks->Recordset(), overview()); }, "delete tasks");
    reloadTasks();
}

void frmAddress::cmdTaskNotes_Click()
{
    const QVariant taskId = shownTask("TaskID");
    const QVariant stored = shownTask("TaskNote");
    const QString note = stored.isNull() ? QString() : stored.toString();
    // The form is the editor's opener: closing the editor activates it again,
    // which chooses the address view and asks about due tasks anew.
    if (!taskId.isValid()) {
        ResumeNext([this] { Dialogs::ShowModal(frmNoEntryYetForm.get(), this); });
        return;
    }
    basConstants::gsTransferText = note;
    ResumeNext([this] { Dialogs::ShowModal(new frmTaskNotes(), this); });
    if (basConstants::gsTransferText == note)
        return;
    // Closing the editor activated the form, which read the task list anew:
    // the notes go to the task they were opened on, found by its key.
    ResumeNext([&] {
        db::QueryDef q = m_datPando->Database().CreateQueryDef(
            QString(), QStringLiteral("SELECT TaskID, TaskNote FROM tblTaetigkeiten WHERE TaskID = :id"));
        q.setParameter(QStringLiteral("id"), taskId);
        db::Recordset rs = q.OpenRecordset(db::dbOpenDynaset);
        if (rs.IsEOF())
            return;
        rs.Edit();
        rs.setValue(QStringLiteral("TaskNote"), basConstants::gsTransferText);
        rs.Update();
    }, "store task notes");
    reloadTasks();
}

void frmAddress::datTasks_Reposition()
{
    QFont font = cmdTaskNotes->font();
    font.setBold(!shownTask("TaskNote").toString().isEmpty());
    cmdTaskNotes->setFont(font);
}

void frmAddress::CheckTaskReminders()
{
    const qint64 due = basAdressen::DueTaskCount(m_datPando->Database());
    if (due == 0)
        return;
    if (Dialogs::MsgBox(basAdressen::ReminderQuestion(due), Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    m_tabs->setTab(3);
    optTasks[2]->setChecked(true);
}
