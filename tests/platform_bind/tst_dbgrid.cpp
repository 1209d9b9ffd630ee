// The data grid: columns and formats, following its data control, rows
// added and deleted elsewhere, editing in place and a large set.
#include "tst_bind.h"

#include "BindFixture.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QStyle>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QSignalSpy>
#include <QTest>

namespace {

// An overview: a data control on qryBeleg and a grid bound to it.
struct Overview {
    // Sets up the data control first and then the grid, so the grid is attached to a set that is
    // already loaded. An empty field list gives a grid without columns for tests that add their
    // own.
    explicit Overview(BindFixture& fx, const QStringList& fields = {QStringLiteral("Betreff")})
        : datPando(QStringLiteral("datPando"), nullptr)
    {
        datPando.setDatabaseName(fx.dbPath());
        datPando.setRecordSource(QStringLiteral("qryBeleg"));
        datPando.Refresh();
        grid.setObjectName(QStringLiteral("grdUebersicht"));
        grid.resize(600, 300);
        grid.setDataSource(&datPando);
        for (const QString& field : fields) {
            // Count() as the position appends, so the columns end up in the order of fields.
            DBGridColumn& c = grid.Columns().Add(grid.Columns().Count());
            c.setCaption(field);
            c.setDataField(field);
        }
        grid.show();
        // Clicks and cell rectangles need a window that is really on screen. A failure here leaves
        // only this constructor; it marks the test as failed but does not end it.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }
    // Takes a row of the model. In a small set that equals the position in the set; in a large one
    // the model covers just a window of rows, and shownCell has to be used.
    QString cell(int row, int column = 0) const
    {
        return grid.recordsetModel()->index(row, column).data().toString();
    }
    // The cell of the row at a position of the set, as the grid's window shows it.
    QString shownCell(int position, int column = 0) const
    {
        // modelRow translates a position in the whole set into a row of the window and is negative
        // when the window does not reach it. The marker text then fails the comparison visibly.
        const int row = grid.modelRow(position);
        return row < 0 ? QStringLiteral("<außerhalb>") : cell(row, column);
    }
    void clickRow(int row)
    {
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // grid. The row must be scrolled into view beforehand.
        const QRect r = grid.visualRect(grid.recordsetModel()->index(row, 0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, r.center());
    }

    // Declared before the grid and therefore destroyed after it, so the grid does not outlive its
    // data source.
    DataControl datPando;
    DBGrid grid;
};

} // namespace

// The alignment column holds the grid's own codes and align the Qt flag expected for them. The
// rows show 0 as left, 1 as right and 2 as centre; 3 goes by the value, with dates and amounts to
// the right and text and yes/no to the left.
void tst_bind::columnFormats_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("align");          // horizontal Qt alignment expected
    const int left = Qt::AlignLeft, right = Qt::AlignRight, centre = Qt::AlignHCenter;
    QTest::newRow("currency") << "Betrag" << "Currency" << 1 << 3 << "1.234,50 €" << right;
    QTest::newRow("currency small") << "Betrag" << "Currency" << 1 << 2 << "3,50 €" << right;
    QTest::newRow("general number") << "Betrag" << "General Number" << 1 << 3 << "1234,5" << right;
    // The pattern is written with a grouping comma and a decimal point, but the output uses German
    // signs: 1234.5 becomes "1.234,50".
    QTest::newRow("custom pattern") << "Betrag" << "#,##0.00" << 0 << 3 << "1.234,50" << left;
    QTest::newRow("short date") << "Belegdatum" << "Short Date" << 1 << 1 << "05.01.2004" << right;
    QTest::newRow("long date") << "Belegdatum" << "Long Date" << 2 << 1 << "Montag, 5. Januar 2004" << centre;
    QTest::newRow("medium date") << "Belegdatum" << "Medium Date" << 1 << 1 << "05. Jan 2004" << right;
    QTest::newRow("date unformatted") << "Belegdatum" << "" << 3 << 1 << "05.01.2004" << right;
    // A format must not turn Null into some date; the cell stays empty but keeps its alignment.
    QTest::newRow("null date") << "Belegdatum" << "Short Date" << 1 << 4 << "" << right;
    QTest::newRow("yes/no") << "Erledigt" << "Yes/No" << 3 << 1 << "Ja" << left;
    QTest::newRow("text general") << "Betreff" << "" << 3 << 4 << "Zeitung" << left;
    QTest::newRow("amount general") << "Betrag" << "" << 3 << 2 << "3,5" << right;
    QTest::newRow("joined lookup") << "Konto" << "" << 3 << 2 << "Kasse" << left;
    // A column whose field is not in the set shows empty cells instead of raising an error.
    QTest::newRow("unknown field") << "Gibtsnicht" << "" << 3 << 1 << "" << left;
}

void tst_bind::columnFormats()
{
    QFETCH(QString, field);
    QFETCH(QString, format);
    QFETCH(int, alignment);
    QFETCH(int, key);
    QFETCH(QString, shown);
    QFETCH(int, align);
    BindFixture fx;
    Overview o(fx, {});
    DBGridColumn& c = o.grid.Columns().Add(0);
    c.setCaption(QStringLiteral("Spalte ") + field);
    c.setDataField(field);
    c.setNumberFormat(format);
    c.setAlignment(alignment);
    // The vouchers come in key order starting at 1, so key 3 is model row 2.
    const QModelIndex index = o.grid.recordsetModel()->index(key - 1, 0);
    QCOMPARE(index.data().toString(), shown);
    // The role also carries vertical flags; the mask leaves only the horizontal part to compare.
    QCOMPARE(index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, align);
    QCOMPARE(o.grid.recordsetModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Spalte ") + field);
}

// Columns are added, inserted and removed, and the grid's sections have to follow, with captions,
// widths and hidden state. Then the set is exchanged under them, which must not disturb the
// layout.
void tst_bind::columnCollection()
{
    BindFixture fx;
    Overview o(fx, {});
    DBGridColumns& cols = o.grid.Columns();
    // This reference is used again after two more Add calls, so the collection has to keep its
    // columns in place when it grows.
    DBGridColumn& betreff = cols.Add(0);
    betreff.setCaption(QStringLiteral("Betreff"));
    betreff.setDataField(QStringLiteral("Betreff"));
    betreff.setWidth(1200);
    DBGridColumn& betrag = cols.Add(1);
    betrag.setCaption(QStringLiteral("Betrag"));
    betrag.setDataField(QStringLiteral("Betrag"));
    // Inserting at 0 pushes Betreff to 1 and Betrag to 2. The width given to Betreff earlier has
    // to move along with it.
    DBGridColumn& key = cols.Add(0);
    key.setCaption(QStringLiteral("Nr"));
    key.setDataField(QStringLiteral("BelegID"));
    key.setVisible(false);

    // A failed comparison inside the lambda returns from the lambda only; the test is marked as
    // failed but runs on.
    const auto check = [&](const QStringList& captions) {
        QCOMPARE(cols.Count(), int(captions.size()));
        for (int i = 0; i < cols.Count(); ++i)
            QCOMPARE(o.grid.recordsetModel()->headerData(i, Qt::Horizontal).toString(), captions[i]);
    };
    check({QStringLiteral("Nr"), QStringLiteral("Betreff"), QStringLiteral("Betrag")});
    // An inch has 1440 twips, so at 96 dpi one pixel is 15 of them and 1200 / 15 = 80.
    QCOMPARE(o.grid.columnWidth(1), 80);     // 1200 twips at 96 dpi
    QVERIFY(o.grid.isColumnHidden(0));
    QCOMPARE(betreff.ColIndex(), 1);
    QCOMPARE(o.cell(0, 1), QStringLiteral("Miete"));
    // With three columns, Add takes 0 to 3, the last meaning append, and Remove takes 0 to 2. 4
    // and 3 are the first positions out of range.
    QCOMPARE(ErrorOf([&] { cols.Add(4); }), 9);
    QCOMPARE(ErrorOf([&] { cols.Remove(3); }), 9);

    // Another recordset and a rebind keep the columns and their layout.
    o.datPando.setRecordset(fx.db.OpenRecordset(QStringLiteral("SELECT * FROM qryBeleg WHERE BelegID > 2")));
    check({QStringLiteral("Nr"), QStringLiteral("Betreff"), QStringLiteral("Betrag")});
    QCOMPARE(o.grid.columnWidth(1), 80);
    QVERIFY(o.grid.isColumnHidden(0));
    // The new set starts at key 3, so row 0 is "Strom" and row 2, checked after ReBind, is key 5,
    // "Kaffee".
    QCOMPARE(o.cell(0, 1), QStringLiteral("Strom"));
    o.grid.ReBind();
    QCOMPARE(o.grid.columnWidth(1), 80);
    QCOMPARE(o.cell(2, 1), QStringLiteral("Kaffee"));

    // Removing the hidden first column moves the rest one place left. The hidden state must go
    // with its column: left behind on section 0, it would hide Betreff.
    cols.Remove(0);
    check({QStringLiteral("Betreff"), QStringLiteral("Betrag")});
    QVERIFY(!o.grid.isColumnHidden(0));
    QCOMPARE(o.grid.columnWidth(0), 80);
    QCOMPARE(cols[1].DataField(), QStringLiteral("Betrag"));
}

// The widths are twips: 1400 is about 93 pixels and 900 is 60, too little for these captions,
// while 1200 gives 80 and leaves room for "Nr". Width 0 is a way of hiding a column and not a
// narrow width to be corrected.
void tst_bind::narrowColumnShowsItsCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width");       // twips, as a form gives them
    QTest::addColumn<bool>("grows");
    QTest::newRow("caption wider than the column") << QStringLiteral("Ansprechpartner") << 1400 << true;
    QTest::newRow("short caption keeps the width") << QStringLiteral("Nr") << 1200 << false;
    QTest::newRow("umlaut caption") << QStringLiteral("Geschmacksrichtung") << 900 << true;
    QTest::newRow("hidden by width 0") << QStringLiteral("Ansprechpartner") << 0 << false;
}

// A column given a width too narrow for its German caption grows to show it
// whole, with room for the sort mark; a column hidden by width 0 stays so.
void tst_bind::narrowColumnShowsItsCaption()
{
    QFETCH(QString, caption);
    QFETCH(int, width);
    QFETCH(bool, grows);
    BindFixture fx;
    Overview o(fx, {});
    DBGridColumn& c = o.grid.Columns().Add(0);
    c.setCaption(caption);
    c.setDataField(QStringLiteral("Betreff"));
    c.setWidth(width);
    // Pending events run before the width is read, so an adjustment that waits for the event loop
    // is counted too.
    QCoreApplication::processEvents();
    const int given = twips(width);
    const int shown = o.grid.columnWidth(0);
    QHeaderView* header = o.grid.horizontalHeader();
    // The room the caption needs: its width in the header's font plus the style's margin on both
    // sides. It is measured here because font and style differ between machines.
    const int text = header->fontMetrics().horizontalAdvance(caption)
                     + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    if (grows) {
        QVERIFY2(shown >= text, qPrintable(QStringLiteral("%1 px for %2 px").arg(shown).arg(text)));
        QVERIFY(shown > given);
    } else {
        // Columns that need no more room keep exactly the width given, such as 80 pixels for 1200
        // twips, and 0 stays 0.
        QCOMPARE(shown, given);
    }
    // The sort mark a header click shows still leaves the caption whole.
    if (grows)
        QVERIFY(shown >= text + header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header));
}

