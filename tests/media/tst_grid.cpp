/*
 * Checks the arithmetic of the thumbnail grid: where pictures land, how far the scroll bar steps
 * and which picture comes first after a move. No window is opened; plain numbers go in and come
 * out. A slot ending in _data fills a table, and the test of the same name runs once per row,
 * fetching its inputs with QFETCH and letting QTEST compare a result with the column it names. The
 * grid's rows and columns feed ThumbnailScrollSteps, and ScrollBarChange needs those steps to tell
 * arrow and track clicks from dragging.
 */
#include "tst_media.h"

#include "media/ThumbnailGrid.h"

#include <QTest>

using namespace media;

void GridTest::arrangement_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    // Expected results here, read through QTEST rather than QFETCH; in the paging tables a column
    // named rows is an input.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<QList<int>>("tops");
    QTest::addColumn<int>("largeStep");
    QTest::addColumn<int>("smallStep");

    // Positions lie t + 100 apart, so 1600 for a width of 1500. A fifth one at 7200 would end at
    // 8700, beyond the area's 8050.
    const QList<int> fourLefts = {800, 2400, 4000, 5600};
    // Both rows are full: the large step is (2 + 1) * 4 = 12, the small step one row of 4.
    QTest::newRow("minimum size, eight pictures")
        << 8050 << 3725 << 1500 << 0 << 8 << 2 << 4 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7}
        << fourLefts + fourLefts << QList<int>{400, 400, 400, 400, 2000, 2000, 2000, 2000} << 12 << 4;
    // Only full rows count. Seven pictures leave the second row one short, so rows is 1 and the
    // large step (1 + 1) * 4 = 8.
    QTest::newRow("minimum size, seven pictures")
        << 8050 << 3725 << 1500 << 0 << 7 << 1 << 4 << QList<int>{0, 1, 2, 3, 4, 5, 6}
        << fourLefts + QList<int>{800, 2400, 4000} << QList<int>{400, 400, 400, 400, 2000, 2000, 2000} << 8 << 4;
    // Columns count the room, not the pictures: three pictures still give 4, though no row is
    // full.
    QTest::newRow("three pictures, room for four")
        << 8050 << 3725 << 1500 << 0 << 3 << 0 << 4 << QList<int>{0, 1, 2} << QList<int>{800, 2400, 4000}
        << QList<int>{400, 400, 400} << 4 << 4;
    // Indexes run on from first, while the positions start again at the top left.
    QTest::newRow("twenty pictures from the thirteenth")
        << 8050 << 3725 << 1500 << 12 << 20 << 2 << 4 << QList<int>{12, 13, 14, 15, 16, 17, 18, 19}
        << fourLefts + fourLefts << QList<int>{400, 400, 400, 400, 2000, 2000, 2000, 2000} << 12 << 4;
    // 400 + 4000 = 4400 is more than the height of 3725, so nothing is placed. The width does hold
    // one position (800 + 4000 = 4800), which keeps columns and both steps at 1.
    QTest::newRow("width 4000 fits no row") << 8050 << 3725 << 4000 << 0 << 8 << 0 << 1 << QList<int>{}
                                            << QList<int>{} << QList<int>{} << 1 << 1;
    QTest::newRow("width 5000 fits no row") << 8050 << 3725 << 5000 << 0 << 8 << 0 << 1 << QList<int>{}
                                            << QList<int>{} << QList<int>{} << 1 << 1;
    // With a height of 5000 the same 4400 fits, and one full row makes the large step (1 + 1) * 1
    // = 2.
    QTest::newRow("width 4000 in a taller area")
        << 8050 << 5000 << 4000 << 0 << 8 << 1 << 1 << QList<int>{0} << QList<int>{800} << QList<int>{400} << 2
        << 1;
}

void GridTest::arrangement()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, t);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(QList<int>, indexes);
    QFETCH(QList<int>, lefts);
    QFETCH(QList<int>, tops);

    const GridArrangement grid = ArrangeThumbnails(width, height, t, first, count, 0, 0);
    QList<int> gotIndexes, gotLefts, gotTops;
    for (const ThumbnailPlace& place : grid.places) {
        gotIndexes << place.index;
        gotLefts << place.left;
        gotTops << place.top;
    }
    QCOMPARE(gotIndexes, indexes);
    QCOMPARE(gotLefts, lefts);
    QCOMPARE(gotTops, tops);
    QTEST(grid.rows, "rows");
    QTEST(grid.columns, "columns");

    const ScrollSteps steps = ThumbnailScrollSteps(grid.rows, grid.columns, {1, 1});
    QTEST(steps.large, "largeStep");
    QTEST(steps.small, "smallStep");

    // R and C are the largest counted since their reset: arranging again
    // from the same state never lowers them.
    const GridArrangement again = ArrangeThumbnails(width, height, t, first, 0, grid.rows + 1, grid.columns + 1);
    // With a count of 0 no picture can raise the numbers, so those handed in come back: 3 and 5
    // for the first table row.
    QCOMPARE(again.rows, grid.rows + 1);
    QCOMPARE(again.columns, grid.columns + 1);
}

