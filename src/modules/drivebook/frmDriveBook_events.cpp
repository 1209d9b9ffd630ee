// frmDriveBook: activation, the shown drive, its deletion, the details page,
// the vehicles and reminders, and the cost receipts.
#include "modules/drivebook/frmDriveBook.h"

#include "modules/drivebook/basDriveBook.h"
#include "modules/drivebook/frmDriveBookCosts.h"
#include "modules/drivebook/frmDriveBookKfz.h"
#include "travel/ReceiptList.h"
#include "travel/TravelListSelection.h"
#include "travel/frmTravelCostVerpflegungPausch.h"

#include "services/ModuleFormControls.h"
#include "services/ResumeNext.h"
#include "services/basConstants.h"
#include "services/basVelunda.h"
#include "services/frmNoEntryYet.h"

#include "platform/ErrorTrace.h"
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
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace basVelunda;

namespace {

const QString SelectedParameterID = QStringLiteral("SelectedParameterID");

bool present(const QVariant& v)
{
    return v.isValid() && !v.isNull() && !v.toString().isEmpty();
}

} // namespace

// Appends the text field of every row, with the key field (or, without
// one, the entry's position) as ItemData; nothing is chosen afterwards. A
// source without rows leaves the list as it was. The source does not move.
void frmDriveBook::FillRecordsetToCombo(DataControl* source, const QString& textField, const QString& keyField, ComboBox* combo)
{
    if (!source->Recordset())
        return;
    ResumeNext([&] {
        db::Recordset rows = source->Recordset().Clone();
        if (rows.RecordCount() == 0)
            return;
        combo->Clear();
        rows.MoveFirst();
        while (!rows.IsEOF()) {
            const QVariant text = rows.value(textField);
            if (!text.isNull()) {
                const int n = combo->ListCount();
                combo->AddItem(text.toString());
                if (keyField.isEmpty()) {
                    combo->setItemData(n, n);
                } else {
                    const QVariant key = rows.value(keyField);
                    combo->setItemData(n, key.isNull() ? 0 : vb::CLng(key));
                }
            }
            rows.MoveNext();
        }
    });
    combo->setListIndex(-1);
}

QString frmDriveBook::NoReceiptText()
{
    return QStringLiteral("Sie haben noch keinen Beleg ausgewählt.");
}

QString frmDriveBook::DeleteReceiptText()
{
    return QStringLiteral("Wollen Sie diesen Beleg löschen ?");
}

QString frmDriveBook::NoPlateText()
{
    return QStringLiteral("Sie haben noch kein KFZ-Zeichen ausgewählt.");
}

QString frmDriveBook::PerDiemCaption()
{
    return QStringLiteral("Fahrtenbuch - Verpflegungspauschalen");
}

