// frmDepot: the controls, page by page, and their bindings.
#include "modules/depot/frmDepot.h"

#include "services/AmountBox.h"
#include "services/ResumeNext.h"

#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataControlBar.h"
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

template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* caption(const char* text)
{
    return new QLabel(QString::fromUtf8(text));
}

QPushButton* button(const char* name, const char* text)
{
    return named(new QPushButton(QString::fromUtf8(text)), name);
}

QLineEdit* edit(const char* name)
{
    return named(new QLineEdit, name);
}

AmountBox* amount(const char* name)
{
    auto* box = named(new AmountBox, name);
    box->setAlignment(Qt::AlignRight);
    return box;
}

DTPicker* picker(const char* name)
{
    auto* date = named(new DTPicker, name);
    date->setCheckBox(true);   // an empty date shows unticked
    return date;
}

DBCombo* lookup(const char* name, DataControl* rows, const char* listField, const char* boundColumn,
                DBCombo::Style style = DBCombo::DropdownList)
{
    auto* combo = named(new DBCombo, name);
    combo->setComboStyle(style);
    combo->setRowSource(rows);
    combo->setListField(QString::fromLatin1(listField));
    if (boundColumn)
        combo->setBoundColumn(QString::fromLatin1(boundColumn));
    return combo;
}

// A list combo bound to no field: the selection and the reports read its text.
DBCombo* choice(const char* name, DataControl* rows, const char* listField)
{
    return lookup(name, rows, listField, nullptr, DBCombo::DropdownCombo);
}

void columns(DBGrid* grid, std::initializer_list<std::pair<const char*, const char*>> list)
{
    int i = 0;
    for (const auto& [title, field] : list) {
        DBGridColumn& column = grid->Columns().Add(i++);
        column.setCaption(QString::fromUtf8(title));
        column.setDataField(QString::fromLatin1(field));
    }
}

// Label above field, for the dense pages.
void labelled(QGridLayout* grid, int row, int column, const char* text, QWidget* field, int span = 1)
{
    QLabel* label = caption(text);
    label->setFixedHeight(label->fontMetrics().height());   // dense pages: no room above the text
    grid->addWidget(label, row, column, 1, span);
    grid->addWidget(field, row + 1, column, 1, span);
}

// A multi-line note box: Enter starts a new line, Tab moves on.
QPlainTextEdit* notes(const char* name)
{
    auto* box = named(new QPlainTextEdit, name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    box->setMinimumHeight(twips(600));
    return box;
}

// A list of its own (managers, companies): the grid with the list's buttons
// below it at the left; at the right the current entry's fields, label above
// field, two a row, its note box across and the entry's buttons.
QWidget* listPage(DBGrid* grid, std::initializer_list<QPushButton*> listButtons,
                  std::initializer_list<std::pair<const char*, QWidget*>> fields, const char* notesLabel,
                  QPlainTextEdit* notesBox, std::initializer_list<QPushButton*> entryButtons)
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    auto* left = new QVBoxLayout;
    left->addWidget(grid, 1);
    auto* below = new QHBoxLayout;
    for (QPushButton* b : listButtons)
        below->addWidget(b);
    left->addLayout(below);
    outer->addLayout(left, 2);

    auto* g = new QGridLayout;
    g->setVerticalSpacing(0);
    int i = 0;
    for (const auto& [text, field] : fields) {
        labelled(g, (i / 2) * 2, i % 2, text, field);
        ++i;
    }
    const int row = ((i + 1) / 2) * 2;
    labelled(g, row, 0, notesLabel, notesBox, 2);
    g->setRowStretch(row + 1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : entryButtons)
        buttons->addWidget(b);
    g->addLayout(buttons, row + 2, 0, 1, 2);
    outer->addLayout(g, 3);
    return page;
}

} // namespace

