// frmRecipe: activation, the shown recipe, the page and focus rules, the
// menu page and the commands of the pages.
#include "modules/recipes/frmRecipe.h"

#include "modules/recipes/basRezept.h"
#include "modules/recipes/basRezeptReports.h"
#include "modules/recipes/frmMenue.h"
#include "modules/recipes/frmMenueDetails.h"
#include "modules/recipes/frmRezeptDetails.h"
#include "modules/recipes/frmRezeptNotizen.h"

#include "launch/FormOpeners.h"
#include "launch/PictureCommands.h"

#include "services/kit/ClickTable.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ReportLaunch.h"
#include "services/kit/ReportPage.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"
#include "services/dialogs/frmNoEntryYet.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace basVelunda;

namespace {

// Gives an invalid QVariant when there is no recordset, no current record (BOF or EOF), or the
// read fails. Callers test isNull(), so these cases and a Null in the field look alike to them.
QVariant currentOf(DataControl* data, const char* field)
{
    QVariant value;
    ResumeNext([&] {
        const db::Recordset rs = data->Recordset();
        if (rs && !rs.IsBOF() && !rs.IsEOF())
            value = rs.value(QString::fromLatin1(field));
    });
    return value;
}

} // namespace

void frmRecipe::connectHandlers()
{
    formcontrols::onClicks(this, {
        {"cmdNotizen", [this] { cmdNotizen_Click(); }},
        {"cmdPrint", [this] { cmdPrint_Click(); }},
        {"cmdMenueNeu", [this] { cmdMenueNeu_Click(); }},
        {"cmdMenueBearbeiten", [this] { cmdMenueBearbeiten_Click(); }},
        {"cmdMenueZeigen", [this] { cmdMenueZeigen_Click(); }},
        {"cmdMenueLoeschen", [this] { cmdMenueLoeschen_Click(); }},
    });
    connect(cmdMultimedia, &QPushButton::clicked, this, [this] { ResumeNext([&] { m_tabs->setTab(5); }); });
    connect(datMenues, &DataControl::Reposition, this, [this] { datMenues_Reposition(); });
    connect(m_tabs, &SSTab::OLEDragDrop, this, [this](const QStringList& files) {
        OfferDroppedPicture(*this, m_media, files);
    });
    // The name as typed on page 1 shows on page 2 at once.
    connect(m_txtDefaultFeld, &QLineEdit::textEdited, txtRezeptname2, &QLineEdit::setText);
    connect(dbgrdUebersicht, &DBGrid::DblClick, this, [this] { ResumeNext([&] { m_tabs->setTab(1); }); });
    for (QLineEdit* box : {txtPersonenZahl, txtDauer})
        formcontrols::onFocusOut(box, [this, box] { blankBecomesZero(box); });

    for (int i = 0; i < basRezeptReports::ListCount; ++i)
        connect(m_reports->option(i), &QRadioButton::clicked, this, [this, i] { optListeNummer_Click(i); });
    // A choice unticks "Alle"; "Alle" ticked empties the choice.
    const std::pair<DBCombo*, QCheckBox*> restrictions[] = {
        {cboSpeisefolgen, chkSpeisefolgenAlle}, {cboInhalte, chkGeschmackAlle}, {cboGeschmackAlle, chkInhaltsliste}};
    // The pointers are copied into the lambdas because list and all are gone after the loop. The
    // second handler listens to clicked, which setChecked() does not emit, so the untick made by a
    // list choice does not reach it.
    for (const auto& [list, all] : restrictions) {
        connect(list, &DBCombo::Click, this, [all = all](int) { all->setChecked(false); });
        connect(all, &QCheckBox::clicked, this, [list = list](bool checked) {
            if (checked)
                list->setCurrentIndex(-1);
        });
    }
    connectPageFocus();
}

