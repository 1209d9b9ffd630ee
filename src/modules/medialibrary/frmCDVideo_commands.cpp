// frmCDVideo: the contents of a medium and its lendings.
#include "modules/medialibrary/frmCDVideo.h"

#include "modules/medialibrary/basCDVideo.h"
#include "modules/medialibrary/frmCDReadout.h"
#include "modules/medialibrary/frmCDTitel.h"

#include "services/records/ResumeNext.h"
#include "services/records/basVelunda.h"

#include "platform/db/RecordsetRows.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Clock.h"

#include <QRadioButton>

using namespace basVelunda;

namespace {

void noEntries(const char* text)
{
    Dialogs::MsgBox(QString::fromUtf8(text), Msg::Information, MainCaption());
}

// Anything but Yes, such as closing the box, counts as a refusal, and the callers then leave the
// row alone.
bool confirmDelete()
{
    return Dialogs::MsgBox(QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?"),
                           Msg::YesNo | Msg::Question, MainCaption())
           == Msg::Yes;
}

} // namespace

// --- contents ----------------------------------------------------------------------

void frmCDVideo::cmdNeuerCDAVInhalt_Click()
{
    // A contents row belongs to a medium through cdav_id, so without a shown medium there is no
    // key to give it.
    if (!HasRecords()) {
        noEntries("Keine Eintragungen gefunden.");
        return;
    }
    // The kind may be -1 when there is no overview, so the layout is tested for null before it is
    // used.
    const int k = kind();
    const basCDVideo::KindLayout* l = basCDVideo::LayoutOf(k);
    // This has to come before AddNew, so that an edit still open in the grid goes to its own row
    // and not to the new one.
    ResumeNext([&] { datCDAVInhalte->UpdateRecord(); });
    ResumeNext([&] { datCDAVInhalte->UpdateControls(); });
    ResumeNext([&] {
        db::Recordset rs = datCDAVInhalte->Recordset();
        rs.AddNew();
        if (l && l->contentsFrame) {
            rs.setValue(QStringLiteral("EintragTypNummer"), k);
            // The layout decides which field gets the starting text: with a title of its own the
            // row is named in Titel, without one it counts as a file and is named in Dateiname.
            if (l->newContentsTitle)
                rs.setValue(QStringLiteral("Titel"), QString::fromUtf8(l->newContentsTitle));
            else
                rs.setValue(QStringLiteral("Dateiname"), QStringLiteral("Neuer Dateiname"));
        }
        // Set for each kind, also without a layout: loadContents selects the rows by this key, and
        // a row lacking it would belong to no medium.
        rs.setValue(QStringLiteral("cdav_id"), shownMediumKey());
        rs.Update();
    }, "new contents row");
    // The move to the last row must follow the requery, since that reads the rows anew.
    ResumeNext([&] { datCDAVInhalte->Requery(); });
    ResumeNext([&] { datCDAVInhalte->MoveLast(); });
    // Only a CD's new title opens the dialog; the other kinds are filled in directly in their
    // grid, which allows updates.
    if (k == 0)
        Dialogs::ShowModal(new frmCDTitel(*this), this);
    ResumeNext([&] { datCDAVInhalte->UpdateControls(); });
    // Turns the kind into a position in m_contentGrids, which has no entries for kinds 1 and 4. A
    // carrier, kind 3, is therefore grid 2; -1 leaves the focus where it is.
    const int grid = k == 0 ? 0 : k == 2 ? 1 : k == 3 ? 2 : -1;
    if (grid >= 0 && m_contentGrids.value(grid))
        m_contentGrids[grid]->setFocus(Qt::OtherFocusReason);
}

void frmCDVideo::cmdLoescheCDAVInhalt_Click()
{
    if (!db::HasRows(datCDAVInhalte->Recordset())) {
        noEntries("Keine Eintragungen gefunden.");
        return;
    }
    if (!confirmDelete())
        return;
    ResumeNext([&] { datCDAVInhalte->Delete(); }, "delete contents row");
    // Asked again because the deleted row may have been the last one, and then there is no row to
    // move to.
    if (db::HasRows(datCDAVInhalte->Recordset()))
        ResumeNext([&] { datCDAVInhalte->MoveFirst(); });
}

// Works on the recordset that loadContents opened for the shown medium, so the contents of other
// media are not handed over for deletion.
void frmCDVideo::cmdKillAll_Click()
{
    ResumeNext([&] { DeleteShownRecords(datCDAVInhalte->Recordset(), overview()); });
    ResumeNext([&] { datCDAVInhalte->UpdateControls(); });
    ResumeNext([&] { datCDAVInhalte->Requery(); });
}

