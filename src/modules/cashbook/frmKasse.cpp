/*
 * Builds the cash book's main form and decides which set of vouchers it starts on. The constructor
 * creates the data controls first, because the pages bind to them while they are built; the pages,
 * the hidden hand-over labels, the handlers and the focus rules follow, and the later steps use
 * pointers the page builders have filled in. The list, the voucher fields and the media page share
 * m_datPando and so follow one current voucher, while the planned payments run through
 * datZahlungen. BindRecord takes over the overview's vouchers or opens the full set, and notes the
 * query behind it for the totals. SetUpForm reads the lookup lists.
 */
#include "modules/cashbook/frmKasse.h"

#include "modules/cashbook/basKasseReports.h"

#include "launch/StandardPages.h"

#include "services/kit/AmountBox.h"
#include "services/records/AmountInput.h"
#include "services/kit/FieldPage.h"
#include "services/kit/GridCells.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ModuleFrame.h"
#include "services/kit/ReportPage.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using namespace formcontrols;

// The label serves as a named store for a text rather than as display: it is hidden at once, and
// its object name lets other code find it through the parent.
QLabel* hiddenLabel(const QString& name, QWidget* parent)
{
    auto* label = named(new QLabel(parent), name);
    label->hide();
    return label;
}

// setStyleSheet replaces the whole sheet of the widget. Calling this on a box from totalBox would
// therefore remove its grey background.
void colour(QWidget* widget, const char* name)
{
    widget->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(name)));
}

// The box is read-only but stays enabled, so it can still take the focus; setFocusPages relies on
// that for txtAktuellEinnahmen. It has no parent until a layout takes it in.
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

    // The vouchers' records come from BindRecord, the planned payments' from ApplyPlannedQuery.
    AddDataControls({{m_datPando, "datPando"}, {datTotal, "datTotal", "qryBeleg_Total"},
                     {datTotalEinnahmen, "datTotalEinnahmen", "qryBeleg_TotalEinnahmen"},
                     {datTotalAusgaben, "datTotalAusgaben", "qryBeleg_TotalAusgaben"},
                     {datKonten, "datKonten", "qryKonten"}, {datEinnahmenArt, "datEinnahmenArt", "qryEinnahmenart"},
                     {datAusgabenArt, "datAusgabenArt", "qryAusgabenart"},
                     {datEmpfaenger, "datEmpfaenger", "qryZahlungEmpfaenger"}, {datZahlungen, "datZahlungen"}});

    // The order of these four calls matters: connectHandlers and setFocusPages work with controls
    // that must exist by then, and the boxes set to zero below are created in buildFrame.
    buildFrame();
    buildHandOver();
    connectHandlers();
    setFocusPages();

    // The row for the grand totals starts at a formatted zero; the row for the selection stays
    // empty until totals are written into it.
    const QString zero = vb::Format(0, QStringLiteral("Currency"));
    txtAktuellEinnahmen->setText(zero);
    txtAktuellSaldo->setText(zero);
    txtAktuellAusgaben->setText(zero);
}

void frmKasse::buildFrame()
{
    // Vouchers are booked in frmBeleg only: its own "+" and "−" instead of the record "+".
    const moduleframe::Parts frame = BuildFrame({.title = "Haushaltsbuch", .newButton = false});
    using moduleframe::FlatButton;
    // The income and expense buttons are kept in members for later use, while the budget button is
    // a local here and can be reached by its object name.
    sftBtnNewIncome = FlatButton(button(QStringLiteral("sftBtnNewIncome"), ""), "+", "Neue Einnahme");
    sftBtnNewExpense = FlatButton(button(QStringLiteral("sftBtnNewExpense"), ""), "−", "Neue Ausgabe");
    QPushButton* budget = FlatButton(button(QStringLiteral("sftBtnBudget"), ""), "%", "Budget verwalten");
    colour(sftBtnNewIncome, "blue");
    colour(sftBtnNewExpense, "red");
    frame.own->addSpacing(twips(120));
    for (QPushButton* b : {sftBtnNewIncome, sftBtnNewExpense, budget})
        frame.own->addWidget(b);

    // The order here fixes the page numbers that setFocusPages uses: 0 is "Belegliste", 1
    // "Einnahmen/Ausgaben", 2 "Geplante Transaktionen", 3 "Tabellen", 4 "Multimedia" and 5
    // "Auswertungen". Inserting or moving a page means changing those numbers too.
    AddPages({{buildListPage(), "Belegliste"}, {buildVoucherPage(), "Einnahmen/Ausgaben"},
              {buildPlannedPage(), "Geplante Transaktionen"}, {buildTablesPage(), "Tabellen"},
              {buildMediaPage(), "Multimedia"}, {buildReportsPage(), "Auswertungen"}});
}

