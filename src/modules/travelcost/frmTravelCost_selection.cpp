// frmTravelCost: the trip selection and its sort, the tools of the trip
// list and the tables page, the media page and the reports.
#include "modules/travelcost/frmTravelCost.h"

#include "modules/travelcost/basTravelCostReports.h"

#include "travel/OverviewChoices.h"
#include "travel/TravelListSelection.h"

#include "launch/FormOpeners.h"

#include "services/RecordPictures.h"
#include "services/ReportLaunch.h"
#include "services/ResumeNext.h"
#include "services/basConstants.h"
#include "services/basVelunda.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace basVelunda;

namespace {

const QString SelectedParameterID = QStringLiteral("SelectedParameterID");

// Appends the text field of every row with its key as ItemData; nothing
// is chosen afterwards. The source's own position does not move.
void FillRecordsetToCombo(DataControl* source, const QString& textField, const QString& keyField, ComboBox* combo)
{
    combo->Clear();
    if (!source->Recordset()) {   // not opened yet: the list stays empty
        combo->setListIndex(-1);
        return;
    }
    ResumeNext([&] {
        db::Recordset rows = source->Recordset().Clone();
        if (rows.RecordCount() == 0)
            return;
        rows.MoveFirst();
        while (!rows.IsEOF()) {
            const QVariant text = rows.value(textField);
            if (!text.isNull()) {
                combo->AddItem(text.toString());
                const QVariant key = rows.value(keyField);
                combo->setItemData(combo->ListCount() - 1, key.isNull() ? 0 : vb::CLng(key));
            }
            rows.MoveNext();
        }
    });
    combo->setListIndex(-1);
}

} // namespace

// --- selection of the shown trips ---------------------------------------------------

// Trip kinds, means of transport, destinations and purposes, in this order.
void frmTravelCost::fillAttributeCombos(std::array<ComboBox*, 4> combos)
{
    const struct { DataControl* source; const char* text; const char* key; } lists[4] = {
        {datTravelCostReiseArt, "Reiseart", "ReiseartID"},
        {datTravelCostVerkehrsmittel, "Verkehrsmittel", "VerkehrsmittelID"},
        {datTravelCostReiseziel, "ReiseZiel", "ReiseZielID"},
        {datTravelCostReisezweck, "Reisezweck", "ReisezweckID"}};
    for (int i = 0; i < 4; ++i)
        FillRecordsetToCombo(lists[i].source, QString::fromLatin1(lists[i].text), QString::fromLatin1(lists[i].key),
                             combos[i]);
}

void frmTravelCost::FillSelectionCombos()
{
    fillAttributeCombos({cboAuswahlReiseArt, cboAuswahlVerkehrsmittel, cboAuswahlReiseziel, cboAuswahlReisezweck});
    MousePointer::Set(MousePointer::Default);
}

// --- tools ---------------------------------------------------------------------------

void frmTravelCost::cmdLinkMananger_Click()
{
    basConstants::giLinkModule = 6;
    ResumeNext([&] { OpenLinkManager(*overview()); });
}

void frmTravelCost::cmdExportRecordset_Click()
{
    m_list->exportChoice();
}

void frmTravelCost::cmdKillRecordset_Click()
{
    ResumeNext([&] { DeleteShownRecords(m_datPando->Recordset(), overview()); });
    ResumeNext([&] { m_datPando->UpdateControls(); });
    ResumeNext([&] { m_datPando->Requery(); });
}

// --- pictures and voice comment -------------------------------------------------------

void frmTravelCost::cmdBildarchiv_Click()
{
    OpenRecordWindow(*this, QStringLiteral("frmTravelCostBildArchiv"));
}

void frmTravelCost::cmdVideoArchiv_Click()
{
    OpenRecordWindow(*this, QStringLiteral("frmTravelCostVideoArchiv"));
}

void frmTravelCost::SSTab1_OLEDragDrop(const QStringList& files)
{
    AddDroppedPictures(*this, files, true, QStringLiteral("qryTravelCostsBild_ForThisParentID"),
                       QStringLiteral("PfadzumBild"), QStringLiteral("ParentID"), QString::number(currentTripId()));
}

// --- reports -------------------------------------------------------------------------------

void frmTravelCost::FillReportCombos()
{
    const bool wasOn = mbComboEventsOn;
    mbComboEventsOn = false;
    fillAttributeCombos({cboAuswReiseart, cboAuswVerkehrsmittel, cboAuswReiseziel, cboAuswReisezweck});
    setAuswertungReisen(optKostenGeschaeftlich(0)->isChecked() ? 0 : 1);
    mbComboEventsOn = wasOn;
}

