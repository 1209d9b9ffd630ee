/*
 * Builds the literature form: its data controls, the frame and the pages for search, result,
 * master data, web search, tables, media and reports. The pages that show a title hang on one data
 * control, m_datPando, so the row chosen in the result grid is also the title edited, searched on
 * the web and shown with its media. The constructor creates the data controls first, then the
 * pages, and connects the handlers last. The search pickers follow the row order of
 * basLitSearch::Fields(), and the report options follow the order of basLitReports::List.
 */
#include "modules/literature/frmLiteratur.h"

#include "modules/literature/basLitReports.h"
#include "modules/literature/basLitSearch.h"
#include "modules/literature/basLitWeb.h"

#include "launch/StandardPages.h"

#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ModuleFrame.h"
#include "services/kit/ReportPage.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/kit/TitleBox.h"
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

// Titles hold umlauts and are read as UTF-8; the object names are plain ASCII.
QGroupBox* frame(const char* title, const char* name)
{
    return named(new QGroupBox(QString::fromUtf8(title)), QString::fromLatin1(name));
}

// The short minimum length keeps long entries from widening the page; callers with shorter entries
// lower it further.
ComboBox* pickList(const QString& name)
{
    auto* list = named(new ComboBox, name);
    list->setMinimumContentsLength(8);
    return list;
}

} // namespace

frmLiteratur::frmLiteratur(OverviewSource& overview) : ModuleFormBase(modules::Area::Literatur, overview)
{
    setObjectName(QStringLiteral("frmLiteratur"));
    SetCaption(QStringLiteral("Literaturverwaltung"));
    // Has to come before the pages, whose builders pass these pointers on to grids, lookups and
    // bound fields.
    AddDataControls({{m_datPando, "datPando", "qryLiteratur"}, {datAutor, "datAutor", "qryLiteratur_AutorenDISTINCT"},
                     {datHerausgeber, "datHerausgeber", "qryLiteratur_HerausgeberDISTINCT"},
                     {datErschienen, "datErschienen", "qryLiteratur_ErschienenDISTINCT"},
                     {datVerlag, "datVerlag", "qryLiteratur_VerlagDISTINCT"}, {datLitTyp, "datLitTyp", "qryLitTyp"},
                     {datLitBewert, "datLitBewert", "qryLitBewert"}, {datLitOrt, "datLitOrt", "qryLitOrt"},
                     {datStichworteDistinct, "datStichworteDistinct", "qryStichworteDISTINCT"}});

    BuildFrame({.title = "Literaturverwaltung", .buttonsRight = true,
                .escape = moduleframe::Escape::OutOfSight, .tabPadding = 3});
    // Takes index 0, so that the search page has index 1 and the page numbers in the headings
    // below match the tab indexes.
    auto* placeholder = new QWidget;
    (new QVBoxLayout(placeholder))->addWidget(frame("", "Frame1"));
    // A braced list is evaluated from left to right, so the pages are built in the order in which
    // they stand here.
    AddPages({{placeholder, "1"}, {buildSearchPage(), "Suche"}, {buildResultPage(), "Suchergebnis"},
              {buildMasterPage(), "Stammdaten"}, {buildWebPage(), "Internetsuche"}, {buildTablesPage(), "Tabellen"},
              {buildMediaPage(), "Multimedia"}, {buildReportsPage(), "Auswertungen"}});
    // The handlers need the widgets of all pages, so they are connected after the last page
    // exists.
    connectHandlers();
}

// --- page 1 ------------------------------------------------------------------

QWidget* frmLiteratur::buildSearchPage()
{
    auto* page = new QWidget;
    QVBoxLayout* outer = pageColumn(page);
    auto* top = new QHBoxLayout;
    // The quick search has to be built before the comfort search, because buildComfortSearch also
    // fills the field picker cboFieldSearch created here.
    top->addWidget(buildQuickSearch(), 1);
    top->addWidget(buildKeywordSearch(), 1);
    outer->addLayout(top);
    outer->addWidget(buildComfortSearch());
    outer->addStretch();
    return page;
}

