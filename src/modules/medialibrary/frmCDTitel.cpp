/*
 * Edits the tracks of the medium shown on the media form, one at a time, and adds new ones.
 * Loading sets the database on the three data controls; each activation then refreshes the two
 * name lists and takes over a clone of the media form's contents rows, placed on the same row. The
 * fields are bound to datCDAVInhalte, so edits reach the record through its UpdateRecord, which
 * both button handlers call before they go on. The media form must outlive this dialog, since it
 * is held by reference.
 */
#include "modules/medialibrary/frmCDTitel.h"

#include "modules/medialibrary/frmCDVideo.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/records/ResumeNext.h"
#include "services/settings/basConstants.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using basVelunda::ResumeNext;
using fieldpage::Kind;

frmCDTitel::frmCDTitel(frmCDVideo& media) : m_media(media)
{
    setObjectName(QStringLiteral("frmCDTitel"));
    SetCaption(QStringLiteral("Titel bearbeiten"));
    // Creates a data control owned by the form and sets its query. The database is not set here
    // but in Form_Load.
    auto data = [this](const char* name, const char* source) {
        auto* control = new DataControl(this);
        control->setObjectName(QString::fromLatin1(name));
        control->setRecordSource(QString::fromLatin1(source));
        return control;
    };
    datCDAVInhalte = data("datCDAVInhalte", "qryCDAVInhalte");
    datAuswahlCDHersteller = data("datAuswahlCDHersteller", "qryCDInhalteHerstellerDISTINCT");
    datAuswahlCDInterpret = data("datAuswahlCDInterpret", "qryCDInhalteInterpretDISTINCT");
    auto* box = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    box->addLayout(fields);
    // Binds the fields to the contents rows. The two lookups name a shown column but no key
    // column, unlike the category lookup of the media form: the name itself is the value, not an
    // ID.
    const fieldpage::Controls c = fieldpage::build(fields, datCDAVInhalte, {
        {.caption = "Titel", .name = "txtTitel", .field = "Titel", .row = 0},
        {.caption = "Untertitel", .name = "Text2", .field = "Untertitel", .row = 1},
        {.caption = "Hersteller/Komponist", .name = "cboAuswahlHerstKomponRegieAutor", .kind = Kind::Lookup,
         .field = "HerstellerKomponist", .row = 2, .lookup = {datAuswahlCDHersteller, "HerstellerKomponist", nullptr, true}},
        {.caption = "Interpret", .name = "cboAuswahlInterpretTitelTypenVerlage", .kind = Kind::Lookup,
         .field = "Interpret", .row = 3, .lookup = {datAuswahlCDInterpret, "Interpret", nullptr, true}},
        {.caption = "Aufnahme", .name = "Text5", .field = "Aufnahme", .row = 4},
        {.caption = "Dauer", .name = "Text6", .field = "Spieldauer", .row = 5},
        {.caption = "Stil", .name = "Text1", .field = "Stil", .row = 6},
        {.caption = "Bewertung", .name = "Text7", .field = "Bewertung", .row = 7},
        {.caption = "Aufnahmedatum", .name = "DTPicker1", .kind = Kind::Date, .field = "Datum", .row = 8,
         .optionalDate = true},
    });
    fields->setColumnStretch(1, 1);
    txtTitel = c.get<QLineEdit>(QStringLiteral("txtTitel"));
    auto* buttons = new QHBoxLayout;
    cmdNeueintrag = formcontrols::button(QStringLiteral("cmdNeueintrag"), "Neuer Titel");
    cmdExit = formcontrols::button(QStringLiteral("cmdExit"), "Zurück");
    buttons->addWidget(cmdNeueintrag);
    buttons->addWidget(cmdExit);
    box->addLayout(buttons);
    SetCancelButton(cmdExit);
    connect(cmdNeueintrag, &QPushButton::clicked, this, [this] { cmdNeuEintrag_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    resize(twips(5370), twips(6195));
}

void frmCDTitel::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    // Has to come before Form_Activate, which refreshes the two name lists and so needs their
    // database.
    for (DataControl* d : {datCDAVInhalte, datAuswahlCDHersteller, datAuswahlCDInterpret})
        d->setDatabaseName(basConstants::gsDBPath);
    QCoreApplication::processEvents();
}

// Also runs when the user comes back to the dialog, so the editor then returns to the row that the
// media form shows.
void frmCDTitel::Form_Activate()
{
    FillArtistCombos();
    SyncWithMediaContents();
}

// One step per list, so that each control gets its own Refresh call under ResumeNext.
void frmCDTitel::FillArtistCombos()
{
    for (DataControl* d : {datAuswahlCDHersteller, datAuswahlCDInterpret})
        ResumeNext([&] { d->Refresh(); }, "artist list");
}

// Works on a clone so that moving through the tracks here has its own position. The bookmark is
// set before the clone is handed to the data control, which thus starts on the media form's row
// and not at the beginning.
void frmCDTitel::SyncWithMediaContents()
{
    ResumeNext([&] {
        const db::Recordset shown = m_media.datCDAVInhalte->Recordset();
        db::Recordset copy = shown.Clone();
        copy.setBookmark(shown.Bookmark());
        datCDAVInhalte->setRecordset(copy);
    }, "track editor rows");
    // Comes after the rows are in place, so that the selection covers the title of the row now
    // shown and typing replaces it.
    txtTitel->setFocus(Qt::OtherFocusReason);
    txtTitel->selectAll();
}

// Stores the current track, appends a row with a placeholder title, moves to the end and selects
// the title for overtyping.
void frmCDTitel::cmdNeuEintrag_Click()
{
    // Comes first: AddNew starts another record, so what was typed into the current one has to be
    // stored before.
    ResumeNext([&] { datCDAVInhalte->UpdateRecord(); });
    ResumeNext([&] { datCDAVInhalte->UpdateControls(); });
    ResumeNext([&] {
        db::Recordset rs = datCDAVInhalte->Recordset();
        rs.AddNew();
        // 0 is the CD kind, the first of the media form's kind options.
        rs.setValue(QStringLiteral("EintragTypNummer"), 0);
        rs.setValue(QStringLiteral("Titel"), QStringLiteral("Neuer CD Titel"));
        // Ties the row to the shown medium, with the same key that the CD reader writes for its
        // tracks.
        rs.setValue(QStringLiteral("cdav_id"), m_media.shownMediumKey());
        rs.Update();
    }, "new track");
    ResumeNext([&] { datCDAVInhalte->MoveLast(); });
    txtTitel->setFocus(Qt::OtherFocusReason);
    txtTitel->selectAll();
}

// Stores the fields before the form goes; leaving through this button keeps the edits, although it
// is also the cancel button.
void frmCDTitel::cmdExit_Click()
{
    ResumeNext([&] { datCDAVInhalte->UpdateRecord(); }, "store track");
    Unload();
}