// A click on a heading reports the column and selects it, but must not touch the current row.
// Moving to voucher 2 first makes a jump back to the first row noticeable.
void tst_bind::headClickSelectsColumn()
{
    BindFixture fx;
    Overview o(fx, {QStringLiteral("Betreff"), QStringLiteral("Betrag")});
    o.datPando.MoveNext();
    QSignalSpy heads(&o.grid, &DBGrid::HeadClick);
    QHeaderView* header = o.grid.horizontalHeader();
    // Section positions are relative to the header's viewport, so the click is sent there, 5
    // pixels inside the left edge of column 1.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    QCOMPARE(heads.count(), 1);
    QCOMPARE(heads.at(0).at(0).toInt(), 1);
    QCOMPARE(o.grid.SelStartCol(), 1);
    QCOMPARE(o.grid.SelEndCol(), 1);
    QVERIFY(o.grid.selectionModel()->isColumnSelected(1));
    QCOMPARE(o.grid.currentIndex().row(), 1);    // the current row stays
    QCOMPARE(ShownKey(&o.datPando), 2);

    // -1 in both properties takes the column selection away again.
    o.grid.setSelStartCol(-1);
    o.grid.setSelEndCol(-1);
    QVERIFY(!o.grid.selectionModel()->isColumnSelected(1));
    QCOMPARE(o.grid.SelStartCol(), -1);
}