QWidget* frmLiteratur::buildQuickSearch()
{
    QGroupBox* box = frame("Schnellsuche", "fraSchnellsuche");
    auto* g = new QGridLayout(box);
    g->setVerticalSpacing(1);
    txtQuickSearch = edit(QStringLiteral("txtQuickSearch"));
    // Stays empty here; buildComfortSearch fills it together with its own field pickers.
    cboFieldSearch = pickList(QStringLiteral("cboFieldSearch"));
    cmdFeldSuche = button(QStringLiteral("cmdFeldSuche"), "&Suche starten");
    chkShowAll = named(new QCheckBox(QStringLiteral("Alle anzeigen")), QStringLiteral("chkShowAll"));
    g->addWidget(caption("Suchbegriff"), 0, 0);
    g->addWidget(txtQuickSearch, 1, 0, 1, 2);
    g->addWidget(caption("Wo suchen ?"), 2, 0);
    g->addWidget(cboFieldSearch, 3, 0, 1, 2);
    g->addWidget(cmdFeldSuche, 4, 0);
    g->addWidget(chkShowAll, 4, 1);
    return box;
}

QWidget* frmLiteratur::buildKeywordSearch()
{
    QGroupBox* box = frame("Stichwortsuche, Freitext", "fraStichwortsuche");
    auto* g = new QGridLayout(box);
    g->setVerticalSpacing(1);
    // Offers the distinct keywords through a data control of its own, apart from the keyword
    // dialog's list.
    cboStichworte = lookupCombo(QStringLiteral("cboStichworte"), datStichworteDistinct, "Stichwort", nullptr);
    cboStichworte->setComboStyle(DBCombo::DropdownCombo);
    cmdStichwortSuche = button(QStringLiteral("cmdStichwortSuche"), "&Suche starten");
    txtFreeText = edit(QStringLiteral("txtFreeText"));
    cmdFreeSearch = button(QStringLiteral("cmdFreeSearch"), "Suchen starten");
    g->addWidget(caption("Stichwort"), 0, 0);
    g->addWidget(cboStichworte, 1, 0);
    g->addWidget(cmdStichwortSuche, 1, 1);
    g->addWidget(caption("Freitext"), 2, 0);
    g->addWidget(txtFreeText, 3, 0);
    g->addWidget(cmdFreeSearch, 3, 1);
    g->setColumnStretch(0, 1);
    return box;
}

