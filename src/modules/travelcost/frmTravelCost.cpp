/*
 * Builds the six pages of the travel-expense form and ties their fields to one trip cursor,
 * m_datPando, so that the grid and the details, costs and media pages work on the same records.
 * The constructor fixes the order: data controls first, because the page builders bind to them,
 * then the frame and its pages, and the handlers last, because they need the finished buttons.
 * What differs from other travel forms is passed to the TravelForm base as names and callbacks.
 * SetUpForm opens the lookup lists, which the builders only refer to.
 */
#include "modules/travelcost/frmTravelCost.h"

#include "travel/ReceiptList.h"
#include "travel/ReportChoices.h"
#include "travel/TravelControls.h"
#include "modules/travelcost/basTravelCostReports.h"
#include "travel/TravelListSelection.h"

#include "launch/StandardPages.h"
#include "services/kit/AmountBox.h"
#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ModuleFrame.h"
#include "services/kit/SelectionPage.h"
#include "services/settings/basConstants.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/Twips.h"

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

namespace {

using namespace formcontrols;

// Created without a parent; the layout the list is placed in has to give it one.
ComboBox* pickList(const QString& name)
{
    return named(new ComboBox, name);
}

// The departure or the arrival: the date and the time below their captions.
struct Dates {
    // The frame goes into the page's grid, while controls lets the caller fetch the boxes inside
    // it by their object names.
    QGroupBox* box;
    fieldpage::Controls controls;
};

// Joins a control's object name with the database field it shows, so that datesBox cannot receive
// the two strings of the time box separately or swapped with those of the date.
struct Named {
    const char* name;
    const char* field;
};

// Serves departure and arrival alike; the two calls differ in their names and fields only. The
// object names passed in must be the ones the caller later asks controls.get for.
Dates datesBox(const char* title, const char* name, DataControl* data, const char* dateName, const char* dateField,
               Named time)
{
    auto* box = named(new QGroupBox(QString::fromUtf8(title)), QString::fromLatin1(name));
    auto* b = new QGridLayout(box);
    b->setContentsMargins(4, 2, 4, 2);
    b->setVerticalSpacing(1);
    // Only the date is marked optional. The time is an ordinary text field in the second column,
    // beside the date rather than below it.
    Dates made{box, fieldpage::build(b, data, {
        {.caption = "Datum", .name = dateName, .kind = fieldpage::Kind::Date, .field = dateField, .optionalDate = true},
        {.caption = "Uhrzeit", .name = time.name, .field = time.field, .column = 1}}, fieldpage::Captions::Above)};
    // Spare width is shared 3 to 2, so the date gets three fifths of it and the time two fifths.
    b->setColumnStretch(0, 3);
    b->setColumnStretch(1, 2);
    return made;
}

// The form's own six tables come first, then the receipt tables, the storage places and the
// conversion table. The lists are appended in the order written, which is also the order
// buildTablesPage receives them in.
QList<standardpages::LookupTable> tables()
{
    QList<standardpages::LookupTable> tables = {
        {"Reisearten", "tblTravelCostReiseArt ReiseArt"},
        {"Verkehrsmittel", "tblTravelCostVerkehrsmittel Verkehrsmittel"},
        {"Reiseziele", "tblTravelCostReiseziel Reiseziel"},
        {"Reisezwecke", "tblTravelCostReisezweck Reisezweck"},
        {"Kilometergeldpauschalen", "tblTravelCostKmGeldPausch KmGeldPausch"},
        {"Übernachtungspauschalen", "tblTravelCostUebernachtPausch UebernachtPausch"}};
    tables << travelcost::ReceiptTables("RK") << standardpages::LookupTable{"Aufbewahrungsorte", "tblReiseDokOrt Aufbewahrungsort RK"}
           << travelcost::ConversionTable("RK");
    return tables;
}

} // namespace

