// frmCollection: the frame and the pages, built from the collection's row
// of the identity table.
#include "modules/collections/frmCollection.h"

#include "launch/StandardPages.h"

#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ModuleFrame.h"
#include "services/kit/ReportPage.h"
#include "services/kit/SelectionPage.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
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

using namespace formcontrols;

// Builds a collection's form from its row of the identity table. The constructor first creates the
// data controls, then buildFrame adds the pages, and connectHandlers comes last because it
// connects to the tab widget. The page builders fetch their controls by name through dataControl,
// so these must already be in m_controls. Most builders also enter one widget in m_pageFocus under
// their tab's caption, which firstOfPage uses to place the focus. The two selection pages work on
// different records: the list on m_datPando, the archive on datPando2.
frmCollection::frmCollection(basSammlung::Collection collection, OverviewSource& overview)
    : ModuleFormBase(basSammlung::IdentityOf(collection).area, overview), m_id(basSammlung::IdentityOf(collection))
{
    setObjectName(QString::fromLatin1(m_id.formName));
    SetCaption(QString::fromUtf8(m_id.caption));
    // These two are kept as members and not entered in m_controls, so dataControl finds neither of
    // them by name.
    m_datPando = AddDataControl("datPando", m_id.recordQuery);
    datPando2 = AddDataControl("datPando2", m_id.pictureQuery);
    // Lookups and suggestions share one hash, so a name must be unique across both lists: a second
    // insert under the same name would replace the first control. A name in neither list gives a
    // null pointer from dataControl.
    for (const QList<basSammlung::Source>* sources : {&m_id.lookups, &m_id.suggestions})
        for (const basSammlung::Source& s : *sources)
            m_controls.insert(QString::fromLatin1(s.name), AddDataControl(s.name, s.query));
    buildFrame();
    connectHandlers();
}

frmCollection::~frmCollection() = default;

// The captions given here are also the keys of m_pageFocus, so a changed caption must be changed
// in its page builder too. Captions are used because the index shifts: "Tabellen" is page 2
// without the glossary and page 3 with it. "Übersicht" has no entry, so SSTab1_Click leaves the
// focus alone there.
void frmCollection::buildFrame()
{
    const moduleframe::Parts frame = BuildFrame({.title = m_id.caption, .buttonsRight = true, .buttonWidth = 300,
                                                 .buttonHeight = 300, .escape = moduleframe::Escape::OutOfSight});
    SSTab* tabs = frame.tabs;
    tabs->addTab(buildListPage(), QStringLiteral("Übersicht"));
    tabs->addTab(buildMasterPage(), QStringLiteral("Stammdaten"));
    if (m_id.glossary)
        tabs->addTab(buildGlossaryPage(), QStringLiteral("Glossar"));
    tabs->addTab(buildTablesPage(), QStringLiteral("Tabellen"));
    tabs->addTab(buildMediaPage(), QStringLiteral("Multimedia"));
    tabs->addTab(buildPicturePage(), QStringLiteral("Bildarchiv"));
    tabs->addTab(buildReportsPage(), QStringLiteral("Auswertungen"));
    sftBtnNew->setToolTip(QStringLiteral("Neueintrag"));
    sftBtnMovePrev->setToolTip(QStringLiteral("Zum vorigen Eintrag"));
    sftBtnMoveNext->setToolTip(QStringLiteral("Zum nächsten Eintrag"));
}

