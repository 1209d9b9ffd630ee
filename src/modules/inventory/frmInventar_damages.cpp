// frmInventar: the household's damage claims on page 3, a list of every
// claim and the details of one, with new, save and delete. The claims are
// not tied to the item shown on the other pages.
#include "modules/inventory/frmInventar.h"

#include "services/kit/AmountBox.h"
#include "services/records/AmountInput.h"
#include "services/kit/ClickTable.h"
#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/records/basVelunda.h"

#include "platform/db/Database.h"
#include "platform/db/RecordsetRows.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/Msg.h"
#include "platform/vb/Clock.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace formcontrols;
using basVelunda::ResumeNext;
using fieldpage::Kind;

// Puts the two view options and the save button above the list frame and the detail frame. Both
// builders have to run before the tab order is set, because they create most of the widgets it
// names.
QWidget* frmInventar::buildDamagePage()
{
    auto* page = new QWidget;
    QVBoxLayout* outer = pageColumn(page);
    auto* top = new QHBoxLayout;
    const char* modes[2] = {"Alle Schäden anzeigen", "Schaden bearbeiten"};
    for (int i = 0; i < 2; ++i) {
        optAlleSchaeden.set(i, named(new QRadioButton(QString::fromUtf8(modes[i])),
                                     QStringLiteral("optAlleSchaeden_%1").arg(i)));
        top->addWidget(optAlleSchaeden(i));
    }
    // Start state: option 0 goes with the list frame, so the detail frame is hidden further down.
    // Changing one without the other would open the page with an option that contradicts the frame
    // shown.
    optAlleSchaeden(0)->setChecked(true);
    top->addStretch();
    cmdSchadenUpdate = button(QStringLiteral("cmdSchadenUpdate"), "Änderungen übernehmen");
    top->addWidget(cmdSchadenUpdate);
    outer->addLayout(top);
    // Both frames take the same place; one of them is shown.
    auto* place = new QGridLayout;
    place->addWidget(buildDamageList(), 0, 0);
    place->addWidget(buildDamageDetails(), 0, 0);
    outer->addLayout(place, 1);
    fraSchadenDetails->hide();

    const QList<QWidget*> order{optAlleSchaeden(0), optAlleSchaeden(1), cmdSchadenUpdate, dbgrdDamages, txtVersSchaden,
                                DTPicker3, DTPicker4, cmdNeuerSchaden, cmdSchadenLoeschen};
    // Chains neighbours pair by pair, so nine widgets take eight calls. The frames are already in
    // the page's layouts here, and Qt links only widgets that share a window.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    return page;
}

QGroupBox* frmInventar::buildDamageList()
{
    fraSchadenuebersicht = named(new QGroupBox(QStringLiteral("Schadensübersicht")),
                                 QStringLiteral("fraSchadenuebersicht"));
    auto* v = new QVBoxLayout(fraSchadenuebersicht);
    dbgrdDamages = named(new DBGrid, QStringLiteral("dbgrdDamages"));
    // The grid and the detail fields share this data control, so the row chosen in the list is
    // also the claim that the details show and that save and delete act on.
    dbgrdDamages->setDataSource(datHaushaltsSchaeden);
    dbgrdDamages->setAllowUpdate(false);
    dbgrdDamages->horizontalHeader()->setStretchLastSection(true);
    selectionpage::AddColumns(dbgrdDamages, {{"Schaden", "VersSchaden", 2400},
                                             {"Gegenstand", "Gegenstand", 2000},
                                             {"Versichert bei", "Gesellschaft", 2000}});
    v->addWidget(dbgrdDamages, 1);
    auto* buttons = new QHBoxLayout;
    cmdNeuerSchaden = button(QStringLiteral("cmdNeuerSchaden"), "Neuer Schaden");
    cmdSchadenLoeschen = button(QStringLiteral("cmdSchadenLoeschen"), "Diesen Löschen");
    cmdKillSchadenRecordset = button(QStringLiteral("cmdKillSchadenRecordset"), "Alle Löschen");
    cmdExportSchadenRecordset = button(QStringLiteral("cmdExportSchadenRecordset"), "Alle Exportieren");
    cmdExportSchadenRecordset->setEnabled(false);
    for (QPushButton* b : {cmdNeuerSchaden, cmdSchadenLoeschen, cmdKillSchadenRecordset, cmdExportSchadenRecordset})
        buttons->addWidget(b);
    buttons->addStretch();
    v->addLayout(buttons);
    return fraSchadenuebersicht;
}

