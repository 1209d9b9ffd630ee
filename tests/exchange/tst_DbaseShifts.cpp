// dBase and FoxPro tables with a byte dropped or inserted inside their
// records, and sound tables holding values their fields' types cannot hold:
// a shifted table is never stored with values the file does not hold, a
// sound one never lost for its values. The sweeps read the tables in this
// process, as the reading helper does; a few go through the whole import.

#include "ExchangeFixture.h"
#include "SourceFiles.h"
#include "Suites.h"

#include "exchange/ImportSource.h"
#include "exchange/SchemaFile.h"
#include "exchange/SchemaRun.h"
#include "exchange/SourceReader.h"
#include "platform/AppError.h"
#include "platform/vb/Vb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

#include <cstring>

using namespace exchange;

namespace {

struct Column {
    QByteArray name;
    char type;
    int width;
    int decimals = 0;
};

using Record = QList<QByteArray>;   // each field's bytes as written, before padding

int RecordSize(const QList<Column>& columns)
{
    int size = 1;
    for (const Column& c : columns)
        size += c.width;
    return size;
}

int HeaderSize(uchar version, const QList<Column>& columns)
{
    return 32 + 32 * int(columns.size()) + 1 + (version == 0x30 ? 263 : 0);
}

// A table as dBase III (0x03), FoxPro 2 (0xF5) or FoxPro 3.0 (0x30) lays it
// out: numbers right-aligned, texts left-aligned, blanks after them; code
// page 1252; an end mark after the records or none.
QByteArray TableBytes(uchar version, const QList<Column>& columns, const QList<Record>& records, bool endMark)
{
    QByteArray bytes(32, '\0');
    bytes[0] = char(version);
    bytes[1] = char(124);
    bytes[2] = 3;
    bytes[3] = 1;
    qToLittleEndian<quint32>(quint32(records.size()), bytes.data() + 4);
    qToLittleEndian<quint16>(quint16(HeaderSize(version, columns)), bytes.data() + 8);
    qToLittleEndian<quint16>(quint16(RecordSize(columns)), bytes.data() + 10);
    bytes[29] = 0x03;
    int offset = 1;
    for (const Column& c : columns) {
        QByteArray field(32, '\0');
        std::memcpy(field.data(), c.name.constData(), size_t(qMin<qsizetype>(10, c.name.size())));
        field[11] = c.type;
        qToLittleEndian<quint32>(quint32(offset), field.data() + 12);
        field[16] = char(c.width);
        field[17] = char(c.decimals);
        bytes += field;
        offset += c.width;
    }
    bytes += '\x0D';
    if (version == 0x30)
        bytes += QByteArray(263, '\0');
    for (const Record& record : records) {
        bytes += ' ';
        for (int i = 0; i < columns.size(); ++i) {
            const Column& c = columns.at(i);
            const QByteArray value = record.at(i).left(c.width);
            bytes += c.type == 'N' || c.type == 'F' ? value.rightJustified(c.width, ' ') : value.leftJustified(c.width, ' ');
        }
    }
    if (endMark)
        bytes += '\x1A';
    return bytes;
}

QString TypeOf(uchar version)
{
    return version == 0x30 ? QStringLiteral("FoxPro 3.0;") : version == 0xF5 ? QStringLiteral("FoxPro 2.6;") : QStringLiteral("Dbase III;");
}

// Every row of the table, or the refusal.
struct ReadTable {
    QList<QVariantList> rows;
    QString refusal;
};

ReadTable ReadHere(const QString& folder, uchar version, const QString& table)
{
    ReadTable read;
    try {
        const std::unique_ptr<ImportSource> source = OpenSourceHere(TypeOf(version), folder);
        source->ReadRows(table, source->Fields(table), [&](const QVariantList& values) {
            read.rows << values;
            return true;
        });
    } catch (const AppError& e) {
        read.refusal = e.text();
        read.rows.clear();
    }
    return read;
}

// The tables of the sweep: a number field first with a day and a logical
// value after the texts, an address list, and a text field first.
QList<Column> NumberFirst()
{
    return {{"MENGE", 'N', 6}, {"NR", 'C', 10}, {"TEXT", 'C', 20}, {"DATUM", 'D', 8}, {"OK", 'L', 1}};
}

QList<Record> NumberFirstRecords()
{
    QList<Record> records;
    for (int i = 1; i <= 8; ++i)
        records << Record{QByteArray::number(i * 7 % 23 + 1), "K" + QByteArray::number(i), "Text Nummer " + QByteArray::number(i),
                          "202403" + QByteArray::number(10 + i), i % 2 ? "T" : "F"};
    return records;
}

// An address list: a number field first, long texts after it.
QList<Column> AddressList()
{
    return {{"ID", 'N', 6}, {"NAME", 'C', 30}, {"ORT", 'C', 20}, {"PLZ", 'C', 5}};
}

QList<Record> AddressListRecords()
{
    const QList<QByteArray> towns{"K\xf6ln", "Bonn", "D\xfcsseldorf", "Aachen"};
    QList<Record> records;
    for (int i = 1; i <= 8; ++i)
        records << Record{QByteArray::number(i), "M\xfcller-" + QByteArray::number(i) + " Stra\xdf" "e", towns.at(i % 4),
                          "5067" + QByteArray::number(i)};
    return records;
}

QList<Column> TextFirst()
{
    return {{"NAME", 'C', 30}, {"ORT", 'C', 20}, {"PLZ", 'C', 5}, {"ID", 'N', 6}, {"BETRAG", 'N', 9, 2}};
}

QList<Record> TextFirstRecords()
{
    const QList<QByteArray> towns{"K\xf6ln", "Bonn", "D\xfcsseldorf", "Aachen"};
    QList<Record> records;
    for (int i = 1; i <= 8; ++i)
        records << Record{"M\xfcller-" + QByteArray::number(i) + " Stra\xdf" "e", towns.at(i % 4), "5067" + QByteArray::number(i),
                          QByteArray::number(i), QByteArray::number(i * 12.5, 'f', 2)};
    return records;
}

// The sweep's tables: 0 a number field first, 1 an address list, 2 a text field first.
const char* LayoutName(int layout)
{
    return layout == 0 ? "number first" : layout == 1 ? "address list" : "text first";
}

QList<Column> Columns(int layout)
{
    return layout == 0 ? NumberFirst() : layout == 1 ? AddressList() : TextFirst();
}

QList<Record> Records(int layout)
{
    return layout == 0 ? NumberFirstRecords() : layout == 1 ? AddressListRecords() : TextFirstRecords();
}

// Where a table the sweep damaged was read: the rows it read that the
// sound table does not hold in that place, or its refusal.
struct Outcome {
    bool wrong = false;   // a row read with a value not written there
    QString refusal;
};

Outcome ReadDamaged(const QString& folder, uchar version, const QByteArray& bytes, const QList<QVariantList>& sound)
{
    const QString path = folder + QStringLiteral("/w.dbf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return {true, QStringLiteral("nicht geschrieben")};
    file.close();
    const ReadTable read = ReadHere(folder, version, QStringLiteral("w.dbf"));
    if (!read.refusal.isEmpty())
        return {false, read.refusal};
    for (int r = 0; r < read.rows.size(); ++r) {
        if (r >= sound.size() || read.rows.at(r) != sound.at(r))
            return {true, QString()};
    }
    return {read.rows.size() != sound.size(), QString()};
}

// The record a refusal names ("in Datensatz 4 fehlt ein Byte"), 0: none.
int NamedRecord(const QString& refusal)
{
    static const QRegularExpression named(QStringLiteral("in Datensatz (\\d+) "));
    const QRegularExpressionMatch m = named.match(refusal);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

// Every byte of the first, a middle and the last record dropped, and a
// blank, a digit or a letter inserted before it, in each writer's layout,
// with the end mark after the records and without: no table is read with
// a value it does not hold in that place. Each is refused as damaged; where
// the records after the damage read whole a byte off, the refusal names the
// record where the shift begins (or the next, where the damage is that
// record's last blank) and says whether a byte is missing or one too many.
void TestDbaseShifts::everyByteDroppedOrInserted_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("endMark");
    for (const int version : {0x03, 0xF5, 0x30}) {
        for (const int layout : {0, 1, 2}) {
            for (const bool endMark : {true, false})
                QTest::addRow("%s, %s, %s", qPrintable(TypeOf(uchar(version))), LayoutName(layout), endMark ? "end mark" : "no end mark")
                    << version << layout << endMark;
        }
    }
}

void TestDbaseShifts::everyByteDroppedOrInserted()
{
    QFETCH(int, version);
    QFETCH(int, layout);
    QFETCH(bool, endMark);
    ExchangeFixture fx;
    const QList<Column> columns = Columns(layout);
    const QList<Record> records = Records(layout);
    const QByteArray table = TableBytes(uchar(version), columns, records, endMark);
    const QString folder = fx.sourceFolder();
    fx.writeFile(QStringLiteral("w.dbf"), table);
    const ReadTable sound = ReadHere(folder, uchar(version), QStringLiteral("w.dbf"));
    QVERIFY2(sound.refusal.isEmpty(), qPrintable(sound.refusal));
    QCOMPARE(sound.rows.size(), records.size());
    const int headerSize = HeaderSize(uchar(version), columns);
    const int recordSize = RecordSize(columns);
    QStringList wrong;      // cases read with a value not written there
    QStringList unnamed;    // shifts refused without naming their record
    int cases = 0;
    for (const int record : {0, 3, 7}) {
        for (int at = 0; at <= recordSize; ++at) {
            const int offset = headerSize + record * recordSize + at;
            QList<QPair<QString, QByteArray>> damaged;
            if (at < recordSize)
                damaged << qMakePair(QStringLiteral("byte %1 of record %2 dropped").arg(at).arg(record + 1), QByteArray(table).remove(offset, 1));
            for (const char inserted : {' ', '5', 'x'})
                damaged << qMakePair(QStringLiteral("'%1' inserted before byte %2 of record %3").arg(inserted).arg(at).arg(record + 1),
                                     QByteArray(table).insert(offset, inserted));
            for (const auto& [what, bytes] : damaged) {
                ++cases;
                const Outcome outcome = ReadDamaged(folder, uchar(version), bytes, sound.rows);
                if (outcome.wrong)
                    wrong << what;
                else if (outcome.refusal.isEmpty())
                    wrong << what + QStringLiteral(" (read as written)");
                else if (!outcome.refusal.startsWith(QStringLiteral("Die Datei „w.dbf“ ist beschädigt")))
                    wrong << what + QStringLiteral(": ") + outcome.refusal;
                else if (at > 0 && at < recordSize && record < 7) {
                    // the records after it show the shift
                    const int named = NamedRecord(outcome.refusal);
                    if (named != record + 1 && named != record + 2)
                        unnamed << what + QStringLiteral(": ") + outcome.refusal;
                }
            }
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 cases: ").arg(wrong.size()).arg(cases) + wrong.mid(0, 8).join(QStringLiteral("; "))));
    QVERIFY2(unnamed.isEmpty(),
             qPrintable(QStringLiteral("%1 of %2 cases: ").arg(unnamed.size()).arg(cases) + unnamed.mid(0, 8).join(QStringLiteral("; "))));
}

// A byte dropped in one record and one inserted in a later one keep the
// file's size: the records between lie a byte off. Every position of the
// drop, with the insertion in each of three places: never read with values
// the file does not hold there.
void TestDbaseShifts::droppedAndInsertedKeepTheSize_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("layout");
    for (const int version : {0x03, 0x30}) {
        for (const int layout : {0, 1, 2})
            QTest::addRow("%s, %s", qPrintable(TypeOf(uchar(version))), LayoutName(layout)) << version << layout;
    }
}

void TestDbaseShifts::droppedAndInsertedKeepTheSize()
{
    QFETCH(int, version);
    QFETCH(int, layout);
    ExchangeFixture fx;
    const QList<Column> columns = Columns(layout);
    const QList<Record> records = Records(layout);
    const QByteArray table = TableBytes(uchar(version), columns, records, true);
    const QString folder = fx.sourceFolder();
    fx.writeFile(QStringLiteral("w.dbf"), table);
    const ReadTable sound = ReadHere(folder, uchar(version), QStringLiteral("w.dbf"));
    QVERIFY2(sound.refusal.isEmpty(), qPrintable(sound.refusal));
    const int headerSize = HeaderSize(uchar(version), columns);
    const int recordSize = RecordSize(columns);
    QStringList wrong;
    int cases = 0;
    for (int at = 0; at < recordSize; ++at) {
        for (const int later : {1, recordSize / 2, recordSize - 1}) {
            for (const char inserted : {' ', 'x'}) {
                ++cases;
                QByteArray bytes = table;
                bytes.insert(headerSize + 4 * recordSize + later, inserted);   // in record 5
                bytes.remove(headerSize + 1 * recordSize + at, 1);             // in record 2
                const Outcome outcome = ReadDamaged(folder, uchar(version), bytes, sound.rows);
                if (outcome.wrong || outcome.refusal.isEmpty())
                    wrong << QStringLiteral("byte %1 of record 2 dropped, '%2' inserted at %3 of record 5").arg(at).arg(inserted).arg(later);
                else if (NamedRecord(outcome.refusal) != 2 && NamedRecord(outcome.refusal) != 3)
                    wrong << QStringLiteral("byte %1 of record 2 dropped: %2").arg(at).arg(outcome.refusal);
            }
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 cases: ").arg(wrong.size()).arg(cases) + wrong.mid(0, 8).join(QStringLiteral("; "))));
}

namespace {

QList<Column> OddColumns()
{
    return {{"NR", 'N', 5}, {"MENGE", 'N', 8, 2}, {"NAME", 'C', 15}, {"DATUM", 'D', 8}, {"OK", 'L', 1}, {"PREIS", 'N', 10, 2},
            {"EXTRA", 'N', 6}};
}

// The values no field of its type holds, by field (NR is never one).
QByteArray OddValue(int field)
{
    switch (field) {
    case 1: return "12abc";
    case 3: return "20240230";
    case 4: return "X";
    case 5: return "1-2";
    default: return "--1";
    }
}

} // namespace

// Sound tables holding values their fields' types cannot hold, one to
// three of them in a row, in one row or in several, in fields of any type,
// beside logical fields written T/F, Y/N or 1/0 and numbers written with a
// decimal comma: no table is lost, every row is read, each such value as
// its text, every other as in a table without them.
void TestDbaseShifts::oddValuesKeepTheTable_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("logical");   // yes and no as written
    QTest::addColumn<int>("perRow");
    QTest::addColumn<QList<int>>("oddRows");   // from 0
    for (const int version : {0x03, 0xF5, 0x30}) {
        for (const QByteArray& logical : {QByteArray("TF"), QByteArray("YN"), QByteArray("10")}) {
            for (const int perRow : {1, 2, 3}) {
                QTest::addRow("%s, L %s, %d in one row", qPrintable(TypeOf(uchar(version))), logical.constData(), perRow)
                    << version << logical << perRow << QList<int>{3};
                QTest::addRow("%s, L %s, %d in several rows", qPrintable(TypeOf(uchar(version))), logical.constData(), perRow)
                    << version << logical << perRow << QList<int>{0, 2, 3, 6, 7};
            }
        }
    }
}

void TestDbaseShifts::oddValuesKeepTheTable()
{
    QFETCH(int, version);
    QFETCH(QByteArray, logical);
    QFETCH(int, perRow);
    QFETCH(QList<int>, oddRows);
    ExchangeFixture fx;
    const QList<Column> columns = OddColumns();
    QList<Record> plain;   // the values all sound, the odd ones' places blank
    QList<Record> odd;
    QList<QList<int>> oddFields;
    for (int r = 0; r < 8; ++r) {
        const Record record{QByteArray::number(r + 1), r % 2 ? QByteArray::number(r * 1.25, 'f', 2).replace('.', ',') : "3,5",
                            "Posten " + QByteArray::number(r + 1), "202403" + QByteArray::number(10 + r),
                            QByteArray(1, logical.at(r % 2)), r % 3 ? "1.234,50" : "19.90", QByteArray::number(r * 3)};
        QList<int> fields;
        if (oddRows.contains(r)) {
            for (int k = 0; k < perRow; ++k)
                fields << 1 + (r + 2 * k) % 6;   // any field but NR, every type
        }
        Record withOdd = record;
        Record blank = record;
        for (int i : fields) {
            withOdd[i] = OddValue(i);
            blank[i] = QByteArray();
        }
        plain << blank;
        odd << withOdd;
        oddFields << fields;
    }
    const QString folder = fx.sourceFolder();
    fx.writeFile(QStringLiteral("w.dbf"), TableBytes(uchar(version), columns, plain, true));
    const ReadTable expected = ReadHere(folder, uchar(version), QStringLiteral("w.dbf"));
    QVERIFY2(expected.refusal.isEmpty(), qPrintable(expected.refusal));
    fx.writeFile(QStringLiteral("w.dbf"), TableBytes(uchar(version), columns, odd, true));
    const ReadTable read = ReadHere(folder, uchar(version), QStringLiteral("w.dbf"));
    QVERIFY2(read.refusal.isEmpty(), qPrintable(read.refusal));
    QCOMPARE(read.rows.size(), 8);
    for (int r = 0; r < 8; ++r) {
        QVariantList wanted = expected.rows.at(r);
        for (int i : oddFields.at(r))
            wanted[i] = QString::fromLatin1(OddValue(i));
        QCOMPARE(read.rows.at(r), wanted);
    }
    // a logical field written 1/0 reads as one written T/F
    QCOMPARE(read.rows.at(1).at(4), QVariant(0));
    if (!oddFields.at(0).contains(4))
        QCOMPARE(read.rows.at(0).at(4), QVariant(-1));
}

// A household's coin table written with decimal commas, its logical
// field 1/0, two values in one row no field holds: through the import,
// every other row stored with the numbers as written; the row refused
// with its value, in the test run and the import alike. Fields that are
// not imported cost nothing, whatever they hold.
void TestDbaseShifts::coinTableWithDecimalCommas()
{
    ExchangeFixture fx;
    fx.database().Execute(QStringLiteral("CREATE TABLE tblMuenzwerte (Nr LONG INTEGER, Gewicht DOUBLE, Kaufpreis CURRENCY, "
                                         "Datum DATE TEXT, Echt YESNO INTEGER)"));
    const QList<Column> columns{{"NR", 'N', 4}, {"GEWICHT", 'N', 8, 2}, {"KAUFPREIS", 'N', 10, 2}, {"DATUM", 'D', 8}, {"ECHT", 'L', 1},
                                {"EXTRA", 'N', 6}, {"GEPRUEFT", 'L', 1}};
    const QList<Record> records{
        {"1", "3,5", "19,90", "20240301", "1", "12abc", "X"},
        {"2", "12,25", "1.234,50", "20240302", "0", "", "T"},
        {"3", "5,5", "7,00", "20240303", "1", "7", "1"},
        {"4", "12abc", "2,50", "20240230", "0", "", "0"},
        {"5", "1,0", "1.000.000,00", "20240305", "1", "--1", "Y"},
    };
    fx.writeFile(QStringLiteral("muenzen.dbf"), TableBytes(0x03, columns, records, true));
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), QStringLiteral("Dbase III;")}, QStringLiteral("tblMuenzwerte"),
                            QStringLiteral("Münzen"), QStringLiteral("muenzen.dbf"),
                            {{"Nr", "NR"}, {"Gewicht", "GEWICHT"}, {"Kaufpreis", "KAUFPREIS"}, {"Datum", "DATUM"}, {"Echt", "ECHT"}}));
    for (const bool testRun : {true, false}) {
        const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), testRun);
        QVERIFY2(result.done, qPrintable(result.message));
        QCOMPARE(result.protocol, QStringLiteral("Quelle: muenzen.dbf\r\nZiel: tblMuenzwerte\r\n  Anzahl %1 Datensätze:   %2 \r\n"
                                                 "  Datensatz 4 abgewiesen: „12abc“ im Feld „Gewicht“ ist keine Zahl.\r\n\r\n")
                                      .arg(testRun ? QStringLiteral("getesteter") : QStringLiteral("importierter"))
                                      .arg(testRun ? 5 : 4));
    }
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(Nr || ' ' || Gewicht || ' ' || Kaufpreis || ' ' || Datum || ' ' || Echt, '|') "
                                      "FROM (SELECT * FROM tblMuenzwerte ORDER BY Nr)")).toString(),
             QStringLiteral("1 3.5 19.9 2024-03-01 -1|2 12.25 1234.5 2024-03-02 0|3 5.5 7 2024-03-03 -1|5 1.0 1000000 2024-03-05 -1"));
}

