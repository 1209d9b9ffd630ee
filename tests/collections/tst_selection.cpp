/*
 * Drives the list page of the three collection forms as a user would and checks which records it
 * then shows or exports. Each test fills a fresh CollectionFixture through addRecords, opens the
 * form on its list page and works the controls by name. Results are read from the form's data
 * control as titles joined by commas, so the expected strings check the order as well as the
 * records. Answers to message boxes and dialogs are queued before the click that brings them up.
 * The later tests also look at the selection's state, which keeps parameter and sort order apart.
 */
#include "tst_collections.h"

#include "CollectionFixture.h"

#include "services/kit/SelectionPage.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QFile>
#include <QPushButton>
#include <QTest>

using basSammlung::Collection;


namespace {

// Three records of each collection: dated or received 2001, 1999 and 2010,
// over three countries (one with an apostrophe), two face values. Of the
// coins and stamps one is wanted, one offered for sale, and one was offered
// and is sold.
void addRecords(CollectionFixture& fx)
{
    const qint64 de = fx.lookup(QStringLiteral("tblLaender"), QStringLiteral("Land"), QStringLiteral("Deutschland"));
    const qint64 at = fx.lookup(QStringLiteral("tblLaender"), QStringLiteral("Land"), QStringLiteral("Österreich"));
    const qint64 ci = fx.lookup(QStringLiteral("tblLaender"), QStringLiteral("Land"), QStringLiteral("Côte d'Ivoire"));
    // The values below follow this order. The last three are flags with -1 for yes: Adler is
    // wanted, Biber is for sale, and Chamäleon is both for sale and sold.
    const QString columns = QStringLiteral("LandID, DatiertAuf, Nennwert, gesucht, zumVerkauf, verkauft");
    for (Collection c : {Collection::Muenzen, Collection::Briefmarken}) {
        // Nennwert is stored as text, here with a decimal point, while the face value tests type a
        // comma.
        fx.add(c, QStringLiteral("Adler"), columns, QStringLiteral("%1, '2001-03-01', '1.5', -1, 0, 0").arg(de));
        fx.add(c, QStringLiteral("Biber"), columns, QStringLiteral("%1, '1999-05-05', '2', 0, -1, 0").arg(at));
        fx.add(c, QStringLiteral("Chamäleon"), columns,
               QStringLiteral("%1, '2010-01-01', '5 Francs', 0, -1, -1").arg(ci));
    }
    const qint64 glass = fx.lookup(QStringLiteral("tblSammlungenKategorie"), QStringLiteral("Kategorie"),
                                   QStringLiteral("Glas"));
    const qint64 toys = fx.lookup(QStringLiteral("tblSammlungsart"), QStringLiteral("Sammlungsart"),
                                  QStringLiteral("Spielzeug"));
    // Objects have their own date, ErhaltenDatum, and a planned purchase in place of the coins'
    // flags. Each optional key is set on one object only, so a choice by category or kind must
    // find exactly one.
    const QString objects = QStringLiteral("KategorieID, SammlungsartID, ErhaltenDatum, GeplanterKauf");
    fx.add(Collection::Sammlung, QStringLiteral("Adler"), objects, QStringLiteral("%1, NULL, '2001-03-01', -1").arg(glass));
    fx.add(Collection::Sammlung, QStringLiteral("Biber"), objects, QStringLiteral("NULL, %1, '1999-05-05', 0").arg(toys));
    fx.add(Collection::Sammlung, QStringLiteral("Chamäleon"), objects, QStringLiteral("NULL, NULL, '2010-01-01', 0"));
}

// Opens the form and brings its list page to the front, so that the controls the tests click are
// on the visible page.
QWidget* openOnListPage(CollectionFixture& fx, Collection collection)
{
    QWidget* form = fx.openForm(collection);
    // The page stays hidden in use; shown here to drive it as a user would.
    Module(form).SSTab1()->setTabVisible(0, true);
    Module(form).SSTab1()->setTab(0);
    return form;
}

// The selection of the form's own list (page 0).
SelectionState& listSelection(QWidget* form)
{
    // Handed out by reference, so a test sees the state as it stands after its latest click. It
    // must not be used once the form is gone.
    return findControl<SelectionPage>(Ctl(form, "fraWineOverview"), QString())->state();
}

// "&Exportieren" of the list page into a text file; the file's text.
QString exportCollectionList(CollectionFixture& fx, QWidget* form, const QString& file)
{
    // The same file is written twice in one test. Without the removal, an export that failed would
    // leave the earlier text to be read as the new one.
    QFile::remove(file);
    // Registered before the click, since the type form opens while the export button is being
    // handled; the file choice and the closing message are queued for the same reason.
    fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& types) {
        clickCell(findControl<QListWidget>(&types, QStringLiteral("lstTypes")), 12);
        click(findControl<QPushButton>(&types, QStringLiteral("cmdOK")));
    });
    fx.dialogs().chooseFile(file).answerMsgBox(Msg::OK);
    click(findControl<QPushButton>(form, QStringLiteral("cmdExportRecordset")));
    QFile written(file);
    // A file that cannot be opened gives an empty text. Callers therefore have to look for a name
    // that must be there, as a check for an absent one would pass.
    return written.open(QIODevice::ReadOnly) ? QString::fromUtf8(written.readAll()) : QString();
}

} // namespace

