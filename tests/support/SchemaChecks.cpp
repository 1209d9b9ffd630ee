/*
 * Data-driven checks of the shipped schema. Each _data function declares its columns and runs an
 * add hook through added(); the hook calls the Row helpers, and when no row comes of it the test
 * is skipped. Qt Test then runs the check once per row, with init() opening a new copy of the
 * database before each, so rows may change data freely. Checks that need records call Fill()
 * first. A Row helper must stream its values in the order and with the types its _data function
 * declares.
 */
#include "SchemaChecks.h"

#include "DbTestHelpers.h"
#include "ProgramDatabase.h"

#include "platform/AppError.h"
#include "platform/db/Sql.h"

#include <QSet>
#include <QtTest>

namespace {

const QString kNew = QStringLiteral("Neueintrag");
const QString kChanged = QStringLiteral("Geändert");
int rowsAdded = 0;   // by the data function running now

} // namespace

void SchemaChecks::LookupRow(const QString& table, const QString& text, const QString& key, int size)
{
    ++rowsAdded;
    QTest::newRow(qPrintable(table)) << table << text << key << size;
}

void SchemaChecks::ColumnsRow(const QString& query, const QVariantMap& params, const QStringList& columns)
{
    ++rowsAdded;
    QTest::newRow(qPrintable(query)) << query << params << columns;
}

void SchemaChecks::TypeRow(const char* tag, const QString& query, const QString& column, db::FieldType type)
{
    ++rowsAdded;
    // Passed as an int because the "type" column is declared as int; columnTypes() casts the
    // actual type the same way.
    QTest::newRow(tag) << query << column << int(type);
}

void SchemaChecks::EditRow(const QString& tag, const QString& query, const QVariantMap& params, const QString& table,
                           const QString& key, const QString& field, const QVariantMap& presets)
{
    ++rowsAdded;
    QTest::newRow(qPrintable(tag)) << query << params << table << key << field << presets;
}

void SchemaChecks::ReadOnlyRow(const char* tag, const QString& query, const QString& field, const QVariantMap& params)
{
    ++rowsAdded;
    QTest::newRow(tag) << query << params << field;
}

void SchemaChecks::SelectionRow(const char* tag, const QString& query, const QVariantMap& params,
                                const QString& field, const QStringList& values)
{
    ++rowsAdded;
    QTest::newRow(tag) << query << params << field << values;
}

void SchemaChecks::SeedRow(const char* tag, const QString& sql, const QStringList& values)
{
    ++rowsAdded;
    QTest::newRow(tag) << sql << values;
}

// Counts what the Row helpers add. A hook that called QTest::newRow itself would go uncounted, and
// its test would be skipped.
bool SchemaChecks::added(void (SchemaChecks::*add)())
{
    // The counter is shared by all the data functions, so rows of the one before must not count
    // here.
    rowsAdded = 0;
    (this->*add)();
    return rowsAdded > 0;
}

// The whole shipped schema must apply before anything here means much.
void SchemaChecks::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The first copy in the program also builds the master. A schema that doesn't apply fails
    // here, and none of the checks run.
    QVERIFY(CopyProgramDatabase(m_dir.filePath(QStringLiteral("first.mdb"))));
}

void SchemaChecks::init()
{
    TestCase::init();
    // A new name for each run, vl8-1.mdb, then vl8-2.mdb, so no run meets the file of another.
    const QString path = m_dir.filePath(QStringLiteral("vl8-%1.mdb").arg(++m_copies));
    QVERIFY(CopyProgramDatabase(path));
    m_db = db::OpenDatabase(path);
}

void SchemaChecks::cleanup()
{
    if (m_db)
        m_db.Close();
}

// The value is quoted as text, while table and field go into the statement as they are and must be
// plain names.
int SchemaChecks::rowsWith(const QString& table, const QString& field, const QString& value) const
{
    return SqlScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3")
                               .arg(table, field, db::sql::QuoteText(value)))
        .toInt();
}

void SchemaChecks::tablesExist()
{
    const QStringList names = m_db.TableDefs().Names();
    for (const QString& table : Tables()) {
        QVERIFY2(names.contains(table, Qt::CaseInsensitive), qPrintable(table));
        // Being listed is not enough: the definition must also load without an error. ErrorOf
        // gives 0 when none was raised.
        QVERIFY2(ErrorOf([&] { m_db.TableDefs(table); }) == 0, qPrintable(table));
    }
}

void SchemaChecks::lookupTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("size");
    if (!added(&SchemaChecks::addLookupTables))
        QSKIP("none in this area");
}

