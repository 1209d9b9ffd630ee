/*
 * Builds the window for CDs, videos, DVDs, other media and books: its data controls, frame, six
 * pages and hidden bound boxes. One record set, m_datPando, feeds the selection list, the master
 * fields and the multimedia page, so they all follow the same current medium. The kind, 0 to 4, is
 * the index that ties together the per-kind arrays of queries, frames, captions and field names;
 * they must keep the same order. The constructor creates the data controls first, because the page
 * builders bind widgets to them, and connects the handlers last.
 */
#include "modules/medialibrary/frmCDVideo.h"

#include "modules/medialibrary/basCDVideo.h"
#include "modules/medialibrary/basCDVideoReports.h"

#include "launch/StandardPages.h"

#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ModuleFrame.h"
#include "services/kit/ReportPage.h"
#include "services/kit/SelectionPage.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <utility>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace formcontrols;
using basCDVideo::KeysOf;
using fieldpage::Kind;

// The order matters: data controls, frame, pages, hidden boxes, then leave checks and handlers,
// which come when the widgets exist.
frmCDVideo::frmCDVideo(OverviewSource& overview) : ModuleFormBase(modules::Area::CDVideo, overview)
{
    setObjectName(QStringLiteral("frmCDVideo"));
    SetCaption(QStringLiteral("CD's / Videos / DVD's / Bücher / Datenträger"));

    // The contents start on a dummy query and the lendings without any source, so neither is tied
    // to a medium yet.
    AddDataControls({{m_datPando, "datPando", "qryCDAV_PandoComplettiOneParameter"},
                     {datCDAVInhalte, "datCDAVInhalte", "qryDummy"}, {datVerleihDaten, "datVerleihDaten", ""},
                     {datAufbewahrungCD, "datAufbewahrungCD", "qryCDAVAufbewahrungsOrte"},
                     {datMEDIATyp, "datMEDIATyp", "qryMediaTypen"}, {datFormatBuch, "datFormatBuch", "qryBuchformat"}});
    // Gives each kind its own category, second and third list, with control names made unique by
    // the layout's tag. LayoutOf is dereferenced unchecked, so it must know all kinds below
    // kKinds.
    for (int k = 0; k < basCDVideo::kKinds; ++k) {
        const basCDVideo::KindLayout& l = *basCDVideo::LayoutOf(k);
        const QByteArray tag(l.tag);
        datCategory[k] = AddDataControl(QByteArray("datKategorie" + tag).constData(), l.categoryQuery);
        // Kind 3 reuses the media type control, which the master fields are also built with, and
        // gets no second list of its own.
        datSecond[k] = k == 3 ? datMEDIATyp
                              : AddDataControl(QByteArray("datAuswahl2" + tag).constData(), l.secondQuery);
        datThird[k] = AddDataControl(QByteArray("datAuswahl3" + tag).constData(), l.thirdQuery);
    }

    const moduleframe::Parts frame = BuildFrame({.title = "CD's / Videos / DVD's / Bücher / Datenträger",
                                                 .escape = moduleframe::Escape::OutOfSight});
    lblFormTitle = findChild<QLabel*>(QStringLiteral("lblFormTitle"));
    // The bar's lend button lends the shown medium.
    QPushButton* lend = moduleframe::FlatButton(button(QStringLiteral("SoftBttn1"), ""), "V",
                                                "Markierten Titel verleihen");
    frame.own->addWidget(lend);
    onClick(lend, &frmCDVideo::cmdDiesenTitelVerleihen_Click);
    // Elements in braces are evaluated in the order written, so the overview page, and with it
    // m_list, is built before the pages after it.
    AddPages({{buildOverviewPage(), "Übersicht"}, {buildMasterPage(), "Stammdaten"},
              {buildLendingPage(), "Verleihdaten"}, {buildTablesPage(), "Tabellen"}, {buildMediaPage(), "Multimedia"},
              {buildReportsPage(), "Auswertungen"}});
    // Text2/Text3: a CD's interpret and producer, kept outside the pages.
    auto* hidden = new QWidget(this);
    // The boxes are never shown but stay bound, so their text follows the current record. Being
    // children of the form, they are deleted with it.
    hidden->hide();
    auto* interpret = named(new QLineEdit(hidden), QStringLiteral("Text2"));
    auto* producer = named(new QLineEdit(hidden), QStringLiteral("Text3"));
    auto* kindBox = named(new QLineEdit(hidden), QStringLiteral("txtEintragTypNummer"));
    m_datPando->bind({{interpret, "VerlagInterpretDarsteller"}, {producer, "AutorKomponistHerstellerRegie"},
                      {kindBox, "EintragTypNummer"}});
    // Both calls need the pages and the hidden boxes, so they stay at the end.
    basCDVideo::ApplyLeaveChecks(*this);
    connectHandlers();
}

