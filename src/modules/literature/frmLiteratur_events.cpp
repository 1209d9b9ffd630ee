// frmLiteratur: activation, the shown title, the result grid, page focus and
// the commands of the pages.
#include "modules/literature/frmLiteratur.h"

#include "modules/literature/basLitReports.h"
#include "modules/literature/basLitWeb.h"
#include "modules/literature/frmLitKeywords.h"

#include "launch/FormOpeners.h"

#include "services/records/AmountInput.h"
#include "services/kit/ClickTable.h"
#include "services/export/Export.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/RecordPictures.h"
#include "services/kit/ReportPage.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SoundShell.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"
#include "services/dialogs/frmNoEntryYet.h"
#include "services/dialogs/frmReiseNotizen.h"

#include "platform/db/Database.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using basVelunda::ResumeNext;

// Every control used here must already exist: the member pointers are dereferenced at once, and
// txtDefaultFeld is looked up by its object name. Searches and page focus have their own connect
// methods, called at the end.
void frmLiteratur::connectHandlers()
{
    formcontrols::onClicks(this, {
        {"cmdKillRecordset", [this] { cmdKillRecordset_Click(); }},
        {"cmdExportRecordset", [this] { cmdExportRecordset_Click(); }},
        {"cmdEditKeywords", [this] { cmdEditKeywords_Click(); }},
        {"cmdNotes", [this] { cmdNotes_Click(); }},
        {"cmdSelectTextOnPC", [this] { cmdSelectTextOnPC_Click(); }},
        {"cmdShowText", [this] { cmdShowText_Click(); }},
        {"cmdBildarchiv", [this] { cmdBildarchiv_Click(); }},
        {"cmdVideoArchiv", [this] { cmdVideoArchiv_Click(); }},
    });
    // The buttons count from 0 and the shops from 1, so cmdSearchShop[0] asks for shop 1 and
    // cmdSearchShop[2] for shop 3.
    for (int shop = 0; shop < 3; ++shop)
        connect(cmdSearchShop[shop], &QPushButton::clicked, this, [this, shop] { cmdSearchShop_Click(shop + 1); });
    connect(dbgrdUebersicht, &DBGrid::HeadClick, this, [this](int column) { dbgrdUebersicht_HeadClick(column); });
    connect(m_tabs, &SSTab::OLEDragDrop, this, [this](const QStringList& files) { SSTab1_OLEDragDrop(files); });
    // The typed title reaches the other pages at once; the web search's
    // term follows the title shown there.
    auto* title = findChild<QPlainTextEdit*>(QStringLiteral("txtDefaultFeld"));
    // The focus test lets typing through but ignores text that is set while the cursor is
    // elsewhere, such as when another title is loaded into the box.
    connect(title, &QPlainTextEdit::textChanged, this, [this, title] {
        if (!title->hasFocus())
            return;
        const QString t = title->toPlainText();
        txtInetTitel->setText(t);
        txtMultiTitel->setText(t);
        // Set directly as well as through the connection below: if txtInetTitel already holds this
        // text it emits no change, and a search term edited by hand would otherwise stay as it
        // was.
        txtInetSuche->setText(t);
    });
    // This runs one way. Editing the search term leaves the title alone, so the user can shorten
    // the term freely until the title changes again.
    connect(txtInetTitel, &QLineEdit::textChanged, txtInetSuche, &QLineEdit::setText);
    amountinput::AttachChecks(txtBuchpreis);
    for (int i = 0; i < basLitReports::ListCount; ++i)
        connect(m_reports->option(i), &QRadioButton::clicked, this, [this, i] { optListeNummer_Click(i); });
    // Each filter combo and its check box exclude each other: picking or typing a value unticks
    // the box, ticking the box empties the combo.
    for (int i = 0; i < 4; ++i) {
        connect(cboReport[i], &DBCombo::Click, this, [this, i](int) { chkAlle[i]->setChecked(false); });
        connect(cboReport[i], &DBCombo::Change, this, [this, i] {
            // Emptying the combo from the check box can also raise Change. The focus test keeps
            // that from unticking the box that was just ticked.
            if (cboReport[i]->hasFocus())
                chkAlle[i]->setChecked(false);
        });
        // Uses clicked, which Qt emits for user action but not for setChecked, so unticking the
        // box from the combo's handlers does not come back here.
        connect(chkAlle[i], &QCheckBox::clicked, this, [this, i](bool on) {
            if (on)
                cboReport[i]->setText(QString());
        });
    }
    connectSearches();
    connectPageFocus();
}

