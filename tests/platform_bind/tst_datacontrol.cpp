// The data control: filling bound controls, storing edits before every
// operation, Validate, Error and the rows nobody may write to.
#include "tst_bind.h"

#include "BindFixture.h"

#include "platform/ui/BoundControl.h"
#include "platform/ui/Dialogs.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// What a bound control shows, whatever its kind.
QString shownText(QWidget* w)
{
    // The casts are tried in turn and the first class that fits decides how the text is read. The
    // result is plain text for each kind, so a data table can hold its expected value as a string
    // for a line edit, a label, a check box or a date edit alike.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return e->toPlainText();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* c = qobject_cast<QCheckBox*>(w))
        return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // A date edit has to hold some date, so its minimum date stands for Null and is returned as an
    // empty string. Other dates come out in the form the tables use, for example 1 March 2004 as
    // "01.03.2004".
    if (auto* d = qobject_cast<QDateEdit*>(w))
        return d->date() == d->minimumDate() ? QString() : d->date().toString(QStringLiteral("dd.MM.yyyy"));
    // Reached for a widget of another kind and also for a null pointer, which qobject_cast passes
    // through as null. No expected text is "?", so a control that was not found fails the
    // comparison instead of passing as empty.
    return QStringLiteral("?");
}

// A form showing the vouchers, on the first one.
struct OpenForm {
    explicit OpenForm(BindFixture& fx) : form(fx.dbPath()), dc(form.datPando)
    {
        form.show();
        // Tests start from here with voucher 1 as the current row and its values in the controls.
        // A signal spy or handler connected after construction therefore sees nothing of this
        // first filling.
        dc->Refresh();
    }
    // Must stay declared before dc: members are initialised in declaration order, and dc is read
    // out of the finished form.
    BindForm form;
    DataControl* dc;
};

// One way of leaving or storing a record, with the Action code Validate has to report for it.
// validateBeforeEachOperation runs each entry against a typed-in record.
struct Operation {
    const char* name;
    int action;                        // -1: raises no Validate
    // The fixture is passed because setRecordset needs its database to open another set. A refusal
    // has to leave run as an AppError, since that is how the test tells it from success.
    std::function<void(BindFixture&, DataControl*)> run;
};

// The data function passes entries on by their index and the test looks them up again, so both
// must see the same list in the same order. The local static builds it once, on first use.
const std::vector<Operation>& operations()
{
    static const std::vector<Operation> ops = {
        {"MoveNext", 3, [](BindFixture&, DataControl* dc) { dc->MoveNext(); }},
        {"MovePrevious", 2, [](BindFixture&, DataControl* dc) { dc->MovePrevious(); }},
        {"MoveFirst", 1, [](BindFixture&, DataControl* dc) { dc->MoveFirst(); }},
        {"MoveLast", 4, [](BindFixture&, DataControl* dc) { dc->MoveLast(); }},
        {"setBookmark", 9,
         [](BindFixture&, DataControl* dc) {
             // The bookmark comes from a clone, so the data control is still on its own row when
             // setBookmark is called. Moving its own recordset to fetch the bookmark would already
             // have left the record under test.
             db::Recordset other = dc->Recordset().Clone();
             other.MoveLast();
             dc->setBookmark(other.Bookmark());
         }},
        {"FindFirst", 8, [](BindFixture&, DataControl* dc) { dc->FindFirst(QStringLiteral("Betreff = 'Strom'")); }},
        {"AddNew", 5, [](BindFixture&, DataControl* dc) { dc->AddNew(); }},
        {"Update", 6, [](BindFixture&, DataControl* dc) { dc->Update(); }},
        {"Requery", 10, [](BindFixture&, DataControl* dc) { dc->Requery(); }},
        {"Refresh", 10, [](BindFixture&, DataControl* dc) { dc->Refresh(); }},
        {"setRecordset", 10,
         [](BindFixture& fx, DataControl* dc) { dc->setRecordset(fx.db.OpenRecordset(QStringLiteral("qryBeleg"))); }},
        {"SaveIfDirty", 11,
         [](BindFixture&, DataControl* dc) {
             // SaveIfDirty reports a refusal by returning false, not by an exception. Turning that
             // into 3426 lets the test treat it like the other operations; the text is a
             // placeholder, which is why the test leaves it unchecked for ActionUnload.
             if (!dc->SaveIfDirty())
                 throw AppError(3426, QStringLiteral("refused"));
         }},
        {"UpdateRecord", -1, [](BindFixture&, DataControl* dc) { dc->UpdateRecord(); }},
    };
    return ops;
}

} // namespace

