/*
 * Runs the window in which recipes are assigned to the menu that is current in the recipe form.
 * One grid shows candidate recipes, narrowed by one of five lookup lists or by none; the other
 * shows the recipes the menu holds. Loading opens the candidates, and activation fills the lists
 * from the owner's lookup controls and loads the menu. Adding and removing go through the current
 * row of the grid concerned and are followed by a reload of the menu's recipes. The owner must
 * outlive this window, since the menu id, the menu row and the lookup data are read from it at
 * each step.
 */
#include "modules/recipes/frmMenue.h"

#include "modules/recipes/basRezept.h"
#include "modules/recipes/frmRecipe.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/PlacedControls.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/AppError.h"
#include "platform/ErrorTrace.h"
#include "platform/db/Database.h"
#include "platform/db/RecordsetRows.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldLimits.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace formcontrols;
using basVelunda::ResumeNext;

namespace {

// The texts are plain literals with umlauts, so they are read as UTF-8.
void inform(const char* text)
{
    Dialogs::MsgBox(QString::fromUtf8(text), Msg::Information, basVelunda::MainCaption());
}

// Used for both grids. Headings and fields do not share their names: "Geschmack" shows
// RezeptInhalt, while "Kategorie" shows RezeptGeschmack.
const QList<selectionpage::Column> kColumns = {
    {"Rezeptname", "Rezeptname", 1400}, {"Geschmack", "RezeptInhalt", 900}, {"Dauer", "Dauer", 600},
    {"Kategorie", "RezeptGeschmack", 900}, {"Menüfolge", "ServierFolge", 900}, {"Anlaß", "RezeptAnlass", 900}};

// One lookup list of the selection frame: its label, its object name, the query it runs and its
// place.
struct Filter {
    const char* label;
    const char* name;
    const char* query;
    // Twips inside the frame, for the combo itself; buildChoices puts the label 240 higher.
    int left, top;
};

// The order is shared with cboAuswahl, m_keys and the two arrays in FillSelectionCombos. A row
// moved here alone would run one list's query with another list's key.
const Filter kFilters[5] = {
    {"Anlaß", "cboAuswahlAnlass", "qryRezepteOhneMenuevorschlag_AnlassIDParam", 120, 480},
    {"Herkunftsland", "cboAuswahlLand", "qryRezepteOhneMenuevorschlag_LandIDParam", 120, 1080},
    {"Menüfolge", "cboAuswahlServierfolge", "qryRezepteOhneMenuevorschlag_ServierIDParam", 2880, 480},
    {"Geschmacksrichtung", "cboAuswahlInhalte", "qryRezepteOhneMenuevorschlag_InhaltIDParam", 2880, 1080},
    {"Kategorie", "cboAuswahlGeschmack", "qryRezepteOhneMenuevorschlag_GeschmackIDParam", 5520, 480},
};

} // namespace