// Four rows of link word, field, comparison, value and "weitere"; only the
// first shows until its "weitere" box is ticked.
QWidget* frmLiteratur::buildComfortSearch()
{
    QGroupBox* box = frame("Komfortsuche", "fraKomfortsuche");
    auto* g = new QGridLayout(box);
    g->setVerticalSpacing(1);
    lblBool = named(caption("Verknüpfung"), QStringLiteral("lblBool"));
    g->addWidget(lblBool, 0, 0);
    g->addWidget(caption("Suchfeld"), 0, 1);
    g->addWidget(caption("Vergleich"), 0, 2);
    g->addWidget(caption("Womit vergleichen ?"), 0, 3);
    // Index r counts from 0 while the object names count from 1, so cboScrit[0] is "cboScrit1".
    // Grid row 0 holds the captions, which puts condition r in grid row r + 1.
    for (int r = 0; r < 4; ++r) {
        cboScrit[r] = pickList(QStringLiteral("cboScrit%1").arg(r + 1));
        cboCompare[r] = pickList(QStringLiteral("cboCompare%1").arg(r + 1));
        cboCompare[r]->setMinimumContentsLength(3);
        // These are the four operators ComfortSearch accepts; with any other text it would return
        // an empty statement.
        for (const char* op : {"=", "<>", ">", "<"})
            cboCompare[r]->AddItem(QString::fromLatin1(op));
        cboCritVal[r] = pickList(QStringLiteral("cboCritVal%1").arg(r + 1));
        // The value can be picked from the list or typed.
        cboCritVal[r]->setEditable(true);
        // Otherwise Enter would add the typed text to the list, which should hold only values of
        // the field.
        cboCritVal[r]->setInsertPolicy(QComboBox::NoInsert);
        // A link word joins a row to the one above, so there are three for four rows: cboBool[0]
        // belongs to the second row.
        if (r > 0) {
            cboBool[r - 1] = pickList(QStringLiteral("cboBool%1").arg(r));
            cboBool[r - 1]->setMinimumContentsLength(4);
            // "oder" has index 0 and "und" index 1; code that goes by the index depends on this
            // order.
            cboBool[r - 1]->AddItem(QStringLiteral("oder"));
            cboBool[r - 1]->AddItem(QStringLiteral("und"));
            g->addWidget(cboBool[r - 1], r + 1, 0);
        }
        g->addWidget(cboScrit[r], r + 1, 1);
        g->addWidget(cboCompare[r], r + 1, 2);
        g->addWidget(cboCritVal[r], r + 1, 3);
        // The last row has no row after it to open, so it gets no box.
        if (r < 3) {
            chkMore[r] = named(new QCheckBox(QStringLiteral("weitere")), QStringLiteral("chkMore%1").arg(r + 1));
            g->addWidget(chkMore[r], r + 1, 4);
        }
    }
    cmdExecuteQuery = button(QStringLiteral("cmdExecuteQuery"), "&Suche starten");
    g->addWidget(cmdExecuteQuery, 5, 3);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 3);
    // All five pickers get the captions in table order, so a list index can be used directly as a
    // row of Fields(). Sorting a picker or putting an entry in front would make it search another
    // field. With nothing chosen the index is -1, which the search functions reject.
    for (const basLitSearch::SearchField& f : basLitSearch::Fields()) {
        cboFieldSearch->AddItem(QString::fromUtf8(f.caption));
        for (ComboBox* picker : cboScrit)
            picker->AddItem(QString::fromUtf8(f.caption));
    }
    // Hides the second to fourth condition; the first stays.
    for (int r = 1; r < 4; ++r)
        showComfortRow(r, false);
    // Only chkMore[0] is left visible, because the later boxes belong to rows that are still
    // hidden.
    chkMore[1]->hide();
    chkMore[2]->hide();
    // The heading stands over the link words, and the one visible row has none.
    lblBool->hide();
    return box;
}

// --- page 2 ------------------------------------------------------------------

QWidget* frmLiteratur::buildResultPage()
{
    auto* page = new QWidget;
    QVBoxLayout* outer = pageColumn(page);
    dbgrdUebersicht = named(new DBGrid, QStringLiteral("dbgrdUebersicht"));
    // The grid uses the same data control as the master page, so choosing a row here also changes
    // the title shown there.
    dbgrdUebersicht->setDataSource(m_datPando);
    selectionpage::AddColumns(dbgrdUebersicht, {{"Autor", "Autor", 1800},
                                                {"Titel", "Titel", 3000},
                                                {"Erschienen", "Erschienen", 1300},
                                                {"Preis", "Buchpreis", 1200, "Currency"}});
    // Titles are changed on the master page, where the fields have their key rules and length
    // limits.
    dbgrdUebersicht->setAllowUpdate(false);
    dbgrdUebersicht->setRecordSelectors(true);
    outer->addWidget(dbgrdUebersicht, 1);
    auto* row = new QHBoxLayout;
    txtRecCount = edit(QStringLiteral("txtRecCount"));
    // Shows the number of titles found; it is output only.
    txtRecCount->setReadOnly(true);
    txtRecCount->setFixedWidth(twips(900));
    cmdNewSearch = button(QStringLiteral("cmdNewSearch"), "Neue Suche");
    QPushButton* links = standardpages::LinksButton(*overview(), 12);
    cmdKillRecordset = button(QStringLiteral("cmdKillRecordset"), "Löschen");
    cmdExportRecordset = button(QStringLiteral("cmdExportRecordset"), "&Exportieren");
    row->addWidget(named(caption("Gefundene Einträge"), QStringLiteral("lblRecCount")));
    row->addWidget(txtRecCount);
    row->addStretch();
    for (QPushButton* b : {cmdNewSearch, links, cmdKillRecordset, cmdExportRecordset})
        row->addWidget(b);
    outer->addLayout(row);
    return page;
}

