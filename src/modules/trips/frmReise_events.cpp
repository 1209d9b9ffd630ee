// frmReise: activation, the shown trip, its deletion, the amounts and the
// commands of the pages.
#include "modules/trips/frmReise.h"

#include "modules/trips/basReise.h"
#include "modules/trips/frmReiseDoku.h"

#include "launch/FormOpeners.h"

#include "services/kit/AmountBox.h"
#include "services/records/AmountInput.h"
#include "services/kit/ClickTable.h"
#include "services/export/Export.h"
#include "services/kit/ModuleFrame.h"
#include "services/kit/RecordPictures.h"
#include "services/kit/RecordCommands.h"
#include "services/kit/ReportLaunch.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/records/ShownRecord.h"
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
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace basVelunda;

namespace {

// Tab on the last control of a page brings the next page to the front,
// whose first control then takes the focus (the pages' focus rule).
class TabLeadsToPage : public QObject {
public:
    TabLeadsToPage(QWidget* last, SSTab* tabs, int page) : QObject(last), m_tabs(tabs), m_page(page)
    {
        last->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab || key->modifiers() != Qt::NoModifier)
            return false;
        ResumeNext([&] { m_tabs->setTab(m_page); });
        return true;
    }

private:
    SSTab* m_tabs;
    int m_page;
};

} // namespace

void frmReise::connectHandlers()
{
    formcontrols::onClicks(this, {
        {"cmdReiseDoku", [this] { cmdReiseDoku_Click(); }},
        {"cmdGeplanteZahlung", [this] { cmdGeplanteZahlung_Click(); }},
        {"cmdBildarchiv", [this] { cmdBildarchiv_Click(); }},
        {"cmdVideoArchiv", [this] { cmdVideoArchiv_Click(); }},
        {"cmdDruckVorschau", [this] { cmdDruckVorschau_Click(); }},
    });

    connect(m_datPando, &DataControl::Validate, this, [this](int& Action, int& Save) { datPando_Validate(Action, Save); });
    connect(m_datPando, &DataControl::Deleted, this, [this](bool deleted) { m_deleteTransaction.Finish(deleted); });
    connect(m_tabs, &SSTab::OLEDragDrop, this, [this](const QStringList& files) { SSTab1_OLEDragDrop(files); });
    connect(DTPicker2, &DTPicker::Change, this, [this] { durationChanged(); });
    connect(DTPicker3, &DTPicker::Change, this, [this] { durationChanged(); });
    optListeNummer.onClicked([this](int index) { optListeNummer_Click(index); });

    for (AmountBox* box : m_amounts) {
        amountinput::ApplyAmountKeys(box);
        amountinput::AttachChecks(box);
        connect(box, &QLineEdit::editingFinished, this, [this] { SumTripCosts(); });
    }
    connectPageFocus();
}

// Tab leaves the last control of a page for the next page, and a page
// comes to the front when its first control gets the focus.
void frmReise::connectPageFocus()
{
    new TabLeadsToPage(txtDauer, m_tabs, 2);
    new TabLeadsToPage(cmdGeplanteZahlung, m_tabs, 3);
    for (int page : {1, 2, 3, 5})
        moduleframe::PageOnFocus(m_tabs, firstOfPage(page), page);
    for (int i = 0; i < 7; ++i)
        moduleframe::PageOnFocus(m_tabs, optListeNummer(i), 6);
}

// --- life cycle ----------------------------------------------------------------

void frmReise::SetUpForm()
{
    for (DataControl* lookup : m_lookups)
        ResumeNext([&] { lookup->Refresh(); });
    // The trip was shown before its lists were open: show it again so the
    // lookup combos find their entries.
    if (HasRecords())
        ResumeNext([&] { m_datPando->UpdateControls(); });
}

void frmReise::RefreshLists()
{
    // The sources are what the trips hold, typed on this form: read anew,
    // so a source typed since the form opened is offered too.
    ResumeNext([&] { datInfoQuelle->Refresh(); });
    m_list->fillLists();
    MousePointer::Set(MousePointer::Default);
    datPando_Reposition();
}

void frmReise::Form_Activate()
{
    ModuleFormBase::Form_Activate();
    // Back on the form the list counts as all trips, unsorted; the rows stay.
    m_list->state().select(QString::fromLatin1(basReise::SelectionQuery(basReise::AllTrips)));
    MousePointer::Set(MousePointer::Default);
}

qint64 frmReise::currentTripId() const
{
    const QVariant id = CurrentValue(QStringLiteral("ReiseZielID"));
    return id.isNull() ? 0 : id.toLongLong();
}

// Showing a trip only displays it: the amount boxes show their stored
// values in the currency format without writing them back.
void frmReise::datPando_Reposition()
{
    if (!shownrecord::OnStoredRecord(m_datPando))
        return;
    EnableSoundButtons(m_media);
    SumTripCosts();
}

