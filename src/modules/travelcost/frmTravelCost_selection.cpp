// frmTravelCost: the lists of the trip selection and the reports.
#include "modules/travelcost/frmTravelCost.h"

#include "modules/travelcost/basTravelCostReports.h"

#include "travel/OverviewChoices.h"
#include "travel/TravelListSelection.h"

#include "services/kit/BoxWidths.h"
#include "services/kit/KeyedList.h"
#include "services/kit/ReportLaunch.h"
#include "services/records/ResumeNext.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/FormWork.h"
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

// --- selection of the shown trips ---------------------------------------------------

// Trip kinds, means of transport, destinations and purposes, in this order.
void frmTravelCost::fillAttributeCombos(const QList<ComboBox*>& combos)
{
    const struct { DataControl* source; const char* text; const char* key; } lists[4] = {
        {m_kinds, "Reiseart", "ReiseartID"},
        {datTravelCostVerkehrsmittel, "Verkehrsmittel", "VerkehrsmittelID"},
        {m_destinations, "ReiseZiel", "ReiseZielID"},
        {m_purposes, "Reisezweck", "ReisezweckID"}};
    for (int i = 0; i < 4; ++i)
        keyedlist::FillWithItemData(combos[i], {lists[i].source, QString::fromLatin1(lists[i].text),
                                                QString::fromLatin1(lists[i].key)});
}

void frmTravelCost::FillSelectionCombos()
{
    fillAttributeCombos(listPicks());
    MousePointer::Set(MousePointer::Default);
}

// --- reports -------------------------------------------------------------------------------

// Each fill leaves the lists without a choice. A list is read again only
// when the data may have changed since it was read; otherwise its entries
// stay and only its choice goes.
void frmTravelCost::FillReportCombos()
{
    const bool wasOn = m_listEventsOn;
    m_listEventsOn = false;
    const DataStamp now = DataStamp::Of(datTravelCostAuswTitel->Database());
    const QList<ComboBox*> lookupLists = m_overviewLists.mid(1);
    if (now != DataStamp() && now == m_reportLookupsRead) {
        for (ComboBox* list : lookupLists)
            list->setListIndex(-1);
    } else {
        fillAttributeCombos(lookupLists);
        m_reportLookupsRead = now;
    }
    setAuswertungReisen(optKostenGeschaeftlich(0)->isChecked() ? 0 : 1);
    m_listEventsOn = wasOn;
}

void frmTravelCost::setAuswertungReisen(int Index)
{
    const DataStamp now = DataStamp::Of(datTravelCostAuswTitel->Database());
    const bool known = now != DataStamp() && now == m_reportTripsRead && Index == m_reportTripsKind;
    if (known && !(m_reportTripsWaiting && m_reportPageShown)) {
        if (m_reportTripsListed)
            cboAuswTitel->setListIndex(-1);
    } else if (!m_reportPageShown && manyReportTrips(Index)) {
        // A long list is neither read nor filled before its page is first
        // shown: reading and sorting the trips took a tenth of the form's
        // opening.
        m_reportTripsWaiting = true;
        m_reportTripsKind = Index;
        m_reportTripsListed = false;
        m_reportTripsLong = true;
        m_reportTripsRead = now;
    } else {
        m_reportTripsWaiting = false;
        ResumeNext([&] {
            db::QueryDef def =
                datTravelCostAuswTitel->Database().QueryDefs(QStringLiteral("qryTravelCostReisen_GeschaeftlichIDParam"));
            def.setParameter(QStringLiteral("SelectedParameterID"), Index == 0 ? -1 : 0);
            datTravelCostAuswTitel->setRecordset(def.OpenRecordset(db::dbOpenSnapshot));
        });
        m_reportTripsKind = Index;   // after the new rows came in
        m_reportTripsListed = false;
        m_reportTripsLong = longTripList();
        m_reportTripsRead = now;
    }
    // Filling and measuring a thousand trips took a third of the form's
    // opening; a short list is filled at once, as its entries size its box
    // before the form is first shown.
    if (!m_reportTripsListed && (m_reportPageShown || !m_reportTripsLong)) {
        keyedlist::FillWithItemData(cboAuswTitel, {datTravelCostAuswTitel, QStringLiteral("Titel"), QStringLiteral("ReiseID")});
        m_reportTripsListed = true;
    }
    m_listEventsOn = true;
}

bool frmTravelCost::manyReportTrips(int Index) const
{
    // The titled trips of the kind, counted no further than one past a short
    // list; the rows of the report's query are the table's rows.
    bool many = false;
    errortrace::Skip(lcUi(), [&] {
        const db::Recordset counted = datTravelCostAuswTitel->Database().OpenRecordset(
            QStringLiteral("SELECT COUNT(*) AS Anzahl FROM (SELECT 1 FROM tblTravelCostReisen "
                           "WHERE (Geschaeftlich <> 0) = %1 AND Titel IS NOT NULL LIMIT %2)")
                .arg(Index == 0 ? 1 : 0)
                .arg(boxwidths::kShortList + 1),
            db::dbOpenSnapshot);
        many = counted && counted.value(0).toInt() > boxwidths::kShortList;
    });
    return many;
}

bool frmTravelCost::longTripList() const
{
    // The entries the list shows: the trips with a title.
    int entries = 0;
    errortrace::Skip(lcUi(), [&] {
        const db::Recordset trips = datTravelCostAuswTitel->Recordset();
        if (!trips || trips.RecordCount() <= boxwidths::kShortList)
            return;
        db::Recordset rows = trips.Clone();
        for (rows.MoveFirst(); !rows.IsEOF() && entries <= boxwidths::kShortList; rows.MoveNext()) {
            if (!rows.value(QStringLiteral("Titel")).isNull())
                ++entries;
        }
    });
    return entries > boxwidths::kShortList;
}

void frmTravelCost::optKostenGeschaeftlich_Click(int Index)
{
    if (!m_listEventsOn)
        return;
    m_listEventsOn = false;
    travelcost::OfferCostKinds(Index, optKostenart);
    setAuswertungReisen(Index);
    MousePointer::Set(MousePointer::Default);
}

// The choices are read before the print hint: closing the hint activates
// the form again, and the activation refills (and so clears) the combos.
void frmTravelCost::cmdDruckVorschau_Click()
{
    basTravelCostReports::TripListChoice choice;
    choice.list = chosenOverview();
    choice.details = chkAuswDetail->isChecked();
    if (ComboBox* combo = chosenOverviewList(); combo && combo->ListIndex() >= 0)
        choice.valueKey = combo->ItemData(combo->ListIndex());

    report::ReportControl& rep = ReportLaunch::MainControl();
    ReportLaunch::Begin(rep, this);
    DoEvents(this);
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
    DoEvents(this);
    if (!HasEntries(m_datPando))
        return;
    if (chosenTrip < 0) {
        Dialogs::MsgBox(ChooseTripText(), Msg::Exclamation, MainCaption());
        return;
    }
    ReportLaunch::Run(rep, ReportLaunch::ProgramFolder(), basTravelCostReports::CostReportRequest(choice));
}
