// frmDepot: the controls, page by page, and their bindings.
#include "modules/depot/frmDepot.h"

#include "modules/depot/DepotBoxes.h"
#include "modules/depot/basDepotReports.h"

#include "launch/StandardPages.h"

#include "services/kit/ModuleFrame.h"
#include "services/kit/AmountBox.h"
#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ReportPage.h"
#include "services/kit/ReportTable.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"

#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Twips.h"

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

namespace {

// A list combo bound to no field: the reports read its text.
DBCombo* choice(const char* name, DataControl* rows, const char* listField)
{
    // The last argument, the bound field, is left empty; a choice made here therefore writes
    // nothing into a record.
    DBCombo* combo = lookupCombo(QString::fromLatin1(name), rows, listField, "");
    // This style also accepts typed text, so a report can be limited to a value that is not picked
    // from the list.
    combo->setComboStyle(DBCombo::DropdownCombo);
    return combo;
}

// The fields with the keys the depot's box table gives their boxes.
QList<fieldpage::Field> withBoxKeys(QList<fieldpage::Field> fields)
{
    // The list is taken by value, so the keys are set in a copy and the caller's table stays as it
    // was. Boxes are matched by their exact name; a field without a rule keeps the keys it came
    // with, and if two rules named the same box the later one would win, as the inner loop does
    // not stop at a match.
    for (fieldpage::Field& f : fields) {
        for (const basDepot::BoxRule& rule : basDepot::DepotBoxRules()) {
            if (qstrcmp(rule.box, f.name) == 0)
                f.keys = basDepot::KeyRulesFor(rule.keys);
        }
    }
    return fields;
}

// The grid of a list of its own, showing these columns of its rows.
DBGrid* listGrid(const char* name, DataControl* rows, const QList<selectionpage::Column>& shown)
{
    // Created without a parent; the grid gets one when the caller puts it into the layout of a
    // page.
    auto* grid = named(new DBGrid, name);
    grid->setDataSource(rows);
    selectionpage::AddColumns(grid, shown);
    return grid;
}

// A list of its own (managers, companies): the grid with the list's buttons
// below it at the left ("Exportieren" is not offered); at the right the
// current entry's fields, caption above field, the note box last, growing
// and keeping room for a few lines, and the entry's buttons below them.
struct ListPage {
    // Set as the parent of everything in the layouts below it, so it can be searched for a button
    // by object name.
    QWidget* page;
    // Installed in the page's layout; the page owns it, and the pointer is only needed while the
    // page is being built.
    QGridLayout* fields;
    // The field controls by name. The buttons are not among them, as they are made apart from the
    // field table.
    fieldpage::Controls controls;
};

// The last of the fields must be a memo: its control is cast to QPlainTextEdit and used at once
// without a test. Fields may use columns 0 and 1, because the row of entry buttons spans exactly
// these two. The widgets get their parent through the layouts, so a caller only has to add the
// returned page to its tabs.
ListPage listPage(DBGrid* grid, const char* killName, const char* exportName, DataControl* data,
                  const QList<fieldpage::Field>& fields,
                  std::initializer_list<std::pair<const char*, const char*>> entryButtons)
{
    QPushButton* kill = button(killName, "Löschen");
    QPushButton* exportList = button(exportName, "Exportieren");
    exportList->setEnabled(false);
    ListPage made{new QWidget, new QGridLayout, {}};
    // Giving the page to the layout's constructor installs the layout, and whatever is added to it
    // later becomes a child of the page.
    auto* outer = new QHBoxLayout(made.page);
    outer->setContentsMargins(4, 2, 4, 2);
    auto* left = new QVBoxLayout;
    left->addWidget(grid, 1);
    auto* below = new QHBoxLayout;
    for (QPushButton* b : {kill, exportList})
        below->addWidget(b);
    left->addLayout(below);
    // The stretch factors 2 here and 3 for the fields share the width: two fifths for the list,
    // three fifths for the entry.
    outer->addLayout(left, 2);
    made.fields->setVerticalSpacing(0);
    outer->addLayout(made.fields, 3);   // on the page before its fields: they share its focus chain
    // With the captions above, a field row r takes the grid rows 2r and 2r + 1. The note box of
    // both lists has row 5, so its caption stands in grid row 10 and the box itself in 11.
    made.controls = fieldpage::build(made.fields, data, withBoxKeys(fields), fieldpage::Captions::Above);
    auto* notes = qobject_cast<QPlainTextEdit*>(made.controls.inOrder().last());
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notes->setMinimumHeight(twips(600));
    // Must come before the buttons are added, while the last grid row is still that of the note
    // box: with rows 0 to 11 the stretch goes to 11. Asked for later, rowCount would point to the
    // buttons and they would get the spare height.
    made.fields->setRowStretch(made.fields->rowCount() - 1, 1);
    auto* buttons = new QHBoxLayout;
    for (const auto& [name, text] : entryButtons)
        buttons->addWidget(button(name, text));
    // rowCount is now the first free row, 12 in the example above, so the buttons follow the notes
    // however many field rows the caller gives.
    made.fields->addLayout(buttons, made.fields->rowCount(), 0, 1, 2);
    return made;
}

} // namespace

