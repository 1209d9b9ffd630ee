/*
 * Builds the trip archive's window: one data control over the trips, seven more that fill its
 * choice lists, and seven pages arranged around them. The trip control is the state the pages
 * share, so the master, cost, comment and media pages show different fields of the same current
 * record. The constructor fixes the order: data controls first, because the page builders pass
 * their pointers on, then the pages, which fill the widget members, then the handlers. The report
 * page is bound to no trip; its options and restriction lists follow the numbering of the trip
 * lists in basReise.
 */
#include "modules/trips/frmReise.h"

#include "modules/trips/basReise.h"

#include "launch/StandardPages.h"

#include "services/kit/ModuleFrame.h"
#include "services/kit/AmountBox.h"
#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/dialogs/frmNoEntryYet.h"
#include "services/dialogs/frmReiseNotizen.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/Twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace formcontrols;
using basVelunda::ResumeNext;

frmReise::frmReise(OverviewSource& overview) : ModuleFormBase(modules::Area::Reise, overview)
{
    setObjectName(QStringLiteral("frmReise"));
    SetCaption(QStringLiteral("Reisearchiv"));

    m_datPando = AddDataControl("datPando", "qryReiseziel");
    // Each row holds the address of a member pointer, so the loop can create the control, store it
    // in its member and add it to m_lookups in one step. A new lookup needs its row here, or its
    // member is still unset when a page builder hands it to a combo box.
    const struct { DataControl** control; const char* name; const char* query; } lookups[] = {
        {&datInfoQuelle, "datInfoQuelle", "qryReiseQuelleDistinct"},
        {&datLand, "datLand", "qryReiseland"},
        {&datUrlaubsArt, "datUrlaubsArt", "qryUrlaubsart"},
        {&datReiseArt, "datReiseArt", "qryReiseArt"},
        {&datHotelLeistung, "datHotelLeistung", "qryHotelLeistung"},
        {&datReiseBewertung, "datReiseBewertung", "qryReiseBewertungen"},
        {&datInfoQuelleAdressen, "datInfoQuelleAdressen", "qryAdressen"}};
    for (const auto& lookup : lookups)
        m_lookups.append(*lookup.control = AddDataControl(lookup.name, lookup.query));

    // The close button lies outside the visible area: Esc closes the form.
    // Six captions side by side in the module form's width.
    BuildFrame({.title = "Reisearchiv", .buttonsRight = true, .buttonWidth = 300, .buttonHeight = 300, .logoSize = 0,
                .escape = moduleframe::Escape::OutOfSight, .tabPadding = 5});
    // The builders run in the order written, since elements in braces are evaluated from left to
    // right, and all of them have returned before AddPages itself starts. A builder may use
    // members set by an earlier one, but not those of a later one.
    AddPages({{buildListPage(), "Übersicht"}, {buildMasterPage(), "Stammdaten"}, {buildCostsPage(), "Kosten"},
              {buildCommentsPage(), "Beschreibungen"}, {buildTablesPage(), "Tabellen"},
              {buildMediaPage(), "Multimedia"}, {buildReportsPage(), "Auswertungen"}});
    connectHandlers();
}

frmReise::~frmReise() = default;

