/*
 * Builds the drive book window: seven tabs, most of whose fields hang on one data control,
 * m_datPando, which holds the drives. The list, details, costs and media pages bind to it, so they
 * show the same current drive, while separate data controls feed the pick lists, the receipts and
 * the reminder grid. The constructor adds the data controls first, then the frame and the pages
 * that use them, and connects the handlers last. SetUpForm opens the lookup data as a step of its
 * own.
 */
#include "modules/drivebook/frmDriveBook.h"

#include "modules/drivebook/basDriveBook.h"
#include "travel/ReceiptList.h"
#include "travel/ReportChoices.h"
#include "travel/TravelControls.h"
#include "travel/TravelListSelection.h"

#include "launch/StandardPages.h"
#include "services/kit/AmountBox.h"
#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ModuleFrame.h"
#include "services/kit/PlacedControls.h"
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

// The box is bound to no data here. Without a parent it is adopted by the layout that later takes
// it in.
ComboBox* pickList(const QString& name, QWidget* parent = nullptr)
{
    return named(new ComboBox(parent), name);
}

// A box that repeats a value of the drive: read-only on a grey ground.
QLineEdit* greyed(QLineEdit* box)
{
    box->setReadOnly(true);
    // Works on a copy of the box's own palette and changes the ground alone, so text and selection
    // colours stay, and the grey is the button colour of the palette in use.
    QPalette grey = box->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Button));
    box->setPalette(grey);
    return box;
}

QLineEdit* headerBox(const QString& name)
{
    return greyed(edit(name));
}

// The departure or the arrival: date, time and mileage.
struct Times {
    QGroupBox* box;
    fieldpage::Controls controls;
};

// Frames one end of the drive and returns the box together with its controls, so that placeTimes
// can fetch each by name. The fields must not be empty, and the date has to come first, because
// the first control gets the minimum width.
Times timesBox(const char* title, const char* name, DataControl* data, const QList<fieldpage::Field>& fields)
{
    auto* box = named(new QGroupBox(QString::fromUtf8(title)), QString::fromLatin1(name));
    auto* b = new QGridLayout(box);
    b->setContentsMargins(4, 2, 4, 2);
    b->setVerticalSpacing(1);
    Times made{box, fieldpage::build(b, data, fields)};
    b->setColumnStretch(1, 1);
    made.controls.inOrder().first()->setMinimumWidth(twips(1700));
    return made;
}

// Names no row; the time and the mileage that follow it in each box take rows 1 and 2.
fieldpage::Field dateField(const char* name, const char* field)
{
    return {.caption = "Datum", .name = name, .kind = fieldpage::Kind::Date, .field = field, .optionalDate = true};
}

QList<standardpages::LookupTable> tables()
{
    QList<standardpages::LookupTable> tables = {
        {"Arten", "tblDriveBookFahrtArt FahrtArt"},
        {"Ziele", "tblDriveBookFahrtziel Fahrtziel"},
        {"Zwecke", "tblDriveBookFahrtzweck Fahrtzweck"},
        {"Kilometergeldpauschalen", "tblTravelCostKmGeldPausch KmGeldPausch DB"},
        {"Übernachtungspauschalen", "tblTravelCostUebernachtPausch UebernachtPausch DB"}};
    // The tables shared with the travel costs are inserted in the middle, so the order of these
    // lines is the order of the list handed to buildTablesPage.
    tables << travelcost::ReceiptTables("DB")
           << standardpages::LookupTable{"Versicherungsgesellschaften", "tblDriveBookVersicherungen KfzVersicherung"}
           << travelcost::ConversionTable("DB") << standardpages::LookupTable{"KFZ-Typen", "tblDriveBookKfzTyp KfzTyp DB"};
    return tables;
}

} // namespace

