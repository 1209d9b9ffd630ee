#include "ExchangeFixture.h"
#include "BoundedChild.h"
#include "SourceFiles.h"
#include "Suites.h"

#include "exchange/ImportSource.h"
#include "exchange/SchemaFile.h"
#include "exchange/SchemaRun.h"
#include "exchange/SourceReader.h"
#include "exchange/SourceTypes.h"
#include "platform/AppError.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

#include <shapefil.h>
#include <xlsxwriter.h>

using namespace exchange;

namespace {

// Writes the salutations as a source of that kind; answers what the
// assistant opens (folder or file) and the table's name there.
struct Written {
    QString opened;
    QString table;
    QString file;
};

Written WriteSource(const ExchangeFixture& fx, const QString& kind)
{
    const QString folder = fx.sourceFolder();
    const QList<QPair<QString, Sheet>> book = {{QStringLiteral("Anreden"), SalutationSheet()},
                                               {QStringLiteral("Leer"), Sheet()}};
    if (kind == QLatin1String("paradox")) {
        const QString file = folder + QStringLiteral("/anrede.db");
        return {WriteParadox(file, SalutationSheet()) ? folder : QString(), QStringLiteral("anrede.db"), file};
    }
    if (kind == QLatin1String("xlsx")) {
        const QString file = folder + QStringLiteral("/anrede.xlsx");
        return {WriteXlsx(file, book) ? file : QString(), QStringLiteral("Anreden"), file};
    }
    if (kind == QLatin1String("xls")) {
        const QString file = folder + QStringLiteral("/anrede.xls");
        return {WriteXls(file, book) ? file : QString(), QStringLiteral("Anreden"), file};
    }
    // a folder of workbooks, each a table through its first sheet
    const QString file = folder + QStringLiteral("/anrede.xls");
    return {WriteXls(file, book) ? folder : QString(), QStringLiteral("anrede.xls"), file};
}

QString TypeOf(const QString& kind)
{
    if (kind == QLatin1String("paradox"))
        return QStringLiteral("Paradox 4.X;");
    if (kind == QLatin1String("folder"))
        return QStringLiteral("Excel 4.0;");
    return ExcelFileType;
}

} // namespace

void TestSourceReaders::reads_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QString>("yes");   // how a true logical cell reads back
    QTest::addColumn<QString>("no");
    QTest::newRow("Paradox table") << "paradox" << QStringList{"anrede.db"} << "-1" << "0";
    QTest::newRow(".xlsx workbook") << "xlsx" << QStringList{"Anreden", "Leer"} << "-1" << "0";
    // BIFF keeps no mark that tells a logical cell from a number.
    QTest::newRow(".xls workbook") << "xls" << QStringList{"Anreden", "Leer"} << "1" << "0";
    QTest::newRow("folder of .xls workbooks") << "folder" << QStringList{"anrede.xls"} << "1" << "0";
}

void TestSourceReaders::reads()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, tables);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    ExchangeFixture fx;
    const Written written = WriteSource(fx, kind);
    QVERIFY2(!written.opened.isEmpty(), "the source could not be written");
    const QByteArray before = FileBytes(written.file);
    const auto source = OpenImportSource(TypeOf(kind), written.opened);
    QCOMPARE(source->Tables(), tables);
    const QStringList fields{"Nummer", "Anrede", "Seit", "Aktiv"};
    QCOMPARE(source->Fields(written.table), fields);
    const QList<QStringList> expected{{"90", "Doktor", "2024-03-01", yes},
                                      {"91", "Pater Ägidius", "1999-12-31", no},
                                      {"1", "Herr", "2000-01-01", yes}};
    QCOMPARE(ReadAllRows(*source, written.table, fields), expected);
    // fields by name in any order and letter case
    QCOMPARE(ReadAllRows(*source, written.table, {"anrede", "NUMMER"}).first(), (QStringList{"Doktor", "90"}));
    QCOMPARE(FileBytes(written.file), before);
}

void TestSourceReaders::emptySheet()
{
    ExchangeFixture fx;
    const Written written = WriteSource(fx, QStringLiteral("xlsx"));
    const auto source = OpenImportSource(ExcelFileType, written.opened);
    QCOMPARE(source->Fields(QStringLiteral("Leer")), QStringList());
    QCOMPARE(ReadAllRows(*source, QStringLiteral("Leer"), {}), QList<QStringList>());
}

void TestSourceReaders::missingTable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("Paradox") << "paradox";
    QTest::newRow(".xlsx") << "xlsx";
    QTest::newRow(".xls") << "xls";
    QTest::newRow("folder of .xls") << "folder";
}

void TestSourceReaders::missingTable()
{
    QFETCH(QString, kind);
    ExchangeFixture fx;
    const Written written = WriteSource(fx, kind);
    const auto source = OpenImportSource(TypeOf(kind), written.opened);
    for (const QString& table : {QStringLiteral("fehlt"), QStringLiteral("../anrede.db"), QStringLiteral("Anreden']")}) {
        try {
            source->Fields(table);
            QFAIL("an unknown table was read");
        } catch (const AppError& e) {
            QCOMPARE(e.text(), QStringLiteral("Die Quelltabelle „%1“ gibt es nicht.").arg(table));
        }
    }
}

void TestSourceReaders::damaged_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("kind");      // a real file of this kind is written first ("" none)
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");  // replaces the file; empty: the real file cut to half its length
    QTest::addColumn<bool>("folder");       // the folder is opened and the file read as a table
    QTest::addColumn<QString>("message");   // %1: the file's path, or its name for a folder's table

    const QString paradox = QStringLiteral("Die Datei „%1“ ist beschädigt oder keine Paradox-Tabelle.");
    const QString workbook = QStringLiteral("Die Arbeitsmappe „%1“ ist beschädigt oder keine Excel-Datei.");
    const QString engine = QStringLiteral("Die Quelldatenbank „%1“ ist beschädigt oder kann nicht gelesen werden.");
    QByteArray jet(8192, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    QByteArray jetNoise = jet;
    for (int i = 32; i < jetNoise.size(); ++i)
        jetNoise[i] = char((i * 131) ^ (i >> 3));
    QByteArray ole = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(1024, '\x7f');

    QTest::newRow("Paradox: text") << "Paradox 4.X;" << "" << "anrede.db" << QByteArray("keine Tabelle\r\n") << true << paradox;
    QTest::newRow("Paradox: cut") << "Paradox 4.X;" << "paradox" << "anrede.db" << QByteArray() << true << paradox;
    QTest::newRow(".xlsx: zip head only") << "Excel 5.0;" << "" << "anrede.xlsx" << QByteArray("PK\x03\x04 kaputt") << false << workbook;
    QTest::newRow(".xlsx: cut") << "Excel 5.0;" << "xlsx" << "anrede.xlsx" << QByteArray() << false << workbook;
    QTest::newRow(".xls: compound head only") << "Excel 5.0;" << "" << "anrede.xls" << ole << false << workbook;
    QTest::newRow(".xls: text") << "Excel 5.0;" << "" << "anrede.xls" << QByteArray("Nummer;Anrede\r\n") << false << workbook;
    QTest::newRow(".xls: cut") << "Excel 5.0;" << "xls" << "anrede.xls" << QByteArray() << false << workbook;
    QTest::newRow("folder of .xls: text") << "Excel 3.0;" << "" << "anrede.xls" << QByteArray("kein Excel") << true << workbook;
    QTest::newRow("engine file: empty pages") << "Microsoft Access" << "" << "alt.mdb" << jet << false << engine;
    QTest::newRow("engine file: noise") << "Microsoft Access" << "" << "alt.mdb" << jetNoise << false << engine;
    QTest::newRow("engine file: head only") << "Microsoft Access" << "" << "alt.mdb" << jet.left(40) << false << engine;

    // A sound dBase table of two fields and one row, its field list then
    // shifted by one byte: the fields lose their names.
    QByteArray dbase(32, '\0');
    dbase[0] = 0x03;
    dbase[4] = 1;                  // one record
    dbase[8] = char(32 + 2 * 32 + 1);   // header length
    dbase[10] = 1 + 10 + 5;        // record length
    for (const auto& [name, kind, width] : {std::tuple{"ANREDE", 'C', 10}, std::tuple{"NUMMER", 'N', 5}}) {
        QByteArray field(32, '\0');
        field.replace(0, int(qstrlen(name)), name);
        field[11] = kind;
        field[16] = char(width);
        dbase += field;
    }
    dbase += "\x0D" " Herr          1";
    QByteArray shifted = dbase;
    shifted.insert(32, '\0');
    QTest::newRow("dBase: field list shifted by a byte") << "Dbase IV;" << "" << "anrede.dbf" << shifted << true
                                                         << QStringLiteral("Die Datei „%1“ ist beschädigt oder keine dBase-Tabelle.");
    QTest::newRow("text: empty file") << "Text;" << "" << "leer.csv" << QByteArray() << true << QStringLiteral("Die Datei „%1“ ist leer.");
}

