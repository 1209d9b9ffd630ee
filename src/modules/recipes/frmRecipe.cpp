/*
 * Builds the recipe form: the constructor sets up the data controls, then the frame, then the
 * seven pages, and connects the handlers last. The page builders depend on that order, since they
 * bind their controls to data controls that must already exist. The fields of pages 1, 2 and 5
 * hang on the one recipe cursor, m_datPando, so they show the same recipe; the menu page has its
 * own cursor, datMenues. The lookup sources are shared too: they feed the selections of page 0,
 * the assignment combos of page 1 and the filters of the reports page.
 */
#include "modules/recipes/frmRecipe.h"

#include "modules/recipes/basRezeptReports.h"

#include "launch/StandardPages.h"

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
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace formcontrols;
using basVelunda::ResumeNext;

namespace {

// Titles carry umlauts and are read as UTF-8; object names are plain ASCII, for which Latin-1 is
// enough. The box has no parent yet, so the caller must put it into a layout or it is never owned.
QGroupBox* frame(const char* title, const char* name)
{
    return named(new QGroupBox(QString::fromUtf8(title)), QString::fromLatin1(name));
}

} // namespace

frmRecipe::frmRecipe(OverviewSource& overview) : ModuleFormBase(modules::Area::Recipe, overview)
{
    setObjectName(QStringLiteral("frmRecipe"));
    SetCaption(QStringLiteral("Rezepte"));
    // Has to come first: the members named here are plain pointers without a value until this
    // call, and the page builders below already use them.
    AddDataControls({{m_datPando, "datPando", "qryRezepte"}, {datRezeptAnlass, "datRezeptAnlass", "qryRezeptAnlass"},
                     {datHerkunftsland, "datHerkunftsland", "qryLaender"},
                     {datServierfolge, "datServierfolge", "qryGaenge"}, {datInhalte, "datInhalte", "qryRezeptInhalt"},
                     {datRezeptGeschmack, "datRezeptGeschmack", "qryRezeptGeschmack"},
                     {datMenues, "datMenues", "qryMenuesDistinct"}});

    BuildFrame({.title = "Rezepte", .buttonsRight = true, .escape = moduleframe::Escape::OutOfSight, .tabPadding = 4});
    // The place in this list is the page's number, as in the "page 0" to "page 6" headings. A
    // braced list is evaluated from left to right, so the builders also run in this order; moving
    // an entry renumbers the pages after it.
    AddPages({{buildListPage(), "Meine Rezepte"}, {buildMasterPage(), "Stammdaten"}, {buildRecipePage(), "Rezept"},
              {buildMenuPage(), "Menüverwaltung"}, {buildTablesPage(), "Tabellen"}, {buildMediaPage(), "Multimedia"},
              {buildReportsPage(), "Auswertungen"}});
    sftBtnNew->setToolTip(QStringLiteral("Neueintrag"));
    sftBtnMovePrev->setToolTip(QStringLiteral("Zum vorigen Eintrag"));
    sftBtnMoveNext->setToolTip(QStringLiteral("Zum nächsten Eintrag"));
    // Last, because the control pointers get their values only while the pages are built.
    connectHandlers();
}

// --- page 0 --------------------------------------------------------------------

