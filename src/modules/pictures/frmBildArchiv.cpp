/*
 * Assembles the archive window: the constructor opens a data control for each table or query,
 * builds the frame, adds seven pages in tab order and then connects the handlers. m_datPando
 * carries the current entry, to which the data page, the notes and the media page are bound, while
 * the lookup controls feed the combo boxes. The data controls must exist before the pages that
 * bind to them, and the data page before the media page, which reuses its path box. On the reports
 * page the index into basBildArchiv::Reports is also the option's number and its row.
 */
#include "modules/pictures/frmBildArchiv.h"

#include "modules/pictures/basBildArchiv.h"

#include "launch/StandardPages.h"

#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ModuleFrame.h"
#include "services/kit/ReportPage.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/dialogs/frmNoEntryYet.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace basVelunda;
using namespace formcontrols;
using fieldpage::Kind;

frmBildArchiv::frmBildArchiv(OverviewSource& overview) : ModuleFormBase(modules::Area::BildArchiv, overview)
{
    setObjectName(QStringLiteral("frmBildArchiv"));
    SetCaption(QStringLiteral("Bildarchiv"));

    // The page builders below hand these pointers on as data sources, so they have to be set
    // first. datPando2 keeps a cursor of its own for page 4, apart from the entry that m_datPando
    // shows.
    AddDataControls({{m_datPando, "datPando", "qryBildArchiv"}, {datOrt, "datOrt", "tblBildArchivOrt"},
                     {datKategorie, "datKategorie", "tblBildArchivKategorie"},
                     {datGruppe, "datGruppe", "tblBildArchivGruppe"}, {datTyp, "datTyp", "tblBildArchivTyp"},
                     {datQuelle, "datQuelle", "tblBildArchivQuelle"},
                     {datProduzent, "datProduzent", "qryBildArchiv_ProduzentenDistinct"},
                     {datPando2, "datPando2", "qryBildArchiv_NurDIGITAL"}});

    BuildFrame({.title = "Bildarchiv", .buttonsRight = true, .escape = moduleframe::Escape::OutOfSight});
    // A braced list is evaluated from left to right, so buildMasterPage has set
    // txtPfadZumDigitalenBild before buildMediaPage passes it on. The position here is also the
    // tab number used elsewhere: 1 for the data page, 4 for the digital selection, 6 for the disc
    // search. Moving a page means changing those numbers too.
    AddPages({{buildOverviewPage(), "Übersicht"}, {buildMasterPage(), "Stammdaten"}, {buildTablesPage(), "Tabellen"},
              {buildMediaPage(), "Multimedia"}, {buildDigitalPage(), "Bildarchiv"},
              {buildReportsPage(), "Auswertungen"}, {buildDiscPage(), "Grafiken/Bilder auf PC"}});
    // Connecting comes last because widgets such as m_digitalLists and dirList exist only once the
    // pages are built.
    connectHandlers();
}

// Page 0: the entries with their choices. The lists select with the
// lookup text itself, as the entries keep it.
QWidget* frmBildArchiv::buildOverviewPage()
{
    auto* page = new QWidget;
    // Each pick names its combo box, the lookup control and text field that fill it, and the query
    // with the parameter that receives the choice. The queries here have twins ending in DIGITAL
    // for page 4, except the one for the storage place.
    m_list = new SelectionPage(page, m_datPando, overview(), {
        .columns = {{"Titel", "Titel", 2400}, {"Inhalt", "Inhalt", 3000}},
        .picks = {{"Kategorie", "cboBildKategorie", datKategorie, "BildArchivKategorie", nullptr,
                   "qryBildArchiv_NachKategorieParam", "SelectedParameter"},
                  {"Gruppe", "cboBildGruppe", datGruppe, "BildArchivGruppe", nullptr,
                   "qryBildArchiv_NachGruppeParam", "SelectedParameter"},
                  {"Aufbewahrungsort", "cboBildAufbewahrungsOrt", datOrt, "BildArchivOrt", nullptr,
                   "qryBildArchiv_NachOrtParam", "SelectedParameter"},
                  {"Typ", "cboBildTyp", datTyp, "BildTyp", nullptr, "qryBildArchiv_NachTypParam",
                   "SelectedParameter"}},
        .dates = {.query = "qryBildArchiv_NachDatumSpanneParam", .fromParameter = "StartDatumParam",
                  .toParameter = "EndeDatumParam", .fromName = "txtAuswahlVon", .toName = "txtAuswahlBis",
                  .buttonName = "cmdZeitraumAuswahl", .buttonText = "Zeitspanne abfragen",
                  .refusedText = "Mindestens ein Eingabewert ist leer oder ungültig."},
        .allQuery = "qryBildArchiv",
        .showAllName = "chkAuswahlAlle",
        .showAllText = "&Alle zeigen"});
    standardpages::AddLinksButton(m_list, *overview(), 11);
    return page;
}