void TestSourceReaders::damaged()
{
    QFETCH(QString, type);
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, folder);
    QFETCH(QString, message);
    ExchangeFixture fx;
    if (!kind.isEmpty()) {
        QVERIFY(!WriteSource(fx, kind).opened.isEmpty());
        bytes = FileBytes(fx.sourceFolder() + QLatin1Char('/') + file);
        bytes.truncate(bytes.size() / 2);
    }
    const QString path = fx.writeFile(file, bytes);
    try {
        const auto source = OpenImportSource(type, folder ? fx.sourceFolder() : path);
        QVERIFY(folder);
        QCOMPARE(source->Tables(), QStringList{file});
        source->Fields(file);
        ReadAllRows(*source, file, source->Fields(file));
        QFAIL("a damaged source was read");
    } catch (const AppError& e) {
        QCOMPARE(e.text(), message.arg(folder ? file : path));
    }
    QCOMPARE(FileBytes(path), bytes);
}

// A real table of four 2 KiB blocks (header 0x800 bytes, blocks at 0x800,
// 0x1000, 0x1800, 0x2000) with a few of its bytes changed: each change once
// sent the reader seeking through the file for ever. Every one must be
// refused as damaged, soon.
void TestSourceReaders::damagedParadoxHeadOrChain_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("bytes");   // written over the file at that offset

    QTest::newRow("first block points to itself") << 0x800 << QByteArray::fromHex("0100");
    QTest::newRow("third block points back to the first") << 0x1800 << QByteArray::fromHex("0100");
    QTest::newRow("next block beyond the file") << 0x1000 << QByteArray::fromHex("ff7f");
    QTest::newRow("first block beyond the file") << 0x0E << QByteArray::fromHex("0030");
    QTest::newRow("far more file blocks than the file holds") << 0x0C << QByteArray::fromHex("ffff");
    QTest::newRow("field count far too large") << 0x21 << QByteArray::fromHex("037b");
    QTest::newRow("encryption of the old header") << 0x25 << QByteArray::fromHex("00820000");
    QTest::newRow("encryption of the newer header") << 0x5C << QByteArray::fromHex("00110000");
    QTest::newRow("block size of 0 KiB") << 0x05 << QByteArray::fromHex("00");
    QTest::newRow("more records than the blocks hold") << 0x06 << QByteArray::fromHex("c9000000");
}

void TestSourceReaders::damagedParadoxHeadOrChain()
{
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);
    ExchangeFixture fx;
    const QString path = fx.sourceFolder() + QStringLiteral("/anrede.db");
    Sheet many{{QStringLiteral("Anrede")}};
    for (int i = 0; i < 200; ++i)
        many << QVariantList{QStringLiteral("Titel %1").arg(i)};
    QVERIFY(WriteParadox(path, many));
    QByteArray file = FileBytes(path);
    QCOMPARE(file.size(), 0x800 + 4 * 0x800);
    file.replace(at, bytes.size(), bytes);
    fx.writeFile(QStringLiteral("anrede.db"), file);
    try {
        const auto source = OpenImportSource(QStringLiteral("Paradox 4.X;"), fx.sourceFolder());
        ReadAllRows(*source, QStringLiteral("anrede.db"), source->Fields(QStringLiteral("anrede.db")));
        QFAIL("a damaged table was read");
    } catch (const AppError& e) {
        QCOMPARE(e.text(), QStringLiteral("Die Datei „anrede.db“ ist beschädigt oder keine Paradox-Tabelle."));
    }
    QCOMPARE(FileBytes(path), file);
}

void TestSourceReaders::missingFile_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("workbook") << "Excel 5.0;" << "Die Arbeitsmappe „%1“ wurde nicht gefunden.";
    QTest::newRow("database") << "Microsoft Access" << "Die Quelldatenbank „%1“ wurde nicht gefunden.";
    QTest::newRow("Paradox folder") << "Paradox 5.X;" << "Der Ordner „%1“ wurde nicht gefunden.";
    QTest::newRow("workbook folder") << "Excel 4.0;" << "Der Ordner „%1“ wurde nicht gefunden.";
}

void TestSourceReaders::missingFile()
{
    QFETCH(QString, type);
    QFETCH(QString, message);
    ExchangeFixture fx;
    const QString path = fx.sourceFolder() + QStringLiteral("/fehlt");
    try {
        OpenImportSource(type, path);
        QFAIL("a missing source was opened");
    } catch (const AppError& e) {
        QCOMPARE(e.text(), message.arg(path));
    }
}

void TestSourceReaders::btrieveNamed()
{
    QVERIFY(!IsReadable(QStringLiteral("Btrieve;")));
    for (const QString& type : SourceTypeTexts()) {
        if (type != QLatin1String("Btrieve;"))
            QVERIFY2(IsReadable(type), qPrintable(type));
    }
    try {
        OpenImportSource(QStringLiteral("Btrieve;"), QStringLiteral("/x/FILE.DDF"));
        QFAIL("Btrieve was opened");
    } catch (const AppError& e) {
        QCOMPARE(e.text(), QStringLiteral("Der Quelldatentyp „Btrieve;“ kann hier nicht gelesen werden."));
    }
}