frmDepot::frmDepot(OverviewSource& overview) : ModuleFormBase(modules::Area::Depot, overview)
{
    setObjectName(QStringLiteral("frmDepot"));
    SetCaption(QStringLiteral("Depotverwaltung"));

    m_datPando = AddDataControl("datPando", "qryDepot");
    datWertpapierArt = AddDataControl("datWertpapierArt", "qryDepotWertpapierArt");
    datBoersenart = AddDataControl("datBoersenart", "qryDepotBoersenArt");
    datWaehrung = AddDataControl("datWaehrung", "qryWaehrung");
    datBroker2 = AddDataControl("datBroker2", "qryDepotVerwalter");
    datBroker = AddDataControl("datBroker", "qryDepotVerwalter");
    datUnternehmen = AddDataControl("datUnternehmen", "qryDepotUnternehmen");
    datBranche = AddDataControl("datBranche", "qryBranche");
    datTitel = AddDataControl("datTitel", "qryDepot_Titel_DISTINCT");
    datDepot_Nr_DISTINCT = AddDataControl("datDepot_Nr_DISTINCT", "qryDepot_Nr_DISTINCT");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    auto flat = [](QPushButton* b, const char* text, const char* tip) {
        b->setText(QString::fromUtf8(text));
        b->setToolTip(QString::fromUtf8(tip));
        b->setFlat(true);
        b->setFixedSize(twips(420), twips(300));
    };
    flat(sftBtnNew, "+", "Neueintrag");
    flat(sftBtnMovePrev, "◀", "Zum vorigen Eintrag");
    flat(sftBtnMoveNext, "▶", "Zum nächsten Eintrag");
    bar->addWidget(sftBtnNew);
    bar->addWidget(sftBtnMovePrev);
    bar->addWidget(sftBtnMoveNext);
    bar->addStretch();
    m_imgLOGO = named(new QLabel(this), "imgLOGO");
    m_imgLOGO->setFixedSize(twips(300), twips(300));
    m_imgLOGO->setScaledContents(true);
    bar->addWidget(m_imgLOGO);
    cmdEscape->setText(QStringLiteral("Zurueck"));
    SetCancelButton(cmdEscape);
    bar->addWidget(cmdEscape);
    layout->addLayout(bar);

    m_tabs = named(new SSTab(this), "SSTab1");
    // Seven captions side by side in the module form's width.
    m_tabs->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 2px; border: 1px solid #a0a0a0; "
                                         "border-bottom: none; background: #e4e4e4; margin-right: 1px; } "
                                         "QTabBar::tab:selected { background: white; }"));
    m_tabs->addTab(buildOverviewPage(), QStringLiteral("Übersicht"));
    m_tabs->addTab(buildMasterPage(), QStringLiteral("Stammdaten"));
    m_tabs->addTab(buildCompanyPage(), QStringLiteral("Unternehmensinfos"));
    m_tabs->addTab(buildManagerPage(), QStringLiteral("Depotverwalter"));
    m_tabs->addTab(buildTablesPage(), QStringLiteral("Tabellen"));
    m_tabs->addTab(buildMediaPage(), QStringLiteral("Multimedia"));
    m_tabs->addTab(buildReportsPage(), QStringLiteral("Auswertungen"));
    layout->addWidget(m_tabs, 1);
    // The data control's own bar, below the pages at the left.
    datPandoBar = new DataControlBar(m_datPando, this);
    datPandoBar->setFixedWidth(twips(3000));
    layout->addWidget(datPandoBar, 0, Qt::AlignLeft);

    lblFormTitle = named(new QLabel(QStringLiteral("Depotverwaltung"), this), "lblFormTitle");
    lblFormTitle->hide();

    connectHandlers();
    applyKeyRules();
}