// "Stammdaten": the entry's fields, the thumbnail beside the notes and the
// picture file it keeps.
QWidget* frmBildArchiv::buildMasterPage()
{
    auto* page = new QWidget;
    QVBoxLayout* outer = pageColumn(page);
    auto* g = new QGridLayout(titledFrame(outer, "", "fraStamm"));
    // Typing into an empty archive shows the no-entry hint.
    const KeyRule::NeedsRecord needsRecord = formcontrols::needsRecord(m_datPando);
    // The lookups store the chosen text itself, not a key.
    const fieldpage::Controls c = fieldpage::build(g, m_datPando, {
        {.caption = "Titel", .name = "txtDefaultFeld", .field = "Titel", .row = 0, .keys = {needsRecord},
         .maxLength = 50},
        {.caption = "Aufnahmedatum", .name = "DTPicker1", .kind = Kind::Date, .field = "Aufnahmedatum", .row = 0,
         .column = 1, .optionalDate = true},
        {.caption = "Inhalt", .name = "txtInhalt", .field = "Inhalt", .row = 1, .span = 2, .keys = {needsRecord},
         .maxLength = 255},
        {.caption = "Produzent", .name = "Text6", .field = "Produzent", .row = 2},
        {.caption = "Kategorie", .name = "cboKategorie", .kind = Kind::Lookup, .field = "Kategorie", .row = 2,
         .column = 1, .lookup = {datKategorie, "BildArchivKategorie"}},
        {.caption = "Gruppe", .name = "cboGruppe", .kind = Kind::Lookup, .field = "Gruppe", .row = 3,
         .lookup = {datGruppe, "BildArchivGruppe"}},
        {.caption = "Aufbewahrungsort", .name = "cboOrt", .kind = Kind::Lookup, .field = "Aufbewahrungsort",
         .row = 3, .column = 1, .lookup = {datOrt, "BildArchivOrt"}},
        {.caption = "Typ", .name = "cboTyp", .kind = Kind::Lookup, .field = "Typ", .row = 4,
         .lookup = {datTyp, "BildTyp"}},
        {.caption = "Quelle", .name = "cboQuelle", .kind = Kind::Lookup, .field = "Quelle", .row = 4, .column = 1,
         .lookup = {datQuelle, "BildQuelle"}},
        {.caption = "Gespeichert unter", .name = "txtPfadZumDigitalenBild", .field = "PfadZumDigitalenBild",
         .row = 5, .span = 2, .maxLength = 0, .readOnly = true},
    }, fieldpage::Captions::Above);
    // The controls are fetched by the names given in the table above, so renaming one there means
    // renaming it here. cmdAddToArchive_Click later puts the focus into the title box.
    m_txtDefaultFeld = c.get<QLineEdit>(QStringLiteral("txtDefaultFeld"));
    txtPfadZumDigitalenBild = c.get<QLineEdit>(QStringLiteral("txtPfadZumDigitalenBild"));
    DTPicker1 = c.get<DTPicker>(QStringLiteral("DTPicker1"));
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);

    auto* below = new QHBoxLayout;
    auto* notes = named(new QGroupBox(QStringLiteral("Notizen")), QStringLiteral("fraNotizen"));
    // A second field group on the same data control: the notes belong to the same entry as the
    // fields above, only in a frame of their own.
    fieldpage::build(notes, m_datPando, {{.name = "txtNotizen", .kind = Kind::Memo, .field = "Notizen"}});
    below->addWidget(notes, 3);
    auto* right = new QVBoxLayout;
    Lead1 = named(new QLabel, QStringLiteral("Lead1"));
    // The size is fixed so that the picture shown never decides the layout of the page.
    Lead1->setFixedSize(twips(2400), twips(1800));
    Lead1->setFrameShape(QFrame::Box);
    // Hidden for a missing picture file, it keeps its room: the form keeps
    // its size when the next entry's thumbnail shows.
    QSizePolicy keepRoom = Lead1->sizePolicy();
    // Without this the layout would give the label's room to its neighbours as soon as it is
    // hidden.
    keepRoom.setRetainSizeWhenHidden(true);
    Lead1->setSizePolicy(keepRoom);
    right->addWidget(Lead1);
    cmdVonPlatte = button(QStringLiteral("cmdVonPlatte"), "Wählen...");
    cmdBildAnsicht = button(QStringLiteral("cmdBildAnsicht"), "Ansicht...");
    // Disabled from the start, since no entry with a picture has been shown while the page is
    // being built.
    cmdBildAnsicht->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdVonPlatte);
    buttons->addWidget(cmdBildAnsicht);
    right->addLayout(buttons);
    below->addLayout(right, 2);
    outer->addLayout(below, 1);
    return page;
}

QWidget* frmBildArchiv::buildTablesPage()
{
    // Each second string holds a table and its text field, separated by a space. The same five
    // pairs feed the lookups of the data page, so a field renamed here must be renamed there as
    // well.
    return standardpages::TablesPage(*this, *overview(),
                                     {{"Bildkategorien", "tblBildArchivKategorie BildArchivKategorie"},
                                      {"Bildtypen", "tblBildArchivTyp BildTyp"},
                                      {"Bildquelle", "tblBildArchivQuelle BildQuelle"},
                                      {"Aufbwahrungsorte für Bilder", "tblBildArchivOrt BildArchivOrt"},
                                      {"Bildgruppen", "tblBildArchivGruppe BildArchivGruppe"}});
}

