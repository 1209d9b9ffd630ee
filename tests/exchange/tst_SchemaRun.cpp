/*
 * Runs schema imports end to end against a fixture's database and checks three results: the run's
 * status, its German protocol text and the rows in the target tables. An import test writes or
 * builds a source, saves which source table and fields feed which target, counts the target's
 * rows, runs RunSchemaImport and compares. The count must come before the run, because the tables
 * already hold rows and expectations are written as a difference. The text parser and the protocol
 * formatter are also tested directly, without a run. Functions ending in _data supply the cases
 * that the test of the same name fetches by column name.
 */
#include "ExchangeFixture.h"
#include "Suites.h"

#include "exchange/ImportSource.h"
#include "exchange/SchemaFile.h"
#include "exchange/SchemaRun.h"
#include "exchange/SourceTypes.h"

#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"

#include <QFile>
#include <QTest>

#include <shapefil.h>
#include <sqlite3.h>

using namespace exchange;

namespace {

// Three data rows below a header. The quoted semicolon in the second must stay part of the value,
// and the number 1 in the first collides with a key already in tblAnrede as soon as a test maps
// Nummer to AnredeID.
const QByteArray Salutations = "Anrede;Nummer\r\nDoktor;1\r\n\"Frau; Dr.\";77\r\nPater;78\r\n";

// Writes the text file and saves the schema that reads it into tblAnrede. The fields argument
// lists target=source pairs separated by commas: "Anrede=Anrede,AnredeID=Nummer" gives two pairs,
// the second filling AnredeID from the column Nummer.
void SaveSalutations(const ExchangeFixture& fx, const QString& fields)
{
    QList<FieldPair> pairs;
    for (const QString& item : fields.split(QLatin1Char(','), Qt::SkipEmptyParts))
        pairs << FieldPair(item.section(QLatin1Char('='), 0, 0), item.section(QLatin1Char('='), 1));
    fx.writeFile(QStringLiteral("anrede.csv"), Salutations);
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), TextType}, QStringLiteral("tblAnrede"),
                            QStringLiteral("Adressen"), QStringLiteral("anrede.csv"), pairs));
}

// A source whose table "Titel" breaks off after two rows, as a damaged
// file does; its other tables read to their end.
class BreakingSource : public ImportSource {
public:
    // The names match the source tables that failingTableLeavesNoneOfItsRows saves in its schema;
    // "Titel" stands between the two sound ones.
    QStringList Tables() const override { return {"Anreden", "Titel", "Arten"}; }
    QStringList Fields(const QString& table) const override
    {
        // Called for its check alone, its result unused: the field list is the same for each
        // table, but a name outside Tables() should not get one.
        CheckedTable(Tables(), table);
        return {QStringLiteral("Name")};
    }
    // Hands on up to three rows of one value, such as "Arten 1" to "Arten 3", and stops early when
    // the reader answers false. The value goes out without regard to the order of the fields asked
    // for, which is enough because there is just one field.
    void ReadRows(const QString& table, const QStringList& fields, const RowReader& reader) const override
    {
        const QString name = CheckedTable(Tables(), table);
        CheckedFields(Fields(name), fields, name);
        for (int i = 1; i <= 3; ++i) {
            // The exception comes only after rows 1 and 2 have gone to the reader, so the import
            // already holds rows of this table when it fails and has to take them back.
            if (name == QLatin1String("Titel") && i == 3)
                throw AppError(db::err::NotADatabase, QStringLiteral("Die Quelltabelle „Titel“ ist beschädigt."));
            if (!reader({QStringLiteral("%1 %2").arg(name).arg(i)}))
                return;
        }
    }
};

} // namespace

// Only Anrede is mapped, so the numbers in the file play no part and the 1 of "Doktor" meets no
// existing key: all three rows are stored.
void TestSchemaRun::textImport()
{
    ExchangeFixture fx;
    SaveSalutations(fx, QStringLiteral("Anrede=Anrede"));
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY(result.done);
    // The whole block is compared, including the blank after the count and the empty line that
    // closes it.
    QCOMPARE(result.protocol, QStringLiteral("Quelle: anrede.csv\r\nZiel: tblAnrede\r\n"
                                             "  Anzahl importierter Datensätze:   3 \r\n\r\n"));
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before + 3);
    // Finds a row only if the quotes were removed and the semicolon inside them did not split the
    // value.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblAnrede WHERE Anrede = 'Frau; Dr.'")).toInt(), 1);
}

