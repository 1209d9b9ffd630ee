#include "modules/cashbook/frmKasse.h"

#include "services/AmountBox.h"
#include "services/ModuleFormControls.h"
#include "services/ResumeNext.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QFrame>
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

QLabel* hiddenLabel(const QString& name, QWidget* parent)
{
    auto* label = named(new QLabel(parent), name);
    label->hide();
    return label;
}

void colour(QWidget* widget, const char* name)
{
    widget->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(name)));
}

QLineEdit* totalBox(const QString& name)
{
    auto* box = edit(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setStyleSheet(QStringLiteral("background: #c0c0c0;"));
    return box;
}

} // namespace

using basVelunda::ResumeNext;

frmKasse::frmKasse(OverviewSource& overview) : ModuleFormBase(modules::Area::Kasse, overview)
{
    setObjectName(QStringLiteral("frmKasse"));
    SetCaption(QStringLiteral("Haushaltsbuch"));

    m_datPando = new DataControl(QStringLiteral("datPando"), this);
    datTotal = AddDataControl("datTotal", "qryBeleg_Total");
    datTotalEinnahmen = AddDataControl("datTotalEinnahmen", "qryBeleg_TotalEinnahmen");
    datTotalAusgaben = AddDataControl("datTotalAusgaben", "qryBeleg_TotalAusgaben");
    datKonten = AddDataControl("datKonten", "qryKonten");
    datEinnahmenArt = AddDataControl("datEinnahmenArt", "qryEinnahmenart");
    datAusgabenArt = AddDataControl("datAusgabenArt", "qryAusgabenart");
    datEmpfaenger = AddDataControl("datEmpfaenger", "qryZahlungEmpfaenger");
    datZahlungen = AddDataControl("datZahlungen");

    buildFrame();
    buildHandOver();
    connectHandlers();
    setFocusPages();

    const QString zero = vb::Format(0, QStringLiteral("Currency"));
    txtAktuellEinnahmen->setText(zero);
    txtAktuellSaldo->setText(zero);
    txtAktuellAusgaben->setText(zero);
}

void frmKasse::buildFrame()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    auto flat = [this](QPushButton* b, const char* text, const char* tip) {
        b->setText(QString::fromUtf8(text));
        b->setToolTip(QString::fromUtf8(tip));
        b->setFlat(true);
        b->setFixedSize(twips(420), twips(360));
        return b;
    };
    bar->addWidget(flat(sftBtnMovePrev, "◀", "Zum vorigen Eintrag"));
    bar->addWidget(flat(sftBtnMoveNext, "▶", "Zum nächsten Eintrag"));
    sftBtnNew->hide();   // vouchers are booked in frmBeleg only
    sftBtnNewIncome = flat(button(QStringLiteral("sftBtnNewIncome"), ""), "+", "Neue Einnahme");
    sftBtnNewExpense = flat(button(QStringLiteral("sftBtnNewExpense"), ""), "−", "Neue Ausgabe");
    sftBtnBudget = flat(button(QStringLiteral("sftBtnBudget"), ""), "%", "Budget verwalten");
    colour(sftBtnNewIncome, "blue");
    colour(sftBtnNewExpense, "red");
    bar->addSpacing(twips(120));
    bar->addWidget(sftBtnNewIncome);
    bar->addWidget(sftBtnNewExpense);
    bar->addWidget(sftBtnBudget);
    bar->addStretch();
    m_imgLOGO = named(new QLabel(this), QStringLiteral("imgLOGO"));
    m_imgLOGO->setFixedSize(twips(360), twips(360));
    m_imgLOGO->setScaledContents(true);
    bar->addWidget(m_imgLOGO);
    cmdEscape->setText(QStringLiteral("Zurueck"));
    SetCancelButton(cmdEscape);
    bar->addWidget(cmdEscape);
    layout->addLayout(bar);

    m_tabs = named(new SSTab(this), QStringLiteral("SSTab1"));
    // Five captions side by side in the module form's width.
    m_tabs->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; border: 1px solid #a0a0a0; "
                                         "border-bottom: none; background: #e4e4e4; margin-right: 1px; } "
                                         "QTabBar::tab:selected { background: white; }"));
    m_tabs->addTab(buildListPage(), QStringLiteral("Belegliste"));
    m_tabs->addTab(buildVoucherPage(), QStringLiteral("Einnahmen/Ausgaben"));
    m_tabs->addTab(buildPlannedPage(), QStringLiteral("Geplante Transaktionen"));
    m_tabs->addTab(buildTablesPage(), QStringLiteral("Tabellen"));
    m_tabs->addTab(buildMediaPage(), QStringLiteral("Multimedia"));
    m_tabs->addTab(buildReportsPage(), QStringLiteral("Auswertungen"));
    layout->addWidget(m_tabs, 1);

    lblFormTitle = hiddenLabel(QStringLiteral("lblFormTitle"), this);
    lblFormTitle->setText(QStringLiteral("Haushaltsbuch"));
}

