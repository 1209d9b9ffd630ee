/*
 * Runs the export through its dialogs or straight through exporting::WriteTarget, and then reads
 * the result back to compare it with the rows expected. A test through the dialogs makes an
 * ExportFixture, queues the answers in the order the dialogs will ask for them, and only then
 * calls a basVelunda entry. Data functions fill the columns that the test functions fetch by name.
 * The check functions read a file with shapelib, pxlib, SQLite or a Python script; their QVERIFY
 * and QCOMPARE leave just the check function, so a caller that must stop asks
 * QTest::currentTestFailed. The ODBC tests share one folder, whose ini files initTestCase writes
 * first.
 */
#include "ExportFixture.h"
#include "BoundedChild.h"
#include "ExportWatch.h"
#include "Suites.h"

#include "services/settings/AnsiCodePage.h"
#include "services/export/Export.h"
#include "services/export/ExportProgress.h"
#include "services/export/ExportSource.h"
#include "services/export/ExportTargets.h"
#include "services/records/SelectionState.h"
#include "services/settings/basConstants.h"
#include "services/export/frmDataType.h"
#include "services/export/frmExpName.h"

#include "exchange/ImportSource.h"
#include "exchange/SourceReader.h"
#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/db/QueryDef.h"
#include "platform/ui/Msg.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <shapefil.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cmath>
#include <limits>
extern "C" {
#include <paradox.h>
}

namespace {

// One folder for the whole run, made at the first call: initTestCase puts the driver and data
// source files there, and checkOdbc and everyEntryHoldsItsWindow open its odbc.sqlite directly.
// The environment variables set in initTestCase hold this path, so it must stay the same from test
// to test.
QTemporaryDir& odbcFolder()
{
    static QTemporaryDir dir;
    return dir;
}

// Ends with the carriage return before the target, so a test appends the native path, another
// return and the table's name. For ODBC the path is empty, and the text runs "nach: \r" + "" +
// "\r" + "VelundaExport", two returns in a row.
const QString kSuccess = QStringLiteral("Der Export wurde erfolgreich durchgeführt nach: \r");

// Compares by the type of the expected value, since a database may give the same value back in
// another type. Null matches nothing but Null: an empty text or a zero where Null is expected
// fails.
bool sameValue(const QVariant& actual, const QVariant& expected)
{
    // An invalid QVariant and a typed null both count as Null, so expected rows may hold a plain
    // QVariant() where the database gives back a null of its column's type.
    const bool nullA = !actual.isValid() || actual.isNull();
    const bool nullE = !expected.isValid() || expected.isNull();
    if (nullA || nullE)
        return nullA == nullE;
    // 3.2 has no exact binary form, so doubles are compared with a relative tolerance. The
    // tolerance shrinks with the value: where zero is expected, just an exact zero matches.
    if (expected.typeId() == QMetaType::Double)
        return qFuzzyCompare(actual.toDouble(), expected.toDouble());
    if (expected.typeId() == QMetaType::QDate)
        return actual.toDate() == expected.toDate();
    // A yes stored as -1 matches true here, because toBool takes any number but zero for true. How
    // yes is stored is checked elsewhere, in checkOdbc and checkIndependently.
    if (expected.typeId() == QMetaType::Bool)
        return actual.toBool() == expected.toBool();
    return actual.toString() == expected.toString();
}

// A file that cannot be opened gives an empty text and no failure of its own; it shows when the
// caller compares the parsed rows with those expected.
QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    // The three bytes of the byte order mark belong to the file and not to the first column's
    // name. csvBytesOfEveryKindOfValue checks that they are written; here they are taken off so
    // that the header compares with the plain names.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

// Reads the exported table through the program's own database layer: first the columns' names,
// types and count, then the rows in their order. checkIndependently reads the same file once more
// without that layer.
void checkDatabase(const QString& path, const QString& table)
{
    db::Database target = db::OpenDatabase(path);
    db::Recordset rs = target.OpenRecordset(table, db::dbOpenSnapshot);
    // One type for each exported column, by position: Titel, VScheinnummerID, Betrag, Datum,
    // Erledigt, Menge, Notiz, Kategorie. A column added to the fixture needs its type added here,
    // since the loop below indexes this list with the table's field number.
    const QList<db::FieldType> types = {db::dbText, db::dbText, db::dbCurrency, db::dbDate,
                                        db::dbBoolean, db::dbDouble, db::dbMemo, db::dbText};
    QCOMPARE(rs.FieldCount(), ExportFixture::exportedColumns().size());
    for (int i = 0; i < rs.FieldCount(); ++i) {
        QCOMPARE(rs.Fields(i).Name(), ExportFixture::exportedColumns().at(i));
        QCOMPARE(int(rs.Fields(i).Type()), int(types.at(i)));
    }
    const QList<QVariantList> expected = ExportFixture::expectedRows();
    QCOMPARE(rs.RecordCount(), qint64(expected.size()));
    rs.MoveFirst();
    // Rows are matched by position, not looked up by title, so a table holding the right rows in
    // the wrong order fails. The message names the field and the value found.
    for (const QVariantList& row : expected) {
        for (int i = 0; i < row.size(); ++i)
            QVERIFY2(sameValue(rs.value(i), row.at(i)), qPrintable(rs.Fields(i).Name() + QStringLiteral(": ") + rs.value(i).toString()));
        rs.MoveNext();
    }
    rs.Close();
    target.Close();
}

// The shown rows in a dBase or FoxPro table; the note in its memo field,
// the field holding the number of the note's first block (firstBlock).
void checkDbf(const QString& path, int firstBlock = 1)
{
    // Shapelib takes a file name as bytes, so the path goes through QFile::encodeName. The mode
    // "rb" opens the table for reading alone; the check leaves the file as the export wrote it,
    // for the reader that follows.
    DBFHandle h = DBFOpen(QFile::encodeName(path).constData(), "rb");
    QVERIFY(h);
    // Shapelib reports the language driver byte of the table's header as "LDID/" and its number. A
    // reader needs this byte to turn the table's one-byte umlauts into the right letters.
    QCOMPARE(QString::fromLatin1(DBFGetCodePage(h)), QStringLiteral("LDID/3"));
    // A dBase field name holds ten characters, so VScheinnummerID arrives as VScheinnum. The other
    // names are short enough to stay whole.
    const QStringList names = {QStringLiteral("Titel"), QStringLiteral("VScheinnum"), QStringLiteral("Betrag"),
                               QStringLiteral("Datum"), QStringLiteral("Erledigt"), QStringLiteral("Menge"),
                               QStringLiteral("Notiz"), QStringLiteral("Kategorie")};
    // One letter for each field, in the order of the names above: C for text, N for a number, D
    // for a date, L for yes/no and M for a memo. The note is the seventh, with index 6, which the
    // raw read further down relies on.
    const QByteArray kinds = "CCNDLNMC";
    QCOMPARE(DBFGetFieldCount(h), int(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        // Twelve bytes are what shapelib needs to copy out a name of up to eleven characters with
        // its closing zero; a shorter array would be written past its end.
        char name[12] = {};
        DBFGetFieldInfo(h, i, name, nullptr, nullptr);
        QCOMPARE(QString::fromLatin1(name), names.at(i));
        QCOMPARE(DBFGetNativeFieldType(h, i), kinds.at(i));
    }
    QCOMPARE(DBFGetRecordCount(h), 2);
    // Shapelib returns a pointer into a buffer of its own that its next read overwrites, so the
    // bytes are copied into a QByteArray at once. They are in the ANSI code page and not UTF-8,
    // hence the decoding before the comparison with "Küche".
    auto text = [&](int r, int f) { return AnsiCodePage::Decode(QByteArray(DBFReadStringAttribute(h, r, f))); };
    QCOMPARE(text(0, 0), QStringLiteral("Apfel"));
    // Null has no mark of its own in these tables: the field is left blank, and shapelib takes a
    // blank text field for null. The certificate number of "Apfel" is Null in the expected rows,
    // so this field must be blank.
    QVERIFY(DBFIsAttributeNULL(h, 0, 1));
    QCOMPARE(DBFReadDoubleAttribute(h, 0, 2), 3.2);
    QCOMPARE(text(0, 3), QStringLiteral("20231231"));
    QCOMPARE(text(0, 4), QStringLiteral("F"));
    QCOMPARE(text(0, 7), QStringLiteral("Küche"));
    QVERIFY(DBFIsAttributeNULL(h, 0, 6));   // no note: a blank memo field
    // A character field keeps the text's line break.
    QCOMPARE(text(1, 0), ExportFixture::trickyTitle());
    QCOMPARE(text(1, 1), QStringLiteral("VS-1"));
    QCOMPARE(DBFReadDoubleAttribute(h, 1, 2), 12.5);
    QCOMPARE(text(1, 3), QStringLiteral("20240301"));
    QCOMPARE(text(1, 4), QStringLiteral("T"));
    QCOMPARE(DBFReadDoubleAttribute(h, 1, 5), 1.25);
    // Shapelib does not follow memo fields, so the ten raw bytes are taken from the record at the
    // field's offset. They hold a block number, right-aligned: firstBlock 1 gives nine blanks and
    // "1". FoxPro 2.6 starts at 8, because its header of 512 bytes fills the blocks 0 to 7 of 64
    // bytes each.
    QCOMPARE(QByteArray(DBFReadTuple(h, 1) + h->panFieldOffset[6], 10), QByteArray::number(firstBlock).rightJustified(10, ' '));
    DBFClose(h);
}

// Looks into the workbook's own cells with their references, types and styles, which a spreadsheet
// library would already have turned into values. Row 0 is the header, so the data stands in the
// sheet's rows 2 and 3.
void checkXlsx(const QString& path)
{
    const QList<QList<SheetCell>> rows = ReadSheet(path);
    QCOMPARE(rows.size(), 3);
    QStringList header;
    for (const SheetCell& c : rows.at(0))
        header.append(c.value);
    QCOMPARE(header, ExportFixture::exportedColumns());
    // Finds a cell by its reference and not by its place in the row, since a Null value writes no
    // cell and the ones after it move up in the list. Row index 1 and column "C" look for "C2"; a
    // cell that is not there comes back with an empty reference.
    auto cell = [&](int row, const QString& column) -> SheetCell {
        for (const SheetCell& c : rows.at(row))
            if (c.ref == column + QString::number(row + 1))
                return c;
        return {};
    };
    QCOMPARE(cell(1, QStringLiteral("A")).value, QStringLiteral("Apfel"));
    QVERIFY(cell(1, QStringLiteral("B")).ref.isEmpty());                 // Null: no cell
    QCOMPARE(cell(1, QStringLiteral("C")).value.toDouble(), 3.2);          // amount as a number
    QCOMPARE(cell(1, QStringLiteral("D")).value, QStringLiteral("45291"));  // 31.12.2023 as a date number
    QCOMPARE(cell(1, QStringLiteral("E")).type, QStringLiteral("b"));
    QCOMPARE(cell(1, QStringLiteral("E")).value, QStringLiteral("0"));
    QCOMPARE(cell(1, QStringLiteral("H")).value, QStringLiteral("Küche"));
    QCOMPARE(cell(2, QStringLiteral("A")).value, ExportFixture::trickyTitle());
    // Days are counted on from the number above: 31.12.2023 is 45291, and 1 March 2024 lies 61
    // days later (1 day, then 31 of January and 29 of the leap year's February), which gives
    // 45352.
    QCOMPARE(cell(2, QStringLiteral("D")).value, QStringLiteral("45352"));
    QCOMPARE(cell(2, QStringLiteral("F")).value.toDouble(), 1.25);
    // Amounts and dates carry formats of their own.
    const int currencyStyle = cell(1, QStringLiteral("C")).style;
    // A style of 0 is the workbook's default format. Numbers other than 0, and two different ones,
    // show that amounts and dates were given formats; what the formats look like is then searched
    // for in xl/styles.xml.
    const int dateStyle = cell(1, QStringLiteral("D")).style;
    QVERIFY(currencyStyle != 0 && dateStyle != 0 && currencyStyle != dateStyle);
    const QString styles = QString::fromUtf8(ZipMember(path, QStringLiteral("xl/styles.xml")));
    QVERIFY(styles.contains(QStringLiteral("dd.mm.yyyy")));
    QVERIFY(styles.contains(QStringLiteral("€")));
}

// Checks the text form the user gets: amounts with two decimals, dates as yyyy-MM-dd, yes/no as Ja
// and Nein. Null and an empty text are the same empty field here, because a QString() equals an
// empty one.
void checkCsv(const QString& path)
{
    const QList<QStringList> rows = ParseCsv(readText(path));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0), ExportFixture::exportedColumns());
    // "Apfel" has no certificate number, no quantity and no note, so three of its fields are
    // empty. The amount 3.2 is written as 3.20, unlike the quantity of the second row, a plain
    // double that keeps its form 1.25.
    QCOMPARE(rows.at(1), (QStringList{QStringLiteral("Apfel"), QString(), QStringLiteral("3.20"),
                                      QStringLiteral("2023-12-31"), QStringLiteral("Nein"), QString(), QString(),
                                      QStringLiteral("Küche")}));
    QCOMPARE(rows.at(2), (QStringList{ExportFixture::trickyTitle(), QStringLiteral("VS-1"), QStringLiteral("12.50"),
                                      QStringLiteral("2024-03-01"), QStringLiteral("Ja"), QStringLiteral("1.25"),
                                      QStringLiteral("Notiz"), QStringLiteral("Küche")}));
}

// Reads what the export sent through the ODBC driver by opening the driver's SQLite file directly,
// so a fault on the way through ODBC cannot hide itself by being made again on the way back.
void checkOdbc()
{
    {
        // The connection and its query live in a block of their own. Both must be gone before
        // removeDatabase is called, or Qt warns that the connection is still in use.
        QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("odbc-check"));
        check.setDatabaseName(odbcFolder().filePath(QStringLiteral("odbc.sqlite")));
        QVERIFY(check.open());
        QSqlQuery q(QStringLiteral("SELECT Titel, VScheinnummerID, Betrag, Erledigt, Kategorie FROM VelundaExport"), check);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Apfel"));
        QVERIFY(q.value(1).isNull());
        QCOMPARE(q.value(2).toDouble(), 3.2);
        QCOMPARE(q.value(3).toInt(), 0);
        QCOMPARE(q.value(4).toString(), QStringLiteral("Küche"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), ExportFixture::trickyTitle());
        // Yes is stored as -1 and no as 0. sameValue would let 1 pass for yes as well, so the
        // number itself is compared here.
        QCOMPARE(q.value(3).toInt(), -1);
        QVERIFY(!q.next());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("odbc-check"));
}


// A table as an independent reader sees it: columns, and each row's values
// as text (null as a null string).
struct ReadBack {
    // Columns and rows stay empty when the reader fails, and no test expects an empty table, so a
    // failed read shows as a failed comparison.
    QStringList columns;
    QList<QStringList> rows;
    int version = -1;   // dBase: the header's version byte
    QString updated;    // dBase: the header's date of the last change, yyyy-MM-dd
    QJsonObject memo;   // dBase with a memo file: its "next" free block, "blocksize", "size" in bytes
};

// The file read back by tests/export/read_back.py (Python's own sqlite3,
// csv and openpyxl modules, and a dBase reader of its own).
ReadBack readBack(const QStringList& arguments)
{
    // Starts the script with the kind of file and its path, waits for its end and takes the JSON
    // object it prints. Arguments after the path belong to the kind: "sqlite" also takes the
    // table's name.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral(VELUNDA_EXPORT_READER)} + arguments);
    ReadBack result;
    // A reader that does not end in 30 seconds, cannot be started or ends with an error yields the
    // empty result; what it wrote to its error channel goes into the test's log, since the
    // comparison that fails afterwards says nothing of the cause.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        qInfo().noquote() << "read_back.py failed:" << python.readAllStandardError();
        return result;
    }
    const QJsonObject json = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    for (const QJsonValue& c : json.value(QStringLiteral("columns")).toArray())
        result.columns.append(c.toString());
    for (const QJsonValue& r : json.value(QStringLiteral("rows")).toArray()) {
        // A JSON null becomes a null string and an empty text an empty one. Comparing two QStrings
        // treats them as equal, so the tests that compare whole rows do not tell Null from an
        // empty text.
        QStringList row;
        for (const QJsonValue& v : r.toArray())
            row.append(v.isNull() ? QString() : v.toString());
        result.rows.append(row);
    }
    const QJsonObject header = json.value(QStringLiteral("header")).toObject();
    // Files without such a header, and failed reads, keep the version -1, which no header byte can
    // have.
    result.version = header.value(QStringLiteral("version")).toInt(-1);
    result.updated = header.value(QStringLiteral("updated")).toString();
    result.memo = header.value(QStringLiteral("memo")).toObject();
    return result;
}

// The shown rows as the readers give them back: numbers in their shortest
// form, dates as yyyy-MM-dd, yes/no as 1/0.
QList<QStringList> expectedPlainRows(const QString& yes = QStringLiteral("1"), const QString& no = QStringLiteral("0"))
{
    // The two shown rows, "Apfel" first. The words for yes and no are parameters because the
    // targets store them differently: "1" and "0" by default, "-1" and "0" in a database, "Ja" and
    // "Nein" in a Paradox table.
    return {
        {QStringLiteral("Apfel"), QString(), QStringLiteral("3.2"), QStringLiteral("2023-12-31"), no, QString(), QString(),
         QStringLiteral("Küche")},
        {ExportFixture::trickyTitle(), QStringLiteral("VS-1"), QStringLiteral("12.5"), QStringLiteral("2024-03-01"), yes,
         QStringLiteral("1.25"), QStringLiteral("Notiz"), QStringLiteral("Küche")},
    };
}