// The form's own trip list with its selection: kept for its rules, never
// shown (the form hides the page when it loads).
QWidget* frmReise::buildListPage()
{
    using basReise::SelectionQuery;
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    QGroupBox* frame = titledFrame(outer, "Übersicht", "fraOverview");
    // SelectionQuery returns string literals, so the pointers stored in this description stay
    // valid for the whole run. The parameter name of the source list is the one SelectionFor uses
    // for BySource; the two have to be changed together.
    m_list = new SelectionPage(frame, m_datPando, overview(), {
        .columns = {{"Titel", "Titel", 1500}, {"Reiseziel", "Reiseziel", 1300}, {"Land", "Reiseland", 1100}},
        .picks = {{"Urlaubsart", "cboUrlaubsArt", datUrlaubsArt, "Urlaubsart", "UrlaubsartID",
                   SelectionQuery(basReise::ByHolidayType)},
                  {"Land", "cboAuswahlLand", datLand, "ReiseLand", "ReiselandID", SelectionQuery(basReise::ByCountry)},
                  {"Reiseart", "cboReiseArt", datReiseArt, "Reiseart", "ReiseartID",
                   SelectionQuery(basReise::ByTripType)},
                  // The sources have no key: the name itself selects.
                  {"Informationsquelle", "cboInfoQuelle", datInfoQuelle, "Informationsquelle", nullptr,
                   SelectionQuery(basReise::BySource), "SelectedParameterName"}},
        .boxes = {{"Noch nicht gebuchte Reisen", "chkNochNichtGebucht", SelectionQuery(basReise::NotBooked)}},
        .allQuery = SelectionQuery(basReise::AllTrips),
        .showAllName = "chkAuswahlAlle",
        .showAllText = "&Alle zeigen"});
    m_list->choices()->parentWidget()->setObjectName(QStringLiteral("fraAuswahl"));
    dbgrdUebersicht = m_list->grid();
    dbgrdUebersicht->setAllowUpdate(false);
    // The numbers are positions in the picks above. A pick inserted anywhere but at the end shifts
    // them, and a member would then silently point to another list.
    cboUrlaubsArt = m_list->pickList(0);
    cboAuswahlLand = m_list->pickList(1);
    cboReiseArt = m_list->pickList(2);
    cboInfoQuelle = m_list->pickList(3);
    for (ComboBox* list : {cboUrlaubsArt, cboAuswahlLand, cboReiseArt, cboInfoQuelle})
        list->setMinimumContentsLength(14);
    chkNochNichtGebucht = m_list->queryBox(0);
    chkAuswahlAlle = m_list->showAllBox();
    QPushButton* links = standardpages::AddLinksButton(m_list, *overview(), 10);
    focusOrder({dbgrdUebersicht, cboUrlaubsArt, cboAuswahlLand, cboReiseArt, cboInfoQuelle, chkNochNichtGebucht,
                chkAuswahlAlle, links});
    return page;
}

QWidget* frmReise::buildMasterPage()
{
    using fieldpage::Kind;
    auto* page = new QWidget;
    QGridLayout* g = framedPage(page, "Reiseziel", "fraStamm");
    g->setVerticalSpacing(2);
    // A key in the title of an empty archive brings the hint instead of a trip.
    const KeyRule::NeedsRecord needsTrip{[this] { return m_datPando->Recordset(); },
                                         [] { ResumeNext([] { Dialogs::ShowModal(new frmNoEntryYet()); }); }};
    // The widgets are created from this table and fetched again by their name, so a name changed
    // here must also change in the get calls below. The three lookups on Land, Urlaubsart and
    // Reiseart show a text but are bound to the ID field of the trip.
    const fieldpage::Controls main = fieldpage::build(g, m_datPando, {
        {.caption = "Titel", .name = "txtDefaultFeld", .field = "Titel", .row = 0, .span = 2,
         .keys = {KeyRule::EnterAsTab, needsTrip}, .maxLength = 50},
        {.caption = "Informationsquelle", .name = "cboQuelle", .kind = Kind::Lookup, .field = "Informationsquelle",
         .row = 1, .lookup = {datInfoQuelleAdressen, "Nachname", "Nachname"}, .maxLength = 50},
        {.caption = "Reiseziel", .name = "txtReiseziel", .field = "Reiseziel", .row = 2,
         .keys = {KeyRule::EnterAsTab}, .maxLength = 50},
        {.caption = "Land", .name = "DBCombo2", .kind = Kind::Lookup, .field = "LandID", .row = 3,
         .lookup = {datLand, "Reiseland", "ReiselandID"}},
        {.caption = "Urlaubsart", .name = "DBCombo3", .kind = Kind::Lookup, .field = "UrlaubsartID", .row = 4,
         .lookup = {datUrlaubsArt, "Urlaubsart", "UrlaubsartID"}},
        {.caption = "Reiseart", .name = "DBCombo4", .kind = Kind::Lookup, .field = "ReiseartID", .row = 5,
         .lookup = {datReiseArt, "Reiseart", "ReiseartID"}},
    });
    m_txtDefaultFeld = main.get<QLineEdit>("txtDefaultFeld");
    cboQuelle = main.get<DBCombo>("cboQuelle");
    // Nachname serves as both the text and the key of this lookup, so the trip refers to its
    // source by name and not by an ID. An editable box lets the user type a source that the
    // addresses do not contain.
    cboQuelle->setEditable(true);
    DBCombo2 = main.get<DBCombo>("DBCombo2");
    QPushButton* documents = button(QStringLiteral("cmdReiseDoku"), "Dokumentation...");
    g->addWidget(documents, 6, 0, 1, 2, Qt::AlignLeft);
    g->setRowStretch(7, 1);

    auto* booking = named(new QGroupBox(QStringLiteral("Buchungsdaten")), QStringLiteral("fraStammBuchung"));
    // Row 0 is left to the title, which is given the wider span. Seven rows from row 1 reach down
    // to row 7, the stretching one, so the group box takes up the spare height while the fields on
    // the left stay together at the top.
    g->addWidget(booking, 1, 2, 7, 2);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 3);
    buildBookingFields(booking);
    // This button is in no layout, so the parent passed here is what owns it and deletes it with
    // the page. It exists under its name but stays hidden.
    button(QStringLiteral("cmdAnsprechpartner"), "Ansprechpartner...", g->parentWidget())->hide();
    // The documentation command follows the title; the booking data follow the trip type.
    focusOrder({m_txtDefaultFeld, documents, cboQuelle});
    QWidget::setTabOrder(main.get<DBCombo>("DBCombo4"), findChild<QLineEdit*>(QStringLiteral("txtGebuchtBei")));
    return page;
}

