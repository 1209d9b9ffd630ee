/*
 * Builds the wine cellar window: eight tab pages over a shared set of data controls. The overview
 * page narrows the wines in m_datPando, and the master page edits the current record of that same
 * control, so a choice in the list decides what the fields show. The constructor creates the data
 * controls first, then the frame and the pages, and connects the handlers last. Most pages come
 * from shared builders that receive only the wine-specific queries, captions and fields; the
 * checks on price, vintage and bottle count are attached here.
 */
#include "modules/winecellar/frmWines.h"

#include "launch/FormOpeners.h"
#include "launch/StandardPages.h"
#include "launch/SupplierPage.h"

#include "services/kit/AmountBox.h"
#include "services/records/AmountInput.h"
#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ModuleFrame.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/settings/basConstants.h"
#include "services/dialogs/frmNoEntryYet.h"

#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QuotedInput.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace formcontrols;
using basVelunda::ResumeNext;
using fieldpage::Kind;

namespace {

// Shared by the fields below, so that Enter moves on to the next control as Tab does.
const KeyRule::Rule kEnter = KeyRule::EnterAsTab;

} // namespace

frmWines::frmWines(OverviewSource& overview) : ModuleFormBase(modules::Area::Wines, overview)
{
    setObjectName(QStringLiteral("frmWines"));
    SetCaption(QStringLiteral("Weinkeller"));
    // Has to run before any page is built, because the page builders pass these pointers on to
    // their lists and fields. The two entries without a query, datVelundaVorschlag and
    // datWelcherWein, are given no record source here.
    AddDataControls({{m_datPando, "datPando", "qryWeine"}, {datAnbaugebiet, "datAnbaugebiet", "qryAnbauGebiet"},
                     {datFarbe, "datFarbe", "qryWeinFarbe"}, {datGang, "datGang", "qryGaenge"},
                     {datVelundaVorschlag, "datVelundaVorschlag"}, {datTrauben, "datTrauben", "qryTraubenAlle"},
                     {datTraubenRot, "datTraubenRot", "qryTraubenRot"},
                     {datTraubenWeiss, "datTraubenWeiss", "qryTraubenWeiss"}, {datWeinart, "datWeinart", "qryWeinart"},
                     {datWeingut, "datWeingut", "qryWeingut"}, {datWeinland, "datWeinland", "qryLaender"},
                     {datWelcherWein, "datWelcherWein"}, {datFlaschenGroesse, "datFlaschenGroesse", "qryFlaschen"},
                     {datQualitaet, "datQualitaet", "qryWeinQualitaet"},
                     {datBezugsquellen, "datBezugsquellen", "qryVorratBezugsquelle"},
                     {datBezugHauptWeingut, "datBezugHauptWeingut", "qryWeinBezug_Weingut_DISTINCT"},
                     {datBezugHauptRegion, "datBezugHauptRegion", "qryWeinBezug_Region_DISTINCT"}});

    BuildFrame({.title = "Weinkeller"});
    // The order here is the tab number: the grapes page is sixth and so has index 5, which
    // buildTablesPage uses as a fixed number. Inserting a page before it means changing that
    // number too.
    AddPages({{buildListPage(), "Übersicht"}, {buildMasterPage(), "Stammdaten"}, {buildAdvicePage(), "Empfehlung"},
              {buildSupplierPage(), "Bezugsquellen"}, {buildTablesPage(), "Tabellen"}, {buildGrapesPage(), "Trauben"},
              {buildMediaPage(), "Multimedia"}, {buildReportsPage(), "Berichte"}});
    // Comes last, when the controls of all pages exist.
    connectHandlers();
}

// --- page 0: the wines shown, narrowed by one list --------------------------