// The second look at a file roundTrip has already checked, now by the Python readers. What is
// expected differs by format in the column names, the form of numbers and the words for yes and
// no; the switch sets these before the common comparison.
void checkIndependently(int format, const QString& path, const QString& table)
{
    ReadBack read;
    QStringList columns = ExportFixture::exportedColumns();
    QList<QStringList> rows = expectedPlainRows();
    switch (format) {
    case exporting::AccessMdb:
        read = readBack({QStringLiteral("sqlite"), path, table});
        rows = expectedPlainRows(QStringLiteral("-1"));   // yes/no stored as -1/0
        break;
    case exporting::Excel5: case exporting::Excel4: case exporting::Excel3:
        read = readBack({QStringLiteral("xlsx"), path});
        break;
    case exporting::Text:
        read = readBack({QStringLiteral("csv"), path});
        // The CSV reader hands on the characters as they stand in the file, so amounts keep their
        // two decimals and yes/no its German words, where the other readers give 3.2 and 1 or 0.
        rows = {{QStringLiteral("Apfel"), QString(), QStringLiteral("3.20"), QStringLiteral("2023-12-31"),
                 QStringLiteral("Nein"), QString(), QString(), QStringLiteral("Küche")},
                {ExportFixture::trickyTitle(), QStringLiteral("VS-1"), QStringLiteral("12.50"), QStringLiteral("2024-03-01"),
                 QStringLiteral("Ja"), QStringLiteral("1.25"), QStringLiteral("Notiz"), QStringLiteral("Küche")}};
        break;
    case exporting::DbaseIV: case exporting::DbaseIII: case exporting::FoxPro26: case exporting::FoxPro25:
    case exporting::FoxPro20:
        read = readBack({QStringLiteral("dbf"), path});
        // Field names cut to ten characters, as in checkDbf: VScheinnummerID reads as VScheinnum.
        columns = {QStringLiteral("Titel"), QStringLiteral("VScheinnum"), QStringLiteral("Betrag"), QStringLiteral("Datum"),
                   QStringLiteral("Erledigt"), QStringLiteral("Menge"), QStringLiteral("Notiz"), QStringLiteral("Kategorie")};
        break;
    default:
        // Paradox tables and ODBC sources have no Python reader and leave here without a
        // comparison; checkParadox and checkOdbc are what tests them.
        return;
    }
    QCOMPARE(read.columns, columns);
    QCOMPARE(read.rows.size(), rows.size());
    for (int r = 0; r < rows.size(); ++r)
        QCOMPARE(read.rows.at(r), rows.at(r));
}

// The Paradox table read back with pxlib's reading side.
void checkParadox(const QString& path)
{
    // Opens the table with pxlib, checks its header and fields, and then takes the records apart
    // by hand, because pxlib gives a record as one run of bytes. The rows are compared after the
    // document is closed and deleted.
    pxdoc_t* doc = PX_new();
    QVERIFY(doc);
    QCOMPARE(PX_open_file(doc, QFile::encodeName(path).constData()), 0);
    // Has pxlib turn the table's text from its own code page into UTF-8, so that QString::fromUtf8
    // further down gets "Küche" right. It must be set before the first text is read.
    PX_set_targetencoding(doc, "UTF-8");
    // The Paradox 4.X and the Paradox 3.X export both come through this check, so both are
    // expected to write a table of file version 40.
    QCOMPARE(doc->px_head->px_fileversion, 40);
    const QStringList names = ExportFixture::exportedColumns();
    // One kind for each field, by position. Paradox gets yes/no as the text "Ja" or "Nein" and the
    // note as a text too, so the fifth and seventh fields are pxfAlpha and not a logical or memo
    // kind.
    const QList<int> kinds = {pxfAlpha, pxfAlpha, pxfCurrency, pxfDate, pxfAlpha, pxfNumber, pxfAlpha, pxfAlpha};
    QCOMPARE(PX_get_num_fields(doc), int(names.size()));
    pxfield_t* fields = PX_get_fields(doc);
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(QString::fromLatin1(fields[i].px_fname), names.at(i));
        QCOMPARE(int(fields[i].px_ftype), int(kinds.at(i)));
    }
    QCOMPARE(PX_get_num_records(doc), 2);
    // One buffer of the record's full size serves both records in turn; PX_get_record overwrites
    // it. Nothing may keep a pointer into it beyond its row, so the values are turned into
    // QStrings at once.
    QByteArray record(PX_get_recordsize(doc), '\0');
    QList<QStringList> rows;
    for (int r = 0; r < 2; ++r) {
        QVERIFY(PX_get_record(doc, r, record.data()));
        char* at = record.data();
        QStringList row;
        for (int i = 0; i < names.size(); ++i) {
            const pxfield_t& f = fields[i];
            QString value;
            if (f.px_ftype == pxfAlpha) {
                char* text = nullptr;
                // A result above 0 means a value was there; with Null the string stays null. The
                // text is allocated by pxlib, so it goes back through the document's own free
                // function and not through std::free or delete.
                if (PX_get_data_alpha(doc, at, f.px_flen, &text) > 0) {
                    value = QString::fromUtf8(text);
                    doc->free(doc, text);
                }
            } else if (f.px_ftype == pxfDate) {
                long day = 0;
                // The date is stored as a count of days. Pxlib turns it into text in the form the
                // other readers use, yyyy-MM-dd, and that text too is freed through the document.
                if (PX_get_data_long(doc, at, f.px_flen, &day) > 0) {
                    char* text = PX_date2string(doc, day, "Y-m-d");
                    value = QString::fromLatin1(text);
                    doc->free(doc, text);
                }
            } else {
                double number = 0;
                // Amounts and quantities are both read as doubles. QString::number gives six
                // significant digits by default, enough for 3.2, 12.5 and 1.25 to come out in
                // their shortest form.
                if (PX_get_data_double(doc, at, f.px_flen, &number) > 0)
                    value = QString::number(number);
            }
            row.append(value);
            // Fields lie one after another without gaps, so the position moves on by the field's
            // length also when the value was Null. Skipping the step for a Null would make the
            // fields after it read the wrong bytes.
            at += f.px_flen;
        }
        rows.append(row);
    }
    PX_close(doc);
    PX_delete(doc);
    QCOMPARE(rows, expectedPlainRows(QStringLiteral("Ja"), QStringLiteral("Nein")));
}

// The texts of a Paradox table's rows, read with pxlib's reading side.
QList<QStringList> paradoxTexts(const QString& path)
{
    // Has no QVERIFY, since the macro returns nothing and this function must return a list. A
    // table that cannot be opened yields no rows, which fails the caller's comparison.
    QList<QStringList> rows;
    pxdoc_t* doc = PX_new();
    if (!doc || PX_open_file(doc, QFile::encodeName(path).constData()) != 0)
        return rows;
    PX_set_targetencoding(doc, "UTF-8");
    pxfield_t* fields = PX_get_fields(doc);
    QByteArray record(PX_get_recordsize(doc), '\0');
    for (int r = 0; r < PX_get_num_records(doc); ++r) {
        if (!PX_get_record(doc, r, record.data()))
            break;
        char* at = record.data();
        QStringList row;
        for (int i = 0; i < PX_get_num_fields(doc); ++i) {
            char* text = nullptr;
            // Takes text fields that hold a value and leaves out the rest, so a Null or a number
            // makes the row shorter instead of leaving an empty place. The caller has two text
            // columns, both filled, and compares the row as a whole.
            if (fields[i].px_ftype == pxfAlpha && PX_get_data_alpha(doc, at, fields[i].px_flen, &text) > 0) {
                row.append(QString::fromUtf8(text));
                doc->free(doc, text);
            }
            // Moves on by the field's length for skipped fields as well, so that the next text is
            // read from its own place in the record.
            at += fields[i].px_flen;
        }
        rows.append(row);
    }
    PX_close(doc);
    PX_delete(doc);
    return rows;
}

} // namespace

void TestExportTargets::initTestCase()
{
    // A data source of its own, through the SQLite ODBC driver; the user's
    // and the system's data sources stay out of it.
    QVERIFY(odbcFolder().isValid());
    // Describes the driver under the name SQLite3, which the data source below refers to. The file
    // is closed before any test starts, so the driver manager finds it complete.
    QFile drivers(odbcFolder().filePath(QStringLiteral("odbcinst.ini")));
    QVERIFY(drivers.open(QIODevice::WriteOnly));
    drivers.write("[SQLite3]\nDescription=SQLite3\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n");
    drivers.close();
    QFile sources(odbcFolder().filePath(QStringLiteral("odbc.ini")));
    QVERIFY(sources.open(QIODevice::WriteOnly));
    // The single data source of this run, kept in odbc.sqlite in the same folder. roundTrip relies
    // on it being the only one: it expects exactly one line in the list of sources.
    sources.write("[VelundaTest]\nDriver=SQLite3\nDatabase=" + QFile::encodeName(odbcFolder().filePath(QStringLiteral("odbc.sqlite")))
                  + "\n");
    sources.close();
    // ODBCSYSINI names the folder with odbcinst.ini, ODBCINI the file with the data sources. Both
    // must be set before the driver manager is first asked for its sources, hence here and not in
    // a single test.
    qputenv("ODBCSYSINI", QFile::encodeName(odbcFolder().path()));
    qputenv("ODBCINI", QFile::encodeName(odbcFolder().filePath(QStringLiteral("odbc.ini"))));
}

// Four things vary: the format's number in the dialog's list, the name given in the save dialog,
// the name of the file then expected, and the table's name. "Posten" without a suffix becomes
// Posten.dbf or Posten.db, and Mappe.xls becomes Mappe.xlsx. dBase, FoxPro, Paradox and text
// tables are named after their file, the rest VelundaExport.
void TestExportTargets::roundTrip_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("table");
    QTest::newRow("database") << 0 << "Ziel.mdb" << "Ziel.mdb" << "VelundaExport";
    QTest::newRow("dBase IV") << 1 << "Posten.dbf" << "Posten.dbf" << "Posten";
    QTest::newRow("dBase III without suffix") << 2 << "Posten" << "Posten.dbf" << "Posten";
    QTest::newRow("FoxPro 2.6") << 3 << "Fox.dbf" << "Fox.dbf" << "Fox";
    QTest::newRow("Paradox 4.X") << 6 << "Posten.db" << "Posten.db" << "Posten";
    QTest::newRow("Paradox 3.X without suffix") << 7 << "Posten" << "Posten.db" << "Posten";
    QTest::newRow("Excel 5.0 as .xls") << 9 << "Mappe.xls" << "Mappe.xlsx" << "VelundaExport";
    QTest::newRow("Excel 3.0") << 11 << "Mappe.xlsx" << "Mappe.xlsx" << "VelundaExport";
    QTest::newRow("text") << 12 << "Posten.txt" << "Posten.txt" << "Posten";
    QTest::newRow("ODBC") << 13 << "" << "" << "VelundaExport";
}

// The filters belong to the dialogs in the order they appear. Making a new database first adds a
// dialog with a filter of its own before the target's, so that row expects two filters where the
// others expect one.
void TestExportTargets::saveDialogFilters_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("newDatabase");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("filters");   // of the save dialogs, in order
    const QString database = QStringLiteral("Microsoft Access (*.mdb)|*.mdb|Alle Dateien (*.*)|*.*");
    QTest::newRow("database") << 0 << false << "Ziel.mdb" << QStringList{database};
    QTest::newRow("new database") << 0 << true << "Neu.mdb"
                                  << QStringList{QStringLiteral("Microsoft Access-Datenbanken (*.mdb)|*.mdb"), database};
    QTest::newRow("dBase IV") << 1 << false << "Posten.dbf" << QStringList{"Xbase (*.dbf)|*.dbf"};
    QTest::newRow("Paradox 4.X") << 6 << false << "Posten.db" << QStringList{"Paradox (*.db)|*.db"};
    QTest::newRow("Excel 5.0") << 9 << false << "Mappe.xlsx" << QStringList{"Excel (*.xlsx)|*.xlsx"};
    QTest::newRow("text") << 12 << false << "Posten.txt"
                          << QStringList{"Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*"};
}

// The export's save dialog names the files in German.
void TestExportTargets::saveDialogFilters()
{
    QFETCH(int, format);
    QFETCH(bool, newDatabase);
    QFETCH(QString, chosen);
    QFETCH(QStringList, filters);
    ExportFixture fx;
    fx.chooseFormat(format);
    // The database format first asks whether to make a new empty database. Yes brings a save
    // dialog for the new file ahead of the target's, so a file is queued here and once more below.
    // With No the target is expected to exist, so it is made beforehand.
    if (format == exporting::AccessMdb) {
        fx.dialogs().answerMsgBox(newDatabase ? Msg::Yes : Msg::No);
        if (newDatabase)
            fx.dialogs().chooseFile(fx.outPath(chosen));
        else
            fx.makeTargetDatabase(fx.outPath(chosen));
    }
    fx.dialogs().chooseFile(fx.outPath(chosen));
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportShownRecords(nullptr, fx.db, fx.shownRows());
    // The fixture keeps a record of the dialogs shown, message boxes among them. Just the save
    // dialogs carry the filter asked about, and they are collected in the order shown.
    QStringList shownFilters;
    for (const ShownDialog& shown : fx.dialogs().shown())
        if (shown.kind == ShownDialog::Save)
            shownFilters << shown.filter;
    QCOMPARE(shownFilters, filters);
}

// Exports the shown rows through the dialogs in one format, then checks in turn the closing
// message, the file by that format's own check, the file by the Python readers, and what is left
// in the folder. The answers must all be queued before the export starts, since it asks while it
// runs.
void TestExportTargets::roundTrip()
{
    QFETCH(int, format);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QString, table);
    ExportFixture fx;
    fx.chooseFormat(format);
    if (format == exporting::AccessMdb) {
        fx.dialogs().answerMsgBox(Msg::No);   // no new empty database first
        fx.makeTargetDatabase(fx.outPath(chosen));
    }
    if (format == exporting::Odbc) {
        // ODBC has no file to choose: a form lists the data sources instead. The handler runs when
        // that form opens, picks the one source initTestCase set up and confirms.
        fx.dialogs().handleForm(QStringLiteral("frmOdbcSource"), [](QWidget& form) {
            auto* list = findControl<QListWidget>(&form, QStringLiteral("lstSources"));
            QCOMPARE(list->count(), 1);
            clickCell(list, 0);
            click(findControl<QPushButton>(&form, QStringLiteral("cmdOK")));
        });
    } else {
        fx.dialogs().chooseFile(fx.outPath(chosen));
    }
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportShownRecords(nullptr, fx.db, fx.shownRows());

    // The message shows the path with the platform's separators. For ODBC nothing was written to a
    // file of the user's choice, and the path in the message is empty.
    const QString target = written.isEmpty() ? QString() : QDir::toNativeSeparators(fx.outPath(written));
    QCOMPARE(fx.dialogs().shown().last().text, kSuccess + target + QLatin1Char('\r') + table);
    QCOMPARE(fx.dialogs().shown().last().icon, int(Msg::Information));
    // Formats by their number in the list. The default takes the dBase and FoxPro rows; FoxPro 2.6
    // passes 8 as the first memo block, the dBase formats 1.
    switch (format) {
    case 0: checkDatabase(fx.outPath(written), table); break;
    case 9: case 11: checkXlsx(fx.outPath(written)); break;
    case 12: checkCsv(fx.outPath(written)); break;
    case 13: checkOdbc(); break;
    case 6: case 7: checkParadox(fx.outPath(written)); break;
    default: checkDbf(fx.outPath(written), format == exporting::FoxPro26 ? 8 : 1); break;
    }
    checkIndependently(format, fx.outPath(written), table);
    // A failed comparison in one of the check functions returned from that function alone and the
    // test went on. Without this stop, the look at the folder would add a second failure that says
    // nothing new.
    if (QTest::currentTestFailed())
        return;
    // Nothing but the target (a dBase table with the memo file of its notes) is left in the folder.
    QStringList expected;
    if (!written.isEmpty())
        expected << written;
    // The dBase and FoxPro formats lie next to each other in the enumeration, so a range finds
    // them. Their notes are in a second file named after the table: Posten.dbt for dBase, Fox.fpt
    // for FoxPro.
    if (format >= exporting::DbaseIV && format <= exporting::FoxPro20)
        expected << table + (format == exporting::FoxPro26 ? QStringLiteral(".fpt") : QStringLiteral(".dbt"));
    // Hidden files are listed too, so a temporary file left behind under a dotted name is found.
    // SQLite's own -wal and -shm files are taken out of the list, since reading the database back
    // can bring them about.
    QStringList left = QDir(fx.out.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeIf([](const QString& f) { return f.endsWith(QStringLiteral("-wal")) || f.endsWith(QStringLiteral("-shm")); });
    expected.sort();
    left.sort();
    QCOMPARE(left, expected);
}

