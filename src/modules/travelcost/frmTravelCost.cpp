#include "modules/travelcost/frmTravelCost.h"

#include "travel/ReceiptList.h"
#include "travel/TravelListSelection.h"

#include "launch/StandardPages.h"
#include "services/AmountBox.h"
#include "services/ModuleFormControls.h"
#include "services/basConstants.h"
#include "services/ResumeNext.h"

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

ComboBox* pickList(const QString& name)
{
    return named(new ComboBox, name);
}

} // namespace

frmTravelCost::frmTravelCost(OverviewSource& overview) : ModuleFormBase(modules::Area::TravelCost, overview)
{
    setObjectName(QStringLiteral("frmTravelCost"));
    SetCaption(QStringLiteral("Reisekosten"));

    m_datPando = new DataControl(QStringLiteral("datPando"), this);
    m_datPando->setRecordSource(QStringLiteral("qryTravelCostReisen"));
    datTravelCostReiseArt = AddDataControl("datTravelCostReiseArt", "qryTravelCostReiseArt");
    datTravelCostVerkehrsmittel = AddDataControl("datTravelCostVerkehrsmittel", "qryTravelCostVerkehrsmittel");
    datTravelCostReiseziel = AddDataControl("datTravelCostReiseziel", "qryTravelCostReiseziel");
    datTravelCostReisezweck = AddDataControl("datTravelCostReisezweck", "qryTravelCostReisezweck");
    datTravelCostKfz = AddDataControl("datTravelCostKfz", "qryTravelCostKfz");
    datTravelCost = AddDataControl("datTravelCost");
    datTravelCostKmGeldPausch = AddDataControl("datTravelCostKmGeldPausch", "qryTravelCostKmGeldPausch");
    datTravelCostUebernachtPausch = AddDataControl("datTravelCostUebernachtPausch", "qryTravelCostUebernachtPausch");
    datTravelCostUserData = AddDataControl("datTravelCostUserData", "qryTravelCostUserData");
    datTravelCostAuswTitel = AddDataControl("datTravelCostAuswTitel", "tblTravelCostReisen");

    buildFrame();
    connectHandlers();
}

frmTravelCost::~frmTravelCost() = default;

void frmTravelCost::buildFrame()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    lblFormTitle = named(new QLabel(QStringLiteral("Reisekosten")), QStringLiteral("lblFormTitle"));
    QFont big = lblFormTitle->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    lblFormTitle->setFont(big);
    bar->addWidget(lblFormTitle);
    bar->addStretch();
    PlaceRecordButtons(bar);
    m_imgLOGO = named(new QLabel(this), QStringLiteral("imgLOGO"));
    m_imgLOGO->hide();
    cmdEscape->setText(QStringLiteral("Zurueck"));
    SetCancelButton(cmdEscape);
    bar->addWidget(cmdEscape);
    layout->addLayout(bar);

    m_tabs = named(new SSTab(this), QStringLiteral("SSTab1"));
    m_tabs->addTab(buildListPage(), QString());
    m_tabs->addTab(buildDetailsPage(), QStringLiteral("Details"));
    m_tabs->addTab(buildCostsPage(), QStringLiteral("Kosten"));
    m_tabs->addTab(buildTablesPage(), QStringLiteral("Tabellen"));
    m_tabs->addTab(buildMediaPage(), QStringLiteral("Multimedia"));
    m_tabs->addTab(buildReportsPage(), QStringLiteral("Auswertungen"));
    layout->addWidget(m_tabs, 1);
}