// A control reached by the focus order brings its page to the front.
void frmLiteratur::connectPageFocus()
{
    const std::pair<QWidget*, int> firsts[] = {
        {txtQuickSearch, 1}, {findChild<QPlainTextEdit*>(QStringLiteral("txtDefaultFeld")), 3}, {txtMultiTitel, 6}};
    // The init capture copies the page number into an ordinary variable, because a C++17 lambda
    // cannot capture a structured binding by its name.
    for (const auto& [control, page] : firsts)
        formcontrols::onFocus(control, [this, page = page] {
            // SSTab1_Click puts the focus on a page's first control, which leads back here with
            // that page already in front. The test then leaves the tab alone, so the two do not
            // keep triggering each other.
            if (m_tabs->Tab() != page)
                ResumeNext([&] { m_tabs->setTab(page); });
        });
    // The title on page 4 hands the focus on to the search term, the same control that
    // SSTab1_Click picks for that page.
    formcontrols::onFocus(txtInetTitel, [this] {
        if (m_tabs->Tab() != 4)
            ResumeNext([&] { m_tabs->setTab(4); });
        txtInetSuche->setFocus(Qt::OtherFocusReason);
    });
    for (int i = 0; i < basLitReports::ListCount; ++i)
        formcontrols::onFocus(m_reports->option(i), [this] {
            if (m_tabs->Tab() != 7)
                ResumeNext([&] { m_tabs->setTab(7); });
        });
}

// --- life cycle --------------------------------------------------------------------

void frmLiteratur::SetUpForm()
{
    // Each list is refreshed in a ResumeNext call of its own, so that one failing list does not
    // keep the others from loading.
    for (DataControl* lookup : {datAutor, datHerausgeber, datErschienen, datVerlag, datLitTyp, datLitBewert, datLitOrt,
                                datStichworteDistinct})
        ResumeNext([&] { lookup->Refresh(); });
    // Used up by the next fillLookupCombos call, which then skips one requery.
    m_listsRead = true;
    ResetCompareOperators();
    // Taken as one click on "Autor": the first click there sorts descending.
    m_titles.select(QStringLiteral("qryLiteratur"));
    m_titles.rememberSort(QStringLiteral("Autor"), true);
    // Comes after the lookups are loaded, so the bound controls are filled with their lists in
    // place.
    if (hasTitles())
        ResumeNext([&] { m_datPando->UpdateControls(); });
}

void frmLiteratur::RefreshLists()
{
    // The lists come first, because datPando_Reposition then brings the buttons, the count and the
    // keywords into line with the current record.
    fillLookupCombos();
    MousePointer::Set(MousePointer::Default);
    datPando_Reposition();
}

// The value lists of the free-text combos hold what was typed since; the
// first activation finds them just read by the load.
void frmLiteratur::fillLookupCombos()
{
    if (m_listsRead) {
        m_listsRead = false;
        return;
    }
    // Only these four lists are reread here. The keyword list is requeried after
    // cmdEditKeywords_Click instead.
    for (DataControl* list : {datAutor, datHerausgeber, datErschienen, datVerlag})
        ResumeNext([&] { list->Requery(); });
    if (hasTitles())
        ResumeNext([&] { m_datPando->UpdateControls(); });
}

void frmLiteratur::Form_Activate()
{
    ModuleFormBase::Form_Activate();
    MousePointer::Set(MousePointer::Default);
}

void frmLiteratur::PrintPreview()
{
    m_tabs->setTab(7);
    ResumeNext([&] { m_reports->preview(); });
}

bool frmLiteratur::hasTitles() const
{
    // BOF and EOF are both true only for an empty recordset. Standing behind the last of five
    // titles sets EOF alone, so this still returns true. A missing recordset or a failed read
    // gives false.
    const db::Recordset rs = m_datPando->Recordset();
    bool any = false;
    ResumeNext([&] { any = rs && !(rs.IsBOF() && rs.IsEOF()); });
    return any;
}

// Returns 0 when there is no recordset, when the cursor stands before or behind the records, or
// when LitID is null. Callers must treat 0 as "no title".
qint64 frmLiteratur::currentLitId() const
{
    QVariant id;
    ResumeNext([&] {
        const db::Recordset rs = m_datPando->Recordset();
        if (rs && !rs.IsBOF() && !rs.IsEOF())
            id = rs.value(QStringLiteral("LitID"));
    });
    return id.isNull() ? 0 : id.toLongLong();
}

// The shown title: its buttons, the count of found titles, its keywords.
// An empty result shows 0 found and nothing of the title shown before.
void frmLiteratur::datPando_Reposition()
{
    // While a new title is being added, the count, keywords and buttons stay as they are.
    if (m_datPando->EditMode() == db::dbEditAdd)
        return;
    if (!hasTitles()) {
        txtRecCount->setText(QStringLiteral("0"));
        lstKeywords->clear();
        chkPathToText->setChecked(false);
        cmdShowText->setEnabled(false);
        m_media.playSound->setEnabled(false);
        return;
    }
    if (StepBackOntoRecords())
        return;
    basVelunda::EnableSoundButtons(m_media);
    // A null PfadZumText turns into an empty string, so a missing and an empty path both clear the
    // check box and disable the button.
    const bool text = !CurrentValue(QStringLiteral("PfadZumText")).toString().isEmpty();
    chkPathToText->setChecked(text);
    cmdShowText->setEnabled(text);
    ResumeNext([&] { txtRecCount->setText(QString::number(m_datPando->Recordset().RecordCount())); }, "found count");
    LoadTitleKeywords();
}

