// The selection state and the selection page built from a table.
#include "tst_services_kit.h"

#include "KitFixture.h"

#include "services/kit/SelectionPage.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"

#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Three vouchers of two types; the keys of the types.
std::pair<qint64, qint64> threeVouchers(KitFixture& f)
{
    // The types are stored first, because each voucher takes the key that addType returns.
    const qint64 miete = f.addType(QStringLiteral("Miete"));
    const qint64 strom = f.addType(QStringLiteral("Strom"));
    // The rows are chosen to tell orders and filters apart. By date they run Berta, Anton, Cäsar,
    // by name Anton, Berta, Cäsar, so a sort by name shows. The two rent amounts lie above 100 and
    // the electricity amount of 60 below it, so a limit of 100 parts them as well.
    f.addVoucher(700, QDate(2026, 1, 1), miete, QStringLiteral("Berta"));
    f.addVoucher(60, QDate(2026, 2, 1), strom, QStringLiteral("Anton"));
    f.addVoucher(710, QDate(2026, 3, 1), miete, QStringLiteral("Cäsar"));
    // Rent first, then electricity; the callers unpack the pair in this order.
    return {miete, strom};
}

// Puts a selection page with one pick list, a date range and two sortable columns on an open form.
// The vouchers and types have to be stored before, as the callers do, so that there is something
// to list and to choose.
SelectionPage* buildList(KitForm* form)
{
    // The form is the parent and deletes the page together with itself.
    auto* page = new QWidget(form);
    form->layout()->addWidget(page);
    form->resize(900, 700);
    // The table ties each control to what it selects: the pick list hands the chosen type's key to
    // its query, the two date boxes fill the start and end parameters, and allQuery is the
    // statement that showing all returns to.
    auto* list = new SelectionPage(page, form->datPando, nullptr, {
        .columns = {{"Von / An", "VonAn", 1400}, {"Betrag", "Betrag", 1100, "Currency"}},
        .picks = {{"Ausgabenarten", "cboAuswahlAusgabenart", form->datAusgabenArt, "Ausgabenart", "AusgabenartID",
                   "qryBeleg_AusgabeArtID"}},
        .dates = {"qryBeleg_ZeitspanneParameter", "StartDatumParam", "EndeDatumParam", "txtAuswahlVon",
                  "txtAuswahlBis", "cmdZeitraumAuswahl"},
        .allQuery = "qryBeleg"});
    list->fillLists();
    // Qt keeps a child hidden when it is added to a parent already on screen, so the page is shown
    // explicitly.
    page->show();
    return list;
}

} // namespace

// Takes one state through its whole life against the form's data control: empty, selected by query
// and key, sorted both ways, selected anew by SQL text, and cleared.
void ServicesKitTest::selectionStateAppliesClearsAndSorts()
{
    KitFixture f;
    const auto [miete, strom] = threeVouchers(f);
    KitForm* form = f.openForm();
    SelectionState state;
    QVERIFY(!state.apply(*form->datPando));   // nothing selected: nothing happens
    // With the key of the rent type as parameter, Berta and Cäsar remain and Anton's electricity
    // voucher drops out.
    state.select(QStringLiteral("qryBeleg_AusgabeArtID"), {{QStringLiteral("SelectedParameterID"), miete}});
    QVERIFY(state.apply(*form->datPando));
    QCOMPARE(ShownNames(form->datPando), (QStringList{"Berta", "Cäsar"}));
    QVERIFY(state.sortedBy().isEmpty());

    // The first sort by a field is ascending, the second by the same field turns it round.
    // Ascending gives Berta, Cäsar, just as the unsorted rows stood, so the names are compared
    // after the second call, where the order really changes.
    QVERIFY(state.sortBy(*form->datPando, QStringLiteral("VonAn")));
    QCOMPARE(state.sortedBy(), QStringLiteral("VonAn"));
    QVERIFY(state.ascending());
    QVERIFY(state.sortBy(*form->datPando, QStringLiteral("VonAn")));
    QVERIFY(!state.ascending());
    QCOMPARE(ShownNames(form->datPando), (QStringList{"Cäsar", "Berta"}));   // still only the rent

    // SQL text selects as a saved query does.
    state.select(QStringLiteral("SELECT * FROM qryBelegAlleKonten WHERE Betrag < -100"));
    // The amounts count as negative in this query: 700 and 710 pass the limit of -100, 60 does
    // not, which leaves two rows.
    QVERIFY(state.apply(*form->datPando));
    QCOMPARE(ShownNames(form->datPando).size(), 2);
    QVERIFY(state.sortedBy().isEmpty());   // a new selection starts unsorted

    // Clearing drops the statement, its parameters and the sort together. Without a statement
    // there is nothing to sort, so sortBy returns false.
    state.clear();
    QVERIFY(state.isEmpty());
    QVERIFY(state.parameters().isEmpty());
    QVERIFY(state.sortedBy().isEmpty());
    QVERIFY(!state.sortBy(*form->datPando, QStringLiteral("VonAn")));
    Q_UNUSED(strom);
}