void frmDriveBook::connectButtons()
{
    auto click = [this](QAbstractButton* b, void (frmDriveBook::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    connectSelection();
    click(cmdReminderKfzDaten, &frmDriveBook::cmdReminderKfzDaten_Click);
    click(cmdKillKFZ, &frmDriveBook::cmdKillKFZ_Click);
    click(chkReminderAlle, &frmDriveBook::chkReminderAlle_Click);
    connectReceipts();
}

void frmDriveBook::connectHandlers()
{
    connectButtons();
    connectCommon();
    connect(grdReminder, &DBGrid::DblClick, this, [this] { cmdReminderKfzDaten_Click(); });
    connect(cboReminderKfzTyp, &ComboBox::Click, this, [this] { cboReminderKfzTyp_Click(); });
    optFahrtuebersicht.onClicked([this](int index) { optFahrtuebersicht_Click(index); });
    chkFahrtuebersicht.onClicked([this](int index) { chkFahrtuebersicht_Click(index); });

    // Business or private: the options write the hidden bound box, and the
    // box (another drive shown) sets the options.
    optDetailsGeschaeftlich.onClicked([this](int index) { chkDetailsGeschaeftlich->setChecked(index != 0); });
    connect(chkDetailsGeschaeftlich, &QCheckBox::stateChanged, this, [this] { showBusinessOption(); });

    // The header boxes of the cost and media pages repeat the drive's data.
    connect(cboKfz, &DBCombo::Change, this, [this] { cboKfz_Change(); });
    connect(cboFahrtziel, &DBCombo::Change, this, [this] {
        txtKostenZiel->setText(cboFahrtziel->currentText());
        txtMediaZiel->setText(cboFahrtziel->currentText());
    });
    connect(cboFahrtzweck, &DBCombo::Change, this, [this] { txtMediaZweck->setText(cboFahrtzweck->currentText()); });
    connect(txtDetailsAbreiseUhrzeit, &QLineEdit::textChanged, txtMediaAbreiseUhrzeit, &QLineEdit::setText);
    connect(txtDetailsAnkunftUhrzeit, &QLineEdit::textChanged, txtMediaAnkunftUhrzeit, &QLineEdit::setText);

    // Without a drive a key in these boxes brings the hint and is dropped;
    // Enter in a one-line box moves on.
    const KeyRule::NeedsRecord needsDrive{[this] { return m_datPando->Recordset(); },
                                          [] { ResumeNext([] { Dialogs::ShowModal(new frmNoEntryYet()); }); }};
    for (QLineEdit* box : {txtDetailsAbreiseUhrzeit, txtDetailsAnkunftUhrzeit, txtDetailsKmStandAbreise,
                           txtDetailsKmStandAnkunft})
        KeyRules::apply(box, {KeyRule::EnterAsTab, needsDrive});
    KeyRules::apply(txtDetailsNotizen, {needsDrive});

    for (int i = 0; i < 13; ++i)
        formcontrols::onFocus(optTabellenVerwaltung(i), [this] {
            if (m_tabs->Tab() != 4)
                ResumeNext([&] { m_tabs->setTab(4); });
        });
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
    bComboEventsEnabled = false;
    FillSelectionCombos();
    FillReminderCombos();
    FillReportCombos();
    bComboEventsEnabled = true;
}

void frmDriveBook::Form_Activate()
{
    ModuleFormBase::Form_Activate();
    // All records again, sorted by no column; the rows shown stay.
    m_selection.clear();
    m_selection.select(m_datPando->RecordSource());
    MousePointer::Set(MousePointer::Default);
}

bool frmDriveBook::hasDrive() const
{
    return HasRecords();
}

qint64 frmDriveBook::currentDriveId() const
{
    const QVariant id = CurrentValue(QStringLiteral("FahrtID"));
    return present(id) ? id.toLongLong() : 0;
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
    FillRecordsetToCombo(datDriveBookFahrtzielAuswertung, QStringLiteral("Fahrtziel"), QString(), cboAuswFahrtziel);
}

void frmDriveBook::showBusinessOption()
{
    const Qt::CheckState state = chkDetailsGeschaeftlich->checkState();
    if (state == Qt::Checked)
        optDetailsGeschaeftlich(1)->setChecked(true);
    else if (state == Qt::Unchecked)
        optDetailsGeschaeftlich(0)->setChecked(true);
}

void frmDriveBook::SSTab1_Click(int)
{
    QCoreApplication::processEvents();
    QWidget* target = nullptr;
    switch (m_tabs->Tab()) {
    case 0:
        ResumeNext([&] { dbgrdUebersicht->Refresh(); });
        target = dbgrdUebersicht;
        break;
    case 1:
        if (QLineEdit* line = cboFahrtziel->lineEdit())
            line->deselect();
        target = cboKfz;
        break;
    case 2: target = txtKostenVorschuss; break;
    case 3: target = cboReminderKfzTyp; break;
    case 4: target = cmdTabellenEditor; break;
    case 5: target = cmdBildarchiv; break;
    case 6:
        optKostenGeschaeftlich_Click(optKostenGeschaeftlich(0)->isChecked() ? 0 : 1);
        target = cboAuswKfzZeichen;
        break;
    default: break;
    }
    if (target && target->isVisible() && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}

void frmDriveBook::dbgrdUebersicht_DblClick()
{
    ResumeNext([&] { m_tabs->setTab(1); });
}

// --- deleting a drive ------------------------------------------------------------

// The question about the receipts comes before anything is deleted; the
// receipts and the drive then go in one transaction, so a refusal or a
// failure keeps the drive whole.
void frmDriveBook::datPando_Validate(int& Action, int&)
{
    QCoreApplication::processEvents();
    if (Action != DataControl::ActionDelete)
        return;
    m_deleteTransaction.Finish(false);   // a transaction left from an earlier attempt
    const qint64 drive = currentDriveId();
    auto cancel = [&] {
        basConstants::gbDeleteCancelled = true;
        Action = DataControl::ActionCancel;
    };
    const qint32 count = basDriveBook::CountReceipts(m_datPando->Database(), drive);
    if (count > 0) {
        const QString question = QStringLiteral("Diesen Eintrag und ") + QString::number(count)
                                 + QStringLiteral(" Beleg(e) löschen ?");
        if (Dialogs::MsgBox(question, Msg::OKCancel) != Msg::OK) {
            cancel();
            return;
        }
    }
    if (!m_deleteTransaction.Begin(m_datPando)) {
        cancel();
        return;
    }
    if (count > 0) {
        if (const int error = ResumeNext([&] { basDriveBook::DeleteReceipts(m_deleteTransaction.database(), drive); })) {
            errortrace::Record(lcServices(), error, QStringLiteral("Deleting the receipts of a drive failed"));
            m_deleteTransaction.Finish(false);
            cancel();
        }
    }
}

// --- vehicles and reminders ---------------------------------------------------------

// Another plate: the header boxes show it, and the drive takes that
// vehicle's type. A plate no vehicle carries gives no type when the user
// chose it; a drive only being shown keeps the type it was stored with.
void frmDriveBook::cboKfz_Change()
{
    const QString plate = cboKfz->currentText();
    txtMediaKfzZeichen->setText(plate);
    txtKostenKfzZeichen->setText(plate);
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
    FillRecordsetToCombo(datDriveBookKfzTyp, QStringLiteral("KfzTyp"), QString(), cboReminderKfzTyp);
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
    ResumeNext([&] { datDriveBookKfz->Requery(); });
    if (hasDrive())
        ResumeNext([&] { m_datPando->UpdateControls(); });
    refillLists();
}

void frmDriveBook::cmdDetailsKfzDaten_Click()
{
    if (!driveSaved())
        return;
    openVehicleDialog(cboKfz->currentText());
    afterVehicleChange();
}

void frmDriveBook::cmdReminderKfzDaten_Click()
{
    if (hasDrive() && !StoreShownRecord(m_datPando))
        return;
    // Without a vehicle in the list the dialog starts a new one.
    QString plate;
    const db::Recordset rows = datDriveBookReminderKfz->Recordset();
    ResumeNext([&] {
        if (rows && !rows.IsBOF() && !rows.IsEOF())
            plate = rows.value(QStringLiteral("KfzZeichen")).toString();
    });
    openVehicleDialog(plate);
    QCoreApplication::processEvents();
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
        ResumeNext([&] { datDriveBookKfz->Requery(); });
    }
    refillLists();
}

void frmDriveBook::cboReminderKfzTyp_Click()
{
    QCoreApplication::processEvents();
    if (!bComboEventsEnabled || cboReminderKfzTyp->ListIndex() < 0)
        return;
    MousePointer::Set(MousePointer::Hourglass);
    bComboEventsEnabled = false;
    chkReminderAlle->setChecked(false);
    bComboEventsEnabled = true;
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
    QCoreApplication::processEvents();
    if (!bComboEventsEnabled)
        return;
    MousePointer::Set(MousePointer::Hourglass);
    bComboEventsEnabled = false;
    cboReminderKfzTyp->setListIndex(-1);
    bComboEventsEnabled = true;
    ResumeNext([&] {
        const db::QueryDef def = datDriveBookReminderKfz->Database().QueryDefs(QStringLiteral("qryDriveBookKfz"));
        datDriveBookReminderKfz->setRecordset(def.OpenRecordset(db::dbOpenDynaset));
    });
    MousePointer::Set(MousePointer::Default);
}

// --- cost receipts ----------------------------------------------------------------------

void frmDriveBook::connectReceipts()
{
    m_receipts = std::make_unique<travelcost::ReceiptList>(travelcost::ReceiptList::Setup{
        .record = m_datPando,
        .receipts = datDriveBookCosts,
        .receiptsOfRecord = QStringLiteral("qryDriveBookCosts_FahrtIDParam"),
        .bookQuery = QStringLiteral("qryDriveBookCosts"),
        .recordId = [this] { return currentDriveId(); },
        .noReceiptText = NoReceiptText(),
        .deleteQuestion = DeleteReceiptText(),
        // Without a current receipt there is nothing to book, and nothing is said.
        .bookTellsNoReceipt = false,
        .title = [this] { return MainCaption(); },
        .list = dbgrdUebersicht,
        .opener = this,
        .recordSaved = [this] { return driveSaved(); },
        .newReceipt = [this] { return newReceipt(); },
        .open = [this](qint64 id, bool) { openReceiptDialog(id); },
        .afterChange = [this](bool toFirst) { afterReceiptChange(toFirst); },
        .sum = &basDriveBook::CalculateCosts,
        .totalsText = &basDriveBook::TotalsMessageText});
    m_receipts->wire({cmdKostenNeu, cmdKostenLoeschen, cmdKostenBeleg, cmdKostenSummen, cmdKostenBuchen});
}

void frmDriveBook::connectSelection()
{
    m_list = std::make_unique<travelcost::TravelListSelection>(travelcost::TravelListSelection::Setup{
        .data = m_datPando,
        .grid = dbgrdUebersicht,
        .picks = {cboAuswahlFahrtArt, cboAuswahlFahrtziel, cboAuswahlFahrtzweck, cboAuswahlKfzZeichen},
        .from = txtVon,
        .to = txtBis,
        .showAll = chkAuswahlAlle,
        .allQuery = QStringLiteral("qryDriveBookFahrt"),
        .datesQuery = QStringLiteral("qryDriveBookFahrt_VonBisParam"),
        .listEventsOn = &bComboEventsEnabled,
        .lastAfterChoice = true,
        .eachDateInTurn = true,
        .selection = &m_selection});
    const struct { ComboBox* combo; const char* query; bool byText; } picks[] = {
        {cboAuswahlFahrtArt, "qryDriveBookFahrt_FahrtArtIDParam", false},
        {cboAuswahlFahrtzweck, "qryDriveBookFahrt_FahrtzweckIDParam", false},
        {cboAuswahlFahrtziel, "qryDriveBookFahrt_FahrtzielParam", true},
        {cboAuswahlKfzZeichen, "qryDriveBookFahrt_KfzZeichenParam", true}};
    for (const auto& p : picks)
        connect(p.combo, &ComboBox::Click, this, [this, p] { m_list->pick(p.combo, QString::fromLatin1(p.query), p.byText); });
    connect(cmdFindDate, &QPushButton::clicked, this, [this] { m_list->findDates(); });
    connect(chkAuswahlAlle, &QCheckBox::clicked, this, [this] { m_list->showAllClicked(); });
    connect(dbgrdUebersicht, &DBGrid::HeadClick, this, [this](int column) { m_list->headClicked(column); });
}

void frmDriveBook::AktualisiereFahrtKosten()
{
    m_receipts->show();
}

// A receipt of the shown drive, the drive's fields shown again first.
std::optional<qint64> frmDriveBook::newReceipt()
{
    ResumeNext([&] { m_datPando->UpdateControls(); });
    std::optional<qint64> id;
    ResumeNext([&] {
        id = basDriveBook::DriveBookNewCost(datDriveBookCosts->Database(), currentDriveId(),
                                            m_currency.currencyCountryID);
    });
    return id;
}

// After the receipt dialog or a booking: the list again, the drive's sums.
void frmDriveBook::afterReceiptChange(bool toFirst)
{
    m_receipts->reshow(toFirst, grdFahrtKosten);
    ResumeNext([&] { m_datPando->UpdateControls(); });
    m_receipts->recalculate();
    ResumeNext([&] { dbgrdUebersicht->Refresh(); });
}

void frmDriveBook::openReceiptDialog(qint64 kostenId)
{
    frmDriveBookCosts::Context context;
    context.parentId = currentDriveId();
    context.kostenId = kostenId;
    context.homeFactor = m_currency.homeFactor;
    context.homeCurrency = m_currency.homeCurrency;
    const qint64 drive = context.parentId;
    const qint32 country = m_currency.currencyCountryID;
    const db::Database database = m_datPando->Database();
    context.newReceipt = [database, drive, country]() -> std::optional<qint64> {
        std::optional<qint64> id;
        ResumeNext([&] { id = basDriveBook::DriveBookNewCost(database, drive, country); });
        return id;
    };
    ResumeNext([&] { frmDriveBookCosts::ShowFor(context, this); });
}

// The guard of the receipt and vehicle buttons: no drive brings the
// no-entry hint; otherwise the shown drive is stored first.
bool frmDriveBook::driveSaved()
{
    if (!HasEntries(m_datPando))
        return false;
    return StoreShownRecord(m_datPando);
}

void frmDriveBook::cmdKostenVerpflegungsPausch_Click()
{
    std::optional<QString> amount;
    ResumeNext([&] {
        amount = frmTravelCostVerpflegungPausch::Choose(m_currency.currencyCountryID, PerDiemCaption(), this);
    });
    // Closing the dialog without "OK" leaves the drive's allowance as it
    // was: an amount chosen earlier, for another drive, is never taken.
    if (!amount)
        return;
    // "keine" answers "0.00": shown, like every rate, in the amount format.
    std::optional<double> value = basTravelCost::ReadNumber(*amount);
    bool plain = false;
    if (const double c = QLocale::c().toDouble(*amount, &plain); !value && plain)
        value = c;
    txtVerpflegungsPausch->setText(value ? basTravelCost::AmountText(vb::Currency::fromDouble(*value)) : *amount);
}
