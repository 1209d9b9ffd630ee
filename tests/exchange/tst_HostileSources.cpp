// Damaged and hostile source files: every reader refuses them with a German
// message, soon, and never takes the program down.

#include "ExchangeFixture.h"
#include "BoundedChild.h"
#include "ProcessorClock.h"
#include "SourceFiles.h"
#include "Suites.h"

#include "exchange/ImportSource.h"
#include "exchange/SchemaFile.h"
#include "exchange/SchemaRun.h"
#include "exchange/SourceReader.h"
#include "exchange/SourceTypes.h"
#include "platform/AppError.h"
#include "platform/shell/LimitedProcess.h"
#include "services/settings/AnsiCodePage.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <functional>
#include <future>
#include <limits>

#include <shapefil.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using namespace exchange;

namespace {

// Reads every table of the source, fields and rows; answers the rows read.
qint64 ReadEverything(const ImportSource& source)
{
    qint64 rows = 0;
    for (const QString& table : source.Tables()) {
        source.ReadRows(table, source.Fields(table), [&](const QVariantList&) {
            ++rows;
            return true;
        });
    }
    return rows;
}

// The refusal of opening and reading the source whole; "" when it was read.
QString RefusalOf(const QString& type, const QString& name)
{
    try {
        ReadEverything(*OpenImportSource(type, name));
    } catch (const AppError& e) {
        return e.text();
    }
    return {};
}

// The same, read in this process without the helper program.
QString RefusalHere(const QString& type, const QString& name)
{
    try {
        ReadEverything(*OpenSourceHere(type, name));
    } catch (const AppError& e) {
        return e.text();
    }
    return {};
}

// The file's bytes with some of them replaced: offset -> byte.
QByteArray Changed(QByteArray bytes, const QList<QPair<int, char>>& changes)
{
    for (const auto& [at, byte] : changes)
        bytes[at] = byte;
    return bytes;
}

// A German refusal names the file or table in „“ and says what is wrong with it.
bool IsGermanRefusal(const QString& text)
{
    static const QRegularExpression sentence(QStringLiteral("^(Die |Das |Der |„).*„.+“.*\\.$"));
    return sentence.match(text).hasMatch();
}

// A workbook of a sheet "Anreden" of three rows and an empty sheet "Leer",
// as xlwt writes it: the same bytes every time, so a change at an offset
// hits the same record.
QString WriteSmallXls(const ExchangeFixture& fx, const QString& name)
{
    const QString path = fx.sourceFolder() + QLatin1Char('/') + name;
    const Sheet sheet{{QStringLiteral("Nummer"), QStringLiteral("Anrede"), QStringLiteral("Seit")},
                      {90, QStringLiteral("Doktor"), 1.5},
                      {91, QStringLiteral("Pater Ägidius"), 2.25},
                      {1, QStringLiteral("Herr"), 3}};
    return WriteXls(path, {{QStringLiteral("Anreden"), sheet}, {QStringLiteral("Leer"), Sheet()}}) ? path : QString();
}

// The BIFF record DIMENSIONS of the last sheet (an empty one holds no cell
// that could contradict it): where its first row word starts.
qsizetype DimensionsAt(const QByteArray& xls)
{
    const qsizetype record = xls.lastIndexOf(QByteArray::fromHex("00020e00"));
    return record < 0 ? -1 : record + 4;
}

// An .xlsx archive written by Python's zipfile: one sheet and count shared texts.
bool WriteXlsxWithStrings(const QString& path, int count)
{
    static const char* script = R"(
import sys, zipfile
n = int(sys.argv[2])
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr('xl/workbook.xml', '<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Texte" r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/worksheets/sheet1.xml', '<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>')
    z.writestr('xl/sharedStrings.xml', '<sst>' + '<si><t>a</t></si>' * n + '</sst>')
)";
    QProcess python;
    return RunBounded(python, QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-c"), QString::fromUtf8(script), path, QString::number(count)})
           && python.exitCode() == 0;
}

// The changes that make the small workbook of WriteSmallXls crash freexl
// inside freexl_open, and the bytes they replace.
QList<QPair<int, char>> XlsCrash()
{
    return {{0x689, char(0x00)}, {0x68A, char(0x00)}, {0x68C, char(0x80)}};
}
const QByteArray XlsCrashReplaces = QByteArray::fromHex("50150005");

} // namespace

// A field whose declared length does not fit its type overran pxlib's
// buffer ("stack smashing detected"); one of a wrong type or lengths that
// do not fill the record shifted every other field. All are damage.
void TestHostileSources::paradoxFieldLength_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("byte");
    // The fields' (type, length) pairs start at 0x78: Nummer (long, 4),
    // Betrag (number, 8), Anrede (alpha, 40).
    QTest::newRow("number field of 24 bytes") << 0x7B << 24;
    QTest::newRow("long integer field of 2 bytes") << 0x79 << 2;
    QTest::newRow("text field of no bytes") << 0x7D << 0;
    QTest::newRow("text field longer than the record") << 0x7D << 48;
    QTest::newRow("field of an unknown type") << 0x7A << 0x30;
}

void TestHostileSources::paradoxFieldLength()
{
    QFETCH(int, at);
    QFETCH(int, byte);
    ExchangeFixture fx;
    const QString path = fx.sourceFolder() + QStringLiteral("/betrag.db");
    QVERIFY(WriteParadox(path, {{QStringLiteral("Nummer"), QStringLiteral("Betrag"), QStringLiteral("Anrede")},
                                {90, 12.5, QStringLiteral("Doktor")},
                                {91, -0.01, QStringLiteral("Pater Ägidius")}}));
    const QByteArray sound = FileBytes(path);
    QCOMPARE(sound.mid(0x78, 6), QByteArray::fromHex("040406080128"));
    QCOMPARE(RefusalOf(QStringLiteral("Paradox 4.X;"), fx.sourceFolder()), QString());
    const QByteArray bytes = Changed(sound, {{at, char(byte)}});
    fx.writeFile(QStringLiteral("betrag.db"), bytes);
    const auto source = OpenImportSource(QStringLiteral("Paradox 4.X;"), fx.sourceFolder());
    // with the damaged field left out too
    for (const QStringList& fields : {QStringList{"Nummer", "Betrag", "Anrede"}, QStringList{"Nummer", "Anrede"}}) {
        try {
            source->ReadRows(QStringLiteral("betrag.db"), fields, [](const QVariantList&) { return true; });
            QFAIL("a table with a damaged field was read");
        } catch (const AppError& e) {
            QCOMPARE(e.text(), QStringLiteral("Die Datei „betrag.db“ ist beschädigt oder keine Paradox-Tabelle."));
        }
    }
    QCOMPARE(FileBytes(path), bytes);
}

namespace {

// A number as a Paradox table stores it: big-endian, a positive one with
// its sign bit set, a negative one with every bit flipped.
QByteArray ParadoxDouble(double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    bits = bits & (quint64(1) << 63) ? ~bits : bits | (quint64(1) << 63);
    QByteArray b(8, '\0');
    for (int i = 0; i < 8; ++i)
        b[i] = char(bits >> (56 - 8 * i));
    return b;
}

// A whole number so: big-endian with the sign bit flipped.
QByteArray ParadoxLong(qint32 v)
{
    const quint32 bits = quint32(v) ^ 0x80000000u;
    return QByteArray::fromHex(QByteArray::number(bits, 16).rightJustified(8, '0'));
}

} // namespace

// A field's bytes that no value of its type has (a text going on after its
// end, a time outside the day, a time in range but without the sign bit
// every stored one has, a logical value other than 0x80 and 0x81, a moment
// that is no number) are a record read from elsewhere than it lies: the
// table is refused as damaged, naming the record and the field. A day
// outside the years 1 to 9999 (or without its sign bit) alone in its
// record is that record's value: it is read as its text and refuses its row
// where it is stored; beside another such field it is damage too. Other
// bytes stay readable: whole numbers of any bytes, a text filling its
// field, the first and last day, zeros as Null, and a number or amount of
// no finite value (NaN, ±Inf), which refuses only its row when it is
// stored, as the same number of any other source.
void TestHostileSources::paradoxFieldBytes_data()
{
    QTest::addColumn<int>("at");            // in the second record: Nummer 0, Anrede 4, Betrag 44, Seit 52, Aktiv 56
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("types");  // field, type given it in the header, ...
    QTest::addColumn<QByteArray>("others"); // written at the same place in the first and third record too
    QTest::addColumn<QString>("field");     // the field the refusal names; "" when read
    QTest::addColumn<QString>("value");     // the field's value when read

    const QList<int> asWritten;
    const QByteArray moment = ParadoxDouble(739000.0 * 86400000.0);   // a day of the year 2024
    QTest::newRow("letter after the end of a text") << 24 << QByteArray("x") << asWritten << QByteArray() << "Anrede" << "";
    QTest::newRow("text after a leading zero") << 4 << QByteArray(1, '\0') << asWritten << QByteArray() << "Anrede" << "";
    // a day outside the years 1 to 9999 alone is its record's value, read as its text
    QTest::newRow("day in the year 10000") << 52 << ParadoxLong(3652060) << asWritten << QByteArray() << "" << "10000-01-01";
    QTest::newRow("day before the year 1") << 52 << ParadoxLong(-1) << asWritten << QByteArray() << "" << "-1-12-30";
    QTest::newRow("day 0") << 52 << ParadoxLong(0) << asWritten << QByteArray() << "" << "-1-12-31";
    QTest::newRow("day in range without its sign bit") << 52 << QByteArray::fromHex("000b2000") << asWritten << QByteArray() << ""
                                                       << "-5877615-08-25";
    QTest::newRow("day in the year 10000 beside a logical 0x82") << 52 << ParadoxLong(3652060) + QByteArray("\x82") << asWritten
                                                                 << QByteArray() << "Seit" << "";
    QTest::newRow("logical 0x82") << 56 << QByteArray("\x82") << asWritten << QByteArray() << "Aktiv" << "";
    QTest::newRow("logical T") << 56 << QByteArray("T") << asWritten << QByteArray() << "Aktiv" << "";
    QTest::newRow("moment NaN") << 44 << QByteArray::fromHex("fff8000000000000") << QList<int>{2, 0x15} << moment << "Betrag" << "";
    QTest::newRow("time of 24 hours") << 0 << ParadoxLong(86400000) << QList<int>{0, 0x14} << QByteArray() << "Nummer" << "";
    QTest::newRow("time before midnight") << 0 << ParadoxLong(-1000) << QList<int>{0, 0x14} << QByteArray() << "Nummer" << "";
    QTest::newRow("time in range without its sign bit") << 0 << QByteArray::fromHex("000b2000") << QList<int>{0, 0x14} << QByteArray()
                                                        << "Nummer" << "";
    QTest::newRow("moment before the year 1") << 44 << ParadoxDouble(-86400000.0) << QList<int>{2, 0x15} << moment << "Betrag" << "";

    QTest::newRow("text filling its field") << 4 << QByteArray(40, 'x') << asWritten << QByteArray() << "" << QString(40, QLatin1Char('x'));
    QTest::newRow("number NaN") << 44 << QByteArray::fromHex("fff8000000000000") << asWritten << QByteArray() << "" << "nan";
    QTest::newRow("number -infinity") << 44 << ParadoxDouble(-std::numeric_limits<double>::infinity()) << asWritten << QByteArray()
                                      << "" << "-inf";
    QTest::newRow("amount +infinity") << 44 << ParadoxDouble(std::numeric_limits<double>::infinity()) << QList<int>{2, 0x05}
                                      << QByteArray() << "" << "inf";
    QTest::newRow("amount NaN") << 44 << QByteArray::fromHex("fff8000000000000") << QList<int>{2, 0x05} << QByteArray() << "" << "nan";
    QTest::newRow("whole number 0x00000001") << 0 << QByteArray::fromHex("00000001") << asWritten << QByteArray() << "" << "-2147483647";
    QTest::newRow("whole number 0xffffffff") << 0 << QByteArray::fromHex("ffffffff") << asWritten << QByteArray() << "" << "2147483647";
    QTest::newRow("number -3.4e-105") << 44 << ParadoxDouble(-3.4e-105) << asWritten << QByteArray() << "" << "-3.4e-105";
    QTest::newRow("first day") << 52 << ParadoxLong(1) << asWritten << QByteArray() << "" << "0001-01-01";
    QTest::newRow("last day") << 52 << ParadoxLong(3652059) << asWritten << QByteArray() << "" << "9999-12-31";
    QTest::newRow("empty day") << 52 << QByteArray(4, '\0') << asWritten << QByteArray() << "" << "";
    QTest::newRow("logical false") << 56 << QByteArray("\x80") << asWritten << QByteArray() << "" << "0";
    QTest::newRow("logical true") << 56 << QByteArray("\x81") << asWritten << QByteArray() << "" << "-1";
    QTest::newRow("empty logical") << 56 << QByteArray(1, '\0') << asWritten << QByteArray() << "" << "";
    QTest::newRow("time 23:59:59") << 0 << ParadoxLong(86399000) << QList<int>{0, 0x14} << QByteArray() << "" << "23:59:59";
    QTest::newRow("moment of the last day") << 44 << ParadoxDouble((3652059.0 + 0.5) * 86400000.0) << QList<int>{2, 0x15} << moment << ""
                                            << "9999-12-31 12:00:00";
}