QWidget* frmTravelCost::buildListPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    auto* frame = named(new QGroupBox(QStringLiteral("Übersicht")), QStringLiteral("fraOverview"));
    outer->addWidget(frame, 3);
    auto* grid = new QGridLayout(frame);
    dbgrdUebersicht = named(new DBGrid, QStringLiteral("dbgrdUebersicht"));
    dbgrdUebersicht->setDataSource(m_datPando);
    DBGridColumn& title = dbgrdUebersicht->Columns().Add(0);
    title.setCaption(QStringLiteral("Titel"));
    title.setDataField(QStringLiteral("Titel"));
    title.setWidth(2800);
    DBGridColumn& total = dbgrdUebersicht->Columns().Add(1);
    total.setCaption(QStringLiteral("Gesamtkosten"));
    total.setDataField(QStringLiteral("tempKosten"));
    total.setNumberFormat(QStringLiteral("######0.00"));
    total.setAlignment(RecordsetModel::AlignRight);
    total.setWidth(1800);   // a twelve-digit total with its decimals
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
    cboAuswahlReiseArt = pickList(QStringLiteral("cboAuswahlReiseArt"));
    cboAuswahlVerkehrsmittel = pickList(QStringLiteral("cboAuswahlVerkehrsmittel"));
    cboAuswahlReiseziel = pickList(QStringLiteral("cboAuswahlReiseziel"));
    cboAuswahlReisezweck = pickList(QStringLiteral("cboAuswahlReisezweck"));
    int row = 2;
    const struct { const char* text; ComboBox* combo; } lists[] = {{"Reiseart", cboAuswahlReiseArt},
                                                                    {"Verkehrsmittel", cboAuswahlVerkehrsmittel},
                                                                    {"Reiseziel", cboAuswahlReiseziel},
                                                                    {"Reisezweck", cboAuswahlReisezweck}};
    for (const auto& l : lists) {
        c->addWidget(caption(l.text), row++, 0, 1, 3);
        c->addWidget(l.combo, row++, 0, 1, 3);
    }
    chkAuswahlAlle = named(new QCheckBox(QStringLiteral("Alle")), QStringLiteral("chkAuswahlAlle"));
    chkAuswahlAlle->setChecked(true);
    cmdLinkMananger = button(QStringLiteral("cmdLinkMananger"), "Internet Links");
    c->addWidget(chkAuswahlAlle, row, 0);
    c->addWidget(cmdLinkMananger, row, 1, 1, 2);
    outer->addWidget(choice, 2);
    return page;
}