void TestSourceReaders::badTableWritesNothingOfIt_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("error");
    QTest::newRow("table file removed") << "remove" << "Die Quelltabelle „anrede.db“ gibt es nicht.";
    QTest::newRow("table file damaged") << "damage" << "Die Datei „anrede.db“ ist beschädigt oder keine Paradox-Tabelle.";
    QTest::newRow("table file cut after its rows began") << "cut" << "Die Datei „anrede.db“ ist beschädigt oder keine Paradox-Tabelle.";
}

// A table of the run that cannot be read to its end leaves none of its rows
// behind; the protocol says why, and the other tables are imported.
void TestSourceReaders::badTableWritesNothingOfIt()
{
    QFETCH(QString, damage);
    QFETCH(QString, error);
    ExchangeFixture fx;
    const QString good = fx.sourceFolder() + QStringLiteral("/gut.db");
    const QString bad = fx.sourceFolder() + QStringLiteral("/anrede.db");
    QVERIFY(WriteParadox(good, SalutationSheet()));
    Sheet many{{QStringLiteral("Anrede")}};
    for (int i = 0; i < 3000; ++i)
        many << QVariantList{QStringLiteral("Titel %1").arg(i)};
    QVERIFY(WriteParadox(bad, many));
    const SchemaHeader header{fx.sourceFolder(), QStringLiteral("Paradox 4.X;")};
    QVERIFY(SaveSchemaTable(fx.schemaPath(), header, QStringLiteral("tblAnrede"), QStringLiteral("Adressen"),
                            QStringLiteral("gut.db"), {{"Anrede", "Anrede"}, {"AnredeID", "Nummer"}}));
    QVERIFY(SaveSchemaTable(fx.schemaPath(), header, QStringLiteral("tblTitel"), QStringLiteral("Adressen"),
                            QStringLiteral("anrede.db"), {{"Titel", "Anrede"}}));
    if (damage == QLatin1String("remove")) {
        QVERIFY(QFile::remove(bad));
    } else if (damage == QLatin1String("damage")) {
        fx.writeFile(QStringLiteral("anrede.db"), QByteArray(3000, 'x'));
    } else {
        QFile file(bad);
        QVERIFY(file.resize(file.size() / 2));
    }
    const qint64 salutations = fx.count(QStringLiteral("tblAnrede"));
    const qint64 titles = fx.count(QStringLiteral("tblTitel"));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY(result.done);
    QCOMPARE(result.protocol, QStringLiteral("Quelle: gut.db\r\nZiel: tblAnrede\r\n  Anzahl importierter Datensätze:   2 \r\n"
                                             "  Datensatz 3 abgewiesen: %1\r\n\r\n"
                                             "Quelle: anrede.db\r\nZiel: tblTitel\r\n  Anzahl importierter Datensätze:   0 \r\n"
                                             "  Fehler: %2\r\n\r\n")
                                  .arg(result.protocol.section(QStringLiteral("abgewiesen: "), 1).section(QLatin1Char('\r'), 0, 0), error));
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), salutations + 2);
    QCOMPARE(fx.count(QStringLiteral("tblTitel")), titles);
}

namespace {

QByteArray LeBytes(quint64 value, int bytes)
{
    QByteArray b(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        b[i] = char((value >> (8 * i)) & 0xFF);
    return b;
}

// One record of the FoxPro 3.0 table below; Null for a Null of PREIS or ZEIT.
struct FoxRow {
    QByteArray title;
    qint32 count;
    QVariant amount;   // ten-thousandths
    double rate;
    QVariant when;     // QDateTime
};

// A FoxPro 3.0 table, byte by byte: the fields TITEL (text of 20), STUECK
// (integer), PREIS (currency, may be Null), KURS (double), ZEIT (date and
// time, may be Null) and the hidden null flags; the 263 bytes of the link
// to a database after the field list; a deleted record after the first.
QByteArray FoxPro3Table(const QList<FoxRow>& rows, bool endMark)
{
    struct Field {
        const char* name;
        char type;
        int width;
        int decimals;
        int flags;
    };
    const QList<Field> fields{{"TITEL", 'C', 20, 0, 0}, {"STUECK", 'I', 4, 0, 0}, {"PREIS", 'Y', 8, 4, 0x02},
                              {"KURS", 'B', 8, 2, 0}, {"ZEIT", 'T', 8, 0, 0x02}, {"_NullFlags", '0', 1, 0, 0x05}};
    const int recordSize = 1 + 20 + 4 + 8 + 8 + 8 + 1;
    const int headerSize = 32 + 32 * int(fields.size()) + 1 + 263;
    QByteArray records;
    int written = 0;
    for (int r = 0; r < rows.size(); ++r) {
        const FoxRow& row = rows.at(r);
        quint64 rate = 0;
        std::memcpy(&rate, &row.rate, sizeof rate);
        const QDateTime when = row.when.toDateTime();
        const QByteArray record = QByteArray(r == 1 ? "*" : " ") + row.title.leftJustified(20, ' ') + LeBytes(quint32(row.count), 4)
            + LeBytes(quint64(row.amount.toLongLong()), 8) + LeBytes(rate, 8)
            + (row.when.isNull() ? QByteArray(8, '\0')
                                 : LeBytes(quint32(when.date().toJulianDay()), 4) + LeBytes(quint32(when.time().msecsSinceStartOfDay()), 4))
            + char((row.amount.isNull() ? 1 : 0) | (row.when.isNull() ? 2 : 0));
        records += record;
        ++written;
    }
    QByteArray head(32, '\0');
    head[0] = 0x30;
    head.replace(1, 3, QByteArray::fromHex("7d0c0f"));   // last written
    head.replace(4, 4, LeBytes(quint32(written), 4));
    head.replace(8, 2, LeBytes(quint32(headerSize), 2));
    head.replace(10, 2, LeBytes(quint32(recordSize), 2));
    head[29] = 0x03;   // code page 1252
    int offset = 1;
    for (const Field& f : fields) {
        QByteArray d(32, '\0');
        d.replace(0, int(qstrlen(f.name)), f.name);
        d[11] = f.type;
        d.replace(12, 4, LeBytes(quint32(offset), 4));
        d[16] = char(f.width);
        d[17] = char(f.decimals);
        d[18] = char(f.flags);
        head += d;
        offset += f.width;
    }
    head += '\x0D';
    head += QByteArray(263, '\0');
    return head + records + (endMark ? QByteArray("\x1A") : QByteArray());
}

} // namespace

// A FoxPro 3.0 table's integers, amounts, doubles and dates with times are
// binary values: they came in as their bytes (41 as ")"), and the hidden
// field of null flags as a field of its own. They are read as the numbers,
// amounts and times they hold, through the reading helper with their kind,
// a Null where the null flags say so (and, with a remark, for a time on no
// day of the years 100 to 9999); the hidden field is not shown. With
// the end mark after the records and without, as writers differ.
void TestSourceReaders::foxPro3Values_data()
{
    QTest::addColumn<bool>("endMark");
    QTest::newRow("with the end mark") << true;
    QTest::newRow("without the end mark") << false;
}

void TestSourceReaders::foxPro3Values()
{
    QFETCH(bool, endMark);
    ExchangeFixture fx;
    const QList<FoxRow> rows{
        {"Posten 1", 41, qint64(123456), 0.25, QDateTime(QDate(2020, 1, 31), QTime(12, 34, 56))},
        {"Posten X", 99, qint64(10000), 1.0, QDateTime(QDate(2021, 1, 1), QTime(1, 0))},
        {"Posten 2", -7, QVariant(), -1.5, QVariant()},
        {"Posten 3", 0, qint64(-5), 1e10, QDateTime(QDate(2020, 2, 1), QTime(0, 0))},
        {"Posten 4", 1, qint64(0), 0.5, QDateTime(QDate(50, 6, 1), QTime(8, 0))},
    };
    const QByteArray bytes = FoxPro3Table(rows, endMark);
    QCOMPARE(bytes.size(), 488 + 5 * 50 + (endMark ? 1 : 0));
    const QString path = fx.writeFile(QStringLiteral("depot.dbf"), bytes);
    const auto source = OpenImportSource(QStringLiteral("FoxPro 3.0;"), fx.sourceFolder());
    const QStringList fields{"TITEL", "STUECK", "PREIS", "KURS", "ZEIT"};
    QCOMPARE(source->Fields(QStringLiteral("depot.dbf")), fields);
    QList<QVariantList> read;
    QList<QStringList> kinds;
    source->ReadRows(QStringLiteral("depot.dbf"), fields, [&](const QVariantList& values) {
        read << values;
        QStringList row;
        for (const QVariant& v : values)
            row << QString::fromLatin1(v.typeName());
        kinds << row;
        return true;
    });
    QCOMPARE(read, (QList<QVariantList>{{QStringLiteral("Posten 1"), qint64(41), 12.3456, 0.25, QStringLiteral("2020-01-31 12:34:56")},
                                        {QStringLiteral("Posten 2"), qint64(-7), QVariant(), -1.5, QVariant()},
                                        {QStringLiteral("Posten 3"), qint64(0), -0.0005, 1e10, QStringLiteral("2020-02-01")},
                                        {QStringLiteral("Posten 4"), qint64(1), 0.0, 0.5, QVariant()}}));
    const QString outside = QStringLiteral("Datensatz 5: das Datum im Feld „ZEIT“ ist kein Tag zwischen den Jahren 100 und 9999 "
                                           "und wurde leer übernommen.");
    QCOMPARE(source->ReadNotes(), QStringList{outside});
    const QStringList kindsOfFirst{"QString", "qlonglong", "double", "double", "QString"};
    QCOMPARE(kinds.first(), kindsOfFirst);

    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), QStringLiteral("FoxPro 3.0;")}, QStringLiteral("tblDepot"),
                            QStringLiteral("Depot"), QStringLiteral("depot.dbf"),
                            {{"Titel", "TITEL"}, {"Anzahl", "STUECK"}, {"KaufPreis", "PREIS"}, {"AktuellerKurs", "KURS"},
                             {"KaufDatum", "ZEIT"}}));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(result.protocol, QStringLiteral("Quelle: depot.dbf\r\nZiel: tblDepot\r\n  Anzahl importierter Datensätze:   4 \r\n  %1\r\n\r\n")
                                  .arg(outside));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(quote(Anzahl) || ' ' || quote(KaufPreis) || ' ' || quote(AktuellerKurs) || ' ' "
                                      "|| quote(KaufDatum), '|') FROM (SELECT * FROM tblDepot WHERE Titel LIKE 'Posten _' ORDER BY DepotID)"))
                 .toString(),
             QStringLiteral("41.0 12.3456 0.25 '2020-01-31 12:34:56'|-7.0 NULL -1.5 NULL|0.0 -0.0005 10000000000 '2020-02-01'|1.0 0 0.5 NULL"));
    QCOMPARE(FileBytes(path), bytes);
}