void TestHostileSources::paradoxFieldBytes()
{
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, types);
    QFETCH(QByteArray, others);
    QFETCH(QString, field);
    QFETCH(QString, value);
    ExchangeFixture fx;
    const QString path = fx.sourceFolder() + QStringLiteral("/werte.db");
    QVERIFY(WriteParadox(path, {{QStringLiteral("Nummer"), QStringLiteral("Anrede"), QStringLiteral("Betrag"), QStringLiteral("Seit"),
                                 QStringLiteral("Aktiv")},
                                {90, QStringLiteral("Doktor"), 12.5, QDate(2024, 3, 1), true},
                                {91, QStringLiteral("Pater Ägidius"), -0.01, QDate(1999, 12, 31), false},
                                {1, QStringLiteral("Herr"), 3.0, QDate(2000, 1, 1), true}}));
    QByteArray file = FileBytes(path);
    // the fields' (type, length) pairs, then the first block: its head, the records
    QCOMPARE(file.mid(0x78, 10), QByteArray::fromHex("04040128060802040901"));
    const int second = (uchar(file.at(2)) | uchar(file.at(3)) << 8) + 6 + 57;
    QCOMPARE(file.mid(second, 4), ParadoxLong(91));
    QCOMPARE(file.mid(second + 52, 5), ParadoxLong(int(QDate(1, 1, 1).daysTo(QDate(1999, 12, 31)) + 1)) + QByteArray("\x80"));
    for (int i = 0; i + 1 < types.size(); i += 2)
        file[0x78 + 2 * types.at(i)] = char(types.at(i + 1));
    file.replace(second + at, bytes.size(), bytes);
    if (!others.isEmpty()) {
        file.replace(second - 57 + at, others.size(), others);
        file.replace(second + 57 + at, others.size(), others);
    }
    fx.writeFile(QStringLiteral("werte.db"), file);
    const QStringList fields{QStringLiteral("Nummer"), QStringLiteral("Anrede"), QStringLiteral("Betrag"), QStringLiteral("Seit"),
                             QStringLiteral("Aktiv")};
    const int shown = at < 4 ? 0 : at < 44 ? 1 : at < 52 ? 2 : at < 56 ? 3 : 4;   // the field changed
    QStringList read;
    QString refusal;
    // one field alone, another than the damaged one where the fault shows
    const QStringList asked = field.isEmpty() ? fields : QStringList{fields.at((shown + 1) % fields.size())};
    try {
        const auto source = OpenSourceHere(QStringLiteral("Paradox 4.X;"), fx.sourceFolder());
        source->ReadRows(QStringLiteral("werte.db"), asked, [&](const QVariantList& values) {
            read << values.value(field.isEmpty() ? shown : 0).toString();
            return true;
        });
    } catch (const AppError& e) {
        refusal = e.text();
    }
    if (field.isEmpty()) {
        QCOMPARE(refusal, QString());
        QCOMPARE(read.size(), 3);
        QCOMPARE(read.at(1), value);
    } else {
        QCOMPARE(refusal, QStringLiteral("Die Datei „werte.db“ ist beschädigt: Datensatz 2 enthält im Feld „%1“ Bytes, die kein Wert "
                                         "dieses Feldes sein können.").arg(field));
        QCOMPARE(read.size(), 1);   // the first record, before the damaged one
    }
}

// A workbook whose damage crashed freexl while it opened it: it is read in
// the helper program, so the crash ends only the helper, and the workbook
// is refused as damaged. The program database is not touched.
void TestHostileSources::xlsCrashingTheLibrary()
{
    ExchangeFixture fx;
    const QString path = WriteSmallXls(fx, QStringLiteral("absturz.xls"));
    QVERIFY(!path.isEmpty());
    QCOMPARE(RefusalOf(ExcelFileType, path), QString());
    QCOMPARE(FileBytes(path).mid(0x689, 4), XlsCrashReplaces);
    const QByteArray bytes = Changed(FileBytes(path), XlsCrash());
    fx.writeFile(QStringLiteral("absturz.xls"), bytes);
    const QByteArray database = FileBytes(fx.dbPath());
    const ProcessorClock clock;
    QCOMPARE(RefusalOf(ExcelFileType, path), QStringLiteral("Die Arbeitsmappe „%1“ ist beschädigt oder keine Excel-Datei.").arg(path));
    QVERIFY(clock.elapsedMs() < 30000);
    QCOMPARE(FileBytes(path), bytes);
    QCOMPARE(FileBytes(fx.dbPath()), database);
}


// A sheet's header may claim any number of rows and columns; their product
// alone let 536,870,912 rows of no column through, and the reader appended
// empty rows without end. Rows and columns are limited each.
void TestHostileSources::xlsDimensions_data()
{
    QTest::addColumn<quint32>("rows");
    QTest::addColumn<quint16>("columns");
    QTest::addColumn<QString>("limit");
    QTest::newRow("536,870,912 rows of no column") << quint32(536870912) << quint16(0) << "1.048.576 Zeilen";
    QTest::newRow("1,048,577 rows of one column") << quint32(1048577) << quint16(1) << "1.048.576 Zeilen";
    QTest::newRow("20,000 columns of two rows") << quint32(2) << quint16(20000) << "16.384 Spalten";
    QTest::newRow("100,000 rows of 100 columns") << quint32(100000) << quint16(100) << "8.388.608 Zellen";
}

void TestHostileSources::xlsDimensions()
{
    QFETCH(quint32, rows);
    QFETCH(quint16, columns);
    QFETCH(QString, limit);
    ExchangeFixture fx;
    const QString path = WriteSmallXls(fx, QStringLiteral("gross.xls"));
    QVERIFY(!path.isEmpty());
    QByteArray bytes = FileBytes(path);
    const qsizetype at = DimensionsAt(bytes);
    QVERIFY(at > 0);
    for (int i = 0; i < 4; ++i)
        bytes[at + 4 + i] = char((rows >> (8 * i)) & 0xFF);   // last row + 1
    bytes[at + 8] = 0;                                         // first column
    bytes[at + 9] = 0;
    bytes[at + 10] = char(columns & 0xFF);                     // last column + 1
    bytes[at + 11] = char(columns >> 8);
    fx.writeFile(QStringLiteral("gross.xls"), bytes);
    const ProcessorClock clock;
    QCOMPARE(RefusalOf(ExcelFileType, path),
             QStringLiteral("Das Tabellenblatt „Leer“ ist zu groß für den Import (mehr als %1).").arg(limit));
    QVERIFY(clock.elapsedMs() < 30000);
}

// A header that counts more records than the file holds is damage: a cut
// file brought its missing rows in as empty ones, a count of a million in a
// small file read for minutes. Nothing of such a table is read.
void TestHostileSources::dbaseRecordCount_data()
{
    QTest::addColumn<int>("cut");                 // the file's length afterwards; 0: as written
    QTest::addColumn<QList<int>>("header");       // offset, byte, offset, byte ...
    QTest::addColumn<QString>("message");
    // 12 records of 36 bytes behind a header of 97 bytes
    QTest::newRow("cut within the records") << 200 << QList<int>{} << "Die Datei „anrede.dbf“ ist beschädigt: sie enthält nur 2 der 12 Datensätze, die ihr Kopf nennt.";
    QTest::newRow("cut before the records") << 97 << QList<int>{} << "Die Datei „anrede.dbf“ ist beschädigt: sie enthält nur 0 der 12 Datensätze, die ihr Kopf nennt.";
    QTest::newRow("a million records claimed") << 0 << QList<int>{4, 0x40, 5, 0x42, 6, 0x0F}
                                               << "Die Datei „anrede.dbf“ ist beschädigt: sie enthält nur 12 der 1.000.000 Datensätze, die ihr Kopf nennt.";
    QTest::newRow("a field wider than the record") << 0 << QList<int>{32 + 32 + 16, 200}
                                                   << "Die Datei „anrede.dbf“ ist beschädigt oder keine dBase-Tabelle.";
    QTest::newRow("header longer than the file") << 0 << QList<int>{8, 0xFF, 9, 0x7F}
                                                 << "Die Datei „anrede.dbf“ ist beschädigt oder keine dBase-Tabelle.";
}

void TestHostileSources::dbaseRecordCount()
{
    QFETCH(int, cut);
    QFETCH(QList<int>, header);
    QFETCH(QString, message);
    ExchangeFixture fx;
    const QString path = fx.sourceFolder() + QStringLiteral("/anrede.dbf");
    QVERIFY(WriteDbase(path, 12));
    QByteArray bytes = FileBytes(path);
    QCOMPARE(bytes.size(), 97 + 12 * 36 + 1);
    if (cut > 0)
        bytes.truncate(cut);
    for (int i = 0; i + 1 < header.size(); i += 2)
        bytes[header.at(i)] = char(header.at(i + 1));
    fx.writeFile(QStringLiteral("anrede.dbf"), bytes);
    const auto source = OpenImportSource(QStringLiteral("Dbase IV;"), fx.sourceFolder());
    qint64 rows = 0;
    const ProcessorClock clock;
    try {
        source->ReadRows(QStringLiteral("anrede.dbf"), {QStringLiteral("NUMMER"), QStringLiteral("ANREDE")},
                         [&](const QVariantList&) {
                             ++rows;
                             return true;
                         });
        QFAIL("a damaged table was read");
    } catch (const AppError& e) {
        QCOMPARE(e.text(), message);
    }
    QCOMPARE(rows, 0);
    QVERIFY(clock.elapsedMs() < 5000);
}

// A six-field dBase table of 20 rows as shapelib writes it: a header of
// 32 + 6 * 32 + 1 bytes, records of 1 + 30 + 5 + 12 + 8 + 1 + 60 bytes.
QByteArray SixFieldDbase(const QString& path)
{
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/3");
    if (!h)
        return {};
    DBFAddField(h, "NAME", FTString, 30, 0);
    DBFAddField(h, "NUMMER", FTInteger, 5, 0);
    DBFAddField(h, "BETRAG", FTDouble, 12, 2);
    DBFAddNativeFieldType(h, "DATUM", 'D', 8, 0);
    DBFAddNativeFieldType(h, "AKTIV", 'L', 1, 0);
    DBFAddField(h, "NOTIZ", FTString, 60, 0);
    for (int r = 0; r < 20; ++r) {
        DBFWriteStringAttribute(h, r, 0, QByteArray("Titel ").append(QByteArray::number(r)).constData());
        DBFWriteIntegerAttribute(h, r, 1, 200 + r);
        DBFWriteDoubleAttribute(h, r, 2, 12.5 + r);
        DBFWriteStringAttribute(h, r, 3, "20251224");
        DBFWriteLogicalAttribute(h, r, 4, 'T');
        DBFWriteStringAttribute(h, r, 5, "\xfcl");
    }
    DBFClose(h);
    return FileBytes(path);
}

// A field list that is not what its records hold (a byte dropped or
// inserted among the descriptors, a type no table has, a field of no
// width or without a name, widths that do not make the record) was read
// as garbage: rows of Null and stray letters came in with the count of a
// sound import. Such a table is refused as damaged and nothing of it is
// written; the same for a Paradox table and a file of the older engine
// whose field list has a field without a name.
void TestHostileSources::damagedFieldList_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<int>>("dropped");      // offsets removed, last first
    QTest::addColumn<QList<int>>("inserted");     // offset, byte, ...
    QTest::addColumn<QList<int>>("changed");      // offset, byte, ...; -1 - n: n bytes after the names' start

    const QString dbase = QStringLiteral("Dbase IV;");
    const int second = 32 + 32;   // the descriptor of NUMMER
    QTest::newRow("dBase: byte 32 dropped") << dbase << "konto.dbf" << QList<int>{32} << QList<int>{} << QList<int>{};
    QTest::newRow("dBase: byte dropped in the third field") << dbase << "konto.dbf" << QList<int>{32 + 2 * 32 + 5} << QList<int>{}
                                                            << QList<int>{};
    QTest::newRow("dBase: byte inserted in the first name") << dbase << "konto.dbf" << QList<int>{} << QList<int>{35, 'X'}
                                                            << QList<int>{};
    QTest::newRow("dBase: zero inserted before the first field") << dbase << "konto.dbf" << QList<int>{} << QList<int>{32, 0}
                                                                 << QList<int>{};
    QTest::newRow("dBase: unknown type") << dbase << "konto.dbf" << QList<int>{} << QList<int>{} << QList<int>{second + 11, 'X'};
    // the record length one shorter too, so only the width is wrong
    QTest::newRow("dBase: field of no width") << dbase << "konto.dbf" << QList<int>{} << QList<int>{}
                                              << QList<int>{32 + 4 * 32 + 16, 0, 10, 116};
    QTest::newRow("dBase: blank name") << dbase << "konto.dbf" << QList<int>{} << QList<int>{}
                                       << QList<int>{second, ' ', second + 1, ' ', second + 2, ' ', second + 3, ' ', second + 4, ' ',
                                                     second + 5, ' '};
    QTest::newRow("dBase: record longer than its fields") << dbase << "konto.dbf" << QList<int>{} << QList<int>{} << QList<int>{10, 118};
    QTest::newRow("dBase: record shorter than its fields") << dbase << "konto.dbf" << QList<int>{} << QList<int>{} << QList<int>{10, 116};
    // the first name's first letter made the end of a name: "" and "ummer"
    QTest::newRow("Paradox: field without a name") << "Paradox 4.X;" << "konto.db" << QList<int>{} << QList<int>{} << QList<int>{-1, 0};
    // the second name's first letter made the end of a name: "Nummer" and ""
    QTest::newRow("Paradox: second field without a name") << "Paradox 4.X;" << "konto.db" << QList<int>{} << QList<int>{}
                                                          << QList<int>{-1 - 7, 0};
    // the first column name's length made 0
    QTest::newRow("older engine: column without a name") << "Microsoft Access" << "konto.mdb" << QList<int>{} << QList<int>{}
                                                         << QList<int>{-1, 0};
}