namespace {

// The selection table of a choices frame: the lists select by the text
// chosen, the range and the face value by the typed texts.
selectionpage::Table choicesTable(const basSammlung::Choices& c, const QHash<QString, DataControl*>& controls)
{
    selectionpage::Table t;
    // The key stays null because these lists select by the text shown. Each list's query therefore
    // has to take that text in SelectedParameter, not a record number.
    for (const basSammlung::ListChoice& l : c.lists)
        t.picks.append({.caption = l.caption, .name = l.name, .rows = controls.value(QString::fromLatin1(l.rows)),
                        .shown = l.shown, .key = nullptr, .query = l.query, .parameter = "SelectedParameter"});
    // The range fills two parameters of one query, the start in SelectedParameter and the end in
    // SelectedParameter2, so every dateQuery of the identity table must accept both.
    t.dates = {.query = c.dateQuery, .fromParameter = "SelectedParameter", .toParameter = "SelectedParameter2",
               .fromName = c.fromName, .toName = c.toName, .buttonName = c.dateButton, .buttonText = "!",
               .caption = c.dateCaption};
    // The query decides whether there is a face value box, not valueName. Without one, t.value
    // keeps its defaults.
    if (c.valueQuery)
        t.value = {.query = c.valueQuery, .caption = "Nennwert", .name = c.valueName, .buttonName = c.valueButton};
    for (const basSammlung::FlagChoice& f : c.flags)
        t.boxes.append({f.caption, f.name, f.query});
    t.allQuery = c.allQuery;
    t.showAllText = "&Alle zeigen";
    return t;
}

} // namespace

// The form's own list with its selection: kept for its rules, never shown
// (the form hides the page when it loads).
QWidget* frmCollection::buildListPage()
{
    auto* page = named(new QWidget, QStringLiteral("fraWineOverview"));
    selectionpage::Table table = choicesTable(m_id.overview, m_controls);
    table.columns = m_id.columns;
    table.showAllName = "chkAuswahlAlle";
    table.exportsSelection = true;
    // The list runs on m_datPando, the control the master-data fields are bound to, so both follow
    // the same current record.
    m_list = new SelectionPage(page, m_datPando, overview(), table);
    m_list->choices()->parentWidget()->setObjectName(QStringLiteral("fraAuswahl"));
    m_list->grid()->setAllowUpdate(false);
    standardpages::AddLinksButton(m_list, *overview(), m_id.linkArea);
    return page;
}

QWidget* frmCollection::buildMasterPage()
{
    auto* page = new QWidget;
    QVBoxLayout* outer = pageColumn(page);
    auto* frame = named(new QWidget, QStringLiteral("fraStamm"));
    outer->addWidget(frame);
    // The stretch takes the spare height and keeps the fields at the top of the page.
    outer->addStretch();
    buildMasterFields(frame);
    return page;
}

QWidget* frmCollection::buildGlossaryPage()
{
    auto* page = named(new QWidget, QStringLiteral("fra6"));
    auto* g = new QGridLayout(page);
    // Called only for a row with glossary set. Such a row must also name datGlossar among its
    // lookups or suggestions, because the control is used here without a further check.
    DataControl* glossary = dataControl(QStringLiteral("datGlossar"));
    auto* grid = named(new DBGrid, QStringLiteral("dbgrdGlossar"));
    grid->setDataSource(glossary);
    selectionpage::AddColumns(grid, {{"Begriff", "Begriff", 2400}});
    grid->setAllowUpdate(false);
    lblBegriff = named(new QLabel(QStringLiteral("(Begriff)")), QStringLiteral("lblBegriff"));
    QFont bold = lblBegriff->font();
    bold.setBold(true);
    lblBegriff->setFont(bold);
    txtGlossar = named(new QPlainTextEdit, QStringLiteral("txtGlossar"));
    txtGlossar->setReadOnly(true);
    // Grid, label and text share one data control, so choosing a term in the grid also changes the
    // two on the right. The copy commands then read the label and the text box, not the record.
    glossary->bind({{lblBegriff, "Begriff"}, {txtGlossar, "Erlaeuterung"}});
    QPushButton* copyTerm = button(QStringLiteral("cmdCopyBegriff"), "Begriff kopieren");
    QPushButton* copyText = button(QStringLiteral("cmdCopyErl"), "Erläuterung kopieren");
    connect(copyTerm, &QPushButton::clicked, this, [this] { cmdCopyBegriff_Click(); });
    connect(copyText, &QPushButton::clicked, this, [this] { cmdCopyErl_Click(); });
    g->addWidget(grid, 0, 0, 3, 1);
    g->addWidget(lblBegriff, 0, 1, 1, 2);
    g->addWidget(txtGlossar, 1, 1, 1, 2);
    g->addWidget(copyTerm, 2, 1);
    g->addWidget(copyText, 2, 2);
    g->setColumnStretch(0, 2);
    g->setColumnStretch(1, 3);
    g->setColumnStretch(2, 3);
    m_pageFocus.insert(QStringLiteral("Glossar"), copyTerm);
    return page;
}

