/*
 * Reads, writes and generates the table of 100 levels. Loading cuts the bytes into lines and takes
 * them in blocks of 25 over a table already filled with the default level, so each entry is
 * playable even if the file ends early. The numbers are passed on unclamped; BricksGame::SetLevels
 * brings them into range. Generating draws from one seeded engine, and LevelFileText writes the
 * layout that LoadLevelFile reads.
 */
#include "game/LevelFile.h"

#include "platform/AppError.h"
#include "platform/vb/Vb.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr int BlockLines = 3 + BoardRows;

// Lines end at a carriage return; a line feed after it belongs to the end.
QStringList splitLines(const QByteArray& bytes)
{
    QStringList lines;
    QString current;
    // Set only directly after a carriage return, so CR LF ends one line, not two. A line feed on
    // its own also ends a line.
    bool afterCr = false;
    for (const char byte : bytes) {
        if (byte == '\n' && afterCr) {
            afterCr = false;
            continue;
        }
        afterCr = false;
        if (byte == '\r' || byte == '\n') {
            lines.append(current);
            current.clear();
            afterCr = byte == '\r';
            continue;
        }
        current.append(QChar::fromLatin1(byte));
    }
    // Keeps a last line that has no line end; a text that finishes with one gains no extra empty
    // line.
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

int widthOf(const QString& line)
{
    const double value = LineNumber(line);
    // Rules out values whose conversion to int could overflow. The 0 returned instead is later
    // raised to the smallest width.
    if (!std::isfinite(value) || std::fabs(value) > 1e6)
        return 0;
    return RoundHalfEven(value);
}

float speedOf(const QString& line)
{
    const double value = LineNumber(line);
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return 0;
    return float(value);
}

} // namespace

double LineNumber(const QString& line)
{
    try {
        return vb::Val(line);
    } catch (const AppError&) {
        return 0;
    }
}

Level DefaultLevel()
{
    Level level;
    // The rows below have 17 characters, columns 0 to 16, so the last one is the right wall and
    // must match this width.
    level.Width = 16;
    level.Speed = 600;
    const QString wall = QStringLiteral("11111111111111111");
    const QString empty = QStringLiteral("10000000000000001");
    for (int r = 0; r < BoardRows; ++r)
        level.Rows[std::size_t(r)] = empty;
    level.Rows[0] = level.Rows[21] = wall;
    level.Rows[9] = QStringLiteral("10000001310000001");
    level.Rows[14] = QStringLiteral("15432180008123451");
    level.Rows[18] = QStringLiteral("13218008180081231");
    return level;
}

LevelFileResult LoadLevelFile(const QString& path)
{
    LevelFileResult result;
    result.levels.fill(DefaultLevel());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QStringList lines = splitLines(file.readAll());
    int levelsRead = 0;
    // Accepts only whole blocks: 60 lines give levels 0 and 1, as level 2 would need 75.
    for (int k = 0; k < LevelCount && (k + 1) * BlockLines <= lines.size(); ++k) {
        // The first line of a block is skipped; it holds the title that LevelFileText writes.
        const int first = k * BlockLines;
        Level& level = result.levels[std::size_t(k)];
        level.Width = widthOf(lines.at(first + 1));
        level.Speed = speedOf(lines.at(first + 2));
        for (int r = 0; r < BoardRows; ++r)
            level.Rows[std::size_t(r)] = lines.at(first + 3 + r);
        levelsRead = k + 1;
    }
    result.complete = levelsRead == LevelCount;
    return result;
}

QByteArray LevelFileText(const LevelTable& levels, const QStringList& titles)
{
    QByteArray text;
    for (int k = 0; k < LevelCount; ++k) {
        const Level& level = levels[std::size_t(k)];
        const QString title = k < titles.size() ? titles.at(k) : QStringLiteral("Level %1").arg(k);
        text += title.toLatin1() + "\r\n";
        text += QByteArray::number(level.Width) + "\r\n";
        text += QByteArray::number(double(level.Speed), 'g', 6) + "\r\n";
        for (const QString& row : level.Rows)
            text += row.toLatin1() + "\r\n";
    }
    return text;
}