void frmKasse::buildHandOver()
{
    lblUebergabeAnBelegfenster = hiddenLabel(QStringLiteral("lblUebergabeAnBelegfenster"), this);
    lblUebergabeAnBelegfenster->setText(QStringLiteral("lblUebergabeAnBelegfenster"));
    lblUebergabeEmpfaenger = hiddenLabel(QStringLiteral("lblUebergabeEmpfaenger"), this);
    lblUebergabeBetreff = hiddenLabel(QStringLiteral("lblUebergabeBetreff"), this);
    lblUebergabeBetrag = hiddenLabel(QStringLiteral("lblUebergabeBetrag"), this);
    lblUebergabeZahlungstermin = hiddenLabel(QStringLiteral("lblUebergabeZahlungstermin"), this);
    lblUebergabeAusgabeArt = hiddenLabel(QStringLiteral("lblUebergabeAusgabeArt"), this);
    lblUebergabeEinnahmeArt = hiddenLabel(QStringLiteral("lblUebergabeEinnahmeArt"), this);
    lblUebergabeBelegNummer = hiddenLabel(QStringLiteral("lblUebergabeBelegNummer"), this);
    lblUebergabeBelegKonto = hiddenLabel(QStringLiteral("lblUebergabeBelegKonto"), this);
    lblWurdeGebucht = hiddenLabel(QStringLiteral("lblWurdeGebucht"), this);
}