// Each row names a voucher by key, a control by its name and the text shownText must give for it.
// The Null rows matter as much as the others: voucher 4 has neither date nor amount, and both must
// show as empty, not as a zero or a default date.
void tst_bind::fillsControlsFromRecord_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    QTest::newRow("text") << 1 << "txtBetreff" << "Miete";
    QTest::newRow("memo") << 2 << "txtNotiz" << "frisch";
    QTest::newRow("memo null") << 1 << "txtNotiz" << "";
    QTest::newRow("date as short date") << 1 << "txtBelegdatum" << "05.01.2004";
    QTest::newRow("date null") << 4 << "txtBelegdatum" << "";
    QTest::newRow("currency whole") << 1 << "txtBetrag" << "500";
    // The bound text box shows the bare number with a decimal comma: no grouping dot, no padding
    // zero and no currency sign, so 1234.5 is "1234,5". The same amount in a grid column formatted
    // as Currency reads "1.234,50 €".
    QTest::newRow("currency decimal comma") << 3 << "txtBetrag" << "1234,5";
    QTest::newRow("currency null") << 4 << "txtBetrag" << "";
    QTest::newRow("label") << 2 << "lblPfad" << "C:/bilder/brot.jpg";
    QTest::newRow("yes") << 1 << "chkErledigt" << "1";
    QTest::newRow("no") << 2 << "chkErledigt" << "0";
    QTest::newRow("date edit") << 2 << "dtpFaellig" << "01.03.2004";
    QTest::newRow("date edit null") << 1 << "dtpFaellig" << "";
}

// Finds the voucher by key and compares one control. The key is checked first, so a search that
// lands elsewhere fails on the key and not on a puzzling text.
void tst_bind::fillsControlsFromRecord()
{
    QFETCH(int, key);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    BindFixture fx;
    OpenForm f(fx);
    f.dc->FindFirst(QStringLiteral("BelegID = %1").arg(key));
    QCOMPARE(ShownKey(f.dc), key);
    QCOMPARE(shownText(findControl(&f.form, control)), shown);
    // Filling changes the controls much as typing does, so the data control has to tell the two
    // apart. If it did not, merely looking at a record would lead to a write when leaving it.
    QVERIFY(!f.dc->isDirty());
    QCOMPARE(f.dc->EditMode(), int(db::dbEditNone));
}

// The handlers are connected before the first Refresh, so the first filling is covered as well.
// Voucher 1 is ticked and voucher 2 is not, so moving between them changes the check box and runs
// the handler that edits txtBetreff.
void tst_bind::fillingNeverMarksDirty()
{
    BindFixture fx;
    BindForm form(fx.dbPath());
    // A change handler that edits another, already filled control while the
    // data control fills them: still part of the filling.
    QObject::connect(form.chkErledigt, &QCheckBox::stateChanged, &form,
                     [&] { form.txtBetreff->setText(form.txtBetreff->text() + QStringLiteral("!")); });
    QList<int> saves;
    QObject::connect(form.datPando, &DataControl::Validate, &form, [&](int&, int& Save) { saves << Save; });
    form.show();
    form.datPando->Refresh();
    // Four moves lead from the first of the five vouchers to the last. The check at the top of
    // each pass looks at the filling done just before it.
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!form.datPando->isDirty());
        form.datPando->MoveNext();
    }
    // Validate is raised for an unchanged record too, with Save at 0; a changed one would bring
    // -1. There is one entry for each move and none for the Refresh that loaded the first record.
    QCOMPARE(saves, (QList<int>{0, 0, 0, 0}));
    QCOMPARE(fx.updates(), 0);
    // Outside the filling, code edits count like typing.
    form.lblPfad->setText(QStringLiteral("C:/bilder/kaffee.jpg"));
    QVERIFY(form.datPando->isDirty());
    QCOMPARE(form.datPando->EditMode(), int(db::dbEditInProgress));
}

