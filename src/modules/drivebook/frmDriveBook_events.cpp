// frmDriveBook: activation, the shown drive, its deletion, the details page,
// the vehicles and reminders, and the cost receipts.
#include "modules/drivebook/frmDriveBook.h"

#include "modules/drivebook/basDriveBook.h"
#include "modules/drivebook/frmDriveBookCosts.h"
#include "modules/drivebook/frmDriveBookKfz.h"
#include "travel/OverviewChoices.h"
#include "travel/ReceiptList.h"
#include "travel/TravelListSelection.h"

#include "services/kit/KeyedList.h"
#include "services/kit/ModuleFrame.h"
#include "services/records/ResumeNext.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"
#include "services/dialogs/frmNoEntryYet.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace basVelunda;

namespace {

const QString SelectedParameterID = QStringLiteral("SelectedParameterID");
// A source without rows leaves a list of the drive book as it was.
constexpr auto keep = keyedlist::WhenEmpty::Keep;

} // namespace

QString frmDriveBook::NoReceiptText()
{
    return QStringLiteral("Sie haben noch keinen Beleg ausgewählt.");
}

QString frmDriveBook::NoPlateText()
{
    return QStringLiteral("Sie haben noch kein KFZ-Zeichen ausgewählt.");
}

QString frmDriveBook::PerDiemCaption()
{
    return QStringLiteral("Fahrtenbuch - Verpflegungspauschalen");
}

void frmDriveBook::connectHandlers()
{
    connectReceipts({.receiptsOfRecord = QStringLiteral("qryDriveBookCosts_FahrtIDParam"),
                     .bookQuery = QStringLiteral("qryDriveBookCosts"),
                     .noReceiptText = NoReceiptText(),
                     .deleteQuestion = DeleteReceiptText(),
                     // Without a current receipt there is nothing to book, and nothing is said.
                     .bookTellsNoReceipt = false,
                     // The drive's fields are shown again first.
                     .newReceipt =
                         [this] {
                             ResumeNext([&] { m_datPando->UpdateControls(); });
                             return newReceipt();
                         },
                     .open = [this](qint64 id, bool) { openReceiptDialog(id); },
                     .afterChange = [this](bool toFirst) { afterReceiptChange(toFirst); },
                     .sum = &basDriveBook::CalculateCosts,
                     .totalsText = &basDriveBook::TotalsMessageText});
    connectList({.allQuery = QStringLiteral("qryDriveBookFahrt"),
                 .datesQuery = QStringLiteral("qryDriveBookFahrt_VonBisParam"),
                 .lastAfterChoice = true,
                 .eachDateInTurn = true},
                {{"cboAuswahlFahrtArt", "qryDriveBookFahrt_FahrtArtIDParam"},
                 {"cboAuswahlFahrtzweck", "qryDriveBookFahrt_FahrtzweckIDParam"},
                 {"cboAuswahlFahrtziel", "qryDriveBookFahrt_FahrtzielParam", true},
                 {"cboAuswahlKfzZeichen", "qryDriveBookFahrt_KfzZeichenParam", true}});
    connect(chkReminderAlle, &QCheckBox::clicked, this, [this] { chkReminderAlle_Click(); });
    connectCommon();
    connect(grdReminder, &DBGrid::DblClick, this, [this] { cmdReminderKfzDaten_Click(); });
    connect(cboReminderKfzTyp, &ComboBox::Click, this, [this] { cboReminderKfzTyp_Click(); });

    // The header boxes of the cost and media pages repeat the drive's data.
    connect(cboKfz, &DBCombo::Change, this, [this] { cboKfz_Change(); });
    connect(cboFahrtziel, &DBCombo::Change, this,
            [this] { repeatIn(cboFahrtziel->currentText(), {"txtKostenZiel", "txtMediaZiel"}); });
    connect(cboFahrtzweck, &DBCombo::Change, this, [this] { repeatIn(cboFahrtzweck->currentText(), {"txtMediaZweck"}); });
    connect(txtDetailsAbreiseUhrzeit, &QLineEdit::textChanged, this,
            [this](const QString& time) { repeatIn(time, {"txtMediaAbreiseUhrzeit"}); });
    connect(txtDetailsAnkunftUhrzeit, &QLineEdit::textChanged, this,
            [this](const QString& time) { repeatIn(time, {"txtMediaAnkunftUhrzeit"}); });

    // Without a drive a key in these boxes brings the hint and is dropped;
    // Enter in a one-line box moves on.
    const KeyRule::NeedsRecord needsDrive{[this] { return m_datPando->Recordset(); },
                                          [] { ResumeNext([] { Dialogs::ShowModal(new frmNoEntryYet()); }); }};
    for (QLineEdit* box : {txtDetailsAbreiseUhrzeit, txtDetailsAnkunftUhrzeit, txtDetailsKmStandAbreise,
                           txtDetailsKmStandAnkunft})
        KeyRules::apply(box, {KeyRule::EnterAsTab, needsDrive});
    KeyRules::apply(txtDetailsNotizen, {needsDrive});

    for (int i = 0; i < 13; ++i)
        moduleframe::PageOnFocus(m_tabs, optTabellenVerwaltung(i), 4);
}