// Builds the fields from a table of captions, names and database columns, all bound to
// datHaushaltsSchaeden. The notes box is added by hand below them, with its own binding.
QGroupBox* frmInventar::buildDamageDetails()
{
    fraSchadenDetails = named(new QGroupBox(QStringLiteral("Versicherungsschaden")), QStringLiteral("fraSchadenDetails"));
    const QList<KeyRule::Rule> text{KeyRule::EnterAsTab, KeyRule::MaxTyped{50}};
    const fieldpage::Controls c = fieldpage::build(fraSchadenDetails, datHaushaltsSchaeden, {
        {.caption = "Bezeichnung", .name = "txtVersSchaden", .field = "VersSchaden", .row = 0, .span = 2,
         .keys = text, .maxLength = 0},
        {.caption = "Schadenstag", .name = "DTPicker3", .kind = Kind::Date, .field = "SchadensDatum", .row = 1,
         .optionalDate = true},
        {.caption = "gemeldet am", .name = "DTPicker4", .kind = Kind::Date, .field = "SchadensMeldung", .row = 1,
         .column = 1, .optionalDate = true},
        {.caption = "Gegenstand", .name = "txtGegenstand", .field = "Gegenstand", .row = 2, .keys = text,
         .maxLength = 0},
        {.caption = "Uhrzeit", .name = "txtSchadensUhrzeit", .field = "SchadenUhrzeit", .row = 2, .column = 1,
         .keys = {KeyRule::EnterAsTab, KeyRule::Chars{46, 58, {8}}}},
        {.caption = "Versichert bei", .name = "cboSchadensVersicherung", .kind = Kind::Lookup,
         .field = "VersicherungsID", .row = 3, .lookup = {datVersicherungsGesellschaften, "Gesellschaft", "GeselschaftID"}},
        {.caption = "Schadens-Nr.", .name = "txtSchadensNummer", .field = "SchadensNummer", .row = 3, .column = 1,
         .keys = text, .maxLength = 0},
        {.caption = "Einkaufspreis", .name = "txtSchadensEK", .kind = Kind::Amount, .field = "Einkaufspreis", .row = 4},
        {.caption = "Zeitwert", .name = "txtSchadensZeitwert", .kind = Kind::Amount, .field = "Zeitwert", .row = 4,
         .column = 1},
        {.caption = "Schadenswert", .name = "txtReparaturKosten", .kind = Kind::Amount, .field = "ReparaturKosten",
         .row = 5},
    });
    // The controls are fetched by the names given in the table above. A name changed there must be
    // changed here too, and in the amount loop below.
    txtVersSchaden = c.get<QLineEdit>(QStringLiteral("txtVersSchaden"));
    DTPicker3 = c.get<DTPicker>(QStringLiteral("DTPicker3"));
    DTPicker4 = c.get<DTPicker>(QStringLiteral("DTPicker4"));
    for (const char* name : {"txtSchadensEK", "txtSchadensZeitwert", "txtReparaturKosten"}) {
        AmountBox* box = c.get<AmountBox>(QString::fromLatin1(name));
        amountinput::ApplyAmountKeys(box);
        amountinput::AttachChecks(box);
    }
    QGridLayout* g = fieldpage::gridOf(fraSchadenDetails);
    auto* notes = named(new QGroupBox(QStringLiteral("Notizen")), QStringLiteral("fraSchadensNotizen"));
    auto* text2 = named(new QPlainTextEdit, QStringLiteral("txtSchadensNotizen"));
    // Without this, Tab would insert a tab character into the notes instead of moving on to the
    // next control.
    text2->setTabChangesFocus(true);
    text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(notes))->addWidget(text2);
    datHaushaltsSchaeden->bind(text2, QStringLiteral("SchadensNotiz"));
    // The fields fill rows 0 to 5, so the notes start at row 6. They span four grid columns, and
    // stretching that row gives them the spare height.
    g->addWidget(notes, 6, 0, 1, 4);
    g->setRowStretch(6, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return fraSchadenDetails;
}

// Needs the finished page, since it uses the grid and the title box the builders create. The
// buttons are found by object name, so renaming one means changing its entry here as well.
void frmInventar::connectDamageHandlers()
{
    connect(datHaushaltsSchaeden, &DataControl::Reposition, this, [this] { datHaushaltsSchaeden_Reposition(); });
    optAlleSchaeden.onClicked([this](int index) { optAlleSchaeden_Click(index); });
    connect(dbgrdDamages, &DBGrid::DblClick, this, [this] { dbgrdDamages_DblClick(); });
    onFocus(txtVersSchaden, [this] { showDamageList(false); });
    formcontrols::onClicks(this, {
        {"cmdNeuerSchaden", [this] { cmdNeuerSchaden_Click(); }},
        {"cmdSchadenLoeschen", [this] { cmdSchadenLoeschen_Click(); }},
        {"cmdKillSchadenRecordset", [this] { cmdKillSchadenRecordset_Click(); }},
        {"cmdSchadenUpdate", [this] { cmdSchadenUpdate_Click(); }},
    });
}

// Amounts show themselves in the currency format; an empty date shows
// today, not the date of the claim shown before.
void frmInventar::datHaushaltsSchaeden_Reposition()
{
    for (DTPicker* picker : {DTPicker3, DTPicker4})
        picker->setDateShownWhileNull(vb::Today());
}