// A FoxPro 3.0 amount (Y) at the bound of a Currency field, as python3-dbf
// writes it: stored as a text file's "922337203685477.5807" is, into a
// Currency field as the double next to the bound inside it, into a text
// field with all its digits; a small amount as before. (Read through a
// double, the bound came to lie beyond the field: "zu groß".)
void TestDbaseShifts::foxProAmountAtTheCurrencyBound()
{
    ExchangeFixture fx;
    fx.database().Execute(QStringLiteral("CREATE TABLE tblWerte (Nr LONG INTEGER, Betrag CURRENCY, Titel TEXT(30), Doppelt DOUBLE)"));
    static const char* script = R"(
import sys, decimal, dbf
table = dbf.Table(sys.argv[1], 'NR I; PREIS Y', dbf_type='vfp', codepage='cp1252')
table.open(dbf.READ_WRITE)
table.append((1, decimal.Decimal('922337203685477.5807')))
table.append((2, decimal.Decimal('-922337203685477.5807')))
table.append((3, decimal.Decimal('12.3456')))
table.close()
)";
    QString errors;
    QVERIFY2(RunPython(script, {fx.sourceFolder() + QStringLiteral("/w.dbf")}, &errors), qPrintable(errors));
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), QStringLiteral("FoxPro 3.0;")}, QStringLiteral("tblWerte"),
                            QStringLiteral("Werte"), QStringLiteral("w.dbf"),
                            {{"Nr", "NR"}, {"Betrag", "PREIS"}, {"Titel", "PREIS"}, {"Doppelt", "PREIS"}}));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(result.protocol, QStringLiteral("Quelle: w.dbf\r\nZiel: tblWerte\r\n  Anzahl importierter Datensätze:   3 \r\n\r\n"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(Nr || ' ' || quote(Betrag) || ' ' || quote(Titel) || ' ' || quote(Doppelt), '|') "
                                      "FROM (SELECT * FROM tblWerte ORDER BY Nr)")).toString(),
             QStringLiteral("1 9.22337203685477500028e+14 '922337203685477.5807' 9.22337203685477625015e+14|"
                            "2 -9.22337203685477500028e+14 '-922337203685477.5807' -9.22337203685477625015e+14|"
                            "3 12.3456 '12,3456' 12.3456"));
}