// Creates the labels through which a value passes between this form and the voucher dialog. The
// object name is the prefix plus the part, so "Betrag" becomes lblUebergabeBetrag. The form is
// their parent, which is what lets handOver find them.
void frmKasse::buildHandOver()
{
    for (const char* part : {"AnBelegfenster", "Empfaenger", "Betreff", "Betrag", "Zahlungstermin", "AusgabeArt",
                             "EinnahmeArt", "BelegNummer", "BelegKonto"})
        hiddenLabel(QStringLiteral("lblUebergabe") + QLatin1String(part), this);
    // This label starts with its own object name as its text, whereas the other hand-over labels
    // start empty.
    handOver("AnBelegfenster")->setText(QStringLiteral("lblUebergabeAnBelegfenster"));
    lblUebergabeBetreff = handOver("Betreff");
    lblWurdeGebucht = hiddenLabel(QStringLiteral("lblWurdeGebucht"), this);
}

// Returns null for a part that buildHandOver did not create, or when called before it. A new part
// must be added to the list there before it is asked for here.
QLabel* frmKasse::handOver(const char* part) const
{
    return findChild<QLabel*>(QStringLiteral("lblUebergabe") + QLatin1String(part));
}

// "Auswahl": the account, the date range, the type lists, the kind options,
// "Alle zeigen" and the new-voucher buttons.
QGroupBox* frmKasse::buildChoiceFrame()
{
    auto* choice = new QGroupBox(QStringLiteral("Auswahl"));
    auto* c = new QGridLayout(choice);
    c->setVerticalSpacing(1);
    using gridcells::Kind;
    // The account and type lists stay hidden until they have rows.
    const fieldpage::Controls made = gridcells::build(c, {
        {Kind::Label, "", {}, "Konto", 0, 0},
        {Kind::List, "cboAuswahlKonten", cboAuswahlKonten, "", 0, 1, 1, 3, true},
        {Kind::Text, "txtAuswahlVon", txtAuswahlVon, "", 1, 0},
        {Kind::Label, "", {}, "bis", 1, 1},
        {Kind::Text, "txtAuswahlBis", txtAuswahlBis, "", 1, 2},
        {Kind::Button, "cmdZeitraumAuswahl", cmdZeitraumAuswahl, "!", 1, 3},
        {Kind::Label, "", {}, "Ausgabenarten", 2, 0},
        {Kind::List, "cboAuswahlAusgabenart", cboAuswahlAusgabenart, "", 2, 1, 1, 3, true},
        {Kind::Label, "", {}, "Einnahmenarten", 3, 0},
        {Kind::List, "cboAuswahlEinnahmeart", cboAuswahlEinnahmeart, "", 3, 1, 1, 3, true},
        {Kind::Option, "optZeigeEinnahmenOderAusgaben_0", {}, "Alle Einnahmen", 4, 0, 1, 2},
        {Kind::Option, "optZeigeEinnahmenOderAusgaben_1", {}, "Alle Ausgaben", 4, 2, 1, 2},
        {Kind::Check, "chkAlleZeigen", chkAlleZeigen, "Alle zeigen", 5, 0, 1, 2},
        {Kind::Button, "cmdLinkMananger", {}, "Internet Links", 5, 2, 1, 2},
        {Kind::Button, "cmdNeueEinnahme", {}, "Neue Einnahmen erfassen ...", 6, 0, 1, 4},
        {Kind::Button, "cmdNeueAusgabe", cmdNeueAusgabe, "Neue Ausgabe erfassen ...", 7, 0, 1, 4},
    });
    cmdZeitraumAuswahl->setFixedWidth(twips(300));
    // Qt makes radio buttons with a common parent exclusive and does not let a click clear the
    // checked one. With that switched off, both kinds can be on, off or mixed, so a rule between
    // them and "Alle zeigen" has to come from their handlers.
    for (int i = 0; i < 2; ++i) {
        optZeigeEinnahmenOderAusgaben.set(
            i, made.get<QRadioButton>(QStringLiteral("optZeigeEinnahmenOderAusgaben_%1").arg(i)));
        optZeigeEinnahmenOderAusgaben(i)->setAutoExclusive(false);
    }
    // The form starts with "Alle zeigen" checked and neither kind option set.
    chkAlleZeigen->setChecked(true);
    return choice;
}