void TestExportTargets::longTextsCutAreSaid()
{
    // A dBase text field holds at most 254 characters: the user learns how
    // many texts were cut. A note goes whole into the memo file, unnamed.
    ExportFixture fx;
    // Both columns get the same 300 characters: arg replaces every place marked %1. One value goes
    // to a text field, the other to a memo field, and the difference between the two is what is
    // tested.
    fx.db.Execute(QStringLiteral("UPDATE tblPosten SET PfadZumBild = '%1', Notiz = '%1' WHERE Titel = 'Apfel'")
                      .arg(QString(300, QLatin1Char('x'))));
    fx.chooseFormat(exporting::DbaseIV);
    fx.dialogs().chooseFile(fx.outPath(QStringLiteral("Lang.dbf")));
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportRecordset(nullptr, fx.db, QStringLiteral("SELECT Titel, PfadZumBild, Notiz FROM tblPosten WHERE Titel = 'Apfel';"),
                                QString(), QString(), QString(), QString(), QString(), QString());
    // Two texts were longer than 254 characters, but the message counts one: the note is not cut
    // and so not counted. The bytes read back below are the proof, 254 of the text field and 300
    // of the note.
    QVERIFY2(fx.dialogs().texts().last().endsWith(QStringLiteral("Lang\r\r1 Text war länger als 254 Zeichen und wurde gekürzt.")),
             qPrintable(fx.dialogs().texts().last()));
    DBFHandle h = DBFOpen(QFile::encodeName(fx.outPath(QStringLiteral("Lang.dbf"))).constData(), "rb");
    QVERIFY(h);
    QCOMPARE(QByteArray(DBFReadStringAttribute(h, 0, 1)), QByteArray(254, 'x'));
    DBFClose(h);
    const ReadBack read = readBack({QStringLiteral("dbf"), fx.outPath(QStringLiteral("Lang.dbf"))});
    QCOMPARE(read.rows.value(0).value(2), QString(300, QLatin1Char('x')));
}

// The lengths 20 and 21 lie on either side of the field's width of 20: the first must pass without
// a word, the second must be cut and counted. Each boundary is tried for the shown rows and for
// the whole table, which go through different entries. The version byte differs between dBase IV,
// dBase III and FoxPro.
void TestExportTargets::dbaseVariantsSayCutsAndDate_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("wholeTable");
    QTest::addColumn<int>("length");    // of the long certificate numbers, in a text field of 20 characters
    QTest::addColumn<int>("version");   // the header's first byte: a table with a memo file
    QTest::newRow("dBase IV") << int(exporting::DbaseIV) << false << 76 << 0x8B;
    QTest::newRow("dBase III") << int(exporting::DbaseIII) << false << 76 << 0x83;
    QTest::newRow("FoxPro 2.6") << int(exporting::FoxPro26) << false << 76 << 0xF5;
    QTest::newRow("FoxPro 2.5") << int(exporting::FoxPro25) << false << 76 << 0xF5;
    QTest::newRow("FoxPro 2.0") << int(exporting::FoxPro20) << false << 76 << 0xF5;
    QTest::newRow("dBase IV, whole table") << int(exporting::DbaseIV) << true << 76 << 0x8B;
    QTest::newRow("FoxPro 2.6, whole table") << int(exporting::FoxPro26) << true << 76 << 0xF5;
    QTest::newRow("dBase IV, texts just as long as the field") << int(exporting::DbaseIV) << false << 20 << 0x8B;
    QTest::newRow("dBase IV, texts one character too long") << int(exporting::DbaseIV) << false << 21 << 0x8B;
    QTest::newRow("dBase IV, whole table, just as long") << int(exporting::DbaseIV) << true << 20 << 0x8B;
    QTest::newRow("dBase IV, whole table, one too long") << int(exporting::DbaseIV) << true << 21 << 0x8B;
}

// Every dBase and FoxPro variant names the texts it had to cut to the
// width of their text fields, also when a whole table is exported, keeps
// long notes whole in its memo file without a word of them, and dates its
// header with the day of the export. An independent reader sees the cut
// texts, the whole notes, the date and the version byte of a table with a
// memo file.
void TestExportTargets::dbaseVariantsSayCutsAndDate()
{
    QFETCH(int, format);
    QFETCH(bool, wholeTable);
    QFETCH(int, length);
    QFETCH(int, version);
    ExportFixture fx;
    // The header's date is the day of the export, so the clock is held on 14 March 2026; the test
    // then compares with a fixed date and cannot fail around midnight.
    fx.fixClock(QDateTime(QDate(2026, 3, 14), QTime(10, 30)));
    const QString longNote = QStringLiteral("Ölwechsel\r\n") + QString(600, QLatin1Char('x'));
    // "VS-" has three characters, so length - 3 sevens make a number of exactly the wanted length:
    // for 20 there are 17 sevens, for 21 there are 18.
    const QString longNumber = QStringLiteral("VS-") + QString(length - 3, QLatin1Char('7'));
    // Three entries get the long values, but of these just "Apfel" is among the shown rows. That
    // is why the counts further down are 3 for the whole table and 1 for the shown rows.
    fx.db.Execute(QStringLiteral("UPDATE tblPosten SET Notiz = '%1', VScheinnummerID = '%2' WHERE Titel IN ('Apfel', 'Birne', 'Zitrone')")
                      .arg(longNote, longNumber));
    const QString file = fx.outPath(QStringLiteral("Posten.dbf"));
    if (wholeTable) {
        // a whole table goes without a closing word unless texts were cut
        if (length > 20)
            fx.dialogs().answerMsgBox(Msg::OK);
        basVelunda::ExportTable(nullptr, fx.db, format, QStringLiteral("tblPosten"), file);
    } else {
        fx.chooseFormat(format);
        fx.dialogs().chooseFile(file);
        fx.dialogs().answerMsgBox(Msg::OK);
        basVelunda::ExportShownRecords(nullptr, fx.db, fx.shownRows());
    }
    // value with an index of -1 gives an empty string where no dialog was shown; last would fail
    // an assertion on the empty list, as happens to be the case for a whole table with nothing
    // cut.
    const QString said = fx.dialogs().texts().value(fx.dialogs().texts().size() - 1);
    const ReadBack read = readBack({QStringLiteral("dbf"), file});
    QCOMPARE(read.updated, QStringLiteral("2026-03-14"));
    QCOMPARE(read.version, version);
    // Columns are looked up by name because the whole table has its key columns too, so the
    // positions are not those of the shown rows. The number's column goes by its name cut to ten
    // characters.
    const qsizetype note = read.columns.indexOf(QStringLiteral("Notiz"));
    const qsizetype number = read.columns.indexOf(QStringLiteral("VScheinnum"));
    QVERIFY(note >= 0 && number >= 0);
    int whole = 0;
    int cut = 0;
    for (const QStringList& row : read.rows) {
        // A length above 200 tells the long notes from the fixture's own short ones; what passes
        // is then compared whole, all 611 characters with the line break.
        if (row.at(note).size() > 200) {
            QCOMPARE(row.at(note), longNote);
            ++whole;
        }
        // Counts the rows whose number fills the field, also those of exactly 20 characters, which
        // left(20) leaves as they are. Whether such a number was really cut is told by the
        // message, checked below.
        if (row.at(number).size() >= 20) {
            QCOMPARE(row.at(number), longNumber.left(20));
            ++cut;
        }
    }
    // The same count holds for notes and numbers, since both were set in the same entries. It
    // guards the loop above, which would pass without a single comparison if no row held a long
    // value.
    QCOMPARE(whole, wholeTable ? 3 : 1);
    QCOMPARE(cut, wholeTable ? 3 : 1);
    if (length <= 20) {
        // as long as the field: whole, and not named as cut
        if (wholeTable)
            QCOMPARE(fx.dialogs().texts().size(), 0);
        QVERIFY2(!said.contains(QStringLiteral("gekürzt")), qPrintable(said));
    } else if (wholeTable) {
        // The whole table's export says nothing when all goes well, so its one dialog is the
        // message on the three texts cut. The wording changes with the number: "3 Texte waren"
        // here, "1 Text war" for the shown rows.
        QCOMPARE(fx.dialogs().texts().size(), 1);
        QCOMPARE(said, QStringLiteral("Der Export wurde erfolgreich durchgeführt nach: \r%1\rPosten"
                                      "\r\r3 Texte waren länger als 20 Zeichen und wurden gekürzt.").arg(QDir::toNativeSeparators(file)));
    } else {
        QVERIFY2(said.endsWith(QStringLiteral("Posten\r\r1 Text war länger als 20 Zeichen und wurde gekürzt.")), qPrintable(said));
    }
}

namespace {

// A note of 10,000 characters: lines with umlauts, "ß" and "€".
QString tenThousandCharacters()
{
    // Numbered lines are added until the text has 10,000 characters or more, then it is cut to
    // 9,999 and closed with a full stop. So the length is exact, and a lost last character would
    // be noticed. The line numbers make a block missing or written twice show up.
    QString text;
    for (int line = 1; text.size() < 10000; ++line)
        text += QStringLiteral("Zeile %1: Grüße aus Köln – Öl, Maß und Äpfel für 5 €\r\n").arg(line);
    return text.left(9999) + QLatin1Char('.');
}

// The notes of the entries by title, each written with its line breaks:
// several lines, 10,000 characters, an empty one and Null.
QList<QPair<QString, QVariant>> longNotes()
{
    // The order is that of the entries' PostenID, which exportTitles sorts by; the tests compare
    // row r of the file with entry r of this list. The first note is empty but not Null, made
    // through QLatin1String(""), and the last is Null.
    return {
        {ExportFixture::trickyTitle(), QString(QLatin1String(""))},
        {QStringLiteral("Apfel"), QStringLiteral("Erste Zeile\r\nzweite Zeile: Öl, Grüße, Maß – 5 €\r\n\r\nnach einer Leerzeile\nund ÄÖÜäöüß")},
        {QStringLiteral("Birne"), tenThousandCharacters()},
        {QStringLiteral("Zitrone"), QVariant()},
    };
}

void setNotes(ExportFixture& fx, const QList<QPair<QString, QVariant>>& notes)
{
    // The notes are set through a recordset as values and not put into a statement, so line
    // breaks, quotes and Null need no escaping. Entries whose title is not in the list keep the
    // note they have.
    db::Recordset rs = fx.db.OpenRecordset(QStringLiteral("tblPosten"));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        for (const auto& [title, note] : notes) {
            if (rs.value(QStringLiteral("Titel")).toString() == title) {
                rs.Edit();
                rs.setValue(QStringLiteral("Notiz"), note);
                rs.Update();
            }
        }
    }
    rs.Close();
}

// The entries' titles (and notes) exported to file through the export of
// a statement, in the order they were entered; an existing table replaced.
void exportTitles(ExportFixture& fx, int format, const QString& file, bool withNotes = true)
{
    // Whether the file is there must be known before the export writes it: an existing table
    // brings the question about replacing it, answered with Yes, ahead of the closing message. One
    // answer too many or too few would shift those that follow.
    const bool exists = QFileInfo::exists(file);
    fx.chooseFormat(format);
    fx.dialogs().chooseFile(file);
    if (exists)
        fx.dialogs().answerMsgBox(Msg::Yes);
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportRecordset(nullptr, fx.db,
                                withNotes ? QStringLiteral("SELECT Titel, Notiz FROM tblPosten ORDER BY PostenID;")
                                          : QStringLiteral("SELECT Titel FROM tblPosten ORDER BY PostenID;"),
                                QString(), QString(), QString(), QString(), QString(), QString());
}

// Sorted, so that the result can be compared with a written-out list, and with hidden files, so
// that leftovers with a dotted name count too.
QStringList filesIn(const QString& folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    return files;
}

} // namespace

// The version byte tells the kind of table and that it has a memo file. The block size is what the
// memo file's numbers count in: 512 bytes in a .dbt, 64 in a .fpt.
void TestExportTargets::longNotesReadBackWhole_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("memoFile");
    QTest::addColumn<int>("blockSize");
    QTest::newRow("dBase IV") << int(exporting::DbaseIV) << 0x8B << "Notizen.dbt" << 512;
    QTest::newRow("dBase III") << int(exporting::DbaseIII) << 0x83 << "Notizen.dbt" << 512;
    QTest::newRow("FoxPro 2.6") << int(exporting::FoxPro26) << 0xF5 << "Notizen.fpt" << 64;
    QTest::newRow("FoxPro 2.5") << int(exporting::FoxPro25) << 0xF5 << "Notizen.fpt" << 64;
    QTest::newRow("FoxPro 2.0") << int(exporting::FoxPro20) << 0xF5 << "Notizen.fpt" << 64;
}

// Notes of many lines, with umlauts, of 10,000 characters, empty and Null
// go into the memo file beside the table, none cut, and an independent
// reader gets each back exactly; the closing message names no cut text.
void TestExportTargets::longNotesReadBackWhole()
{
    QFETCH(int, format);
    QFETCH(int, version);
    QFETCH(QString, memoFile);
    QFETCH(int, blockSize);
    ExportFixture fx;
    const QList<QPair<QString, QVariant>> notes = longNotes();
    setNotes(fx, notes);
    const QString file = fx.outPath(QStringLiteral("Notizen.dbf"));
    exportTitles(fx, format, file);
    // The whole message is compared: nothing may follow the table's name, neither a word on cut
    // texts nor one on replaced characters. The notes' umlauts, "ß", "–" and "€" must all have a
    // place in the code page for this to hold.
    QCOMPARE(fx.dialogs().texts().last(), kSuccess + QDir::toNativeSeparators(file) + QStringLiteral("\rNotizen"));

    const ReadBack read = readBack({QStringLiteral("dbf"), file});
    QCOMPARE(read.version, version);
    QCOMPARE(read.columns, (QStringList{QStringLiteral("Titel"), QStringLiteral("Notiz")}));
    QCOMPARE(read.rows.size(), notes.size());
    // Row r belongs to entry r, as both follow the order of PostenID. The title is compared first,
    // so that a wrong order is reported as such and not as a wrong note.
    for (int r = 0; r < notes.size(); ++r) {
        QCOMPARE(read.rows.at(r).at(0), notes.at(r).first);
        // an empty note is a blank field, as Null
        QCOMPARE(read.rows.at(r).at(1), notes.at(r).second.toString());
    }
    QCOMPARE(filesIn(fx.out.path()), (QStringList{QStringLiteral("Notizen.dbf"), memoFile}));
    // The memo file ends with the last block its header gives as the next free one.
    QCOMPARE(read.memo.value(QStringLiteral("blocksize")).toInt(), blockSize);
    // For example, a .dbt whose next free block is 4 has 4 * 512 = 2048 bytes. A file that is
    // shorter has lost the end of its last block, and a longer one has blocks its header knows
    // nothing of.
    QCOMPARE(read.memo.value(QStringLiteral("size")).toInt(), read.memo.value(QStringLiteral("next")).toInt() * blockSize);
}

// The expected files are put together here by hand from the layout of each format, so that a
// mistake made alike in writing and reading would still be found. The two notes have 607 and 5
// bytes in the code page: the first fills more than one block of 512, the second far less than
// one.
void TestExportTargets::memoFileBytes_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("memoFile");
    QTest::addColumn<QByteArray>("bytes");      // of the memo file
    QTest::addColumn<QByteArray>("blocks");     // the memo fields of the records, one after another
    // "Äpfel\r\n" and 600 characters, then "Notiz".
    const QByteArray first = QByteArray("\xC4pfel\r\n") + QByteArray(600, 'x');
    // Builds the four bytes of a number, lowest first: 4 gives 04 00 00 00. The conversion to char
    // keeps the low eight bits of the shifted value. Its counterpart below puts the highest first,
    // so 19 gives 00 00 00 13.
    auto le32 = [](quint32 v) { return QByteArray(1, char(v)) + char(v >> 8) + char(v >> 16) + char(v >> 24); };
    auto be32 = [](quint32 v) { return QByteArray(1, char(v >> 24)) + char(v >> 16) + char(v >> 8) + char(v); };
    // Fills up with zero bytes to the end of the last block. The size must not be below the
    // content's own length, as the count of zeros would then be negative.
    auto padded = [](QByteArray b, int size) { return b + QByteArray(size - b.size(), '\0'); };
    // The first record has no note; its memo field is ten blanks and not the number 0.
    const QByteArray blanks(10, ' ');

    // dBase III: blocks of 512 bytes, the first the header; a text ends with two 0x1A.
    QTest::newRow("dBase III") << int(exporting::DbaseIII) << "Posten.dbt"
                               << padded(le32(4), 512) + padded(first + "\x1A\x1A", 1024) + padded("Notiz\x1A\x1A", 512)
                               << blanks + "         1" + "         3";
    // dBase IV: the table's name and the block size in the header; each
    // text behind FF FF 08 00 and its length with these eight bytes.
    const QByteArray header4 = le32(4) + QByteArray(4, '\0') + QByteArray("Posten\0\0", 8) + QByteArray(4, '\0') + QByteArray("\x00\x02", 2);
    // The first text takes 8 + 607 = 615 bytes, so two blocks, 1 and 2. The second then starts at
    // block 3 and ends within it, and the next free block is 4, the number at the start of the
    // header. The length written with a text includes the eight bytes before it: 615 and 13.
    QTest::newRow("dBase IV") << int(exporting::DbaseIV) << "Posten.dbt"
                              << padded(header4, 512) + padded(QByteArray("\xFF\xFF\x08\x00", 4) + le32(8 + 607) + first, 1024)
                                     + padded(QByteArray("\xFF\xFF\x08\x00", 4) + le32(8 + 5) + "Notiz", 512)
                              << blanks + "         1" + "         3";
    // FoxPro: blocks of 64 bytes after a header of 512 (blocks 0 to 7),
    // each number big-endian; each text behind its type (1) and length.
    const QByteArray headerFox = be32(19) + QByteArray(2, '\0') + QByteArray("\x00\x40", 2);
    // Type and length take eight bytes here as well, but the length written is that of the text
    // alone. 615 bytes need ten blocks of 64, numbered 8 to 17, so the second text is at block 18
    // and the next free one is 19. The file ends at 19 * 64 = 1216 bytes, which is 512 + 640 + 64.
    for (const int format : {int(exporting::FoxPro26), int(exporting::FoxPro25), int(exporting::FoxPro20)}) {
        QTest::addRow("%s", qPrintable(exporting::FormatCaptions().at(format)))
            << format << "Posten.fpt" << padded(headerFox, 512) + padded(be32(1) + be32(607) + first, 640) + padded(be32(1) + be32(5) + "Notiz", 64)
            << blanks + "         8" + "        18";
    }
}