// Fills a group box that the caller has already placed. The fields are bound to the same trip
// control as the master data, so both halves of the page move together from record to record. All
// three dates are optional, and with arrival or departure missing TripDurationDays gives no
// result.
void frmReise::buildBookingFields(QWidget* booking)
{
    using fieldpage::Kind;
    auto* b = new QGridLayout(booking);
    b->setVerticalSpacing(1);
    const QList<KeyRule::Rule> text{KeyRule::EnterAsTab};
    const fieldpage::Controls c = fieldpage::build(b, m_datPando, {
        {.caption = "Gebucht bei", .name = "txtGebuchtBei", .field = "GebuchtBei", .row = 0, .span = 2,
         .keys = text, .maxLength = 50},
        {.caption = "Gebucht am", .name = "DTPicker1", .kind = Kind::Date, .field = "GebuchtAm", .row = 1, .span = 2,
         .optionalDate = true},
        {.caption = "Reiseveranstalter", .name = "txtReiseVeranstalter", .field = "Veranstalter", .row = 2, .span = 2,
         .keys = text, .maxLength = 50},
        {.caption = "Reiseversicherung", .name = "txtVersicherung", .field = "Versicherung", .row = 3, .span = 2,
         .keys = text, .maxLength = 50},
        {.caption = "Unterkunft", .name = "txtUnterkunftBuchung", .field = "Unterkunft", .row = 4, .span = 2,
         .keys = text, .maxLength = 50},
        {.caption = "Leistungen des Hotels", .name = "DBCombo5", .kind = Kind::Lookup, .field = "HotelLeistungenID",
         .row = 5, .span = 2, .lookup = {datHotelLeistung, "HotelLeistung", "HotelLeistungID"}},
        {.caption = "Anreise", .name = "DTPicker2", .kind = Kind::Date, .field = "Anreise", .row = 6, .span = 2,
         .optionalDate = true},
        {.caption = "Abreise", .name = "DTPicker3", .kind = Kind::Date, .field = "Abreise", .row = 7, .span = 2,
         .optionalDate = true},
        {.caption = "Dauer", .name = "txtDauer", .field = "Dauer", .row = 8, .keys = text, .maxLength = 0},
    });
    // The length is the one field here without a span of 2, which leaves columns 2 and 3 of its
    // row free for the unit.
    b->addWidget(caption("Tage"), 8, 2, 1, 2);
    // DTPicker2 is the arrival and DTPicker3 the departure, which their names do not tell.
    // TripDurationDays expects them in that order: swapped, a trip from the 1st to the 15th would
    // come out as -14 instead of 14.
    DTPicker2 = c.get<DTPicker>("DTPicker2");
    DTPicker3 = c.get<DTPicker>("DTPicker3");
    txtDauer = c.get<QLineEdit>("txtDauer");
}