// The form's own recipe list with its selections: kept for its rules, never
// shown (the form hides the page when it loads).
QWidget* frmRecipe::buildListPage()
{
    auto* page = new QWidget;
    QGroupBox* box = frame("Übersicht", "fraOverview");
    pageColumn(page)->addWidget(box);
    const char* const id = "SelectedParameterID";
    // Each pick names its caption, combo, source, shown field, key field, query and parameter; the
    // country pick, for one, joins LandID to qryRezepte_LandIDParam. The five queries use the same
    // parameter name, hence the shared id. Mind the captions: "Kategorie" shows RezeptGeschmack,
    // while "Geschmack" and "Geschmacksrichtung" show RezeptInhalt. Page 1 and the tables page
    // pair them the same way.
    m_list = new SelectionPage(box, m_datPando, overview(), {
        .columns = {{"Rezeptname", "Rezeptname", 2400}, {"Kategorie", "RezeptGeschmack", 1500},
                    {"Geschmack", "RezeptInhalt", 1500}},
        .picks = {{"Anlaß", "cboAuswahlAnlass", datRezeptAnlass, "RezeptAnlass", "RezeptAnlassID",
                   "qryRezepte_AnlassIDParam", id},
                  {"Herkunftsland", "cboAuswahlLand", datHerkunftsland, "Land", "LandID", "qryRezepte_LandIDParam", id},
                  {"Menüfolge", "cboAuswahlServierfolge", datServierfolge, "Gang", "GangID",
                   "qryRezepte_ServierIDParam", id},
                  {"Geschmacksrichtung", "cboAuswahlInhalte", datInhalte, "RezeptInhalt", "RezeptInhaltID",
                   "qryRezepte_InhaltIDParam", id},
                  {"Kategorie", "cboAuswahlGeschmack", datRezeptGeschmack, "RezeptGeschmack", "RezeptGeschmackID",
                   "qryRezepte_GeschmackIDParam", id}},
        .value = {.query = "qryRezepte_FreeSearchPARAMETER", .parameter = "SelectedParameter", .caption = "Freitext",
                  .name = "txtFreeSearch", .buttonName = "cmdFreeSearch", .freeText = true},
        .allQuery = "qryRezepte",
        .showAllName = "chkAuswahlAlle",
        .showAllText = "Alle "});
    m_list->choices()->parentWidget()->setObjectName(QStringLiteral("fraAuswahl"));
    dbgrdUebersicht = m_list->grid();
    dbgrdUebersicht->setAllowUpdate(false);
    // Found by the name given in .value above; if the two names differ, findChild returns null and
    // the member with it.
    txtFreeSearch = box->findChild<QLineEdit*>(QStringLiteral("txtFreeSearch"));
    chkAuswahlAlle = m_list->showAllBox();
    standardpages::AddLinksButton(m_list, *overview(), 8);
    return page;
}

// --- page 1 --------------------------------------------------------------------

