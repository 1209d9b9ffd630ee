// frmAuktionen: activation, the shown order, page focus, the providers and
// the links.
#include "modules/orders/frmAuktionen.h"

#include "launch/FormOpeners.h"

#include "services/kit/KeyedList.h"
#include "services/kit/ReportPage.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/records/ShownRecord.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/AppError.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Clock.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

using namespace basVelunda;

void frmAuktionen::connectHandlers()
{
    onClick(cmdUnternehmenNeu, &frmAuktionen::cmdUnternehmenNeu_Click);
    onClick(cmdUnternehmenLoeschen, &frmAuktionen::cmdUnternehmenLoeschen_Click);
    onClick(cmdKillAnbieterRecordset, &frmAuktionen::cmdKillAnbieterRecordset_Click);
    // Files dropped on the tab control are offered as a picture, whichever page is open.
    connect(m_tabs, &SSTab::OLEDragDrop, this,
            [this](const QStringList& files) { OfferDroppedPicture(*this, m_media, files); });
}

// --- life cycle ---------------------------------------------------------------

void frmAuktionen::SetUpForm()
{
    // Each list is read in its own ResumeNext, so one that fails does not keep the following ones
    // from being read.
    for (DataControl* rows : {datAnbieter, datAuktionsTyp, datAuktionsStatus, datAuktionsKategorie, datBranche,
                              datZahlungsbedingungen, datZahlungsmethode})
        ResumeNext([&] { rows->Refresh(); }, "lookup list");
    // The lookup lists change only in the table editor, which closes the form.
    m_list->fillLists();
    // Has to follow the loop above, because the report types are taken from the rows of
    // datAuktionsTyp.
    ResumeNext([&] { keyedlist::FillWithItemData(cboTypRPT, {datAuktionsTyp, QStringLiteral("Typ"), QString()}); },
               "report types");
}

void frmAuktionen::RefreshLists()
{
    // Only the two payment lists are read again here; the others are read in SetUpForm.
    refreshFreeTextLists();
    datPando_Reposition();
}

void frmAuktionen::Form_Activate()
{
    // The base class goes first, so the query selected below is the one that remains in the list's
    // state.
    ModuleFormBase::Form_Activate();
    // A header click after an activation sorts all orders.
    m_list->state().select(QStringLiteral("qryAuktionen"));
    MousePointer::Set(MousePointer::Default);
}

// The payment terms and methods already used. Only the lists are read
// again: what the user typed into the shown order stays in the fields.
void frmAuktionen::refreshFreeTextLists()
{
    const QList<std::pair<DataControl*, const char*>> lists = {{datZahlungsbedingungen, "cboZahlungsbedingungen"},
                                                                {datZahlungsmethode, "cboZahlungsmethode"}};
    for (const auto& [rows, name] : lists) {
        auto* combo = findChild<DBCombo*>(QString::fromLatin1(name));
        // Refreshing the rows can change the combo's text, so it is remembered first. The list is
        // refreshed even when the combo is not found.
        const QString typed = combo ? combo->currentText() : QString();
        ResumeNext([&] { rows->Refresh(); }, "free-text list");
        // Writing back only a text that really changed leaves an untouched field alone.
        if (combo && combo->currentText() != typed)
            combo->setEditText(typed);
    }
}

void frmAuktionen::datPando_Reposition()
{
    // Without a stored record the pickers keep the date they have.
    if (!shownrecord::OnStoredRecord(m_datPando))
        return;
    // An empty date shows today, not the date of the order shown before.
    for (DTPicker* picker : m_dates)
        picker->setDateShownWhileNull(vb::Today());
}

void frmAuktionen::SSTab1_Click(int)
{
    DoEvents(this);
    // One entry for each page, by index: page 2 puts the focus on txtAnbieter. The hidden page 0
    // has none, hence nullptr.
    FocusPageControl({nullptr, "txtDefaultFeld", "txtAnbieter", "cmdTabellenEditor", "txtName2", "cmdDruckVorschau"});
}

// --- providers ---------------------------------------------------------------------

void frmAuktionen::cmdUnternehmenNeu_Click()
{
    // The steps build on each other, so they share one ResumeNext: the first that fails skips the
    // rest. Pending edits are saved before AddNew, while their record is still the current one.
    ResumeNext([&] {
        datAnbieter->SaveIfDirty();
        db::Recordset rs = datAnbieter->Recordset();
        // Raised inside ResumeNext, a missing recordset ends the adding like any other failed
        // step.
        if (!rs)
            throw AppError(91, QStringLiteral("Objektvariable nicht festgelegt"));
        rs.AddNew();
        rs.setValue(QStringLiteral("Anbieter"), QStringLiteral("Neuer Anbieter"));
        rs.Update();
        // Relies on the new record standing last in the recordset, so that the fields show it.
        datAnbieter->MoveLast();
    }, "new provider");
    txtAnbieter->setFocus(Qt::OtherFocusReason);
    // With the whole text selected, the first key typed replaces "Neuer Anbieter".
    txtAnbieter->selectAll();
}

void frmAuktionen::cmdUnternehmenLoeschen_Click()
{
    const db::Recordset rs = datAnbieter->Recordset();
    // Starts as true, so if the check itself fails the method reports no entries and deletes
    // nothing. BOF and EOF together mean there is no record; either one alone only means the
    // cursor is past one end.
    bool empty = true;
    ResumeNext([&] { empty = !rs || (rs.IsBOF() && rs.IsEOF()); });
    if (empty) {
        Dialogs::MsgBox(QStringLiteral("Keine Eintragungen gefunden."), Msg::Information, MainCaption());
        return;
    }
    if (Dialogs::MsgBox(QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?"),
                        Msg::YesNo | Msg::Question, MainCaption())
        != Msg::Yes)
        return;
    // The orders of the provider keep their key; their provider shows empty.
    ResumeNext([&] { datAnbieter->Delete(); }, "delete provider");
    // The cursor must leave the deleted record. When it was the last one left, MoveFirst has
    // nowhere to go; having its own ResumeNext, it still lets the fields be updated.
    ResumeNext([&] { datAnbieter->MoveFirst(); });
    ResumeNext([&] { datAnbieter->UpdateControls(); });
}

void frmAuktionen::cmdKillAnbieterRecordset_Click()
{
    // Three separate steps, so the fields are updated and the providers queried again even when
    // deleting stops with an error.
    ResumeNext([&] { DeleteShownRecords(datAnbieter->Recordset(), overview()); });
    ResumeNext([&] { datAnbieter->UpdateControls(); });
    ResumeNext([&] { datAnbieter->Requery(); });
}

// --- links ---------------------------------------------------------------------------