frmTravelCost::frmTravelCost(OverviewSource& overview)
    : TravelForm(modules::Area::TravelCost, overview,
                 {.data = "datTravelCost", .key = "ReiseID", .linkModule = 6, .form = "frmTravelCost", .caption = "Reisekosten",
                  .droppedPictures = "qryTravelCostsBild_ForThisParentID",
                  .archiveHeader = {"txtMediaTitel", "cboReiseziel"}, .chart = &basTravelCostReports::ChartRequest,
                  .newCost = &basTravelCost::TravelCostNewCost, .perDiemCaption = "Reisekosten - Verpflegungspauschalen"})
{
    // The page builders hand these pointers to bindings and lookups, so they have to exist before
    // AddPages. The receipt rows are the one control listed without a source.
    // datTravelCostAuswTitel reads the trips' table directly and is separate from m_datPando.
    AddDataControls({{m_datPando, "datPando", "qryTravelCostReisen"},
                     {m_kinds, "datTravelCostReiseArt", "qryTravelCostReiseArt"},
                     {datTravelCostVerkehrsmittel, "datTravelCostVerkehrsmittel", "qryTravelCostVerkehrsmittel"},
                     {m_destinations, "datTravelCostReiseziel", "qryTravelCostReiseziel"},
                     {m_purposes, "datTravelCostReisezweck", "qryTravelCostReisezweck"},
                     {m_vehicles, "datTravelCostKfz", "qryTravelCostKfz"}, {m_receiptRows, "datTravelCost"},
                     {datTravelCostAuswTitel, "datTravelCostAuswTitel", "tblTravelCostReisen"}});
    // Has to come before the pages: buildCostsPage passes m_mileageRates and m_overnightRates on
    // to the allowances, and neither is in the list above.
    addRatesAndUserData();

    BuildFrame({.title = "Reisekosten", .showTitle = true, .buttonsRight = true, .logoSize = 0, .tabPadding = -1});
    // A braced list is evaluated from left to right, so the pages are built in the order shown.
    // The reports page relies on this: it sets key rules on txtVon and txtBis, which buildListPage
    // creates. The list page carries an empty caption.
    AddPages({{buildListPage(), ""}, {buildDetailsPage(), "Details"}, {buildCostsPage(), "Kosten"},
              {buildTablesPage(tables()), "Tabellen"}, {buildMediaPage(), "Multimedia"}, {buildReportsPage(), "Auswertungen"}});
    // Comes after the pages, since the buttons and boxes the handlers attach to are created by the
    // builders.
    connectHandlers();
}

