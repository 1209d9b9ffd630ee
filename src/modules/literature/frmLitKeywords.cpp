/*
 * Runs the dialog that keeps the keyword list and links keywords to a title. Two data controls
 * feed the two grids: datStichworte holds all keywords, datStichworteZuLiteratur those of the
 * title current in the owner form. The dialog stores no title of its own; LoadAssignedKeywords
 * asks the owner for it each time and reopens the right list. Handlers that change the keyword
 * list or add an assignment end by reloading that list, so both sides stay in step.
 */
#include "modules/literature/frmLitKeywords.h"

#include "modules/literature/frmLiteratur.h"

#include "services/records/AddRow.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/kit/ModuleFormControls.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/records/WriteTogether.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/AppError.h"
#include "platform/ErrorTrace.h"
#include "platform/db/Database.h"
#include "platform/db/RecordsetRows.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formcontrols;
using basVelunda::ResumeNext;

namespace {

void inform(const QString& text, const QString& title)
{
    Dialogs::MsgBox(text, Msg::Information, title);
}

} // namespace

frmLitKeywords::frmLitKeywords(frmLiteratur& owner, QWidget* parent) : Form(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("frmLitKeywords"));
    SetCaption(QStringLiteral("Stichworte bearbeiten und zuweisen"));
    setFixedSize(twips(7470), twips(5220));
    // The data controls come before the grids, because the builders below attach each grid to its
    // control.
    datStichworte = new DataControl(QStringLiteral("datStichworte"), this);
    datStichworte->setRecordSource(QStringLiteral("qryStichworte"));
    datStichworteZuLiteratur = new DataControl(QStringLiteral("datStichworteZuLiteratur"), this);

    auto* g = new QGridLayout(this);
    g->addWidget(buildKeywordList(), 0, 0, 2, 1);

    auto* middle = new QVBoxLayout;
    cmdAddKeyword = button(QStringLiteral("cmdAddKeyword"), ">");
    cmdRemove = button(QStringLiteral("cmdRemove"), "<");
    middle->addStretch();
    middle->addWidget(cmdAddKeyword);
    middle->addWidget(cmdRemove);
    middle->addStretch();
    g->addLayout(middle, 0, 1, 2, 1);

    buildTitle(g);
    cmdExit = button(QStringLiteral("cmdExit"), "Zurück");
    g->addWidget(cmdExit, 2, 0, 1, 3, Qt::AlignHCenter);
    g->setRowStretch(1, 1);
    SetCancelButton(cmdExit);
    // Comes last, since it connects widgets that the builders create.
    connectHandlers();
}

// The list of all keywords with its two buttons, at the left.
QGroupBox* frmLitKeywords::buildKeywordList()
{
    auto* all = named(new QGroupBox(QStringLiteral("Gesamtliste aller Stichworte")), QStringLiteral("Frame1"));
    auto* a = new QGridLayout(all);
    grdStichworte = named(new DBGrid, QStringLiteral("grdStichworte"));
    grdStichworte->setDataSource(datStichworte);
    selectionpage::AddColumns(grdStichworte, {{"Stichwort", "Stichwort"}});
    // Keywords are renamed right in the grid; grdStichworte_LostFocus stores the change.
    grdStichworte->setAllowUpdate(true);
    cmdNeu = button(QStringLiteral("cmdNeu"), "Neues Stichwort");
    cmdDelete = button(QStringLiteral("cmdDelete"), "Stichwort löschen");
    // The keyword takes the list's whole width.
    grdStichworte->horizontalHeader()->setStretchLastSection(true);
    a->addWidget(grdStichworte, 0, 0);
    // The dialog's width is fixed: the two buttons stand one above the other,
    // each with room for its caption.
    for (QPushButton* b : {cmdNeu, cmdDelete})
        b->setMinimumWidth(b->sizeHint().width());
    a->addWidget(cmdNeu, 1, 0);
    a->addWidget(cmdDelete, 2, 0);
    return all;
}

