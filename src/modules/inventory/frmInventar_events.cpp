// frmInventar: activation, the shown item, page entry, the proof kind, the
// report page and the commands of the list page.
#include "modules/inventory/frmInventar.h"

#include "modules/inventory/basInventar.h"

#include "launch/FormOpeners.h"

#include "services/kit/AmountBox.h"
#include "services/records/AmountInput.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ModuleFrame.h"
#include "services/kit/ReportLaunch.h"
#include "services/kit/ReportPage.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/records/ShownRecord.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/db/Database.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/vb/Clock.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace basVelunda;

void frmInventar::connectHandlers()
{
    connect(m_tabs, &SSTab::OLEDragDrop, this,
            [this](const QStringList& files) { OfferDroppedPicture(*this, m_media, files); });
    // Only the user's choice writes the proof kind: showing an item selects
    // its option without storing anything.
    optArchiviertAls.onClicked([this](int index) { optArchiviertAls_Click(index); });
    connect(cmdSchadensuebersicht, &QPushButton::clicked, this, [this] { cmdSchadensuebersicht_Click(); });

    for (int i = 0; i < basInventar::kListCount; ++i) {
        QRadioButton* option = m_reports->option(i);
        connect(option, &QRadioButton::clicked, this, [this, i] { optListeNummer_Click(i); });
        formcontrols::onFocus(option, [this] {
            if (m_tabs->Tab() != 6)
                ResumeNext([&] { m_tabs->setTab(6); });
        });
    }
    // A choice clears "Alle", "Alle" empties the list.
    const std::pair<DBCombo*, QCheckBox*> restrictions[] = {{cboStandortListe, chkStandortAlle},
                                                            {cboKategorienListe, chkKategorienAlle}};
    for (const auto& [list, all] : restrictions) {
        connect(list, &DBCombo::Click, this, [all = all](int) { all->setChecked(false); });
        connect(all, &QCheckBox::clicked, this, [list = list](bool checked) {
            if (checked)
                list->setCurrentIndex(-1);
        });
    }
    // Typed amounts: Enter moves on, only number keys type, the text is
    // checked when the box is left.
    for (AmountBox* box : {txtEKPreis, txtZeitwert}) {
        amountinput::ApplyAmountKeys(box);
        amountinput::AttachChecks(box);
    }
    connect(m_list->grid(), &DBGrid::DblClick, this, [this] { ResumeNext([&] { m_tabs->setTab(1); }); });
    moduleframe::PageOnFocus(m_tabs, m_txtDefaultFeld, 1);
    moduleframe::PageOnFocus(m_tabs, txtEinkaufsrechnung, 2);
}

// --- life cycle ----------------------------------------------------------------

void frmInventar::SetUpForm()
{
    for (DataControl* data : {datKategorie, datStandort, datVersicherungsGesellschaften, datHaushaltsSchaeden})
        ResumeNext([&] { data->Refresh(); });
    // The item was shown before its lists were open: show it again so the
    // lookup combos find their entries.
    if (HasRecords())
        ResumeNext([&] { m_datPando->UpdateControls(); });
}

void frmInventar::RefreshLists()
{
    m_list->fillLists();
    MousePointer::Set(MousePointer::Default);
    datPando_Reposition();
}

void frmInventar::Form_Activate()
{
    ModuleFormBase::Form_Activate();
    // Back on the form the list counts as all items, unsorted; the rows stay.
    m_list->state().select(QStringLiteral("qryHaushalt"));
    MousePointer::Set(MousePointer::Default);
}

// Showing an item only displays it: amounts and empty dates show
// themselves, and the proof kind's option follows the stored digit.
void frmInventar::datPando_Reposition()
{
    if (!shownrecord::OnStoredRecord(m_datPando))
        return;
    EnablePictureButtons(m_media);
    EnableSoundButtons(m_media);
    // An empty date shows today, not the date of the item shown before:
    // ticking its box starts from today.
    for (DTPicker* picker : {DTPicker1, DTPicker2, DTPicker5})
        picker->setDateShownWhileNull(vb::Today());
    const int kind = basInventar::ProofKindOf(lblArchiviertAls->text());
    if (kind >= 0 && kind <= 2)
        optArchiviertAls(kind)->setChecked(true);
}

void frmInventar::optArchiviertAls_Click(int Index)
{
    lblArchiviertAls->setText(QString::number(Index));
}

QWidget* frmInventar::firstOfPage(int page) const
{
    QWidget* const firsts[] = {nullptr, m_txtDefaultFeld, txtEinkaufsrechnung, cmdNeuerSchaden,
                               cmdTabellenEditor, txtName2, cmdDruckVorschau};
    return page >= 0 && page < 7 ? firsts[page] : nullptr;
}

// Page 3 always opens on the list of claims.
void frmInventar::SSTab1_Click(int)
{
    DoEvents(this);
    const int page = m_tabs->Tab();
    if (page == 3) {
        showDamageList(true);
        optAlleSchaeden(0)->setChecked(true);
    }
    QWidget* target = firstOfPage(page);
    if (target && target->isVisible())
        target->setFocus(Qt::OtherFocusReason);
}

// --- list page commands ----------------------------------------------------------

void frmInventar::cmdSchadensuebersicht_Click()
{
    ResumeNext([&] { m_tabs->setTab(3); });
    showDamageList(true);
    optAlleSchaeden(0)->setChecked(true);
}

// --- reports ---------------------------------------------------------------------

void frmInventar::optListeNummer_Click(int Index)
{
    chkStandortAlle->setEnabled(Index == basInventar::Standortliste);
    cboStandortListe->setEnabled(Index == basInventar::Standortliste);
    chkKategorienAlle->setEnabled(Index == basInventar::Kategorienliste);
    cboKategorienListe->setEnabled(Index == basInventar::Kategorienliste);
    chkGarantieAbgelaufen->setEnabled(Index == basInventar::Garantieliste);
}

void frmInventar::cmdDruckVorschau_Click()
{
    report::ReportControl& rep = ReportLaunch::MainControl();
    ReportLaunch::Begin(rep, this);
    DoEvents(this);
    basInventar::ListChoice choice;
    choice.list = m_reports->chosen();
    if (choice.list == basInventar::Standortliste) {
        choice.all = chkStandortAlle->isChecked();
        choice.value = cboStandortListe->currentText();
    } else if (choice.list == basInventar::Kategorienliste) {
        choice.all = chkKategorienAlle->isChecked();
        choice.value = cboKategorienListe->currentText();
    }
    choice.expired = chkGarantieAbgelaufen->isChecked();
    ReportLaunch::Run(rep, ReportLaunch::ProgramFolder(), basInventar::ListRequest(choice));
}