QWidget* frmTravelCost::buildListPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    auto* frame = named(new QGroupBox(QStringLiteral("Übersicht")), QStringLiteral("fraOverview"));
    outer->addWidget(frame, 3);
    auto* grid = new QGridLayout(frame);
    dbgrdUebersicht = named(new DBGrid, QStringLiteral("dbgrdUebersicht"));
    // The grid uses the same cursor as the detail fields, so it needs no query of its own and
    // shows the records those fields edit.
    dbgrdUebersicht->setDataSource(m_datPando);
    // The total's width holds twelve digits with their decimals.
    selectionpage::AddColumns(dbgrdUebersicht,
                              {{"Titel", "Titel", 2800}, {"Gesamtkosten", "tempKosten", 1800, "######0.00"}});
    // Addresses the total by position: index 1 is "Gesamtkosten" as long as the columns above keep
    // their order.
    dbgrdUebersicht->Columns()[1].setAlignment(RecordsetModel::AlignRight);
    grid->addWidget(dbgrdUebersicht, 0, 0, 1, 2);
    cmdKillRecordset = button(QStringLiteral("cmdKillRecordset"), "Löschen");
    cmdExportRecordset = button(QStringLiteral("cmdExportRecordset"), "&Exportieren");
    grid->addWidget(cmdKillRecordset, 1, 0);
    grid->addWidget(cmdExportRecordset, 1, 1);

    auto* choice = named(new QGroupBox(QStringLiteral("Auswahl")), QStringLiteral("fraAuswahl"));
    auto* c = new QGridLayout(choice);
    c->setVerticalSpacing(1);
    txtVon = edit(QStringLiteral("txtVon"));
    txtBis = edit(QStringLiteral("txtBis"));
    cmdFindDate = button(QStringLiteral("cmdFindDate"), "!");
    cmdFindDate->setFixedWidth(twips(300));
    c->addWidget(caption("Von"), 0, 0);
    c->addWidget(caption("Bis"), 0, 1);
    c->addWidget(txtVon, 1, 0);
    c->addWidget(txtBis, 1, 1);
    c->addWidget(cmdFindDate, 1, 2);
    // Rows 0 and 1 hold the date captions and boxes. Each of the four lists takes two rows, one
    // for its caption and one for the combo, so row ends at 2 + 8 = 10, where the check box and
    // the link button go.
    int row = 2;
    const struct { const char* text; const char* name; } lists[] = {{"Reiseart", "cboAuswahlReiseArt"},
                                                                    {"Verkehrsmittel", "cboAuswahlVerkehrsmittel"},
                                                                    {"Reiseziel", "cboAuswahlReiseziel"},
                                                                    {"Reisezweck", "cboAuswahlReisezweck"}};
    // No member keeps these four combos; their object names are the way to reach them later.
    for (const auto& l : lists) {
        c->addWidget(caption(l.text), row++, 0, 1, 3);
        c->addWidget(pickList(QString::fromLatin1(l.name)), row++, 0, 1, 3);
    }
    chkAuswahlAlle = named(new QCheckBox(QStringLiteral("Alle")), QStringLiteral("chkAuswahlAlle"));
    // Set before connectHandlers runs, so a handler attached there does not react to this first
    // change.
    chkAuswahlAlle->setChecked(true);
    cmdLinkMananger = button(QStringLiteral("cmdLinkMananger"), "Internet Links");
    c->addWidget(chkAuswahlAlle, row, 0);
    c->addWidget(cmdLinkMananger, row, 1, 1, 2);
    outer->addWidget(choice, 2);
    return page;
}

