/*
 * Builds the household inventory form: seven pages of widgets, most of them bound to the item that
 * m_datPando stands on. The constructor fixes the order: data controls first, then the frame and
 * the pages that bind to them, and last the handlers, which need the finished widgets. Lookup
 * controls feed the combos of several pages. Widgets are found again by object name, so a name
 * given in a field list or by a shared page builder has to agree with the one asked for later.
 */
#include "modules/inventory/frmInventar.h"

#include "modules/inventory/basInventar.h"

#include "launch/StandardPages.h"

#include "services/kit/AmountBox.h"
#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ModuleFrame.h"
#include "services/kit/ReportPage.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/dialogs/frmNoEntryYet.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/SSTab.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace formcontrols;
using basVelunda::ResumeNext;
using fieldpage::Kind;

namespace {

// Titles are read as UTF-8, since some carry umlauts ("Übersicht", "Schäden"); names are plain
// Latin-1. The box has no parent yet and gets one from the layout it is added to.
QGroupBox* frame(const char* title, const char* name)
{
    return named(new QGroupBox(QString::fromUtf8(title)), QString::fromLatin1(name));
}

// Enter moves on, typing stops at 50 characters.
const QList<KeyRule::Rule> kText{KeyRule::EnterAsTab, KeyRule::MaxTyped{50}};

} // namespace

frmInventar::frmInventar(OverviewSource& overview) : ModuleFormBase(modules::Area::Inventar, overview)
{
    setObjectName(QStringLiteral("frmInventar"));
    SetCaption(QStringLiteral("Inventar"));

    // Has to come before the pages, because their builders pass these controls on as binding
    // targets and as lookup lists.
    AddDataControls({{m_datPando, "datPando", "qryHaushalt"},
                     {datHaushaltsSchaeden, "datHaushaltsSchaeden", "qryHaushaltsSchaeden"},
                     {datKategorie, "datKategorie", "qryHaushaltsKategorie"},
                     {datStandort, "datStandort", "qryHaushaltsStandort"},
                     {datVersicherungsGesellschaften, "datVersicherungsGesellschaften", "qryVersichGesellschaft"}});

    BuildFrame({.title = "Inventar"});
    // The braces call the builders from left to right, and the list page stands first. Moving an
    // entry shifts the indexes of the pages behind it, on which code that selects a page by number
    // depends.
    AddPages({{buildListPage(), "Mein gesamtes Inventar"}, {buildMasterPage(), "Stammdaten"},
              {buildProofPage(), "Nachweise"}, {buildDamagePage(), "Schäden"}, {buildTablesPage(), "Tabellen"},
              {buildMediaPage(), "Multimedia"}, {buildReportsPage(), "Auswertungen"}});
    // Both run after AddPages, because the buttons, boxes and pickers they connect do not exist
    // before.
    connectHandlers();
    connectDamageHandlers();
}

frmInventar::~frmInventar() = default;

// The form's own item list with its selections: kept for its rules, never
// shown (the form hides the page when it loads).
QWidget* frmInventar::buildListPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    QGroupBox* overviewFrame = frame("Übersicht", "fraWineOverview");
    outer->addWidget(overviewFrame);
    // Each pick ties a combo to a lookup control through a text column and an ID column, and names
    // a query of its own for that choice. qryHaushalt is the query without a choice.
    m_list = new SelectionPage(overviewFrame, m_datPando, overview(), {
        .columns = {{"Bezeichnung", "Bezeichnung", 2000}, {"Standort", "HaushaltStandort", 1400},
                    {"Kategorie", "HaushaltKategorie", 1400}},
        .picks = {{"Standort", "cboAuswahlStandort", datStandort, "HaushaltStandort", "HaushaltStandortID",
                   "qryHaushalt_StandortIDParam"},
                  {"Kategorie", "cboAuswahlKategorie", datKategorie, "HaushaltKategorie", "HaushaltKategorieID",
                   "qryHaushalt_KategorieIDParam"}},
        .allQuery = "qryHaushalt",
        .showAllName = "chkImmerAlleZeigen",
        .showAllText = "&Alle zeigen"});
    m_list->choices()->parentWidget()->setObjectName(QStringLiteral("fraAuswahl"));
    // The grid is for choosing an item; its cells are not a second way to edit the record.
    m_list->grid()->setAllowUpdate(false);
    standardpages::AddLinksButton(m_list, *overview(), 4);
    cmdSchadensuebersicht = button(QStringLiteral("cmdSchadensuebersicht"), "&Schadensübersicht ...");
    // rowCount() is the row after those in use, so the button lands below what was added to the
    // grid before, four columns wide.
    m_list->choices()->addWidget(cmdSchadensuebersicht, m_list->choices()->rowCount(), 0, 1, 4);
    return page;
}