// A FoxPro 3.0 double field (B) of no finite value, or of one beyond the
// currency field it goes to, refuses its row as the same number from a
// workbook does; the other rows are stored, nothing infinite.
void TestSourceReaders::foxPro3NumbersRefuseTheirRow()
{
    ExchangeFixture fx;
    const double inf = std::numeric_limits<double>::infinity();
    const QList<FoxRow> rows{
        {"Posten 1", 41, qint64(123456), 0.25, QVariant()}, {"Posten X", 1, qint64(1), 1.0, QVariant()},
        {"Posten 2", 7, qint64(10000), inf, QVariant()},    {"Posten 3", 7, qint64(10000), std::nan(""), QVariant()},
        {"Posten 4", 7, qint64(10000), 1e300, QVariant()},  {"Posten 5", 7, qint64(10000), -inf, QVariant()},
        {"Posten 6", 300, qint64(10000), 2.5, QVariant()},
    };
    fx.writeFile(QStringLiteral("depot.dbf"), FoxPro3Table(rows, true));
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), QStringLiteral("FoxPro 3.0;")}, QStringLiteral("tblDepot"),
                            QStringLiteral("Depot"), QStringLiteral("depot.dbf"),
                            {{"Titel", "TITEL"}, {"Anzahl", "STUECK"}, {"KaufPreis", "PREIS"}, {"AktuellerKurs", "KURS"}}));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(result.protocol, QStringLiteral("Quelle: depot.dbf\r\nZiel: tblDepot\r\n  Anzahl importierter Datensätze:   2 \r\n"
                                             "  Datensatz 2 abgewiesen: „inf“ im Feld „AktuellerKurs“ ist keine Zahl.\r\n"
                                             "  Datensatz 3 abgewiesen: „nan“ im Feld „AktuellerKurs“ ist keine Zahl.\r\n"
                                             "  Datensatz 4 abgewiesen: „1e+300“ ist zu groß für das Feld „AktuellerKurs“.\r\n"
                                             "  Datensatz 5 abgewiesen: „-inf“ im Feld „AktuellerKurs“ ist keine Zahl.\r\n\r\n"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(Titel || ' ' || quote(Anzahl) || ' ' || quote(AktuellerKurs), '|') FROM "
                                      "(SELECT * FROM tblDepot WHERE Titel LIKE 'Posten _' ORDER BY DepotID)")).toString(),
             QStringLiteral("Posten 1 41.0 0.25|Posten 6 300.0 2.5"));
}

