#include "modules/trips/frmReise.h"

#include "modules/trips/basReise.h"

#include "services/AmountBox.h"
#include "services/ModuleFormControls.h"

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

using namespace formcontrols;

frmReise::frmReise(OverviewSource& overview) : ModuleFormBase(modules::Area::Reise, overview)
{
    setObjectName(QStringLiteral("frmReise"));
    SetCaption(QStringLiteral("Reisearchiv"));

    m_datPando = AddDataControl("datPando", "qryReiseziel");
    datInfoQuelle = AddDataControl("datInfoQuelle", "qryReiseQuelleDistinct");
    datLand = AddDataControl("datLand", "qryReiseland");
    datUrlaubsArt = AddDataControl("datUrlaubsArt", "qryUrlaubsart");
    datReiseArt = AddDataControl("datReiseArt", "qryReiseArt");
    datHotelLeistung = AddDataControl("datHotelLeistung", "qryHotelLeistung");
    datReiseBewertung = AddDataControl("datReiseBewertung", "qryReiseBewertungen");
    datInfoQuelleAdressen = AddDataControl("datInfoQuelleAdressen", "qryAdressen");

    buildFrame();
    connectHandlers();
}

frmReise::~frmReise() = default;

void frmReise::buildFrame()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    lblFormTitle = named(new QLabel(QStringLiteral("Reisearchiv")), QStringLiteral("lblFormTitle"));
    lblFormTitle->hide();
    bar->addStretch();
    PlaceRecordButtons(bar, 300, 300);
    m_imgLOGO = named(new QLabel(this), QStringLiteral("imgLOGO"));
    m_imgLOGO->hide();
    // The close button lies outside the visible area: Esc closes the form.
    cmdEscape->setText(QStringLiteral("Zurueck"));
    cmdEscape->setParent(this);
    cmdEscape->setGeometry(twips(9360), 0, twips(900), twips(300));
    SetCancelButton(cmdEscape);
    layout->addLayout(bar);

    m_tabs = named(new SSTab(this), QStringLiteral("SSTab1"));
    // Six captions side by side in the module form's width.
    m_tabs->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; border: 1px solid #a0a0a0; "
                                         "border-bottom: none; background: #e4e4e4; margin-right: 1px; } "
                                         "QTabBar::tab:selected { background: white; }"));
    m_tabs->addTab(buildListPage(), QStringLiteral("Übersicht"));
    m_tabs->addTab(buildMasterPage(), QStringLiteral("Stammdaten"));
    m_tabs->addTab(buildCostsPage(), QStringLiteral("Kosten"));
    m_tabs->addTab(buildCommentsPage(), QStringLiteral("Beschreibungen"));
    m_tabs->addTab(buildTablesPage(), QStringLiteral("Tabellen"));
    m_tabs->addTab(buildMediaPage(), QStringLiteral("Multimedia"));
    m_tabs->addTab(buildReportsPage(), QStringLiteral("Auswertungen"));
    layout->addWidget(m_tabs, 1);
}