// A test run goes through the rows and counts them as an import does, but under the word
// "getesteter" and without leaving any of them in the table.
void TestSchemaRun::testRunLeavesTargetUnchanged()
{
    ExchangeFixture fx;
    SaveSalutations(fx, QStringLiteral("Anrede=Anrede"));
    const qint64 rows = fx.count(QStringLiteral("tblAnrede"));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), true);
    QVERIFY(result.done);
    // Split at the line breaks, a block has the source at index 0, the target at 1 and the count
    // at 2; lines about single rows follow from 3.
    QCOMPARE(result.protocol.split(QStringLiteral("\r\n")).at(2), QStringLiteral("  Anzahl getesteter Datensätze:   3 "));
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), rows);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblAnrede WHERE Anrede = 'Pater'")).toInt(), 0);
}

// Here the numbers go into the key AnredeID. "Doktor" brings 1, which "Herr" already has, so that
// row is refused while 77 and 78 are stored: two imported, one rejected, and the run still counts
// as done.
void TestSchemaRun::rejectedRowsInProtocol()
{
    ExchangeFixture fx;
    SaveSalutations(fx, QStringLiteral("Anrede=Anrede,AnredeID=Nummer"));
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY(result.done);
    QCOMPARE(result.rejectedRows, 1);
    const QStringList lines = result.protocol.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.at(2), QStringLiteral("  Anzahl importierter Datensätze:   2 "));
    // Rows are numbered from 1 without the header line. Only the start is compared; the reason
    // after it is left open.
    QVERIFY2(lines.at(3).startsWith(QStringLiteral("  Datensatz 1 abgewiesen: ")), qPrintable(lines.at(3)));
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before + 2);
    // The refused row must not have replaced the one that holds its key.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Anrede FROM tblAnrede WHERE AnredeID = 1")).toString(), QStringLiteral("Herr"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Anrede FROM tblAnrede WHERE AnredeID = 78")).toString(), QStringLiteral("Pater"));
}

// Imports from a database file of the program's own engine. The schema header then names the file
// itself, not its folder, and the file must be the same byte for byte afterwards.
void TestSchemaRun::ownDatabaseReadOnly()
{
    ExchangeFixture fx;
    const QString sourcePath = fx.sourceFolder() + QStringLiteral("/alt.mdb");
    {
        // The block ends the source's connection before its bytes are taken, so that the snapshot
        // shows the finished file.
        db::Database source = db::CreateDatabase(sourcePath);
        source.Execute(QStringLiteral("CREATE TABLE Titel (Bezeichnung TEXT, Nr INTEGER)"));
        source.Execute(QStringLiteral("INSERT INTO Titel VALUES ('Prof.', 1), ('Dipl.-Ing.', 2)"));
        source.Close();
    }
    const QByteArray sourceBytes = FileBytes(sourcePath);
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {sourcePath, OwnDatabaseType}, QStringLiteral("tblTitel"),
                            QStringLiteral("Adressen"), QStringLiteral("Titel"), {FieldPair(QStringLiteral("Titel"), QStringLiteral("Bezeichnung"))}));
    const qint64 before = fx.count(QStringLiteral("tblTitel"));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(fx.count(QStringLiteral("tblTitel")), before + 2);
    // Compared after the import, this catches any write to the source, even one that leaves its
    // rows as they were.
    QCOMPARE(FileBytes(sourcePath), sourceBytes);
    // The table is asked for in lower case although it was created as "Titel"; the fields come in
    // the order of their declaration.
    QCOMPARE(OpenImportSource(OwnDatabaseType, sourcePath)->Fields(QStringLiteral("titel")),
             QStringList({QStringLiteral("Bezeichnung"), QStringLiteral("Nr")}));
}

// An import from the database it writes to is refused with a message of its own, and the table
// keeps its count.
void TestSchemaRun::programDatabaseAsSource()
{
    ExchangeFixture fx;
    // The "/./" makes the path differ as text from the plain one while naming the same file, so
    // comparing the two strings as they stand would not be enough to notice it.
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.programFolder() + QStringLiteral("/mdb/./vl8.mdb"), OwnDatabaseType},
                            QStringLiteral("tblAnrede"), QStringLiteral("Adressen"), QStringLiteral("tblAnrede"),
                            {FieldPair(QStringLiteral("Anrede"), QStringLiteral("Anrede"))}));
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY(!result.done);
    QCOMPARE(result.message, QStringLiteral("Die Programmdatenbank kann nicht ihre eigene Quelle sein."));
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before);
}