// Builds the selection list over m_datPando with a category column for each of several kinds. The
// choices come last, because buildChoices places its widgets in the grid of m_list.
QWidget* frmCDVideo::buildOverviewPage()
{
    auto* page = new QWidget;
    m_list = new SelectionPage(page, m_datPando, overview(), {
        .columns = {{"Titel", "Titel", 2415}, {"CDKategorien", "CDKategorien", 2130},
                    {"BuchKategorien", "BuchKategorien", 2175}, {"MediaKategorien", "MediaKategorien", 2145},
                    {"MCKategorie", "MCKategorie", 2160}, {"Titel2", "Titel2", 2130}},
        .allQuery = "qryCDAV_PandoCompletti"});
    // The callback asks for kind() when it is called, not now, so the parameter carries the kind
    // chosen at that moment.
    m_list->setAlsoApply([this] { return QList<SelectionState::Parameter>{{"SelectedCDAVTyp", kind()}}; });
    m_list->showAllBox()->setChecked(true);
    buildChoices();
    return page;
}

// The four lists and the title search of the "Auswahl" frame, and the kind
// options; what they hold follows the kind (SetupMediaType).
void frmCDVideo::buildChoices()
{
    QGridLayout* g = m_list->choices();
    // Continues below the rows the selection page already has. From a first free row r, the four
    // lists take r to r+7 with label and box, the search label r+8, the search box and its button
    // share r+9, and the kind options start at r+10.
    int row = g->rowCount();
    auto list = [&](const char* label, const char* name, const char* text) {
        g->addWidget(named(new QLabel(QString::fromUtf8(text)), QString::fromLatin1(label)), row++, 0, 1, 4);
        auto* combo = named(new ComboBox, QString::fromLatin1(name));
        g->addWidget(combo, row++, 0, 1, 4);
        // The combo pointer is captured by value, since the local variable is gone when the click
        // arrives. One handler serves all four lists and learns from it which one was used.
        connect(combo, &ComboBox::Click, this, [this, combo] { pickChosen(combo); });
        return combo;
    };
    cboAuswahlKategorie = list("lblAuswahl1", "cboAuswahlKategorie", "Kategorien");
    cboAuswahlInterpretTitelTypenVerlage = list("lblAuswahl2", "cboAuswahlInterpretTitelTypenVerlage", "");
    cboAuswahlHerstKomponRegieAutor = list("lblAuswahl3", "cboAuswahlHerstKomponRegieAutor", "");
    cboAuswahlAufbewahrungsOrte = list("lblAuswahl4", "cboAuswahlAufbewahrungsOrte", "Aufbewahrungsorte");
    g->addWidget(named(new QLabel(QStringLiteral("Titelsuche")), QStringLiteral("lblAuswahlFreitext")), row++, 0, 1, 4);
    txtAuswahlFreitextSuche = edit(QStringLiteral("txtAuswahlFreitextSuche"));
    QPushButton* search = button(QStringLiteral("cmdAuswahlFreitextSuche"), "Suche");
    g->addWidget(txtAuswahlFreitextSuche, row, 0, 1, 3);
    g->addWidget(search, row++, 3);
    onClick(search, &frmCDVideo::cmdAuswahlFreitextSuche_Click);
    // textEdited fires when the user types, not on setText, so clearing the box from code does not
    // trigger this reset again.
    connect(txtAuswahlFreitextSuche, &QLineEdit::textEdited, this, [this] { resetChoices(nullptr, false); });
    const char* kinds[] = {"CD's", "Videocassetten", "DVD's", "Andere Datenträger", "Bücher"};
    for (int k = 0; k < basCDVideo::kKinds; ++k) {
        auto* option = named(new QRadioButton(QString::fromUtf8(kinds[k])),
                             QStringLiteral("optCDAudioVideo_%1").arg(k));
        // Kind 0, the CDs, is preselected. This emits no clicked signal, so the kind handler does
        // not run while the page is still being built.
        option->setChecked(k == 0);
        g->addWidget(option, row++, 0, 1, 4);
        connect(option, &QRadioButton::clicked, this, [this] { optCDAudioVideo_Click(); });
    }
    g->addWidget(standardpages::LinksButton(*overview(), 9), row++, 0, 1, 4);
    // "Alle zeigen" ticked forgets the lists and the search text.
    connect(m_list->showAllBox(), &QCheckBox::clicked, this, [this](bool on) {
        // Unticking the box does nothing here; the choices are cleared on ticking alone.
        if (on)
            resetChoices(nullptr, true);
    });
}