void TestHostileSources::damagedFieldList()
{
    QFETCH(QString, type);
    QFETCH(QString, file);
    QFETCH(QList<int>, dropped);
    QFETCH(QList<int>, inserted);
    QFETCH(QList<int>, changed);
    ExchangeFixture fx;
    const QString path = fx.sourceFolder() + QLatin1Char('/') + file;
    QByteArray bytes;
    QString table = file;
    QString source = fx.sourceFolder();
    QList<FieldPair> fields{{"Anrede", "NAME"}, {"AnredeID", "NUMMER"}};
    QString message = QStringLiteral("Die Datei „%1“ ist beschädigt oder keine dBase-Tabelle.").arg(file);
    qsizetype name = -1;   // where the names start
    if (type == QLatin1String("Dbase IV;")) {
        bytes = SixFieldDbase(path);
        QCOMPARE(bytes.size(), 32 + 6 * 32 + 1 + 20 * 117 + 1);
    } else if (type.startsWith(QLatin1String("Paradox"))) {
        QVERIFY(WriteParadox(path, {{QStringLiteral("Nummer"), QStringLiteral("Anrede")}, {90, QStringLiteral("Doktor")}}));
        bytes = FileBytes(path);
        fields = {{"Anrede", "Anrede"}, {"AnredeID", "Nummer"}};
        name = bytes.indexOf(QByteArray("Nummer\0Anrede", 13));
        message = QStringLiteral("Die Datei „%1“ ist beschädigt oder keine Paradox-Tabelle.").arg(file);
    } else {
        bytes = EngineFileBytes();
        source = path;
        table = QStringLiteral("Anreden");
        fields = {{"Anrede", "Anrede"}, {"AnredeID", "Nummer"}};
        name = bytes.indexOf("\x06Nummer\x06" "Anrede");
        message = QStringLiteral("Die Quelldatenbank „%1“ ist beschädigt oder kann nicht gelesen werden.").arg(path);
    }
    fx.writeFile(file, bytes);
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {source, type}, QStringLiteral("tblAnrede"), QStringLiteral("Adressen"), table, fields));
    // the sound file is imported
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), true);
    QVERIFY2(result.done, qPrintable(result.message));
    QVERIFY2(!result.protocol.contains(QLatin1String("Fehler")), qPrintable(result.protocol));
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before);

    for (int at : dropped)
        bytes.remove(at, 1);
    for (int i = 0; i + 1 < inserted.size(); i += 2)
        bytes.insert(inserted.at(i), char(inserted.at(i + 1)));
    for (int i = 0; i + 1 < changed.size(); i += 2) {
        const int at = changed.at(i) < 0 ? int(name) - 1 - changed.at(i) : changed.at(i);
        QVERIFY(at >= 0);
        bytes[at] = char(changed.at(i + 1));
    }
    fx.writeFile(file, bytes);
    result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(result.protocol, QStringLiteral("Quelle: %1\r\nZiel: tblAnrede\r\n  Anzahl importierter Datensätze:   0 \r\n"
                                             "  Fehler: %2\r\n\r\n")
                                  .arg(table, message));
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before);
    QCOMPARE(FileBytes(path), bytes);
}

namespace {

// The depot table of 20 rows as shapelib writes it: a header of
// 32 + 6 * 32 + 1 = 225 bytes, records of 1 + 40 + 10 + 12 + 8 + 1 + 46 =
// 118 bytes, the end mark.
QByteArray DepotDbase(const QString& path)
{
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/3");
    if (!h)
        return {};
    DBFAddField(h, "TITEL", FTString, 40, 0);
    DBFAddField(h, "ANZAHL", FTInteger, 10, 0);
    DBFAddField(h, "PREIS", FTDouble, 12, 2);
    DBFAddNativeFieldType(h, "KAUFDATUM", 'D', 8, 0);
    DBFAddNativeFieldType(h, "IMDEPOT", 'L', 1, 0);
    DBFAddField(h, "NOTIZ", FTString, 46, 0);
    for (int r = 0; r < 20; ++r) {
        DBFWriteStringAttribute(h, r, 0, QByteArray("M\xfcller ").append(QByteArray::number(r)).append(" Stra\xdf" "e").constData());
        DBFWriteIntegerAttribute(h, r, 1, 10 + r);
        DBFWriteDoubleAttribute(h, r, 2, 12.5 + r);
        DBFWriteAttributeDirectly(h, r, 3, const_cast<char*>("20251224"));
        DBFWriteLogicalAttribute(h, r, 4, 'T');
        DBFWriteStringAttribute(h, r, 5, "Notiz");
    }
    DBFClose(h);
    return FileBytes(path);
}

} // namespace

// Bytes dropped or inserted in a dBase or Paradox table moved every field
// after them: all rows came in shifted ("üller 0 Straße" as the title), with
// the count of a sound import. Such a table is refused as damaged and
// nothing of it is written. Between them the dBase rows need every check:
// the field list's end mark just before the records, the file's length
// (at most the end mark after the records), a deletion mark at the start
// of each record.
void TestHostileSources::shiftedRecords_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("record");            // 1 for the first; 0: at counts from the file's start
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("removed");           // bytes removed there
    QTest::addColumn<QByteArray>("inserted");   // then inserted there
    QTest::addColumn<int>("doubled");           // then that many bytes before at inserted again
    QTest::addColumn<QList<int>>("later");      // first: offset in the file as written, bytes dropped there
    QTest::addColumn<int>("droppedIn");         // then one byte of that record dropped, 0: none
    QTest::addColumn<int>("droppedAt");         // where in it, as it was written
    QTest::addColumn<QString>("message");       // "": the reader's text for a damaged file

    const QString dbase = QStringLiteral("Dbase IV;");
    const QString paradox = QStringLiteral("Paradox 4.X;");
    const QList<int> none;
    QTest::newRow("dBase: last byte of the field list dropped") << dbase << 0 << 224 << 1 << QByteArray() << 0 << none << 0 << 0 << QString();
    // the records read from a byte later: their first lacks its deletion mark
    QTest::newRow("dBase: header length 225 -> 226") << dbase << 0 << 8 << 1 << QByteArray("\xe2") << 0 << none << 0 << 0
                                                     << "Die Datei „depot.dbf“ ist beschädigt: in Datensatz 1 fehlt ein Byte, die Felder danach sind verschoben.";
    QTest::newRow("dBase: 16 bytes of the last field entry doubled") << dbase << 0 << 32 + 5 * 32 + 16 << 0 << QByteArray() << 16 << none
                                                                     << 0 << 0 << QString();
    // The records after a few bytes dropped or inserted read whole that
    // many bytes off: the refusal names where the shift begins (here the
    // blanks fall into record 1's last text, which reads whole with them).
    QTest::newRow("dBase: 25 blanks inserted into record 1") << dbase << 1 << 80 << 0 << QByteArray(25, ' ') << 0 << none << 0 << 0
                                                             << "Die Datei „depot.dbf“ ist beschädigt: in Datensatz 2 sind 25 Bytes zu viel, die Felder danach sind verschoben.";
    QTest::newRow("dBase: 1 byte dropped in record 10") << dbase << 10 << 50 << 1 << QByteArray() << 0 << none << 0 << 0
                                                        << "Die Datei „depot.dbf“ ist beschädigt: in Datensatz 10 fehlt ein Byte, die Felder danach sind verschoben.";
    QTest::newRow("dBase: 1 byte dropped in the last record") << dbase << 20 << 50 << 1 << QByteArray() << 0 << none << 0 << 0
                                                              << "Die Datei „depot.dbf“ ist beschädigt: in Datensatz 20 fehlt ein Byte, die Felder "
                                                                 "danach sind verschoben.";
    // The file keeps its length, and the records between begin on the
    // blanks of a text: the first of them holds the end of a price as its date.
    QTest::newRow("dBase: 8 blanks inserted in record 2, 8 bytes dropped in record 6")
        << dbase << 2 << 100 << 0 << QByteArray(8, ' ') << 0 << QList<int>{225 + 5 * 118 + 100, 8} << 0 << 0
        << "Die Datei „depot.dbf“ ist beschädigt: in Datensatz 2 sind 8 Bytes zu viel, die Felder danach sind verschoben.";
    // Without its end mark the file is one byte longer than its records:
    // only its last byte, no end mark, shows it (the byte lies in a text) ...
    QTest::newRow("dBase without end mark: 1 byte inserted in the last record's text")
        << dbase << 20 << 100 << 0 << QByteArray("x") << 0 << QList<int>{225 + 20 * 118, 1} << 0 << 0 << QString();
    // ... and the same before the date, read as "02025122" else: the date
    // reads whole a byte later, which names the record.
    QTest::newRow("dBase without end mark: 1 byte inserted before the last record's date")
        << dbase << 20 << 63 << 0 << QByteArray("0") << 0 << QList<int>{225 + 20 * 118, 1} << 0 << 0
        << "Die Datei „depot.dbf“ ist beschädigt: in Datensatz 20 ist ein Byte zu viel, die Felder danach sind verschoben.";
    QTest::newRow("Paradox: 1 byte dropped in record 1") << paradox << 1 << 10 << 1 << QByteArray() << 0 << none << 0 << 0 << QString();
    QTest::newRow("Paradox: 8 bytes inserted in record 3") << paradox << 3 << 10 << 0 << QByteArray(8, 'x') << 0 << none << 0 << 0 << QString();
    // The records between keep the file's length and its blocks whole. The
    // first of them, "oMüller 12 Straße" with -2,139,095,040 and -9.5e198,
    // shows nothing; the next begins with the zero byte its predecessor's
    // number ends in, and its text goes on after that end.
    QTest::newRow("Paradox: 1 byte inserted before record 13, 1 dropped in record 15")
        << paradox << 13 << 0 << 0 << QByteArray("o") << 0 << QList<int>() << 15 << 30
        << "Die Datei „depot.db“ ist beschädigt: Datensatz 14 enthält im Feld „TITEL“ Bytes, die kein Wert dieses Feldes "
           "sein können.";
}

void TestHostileSources::shiftedRecords()
{
    QFETCH(QString, type);
    QFETCH(int, record);
    QFETCH(int, at);
    QFETCH(int, removed);
    QFETCH(QByteArray, inserted);
    QFETCH(int, doubled);
    QFETCH(QList<int>, later);
    QFETCH(int, droppedIn);
    QFETCH(int, droppedAt);
    QFETCH(QString, message);
    ExchangeFixture fx;
    const bool dbf = type.startsWith(QLatin1String("Dbase"));
    const QString file = dbf ? QStringLiteral("depot.dbf") : QStringLiteral("depot.db");
    const QString path = fx.sourceFolder() + QLatin1Char('/') + file;
    QByteArray bytes;
    qint64 records = 0;       // where the first record begins
    qint64 recordSize = 0;
    QList<FieldPair> fields{{"Titel", "TITEL"}, {"Anzahl", "ANZAHL"}, {"KaufPreis", "PREIS"}};
    const bool ownMessage = !message.isEmpty();
    if (!ownMessage)
        message = QStringLiteral("Die Datei „%1“ ist beschädigt oder keine dBase-Tabelle.").arg(file);
    if (dbf) {
        bytes = DepotDbase(path);
        QCOMPARE(bytes.size(), 225 + 20 * 118 + 1);
        fields << FieldPair("KaufDatum", "KAUFDATUM") << FieldPair("ImDepot", "IMDEPOT") << FieldPair("WKN", "NOTIZ");
        records = 225;
        recordSize = 118;
    } else {
        Sheet sheet{{QStringLiteral("TITEL"), QStringLiteral("ANZAHL"), QStringLiteral("PREIS")}};
        for (int r = 0; r < 20; ++r)
            sheet << QVariantList{QStringLiteral("Müller %1 Straße").arg(r), 10 + r, 12.5 + r};
        QVERIFY(WriteParadox(path, sheet));
        bytes = FileBytes(path);
        records = uchar(bytes.at(2)) | uchar(bytes.at(3)) << 8;   // the header's length, then the first block's head
        records += 6;
        recordSize = 40 + 4 + 8;
        if (!ownMessage)
            message = QStringLiteral("Die Datei „%1“ ist beschädigt oder keine Paradox-Tabelle.").arg(file);
    }
    // the sound table's rows, read here without the helper
    QStringList titles;
    OpenSourceHere(type, fx.sourceFolder())->ReadRows(file, {QStringLiteral("TITEL")}, [&](const QVariantList& values) {
        titles << values.first().toString();
        return true;
    });
    QCOMPARE(titles.size(), 20);
    QCOMPARE(titles.mid(0, 2), (QStringList{"Müller 0 Straße", "Müller 1 Straße"}));

    const int offset = int(record == 0 ? at : records + (record - 1) * recordSize + at);
    if (!later.isEmpty()) {
        QVERIFY(later.at(0) > offset);
        bytes.remove(later.at(0), later.at(1));
    }
    bytes.remove(offset, removed);
    bytes.insert(offset, inserted);
    bytes.insert(offset, bytes.mid(offset - doubled, doubled));
    if (droppedIn > 0)
        bytes.remove(records + (droppedIn - 1) * recordSize + droppedAt + inserted.size() + doubled - removed, 1);
    fx.writeFile(file, bytes);
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), type}, QStringLiteral("tblDepot"), QStringLiteral("Depot"), file, fields));
    const qint64 before = fx.count(QStringLiteral("tblDepot"));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(result.protocol, QStringLiteral("Quelle: %1\r\nZiel: tblDepot\r\n  Anzahl importierter Datensätze:   0 \r\n"
                                             "  Fehler: %2\r\n\r\n")
                                  .arg(file, message));
    QCOMPARE(fx.count(QStringLiteral("tblDepot")), before);
    QCOMPARE(FileBytes(path), bytes);
}