// Inputs are written the way a German user enters them, and stored holds the field as the fixture
// reads it back. "1.234,50" must lose its grouping dot and keep the comma as decimal sign, giving
// "1234,5"; a euro sign is dropped as well.
void tst_bind::storesEditsBeforeMove_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input");     // "~text" is set by code, anything else typed
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");
    QTest::newRow("text typed") << "txtBetreff" << "Miete Mai" << "Betreff" << "Miete Mai";
    QTest::newRow("german amount") << "txtBetrag" << "1.234,50" << "Betrag" << "1234,5";
    QTest::newRow("amount with euro by code") << "txtBetrag" << "~12,30 €" << "Betrag" << "12,3";
    // The mark with nothing after it sets an empty text, which must be stored as Null and not as
    // 0.
    QTest::newRow("emptied amount is null") << "txtBetrag" << "~" << "Betrag" << "";
    QTest::newRow("german date") << "txtBelegdatum" << "31.12.2004" << "Belegdatum" << "31.12.2004";
    QTest::newRow("memo by code") << "txtNotiz" << "~Zeile 1\nZeile 2" << "Notiz" << "Zeile 1\nZeile 2";
    QTest::newRow("label by code") << "lblPfad" << "~C:/bilder/miete.jpg" << "Pfad" << "C:/bilder/miete.jpg";
    // "space" is not typed as text but pressed as a key. Voucher 1 starts ticked, so one press
    // stores "Falsch".
    QTest::newRow("check box toggled") << "chkErledigt" << "space" << "Erledigt" << "Falsch";
    QTest::newRow("date edit by code") << "dtpFaellig" << "~01.06.2005" << "Faellig" << "01.06.2005";
}

// Changes one control of voucher 1, leaves the record and checks what reached the table. The write
// is expected from MoveNext alone; the test asks for no store itself.
void tst_bind::storesEditsBeforeMove()
{
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(QString, field);
    QFETCH(QString, stored);
    BindFixture fx;
    OpenForm f(fx);
    QWidget* w = findControl(&f.form, control);
    if (input.startsWith(u'~')) {
        const QString text = input.mid(1);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(text);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            p->setPlainText(text);
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(text);
        else if (auto* d = qobject_cast<QDateEdit*>(w))
            d->setDate(QDate::fromString(text, QStringLiteral("dd.MM.yyyy")));
    } else if (input == QLatin1String("space")) {
        // Pressing the key sends the box through its own input handling, as a user would, where
        // setChecked would be a change by code.
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
    } else {
        typeInto(w, input);
    }
    QVERIFY(f.dc->isDirty());
    f.dc->MoveNext();
    QCOMPARE(fx.stored(1, field), stored);
    QCOMPARE(fx.updates(), 1);
    // Guards the other fields: unless Betreff was the one edited, it must still read "Miete". With
    // the single UPDATE counted above, this shows that the edit went to its own field.
    QCOMPARE(fx.stored(1, QStringLiteral("Betreff")), field == QLatin1String("Betreff") ? stored : QStringLiteral("Miete"));
    QCOMPARE(ShownKey(f.dc), 2);
    QVERIFY(!f.dc->isDirty());
}