QWidget* frmDepot::buildOverviewPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    dbgrdUebersicht = named(new DBGrid, "dbgrdUebersicht");
    dbgrdUebersicht->setDataSource(m_datPando);
    columns(dbgrdUebersicht, {{"Titel", "Titel"}, {"EK-Preis", "KaufPreis"}, {"Akt. Kurs", "AktuellerKurs"},
                              {"Datum", "Kursdatum"}});
    dbgrdUebersicht->Columns()[1].setNumberFormat(QStringLiteral("Currency"));
    dbgrdUebersicht->Columns()[2].setNumberFormat(QStringLiteral("Currency"));
    dbgrdUebersicht->Columns()[3].setNumberFormat(QStringLiteral("Short Date"));
    const int widths[4] = {1500, 1050, 1050, 1000};
    for (int i = 0; i < 4; ++i)
        dbgrdUebersicht->Columns()[i].setWidth(widths[i]);
    left->addWidget(dbgrdUebersicht, 1);
    auto* buttons = new QHBoxLayout;
    cmdExportRecordset = button("cmdExportRecordset", "&Exportieren");
    cmdKillRecordset = button("cmdKillRecordset", "Löschen");
    cmdLinkMananger = button("cmdLinkMananger", "Internet Links");
    buttons->addWidget(cmdExportRecordset);
    buttons->addWidget(cmdKillRecordset);
    buttons->addWidget(cmdLinkMananger);
    left->addLayout(buttons);
    outer->addLayout(left, 3);

    auto* frame = new QGroupBox(QStringLiteral("Auswahl"));
    auto* f = new QGridLayout(frame);
    f->setVerticalSpacing(1);
    cboAuswahlTitel = choice("cboAuswahlTitel", datTitel, "Titel");
    cboAuswahlArt = choice("cboAuswahlArt", datWertpapierArt, "Wertpapierart");
    cboAuswahlKaufboerse = choice("cboAuswahlKaufboerse", datBoersenart, "BoersenArt");
    cboAuswahlDepot = choice("cboAuswahlDepot", datBroker, "Depotverwalter");
    labelled(f, 0, 0, "Titel", cboAuswahlTitel, 2);
    labelled(f, 2, 0, "Wertpapierart", cboAuswahlArt, 2);
    labelled(f, 4, 0, "Kaufbörse", cboAuswahlKaufboerse, 2);
    labelled(f, 6, 0, "Depotverwalter", cboAuswahlDepot, 2);
    chkAuswahlGewinner = named(new QCheckBox(QStringLiteral("Gewinner")), "chkAuswahlGewinner");
    chkAuswahlVerlierer = named(new QCheckBox(QStringLiteral("Verlierer")), "chkAuswahlVerlierer");
    chkAuswahlFaellig = named(new QCheckBox(QStringLiteral("Fällig")), "chkAuswahlFaellig");
    chkAuswahlImDepot = named(new QCheckBox(QStringLiteral("Im Depot")), "chkAuswahlImDepot");
    chkAuswahlAlle = named(new QCheckBox(QStringLiteral("&Alle zeigen")), "chkAuswahlAlle");
    chkAuswahlAlle->setChecked(true);
    // Two boxes a row: the page is as high as the others.
    f->addWidget(chkAuswahlGewinner, 8, 0);
    f->addWidget(chkAuswahlVerlierer, 8, 1);
    f->addWidget(chkAuswahlFaellig, 9, 0);
    f->addWidget(chkAuswahlImDepot, 9, 1);
    f->addWidget(chkAuswahlAlle, 10, 0, 1, 2);
    f->setRowStretch(11, 1);
    outer->addWidget(frame, 2);
    return page;
}

