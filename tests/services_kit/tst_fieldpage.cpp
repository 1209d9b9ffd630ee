// Field pages built from a table: names, placing, binding, key rules and sizes.
#include "tst_services_kit.h"

#include "KitFixture.h"

#include "services/kit/AmountBox.h"
#include "services/records/NumberFields.h"
#include "services/kit/PlacedControls.h"

#include "platform/db/FieldTypes.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The grid cell (row, column, column span) of a widget on the page.
std::tuple<int, int, int> cellOf(QWidget* page, QWidget* widget)
{
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    const int index = grid ? grid->indexOf(widget) : -1;
    // No grid on the page and a widget outside the grid end the same way: a cell no expected value
    // matches, so the comparison fails with readable numbers instead of a crash.
    if (index < 0)
        return {-1, -1, -1};
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return {row, column, columnSpan};
}

// The label in a grid cell, or null when the page has no grid, the cell is empty or something
// other than a label sits there. Callers check for null before they read the text.
QLabel* labelAt(QWidget* page, int row, int column)
{
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    QLayoutItem* item = grid ? grid->itemAtPosition(row, column) : nullptr;
    return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
}

} // namespace

void ServicesKitTest::fieldPageMakesNamedBoundControls()
{
    KitFixture f;
    KitForm* form = f.openForm();
    // An empty field stands for a control bound to no column, such as the heading and the check
    // box.
    const struct { const char* name; const char* className; const char* field; } expected[] = {
        {"txtDefaultFeld", "QLineEdit", "VonAn"},   {"DTPicker1", "DTPicker", "Belegdatum"},
        {"txtBetrag", "AmountBox", "Betrag"},       {"cboAusgabenArt", "DBCombo", "AusgabenartID"},
        {"Text2", "QLineEdit", "BelegNummer"},      {"txtNotizen", "QPlainTextEdit", "Notizen"},
        {"chkGebucht", "QCheckBox", ""},            {"lblNachweis", "QLabel", ""},
    };
    for (const auto& e : expected) {
        QWidget* control = findControl(form, QString::fromLatin1(e.name));
        // Compares the exact class, so a plain QLineEdit in place of the AmountBox fails here,
        // although the lookup as QLineEdit further down accepts both.
        QCOMPARE(control->metaObject()->className(), e.className);
        QCOMPARE(form->controls[QString::fromLatin1(e.name)], control);
        QCOMPARE(form->datPando->boundField(control), QString::fromLatin1(e.field));
    }
    // Eight table rows give eight listed controls: the heading has a row of its own and counts,
    // the caption labels made beside the fields do not.
    QCOMPARE(form->controls.inOrder().size(), 8);
    QVERIFY(form->controls.get<AmountBox>(QStringLiteral("txtBetrag")));
    QVERIFY(!form->controls.get<DBCombo>(QStringLiteral("txtBetrag")));   // another kind: none
    QCOMPARE(findControl<QCheckBox>(form, QStringLiteral("chkGebucht"))->text(), QStringLiteral("Gebucht"));
    QVERIFY(findControl<QLabel>(form, QStringLiteral("lblNachweis"))->font().bold());
    QVERIFY(findControl<QPlainTextEdit>(form, QStringLiteral("txtNotizen"))->tabChangesFocus());
    QCOMPARE(findControl<QLineEdit>(form, QStringLiteral("txtBetrag"))->alignment() & Qt::AlignRight, Qt::AlignRight);
    // The focus follows the table.
    QWidget* next = findControl(form, QStringLiteral("DTPicker1"))->nextInFocusChain();
    // The focus chain is a ring that also holds the inner widgets of composite controls, so the
    // walk passes over whatever the table did not list. It ends at the latest on DTPicker1 itself,
    // which is listed; the comparison below then fails.
    while (next && !form->controls.inOrder().contains(next))
        next = next->nextInFocusChain();   // inner parts of a control
    QCOMPARE(next, findControl(form, QStringLiteral("txtBetrag")));
}