QWidget* frmReise::buildCostsPage()
{
    using fieldpage::Kind;
    auto* page = new QWidget;
    QGridLayout* g = framedPage(page, "Aufwendungen", "fraAufwendungen");
    // Left column first, then the right one, as the tab order runs.
    const QStringList& fields = basReise::CostFields();
    // Four items go in each column: i = 5 gives row 1, column 1, the second box on the right. The
    // field stays null because the binding is done in the loop below, from CostFields.
    const auto cost = [&](const char* caption, const char* name, int i) {
        return fieldpage::Field{.caption = caption, .name = name, .kind = Kind::Amount,
                                .field = nullptr, .row = i % 4, .column = i / 4};
    };
    // The captions must stand in the order of CostFields, because only the position links a box
    // with its field. Exchanging two lines here without exchanging them there would show one cost
    // item under the caption of another.
    const fieldpage::Controls c = fieldpage::build(g, nullptr, {
        cost("Pauschalpreis", "txtPauschalpreis", 0), cost("Fahrtkosten", "txtFahrtkosten", 1),
        cost("Unterkunft", "txtUnterkunft", 2), cost("Vergnügen", "txtVergnuegen", 3),
        cost("Versicherungen", "txtVersicherungen", 4), cost("Ausrüstung", "txtAusruest", 5),
        cost("Verpflegung", "txtVerpflegung", 6), cost("Sonstiges", "txtSonstiges", 7)});
    // Runs over the three parallel lists, the widgets, the field names and m_amounts, so its limit
    // must match the length of CostFields. The cast relies on Kind::Amount producing an AmountBox;
    // for another widget it would yield null.
    for (int i = 0; i < 8; ++i) {
        auto* box = qobject_cast<AmountBox*>(c.inOrder()[i]);
        box->setFixedWidth(twips(1335));
        m_datPando->bind(box, fields[i]);
        m_amounts.append(box);
    }
    // These are second names for boxes also held in m_amounts. Index 2, the accommodation, has no
    // member of its own, which is why the numbers jump from 1 to 3.
    txtPauschalpreis = m_amounts[0];
    txtFahrtkosten = m_amounts[1];
    txtVergnuegen = m_amounts[3];
    // The total is derived from the eight amounts, so it is read-only and, unlike them, gets no
    // binding to a field of the trip here.
    txtGesamtkosten = edit(QStringLiteral("txtGesamtkosten"));
    txtGesamtkosten->setReadOnly(true);
    txtGesamtkosten->setAlignment(Qt::AlignRight);
    txtGesamtkosten->setFixedWidth(twips(2415));
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(caption("Gesamtkosten dieser Reise"));
    total->addWidget(txtGesamtkosten);
    // Rows 0 to 3 hold the cost items, so the total starts in row 4. It spans four grid columns, a
    // caption and a box for each of the two item columns.
    g->addLayout(total, 4, 0, 1, 4);
    cmdGeplanteZahlung = button(QStringLiteral("cmdGeplanteZahlung"), "Haushaltsbuch");
    g->addWidget(cmdGeplanteZahlung, 5, 3);
    g->setRowStretch(6, 1);
    return page;
}