namespace {

// One level of the generated set: walls, a heap of blocks at the bottom
// with a gap in every row, balls in the heap, sometimes a ledge.
Level makeLevel(int number, std::mt19937& engine)
{
    // Each call advances the shared engine, so adding, removing or reordering draws changes this
    // level and those after it.
    auto pick = [&engine](int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); };
    Level level;
    level.Width = 16 + (number * 5 + pick(0, 4)) % 7;   // 16 .. 22
    // Later levels fall faster: level 0 gets 780 to 800 milliseconds, level 99 gets 186 to 206.
    level.Speed = float(std::max(150, 800 - number * 6 - pick(0, 20)));
    const int width = level.Width;
    // Level 0 gets a heap of 2 to 4 rows; from level 96 on it is always the full 10.
    const int heap = std::min(2 + number / 12 + pick(0, 2), 10);
    const int balls = 1 + std::min(number / 15, 5);
    std::vector<QString> rows(BoardRows, QString());
    for (int r = 0; r < BoardRows; ++r) {
        QString row(width + 1, QLatin1Char('0'));
        row[0] = row[width] = QLatin1Char('1');
        if (r == 0 || r == FloorRow)
            row.fill(QLatin1Char('1'));
        else if (r > FloorRow - 1 - heap) {
            // About six cells in ten become blocks of values 1 to 7; balls are placed separately
            // below.
            for (int c = 1; c < width; ++c)
                if (pick(0, 9) < 6)
                    row[c] = QLatin1Char(char('1' + pick(0, 6)));
            row[pick(1, width - 1)] = QLatin1Char('0');   // never full
        }
        rows[std::size_t(r)] = row;
    }
    for (int b = 0; b < balls; ++b) {
        const int r = FloorRow - 1 - pick(0, heap - 1);
        const int c = pick(1, width - 1);
        // A ball may replace a block, or fill a gap if the row has another one; otherwise the try
        // is dropped so the row does not become full. The ball count is therefore an upper limit.
        if (rows[std::size_t(r)].count(QLatin1Char('0')) > 1 || rows[std::size_t(r)][c] != QLatin1Char('0'))
            rows[std::size_t(r)][c] = QLatin1Char('8');
    }
    // Every level has at least one ball, or it would end with its first piece.
    if (std::none_of(rows.begin(), rows.end(), [](const QString& r) { return r.contains(QLatin1Char('8')); })) {
        // Row 20 belongs to every heap, as a heap has at least two rows. Turning a block into a
        // ball leaves the gaps of the row unchanged.
        QString& bottom = rows[FloorRow - 1];
        for (int c = 1; c < width; ++c)
            if (bottom[c] != QLatin1Char('0')) {
                bottom[c] = QLatin1Char('8');
                break;
            }
    }
    for (int r = 0; r < BoardRows; ++r)
        level.Rows[std::size_t(r)] = rows[std::size_t(r)];
    return level;
}

} // namespace

LevelTable GenerateLevels(std::uint32_t seed, QStringList* titles)
{
    // One engine serves all levels, so level k depends on the draws made for the levels before it.
    std::mt19937 engine(seed);
    LevelTable levels;
    for (int k = 0; k < LevelCount; ++k) {
        levels[std::size_t(k)] = makeLevel(k, engine);
        if (titles)
            titles->append(QStringLiteral("---------- Level %1 ----------").arg(k));
    }
    return levels;
}

QString MissingLevelFileText()
{
    return QStringLiteral("Die Datei 'VLXBricks.vlx< wurde nicht im \\MDB -Verzeichnis gefunden.") + QLatin1Char('\r')
           + QStringLiteral("Sie haben die Möglichkeit, diese Datei nachträglich vom Support-Forum im Internet "
                            "herunterzuladen.")
           + QLatin1Char('\r') + QStringLiteral("Bis dahin können Sie nur auf Level 1 spielen.");
}

} // namespace game