// A row's into keeps the control in the form's pointer; a pointer of
// another type stays null, a row without one touches nothing.
void ServicesKitTest::fieldPageKeepsTheFormsPointers()
{
    QWidget page;
    QLineEdit* name = nullptr;
    AmountBox* amount = nullptr;
    // Starts on an address that is not null, so finding null after the build proves that the build
    // wrote it. The pointer is only tested, never followed, as it does not point to a DBCombo.
    DBCombo* wrongType = reinterpret_cast<DBCombo*>(&page);
    using fieldpage::Kind;
    const fieldpage::Controls c = fieldpage::build(&page, nullptr, {
        {.caption = "Name", .name = "txtName", .into = name},
        {.caption = "Betrag", .name = "txtBetrag", .kind = Kind::Amount, .row = 1, .into = amount},
        {.caption = "Art", .name = "txtArt", .row = 2, .into = wrongType},
        {.caption = "Notiz", .name = "txtNotiz", .row = 3},
    });
    QCOMPARE(name, c.get<QLineEdit>(QStringLiteral("txtName")));
    QCOMPARE(amount, c.get<AmountBox>(QStringLiteral("txtBetrag")));
    // Needed beside the two comparisons: get gives null for a missing control or another kind, and
    // null compared with null would pass.
    QVERIFY(name && amount);
    QVERIFY(!wrongType);
    QCOMPARE(c.inOrder().size(), 4);
}

// Controls at fixed places: kind, name, text, place in twips (the kind's
// height when none is given), the frame they go into, bold captions, the
// form's pointer; an unnamed caption is made but not listed by name.
void ServicesKitTest::placedControlsFromATable()
{
    QWidget dialog;
    QGroupBox* frame = nullptr;
    QLineEdit* box = nullptr;
    QPushButton* ok = nullptr;
    using placed::Kind;
    // Each row gives kind, name, pointer, text, then left, top, width and height in twips, the
    // frame's name and whether the text is bold. A height of 0 asks for the kind's own. Places
    // inside fraDaten count from the frame's corner, not the dialog's.
    const fieldpage::Controls c = placed::build(&dialog, {
        {Kind::Frame, "fraDaten", frame, "Daten", 120, 120, 4000, 2000},
        {Kind::Label, "", {}, "Name", 120, 330, 1215, 0, "fraDaten", true},
        {Kind::Text, "txtName", box, "", 1440, 300, 2175, 0, "fraDaten"},
        {Kind::List, "cboArt", {}, "", 1440, 660, 2175, 0, "fraDaten"},
        {Kind::Date, "DTPicker1", {}, "", 1440, 1020, 1455, 0, "fraDaten"},
        {Kind::Memo, "txtNotiz", {}, "", 120, 1380, 3000, 500, "fraDaten"},
        {Kind::Option, "optJa", {}, "Ja", 240, 2200, 1215},
        {Kind::Check, "chkAlle", {}, "Alle", 1560, 2200, 1215},
        {Kind::Button, "cmdOK", ok, "OK", 2900, 2200, 1000},
    });
    // The heights given as 0 or left out in the table appear here as the kinds' own: 315 for text,
    // list and date boxes, 285 for option and check boxes, 375 for buttons. An empty parent means
    // the dialog, which has no object name. The unnamed label is missing because it can't be
    // looked up; it is checked at the end.
    const struct { const char* name; const char* className; QRect twipsRect; const char* parent; } expected[] = {
        {"fraDaten", "QGroupBox", {120, 120, 4000, 2000}, ""},
        {"txtName", "QLineEdit", {1440, 300, 2175, 315}, "fraDaten"},
        {"cboArt", "ComboBox", {1440, 660, 2175, 315}, "fraDaten"},
        {"DTPicker1", "DTPicker", {1440, 1020, 1455, 315}, "fraDaten"},
        {"txtNotiz", "QPlainTextEdit", {120, 1380, 3000, 500}, "fraDaten"},
        {"optJa", "QRadioButton", {240, 2200, 1215, 285}, ""},
        {"chkAlle", "QCheckBox", {1560, 2200, 1215, 285}, ""},
        {"cmdOK", "QPushButton", {2900, 2200, 1000, 375}, ""},
    };
    for (const auto& e : expected) {
        QWidget* w = c[QString::fromLatin1(e.name)];
        QVERIFY2(w, e.name);
        QCOMPARE(w->metaObject()->className(), e.className);
        QCOMPARE(w->objectName(), QString::fromLatin1(e.name));
        const QRect r = e.twipsRect;
        // Left, top, width and height are each converted by themselves. Converting the right edge
        // and subtracting could round to another pixel.
        QCOMPARE(w->geometry(), QRect(twips(r.x()), twips(r.y()), twips(r.width()), twips(r.height())));
        QCOMPARE(w->parentWidget()->objectName(), QString::fromLatin1(e.parent));
    }
    // Nine rows were given; the unnamed caption is the one left out.
    QCOMPARE(c.inOrder().size(), 8);
    QCOMPARE(frame, c.get<QGroupBox>(QStringLiteral("fraDaten")));
    QCOMPARE(frame->title(), QStringLiteral("Daten"));
    QCOMPARE(box, c.get<QLineEdit>(QStringLiteral("txtName")));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(c.get<QRadioButton>(QStringLiteral("optJa"))->text(), QStringLiteral("Ja"));
    // Only direct children count, so a label that some control in the frame makes inside itself
    // can't be taken for the caption. With a single label left, the unnamed caption is found
    // without a name.
    const QList<QLabel*> labels = frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels[0]->text(), QStringLiteral("Name"));
    QCOMPARE(labels[0]->objectName(), QString());
    QCOMPARE(labels[0]->geometry(), QRect(twips(120), twips(330), twips(1215), twips(255)));
    QVERIFY(labels[0]->font().bold());
    // The other side of the bold check: a row that doesn't ask for bold stays plain.
    QVERIFY(!c.get<QRadioButton>(QStringLiteral("optJa"))->font().bold());
}