// The memo file and the records' memo fields byte for byte: the header
// with the next free block, each text in whole blocks of its own, the
// record holding its first block's number right-aligned, blanks for none.
void TestExportTargets::memoFileBytes()
{
    // Compares the memo file as a whole with the bytes put together in the data function, then
    // reads the records' memo fields raw. Both must agree, because a field is nothing but the
    // number of a block in that file.
    QFETCH(int, format);
    QFETCH(QString, memoFile);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, blocks);
    ExportFixture fx;
    // The long note goes to "Apfel", which comes before the tricky title among the shown rows. So
    // it is written first and takes the earlier blocks, whatever the order in this list.
    setNotes(fx, {{ExportFixture::trickyTitle(), QStringLiteral("Notiz")},
                  {QStringLiteral("Apfel"), QStringLiteral("Äpfel\r\n") + QString(600, QLatin1Char('x'))}});
    // Shown first, without a note: "Aal".
    fx.db.Execute(QStringLiteral("UPDATE tblPosten SET Titel = 'Aal', Betrag = 2 WHERE Titel = 'Zitrone'"));
    const QString file = fx.outPath(QStringLiteral("Posten.dbf"));
    fx.chooseFormat(format);
    fx.dialogs().chooseFile(file);
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportShownRecords(nullptr, fx.db, fx.shownRows());
    QFile memo(fx.outPath(memoFile));
    QVERIFY(memo.open(QIODevice::ReadOnly));
    QCOMPARE(memo.readAll(), bytes);
    DBFHandle h = DBFOpen(QFile::encodeName(file).constData(), "rb");
    QVERIFY(h);
    QCOMPARE(DBFGetRecordCount(h), 3);
    const int note = DBFGetFieldIndex(h, "Notiz");
    int width = 0;
    // Shapelib has no type of its own for memo fields and reports them as strings ten wide. The
    // letter M in the field's description is what makes the column a memo, so it is asked for
    // separately.
    QCOMPARE(DBFGetFieldInfo(h, note, nullptr, &width, nullptr), FTString);
    QCOMPARE(DBFGetNativeFieldType(h, note), 'M');
    QCOMPARE(width, 10);
    // The fields of the three records are joined into thirty bytes. The pointer from DBFReadTuple
    // is into shapelib's buffer for the current record, so ten bytes are copied out before the
    // next record is read.
    QByteArray fields;
    for (int r = 0; r < 3; ++r)
        fields += QByteArray(DBFReadTuple(h, r) + h->panFieldOffset[note], 10);
    DBFClose(h);
    QCOMPARE(fields, blocks);
}

// The type is the name by which the import opens such a source, with its closing semicolon. Each
// format is read back under its own name, not under one common to all dBase tables.
void TestExportTargets::longNotesComeBackThroughImport_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("type");   // the import's source type
    QTest::newRow("dBase IV") << int(exporting::DbaseIV) << "Dbase IV;";
    QTest::newRow("dBase III") << int(exporting::DbaseIII) << "Dbase III;";
    QTest::newRow("FoxPro 2.6") << int(exporting::FoxPro26) << "FoxPro 2.6;";
    QTest::newRow("FoxPro 2.5") << int(exporting::FoxPro25) << "FoxPro 2.5;";
    QTest::newRow("FoxPro 2.0") << int(exporting::FoxPro20) << "FoxPro 2.0;";
}

// Long notes exported and read by the import again come back as they were
// (an empty note as an empty or Null value).
void TestExportTargets::longNotesComeBackThroughImport()
{
    // Sends the notes through both halves of the program, the export and then the import.
    // longNotesReadBackWhole does the same with a reader from outside; if this test alone fails,
    // the import is the place to look.
    QFETCH(int, format);
    QFETCH(QString, type);
    ExportFixture fx;
    const QList<QPair<QString, QVariant>> notes = longNotes();
    setNotes(fx, notes);
    exportTitles(fx, format, fx.outPath(QStringLiteral("Notizen.dbf")));
    QList<QStringList> rows;
    // The import reports its errors by throwing AppError. Caught here, the error becomes a failure
    // with its own description and does not leave the test function as an exception.
    try {
        const auto source = exchange::OpenSourceHere(type, fx.out.path());
        source->ReadRows(QStringLiteral("Notizen.dbf"), {QStringLiteral("Titel"), QStringLiteral("Notiz")},
                         [&](const QVariantList& values) {
                             rows << QStringList{values.value(0).toString(), values.value(1).toString()};
                             return true;
                         });
    } catch (const AppError& e) {
        QFAIL(qPrintable(e.description()));
    }
    // The count is compared first, as the loop below indexes the rows read with the numbers of the
    // notes. An empty note and a Null both read as an empty string.
    QCOMPARE(rows.size(), notes.size());
    for (int r = 0; r < notes.size(); ++r) {
        QCOMPARE(rows.at(r).at(0), notes.at(r).first);
        QCOMPARE(rows.at(r).at(1), notes.at(r).second.toString());
    }
}

// Each row first makes an old table, with or without notes, and perhaps a stray file, then exports
// a new table to the same Posten.dbf. The memo file counts as part of the old table if that table
// has notes and the file's suffix fits its format, in small letters or capitals. Just such a file
// may vanish without being replaced.
void TestExportTargets::staleMemoFiles_data()
{
    QTest::addColumn<int>("oldFormat");       // of the table the export replaces; -1: none
    QTest::addColumn<bool>("oldNotes");       // whether it has notes, in its memo file
    QTest::addColumn<QString>("oldMemoAs");   // its memo file's name, "" as written
    QTest::addColumn<QString>("stray");       // a file beside it that is no part of it, "" none
    QTest::addColumn<int>("newFormat");
    QTest::addColumn<bool>("newNotes");
    QTest::addColumn<QStringList>("files");   // in the folder afterwards
    // Short names for the three formats used in the rows. As old tables dBase IV and FoxPro 2.6
    // occur, dBase III as a new one only; the test derives the old memo file's name from this.
    const int dbase4 = exporting::DbaseIV;
    const int dbase3 = exporting::DbaseIII;
    const int fox = exporting::FoxPro26;
    const QString dbf = QStringLiteral("Posten.dbf");
    const QString dbt = QStringLiteral("Posten.dbt");
    const QString fpt = QStringLiteral("Posten.fpt");
    QTest::newRow("dBase memo file, table without notes") << dbase4 << true << "" << "" << dbase4 << false << QStringList{dbf};
    QTest::newRow("FoxPro memo file, table without notes") << fox << true << "" << "" << dbase4 << false << QStringList{dbf};
    QTest::newRow("FoxPro memo file, dBase III table with notes") << fox << true << "" << "" << dbase3 << true << QStringList{dbf, dbt};
    QTest::newRow("dBase memo file, FoxPro table with notes") << dbase4 << true << "" << "" << fox << true << QStringList{dbf, fpt};
    QTest::newRow("dBase memo file, dBase table with notes") << dbase4 << true << "" << "" << dbase4 << true << QStringList{dbf, dbt};
    QTest::newRow("memo file in capitals, table with notes") << dbase4 << true << "Posten.DBT" << "" << dbase4 << true
                                                             << QStringList{dbf, dbt};
    QTest::newRow("memo file in capitals, table without notes") << fox << true << "Posten.FPT" << "" << dbase4 << false
                                                                << QStringList{dbf};
    QTest::newRow("memo file beside a table without one") << dbase4 << false << "" << dbt << dbase4 << false << QStringList{dbf, dbt};
    QTest::newRow("FoxPro memo file beside a dBase table") << dbase4 << true << "" << fpt << dbase4 << false << QStringList{dbf, fpt};
    QTest::newRow("memo file without its table") << -1 << false << "" << fpt << fox << true << QStringList{dbf, fpt};
}

// A table replaced takes its memo file along: the new table's memo file
// takes its place, and where the new table has none, no memo file of the
// old one is left to pass for the new one's. A file beside it that was no
// part of the table replaced stays.
void TestExportTargets::staleMemoFiles()
{
    QFETCH(int, oldFormat);
    QFETCH(bool, oldNotes);
    QFETCH(QString, oldMemoAs);
    QFETCH(QString, stray);
    QFETCH(int, newFormat);
    QFETCH(bool, newNotes);
    QFETCH(QStringList, files);
    ExportFixture fx;
    const QString file = fx.outPath(QStringLiteral("Posten.dbf"));
    // A format of -1 means there is no old table, and the folder is empty but for the stray file.
    // The replace question then does not come; exportTitles finds that out by itself.
    if (oldFormat >= 0) {
        setNotes(fx, {{QStringLiteral("Apfel"), QStringLiteral("alte Notiz")}});
        exportTitles(fx, oldFormat, file, oldNotes);
        const QString written = oldFormat == exporting::FoxPro26 ? QStringLiteral("Posten.fpt") : QStringLiteral("Posten.dbt");
        // Makes sure of the starting point: the old table has a memo file exactly when its notes
        // were exported. Without that, a row about a memo file that must vanish would pass with
        // none ever having been there.
        QCOMPARE(QFileInfo::exists(fx.outPath(written)), oldNotes);
        // Gives the old memo file its name in capitals, as older programs wrote it. Where file
        // names differ by case, this file would not be overwritten by the new one and has to be
        // found and removed as part of the old table.
        if (!oldMemoAs.isEmpty())
            QVERIFY(QFile::rename(fx.outPath(written), fx.outPath(oldMemoAs)));
    }
    // Text that no export writes, so a stray file that was replaced or rewritten can be told from
    // one left alone.
    const QByteArray strayBytes = "keine Notizen einer dieser Tabellen";
    if (!stray.isEmpty()) {
        QFile f(fx.outPath(stray));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(strayBytes);
    }
    // The new notes differ from the old "alte Notiz", so a table that kept pointing into its old
    // memo file would read back wrong.
    const QList<QPair<QString, QVariant>> notes = longNotes();
    setNotes(fx, notes);
    exportTitles(fx, newFormat, file, newNotes);
    QCOMPARE(fx.dialogs().texts().last(), kSuccess + QDir::toNativeSeparators(file) + QStringLiteral("\rPosten"));
    files.sort();
    QCOMPARE(filesIn(fx.out.path()), files);
    // The name the new table's memo file must have, empty when it has no notes. A stray file of
    // just that name gives way to the new one, so its old content is not asked for; in any other
    // case it must be unchanged, byte for byte.
    const QString newMemo = !newNotes ? QString() : newFormat == exporting::FoxPro26 ? QStringLiteral("Posten.fpt") : QStringLiteral("Posten.dbt");
    if (!stray.isEmpty() && stray != newMemo) {
        QFile f(fx.outPath(stray));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), strayBytes);
    }
    const ReadBack read = readBack({QStringLiteral("dbf"), file});
    // The version byte says whether a memo file belongs to the table: 0x03 stands for a table
    // without one. A table without notes that still claimed a memo file would make readers look
    // for it.
    QCOMPARE(read.version, !newNotes ? 0x03 : newFormat == exporting::FoxPro26 ? 0xF5 : newFormat == exporting::DbaseIII ? 0x83 : 0x8B);
    QCOMPARE(read.rows.size(), notes.size());
    // Without notes the table has a single column and there is nothing to compare, so the
    // condition ends the loop at once. Otherwise row r belongs to note r.
    for (int r = 0; r < notes.size() && newNotes; ++r)
        QCOMPARE(read.rows.at(r).value(1), notes.at(r).second.toString());
}

// dBase III marks the end of a memo with 0x1A and gives no length, so this character cannot be
// part of its text. The other two write the length ahead of the text and can hold it.
void TestExportTargets::noteWithEndMark_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<bool>("said");
    const QString whole = QStringLiteral("vor") + QChar(0x1A) + QStringLiteral("nach");
    QTest::newRow("dBase III") << int(exporting::DbaseIII) << "vor?nach" << true;
    QTest::newRow("dBase IV") << int(exporting::DbaseIV) << whole << false;
    QTest::newRow("FoxPro 2.6") << int(exporting::FoxPro26) << whole << false;
}

// A dBase III memo ends at its first 0x1A: in a note that holds one, it is
// written as "?" and said, as a character the format lacks. The other
// formats give each text's length and keep it.
void TestExportTargets::noteWithEndMark()
{
    QFETCH(int, format);
    QFETCH(QString, readBack);
    QFETCH(bool, said);
    ExportFixture fx;
    // Just the note of "Apfel" gets the mark. The rows are exported in the order of PostenID with
    // the tricky title first, so "Apfel" is the second, read as row 1 below.
    setNotes(fx, {{QStringLiteral("Apfel"), QStringLiteral("vor") + QChar(0x1A) + QStringLiteral("nach")}});
    const QString file = fx.outPath(QStringLiteral("Posten.dbf"));
    exportTitles(fx, format, file);
    const QString note = QStringLiteral("\r\r1 Text(e) enthielten Zeichen, die es in diesem Format nicht gibt; sie wurden durch „?“ ersetzt.");
    QCOMPARE(fx.dialogs().texts().last(), kSuccess + QDir::toNativeSeparators(file) + QStringLiteral("\rPosten") + (said ? note : QString()));
    // The leading :: is needed: the fetched column is also called readBack, and that local string
    // hides the function of the same name.
    const ReadBack read = ::readBack({QStringLiteral("dbf"), file});
    QCOMPARE(read.rows.value(1).value(1), readBack);
}

// dBase and FoxPro take the note into a memo file and Paradox into a text field, so the count must
// include texts written by either way.
void TestExportTargets::replacedCharactersAreSaid_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("dBase IV") << int(exporting::DbaseIV) << "Namen.dbf";
    QTest::newRow("FoxPro 2.6") << int(exporting::FoxPro26) << "Namen.dbf";
    QTest::newRow("Paradox 4.X") << int(exporting::Paradox4) << "Namen.db";
}

// These tables hold the code page 1252: the user learns how many texts had
// characters it lacks, written as "?". German characters and "€" are kept.
void TestExportTargets::replacedCharactersAreSaid()
{
    QFETCH(int, format);
    QFETCH(QString, file);
    ExportFixture fx;
    // Two texts of "Apfel" have characters the code page lacks: the "ş" in the note and the Greek
    // word as number. The message counts texts and not characters, so it says 2, although the
    // Greek word alone has six.
    fx.db.Execute(QStringLiteral("UPDATE tblPosten SET Notiz = 'Ayşe Öztürk', VScheinnummerID = 'Ελλάδα' WHERE Titel = 'Apfel'"));
    // These characters look special but are all in code page 1252, the low and high quotation
    // marks, the dash and "€" included. Were one of them replaced, the count in the message would
    // be higher than 2.
    fx.db.Execute(QStringLiteral("UPDATE tblPosten SET Notiz = 'Größe „5“ – 3 €' WHERE Titel <> 'Apfel'"));
    fx.chooseFormat(format);
    fx.dialogs().chooseFile(fx.outPath(file));
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportShownRecords(nullptr, fx.db, fx.shownRows());
    QVERIFY2(fx.dialogs().texts().last().endsWith(
                 QStringLiteral("\r\r2 Text(e) enthielten Zeichen, die es in diesem Format nicht gibt; sie wurden durch „?“ ersetzt.")),
             qPrintable(fx.dialogs().texts().last()));
}

// A character beyond the first 65,536 (an emoji, two halves in a text)
// is one character the code page lacks: one "?", one place of its field.
void TestExportTargets::charactersBeyondPlaneAreOne_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("dBase III") << int(exporting::DbaseIII) << "Zeichen.dbf";
    QTest::newRow("dBase IV") << int(exporting::DbaseIV) << "Zeichen.dbf";
    QTest::newRow("FoxPro 2.6") << int(exporting::FoxPro26) << "Zeichen.dbf";
    QTest::newRow("Paradox 4.X") << int(exporting::Paradox4) << "Zeichen.db";
}

void TestExportTargets::charactersBeyondPlaneAreOne()
{
    QFETCH(int, format);
    QFETCH(QString, file);
    QTemporaryDir dir;
    // Goes straight to WriteTarget with rows made up here, without dialogs or a database, because
    // the width of the field has to be chosen: ten places for a text that has eleven halves but
    // nine characters.
    exporting::Target target;
    target.format = format;
    target.file = dir.filePath(file);
    target.table = QStringLiteral("Zeichen");
    exporting::Rows rows;
    // Nine characters, eleven halves, in a field of ten; a note of any length.
    rows.columns = {{QStringLiteral("Titel"), db::dbText, 10}, {QStringLiteral("Notiz"), db::dbMemo, 0}};
    rows.read = [&](const exporting::RowSink& sink) {
        sink({QStringLiteral("Tee \U0001F600 & \U0001F34B"), QStringLiteral("Grüße \U0001F319 – bis bald")});
    };
    exporting::WriteNotes notes;
    QVERIFY(exporting::WriteTarget(target, rows, [](const QString&) { return true; }, &notes));
    // Counts texts again: the title has two emoji and the note one, and 2 is said. Nothing is said
    // of a cut text, which would be the case if the halves were counted against the field's ten
    // places.
    QCOMPARE(exporting::WriteNotesText(notes),
             QStringLiteral("\r\r2 Text(e) enthielten Zeichen, die es in diesem Format nicht gibt; sie wurden durch „?“ ersetzt."));
    // Each emoji has become a single "?". Two in its place would mean its halves were converted
    // one by one.
    const QStringList expected = {QStringLiteral("Tee ? & ?"), QStringLiteral("Grüße ? – bis bald")};
    if (format == exporting::Paradox4) {
        QCOMPARE(paradoxTexts(exporting::FileWritten(target)), QList<QStringList>{expected});
    } else {
        const ReadBack back = readBack({QStringLiteral("dbf"), exporting::FileWritten(target)});
        QCOMPARE(back.rows, QList<QStringList>{expected});
    }
}

