/*
 * Checks the lookup controls DBCombo and DBList and the plain ComboBox and ListBox. A lookup
 * control takes its rows from a recordset or a DataControl, shows the column set as list field and
 * gives the value of the bound column as BoundText. The tests drive a control by code, keys or
 * mouse and compare text, key and signal counts. Where a second DataControl binds the combo to a
 * voucher field, the check goes on to the stored row. The plain lists share one template,
 * checkItemData, since both offer the same calls.
 */
#include "tst_controls.h"

#include "LogCapture.h"
#include "LookupDb.h"

#include "services/settings/basConstants.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBList.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/ListBox.h"

#include "UiDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>

namespace {

// Reads the stored value through a fresh recordset, so a check sees the database and not what a
// control or its DataControl holds. The field name and id go into the SQL text as they are, and a
// row with that id has to exist, as value(0) reads the first row.
QVariant fieldOf(const LookupDb& data, const QString& field, int belegId)
{
    db::Recordset rs = data.db.OpenRecordset(
        QStringLiteral("SELECT %1 FROM tblBeleg WHERE BelegID = %2").arg(field).arg(belegId));
    return rs.value(0);
}

void useAccounts(DBCombo* combo, const LookupDb& data, const QString& boundColumn)
{
    combo->setRowSource(data.db.OpenRecordset(QStringLiteral("tblKonto")));
    combo->setListField(QStringLiteral("Konto"));
    combo->setBoundColumn(boundColumn);
}

} // namespace

void tst_controls::comboBoundToKey()
{
    LookupDb data;
    QWidget form;
    DataControl datKonto(&form);
    datKonto.setDatabaseName(data.path);
    datKonto.setRecordSource(QStringLiteral("tblKonto"));
    datKonto.Refresh();
    DataControl datPando(&form);
    datPando.setDatabaseName(data.path);
    datPando.setRecordSource(QStringLiteral("tblBeleg"));
    auto* cboKonto = new DBCombo(&form);
    cboKonto->setRowSource(&datKonto);
    cboKonto->setListField(QStringLiteral("Konto"));
    cboKonto->setBoundColumn(QStringLiteral("KontoID"));
    datPando.bind(cboKonto, QStringLiteral("KontoID"));
    // The spy is set up after the binding and before the Refresh of datPando, so showing the first
    // voucher already counts as a change.
    QSignalSpy change(cboKonto, &DBCombo::Change);
    datPando.Refresh();

    // Each voucher shows its account's name; a key without a row shows no
    // text and is kept.
    const QList<std::pair<QString, QVariant>> shown = {
        {"Kasse", 2}, {"Sparbuch", 3}, {"", 99}, {"", QVariant()}};
    for (int i = 0; i < shown.size(); ++i) {
        if (i > 0)
            datPando.MoveNext();
        QCOMPARE(cboKonto->Text(), shown[i].first);
        // Validity is compared first, because an invalid QVariant also turns into 0 and would hide
        // the difference between Null and a number.
        QCOMPARE(cboKonto->BoundText().isValid(), shown[i].second.isValid());
        if (shown[i].second.isValid())
            QCOMPARE(cboKonto->BoundText().toInt(), shown[i].second.toInt());
    }
    // The step from 99 to Null goes from empty text to empty text and so adds no fourth change.
    QCOMPARE(change.count(), 3);   // "Kasse", "Sparbuch", ""
    // Leaving voucher 3 has not written the empty text back over its key.
    QCOMPARE(fieldOf(data, QStringLiteral("KontoID"), 3).toInt(), 99);

    // The user picks an account for the last voucher: its key is stored.
    typeInto(cboKonto, QStringLiteral("Bank"));
    QCOMPARE(cboKonto->BoundText().toInt(), 1);
    datPando.UpdateRecord();
    QCOMPARE(fieldOf(data, QStringLiteral("KontoID"), 4).toInt(), 1);
    // Reading the list never moved the lookup control's own row.
    QCOMPARE(datKonto.Recordset().AbsolutePosition(), 0);
}

void tst_controls::comboFollowsItsRowSource()
{
    LookupDb data;
    DataControl datKonto;
    datKonto.setDatabaseName(data.path);
    datKonto.setRecordSource(QStringLiteral("tblKonto"));
    datKonto.Refresh();
    DBCombo fromControl;
    fromControl.setRowSource(&datKonto);
    fromControl.setListField(QStringLiteral("Konto"));
    fromControl.setBoundColumn(QStringLiteral("KontoID"));
    DBCombo fromRecordset;
    db::Recordset accounts = data.db.OpenRecordset(QStringLiteral("tblKonto"));
    fromRecordset.setRowSource(accounts);
    fromRecordset.setListField(QStringLiteral("Konto"));
    // Both lists are read once before the insert, so the count of 4 further down proves a second
    // reading and not a late first one.
    QCOMPARE(fromControl.ListCount(), 3);
    QCOMPARE(fromRecordset.ListCount(), 3);

    data.db.Execute(QStringLiteral("INSERT INTO tblKonto (Konto) VALUES ('Depot')"));
    datKonto.Requery();
    // The combo was handed this recordset earlier; requerying the local handle reaches the rows it
    // lists, so the two share one state.
    accounts.Requery();
    QCOMPARE(fromControl.ListCount(), 4);
    QCOMPARE(fromRecordset.ListCount(), 4);
    fromControl.setBoundText(4);
    QCOMPARE(fromControl.Text(), QStringLiteral("Depot"));
    QCOMPARE(fromRecordset.List(3), QStringLiteral("Depot"));
}