// --- page 3 ------------------------------------------------------------------

QList<fieldpage::Field> frmLiteratur::masterFields() const
{
    using fieldpage::Kind;
    // Keys in these fields of an empty catalogue bring the no-entry notice.
    const KeyRule::NeedsRecord needsTitle{[this] { return m_datPando->Recordset(); },
                                          [] { ResumeNext([] { Dialogs::ShowModal(frmNoEntryYetForm.get()); }); }};
    // The title does not get this rule, because Enter has to break the line there.
    const KeyRule::Rule enter = KeyRule::EnterAsTab;
    // Shared by Jahr, Seiten and Preis.
    const KeyRule::Rule digits = KeyRule::Chars{44, 57, {8}};
    // Row and column count fields, not grid cells. Autor, Herausgeber, Erschienen and Verlag store
    // the chosen text itself and name no key column; Typ, Aufbewahrungsort and Bewertung store an
    // ID and name the ID column of their list. The no-entry notice is attached to Titel, ISBN,
    // Jahr and ID-Nummer. The names are used again by buildMasterPage to fetch single controls, so
    // a renamed field has to be renamed there too.
    return {
        {.caption = "Titel", .name = "txtDefaultFeld", .kind = Kind::Memo, .field = "Titel", .row = 0,
         .keys = {needsTitle}, .maxLength = 255},
        {.caption = "Autor", .name = "cboAutor", .kind = Kind::Lookup, .field = "Autor", .row = 1,
         .lookup = {datAutor, "Autor", nullptr, true}, .keys = {enter}, .maxLength = 0},
        {.caption = "Herausgeber", .name = "cboHerausgeber", .kind = Kind::Lookup, .field = "Herausgeber", .row = 2,
         .lookup = {datHerausgeber, "Herausgeber", nullptr, true}, .keys = {enter}, .maxLength = 0},
        {.caption = "Erschienen in (Kurztitel)", .name = "cboErschienen", .kind = Kind::Lookup, .field = "Erschienen",
         .row = 3, .lookup = {datErschienen, "Erschienen", nullptr, true}, .keys = {enter}, .maxLength = 0},
        {.caption = "Verlag", .name = "cboVerlag", .kind = Kind::Lookup, .field = "Verlag", .row = 4,
         .lookup = {datVerlag, "Verlag", nullptr, true}, .keys = {enter}, .maxLength = 0},
        {.caption = "Typ", .name = "DBCombo5", .kind = Kind::Lookup, .field = "TypID", .row = 5,
         .lookup = {datLitTyp, "Typ", "TypID"}},
        {.caption = "ISBN-Nummer", .name = "Text1", .field = "ISBN", .row = 0, .column = 1,
         .keys = {enter, needsTitle}, .maxLength = 50},
        {.caption = "Jahr", .name = "Text3", .field = "Jahr", .row = 1, .column = 1, .keys = {enter, needsTitle, digits},
         .maxLength = 0},
        {.caption = "Seiten", .name = "Text5", .field = "Seiten", .row = 2, .column = 1, .keys = {enter, digits},
         .maxLength = 0},
        {.caption = "Ausgabe", .name = "Text7", .field = "Ausgabe", .row = 3, .column = 1, .keys = {enter}, .maxLength = 20},
        {.caption = "Aufbewahrungsort / Bibliotheken", .name = "DBCombo7", .kind = Kind::Lookup,
         .field = "AufbewahrungsortID", .row = 4, .column = 1, .span = 2, .lookup = {datLitOrt, "LitOrt", "LitOrtID"}},
        {.caption = "ID-Nummer", .name = "Text2", .field = "IDNummer", .row = 0, .column = 2,
         .keys = {enter, needsTitle}, .maxLength = 50},
        {.caption = "Preis", .name = "txtBuchpreis", .kind = Kind::Amount, .field = "Buchpreis", .row = 1, .column = 2,
         .keys = {enter, digits}},
        {.caption = "Bewertung", .name = "DBCombo2", .kind = Kind::Lookup, .field = "BewertungID", .row = 2,
         .column = 2, .lookup = {datLitBewert, "Bewertung", "BewertungID"}},
        {.caption = "Auflage", .name = "Text6", .field = "Auflage", .row = 3, .column = 2, .keys = {enter}, .maxLength = 50},
        {.caption = "vorhanden", .name = "chkAvailable", .kind = Kind::Check, .field = "Vorhanden", .row = 5, .column = 2},
        {.caption = "Signatur", .name = "Text9", .field = "Signatur", .row = 4, .column = 3, .keys = {enter},
         .maxLength = 50},
        {.caption = "Erscheinungsort", .name = "Text8", .field = "Erscheinungsort", .row = 5, .column = 3,
         .keys = {enter}, .maxLength = 50},
    };
}