QWidget* frmKasse::buildListPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Übersicht der Einnahmen und Ausgaben"));
    outer->addWidget(frame);
    auto* grid = new QGridLayout(frame);

    dbgrdUebersicht = named(new DBGrid, QStringLiteral("dbgrdUebersicht"));
    dbgrdUebersicht->setDataSource(m_datPando);
    const struct { const char* caption; const char* field; int width; } columns[] = {
        {"Von / An", "VonAn", 1900}, {"Betreff", "Betreff", 1300}, {"Betrag", "Betrag", 1600}};
    for (int i = 0; i < 3; ++i) {
        DBGridColumn& column = dbgrdUebersicht->Columns().Add(i);
        column.setCaption(QString::fromUtf8(columns[i].caption));
        column.setDataField(QString::fromLatin1(columns[i].field));
        column.setWidth(columns[i].width);
    }
    dbgrdUebersicht->Columns()[2].setNumberFormat(QStringLiteral("Currency"));
    dbgrdUebersicht->Columns()[2].setAlignment(RecordsetModel::AlignRight);
    grid->addWidget(dbgrdUebersicht, 0, 0, 1, 3);

    cmdKillRecordset = button(QStringLiteral("cmdKillRecordset"), "Löschen");
    cmdExportRecordset = button(QStringLiteral("cmdExportRecordset"), "&Exportieren");
    cmdBudget = button(QStringLiteral("cmdBudget"), "Budgets verwalten");
    grid->addWidget(cmdKillRecordset, 1, 0);
    grid->addWidget(cmdExportRecordset, 1, 1);
    grid->addWidget(cmdBudget, 1, 2);

    auto* choice = new QGroupBox(QStringLiteral("Auswahl"));
    auto* c = new QGridLayout(choice);
    c->setVerticalSpacing(1);
    cboAuswahlKonten = named(new ComboBox, QStringLiteral("cboAuswahlKonten"));
    cboAuswahlKonten->hide();
    c->addWidget(caption("Konto"), 0, 0);
    c->addWidget(cboAuswahlKonten, 0, 1, 1, 3);
    txtAuswahlVon = edit(QStringLiteral("txtAuswahlVon"));
    txtAuswahlBis = edit(QStringLiteral("txtAuswahlBis"));
    cmdZeitraumAuswahl = button(QStringLiteral("cmdZeitraumAuswahl"), "!");
    cmdZeitraumAuswahl->setFixedWidth(twips(300));
    c->addWidget(txtAuswahlVon, 1, 0);
    c->addWidget(caption("bis"), 1, 1);
    c->addWidget(txtAuswahlBis, 1, 2);
    c->addWidget(cmdZeitraumAuswahl, 1, 3);
    cboAuswahlAusgabenart = named(new ComboBox, QStringLiteral("cboAuswahlAusgabenart"));
    cboAuswahlEinnahmeart = named(new ComboBox, QStringLiteral("cboAuswahlEinnahmeart"));
    cboAuswahlAusgabenart->hide();
    cboAuswahlEinnahmeart->hide();
    c->addWidget(caption("Ausgabenarten"), 2, 0);
    c->addWidget(cboAuswahlAusgabenart, 2, 1, 1, 3);
    c->addWidget(caption("Einnahmenarten"), 3, 0);
    c->addWidget(cboAuswahlEinnahmeart, 3, 1, 1, 3);
    const char* kinds[2] = {"Alle Einnahmen", "Alle Ausgaben"};
    for (int i = 0; i < 2; ++i) {
        auto* option = named(new QRadioButton(QString::fromUtf8(kinds[i])),
                             QStringLiteral("optZeigeEinnahmenOderAusgaben_%1").arg(i));
        option->setAutoExclusive(false);
        optZeigeEinnahmenOderAusgaben.set(i, option);
        c->addWidget(option, 4, i * 2, 1, 2);
    }
    chkAlleZeigen = named(new QCheckBox(QStringLiteral("Alle zeigen")), QStringLiteral("chkAlleZeigen"));
    chkAlleZeigen->setChecked(true);
    cmdLinkMananger = button(QStringLiteral("cmdLinkMananger"), "Internet Links");
    c->addWidget(chkAlleZeigen, 5, 0, 1, 2);
    c->addWidget(cmdLinkMananger, 5, 2, 1, 2);
    cmdNeueEinnahme = button(QStringLiteral("cmdNeueEinnahme"), "Neue Einnahmen erfassen ...");
    cmdNeueAusgabe = button(QStringLiteral("cmdNeueAusgabe"), "Neue Ausgabe erfassen ...");
    c->addWidget(cmdNeueEinnahme, 6, 0, 1, 4);
    c->addWidget(cmdNeueAusgabe, 7, 0, 1, 4);
    grid->addWidget(choice, 0, 3, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget* frmKasse::buildVoucherPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    outer->setSpacing(2);

    auto* state = new QGroupBox(QStringLiteral("Aktueller Stand"));
    auto* s = new QGridLayout(state);
    s->setVerticalSpacing(1);
    const struct { const char* text; const char* colour; } heads[3] = {
        {"Einnahmen", "blue"}, {"Ausgaben", "red"}, {"Saldo", "darkgreen"}};
    for (int i = 0; i < 3; ++i) {
        QLabel* head = caption(heads[i].text);
        colour(head, heads[i].colour);
        s->addWidget(head, 0, i + 1);
    }
    QLabel* selection = caption("Selektion");
    QLabel* total = caption("Gesamtsumme");
    for (QLabel* bold : {selection, total}) {
        QFont font = bold->font();
        font.setBold(true);
        bold->setFont(font);
    }
    txtAuswahlEinnahmen = totalBox(QStringLiteral("txtAuswahlEinnahmen"));
    txtAuswahlAusgaben = totalBox(QStringLiteral("txtAuswahlAusgaben"));
    txtAuswahlSaldo = totalBox(QStringLiteral("txtAuswahlSaldo"));
    txtAktuellEinnahmen = totalBox(QStringLiteral("txtAktuellEinnahmen"));
    txtAktuellAusgaben = totalBox(QStringLiteral("txtAktuellAusgaben"));
    txtAktuellSaldo = totalBox(QStringLiteral("txtAktuellSaldo"));
    s->addWidget(selection, 1, 0);
    s->addWidget(txtAuswahlEinnahmen, 1, 1);
    s->addWidget(txtAuswahlAusgaben, 1, 2);
    s->addWidget(txtAuswahlSaldo, 1, 3);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    s->addWidget(line, 2, 0, 1, 4);
    s->addWidget(total, 3, 0);
    s->addWidget(txtAktuellEinnahmen, 3, 1);
    s->addWidget(txtAktuellAusgaben, 3, 2);
    s->addWidget(txtAktuellSaldo, 3, 3);
    outer->addWidget(state);

    auto* proof = new QGroupBox(QStringLiteral("Nachweis"));
    auto* p = new QGridLayout(proof);
    p->setVerticalSpacing(1);
    lblIstEinnahmeoderAusgabe = named(new QLabel(QStringLiteral("Nachweis")), QStringLiteral("lblIstEinnahmeoderAusgabe"));
    QFont heading = lblIstEinnahmeoderAusgabe->font();
    heading.setBold(true);
    lblIstEinnahmeoderAusgabe->setFont(heading);
    p->addWidget(lblIstEinnahmeoderAusgabe, 0, 0, 1, 2);
    m_txtDefaultFeld = edit(QStringLiteral("txtDefaultFeld"));
    txtEinkaufsrechnung = edit(QStringLiteral("txtEinkaufsrechnung"));
    DTPicker1 = named(new DTPicker, QStringLiteral("DTPicker1"));
    txtBetrag = named(new AmountBox, QStringLiteral("txtBetrag"));
    txtBetrag->setAlignment(Qt::AlignRight);
    cboEinnahmenArt = lookupCombo(QStringLiteral("cboEinnahmenArt"), datEinnahmenArt, "Einnahmenart", "EinnahmenartID");
    cboAusgabenArt = lookupCombo(QStringLiteral("cboAusgabenArt"), datAusgabenArt, "Ausgabenart", "AusgabenartID");
    Text2 = edit(QStringLiteral("Text2"));
    txtOrdnerArchiv = edit(QStringLiteral("txtOrdnerArchiv"));
    txtVerwahrungsort = edit(QStringLiteral("txtVerwahrungsort"));
    cboKonto = lookupCombo(QStringLiteral("cboKonto"), datKonten, "Konto", "KontoID");
    txtNotizen = named(new QPlainTextEdit, QStringLiteral("txtNotizen"));

    p->addWidget(caption("Name"), 1, 0);
    p->addWidget(m_txtDefaultFeld, 1, 1, 1, 3);
    p->addWidget(caption("Betreff"), 2, 0);
    p->addWidget(txtEinkaufsrechnung, 2, 1, 1, 3);
    p->addWidget(caption("Belegdatum"), 3, 0);
    p->addWidget(DTPicker1, 3, 1);
    p->addWidget(caption("Betrag"), 3, 2);
    p->addWidget(txtBetrag, 3, 3);
    p->addWidget(caption("Art"), 4, 0);
    auto* kinds = new QHBoxLayout;
    kinds->setContentsMargins(0, 0, 0, 0);
    kinds->addWidget(cboEinnahmenArt);
    kinds->addWidget(cboAusgabenArt);
    cboEinnahmenArt->hide();
    p->addLayout(kinds, 4, 1);
    p->addWidget(caption("Beleg-Nr."), 4, 2);
    p->addWidget(Text2, 4, 3);
    p->addWidget(caption("Ordner/Archiv"), 5, 0);
    p->addWidget(txtOrdnerArchiv, 5, 1, 1, 3);
    p->addWidget(caption("Aufbewahrungsort"), 6, 0);
    p->addWidget(txtVerwahrungsort, 6, 1, 1, 3);

    auto* right = new QVBoxLayout;
    auto* account = new QHBoxLayout;
    account->addWidget(caption("Konto"));
    account->addWidget(cboKonto, 1);
    right->addLayout(account);
    auto* notes = new QGroupBox(QStringLiteral("Notizen"));
    auto* n = new QVBoxLayout(notes);
    n->setContentsMargins(2, 2, 2, 2);
    n->addWidget(txtNotizen);
    right->addWidget(notes, 1);
    p->addLayout(right, 0, 4, 7, 1);
    p->setColumnStretch(1, 1);
    p->setColumnStretch(3, 1);
    p->setColumnStretch(4, 1);
    outer->addWidget(proof, 1);

    m_datPando->bind({
        {m_txtDefaultFeld, "VonAn"}, {txtEinkaufsrechnung, "Betreff"}, {cboEinnahmenArt, "EinnahmenartID"},
        {cboAusgabenArt, "AusgabenartID"}, {txtBetrag, "Betrag"}, {Text2, "BelegNummer"},
        {DTPicker1, "Belegdatum"}, {txtOrdnerArchiv, "OrdnerArchiv"}, {txtVerwahrungsort, "Verwahrungsort"},
        {cboKonto, "KontoID"}, {txtNotizen, "Notizen"}
    });
    return page;
}