QWidget* frmReise::buildCommentsPage()
{
    auto* page = new QWidget;
    QGridLayout* g = framedPage(page, "Kommentare zu dieser Reise", "fraKommentar");
    struct Block { const char* title; const char* box; const char* zoom; const char* rating; const char* field;
                   const char* ratingField; };
    // One row describes a whole block: its title, three widget names and two trip fields, one for
    // the comment and one for its rating. The loop below does the rest, so a wrong field name here
    // ties a box to the wrong column.
    const Block blocks[4] = {
        {"An- und Abreise", "txtAnUndAbreise", "cmdReiseNotiz", "cboAnAbreiseBewertung", "AnUndAbreise",
         "AnUndAbReiseBewertungID"},
        {"Reiseziel / Land / Umgebung", "txtReisezielLandUmgebung", "cmdZielNotiz", "cboReiseZielBewertung",
         "ZielLandUmgebung", "ZielLandUmgebungBewertungID"},
        {"Unterkunft / Verpflegung", "txtUnterkunftVerpflegung", "cmdUnterkunftNotiz", "cboUnterkunftBewertung",
         "UnterkunftVerpflegung", "UnterkunftVerpflegungBewertungID"},
        {"Sonstiges", "txtSonstiges2", "cmdSonst2Notiz", "cboSonstigesBewertung", "Sonstiges2",
         "Sonstiges2BewertungID"}};
    for (int i = 0; i < 4; ++i) {
        const Block& b = blocks[i];
        auto* box = new QGroupBox(QString::fromUtf8(b.title));
        auto* l = new QGridLayout(box);
        l->setVerticalSpacing(1);
        auto* text = named(new QPlainTextEdit, QString::fromLatin1(b.box));
        // Without this, Tab would insert a tab character into the comment and the keyboard could
        // not leave the box that way.
        text->setTabChangesFocus(true);
        QPushButton* zoom = button(QString::fromLatin1(b.zoom), "Zoom ...");
        DBCombo* rating = lookupCombo(QString::fromLatin1(b.rating), datReiseBewertung, "ReiseBewertung", "ReiseBewertungID");
        // The comment beside its button and rating, so two blocks fit side by side.
        l->addWidget(text, 0, 0, 4, 1);
        l->addWidget(zoom, 0, 1);
        l->addWidget(caption("Bewertung"), 1, 1);
        l->addWidget(rating, 2, 1);
        // The comment covers rows 0 to 3, while button, caption and rating need only the first
        // three. The empty row 3 takes the spare height and keeps them at the top.
        l->setRowStretch(3, 1);
        l->setColumnStretch(0, 1);
        // Fills a grid of two by two: i = 2 goes to row 1, column 0, and i = 3 to row 1, column 1.
        // Row 2 is thus free for the overall rating.
        g->addWidget(box, i / 2, i % 2);
        m_datPando->bind(text, QString::fromLatin1(b.field));
        m_datPando->bind(rating, QString::fromLatin1(b.ratingField));
        // The pointer is captured by value because the variable text ends with each pass of the
        // loop, while the click comes much later. Each button therefore opens the comment of its
        // own block.
        connect(zoom, &QPushButton::clicked, this, [this, text] { frmReiseNotizen::EditInBox(text, this); });
        if (i == 0)
            cmdReiseNotiz = zoom;
    }
    // The overall rating draws on the same rows as the four block ratings but is stored in a field
    // of its own; nothing here computes it from them.
    DBCombo* cboGesamtBewertung = lookupCombo(QStringLiteral("cboGesamtBewertung"), datReiseBewertung, "ReiseBewertung",
                                     "ReiseBewertungID");
    auto* overall = new QHBoxLayout;
    overall->addStretch();
    overall->addWidget(caption("Gesamtbeurteilung"));
    overall->addWidget(cboGesamtBewertung);
    g->addLayout(overall, 2, 0, 1, 2);
    m_datPando->bind(cboGesamtBewertung, QStringLiteral("GesamtBeurteilungID"));
    return page;
}

QWidget* frmReise::buildTablesPage()
{
    // The second string of each entry holds two names separated by a single space; a new entry has
    // to keep that form.
    return standardpages::TablesPage(*this, *overview(),
                                     {{"Urlaubsarten", "tblUrlaubsart Urlaubsart"},
                                      {"Länder", "tblReiseland Reiseland"},
                                      {"Reisearten", "tblReiseArt Reiseart"},
                                      {"Hotelleistungen", "tblHotelLeistung HotelLeistung"},
                                      {"Bewertungen", "tblReiseBewertungen ReiseBewertung"},
                                      {"Aufbewahrungsorte", "tblReiseDokOrt Aufbewahrungsort"}});
}