// The settings passed to TravelForm tell the shared travel code what belongs to the drive book:
// its data control and key, the media boxes that supply an archive's header, and the functions for
// the chart and for a new receipt. The media names must match those given in buildMediaPage.
frmDriveBook::frmDriveBook(OverviewSource& overview)
    : TravelForm(modules::Area::DriveBook, overview,
                 {.data = "datDriveBook", .key = "FahrtID", .linkModule = 7, .form = "frmDriveBook", .caption = "Fahrtenbuch",
                  .droppedPictures = "qryDriveBookBild_ForThisParentID",
                  .archiveHeader = {"txtMediaZiel", "txtMediaAbreiseDatum", "txtMediaAnkunftDatum"}, .chart = &basDriveBookReports::ChartRequest,
                  .newCost = [](const db::Database& database, qint64 drive, qint32 country) {
                      // Passes no date, so the receipt takes the default of DriveBookNewCost, the
                      // current day.
                      return basDriveBook::DriveBookNewCost(database, drive, country);
                  },
                  .perDiemCaption = "Fahrtenbuch - Verpflegungspauschalen", .perDiemAsAmount = true})
{
    // Each entry ties a member to its control name and, where given, to a table or query. The
    // receipts control gets no source here, and SetUpForm does not open it with the lookups
    // either.
    AddDataControls({{m_datPando, "datPando", "qryDriveBookFahrt"},
                     {m_vehicles, "datDriveBookKfz", "qryDriveBookKfz_ReducedToKfzZeichen"},
                     {m_kinds, "datDriveBookFahrtArt", "tblDriveBookFahrtArt"},
                     {m_purposes, "datDriveBookFahrtZweck", "tblDriveBookFahrtZweck"},
                     {m_destinations, "datDriveBookFahrtzielAuswertung", "qryDriveBookFahrtziel"},
                     {datDriveBookKfzTyp, "datDriveBookKfzTyp", "tblDriveBookKfzTyp"},
                     {datDriveBookReminderKfz, "datDriveBookReminderKfz", "qryDriveBookKfz"},
                     {m_receiptRows, "datDriveBookCosts"}});
    // Stands before the pages because the costs page hands the mileage and overnight rates on to
    // its lists.
    addRatesAndUserData();

    // The cancel button closes with Esc; the user never sees it.
    BuildFrame({.title = "Fahrtenbuch", .buttonsRight = true, .logoSize = 0, .escape = moduleframe::Escape::OutOfSight,
                .tabPadding = -1});
    // The braces run the build functions from left to right, so the pages are made in the order of
    // their tabs, with the list of drives at index 0.
    AddPages({{buildListPage(), "Meine Fahrten"}, {buildDetailsPage(), "Details"}, {buildCostsPage(), "Kosten"},
              {buildReminderPage(), "Reminder"}, {buildTablesPage(tables()), "Tabellen"}, {buildMediaPage(), "Multimedia"},
              {buildReportsPage(), "Auswertungen"}});
    // Comes last, once the pages have filled the control members.
    connectHandlers();
}

