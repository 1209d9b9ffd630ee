/*
 * Builds the insurance window around one policy record source, m_datPando. The constructor sets up
 * the data controls, then the frame, then the six pages, and connects the handlers last. The page
 * builders bind their fields to the shown policy and take the choices of their lookups from the
 * other data controls. Along the way they store the controls needed later in members, such as
 * m_list, m_dates, m_media and m_reports. The reports page gets its launch requests from
 * basVersichReports, combined with the company chosen on the page.
 */
#include "modules/insurance/frmInsurance.h"

#include "modules/insurance/basVersichReports.h"

#include "launch/StandardPages.h"

#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ModuleFrame.h"
#include "services/kit/ReportPage.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/dialogs/frmNoEntryYet.h"

#include "platform/ui/DBCombo.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/SSTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace basVelunda;
using namespace formcontrols;
using fieldpage::Kind;

frmInsurance::frmInsurance(OverviewSource& overview) : ModuleFormBase(modules::Area::Insurance, overview)
{
    setObjectName(QStringLiteral("frmInsurance"));
    SetCaption(QStringLiteral("Versicherungen"));

    // These come first because the page builders below hand the data controls to their fields,
    // lookups and lists.
    AddDataControls({{m_datPando, "datPando", "qryVersicherungen"},
                     {datStandardRisiko, "datStandardRisiko", "qryStandardRisiko"},
                     {datVersichArt, "datVersichArt", "qryVersichArt"},
                     {datVersichGesell, "datVersichGesell", "qryVersichGesellschaft"},
                     {datBeitragZahlungsweise, "datBeitragZahlungsweise", "qryZahlungsweisen"}});

    BuildFrame({.title = "Versicherungen", .buttonsRight = true, .escape = moduleframe::Escape::OutOfSight});
    // A braced list is evaluated from left to right, so the pages are built in the order of their
    // tabs.
    AddPages({{buildOverviewPage(), "Meine Versicherungen"}, {buildMasterPage(), "Stammdaten"},
              {buildScopePage(), "Umfang"}, {buildTablesPage(), "Tabellen"}, {buildMediaPage(), "Multimedia"},
              {buildReportsPage(), "Auswertungen"}});
    // Connecting has to wait until the builders have run, since they set the control pointers, for
    // example cmdLeben and cboVersichArt.
    connectHandlers();
}

QWidget* frmInsurance::buildOverviewPage()
{
    auto* page = new QWidget;
    // Each pick names its combo, the source with its text and key columns, and the query that
    // narrows the list by the chosen ID. The company key is spelt GeselschaftID here, as in the
    // lookup on the master page, while the policy's own field there is GesellschaftID. Bringing
    // the two spellings into line would name a different column.
    m_list = new SelectionPage(page, m_datPando, overview(), {
        .columns = {{"Bezeichnung", "Beschreibung", 2400}, {"Gesellschaft", "Gesellschaft", 2000}},
        .picks = {{"Versicherungsart", "cboAuswahlVersichArt", datVersichArt, "Versicherungsart",
                   "VersicherungsartID", "qryVersich_NachVersArtIDParam"},
                  {"Gesellschaft", "cboAuswahlGesellschaft", datVersichGesell, "Gesellschaft", "GeselschaftID",
                   "qryVersich_NachGesellschaftIDParam"},
                  {"Standardrisiko", "cboAuswahlRisiko", datStandardRisiko, "Standardrisiko", "StandardrisikoID",
                   "qryVersich_NachRisikoIDParam"}},
        .allQuery = "qryVersicherungen",
        .showAllName = "chkImmerAlleZeigen",
        .showAllText = "&Alle zeigen"});
    standardpages::AddLinksButton(m_list, *overview(), 3);
    return page;
}