// Runs the same saved query twice, first with an account and then without, and tells from the row
// count whether the first value is still in force.
void ServicesKitTest::selectionStateSetsNoStaleParameter()
{
    // A saved query keeps parameter values set through any handle: a
    // selection without the account must not inherit an earlier one.
    KitFixture f;
    const auto [miete, strom] = threeVouchers(f);
    KitForm* form = f.openForm();
    SelectionState state;
    // None of the three vouchers belongs to account 99, so the first run comes back empty.
    state.select(QStringLiteral("qryBeleg"), {{QStringLiteral("SelectedKontoID"), 99}});
    QVERIFY(state.apply(*form->datPando));
    QCOMPARE(ShownNames(form->datPando).size(), 0);
    state.select(QStringLiteral("qryBeleg"));
    QVERIFY(state.apply(*form->datPando));
    // All three rows are back; had the 99 stayed set in the query, this would be 0 again.
    QCOMPARE(ShownNames(form->datPando).size(), 3);
    Q_UNUSED(miete);
    Q_UNUSED(strom);
}

// With sortOutlivesSelection the last header click is kept across a new
// selection: the rows come unsorted, the next click on that field turns
// round; clear() forgets it.
void ServicesKitTest::selectionStateSortOutlivesSelection()
{
    KitFixture f;
    const auto [miete, strom] = threeVouchers(f);
    KitForm* form = f.openForm();
    SelectionState state({.sortOutlivesSelection = true});
    state.select(QStringLiteral("qryBeleg"));
    // No apply comes before this: sortBy itself runs the selected statement and shows the rows
    // sorted.
    QVERIFY(state.sortBy(*form->datPando, QStringLiteral("VonAn")));
    QCOMPARE(ShownNames(form->datPando), (QStringList{"Anton", "Berta", "Cäsar"}));
    // The new selection hides the sort but does not forget it: sortedBy is empty and the rows come
    // as the query gives them, yet the next sort by VonAn counts as the second click and runs
    // descending.
    state.select(QStringLiteral("qryBeleg_AusgabeArtID"), {{QStringLiteral("SelectedParameterID"), miete}});
    QVERIFY(state.apply(*form->datPando));
    QVERIFY(state.sortedBy().isEmpty());   // shown in the statement's order
    QCOMPARE(ShownNames(form->datPando), (QStringList{"Berta", "Cäsar"}));
    QVERIFY(state.sortBy(*form->datPando, QStringLiteral("VonAn")));
    QVERIFY(!state.ascending());
    QCOMPARE(ShownNames(form->datPando), (QStringList{"Cäsar", "Berta"}));

    // After clear the same call starts ascending again, even with sortOutlivesSelection set.
    state.clear();
    state.select(QStringLiteral("qryBeleg"));
    QVERIFY(state.sortBy(*form->datPando, QStringLiteral("VonAn")));
    QVERIFY(state.ascending());
    // forgetSort keeps the rows' statement: the next click sorts ascending.
    state.forgetSort();
    QVERIFY(state.sortedBy().isEmpty());
    QVERIFY(state.sortBy(*form->datPando, QStringLiteral("VonAn")));
    QVERIFY(state.ascending());

    // A click while nothing is selected: forgotten, unless the list
    // remembers it for the selection that follows.
    for (const bool remembered : {false, true}) {
        // A fresh state for each pass, as the click has to meet one with nothing selected.
        // turnSort returns false both times. If the click was not remembered, the later sortBy is
        // the first one and puts Anton on top; if it was, sortBy is the second one, runs
        // descending and puts Cäsar on top.
        SelectionState list({.sortOutlivesSelection = true, .sortRememberedWhileEmpty = remembered});
        QVERIFY(!list.turnSort(QStringLiteral("VonAn")));
        list.select(QStringLiteral("qryBeleg"));
        QVERIFY(list.sortBy(*form->datPando, QStringLiteral("VonAn")));
        QCOMPARE(list.ascending(), !remembered);
        QCOMPARE(ShownNames(form->datPando).first(), QString::fromUtf8(remembered ? "Cäsar" : "Anton"));
    }
    Q_UNUSED(strom);
}

