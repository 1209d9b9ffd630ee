/*
 * Prints row counts and tests a finished database, writing its results to standard output.
 * PrintTableCounts works on a bare SQLite handle, while CheckOverviews opens the file through the
 * db layer, runs each query in kOverviews, reads it to the end and compares it with a direct count
 * on the same connection. Problems are gathered in one flag instead of stopping the run, so a
 * single pass reports all the queries that fail.
 */
#include "Report.h"

#include "Sql.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <sqlite3.h>

#include <vector>

namespace {

struct Overview {
    const char* query;
    const char* rowsSql;   // the rows the query should show
};

// A new overview needs only a line here. The count must apply the same restriction as the query,
// as the one for EintragTypNummer does, or the check reports a difference.
const Overview kOverviews[] = {
    {"qryAdressen", "SELECT count(*) FROM tblAdress"},
    {"qryAuktionen", "SELECT count(*) FROM tblAuktionen"},
    {"qryBildArchiv", "SELECT count(*) FROM tblBildArchiv"},
    {"qryBriefmarken", "SELECT count(*) FROM tblBriefmarken"},
    {"qryCDAV_PandoCompletti", "SELECT count(*) FROM tblCDAV WHERE EintragTypNummer = 0"},
    {"qryDepot", "SELECT count(*) FROM tblDepot"},
    {"qryDriveBookFahrt", "SELECT count(*) FROM tblDriveBook"},
    {"qryBelegAlleKonten", "SELECT count(*) FROM tblBeleg"},
    {"qryHaushalt", "SELECT count(*) FROM tblHaushalt"},
    {"qryMuenzen", "SELECT count(*) FROM tblMuenzen"},
    {"qryLiteratur", "SELECT count(*) FROM tblLiteratur"},
    {"qryUserData", "SELECT count(*) FROM tblPersoenlicheDaten"},
    {"qryReiseziel", "SELECT count(*) FROM tblReiseziel"},
    {"qryTravelCostReisen", "SELECT count(*) FROM tblTravelCostReisen"},
    {"qryRezepte", "SELECT count(*) FROM tblRezept"},
    {"qrySammlung", "SELECT count(*) FROM tblSammlung"},
    {"qryVersicherungen", "SELECT count(*) FROM tblVersicherungen"},
    {"qryVorrat", "SELECT count(*) FROM tblVorrat"},
    {"qryWeine", "SELECT count(*) FROM tblWein"},
};

// Goes through nanoseconds to keep the fraction: 1500000 ns gives 1.5, where elapsed() would give
// whole milliseconds.
double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

db::Recordset openOverview(const db::Database& database, const QString& name)
{
    // This query takes a parameter, so it has to be opened through its QueryDef. The 0 must match
    // the EintragTypNummer = 0 in kOverviews.
    if (name == QLatin1String("qryCDAV_PandoCompletti")) {
        db::QueryDef q = database.QueryDefs(name);
        q.setParameter(QStringLiteral("SelectedCDAVTyp"), 0);
        return q.OpenRecordset(db::dbOpenDynaset);
    }
    return database.OpenRecordset(name, db::dbOpenDynaset);
}

// Reads every field of every row, as a grid scrolled to the end would; a
// value the layer cannot convert raises its error here.
qint64 readAll(db::Recordset& rs)
{
    // The fields are fetched once and reused for every row, so each Value() call has to read the
    // record the set stands on at that moment.
    std::vector<db::Field> fields;
    for (int i = 0; i < rs.FieldCount(); ++i)
        fields.push_back(rs.Fields(i));
    qint64 rows = 0;
    while (!rs.IsEOF()) {
        for (const db::Field& f : fields)
            (void)f.Value();
        rs.MoveNext();
        ++rows;
    }
    return rows;
}

// Returns true only if SQLite finds no row with a dangling reference; a check that cannot be
// prepared counts as failed.
bool foreignKeysHold(sqlite3* h, QTextStream& out)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA foreign_key_check", -1, &st, nullptr) != SQLITE_OK)
        return false;
    int broken = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // All broken rows are counted, but only the first five are printed.
        if (++broken <= 5)
            out << "  broken reference in " << reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) << ", row "
                << sqlite3_column_int64(st, 1) << "\n";
    }
    sqlite3_finalize(st);
    out << "Foreign keys: " << (broken == 0 ? QStringLiteral("ok") : QStringLiteral("%1 broken").arg(broken)) << "\n";
    return broken == 0;
}

} // namespace

void PrintTableCounts(sqlite3* h)
{
    QTextStream out(stdout);
    // Collects the names and finalizes the statement before any table is counted. SQLite's own
    // tables are left out.
    const QList<QString> tables = [&] {
        QList<QString> names;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                              "ORDER BY name", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return names;
    }();
    qint64 total = 0;
    out << QStringLiteral("%1 %2\n").arg(QStringLiteral("Table"), -32).arg(QStringLiteral("rows"), 9);
    for (const QString& table : tables) {
        // The double quotes make the name an identifier, so one that is also a keyword still
        // works.
        const qint64 rows = Scalar(h, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table));
        total += rows;
        out << QStringLiteral("%1 %2\n").arg(table, -32).arg(rows, 9);
    }
    out << QStringLiteral("%1 %2\n").arg(QStringLiteral("all tables"), -32).arg(total, 9);
}

bool CheckOverviews(const QString& path)
{
    QTextStream out(stdout);
    bool ok = true;
    // Stands outside the try block, so an AppError raised while opening the file goes to the
    // caller.
    db::Database database = db::OpenDatabase(path);
    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg(QStringLiteral("Overview query"), -32)
               .arg(QStringLiteral("rows"), 9)
               .arg(QStringLiteral("open ms"), 9)
               .arg(QStringLiteral("read ms"), 9);
    for (const Overview& o : kOverviews) {
        const QString name = QString::fromUtf8(o.query);
        const qint64 expected = Scalar(database.handle(), QString::fromUtf8(o.rowsSql));
        try {
            QElapsedTimer timer;
            timer.start();
            db::Recordset rs = openOverview(database, name);
            const double openMs = msSince(timer);
            const qint64 rows = rs.RecordCount();
            // Restarted after RecordCount, so the time for counting falls into neither column.
            timer.restart();
            const qint64 read = readAll(rs);
            const double readMs = msSince(timer);
            rs.Close();
            out << QStringLiteral("%1 %2 %3 %4").arg(name, -32).arg(rows, 9).arg(openMs, 9, 'f', 1).arg(readMs, 9, 'f', 1);
            // Both the reported count and the rows actually read must match. If 3000 are expected
            // and reading ends after 2999, the line shows the expected number and the result is
            // false.
            if (rows != expected || read != expected) {
                out << QStringLiteral("  expected %1").arg(expected);
                ok = false;
            }
            out << "\n";
        } catch (const AppError& e) {
            // An error ends only this query; the loop goes on with the next one.
            out << QStringLiteral("%1 failed: error %2: %3\n").arg(name, -32).arg(e.number()).arg(e.description());
            ok = false;
        }
    }
    // The call stands left of && so that the references are checked even when a query has already
    // failed.
    ok = foreignKeysHold(database.handle(), out) && ok;
    database.Close();
    return ok;
}
