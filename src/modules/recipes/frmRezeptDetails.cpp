/*
 * Builds a fixed-size dialog that shows one recipe in read-only boxes and can print it. The boxes
 * are bound to datPando, which has no records until LoadRecipeById gives it a recordset. The key
 * arrives as text in a label that belongs to the caller; the dialog holds only a reference and
 * reads it on load and again on each activation. The label must therefore outlive the dialog and
 * keep its text while the dialog is open.
 */
#include "modules/recipes/frmRezeptDetails.h"

#include "modules/recipes/basRezeptReports.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/records/ResumeNext.h"
#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formcontrols;
using basVelunda::ResumeNext;

frmRezeptDetails::frmRezeptDetails(const QLabel& handOver, QWidget* parent) : Form(parent), m_handOver(handOver)
{
    setObjectName(QStringLiteral("frmRezeptDetails"));
    SetCaption(QStringLiteral("Rezepte"));
    // A twip is 1/1440 inch. At 96 dpi 15 twips make one pixel, so this size corresponds to 548 by
    // 346 pixels.
    setFixedSize(twips(8220), twips(5190));
    // No record source of its own: a recipe that is not found shows nothing.
    datPando = new DataControl(QStringLiteral("datPando"), this);

    auto* outer = new QVBoxLayout(this);
    auto* box = named(new QGroupBox(QStringLiteral("Rezeptdetails")), QStringLiteral("fraDetails"));
    outer->addWidget(box, 1);
    auto* g = new QGridLayout(box);
    // A field column takes two grid columns, caption and box. The fields of column 1 therefore lie
    // in grid columns 2 and 3, and the units go into column 4.
    const fieldpage::Controls left = fieldpage::build(g, datPando, {
        {.caption = "Name", .name = "txtRezeptname", .field = "Rezeptname", .row = 0, .maxLength = 0, .readOnly = true},
        {.caption = "Autor", .name = "txtAutor", .field = "RezeptAutor", .row = 1, .maxLength = 0, .readOnly = true},
        {.caption = "Zutaten für", .name = "txtPersonenZahl", .field = "PersonenZahl", .row = 0, .column = 1,
         .maxLength = 0, .readOnly = true},
        {.caption = "Zubereitungsdauer", .name = "txtDauer", .field = "Dauer", .row = 1, .column = 1, .maxLength = 0,
         .readOnly = true},
    });
    g->addWidget(caption("Personen"), 0, 4);
    g->addWidget(caption("Stunden"), 1, 4);
    auto* text = named(new QGroupBox(QStringLiteral("Zutaten und Zubereitung")), QStringLiteral("fraZutaten"));
    auto* zutaten = named(new QPlainTextEdit, QStringLiteral("txtZutaten"));
    zutaten->setReadOnly(true);
    zutaten->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(text))->addWidget(zutaten);
    // This box is made by hand and not by fieldpage::build, so it needs its own binding to the
    // record.
    datPando->bind(zutaten, QStringLiteral("Zutatentext"));
    g->addWidget(text, 2, 0, 1, 2);
    auto* lookups = new QGridLayout;
    g->addLayout(lookups, 2, 2, 1, 3, Qt::AlignTop);
    fieldpage::build(lookups, datPando, {
        {.caption = "Anlaß", .name = "txtAnlass", .field = "RezeptAnlass", .row = 0, .maxLength = 0, .readOnly = true},
        {.caption = "Herkunftsland", .name = "txtLand", .field = "Land", .row = 1, .maxLength = 0, .readOnly = true},
        {.caption = "Menüfolge", .name = "txtServierFolge", .field = "ServierFolge", .row = 2, .maxLength = 0,
         .readOnly = true},
        {.caption = "Geschmacksrichtung", .name = "txtInhalt", .field = "RezeptInhalt", .row = 3, .maxLength = 0,
         .readOnly = true},
        {.caption = "Kategorie", .name = "txtGeschmack", .field = "RezeptGeschmack", .row = 4, .maxLength = 0,
         .readOnly = true},
    }, fieldpage::Captions::Above);
    g->setRowStretch(2, 1);
    g->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    cmdPrint = button(QStringLiteral("cmdPrint"), "Rezept &drucken");
    cmdExit = button(QStringLiteral("cmdExit"), "&Zurück");
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExit);
    buttons->addStretch();
    outer->addLayout(buttons);
    // Enter and Escape both close the dialog; nothing in it can be edited, so there is no input to
    // lose.
    SetDefaultButton(cmdExit);
    SetCancelButton(cmdExit);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmRezeptDetails::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    // The database name must be set before LoadRecipeById, which asks datPando for its database.
    datPando->setDatabaseName(basConstants::gsDBPath);
    // The recipe shows before the viewer does: its boxes are sized for it.
    LoadRecipeById();
}

void frmRezeptDetails::Form_Activate()
{
    DoEvents(this);
    LoadRecipeById();
    MousePointer::Set(MousePointer::Default);
}

// A key that is no number or names no recipe opens an empty set, so the
// viewer never shows another recipe than the one asked for.
void frmRezeptDetails::LoadRecipeById()
{
    // The text "42" gives ok = true and the key 42. Text such as "abc", or none, gives ok = false,
    // and the query then gets a null QVariant in place of the 0 that toLongLong returns.
    bool ok = false;
    const qint64 id = m_handOver.text().trimmed().toLongLong(&ok);
    ResumeNext([&] {
        db::QueryDef q = datPando->Database().QueryDefs(QStringLiteral("qryRezepte_RezeptIDParam"));
        q.setParameter(QStringLiteral("SelectedParameterID"), ok ? QVariant(id) : QVariant());
        datPando->setRecordset(q.OpenRecordset(db::dbOpenDynaset));
    }, "recipe details");
    // This stands outside ResumeNext, so the hourglass set by the opener goes away also when the
    // query fails.
    MousePointer::Set(MousePointer::Default);
}

// The key comes from the loaded record and not from the label, so the report is for the recipe on
// screen. With an empty set id stays null and nothing is printed.
void frmRezeptDetails::cmdPrint_Click()
{
    QVariant id;
    ResumeNext([&] {
        const db::Recordset rs = datPando->Recordset();
        if (rs && !rs.IsBOF() && !rs.IsEOF())
            id = rs.value(QStringLiteral("RezeptID"));
    });
    if (id.isNull())
        return;
    basRezeptReports::PrintRecipe(id.toLongLong(), this);
}