// Builds a dBase table of two records with shapelib. The key 93 is new and its row is stored; the
// key 1 belongs to "Herr" and its row is refused, hence one more row and one rejection.
void TestSchemaRun::dbaseImport()
{
    ExchangeFixture fx;
    const QString dbf = fx.sourceFolder() + QStringLiteral("/anrede.dbf");
    // Marks the table as code page 1252, in which the byte E4 written below is "ä"; the last check
    // expects "Gräfin" from it.
    DBFHandle h = DBFCreateEx(QFile::encodeName(dbf).constData(), "LDID/3");
    QVERIFY(h);
    DBFAddField(h, "ANREDE", FTString, 30, 0);
    DBFAddField(h, "NUMMER", FTInteger, 5, 0);
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the "f" of "fin" would become part of it.
    DBFWriteStringAttribute(h, 0, 0, "Gr\xe4""fin");
    DBFWriteIntegerAttribute(h, 0, 1, 93);
    DBFWriteStringAttribute(h, 1, 0, "Herr");
    DBFWriteIntegerAttribute(h, 1, 1, 1);
    // Must come before the import: shapelib completes the header and writes out the pending record
    // on closing.
    DBFClose(h);
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), QStringLiteral("Dbase IV;")}, QStringLiteral("tblAnrede"),
                            QStringLiteral("Adressen"), QStringLiteral("anrede.dbf"),
                            {FieldPair(QStringLiteral("Anrede"), QStringLiteral("ANREDE")),
                             FieldPair(QStringLiteral("AnredeID"), QStringLiteral("NUMMER"))}));
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(result.rejectedRows, 1);
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before + 1);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Anrede FROM tblAnrede WHERE AnredeID = 93")).toString(), QStringLiteral("Gräfin"));
}

void TestSchemaRun::cancelLeavesTargetUnchanged()
{
    ExchangeFixture fx;
    SaveSalutations(fx, QStringLiteral("Anrede=Anrede"));
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    // The callback answers whether to go on: true at 0 and 1 rows, false from 2. With three rows
    // in the file the run is therefore stopped before its end, and what it had read must not
    // remain.
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false, [](qint64 rows) { return rows < 2; });
    QVERIFY(!result.done);
    QCOMPARE(result.message, QStringLiteral("Der Import wurde abgebrochen; die Datenbank ist unverändert."));
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before);
}

// The three ways a run can end: committed, tested, cancelled. The numbers are wrapped in qint64
// because Qt Test wants each value in exactly its column's type; a bare 0 would be an int.
void TestSchemaRun::rowsStayInCacheUntilCommit_data()
{
    QTest::addColumn<bool>("testRun");
    QTest::addColumn<qint64>("cancelAt");   // 0: not cancelled
    QTest::newRow("import") << false << qint64(0);
    QTest::newRow("test run") << true << qint64(0);
    // 15,000 of the 20,000 rows, so the cancellation comes when much of the data is already
    // waiting in the cache.
    QTest::newRow("cancelled") << false << qint64(15000);
}

// The rows of an import (20,000 salutations, about 1 MB) wait in the
// connection's page cache for the commit instead of being written to the
// journal on the way; afterwards, committed, tested or cancelled, the
// connection has its small cache again.
void TestSchemaRun::rowsStayInCacheUntilCommit()
{
    QFETCH(bool, testRun);
    QFETCH(qint64, cancelAt);
    ExchangeFixture fx;
    QByteArray text("Anrede\r\n");
    for (int i = 1; i <= 20000; ++i)
        text += "Anrede Nummer " + QByteArray::number(i) + " mit Zusatz \xc3\xa4\xc3\xb6\xc3\xbc\r\n";
    fx.writeFile(QStringLiteral("anrede.csv"), text);
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), TextType}, QStringLiteral("tblAnrede"),
                            QStringLiteral("Adressen"), QStringLiteral("anrede.csv"),
                            {FieldPair(QStringLiteral("Anrede"), QStringLiteral("Anrede"))}));
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    // One connection serves the import and the measurements: SQLite keeps the cache size and the
    // spill counter per connection, so another one's figures would say nothing about this run.
    const db::Database database = fx.database();
    sqlite3* h = database.handle();
    // Returns the setting as SQLite gives it, pages if positive and KiB if negative; the test only
    // compares it before and after. Finalizing a null statement does nothing, so a failed prepare
    // needs no branch of its own.
    const auto cacheSize = [h] {
        sqlite3_stmt* st = nullptr;
        qint64 size = 0;
        if (sqlite3_prepare_v2(h, "PRAGMA cache_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            size = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return size;
    };
    const qint64 cache = cacheSize();
    int spilled = 0, most = 0;
    // The last argument 1 sets the counter back to zero, so that the reading after the run covers
    // the run alone and not the fixture's earlier work. SQLite counts here the changed pages it
    // had to write out in mid-transaction because the cache was full.
    sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_SPILL, &spilled, &most, 1);
    const RunResult result = RunSchemaImport(database, fx.schemaPath(), testRun,
                                             [cancelAt](qint64 rows) { return cancelAt == 0 || rows < cancelAt; });
    QCOMPARE(result.done, cancelAt == 0);
    sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_SPILL, &spilled, &most, 0);
    QCOMPARE(spilled, 0);
    QCOMPARE(cacheSize(), cache);
    // The condition takes in both testRun and cancelAt: with either set the table keeps its count,
    // otherwise it grows by 20,000.
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before + (testRun || cancelAt ? 0 : 20000));
}