// Combines each operation with the three answers a handler can give. Twelve of the thirteen
// operations raise Validate and get three rows, UpdateRecord gets one, which makes 37.
void tst_bind::validateBeforeEachOperation_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("answer");    // what the Validate handler does
    for (int i = 0; i < int(operations().size()); ++i) {
        for (const char* answer : {"store", "cancel", "drop"}) {
            // Without Validate there is no handler call in which to cancel or drop, so only
            // "store" makes sense.
            if (operations()[size_t(i)].action < 0 && qstrcmp(answer, "store") != 0)
                continue;
            QTest::addRow("%s %s", operations()[size_t(i)].name, answer) << i << QString::fromLatin1(answer);
        }
    }
}

void tst_bind::validateBeforeEachOperation()
{
    QFETCH(int, op);
    QFETCH(QString, answer);
    const Operation& operation = operations()[size_t(op)];
    BindFixture fx;
    OpenForm f(fx);
    // Starting on voucher 2 gives MovePrevious and MoveFirst a row to go to. The move comes before
    // the handler is connected, so its own Validate does not end up in seen.
    f.dc->MoveNext();
    typeInto(f.form.txtBetreff, QStringLiteral("Getippt"));

    QList<QPair<int, int>> seen;
    // Both arguments are references, and the handler answers by writing to them: ActionCancel in
    // Action stops the operation, 0 in Save lets it go on without storing. The values are recorded
    // first, so seen holds what the data control passed in.
    QObject::connect(f.dc, &DataControl::Validate, &f.form, [&](int& Action, int& Save) {
        seen << qMakePair(Action, Save);
        if (answer == QLatin1String("cancel"))
            Action = DataControl::ActionCancel;
        else if (answer == QLatin1String("drop"))
            Save = 0;
    });
    QString text;
    // The inner catch only picks up the message and must throw again; swallowing the exception
    // would make a refused operation look like error 0.
    const int error = ErrorOf([&] {
        try {
            operation.run(fx, f.dc);
        } catch (const AppError& e) {
            text = e.description();
            throw;
        }
    });

    // Exactly one call is expected, with the operation's own code and -1 for a changed record:
    // MoveNext gives {3, -1}. An operation that uses others inside must not ask a second time.
    if (operation.action >= 0)
        QCOMPARE(seen, (QList<QPair<int, int>>{{operation.action, -1}}));
    else
        QVERIFY(seen.isEmpty());
    if (answer == QLatin1String("store")) {
        QCOMPARE(error, 0);
        QCOMPARE(fx.stored(2, QStringLiteral("Betreff")), QStringLiteral("Getippt"));
        QCOMPARE(fx.updates(), 1);
    } else if (answer == QLatin1String("cancel")) {
        // A cancelled operation raises 3426 and leaves things as they were: same row, typed text
        // still in the box, record still dirty, nothing written. The user can correct the text and
        // try again.
        QCOMPARE(error, 3426);
        if (operation.action != DataControl::ActionUnload)
            QCOMPARE(text, QStringLiteral("Die Aktion wurde durch eine zugehörige Operation abgebrochen."));
        QCOMPARE(ShownKey(f.dc), 2);
        QCOMPARE(f.form.txtBetreff->text(), QStringLiteral("Getippt"));
        QVERIFY(f.dc->isDirty());
        QCOMPARE(fx.updates(), 0);
        // The recordset underneath must not be left in an edit that was begun and not finished.
        QCOMPARE(f.dc->Recordset().EditMode(), int(db::dbEditNone));
    } else {
        // With Save set to 0 the operation still succeeds, but "Getippt" is discarded and the
        // table keeps "Brot".
        QCOMPARE(error, 0);
        QCOMPARE(fx.stored(2, QStringLiteral("Betreff")), QStringLiteral("Brot"));
        QCOMPARE(fx.updates(), 0);
    }
    // Holds for AddNew too: starting a record adds no row yet.
    QCOMPARE(fx.count(QStringLiteral("tblBeleg")), 5);
}

void tst_bind::deleteAsksValidateAndDropsEdits_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("deleted") << false;
    QTest::newRow("cancelled") << true;
}