void frmLiteratur::LoadTitleKeywords()
{
    // Cleared before the id is checked, so a position without a title leaves an empty list and not
    // the previous title's keywords.
    lstKeywords->clear();
    const qint64 id = currentLitId();
    if (!id)
        return;
    ResumeNext([&] {
        db::QueryDef q = m_datPando->Database().QueryDefs(QStringLiteral("qryStichworteZuLiteratur_ParameterID"));
        q.setParameter(QStringLiteral("SelectedParameterID"), id);
        db::Recordset rs = q.OpenRecordset(db::dbOpenSnapshot);
        for (; !rs.IsEOF(); rs.MoveNext())
            lstKeywords->addItem(rs.value(QStringLiteral("Stichwort")).toString());
        rs.Close();
    }, "keywords of the title");
}

void frmLiteratur::SSTab1_Click(int)
{
    // Pending events run first, so the page has a chance to appear before isVisible is asked. The
    // tab is read afterwards and reflects any change made meanwhile.
    DoEvents(this);
    // The index is the page number. Pages count from 1, so entry 0 is null; page 4 gives
    // txtInetSuche.
    QWidget* const firsts[] = {nullptr, txtQuickSearch, dbgrdUebersicht, m_txtDefaultFeld, txtInetSuche,
                               findChild<QWidget*>(QStringLiteral("cmdTabellenEditor")), txtMultiTitel,
                               findChild<QWidget*>(QStringLiteral("cmdDruckVorschau"))};
    const int page = m_tabs->Tab();
    // Page numbers outside the eight entries give no target, and neither does a control that
    // findChild cannot find. The focus then stays where it is.
    QWidget* target = page >= 0 && page < 8 ? firsts[page] : nullptr;
    if (target && target->isVisible())
        target->setFocus(Qt::OtherFocusReason);
}

// --- page 2 ---------------------------------------------------------------------------

// Deleting a title takes its keyword assignments and archive links with it
// (the database cascades them).
void frmLiteratur::cmdKillRecordset_Click()
{
    ResumeNext([&] { basVelunda::DeleteShownRecords(m_datPando->Recordset(), overview()); });
    ResumeNext([&] { m_datPando->UpdateControls(); });
    ResumeNext([&] { m_datPando->Requery(); });
    // Called explicitly so that the count, keywords and buttons match the requeried records, down
    // to "0" when none are left.
    datPando_Reposition();
}

// Every title of the catalogue, in the overview query's order, also after
// a search.
void frmLiteratur::cmdExportRecordset_Click()
{
    ResumeNext([&] { basVelunda::ExportSelection(window(), m_datPando->Database(), m_titles); });
}

// Every title in the clicked column's order: the search result is replaced.
void frmLiteratur::dbgrdUebersicht_HeadClick(int column)
{
    // Selecting the query again drops the search but keeps the remembered sort, since m_titles is
    // built with sortOutlivesSelection. That is how a click can take the previous column and
    // direction into account.
    m_titles.select(QStringLiteral("qryLiteratur"));
    ResumeNext([&] { m_titles.sortByColumn(*m_datPando, *dbgrdUebersicht, column); }, "header sort");
    // -1 removes the column highlight left by the header click.
    dbgrdUebersicht->setSelStartCol(-1);
    dbgrdUebersicht->setSelEndCol(-1);
}

// --- page 3 ---------------------------------------------------------------------------

void frmLiteratur::cmdEditKeywords_Click()
{
    if (!hasTitles()) {
        ResumeNext([] { Dialogs::ShowModal(frmNoEntryYetForm.get()); });
        return;
    }
    MousePointer::Set(MousePointer::Hourglass);
    // Pending edits are written to the record before the keyword dialog opens on this form.
    ResumeNext([&] { m_datPando->UpdateRecord(); });
    ResumeNext([&] { m_datPando->UpdateControls(); });
    ResumeNext([&] { Dialogs::ShowModal(new frmLitKeywords(*this), this); });
    // The dialog may have changed both the title's assignments and the stock of keywords, so the
    // title's list and the distinct list are both read again.
    LoadTitleKeywords();
    ResumeNext([&] { datStichworteDistinct->Requery(); });
    MousePointer::Set(MousePointer::Default);
}

