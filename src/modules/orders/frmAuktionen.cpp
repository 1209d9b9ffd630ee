/*
 * Builds the orders form: the constructor adds the data controls, builds six pages on them,
 * attaches the amount checks and connects the handlers, in that order. The overview, order and
 * media pages work on m_datPando and so share one current order, while the provider page is bound
 * to datAnbieter. The other data controls supply rows for lookups and selections. Fields are
 * described as lists that fieldpage::build turns into controls, and widgets needed later are kept
 * in members for the event handlers and report requests.
 */
#include "modules/orders/frmAuktionen.h"

#include "modules/orders/basAuktionen.h"
#include "modules/orders/basAuktionenReports.h"

#include "launch/StandardPages.h"

#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ModuleFrame.h"
#include "services/kit/ReportPage.h"
#include "services/kit/SelectionPage.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridFit.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataControlBar.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace formcontrols;
using basAuktionen::KeysOf;

frmAuktionen::frmAuktionen(OverviewSource& overview) : ModuleFormBase(modules::Area::Auktionen, overview)
{
    setObjectName(QStringLiteral("frmAuktionen"));
    SetCaption(QStringLiteral("Bestellungen / Anfragen / Auktionen"));

    // The page builders hand these pointers on to grids, fields and lookups, so the data controls
    // have to be set before the AddPages call evaluates its arguments.
    AddDataControls({{m_datPando, "datPando", "qryAuktionen"}, {datAnbieter, "datAnbieter", "qryAuktionsAnbieter"},
                     {datAuktionsTyp, "datAuktionsTyp", "qryAuktionsTyp"},
                     {datAuktionsStatus, "datAuktionsStatus", "qryAuktionsStatus"},
                     {datAuktionsKategorie, "datAuktionsKategorie", "qryAuktionsKategorie"},
                     {datBranche, "datBranche", "qryBranche"},
                     {datZahlungsbedingungen, "datZahlungsbedingungen", "qryAuktionenZahlungsbedingungen_DISTINCT"},
                     {datZahlungsmethode, "datZahlungsmethode", "qryAuktionenZahlungsmethode_DISTINCT"}});

    BuildFrame({.title = "Bestellungen / Anfragen / Auktionen", .escape = moduleframe::Escape::OutOfSight});
    // The position in this list is the page's index. SSTab1_Click keeps its focus targets in the
    // same order, so a page added or moved here needs the same change there.
    AddPages({{buildOverviewPage(), "Übersicht"}, {buildOrderPage(), "Stammdaten"},
              {buildProviderPage(), "Anbieter- und Produktinfos"}, {buildTablesPage(), "Tabellen"},
              {buildMediaPage(), "Multimedia"}, {buildReportsPage(), "Auswertungen"}});
    // The amount fields are looked up by name below the form, so this has to wait until the pages
    // are built and added.
    basAuktionen::ApplyAmountChecks(*this);
    // Comes last because the handlers attach to buttons that the provider page has created.
    connectHandlers();
}

QWidget* frmAuktionen::buildOverviewPage()
{
    auto* page = new QWidget;
    // Each pick pairs a lookup data control, which fills its combo, with the parameter query that
    // narrows the orders to the chosen value. The two date ranges take two parameters each, one
    // for either end. The names of the four date boxes must match the Date entries in the table of
    // basAuktionen.
    m_list = new SelectionPage(page, m_datPando, overview(), {
        .columns = {{"Bezeichnung", "Bezeichnung", 2400}, {"Typ", "Typ", 1200}, {"Fällig am", "Faellig", 1100, "Short Date"}},
        .picks = {{.caption = "Typ", .name = "cboAuswahlTyp", .rows = datAuktionsTyp, .shown = "Typ",
                   .query = "qryAuktionen_TypParameter", .parameter = "SelectedParameter"},
                  {.caption = "Status", .name = "cboAuswahlStatus", .rows = datAuktionsStatus, .shown = "Status",
                   .query = "qryAuktionen_StatusParameter", .parameter = "SelectedParameter"},
                  {.caption = "Kategorie", .name = "cboAuswahlKategorie", .rows = datAuktionsKategorie,
                   .shown = "Kategorie", .query = "qryAuktionen_KategorieParameter", .parameter = "SelectedParameter"},
                  {.caption = "Anbieter", .name = "cboAuswahlAnbieter", .rows = datAnbieter, .shown = "Anbieter",
                   .query = "qryAuktionen_AnbieterParameter", .parameter = "SelectedParameter"}},
        .dates = {"qryAuktionen_VonBisParameter", "SelectedParameter", "SelectedParameter2", "txtAuswahlVon",
                  "txtAuswahlBis", "cmdZeitraumAuswahl", "!", "Datum"},
        .moreDates = {{"qryAuktionen_LieferVonBisParameter", "SelectedParameter", "SelectedParameter2",
                       "txtAuswahlLieferterminVon", "txtAuswahlLieferterminBis", "cmdLieferterminAuswahl", "!",
                       "Liefer-/Angebotstermin "}},
        .boxes = {{"Fällig", "chkAuswahlFaellig", "qryAuktionen_Faellig"}},
        .allQuery = "qryAuktionen",
        .showAllName = "chkAuswahlAlle",
        .showAllText = "&Alle zeigen"});
    standardpages::AddLinksButton(m_list, *overview(), 17);
    return page;
}