void ServicesKitTest::fieldPagePlacesCaptions_data()
{
    // 0 puts the captions at the left, 1 above. The next four columns tell which control is looked
    // up and the grid cell expected for it, the last three its caption's text and cell.
    QTest::addColumn<int>("captions");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("span");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("captionRow");
    QTest::addColumn<int>("captionColumn");
    // Captions at the left: a field takes two grid columns.
    QTest::newRow("left, first column") << 0 << "txtBetrag" << 1 << 1 << 1 << "Betrag" << 1 << 0;
    // At the left, table column c has its caption in grid column 2c and its field in 2c + 1. Text2
    // stands in table column 1, so its caption is in 2 and its field in 3. A span of n fields
    // covers 2n - 1 grid columns, as the caption takes the first: span 2 gives 3. Rows stay as
    // they are.
    QTest::newRow("left, second column") << 0 << "Text2" << 1 << 3 << 1 << "Beleg-Nr." << 1 << 2;
    QTest::newRow("left, spanning") << 0 << "txtDefaultFeld" << 0 << 1 << 3 << "Name" << 0 << 0;
    // Captions above: a field takes two grid rows.
    QTest::newRow("above, first column") << 1 << "txtBetrag" << 3 << 0 << 1 << "Betrag" << 2 << 0;
    // Above, it is the rows that double: table row r has its caption in grid row 2r and its field
    // in 2r + 1, so Text2 in table row 1 gives 2 and 3. Columns and spans stay as the table has
    // them.
    QTest::newRow("above, second column") << 1 << "Text2" << 3 << 1 << 1 << "Beleg-Nr." << 2 << 1;
    QTest::newRow("above, spanning") << 1 << "txtDefaultFeld" << 1 << 0 << 2 << "Name" << 0 << 0;
}

