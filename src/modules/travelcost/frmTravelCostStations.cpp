/*
 * Shows one trip's title and dates above a grid of its stations, where stations can be added,
 * edited and deleted. Form_Load opens the database and reads the trip; Form_Activate then runs the
 * station query, which needs that open database. A new station is written through a recordset of
 * its own, after which the grid's rows are read again and the new row is looked up. Closing first
 * stores a pending change in the grid.
 */
#include "modules/travelcost/frmTravelCostStations.h"

#include "travel/TravelControls.h"

#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

// Builds the controls only and touches no database. The trip key is kept here because every query
// of the dialog is limited to it.
frmTravelCostStations::frmTravelCostStations(qint64 reiseId, QWidget* parent)
    : Form(parent)
    , m_reiseId(reiseId)
{
    setObjectName(QStringLiteral("frmTravelCostStations"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Reisekosten - Stationen"));
    // At 96 dpi a pixel is 15 twips, so the dialog measures 537 by 359 pixels.
    setFixedSize(twips(8055), twips(5385));

    // Returns the box so that it can wrap the call that creates it. ClickFocus takes the box out
    // of the tab order, while its text can still be marked and copied with the mouse.
    const auto readOnly = [](QLineEdit* box) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::ClickFocus);
        QPalette pal = box->palette();
        pal.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
        box->setPalette(pal);
        return box;
    };
    travelcost::Label(this, QStringLiteral("Titel"), 120, 120, 1800);
    txtStationenTitel = readOnly(travelcost::Box(this, QStringLiteral("txtStationenTitel"), 120, 360, 4200));
    travelcost::Label(this, QStringLiteral("Von"), 4440, 120, 1600);
    txtStationenVon = readOnly(travelcost::Box(this, QStringLiteral("txtStationenVon"), 4440, 360, 1680));
    travelcost::Label(this, QStringLiteral("Bis"), 6240, 120, 1600);
    txtStationenBis = readOnly(travelcost::Box(this, QStringLiteral("txtStationenBis"), 6240, 360, 1680));

    datStationen = new DataControl(QStringLiteral("datStationen"), this);
    grdStationen = travelcost::ListGrid(this, datStationen, QStringLiteral("grdStationen"), 120, 780, 7800, 3960,
                                        {{"Datum", "Datum", 1400}, {"Station", "Station", 3000}, {"Zweck", "Zweck", 3000}});
    travelcost::ListButtons(this, grdStationen, QStringLiteral("cmdStationen"), 4860,
                            {.add = [this] { cmdStationenNeu_Click(); },
                             .remove = [this] { cmdStationenLoeschen_Click(); },
                             .close = [this] { Unload(); },
                             .edit = [this] { travelcost::EditRow(grdStationen); }});
}

QString frmTravelCostStations::NoEntryText() { return QStringLiteral("Keinen Eintrag gefunden."); }
QString frmTravelCostStations::DeleteQuestionText() { return travelcost::DeleteQuestionText(); }
QString frmTravelCostStations::NotDeletedText() { return QStringLiteral("Der Eintrag wurde nicht gelöscht"); }

void frmTravelCostStations::Form_Load()
{
    // Each step is guarded on its own, so a failed placement does not keep the database from being
    // opened.
    errortrace::Skip(lcUi(), [&] { basVelunda::CenterFormOnScreen(*this); }, "placement");
    QCoreApplication::processEvents();
    errortrace::Skip(lcDb(), [&] {
        m_database = db::OpenDatabase(basConstants::gsDBPath);
        datStationen->setDatabaseName(basConstants::gsDBPath);
    }, "database");
    // The grid stays hidden until Form_Activate has given it its rows.
    grdStationen->hide();
    errortrace::Skip(lcDb(), [&] {
        db::Recordset trip = m_database.OpenRecordset(
            QStringLiteral("SELECT Titel, Abreise, Ankunft FROM tblTravelCostReisen WHERE ReiseID = %1").arg(m_reiseId),
            db::dbOpenSnapshot);
        // Without the trip the three boxes stay empty and m_departure stays invalid, so new
        // stations get today's date.
        if (trip.IsEOF())
            return;
        txtStationenTitel->setText(trip.value(0).toString());
        // The raw value is kept, not the formatted text, because cmdStationenNeu_Click writes it
        // into a date field.
        m_departure = trip.value(1);
        txtStationenVon->setText(vb::Format(trip.value(1), QStringLiteral("Short Date")));
        txtStationenBis->setText(vb::Format(trip.value(2), QStringLiteral("Short Date")));
    }, "trip");
}

// Runs the stored query with the trip key as its parameter and gives the grid's data control a new
// dynaset. A position held in the former recordset is gone afterwards, so a caller that wants a
// certain row has to search for it.
void frmTravelCostStations::openStations()
{
    errortrace::Skip(lcDb(), [&] {
        db::QueryDef query = m_database.QueryDefs(QStringLiteral("qryTravelCostStationen_ReiseIDParam"));
        query.setParameter(QStringLiteral("SelectedParameterID"), m_reiseId);
        datStationen->setRecordset(query.OpenRecordset(db::dbOpenDynaset));
    }, "stations");
}

void frmTravelCostStations::Form_Activate()
{
    DoEvents(this);
    openStations();
    // Shown before setFocus, as a hidden widget cannot take the focus.
    grdStationen->show();
    grdStationen->setFocus();
    MousePointer::Set(MousePointer::Default);
    grdStationen->Refresh();
}

void frmTravelCostStations::cmdStationenNeu_Click()
{
    if (grdStationen->AllowUpdate())
        openStations();
    QByteArray added;
    // Zero means that no station was stored; the search for the new row is then left out.
    qint64 key = 0;
    errortrace::Skip(lcDb(), [&] {
        db::Recordset rs = m_database.OpenRecordset(QStringLiteral("tblTravelCostStationen"), db::dbOpenDynaset);
        rs.AddNew();
        rs.setValue(QStringLiteral("ReiseID"), m_reiseId);
        // A trip without departure dates its new station today.
        const bool dated = m_departure.isValid() && !m_departure.isNull();
        rs.setValue(QStringLiteral("Datum"), dated ? m_departure : QVariant(QDate::currentDate()));
        rs.Update();
        // As in DAO, the new row does not become the current one after Update. Without the move to
        // LastModified the key would be read from another row.
        rs.setBookmark(rs.LastModified());
        key = rs.value(QStringLiteral("StationID")).toLongLong();
    }, "new station");
    openStations();
    errortrace::Skip(lcDb(), [&] {
        if (key)
            datStationen->FindFirst(QStringLiteral("StationID = %1").arg(key));
    }, "show new station");
    travelcost::EditNewRow(grdStationen);
}

void frmTravelCostStations::cmdStationenLoeschen_Click()
{
    // Starts as true, so a recordset that cannot be read counts as empty and nothing is deleted.
    bool empty = true;
    errortrace::Skip(lcDb(), [&] {
        const db::Recordset rs = datStationen->Recordset();
        // Both ends at once mean no rows at all; a position past the last row sets only IsEOF.
        empty = rs.IsEOF() && rs.IsBOF();
    }, "stations");
    if (empty) {
        Dialogs::MsgBox(NoEntryText(), Msg::Information, basVelunda::MainCaption());
        return;
    }
    if (!travelcost::ConfirmDelete(NotDeletedText()))
        return;
    travelcost::DeleteRow(datStationen, "delete station");
}

void frmTravelCostStations::Form_Unload(int& Cancel)
{
    // When the pending change cannot be stored, the dialog stays open and the input is not lost.
    if (!datStationen->SaveIfDirty())
        Cancel = 1;
}