// A control that gets the focus while another page shows brings its own
// page to the front, so keyboard focus and visible page stay together.
void frmRecipe::connectPageFocus()
{
    QList<std::pair<QWidget*, int>> owners = {{m_txtDefaultFeld, 1}, {txtRezeptname2, 2}, {grdMenueListe, 3},
                                              {cmdMenueZeigen, 3}};
    // Page 4's option buttons are looked up on the page itself, so the page must be built before
    // this runs; buttons added to it later get no focus handler.
    for (QRadioButton* option : m_tabs->widget(4)->findChildren<QRadioButton*>())
        owners.append({option, 4});
    for (int i = 0; i < basRezeptReports::ListCount; ++i)
        owners.append({m_reports->option(i), 6});
    for (const auto& [control, page] : owners)
        formcontrols::onFocus(control, [this, page = page] {
            // Without this test a control on the visible page would set the tab again whenever it
            // gets the focus, also when SSTab1_Click has just put the focus there.
            if (m_tabs->Tab() != page)
                ResumeNext([&] { m_tabs->setTab(page); });
        });
}

// --- life cycle ----------------------------------------------------------------

void frmRecipe::SetUpForm()
{
    // Each refresh has its own ResumeNext, so a lookup that cannot be opened does not keep the
    // others from loading.
    for (DataControl* lookup : {datRezeptAnlass, datHerkunftsland, datServierfolge, datInhalte, datRezeptGeschmack,
                                datMenues})
        ResumeNext([&] { lookup->Refresh(); });
    // The recipe was shown before its lists were open: show it again so the
    // lookup combos find their entries.
    if (hasRecipe())
        ResumeNext([&] { m_datPando->UpdateControls(); });
    datMenues_Reposition();
}

// Drops a key left in the hand-over label and runs datPando_Reposition by hand, so the picture
// buttons, the sound buttons and the menu list match the recipe that is current after the refill.
void frmRecipe::RefreshLists()
{
    m_list->fillLists();
    lblRezeptDetailID->clear();
    datPando_Reposition();
}

void frmRecipe::Form_Activate()
{
    ModuleFormBase::Form_Activate();
    // Back on the form the list counts as all recipes, unsorted; the rows stay.
    m_list->state().select(QStringLiteral("qryRezepte"));
    MousePointer::Set(MousePointer::Default);
}

bool frmRecipe::hasRecipe() const
{
    return HasRecords();
}

// 0 stands for no current recipe: a record with RezeptID 17 gives 17, an empty set or an
// unreadable field gives 0.
qint64 frmRecipe::currentRecipeId() const
{
    const QVariant id = currentOf(m_datPando, "RezeptID");
    return id.isNull() ? 0 : id.toLongLong();
}

qint64 frmRecipe::currentMenuId() const
{
    const QVariant id = currentOf(datMenues, "MenuID");
    return id.isNull() ? 0 : id.toLongLong();
}

// Brings buttons and menu list in line with the record just reached. Each early return leaves them
// as they are: during an addition, without records, or when StepBackOntoRecords reports true.
void frmRecipe::datPando_Reposition()
{
    if (m_datPando->EditMode() == db::dbEditAdd)
        return;
    if (!hasRecipe())
        return;
    if (StepBackOntoRecords())
        return;
    EnablePictureButtons(m_media);
    EnableSoundButtons(m_media);
    LoadMenusOfRecipe();
}

// The list is emptied first and outside ResumeNext, so a failing query leaves it empty instead of
// showing the previous recipe's menus.
void frmRecipe::LoadMenusOfRecipe()
{
    lstMenuesDiesesRezepts->clear();
    const qint64 recipe = currentRecipeId();
    ResumeNext([&] {
        db::QueryDef q = m_datPando->Database().QueryDefs(QStringLiteral("qryMenuesFuerDiese_RezepteIDParam"));
        q.setParameter(QStringLiteral("SelectedParameterID"), recipe);
        db::Recordset rs = q.OpenRecordset(db::dbOpenSnapshot);
        for (; !rs.IsEOF(); rs.MoveNext())
            lstMenuesDiesesRezepts->addItem(rs.value(QStringLiteral("Menuname")).toString());
        rs.Close();
    }, "menus of the recipe");
}

