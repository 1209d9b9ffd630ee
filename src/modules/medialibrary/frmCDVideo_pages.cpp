// frmCDVideo: the contents frames, the lending page and the report page.
#include "modules/medialibrary/frmCDVideo.h"

#include "modules/medialibrary/basCDVideo.h"
#include "modules/medialibrary/basCDVideoReports.h"

#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ReportPage.h"
#include "services/kit/SelectionPage.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridFit.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace formcontrols;
using fieldpage::Kind;

// Builds the contents frame for kinds 0, 2 and 3; the blank entries for 1 and 4 only keep the
// arrays indexable by kind. The layout is dereferenced untested, so the kind must have one. The
// grids built here share datCDAVInhalte, so they show the same recordset and only the frame of the
// current kind is visible.
QWidget* frmCDVideo::buildContents(int kind, QWidget*)
{
    const basCDVideo::KindLayout& l = *basCDVideo::LayoutOf(kind);
    static const char* const captions[] = {"Inhalte der CD", "", "Inhalte der DVD", "Inhalte des Datenträgers", ""};
    static const char* const grids[] = {"grdCDInhalte", "", "grdMCInhalte", "grdMEDIAInhalte", ""};
    // The number at the end of the button names does not follow the kind: a CD gets 1, a DVD 0 and
    // a carrier 2, so a DVD's buttons are cmdNeuerCDAVInhalt_0 and cmdLoescheCDAVInhalt_0.
    const int button = kind == 0 ? 1 : kind == 2 ? 0 : 2;
    auto* frame = named(new QGroupBox(QString::fromUtf8(captions[kind])), QString::fromLatin1(l.contentsFrame));
    auto* box = new QVBoxLayout(frame);
    auto* grid = named(new DBGrid, QString::fromLatin1(grids[kind]));
    grid->setDataSource(datCDAVInhalte);
    grid->setAllowUpdate(true);
    // Each entry gives the heading first and the field second; they can differ, as with the
    // heading Komponist over the field HerstellerKomponist.
    if (kind == 0)
        selectionpage::AddColumns(grid, {{"Titel", "Titel", 1800}, {"Spieldauer", "Spieldauer", 1080},
                                         {"Untertitel", "Untertitel", 1200}, {"Komponist", "HerstellerKomponist", 1200},
                                         {"Interpret", "Interpret", 1200}, {"Aufnahme", "Aufnahme", 900},
                                         {"Stil", "Stil", 800}, {"Bewertung", "Bewertung", 800}});
    else if (kind == 2)
        selectionpage::AddColumns(grid, {{"Titel", "Titel", 1800}, {"Spieldauer", "Spieldauer", 1080},
                                         {"Stil", "Stil", 800}, {"Bewertung", "Bewertung", 800}});
    else
        selectionpage::AddColumns(grid, {{"Dateiname", "Dateiname", 1800}, {"Größe", "Groesse", 1050},
                                         {"Format", "Format", 800}, {"Beschreibung", "Beschreibung", 1500}});
    // A CD's many columns scroll; the other kinds' four are shown whole.
    if (kind != 0)
        gridfit::ShowAllColumns(grid);
    // The position in this list counts: cmdNeuerCDAVInhalt_Click expects the CD at 0, the DVD at 1
    // and the carrier at 2, so the frames must be built in ascending order of kind.
    m_contentGrids.append(grid);
    box->addWidget(grid, 1);
    auto* bar = new QGridLayout;
    QPushButton* add = formcontrols::button(QStringLiteral("cmdNeuerCDAVInhalt_%1").arg(button),
                                            kind == 0 ? "Neuer Titel" : "N&euer Eintrag");
    QPushButton* remove = formcontrols::button(QStringLiteral("cmdLoescheCDAVInhalt_%1").arg(button),
                                               kind == 0 ? "Eintrag Löschen" : "&Löschen");
    bar->addWidget(add, 0, 0);
    bar->addWidget(remove, 0, 1);
    // The handlers are the same for each frame and ask kind() when clicked, so they need not know
    // which button called them.
    onClick(add, &frmCDVideo::cmdNeuerCDAVInhalt_Click);
    onClick(remove, &frmCDVideo::cmdLoescheCDAVInhalt_Click);
    // Editing titles in a dialog, reading a disc and emptying the whole list are offered for CDs
    // only.
    if (kind == 0) {
        QPushButton* edit = formcontrols::button(QStringLiteral("cmdCDTitelEdit"), "Titel bearbeiten");
        QPushButton* read = formcontrols::button(QStringLiteral("cmdReadCD"), "CD auslesen");
        QPushButton* all = formcontrols::button(QStringLiteral("cmdKillAll"), "Alle Löschen");
        bar->addWidget(edit, 0, 2);
        bar->addWidget(read, 1, 0);
        bar->addWidget(all, 1, 1);
        onClick(edit, &frmCDVideo::cmdCDTitelEdit_Click);
        onClick(read, &frmCDVideo::cmdReadCD_Click);
        onClick(all, &frmCDVideo::cmdKillAll_Click);
    }
    box->addLayout(bar);
    return frame;
}