// Through the whole import: a FoxPro 3.0 table ending in its end mark with
// a blank of record 2 dropped, and a dBase III address list with a byte
// dropped in record 2 and one inserted in record 5 (its size right). Each
// is refused in the test run and the import alike, naming the record where
// the shift begins; nothing of it is stored.
void TestDbaseShifts::shiftedTablesThroughTheImport_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("dropped");    // offset in the records
    QTest::addColumn<int>("inserted");   // offset in the records, -1: none
    QTest::addColumn<QString>("message");
    const int foxRecord = RecordSize(NumberFirst());
    QTest::newRow("FoxPro 3.0, a blank of NR dropped in record 2")
        << 0x30 << 0 << foxRecord + 1 + 6 + 5 << -1
        << "Die Datei „w.dbf“ ist beschädigt: in Datensatz 2 fehlt ein Byte, die Felder danach sind verschoben.";
    const int address = RecordSize(AddressList());
    QTest::newRow("dBase III address list, a byte dropped in record 2, one inserted in record 5")
        << 0x03 << 1 << address + 1 + 6 + 3 << 4 * address + 40
        << "Die Datei „w.dbf“ ist beschädigt: in Datensatz 2 fehlt ein Byte, die Felder danach sind verschoben.";
}

void TestDbaseShifts::shiftedTablesThroughTheImport()
{
    QFETCH(int, version);
    QFETCH(int, layout);
    QFETCH(int, dropped);
    QFETCH(int, inserted);
    QFETCH(QString, message);
    ExchangeFixture fx;
    fx.database().Execute(QStringLiteral("CREATE TABLE tblWerte (Nr LONG INTEGER, Titel TEXT(40), Notiz TEXT(40))"));
    QByteArray bytes = TableBytes(uchar(version), Columns(layout), Records(layout), true);
    const int headerSize = HeaderSize(uchar(version), Columns(layout));
    if (inserted >= 0)
        bytes.insert(headerSize + inserted, 'x');
    bytes.remove(headerSize + dropped, 1);
    fx.writeFile(QStringLiteral("w.dbf"), bytes);
    const QList<FieldPair> pairs = layout == 0 ? QList<FieldPair>{{"Nr", "MENGE"}, {"Titel", "NR"}, {"Notiz", "TEXT"}}
                                               : QList<FieldPair>{{"Nr", "ID"}, {"Titel", "NAME"}, {"Notiz", "PLZ"}};
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), TypeOf(uchar(version))}, QStringLiteral("tblWerte"),
                            QStringLiteral("Werte"), QStringLiteral("w.dbf"), pairs));
    for (const bool testRun : {true, false}) {
        const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), testRun);
        QVERIFY2(result.done, qPrintable(result.message));
        QCOMPARE(result.protocol, QStringLiteral("Quelle: w.dbf\r\nZiel: tblWerte\r\n  Anzahl %1 Datensätze:   0 \r\n  Fehler: %2\r\n\r\n")
                                      .arg(testRun ? QStringLiteral("getesteter") : QStringLiteral("importierter"), message));
    }
    QCOMPARE(fx.count(QStringLiteral("tblWerte")), 0);
}

