// frmDriveBook: the lists of the drive selection and the reports.
#include "modules/drivebook/frmDriveBook.h"

#include "modules/drivebook/basDriveBookReports.h"

#include "travel/OverviewChoices.h"
#include "travel/TravelListSelection.h"

#include "services/kit/KeyedList.h"
#include "services/kit/ReportLaunch.h"
#include "services/records/ResumeNext.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ui/FormWork.h"
#include "platform/ui/ComboBox.h"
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

// --- reports -------------------------------------------------------------------------------

void frmDriveBook::FillReportCombos()
{
    MousePointer::Set(MousePointer::Hourglass);
    // The flag is put back to its former value, not simply switched on: refillLists calls this
    // with the flag already off and switches it on itself once all its lists are filled.
    const bool wasOn = m_listEventsOn;
    m_listEventsOn = false;
    // The offered cost kinds stay as they are here, because optKostenGeschaeftlich_Click returns
    // while the flag is off. pageShown calls that handler when page 6 opens.
    optKostenGeschaeftlich(0)->setChecked(true);
    using keyedlist::FillWithItemData;
    FillWithItemData(cboAuswKfzZeichen, {m_vehicles, QStringLiteral("KfzZeichen"), QString()}, keyedlist::WhenEmpty::Keep);
    // Kinds and purposes are filled with an ID per entry, which cmdDruckVorschau_Click reads
    // through ItemData. Plates and destinations have no ID column and are used by their text.
    FillWithItemData(m_overviewLists[1], {m_kinds, QStringLiteral("FahrtArt"), QStringLiteral("FahrtArtID")}, keyedlist::WhenEmpty::Keep);
    FillWithItemData(m_overviewLists[2], {m_destinations, QStringLiteral("Fahrtziel"), QString()}, keyedlist::WhenEmpty::Keep);
    FillWithItemData(m_overviewLists[3], {m_purposes, QStringLiteral("Fahrtzweck"), QStringLiteral("FahrtzweckID")}, keyedlist::WhenEmpty::Keep);
    m_listEventsOn = wasOn;
    MousePointer::Set(MousePointer::Default);
}

// Index is 0 for business and 1 for private costs. The flag is off while the cost kinds are
// offered, so handlers that test it do nothing if the options change.
void frmDriveBook::optKostenGeschaeftlich_Click(int Index)
{
    if (!m_listEventsOn)
        return;
    m_listEventsOn = false;
    MousePointer::Set(MousePointer::Hourglass);
    travelcost::OfferCostKinds(Index, optKostenart);
    MousePointer::Set(MousePointer::Default);
    m_listEventsOn = true;
}

// The destinations of the drives are read afresh each time their list opens.
void frmDriveBook::overviewAllClicked(int Index)
{
    overviewChoices().allClicked(Index, [this](ComboBox* list) {
        // Only the destinations are read again; the other lists keep what FillReportCombos gave
        // them.
        if (list != m_overviewLists[basDriveBookReports::Ziel])
            return;
        // The requery has to come before the fill, which reads its entries from m_destinations. If
        // no destination is left, the list keeps its former entries.
        ResumeNext([&] { m_destinations->Requery(); });
        keyedlist::FillWithItemData(list, {m_destinations, QStringLiteral("Fahrtziel"), QString()}, keyedlist::WhenEmpty::Keep);
    });
}

// The steps both preview buttons share once their choices are read: the
// print hint, a drive and a plate, the period when one is typed, the run.
void frmDriveBook::runReport(const QString& chosenPlate, QString& plate, std::optional<basDriveBookReports::Period>& period,
                             const std::function<ReportLaunch::Request()>& request)
{
    report::ReportControl& rep = ReportLaunch::MainControl();
    ReportLaunch::Begin(rep, this);
    DoEvents(this);
    if (!HasEntries(m_datPando))
        return;
    if (chosenPlate.trimmed().isEmpty()) {
        Dialogs::MsgBox(NoPlateText(), Msg::Information, MainCaption());
        return;
    }
    // plate and period refer to fields of the caller's choice, and request() reads that same
    // choice. Both must therefore be set before request() is called at the end.
    plate = chosenPlate;
    // Two blank boxes leave the period unset. As soon as one is filled, both are required: with a
    // start but no end, the message appears and the focus goes to the end box.
    if (!(txtAuswVon->text().trimmed() + txtAuswBis->text().trimmed()).isEmpty()) {
        QDate dates[2];
        QLineEdit* boxes[2] = {txtAuswVon, txtAuswBis};
        for (int i = 0; i < 2; ++i) {
            if (boxes[i]->text().trimmed().isEmpty()) {
                Dialogs::MsgBox(QStringLiteral("Bitte Datum angeben."), Msg::Information);
                boxes[i]->setFocus();
                return;
            }
        }
        // Parsing starts only after both boxes are known to be filled. A date that does not check
        // as valid ends the run before period is assigned, so the choice never gets half a period.
        for (int i = 0; i < 2; ++i) {
            if (CheckDateInput(boxes[i]) != DateCheck::Valid)
                return;
            dates[i] = vb::CDate(boxes[i]->text()).date();
        }
        period = basDriveBookReports::Period{dates[0], dates[1]};
    }
    ReportLaunch::Run(rep, ReportLaunch::ProgramFolder(), request());
}

// The choices are read before the print hint: closing the hint activates
// the form again, and the activation refills (and so clears) the lists.
void frmDriveBook::cmdDruckVorschau_Click()
{
    // The lambda below captures choice by reference. That holds because runReport calls it before
    // returning; keeping it for later would leave it pointing at a dead local.
    basDriveBookReports::DriveListChoice choice;
    choice.list = chosenOverview();
    choice.details = chkAuswDetail->isChecked();
    // Without a list or a selected entry (ListIndex -1), neither destination nor valueKey is set.
    if (ComboBox* combo = chosenOverviewList(); combo && combo->ListIndex() >= 0) {
        if (choice.list == basDriveBookReports::Ziel)
            choice.destination = combo->currentText();
        else
            choice.valueKey = combo->ItemData(combo->ListIndex());
    }
    const QString plate = cboAuswKfzZeichen->currentText();
    runReport(plate, choice.plate, choice.period,
              [&] { return basDriveBookReports::DriveListRequest(choice); });
}

void frmDriveBook::cmdDruckvorschauKosten_Click()
{
    basDriveBookReports::CostReportChoice choice;
    choice.kind = optKostenGeschaeftlich(0)->isChecked() ? basDriveBookReports::Geschaeftlich
                                                         : basDriveBookReports::Privat;
    choice.layout = optStationen(1)->isChecked() ? basDriveBookReports::Belegliste
                                                 : basDriveBookReports::Kostenuebersicht;
    // Option 1 is tested first, then option 2; every other state, including none checked, gives
    // all costs.
    choice.costs = optKostenart(1)->isChecked()   ? basDriveBookReports::NurAbsetzbar
                   : optKostenart(2)->isChecked() ? basDriveBookReports::NurNichtAbsetzbar
                                                  : basDriveBookReports::AlleKosten;
    choice.vehicleReport = chkKfzBericht->isChecked();
    const QString plate = cboAuswKfzZeichen->currentText();
    runReport(plate, choice.plate, choice.period,
              [&] { return basDriveBookReports::CostReportRequest(choice); });
}