QWidget* frmKasse::buildListPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Übersicht der Einnahmen und Ausgaben"));
    outer->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    using gridcells::Kind;
    // The grid spans columns 0 to 2 with one button below each column. The choice frame later
    // takes column 3 over both rows, so it stands beside the grid and the buttons.
    gridcells::build(grid, {
        {Kind::Grid, "dbgrdUebersicht", dbgrdUebersicht, "", 0, 0, 1, 3},
        {Kind::Button, "cmdKillRecordset", cmdKillRecordset, "Löschen", 1, 0},
        {Kind::Button, "cmdExportRecordset", cmdExportRecordset, "&Exportieren", 1, 1},
        {Kind::Button, "cmdBudget", {}, "Budgets verwalten", 1, 2},
    });
    // The grid uses the same data control as the voucher and media pages, so a change of its
    // current record shows in their fields as well.
    dbgrdUebersicht->setDataSource(m_datPando);
    selectionpage::AddColumns(dbgrdUebersicht, {{"Von / An", "VonAn", 1900}, {"Betreff", "Betreff", 1300},
                                                {"Betrag", "Betrag", 1600, "Currency"}});
    grid->addWidget(buildChoiceFrame(), 0, 3, 2, 1);
    // The three grid columns share the spare width equally; column 3 has no stretch, so the choice
    // frame keeps about its natural width.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

// "Aktueller Stand": the totals of the selection and of all vouchers.
QGroupBox* frmKasse::buildTotalsFrame()
{
    auto* state = new QGroupBox(QStringLiteral("Aktueller Stand"));
    auto* s = new QGridLayout(state);
    s->setVerticalSpacing(1);
    // Heads in their colours; the selection's row and, below a line, every voucher's.
    const char* kinds[3] = {"Einnahmen", "Ausgaben", "Saldo"};
    const char* colours[3] = {"blue", "red", "darkgreen"};
    // Column 0 is kept for the row captions, so kind i stands in column i + 1: "Saldo", with i =
    // 2, goes to column 3.
    for (int i = 0; i < 3; ++i) {
        QLabel* head = caption(kinds[i]);
        colour(head, colours[i]);
        s->addWidget(head, 0, i + 1);
    }
    QLabel* rowCaptions[2] = {caption("Selektion"), caption("Gesamtsumme")};
    for (QLabel* bold : rowCaptions) {
        QFont font = bold->font();
        font.setBold(true);
        bold->setFont(font);
    }
    // The table holds the addresses of the member pointers, so the loop can create a box and store
    // it in its member in one step. The order of the entries must match that of kinds, or a total
    // would appear under the wrong head.
    QLineEdit** boxes[2][3] = {{&txtAuswahlEinnahmen, &txtAuswahlAusgaben, &txtAuswahlSaldo},
                               {&txtAktuellEinnahmen, &txtAktuellAusgaben, &txtAktuellSaldo}};
    // Row r goes to grid row 1 + 2 * r, that is 1 for the selection and 3 for the grand total,
    // which leaves row 2 free for the line.
    for (int r = 0; r < 2; ++r) {
        s->addWidget(rowCaptions[r], 1 + 2 * r, 0);
        for (int i = 0; i < 3; ++i) {
            // The words of kinds serve as heads and as parts of the object names: r = 1 and i = 2
            // gives "txtAktuellSaldo". Rewording a head would therefore rename its boxes.
            const QString name = QLatin1String(r ? "txtAktuell" : "txtAuswahl") + QLatin1String(kinds[i]);
            *boxes[r][i] = totalBox(name);
            s->addWidget(*boxes[r][i], 1 + 2 * r, i + 1);
        }
    }
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    s->addWidget(line, 2, 0, 1, 4);
    return state;
}