// The table editor shows a lookup's first field and adds rows with only that
// field set: "Neueintrag" for text, "0" for amounts.
void SchemaChecks::lookupTables()
{
    QFETCH(QString, table);
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(int, size);
    if (!m_db.TableDefs().Names().contains(table, Qt::CaseInsensitive))
        QFAIL(qPrintable(QStringLiteral("missing lookup table ") + table));
    // Positions matter here: the text or amount comes first and the automatic key second.
    const QList<db::FieldDef> fields = m_db.TableDefs(table).Fields();
    QVERIFY(fields.size() >= 2);
    QCOMPARE(fields.at(0).Name.toLower(), text.toLower());
    QVERIFY2(fields.at(1).Attributes & db::dbAutoIncrField, "the key comes second");
    // An empty key in the data row means its name is not checked.
    if (!key.isEmpty())
        QCOMPARE(fields.at(1).Name.toLower(), key.toLower());
    const bool isText = fields.at(0).Type == db::dbText;
    QVERIFY2(!isText || fields.at(0).Size > 0, "text field without a size");

    db::Recordset rs = m_db.OpenRecordset(table);
    // Compared exactly, unlike the definition's name above, where case is ignored.
    QCOMPARE(rs.Fields(0).Name(), text);
    if (size > 0)
        QCOMPARE(rs.Fields(0).Size(), size);
    const QString entry = isText ? kNew : QStringLiteral("0");
    // Counted beforehand because a table may ship with rows, even with one equal to the entry: 7
    // rows with 1 match must become 9 with 3.
    const qint64 before = rs.RecordCount();
    const int sameBefore = rowsWith(table, text, entry);
    for (int i = 0; i < 2; ++i) {   // names may repeat
        rs.AddNew();
        rs.setValue(0, entry);
        rs.Update();
    }
    // Moves to the row just added before reading it back.
    rs.setBookmark(rs.LastModified());
    QCOMPARE(rs.value(text).toString(), entry);
    // A newly opened set counts what reached the table, not what rs believes it holds.
    QCOMPARE(m_db.OpenRecordset(table).RecordCount(), before + 2);
    QCOMPARE(rowsWith(table, text, entry), sameBefore + 2);
    // The same as a statement, as the import writes rows.
    QCOMPARE(ErrorOf([&] {
                 // The quoted '0' must be accepted by text and amount fields alike, and
                 // dbFailOnError is passed so that a refused row shows as an error.
                 m_db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES ('0')").arg(table, text), db::dbFailOnError);
             }),
             0);
}

void SchemaChecks::queryColumns_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<QStringList>("columns");
    if (!added(&SchemaChecks::addQueryColumns))
        QSKIP("none in this area");
}

// Every saved query opens by name with the parameter values the forms pass
// (as text, as typed) and delivers the columns its readers name.
void SchemaChecks::queryColumns()
{
    QFETCH(QString, query);
    QFETCH(QVariantMap, params);
    QFETCH(QStringList, columns);
    Fill();
    // Declared outside the lambda, as the set is still needed after ErrorOf has returned.
    db::Recordset rs;
    QCOMPARE(ErrorOf([&] { rs = OpenQuery(m_db, query, params); }), 0);
    const QStringList names = FieldNames(rs);
    QStringList lower;
    for (const QString& name : names)
        lower << name.toLower();
    // No two columns may differ by case alone: "Name" and "NAME" leave one entry in the set
    // against two names, and the check fails.
    QCOMPARE(QSet<QString>(lower.begin(), lower.end()).size(), names.size());
    for (const QString& c : columns) {
        // The name must occur once regardless of case; the exact spelling counts just where
        // ColumnsAsSpelled() asks for it.
        QVERIFY2(lower.count(c.toLower()) == 1, qPrintable(c + " in " + names.join(',')));
        QVERIFY2(!ColumnsAsSpelled() || names.contains(c), qPrintable(c + " spelled otherwise"));
        QVERIFY2(ErrorOf([&] { rs.Fields(c); }) == 0, qPrintable(c));
    }
}

void SchemaChecks::columnTypes_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("type");
    if (!added(&SchemaChecks::addColumnTypes))
        QSKIP("none in this area");
}

// What the grids format and the filter rows compare by.
void SchemaChecks::columnTypes()
{
    QFETCH(QString, query);
    QFETCH(QString, column);
    QFETCH(int, type);
    db::QueryDef q = m_db.QueryDefs(query);
    // Null will do for every parameter, since the column's type is read and no rows are looked at.
    for (int i = 0; i < q.ParameterCount(); ++i)
        q.Parameters(i) = QVariant();
    QCOMPARE(int(q.OpenRecordset().Fields(column).Type()), type);
}