QWidget* frmRecipe::buildMasterPage()
{
    using fieldpage::Kind;
    auto* page = new QWidget;
    QGroupBox* box = frame("", "fraStammdaten");
    pageColumn(page)->addWidget(box);
    // Columns 0 and 1 take the captions and fields, column 2 the list of menus.
    auto* g = new QGridLayout(box);
    // Keys in name or author of an empty recipe set bring the no-entry hint.
    const KeyRule::NeedsRecord needsRecipe{[this] { return m_datPando->Recordset(); },
                                           [] { ResumeNext([] { Dialogs::ShowModal(frmNoEntryYetForm.get()); }); }};
    // needsRecipe holds a function instead of a recordset, so a check sees the recordset
    // m_datPando has at that moment, not the one from when the page was built.
    const fieldpage::Controls c = fieldpage::build(g, m_datPando, {
        {.caption = "Name", .name = "txtDefaultFeld", .field = "Rezeptname", .row = 0,
         .keys = {needsRecipe, KeyRule::EnterAsTab}, .maxLength = 50},
        {.caption = "Autor", .name = "txtAutor", .field = "RezeptAutor", .row = 1,
         .keys = {needsRecipe, KeyRule::EnterAsTab}, .maxLength = 50},
    });
    m_txtDefaultFeld = c.get<QLineEdit>(QStringLiteral("txtDefaultFeld"));
    txtAutor = c.get<QLineEdit>(QStringLiteral("txtAutor"));

    QGroupBox* lookups = frame("Zuordnung", "fraZuordnung");
    // .field is the key column in the recipe record, .lookup the source with its text and key
    // columns. The two key names often differ: a recipe whose HerkunftslandID is 3 belongs to the
    // country whose LandID is 3, and the combo shows that row's Land. Only RezeptAnlassID is
    // called the same on both sides.
    fieldpage::build(lookups, m_datPando, {
        {.caption = "Anlaß", .name = "cboAnlass", .kind = Kind::Lookup, .field = "RezeptAnlassID", .row = 0,
         .lookup = {datRezeptAnlass, "RezeptAnlass", "RezeptAnlassID"}},
        {.caption = "Herkunftsland", .name = "cboLand", .kind = Kind::Lookup, .field = "HerkunftslandID", .row = 1,
         .lookup = {datHerkunftsland, "Land", "LandID"}},
        {.caption = "Menüfolge", .name = "cboServierFolge", .kind = Kind::Lookup, .field = "ServierFolgeID", .row = 2,
         .lookup = {datServierfolge, "Gang", "GangID"}},
        {.caption = "Geschmacksrichtung", .name = "cboInhalt", .kind = Kind::Lookup, .field = "InhalteID", .row = 3,
         .lookup = {datInhalte, "RezeptInhalt", "RezeptInhaltID"}},
        {.caption = "Kategorie", .name = "cboGeschmack", .kind = Kind::Lookup, .field = "GeschmackID", .row = 4,
         .lookup = {datRezeptGeschmack, "RezeptGeschmack", "RezeptGeschmackID"}},
    });
    // Row 2, across both field columns, directly below name and author.
    g->addWidget(lookups, 2, 0, 1, 2);

    auto* right = new QVBoxLayout;
    auto* label = named(caption("Dieses Rezept ist in folgenden Menüs enthalten"), QStringLiteral("lblStammBeschreib"));
    label->setWordWrap(true);
    lstMenuesDiesesRezepts = named(new QListWidget, QStringLiteral("lstMenuesDiesesRezepts"));
    // With sorting on, Qt puts each added item in its sorted place, so a row number says nothing
    // about the order in which the menus were added.
    lstMenuesDiesesRezepts->setSortingEnabled(true);
    right->addWidget(label);
    right->addWidget(lstMenuesDiesesRezepts, 1);
    g->addLayout(right, 0, 2, 3, 1);
    // Spare width is shared 3 to 2 between the fields and the menu list, so 500 spare pixels split
    // into about 300 and 200. Row 3 is empty and takes the spare height, which keeps the rows
    // above together.
    g->setColumnStretch(1, 3);
    g->setColumnStretch(2, 2);
    g->setRowStretch(3, 1);
    return page;
}

// --- page 2 --------------------------------------------------------------------