// Builds the lending page with the fields of one lending on the left and the list on the right.
// Both are bound to datVerleihDaten, so choosing a row in the list changes what the fields show,
// and the buttons act on that same current row, except for lending, which starts from the shown
// medium.
QWidget* frmCDVideo::buildLendingPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    // The title stays empty here because SetupMediaType looks the frame up by this name and writes
    // the caption of the kind into it.
    auto* frame = named(new QGroupBox(QString()), QStringLiteral("fraVerleihungen"));
    outer->addWidget(frame, 1);
    auto* inner = new QHBoxLayout(frame);
    auto* fields = new QGridLayout;
    inner->addLayout(fields, 1);
    // The return date and both reminders are optional, as a lending starts without them; the
    // lending date is not, and cmdDiesenTitelVerleihen_Click fills it with today. The key rules
    // are looked up by control name, so the name in KeysOf must match the one beside it.
    const fieldpage::Controls c = fieldpage::build(fields, datVerleihDaten, {
        {.caption = "Titel", .name = "txtVerleihTitel", .field = "Titel", .row = 0,
         .keys = basCDVideo::KeysOf("txtVerleihTitel"), .maxLength = 0},
        {.caption = "Kommentar", .name = "txtVerleihBezeichnung1", .field = "Bezeichnung1", .row = 1,
         .keys = basCDVideo::KeysOf("txtVerleihBezeichnung1"), .maxLength = 0},
        {.caption = "Ausgeliehen", .name = "lblAusgeliehen", .kind = Kind::Heading, .row = 2},
        {.caption = "Wann", .name = "DTPicker3", .kind = Kind::Date, .field = "Datum", .row = 3},
        {.caption = "An", .name = "txtVerleihAusleiher", .field = "Ausleiher", .row = 4,
         .keys = basCDVideo::KeysOf("txtVerleihAusleiher"), .maxLength = 0},
        {.caption = "Zurückerhalten", .name = "lblZurueckerhalten", .kind = Kind::Heading, .row = 5},
        {.caption = "Wann", .name = "DTPicker4", .kind = Kind::Date, .field = "ZurueckDatum", .row = 6,
         .optionalDate = true},
        {.caption = "Gemahnt am", .name = "lblGemahnt", .kind = Kind::Heading, .row = 7},
        {.caption = "1.", .name = "DTPicker5", .kind = Kind::Date, .field = "Mahndatum1", .row = 8,
         .optionalDate = true},
        {.caption = "2.", .name = "DTPicker6", .kind = Kind::Date, .field = "Mahndatum2", .row = 9,
         .optionalDate = true},
    });
    // The order matters: cmdZurueckerhalten_Click takes entry 0 as the return date. DTPicker3, the
    // lending date, is left out on purpose of the loop in datVerleihDaten_Reposition, which deals
    // with empty dates.
    for (const char* picker : {"DTPicker4", "DTPicker5", "DTPicker6"})
        m_lendingDates.append(c.get<DTPicker>(QString::fromLatin1(picker)));
    // The buttons in two rows: the fields' column leaves the list of the
    // lendings room for both its columns.
    auto* buttons = new QGridLayout;
    QPushButton* lend = button(QStringLiteral("cmdDiesenTitelVerleihen"), "Markierten Titel &verleihen");
    QPushButton* back = button(QStringLiteral("cmdZurueckerhalten"), "Zurückerhalten");
    QPushButton* store = button(QStringLiteral("cmdVerleihungUebernehmen"), "Übernehmen");
    buttons->addWidget(lend, 0, 0, 1, 2);
    buttons->addWidget(back, 1, 0);
    buttons->addWidget(store, 1, 1);
    // The fields fill rows 0 to 9, so the buttons go into row 10; the empty row 11 takes the spare
    // height and keeps everything above it together. A further field means moving both numbers.
    fields->addLayout(buttons, 10, 0, 1, 2);
    fields->setRowStretch(11, 1);
    fields->setColumnStretch(1, 1);
    onClick(lend, &frmCDVideo::cmdDiesenTitelVerleihen_Click);
    onClick(back, &frmCDVideo::cmdZurueckerhalten_Click);
    onClick(store, &frmCDVideo::cmdVerleihungUebernehmen_Click);
    inner->addWidget(buildLendingList(), 1);
    return page;
}

