// frmWines: page 5, the grapes in a white and a red half: pick, add, delete.
#include "modules/winecellar/frmWines.h"

#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/records/ResumeNext.h"
#include "services/records/ShownRecord.h"
#include "services/records/WriteTogether.h"

#include "platform/db/Database.h"
#include "platform/db/QueryDef.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formcontrols;
using basVelunda::ResumeNext;

namespace {

// True only while the half stands on a grape whose fields can be read. The record set itself is
// tested first, because the calls after it need an existing one.
bool onGrape(const DataControl* data)
{
    const db::Recordset rs = data->Recordset();
    return rs && rs.RecordCount() > 0 && !rs.IsBOF() && !rs.IsEOF();
}

// How many wines name the grape.
int winesWithGrape(DataControl* data, const QVariant& grape)
{
    int count = 0;
    ResumeNext([&] {
        const db::QueryDef q = data->Database().CreateQueryDef(
            QString(), QStringLiteral("SELECT count(*) AS n FROM tblWein WHERE TraubeID = :TraubeID;"));
        q.setParameter(QStringLiteral("TraubeID"), grape);
        // A count without grouping gives exactly one row, even when no wine matches, so the first
        // column can be read without testing for an empty result.
        count = q.OpenRecordset(db::dbOpenSnapshot).value(0).toInt();
    }, "wines of a grape");
    return count;
}

} // namespace

// Each half gets its data control and colour before buildGrapeHalf runs, since that binds the
// fields and the list to half.data at once. The white half keeps the default red = false.
QWidget* frmWines::buildGrapesPage()
{
    auto* page = new QWidget;
    QVBoxLayout* outer = pageColumn(page);
    auto* info = named(new QGroupBox(QStringLiteral("Traubeninformation")), QStringLiteral("fraTraubenInfo"));
    outer->addWidget(info, 1);
    auto* halves = new QHBoxLayout(info);
    m_grapes[0].data = datTraubenWeiss;
    m_grapes[1].data = datTraubenRot;
    m_grapes[1].red = true;
    halves->addWidget(buildGrapeHalf(m_grapes[0], "Weissweintrauben", "fraWeissWein", "Weiss"), 1);
    halves->addWidget(buildGrapeHalf(m_grapes[1], "Rotweintrauben", "fraRotWein", "Rot"), 1);
    return page;
}

// The name with the list's button at its right end, the explanation below,
// "Neuer Eintrag" and "Traube löschen" at the bottom.
QGroupBox* frmWines::buildGrapeHalf(GrapeHalf& half, const char* title, const char* frameName, const char* suffix)
{
    // The suffix makes the object names of the two halves distinct: "Weiss" gives txtTraubeWeiss,
    // cboTraubenWeiss and txtTraubenWeissErlaeuterung. SSTab1_Click names the last of these as the
    // control to focus on this page, so a changed suffix has to be changed there too.
    const QString s = QString::fromLatin1(suffix);
    auto* frame = named(new QGroupBox(QString::fromUtf8(title)), QString::fromLatin1(frameName));
    auto* column = new QVBoxLayout(frame);
    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    column->addLayout(top);
    half.name = edit(QStringLiteral("txtTraube") + s);
    half.list = named(new DBCombo, QStringLiteral("cboTrauben") + s);
    half.list->setComboStyle(DBCombo::DropdownList);
    half.list->setRowSource(half.data);
    half.list->setListField(QStringLiteral("Traube"));
    half.list->setBoundColumn(QStringLiteral("TraubeID"));
    // Only the drop-down button is meant to be seen, as the bound name field beside it shows the
    // grape. The opened list therefore needs a minimum width of its own, or it would be as narrow
    // as the button.
    half.list->setFixedWidth(twips(330));
    half.list->view()->setMinimumWidth(twips(2600));
    top->addWidget(half.name, 1);
    top->addWidget(half.list);
    half.explanation = named(new QPlainTextEdit, QStringLiteral("txtTrauben") + s + QStringLiteral("Erlaeuterung"));
    half.explanation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The Tab key moves on to the next control instead of putting a tab character into the
    // explanation.
    half.explanation->setTabChangesFocus(true);
    column->addWidget(half.explanation, 1);
    half.data->bind(half.name, QStringLiteral("Traube"));
    half.data->bind(half.explanation, QStringLiteral("Erläuterung"));   // the table-style binding reads Latin-1 names
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    half.add = button(QStringLiteral("cmdNeueTraube") + s, "Neuer Eintrag");
    half.remove = button(QStringLiteral("cmdLoeschTraube") + s, "Traube löschen");
    buttons->addWidget(half.add);
    buttons->addStretch();
    buttons->addWidget(half.remove);
    // The handlers keep a reference to the half and outlive this call, so the argument has to be
    // an element of m_grapes, which lives as long as the form, and not a local copy.
    connect(half.list, &DBCombo::Click, this, [this, &half](int area) { grapeList_Click(half, area); });
    connect(half.add, &QPushButton::clicked, this, [this, &half] { newGrape(half); });
    connect(half.remove, &QPushButton::clicked, this, [this, &half] { deleteGrape(half); });
    return frame;
}