// Fields whose bytes their types cannot hold in a record between records
// that read whole in their place are that record's own values, one or
// several: its row is refused with the first field and value its target
// cannot take, the others are stored (a shifted record shows in the
// records after it; those tables are refused elsewhere). What other programs write stays
// readable: blanks, the stars of a number too wide for its field, a number
// written from the left, a date of blanks or zeros, a minus sign or a point
// alone as an empty number, "?", "J" for "Ja", the small letters, 1 and 0
// in a logical field.
void TestHostileSources::damagedFieldValues_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("bytes");     // written into record 2
    QTest::addColumn<QString>("also");         // a second field written into record 2, "": none
    QTest::addColumn<QByteArray>("alsoBytes");
    QTest::addColumn<QString>("message");      // "": read; "Die Datei …": the table refused; else why row 2 is refused
    QTest::addColumn<QString>("stored");       // the value read, as the database quotes it

    const auto noNumber = [](const char* value, const char* field) {
        return QStringLiteral("„%1“ im Feld „%2“ ist keine Zahl.").arg(QLatin1String(value), QLatin1String(field));
    };
    const auto noDate = [](const char* value) { return QStringLiteral("„%1“ im Feld „KaufDatum“ ist kein gültiges Datum.").arg(QLatin1String(value)); };
    const QString none;
    const QByteArray nothing;
    QTest::newRow("number with letters") << "ANZAHL" << QByteArray("      12ab") << none << nothing << noNumber("12ab", "Anzahl") << "";
    QTest::newRow("number with two signs") << "PREIS" << QByteArray("     --12.50") << none << nothing << noNumber("--12.50", "KaufPreis") << "";
    QTest::newRow("number with a blank inside") << "ANZAHL" << QByteArray("      1 2 ") << none << nothing << noNumber("1 2", "Anzahl") << "";
    QTest::newRow("number with two points") << "PREIS" << QByteArray("     12.5.0 ") << none << nothing << noNumber("12.5.0", "KaufPreis") << "";
    QTest::newRow("date of no day") << "KAUFDATUM" << QByteArray("20250230") << none << nothing << noDate("20250230") << "";
    QTest::newRow("date of a price") << "KAUFDATUM" << QByteArray("   14.50") << none << nothing << noDate("14.50") << "";
    QTest::newRow("date of seven digits") << "KAUFDATUM" << QByteArray("2025122 ") << none << nothing << noDate("2025122") << "";
    QTest::newRow("logical of another letter") << "IMDEPOT" << QByteArray("X") << none << nothing
                                               << "„X“ im Feld „ImDepot“ ist weder Ja noch Nein." << "";
    // two such values in one record, the records around it in their place:
    // the record's own, its row refused by the first field that cannot take its value
    QTest::newRow("number with letters and a date of no day") << "ANZAHL" << QByteArray("      12ab") << "KAUFDATUM" << QByteArray("20250230")
                                                              << noNumber("12ab", "Anzahl") << "";
    QTest::newRow("date of a price and a logical digit") << "KAUFDATUM" << QByteArray("   14.50") << "IMDEPOT" << QByteArray("2")
                                                         << noDate("14.50") << "";
    QTest::newRow("date of a price and a logical 1") << "KAUFDATUM" << QByteArray("   14.50") << "IMDEPOT" << QByteArray("1")
                                                     << noDate("14.50") << "";
    QTest::newRow("blank number") << "ANZAHL" << QByteArray(10, ' ') << none << nothing << "" << "NULL";
    QTest::newRow("number too wide for its field") << "ANZAHL" << QByteArray(10, '*') << none << nothing << "" << "NULL";
    QTest::newRow("number from the left with its sign") << "PREIS" << QByteArray("+12.75      ") << none << nothing << "" << "12.75";
    QTest::newRow("blank date") << "KAUFDATUM" << QByteArray(8, ' ') << none << nothing << "" << "NULL";
    QTest::newRow("date of zeros") << "KAUFDATUM" << QByteArray("00000000") << none << nothing << "" << "NULL";
    QTest::newRow("logical unknown") << "IMDEPOT" << QByteArray("?") << none << nothing << "" << "0";
    QTest::newRow("logical yes in small letters") << "IMDEPOT" << QByteArray("y") << none << nothing << "" << "-1";
    QTest::newRow("logical J of German programs") << "IMDEPOT" << QByteArray("J") << none << nothing << "" << "-1";
    QTest::newRow("logical j of German programs") << "IMDEPOT" << QByteArray("j") << none << nothing << "" << "-1";
    QTest::newRow("logical 1 of older programs") << "IMDEPOT" << QByteArray("1") << none << nothing << "" << "-1";
    QTest::newRow("logical 0 of older programs") << "IMDEPOT" << QByteArray("0") << none << nothing << "" << "0";
    QTest::newRow("number of a minus sign alone") << "ANZAHL" << QByteArray("         -") << none << nothing << "" << "NULL";
    QTest::newRow("number of a point alone") << "PREIS" << QByteArray("           .") << none << nothing << "" << "NULL";
    QTest::newRow("number of a minus sign and a point") << "PREIS" << QByteArray("-.          ") << none << nothing << "" << "NULL";
    QTest::newRow("number of a plus sign alone") << "ANZAHL" << QByteArray("         +") << none << nothing << noNumber("+", "Anzahl") << "";
    QTest::newRow("number of two minus signs") << "ANZAHL" << QByteArray("        --") << none << nothing << noNumber("--", "Anzahl") << "";
    QTest::newRow("number of a sign after a point") << "PREIS" << QByteArray("          .-") << none << nothing << noNumber(".-", "KaufPreis")
                                                    << "";
}

void TestHostileSources::damagedFieldValues()
{
    QFETCH(QString, field);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, also);
    QFETCH(QByteArray, alsoBytes);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    ExchangeFixture fx;
    const QString path = fx.sourceFolder() + QStringLiteral("/depot.dbf");
    QByteArray table = DepotDbase(path);
    QCOMPARE(table.size(), 225 + 20 * 118 + 1);
    const QHash<QString, QPair<int, QString>> fields{{"ANZAHL", {41, "Anzahl"}}, {"PREIS", {51, "KaufPreis"}},
                                                     {"KAUFDATUM", {63, "KaufDatum"}}, {"IMDEPOT", {71, "ImDepot"}}};
    const auto [at, target] = fields.value(field);
    QVERIFY(at > 0);
    table.replace(225 + 118 + at, bytes.size(), bytes);
    if (!also.isEmpty())
        table.replace(225 + 118 + fields.value(also).first, alsoBytes.size(), alsoBytes);
    QCOMPARE(table.size(), 225 + 20 * 118 + 1);
    fx.writeFile(QStringLiteral("depot.dbf"), table);
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), QStringLiteral("Dbase IV;")}, QStringLiteral("tblDepot"),
                            QStringLiteral("Depot"), QStringLiteral("depot.dbf"),
                            {{"Titel", "TITEL"}, {"Anzahl", "ANZAHL"}, {"KaufPreis", "PREIS"}, {"KaufDatum", "KAUFDATUM"},
                             {"ImDepot", "IMDEPOT"}, {"WKN", "NOTIZ"}}));
    const qint64 before = fx.count(QStringLiteral("tblDepot"));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    if (message.startsWith(QLatin1String("Die Datei"))) {
        QCOMPARE(result.protocol, QStringLiteral("Quelle: depot.dbf\r\nZiel: tblDepot\r\n  Anzahl importierter Datensätze:   0 \r\n"
                                                 "  Fehler: %1\r\n\r\n")
                                      .arg(message));
        QCOMPARE(fx.count(QStringLiteral("tblDepot")), before);
        return;
    }
    if (!message.isEmpty()) {
        QCOMPARE(result.protocol, QStringLiteral("Quelle: depot.dbf\r\nZiel: tblDepot\r\n  Anzahl importierter Datensätze:   19 \r\n"
                                                 "  Datensatz 2 abgewiesen: %1\r\n\r\n")
                                      .arg(message));
        QCOMPARE(fx.count(QStringLiteral("tblDepot")), before + 19);
        QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblDepot WHERE Titel = 'Müller 1 Straße'")).toInt(), 0);
    } else {
        QCOMPARE(result.protocol, QStringLiteral("Quelle: depot.dbf\r\nZiel: tblDepot\r\n  Anzahl importierter Datensätze:   20 \r\n\r\n"));
        QCOMPARE(fx.scalar(QStringLiteral("SELECT quote(%1) FROM tblDepot WHERE Titel = 'Müller 1 Straße'").arg(target)).toString(), stored);
    }
    // the rows around it as written
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(quote(Anzahl) || ' ' || quote(KaufPreis) || ' ' || KaufDatum, '|') FROM "
                                      "(SELECT * FROM tblDepot WHERE Titel IN ('Müller 0 Straße', 'Müller 2 Straße') ORDER BY DepotID)"))
                 .toString(),
             QStringLiteral("10.0 12.5 2025-12-24|12.0 14.5 2025-12-24"));
}

// The texts of memo fields stand in the memo file beside the table: a
// missing one, a text that lies past its end or reaches into the next one,
// a memo without its head, a block number that points into the header, a
// header of no block size. The table is refused with the memo file named,
// nothing of it written: never a text of garbage, never a read past the
// file's end.
void TestHostileSources::damagedMemoFiles_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("cut");               // the memo file's length afterwards; 0: no memo file, -1: as written
    QTest::addColumn<int>("block");             // the second row's block number afterwards; 0: as written
    QTest::addColumn<QList<int>>("changes");    // in the memo file: offset, byte, ...; -1 - n: n bytes after the second memo's start
    QTest::addColumn<QString>("message");

    const auto broken = [](const char* memo, int row, const char* what) {
        return QStringLiteral("Die Memodatei „%1“ zur Tabelle „depot.dbf“ ist beschädigt: der Text im Feld „NOTIZ“ des Datensatzes %2 %3.")
            .arg(QLatin1String(memo))
            .arg(row)
            .arg(QString::fromUtf8(what));
    };
    const char* past = "reicht über ihr Ende hinaus";
    const char* unreadable = "ist nicht lesbar";
    const QList<int> none;
    QTest::newRow("dBase IV: memo file missing") << 0x8B << 0 << 0 << none << "Die Memodatei „depot.dbt“ zur Tabelle „depot.dbf“ fehlt.";
    QTest::newRow("FoxPro 2.6: memo file missing") << 0xF5 << 0 << 0 << none << "Die Memodatei „depot.fpt“ zur Tabelle „depot.dbf“ fehlt.";
    QTest::newRow("dBase III: block number past the end") << 0x83 << -1 << 40 << none << broken("depot.dbt", 2, past);
    // the file holds blocks 0 to 3: block 4 begins where it ends
    QTest::newRow("dBase III: block number at the end") << 0x83 << -1 << 4 << none << broken("depot.dbt", 2, past);
    QTest::newRow("FoxPro 3.0: block number past the end") << 0x30 << -1 << 1000 << none << broken("depot.fpt", 2, past);
    QTest::newRow("dBase IV: length past the end") << 0x8B << -1 << 0 << QList<int>{-1 - 6, 0x01} << broken("depot.dbt", 2, past);
    QTest::newRow("FoxPro 2.6: length past the end") << 0xF5 << -1 << 0 << QList<int>{-1 - 5, 0x01} << broken("depot.fpt", 2, past);
    QTest::newRow("dBase IV: cut within the long text") << 0x8B << 1024 + 300 << 0 << none << broken("depot.dbt", 2, past);
    QTest::newRow("FoxPro 2.6: cut within the long text's head") << 0xF5 << 576 + 4 << 0 << none << broken("depot.fpt", 2, past);
    QTest::newRow("dBase IV: first text reaching into the second") << 0x8B << -1 << 0 << QList<int>{512 + 4, 0x00, 512 + 5, 0x03}
                                                                  << broken("depot.dbt", 1, unreadable);
    QTest::newRow("FoxPro 2.6: first text reaching into the second") << 0xF5 << -1 << 0 << QList<int>{512 + 7, 0x50}
                                                                    << broken("depot.fpt", 1, unreadable);
    QTest::newRow("dBase III: first text without its end marks") << 0x83 << -1 << 0 << QList<int>{512 + 32, ' ', 512 + 33, ' '}
                                                                << broken("depot.dbt", 1, unreadable);
    QTest::newRow("dBase IV: second memo without its head") << 0x8B << -1 << 0 << QList<int>{-1, 0x00} << broken("depot.dbt", 2, unreadable);
    QTest::newRow("FoxPro 2.6: second memo of another type") << 0xF5 << -1 << 0 << QList<int>{-1 - 3, 0x07}
                                                            << broken("depot.fpt", 2, unreadable);
    QTest::newRow("FoxPro 2.6: block number in the header") << 0xF5 << -1 << 3 << none << broken("depot.fpt", 2, unreadable);
    QTest::newRow("FoxPro 2.6: block size 0") << 0xF5 << -1 << 0 << QList<int>{6, 0x00, 7, 0x00}
                                             << "Die Memodatei „depot.fpt“ zur Tabelle „depot.dbf“ ist beschädigt.";
}

void TestHostileSources::damagedMemoFiles()
{
    QFETCH(int, version);
    QFETCH(int, cut);
    QFETCH(int, block);
    QFETCH(QList<int>, changes);
    QFETCH(QString, message);
    ExchangeFixture fx;
    MemoTable made = MemoTableBytes(version, MemoNotes(), true);
    const bool fox = version == 0xF5 || version == 0x30;
    const QString memoName = fox ? QStringLiteral("depot.fpt") : QStringLiteral("depot.dbt");
    QCOMPARE(made.spans.at(1).start, fox ? 576 : 1024);
    const QString type = fox ? QStringLiteral("FoxPro 2.6;") : QStringLiteral("Dbase IV;");
    fx.writeFile(QStringLiteral("depot.dbf"), made.table);
    fx.writeFile(memoName, made.memo);
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), type}, QStringLiteral("tblDepot"), QStringLiteral("Depot"),
                            QStringLiteral("depot.dbf"), {{"Titel", "TITEL"}, {"WKN", "NOTIZ"}}));
    // the sound table is imported
    const qint64 before = fx.count(QStringLiteral("tblDepot"));
    RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), true);
    QVERIFY2(result.done, qPrintable(result.message));
    QVERIFY2(!result.protocol.contains(QLatin1String("Fehler")), qPrintable(result.protocol));

    if (block != 0) {
        const int headerSize = uchar(made.table.at(8)) | uchar(made.table.at(9)) << 8;
        const int recordSize = uchar(made.table.at(10)) | uchar(made.table.at(11)) << 8;
        const int at = headerSize + recordSize + 1 + 20;
        if (version == 0x30) {
            for (int i = 0; i < 4; ++i)
                made.table[at + i] = char((block >> (8 * i)) & 0xFF);
        } else {
            made.table.replace(at, 10, QByteArray::number(block).rightJustified(10, ' '));
        }
        fx.writeFile(QStringLiteral("depot.dbf"), made.table);
    }
    for (int i = 0; i + 1 < changes.size(); i += 2) {
        const qint64 at = changes.at(i) < 0 ? made.spans.at(1).start - 1 - changes.at(i) : changes.at(i);
        made.memo[at] = char(changes.at(i + 1));
    }
    if (cut >= 0)
        made.memo.truncate(cut);
    if (cut == 0)
        QVERIFY(QFile::remove(fx.sourceFolder() + QLatin1Char('/') + memoName));
    else
        fx.writeFile(memoName, made.memo);
    result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(result.protocol, QStringLiteral("Quelle: depot.dbf\r\nZiel: tblDepot\r\n  Anzahl importierter Datensätze:   0 \r\n"
                                             "  Fehler: %1\r\n\r\n")
                                  .arg(message));
    QCOMPARE(fx.count(QStringLiteral("tblDepot")), before);
}

