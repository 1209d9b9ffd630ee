// frmAddress: the tasks page, its three views (all tasks, the shown
// address's tasks, the tasks due for follow-up) and its commands.
#include "modules/addresses/frmAddress.h"

#include "modules/addresses/basAdressen.h"

#include "services/kit/ModuleFormControls.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"
#include "services/dialogs/frmNoEntryYet.h"
#include "services/dialogs/frmTaskNotes.h"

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

// Tells a stored value from nothing: an invalid variant, a database null and an empty text all
// count as absent. The number 0 counts as present, because its text is "0"; cmdErledigt_Click
// therefore tests for "0" on its own.
bool present(const QVariant& v)
{
    return v.isValid() && !v.isNull() && !v.toString().isEmpty();
}

// Without a focus policy the box is skipped by the Tab key and ignores clicks, so it serves as a
// display.
QLineEdit* readOnly(const QString& name)
{
    QLineEdit* box = edit(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// A row of the tasks page across its four columns: the widgets, a stretch,
// then those after it.
void taskRow(QGridLayout* g, int row, std::initializer_list<QWidget*> before,
             std::initializer_list<QWidget*> after = {})
{
    auto* line = new QHBoxLayout;
    for (QWidget* w : before)
        line->addWidget(w);
    line->addStretch();
    for (QWidget* w : after)
        line->addWidget(w);
    // The line spans all four grid columns, so the widths of its buttons do not have to fit the
    // caption and name columns of row 1.
    g->addLayout(line, row, 0, 1, 4);
}

} // namespace

// Builds the page from top to bottom in grid rows 0 to 5. The object names given here are more
// than labels: connectHandlers and optTasks_Click look controls up by them, and optTasks_Click
// uses the result of findChild without a null check, so a renamed control must be renamed there
// too. connectHandlers also loops over optTasks, which is empty until this has run.
QWidget* frmAddress::buildTasksPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* frame = named(new QGroupBox(QStringLiteral("Tätigkeiten")), QStringLiteral("fraTasks"));
    outer->addWidget(frame);
    auto* g = new QGridLayout(frame);
    const char* const views[] = {"&Alle Tätigkeiten", "Nur &Tätigkeiten zu dieser Adresse", "&Wiedervorlage"};
    // The position in optTasks is the number of the view: 0 all tasks, 1 the shown address's, 2
    // follow-up. reloadTasks, optTasks_Click and CheckTaskReminders rely on this order. Sharing
    // one parent frame makes the buttons exclude each other.
    for (int i = 0; i < 3; ++i)
        optTasks << named(new QRadioButton(QString::fromUtf8(views[i])), QStringLiteral("optTasks_%1").arg(i));
    optTasks[1]->setChecked(true);
    taskRow(g, 0, {optTasks[0], optTasks[1], optTasks[2]});
    // The shown address's name, read only, while its own tasks are listed.
    const char* const names[][2] = {{"FirstName", "Vorname"}, {"LastName", "Nachname"}};
    // Caption and box sit side by side: i = 0 fills columns 0 and 1 with the first name, i = 1
    // fills columns 2 and 3 with the last name.
    for (int i = 0; i < 2; ++i) {
        const QLatin1String which(names[i][0]);
        g->addWidget(named(caption(names[i][1]), QStringLiteral("lblTasksAddress%1").arg(which)), 1, 2 * i);
        QLineEdit* box = readOnly(QStringLiteral("txtTasksAddress%1").arg(which));
        m_datPando->bind(box, QString::fromLatin1(names[i][1]));
        g->addWidget(box, 1, 2 * i + 1);
    }
    taskRow(g, 2, {button(QStringLiteral("cmdNewTask"), "Neue Tätigkeit"),
                   button(QStringLiteral("cmdDeleteTask"), "Tätigkeit löschen")});
    g->addWidget(buildTaskGrid(), 3, 0, 1, 4);
    // Below the grid: done and notes; the reminder switch, delete and
    // export of the shown tasks.
    cmdTaskNotes = button(QStringLiteral("cmdTaskNotes"), "&Notizen");
    taskRow(g, 4, {button(QStringLiteral("cmdErledigt"), "Als 'Erledigt' markieren"), cmdTaskNotes});
    chkRemindOnStartup = named(new QCheckBox(QStringLiteral("Wiedervorlage beim Start prüfen")),
                               QStringLiteral("chkRemindOnStartup"));
    QPushButton* exportTasks = button(QStringLiteral("cmdExportTasksRecordset"), "Exportieren");
    exportTasks->setEnabled(false);
    taskRow(g, 5, {chkRemindOnStartup}, {button(QStringLiteral("cmdKillTasksRecordset"), "Löschen"), exportTasks});
    // Row 3 holds the grid, which takes the spare height when the window grows; the button rows
    // keep theirs.
    g->setRowStretch(3, 1);
    return page;
}