// A list that cannot be read stays empty; the error is recorded and logged
// as the controls' own, naming the list.
void tst_controls::comboWithUnreadableList()
{
    LookupDb data;
    // Cleared so that a number left by an earlier test cannot pass for this one.
    basConstants::giLastErrNumber = 0;
    DBCombo combo;
    combo.setRowSource(data.db.OpenRecordset(QStringLiteral("tblKonto")));
    combo.setListField(QStringLiteral("Kontoname"));
    int count = -1;
    QStringList lines;
    {
        LogCapture log;
        count = combo.ListCount();
        for (const LogCapture::Line& line : log.lines())
            lines << line.category + QStringLiteral(": ") + line.text;
    }
    QCOMPARE(count, 0);
    QCOMPARE(basConstants::giLastErrNumber, 3265);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith(QLatin1String("velunda.ui: error 3265 skipped in LookupRows::ensure "
                                               "(lookup list Kontoname): ")),
             qPrintable(lines[0]));

    // The failed reading is not final: naming a column the table has makes the list readable.
    combo.setListField(QStringLiteral("Konto"));
    QCOMPARE(combo.ListCount(), 3);
}

void tst_controls::comboTyping_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("boundColumn");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("boundText");
    QTest::addColumn<int>("changes");

    // In an editable combo each keystroke changes the text and counts once, so Kas gives 3 changes
    // and kasse 5. With the list field itself as bound column, the typed text is the bound value.
    QTest::newRow("text kept as typed") << int(DBCombo::DropdownCombo) << "Konto" << "Kas" << "Kas" << QVariant("Kas") << 3;
    QTest::newRow("text of an entry in other case") << int(DBCombo::DropdownCombo) << "" << "kasse" << "kasse"
                                                    << QVariant("kasse") << 5;
    QTest::newRow("key of the entry typed") << int(DBCombo::DropdownCombo) << "KontoID" << "kasse" << "kasse"
                                            << QVariant(2) << 5;
    // Kas is only the start of Kasse, and a key needs the whole text of an entry, in upper or
    // lower case.
    QTest::newRow("no key for other text") << int(DBCombo::DropdownCombo) << "KontoID" << "Kas" << "Kas" << QVariant()
                                           << 3;
    // A pick-only combo takes the letter as a choice: s jumps to Sparbuch, with one change and key
    // 3. The x of the next row starts no entry and changes nothing.
    QTest::newRow("pick-only: first letter") << int(DBCombo::DropdownList) << "KontoID" << "s" << "Sparbuch"
                                             << QVariant(3) << 1;
    QTest::newRow("pick-only: no typing") << int(DBCombo::DropdownList) << "KontoID" << "x" << "" << QVariant() << 0;
}

void tst_controls::comboTyping()
{
    QFETCH(int, style);
    QFETCH(QString, boundColumn);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QVariant, boundText);
    QFETCH(int, changes);

    LookupDb data;
    QWidget form;
    auto* combo = new DBCombo(&form);
    combo->setComboStyle(DBCombo::Style(style));
    useAccounts(combo, data, boundColumn);
    QSignalSpy change(combo, &DBCombo::Change);
    QSignalSpy dataChanged(combo, &DBCombo::DataChanged);
    form.show();

    typeInto(combo, typed);
    QCOMPARE(combo->Text(), text);
    QCOMPARE(combo->BoundText().isValid(), boundText.isValid());
    QCOMPARE(combo->BoundText().toString(), boundText.toString());
    QCOMPARE(change.count(), changes);
    // DataChanged is expected just when a bound value comes out; Kas with KontoID changes the text
    // three times without it.
    QCOMPARE(dataChanged.isEmpty(), !boundText.isValid());
}

void tst_controls::comboClickAreas()
{
    LookupDb data;
    QWidget form;
    auto* combo = new DBCombo(&form);
    useAccounts(combo, data, QStringLiteral("KontoID"));
    combo->resize(200, 24);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSignalSpy clicks(combo, &DBCombo::Click);

    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QStyleOptionComboBox option;
    // initFrom fills in only what widgets have in common, so editable is set by hand; the style
    // then works out where the arrow lies.
    option.initFrom(combo);
    option.editable = true;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, arrow.center());
    // An open popup would take the Down key instead of the combo.
    combo->hidePopup();
    combo->setFocus();
    // With nothing chosen yet, Down picks the first entry, Bank, and this counts as a click in the
    // list.
    QTest::keyClick(combo, Qt::Key_Down);

    QCOMPARE(clicks.count(), 3);
    QCOMPARE(clicks.at(0).at(0).toInt(), int(DBCombo::AreaEdit));
    QCOMPARE(clicks.at(1).at(0).toInt(), int(DBCombo::AreaButton));
    QCOMPARE(clicks.at(2).at(0).toInt(), int(DBCombo::AreaList));
    QCOMPARE(combo->Text(), QStringLiteral("Bank"));
    QCOMPARE(combo->BoundText().toInt(), 1);
}