// A table whose source breaks off midway leaves none of its rows behind and
// names the failure in its block; the tables before and after it are
// imported whole.
void TestSchemaRun::failingTableLeavesNoneOfItsRows()
{
    ExchangeFixture fx;
    // The header names a text folder, but no file is written there: the rows come from the
    // BreakingSource given to the run together with this same type and folder.
    const SchemaHeader header{fx.sourceFolder(), TextType};
    const QList<FieldPair> salutation{FieldPair(QStringLiteral("Anrede"), QStringLiteral("Name"))};
    QVERIFY(SaveSchemaTable(fx.schemaPath(), header, QStringLiteral("tblAnrede"), QStringLiteral("Adressen"),
                            QStringLiteral("Anreden"), salutation));
    QVERIFY(SaveSchemaTable(fx.schemaPath(), header, QStringLiteral("tblTitel"), QStringLiteral("Adressen"),
                            QStringLiteral("Titel"), {FieldPair(QStringLiteral("Titel"), QStringLiteral("Name"))}));
    QVERIFY(SaveSchemaTable(fx.schemaPath(), header, QStringLiteral("tblVersichArt"), QStringLiteral("Versicherungen"),
                            QStringLiteral("Arten"),
                            {FieldPair(QStringLiteral("Versicherungsart"), QStringLiteral("Name"))}));
    const qint64 salutations = fx.count(QStringLiteral("tblAnrede"));
    const qint64 titles = fx.count(QStringLiteral("tblTitel"));
    const qint64 kinds = fx.count(QStringLiteral("tblVersichArt"));
    const BreakingSource source;
    // The empty braces leave out the progress callback. The source is passed by address, so it has
    // to outlive the call.
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false, {},
                                             {TextType, fx.sourceFolder(), &source});
    // One failed table does not fail the run: done stays true, and the error is found only in the
    // protocol.
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), salutations + 3);
    QCOMPARE(fx.count(QStringLiteral("tblTitel")), titles);
    // The two rows read before the break would be "Titel 1" and "Titel 2"; this looks for them by
    // name, besides the unchanged count.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblTitel WHERE Titel LIKE 'Titel %'")).toInt(), 0);
    QCOMPARE(fx.count(QStringLiteral("tblVersichArt")), kinds + 3);
    // The failed table reports 0, not the 2 rows that had been read, and its error stands on a
    // line after the count. The blocks follow the order in which the tables were saved.
    QCOMPARE(result.protocol,
             QStringLiteral("Quelle: Anreden\r\nZiel: tblAnrede\r\n  Anzahl importierter Datensätze:   3 \r\n\r\n"
                            "Quelle: Titel\r\nZiel: tblTitel\r\n  Anzahl importierter Datensätze:   0 \r\n"
                            "  Fehler: Die Quelltabelle „Titel“ ist beschädigt.\r\n\r\n"
                            "Quelle: Arten\r\nZiel: tblVersichArt\r\n  Anzahl importierter Datensätze:   3 \r\n\r\n"));
}