// --- life cycle ----------------------------------------------------------------

void frmDriveBook::RefreshLists()
{
    refillLists();
    ResumeNext([&] {
        basTravelCost::GetUserCurrencySettings(m_datPando->Database(), m_currency, QDate::currentDate(), Msg::Critical);
    });
    showBusinessOption();
}

void frmDriveBook::refillLists()
{
    // The selection lists of the hidden drive list keep no entries: drives
    // are chosen there by the date range and "Alle zeigen".
    m_listEventsOn = false;
    FillReminderCombos();
    FillReportCombos();
    m_listEventsOn = true;
}

void frmDriveBook::datPando_Reposition()
{
    if (!m_receipts->followRecord(*this, m_media))
        return;
    // An empty date offers today's date without taking it: the picker shows
    // it while its value stays empty.
    for (DTPicker* picker : {DTPicker1, DTPicker2}) {
        if (picker->Value().isValid())
            continue;
        const QSignalBlocker quiet(picker);
        picker->setDate(QDate::currentDate());
    }
    AktualisiereFahrtKosten();
    keyedlist::FillWithItemData(m_overviewLists[basDriveBookReports::Ziel],
                                {m_destinations, QStringLiteral("Fahrtziel"), QString()}, keep);
}

QWidget* frmDriveBook::pageShown(int page)
{
    switch (page) {
    case 1:
        if (QLineEdit* line = cboFahrtziel->lineEdit())
            line->deselect();
        return cboKfz;
    case 2: return txtKostenVorschuss;
    case 3: return cboReminderKfzTyp;
    case 4: return cmdTabellenEditor;
    case 5: return cmdBildarchiv;
    case 6:
        optKostenGeschaeftlich_Click(optKostenGeschaeftlich(0)->isChecked() ? 0 : 1);
        return cboAuswKfzZeichen;
    default: return nullptr;
    }
}

// --- deleting a drive ------------------------------------------------------------

// The question about the receipts comes before anything is deleted; the
// receipts and the drive then go in one transaction, so a refusal or a
// failure keeps the drive whole.
void frmDriveBook::datPando_Validate(int& Action, int&)
{
    DoEvents(this);
    if (Action != DataControl::ActionDelete)
        return;
    const qint64 drive = currentRecordId();
    const db::Database database = m_datPando->Database();
    deleteWithDependents(Action,
                         {{"Beleg(e)", [&] { return basDriveBook::CountReceipts(database, drive); },
                           [&](const db::Database& within) {
                               return ResumeNext([&] { basDriveBook::DeleteReceipts(within, drive); });
                           }}},
                         "Deleting the receipts of a drive failed");
}

// --- vehicles and reminders ---------------------------------------------------------

// Another plate: the header boxes show it, and the drive takes that
// vehicle's type. A plate no vehicle carries gives no type when the user
// chose it; a drive only being shown keeps the type it was stored with.
void frmDriveBook::cboKfz_Change()
{
    const QString plate = cboKfz->currentText();
    repeatIn(plate, {"txtMediaKfzZeichen", "txtKostenKfzZeichen"});
    if (plate.trimmed().isEmpty())
        return;
    std::optional<QString> type;
    ResumeNext([&] { type = basDriveBook::FindVehicleType(m_datPando->Database(), plate); });
    if (!type && m_datPando->EditMode() != db::dbEditAdd
        && CurrentValue(QStringLiteral("KfzZeichen")).toString() == plate)
        return;
    txtDetailsKfzTyp->setText(type.value_or(QString()));
}

void frmDriveBook::FillReminderCombos()
{
    MousePointer::Set(MousePointer::Hourglass);
    keyedlist::FillWithItemData(cboReminderKfzTyp, {datDriveBookKfzTyp, QStringLiteral("KfzTyp"), QString()}, keep);
    MousePointer::Set(MousePointer::Default);
}

void frmDriveBook::openVehicleDialog(const QString& plate)
{
    ResumeNext([&] { frmDriveBookKfz::ShowFor(plate, this); });
}

