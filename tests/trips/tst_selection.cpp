#include "tst_trips.h"

#include "TripFixture.h"

#include "services/kit/SelectionPage.h"
#include "services/settings/basConstants.h"
#include "services/dialogs/frmReiseNotizen.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Three trips over two countries, two holiday and two trip kinds, two
// sources (one with an apostrophe) and one not booked.
void addTrips(TripFixture& fx)
{
    const auto id = [&](const char* table, const char* key, const char* field, const char* text) {
        return fx.value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'")
                            .arg(QString::fromLatin1(key), QString::fromLatin1(table), QString::fromLatin1(field),
                                 QString::fromUtf8(text)))
            .toString();
    };
    const QString italy = id("tblReiseland", "ReiselandID", "Reiseland", "Italien");
    const QString austria = id("tblReiseland", "ReiselandID", "Reiseland", "Österreich");
    const QString city = id("tblUrlaubsart", "UrlaubsartID", "Urlaubsart", "Städtereise");
    const QString beach = id("tblUrlaubsart", "UrlaubsartID", "Urlaubsart", "Badeurlaub");
    const QString flight = id("tblReiseArt", "ReiseartID", "Reiseart", "Flugreise");
    const QString train = id("tblReiseArt", "ReiseartID", "Reiseart", "Bahnreise");
    const QString columns = QStringLiteral("Reiseziel, LandID, UrlaubsartID, ReiseartID, Informationsquelle, GebuchtAm");
    fx.addTrip(QStringLiteral("Rom"), columns,
               QStringLiteral("'Rom', %1, %2, %3, 'Katalog', '2024-01-05'").arg(italy, city, flight));
    fx.addTrip(QStringLiteral("Amalfi"), columns,
               QStringLiteral("'Amalfi', %1, %2, %3, 'O''Brien', NULL").arg(italy, beach, train));
    fx.addTrip(QStringLiteral("Wien"), columns,
               QStringLiteral("'Wien', %1, %2, %3, 'Katalog', '2024-02-01'").arg(austria, city, train));
}

ModuleForm* openOnListPage(TripFixture& fx)
{
    ModuleForm* form = fx.openForm();
    // The page stays hidden in use; shown here to drive it as a user would.
    form->SSTab1()->setTabVisible(0, true);
    form->SSTab1()->setTab(0);
    return form;
}

// What the list shows, its choices and its sort.
SelectionPage* selectionOf(ModuleForm* form)
{
    return form->form().Widget()->findChild<SelectionPage*>();
}

QString titles(ModuleForm* form)
{
    QStringList shown;
    db::Recordset rs = form->datPando()->Recordset().Clone();
    if (rs.RecordCount() == 0)
        return QString();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        shown << rs.value(QStringLiteral("Titel")).toString();
    return shown.join(QLatin1Char(' '));
}

} // namespace

void TestTripSelection::selections_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("paramName");
    QTest::addColumn<bool>("paramIsEntry");

    const QString id = QStringLiteral("SelectedParameterID");
    QTest::newRow("country") << "cboAuswahlLand" << "Italien" << "Amalfi Rom" << id << false;
    QTest::newRow("holiday type") << "cboUrlaubsArt" << "Städtereise" << "Rom Wien" << id << false;
    QTest::newRow("trip type") << "cboReiseArt" << "Bahnreise" << "Amalfi Wien" << id << false;
    QTest::newRow("source with apostrophe") << "cboInfoQuelle" << "O'Brien" << "Amalfi"
                                            << "SelectedParameterName" << true;
    QTest::newRow("not booked") << "chkNochNichtGebucht" << "" << "Amalfi" << "" << false;
}