// Deletes voucher 2 while it holds an unsaved edit, once letting it happen and once cancelling in
// Validate.
void tst_bind::deleteAsksValidateAndDropsEdits()
{
    QFETCH(bool, cancel);
    BindFixture fx;
    OpenForm f(fx);
    f.dc->MoveNext();
    typeInto(f.form.txtBetreff, QStringLiteral("Getippt"));
    QList<int> actions;
    QObject::connect(f.dc, &DataControl::Validate, &f.form, [&](int& Action, int&) {
        actions << Action;
        if (cancel && Action == DataControl::ActionDelete)
            Action = DataControl::ActionCancel;
    });
    QList<bool> deleted;
    QObject::connect(f.dc, &DataControl::Deleted, &f.form, [&](bool done) { deleted << done; });
    QCOMPARE(ErrorOf([&] { f.dc->Delete(); }), cancel ? 3426 : 0);
    // One question only, for the delete itself. The dirty record is not stored first, which would
    // show here as a second action and below as an UPDATE.
    QCOMPARE(actions, QList<int>{DataControl::ActionDelete});
    // The end of the delete is announced either way, so a handler can end
    // what it began in Validate.
    QCOMPARE(deleted, QList<bool>{!cancel});
    QCOMPARE(fx.updates(), 0);
    if (cancel) {
        QCOMPARE(fx.stored(2, QStringLiteral("Betreff")), QStringLiteral("Brot"));
        QCOMPARE(ShownKey(f.dc), 2);
        QCOMPARE(f.form.txtBetreff->text(), QStringLiteral("Getippt"));
    } else {
        QCOMPARE(fx.count(QStringLiteral("tblBeleg")), 4);
        // "<no row>" is what the fixture returns when the key no longer exists, as opposed to an
        // empty string for a field without a value.
        QCOMPARE(fx.stored(2, QStringLiteral("Betreff")), QStringLiteral("<no row>"));
        // After the delete there is no record to show until the next move, so the controls are
        // empty and count as unchanged.
        QCOMPARE(f.form.txtBetreff->text(), QString());
        QVERIFY(!f.dc->isDirty());
        // Moving on from the deleted voucher 2 must land on 3; counting from the closed-up gap
        // would skip to 4.
        f.dc->MoveNext();
        QCOMPARE(ShownKey(f.dc), 3);
    }
}

// UpdateControls fills the controls again from the record, which discards edits by typing and by
// code alike. The move at the end shows that no trace of them is left to be stored.
void tst_bind::updateControlsDropsEdits()
{
    BindFixture fx;
    OpenForm f(fx);
    typeInto(f.form.txtBetreff, QStringLiteral("Getippt"));
    f.form.lblPfad->setText(QStringLiteral("C:/x.jpg"));
    f.dc->UpdateControls();
    QCOMPARE(f.form.txtBetreff->text(), QStringLiteral("Miete"));
    QCOMPARE(f.form.txtBetreff->cursorPosition(), 0);   // shown from its start, like every record's text
    QCOMPARE(f.form.lblPfad->text(), QString());
    QVERIFY(!f.dc->isDirty());
    f.dc->MoveNext();
    QCOMPARE(fx.updates(), 0);
}

