// frmInsurance: activation, the shown policy, page focus and the commands
// of the pages.
#include "modules/insurance/frmInsurance.h"

#include "modules/insurance/basVersichReports.h"
#include "modules/insurance/frmLeben.h"

#include "launch/FormOpeners.h"

#include "services/records/AmountInput.h"
#include "services/kit/ModuleFrame.h"
#include "services/kit/ReportPage.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/records/ShownRecord.h"
#include "services/settings/basConstants.h"

#include "platform/ui/FormWork.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Clock.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <iterator>

using namespace basVelunda;

void frmInsurance::connectHandlers()
{
    connect(cboVersichArt, &DBCombo::Click, this, [this](int area) {
        if (area == DBCombo::AreaList)
            cboVersichArt_Click();
    });
    connect(cboVersichArt, &QComboBox::activated, this, [this] { cboVersichArt_Click(); });
    connect(cmdLeben, &QPushButton::clicked, this, [this] { cmdLeben_Click(); });
    // Files dropped on the tab control: the first becomes the certificate's picture.
    connect(m_tabs, &SSTab::OLEDragDrop, this,
            [this](const QStringList& files) { OfferDroppedPicture(*this, m_media, files); });
    for (int i = 0; i < basVersichReports::ReportCount; ++i)
        connect(m_reports->option(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optListeNummer_Click(i);
        });
    for (const char* name : {"txtVersicherungssumme", "txtBeitrag"}) {
        auto* box = findChild<QLineEdit*>(QString::fromLatin1(name));
        amountinput::ApplyAmountKeys(box);
        amountinput::AttachChecks(box);
    }
    connectPageFocus();
}

// A page comes to the front when the focus order reaches one of its
// leading controls from another page.
void frmInsurance::connectPageFocus()
{
    moduleframe::PageOnFocus(m_tabs, m_txtDefaultFeld, 1);
    moduleframe::PageOnFocus(m_tabs, findChild<QWidget*>(QStringLiteral("txtVersichert")), 2);
    for (int i = 0; i < 3; ++i)
        if (QWidget* option = findChild<QWidget*>(QStringLiteral("optTabellenVerwaltung_%1").arg(i)))
            moduleframe::PageOnFocus(m_tabs, option, 3);
    for (int i = 0; i < basVersichReports::ReportCount; ++i)
        moduleframe::PageOnFocus(m_tabs, m_reports->option(i), 5);
}

// --- life cycle ---------------------------------------------------------------

void frmInsurance::SetUpForm()
{
    for (DataControl* lookup : {datStandardRisiko, datVersichArt, datVersichGesell, datBeitragZahlungsweise})
        ResumeNext([&] { lookup->Refresh(); }, "lookup list");
}

void frmInsurance::RefreshLists()
{
    ResumeNext([&] { m_list->fillLists(); }, "selection lists");
    datPando_Reposition();
}

void frmInsurance::Form_Activate()
{
    ModuleFormBase::Form_Activate();
    // A header click after an activation sorts every policy.
    m_list->state().select(QStringLiteral("qryVersicherungen"));
    MousePointer::Set(MousePointer::Default);
}

void frmInsurance::datPando_Reposition()
{
    // An empty set leaves every button as the policy before left it.
    if (!shownrecord::OnStoredRecord(m_datPando))
        return;
    // The details belong to life insurances only; the kind's name decides,
    // exactly as written.
    cmdLeben->setEnabled(CurrentValue(QStringLiteral("Versicherungsart")).toString()
                         == QStringLiteral("Lebensversicherung"));
    EnablePictureButtons(m_media);
    EnableSoundButtons(m_media);
    // An empty date shows today, so ticking its box starts from today.
    for (DTPicker* picker : m_dates)
        picker->setDateShownWhileNull(vb::Today());
}

void frmInsurance::cboVersichArt_Click()
{
    cmdLeben->setEnabled(cboVersichArt->currentText() == QStringLiteral("Lebensversicherung"));
}

void frmInsurance::optListeNummer_Click(int index)
{
    // The company counts only for the list of one company.
    cboVersichGesellschaften->setEnabled(index == basVersichReports::CompanyReport);
}

void frmInsurance::SSTab1_Click(int)
{
    DoEvents(this);
    FocusPageControl({nullptr, "txtDefaultFeld", "txtVersichert", "cmdTabellenEditor", "txtName2", "cmdDruckVorschau"});
}

// --- commands ---------------------------------------------------------------------

// The details of the shown policy: what was typed here is stored first, so
// the dialog reads it; afterwards the fields show what the dialog stored.
void frmInsurance::cmdLeben_Click()
{
    if (HasRecords() && !StoreShownRecord(m_datPando))
        return;
    const QVariant key = HasRecords() ? CurrentValue(QStringLiteral("VersichID")) : QVariant();
    auto* details = new frmLeben(key, m_datPando->Recordset());
    ResumeNext([&] { Dialogs::ShowModal(details, this); }, "life-insurance details");
    ResumeNext([&] { m_datPando->UpdateControls(); }, "show stored details");
}
