/*
 * Checks the rules of BricksGame without a window, by setting its public fields and cells directly
 * and then calling a single step. The tests cover row removal and scoring, level bonuses, ranks,
 * restart levels, clamping of level values, the random generator, and the movement and landing of
 * pieces. Most start from an empty walled board made by loadEmpty, and several add balls, because
 * a level ends when ClearFullRows finds none left.
 */
#include "tst_game.h"

#include "game/BricksGame.h"

#include <QTest>

using game::BricksGame;

namespace {

// A level of the given width: walls, ceiling and floor, nothing inside.
game::Level emptyLevel(int width, float speed = 600)
{
    game::Level level;
    level.Width = width;
    level.Speed = speed;
    for (int r = 0; r < game::BoardRows; ++r) {
        // The width is the column of the right wall, so a row needs width + 1 characters.
        QString row(width + 1, QLatin1Char('0'));
        row[0] = row[width] = QLatin1Char('1');
        if (r == 0 || r == game::FloorRow)
            row.fill(QLatin1Char('1'));
        level.Rows[std::size_t(r)] = row;
    }
    return level;
}

// Every level the same empty one; the game on level 0.
void loadEmpty(BricksGame& g, int width = 6)
{
    game::LevelTable levels;
    // With the same level in every slot, a test can set Level freely and still meet an empty board
    // of known width after an advance.
    levels.fill(emptyLevel(width));
    g.SetLevels(levels);
    g.Level = 0;
    g.LoadLevel();
}

// Fills only the cells between the walls. Passing Ball as the value makes the removal of the row
// take its balls away too.
void fillRow(BricksGame& g, int row, int value = 3)
{
    for (int c = 1; c < g.BoardWidth; ++c)
        g.SetCell(c, row, value);
}

} // namespace

void TestBricksRules::fullRows_data()
{
    QTest::addColumn<QList<int>>("full");
    QTest::addColumn<int>("removed");
    QTest::newRow("bottom row") << QList<int>{20} << 1;
    QTest::newRow("three stacked") << QList<int>{18, 19, 20} << 3;
    // Both rows have to go in a single call, although the rows between them are not full.
    QTest::newRow("with a gap between") << QList<int>{16, 20} << 2;
    QTest::newRow("row 1 never") << QList<int>{1} << 0;
    QList<int> all;
    for (int r = 2; r <= 20; ++r)
        all << r;
    QTest::newRow("rows 2 to 20") << all << 19;
}

void TestBricksRules::fullRows()
{
    QFETCH(QList<int>, full);
    QFETCH(int, removed);
    BricksGame g(1);
    loadEmpty(g);
    for (int row : full)
        fillRow(g, row);
    // A ball in row 1 keeps the level going (row 1 is never removed).
    g.SetCell(2, 1, game::Ball);
    if (full.contains(1))
        g.SetCell(3, 1, 0);
    // False means the level is not finished: the ball in row 1 is still there, so the score holds
    // 1000 a row and no bonus.
    QVERIFY(!g.ClearFullRows());
    QCOMPARE(g.Lines, removed);
    QCOMPARE(g.Score, 1000 * removed);
    QCOMPARE(g.Level, 0);
    // What is left: the ball, and row 1 when it was the full one.
    int left = 0;
    for (int c = 1; c < g.BoardWidth; ++c)
        for (int r = 1; r < game::FloorRow; ++r)
            left += g.Cell(c, r) != 0 ? 1 : 0;
    QCOMPARE(left, full.contains(1) ? 4 : 1);
}