QWidget* frmWines::buildListPage()
{
    auto* page = new QWidget;
    // Each pick gives its caption, combo name, data control, shown field, key field and the query
    // that narrows the wines. Choosing a country, for example, shows Land, takes its LandID and
    // uses qryWeine_LandIDParam, while "Alle" goes back to qryWeine. The key field must suit the
    // parameter of the query beside it.
    m_list = new SelectionPage(page, m_datPando, overview(), {
        .columns = {{"Wein", "WeinBez1", 2400}, {"Jahrgang ", "Jahrgang", 900},
                    {"trinken bis", "zuTrinkenBis", 1200, "Short Date"}},
        .picks = {{"Kategorie", "cboAuswahlWeinfarbe", datFarbe, "Kategorie", "KategorieID", "qryWeine_FarbeIDParam"},
                  {"Herkunftsland", "cboAuswahlLand", datWeinland, "Land", "LandID", "qryWeine_LandIDParam"},
                  {"Weingut", "cboAuswahlWeingut", datWeingut, "Weingut", "WeingutID", "qryWeine_WeingutIDParam"},
                  {"Trauben", "cboAuswahlTraube", datTrauben, "Traube", "TraubeID", "qryWeine_TraubeIDParam"},
                  {"Geschmacksrichtung", "cboAuswahlGeschmack", datWeinart, "Weinart", "WeinartID",
                   "qryWeine_GeschmackIDParam"},
                  {"Empfehlung zu Gang", "cboAuswahlGang", datGang, "Gang", "GangID", "qryWeine_GangIDParam"}},
        .allQuery = "qryWeine",
        .showAllName = "chkImmerAlleZeigen",
        .showAllText = "Alle"});
    m_list->choices()->parentWidget()->setObjectName(QStringLiteral("fraAuswahl"));
    // The list is for choosing only; the wine is edited in the fields of the master page.
    m_list->grid()->setAllowUpdate(false);
    standardpages::AddLinksButton(m_list, *overview(), 2);
    return page;
}

// --- page 1: the wine's fields ------------------------------------------------

// In rows: name and description; purchase, price, vintage, drink-by; storage;
// origin; then the notes beside the frame "Beschreibung".
QList<fieldpage::Field> frmWines::masterFields()
{
    // Both parts are functions, so the recordset is looked up when a key is pressed. A recordset
    // taken here would be out of date as soon as the overview page narrows the wines to another
    // one.
    const KeyRule::NeedsRecord needsWine{[this] { return m_datPando->Recordset(); }, [this] { showNoEntryYet(); }};
    // For the two name fields: without a wine to write to, typing leads to the "no entry yet"
    // window. The limit is 50 typed characters.
    const QList<KeyRule::Rule> name{kEnter, needsWine, KeyRule::MaxTyped{50}};
    const QList<KeyRule::Rule> place{kEnter, KeyRule::MaxTyped{50}};
    // The two dates differ only in caption, names and column. Both sit in row 1 and may be left
    // without a date.
    const auto date = [](const char* caption, const char* control, const char* field, int col) {
        return fieldpage::Field{.caption = caption, .name = control, .kind = Kind::Date, .field = field, .row = 1,
                                .column = col, .optionalDate = true};
    };
    // Every row adds up to six columns: row 0 is 3 + 3, row 1 six single fields, row 2 four
    // singles and one of 2, row 3 is 2 + 2 + 2. The key ranges are character codes, with 8 for
    // Backspace: 48 to 57 are the digits, and the price starts at 44 to admit the comma. Country,
    // region and estate name a key column besides the shown one, so choosing a Land stores its
    // LandID in AnbaulandID; bottle size and quality name only the shown column.
    return {
        {.caption = "Wein", .name = "txtDefaultFeld", .field = "WeinBez1", .row = 0, .span = 3, .keys = name},
        {.caption = "Beschreibung", .name = "txtWeinName2", .field = "WeinBez2", .row = 0, .column = 3, .span = 3,
         .keys = name},
        date("Einkaufsdatum", "DTPicker1", "Einkaufsdatum", 0),
        {.caption = "Wo gekauft", .name = "txtWoGekauft", .field = "WoGekauft", .row = 1, .column = 1,
         .keys = {kEnter}},
        {.caption = "Preis pro Flasche", .name = "txtPreis", .kind = Kind::Amount, .field = "PreisProFlasche",
         .row = 1, .column = 2, .keys = {kEnter, KeyRule::Chars{44, 57, {8}}}},
        {.caption = "Jahrgang", .name = "txtJahrgang", .field = "Jahrgang", .row = 1, .column = 3,
         .keys = {kEnter, KeyRule::Chars{48, 57, {8}}, KeyRule::MaxTyped{4}}, .maxLength = 0},
        date("zu trinken bis", "DTPicker2", "zuTrinkenBis", 4),
        {.caption = "trinkreif", .name = "chkTrinkreif", .kind = Kind::Check, .field = "trinkreif", .row = 1,
         .column = 5},
        {.caption = "Lagerort", .name = "txtLagerort", .field = "Lagerort", .row = 2, .keys = place},
        {.caption = "Platz", .name = "txtLagerplatz", .field = "Lagerplatz", .row = 2, .column = 1, .keys = place},
        {.caption = "Anzahl Flaschen", .name = "txtAnzahlFlaschen", .field = "AnzahlFlaschen", .row = 2,
         .column = 2, .keys = {kEnter, KeyRule::Chars{46, 57, {8}}}, .maxLength = 0},
        {.caption = "Grösse der Flasche", .name = "cboFlaschenGroesse", .kind = Kind::Lookup,
         .field = "FlaschenInhalt", .row = 2, .column = 3, .lookup = {datFlaschenGroesse, "Flaschen"}},
        {.caption = "Qualität", .name = "cboWeinQualitaet", .kind = Kind::Lookup, .field = "Qualitaet", .row = 2,
         .column = 4, .span = 2, .lookup = {datQualitaet, "Weinqualitaet"}},
        {.caption = "Herkunftsland", .name = "cboLand", .kind = Kind::Lookup, .field = "AnbaulandID", .row = 3,
         .span = 2, .lookup = {datWeinland, "Land", "LandID"}},
        {.caption = "Anbaugebiet", .name = "cboAnbaugebiet", .kind = Kind::Lookup, .field = "AnbaugebietID",
         .row = 3, .column = 2, .span = 2, .lookup = {datAnbaugebiet, "Anbaugebiet", "AnbaugebietID"}},
        {.caption = "Weingut", .name = "cboWeingut", .kind = Kind::Lookup, .field = "WeingutID", .row = 3,
         .column = 4, .span = 2, .lookup = {datWeingut, "Weingut", "WeingutID"}},
    };
}