// The form's own trip list with its selection: kept for its rules, never
// shown (the form hides the page when it loads).
QWidget* frmReise::buildListPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    auto* frame = named(new QGroupBox(QStringLiteral("Übersicht")), QStringLiteral("fraOverview"));
    outer->addWidget(frame);
    auto* g = new QGridLayout(frame);
    dbgrdUebersicht = named(new DBGrid, QStringLiteral("dbgrdUebersicht"));
    dbgrdUebersicht->setDataSource(m_datPando);
    const struct { const char* caption; const char* field; int width; } columns[] = {
        {"Titel", "Titel", 1500}, {"Reiseziel", "Reiseziel", 1300}, {"Land", "Reiseland", 1100}};
    for (int i = 0; i < 3; ++i) {
        DBGridColumn& column = dbgrdUebersicht->Columns().Add(i);
        column.setCaption(QString::fromUtf8(columns[i].caption));
        column.setDataField(QString::fromLatin1(columns[i].field));
        column.setWidth(columns[i].width);
    }
    dbgrdUebersicht->setAllowUpdate(false);
    cmdKillRecordset = button(QStringLiteral("cmdKillRecordset"), "Löschen");
    cmdExportRecordset = button(QStringLiteral("cmdExportRecordset"), "&Exportieren");
    g->addWidget(dbgrdUebersicht, 0, 0, 1, 2);
    g->addWidget(cmdKillRecordset, 1, 0);
    g->addWidget(cmdExportRecordset, 1, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);

    auto* choice = named(new QGroupBox(QStringLiteral("Auswahl")), QStringLiteral("fraAuswahl"));
    auto* c = new QGridLayout(choice);
    c->setVerticalSpacing(2);
    const auto list = [&](const char* name, const char* label, int row) {
        auto* box = named(new ComboBox, QString::fromLatin1(name));
        box->setMinimumContentsLength(14);
        c->addWidget(caption(label), row, 0, 1, 2);
        c->addWidget(box, row + 1, 0, 1, 2);
        return box;
    };
    cboUrlaubsArt = list("cboUrlaubsArt", "Urlaubsart", 0);
    cboAuswahlLand = list("cboAuswahlLand", "Land", 2);
    cboReiseArt = list("cboReiseArt", "Reiseart", 4);
    cboInfoQuelle = list("cboInfoQuelle", "Informationsquelle", 6);
    chkNochNichtGebucht = named(new QCheckBox(QStringLiteral("Noch nicht gebuchte Reisen")),
                                QStringLiteral("chkNochNichtGebucht"));
    c->addWidget(chkNochNichtGebucht, 8, 0, 1, 2);
    chkAuswahlAlle = named(new QCheckBox(QStringLiteral("&Alle zeigen")), QStringLiteral("chkAuswahlAlle"));
    chkAuswahlAlle->setChecked(true);
    cmdLinkMananger = button(QStringLiteral("cmdLinkMananger"), "Internet Links");
    c->addWidget(chkAuswahlAlle, 9, 0);
    c->addWidget(cmdLinkMananger, 9, 1);
    c->setRowStretch(10, 1);
    g->addWidget(choice, 0, 2, 2, 1);

    QWidget::setTabOrder(dbgrdUebersicht, cboUrlaubsArt);
    QWidget::setTabOrder(cboUrlaubsArt, cboAuswahlLand);
    QWidget::setTabOrder(cboAuswahlLand, cboReiseArt);
    QWidget::setTabOrder(cboReiseArt, cboInfoQuelle);
    QWidget::setTabOrder(cboInfoQuelle, chkNochNichtGebucht);
    QWidget::setTabOrder(chkNochNichtGebucht, chkAuswahlAlle);
    QWidget::setTabOrder(chkAuswahlAlle, cmdLinkMananger);
    return page;
}

