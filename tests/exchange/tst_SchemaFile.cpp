/*
 * Checks how schema files are written, read back and run as imports. SaveSchemaTable writes a
 * section per target table, ReadSchemaHeader and ReadSchemaSections return what was stored, and
 * RunSchemaImport applies a file to the fixture's database. Qt Test runs each _data function
 * before the test of the same name and then calls that test once per row. Each test that works on
 * files builds its own ExchangeFixture as a local, so no row sees what an earlier one wrote.
 */
#include "ExchangeFixture.h"
#include "Suites.h"

#include "exchange/SchemaFile.h"
#include "exchange/SchemaRun.h"
#include "exchange/SourceTypes.h"

#include <QRandomGenerator>
#include <QTest>

using namespace exchange;

namespace {

const SchemaHeader TextHeader(const ExchangeFixture& fx)
{
    // The source folder takes the place of a database for the text type, and a file in it, such as
    // a.csv, is named as the source table.
    return {fx.sourceFolder(), TextType};
}

// Turns "target=source" items parted by semicolons into field pairs. An empty text gives an empty
// list, and a name holding a semicolon can't be written this way.
QList<FieldPair> Pairs(const QString& text)
{
    QList<FieldPair> pairs;
    // Only the first "=" separates: section 1 runs to the end of the item, so "Anrede=a=b" becomes
    // the pair Anrede and "a=b".
    for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        pairs << FieldPair(item.section(QLatin1Char('='), 0, 0), item.section(QLatin1Char('='), 1));
    return pairs;
}

} // namespace

// Pins the saved bytes, including the CRLF line ends. The "(*)" after the target table and the
// module must be gone from the file, and a field whose source is "-" leaves no key line, so this
// section holds just its module and source table.
void TestSchemaFile::savedText()
{
    ExchangeFixture fx;
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {QStringLiteral("C:/Daten"), QStringLiteral("Dbase IV;")},
                            QStringLiteral("tblAnrede(*)"), QStringLiteral("Adressen(*)"), QStringLiteral("anrede.dbf"),
                            Pairs(QStringLiteral("Anrede=-;AnredeID=-"))));
    QCOMPARE(QString::fromLatin1(FileBytes(fx.schemaPath())),
             QStringLiteral("[VelundaSchemaHeader]\r\nSourceDB = C:/Daten\r\nSourceDBType = Dbase IV;\r\n"
                            "[tblAnrede]\r\nVelundaVarSourcemodule = Adressen\r\nVelundaVarSourcetable = anrede.dbf\r\n"));
}

void TestSchemaFile::savedTwiceKeepsOneSection()
{
    ExchangeFixture fx;
    const SchemaHeader header = TextHeader(fx);
    QVERIFY(SaveSchemaTable(fx.schemaPath(), header, QStringLiteral("tblAnrede"), QStringLiteral("Adressen"),
                            QStringLiteral("a.csv"), Pairs(QStringLiteral("Anrede=A"))));
    QVERIFY(SaveSchemaTable(fx.schemaPath(), header, QStringLiteral("tblTitel"), QStringLiteral("Adressen"),
                            QStringLiteral("t.csv"), Pairs(QStringLiteral("Titel=T"))));
    // Saving tblAnrede again replaces its section and puts the new one last. The order goes from
    // tblAnrede, tblTitel to tblTitel, tblAnrede, and of the new pairs only AnredeID=Nr is kept,
    // since Anrede is now "-".
    QVERIFY(SaveSchemaTable(fx.schemaPath(), header, QStringLiteral("tblAnrede"), QStringLiteral("Adressen"),
                            QStringLiteral("b.csv"), Pairs(QStringLiteral("Anrede=-;AnredeID=Nr"))));
    const QList<SchemaSection> sections = ReadSchemaSections(fx.schemaPath());
    QCOMPARE(sections.size(), 2);
    QCOMPARE(sections.at(0).targetTable, QStringLiteral("tblTitel"));
    QCOMPARE(sections.at(1).targetTable, QStringLiteral("tblAnrede"));
    QCOMPARE(sections.at(1).sourceTable, QStringLiteral("b.csv"));
    QCOMPARE(sections.at(1).fields, Pairs(QStringLiteral("AnredeID=Nr")));
    // Counts in the raw bytes, so the result doesn't depend on how ReadSchemaSections treats a
    // repeated section.
    QCOMPARE(QString::fromLatin1(FileBytes(fx.schemaPath())).count(QStringLiteral("[tblAnrede]")), 1);
}