QWidget* frmCDVideo::buildMasterPage()
{
    auto* page = new QWidget;
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(4, 2, 4, 2);
    // Builds one frame per kind into the same column and hides them all. Hidden widgets take no
    // room in a layout, so a single frame made visible gets the full height.
    for (int k = 0; k < basCDVideo::kKinds; ++k) {
        QWidget* frame = buildMasterFrame(k);
        frame->hide();
        box->addWidget(frame, 1);
    }
    return page;
}

// Assembles the field table of one kind from shared rows, the kind's own rows and shared rows
// again, then builds and binds it in one go. The widgets that other code needs are kept in
// m_masterFrames, m_titles and m_bookDates.
QWidget* frmCDVideo::buildMasterFrame(int kind)
{
    static const char* const captions[] = {"CD-Stammdaten", "Video-Stammdaten", "DVD-Stammdaten",
                                           "Datenträger-Stammdaten", "Buch-Stammdaten"};
    const basCDVideo::KindLayout& l = *basCDVideo::LayoutOf(kind);
    auto* frame = named(new QGroupBox(QString::fromUtf8(captions[kind])), QString::fromLatin1(l.masterFrame));
    m_masterFrames[kind] = frame;
    // The title runs across the frame; the contents list stands beside the
    // other fields, so that a long title is not cut to half the frame.
    auto* fields = new QGridLayout(frame);
    const QString tag = QString::fromLatin1(l.tag);
    const QString title = QStringLiteral("txtDefaultFeld_%1").arg(kind);
    // Held in named arrays so that the pointers from constData() stay valid until fieldpage::build
    // has used the table; temporaries would be gone by then.
    const QByteArray titleName = title.toLatin1();
    const QByteArray category = QStringLiteral("cbo%1Kategorie").arg(tag).toLatin1();
    const QByteArray place = QStringLiteral("cboAufbewahrungsort%1").arg(tag).toLatin1();
    // These columns hold the IDs stored in the medium's record, one per kind, while the lookup
    // shows the matching text.
    static const char* const categoryFields[] = {"CDKategorieID", "VideoKategorieID", "MCKategorieID",
                                                 "MediaKategorieID", "BuchKategorieID"};
    static const char* const placeFields[] = {"AufbewahrungsortIDCD", "AufbewahrungsortIDVideo",
                                              "AufbewahrungsortIDMC", "AufbewahrungsortIDMedia",
                                              "AufbewahrungsortIDBuch"};
    static const char* const notes[] = {"Text1", "Text13", "Text16", "Text15", "Text14"};
    QList<fieldpage::Field> table = {
        {.caption = "Titel", .name = titleName.constData(), .field = "Titel", .row = 0,
         .span = l.contentsFrame ? 2 : 1, .maxLength = 0},
        {.caption = "Kategorie", .name = category.constData(), .kind = Kind::Lookup, .field = categoryFields[kind],
         .row = 1, .lookup = {datCategory[kind], l.categoryShown, l.categoryKey}},
    };
    // The rows appended below take the table size as their row number, so the kind's fields must
    // fill the rows from 2 on without gaps. With three of them the size is 5: the storage place
    // goes to row 5 and the notes to row 6.
    table += basCDVideo::KindFields(kind, datMEDIATyp, datFormatBuch);
    table.append({.caption = "Aufbewahrungsort", .name = place.constData(), .kind = Kind::Lookup,
                  .field = placeFields[kind], .row = int(table.size()),
                  .lookup = {datAufbewahrungCD, "CDAVAufbewahrungsort", "CDAVAufbewahrungsortID"}});
    table.append({.caption = "Notizen", .name = notes[kind], .kind = Kind::Memo, .field = "Notizen",
                  .row = int(table.size())});
    // Fills in keys where a field brought none and leaves given ones alone. It has to run before
    // build, which takes the finished table.
    for (fieldpage::Field& f : table)
        if (f.keys.isEmpty())
            f.keys = KeysOf(f.name);
    const fieldpage::Controls c = fieldpage::build(fields, m_datPando, table);
    fields->setColumnStretch(1, 2);
    // The last row is the notes field, which gets the spare height.
    fields->setRowStretch(int(table.size()) - 1, 1);
    // The video's two times carry their unit behind the box.
    for (const auto& [box, unit] : {std::pair{"txtVideoStartzeit", "[h., min.]"}, std::pair{"txtVideoSpieldauer", "Minuten"}})
        if (QWidget* w = c[QString::fromLatin1(box)]) {
            // The grid is asked where the box stands, so the label follows if the rows change. A
            // box in column 1 that spans one column gets its unit in column 2. Kinds without these
            // boxes are skipped by the null test.
            int row = 0, column = 0, rows = 0, columns = 0;
            fields->getItemPosition(fields->indexOf(w), &row, &column, &rows, &columns);
            fields->addWidget(new QLabel(QString::fromUtf8(unit)), row, column + columns);
        }
    if (l.contentsFrame) {
        // Starts below the title and covers the remaining rows: a table of seven fields gives rows
        // 1 to 6, in columns 2 and 3.
        fields->addWidget(buildContents(kind, frame), 1, 2, int(table.size()) - 1, 2);
        fields->setColumnStretch(3, 3);
    }
    // buildMasterPage runs through the kinds from 0 upwards, so the position in m_titles equals
    // the kind.
    m_titles.append(c.get<QLineEdit>(title));
    // Books alone have the two date pickers, so m_bookDates holds those of kind 4 in the order
    // named here.
    if (kind == 4)
        for (const char* picker : {"DTPicker1", "DTPicker2"})
            m_bookDates.append(c.get<DTPicker>(QString::fromLatin1(picker)));
    return frame;
}

