/*
 * Builds the supplies window: data controls first, then seven pages that are bound to them, then
 * the handlers. The list, master data, advice and media pages share m_datPando, so they follow the
 * same current record, while the supplier page works on datBezugsquellen. The build methods also
 * fill members such as m_title, m_dates, m_amounts and m_reports, which are not usable before
 * their page is built. The field tables describe captions, bindings and key rules;
 * fieldpage::build makes the widgets from them.
 */
#include "modules/supplies/frmVorrat.h"

#include "modules/supplies/basVorratReports.h"

#include "launch/StandardPages.h"

#include "services/kit/AmountBox.h"
#include "services/records/AmountInput.h"
#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ModuleFrame.h"
#include "services/kit/ReportPage.h"
#include "services/kit/SelectionPage.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formcontrols;
using fieldpage::Kind;

namespace {

// Enter moves on; the number fields take only Backspace, "," "-" "." "/" and digits.
const KeyRule::Rule kEnter = KeyRule::EnterAsTab;
// The range 44 to 57 is one run of character codes, with the digits at 48 to 57. "/" is code 47
// and lies inside the run, so it is let through too; "+" (43), the blank (32) and letters fall
// outside. The 8 is Backspace.
const KeyRule::Rule kNumberChars = KeyRule::Chars{44, 57, {8}};

// The title is read as UTF-8, so it may hold umlauts; the object name is read as Latin-1 and
// should stay plain ASCII.
QGroupBox* frameOn(QWidget* page, const char* title, const char* name)
{
    QVBoxLayout* outer = pageColumn(page);
    auto* box = named(new QGroupBox(QString::fromUtf8(title)), QString::fromLatin1(name));
    outer->addWidget(box, 1);
    return box;
}

} // namespace

frmVorrat::frmVorrat(OverviewSource& overview) : ModuleFormBase(modules::Area::Vorrat, overview)
{
    setObjectName(QStringLiteral("frmVorrat"));
    SetCaption(QStringLiteral("Vorratsverwaltung"));
    // This must come before the pages: their build methods hand these pointers to grids, lookups
    // and bound fields.
    AddDataControls({{m_datPando, "datPando", "qryVorrat"},
                     {datBezugsquellen, "datBezugsquellen", "qryVorratBezugsquelle"},
                     {datGebinde, "datGebinde", "qryVorratGebinde"},
                     {datKategorie, "datKategorie", "qryVorratKategorie"},
                     {datBezeichnungDistinct, "datBezeichnungDistinct", "qryVorratBezeichnungDistinct"},
                     {datArtikelDistinct, "datArtikelDistinct", "qryVorratArtikelDistinct"},
                     {datZahlungsbedingungen, "datZahlungsbedingungen", "qryVorrat_Zahlungsbedingungen_DISTINCT"},
                     {datLager_Distinct, "datLager_Distinct", "qryVorrat_Lager_DISTINCT"}});

    BuildFrame({.title = "Vorratsverwaltung"});
    AddPages({{buildListPage(), "Übersicht"}, {buildMasterPage(), "Stammdaten"}, {buildAdvicePage(), "Ratgeber"},
              {buildSupplierPage(), "Bezugsquellen"}, {buildTablesPage(), "Tabellen"}, {buildMediaPage(), "Multimedia"},
              {buildReportsPage(), "Auswertungen"}});
    connectHandlers();
}

// The number is ignored, as there is one title field. m_title is set in buildMasterPage, so this
// must not be called before that page exists.
QLineEdit* frmVorrat::txtDefaultFeld(int)
{
    return m_title->lineEdit();
}