// "Stammdaten": the policy's master data, its notes and its payments.
QWidget* frmInsurance::buildMasterPage()
{
    auto* page = new QWidget;
    QVBoxLayout* outer = pageColumn(page);
    auto* g = new QGridLayout(titledFrame(outer, "", "fraStamm"));
    const KeyRule::Rule enter = KeyRule::EnterAsTab;
    // The names in this table are also the keys by which the finished controls are fetched below,
    // so a control renamed here must be renamed there too. Field names refer to columns of the
    // policy query; a lookup stores the key column of its source in the policy's field and shows
    // the text column.
    const fieldpage::Controls c = fieldpage::build(g, m_datPando, {
        // The name of an empty module shows the no-entry hint.
        {.caption = "Bezeichnung", .name = "txtDefaultFeld", .field = "Beschreibung", .row = 0, .span = 2,
         .keys = {enter, needsRecord(m_datPando)}},
        {.caption = "Tarif", .name = "txtTarif", .field = "Tarif", .row = 1, .keys = {enter}},
        {.caption = "Versicherungsscheinnummer", .name = "txtVersichScheinNummer", .field = "VScheinnummer", .row = 1,
         .column = 1, .keys = {enter}},
        {.caption = "Beginn", .name = "DTPicker1", .kind = Kind::Date, .field = "Begin", .row = 2,
         .optionalDate = true},
        {.caption = "Ende", .name = "DTPicker2", .kind = Kind::Date, .field = "Ende", .row = 2, .column = 1,
         .optionalDate = true},
        {.caption = "Versicherungsgesellschaft", .name = "cboVersicherungsgesellschaft", .kind = Kind::Lookup,
         .field = "GesellschaftID", .row = 3, .lookup = {datVersichGesell, "Gesellschaft", "GeselschaftID"}},
        {.caption = "Versicherungsart", .name = "cboVersichArt", .kind = Kind::Lookup, .field = "VersicherungsartID",
         .row = 3, .column = 1, .lookup = {datVersichArt, "Versicherungsart", "VersicherungsartID"}},
    }, fieldpage::Captions::Above);
    m_txtDefaultFeld = c.get<QLineEdit>(QStringLiteral("txtDefaultFeld"));
    cboVersichArt = c.get<DBCombo>(QStringLiteral("cboVersichArt"));
    cmdLeben = button(QStringLiteral("cmdLeben"), "&Lebensversicherung Detaildaten ...");
    // No policy's kind is known while the page is being built, so the button starts disabled.
    cmdLeben->setEnabled(false);
    // The button shares the grid with the fields above, so rows added to the table must keep clear
    // of this cell.
    g->addWidget(cmdLeben, 8, 1);   // under the kind, which decides about it

    auto* notes = named(new QGroupBox(QStringLiteral("Notizen")), QStringLiteral("fraNotizen"));
    fieldpage::build(notes, m_datPando, {{.name = "txtNotizen", .kind = Kind::Memo, .field = "Notiz"}});
    auto* payments = named(new QGroupBox, QStringLiteral("fraZahlung"));
    // The payment fields get a Controls result of their own. DTPicker3 and DTPicker4 are found in
    // p, not in c.
    const fieldpage::Controls p = fieldpage::build(payments, m_datPando, {
        {.caption = "Versicherungssumme", .name = "txtVersicherungssumme", .kind = Kind::Amount, .field = "Summe"},
        {.caption = "Monatsbeitrag", .name = "txtBeitrag", .kind = Kind::Amount, .field = "Beitrag", .row = 1},
        {.caption = "Zahlungsweise", .name = "cboZahlungsweise", .kind = Kind::Lookup, .field = "ZahlungsweiseID",
         .row = 2, .lookup = {datBeitragZahlungsweise, "Zahlungsweisen", "ZahlungsweisenID"}},
        {.caption = "Abbuchung", .name = "chkAbbuchung", .kind = Kind::Check, .field = "Abbuchung", .row = 3},
        {.caption = "1. Zahlung", .name = "DTPicker3", .kind = Kind::Date, .field = "ErsteZahlung", .row = 4,
         .optionalDate = true},
        {.caption = "Letzte", .name = "DTPicker4", .kind = Kind::Date, .field = "LetzteZahlung", .row = 5,
         .optionalDate = true},
    });
    auto* below = new QHBoxLayout;
    // The factors 3 and 2 give the notes three fifths of the spare width and the payments two
    // fifths.
    below->addWidget(notes, 3);
    below->addWidget(payments, 2);
    outer->addLayout(below, 1);
    // The pickers are appended in the order of their numbers: begin, end, first payment, last
    // payment. DTPicker1 is thus at index 0 of m_dates and DTPicker4 at index 3.
    for (const char* name : {"DTPicker1", "DTPicker2"})
        m_dates.append(c.get<DTPicker>(QString::fromLatin1(name)));
    for (const char* name : {"DTPicker3", "DTPicker4"})
        m_dates.append(p.get<DTPicker>(QString::fromLatin1(name)));
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    return page;
}