// Plays an overview and a form side by side. Nothing links their positions: each change of row is
// carried over by handing a bookmark from one recordset to the other, and each side then has to
// show the right row.
void tst_bind::gridAndFormFollowEachOther()
{
    BindFixture fx;
    Overview o(fx);
    BindForm form(fx.dbPath());
    // The module form works on a clone of the overview's recordset.
    form.datPando->setRecordset(o.datPando.Recordset().Clone());
    // A clone has a position of its own, so it must be brought to the overview's row explicitly.
    // Bookmarks are valid in both because the clone stands for the same set.
    form.datPando->setBookmark(o.datPando.Recordset().Bookmark());
    QCOMPARE(o.grid.currentIndex().row(), 0);
    QCOMPARE(form.txtBetreff->text(), QStringLiteral("Miete"));

    // A click in the grid moves the overview; the form follows by bookmark.
    o.clickRow(2);
    QCOMPARE(ShownKey(&o.datPando), 3);
    form.datPando->setBookmark(o.datPando.Recordset().Bookmark());
    QCOMPARE(form.txtBetreff->text(), QStringLiteral("Strom"));

    // The form moves (storing its edit); the grid follows the overview.
    typeInto(form.txtBetreff, QStringLiteral("Strom neu"));
    form.datPando->MoveNext();
    // The form moved from voucher 3 to 4 and stored its edit on the way. After the bookmark is
    // handed over the grid is on row 3, counted from 0, and shows the new text in row 2 without a
    // Requery.
    o.datPando.setBookmark(form.datPando->Recordset().Bookmark());
    QCOMPARE(o.grid.currentIndex().row(), 3);
    QCOMPARE(o.cell(2), QStringLiteral("Strom neu"));

    // The keys move the overview too.
    QTest::keyClick(&o.grid, Qt::Key_Down);
    QCOMPARE(ShownKey(&o.datPando), 5);
    o.datPando.MoveFirst();
    QCOMPARE(o.grid.currentIndex().row(), 0);
}

