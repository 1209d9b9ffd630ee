#pragma once
// The baseline a benchmark sets its figure beside: the same rows read
// straight through SQLite, every column of every row, timed in the same run.
// On a busy machine both slow down alike, so their ratio still says how the
// program does. Needs the target linked to SQLite (PkgConfig::SQLITE3).

#include "common/Runs.h"
#include "platform/db/Sql.h"
#include "platform/db/ViewText.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <cstdio>

struct SqliteRead {
    Runs time;
    qint64 rows = 0;
    qint64 bytes = 0;   // of the rows' data, 8 for a number
};

// The file's views hold a portable collation; the program reads them in
// German order through temporary views of the same names, and so does this
// read, with the program's own collation and functions.
inline sqlite3* OpenSqliteAsProgram(const QString& path)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    db::sql::RegisterFunctions(h);
    QStringList statements;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT sql FROM sqlite_master WHERE type = 'view'", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            statements << QStringLiteral("CREATE TEMP VIEW") + db::GermanViewText(sql.mid(int(qstrlen("CREATE VIEW"))));
        }
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    for (const QString& sql : statements)
        sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return h;
}

// Every row and column of each statement, `times` over in one run, timed
// like the benchmark's own figures (one warm-up, then `reps` runs).
inline SqliteRead ReadWithSqlite(const QString& path, const QStringList& statements, int reps, int times = 1)
{
    SqliteRead r;
    sqlite3* h = OpenSqliteAsProgram(path);
    r.time = Measure(reps, [&] {
        r.rows = 0;
        r.bytes = 0;
        for (int t = 0; t < times; ++t) {
            for (const QString& sql : statements) {
                sqlite3_stmt* st = nullptr;
                if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
                    std::fprintf(stderr, "bare read: %s\n", sqlite3_errmsg(h));
                    continue;
                }
                const int n = sqlite3_column_count(st);
                while (sqlite3_step(st) == SQLITE_ROW) {
                    ++r.rows;
                    for (int c = 0; c < n; ++c) {
                        const int type = sqlite3_column_type(st, c);
                        if (type == SQLITE_TEXT)
                            sqlite3_column_text(st, c);
                        r.bytes += (type == SQLITE_TEXT || type == SQLITE_BLOB) ? sqlite3_column_bytes(st, c) : 8;
                    }
                }
                sqlite3_finalize(st);
            }
        }
    });
    sqlite3_close(h);
    return r;
}

// "  <what>: 12.3 (…) ms   bare read 4.1 (…) ms   ratio 3.00"
inline void PrintBeside(const char* what, const Runs& figure, const Runs& baseline, const char* baselineName,
                        const char* format = "%.1f")
{
    const double base = baseline.median() > 0 ? baseline.median() : 0.001;
    std::printf("  %s: %s ms   %s %s ms   ratio %.2f\n", what, figure.text(format).c_str(), baselineName,
                baseline.text(format).c_str(), figure.median() / base);
}