QWidget* frmCDVideo::buildMediaPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    auto* frame = named(new QGroupBox(QStringLiteral("Ausgewählte CD")), QStringLiteral("fraMultimedia"));
    auto* inner = new QHBoxLayout(frame);
    auto* shown = new QGridLayout;
    inner->addLayout(shown, 1);
    // Shows the title of the current medium through m_datPando, so it changes along with the
    // master page.
    fieldpage::build(shown, m_datPando, {{.caption = "Titel", .name = "txtName2", .field = "Titel", .row = 0,
                                          .maxLength = 0}});
    shown->setRowStretch(1, 1);
    outer->addWidget(frame, 1);
    m_media = standardpages::BuildMediaPanel(frame, inner, m_datPando, overview(),
                                             {"Bilder", "&Bild zeigen ...", "B&ild bearbeiten ...",
                                              "Bild von &Festplatte einlesen ...", "Bild mit &Scanner einscannen ..."});
    // The panel is built by shared code, so its group boxes are named afterwards, through the
    // parent of a button inside. If that parent is no group box, the cast gives null and the name
    // is left out.
    if (auto* picture = qobject_cast<QGroupBox*>(m_media.showPicture->parentWidget()))
        picture->setObjectName(QStringLiteral("fraMultiBilder"));
    if (auto* sound = qobject_cast<QGroupBox*>(m_media.playSound->parentWidget()))
        sound->setObjectName(QStringLiteral("fraMultiSound"));
    return page;
}

// Offers the lookup tables for editing, each entry pairing a caption with a table and its column,
// split by a space. The storage places are one table listed under all five kinds, so a change made
// under one shows up under the others.
QWidget* frmCDVideo::buildTablesPage()
{
    const char* const places = "tblCDAVAufbewahrungsort CDAVAufbewahrungsort";
    return standardpages::TablesPage(*this, *overview(),
                                     {{"CD's: Kategorien", "tblCDKategorien CDKategorien"},
                                      {"CD's: Aufbewahrungsorte", places},
                                      {"Videos: Kategorien", "tblVIDEOKategorien VideoKategorie"},
                                      {"Videos: Aufbewahrungsorte", places},
                                      {"DVD's: Kategorien", "tblMCKategorie MCKategorie"},
                                      {"DVD's: Aufbewahrungsorte", places},
                                      {"Andere Datenträger: Kategorien", "tblMEDIAKategorie MEDIAKategorien"},
                                      {"Andere Datenträger: Typen", "tblMediaTypen MediaTypen"},
                                      {"Andere Datenträger: Aufbewahrungsorte", places},
                                      {"Bücher: Kategorien", "tblBuchkategorie BuchKategorien"},
                                      {"Bücher: Formate", "tblBuchformat BuchFormat"},
                                      {"Bücher: Aufbewahrungsorte", places}});
}

// Drops the checked flag of the signal so that handlers without parameters can be connected. With
// the form as context, Qt ends the connection when the form is destroyed.
void frmCDVideo::onClick(QAbstractButton* button, void (frmCDVideo::*handler)())
{
    connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
}
