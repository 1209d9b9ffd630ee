// frmVorrat: activation, the shown supply, page focus, links and reports.
#include "modules/supplies/frmVorrat.h"

#include "modules/supplies/basVorratReports.h"

#include "launch/FormOpeners.h"

#include "services/kit/ReportPage.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/records/ShownRecord.h"
#include "services/settings/basConstants.h"

#include "platform/ui/FormWork.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <iterator>

using basVelunda::ResumeNext;

void frmVorrat::connectHandlers()
{
    connect(m_tabs, &SSTab::OLEDragDrop, this,
            [this](const QStringList& files) { basVelunda::OfferDroppedPicture(*this, m_media, files); });
}

void frmVorrat::SetUpForm()
{
    for (DataControl* lookup : {datBezugsquellen, datGebinde, datKategorie, datLager_Distinct})
        ResumeNext([&] { lookup->Refresh(); }, "lookup list");
}

// Each activation (also after the viewer, the print hint or the link
// manager) reads the lists of values used so far anew; what was typed into
// the shown supply and not stored yet stays in its fields.
void frmVorrat::RefreshLists()
{
    refreshFreeTextLists();
    if (m_datPando->EditMode() == db::dbEditAdd || !HasRecords())
        return;
    basVelunda::EnablePictureButtons(m_media);
    basVelunda::EnableSoundButtons(m_media);
    for (DTPicker* picker : m_dates)
        picker->setDateShownWhileNull(vb::Today());
}

void frmVorrat::Form_Activate()
{
    ModuleFormBase::Form_Activate();
    // A header click after an activation sorts all supplies.
    m_list->state().select(QStringLiteral("qryVorrat"));
    MousePointer::Set(MousePointer::Default);
}

void frmVorrat::refreshFreeTextLists()
{
    for (DataControl* used : {datBezeichnungDistinct, datArtikelDistinct, datZahlungsbedingungen})
        ResumeNext([&] { used->Refresh(); }, "list of values used");
    // The choice made on page 0 stays chosen while its rows are shown.
    ResumeNext([&] { m_list->refillLists(); }, "selection lists");
}

void frmVorrat::datPando_Reposition()
{
    if (!shownrecord::OnStoredRecord(m_datPando))
        return;
    basVelunda::EnablePictureButtons(m_media);
    basVelunda::EnableSoundButtons(m_media);
    // An empty date offers today while the record's date stays empty.
    for (DTPicker* picker : m_dates)
        picker->setDateShownWhileNull(vb::Today());
    // While the form loads its activation reads the lists just after.
    if (isVisible())
        refreshFreeTextLists();
}

void frmVorrat::SSTab1_Click(int)
{
    DoEvents(this);
    FocusPageControl({nullptr, "txtDefaultFeld", "cmdRatgeberLinks", "txtBezugsquelle", "cmdTabellenEditor", "txtName2",
                      "cmdDruckVorschau"});
}

void frmVorrat::cmdDruckVorschau_Click(int index)
{
    const basVorratReports::Narrowing narrowing{chkLagerorteAlle->isChecked(), cboLagerorte->currentText(),
                                                chkKategorienAlle->isChecked(), cboKategorien->currentText()};
    basVorratReports::Preview(index, narrowing, this);
}