void tst_bind::newRecordStoredOnlyWhenTypedInto()
{
    BindFixture fx;
    OpenForm f(fx);
    QSignalSpy repositions(f.dc, &DataControl::Reposition);

    f.dc->AddNew();
    QCOMPARE(f.dc->EditMode(), int(db::dbEditAdd));
    QCOMPARE(f.form.txtBetreff->text(), QString());
    // The spy was created after the form was opened, so this one is AddNew's own: showing the
    // blank record counts as a change of position.
    QCOMPARE(repositions.count(), 1);
    f.dc->MoveFirst();                       // nothing typed: no record
    QCOMPARE(fx.count(QStringLiteral("tblBeleg")), 5);

    f.dc->AddNew();
    typeInto(f.form.txtBetreff, QStringLiteral("Neu"));
    // Moving away is enough to store a record that was typed into. The five vouchers hold keys 1
    // to 5, so the new one is read back as 6.
    f.dc->MoveLast();                        // left: stored
    QCOMPARE(fx.count(QStringLiteral("tblBeleg")), 6);
    QCOMPARE(fx.stored(6, QStringLiteral("Betreff")), QStringLiteral("Neu"));
    QCOMPARE(fx.stored(6, QStringLiteral("Erledigt")), QStringLiteral("Falsch"));   // the table's default

    f.dc->AddNew();
    typeInto(f.form.txtBetreff, QStringLiteral("Neuer"));
    typeInto(f.form.txtBetrag, QStringLiteral("9,95"));
    // Unlike a move, Update stays with the new record: 7 becomes the current row and its amount is
    // shown as typed.
    f.dc->Update();                          // stored and shown
    QCOMPARE(ShownKey(f.dc), 7);
    QCOMPARE(f.form.txtBetrag->text(), QStringLiteral("9,95"));
    QCOMPARE(f.dc->EditMode(), int(db::dbEditNone));
    QCOMPARE(fx.count(QStringLiteral("tblBeleg")), 7);
    QCOMPARE(fx.updates(), 0);               // never an UPDATE of an old row
}

// Covers the two ways of having no current row, past the end and in an empty set. In both the
// controls are cleared, and text typed there must neither be stored nor block the next operation.
void tst_bind::noCurrentRowClearsAndStoresNothing()
{
    BindFixture fx;
    OpenForm f(fx);
    QSignalSpy repositions(f.dc, &DataControl::Reposition);

    // Past the last row: cleared, and what is typed there goes nowhere.
    f.dc->MoveLast();
    f.dc->MoveNext();
    QVERIFY(f.dc->Recordset().IsEOF());
    // One Reposition for MoveLast and one for the step past the end, even though that step shows
    // no record.
    QCOMPARE(repositions.count(), 2);
    // The casts give the list a single element type; without them the differing pointer types
    // could not be deduced. An unticked box counts as cleared, so it is compared with "0" and the
    // others with empty text.
    for (QWidget* w : {static_cast<QWidget*>(f.form.txtBetreff), static_cast<QWidget*>(f.form.txtBetrag),
                       static_cast<QWidget*>(f.form.chkErledigt), static_cast<QWidget*>(f.form.dtpFaellig)})
        QCOMPARE(shownText(w), w == f.form.chkErledigt ? QStringLiteral("0") : QString());
    typeInto(f.form.txtBetreff, QStringLiteral("Verloren"));
    // Going back from the end must reach the last voucher and show its stored text, not
    // "Verloren".
    f.dc->MovePrevious();
    QCOMPARE(f.form.txtBetreff->text(), QStringLiteral("Kaffee"));
    QCOMPARE(fx.updates(), 0);

    // An empty set: Reposition all the same, nothing to store, moving fails.
    f.dc->setRecordset(fx.db.OpenRecordset(QStringLiteral("SELECT * FROM tblBeleg WHERE BelegID < 0")));
    // Two from before, the third from MovePrevious and the fourth from the empty set.
    QCOMPARE(repositions.count(), 4);
    QCOMPARE(f.form.txtBetreff->text(), QString());
    typeInto(f.form.txtBetreff, QStringLiteral("Verloren"));
    // Returns true because having nothing to store is not a refusal; false would keep a caller
    // from going on.
    QVERIFY(f.dc->SaveIfDirty());
    QCOMPARE(ErrorOf([&] { f.dc->MoveNext(); }), 3021);
    QCOMPARE(fx.count(QStringLiteral("tblBeleg")), 5);
    QCOMPARE(fx.updates(), 0);
}