QWidget* frmReise::buildMasterPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    auto* frame = named(new QGroupBox(QStringLiteral("Reiseziel")), QStringLiteral("fraStamm"));
    outer->addWidget(frame);
    auto* g = new QGridLayout(frame);
    g->setVerticalSpacing(2);

    m_txtDefaultFeld = edit(QStringLiteral("txtDefaultFeld"));
    cboQuelle = lookupCombo(QStringLiteral("cboQuelle"), datInfoQuelleAdressen, "Nachname", "Nachname");
    cboQuelle->setEditable(true);
    txtReiseziel = edit(QStringLiteral("txtReiseziel"));
    DBCombo2 = lookupCombo(QStringLiteral("DBCombo2"), datLand, "Reiseland", "ReiselandID");
    DBCombo3 = lookupCombo(QStringLiteral("DBCombo3"), datUrlaubsArt, "Urlaubsart", "UrlaubsartID");
    DBCombo4 = lookupCombo(QStringLiteral("DBCombo4"), datReiseArt, "Reiseart", "ReiseartID");
    cmdReiseDoku = button(QStringLiteral("cmdReiseDoku"), "Dokumentation...");

    g->addWidget(caption("Titel"), 0, 0);
    g->addWidget(m_txtDefaultFeld, 0, 1, 1, 3);
    const struct { const char* text; QWidget* box; } left[] = {{"Informationsquelle", cboQuelle},
                                                               {"Reiseziel", txtReiseziel},
                                                               {"Land", DBCombo2},
                                                               {"Urlaubsart", DBCombo3},
                                                               {"Reiseart", DBCombo4}};
    int row = 1;
    for (const auto& l : left) {
        g->addWidget(caption(l.text), row, 0);
        g->addWidget(l.box, row++, 1);
    }
    g->addWidget(cmdReiseDoku, row, 0, 1, 2, Qt::AlignLeft);
    g->setRowStretch(row + 1, 1);

    auto* booking = named(new QGroupBox(QStringLiteral("Buchungsdaten")), QStringLiteral("fraStammBuchung"));
    auto* b = new QGridLayout(booking);
    b->setVerticalSpacing(1);
    txtGebuchtBei = edit(QStringLiteral("txtGebuchtBei"));
    DTPicker1 = named(new DTPicker, QStringLiteral("DTPicker1"));
    txtReiseVeranstalter = edit(QStringLiteral("txtReiseVeranstalter"));
    txtVersicherung = edit(QStringLiteral("txtVersicherung"));
    txtUnterkunftBuchung = edit(QStringLiteral("txtUnterkunftBuchung"));
    DBCombo5 = lookupCombo(QStringLiteral("DBCombo5"), datHotelLeistung, "HotelLeistung", "HotelLeistungID");
    DTPicker2 = named(new DTPicker, QStringLiteral("DTPicker2"));
    DTPicker3 = named(new DTPicker, QStringLiteral("DTPicker3"));
    for (DTPicker* picker : {DTPicker1, DTPicker2, DTPicker3})
        picker->setCheckBox(true);
    txtDauer = edit(QStringLiteral("txtDauer"));
    const struct { const char* text; QWidget* box; } right[] = {
        {"Gebucht bei", txtGebuchtBei}, {"Gebucht am", DTPicker1}, {"Reiseveranstalter", txtReiseVeranstalter},
        {"Reiseversicherung", txtVersicherung}, {"Unterkunft", txtUnterkunftBuchung},
        {"Leistungen des Hotels", DBCombo5}, {"Anreise", DTPicker2}, {"Abreise", DTPicker3}};
    row = 0;
    for (const auto& r : right) {
        b->addWidget(caption(r.text), row, 0);
        b->addWidget(r.box, row++, 1, 1, 2);
    }
    b->addWidget(caption("Dauer"), row, 0);
    b->addWidget(txtDauer, row, 1);
    b->addWidget(caption("Tage"), row, 2);
    g->addWidget(booking, 1, 2, 7, 2);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 3);
    auto* contact = named(new QPushButton(QStringLiteral("Ansprechpartner..."), frame),
                          QStringLiteral("cmdAnsprechpartner"));
    contact->hide();

    const struct { QWidget* widget; const char* field; } bound[] = {
        {m_txtDefaultFeld, "Titel"}, {cboQuelle, "Informationsquelle"}, {txtReiseziel, "Reiseziel"},
        {DBCombo2, "LandID"}, {DBCombo3, "UrlaubsartID"}, {DBCombo4, "ReiseartID"}, {txtGebuchtBei, "GebuchtBei"},
        {DTPicker1, "GebuchtAm"}, {txtReiseVeranstalter, "Veranstalter"}, {txtVersicherung, "Versicherung"},
        {txtUnterkunftBuchung, "Unterkunft"}, {DBCombo5, "HotelLeistungenID"}, {DTPicker2, "Anreise"},
        {DTPicker3, "Abreise"}, {txtDauer, "Dauer"}};
    for (const auto& bd : bound)
        m_datPando->bind(bd.widget, QString::fromLatin1(bd.field));
    return page;
}