// The order of the steps matters. The data controls come first, because the page builders copy
// their pointers into the field tables; the pages come next, and the handlers are connected last,
// when the controls they belong to exist. Values set while the pages are built, such as the ticked
// boxes, therefore do not reach those handlers.
frmDepot::frmDepot(OverviewSource& overview) : ModuleFormBase(modules::Area::Depot, overview)
{
    setObjectName(QStringLiteral("frmDepot"));
    SetCaption(QStringLiteral("Depotverwaltung"));

    addDataControls();

    // Seven captions side by side in the module form's width.
    BuildFrame(
        {.title = "Depotverwaltung", .buttonHeight = 300, .logoSize = 300, .tabPadding = 2, .margins = {4, 2, 4, 2}});
    // The builders run in the order of the tabs, since the elements of a braced list are evaluated
    // from left to right.
    AddPages({{buildOverviewPage(), "Übersicht"}, {buildMasterPage(), "Stammdaten"},
              {buildCompanyPage(), "Unternehmensinfos"}, {buildManagerPage(), "Depotverwalter"},
              {buildTablesPage(), "Tabellen"}, {buildMediaPage(), "Multimedia"}, {buildReportsPage(), "Auswertungen"}});
    connectHandlers();
    keepOldTexts();
}

// The grid is bound to m_datPando, the same data control that feeds the master and media pages, so
// the row current here is the security shown and edited there. The choice boxes beside it are
// bound to no record.
QWidget* frmDepot::buildOverviewPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    // A column gives its heading, its field, its width in twips and a named format. The headings
    // are shortened to fit; the field names must be those of the query behind m_datPando.
    dbgrdUebersicht = listGrid("dbgrdUebersicht", m_datPando, {{"Titel", "Titel", 1500},
                                                               {"EK-Preis", "KaufPreis", 1050, "Currency"},
                                                               {"Akt. Kurs", "AktuellerKurs", 1050, "Currency"},
                                                               {"Datum", "Kursdatum", 1000, "Short Date"}});
    left->addWidget(dbgrdUebersicht, 1);
    auto* buttons = new QHBoxLayout;
    // The first pair is spelled out because a nested brace alone gives the list no element type;
    // the later entries take theirs from it.
    for (const auto& [name, text] : {std::pair{"cmdExportRecordset", "&Exportieren"}, {"cmdKillRecordset", "Löschen"},
                                     {"cmdLinkMananger", "Internet Links"}})
        buttons->addWidget(button(QString::fromLatin1(name), text));
    left->addLayout(buttons);
    outer->addLayout(left, 3);

    // Each choice selects the securities on its own; two boxes a row keep
    // the page as high as the others.
    auto* frame = new QGroupBox(QStringLiteral("Auswahl"));
    auto* f = new QGridLayout(frame);
    f->setVerticalSpacing(1);
    using fieldpage::Kind;
    // No data control is passed, so the choices do not move with the current row and write nothing
    // back. Their lookups name a field to show but no key field, as there is no column in which a
    // key would be stored. Gewinner and Verlierer share field row 4, Fällig and Im Depot row 5, in
    // columns 0 and 1.
    const fieldpage::Controls c = fieldpage::build(f, nullptr, {
        {.caption = "Titel", .name = "cboAuswahlTitel", .kind = Kind::Lookup, .span = 2,
         .lookup = {datTitel, "Titel", nullptr, true}},
        {.caption = "Wertpapierart", .name = "cboAuswahlArt", .kind = Kind::Lookup, .row = 1, .span = 2,
         .lookup = {datWertpapierArt, "Wertpapierart", nullptr, true}},
        {.caption = "Kaufbörse", .name = "cboAuswahlKaufboerse", .kind = Kind::Lookup, .row = 2, .span = 2,
         .lookup = {datBoersenart, "BoersenArt", nullptr, true}},
        {.caption = "Depotverwalter", .name = "cboAuswahlDepot", .kind = Kind::Lookup, .row = 3, .span = 2,
         .lookup = {datBroker, "Depotverwalter", nullptr, true}},
        {.caption = "Gewinner", .name = "chkAuswahlGewinner", .kind = Kind::Check, .row = 4},
        {.caption = "Verlierer", .name = "chkAuswahlVerlierer", .kind = Kind::Check, .row = 4, .column = 1},
        {.caption = "Fällig", .name = "chkAuswahlFaellig", .kind = Kind::Check, .row = 5},
        {.caption = "Im Depot", .name = "chkAuswahlImDepot", .kind = Kind::Check, .row = 5, .column = 1},
        {.caption = "&Alle zeigen", .name = "chkAuswahlAlle", .kind = Kind::Check, .row = 6, .span = 2},
    }, fieldpage::Captions::Above);
    // Keeps the controls in the order of the table above, so a choice inserted there shifts the
    // positions of those behind it in m_choices.
    m_choices = c.inOrder();
    // The page starts with everything shown; the box is ticked here, before connectHandlers has
    // run.
    c.get<QCheckBox>("chkAuswahlAlle")->setChecked(true);
    // The row behind the last one takes the spare height, which keeps the choices together at the
    // top of the frame.
    f->setRowStretch(f->rowCount(), 1);
    outer->addWidget(frame, 2);
    return page;
}

