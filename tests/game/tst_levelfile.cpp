/*
 * Checks how level text becomes playable levels, from parsing one number line to loading a
 * complete file. Most tests build a file in memory, write it to a temporary directory, load it and
 * compare the result, often after passing the levels to a BricksGame and reading its board. The
 * last test regenerates the shipped level file from its seed and then checks that each of its
 * levels is playable.
 */
#include "tst_game.h"

#include "game/BricksGame.h"
#include "game/LevelFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// n level blocks of width w and speed s, as text; every row "1" + zeros + "1".
QByteArray blocks(int n, const QByteArray& width = "6", const QByteArray& speed = "500")
{
    QByteArray text;
    for (int k = 0; k < n; ++k) {
        text += "Level " + QByteArray::number(k) + "\r\n" + width + "\r\n" + speed + "\r\n";
        // Rows have seven characters whatever width is passed, so they fit only the default width
        // 6, which uses columns 0 to 6.
        for (int r = 0; r < game::BoardRows; ++r)
            text += (r == 0 || r == game::FloorRow ? QByteArray("1111111") : QByteArray("1000001")) + "\r\n";
    }
    return text;
}

// The path is valid only while dir exists, because QTemporaryDir deletes its contents when
// destroyed. Callers therefore keep dir as a named local until loading is done.
QString writeFile(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("VLXBricks.vlx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        qFatal("cannot write the level file");
    return path;
}

// A failing QCOMPARE returns from this helper only. The failure is recorded, but the calling test
// carries on with its next statement.
void compareWithDefault(const game::Level& level)
{
    const game::Level def = game::DefaultLevel();
    QCOMPARE(level.Width, 16);
    QCOMPARE(level.Speed, 600.0f);
    QCOMPARE(level.Rows, def.Rows);
}

} // namespace

void TestLevelFile::lineNumber_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "16" << 16.0;
    QTest::newRow("blanks first") << "   16.5" << 16.5;
    QTest::newRow("unit after") << "437.5 ms" << 437.5;
    QTest::newRow("sign") << "-3" << -3.0;
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow("exponent") << "1e2" << 100.0;
    QTest::newRow("no number") << "Tempo" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    // Parsing stops at the comma, so a decimal comma loses its fraction instead of making the line
    // invalid.
    QTest::newRow("comma stops") << "12,5" << 12.0;
}

void TestLevelFile::lineNumber()
{
    QFETCH(QString, line);
    QFETCH(double, value);
    QCOMPARE(game::LineNumber(line), value);
}

void TestLevelFile::widthAndSpeedFromTheFile_data()
{
    QTest::addColumn<QByteArray>("widthLine");
    QTest::addColumn<QByteArray>("speedLine");
    QTest::addColumn<int>("width");
    QTest::addColumn<float>("speed");
    QTest::addColumn<int>("interval");
    // Halves go to the even neighbour: 16.5 gives 16 while 17.5 gives 18, and a speed of 437.5
    // gives an interval of 438.
    QTest::newRow("16.5 to even") << QByteArray("16.5") << QByteArray("600") << 16 << 600.0f << 600;
    QTest::newRow("17.5 to even") << QByteArray("17.5") << QByteArray("437.5") << 18 << 437.5f << 438;
    QTest::newRow("no numbers") << QByteArray("breit") << QByteArray("schnell") << 0 << 0.0f << 0;
    // 1e300 fits neither int nor float; the expected result is 0, as for a line without a number.
    QTest::newRow("huge") << QByteArray("1e300") << QByteArray("1e300") << 0 << 0.0f << 0;
}

void TestLevelFile::widthAndSpeedFromTheFile()
{
    QFETCH(QByteArray, widthLine);
    QFETCH(QByteArray, speedLine);
    QFETCH(int, width);
    QFETCH(float, speed);
    QFETCH(int, interval);
    QTemporaryDir dir;
    const game::LevelFileResult read = game::LoadLevelFile(writeFile(dir, blocks(100, widthLine, speedLine)));
    QVERIFY(read.complete);
    // All blocks are equal, so checking the width in the first and the speed in the last also
    // shows that reading stayed in step over all 100.
    QCOMPARE(read.levels[0].Width, width);
    QCOMPARE(read.levels[99].Speed, speed);
    game::BricksGame g(1);
    g.SetLevels(read.levels);
    g.Level = 99;
    g.LoadLevel();
    QCOMPARE(g.FallInterval(), interval);
    // The loaded table may still hold width 0, as the last two rows expect; the game must
    // nevertheless end up with a usable board.
    QVERIFY(g.BoardWidth >= 2 && g.BoardWidth <= 31);
}

