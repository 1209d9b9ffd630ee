/*
 * Maintains the list of vehicles in a grid bound to datKfz. Form_Load names the database and
 * Form_Activate the query, and both are needed before rows appear. The edit and delete handlers
 * ask currentPlate for the selected row and refuse the entry whose plate is "?". A new vehicle is
 * added through a recordset of its own, so datKfz has to be read again before the grid can open
 * that row for editing.
 */
#include "modules/travelcost/frmTravelCostKfz.h"

#include "travel/TravelControls.h"

#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/AppError.h"
#include "platform/ErrorTrace.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {

// The error number by which cmdKfzNeu_Click tells an existing plate from other database errors.
constexpr int kDuplicateKey = 3022;

} // namespace

frmTravelCostKfz::frmTravelCostKfz(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frmTravelCostKfz"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Reisekosten - KFZ-Daten"));
    setFixedSize(twips(8100), twips(5565));

    // The order is fixed: the grid is built on the data control, and the buttons are built for the
    // grid.
    datKfz = new DataControl(QStringLiteral("datKfz"), this);
    grdKfz = travelcost::ListGrid(this, datKfz, QStringLiteral("grdKfz"), 120, 120, 7860, 4680,
                                  {{"KFZ-Zeichen", "KfzZeichen", 1800},
                                   {"KfzTyp", "KfzTyp", 2200},
                                   {"Beschreibung", "KfzBeschreibung", 3500}});
    travelcost::ListButtons(this, grdKfz, QStringLiteral("cmdKfz"), 4980,
                            {.add = [this] { cmdKfzNeu_Click(); },
                             .remove = [this] { cmdKfzLoeschen_Click(); },
                             .close = [this] { Unload(); },
                             .edit = [this] { cmdKfzEdit_Click(); }});
}

QString frmTravelCostKfz::NotChangeableText() { return QStringLiteral("Dieser Eintrag kann nicht geändert werden."); }
QString frmTravelCostKfz::NotDeletableText() { return QStringLiteral("Dieser Eintrag kann nicht gelöscht werden."); }
QString frmTravelCostKfz::NoEntryText() { return QStringLiteral("Keinen Eintrag gefunden."); }
QString frmTravelCostKfz::DeleteQuestionText() { return travelcost::DeleteQuestionText(); }
QString frmTravelCostKfz::NotDeletedText() { return QStringLiteral("Dieser Eintrag wird nicht gelöscht"); }
QString frmTravelCostKfz::DuplicateText(const QString& plate)
{
    return QStringLiteral("Dieses Fahrzeug ist bereits vorhanden: ") + plate;
}

void frmTravelCostKfz::Form_Load()
{
    errortrace::Skip(lcUi(), [&] { basVelunda::CenterFormOnScreen(*this); }, "placement");
    QCoreApplication::processEvents();
    errortrace::Skip(lcDb(), [&] { datKfz->setDatabaseName(basConstants::gsDBPath); }, "database");
}

void frmTravelCostKfz::Form_Activate()
{
    // Lets waiting events run first, so the window can be drawn before the query starts.
    DoEvents(this);
    errortrace::Skip(lcDb(), [&] {
        datKfz->setRecordSource(QStringLiteral("qryTravelCostKfz"));
        datKfz->Refresh();
    }, "vehicles");
    MousePointer::Set(MousePointer::Default);
    grdKfz->Refresh();
}

// Returns no value both when there is no current row and when reading fails, so callers treat the
// two alike. An empty plate is different: it comes back as a value. On an empty list IsEOF and
// IsBOF are both true, and the field is not read.
std::optional<QString> frmTravelCostKfz::currentPlate() const
{
    std::optional<QString> plate;
    errortrace::Skip(lcDb(), [&] {
        const db::Recordset rs = datKfz->Recordset();
        if (!rs.IsEOF() && !rs.IsBOF())
            plate = rs.value(QStringLiteral("KfzZeichen")).toString();
    }, "current vehicle");
    return plate;
}

void frmTravelCostKfz::cmdKfzEdit_Click()
{
    const std::optional<QString> plate = currentPlate();
    // No selected row and the "?" entry get the same message here, whereas deleting has a separate
    // text for each. The test for a missing value must come first, because *plate may not be read
    // without one.
    if (!plate || *plate == QLatin1String("?")) {
        Dialogs::MsgBox(NotChangeableText(), Msg::Information, basVelunda::MainCaption());
        return;
    }
    travelcost::EditRow(grdKfz);
}

void frmTravelCostKfz::cmdKfzNeu_Click()
{
    errortrace::Skip(lcDb(), [&] {
        if (grdKfz->AllowUpdate())
            datKfz->Refresh();
    }, "re-read vehicles");
    const QString plate = QStringLiteral("Neu");
    try {
        db::Recordset rs = db::OpenDatabase(basConstants::gsDBPath)
                               .OpenRecordset(QStringLiteral("tblTravelCostKfz"), db::dbOpenDynaset);
        rs.AddNew();
        rs.setValue(QStringLiteral("KfzZeichen"), plate);
        rs.Update();
    } catch (const AppError& e) {
        errortrace::Record(lcDb(), e.number(), e.description(), "new vehicle");
        // Each new vehicle starts with the plate "Neu". If an earlier one still has it, adding
        // another fails as a duplicate; the message names the plate and the handler returns before
        // any row is opened for editing.
        if (e.number() == kDuplicateKey) {
            Dialogs::MsgBox(DuplicateText(plate), Msg::OKOnly);
            grdKfz->Refresh();
            return;
        }
    }
    errortrace::Skip(lcDb(), [&] {
        // Refresh makes the row added through the other recordset visible to datKfz, and FindFirst
        // then makes it current for EditNewRow. The search repeats the text held in plate, so the
        // two must be changed together.
        datKfz->Refresh();
        datKfz->FindFirst(QStringLiteral("KfzZeichen = 'Neu'"));
    }, "show new vehicle");
    travelcost::EditNewRow(grdKfz);
}

void frmTravelCostKfz::cmdKfzLoeschen_Click()
{
    const std::optional<QString> plate = currentPlate();
    if (!plate) {
        Dialogs::MsgBox(NoEntryText(), Msg::Information, basVelunda::MainCaption());
        return;
    }
    if (*plate == QLatin1String("?")) {
        Dialogs::MsgBox(NotDeletableText(), Msg::Information, basVelunda::MainCaption());
        return;
    }
    // Asked only after the missing row and the "?" entry are ruled out, so the question always
    // concerns a row that may go. DeleteRow is given no plate; it works on datKfz, whose current
    // row is the one checked above.
    if (!travelcost::ConfirmDelete(NotDeletedText()))
        return;
    travelcost::DeleteRow(datKfz, "delete vehicle");
}

// A failed save sets Cancel, which keeps the form open so that the typed edit is not lost with it.
void frmTravelCostKfz::Form_Unload(int& Cancel)
{
    // Edits typed into the grid are written when the row is left or here.
    if (!datKfz->SaveIfDirty())
        Cancel = 1;
}
