// frmAddress: activation, the shown address, page focus, selections, tasks
// and the commands of the pages.
#include "modules/addresses/frmAddress.h"

#include "modules/addresses/basAdressen.h"
#include "modules/addresses/basAdressenReports.h"

#include "launch/FormOpeners.h"

#include "services/Export.h"
#include "services/ModuleFormControls.h"
#include "services/RecordPictures.h"
#include "services/ReportLaunch.h"
#include "services/ResumeNext.h"
#include "services/basConstants.h"
#include "services/basVelunda.h"
#include "services/frmNoEntryYet.h"
#include "services/frmTaskNotes.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QFont>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace basVelunda;

namespace {

bool present(const QVariant& v)
{
    return v.isValid() && !v.isNull() && !v.toString().isEmpty();
}

} // namespace

void frmAddress::connectHandlers()
{
    auto click = [this](QAbstractButton* b, void (frmAddress::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    click(cmdNewTask, &frmAddress::cmdNewTask_Click);
    click(cmdDeleteTask, &frmAddress::cmdDeleteTask_Click);
    click(cmdErledigt, &frmAddress::cmdErledigt_Click);
    click(cmdKillTasksRecordset, &frmAddress::cmdKillTasksRecordset_Click);
    click(cmdTextverarbeitung, &frmAddress::cmdTextverarbeitung_Click);
    click(cmdLaunchInternetBrowser, &frmAddress::cmdLaunchInternetBrowser_Click);
    click(cmdTabellenEditor, &frmAddress::cmdTabellenEditor_Click);
    click(cmdDruckVorschau, &frmAddress::cmdDruckVorschau_Click);
    click(cmdKillRecordset, &frmAddress::cmdKillRecordset_Click);
    click(cmdExportRecordset, &frmAddress::cmdExportRecordset_Click);
    click(cmdLinkMananger, &frmAddress::cmdLinkMananger_Click);
    click(cmdBildarchiv, &frmAddress::cmdBildarchiv_Click);
    click(cmdTaskNotes, &frmAddress::cmdTaskNotes_Click);
    connect(dbgrdUebersicht, &DBGrid::HeadClick, this, [this](int column) { dbgrdUebersicht_HeadClick(column); });
    connect(datTasks, &DataControl::Reposition, this, [this] { datTasks_Reposition(); });
    connect(cmdExport, &QPushButton::clicked, this,
            [this] { ExportWholeTable(m_datPando->Database(), QStringLiteral("tblAdress")); });
    connect(cmdCreateNewMDB, &QPushButton::clicked, this,
            [this] { ResumeNext([&] { CreateExportDatabase(m_datPando->Database()); }); });
    connect(cmdKlangAbspielen, &QPushButton::clicked, this, [this] { PlayRecordSound(media()); });
    connect(cmdKlangVonPlatte, &QPushButton::clicked, this, [this] { ChooseSoundFromDisk(media()); });
    connect(cmdKlangAufnehmen, &QPushButton::clicked, this, [] { StartSoundRecorder(); });
    connect(chkRemindOnStartup, &QCheckBox::clicked, this,
            [this] { basAdressen::StoreReminderSwitch(chkRemindOnStartup->isChecked()); });
    for (int i = 0; i < optTasks.size(); ++i)
        connect(optTasks[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optTasks_Click(i);
        });
    for (int i = 0; i < optAuswahl.size(); ++i)
        connect(optAuswahl[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_selecting)
                optAuswahl_Click(i);
        });
    for (ComboBox* list : {cboAuswahlAlpha, cboAuswahlAlphaCompany, cboAuswahlOrte, cboAuswahlGeburtstag})
        connect(list, &ComboBox::Click, this, [this, list] {
            if (!m_selecting)
                selectByList(list);
        });
    connect(chkImmerAlleZeigen, &QCheckBox::clicked, this, [this] { chkImmerAlleZeigen_Click(); });
    // Towns typed since the last activation appear when the list is entered.
    formcontrols::onFocus(cboAuswahlOrte, [this] { ResumeNext([&] { FillTownCombo(); }, "town list"); });
    connect(m_tabs, &SSTab::Click, this, [this](int previous) { SSTab1_Click(previous); });
    // Dropped files become pictures of the address's archive; an empty book
    // has no address to link them to.
    connect(m_tabs, &SSTab::OLEDragDrop, this, [this](const QStringList& files) {
        const QVariant id = CurrentValue(QStringLiteral("AdressID"));
        AddDroppedPictures(*this, files, true, QStringLiteral("qryAdressUndBilder_ThisAdressID"),
                           QStringLiteral("PfadzumBild"), QStringLiteral("AdressID"),
                           present(id) ? id.toString() : QString());
    });
    connect(m_datPando, &DataControl::Reposition, this, [this] { datPando_Reposition(); });
    connect(m_datPando, &DataControl::Error, this, [](int err, int& response) { AnswerDataError(err, response); });
    connect(datAdressOrte_Distinct, &DataControl::Error, this,
            [](int err, int& response) { AnswerDataError(err, response); });
    connect(datTasks, &DataControl::Error, this, [](int err, int& response) { AnswerDataError(err, response); });

    // Typed input: Enter moves on; 100 characters for firm, street and web
    // address, 50 for the other single-line fields. The name fields of an
    // empty book show the no-entry hint.
    const auto records = [this] { return m_datPando->Recordset(); };
    const auto hint = [] { ResumeNext([] { Dialogs::ShowModal(frmNoEntryYetForm.get()); }); };
    for (QLineEdit* box : lineFields) {
        const QString name = box->objectName();
        const int limit = (name == QLatin1String("txtAnschrift1") || name == QLatin1String("txtAnschrift2")
                           || name == QLatin1String("txtHomepage"))
                              ? 100
                              : 50;
        if (name == QLatin1String("txtDefaultFeld"))
            KeyRules::apply(box, {KeyRule::EnterAsTab, KeyRule::NeedsRecord{records, hint}, KeyRule::MaxTyped{limit}});
        else if (name == QLatin1String("Text1"))
            KeyRules::apply(box, {KeyRule::NeedsRecord{records, hint}, KeyRule::EnterAsTab, KeyRule::MaxTyped{limit}});
        else
            KeyRules::apply(box, {KeyRule::EnterAsTab, KeyRule::MaxTyped{limit}});
    }
}

// --- life cycle ---------------------------------------------------------------

void frmAddress::RefreshLists()
{
    // The salutation and title lists read their rows, so the record's
    // stored values show in them.
    for (DataControl* lookup : {datAnrede, datTitel})
        ResumeNext([&] { lookup->Refresh(); }, "lookup list");
    ResumeNext([&] { FillTownCombo(); }, "town list");
    datPando_Reposition();
    if (basAdressen::ReminderSwitchOn()) {
        chkRemindOnStartup->setChecked(true);
        basAdressen::StoreReminderSwitch(true);
        ResumeNext([&] { CheckTaskReminders(); }, "reminder check");
    } else {
        chkRemindOnStartup->setChecked(false);
    }
}

void frmAddress::Form_Activate()
{
    ModuleFormBase::Form_Activate();
    QString all;
    ResumeNext([&] { all = m_datPando->Database().QueryDefs(QStringLiteral("qryAdressen")).SQL(); });
    m_selection.clear(all);
    msSortField.clear();
    mbSortAscending = true;
    MousePointer::Set(MousePointer::Default);
}

RecordMedia frmAddress::media()
{
    RecordMedia m;
    m.data = m_datPando;
    m.picturePath = txtPfadZumBild;
    m.wavePath = txtPfadZurWav;
    m.playSound = cmdKlangAbspielen;
    m.overview = overview();
    return m;
}

void frmAddress::datPando_Reposition()
{
    if (m_datPando->EditMode() == db::dbEditAdd)
        return;
    if (!HasRecords())
        return;
    if (StepBackOntoRecords())
        return;
    EnableSoundButtons(media());
    // An empty date shows today, not the date of the address shown before:
    // ticking its box starts from today.
    for (DTPicker* picker : {dtpickGeburtstag, dtpickJahrestag})
        picker->setDateShownWhileNull(vb::Today());
    // The tasks of the address now shown.
    if (optTasks[1]->isChecked())
        reloadTasks();
    else
        optTasks[1]->setChecked(true);
}

void frmAddress::SSTab1_Click(int)
{
    QCoreApplication::processEvents();
    QWidget* target = nullptr;
    switch (m_tabs->Tab()) {
    case 1: target = m_txtDefaultFeld; break;
    case 2: target = lineFields.value(8); break;   // txtAnschrift1
    case 4: target = cmdTabellenEditor; break;
    case 5: target = txtName2; break;
    case 6: target = cmdDruckVorschau; break;
    default: break;
    }
    if (target && target->isVisible())
        target->setFocus(Qt::OtherFocusReason);
}

// --- the address list (hidden page 0) ---------------------------------------------------

void frmAddress::dbgrdUebersicht_HeadClick(int ColIndex)
{
    const db::QueryDef sorted = HeaderSortQuery(*m_datPando, *dbgrdUebersicht, ColIndex, m_selection, msSortField,
                                                mbSortAscending);
    if (sorted.isNull())
        return;
    ResumeNext([&] { m_datPando->setRecordset(sorted.OpenRecordset(db::dbOpenDynaset)); }, "address sort");
    dbgrdUebersicht->setSelStartCol(-1);
    dbgrdUebersicht->setSelEndCol(-1);
}

void frmAddress::cmdKillRecordset_Click()
{
    ResumeNext([&] { DeleteShownRecords(m_datPando->Recordset(), overview()); }, "delete addresses");
    ResumeNext([&] { m_datPando->UpdateControls(); });
    ResumeNext([&] { m_datPando->Requery(); });
}

void frmAddress::cmdExportRecordset_Click()
{
    // The addresses as the list shows them. The remembered statement goes
    // back to the whole book at every activation while a selection stays
    // shown, so the list itself is what is written.
    ResumeNext([&] { ExportShownRecords(m_datPando->Database(), m_datPando->Recordset()); }, "export addresses");
}

void frmAddress::cmdLinkMananger_Click()
{
    basConstants::giLinkModule = 1;
    ResumeNext([&] { OpenLinkManager(*overview()); });
}

// --- pictures ----------------------------------------------------------------------

void frmAddress::cmdBildarchiv_Click()
{
    OpenRecordWindow(*this, QStringLiteral("frmAdressBildArchiv"));
}

// --- selections -------------------------------------------------------------------

void frmAddress::FillTownCombo()
{
    datAdressOrte_Distinct->Refresh();
    m_selecting = true;
    cboAuswahlOrte->Clear();
    db::Recordset towns = datAdressOrte_Distinct->Recordset().Clone();
    if (towns && towns.RecordCount() > 0)
        for (towns.MoveFirst(); !towns.IsEOF(); towns.MoveNext())
            cboAuswahlOrte->AddItem(towns.value(QStringLiteral("Ort")).toString());
    cboAuswahlOrte->setCurrentIndex(-1);
    m_selecting = false;
}

void frmAddress::showList(const QString& query, const QString& param, const QVariant& value, const QString& recorded)
{
    ResumeNext([&] {
        db::QueryDef q = m_datPando->Database().QueryDefs(query);
        if (!param.isEmpty())
            q.setParameter(param, value);
        m_selection.remember(q.SQL(), {{param, recorded}});
        m_datPando->setRecordset(q.OpenRecordset(db::dbOpenDynaset));
    }, "address selection");
}

void frmAddress::selectByList(ComboBox* chosen)
{
    QCoreApplication::processEvents();
    const int index = chosen->currentIndex();
    if (index < 0)
        return;
    HourglassGuard hourglass;
    m_selecting = true;
    for (ComboBox* other : {cboAuswahlAlpha, cboAuswahlAlphaCompany, cboAuswahlOrte, cboAuswahlGeburtstag})
        if (other != chosen)
            other->setCurrentIndex(-1);
    for (QRadioButton* o : optAuswahl) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    chkImmerAlleZeigen->setChecked(false);
    m_selecting = false;
    const QString text = chosen->itemText(index);
    if (chosen == cboAuswahlGeburtstag) {
        const qint16 month = qint16(index + 1);
        showList(QStringLiteral("qryAdressen_NachMonatParam"), QStringLiteral("SelectedParamMonat"), month,
                 basAdressen::MonthParamText(month));
    } else if (chosen == cboAuswahlOrte) {
        showList(QStringLiteral("qryAdressen_NachOrtParam"), QStringLiteral("SelectedParamOrt"), text, text);
    } else {
        const QString letter = text.toUpper();
        showList(chosen == cboAuswahlAlpha ? QStringLiteral("qryAdressen_NachBuchstabeParam")
                                           : QStringLiteral("qryAdressen_NachBuchstabeCompanyParam"),
                 QStringLiteral("SelectedParamBuchstabe"), letter, letter);
    }
}

void frmAddress::optAuswahl_Click(int index)
{
    QCoreApplication::processEvents();
    HourglassGuard hourglass;
    m_selecting = true;
    for (ComboBox* list : {cboAuswahlAlpha, cboAuswahlAlphaCompany, cboAuswahlOrte, cboAuswahlGeburtstag})
        list->setCurrentIndex(-1);
    chkImmerAlleZeigen->setChecked(false);
    m_selecting = false;
    const char* const queries[] = {"qryAdressen_AlleHandy", "qryAdressen_AlleMitEmail", "qryAdressen_AlleMitSite"};
    if (index >= 0 && index < 3)
        showList(QString::fromLatin1(queries[index]), QString(), QVariant(), QString());
}

void frmAddress::chkImmerAlleZeigen_Click()
{
    if (!chkImmerAlleZeigen->isChecked())
        return;
    m_selecting = true;
    for (ComboBox* list : {cboAuswahlAlpha, cboAuswahlAlphaCompany, cboAuswahlOrte, cboAuswahlGeburtstag})
        list->setCurrentIndex(-1);
    for (QRadioButton* o : optAuswahl) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    m_selecting = false;
    showList(QStringLiteral("qryAdressen"), QString(), QVariant(), QString());
}

// --- tasks --------------------------------------------------------------------------

void frmAddress::LoadTaskList(qint32 key)
{
    ResumeNext([&] {
        db::Database d = m_datPando->Database();
        db::Recordset rows;
        if (key == 0) {
            rows = d.OpenRecordset(QStringLiteral("qryTasks"), db::dbOpenDynaset);
        } else if (key > 0) {
            db::QueryDef q = d.QueryDefs(QStringLiteral("qryTasks_ForThisAdressIDParameter"));
            q.setParameter(QStringLiteral("SelectedParameterID"), key);
            rows = q.OpenRecordset(db::dbOpenDynaset);
        } else {
            rows = d.OpenRecordset(QStringLiteral("qryTasks_Reminder"), db::dbOpenDynaset);
        }
        datTasks->setRecordset(rows);
    }, "task list");
}

void frmAddress::reloadTasks()
{
    if (optTasks[0]->isChecked())
        LoadTaskList(0);
    else if (optTasks[2]->isChecked())
        LoadTaskList(-1);
    else {
        const QVariant id = CurrentValue(QStringLiteral("AdressID"));
        if (present(id))
            LoadTaskList(qint32(id.toLongLong()));
        else
            ResumeNext([&] { datTasks->setRecordset(db::Recordset()); }, "task list");
    }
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
    ResumeNext([&] {
        db::Recordset rs = datTasks->Recordset();
        if (rs && !rs.IsEOF() && !rs.IsBOF())
            rs.Delete();
    }, "delete task");
    reloadTasks();
}

void frmAddress::cmdErledigt_Click()
{
    QVariant reminder;
    bool current = false;
    ResumeNext([&] {
        const db::Recordset rs = datTasks->Recordset();
        current = rs && !rs.IsEOF() && !rs.IsBOF();
        if (current)
            reminder = rs.value(QStringLiteral("TaskReminder"));
    });
    if (!current || !present(reminder) || reminder.toString() == QLatin1String("0")) {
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
    db::Recordset tasks;
    QVariant taskId;
    QString note;
    bool current = false;
    ResumeNext([&] {
        tasks = datTasks->Recordset();
        current = tasks && tasks.RecordCount() > 0 && !tasks.IsEOF() && !tasks.IsBOF();
        if (current) {
            taskId = tasks.value(QStringLiteral("TaskID"));
            const QVariant stored = tasks.value(QStringLiteral("TaskNote"));
            note = stored.isNull() ? QString() : stored.toString();
        }
    }, "task notes");
    // The form is the editor's opener: closing the editor activates it again,
    // which chooses the address view and asks about due tasks anew.
    if (!current) {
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
    bool notes = false;
    ResumeNext([&] {
        const db::Recordset rs = datTasks->Recordset();
        if (rs && !rs.IsEOF() && !rs.IsBOF())
            notes = !rs.value(QStringLiteral("TaskNote")).toString().isEmpty();
    });
    QFont font = cmdTaskNotes->font();
    font.setBold(notes);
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

// --- commands ---------------------------------------------------------------------

void frmAddress::cmdTextverarbeitung_Click()
{
    QVariantHash address;
    for (const char* field : {"Anrede", "Titel", "Vorname", "Nachname", "Anschrift2", "PLZ_Ort", "Ort"})
        address.insert(QString::fromLatin1(field), CurrentValue(QString::fromLatin1(field)));
    basAdressen::LetterHeadToWordProcessor(address);
}

void frmAddress::cmdLaunchInternetBrowser_Click()
{
    if (!StoreShownRecord(m_datPando))
        return;
    basAdressen::OpenHomepage(CurrentValue(QStringLiteral("HomepageURL")), HasRecords());
}

void frmAddress::cmdTabellenEditor_Click()
{
    basConstants::gsTableEditorKey.clear();
    QString key;
    if (optTabellenVerwaltung[0]->isChecked())
        key = QStringLiteral("tblAnrede Anrede");
    else if (optTabellenVerwaltung[1]->isChecked())
        key = QStringLiteral("tblTitel Titel");
    else
        return;
    EditLookupTableThenClose(*this, *overview(), key);
}

void frmAddress::cmdDruckVorschau_Click()
{
    QList<bool> chosen;
    for (QRadioButton* o : optListeNummer)
        chosen << o->isChecked();
    ReportLaunch::Launch(ReportLaunch::MainControl(), ReportLaunch::ProgramFolder(),
                         basAdressenReports::ReportRequest(chosen), this);
}

void frmAddress::PrintPreview()
{
    cmdDruckVorschau_Click();
}