QWidget* frmTravelCost::buildDetailsPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    auto* frame = named(new QGroupBox(QStringLiteral("Detaildaten")), QStringLiteral("fraDetails"));
    outer->addWidget(frame);
    auto* g = new QGridLayout(frame);
    g->setVerticalSpacing(2);

    m_txtDefaultFeld = edit(QStringLiteral("txtDefaultFeld"));
    cboReiseArt = lookupCombo(QStringLiteral("cboReiseArt"), datTravelCostReiseArt, "ReiseArt", "ReiseArtID");
    const char* kinds[2] = {"privat", "geschäftlich"};
    for (int i = 0; i < 2; ++i) {
        auto* option = named(new QRadioButton(QString::fromUtf8(kinds[i])),
                             QStringLiteral("optDetailsGeschaeftlich_%1").arg(i));
        optDetailsGeschaeftlich.set(i, option);
    }
    chkDetailsGeschaeftlich = named(new QCheckBox(frame), QStringLiteral("chkDetailsGeschaeftlich"));
    chkDetailsGeschaeftlich->hide();
    DTPicker1 = named(new DTPicker, QStringLiteral("DTPicker1"));
    DTPicker1->setCheckBox(true);
    DTPicker2 = named(new DTPicker, QStringLiteral("DTPicker2"));
    DTPicker2->setCheckBox(true);
    txtDetailsAbreiseUhrzeit = edit(QStringLiteral("txtDetailsAbreiseUhrzeit"));
    txtDetailsAnkunfUhrzeit = edit(QStringLiteral("txtDetailsAnkunfUhrzeit"));
    cboVerkehrsmittel = lookupCombo(QStringLiteral("cboVerkehrsmittel"), datTravelCostVerkehrsmittel, "Verkehrsmittel",
                                    "VerkehrsmittelID");
    cboReiseziel = lookupCombo(QStringLiteral("cboReiseziel"), datTravelCostReiseziel, "Reiseziel", "ReisezielID");
    cboReisezweck = lookupCombo(QStringLiteral("cboReisezweck"), datTravelCostReisezweck, "Reisezweck", "ReisezweckID");
    cboKfz = lookupCombo(QStringLiteral("cboKfz"), datTravelCostKfz, "KfzZeichen", "KfzZeichen");
    lblKmStandAbreise = named(caption("Km-Stand Abreise"), QStringLiteral("lblKmStandAbreise"));
    lblKmStandAnkunft = named(caption("Km-Stand Ankunft"), QStringLiteral("lblKmStandAnkunft"));
    txtDetailsKmStandAbreise = edit(QStringLiteral("txtDetailsKmStandAbreise"));
    txtDetailsKmStandAnkunft = edit(QStringLiteral("txtDetailsKmStandAnkunft"));
    txtDetailsNotizen = named(new QPlainTextEdit, QStringLiteral("txtDetailsNotizen"));
    txtDetailsNotizen->setTabChangesFocus(true);
    cmdDetailsStationen = button(QStringLiteral("cmdDetailsStationen"), "Stationen");
    cmdDetailsKfzDaten = button(QStringLiteral("cmdDetailsKfzDaten"), "KFZ-Daten");
    cmdDetailsDokumentation = button(QStringLiteral("cmdDetailsDokumentation"), "Dokumentation");
    cmdDetailsNeueReise = named(new QPushButton(QStringLiteral("Neue Reise"), frame), QStringLiteral("cmdDetailsNeueReise"));
    cmdDetailsNeueReise->hide();

    // Left half: title, kind, dates; right half: lists, vehicle, notes.
    g->addWidget(caption("Titel"), 0, 0);
    g->addWidget(m_txtDefaultFeld, 0, 1, 1, 3);
    g->addWidget(caption("Reiseart"), 1, 0);
    g->addWidget(cboReiseArt, 1, 1, 1, 3);
    auto* pair = new QHBoxLayout;
    pair->addWidget(optDetailsGeschaeftlich(1));
    pair->addWidget(optDetailsGeschaeftlich(0));
    pair->addStretch();
    g->addLayout(pair, 2, 1, 1, 3);
    auto dates = [](const char* title, DTPicker* date, QLineEdit* time, const QString& name) {
        auto* box = named(new QGroupBox(QString::fromUtf8(title)), name);
        auto* b = new QGridLayout(box);
        b->setContentsMargins(4, 2, 4, 2);
        b->setVerticalSpacing(1);
        b->addWidget(caption("Datum"), 0, 0);
        b->addWidget(caption("Uhrzeit"), 0, 1);
        b->addWidget(date, 1, 0);
        b->addWidget(time, 1, 1);
        b->setColumnStretch(0, 3);
        b->setColumnStretch(1, 2);
        return box;
    };
    g->addWidget(dates("Abreise", DTPicker1, txtDetailsAbreiseUhrzeit, QStringLiteral("fraAbreise")), 3, 0, 1, 4);
    g->addWidget(dates("Ankunft", DTPicker2, txtDetailsAnkunfUhrzeit, QStringLiteral("fraAnkunft")), 4, 0, 1, 4);

    g->addWidget(caption("Verkehrsmittel"), 0, 4);
    g->addWidget(cboVerkehrsmittel, 0, 5, 1, 2);
    g->addWidget(caption("Reiseziel"), 1, 4);
    g->addWidget(cboReiseziel, 1, 5, 1, 2);
    g->addWidget(caption("Reisezweck"), 2, 4);
    g->addWidget(cboReisezweck, 2, 5, 1, 2);
    g->addWidget(caption("KFZ-Zeichen"), 3, 4);
    g->addWidget(cboKfz, 3, 5, 1, 2);
    auto* km = new QGridLayout;
    km->addWidget(lblKmStandAbreise, 0, 0);
    km->addWidget(lblKmStandAnkunft, 0, 1);
    km->addWidget(txtDetailsKmStandAbreise, 1, 0);
    km->addWidget(txtDetailsKmStandAnkunft, 1, 1);
    g->addLayout(km, 4, 4, 1, 3);
    g->addWidget(caption("Notizen"), 5, 0);
    g->addWidget(txtDetailsNotizen, 5, 1, 2, 6);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDetailsStationen);
    buttons->addWidget(cmdDetailsKfzDaten);
    buttons->addWidget(cmdDetailsDokumentation);
    g->addLayout(buttons, 7, 0, 1, 7);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(5, 1);
    g->setRowStretch(6, 1);

    const struct { QWidget* widget; const char* field; } bound[] = {
        {m_txtDefaultFeld, "Titel"}, {cboReiseArt, "ReiseArtID"}, {chkDetailsGeschaeftlich, "Geschaeftlich"},
        {DTPicker1, "Abreise"}, {txtDetailsAbreiseUhrzeit, "AbreiseZeit"}, {DTPicker2, "Ankunft"},
        {txtDetailsAnkunfUhrzeit, "AnkunftZeit"}, {cboVerkehrsmittel, "VerkehrsmittelID"},
        {cboReiseziel, "ReisezielID"}, {cboReisezweck, "ReisezweckID"}, {cboKfz, "KfzZeichen"},
        {txtDetailsKmStandAbreise, "KmStandAbreise"}, {txtDetailsKmStandAnkunft, "KmStandAnkunft"},
        {txtDetailsNotizen, "Notizen"}};
    for (const auto& b : bound)
        m_datPando->bind(b.widget, QString::fromLatin1(b.field));
    return page;
}