void SchemaChecks::editableQueries_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariantMap>("presets");
    if (!added(&SchemaChecks::addEditableQueries))
        QSKIP("none in this area");
}

// Module forms and their lists work on these sets and on clones of them: a
// row added, changed and deleted through them reaches the base table.
void SchemaChecks::editableQueries()
{
    QFETCH(QString, query);
    QFETCH(QVariantMap, params);
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, field);
    QFETCH(QVariantMap, presets);
    Fill();
    // Each pass deletes the row it added, so the clone starts from the same records as the set
    // itself.
    for (const bool clone : {false, true}) {
        db::Recordset rs = OpenQuery(m_db, query, params);
        if (clone)
            rs = rs.Clone();
        QVERIFY(rs.Updatable());
        rs.AddNew();
        // Presets fill the other fields the new row needs. The tested field is set after them, so
        // it wins if a preset names it too.
        for (auto it = presets.cbegin(); it != presets.cend(); ++it)
            rs.setValue(it.key(), it.value());
        rs.setValue(field, kNew);
        rs.Update();
        rs.setBookmark(rs.LastModified());
        // The key is assigned by the database; reading it through the set shows that the set
        // learns of it, and it finds the row in the base table below.
        const qint64 id = rs.value(key).toLongLong();
        QVERIFY(id > 0);
        const QString where = QStringLiteral(" FROM %1 WHERE %2 = %3").arg(table, key).arg(id);
        // Read with a statement on the base table, so a change held by the set alone would not
        // pass.
        QCOMPARE(SqlScalar(m_db, "SELECT " + field + where).toString(), kNew);
        // Exactly one, so neither the shipped rows nor those from Fill() may hold this text in the
        // field.
        QCOMPARE(rowsWith(table, field, kNew), 1);

        rs.Edit();
        rs.setValue(field, kChanged);
        rs.Update();
        QCOMPARE(SqlScalar(m_db, "SELECT " + field + where).toString(), kChanged);
        // None left with the old text shows that Edit changed the row and didn't add a second one.
        QCOMPARE(rowsWith(table, field, kNew), 0);
        QCOMPARE(rowsWith(table, field, kChanged), 1);

        // Goes back to the edited row, so that Delete can't hit another.
        rs.setBookmark(rs.LastModified());
        rs.Delete();
        QCOMPARE(SqlScalar(m_db, "SELECT COUNT(*)" + where).toInt(), 0);
        QCOMPARE(rowsWith(table, field, kChanged), 0);
    }
}

void SchemaChecks::readOnlyLookups_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<QString>("field");
    if (!added(&SchemaChecks::addReadOnlyLookups))
        QSKIP("none in this area");
}

// Names joined in from a lookup are shown, never written back.
void SchemaChecks::readOnlyLookups()
{
    QFETCH(QString, query);
    QFETCH(QVariantMap, params);
    QFETCH(QString, field);
    // Fill() isn't called, as the check concerns the field's properties and not its rows.
    const db::Recordset rs = OpenQuery(m_db, query, params);
    // The set as a whole must accept changes; otherwise a locked field would prove nothing about
    // the lookup.
    QVERIFY(rs.Updatable());
    QVERIFY(!rs.Fields(field).DataUpdatable());
}

void SchemaChecks::selections_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("values");
    if (!added(&SchemaChecks::addSelections))
        QSKIP("none in this area");
}

// What each selection finds in the area's records, in the query's order.
void SchemaChecks::selections()
{
    QFETCH(QString, query);
    QFETCH(QVariantMap, params);
    QFETCH(QString, field);
    QFETCH(QStringList, values);
    Fill();
    // Lists are compared in order, so the right rows in the wrong sequence fail as well.
    QCOMPARE(ColumnValues(OpenQuery(m_db, query, params), field), values);
}

void SchemaChecks::seeds_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("values");
    if (!added(&SchemaChecks::addSeeds))
        QSKIP("none in this area");
}

// Compares the first column of the statement's rows with the expected texts. Without Fill(), the
// tables hold what the schema steps put there.
void SchemaChecks::seeds()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, values);
    QStringList got;
    // IsEOF is tested before the first read, so a statement that finds nothing gives an empty
    // list.
    for (db::Recordset rs = m_db.OpenRecordset(sql, db::dbOpenSnapshot); !rs.IsEOF(); rs.MoveNext())
        got << rs.value(0).toString();
    QCOMPARE(got, values);
}