// The same value no number is in every row of a table of a text and a
// number ("1 2" reads as a number a few bytes off, where the text's blanks
// and the next digit fill the field): the rows are the table's own, each
// read with its value as its text; nothing is taken for a shift, since a
// table of the right size that lost bytes would gain them back later.
void TestDbaseShifts::sameOddValueInEveryRow_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("a blank inside") << QByteArray("1 2");
    QTest::newRow("a sign after") << QByteArray("12-");
    QTest::newRow("letters") << QByteArray("12abc");
}

void TestDbaseShifts::sameOddValueInEveryRow()
{
    QFETCH(QByteArray, value);
    ExchangeFixture fx;
    QList<Record> records;
    for (int r = 1; r <= 8; ++r)
        records << Record{"Posten " + QByteArray::number(r), value};
    fx.writeFile(QStringLiteral("w.dbf"), TableBytes(0x03, {{"NAME", 'C', 12}, {"MENGE", 'N', 8}}, records, true));
    const ReadTable read = ReadHere(fx.sourceFolder(), 0x03, QStringLiteral("w.dbf"));
    QVERIFY2(read.refusal.isEmpty(), qPrintable(read.refusal));
    QCOMPARE(read.rows.size(), 8);
    for (int r = 0; r < 8; ++r)
        QCOMPARE(read.rows.at(r), (QVariantList{QStringLiteral("Posten %1").arg(r + 1), QString::fromLatin1(value)}));
}