QWidget* frmInventar::buildMasterPage()
{
    auto* page = new QWidget;
    QVBoxLayout* outer = pageColumn(page);
    QGroupBox* master = frame("Inventar-Stammdaten", "fraStammdaten");
    outer->addWidget(master);
    auto* g = new QGridLayout(master);
    g->setVerticalSpacing(2);
    // A key in the title of an empty inventory brings the hint instead of an item.
    const KeyRule::NeedsRecord needsItem{[this] { return m_datPando->Recordset(); },
                                         [] { ResumeNext([] { Dialogs::ShowModal(new frmNoEntryYet()); }); }};
    // A lookup field shows one column and stores another: for cboStandort the user sees
    // HaushaltStandort, while StandortID receives HaushaltStandortID. The fields with kText are
    // limited to 50 typed characters by the key rule, whereas the title has its limit in
    // maxLength.
    const fieldpage::Controls c = fieldpage::build(g, m_datPando, {
        {.caption = "Bezeichnung", .name = "txtDefaultFeld", .field = "Bezeichnung", .row = 0,
         .keys = {KeyRule::EnterAsTab, needsItem}, .maxLength = 50},
        {.caption = "Standort", .name = "cboStandort", .kind = Kind::Lookup, .field = "StandortID", .row = 1,
         .lookup = {datStandort, "HaushaltStandort", "HaushaltStandortID"}},
        {.caption = "Kategorie", .name = "cboKategorie", .kind = Kind::Lookup, .field = "KategorieID", .row = 2,
         .lookup = {datKategorie, "HaushaltKategorie", "HaushaltKategorieID"}},
        {.caption = "Typ / Modell", .name = "txtTyp", .field = "TypModell", .row = 3, .keys = kText, .maxLength = 0},
        {.caption = "Seriennummer", .name = "txtSeriennummer", .field = "Seriennummer", .row = 4, .keys = kText,
         .maxLength = 0},
    });
    // The box is fetched by the name given in the list above, so the two strings have to be
    // changed together.
    m_txtDefaultFeld = c.get<QLineEdit>(QStringLiteral("txtDefaultFeld"));
    // The frames go into the same grid and count on the five fields filling rows 0 to 4.
    buildPurchaseFrames(g);
    // Columns 1 and 3 share the spare width equally, so the fields on the left and the frames on
    // the right grow together.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return page;
}