QWidget* frmRecipe::buildRecipePage()
{
    auto* page = new QWidget;
    QGroupBox* box = frame("Rezeptdetails", "fraDetails");
    pageColumn(page)->addWidget(box);
    auto* g = new QGridLayout(box);
    // The name is bound to the same field as the name box of page 1, but read-only here, so it is
    // edited there. Number of persons and duration share row 1 side by side. Their key rules
    // differ: Enter acts as Tab in the first and is dropped in the second, and the accepted
    // character ranges start at different codes.
    const fieldpage::Controls c = fieldpage::build(g, m_datPando, {
        {.caption = "Name", .name = "txtRezeptname2", .field = "Rezeptname", .row = 0, .span = 3,
         .keys = {KeyRule::EnterAsTab}, .maxLength = 0, .readOnly = true},
        {.caption = "Zutaten für", .name = "txtPersonenZahl", .field = "PersonenZahl", .row = 1,
         .keys = {KeyRule::EnterAsTab, KeyRule::Chars{46, 57, {8}}}},
        {.caption = "Zubereitungsdauer", .name = "txtDauer", .field = "Dauer", .row = 1, .column = 1,
         .keys = {KeyRule::DropEnter, KeyRule::Chars{44, 57, {8}}}},
    });
    txtRezeptname2 = c.get<QLineEdit>(QStringLiteral("txtRezeptname2"));
    txtPersonenZahl = c.get<QLineEdit>(QStringLiteral("txtPersonenZahl"));
    txtDauer = c.get<QLineEdit>(QStringLiteral("txtDauer"));
    // The unit after each box, in the box's own cell.
    for (auto [boxOf, unit] : {std::pair{txtPersonenZahl, "Personen"}, std::pair{txtDauer, "Stunden"}}) {
        // The cell must be read before removeWidget, because afterwards the layout no longer knows
        // the box and indexOf would give -1.
        const int at = g->indexOf(boxOf);
        int row, column, rows, columns;
        g->getItemPosition(at, &row, &column, &rows, &columns);
        // Only takes the box out of the grid; the widget lives on and goes into the small row
        // layout, which then fills the same cell with the same spans. The stretch at its end keeps
        // box and unit together on the left.
        g->removeWidget(boxOf);
        boxOf->setFixedWidth(twips(700));
        auto* cell = new QHBoxLayout;
        cell->addWidget(boxOf);
        cell->addWidget(caption(unit));
        cell->addStretch();
        g->addLayout(cell, row, column, rows, columns);
    }
    QGroupBox* text = frame("Zutaten und Zubereitung", "fraZutaten");
    txtZutaten = named(new QPlainTextEdit, QStringLiteral("txtZutaten"));
    txtZutaten->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(text))->addWidget(txtZutaten);
    // This box is not made by fieldpage::build, so its name and its binding to the recipe cursor
    // are set by hand.
    m_datPando->bind(txtZutaten, QStringLiteral("Zutatentext"));
    g->addWidget(text, 2, 0, 1, 4);
    auto* buttons = new QVBoxLayout;
    cmdPrint = button(QStringLiteral("cmdPrint"), "Rezept &drucken");
    cmdNotizen = button(QStringLiteral("cmdNotizen"), "&Weitere Notizen");
    cmdMultimedia = button(QStringLiteral("cmdMultimedia"), "&Multimedia");
    for (QPushButton* b : {cmdPrint, cmdNotizen, cmdMultimedia})
        buttons->addWidget(b);
    buttons->addStretch();
    // Column 4 is the first one free beside the ingredients, which cover columns 0 to 3.
    g->addLayout(buttons, 2, 4);
    g->setRowStretch(2, 1);
    // Child of the page but in no layout, as it is never meant to take up room. The binding still
    // ties it to the Notizen field of the current recipe, like the visible boxes.
    txtNotizen = named(new QPlainTextEdit(page), QStringLiteral("txtNotizen"));
    txtNotizen->hide();
    m_datPando->bind(txtNotizen, QStringLiteral("Notizen"));
    return page;
}

// --- page 3 --------------------------------------------------------------------

QWidget* frmRecipe::buildMenuPage()
{
    auto* page = new QWidget;
    QGroupBox* box = frame("Menü-Übersicht", "fraMenue");
    pageColumn(page)->addWidget(box);
    auto* g = new QGridLayout(box);
    grdMenueListe = named(new DBGrid, QStringLiteral("grdMenueListe"));
    // The grid works on datMenues, the same cursor from which the menu details viewer takes name
    // and author.
    grdMenueListe->setDataSource(datMenues);
    selectionpage::AddColumns(grdMenueListe, {{"Menüname", "Menuname", 3000}, {"Autor", "Autor", 2400}});
    grdMenueListe->setAllowUpdate(false);
    grdMenueListe->setRecordSelectors(true);
    g->addWidget(grdMenueListe, 0, 0, 1, 4);
    cmdMenueZeigen = button(QStringLiteral("cmdMenueZeigen"), "Menüdetails...");
    cmdMenueBearbeiten = button(QStringLiteral("cmdMenueBearbeiten"), "Menü bearbeiten...");
    cmdMenueNeu = button(QStringLiteral("cmdMenueNeu"), "Neues Menü...");
    cmdMenueLoeschen = button(QStringLiteral("cmdMenueLoeschen"), "Menü löschen");
    // Counts the buttons into columns 0 to 3, matching the span of 4 given to the grid above; a
    // fifth button would need a wider span.
    int column = 0;
    for (QPushButton* b : {cmdMenueZeigen, cmdMenueBearbeiten, cmdMenueNeu, cmdMenueLoeschen}) {
        b->setMinimumWidth(twips(1695));
        g->addWidget(b, 1, column++);
    }
    // These three act on an existing menu and start switched off. "Neues Menü" stays on, so that a
    // first menu can be made while the list is empty.
    for (QPushButton* b : {cmdMenueZeigen, cmdMenueBearbeiten, cmdMenueLoeschen})
        b->setEnabled(false);
    lblRezeptDetailID = named(new QLabel(box), QStringLiteral("lblRezeptDetailID"));
    lblRezeptDetailID->hide();
    return page;
}