QWidget* frmVorrat::buildListPage()
{
    auto* page = new QWidget;
    // Each pick joins a lookup list to a parameter query: a choice in cboAuswahlKategorie goes
    // into qryVorrat_KategorieParameter as SelectedParameter. The check boxes name queries that
    // take no value, and allQuery is the unrestricted set, the same one m_datPando starts with.
    m_list = new SelectionPage(page, m_datPando, overview(), {
        .columns = {{"Bezeichnung", "Bezeichnung", 2200}, {"Menge", "Menge", 800},
                    {"Verfallsdatum", "GeplanterEntnahmeTermin", 1200, "Short Date"}},
        .picks = {{"Bezeichnung", "cboAuswahlBezeichnung", datBezeichnungDistinct, "Bezeichnung", nullptr,
                   "qryVorrat_BezeichnungParameter", "SelectedParameter"},
                  {"Artikel-Nr", "cboAuswahlArtNr", datArtikelDistinct, "ArtikelNr", nullptr,
                   "qryVorrat_ArtNrParameter", "SelectedParameter"},
                  {"Kategorie", "cboAuswahlKategorie", datKategorie, "Kategorie", nullptr,
                   "qryVorrat_KategorieParameter", "SelectedParameter"},
                  {"Bezugsquelle", "cboAuswahlBezug", datBezugsquellen, "Bezugsquelle", nullptr,
                   "qryVorrat_BezugParameter", "SelectedParameter"}},
        .boxes = {{"unter Mindestbestand", "chkAuswahlMindestBestand", "qryVorrat_UnterMindestBestand"},
                  {"zu bestellen", "chkAuswahlBestellungen", "qryVorrat_EK_Liste"}},
        .allQuery = "qryVorrat",
        .showAllName = "chkAuswahlAlle",
        .showAllText = "&Alle zeigen"});
    m_list->choices()->parentWidget()->setObjectName(QStringLiteral("fraAuswahl"));
    // The grid is for choosing a record; changes are made in the fields of the other pages.
    m_list->grid()->setAllowUpdate(false);
    standardpages::AddLinksButton(m_list, *overview(), 16);
    return page;
}

// The master data in the order Enter and Tab walk them: the left column,
// then the right one, the notes last.
QList<fieldpage::Field> frmVorrat::masterFields() const
{
    // Text fields only turn Enter into Tab; number fields also filter the characters. Fields
    // without keys, such as the notes, get neither rule from this table.
    const QList<KeyRule::Rule> text{kEnter};
    const QList<KeyRule::Rule> number{kEnter, kNumberChars};
    const auto date = [](const char* caption, const char* name, const char* field, int row, int column) {
        return fieldpage::Field{.caption = caption, .name = name, .kind = Kind::Date, .field = field, .row = row,
                                .column = column, .optionalDate = true};
    };
    const auto amount = [&](const char* caption, const char* name, const char* field, int row, int column) {
        return fieldpage::Field{.caption = caption, .name = name, .kind = Kind::Amount, .field = field, .row = row,
                                .column = column, .keys = number};
    };
    // Rows 1 to 11 of the left column and 1 to 12 of the right are filled, with the title in row 0
    // and the notes in row 13 across both. A lookup with a key column shows one field and stores
    // another: cboGebinde shows Gebinde and stores GebindeID. Where the key column is nullptr, the
    // text itself goes into the field. Both supplier combos use the key BezugsquelleID, but the
    // second stores it in BezugsquelleAlternativeID.
    return {
        {.caption = "Bezeichnung", .name = "txtDefaultFeld", .kind = Kind::Lookup, .field = "Bezeichnung", .row = 0,
         .span = 2, .lookup = {datBezeichnungDistinct, "Bezeichnung", nullptr, true}, .keys = text},
        {.caption = "Menge", .name = "txtMenge", .field = "Menge", .row = 1, .keys = number},
        {.caption = "Mindestbestand", .name = "txtMindestBestand", .field = "Mindestvorratbestand", .row = 2,
         .keys = number},
        {.caption = "Artikel-Nr", .name = "txtArtikelNummer", .field = "ArtikelNr", .row = 3, .keys = text},
        date("Einkaufsdatum", "DTPicker1", "EKDatum", 4, 0),
        amount("EK-Preis", "txtEKPreis", "EKPreis", 5, 0),
        date("Verfallsdatum", "DTPicker2", "GeplanterEntnahmeTermin", 6, 0),
        {.caption = "Verpackungseinheit", .name = "cboGebinde", .kind = Kind::Lookup, .field = "GebindeID", .row = 7,
         .lookup = {datGebinde, "Gebinde", "GebindeID"}},
        {.caption = "Gewicht, ...", .name = "txtGewicht", .field = "Gewicht", .row = 8, .keys = number},
        {.caption = "Bestell-Nr.", .name = "txtBestNr", .field = "BestellNr", .row = 9, .keys = text},
        {.caption = "Verwendung", .name = "txtVerwendung", .field = "Verwendung", .row = 10, .keys = text},
        {.caption = "Zahlungsbedingungen", .name = "cboZahlungsbedingungen", .kind = Kind::Lookup,
         .field = "Zahlungsbedingungen", .row = 11,
         .lookup = {datZahlungsbedingungen, "Zahlungsbedingungen", nullptr, true}, .keys = text},
        {.caption = "Lagerdauer", .name = "txtLagerdauer", .field = "GeplanteLagerungsdauer", .row = 1, .column = 1,
         .keys = text},
        {.caption = "Lagerort 1", .name = "txtLagerort", .field = "Lagerort1", .row = 2, .column = 1, .keys = text},
        {.caption = "Lagerort 2", .name = "txtLagerort2", .field = "Lagerort2", .row = 3, .column = 1, .keys = text},
        {.caption = "Verbrauch / Woche", .name = "txtVerbrauchProWoche", .field = "VerbrauchProWoche", .row = 4,
         .column = 1, .keys = text},
        amount("Zeitwert", "txtZeitwert", "Zeitwert", 5, 1),
        {.caption = "Bezugsquelle 1", .name = "cboBezug1", .kind = Kind::Lookup, .field = "BezugsquelleID",
         .row = 6, .column = 1, .lookup = {datBezugsquellen, "Bezugsquelle", "BezugsquelleID"}},
        {.caption = "Bezugsquelle 2", .name = "cboBezug2", .kind = Kind::Lookup, .field = "BezugsquelleAlternativeID",
         .row = 7, .column = 1, .lookup = {datBezugsquellen, "Bezugsquelle", "BezugsquelleID"}},
        {.caption = "Lieferzeit in Wochen", .name = "txtLieferzeit", .field = "LieferzeitInWochen", .row = 8,
         .column = 1, .keys = number},
        amount("Verkaufpreis", "txtVKPreis", "VKPreis", 9, 1),
        {.caption = "Lagerungsbedingungen", .name = "txtLagerungsbedingungen", .field = "GleichLagernWie", .row = 10,
         .column = 1, .keys = text},
        date("Verkaufsdatum", "DTPicker3", "VKDatum", 11, 1),
        {.caption = "Warnvorlauf in Tagen", .name = "txtWarnvorlauf", .field = "WarnvorlaufzeitInTagen", .row = 12,
         .column = 1, .keys = number},
        {.caption = "Notizen", .name = "txtNotizen", .kind = Kind::Memo, .field = "Notizen", .row = 13, .span = 2},
    };
}