QWidget* frmTravelCost::buildDetailsPage()
{
    using fieldpage::Kind;
    auto* page = new QWidget;
    QGridLayout* g = travelcost::FramedGrid(page, "Detaildaten", "fraDetails", 2);

    // Left half: title, kind, dates; right half: lists, vehicle, notes. Built
    // in the focus order.
    const fieldpage::Controls left = fieldpage::build(g, m_datPando, {
        {.name = "chkDetailsGeschaeftlich", .kind = Kind::Check, .field = "Geschaeftlich",
         .row = 2, .hidden = true},
        {.caption = "Titel", .name = "txtDefaultFeld", .field = "Titel", .span = 2},
        {.caption = "Reiseart", .name = "cboReiseArt", .kind = Kind::Lookup, .field = "ReiseArtID", .row = 1, .span = 2,
         .lookup = {m_kinds, "ReiseArt", "ReiseArtID"}}});
    // The check box is the control bound to Geschaeftlich but stays hidden; the options added to
    // row 2 below are what the user sees in its place.
    chkDetailsGeschaeftlich = left.get<QCheckBox>("chkDetailsGeschaeftlich");
    m_txtDefaultFeld = left.get<QLineEdit>("txtDefaultFeld");
    // No layout takes this button, so the frame is given as its parent and deletes it along with
    // the page.
    auto* newTrip = named(new QPushButton(QStringLiteral("Neue Reise"), g->parentWidget()), QStringLiteral("cmdDetailsNeueReise"));
    // A child is shown together with its parent unless it was hidden explicitly. The button keeps
    // its click connection, so triggering it by code still starts a new trip.
    newTrip->hide();
    connect(newTrip, &QPushButton::clicked, this, [this] { sftBtnNew_Click(); });
    g->addLayout(businessOptions(true), 2, 1, 1, 3);
    const Dates away = datesBox("Abreise", "fraAbreise", m_datPando, "DTPicker1", "Abreise",
                                {"txtDetailsAbreiseUhrzeit", "AbreiseZeit"});
    DTPicker1 = away.controls.get<DTPicker>("DTPicker1");
    txtDetailsAbreiseUhrzeit = away.controls.get<QLineEdit>("txtDetailsAbreiseUhrzeit");
    // The grid has seven columns: 0 to 3 form the left half, which this box spans, and 4 to 6 the
    // right half, which the mileage spans. The button row at the bottom runs across all seven.
    g->addWidget(away.box, 3, 0, 1, 4);
    const Dates back = datesBox("Ankunft", "fraAnkunft", m_datPando, "DTPicker2", "Ankunft",
                                {"txtDetailsAnkunfUhrzeit", "AnkunftZeit"});
    // Only the arrival's date picker is kept in a member; its time box is bound like the
    // departure's but can be reached by name only.
    DTPicker2 = back.controls.get<DTPicker>("DTPicker2");
    g->addWidget(back.box, 4, 0, 1, 4);

    // The first three lists show a text and store its ID in the trip. The vehicle differs:
    // KfzZeichen is both the text shown and the value stored, so the trip holds the plate itself
    // and not a key.
    const fieldpage::Controls right = fieldpage::build(g, m_datPando, {
        {.caption = "Verkehrsmittel", .name = "cboVerkehrsmittel", .kind = Kind::Lookup, .field = "VerkehrsmittelID",
         .column = 2, .lookup = {datTravelCostVerkehrsmittel, "Verkehrsmittel", "VerkehrsmittelID"}},
        {.caption = "Reiseziel", .name = "cboReiseziel", .kind = Kind::Lookup, .field = "ReisezielID", .row = 1,
         .column = 2, .lookup = {m_destinations, "Reiseziel", "ReisezielID"}},
        {.caption = "Reisezweck", .name = "cboReisezweck", .kind = Kind::Lookup, .field = "ReisezweckID", .row = 2,
         .column = 2, .lookup = {m_purposes, "Reisezweck", "ReisezweckID"}},
        {.caption = "KFZ-Zeichen", .name = "cboKfz", .kind = Kind::Lookup, .field = "KfzZeichen", .row = 3,
         .column = 2, .lookup = {m_vehicles, "KfzZeichen", "KfzZeichen"}}});
    cboKfz = right.get<DBCombo>("cboKfz");
    // Row 4 puts the mileage beside the arrival box. It is built after the lists and before the
    // notes so that the focus order runs the same way.
    g->addLayout(mileageBoxes(), 4, 4, 1, 3);
    txtDetailsNotizen = fieldpage::build(g, m_datPando, {{.caption = "Notizen", .name = "txtDetailsNotizen",
                                                          .kind = Kind::Memo, .field = "Notizen", .row = 5, .span = 3}})
                            .get<QPlainTextEdit>("txtDetailsNotizen");
    g->addLayout(detailButtons(), 7, 0, 1, 7);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(5, 1);
    // The notes' row takes the spare height, so enlarging the window lengthens the notes and
    // leaves the single-line fields as they are.
    g->setRowStretch(5, 1);
    return page;
}

QHBoxLayout* frmTravelCost::detailButtons()
{
    QPushButton* stations = button(QStringLiteral("cmdDetailsStationen"), "Stationen");
    // Kept in a member and not connected here, unlike its two neighbours, whose clicks are wired
    // on the spot and whose pointers are then dropped.
    cmdDetailsKfzDaten = button(QStringLiteral("cmdDetailsKfzDaten"), "KFZ-Daten");
    QPushButton* documents = button(QStringLiteral("cmdDetailsDokumentation"), "Dokumentation");
    connect(stations, &QPushButton::clicked, this, [this] { cmdDetailsStationen_Click(); });
    connect(documents, &QPushButton::clicked, this, [this] { cmdDetailsDokumentation_Click(); });
    // Has no parent yet; the caller's addLayout takes ownership, so the result must be added to a
    // layout. The same holds for the grid mileageBoxes returns.
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {stations, cmdDetailsKfzDaten, documents})
        buttons->addWidget(b);
    return buttons;
}