// The fields of one security on a grid of four columns; a row or column that is not given is 0. A
// lookup shows the text of its list but stores the key: cboWertpapierArt lists Wertpapierart and
// writes WertpapierartID. An entry with .into also sets the named member, which is valid only
// after the table has been built. txtGewinnVerlust and txtErzielterSaldo have no .field, so they
// are results to be filled by code and not columns of the record.
QList<fieldpage::Field> frmDepot::masterFields()
{
    using fieldpage::Kind;
    return {
        {.caption = "Titel", .name = "txtDefaultFeld", .field = "Titel", .span = 2, .into = m_txtDefaultFeld},
        {.caption = "Wertpapierart", .name = "cboWertpapierArt", .kind = Kind::Lookup, .field = "WertpapierartID",
         .column = 2, .lookup = {datWertpapierArt, "Wertpapierart", "WertpapierartID"}},
        {.caption = "Kaufbörse", .name = "cboKaufboerse", .kind = Kind::Lookup, .field = "KaufboerseID", .column = 3,
         .lookup = {datBoersenart, "BoersenArt", "BoersenArtID"}},
        {.caption = "WKN", .name = "txtWKN", .field = "WKN", .row = 1},
        {.caption = "Anzahl", .name = "txtAnzahl", .field = "Anzahl", .row = 1, .column = 1},
        {.caption = "Kaufdatum", .name = "DTPicker2", .kind = Kind::Date, .field = "KaufDatum", .row = 1, .column = 2,
         .optionalDate = true},
        {.caption = "Kaufpreis", .name = "txtKaufpreis", .kind = Kind::Amount, .field = "KaufPreis", .row = 1,
         .column = 3, .into = txtKaufpreis},
        {.caption = "Aktueller Kurs", .name = "txtAktuellerKurs", .kind = Kind::Amount, .field = "AktuellerKurs",
         .row = 2, .into = txtAktuellerKurs},
        {.caption = "Kursbörse", .name = "cboKursboerse", .kind = Kind::Lookup, .field = "KursboerseID", .row = 2,
         .column = 1, .lookup = {datBoersenart, "BoersenArt", "BoersenArtID"}},
        {.caption = "Währung", .name = "cboWaehrung", .kind = Kind::Lookup, .field = "WaehrungLandID", .row = 2,
         .column = 2, .lookup = {datWaehrung, "Waehrung", "LandID"}},
        {.caption = "akt.Gewinn/Verlust", .name = "txtGewinnVerlust", .row = 2, .column = 3, .into = txtGewinnVerlust},
        {.caption = "52 W Hoch", .name = "txt52WHoch", .kind = Kind::Amount, .field = "52WHoch", .row = 3},
        {.caption = "Jahreshoch", .name = "txtJahreshoch", .kind = Kind::Amount, .field = "Jahreshoch", .row = 3,
         .column = 1},
        {.caption = "Kursdatum", .name = "DTPicker1", .kind = Kind::Date, .field = "Kursdatum", .row = 3, .column = 2,
         .optionalDate = true},
        {.caption = "Kurszeit", .name = "txtKurszeit", .field = "Kurszeit", .row = 3, .column = 3},
        {.caption = "52 W Tief", .name = "txt52WTief", .kind = Kind::Amount, .field = "52WTief", .row = 4},
        {.caption = "Jahrestief", .name = "txtJahrestief", .kind = Kind::Amount, .field = "Jahrestief", .row = 4,
         .column = 1},
        {.caption = "Fälligkeitsdatum", .name = "DTPicker3", .kind = Kind::Date, .field = "Faelligkeitsdatum",
         .row = 4, .column = 2, .optionalDate = true},
        {.caption = "Datum letzter Kurs", .name = "DTPicker4", .kind = Kind::Date, .field = "DatumLetzterKurs",
         .row = 4, .column = 3, .optionalDate = true},
        {.caption = "Letzter Kurs", .name = "txtLetzterKurs", .kind = Kind::Amount, .field = "LetzterKurs", .row = 5},
        {.caption = "Verkaufsdatum", .name = "DTPicker5", .kind = Kind::Date, .field = "Verkaufsdatum", .row = 5,
         .column = 1, .optionalDate = true},
        {.caption = "Verkaufspreis", .name = "txtVerkaufspreis", .kind = Kind::Amount, .field = "Verkaufspreis",
         .row = 5, .column = 2, .into = txtVerkaufspreis},
        {.caption = "Erzielter Gewinn/Verlust", .name = "txtErzielterSaldo", .row = 5, .column = 3,
         .into = txtErzielterSaldo},
        {.caption = "Kauflimit", .name = "txtKauflimit", .kind = Kind::Amount, .field = "Kauflimit", .row = 6},
        {.caption = "Verkauflimit", .name = "txtVerkauflimit", .kind = Kind::Amount, .field = "Verkauflimit",
         .row = 6, .column = 1},
        {.caption = "Depot-Nr.", .name = "txtDepotNr", .field = "DepotNr", .row = 6, .column = 2},
        {.caption = "Depotverwalter", .name = "cboDepotVerwalter", .kind = Kind::Lookup, .field = "DepotverwalterID",
         .row = 6, .column = 3, .lookup = {datBroker2, "Depotverwalter", "DepotverwalterID"}},
        {.caption = "Link zur Online-Kursabfrage", .name = "txtOnlineKursabfrage", .field = "OnlineKursabfrage",
         .row = 7, .span = 2},
    };
}