QWidget* frmDepot::buildMasterPage()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    g->setContentsMargins(4, 0, 4, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(0);

    m_txtDefaultFeld = edit("txtDefaultFeld");
    cboWertpapierArt = lookup("cboWertpapierArt", datWertpapierArt, "Wertpapierart", "WertpapierartID");
    cboKaufboerse = lookup("cboKaufboerse", datBoersenart, "BoersenArt", "BoersenArtID");
    txtWKN = edit("txtWKN");
    txtAnzahl = edit("txtAnzahl");
    txtAnzahl->setAlignment(Qt::AlignRight);
    DTPicker2 = picker("DTPicker2");
    txtKaufpreis = amount("txtKaufpreis");
    txtAktuellerKurs = amount("txtAktuellerKurs");
    cboKursboerse = lookup("cboKursboerse", datBoersenart, "BoersenArt", "BoersenArtID");
    cboWaehrung = lookup("cboWaehrung", datWaehrung, "Waehrung", "LandID");
    txt52WHoch = amount("txt52WHoch");
    txtJahreshoch = amount("txtJahreshoch");
    txtGewinnVerlust = edit("txtGewinnVerlust");
    DTPicker1 = picker("DTPicker1");
    txtKurszeit = edit("txtKurszeit");
    txt52WTief = amount("txt52WTief");
    txtJahrestief = amount("txtJahrestief");
    DTPicker3 = picker("DTPicker3");
    DTPicker4 = picker("DTPicker4");
    txtLetzterKurs = amount("txtLetzterKurs");
    DTPicker5 = picker("DTPicker5");
    txtVerkaufspreis = amount("txtVerkaufspreis");
    txtErzielterSaldo = edit("txtErzielterSaldo");
    txtKauflimit = amount("txtKauflimit");
    txtVerkauflimit = amount("txtVerkauflimit");
    txtDepotNr = edit("txtDepotNr");
    cboDepotVerwalter = lookup("cboDepotVerwalter", datBroker2, "Depotverwalter", "DepotverwalterID");
    chkImDepot = named(new QCheckBox(QStringLiteral("im Depot")), "chkImDepot");
    chkVerkauft = named(new QCheckBox(QStringLiteral("verkauft")), "chkVerkauft");
    txtOnlineKursabfrage = edit("txtOnlineKursabfrage");
    cmdOnlineKursabfrage = button("cmdOnlineKursabfrage", "&Kursabfrage aufrufen...");
    cmdCurrencyInput = button("cmdCurrencyInput", "Währungsberechnung...");
    for (QLineEdit* result : {txtGewinnVerlust, txtErzielterSaldo}) {
        result->setAlignment(Qt::AlignRight);
        result->setStyleSheet(QStringLiteral("background: #e0e0e0;"));
    }

    // Four columns, label above field, in the order the fields are read.
    labelled(g, 0, 0, "Titel", m_txtDefaultFeld, 2);
    labelled(g, 0, 2, "Wertpapierart", cboWertpapierArt);
    labelled(g, 0, 3, "Kaufbörse", cboKaufboerse);
    labelled(g, 2, 0, "WKN", txtWKN);
    labelled(g, 2, 1, "Anzahl", txtAnzahl);
    labelled(g, 2, 2, "Kaufdatum", DTPicker2);
    labelled(g, 2, 3, "Kaufpreis", txtKaufpreis);
    labelled(g, 4, 0, "Aktueller Kurs", txtAktuellerKurs);
    labelled(g, 4, 1, "Kursbörse", cboKursboerse);
    labelled(g, 4, 2, "Währung", cboWaehrung);
    labelled(g, 4, 3, "akt.Gewinn/Verlust", txtGewinnVerlust);
    labelled(g, 6, 0, "52 W Hoch", txt52WHoch);
    labelled(g, 6, 1, "Jahreshoch", txtJahreshoch);
    labelled(g, 6, 2, "Kursdatum", DTPicker1);
    labelled(g, 6, 3, "Kurszeit", txtKurszeit);
    labelled(g, 8, 0, "52 W Tief", txt52WTief);
    labelled(g, 8, 1, "Jahrestief", txtJahrestief);
    labelled(g, 8, 2, "Fälligkeitsdatum", DTPicker3);
    labelled(g, 8, 3, "Datum letzter Kurs", DTPicker4);
    labelled(g, 10, 0, "Letzter Kurs", txtLetzterKurs);
    labelled(g, 10, 1, "Verkaufsdatum", DTPicker5);
    labelled(g, 10, 2, "Verkaufspreis", txtVerkaufspreis);
    labelled(g, 10, 3, "Erzielter Gewinn/Verlust", txtErzielterSaldo);
    labelled(g, 12, 0, "Kauflimit", txtKauflimit);
    labelled(g, 12, 1, "Verkauflimit", txtVerkauflimit);
    labelled(g, 12, 2, "Depot-Nr.", txtDepotNr);
    labelled(g, 12, 3, "Depotverwalter", cboDepotVerwalter);
    g->addWidget(caption("Link zur Online-Kursabfrage"), 14, 0, 1, 2, Qt::AlignBottom);
    g->addWidget(chkImDepot, 14, 2);
    g->addWidget(chkVerkauft, 14, 3);
    // Narrow margins: the two buttons fit their columns.
    for (QPushButton* b : {cmdOnlineKursabfrage, cmdCurrencyInput})
        b->setStyleSheet(QStringLiteral("padding: 2px 2px;"));
    g->addWidget(txtOnlineKursabfrage, 15, 0, 1, 2);
    g->addWidget(cmdOnlineKursabfrage, 15, 2);
    g->addWidget(cmdCurrencyInput, 15, 3);
    g->setRowStretch(16, 1);
    for (int c = 0; c < 4; ++c)
        g->setColumnStretch(c, 1);

    m_datPando->bind({
        {m_txtDefaultFeld, "Titel"}, {cboWertpapierArt, "WertpapierartID"}, {cboKaufboerse, "KaufboerseID"},
        {txtWKN, "WKN"}, {txtAnzahl, "Anzahl"}, {DTPicker2, "KaufDatum"}, {txtKaufpreis, "KaufPreis"},
        {txtAktuellerKurs, "AktuellerKurs"}, {cboKursboerse, "KursboerseID"}, {cboWaehrung, "WaehrungLandID"},
        {txt52WHoch, "52WHoch"}, {txtJahreshoch, "Jahreshoch"}, {DTPicker1, "Kursdatum"}, {txtKurszeit, "Kurszeit"},
        {txt52WTief, "52WTief"}, {txtJahrestief, "Jahrestief"}, {DTPicker3, "Faelligkeitsdatum"},
        {DTPicker4, "DatumLetzterKurs"}, {txtLetzterKurs, "LetzterKurs"}, {DTPicker5, "Verkaufsdatum"},
        {txtVerkaufspreis, "Verkaufspreis"}, {txtKauflimit, "Kauflimit"}, {txtVerkauflimit, "Verkauflimit"},
        {txtDepotNr, "DepotNr"}, {cboDepotVerwalter, "DepotverwalterID"}, {chkImDepot, "ImDepot"},
        {chkVerkauft, "Verkauft"}, {txtOnlineKursabfrage, "OnlineKursabfrage"}
    });

    // The focus follows the order in which the fields are read; the
    // conversion button comes last.
    QWidget* previous = nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_txtDefaultFeld, cboWertpapierArt, cboKaufboerse, txtWKN, txtAnzahl, DTPicker2, txtKaufpreis,
             txtAktuellerKurs, cboKursboerse, cboWaehrung, txt52WHoch, txtJahreshoch, txtGewinnVerlust, DTPicker1,
             txtKurszeit, txt52WTief, txtJahrestief, DTPicker3, DTPicker4, txtLetzterKurs, DTPicker5, txtVerkaufspreis,
             txtErzielterSaldo, txtKauflimit, txtVerkauflimit, txtDepotNr, cboDepotVerwalter, chkImDepot, chkVerkauft,
             txtOnlineKursabfrage, cmdOnlineKursabfrage, cmdCurrencyInput}) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    return page;
}