// Page 0 keeps the places of its controls in twips.
QWidget* frmDriveBook::buildListPage()
{
    auto* page = new QWidget;
    // A caption stands above its control.
    using placed::Kind;
    // The four numbers are left, top, width and height within the frame named after them. The
    // right column starts at 5280 and is 2415 wide, so it ends at 7695, which leaves 120 to the
    // edge of the 7815 wide frame. The grid and the buttons under it both end at 5175. Entries
    // with an empty member slot are fetched by name from the result.
    const fieldpage::Controls c = placed::build(page, {
        {Kind::Frame, "fraOverview", {}, "Übersicht", 120, 120, 7815, 4215},
        {Kind::Grid, "dbgrdUebersicht", dbgrdUebersicht, "", 120, 360, 5055, 3375, "fraOverview"},
        {Kind::Label, "", {}, "KFZ-Zeichen", 5280, 240, 2415, 225, "fraOverview"},
        {Kind::List, "cboAuswahlKfzZeichen", {}, "", 5280, 480, 2415, 315, "fraOverview"},
        {Kind::Label, "", {}, "Von", 5280, 960, 975, 225, "fraOverview"},
        {Kind::Text, "txtVon", txtVon, "", 5280, 1200, 975, 285, "fraOverview"},
        {Kind::Label, "", {}, "Bis", 6360, 960, 975, 225, "fraOverview"},
        {Kind::Text, "txtBis", txtBis, "", 6360, 1200, 975, 285, "fraOverview"},
        {Kind::Button, "cmdFindDate", cmdFindDate, "!", 7440, 1200, 240, 255, "fraOverview", true},
        {Kind::Label, "", {}, "Art", 5280, 1680, 2415, 225, "fraOverview"},
        {Kind::List, "cboAuswahlFahrtArt", {}, "", 5280, 1920, 2415, 315, "fraOverview"},
        {Kind::Label, "", {}, "Ziel", 5280, 2400, 2415, 225, "fraOverview"},
        {Kind::List, "cboAuswahlFahrtziel", {}, "", 5280, 2640, 2415, 315, "fraOverview"},
        {Kind::Label, "", {}, "Zweck", 5280, 3120, 2415, 225, "fraOverview"},
        {Kind::List, "cboAuswahlFahrtzweck", {}, "", 5280, 3360, 2415, 315, "fraOverview"},
        // "Alle zeigen" and "Internet Links" together are wider than the
        // choices' column: the links go to the buttons under the list.
        {Kind::Check, "chkAuswahlAlle", chkAuswahlAlle, "Alle zeigen", 5280, 3840, 1095, 255, "fraOverview"},
        {Kind::Button, "cmdKillRecordset", cmdKillRecordset, "Löschen", 120, 3840, 1575, 255, "fraOverview"},
        {Kind::Button, "cmdExportRecordset", cmdExportRecordset, "&Exportieren", 1860, 3840, 1575, 255, "fraOverview"},
        {Kind::Button, "cmdLinkMananger", cmdLinkMananger, "Internet Links", 3600, 3840, 1575, 255, "fraOverview"},
    });
    dbgrdUebersicht->setDataSource(m_datPando);
    // The heading and the field differ for the first column: "Abfahrt" shows the field Abreise.
    selectionpage::AddColumns(dbgrdUebersicht,
                              {{"Abfahrt", "Abreise", 1500}, {"Ankunft", "Ankunft", 1500}, {"Fahrtziel", "Fahrtziel", 1500}});
    // The list only selects a drive. Its values are edited on the details page, which is bound to
    // the same data control.
    dbgrdUebersicht->setAllowUpdate(false);
    // Ticked before connectHandlers runs, so a handler connected there does not react to this
    // starting value.
    chkAuswahlAlle->setChecked(true);
    // The focus order is set by hand because it departs from the places on the page: the list of
    // kinds stands above the destinations but is reached only after the links button.
    focusOrder({dbgrdUebersicht, c["cboAuswahlKfzZeichen"], txtVon, txtBis, cmdFindDate, c["cboAuswahlFahrtziel"],
                c["cboAuswahlFahrtzweck"], chkAuswahlAlle, cmdLinkMananger, c["cboAuswahlFahrtArt"], cmdKillRecordset,
                cmdExportRecordset});
    for (QLineEdit* box : {txtVon, txtBis})
        KeyRules::apply(box, {KeyRule::EnterAsTab});
    return page;
}

