/*
 * Builds databases from ordered SQL step lists, upgrades them and compares the outcome with a
 * fresh build. The helpers turn a file into comparable text by two routes: through the program's
 * own database layer, and through a bare SQLite connection that knows neither its collation nor
 * its functions. One longer helper lexes a saved query's sort and reports text terms that lack the
 * German collation. The tests draw on two step lists, the shipped one and a small one written anew
 * into a folder before a test runs. Database files share one temporary folder for the whole run,
 * so tests use distinct file names and put the data tag into them.
 */
#include "FaultyDisk.h"
#include "TestCase.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/SqlTokens.h"
#include "platform/db/TextOrder.h"
#include "platform/schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

void writeFile(const QString& path, const QByteArray& text)
{
    // QVERIFY returns only from this helper: if the open fails, the failure is recorded, but the
    // calling test goes on. Truncate lets a test replace a step file that init() has already
    // written, and the file is flushed and closed when f leaves scope, so it can be loaded right
    // after the call.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// Tables, their columns, indexes, views and the saved queries: what two
// databases of the same step must agree on.
QStringList describe(const QString& path)
{
    QStringList out;
    db::Database d = db::OpenDatabase(path);
    const db::TableDefList tables = d.TableDefs();
    for (int i = 0; i < tables.Count(); ++i) {
        const db::TableDef t = tables[i];
        QStringList cols;
        // The field type goes in as its enum number, so two files agree only if name, type and
        // size match and the columns come in the same order.
        for (const db::FieldDef& f : t.Fields())
            cols << QStringLiteral("%1:%2:%3").arg(f.Name).arg(int(f.Type)).arg(f.Size);
        out << t.Name() + QLatin1Char('(') + cols.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // SQLite stores no text for the indexes it makes itself for constraints, hence the NULL
    // filter. Sorting by type and name keeps the result independent of creation order: a view
    // dropped and made again by an upgrade sits elsewhere in sqlite_master than in a fresh build,
    // yet both must give the same list.
    db::Recordset indexes = d.OpenRecordset(
        "SELECT type || ' ' || name || ': ' || sql AS s FROM sqlite_master WHERE type IN ('index', 'view') "
        "AND sql IS NOT NULL ORDER BY type, name",
        db::dbOpenSnapshot);
    for (; !indexes.IsEOF(); indexes.MoveNext())
        out << indexes.value(0).toString();
    const db::QueryDefList queries = d.QueryDefs();
    for (int i = 0; i < queries.Count(); ++i)
        out << queries[i].Name() + QLatin1Char('=') + queries[i].SQL() + QLatin1Char('|') + queries[i].ParameterDeclarations()
                   + QLatin1Char('|') + queries[i].MainTable() + QLatin1Char('|') + queries[i].ColumnTypes();
    // With the version in the list, two files of equal structure but different steps still compare
    // as different.
    out << QStringLiteral("version=%1").arg(schema::DatabaseVersion(d));
    d.Close();
    return out;
}

int countRows(const QString& path, const QString& table)
{
    // The table name goes into the statement unquoted, so it must be a plain identifier. COUNT(*)
    // without grouping yields exactly one row even for an empty table, which is why the value is
    // read without asking for IsEOF first.
    db::Database d = db::OpenDatabase(path);
    db::Recordset rs = d.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table, db::dbOpenSnapshot);
    const int n = rs.value(0).toInt();
    rs.Close();
    d.Close();
    return n;
}

QStringList backups(const QString& folder, const QString& name)
{
    // The pattern takes whatever begins with the name plus ".bak", so an exact comparison of the
    // result also shows that no half-finished copy under a longer name was left. Folders are
    // filtered out, and a folder that doesn't exist gives an empty list.
    return QDir(folder).entryList({name + QStringLiteral(".bak*")}, QDir::Files, QDir::Name);
}

// The free space the upgrade sees while it lives.
struct FreeSpace {
    // The reader ignores the path it is asked about and returns the same number for any volume.
    // The object has to outlive the UpgradeDatabase call it is meant for.
    explicit FreeSpace(qint64 bytes) { schema::SetFreeSpaceReader([bytes](const QString&) { return bytes; }); }
    // Runs also when a failed check returns early, so the number can't leak into the next test. It
    // clears the reader and doesn't bring back an earlier one, so two of these objects must not
    // overlap; the tests put them in separate blocks for that.
    ~FreeSpace() { schema::SetFreeSpaceReader({}); }
};

// What a plain SQLite connection, without the program's collation and
// functions, says of the file: the integrity check, a count of every table
// and every row of every view; "" when all of them work.
QString plainSqliteProblems(const QString& path)
{
    sqlite3* h = nullptr;
    // SQLite may hand out a handle even when opening fails, so it is closed on that path too;
    // closing a null handle does nothing.
    if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return QStringLiteral("cannot open");
    }
    QStringList tables;
    QString problems;
    // Runs one statement and hands its rows to the callback. Success means ending on SQLITE_DONE;
    // any other code, from prepare or from a step, adds the statement and SQLite's message to
    // problems. A view naming an unknown collation already fails in prepare, giving the "no such
    // collation sequence: DE" that callers search for. The message is read before finalize, and
    // finalize accepts the null statement a failed prepare leaves.
    const auto run = [&](const QString& sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                row(st);
        }
        if (rc != SQLITE_DONE)
            problems += sql + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(h)) + u'\n';
        sqlite3_finalize(st);
    };
    const auto text = [](sqlite3_stmt* st) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))); };
    // The check answers with a single row "ok" for a sound file, and otherwise with rows that
    // describe the damage, which are collected as they come.
    run(QStringLiteral("PRAGMA integrity_check"), [&](sqlite3_stmt* st) {
        if (text(st) != QLatin1String("ok"))
            problems += text(st) + u'\n';
    });
    run(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), [&](sqlite3_stmt* st) { tables << text(st); });
    // The names are gathered completely before these statements run. The rows themselves don't
    // matter, so the callback is empty: stepping to the end is enough to bring out an error.
    for (const QString& t : tables)
        run(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t), [](sqlite3_stmt*) {});
    QStringList views;
    run(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'"), [&](sqlite3_stmt* st) { views << text(st); });
    // Reading all rows, not just preparing the statement, makes SQLite carry out the view's sort
    // and expressions as well.
    for (const QString& v : views)
        run(QStringLiteral("SELECT * FROM \"%1\"").arg(v), [](sqlite3_stmt*) {});
    sqlite3_close(h);
    // An empty file is a valid SQLite database and would pass all the checks above, so having no
    // tables counts as a problem of its own and replaces the collected text.
    return tables.isEmpty() ? QStringLiteral("no tables") : problems;
}

QStringList column(const db::Database& d, const QString& sql)
{
    QStringList out;
    // The recordset belongs to the loop and is gone when the loop ends, before a caller closes the
    // database it reads from.
    for (db::Recordset rs = d.OpenRecordset(sql, db::dbOpenSnapshot); !rs.IsEOF(); rs.MoveNext())
        out << rs.value(0).toString();
    return out;
}

// Names that a byte-wise or case-sensitive order puts elsewhere, in German
// order: umlauts with their base letter, small and capital letters alike.
const QStringList kGermanNames{"Äbischer", "Ännchen", "de la Cruz", "Öztürk", "Übelhör",
                               "von Bülow", "Werner", "Zimmermann", "zu Löwenstein"};