// Lays out the fields of masterFields(), then adds what does not fit that table: the text check
// box, the keyword list with its buttons and the hidden notes.
QWidget* frmLiteratur::buildMasterPage()
{
    auto* page = new QWidget;
    QVBoxLayout* outer = pageColumn(page);
    QGroupBox* box = frame("Ausgewählter Titel / Neuerfassung", "fraStammdaten");
    outer->addWidget(box);
    auto* g = new QGridLayout(box);
    g->setVerticalSpacing(0);
    // With the captions above, a field takes two grid rows, one for the caption and one for the
    // input: field row 4 covers grid rows 8 and 9. The positions given by hand below count in grid
    // rows.
    const fieldpage::Controls c = fieldpage::build(g, m_datPando, masterFields(), fieldpage::Captions::Above);
    // The title takes several lines (Enter breaks the line); the shared
    // record steps work through its one-line face.
    auto* title = c.get<QPlainTextEdit>(QStringLiteral("txtDefaultFeld"));
    title->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Room for two lines of text, with the frame and 4 pixels above and below. With a line spacing
    // of 16 and a frame of 1 this makes 2 * 16 + 2 * (1 + 4) = 42 pixels.
    title->setFixedHeight(2 * title->fontMetrics().lineSpacing() + 2 * (title->frameWidth() + 4));
    m_txtDefaultFeld = titlebox::LineOf(title);
    txtBuchpreis = c.get<QLineEdit>(QStringLiteral("txtBuchpreis"));
    chkPathToText = named(new QCheckBox(QStringLiteral("Text auf PC")), QStringLiteral("chkPathToText"));
    // The box only reports a state and cannot be ticked by the user.
    chkPathToText->setEnabled(false);
    // Grid row 10 is the caption row of field row 5, directly over the "vorhanden" box.
    g->addWidget(chkPathToText, 10, 2);

    // The keywords and notes of the title, at the right.
    auto* right = new QVBoxLayout;
    right->addWidget(caption("Stichworte zu diesem Titel"));
    lstKeywords = named(new QListWidget, QStringLiteral("lstKeywords"));
    right->addWidget(lstKeywords, 1);
    cmdEditKeywords = button(QStringLiteral("cmdEditKeywords"), "Stichworte zuweisen...");
    cmdNotes = button(QStringLiteral("cmdNotes"), "Notizen...");
    right->addWidget(cmdEditKeywords);
    right->addWidget(cmdNotes);
    // Eight grid rows are field rows 0 to 3, which masterFields() leaves free in column 3;
    // Signatur begins there at field row 4.
    g->addLayout(right, 0, 3, 8, 1);
    // A child of the page that stands in no layout and stays hidden. Being bound, it lets the
    // notes move with the current title and be stored with it, though the page has no visible
    // field for them.
    txtNotiz = named(new QPlainTextEdit(page), QStringLiteral("txtNotiz"));
    txtNotiz->hide();
    m_datPando->bind(txtNotiz, QStringLiteral("Notiz"));
    // The title column gets 4 of 10 parts of the spare width, the other three 2 each.
    for (int col = 0; col < 4; ++col)
        g->setColumnStretch(col, col == 0 ? 4 : 2);
    outer->addStretch();
    return page;
}