// The prefix of the control's name decides how overviewSelections works it. In rows with a message
// the full list is expected, because refused input must leave the selection alone.
void TestCollectionSelection::overviewSelections_data()
{
    QTest::addColumn<Collection>("collection");
    QTest::addColumn<QString>("control");   // what the user works: list, box, or the "!" of dates or face value
    QTest::addColumn<QString>("first");     // entry chosen, or text typed
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");   // "" for none
    QTest::addColumn<QString>("focus");     // box that has the focus after a message

    const QString all = QStringLiteral("Adler,Biber,Chamäleon");
    const QString noDate = QStringLiteral("Bitte Datum angeben.");
    QTest::newRow("coins by country") << Collection::Muenzen << "cboAuswahlLand" << "Österreich" << "" << "Biber" << ""
                                      << "";
    // The apostrophe must get through the selection without ending a text literal early.
    QTest::newRow("country with apostrophe") << Collection::Muenzen << "cboAuswahlLand" << "Côte d'Ivoire" << ""
                                             << "Chamäleon" << "" << "";
    QTest::newRow("wanted coins") << Collection::Muenzen << "chkAuswahlGesuchte" << "" << "" << "Adler" << "" << "";
    // Chamäleon is marked for sale too but already sold, so Biber alone remains.
    QTest::newRow("coins for sale") << Collection::Muenzen << "chkAuswahlZuVerkaufen" << "" << "" << "Biber" << ""
                                    << "";
    // With both boxes empty the first one is reported and gets the focus.
    QTest::newRow("no dates") << Collection::Muenzen << "cmdZeitraumAuswahl" << "" << "" << all << noDate
                              << "txtAuswahlVon";
    // The start is given, so the same message now has to lead to the second box.
    QTest::newRow("no end date") << Collection::Muenzen << "cmdZeitraumAuswahl" << "1.1.2000" << "" << all << noDate
                                 << "txtAuswahlBis";
    // The valid end date makes sure that the start is what is refused. The message quotes the text
    // as typed.
    QTest::newRow("impossible start") << Collection::Muenzen << "cmdZeitraumAuswahl" << "99.99.9999" << "31.12.2001"
                                      << all << "Ungültiges Datum eingegeben: 99.99.9999" << "txtAuswahlVon";
    // Adler, of 1 March 2001, lies inside; Biber of 1999 and Chamäleon of 2010 lie on either side.
    QTest::newRow("dated 2000 to 2001") << Collection::Muenzen << "cmdZeitraumAuswahl" << "1.1.2000" << "31.12.2001"
                                        << "Adler" << "" << "";
    QTest::newRow("face value blank") << Collection::Muenzen << "cmdNennwertAuswahl" << "" << "" << all
                                      << "Bitte Betrag angeben." << "txtAuswahlNennwert";
    // "1,50" and the stored '1.5' differ as text, in the decimal sign and the last zero, so the
    // match has to be by value.
    QTest::newRow("face value 1,50 finds 1.5") << Collection::Muenzen << "cmdNennwertAuswahl" << "1,50" << "" << "Adler"
                                               << "" << "";
    QTest::newRow("stamps face value 2") << Collection::Briefmarken << "cmdNennwertAuswahl" << "2" << "" << "Biber"
                                         << "" << "";
    // The stamps' box ends in "Verkaufende" and the coins' in "Verkaufen"; the two names are not
    // interchangeable.
    QTest::newRow("stamps for sale") << Collection::Briefmarken << "chkAuswahlZuVerkaufende" << "" << "" << "Biber"
                                     << "" << "";
    QTest::newRow("stamps dated") << Collection::Briefmarken << "cmdZeitraumAuswahl" << "1.1.2009" << "1.1.2011"
                                  << "Chamäleon" << "" << "";
    QTest::newRow("objects by kind") << Collection::Sammlung << "cboAuswahlArt" << "Spielzeug" << "" << "Biber" << ""
                                     << "";
    QTest::newRow("objects by category") << Collection::Sammlung << "cboAuswahlKategorie" << "Glas" << "" << "Adler"
                                         << "" << "";
    QTest::newRow("planned purchases") << Collection::Sammlung << "chkAuswahlGeplanteKauefe" << "" << "" << "Adler"
                                       << "" << "";
    // The same button as for the coins, but for objects the range applies to ErhaltenDatum.
    QTest::newRow("received 1999") << Collection::Sammlung << "cmdZeitraumAuswahl" << "1.1.1999" << "31.12.1999"
                                   << "Biber" << "" << "";
}