// Writes the file's views back as the layer wrote them before they were
// portable: naming the program's collation (through a plain connection).
void writeViewsAsBefore(const QString& path)
{
    sqlite3* h = nullptr;
    // A failed comparison leaves only this helper. The caller notices all the same, because it
    // next demands that a plain connection complains about the collation.
    QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    QList<QPair<QString, QString>> views;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT name, sql FROM sqlite_master WHERE type = 'view'", -1, &st, nullptr);
    // The views are copied into a list and the statement is finalized before anything is dropped,
    // so the script doesn't change sqlite_master while it is being read.
    while (sqlite3_step(st) == SQLITE_ROW)
        views.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                      QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))});
    sqlite3_finalize(st);
    // One transaction holds all the changes. sqlite3_exec stops at the first error, so COMMIT is
    // then not reached and closing the connection rolls the drops back.
    QString script = QStringLiteral("BEGIN;");
    for (const auto& [name, sql] : views) {
        if (!sql.contains(QLatin1String("/*DE*/")))
            continue;
        // The two-argument arg() fills both places in one pass, so a percent sign followed by a
        // digit in the view's own text is not taken for a placeholder. SQLite doesn't look up the
        // collation when it creates a view, only when the view is used, so this works on a
        // connection that lacks DE.
        script += QStringLiteral("DROP VIEW \"%1\"; %2;").arg(name, QString(sql).replace("COLLATE NOCASE /*DE*/", "COLLATE DE"));
    }
    script += QStringLiteral("COMMIT;");
    char* message = nullptr;
    const int rc = sqlite3_exec(h, script.toUtf8().constData(), nullptr, nullptr, &message);
    // The message is copied before it is freed, and the connection is closed before the
    // comparisons, which may return early.
    const QString error = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    sqlite3_close(h);
    QCOMPARE(rc, SQLITE_OK);
    // Without this, a file with no marked view would pass with an empty transaction, and the test
    // built on it would prove nothing.
    QVERIFY2(script.contains("COLLATE DE"), "no view named the program's collation");
    QCOMPARE(error, QString());
}

// Each saved query as a step leaves it: text, parameters, main table, types.
QMap<QString, QStringList> catalogue(const QString& path)
{
    QMap<QString, QStringList> out;
    db::Database d = db::OpenDatabase(path);
    const db::QueryDefList queries = d.QueryDefs();
    for (int i = 0; i < queries.Count(); ++i) {
        const db::QueryDef q = queries[i];
        // The order of the entries matters: germanSortStepChangesOnlyTheSorts edits entry 0 as the
        // query's text.
        out.insert(q.Name(), {q.SQL(), q.ParameterDeclarations(), q.MainTable(), q.ColumnTypes()});
    }
    d.Close();
    return out;
}

namespace tok = db::sql::tokens;

// The terms of the outermost ORDER BY of a saved query that sort text
// without the German collation. A term naming a column of the query's result
// (or its position) is text when that field is; any other term is text when
// what it names is declared text in a table (expressions have no declared
// type: those over dates sort as their ISO text does).
QStringList textSortsWithoutGermanOrder(const db::Database& d, const QString& name)
{
    db::QueryDef q = d.QueryDefs(name);
    // Only a select delivers a list; for other kinds of query there is no order to judge.
    if (q.Type() != db::dbQSelect)
        return {};
    const QString sql = q.SQL();
    std::vector<tok::Token> words;
    // Dropping blanks and comments makes the neighbour in words the next meaningful token, so
    // ORDER and BY are found together whatever stands between them. The tokens keep their offsets
    // into sql, so exact source text can still be cut out later.
    for (const tok::Token& t : tok::Lex(sql, tok::Dialect::Database)) {
        if (t.kind != tok::Kind::Space && t.kind != tok::Kind::Comment)
            words.push_back(t);
    }
    qsizetype selectEnd = -1, fromBegin = -1, sortBegin = -1;
    size_t first = words.size();
    int depth = 0;
    // Finding the outer ORDER BY sets first, which also ends the loop. Anything inside parentheses
    // is passed over: in "SELECT a, (SELECT b FROM t ORDER BY b) FROM u ORDER BY a" the inner FROM
    // and ORDER stand at depth 1, so fromBegin points at "FROM u" and sortBegin at the last ORDER.
    for (size_t k = 0; k < words.size() && first == words.size(); ++k) {
        const tok::Token& t = words[k];
        if (tok::IsOp(t, "("))
            ++depth;
        else if (tok::IsOp(t, ")"))
            --depth;
        else if (depth > 0)
            continue;
        else if (tok::IsWord(t, "SELECT") && selectEnd < 0)
            selectEnd = t.end;
        else if (tok::IsWord(t, "FROM") && selectEnd >= 0 && fromBegin < 0)
            fromBegin = t.begin;
        else if (tok::IsWord(t, "ORDER") && k + 1 < words.size() && tok::IsWord(words[k + 1], "BY")) {
            // sortBegin is an offset into the text, first an index into words; first skips ORDER
            // and BY and so points at the first term.
            sortBegin = t.begin;
            first = k + 2;
        }
    }
    if (sortBegin < 0)
        return {};

    // The terms, split at the commas of the outer level.
    std::vector<std::vector<tok::Token>> terms(1);
    // depth is 0 here, since ORDER was only accepted at the outer level. Counting on keeps commas
    // inside calls from splitting a term: "f(a, b), c" gives two terms, not three. A LIMIT or
    // semicolon at the outer level ends the sort.
    for (size_t k = first; k < words.size(); ++k) {
        const tok::Token& t = words[k];
        if (tok::IsOp(t, "("))
            ++depth;
        else if (tok::IsOp(t, ")"))
            --depth;
        if (depth == 0 && (tok::IsOp(t, ";") || tok::IsWord(t, "LIMIT")))
            break;
        if (depth == 0 && tok::IsOp(t, ","))
            terms.emplace_back();
        else
            terms.back().push_back(t);
    }

    // The query can't be opened with open parameters, so they are all set to Null. That is enough
    // here, because only the names and types of the result's fields are used, not its rows.
    for (int i = 0; i < q.ParameterCount(); ++i)
        q.Parameters(i) = QVariant();
    db::Recordset rs = q.OpenRecordset(db::dbOpenSnapshot);
    // An empty optional means the result has no such field, which is different from a field that
    // isn't text; the caller then tries the declared type instead.
    const auto fieldIsText = [&](const QString& field) {
        for (int i = 0; i < rs.FieldCount(); ++i) {
            if (rs.Fields(i).Name().compare(field, Qt::CaseInsensitive) == 0)
                return std::optional<bool>(db::SortsAsText(rs.Fields(i).Type()));
        }
        return std::optional<bool>();
    };
    // Builds a probe from the query's own source with the term as its only column. "SELECT Konto
    // AS K FROM tblKonten ORDER BY tblKonten.Konto" gives "SELECT tblKonten.Konto FROM tblKonten".
    // Everything between FROM and ORDER stays, so qualified names resolve as they do in the query.
    // The probe is only prepared, never stepped.
    const auto declaredText = [&](const QString& expression) {
        if (selectEnd < 0 || fromBegin < 0)
            return std::optional<bool>();
        const QString probe = sql.left(selectEnd) + u' ' + expression + u' ' + sql.mid(fromBegin, sortBegin - fromBegin);
        sqlite3_stmt* st = nullptr;
        std::optional<bool> text;
        if (sqlite3_prepare_v2(d.handle(), probe.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
            const char* declared = sqlite3_column_decltype(st, 0);
            // An expression has no declared type, so declared is null and the answer is a definite
            // false. The optional stays empty only when the probe can't be prepared.
            text = declared && db::SortsAsText(db::TypeFromDeclaration(QString::fromUtf8(declared)).type);
        }
        sqlite3_finalize(st);
        return text;
    };

    QStringList out;
    for (std::vector<tok::Token> term : terms) {
        // Takes direction and null placement off the end, token by token: "Konto COLLATE DE DESC
        // NULLS LAST" loses LAST, NULLS and DESC, so that the collation is last when it is looked
        // for below. The term is a copy, so the list itself isn't changed.
        while (!term.empty() && (tok::IsWord(term.back(), "ASC") || tok::IsWord(term.back(), "DESC")
                                 || tok::IsWord(term.back(), "FIRST") || tok::IsWord(term.back(), "LAST")
                                 || tok::IsWord(term.back(), "NULLS")))
            term.pop_back();
        // An empty term is reported as a finding instead of being skipped, so a sort that was
        // split wrongly makes the calling test fail.
        if (term.empty())
            return {name + QStringLiteral(": empty sort term")};
        QString collation;
        // Three tokens are the least that can hold an expression, COLLATE and a name. A bare name
        // is taken from the token's text, a quoted one from its value. Cutting off both tokens
        // leaves the bare expression for the type lookups and the report.
        if (term.size() >= 3 && tok::IsWord(term[term.size() - 2], "COLLATE")) {
            collation = term.back().kind == tok::Kind::Name ? term.back().text : term.back().value;
            term.resize(term.size() - 2);
        }
        // Cut from the original text, not joined from tokens, so the report shows the term as
        // written, such as "tblKonten.Konto".
        const QString expression = sql.mid(term.front().begin, term.back().end - term.front().begin);
        // A term with the right collation passes before its type is asked for, so collated terms
        // of unclear type cause no finding.
        if (collation.compare(QLatin1String(db::kTextCollation), Qt::CaseInsensitive) == 0)
            continue;
        std::optional<bool> text;
        const tok::Token& only = term.front();
        // A single name is looked up among the result's fields first, as SQLite lets a sort term
        // name an output column. A whole number from 1 to the field count is a position: "ORDER BY
        // 2" asks Fields(1). Text that isn't a whole number converts to 0 and falls through to the
        // declared type.
        if (term.size() == 1 && (only.kind == tok::Kind::Name || only.kind == tok::Kind::Quoted || only.kind == tok::Kind::Bracket))
            text = fieldIsText(only.kind == tok::Kind::Name ? only.text : only.value);
        else if (term.size() == 1 && only.kind == tok::Kind::Number && only.text.toInt() >= 1 && only.text.toInt() <= rs.FieldCount())
            text = db::SortsAsText(rs.Fields(only.text.toInt() - 1).Type());
        if (!text)
            text = declaredText(expression);
        // A term whose type can't be found out is reported too. Passing it silently would let an
        // unsorted text column slip through the check.
        if (!text)
            out << name + QStringLiteral(": cannot tell the type of ") + expression;
        else if (*text)
            out << name + QStringLiteral(": ") + expression;
    }
    rs.Close();
    return out;
}

} // namespace