// The flag starts as false, so a missing or unreadable recordset switches the buttons off just as
// an empty one does. cmdMenueNeu is left out, because it must work when there is no menu yet.
void frmRecipe::datMenues_Reposition()
{
    bool any = false;
    ResumeNext([&] {
        const db::Recordset rs = datMenues->Recordset();
        any = rs && rs.RecordCount() > 0;
    });
    for (QPushButton* b : {cmdMenueZeigen, cmdMenueBearbeiten, cmdMenueLoeschen})
        b->setEnabled(any);
}

// The array index is the page number: 3 gives cmdMenueNeu, while page 0 and numbers outside 0 to 6
// give nullptr. A new page needs an entry here and a higher bound in the test.
QWidget* frmRecipe::firstOfPage(int page) const
{
    QWidget* const firsts[] = {nullptr, m_txtDefaultFeld, txtRezeptname2, cmdMenueNeu,
                               cmdTabellenEditor, txtName2, cmdDruckVorschau};
    return page >= 0 && page < 7 ? firsts[page] : nullptr;
}

// The argument is not used; the page is read from the tab after DoEvents, because events handled
// there may change it. DoEvents also lets the page appear first, since a target that is not
// visible gets no focus.
void frmRecipe::SSTab1_Click(int)
{
    DoEvents(this);
    QWidget* target = firstOfPage(m_tabs->Tab());
    if (target && target->isVisible())
        target->setFocus(Qt::OtherFocusReason);
}

// Only a truly empty text becomes "0"; blanks stay as typed. With no recipe the box stays empty,
// as there is no record the zero could belong to.
void frmRecipe::blankBecomesZero(QLineEdit* box)
{
    if (box->text().isEmpty() && hasRecipe())
        box->setText(QStringLiteral("0"));
}

// --- commands ------------------------------------------------------------------

void frmRecipe::cmdNotizen_Click()
{
    ResumeNext([&] { Dialogs::ShowModal(new frmRezeptNotizen(*this), this); });
}

// --- menus (page 3) ------------------------------------------------------------

// The new menu is stored before the composer opens; afterwards the list is
// read again from its first menu.
void frmRecipe::cmdMenueNeu_Click()
{
    MousePointer::Set(MousePointer::Hourglass);
    // These calls form one step: when one fails, those after it are skipped. MoveLast makes the
    // last menu current, so that currentMenuId gives its key while the composer is open.
    ResumeNext([&] {
        datMenues->AddNew();
        datMenues->Recordset().setValue(QStringLiteral("Menuname"), QStringLiteral("Neueintrag"));
        datMenues->Update();
        datMenues->MoveLast();
    }, "new menu");
    ResumeNext([&] { Dialogs::ShowModal(new frmMenue(*this), this); });
    ResumeNext([&] { datMenues->Requery(); });
    datMenues_Reposition();
    MousePointer::Set(MousePointer::Default);
}

void frmRecipe::cmdMenueBearbeiten_Click()
{
    MousePointer::Set(MousePointer::Hourglass);
    ResumeNext([&] { Dialogs::ShowModal(new frmMenue(*this), this); });
    MousePointer::Set(MousePointer::Default);
}

void frmRecipe::cmdMenueZeigen_Click()
{
    MousePointer::Set(MousePointer::Hourglass);
    ResumeNext([&] { Dialogs::ShowModal(new frmMenueDetails(*this), this); });
    MousePointer::Set(MousePointer::Default);
}

// The menu and its assignments go together or not at all; the recipes stay.
void frmRecipe::cmdMenueLoeschen_Click()
{
    if (Dialogs::MsgBox(QStringLiteral("Soll dieses Menü gelöscht werden ?"), Msg::YesNo + Msg::Question,
                        MainCaption())
        != Msg::Yes)
        return;
    const QVariant menu = currentOf(datMenues, "MenuID");
    if (menu.isNull())
        return;
    basRezept::DeleteMenu(datMenues->Database(), menu);
    ResumeNext([&] { datMenues->Requery(); });
    // Deleting the only menu leaves an empty set, which has no first record to move to.
    ResumeNext([&] {
        if (datMenues->Recordset().RecordCount() > 0)
            datMenues->MoveFirst();
    });
    datMenues_Reposition();
}