// Builds the field table first and then adds by hand what it does not hold: two flags and two
// buttons in the free right half of the last field row.
QWidget* frmDepot::buildMasterPage()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    g->setContentsMargins(4, 0, 4, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(0);

    // Four columns, caption above field, in the order the fields are read.
    const fieldpage::Controls c = fieldpage::build(g, m_datPando, withBoxKeys(masterFields()), fieldpage::Captions::Above);
    // The quantity and the two results stand at the right; the results are grey.
    c.get<QLineEdit>("txtAnzahl")->setAlignment(Qt::AlignRight);
    // Has to follow the build call, which sets both members through .into.
    for (QLineEdit* result : {txtGewinnVerlust, txtErzielterSaldo}) {
        result->setAlignment(Qt::AlignRight);
        result->setStyleSheet(QStringLiteral("background: #e0e0e0;"));
    }

    // The two flags sit beside the link's caption, its buttons beside it.
    auto* chkImDepot = named(new QCheckBox(QStringLiteral("im Depot")), "chkImDepot");
    auto* chkVerkauft = named(new QCheckBox(QStringLiteral("verkauft")), "chkVerkauft");
    // The flags are not in the field table, so they are bound here to the same data control and
    // follow its current record like the other fields.
    m_datPando->bind({{chkImDepot, "ImDepot"}, {chkVerkauft, "Verkauft"}});
    QPushButton* cmdOnlineKursabfrage = button("cmdOnlineKursabfrage", "&Kursabfrage aufrufen...");
    QPushButton* cmdCurrencyInput = button("cmdCurrencyInput", "Währungsberechnung...");
    // Narrow margins: the two buttons fit their columns.
    for (QPushButton* b : {cmdOnlineKursabfrage, cmdCurrencyInput})
        b->setStyleSheet(QStringLiteral("padding: 2px 2px;"));
    // The link is field row 7 and spans columns 0 and 1, so its caption stands in grid row 14 and
    // its box in 15. The flags and buttons fill columns 2 and 3 of these two rows. A field row
    // added to masterFields moves the link, and these four numbers and the stretch row below must
    // move with it.
    g->addWidget(chkImDepot, 14, 2);
    g->addWidget(chkVerkauft, 14, 3);
    g->addWidget(cmdOnlineKursabfrage, 15, 2);
    g->addWidget(cmdCurrencyInput, 15, 3);
    // Row 16 is the first one below the last field and takes the spare height.
    g->setRowStretch(16, 1);
    // Equal stretch keeps the four columns the same width, whatever their captions and boxes would
    // ask for.
    for (int column = 0; column < 4; ++column)
        g->setColumnStretch(column, 1);

    // The flags are read before the link; the conversion button comes last.
    focusOrder({c["cboDepotVerwalter"], chkImDepot, chkVerkauft, c["txtOnlineKursabfrage"], cmdOnlineKursabfrage,
                cmdCurrencyInput});
    return page;
}