QWidget* frmReise::buildCostsPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    auto* frame = named(new QGroupBox(QStringLiteral("Aufwendungen")), QStringLiteral("fraAufwendungen"));
    outer->addWidget(frame);
    auto* g = new QGridLayout(frame);
    auto amount = [](const char* name) {
        auto* box = named(new AmountBox, QString::fromLatin1(name));
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(twips(1335));
        return box;
    };
    txtPauschalpreis = amount("txtPauschalpreis");
    txtFahrtkosten = amount("txtFahrtkosten");
    txtUnterkunft = amount("txtUnterkunft");
    txtVergnuegen = amount("txtVergnuegen");
    txtVersicherungen = amount("txtVersicherungen");
    txtAusruest = amount("txtAusruest");
    txtVerpflegung = amount("txtVerpflegung");
    txtSonstiges = amount("txtSonstiges");
    const char* labels[8] = {"Pauschalpreis", "Fahrtkosten", "Unterkunft", "Vergnügen",
                             "Versicherungen", "Ausrüstung", "Verpflegung", "Sonstiges"};
    const QList<AmountBox*> boxes = amountBoxes();
    // Left column first, then the right one, as the tab order runs.
    for (int i = 0; i < 8; ++i) {
        const int column = (i / 4) * 2;
        g->addWidget(caption(labels[i]), i % 4, column);
        g->addWidget(boxes[i], i % 4, column + 1);
        m_datPando->bind(boxes[i], basReise::CostFields()[i]);
    }
    txtGesamtkosten = edit(QStringLiteral("txtGesamtkosten"));
    txtGesamtkosten->setReadOnly(true);
    txtGesamtkosten->setAlignment(Qt::AlignRight);
    txtGesamtkosten->setFixedWidth(twips(2415));
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(caption("Gesamtkosten dieser Reise"));
    total->addWidget(txtGesamtkosten);
    g->addLayout(total, 4, 0, 1, 4);
    cmdGeplanteZahlung = button(QStringLiteral("cmdGeplanteZahlung"), "Haushaltsbuch");
    g->addWidget(cmdGeplanteZahlung, 5, 3);
    g->setRowStretch(6, 1);
    return page;
}

QWidget* frmReise::buildCommentsPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    auto* frame = named(new QGroupBox(QStringLiteral("Kommentare zu dieser Reise")), QStringLiteral("fraKommentar"));
    outer->addWidget(frame);
    auto* g = new QGridLayout(frame);
    struct Block { const char* title; const char* box; const char* zoom; const char* rating; const char* field;
                   const char* ratingField; QPlainTextEdit** text; QPushButton** button; DBCombo** combo; };
    const Block blocks[4] = {
        {"An- und Abreise", "txtAnUndAbreise", "cmdReiseNotiz", "cboAnAbreiseBewertung", "AnUndAbreise",
         "AnUndAbReiseBewertungID", &txtAnUndAbreise, &cmdReiseNotiz, &cboAnAbreiseBewertung},
        {"Reiseziel / Land / Umgebung", "txtReisezielLandUmgebung", "cmdZielNotiz", "cboReiseZielBewertung",
         "ZielLandUmgebung", "ZielLandUmgebungBewertungID", &txtReisezielLandUmgebung, &cmdZielNotiz,
         &cboReiseZielBewertung},
        {"Unterkunft / Verpflegung", "txtUnterkunftVerpflegung", "cmdUnterkunftNotiz", "cboUnterkunftBewertung",
         "UnterkunftVerpflegung", "UnterkunftVerpflegungBewertungID", &txtUnterkunftVerpflegung,
         &cmdUnterkunftNotiz, &cboUnterkunftBewertung},
        {"Sonstiges", "txtSonstiges2", "cmdSonst2Notiz", "cboSonstigesBewertung", "Sonstiges2",
         "Sonstiges2BewertungID", &txtSonstiges2, &cmdSonst2Notiz, &cboSonstigesBewertung}};
    for (int i = 0; i < 4; ++i) {
        const Block& b = blocks[i];
        auto* box = new QGroupBox(QString::fromUtf8(b.title));
        auto* l = new QGridLayout(box);
        l->setVerticalSpacing(1);
        *b.text = named(new QPlainTextEdit, QString::fromLatin1(b.box));
        (*b.text)->setTabChangesFocus(true);
        *b.button = button(QString::fromLatin1(b.zoom), "Zoom ...");
        *b.combo = lookupCombo(QString::fromLatin1(b.rating), datReiseBewertung, "ReiseBewertung", "ReiseBewertungID");
        // The comment beside its button and rating, so two blocks fit side by side.
        l->addWidget(*b.text, 0, 0, 4, 1);
        l->addWidget(*b.button, 0, 1);
        l->addWidget(caption("Bewertung"), 1, 1);
        l->addWidget(*b.combo, 2, 1);
        l->setRowStretch(3, 1);
        l->setColumnStretch(0, 1);
        g->addWidget(box, i / 2, i % 2);
        m_datPando->bind(*b.text, QString::fromLatin1(b.field));
        m_datPando->bind(*b.combo, QString::fromLatin1(b.ratingField));
    }
    cboGesamtBewertung = lookupCombo(QStringLiteral("cboGesamtBewertung"), datReiseBewertung, "ReiseBewertung",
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
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* frame = named(new QGroupBox(QStringLiteral("Tabellenverwaltung")), QStringLiteral("fraTabellen"));
    auto* f = new QVBoxLayout(frame);
    const char* tables[6] = {"Urlaubsarten", "Länder", "Reisearten", "Hotelleistungen", "Bewertungen",
                             "Aufbewahrungsorte"};
    for (int i = 0; i < 6; ++i) {
        auto* option = named(new QRadioButton(QString::fromUtf8(tables[i])),
                             QStringLiteral("optTabellenVerwaltung_%1").arg(i));
        optTabellenVerwaltung.set(i, option);
        f->addWidget(option);
    }
    optTabellenVerwaltung(0)->setChecked(true);
    cmdTabellenEditor = button(QStringLiteral("cmdTabellenEditor"), "Tabelle &verwalten...");
    f->addWidget(cmdTabellenEditor, 0, Qt::AlignHCenter);
    outer->addWidget(frame);
    outer->addStretch();
    return page;
}

