// frmAddress: activation, the shown address, page focus and the commands
// of the pages.
#include "modules/addresses/frmAddress.h"

#include "modules/addresses/basAdressen.h"

#include "launch/FormOpeners.h"

#include "services/export/Export.h"
#include "services/kit/ClickTable.h"
#include "services/kit/RecordPictures.h"
#include "services/kit/ReportPage.h"
#include "services/kit/SelectionPage.h"
#include "services/records/ResumeNext.h"
#include "services/records/ShownRecord.h"
#include "services/records/basVelunda.h"

#include "platform/ui/FormWork.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>

using namespace basVelunda;

void frmAddress::connectHandlers()
{
    formcontrols::onClicks(this, {
        {"cmdTextverarbeitung", [this] { cmdTextverarbeitung_Click(); }},
        {"cmdLaunchInternetBrowser", [this] {
             if (StoreShownRecord(m_datPando))
                 basAdressen::OpenHomepage(CurrentValue(QStringLiteral("HomepageURL")), HasRecords());
         }},
        {"cmdNewTask", [this] { cmdNewTask_Click(); }},
        {"cmdDeleteTask", [this] { cmdDeleteTask_Click(); }},
        {"cmdErledigt", [this] { cmdErledigt_Click(); }},
        {"cmdKillTasksRecordset", [this] {
             ResumeNext([&] { DeleteShownRecords(datTasks->Recordset(), overview()); }, "delete tasks");
             reloadTasks();
         }},
        {"cmdBildarchiv", [this] { OpenRecordWindow(*this, QStringLiteral("frmAdressBildArchiv")); }},
        {"cmdTaskNotes", [this] { cmdTaskNotes_Click(); }},
        {"cmdExport", [this] { ExportWholeTable(window(), m_datPando->Database(), QStringLiteral("tblAdress")); }},
        {"cmdCreateNewMDB", [this] { ResumeNext([&] { CreateExportDatabase(m_datPando->Database()); }); }},
    });
    connect(datTasks, &DataControl::Reposition, this, [this] { datTasks_Reposition(); });
    connect(chkRemindOnStartup, &QCheckBox::clicked, this,
            [this] { basAdressen::StoreReminderSwitch(chkRemindOnStartup->isChecked()); });
    for (int i = 0; i < optTasks.size(); ++i)
        connect(optTasks[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optTasks_Click(i);
        });
    // Dropped files become pictures of the address's archive; an empty book
    // has no address to link them to.
    connect(m_tabs, &SSTab::OLEDragDrop, this, [this](const QStringList& files) {
        AddDroppedPictures(*this, files, true, QStringLiteral("qryAdressUndBilder_ThisAdressID"),
                           QStringLiteral("PfadzumBild"), QStringLiteral("AdressID"),
                           CurrentValue(QStringLiteral("AdressID")).toString());
    });
}

// --- life cycle ---------------------------------------------------------------

void frmAddress::RefreshLists()
{
    // The salutation and title lists read their rows, so the record's
    // stored values show in them.
    for (DataControl* lookup : {datAnrede, datTitel})
        ResumeNext([&] { lookup->Refresh(); }, "lookup list");
    fillTownList();
    datPando_Reposition();
    const bool remind = basAdressen::ReminderSwitchOn();
    chkRemindOnStartup->setChecked(remind);
    if (remind) {
        basAdressen::StoreReminderSwitch(true);
        ResumeNext([&] { CheckTaskReminders(); }, "reminder check");
    }
}

void frmAddress::Form_Activate()
{
    ModuleFormBase::Form_Activate();
    // A header click after an activation sorts the whole book.
    m_list->state().select(QStringLiteral("qryAdressen"));
    MousePointer::Set(MousePointer::Default);
}

void frmAddress::datPando_Reposition()
{
    if (!shownrecord::OnStoredRecord(m_datPando))
        return;
    // An empty date shows today, not the date of the address shown before:
    // ticking its box starts from today.
    for (const char* name : {"dtpickGeburtstag", "dtpickJahrestag"})
        findChild<DTPicker*>(QString::fromLatin1(name))->setDateShownWhileNull(vb::Today());
    // The tasks of the address now shown.
    if (optTasks[1]->isChecked())
        reloadTasks();
    else
        optTasks[1]->setChecked(true);
}

void frmAddress::SSTab1_Click(int)
{
    DoEvents(this);
    // The control that takes the focus on each page.
    FocusPageControl({nullptr, "txtDefaultFeld", "txtAnschrift1", nullptr, "cmdTabellenEditor", "txtName2",
                      "cmdDruckVorschau", nullptr});
}

// --- selections -------------------------------------------------------------------

void frmAddress::fillTownList()
{
    ResumeNext([&] {
        datAdressOrte_Distinct->Refresh();
        m_list->fillLists();
    }, "town list");
}

// --- commands ---------------------------------------------------------------------

void frmAddress::cmdTextverarbeitung_Click()
{
    QVariantHash address;
    for (const char* field : {"Anrede", "Titel", "Vorname", "Nachname", "Anschrift2", "PLZ_Ort", "Ort"})
        address.insert(QString::fromLatin1(field), CurrentValue(QString::fromLatin1(field)));
    basAdressen::LetterHeadToWordProcessor(address);
}