// Creates the data controls and sets the members to them, each with its object name and its query.
// It must run before any page is built, because the field tables take the pointers as they are at
// that moment. No rows are asked for here; SetUpForm does that.
void frmDepot::addDataControls()
{
    // qryDepotVerwalter is opened twice on purpose of position: datBroker moves with the manager
    // page, while datBroker2 only feeds the lookup of the master page. Each has its own current
    // row, so a step in one does not move the other.
    AddDataControls({
        {m_datPando, "datPando", "qryDepot"},
        {datWertpapierArt, "datWertpapierArt", "qryDepotWertpapierArt"},
        {datBoersenart, "datBoersenart", "qryDepotBoersenArt"},
        {datWaehrung, "datWaehrung", "qryWaehrung"},
        {datBroker2, "datBroker2", "qryDepotVerwalter"},
        {datBroker, "datBroker", "qryDepotVerwalter"},
        {datUnternehmen, "datUnternehmen", "qryDepotUnternehmen"},
        {datBranche, "datBranche", "qryBranche"},
        {datTitel, "datTitel", "qryDepot_Titel_DISTINCT"},
        {datDepot_Nr_DISTINCT, "datDepot_Nr_DISTINCT", "qryDepot_Nr_DISTINCT"},
    });
}

// Uses the common list page, with datUnternehmen behind both the grid and the fields: the row
// chosen at the left is the company edited at the right.
QWidget* frmDepot::buildCompanyPage()
{
    DBGrid* grid = listGrid("dbgrdUnternehmen", datUnternehmen, {{"Unternehmen", "Unternehmen"}, {"Branche", "Branche"}});
    using fieldpage::Kind;
    // Two different delete buttons arise here, cmdKillUnternehmenRecordset below the grid and
    // cmdUnternehmenLoeschen below the fields. They carry the same caption, so only the object
    // name tells them apart.
    const ListPage list = listPage(grid, "cmdKillUnternehmenRecordset", "cmdExportUnternehmenRecordset", datUnternehmen, {
        {.caption = "Unternehmen", .name = "txtUnternehmen", .field = "Unternehmen"},
        {.caption = "Branche", .name = "cboBranche", .kind = Kind::Lookup, .field = "BranchenID", .column = 1,
         .lookup = {datBranche, "Branche", "BranchenID"}},
        {.caption = "Umsatz", .name = "txtUmsatz", .kind = Kind::Amount, .field = "Umsatz", .row = 1},
        {.caption = "Bilanzvolumen", .name = "txtBilanzVolumene", .kind = Kind::Amount, .field = "Bilanzvolumen",
         .row = 1, .column = 1},
        {.caption = "Bilanzstichtag", .name = "DTPicker6", .kind = Kind::Date, .field = "Bilanzstichtag", .row = 2,
         .optionalDate = true},
        {.caption = "Dividende", .name = "txtDividende", .kind = Kind::Amount, .field = "LetzteDividende", .row = 2,
         .column = 1},
        {.caption = "K-G-Verhältnis", .name = "Text15", .field = "KGV", .row = 3},
        {.caption = "HV", .name = "DTPicker7", .kind = Kind::Date, .field = "JahresHauptversammlung", .row = 3,
         .column = 1, .optionalDate = true},
        {.caption = "Produkte", .name = "Text11", .field = "Produkte", .row = 4},
        {.caption = "Unternehmenswebseite", .name = "Text13", .field = "UnternehmensWebseite", .row = 4, .column = 1},
        {.caption = "Bemerkung", .name = "Text12", .kind = Kind::Memo, .field = "Bemerkungen", .row = 5, .span = 2},
    }, {{"cmdUnternehmenNeu", "Neu"}, {"cmdUnternehmenLoeschen", "Löschen"},
        {"cmdLinkManagerWirtschaft", "Link Manager 'Wirtschaft'"}});
    txtUnternehmen = list.controls.get<QLineEdit>("txtUnternehmen");
    // The names must be spelled as in the field table above, and the three fields must stay of
    // kind Amount, since they are fetched as AmountBox.
    for (const char* amount : {"txtUmsatz", "txtBilanzVolumene", "txtDividende"})
        m_companyAmounts << list.controls.get<AmountBox>(amount);
    return list.page;
}