QWidget* frmReise::buildMediaPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* chosen = named(new QGroupBox(QStringLiteral("Ausgewählte Reise")), QStringLiteral("fraMultiMedia"));
    auto* c = new QGridLayout(chosen);
    c->setVerticalSpacing(2);
    // Read-only copies that tell the user which trip the media belong to. They are bound to the
    // trip control and so follow its current record. The country is read from the text field
    // Reiseland, whereas the master page edits LandID.
    const fieldpage::Controls shown = fieldpage::build(c, m_datPando, {
        {.caption = "Titel", .name = "txtMultimediaTitel", .field = "Titel", .row = 0, .maxLength = 0, .readOnly = true},
        {.caption = "Reiseziel", .name = "Text8", .field = "Reiseziel", .row = 1, .maxLength = 0, .readOnly = true},
        {.caption = "Land", .name = "Text1", .field = "Reiseland", .row = 2, .maxLength = 0, .readOnly = true},
    });
    c->addWidget(button(QStringLiteral("cmdBildarchiv"), "Bildarchiv ..."), 3, 0, 1, 2);
    c->addWidget(button(QStringLiteral("cmdVideoArchiv"), "Videoarchiv ..."), 4, 0, 1, 2);
    named(new QPushButton(QStringLiteral("Mehrere Bilder einlesen.."), chosen), QStringLiteral("cmdAddMultiplePictures"))
        ->hide();
    const standardpages::VoicePanel voice =
        standardpages::BuildVoicePanel(chosen, m_datPando, overview(), "Mein Kommentar zu dieser Reise");
    m_media = voice.media;
    // The voice panel stands beside the three fields and two buttons, hence its height of five
    // rows; row 5 below takes the slack.
    c->addWidget(voice.frame, 0, 2, 5, 1);
    c->setRowStretch(5, 1);
    outer->addWidget(chosen);
    return page;
}

QWidget* frmReise::buildReportsPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    QGroupBox* frame = titledFrame(outer, "Wählen Sie die gewünschte Liste aus", "fraReport");
    auto* g = new QGridLayout(frame);
    g->setVerticalSpacing(2);
    // The order is that of the TripList enum, because the position becomes the option's number. A
    // list added in the middle would shift the following ones to the wrong report template.
    const char* lists[7] = {"Meine gesamten Reisen", "Länderliste", "Urlaubsartenliste", "Reiseartenliste",
                            "Beurteilungsliste", "Bildarchiv", "Noch nicht gebuchte Reisen"};
    // The seven lists are one group of their own: the frame also holds the
    // "Übersicht"/"Detail" pair, and options grouped by their frame alone
    // would count those two among the lists.
    auto* group = new QButtonGroup(frame);
    group->setExclusive(true);
    for (int i = 0; i < 7; ++i) {
        // The captions contain umlauts and are therefore read as UTF-8; read as Latin-1, each
        // umlaut would appear as two wrong characters.
        optListeNummer.set(i, named(new QRadioButton(QString::fromUtf8(lists[i])),
                                    QStringLiteral("optListeNummer_%1").arg(i)));
        // With i as the ID, the group's checked ID is directly a TripList value.
        group->addButton(optListeNummer(i), i);
    }
    optListeNummer(0)->setChecked(true);
    // Must come before the columns are laid out, because it also fills m_restrictions, whose
    // widgets are placed below.
    QWidget* variant = buildReportRestrictions();

    // Two columns; each list's "Alle" box and restriction list lie indented under its option.
    const auto indented = [](QWidget* w) {
        // The row is created without a parent; addLayout takes it over, so the caller must always
        // pass the result on to a layout.
        auto* row = new QHBoxLayout;
        row->setContentsMargins(twips(360), 0, 0, 0);
        row->addWidget(w);
        return row;
    };
    auto* left = new QVBoxLayout;
    left->addWidget(optListeNummer(0));
    left->addLayout(indented(variant));
    // Restriction i belongs to option i + 1, as option 0 has none: i = 0 puts the country box and
    // list under "Länderliste". The third pair, index 2, follows under option 3 in the right
    // column.
    for (int i = 0; i < 2; ++i) {
        left->addWidget(optListeNummer(i + 1));
        left->addLayout(indented(m_restrictions[i].first));
        left->addLayout(indented(m_restrictions[i].second));
    }
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(optListeNummer(3));
    right->addLayout(indented(m_restrictions[2].first));
    right->addLayout(indented(m_restrictions[2].second));
    // Options 4 to 6 get no restriction widgets, in line with TripListRequest, which returns a
    // bare template for them.
    for (int i = 4; i < 7; ++i)
        right->addWidget(optListeNummer(i));
    auto* print = named(new QGroupBox(QStringLiteral("Ausgabe")), QStringLiteral("fraDrucken"));
    auto* p = new QVBoxLayout(print);
    cmdDruckVorschau = button(QStringLiteral("cmdDruckVorschau"), "Druck&vorschau ...");
    p->addWidget(cmdDruckVorschau);
    right->addWidget(print);
    right->addStretch();
    g->addLayout(left, 0, 0);
    g->addLayout(right, 0, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    return page;
}