// Describes the fields of the order page. List order and grid place are separate: txtHomepage sits
// in row 7 of the right column but stands last in the list, so the focus reaches it after the
// notes in rows 8 and 10. Lookups such as cboTyp show a text and store its key, here Typ and
// TypID. The two payment combos have no key column (nullptr), because the order stores the text
// itself. The names passed to KeysOf must be those in the rule table, or the field gets no key
// rules.
QList<fieldpage::Field> frmAuktionen::orderFields() const
{
    using fieldpage::Kind;
    // Left: what the order is; right: who provides it. The focus runs down
    // the left column, then the right one, the homepage last.
    return {
        {.caption = "Bezeichnung", .name = "txtDefaultFeld", .field = "Bezeichnung", .row = 0,
         .keys = KeysOf("txtDefaultFeld")},
        {.caption = "Typ", .name = "cboTyp", .kind = Kind::Lookup, .field = "TypID", .row = 1,
         .lookup = {datAuktionsTyp, "Typ", "TypID"}},
        {.caption = "Status", .name = "cboStatus", .kind = Kind::Lookup, .field = "StatusID", .row = 2,
         .lookup = {datAuktionsStatus, "Status", "StatusID"}},
        {.caption = "Vorgangssnummer", .name = "txtVorgangsnummer", .field = "Vorgangsnummer", .row = 3,
         .keys = KeysOf("txtVorgangsnummer")},
        {.caption = "Datum", .name = "DTPicker1", .kind = Kind::Date, .field = "Datum", .row = 4, .optionalDate = true},
        {.caption = "Liefer-/Angeb.termin", .name = "DTPicker2", .kind = Kind::Date, .field = "ZielTermin", .row = 5,
         .optionalDate = true},
        {.caption = "Fällig am", .name = "DTPicker3", .kind = Kind::Date, .field = "Faellig", .row = 6,
         .optionalDate = true},
        {.caption = "Erhalten am", .name = "DTPicker4", .kind = Kind::Date, .field = "ErhaltenAm", .row = 7,
         .optionalDate = true},
        {.caption = "Betrag", .name = "txtBetrag", .kind = Kind::Amount, .field = "Betrag", .row = 8,
         .keys = KeysOf("txtBetrag")},
        {.caption = "Kategorie", .name = "cboKategorie", .kind = Kind::Lookup, .field = "KategorieID", .row = 9,
         .lookup = {datAuktionsKategorie, "Kategorie", "KategorieID"}},
        {.caption = "Zahlungsbedingungen", .name = "cboZahlungsbedingungen", .kind = Kind::Lookup,
         .field = "Zahlungsbedingungen", .row = 10, .lookup = {datZahlungsbedingungen, "Zahlungsbedingungen", nullptr, true}},
        {.caption = "Zahlungsmethode", .name = "cboZahlungsmethode", .kind = Kind::Lookup, .field = "Zahlungsmethode",
         .row = 11, .lookup = {datZahlungsmethode, "Zahlungsmethode", nullptr, true}},
        {.caption = "Erledigt", .name = "chkErledigt", .kind = Kind::Check, .field = "erledigt", .row = 12},
        {.caption = "Anbieter", .name = "cboAnbieter", .kind = Kind::Lookup, .field = "AnbieterID", .row = 0,
         .column = 1, .lookup = {datAnbieter, "Anbieter", "AnbieterID"}},
        {.caption = "Adresse", .name = "txtAdresse", .field = "Adresse", .row = 1, .column = 1,
         .keys = KeysOf("txtAdresse")},
        {.caption = "Ansprechpartner", .name = "txtAnsprechpartner", .field = "Ansprechpartner", .row = 2, .column = 1,
         .keys = KeysOf("txtAnsprechpartner")},
        {.caption = "Telefon Büro", .name = "txtTelefon", .field = "TelefonBuero", .row = 3, .column = 1,
         .keys = KeysOf("txtTelefon")},
        {.caption = "Mobiltelefon", .name = "txtMobilTelefon", .field = "TelefonMobil", .row = 4, .column = 1,
         .keys = KeysOf("txtMobilTelefon")},
        {.caption = "Telefax", .name = "txtTelefax", .field = "Telefax", .row = 5, .column = 1,
         .keys = KeysOf("txtTelefax")},
        {.caption = "Email", .name = "txtEmail", .field = "Email", .row = 6, .column = 1, .keys = KeysOf("txtEmail")},
        {.caption = "Produkt(e)", .name = "txtProdukte", .kind = Kind::Memo, .field = "Produkte", .row = 8, .column = 1},
        {.caption = "Bemerkungen", .name = "txtBemerkungen", .kind = Kind::Memo, .field = "Bemerkungen", .row = 10,
         .column = 1},
        {.caption = "Homepage", .name = "txtHomepage", .field = "Internet", .row = 7, .column = 1,
         .keys = KeysOf("txtHomepage")},
    };
}