QWidget* frmWines::buildMasterPage()
{
    auto* page = new QWidget;
    QVBoxLayout* outer = pageColumn(page);
    auto* box = named(new QGroupBox, QStringLiteral("fraStamm"));
    outer->addWidget(box, 1);
    auto* column = new QVBoxLayout(box);
    auto* g = new QGridLayout;
    column->addLayout(g);
    const fieldpage::Controls c = fieldpage::build(g, m_datPando, masterFields(), fieldpage::Captions::Above);
    // Six equal columns, matching the spans in masterFields.
    for (int i = 0; i < 6; ++i)
        g->setColumnStretch(i, 1);
    // The controls are fetched by object name, so these strings must match the names in
    // masterFields, and each type must fit the kind of the field.
    m_title = c.get<QLineEdit>(QStringLiteral("txtDefaultFeld"));
    txtPreis = c.get<AmountBox>(QStringLiteral("txtPreis"));
    txtJahrgang = c.get<QLineEdit>(QStringLiteral("txtJahrgang"));
    txtAnzahlFlaschen = c.get<QLineEdit>(QStringLiteral("txtAnzahlFlaschen"));
    m_dates = {c.get<DTPicker>(QStringLiteral("DTPicker1")), c.get<DTPicker>(QStringLiteral("DTPicker2"))};

    auto* below = new QHBoxLayout;
    column->addLayout(below, 1);
    auto* notes = named(new QGroupBox(QStringLiteral("Notizen")), QStringLiteral("fraNotiz"));
    // The memo field is bound to the same data control as the fields above, so the notes follow
    // the current wine.
    fieldpage::build(notes, m_datPando, {{.name = "txtNotiz", .kind = Kind::Memo, .field = "Notiz"}});
    below->addWidget(notes, 1);
    below->addWidget(buildDescription(), 1);
    // Must come after the assignments above, because it connects to txtPreis, txtJahrgang and
    // txtAnzahlFlaschen.
    attachFieldChecks();
    return page;
}