QWidget* frmDepot::buildCompanyPage()
{
    dbgrdUnternehmen = named(new DBGrid, "dbgrdUnternehmen");
    dbgrdUnternehmen->setDataSource(datUnternehmen);
    columns(dbgrdUnternehmen, {{"Unternehmen", "Unternehmen"}, {"Branche", "Branche"}});
    cmdKillUnternehmenRecordset = button("cmdKillUnternehmenRecordset", "Löschen");
    cmdExportUnternehmenRecordset = button("cmdExportUnternehmenRecordset", "Exportieren");
    cmdExportUnternehmenRecordset->setEnabled(false);
    txtUnternehmen = edit("txtUnternehmen");
    cboBranche = lookup("cboBranche", datBranche, "Branche", "BranchenID");
    txtUmsatz = amount("txtUmsatz");
    txtBilanzVolumene = amount("txtBilanzVolumene");
    DTPicker6 = picker("DTPicker6");
    txtDividende = amount("txtDividende");
    Text15 = edit("Text15");
    DTPicker7 = picker("DTPicker7");
    Text11 = edit("Text11");
    Text13 = edit("Text13");
    Text12 = notes("Text12");
    cmdUnternehmenNeu = button("cmdUnternehmenNeu", "Neu");
    cmdUnternehmenLoeschen = button("cmdUnternehmenLoeschen", "Löschen");
    cmdLinkManagerWirtschaft = button("cmdLinkManagerWirtschaft", "Link Manager 'Wirtschaft'");
    QWidget* page = listPage(dbgrdUnternehmen, {cmdKillUnternehmenRecordset, cmdExportUnternehmenRecordset},
                             {{"Unternehmen", txtUnternehmen}, {"Branche", cboBranche}, {"Umsatz", txtUmsatz},
                              {"Bilanzvolumen", txtBilanzVolumene}, {"Bilanzstichtag", DTPicker6},
                              {"Dividende", txtDividende}, {"K-G-Verhältnis", Text15}, {"HV", DTPicker7},
                              {"Produkte", Text11}, {"Unternehmenswebseite", Text13}},
                             "Bemerkung", Text12, {cmdUnternehmenNeu, cmdUnternehmenLoeschen, cmdLinkManagerWirtschaft});
    datUnternehmen->bind({
        {txtUnternehmen, "Unternehmen"}, {cboBranche, "BranchenID"}, {txtUmsatz, "Umsatz"},
        {txtBilanzVolumene, "Bilanzvolumen"}, {DTPicker6, "Bilanzstichtag"}, {txtDividende, "LetzteDividende"},
        {Text15, "KGV"}, {DTPicker7, "JahresHauptversammlung"}, {Text11, "Produkte"},
        {Text13, "UnternehmensWebseite"}, {Text12, "Bemerkungen"}
    });
    return page;
}