// Each choice of the list page shows what its saved query selects; the date
// range and the face value answer missing or impossible input first.
void TestCollectionSelection::overviewSelections()
{
    QFETCH(Collection, collection);
    QFETCH(QString, control);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    CollectionFixture fx;
    addRecords(fx);
    QWidget* form = openOnListPage(fx, collection);
    const QString title = TitleOf(collection);
    // The full list is checked first, so that a shorter one afterwards is the work of the control.
    QCOMPARE(Shown(Module(form).datPando(), title), QStringLiteral("Adler,Biber,Chamäleon"));
    // Queued only where a message is expected, and before the controls are touched.
    if (!message.isEmpty())
        fx.dialogs().answerMsgBox(Msg::OK);
    if (control.startsWith(QLatin1String("cbo"))) {
        chooseItem(findControl<ComboBox>(form, control), first);
    } else if (control.startsWith(QLatin1String("chk"))) {
        click(findControl<QCheckBox>(form, control));
    } else if (control == QLatin1String("cmdZeitraumAuswahl")) {
        // Both boxes are filled before the button is clicked, since the range is taken when "!" is
        // pressed and not while typing.
        typeInto(findControl<QLineEdit>(form, QStringLiteral("txtAuswahlVon")), first);
        typeInto(findControl<QLineEdit>(form, QStringLiteral("txtAuswahlBis")), second);
        click(findControl<QPushButton>(form, control));
    } else {
        // An empty entry is typed as one blank, so the page must treat a box holding only spaces
        // as missing input.
        typeInto(findControl<QLineEdit>(form, QStringLiteral("txtAuswahlNennwert")), first.isEmpty() ? QStringLiteral(" ")
                                                                                                   : first);
        click(findControl<QPushButton>(form, control));
    }
    QCOMPARE(Shown(Module(form).datPando(), title), shown);
    if (!message.isEmpty()) {
        // Compared by its beginning, because more text may follow. If no message came, value(0) is
        // an empty string and the check fails without reading past the list.
        QVERIFY2(fx.dialogs().texts().value(0).startsWith(message), qPrintable(fx.dialogs().texts().join('|')));
        // The focus shows the user which box to correct, so the very widget is compared.
        QCOMPARE(QApplication::focusWidget(), findControl<QWidget>(form, focus));
    } else {
        // A selection that went through must clear the box for all records, or the page would
        // claim to show everything.
        QVERIFY(!findControl<QCheckBox>(form, QStringLiteral("chkAuswahlAlle"))->isChecked());
    }
}