// Built like the company page, on datBroker. The same data control also fills the manager choice
// of the overview page, so both show the rows of one recordset.
QWidget* frmDepot::buildManagerPage()
{
    DBGrid* grid = listGrid("dbgrdBroker", datBroker, {{"Depotverwalter", "Depotverwalter"}, {"Kontakt", "Ansprechpartner"}});
    // The headings and the columns differ in places: the contact heading in the grid shows
    // Ansprechpartner, the URL box holds the field Internet, and the note box holds Adresse1. Code
    // that reads a value from the recordset needs the field name and not the caption.
    const ListPage list = listPage(grid, "cmdKillBrokerRecordset", "cmdExportBrokerRecordset", datBroker, {
        {.caption = "Depotverwalter", .name = "txtBroker", .field = "Depotverwalter"},
        {.caption = "Ansprechpartner", .name = "Text18", .field = "Ansprechpartner", .column = 1},
        {.caption = "Telefon Büro", .name = "Text19", .field = "TelefonBuero", .row = 1},
        {.caption = "Mobiltelefon", .name = "Text21", .field = "TelefonMobil", .row = 1, .column = 1},
        {.caption = "Telefax", .name = "Text17", .field = "Telefax", .row = 2},
        {.caption = "Email", .name = "Text27", .field = "Email", .row = 2, .column = 1},
        {.caption = "URL", .name = "txtURL", .field = "Internet", .row = 3},
        {.caption = "WAP Server", .name = "Text29", .field = "WAPServer", .row = 3, .column = 1},
        {.caption = "Vertretung", .name = "Text20", .field = "Vertretung", .row = 4},
        {.caption = "Vertretung Telefon", .name = "Text22", .field = "VertretungTelefon", .row = 4, .column = 1},
        {.caption = "Adresse / Bemerkungen", .name = "Text26", .kind = fieldpage::Kind::Memo, .field = "Adresse1",
         .row = 5, .span = 2},
    }, {{"cmdNeuBroker", "Neu"}, {"cmdKillBroker", "Löschen"}, {"cmdURLAufruf", "URL aufrufen"}});
    txtBroker = list.controls.get<QLineEdit>("txtBroker");
    // The button was made inside listPage and is not in list.controls, so it is looked up below
    // the page. That works because its layout already belongs to the page and has made the button
    // a child of it.
    cmdURLAufruf = list.page->findChild<QPushButton*>(QStringLiteral("cmdURLAufruf"));
    return list.page;
}

