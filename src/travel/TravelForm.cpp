/*
 * Runs what the two travel forms do alike for the record shown in m_datPando: browsing, selecting,
 * exporting, deleting, handling receipts and opening media archives and charts. What differs
 * between the forms comes in through m_names and the virtual handlers. Selection and receipts are
 * passed on to m_list and m_receipts, which connectList and connectReceipts create; the handlers
 * use them unchecked, so a form must build its controls and call the connect functions before the
 * user can click. openLookups comes late in that setup, because it turns on m_listEventsOn, the
 * flag that the selection and the overview choices share by address.
 */
#include "travel/TravelForm.h"

#include "travel/OverviewChoices.h"
#include "travel/ReceiptList.h"
#include "travel/TravelListSelection.h"
#include "travel/frmTravelCostVerpflegungPausch.h"

#include "launch/FormOpeners.h"
#include "launch/StandardPages.h"

#include "services/kit/ClickTable.h"
#include "services/kit/RecordCommands.h"
#include "services/kit/RecordPictures.h"
#include "services/kit/ReportLaunch.h"
#include "services/records/ResumeNext.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace travelcost {

using basVelunda::ResumeNext;

// Keeps its own copy of names, but the copy still points to the caller's texts and functions, so
// these texts must live as long as the form.
TravelForm::TravelForm(modules::Area area, OverviewSource& overview, const TravelNames& names)
    : ModuleFormBase(area, overview)
    , m_names(names)
{
    setObjectName(QString::fromLatin1(names.form));
    SetCaption(QString::fromUtf8(names.caption));
}

TravelForm::~TravelForm() = default;

QString TravelForm::DeleteReceiptText()
{
    return QStringLiteral("Wollen Sie diesen Beleg löschen ?");
}

// Connects the controls directly, so m_datPando, the tabs, the grid and the options must exist
// before this runs.
void TravelForm::connectCommon()
{
    // Action and Save are passed on by reference: what the form's handler writes to them goes back
    // to the data control, which is how a delete gets refused.
    connect(m_datPando, &DataControl::Validate, this, [this](int& Action, int& Save) { datPando_Validate(Action, Save); });
    // The other half of deleteWithDependents: that method returns with its transaction still open,
    // and this signal ends it according to whether the record's own row really went.
    connect(m_datPando, &DataControl::Deleted, this, [this](bool deleted) { m_deleteTransaction.Finish(deleted); });
    connect(m_tabs, &SSTab::OLEDragDrop, this, [this](const QStringList& files) { SSTab1_OLEDragDrop(files); });
    connect(dbgrdUebersicht, &DBGrid::DblClick, this, [this] { dbgrdUebersicht_DblClick(); });
    optKostenGeschaeftlich.onClicked([this](int index) { optKostenGeschaeftlich_Click(index); });
    // The choices object is built anew for each click, so it works with the overview members as
    // they are then, not as they were during wiring.
    m_overviews.onClicked([this](int index) { overviewChoices().optionClicked(index); });
    m_overviewAll.onClicked([this](int index) { overviewAllClicked(index); });
    formcontrols::onClicks(this, {
        {"cmdKillRecordset", [this] { cmdKillRecordset_Click(); }},
        {"cmdExportRecordset", [this] { cmdExportRecordset_Click(); }},
        {"cmdDetailsKfzDaten", [this] { cmdDetailsKfzDaten_Click(); }},
        {"cmdKostenVerpflegungsPausch", [this] { cmdKostenVerpflegungsPausch_Click(); }},
        {"cmdBildarchiv", [this] { cmdBildarchiv_Click(); }},
        {"cmdVideoArchiv", [this] { cmdVideoArchiv_Click(); }},
        {"cmdDruckvorschau", [this] { cmdDruckVorschau_Click(); }},
        {"cmdDruckvorschauKosten", [this] { cmdDruckvorschauKosten_Click(); }},
        {"cmdChart", [this] { cmdChart_Click(); }},
    });
    standardpages::OpensLinks(cmdLinkMananger, *overview(), m_names.linkModule);

    // Business or private: the options write the hidden bound box, and the
    // box (another record shown) sets the options.
    optDetailsGeschaeftlich.onClicked([this](int index) { chkDetailsGeschaeftlich->setChecked(index == 1); });
    // The two connections feed each other without looping: a click on an option changes the box,
    // the box then checks the option that is already checked, and an unchanged box sends no
    // stateChanged.
    connect(chkDetailsGeschaeftlich, &QCheckBox::stateChanged, this, [this] { showBusinessOption(); });
}