// Drives the page through its controls as a user would and reads the result from the rows of the
// form's data control.
void ServicesKitTest::selectionPagePicksAndSorts()
{
    KitFixture f;
    threeVouchers(f);
    KitForm* form = f.openForm();
    SelectionPage* list = buildList(form);
    auto* showAll = findControl<QCheckBox>(form, QStringLiteral("chkAlleZeigen"));
    QVERIFY(showAll->isChecked());
    QCOMPARE(findControl<QPushButton>(form, QStringLiteral("cmdKillRecordset"))->text(), QStringLiteral("Löschen"));
    QCOMPARE(findControl<QPushButton>(form, QStringLiteral("cmdExportRecordset"))->text(),
             QStringLiteral("&Exportieren"));

    // One choice does two things: it narrows the rows to the single electricity voucher and
    // unticks the box for showing all.
    chooseItem(findControl<ComboBox>(form, QStringLiteral("cboAuswahlAusgabenart")), QStringLiteral("Strom"));
    QCOMPARE(ShownNames(form->datPando), QStringList{"Anton"});
    QVERIFY(!showAll->isChecked());

    click(showAll);
    QCOMPARE(ShownNames(form->datPando), (QStringList{"Berta", "Anton", "Cäsar"}));
    // An index of -1 means that no entry is chosen; the list must not go on showing Strom above
    // rows of every type.
    QCOMPARE(findControl<ComboBox>(form, QStringLiteral("cboAuswahlAusgabenart"))->ListIndex(), -1);

    auto* grid = findControl<DBGrid>(form, QStringLiteral("dbgrdUebersicht"));
    // Column 0 is VonAn in the table of buildList. The header clicks go through the page's
    // selection state, so the second one turns the order round.
    clickHeader(grid, 0);
    QCOMPARE(ShownNames(form->datPando), (QStringList{"Anton", "Berta", "Cäsar"}));
    clickHeader(grid, 0);
    QCOMPARE(ShownNames(form->datPando), (QStringList{"Cäsar", "Berta", "Anton"}));
    QCOMPARE(list->state().sortedBy(), QStringLiteral("VonAn"));
}

