// frmTravelCost: activation, the shown trip, its deletion, the details page
// and the cost receipts.
#include "modules/travelcost/frmTravelCost.h"

#include "modules/travelcost/frmTravelCostCosts.h"
#include "modules/travelcost/frmTravelCostDok.h"
#include "modules/travelcost/frmTravelCostKfz.h"
#include "modules/travelcost/frmTravelCostStations.h"
#include "travel/ReceiptList.h"
#include "travel/TravelListSelection.h"

#include "services/records/AmountInput.h"
#include "services/kit/ModuleFormControls.h"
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
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace basVelunda;

namespace {


// Opens frmNoEntryYet and swallows the key while the form shows no trip.
class NoTripGuard : public QObject {
public:
    // The guarded widget is the parent and deletes the guard with itself, so nobody has to keep a
    // pointer to it.
    NoTripGuard(QWidget* widget, std::function<bool()> hasTrip) : QObject(widget), m_hasTrip(std::move(hasTrip))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys without text, such as arrows and function keys, change nothing and pass. Tab,
        // Backtab and Escape are named because they can carry a control character as text; they
        // must pass so that the user can leave the box.
        if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab
            || key->key() == Qt::Key_Escape)
            return false;
        // Asked anew at each key press, so the guard follows trips being added or deleted without
        // being set up again.
        if (m_hasTrip())
            return false;
        ResumeNext([] { Dialogs::ShowModal(new frmNoEntryYet()); });
        // The key is swallowed even if the hint could not be shown.
        return true;
    }

private:
    std::function<bool()> m_hasTrip;
};

const QString SelectedParameterID = QStringLiteral("SelectedParameterID");

// Tells whether a field holds any input. A number 0 counts as present, since its text is "0";
// dropEmptyReceipts therefore tests the amount separately.
bool present(const QVariant& v)
{
    return v.isValid() && !v.isNull() && !v.toString().isEmpty();
}

} // namespace

QString frmTravelCost::NoReceiptText()
{
    return QStringLiteral("Kein Beleg ausgewählt!");
}

QString frmTravelCost::BookAgainText()
{
    return basTravelCost::BookAgainText();
}

QString frmTravelCost::ChooseTripText()
{
    return QStringLiteral("Bitte eine Reise auswählen.");
}

// Hands the query names, texts and callbacks to the shared receipt and list code, then connects
// what is special to trips. The controls must exist by now, as they are used directly.
void frmTravelCost::connectHandlers()
{
    // The open callback passes a receipt that was just added as "created", so it is dropped again
    // if left empty. An existing receipt comes with an empty list and is not removed that way.
    connectReceipts({.receiptsOfRecord = QStringLiteral("qryTravelCost_ReiseIDParam"),
                     .bookQuery = QStringLiteral("qryTravelCost"),
                     .noReceiptText = NoReceiptText(),
                     .deleteQuestion = DeleteReceiptText(),
                     .newReceipt = [this] { return newReceipt(); },
                     .open = [this](qint64 id, bool added) {
                         openReceiptDialog(id, added ? QList<qint64>{id} : QList<qint64>{});
                     },
                     .afterChange = [this](bool toFirst) { afterReceiptChange(toFirst); },
                     .sum = &basTravelCost::CalculateCosts,
                     .totalsText = static_cast<QString (*)(const basTravelCost::TripTotals&)>(
                         &basTravelCost::TotalsMessageText)});
    connectList({.allQuery = QStringLiteral("qryTravelCostReisen"),
                 .datesQuery = QStringLiteral("qryTravelCostReisen_VonBisParam")},
                {{"cboAuswahlReiseArt", "qryTravelCostReisen_ReiseArtIDParam"},
                 {"cboAuswahlVerkehrsmittel", "qryTravelCostReisen_VerkehrsmittelIDParam"},
                 {"cboAuswahlReiseziel", "qryTravelCostReisen_ReisezielIDParam"},
                 {"cboAuswahlReisezweck", "qryTravelCostReisen_ReisezweckIDParam"}});
    connectCommon();
    // The report page's lookup lists are read from these rows: rows read
    // again are taken in at the next fill.
    for (DataControl* lookup : {m_kinds, datTravelCostVerkehrsmittel, m_destinations, m_purposes})
        connect(lookup, &DataControl::RecordsetChanged, this, [this] { m_reportLookupsRead = DataStamp(); });
    // -1 matches neither kind, 0 or 1, so setAuswertungReisen reads the trips again. As its own
    // new recordset also triggers this, it sets the kind only after assigning the rows.
    connect(datTravelCostAuswTitel, &DataControl::RecordsetChanged, this, [this] { m_reportTripsKind = -1; });
    // The plate can change by choice, by data or by typed text. showOdometer only sets visibility,
    // so being called more than once for one change does no harm.
    connect(cboKfz, &DBCombo::Change, this, [this] { showOdometer(); });
    connect(cboKfz, &DBCombo::DataChanged, this, [this] { showOdometer(); });
    connect(cboKfz, &QComboBox::currentTextChanged, this, [this] { showOdometer(); });

    // The title is mirrored on the costs and media pages and holds 50 characters.
    connect(m_txtDefaultFeld, &QLineEdit::textChanged, this,
            [this](const QString& text) { repeatIn(text, {"txtKostenTitel", "txtMediaTitel"}); });
    KeyRules::apply(m_txtDefaultFeld, {KeyRule::MaxTyped{50}});
    // Entering the title remembers its text at that moment and brings page 1 to the front, unless
    // it is already there.
    formcontrols::onFocus(m_txtDefaultFeld, [this] {
        amountinput::textOnEntry = m_txtDefaultFeld->text();
        if (m_tabs->Tab() != 1)
            ResumeNext([&] { m_tabs->setTab(1); });
    });
    moduleframe::PageOnFocus(m_tabs, txtKostenTitel, 2);
    for (int i = 0; i < 13; ++i)
        moduleframe::PageOnFocus(m_tabs, optTabellenVerwaltung(i), 3);
    // The guard captures the question, not its answer. The names below must match the boxes'
    // object names, because NoTripGuard installs itself on the found widget at once.
    auto has = [this] { return HasRecords(); };
    for (const char* box : {"txtDefaultFeld", "txtDetailsAbreiseUhrzeit", "txtDetailsAnkunfUhrzeit",
                            "txtDetailsKmStandAbreise", "txtDetailsKmStandAnkunft", "txtDetailsNotizen"})
        new NoTripGuard(findChild<QWidget*>(QString::fromLatin1(box)), has);
}