void tst_bind::editsStayWithTheirRowWhenMovedBehindTheBack()
{
    BindFixture fx;
    OpenForm f(fx);
    f.dc->MoveNext();
    typeInto(f.form.txtBetreff, QStringLiteral("Semmel"));
    // Puts the recordset on voucher 5 while the controls still show voucher 2 with its edit.
    // UpdateRecord has to write to the row the controls were filled from; going by the recordset's
    // current row would replace "Kaffee" with "Semmel".
    f.dc->Recordset().MoveLast();            // not through the data control
    f.dc->UpdateRecord();
    QCOMPARE(fx.stored(2, QStringLiteral("Betreff")), QStringLiteral("Semmel"));
    QCOMPARE(fx.stored(5, QStringLiteral("Betreff")), QStringLiteral("Kaffee"));
    QCOMPARE(fx.updates(), 1);
}

// The number is what the Error handler writes into Response: 1 lets the standard message box
// appear, 0 suppresses it because the form deals with the error itself.
void tst_bind::refusedValueKeepsRecordDirty_data()
{
    QTest::addColumn<int>("response");
    QTest::newRow("engine message") << 1;
    QTest::newRow("form's own message") << 0;
}

// Follows a value that cannot be converted through three stages: refused on a move, corrected and
// stored, then refused again while the form closes.
void tst_bind::refusedValueKeepsRecordDirty()
{
    QFETCH(int, response);
    BindFixture fx;
    OpenForm f(fx);
    f.dc->MoveNext();
    QList<int> errors;
    // Response arrives as 1, so without a handler's answer the message is shown. DataErr carries
    // the cause, 13 for the type mismatch, while the caller of MoveNext gets 3426 for the move
    // that did not happen.
    QObject::connect(f.dc, &DataControl::Error, &f.form, [&](int DataErr, int& Response) {
        errors << DataErr;
        QCOMPARE(Response, 1);
        Response = response;
    });
    // The answer must be set before the box opens, and only where one is expected.
    if (response)
        fx.dialogs().answerMsgBox(Msg::OK);

    // One good and one bad value in the same record: "Teil" could be stored by itself, but must
    // not be as long as "abc" is refused.
    typeInto(f.form.txtBetreff, QStringLiteral("Teil"));
    typeInto(f.form.txtBetrag, QStringLiteral("abc"));
    QCOMPARE(ErrorOf([&] { f.dc->MoveNext(); }), 3426);
    QCOMPARE(errors, QList<int>{13});
    if (response)
        QCOMPARE(fx.dialogs().log(),
                 QStringList{QStringLiteral("MsgBox [Exclamation, OKOnly, Default1] \"Velunda\": Typen unverträglich")});
    QCOMPARE(ShownKey(f.dc), 2);
    QCOMPARE(f.form.txtBetrag->text(), QStringLiteral("abc"));
    QVERIFY(f.dc->isDirty());
    QCOMPARE(fx.stored(2, QStringLiteral("Betrag")), QStringLiteral("3,5"));
    QCOMPARE(fx.stored(2, QStringLiteral("Betreff")), QStringLiteral("Brot"));   // nothing of the record
    QCOMPARE(fx.updates(), 0);

    // Only the amount is typed again. "Teil" is stored with it, which shows that the refusal kept
    // the other edit pending.
    typeInto(f.form.txtBetrag, QStringLiteral("4,5"));
    f.dc->MoveNext();
    QCOMPARE(fx.stored(2, QStringLiteral("Betrag")), QStringLiteral("4,5"));
    QCOMPARE(fx.stored(2, QStringLiteral("Betreff")), QStringLiteral("Teil"));
    QCOMPARE(ShownKey(f.dc), 3);

    // A closing form reports the refusal too, then lets go of the edits.
    if (response)
        fx.dialogs().answerMsgBox(Msg::OK);
    typeInto(f.form.txtBetrag, QStringLiteral("x"));
    // Returns true although the value was refused: unlike a cancel in Validate, a bad value does
    // not hold the form open. The edit is given up and voucher 3 keeps 1234,5.
    QVERIFY(f.dc->SaveIfDirty());
    QCOMPARE(errors, (QList<int>{13, 13}));
    QVERIFY(!f.dc->isDirty());
    QCOMPARE(fx.stored(3, QStringLiteral("Betrag")), QStringLiteral("1234,5"));
}