// "Übersicht" or "Detail" of the first list (the frame returned), and the
// "Alle" box and the restriction list of the country, holiday type and trip
// type lists: off until their list is chosen.
QWidget* frmReise::buildReportRestrictions()
{
    auto* variant = named(new QGroupBox, QStringLiteral("fraReport1"));
    auto* v = new QVBoxLayout(variant);
    const char* variants[2] = {"Übersicht", "Detail"};
    // This pair needs no button group: both options become children of the group box, and Qt makes
    // radio buttons with the same parent exclusive.
    for (int i = 0; i < 2; ++i) {
        optAlleReisenUebers_Detail.set(i, named(new QRadioButton(QString::fromUtf8(variants[i])),
                                                QStringLiteral("optAlleReisenUebers_Detail_%1").arg(i)));
        v->addWidget(optAlleReisenUebers_Detail(i));
    }
    // Matches the default of TripListChoice, where detail is false and the first list uses
    // ReisAlle.rpt.
    optAlleReisenUebers_Detail(0)->setChecked(true);
    // The order is country, holiday type, trip type, the same as options 1 to 3, and the report
    // page relies on it when it places the pairs. The lists carry a key column as well, but the
    // report formula compares names, so it is the text shown that matters there.
    const struct { const char* all; const char* list; DataControl* rows; const char* text; const char* key; } made[] = {
        {"chkAlleLaender", "cboLaenderReport", datLand, "Reiseland", "ReiselandID"},
        {"chkAlleUrlaubsarten", "cboUrlaubsartReport", datUrlaubsArt, "Urlaubsart", "UrlaubsartID"},
        {"chkAlleReisearten", "cboReiseartenReport", datReiseArt, "Reiseart", "ReiseartID"}};
    for (int i = 0; i < 3; ++i) {
        auto* box = named(new QCheckBox(QStringLiteral("Alle")), QString::fromLatin1(made[i].all));
        // Checked means no restriction. A list chosen for the first time therefore prints in full
        // until the user narrows it.
        box->setChecked(true);
        box->setEnabled(false);
        m_restrictions[i].first = box;
    }
    for (int i = 0; i < 3; ++i) {
        m_restrictions[i].second = lookupCombo(QString::fromLatin1(made[i].list), made[i].rows, made[i].text, made[i].key);
        m_restrictions[i].second->setEnabled(false);
    }
    chkAlleLaender = m_restrictions[0].first;
    cboLaenderReport = m_restrictions[0].second;
    // A choice clears "Alle", "Alle" empties the list.
    for (const auto& [all, list] : m_restrictions) {
        // The capture copies the pointer, since all is only a name for part of the loop's current
        // pair.
        connect(list, &DBCombo::Click, this, [all = all](int) { all->setChecked(false); });
        // Qt sends clicked when the user operates the box, not for setChecked, so clearing "Alle"
        // in the handler above does not start this one. Index -1 means that no entry is selected;
        // unchecking leaves the list alone.
        connect(all, &QCheckBox::clicked, this, [list = list](bool checked) {
            if (checked)
                list->setCurrentIndex(-1);
        });
    }
    return variant;
}