// Exports a saved query with its parameter filled in by the caller: the value 2 picks the category
// "Keller", which leaves one row after the header. The second part hands over a value that is no
// number.
void TestExportTargets::statementWithParameter()
{
    ExportFixture fx;
    const QString sql = fx.db.QueryDefs(QStringLiteral("qryPosten")).SQL();
    fx.chooseFormat(exporting::Text);
    fx.dialogs().chooseFile(fx.outPath(QStringLiteral("Keller.txt")));
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportRecordset(nullptr, fx.db, sql, QStringLiteral("SelectedParameterID"), QStringLiteral("2"), QString(),
                                QString(), QString(), QString());
    const QList<QStringList> rows = ParseCsv(readText(fx.outPath(QStringLiteral("Keller.txt"))));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1).value(0), QStringLiteral("Birne"));
    QCOMPARE(rows.at(1).value(7), QStringLiteral("Keller"));

    // A value that is no number for a number parameter is refused as a
    // value; it never becomes part of the statement.
    fx.chooseFormat(exporting::Text);
    fx.dialogs().chooseFile(fx.outPath(QStringLiteral("Boese.txt")));
    fx.dialogs().answerMsgBox(Msg::OK);
    // The error must be announced before the export runs into it, with its number and the function
    // it comes from. It is then reported to the user, and no file may be left under the chosen
    // name.
    TestFixture::expectSkippedError(13, QStringLiteral("basVelunda::{anonymous}::exportRows"));
    basVelunda::ExportRecordset(nullptr, fx.db, sql, QStringLiteral("SelectedParameterID"), QStringLiteral("1 OR 1=1"), QString(),
                                QString(), QString(), QString());
    QVERIFY(fx.dialogs().shown().last().text.startsWith(QStringLiteral("Die folgende Situation ist aufgetreten: 13 - ")));
    QVERIFY(!QFileInfo::exists(fx.outPath(QStringLiteral("Boese.txt"))));
}

void TestExportTargets::keyColumnsBySchema()
{
    // The key, the reference to the category (an integer named as its key)
    // and a declared reference go; a text column ending in ID stays.
    ExportFixture fx;
    // A row with a value in ParentID, so that the column is left out for what it is and not for
    // being empty.
    fx.db.Execute(QStringLiteral("INSERT INTO tblBild (ParentID, PfadzumBild) VALUES (1, '/x.png')"));
    fx.chooseFormat(exporting::Text);
    fx.dialogs().chooseFile(fx.outPath(QStringLiteral("Bilder.txt")));
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportRecordset(nullptr, fx.db, QStringLiteral("SELECT BildID, ParentID, PfadzumBild FROM tblBild;"), QString(),
                                QString(), QString(), QString(), QString(), QString());
    const QList<QStringList> rows = ParseCsv(readText(fx.outPath(QStringLiteral("Bilder.txt"))));
    // One column of three is left. Both integer columns are gone from the header and from the
    // rows, or the second comparison would find more than one value.
    QCOMPARE(rows.value(0), QStringList{QStringLiteral("PfadzumBild")});
    QCOMPARE(rows.value(1), QStringList{QStringLiteral("/x.png")});
}

void TestExportTargets::integerIdColumnsLeftOut()
{
    // Lookup keys no reference declares (integers named ...ID) are left
    // out; text ending in ID, and integers ending in "Id", hold data.
    ExportFixture fx;
    // The names are chosen to tell the rules apart: integers ending in "ID" without a declared
    // reference, one declared LONG INTEGER, a text column ending in "ID", and an integer ending in
    // "Id" with a small d.
    fx.db.Execute(QStringLiteral("CREATE TABLE tblReise (ReiseID INTEGER PRIMARY KEY AUTOINCREMENT, Ziel TEXT(50), "
                                 "HotelLeistungenID INTEGER, EssenBewertungID INTEGER, GepaeckAufbewahrungsortID LONG INTEGER, "
                                 "VScheinnummerID TEXT(20), GruppenId INTEGER, Notiz MEMO TEXT)"));
    fx.db.Execute(QStringLiteral("INSERT INTO tblReise (Ziel, HotelLeistungenID, EssenBewertungID, GepaeckAufbewahrungsortID, "
                                 "VScheinnummerID, GruppenId, Notiz) VALUES ('Rom', 3, 4, 5, 'VS-77', 9, 'Zeile 1' || char(13, 10) || 'Zeile 2')"));
    const QStringList kept = {QStringLiteral("Ziel"), QStringLiteral("VScheinnummerID"), QStringLiteral("GruppenId"),
                              QStringLiteral("Notiz")};
    const QStringList values = {QStringLiteral("Rom"), QStringLiteral("VS-77"), QStringLiteral("9"),
                                QStringLiteral("Zeile 1\r\nZeile 2")};
    // The statement names its table by an alias and has a line break before FROM, so the columns
    // must be traced to tblReise through the alias R to learn their types.
    const QString sql = QStringLiteral("SELECT R.ReiseID, R.Ziel, R.HotelLeistungenID, R.EssenBewertungID, "
                                       "R.GepaeckAufbewahrungsortID, R.VScheinnummerID, R.GruppenId, R.Notiz\r\nFROM tblReise AS R;");
    fx.chooseFormat(exporting::Text);
    fx.dialogs().chooseFile(fx.outPath(QStringLiteral("Reisen.txt")));
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportRecordset(nullptr, fx.db, sql, QString(), QString(), QString(), QString(), QString(), QString());
    // The Python reader undoes the quoting, so the note with its line break comes back as one
    // value. The line break would otherwise split the row in two.
    const ReadBack csv = readBack({QStringLiteral("csv"), fx.outPath(QStringLiteral("Reisen.txt"))});
    QCOMPARE(csv.columns, kept);
    QCOMPARE(csv.rows.value(0), values);

    // The same columns in a dBase table, the note with its line break.
    fx.chooseFormat(exporting::DbaseIV);
    fx.dialogs().chooseFile(fx.outPath(QStringLiteral("Reisen.dbf")));
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportRecordset(nullptr, fx.db, sql, QString(), QString(), QString(), QString(), QString(), QString());
    const ReadBack dbf = readBack({QStringLiteral("dbf"), fx.outPath(QStringLiteral("Reisen.dbf"))});
    // The same columns are left out as in the text; just VScheinnummerID is cut to its first ten
    // characters, while GruppenId with nine keeps its name.
    QCOMPARE(dbf.columns, (QStringList{QStringLiteral("Ziel"), QStringLiteral("VScheinnum"), QStringLiteral("GruppenId"),
                                       QStringLiteral("Notiz")}));
    QCOMPARE(dbf.rows.value(0), values);
}

// Each kind of value as the CSV text writes it, byte for byte: the row's
// bytes between the header line and the line's end.
void TestExportTargets::csvBytesOfEveryKindOfValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("bytes");
    // The field types have the type of their enumeration, but the data column holds an int. Taken
    // once as an int, text needs no conversion in the rows below.
    const int text = db::dbText;
    QTest::newRow("plain text") << QVariant(QStringLiteral("Apfel")) << text << QByteArray("Apfel");
    QTest::newRow("empty text") << QVariant(QString(QStringLiteral(""))) << text << QByteArray("");
    QTest::newRow("null") << QVariant() << text << QByteArray("");
    // The literal is split after \xBC because a hexadecimal escape goes on as long as digits
    // follow: the "c" of "che" would be read as part of it.
    QTest::newRow("umlauts") << QVariant(QStringLiteral("Küche „Grün“")) << text
                             << QByteArray("K\xC3\xBC" "che \xE2\x80\x9EGr\xC3\xBCn\xE2\x80\x9C");
    QTest::newRow("separator") << QVariant(QStringLiteral("Köln, Dom")) << text << QByteArray("\"K\xC3\xB6ln, Dom\"");
    // A field with quotes is put into quotes as a whole, and those inside are doubled. So das
    // "Beste" becomes "das ""Beste""".
    QTest::newRow("quotes") << QVariant(QStringLiteral("das \"Beste\"")) << text << QByteArray("\"das \"\"Beste\"\"\"");
    QTest::newRow("line break") << QVariant(QStringLiteral("eins\r\nzwei")) << text << QByteArray("\"eins\r\nzwei\"");
    QTest::newRow("carriage return") << QVariant(QStringLiteral("a\rb")) << text << QByteArray("\"a\rb\"");
    // A semicolon and a tab need no quotes: the comma is the separator here, and quotes are for
    // it, for quotes and for line breaks.
    QTest::newRow("semicolon and tab") << QVariant(QStringLiteral("a;b\tc")) << text << QByteArray("a;b\tc");
    QTest::newRow("int") << QVariant(-42) << int(db::dbLong) << QByteArray("-42");
    // The number is -(2^53 + 1), which a double cannot hold. It keeps its last digit just if the
    // 64-bit integer is written as such, although the column is of type double.
    QTest::newRow("long long") << QVariant(qint64(-9007199254740993)) << int(db::dbDouble) << QByteArray("-9007199254740993");
    QTest::newRow("date") << QVariant(QDate(2025, 3, 5)) << int(db::dbDate) << QByteArray("2025-03-05");
    // The year is filled up to four digits, so that an early date keeps the form yyyy-MM-dd.
    QTest::newRow("early date") << QVariant(QDate(812, 1, 9)) << int(db::dbDate) << QByteArray("0812-01-09");
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2025, 12, 24), QTime(18, 5, 7))) << int(db::dbDate)
                                   << QByteArray("2025-12-24 18:05:07");
    QTest::newRow("yes") << QVariant(true) << int(db::dbBoolean) << QByteArray("Ja");
    QTest::newRow("no") << QVariant(false) << int(db::dbBoolean) << QByteArray("Nein");
    QTest::newRow("currency") << QVariant(-1234.5) << int(db::dbCurrency) << QByteArray("-1234.50");
    QTest::newRow("double") << QVariant(0.1) << int(db::dbDouble) << QByteArray("0.1");
    // Binary data goes out as Base64: the three bytes 01 02 2C make the four characters AQIs. The
    // comma among the bytes, 2C, therefore does not lead to quotes.
    QTest::newRow("bytes") << QVariant(QByteArray("\x01\x02,")) << int(db::dbLongBinary) << QByteArray("AQIs");
}

void TestExportTargets::csvBytesOfEveryKindOfValue()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    exporting::Target target;
    target.format = exporting::Text;
    target.file = dir.filePath(QStringLiteral("werte.txt"));
    target.table = QStringLiteral("werte");
    exporting::Rows rows;
    // The first column's name holds a comma itself, so the header line has to be quoted by the
    // same rule as the values.
    rows.columns = {{QStringLiteral("Wert, erster"), db::FieldType(type), 0}, {QStringLiteral("Ende"), db::dbText, 0}};
    // The value between two others, and a row shorter than the columns.
    rows.read = [&](const exporting::RowSink& sink) {
        sink({value, QStringLiteral("x")});
        sink({value});
    };
    QVERIFY(exporting::WriteTarget(target, rows, [](const QString&) { return true; }));
    QFile file(exporting::FileWritten(target));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The whole file is compared: the byte order mark, the header with the quoted name, the value
    // before "x", and the short row, whose missing second value becomes an empty field. So a row
    // has as many separators as the header even if it brings fewer values.
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF\"Wert, erster\",Ende\r\n") + bytes + ",x\r\n" + bytes + ",\r\n");
}

// Values as the database holds them go into the CSV text byte for byte as
// the values a read makes of them would: texts of every shape, numbers in
// columns of another type, values no plain form tells. The same rows are
// written once from their stored form and once from the values read.
void TestExportTargets::csvStoredValuesWrittenAsRead_data()
{
    // Deleting a row through the open recordset leaves a gap in it. The second run shows that the
    // stored form skips the deleted row just as the values do.
    QTest::addColumn<bool>("deleteOne");
    QTest::newRow("rows as counted") << false;
    QTest::newRow("a row deleted through the set") << true;
}