// "Multimedia": the shown entry read-only, its picture file (the one the
// data page shows) and its voice comment.
QWidget* frmBildArchiv::buildMediaPage()
{
    // The path box of the data page is passed as pictureBox, so both pages work on one path
    // instead of two copies. It must already exist at this point, which the page order in the
    // constructor ensures.
    const standardpages::MediaPage shown = standardpages::BuildShownRecordMediaPage(
        m_datPando, overview(), "Ausgewähltes Bild", "fraMultiMedia",
        {{.caption = "Titel", .name = "txtMultimediaTitel", .field = "Titel"},
         {.caption = "Inhalt", .name = "Text3", .field = "Inhalt", .row = 1},
         {.caption = "Aufnahmedatum", .name = "Text2", .field = "Aufnahmedatum", .row = 2}},
        {.frame = "Bilder", .edit = "B&ild bearbeiten...", .fromDisk = "Bild von Festplatte einlesen ...",
         .soundFileBeforeRecorder = true, .pictureBox = txtPfadZumDigitalenBild});
    // The page itself goes back to the caller; the media part is kept because the form needs it
    // after building.
    m_media = shown.media;
    return shown.page;
}

// "Auswertungen": six lists; list 0 as overview or in detail, lists 1 to 4
// for every value or the one chosen.
QWidget* frmBildArchiv::buildReportsPage()
{
    auto* page = new QWidget;
    QList<reportpage::Entry> entries;
    for (const basBildArchiv::Report& r : basBildArchiv::Reports)
        entries.append(reportpage::Entry{.caption = r.caption});
    // The options are created in the order of Reports, so option i stands for Reports[i]. The
    // callback drops the number it is given: one handler serves the six lists.
    m_reports = new ReportPage(page, {.entries = entries, .period = false,
                                      .run = [this](int) { cmdDruckVorschau_Click(); }});
    QGridLayout* lists = m_reports->lists();
    // Each list's choices beside its option.
    for (int i = 0; i < basBildArchiv::ReportCount; ++i) {
        // The option is taken out of the place the report page gave it and put into column 0 of
        // row i. That frees column 1 of the same row for the list's own choices.
        QRadioButton* option = m_reports->option(i);
        lists->removeWidget(option);
        lists->addWidget(option, i, 0);
    }
    lists->setColumnStretch(1, 1);
    // Radio buttons exclude each other within one parent widget. In a group box of their own, the
    // two views can be switched without unchecking the chosen list.
    auto* views = named(new QGroupBox, QStringLiteral("fraReport1"));
    auto* v = new QHBoxLayout(views);
    auto* overviewOption = named(new QRadioButton(QStringLiteral("Übersicht")), QStringLiteral("optAlleReisenUebers_Detail_0"));
    // Only this button is kept as a member: the pair has two states, so asking whether detail is
    // checked also answers for the overview.
    optDetail = named(new QRadioButton(QStringLiteral("Detail")), QStringLiteral("optAlleReisenUebers_Detail_1"));
    overviewOption->setChecked(true);
    v->addWidget(overviewOption);
    v->addWidget(optDetail);
    lists->addWidget(views, 0, 1);
    // Both arrays run in the order of lists 1 to 4, whatever the names suggest: chkAlleReisearten
    // at index 2 sits beside cboReportQuelle and belongs to list 3, "Bilder nach Quellen".
    static const char* const boxes[] = {"chkAlleGruppen", "chkAlleKategorien", "chkAlleReisearten", "chkAlleTypen"};
    static const char* const combos[] = {"cboReportGruppe", "cboReportKategorien", "cboReportQuelle",
                                         "cboReportTypen"};
    // Lists 1 to 4 have a field to restrict and get a pair of controls. List 0 has its views
    // instead, and list 5 has neither.
    for (int i = 0; i < 4; ++i) {
        auto* all = named(new QCheckBox(QStringLiteral("Alle")), QString::fromLatin1(boxes[i]));
        auto* value = named(new ComboBox, QString::fromLatin1(combos[i]));
        // The pair starts as "for every value" and disabled, which matches a combo box in which
        // nothing is chosen yet.
        all->setChecked(true);
        all->setEnabled(false);
        value->setEnabled(false);
        auto* pair = new QHBoxLayout;
        pair->addWidget(all);
        pair->addWidget(value, 1);
        // The row is i + 1 because list 0 takes row 0: index 0 lands beside list 1, index 3 beside
        // list 4.
        lists->addLayout(pair, i + 1, 1);
        // The two member lists therefore keep the same shift: list n finds its controls at n - 1.
        m_reportAll.append(all);
        m_reportValues.append(value);
        // Choosing a value restricts the list; ticking "Alle" forgets the value.
        connect(value, &ComboBox::Click, this, [all] { all->setChecked(false); });
        // The clicked signal comes from the user's click and not from setChecked, so the unticking
        // done when a value is chosen does not come back through here.
        connect(all, &QCheckBox::clicked, this, [all, value] {
            if (all->isChecked())
                value->setListIndex(-1);
        });
    }
    return page;
}