// The chosen title and its keywords, at the right.
void frmLitKeywords::buildTitle(QGridLayout* g)
{
    auto* title = named(new QGroupBox(QStringLiteral("Ausgewählter Titel")), QStringLiteral("fraTitel"));
    auto* t = new QVBoxLayout(title);
    txtDefaultFeld = edit(QStringLiteral("txtDefaultFeld"));
    txtAutor = edit(QStringLiteral("txtAutor"));
    for (QLineEdit* box : {txtDefaultFeld, txtAutor})
        box->setReadOnly(true);
    t->addWidget(caption("Titel"));
    t->addWidget(txtDefaultFeld);
    t->addWidget(caption("Autor"));
    t->addWidget(txtAutor);
    g->addWidget(title, 0, 2);
    auto* assigned = named(new QGroupBox(QStringLiteral("Zugewiesene Stichworte")), QStringLiteral("Frame2"));
    DBGrid1 = named(new DBGrid, QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(datStichworteZuLiteratur);
    selectionpage::AddColumns(DBGrid1, {{"Stichwort", "Stichwort"}});
    // The right list shows shared keywords, so renaming is left to the left list, where it is
    // meant for all titles.
    DBGrid1->setAllowUpdate(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(assigned))->addWidget(DBGrid1);
    g->addWidget(assigned, 1, 2);
}

void frmLitKeywords::connectHandlers()
{
    connect(cmdNeu, &QPushButton::clicked, this, [this] { cmdNeu_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdAddKeyword, &QPushButton::clicked, this, [this] { cmdAddKeyword_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
    // Leaving the grid is the moment an edited keyword is written; there is no save button.
    formcontrols::onFocusOut(grdStichworte, [this] { grdStichworte_LostFocus(); });
}

void frmLitKeywords::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    // Both controls need the database path before the first Refresh and before
    // LoadAssignedKeywords, which opens its query through the database of datStichworte.
    for (DataControl* data : {datStichworte, datStichworteZuLiteratur})
        data->setDatabaseName(basConstants::gsDBPath);
    ResumeNext([&] { datStichworte->Refresh(); }, "keyword list");
    // The title shows before the dialog does: its boxes are sized for it.
    LoadAssignedKeywords();
}

// Reloads on each activation, so a title changed in the owner form meanwhile is shown with its own
// keywords.
void frmLitKeywords::Form_Activate()
{
    LoadAssignedKeywords();
    MousePointer::Set(MousePointer::Default);
}

// Fills the right side for the owner's current title. The query needs the title's ID as a
// parameter, so its recordset is opened here and handed to the data control instead of coming from
// a record source. The two text boxes are not bound and are copied from the owner's record at the
// same time.
void frmLitKeywords::LoadAssignedKeywords()
{
    const qint64 id = m_owner.currentLitId();
    ResumeNext([&] {
        db::QueryDef q = datStichworte->Database().QueryDefs(QStringLiteral("qryStichworteZuLiteratur_ParameterID"));
        q.setParameter(QStringLiteral("SelectedParameterID"), id);
        datStichworteZuLiteratur->setRecordset(q.OpenRecordset(db::dbOpenDynaset));
    }, "assigned keywords");
    txtAutor->setText(m_owner.CurrentValue(QStringLiteral("Autor")).toString());
    txtDefaultFeld->setText(m_owner.CurrentValue(QStringLiteral("Titel")).toString());
    MousePointer::Set(MousePointer::Default);
}

// The new keyword becomes the current row, its text open for typing. The
// list is sorted, so it is found by its key: the last row is some other
// keyword, and typing there would rename it for every title.
void frmLitKeywords::cmdNeu_Click()
{
    // Stays null when a step of storing fails, which the code below takes as "nothing was added".
    QVariant key;
    ResumeNext([&] {
        datStichworte->AddNew();
        datStichworte->Recordset().setValue(QStringLiteral("Stichwort"), QStringLiteral("Neues Stichwort"));
        datStichworte->Update();
        // Read before the Requery below, because the rebuilt list no longer stands on the new row.
        key = datStichworte->Recordset().value(QStringLiteral("StichwortID"));
    }, "new keyword");
    ResumeNext([&] { datStichworte->Requery(); });
    if (key.isNull()) {
        // Not stored: nothing to open for typing.
        ResumeNext([&] { datStichworte->MoveLast(); });
        grdStichworte->setFocus(Qt::OtherFocusReason);
        return;
    }
    ResumeNext([&] { datStichworte->FindFirst(QStringLiteral("[StichwortID] = %1").arg(key.toLongLong())); });
    grdStichworte->setFocus(Qt::OtherFocusReason);
    // The column is set first, since currentIndex() in the next line decides which cell opens for
    // typing.
    grdStichworte->setCol(0);
    grdStichworte->edit(grdStichworte->currentIndex());
}

void frmLitKeywords::grdStichworte_LostFocus()
{
    // Focus also leaves the grid without an edit; then there is nothing to write or reload.
    if (!datStichworte->isDirty())
        return;
    ResumeNext([&] { datStichworte->UpdateRecord(); }, "edited keyword");
    // The renamed keyword may be among the title's own, and the right list would still show the
    // old text.
    LoadAssignedKeywords();
}

void frmLitKeywords::cmdDelete_Click()
{
    if (!db::HasRows(datStichworte->Recordset()))
        return;
    // Text and key are read before the question, so the row named in it is the row deleted
    // afterwards.
    const QVariant word = datStichworte->Recordset().value(QStringLiteral("Stichwort"));
    const QVariant key = datStichworte->Recordset().value(QStringLiteral("StichwortID"));
    const QString question =
        QStringLiteral("Wenn Sie dieses Stichwort löschen, wird es auch in allen Literaturzuweisungen gelöscht.\r\r"
                       "Wollen Sie dieses Stichwort wirklich löschen:    '")
        + word.toString() + QLatin1Char('\'');
    // Any answer other than Yes, closing the box included, leaves the keyword in place.
    if (Dialogs::MsgBox(question, Msg::YesNo + Msg::Question, basVelunda::MainCaption()) != Msg::Yes)
        return;
    const db::Database d = datStichworte->Database();
    // The assignments go first and the keyword second, so no assignment is left pointing to a
    // keyword that is gone.
    basVelunda::WriteTogether(d, [&] {
        db::QueryDef kill = d.QueryDefs(QStringLiteral("qryStichworteZuLiteratur_PARAMETER_KILL"));
        kill.setParameter(QStringLiteral("SelectedParameterID"), key);
        kill.Execute();
        // The key passes through toLongLong, so only a number can get into the SQL text.
        d.Execute(QStringLiteral("DELETE FROM tblStichworte WHERE StichwortID = ") + QString::number(key.toLongLong()));
    });
    ResumeNext([&] { datStichworte->Requery(); });
    // The deleted keyword may have been the last one, and an empty list has no row to move to.
    if (db::HasRows(datStichworte->Recordset()))
        ResumeNext([&] { datStichworte->MoveLast(); });
    grdStichworte->setFocus(Qt::OtherFocusReason);
    // The title may just have lost this keyword.
    LoadAssignedKeywords();
}

// ">": the keyword current in the list joins the title's keywords; a
// keyword the title has already is refused by the database (3022).
void frmLitKeywords::cmdAddKeyword_Click()
{
    if (!db::HasRows(datStichworte->Recordset())) {
        inform(QStringLiteral("Es wurden keine Stichworte gefunden. \rLegen Sie zuerst neue Stichworte an."),
               QString());
        return;
    }
    // An ID of 0 means that the owner has no current title; the check below stops there, as it
    // does for a missing keyword key.
    const qint64 title = m_owner.currentLitId();
    QVariant keyword;
    ResumeNext([&] { keyword = datStichworte->Recordset().value(QStringLiteral("StichwortID")); });
    if (!title || keyword.isNull()) {
        inform(QStringLiteral("Keinen Eintrag gefunden."), basVelunda::MainCaption());
        return;
    }
    try {
        // The link row is written through the owner's database, with the title's ID and the
        // keyword's ID as its only given values.
        db::Recordset rs =
            m_owner.datPando()->Database().QueryDefs(QStringLiteral("qryStichworteZuLiteratur")).OpenRecordset(db::dbOpenDynaset);
        basVelunda::AddRow(rs, {{QStringLiteral("LitID"), title}, {QStringLiteral("StichwortID"), keyword}});
    } catch (const AppError& e) {
        errortrace::Record(lcServices(), e.number(), e.description(), "keyword assigned");
        // A duplicate is explained to the user and then goes on to the reload, which shows the
        // keyword already in the list. Other errors are recorded and end the handler without a
        // message.
        if (e.number() == 3022)
            inform(QStringLiteral("Dieses Stichwort haben Sie bereits zugewiesen."), basVelunda::MainCaption());
        else
            return;
    }
    LoadAssignedKeywords();
}

void frmLitKeywords::cmdRemove_Click()
{
    // Checked first, because Delete works on the current row and an empty list has none.
    if (!db::HasRows(datStichworteZuLiteratur->Recordset())) {
        inform(QStringLiteral("Es sind keine Stichworte zugewiesen."), basVelunda::MainCaption());
        return;
    }
    // Takes away the row current in the right list without asking, as ">" can assign the keyword
    // again.
    ResumeNext([&] { datStichworteZuLiteratur->Delete(); }, "assignment removed");
    ResumeNext([&] { datStichworteZuLiteratur->Requery(); });
    // Asked again after the Requery, so the message comes exactly when the last keyword has gone.
    if (!db::HasRows(datStichworteZuLiteratur->Recordset()))
        inform(QStringLiteral("Sie haben das letzte Stichwort abgewählt."), basVelunda::MainCaption());
}