QWidget* frmDepot::buildManagerPage()
{
    dbgrdBroker = named(new DBGrid, "dbgrdBroker");
    dbgrdBroker->setDataSource(datBroker);
    columns(dbgrdBroker, {{"Depotverwalter", "Depotverwalter"}, {"Kontakt", "Ansprechpartner"}});
    cmdKillBrokerRecordset = button("cmdKillBrokerRecordset", "Löschen");
    cmdExportBrokerRecordset = button("cmdExportBrokerRecordset", "Exportieren");
    cmdExportBrokerRecordset->setEnabled(false);
    txtBroker = edit("txtBroker");
    Text18 = edit("Text18");
    Text19 = edit("Text19");
    Text21 = edit("Text21");
    Text17 = edit("Text17");
    Text27 = edit("Text27");
    txtURL = edit("txtURL");
    Text29 = edit("Text29");
    Text20 = edit("Text20");
    Text22 = edit("Text22");
    Text26 = notes("Text26");
    cmdNeuBroker = button("cmdNeuBroker", "Neu");
    cmdKillBroker = button("cmdKillBroker", "Löschen");
    cmdURLAufruf = button("cmdURLAufruf", "URL aufrufen");
    QWidget* page = listPage(dbgrdBroker, {cmdKillBrokerRecordset, cmdExportBrokerRecordset},
                             {{"Depotverwalter", txtBroker}, {"Ansprechpartner", Text18}, {"Telefon Büro", Text19},
                              {"Mobiltelefon", Text21}, {"Telefax", Text17}, {"Email", Text27}, {"URL", txtURL},
                              {"WAP Server", Text29}, {"Vertretung", Text20}, {"Vertretung Telefon", Text22}},
                             "Adresse / Bemerkungen", Text26, {cmdNeuBroker, cmdKillBroker, cmdURLAufruf});
    datBroker->bind({
        {txtBroker, "Depotverwalter"}, {Text18, "Ansprechpartner"}, {Text19, "TelefonBuero"},
        {Text21, "TelefonMobil"}, {Text17, "Telefax"}, {Text27, "Email"}, {txtURL, "Internet"},
        {Text29, "WAPServer"}, {Text20, "Vertretung"}, {Text22, "VertretungTelefon"}, {Text26, "Adresse1"}
    });
    return page;
}