QWidget* frmKasse::buildPlannedPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    auto* frames = new QHBoxLayout;
    outer->addLayout(frames, 1);

    auto* entry = new QGroupBox(QStringLiteral("Geplante Transaktion erfassen"));
    auto* e = new QGridLayout(entry);
    e->setVerticalSpacing(1);
    lblPlanEinAus = named(new QLabel, QStringLiteral("lblPlanEinAus"));
    QFont bold = lblPlanEinAus->font();
    bold.setBold(true);
    lblPlanEinAus->setFont(bold);
    txtZahlenEmpfaenger = edit(QStringLiteral("txtZahlenEmpfaenger"));
    txtZahlenBetreff = edit(QStringLiteral("txtZahlenBetreff"));
    txtZahlenBetrag = named(new AmountBox, QStringLiteral("txtZahlenBetrag"));
    txtZahlenBetrag->setAlignment(Qt::AlignRight);
    DTPicker2 = named(new DTPicker, QStringLiteral("DTPicker2"));
    cboGeplantKonto = lookupCombo(QStringLiteral("cboGeplantKonto"), datKonten, "Konto", "KontoID");
    cboZahlenAusgabeArt = lookupCombo(QStringLiteral("cboZahlenAusgabeArt"), datAusgabenArt, "Ausgabenart", "AusgabenartID");
    cboZahlenEinnahmeArt = lookupCombo(QStringLiteral("cboZahlenEinnahmeArt"), datEinnahmenArt, "Einnahmenart",
                                       "EinnahmenartID");
    cboZahlenEinnahmeArt->hide();
    txtZahlenBelegnummer = edit(QStringLiteral("txtZahlenBelegnummer"));
    txtZahlenArtID = edit(QStringLiteral("txtZahlenArtID"));
    txtZahlenEinArtID = edit(QStringLiteral("txtZahlenEinArtID"));
    txtZahlenArtID->hide();
    txtZahlenEinArtID->hide();
    e->addWidget(lblPlanEinAus, 0, 0, 1, 2);
    const struct { const char* text; QWidget* field; } rows[] = {
        {"Von / An", txtZahlenEmpfaenger}, {"Betreff", txtZahlenBetreff}, {"Betrag", txtZahlenBetrag},
        {"Zahl.-Termin", DTPicker2}, {"Konto", cboGeplantKonto}};
    int row = 1;
    for (const auto& r : rows) {
        e->addWidget(caption(r.text), row, 0);
        e->addWidget(r.field, row, 1, 1, 2);
        ++row;
    }
    e->addWidget(caption("Art"), row, 0);
    auto* kinds = new QHBoxLayout;
    kinds->setContentsMargins(0, 0, 0, 0);
    kinds->addWidget(cboZahlenAusgabeArt);
    kinds->addWidget(cboZahlenEinnahmeArt);
    e->addLayout(kinds, row++, 1, 1, 2);
    e->addWidget(caption("Belegnummer"), row, 0);
    e->addWidget(txtZahlenBelegnummer, row++, 1, 1, 2);
    cmdNeueZahlung = button(QStringLiteral("cmdNeueZahlung"), "Neu");
    cmdWannZahlenUebernehmen = button(QStringLiteral("cmdWannZahlenUebernehmen"), "Übernehmen");
    cmdZahlenDelete = button(QStringLiteral("cmdZahlenDelete"), "Löschen");
    e->addWidget(cmdNeueZahlung, row, 0);
    e->addWidget(cmdWannZahlenUebernehmen, row, 1);
    e->addWidget(cmdZahlenDelete, row, 2);
    e->setColumnStretch(1, 1);
    e->setColumnStretch(2, 1);
    frames->addWidget(entry, 1);

    auto* list = new QGroupBox(QStringLiteral("Liste aller geplanten Transaktionen"));
    auto* l = new QGridLayout(list);
    l->setVerticalSpacing(1);
    cboPlanungEmpfaenger = named(new ComboBox, QStringLiteral("cboPlanungEmpfaenger"));
    cboPlanungKonto = named(new ComboBox, QStringLiteral("cboPlanungKonto"));
    cboPlanungEmpfaenger->hide();
    l->addWidget(caption("Von / An"), 0, 0);
    l->addWidget(cboPlanungEmpfaenger, 0, 1);
    l->addWidget(caption("Konto"), 1, 0);
    l->addWidget(cboPlanungKonto, 1, 1);
    grdZuZahlen = named(new DBGrid, QStringLiteral("grdZuZahlen"));
    grdZuZahlen->setDataSource(datZahlungen);
    DBGridColumn& who = grdZuZahlen->Columns().Add(0);
    who.setCaption(QStringLiteral("Von / An"));
    who.setDataField(QStringLiteral("Empfaenger"));
    who.setWidth(2500);
    DBGridColumn& amount = grdZuZahlen->Columns().Add(1);
    amount.setCaption(QStringLiteral("Betrag"));
    amount.setDataField(QStringLiteral("Betrag"));
    amount.setNumberFormat(QStringLiteral("Currency"));
    amount.setAlignment(RecordsetModel::AlignRight);
    amount.setWidth(1300);
    l->addWidget(grdZuZahlen, 2, 0, 1, 2);
    cmdKillGeplanteRecordset = button(QStringLiteral("cmdKillGeplanteRecordset"), "Alle Löschen");
    cmdExportGeplanteRecordset = button(QStringLiteral("cmdExportGeplanteRecordset"), "Alle Exportieren");
    cmdExportGeplanteRecordset->setEnabled(false);
    l->addWidget(cmdKillGeplanteRecordset, 3, 0);
    l->addWidget(cmdExportGeplanteRecordset, 3, 1);
    for (int i = 0; i < 2; ++i) {
        auto* option = named(new QRadioButton(list), QStringLiteral("optZahlungenSortiertNach_%1").arg(i));
        option->hide();
        optZahlungenSortiertNach.set(i, option);
    }
    optZahlungenSortiertNach(0)->setChecked(true);
    l->setColumnStretch(1, 1);
    frames->addWidget(list, 1);

    auto* below = new QHBoxLayout;
    cmdInBelegliste = button(QStringLiteral("cmdInBelegliste"), "In Belegliste übernehmen");
    lblGelpanteBeschreibung = named(new QLabel(QString::fromUtf8(
                                        "Markierte (erledigte) Transaktion wird aus der Liste der geplanten "
                                        "Transaktionen gelöscht und in die Belegliste übernommen. ")),
                                    QStringLiteral("lblGelpanteBeschreibung"));
    lblGelpanteBeschreibung->setWordWrap(true);
    colour(lblGelpanteBeschreibung, "blue");
    below->addWidget(cmdInBelegliste);
    below->addWidget(lblGelpanteBeschreibung, 1);
    outer->addLayout(below);

    datZahlungen->bind({
        {txtZahlenEmpfaenger, "Empfaenger"}, {txtZahlenBetreff, "Betreff"}, {txtZahlenBetrag, "Betrag"},
        {DTPicker2, "Zahlungstermin"}, {cboGeplantKonto, "KontoID"}, {cboZahlenAusgabeArt, "AusgabenartID"},
        {cboZahlenEinnahmeArt, "EinnahmenartID"}, {txtZahlenBelegnummer, "BelegNummer"},
        {txtZahlenArtID, "AusgabenartID"}, {txtZahlenEinArtID, "EinnahmenartID"}
    });
    return page;
}