// The mileage shows only for a trip by car: its captions are named.
QGridLayout* frmTravelCost::mileageBoxes()
{
    lblKmStandAbreise = named(caption("Km-Stand Abreise"), QStringLiteral("lblKmStandAbreise"));
    lblKmStandAnkunft = named(caption("Km-Stand Ankunft"), QStringLiteral("lblKmStandAnkunft"));
    txtDetailsKmStandAbreise = edit(QStringLiteral("txtDetailsKmStandAbreise"));
    txtDetailsKmStandAnkunft = edit(QStringLiteral("txtDetailsKmStandAnkunft"));
    auto* km = new QGridLayout;
    km->addWidget(lblKmStandAbreise, 0, 0);
    km->addWidget(lblKmStandAnkunft, 0, 1);
    km->addWidget(txtDetailsKmStandAbreise, 1, 0);
    km->addWidget(txtDetailsKmStandAnkunft, 1, 1);
    // Boxes made with edit() have no field of their own, unlike those from fieldpage::build, so
    // they are bound by hand. Without this they would neither show nor store the readings.
    m_datPando->bind({{txtDetailsKmStandAbreise, "KmStandAbreise"}, {txtDetailsKmStandAnkunft, "KmStandAnkunft"}});
    return km;
}

QWidget* frmTravelCost::buildCostsPage()
{
    auto* page = new QWidget;
    QGridLayout* g = travelcost::FramedGrid(page, "Ausgaben zu dieser Reise", "fraKosten", 1);

    // The title can be edited here as well as on the details page, since both boxes are bound to
    // Titel. The dates are read-only here and are changed through the pickers on the details page.
    const fieldpage::Controls header = fieldpage::build(g, m_datPando, {
        {.caption = "Titel", .name = "txtKostenTitel", .field = "Titel", .span = 2},
        {.caption = "Von", .name = "txtKostenVon", .field = "Abreise", .row = 1, .readOnly = true},
        {.caption = "Bis", .name = "txtKostenBis", .field = "Ankunft", .row = 1, .column = 1, .readOnly = true}});
    txtKostenTitel = header.get<QLineEdit>("txtKostenTitel");
    txtKostenVon = header.get<QLineEdit>("txtKostenVon");
    txtKostenBis = header.get<QLineEdit>("txtKostenBis");
    // The advance takes only the characters of an amount.
    const travelcost::Allowances allowances = travelcost::BuildAllowances(
        m_datPando, m_mileageRates, m_overnightRates, {KeyRule::Chars{44, 57, {8}}});
    // The struct ends with this method, so the members keep the pointers later code needs; the
    // controls themselves live on in the page.
    txtKostenVorschuss = allowances.advance;
    cboKostenKmGeldPausch = allowances.mileage;
    cboKostenUebernachtPausch = allowances.overnight;
    txtVerpflegungsPausch = allowances.perDiem;
    cmdKostenVerpflegungsPausch = allowances.choosePerDiem;

    using travelcost::Allowance;
    // Placing starts at row 2, below the two header rows. The four allowances lead up to row 6,
    // where the receipts follow, so a further allowance would mean moving the receipts and their
    // buttons down.
    travelcost::PlaceAllowances(g, allowances, 2,
                                {Allowance::Mileage, Allowance::Overnight, Allowance::PerDiem, Allowance::Advance});

    // Created first because buildReceipts puts its buttons into it, and added to the grid
    // afterwards, one row below the receipts.
    auto* buttons = new QHBoxLayout;
    g->addWidget(buildReceipts("grdReiseKosten", m_receiptRows, {1300, 3000, 1400, 1000}, buttons), 6, 0, 1, 4);
    g->addLayout(buttons, 7, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // The receipts' row takes the spare height, so the table grows with the window.
    g->setRowStretch(6, 1);
    return page;
}

QWidget* frmTravelCost::buildMediaPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    auto* chosen = named(new QGroupBox(QStringLiteral("Ausgewählte Reise")), QStringLiteral("fraMedia"));
    auto* c = new QGridLayout(chosen);
    c->setVerticalSpacing(2);
    // The constructor names txtMediaTitel in archiveHeader, so this object name must change there
    // too. Its two neighbours are likewise local and known by name only.
    QLineEdit* txtMediaTitel = edit(QStringLiteral("txtMediaTitel"));
    QLineEdit* txtMediaVon = edit(QStringLiteral("txtMediaVon"));
    QLineEdit* txtMediaBis = edit(QStringLiteral("txtMediaBis"));
    c->addWidget(caption("Titel"), 0, 0, 1, 2);
    c->addWidget(txtMediaTitel, 1, 0, 1, 2);
    c->addWidget(caption("Von"), 2, 0);
    c->addWidget(caption("Bis"), 2, 1);
    c->addWidget(txtMediaVon, 3, 0);
    c->addWidget(txtMediaBis, 3, 1);
    cmdBildarchiv = button(QStringLiteral("cmdBildarchiv"), "Bildarchiv ...");
    cmdVideoArchiv = button(QStringLiteral("cmdVideoArchiv"), "Videoarchiv ...");
    c->addWidget(cmdBildarchiv, 4, 0, 1, 2);
    c->addWidget(cmdVideoArchiv, 5, 0, 1, 2);
    // Hidden and in no layout; the group box as its parent owns it and lets it be found by its
    // object name.
    named(new QPushButton(QStringLiteral("Mehrere Bilder einlesen.."), chosen), QStringLiteral("cmdAddMultiplePictures"))
        ->hide();
    c->setRowStretch(6, 1);
    outer->addWidget(chosen, 1);

    const standardpages::VoicePanel voice =
        standardpages::BuildVoicePanel(chosen, m_datPando, overview(), "Mein Kommentar zu dieser Reise");
    // Copies the panel's media record into the form, and the members below point to controls
    // inside the panel. They stay valid for as long as voice.frame exists.
    m_media = voice.media;
    txtPfadZurWav = voice.media.wavePath;
    // findChild returns null when no button has the name, so these three strings must match the
    // names given inside the voice panel.
    cmdKlangAbspielen = voice.frame->findChild<QPushButton*>(QStringLiteral("cmdKlangAbspielen"));
    cmdKlangVonPlatte = voice.frame->findChild<QPushButton*>(QStringLiteral("cmdKlangVonPlatte"));
    cmdKlangAufnehmen = voice.frame->findChild<QPushButton*>(QStringLiteral("cmdKlangAufnehmen"));
    // Adding the frame to the outer layout makes it a child of the page, beside the trip's group
    // box and with the same share of the width.
    outer->addWidget(voice.frame, 1);

    const struct { QWidget* widget; const char* field; } bound[] = {
        {txtMediaTitel, "Titel"}, {txtMediaVon, "Abreise"}, {txtMediaBis, "Ankunft"}};
    // These boxes come from edit(), so they are bound here. Titel, Abreise and Ankunft are thereby
    // bound on the details, costs and media pages, and all three pages work on the same trip.
    for (const auto& b : bound)
        m_datPando->bind(b.widget, QString::fromLatin1(b.field));
    return page;
}