void TestBricksRules::levelBonus_data()
{
    QTest::addColumn<int>("rowsBefore");   // removed earlier on this level
    QTest::addColumn<int>("rowsNow");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("gameStart");
    QTest::addColumn<int>("bonus");        // besides 1000 a row
    // The level bonus is 100000 divided by the rows removed on this level, rounded down: 100000 /
    // 3 gives 33333.
    QTest::newRow("three rows: a third") << 0 << 3 << 0 << 0 << 33333;
    QTest::newRow("one earlier, one now") << 1 << 1 << 2 << 0 << 50000;
    QTest::newRow("no row: no level bonus") << 0 << 0 << 0 << 0 << 0;
    // Level 4 after a start on 0 is the fifth level played, which adds 50000: 100000 / 1 + 50000 =
    // 150000.
    QTest::newRow("fifth level of the game") << 0 << 1 << 4 << 0 << 150000;
    // Levels 3 to 7 are five, so the 50000 is paid even though no row was removed and the level
    // bonus stays 0.
    QTest::newRow("fifth, no row") << 0 << 0 << 7 << 3 << 50000;
    // Here the 50000 is the level bonus, 100000 / 2; levels 3 to 6 are only four, so nothing is
    // added for the fifth.
    QTest::newRow("fourth level") << 0 << 2 << 6 << 3 << 50000;
}

void TestBricksRules::levelBonus()
{
    QFETCH(int, rowsBefore);
    QFETCH(int, rowsNow);
    QFETCH(int, level);
    QFETCH(int, gameStart);
    QFETCH(int, bonus);
    BricksGame g(1);
    loadEmpty(g);
    g.Level = level;
    g.GameStartLevel = gameStart;
    // Starting from 10 rather than 0 shows that only rows removed since the level began count
    // towards the bonus, not the total of the game.
    g.LinesAtLevelStart = 10;
    g.Lines = 10 + rowsBefore;
    // The filled rows hold the only balls, so removing them finishes the level. With rowsNow 0 the
    // board has no ball to begin with and the level is finished as well.
    for (int i = 0; i < rowsNow; ++i)
        fillRow(g, 20 - i, game::Ball);
    QVERIFY(g.ClearFullRows());
    QCOMPARE(g.Level, level + 1);
    QCOMPARE(g.Score, 1000 * rowsNow + bonus);
    // The mark must move up to the current total, or the next level's bonus would count these rows
    // again.
    QCOMPARE(g.LinesAtLevelStart, g.Lines);
    QCOMPARE(g.PieceY, 1);
    QCOMPARE(g.PieceX, 3);   // width 6: 3, halves to even
}

void TestBricksRules::rankThresholds_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("rank");
    QTest::newRow("above a million") << 1000001 << "Super       ";
    // A limit itself still belongs to the lower rank: exactly 1000000 is not yet the top one. The
    // padding blanks are part of the compared text.
    QTest::newRow("a million") << 1000000 << "Experte     ";
    QTest::newRow("above 600000") << 600001 << "Erfahren    ";
    QTest::newRow("400001") << 400001 << "Gut !       ";
    QTest::newRow("200001") << 200001 << "Schüler     ";
    QTest::newRow("100001") << 100001 << "Anfänger    ";
    QTest::newRow("100000") << 100000 << "Haben Sie die Tastatur nicht gefunden ?";
    QTest::newRow("nothing") << 0 << "Haben Sie die Tastatur nicht gefunden ?";
}

void TestBricksRules::rankThresholds()
{
    QFETCH(int, score);
    QFETCH(QString, rank);
    QCOMPARE(game::RankText(score), rank);
    BricksGame g(1);
    g.Score = score;
    QCOMPARE(g.GameOverText(), QStringLiteral("Mit einer Punktzahl von   %1\r\nhaben Sie folgende Leistung erzielt:\r\n")
                                       .arg(score)
                                   + QString(78, QLatin1Char('-')) + QStringLiteral("\r\n\r\n") + rank
                                   + QStringLiteral("\r\n"));
}

void TestBricksRules::restartLevel_data()
{
    QTest::addColumn<int>("lostOn");
    QTest::addColumn<int>("restart");
    // The restart level is the lost level rounded down to a multiple of three: 14 gives 12, 7
    // gives 6, and 3 stays 3.
    QTest::newRow("14") << 14 << 12;
    QTest::newRow("7") << 7 << 6;
    QTest::newRow("2") << 2 << 0;
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("0") << 0 << 0;
}