// The grid reads and edits through datTasks, so that control has to exist before this page is
// built.
QWidget* frmAddress::buildTaskGrid()
{
    auto* grid = named(new DBGrid, QStringLiteral("dbgrdTasks"));
    grid->setDataSource(datTasks);
    grid->setAllowUpdate(true);
    // The order counts: the last column, Nachname, is locked below by its index 4. A column
    // inserted before it would shift the lock to the wrong field.
    selectionpage::AddColumns(grid, {{"Tätigkeit", "TaskName"},
                                     {"Beschreibung", "TaskDescription"},
                                     {"Datum", "TaskDate"},
                                     {"Wiedervorlage", "TaskReminder"},
                                     {"Nachname", "Nachname"}});
    // The address's name is shown from the address, not stored with the task.
    grid->Columns()[4].setLocked(true);
    grid->setRecordSelectors(true);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return grid;
}

// The tasks of the view chosen: all, the shown address's (none without an
// address) or those due for follow-up.
void frmAddress::reloadTasks()
{
    ResumeNext([&] {
        const db::Database d = m_datPando->Database();
        // Stays empty when the address view has no AdressID to ask for; handing it on below then
        // clears the list instead of leaving another address's tasks in it.
        db::Recordset rows;
        if (optTasks[0]->isChecked()) {
            rows = d.OpenRecordset(QStringLiteral("qryTasks"), db::dbOpenDynaset);
        } else if (optTasks[2]->isChecked()) {
            rows = d.OpenRecordset(QStringLiteral("qryTasks_Reminder"), db::dbOpenDynaset);
        } else if (const QVariant id = CurrentValue(QStringLiteral("AdressID")); present(id)) {
            // The parameter has to be set before the query is opened, since the rows are chosen at
            // that moment.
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
    // An invalid variant is the answer for an absent, empty or unreadable list. Callers ask for
    // TaskID and test isValid to learn whether a task is there at all, as the other fields may be
    // empty in a stored task.
    QVariant value;
    ResumeNext([&] {
        const db::Recordset rs = datTasks->Recordset();
        if (rs && !rs.IsEOF() && !rs.IsBOF())
            value = rs.value(QString::fromLatin1(field));
    }, "shown task");
    return value;
}

// Runs when a view's button is switched on, by the user or by setChecked in code. Checking a
// button that is already on emits no toggled signal, which is why datPando_Reposition calls
// reloadTasks itself in that case.
void frmAddress::optTasks_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    for (const char* name : {"lblTasksAddressFirstName", "txtTasksAddressFirstName", "lblTasksAddressLastName",
                             "txtTasksAddressLastName"})
        findChild<QWidget*>(QString::fromLatin1(name))->setVisible(index == 1);
    // In the follow-up view tasks can be neither added nor deleted with these buttons;
    // cmdNewTask_Click therefore has just views 0 and 1 to tell apart.
    for (const char* name : {"cmdNewTask", "cmdDeleteTask"})
        findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(index != 2);
    reloadTasks();
}

void frmAddress::cmdNewTask_Click()
{
    ResumeNext([&] {
        db::Recordset rs = datTasks->Recordset();
        // The address view without an address leaves no recordset. The throw ends the step before
        // AddNew, and the reload below still runs.
        if (!rs)
            throw AppError(91, QStringLiteral("Objektvariable nicht festgelegt"));
        rs.AddNew();
        rs.setValue(QStringLiteral("TaskName"), QStringLiteral("Neueintrag"));
        // A task added in the list of all tasks gets no AdressID. In the address view it needs the
        // shown address's key, because that view selects its tasks by it.
        if (!optTasks[0]->isChecked())
            rs.setValue(QStringLiteral("AdressID"), CurrentValue(QStringLiteral("AdressID")));
        rs.Update();
    }, "new task");
    reloadTasks();
}

void frmAddress::cmdDeleteTask_Click()
{
    // The second button, No, is the default, so pressing Enter deletes nothing.
    if (Dialogs::MsgBox(QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?"),
                        Msg::YesNo | Msg::Question | Msg::DefaultButton2, MainCaption())
        != Msg::Yes)
        return;
    // Delete needs a current row; on an empty list TaskID comes back invalid and the step is
    // skipped.
    if (shownTask("TaskID").isValid())
        ResumeNext([&] { datTasks->Recordset().Delete(); }, "delete task");
    reloadTasks();
}

void frmAddress::cmdErledigt_Click()
{
    const QVariant reminder = shownTask("TaskReminder");
    // An empty field and a stored 0 both mean no follow-up date. With no task in the list the
    // value is invalid and ends here as well, so the edit below has a row to work on.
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
        // The empty variant removes the follow-up date, and that is all "done" means here: a
        // second click on the same task ends at the message above.
        rs.setValue(QStringLiteral("TaskReminder"), QVariant());
        rs.Update();
        datTasks->UpdateControls();
    }, "task done");
}