// --- page 4 --------------------------------------------------------------------

QWidget* frmRecipe::buildTablesPage()
{
    // The second string of each pair holds a table and its text field, parted by a blank. The
    // fields are the ones the lookup combos show, such as Land or Gang, so a renamed field has to
    // be changed in both places.
    QWidget* page = standardpages::TablesPage(*this, *overview(),
                                              {{"Essensanlässe", "tblRezeptAnlass RezeptAnlass"},
                                               {"Herkunftsländer", "tblLaender Land"},
                                               {"Menüfolgen", "tblGaenge Gang"},
                                               {"Geschmacksrichtungen", "tblRezeptInhalt RezeptInhalt"},
                                               {"Kategorien", "tblRezeptGeschmack RezeptGeschmack"}});
    // The button is made inside TablesPage and picked up by its object name; a different name
    // there would leave this member null.
    cmdTabellenEditor = page->findChild<QPushButton*>(QStringLiteral("cmdTabellenEditor"));
    return page;
}

// --- page 5 --------------------------------------------------------------------

QWidget* frmRecipe::buildMediaPage()
{
    auto* page = new QWidget;
    QGroupBox* box = frame("Ausgewähltes Rezept", "fraMulti");
    pageColumn(page)->addWidget(box);
    auto* g = new QGridLayout(box);
    const fieldpage::Controls c = fieldpage::build(g, m_datPando, {
        {.caption = "Rezeptname", .name = "txtName2", .field = "Rezeptname", .row = 0, .maxLength = 0, .readOnly = true},
        {.caption = "Autor", .name = "Text8", .field = "RezeptAutor", .row = 1, .maxLength = 0, .readOnly = true},
    });
    txtName2 = c.get<QLineEdit>(QStringLiteral("txtName2"));
    // Greys both boxes as a sign that they are read-only. Going through inOrder also reaches
    // Text8, for which the form keeps no member.
    for (QWidget* shown : c.inOrder())
        shown->setStyleSheet(QStringLiteral("background-color: #c0c0c0;"));
    // The panel comes back as two separate boxes, which are placed side by side below with equal
    // width. Its media part is kept in m_media, as the panel itself is gone when this method ends.
    const standardpages::MediaPanel panel = standardpages::BuildRecordMediaPanel(
        page, nullptr, m_datPando, overview(),
        {.frame = "Rezepte", .edit = "B&ild bearbeiten...", .soundFileBeforeRecorder = true,
         .voiceName = "fraMultiSound"});
    panel.pictures->setObjectName(QStringLiteral("fraMultiRezepte"));
    auto* frames = new QHBoxLayout;
    frames->addWidget(panel.pictures, 1);
    frames->addWidget(panel.voice, 1);
    g->addLayout(frames, 2, 0, 1, 2);
    g->setRowStretch(3, 1);
    m_media = panel.media;
    return page;
}

// --- page 6 --------------------------------------------------------------------

QWidget* frmRecipe::buildReportsPage()
{
    auto* page = new QWidget;
    // The run callback drops the number it is given, so cmdDruckVorschau_Click has to find out by
    // itself which list is chosen.
    reportpage::Table table{.period = false, .previewText = "&Druckvorschau...",
                            .run = [this](int) { cmdDruckVorschau_Click(); }};
    // The entry's position is the list number: buildReportFilters addresses the same options by
    // the same index, so both must follow the order of basRezeptReports.
    for (int i = 0; i < basRezeptReports::ListCount; ++i)
        table.entries.append({basRezeptReports::Caption(i)});
    m_reports = new ReportPage(page, table);
    cmdDruckVorschau = page->findChild<QPushButton*>(QStringLiteral("cmdDruckVorschau"));
    // Needs m_reports, since it rearranges the option buttons that ReportPage has just created.
    buildReportFilters();
    return page;
}