// The shared table page is given the lists of this module, each as a caption and a text that
// describes the list. overview() is dereferenced here, so the base class must already hold the
// source passed to the constructor; it does, since the base is constructed before the body that
// builds the pages.
QWidget* frmDepot::buildTablesPage()
{
    QWidget* page = standardpages::TablesPage(form(), *overview(), {
        {"Wertpapierart", "tblDepotWertpapierArt WertpapierArt"},
        {"Kaufbörse / Kursbörse", "tblDepotBoersenArt BoersenArt"},
        {"Währung", "qryLaenderAttribute_Waehrung Land DEPOT Waehrung Land"},
        {"Branche", "tblBranche Branche DEPOT"},
    });
    return page;
}

// Repeats four fields of the current security beside the media panel. Both are bound to
// m_datPando, so they change together when another security becomes current.
QWidget* frmDepot::buildMediaPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    // What the page shows of the security is read only; its fields are
    // edited on "Stammdaten".
    auto* shown = new QGroupBox(QStringLiteral("Wertpapier"));
    auto* s = new QGridLayout(shown);
    s->setVerticalSpacing(0);
    using fieldpage::Kind;
    // Kursdatum has no kind given here, unlike on the master page, where it is a date field: as it
    // is only read, a plain text box is enough.
    fieldpage::build(s, m_datPando, {
        {.caption = "Titel", .name = "txtName2", .field = "Titel", .readOnly = true},
        {.caption = "WKN", .name = "Text24", .field = "WKN", .row = 1, .readOnly = true},
        {.caption = "Aktueller Kurs", .name = "Text23", .kind = Kind::Amount, .field = "AktuellerKurs", .row = 2,
         .readOnly = true},
        {.caption = "Kursdatum", .name = "Text25", .field = "Kursdatum", .row = 3, .readOnly = true},
    }, fieldpage::Captions::Above);
    // Four fields with captions use the grid rows 0 to 7, so row 8 is the first free one and takes
    // the spare height.
    s->setRowStretch(8, 1);
    outer->addWidget(shown, 1);
    m_media = standardpages::BuildMediaPanel(page, outer, m_datPando, overview(),
                                             {.soundFileBeforeRecorder = true});
    return page;
}