QWidget* frmCollection::buildTablesPage()
{
    QWidget* page = named(standardpages::TablesPage(*this, *overview(), m_id.tables), QStringLiteral("fra3"));
    // The button is made by the shared page builder and found by its object name. If it is not
    // there, a null pointer is stored and SSTab1_Click simply sets no focus.
    m_pageFocus.insert(QStringLiteral("Tabellen"), page->findChild<QPushButton*>(QStringLiteral("cmdTabellenEditor")));
    return page;
}

QWidget* frmCollection::buildMediaPage()
{
    auto* page = named(new QWidget, QStringLiteral("fra4"));
    auto* outer = new QVBoxLayout(page);
    auto* titles = new QGridLayout;
    outer->addLayout(titles);
    QList<fieldpage::Field> copies;
    // The copies stand side by side in one row, in the order of the table. They are bound to
    // m_datPando and read-only, so the record's title can be changed only on its own page.
    for (int i = 0; i < m_id.titles.size(); ++i)
        copies.append({.caption = m_id.titles[i].caption, .name = m_id.titles[i].name, .field = m_id.titles[i].field,
                       .row = 0, .column = i, .maxLength = 0, .readOnly = true});
    const fieldpage::Controls shown = fieldpage::build(titles, m_datPando, copies, fieldpage::Captions::Above);
    // Each collection's titles need an entry named txtName2, since this page's focus goes there.
    m_pageFocus.insert(QStringLiteral("Multimedia"), shown[QStringLiteral("txtName2")]);
    auto* panels = new QHBoxLayout;
    outer->addLayout(panels);
    // m_media is filled here and used well beyond this page: by the picture buttons of the master
    // page, by dropped files, by datPando_Reposition and by archiveRow, which takes its overview
    // from it.
    m_media = standardpages::BuildMediaPanel(page, panels, m_datPando, overview(),
                                             {.edit = m_id.editPicture, .soundFileBeforeRecorder = true});
    outer->addStretch();
    return page;
}

QWidget* frmCollection::buildPicturePage()
{
    auto* page = named(new QWidget, QStringLiteral("fra5"));
    selectionpage::Table table = choicesTable(m_id.pictures, m_controls);
    table.gridName = "dbgrdUebersicht2";
    table.columns = {{"Pfad", "PfadZumBild", 4400}};
    table.showAllName = "chkBildAlle";
    table.listButtons = false;
    table.headerSort = false;
    table.resultFrameName = "fraSelektionsErgebins";
    table.resultFrameText = "Selektionsergebnis";
    // The archive has its own data control, so a selection made here leaves the record shown on
    // the other pages where it is.
    m_pictures = new SelectionPage(page, datPando2, overview(), table);
    m_pictures->grid()->setAllowUpdate(false);
    m_pictures->choices()->parentWidget()->setObjectName(QStringLiteral("fraBildAuswahl"));
    auto* commands = new QGridLayout;
    const struct { const char* name; const char* text; void (frmCollection::*handler)(); } buttons[] = {
        {"cmdBildAnsicht2", "Bildansicht...", &frmCollection::cmdBildAnsicht2_Click},
        {"cmdBildDrucken2", "Bild bearbeiten...", &frmCollection::cmdBildDrucken2_Click},
        {"cmdBildLoeschen2", "Bild entfernen", &frmCollection::cmdBildLoeschen2_Click},
        {"cmdBrowser", "Browser Bildarchiv...", &frmCollection::cmdBrowser_Click}};
    int i = 0;
    for (const auto& b : buttons) {
        QPushButton* made = button(QString::fromLatin1(b.name), b.text);
        // The handler pointer is copied into the lambda because the buttons array is local and
        // gone by the time anyone clicks.
        connect(made, &QPushButton::clicked, this, [this, handler = b.handler] { (this->*handler)(); });
        // Fills two columns row by row: button 3, the browser, lands in row 1, column 1.
        commands->addWidget(made, i / 2, i % 2);
        ++i;
    }
    // Only now do the buttons become children of the page, since a layout without a parent leaves
    // its widgets unparented. The findChild calls below therefore have to follow this line.
    m_pictures->buttons()->addLayout(commands);
    cmdBrowser = page->findChild<QPushButton*>(QStringLiteral("cmdBrowser"));
    cmdBildLoeschen2 = page->findChild<QPushButton*>(QStringLiteral("cmdBildLoeschen2"));
    m_pageFocus.insert(QStringLiteral("Bildarchiv"), cmdBrowser);
    return page;
}