void TestBricksRules::restartLevel()
{
    QFETCH(int, lostOn);
    QFETCH(int, restart);
    BricksGame g(1);
    loadEmpty(g);
    g.Level = lostOn;
    g.Running = true;
    g.EndGame();
    QCOMPARE(g.RestartLevel, restart);
    QCOMPARE(g.Level, restart);
    QVERIFY(!g.Running);
    // The next game begins there unless a level is selected.
    g.BeginGame();
    QCOMPARE(g.Level, restart);
    QCOMPARE(g.GameStartLevel, restart);
    QCOMPARE(g.Score, 0);
    // A selected level takes precedence over the restart level but does not overwrite it, as the
    // check after StopGame shows.
    g.LevelSelect = 5;
    g.BeginGame();
    QCOMPARE(g.Level, 5);
    // The pause's stop shows level 0 and keeps the restart level.
    g.StopGame();
    QCOMPARE(g.Level, 0);
    QCOMPARE(g.RestartLevel, restart);
    // Closing the window, unlike stopping, forgets the restart level.
    g.WindowClosed();
    QCOMPARE(g.RestartLevel, 0);
}

void TestBricksRules::levelValuesClamped()
{
    game::LevelTable levels;
    levels.fill(emptyLevel(6));
    levels[0].Width = 40;
    levels[1].Width = 0;
    levels[2].Speed = -5;
    levels[3].Speed = 1e12f;
    levels[4].Rows[5] = QStringLiteral("1900x1");
    BricksGame g(1);
    g.SetLevels(levels);
    // The values are read back before any LoadLevel, so the clamping has to happen in SetLevels:
    // widths to 2 to 31, speeds to 0 to 60000.
    QCOMPARE(g.Levels()[0].Width, game::BoardColumns - 1);
    QCOMPARE(g.Levels()[1].Width, 2);
    QCOMPARE(g.Levels()[2].Speed, 0.0f);
    QCOMPARE(g.Levels()[3].Speed, 60000.0f);
    g.Level = 0;
    g.LoadLevel();
    QCOMPARE(g.BoardWidth, 31);
    QCOMPARE(g.Cell(31, 5), 0);   // a short row leaves the rest empty
    g.Level = 4;
    g.LoadLevel();
    QCOMPARE(g.Cell(1, 5), 1);    // beyond the ball: an ordinary block
    QCOMPARE(g.Cell(4, 5), 0);    // not a digit: empty
    // Treating everything outside columns 0 to 31 as filled lets a collision check ask about any
    // column without testing the range first.
    QCOMPARE(g.Cell(-1, 5), 1);   // outside the board is solid
    QCOMPARE(g.Cell(32, 5), 1);
}

void TestBricksRules::oneSeededGenerator()
{
    // Each call builds a new game, so the sequence depends on the seed alone and the comparisons
    // below give the same outcome on every run.
    auto draws = [](std::uint32_t seed) {
        BricksGame g(seed);
        g.PieceKinds = 8;
        QList<int> types;
        for (int i = 0; i < 40; ++i) {
            g.PickNextPiece();
            types << g.NextType;
        }
        return types;
    };
    const QList<int> first = draws(42);
    QCOMPARE(draws(42), first);
    QVERIFY(draws(43) != first);
    for (int type : first)
        QVERIFY(type >= 1 && type <= 8);
    // Drawn in quick succession the pieces still vary.
    QVERIFY(QSet<int>(first.begin(), first.end()).size() >= 5);
}