// --- page 4 ------------------------------------------------------------------

QWidget* frmLiteratur::buildWebPage()
{
    auto* page = new QWidget;
    QVBoxLayout* outer = pageColumn(page);
    // The heading names the host of the first shop, while the buttons below show the shop names.
    // Both are read while the page is built.
    const basLitWeb::Shop first = basLitWeb::ShopSettings(1);
    QGroupBox* box = named(new QGroupBox(QStringLiteral("Bei '%1' suchen").arg(first.host)), QStringLiteral("fraMenue"));
    outer->addWidget(box);
    outer->addStretch();
    auto* g = new QGridLayout(box);
    // Read-only copies of the current title's fields, bound to the same data control as the master
    // page. One field row takes grid rows 0 and 1, so the search term follows in row 2.
    const fieldpage::Controls c = fieldpage::build(g, m_datPando, {
        {.caption = "Titel", .name = "txtInetTitel", .field = "Titel", .row = 0, .maxLength = 0, .readOnly = true},
        {.caption = "ISBN-Nummer", .name = "Text13", .field = "ISBN", .row = 0, .column = 1, .maxLength = 0,
         .readOnly = true},
        {.caption = "Autor", .name = "Text12", .field = "Autor", .row = 0, .column = 2, .maxLength = 0, .readOnly = true},
    }, fieldpage::Captions::Above);
    txtInetTitel = c.get<QLineEdit>(QStringLiteral("txtInetTitel"));
    auto* term = new QHBoxLayout;
    term->addWidget(named(caption("Suchbegriff"), QStringLiteral("lblSucheBegriff")));
    txtInetSuche = edit(QStringLiteral("txtInetSuche"));
    term->addWidget(txtInetSuche, 1);
    g->addLayout(term, 2, 0, 1, 3);
    // The array counts from 0, the shop settings and object names from 1.
    for (int shop = 0; shop < basLitWeb::kShopCount; ++shop) {
        const basLitWeb::Shop s = basLitWeb::ShopSettings(shop + 1);
        // The bytes of toUtf8() live until the end of this statement, so the pointer is valid
        // during the call but must not be kept.
        cmdSearchShop[shop] = button(QStringLiteral("cmdSearchShop%1").arg(shop + 1),
                                     QStringLiteral("Bei '%1' suchen").arg(s.name).toUtf8().constData());
        cmdSearchShop[shop]->setMinimumHeight(twips(495));
        g->addWidget(cmdSearchShop[shop], 3, shop);
    }
    g->setRowMinimumHeight(3, twips(1400));
    return page;
}

// --- page 5 ------------------------------------------------------------------

QWidget* frmLiteratur::buildTablesPage()
{
    // Each entry pairs a caption with a text that names a table and its column.
    return standardpages::TablesPage(*this, *overview(),
                                     {{"Literaturtypen", "tblLiteraturTyp Typ"},
                                      {"Literaturbewertungen", "tblLitBewertung Bewertung"},
                                      {"Aufbewahrungsorte, Bibliotheken", "tblLiteraturOrt LitOrt"}});
}

// --- page 6 ------------------------------------------------------------------