void ServicesKitTest::fieldPagePlacesCaptions()
{
    QFETCH(int, captions);
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, span);
    QFETCH(QString, caption);
    QFETCH(int, captionRow);
    QFETCH(int, captionColumn);
    TestFixture f;
    QWidget page;
    using fieldpage::Kind;
    // The same three fields are built for each data row; only the caption side and the control
    // looked at differ. No data control is given, so nothing is bound.
    fieldpage::build(&page, nullptr, {
        {.caption = "Name", .name = "txtDefaultFeld", .row = 0, .span = 2},
        {.caption = "Betrag", .name = "txtBetrag", .kind = Kind::Amount, .row = 1},
        {.caption = "Beleg-Nr.", .name = "Text2", .row = 1, .column = 1},
    }, captions == 0 ? fieldpage::Captions::Left : fieldpage::Captions::Above);
    QCOMPARE(cellOf(&page, findControl(&page, name)), std::make_tuple(row, column, span));
    QLabel* label = labelAt(&page, captionRow, captionColumn);
    QVERIFY(label);
    QCOMPARE(label->text(), caption);
}

// A memo makes its row tall; the fields and lists beside it stay right under
// their captions instead of sinking to the row's middle.
void ServicesKitTest::fieldsBesideAMemoStayUnderTheirCaptions()
{
    TestFixture f;
    QWidget page;
    using fieldpage::Kind;
    const fieldpage::Controls c = fieldpage::build(&page, nullptr, {
        {.caption = "Bezeichnung", .name = "txtDefaultFeld"},
        {.caption = "Format", .name = "txtFormat", .row = 1},
        {.caption = "Anzahl", .name = "txtAnzahl", .row = 1, .column = 1},
        {.caption = "Notizen", .name = "txtNotizen", .kind = Kind::Memo, .row = 1, .column = 2, .span = 2},
    }, fieldpage::Captions::Above);
    // The page is made far taller than one line of text and shown, because the layout gives the
    // controls their final places only then.
    page.resize(600, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QRect memo = c[QStringLiteral("txtNotizen")]->geometry();
    for (const char* name : {"txtFormat", "txtAnzahl"}) {
        QWidget* field = c[QString::fromLatin1(name)];
        QCOMPARE(field->geometry().top(), memo.top());
        // Equal tops alone would also hold for a field stretched to the memo's full height, so the
        // field must be shorter too.
        QVERIFY2(field->height() < memo.height(), name);
    }
}

void ServicesKitTest::typingAndStoringWritesTheRow()
{
    KitFixture f;
    // Strom is added before Miete, so its key is not the newest one; storing the last type's key
    // by mistake would show. Both are added before the form opens and reads its list.
    const qint64 strom = f.addType(QStringLiteral("Strom"));
    f.addType(QStringLiteral("Miete"));
    KitForm* form = f.openForm();
    form->datPando->AddNew();
    typeInto(findControl(form, QStringLiteral("txtDefaultFeld")), QStringLiteral("Meier"));
    typeInto(findControl(form, QStringLiteral("txtBetrag")), QStringLiteral("12,50"));
    chooseItem(findControl<DBCombo>(form, QStringLiteral("cboAusgabenArt")), QStringLiteral("Strom"));
    findControl<DTPicker>(form, QStringLiteral("DTPicker1"))->setValue(QDate(2026, 3, 4));
    typeInto(findControl(form, QStringLiteral("txtNotizen")), QStringLiteral("bar bezahlt"));
    form->datPando->Update();
    const QString row = QStringLiteral("FROM tblBeleg WHERE VonAn = 'Meier'");
    // Exactly one row must match before its columns are read, since value takes the first row it
    // finds. The form stores the amount as typed, 12,50 as 12.5, without the turned sign that
    // addVoucher gives.
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) ") + row).toInt(), 1);
    QCOMPARE(f.value(QStringLiteral("SELECT Betrag ") + row).toDouble(), 12.5);
    QCOMPARE(f.value(QStringLiteral("SELECT AusgabenartID ") + row).toLongLong(), strom);
    QCOMPARE(f.value(QStringLiteral("SELECT Belegdatum ") + row).toDate(), QDate(2026, 3, 4));
    QCOMPARE(f.value(QStringLiteral("SELECT Notizen ") + row).toString(), QStringLiteral("bar bezahlt"));
}

