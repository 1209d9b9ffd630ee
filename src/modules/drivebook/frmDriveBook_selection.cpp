// frmDriveBook: the drive selection and its sort, the tools of the drive
// list and the tables page, the media page and the reports.
#include "modules/drivebook/frmDriveBook.h"

#include "modules/drivebook/basDriveBookReports.h"

#include "travel/OverviewChoices.h"
#include "travel/TravelListSelection.h"

#include "launch/FormOpeners.h"

#include "services/RecordPictures.h"
#include "services/ReportLaunch.h"
#include "services/ResumeNext.h"
#include "services/basConstants.h"
#include "services/basVelunda.h"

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

namespace {

const QString SelectedParameterID = QStringLiteral("SelectedParameterID");

} // namespace

// --- selection of the shown drives ---------------------------------------------------

// The selection lists of the hidden drive list keep no entries: drives are
// chosen there by the date range and "Alle zeigen".
void frmDriveBook::FillSelectionCombos()
{
}

void frmDriveBook::cmdExportRecordset_Click()
{
    m_list->exportChoice();
}

void frmDriveBook::cmdKillRecordset_Click()
{
    ResumeNext([&] { DeleteShownRecords(m_datPando->Recordset(), overview()); });
    ResumeNext([&] { m_datPando->UpdateControls(); });
    ResumeNext([&] { m_datPando->Requery(); });
}

// --- tools ---------------------------------------------------------------------------

void frmDriveBook::cmdLinkMananger_Click()
{
    basConstants::giLinkModule = 7;
    ResumeNext([&] { OpenLinkManager(*overview()); });
}

// --- pictures and voice comment -------------------------------------------------------

void frmDriveBook::cmdBildarchiv_Click()
{
    OpenRecordWindow(*this, QStringLiteral("frmDriveBookBildArchiv"));
}

void frmDriveBook::cmdVideoArchiv_Click()
{
    OpenRecordWindow(*this, QStringLiteral("frmDriveBookVideoArchiv"));
}

void frmDriveBook::SSTab1_OLEDragDrop(const QStringList& files)
{
    const qint64 drive = currentDriveId();
    AddDroppedPictures(*this, files, true, QStringLiteral("qryDriveBookBild_ForThisParentID"),
                       QStringLiteral("PfadzumBild"), QStringLiteral("ParentID"),
                       drive ? QString::number(drive) : QString());
}

// --- reports -------------------------------------------------------------------------------

void frmDriveBook::FillReportCombos()
{
    MousePointer::Set(MousePointer::Hourglass);
    const bool wasOn = bComboEventsEnabled;
    bComboEventsEnabled = false;
    optKostenGeschaeftlich(0)->setChecked(true);
    FillRecordsetToCombo(datDriveBookKfz, QStringLiteral("KfzZeichen"), QString(), cboAuswKfzZeichen);
    FillRecordsetToCombo(datDriveBookFahrtArt, QStringLiteral("FahrtArt"), QStringLiteral("FahrtArtID"), cboAuswFahrtart);
    FillRecordsetToCombo(datDriveBookFahrtzielAuswertung, QStringLiteral("Fahrtziel"), QString(), cboAuswFahrtziel);
    FillRecordsetToCombo(datDriveBookFahrtZweck, QStringLiteral("Fahrtzweck"), QStringLiteral("FahrtzweckID"), cboAuswFahrtzweck);
    bComboEventsEnabled = wasOn;
    MousePointer::Set(MousePointer::Default);
}

void frmDriveBook::optKostenGeschaeftlich_Click(int Index)
{
    if (!bComboEventsEnabled)
        return;
    bComboEventsEnabled = false;
    MousePointer::Set(MousePointer::Hourglass);
    travelcost::OfferCostKinds(Index, optKostenart);
    MousePointer::Set(MousePointer::Default);
    bComboEventsEnabled = true;
}

travelcost::OverviewChoices frmDriveBook::overviewChoices()
{
    return {optFahrtuebersicht, chkFahrtuebersicht, {nullptr, cboAuswFahrtart, cboAuswFahrtziel, cboAuswFahrtzweck},
            &bComboEventsEnabled};
}

void frmDriveBook::optFahrtuebersicht_Click(int Index)
{
    overviewChoices().optionClicked(Index);
}

// The destinations of the drives are read afresh each time their list opens.
void frmDriveBook::chkFahrtuebersicht_Click(int Index)
{
    overviewChoices().allClicked(Index, [this](ComboBox* list) {
        if (list != cboAuswFahrtziel)
            return;
        ResumeNext([&] { datDriveBookFahrtzielAuswertung->Requery(); });
        FillRecordsetToCombo(datDriveBookFahrtzielAuswertung, QStringLiteral("Fahrtziel"), QString(), list);
    });
}

// The steps both preview buttons share once their choices are read: the
// print hint, a drive and a plate, the period when one is typed, the run.
void frmDriveBook::runReport(const QString& chosenPlate, QString& plate, std::optional<basDriveBookReports::Period>& period,
                             const std::function<ReportLaunch::Request()>& request)
{
    report::ReportControl& rep = ReportLaunch::MainControl();
    ReportLaunch::Begin(rep, this);
    QCoreApplication::processEvents();
    if (!HasEntries(m_datPando))
        return;
    if (chosenPlate.trimmed().isEmpty()) {
        Dialogs::MsgBox(NoPlateText(), Msg::Information, MainCaption());
        return;
    }
    plate = chosenPlate;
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
    basDriveBookReports::DriveListChoice choice;
    for (int i = 0; i < 4; ++i) {
        if (optFahrtuebersicht(i)->isChecked()) {
            choice.list = i;
            break;
        }
    }
    choice.details = chkAuswDetail->isChecked();
    ComboBox* combos[4] = {nullptr, cboAuswFahrtart, cboAuswFahrtziel, cboAuswFahrtzweck};
    if (ComboBox* combo = combos[choice.list]; combo && combo->ListIndex() >= 0) {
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
    choice.costs = optKostenart(1)->isChecked()   ? basDriveBookReports::NurAbsetzbar
                   : optKostenart(2)->isChecked() ? basDriveBookReports::NurNichtAbsetzbar
                                                  : basDriveBookReports::AlleKosten;
    choice.vehicleReport = chkKfzBericht->isChecked();
    const QString plate = cboAuswKfzZeichen->currentText();
    runReport(plate, choice.plate, choice.period,
              [&] { return basDriveBookReports::CostReportRequest(choice); });
}

void frmDriveBook::cmdChart_Click()
{
    report::ReportControl& rep = ReportLaunch::MainControl();
    ReportLaunch::Begin(rep, this);
    QCoreApplication::processEvents();
    MousePointer::Set(MousePointer::Hourglass);
    ReportLaunch::Run(rep, ReportLaunch::ProgramFolder(), basDriveBookReports::ChartRequest());
    MousePointer::Set(MousePointer::Default);
}