void tst_bind::gridShowsAddedAndDeletedRows()
{
    BindFixture fx;
    Overview o(fx);
    BindForm form(fx.dbPath());
    // The clone lets the form add and delete rows without moving the overview's own position.
    form.datPando->setRecordset(o.datPando.Recordset().Clone());

    form.datPando->AddNew();
    typeInto(form.txtBetreff, QStringLiteral("Neu"));
    form.datPando->Update();
    QCOMPARE(o.grid.recordsetModel()->rowCount(), 6);
    QCOMPARE(o.cell(5), QStringLiteral("Neu"));

    // Update left the form on the record it had just added, so this removes "Neu" and leaves the
    // original five.
    form.datPando->Delete();
    QCOMPARE(o.grid.recordsetModel()->rowCount(), 5);
    QCOMPARE(o.cell(4), QStringLiteral("Kaffee"));

    o.datPando.Delete();                     // the overview's own first row
    QCOMPARE(o.grid.recordsetModel()->rowCount(), 4);
    QCOMPARE(o.cell(0), QStringLiteral("Brot"));
    // The deleted row was the current one; the move gives the overview a row again, which is now
    // voucher 2 at index 0.
    o.datPando.MoveFirst();
    QCOMPARE(o.grid.currentIndex().row(), 0);
    QCOMPARE(fx.count(QStringLiteral("tblBeleg")), 4);
}

// A refused input must leave the old amount, so its stored value is the 3,5 the voucher had
// before.
void tst_bind::editInGrid_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("error");
    QTest::newRow("amount") << "12,5" << "12,5" << 0;
    QTest::newRow("refused") << "abc" << "3,5" << 13;
}