void ServicesKitTest::lookupShowsTextAndStoresKey()
{
    KitFixture f;
    const qint64 miete = f.addType(QStringLiteral("Miete"));
    const qint64 strom = f.addType(QStringLiteral("Strom"));
    const qint64 voucher = f.addVoucher(700, QDate(2026, 1, 1), miete, QStringLiteral("Vermieter"));
    KitForm* form = f.openForm();
    // Goes to the voucher by its key, so the test does not depend on the order of the query or on
    // other rows in it.
    form->datPando->FindFirst(QStringLiteral("BelegID = %1").arg(voucher));
    auto* combo = findControl<DBCombo>(form, QStringLiteral("cboAusgabenArt"));
    QCOMPARE(combo->currentText(), QStringLiteral("Miete"));
    chooseItem(combo, QStringLiteral("Strom"));
    form->datPando->Update();
    // Read back through the fixture's own connection, so this is what reached the table, not what
    // the form still holds.
    QCOMPARE(f.value(QStringLiteral("SELECT AusgabenartID FROM tblBeleg WHERE BelegID = %1").arg(voucher)).toLongLong(),
             strom);
}

// An unbound list the user may type into (a selection's choice): the list
// offers the rows, the typed text stays though no row has it.
void ServicesKitTest::typedLookupKeepsTextTheListLacks()
{
    KitFixture f;
    f.addType(QStringLiteral("Miete"));
    KitForm* form = f.openForm();
    auto* page = new QWidget(form);
    using fieldpage::Kind;
    // Neither list has a data control to store into or a key column. They differ in the last
    // lookup value: true lets the user type, and the second list leaves it out.
    const fieldpage::Controls c = fieldpage::build(page, nullptr, {
        {.caption = "Art", .name = "cboAuswahlArt", .kind = Kind::Lookup,
         .lookup = {form->datAusgabenArt, "Ausgabenart", nullptr, true}},
        {.caption = "Art", .name = "cboNurListe", .kind = Kind::Lookup, .row = 1,
         .lookup = {form->datAusgabenArt, "Ausgabenart", nullptr}},
    }, fieldpage::Captions::Above);
    // A widget added to a form that is already visible stays hidden until it is shown itself.
    page->show();
    auto* typed = c.get<DBCombo>(QStringLiteral("cboAuswahlArt"));
    QVERIFY(typed->isEditable());
    QVERIFY(!c.get<DBCombo>(QStringLiteral("cboNurListe"))->isEditable());
    QVERIFY(typed->findText(QStringLiteral("Miete")) >= 0);
    // "Mi" is the beginning of the listed "Miete", so a list that completed or replaced the typed
    // text would be caught.
    typeInto(typed, QStringLiteral("Mi"));
    QCOMPARE(typed->Text(), QStringLiteral("Mi"));
}

// A lookup list is made in its style at once: a pick-only list never makes
// a typing line, a typed one makes the one it keeps (each line made and
// dropped again cost the form's opening its time).
void ServicesKitTest::lookupMakesOnlyTheTypingLineItKeeps()
{
    KitFixture f;
    KitForm* form = f.openForm();
    auto* page = new QWidget(form);
    using fieldpage::Kind;
    const fieldpage::Controls c = fieldpage::build(page, nullptr, {
        {.caption = "Art", .name = "cboGetippt", .kind = Kind::Lookup,
         .lookup = {form->datAusgabenArt, "Ausgabenart", nullptr, true}},
        {.caption = "Art", .name = "cboGewaehlt", .kind = Kind::Lookup, .row = 1,
         .lookup = {form->datAusgabenArt, "Ausgabenart", nullptr}},
    }, fieldpage::Captions::Above);
    // Counted before pending deletes run: a line dropped still counts.
    auto* typed = c.get<DBCombo>(QStringLiteral("cboGetippt"));
    // One line means that none was made and replaced on the way, and the next check that this line
    // is the one in use. Nothing that runs pending deletes may come between the build and these
    // counts, or a dropped line would go unnoticed.
    QCOMPARE(typed->findChildren<QLineEdit*>().size(), 1);
    QCOMPARE(typed->findChild<QLineEdit*>(), typed->lineEdit());
    QVERIFY(c.get<DBCombo>(QStringLiteral("cboGewaehlt"))->findChildren<QLineEdit*>().isEmpty());
}

