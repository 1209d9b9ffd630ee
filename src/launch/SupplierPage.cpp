/*
 * Puts a supplier list and the edit fields of the current supplier side by side, both bound to one
 * data control, so list, fields and commands work on the same current record. Build creates the
 * widgets, collects them in a Page and gives each connected button a copy of it; the command
 * functions need nothing else but the overview and the options. Database steps and the focus and
 * refresh steps that follow them run in separate ResumeNext blocks, because a throw skips whatever
 * is left of its own block. A deletion starts only after the user has answered Yes.
 */
#include "launch/SupplierPage.h"

#include "launch/FormOpeners.h"

#include "services/kit/ModuleFormControls.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/records/ShownRecord.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"
#include "platform/ui/Twips.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formcontrols;
using basVelunda::ResumeNext;

namespace supplierpage {

namespace {

// The common fields take rows 0 to 7 and the module's own fields follow them. Only the common ones
// are given EnterAsTab here; an extra field keeps the keys it came with.
QList<fieldpage::Field> supplierFields(const Options& options)
{
    const QList<KeyRule::Rule> enter{KeyRule::EnterAsTab};
    QList<fieldpage::Field> fields{
        {.caption = "Name", .name = "txtBezugsquelle", .field = "Bezugsquelle", .row = 0, .keys = enter},
        {.caption = "Ansprechpartner", .name = "txtAnsprechpartner", .field = "Ansprechpartner", .row = 1,
         .keys = enter},
        {.caption = "Adresse", .name = "txtAdresse", .field = "Adresse", .row = 2, .keys = enter},
        {.caption = "Telefon Büro", .name = "txtTelBuero", .field = "TelefonBuero", .row = 3, .keys = enter},
        {.caption = "Mobiltelefon", .name = "txtTelMobil", .field = "TelefonMobil", .row = 4, .keys = enter},
        {.caption = "Email", .name = "txtEmail", .field = "Email", .row = 5, .keys = enter},
        {.caption = "Telefax", .name = "txtTelefax", .field = "Telefax", .row = 6, .keys = enter},
        {.caption = "Internet", .name = "txtWeb", .field = "Internet", .row = 7, .keys = enter},
    };
    // Extra fields count their rows from 0, so the loop works on a copy and shifts it: row 0
    // becomes 8, row 1 becomes 9. The 8 has to stay equal to the number of common rows above.
    for (fieldpage::Field extra : options.extraFields) {
        extra.row += 8;
        fields.append(extra);
    }
    return fields;
}

// True only when a record can be acted on: there is a recordset, it has rows, and it stands
// neither before the first nor after the last. The null test comes first so that a missing
// recordset is not asked for its count.
bool hasCurrent(const DataControl* data)
{
    const db::Recordset rs = data->Recordset();
    return rs && rs.RecordCount() > 0 && !rs.IsEOF() && !rs.IsBOF();
}

} // namespace

Page Build(QWidget* page, DataControl* data, OverviewSource* overview, const Options& options)
{
    Page p;
    p.data = data;
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    auto* list = new QVBoxLayout;
    // The list holds a name and a contact side by side: it takes the larger share.
    outer->addLayout(list, 3);
    p.grid = named(new DBGrid, QStringLiteral("dbgrdBezugsquellen"));
    p.grid->setDataSource(data);
    p.grid->setAllowUpdate(false);
    selectionpage::AddColumns(p.grid, {{"Name", "Bezugsquelle", 2100}, {"Ansprechpartner", "Ansprechpartner", 2400}});
    // Both columns side by side, with a scroll bar's room; the contact takes
    // what the list's width leaves beyond that.
    p.grid->setMinimumWidth(twips(2100 + 2400 + 450));
    p.grid->horizontalHeader()->setStretchLastSection(true);
    list->addWidget(p.grid, 1);
    auto* below = new QHBoxLayout;
    p.deleteShown = button(QStringLiteral("cmdKillBezugRecordset"), "Löschen");
    p.exportShown = button(QStringLiteral("cmdExportBezugRecordset"), "Exportieren");
    p.exportShown->setEnabled(false);
    below->addWidget(p.deleteShown);
    below->addWidget(p.exportShown);
    below->addStretch();
    list->addLayout(below);

    auto* frame = named(new QGroupBox(QStringLiteral("Bezugsquelle")), QStringLiteral("fraBezugsquelle"));
    outer->addWidget(frame, 2);
    auto* g = new QGridLayout(frame);
    p.fields = fieldpage::build(g, data, supplierFields(options));
    // Looked up by the object name set in supplierFields; NewSupplier puts the focus here.
    p.name = p.fields.get<QLineEdit>(QStringLiteral("txtBezugsquelle"));
    auto* commands = new QHBoxLayout;
    p.newSupplier = button(QStringLiteral("cmdBezugsquelleNeu"), "Neu");
    p.deleteSupplier = button(QStringLiteral("cmdBezugsquelleLoeschen"), "Löschen");
    p.links = button(QStringLiteral("cmdLinkManagerWirtschaft"), "Link Manager 'Wirtschaft'");
    commands->addWidget(p.newSupplier);
    commands->addWidget(p.deleteSupplier);
    commands->addStretch();
    commands->addWidget(p.links);
    // rowCount is read after the fields are in the grid, so the buttons land below them whatever
    // the number of extra fields. The next call reads it again, now one higher, and gives the
    // spare height to an empty row under the buttons.
    g->addLayout(commands, g->rowCount(), 0, 1, 2);
    g->setRowStretch(g->rowCount(), 1);
    g->setColumnStretch(1, 1);

    // The lambdas hold a copy of p, since the local one is gone once Build returns; p must
    // therefore be complete before this point. With page as context object the connections end
    // when page is destroyed.
    QObject::connect(p.newSupplier, &QPushButton::clicked, page, [p] { NewSupplier(p); });
    QObject::connect(p.deleteSupplier, &QPushButton::clicked, page, [p] { DeleteSupplier(p); });
    // The copy of options copies only the pointers of its const char* members, so those texts must
    // live as long as the page, as string literals do.
    QObject::connect(p.deleteShown, &QPushButton::clicked, page,
                     [p, overview, options] { DeleteShownSuppliers(p, overview, options); });
    // Passed on as qint16, so the area must fit that range.
    const int area = options.linkArea;
    QObject::connect(p.links, &QPushButton::clicked, page, [overview, area] {
        if (overview)
            ResumeNext([&] { basVelunda::OpenLinkManager(*overview, {qint16(area)}); }, "link manager");
    });
    return p;
}

// Adds a record with a placeholder name and leaves that name selected, so that typing replaces it.
// If the shown supplier cannot be stored, nothing is added.
void NewSupplier(const Page& page)
{
    // What was typed into the shown supplier is stored before the new one comes.
    if (!shownrecord::Store(page.data))
        return;
    ResumeNext([&] {
        db::Recordset rs = page.data->Recordset();
        if (!rs)
            throw AppError(91, QStringLiteral("Objektvariable nicht festgelegt"));
        // The new record is reached with MoveLast, which counts on added records standing at the
        // end of the recordset.
        rs.AddNew();
        rs.setValue(QStringLiteral("Bezugsquelle"), QStringLiteral("Neue Bezugsquelle"));
        rs.Update();
        page.data->MoveLast();
    }, "new supplier");
    ResumeNext([&] {
        page.name->setFocus(Qt::OtherFocusReason);
        page.name->selectAll();
    });
}

void DeleteSupplier(const Page& page)
{
    if (!hasCurrent(page.data)) {
        Dialogs::MsgBox(QStringLiteral("Keine Eintragungen gefunden."), Msg::Information, basVelunda::MainCaption());
        return;
    }
    // Any answer other than Yes, a closed box included, leaves the supplier alone.
    if (Dialogs::MsgBox(QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?"),
                        Msg::YesNo | Msg::Question, basVelunda::MainCaption())
        != Msg::Yes)
        return;
    // After the deletion the first record becomes the current one, not a neighbour of the deleted
    // one. If Delete throws, the move is skipped.
    ResumeNext([&] {
        page.data->Delete();
        page.data->MoveFirst();
    }, "delete supplier");
    ResumeNext([&] { page.data->UpdateControls(); });
}

void DeleteShownSuppliers(const Page& page, OverviewSource* overview, const Options& options)
{
    // The module's own warning is used whole; otherwise the names fill the text, so
    // "Vorratsverwaltung" replaces %1 and "Weinkellerverwaltung" %2.
    const QString warning = options.deletionWarning
        ? QString::fromUtf8(options.deletionWarning)
        : QStringLiteral("Achtung: Das Löschen von Bezugsquellen hier in der %1 betrifft auch "
                         "dieselben Einträge in der %2.\r\rWollen Sie den Löschvorgang wirklich "
                         "aufrufen ?")
              .arg(QString::fromUtf8(options.thisModule), QString::fromUtf8(options.otherModule));
    // DefaultButton2 makes No the default, so pressing Enter by habit deletes nothing.
    if (Dialogs::MsgBox(warning, Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
        return;
    ResumeNext([&] { basVelunda::DeleteShownRecords(page.data->Recordset(), overview); }, "delete suppliers");
    ResumeNext([&] {
        page.data->UpdateControls();
        page.data->Requery();
    }, "suppliers read again");
}

} // namespace supplierpage