QWidget* frmKasse::buildVoucherPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    outer->setSpacing(2);

    // The totals are added without a stretch and the voucher's frame with 1, so spare height goes
    // to the fields.
    outer->addWidget(buildTotalsFrame());

    auto* proof = new QGroupBox(QStringLiteral("Nachweis"));
    outer->addWidget(proof, 1);
    auto* p = new QGridLayout(proof);
    p->setVerticalSpacing(1);
    using fieldpage::Kind;
    // The two type lists share a cell: showKind shows the one of the voucher's kind.
    fieldpage::build(p, m_datPando, {
        {.caption = "Nachweis", .name = "lblIstEinnahmeoderAusgabe", .kind = Kind::Heading, .span = 2,
         .into = lblIstEinnahmeoderAusgabe},
        {.caption = "Name", .name = "txtDefaultFeld", .field = "VonAn", .row = 1, .span = 2, .into = m_txtDefaultFeld},
        {.caption = "Betreff", .name = "txtEinkaufsrechnung", .field = "Betreff", .row = 2, .span = 2,
         .into = txtEinkaufsrechnung},
        {.caption = "Belegdatum", .name = "DTPicker1", .kind = Kind::Date, .field = "Belegdatum", .row = 3,
         .into = DTPicker1},
        {.caption = "Betrag", .name = "txtBetrag", .kind = Kind::Amount, .field = "Betrag", .row = 3, .column = 1,
         .into = txtBetrag},
        {.caption = "Art", .name = "cboEinnahmenArt", .kind = Kind::Lookup, .field = "EinnahmenartID", .row = 4,
         .lookup = {datEinnahmenArt, "Einnahmenart", "EinnahmenartID"}, .hidden = true, .into = cboEinnahmenArt},
        {.caption = "Art", .name = "cboAusgabenArt", .kind = Kind::Lookup, .field = "AusgabenartID", .row = 4,
         .lookup = {datAusgabenArt, "Ausgabenart", "AusgabenartID"}, .into = cboAusgabenArt},
        {.caption = "Beleg-Nr.", .name = "Text2", .field = "BelegNummer", .row = 4, .column = 1},
        {.caption = "Ordner/Archiv", .name = "txtOrdnerArchiv", .field = "OrdnerArchiv", .row = 5, .span = 2,
         .into = txtOrdnerArchiv},
        {.caption = "Aufbewahrungsort", .name = "txtVerwahrungsort", .field = "Verwahrungsort", .row = 6, .span = 2},
    });

    // At the right, over all rows: the account and the notes.
    auto* right = new QGridLayout;
    // The account and the notes get a grid of their own, so that the tall notes box does not
    // stretch the rows of the fields at the left.
    fieldpage::build(right, m_datPando, {{.caption = "Konto", .name = "cboKonto", .kind = Kind::Lookup,
                                          .field = "KontoID", .lookup = {datKonten, "Konto", "KontoID"}}});
    auto* notes = new QGroupBox(QStringLiteral("Notizen"));
    fieldpage::build(notes, m_datPando, {{.name = "txtNotizen", .kind = Kind::Memo, .field = "Notizen"}});
    fieldpage::gridOf(notes)->setContentsMargins(2, 2, 2, 2);
    right->addWidget(notes, 1, 0, 1, 2);
    right->setRowStretch(1, 1);
    right->setColumnStretch(1, 1);
    // The fields at the left fill rows 0 to 6 and, as two pairs of caption and field, columns 0 to
    // 3. The right part therefore starts in column 4 and spans 7 rows; a further field row needs a
    // larger span here.
    p->addLayout(right, 0, 4, 7, 1);
    // Columns 1 and 3 hold the fields and column 4 the right part; these three share the spare
    // width, while the caption columns stay narrow.
    p->setColumnStretch(1, 1);
    p->setColumnStretch(3, 1);
    p->setColumnStretch(4, 1);
    return page;
}

