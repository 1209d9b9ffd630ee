/*
 * Shows the menu that is current in the recipe form, without letting it be changed, and opens one
 * of its recipes on request. The constructor only lays out and wires the controls; Form_Load sets
 * the database name, and Form_Activate then has LoadMenuRecipes fill the grid and the two header
 * boxes. That order matters, because the query is fetched through the data control's own database.
 * Grid and button share that data control: its current record decides which recipe
 * cmdRezeptAnzeigen_Click hands to the owner. The owner is held by reference and must outlive this
 * form.
 */
#include "modules/recipes/frmMenueDetails.h"

#include "modules/recipes/frmRecipe.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/kit/ModuleFormControls.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/db/Database.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace formcontrols;
using basVelunda::ResumeNext;

frmMenueDetails::frmMenueDetails(frmRecipe& owner, QWidget* parent) : Form(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("frmMenueDetails"));
    SetCaption(QStringLiteral("Rezepte - Menüs"));
    setFixedSize(twips(8250), twips(5115));
    datMenueUndSeineRezepte = new DataControl(QStringLiteral("datMenueUndSeineRezepte"), this);
    auto* menu = placeTwips(named(new QGroupBox(QStringLiteral("Bestandteile dieses Menüs")), QStringLiteral("fraMenu")),
                    this, 120, 120, 7935, 4215);
    placeTwips(caption("Menüname"), menu, 240, 360, 975, 255);
    txtMenuename = placeTwips(edit(QStringLiteral("txtMenuename")), menu, 1320, 360, 2535, 285);
    placeTwips(caption("Autor"), menu, 4560, 360, 615, 255);
    txtAutor = placeTwips(edit(QStringLiteral("txtAutor")), menu, 5160, 360, 2535, 285);
    for (QLineEdit* box : {txtMenuename, txtAutor}) {
        box->setReadOnly(true);
        box->setStyleSheet(QStringLiteral("background-color: #c0c0c0;"));
    }
    DBGrid1 = placeTwips(named(new DBGrid, QStringLiteral("DBGrid1")), menu, 240, 840, 7455, 3135);
    DBGrid1->setDataSource(datMenueUndSeineRezepte);
    selectionpage::AddColumns(DBGrid1, {{"Menüfolge", "ServierFolge", 1800}, {"Rezeptname", "Rezeptname", 3000},
                                        {"Geschmack", "RezeptInhalt", 1800}});
    // A dynaset can be written to, so the grid itself has to refuse edits to keep the recipes
    // read-only here.
    DBGrid1->setAllowUpdate(false);
    DBGrid1->setRecordSelectors(true);
    cmdRezeptAnzeigen = placeTwips(button(QStringLiteral("cmdRezeptAnzeigen"), "Markiertes Rezept anzeigen"), this,
                           1200, 4560, 2655, 375);
    // Off until Form_Activate has loaded the menu and counted at least one recipe.
    cmdRezeptAnzeigen->setEnabled(false);
    cmdExit = placeTwips(button(QStringLiteral("cmdExit"), "&Zurück"), this, 3960, 4560, 2655, 375);
    auto* title = named(new QLabel(QStringLiteral("Menüzusammenstellung"), this), QStringLiteral("lblFormTitle"));
    title->hide();
    SetCancelButton(cmdExit);
    QWidget::setTabOrder(txtMenuename, txtAutor);
    QWidget::setTabOrder(txtAutor, DBGrid1);
    QWidget::setTabOrder(DBGrid1, cmdRezeptAnzeigen);
    QWidget::setTabOrder(cmdRezeptAnzeigen, cmdExit);
    connect(cmdRezeptAnzeigen, &QPushButton::clicked, this, [this] { cmdRezeptAnzeigen_Click(); });
    // The double click does not depend on the button being enabled, so the handler has to check
    // for a current recipe itself.
    connect(DBGrid1, &DBGrid::DblClick, this, [this] { cmdRezeptAnzeigen_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmMenueDetails::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    datMenueUndSeineRezepte->setDatabaseName(basConstants::gsDBPath);
}

void frmMenueDetails::Form_Activate()
{
    DoEvents(this);
    LoadMenuRecipes();
    ResumeNext([&] {
        if (datMenueUndSeineRezepte->Recordset().RecordCount() > 0)
            cmdRezeptAnzeigen->setEnabled(true);
    });
    MousePointer::Set(MousePointer::Default);
}

void frmMenueDetails::LoadMenuRecipes()
{
    const qint64 menu = m_owner.currentMenuId();
    ResumeNext([&] {
        db::QueryDef q = datMenueUndSeineRezepte->Database().QueryDefs(QStringLiteral("qryMenue_MenueIDParam"));
        // Key 0 stands for "no menu" and goes to the query as null: menu 12 passes 12, menu 0
        // passes an empty QVariant.
        q.setParameter(QStringLiteral("SelectedParameterID"), menu ? QVariant(menu) : QVariant());
        datMenueUndSeineRezepte->setRecordset(q.OpenRecordset(db::dbOpenDynaset));
    }, "recipes of the menu");
    // Declared outside the block and written to the boxes in any case, so without a menu both are
    // emptied and do not keep the previous menu's name and author.
    QString author, name;
    ResumeNext([&] {
        if (!menu)
            return;
        // Name and author come from the owner's menu cursor, not from the query above, so that
        // cursor must still stand on the menu whose key was read.
        author = m_owner.datMenues->Recordset().value(QStringLiteral("Autor")).toString();
        name = m_owner.datMenues->Recordset().value(QStringLiteral("Menuname")).toString();
    });
    txtAutor->setText(author);
    txtMenuename->setText(name);
    MousePointer::Set(MousePointer::Default);
}

void frmMenueDetails::cmdRezeptAnzeigen_Click()
{
    MousePointer::Set(MousePointer::Hourglass);
    QVariant recipe;
    ResumeNext([&] {
        const db::Recordset rs = datMenueUndSeineRezepte->Recordset();
        // The order counts: a missing recordset ends the test before it is asked for anything, and
        // at BOF or EOF there is no current record to read a key from. In these cases recipe stays
        // null and the message below follows.
        if (rs && rs.RecordCount() > 0 && !rs.IsBOF() && !rs.IsEOF())
            recipe = rs.value(QStringLiteral("rezeptid"));
    });
    if (recipe.isNull()) {
        Dialogs::MsgBox(QStringLiteral("Noch keine Rezepte zugewiesen."), Msg::Information, basVelunda::MainCaption());
        // This path returns early, so it has to take back the hourglass itself.
        MousePointer::Set(MousePointer::Default);
        return;
    }
    m_owner.ShowRecipeDetails(recipe, this);
    MousePointer::Set(MousePointer::Default);
}