QWidget* frmDepot::buildTablesPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Tabellenverwaltung"));
    auto* f = new QVBoxLayout(frame);
    const char* tables[4] = {"Wertpapierart", "Kaufbörse / Kursbörse", "Währung", "Branche"};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(tables[i]));
        option->setObjectName(QStringLiteral("optTabellenVerwaltung_%1").arg(i));
        optTabellenVerwaltung.set(i, option);
        f->addWidget(option);
    }
    optTabellenVerwaltung(0)->setChecked(true);
    cmdTabellenEditor = button("cmdTabellenEditor", "Tabelle &verwalten...");
    f->addWidget(cmdTabellenEditor);
    outer->addWidget(frame);
    outer->addStretch();
    return page;
}

QWidget* frmDepot::buildMediaPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    auto* shown = new QGroupBox(QStringLiteral("Wertpapier"));
    auto* s = new QGridLayout(shown);
    s->setVerticalSpacing(0);
    txtName2 = edit("txtName2");
    Text24 = edit("Text24");
    Text23 = amount("Text23");
    Text25 = edit("Text25");
    labelled(s, 0, 0, "Titel", txtName2);
    labelled(s, 2, 0, "WKN", Text24);
    labelled(s, 4, 0, "Aktueller Kurs", Text23);
    labelled(s, 6, 0, "Kursdatum", Text25);
    s->setRowStretch(8, 1);
    txtPfadZumBild = edit("txtPfadZumBild");
    txtPfadZurWav = edit("txtPfadZurWav");
    txtPfadZumBild->setParent(shown);
    txtPfadZurWav->setParent(shown);
    txtPfadZumBild->hide();
    txtPfadZurWav->hide();
    outer->addWidget(shown, 1);

    auto* right = new QVBoxLayout;
    auto* pictures = new QGroupBox(QStringLiteral("Bild"));
    auto* p = new QVBoxLayout(pictures);
    cmdZeigeBild = button("cmdZeigeBild", "&Bild zeigen ...");
    cmdDruckeBild = button("cmdDruckeBild", "B&ild bearbeiten ...");
    cmdBildvonPlatte = button("cmdBildvonPlatte", "Bild von &Festplatte einlesen ...");
    cmdBildVomScanner = button("cmdBildVomScanner", "Bild mit &Scanner einscannen ...");
    for (QPushButton* b : {cmdZeigeBild, cmdDruckeBild, cmdBildvonPlatte, cmdBildVomScanner})
        p->addWidget(b);
    right->addWidget(pictures);
    auto* comment = new QGroupBox(QStringLiteral("Mein Kommentar"));
    auto* k = new QVBoxLayout(comment);
    cmdKlangAbspielen = button("cmdKlangAbspielen", "Spracheingabe abs&pielen ...");
    cmdKlangVonPlatte = button("cmdKlangVonPlatte", "Spra&cheingabe von Datei übernehmen...");
    cmdKlangAufnehmen = button("cmdKlangAufnehmen", "Spracheingabe auf&nehmen ...");
    for (QPushButton* b : {cmdKlangAbspielen, cmdKlangVonPlatte, cmdKlangAufnehmen})
        k->addWidget(b);
    right->addWidget(comment);
    right->addStretch();
    outer->addLayout(right, 1);
    cmdZeigeBild->setEnabled(false);
    cmdDruckeBild->setEnabled(false);
    cmdKlangAbspielen->setEnabled(false);

    // What the page shows of the security is read only; its fields are
    // edited on "Stammdaten".
    for (QLineEdit* box : {txtName2, Text24, static_cast<QLineEdit*>(Text23), Text25})
        box->setReadOnly(true);
    m_datPando->bind({
        {txtName2, "Titel"}, {Text24, "WKN"}, {Text23, "AktuellerKurs"}, {Text25, "Kursdatum"},
        {txtPfadZumBild, "PfadZumBild"}, {txtPfadZurWav, "PfadZurWav"}
    });
    return page;
}