// A cash table as python3-dbf writes it as dBase III and FoxPro 3.0: a day, an amount
// N(19,4), a type and a voucher number, 20 rows; the amounts of rows 8 and
// 9 written by hand as "12 EUR" and "ca. 5". The trailing blanks of the
// voucher numbers read as a deletion mark and an empty day a few bytes
// early, and each of the two rows reads as a record shifted; but nothing
// after them is: in the test run and the import alike the other 18 rows
// are stored, the two named.
void TestDbaseShifts::oddNeighboursOfAnotherWriter()
{
    static const char* script = R"(
import sys, datetime, decimal, dbf
path, kind = sys.argv[1], sys.argv[2]
table = dbf.Table(path, 'DATUM D; BETRAG N(19,4); TYP N(11,0); NUMMER C(20)', dbf_type=kind, codepage='cp1252')
table.open(dbf.READ_WRITE)
for r in range(20):
    table.append((datetime.date(2024, 1, 1) + datetime.timedelta(days=9 * r), decimal.Decimal(r * 17.25 + 3), r % 4 + 1, 'B%d' % r))
table.close()
data = bytearray(open(path, 'rb').read())
head = int.from_bytes(data[8:10], 'little')
size = int.from_bytes(data[10:12], 'little')
for row, text in ((7, b'12 EUR'), (8, b'ca. 5')):
    at = head + row * size + 1 + 8
    data[at:at + 19] = text.rjust(19)
open(path, 'wb').write(bytes(data))
)";
    for (const char* kind : {"db3", "vfp"}) {
        ExchangeFixture fx;
        fx.database().Execute(QStringLiteral("CREATE TABLE tblKasse (Datum DATE TEXT, Betrag CURRENCY, Typ LONG INTEGER, Nummer TEXT(20))"));
        QString errors;
        QVERIFY2(RunPython(script, {fx.sourceFolder() + QStringLiteral("/m.dbf"), QString::fromLatin1(kind)}, &errors), qPrintable(errors));
        const QString type = QByteArray(kind) == "db3" ? QStringLiteral("Dbase III;") : QStringLiteral("FoxPro 3.0;");
        QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), type}, QStringLiteral("tblKasse"), QStringLiteral("Kasse"),
                                QStringLiteral("m.dbf"), {{"Datum", "DATUM"}, {"Betrag", "BETRAG"}, {"Typ", "TYP"}, {"Nummer", "NUMMER"}}));
        for (const bool testRun : {true, false}) {
            const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), testRun);
            QVERIFY2(result.done, qPrintable(result.message));
            QCOMPARE(result.protocol, QStringLiteral("Quelle: m.dbf\r\nZiel: tblKasse\r\n  Anzahl %1 Datensätze:   %2 \r\n"
                                                     "  Datensatz 8 abgewiesen: „12 EUR“ im Feld „Betrag“ ist keine Zahl.\r\n"
                                                     "  Datensatz 9 abgewiesen: „ca. 5“ im Feld „Betrag“ ist keine Zahl.\r\n\r\n")
                                          .arg(testRun ? QStringLiteral("getesteter") : QStringLiteral("importierter"))
                                          .arg(testRun ? 20 : 18));
        }
        QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(Nummer, ' ') FROM (SELECT Nummer FROM tblKasse ORDER BY Datum)")).toString(),
                 QStringLiteral("B0 B1 B2 B3 B4 B5 B6 B9 B10 B11 B12 B13 B14 B15 B16 B17 B18 B19"));
        QCOMPARE(fx.scalar(QStringLiteral("SELECT Betrag FROM tblKasse WHERE Nummer = 'B9'")).toDouble(), 9 * 17.25 + 3);
    }
}