// Qt Test calls init() before each test function and again before each of its data rows, with the
// matching _data slot supplying the rows. Databases stay in m_dir until the object goes, so a new
// test needs a file name no other test uses.
class tst_schema : public TestCase {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_steps;   // a two-step schema of the test's own

private slots:
    void init()
    {
        TestCase::init();
        QVERIFY(m_dir.isValid());
        // The folder is named after the test function, so the data rows of one function share it.
        // That does no harm because init() writes the files again for each row, undoing what the
        // row before changed in them.
        m_steps = m_dir.filePath(QStringLiteral("steps-%1").arg(QTest::currentTestFunction()));
        QDir().mkpath(m_steps);
        // A line gives a step number and the files that make up that step, in the order they run:
        // step 2 is two.sql followed by more.sql. Tests that alter these files load the steps
        // after doing so.
        writeFile(m_steps + "/steps.list", "# test schema\n1 one.sql\n2 two.sql more.sql\n");
        // The semicolons in the comment and in the literal are there to trip a splitter that cuts
        // blindly. The one inserted row is the base for the row counts below: a test that adds one
        // account expects 2. The text after "-- @query" is stored as a saved query.
        writeFile(m_steps + "/one.sql",
                  "CREATE TABLE tblKonto (KontoID INTEGER PRIMARY KEY AUTOINCREMENT, Konto TEXT(50));\n"
                  "-- a literal with a ; inside\n"
                  "INSERT INTO tblKonto (Konto) VALUES ('Giro; privat');\n"
                  "-- @query qryKonten\n"
                  "-- @main tblKonto\n"
                  "SELECT KontoID AS KontoID, Konto AS Konto FROM tblKonto ORDER BY Konto;\n");
        // The trigger body has a semicolon of its own and one inside a literal, and must reach
        // SQLite as one statement. The trigger exists only from step 2 on, so the account inserted
        // by step 1 is not logged and tblLog is empty in a fresh build.
        writeFile(m_steps + "/two.sql",
                  "ALTER TABLE tblKonto ADD COLUMN Notiz MEMO TEXT;\n"
                  "CREATE TABLE tblLog (LogID INTEGER PRIMARY KEY AUTOINCREMENT, Was TEXT(50));\n"
                  "CREATE TRIGGER trgKonto AFTER INSERT ON tblKonto BEGIN\n"
                  "  INSERT INTO tblLog (Was) VALUES ('neu; ' || NEW.Konto);\n"
                  "END;\n");
        writeFile(m_steps + "/more.sql",
                  "-- @query qryKontoNachID\n"
                  "-- @params SelectedParameterID Long\n"
                  "SELECT KontoID AS KontoID, Konto AS Konto FROM tblKonto WHERE KontoID = :SelectedParameterID;\n");
    }