namespace {

// The notes of the dBase III memo files below: the two of MemoNotes and a
// third of 900 characters.
QList<QByteArray> ThreeDbaseIIINotes()
{
    QList<QByteArray> notes = MemoNotes().mid(0, 2);
    notes << QByteArray("Dritte Notiz, Zeile um Zeile\r\n").repeated(30).left(900);
    return notes;
}

} // namespace

// A dBase III text has no head nor length: it runs from its block to its
// end mark. A memo file cut off, or with bytes dropped or inserted before a
// text, moves the text away from its block, and the block then holds the
// end of another text's padding or nothing. Such a file is refused with
// the memo file named, not read as empty or cut texts.
void TestHostileSources::damagedDbaseIIIMemoFiles_data()
{
    QTest::addColumn<QByteArray>("memo");
    QTest::addColumn<QString>("message");

    const QList<QByteArray> notes = ThreeDbaseIIINotes();
    const MemoTable made = MemoTableBytes(0x83, notes, true);
    const auto unreadable = [](int row) {
        return QStringLiteral("Die Memodatei „depot.dbt“ zur Tabelle „depot.dbf“ ist beschädigt: der Text im Feld „NOTIZ“ "
                              "des Datensatzes %1 ist nicht lesbar.").arg(row);
    };
    // the file's header names 6 blocks of 512 bytes
    QCOMPARE(made.memo.size(), 3072);
    const auto shorter = [](const char* size) {
        return QStringLiteral("Die Memodatei „depot.dbt“ zur Tabelle „depot.dbf“ ist beschädigt: sie enthält nur %1 der 3.072 Bytes, "
                              "die ihr Kopf nennt.").arg(QLatin1String(size));
    };
    const MemoSpan& second = made.spans.at(1);
    const MemoSpan& third = made.spans.at(2);
    const qint64 cut = third.text + notes.at(2).size() / 2;

    QTest::newRow("cut within the last text") << made.memo.left(cut) << shorter("2.498");
    // cut after the last text's first block, the header's next free block fitted to it
    QByteArray memo = made.memo.left(third.start + 512);
    memo.replace(0, 4, QByteArray::fromHex("05000000"));
    QTest::newRow("cut within the last text, the header fitted") << memo << unreadable(3);
    memo = MemoTableBytes(0x83, notes, true, 0, LastMemo::Open).memo;
    QTest::newRow("the last text ends the file without its end mark") << memo << shorter("2.948");
    memo = made.memo;
    memo.insert(second.text + 100, 'x');
    memo.remove(third.end - 1, 1);
    QTest::newRow("a byte inserted in the second text, one dropped after the third") << memo << unreadable(3);
    memo = made.memo;
    memo.insert(second.text + notes.at(1).size() + 2, QByteArray(8, '\0'));
    QTest::newRow("8 zero bytes inserted after the second text")
        << memo << QStringLiteral("Die Memodatei „depot.dbt“ zur Tabelle „depot.dbf“ ist beschädigt: sie enthält 3.080 statt der 3.072 Bytes, "
                                  "die ihr Kopf nennt.");
    memo = made.memo;
    memo.remove(second.end - 8, 8);
    QTest::newRow("8 bytes of padding dropped after the second text") << memo << shorter("3.064");
    memo = made.memo;
    memo[third.text + 5] = '\0';
    QTest::newRow("a zero within the third text") << memo << unreadable(3);
    // the file ended after the last text's end marks, as some writers leave it
    const QByteArray unpadded = MemoTableBytes(0x83, notes, true, 0, LastMemo::Unpadded).memo;
    QCOMPARE(unpadded.size(), third.text + notes.at(2).size() + 2);
    QTest::newRow("the last block not filled up, cut within the last text") << unpadded.left(unpadded.size() - 10) << shorter("2.940");
    memo = unpadded;
    memo.insert(second.text + 100, 'x');
    QTest::newRow("the last block not filled up, a byte inserted in the second text") << memo << unreadable(3);
}

void TestHostileSources::damagedDbaseIIIMemoFiles()
{
    QFETCH(QByteArray, memo);
    QFETCH(QString, message);
    ExchangeFixture fx;
    const MemoTable made = MemoTableBytes(0x83, ThreeDbaseIIINotes(), true);
    fx.writeFile(QStringLiteral("depot.dbf"), made.table);
    fx.writeFile(QStringLiteral("depot.dbt"), made.memo);
    fx.database().Execute(QStringLiteral("ALTER TABLE tblDepot ADD COLUMN Notiz MEMO TEXT"));   // for texts of 764 and 900 characters
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), QStringLiteral("Dbase III;")}, QStringLiteral("tblDepot"),
                            QStringLiteral("Depot"), QStringLiteral("depot.dbf"), {{"Titel", "TITEL"}, {"Notiz", "NOTIZ"}}));
    // the sound file is read, every text whole
    RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QVERIFY2(!result.protocol.contains(QLatin1String("Fehler")), qPrintable(result.protocol));
    const qint64 before = fx.count(QStringLiteral("tblDepot"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(length(Notiz), ' ') FROM (SELECT Notiz FROM tblDepot WHERE Titel LIKE 'Posten _' "
                                      "ORDER BY Titel)")).toString(),
             QStringLiteral("32 764 900"));

    fx.writeFile(QStringLiteral("depot.dbt"), memo);
    result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(result.protocol, QStringLiteral("Quelle: depot.dbf\r\nZiel: tblDepot\r\n  Anzahl importierter Datensätze:   0 \r\n"
                                             "  Fehler: %1\r\n\r\n")
                                  .arg(message));
    QCOMPARE(fx.count(QStringLiteral("tblDepot")), before);
}

// A database file of the older engine whose catalogue is damaged crashed
// libmdb inside its catalogue reading (and others kept it reading for
// ever): it is read in the helper program and refused as damaged. The
// sound file is read there in full.
void TestHostileSources::engineFileInHelper()
{
    ExchangeFixture fx;
    const QByteArray sound = EngineFileBytes();
    const QString path = fx.writeFile(QStringLiteral("alt.mdb"), sound);
    const auto source = OpenImportSource(OwnDatabaseType, path);
    QCOMPARE(source->Tables(), QStringList{"Anreden"});
    QCOMPARE(source->Fields(QStringLiteral("Anreden")), (QStringList{"Nummer", "Anrede"}));
    QList<QVariantList> rows;
    source->ReadRows(QStringLiteral("Anreden"), {QStringLiteral("Anrede"), QStringLiteral("Nummer")}, [&](const QVariantList& values) {
        rows << values;
        return true;
    });
    QCOMPARE(rows, (QList<QVariantList>{{QStringLiteral("Doktor"), qint64(90)}, {QStringLiteral("Pater Ägidius"), qint64(91)}}));

    // the catalogue's usage map named as a row its page does not have
    const QByteArray bytes = Changed(sound, {{0x1023, char(0x06)}});
    fx.writeFile(QStringLiteral("alt.mdb"), bytes);
    const QByteArray database = FileBytes(fx.dbPath());
    QCOMPARE(RefusalOf(OwnDatabaseType, path),
             QStringLiteral("Die Quelldatenbank „%1“ ist beschädigt oder kann nicht gelesen werden.").arg(path));
    QCOMPARE(FileBytes(path), bytes);
    QCOMPARE(FileBytes(fx.dbPath()), database);
}

// A helper that overruns its time is ended and the source refused as
// damaged, as the limits a reading library that loops meets.
void TestHostileSources::helperPastItsLimits()
{
    ExchangeFixture fx;
    const QString path = fx.writeFile(QStringLiteral("alt.mdb"), EngineFileBytes());
    shell::ProcessLimits tight = SourceReaderLimits();
    tight.wallMilliseconds = 1;
    const shell::ProcessLimits previous = SetSourceReaderLimits(tight);
    const QString refusal = RefusalOf(OwnDatabaseType, path);
    SetSourceReaderLimits(previous);
    QCOMPARE(refusal, QStringLiteral("Die Quelldatenbank „%1“ ist beschädigt oder kann nicht gelesen werden.").arg(path));
}

// Sources no household file comes near are refused before they are read,
// with the limit named: a workbook of more shared texts than a sheet has
// rows.
void TestHostileSources::unboundedSources()
{
    ExchangeFixture fx;
    const QString book = fx.sourceFolder() + QStringLiteral("/texte.xlsx");
    QVERIFY(WriteXlsxWithStrings(book, 1048576));
    QCOMPARE(RefusalOf(ExcelFileType, book), QString());
    QVERIFY(WriteXlsxWithStrings(book, 1048577));
    QCOMPARE(RefusalOf(ExcelFileType, book),
             QStringLiteral("Die Arbeitsmappe „%1“ ist zu groß für den Import (mehr als 1.048.576 Texte).").arg(book));
}

// A text file is read in pieces, whatever its size: a header longer than
// the first piece lists every field, and a file of more than 64 MB is read
// to its last row.
void TestHostileSources::textFilesOfAnySize()
{
    ExchangeFixture fx;
    QByteArray header;
    QByteArray row;
    for (int i = 1; i <= 8000; ++i) {
        header += (i > 1 ? ";" : "") + QByteArray("Feld") + QByteArray::number(i);
        row += (i > 1 ? ";" : "") + QByteArray::number(i * 7);
    }
    QVERIFY(header.size() > TextPieceBytes);
    fx.writeFile(QStringLiteral("breit.csv"), header + "\r\n" + row + "\r\n");
    const auto folder = OpenImportSource(TextType, fx.sourceFolder());
    const QStringList fields = folder->Fields(QStringLiteral("breit.csv"));
    QCOMPARE(fields.size(), 8000);
    QCOMPARE(fields.last(), QStringLiteral("Feld8000"));
    QVariantList read;
    folder->ReadRows(QStringLiteral("breit.csv"), {QStringLiteral("Feld7999"), QStringLiteral("Feld8000")}, [&](const QVariantList& values) {
        read = values;
        return true;
    });
    QCOMPARE(read, (QVariantList{QStringLiteral("55993"), QStringLiteral("56000")}));

    // Rows of a kilobyte, a quoted value with its line break in each.
    const QString path = fx.sourceFolder() + QStringLiteral("/gross.csv");
    const auto text = [](int i) {
        return QStringLiteral("Zeile %1 „zitiert“\r\n").arg(i) + QString(480, QChar(0xE4 + i % 3));
    };
    constexpr int Rows = 68000;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray bytes("Nummer;Text;Ende\r\n");
        for (int i = 1; i <= Rows; ++i) {
            bytes += QByteArray::number(i) + ";\"" + text(i).toUtf8() + "\";" + QByteArray::number(-i) + "\r\n";
            if (bytes.size() > (1 << 20) || i == Rows) {
                QCOMPARE(file.write(bytes), bytes.size());
                bytes.clear();
            }
        }
    }
    QVERIFY(QFileInfo(path).size() > 64ll * 1024 * 1024);
    const auto source = OpenImportSource(TextType, fx.sourceFolder());
    QCOMPARE(source->Fields(QStringLiteral("gross.csv")), (QStringList{"Nummer", "Text", "Ende"}));
    int rows = 0;
    int wrong = 0;
    source->ReadRows(QStringLiteral("gross.csv"), {QStringLiteral("Ende"), QStringLiteral("Text")}, [&](const QVariantList& values) {
        ++rows;
        if (values != QVariantList{QString::number(-rows), text(rows)})
            ++wrong;
        return true;
    });
    QCOMPARE(rows, Rows);
    QCOMPARE(wrong, 0);
    QCOMPARE(source->ReadNotes(), QStringList());
}

// A quote opened and never closed would take every row after it into one
// value: the table is refused naming the row where the quote opens, and
// nothing of it is stored; the table after it is imported.
void TestHostileSources::openQuoteRefusesTable()
{
    ExchangeFixture fx;
    QByteArray csv("Datum;Betrag;Partner;Betreff\r\n");
    for (int i = 1; i <= 20; ++i)
        csv += QByteArray::number(i) + ".03.2024;" + QByteArray::number(i) + ",50;" + (i == 15 ? "\"" : "") + "Partner "
               + QByteArray::number(i) + ";Einkauf " + QByteArray::number(i) + "\r\n";
    fx.writeFile(QStringLiteral("belege.csv"), csv);
    fx.writeFile(QStringLiteral("anrede.csv"), "Anrede\r\nPater\r\n");
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), TextType}, QStringLiteral("tblBeleg"), QStringLiteral("Haushaltsbuch"),
                            QStringLiteral("belege.csv"),
                            {FieldPair("Belegdatum", "Datum"), FieldPair("Betrag", "Betrag"), FieldPair("VonAn", "Partner"),
                             FieldPair("Betreff", "Betreff")}));
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), TextType}, QStringLiteral("tblAnrede"), QStringLiteral("Adressen"),
                            QStringLiteral("anrede.csv"), {FieldPair("Anrede", "Anrede")}));
    const qint64 vouchers = fx.count(QStringLiteral("tblBeleg"));
    const qint64 titles = fx.count(QStringLiteral("tblAnrede"));
    for (const bool testRun : {true, false}) {
        const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), testRun);
        QVERIFY2(result.done, qPrintable(result.message));
        const QString counted = testRun ? QStringLiteral("getesteter") : QStringLiteral("importierter");
        QCOMPARE(result.protocol,
                 QStringLiteral("Quelle: belege.csv\r\nZiel: tblBeleg\r\n  Anzahl %1 Datensätze:   0 \r\n"
                                "  Fehler: Die Datei „belege.csv“ ist beschädigt: in Datensatz 15 beginnt ein Wert in "
                                "Anführungszeichen, der bis zum Ende der Datei nicht geschlossen wird.\r\n\r\n"
                                "Quelle: anrede.csv\r\nZiel: tblAnrede\r\n  Anzahl %1 Datensätze:   1 \r\n\r\n")
                     .arg(counted));
        QCOMPARE(fx.count(QStringLiteral("tblBeleg")), vouchers);
        QCOMPARE(fx.count(QStringLiteral("tblAnrede")), titles + (testRun ? 0 : 1));
    }
}