// A count beside texts, with counts written "3 St" or "12abc" in two or
// three rows next to each other: each reads a record a few bytes off that
// the rows after them deny. Every row is read, each such count as its text.
void TestDbaseShifts::oddNeighboursBesideTexts_data()
{
    QTest::addColumn<bool>("nameFirst");   // NAME C(10), ANZ N(4), ORT C(10); else ANZ N(5), ARTIKEL C(10)
    QTest::addColumn<QList<int>>("rows");  // from 0
    QTest::addColumn<QList<QByteArray>>("counts");
    QTest::newRow("St. in rows 4 and 5") << false << QList<int>{3, 4} << QList<QByteArray>{"3 St", "5 St"};
    QTest::newRow("letters in rows 4 and 5") << false << QList<int>{3, 4} << QList<QByteArray>{"12abc", "7abc"};
    QTest::newRow("about in rows 4 and 5") << false << QList<int>{3, 4} << QList<QByteArray>{"ca 3", "ca 5"};
    QTest::newRow("St. in rows 4 to 6") << false << QList<int>{3, 4, 5} << QList<QByteArray>{"3 St", "5 St", "7 St"};
    QTest::newRow("St. in rows 1 and 2") << false << QList<int>{0, 1} << QList<QByteArray>{"3 St", "5 St"};
    QTest::newRow("St. in rows 7 and 8") << false << QList<int>{6, 7} << QList<QByteArray>{"3 St", "5 St"};
    QTest::newRow("name first, letters in rows 4 and 5") << true << QList<int>{3, 4} << QList<QByteArray>{"12ab", "7ab"};
    QTest::newRow("name first, letters in rows 4 to 6") << true << QList<int>{3, 4, 5} << QList<QByteArray>{"12ab", "7ab", "3ab"};
}