QWidget* frmVorrat::buildMasterPage()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(frameOn(page, "", "fraStammdaten"));
    g->setVerticalSpacing(2);
    const fieldpage::Controls c = fieldpage::build(g, m_datPando, masterFields());
    // The controls are fetched by the names given in masterFields, so renaming a field there means
    // changing the name here as well.
    m_title = c.get<DBCombo>(QStringLiteral("txtDefaultFeld"));
    cboZahlungsbedingungen = c.get<DBCombo>(QStringLiteral("cboZahlungsbedingungen"));
    for (const char* name : {"DTPicker1", "DTPicker2", "DTPicker3"})
        m_dates.append(c.get<DTPicker>(QString::fromLatin1(name)));
    // Only these fields have Kind::Amount and so come as AmountBox. A new amount field must be
    // added to this list to get the checks and a place in m_amounts.
    for (const char* name : {"txtEKPreis", "txtZeitwert", "txtVKPreis"}) {
        auto* box = c.get<AmountBox>(QString::fromLatin1(name));
        amountinput::AttachChecks(box);
        m_amounts.append(box);
    }
    // Grid columns 1 and 3 hold the entry boxes and share the spare width; the captions in 0 and 2
    // keep their size.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return page;
}

QWidget* frmVorrat::buildAdvicePage()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(frameOn(page, "", "fraRatgeber"));
    // The title is only repeated here, read-only, so the user sees which article the advice
    // belongs to; it is edited on the master page.
    fieldpage::build(g, m_datPando, {
        {.caption = "Bezeichnung", .name = "txtBezeichnung1", .field = "Bezeichnung", .row = 0, .maxLength = 0,
         .readOnly = true},
        {.caption = "Kategorie", .name = "cboKategorie", .kind = Kind::Lookup, .field = "KategorieID", .row = 1,
         .lookup = {datKategorie, "Kategorie", "KategorieID"}},
        {.caption = "Beschreibung", .name = "Text9", .kind = Kind::Memo, .field = "Beschreibung", .row = 2},
        {.caption = "Tipps / Hinweise", .name = "Text18", .kind = Kind::Memo, .field = "Ratgeber", .row = 3},
    });
    g->addWidget(standardpages::LinksButton(*overview(), 20, "cmdRatgeberLinks"), 4, 0, 1, 2, Qt::AlignLeft);
    g->setRowStretch(2, 1);
    g->setRowStretch(3, 1);
    g->setColumnStretch(1, 1);
    return page;
}