void frmTravelCost::setAuswertungReisen(int Index)
{
    ResumeNext([&] {
        db::QueryDef def =
            datTravelCostAuswTitel->Database().QueryDefs(QStringLiteral("qryTravelCostReisen_GeschaeftlichIDParam"));
        def.setParameter(SelectedParameterID, Index == 0 ? -1 : 0);
        datTravelCostAuswTitel->setRecordset(def.OpenRecordset(db::dbOpenDynaset));
    });
    FillRecordsetToCombo(datTravelCostAuswTitel, QStringLiteral("Titel"), QStringLiteral("ReiseID"), cboAuswTitel);
    mbComboEventsOn = true;
}

travelcost::OverviewChoices frmTravelCost::overviewChoices()
{
    return {optReiseuebersicht, chkReiseuebersicht,
            {nullptr, cboAuswReiseart, cboAuswVerkehrsmittel, cboAuswReiseziel, cboAuswReisezweck}, &mbComboEventsOn};
}

void frmTravelCost::optReiseuebersicht_Click(int Index)
{
    overviewChoices().optionClicked(Index);
}

void frmTravelCost::chkReiseuebersicht_Click(int Index)
{
    overviewChoices().allClicked(Index);
}

void frmTravelCost::optKostenGeschaeftlich_Click(int Index)
{
    if (!mbComboEventsOn)
        return;
    mbComboEventsOn = false;
    travelcost::OfferCostKinds(Index, optKostenart);
    setAuswertungReisen(Index);
    MousePointer::Set(MousePointer::Default);
}

// The choices are read before the print hint: closing the hint activates
// the form again, and the activation refills (and so clears) the combos.
void frmTravelCost::cmdDruckVorschau_Click()
{
    basTravelCostReports::TripListChoice choice;
    for (int i = 0; i < 5; ++i) {
        if (optReiseuebersicht(i)->isChecked()) {
            choice.list = i;
            break;
        }
    }
    choice.details = chkAuswDetail->isChecked();
    ComboBox* combos[5] = {nullptr, cboAuswReiseart, cboAuswVerkehrsmittel, cboAuswReiseziel, cboAuswReisezweck};
    if (ComboBox* combo = combos[choice.list]; combo && combo->ListIndex() >= 0)
        choice.valueKey = combo->ItemData(combo->ListIndex());

    report::ReportControl& rep = ReportLaunch::MainControl();
    ReportLaunch::Begin(rep, this);
    QCoreApplication::processEvents();
    if (!HasEntries(m_datPando))
        return;
    if (!basTravelCostReports::ReadReportPeriod(txtAuswVon, txtAuswBis, choice))
        return;
    ReportLaunch::Run(rep, ReportLaunch::ProgramFolder(), basTravelCostReports::TripListRequest(choice));
}

void frmTravelCost::cmdDruckvorschauKosten_Click()
{
    basTravelCostReports::CostReportChoice choice;
    choice.layout = optStationen(1)->isChecked() ? basTravelCostReports::Kostenuebersicht
                                                 : basTravelCostReports::Belegliste;
    choice.kind = optKostenGeschaeftlich(0)->isChecked() ? basTravelCostReports::Geschaeftlich
                                                         : basTravelCostReports::Privat;
    choice.costs = optKostenart(1)->isChecked()   ? basTravelCostReports::NurAbsetzbar
                   : optKostenart(2)->isChecked() ? basTravelCostReports::NurNichtAbsetzbar
                                                  : basTravelCostReports::AlleKosten;
    const int chosenTrip = cboAuswTitel->ListIndex();
    if (chosenTrip >= 0)
        choice.reiseId = cboAuswTitel->ItemData(chosenTrip);

    report::ReportControl& rep = ReportLaunch::MainControl();
    ReportLaunch::Begin(rep, this);
    QCoreApplication::processEvents();
    if (!HasEntries(m_datPando))
        return;
    if (chosenTrip < 0) {
        Dialogs::MsgBox(ChooseTripText(), Msg::Exclamation, MainCaption());
        return;
    }
    ReportLaunch::Run(rep, ReportLaunch::ProgramFolder(), basTravelCostReports::CostReportRequest(choice));
}

void frmTravelCost::cmdChart_Click()
{
    report::ReportControl& rep = ReportLaunch::MainControl();
    ReportLaunch::Begin(rep, this);
    QCoreApplication::processEvents();
    MousePointer::Set(MousePointer::Hourglass);
    ReportLaunch::Run(rep, ReportLaunch::ProgramFolder(), basTravelCostReports::ChartRequest());
    MousePointer::Set(MousePointer::Default);
}