QWidget* frmDriveBook::buildDetailsPage()
{
    using fieldpage::Kind;
    auto* page = new QWidget;
    QGridLayout* g = travelcost::FramedGrid(page, "Detaildaten", "fraDetails", 2);

    // Left: vehicle, kind, destination, purpose, business flag, notes;
    // right: departure and arrival. Built in the focus order.
    cboKfz = fieldpage::build(g, m_datPando, {{.caption = "KFZ-Zeichen", .name = "cboKfz", .kind = Kind::Lookup,
                                               .field = "KfzZeichen",
                                               .lookup = {m_vehicles, "KfzZeichen", "KfzZeichen"}}})
                 .get<DBCombo>("cboKfz");
    cmdDetailsKfzDaten = button(QStringLiteral("cmdDetailsKfzDaten"), "KFZ-Daten");
    g->addWidget(cmdDetailsKfzDaten, 0, 2, 1, 2);
    // The destination is typed; its list stays empty.
    const fieldpage::Controls c = fieldpage::build(g, m_datPando, {
        {.caption = "KFZ-Typ", .name = "txtDetailsKfzTyp", .field = "KFZTyp", .row = 1, .span = 2, .readOnly = true},
        {.caption = "Art", .name = "cboFahrtArt", .kind = Kind::Lookup, .field = "FahrtArtID", .row = 2, .span = 2,
         .lookup = {m_kinds, "FahrtArt", "FahrtArtID"}},
        {.caption = "Ziel", .name = "cboFahrtziel", .kind = Kind::Lookup, .field = "Fahrtziel", .row = 3, .span = 2,
         .lookup = {.typed = true}},
        {.caption = "Zweck", .name = "cboFahrtzweck", .kind = Kind::Lookup, .field = "FahrtzweckID", .row = 4,
         .span = 2, .lookup = {m_purposes, "Fahrtzweck", "FahrtzweckID"}}});
    // The field is read-only already; greyed adds the ground that marks it as a repeated value.
    txtDetailsKfzTyp = greyed(c.get<QLineEdit>("txtDetailsKfzTyp"));
    cboFahrtziel = c.get<DBCombo>("cboFahrtziel");
    cboFahrtzweck = c.get<DBCombo>("cboFahrtzweck");
    g->addLayout(businessOptions(false), 5, 1, 1, 2);
    // The hidden check box shares row 5 with the visible options and is the control bound to
    // Geschaeftlich. Removing it because it cannot be seen would remove this binding to the drive.
    const fieldpage::Controls notes = fieldpage::build(g, m_datPando, {
        {.caption = "Geschaeftlich_DoNotKill", .name = "chkDetailsGeschaeftlich", .kind = Kind::Check,
         .field = "Geschaeftlich", .row = 5, .hidden = true},
        {.caption = "Notizen", .name = "txtDetailsNotizen", .kind = Kind::Memo, .field = "Notizen", .row = 6,
         .span = 3}});
    chkDetailsGeschaeftlich = notes.get<QCheckBox>("chkDetailsGeschaeftlich");
    txtDetailsNotizen = notes.get<QPlainTextEdit>("txtDetailsNotizen");

    placeTimes(g);
    // Column 3 keeps a gap between the lists and the time boxes, which start at column 4. Columns
    // 1 and 5 share the spare width.
    g->setColumnMinimumWidth(3, twips(120));
    g->setColumnStretch(1, 1);
    g->setColumnStretch(5, 1);
    // The time boxes end with row 5, so the spare height goes to the notes in row 6.
    g->setRowStretch(6, 1);
    return page;
}

// Departure and arrival right of the lists.
void frmDriveBook::placeTimes(QGridLayout* g)
{
    // The numbers of the pickers run against the order of the trip: DTPicker2 holds the departure
    // and DTPicker1 the arrival. Swapping them would exchange the two dates for code that uses
    // these members.
    const Times away = timesBox("Abreise", "fraAbreise", m_datPando, {
        dateField("DTPicker2", "Abreise"),
        {.caption = "Uhrzeit", .name = "txtDetailsAbreiseUhrzeit", .field = "AbreiseZeit", .row = 1},
        {.caption = "Km-Stand", .name = "txtDetailsKmStandAbreise", .field = "KmStandAbreise", .row = 2}});
    DTPicker2 = away.controls.get<DTPicker>("DTPicker2");
    txtDetailsAbreiseUhrzeit = away.controls.get<QLineEdit>("txtDetailsAbreiseUhrzeit");
    txtDetailsKmStandAbreise = away.controls.get<QLineEdit>("txtDetailsKmStandAbreise");
    g->addWidget(away.box, 0, 4, 3, 2);
    const Times back = timesBox("Ankunft", "fraAnkunft", m_datPando, {
        dateField("DTPicker1", "Ankunft"),
        {.caption = "Uhrzeit", .name = "txtDetailsAnkunftUhrzeit", .field = "AnkunftZeit", .row = 1},
        {.caption = "Km-Stand", .name = "txtDetailsKmStandAnkunft", .field = "KmStandAnkunft", .row = 2}});
    DTPicker1 = back.controls.get<DTPicker>("DTPicker1");
    txtDetailsAnkunftUhrzeit = back.controls.get<QLineEdit>("txtDetailsAnkunftUhrzeit");
    txtDetailsKmStandAnkunft = back.controls.get<QLineEdit>("txtDetailsKmStandAnkunft");
    // Departure covers rows 0 to 2 and arrival rows 3 to 5, so together they stand beside the six
    // rows of lists and options.
    g->addWidget(back.box, 3, 4, 3, 2);
}