// "Geplante Transaktion erfassen": the fields of the chosen payment.
QGroupBox* frmKasse::buildPlannedEntry()
{
    auto* entry = new QGroupBox(QStringLiteral("Geplante Transaktion erfassen"));
    auto* e = new QGridLayout(entry);
    e->setVerticalSpacing(1);
    // The fields answer an empty list before anything else.
    const KeyRule::Rule needsPayment = KeyRule::NeedsRecord{[this] { return datZahlungen->Recordset(); }, [] {
        Dialogs::MsgBox(QStringLiteral("Keinen Eintrag gefunden."), Msg::Information, basVelunda::MainCaption());
    }};
    // The rule asks datZahlungen for its recordset when it is checked, not now, because the
    // planned payments' set is put in later by ApplyPlannedQuery and can change. The amount field
    // has its own list, since it also limits the characters: codes 44 to 57 are the comma, hyphen,
    // point, slash and the digits, and 8 is the backspace.
    const QList<KeyRule::Rule> typed = {KeyRule::EnterAsTab, needsPayment};
    using fieldpage::Kind;
    // The type list of the payment's kind is shown (showPlannedKind); the
    // hidden boxes carry the two type fields as well.
    fieldpage::build(e, datZahlungen, {
        {.name = "lblPlanEinAus", .kind = Kind::Heading},
        {.caption = "Von / An", .name = "txtZahlenEmpfaenger", .field = "Empfaenger", .row = 1, .span = 2,
         .keys = typed, .maxLength = 50, .into = txtZahlenEmpfaenger},
        {.caption = "Betreff", .name = "txtZahlenBetreff", .field = "Betreff", .row = 2, .span = 2, .keys = typed,
         .maxLength = 50},
        {.caption = "Betrag", .name = "txtZahlenBetrag", .kind = Kind::Amount, .field = "Betrag", .row = 3, .span = 2,
         .keys = {KeyRule::EnterAsTab, needsPayment, KeyRule::Chars{44, 57, {8}}}, .into = txtZahlenBetrag},
        {.caption = "Zahl.-Termin", .name = "DTPicker2", .kind = Kind::Date, .field = "Zahlungstermin", .row = 4,
         .span = 2, .into = DTPicker2},
        {.caption = "Konto", .name = "cboGeplantKonto", .kind = Kind::Lookup, .field = "KontoID", .row = 5, .span = 2,
         .lookup = {datKonten, "Konto", "KontoID"}},
        {.caption = "Art", .name = "cboZahlenAusgabeArt", .kind = Kind::Lookup, .field = "AusgabenartID", .row = 6,
         .span = 2, .lookup = {datAusgabenArt, "Ausgabenart", "AusgabenartID"}},
        {.caption = "Art", .name = "cboZahlenEinnahmeArt", .kind = Kind::Lookup, .field = "EinnahmenartID", .row = 6,
         .span = 2, .lookup = {datEinnahmenArt, "Einnahmenart", "EinnahmenartID"}, .hidden = true},
        {.caption = "Belegnummer", .name = "txtZahlenBelegnummer", .field = "BelegNummer", .row = 7, .span = 2,
         .keys = typed, .maxLength = 50},
        {.name = "txtZahlenArtID", .field = "AusgabenartID", .row = 8, .hidden = true},
        {.name = "txtZahlenEinArtID", .field = "EinnahmenartID", .row = 8, .hidden = true},
    });
    // This has to follow the build call, which is what fills txtZahlenBetrag.
    amountinput::AttachChecks(txtZahlenBetrag);
    const auto Button = gridcells::Kind::Button;
    // The buttons go into the same grid as the fields. Rows 0 to 8 are taken, row 8 by the two
    // hidden type boxes, so the buttons start at row 9.
    gridcells::build(e, {
        {Button, "cmdNeueZahlung", cmdNeueZahlung, "Neu", 9, 0},
        {Button, "cmdWannZahlenUebernehmen", cmdWannZahlenUebernehmen, "Übernehmen", 9, 1},
        {Button, "cmdZahlenDelete", cmdZahlenDelete, "Löschen", 9, 2},
    });
    e->setColumnStretch(1, 1);
    e->setColumnStretch(2, 1);
    return entry;
}