QWidget* frmKasse::buildTablesPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Tabellenverwaltung"));
    auto* f = new QVBoxLayout(frame);
    const char* tables[3] = {"Ausgabenarten", "Einnahmenarten", "Konten"};
    for (int i = 0; i < 3; ++i) {
        auto* option = named(new QRadioButton(QString::fromUtf8(tables[i])),
                             QStringLiteral("optTabellenVerwaltung_%1").arg(i));
        optTabellenVerwaltung.set(i, option);
        f->addWidget(option);
    }
    cmdTabellenEditor = button(QStringLiteral("cmdTabellenEditor"), "Tabelle &verwalten...");
    f->addWidget(cmdTabellenEditor);
    f->addStretch();
    outer->addWidget(frame);
    outer->addStretch();
    return page;
}

QWidget* frmKasse::buildMediaPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    auto* chosen = new QGroupBox(QStringLiteral("Ausgewählter Beleg"));
    auto* c = new QGridLayout(chosen);
    txtBelegdatum = edit(QStringLiteral("txtBelegdatum"));
    txtEmpfaenger = edit(QStringLiteral("txtEmpfaenger"));
    txtBelegnummer = edit(QStringLiteral("txtBelegnummer"));
    txtArt = edit(QStringLiteral("txtArt"));
    txtArt2 = edit(QStringLiteral("txtArt2"));
    for (QLineEdit* shown : {txtBelegdatum, txtEmpfaenger, txtBelegnummer, txtArt, txtArt2})
        shown->setReadOnly(true);
    txtArt2->hide();
    c->addWidget(caption("Belegdatum"), 0, 0);
    c->addWidget(txtBelegdatum, 1, 0);
    c->addWidget(caption("Empfänger / Einzahler"), 2, 0);
    c->addWidget(txtEmpfaenger, 3, 0);
    c->addWidget(caption("Belegnummer"), 4, 0);
    c->addWidget(txtBelegnummer, 5, 0);
    c->addWidget(caption("Ausgaben-/Einnahmenart"), 6, 0);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(txtArt);
    kinds->addWidget(txtArt2);
    c->addLayout(kinds, 7, 0);
    c->setRowStretch(8, 1);
    txtPfadZumBild = edit(QStringLiteral("txtPfadZumBild"), chosen);
    txtPfadZurWav = edit(QStringLiteral("txtPfadZurWav"), chosen);
    txtPfadZumBild->hide();
    txtPfadZurWav->hide();
    outer->addWidget(chosen, 1);

    auto* right = new QVBoxLayout;
    auto* pictures = new QGroupBox(QStringLiteral("Bilder"));
    auto* p = new QVBoxLayout(pictures);
    cmdZeigeBild = button(QStringLiteral("cmdZeigeBild"), "&Beleg zeigen ...");
    cmdDruckeBild = button(QStringLiteral("cmdDruckeBild"), "Beleg bearbeiten ...");
    cmdBildvonPlatte = button(QStringLiteral("cmdBildvonPlatte"), "Beleg von &Festplatte einlesen ...");
    cmdBildVomScanner = button(QStringLiteral("cmdBildVomScanner"), "Beleg mit &Scanner einscannen ...");
    for (QPushButton* b : {cmdZeigeBild, cmdDruckeBild, cmdBildvonPlatte, cmdBildVomScanner})
        p->addWidget(b);
    right->addWidget(pictures);
    auto* comment = new QGroupBox(QStringLiteral("Mein Kommentar"));
    auto* k = new QVBoxLayout(comment);
    cmdKlangAbspielen = button(QStringLiteral("cmdKlangAbspielen"), "Spracheingabe abs&pielen ...");
    cmdKlangAufnehmen = button(QStringLiteral("cmdKlangAufnehmen"), "Spracheingabe auf&nehmen ...");
    cmdKlangVonPlatte = button(QStringLiteral("cmdKlangVonPlatte"), "Spra&cheingabe von Datei übernehmen...");
    for (QPushButton* b : {cmdKlangAbspielen, cmdKlangAufnehmen, cmdKlangVonPlatte})
        k->addWidget(b);
    right->addWidget(comment);
    right->addStretch();
    outer->addLayout(right, 1);
    cmdZeigeBild->setEnabled(false);
    cmdDruckeBild->setEnabled(false);
    cmdKlangAbspielen->setEnabled(false);

    m_datPando->bind({
        {txtBelegdatum, "Belegdatum"}, {txtEmpfaenger, "VonAn"}, {txtBelegnummer, "BelegNummer"},
        {txtArt, "Einnahmenart"}, {txtArt2, "Ausgabenart"}, {txtPfadZumBild, "PfadZumBild"},
        {txtPfadZurWav, "PfadZurWav"}
    });
    return page;
}