QWidget* frmTravelCost::buildCostsPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    auto* frame = named(new QGroupBox(QStringLiteral("Ausgaben zu dieser Reise")), QStringLiteral("fraKosten"));
    outer->addWidget(frame);
    auto* g = new QGridLayout(frame);
    g->setVerticalSpacing(1);

    txtKostenTitel = edit(QStringLiteral("txtKostenTitel"));
    txtKostenVon = edit(QStringLiteral("txtKostenVon"));
    txtKostenBis = edit(QStringLiteral("txtKostenBis"));
    // The advance takes only the characters of an amount.
    const travelcost::Allowances allowances = travelcost::BuildAllowances(
        m_datPando, datTravelCostKmGeldPausch, datTravelCostUebernachtPausch, {KeyRule::Chars{44, 57, {8}}});
    txtKostenVorschuss = allowances.advance;
    cboKostenKmGeldPausch = allowances.mileage;
    cboKostenUebernachtPausch = allowances.overnight;
    txtVerpflegungsPausch = allowances.perDiem;
    cmdKostenVerpflegungsPausch = allowances.choosePerDiem;

    g->addWidget(caption("Titel"), 0, 0);
    g->addWidget(txtKostenTitel, 0, 1, 1, 3);
    g->addWidget(caption("Von"), 1, 0);
    g->addWidget(txtKostenVon, 1, 1);
    g->addWidget(caption("Bis"), 1, 2);
    g->addWidget(txtKostenBis, 1, 3);
    g->addWidget(caption("Kilometergeldpauschale"), 2, 0, 1, 2);
    g->addWidget(cboKostenKmGeldPausch, 2, 2, 1, 2);
    g->addWidget(caption("Übernachtungspauschale"), 3, 0, 1, 2);
    g->addWidget(cboKostenUebernachtPausch, 3, 2, 1, 2);
    g->addWidget(caption("Verpflegungspauschale"), 4, 0, 1, 2);
    g->addWidget(txtVerpflegungsPausch, 4, 2);
    g->addWidget(cmdKostenVerpflegungsPausch, 4, 3);
    g->addWidget(caption("Erhaltener Vorschuß"), 5, 0, 1, 2);
    g->addWidget(txtKostenVorschuss, 5, 2);

    grdReiseKosten = named(new DBGrid, QStringLiteral("grdReiseKosten"));
    grdReiseKosten->setDataSource(datTravelCost);
    travelcost::AddReceiptColumns(grdReiseKosten, {1300, 3000, 1400, 1000});
    g->addWidget(grdReiseKosten, 6, 0, 1, 4);
    const auto receiptButtons = travelcost::ReceiptButtons();
    cmdKostenNeu = receiptButtons[0];
    cmdKostenLoeschen = receiptButtons[1];
    cmdKostenBeleg = receiptButtons[2];
    cmdKostenSummen = receiptButtons[3];
    cmdKostenBuchen = receiptButtons[4];
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : receiptButtons)
        buttons->addWidget(b);
    g->addLayout(buttons, 7, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(6, 1);

    for (QLineEdit* shown : {txtKostenVon, txtKostenBis})
        shown->setReadOnly(true);
    const struct { QWidget* widget; const char* field; } bound[] = {
        {txtKostenTitel, "Titel"}, {txtKostenVon, "Abreise"}, {txtKostenBis, "Ankunft"}};
    for (const auto& b : bound)
        m_datPando->bind(b.widget, QString::fromLatin1(b.field));
    return page;
}