void TravelForm::addRatesAndUserData()
{
    // Joins the form's prefix and the name, so "datTravelCost" and "KmGeldPausch" give
    // "datTravelCostKmGeldPausch". The joined bytes live only until the call returns. The queries
    // are the same for both forms.
    const auto add = [this](const char* name, const char* query) {
        return AddDataControl((QByteArray(m_names.data) + name).constData(), query);
    };
    m_mileageRates = add("KmGeldPausch", "qryTravelCostKmGeldPausch");
    m_overnightRates = add("UebernachtPausch", "qryTravelCostUebernachtPausch");
    m_userData = add("UserData", "qryTravelCostUserData");
}

void TravelForm::openLookups(std::initializer_list<DataControl*> lookups)
{
    // Every lookup refreshes in a ResumeNext of its own, so trouble with one does not keep the
    // later ones from being opened.
    for (DataControl* lookup : lookups)
        ResumeNext([&] { lookup->Refresh(); });
    // The record was shown before its lists were open: show it again so the
    // lookup combos find their entries.
    if (HasRecords())
        ResumeNext([&] { m_datPando->UpdateControls(); });
    // The date boxes are emptied before the flag goes on, so that on first opening this reset is
    // not taken for a choice by the user. Turning the flag on has to stay the last step.
    txtVon->clear();
    txtBis->clear();
    m_listEventsOn = true;
}

void TravelForm::Form_Activate()
{
    ModuleFormBase::Form_Activate();
    // All records again, sorted by no column; the rows shown stay.
    m_selection.clear();
    // m_selection is set up so that a sort outlives a new choice; select alone would therefore
    // keep an earlier header sort, which is why clear comes first.
    m_selection.select(m_datPando->RecordSource());
    MousePointer::Set(MousePointer::Default);
}

// Completes the form's setup with the shared controls and hands it to m_list. To be called once:
// m_listPicks only grows here, and the loop below pairs its entries with picks by position.
void TravelForm::connectList(TravelListSelection::Setup setup, std::initializer_list<ListPick> picks)
{
    setup.data = m_datPando;
    setup.grid = dbgrdUebersicht;
    setup.from = txtVon;
    setup.to = txtBis;
    setup.showAll = chkAuswahlAlle;
    // Passed by address, so switching the flag later takes effect in the selection at once.
    setup.listEventsOn = &m_listEventsOn;
    setup.selection = &m_selection;
    // The names must match existing pick lists: a name not found would put a null entry in the
    // list, and the connections below need a real one.
    for (const ListPick& p : picks)
        m_listPicks << findChild<ComboBox*>(QString::fromLatin1(p.list));
    setup.picks = m_listPicks;
    m_list = std::make_unique<TravelListSelection>(std::move(setup));
    for (int i = 0; i < m_listPicks.size(); ++i) {
        ComboBox* list = m_listPicks[i];
        const ListPick& p = picks.begin()[i];
        // Captures p by value because the array behind picks is gone once this method returns. The
        // texts p points to are not copied and must outlive the form.
        connect(list, &ComboBox::Click, this, [this, list, p] { m_list->pick(list, QString::fromLatin1(p.query), p.byText); });
    }
    connect(cmdFindDate, &QPushButton::clicked, this, [this] { m_list->findDates(); });
    connect(chkAuswahlAlle, &QCheckBox::clicked, this, [this] { m_list->showAllClicked(); });
    connect(dbgrdUebersicht, &DBGrid::HeadClick, this, [this](int column) { m_list->headClicked(column); });
}