// Selects by a date range and then shows all, checking that the boxes, the statement and the
// parameters all let go of the range.
void ServicesKitTest::selectionPageShowAllClearsDateRange()
{
    KitFixture f;
    threeVouchers(f);
    KitForm* form = f.openForm();
    SelectionPage* list = buildList(form);
    auto* from = findControl<QLineEdit>(form, QStringLiteral("txtAuswahlVon"));
    auto* to = findControl<QLineEdit>(form, QStringLiteral("txtAuswahlBis"));
    // Typed the wrong way round: turned round, then selected.
    typeInto(from, QStringLiteral("15.02.2026"));
    typeInto(to, QStringLiteral("01.01.2026"));
    // Turned round, the range runs from 1 January to 15 February. Berta's voucher lies on the
    // first day itself and is included, Anton's of 1 February lies inside, Cäsar's of 1 March
    // outside.
    click(findControl(form, QStringLiteral("cmdZeitraumAuswahl")));
    QCOMPARE(from->text(), QStringLiteral("01.01.2026"));
    QCOMPARE(ShownNames(form->datPando), (QStringList{"Berta", "Anton"}));
    // One parameter for the start and one for the end of the range.
    QCOMPARE(list->state().parameters().size(), 2);

    click(findControl(form, QStringLiteral("chkAlleZeigen")));
    QCOMPARE(ShownNames(form->datPando), (QStringList{"Berta", "Anton", "Cäsar"}));
    QVERIFY(from->text().isEmpty());
    QVERIFY(to->text().isEmpty());
    QCOMPARE(list->state().statement(), QStringLiteral("qryBeleg"));
    QVERIFY(list->state().parameters().isEmpty());
    // A sort afterwards still shows every record: no date of the range is left.
    clickHeader(findControl<DBGrid>(form, QStringLiteral("dbgrdUebersicht")), 1);
    QCOMPARE(ShownNames(form->datPando).size(), 3);
}

// With one of the two dates missing, the page asks for it, moves the focus to the empty box and
// leaves the selection alone.
void ServicesKitTest::selectionPageRefusesHalfPeriod()
{
    KitFixture f;
    threeVouchers(f);
    KitForm* form = f.openForm();
    buildList(form);
    auto* to = findControl<QLineEdit>(form, QStringLiteral("txtAuswahlBis"));
    typeInto(findControl(form, QStringLiteral("txtAuswahlVon")), QStringLiteral("01.01.2026"));
    // The answer has to be set before the click, as the click is what brings up the message.
    f.dialogs().answerMsgBox(Msg::OK);
    click(findControl(form, QStringLiteral("cmdZeitraumAuswahl")));
    QCOMPARE(f.dialogs().texts(), QStringList{QStringLiteral("Bitte Datum angeben.")});
    QVERIFY(to->hasFocus());
    QVERIFY(findControl<QCheckBox>(form, QStringLiteral("chkAlleZeigen"))->isChecked());   // nothing changed
}

// A query box shows its statement's rows and resets the other choices; a
// choice that finds nothing leaves the list empty and records no error.
void ServicesKitTest::selectionPageQueryBoxes()
{
    KitFixture f;
    const auto [miete, strom] = threeVouchers(f);
    KitForm* form = f.openForm();
    auto* page = new QWidget(form);
    form->layout()->addWidget(page);
    auto* list = new SelectionPage(page, form->datPando, nullptr, {
        .columns = {{"Von / An", "VonAn", 1400}},
        .picks = {{"Ausgabenarten", "cboAuswahlAusgabenart", form->datAusgabenArt, "Ausgabenart", "AusgabenartID",
                   "qryBeleg_AusgabeArtID"}},
        .boxes = {{"Große Ausgaben", "chkGross", "SELECT * FROM qryBelegAlleKonten WHERE Betrag < -100"},
                  {"Einnahmen", "chkEinnahmen", "SELECT * FROM qryBelegAlleKonten WHERE Betrag > 0"}},
        .allQuery = "qryBeleg"});
    list->fillLists();
    page->show();
    auto* large = findControl<QCheckBox>(form, QStringLiteral("chkGross"));
    auto* income = findControl<QCheckBox>(form, QStringLiteral("chkEinnahmen"));
    auto* types = findControl<ComboBox>(form, QStringLiteral("cboAuswahlAusgabenart"));

    // Chosen beforehand so that the click on the box has a choice and a parameter to reset.
    chooseItem(types, QStringLiteral("Strom"));
    click(large);
    QCOMPARE(ShownNames(form->datPando), (QStringList{"Berta", "Cäsar"}));
    QCOMPARE(types->ListIndex(), -1);
    QVERIFY(!list->showAllBox()->isChecked());
    QVERIFY(list->state().parameters().isEmpty());

    click(large);   // unticked: the rows stay
    QCOMPARE(ShownNames(form->datPando), (QStringList{"Berta", "Cäsar"}));

    // All amounts are negative here, so asking for amounts above 0 finds nothing. The other box is
    // unticked all the same, and the choice after it fills the list again.
    click(income);
    QVERIFY(ShownNames(form->datPando).isEmpty());
    QVERIFY(!large->isChecked());
    chooseItem(types, QStringLiteral("Miete"));
    QVERIFY(!income->isChecked());
    QCOMPARE(ShownNames(form->datPando), (QStringList{"Berta", "Cäsar"}));
    Q_UNUSED(miete);
    Q_UNUSED(strom);
}