QWidget* frmReise::buildMediaPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* chosen = named(new QGroupBox(QStringLiteral("Ausgewählte Reise")), QStringLiteral("fraMultiMedia"));
    auto* c = new QGridLayout(chosen);
    c->setVerticalSpacing(2);
    txtMultimediaTitel = edit(QStringLiteral("txtMultimediaTitel"));
    Text8 = edit(QStringLiteral("Text8"));
    Text1 = edit(QStringLiteral("Text1"));
    for (QLineEdit* shown : {txtMultimediaTitel, Text8, Text1})
        shown->setReadOnly(true);
    c->addWidget(caption("Titel"), 0, 0);
    c->addWidget(txtMultimediaTitel, 0, 1);
    c->addWidget(caption("Reiseziel"), 1, 0);
    c->addWidget(Text8, 1, 1);
    c->addWidget(caption("Land"), 2, 0);
    c->addWidget(Text1, 2, 1);
    cmdBildarchiv = button(QStringLiteral("cmdBildarchiv"), "Bildarchiv ...");
    cmdVideoArchiv = button(QStringLiteral("cmdVideoArchiv"), "Videoarchiv ...");
    c->addWidget(cmdBildarchiv, 3, 0, 1, 2);
    c->addWidget(cmdVideoArchiv, 4, 0, 1, 2);
    cmdAddMultiplePictures = named(new QPushButton(QStringLiteral("Mehrere Bilder einlesen.."), chosen),
                                   QStringLiteral("cmdAddMultiplePictures"));
    cmdAddMultiplePictures->hide();
    txtPfadZurWav = named(new QLineEdit(chosen), QStringLiteral("txtPfadZurWav"));
    txtPfadZurWav->hide();
    auto* sounds = named(new QGroupBox(QStringLiteral("Mein Kommentar zu dieser Reise")), QStringLiteral("fraSounds"));
    auto* s = new QVBoxLayout(sounds);
    cmdKlangAbspielen = button(QStringLiteral("cmdKlangAbspielen"), "Spracheingabe abs&pielen ...");
    cmdKlangVonPlatte = button(QStringLiteral("cmdKlangVonPlatte"), "Spra&cheingabe von Datei übernehmen...");
    cmdKlangAufnehmen = button(QStringLiteral("cmdKlangAufnehmen"), "Spracheingabe auf&nehmen ...");
    for (QPushButton* b : {cmdKlangAbspielen, cmdKlangVonPlatte, cmdKlangAufnehmen})
        s->addWidget(b);
    cmdKlangAbspielen->setEnabled(false);
    c->addWidget(sounds, 0, 2, 5, 1);
    c->setRowStretch(5, 1);
    outer->addWidget(chosen);

    const struct { QWidget* widget; const char* field; } bound[] = {
        {txtMultimediaTitel, "Titel"}, {Text8, "Reiseziel"}, {Text1, "Reiseland"}, {txtPfadZurWav, "PfadZurWav"}};
    for (const auto& b : bound)
        m_datPando->bind(b.widget, QString::fromLatin1(b.field));
    return page;
}

