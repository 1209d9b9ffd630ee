// Build-time tool: writes the game's level file of 100 levels.
#include "game/LevelFile.h"

#include <QFile>
#include <QStringList>

#include <cstdio>

// Exit code 2 means a wrong call, 1 a file that could not be opened or written in full, 0 success.
// The seed is a constant, not an argument, so callers cannot vary the levels.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mklevels <file>\n");
        return 2;
    }
    QStringList titles;
    const game::LevelTable levels = game::GenerateLevels(game::ShippedLevelSeed, &titles);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "mklevels: cannot write %s\n", argv[1]);
        return 1;
    }
    const QByteArray text = game::LevelFileText(levels, titles);
    return file.write(text) == text.size() ? 0 : 1;
}