// Needs m_receiptRows set and the buttons from buildReceipts made, since both are passed on by
// value here.
void TravelForm::connectReceipts(ReceiptList::Setup setup)
{
    setup.record = m_datPando;
    setup.receipts = m_receiptRows;
    // A function rather than a number, because the shown record changes while m_receipts lives on;
    // the key is read when it is needed.
    setup.recordId = [this] { return currentRecordId(); };
    setup.title = [] { return basVelunda::MainCaption(); };
    setup.list = dbgrdUebersicht;
    setup.opener = this;
    setup.recordSaved = [this] { return recordSaved(); };
    m_receipts = std::make_unique<ReceiptList>(std::move(setup));
    m_receipts->wire({cmdKostenNeu, cmdKostenLoeschen, cmdKostenBeleg, cmdKostenSummen, cmdKostenBuchen});
}

DBGrid* TravelForm::buildReceipts(const char* name, DataControl* receipts, const std::array<int, 4>& widths,
                                  QBoxLayout* buttons)
{
    // Created without a parent; it gets one when the form puts it into a layout, as the buttons
    // do.
    auto* grid = m_receiptGrid = new DBGrid;
    grid->setObjectName(QString::fromLatin1(name));
    grid->setDataSource(receipts);
    AddReceiptColumns(grid, widths);
    // The position in this array decides which button is which, so its order must match the
    // assignments below: new, delete, receipt, totals, book.
    const std::array<QPushButton*, 5> made = ReceiptButtons();
    cmdKostenNeu = made[0];
    cmdKostenLoeschen = made[1];
    cmdKostenBeleg = made[2];
    cmdKostenSummen = made[3];
    cmdKostenBuchen = made[4];
    for (QPushButton* b : made)
        buttons->addWidget(b);
    return grid;
}

QHBoxLayout* TravelForm::businessOptions(bool businessFirst)
{
    const char* kinds[2] = {"privat", "geschäftlich"};
    // The index carries the meaning, 0 private and 1 business, and connectCommon relies on it.
    // businessFirst changes just the order on screen, not the index.
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(kinds[i]));
        option->setObjectName(QStringLiteral("optDetailsGeschaeftlich_%1").arg(i));
        optDetailsGeschaeftlich.set(i, option);
    }
    auto* pair = new QHBoxLayout;
    pair->addWidget(optDetailsGeschaeftlich(businessFirst ? 1 : 0));
    pair->addWidget(optDetailsGeschaeftlich(businessFirst ? 0 : 1));
    pair->addStretch();
    return pair;
}

void TravelForm::showBusinessOption()
{
    // A partially checked box matches neither branch and leaves the options as they were.
    const Qt::CheckState state = chkDetailsGeschaeftlich->checkState();
    if (state == Qt::Checked)
        optDetailsGeschaeftlich(1)->setChecked(true);
    else if (state == Qt::Unchecked)
        optDetailsGeschaeftlich(0)->setChecked(true);
}

QList<ComboBox*> TravelForm::listPicks() const
{
    return m_listPicks;
}

OverviewChoices TravelForm::overviewChoices()
{
    return {m_overviews, m_overviewAll, m_overviewLists, &m_listEventsOn};
}

void TravelForm::overviewAllClicked(int Index)
{
    overviewChoices().allClicked(Index);
}

int TravelForm::chosenOverview() const
{
    // Option and list share one index, so m_overviews needs an option for each entry of
    // m_overviewLists, including entry 0, which has no list.
    for (int i = 0; i < m_overviewLists.size(); ++i) {
        if (m_overviews(i)->isChecked())
            return i;
    }
    return 0;
}

ComboBox* TravelForm::chosenOverviewList() const
{
    // value() gives a null pointer when the lists are still empty, where plain indexing would be
    // out of range. Callers must expect null for option 0 as well.
    return m_overviewLists.value(chosenOverview());
}

void TravelForm::repeatIn(const QString& text, std::initializer_list<const char*> boxes)
{
    for (const char* name : boxes) {
        auto* box = findChild<QLineEdit*>(QString::fromLatin1(name));
        // Equal text is left alone, since setText would move the cursor and drop the undo history.
        // The box is used unchecked, so each name must belong to a line edit of this form.
        if (box->text() != text)
            box->setText(text);
    }
}

QWidget* TravelForm::buildTablesPage(const QList<standardpages::LookupTable>& tables)
{
    QWidget* page = standardpages::TablesPage(*this, *overview(), tables);
    // Finds the options by name on the finished page, which must carry numbers 0 to 12.
    for (int i = 0; i < 13; ++i)
        optTabellenVerwaltung.set(i, page->findChild<QRadioButton*>(QStringLiteral("optTabellenVerwaltung_%1").arg(i)));
    cmdTabellenEditor = page->findChild<QPushButton*>(QStringLiteral("cmdTabellenEditor"));
    return page;
}