QWidget* frmLiteratur::buildMediaPage()
{
    auto* page = new QWidget;
    QVBoxLayout* outer = pageColumn(page);
    QGroupBox* box = frame("Multimedia", "fraMulti");
    outer->addWidget(box);
    outer->addStretch();
    auto* g = new QGridLayout(box);
    // As on the web page, the title is shown for orientation only and is edited on the master
    // page.
    const fieldpage::Controls c = fieldpage::build(g, m_datPando, {
        {.caption = "Titel", .name = "txtMultiTitel", .field = "Titel", .row = 0, .maxLength = 0, .readOnly = true},
        {.caption = "ISBN-Nummer", .name = "Text10", .field = "ISBN", .row = 0, .column = 1, .maxLength = 0,
         .readOnly = true},
        {.caption = "Autor", .name = "Text11", .field = "Autor", .row = 0, .column = 2, .maxLength = 0, .readOnly = true},
    }, fieldpage::Captions::Above);
    txtMultiTitel = c.get<QLineEdit>(QStringLiteral("txtMultiTitel"));
    auto* path = new QHBoxLayout;
    path->addWidget(named(caption("Pfad zum Text auf PC"), QStringLiteral("lblMultiPfad")));
    txtPathToPCText = edit(QStringLiteral("txtPathToPCText"));
    // Bound to the record, so a path typed or assigned here belongs to the current title.
    m_datPando->bind(txtPathToPCText, QStringLiteral("PfadZumText"));
    path->addWidget(txtPathToPCText, 1);
    g->addLayout(path, 2, 0, 1, 3);
    cmdSelectTextOnPC = button(QStringLiteral("cmdSelectTextOnPC"), "Text zuordnen ...");
    cmdShowText = button(QStringLiteral("cmdShowText"), "Text anzeigen ...");
    auto* textButtons = new QHBoxLayout;
    textButtons->addWidget(cmdSelectTextOnPC);
    textButtons->addWidget(cmdShowText);
    textButtons->addStretch();
    g->addLayout(textButtons, 3, 0, 1, 3);

    QGroupBox* archives = frame("Archiv zu diesem Titel", "Frame4");
    auto* a = new QVBoxLayout(archives);
    cmdBildarchiv = button(QStringLiteral("cmdBildarchiv"), "Bildarchiv ...");
    cmdVideoArchiv = button(QStringLiteral("cmdVideoArchiv"), "Videoarchiv ...");
    a->addWidget(cmdBildarchiv);
    a->addWidget(cmdVideoArchiv);
    a->addStretch();
    g->addWidget(archives, 4, 0);
    // Brings a ready frame for the layout and the media record that the form keeps.
    const standardpages::VoicePanel voice =
        standardpages::BuildVoicePanel(page, m_datPando, overview(), "Kommentar zu diesem Titel");
    g->addWidget(voice.frame, 4, 1, 1, 2);
    // Has to come before picturePath is set below; copied later, it would overwrite that pointer.
    m_media = voice.media;
    // Stays hidden and serves as the bound holder of the picture's path, so that the media record
    // reads and writes the field of the current title.
    auto* picturePath = named(new QLineEdit(page), QStringLiteral("txtPfadZumBild"));
    picturePath->hide();
    m_datPando->bind(picturePath, QStringLiteral("PfadZumBild"));
    m_media.picturePath = picturePath;
    return page;
}

// --- page 7 ------------------------------------------------------------------

QWidget* frmLiteratur::buildReportsPage()
{
    auto* page = new QWidget;
    QList<reportpage::Entry> entries;
    // The entries follow basLitReports::List, so an option's number is also the list value of a
    // Choice. They share one callback, which leaves out its argument and asks reportRequest() when
    // it is called, so it works with the filters as they are set then.
    for (int i = 0; i < basLitReports::ListCount; ++i)
        entries.append({basLitReports::Caption(i), [this](const reportpage::Choice&) { return reportRequest(); }});
    // The report page comes before its filters, which are placed into its layouts.
    m_reports = new ReportPage(page, {.entries = entries, .period = false});
    buildReportFilters(page);
    return page;
}