// After the vehicle dialog: every list that shows vehicles is read again.
void frmDriveBook::afterVehicleChange()
{
    ResumeNext([&] { datDriveBookReminderKfz->Requery(); });
    ResumeNext([&] { m_vehicles->Requery(); });
    if (HasRecords())
        ResumeNext([&] { m_datPando->UpdateControls(); });
    refillLists();
}

void frmDriveBook::cmdDetailsKfzDaten_Click()
{
    if (!recordSaved())
        return;
    openVehicleDialog(cboKfz->currentText());
    afterVehicleChange();
}

void frmDriveBook::cmdReminderKfzDaten_Click()
{
    if (HasRecords() && !StoreShownRecord(m_datPando))
        return;
    // Without a vehicle in the list the dialog starts a new one.
    QString plate;
    const db::Recordset rows = datDriveBookReminderKfz->Recordset();
    ResumeNext([&] {
        if (rows && !rows.IsBOF() && !rows.IsEOF())
            plate = rows.value(QStringLiteral("KfzZeichen")).toString();
    });
    openVehicleDialog(plate);
    DoEvents(this);
    afterVehicleChange();
}

void frmDriveBook::cmdKillKFZ_Click()
{
    const db::Recordset rows = datDriveBookReminderKfz->Recordset();
    QString plate;
    bool any = false;
    ResumeNext([&] {
        any = rows && rows.RecordCount() > 0 && !rows.IsBOF() && !rows.IsEOF();
        if (any)
            plate = rows.value(QStringLiteral("KfzZeichen")).toString();
    });
    if (!any) {
        Dialogs::MsgBox(QStringLiteral("Keinen Eintrag gefunden."), Msg::Information, MainCaption());
        return;
    }
    if (plate == QLatin1String("?")) {
        Dialogs::MsgBox(QStringLiteral("Diesen Eintrag können Sie nicht löschen!"), Msg::Information, MainCaption());
        return;
    }
    if (Dialogs::MsgBox(frmDriveBookKfz::DeleteQuestionText(), Msg::Question | Msg::YesNo, MainCaption()) == Msg::Yes) {
        ResumeNext([&] { datDriveBookReminderKfz->Delete(); });
        ResumeNext([&] { datDriveBookReminderKfz->Requery(); });
        ResumeNext([&] { m_vehicles->Requery(); });
    }
    refillLists();
}

void frmDriveBook::cboReminderKfzTyp_Click()
{
    DoEvents(this);
    if (!m_listEventsOn || cboReminderKfzTyp->ListIndex() < 0)
        return;
    MousePointer::Set(MousePointer::Hourglass);
    m_listEventsOn = false;
    chkReminderAlle->setChecked(false);
    m_listEventsOn = true;
    const QString type = cboReminderKfzTyp->currentText();
    ResumeNext([&] {
        db::QueryDef def = datDriveBookReminderKfz->Database().QueryDefs(QStringLiteral("qryDriveBookKfz_KfzTypParam"));
        def.setParameter(SelectedParameterID, type);
        datDriveBookReminderKfz->setRecordset(def.OpenRecordset(db::dbOpenDynaset));
    });
    MousePointer::Set(MousePointer::Default);
}

void frmDriveBook::chkReminderAlle_Click()
{
    DoEvents(this);
    if (!m_listEventsOn)
        return;
    MousePointer::Set(MousePointer::Hourglass);
    m_listEventsOn = false;
    cboReminderKfzTyp->setListIndex(-1);
    m_listEventsOn = true;
    ResumeNext([&] {
        const db::QueryDef def = datDriveBookReminderKfz->Database().QueryDefs(QStringLiteral("qryDriveBookKfz"));
        datDriveBookReminderKfz->setRecordset(def.OpenRecordset(db::dbOpenDynaset));
    });
    MousePointer::Set(MousePointer::Default);
}

// --- cost receipts ----------------------------------------------------------------------

void frmDriveBook::AktualisiereFahrtKosten()
{
    m_receipts->show();
}

// After the receipt dialog or a booking: the list again, the drive's sums.
void frmDriveBook::afterReceiptChange(bool toFirst)
{
    m_receipts->reshow(toFirst, m_receiptGrid);
    ResumeNext([&] { m_datPando->UpdateControls(); });
    m_receipts->recalculate();
    ResumeNext([&] { dbgrdUebersicht->Refresh(); });
}

void frmDriveBook::openReceiptDialog(qint64 kostenId)
{
    const frmDriveBookCosts::Context context = receiptContext(kostenId);
    ResumeNext([&] { frmDriveBookCosts::ShowFor(context, this); });
}