// --- life cycle ----------------------------------------------------------------

void frmTravelCost::RefreshLists()
{
    // Filling the lists must not be taken for a choice by the user. FillReportCombos restores the
    // flag as it found it, so the events stay off until both fills are done.
    m_listEventsOn = false;
    FillSelectionCombos();
    FillReportCombos();
    m_listEventsOn = true;
    basVelunda::ResumeNext([&] { basTravelCost::GetUserCurrencySettings(m_datPando->Database(), m_currency); });
    showBusinessOption();
    showOdometer();
}

void frmTravelCost::datPando_Reposition()
{
    // When followRecord returns false, the odometer, the receipts and the report lists are left as
    // they are.
    if (!m_receipts->followRecord(*this, m_media))
        return;
    showOdometer();
    AktualisiereReiseKosten();
    FillReportCombos();
}

// Shows the odometer labels and boxes only for a trip with a vehicle. An empty plate and "?" both
// mean none. The boxes are hidden, not emptied, so their readings stay in place.
void frmTravelCost::showOdometer()
{
    const QString plate = cboKfz->currentText();
    const bool vehicle = !plate.isEmpty() && plate != QLatin1String("?");
    for (QWidget* w : std::initializer_list<QWidget*>{lblKmStandAbreise, lblKmStandAnkunft, txtDetailsKmStandAbreise,
                                                     txtDetailsKmStandAnkunft})
        w->setVisible(vehicle);
}

QWidget* frmTravelCost::pageShown(int page)
{
    switch (page) {
    case 1: return m_txtDefaultFeld;
    case 2: return txtKostenTitel;
    case 3: return cmdTabellenEditor;
    case 4: return cmdBildarchiv;
    case 5:
        // Must be set before the fill: setAuswertungReisen puts off a long trip list for as long
        // as this flag is false.
        m_reportPageShown = true;
        FillReportCombos();
        // The click handler is called by hand so that the cost kinds on offer match the option
        // already chosen, 0 for business and 1 for private.
        optKostenGeschaeftlich_Click(optKostenGeschaeftlich(0)->isChecked() ? 0 : 1);
        return cboAuswTitel;
    default: return nullptr;
    }
}

// --- deleting a trip ---------------------------------------------------------------

// Both questions come before anything is deleted; the stations, the
// receipts and the trip itself then go in one transaction, so a refusal
// or a failure keeps the trip whole.
void frmTravelCost::datPando_Validate(int& Action, int&)
{
    DoEvents(this);
    // The add is announced before the new record exists: the country goes
    // into the new trip when it is stored, the next Validate it brings.
    if (m_datPando->EditMode() == db::dbEditAdd && Action != DataControl::ActionDelete) {
        ResumeNext([&] { m_datPando->Recordset().setValue(QStringLiteral("LandID"), m_currency.currencyCountryID); });
        return;
    }
    // From here on only a deletion is handled; other actions pass without a question.
    if (Action != DataControl::ActionDelete)
        return;
    // Path and key are read once, before anything is deleted, so counting and deleting refer to
    // the same trip.
    const QString dbPath = m_datPando->DatabaseName();
    const QString key = QString::number(currentRecordId());
    // Makes a pair of callables from one parameter query: the first counts the rows, the second
    // deletes them. Both capture by value, because name ends with this lambda while they are
    // called later.
    const auto dependent = [&](const char* label, const char* query) -> Dependent {
        const QString name = QString::fromLatin1(query);
        return {label, [=] { return RunParameterQuery(dbPath, name, SelectedParameterID, key, CountRows); },
                [=](const db::Database&) { return RunParameterQuery(dbPath, name, SelectedParameterID, key, DeleteRows); }};
    };
    deleteWithDependents(Action,
                         {dependent("Station(en)", "qryTravelCostStationen_ReiseIDParam"),
                          dependent("Beleg(e)", "qryTravelCost_ReiseIDParam")},
                         "Deleting the dependents of a trip failed");
}