QWidget* frmReise::buildReportsPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* frame = named(new QGroupBox(QStringLiteral("Wählen Sie die gewünschte Liste aus")),
                        QStringLiteral("fraReport"));
    outer->addWidget(frame);
    auto* g = new QGridLayout(frame);
    g->setVerticalSpacing(2);
    const char* lists[7] = {"Meine gesamten Reisen", "Länderliste", "Urlaubsartenliste", "Reiseartenliste",
                            "Beurteilungsliste", "Bildarchiv", "Noch nicht gebuchte Reisen"};
    for (int i = 0; i < 7; ++i)
        optListeNummer.set(i, named(new QRadioButton(QString::fromUtf8(lists[i])),
                                    QStringLiteral("optListeNummer_%1").arg(i)));
    optListeNummer(0)->setChecked(true);
    auto* variant = named(new QGroupBox, QStringLiteral("fraReport1"));
    auto* v = new QVBoxLayout(variant);
    const char* variants[2] = {"Übersicht", "Detail"};
    for (int i = 0; i < 2; ++i) {
        optAlleReisenUebers_Detail.set(i, named(new QRadioButton(QString::fromUtf8(variants[i])),
                                                QStringLiteral("optAlleReisenUebers_Detail_%1").arg(i)));
        v->addWidget(optAlleReisenUebers_Detail(i));
    }
    optAlleReisenUebers_Detail(0)->setChecked(true);
    auto all = [](const char* name) {
        auto* box = named(new QCheckBox(QStringLiteral("Alle")), QString::fromLatin1(name));
        box->setChecked(true);
        box->setEnabled(false);
        return box;
    };
    chkAlleLaender = all("chkAlleLaender");
    chkAlleUrlaubsarten = all("chkAlleUrlaubsarten");
    chkAlleReisearten = all("chkAlleReisearten");
    cboLaenderReport = lookupCombo(QStringLiteral("cboLaenderReport"), datLand, "Reiseland", "ReiselandID");
    cboUrlaubsartReport = lookupCombo(QStringLiteral("cboUrlaubsartReport"), datUrlaubsArt, "Urlaubsart", "UrlaubsartID");
    cboReiseartenReport = lookupCombo(QStringLiteral("cboReiseartenReport"), datReiseArt, "Reiseart", "ReiseartID");
    for (DBCombo* list : {cboLaenderReport, cboUrlaubsartReport, cboReiseartenReport})
        list->setEnabled(false);

    // Two columns; each list's "Alle" box and restriction list lie indented under its option.
    const auto indented = [](QWidget* w) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(twips(360), 0, 0, 0);
        row->addWidget(w);
        return row;
    };
    auto* left = new QVBoxLayout;
    left->addWidget(optListeNummer(0));
    left->addLayout(indented(variant));
    const std::pair<QCheckBox*, DBCombo*> leftPairs[2] = {{chkAlleLaender, cboLaenderReport},
                                                          {chkAlleUrlaubsarten, cboUrlaubsartReport}};
    for (int i = 0; i < 2; ++i) {
        left->addWidget(optListeNummer(i + 1));
        left->addLayout(indented(leftPairs[i].first));
        left->addLayout(indented(leftPairs[i].second));
    }
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(optListeNummer(3));
    right->addLayout(indented(chkAlleReisearten));
    right->addLayout(indented(cboReiseartenReport));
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

QObject* frmReise::imgLOGO()
{
    return m_imgLOGO;
}

QList<AmountBox*> frmReise::amountBoxes() const
{
    return {txtPauschalpreis, txtFahrtkosten, txtUnterkunft, txtVergnuegen,
            txtVersicherungen, txtAusruest,   txtVerpflegung, txtSonstiges};
}