// Left the lists with a value (each "Alle" box and combo under its option),
// right the others; every box and combo is off until its option is chosen.
void frmRecipe::buildReportFilters()
{
    QGridLayout* lists = m_reports->lists();
    QList<QRadioButton*> options;
    // Collects the options by list number and takes each out of the grid, so that they can be
    // placed anew. removeWidget does not delete them, but an option that is not added again below
    // has no cell. A new list therefore also needs an entry in one of the two columns.
    for (int i = 0; i < basRezeptReports::ListCount; ++i) {
        options.append(m_reports->option(i));
        lists->removeWidget(options.last());
    }
    // Ticked and disabled at the start: the filter stands on "Alle" before its option is chosen.
    const auto all = [](const char* name) {
        auto* box = named(new QCheckBox(QStringLiteral("Alle")), QString::fromLatin1(name));
        box->setChecked(true);
        box->setEnabled(false);
        return box;
    };
    chkSpeisefolgenAlle = all("chkSpeisefolgenAlle");
    chkGeschmackAlle = all("chkGeschmackAlle");
    chkInhaltsliste = all("chkInhaltsliste");
    cboSpeisefolgen = lookupCombo(QStringLiteral("cboSpeisefolgen"), datServierfolge, "Gang", nullptr);
    cboInhalte = lookupCombo(QStringLiteral("cboInhalte"), datInhalte, "RezeptInhalt", nullptr);
    cboGeschmackAlle = lookupCombo(QStringLiteral("cboGeschmackAlle"), datRezeptGeschmack, "RezeptGeschmack", nullptr);
    cboAnlassListe = lookupCombo(QStringLiteral("cboAnlassListe"), datRezeptAnlass, "RezeptAnlass", nullptr);
    for (DBCombo* list : {cboSpeisefolgen, cboInhalte, cboGeschmackAlle, cboAnlassListe})
        list->setEnabled(false);
    const int indent = twips(360);
    const auto under = [&](QWidget* w, int row, int column) {
        lists->addWidget(w, row, column);
        w->setContentsMargins(indent, 0, 0, 0);
    };
    int row = 0;
    lists->addWidget(options[0], row++, 0);
    // List number, "Alle" box and combo that belong together. The names cross: chkGeschmackAlle
    // goes with cboInhalte, and chkInhaltsliste with cboGeschmackAlle, so go by these rows and not
    // by the names.
    const std::tuple<int, QCheckBox*, DBCombo*> left[] = {{1, chkSpeisefolgenAlle, cboSpeisefolgen},
                                                          {2, chkGeschmackAlle, cboInhalte},
                                                          {5, chkInhaltsliste, cboGeschmackAlle}};
    // Each entry takes three rows. After option 0 in row 0, option 1 gets rows 1 to 3, option 2
    // rows 4 to 6 and option 5 rows 7 to 9.
    for (const auto& [option, box, list] : left) {
        lists->addWidget(options[option], row++, 0);
        under(box, row++, 0);
        under(list, row++, 0);
    }
    row = 0;
    // The remaining lists, one row each. Only list 7 has a combo, and that one has no "Alle" box:
    // it takes row 4 after its option in row 3, so list 8 moves to row 5 and list 10 ends in row
    // 7. The fixed numbers need at least 11 lists, or options[10] would reach past the end.
    for (int option : {3, 4, 6, 7, 8, 9, 10}) {
        lists->addWidget(options[option], row++, 1);
        if (option == 7)
            under(cboAnlassListe, row++, 1);
    }
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(1, 1);
    // Row 10 is the first one below the left column, which fills rows 0 to 9, and it takes up the
    // spare height. Another filter on the left would move this number down.
    lists->setRowStretch(10, 1);
}