void TestExportTargets::csvStoredValuesWrittenAsRead()
{
    QFETCH(bool, deleteOne);
    ExportFixture fx;
    // SQLite stores a value as it comes if it does not fit the column's declared type, so such a
    // table can hold words in a number column or numbers in a date column. The last column, Frei,
    // has no declared type at all.
    fx.db.Execute(QStringLiteral(
        "CREATE TABLE tblRoh (RohID INTEGER PRIMARY KEY, Titel TEXT(50), Notiz MEMO TEXT, Anzahl LONG INTEGER, "
        "Betrag CURRENCY, Wert DOUBLE, Datum DATETIME TEXT, Erledigt YESNO INTEGER, Bild BLOB, Frei)"));
    const QStringList rows = {
        "'Apfel', 'kurz', 7, 12.5, 0.1, '2025-03-05', -1, NULL, 'frei'",
        "'Köln, Dom', 'das \"Beste\"' || char(13, 10) || 'zwei', -42, 7, 3, '2025-12-24 18:05:07', 0, x'0102', 5",
        "CAST(x'41FF42' AS TEXT), CAST(x'EFBBBF41' AS TEXT), 'zwölf', 'abc', 'x', '5.3.2025', 2, x'2C', 2.5",
        "CAST(x'41EFBBBF' AS TEXT), CAST(x'EDA080' AS TEXT), 2.5, 2.6750005, 1e300, '0812-01-09', 0.5, NULL, x'FF'",
        "'', NULL, NULL, NULL, NULL, 45000.25, NULL, NULL, NULL",
        "'Küche „Grün“ – ''s', 'a;b' || char(9) || 'c', 9007199254740993, -1234.5, -0.0, 'kein Datum', 1, '', ''",
    };
    for (const QString& values : rows)
        fx.db.Execute(QStringLiteral("INSERT INTO tblRoh (Titel, Notiz, Anzahl, Betrag, Wert, Datum, Erledigt, Bild, Frei) "
                                     "VALUES (%1)").arg(values));
    // Computed columns stand beside the stored ones. They belong to no table column, so there is
    // no declared type to go by when their values are written.
    db::Recordset rs = fx.db.OpenRecordset(QStringLiteral(
        "SELECT RohID, Titel, Notiz, Anzahl, Betrag, Wert, Datum, Erledigt, Bild, Frei, Anzahl * 2 AS Doppelt, "
        "Betrag / 4 AS Viertel, Titel || '!' AS Ruf FROM tblRoh"));
    rs.MoveFirst();
    // Deletes the second row, the one whose memo has a line break. MoveFirst comes again
    // afterwards, so that both exports start from the beginning of the set.
    if (deleteOne) {
        rs.MoveNext();
        rs.Delete();
        rs.MoveFirst();
    }
    const auto written = [&](bool stored) {
        // Makes the source anew for each run from the same recordset. With readStored taken away,
        // the writer can use nothing but the values read; with it, the stored form is at its
        // disposal.
        exporting::Rows source = exporting::RowsOf(fx.db, rs, true);
        if (!stored)
            source.readStored = nullptr;
        exporting::Target target;
        target.format = exporting::Text;
        // Two names, so that the second run does not meet the first one's file. A failed write or
        // read gives no bytes at all, which the count of lines below does not let pass.
        target.file = fx.outPath(stored ? QStringLiteral("roh.txt") : QStringLiteral("werte.txt"));
        target.table = QStringLiteral("roh");
        if (!exporting::WriteTarget(target, source, [](const QString&) { return true; }))
            return QByteArray();
        QFile file(exporting::FileWritten(target));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray asValues = written(false);
    // The header and six rows make seven line ends, and the break inside the memo is the eighth.
    // With the second row deleted its own end goes and the memo's break with it: six.
    QCOMPARE(asValues.count("\r\n"), deleteOne ? 6 : 8);   // one line break lies in a memo
    QVERIFY(asValues.contains("A\xEF\xBF\xBD" "B"));   // bytes that are no UTF-8 replaced
    const QByteArray asStored = written(true);
    QCOMPARE(asStored, asValues);
}

// A workbook's dates as a spreadsheet program reads them back, as the
// lists write them: a day from 1 March 1900 on as the workbook's day, one
// before it as the text the user reads, with its time where it has one.
void TestExportTargets::workbookDatesReadAsStored()
{
    ExportFixture fx;
    fx.db.Execute(QStringLiteral("CREATE TABLE tblTage (TagID INTEGER PRIMARY KEY, Datum DATETIME TEXT)"));
    // Pairs of the stored text and what the Python reader gives back. The spreadsheet's day count
    // includes a 29 February 1900 that never was, so its numbers agree with the calendar from 1
    // March 1900 on. The days before it are expected as German text, the later ones as dates.
    const QList<QPair<const char*, const char*>> cases = {
        {"1812-06-24 13:45:00", "24.06.1812 13:45:00"},
        {"1884-01-01", "01.01.1884"},
        {"1899-12-31", "31.12.1899"},
        {"1900-01-01", "01.01.1900"},
        {"1900-02-28 14:30:00", "28.02.1900 14:30:00"},
        {"1900-03-01", "1900-03-01"},
        {"2024-12-24", "2024-12-24"},
    };
    QList<QStringList> expected;
    for (const auto& [stored, read] : cases) {
        fx.db.Execute(QStringLiteral("INSERT INTO tblTage (Datum) VALUES ('%1')").arg(QLatin1String(stored)));
        expected.append({QString::fromUtf8(read)});
    }
    // Sorted by the key, which counts up in the order of the inserts, so the rows come in the
    // order of the expected list. Without ORDER BY the order would be left to the database.
    db::Recordset rs = fx.db.OpenRecordset(QStringLiteral("SELECT Datum FROM tblTage ORDER BY TagID"));
    exporting::Target target;
    target.format = exporting::Excel5;
    target.file = fx.outPath(QStringLiteral("tage.xlsx"));
    target.table = QStringLiteral("Tage");
    QVERIFY(exporting::WriteTarget(target, exporting::RowsOf(fx.db, rs, true), [](const QString&) { return true; }));
    QCOMPARE(readBack({QStringLiteral("xlsx"), exporting::FileWritten(target)}).rows, expected);
}

// A workbook's date cells from 1 March 1900 on as a spreadsheet program
// reads them back: the stored day with its time of day, a day alone shown
// as a day, one with a time as a day and time.
void TestExportTargets::workbookDateCellsKeepTheirTime()
{
    ExportFixture fx;
    fx.db.Execute(QStringLiteral("CREATE TABLE tblTage (TagID INTEGER PRIMARY KEY, Datum DATETIME TEXT)"));
    // The expected text joins the value and the cell's number format. The time has to survive to
    // the second, also where the format shows hours and minutes alone: 13:45:30 is stored whole
    // though its format ends at the minute.
    const QList<QPair<const char*, const char*>> cases = {
        {"1900-03-01", "1900-03-01 00:00:00 dd.mm.yyyy"},
        {"1900-03-01 06:00:00", "1900-03-01 06:00:00 dd.mm.yyyy hh:mm"},
        {"2024-12-24", "2024-12-24 00:00:00 dd.mm.yyyy"},
        {"2024-12-24 13:45:30", "2024-12-24 13:45:30 dd.mm.yyyy hh:mm"},
        {"2024-12-31 00:00:01", "2024-12-31 00:00:01 dd.mm.yyyy hh:mm"},
    };
    QStringList expected;
    for (const auto& [stored, read] : cases) {
        fx.db.Execute(QStringLiteral("INSERT INTO tblTage (Datum) VALUES ('%1')").arg(QLatin1String(stored)));
        expected.append(QString::fromUtf8(read));
    }
    db::Recordset rs = fx.db.OpenRecordset(QStringLiteral("SELECT Datum FROM tblTage ORDER BY TagID"));
    exporting::Target target;
    target.format = exporting::Excel5;
    target.file = fx.outPath(QStringLiteral("tage.xlsx"));
    target.table = QStringLiteral("Tage");
    QVERIFY(exporting::WriteTarget(target, exporting::RowsOf(fx.db, rs, true), [](const QString&) { return true; }));
    // Prints one line for each row after the header: the date with its time and the cell's format.
    // A cell that is no date prints the name of its type instead, so a date written as text fails
    // the comparison and shows what it was.
    static const char* reader = R"(
import datetime, sys, openpyxl
for row in list(openpyxl.load_workbook(sys.argv[1]).worksheets[0].iter_rows())[1:]:
    v = row[0].value
    if isinstance(v, datetime.datetime):
        print(v.strftime("%Y-%m-%d %H:%M:%S"), row[0].number_format)
    else:
        print(type(v).__name__, v)
)";
    QProcess python;
    QVERIFY(RunBounded(python, QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-c"), QString::fromUtf8(reader), exporting::FileWritten(target)}));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    // Trimming takes the last line end away, which would otherwise add an empty line to the list.
    // The number of lines is compared together with their content.
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')), expected);
}

// Numbers are written whole where the format can hold them, else rounded
// from their exact decimal value (2.6750005 to six places is 2.675001,
// not the 2.675000 of its binary value), half away from zero; each number
// rounded and each text cut is counted for the closing message. An
// independent reader sees the digits.
void TestExportTargets::numbersWholeOrRounded_data()
{
    // The reader's text shows the digits as they stand in the file, and the note what the user is
    // told. A number that fits leaves the note empty, so a rounding that was done in silence fails
    // as much as one reported without need.
    QTest::addColumn<int>("format");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("read");   // as the reader gives it back
    QTest::addColumn<QString>("note");   // what the closing message adds, "" nothing
    const int dbf = exporting::DbaseIV;
    const int csv = exporting::Text;
    const int currency = db::dbCurrency;
    const int dbl = db::dbDouble;
    // The closing words for one number. Amounts have room for four decimals and doubles for six in
    // a dBase table; a field for whole numbers has none and gets a wording of its own.
    const QString four = QStringLiteral("1 Zahl hatte mehr als 4 Nachkommastellen und wurde gerundet.");
    const QString six = QStringLiteral("1 Zahl hatte mehr als 6 Nachkommastellen und wurde gerundet.");
    const QString whole = QStringLiteral("1 Zahl war keine ganze Zahl und wurde gerundet.");
    QTest::newRow("dBase: amount of three decimals") << dbf << QVariant(2.675) << currency << 0 << "2.675" << "";
    QTest::newRow("dBase: share price") << dbf << QVariant(12.3456) << currency << 0 << "12.3456" << "";
    QTest::newRow("dBase: amount of five decimals") << dbf << QVariant(12.34565) << currency << 0 << "12.3457" << four;
    // Half away from zero: -2.67505 has its half in the fifth place and becomes -2.6751, not
    // -2.6750.
    QTest::newRow("dBase: negative amount of five decimals") << dbf << QVariant(-2.67505) << currency << 0 << "-2.6751" << four;
    QTest::newRow("dBase: double of six decimals") << dbf << QVariant(0.123456) << dbl << 0 << "0.123456" << "";
    QTest::newRow("dBase: double of seven decimals") << dbf << QVariant(0.1234567) << dbl << 0 << "0.123457" << six;
    QTest::newRow("dBase: half above its binary value") << dbf << QVariant(2.6750005) << dbl << 0 << "2.675001" << six;
    QTest::newRow("dBase: negative half") << dbf << QVariant(-2.6750005) << dbl << 0 << "-2.675001" << six;
    QTest::newRow("dBase: half, binary below") << dbf << QVariant(0.1234565) << dbl << 0 << "0.123457" << six;
    // Rounding up the last place carries through all the nines to the front, so the number gains a
    // digit before the point.
    QTest::newRow("dBase: nines carried over") << dbf << QVariant(9.9999995) << dbl << 0 << "10" << six;
    // What is left after rounding is zero, and it must lose its sign: "-0" would be read as
    // another text. It still counts as a rounded number.
    QTest::newRow("dBase: negative, rounded to zero") << dbf << QVariant(-0.0000001) << dbl << 0 << "0" << six;
    // The smallest number a double can hold, with its first digit more than 300 places after the
    // point. It checks that rounding by decimal digits copes with a number whose digits all lie
    // beyond the field's last place.
    QTest::newRow("dBase: far below the last place") << dbf << QVariant(4.9e-324) << dbl << 0 << "0" << six;
    QTest::newRow("dBase: large amount") << dbf << QVariant(123456789012.5) << currency << 0 << "123456789012.5" << "";
    // A single is written by its own shortest form. Widened to a double first, 0.1f would show as
    // 0.10000000149 and be reported as rounded.
    QTest::newRow("dBase: single") << dbf << QVariant(0.1f) << int(db::dbSingle) << 0 << "0.1" << "";
    QTest::newRow("dBase: whole number") << dbf << QVariant(qint64(123456789)) << int(db::dbLong) << 0 << "123456789" << "";
    QTest::newRow("dBase: half in a whole-number field") << dbf << QVariant(2.5) << int(db::dbLong) << 0 << "3" << whole;
    QTest::newRow("dBase: negative half, whole-number field") << dbf << QVariant(-2.5) << int(db::dbLong) << 0 << "-3" << whole;
    // Texts of five and of six characters in a field of five: the first fits exactly and is not
    // mentioned, the second loses its last character and is counted.
    QTest::newRow("dBase: text as long as its field") << dbf << QVariant(QStringLiteral("12345")) << int(db::dbText) << 5
                                                      << "12345" << "";
    QTest::newRow("dBase: text one longer than its field") << dbf << QVariant(QStringLiteral("123456")) << int(db::dbText) << 5
                                                           << "12345" << "1 Text war länger als 5 Zeichen und wurde gekürzt.";
    // three decimals would read as a German thousands group
    QTest::newRow("text: amount of three decimals") << csv << QVariant(2.675) << currency << 0 << "2.6750" << "";
    QTest::newRow("text: negative amount") << csv << QVariant(-2.675) << currency << 0 << "-2.6750" << "";
    QTest::newRow("text: amount of 1.005") << csv << QVariant(1.005) << currency << 0 << "1.0050" << "";
    QTest::newRow("text: share price") << csv << QVariant(12.3456) << currency << 0 << "12.3456" << "";
    // Five decimals stay as they are. The amount is filled up to two or, from three decimals on,
    // to four places, but never cut in the text, so the note is empty.
    QTest::newRow("text: amount of five decimals") << csv << QVariant(12.34565) << currency << 0 << "12.34565" << "";
    QTest::newRow("text: amount of one decimal") << csv << QVariant(12.5) << currency << 0 << "12.50" << "";
    QTest::newRow("text: amount of two decimals") << csv << QVariant(12.34) << currency << 0 << "12.34" << "";
    QTest::newRow("text: negative amount of two decimals") << csv << QVariant(-7.25) << currency << 0 << "-7.25" << "";
    QTest::newRow("text: cents alone") << csv << QVariant(0.05) << currency << 0 << "0.05" << "";
    QTest::newRow("text: whole amount") << csv << QVariant(3.0) << currency << 0 << "3.00" << "";
    QTest::newRow("text: double of seven decimals") << csv << QVariant(0.1234567) << dbl << 0 << "0.1234567" << "";
}

void TestExportTargets::numbersWholeOrRounded()
{
    QFETCH(int, format);
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(QString, read);
    QFETCH(QString, note);
    QTemporaryDir dir;
    exporting::Target target;
    target.format = format;
    target.file = dir.filePath(format == exporting::Text ? QStringLiteral("werte.txt") : QStringLiteral("werte.dbf"));
    target.table = QStringLiteral("werte");
    exporting::Rows rows;
    // The second column holds "x" after the number. It shows that a long or rounded number did not
    // run over into the next field.
    rows.columns = {{QStringLiteral("Wert"), db::FieldType(type), size}, {QStringLiteral("Ende"), db::dbText, 0}};
    rows.read = [&](const exporting::RowSink& sink) { sink({value, QStringLiteral("x")}); };
    exporting::WriteNotes notes;
    QVERIFY(exporting::WriteTarget(target, rows, [](const QString&) { return true; }, &notes));
    const ReadBack back = readBack({format == exporting::Text ? QStringLiteral("csv") : QStringLiteral("dbf"), exporting::FileWritten(target)});
    QCOMPARE(back.rows.size(), 1);
    QCOMPARE(back.rows.at(0), (QStringList{read, QStringLiteral("x")}));
    // The text begins with two carriage returns when there is something to say, to set it apart
    // from the message it is added to, and is empty otherwise.
    QCOMPARE(exporting::WriteNotesText(notes), note.isEmpty() ? QString() : QStringLiteral("\r\r") + note);
}

// Three things are expected for a value: its text, the kind of cell or field that holds it, and
// the closing note. The finite 1e300 rows are the counterpart, to show that large numbers are not
// taken for infinite ones; a dBase field has no room for that many digits and stays empty too.
void TestExportTargets::nonFiniteNumbersGoOutAsText_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("read");   // the value's text as read back, "" for an empty field
    QTest::addColumn<QString>("kind");   // what holds it: "text", "number" or "" for nothing
    QTest::addColumn<QString>("note");
    const double inf = std::numeric_limits<double>::infinity();
    const int dbl = db::dbDouble;
    const QString emptied = QStringLiteral("1 Zahl passte in kein Zahlenfeld dieses Formats; ihr Feld blieb leer.");
    QTest::newRow("workbook: infinite") << int(exporting::Excel5) << QVariant(inf) << dbl << "inf" << "text" << "";
    QTest::newRow("workbook: negative infinite amount") << int(exporting::Excel5) << QVariant(-inf) << int(db::dbCurrency) << "-inf"
                                                         << "text" << "";
    QTest::newRow("workbook: no number") << int(exporting::Excel5) << QVariant(std::nan("")) << dbl << "nan" << "text" << "";
    QTest::newRow("workbook: finite") << int(exporting::Excel5) << QVariant(1e300) << dbl << "1e+300" << "number" << "";
    QTest::newRow("text: infinite") << int(exporting::Text) << QVariant(inf) << dbl << "inf" << "text" << "";
    QTest::newRow("text: negative infinite amount") << int(exporting::Text) << QVariant(-inf) << int(db::dbCurrency) << "-inf"
                                                     << "text" << "";
    QTest::newRow("database: infinite") << int(exporting::AccessMdb) << QVariant(inf) << dbl << "inf" << "text" << "";
    QTest::newRow("database: finite") << int(exporting::AccessMdb) << QVariant(1e300) << dbl << "1e+300" << "number" << "";
    QTest::newRow("dBase: infinite") << int(exporting::DbaseIV) << QVariant(inf) << dbl << "" << "" << emptied;
    QTest::newRow("dBase: no number") << int(exporting::DbaseIV) << QVariant(std::nan("")) << dbl << "" << "" << emptied;
    QTest::newRow("dBase: too many digits") << int(exporting::DbaseIV) << QVariant(1e300) << dbl << "" << "" << emptied;
    QTest::newRow("Paradox: infinite") << int(exporting::Paradox4) << QVariant(inf) << dbl << "" << "" << emptied;
    QTest::newRow("Paradox: finite") << int(exporting::Paradox4) << QVariant(1e300) << dbl << "1e+300" << "number" << "";
}

// A number of no finite value, stored before the import refused them, never
// goes out as a number: a workbook's cell and the text hold its text, a
// database its text; the number fields of dBase and Paradox, which hold no
// text, stay empty, and the closing message says so. The export itself
// goes through.
void TestExportTargets::nonFiniteNumbersGoOutAsText()
{
    QFETCH(int, format);
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(QString, read);
    QFETCH(QString, kind);
    QFETCH(QString, note);
    QTemporaryDir dir;
    exporting::Target target;
    target.format = format;
    // The suffix follows from the format; the last choice, mdb, is for the database, the one
    // format left among the rows of the data function.
    const QString suffix = format == exporting::Text ? QStringLiteral("txt") : format == exporting::DbaseIV ? QStringLiteral("dbf")
                           : format == exporting::Excel5 ? QStringLiteral("xlsx") : format == exporting::Paradox4 ? QStringLiteral("db")
                                                                                                                 : QStringLiteral("mdb");
    target.file = dir.filePath(QStringLiteral("werte.") + suffix);
    target.table = QStringLiteral("werte");
    // A database is written into and not made by the export, so the file has to be there first.
    // Closing it at once leaves it free for the writer.
    if (format == exporting::AccessMdb)
        db::CreateDatabase(target.file).Close();
    exporting::Rows rows;
    rows.columns = {{QStringLiteral("Wert"), db::FieldType(type), 0}, {QStringLiteral("Ende"), db::dbText, 0}};
    rows.read = [&](const exporting::RowSink& sink) { sink({value, QStringLiteral("x")}); };
    exporting::WriteNotes notes;
    QVERIFY(exporting::WriteTarget(target, rows, [](const QString&) { return true; }, &notes));
    QCOMPARE(exporting::WriteNotesText(notes), note.isEmpty() ? QString() : QStringLiteral("\r\r") + note);
    const QString path = exporting::FileWritten(target);
    QString got, gotKind;
    if (format == exporting::Excel5) {
        // the cell's type as a spreadsheet reader sees it: no number "INF"
        static const char* script = R"(
import sys, openpyxl
cell = openpyxl.load_workbook(sys.argv[1]).worksheets[0]['A2']
print(('number' if cell.data_type == 'n' else 'text') + ' ' + (repr(cell.value) if cell.data_type == 'n' else cell.value))
)";
        // Runs the script above on the workbook. It prints the kind and the value with a blank
        // between them; none of the expected values has a blank itself, so the line can be split
        // there.
        QProcess python;
        // A busy machine only slows it: it ends by its processor time, not the clock.
        python.setChildProcessModifier([] {
            const rlimit processor{60, 60};
            setrlimit(RLIMIT_CPU, &processor);
        });
        // There is no limit of time for the wait, because the limit on processor time set above
        // already ends a script that runs on without end.
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
        QVERIFY(python.waitForFinished(-1));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
        const QStringList said = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        gotKind = said.value(0);
        got = said.value(1);
    } else if (format == exporting::AccessMdb) {
        // Asked through SQLite itself, since typeof tells how this one value is stored. The
        // declared type of the column would say nothing about a text standing in a number column.
        sqlite3* h = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(h, "SELECT typeof(Wert), Wert FROM werte", -1, &st, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(st), SQLITE_ROW);
        // The pointer SQLite returns belongs to the statement, so the type's name is copied into a
        // QByteArray before the next column is read.
        const QByteArray storedType = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        gotKind = storedType == "real" ? QStringLiteral("number") : storedType == "text" ? QStringLiteral("text") : QString();
        got = storedType == "real" ? QString::number(sqlite3_column_double(st, 1), 'g', 15)
                                   : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        // The statement goes before the connection: sqlite3_close refuses to close one that still
        // has statements.
        sqlite3_finalize(st);
        sqlite3_close(h);
    } else if (format == exporting::Paradox4) {
        pxdoc_t* doc = PX_new();
        QVERIFY(doc);
        QCOMPARE(PX_open_file(doc, QFile::encodeName(path).constData()), 0);
        QCOMPARE(PX_get_num_records(doc), 1);
        pxfield_t* fields = PX_get_fields(doc);
        QCOMPARE(int(fields[0].px_ftype), int(pxfNumber));
        QByteArray record(PX_get_recordsize(doc), '\0');
        QVERIFY(PX_get_record(doc, 0, record.data()));
        double number = 0;
        // A field without a value gives no result above 0, and both the kind and the text stay
        // empty, which is what the rows for infinite numbers expect of Paradox.
        if (PX_get_data_double(doc, record.data(), fields[0].px_flen, &number) > 0) {
            gotKind = QStringLiteral("number");
            got = QString::number(number, 'g', 15);
        }
        PX_close(doc);
        PX_delete(doc);
    } else {
        const ReadBack back = readBack({format == exporting::Text ? QStringLiteral("csv") : QStringLiteral("dbf"), path});
        QCOMPARE(back.rows.size(), 1);
        // The column after the number is intact, so the value left out or written as text did not
        // shift the row.
        QCOMPARE(back.rows.at(0).value(1), QStringLiteral("x"));
        got = back.rows.at(0).value(0);
        // a delimited text holds texts only; a dBase field read back empty holds nothing
        gotKind = got.isEmpty() ? QString() : format == exporting::Text ? QStringLiteral("text") : QStringLiteral("number");
    }
    // Three spellings of the same large number are brought to one, because the readers differ in
    // how they write the exponent and the decimal point.
    if (got == QLatin1String("1e300") || got == QLatin1String("1e+300") || got == QLatin1String("1.0e+300"))
        got = QStringLiteral("1e+300");
    QCOMPARE(gotKind, kind);
    QCOMPARE(got, read);
}