QWidget* frmVorrat::buildSupplierPage()
{
    auto* page = new QWidget;
    // Bound to datBezugsquellen and not to the current article. The same data control feeds the
    // two supplier combos of the master page and the supplier choice of the list page.
    m_suppliers = supplierpage::Build(page, datBezugsquellen, overview(),
                                      {.thisModule = "Vorratsverwaltung", .otherModule = "Weinkellerverwaltung"});
    return page;
}

QWidget* frmVorrat::buildTablesPage()
{
    // Each entry gives the table name, a blank, and the field name after it.
    return standardpages::TablesPage(*this, *overview(),
                                     {{"Verpackung (Art, Einheiten)", "tblVorratGebinde Gebinde"},
                                      {"Kategorie", "tblVorratKategorie Kategorie"}});
}

QWidget* frmVorrat::buildMediaPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* names = named(new QGroupBox(QStringLiteral("Vorrat")), QStringLiteral("fraMultiMedia"));
    outer->addWidget(names);
    fieldpage::build(new QGridLayout(names), m_datPando, {
        {.caption = "Bezeichnung", .name = "txtName2", .field = "Bezeichnung", .row = 0, .maxLength = 0,
         .readOnly = true},
        {.caption = "Verwendung", .name = "Text17", .field = "Verwendung", .row = 1, .maxLength = 0,
         .readOnly = true},
    });
    m_media = standardpages::BuildMediaPanel(page, outer, m_datPando, overview(),
                                             {.edit = "B&ild bearbeiten..."});
    outer->addStretch();
    return page;
}

QWidget* frmVorrat::buildReportsPage()
{
    auto* page = new QWidget;
    reportpage::Table table{.period = false, .previewText = "&Druckvorschau...",
                            .run = [this](int index) { cmdDruckVorschau_Click(index); }};
    // The captions are added in the order of Reports, so the number that run receives is the
    // position in that table: the third entry gives 2, which is "Vorrat_Wert.rpt".
    for (const reporttable::Report& r : basVorratReports::Reports)
        table.entries.append({r.caption});
    m_reports = new ReportPage(page, table);
    // This has to follow the creation of m_reports, because the boxes are inserted into its right
    // column.
    buildNarrowing();
    return page;
}

// "Alle Lagerorte" and "Alle Kategorien" with their lists, at the right.
void frmVorrat::buildNarrowing()
{
    chkLagerorteAlle = named(new QCheckBox(QStringLiteral("Alle Lagerorte")), QStringLiteral("chkLagerorteAlle"));
    cboLagerorte = lookupCombo(QStringLiteral("cboLagerorte"), datLager_Distinct, "Lagerort1", "Lagerort1");
    chkKategorienAlle = named(new QCheckBox(QStringLiteral("Alle Kategorien")), QStringLiteral("chkKategorienAlle"));
    cboKategorien = lookupCombo(QStringLiteral("cboKategorien"), datKategorie, "Kategorie", "Kategorie");
    // Counting up from 0 puts the four widgets in this order ahead of whatever the column already
    // holds. The casts give the mixed pointers one type for the loop.
    int at = 0;
    for (QWidget* w : {static_cast<QWidget*>(chkLagerorteAlle), static_cast<QWidget*>(cboLagerorte),
                       static_cast<QWidget*>(chkKategorienAlle), static_cast<QWidget*>(cboKategorien)})
        m_reports->right()->insertWidget(at++, w);
    // Ticked before the handlers are connected, so this start state triggers none of them. It
    // agrees with Narrowing, where allPlaces and allCategories are true by default.
    chkLagerorteAlle->setChecked(true);
    chkKategorienAlle->setChecked(true);
    // Ties a check box to its list so that a tick and a chosen value exclude each other. Choosing
    // an entry unticks the box; that also emits toggled, but with on = false, so the chosen text
    // stays. Ticking the box empties the text. The inner lambdas copy the pointers because the
    // parameters end with this call.
    const auto pair = [this](QCheckBox* all, DBCombo* list) {
        connect(list, &DBCombo::Click, this, [all] { all->setChecked(false); });
        connect(all, &QCheckBox::toggled, this, [list](bool on) {
            if (on)
                list->setText(QString());
        });
    };
    pair(chkLagerorteAlle, cboLagerorte);
    pair(chkKategorienAlle, cboKategorien);
}