void TestDbaseShifts::oddNeighboursBesideTexts()
{
    QFETCH(bool, nameFirst);
    QFETCH(QList<int>, rows);
    QFETCH(QList<QByteArray>, counts);
    const QList<Column> columns = nameFirst ? QList<Column>{{"NAME", 'C', 10}, {"ANZ", 'N', 4}, {"ORT", 'C', 10}}
                                            : QList<Column>{{"ANZ", 'N', 5}, {"ARTIKEL", 'C', 10}};
    for (const int version : {0x03, 0xF5, 0x30}) {
        ExchangeFixture fx;
        QList<Record> records;
        QList<QVariantList> wanted;
        for (int r = 0; r < 8; ++r) {
            const QByteArray written = rows.contains(r) ? counts.at(rows.indexOf(r)) : QByteArray::number(r + 2);
            const QVariant value = rows.contains(r) ? QVariant(QString::fromLatin1(written)) : QVariant(qint64(r + 2));
            if (nameFirst) {
                records << Record{"Meier " + QByteArray::number(r + 1), written, "Bonn"};
                wanted << QVariantList{QStringLiteral("Meier %1").arg(r + 1), value, QStringLiteral("Bonn")};
            } else {
                records << Record{written, "Artikel " + QByteArray::number(r + 1)};
                wanted << QVariantList{value, QStringLiteral("Artikel %1").arg(r + 1)};
            }
        }
        fx.writeFile(QStringLiteral("w.dbf"), TableBytes(uchar(version), columns, records, true));
        const ReadTable read = ReadHere(fx.sourceFolder(), uchar(version), QStringLiteral("w.dbf"));
        QVERIFY2(read.refusal.isEmpty(), qPrintable(TypeOf(uchar(version)) + read.refusal));
        QCOMPARE(read.rows, wanted);
    }
}

namespace {

// Whether a row read holds a value the file does not hold in that place
// that the import stores: a value other than the sound row's, but for a
// number field's text that no number reads and a day's or a logical
// field's text, which refuse their row going into a field of that type.
bool NotWritten(const QList<Column>& columns, const QVariantList& row, const QVariantList& sound)
{
    if (row.size() != sound.size())
        return true;
    for (int i = 0; i < row.size(); ++i) {
        const QVariant& v = row.at(i);
        if (v == sound.at(i))
            continue;
        const char type = columns.at(i).type;
        const bool refused = v.typeId() == QMetaType::QString
                             && (type == 'L' || (type == 'D' && !QDate::fromString(v.toString(), Qt::ISODate).isValid())
                                 || ((type == 'N' || type == 'F') && !vb::IsNumeric(v.toString())));
        if (!refused)
            return true;
    }
    return false;
}

} // namespace

// A byte dropped in one record and a blank added in a later one, the file
// its size as written: never read with a value the file does not hold in
// that place that the import would store, in each writer's layout,
// wherever in the record the byte was.
void TestDbaseShifts::shiftMadeGoodLater_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("dropped");   // the record, from 0
    QTest::addColumn<int>("added");     // the record the blank goes into the middle of; the count of records: after the last
    for (const int version : {0x03, 0x30}) {
        for (const int layout : {0, 1, 2}) {
            for (const auto& [dropped, added] : QList<QPair<int, int>>{{1, 2}, {1, 7}, {3, 4}, {3, 8}, {1, 8}})
                QTest::addRow("%s, %s, record %d, made good %s %d", qPrintable(TypeOf(uchar(version))), LayoutName(layout), dropped + 1,
                              added == 8 ? "after record" : "in record", added == 8 ? 8 : added + 1)
                    << version << layout << dropped << added;
        }
    }
}