// The list's button reads the half anew from the database (the first grape
// shown); an entry shows that grape.
void frmWines::grapeList_Click(GrapeHalf& half, int area)
{
    if (area == DBCombo::AreaButton) {
        ResumeNext([&] { half.data->Refresh(); }, "grapes read again");
        return;
    }
    const QVariant grape = half.list->BoundText();
    // Nothing is chosen in the list, so there is no key to search for and the half stays on its
    // grape.
    if (grape.isNull())
        return;
    // The key is made a whole number before it goes into the search text, so key 12 gives
    // "TraubeID = 12". The search moves the data control, and the bound name and explanation
    // follow it.
    ResumeNext([&] { half.data->FindFirst(QStringLiteral("TraubeID = %1").arg(vb::CLng(grape))); }, "find grape");
}

// "Neuer Weisswein" or "Neuer Rotwein", stored at once and shown with its
// name selected, so typing replaces it.
void frmWines::newGrape(GrapeHalf& half)
{
    // The grape on show may have unsaved typing, so it is stored before the record set is used for
    // a new one. If that does not succeed, no grape is added and the half stays where it is.
    if (!shownrecord::Store(half.data))
        return;
    ResumeNext([&] {
        db::Recordset rs = half.data->Recordset();
        rs.AddNew();
        rs.setValue(QStringLiteral("Traube"), half.red ? QStringLiteral("Neuer Rotwein") : QStringLiteral("Neuer Weisswein"));
        rs.setValue(QStringLiteral("Erläuterung"), QString());
        // The colour is kept as a yes/no number, -1 for red and 0 for white. It has to match the
        // half, since each half reads its grapes from a data control of its own.
        rs.setValue(QStringLiteral("Farbe"), half.red ? -1 : 0);
        rs.Update();
        // The added record stands at the end of the open record set, so moving to the last one
        // shows it for renaming.
        half.data->MoveLast();
    }, "new grape");
    half.name->setFocus(Qt::OtherFocusReason);
    half.name->selectAll();
}

// A grape shipped with the program, or one that wines name, goes only after
// the question; any other at once.
void frmWines::deleteGrape(GrapeHalf& half)
{
    if (!onGrape(half.data))
        return;
    const db::Recordset rs = half.data->Recordset();
    QStringList why;
    // Read in a block of its own, so that a flag that cannot be read does not stop the count of
    // the wines below.
    ResumeNext([&] {
        if (vb::CLng(rs.value(QStringLiteral("IsDefault"))) != 0)
            why << QStringLiteral("Diese Traube gehört zu den Trauben, die standardmäßig mit dem Programm "
                                  "ausgeliefert werden.");
    }, "shipped grape");
    const int wines = winesWithGrape(half.data, rs.value(QStringLiteral("TraubeID")));
    if (wines > 0)
        why << (wines == 1 ? QStringLiteral("Diese Traube ist bei einem Wein eingetragen; dort bleibt die Traube "
                                            "danach leer.")
                           : QStringLiteral("Diese Traube ist bei %1 Weinen eingetragen; dort bleibt die Traube "
                                            "danach leer.")
                                 .arg(wines));
    // Each reason is a line of its own above the question, so a shipped grape named by 3 wines
    // gives three lines. "No" is the default button: pressing Enter at once deletes nothing.
    if (!why.isEmpty()) {
        const QString question = half.red ? QStringLiteral("Wollen Sie diese Traube wirklich löschn ? ")
                                          : QStringLiteral("Wollen Sie diese Traube wirklich löschen ? ");
        if (Dialogs::MsgBox(why.join(QLatin1Char('\r')) + QLatin1Char('\r') + question,
                            Msg::YesNo | Msg::DefaultButton2)
            != Msg::Yes)
            return;
    }
    // The wines lose the grape in the same write: no wine keeps a key
    // whose grape is gone, and a refused delete keeps them as they were.
    const QVariant grape = rs.value(QStringLiteral("TraubeID"));
    // The key was copied beforehand, because the record no longer gives it once it is deleted. The
    // wines are emptied before the grape goes, so at no step does a wine point to a missing grape.
    basVelunda::WriteTogether(half.data->Database(), [&] {
        const db::QueryDef clear = half.data->Database().CreateQueryDef(
            QString(), QStringLiteral("UPDATE tblWein SET TraubeID = NULL WHERE TraubeID = :TraubeID;"));
        clear.setParameter(QStringLiteral("TraubeID"), grape);
        clear.Execute();
        half.data->Delete();
    }, "delete grape");
    // After the delete the data control has no valid current record, so it is moved to a remaining
    // one. If that was the last grape there is nothing to move to; the move then fails and the
    // steps after it still run.
    ResumeNext([&] { half.data->MoveFirst(); }, "first grape");
    ResumeNext([&] { half.data->UpdateControls(); });
    if (half.red)
        ResumeNext([&] { half.data->Refresh(); }, "red grapes read again");
    else
        ResumeNext([&] { half.list->ReFill(); }, "white grape list");
}