// Works in three rounds: ask about the dependents, begin the transaction, remove their rows.
// Nothing is deleted until the last question is answered with OK. On success the transaction stays
// open, so that the record's own row goes within it, and the Deleted signal ends it.
void TravelForm::deleteWithDependents(int& Action, const QList<Dependent>& dependents, const char* failure)
{
    m_deleteTransaction.Finish(false);   // a transaction left from an earlier attempt
    auto cancel = [&] { RecordCommands::RefuseDelete(m_datPando, Action); };
    QList<qint32> counts;
    for (const Dependent& d : dependents) {
        // The count is stored even when it is 0, to keep counts in step with dependents for the
        // removal loop. With 3 receipts labelled "Beleg(e)" the question reads "Diesen Eintrag und
        // 3 Beleg(e) löschen ?"; with none, no question is asked.
        counts << d.count();
        if (counts.last() <= 0)
            continue;
        const QString question = QStringLiteral("Diesen Eintrag und ") + QString::number(counts.last())
                                 + QLatin1Char(' ') + QString::fromUtf8(d.label) + QStringLiteral(" löschen ?");
        if (Dialogs::MsgBox(question, Msg::OKCancel) != Msg::OK) {
            cancel();
            return;
        }
    }
    if (!m_deleteTransaction.Begin(m_datPando)) {
        cancel();
        return;
    }
    for (int i = 0; i < dependents.size(); ++i) {
        if (counts[i] <= 0)
            continue;
        // remove must work on the transaction's database, so that ending it as failed also covers
        // dependents removed in earlier rounds. The first error stops the loop and refuses the
        // record's delete.
        if (const int error = dependents[i].remove(m_deleteTransaction.database())) {
            errortrace::Record(lcServices(), error, QString::fromLatin1(failure));
            m_deleteTransaction.Finish(false);
            cancel();
            return;
        }
    }
}

bool TravelForm::recordSaved()
{
    if (!basVelunda::HasEntries(m_datPando))
        return false;
    return StoreShownRecord(m_datPando);
}

qint64 TravelForm::currentRecordId() const
{
    // An invalid, Null or empty key gives 0, and so does a text that is no number. Callers take 0
    // as "no record", so it cannot serve as a real key.
    const QVariant id = CurrentValue(QString::fromLatin1(m_names.key));
    return id.isValid() && !id.isNull() && !id.toString().isEmpty() ? id.toLongLong() : 0;
}

std::optional<qint64> TravelForm::newReceipt()
{
    std::optional<qint64> id;
    ResumeNext([&] { id = m_names.newCost(m_receiptRows->Database(), currentRecordId(), m_currency.currencyCountryID); });
    return id;
}

ReceiptDialog::Receipt TravelForm::receiptContext(qint64 kostenId)
{
    ReceiptDialog::Receipt context;
    context.parentId = currentRecordId();
    context.kostenId = kostenId;
    context.homeFactor = m_currency.homeFactor;
    context.homeCurrency = m_currency.homeCurrency;
    const qint64 record = context.parentId;
    const qint32 country = m_currency.currencyCountryID;
    // Record, country, database and function are copied into locals so that newReceipt below does
    // not capture the form. It goes on adding to this record even if the form has moved to another
    // one meanwhile.
    const db::Database database = m_datPando->Database();
    const auto newCost = m_names.newCost;
    context.newReceipt = [database, record, country, newCost]() -> std::optional<qint64> {
        std::optional<qint64> id;
        ResumeNext([&] { id = newCost(database, record, country); });
        return id;
    };
    return context;
}