// Under "Meine gesamte Literatur" its three forms; under lists 1 to 4 their
// "Alle" box and value list; at the right which titles are printed.
QWidget* frmLiteratur::buildReportFilters(QWidget* page)
{
    // The layout belongs to the report page and already holds the list options; they are taken out
    // and put back below with the filters in between.
    QGridLayout* lists = m_reports->lists();
    // A widget of its own makes these three radio buttons a separate group, because radio buttons
    // exclude one another within the same parent. Directly beside the list options, choosing a
    // form would clear the chosen list.
    fraReport1 = named(new QWidget, QStringLiteral("fraReport1"));
    auto* whole = new QHBoxLayout(fraReport1);
    whole->setContentsMargins(twips(300), 0, 0, 0);
    int i = 0;
    // The order is that of basLitReports::Whole, and the object names end in 0 to 2 accordingly.
    for (const char* text : {"Übersicht", "Detail", "mit Stichworten"}) {
        optWhole.append(named(new QRadioButton(QString::fromUtf8(text)),
                              QStringLiteral("optAlleLiteratUebers_Detail_%1").arg(i++)));
        whole->addWidget(optWhole.last());
    }
    // Matches the default of Choice::whole.
    optWhole[0]->setChecked(true);
    // The options stay in their rows; each list's filter follows it.
    QList<QWidget*> options;
    // All options leave the layout before any is put back, so no new row lands on an old one.
    // removeWidget only ends the layout's hold; the button itself and its parent stay.
    for (int n = 0; n < basLitReports::ListCount; ++n) {
        options.append(m_reports->option(n));
        lists->removeWidget(options.last());
    }
    // The three arrays belong to lists 1 to 4, ByAuthor to ByType, and are read with n - 1; their
    // order has to stay that of the enum.
    const char* const boxes[4] = {"chkAlleAutoren", "chkAlleHerausgeber", "chkAlleVerlage", "chkAlleTypen"};
    const char* const combos[4] = {"cboAutorenReport", "cboHerausgeberReport", "cboVerlageReport", "cboTypenReport"};
    // The same data controls feed the lookups of the master page, so both offer the same values.
    const std::pair<DataControl*, const char*> sources[4] = {
        {datAutor, "Autor"}, {datHerausgeber, "Herausgeber"}, {datVerlag, "Verlag"}, {datLitTyp, "Typ"}};
    // Counts the grid rows used so far. List 0 takes row 0 and its forms row 1, lists 1 to 4 take
    // an option row and a filter row each from 2 to 9, and Keywords ends in row 10.
    int row = 0;
    for (int n = 0; n < basLitReports::ListCount; ++n) {
        lists->addWidget(options[n], row++, 0, 1, 2);
        if (n == 0)
            lists->addWidget(fraReport1, row++, 0, 1, 2);
        // The whole catalogue and the keyword list have no value to choose.
        if (n < 1 || n > 4)
            continue;
        chkAlle[n - 1] = named(new QCheckBox(QStringLiteral("Alle")), QString::fromLatin1(boxes[n - 1]));
        // Starts as Choice::all does, with the whole list and no value needed.
        chkAlle[n - 1]->setChecked(true);
        cboReport[n - 1] = lookupCombo(QString::fromLatin1(combos[n - 1]), sources[n - 1].first,
                                       sources[n - 1].second, nullptr);
        cboReport[n - 1]->setComboStyle(DBCombo::DropdownCombo);
        // The row is not advanced here, so that the value list in the next statement stands beside
        // the box.
        lists->addWidget(chkAlle[n - 1], row, 0, Qt::AlignRight);
        lists->addWidget(cboReport[n - 1], row++, 1);
    }
    lists->setColumnStretch(1, 1);
    auto* shown = named(new QGroupBox, QStringLiteral("fraAlleZeigen"));
    auto* s = new QVBoxLayout(shown);
    // Both buttons share the group box as parent and so exclude each other, apart from the list
    // options. Only the second is kept as a member, because its state answers for both.
    auto* all = named(new QRadioButton(QStringLiteral("Alle zeigen")), QStringLiteral("chkShowAllReport_0"));
    optOnlyPresent = named(new QRadioButton(QStringLiteral("Nur vorhandene zeigen")), QStringLiteral("chkShowAllReport_1"));
    all->setChecked(true);
    s->addWidget(all);
    s->addWidget(optOnlyPresent);
    m_reports->right()->insertWidget(1, shown);
    // Called by hand, because setting up the page is no click; list 0 is also where a Choice
    // starts.
    optListeNummer_Click(0);
    return page;
}