void frmAddress::cmdTaskNotes_Click()
{
    // Key and note are read before any dialog opens, because the list may stand on a different
    // task once it closes.
    const QVariant taskId = shownTask("TaskID");
    const QVariant stored = shownTask("TaskNote");
    const QString note = stored.isNull() ? QString() : stored.toString();
    // The form is the editor's opener: closing the editor activates it again,
    // which chooses the address view and asks about due tasks anew.
    if (!taskId.isValid()) {
        ResumeNext([this] { Dialogs::ShowModal(frmNoEntryYetForm.get(), this); });
        return;
    }
    // Starts as the stored note, so an editor that fails leaves both texts equal and nothing is
    // written.
    QString edited = note;
    ResumeNext([&] { edited = frmTaskNotes::Edit(note, this); });
    if (edited == note)
        return;
    // Closing the editor activated the form, which read the task list anew:
    // the notes go to the task they were opened on, found by its key.
    ResumeNext([&] {
        db::QueryDef q = m_datPando->Database().CreateQueryDef(
            QString(), QStringLiteral("SELECT TaskID, TaskNote FROM tblTaetigkeiten WHERE TaskID = :id"));
        q.setParameter(QStringLiteral("id"), taskId);
        db::Recordset rs = q.OpenRecordset(db::dbOpenDynaset);
        // The task may be gone by now. This return leaves just the enclosed step; the list is
        // still reloaded afterwards.
        if (rs.IsEOF())
            return;
        rs.Edit();
        rs.setValue(QStringLiteral("TaskNote"), edited);
        rs.Update();
    }, "store task notes");
    reloadTasks();
}

// Bold type on the notes button shows that the current task has notes. With no task the variant is
// invalid, its text is empty and the button returns to normal type.
void frmAddress::datTasks_Reposition()
{
    QFont font = cmdTaskNotes->font();
    font.setBold(!shownTask("TaskNote").toString().isEmpty());
    cmdTaskNotes->setFont(font);
}

// Asks about due tasks and, on Yes, leads to them. RefreshLists calls it after
// datPando_Reposition, which chooses the address view; in the opposite order that choice would
// replace the follow-up view opened here.
void frmAddress::CheckTaskReminders()
{
    const qint64 due = basAdressen::DueTaskCount(m_datPando->Database());
    if (due == 0)
        return;
    if (Dialogs::MsgBox(basAdressen::ReminderQuestion(due), Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    m_tabs->setTab(3);
    // Switching the button on loads the list through optTasks_Click, so no reload is needed here.
    optTasks[2]->setChecked(true);
}