// Lays out the fields of orderFields and then adjusts what the field list does not express: the
// height of the notes and the sharing of the width. It also picks out the widgets that other
// methods need.
QWidget* frmAuktionen::buildOrderPage()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(2);
    const fieldpage::Controls c = fieldpage::build(g, m_datPando, orderFields());
    // The notes take two rows each.
    for (const char* memo : {"txtProdukte", "txtBemerkungen"}) {
        // The lookup goes by object name, so renaming a memo field in orderFields means renaming
        // it here too.
        QWidget* box = c[QString::fromLatin1(memo)];
        int index = g->indexOf(box), row = 0, column = 0, rows = 0, columns = 0;
        // Reads back where the box was placed, so that the cell itself is not repeated here and
        // follows a change in orderFields.
        g->getItemPosition(index, &row, &column, &rows, &columns);
        // Adding the box again takes it out of its old cell and puts it back with a span of two
        // rows. This works because orderFields leaves the row after each memo free in the right
        // column: txtProdukte in row 8 also takes 9, txtBemerkungen in row 10 also takes 11. A
        // field placed in one of those rows would be overlapped.
        g->addWidget(box, row, column, 2, columns);
    }
    // Layout columns 1 and 3 share the spare width equally; columns 0 and 2 stay at the width
    // their contents need.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    m_txtDefaultFeld = c.get<QLineEdit>(QStringLiteral("txtDefaultFeld"));
    // datPando_Reposition goes through m_dates to reset the date shown for empty fields, so a
    // further optional date field belongs in this list as well.
    for (const char* picker : {"DTPicker1", "DTPicker2", "DTPicker3", "DTPicker4"})
        m_dates.append(c.get<DTPicker>(QString::fromLatin1(picker)));
    return page;
}