QWidget* frmTravelCost::buildTablesPage()
{
    auto* page = new QWidget;
    QList<standardpages::LookupTable> tables = {
        {"Reisearten", "tblTravelCostReiseArt ReiseArt"},
        {"Verkehrsmittel", "tblTravelCostVerkehrsmittel Verkehrsmittel"},
        {"Reiseziele", "tblTravelCostReiseziel Reiseziel"},
        {"Reisezwecke", "tblTravelCostReisezweck Reisezweck"},
        {"Kilometergeldpauschalen", "tblTravelCostKmGeldPausch KmGeldPausch"},
        {"Übernachtungspauschalen", "tblTravelCostUebernachtPausch UebernachtPausch"}};
    tables << travelcost::ReceiptTables("RK") << standardpages::LookupTable{"Aufbewahrungsorte", "tblReiseDokOrt Aufbewahrungsort RK"}
           << travelcost::ConversionTable("RK");
    standardpages::BuildTablesPage(page, *this, *overview(), tables);
    for (int i = 0; i < 13; ++i)
        optTabellenVerwaltung.set(i, page->findChild<QRadioButton*>(QStringLiteral("optTabellenVerwaltung_%1").arg(i)));
    cmdTabellenEditor = page->findChild<QPushButton*>(QStringLiteral("cmdTabellenEditor"));
    return page;
}

QWidget* frmTravelCost::buildMediaPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    auto* chosen = named(new QGroupBox(QStringLiteral("Ausgewählte Reise")), QStringLiteral("fraMedia"));
    auto* c = new QGridLayout(chosen);
    c->setVerticalSpacing(2);
    txtMediaTitel = edit(QStringLiteral("txtMediaTitel"));
    txtMediaVon = edit(QStringLiteral("txtMediaVon"));
    txtMediaBis = edit(QStringLiteral("txtMediaBis"));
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
    cmdAddMultiplePictures = named(new QPushButton(QStringLiteral("Mehrere Bilder einlesen.."), chosen),
                                   QStringLiteral("cmdAddMultiplePictures"));
    cmdAddMultiplePictures->hide();
    c->setRowStretch(6, 1);
    outer->addWidget(chosen, 1);

    const standardpages::VoicePanel voice =
        standardpages::BuildVoicePanel(chosen, m_datPando, overview(), "Mein Kommentar zu dieser Reise");
    m_media = voice.media;
    txtPfadZurWav = voice.media.wavePath;
    cmdKlangAbspielen = voice.frame->findChild<QPushButton*>(QStringLiteral("cmdKlangAbspielen"));
    cmdKlangVonPlatte = voice.frame->findChild<QPushButton*>(QStringLiteral("cmdKlangVonPlatte"));
    cmdKlangAufnehmen = voice.frame->findChild<QPushButton*>(QStringLiteral("cmdKlangAufnehmen"));
    outer->addWidget(voice.frame, 1);

    const struct { QWidget* widget; const char* field; } bound[] = {
        {txtMediaTitel, "Titel"}, {txtMediaVon, "Abreise"}, {txtMediaBis, "Ankunft"}};
    for (const auto& b : bound)
        m_datPando->bind(b.widget, QString::fromLatin1(b.field));
    return page;
}