frmMenue::frmMenue(frmRecipe& owner, QWidget* parent) : Form(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("frmMenue"));
    SetCaption(QStringLiteral("Rezepte - Menüs"));
    setFixedSize(twips(8280), twips(5205));
    datPando = new DataControl(QStringLiteral("datPando"), this);
    datPando->setRecordSource(QStringLiteral("qryRezepteOhneMenuevorschlag"));
    // Gets no record source here, because its rows depend on the menu; LoadMenuRecipes gives it a
    // recordset.
    datMenueUndSeineRezepte = new DataControl(QStringLiteral("datMenueUndSeineRezepte"), this);

    placeTwips(caption("Menüname"), this, 120, 120, 1080, 255);   // the text needs more than its designed width here
    txtMenuename = placeTwips(edit(QStringLiteral("txtMenuename")), this, 1200, 120, 2415, 285);
    placeTwips(caption("Autor"), this, 3720, 120, 615, 255);
    txtAutor = placeTwips(edit(QStringLiteral("txtAutor")), this, 4320, 120, 2535, 285);
    // A first limit for typing; LoadMenuRecipes later applies the lengths of the menu table's own
    // fields.
    for (QLineEdit* box : {txtMenuename, txtAutor})
        KeyRules::apply(box, {KeyRule::MaxTyped{50}});

    auto* choices = placeTwips(named(new QGroupBox(QStringLiteral("Auswahl")), QStringLiteral("fraAuswahl")), this,
                       240, 480, 7935, 1575);
    buildChoices(choices);

    auto* found = placeTwips(named(new QGroupBox(QStringLiteral("Gefundene Rezepte")), QStringLiteral("fraWineOverview")),
                     this, 240, 2160, 3615, 2295);
    lblKeineRezepte = placeTwips(named(new QLabel(QStringLiteral("Es wurden keine Rezepte gefunden. Auswahl ist nicht möglich.")),
                               QStringLiteral("lblKeineRezepte")), found, 240, 600, 3135, 1215);
    lblKeineRezepte->setWordWrap(true);
    lblKeineRezepte->setStyleSheet(QStringLiteral("color: #800000;"));
    lblKeineRezepte->hide();   // shown in the grid's place when no recipe is found
    grdMenueVorschlag = placeTwips(named(new DBGrid, QStringLiteral("grdMenueVorschlag")), found, 120, 240, 3375, 1935);
    cmdRezeptZuMenuevorschlag = placeTwips(button(QStringLiteral("cmdRezeptZuMenuevorschlag"), ">"), this, 3960, 2880, 495, 375);
    cmdRezeptAbwahl = placeTwips(button(QStringLiteral("cmdRezeptAbwahl"), "<"), this, 3960, 3600, 495, 375);
    auto* assigned = placeTwips(named(new QGroupBox(QStringLiteral("Diesem Menü zugewiesene Rezepte")),
                              QStringLiteral("fraZugewiesen")), this, 4560, 2160, 3615, 2295);
    DBGrid1 = placeTwips(named(new DBGrid, QStringLiteral("DBGrid1")), assigned, 120, 240, 3375, 1935);
    // Both grids get the same columns and are read-only, so assignments change through the add and
    // remove commands and not by typing into a cell.
    for (auto [grid, data] : {std::pair{grdMenueVorschlag, datPando}, std::pair{DBGrid1, datMenueUndSeineRezepte}}) {
        grid->setDataSource(data);
        selectionpage::AddColumns(grid, kColumns);
        grid->setAllowUpdate(false);
        grid->setRecordSelectors(true);
    }
    cmdExit = placeTwips(button(QStringLiteral("cmdExit"), "&Zurück"), this, 3120, 4680, 2295, 375);
    for (QGroupBox* frame : {choices, found, assigned})
        placed::KeepInsideFrame(*frame);

    const QList<QWidget*> order{txtMenuename, txtAutor, cboAuswahl[0], cboAuswahl[1], cboAuswahl[2], cboAuswahl[3],
                                cboAuswahl[4], chkAuswahlAlle, grdMenueVorschlag, cmdRezeptZuMenuevorschlag,
                                cmdRezeptAbwahl, DBGrid1, cmdExit};
    // setTabOrder places its second widget right after its first, so the chain has to be built
    // pair by pair from the front.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    connectHandlers();
}