// Puts the provider grid with its bar and buttons on the left and the fields of the current
// provider on the right. Grid, bar and fields share datAnbieter, so they work on the same current
// record. This is not necessarily the provider of the order shown, which the order page picks
// through cboAnbieter.
QWidget* frmAuktionen::buildProviderPage()
{
    using fieldpage::Kind;
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    auto* left = new QVBoxLayout;
    dbgrdUnternehmen = named(new DBGrid, QStringLiteral("dbgrdUnternehmen"));
    dbgrdUnternehmen->setDataSource(datAnbieter);
    // The column headed Branche shows the industry as text, whereas the field on the right stores
    // its key, BrancheID.
    selectionpage::AddColumns(dbgrdUnternehmen,
                              {{"Anbieter", "Anbieter", 1500}, {"Branche", "Branche", 1000}, {"Umsatz", "Umsatz", 1100, "Currency"}});
    gridfit::ShowAllColumns(dbgrdUnternehmen);   // the turnover beside its provider
    left->addWidget(dbgrdUnternehmen, 1);
    auto* bar = named(new DataControlBar(datAnbieter), QStringLiteral("datAnbieterBar"));
    bar->lblCaption->setText(QStringLiteral("Anbieter"));
    left->addWidget(bar);
    auto* buttons = new QHBoxLayout;
    cmdUnternehmenNeu = button(QStringLiteral("cmdUnternehmenNeu"), "Neu");
    cmdUnternehmenLoeschen = button(QStringLiteral("cmdUnternehmenLoeschen"), "Löschen");
    // Two buttons on this page read "Löschen". cmdUnternehmenLoeschen deletes the current provider
    // after a question, while this one passes the whole provider recordset to DeleteShownRecords.
    cmdKillAnbieterRecordset = button(QStringLiteral("cmdKillAnbieterRecordset"), "Löschen");
    QPushButton* exporting = button(QStringLiteral("cmdExportAnbieter"), "Exportieren");
    exporting->setEnabled(false);
    QPushButton* economy =
        standardpages::LinksButton(*overview(), 19, "cmdLinkManagerWirtschaft", "Link Manager 'Wirtschaft'");
    // The buttons for a single provider stand in the first row; deleting the shown ones goes in
    // the row below, beside the export button.
    for (QPushButton* b : {cmdUnternehmenNeu, cmdUnternehmenLoeschen})
        buttons->addWidget(b);
    left->addLayout(buttons);
    auto* shown = new QHBoxLayout;
    shown->addWidget(cmdKillAnbieterRecordset);
    shown->addWidget(exporting);
    left->addLayout(shown);
    left->addWidget(economy);
    outer->addLayout(left, 1);

    auto* fields = new QGridLayout;
    outer->addLayout(fields, 1);
    // The key has two spellings: the provider's field is BrancheID, the column in the industry
    // list is BranchenID. txtUmsatz and txtBilanzvolumen are Amount fields here but have the
    // Number rule in the table, so they get the key filter and are passed over by
    // ApplyAmountChecks.
    const fieldpage::Controls c = fieldpage::build(fields, datAnbieter, {
        {.caption = "Anbieter", .name = "txtAnbieter", .field = "Anbieter", .row = 0, .keys = KeysOf("txtAnbieter")},
        {.caption = "Branche", .name = "cboBranche", .kind = Kind::Lookup, .field = "BrancheID", .row = 1,
         .lookup = {datBranche, "Branche", "BranchenID"}},
        {.caption = "Umsatz", .name = "txtUmsatz", .kind = Kind::Amount, .field = "Umsatz", .row = 2,
         .keys = KeysOf("txtUmsatz")},
        {.caption = "Bilanzvolumen", .name = "txtBilanzvolumen", .kind = Kind::Amount, .field = "Bilanzvolumen",
         .row = 3, .keys = KeysOf("txtBilanzvolumen")},
        {.caption = "Produkt", .name = "Text5", .field = "Produkt", .row = 4, .keys = KeysOf("Text5")},
        {.caption = "Produktpalette", .name = "Text11", .field = "Produktpalette", .row = 5, .keys = KeysOf("Text11")},
        {.caption = "Unternehmenswebseite", .name = "Text13", .field = "UnternehmensWebseite", .row = 6,
         .keys = KeysOf("Text13")},
        {.caption = "Bemerkung", .name = "Text12", .kind = Kind::Memo, .field = "Bemerkungen", .row = 7},
    });
    // Row 7 holds the memo field, which therefore takes the spare height.
    fields->setRowStretch(7, 1);
    fields->setColumnStretch(1, 1);
    // Kept because cmdUnternehmenNeu_Click puts the focus here and selects the text after adding a
    // provider.
    txtAnbieter = c.get<QLineEdit>(QStringLiteral("txtAnbieter"));
    return page;
}

// Each entry gives a caption, then the table and its column in one string, separated by a space.
// These four tables correspond to the type, status, category and industry lists used by the
// lookups on the other pages.
QWidget* frmAuktionen::buildTablesPage()
{
    return standardpages::TablesPage(*this, *overview(),
                                     {{"Typ", "tblAuktionsTyp Typ"},
                                      {"Status", "tblAuktionsStatus Status"},
                                      {"Kategorie", "tblAuktionsKategorie Kategorie"},
                                      {"Branche", "tblBranche Branche"}});
}