// A number of no finite value a table holds goes out of the export of the
// shown rows as its text, to a workbook a spreadsheet reader opens and to
// a delimited text.
void TestExportTargets::storedInfinityGoesOutAsText()
{
    ExportFixture fx;
    // SQLite takes a literal beyond the range of a double for infinity, so the table then holds a
    // number of no finite value, without any way round the statement.
    fx.db.Execute(QStringLiteral("UPDATE tblPosten SET Menge = 9e999 WHERE Titel = 'Apfel'"));
    for (const int format : {int(exporting::Excel5), int(exporting::Text)}) {
        const bool book = format == exporting::Excel5;
        const QString file = book ? QStringLiteral("Posten.xlsx") : QStringLiteral("Posten.txt");
        fx.chooseFormat(format);
        fx.dialogs().chooseFile(fx.outPath(file));
        fx.dialogs().answerMsgBox(Msg::OK);
        basVelunda::ExportShownRecords(nullptr, fx.db, fx.shownRows());
        const ReadBack back = readBack({book ? QStringLiteral("xlsx") : QStringLiteral("csv"), fx.outPath(file)});
        QCOMPARE(back.rows.size(), 2);
        QCOMPARE(back.rows.at(0).value(0), QStringLiteral("Apfel"));
        // Menge is the sixth exported column, index 5. The workbook and the text give the same
        // word, and both rows are still there.
        QCOMPARE(back.rows.at(0).value(5), QStringLiteral("inf"));
    }
}

// Numbers rounded in several columns are counted together; the message
// names the places when all were rounded to the same, else their fields.
void TestExportTargets::roundedNumbersCounted_data()
{
    QTest::addColumn<QVariantList>("values");   // one row, one column each
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QString>("note");
    const int dbl = db::dbDouble;
    // The third value, 1.5, fits and is not counted, so three columns yield 2.
    QTest::newRow("two of six places") << QVariantList{0.1234567, 2.6750005, 1.5} << QList<int>{dbl, dbl, dbl}
                                       << "2 Zahlen hatten mehr als 6 Nachkommastellen und wurden gerundet.";
    QTest::newRow("two whole numbers") << QVariantList{2.5, -0.5} << QList<int>{int(db::dbLong), int(db::dbInteger)}
                                       << "2 Zahlen waren keine ganzen Zahlen und wurden gerundet.";
    // The double goes to six places and the amount to four, so no single number of places can be
    // named. The 7 fits and is not counted.
    QTest::newRow("places that differ") << QVariantList{0.1234567, 12.34565, 7} << QList<int>{dbl, int(db::dbCurrency), dbl}
                                        << "2 Zahl(en) hatten mehr Nachkommastellen, als ihr Feld in diesem Format fasst, "
                                           "und wurden gerundet.";
}

void TestExportTargets::roundedNumbersCounted()
{
    QFETCH(QVariantList, values);
    QFETCH(QList<int>, types);
    QFETCH(QString, note);
    QTemporaryDir dir;
    exporting::Target target;
    target.format = exporting::DbaseIV;
    target.file = dir.filePath(QStringLiteral("werte.dbf"));
    target.table = QStringLiteral("werte");
    exporting::Rows rows;
    // Makes one column for each type in the row's list, with names that differ by their number.
    // Values and types must be of the same length to stand below each other.
    for (int i = 0; i < types.size(); ++i)
        rows.columns.append({QStringLiteral("Wert%1").arg(i), db::FieldType(types.at(i)), 0});
    rows.read = [&](const exporting::RowSink& sink) { sink(values); };
    exporting::WriteNotes notes;
    QVERIFY(exporting::WriteTarget(target, rows, [](const QString&) { return true; }, &notes));
    QCOMPARE(exporting::WriteNotesText(notes), QStringLiteral("\r\r") + note);
}

// The closing message names the numbers the export had to round; the
// delimited text keeps every digit and has nothing to say.
void TestExportTargets::roundedNumbersAreSaid()
{
    ExportFixture fx;
    // An amount of 2.675 fits the four decimals of its field, the quantity of seven decimals does
    // not fit its six. The same holds for the other entries, so each shown row adds exactly one to
    // the count.
    fx.db.Execute(QStringLiteral("UPDATE tblPosten SET Betrag = 2.675, Menge = 0.1234567 WHERE Titel = 'Apfel'"));
    fx.db.Execute(QStringLiteral("UPDATE tblPosten SET Betrag = 12.3456, Menge = 2.6750005 WHERE Titel <> 'Apfel'"));
    fx.chooseFormat(exporting::DbaseIV);
    fx.dialogs().chooseFile(fx.outPath(QStringLiteral("Posten.dbf")));
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportShownRecords(nullptr, fx.db, fx.shownRows());
    QString said = fx.dialogs().texts().last();
    QVERIFY2(said.endsWith(QStringLiteral("\rPosten\r\r3 Zahlen hatten mehr als 6 Nachkommastellen und wurden gerundet.")),
             qPrintable(said));
    const ReadBack dbf = readBack({QStringLiteral("dbf"), fx.outPath(QStringLiteral("Posten.dbf"))});
    QCOMPARE(dbf.rows.size(), 3);
    // Picks the amount, column 2, and the quantity, column 5, out of the row. The amounts stand
    // with all their digits, the quantities are rounded to six places, 2.6750005 up to 2.675001.
    QCOMPARE(dbf.rows.at(0).mid(2, 1) + dbf.rows.at(0).mid(5, 1), (QStringList{"2.675", "0.123457"}));
    QCOMPARE(dbf.rows.at(1).mid(2, 1) + dbf.rows.at(1).mid(5, 1), (QStringList{"12.3456", "2.675001"}));
    QCOMPARE(dbf.rows.at(2).mid(2, 1) + dbf.rows.at(2).mid(5, 1), (QStringList{"12.3456", "2.675001"}));

    // The same rows once more as text, where nothing has to be rounded: the message must end with
    // the table's name, and the quantities keep all seven decimals.
    fx.chooseFormat(exporting::Text);
    fx.dialogs().chooseFile(fx.outPath(QStringLiteral("Posten.txt")));
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportShownRecords(nullptr, fx.db, fx.shownRows());
    said = fx.dialogs().texts().last();
    QVERIFY2(said.endsWith(QStringLiteral("\rPosten")), qPrintable(said));
    const ReadBack csv = readBack({QStringLiteral("csv"), fx.outPath(QStringLiteral("Posten.txt"))});
    QCOMPARE(csv.rows.size(), 3);
    QCOMPARE(csv.rows.at(0).mid(2, 1) + csv.rows.at(0).mid(5, 1), (QStringList{"2.6750", "0.1234567"}));
    QCOMPARE(csv.rows.at(1).mid(2, 1) + csv.rows.at(1).mid(5, 1), (QStringList{"12.3456", "2.6750005"}));
    QCOMPARE(csv.rows.at(2).mid(2, 1) + csv.rows.at(2).mid(5, 1), (QStringList{"12.3456", "2.6750005"}));
}

void TestExportTargets::csvFieldWithSeparatorQuoted()
{
    // A value holding the separator and nothing else to quote for.
    ExportFixture fx;
    // The new title also changes the order: "Köln, Dom" now stands after the tricky title, so it
    // is looked for in the second row.
    fx.db.Execute(QStringLiteral("UPDATE tblPosten SET Titel = 'Köln, Dom' WHERE Titel = 'Apfel'"));
    fx.chooseFormat(exporting::Text);
    fx.dialogs().chooseFile(fx.outPath(QStringLiteral("Orte.txt")));
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportShownRecords(nullptr, fx.db, fx.shownRows());
    const ReadBack csv = readBack({QStringLiteral("csv"), fx.outPath(QStringLiteral("Orte.txt"))});
    QCOMPARE(csv.columns, ExportFixture::exportedColumns());
    QCOMPARE(csv.rows.size(), 2);
    // As many fields as columns: unquoted, the comma in the title would have made one more.
    QCOMPARE(csv.rows.at(1).size(), ExportFixture::exportedColumns().size());
    QCOMPARE(csv.rows.at(1).at(0), QStringLiteral("Köln, Dom"));
    QCOMPARE(csv.rows.at(1).at(7), QStringLiteral("Küche"));
    // The reader has taken the quotes away, so the raw text is searched too. The line break before
    // the title shows that the quoted field starts its line, the comma after it that the next
    // field follows directly.
    QVERIFY(readText(fx.outPath(QStringLiteral("Orte.txt"))).contains(QStringLiteral("\r\n\"Köln, Dom\",")));
}

void TestExportTargets::progressShownWhileWriting()
{
    // While the rows are written a progress bar counts them; it is gone
    // when the success message comes.
    ExportFixture fx;
    fx.chooseFormat(exporting::Paradox4);
    fx.dialogs().chooseFile(fx.outPath(QStringLiteral("Posten.db")));
    // Starts at -1, which no progress bar counting rows would have, so a bar that was never seen
    // cannot be taken for one with its maximum at a default.
    int maximum = -1;
    bool seen = false;
    fx.dialogs().answerMsgBox(Msg::OK);
    // An interval of 0 lets the timer fire whenever events are handled. The export call below
    // blocks the test function, so this is the way to look at the windows while it runs; it works
    // because the export lets events pass as it writes.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The window is found by its bar's name among the program's top-level windows, and
            // counts just when it is visible; a window merely made does not pass.
            auto* bar = w->findChild<QProgressBar*>(QStringLiteral("prgExport"));
            if (bar && w->isVisible()) {
                seen = true;
                maximum = bar->maximum();
            }
        }
    });
    poll.start();
    basVelunda::ExportShownRecords(nullptr, fx.db, fx.shownRows());
    QVERIFY(seen);
    // The bar's maximum is the number of rows to write, the two shown ones.
    QCOMPARE(maximum, 2);
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!(w->isVisible() && w->findChild<QProgressBar*>(QStringLiteral("prgExport"))));
    QCOMPARE(fx.dialogs().shown().last().text, kSuccess + QDir::toNativeSeparators(fx.outPath(QStringLiteral("Posten.db")))
                                                   + QStringLiteral("\rPosten"));
}

// Every export entry, in every format, started from a module form: its
// progress window stands over the form (its parent and transient parent),
// a close of the form while the rows are written and again while the file
// is finished is refused with a word, the file is written whole, and the
// form stays afterwards. Where the rows' statement runs beside the windows,
// the progress window is on the screen and painted before it runs, and the
// close, made before its first row, is answered then.
void TestExportTargets::everyEntryHoldsItsWindow_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("finishes");   // finishes its file beside the windows
    // The formats as a local table, so that they can be combined with the entries. The workbook
    // and the text are the two that finish their file beside the windows, where the form's close
    // is tried a second time.
    const struct {
        const char* name;
        int format;
        const char* chosen;
        bool finishes;
    } formats[] = {
        {"database", exporting::AccessMdb, "Ziel.mdb", false}, {"dBase IV", exporting::DbaseIV, "Posten.dbf", false},
        {"FoxPro 2.6", exporting::FoxPro26, "Fox.dbf", false}, {"Paradox 4.X", exporting::Paradox4, "Posten.db", false},
        {"Excel", exporting::Excel5, "Mappe.xlsx", true},      {"text", exporting::Text, "Posten.txt", true},
        {"ODBC", exporting::Odbc, "", false},
    };
    // Six entries by seven formats make 42 rows, named for example "selection, Excel".
    for (const char* entry : {"shown records", "selection", "recordset", "query", "table", "whole table"}) {
        for (const auto& f : formats)
            QTest::addRow("%s, %s", entry, f.name) << entry << f.format << f.chosen << f.finishes;
    }
}

void TestExportTargets::everyEntryHoldsItsWindow()
{
    QFETCH(QString, entry);
    QFETCH(int, format);
    QFETCH(QString, chosen);
    QFETCH(bool, finishes);
    ExportFixture fx;
    // Closed, a form goes: a form the export failed to hold is gone.
    QPointer<ExportModuleForm> form = new ExportModuleForm(*fx.main, fx.dbPath());
    // With this attribute a close that gets through deletes the form and the QPointer turns null.
    // That is how a form the export failed to hold can be recognised afterwards without touching
    // freed memory.
    form->setAttribute(Qt::WA_DeleteOnClose);
    // Runs however the test is left, also when a failed check returns early. The form may be gone
    // by then: the QPointer is asked first, and deleting a null pointer does nothing.
    const auto unload = qScopeGuard([&] {
        if (form)
            form->Unload();
        delete form;
    });
    fx.main->show();
    form->show();
    const QString path = chosen.isEmpty() ? QString() : fx.outPath(chosen);
    // The rows of a table of the ODBC data source (-1: no such table); drop: the table is dropped.
    const auto odbcRows = [](const QString& name, bool drop) {
        // Opens the data source's file past ODBC, counts, and drops the table if asked to. The
        // count is taken before the drop, so one call at the end does both. The inner block ends
        // the query and the connection before removeDatabase.
        qint64 count = -1;
        {
            QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("odbc-watch"));
            check.setDatabaseName(odbcFolder().filePath(QStringLiteral("odbc.sqlite")));
            if (check.open()) {
                QSqlQuery q(check);
                if (q.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(name)) && q.next())
                    count = q.value(0).toLongLong();
                if (drop)
                    q.exec(QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(name));
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("odbc-watch"));
        return count;
    };
    const bool table = entry == QLatin1String("table") || entry == QLatin1String("whole table");
    const QString odbcTable = table ? QStringLiteral("Kategorien") : QStringLiteral("VelundaExport");
    // The file of the data source outlives the single test. A table left there by an earlier row
    // would still have its rows and could pass for the one exported now.
    if (format == exporting::Odbc)
        odbcRows(odbcTable, true);
    // The entries "query" and "table" get the format and the path as arguments and ask for
    // neither; the others go through the format dialog and the choice of a target. The answers
    // queued below follow this difference.
    const bool throughDialogs = entry != QLatin1String("query") && entry != QLatin1String("table");
    if (throughDialogs) {
        fx.chooseFormat(format);
        if (format == exporting::AccessMdb)
            fx.dialogs().answerMsgBox(Msg::No);   // no new empty database first
        if (entry == QLatin1String("whole table"))
            fx.dialogs().answerMsgBox(Msg::OK);   // the target comes next
    }
    if (format == exporting::AccessMdb)
        fx.makeTargetDatabase(path);
    // The data source is chosen in its form at each entry, also where the format came as an
    // argument, since there is no path that could name it.
    if (format == exporting::Odbc) {
        fx.dialogs().handleForm(QStringLiteral("frmOdbcSource"), [](QWidget& sources) {
            clickCell(findControl<QListWidget>(&sources, QStringLiteral("lstSources")), 0);
            click(findControl<QPushButton>(&sources, QStringLiteral("cmdOK")));
        });
    } else if (throughDialogs) {
        fx.dialogs().chooseFile(path);
    }
    // Where a file can hold several tables, a table's export asks for the new name. Formats that
    // name the table after its file skip the form, and a handler queued for it would be left over
    // for verifyDone.
    if (table && !exporting::TableNamedAfterFile(format)) {
        fx.dialogs().handleForm(QStringLiteral("frmExpName"), [](QWidget& names) {
            typeInto(findControl<QLineEdit>(&names, QStringLiteral("txtTable")), QStringLiteral("Kategorien"));
            click(findControl<QPushButton>(&names, QStringLiteral("cmdOK")));
        });
    }
    // The two table exports say nothing on success; an answer queued for them would be left over.
    if (!table)
        fx.dialogs().answerMsgBox(Msg::OK);   // the success
    // The statement selects neither the key nor a category, and takes the category from the
    // parameter Kat. The value is given beside it, as a name and a value, not written into the
    // text.
    const QString sql = QStringLiteral("SELECT Titel, Betrag FROM tblPosten WHERE KatID = :Kat ORDER BY Titel");
    // The rows' statement runs beside the windows at every entry, also where
    // a statement without its table's key (recordset, query) is opened for
    // rows held in memory.
    ExportWatch watch(form, basVelunda::ExportProgress::SetFinishingStarts, db::RowsWaiting::SetReadStarts);
    // One entry is run for each data row. The form is given as the window to hold, where most
    // other tests pass nullptr; the watch made above acts on it while the export runs.
    if (entry == QLatin1String("shown records")) {
        basVelunda::ExportShownRecords(form, fx.db, fx.shownRows());
    } else if (entry == QLatin1String("selection")) {
        SelectionState selection;
        selection.select(QStringLiteral("qryPosten"), {{QStringLiteral("SelectedParameterID"), 1}});
        basVelunda::ExportSelection(form, fx.db, selection);
    } else if (entry == QLatin1String("recordset")) {
        basVelunda::ExportRecordset(form, fx.db, sql, QStringLiteral("Kat"), QStringLiteral("1"), QString(), QString(),
                                    QString(), QString());
    } else if (entry == QLatin1String("query")) {
        basVelunda::ExportQuery(form, fx.db, format, sql, path, QStringLiteral("Kat"), QStringLiteral("1"), QString(),
                                QString(), QString(), QString());
    } else if (entry == QLatin1String("table")) {
        basVelunda::ExportTable(form, fx.db, format, QStringLiteral("tblKat"), path);
    } else {
        basVelunda::ExportWholeTable(form, fx.db, QStringLiteral("tblKat"));
    }
    // First makes sure that no queued answer is left, then that the form was held and the close
    // answered. Those checks return from their own functions when they fail, so the test looks for
    // a failure before it goes on to the file.
    fx.dialogs().verifyDone();
    CheckExportHeld(watch, form, finishes);
    CheckQueryAnswered(watch);
    if (QTest::currentTestFailed())
        return;
    // Written whole. Two categories; the shown rows two, each selection of
    // category 1 three; each after a header.
    const int lines = table || entry == QLatin1String("shown records") ? 3 : 4;
    // Counts with the header for the text and the workbook and without it for the ODBC table,
    // hence lines - 1. For the other formats it is enough here that the file is not empty; their
    // content is the business of roundTrip.
    if (format == exporting::Odbc)
        QCOMPARE(odbcRows(odbcTable, true), qint64(lines - 1));
    else if (format == exporting::Text)
        QCOMPARE(ParseCsv(readText(path)).size(), lines);
    else if (format == exporting::Excel5)
        QCOMPARE(ReadSheet(path).size(), lines);
    else
        QVERIFY(QFileInfo(path).size() > 0);
    QCOMPARE(fx.main->statusBar->currentMessage(), QString());
}