void frmMenue::connectHandlers()
{
    // AddRecipeToMenu handles its own AppError, so the reload also follows a refused assignment
    // and the grid shows what is really stored.
    connect(cmdRezeptZuMenuevorschlag, &QPushButton::clicked, this, [this] {
        MousePointer::Set(MousePointer::Hourglass);
        AddRecipeToMenu();
        LoadMenuRecipes();
        MousePointer::Set(MousePointer::Default);
    });
    connect(grdMenueVorschlag, &DBGrid::DblClick, this, [this] {
        AddRecipeToMenu();
        LoadMenuRecipes();
        MousePointer::Set(MousePointer::Default);
    });
    connect(cmdRezeptAbwahl, &QPushButton::clicked, this, [this] {
        RemoveRecipeFromMenu();
        LoadMenuRecipes();
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
    // Leaving either box saves both, since SaveMenuHeader compares name and author together.
    formcontrols::onFocusOut(txtMenuename, [this] { SaveMenuHeader(); });
    formcontrols::onFocusOut(txtAutor, [this] { SaveMenuHeader(); });
}

void frmMenue::buildChoices(QWidget* frame)
{
    for (int i = 0; i < 5; ++i) {
        const Filter& f = kFilters[i];
        placeTwips(caption(f.label), frame, f.left, f.top - 240, 2175, 240);
        cboAuswahl[i] = placeTwips(named(new ComboBox, QString::fromLatin1(f.name)), frame, f.left, f.top, 2175, 315);
        connect(cboAuswahl[i], &ComboBox::Click, this, [this, i] { cboAuswahl_Click(i); });
    }
    chkAuswahlAlle = placeTwips(named(new QCheckBox(QStringLiteral("Alle zeigen")), QStringLiteral("chkAuswahlAlle")), frame,
                        5520, 1080, 1500, 255);
    chkAuswahlAlle->setChecked(true);
    // clicked comes from the user and not from setChecked(), so neither the tick set above nor the
    // one removed in cboAuswahl_Click starts this handler.
    connect(chkAuswahlAlle, &QCheckBox::clicked, this, [this] { chkAuswahlAlle_Click(); });
}

// Both controls need the database path before they are used, but the candidates alone are opened
// now; the menu's recipes follow on activation.
void frmMenue::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    for (DataControl* data : {datPando, datMenueUndSeineRezepte})
        data->setDatabaseName(basConstants::gsDBPath);
    ResumeNext([&] { datPando->Refresh(); }, "menu candidates");
}

void frmMenue::Form_Activate()
{
    DoEvents(this);
    // Without candidates the notice takes the grid's place and the add button is switched off.
    if (!db::HasRows(datPando->Recordset())) {
        grdMenueVorschlag->hide();
        lblKeineRezepte->show();
        cmdRezeptZuMenuevorschlag->setEnabled(false);
    }
    FillSelectionCombos();
    LoadMenuRecipes();
    txtMenuename->setFocus(Qt::OtherFocusReason);
    txtMenuename->selectAll();
    MousePointer::Set(MousePointer::Default);
}

// Closing by the window's close box keeps a name or author typed just
// before, as leaving the box or "Zurück" does.
void frmMenue::Form_Unload(int&)
{
    SaveMenuHeader();
}

void frmMenue::FillSelectionCombos()
{
    // Same order as kFilters: occasion, country, course, taste, category.
    DataControl* const sources[5] = {m_owner.datRezeptAnlass, m_owner.datHerkunftsland, m_owner.datServierfolge,
                                     m_owner.datInhalte, m_owner.datRezeptGeschmack};
    // The first name of each pair is the field shown in the list, the second the key that goes
    // into the query.
    const std::pair<const char*, const char*> fields[5] = {{"RezeptAnlass", "RezeptAnlassID"}, {"Land", "LandID"},
                                                           {"Gang", "GangID"}, {"RezeptInhalt", "RezeptInhaltID"},
                                                           {"RezeptGeschmack", "RezeptGeschmackID"}};
    // Filling can change a list's selection; while the flag is set cboAuswahl_Click returns at
    // once, so no query runs for a choice the user did not make.
    m_clearing = true;
    for (int i = 0; i < 5; ++i)
        keyedlist::Fill(cboAuswahl[i], m_keys[i],
                        {sources[i], QString::fromLatin1(fields[i].first), QString::fromLatin1(fields[i].second)}, true);
    m_clearing = false;
    MousePointer::Set(MousePointer::Default);
}

// Opens the query and hands its rows to the candidate grid. An invalid key means a query without a
// parameter, as "Alle zeigen" uses. The recordset is replaced last, so if the query fails to open,
// the rows shown before stay.
void frmMenue::showCandidates(const QString& query, const QVariant& key)
{
    ResumeNext([&] {
        db::QueryDef q = datPando->Database().QueryDefs(query);
        if (key.isValid())
            q.setParameter(QStringLiteral("SelectedParameterID"), key);
        datPando->setRecordset(q.OpenRecordset(db::dbOpenDynaset));
    }, "menu candidates");
}

// One lookup value filters at a time: the other lists and "Alle zeigen" clear.
void frmMenue::cboAuswahl_Click(int index)
{
    DoEvents(this);
    // An index below 0 means nothing is selected, so there is no key to filter by.
    if (m_clearing || cboAuswahl[index]->ListIndex() < 0)
        return;
    MousePointer::Set(MousePointer::Hourglass);
    // Resetting the other lists may raise their Click too; the flag keeps those calls from
    // replacing the candidates.
    m_clearing = true;
    for (int i = 0; i < 5; ++i)
        if (i != index)
            cboAuswahl[i]->setListIndex(-1);
    chkAuswahlAlle->setChecked(false);
    m_clearing = false;
    // A choice in list 2 clears lists 0, 1, 3 and 4 and runs the ServierIDParam query with the key
    // that m_keys[2] holds for the selected line.
    showCandidates(QString::fromLatin1(kFilters[index].query), keyedlist::SelectedKey(cboAuswahl[index], m_keys[index]));
    MousePointer::Set(MousePointer::Default);
}

void frmMenue::chkAuswahlAlle_Click()
{
    DoEvents(this);
    // Taking the tick away changes nothing: the candidates stay until a list is chosen or the box
    // is ticked again.
    if (!chkAuswahlAlle->isChecked())
        return;
    m_clearing = true;
    for (ComboBox* list : cboAuswahl)
        list->setListIndex(-1);
    m_clearing = false;
    showCandidates(QStringLiteral("qryRezepteOhneMenuevorschlag"), QVariant());
    MousePointer::Set(MousePointer::Default);
}

// Shows the owner's current menu: its recipes in the right grid, its name and author in the boxes.
// The boxes are overwritten with the stored text, so typed text must have gone through
// SaveMenuHeader before.
void frmMenue::LoadMenuRecipes()
{
    // A menu id of 0 stands for no menu. It becomes an invalid QVariant, which is passed on as the
    // query's parameter and leaves both boxes empty below.
    const QVariant menu = m_owner.currentMenuId() ? QVariant(m_owner.currentMenuId()) : QVariant();
    ResumeNext([&] {
        db::QueryDef q = datMenueUndSeineRezepte->Database().QueryDefs(QStringLiteral("qryMenue_MenueIDParam"));
        q.setParameter(QStringLiteral("SelectedParameterID"), menu);
        datMenueUndSeineRezepte->setRecordset(q.OpenRecordset(db::dbOpenDynaset));
    }, "recipes of the menu");
    // The boxes take no more than the menu's fields hold; a longer text
    // another program wrote is shown whole.
    ResumeNext([&] {
        fieldlimits::Apply(datMenueUndSeineRezepte->Database(), QStringLiteral("tblMenue"),
                           {{txtAutor, QStringLiteral("Autor")}, {txtMenuename, QStringLiteral("Menuname")}});
    }, "menu text limits");
    // Set after the limits, because a stored text may be longer than they allow.
    fieldlimits::ShowWhole(txtAutor, m_owner.datMenues->Recordset() && menu.isValid()
                                         ? m_owner.datMenues->Recordset().value(QStringLiteral("Autor")).toString()
                                         : QString());
    fieldlimits::ShowWhole(txtMenuename, menu.isValid()
                                             ? m_owner.datMenues->Recordset().value(QStringLiteral("Menuname")).toString()
                                             : QString());
    MousePointer::Set(MousePointer::Default);
}

// 3021 no menu or no candidate to assign, 3022 the menu holds the recipe already.
void frmMenue::AddRecipeToMenu()
{
    // An empty candidate list gets its own message with a hint and does not reach the error
    // handling below.
    if (!db::HasRows(datPando->Recordset())) {
        Dialogs::MsgBox(QStringLiteral("Es wurden keine Rezepte gefunden. \rKreuzen Sie 'Alle anzeigen' an, "
                                       "oder geben Sie neue Rezepte ein."),
                        Msg::Information, basVelunda::MainCaption());
        return;
    }
    try {
        const qint64 menu = m_owner.currentMenuId();
        const db::Recordset candidate = datPando->Recordset();
        // Rows exist here, but the position may still be before the first or after the last one.
        // That case and a missing menu are thrown as 3021, so they share the message in the catch
        // block.
        if (!menu || candidate.IsBOF() || candidate.IsEOF())
            throw AppError(3021, QStringLiteral("Kein aktueller Datensatz."));
        // The assignment is written through the database of the owner's control. A recipe already
        // in the menu comes back as 3022.
        basRezept::AssignRecipe(m_owner.datPando()->Database(), menu, candidate.value(QStringLiteral("RezeptID")));
    } catch (const AppError& e) {
        // Every AppError is recorded, but only 3021 and 3022 bring a message; other numbers are
        // seen in the record alone.
        errortrace::Record(lcServices(), e.number(), e.description(), "recipe assigned to menu");
        if (e.number() == 3021)
            inform("Keinen Eintrag gefunden.");
        else if (e.number() == 3022)
            inform("Dieses Rezept haben Sie bereits zugewiesen.");
        MousePointer::Set(MousePointer::Default);
    }
}

// Deletes the current row of the recordset that LoadMenuRecipes opened, so the row marked in the
// right grid decides which recipe goes.
void frmMenue::RemoveRecipeFromMenu()
{
    if (!db::HasRows(datMenueUndSeineRezepte->Recordset())) {
        inform("Es sind keine Rezepte zugewiesen.");
        return;
    }
    try {
        const db::Recordset rs = datMenueUndSeineRezepte->Recordset();
        if (rs.IsBOF() || rs.IsEOF())
            throw AppError(3021, QStringLiteral("Kein aktueller Datensatz."));
        datMenueUndSeineRezepte->Delete();
        // The rows are read again before the count below, so the message about the last recipe
        // rests on what is left in the database.
        datMenueUndSeineRezepte->Requery();
    } catch (const AppError& e) {
        errortrace::Record(lcServices(), e.number(), e.description(), "recipe removed from menu");
        if (e.number() == 3021)
            inform("Entfernen nicht möglich.");
        // Leaves before the last check, so a failed removal is not followed by the message about
        // the last recipe.
        return;
    }
    if (!db::HasRows(datMenueUndSeineRezepte->Recordset()))
        inform("Sie haben das letzte Rezept abgewählt.");
}

// Writes name and author into the menu row when they differ from what is
// stored (letter case counts); the recipe form's list shows them at once.
void frmMenue::SaveMenuHeader()
{
    // Without a current menu there is no row to write to, and the typed text is not stored.
    if (!m_owner.currentMenuId())
        return;
    DataControl* menus = m_owner.datMenues;
    const std::pair<QLineEdit*, const char*> boxes[2] = {{txtAutor, "Autor"}, {txtMenuename, "Menuname"}};
    // Name and author are written separately, each in its own ResumeNext, so an error with one
    // does not keep the other from being saved.
    for (const auto& [box, field] : boxes) {
        const QString text = box->text();
        ResumeNext([&] {
            db::Recordset rs = menus->Recordset();
            // The return leaves the lambda, not the method: with an unchanged author the loop
            // still goes on to the name. "Ostern" against "ostern" counts as a change and is
            // written.
            if (rs.value(QString::fromLatin1(field)).toString() == text)
                return;
            rs.Edit();
            rs.setValue(QString::fromLatin1(field), text);
            rs.Update();
        }, "menu name and author");
    }
    ResumeNext([&] { m_owner.grdMenueListe->Refresh(); });
}