// "Umfang": what is insured and up to six standard risks.
QWidget* frmInsurance::buildScopePage()
{
    auto* page = new QWidget;
    QVBoxLayout* outer = pageColumn(page);
    QGroupBox* what = titledFrame(outer, "Was ist versichert lt. Versicherungsschein ?", "fraVersichert");
    fieldpage::build(what, m_datPando, {{.name = "txtVersichert", .kind = Kind::Memo, .field = "Versichert"}});
    // Gives the memo's frame the spare height, as text of some length belongs there, while the
    // risks need just two rows.
    outer->setStretchFactor(what, 1);
    QGroupBox* risks = titledFrame(outer, "Beschreibung durch Standardrisiken lt. Versicherungsschein", "fraRisiken");
    QList<fieldpage::Field> fields;
    // The three arrays run in parallel: entry i of each describes the same risk, so they must keep
    // the same order and length.
    static const char* const captions[] = {"Standardrisiko 1", "Standardrisiko 2", "Standardrisiko 3",
                                           "Standardrisiko 4", "Standardrisiko 5", "Standardrisiko 6"};
    static const char* const names[] = {"cboStandardRisiko1", "cboStandardRisiko2", "cboStandardRisiko3",
                                        "cboStandardRisiko4", "cboStandardRisiko5", "cboStandardRisiko6"};
    static const char* const columns[] = {"Standardrisiko1ID", "Standardrisiko2ID", "Standardrisiko3ID",
                                          "Standardrisiko4ID", "Standardrisiko5ID", "Standardrisiko6ID"};
    // Three risks fit in a row. For i = 4, the fifth risk, 4 / 3 gives row 1 and 4 % 3 gives
    // column 1, the middle of the second row. All six choose from the same source but store into
    // separate columns.
    for (int i = 0; i < 6; ++i)
        fields.append({.caption = captions[i], .name = names[i], .kind = Kind::Lookup, .field = columns[i],
                       .row = i / 3, .column = i % 3,
                       .lookup = {datStandardRisiko, "Standardrisiko", "StandardrisikoID"}});
    fieldpage::build(risks, m_datPando, fields, fieldpage::Captions::Above);
    return page;
}

QWidget* frmInsurance::buildTablesPage()
{
    // In each entry the word after the table name matches the text column that the lookups of this
    // window show.
    return standardpages::TablesPage(*this, *overview(),
                                     {{"Standardrisiken", "tblStandardrisiko Standardrisiko"},
                                      {"Versicherungsgesellschaften", "tblVersichGesellschaft Gesellschaft"},
                                      {"Versicherungsarten", "tblVersichArt Versicherungsart"}});
}

QWidget* frmInsurance::buildMediaPage()
{
    // Both boxes are bound to the shown policy, so its query has to deliver the company's name as
    // Gesellschaft besides the GesellschaftID edited on the master page.
    const standardpages::MediaPage shown = standardpages::BuildShownRecordMediaPage(
        m_datPando, overview(), "Ausgewählte Versicherung", "fraMulti",
        {{.caption = "Bezeichnung", .name = "txtName2", .field = "Beschreibung"},
         {.caption = "Gesellschaft", .name = "Text1", .field = "Gesellschaft", .row = 1}},
        {.frame = "Versicherungsschein", .edit = "B&ild bearbeiten...", .soundFileBeforeRecorder = true});
    // The media part is kept in a member for use after building; the page itself goes back to the
    // constructor.
    m_media = shown.media;
    return shown.page;
}

// "Auswertungen": the eight lists, 0 to 3 at the left with the company
// list under option 1, 4 to 7 at the right. The company list has the row
// to itself, across both columns: its names are long.
QWidget* frmInsurance::buildReportsPage()
{
    auto* page = new QWidget;
    // The name serves as both text and key, because the report's formula compares company names
    // and not IDs.
    cboVersichGesellschaften = lookupCombo(QStringLiteral("cboVersichGesellschaften"), datVersichGesell,
                                           "Gesellschaft", "Gesellschaft");
    // Only option 1 uses the company, so the list starts disabled.
    cboVersichGesellschaften->setEnabled(false);
    // The lambda reads the combo when a request is made, not now, so the report gets the company
    // shown at that moment. For options other than 1 ReportRequest ignores the name.
    const QList<reportpage::Entry> entries = reporttable::Entries(basVersichReports::Reports, [this](int i) {
        return basVersichReports::ReportRequest(i, cboVersichGesellschaften->currentText());
    });
    m_reports = new ReportPage(page, {.entries = entries, .period = false});
    QGridLayout* lists = m_reports->lists();
    for (int i = 0; i < basVersichReports::ReportCount; ++i) {
        QRadioButton* option = m_reports->option(i);
        // The options already sit in the layout of the report page; each is taken out and placed
        // anew to free a row for the company list.
        lists->removeWidget(option);
        const int inColumn = i < 4 ? i : i - 4;
        // Row 2 is skipped in both columns. Option 1 goes to row 1 at the left, option 2 to row 3,
        // and option 6, third at the right, also to row 3.
        lists->addWidget(option, inColumn + (inColumn >= 2 ? 1 : 0), i < 4 ? 0 : 1);
    }
    // Fills the skipped row 2, one row high and two columns wide, directly below option 1.
    lists->addWidget(cboVersichGesellschaften, 2, 0, 1, 2, Qt::AlignLeft);
    // The options end in row 4 (3 + 1), so the empty row 5 takes the spare height and keeps them
    // together at the top.
    lists->setRowStretch(5, 1);
    return page;
}