// Shows which order the picture and sound belong to, with the media panel beside it. The page is
// bound to m_datPando like the order page, so moving to another order there changes the order
// shown here.
QWidget* frmAuktionen::buildMediaPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    auto* shown = new QGridLayout;
    outer->addLayout(shown, 1);
    // txtName2 edits the same Bezeichnung field as txtDefaultFeld on the order page. Type and
    // status are read-only texts here, because the order itself stores TypID and StatusID, which
    // are chosen on the order page.
    fieldpage::build(shown, m_datPando, {
        {.caption = "Bezeichnung", .name = "txtName2", .field = "Bezeichnung", .row = 0},
        {.caption = "Typ", .name = "Text9", .field = "Typ", .row = 1, .maxLength = 0, .readOnly = true},
        {.caption = "Status", .name = "Text10", .field = "Status", .row = 2, .maxLength = 0, .readOnly = true},
    });
    // Row 3 is empty and takes the spare height, which keeps the three fields together at the top.
    shown->setRowStretch(3, 1);
    // The panel's widgets are kept in m_media because the drop handler in connectHandlers passes
    // them on with the dropped files.
    m_media = standardpages::BuildMediaPanel(page, outer, m_datPando, overview(),
                                             {"Bild", "&Bild zeigen ...", "B&ild bearbeiten...",
                                              "Bild von &Festplatte einlesen ...", "Bild mit &Scanner einscannen ..."});
    // The frames carry the form's names.
    if (auto* picture = qobject_cast<QGroupBox*>(m_media.showPicture->parentWidget()))
        picture->setObjectName(QStringLiteral("fraMultiRezepte"));
    // The cast gives null when the button's parent is not a group box; the frame then simply keeps
    // the name it has.
    if (auto* sound = qobject_cast<QGroupBox*>(m_media.playSound->parentWidget()))
        sound->setObjectName(QStringLiteral("fraMultiSound"));
    return page;
}

// Offers the order list and the provider list, and fits the type and done choices in between the
// two options. Each entry carries a function that builds its request from the state of the boxes.
QWidget* frmAuktionen::buildReportsPage()
{
    auto* page = new QWidget;
    cboTypRPT = named(new ComboBox, QStringLiteral("cboTypRPT"));
    auto* chkTypAlle = named(new QCheckBox(QStringLiteral("Alle")), QStringLiteral("chkTypAlle"));
    auto* chkNurErledigte = named(new QCheckBox(QStringLiteral("Nur erledigte")), QStringLiteral("chkNurErledigte"));
    // Starts with all types, matching the combo, in which no type has been chosen yet.
    chkTypAlle->setChecked(true);
    // Runs when a report is requested, not here, so it reads the boxes as they stand at that
    // moment. The check boxes are captured as pointers; the combo is reached through the member.
    auto orders = [this, chkTypAlle, chkNurErledigte](const reportpage::Choice&) {
        return basAuktionenReports::ReportRequest(0, chkTypAlle->isChecked(), cboTypRPT->currentText(),
                                                  chkNurErledigte->isChecked());
    };
    // Only the list number counts: ReportRequest returns for list 1 before it looks at the other
    // arguments.
    auto providers = [](const reportpage::Choice&) { return basAuktionenReports::ReportRequest(1, true, {}, false); };
    m_reports = new ReportPage(page, {.entries = {{"Bestellungen, Anfragen, Auktionen - Übersicht", orders},
                                                  {"Anbieterliste", providers}},
                                      .records = nullptr,
                                      .period = false,
                                      .previewText = "&Druckvorschau..."});
    // The choices of the order overview right below its option.
    auto* types = new QHBoxLayout;
    // The indent sets the choices off as belonging to the option above them.
    types->addSpacing(twips(240));
    types->addWidget(chkTypAlle);
    types->addWidget(cboTypRPT, 1);
    types->addWidget(chkNurErledigte);
    QGridLayout* lists = m_reports->lists();
    QRadioButton* providerList = m_reports->option(1);
    // The provider option has to leave its row first, because the choices go into row 1 directly
    // below the order option in row 0. It comes back in row 2. The span of -1 stretches both to
    // the last column, and the empty row 3 takes the spare height.
    lists->removeWidget(providerList);
    lists->addLayout(types, 1, 0, 1, -1);
    lists->addWidget(providerList, 2, 0, 1, -1);
    lists->setRowStretch(3, 1);
    // A type chosen unticks "Alle"; "Alle" ticked again forgets the type.
    connect(cboTypRPT, &ComboBox::Click, this, [chkTypAlle] { chkTypAlle->setChecked(false); });
    // clicked is sent for the user's clicks but not for setChecked, so unticking the box from the
    // combo's handler does not come back here.
    connect(chkTypAlle, &QCheckBox::clicked, this, [this](bool on) {
        // Only ticking clears the combo; unticking "Alle" by hand leaves the list index as it is.
        if (on)
            cboTypRPT->setListIndex(-1);
    });
    return page;
}

// Connects a button to a handler without parameters; the lambda drops the checked flag that
// clicked sends. Passing this as the context ends the connection when the form is destroyed.
void frmAuktionen::onClick(QAbstractButton* button, void (frmAuktionen::*handler)())
{
    connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
}