// "Kaufdaten" beside the item's names, "Garantie" and "Versicherung" below.
void frmInventar::buildPurchaseFrames(QGridLayout* g)
{
    QGroupBox* purchase = frame("Kaufdaten", "fraKaufdaten");
    const fieldpage::Controls p = fieldpage::build(purchase, m_datPando, {
        {.caption = "Gekauft bei", .name = "txtGekauftBei", .field = "gekauftBei", .row = 0, .keys = kText,
         .maxLength = 0},
        {.caption = "am", .name = "DTPicker1", .kind = Kind::Date, .field = "Kaufdatum", .row = 1,
         .optionalDate = true},
        {.caption = "Einkaufspreis", .name = "txtEKPreis", .kind = Kind::Amount, .field = "EKPreis", .row = 2},
        {.caption = "Zeitwert", .name = "txtZeitwert", .kind = Kind::Amount, .field = "Zeitwert", .row = 3},
    });
    DTPicker1 = p.get<DTPicker>(QStringLiteral("DTPicker1"));
    txtEKPreis = p.get<AmountBox>(QStringLiteral("txtEKPreis"));
    txtZeitwert = p.get<AmountBox>(QStringLiteral("txtZeitwert"));
    // Spans rows 0 to 4, the height of the five fields to its left. A sixth field there would run
    // into the frames in row 5, so these row numbers would have to move with it.
    g->addWidget(purchase, 0, 2, 5, 2);

    QGroupBox* guarantee = frame("Garantie", "fraGarantie");
    // Only the picker is needed later, so the returned set of controls is not kept.
    DTPicker5 = fieldpage::build(guarantee, m_datPando, {
        {.caption = "Garantieende", .name = "DTPicker5", .kind = Kind::Date, .field = "Garantieende", .row = 0,
         .optionalDate = true},
    }).get<DTPicker>(QStringLiteral("DTPicker5"));
    // Aligned to the top, so this one-field frame keeps its own height beside the taller insurance
    // frame.
    g->addWidget(guarantee, 5, 0, 1, 2, Qt::AlignTop);

    QGroupBox* insurance = frame("Versicherung", "fraVersicherung");
    // Column names such as GeselschaftID are plain strings that the compiler does not check; a
    // changed spelling shows only when the form runs.
    const fieldpage::Controls i = fieldpage::build(insurance, m_datPando, {
        {.caption = "Versichert bei", .name = "cboVersicherung", .kind = Kind::Lookup, .field = "VersicherungID",
         .row = 0, .lookup = {datVersicherungsGesellschaften, "Gesellschaft", "GeselschaftID"}},
        {.caption = "V-Scheinnummer", .name = "txtVScheinNummer", .field = "VScheinnummerID", .row = 1, .keys = kText,
         .maxLength = 0},
    });
    // Asks for the width of 16 characters, even while the list is empty or its names are short.
    i.get<DBCombo>(QStringLiteral("cboVersicherung"))->setMinimumContentsLength(16);
    g->addWidget(insurance, 5, 2, 1, 2);
    // Row 6 holds nothing and takes the spare height, which keeps the fields and frames together
    // at the top.
    g->setRowStretch(6, 1);
}

QWidget* frmInventar::buildProofPage()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    g->setContentsMargins(4, 2, 4, 2);
    g->addWidget(buildProofFrame(), 0, 0);
    QGroupBox* notes = frame("Notizen", "fraNotizen");
    auto* text = named(new QPlainTextEdit, QStringLiteral("txtNotizen"));
    // Without this, Tab would type a tab character into the notes instead of moving to the next
    // field.
    text->setTabChangesFocus(true);
    (new QVBoxLayout(notes))->addWidget(text);
    // Bound by hand, because the notes box is not made by fieldpage::build, which is handed the
    // control for its own fields.
    m_datPando->bind(text, QStringLiteral("Notizen"));
    g->addWidget(notes, 1, 0);

    QGroupBox* service = frame("Service", "fraService");
    fieldpage::build(service, m_datPando, {
        {.caption = "Servicefirma", .name = "txtServiceFirma", .field = "Servicefirma", .row = 0},
        {.caption = "Ansprechpartner", .name = "txtServiceKontakt", .field = "ServiceKontakt", .row = 1},
        {.caption = "PLZ", .name = "txtServicePLZ", .field = "ServicePLZ", .row = 2},
        {.caption = "Strasse", .name = "txtServiceStrasse", .field = "ServiceStrasse", .row = 3},
        {.caption = "Ort", .name = "txtServiceOrt", .field = "ServiceOrt", .row = 4},
        {.caption = "EMail", .name = "Text1", .field = "ServiceEmail", .row = 5},
        {.caption = "Telefon", .name = "Text2", .field = "ServiceTelefon", .row = 6},
        {.caption = "Telefax", .name = "Text3", .field = "ServiceFax", .row = 7},
    });
    // The eight fields fill rows 0 to 7; the empty row 8 takes the remaining height so that they
    // do not spread apart.
    fieldpage::gridOf(service)->setRowStretch(8, 1);
    // Spans both rows of the left column, beside the proofs and the notes.
    g->addWidget(service, 0, 1, 2, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    // Extra height goes to the notes, while the proof frame above keeps the height it needs.
    g->setRowStretch(1, 1);
    return page;
}