QWidget* frmTravelCost::buildReportsPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);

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
    cboAuswReiseart = pickList(QStringLiteral("cboAuswReiseart"));
    cboAuswVerkehrsmittel = pickList(QStringLiteral("cboAuswVerkehrsmittel"));
    cboAuswReiseziel = pickList(QStringLiteral("cboAuswReiseziel"));
    cboAuswReisezweck = pickList(QStringLiteral("cboAuswReisezweck"));
    const char* options[5] = {"Alle Reisen zeigen", "Reiseart", "Verkehrsmittel", "Reiseziel", "Reisezweck"};
    ComboBox* values[5] = {nullptr, cboAuswReiseart, cboAuswVerkehrsmittel, cboAuswReiseziel, cboAuswReisezweck};
    for (int i = 0; i < 5; ++i) {
        auto* option = named(new QRadioButton(QString::fromUtf8(options[i])), QStringLiteral("optReiseuebersicht_%1").arg(i));
        optReiseuebersicht.set(i, option);
        auto* all = named(new QCheckBox(QStringLiteral("Alle")), QStringLiteral("chkReiseuebersicht_%1").arg(i));
        chkReiseuebersicht.set(i, all);
        l->addWidget(option, i + 1, 0);
        l->addWidget(all, i + 1, 1);
        if (values[i]) {
            l->addWidget(values[i], i + 1, 2);
            values[i]->setEnabled(false);
            all->setEnabled(false);
        } else {
            all->setVisible(false);
        }
    }
    optReiseuebersicht(0)->setChecked(true);
    chkAuswDetail = named(new QCheckBox(QStringLiteral("Details")), QStringLiteral("chkAuswDetail"));
    cmdDruckvorschau = button(QStringLiteral("cmdDruckvorschau"), "Druck&vorschau ...");
    l->addWidget(chkAuswDetail, 6, 0);
    l->addWidget(cmdDruckvorschau, 6, 1, 1, 2);
    l->setColumnStretch(2, 1);
    outer->addWidget(lists, 3);

    auto* right = new QVBoxLayout;
    auto* costs = named(new QGroupBox(QStringLiteral("Kostenübersichten")), QStringLiteral("fraKostenUebersichten"));
    auto* k = new QGridLayout(costs);
    k->setVerticalSpacing(1);
    cboAuswTitel = pickList(QStringLiteral("cboAuswTitel"));
    k->addWidget(cboAuswTitel, 0, 0, 1, 2);
    auto group = [](QWidget* parent) {
        auto* holder = new QWidget(parent);
        auto* h = new QVBoxLayout(holder);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        return holder;
    };
    QWidget* layoutBox = group(costs);
    QWidget* kindBox = group(costs);
    const char* layouts[2] = {"Belegliste", "Kostenübersicht"};
    const char* kinds[2] = {"Geschäftlich", "Privat"};
    for (int i = 0; i < 2; ++i) {
        auto* a = named(new QRadioButton(QString::fromUtf8(layouts[i])), QStringLiteral("optStationen_%1").arg(i));
        optStationen.set(i, a);
        layoutBox->layout()->addWidget(a);
        auto* b = named(new QRadioButton(QString::fromUtf8(kinds[i])), QStringLiteral("optKostenGeschaeftlich_%1").arg(i));
        optKostenGeschaeftlich.set(i, b);
        kindBox->layout()->addWidget(b);
    }
    optStationen(1)->setChecked(true);
    optKostenGeschaeftlich(0)->setChecked(true);
    k->addWidget(layoutBox, 1, 0);
    k->addWidget(kindBox, 1, 1);
    QWidget* costBox = group(costs);
    const char* costKinds[3] = {"Alle Kosten", "Nur absetzbare Kosten", "Nur nichtabsetzbare Kosten"};
    for (int i = 0; i < 3; ++i) {
        auto* option = named(new QRadioButton(QString::fromUtf8(costKinds[i])), QStringLiteral("optKostenart_%1").arg(i));
        optKostenart.set(i, option);
        costBox->layout()->addWidget(option);
    }
    optKostenart(1)->setChecked(true);
    optKostenart(0)->setEnabled(false);
    optKostenart(2)->setEnabled(false);
    k->addWidget(costBox, 2, 0, 1, 2);
    cmdDruckvorschauKosten = button(QStringLiteral("cmdDruckvorschauKosten"), "Druck&vorschau ...");
    k->addWidget(cmdDruckvorschauKosten, 3, 0, 1, 2);
    right->addWidget(costs);
    auto* chart = named(new QGroupBox(QStringLiteral("Grafik")), QStringLiteral("Frame3"));
    auto* c = new QVBoxLayout(chart);
    cmdChart = button(QStringLiteral("cmdChart"), "Grafik nach Ausgabe- narten");
    c->addWidget(cmdChart);
    right->addWidget(chart);
    right->addStretch();
    outer->addLayout(right, 2);

    for (QLineEdit* box : {txtVon, txtBis, txtAuswVon, txtAuswBis})
        KeyRules::apply(box, {KeyRule::Chars{44, 57, {8}}});
    return page;
}

QObject* frmTravelCost::imgLOGO()
{
    return m_imgLOGO;
}

void frmTravelCost::SetUpForm()
{
    for (DataControl* lookup : {datTravelCostReiseArt, datTravelCostVerkehrsmittel, datTravelCostReiseziel,
                                datTravelCostReisezweck, datTravelCostKfz, datTravelCostKmGeldPausch,
                                datTravelCostUebernachtPausch, datTravelCostUserData})
        basVelunda::ResumeNext([&] { lookup->Refresh(); });
    // The trip was shown before its lists were open: show it again so the
    // lookup combos find their entries.
    if (hasTrip())
        basVelunda::ResumeNext([&] { m_datPando->UpdateControls(); });
    txtVon->clear();
    txtBis->clear();
    mbComboEventsOn = true;
}
