/*
 * Builds the address book's window: eight tab pages whose controls are mostly bound to the current
 * record of m_datPando, so moving through the addresses refreshes them together. The constructor
 * creates the data controls first, then the frame and the pages, and connects the handlers last.
 * Each build function returns one page and leaves most of its controls reachable by object name;
 * only those needed later, such as the selection list, the report page and the last name box, are
 * kept in members. The other data controls supply the choices for salutations, titles and towns,
 * and the tasks.
 */
#include "modules/addresses/frmAddress.h"

#include "modules/addresses/basAdressen.h"
#include "modules/addresses/basAdressenReports.h"

#include "launch/StandardPages.h"

#include "services/kit/ModuleFrame.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ReportPage.h"
#include "services/kit/FieldPage.h"
#include "services/kit/SelectionPage.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/SSTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formcontrols;

frmAddress::frmAddress(OverviewSource& overview) : ModuleFormBase(modules::Area::Adressen, overview)
{
    setObjectName(QStringLiteral("frmAddress"));
    SetCaption(QStringLiteral("Ansprechpartner / Adressen"));

    // These come before the pages because the build functions hand the controls on to the fields
    // and lists they create.
    AddDataControls({{m_datPando, "datPando", "qryAdressen"}, {datAnrede, "datAnrede", "qryAnrede"},
                     {datTitel, "datTitel", "qryTitel"},
                     {datAdressOrte_Distinct, "datAdressOrte_Distinct", "qryAdressOrte_Distinct"},
                     {datTasks, "datTasks", "qryTasks"}});

    // "Zurueck" outside the visible area: the Esc key triggers it.
    const moduleframe::Parts frame =
        BuildFrame({.title = "Ansprechpartner - und Adressverwaltung", .buttonsRight = true, .logoSize = 0,
                    .escape = moduleframe::Escape::OutOfSight, .tabPadding = -1});
    frame.title->setObjectName(QStringLiteral("lblTitle"));
    m_tabs->setUsesScrollButtons(false);   // every page caption in view
    AddPages({{buildOverviewPage(), "Übersicht"}, {buildPersonPage(), "Ansprechpartner"},
              {buildAddressPage(), "Adresse"}, {buildTasksPage(), "Tätigkeiten"},
              {standardpages::TablesPage(*this, overview, {{"Anrede", "tblAnrede Anrede"}, {"Titel", "tblTitel Titel"}}),
               "Tabellen"},
              {buildMediaPage(), "Multimedia"}, {buildReportsPage(), "Auswertungen"}, {buildExportPage(), "Export"}});
    // Last, because the buttons made by the page builders are known only by object name and must
    // exist before anything can be connected to them.
    connectHandlers();
}

QWidget* frmAddress::buildOverviewPage()
{
    auto* page = new QWidget;
    const QStringList letters = basAdressen::LetterItems();
    // The order of the picks matters: the town list is the third one and is fetched below as
    // pickList(2), so a pick inserted before it would send the refresh to the wrong list. Both
    // letter lists share their items and the parameter name and differ in the query that receives
    // it. Towns come from the rows of a data control, whereas letters and months are fixed lists.
    m_list = new SelectionPage(page, m_datPando, overview(), {
        .columns = {{"Nachname", "Nachname"}, {"Vorname", "Vorname"}, {"Tel. privat", "Tel_priv"}},
        .picks = {{.caption = "nach Name", .name = "cboAuswahlAlpha", .query = "qryAdressen_NachBuchstabeParam",
                   .parameter = "SelectedParamBuchstabe", .items = letters, .heading = "Alphabetisch"},
                  {.caption = "nach Firma", .name = "cboAuswahlAlphaCompany",
                   .query = "qryAdressen_NachBuchstabeCompanyParam", .parameter = "SelectedParamBuchstabe",
                   .items = letters, .beside = true},
                  {.caption = "Orte", .name = "cboAuswahlOrte", .rows = datAdressOrte_Distinct, .shown = "Ort",
                   .query = "qryAdressen_NachOrtParam", .parameter = "SelectedParamOrt"},
                  {.caption = "Geburtstag im Monat", .name = "cboAuswahlGeburtstag",
                   .query = "qryAdressen_NachMonatParam", .parameter = "SelectedParamMonat",
                   .items = basAdressen::MonthItems(), .numbered = true}},
        .options = {{"Alle mit Handy", "optAuswahl_0", "qryAdressen_AlleHandy"},
                    {"Alle mit E-Mail", "optAuswahl_1", "qryAdressen_AlleMitEmail"},
                    {"Alle mit Homepage", "optAuswahl_2", "qryAdressen_AlleMitSite"}},
        .allQuery = "qryAdressen",
        .showAllName = "chkImmerAlleZeigen",
        .showAllText = "&Alle zeigen"});
    standardpages::AddLinksButton(m_list, *overview(), 1);
    // Towns typed since the last activation appear when the list is entered.
    formcontrols::onFocus(m_list->pickList(2), [this] { fillTownList(); });
    return page;
}