// Hands the key over through lblRezeptDetailID: frmRezeptDetails keeps a reference to the label
// and reads its text on load and on each activation. The label must therefore be set before the
// dialog opens and cleared only after ShowModal returns. A null key becomes empty text, which
// opens an empty set there.
void frmRecipe::ShowRecipeDetails(const QVariant& rezeptId, QWidget* opener)
{
    MousePointer::Set(MousePointer::Hourglass);
    lblRezeptDetailID->setText(rezeptId.toString());
    ResumeNext([&] { Dialogs::ShowModal(new frmRezeptDetails(*lblRezeptDetailID), opener); });
    lblRezeptDetailID->clear();
    MousePointer::Set(MousePointer::Default);
}

// --- reports (pages 2 and 6) ----------------------------------------------------

void frmRecipe::optListeNummer_Click(int index)
{
    // Everything goes off first, so only the boxes of the chosen list are on afterwards; lists 0,
    // 3, 4 and 6 leave all of them off. The element type is spelled out because check boxes and
    // combos give the compiler no common type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{chkSpeisefolgenAlle, cboSpeisefolgen, chkGeschmackAlle,
                                                      cboGeschmackAlle, chkInhaltsliste, cboInhalte, cboAnlassListe})
        w->setEnabled(false);
    if (index == 1) {
        chkSpeisefolgenAlle->setEnabled(true);
        cboSpeisefolgen->setEnabled(true);
    } else if (index == 2) {
        // The names cross over: list 2 pairs chkGeschmackAlle with cboInhalte, list 5 pairs
        // chkInhaltsliste with cboGeschmackAlle. connectHandlers and cmdDruckVorschau_Click use
        // the same pairs, so a change must go into all three.
        chkGeschmackAlle->setEnabled(true);
        cboInhalte->setEnabled(true);
    } else if (index == 5) {
        chkInhaltsliste->setEnabled(true);
        cboGeschmackAlle->setEnabled(true);
    } else if (index == 7) {
        cboAnlassListe->setEnabled(true);
        cboAnlassListe->setCurrentIndex(-1);
    }
}

// Every list goes to the preview window, from where it is printed or saved.
void frmRecipe::cmdDruckVorschau_Click()
{
    basRezeptReports::Choice choice{.option = m_reports->chosen()};
    // The position is the list number. With option 2, choice.all comes from chkGeschmackAlle and
    // choice.value from the text of cboInhalte; option 7 has no check box, so all is false; option
    // 3 has no combo and keeps the defaults of Choice.
    const std::pair<QCheckBox*, DBCombo*> values[] = {{nullptr, nullptr}, {chkSpeisefolgenAlle, cboSpeisefolgen},
                                                      {chkGeschmackAlle, cboInhalte}, {nullptr, nullptr},
                                                      {nullptr, nullptr}, {chkInhaltsliste, cboGeschmackAlle},
                                                      {nullptr, nullptr}, {nullptr, cboAnlassListe}};
    if (choice.option < 8 && values[choice.option].second) {
        choice.all = values[choice.option].first && values[choice.option].first->isChecked();
        choice.value = values[choice.option].second->currentText();
    }
    // The order matters: Begin prepares the control for this form, then the destination is set for
    // this run, and Run starts the report last.
    report::ReportControl& rep = ReportLaunch::MainControl();
    ReportLaunch::Begin(rep, this);
    DoEvents(this);
    rep.setDestination(report::ReportControl::ToWindow);
    ReportLaunch::Run(rep, ReportLaunch::ProgramFolder(), basRezeptReports::ListRequest(choice));
}

void frmRecipe::cmdPrint_Click()
{
    if (!hasRecipe()) {
        ResumeNext([] { Dialogs::ShowModal(frmNoEntryYetForm.get()); });
        return;
    }
    basRezeptReports::PrintRecipe(currentRecipeId(), this);
}