QWidget* frmCollection::buildReportsPage()
{
    auto* page = named(new QWidget, QStringLiteral("fraReport"));
    // The index passed to run is ignored, because cmdDruckVorschau_Click asks m_reports for the
    // chosen report itself.
    reportpage::Table table{.period = false, .previewText = "&Druckvorschau...", .chosenAtStart = 0,
                            .run = [this](int) { cmdDruckVorschau_Click(); }};
    // Entries keep the order of the identity row. The same index later picks the option, its
    // filter in m_reportFilters and the report in ReportRequest.
    for (const basSammlung::Report& r : m_id.reports)
        table.entries.append({r.caption});
    m_reports = new ReportPage(page, table);
    placeReportFilters();
    m_pageFocus.insert(QStringLiteral("Auswertungen"), page->findChild<QPushButton*>(QStringLiteral("cmdDruckVorschau")));
    return page;
}

// Two columns of options, each restriction ("Alle ..." and its list)
// indented under its option; choosing a value clears "Alle ...", ticking
// "Alle ..." empties the list.
void frmCollection::placeReportFilters()
{
    QGridLayout* g = m_reports->lists();
    // Number of reports in the left column: for Sammlung, reports 0 to 4 stand left and 5 starts
    // the right one; for the others the right one starts at 4.
    const int leftCount = m_id.collection == basSammlung::Collection::Sammlung ? 5 : 4;
    // Next free grid row of each column. A report with a restriction uses three: option in row 0,
    // box in row 1, list in row 2, and the next option in row 3.
    int rows[2] = {0, 0};
    for (int i = 0; i < m_id.reports.size(); ++i) {
        const basSammlung::Report& r = m_id.reports[i];
        const int column = i < leftCount ? 0 : 1;
        QRadioButton* option = m_reports->option(i);
        // ReportPage has already placed the option, so it is taken out before it gets its new
        // cell. Each visible column spans two grid columns: 0 and 1 on the left, 2 and 3 on the
        // right.
        g->removeWidget(option);
        g->addWidget(option, rows[column]++, column * 2, 1, 2);
        if (!r.allName) {
            // The empty pair keeps the list in step with the report index. cmdDruckVorschau_Click
            // reads a null box as "all".
            m_reportFilters.append({nullptr, nullptr});
            continue;
        }
        auto* all = named(new QCheckBox(QString::fromUtf8(r.allCaption)), QString::fromLatin1(r.allName));
        all->setChecked(true);
        DBCombo* list = lookupCombo(QString::fromLatin1(r.comboName), dataControl(QString::fromLatin1(r.rows)),
                                    r.shown, r.shown);
        for (QWidget* w : {static_cast<QWidget*>(all), static_cast<QWidget*>(list)}) {
            auto* indented = new QHBoxLayout;
            indented->setContentsMargins(twips(300), 0, 0, 0);
            indented->addWidget(w);
            g->addLayout(indented, rows[column]++, column * 2, 1, 2);
        }
        // setChecked does not emit clicked, so clearing the box here does not run the handler
        // below, and the value just chosen stays.
        connect(list, &DBCombo::Click, this, [all](int) { all->setChecked(false); });
        // clicked also fires when the box is unticked; the test leaves the list's text alone in
        // that case.
        connect(all, &QCheckBox::clicked, this, [all, list] {
            if (all->isChecked())
                list->setText(QString());
        });
        m_reportFilters.append({all, list});
    }
    // Both counters stand one past the last used row, so the larger is the first row free in both
    // columns. It takes the spare height and keeps the options together at the top.
    g->setRowStretch(qMax(rows[0], rows[1]), 1);
}