QWidget* frmTravelCost::buildReportsPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    outer->addWidget(buildTripOverviews(), 3);

    auto* right = new QVBoxLayout;
    right->addWidget(buildCostOverviews());
    auto* chart = named(new QGroupBox(QStringLiteral("Grafik")), QStringLiteral("Frame3"));
    auto* c = new QVBoxLayout(chart);
    cmdChart = button(QStringLiteral("cmdChart"), "Grafik nach Ausgabe- narten");
    c->addWidget(cmdChart);
    right->addWidget(chart);
    right->addStretch();
    outer->addLayout(right, 2);

    // Applies the same character rule as the advance to the date boxes of two pages. It has to
    // follow buildTripOverviews, which creates txtAuswVon and txtAuswBis; the other two already
    // exist from the list page.
    for (QLineEdit* box : {txtVon, txtBis, txtAuswVon, txtAuswBis})
        KeyRules::apply(box, {KeyRule::Chars{44, 57, {8}}});
    return page;
}

QWidget* frmTravelCost::buildTripOverviews()
{
    auto* lists = named(new QGroupBox(QStringLiteral("Reiseübersichten")), QStringLiteral("fraReiseUebersichten"));
    auto* l = new QGridLayout(lists);
    l->setVerticalSpacing(1);
    txtAuswVon = edit(QStringLiteral("txtAuswVon"));
    txtAuswBis = edit(QStringLiteral("txtAuswBis"));
    auto* period = new QHBoxLayout;
    period->addWidget(named(caption("Berichtszeitraum von"), QStringLiteral("lblReportZeitraum")));
    period->addWidget(txtAuswVon);
    period->addWidget(named(caption("bis"), QStringLiteral("lblAuswBis")));
    period->addWidget(txtAuswBis);
    l->addLayout(period, 0, 0, 1, 3);
    // The position is the list number in TripListChoice, so the order must match the enum TripList
    // and the captions below. Index 3, for example, is Reiseziel in all three. Index 0 is null
    // because "Alle Reisen zeigen" has no value to choose.
    m_overviewLists = {nullptr, pickList(QStringLiteral("cboAuswReiseart")), pickList(QStringLiteral("cboAuswVerkehrsmittel")),
                       pickList(QStringLiteral("cboAuswReiseziel")), pickList(QStringLiteral("cboAuswReisezweck"))};
    // Row 0 holds the period, so the five options start at row 1 and end at row 5, just above the
    // details box and the preview button in row 6. The call also fills m_overviews and
    // m_overviewAll.
    travelcost::BuildOverviewOptions(
        l, lists,
        {.optionName = "optReiseuebersicht",
         .allName = "chkReiseuebersicht",
         .captions = {"Alle Reisen zeigen", "Reiseart", "Verkehrsmittel", "Reiseziel", "Reisezweck"},
         .lists = m_overviewLists,
         .firstRow = 1},
        m_overviews, m_overviewAll);
    chkAuswDetail = named(new QCheckBox(QStringLiteral("Details")), QStringLiteral("chkAuswDetail"));
    cmdDruckvorschau = button(QStringLiteral("cmdDruckvorschau"), "Druck&vorschau ...");
    l->addWidget(chkAuswDetail, 6, 0);
    l->addWidget(cmdDruckvorschau, 6, 1, 1, 2);
    l->setColumnStretch(2, 1);
    return lists;
}