void TestLevelFile::rowCharacters()
{
    QByteArray text = blocks(100);
    // Shortens row 1 of level 0 to three characters. The pattern starts with the level's title
    // line, so no other block matches.
    text.replace("Level 0\r\n6\r\n500\r\n1111111\r\n1000001", "Level 0\r\n6\r\n500\r\n1111111\r\n1 1");
    QTemporaryDir dir;
    const game::LevelFileResult read = game::LoadLevelFile(writeFile(dir, text + "what follows is not read\r\n"));
    QVERIFY(read.complete);
    QCOMPARE(read.levels[0].Rows[1], QStringLiteral("1 1"));
    game::BricksGame g(1);
    g.SetLevels(read.levels);
    g.Level = 0;
    g.LoadLevel();
    // The blank gives an empty cell, the third character a block, and the columns past the end
    // stay empty, even column 6 where the wall would be.
    const int expected[] = {1, 0, 1, 0, 0, 0, 0};
    for (int c = 0; c <= 6; ++c)
        QCOMPARE(g.Cell(c, 1), expected[c]);
    // Row 2 still has its right wall, so the short line did not shift the rows after it.
    QCOMPARE(g.Cell(6, 2), 1);
}

void TestLevelFile::missingOrShortFile()
{
    QTemporaryDir dir;
    const game::LevelFileResult missing = game::LoadLevelFile(dir.filePath(QStringLiteral("nowhere.vlx")));
    QVERIFY(!missing.complete);
    for (const game::Level& level : missing.levels)
        compareWithDefault(level);
    // A file ending inside level 3: levels 0 to 2 kept, the rest default.
    QByteArray text = blocks(4);
    // A row takes 9 bytes with its line end, so 50 bytes remove the last five rows and part of the
    // sixth from the end.
    text.chop(50);
    const game::LevelFileResult shortFile = game::LoadLevelFile(writeFile(dir, text));
    QVERIFY(!shortFile.complete);
    QCOMPARE(shortFile.levels[2].Width, 6);
    compareWithDefault(shortFile.levels[3]);
    QCOMPARE(game::MissingLevelFileText(),
             QStringLiteral("Die Datei 'VLXBricks.vlx< wurde nicht im \\MDB -Verzeichnis gefunden.\r"
                            "Sie haben die Möglichkeit, diese Datei nachträglich vom Support-Forum im Internet "
                            "herunterzuladen.\rBis dahin können Sie nur auf Level 1 spielen."));
    // The default level: six balls among blocks, walls all round.
    game::BricksGame g(1);
    g.SetLevels(missing.levels);
    g.Level = 0;
    g.LoadLevel();
    int balls = 0;
    // Looks only inside the walls of the default width 16: columns 1 to 15, rows 1 to 20.
    for (int c = 1; c < 16; ++c)
        for (int r = 1; r < 21; ++r)
            balls += g.Cell(c, r) == game::Ball ? 1 : 0;
    QCOMPARE(balls, 6);
}

void TestLevelFile::shippedFile()
{
    const QString programDir = qEnvironmentVariable("VELUNDA_PROGRAM_DIR");
    QVERIFY(!programDir.isEmpty());
    // The two parts are joined without adding a separator, so one of them has to bring it.
    QFile shipped(programDir + game::LevelFileName);
    QVERIFY2(shipped.open(QIODevice::ReadOnly), qPrintable(shipped.fileName()));
    QStringList titles;
    const game::LevelTable made = game::GenerateLevels(game::ShippedLevelSeed, &titles);
    // Compares byte for byte, so any change to the generator's output or the text format fails
    // here until the shipped file is made anew.
    QCOMPARE(shipped.readAll(), game::LevelFileText(made, titles));

    const game::LevelFileResult read = game::LoadLevelFile(shipped.fileName());
    QVERIFY(read.complete);
    for (int k = 0; k < game::LevelCount; ++k) {
        const game::Level& level = read.levels[std::size_t(k)];
        QCOMPARE(level.Width, made[std::size_t(k)].Width);
        QCOMPARE(level.Rows, made[std::size_t(k)].Rows);
        QVERIFY(level.Width >= 16 && level.Width <= 22);
        QVERIFY(level.Speed >= 150 && level.Speed <= 800);
        game::BricksGame g(1);
        g.SetLevels(read.levels);
        g.Level = k;
        g.LoadLevel();
        int balls = 0;
        for (int r = 0; r < game::BoardRows; ++r) {
            QCOMPARE(g.Cell(0, r), 1);
            QCOMPARE(g.Cell(level.Width, r), 1);
            int filled = 0;
            for (int c = 1; c < level.Width; ++c) {
                filled += g.Cell(c, r) != 0 ? 1 : 0;
                balls += (r > 0 && r < game::FloorRow && g.Cell(c, r) == game::Ball) ? 1 : 0;
            }
            // There are Width - 1 cells between the walls, so a count that high would mean a row
            // that is already full at the start. Ceiling and floor are solid and exempt.
            if (r > 0 && r < game::FloorRow)
                QVERIFY2(filled < level.Width - 1, qPrintable(QStringLiteral("level %1 row %2 full").arg(k).arg(r)));
        }
        QVERIFY2(balls > 0, qPrintable(QStringLiteral("level %1 has no ball").arg(k)));
    }
}