// Four formats with both answers. The database asks about a table inside the file, the others
// about the file itself, and both kinds of question must name the table.
void TestExportTargets::replaceQuestion_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("answer");
    for (const int answer : {int(Msg::Yes), int(Msg::No)}) {
        const char* word = answer == Msg::Yes ? "Yes" : "No";
        QTest::addRow("database, %s", word) << 0 << "Ziel.mdb" << "VelundaExport" << answer;
        QTest::addRow("dBase IV, %s", word) << 1 << "Posten.dbf" << "Posten" << answer;
        QTest::addRow("Excel, %s", word) << 9 << "Mappe.xlsx" << "VelundaExport" << answer;
        QTest::addRow("text, %s", word) << 12 << "Posten.txt" << "Posten" << answer;
    }
}

void TestExportTargets::replaceQuestion()
{
    QFETCH(int, format);
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(int, answer);
    ExportFixture fx;
    const QString path = fx.outPath(file);
    // Sets up what is to be replaced: in the database a table of the same name with one column,
    // Alt, otherwise a file with three letters, which is no table of any format. So the question
    // has to come from the file being there, not from its content.
    if (format == 0) {
        fx.makeTargetDatabase(path);
        db::Database target = db::OpenDatabase(path);
        target.Execute(QStringLiteral("CREATE TABLE VelundaExport (Alt TEXT(10))"));
        target.Close();
    } else {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    // Reads the file in a lambda called on the spot, so that the QFile is closed again before the
    // export opens the same path.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    fx.chooseFormat(format);
    if (format == 0)
        fx.dialogs().answerMsgBox(Msg::No);
    fx.dialogs().chooseFile(path);
    // The answer to the question about replacing. Yes lets the export run, and its success message
    // needs an answer as well; after No there is nothing more to answer.
    fx.dialogs().answerMsgBox(answer);
    if (answer == Msg::Yes)
        fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportShownRecords(nullptr, fx.db, fx.shownRows());

    // After Yes the success message is the last dialog and the question the one before it; after
    // No the question itself is the last.
    const ShownDialog& question = fx.dialogs().shown().at(fx.dialogs().shown().size() - (answer == Msg::Yes ? 2 : 1));
    QCOMPARE(question.text, QStringLiteral("Dieser Tabellenname  (%1 ) existiert bereits. \r"
                                           "Wollen Sie diese Tabelle durch die neue überschreiben ?").arg(table));
    QCOMPARE(question.defaultButton, 2);
    const QByteArray after = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    if (answer == Msg::No) {
        // The database file as a whole may change by being opened, so the old table's column is
        // looked at instead of the bytes. The other files must be the same to the byte.
        if (format == 0) {
            db::Database target = db::OpenDatabase(path);
            QCOMPARE(target.OpenRecordset(QStringLiteral("VelundaExport")).Fields(0).Name(), QStringLiteral("Alt"));
            target.Close();
        } else {
            QCOMPARE(after, before);
        }
    } else {
        // After Yes the new content is checked in full with the functions roundTrip uses, so
        // nothing of the old file may be left in or behind the new table.
        switch (format) {
        case 0: checkDatabase(path, table); break;
        case 9: checkXlsx(path); break;
        case 12: checkCsv(path); break;
        default: checkDbf(path); break;
        }
    }
}

// Exports tables as they are, by name and without a statement: the key column KatID is kept here,
// though the export of shown rows leaves such columns out.
void TestExportTargets::tableExport()
{
    // The whole table, keys included, in a file named after the table's file.
    ExportFixture fx;
    basVelunda::ExportTable(nullptr, fx.db, exporting::Text, QStringLiteral("tblKat"), fx.outPath(QStringLiteral("Kategorien.txt")));
    const QList<QStringList> rows = ParseCsv(readText(fx.outPath(QStringLiteral("Kategorien.txt"))));
    QCOMPARE(rows, (QList<QStringList>{{QStringLiteral("KatID"), QStringLiteral("Kategorie")},
                                       {QStringLiteral("1"), QStringLiteral("Küche")},
                                       {QStringLiteral("2"), QStringLiteral("Keller")}}));
    QVERIFY(fx.dialogs().shown().isEmpty());   // no message on success

    basVelunda::ExportTable(nullptr, fx.db, exporting::DbaseIV, QStringLiteral("tblKat"), fx.outPath(QStringLiteral("Kat.dbf")));
    DBFHandle h = DBFOpen(QFile::encodeName(fx.outPath(QStringLiteral("Kat.dbf"))).constData(), "rb");
    QVERIFY(h);
    QCOMPARE(DBFGetRecordCount(h), 2);
    // Field 1 is the category's name, since the key takes field 0. The bytes are in the ANSI code
    // page and are decoded before the comparison.
    QCOMPARE(AnsiCodePage::Decode(DBFReadStringAttribute(h, 0, 1)), QStringLiteral("Küche"));
    DBFClose(h);
}

void TestExportTargets::tableExportNameDialog()
{
    // Takes the name form through three answers in a row on the same target: a new name, the same
    // name again with the replacing refused, and an empty name.
    ExportFixture fx;
    const QString path = fx.outPath(QStringLiteral("Ziel.mdb"));
    fx.makeTargetDatabase(path);
    // Queues a handler that checks the form's labels and its suggested name before it types. Name
    // and path are captured by value, because the handler runs later, when the export opens the
    // form and the lambda's own parameter is gone.
    auto typeName = [&](const QString& name) {
        fx.dialogs().handleForm(QStringLiteral("frmExpName"), [name, path](QWidget& form) {
            QCOMPARE(findControl<QLabel>(&form, QStringLiteral("lblHinweisZiel"))->text(), QStringLiteral("VELUNDAtblKat ->"));
            QCOMPARE(findControl<QLabel>(&form, QStringLiteral("lblZiel2"))->text(), QStringLiteral("VELUNDA") + path);
            auto* box = findControl<QLineEdit>(&form, QStringLiteral("txtTable"));
            QCOMPARE(box->text(), QStringLiteral("tblKat"));
            typeInto(box, name);
            click(findControl<QPushButton>(&form, QStringLiteral("cmdOK")));
        });
    };
    typeName(QStringLiteral("Kategorien"));
    basVelunda::ExportTable(nullptr, fx.db, exporting::AccessMdb, QStringLiteral("tblKat"), path);
    {
        // The target is opened in a block and closed again before the next export writes to the
        // same file.
        db::Database target = db::OpenDatabase(path);
        QCOMPARE(target.OpenRecordset(QStringLiteral("Kategorien"), db::dbOpenSnapshot).RecordCount(), qint64(2));
        target.Close();
    }
    // The same name again: No keeps the table and says why.
    typeName(QStringLiteral("Kategorien"));
    fx.dialogs().answerMsgBox(Msg::No);
    // Refusing to replace the table is treated as an error, 3010, and reported by a message of its
    // own. So two answers follow here: No to the question, OK to the report.
    TestFixture::expectSkippedError(3010, QStringLiteral("basVelunda::ExportTable"));
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportTable(nullptr, fx.db, exporting::AccessMdb, QStringLiteral("tblKat"), path);
    const QStringList texts = fx.dialogs().texts();
    // The report is the last dialog and the question the one before it.
    QCOMPARE(texts.at(texts.size() - 2), QStringLiteral("Dieser Tabellenname exisitert bereits. \r"
                                                        "Wollen Sie diese Tabelle durch die neue überschreiben ?"));
    QVERIFY(texts.last().startsWith(QStringLiteral("Die folgende Situation ist aufgetreten: 3010 - ")));
    QVERIFY(texts.last().endsWith(QStringLiteral("\rDie Funktion wurde abgebrochen")));
    // An empty name is the same as Abbruch.
    fx.dialogs().handleForm(QStringLiteral("frmExpName"), [](QWidget& form) {
        auto* box = findControl<QLineEdit>(&form, QStringLiteral("txtTable"));
        // Typing an empty text changes nothing in the box, so the suggested name has to be removed
        // with the Delete key, which works because the text is selected.
        typeInto(box, QString());
        pressKey(box, Qt::Key_Delete);
        QCOMPARE(box->text(), QString());
        click(findControl<QPushButton>(&form, QStringLiteral("cmdOK")));
    });
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportTable(nullptr, fx.db, exporting::AccessMdb, QStringLiteral("tblKat"), path);
    // Ends with a plain message and without an error; no expected error is announced for this
    // part.
    QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Es wurde kein Exportziel angegeben.\rExport wird abgebrochen."));
}

// The table name dialog answers with the name typed, and with nothing after
// "&Abbruch" or its window's button, whatever was typed.
void TestExportTargets::nameDialogAnswers()
{
    ExportFixture fx;
    // Cases of what is typed, how the dialog is ended and what it answers. The name typed is the
    // same for three of them, so the difference comes from the way of ending alone.
    const struct {
        const char* typed;
        const char* ending;
        const char* answer;
    } cases[] = {
        {"Kategorien", "ok", "Kategorien"},
        {"Kategorien", "cancel", ""},
        {"Kategorien", "close", ""},
        {"", "ok", ""},
    };
    for (const auto& c : cases) {
        // The handler may take the case by reference, since AskName runs the dialog and returns
        // within the same turn of the loop.
        fx.dialogs().handleForm(QStringLiteral("frmExpName"), [&](QWidget& form) {
            auto* box = findControl<QLineEdit>(&form, QStringLiteral("txtTable"));
            QCOMPARE(box->text(), QStringLiteral("tblKat"));
            typeInto(box, QString::fromUtf8(c.typed));
            if (!*c.typed)
                pressKey(box, Qt::Key_Delete);   // the text typed over is selected
            if (qstrcmp(c.ending, "close") == 0)
                form.close();
            else
                click(findControl<QPushButton>(&form, qstrcmp(c.ending, "ok") == 0 ? QStringLiteral("cmdOK")
                                                                                     : QStringLiteral("cmdCancel")));
        });
        auto* form = new frmExpName();
        // Loaded first and then given its suggested name, in the order the test needs for the
        // handler to find "tblKat" in the box.
        form->Load();
        form->txtTable->setText(QStringLiteral("tblKat"));
        QCOMPARE(form->AskName(), QString::fromUtf8(c.answer));
        // Makes sure the handler did run. A dialog that never opened would answer with an empty
        // name as well, and two of the cases could pass without being tried.
        fx.dialogs().verifyDone();
    }
}

// Choose returns the number of the row in the list, which is the format's number, or -1 when the
// dialog was cancelled. The three uses build on each other: the second expects the row chosen in
// the first.
void TestExportTargets::formatDialog()
{
    ExportFixture fx;
    fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Velunda Export"));
        QCOMPARE(findControl<QLabel>(&form, QStringLiteral("lblDatenquelle"))->text(), QStringLiteral("Wählen Sie das Datenformat:"));
        auto* list = findControl<QListWidget>(&form, QStringLiteral("lstTypes"));
        QCOMPARE(list->count(), 14);
        QCOMPARE(list->item(12)->text(), QStringLiteral("Text"));
        doubleClickCell(list, 12);
    });
    QCOMPARE(frmDataType::Choose(QStringLiteral("Velunda Export")), 12);
    // The next use starts on the format chosen last; Esc cancels.
    fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& form) {
        auto* list = findControl<QListWidget>(&form, QStringLiteral("lstTypes"));
        QCOMPARE(list->currentRow(), 12);
        pressKey(list, Qt::Key_Escape);
    });
    QCOMPARE(frmDataType::Choose(QStringLiteral("Velunda Export")), -1);
    // Closed by the window's button: cancelled, and the dialog is kept.
    frmDataType* kept = &frmDataType::Instance();
    fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& form) { form.close(); });
    QCOMPARE(frmDataType::Choose(QStringLiteral("Velunda Export")), -1);
    QCOMPARE(&frmDataType::Instance(), kept);
}

// Formats that are offered in the list but have no writer. One more of them needs just another row
// here.
void TestExportTargets::unwritableFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("Btrieve") << 8;
}

void TestExportTargets::unwritableFormats()
{
    QFETCH(int, format);
    ExportFixture fx;
    fx.chooseFormat(format);
    // One answer, for the message that the format cannot be written. No file is queued, since the
    // export must stop before it asks for a target.
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportShownRecords(nullptr, fx.db, fx.shownRows());
    QCOMPARE(fx.dialogs().texts().last(), exporting::NotWritableText(format));
    // The message is the program's own function's text, so comparing with it proves little by
    // itself; that it names the format's caption is checked as well.
    QVERIFY(exporting::NotWritableText(format).contains(exporting::FormatCaptions().at(format)));
    QVERIFY(QDir(fx.out.path()).isEmpty());
}

void TestExportTargets::unexpectedStatement()
{
    ExportFixture fx;
    // An empty statement and one that would change data. Both must be refused by their form, with
    // a message that quotes the first 20 characters: "DELETE FROM tblPoste" for the second.
    for (const QString& sql : {QString(), QStringLiteral("DELETE FROM tblPosten WHERE 1 = 1;")}) {
        fx.chooseFormat(exporting::Text);
        fx.dialogs().chooseFile(fx.outPath(QStringLiteral("x.txt")));
        fx.dialogs().answerMsgBox(Msg::OK);
        basVelunda::ExportRecordset(nullptr, fx.db, sql, QString(), QString(), QString(), QString(), QString(), QString());
        QCOMPARE(fx.dialogs().texts().last(),
                 QStringLiteral("Unerwartete Query-Struktur : %1\rFunktion wird abgebrochen.").arg(sql.left(20)));
    }
    // All four entries are still there, so the refused statement was not run, and no file was
    // begun either.
    QCOMPARE(fx.db.OpenRecordset(QStringLiteral("tblPosten"), db::dbOpenSnapshot).RecordCount(), qint64(4));
    QVERIFY(!QFileInfo::exists(fx.outPath(QStringLiteral("x.txt"))));
}

void TestExportTargets::fieldTypeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    // The numbers without a name are tried too: the gaps at 9, 13 and 14, the values just outside
    // the range, 0 and 16, and two negative ones. They must yield an empty name.
    const QList<QPair<int, QString>> table = {
        {1, "dbBoolean"}, {2, "dbByte"}, {3, "dbInteger"}, {4, "dbLong"}, {5, "dbCurrency"}, {6, "dbSingle"},
        {7, "dbDouble"}, {8, "dbDate"}, {10, "dbText"}, {11, "dbLongBinary"}, {12, "dbMemo"}, {15, "dbGUID"},
        {0, ""}, {9, ""}, {13, ""}, {14, ""}, {16, ""}, {-1, ""}, {-10, ""}};
    for (const auto& [type, name] : table)
        QTest::addRow("%d", type) << type << name;
}

void TestExportTargets::fieldTypeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    // The type number is passed as 16 bits, as the function takes it. The second comparison makes
    // sure that the narrowing kept the value, so the name belongs to the number the row is named
    // after.
    const qint16 t = qint16(type);
    QCOMPARE(basVelunda::GetFieldTypeName(t), name);
    QCOMPARE(int(t), type);
}