// Category and grape (with "rot" / "weiß" beside the grape's caption), then
// course and taste.
QWidget* frmWines::buildDescription()
{
    auto* box = named(new QGroupBox(QStringLiteral("Beschreibung")), QStringLiteral("fraBeschreibung"));
    auto* g = new QGridLayout(box);
    // The grape is the one field without a caption: its caption cell is filled below with the
    // label and the two colour options.
    const fieldpage::Controls c = fieldpage::build(g, m_datPando, {
        {.caption = "Kategorie", .name = "cboWeinfarbe", .kind = Kind::Lookup, .field = "WeinfarbeID",
         .lookup = {datFarbe, "Kategorie", "KategorieID"}},
        {.name = "cboTrauben", .kind = Kind::Lookup, .field = "TraubeID", .column = 1,
         .lookup = {datTrauben, "Traube", "TraubeID"}},
        {.caption = "Zu welcher Menüfolge", .name = "cboGang", .kind = Kind::Lookup, .field = "ZuGangID", .row = 1,
         .lookup = {datGang, "Gang", "GangID"}},
        {.caption = "Geschmacksrichtung", .name = "cboWeinart", .kind = Kind::Lookup, .field = "WeinartID",
         .row = 1, .column = 1, .lookup = {datWeinart, "Weinart", "WeinartID"}},
    }, fieldpage::Captions::Above);
    cboTrauben = c.get<DBCombo>(QStringLiteral("cboTrauben"));
    auto* grapeCaption = new QHBoxLayout;
    grapeCaption->setContentsMargins(0, 0, 0, 0);
    grapeCaption->addWidget(caption("Trauben"));
    const char* const colours[2] = {"rot", "weiß"};
    for (int i = 0; i < 2; ++i) {
        // The index goes into the object name and into the click handler alike: 0 is "rot", 1 is
        // "weiß".
        optWeinfarbe[i] = named(new QRadioButton(QString::fromUtf8(colours[i])), QStringLiteral("optWeinfarbe_%1").arg(i));
        grapeCaption->addWidget(optWeinfarbe[i]);
        // clicked answers to the user alone. toggled would also fire when code sets an option and
        // for the option that loses its mark.
        connect(optWeinfarbe[i], &QRadioButton::clicked, this, [this, i] { optWeinfarbe_Click(i); });
    }
    grapeCaption->addStretch();
    // Captions stand above their fields, so the caption of the first row's second field belongs in
    // grid row 0, column 1, with the grape list beneath it.
    g->addLayout(grapeCaption, 0, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    // Two field rows with captions take grid rows 0 to 3; row 4 is empty and takes the spare
    // height.
    g->setRowStretch(4, 1);
    // The options come after the category in the focus order, the grape after them.
    setTabOrder(c.get<QWidget>(QStringLiteral("cboWeinfarbe")), optWeinfarbe[0]);
    // Each call places its second control behind its first, so the chain has to be built from
    // front to back.
    setTabOrder(optWeinfarbe[0], optWeinfarbe[1]);
    setTabOrder(optWeinfarbe[1], cboTrauben);
    return box;
}

// The price is checked when it is left; an emptied vintage or count becomes
// 0. The count's keys let "." and "/" through, but the field holds whole
// bottles: a text that is none is refused and the stored count shown again.
void frmWines::attachFieldChecks()
{
    amountinput::AttachChecks(txtPreis);
    // editingFinished comes on Enter and when the box loses focus. An empty vintage or count is
    // set to 0 without a message; only a count that has text goes on to checkBottleCount.
    for (QLineEdit* box : {txtJahrgang, txtAnzahlFlaschen})
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            if (box->text().isEmpty())
                box->setText(QStringLiteral("0"));
            else if (box == txtAnzahlFlaschen)
                checkBottleCount();
        });
}