void tst_bind::editInGrid()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(int, error);
    BindFixture fx;
    Overview o(fx, {QStringLiteral("Betreff"), QStringLiteral("Betrag")});
    // Row 1, column 1: the amount of voucher 2.
    const QModelIndex cell = o.grid.recordsetModel()->index(1, 1);
    QSignalSpy doubleClicks(&o.grid, &DBGrid::DblClick);

    // Read-only: a double click opens no editor but is reported.
    QTest::mouseDClick(o.grid.viewport(), Qt::LeftButton, {}, o.grid.visualRect(cell).center());
    QCOMPARE(doubleClicks.count(), 1);
    QVERIFY(!o.grid.viewport()->findChild<QLineEdit*>());

    // A locked column stays read-only in an editable grid.
    o.grid.setAllowUpdate(true);
    o.grid.Columns()[1].setLocked(true);
    // Qt prints this warning when edit() opens no editor. Announcing it keeps it out of the output
    // and also makes the test fail if it does not come.
    QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
    o.grid.edit(cell);
    QVERIFY(!o.grid.viewport()->findChild<QLineEdit*>());
    o.grid.Columns()[1].setLocked(false);

    QList<int> errors;
    QObject::connect(&o.grid, &DBGrid::Error, &o.grid, [&](int DataError, int&) { errors << DataError; });
    if (error)
        fx.dialogs().answerMsgBox(Msg::OK);
    o.grid.edit(cell);
    auto* editor = o.grid.viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    // The editor starts with the cell's value, and selecting all of it lets the typed text replace
    // it; otherwise "12,5" would be joined to "3,5".
    QCOMPARE(editor->text(), QStringLiteral("3,5"));
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();       // the view commits the editor from its event loop
    QCOMPARE(fx.stored(2, QStringLiteral("Betrag")), stored);
    QCOMPARE(errors, error ? QList<int>{error} : QList<int>{});
    // A refused value must not reach the database at all, not even as an UPDATE that changes
    // nothing.
    QCOMPARE(fx.updates(), error ? 0 : 1);
    if (error)
        QCOMPARE(fx.dialogs().texts(), QStringList{QStringLiteral("Typen unverträglich")});
    // The grid shows what is stored in both cases: "12,5" after the change, "3,5" again after the
    // refusal and not the typed "abc".
    QCOMPARE(o.cell(1, 1), stored);
}

// Guards the cost of a large set: the number of rows read must follow what is on screen and not
// the size of the set. The model presents a window of kWindow rows, while the scroll bar still
// covers the whole set.
void tst_bind::largeSetReadsOnlyShownRows()
{
    BindFixture fx;
    fx.addVouchers(100000);
    Overview o(fx, {QStringLiteral("Betreff"), QStringLiteral("Betrag")});
    o.grid.Columns()[1].setNumberFormat(QStringLiteral("Currency"));
    // repaint draws at once, so the rows read for painting are already counted in the checks
    // below.
    o.grid.viewport()->repaint();
    RecordsetModel* model = o.grid.recordsetModel();
    // The fixture's five vouchers plus the 100000 added.
    QCOMPARE(o.grid.RowCount(), 100005);
    QVERIFY2(model->rowsRead() < 100, qPrintable(QString::number(model->rowsRead())));
    // The view keeps state for the window's rows only, not for every row.
    QCOMPARE(model->rowCount(), RecordsetModel::kWindow);
    QCOMPARE(o.grid.verticalHeader()->count(), RecordsetModel::kWindow);
    // The scroll range covers every row from the start.
    const int shown = o.grid.viewport()->height() / o.grid.rowHeight(0);
    // One scroll step is one row, and the last step puts the final row at the bottom edge, hence
    // the row count less the rows that fit.
    QCOMPARE(o.grid.verticalScrollBar()->maximum(), 100005 - shown);
    QCOMPARE(o.shownCell(0), QStringLiteral("Miete"));

    o.grid.scrollToBottom();
    o.grid.viewport()->repaint();
    // Positions count from 0, so 100004 is the last of the 100005 rows. The window has to have
    // moved there for shownCell to find it.
    QCOMPARE(o.shownCell(100004), QStringLiteral("Beleg 100000"));
    QCOMPARE(o.shownCell(100004, 1), QStringLiteral("0,50 €"));
    // Half a row above the lower edge lies the last visible row; this checks the place on screen,
    // where shownCell checks only the model.
    QCOMPARE(o.grid.indexAt(QPoint(2, o.grid.viewport()->height() - o.grid.rowHeight(0) / 2 - 1)).data().toString(),
             QStringLiteral("Beleg 100000"));
    // The count runs on from the first check, so the jump to the end may add little; reading the
    // rows in between would go far beyond 200.
    QVERIFY2(model->rowsRead() < 200, qPrintable(QString::number(model->rowsRead())));

    // A row far down becomes the overview's current row by its bookmark.
    o.clickRow(o.grid.rowAt(o.grid.viewport()->height() / 2));
    QVERIFY(ShownKey(&o.datPando) > 99000);

    // Dragging the scroll bar to the middle shows the rows there, the top
    // row first.
    o.grid.verticalScrollBar()->setValue(50000);
    o.grid.viewport()->repaint();
    // The expected text is read from the recordset by position and not through the model, so a
    // window placed wrongly shows up as a difference.
    o.datPando.Recordset().setAbsolutePosition(50000);
    const QString atMiddle = o.datPando.Recordset().value(QStringLiteral("Betreff")).toString();
    QCOMPARE(o.grid.indexAt(QPoint(2, o.grid.rowHeight(0) / 2)).data().toString(), atMiddle);
}