void TestDbaseShifts::shiftMadeGoodLater()
{
    QFETCH(int, version);
    QFETCH(int, layout);
    QFETCH(int, dropped);
    QFETCH(int, added);
    ExchangeFixture fx;
    const QList<Column> columns = Columns(layout);
    const QByteArray table = TableBytes(uchar(version), columns, Records(layout), true);
    const QString folder = fx.sourceFolder();
    fx.writeFile(QStringLiteral("w.dbf"), table);
    const ReadTable sound = ReadHere(folder, uchar(version), QStringLiteral("w.dbf"));
    QVERIFY2(sound.refusal.isEmpty(), qPrintable(sound.refusal));
    const int headerSize = HeaderSize(uchar(version), columns);
    const int recordSize = RecordSize(columns);
    QStringList wrong;
    for (int at = 0; at < recordSize; ++at) {
        QByteArray bytes = table;
        bytes.insert(headerSize + added * recordSize + (added < 8 ? recordSize / 2 : 0), ' ');
        bytes.remove(headerSize + dropped * recordSize + at, 1);
        fx.writeFile(QStringLiteral("w.dbf"), bytes);
        const ReadTable read = ReadHere(folder, uchar(version), QStringLiteral("w.dbf"));
        bool stored = read.refusal.isEmpty() && read.rows.size() != sound.rows.size();
        for (int r = 0; r < read.rows.size() && !stored; ++r)
            stored = NotWritten(columns, read.rows.at(r), sound.rows.at(r));
        if (stored)
            wrong << QStringLiteral("byte %1").arg(at);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("read with values not written: ") + wrong.join(QStringLiteral(", "))));
}

// Byte 10 of record 4 (a blank of NR) dropped and a blank added after the
// last record: the file has its size, the records 4 to 8 lie a byte early.
// Refused in the test run and the import alike, nothing stored.
void TestDbaseShifts::shiftMadeGoodAfterTheLastRecord()
{
    ExchangeFixture fx;
    fx.database().Execute(QStringLiteral("CREATE TABLE tblMuenzliste (KatalogNr TEXT(20), Bezeichnung TEXT(40), poliert YESNO INTEGER)"));
    const QList<Column> columns = NumberFirst();
    QByteArray bytes = TableBytes(0x03, columns, NumberFirstRecords(), true);
    const int headerSize = HeaderSize(0x03, columns);
    bytes.insert(bytes.size() - 1, ' ');
    bytes.remove(headerSize + 3 * RecordSize(columns) + 10, 1);
    fx.writeFile(QStringLiteral("m.dbf"), bytes);
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), QStringLiteral("Dbase III;")}, QStringLiteral("tblMuenzliste"),
                            QStringLiteral("Münzen"), QStringLiteral("m.dbf"),
                            {{"KatalogNr", "NR"}, {"Bezeichnung", "TEXT"}, {"poliert", "OK"}}));
    for (const bool testRun : {true, false}) {
        const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), testRun);
        QVERIFY2(result.done, qPrintable(result.message));
        QCOMPARE(result.protocol, QStringLiteral("Quelle: m.dbf\r\nZiel: tblMuenzliste\r\n  Anzahl %1 Datensätze:   0 \r\n  Fehler: Die Datei „m.dbf“ "
                                                 "ist beschädigt: in Datensatz 4 fehlt ein Byte, die Felder danach sind verschoben.\r\n\r\n")
                                      .arg(testRun ? QStringLiteral("getesteter") : QStringLiteral("importierter")));
    }
    QCOMPARE(fx.count(QStringLiteral("tblMuenzliste")), 0);
}

// Damage no value explains, each refused with its sentence naming the
// record: a memo field holding no block number (dBase III, its memo file
// beside it), and a FoxPro 3.0 table whose file ends in the end mark a byte
// short of its records, the last record reading with faults (a byte of
// it dropped: the end mark is no byte of it).
void TestDbaseShifts::recordDamageNamed_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QByteArray>("memo");
    QTest::addColumn<QString>("refusal");
    {
        const QList<Column> columns{{"NR", 'N', 4}, {"NAME", 'C', 12}, {"NOTIZ", 'M', 10}};
        const QList<Record> records{{"1", "Erster", "1"}, {"2", "Zweiter", "abc"}, {"3", "Dritter", ""}};
        QByteArray memo(512, '\0');
        memo[0] = 2;
        memo += QByteArray("Eine Notiz\x1A\x1A").leftJustified(512, '\0');
        QTest::newRow("memo without a block number") << TableBytes(0x83, columns, records, true) << memo
                                                     << "Die Datei „w.dbf“ ist beschädigt: Datensatz 2 enthält im Feld „NOTIZ“ keine "
                                                        "Blocknummer der Memodatei.";
    }
    {
        const QList<Column> columns{{"NAME", 'C', 10}, {"DATUM", 'D', 8}, {"CODE", 'C', 2}, {"NR", 'I', 4}};
        QList<Record> records;
        for (int r = 1; r <= 4; ++r) {
            QByteArray nr(4, '\0');
            qToLittleEndian<qint32>(r * 1000, nr.data());
            records << Record{"Name " + QByteArray::number(r), "2024010" + QByteArray::number(r), "A" + QByteArray::number(r), nr};
        }
        QByteArray table = TableBytes(0x30, columns, records, true);
        table.remove(HeaderSize(0x30, columns) + 3 * RecordSize(columns) + 2, 1);
        QTest::newRow("FoxPro 3.0, the last record short before the end mark")
            << table << QByteArray() << "Die Datei „w.dbf“ ist beschädigt: Datensatz 4 ist nicht vollständig.";
    }
}

void TestDbaseShifts::recordDamageNamed()
{
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, memo);
    QFETCH(QString, refusal);
    ExchangeFixture fx;
    fx.writeFile(QStringLiteral("w.dbf"), table);
    if (!memo.isEmpty())
        fx.writeFile(QStringLiteral("w.dbt"), memo);
    const ReadTable read = ReadHere(fx.sourceFolder(), uchar(table.at(0)), QStringLiteral("w.dbf"));
    QCOMPARE(read.refusal, refusal);
}