// "Nachweise": the invoice, where the proof is kept, and its kind, which a
// hidden box bound to ArchiviertAls carries as the digit of the option.
QGroupBox* frmInventar::buildProofFrame()
{
    QGroupBox* proofs = frame("Nachweise", "fraNachweise");
    const fieldpage::Controls c = fieldpage::build(proofs, m_datPando, {
        {.caption = "Einkaufsrechnung Nr.", .name = "txtEinkaufsrechnung", .field = "RechnungsNummer", .row = 0,
         .keys = kText, .maxLength = 0},
        {.caption = "Rechnungsdatum", .name = "DTPicker2", .kind = Kind::Date, .field = "Rechnungsdatum", .row = 1,
         .optionalDate = true},
        {.caption = "Ordner/Archiv", .name = "txtOrdnerArchiv", .field = "OrdnerArchiv", .row = 2, .keys = kText,
         .maxLength = 0},
        {.caption = "Verwahrungsort", .name = "txtVerwahrungsort", .field = "Verwahrungsort", .row = 3,
         .keys = kText, .maxLength = 0},
    });
    txtEinkaufsrechnung = c.get<QLineEdit>(QStringLiteral("txtEinkaufsrechnung"));
    DTPicker2 = c.get<DTPicker>(QStringLiteral("DTPicker2"));
    auto* kinds = new QHBoxLayout;
    auto* group = new QButtonGroup(proofs);
    const char* captions[3] = {"Bild/Zeichnung", "Handbuch", "Sonstiges"};
    // The same number serves as array index, name suffix and button id: "Handbuch" is 1 in each.
    // The group's checked id is therefore also the digit for ArchiviertAls, and reordering the
    // captions would change the meaning of stored digits.
    for (int i = 0; i < 3; ++i) {
        auto* option = named(new QRadioButton(QString::fromUtf8(captions[i])), QStringLiteral("optArchiviertAls_%1").arg(i));
        optArchiviertAls.set(i, option);
        group->addButton(option, i);
        kinds->addWidget(option);
    }
    kinds->addStretch();
    // The four fields use rows 0 to 3, so the options follow in row 4 across the label and field
    // columns.
    fieldpage::gridOf(proofs)->addLayout(kinds, 4, 0, 1, 2);
    // The box is in no layout, so it gets its parent here; without one, nothing would delete it
    // together with the form.
    lblArchiviertAls = named(new QLineEdit(proofs), QStringLiteral("lblArchiviertAls"));
    lblArchiviertAls->hide();
    // The binding joins the record to this text, not to the radio buttons. An option therefore has
    // to be carried over in both directions; basInventar::ProofKindOf gives the option for a
    // stored text.
    m_datPando->bind(lblArchiviertAls, QStringLiteral("ArchiviertAls"));
    return proofs;
}

QWidget* frmInventar::buildTablesPage()
{
    // Each entry pairs a caption with one string that holds a table name and a column name, parted
    // by a space.
    QWidget* page = standardpages::TablesPage(*this, *overview(),
                                              {{"Standorte", "tblHaushaltStandort HaushaltStandort"},
                                               {"Kategorien", "tblHaushaltKategorie HaushaltKategorie"},
                                               {"Versicherungsgesellschaften", "tblVersichGesellschaft Gesellschaft"}});
    // The shared builder makes this button, so it is looked up by name; findChild returns null if
    // the names differ.
    cmdTabellenEditor = page->findChild<QPushButton*>(QStringLiteral("cmdTabellenEditor"));
    return page;
}