// --- details page --------------------------------------------------------------------

void frmTravelCost::cmdDetailsStationen_Click()
{
    // Stations are stored under the trip's key, so the trip itself has to be stored before the
    // dialog gets that key.
    if (!recordSaved())
        return;
    ResumeNext([&] { Dialogs::ShowModal(new frmTravelCostStations(currentRecordId()), this); });
}

// The vehicles do not belong to a single trip, so no saved record is needed. Afterwards the
// vehicle list is read again first and the trip's controls second, so the plate is shown against
// the current list.
void frmTravelCost::cmdDetailsKfzDaten_Click()
{
    ResumeNext([&] { Dialogs::ShowModal(new frmTravelCostKfz(), this); });
    ResumeNext([&] { m_vehicles->Refresh(); });
    ResumeNext([&] { m_datPando->UpdateControls(); });
}

void frmTravelCost::cmdDetailsDokumentation_Click()
{
    // This dialog also works with the trip's key and needs a stored trip.
    if (!recordSaved())
        return;
    ResumeNext([&] { Dialogs::ShowModal(new frmTravelCostDok(currentRecordId()), this); });
}

// --- cost receipts ----------------------------------------------------------------------

void frmTravelCost::AktualisiereReiseKosten()
{
    m_receipts->show();
}

// After the receipt dialog or a booking: the list again, the trip's sums.
void frmTravelCost::afterReceiptChange(bool toFirst)
{
    // The order matters: the sums are recalculated before the trip's controls and the overview
    // grid are refreshed, or both would still show the old sums. The last two steps are guarded
    // separately, so one can fail without stopping the other.
    m_receipts->reshow(toFirst, m_receiptGrid);
    m_receipts->recalculate();
    ResumeNext([&] { m_datPando->UpdateControls(); });
    ResumeNext([&] { dbgrdUebersicht->Refresh(); });
}

// Shows the receipt dialog on a receipt; receipts it adds ("Neuer Beleg"),
// and the one in created, are dropped again when they were left empty.
void frmTravelCost::openReceiptDialog(qint64 kostenId, QList<qint64> created)
{
    frmTravelCostCosts::Context context = receiptContext(kostenId);
    // Wraps the context's own newReceipt so that each added key is noted in created. The capture
    // copies the original function before the assignment replaces it, so the wrapper does not call
    // itself. The reference stays valid because created lives until this method ends.
    context.newReceipt = [add = context.newReceipt, &created]() -> std::optional<qint64> {
        const std::optional<qint64> id = add();
        // Without a key nothing was added; the empty result is passed on and nothing is noted.
        if (id)
            created << *id;
        return id;
    };
    frmTravelCostCosts::ShowFor(context, this);
    // Comes after the dialog, because only then is it certain which receipts were left empty.
    dropEmptyReceipts(created);
}

// A receipt added for the dialog but left without any input is removed
// again: closing the dialog must not leave an empty receipt behind.
void frmTravelCost::dropEmptyReceipts(const QList<qint64>& created)
{
    for (qint64 id : created) {
        // Each receipt has its own guard, so one that cannot be read or deleted does not stop the
        // rest. The returns below leave only this lambda and the loop goes on.
        ResumeNext([&] {
            db::Recordset rs = m_datPando->Database().OpenRecordset(
                QStringLiteral("SELECT * FROM qryTravelCost WHERE KostenID = %1").arg(id), db::dbOpenDynaset);
            // The receipt may already have been deleted in the dialog.
            if (rs.IsEOF())
                return;
            const QVariant amount = rs.value(QStringLiteral("Betrag"));
            // An amount of 0 counts as no input, so it does not keep the receipt by itself; 12.50
            // does.
            if (present(amount) && vb::CCur(amount) != vb::Currency())
                return;
            // A single filled field among these is enough to keep the receipt. Other fields are
            // not looked at, so a receipt with nothing but, say, a date is still removed.
            for (const char* field : {"Empfaenger", "AusgabenartID", "AusgabenzweckID", "KontoID", "Notizen"})
                if (present(rs.value(QString::fromLatin1(field))))
                    return;
            rs.Delete();
        });
    }
}