QWidget* frmDepot::buildReportsPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    auto* lists = new QGroupBox(QStringLiteral("Wählen Sie die gewünschte Liste aus"));
    auto* l = new QGridLayout(lists);
    l->setVerticalSpacing(0);
    const char* captions[7] = {"Meine Wertpapiere",
                               "Wertpapierartenliste",
                               "Wertentwicklung",
                               "Kauf- und Verkaufslimits",
                               "Grafik - Die Kursentwicklung meiner Depots",
                               "Grafik - Wertpapierarten",
                               "Grafik - Die Kursentwicklung meiner Titel"};
    for (int i = 0; i < 7; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(captions[i]));
        option->setObjectName(QStringLiteral("optListeNummer_%1").arg(i));
        optListeNummer.set(i, option);
    }
    optListeNummer(0)->setChecked(true);
    chkDepots = named(new QCheckBox(QStringLiteral("Alle Depots (Nummern)")), "chkDepots");
    chkArt = named(new QCheckBox(QStringLiteral("Alle Wertpapierarten")), "chkArt");
    chkTitel = named(new QCheckBox(QStringLiteral("Alle Titel")), "chkTitel");
    for (QCheckBox* all : {chkDepots, chkArt, chkTitel})
        all->setChecked(true);
    cboDepot = choice("cboDepot", datDepot_Nr_DISTINCT, "DepotNr");
    cboPapierart = choice("cboPapierart", datWertpapierArt, "Wertpapierart");
    cboTitel = choice("cboTitel", datTitel, "Titel");
    l->addWidget(optListeNummer(0), 0, 0);
    l->addWidget(chkDepots, 1, 0);
    l->addWidget(cboDepot, 1, 1);
    l->addWidget(optListeNummer(1), 2, 0);
    l->addWidget(chkArt, 3, 0);
    l->addWidget(cboPapierart, 3, 1);
    l->addWidget(optListeNummer(2), 4, 0);
    l->addWidget(chkTitel, 5, 0);
    l->addWidget(cboTitel, 5, 1);
    for (int i = 3; i < 7; ++i)
        l->addWidget(optListeNummer(i), 3 + i, 0, 1, 2);
    l->setColumnStretch(1, 1);
    outer->addWidget(lists, 3);

    auto* right = new QVBoxLayout;
    auto* output = new QGroupBox(QStringLiteral("Ausgabe"));
    auto* o = new QVBoxLayout(output);
    cmdDruckVorschau = button("cmdDruckVorschau", "&Druckvorschau...");
    o->addWidget(cmdDruckVorschau);
    right->addWidget(output);
    right->addStretch();
    outer->addLayout(right, 1);

    // The depot-number combo comes last in the focus order.
    QWidget* previous = nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{optListeNummer(0), chkDepots, optListeNummer(1), chkArt, cboPapierart,
                                                      optListeNummer(2), chkTitel, cboTitel, optListeNummer(3),
                                                      optListeNummer(4), optListeNummer(5), optListeNummer(6),
                                                      cmdDruckVorschau, cboDepot}) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    return page;
}

QObject* frmDepot::imgLOGO()
{
    return m_imgLOGO;
}

void frmDepot::SetUpForm()
{
    // The lookup lists are read once, when the form loads; the two own lists
    // start on their first entry.
    for (DataControl* data : {datWertpapierArt, datBoersenart, datWaehrung, datBroker2, datBroker, datUnternehmen,
                              datBranche, datTitel, datDepot_Nr_DISTINCT})
        basVelunda::ResumeNext([&] { data->Refresh(); });
    datBroker_Reposition();
    datUnternehmen_Reposition();
}