// The page is one grid of four columns: the name fields take rows 0 to 6 on the left, the
// salutation and date groups share the right half, and the notes lie below both.
QWidget* frmAddress::buildPersonPage()
{
    using fieldpage::Kind;
    auto* page = new QWidget;
    QGridLayout* g = framedPage(page, "Ansprechpartner", "fraAnsprechpartner");
    // The name fields of an empty book show the no-entry hint.
    const KeyRule::NeedsRecord needsRecord = formcontrols::needsRecord(m_datPando);
    const KeyRule::Rule enter = KeyRule::EnterAsTab;
    const fieldpage::Controls names = fieldpage::build(g, m_datPando, {
        {.caption = "Nachname", .name = "txtDefaultFeld", .field = "Nachname", .row = 0, .keys = {enter, needsRecord}},
        {.caption = "Vorname", .name = "Text1", .field = "Vorname", .row = 1, .keys = {needsRecord, enter}},
        {.caption = "Telefon privat", .name = "Text2", .field = "Tel_priv", .row = 2, .keys = {enter}},
        {.caption = "Telefon Büro", .name = "Text4", .field = "Tel_gesch", .row = 3, .keys = {enter}},
        {.caption = "Fax", .name = "Text3", .field = "Tel_Fax", .row = 4, .keys = {enter}},
        {.caption = "Mobiltelefon", .name = "Text5", .field = "Tel_Mobil", .row = 5, .keys = {enter}},
        {.caption = "E-Mail", .name = "txtEmailAdresse", .field = "EMailAdresse", .row = 6, .keys = {enter}},
    });
    // Fetched by the name given in the field table above, so the two spellings must stay the same.
    m_txtDefaultFeld = names.get<QLineEdit>(QStringLiteral("txtDefaultFeld"));

    auto* salutation = named(new QGroupBox(QStringLiteral("Anrede und Titel")), QStringLiteral("fraAnrede"));
    // The choices come from datAnrede and datTitel, but the fields belong to the address record in
    // m_datPando.
    fieldpage::build(salutation, m_datPando, {
        {.caption = "Anrede", .name = "cboAnrede", .kind = Kind::Lookup, .field = "Anrede", .row = 0,
         .lookup = {datAnrede, "Anrede", "Anrede"}},
        {.caption = "Titel", .name = "cboTitel", .kind = Kind::Lookup, .field = "Titel", .row = 1,
         .lookup = {datTitel, "Titel", "Titel"}},
    });
    // Starts at row 0 and spans three rows, so the dates group begins at row 3; its four rows end
    // at row 6, level with the last name field.
    g->addWidget(salutation, 0, 2, 3, 2);

    auto* dates = named(new QGroupBox, QStringLiteral("fraDaten"));
    fieldpage::build(dates, m_datPando, {
        {.caption = "Geburtstag", .name = "dtpickGeburtstag", .kind = Kind::Date, .field = "Geburtstag", .row = 0,
         .optionalDate = true},
        {.caption = "Jahrestag", .name = "dtpickJahrestag", .kind = Kind::Date, .field = "Jahrestag", .row = 1,
         .optionalDate = true},
        {.caption = "Welcher Jahrestag ?", .name = "txtJahrestagEreignis", .field = "JahrestagEreignis", .row = 2,
         .keys = {enter}},
    });
    // layout() returns the base class, and the cast relies on fieldpage::build having given the
    // group a grid. Column 1 takes the spare width.
    static_cast<QGridLayout*>(dates->layout())->setColumnStretch(1, 1);
    g->addWidget(dates, 3, 2, 4, 2);

    // Called after both groups are placed, because the notes frame spans the columns the grid has
    // at that moment; called earlier, it could stop short of the right half.
    notes(g, "fraNotiz", "txtNotiz", "Notiz", 7);
    // The notes row alone gets a stretch, so a taller window gives its extra height to the text
    // box.
    g->setRowStretch(7, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return page;
}

// Two postcodes appear here: PLZ_Ort goes with the street and town and is the one the letter head
// uses, while PLZ_Postfach goes with the post office box. Anschrift1, the company, is not part of
// the letter head.
QWidget* frmAddress::buildAddressPage()
{
    auto* page = new QWidget;
    QGridLayout* g = framedPage(page, "Adresse", "fraAdresse");
    const KeyRule::Rule enter = KeyRule::EnterAsTab;
    fieldpage::build(g, m_datPando, {
        {.caption = "Firma", .name = "txtAnschrift1", .field = "Anschrift1", .row = 0, .keys = {enter}},
        {.caption = "Strasse", .name = "txtAnschrift2", .field = "Anschrift2", .row = 1, .keys = {enter}},
        {.caption = "PLZ", .name = "txtPLZ_Ort", .field = "PLZ_Ort", .row = 2, .keys = {enter}},
        {.caption = "Ort", .name = "txtOrt", .field = "Ort", .row = 3, .keys = {enter}},
        {.caption = "PLZ", .name = "Text6", .field = "PLZ_Postfach", .row = 4, .keys = {enter}},
        {.caption = "Postfach", .name = "txtPostfach", .field = "Postfach", .row = 5, .keys = {enter}},
        {.caption = "Internet  Homepage", .name = "txtHomepage", .field = "HomepageURL", .row = 6, .keys = {enter}},
    });
    auto* hintWord = named(caption("Die aktuelle Adresse kann in der Textverarbeitung über das \"Bearbeiten\"  "
                                   "Menü eingefügt werden."),
                           QStringLiteral("lblTextverarbeitung"));
    // Unwrapped, this long sentence would force the whole page to its full width.
    hintWord->setWordWrap(true);
    auto* buttons = new QGridLayout;
    buttons->addWidget(button(QStringLiteral("cmdTextverarbeitung"), "Text&verarbeitung starten ..."), 0, 0);
    buttons->addWidget(hintWord, 0, 1);
    buttons->addWidget(button(QStringLiteral("cmdLaunchInternetBrowser"), "Internet &Browser starten ..."), 1, 0);
    buttons->addWidget(named(caption("Diese Homepage im Internet-Browser aufrufen"), QStringLiteral("lblBrowser")),
                       1, 1);
    buttons->setColumnStretch(1, 1);
    // Rows 0 to 6 hold the fields, so the buttons take row 7 across both columns and the notes
    // follow in row 8.
    g->addLayout(buttons, 7, 0, 1, 2);
    notes(g, "fraNotiz2", "txtNotiz2", "Notiz2", 8);
    g->setRowStretch(8, 1);
    g->setColumnStretch(1, 1);
    return page;
}

// A notes frame across the page's grid at row, its box bound to field.
void frmAddress::notes(QGridLayout* grid, const char* frameName, const char* name, const char* field, int row)
{
    // The row must be free in the grid, and the caller gives it its stretch. The box becomes the
    // parent of the layout and the text, so they are deleted with it.
    auto* box = named(new QGroupBox(QStringLiteral("Notizen")), QString::fromLatin1(frameName));
    auto* text = named(new QPlainTextEdit, QString::fromLatin1(name));
    (new QVBoxLayout(box))->addWidget(text);
    // Binding by field name makes the box follow the current address. The two callers use
    // different fields, Notiz and Notiz2, so each page keeps its own text.
    m_datPando->bind(text, QString::fromLatin1(field));
    grid->addWidget(box, row, 0, 1, grid->columnCount());
}

// Shows whose pictures and voice comment are meant: the two names are bound to the same fields as
// on the person page, but read-only.
QWidget* frmAddress::buildMediaPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* g = new QGridLayout(titledFrame(outer, "Ausgewählte Adresse", "fraMultiMedia"));
    // The stretch takes the spare height, so the frame stays at the top of the page instead of
    // growing with it.
    outer->addStretch();
    const fieldpage::Controls names = fieldpage::build(g, m_datPando, {
        {.caption = "Vorname", .name = "txtName2", .field = "Vorname", .row = 0, .maxLength = 0, .readOnly = true},
        {.caption = "Nachname", .name = "Text8", .field = "Nachname", .row = 1, .maxLength = 0, .readOnly = true},
    });
    // Keeps this display field out of the tab order and from taking the focus on a click.
    names[QStringLiteral("Text8")]->setFocusPolicy(Qt::NoFocus);
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(button(QStringLiteral("cmdBildarchiv"), "Bildarchiv ..."));
    pictures->addStretch();
    g->addLayout(pictures, 2, 0, 1, 2);
    named(new QPushButton(QStringLiteral("Mehrere Bilder einlesen.."), g->parentWidget()),
          QStringLiteral("cmdAddMultiplePictures"))
        ->hide();
    auto* comment = new QVBoxLayout;
    // The empty layout is placed in the grid first, which fixes its position below the picture
    // button, and is filled by BuildMediaPanel afterwards.
    g->addLayout(comment, 3, 0, 1, 2);
    g->setColumnStretch(1, 1);
    standardpages::BuildMediaPanel(page, comment, m_datPando, overview(), {.frame = nullptr});
    return page;
}

QWidget* frmAddress::buildReportsPage()
{
    auto* page = new QWidget;
    // ReportRequest has two overloads, so the lambda picks the one taking an index. The entries
    // follow the order of the Reports table.
    const QList<reportpage::Entry> entries =
        reporttable::Entries(basAdressenReports::Reports, [](int i) { return basAdressenReports::ReportRequest(i); });
    m_reports = new ReportPage(page, {.entries = entries, .period = false});
    return page;
}

QWidget* frmAddress::buildExportPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* v = new QVBoxLayout(titledFrame(outer, "Export", "fraExport"));
    outer->addStretch();
    // Aligned left, the button keeps its own width; otherwise the vertical layout would stretch it
    // across the frame.
    v->addWidget(button(QStringLiteral("cmdExport"), "&Exportieren"), 0, Qt::AlignLeft);
    v->addWidget(button(QStringLiteral("cmdCreateNewMDB"), "Neue, leere MDB anlegen"), 0, Qt::AlignLeft);
    return page;
}
