// Life cycle, the record guard, the user list and the log-in state.

#include "modules/userdata/frmUserData.h"

#include "modules/userdata/basUserData.h"

#include "services/records/ResumeNext.h"
#include "services/records/basVelunda.h"

#include "platform/db/DbOptions.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

using namespace basVelunda;

void frmUserData::BindRecord()
{
    // Its own users, not the overview's records.
    ResumeNext([&] { m_datPando->Refresh(); });
}

void frmUserData::Form_Load()
{
    ModuleFormBase::Form_Load();
    // Page 0 is the log-in page and stays in the tab strip.
    ResumeNext([&] { m_tabs->setTabVisible(0, true); });
    ResumeNext([&] { m_tabs->setTab(0); });
}

void frmUserData::Form_Activate()
{
    ModuleFormBase::Form_Activate();
    MousePointer::Set(MousePointer::Default);
    ResumeNext([&] { FillUserCombo(); });
    if (cboBenutzer->ListCount() > 0)
        ResumeNext([&] { cboBenutzer->setListIndex(0); });
    MousePointer::Set(MousePointer::Default);
}

void frmUserData::Form_Unload(int& Cancel)
{
    LogOut();
    ModuleFormBase::Form_Unload(Cancel);
}

qint64 frmUserData::CurrentUserId() const
{
    const QVariant id = CurrentValue(QStringLiteral("BenutzerID"));
    return id.isValid() && !id.isNull() ? id.toLongLong() : -1;
}

bool frmUserData::LoggedIn() const
{
    return !fraPINNumbers->isHidden();
}

void frmUserData::ClearPasswordBoxes()
{
    // setText also drops the box's undo history, which would keep the text.
    for (QLineEdit* box : {txtEntryPassword, txtNewPasswort1, txtNewPasswort2})
        box->setText(QString());
}

QString frmUserData::boxText(int index) const
{
    QWidget* box = m_secretBoxes.value(index);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        return text->toPlainText();
    return QString();
}

void frmUserData::setBoxText(int index, const QString& text)
{
    QWidget* box = m_secretBoxes.value(index);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* notes = qobject_cast<QPlainTextEdit*>(box))
        notes->setPlainText(text);   // also drops the undo history
}

void frmUserData::ClearSecretBoxes()
{
    for (int i = 0; i < m_secretBoxes.size(); ++i)
        setBoxText(i, QString());
}

// Logged in, the warnings give way to the secret frames; the password
// boxes are emptied either way.
void frmUserData::ShowLoggedIn(bool in)
{
    for (QLabel* label : lblEnterPasswortFirst)
        label->setVisible(!in);
    ClearPasswordBoxes();
    for (QGroupBox* frame : {fraChangePasswort, fraPINNumbers, fraOtherPINs})
        frame->setVisible(in);
}

void frmUserData::LogOut()
{
    ShowLoggedIn(false);
    ClearSecretBoxes();
    m_key.Wipe();
    m_keyUser = -1;
}

void frmUserData::datPando_Reposition()
{
    // An empty list has no record to step back to, and a new record shown
    // before it is stored has no position yet.
    if (!HasRecords() || m_datPando->EditMode() == db::dbEditAdd)
        return;
    StepBackOntoRecords();
}

void frmUserData::datPando_Error(int DataErr, int& Response)
{
    Response = 0;
    if (DataErr == 438)
        return;
    Dialogs::MsgBox(QStringLiteral("Die folgende Situation ist aufgetreten: ") + QString::number(DataErr)
                        + QStringLiteral("\rDie Funktion wurde abgebrochen"),
                    Msg::Exclamation, MainCaption());
    MousePointer::Set(MousePointer::Default);
}

// Re-reads the users and lists their names in the query's order, each with
// its key, so that users of the same name can each be chosen. No entry is
// chosen afterwards; the first user is current.
void frmUserData::FillUserCombo()
{
    m_datPando->Requery();
    const QSignalBlocker quiet(cboBenutzer);
    cboBenutzer->Clear();
    db::Recordset users = m_datPando->Recordset().Clone();
    if (users.RecordCount() == 0)
        return;
    for (users.MoveFirst(); !users.IsEOF(); users.MoveNext()) {
        cboBenutzer->AddItem(basUserData::TextOf(users.value(QStringLiteral("Nachname"))));
        cboBenutzer->setItemData(cboBenutzer->ListCount() - 1, qint32(users.value(QStringLiteral("BenutzerID")).toLongLong()));
    }
    cboBenutzer->setListIndex(-1);
}

// With no user left the list is read again after saying so; false then.
bool frmUserData::AnsweredNoUsers()
{
    if (HasRecords())
        return true;
    Dialogs::MsgBox(basUserData::NoEntries, Msg::Information, MainCaption());
    ResumeNext([&] { FillUserCombo(); });
    return false;
}

void frmUserData::cboBenutzer_Click()
{
    if (!AnsweredNoUsers())
        return;
    const int index = cboBenutzer->ListIndex();
    if (index < 0)
        return;
    const qint32 id = cboBenutzer->ItemData(index);
    ResumeNext([&] { m_datPando->FindFirst(QStringLiteral("BenutzerID = %1").arg(id)); });
}