void ServicesKitTest::typingStopsAtTheFieldSize()
{
    KitFixture f;
    // Gives the form a record to stand on, so that its bound boxes have a row to edit.
    f.addVoucher(1, QDate(2026, 1, 1), 1, QStringLiteral("Jemand"));
    KitForm* form = f.openForm();
    // VonAn holds 50 characters; the table sets 8 for the receipt number.
    auto* name = findControl<QLineEdit>(form, QStringLiteral("txtDefaultFeld"));
    // The table row sets no maxLength for this box, so the limit comes from the column it is bound
    // to: of 60 characters, 50 stay.
    typeInto(name, QString(60, QLatin1Char('x')));
    QCOMPARE(name->text().size(), 50);
    auto* number = findControl<QLineEdit>(form, QStringLiteral("Text2"));
    // Ten digits are typed and the first eight stay; the rest is dropped, not pushed in from the
    // right.
    typeInto(number, QStringLiteral("1234567890"));
    QCOMPARE(number->text(), QStringLiteral("12345678"));
    // A memo field has no size: it takes what is typed.
    auto* notes = findControl<QPlainTextEdit>(form, QStringLiteral("txtNotizen"));
    // 70 is more than the 50 of VonAn, so a limit carried over from the other box would show.
    typeInto(notes, QString(70, QLatin1Char('y')));
    QCOMPARE(notes->toPlainText().size(), 70);
}

// The comma is the decimal sign, and a minus counts only as a leading sign: "-3" is a number,
// "1-2" is not. The large values lie just beyond their types: a Long ends at 2147483647, an
// Integer at 32767, and a Byte starts at 0. Empty text is storable, and a text column is not
// checked as a number at all.
void ServicesKitTest::numberFieldStorable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("storable");
    // The type is cast to int because QFETCH reads the column as int, and Qt Test wants the stored
    // and the fetched type to be the same.
    QTest::newRow("empty") << "" << int(db::dbLong) << true;
    QTest::newRow("count") << "12" << int(db::dbLong) << true;
    QTest::newRow("negative") << "-3" << int(db::dbLong) << true;
    QTest::newRow("fraction as count") << "1,5" << int(db::dbLong) << false;
    QTest::newRow("fraction as weight") << "1,5" << int(db::dbDouble) << true;
    QTest::newRow("range") << "1-2" << int(db::dbLong) << false;
    QTest::newRow("range as weight") << "1-2" << int(db::dbDouble) << false;
    QTest::newRow("slash") << "1/2" << int(db::dbDouble) << false;
    QTest::newRow("only a comma") << "," << int(db::dbDouble) << false;
    QTest::newRow("count too large") << "99999999999" << int(db::dbLong) << false;
    QTest::newRow("short too large") << "40000" << int(db::dbInteger) << false;
    QTest::newRow("byte negative") << "-1" << int(db::dbByte) << false;
    QTest::newRow("any text in a text field") << "1-2" << int(db::dbText) << true;
}

// What a number field takes: what its column holds, whole numbers only in
// whole-number columns.
void ServicesKitTest::numberFieldStorable()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(bool, storable);
    // Text and column type are all the check gets, so it is tested without a form or a database.
    QCOMPARE(numberfields::Storable(text, type), storable);
}
