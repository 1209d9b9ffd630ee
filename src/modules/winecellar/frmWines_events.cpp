// frmWines: activation, the shown wine, page entry and page focus.
#include "modules/winecellar/frmWines.h"

#include "launch/PictureCommands.h"

#include "services/kit/ModuleFrame.h"
#include "services/kit/ReportPage.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/records/SelectionState.h"

#include "platform/ui/FormWork.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBList.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Clock.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <iterator>

using basVelunda::ResumeNext;

void frmWines::connectHandlers()
{
    connect(m_tabs, &SSTab::OLEDragDrop, this,
            [this](const QStringList& files) { basVelunda::OfferDroppedPicture(*this, m_map, files); });
    connectPageFocus();
}

// A control reached by the focus order while another page is shown brings
// its own page forward.
void frmWines::connectPageFocus()
{
    using moduleframe::PageOnFocus;
    PageOnFocus(m_tabs, m_title, 1);
    for (QRadioButton* course : optWeinZuGang)
        PageOnFocus(m_tabs, course, 2);
    for (int i = 0; i < 8; ++i)
        if (auto* option = findChild<QWidget*>(QStringLiteral("optTabellenVerwaltung_%1").arg(i)))
            PageOnFocus(m_tabs, option, 4);
    PageOnFocus(m_tabs, m_grapes[0].name, 5);
    PageOnFocus(m_tabs, m_grapes[0].explanation, 5);
    if (auto* title = findChild<QWidget*>(QStringLiteral("txtMultimediaTitel")))
        PageOnFocus(m_tabs, title, 6);
    for (int i = 0; i < 12; ++i)
        if (QRadioButton* option = m_reports->option(i))
            PageOnFocus(m_tabs, option, 7);
}

void frmWines::SetUpForm()
{
    for (DataControl* lookup : {datAnbaugebiet, datFarbe, datGang, datTrauben, datTraubenRot, datTraubenWeiss,
                                datWeinart, datWeingut, datWeinland, datFlaschenGroesse, datQualitaet,
                                datBezugsquellen, datBezugHauptWeingut, datBezugHauptRegion})
        ResumeNext([&] { lookup->Refresh(); }, "lookup list");
}

// Each activation (also after the table editor, the link manager, the
// viewer or the recommendation dialog) reads the selection lists and the
// suppliers' regions and estates anew.
void frmWines::RefreshLists()
{
    ResumeNext([&] { lstEssenZuGang->ReFill(); }, "dish list");
    datPando_Reposition();
    ResumeNext([&] { m_list->fillLists(); }, "selection lists");
    for (DataControl* used : {datBezugHauptRegion, datBezugHauptWeingut})
        ResumeNext([&] { used->Refresh(); }, "supplier lists");
}

void frmWines::Form_Activate()
{
    ModuleFormBase::Form_Activate();
    // The shown selection stays; the next header click sorts it ascending.
    const SelectionState shown = m_list->state();
    if (!shown.isEmpty())
        m_list->state().select(shown.statement(), shown.parameters());
    MousePointer::Set(MousePointer::Default);
}

// Whenever another wine is shown: all grapes offered again with neither
// colour chosen, the picture, map and voice buttons by the wine's paths,
// and an empty date offering today.
void frmWines::datPando_Reposition()
{
    if (m_datPando->EditMode() == db::dbEditAdd || !HasRecords())
        return;
    if (StepBackOntoRecords())
        return;
    for (QRadioButton* colour : optWeinfarbe) {
        colour->setAutoExclusive(false);
        colour->setChecked(false);
        colour->setAutoExclusive(true);
    }
    datTrauben->setRecordSource(QStringLiteral("qryTraubenAlle"));
    ResumeNext([&] { datTrauben->Refresh(); }, "grapes");
    basVelunda::EnablePictureButtons(m_bottle);
    basVelunda::EnablePictureButtons(m_map);
    basVelunda::EnableSoundButtons(m_map);
    for (DTPicker* picker : m_dates)
        picker->setDateShownWhileNull(vb::Today());
}

// "rot" or "weiß" narrows the wine's grape list to that colour until
// another wine is shown.
void frmWines::optWeinfarbe_Click(int index)
{
    datTrauben->setRecordSource(index == 0 ? QStringLiteral("qryTraubenRot") : QStringLiteral("qryTraubenWeiss"));
    ResumeNext([&] { datTrauben->Refresh(); }, "grapes of a colour");
}

void frmWines::SSTab1_Click(int)
{
    DoEvents(this);
    const int page = m_tabs->Tab();
    if (page == 2) {
        ResumeNext([&] { lstEssenZuGang->ReFill(); }, "dish list");
        return;
    }
    FocusPageControl({nullptr, "txtDefaultFeld", nullptr, nullptr, "cmdTabellenEditor", "txtTraubenWeissErlaeuterung",
                      "txtMultimediaTitel", "cmdDruckVorschau"});
}