// "Liste aller geplanten Transaktionen" with its filters.
QGroupBox* frmKasse::buildPlannedList()
{
    auto* list = new QGroupBox(QStringLiteral("Liste aller geplanten Transaktionen"));
    auto* l = new QGridLayout(list);
    l->setVerticalSpacing(1);
    using gridcells::Kind;
    gridcells::build(l, {
        {Kind::Label, "", {}, "Von / An", 0, 0},
        {Kind::List, "cboPlanungEmpfaenger", cboPlanungEmpfaenger, "", 0, 1, 1, 1, true},
        {Kind::Label, "", {}, "Konto", 1, 0},
        {Kind::List, "cboPlanungKonto", cboPlanungKonto, "", 1, 1},
        {Kind::Grid, "grdZuZahlen", grdZuZahlen, "", 2, 0, 1, 2},
        {Kind::Button, "cmdKillGeplanteRecordset", cmdKillGeplanteRecordset, "Alle Löschen", 3, 0},
        {Kind::Button, "cmdExportGeplanteRecordset", cmdExportGeplanteRecordset, "Alle Exportieren", 3, 1},
    });
    // The grid and the entry fields beside it share datZahlungen, so the fields show the payment
    // that is current in the grid.
    grdZuZahlen->setDataSource(datZahlungen);
    selectionpage::AddColumns(grdZuZahlen, {{"Von / An", "Empfaenger", 2500}, {"Betrag", "Betrag", 1300, "Currency"}});
    // The export starts disabled, since no planned payments have been loaded while the page is
    // being built.
    cmdExportGeplanteRecordset->setEnabled(false);
    // These two options are hidden and only carry a choice as state. Having the same parent they
    // exclude each other, so checking one clears the other, and the first is set at the start to
    // make sure that one is chosen.
    for (int i = 0; i < 2; ++i) {
        auto* option = named(new QRadioButton(list), QStringLiteral("optZahlungenSortiertNach_%1").arg(i));
        option->hide();
        optZahlungenSortiertNach.set(i, option);
    }
    optZahlungenSortiertNach(0)->setChecked(true);
    l->setColumnStretch(1, 1);
    return list;
}

QWidget* frmKasse::buildPlannedPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    auto* frames = new QHBoxLayout;
    // The stretch gives spare height to the two frames; the button and its description below keep
    // the height they need.
    outer->addLayout(frames, 1);

    // Entry and list have the same stretch factor, so they share the width of the page evenly.
    frames->addWidget(buildPlannedEntry(), 1);
    frames->addWidget(buildPlannedList(), 1);

    auto* below = new QHBoxLayout;
    cmdInBelegliste = button(QStringLiteral("cmdInBelegliste"), "In Belegliste übernehmen");
    QLabel* description = named(new QLabel(QString::fromUtf8(
                                    "Markierte (erledigte) Transaktion wird aus der Liste der geplanten "
                                    "Transaktionen gelöscht und in die Belegliste übernommen. ")),
                                QStringLiteral("lblGelpanteBeschreibung"));
    // Without word wrap the long text would demand its full width on one line and force the page
    // to be that wide.
    description->setWordWrap(true);
    colour(description, "blue");
    below->addWidget(cmdInBelegliste);
    below->addWidget(description, 1);
    outer->addLayout(below);
    return page;
}

QWidget* frmKasse::buildTablesPage()
{
    // No option chosen at the start; the button then opens the accounts.
    QWidget* page = standardpages::TablesPage(*this, *overview(),
                                   {{"Ausgabenarten", "tblAusgabenart Ausgabenart"},
                                    {"Einnahmenarten", "tblEinnahmenart Einnahmenart"},
                                    {"Konten", "tblKonten Konto"}},
                                   {.atStart = -1, .whenNone = 2});
    // TablesPage creates these controls, so they are fetched by object name. The number follows
    // the order of the entries above: 0 is "Ausgabenarten", 1 "Einnahmenarten" and 2 "Konten",
    // which is also the entry that whenNone names. findChild gives null if a name does not match,
    // and setFocusPages uses the options later.
    for (int i = 0; i < 3; ++i)
        optTabellenVerwaltung.set(i, page->findChild<QRadioButton*>(QStringLiteral("optTabellenVerwaltung_%1").arg(i)));
    cmdTabellenEditor = page->findChild<QPushButton*>(QStringLiteral("cmdTabellenEditor"));
    return page;
}