void TestSchemaFile::roundTrip_data()
{
    QTest::addColumn<QString>("sourceDb");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("fields");
    QTest::newRow("text folder") << "/home/a/Daten" << "Text;" << "Anrede=Anrede;AnredeID=Nummer";
    QTest::newRow("umlauts and blanks") << "/home/a/Über Daten" << "Microsoft Access" << "Anrede=Straße Nr";
    QTest::newRow("equals sign in value") << "/x" << "Excel 5.0;" << "Anrede=a=b";
    QTest::newRow("no fields") << "/x" << "Paradox 4.X;" << "";
    QTest::newRow("line breaks in source names") << "/x" << "Text;" << "Anrede=Zeile1\nZeile2;AnredeID=a\r\nb\rc";
    QTest::newRow("blanks and tabs at a source name's ends") << "/x" << "Text;" << "Anrede= Straße \t;AnredeID=\tNr";
    // "100%0A" has no line break and must not be decoded into one. The second name does have one,
    // so its own percent signs have to survive the escaping as well; otherwise "%41" would come
    // back as "A".
    QTest::newRow("percent escapes in a source name") << "/x" << "Text;" << "Anrede=100%0A;AnredeID=%%\n%41";
    // U+FEFF has no Latin-1 byte, though the other tests read the file as Latin-1, and it must not
    // be lost as a byte order mark.
    QTest::newRow("U+FEFF before a source name") << "/x" << "Text;" << "Anrede=\uFEFFMarke";
}

// Only saves and reads, without an import, so source paths such as "/x" need not exist.
void TestSchemaFile::roundTrip()
{
    QFETCH(QString, sourceDb);
    QFETCH(QString, type);
    QFETCH(QString, fields);
    ExchangeFixture fx;
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {sourceDb, type}, QStringLiteral("tblAnrede"), QStringLiteral("Adressen"),
                            QStringLiteral("quelle"), Pairs(fields)));
    const SchemaHeader header = ReadSchemaHeader(fx.schemaPath());
    QCOMPARE(header.sourceDb, sourceDb);
    QCOMPARE(header.sourceType, type);
    const QList<SchemaSection> sections = ReadSchemaSections(fx.schemaPath());
    QCOMPARE(sections.size(), 1);
    QCOMPARE(sections.at(0).module, QStringLiteral("Adressen"));
    QCOMPARE(sections.at(0).sourceTable, QStringLiteral("quelle"));
    QCOMPARE(sections.at(0).fields, Pairs(fields));
}

// A source name that a key line cannot hold as it stands is saved escaped
// under a key of its own; every other name as before, so a schema saved
// earlier reads as it did, a "%" in its names too.
void TestSchemaFile::namesKeptOnTheirLine()
{
    ExchangeFixture fx;
    QVERIFY(SaveSchemaTable(fx.schemaPath(), TextHeader(fx), QStringLiteral("tblAnrede"), QStringLiteral("Adressen"),
                            QStringLiteral("a.csv"),
                            {{"Anrede", "Zeile1\r\nZeile2 "}, {"AnredeID", "100%0A"}, {"Titel", "Ärger % 5"}}));
    const QByteArray bytes = FileBytes(fx.schemaPath());
    // The CR, the LF and the trailing blank become %0D, %0A and %20 under the key "Anrede%", while
    // "100%0A" stays as it is under its plain key. The Ä is the single byte C4; the escape ends
    // there because "r" is no hex digit.
    QVERIFY2(bytes.contains("\r\nAnrede% = Zeile1%0D%0AZeile2%20\r\nAnredeID = 100%0A\r\nTitel = \xc4rger % 5\r\n"),
             bytes.constData());
    const QList<SchemaSection> sections = ReadSchemaSections(fx.schemaPath());
    QCOMPARE(sections.size(), 1);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(sections.at(0).fields, (QList<FieldPair>{{"Anrede", "Zeile1\r\nZeile2 "}, {"AnredeID", "100%0A"}, {"Titel", "Ärger % 5"}}));
}

// Lookup is by the exact text, case and closing semicolon included. The order of the list matters
// too, as its first and last entries are pinned.
void TestSchemaFile::sourceTypes()
{
    QCOMPARE(SourceTypeTexts().size(), 16);
    QCOMPARE(SourceTypeTexts().first(), QStringLiteral("Microsoft Access"));
    QCOMPARE(SourceTypeTexts().last(), QStringLiteral("Text;"));
    QVERIFY(FindSourceType(QStringLiteral("Dbase IV;"))->opensFolder);
    QVERIFY(!FindSourceType(QStringLiteral("Excel 5.0;"))->opensFolder);
    QVERIFY(!FindSourceType(QStringLiteral("ODBC;")));
    QVERIFY(!FindSourceType(QStringLiteral("dbase iv;")));
}