void GridTest::narrowAreaEndsByHeight()
{
    // No position fits the width: each row break still places one picture
    // at the row's start, and the height ends the rows.
    const GridArrangement grid = ArrangeThumbnails(2000, 3725, 1500, 0, 5, 0, 0);
    // 800 + 1500 = 2300 exceeds 2000, so the first picture lands only after a row break, at 400 +
    // 1600 = 2000. The next row would start at 3600 and end at 5100, below the area.
    QCOMPARE(grid.places.size(), 1);
    QCOMPARE(grid.places[0].left, 800);
    QCOMPARE(grid.places[0].top, 2000);
    QCOMPARE(grid.columns, 0);
    QCOMPARE(grid.rows, 2);
    // A step of 0 keeps the step that was set.
    const ScrollSteps steps = ThumbnailScrollSteps(grid.rows, grid.columns, {12, 4});
    QCOMPARE(steps.large, 12);
    QCOMPARE(steps.small, 4);
}

void GridTest::paging_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<int>("newFirst");
    // Where the scroll bar is put. It equals newFirst except for the last row, where it is the
    // count, so that the thumb rests at the bottom.
    QTest::addColumn<int>("value");

    QTest::newRow("next row") << "NextRow" << 0 << 20 << 2 << true << 4 << 4;
    // 12 + 2 * 4 = 20 already shows the last picture. The move still reports true, with the
    // position unchanged.
    QTest::newRow("next row at the end") << "NextRow" << 12 << 20 << 2 << true << 12 << 12;
    QTest::newRow("next page") << "NextPage" << 0 << 20 << 2 << true << 8 << 8;
    // A page may end short: 16 leaves only four pictures to show.
    QTest::newRow("next page to the last full") << "NextPage" << 8 << 20 << 2 << true << 16 << 16;
    // 12 + 8 = 20 would start behind the last picture, index 19, so the position stays.
    QTest::newRow("next page beyond") << "NextPage" << 12 << 20 << 2 << true << 12 << 12;
    // The one case that reports no move; its last two numbers are not compared.
    QTest::newRow("previous row at the top") << "PrevRow" << 0 << 20 << 2 << false << 0 << 0;
    QTest::newRow("previous row not below 0") << "PrevRow" << 2 << 20 << 2 << true << 0 << 0;
    QTest::newRow("previous page") << "PrevPage" << 12 << 20 << 2 << true << 4 << 4;
    QTest::newRow("previous page not below 0") << "PrevPage" << 4 << 20 << 2 << true << 0 << 0;
    QTest::newRow("first row") << "FirstRow" << 12 << 20 << 2 << true << 0 << 0;
    // 20 - 2 * 4 = 12 puts the last full page on show.
    QTest::newRow("last row") << "LastRow" << 0 << 20 << 2 << true << 12 << 20;
    // With no full row, 3 - 0 * 4 = 3 would point behind the last picture; the start has to be 0.
    QTest::newRow("last row below one row") << "LastRow" << 0 << 3 << 0 << true << 0 << 3;
}

void GridTest::paging()
{
    QFETCH(QString, move);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(int, rows);
    const int columns = 4;
    PageMove result;
    if (move == QLatin1String("NextRow"))
        result = ScrollNextRow(first, rows, columns, count);
    else if (move == QLatin1String("NextPage"))
        result = ScrollNextPage(first, rows, columns, count);
    else if (move == QLatin1String("PrevRow"))
        result = ScrollPrevRow(first, columns);
    else if (move == QLatin1String("PrevPage"))
        result = ScrollPrevPage(first, rows, columns);
    else if (move == QLatin1String("FirstRow"))
        result = ScrollFirstRow();
    else
        result = ScrollLastRow(rows, columns, count);
    QTEST(result.moved, "moved");
    if (result.moved) {
        QTEST(result.first, "newFirst");
        QTEST(result.scrollValue, "value");
    }
}

void GridTest::scrollBarChange_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("newFirst");
    QTest::addColumn<int>("value");

    QTest::newRow("thumb dragged to the bottom") << 20 << 0 << 20 << 0 << 20 << 2 << 12 << 20;
    // With two rows of four the large step is 12. A change of exactly 12 means a page, and the
    // page moves by 8, so the bar is set back from 12 to 8.
    QTest::newRow("track below the thumb") << 12 << 0 << 20 << 0 << 20 << 2 << 8 << 8;
    QTest::newRow("track above the thumb") << 4 << 16 << 20 << 16 << 20 << 2 << 8 << 8;
    QTest::newRow("down arrow") << 4 << 0 << 20 << 0 << 20 << 2 << 4 << 4;
    QTest::newRow("up arrow") << 4 << 8 << 20 << 8 << 20 << 2 << 4 << 4;
    // The maximum cuts the step of 4 down to 3. Reaching the maximum counts as going to the last
    // row, whatever the difference.
    QTest::newRow("down arrow reaching the maximum") << 3 << 0 << 3 << 0 << 3 << 0 << 0 << 3;
    QTest::newRow("thumb dragged to the top") << 0 << 8 << 20 << 8 << 20 << 2 << 0 << 0;
    // 5 is neither step nor an end of the bar, so it becomes the first picture as it is, even in
    // mid-row.
    QTest::newRow("thumb dragged elsewhere") << 5 << 0 << 20 << 0 << 20 << 2 << 5 << 5;
}

void GridTest::scrollBarChange()
{
    QFETCH(int, v);
    QFETCH(int, p);
    QFETCH(int, maximum);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(int, rows);
    const int columns = 4;
    // The steps must come from the same rows and columns as the move, or a click would be taken
    // for a drag.
    const ScrollSteps steps = ThumbnailScrollSteps(rows, columns, {1, 1});
    const PageMove move = ScrollBarChange(v, p, maximum, first, rows, columns, count, steps);
    QTEST(move.first, "newFirst");
    QTEST(move.scrollValue, "value");
}