void tst_bind::dateEditShowsAndStoresNull()
{
    BindFixture fx;
    OpenForm f(fx);
    QDateEdit* dtp = f.form.dtpFaellig;
    QCOMPARE(dtp->date(), dtp->minimumDate());
    // Null appears as a single blank, not as the minimum date that stands for it.
    QCOMPARE(dtp->text(), QStringLiteral(" "));
    f.dc->MoveNext();                        // untouched Null stays Null, nothing written
    QCOMPARE(fx.updates(), 0);
    QCOMPARE(dtp->date(), QDate(2004, 3, 1));
    // The way back: the minimum date set as a value must be stored as Null, not as that date.
    dtp->setDate(dtp->minimumDate());        // emptied
    f.dc->MoveNext();
    QCOMPARE(fx.stored(2, QStringLiteral("Faellig")), QString());
}

// Field names written in the source (UTF-8) bind as they read: "Erläuterung".
void tst_bind::fieldNamesWithUmlautsBind()
{
    BindFixture fx;
    OpenForm f(fx);
    auto* box = new QLineEdit(&f.form);
    f.dc->setRecordset(fx.db.OpenRecordset(
        QStringLiteral("SELECT tblBeleg.*, Betreff AS [Erläuterung] FROM tblBeleg ORDER BY BelegID")));
    // The name is an alias that exists only in the recordset set just before, so binding follows
    // it. MoveFirst then fills the new box, and as the alias repeats Betreff, voucher 1 gives
    // "Miete".
    f.dc->bind({{box, "Erläuterung"}});
    f.dc->MoveFirst();
    QCOMPARE(box->text(), QStringLiteral("Miete"));
}

namespace {

// A control of our own with an empty state, as the date picker has.
class FakePicker : public QWidget, public BoundControl {
    Q_OBJECT
public:
    QVariant BoundValue() const override { return m_value; }
    // Announces a change even when the data control itself sets the value. Filling must therefore
    // ignore DataChanged, or each move would leave the new record dirty.
    void SetBoundValue(const QVariant& value) override
    {
        m_value = value;
        emit DataChanged();
    }
    // Plays the user's choice by the same path as filling, so the data control can tell them apart
    // only by when the signal comes.
    void pick(const QVariant& value) { SetBoundValue(value); }
signals:
    // A class with Q_OBJECT inside a .cpp file needs the .moc include at the end of it; without
    // that the signal has no definition and linking fails.
    void DataChanged();

private:
    QVariant m_value;
};

} // namespace

// Binds a control that is none of the Qt kinds, through the BoundControl interface. The picker is
// declared after the form, so it is destroyed first, while still bound.
void tst_bind::ownBoundControl()
{
    BindFixture fx;
    OpenForm f(fx);
    FakePicker picker;
    f.dc->bind(&picker, QStringLiteral("Faellig"));
    // An invalid QVariant is the empty state; voucher 1 has Null in Faellig.
    QVERIFY(!picker.BoundValue().isValid());
    f.dc->MoveNext();
    QCOMPARE(picker.BoundValue(), QVariant(QDate(2004, 3, 1)));
    QVERIFY(!f.dc->isDirty());
    picker.pick(QDate(2006, 1, 2));
    QVERIFY(f.dc->isDirty());
    f.dc->MoveNext();
    QCOMPARE(fx.stored(2, QStringLiteral("Faellig")), QStringLiteral("02.01.2006"));
    // A button is neither a known kind nor a BoundControl, so binding it raises 5. Its parent is
    // the form, which deletes it.
    QCOMPARE(ErrorOf([&] { f.dc->bind(new QPushButton(&f.form), QStringLiteral("Betreff")); }), 5);
}

#include "tst_datacontrol.moc"