// Each list runs its query with the key of the chosen entry (the lists are
// sorted by name, so entry and key must stay together), clears the other
// controls, and "Alle zeigen" brings every trip back.
void TestTripSelection::selections()
{
    QFETCH(QString, control);
    QFETCH(QString, entry);
    QFETCH(QString, shown);
    QFETCH(QString, paramName);
    QFETCH(bool, paramIsEntry);
    TripFixture fx;
    addTrips(fx);
    ModuleForm* form = openOnListPage(fx);
    QVERIFY(ctl<QCheckBox>(form, "chkAuswahlAlle")->isChecked());
    QCOMPARE(titles(form), QStringLiteral("Amalfi Rom Wien"));
    QCOMPARE(ctl<ComboBox>(form, "cboInfoQuelle")->count(), 2);

    if (entry.isEmpty())
        click(ctl<QCheckBox>(form, control));
    else
        chooseItem(ctl<ComboBox>(form, control), entry);
    QCOMPARE(titles(form), shown);
    QCOMPARE(form->txtDefaultFeld()->text(), shown.section(QLatin1Char(' '), 0, 0));
    const SelectionState& selection = selectionOf(form)->state();
    QCOMPARE(selection.parameters().value(0).name, paramName);
    if (paramIsEntry)
        QCOMPARE(selection.parameters().value(0).value.toString(), entry);
    else if (!paramName.isEmpty())
        QCOMPARE(selection.parameters().value(0).value.toInt() > 0, true);
    QVERIFY(!selection.statement().isEmpty());
    for (ComboBox* list : {ctl<ComboBox>(form, "cboUrlaubsArt"), ctl<ComboBox>(form, "cboAuswahlLand"), ctl<ComboBox>(form, "cboReiseArt"), ctl<ComboBox>(form, "cboInfoQuelle")}) {
        if (list->objectName() != control)
            QCOMPARE(list->ListIndex(), -1);
    }
    QVERIFY(!ctl<QCheckBox>(form, "chkAuswahlAlle")->isChecked());
    QCOMPARE(ctl<QCheckBox>(form, "chkNochNichtGebucht")->isChecked(), control == QLatin1String("chkNochNichtGebucht"));

    click(ctl<QCheckBox>(form, "chkAuswahlAlle"));
    QCOMPARE(titles(form), QStringLiteral("Amalfi Rom Wien"));
    QVERIFY(selectionOf(form)->state().parameters().isEmpty());
    QCOMPARE(ctl<ComboBox>(form, "cboAuswahlLand")->ListIndex(), -1);
    QVERIFY(!ctl<QCheckBox>(form, "chkNochNichtGebucht")->isChecked());
    form->form().Unload();
}

// A selection that finds nothing leaves the grid empty; clearing a box by
// hand keeps the rows; a lookup without rows leaves its list empty.
void TestTripSelection::emptyResultsAndLists()
{
    TripFixture fx;
    addTrips(fx);
    fx.exec(QStringLiteral("DELETE FROM tblReiseArt"));
    ModuleForm* form = openOnListPage(fx);
    QCOMPARE(ctl<ComboBox>(form, "cboReiseArt")->count(), 0);
    chooseItem(ctl<ComboBox>(form, "cboAuswahlLand"), QStringLiteral("Thailand"));
    QCOMPARE(titles(form), QString());
    click(ctl<QCheckBox>(form, "chkNochNichtGebucht"));
    QCOMPARE(titles(form), QStringLiteral("Amalfi"));
    click(ctl<QCheckBox>(form, "chkNochNichtGebucht"));
    QVERIFY(!ctl<QCheckBox>(form, "chkNochNichtGebucht")->isChecked());
    QCOMPARE(titles(form), QStringLiteral("Amalfi"));
    click(ctl<QCheckBox>(form, "chkAuswahlAlle"));
    QCOMPARE(titles(form), QStringLiteral("Amalfi Rom Wien"));
    click(ctl<QCheckBox>(form, "chkAuswahlAlle"));
    QCOMPARE(titles(form), QStringLiteral("Amalfi Rom Wien"));
    form->form().Unload();
}