// Keys move over every row of a large set, across the window's edges, and
// the data control follows; the data control moved elsewhere brings its row
// into view as the grid's current row.
void tst_bind::keysMoveOverTheWholeLargeSet()
{
    BindFixture fx;
    fx.addVouchers(5000);
    Overview o(fx, {QStringLiteral("Betreff")});
    const auto position = [&] { return int(o.datPando.Recordset().AbsolutePosition()); };
    // Three things have to agree: the grid has a current cell, its text belongs to the row the
    // data control is on, and the cell is in view. A correct position with a wrong window would
    // fail on the text.
    const auto currentShowsPosition = [&] {
        return o.grid.currentIndex().isValid()
               && o.grid.currentIndex().data().toString() == o.shownCell(position())
               && o.grid.visualRect(o.grid.currentIndex()).intersects(o.grid.viewport()->rect());
    };
    o.clickRow(0);
    QCOMPARE(position(), 0);
    // A page is the number of rows that fit completely, and each Page Down has to advance by
    // exactly that many.
    const int page = o.grid.viewport()->height() / o.grid.rowHeight(0);
    int expected = 0;
    // Runs two pages past the size of the window, so the window must shift while the keys are in
    // use. The position is checked after each key, not only at the end.
    while (expected < RecordsetModel::kWindow + 2 * page) {
        QTest::keyClick(&o.grid, Qt::Key_PageDown);
        expected += page;
        QCOMPARE(position(), expected);
        QVERIFY(currentShowsPosition());
    }
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&o.grid, Qt::Key_Down);
    QCOMPARE(position(), expected + 3);
    QVERIFY(currentShowsPosition());
    QTest::keyClick(&o.grid, Qt::Key_End, Qt::ControlModifier);
    // The last of 5005 rows, counted from 0.
    QCOMPARE(position(), 5004);
    QVERIFY(currentShowsPosition());
    QTest::keyClick(&o.grid, Qt::Key_Up);
    QCOMPARE(position(), 5003);
    QTest::keyClick(&o.grid, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(position(), 0);
    QVERIFY(currentShowsPosition());

    // The clone finds the bookmark of row 3000 while the overview stays at the top, so setBookmark
    // is what makes the jump.
    db::Recordset other = o.datPando.Recordset().Clone();
    other.setAbsolutePosition(3000);
    o.datPando.setBookmark(other.Bookmark());
    QCOMPARE(position(), 3000);
    QVERIFY(currentShowsPosition());
    // The next key must go on from the row the data control jumped to and not from where the keys
    // last were.
    QTest::keyClick(&o.grid, Qt::Key_Down);
    QCOMPARE(position(), 3001);
}