QWidget* frmKasse::buildReportsPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    auto* lists = new QGroupBox(QStringLiteral("Wählen Sie die gewünschte Liste aus"));
    auto* l = new QVBoxLayout(lists);
    l->setSpacing(0);
    const char* captions[10] = {"Aktuelle Einnahmen-/Ausgabenliste",
                                "Ausgabenartenliste",
                                "Einnahmenartenliste",
                                "\"Transaktionen an  Empfänger\"",
                                "Geplante Transaktionen",
                                "Meine monatlichen Belastungen",
                                "Grafik nach Konten",
                                "Grafik nach Ausgabenarten",
                                "Grafik nach Einnahmenarten",
                                "Grafik nach Geplanten Transaktionen"};
    for (int i = 0; i < 10; ++i) {
        auto* option = named(new QRadioButton(QString::fromUtf8(captions[i])), QStringLiteral("optListeNummer_%1").arg(i));
        optListeNummer.set(i, option);
        l->addWidget(option);
    }
    outer->addWidget(lists, 3);

    auto* right = new QVBoxLayout;
    auto* filter = new QGridLayout;
    cboReportKonto = named(new ComboBox, QStringLiteral("cboReportKonto"));
    txtReportFROM = edit(QStringLiteral("txtReportFROM"));
    txtReportTo = edit(QStringLiteral("txtReportTo"));
    filter->addWidget(caption("Konto"), 0, 0);
    filter->addWidget(cboReportKonto, 1, 0, 1, 3);
    auto* span = caption("Abfrage auf folgende Zeitspanne beschränken");
    span->setWordWrap(true);
    filter->addWidget(span, 2, 0, 1, 3);
    filter->addWidget(txtReportFROM, 3, 0);
    filter->addWidget(caption("bis"), 3, 1);
    filter->addWidget(txtReportTo, 3, 2);
    right->addLayout(filter);
    auto* output = new QGroupBox(QStringLiteral("Ausgabe"));
    auto* o = new QVBoxLayout(output);
    cmdDruckVorschau = button(QStringLiteral("cmdDruckVorschau"), "Druck&vorschau ...");
    o->addWidget(cmdDruckVorschau);
    right->addWidget(output);
    right->addStretch();
    outer->addLayout(right, 2);
    return page;
}