// Guards saving and deleting a single claim, so that both answer an empty table with a message
// instead of working without a record.
bool frmInventar::hasDamages() const
{
    return db::HasRows(datHaushaltsSchaeden->Recordset());
}

// The list frame or the detail frame; the options only switch them and
// never change the claims shown.
void frmInventar::showDamageList(bool list)
{
    // Opposite values keep exactly one frame visible. The option buttons are not touched here, so
    // callers that switch from code set the matching option themselves.
    fraSchadenuebersicht->setVisible(list);
    fraSchadenDetails->setVisible(!list);
}

void frmInventar::optAlleSchaeden_Click(int Index)
{
    showDamageList(Index == 0);
}

void frmInventar::dbgrdDamages_DblClick()
{
    // Checking a radio button from code does not emit Qt's clicked signal, so the frame has to be
    // switched by the separate call that follows.
    optAlleSchaeden(1)->setChecked(true);
    showDamageList(false);
}

void frmInventar::cmdNeuerSchaden_Click()
{
    // The window's events run between the steps below: it stays until the
    // new damage is shown.
    const FormWork adding(this);
    optAlleSchaeden(1)->setChecked(true);
    // The details must be visible before the title box is given the focus at the end, because a
    // hidden widget cannot take it at once.
    showDamageList(false);
    // Stored at once with its title only; nothing comes from the shown item.
    ResumeNext([&] {
        // The order matters: AddNew opens the new record, the text goes into the box bound to
        // VersSchaden, and Update stores it. Sharing one ResumeNext means that a failing AddNew
        // also skips the other two, so the title is not written over the claim shown before.
        datHaushaltsSchaeden->AddNew();
        txtVersSchaden->setText(QStringLiteral("Neuer Schaden"));
        datHaushaltsSchaeden->Update();
    });
    ResumeNext([&] { datHaushaltsSchaeden->UpdateControls(); });
    QCoreApplication::processEvents();
    // The new claim is looked for at the end of the recordset. Each step from here on has its own
    // ResumeNext, so a failed move does not keep the controls from being refreshed.
    ResumeNext([&] { datHaushaltsSchaeden->MoveLast(); });
    QCoreApplication::processEvents();
    ResumeNext([&] { datHaushaltsSchaeden->UpdateControls(); });
    txtVersSchaden->setFocus(Qt::OtherFocusReason);
    // With the whole placeholder title selected, the first key typed replaces "Neuer Schaden".
    txtVersSchaden->selectAll();
}

// The question keeps Yes as its default answer.
void frmInventar::cmdSchadenLoeschen_Click()
{
    const QString title = basVelunda::MainCaption();
    if (!hasDamages()) {
        Dialogs::MsgBox(QStringLiteral("Keinen Eintrag gefunden."), Msg::Information, title);
        return;
    }
    const int answer = Dialogs::MsgBox(QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?"),
                                       Msg::Question | Msg::YesNo | Msg::DefaultButton1, title);
    // Testing for anything other than Yes means that only an explicit Yes reaches the deletion
    // below.
    if (answer != Msg::Yes) {
        Dialogs::MsgBox(QStringLiteral("Dieser Satz wird nicht gelöscht"), Msg::Information, title);
        return;
    }
    // The result of ResumeNext decides whether to go on: when it reports a failed deletion, the
    // handler ends here and the position is left alone.
    if (ResumeNext([&] { datHaushaltsSchaeden->Delete(); }))
        return;
    // Leaves the deleted record for the first remaining claim. After the last claim is deleted
    // there is no row to go to, which is why this step is wrapped as well.
    ResumeNext([&] { datHaushaltsSchaeden->MoveFirst(); });
}

void frmInventar::cmdKillSchadenRecordset_Click()
{
    // Works on the whole recordset behind the list, not just the selected row. The three steps are
    // wrapped separately, so the list is queried again even when deleting stops with an error.
    ResumeNext([&] { basVelunda::DeleteShownRecords(datHaushaltsSchaeden->Recordset(), overview()); });
    ResumeNext([&] { datHaushaltsSchaeden->UpdateControls(); });
    ResumeNext([&] { datHaushaltsSchaeden->Requery(); });
}

void frmInventar::cmdSchadenUpdate_Click()
{
    if (!hasDamages()) {
        Dialogs::MsgBox(QStringLiteral("Keinen Eintrag gefunden."), Msg::Information, basVelunda::MainCaption());
        // Shows the controls afresh, so that text typed while no claim exists does not stay in the
        // fields.
        ResumeNext([&] { datHaushaltsSchaeden->UpdateControls(); });
        return;
    }
    // Saving has to come before UpdateControls: that call fills the controls from the record, so
    // in the reverse order it would overwrite the typed changes before they were stored.
    ResumeNext([&] { datHaushaltsSchaeden->UpdateRecord(); });
    ResumeNext([&] { datHaushaltsSchaeden->UpdateControls(); });
}