// The lendings so far, all of them or those still out.
QGroupBox* frmCDVideo::buildLendingList()
{
    auto* list = named(new QGroupBox(QStringLiteral("Bisher verliehen")), QStringLiteral("fraVerleihListe"));
    auto* listBox = new QVBoxLayout(list);
    auto* grid = named(new DBGrid, QStringLiteral("dbgrdVerleihungen"));
    grid->setDataSource(datVerleihDaten);
    // The borrower's name beside the title, whole.
    selectionpage::AddColumns(grid, {{"Titel", "Titel", 1800}, {"An", "Ausleiher", 2250}});
    gridfit::ShowAllColumns(grid);
    listBox->addWidget(grid, 1);
    // LoadLendingList reads entry 0 to choose its query, so the order of the two options is fixed.
    optVerleihanzeige[0] = named(new QRadioButton(QStringLiteral("Nur verliehene")), QStringLiteral("optVerleihanzeige_0"));
    optVerleihanzeige[1] = named(new QRadioButton(QStringLiteral("Alle zeigen")), QStringLiteral("optVerleihanzeige_1"));
    // Set before the connection below, and clicked is not emitted by setChecked in any case, so
    // building the page opens no query; the list is first loaded when the form calls
    // LoadLendingList.
    optVerleihanzeige[1]->setChecked(true);
    for (QRadioButton* option : optVerleihanzeige) {
        listBox->addWidget(option);
        connect(option, &QRadioButton::clicked, this, [this] { LoadLendingList(); });
    }
    QPushButton* remove = button(QStringLiteral("cmdDieseVerleihungLoeschen"), "Löschen");
    listBox->addWidget(remove);
    onClick(remove, &frmCDVideo::cmdDieseVerleihungLoeschen_Click);
    return list;
}

// Builds the report page: the six reports as options, and below them the choices that narrow them
// by category, lendings or title. The combos made here are filled elsewhere, the categories by
// SetupMediaType and the titles by fillTitleList.
QWidget* frmCDVideo::buildReportsPage()
{
    auto* page = new QWidget;
    // The index handed to Preview is the position of the report in the entries below, so
    // reordering them changes which report runs.
    reportpage::Table table{.period = false, .run = [this](int index) { basCDVideoReports::Preview(*this, index); }};
    // The texts in brackets at positions 0, 2 and 3 are placeholders that SetupMediaType replaces
    // with the wording of the kind. The last entry, Titelliste, is shown only for kinds whose
    // layout has a title list.
    for (const char* caption : {"[Komplettliste]", "Liste nach Kategorien", "Liste nach [Autoren, Interpreten, Regie...]",
                                "Liste nach [Hersteller, Komponisten, Darsteller ...]", "Aktuelle Verleihliste",
                                "Titelliste"})
        table.entries.append({caption});
    m_reports = new ReportPage(page, table);
    // SetupMediaType finds the frame by this name to set its caption.
    if (auto* frame = page->findChild<QGroupBox*>())
        frame->setObjectName(QStringLiteral("fraAuswertungen"));
    QGridLayout* lists = m_reports->lists();
    // The count must match the entries above. The names, optCDAVVideoListe_0 to
    // optCDAVVideoListe_5, are what SetupMediaType searches for when it relabels or hides an
    // option.
    for (int i = 0; i < 6; ++i)
        if (QRadioButton* option = m_reports->option(i))
            option->setObjectName(QStringLiteral("optCDAVVideoListe_%1").arg(i));
    auto* allCategories = named(new QCheckBox(QStringLiteral("&Alle")), QStringLiteral("chkCDAVListeAlleKategorien"));
    // Gets the same texts in the same order as cboAuswahlKategorie, so an index in it also fits
    // the keys in aiKategorieID.
    cboDruckKategorie = named(new ComboBox, QStringLiteral("cboDruckKategorie"));
    auto* allLendings = named(new QRadioButton(QStringLiteral("Alle Verleihungen")), QStringLiteral("optDieseVerleihliste_0"));
    // Created without a text, because its wording depends on the kind and comes from
    // SetupMediaType.
    auto* kindLendings = named(new QRadioButton(QString()), QStringLiteral("optDieseVerleihliste_1"));
    auto* allTitles = named(new QCheckBox(QStringLiteral("Alle")), QStringLiteral("chkCDAVListeTitelliste"));
    // Filled only once this page is in front, as the list can run to thousands of titles;
    // fillTitleList returns early while this pointer is null.
    cboDruckCDs = named(new ComboBox, QStringLiteral("cboDruckCDs"));
    allCategories->setChecked(true);
    allLendings->setChecked(true);
    allTitles->setChecked(true);
    // Qt makes radio buttons with the same parent exclude each other. In a group box of their own,
    // these two form a separate pair, and choosing one does not clear the chosen report.
    auto* lendingFrame = named(new QGroupBox, QStringLiteral("fraReportVerleihliste"));
    auto* lendingBox = new QHBoxLayout(lendingFrame);
    lendingBox->addWidget(allLendings);
    lendingBox->addWidget(kindLendings);
    // Read once before anything is added, since each new row raises the count. With 6 rows
    // present, the choices go into rows 6, 7 and 8, and row 9 takes the spare height.
    const int rows = lists->rowCount();
    lists->addWidget(allCategories, rows, 0);
    lists->addWidget(cboDruckKategorie, rows, 1);
    lists->addWidget(lendingFrame, rows + 1, 0, 1, 2);
    lists->addWidget(allTitles, rows + 2, 0);
    lists->addWidget(cboDruckCDs, rows + 2, 1);
    // The lists keep their height; the space left stays below them.
    lists->setRowStretch(rows + 3, 1);
    lists->setColumnStretch(1, 1);
    // Comes last, so that the controls it is given to connect already exist, carry their names and
    // have their starting ticks.
    basCDVideoReports::WireChoices(*this, *page, *m_reports);
    return page;
}