void frmLiteratur::cmdNotes_Click()
{
    if (!hasTitles()) {
        ResumeNext([] { Dialogs::ShowModal(frmNoEntryYetForm.get()); });
        return;
    }
    frmReiseNotizen::EditInBox(txtNotiz, this);
    // The edited note is saved at once and does not wait for the next record move.
    ResumeNext([&] { m_datPando->UpdateRecord(); });
    ResumeNext([&] { m_datPando->UpdateControls(); });
}

// --- page 4 ---------------------------------------------------------------------------

// The term, encoded, at the shop's https address; a search that cannot be
// started says so. A shop's address lies only in the settings file, which
// no window shows: a bad one is named there by file, section and key.
void frmLiteratur::cmdSearchShop_Click(int shop)
{
    MousePointer::Set(MousePointer::Hourglass);
    const QString address = basLitWeb::SearchAddress(basLitWeb::ShopSettings(shop), txtInetSuche->text());
    // Stays 0 if the address is empty or the call fails, so both cases end in the message below.
    qint32 result = 0;
    if (!address.isEmpty())
        ResumeNext([&] { result = basVelunda::ShellOpen(address); });
    MousePointer::Set(MousePointer::Default);
    // By the Windows shell convention, values above 32 mean success: 33 returns silently, 2 (file
    // not found) goes on to the message.
    if (result > 32)
        return;
    QString text = QStringLiteral("Die Internetsuche konnte nicht gestartet werden.");
    // The settings hint is added only when no address could be built. If the shell refused a
    // complete address, the first sentence stands alone.
    if (address.isEmpty())
        text += QLatin1Char('\r') + basLitWeb::BadHostText(shop);
    Dialogs::MsgBox(text, Msg::Exclamation, basVelunda::MainCaption());
}

// --- page 6 ---------------------------------------------------------------------------

void frmLiteratur::cmdSelectTextOnPC_Click()
{
    basVelunda::ChooseDocumentFromDisk(m_media, txtPathToPCText, QStringLiteral("Alle Dateien (*.*)|*.*"),
                                       QStringLiteral("Wählen Sie die Textdatei aus:"));
    // Reads PfadZumText again, so the check box and the show button follow the chosen file.
    datPando_Reposition();
}

void frmLiteratur::cmdShowText_Click()
{
    if (!hasTitles())
        return;
    // The path comes from the record, not from the text box on page 6.
    const QString path = CurrentValue(QStringLiteral("PfadZumText")).toString();
    ResumeNext([&] { basVelunda::OpenRecordDocument(path); });
}

void frmLiteratur::cmdBildarchiv_Click()
{
    basVelunda::OpenRecordWindow(*this, QStringLiteral("frmLiteraturBildArchiv"));
}

void frmLiteratur::cmdVideoArchiv_Click()
{
    basVelunda::OpenRecordWindow(*this, QStringLiteral("frmLiteratutVideoArchiv"));
}

void frmLiteratur::SSTab1_OLEDragDrop(const QStringList& files)
{
    const qint64 id = currentLitId();
    // An id of 0 is passed on as an empty string, while a title with LitID 42 passes "42".
    basVelunda::AddDroppedPictures(*this, files, true, QStringLiteral("qryLiteraturUndBilder_ThisLitID"),
                                   QStringLiteral("PfadzumBild"), QStringLiteral("LitID"),
                                   id ? QString::number(id) : QString());
}

// --- page 7 ---------------------------------------------------------------------------

void frmLiteratur::optListeNummer_Click(int index)
{
    // List 0 uses the frame, and lists 1 to 4 each use the filter pair one index lower: list 2
    // enables chkAlle[1] and cboReport[1]. Higher numbers disable the frame and all four pairs.
    fraReport1->setEnabled(index == 0);
    for (int i = 0; i < 4; ++i) {
        chkAlle[i]->setEnabled(index == i + 1);
        cboReport[i]->setEnabled(index == i + 1);
    }
}

// Gathers the state of page 7 into a Choice and lets basLitReports build the request from it;
// nothing is printed here.
ReportLaunch::Request frmLiteratur::reportRequest()
{
    basLitReports::Choice choice;
    choice.list = m_reports->chosen();
    for (int i = 0; i < optWhole.size(); ++i) {
        if (optWhole[i]->isChecked())
            choice.whole = i;
    }
    // The range check keeps the index within the four pairs: list 3 reads chkAlle[2] and
    // cboReport[2]. For other lists, all and value keep the defaults of Choice.
    if (choice.list >= 1 && choice.list <= 4) {
        choice.all = chkAlle[choice.list - 1]->isChecked();
        choice.value = cboReport[choice.list - 1]->currentText();
    }
    choice.onlyPresent = optOnlyPresent->isChecked();
    return basLitReports::ListRequest(choice);
}