QWidget* frmDriveBook::buildCostsPage()
{
    auto* page = new QWidget;
    QGridLayout* g = travelcost::FramedGrid(page, "Ausgaben zu dieser Reise", "fraKosten", 1);

    // The header repeats the drive's values.
    auto* header = new QGridLayout;
    // The header has a grid of its own, so its two pairs of caption and box do not have to follow
    // the columns of the receipts below.
    g->addLayout(header, 0, 0, 2, 5);
    header->setVerticalSpacing(1);
    header->setHorizontalSpacing(twips(90));
    // Only the two dates name a field and follow the current drive by themselves. The plate and
    // the destination have no binding here, and being read-only they can change only from code.
    const fieldpage::Controls h = fieldpage::build(header, m_datPando, {
        {.caption = "KFZ-Zeichen", .name = "txtKostenKfzZeichen", .readOnly = true},
        {.caption = "Ziel", .name = "txtKostenZiel", .column = 1, .readOnly = true},
        {.caption = "Von", .name = "txtKostenVon", .field = "Abreise", .row = 1, .readOnly = true},
        {.caption = "Bis", .name = "txtKostenBis", .field = "Ankunft", .row = 1, .column = 1, .readOnly = true}});
    // Each control of the header must be a line edit: for another kind the cast gives null, which
    // greyed would dereference.
    for (QWidget* box : h.inOrder())
        greyed(qobject_cast<QLineEdit*>(box));
    txtKostenVon = h.get<QLineEdit>("txtKostenVon");
    txtKostenBis = h.get<QLineEdit>("txtKostenBis");
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);

    auto* buttons = new QVBoxLayout;
    // The button column is handed over before its stretch is added, so buttons placed there by
    // buildReceipts stay at the top. The four widths belong to the columns of the receipts grid.
    g->addWidget(buildReceipts("grdFahrtKosten", m_receiptRows, {1200, 2200, 1200, 1200}, buttons), 2, 0, 1, 4);
    buttons->addStretch();
    g->addLayout(buttons, 2, 4);

    // Makes the controls for the allowances without placing them. The members below point to these
    // same controls, and PlaceAllowances puts them into the grid afterwards.
    const travelcost::Allowances allowances = travelcost::BuildAllowances(
        m_datPando, m_mileageRates, m_overnightRates, {KeyRule::EnterAsTab});
    txtVerpflegungsPausch = allowances.perDiem;
    txtKostenVorschuss = allowances.advance;
    cmdKostenVerpflegungsPausch = allowances.choosePerDiem;
    cboKostenKmGeldPausch = allowances.mileage;
    cboKostenUebernachtPausch = allowances.overnight;
    using travelcost::Allowance;
    // The allowances begin at row 3, right under the receipts, in the order listed here. Row 2
    // takes the spare height, so a taller window shows more receipts.
    travelcost::PlaceAllowances(g, allowances, 3,
                                {Allowance::PerDiem, Allowance::Mileage, Allowance::Overnight, Allowance::Advance});
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(2, 1);
    return page;
}