namespace {

// An .xlsx archive of one sheet and that many shared texts, written by
// Python's zipfile; padding: that many MB of blanks at the end of the part
// padded, before its last closing tag.
bool WriteXlsxParts(const QString& path, int texts, const QString& padded, int padding)
{
    static const char* script = R"(
import sys, zipfile
path, texts, padded, padding = sys.argv[1], int(sys.argv[2]), sys.argv[3], int(sys.argv[4])
parts = {'xl/_rels/workbook.xml.rels': '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>',
         'xl/workbook.xml': '<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Texte" r:id="rId1"/></sheets></workbook>',
         'xl/worksheets/sheet1.xml': '<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>',
         'xl/sharedStrings.xml': '<sst>' + '<si><t>a</t></si>' * texts + '</sst>'}
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED, compresslevel=1) as z:
    for name, text in parts.items():
        with z.open(name, 'w', force_zip64=True) as part:
            if name != padded:
                part.write(text.encode())
                continue
            cut = text.rindex('</')
            part.write(text[:cut].encode())
            blanks = b' ' * (1024 * 1024)
            for i in range(padding):
                part.write(blanks)
            part.write(text[cut:].encode())
)";
    QProcess python;
    return RunBounded(python, QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-c"), QString::fromUtf8(script), path, QString::number(texts), padded, QString::number(padding)})
           && python.exitCode() == 0;
}

} // namespace

// Parts of a workbook are read as they are unpacked: reading stops at the
// first limit a part breaks, and the refusal names it. More shared texts
// than a sheet has rows are refused when the one too many is read, whatever
// follows them; a part that unpacks to more than 256 MB (an archive packed
// to unpack to gigabytes) is refused as too large, not as damaged, before
// it is unpacked.
void TestHostileSources::packedParts_data()
{
    QTest::addColumn<int>("texts");
    QTest::addColumn<QString>("padded");
    QTest::addColumn<int>("megabytes");
    QTest::addColumn<QString>("limit");
    QTest::newRow("too many shared texts, 200 MB behind them") << 1048577 << "xl/sharedStrings.xml" << 200 << "1.048.576 Texte";
    QTest::newRow("shared texts unpacking to 300 MB") << 1 << "xl/sharedStrings.xml" << 300 << "256 MB entpackt";
    QTest::newRow("sheet unpacking to 300 MB") << 1 << "xl/worksheets/sheet1.xml" << 300 << "256 MB entpackt";
}

void TestHostileSources::packedParts()
{
    QFETCH(int, texts);
    QFETCH(QString, padded);
    QFETCH(int, megabytes);
    QFETCH(QString, limit);
    ExchangeFixture fx;
    const QString book = fx.sourceFolder() + QStringLiteral("/gepackt.xlsx");
    if (texts == 1) {
        QVERIFY(WriteXlsxParts(book, texts, padded, 0));
        QCOMPARE(RefusalOf(ExcelFileType, book), QString());
    }
    QVERIFY(WriteXlsxParts(book, texts, padded, megabytes));
    QVERIFY(QFileInfo(book).size() < 2 * 1024 * 1024);
    const QByteArray database = FileBytes(fx.dbPath());
    QCOMPARE(RefusalOf(ExcelFileType, book), QStringLiteral("Die Arbeitsmappe „%1“ ist zu groß für den Import (mehr als %2).").arg(book, limit));
    QCOMPARE(FileBytes(fx.dbPath()), database);
}

// Only regular files are read: a FIFO would block the reader until some
// program wrote to it, so it is refused (or left out of a folder's tables);
// an empty file is no database and no workbook.
void TestHostileSources::onlyRegularFiles()
{
    ExchangeFixture fx;
    const QString fifo = fx.sourceFolder() + QStringLiteral("/rohr.mdb");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString notFile = QStringLiteral("„%1“ ist keine gewöhnliche Datei und kann nicht gelesen werden.");
    QCOMPARE(RefusalOf(OwnDatabaseType, fifo), notFile.arg(fifo));
    QCOMPARE(RefusalOf(ExcelFileType, fifo), notFile.arg(fifo));

    const QString folder = fx.sourceFolder() + QStringLiteral("/text");
    QDir().mkpath(folder);
    QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("/rohr.csv")).constData(), 0600), 0);
    fx.writeFile(QStringLiteral("text/gut.csv"), QByteArray("Nummer;Anrede\r\n1;Herr\r\n"));
    QCOMPARE(OpenImportSource(TextType, folder)->Tables(), QStringList{"gut.csv"});

    const QString empty = fx.writeFile(QStringLiteral("leer.mdb"), QByteArray());
    QCOMPARE(RefusalOf(OwnDatabaseType, empty), QStringLiteral("Die Datei „%1“ ist leer.").arg(empty));
    const QString emptyBook = fx.writeFile(QStringLiteral("leer.xls"), QByteArray());
    QCOMPARE(RefusalOf(ExcelFileType, emptyBook), QStringLiteral("Die Datei „%1“ ist leer.").arg(emptyBook));
}

// --- bounded fuzzing -----------------------------------------------------------

namespace {

// One reader under fuzzing: its source type, the extension of its files,
// whether the folder is the source, how many mutated files it gets, and
// whether its library may crash on a damaged file (its files are then read
// through the helper program alone, which turns a crash into a refusal).
struct FuzzedReader {
    QString kind;
    QString type;
    QString extension;
    bool folder;
    int files;
    bool mayCrash;
};

// Of the mutated files of a reader whose library does not crash, every
// this many is read through the helper program too, as the program reads
// it.
constexpr int ThroughHelperEvery = 5;

// Files with bytes dropped or inserted, for each reader of tables of a fixed layout.
constexpr int SplicedFiles = 100;

QList<FuzzedReader> FuzzedReaders()
{
    // The helper program is started for each table it reads, some tenth
    // of a second of processor time each, more than reading a small file
    // takes: the readers read by it alone get fewer files.
    return {{QStringLiteral("paradox"), QStringLiteral("Paradox 4.X;"), QStringLiteral("db"), true, 300, false},
            {QStringLiteral("dbase"), QStringLiteral("Dbase IV;"), QStringLiteral("dbf"), true, 300, false},
            {QStringLiteral("text"), TextType, QStringLiteral("csv"), true, 300, false},
            {QStringLiteral("xlsx"), ExcelFileType, QStringLiteral("xlsx"), false, 300, false},
            {QStringLiteral("xls"), ExcelFileType, QStringLiteral("xls"), false, 120, true},
            {QStringLiteral("engine"), OwnDatabaseType, QStringLiteral("mdb"), false, 120, true}};
}

// A small sound file of the reader's kind, as the seed of its mutations.
QByteArray FuzzSeed(const ExchangeFixture& fx, const QString& kind, const QString& extension)
{
    const QString path = fx.sourceFolder() + QStringLiteral("/seed.") + extension;
    const Sheet sheet{{QStringLiteral("Nummer"), QStringLiteral("Anrede"), QStringLiteral("Betrag"), QStringLiteral("Seit")},
                      {90, QStringLiteral("Doktor"), 12.5, QDate(2024, 3, 1)},
                      {91, QStringLiteral("Pater Ägidius"), -0.01, QDate(1999, 12, 31)}};
    if (kind == QLatin1String("paradox") && WriteParadox(path, sheet))
        return FileBytes(path);
    if (kind == QLatin1String("dbase") && WriteDbase(path, 3))
        return FileBytes(path);
    if (kind == QLatin1String("xlsx") && WriteXlsx(path, {{QStringLiteral("Anreden"), sheet}}))
        return FileBytes(path);
    if (kind == QLatin1String("xls") && WriteXls(path, {{QStringLiteral("Anreden"), sheet}}))
        return FileBytes(path);
    if (kind == QLatin1String("engine"))
        return EngineFileBytes();
    if (kind == QLatin1String("text"))
        return QStringLiteral("Nummer;Anrede;Betrag\r\n90;\"Doktor\";12,5\r\n91;Pater Ägidius;-0,01\r\n").toUtf8();
    return {};
}

// The bytes a change wrote over: from, up to (not including).
using ByteRange = QPair<qsizetype, qsizetype>;

// The seed with one to four changes: a random byte, a flipped bit, or a
// 16- or 32-bit value that headers get wrong (0, -1, the sign bit);
// changed: the bytes each change wrote over.
QByteArray Mutated(const QByteArray& seed, QRandomGenerator& random, QList<ByteRange>* changed)
{
    QByteArray bytes = seed;
    changed->clear();
    const int changes = 1 + int(random.bounded(4));
    for (int c = 0; c < changes; ++c) {
        const int at = int(random.bounded(quint32(bytes.size())));
        const quint32 how = random.bounded(4u);
        qsizetype length = 1;
        if (how == 0) {
            bytes[at] = char(random.bounded(256u));
        } else if (how == 1) {
            bytes[at] = char(bytes.at(at) ^ (1 << random.bounded(8u)));
        } else {
            static const QByteArray values[] = {QByteArray::fromHex("00000000"), QByteArray::fromHex("ffffffff"),
                                                QByteArray::fromHex("00000080"), QByteArray::fromHex("ff7f"),
                                                QByteArray::fromHex("0080")};
            const QByteArray& value = values[random.bounded(5u)];
            length = qMin<qsizetype>(value.size(), bytes.size() - at);
            bytes.replace(at, length, value.left(length));
        }
        changed->append({at, at + length});
    }
    return bytes;
}

// The seed with a run of 1 to 32 bytes dropped, blanks inserted, or bytes
// doubled at one place: everything after it moves.
QByteArray Spliced(const QByteArray& seed, QRandomGenerator& random)
{
    QByteArray bytes = seed;
    const int at = int(random.bounded(quint32(bytes.size())));
    const int length = 1 + int(random.bounded(32u));
    switch (random.bounded(3u)) {
    case 0: bytes.remove(at, length); break;
    case 1: bytes.insert(at, QByteArray(length, ' ')); break;
    default: bytes.insert(at, bytes.mid(at, length)); break;
    }
    return bytes;
}

// Tables of a fixed layout, whose header says where each value lies: a
// damaged one must be refused, not read with values out of place.
bool FixedLayout(const QString& kind)
{
    return kind == QLatin1String("dbase") || kind == QLatin1String("paradox");
}

// The rows as the fuzz child reports them: fields and rows each joined by
// a separator no value holds, Null as a byte of its own.
QString RowsText(const QList<QVariantList>& rows)
{
    QStringList lines;
    for (const QVariantList& row : rows) {
        QStringList values;
        for (const QVariant& v : row)
            values << (v.isNull() ? QStringLiteral("\x01") : v.toString());
        lines << values.join(QChar(0x1f));
    }
    return lines.join(QChar(0x1e));
}

QList<QStringList> RowsOfText(const QString& text)
{
    QList<QStringList> rows;
    if (text.isEmpty())
        return rows;
    for (const QString& line : text.split(QChar(0x1e)))
        rows << line.split(QChar(0x1f));
    return rows;
}

// What the bytes of a seed of a fixed layout hold, as its header says.
struct LayoutSpan {
    enum Kind {
        Value,         // the value of a row's field
        Description,   // a field's description in the header: its type, length, name
        Mark,          // a row's deletion mark
        Count,         // the header's count of records
        Coding,        // the header's code page, which the texts may be read in
    } kind;
    qsizetype from;
    qsizetype to;
    int row = -1;
    int column = -1;
};

struct SeedLayout {
    QList<LayoutSpan> spans;
    QList<bool> text;   // per column: a field of text, which the code page may change
};

quint32 LeAt(const QByteArray& b, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | uchar(b.at(at + i));
    return v;
}

// The layout of the dBase seed: the header, each field's descriptor, each
// record's deletion mark and fields.
SeedLayout DbaseSeedLayout(const QByteArray& seed)
{
    SeedLayout layout;
    const qsizetype records = LeAt(seed, 4, 4);
    const qsizetype headerSize = LeAt(seed, 8, 2);
    const qsizetype recordSize = LeAt(seed, 10, 2);
    layout.spans << LayoutSpan{LayoutSpan::Count, 4, 8} << LayoutSpan{LayoutSpan::Coding, 29, 30};
    QList<QPair<int, int>> fields;   // offset in the record, width
    int offset = 1;
    for (qsizetype at = 32; at + 32 < headerSize && seed.at(at) != '\x0D'; at += 32) {
        const int column = int(fields.size());
        layout.spans << LayoutSpan{LayoutSpan::Description, at, at + 32, -1, column};
        layout.text << (seed.at(at + 11) == 'C');
        fields << QPair<int, int>(offset, uchar(seed.at(at + 16)));
        offset += fields.last().second;
    }
    for (qsizetype r = 0; r < records; ++r) {
        const qsizetype record = headerSize + r * recordSize;
        layout.spans << LayoutSpan{LayoutSpan::Mark, record, record + 1, int(r)};
        for (int c = 0; c < fields.size(); ++c) {
            const qsizetype at = record + fields.at(c).first;
            layout.spans << LayoutSpan{LayoutSpan::Value, at, at + fields.at(c).second, int(r), c};
        }
    }
    return layout;
}

// The layout of the Paradox seed: the header with each field's type and
// length and its name, each data block's records and fields, following the
// blocks' chain. names: the fields' names, as read from the seed.
SeedLayout ParadoxSeedLayout(const QByteArray& seed, const QStringList& names)
{
    SeedLayout layout;
    const qsizetype recordSize = LeAt(seed, 0x00, 2);
    const qsizetype headerSize = LeAt(seed, 0x02, 2);
    const qsizetype blockSize = qsizetype(uchar(seed.at(0x05))) * 1024;
    const qsizetype fieldCount = LeAt(seed, 0x21, 2);
    const bool extended = uchar(seed.at(0x39)) >= 5;
    const qsizetype fieldsAt = extended ? 0x78 : 0x58;
    layout.spans << LayoutSpan{LayoutSpan::Count, 0x06, 0x0A};
    if (extended)
        layout.spans << LayoutSpan{LayoutSpan::Coding, 0x6A, 0x6C};
    QList<QPair<int, int>> fields;   // offset in the record, length
    int offset = 0;
    for (qsizetype c = 0; c < fieldCount; ++c) {
        const int type = uchar(seed.at(fieldsAt + 2 * c));
        const int length = type == 0x17 ? 17 : uchar(seed.at(fieldsAt + 2 * c + 1));   // a BCD field declares its decimals
        layout.spans << LayoutSpan{LayoutSpan::Description, fieldsAt + 2 * c, fieldsAt + 2 * c + 2, -1, int(c)};
        layout.text << (type == 0x01);
        fields << QPair<int, int>(offset, length);
        offset += length;
    }
    // The names, each ended by a zero byte, one after the other.
    QByteArray joined;
    for (const QString& name : names)
        joined += name.toLatin1() + '\0';
    qsizetype name = seed.indexOf(joined, fieldsAt);
    if (name > 0 && name < headerSize) {
        for (int c = 0; c < names.size(); ++c) {
            layout.spans << LayoutSpan{LayoutSpan::Description, name, name + names.at(c).size() + 1, -1, c};
            name += names.at(c).size() + 1;
        }
    }
    int row = 0;
    QSet<qsizetype> seen;
    qsizetype block = LeAt(seed, 0x0E, 2);
    while (block != 0 && !seen.contains(block)) {
        seen.insert(block);
        const qsizetype start = headerSize + (block - 1) * blockSize;
        const qsizetype inBlock = qint16(LeAt(seed, start + 4, 2)) / recordSize + 1;
        for (qsizetype r = 0; r < inBlock; ++r, ++row) {
            const qsizetype record = start + 6 + r * recordSize;
            for (int c = 0; c < fields.size(); ++c) {
                const qsizetype at = record + fields.at(c).first;
                layout.spans << LayoutSpan{LayoutSpan::Value, at, at + fields.at(c).second, row, c};
            }
        }
        block = LeAt(seed, start, 2);
    }
    return layout;
}

// Whether rows read from a file whose bytes changed only in place (Mutated),
// none of them moved, can be the seed's: every value whose bytes and whose
// field's description were not touched is the seed's. A row whose deletion
// mark was touched may be left out, any when the count of records was; a
// touched description lets its field change in every row, a touched code
// page every field of text. Any other byte of the header, a block's head
// or the space after the records holds no value: a change there may get the
// table refused, never change a value. No bytes changed (a file with bytes
// moved, read whole): the seed's rows exactly.
bool SeedsWhereUntouched(const QList<QStringList>& read, const QList<QStringList>& seed, const SeedLayout& layout,
                         const QList<ByteRange>& changed)
{
    QSet<QPair<int, int>> freeValues;
    QSet<int> freeColumns;
    QSet<int> skippable;
    bool anyRowSkippable = false;
    for (const LayoutSpan& span : layout.spans) {
        const bool touched = std::any_of(changed.begin(), changed.end(),
                                         [&](const ByteRange& c) { return c.first < span.to && span.from < c.second; });
        if (!touched)
            continue;
        switch (span.kind) {
        case LayoutSpan::Value: freeValues.insert({span.row, span.column}); break;
        case LayoutSpan::Description: freeColumns.insert(span.column); break;
        case LayoutSpan::Mark: skippable.insert(span.row); break;
        case LayoutSpan::Count: anyRowSkippable = true; break;
        case LayoutSpan::Coding:
            for (int c = 0; c < layout.text.size(); ++c) {
                if (layout.text.at(c))
                    freeColumns.insert(c);
            }
            break;
        }
    }
    const auto matches = [&](const QStringList& row, int s) {
        const QStringList& sound = seed.at(s);
        if (row.size() != sound.size())
            return false;
        for (int c = 0; c < row.size(); ++c) {
            if (row.at(c) != sound.at(c) && !freeColumns.contains(c) && !freeValues.contains({s, c}))
                return false;
        }
        return true;
    };
    const auto mayLack = [&](int s) { return anyRowSkippable || skippable.contains(s); };
    // Each row read is one of the seed's in their order; those between may be left out.
    std::function<bool(int, int)> fits = [&](int r, int s) {
        if (r == read.size()) {
            for (int rest = s; rest < seed.size(); ++rest) {
                if (!mayLack(rest))
                    return false;
            }
            return true;
        }
        if (s == seed.size())
            return false;
        return (matches(read.at(r), s) && fits(r + 1, s + 1)) || (mayLack(s) && fits(r, s + 1));
    };
    return fits(0, 0);
}

} // namespace