// Memo fields came in as their block numbers ("1" and "3", a FoxPro 3.0
// one as a control character): the texts stand in the memo file beside the
// table. They come in from it exactly, in each form (line breaks, umlauts,
// a text longer than a block), an empty memo as an empty field, every other
// field as before; with the table's end mark and without, the memo file
// found whatever the case of its name.
void TestSourceReaders::dbaseMemos_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("blockSize");   // 0: the form's usual
    QTest::addColumn<bool>("endMark");
    QTest::addColumn<QString>("memoFile");
    QTest::addColumn<bool>("plainVersion");   // the table's version byte 0x03, as if it had no memo file

    QTest::newRow("dBase III") << "Dbase III;" << 0x83 << 0 << true << "depot.dbt" << false;
    QTest::newRow("dBase III without end mark") << "Dbase III;" << 0x83 << 0 << false << "depot.dbt" << false;
    QTest::newRow("dBase IV") << "Dbase IV;" << 0x8B << 0 << true << "depot.dbt" << false;
    QTest::newRow("dBase IV without end mark") << "Dbase IV;" << 0x8B << 0 << false << "depot.dbt" << false;
    QTest::newRow("dBase IV, memo file in capitals") << "Dbase IV;" << 0x8B << 0 << true << "DEPOT.DBT" << false;
    QTest::newRow("dBase 5.0, blocks of 1024 bytes") << "Dbase 5.0;" << 0x8B << 1024 << true << "depot.dbt" << false;
    QTest::newRow("FoxPro 2.6") << "FoxPro 2.6;" << 0xF5 << 0 << true << "depot.fpt" << false;
    QTest::newRow("FoxPro 2.6 without end mark") << "FoxPro 2.6;" << 0xF5 << 0 << false << "depot.fpt" << false;
    QTest::newRow("FoxPro 2.6, blocks of 512 bytes") << "FoxPro 2.6;" << 0xF5 << 512 << true << "depot.fpt" << false;
    QTest::newRow("FoxPro 3.0") << "FoxPro 3.0;" << 0x30 << 0 << true << "depot.fpt" << false;
    QTest::newRow("FoxPro 3.0 without end mark") << "FoxPro 3.0;" << 0x30 << 0 << false << "Depot.FPT" << false;
    QTest::newRow("dBase III memo file, version without memo") << "Dbase III;" << 0x83 << 0 << true << "depot.dbt" << true;
    QTest::newRow("dBase IV memo file, version without memo") << "Dbase IV;" << 0x8B << 0 << true << "depot.dbt" << true;
    QTest::newRow("FoxPro memo file, version without memo") << "FoxPro 2.6;" << 0xF5 << 0 << true << "depot.fpt" << true;
}

void TestSourceReaders::dbaseMemos()
{
    QFETCH(QString, type);
    QFETCH(int, version);
    QFETCH(int, blockSize);
    QFETCH(bool, endMark);
    QFETCH(QString, memoFile);
    QFETCH(bool, plainVersion);
    ExchangeFixture fx;
    const QList<QByteArray> notes = MemoNotes();
    MemoTable made = MemoTableBytes(version, notes, endMark, blockSize);
    if (plainVersion)
        made.table[0] = 0x03;
    QCOMPARE(notes.at(1).size(), 764);
    const QString table = fx.writeFile(QStringLiteral("depot.dbf"), made.table);
    const QString memo = fx.writeFile(memoFile, made.memo);
    // the notes are longer than any text field of the depot holds
    fx.database().Execute(QStringLiteral("ALTER TABLE tblDepot ADD COLUMN Notiz MEMO TEXT"));
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), type}, QStringLiteral("tblDepot"), QStringLiteral("Depot"),
                            QStringLiteral("depot.dbf"),
                            {{"Titel", "TITEL"}, {"Notiz", "NOTIZ"}, {"Anzahl", "ANZAHL"}, {"KaufDatum", "KAUFDATUM"}}));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(result.protocol, QStringLiteral("Quelle: depot.dbf\r\nZiel: tblDepot\r\n  Anzahl importierter Datensätze:   3 \r\n\r\n"));
    for (int r = 0; r < notes.size(); ++r) {
        const QString where = QStringLiteral(" FROM tblDepot WHERE Titel = 'Posten %1'").arg(r + 1);
        const QVariant stored = fx.scalar(QStringLiteral("SELECT Notiz") + where);
        if (notes.at(r).isEmpty())
            QVERIFY2(stored.isNull(), qPrintable(stored.toString()));
        else
            QCOMPARE(stored.toString(), QString::fromLatin1(notes.at(r)));   // no byte of 0x80 to 0x9F
        QCOMPARE(fx.scalar(QStringLiteral("SELECT quote(Anzahl) || ' ' || KaufDatum") + where).toString(),
                 QStringLiteral("%1.0 2024-03-0%2").arg(3 + 2 * r).arg(r + 1));
    }
    QCOMPARE(fx.scalar(QStringLiteral("SELECT length(Notiz) FROM tblDepot WHERE Titel = 'Posten 2'")).toInt(), 764);
    QCOMPARE(FileBytes(table), made.table);
    QCOMPARE(FileBytes(memo), made.memo);
}

// What writers leave after a dBase III text's end mark is no part of it and
// no sign of damage: one end mark or two, zeros, an earlier text's bytes;
// a text whose end marks fill its block to the last byte, or spill the
// second into the next block.
void TestSourceReaders::dbaseIIIMemoEnds_data()
{
    QTest::addColumn<QByteArray>("after");   // what follows each text's first end mark to its blocks' end, "": as written
    QTest::addColumn<int>("firstLength");     // of the first text, 0: that of MemoNotes

    QTest::newRow("two end marks, zeros") << QByteArray() << 0;
    QTest::newRow("one end mark, zeros") << QByteArray("\0", 1) << 0;
    QTest::newRow("two end marks, an earlier text") << QByteArray("\x1A" "frueherer Text ") << 0;
    QTest::newRow("end marks as the block's last bytes") << QByteArray() << 510;
    QTest::newRow("the second end mark in the next block") << QByteArray() << 511;
}

void TestSourceReaders::dbaseIIIMemoEnds()
{
    QFETCH(QByteArray, after);
    QFETCH(int, firstLength);
    ExchangeFixture fx;
    QList<QByteArray> notes = MemoNotes();
    notes.removeLast();
    notes << QByteArray("Dritte Notiz");
    if (firstLength > 0)
        notes[0] = QByteArray("Erste Notiz ").repeated(50).left(firstLength);
    MemoTable made = MemoTableBytes(0x83, notes, true);
    for (int r = 0; r < notes.size() && !after.isEmpty(); ++r) {
        const MemoSpan& span = made.spans.at(r);
        const qint64 from = span.text + notes.at(r).size() + 1;
        made.memo.replace(from, span.end - from, after.repeated(int(span.end - from) / int(after.size()) + 1).left(span.end - from));
    }
    fx.writeFile(QStringLiteral("depot.dbf"), made.table);
    fx.writeFile(QStringLiteral("depot.dbt"), made.memo);
    QStringList texts;
    OpenSourceHere(QStringLiteral("Dbase III;"), fx.sourceFolder())
        ->ReadRows(QStringLiteral("depot.dbf"), {QStringLiteral("NOTIZ")}, [&](const QVariantList& values) {
            texts << values.first().toString();
            return true;
        });
    QStringList expected;
    for (const QByteArray& note : notes)
        expected << QString::fromLatin1(note);
    QCOMPARE(texts, expected);
}

namespace {

// The next free block a dBase III memo file's header names.
qint64 NextFreeBlock(const QByteArray& memo)
{
    qint64 block = 0;
    for (int i = 3; i >= 0; --i)
        block = block << 8 | uchar(memo.at(i));
    return block;
}

} // namespace

// Some writers end a dBase III memo file right after the last text's end
// marks, its last block not filled up: the file is shorter than its
// header's next free block says, and has lost nothing. It was refused as
// damaged ("enthält nur 1.545 der 2.048 Bytes"). A last text within one
// block, over more, one whose second end mark begins a block of its own,
// and one ended by a single end mark.
void TestSourceReaders::dbaseIIIMemoFileUnpadded_data()
{
    QTest::addColumn<int>("lastLength");   // of the last text
    QTest::addColumn<bool>("oneEndMark");

    QTest::newRow("a short last text") << 19 << false;
    QTest::newRow("a last text over two blocks") << 900 << false;
    QTest::newRow("the second end mark in a block of its own") << 511 << false;
    QTest::newRow("one end mark") << 19 << true;
}