QWidget* frmTravelCost::buildCostOverviews()
{
    cboAuswTitel = pickList(QStringLiteral("cboAuswTitel"));
    // The captions follow the enum Layout, with Belegliste as 0 and Kostenübersicht as 1.
    // layoutChosen = 1 therefore preselects the cost overview, which is also the default of
    // CostReportChoice.
    const travelcost::CostOverview costs = travelcost::BuildCostOverview(
        {.layouts = {"Belegliste", "Kostenübersicht"}, .layoutChosen = 1, .top = cboAuswTitel}, optStationen,
        optKostenGeschaeftlich, optKostenart);
    cmdDruckvorschauKosten = costs.preview;
    // The parts come back unplaced and are arranged here from row 1 on; row 0 is left to the trip
    // list passed as top.
    costs.grid->addWidget(costs.layouts, 1, 0);
    costs.grid->addWidget(costs.kinds, 1, 1);
    costs.grid->addWidget(costs.costs, 2, 0, 1, 2);
    costs.grid->addWidget(cmdDruckvorschauKosten, 3, 0, 1, 2);
    return costs.frame;
}

void frmTravelCost::SetUpForm()
{
    // Opens the lists that the lookups and allowances draw on, together with the user data. The
    // trip cursor, the receipt rows and the title list of the reports page are not among them.
    openLookups({m_kinds, datTravelCostVerkehrsmittel, m_destinations, m_purposes,
                 m_vehicles, m_mileageRates, m_overnightRates, m_userData});
}