void TestSchemaFile::hostileHeader_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("odbc connect string") << "ODBC;DSN=x;UID=sa;PWD=geheim" << "Der Quelldatentyp „ODBC;DSN=x;UID=sa;PWD=geheim“ ist unbekannt.";
    QTest::newRow("password appended") << "Microsoft Access;pwd=x" << "Der Quelldatentyp „Microsoft Access;pwd=x“ ist unbekannt.";
    QTest::newRow("empty") << "" << "Der Quelldatentyp „“ ist unbekannt.";
    QTest::newRow("case differs") << "text;" << "Der Quelldatentyp „text;“ ist unbekannt.";
    // This type is known but has no reader, so it gets a message other than the one for unknown
    // types.
    QTest::newRow("not read here") << "Btrieve;" << "Der Quelldatentyp „Btrieve;“ kann hier nicht gelesen werden.";
}

// Saving accepts any type text; the import is what refuses it. The file, table and field all exist
// here, so the type alone stops the run, and the row count shows nothing was written.
void TestSchemaFile::hostileHeader()
{
    QFETCH(QString, type);
    QFETCH(QString, message);
    ExchangeFixture fx;
    fx.writeFile(QStringLiteral("a.csv"), "Anrede\nDoktor\n");
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), type}, QStringLiteral("tblAnrede"),
                            QStringLiteral("Adressen"), QStringLiteral("a.csv"), Pairs(QStringLiteral("Anrede=Anrede"))));
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY(!result.done);
    QCOMPARE(result.message, message);
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before);
}

void TestSchemaFile::hostileNames_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("error");
    QTest::newRow("statement as target table") << "tblAnrede\" DEFAULT VALUES; DROP TABLE tblTitel; --" << "a.csv"
        << "Anrede=Anrede" << "  Fehler: Die Zieltabelle „tblAnrede\" DEFAULT VALUES; DROP TABLE tblTitel; --“ gibt es nicht.";
    QTest::newRow("statement as target field") << "tblAnrede" << "a.csv" << "Anrede\") VALUES (1) --=Anrede"
        << "  Fehler: Das Feld „Anrede\") VALUES (1) --“ gibt es in der Zieltabelle „tblAnrede“ nicht.";
    QTest::newRow("path as source table") << "tblAnrede" << "../../mdb/vl8.mdb" << "Anrede=Anrede"
        << "  Fehler: Die Quelltabelle „../../mdb/vl8.mdb“ gibt es nicht.";
    QTest::newRow("unknown source field") << "tblAnrede" << "a.csv" << "Anrede=Name"
        << "  Fehler: Das Feld „Name“ gibt es in der Quelltabelle „a.csv“ nicht.";
    // SQLite keeps this table itself and it does have a "name" column, so the refusal must come
    // from the table and not from the field.
    QTest::newRow("engine's table") << "sqlite_sequence" << "a.csv" << "name=Anrede"
        << "  Fehler: Die Zieltabelle „sqlite_sequence“ gibt es nicht.";
}

void TestSchemaFile::hostileNames()
{
    QFETCH(QString, target);
    QFETCH(QString, source);
    QFETCH(QString, fields);
    QFETCH(QString, error);
    ExchangeFixture fx;
    fx.writeFile(QStringLiteral("a.csv"), "Anrede\nDoktor\n");
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), TextType}, target, QStringLiteral("Adressen"), source,
                            Pairs(fields)));
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    // A bad name fails its own table and is reported in the protocol, while the run as a whole
    // still counts as done. A bad header type, by contrast, leaves done false.
    QVERIFY(result.done);
    QCOMPARE(result.protocol.split(QStringLiteral("\r\n")).at(3), error);
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before);
    // Shows that the DROP TABLE text inside the target name was not executed.
    QCOMPARE(fx.count(QStringLiteral("tblTitel")) > 0, true);
}

void TestSchemaFile::garbageFile()
{
    ExchangeFixture fx;
    QByteArray bytes;
    // The fixed seed yields the same bytes on every run, so a failure can be repeated.
    QRandomGenerator random(4711);
    for (int i = 0; i < 20000; ++i) {
        const char pool[] = "[]= \r\n;\"aZ\x80\xff\0";
        // sizeof counts the literal's closing NUL besides the written one, so the index runs from
        // 0 to 13 and two of the 14 choices are NUL.
        bytes += pool[random.bounded(int(sizeof pool))];
    }
    fx.writeFile(QStringLiteral("x.scm"), bytes);
    const QString path = fx.sourceFolder() + QStringLiteral("/x.scm");
    // The results are dropped, as these two calls only have to return on such input; the import
    // after them must report that it was not done.
    ReadSchemaHeader(path);
    ReadSchemaSections(path);
    const RunResult result = RunSchemaImport(fx.database(), path, true);
    QVERIFY(!result.done);
}