void TestSourceReaders::dbaseIIIMemoFileUnpadded()
{
    QFETCH(int, lastLength);
    QFETCH(bool, oneEndMark);
    ExchangeFixture fx;
    QList<QByteArray> notes = MemoNotes();
    notes.removeLast();
    notes << QByteArray("Letzte Notiz \xe4\xf6\xfc\xdf").leftJustified(lastLength, '.');
    MemoTable made = MemoTableBytes(0x83, notes, true, 0, LastMemo::Unpadded);
    if (oneEndMark)
        made.memo.chop(1);
    const qint64 counted = NextFreeBlock(made.memo) * 512;
    QVERIFY(made.memo.size() < counted && made.memo.size() > counted - 512);
    fx.writeFile(QStringLiteral("depot.dbf"), made.table);
    fx.writeFile(QStringLiteral("depot.dbt"), made.memo);
    const auto source = OpenImportSource(QStringLiteral("Dbase III;"), fx.sourceFolder());
    QList<QStringList> expected;
    for (int r = 0; r < notes.size(); ++r)
        expected << QStringList{QStringLiteral("Posten %1").arg(r + 1), QString::fromLatin1(notes.at(r))};
    QCOMPARE(ReadAllRows(*source, QStringLiteral("depot.dbf"), {"TITEL", "NOTIZ"}), expected);
}

// The dBase III tables python3-dbf writes with a memo field end their memo
// file after the last text's end marks. Its tables are read whole, in the
// code page their language byte names; one whose language byte is then set
// to 0, as dBase III leaves it under DOS, in the code page its texts show;
// the note shows the first word that speaks for that page ("Grüße", not the
// bare "äöü", which reads as signs in 1252).
void TestSourceReaders::dbaseIIIFromPythonDbf_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("lastLength");   // of the last text
    QTest::addColumn<bool>("unnamed");     // the language byte set to 0

    QTest::newRow("1252, a short last text") << "cp1252" << 25 << false;
    QTest::newRow("850, a last text over two blocks") << "cp850" << 900 << false;
    QTest::newRow("1252, the second end mark of the last text in a block of its own") << "cp1252" << 511 << false;
    QTest::newRow("850, no code page named") << "cp850" << 40 << true;
}

void TestSourceReaders::dbaseIIIFromPythonDbf()
{
    QFETCH(QString, codec);
    QFETCH(int, lastLength);
    QFETCH(bool, unnamed);
    ExchangeFixture fx;
    const QStringList notes{QStringLiteral("Erste Notiz\r\nmit zwei Zeilen äöü"),
                            QStringLiteral("Grüße aus Köln, Straße am Grüngürtel. ").repeated(20).trimmed(), QString(),
                            QStringLiteral("Letzte Notiz ÄÖÜß").leftJustified(lastLength, QLatin1Char('.'))};
    QVERIFY(WriteDbaseWithPython(fx.sourceFolder(), {{QStringLiteral("notizen"), notes}}, codec));
    const QString table = fx.sourceFolder() + QStringLiteral("/notizen.dbf");
    const QByteArray memo = FileBytes(fx.sourceFolder() + QStringLiteral("/notizen.dbt"));
    QVERIFY(memo.size() < NextFreeBlock(memo) * 512);
    if (unnamed) {
        QByteArray bytes = FileBytes(table);
        QCOMPARE(int(bytes.at(29)), 0x02);   // 850
        bytes[29] = 0;
        fx.writeFile(QStringLiteral("notizen.dbf"), bytes);
    }
    const auto source = OpenImportSource(QStringLiteral("Dbase III;"), fx.sourceFolder());
    QList<QStringList> expected;
    for (int r = 0; r < notes.size(); ++r)
        expected << QStringList{QStringLiteral("Posten %1").arg(r + 1), notes.at(r).isEmpty() ? QStringLiteral("<null>") : notes.at(r),
                                QString::number(r + 1)};
    QCOMPARE(ReadAllRows(*source, QStringLiteral("notizen.dbf"), {"TITEL", "NOTIZ", "ANZAHL"}), expected);
    QCOMPARE(source->ReadNotes(), unnamed ? QStringList{QStringLiteral("Die Tabelle nennt keine Codepage; ihre Texte wurden als Codepage 850 "
                                                                       "(DOS) gelesen: „Grüße“, in Codepage 1252 (Windows) „Gr\uFFFDáe“.")}
                                          : QStringList());
}

// The field list ends with 0x0D where the next field's descriptor would
// begin: a 0x0D inside a descriptor is no end of it, as the width of a
// number field 13 wide, or the offset 13 in the record that some writers
// note in bytes 12 to 15 of a field's descriptor.
void TestSourceReaders::dbaseFieldListEndMark_data()
{
    QTest::addColumn<bool>("offsets");   // each field's offset noted, the second's 13
    QTest::newRow("a number field 13 wide before a text field") << false;
    QTest::newRow("a field at offset 13 of the record") << true;
}

void TestSourceReaders::dbaseFieldListEndMark()
{
    QFETCH(bool, offsets);
    ExchangeFixture fx;
    const QString path = fx.sourceFolder() + QStringLiteral("/betraege.dbf");
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/3");
    QVERIFY(h);
    if (offsets) {
        DBFAddField(h, "NAME", FTString, 12, 0);
        DBFAddField(h, "BETRAG", FTDouble, 9, 2);
    } else {
        DBFAddField(h, "BETRAG", FTDouble, 13, 2);
        DBFAddField(h, "NAME", FTString, 12, 0);
    }
    DBFAddField(h, "ORT", FTString, 20, 0);
    const int betrag = DBFGetFieldIndex(h, "BETRAG");
    for (int r = 0; r < 3; ++r) {
        DBFWriteDoubleAttribute(h, r, betrag, 1000.25 + r);
        DBFWriteStringAttribute(h, r, DBFGetFieldIndex(h, "NAME"), QByteArray("Name ").append(QByteArray::number(r)).constData());
        DBFWriteStringAttribute(h, r, 2, "K\xf6ln");
    }
    DBFClose(h);
    QByteArray bytes = FileBytes(path);
    QCOMPARE(bytes.at(32 + 16), char(offsets ? 12 : 13));
    if (offsets) {
        for (const auto& [field, offset] : {std::pair{0, 1}, std::pair{1, 13}, std::pair{2, 22}}) {
            for (int i = 0; i < 4; ++i)
                bytes[32 + 32 * field + 12 + i] = char(i == 0 ? offset : 0);
        }
        fx.writeFile(QStringLiteral("betraege.dbf"), bytes);
    }
    const auto source = OpenSourceHere(QStringLiteral("Dbase IV;"), fx.sourceFolder());
    QCOMPARE(source->Fields(QStringLiteral("betraege.dbf")).size(), 3);
    QList<QStringList> expected;
    for (int r = 0; r < 3; ++r)
        expected << QStringList{QStringLiteral("Name %1").arg(r), QString::number(1000.25 + r), QStringLiteral("Köln")};
    QCOMPARE(ReadAllRows(*source, QStringLiteral("betraege.dbf"), {"NAME", "BETRAG", "ORT"}), expected);
}