// A few hundred mutated files from a small seed per reader, with a fixed
// random seed so every run reads the same files. Each reader reads its
// files in a child process of this test program under limits of memory
// and processor time, each file under a processor-time alarm of its own:
// no file may crash a reader or keep it busy, and every refusal is German.
// A reader whose library does not crash reads them in that child itself,
// and every fifth file through the helper program as well, as the program
// reads them (the same checks hold there); one whose library may crash
// reads them all through the helper.
// The readers of tables of a fixed layout get files with bytes dropped or
// inserted too; a file of theirs that is read must give the seed's rows,
// but for the values its changed bytes lie in (SeedsWhereUntouched): no row
// may come in shifted, no value read from bytes other than its own.
void TestHostileSources::fuzzedSources()
{
    ExchangeFixture fx;
    QRandomGenerator random(20261214);
    QRandomGenerator splicing(20261215);
    QList<FuzzedReader> readers = FuzzedReaders();
    QList<QString> folders;
    QList<QString> helperFolders;         // per reader: the files also read through the helper, "" for none
    QList<QString> movedFolders;          // per reader: the files with bytes moved, "" for none
    QList<QHash<QString, QList<ByteRange>>> changed;   // per reader: file -> bytes changed in place (none: moved)
    QList<QList<QStringList>> seedRows;
    QList<SeedLayout> layouts;
    for (const FuzzedReader& reader : readers) {
        const QByteArray seed = FuzzSeed(fx, reader.kind, reader.extension);
        QVERIFY2(!seed.isEmpty(), qPrintable(reader.kind));
        const QString folder = fx.sourceFolder() + QStringLiteral("/fuzz-") + reader.kind;
        QDir().mkpath(folder);
        const QString throughHelper = reader.mayCrash ? QString() : folder + QStringLiteral("-helfer");
        if (!throughHelper.isEmpty())
            QDir().mkpath(throughHelper);
        QHash<QString, QList<ByteRange>> files;
        for (int i = 0; i < reader.files; ++i) {
            const QString name = QStringLiteral("m%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(reader.extension);
            QFile file(folder + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QList<ByteRange> ranges;
            file.write(Mutated(seed, random, &ranges));
            file.close();
            files[name] = ranges;
            if (!throughHelper.isEmpty() && i % ThroughHelperEvery == 0)
                QVERIFY(QFile::copy(file.fileName(), throughHelper + QLatin1Char('/') + name));
        }
        QList<QStringList> rows;
        SeedLayout layout;
        QString moved;
        if (FixedLayout(reader.kind)) {
            moved = folder + QStringLiteral("-verschoben");
            QDir().mkpath(moved);
            for (int i = 0; i < SplicedFiles; ++i) {
                const QString name = QStringLiteral("s%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(reader.extension);
                QFile file(moved + QLatin1Char('/') + name);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(Spliced(seed, splicing));
                files[name] = {};
            }
            const auto source = OpenSourceHere(reader.type, fx.sourceFolder());
            const QString table = QStringLiteral("seed.") + reader.extension;
            QList<QVariantList> read;
            source->ReadRows(table, source->Fields(table), [&](const QVariantList& values) {
                read << values;
                return true;
            });
            rows = RowsOfText(RowsText(read));
            QVERIFY2(rows.size() >= 2, qPrintable(reader.kind));
            layout = reader.kind == QLatin1String("dbase") ? DbaseSeedLayout(seed) : ParadoxSeedLayout(seed, source->Fields(table));
            QCOMPARE(std::count_if(layout.spans.begin(), layout.spans.end(),
                                   [](const LayoutSpan& span) { return span.kind == LayoutSpan::Value; }),
                     rows.size() * rows.first().size());
            QCOMPARE(std::count_if(layout.spans.begin(), layout.spans.end(),
                                   [](const LayoutSpan& span) { return span.kind == LayoutSpan::Description; }),
                     (reader.kind == QLatin1String("dbase") ? 1 : 2) * rows.first().size());
        }
        folders << folder;
        helperFolders << throughHelper;
        movedFolders << moved;
        changed << files;
        seedRows << rows;
        layouts << layout;
    }
    QElapsedTimer clock;
    clock.start();
    // Per reader its files (in this process where its library does not
    // crash, else through the helper), those read through the helper as
    // well, and the files with bytes moved in this process (they only show
    // what a sound reader answers).
    std::vector<std::future<shell::ProcessOutcome>> runs;
    const auto start = [&](const QString& type, const QString& mode, const QString& folder) {
        const QStringList arguments{FuzzChildArgument(), type, mode, folder};
        runs.push_back(std::async(std::launch::async, [arguments] {
            return shell::RunLimited(QCoreApplication::applicationFilePath(), arguments, FuzzChildLimits());
        }));
    };
    const auto mode = [](const FuzzedReader& reader, bool here) {
        return reader.folder ? (here ? QStringLiteral("here") : QStringLiteral("folder"))
                             : (here ? QStringLiteral("files here") : QStringLiteral("files"));
    };
    for (int k = 0; k < readers.size(); ++k) {
        start(readers.at(k).type, mode(readers.at(k), !readers.at(k).mayCrash), folders.at(k));
        if (!helperFolders.at(k).isEmpty())
            start(readers.at(k).type, mode(readers.at(k), false), helperFolders.at(k));
        if (!movedFolders.at(k).isEmpty())
            start(readers.at(k).type, QStringLiteral("here"), movedFolders.at(k));
    }
    QStringList outOfPlace;
    size_t run = 0;
    for (int k = 0; k < readers.size(); ++k) {
        const auto outcomeLines = [&](QStringList* lines) {
            const shell::ProcessOutcome outcome = runs[run++].get();
            *lines = QString::fromUtf8(outcome.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            const QString last = lines->isEmpty() ? QString() : lines->last();
            QVERIFY2(outcome.ending == shell::ProcessOutcome::Finished && outcome.exitCode == 0,
                     qPrintable(QStringLiteral("%1: %2 after %3").arg(readers.at(k).kind, outcome.note(), last)));
        };
        QStringList lines;    // every file once
        QStringList helped;   // the files read through the helper as well
        outcomeLines(&lines);
        if (QTest::currentTestFailed())
            return;
        if (!helperFolders.at(k).isEmpty()) {
            outcomeLines(&helped);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(helped.size(), (readers.at(k).files + ThroughHelperEvery - 1) / ThroughHelperEvery);
        }
        if (!movedFolders.at(k).isEmpty()) {
            QStringList more;
            outcomeLines(&more);
            if (QTest::currentTestFailed())
                return;
            lines << more;
        }
        int read = 0, refused = 0;
        const qsizetype once = lines.size();
        lines << helped;
        QStringList strayed;   // read with values other than the seed's where their bytes were not touched
        for (qsizetype l = 0; l < lines.size(); ++l) {
            const QString& line = lines.at(l);
            const bool counted = l < once;
            const QString name = line.section(QLatin1Char('\t'), 0, 0);
            const QString verdict = line.section(QLatin1Char('\t'), 1, 1);
            const QString text = line.section(QLatin1Char('\t'), 2);
            if (verdict == QLatin1String("gelesen")) {
                read += counted ? 1 : 0;
                const QList<ByteRange> touched = changed.at(k).value(name);
                if (FixedLayout(readers.at(k).kind) && !SeedsWhereUntouched(RowsOfText(text), seedRows.at(k), layouts.at(k), touched)) {
                    QStringList bytes;
                    for (const ByteRange& range : touched)
                        bytes << QStringLiteral("%1..%2").arg(range.first).arg(range.second - 1);
                    strayed << QStringLiteral("%1%2 (Bytes %3: %4)")
                                   .arg(name, counted ? QString() : QStringLiteral(" durch das Hilfsprogramm"),
                                        touched.isEmpty() ? QStringLiteral("verschoben") : bytes.join(QLatin1Char(' ')),
                                        QString(text).replace(QChar(0x1f), QLatin1Char('|')).replace(QChar(0x1e), QLatin1Char('/'))
                                            .replace(QChar(0x01), QStringLiteral("NULL")));
                }
            } else if (verdict == QLatin1String("abgewiesen")) {
                refused += counted ? 1 : 0;
                QVERIFY2(IsGermanRefusal(text), qPrintable(line));
            }
        }
        QCOMPARE(read + refused, int(changed.at(k).size()));
        if (FixedLayout(readers.at(k).kind))
            qInfo("%s: %d read, %d refused, %lld read with values other than the seed's where their bytes were not touched",
                  qPrintable(readers.at(k).kind), read, refused, qint64(strayed.size()));
        else
            qInfo("%s: %d read, %d refused", qPrintable(readers.at(k).kind), read, refused);
        if (!strayed.isEmpty())
            outOfPlace << readers.at(k).kind + QStringLiteral(": ") + strayed.join(QStringLiteral(", "));
    }
    qInfo("all readers: %lld ms", clock.elapsed());
    QVERIFY2(outOfPlace.isEmpty(), qPrintable(QStringLiteral("read with values other than the seed's where their bytes were not touched: ")
                                              + outOfPlace.join(QStringLiteral("; "))));
}

namespace {

// One form of memo file under fuzzing: the table's version, its type and
// the memo file's extension; whether files with bytes moved are made too.
struct MemoSeed {
    QString kind;
    QString type;
    int version;
    QString extension;
    bool moved;
};

// The text as the fuzz child reports it: a line break made a blank.
QString AsReported(const QString& text)
{
    return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The memo texts of the rows the fuzz child reported for a table of the
// memo seed (title, memo, count, date each), "" for an empty one; false
// when the other fields are not the seed's or rows are missing. A text may
// hold the child's separators, so the rows are taken apart by their known
// fields around it.
bool MemoTexts(const QString& reported, const QList<QVariantList>& seed, QStringList* texts)
{
    const auto shown = [](const QVariant& v) { return v.isNull() ? QStringLiteral("\x01") : AsReported(v.toString()); };
    qsizetype at = 0;
    for (qsizetype r = 0; r < seed.size(); ++r) {
        const QString before = shown(seed.at(r).at(0)) + QChar(0x1f);
        const QString after = QChar(0x1f) + shown(seed.at(r).at(2)) + QChar(0x1f) + shown(seed.at(r).at(3));
        if (reported.mid(at, before.size()) != before)
            return false;
        at += before.size();
        qsizetype end = -1;
        if (r + 1 < seed.size()) {
            end = reported.indexOf(after + QChar(0x1e) + shown(seed.at(r + 1).at(0)) + QChar(0x1f), at);
        } else if (reported.endsWith(after) && reported.size() - after.size() >= at) {
            end = reported.size() - after.size();
        }
        if (end < 0)
            return false;
        const QString text = reported.mid(at, end - at);
        *texts << (text == QStringLiteral("\x01") ? QString() : text);
        at = end + after.size() + 1;
    }
    return true;
}

} // namespace

// A few hundred memo files of tables with memos, damaged in place (the
// mutations of fuzzedSources) or with bytes moved, each beside a sound copy
// of its table, read in a child process under limits of processor time as
// fuzzedSources reads: no file may crash the reader or keep it busy, every
// refusal is German, and a table that is read gives the seed's rows. A
// memo's text may differ from the seed's only where the damage lies in its
// own blocks, and then it is made of the bytes of those blocks: never the
// text of another memo, never bytes from past its blocks.
void TestHostileSources::fuzzedMemoFiles()
{
    ExchangeFixture fx;
    QRandomGenerator random(20261216);
    QRandomGenerator splicing(20261217);
    const QList<MemoSeed> seeds{{QStringLiteral("dbase3"), QStringLiteral("Dbase III;"), 0x83, QStringLiteral("dbt"), true},
                                {QStringLiteral("dbase4"), QStringLiteral("Dbase IV;"), 0x8B, QStringLiteral("dbt"), true},
                                {QStringLiteral("foxpro"), QStringLiteral("FoxPro 2.6;"), 0xF5, QStringLiteral("fpt"), true}};
    const int mutatedFiles = 600;
    const int movedFiles = 200;
    const QList<QByteArray> notes = MemoNotes();
    struct Run {
        int seed;
        QString folder;
        std::future<shell::ProcessOutcome> outcome;
    };
    std::vector<Run> runs;
    QList<MemoTable> made;
    QList<QList<QVariantList>> seedRows;
    QHash<QString, QByteArray> damaged;   // folder/table -> its memo file's bytes
    for (int k = 0; k < seeds.size(); ++k) {
        const MemoSeed& seed = seeds.at(k);
        made << MemoTableBytes(seed.version, notes, true);
        // The rest of each memo's last block holds text, as where a longer
        // text stood before: a text read past its end reads letters, not zeros.
        for (int r = 0; r < notes.size(); ++r) {
            const MemoSpan& span = made.last().spans.at(r);
            const qint64 end = span.text + notes.at(r).size() + (seed.version == 0x83 ? 2 : 0);
            if (span.start >= 0)
                made.last().memo.replace(end, span.end - end, QByteArray("frueherer Text ").repeated(40).left(span.end - end));
        }
        const QString seedFolder = fx.sourceFolder() + QStringLiteral("/saat-") + seed.kind;
        QDir().mkpath(seedFolder);
        fx.writeFile(QStringLiteral("saat-%1/seed.dbf").arg(seed.kind), made.last().table);
        fx.writeFile(QStringLiteral("saat-%1/seed.%2").arg(seed.kind, seed.extension), made.last().memo);
        QList<QVariantList> rows;
        const auto source = OpenSourceHere(seed.type, seedFolder);
        source->ReadRows(QStringLiteral("seed.dbf"), source->Fields(QStringLiteral("seed.dbf")), [&](const QVariantList& values) {
            rows << values;
            return true;
        });
        QCOMPARE(rows.size(), notes.size());
        QCOMPARE(rows.at(1).at(1).toString().size(), 764);
        seedRows << rows;
        for (int part = 0; part < (seed.moved ? 2 : 1); ++part) {
            const QString folder = fx.sourceFolder() + QStringLiteral("/memo-%1%2").arg(seed.kind, part == 0 ? QString() : QStringLiteral("-verschoben"));
            QDir().mkpath(folder);
            for (int i = 0; i < (part == 0 ? mutatedFiles : movedFiles); ++i) {
                const QString base = QStringLiteral("%1%2").arg(part == 0 ? QLatin1Char('m') : QLatin1Char('s')).arg(i, 3, 10, QLatin1Char('0'));
                QList<ByteRange> changed;
                const QByteArray memo = part == 0 ? Mutated(made.last().memo, random, &changed) : Spliced(made.last().memo, splicing);
                QFile table(folder + QLatin1Char('/') + base + QStringLiteral(".dbf"));
                QFile memoFile(folder + QLatin1Char('/') + base + QLatin1Char('.') + seed.extension);
                QVERIFY(table.open(QIODevice::WriteOnly) && memoFile.open(QIODevice::WriteOnly));
                table.write(made.last().table);
                memoFile.write(memo);
                damaged[folder + QLatin1Char('/') + base + QStringLiteral(".dbf")] = memo;
            }
            const QStringList arguments{FuzzChildArgument(), seed.type, QStringLiteral("here"), folder};
            runs.push_back({k, folder, std::async(std::launch::async, [arguments] {
                                return shell::RunLimited(QCoreApplication::applicationFilePath(), arguments, FuzzChildLimits());
                            })});
        }
    }
    QStringList others;
    QHash<int, QPair<int, int>> counts;   // seed -> read, refused
    for (Run& run : runs) {
        const MemoSeed& seed = seeds.at(run.seed);
        const MemoTable& sound = made.at(run.seed);
        const shell::ProcessOutcome outcome = run.outcome.get();
        const QStringList lines = QString::fromUtf8(outcome.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(outcome.ending == shell::ProcessOutcome::Finished && outcome.exitCode == 0,
                 qPrintable(QStringLiteral("%1: %2 after %3").arg(seed.kind, outcome.note(), lines.isEmpty() ? QString() : lines.last())));
        for (const QString& line : lines) {
            const QString name = line.section(QLatin1Char('\t'), 0, 0);
            if (!name.endsWith(QLatin1String(".dbf")))
                continue;   // the memo files themselves
            const QString verdict = line.section(QLatin1Char('\t'), 1, 1);
            const QString text = line.section(QLatin1Char('\t'), 2);
            if (verdict == QLatin1String("abgewiesen")) {
                ++counts[run.seed].second;
                QVERIFY2(IsGermanRefusal(text), qPrintable(line));
                continue;
            }
            QCOMPARE(verdict, QStringLiteral("gelesen"));
            ++counts[run.seed].first;
            const QByteArray memo = damaged.value(run.folder + QLatin1Char('/') + name);
            QStringList texts;
            if (!MemoTexts(text, seedRows.at(run.seed), &texts)) {
                others << seed.kind + QLatin1Char('/') + name + QStringLiteral(": other rows");
                continue;
            }
            // where the damage lies: the bytes changed in place, else
            // the first one moved and by how many
            QList<qint64> changed;
            qint64 moved = -1;
            const qint64 delta = memo.size() - sound.memo.size();
            for (qint64 i = 0; i < qMin(memo.size(), sound.memo.size()); ++i) {
                if (memo.at(i) != sound.memo.at(i)) {
                    if (delta == 0) {
                        changed << i;
                    } else {
                        moved = i;
                        break;
                    }
                }
            }
            if (delta != 0 && moved < 0)
                moved = qMin(memo.size(), sound.memo.size());
            for (int r = 0; r < texts.size(); ++r) {
                const QString expected = AsReported(QString::fromLatin1(notes.at(r)));
                if (texts.at(r) == expected)
                    continue;
                const MemoSpan& span = sound.spans.at(r);
                bool own = false;
                qint64 end = span.end;
                if (span.start >= 0 && delta == 0) {
                    own = std::any_of(changed.begin(), changed.end(), [&](qint64 i) { return i >= span.start && i < span.end; });
                } else if (span.start >= 0) {
                    own = moved >= span.start && moved < span.end;
                    end += delta;
                }
                const QString candidate = AsReported(AnsiCodePage::Decode(memo.mid(span.text, qMax<qint64>(0, end - span.text))));
                if (!own || !candidate.startsWith(texts.at(r)))
                    others << QStringLiteral("%1/%2: Datensatz %3 „%4“").arg(seed.kind, name).arg(r + 1).arg(texts.at(r).left(40));
            }
        }
    }
    for (int k = 0; k < seeds.size(); ++k) {
        const int files = mutatedFiles + (seeds.at(k).moved ? movedFiles : 0);
        qInfo("%s: %d read, %d refused", qPrintable(seeds.at(k).kind), counts[k].first, counts[k].second);
        QCOMPARE(counts[k].first + counts[k].second, files);
    }
    QVERIFY2(others.isEmpty(), qPrintable(QStringLiteral("read with texts not their own: ") + others.join(QStringLiteral("; "))));
}

QString FuzzChildArgument()
{
    return QStringLiteral("--fuzzed-sources");
}

shell::ProcessLimits FuzzChildLimits()
{
    // A reader that loops spends processor time; a busy machine only slows
    // the child down, so the clock on the wall waits half an hour.
    return {2048ll * 1024 * 1024, 60, 30 * 60 * 1000, 16 * 1024 * 1024};
}

namespace {

// Ends this process once it has spent that many seconds of processor time
// from now on (0: no longer); time it waits for the helper does not count.
void ProcessorTimeAlarm(int seconds)
{
    itimerval timer{};
    timer.it_value.tv_sec = seconds;
    setitimer(ITIMER_PROF, &timer, nullptr);
}

} // namespace

// The child of fuzzedSources: type, "folder", "here" (a folder read in this
// process, without the helper), "files" or "files here" (each file read in
// this process), the folder. Writes
// per file "name<TAB>gelesen" or "name<TAB>abgewiesen<TAB>text", each line
// at once, so a crash shows after which file it came.
int RunFuzzChild(const QStringList& arguments)
{
    const QString type = arguments.value(2);
    const bool here = arguments.value(3) == QLatin1String("here");
    const bool folder = here || arguments.value(3) == QLatin1String("folder");
    const QString path = arguments.value(4);
    // The helper program's processor time is shortened; its clock on the
    // wall stays generous, as for this child.
    shell::ProcessLimits limits = SourceReaderLimits();
    limits.cpuSeconds = 5;
    SetSourceReaderLimits(limits);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 2;
    // rows: those read, as RowsText gives them
    const auto report = [&](const QString& name, const QString& refusal, const QString& rows = QString()) {
        const QString line = refusal.isNull() ? name + QStringLiteral("\tgelesen\t") + QString(rows).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('\n')
                                              : name + QStringLiteral("\tabgewiesen\t") + QString(refusal).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('\n');
        out.write(line.toUtf8());
        out.flush();
    };
    const QStringList files = QDir(path).entryList(QDir::Files, QDir::Name);
    if (folder) {
        ProcessorTimeAlarm(10);
        std::unique_ptr<ImportSource> source;
        QString refusal;
        try {
            source = here ? OpenSourceHere(type, path) : OpenImportSource(type, path);
        } catch (const AppError& e) {
            refusal = e.text().isEmpty() ? QStringLiteral("?") : e.text();
        }
        for (const QString& name : files) {
            ProcessorTimeAlarm(10);
            if (!source) {
                report(name, refusal);
                continue;
            }
            try {
                QList<QVariantList> rows;
                if (source->Tables().contains(name))
                    source->ReadRows(name, source->Fields(name), [&](const QVariantList& values) {
                        rows << values;
                        return true;
                    });
                report(name, QString(), RowsText(rows));
            } catch (const AppError& e) {
                report(name, e.text().isEmpty() ? QStringLiteral("?") : e.text());
            }
        }
    } else {
        const bool filesHere = arguments.value(3) == QLatin1String("files here");
        for (const QString& name : files) {
            ProcessorTimeAlarm(10);
            const QString refusal = filesHere ? RefusalHere(type, QDir(path).filePath(name)) : RefusalOf(type, QDir(path).filePath(name));
            report(name, refusal.isEmpty() ? QString() : refusal);
        }
    }
    ProcessorTimeAlarm(0);
    return 0;
}