void frmReise::SumTripCosts()
{
    QStringList texts;
    for (AmountBox* box : m_amounts)
        texts << box->text();
    const vb::Currency total = basReise::SumTripCosts(texts);
    txtGesamtkosten->setText(vb::Format(total.toDouble(), QStringLiteral("Currency")));
}

void frmReise::durationChanged()
{
    const QVariant arrival = DTPicker2->Value();
    const QVariant departure = DTPicker3->Value();
    const std::optional<qint64> days =
        basReise::TripDurationDays(arrival.isValid() ? arrival.toDate() : QDate(),
                                   departure.isValid() ? departure.toDate() : QDate());
    if (days)
        txtDauer->setText(QString::number(*days));
}

QWidget* frmReise::firstOfPage(int page) const
{
    const char* const firsts[] = {nullptr,           "txtDefaultFeld",     "txtPauschalpreis", "txtAnUndAbreise",
                                  "cmdTabellenEditor", "txtMultimediaTitel", "cmdDruckVorschau"};
    return page > 0 && page < 7 ? findChild<QWidget*>(QString::fromLatin1(firsts[page])) : nullptr;
}

void frmReise::SSTab1_Click(int)
{
    DoEvents(this);
    QWidget* target = firstOfPage(m_tabs->Tab());
    if (target && target->isVisible())
        target->setFocus(Qt::OtherFocusReason);
}

// --- deleting a trip ---------------------------------------------------------------

// The trip's picture and video links go in the same transaction as the trip
// itself: ended once the data control reports the delete.
void frmReise::datPando_Validate(int& Action, int&)
{
    DoEvents(this);
    if (Action != DataControl::ActionDelete)
        return;
    const qint64 trip = currentTripId();
    if (!m_deleteTransaction.Begin(m_datPando)) {
        RecordCommands::RefuseDelete(m_datPando, Action);
        return;
    }
    if (ResumeNext([&] { basReise::DeleteArchiveLinks(m_deleteTransaction.database(), trip); })) {
        m_deleteTransaction.Finish(false);
        RecordCommands::RefuseDelete(m_datPando, Action);
    }
}

// --- commands ------------------------------------------------------------------------

void frmReise::cmdReiseDoku_Click()
{
    ResumeNext([&] { Dialogs::ShowModal(new frmReiseDoku(currentTripId() ? QVariant(currentTripId()) : QVariant()), this); });
}

// The cash book starts on its own vouchers although the overview holds the
// trips (it binds to the overview only when that shows vouchers).
void frmReise::cmdGeplanteZahlung_Click()
{
    // Module forms are never children of the main window, so closing them
    // before the switch only brings the main window's entry count up to date.
    ResumeNext([&] { ShowEntryCount(*overview()); });
    ResumeNext([&] { OpenKasse(*overview()); });
    ResumeNext([&] { m_tabs->setFocus(Qt::OtherFocusReason); });
}

void frmReise::cmdBildarchiv_Click()
{
    OpenRecordWindow(*this, QStringLiteral("frmReiseBildArchiv"));
}

void frmReise::cmdVideoArchiv_Click()
{
    OpenRecordWindow(*this, QStringLiteral("frmReiseVideoArchiv"));
}

void frmReise::SSTab1_OLEDragDrop(const QStringList& files)
{
    const qint64 trip = currentTripId();
    AddDroppedPictures(*this, files, true, QStringLiteral("qryReiseUndBilder"), QStringLiteral("PfadzumBild"),
                       QStringLiteral("ReiseZielID"), trip ? QString::number(trip) : QString());
}

// --- reports -------------------------------------------------------------------------------

void frmReise::optListeNummer_Click(int Index)
{
    for (int i = 0; i < 3; ++i) {
        m_restrictions[i].first->setEnabled(Index == i + 1);
        m_restrictions[i].second->setEnabled(Index == i + 1);
    }
}

void frmReise::cmdDruckVorschau_Click()
{
    basReise::TripListChoice choice;
    for (int i = 0; i < 7; ++i) {
        if (optListeNummer(i)->isChecked()) {
            choice.list = i;
            break;
        }
    }
    choice.detail = optAlleReisenUebers_Detail(1)->isChecked();
    if (choice.list >= 1 && choice.list <= 3) {
        choice.all = m_restrictions[choice.list - 1].first->isChecked();
        choice.value = m_restrictions[choice.list - 1].second->currentText();
    }
    report::ReportControl& rep = ReportLaunch::MainControl();
    ReportLaunch::Begin(rep, this);
    DoEvents(this);
    ReportLaunch::Run(rep, ReportLaunch::ProgramFolder(), basReise::TripListRequest(choice));
}