void TestCollectionSelection::longRefusedDateQuotedShort_data()
{
    // One row for each collection, with both date boxes taking their turn.
    QTest::addColumn<Collection>("collection");
    QTest::addColumn<QString>("box");   // the box pasted into; the other holds a date
    QTest::newRow("coins from") << Collection::Muenzen << "txtAuswahlVon";
    QTest::newRow("stamps to") << Collection::Briefmarken << "txtAuswahlBis";
    QTest::newRow("collection from") << Collection::Sammlung << "txtAuswahlVon";
}

// A pasted text of 10,000 characters in a date box, then "!": the message
// quotes its first 60 characters and "…", so the box stays on the screen.
void TestCollectionSelection::longRefusedDateQuotedShort()
{
    QFETCH(Collection, collection);
    QFETCH(QString, box);
    CollectionFixture fx;
    addRecords(fx);
    QWidget* form = openOnListPage(fx, collection);
    const QString other = box == QLatin1String("txtAuswahlVon") ? QStringLiteral("txtAuswahlBis")
                                                                 : QStringLiteral("txtAuswahlVon");
    // The other box holds a valid date, so the pasted text is the one thing to refuse.
    typeInto(findControl<QLineEdit>(form, other), QStringLiteral("31.12.2001"));
    // The piece is 11 characters long, so 910 of them make 10,010, cut to 10,000. It begins like a
    // real date, and only the whole text is impossible.
    const QString pasted = QStringLiteral("24.12.2025 ").repeated(910).left(10000);
    QApplication::clipboard()->setText(pasted);
    auto* pastedInto = findControl<QLineEdit>(form, box);
    // Emptied first, so that the box holds the pasted text and nothing else.
    typeInto(pastedInto, QString());
    pressKey(pastedInto, Qt::Key_V, Qt::ControlModifier);
    // The box keeps all 10,000 characters; the shortening belongs to the message.
    QCOMPARE(pastedInto->text(), pasted);
    fx.dialogs().answerMsgBox(Msg::OK);
    click(findControl<QPushButton>(form, QStringLiteral("cmdZeitraumAuswahl")));
    const QString message = fx.dialogs().texts().value(0);
    // The 60 characters are five whole pieces, 55 characters, and "24.12" of the sixth. The
    // carriage return after "…" proves that the quotation ends there.
    QVERIFY2(message.startsWith(QStringLiteral("Ungültiges Datum eingegeben: ") + pasted.left(60)
                                + QStringLiteral("…\r")),
             qPrintable(message.left(200)));
    // The beginning checked above takes 91 characters (29 of text, 60 quoted, "…" and the return),
    // which leaves at most 108 for the rest.
    QVERIFY2(message.size() < 200, qPrintable(message.left(200)));
    QCOMPARE(Shown(Module(form).datPando(), TitleOf(collection)), QStringLiteral("Adler,Biber,Chamäleon"));
}