// A FoxPro 3.0 table holds a memo's block number as four binary bytes,
// and a number whose bytes are blanks (0x20) and zeros is a block like any
// other: block 32 (20 00 00 00) and block 8224 (20 20 00 00) bring in their
// texts, not an empty field. 40 short memos in blocks of 64 and of 512
// bytes; a long first text puts the second at block 8224.
void TestSourceReaders::foxPro3MemoBlocksOfBlanks_data()
{
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("firstLength");   // of the first text, 0: as short as the others
    QTest::addColumn<int>("blockOfBlanks");

    QTest::newRow("blocks of 64, block 32") << 64 << 0 << 32;
    QTest::newRow("blocks of 512, block 32") << 512 << 0 << 32;
    QTest::newRow("blocks of 64, block 8224") << 64 << (8224 - 8) * 64 - 8 << 8224;
}

void TestSourceReaders::foxPro3MemoBlocksOfBlanks()
{
    QFETCH(int, blockSize);
    QFETCH(int, firstLength);
    QFETCH(int, blockOfBlanks);
    ExchangeFixture fx;
    QList<QByteArray> notes;
    for (int r = 1; r <= 40; ++r)
        notes << "Notiz " + QByteArray::number(r) + " \xe4\xf6\xfc";
    if (firstLength > 0)
        notes[0] = QByteArray("Lang ").repeated(firstLength / 5 + 1).left(firstLength);
    const MemoTable made = MemoTableBytes(0x30, notes, true, blockSize);
    QVERIFY(std::any_of(made.spans.begin(), made.spans.end(), [&](const MemoSpan& span) { return span.start == qint64(blockOfBlanks) * blockSize; }));
    fx.writeFile(QStringLiteral("depot.dbf"), made.table);
    fx.writeFile(QStringLiteral("depot.fpt"), made.memo);
    fx.database().Execute(QStringLiteral("ALTER TABLE tblDepot ADD COLUMN Notiz MEMO TEXT"));
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), QStringLiteral("FoxPro 3.0;")}, QStringLiteral("tblDepot"),
                            QStringLiteral("Depot"), QStringLiteral("depot.dbf"), {{"Titel", "TITEL"}, {"Notiz", "NOTIZ"}}));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(result.protocol, QStringLiteral("Quelle: depot.dbf\r\nZiel: tblDepot\r\n  Anzahl importierter Datensätze:   40 \r\n\r\n"));
    QStringList stored, expected;
    for (int r = 0; r < notes.size(); ++r) {
        stored << fx.scalar(QStringLiteral("SELECT Notiz FROM tblDepot WHERE Titel = 'Posten %1'").arg(r + 1)).toString();
        expected << QString::fromLatin1(notes.at(r));
    }
    QCOMPARE(stored, expected);
}

// Some writers of dBase IV memo files end a text with the two end marks of
// the older form, inside its length: they are not part of the text.
void TestSourceReaders::dbaseIvTextWithEndMarks()
{
    ExchangeFixture fx;
    const MemoTable made = MemoTableBytes(0x8B, {QByteArray("Zweite Notiz\x1A\x1A"), QByteArray("Dritte")}, true);
    fx.writeFile(QStringLiteral("depot.dbf"), made.table);
    fx.writeFile(QStringLiteral("depot.dbt"), made.memo);
    QStringList texts;
    OpenSourceHere(QStringLiteral("Dbase IV;"), fx.sourceFolder())
        ->ReadRows(QStringLiteral("depot.dbf"), {QStringLiteral("NOTIZ")}, [&](const QVariantList& values) {
            texts << values.first().toString();
            return true;
        });
    QCOMPARE(texts, (QStringList{"Zweite Notiz", "Dritte"}));
}

// Fields of pictures and objects (G, P) are left out: they are no values of
// the program's fields. Their rows come in with the field empty and one
// remark; the memo file is not needed for them.
void TestSourceReaders::dbasePicturesLeftOut_data()
{
    QTest::addColumn<bool>("withMemoFile");
    QTest::newRow("memo file beside the table") << true;
    QTest::newRow("no memo file") << false;
}

void TestSourceReaders::dbasePicturesLeftOut()
{
    QFETCH(bool, withMemoFile);
    ExchangeFixture fx;
    const MemoTable made = MemoTableBytes(0xF5, MemoNotes(), true, 0, LastMemo::Padded, 'G');
    fx.writeFile(QStringLiteral("depot.dbf"), made.table);
    if (withMemoFile)
        fx.writeFile(QStringLiteral("depot.fpt"), made.memo);
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), QStringLiteral("FoxPro 2.6;")}, QStringLiteral("tblDepot"),
                            QStringLiteral("Depot"), QStringLiteral("depot.dbf"), {{"Titel", "TITEL"}, {"WKN", "NOTIZ"}}));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(result.protocol, QStringLiteral("Quelle: depot.dbf\r\nZiel: tblDepot\r\n  Anzahl importierter Datensätze:   3 \r\n"
                                             "  Die Bilder und Objekte im Feld „NOTIZ“ wurden nicht übernommen; das Feld blieb leer.\r\n\r\n"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT count(*) FROM tblDepot WHERE Titel LIKE 'Posten _' AND WKN IS NULL")).toInt(), 3);
}

// The rows of a sheet are handed on as its markup is read: rows left out
// between others, an empty row, a row of an empty text, cells without a
// reference, a cell declared twice (the later value counts) and a row wider
// than the header come out as the whole sheet gives them; a field beyond
// the header's cells (named by its column) is found too where a schema
// names it.
void TestSourceReaders::sheetRowsAsRead_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<QVariantList>>("rows");
    const QVariant none;
    QTest::newRow("fields of the header")
        << QStringList{"Name", "Betrag", "Ort"}
        << QList<QVariantList>{{QStringLiteral("Anna"), 12.5, QStringLiteral("Köln")},
                               {QStringLiteral("Bernd"), none, QVariant(qint64(4))},
                               {QStringLiteral("Clara"), QVariant(qint64(7)), none},
                               {QStringLiteral("Anna"), none, none}};
    QTest::newRow("a field beyond the header's cells")
        << QStringList{"Name", "F5"}
        << QList<QVariantList>{{QStringLiteral("Anna"), none},
                               {QStringLiteral("Bernd"), none},
                               {QStringLiteral("Clara"), none},
                               {QStringLiteral("Anna"), QVariant(qint64(99))}};
}