// Lets ReportPage lay out its options and then rearranges them, to make room for a box and a combo
// below each of the first three. m_limits[i] holds that pair for report i, so its index is the
// report's index.
QWidget* frmDepot::buildReportsPage()
{
    auto* page = new QWidget;
    // The first three lists report on all, or on the one depot, kind or
    // title typed or chosen below them.
    auto request = [this](int report) {
        // Only reports 0 to 2 have an entry in m_limits; the others must not index it and count as
        // reports on all.
        const bool limited = report < 3;
        // Reads the box and the combo at the moment of the call, so the request follows the user's
        // latest choice. The lambda is handed over before m_limits is filled further down and may
        // therefore not be called while the page is still being built. With report 1, the box not
        // ticked and "Aktie" in the combo, the formula compares Wertpapierart with 'Aktie'.
        return basDepotReports::DepotReportRequest(report, !limited || m_limits[report].first->isChecked(),
                                                   limited ? m_limits[report].second->Text() : QString());
    };
    m_reports = new ReportPage(page, {.entries = reporttable::Entries(basDepotReports::Reports, request),
                                      .period = false,
                                      .previewText = "&Druckvorschau..."});
    const char* const boxes[3][2] = {{"chkDepots", "Alle Depots (Nummern)"}, {"chkArt", "Alle Wertpapierarten"},
                                     {"chkTitel", "Alle Titel"}};
    // The box names and texts follow the order of the first three reports; swapping two rows would
    // limit the wrong report.
    for (int i = 0; i < 3; ++i)
        m_limits[i].first = named(new QCheckBox(QString::fromUtf8(boxes[i][1])), boxes[i][0]);
    // Each combo lists the same field that the report's row in basDepotReports compares: DepotNr,
    // Wertpapierart and Titel. Two of them share their data control with lists on other pages.
    m_limits[0].second = choice("cboDepot", datDepot_Nr_DISTINCT, "DepotNr");
    m_limits[1].second = choice("cboPapierart", datWertpapierArt, "Wertpapierart");
    m_limits[2].second = choice("cboTitel", datTitel, "Titel");
    // Each of the first three lists has its box and combo in the row below it.
    QGridLayout* l = m_reports->lists();
    for (int i = 0; i < 7; ++i) {
        // ReportPage has already placed the option in this layout, so it is taken out before it is
        // added at its new position.
        l->removeWidget(m_reports->option(i));
        // Options 0 to 2 go to rows 0, 2 and 4, which leaves 1, 3 and 5 for their boxes; options 3
        // to 6 follow in rows 6 to 9, because 3 + i continues at 6. The latter have nothing beside
        // them and span both columns.
        l->addWidget(m_reports->option(i), i < 3 ? 2 * i : 3 + i, 0, 1, i < 3 ? 1 : 2);
    }
    for (int i = 0; i < 3; ++i) {
        // All three start ticked, so a report started without further choice runs without a
        // formula, whatever its combo holds.
        m_limits[i].first->setChecked(true);
        l->addWidget(m_limits[i].first, 2 * i + 1, 0);
        l->addWidget(m_limits[i].second, 2 * i + 1, 1);
    }
    // The combos stand in column 1 and take the spare width; the boxes keep the width of their
    // text.
    l->setColumnStretch(1, 1);
    // The depot-number combo comes last in the focus order.
    focusOrder({m_reports->option(0), m_limits[0].first, m_reports->option(1), m_limits[1].first,
                m_limits[1].second, m_reports->option(2), m_limits[2].first, m_limits[2].second,
                m_reports->option(3), m_reports->option(4), m_reports->option(5), m_reports->option(6),
                page->findChild<QPushButton*>(QStringLiteral("cmdDruckVorschau")), m_limits[0].second});
    return page;
}

void frmDepot::SetUpForm()
{
    // The lookup lists are read once, when the form loads; the two own lists
    // start on their first entry. The titles and the depot numbers fill only
    // the choice lists of the hidden list page and the reports page: they
    // are read when one of those lists first needs its entries (a list
    // fills when it is shown, gets the focus or drops down), not for a form
    // opened on another page. Thousands of securities make the titles the
    // longest read of the form.
    for (DataControl* data : findChildren<DataControl*>(Qt::FindDirectChildrenOnly)) {
        // These two only note that a read is due. Every other data control except m_datPando is
        // refreshed at once, each inside its own ResumeNext, so a query that fails leaves its own
        // list empty and the rest are still read.
        if (data == datTitel || data == datDepot_Nr_DISTINCT)
            data->RefreshOnFirstUse();
        else if (data != m_datPando)
            basVelunda::ResumeNext([&] { data->Refresh(); });
    }
    // The titles arrive at some later time, so their stamp is taken when the recordset changes and
    // not here. A null recordset has nothing read in it and leaves the former stamp alone.
    connect(datTitel, &DataControl::RecordsetChanged, this, [this] {
        if (!datTitel->Recordset().isNull())
            basVelunda::ResumeNext([&] { m_titlesRead = DataStamp::Of(datTitel->Database()); });
    });
    // Called directly, after the loop has refreshed datBroker and datUnternehmen, so that both
    // pages are set up for the entry on which their lists now stand.
    datBroker_Reposition();
    datUnternehmen_Reposition();
}