QWidget* frmKasse::buildMediaPage()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    auto* chosen = new QGroupBox(QStringLiteral("Ausgewählter Beleg"));
    using fieldpage::Kind;
    // These boxes repeat fields of the current voucher for reading, as the editable ones are on
    // the voucher page. txtArt and txtArt2 share row 3, one bound to the income type and the other
    // to the expense type; txtArt2 starts hidden.
    fieldpage::build(chosen, m_datPando, {
        {.caption = "Belegdatum", .name = "txtBelegdatum", .field = "Belegdatum", .readOnly = true,
         .into = txtBelegdatum},
        {.caption = "Empfänger / Einzahler", .name = "txtEmpfaenger", .field = "VonAn", .row = 1, .readOnly = true},
        {.caption = "Belegnummer", .name = "txtBelegnummer", .field = "BelegNummer", .row = 2, .readOnly = true},
        {.caption = "Ausgaben-/Einnahmenart", .name = "txtArt", .field = "Einnahmenart", .row = 3, .readOnly = true},
        {.caption = "Ausgaben-/Einnahmenart", .name = "txtArt2", .field = "Ausgabenart", .row = 3, .readOnly = true,
         .hidden = true},
    }, fieldpage::Captions::Above);
    // With the caption above its field, an entry takes two grid rows, so entries 0 to 3 use grid
    // rows 0 to 7. Row 8 is the first free one, and its stretch pushes the fields to the top.
    fieldpage::gridOf(chosen)->setRowStretch(8, 1);
    outer->addWidget(chosen, 1);
    m_media = standardpages::BuildMediaPanel(page, outer, m_datPando, overview(),
                                             {"Bilder", "&Beleg zeigen ...", "Beleg bearbeiten ...",
                                              "Beleg von &Festplatte einlesen ...",
                                              "Beleg mit &Scanner einscannen ..."});
    return page;
}

QWidget* frmKasse::buildReportsPage()
{
    auto* page = new QWidget;
    // The preview is the cash book's own (basKasseReports::PrintPreview): the
    // account is noted before the print hint, the dates have their own check.
    reportpage::Table table{.period = true, .chosenAtStart = -1,
                            .run = [this](int index) { printPreview(index); }};
    // The captions are added in report order, so option i stands for ReportOf(i), and the index
    // passed to printPreview is the report's own. The list must be complete before ReportPage is
    // constructed from the table.
    for (int i = 0; i < basKasseReports::kReportCount; ++i)
        table.entries.append({basKasseReports::ReportOf(i).caption});
    m_reports = new ReportPage(page, table);
    for (int i = 0; i < basKasseReports::kReportCount; ++i)
        optListeNummer.set(i, m_reports->option(i));
    // The account choice is not part of the general report page. It is inserted at positions 0 and
    // 1 of the right-hand layout, ahead of what ReportPage has put there.
    cboReportKonto = named(new ComboBox, QStringLiteral("cboReportKonto"));
    m_reports->right()->insertWidget(0, caption("Konto"));
    m_reports->right()->insertWidget(1, cboReportKonto);
    // ReportPage creates the date boxes and the preview button, so they can be looked up by name
    // only after it has been constructed.
    txtReportFROM = page->findChild<QLineEdit*>(QStringLiteral("txtReportFROM"));
    txtReportTo = page->findChild<QLineEdit*>(QStringLiteral("txtReportTo"));
    cmdDruckVorschau = page->findChild<QPushButton*>(QStringLiteral("cmdDruckVorschau"));
    return page;
}