void TestSourceReaders::sheetRowsAsRead()
{
    QFETCH(QStringList, fields);
    QFETCH(QList<QVariantList>, rows);
    ExchangeFixture fx;
    QDir().mkpath(fx.sourceFolder());
    const QString file = fx.sourceFolder() + QStringLiteral("/zeilen.xlsx");
    static const char* script = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr('xl/workbook.xml', '<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Zeilen" r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/worksheets/sheet1.xml', '<worksheet><sheetData>'
        '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>Betrag</t></is></c><c r="C1" t="s"><v>1</v></c></row>'
        '<row r="2"><c r="A2" t="s"><v>2</v></c><c r="B2"><v>12.5</v></c><c r="C2" t="s"><v>3</v></c></row>'
        '<row r="4"><c r="A4" t="s"><v>4</v></c><c r="C4"><v>3</v></c><c r="C4"><v>4</v></c></row>'
        '<row r="5"></row>'
        '<row r="6"><c r="A6" t="str"><v></v></c></row>'
        '<row><c t="s"><v>5</v></c><c><v>7</v></c></row>'
        '<row r="9"><c r="E9"><v>99</v></c><c r="A9" t="s"><v>2</v></c></row>'
        '</sheetData></worksheet>')
    z.writestr('xl/sharedStrings.xml', '<sst>' + ''.join('<si><t>%s</t></si>' % t for t in ['Name', 'Ort', 'Anna', 'K\u00f6ln', 'Bernd', 'Clara']) + '</sst>')
)";
    QProcess python;
    QVERIFY(RunBounded(python, QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), file}));
    QCOMPARE(python.exitCode(), 0);
    // as a schema run reads them, the field list not asked for before
    const auto source = OpenImportSource(ExcelFileType, file);
    QList<QVariantList> read;
    source->ReadRows(QStringLiteral("Zeilen"), fields, [&](const QVariantList& values) {
        read << values;
        return true;
    });
    QCOMPARE(read, rows);
    QCOMPARE(source->Fields(QStringLiteral("Zeilen")), (QStringList{"Name", "Betrag", "Ort"}));
}

// A workbook's texts come as they are written, a U+FEFF in them, first or
// alone, a character as any other.
void TestSourceReaders::workbookTextsAsStored_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow(".xls") << "zeichen.xls";
    QTest::newRow(".xlsx") << "zeichen.xlsx";
}

void TestSourceReaders::workbookTextsAsStored()
{
    QFETCH(QString, name);
    ExchangeFixture fx;
    QDir().mkpath(fx.sourceFolder());
    const QString file = fx.sourceFolder() + QLatin1Char('/') + name;
    const QStringList texts{QStringLiteral("\uFEFFeins"), QStringLiteral("\uFEFF"), QStringLiteral("zw\uFEFFei")};
    Sheet sheet{{QStringLiteral("Wert")}};
    for (const QString& text : texts)
        sheet << QVariantList{text};
    const QList<QPair<QString, Sheet>> book{{QStringLiteral("Zeichen"), sheet}};
    QVERIFY(name.endsWith(QLatin1String(".xlsx")) ? WriteXlsx(file, book) : WriteXls(file, book));
    const auto source = OpenImportSource(ExcelFileType, file);
    QStringList read;
    source->ReadRows(QStringLiteral("Zeichen"), {QStringLiteral("Wert")}, [&](const QVariantList& values) {
        read << values.first().toString();
        return true;
    });
    QCOMPARE(read, texts);
}

// A sheet whose cells would fill the memory is refused before it is read:
// 600 rows of a first and a last cell declare 9,830,400 cells. They are
// counted as they are declared, before any row is filled up to its last
// cell, so the refusal names the cells at once: the helper needs no more
// than its start's memory for it, here a quarter of a gigabyte, and a
// second of processor time however busy the machine. (Filling the first
// 512 rows took it some 600 MB and up to 4 s of processor time; a loaded
// machine's helper met its limit of processor time before the count.)
void TestSourceReaders::hugeSheetRefused()
{
    ExchangeFixture fx;
    const QString file = fx.sourceFolder() + QStringLiteral("/gross.xlsx");
    QDir().mkpath(fx.sourceFolder());
    lxw_workbook* book = workbook_new(QFile::encodeName(file).constData());
    QVERIFY(book);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Riesig");
    for (int r = 0; r < 600; ++r) {
        worksheet_write_number(sheet, lxw_row_t(r), 0, r, nullptr);
        worksheet_write_string(sheet, lxw_row_t(r), 16383, "x", nullptr);
    }
    QVERIFY(workbook_close(book) == LXW_NO_ERROR);
    shell::ProcessLimits limits = SourceReaderLimits();
    limits.memoryBytes = 256ll * 1024 * 1024;
    const shell::ProcessLimits previous = SetSourceReaderLimits(limits);
    QString refusal;
    try {
        // the header row alone is read for the fields; the rows meet the count
        const auto source = OpenImportSource(ExcelFileType, file);
        QCOMPARE(source->Fields(QStringLiteral("Riesig")).size(), 16384);
        source->ReadRows(QStringLiteral("Riesig"), {QStringLiteral("0")}, [](const QVariantList&) { return true; });
    } catch (const AppError& e) {
        refusal = e.text();
    }
    SetSourceReaderLimits(previous);
    QCOMPARE(refusal, QStringLiteral("Das Tabellenblatt „Riesig“ ist zu groß für den Import (mehr als 8.388.608 Zellen)."));
}

void TestSourceReaders::repeatedFieldNamesReachable_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("table");
    QTest::newRow("Paradox by pxlib") << "Paradox 4.X;" << "namen.db";
    QTest::newRow("dBase by shapelib, names patched") << "Dbase III;" << "namen.dbf";
}

// A table that names a field twice lists the second time with the lowest
// number that no other field's name holds, in either case, and each field
// brings its own values, through the helper as in this process.
void TestSourceReaders::repeatedFieldNamesReachable()
{
    QFETCH(QString, type);
    QFETCH(QString, table);
    ExchangeFixture fx;
    const QString path = fx.sourceFolder() + QLatin1Char('/') + table;
    if (type.startsWith(QLatin1String("Paradox"))) {
        QVERIFY(WriteParadox(path, {{"NAME", "NAME", "NAME1", "name2", "NAME"}, {"a", "b", "c", "d", "e"}}));
    } else {
        DBFHandle dbf = DBFCreate(QFile::encodeName(path).constData());
        QVERIFY(dbf);
        const char* const written[] = {"NAMEA", "NAMEB", "NAME1", "name2", "NAMEC"};
        for (const char* name : written)
            DBFAddField(dbf, name, FTString, 10, 0);
        for (int i = 0; i < 5; ++i)
            DBFWriteStringAttribute(dbf, 0, i, QByteArray(1, char('a' + i)).constData());
        DBFClose(dbf);
        QByteArray bytes = FileBytes(path);
        for (const int field : {0, 1, 4})
            bytes.replace(32 + 32 * field, 11, QByteArray("NAME").leftJustified(11, '\0'));
        fx.writeFile(table, bytes);
    }
    const QStringList listed{"NAME", "NAME3", "NAME1", "name2", "NAME4"};
    for (const bool isolated : {false, true}) {
        const auto source = isolated ? OpenImportSource(type, fx.sourceFolder()) : OpenSourceHere(type, fx.sourceFolder());
        QCOMPARE(source->Fields(table), listed);
        QCOMPARE(ReadAllRows(*source, table, {"NAME4", "NAME", "NAME3", "name2", "NAME1"}),
                 (QList<QStringList>{{"e", "a", "b", "d", "c"}}));
    }
}