// Each case gives raw bytes, the field names expected from the first line and the last row
// expected. The delimiter is not passed along; the parser has to find it in the text.
void TestSchemaRun::delimitedText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("lastRow");
    QTest::newRow("semicolon, crlf") << QByteArray("a;b\r\n1;2\r\n") << QStringList{"a", "b"} << QStringList{"1", "2"};
    QTest::newRow("comma, quoted comma") << QByteArray("a,b\n\"x,y\",2\n") << QStringList{"a", "b"} << QStringList{"x,y", "2"};
    // The last row has no line break after it and must still count.
    QTest::newRow("tab") << QByteArray("a\tb\nx\ty") << QStringList{"a", "b"} << QStringList{"x", "y"};
    // Inside quotes a doubled quote stands for one, and a line break belongs to the value instead
    // of ending the row.
    QTest::newRow("doubled quote, line break inside")
        << QByteArray("a;b\n\"sagt \"\"hallo\"\"\";\"zwei\nZeilen\"\n") << QStringList{"a", "b"}
        << QStringList{"sagt \"hallo\"", "zwei\nZeilen"};
    // The bytes DF and FC are no valid UTF-8 here, so the text has to be read as "ß" and "ü" of
    // the 8-bit code page.
    QTest::newRow("8-bit code page") << QByteArray("Stra\xdf" "e\nM\xfcller\n") << QStringList{"Straße"} << QStringList{"Müller"};
    // The three mark bytes must not end up in the first field's name.
    QTest::newRow("utf-8 with mark") << QByteArray("\xef\xbb\xbfStra\xc3\x9f" "e\nx\n") << QStringList{"Straße"} << QStringList{"x"};
    QTest::newRow("quoted value closing the text") << QByteArray("a\n\"zu\"") << QStringList{"a"} << QStringList{"zu"};
}

void TestSchemaRun::delimitedText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, lastRow);
    const TextTable table = ParseDelimitedText(bytes);
    QCOMPARE(table.fields, fields);
    // Guards the next line: last() may not be called on an empty list.
    QVERIFY(!table.rows.isEmpty());
    QCOMPARE(table.rows.last(), lastRow);
}

// The final argument chooses between "getesteter" and "importierter". A count of 0 is still
// written out, and 1234 appears without a thousands separator.
void TestSchemaRun::protocolBlock()
{
    QCOMPARE(ProtocolBlock(QStringLiteral("S"), QStringLiteral("T"), 0, true),
             QStringLiteral("Quelle: S\r\nZiel: T\r\n  Anzahl getesteter Datensätze:   0 \r\n\r\n"));
    QCOMPARE(ProtocolBlock(QStringLiteral("S"), QStringLiteral("T"), 1234, false),
             QStringLiteral("Quelle: S\r\nZiel: T\r\n  Anzahl importierter Datensätze:   1234 \r\n\r\n"));
}

// The rows go into the table in batches: a row the database refuses in the
// middle of one, and one whose value is no number, are each named with
// their own number, in the order of the rows, and every other row of their
// batches is stored.
void TestSchemaRun::refusedRowsInsideBatches()
{
    ExchangeFixture fx;
    QByteArray csv("Anrede;Nummer\r\n");
    // Row i normally gets the key 1000 + i, 1001 to 1700, away from the key 1. Rows 10 and 300 are
    // refused, which leaves 698 of 700.
    for (int i = 1; i <= 700; ++i) {
        const QByteArray number = i == 300 ? QByteArray("1")          // the key of "Herr", there already
                                  : i == 10 ? QByteArray("zehn")      // no number
                                  : i == 520 ? QByteArray("1010")     // row 10's key, which row 10 did not take
                                  : QByteArray::number(1000 + i);
        csv += "Titel " + QByteArray::number(i) + ";" + number + "\r\n";
    }
    fx.writeFile(QStringLiteral("anrede.csv"), csv);
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), TextType}, QStringLiteral("tblAnrede"), QStringLiteral("Adressen"),
                            QStringLiteral("anrede.csv"), {{"Anrede", "Anrede"}, {"AnredeID", "Nummer"}}));
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY(result.done);
    const QStringList lines = result.protocol.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.at(2), QStringLiteral("  Anzahl importierter Datensätze:   698 "));
    QCOMPARE(lines.at(3), QStringLiteral("  Datensatz 10 abgewiesen: „zehn“ im Feld „AnredeID“ ist keine Zahl."));
    QVERIFY2(lines.at(4).startsWith(QStringLiteral("  Datensatz 300 abgewiesen: ")), qPrintable(lines.at(4)));
    // The empty line that ends the block follows directly after two rejections, so row 520 was not
    // refused.
    QCOMPARE(lines.at(5), QString());
    QCOMPARE(result.rejectedRows, 2);
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before + 698);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Anrede FROM tblAnrede WHERE AnredeID = 1")).toString(), QStringLiteral("Herr"));
    // Rows 299 and 301 are the neighbours of the refused row 300; their presence shows that its
    // refusal cost no other row around it.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Anrede FROM tblAnrede WHERE AnredeID = 1299")).toString(), QStringLiteral("Titel 299"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Anrede FROM tblAnrede WHERE AnredeID = 1301")).toString(), QStringLiteral("Titel 301"));
    // Row 520 can hold 1010 only because the refused row 10 left nothing behind under that key.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Anrede FROM tblAnrede WHERE AnredeID = 1010")).toString(), QStringLiteral("Titel 520"));
}