void TestBricksRules::randomLevelAfterTheLast()
{
    BricksGame g(7);
    loadEmpty(g, 14);
    g.Level = 99;
    g.LoadLevel();
    // Clearing this row of balls finishes level 99, the last one in the table, and so leads to the
    // generated level 100.
    fillRow(g, 20, game::Ball);
    QVERIFY(g.ClearFullRows());
    QCOMPARE(g.Level, 100);
    QCOMPARE(g.BoardWidth, 14);
    // The table's levels all have speed 600, so 950 can only come from the generated level.
    QCOMPARE(g.Speed, 950.0f);
    int balls = 0;
    // Includes the walls, ceiling and floor in the search, so a ball placed on the border would be
    // found and fail the check below.
    for (int c = 0; c <= 14; ++c)
        for (int r = 0; r < game::BoardRows; ++r) {
            if (g.Cell(c, r) != game::Ball)
                continue;
            ++balls;
            QVERIFY(r >= 12 && c >= 1 && c <= 13);
        }
    QVERIFY(balls >= 1 && balls <= 10);
    for (int r = 0; r < game::BoardRows; ++r)
        QCOMPARE(g.Cell(0, r), 1);
}

void TestBricksRules::movesAndRotationsRefused()
{
    BricksGame g(1);
    loadEmpty(g, 6);
    // Type 6 has cells above its pivot: on row 1 it touches the ceiling.
    g.PieceType = 6;
    g.PieceX = 3;
    g.PieceY = 1;
    // Offsets are relative to the pivot and negative DY points up. With the pivot at (3,1) the
    // cells are (3,1), (2,1), (3,0) and (4,0), the last two inside the ceiling.
    g.CellDX = {0, -1, 0, 1};
    g.CellDY = {0, 0, -1, -1};
    QVERIFY(!g.MoveLeft());
    QVERIFY(!g.Rotate());
    // A refused rotation must leave the offsets as they were.
    QCOMPARE(g.CellDY[2], -1);
    // One row lower the piece is clear of the ceiling, so the same move and rotation now succeed.
    QCOMPARE(g.DropOneRow(), BricksGame::Landing::None);
    QVERIFY(g.MoveLeft());
    QVERIFY(g.Rotate());
    // The quarter turn takes the cell at (-1,0) to (0,1), from left of the pivot to below it.
    QCOMPARE(g.CellDX[1], 0);
    QCOMPARE(g.CellDY[1], 1);
    // The square and the ball never turn.
    g.PieceType = 7;
    g.CellDX = {0, -1, -1, 0};
    g.CellDY = {0, 0, 1, 1};
    QVERIFY(!g.Rotate());
    QCOMPARE(g.CellDY[2], 1);
}

void TestBricksRules::landingAndGameOver()
{
    BricksGame g(1);
    loadEmpty(g, 5);
    g.SetCell(1, 1, game::Ball);   // the level goes on
    g.Running = true;
    g.PieceType = 1;
    // With the pivot in column 2 the bar covers columns 1 to 4, which is the whole inside of a
    // board of width 5.
    g.CellDX = {0, -1, 1, 2};
    g.CellDY = {0, 0, 0, 0};
    g.PieceX = 2;
    g.PieceY = 1;
    g.NextType = 7;
    int falls = 0;
    BricksGame::Landing landing = BricksGame::Landing::None;
    while ((landing = g.DropOneRow()) == BricksGame::Landing::None)
        ++falls;
    // From row 1 to row 20 takes 19 successful drops; the next call meets the floor and reports
    // the landing.
    QCOMPARE(falls, 19);
    QCOMPARE(landing, BricksGame::Landing::Landed);
    QCOMPARE(g.Lines, 1);   // the bar fills row 20 of width 5
    g.FinishLanding();
    // The removed row brings 1000, and the landing accounts for the other 100.
    QCOMPARE(g.Score, 1100);
    QCOMPARE(g.PieceType, 7);
    // A piece that cannot leave row 1 ends the game.
    fillRow(g, 2);
    // The gap keeps row 2 from being a full row, which could be removed, while its other cells
    // still block the piece.
    g.SetCell(4, 2, 0);
    g.PieceX = 3;
    g.PieceY = 1;
    QCOMPARE(g.DropOneRow(), BricksGame::Landing::GameOver);
    QVERIFY(!g.Running);
}