void frmCDVideo::cmdCDTitelEdit_Click()
{
    if (!db::HasRows(datCDAVInhalte->Recordset())) {
        noEntries("Noch keine Eintragungen vorhanden.");
        return;
    }
    Dialogs::ShowModal(new frmCDTitel(*this), this);
}

void frmCDVideo::cmdReadCD_Click()
{
    MousePointer::Set(MousePointer::Hourglass);
    auto* reader = new frmCDReadout(*this);
    reader->Load();
    // Load runs before the dialog is shown and may leave the reader unloaded; in that case it is
    // not opened.
    if (!reader->IsUnloaded())
        Dialogs::ShowModal(reader, this);
    MousePointer::Set(MousePointer::Default);
}

// --- lending -------------------------------------------------------------------------

void frmCDVideo::LoadLendingList()
{
    // Both queries take the kind as their parameter. With kind 2 and the second option chosen,
    // qryVerleihDaten_TYPID is opened with 2.
    const QString query = optVerleihanzeige[0]->isChecked() ? QStringLiteral("qryVerleihDatenNurVerliehene_TYPID")
                                                            : QStringLiteral("qryVerleihDaten_TYPID");
    ResumeNext([&] {
        db::QueryDef q = datVerleihDaten->Database().QueryDefs(query);
        q.setParameter(QStringLiteral("SelectedParameterID"), kind());
        datVerleihDaten->setRecordset(q.OpenRecordset());
    }, "lending list");
}

// The lending names its medium by title and kind, and keeps the medium's key
// so that it stays with the medium when the title changes.
void frmCDVideo::cmdDiesenTitelVerleihen_Click()
{
    if (!HasRecords()) {
        noEntries("Noch keine Eintragungen vorhanden.");
        return;
    }
    m_tabs->setTab(2);
    // The title is read from the recordset below, not from the text box, so a title just typed
    // must be saved first.
    ResumeNext([&] { m_datPando->SaveIfDirty(); });
    ResumeNext([&] { datVerleihDaten->UpdateControls(); });
    ResumeNext([&] {
        db::Recordset rs = datVerleihDaten->Recordset();
        rs.AddNew();
        rs.setValue(QStringLiteral("Titel"), m_datPando->Recordset().value(QStringLiteral("Titel")));
        rs.setValue(QStringLiteral("cdav_id"), shownMediumKey());
        // The same kind number that LoadLendingList passes to its query.
        rs.setValue(QStringLiteral("EintragTypNummer"), kind());
        rs.setValue(QStringLiteral("Datum"), vb::Today());
        rs.Update();
    }, "new lending");
    ResumeNext([&] { datVerleihDaten->UpdateControls(); });
    // The fields beside the list follow the current row, so the move to the new lending comes
    // before the last refresh.
    ResumeNext([&] { datVerleihDaten->MoveLast(); });
    ResumeNext([&] { datVerleihDaten->UpdateControls(); });
}

void frmCDVideo::cmdVerleihungUebernehmen_Click()
{
    if (!db::HasRows(datVerleihDaten->Recordset())) {
        noEntries("Keine Eintragungen gefunden.");
        return;
    }
    ResumeNext([&] { datVerleihDaten->UpdateRecord(); }, "store lending");
    ResumeNext([&] { datVerleihDaten->UpdateControls(); });
}

// Only puts today's date into the return picker and does not store the lending itself; that is the
// job of cmdVerleihungUebernehmen_Click. Entry 0 is the return date, and value() yields null while
// the list is still empty.
void frmCDVideo::cmdZurueckerhalten_Click()
{
    if (DTPicker* back = m_lendingDates.value(0))
        back->setValue(vb::Today());
}

void frmCDVideo::cmdDieseVerleihungLoeschen_Click()
{
    if (!db::HasRows(datVerleihDaten->Recordset())) {
        noEntries("Keine Eintragungen gefunden.");
        return;
    }
    if (!confirmDelete())
        return;
    ResumeNext([&] { datVerleihDaten->Delete(); }, "delete lending");
    if (db::HasRows(datVerleihDaten->Recordset()))
        ResumeNext([&] { datVerleihDaten->MoveFirst(); });
    ResumeNext([&] { datVerleihDaten->UpdateControls(); });
}

// Covers the return date and the two reminders, which may be empty; the lending date is not in the
// list because each new lending gets one at once.
void frmCDVideo::datVerleihDaten_Reposition()
{
    if (!db::HasRows(datVerleihDaten->Recordset()))
        return;
    for (DTPicker* picker : m_lendingDates)
        picker->setDateShownWhileNull(vb::Today());
}