void tst_controls::listBoundToKey()
{
    LookupDb data;
    QWidget form;
    auto* list = new DBList(&form);
    list->setRowSource(data.db.OpenRecordset(QStringLiteral("tblKonto")));
    list->setListField(QStringLiteral("Konto"));
    list->setBoundColumn(QStringLiteral("KontoID"));
    form.show();
    QCOMPARE(list->count(), 3);

    list->setBoundText(3);
    QCOMPARE(list->Text(), QStringLiteral("Sparbuch"));
    QSignalSpy clicks(list, &DBList::Click);
    QSignalSpy dataChanged(list, &DBList::DataChanged);
    // An item view gets its mouse events on the viewport, and visualItemRect gives viewport
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(dataChanged.count(), 1);
    QCOMPARE(list->BoundText().toInt(), 1);

    list->setBoundText(99);
    QCOMPARE(list->Text(), QString());
    QCOMPARE(list->BoundText().toInt(), 99);
    list->setBoundText(QVariant());
    QVERIFY(!list->BoundText().isValid());
}

namespace {

template <class List>
void checkItemData()
{
    List list;
    QSignalSpy clicks(&list, &List::Click);
    list.AddItem(QStringLiteral("Bank"));
    list.setItemData(list.ListCount() - 1, 2147483647);
    list.AddItem(QStringLiteral("Kasse"));
    // The smallest qint32 is written as a subtraction because 2147483648 does not fit an int.
    list.setItemData(list.ListCount() - 1, -2147483647 - 1);
    list.AddItem(QStringLiteral("<Alle>"), 0);
    list.setItemData(0, 0);

    // Inserting at the top moves the numbers along with their texts.
    QCOMPARE(list.ListCount(), 3);
    const QStringList texts = {"<Alle>", "Bank", "Kasse"};
    const QList<qint32> numbers = {0, 2147483647, -2147483647 - 1};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(list.List(i), texts[i]);
        QCOMPARE(list.ItemData(i), numbers[i]);
    }
    QCOMPARE(list.ListIndex(), -1);
    QVERIFY(clicks.isEmpty());

    // Without Bank the list has two entries and Kasse moves to index 1; choosing it by code sends
    // Click.
    list.RemoveItem(1);
    list.setListIndex(1);
    QCOMPARE(list.Text(), QStringLiteral("Kasse"));
    QCOMPARE(list.ItemData(list.ListIndex()), -2147483647 - 1);
    QCOMPARE(clicks.count(), 1);
    // The chosen entry moves with an insert and goes with a removal, silently.
    list.AddItem(QStringLiteral("Bank"), 0);
    QCOMPARE(list.ListIndex(), 2);
    list.RemoveItem(2);
    QCOMPARE(list.ListIndex(), -1);
    QCOMPARE(clicks.count(), 1);

    // Two entries remain, so 2 is the first bad index. Item data and removal raise 381, choosing
    // and inserting raise 380; the insert is tried at 3, one past the end position.
    QCOMPARE(errorOf([&] { list.ItemData(2); }), 381);
    QCOMPARE(errorOf([&] { list.setItemData(-1, 5); }), 381);
    QCOMPARE(errorOf([&] { list.setListIndex(2); }), 380);
    QCOMPARE(errorOf([&] { list.AddItem(QStringLiteral("x"), 3); }), 380);
    QCOMPARE(errorOf([&] { list.AddItem(QStringLiteral("x"), -2); }), 380);
    QCOMPARE(errorOf([&] { list.RemoveItem(2); }), 381);
    QCOMPARE(list.ListCount(), 2);
    list.setListIndex(0);
    list.setListIndex(-1);
    QCOMPARE(list.ListIndex(), -1);
    QCOMPARE(list.Text(), QString());
    // Unlike ItemData, reading the text of an index that does not exist gives an empty string and
    // no error.
    QCOMPARE(list.List(7), QString());
    list.Clear();
    QCOMPARE(list.ListCount(), 0);
}

} // namespace

void tst_controls::itemDataRoundTrip_data()
{
    QTest::addColumn<bool>("listBox");
    QTest::newRow("combo box") << false;
    QTest::newRow("list box") << true;
}

void tst_controls::itemDataRoundTrip()
{
    QFETCH(bool, listBox);
    if (listBox)
        checkItemData<ListBox>();
    else
        checkItemData<ComboBox>();
}