void frmWines::checkBottleCount()
{
    bool whole = false;
    // Read by German rules, where the point groups thousands: "1.000" is accepted as 1000, while
    // "2.5" and "1/2" are refused.
    QLocale(QLocale::German, QLocale::Germany).toInt(txtAnzahlFlaschen->text(), &whole);
    if (whole)
        return;
    // Kept for the message, since the next line overwrites the box.
    const QString typed = txtAnzahlFlaschen->text();
    // Restored before the message opens: the message takes the focus, which can end the editing a
    // second time, and the refused text would then be checked and reported again.
    txtAnzahlFlaschen->setText(CurrentValue(QStringLiteral("AnzahlFlaschen")).toString());
    Dialogs::MsgBox(QStringLiteral("Ungültige Anzahl Flaschen eingegeben: ") + ui::QuotedInput(typed), Msg::Information,
                    basVelunda::MainCaption());
    // Brings the user back to the count after the message is closed.
    txtAnzahlFlaschen->setFocus(Qt::OtherFocusReason);
}

// --- page 3: the suppliers shared with the supplies ----------------------------

QWidget* frmWines::buildSupplierPage()
{
    auto* page = new QWidget;
    const QList<KeyRule::Rule> enter{kEnter};
    // The two extra fields have no key column (nullptr), so the chosen text itself belongs to
    // HauptRegion and HauptWeingut. The supplier report filters these same fields of
    // qryVorratBezugsquelle by text. The warning is needed because the supplies module works on
    // the same entries, so a deletion here takes them away there too.
    m_suppliers = supplierpage::Build(page, datBezugsquellen, overview(), {
        .thisModule = "Weinkellerverwaltung", .otherModule = "Vorratsverwaltung",
        .extraFields = {{.caption = "Hauptanbauregion", .name = "cboBezugHauptRegion", .kind = Kind::Lookup,
                         .field = "HauptRegion", .lookup = {datBezugHauptRegion, "HauptRegion", nullptr, true},
                         .keys = enter},
                        {.caption = "Hauptweingut", .name = "cboBezugHauptWeingut", .kind = Kind::Lookup,
                         .field = "HauptWeingut", .row = 1,
                         .lookup = {datBezugHauptWeingut, "HauptWeingut", nullptr, true}, .keys = enter}},
        .deletionWarning = "Achtung: Das Löschen von Bezugsquellen hier in der Weinkellerverwaltung betrifft auch "
                           "dieselben  Einträge in der Vorratsverwaltung.\r\rWollen Sie den Löschvorgang wirklich "
                           "aufrufen ?"});
    return page;
}

// --- page 4: the lookup tables -----------------------------------------------

QWidget* frmWines::buildTablesPage()
{
    // Each entry names a table and its text column in one string, parted by a blank. The grapes
    // entry runs a function instead and switches to tab 5, the place of the grapes page in the
    // constructor's list. m_tabs is read only when the entry is used.
    return standardpages::TablesPage(*this, *overview(),
                                     {{"Herkunftsländer", "tblLaender Land"},
                                      {"Weingüter", "tblWeingut Weingut"},
                                      {"Geschmacksrichtungen", "tblWeinart Weinart"},
                                      {"Menüfolgen", "tblGaenge Gang"},
                                      {"Anbaugebiete", "tblAnbauGebiet Anbaugebiet"},
                                      {"Flaschengrößen", "tblFlaschen Flaschen"},
                                      {"Qualitäten", "tblWeinQualitaet Weinqualitaet"},
                                      // The grapes have no table of the editor: their own page keeps them.
                                      {.caption = "Trauben", .instead = [this] { m_tabs->setTab(5); }}},
                                     {.atStart = 0, .whenNone = 7, .columns = 2});
}

// Called by the key rule of the two name fields when there is no wine to type into. The window is
// shown modally over this one and is only borrowed through get(), so it must not be deleted here.
void frmWines::showNoEntryYet()
{
    ResumeNext([this] { Dialogs::ShowModal(frmNoEntryYetForm.get(), this); }, "no entry yet");
}