// Lists of fixed entries select with the entry's text or its number; an
// option selects its own query; each choice resets the others.
void ServicesKitTest::selectionPageFixedEntriesAndOptions()
{
    KitFixture f;
    threeVouchers(f);
    KitForm* form = f.openForm();
    auto* page = new QWidget(form);
    form->layout()->addWidget(page);
    form->resize(900, 700);
    // Held by value and declared after the fixture, so it is destroyed before the fixture and its
    // form.
    SelectionPage list(page, form->datPando, nullptr, {
        .columns = {{"Von / An", "VonAn"}},
        .picks = {{.caption = "Name", .name = "cboName", .query = "SELECT * FROM qryBelegAlleKonten WHERE VonAn = :Name",
                   .parameter = "Name", .items = {"Anton", "Berta"}, .heading = "Auswahl nach"},
                  {.caption = "Monat", .name = "cboMonat",
                   .query = "SELECT * FROM qryBelegAlleKonten WHERE CAST(strftime('%m', Belegdatum) AS INTEGER) = :Monat",
                   .parameter = "Monat", .items = {"Januar", "Februar", "März"}, .numbered = true, .beside = true}},
        .options = {{"Große Beträge", "optGross", "SELECT * FROM qryBelegAlleKonten WHERE Betrag < -100"}},
        .allQuery = "qryBeleg"});
    list.fillLists();   // fixed entries stay
    page->show();
    auto* names = findControl<ComboBox>(form, QStringLiteral("cboName"));
    auto* months = findControl<ComboBox>(form, QStringLiteral("cboMonat"));
    QCOMPARE(months->count(), 3);
    QCOMPARE(names->ListIndex(), -1);

    chooseItem(names, QStringLiteral("Berta"));
    QCOMPARE(ShownNames(form->datPando), QStringList{"Berta"});
    // A numbered list hands over the entry's place counted from 1: Februar is 2, which equals the
    // month cast from Anton's date of 1 February. The list of names passes the text itself.
    chooseItem(months, QStringLiteral("Februar"));
    QCOMPARE(ShownNames(form->datPando), QStringList{"Anton"});
    QCOMPARE(list.state().parameters().value(0).value.toInt(), 2);
    QCOMPARE(names->ListIndex(), -1);

    // The number is the option's place in the table, counted from 0.
    click(list.option(0));
    QCOMPARE(ShownNames(form->datPando), (QStringList{"Berta", "Cäsar"}));
    QCOMPARE(months->ListIndex(), -1);
    QVERIFY(list.option(0)->isChecked());
    click(list.showAllBox());
    QCOMPARE(ShownNames(form->datPando).size(), 3);
    QVERIFY(!list.option(0)->isChecked());
}