void frmKasse::setFocusPages()
{
    // Focus order: the voucher view's text fields in reading order, its
    // account and type boxes after them; the planned page's edit frame.
    auto chain = [this](std::initializer_list<QWidget*> widgets) {
        QWidget* previous = nullptr;
        for (QWidget* w : widgets) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    };
    chain({txtAktuellEinnahmen, txtAktuellAusgaben, txtAktuellSaldo, txtAuswahlEinnahmen, txtAuswahlAusgaben,
           txtAuswahlSaldo, m_txtDefaultFeld, txtEinkaufsrechnung, DTPicker1, txtBetrag, Text2, txtOrdnerArchiv,
           txtVerwahrungsort, txtNotizen, cboKonto, cboEinnahmenArt, cboAusgabenArt});
    chain({txtZahlenEmpfaenger, txtZahlenBetreff, txtZahlenBetrag, cboGeplantKonto, cboZahlenAusgabeArt,
           txtZahlenBelegnummer, cmdNeueZahlung, cmdWannZahlenUebernehmen, cmdZahlenDelete, grdZuZahlen,
           cboPlanungKonto, cmdInBelegliste, DTPicker2, cboZahlenEinnahmeArt});
    txtNotizen->setTabChangesFocus(true);
    // Date boxes of the selection and the reports take date characters only.
    for (QLineEdit* box : {txtAuswahlVon, txtAuswahlBis, txtReportFROM, txtReportTo})
        KeyRules::apply(box, {KeyRule::Chars{44, 57, {8}}});
}