// A header sorts ascending, again descending, another column ascending; a
// sort keeps the current selection. Once the form is active again (here
// after the notes editor) the lists are refilled without a selection and a
// sort covers every trip.
void TestTripSelection::headerSort()
{
    TripFixture fx;
    addTrips(fx);
    ModuleForm* form = openOnListPage(fx);
    clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 2);   // Italien, Italien, Österreich
    QCOMPARE(titles(form).section(QLatin1Char(' '), 2, 2), QStringLiteral("Wien"));
    QCOMPARE(selectionOf(form)->state().sortedBy(), QStringLiteral("Reiseland"));
    clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 2);
    QCOMPARE(titles(form).section(QLatin1Char(' '), 0, 0), QStringLiteral("Wien"));
    clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 0);
    QCOMPARE(titles(form), QStringLiteral("Amalfi Rom Wien"));
    clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 0);
    QCOMPARE(titles(form), QStringLiteral("Wien Rom Amalfi"));

    chooseItem(ctl<ComboBox>(form, "cboInfoQuelle"), QStringLiteral("Katalog"));
    QCOMPARE(titles(form), QStringLiteral("Rom Wien"));
    clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 1);
    clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 1);
    QCOMPARE(titles(form), QStringLiteral("Wien Rom"));

    // Activated again: "Zoom ..." and back from the editor.
    fx.dialogs().handleForm(QStringLiteral("frmReiseNotizen"), [](QWidget& editor) { editor.close(); });
    form->SSTab1()->setTab(3);
    click(ctl(form, "cmdReiseNotiz"));
    fx.dialogs().verifyDone();
    QCOMPARE(ctl<ComboBox>(form, "cboInfoQuelle")->ListIndex(), -1);
    QCOMPARE(ctl<ComboBox>(form, "cboInfoQuelle")->count(), 2);
    QVERIFY(selectionOf(form)->state().sortedBy().isEmpty());
    QCOMPARE(titles(form), QStringLiteral("Wien Rom"));
    form->SSTab1()->setTab(0);
    clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 0);
    QCOMPARE(titles(form), QStringLiteral("Amalfi Rom Wien"));
    form->form().Unload();
}

// The information source takes 50 typed characters; Backspace still works.
void TestTripSelection::sourceTypingLimit()
{
    TripFixture fx;
    fx.addTrip(QStringLiteral("Rom"));
    ModuleForm* form = fx.openForm();
    typeInto(ctl<DBCombo>(form, "cboQuelle"), QString(49, QLatin1Char('a')) + QStringLiteral("bc"));
    QCOMPARE(ctl<DBCombo>(form, "cboQuelle")->currentText(), QString(49, QLatin1Char('a')) + QStringLiteral("b"));
    pressKey(ctl<DBCombo>(form, "cboQuelle"), Qt::Key_Backspace);
    QCOMPARE(ctl<DBCombo>(form, "cboQuelle")->currentText().size(), 49);
    form->form().Unload();
    QCOMPARE(fx.value(QStringLiteral("SELECT length(Informationsquelle) FROM tblReiseziel")).toInt(), 49);
}

// A source typed into a trip is offered by the list of sources once the
// form is active again, and choosing it selects that trip.
void TestTripSelection::sourceListLearnsATypedSource()
{
    TripFixture fx;
    addTrips(fx);
    ModuleForm* form = fx.openForm();
    auto* sources = ctl<ComboBox>(form, "cboInfoQuelle");
    const auto entries = [&] {
        QStringList names;
        for (int i = 0; i < sources->count(); ++i)
            names << sources->itemText(i);
        names.sort();
        return names;
    };
    QCOMPARE(entries(), (QStringList{"Katalog", "O'Brien"}));
    // The first trip gets a source of its own, stored on the move to the next.
    const QString first = form->txtDefaultFeld()->text();
    typeInto(ctl<DBCombo>(form, "cboQuelle"), QStringLiteral("Reisebuero Mueller"));
    click(ctl(form, "sftBtnMoveNext"));
    QCOMPARE(fx.value(QStringLiteral("SELECT Informationsquelle FROM tblReiseziel WHERE Titel = '%1'").arg(first))
                 .toString(),
             QStringLiteral("Reisebuero Mueller"));
    // Active again: "Zoom ..." and back from the editor.
    fx.dialogs().handleForm(QStringLiteral("frmReiseNotizen"), [](QWidget& editor) { editor.close(); });
    form->SSTab1()->setTab(3);
    click(ctl(form, "cmdReiseNotiz"));
    fx.dialogs().verifyDone();
    QStringList held;
    db::Recordset rs = fx.db.OpenRecordset(QStringLiteral("SELECT DISTINCT Informationsquelle FROM tblReiseziel"),
                                           db::dbOpenSnapshot);
    for (; !rs.IsEOF(); rs.MoveNext())
        held << rs.value(0).toString();
    held.sort();
    QVERIFY(held.contains(QStringLiteral("Reisebuero Mueller")));
    QCOMPARE(entries(), held);
    form->SSTab1()->setTabVisible(0, true);
    form->SSTab1()->setTab(0);
    chooseItem(sources, QStringLiteral("Reisebuero Mueller"));
    QCOMPARE(titles(form), first);
    form->form().Unload();
}