void frmKasse::setFocusPages()
{
    // Focus order: the voucher view's text fields in reading order, its
    // account and type boxes after them; the planned page's edit frame.
    focusOrder({txtAktuellEinnahmen, txtAktuellAusgaben, txtAktuellSaldo, txtAuswahlEinnahmen, txtAuswahlAusgaben,
                txtAuswahlSaldo, m_txtDefaultFeld, txtEinkaufsrechnung, DTPicker1, txtBetrag, control("Text2"),
                txtOrdnerArchiv, control("txtVerwahrungsort"), control("txtNotizen"), control("cboKonto"),
                cboEinnahmenArt, cboAusgabenArt});
    // The payment's date and the income type list stand at the end of this order, after the grid
    // and the button below it, although they are part of the edit frame.
    focusOrder({txtZahlenEmpfaenger, control("txtZahlenBetreff"), txtZahlenBetrag, control("cboGeplantKonto"),
                control("cboZahlenAusgabeArt"), control("txtZahlenBelegnummer"), cmdNeueZahlung,
                cmdWannZahlenUebernehmen, cmdZahlenDelete, grdZuZahlen, cboPlanungKonto, cmdInBelegliste, DTPicker2,
                control("cboZahlenEinnahmeArt")});
    // Reaching one of these controls brings its page to the front.
    QList<std::pair<QWidget*, int>> pages = {{dbgrdUebersicht, 0}, {txtAktuellEinnahmen, 1}, {txtZahlenEmpfaenger, 2},
                                             {txtBelegdatum, 4}};
    // The options of the tables page lie on page 3. They were fetched in buildTablesPage, so the
    // pages must be built before this method runs.
    for (int i = 0; i < 3; ++i)
        pages.append({optTabellenVerwaltung(i), 3});
    for (int i = 0; i < 10; ++i)
        pages.append({optListeNummer(i), 5});
    // The page numbers in the list are positions in the AddPages call of buildFrame; a wrong one
    // would bring a page to the front that does not hold the focused control.
    for (const auto& [control, page] : pages)
        moduleframe::PageOnFocus(m_tabs, control, page);
    // Date boxes of the selection take date characters only (the report page's do already).
    for (QLineEdit* box : {txtAuswahlVon, txtAuswahlBis})
        KeyRules::apply(box, {KeyRule::Chars{44, 57, {8}}});
}

// There are two ways through: if the overview's source is a voucher query, the base class binds
// its records; otherwise the form opens all vouchers itself. Both leave in m_setSource the query
// and in m_setOpened the recordset that belong to the rows shown.
void frmKasse::BindRecord()
{
    // Opened from another module (OpenKasse), the overview holds that
    // module's records: the form then starts on all vouchers instead.
    DataControl* shown = overview()->OverviewData();
    // The test is on the start of the name and ignores case: "qryBelegAlleKonten" passes,
    // "qryZahlungEmpfaenger" does not. The pointer is tested first, as there may be no overview
    // data.
    if (shown && shown->RecordSource().startsWith(QLatin1String("qryBeleg"), Qt::CaseInsensitive)) {
        // The clone's rows are its query's rows unless the overview narrowed
        // them; the totals check the count before they trust the query.
        m_setFromTable = db::QueryDef();
        // m_setFromTable was emptied just before, so if the lookup of the query fails, no
        // definition from an earlier binding remains in it.
        ResumeNext([&] {
            m_setSource = m_datPando->Database().QueryDefs(shown->RecordSource());
            m_setFromTable = fromVoucherTable(m_setSource);
        });
        m_setOpened = db::Recordset();   // whatever the binding installs
        ModuleFormBase::BindRecord();
        // The recordset can be read back only after the base class has bound it, so this line must
        // follow the call.
        m_setOpened = m_datPando->Recordset();
        return;
    }
    // The query is first looked up into a local, so a failing lookup changes none of the members.
    // If opening fails instead, m_setSource already names the query but m_datPando keeps the
    // recordset it had.
    ResumeNext([&] {
        const db::QueryDef all = m_datPando->Database().QueryDefs(QStringLiteral("qryBelegAlleKonten"));
        m_setSource = all;
        // Emptied because this path derives no table query; a definition left from an earlier
        // binding would not belong to these rows.
        m_setFromTable = db::QueryDef();
        m_setOpened = all.OpenRecordset(db::dbOpenDynaset);
        m_datPando->setRecordset(m_setOpened);
    });
}

// ResumeNext wraps one refresh at a time, so a list that cannot be read does not keep the
// remaining ones from loading.
void frmKasse::SetUpForm()
{
    // The lookup lists are read once, when the form loads; the recipients of
    // the planned payments at every activation (FillSelectionCombos).
    for (DataControl* lookup : {datKonten, datEinnahmenArt, datAusgabenArt})
        ResumeNext([&] { lookup->Refresh(); });
}