// A header click sorts the selection it shows: the country chosen stays
// its parameter; the second click turns the order round.
void TestCollectionSelection::headerSortKeepsSelection()
{
    CollectionFixture fx;
    addRecords(fx);
    const qint64 de = fx.lookup(QStringLiteral("tblLaender"), QStringLiteral("Land"), QStringLiteral("Deutschland"));
    // A second German coin, because a selection of one row could not show a sort order.
    fx.add(Collection::Muenzen, QStringLiteral("Zeppelin"), QStringLiteral("LandID"), QString::number(de));
    QWidget* form = openOnListPage(fx, Collection::Muenzen);
    chooseItem(findControl<ComboBox>(form, QStringLiteral("cboAuswahlLand")), QStringLiteral("Deutschland"));
    QCOMPARE(Shown(Module(form).datPando(), QStringLiteral("Bezeichnung")), QStringLiteral("Adler,Zeppelin"));
    auto* grid = findControl<DBGrid>(form, QStringLiteral("dbgrdUebersicht"));
    // Sorts ascending, which is the order already shown; the second click is the one that makes
    // the sort visible.
    clickHeader(grid, 0);
    QCOMPARE(Shown(Module(form).datPando(), QStringLiteral("Bezeichnung")), QStringLiteral("Adler,Zeppelin"));
    clickHeader(grid, 0);
    QCOMPARE(Shown(Module(form).datPando(), QStringLiteral("Bezeichnung")), QStringLiteral("Zeppelin,Adler"));
    // After two sorts the selection still carries its parameter. Had sorting started again from
    // the full overview, the country would be lost here.
    QCOMPARE(listSelection(form).parameters().value(0).name, QStringLiteral("SelectedParameter"));
    QCOMPARE(listSelection(form).parameters().value(0).value.toString(), QStringLiteral("Deutschland"));
    // Another column starts ascending again, although the column before it was last sorted
    // descending.
    clickHeader(grid, 2);
    QCOMPARE(listSelection(form).sortedBy(), QStringLiteral("Land"));
    QVERIFY(listSelection(form).ascending());
}

// "&Exportieren" writes the rows of the last selection in its query's own
// order, whatever header sort the grid shows; after an activation of the
// form it writes the whole overview query.
void TestCollectionSelection::exportWritesSelectionStatement()
{
    CollectionFixture fx;
    addRecords(fx);
    const qint64 de = fx.lookup(QStringLiteral("tblLaender"), QStringLiteral("Land"), QStringLiteral("Deutschland"));
    fx.add(Collection::Muenzen, QStringLiteral("Zeppelin"), QStringLiteral("LandID"), QString::number(de));
    const QString file = fx.programFolder() + QStringLiteral("/muenzen.txt");
    QWidget* form = openOnListPage(fx, Collection::Muenzen);
    chooseItem(findControl<ComboBox>(form, QStringLiteral("cboAuswahlLand")), QStringLiteral("Deutschland"));
    auto* grid = findControl<DBGrid>(form, QStringLiteral("dbgrdUebersicht"));
    // Two clicks turn the grid to Zeppelin, Adler. The export must still write Adler first, so the
    // two orders can be told apart.
    clickHeader(grid, 0);
    clickHeader(grid, 0);
    QCOMPARE(Shown(Module(form).datPando(), QStringLiteral("Bezeichnung")), QStringLiteral("Zeppelin,Adler"));
    QString text = exportCollectionList(fx, form, file);
    // Adler is looked for first because indexOf gives -1 for a missing name, which would count as
    // standing before Zeppelin.
    QVERIFY2(text.contains(QStringLiteral("Adler")) && text.indexOf(QStringLiteral("Adler")) < text.indexOf(QStringLiteral("Zeppelin")),
             qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Biber")), qPrintable(text));
    // A dialog of the form closing: the whole overview query again.
    Module(form).form().Activate();
    // Activation leaves the grid as it was, with the selection and its descending order; what
    // changes is the statement the export uses.
    QCOMPARE(Shown(Module(form).datPando(), QStringLiteral("Bezeichnung")), QStringLiteral("Zeppelin,Adler"));
    text = exportCollectionList(fx, form, file);
    // Biber is the telling name: it is Austrian and was missing from the first export.
    for (const char* name : {"Adler", "Biber", "Zeppelin"})
        QVERIFY2(text.contains(QString::fromUtf8(name)), qPrintable(text));
}