QWidget* frmDriveBook::buildReminderPage()
{
    auto* page = new QWidget;
    QGridLayout* g = travelcost::FramedGrid(page, "Termine", "fraReminder");
    cboReminderKfzTyp = pickList(QStringLiteral("cboReminderKfzTyp"));
    chkReminderAlle = named(new QCheckBox(QStringLiteral("Alle zeigen")), QStringLiteral("chkReminderAlle"));
    // Set before the handlers are connected, like the check box of the list page.
    chkReminderAlle->setChecked(true);
    g->addWidget(caption("KFZ-Typ"), 0, 0);
    g->addWidget(cboReminderKfzTyp, 0, 1);
    g->addWidget(chkReminderAlle, 0, 2);
    grdReminder = named(new DBGrid, QStringLiteral("grdReminder"));
    // The grid lists vehicles, not drives: it has its own data control, so moving to another drive
    // does not move its row.
    grdReminder->setDataSource(datDriveBookReminderKfz);
    // Wide enough for a plate, a vehicle type, an interval such as "alle
    // 30.000 km" and a whole date.
    selectionpage::AddColumns(grdReminder, {{"KFZ-Zeichen", "KfzZeichen", 1350}, {"Typ", "KfzTyp", 1250},
                                            {"Inspektion", "Inspektion", 1550}, {"Oelwechsel", "Oelwechsel", 1550},
                                            {"Steuer", "SteuerTermin", 1350}, {"Versicherung", "VersTermin", 1400}});
    grdReminder->setAllowUpdate(false);
    g->addWidget(grdReminder, 1, 0, 1, 4);
    QPushButton* vehicle = button(QStringLiteral("cmdReminderKfzDaten"), "KFZ-Daten");
    QPushButton* remove = button(QStringLiteral("cmdKillKFZ"), "KFZ löschen");
    // The two buttons are kept in no member, so they are connected here, where their pointers are
    // at hand.
    connect(vehicle, &QPushButton::clicked, this, [this] { cmdReminderKfzDaten_Click(); });
    connect(remove, &QPushButton::clicked, this, [this] { cmdKillKFZ_Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(vehicle);
    buttons->addWidget(remove);
    g->addLayout(buttons, 2, 0, 1, 4);
    // The empty column 3 takes the spare width and keeps the caption, the list and the check box
    // together on the left.
    g->setColumnStretch(3, 1);
    g->setRowStretch(1, 1);
    return page;
}

QWidget* frmDriveBook::buildMediaPage()
{
    auto* page = new QWidget;
    QGridLayout* c = travelcost::FramedGrid(page, "Ausgewählte Reise", "fraMedia", 2);
    // The drive's values, caption and box side by side: the times in two
    // pairs a row, the rest across the row.
    // The dates are bound; the rest follows the details page.
    const struct { const char* caption; const char* name; int row; int column; int span; const char* field; } shown[] = {
        {"Von", "txtMediaAbreiseDatum", 0, 0, 1, "Abreise"},
        {"Uhrzeit", "txtMediaAbreiseUhrzeit", 0, 2, 1, nullptr},
        {"Bis", "txtMediaAnkunftDatum", 1, 0, 1, "Ankunft"},
        {"Uhrzeit", "txtMediaAnkunftUhrzeit", 1, 2, 1, nullptr},
        {"KFZ-Zeichen", "txtMediaKfzZeichen", 2, 0, 3, nullptr},
        {"Ziel", "txtMediaZiel", 3, 0, 3, nullptr},
        {"Zweck", "txtMediaZweck", 4, 0, 3, nullptr}};
    // A caption goes into the given column and its box into the next one. The departure time has
    // column 2, so its caption stands in 2 and its box in 3; the plate starts at column 0 and its
    // box spans columns 1 to 3.
    for (const auto& b : shown) {
        QLineEdit* box = headerBox(QString::fromLatin1(b.name));
        c->addWidget(caption(b.caption), b.row, b.column);
        c->addWidget(box, b.row, b.column + 1, 1, b.span);
        // A null field means that the box gets no binding and shows only what code writes into it.
        if (b.field)
            m_datPando->bind(box, QString::fromLatin1(b.field));
    }
    cmdBildarchiv = button(QStringLiteral("cmdBildarchiv"), "Bildarchiv ...");
    cmdVideoArchiv = button(QStringLiteral("cmdVideoArchiv"), "Videoarchiv ...");
    auto* archives = new QVBoxLayout;
    archives->addWidget(cmdBildarchiv);
    archives->addWidget(cmdVideoArchiv);
    archives->addStretch();
    // The archive buttons use column 4, which the boxes leave free.
    c->addLayout(archives, 0, 4, 3, 1);

    // The panel is built as a child of the frame around this grid and bound to the same drives.
    // Its media controls are kept in m_media, and txtPfadZurWav points to the path box among them.
    const standardpages::VoicePanel voice =
        standardpages::BuildVoicePanel(c->parentWidget(), m_datPando, overview(), "Mein Kommentar zu dieser Reise", true);
    m_media = voice.media;
    txtPfadZurWav = voice.media.wavePath;
    // The buttons are found by object name, and findChild returns null when no child carries it.
    // These names must therefore agree with those BuildVoicePanel gives.
    cmdKlangAbspielen = voice.frame->findChild<QPushButton*>(QStringLiteral("cmdKlangAbspielen"));
    cmdKlangVonPlatte = voice.frame->findChild<QPushButton*>(QStringLiteral("cmdKlangVonPlatte"));
    cmdKlangAufnehmen = voice.frame->findChild<QPushButton*>(QStringLiteral("cmdKlangAufnehmen"));
    c->addWidget(voice.frame, 5, 0, 1, 5);
    c->setColumnStretch(1, 1);
    c->setColumnStretch(3, 1);
    // Row 6 holds nothing and takes the spare height, which keeps the boxes and the voice panel
    // together at the top.
    c->setRowStretch(6, 1);
    return page;
}

QWidget* frmDriveBook::buildReportsPage()
{
    auto* page = new QWidget;
    auto* outer = new QGridLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    outer->setVerticalSpacing(2);

    cboAuswKfzZeichen = pickList(QStringLiteral("cboAuswKfzZeichen"));
    txtAuswVon = edit(QStringLiteral("txtAuswVon"));
    txtAuswBis = edit(QStringLiteral("txtAuswBis"));
    auto* top = new QHBoxLayout;
    top->setSpacing(twips(90));
    top->addWidget(named(caption("KFZ-Zeichen"), QStringLiteral("lblReportKFZ")));
    top->addWidget(cboAuswKfzZeichen, 1);
    top->addSpacing(twips(240));
    top->addWidget(named(caption("Berichtszeitraum von"), QStringLiteral("lblReportZeitraum")));
    top->addWidget(txtAuswVon);
    top->addWidget(named(caption("bis"), QStringLiteral("lblReportBis")));
    top->addWidget(txtAuswBis);
    // The dates keep a fixed width, so the plate list, the one stretching item of the row, takes
    // the rest.
    for (QLineEdit* box : {txtAuswVon, txtAuswBis})
        box->setFixedWidth(twips(1150));
    outer->addLayout(top, 0, 0, 1, 2);
    // The drive lists fill the left column over rows 1 and 2, with the cost reports and the chart
    // one above the other on the right. The empty row 3 takes the spare height.
    outer->addWidget(buildDriveOverviews(), 1, 0, 2, 1);
    outer->addWidget(buildCostOverviews(), 1, 1);

    auto* chart = named(new QGroupBox, QStringLiteral("fraGrafik"));
    auto* c = new QVBoxLayout(chart);
    c->setContentsMargins(4, 2, 4, 2);
    cmdChart = button(QStringLiteral("cmdChart"), "Grafik nach Ausgabenarten");
    c->addWidget(cmdChart);
    outer->addWidget(chart, 2, 1);
    outer->setRowStretch(3, 1);
    outer->setColumnStretch(0, 1);
    outer->setColumnStretch(1, 1);

    for (QLineEdit* box : {txtAuswVon, txtAuswBis})
        KeyRules::apply(box, {KeyRule::EnterAsTab});
    return page;
}

QWidget* frmDriveBook::buildDriveOverviews()
{
    auto* lists = named(new QGroupBox(QStringLiteral("Fahrtübersichten")), QStringLiteral("fraReiseUebersichten"));
    auto* l = new QGridLayout(lists);
    l->setVerticalSpacing(1);
    // The positions match the captions below and the DriveList values: index 1 is the kind, 2 the
    // destination and 3 the purpose. Index 0 is null because the option for all drives has no list
    // to choose from, so code that walks these lists must allow for it.
    m_overviewLists = {nullptr, pickList(QStringLiteral("cboAuswFahrtart")), pickList(QStringLiteral("cboAuswFahrtziel")),
                       pickList(QStringLiteral("cboAuswFahrtzweck"))};
    travelcost::BuildOverviewOptions(l, lists,
                                     {.optionName = "optFahrtuebersicht",
                                      .allName = "chkFahrtuebersicht",
                                      .captions = {"Alle Fahrten zeigen", "Art", "Ziel", "Zweck"},
                                      .lists = m_overviewLists,
                                      .firstAcross = true},
                                     m_overviews, m_overviewAll);
    // The check box is hidden and stands in no layout. The group box owns it as its parent, and it
    // starts unticked.
    chkAuswDetail = named(new QCheckBox(QStringLiteral("Details"), lists), QStringLiteral("chkAuswDetail"));
    chkAuswDetail->setVisible(false);
    cmdDruckvorschau = button(QStringLiteral("cmdDruckvorschau"), "Druck&vorschau ...");
    // The four options take rows 0 to 3, so the preview button follows in row 4.
    l->addWidget(cmdDruckvorschau, 4, 0, 1, 3, Qt::AlignRight);
    l->setColumnStretch(2, 1);
    l->setRowStretch(5, 1);
    return lists;
}

QWidget* frmDriveBook::buildCostOverviews()
{
    // Makes the option groups and fills the three option members passed in; only their places are
    // chosen here. The layout captions must keep their order, since Kostenuebersicht is 0 and
    // Belegliste is 1 in the report choices.
    const travelcost::CostOverview costs =
        travelcost::BuildCostOverview({.layouts = {"Kostenübersicht", "Belegliste"},
                                       .groupNames = {"Frame2", "Frame1", "fraAbsetzbar"}},
                                      optStationen, optKostenGeschaeftlich, optKostenart);
    chkKfzBericht = named(new QCheckBox(QStringLiteral("KFZ-Bericht")), QStringLiteral("chkKfzBericht"));
    cmdDruckvorschauKosten = costs.preview;
    costs.grid->addWidget(costs.layouts, 0, 0);
    costs.grid->addWidget(costs.kinds, 0, 1);
    // The groups for layout and kind stand side by side, and the choice of costs runs below across
    // both columns.
    costs.grid->addWidget(costs.costs, 1, 0, 1, 2);
    costs.grid->addWidget(chkKfzBericht, 2, 0);
    costs.grid->addWidget(cmdDruckvorschauKosten, 2, 1, Qt::AlignRight);
    return costs.frame;
}

void frmDriveBook::SetUpForm()
{
    // Opens the data behind the pick lists, the rates, the reminder grid and the user data. The
    // drives and the receipts are not in this list, so it does not decide when those are read. A
    // lookup control added to the constructor has to be added here too if it is to be opened with
    // the rest.
    openLookups({m_vehicles, m_kinds, m_purposes,
                 datDriveBookKfzTyp, m_mileageRates, m_overnightRates, datDriveBookReminderKfz,
                 m_destinations, m_userData});
}