// A set that grows past the window's rows, or shrinks back into them,
// through another handle keeps the rows on view and the current row.
void tst_bind::aSetGrowingPastTheWindowKeepsItsPlace()
{
    BindFixture fx;
    // With the fixture's five vouchers this makes exactly kWindow rows, the largest set that needs
    // no moving window. One more row crosses the limit.
    fx.addVouchers(RecordsetModel::kWindow - 5);
    Overview o(fx, {QStringLiteral("Betreff")});
    QCOMPARE(o.grid.RowCount(), RecordsetModel::kWindow);
    // Near the end: the window, once there is one, starts past the first row.
    const int top = o.grid.verticalScrollBar()->maximum() - 1;
    o.grid.verticalScrollBar()->setValue(top);
    // Two pixels into the fourth visible row, so the current row and the top row differ and are
    // checked separately.
    o.clickRow(o.grid.rowAt(3 * o.grid.rowHeight(0) + 2));
    const qint64 current = ShownKey(&o.datPando);
    const auto topText = [&] { return o.grid.indexAt(QPoint(2, o.grid.rowHeight(0) / 2)).data().toString(); };
    const QString shownAtTop = topText();
    const auto currentText = [&] { return o.grid.currentIndex().data().toString(); };
    const QString currentShown = currentText();
    db::Recordset other = o.datPando.Recordset().Clone();
    // The order matters: the first pass grows the set past the window and the second takes the
    // same row away again, back to the limit.
    for (const char* change : {"add", "delete"}) {
        if (*change == 'a') {
            other.AddNew();
            other.setValue(QStringLiteral("Betreff"), QStringLiteral("Neu"));
            other.setValue(QStringLiteral("Belegdatum"), QDate(2030, 1, 1));
            other.Update();
            QCOMPARE(o.grid.RowCount(), RecordsetModel::kWindow + 1);
        } else {
            // The row added in the pass before is expected at the end of the set; this removes it
            // and not one of the older vouchers.
            other.MoveLast();
            other.Delete();
            QCOMPARE(o.grid.RowCount(), RecordsetModel::kWindow);
        }
        // Lets updates that wait for the event loop happen before the view is compared with its
        // former state.
        QCoreApplication::processEvents();
        QCOMPARE(o.grid.verticalScrollBar()->value(), top);
        QCOMPARE(topText(), shownAtTop);
        QCOMPARE(currentText(), currentShown);
        QCOMPARE(ShownKey(&o.datPando), current);
        // One step down and one up must return to the same key. If the current row had been moved
        // by a shift of the window, the keys would start from another row.
        QTest::keyClick(&o.grid, Qt::Key_Down);
        QTest::keyClick(&o.grid, Qt::Key_Up);
        QCOMPARE(ShownKey(&o.datPando), current);
    }
}

// The grid paints its cells as the style paints them: plain, right-aligned,
// centred, selected, current and cut-off texts, and empty cells.
void tst_bind::cellsPaintAsTheStyle()
{
    // Draws the same grid twice, first with its own delegate and then with Qt's standard one, and
    // compares the pictures. Formats, alignments, a narrow column, a current row and a selected
    // column bring the different ways of painting into one image.
    BindFixture fx;
    Overview o(fx, {QStringLiteral("Betreff"), QStringLiteral("Betrag"), QStringLiteral("Belegdatum"),
                    QStringLiteral("Nachname")});
    o.grid.Columns()[1].setNumberFormat(QStringLiteral("Currency"));
    o.grid.Columns()[2].setNumberFormat(QStringLiteral("Long Date"));
    o.grid.Columns()[2].setAlignment(2);
    o.grid.setColumnWidth(3, 30);   // names cut off
    o.clickRow(2);
    o.grid.setSelStartCol(1);
    o.grid.setSelEndCol(1);
    const QImage own = o.grid.grab().toImage();
    // A view does not take ownership of its delegate, so the grid is given as parent to delete it.
    // Nothing else changes between the two pictures.
    o.grid.setItemDelegate(new QStyledItemDelegate(&o.grid));
    const QImage style = o.grid.grab().toImage();
    QCOMPARE(own.size(), style.size());
    // Compares pixel by pixel; the sizes are checked before, so that a difference in size is
    // reported as such.
    QVERIFY(own == style);
}