// Closing the dialog without "OK" leaves the allowance as it was: an amount
// chosen earlier, for another record, is never taken.
void TravelForm::cmdKostenVerpflegungsPausch_Click()
{
    // Stays empty unless Choose returns an amount, which keeps a closed dialog apart from the
    // answer "0.00".
    std::optional<QString> amount;
    ResumeNext([&] {
        amount = frmTravelCostVerpflegungPausch::Choose(m_currency.currencyCountryID,
                                                       QString::fromUtf8(m_names.perDiemCaption), this);
    });
    if (!amount)
        return;
    if (!m_names.perDiemAsAmount) {
        txtVerpflegungsPausch->setText(*amount);
        return;
    }
    // "keine" answers "0.00": shown, like every rate, in the amount format.
    std::optional<double> value = basTravelCost::ReadNumber(*amount);
    // The reading in C format counts only where ReadNumber found nothing: "0.00" then becomes 0
    // and is shown through AmountText. A text that neither can read is shown unchanged.
    bool plain = false;
    if (const double c = QLocale::c().toDouble(*amount, &plain); !value && plain)
        value = c;
    txtVerpflegungsPausch->setText(value ? basTravelCost::AmountText(vb::Currency::fromDouble(*value)) : *amount);
}

void TravelForm::SSTab1_Click(int)
{
    // Lets pending events run first, so the new page is on screen: the test below would find a
    // control on a still hidden page not visible and leave the focus where it was.
    DoEvents(this);
    QWidget* target = dbgrdUebersicht;
    if (m_tabs->Tab() == 0)
        ResumeNext([&] { dbgrdUebersicht->Refresh(); });
    else
        target = pageShown(m_tabs->Tab());
    if (target && target->isVisible() && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}

void TravelForm::dbgrdUebersicht_DblClick()
{
    ResumeNext([&] { m_tabs->setTab(1); });
}

void TravelForm::cmdExportRecordset_Click()
{
    m_list->exportChoice();
}

void TravelForm::cmdKillRecordset_Click()
{
    // Three separate steps, so the shown record and the list are still brought up to date when the
    // deletion stops partway.
    ResumeNext([&] { basVelunda::DeleteShownRecords(m_datPando->Recordset(), overview()); });
    ResumeNext([&] { m_datPando->UpdateControls(); });
    ResumeNext([&] { m_datPando->Requery(); });
}

void TravelForm::cmdBildarchiv_Click()
{
    openArchive("BildArchiv");
}

void TravelForm::cmdVideoArchiv_Click()
{
    openArchive("VideoArchiv");
}

// The archive works on the shown record's key and heads its list with the
// texts the form shows now.
void TravelForm::openArchive(const char* kind)
{
    // The key is passed on as it stands, without the conversion to 0 that currentRecordId makes.
    mediarequests::ArchiveRequest request{.parentId = CurrentValue(QString::fromLatin1(m_names.key))};
    // Stops at the first nullptr. A control that is missing or is neither line edit nor combo box
    // adds an empty text, so the later header texts keep their positions.
    for (const char* name : m_names.archiveHeader) {
        if (!name)
            break;
        const QWidget* control = findChild<QWidget*>(QString::fromLatin1(name));
        if (const auto* box = qobject_cast<const QLineEdit*>(control))
            request.header.append(box->text());
        else if (const auto* list = qobject_cast<const QComboBox*>(control))
            request.header.append(list->currentText());
        else
            request.header.append(QString());
    }
    basVelunda::OpenRecordWindow(*this, QString::fromLatin1(m_names.form) + QString::fromLatin1(kind), request);
}

// Without a record shown the pictures have nowhere to go: the no-entry hint.
void TravelForm::SSTab1_OLEDragDrop(const QStringList& files)
{
    const qint64 id = currentRecordId();
    // A key of 42 is passed as "42", but 0 as an empty text rather than "0", which would look like
    // a key.
    basVelunda::AddDroppedPictures(*this, files, true, QString::fromLatin1(m_names.droppedPictures),
                                   QStringLiteral("PfadzumBild"), QStringLiteral("ParentID"),
                                   id ? QString::number(id) : QString());
}

void TravelForm::cmdChart_Click()
{
    report::ReportControl& rep = ReportLaunch::MainControl();
    ReportLaunch::Begin(rep, this);
    // Pending events run before the hourglass appears, so the window can repaint before the report
    // takes over.
    DoEvents(this);
    MousePointer::Set(MousePointer::Hourglass);
    ReportLaunch::Run(rep, ReportLaunch::ProgramFolder(), m_names.chart());
    MousePointer::Set(MousePointer::Default);
}

} // namespace travelcost