QWidget* frmInventar::buildMediaPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    QGroupBox* chosen = frame("Ausgewählter Gegenstand", "fraMultiMedia");
    // Both fields repeat columns of the current item and are read-only. Bezeichnung is also bound
    // to txtDefaultFeld on the master page, which stays the place to edit it.
    const fieldpage::Controls c = fieldpage::build(chosen, m_datPando, {
        {.caption = "Bezeichnung", .name = "txtName2", .field = "Bezeichnung", .row = 0, .maxLength = 0,
         .readOnly = true},
        {.caption = "Standort", .name = "Text8", .field = "HaushaltStandort", .row = 1, .maxLength = 0,
         .readOnly = true},
    });
    txtName2 = c.get<QLineEdit>(QStringLiteral("txtName2"));
    // Keeps the location out of the Tab order and away from clicks, so the page's focus can rest
    // on txtName2.
    c[QStringLiteral("Text8")]->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(chosen);
    // Handed the page's layout after the item frame was added, so what the panel adds to it comes
    // below that frame.
    m_media = standardpages::BuildMediaPanel(page, outer, m_datPando, overview(),
                                             {"Bilder", "&Bild zeigen ...", "B&ild bearbeiten..."});
    outer->addStretch();
    return page;
}

QWidget* frmInventar::buildReportsPage()
{
    auto* page = new QWidget;
    QList<reportpage::Entry> entries;
    // Entries are added in the order of InventoryList, so an option's index is also the list
    // number that ListCaption and ListRequest expect.
    for (int i = 0; i < basInventar::kListCount; ++i)
        entries.append(reportpage::Entry{basInventar::ListCaption(i), {}});
    // The index passed to run is dropped, since cmdDruckVorschau_Click takes no argument.
    m_reports = new ReportPage(page, {.entries = entries, .period = false,
                                      .run = [this](int) { cmdDruckVorschau_Click(); }});
    // Looked up only after the ReportPage has been built on this page; before that there is no
    // such button to find.
    cmdDruckVorschau = page->findChild<QPushButton*>(QStringLiteral("cmdDruckVorschau"));
    // Ticked stands for no restriction, as in the default of ListChoice::all. The box starts
    // disabled, because it counts only for its own list.
    auto all = [](const char* name) {
        auto* box = named(new QCheckBox(QStringLiteral("Alle")), QString::fromLatin1(name));
        box->setChecked(true);
        box->setEnabled(false);
        return box;
    };
    chkStandortAlle = all("chkStandortAlle");
    chkKategorienAlle = all("chkKategorienAlle");
    // Text column and value column are both the name here, unlike the combos of the master page,
    // which store an ID. ListRequest compares names, so the formula needs 'Keller' and not the
    // number of that row.
    cboStandortListe = lookupCombo(QStringLiteral("cboStandortListe"), datStandort, "HaushaltStandort", "HaushaltStandort");
    cboKategorienListe =
        lookupCombo(QStringLiteral("cboKategorienListe"), datKategorie, "HaushaltKategorie", "HaushaltKategorie");
    chkGarantieAbgelaufen = named(new QCheckBox(QStringLiteral("Abgelaufene Garantie")),
                                  QStringLiteral("chkGarantieAbgelaufen"));
    // Starts disabled like the "Alle" boxes: ListRequest looks at the expired choice only for
    // Garantieliste, where it selects the other template.
    chkGarantieAbgelaufen->setEnabled(false);
    QGridLayout* lists = m_reports->lists();
    // The list numbers double as grid rows, which puts these controls in rows 1, 2 and 5. Changing
    // the enum values would move them as well.
    lists->addWidget(chkStandortAlle, basInventar::Standortliste, 2);
    lists->addWidget(cboStandortListe, basInventar::Standortliste, 3);
    lists->addWidget(chkKategorienAlle, basInventar::Kategorienliste, 2);
    lists->addWidget(cboKategorienListe, basInventar::Kategorienliste, 3);
    // Takes columns 2 and 3, as this list has no combo beside its box.
    lists->addWidget(chkGarantieAbgelaufen, basInventar::Garantieliste, 2, 1, 2);
    lists->setColumnStretch(3, 1);
    // Both combos start disabled to match the ticked "Alle" boxes, which leave no name to choose.
    // The minimum length keeps room for 12 characters even with an empty list.
    for (DBCombo* list : {cboStandortListe, cboKategorienListe}) {
        list->setEnabled(false);
        list->setMinimumContentsLength(12);
    }
    return page;
}