    void shippedSchemaBuildsAndIsStable()
    {
        const schema::Steps steps = schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR));
        QVERIFY(steps.LatestVersion() >= 1);
        const QString a = m_dir.filePath("a.mdb");
        const QString b = m_dir.filePath("b.mdb");
        schema::CreateDatabaseFromSteps(a, steps);
        schema::CreateDatabaseFromSteps(b, steps);
        // Two builds from the same steps must not differ in anything describe() lists, or
        // comparing an upgraded file with a fresh one would mean nothing.
        QCOMPARE(describe(a), describe(b));
        QCOMPARE(countRows(a, "tblModuln"), 21);

        db::Database d = db::OpenDatabase(a);
        QCOMPARE(schema::DatabaseVersion(d), steps.LatestVersion());
        db::Recordset dummy = d.OpenRecordset("qryDummy");
        QVERIFY(dummy.IsEOF());
        db::QueryDef q = d.QueryDefs("qryLinkManagerAndModulNames_ModulIDParameter");
        // The parameter is given as text with a leading blank, and the query must still open. A
        // fresh build holds no row for it, so the result is empty.
        q.Parameters("SelectedParameterID") = QString(" 3");
        QVERIFY(q.OpenRecordset().IsEOF());
        d.Close();
    }

    // Every earlier step of the shipped schema upgrades to what a fresh build gives.
    void shippedSchemaUpgradesFromEveryStep()
    {
        const schema::Steps steps = schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR));
        const QString fresh = m_dir.filePath("fresh.mdb");
        schema::CreateDatabaseFromSteps(fresh, steps);
        // Starts at 0, a file built with no step applied, and stops one short of the latest
        // version: at the latest step the upgrade would answer UpToDate and the comparison with
        // Upgraded would fail.
        for (int v = 0; v < steps.LatestVersion(); ++v) {
            const QString old = m_dir.filePath(QStringLiteral("old%1.mdb").arg(v));
            schema::CreateDatabaseFromSteps(old, steps, v);
            QCOMPARE(schema::UpgradeDatabase(old, steps), schema::UpgradeResult::Upgraded);
            QCOMPARE(describe(old), describe(fresh));
        }
    }

    // Any SQLite tool reads and checks the shipped database, fresh and
    // upgraded with records in it; the upgrade keeps the records, their
    // counters and the German order of the lists.
    void shippedDatabaseNeedsNoProgramCollation()
    {
        const schema::Steps steps = schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR));
        const QString fresh = m_dir.filePath("plain-fresh.mdb");
        schema::CreateDatabaseFromSteps(fresh, steps);
        QCOMPARE(plainSqliteProblems(fresh), QString());

        const QString old = m_dir.filePath("plain-step2.mdb");
        schema::CreateDatabaseFromSteps(old, steps, 2);
        // Step 2 still needs the program's collation. Proving that first shows that the clean
        // result further down comes from the upgrade and not from the starting file.
        QVERIFY(plainSqliteProblems(old).contains("no such collation sequence: DE"));
        {
            db::Database d = db::OpenDatabase(old);
            // The records get the numbers 1 to 6 in this order, so "Weg" is 6 and the task's
            // AdressID 2 refers to "Ärger". Deleting "Weg" leaves 5 as the highest number in use
            // while the counter stays at 6.
            for (const char* name : {"Zander", "Ärger", "von Bülow", "Öztürk", "abel", "Weg"})
                d.Execute(QString("INSERT INTO tblAdress (Nachname, Ort) VALUES ('%1', 'Köln')").arg(QString::fromUtf8(name)));
            d.Execute("DELETE FROM tblAdress WHERE Nachname = 'Weg'");
            d.Execute("INSERT INTO tblTaetigkeiten (TaskName, AdressID) VALUES ('Anrufen', 2)");
            d.Close();
        }
        QCOMPARE(schema::UpgradeDatabase(old, steps), schema::UpgradeResult::Upgraded);
        QCOMPARE(plainSqliteProblems(old), QString());
        QCOMPARE(describe(old), describe(fresh));

        db::Database d = db::OpenDatabase(old);
        QCOMPARE(column(d, "SELECT Nachname FROM qryAdressen"),
                 (QStringList{"abel", "Ärger", "Öztürk", "von Bülow", "Zander"}));
        // The counter must still say 6. Had it been rebuilt from the remaining rows it would say
        // 5, and the next address would receive the number of the deleted one.
        QCOMPARE(column(d, "SELECT seq FROM sqlite_sequence WHERE name = 'tblAdress'"), QStringList{"6"});
        QCOMPARE(column(d, "SELECT TaskName || AdressID FROM tblTaetigkeiten"), QStringList{"Anrufen2"});
        QCOMPARE(column(d, "SELECT count(*) FROM pragma_foreign_key_check"), QStringList{"0"});
        d.Close();
    }

    // A file whose views name the program's collation (as the program wrote
    // them before) is mended by the upgrade: afterwards a plain SQLite
    // connection runs every view, and the program still reads them German.
    void upgradeMakesOlderViewsPortable()
    {
        const schema::Steps steps = schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR));
        const QString path = m_dir.filePath("views-before.mdb");
        // Stopping one step short leaves just the last step to mend the views, and the backup
        // checked below carries that step's number.
        schema::CreateDatabaseFromSteps(path, steps, steps.LatestVersion() - 1);
        writeViewsAsBefore(path);
        QVERIFY(plainSqliteProblems(path).contains("no such collation sequence: DE"));
        {
            db::Database d = db::OpenDatabase(path);
            for (const QString& name : kGermanNames)
                d.Execute(QStringLiteral("INSERT INTO tblAdress (Nachname, Ort) VALUES (%1, 'Köln')").arg(db::sql::QuoteText(name)));
            d.Close();
        }
        QCOMPARE(schema::UpgradeDatabase(path, steps), schema::UpgradeResult::Upgraded);
        QVERIFY(QFile::exists(path + ".bak-" + QString::number(steps.LatestVersion() - 1)));
        QCOMPARE(plainSqliteProblems(path), QString());
        const QString fresh = m_dir.filePath("views-fresh.mdb");
        schema::CreateDatabaseFromSteps(fresh, steps);
        QCOMPARE(describe(path), describe(fresh));

        db::Database d = db::OpenDatabase(path);
        QCOMPARE(column(d, "SELECT Nachname FROM qryAdressen"), kGermanNames);
        d.Close();
    }

    // The German order holds however the program reaches a list: the saved
    // query by name, its view named in a statement, a view of the file that
    // reads it without a sort of its own, and a view a statement makes.
    // The file itself stays readable by a plain SQLite connection.
    void germanOrderOnEveryPath_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("saved query") << "qryAdressen";
        QTest::newRow("its view") << "SELECT Nachname FROM qryAdressen";
        QTest::newRow("view reading the view") << "SELECT Nachname FROM vLeser";
        QTest::newRow("view made by a statement") << "SELECT Nachname FROM vEigene";
        QTest::newRow("filtered") << "SELECT Nachname FROM qryAdressen WHERE Ort = 'Köln'";
    }
    void germanOrderOnEveryPath()
    {
        QFETCH(QString, source);
        const QString path = m_dir.filePath(QStringLiteral("paths-%1.mdb").arg(QTest::currentDataTag()).replace(' ', '-'));
        schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)));
        {
            db::Database d = db::OpenDatabase(path);
            // Reversing and then rotating by 4 gives Übelhör, Öztürk, de la Cruz, Ännchen,
            // Äbischer, zu Löwenstein, Zimmermann, Werner, von Bülow. That is neither the expected
            // order nor its reverse, so a list that merely follows the insertion can't pass.
            QStringList shuffled = kGermanNames;
            std::reverse(shuffled.begin(), shuffled.end());
            std::rotate(shuffled.begin(), shuffled.begin() + 4, shuffled.end());
            for (const QString& name : shuffled)
                d.Execute(QStringLiteral("INSERT INTO tblAdress (Nachname, Ort) VALUES (%1, 'Köln')").arg(db::sql::QuoteText(name)));
            // vLeser has no sort and depends wholly on the one inside qryAdressen, while vEigene
            // names the collation itself. Both are in the file before the plain check, so the way
            // they are stored is tested as well.
            d.Execute("CREATE VIEW vLeser AS SELECT Nachname FROM qryAdressen");
            d.Execute("CREATE VIEW vEigene AS SELECT Nachname FROM tblAdress ORDER BY Nachname COLLATE DE");
            d.Close();
        }
        QCOMPARE(plainSqliteProblems(path), QString());
        db::Database d = db::OpenDatabase(path);   // a new connection: the German views are made at open
        QStringList names;
        // source is either the name of a saved query or a statement; OpenRecordset takes both. The
        // column is read by name because the saved query delivers other columns too, such as Ort.
        for (db::Recordset rs = d.OpenRecordset(source, db::dbOpenSnapshot); !rs.IsEOF(); rs.MoveNext())
            names << rs.value("Nachname").toString();
        QCOMPARE(names, kGermanNames);
        d.Close();
    }

    // A view dropped by a statement leaves the file, not only the
    // connection's German form of it.
    void droppingAViewRemovesItFromTheFile()
    {
        const QString path = m_dir.filePath("drop.mdb");
        schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)));
        db::Database d = db::OpenDatabase(path);
        d.Execute("CREATE VIEW vWeg AS SELECT Nachname FROM tblAdress ORDER BY Nachname COLLATE DE");
        // The layer stores COLLATE DE as NOCASE plus a comment that plain SQLite ignores.
        QCOMPARE(column(d, "SELECT sql FROM sqlite_master WHERE name = 'vWeg'"),
                 QStringList{"CREATE VIEW vWeg AS SELECT Nachname FROM tblAdress ORDER BY Nachname COLLATE NOCASE /*DE*/"});
        d.Execute("DROP VIEW vWeg");
        // Two places have to be empty after the drop: sqlite_master shows that the file lost the
        // view, and the failing open shows that the connection kept no German form of it.
        QCOMPARE(column(d, "SELECT count(*) FROM sqlite_master WHERE name = 'vWeg'"), QStringList{"0"});
        QVERIFY_THROWS_EXCEPTION(AppError, d.OpenRecordset("SELECT * FROM vWeg", db::dbOpenSnapshot));
        d.Close();
    }

    // The check below sees a text sort without the collation however the
    // term names its column (by the list's own name, qualified, through a
    // saved query, or as an expression over text), and leaves dates,
    // expressions over dates, numbers and keys alone. The queries as step 3
    // left them.
    void sortCheckSeesBinaryTextSorts_data()
    {
        QTest::addColumn<QString>("query");
        // The expected lines must match the report exactly, in the order of the sort terms. An
        // empty list means the query has a sort, or none, that the check accepts.
        QTest::addColumn<QStringList>("found");
        QTest::newRow("list column") << "qryDepot" << QStringList{"qryDepot: Titel"};
        QTest::newRow("qualified") << "qryKonten" << QStringList{"qryKonten: tblKonten.Konto"};
        QTest::newRow("through a query") << "qryKontenBudgetSUM_CRITICAL"
                                         << QStringList{"qryKontenBudgetSUM_CRITICAL: qryKontenBudgetSUM.Bezeichnung"};
        QTest::newRow("text expression") << "qryZahlungenGeplant_ART_RPT" << QStringList{"qryZahlungenGeplant_ART_RPT: Art"};
        QTest::newRow("two terms") << "qryWaehrung" << QStringList{"qryWaehrung: Waehrung", "qryWaehrung: Land"};
        QTest::newRow("date, time text, key") << "qryDriveBookFahrt" << QStringList{"qryDriveBookFahrt: AbreiseZeit"};
        QTest::newRow("date expressions") << "qryVLToday_Geburtstage" << QStringList();
        QTest::newRow("collated") << "qryAdressen" << QStringList();
    }
    void sortCheckSeesBinaryTextSorts()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, found);
        const QString path = m_dir.filePath(QStringLiteral("check-%1.mdb").arg(QTest::currentDataTag()));
        // Built only up to step 3 because step 4 adds the collation to such sorts; on the latest
        // schema these rows would find nothing.
        schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)), 3);
        db::Database d = db::OpenDatabase(path);
        const QStringList reported = textSortsWithoutGermanOrder(d, query);
        d.Close();
        QCOMPARE(reported, found);
    }

    // Every list the program's saved queries deliver sorts its text the
    // German way: each text term of a query's own sort names the collation.
    void shippedQueriesSortTextTheGermanWay()
    {
        const QString path = m_dir.filePath("sorts.mdb");
        schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)));
        db::Database d = db::OpenDatabase(path);
        const QStringList names = d.QueryDefs().Names();
        // Guards against an empty list of names, with which the loop would find nothing and the
        // test would pass without checking a query.
        QVERIFY(names.contains("qryDepot"));
        QStringList binary;
        for (const QString& name : names)
            binary << textSortsWithoutGermanOrder(d, name);
        d.Close();
        QVERIFY2(binary.isEmpty(), qPrintable(binary.join(u'\n')));
    }

    // The step that gave the remaining lists the German order stores their
    // queries again and changes nothing else: no query lost or added, the
    // same parameters, main tables and types, the same text once the
    // collations are taken out, and a view for every query that had one.
    void germanSortStepChangesOnlyTheSorts()
    {
        const schema::Steps steps = schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR));
        const QString before = m_dir.filePath("step3.mdb");
        const QString after = m_dir.filePath("step4.mdb");
        schema::CreateDatabaseFromSteps(before, steps, 3);
        schema::CreateDatabaseFromSteps(after, steps, 4);
        QMap<QString, QStringList> old = catalogue(before);
        QMap<QString, QStringList> now = catalogue(after);
        // Equal keys are required before the loop: old[it.key()] would otherwise insert an empty
        // entry for a query missing there, and taking element 0 of it would be out of range.
        QCOMPARE(now.keys(), old.keys());
        QStringList changed;
        for (auto it = now.begin(); it != now.end(); ++it) {
            // The comparison has to come before the collations are removed below, since afterwards
            // the two entries are meant to be equal.
            if (it.value() != old.value(it.key()))
                changed << it.key();
            // Both sides are stripped, because a query of step 3 can already name the collation.
            // "ORDER BY Titel COLLATE DE" and "ORDER BY Titel" then read the same, and any other
            // difference in text, parameters, main table or types still shows.
            for (QStringList* entry : {&it.value(), &old[it.key()]})
                (*entry)[0].remove(QStringLiteral(" COLLATE DE"));
            QCOMPARE(it.value(), old.value(it.key()));
        }
        // Shows that the step did change queries; with two identical catalogues the loop alone
        // would pass.
        QVERIFY(changed.contains("qryDepot"));
        QVERIFY(changed.contains("qryZahlungEmpfaenger"));
        const char* views = "SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name";
        db::Database a = db::OpenDatabase(before);
        db::Database b = db::OpenDatabase(after);
        QCOMPARE(column(b, views), column(a, views));
        a.Close();
        b.Close();
    }

    // Lists that sorted byte by byte before: "ärger" among the a's, "von
    // Bülow" under v whatever the case, "Zander" last.
    void listsSortGerman_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::newRow("securities") << "qryDepot" << "tblDepot" << "Titel";
        QTest::newRow("accounts") << "qryKonten" << "tblKonten" << "Konto";
        QTest::newRow("payees") << "qryZahlungEmpfaenger" << "tblZahlungenGeplant" << "Empfaenger";
        QTest::newRow("cars") << "qryDriveBookKfz" << "tblDriveBookKfz" << "KfzZeichen";
        QTest::newRow("destinations") << "qryReiseziel" << "tblReiseziel" << "Titel";
    }
    void listsSortGerman()
    {
        QFETCH(QString, query);
        QFETCH(QString, table);
        QFETCH(QString, field);
        const QString path = m_dir.filePath(QStringLiteral("lists-%1.mdb").arg(QTest::currentDataTag()));
        schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)));
        db::Database d = db::OpenDatabase(path);
        // Sorted by bytes these would come out as Abel, Zander, von Bülow, ärger: capitals first,
        // then small letters, then the umlaut. The insertion order differs from that and from the
        // expected order.
        const QStringList names{"Zander", "ärger", "Abel", "von Bülow"};
        for (const QString& name : names)
            d.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES ('%3')").arg(table, field, name));
        QStringList listed;
        for (db::Recordset rs = d.OpenRecordset(query, db::dbOpenSnapshot); !rs.IsEOF(); rs.MoveNext()) {
            // Rows that the steps themselves may have put into the table are passed over, so only
            // the four names are compared.
            if (names.contains(rs.value(field).toString()))
                listed << rs.value(field).toString();
        }
        d.Close();
        QCOMPARE(listed, (QStringList{"Abel", "ärger", "von Bülow", "Zander"}));
    }

    // A later step changes a saved query by writing its block again: the
    // query is replaced whole, its view made anew, and views that read it
    // keep working.
    void laterStepReplacesASavedQuery()
    {
        writeFile(m_steps + "/steps.list", "1 one.sql\n2 two.sql more.sql\n3 three.sql\n");
        writeFile(m_steps + "/more.sql",
                  "CREATE VIEW vKontoNamen AS SELECT Konto FROM qryKonten;\n"
                  "-- @query qryKontoNachID\n"
                  "-- @params SelectedParameterID Long\n"
                  "SELECT KontoID AS KontoID, Konto AS Konto FROM tblKonto WHERE KontoID = :SelectedParameterID;\n");
        // The new qryKonten block leaves out the @main line of step 1, so an empty main table
        // afterwards shows that the old entry was replaced whole and not merged. The other query
        // gains types and turns "=" into ">=".
        writeFile(m_steps + "/three.sql",
                  "-- @query qryKonten\n"
                  "SELECT KontoID AS KontoID, Konto AS Konto FROM tblKonto ORDER BY Konto COLLATE DE DESC;\n"
                  "-- @query qryKontoNachID\n"
                  "-- @params SelectedParameterID Long\n"
                  "-- @types Konto Memo\n"
                  "SELECT KontoID AS KontoID, Konto AS Konto FROM tblKonto WHERE KontoID >= :SelectedParameterID;\n");
        const schema::Steps steps = schema::Steps::Load(m_steps);
        const QString path = m_dir.filePath("replaced.mdb");
        schema::CreateDatabaseFromSteps(path, steps, 2);
        {
            db::Database d = db::OpenDatabase(path);
            d.Execute("INSERT INTO tblKonto (Konto) VALUES ('Ärger')");
            d.Close();
        }
        QCOMPARE(schema::UpgradeDatabase(path, steps), schema::UpgradeResult::Upgraded);
        const QString fresh = m_dir.filePath("replaced-fresh.mdb");
        schema::CreateDatabaseFromSteps(fresh, steps);
        QCOMPARE(catalogue(path), catalogue(fresh));

        db::Database d = db::OpenDatabase(path);
        const db::QueryDef konten = d.QueryDefs("qryKonten");
        QVERIFY(konten.SQL().contains("DESC"));
        QCOMPARE(konten.MainTable(), QString());
        // Descending German order puts G before Ä, which sorts as A. By bytes Ä is greater than
        // any ASCII letter, so a descending sort without the collation would list "Ärger" first.
        QCOMPARE(column(d, "SELECT Konto FROM qryKonten"), (QStringList{"Giro; privat", "Ärger"}));
        QCOMPARE(column(d, "SELECT Konto FROM vKontoNamen"), (QStringList{"Giro; privat", "Ärger"}));
        db::QueryDef byId = d.QueryDefs("qryKontoNachID");
        QCOMPARE(byId.ColumnTypes(), QStringLiteral("Konto Memo"));
        byId.Parameters("SelectedParameterID") = 1;
        db::Recordset rs = byId.OpenRecordset(db::dbOpenSnapshot);
        // Both accounts have a number of at least 1. The query as step 2 left it compared with "="
        // and would deliver one record.
        QCOMPARE(rs.RecordCount(), 2);
        rs.Close();
        d.Close();
    }

    void upgradeKeepsDataAndBacksUp()
    {
        const schema::Steps steps = schema::Steps::Load(m_steps);
        QCOMPARE(steps.LatestVersion(), 2);
        const QString path = m_dir.filePath("up.mdb");
        schema::CreateDatabaseFromSteps(path, steps, 1);
        {
            db::Database d = db::OpenDatabase(path);
            d.Execute("INSERT INTO tblKonto (Konto) VALUES ('Sparbuch')");
            d.Close();
        }
        QCOMPARE(schema::UpgradeDatabase(path, steps), schema::UpgradeResult::Upgraded);
        QVERIFY(QFile::exists(path + ".bak-1"));
        // The backup holds the account of step 1 and "Sparbuch", the state right before the
        // upgrade. The upgraded file must hold the same two.
        QCOMPARE(countRows(path + ".bak-1", "tblKonto"), 2);
        QCOMPARE(countRows(path, "tblKonto"), 2);

        const QString fresh = m_dir.filePath("fresh2.mdb");
        schema::CreateDatabaseFromSteps(fresh, steps);
        QCOMPARE(describe(path), describe(fresh));

        // The trigger of step 2 works, including the ';' inside its body.
        db::Database d = db::OpenDatabase(path);
        d.Execute("INSERT INTO tblKonto (Konto) VALUES ('Depot')");
        db::Recordset log = d.OpenRecordset("tblLog");
        // The log's first record is the one for "Depot": the two older accounts were inserted
        // before the trigger existed, so nothing was logged for them.
        QCOMPARE(log.value("Was").toString(), QStringLiteral("neu; Depot"));
        db::QueryDef q = d.QueryDefs("qryKontoNachID");
        q.Parameters("SelectedParameterID") = 1;
        QCOMPARE(q.OpenRecordset().value("Konto").toString(), QStringLiteral("Giro; privat"));
        d.Close();

        // A second run finds no step left, and so makes no backup either.
        QCOMPARE(schema::UpgradeDatabase(path, steps), schema::UpgradeResult::UpToDate);
        QVERIFY(!QFile::exists(path + ".bak-2"));
    }

    void ensureNeverOverwritesAFilledDatabase()
    {
        const schema::Steps steps = schema::Steps::Load(m_steps);
        const QString path = m_dir.filePath("filled.mdb");
        schema::EnsureDatabase(path, steps);
        {
            db::Database d = db::OpenDatabase(path);
            d.Execute("INSERT INTO tblKonto (Konto) VALUES ('Bargeld')");
            d.Close();
        }
        // The first call creates the missing file, the second must leave it alone. A rebuilt file
        // would hold only the account of step 1, so the count of 2 below tells the two cases
        // apart.
        QCOMPARE(schema::EnsureDatabase(path, steps), schema::UpgradeResult::UpToDate);
        QCOMPARE(countRows(path, "tblKonto"), 2);
    }

    void newerDatabaseIsRefusedUntouched()
    {
        const schema::Steps steps = schema::Steps::Load(m_steps);
        // The folder name contains "%1" so that a message put together by filling placeholders one
        // after another would garble the path. The text expected below must show it unchanged.
        QVERIFY(QDir().mkpath(m_dir.filePath("Haus %1")));
        const QString path = m_dir.filePath("Haus %1/newer.mdb");
        schema::CreateDatabaseFromSteps(path, steps);
        {
            db::Database d = db::OpenDatabase(path);
            // The step number is kept in SQLite's user_version, so 9 poses as a later program's
            // file. The list is then cut down to one step, which gives the "Stand 1" in the
            // message.
            d.Execute("PRAGMA user_version = 9");
            d.Close();
        }
        writeFile(m_steps + "/steps.list", "1 one.sql\n");
        const schema::Steps older = schema::Steps::Load(m_steps);
        try {
            schema::UpgradeDatabase(path, older);
            QFAIL("a newer database was accepted");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 3343);
            QCOMPARE(e.text(), "Die Datenbank '" + path + "' wurde von einer neueren Programmversion angelegt "
                               "(Stand 9, dieses Programm kennt Stand 1) und kann nicht geöffnet werden.");
        }
        QVERIFY(!QFile::exists(path + ".bak-9"));
        // tblLog comes from step 2, which the shortened list doesn't know. That it is still there
        // and empty shows that the refusal left the file's contents alone.
        QCOMPARE(countRows(path, "tblLog"), 0);
    }

    void failedStepLeavesThePreviousStep()
    {
        // two.sql and the first statement here succeed before the second one fails. As they all
        // belong to step 2, neither tblLog nor tblHalb may remain, and the version must still be
        // 1.
        writeFile(m_steps + "/more.sql", "CREATE TABLE tblHalb (ID INTEGER PRIMARY KEY);\nSELEKT kaputt;\n");
        const schema::Steps steps = schema::Steps::Load(m_steps);
        const QString path = m_dir.filePath("broken.mdb");
        schema::CreateDatabaseFromSteps(path, steps, 1);
        QVERIFY_THROWS_EXCEPTION(AppError, schema::UpgradeDatabase(path, steps));
        db::Database d = db::OpenDatabase(path);
        QCOMPARE(schema::DatabaseVersion(d), 1);
        QVERIFY(!d.TableDefs().Names().contains("tblHalb"));
        QVERIFY(!d.TableDefs().Names().contains("tblLog"));
        d.Close();
    }

    // Every failed attempt from the same step used to leave one more full
    // copy; there is one per step, and a later attempt replaces it.
    void failedUpgradesKeepOneBackupPerStep()
    {
        // The good text is read first, so it can be put back once the failing attempts are done.
        QFile more(m_steps + "/more.sql");
        QVERIFY(more.open(QIODevice::ReadOnly));
        const QByteArray good = more.readAll();
        more.close();
        writeFile(m_steps + "/more.sql", "SELEKT kaputt;\n");
        const QString path = m_dir.filePath("retry.mdb");
        schema::CreateDatabaseFromSteps(path, schema::Steps::Load(m_steps), 1);
        for (int attempt = 0; attempt < 3; ++attempt)
            QVERIFY_THROWS_EXCEPTION(AppError, schema::UpgradeDatabase(path, schema::Steps::Load(m_steps)));
        QCOMPARE(backups(m_dir.path(), "retry.mdb"), QStringList{"retry.mdb.bak-1"});
        {
            db::Database d = db::OpenDatabase(path);
            // This row tells the copies apart: the backup of the failed attempts counts 1 account,
            // the one made by the attempt that succeeds counts 2.
            d.Execute("INSERT INTO tblKonto (Konto) VALUES ('Sparbuch')");
        }
        writeFile(m_steps + "/more.sql", good);
        QCOMPARE(schema::UpgradeDatabase(path, schema::Steps::Load(m_steps)), schema::UpgradeResult::Upgraded);
        QCOMPARE(backups(m_dir.path(), "retry.mdb"), QStringList{"retry.mdb.bak-1"});
        QCOMPARE(countRows(path + ".bak-1", "tblKonto"), 2);
    }

    // Without room for the copy nothing is copied or changed, and the
    // message says so in German; a disk that fills while copying leaves no
    // partial copy and is not taken for a damaged file.
    void backupNeedsRoom()
    {
        const schema::Steps steps = schema::Steps::Load(m_steps);
        QVERIFY(QDir().mkpath(m_dir.filePath("Platz %1")));
        const QString path = m_dir.filePath("Platz %1/voll.mdb");
        schema::CreateDatabaseFromSteps(path, steps, 1);
        {
            // 300 KB appear in the message as 0 MB, as the free side is cut down to whole
            // megabytes. The need is a small file plus the reserve of 1 MB, taken up to 2 MB.
            const FreeSpace tight(300 * 1024);
            try {
                schema::UpgradeDatabase(path, steps);
                QFAIL("upgraded without room for the backup");
            } catch (const AppError& e) {
                QCOMPARE(e.number(), 3026);
                QCOMPARE(e.text(), "Für die Sicherungskopie der Datenbank '" + path
                                       + "' ist auf dem Datenträger nicht genügend Platz frei (benötigt: 2 MB, frei: 0 MB).");
            }
        }
        {
            FaultyDisk disk;
            // No free space is faked in this block, so the check beforehand passes and the copy
            // itself runs into the full disk. Only files with ".bak-" in their name are affected.
            disk.failWrites(".bak-", SQLITE_FULL);
            try {
                schema::UpgradeDatabase(path, steps);
                QFAIL("upgraded without a backup");
            } catch (const AppError& e) {
                QCOMPARE(e.number(), 3026);
                QVERIFY2(e.text().endsWith("' ist voll. Bitte schaffen Sie dort Platz."), qPrintable(e.text()));
            }
        }
        QCOMPARE(backups(m_dir.filePath("Platz %1"), "voll.mdb"), QStringList());
        db::Database d = db::OpenDatabase(path);
        QCOMPARE(schema::DatabaseVersion(d), 1);
        d.Close();

        // That is one tebibyte. The cast comes first because shifting a plain int by 40 would be
        // undefined.
        const FreeSpace ample(qint64(1) << 40);
        QCOMPARE(schema::UpgradeDatabase(path, steps), schema::UpgradeResult::Upgraded);
        QCOMPARE(backups(m_dir.filePath("Platz %1"), "voll.mdb"), QStringList{"voll.mdb.bak-1"});
    }

    // Room is reserved for what the steps write besides the copy: an index
    // over a filled table needs its size for the journal and as much again
    // for the file's growth. Without it the upgrade is refused before the
    // step, with room for it the step runs.
    void upgradeNeedsRoomForItsSteps_data()
    {
        QTest::addColumn<qint64>("roomBesideCopy");
        QTest::addColumn<bool>("upgraded");
        QTest::newRow("room for the copy only") << qint64(0) << false;
        QTest::newRow("room for copy and step") << qint64(16) * 1024 * 1024 << true;
    }
    void upgradeNeedsRoomForItsSteps()
    {
        QFETCH(qint64, roomBesideCopy);
        QFETCH(bool, upgraded);
        writeFile(m_steps + "/steps.list", "1 one.sql\n2 index.sql\n");
        writeFile(m_steps + "/index.sql", "CREATE INDEX idx_tblKonto_Konto ON tblKonto (Konto);\n");
        const schema::Steps steps = schema::Steps::Load(m_steps);
        const QString path = m_dir.filePath(QStringLiteral("index-%1.mdb").arg(QTest::currentDataTag()).replace(' ', '-'));
        schema::CreateDatabaseFromSteps(path, steps, 1);
        {
            // 20,000 accounts of 200 characters: an index of about 4 MB.
            db::Database d = db::OpenDatabase(path);
            // The printf pads the counter with zeros to 200 digits, so all values differ and have
            // full length: 20,000 times 200 is 4,000,000 bytes, which the index stores a second
            // time.
            d.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                      "INSERT INTO tblKonto (Konto) SELECT printf('%0200d', i) FROM n");
            d.Close();
        }
        // The same sum as the room needed for the copy: file, journal and 1 MB. A journal file
        // that doesn't exist counts as size 0. It is taken before the upgrade, which changes these
        // sizes.
        const qint64 copy = QFileInfo(path).size() + QFileInfo(path + "-wal").size() + 1024 * 1024;
        // With 0 added the free space is exactly enough for the copy, so a refusal can only come
        // from the step's own need. The 16 MB of the other row lie well above the roughly 8 MB
        // that journal and growth take together.
        const FreeSpace space(copy + roomBesideCopy);
        if (upgraded) {
            QCOMPARE(schema::UpgradeDatabase(path, steps), schema::UpgradeResult::Upgraded);
            return;
        }
        try {
            schema::UpgradeDatabase(path, steps);
            QFAIL("upgraded without room for the step");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 3026);
            const QRegularExpression text("^Für die Sicherungskopie und die Umstellung der Datenbank '(.*)' ist auf dem "
                                          "Datenträger nicht genügend Platz frei \\(benötigt: (\\d+) MB, frei: (\\d+) MB\\)\\.$");
            // The numbers are captured instead of compared as fixed text because the file's exact
            // size isn't known in advance. The free amount is copy cut down to whole megabytes,
            // and the required amount must exceed the copy by at least 8 MB, twice the size of the
            // index.
            const QRegularExpressionMatch m = text.match(e.text());
            QVERIFY2(m.hasMatch(), qPrintable(e.text()));
            QCOMPARE(m.captured(1), path);
            QCOMPARE(m.captured(3).toLongLong(), copy / (1024 * 1024));
            QVERIFY2(m.captured(2).toLongLong() * 1024 * 1024 >= copy + 8 * 1024 * 1024, qPrintable(e.text()));
        }
        // The refusal comes before anything is copied, so there is no backup to clean up.
        QCOMPARE(backups(m_dir.path(), QFileInfo(path).fileName()), QStringList());
        db::Database d = db::OpenDatabase(path);
        QCOMPARE(schema::DatabaseVersion(d), 1);
        d.Close();
    }

    // The step keeps nothing before the backup is in place: a folder named
    // as the backup takes the copy's place, the rename fails, and the step
    // is refused with the database at its step and no backup missing.
    void stepWaitsForTheBackupInPlace()
    {
        const schema::Steps steps = schema::Steps::Load(m_steps);
        const QString path = m_dir.filePath("im-weg.mdb");
        schema::CreateDatabaseFromSteps(path, steps, 1);
        // A file can't be renamed onto an existing folder, so the copy can be written but not put
        // in its place.
        QVERIFY(QDir().mkpath(path + ".bak-1"));
        try {
            schema::UpgradeDatabase(path, steps);
            QFAIL("a step was kept without its backup");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 3043);
            QVERIFY2(e.text().contains(path + ".bak-1"), qPrintable(e.text()));
        }
        {
            db::Database d = db::OpenDatabase(path);
            QCOMPARE(schema::DatabaseVersion(d), 1);
            QVERIFY(!d.TableDefs().Names().contains("tblLog"));
            d.Close();
        }
        QVERIFY(QFileInfo(path + ".bak-1").isDir());
        // The folder in the way is left untouched, and the copy's working file doesn't stay
        // behind.
        QVERIFY(!QFile::exists(path + ".bak-1.neu"));
        QVERIFY(QDir(path + ".bak-1").removeRecursively());
        QCOMPARE(schema::UpgradeDatabase(path, steps), schema::UpgradeResult::Upgraded);
        // Once the folder is gone the same upgrade succeeds. Its backup holds the single account
        // of step 1.
        QCOMPARE(countRows(path + ".bak-1", "tblKonto"), 1);
        QCOMPARE(plainSqliteProblems(path + ".bak-1"), QString());
    }

    // A step that fails for lack of room (an index on a full disk) leaves a
    // complete backup of the same step behind. The next attempt replaces
    // it, so its room counts as free: with that room the upgrade goes on
    // and keeps one backup, the new one; without enough even so, it is
    // refused and the earlier backup stays.
    void backupRoomCountsTheBackupItReplaces_data()
    {
        QTest::addColumn<bool>("roomWithIt");
        QTest::newRow("room with the earlier backup's") << true;
        QTest::newRow("no room even so") << false;
    }
    void backupRoomCountsTheBackupItReplaces()
    {
        QFETCH(bool, roomWithIt);
        const schema::Steps steps = schema::Steps::Load(m_steps);
        const QString name = QStringLiteral("eng-%1.mdb").arg(QTest::currentDataTag()).replace(' ', '-');
        const QString path = m_dir.filePath(name);
        schema::CreateDatabaseFromSteps(path, steps, 1);
        {
            FaultyDisk disk;
            // Only the database's own journal refuses writes. The backup, written under another
            // name, is completed first, and then the step fails for lack of room.
            disk.failWrites(name + "-wal", SQLITE_FULL);
            try {
                schema::UpgradeDatabase(path, steps);
                QFAIL("a step was applied on a full disk");
            } catch (const AppError& e) {
                QCOMPARE(e.number(), 3026);
            }
        }
        QCOMPARE(backups(m_dir.path(), name), QStringList{name + ".bak-1"});
        // The size is taken now, since a later attempt may replace this backup.
        const qint64 earlier = QFileInfo(path + ".bak-1").size();
        {
            db::Database d = db::OpenDatabase(path);
            d.Execute("INSERT INTO tblKonto (Konto) VALUES ('Sparbuch')");
            d.Close();
        }
        // What the copy needs: the file, its journal and a reserve of 1 MB.
        const qint64 needed = QFileInfo(path).size() + QFileInfo(path + "-wal").size() + 1024 * 1024;
        // Tests the exact boundary. With the earlier backup's size counted as free, the first case
        // has precisely the bytes needed and goes ahead; the second has one byte less and is
        // refused.
        const FreeSpace space(needed - (roomWithIt ? earlier : earlier + 1));
        if (roomWithIt) {
            QCOMPARE(schema::UpgradeDatabase(path, steps), schema::UpgradeResult::Upgraded);
            QCOMPARE(backups(m_dir.path(), name), QStringList{name + ".bak-1"});
            QCOMPARE(countRows(path + ".bak-1", "tblKonto"), 2);
        } else {
            try {
                schema::UpgradeDatabase(path, steps);
                QFAIL("upgraded without room for the backup");
            } catch (const AppError& e) {
                QCOMPARE(e.number(), 3026);
                QVERIFY2(e.text().contains("nicht genügend Platz frei"), qPrintable(e.text()));
            }
            QCOMPARE(backups(m_dir.path(), name), QStringList{name + ".bak-1"});
            // A count of 1 shows the earlier backup as it was, from before "Sparbuch" was added; a
            // new copy would count 2.
            QCOMPARE(countRows(path + ".bak-1", "tblKonto"), 1);
            db::Database d = db::OpenDatabase(path);
            QCOMPARE(schema::DatabaseVersion(d), 1);
            d.Close();
        }
    }

    // The backup is a copy of the file's bytes while nobody writes: the
    // journal folded in first, so what was committed and still waits in the
    // journal is in the copy too.
    void backupHoldsWhatWaitsInTheJournal()
    {
        const schema::Steps steps = schema::Steps::Load(m_steps);
        const QString path = m_dir.filePath("journal.mdb");
        schema::CreateDatabaseFromSteps(path, steps, 1);
        db::Database d = db::OpenDatabase(path);
        d.Execute("INSERT INTO tblKonto (Konto) VALUES ('Sparbuch')");
        // The connection is kept open on purpose, because closing the last one would fold the
        // journal into the file. A journal with content shows that "Sparbuch" is still waiting
        // there when the upgrade starts; copying the main file alone would give a backup with 1
        // account.
        QVERIFY(QFileInfo(path + "-wal").size() > 0);
        QCOMPARE(schema::UpgradeDatabase(path, steps), schema::UpgradeResult::Upgraded);
        d.Close();
        QCOMPARE(countRows(path + ".bak-1", "tblKonto"), 2);
        QCOMPARE(plainSqliteProblems(path + ".bak-1"), QString());
    }

    void badStepListsAreRefused_data()
    {
        // The steps must be numbered without a gap, name at least one file and start with a
        // number; each row breaks one of these rules.
        QTest::addColumn<QByteArray>("list");
        QTest::newRow("gap") << QByteArray("1 one.sql\n3 two.sql\n");
        QTest::newRow("no file") << QByteArray("1\n");
        QTest::newRow("not a number") << QByteArray("eins one.sql\n");
    }
    void badStepListsAreRefused()
    {
        QFETCH(QByteArray, list);
        writeFile(m_steps + "/steps.list", list);
        try {
            // The list is refused on loading, before a database comes into play.
            schema::Steps::Load(m_steps);
            QFAIL("accepted");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 3049);
        }
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The generated moc file is
// included below because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_schema)
#include "tst_schema.moc"