QObject* frmKasse::imgLOGO()
{
    return m_imgLOGO;
}

void frmKasse::BindRecord()
{
    // Opened from another module (OpenKasse), the overview holds that
    // module's records: the form then starts on all vouchers instead.
    DataControl* shown = overview()->OverviewData();
    if (shown && shown->RecordSource().startsWith(QLatin1String("qryBeleg"), Qt::CaseInsensitive)) {
        // The clone's rows are its query's rows unless the overview narrowed
        // them; the totals check the count before they trust the query.
        ResumeNext([&] { m_setSource = m_datPando->Database().QueryDefs(shown->RecordSource()); });
        m_setOpened = db::Recordset();   // whatever the binding installs
        ModuleFormBase::BindRecord();
        m_setOpened = m_datPando->Recordset();
        return;
    }
    ResumeNext([&] {
        const db::QueryDef all = m_datPando->Database().QueryDefs(QStringLiteral("qryBelegAlleKonten"));
        m_setSource = all;
        m_setOpened = all.OpenRecordset(db::dbOpenDynaset);
        m_datPando->setRecordset(m_setOpened);
    });
}

void frmKasse::SetUpForm()
{
    // The lookup lists are read once, when the form loads.
    for (DataControl* lookup : {datKonten, datEinnahmenArt, datAusgabenArt, datEmpfaenger})
        ResumeNext([&] { lookup->Refresh(); });
}
