#include "ExchangeFixture.h"
#include "BoundedChild.h"
#include "ImportValues.h"
#include "SourceFiles.h"

#include "exchange/ImportSource.h"
#include "exchange/OlderImport.h"
#include "exchange/SchemaFile.h"
#include "exchange/SchemaRun.h"
#include "exchange/SourceReader.h"
#include "exchange/SourceTypes.h"
#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"
#include "platform/schema/Schema.h"
#include "services/export/Export.h"
#include "services/export/ExportSource.h"
#include "services/export/ExportTargets.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QtEndian>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <shapefil.h>
#include <sqlite3.h>
#include <sys/resource.h>
extern "C" {
#include <paradox.h>
}

using namespace exchange;

namespace {

// A schema of one text table of the source folder into a target table.
void SaveTextSchema(const ExchangeFixture& fx, const QString& file, const QString& target,
                    const QList<FieldPair>& pairs)
{
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), TextType}, target, QStringLiteral("Haushaltsbuch"),
                            file, pairs));
}

// The protocol's lines after the count line of its first block.
QStringList ProtocolNotes(const RunResult& result)
{
    QStringList lines = result.protocol.split(QStringLiteral("\r\n"));
    lines = lines.mid(3);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The table a round trip starts from and the one it ends in, of the same
// columns, in the test's copy of the program database.
const char* RoundTripColumns = "(Nr LONG INTEGER, Titel TEXT(50), Notiz MEMO TEXT, Betrag CURRENCY, Datum DATE TEXT, "
                               "Erledigt YESNO INTEGER, Menge DOUBLE)";
const QStringList RoundTripFields{"Nr", "Titel", "Notiz", "Betrag", "Datum", "Erledigt", "Menge"};

void MakeRoundTripTables(const ExchangeFixture& fx, const QStringList& rows)
{
    db::Database db = fx.database();
    db.Execute(QStringLiteral("CREATE TABLE tblHin ") + QLatin1String(RoundTripColumns));
    db.Execute(QStringLiteral("CREATE TABLE tblZurueck ") + QLatin1String(RoundTripColumns));
    for (const QString& row : rows)
        db.Execute(QStringLiteral("INSERT INTO tblHin VALUES (") + row + QLatin1Char(')'));
}

struct Exported {
    QString type;     // the import's source type
    QString opened;   // the folder or file the import opens
    QString table;    // the table's name there
    QString file;     // the file written
};

// tblHin written in the format as the export writes it (the rows as the
// program reads them), and where the import finds it again.
Exported ExportRoundTrip(const ExchangeFixture& fx, int format, exporting::WriteNotes* notes = nullptr)
{
    const QString folder = fx.sourceFolder() + QStringLiteral("/format%1").arg(format);
    QDir().mkpath(folder);
    exporting::Target target{format, folder + QStringLiteral("/hin"), QStringLiteral("hin")};
    Exported e;
    switch (format) {
    case exporting::Paradox4: e = {QStringLiteral("Paradox 4.X;"), folder, QStringLiteral("hin.db")}; break;
    case exporting::Excel5:
        target.table = QStringLiteral("Hin");
        e = {ExcelFileType, folder + QStringLiteral("/hin.xlsx"), QStringLiteral("Hin")};
        break;
    case exporting::Text: e = {TextType, folder, QStringLiteral("hin.txt")}; break;
    default: e = {QStringLiteral("Dbase IV;"), folder, QStringLiteral("hin.dbf")}; break;
    }
    e.file = exporting::FileWritten(target);
    db::Database db = fx.database();
    const db::Recordset shown = db.OpenRecordset(QStringLiteral("SELECT * FROM tblHin ORDER BY Nr"), db::dbOpenSnapshot);
    exporting::WriteTarget(target, exporting::RowsOf(db, shown, false), [](const QString&) { return true; }, notes);
    return e;
}

// The exported rows imported into tblZurueck through a schema run.
RunResult ImportRoundTrip(const ExchangeFixture& fx, const Exported& e, const QStringList& sourceFields = RoundTripFields)
{
    QList<FieldPair> pairs;
    for (int i = 0; i < RoundTripFields.size(); ++i)
        pairs << FieldPair(RoundTripFields.at(i), sourceFields.at(i));
    const QString schema = fx.programFolder() + QStringLiteral("/rund.scm");
    QFile::remove(schema);
    if (!SaveSchemaTable(schema, {e.opened, e.type}, QStringLiteral("tblZurueck"), QStringLiteral("Test"), e.table, pairs))
        return {};
    return RunSchemaImport(fx.database(), schema, false);
}

// Each row of the table as text, null as "<null>", in the order of Nr.
QStringList TableRows(const ExchangeFixture& fx, const QString& table)
{
    QStringList rows;
    db::Database db = fx.database();
    db::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Nr, quote(Titel), quote(Notiz), quote(Betrag), quote(Datum), "
                                                       "quote(Erledigt), quote(Menge) FROM %1 ORDER BY Nr").arg(table),
                                        db::dbOpenSnapshot);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs.FieldCount(); ++i)
            row << rs.value(i).toString();
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

// The exported file as readers independent of the program's see it
// (tests/export/read_back.py: Python's csv and openpyxl modules and a dBase
// reader of its own; pxlib for Paradox): each row's values as text, Null as
// a null string.
QList<QStringList> ReadIndependently(int format, const QString& file)
{
    QList<QStringList> rows;
    if (format == exporting::Paradox4) {
        pxdoc_t* doc = PX_new();
        if (PX_open_file(doc, QFile::encodeName(file).constData()) != 0)
            return rows;
        PX_set_targetencoding(doc, "UTF-8");
        pxfield_t* fields = PX_get_fields(doc);
        QByteArray record(PX_get_recordsize(doc), '\0');
        for (int r = 0; r < PX_get_num_records(doc); ++r) {
            PX_get_record(doc, r, record.data());
            char* at = record.data();
            QStringList row;
            for (int i = 0; i < PX_get_num_fields(doc); ++i) {
                QString value;
                // A field of zero bytes is empty (pxlib's own test of a short field reads past it).
                if (std::all_of(at, at + fields[i].px_flen, [](char b) { return b == 0; })) {
                } else if (fields[i].px_ftype == pxfAlpha) {
                    char* text = nullptr;
                    if (PX_get_data_alpha(doc, at, fields[i].px_flen, &text) > 0) {
                        value = QString::fromUtf8(text);
                        doc->free(doc, text);
                    }
                } else if (fields[i].px_ftype == pxfDate) {
                    long day = 0;
                    if (PX_get_data_long(doc, at, fields[i].px_flen, &day) > 0) {
                        char* text = PX_date2string(doc, day, "Y-m-d");
                        value = QString::fromLatin1(text);
                        doc->free(doc, text);
                    }
                } else {
                    double number = 0;
                    if (PX_get_data_double(doc, at, fields[i].px_flen, &number) > 0)
                        value = QString::number(number);
                }
                row << value;
                at += fields[i].px_flen;
            }
            rows << row;
        }
        PX_close(doc);
        PX_delete(doc);
        return rows;
    }
    const QString kind = format == exporting::Text ? QStringLiteral("csv") : format == exporting::Excel5 ? QStringLiteral("xlsx") : QStringLiteral("dbf");
    QProcess python;
    if (!RunBounded(python, QStringLiteral("/usr/bin/python3"), {QStringLiteral(VELUNDA_EXPORT_READER), kind, file})
        || python.exitCode() != 0) {
        qInfo().noquote() << "read_back.py failed:" << python.readAllStandardError();
        return rows;
    }
    const QJsonObject json = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    for (const QJsonValue& r : json.value(QStringLiteral("rows")).toArray()) {
        QStringList row;
        for (const QJsonValue& v : r.toArray())
            row << (v.isNull() ? QString() : v.toString());
        rows << row;
    }
    return rows;
}

} // namespace

// Amounts and dates as a German household writes them go into number and
// date fields as numbers and dates; a value that is neither refuses its row.
void TestImportValues::germanNumbersAndDates()
{
    ExchangeFixture fx;
    fx.writeFile(QStringLiteral("belege.csv"),
                 "Betrag;Datum;Konto;Wer\r\n"
                 "1234,56;29.02.2024;1;Bäcker\r\n"
                 "-0,01;1.3.2024;;Bank\r\n"
                 "1.234,50;2024-03-02;2;Händler\r\n"
                 "12.50;03.03.2024;1;Export\r\n"
                 "1,2,3;04.03.2024;1;Kaputt\r\n"
                 "5,00;31.02.2024;1;Kein Tag\r\n"
                 "7,00;05.03.2024;1,5;Halbes Konto\r\n"
                 " 2.000 € ;06.03.2024;1;Euro\r\n");
    SaveTextSchema(fx, QStringLiteral("belege.csv"), QStringLiteral("tblBeleg"),
                   {{"Betrag", "Betrag"}, {"Belegdatum", "Datum"}, {"KontoID", "Konto"}, {"VonAn", "Wer"}});
    const qint64 before = fx.count(QStringLiteral("tblBeleg"));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(result.protocol.split(QStringLiteral("\r\n")).at(2), QStringLiteral("  Anzahl importierter Datensätze:   5 "));
    QCOMPARE(ProtocolNotes(result),
             (QStringList{QStringLiteral("  Datensatz 5 abgewiesen: „1,2,3“ im Feld „Betrag“ ist keine Zahl."),
                          QStringLiteral("  Datensatz 6 abgewiesen: „31.02.2024“ im Feld „Belegdatum“ ist kein gültiges Datum."),
                          QStringLiteral("  Datensatz 7 abgewiesen: „1,5“ im Feld „KontoID“ ist keine ganze Zahl.")}));
    QCOMPARE(result.rejectedRows, 3);
    QCOMPARE(fx.count(QStringLiteral("tblBeleg")), before + 5);
    const QString mine = QStringLiteral(" FROM tblBeleg WHERE BelegID > (SELECT COALESCE(MAX(BelegID), 0) - 5 FROM tblBeleg)");
    QCOMPARE(fx.scalar(QStringLiteral("SELECT ROUND(SUM(Betrag), 2)") + mine).toDouble(), 4481.55);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*)") + mine + QStringLiteral(" AND typeof(Betrag) NOT IN ('real', 'integer')")).toInt(), 0);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(Belegdatum, ' ')") + mine).toString(),
             QStringLiteral("2024-02-29 2024-03-01 2024-03-02 2024-03-03 2024-03-06"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*)") + mine + QStringLiteral(" AND KontoID IS NULL")).toInt(), 1);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT typeof(KontoID)") + mine + QStringLiteral(" AND VonAn = 'Händler'")).toString(),
             QStringLiteral("integer"));
}

namespace {

// One depot table of three rows in a file of the reader's kind ("text",
// "xlsx", "dbf"), every value a text (dBase: a character field; the Yes/No
// a logical one, "" written as unknown); the schema that maps it into
// tblDepot. The titles are "Posten 1" to "Posten 3".
void WriteDepotSource(const ExchangeFixture& fx, const QString& reader, const QStringList& counts, const QStringList& prices,
                      const QStringList& inDepot)
{
    const QStringList names{"Titel", "Anzahl", "Preis", "ImDepot"};
    SchemaHeader header{fx.sourceFolder(), TextType};
    QString table;
    if (reader == QLatin1String("text")) {
        QByteArray text = names.join(QLatin1Char(';')).toUtf8() + "\r\n";
        for (int r = 0; r < counts.size(); ++r)
            text += QStringLiteral("Posten %1;%2;%3;%4\r\n").arg(r + 1).arg(counts.at(r), prices.at(r), inDepot.at(r)).toUtf8();
        fx.writeFile(QStringLiteral("depot.csv"), text);
        table = QStringLiteral("depot.csv");
    } else if (reader == QLatin1String("xlsx")) {
        Sheet sheet{{names.at(0), names.at(1), names.at(2), names.at(3)}};
        for (int r = 0; r < counts.size(); ++r)
            sheet << QVariantList{QStringLiteral("Posten %1").arg(r + 1), counts.at(r), prices.at(r),
                                  inDepot.at(r).isEmpty() ? QVariant() : QVariant(inDepot.at(r))};
        const QString book = fx.sourceFolder() + QStringLiteral("/depot.xlsx");
        QVERIFY(WriteXlsx(book, {{QStringLiteral("Depot"), sheet}}));
        header = {book, ExcelFileType};
        table = QStringLiteral("Depot");
    } else {
        DBFHandle h = DBFCreateEx(QFile::encodeName(fx.sourceFolder() + QStringLiteral("/depot.dbf")).constData(), "LDID/3");
        QVERIFY(h);
        QCOMPARE(DBFAddField(h, "TITEL", FTString, 20, 0), 0);
        QCOMPARE(DBFAddField(h, "ANZAHL", FTString, 12, 0), 1);
        QCOMPARE(DBFAddField(h, "PREIS", FTString, 12, 0), 2);
        QCOMPARE(DBFAddNativeFieldType(h, "IMDEPOT", 'L', 1, 0), 3);
        for (int r = 0; r < counts.size(); ++r) {
            QVERIFY(DBFWriteStringAttribute(h, r, 0, QStringLiteral("Posten %1").arg(r + 1).toLatin1().constData()));
            QVERIFY(DBFWriteStringAttribute(h, r, 1, counts.at(r).toLatin1().constData()));
            QVERIFY(DBFWriteStringAttribute(h, r, 2, prices.at(r).toLatin1().constData()));
            if (inDepot.at(r).isEmpty())
                QVERIFY(DBFWriteNULLAttribute(h, r, 3));
            else
                QVERIFY(DBFWriteLogicalAttribute(h, r, 3, inDepot.at(r) == QLatin1String("Ja") ? 'T' : 'F'));
        }
        DBFClose(h);
        header = {fx.sourceFolder(), QStringLiteral("Dbase IV;")};
        table = QStringLiteral("depot.dbf");
    }
    const bool dbf = reader == QLatin1String("dbf");
    QList<FieldPair> pairs;
    const QStringList targets{"Titel", "Anzahl", "KaufPreis", "ImDepot"};
    for (int i = 0; i < names.size(); ++i)
        pairs << FieldPair(targets.at(i), dbf ? names.at(i).toUpper() : names.at(i));
    QVERIFY(SaveSchemaTable(fx.schemaPath(), header, QStringLiteral("tblDepot"), QStringLiteral("Depot"), table, pairs));
}

// The imported depot rows' values of the field, as the database gives them back.
QString StoredDepot(const ExchangeFixture& fx, const QString& field)
{
    return fx.scalar(QStringLiteral("SELECT group_concat(%1, '|') FROM (SELECT %1 FROM tblDepot WHERE Titel LIKE 'Posten %' "
                                    "ORDER BY DepotID)").arg(field)).toString();
}

} // namespace

void TestImportValues::numbersReadByColumn_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QStringList>("counts");   // the texts of the column Anzahl
    QTest::addColumn<QString>("stored");       // as stored, "|" between the rows
    QTest::addColumn<QString>("note");         // the protocol's line on the column, "" for none

    struct Case {
        const char* name;
        QStringList counts;
        QString stored;
        QString note;
    };
    const QString named = QStringLiteral("  Im Feld „Anzahl“ wurde der Punkt als Tausendertrennzeichen gelesen, z. B. „%1“ → %2.");
    const QList<Case> cases{
        {"a leading 0 decides for the point", {"0.125", "12.125", "-1.500"}, "0.125|12.125|-1.5", ""},
        {"one, two or four decimals decide for the point", {"1.5", "12.125", "1.2345"}, "1.5|12.125|1.2345", ""},
        {"doubtful values before the one that decides", {"1.234", "12.125", "0.5"}, "1.234|12.125|0.5", ""},
        {"a decimal comma decides for German", {"1.234", "0,5", "2.500"}, "1234.0|0.5|2500.0", ""},
        {"only doubtful values: German, named", {"1.234", "12.125", "-1.500"}, "1234.0|12125.0|-1500.0", named.arg("1.234", "1234")},
        {"both kinds: doubtful ones German, named", {"1,5", "2.50", "1.000"}, "1.5|2.5|1000.0", named.arg("1.000", "1000")},
        {"German and export numbers as before", {"1.234,50", "-0,01", "1234.56"}, "1234.5|-0.01|1234.56", ""},
    };
    for (const char* reader : {"text", "xlsx", "dbf"}) {
        for (const Case& c : cases)
            QTest::addRow("%s: %s", reader, c.name) << QString::fromLatin1(reader) << c.counts << c.stored << c.note;
    }
}

// A column of numbers is read one way for all its values, chosen by the
// values that leave no doubt; where only doubtful ones are there, the
// German reading is named in the protocol. An empty Yes/No takes the
// field's default (No). The same through the text, .xlsx and dBase readers.
void TestImportValues::numbersReadByColumn()
{
    QFETCH(QString, reader);
    QFETCH(QStringList, counts);
    QFETCH(QString, stored);
    QFETCH(QString, note);
    ExchangeFixture fx;
    WriteDepotSource(fx, reader, counts, {"1.5", "1.25", "2"}, {"", "Ja", "Nein"});
    if (QTest::currentTestFailed())
        return;
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(ProtocolNotes(result), note.isEmpty() ? QStringList() : QStringList{note});
    QCOMPARE(result.protocol.split(QStringLiteral("\r\n")).at(2), QStringLiteral("  Anzahl importierter Datensätze:   3 "));
    QCOMPARE(StoredDepot(fx, QStringLiteral("Anzahl")), stored);
    QCOMPARE(StoredDepot(fx, QStringLiteral("KaufPreis")), QStringLiteral("1.5|1.25|2"));
    QCOMPARE(StoredDepot(fx, QStringLiteral("ImDepot")), QStringLiteral("0|-1|0"));
}

void TestImportValues::refusalsInGerman_data()
{
    QTest::addColumn<QByteArray>("second");   // the second row; the first is "Eins;E;1;;Anna;Alt"
    QTest::addColumn<QString>("reason");
    QTest::newRow("required field empty") << QByteArray(";Z;1;;Bert;Bau") << "Das Feld „Name“ darf nicht leer sein.";
    QTest::newRow("value twice") << QByteArray("Zwei;E;1;;Bert;Bau")
                                 << "Den Wert im Feld „Kurz“ gibt es schon; er darf nur einmal vorkommen.";
    QTest::newRow("pair of values twice") << QByteArray("Zwei;Z;1;;Anna;Alt")
                                          << "Diese Werte der Felder „Vorname“ und „Nachname“ gibt es schon zusammen; "
                                             "sie dürfen nur einmal vorkommen.";
    QTest::newRow("rule of the table") << QByteArray("Zwei;Z;-1;;Bert;Bau")
                                       << "Der Wert im Feld „Menge“ ist nach den Regeln der Tabelle „tblRegeln“ nicht zulässig.";
    QTest::newRow("reference to nothing") << QByteArray("Zwei;Z;1;999999;Bert;Bau")
                                          << "Zum Wert im Feld „AdressID“ gibt es keinen Datensatz in der Tabelle „tblAdress“.";
    QTest::newRow("text longer than its field") << QByteArray("Zwei;Z;1;;Bert;Bartholomäus-Schmidtke")
                                                << "„Bartholomäus-Schmidtke“ im Feld „Nachname“ ist länger als 20 Zeichen.";
    QTest::newRow("text longer than a short field") << QByteArray("Zwei;Zwölf Zeichen;1;;Bert;Bau")
                                                    << "„Zwölf Zeichen“ im Feld „Kurz“ ist länger als 10 Zeichen.";
    QTest::newRow("long text, shown cut")
        << QByteArray("Zwei;Z;1;;") + QByteArray("Sehr lange Vornamen ").repeated(4) + ";Bau"
        << "„Sehr lange Vornamen Sehr lange Vornamen Sehr lange Vornamen Sehr…“ im Feld „Vorname“ ist länger als 20 Zeichen.";
    // A value is shown by its first 64 characters, never half of one.
    const QByteArray laugh("\xf0\x9f\x98\x80");
    const QString laughs = QStringLiteral("\U0001F600");
    QTest::newRow("long text beyond the first plane, shown cut")
        << QByteArray("Zwei;Z;1;;k") + laugh.repeated(199) + ";Bau"
        << "„k" + laughs.repeated(63) + "…“ im Feld „Vorname“ ist länger als 20 Zeichen.";
    QTest::newRow("text beyond the first plane of 64 characters, shown whole")
        << QByteArray("Zwei;Z;1;;") + laugh.repeated(64) + ";Bau"
        << "„" + laughs.repeated(64) + "“ im Feld „Vorname“ ist länger als 20 Zeichen.";
    QTest::newRow("no number, beyond the first plane, shown cut")
        << QByteArray("Zwei;Z;k") + laugh.repeated(199) + ";;Bert;Bau"
        << "„k" + laughs.repeated(63) + "…“ im Feld „Menge“ ist keine Zahl.";
    QTest::newRow("text as long as its field") << QByteArray("Zwei;Zehn Zeich;1;;Bert;Bau") << "";
    QTest::newRow("characters beyond the first plane count once") << QByteArray("Zwei;\xf0\x9f\x8d\x8e" "Apfelkor" "\xf0\x9f\x8d\x8f;1;;Bert;Bau")
                                                                  << "";
    QTest::newRow("long text into a memo field") << QByteArray("Zwei;Z;1;;Bert;Bau;") + QByteArray("Notiz ").repeated(2000) + "Ende" << "";
}

// A row the table's rules refuse is named in German, with its field; a
// text longer than its field is refused as a value that is no number is.
// (An empty reason: the row is stored.)
void TestImportValues::refusalsInGerman()
{
    QFETCH(QByteArray, second);
    QFETCH(QString, reason);
    ExchangeFixture fx;
    fx.database().Execute(QStringLiteral(
        "CREATE TABLE tblRegeln (RegelID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT(50) NOT NULL, Kurz TEXT(10) UNIQUE, "
        "Menge DOUBLE CHECK (Menge >= 0), AdressID LONG INTEGER REFERENCES tblAdress (AdressID), Vorname TEXT(20), "
        "Nachname TEXT(20), Notiz MEMO TEXT, UNIQUE (Vorname, Nachname))"));
    fx.writeFile(QStringLiteral("regeln.csv"), "Name;Kurz;Menge;Adresse;Vorname;Nachname;Notiz\r\nEins;E;1;;Anna;Alt;\r\n" + second + "\r\n");
    SaveTextSchema(fx, QStringLiteral("regeln.csv"), QStringLiteral("tblRegeln"),
                   {{"Name", "Name"}, {"Kurz", "Kurz"}, {"Menge", "Menge"}, {"AdressID", "Adresse"}, {"Vorname", "Vorname"},
                    {"Nachname", "Nachname"}, {"Notiz", "Notiz"}});
    for (const bool testRun : {true, false}) {
        const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), testRun);
        QVERIFY2(result.done, qPrintable(result.message));
        QCOMPARE(ProtocolNotes(result), reason.isEmpty() ? QStringList() : QStringList{QStringLiteral("  Datensatz 2 abgewiesen: ") + reason});
        QVERIFY(result.protocol.isValidUtf16());
    }
    QCOMPARE(fx.count(QStringLiteral("tblRegeln")), qint64(reason.isEmpty() ? 2 : 1));
    if (reason.isEmpty()) {
        const QStringList values = QString::fromUtf8(second).split(QLatin1Char(';'));
        QCOMPARE(fx.scalar(QStringLiteral("SELECT Kurz FROM tblRegeln WHERE Name = 'Zwei'")).toString(), values.at(1));
        QCOMPARE(fx.scalar(QStringLiteral("SELECT Notiz FROM tblRegeln WHERE Name = 'Zwei'")).toString(), values.value(6));
    }
}

namespace {

struct HostileValue {
    QString field;    // of tblWerte
    QVariant value;   // a text, or a workbook's cell, or a dBase number field's text
    QString stored;   // quote() of the value stored, or "" when refused
    QString reason;   // of the refusal
};

const QString TooLarge = QStringLiteral("„%1“ ist zu groß für das Feld „%2“.");
const QString OutsideRange = QStringLiteral("„%1“ liegt außerhalb des Bereichs des Feldes „%2“.");
const QString NotWhole = QStringLiteral("„%1“ im Feld „%2“ ist keine ganze Zahl.");
const QString NoNumber = QStringLiteral("„%1“ im Feld „%2“ ist keine Zahl.");
const QString NoDate = QStringLiteral("„%1“ im Feld „%2“ ist kein gültiges Datum.");
const QString TooLong = QStringLiteral("„%1“ im Feld „%2“ ist länger als 10 Zeichen.");

// Adds the cases of one field to a list: refused (shown as the value's
// text, or as given) or stored (as quote() gives it back).
struct HostileCases {
    QList<HostileValue> cases;
    void refused(const QString& field, const QVariant& value, const QString& reason, const QString& shown = {})
    {
        cases.append({field, value, QString(), reason.arg(shown.isEmpty() ? value.toString() : shown, field)});
    }
    void stored(const QString& field, const QVariant& value, const QString& quoted)
    {
        cases.append({field, value, quoted, QString()});
    }
};

QList<HostileValue> HostileValues()
{
    HostileCases c;
    const QString digits = QStringLiteral("1") + QString(309, QLatin1Char('0'));
    const QString shownDigits = digits.left(64) + QStringLiteral("…");
    // whole numbers: beyond the largest double, beyond the field, below the
    // smallest double, no number; the same way into each size
    for (const char* value : {"1E400", "1e309", "1.8e308", "1e+99999"})
        c.refused(QStringLiteral("Lang"), QString::fromLatin1(value), TooLarge);
    for (const char* value : {"-1e999", "-1.8e308"})
        c.refused(QStringLiteral("Lang"), QString::fromLatin1(value), OutsideRange);
    c.refused(QStringLiteral("Lang"), QStringLiteral("-") + digits, OutsideRange, QStringLiteral("-") + digits.left(63) + QStringLiteral("…"));
    for (const char* value : {"-1e-999", "1,5e-999", "1E-3", "0,001"})
        c.refused(QStringLiteral("Lang"), QString::fromLatin1(value), NotWhole);
    for (const char* value : {"NaN", "inf", "-Infinity", "1e", "0x10", "1e999e1"})
        c.refused(QStringLiteral("Lang"), QString::fromLatin1(value), NoNumber);
    for (const QString& field : {QStringLiteral("Klein"), QStringLiteral("Kurz"), QStringLiteral("Lang")}) {
        for (const char* value : {"1e999", "1.5e999"})
            c.refused(field, QString::fromLatin1(value), TooLarge);
        c.refused(field, digits, TooLarge, shownDigits);
        for (const char* value : {"1e-999", "1.5e-999"})
            c.refused(field, QString::fromLatin1(value), NotWhole);
        c.stored(field, QStringLiteral("0e999"), QStringLiteral("0"));
    }
    c.refused(QStringLiteral("Klein"), QStringLiteral("256"), TooLarge);
    c.refused(QStringLiteral("Klein"), QStringLiteral("-1"), OutsideRange);
    c.refused(QStringLiteral("Klein"), QStringLiteral("-1,5e3"), OutsideRange);
    c.refused(QStringLiteral("Kurz"), QStringLiteral("32768"), TooLarge);
    c.refused(QStringLiteral("Kurz"), QStringLiteral("-32769"), OutsideRange);
    c.refused(QStringLiteral("Kurz"), QStringLiteral("-3,3e4"), OutsideRange);
    c.refused(QStringLiteral("Lang"), QStringLiteral("2147483648"), TooLarge);
    c.refused(QStringLiteral("Lang"), QStringLiteral("-2147483649"), OutsideRange);
    c.refused(QStringLiteral("Lang"), QStringLiteral("123456789012345678901234"), TooLarge);
    c.stored(QStringLiteral("Lang"), QStringLiteral("2e9"), QStringLiteral("2000000000"));
    c.stored(QStringLiteral("Lang"), QStringLiteral("-2147483648"), QStringLiteral("-2147483648"));
    c.stored(QStringLiteral("Klein"), QStringLiteral("2.55E2"), QStringLiteral("255"));
    c.stored(QStringLiteral("Kurz"), QStringLiteral("-32768"), QStringLiteral("-32768"));
    // numbers with decimals: beyond the field; below the smallest double,
    // stored as 0
    for (const char* value : {"-1e999", "-1.5e999"})
        c.refused(QStringLiteral("Doppelt"), QString::fromLatin1(value), OutsideRange);
    for (const char* value : {"1E400", "1e+99999"})
        c.refused(QStringLiteral("Doppelt"), QString::fromLatin1(value), TooLarge);
    for (const char* value : {"inf", "-Infinity", "1e"})
        c.refused(QStringLiteral("Doppelt"), QString::fromLatin1(value), NoNumber);
    c.stored(QStringLiteral("Doppelt"), QStringLiteral("-1,5e-999"), QStringLiteral("0.0"));
    for (const QString& field : {QStringLiteral("Betrag"), QStringLiteral("Einfach"), QStringLiteral("Doppelt")}) {
        for (const char* value : {"1e999", "1.5e999", "1.8e308"})
            c.refused(field, QString::fromLatin1(value), TooLarge);
        c.refused(field, QStringLiteral("-1.8e308"), OutsideRange);
        c.refused(field, digits, TooLarge, shownDigits);
        c.refused(field, QStringLiteral("NaN"), NoNumber);
        const QString zero = field == QLatin1String("Doppelt") ? QStringLiteral("0.0") : QStringLiteral("0");
        for (const char* value : {"1e-999", "1.5e-999"})
            c.stored(field, QString::fromLatin1(value), zero);
    }
    c.refused(QStringLiteral("Betrag"), QStringLiteral("1e15"), TooLarge);
    c.refused(QStringLiteral("Betrag"), QStringLiteral("-1e15"), OutsideRange);
    c.refused(QStringLiteral("Einfach"), QStringLiteral("3.5e38"), TooLarge);
    c.refused(QStringLiteral("Einfach"), QStringLiteral("-3.5e38"), OutsideRange);
    // the Currency field's own bounds, read in decimal; the double next to
    // them inside the range is stored
    for (const char* value : {"922337203685477.5807", "922337203685477,5807", "922.337.203.685.477,5807", "922337203685477.58074"})
        c.stored(QStringLiteral("Betrag"), QString::fromLatin1(value), QStringLiteral("9.22337203685477500028e+14"));
    for (const char* value : {"-922337203685477.5808", "-922337203685477,5808"})
        c.stored(QStringLiteral("Betrag"), QString::fromLatin1(value), QStringLiteral("-9.22337203685477500028e+14"));
    c.stored(QStringLiteral("Betrag"), QStringLiteral("922337203685477.49"), QStringLiteral("9.22337203685477500028e+14"));
    for (const char* value : {"922337203685477.5808", "922337203685477,58075", "9223372036854775808"})
        c.refused(QStringLiteral("Betrag"), QString::fromLatin1(value), TooLarge);
    c.refused(QStringLiteral("Betrag"), QStringLiteral("-922337203685477.5809"), OutsideRange);
    // below the smallest single: 0, as below the smallest double in a double
    for (const char* value : {"1e-300", "-1e-300", "1e-46", "1,0e-300"})
        c.stored(QStringLiteral("Einfach"), QString::fromLatin1(value), QStringLiteral("0"));
    c.stored(QStringLiteral("Einfach"), QStringLiteral("1e-40"), QStringLiteral("1.0e-40"));
    c.stored(QStringLiteral("Doppelt"), QStringLiteral("1e-300"), QStringLiteral("1.0e-300"));
    c.stored(QStringLiteral("Doppelt"), QStringLiteral("1.7e308"), QStringLiteral("1.7e+308"));
    c.stored(QStringLiteral("Doppelt"), QStringLiteral("-4.9e-324"), QStringLiteral("-4.94065645841247e-324"));
    // dates, Yes/No, texts
    for (const char* value : {"1e999", "31.12.99999", "99999-12-31", "0099-12-31", "32.01.2024", "2024-02-29 25:00",
                              "29.02.2023", "-1", "45292"})
        c.refused(QStringLiteral("Datum"), QString::fromLatin1(value), NoDate);
    c.refused(QStringLiteral("JaNein"), QStringLiteral("vielleicht"), QStringLiteral("„%1“ im Feld „%2“ ist weder Ja noch Nein."));
    // beyond the largest double: no number, so neither, as "inf" is
    for (const char* value : {"1e999", "-1e999", "1,5e999"})
        c.refused(QStringLiteral("JaNein"), QString::fromLatin1(value), QStringLiteral("„%1“ im Feld „%2“ ist weder Ja noch Nein."));
    c.stored(QStringLiteral("JaNein"), QStringLiteral("0e999"), QStringLiteral("0"));
    // below the smallest double: 0, as a number field stores it
    for (const char* value : {"1e-999", "-1,5e-999", "1.5e-999"})
        c.stored(QStringLiteral("JaNein"), QString::fromLatin1(value), QStringLiteral("0"));
    c.stored(QStringLiteral("JaNein"), QStringLiteral("300"), QStringLiteral("-1"));
    // any number but 0 is Yes, below 0 too
    for (const char* value : {"-0.5", "-0,5", "-1", "0,0001"})
        c.stored(QStringLiteral("JaNein"), QString::fromLatin1(value), QStringLiteral("-1"));
    for (const char* value : {"0.0000", "0,0", "-0", "0"})
        c.stored(QStringLiteral("JaNein"), QString::fromLatin1(value), QStringLiteral("0"));
    for (const char* value : {"inf", "-Infinity", "NaN"})
        c.refused(QStringLiteral("JaNein"), QString::fromLatin1(value), QStringLiteral("„%1“ im Feld „%2“ ist weder Ja noch Nein."));
    c.stored(QStringLiteral("Titel"), QStringLiteral("1e999"), QStringLiteral("'1e999'"));
    c.refused(QStringLiteral("Titel"), digits, TooLong, shownDigits);
    c.refused(QStringLiteral("Titel"), QStringLiteral("12345678901"), TooLong);
    c.stored(QStringLiteral("Notiz"), digits, QLatin1Char('\'') + digits + QLatin1Char('\''));
    return c.cases;
}

// The same checks on values that come as numbers: a workbook's number
// cells (libxlsxwriter writes no finite number as "INF", "-INF" or "NAN"),
// shown in a refusal as the user's program shows them ("1,5").
QList<HostileValue> WorkbookNumbers()
{
    HostileCases c;
    const double inf = std::numeric_limits<double>::infinity();
    c.refused(QStringLiteral("Lang"), 3000000000.0, TooLarge, QStringLiteral("3000000000"));
    c.refused(QStringLiteral("Lang"), -3000000000.0, OutsideRange, QStringLiteral("-3000000000"));
    c.refused(QStringLiteral("Lang"), 1.5, NotWhole, QStringLiteral("1,5"));
    c.refused(QStringLiteral("Lang"), 1e300, TooLarge, QStringLiteral("1e+300"));
    c.refused(QStringLiteral("Lang"), inf, NoNumber, QStringLiteral("INF"));
    c.stored(QStringLiteral("Lang"), 2147483647.0, QStringLiteral("2147483647"));
    c.stored(QStringLiteral("Lang"), -2147483648.0, QStringLiteral("-2147483648"));
    c.refused(QStringLiteral("Lang"), 2147483648.0, TooLarge, QStringLiteral("2147483648"));
    c.refused(QStringLiteral("Lang"), -2147483649.0, OutsideRange, QStringLiteral("-2147483649"));
    c.refused(QStringLiteral("Klein"), 256.0, TooLarge, QStringLiteral("256"));
    c.refused(QStringLiteral("Klein"), 70000.0, TooLarge, QStringLiteral("70000"));
    c.refused(QStringLiteral("Klein"), -1.0, OutsideRange, QStringLiteral("-1"));
    c.refused(QStringLiteral("Klein"), 2.5, NotWhole, QStringLiteral("2,5"));
    c.stored(QStringLiteral("Klein"), 255.0, QStringLiteral("255"));
    c.refused(QStringLiteral("Kurz"), 32768.0, TooLarge, QStringLiteral("32768"));
    c.refused(QStringLiteral("Kurz"), -32769.0, OutsideRange, QStringLiteral("-32769"));
    c.stored(QStringLiteral("Kurz"), -32768.0, QStringLiteral("-32768"));
    c.refused(QStringLiteral("Betrag"), 1e300, TooLarge, QStringLiteral("1e+300"));
    c.refused(QStringLiteral("Betrag"), 1e15, TooLarge, QStringLiteral("1e+15"));
    c.refused(QStringLiteral("Betrag"), -1e15, OutsideRange, QStringLiteral("-1e+15"));
    c.refused(QStringLiteral("Betrag"), -inf, NoNumber, QStringLiteral("-INF"));
    c.stored(QStringLiteral("Betrag"), 12.3456, QStringLiteral("12.3456"));
    c.stored(QStringLiteral("Betrag"), 0.00005, QStringLiteral("0"));   // four decimals, half to even
    c.stored(QStringLiteral("Betrag"), 1234.5678, QStringLiteral("1234.5678"));
    c.refused(QStringLiteral("Einfach"), 3.5e38, TooLarge, QStringLiteral("3,5e+38"));
    c.refused(QStringLiteral("Einfach"), -3.5e38, OutsideRange, QStringLiteral("-3,5e+38"));
    c.stored(QStringLiteral("Einfach"), 0.123456789, QStringLiteral("0.1234568"));
    c.refused(QStringLiteral("Doppelt"), inf, NoNumber, QStringLiteral("INF"));
    c.refused(QStringLiteral("Doppelt"), std::nan(""), NoNumber, QStringLiteral("NAN"));
    c.stored(QStringLiteral("Doppelt"), 1e300, QStringLiteral("1.0e+300"));
    // a number is no date; a cell of a date format is one
    c.refused(QStringLiteral("Datum"), 45292.0, NoDate, QStringLiteral("45292"));
    c.refused(QStringLiteral("Datum"), 45292.5, NoDate, QStringLiteral("45292,5"));
    c.stored(QStringLiteral("Datum"), QDate(2024, 1, 1), QStringLiteral("'2024-01-01'"));
    c.stored(QStringLiteral("JaNein"), 300.0, QStringLiteral("-1"));
    c.stored(QStringLiteral("JaNein"), 0.5, QStringLiteral("-1"));
    c.stored(QStringLiteral("JaNein"), 0.0, QStringLiteral("0"));
    c.stored(QStringLiteral("JaNein"), -0.5, QStringLiteral("-1"));
    c.refused(QStringLiteral("Titel"), 12345678901.0, TooLong, QStringLiteral("12345678901"));
    c.stored(QStringLiteral("Titel"), 1234567890.0, QStringLiteral("'1234567890'"));
    c.stored(QStringLiteral("Titel"), 1.5, QStringLiteral("'1,5'"));
    // every digit of a whole number the cell holds exactly
    c.stored(QStringLiteral("Notiz"), 1234567890123456.0, QStringLiteral("'1234567890123456'"));
    c.stored(QStringLiteral("Notiz"), -9007199254740992.0, QStringLiteral("'-9007199254740992'"));
    c.stored(QStringLiteral("Betrag"), 922337203685477.5, QStringLiteral("9.22337203685477500028e+14"));
    c.stored(QStringLiteral("Einfach"), 1e-300, QStringLiteral("0"));
    return c.cases;
}

// dBase number fields (F, 20 wide, 4 decimals) written byte by byte: texts
// no finite number is are refused as the same text of a text file; others
// as numbers of a workbook.
QList<HostileValue> DbaseNumberTexts()
{
    HostileCases c;
    for (const QString& field : {QStringLiteral("Lang"), QStringLiteral("Doppelt"), QStringLiteral("Betrag")}) {
        c.refused(field, QStringLiteral("1e999"), TooLarge);
        c.refused(field, QStringLiteral("-1e999"), OutsideRange);
        for (const char* value : {"inf", "-inf", "nan", "Infinity"})
            c.refused(field, QString::fromLatin1(value), NoNumber);
    }
    c.refused(QStringLiteral("Lang"), QStringLiteral("3000000000"), TooLarge);
    c.refused(QStringLiteral("Lang"), QStringLiteral("1.5"), NotWhole, QStringLiteral("1,5"));
    c.refused(QStringLiteral("Lang"), QStringLiteral("1e-999"), NotWhole);
    c.refused(QStringLiteral("Klein"), QStringLiteral("-1"), OutsideRange);
    c.refused(QStringLiteral("Klein"), QStringLiteral("300"), TooLarge);
    c.refused(QStringLiteral("Kurz"), QStringLiteral("70000"), TooLarge);
    c.refused(QStringLiteral("Betrag"), QStringLiteral("1e15"), TooLarge);
    c.stored(QStringLiteral("Doppelt"), QStringLiteral("1e-999"), QStringLiteral("0.0"));
    c.refused(QStringLiteral("Datum"), QStringLiteral("45292"), NoDate);
    c.stored(QStringLiteral("JaNein"), QStringLiteral("1e-999"), QStringLiteral("0"));
    c.stored(QStringLiteral("JaNein"), QStringLiteral("300"), QStringLiteral("-1"));
    c.refused(QStringLiteral("JaNein"), QStringLiteral("nan"), QStringLiteral("„%1“ im Feld „%2“ ist weder Ja noch Nein."));
    c.refused(QStringLiteral("JaNein"), QStringLiteral("-inf"), QStringLiteral("„%1“ im Feld „%2“ ist weder Ja noch Nein."));
    c.stored(QStringLiteral("JaNein"), QStringLiteral("-0.5"), QStringLiteral("-1"));
    c.stored(QStringLiteral("JaNein"), QStringLiteral("0.0000"), QStringLiteral("0"));
    c.refused(QStringLiteral("Titel"), QStringLiteral("12345678901"), TooLong);
    // an exponent is a number's as any other program writes it
    c.stored(QStringLiteral("Lang"), QStringLiteral("1e5"), QStringLiteral("100000"));
    c.stored(QStringLiteral("Lang"), QStringLiteral("-2.5E+3"), QStringLiteral("-2500"));
    c.stored(QStringLiteral("Doppelt"), QStringLiteral("1.5e3"), QStringLiteral("1500.0"));
    c.stored(QStringLiteral("Betrag"), QStringLiteral("922337203685477.5807"), QStringLiteral("9.22337203685477500028e+14"));
    c.stored(QStringLiteral("Einfach"), QStringLiteral("1e-300"), QStringLiteral("0"));
    return c.cases;
}

// dBase N fields of 9 digits and no decimals, which their library reads
// as whole numbers: an exponent reads as in a wider field.
QList<HostileValue> NarrowNumberTexts()
{
    HostileCases c;
    c.stored(QStringLiteral("Lang"), QStringLiteral("1e5"), QStringLiteral("100000"));
    c.stored(QStringLiteral("Lang"), QStringLiteral("12345"), QStringLiteral("12345"));
    c.refused(QStringLiteral("Lang"), QStringLiteral("1e999"), TooLarge);
    c.refused(QStringLiteral("Lang"), QStringLiteral("-1e999"), OutsideRange);
    c.refused(QStringLiteral("Lang"), QStringLiteral("1e-5"), NotWhole);
    c.refused(QStringLiteral("Lang"), QStringLiteral("inf"), NoNumber);
    c.refused(QStringLiteral("Klein"), QStringLiteral("1e3"), TooLarge);
    c.stored(QStringLiteral("Doppelt"), QStringLiteral("2E2"), QStringLiteral("200.0"));
    c.refused(QStringLiteral("Datum"), QStringLiteral("1e5"), NoDate);
    c.stored(QStringLiteral("JaNein"), QStringLiteral("1e5"), QStringLiteral("-1"));
    c.stored(QStringLiteral("Titel"), QStringLiteral("1e5"), QStringLiteral("'1e5'"));
    return c.cases;
}

// Numbers of binary fields (FoxPro B, Paradox N, .xls cells, a database
// of the program), NaN and ±Inf among them: no finite number is no number
// in a number field, neither Yes nor No, no date.
QList<HostileValue> BinaryNumbers()
{
    HostileCases c;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QString neither = QStringLiteral("„%1“ im Feld „%2“ ist weder Ja noch Nein.");
    for (const QString& field : {QStringLiteral("Klein"), QStringLiteral("Lang"), QStringLiteral("Betrag"), QStringLiteral("Einfach"),
                                 QStringLiteral("Doppelt")}) {
        c.refused(field, inf, NoNumber, QStringLiteral("inf"));
        c.refused(field, -inf, NoNumber, QStringLiteral("-inf"));
        c.refused(field, nan, NoNumber, QStringLiteral("nan"));
    }
    c.refused(QStringLiteral("Lang"), 2147483648.0, TooLarge, QStringLiteral("2147483648"));
    c.refused(QStringLiteral("Lang"), -2147483649.0, OutsideRange, QStringLiteral("-2147483649"));
    c.stored(QStringLiteral("Lang"), 2147483647.0, QStringLiteral("2147483647"));
    c.stored(QStringLiteral("Lang"), -2147483648.0, QStringLiteral("-2147483648"));
    c.refused(QStringLiteral("Lang"), 1.5, NotWhole, QStringLiteral("1,5"));
    c.refused(QStringLiteral("Klein"), 256.0, TooLarge, QStringLiteral("256"));
    c.refused(QStringLiteral("Klein"), -1.0, OutsideRange, QStringLiteral("-1"));
    c.stored(QStringLiteral("Klein"), 255.0, QStringLiteral("255"));
    c.stored(QStringLiteral("Betrag"), 922337203685477.5, QStringLiteral("9.22337203685477500028e+14"));
    c.stored(QStringLiteral("Betrag"), -922337203685477.5, QStringLiteral("-9.22337203685477500028e+14"));
    c.refused(QStringLiteral("Betrag"), 922337203685477.625, TooLarge, QStringLiteral("922337203685477,6"));
    c.stored(QStringLiteral("Betrag"), 12.3456, QStringLiteral("12.3456"));
    c.stored(QStringLiteral("Einfach"), 1e-300, QStringLiteral("0"));
    c.refused(QStringLiteral("Einfach"), 3.5e38, TooLarge, QStringLiteral("3,5e+38"));
    c.stored(QStringLiteral("Doppelt"), 1e300, QStringLiteral("1.0e+300"));
    c.stored(QStringLiteral("Doppelt"), -0.25, QStringLiteral("-0.25"));
    c.refused(QStringLiteral("Datum"), 45292.0, NoDate, QStringLiteral("45292"));
    c.refused(QStringLiteral("Datum"), inf, NoDate, QStringLiteral("inf"));
    c.refused(QStringLiteral("Datum"), 1.5, NoDate, QStringLiteral("1,5"));
    c.refused(QStringLiteral("JaNein"), inf, neither, QStringLiteral("inf"));
    c.refused(QStringLiteral("JaNein"), -inf, neither, QStringLiteral("-inf"));
    c.refused(QStringLiteral("JaNein"), nan, neither, QStringLiteral("nan"));
    c.stored(QStringLiteral("JaNein"), -0.5, QStringLiteral("-1"));
    c.stored(QStringLiteral("JaNein"), 0.0, QStringLiteral("0"));
    c.stored(QStringLiteral("JaNein"), 300.0, QStringLiteral("-1"));
    c.refused(QStringLiteral("Titel"), 12345678901.0, TooLong, QStringLiteral("12345678901"));
    c.stored(QStringLiteral("Titel"), 1.5, QStringLiteral("'1,5'"));
    c.stored(QStringLiteral("Notiz"), 1234567890123456.0, QStringLiteral("'1234567890123456'"));
    c.stored(QStringLiteral("Notiz"), -9007199254740992.0, QStringLiteral("'-9007199254740992'"));
    return c.cases;
}

// The cases a source can hold: a database of the program's own format
// stores a NaN as Null.
QList<HostileValue> WithoutNaN(QList<HostileValue> cases)
{
    cases.removeIf([](const HostileValue& v) { return v.value.typeId() == QMetaType::Double && std::isnan(v.value.toDouble()); });
    return cases;
}

// Number cells of a workbook whose digits stand in its file as written,
// more of them than a double holds: where the double would store another
// amount in a Currency field (the field's bound is ….625 as a double), the
// digits decide, as those of a text file and a dBase field do; elsewhere
// the double, as of any number cell.
QList<HostileValue> WorkbookDigits()
{
    HostileCases c;
    c.stored(QStringLiteral("Betrag"), QStringLiteral("922337203685477.5807"), QStringLiteral("9.22337203685477500028e+14"));
    c.stored(QStringLiteral("Betrag"), QStringLiteral("-922337203685477.5808"), QStringLiteral("-9.22337203685477500028e+14"));
    // beyond the field either way: shown as the cell's number
    c.refused(QStringLiteral("Betrag"), QStringLiteral("922337203685477.5808"), TooLarge, QStringLiteral("922337203685477,6"));
    c.refused(QStringLiteral("Betrag"), QStringLiteral("922337203685477.6"), TooLarge, QStringLiteral("922337203685477,6"));
    c.stored(QStringLiteral("Betrag"), QStringLiteral("1.1000000000000001"), QStringLiteral("1.1"));
    c.stored(QStringLiteral("Doppelt"), QStringLiteral("922337203685477.5807"), QStringLiteral("9.22337203685477625015e+14"));
    c.stored(QStringLiteral("Notiz"), QStringLiteral("0.30000000000000004"), QStringLiteral("'0,3'"));
    c.refused(QStringLiteral("JaNein"), QStringLiteral("1e999"), QStringLiteral("„%1“ im Feld „%2“ ist weder Ja noch Nein."));
    return c.cases;
}

// dBase number fields as python3-dbf writes them (N, 19 wide, 2 decimals).
QList<HostileValue> DbaseNumbersOfPython()
{
    HostileCases c;
    c.refused(QStringLiteral("Lang"), 3000000000.0, TooLarge, QStringLiteral("3000000000"));
    c.refused(QStringLiteral("Lang"), 1.5, NotWhole, QStringLiteral("1,5"));
    c.refused(QStringLiteral("Klein"), -1.0, OutsideRange, QStringLiteral("-1"));
    c.refused(QStringLiteral("Kurz"), -32769.0, OutsideRange, QStringLiteral("-32769"));
    // more digits than a double holds exactly: refused as the field's text
    c.refused(QStringLiteral("Betrag"), 1e15, TooLarge, QStringLiteral("1000000000000000.00"));
    c.stored(QStringLiteral("Betrag"), 12.34, QStringLiteral("12.34"));
    c.refused(QStringLiteral("Datum"), 45292.0, NoDate, QStringLiteral("45292"));
    c.stored(QStringLiteral("JaNein"), 300.0, QStringLiteral("-1"));
    c.refused(QStringLiteral("Titel"), 12345678901.0, TooLong, QStringLiteral("12345678901"));
    c.refused(QStringLiteral("Lang"), 2147483648.0, TooLarge, QStringLiteral("2147483648"));
    c.stored(QStringLiteral("Lang"), 2147483647.0, QStringLiteral("2147483647"));
    c.stored(QStringLiteral("JaNein"), -0.5, QStringLiteral("-1"));
    c.stored(QStringLiteral("JaNein"), 0.0, QStringLiteral("0"));
    return c.cases;
}

// The values of a field in a source of that kind, a row each after an
// empty row and before another (Nr 1 and rows + 2): a text file, a
// workbook, a dBase table; the schema into tblWerte.
void WriteHostileSource(const ExchangeFixture& fx, const QString& source, const QString& field, const QList<HostileValue>& values)
{
    const qsizetype last = values.size() + 2;
    SchemaHeader header{fx.sourceFolder(), TextType};
    QString table;
    if (source == QLatin1String("text")) {
        QByteArray text("Nr;Wert\r\n1;\r\n");
        for (qsizetype i = 0; i < values.size(); ++i)
            text += QByteArray::number(i + 2) + ';' + values.at(i).value.toString().toUtf8() + "\r\n";
        text += QByteArray::number(last) + ";\r\n";
        fx.writeFile(QStringLiteral("werte.csv"), text);
        table = QStringLiteral("werte.csv");
    } else if (source == QLatin1String("workbook")) {
        Sheet sheet{{QStringLiteral("Nr"), QStringLiteral("Wert")}, {1, QVariant()}};
        for (qsizetype i = 0; i < values.size(); ++i)
            sheet << QVariantList{int(i + 2), values.at(i).value};
        sheet << QVariantList{int(last), QVariant()};
        const QString book = fx.sourceFolder() + QStringLiteral("/werte.xlsx");
        QFile::remove(book);
        QVERIFY(WriteXlsx(book, {{QStringLiteral("Werte"), sheet}}));
        header = {book, ExcelFileType};
        table = QStringLiteral("Werte");
    } else if (source == QLatin1String("workbook digits")) {
        // the sheet's markup written here: a workbook writer writes a double's digits
        static const char* script = R"(
import json, sys, zipfile
values = json.loads(sys.argv[2])
inline = lambda ref, text: '<c r="%s" t="inlineStr"><is><t>%s</t></is></c>' % (ref, text)
rows = '<row r="1">' + inline('A1', 'Nr') + inline('B1', 'Wert') + '</row><row r="2"><c r="A2"><v>1</v></c></row>'
for i, value in enumerate(values):
    rows += '<row r="%d"><c r="A%d"><v>%d</v></c><c r="B%d"><v>%s</v></c></row>' % (i + 3, i + 3, i + 2, i + 3, value)
rows += '<row r="%d"><c r="A%d"><v>%d</v></c></row>' % (len(values) + 3, len(values) + 3, len(values) + 2)
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr('xl/workbook.xml', '<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Werte" r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/worksheets/sheet1.xml', '<worksheet><sheetData>' + rows + '</sheetData></worksheet>')
)";
        QJsonArray texts;
        for (const HostileValue& v : values)
            texts.append(v.value.toString());
        const QString book = fx.sourceFolder() + QStringLiteral("/werte.xlsx");
        QFile::remove(book);
        QString errors;
        QVERIFY2(RunPython(script, {book, QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact))}, &errors), qPrintable(errors));
        header = {book, ExcelFileType};
        table = QStringLiteral("Werte");
    } else if (source.startsWith(QLatin1String("dBase "))) {
        // "dBase F", "dBase N" (20 wide, 4 decimals), "dBase N9" (9 wide, none)
        const QString path = fx.sourceFolder() + QStringLiteral("/werte.dbf");
        QFile::remove(path);
        DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/3");
        QVERIFY(h);
        QCOMPARE(DBFAddField(h, "NR", FTInteger, 5, 0), 0);
        const bool narrow = source == QLatin1String("dBase N9");
        QCOMPARE(DBFAddNativeFieldType(h, "WERT", source == QLatin1String("dBase F") ? 'F' : 'N', narrow ? 9 : 20, narrow ? 0 : 4), 1);
        for (qsizetype i = 0; i < last; ++i) {
            QVERIFY(DBFWriteIntegerAttribute(h, int(i), 0, int(i + 1)));
            if (i == 0 || i == last - 1) {
                QVERIFY(DBFWriteNULLAttribute(h, int(i), 1));
                continue;
            }
            // the text as it stands in the field, left-aligned: the library writes no number of it
            QByteArray bytes = values.at(i - 1).value.toString().toLatin1();
            QVERIFY(DBFWriteAttributeDirectly(h, int(i), 1, bytes.data()));
        }
        DBFClose(h);
        table = QStringLiteral("werte.dbf");
        header = {fx.sourceFolder(), QStringLiteral("Dbase IV;")};
    } else if (source == QLatin1String("Paradox")) {
        // pxlib writes ±Inf as such; a NaN it takes for a negative number
        // and writes as one, so a NaN's bytes as the format stores it, FF
        // F8 00 …, take the place of a number written for it
        const double standIn = 1234.5625;
        Sheet sheet{{QStringLiteral("Nr"), QStringLiteral("Wert")}, {1, QVariant(QMetaType::fromType<double>())}};
        for (qsizetype i = 0; i < values.size(); ++i) {
            const double d = values.at(i).value.toDouble();
            sheet << QVariantList{int(i + 2), std::isnan(d) ? standIn : d};
        }
        sheet << QVariantList{int(last), QVariant(QMetaType::fromType<double>())};
        const QString path = fx.sourceFolder() + QStringLiteral("/werte.db");
        QFile::remove(path);
        QVERIFY(WriteParadox(path, sheet));
        quint64 bits = 0;
        std::memcpy(&bits, &standIn, sizeof bits);
        bits |= quint64(1) << 63;   // a positive number: its sign bit set
        QByteArray written(8, '\0');
        qToBigEndian(bits, written.data());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        bytes.replace(written, QByteArray::fromHex("fff8000000000000"));
        file.seek(0);
        file.write(bytes);
        file.close();
        header = {fx.sourceFolder(), QStringLiteral("Paradox 4.X;")};
        table = QStringLiteral("werte.db");
    } else if (source == QLatin1String("xls")) {
        Sheet sheet{{QStringLiteral("Nr"), QStringLiteral("Wert")}, {1, QVariant()}};
        for (qsizetype i = 0; i < values.size(); ++i)
            sheet << QVariantList{int(i + 2), values.at(i).value};
        sheet << QVariantList{int(last), QVariant()};
        const QString book = fx.sourceFolder() + QStringLiteral("/werte.xls");
        QFile::remove(book);
        QVERIFY(WriteXls(book, {{QStringLiteral("Werte"), sheet}}));
        header = {book, ExcelFileType};
        table = QStringLiteral("Werte");
    } else if (source == QLatin1String("own")) {
        // a database of the program's own format, its numbers bound as doubles
        const QString path = fx.sourceFolder() + QStringLiteral("/werte.vlx");
        QFile::remove(path);
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TABLE Werte (Nr INTEGER, Wert)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt* insert = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "INSERT INTO Werte VALUES (?1, ?2)", -1, &insert, nullptr), SQLITE_OK);
        for (qsizetype i = 0; i < last; ++i) {
            sqlite3_bind_int64(insert, 1, i + 1);
            if (i == 0 || i == last - 1)
                sqlite3_bind_null(insert, 2);
            else
                sqlite3_bind_double(insert, 2, values.at(i - 1).value.toDouble());
            QCOMPARE(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_close(db);
        header = {path, OwnDatabaseType};
        table = QStringLiteral("Werte");
    } else {
        // python3-dbf: N fields of dBase III, or B fields (doubles) of FoxPro
        // 3.0, WERT first: its null flag is then bit 0 as the library counts
        // the bits too (by the field's place, not among the nullable ones)
        const bool binary = source == QLatin1String("python3-dbf B");
        QJsonArray rows;
        for (const HostileValue& v : values)
            rows.append(binary ? QJsonValue(QString::number(v.value.toDouble(), 'g', 17)) : QJsonValue(v.value.toDouble()));
        static const char* binaryScript = R"(
import json, sys, dbf
path, values = sys.argv[1], json.loads(sys.argv[2])
table = dbf.Table(path, 'WERT B NULL; NR I', dbf_type='vfp', codepage='cp1252')
table.open(dbf.READ_WRITE)
table.append((dbf.Null, 1))
for i, value in enumerate(values):
    table.append((float(value), i + 2))
table.append((dbf.Null, len(values) + 2))
table.close()
)";
        static const char* script = R"(
import json, sys, dbf
path, values = sys.argv[1], json.loads(sys.argv[2])
table = dbf.Table(path, 'NR N(5,0); WERT N(19,2)', dbf_type='db3', codepage='cp1252')
table.open(dbf.READ_WRITE)
table.append((1, None))
for i, value in enumerate(values):
    table.append((i + 2, value))
table.append((len(values) + 2, None))
table.close()
)";
        const QString path = fx.sourceFolder() + QStringLiteral("/werte.dbf");
        QFile::remove(path);
        QString errors;
        QVERIFY2(RunPython(binary ? binaryScript : script, {path, QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))},
                           &errors),
                 qPrintable(errors));
        table = QStringLiteral("werte.dbf");
        header = {fx.sourceFolder(), binary ? QStringLiteral("FoxPro 3.0;") : QStringLiteral("Dbase IV;")};
    }
    const bool dbf = table.endsWith(QLatin1String(".dbf"));
    QFile::remove(fx.schemaPath());
    QVERIFY(SaveSchemaTable(fx.schemaPath(), header, QStringLiteral("tblWerte"), QStringLiteral("Haushaltsbuch"), table,
                            {{"Nr", dbf ? "NR" : "Nr"}, {field, dbf ? "WERT" : "Wert"}}));
}

} // namespace

void TestImportValues::hostileValuesRefuseTheirRow_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("texts of a text file") << "text";
    QTest::newRow("number cells of a workbook") << "workbook";
    QTest::newRow("number cells of a workbook, their digits written") << "workbook digits";
    QTest::newRow("texts of dBase F fields") << "dBase F";
    QTest::newRow("texts of dBase N fields") << "dBase N";
    QTest::newRow("texts of narrow dBase N fields") << "dBase N9";
    QTest::newRow("numbers of dBase fields by python3-dbf") << "python3-dbf";
    QTest::newRow("FoxPro B fields by python3-dbf") << "python3-dbf B";
    QTest::newRow("Paradox number fields by pxlib") << "Paradox";
    QTest::newRow("number cells of an .xls workbook") << "xls";
    QTest::newRow("numbers of a database of the program") << "own";
}

// A value no field of its type can hold refuses its row, named by its
// field and value, in the test run and the import alike; the rows around
// it are stored, and nothing a value holds fails its table. The values of
// a field go in one file, a row each, between two empty rows. A value
// that comes as a number meets the checks its text meets.
void TestImportValues::hostileValuesRefuseTheirRow()
{
    QFETCH(QString, source);
    ExchangeFixture fx;
    fx.database().Execute(QStringLiteral(
        "CREATE TABLE tblWerte (Nr LONG INTEGER, Klein BYTE, Kurz SHORT, Lang LONG INTEGER, Betrag CURRENCY, Einfach SINGLE, "
        "Doppelt DOUBLE, Datum DATE TEXT, JaNein YESNO INTEGER, Titel TEXT(10), Notiz MEMO TEXT)"));
    QMap<QString, QList<HostileValue>> byField;
    const QList<HostileValue> all = source == QLatin1String("text")          ? HostileValues()
                                    : source == QLatin1String("workbook")    ? WorkbookNumbers()
                                    : source == QLatin1String("workbook digits") ? WorkbookDigits()
                                    : source == QLatin1String("dBase N9")    ? NarrowNumberTexts()
                                    : source.startsWith(QLatin1String("dBase ")) ? DbaseNumberTexts()
                                    : source == QLatin1String("python3-dbf") ? DbaseNumbersOfPython()
                                    : source == QLatin1String("own")         ? WithoutNaN(BinaryNumbers())
                                                                             : BinaryNumbers();
    for (const HostileValue& v : all)
        byField[v.field].append(v);
    for (auto field = byField.cbegin(); field != byField.cend(); ++field) {
        const QList<HostileValue>& values = field.value();
        fx.database().Execute(QStringLiteral("DELETE FROM tblWerte"));
        QStringList refused, stored;
        for (qsizetype i = 0; i < values.size(); ++i) {
            const qsizetype row = i + 2;
            if (values.at(i).reason.isEmpty())
                stored << QStringLiteral("%1 %2").arg(row).arg(values.at(i).stored);
            else
                refused << QStringLiteral("  Datensatz %1 abgewiesen: %2").arg(row).arg(values.at(i).reason);
        }
        WriteHostileSource(fx, source, field.key(), values);
        if (QTest::currentTestFailed())
            return;
        const qsizetype rows = values.size() + 2;
        for (const bool testRun : {true, false}) {
            const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), testRun);
            QVERIFY2(result.done, qPrintable(result.message));
            const QString counted = testRun ? QStringLiteral("  Anzahl getesteter Datensätze:   %1 ").arg(rows)
                                            : QStringLiteral("  Anzahl importierter Datensätze:   %1 ").arg(rows - refused.size());
            QVERIFY2(result.protocol.split(QStringLiteral("\r\n")).value(2) == counted, qPrintable(result.protocol));
            QCOMPARE(ProtocolNotes(result), refused);
        }
        QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblWerte WHERE Nr IN (1, %1)").arg(rows)).toInt(), 2);
        QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(Nr || ' ' || quote(%1), '|') FROM (SELECT * FROM tblWerte "
                                          "WHERE Nr > 1 AND Nr < %2 ORDER BY Nr)").arg(field.key()).arg(rows)).toString().split(QLatin1Char('|')),
                 stored.isEmpty() ? QStringList{QString()} : stored);
        // nothing stored is no finite number
        QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblWerte WHERE typeof(%1) = 'real' AND NOT (%1 BETWEEN -1.8e308 AND 1.8e308)")
                               .arg(field.key())).toInt(),
                 0);
    }
}

namespace {

// A dBase table of NR 1 to 2n + 1 and WERT, WERT of type and width holding
// first and last in turn in the odd NRs and the n values' bytes between
// them, numbers right-aligned as dBase writes them: written by shapelib
// (version 0x03, or 0xF5 put in as FoxPro writes it) or by python3-dbf
// ("db3", or "vfp": its "fp" tables name no version) with the values'
// bytes put in afterwards where the library writes no such value.
void WriteOddDbase(const QString& path, const QString& writer, char type, const QByteArray& first, const QList<QByteArray>& values,
                   const QByteArray& last)
{
    const int width = type == 'D' ? 8 : type == 'L' ? 1 : 12;
    const auto field = [&](const QByteArray& bytes) {
        return type == 'N' || type == 'F' ? bytes.rightJustified(width, ' ') : bytes.leftJustified(width, ' ');
    };
    const int count = int(2 * values.size() + 1);
    QFile::remove(path);
    if (writer.startsWith(QLatin1String("shapelib"))) {
        DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/3");
        QVERIFY(h);
        QCOMPARE(DBFAddField(h, "NR", FTInteger, 5, 0), 0);
        QCOMPARE(DBFAddNativeFieldType(h, "WERT", type, width, type == 'N' || type == 'F' ? 2 : 0), 1);
        for (int r = 0; r < count; ++r) {
            QVERIFY(DBFWriteIntegerAttribute(h, r, 0, r + 1));
            QByteArray bytes = field(r % 2 ? QByteArray(width, ' ') : r % 4 == 0 ? first : last);
            QVERIFY(DBFWriteAttributeDirectly(h, r, 1, bytes.data()));
        }
        DBFClose(h);
    } else {
        static const char* script = R"(
import sys, datetime, dbf
path, kind, kind_of_table, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
field_type = {'N': 'N(12,2)', 'F': 'F(12,2)', 'D': 'D', 'L': 'L'}[kind]
first = {'N': 1.5, 'F': 1.5, 'D': datetime.date(2024, 3, 1), 'L': True}[kind]
last = {'N': 2.5, 'F': 2.5, 'D': datetime.date(2024, 3, 2), 'L': False}[kind]
table = dbf.Table(path, 'NR N(5,0); WERT ' + field_type, dbf_type=kind_of_table, codepage='cp1252')
table.open(dbf.READ_WRITE)
for r in range(count):
    table.append((r + 1, None if r % 2 else first if r % 4 == 0 else last))
table.close()
)";
        QString errors;
        QVERIFY2(RunPython(script, {path, QString(QLatin1Char(type)),
                                    writer.endsWith(QLatin1String("FoxPro")) ? QStringLiteral("vfp") : QStringLiteral("db3"),
                                    QString::number(count)},
                           &errors),
                 qPrintable(errors));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const int records = uchar(bytes.at(8)) | uchar(bytes.at(9)) << 8;
    const int recordSize = uchar(bytes.at(10)) | uchar(bytes.at(11)) << 8;
    QCOMPARE(recordSize, 1 + 5 + width);
    if (writer == QLatin1String("shapelib FoxPro"))
        bytes[0] = char(0xF5);
    for (int i = 0; i < values.size(); ++i)
        bytes.replace(records + (2 * i + 1) * recordSize + 6, width, field(values.at(i)));
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), bytes.size());
}

using OddValues = QList<QPair<QByteArray, QString>>;   // the bytes, and how they are read

} // namespace

// Old tables hold values their field's type cannot hold: a German decimal
// comma, a date typed without a check, a logical value written as 1 or 0.
// Such values between records that read clean are those records' own: each
// is read as the same text of a text file is, and refuses its row with the
// field and the value where its field cannot take it, in the test run and
// the import alike; the table is not lost. Where its field is not imported
// it costs nothing. 1 and 0 in a logical field are yes and no. The values
// of one writer and type stand in one table, each between sound records.
void TestImportValues::oddDbaseValueRefusesItsRow_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<char>("type");
    QTest::addColumn<OddValues>("values");   // with the value stored as the database quotes it, or why its row is refused

    const QString neither = QStringLiteral("„%1“ im Feld „%2“ ist weder Ja noch Nein.");
    const auto noNumber = [](const QString& shown) { return NoNumber.arg(shown, QStringLiteral("Doppelt")); };
    const auto noDate = [](const QString& shown) { return NoDate.arg(shown, QStringLiteral("Datum")); };
    const OddValues numbers{
        {"1,5", "1.5"},
        {"1.234,5", "1234.5"},
        {"12abc", noNumber("12abc")},
        {"1 2", noNumber("1 2")},
        {"--1", noNumber("--1")},
        {"1-", noNumber("1-")},
        {"0x10", noNumber("0x10")},
        {"1..2", noNumber("1..2")},
        {"1.2.3", noNumber("1.2.3")},
        {"1e", noNumber("1e")},
        {"e5", noNumber("e5")},
        {"1e+", noNumber("1e+")},
        {"1e5e5", noNumber("1e5e5")},
        // Arabic digits "١٫٥" as UTF-8 writes them, in a table of 1252
        {"\xd9\xa1\xd9\xab\xd9\xa5", noNumber(QStringLiteral("Ù¡Ù«Ù¥"))},
    };
    const OddValues days{{"20240230", noDate("20240230")}, {"20241301", noDate("20241301")}, {"2024-3-1", "'2024-03-01'"},
                         {"2024030", noDate("2024030")}};
    const OddValues logicals{{"X", neither.arg("X", "JaNein")}, {"1", "-1"}, {"0", "0"}};
    for (const QString& writer : {QStringLiteral("shapelib dBase III"), QStringLiteral("shapelib FoxPro")}) {
        for (const char type : {'N', 'F'})
            QTest::addRow("%s %c", qPrintable(writer), type) << writer << type << numbers;
        QTest::addRow("%s D", qPrintable(writer)) << writer << 'D' << days;
        QTest::addRow("%s L", qPrintable(writer)) << writer << 'L' << logicals;
    }
    for (const QString& writer : {QStringLiteral("python3-dbf dBase III"), QStringLiteral("python3-dbf FoxPro")}) {
        OddValues python{{"1,5", "1.5"}, {"12abc", noNumber("12abc")}};
        // dBase III has no F fields
        if (writer.endsWith(QLatin1String("FoxPro"))) {
            QTest::addRow("%s N", qPrintable(writer)) << writer << 'N' << python;
            QTest::addRow("%s F", qPrintable(writer)) << writer << 'F' << OddValues{{"1e5e5", noNumber("1e5e5")}};
        } else {
            QTest::addRow("%s N", qPrintable(writer)) << writer << 'N' << (python << qMakePair(QByteArray("1e5e5"), noNumber("1e5e5")));
        }
        QTest::addRow("%s D", qPrintable(writer)) << writer << 'D' << OddValues{{"20240230", noDate("20240230")}};
        QTest::addRow("%s L", qPrintable(writer)) << writer << 'L' << OddValues{{"X", neither.arg("X", "JaNein")}, {"1", "-1"}};
    }
}

void TestImportValues::oddDbaseValueRefusesItsRow()
{
    QFETCH(QString, writer);
    QFETCH(char, type);
    QFETCH(OddValues, values);
    ExchangeFixture fx;
    fx.database().Execute(QStringLiteral("CREATE TABLE tblWerte (Nr LONG INTEGER, Doppelt DOUBLE, Datum DATE TEXT, JaNein YESNO INTEGER)"));
    const QString target = type == 'D' ? QStringLiteral("Datum") : type == 'L' ? QStringLiteral("JaNein") : QStringLiteral("Doppelt");
    const QByteArray first = type == 'D' ? "20240301" : type == 'L' ? "T" : "1.5";
    const QByteArray last = type == 'D' ? "20240302" : type == 'L' ? "F" : "2.5";
    const QString firstStored = type == 'D' ? QStringLiteral("'2024-03-01'") : type == 'L' ? QStringLiteral("-1") : QStringLiteral("1.5");
    const QString lastStored = type == 'D' ? QStringLiteral("'2024-03-02'") : type == 'L' ? QStringLiteral("0") : QStringLiteral("2.5");
    QList<QByteArray> bytes;
    for (const auto& value : values)
        bytes << value.first;
    WriteOddDbase(fx.sourceFolder() + QStringLiteral("/w.dbf"), writer, type, first, bytes, last);
    if (QTest::currentTestFailed())
        return;
    const qsizetype rows = 2 * values.size() + 1;
    QStringList refused;   // the protocol's lines
    QStringList stored;    // the rows stored, as the database quotes WERT
    QStringList all;
    for (qsizetype r = 0; r < rows; ++r) {
        all << QString::number(r + 1);
        if (r % 2 == 0) {
            stored << QStringLiteral("%1 %2").arg(r + 1).arg(r % 4 == 0 ? firstStored : lastStored);
            continue;
        }
        const QString& read = values.at(r / 2).second;
        if (read.startsWith(QStringLiteral("„")))
            refused << QStringLiteral("  Datensatz %1 abgewiesen: %2").arg(r + 1).arg(read);
        else
            stored << QStringLiteral("%1 %2").arg(r + 1).arg(read);
    }
    for (const bool imported : {true, false}) {
        QList<FieldPair> pairs{{"Nr", "NR"}};
        if (imported)
            pairs << FieldPair(target, "WERT");
        QFile::remove(fx.schemaPath());
        QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), QStringLiteral("Dbase IV;")}, QStringLiteral("tblWerte"),
                                QStringLiteral("Werte"), QStringLiteral("w.dbf"), pairs));
        fx.database().Execute(QStringLiteral("DELETE FROM tblWerte"));
        const QStringList notes = imported ? refused : QStringList();
        for (const bool testRun : {true, false}) {
            const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), testRun);
            QVERIFY2(result.done, qPrintable(result.message));
            const QString counted = testRun ? QStringLiteral("  Anzahl getesteter Datensätze:   %1 ").arg(rows)
                                            : QStringLiteral("  Anzahl importierter Datensätze:   %1 ").arg(rows - notes.size());
            QVERIFY2(result.protocol.split(QStringLiteral("\r\n")).value(2) == counted, qPrintable(result.protocol));
            QCOMPARE(ProtocolNotes(result), notes);
        }
        if (!imported) {
            QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(Nr, '|') FROM (SELECT Nr FROM tblWerte ORDER BY Nr)")).toString(),
                     all.join(QLatin1Char('|')));
            continue;
        }
        QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(Nr || ' ' || quote(%1), '|') FROM (SELECT * FROM tblWerte ORDER BY Nr)")
                               .arg(target)).toString(),
                 stored.join(QLatin1Char('|')));
    }
}

// A Paradox date of a day outside the years 1 to 9999, as pxlib writes it
// from the day's number, is that record's own value: its row is refused
// with the day, the rows around it are stored.
void TestImportValues::paradoxDayBeyondItsYearsRefusesItsRow_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("shown");
    QTest::newRow("year 10000") << QDate(10000, 1, 1) << "10000-01-01";
    QTest::newRow("year 31000") << QDate(31000, 12, 31) << "31000-12-31";
    QTest::newRow("before the year 1") << QDate(-5, 3, 1) << "-5-03-01";
}

void TestImportValues::paradoxDayBeyondItsYearsRefusesItsRow()
{
    QFETCH(QDate, day);
    QFETCH(QString, shown);
    ExchangeFixture fx;
    fx.database().Execute(QStringLiteral("CREATE TABLE tblWerte (Nr LONG INTEGER, Datum DATE TEXT, Titel TEXT(20))"));
    Sheet sheet{{QStringLiteral("Nr"), QStringLiteral("Datum"), QStringLiteral("Titel")}};
    sheet << QVariantList{1, QDate(2024, 3, 1), QStringLiteral("erster")} << QVariantList{2, day, QStringLiteral("zweiter")}
          << QVariantList{3, QDate(2024, 3, 2), QStringLiteral("dritter")};
    QVERIFY(WriteParadox(fx.sourceFolder() + QStringLiteral("/w.db"), sheet));
    for (const bool imported : {true, false}) {
        QList<FieldPair> pairs{{"Nr", "Nr"}, {"Titel", "Titel"}};
        if (imported)
            pairs << FieldPair("Datum", "Datum");
        QFile::remove(fx.schemaPath());
        QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), QStringLiteral("Paradox 4.X;")}, QStringLiteral("tblWerte"),
                                QStringLiteral("Werte"), QStringLiteral("w.db"), pairs));
        fx.database().Execute(QStringLiteral("DELETE FROM tblWerte"));
        const QStringList notes = imported ? QStringList{QStringLiteral("  Datensatz 2 abgewiesen: ") + NoDate.arg(shown, QStringLiteral("Datum"))}
                                           : QStringList();
        for (const bool testRun : {true, false}) {
            const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), testRun);
            QVERIFY2(result.done, qPrintable(result.message));
            QCOMPARE(ProtocolNotes(result), notes);
        }
        QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(Nr || ' ' || Titel || ' ' || quote(Datum), '|') FROM "
                                          "(SELECT * FROM tblWerte ORDER BY Nr)")).toString(),
                 imported ? QStringLiteral("1 erster '2024-03-01'|3 dritter '2024-03-02'")
                          : QStringLiteral("1 erster NULL|2 zweiter NULL|3 dritter NULL"));
    }
}

void TestImportValues::delimitedTextKeepsValues_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QStringList>("notes");

    QTest::newRow("inch mark inside a value")
        << QByteArray("Artikel;Zustand;Ort\r\nDiskette 5\" Laufwerk;gut;Bonn\r\nMaus;neu;Köln\r\n")
        << QStringList{"Artikel", "Zustand", "Ort"}
        << QList<QStringList>{{"Diskette 5\" Laufwerk", "gut", "Bonn"}, {"Maus", "neu", "Köln"}} << QStringList();
    QTest::newRow("quote after a closing quote")
        << QByteArray("a;b\n\"12\" Zoll\";x\nz;y\n") << QStringList{"a", "b"}
        << QList<QStringList>{{"12 Zoll\"", "x"}, {"z", "y"}} << QStringList();
    QTest::newRow("one stray byte in UTF-8")
        << QByteArray("Name;Ort\nMüller;Köln\nGr\xe4" "f;Düren\nSchäfer;Ulm\n") << QStringList{"Name", "Ort"}
        << QList<QStringList>{{"Müller", "Köln"}, {"Gräf", "Düren"}, {"Schäfer", "Ulm"}}
        << QStringList{"Datensatz 2: Zeichen, die kein gültiges UTF-8 sind, wurden als Windows-1252 gelesen."};
    QTest::newRow("8-bit code page throughout")
        << QByteArray("Name;Ort\nM\xfcller;K\xf6ln\nGr\xe4" "f;D\xfcren\n") << QStringList{"Name", "Ort"}
        << QList<QStringList>{{"Müller", "Köln"}, {"Gräf", "Düren"}} << QStringList();
    QTest::newRow("UTF-8 looking 8-bit text")
        << QByteArray("Name\nM\xc3\xbc" "ller \xe4\xf6\xfc\xdf\n") << QStringList{"Name"}
        << QList<QStringList>{{"MÃ¼ller äöüß"}} << QStringList();
    QTest::newRow("repeated and empty header names")
        << QByteArray("Name;Name;;name\nA;B;C;D\n") << QStringList{"Name", "Name1", "F3", "name2"}
        << QList<QStringList>{{"A", "B", "C", "D"}} << QStringList();
    QTest::newRow("surplus values")
        << QByteArray("a;b\n1;2\n3;4;5;\"sechs\"\n7\n") << QStringList{"a", "b"}
        << QList<QStringList>{{"1", "2"}, {"3", "4"}, {"7"}}
        << QStringList{"Datensatz 2 hat 4 Felder, die Kopfzeile nur 2: nicht übernommen „5“, „sechs“."};
    QTest::newRow("quotes and line ends of every kind")
        << QByteArray("a;b\r\n\"sagt \"\"ja\"\"\";\"zwei\r\nZeilen\"\r\n\"\"\"\";\"\"\rx;\"\"\"zu\"\"\"\ny;\"\\r\"\r\n")
        << QStringList{"a", "b"}
        << QList<QStringList>{{"sagt \"ja\"", "zwei\r\nZeilen"}, {"\"", ""}, {"x", "\"zu\""}, {"y", "\\r"}} << QStringList();
    QTest::newRow("a quoted value closing the text")
        << QByteArray("a\n\"zu\"\"\"") << QStringList{"a"} << QList<QStringList>{{"zu\""}} << QStringList();
    QTest::newRow("UTF-8 of two, three and four bytes, with a mark")
        << QByteArray("\xef\xbb\xbfName;Zeichen\r\n\xc3\x84rger;\xe2\x82\xac \xf0\x9f\x99\x82\r\n\xef\xbb\xbfx;\xc3\x9f\r\n")
        << QStringList{"Name", "Zeichen"}
        << QList<QStringList>{{"Ärger", "€ 🙂"}, {QStringLiteral("\uFEFFx"), "ß"}} << QStringList();
    QTest::newRow("stray bytes beside a mark and UTF-8")
        << QByteArray("\xef\xbb\xbfName\nK\xc3\xb6ln\nM\xfcller\nD\xc3\xbcren\nAb\xc3") << QStringList{"Name"}
        << QList<QStringList>{{"Köln"}, {"Müller"}, {"Düren"}, {"AbÃ"}}
        << QStringList{"Datensatz 2: Zeichen, die kein gültiges UTF-8 sind, wurden als Windows-1252 gelesen.",
                       "Datensatz 4: Zeichen, die kein gültiges UTF-8 sind, wurden als Windows-1252 gelesen."};
    QTest::newRow("stray bytes beside U+FEFF inside values")
        << QByteArray("\xef\xbb\xbfName;Ort\nGr\xe4" "f;\xef\xbb\xbf\n\xef\xbb\xbfK\xc3\xb6ln;A\xef\xbb\xbf" "B\xef\xbb\xbf\n")
        << QStringList{"Name", "Ort"}
        << QList<QStringList>{{"Gräf", QStringLiteral("\uFEFF")}, {QStringLiteral("\uFEFFKöln"), QStringLiteral("A\uFEFFB\uFEFF")}}
        << QStringList{"Datensatz 1: Zeichen, die kein gültiges UTF-8 sind, wurden als Windows-1252 gelesen."};
    QTest::newRow("lines ended by CR alone")
        << QByteArray("a;b\r1;2\r\r3;\"4\r5\"\r") << QStringList{"a", "b"}
        << QList<QStringList>{{"1", "2"}, {"3", "4\r5"}} << QStringList();
    // a spreadsheet's "Unicode text": UTF-16 with tabs, with its mark or
    // without, either byte order; a character beyond the first plane in two
    const QString unicode = QStringLiteral("Name\tOrt\tBetrag\r\nÄrger\tKöln\t1,5\r\n\"€ 🙂\"\t\u0416\u0443\u043A\t\r\n\uFEFFx\t\t-2\r\n");
    const QStringList unicodeFields{"Name", "Ort", "Betrag"};
    const QList<QStringList> unicodeRows{{"Ärger", "Köln", "1,5"}, {"€ 🙂", QStringLiteral("\u0416\u0443\u043A"), ""},
                                         {QStringLiteral("\uFEFFx"), "", "-2"}};
    const auto utf16 = [](QStringConverter::Encoding encoding, const QString& text) {
        QStringEncoder encoder(encoding);
        return QByteArray(encoder.encode(text));
    };
    QTest::newRow("UTF-16 little-endian with its mark")
        << QByteArray("\xff\xfe") + utf16(QStringConverter::Utf16LE, unicode) << unicodeFields << unicodeRows << QStringList();
    QTest::newRow("UTF-16 big-endian with its mark")
        << QByteArray("\xfe\xff") + utf16(QStringConverter::Utf16BE, unicode) << unicodeFields << unicodeRows << QStringList();
    QTest::newRow("UTF-16 little-endian without a mark")
        << utf16(QStringConverter::Utf16LE, unicode) << unicodeFields << unicodeRows << QStringList();
    QTest::newRow("UTF-16 big-endian without a mark")
        << utf16(QStringConverter::Utf16BE, unicode) << unicodeFields << unicodeRows << QStringList();
    QTest::newRow("UTF-16 with semicolons, a mark and a mark inside")
        << QByteArray("\xff\xfe") + utf16(QStringConverter::Utf16LE, QStringLiteral("\uFEFFa;b\nx;y\n"))
        << QStringList{QStringLiteral("\uFEFFa"), "b"} << QList<QStringList>{{"x", "y"}} << QStringList();
    QTest::newRow("UTF-16 of one field and one letter")
        << QByteArray("\xff\xfe") + utf16(QStringConverter::Utf16LE, QStringLiteral("a")) << QStringList{"a"} << QList<QStringList>()
        << QStringList();
    // a mark says UTF-8 however many stray bytes follow
    QTest::newRow("UTF-8 mark before more stray bytes than UTF-8")
        << QByteArray("\xef\xbb\xbfName;Ort\nM\xfcller;K\xf6ln\nGr\xe4" "f;Ulm\n") << QStringList{"Name", "Ort"}
        << QList<QStringList>{{"Müller", "Köln"}, {"Gräf", "Ulm"}}
        << QStringList{"Datensatz 1: Zeichen, die kein gültiges UTF-8 sind, wurden als Windows-1252 gelesen.",
                       "Datensatz 2: Zeichen, die kein gültiges UTF-8 sind, wurden als Windows-1252 gelesen."};
    // zero bytes in an 8-bit text are no UTF-16
    QTest::newRow("a zero byte in UTF-8")
        << QByteArray("Name;Ort\nA\0B;K\xc3\xb6ln\n", 19) << QStringList{"Name", "Ort"}
        << QList<QStringList>{{QStringLiteral("A") + QChar(0) + QStringLiteral("B"), "Köln"}} << QStringList();
    QTest::newRow("a zero byte after a line end in 8-bit text")
        << QByteArray("Name;Ort\nK\xf6ln;AB\n\0B;C\n", 22) << QStringList{"Name", "Ort"}
        << QList<QStringList>{{"Köln", "AB"}, {QChar(0) + QStringLiteral("B"), "C"}} << QStringList();
    QTest::newRow("a zero byte before every line end of 8-bit lines of one length")
        << QByteArray("Name\0\nabcd\0\nefgh\0\n", 18) << QStringList{QStringLiteral("Name") + QChar(0)}
        << QList<QStringList>{{QStringLiteral("abcd") + QChar(0)}, {QStringLiteral("efgh") + QChar(0)}} << QStringList();
    // the bytes of a mark as the first letters of 8-bit text, or a mark
    // before 8-bit text: the text is read as its bytes say, the two letters kept
    QTest::newRow("Windows-1252 beginning with ÿþ")
        << QByteArray("\xff\xfe Kennung;Ort\r\nA1;K\xf6ln\r\n") << QStringList{"ÿþ Kennung", "Ort"}
        << QList<QStringList>{{"A1", "Köln"}} << QStringList();
    QTest::newRow("Windows-1252 beginning with þÿ")
        << QByteArray("\xfe\xffName;Ort\r\nM\xfcller;K\xf6ln\r\n") << QStringList{"þÿName", "Ort"}
        << QList<QStringList>{{"Müller", "Köln"}} << QStringList();
    QTest::newRow("a UTF-16 mark before UTF-8")
        << QByteArray("\xff\xfeName;Ort\r\nM\xc3\xbcller;K\xc3\xb6ln\r\n") << QStringList{"ÿþName", "Ort"}
        << QList<QStringList>{{"Müller", "Köln"}}
        << QStringList{"Kopfzeile: Zeichen, die kein gültiges UTF-8 sind, wurden als Windows-1252 gelesen."};
    QTest::newRow("a UTF-16 mark before 8-bit text holding a zero byte")
        << QByteArray("\xff\xfeName;Ort\r\nA\0B;K\xf6ln\r\n", 22) << QStringList{"ÿþName", "Ort"}
        << QList<QStringList>{{QStringLiteral("A") + QChar(0) + QStringLiteral("B"), "Köln"}} << QStringList();
    // UTF-16 without a mark in scripts beyond the first 256 characters; in
    // Malayalam every letter holds the byte of a line end
    QTest::newRow("UTF-16 little-endian without a mark, Cyrillic")
        << utf16(QStringConverter::Utf16LE, QStringLiteral("Имя\tГород\r\nИван\tМосква\r\nЊегош\tЦетиње\r\n"))
        << QStringList{"Имя", "Город"} << QList<QStringList>{{"Иван", "Москва"}, {"Његош", "Цетиње"}} << QStringList();
    QTest::newRow("UTF-16 big-endian without a mark, Greek")
        << utf16(QStringConverter::Utf16BE, QStringLiteral("Όνομα;Πόλη\nΓιώργος;Αθήνα\n"))
        << QStringList{"Όνομα", "Πόλη"} << QList<QStringList>{{"Γιώργος", "Αθήνα"}} << QStringList();
    QTest::newRow("UTF-16 little-endian without a mark, Chinese")
        << utf16(QStringConverter::Utf16LE, QStringLiteral("名称;城市\r\n张三;上海\r\n"))
        << QStringList{"名称", "城市"} << QList<QStringList>{{"张三", "上海"}} << QStringList();
    QTest::newRow("UTF-16 little-endian without a mark, Malayalam")
        << utf16(QStringConverter::Utf16LE, QStringLiteral("പേര്\tനഗരം\r\nമല\tകൊച്ചി\r\n"))
        << QStringList{"പേര്", "നഗരം"} << QList<QStringList>{{"മല", "കൊച്ചി"}} << QStringList();
    // what is no UTF-16 is read as U+FFFD and its row named: surrogates
    // without their pair, and a last byte that begins a character
    QTest::newRow("UTF-16 with surrogates that lack their pair and an odd last byte")
        << QByteArray("\xff\xfe")
               + utf16(QStringConverter::Utf16LE, QStringLiteral("a;b\r\nx") + QChar(0xD800) + QStringLiteral("y;🙂\r\n")
                                                      + QChar(0xDC00) + QStringLiteral(";z"))
               + "Q"
        << QStringList{"a", "b"}
        << QList<QStringList>{{QStringLiteral("x\uFFFDy"), "🙂"}, {QStringLiteral("\uFFFD"), QStringLiteral("z\uFFFD")}}
        << QStringList{"Datensatz 1: Zeichen, die kein gültiges UTF-16 sind, wurden durch „\uFFFD“ ersetzt.",
                       "Datensatz 2: Zeichen, die kein gültiges UTF-16 sind, wurden durch „\uFFFD“ ersetzt."};
    QTest::newRow("UTF-16 big-endian with a high surrogate last")
        << QByteArray("\xfe\xff") + utf16(QStringConverter::Utf16BE, QStringLiteral("Name\nAb") + QChar(0xD83D))
        << QStringList{"Name"} << QList<QStringList>{{QStringLiteral("Ab\uFFFD")}}
        << QStringList{"Datensatz 1: Zeichen, die kein gültiges UTF-16 sind, wurden durch „\uFFFD“ ersetzt."};
    QTest::newRow("UTF-16 header with a surrogate that lacks its pair")
        << utf16(QStringConverter::Utf16LE, QStringLiteral("Na") + QChar(0xDD00) + QStringLiteral("me;Ort\r\n1;2\r\n"))
        << QStringList{QStringLiteral("Na\uFFFDme"), "Ort"} << QList<QStringList>{{"1", "2"}}
        << QStringList{"Kopfzeile: Zeichen, die kein gültiges UTF-16 sind, wurden durch „\uFFFD“ ersetzt."};
}

// The file is read in pieces: whatever byte a piece ends at (inside a
// quoted value, between two quotes, between CR and LF, inside a character
// of several bytes), the text reads as it does whole.
void TestImportValues::delimitedTextKeepsValues()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, fields);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, notes);
    for (const qsizetype piece : {TextPieceBytes, qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(5)}) {
        const TextTable table = ParseDelimitedText(bytes, piece);
        QCOMPARE(table.fields, fields);
        QCOMPARE(table.rows, rows);
        QCOMPARE(table.notes, notes);
    }
}

// A spreadsheet's "Unicode text" (UTF-16, tab-separated) goes in through
// the helper, test run and import alike, as its UTF-8 does: its field
// names are found, no byte-order mark shows, umlauts and amounts are read.
void TestImportValues::unicodeTextImported_data()
{
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<int>("encoding");   // QStringConverter::Encoding
    QTest::newRow("UTF-16 little-endian with its mark") << QByteArray("\xff\xfe") << int(QStringConverter::Utf16LE);
    QTest::newRow("UTF-16 big-endian with its mark") << QByteArray("\xfe\xff") << int(QStringConverter::Utf16BE);
    QTest::newRow("UTF-16 little-endian without a mark") << QByteArray() << int(QStringConverter::Utf16LE);
    QTest::newRow("UTF-16 big-endian without a mark") << QByteArray() << int(QStringConverter::Utf16BE);
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xef\xbb\xbf") << int(QStringConverter::Utf8);
}

void TestImportValues::unicodeTextImported()
{
    QFETCH(QByteArray, mark);
    QFETCH(int, encoding);
    ExchangeFixture fx;
    QStringEncoder encoder{QStringConverter::Encoding(encoding)};
    const QString text = QStringLiteral("Anrede\tNummer\r\nFrau Dr.\t94\r\nPater Ägidius\t95\r\nKaputt\tx\r\n");
    fx.writeFile(QStringLiteral("anrede.txt"), mark + QByteArray(encoder.encode(text)));
    SaveTextSchema(fx, QStringLiteral("anrede.txt"), QStringLiteral("tblAnrede"), {{"Anrede", "Anrede"}, {"AnredeID", "Nummer"}});
    for (const bool testRun : {true, false}) {
        const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), testRun);
        QVERIFY2(result.done, qPrintable(result.message));
        QCOMPARE(result.protocol, QStringLiteral("Quelle: anrede.txt\r\nZiel: tblAnrede\r\n  Anzahl %1 Datensätze:   %2 \r\n"
                                                 "  Datensatz 3 abgewiesen: „x“ im Feld „AnredeID“ ist keine Zahl.\r\n\r\n")
                                      .arg(testRun ? QStringLiteral("getesteter") : QStringLiteral("importierter"))
                                      .arg(testRun ? 3 : 2));
    }
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(AnredeID || ' ' || Anrede, '|') FROM (SELECT * FROM tblAnrede "
                                      "WHERE AnredeID IN (94, 95) ORDER BY AnredeID)")).toString(),
             QStringLiteral("94 Frau Dr.|95 Pater Ägidius"));
}

// A text of each script in each encoding a spreadsheet or editor writes,
// with its mark and without, reads as it was written, whatever the piece
// size; so does Windows-1252 where it can hold the text.
void TestImportValues::textOfEveryEncodingRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<QStringList>>("rows");
    const QList<QPair<const char*, QList<QStringList>>> texts{
        {"German", {{"Name", "Ort", "Betrag"}, {"Jürgen Müller", "Köln", "1,5"}, {"Straße", "Düren", "-2"}}},
        {"Cyrillic", {{"Имя", "Город"}, {"Иван", "Москва"}, {"Његош", "Цетиње"}}},
        {"Greek", {{"Όνομα", "Πόλη"}, {"Γιώργος", "Αθήνα"}}},
        {"Chinese", {{"名称", "城市"}, {"张三", "上海"}, {"李四", "北京"}}},
        {"Malayalam", {{"പേര്", "നഗരം"}, {"മല", "കൊച്ചി"}}},
        {"signs beyond the first plane", {{"Zeichen", "Wert"}, {"€ 🙂", "𝄞"}}},
    };
    const QList<QPair<const char*, QStringConverter::Encoding>> encodings{
        {"UTF-8", QStringConverter::Utf8}, {"UTF-16LE", QStringConverter::Utf16LE}, {"UTF-16BE", QStringConverter::Utf16BE}};
    for (const auto& [script, lines] : texts) {
        QString text;
        for (const QStringList& line : lines)
            text += line.join(QLatin1Char(';')) + QStringLiteral("\r\n");
        for (const auto& [name, encoding] : encodings) {
            for (const bool mark : {false, true}) {
                QStringEncoder encoder(encoding, mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
                QTest::addRow("%s in %s%s", script, name, mark ? " with its mark" : "")
                    << QByteArray(encoder.encode(text)) << lines.first() << lines.mid(1);
            }
        }
        QStringEncoder windows("windows-1252");
        const QByteArray eightBit = windows.encode(text);
        if (!windows.hasError())
            QTest::addRow("%s in Windows-1252", script) << eightBit << lines.first() << lines.mid(1);
    }
}

void TestImportValues::textOfEveryEncodingRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, fields);
    QFETCH(QList<QStringList>, rows);
    for (const qsizetype piece : {TextPieceBytes, qsizetype(3)}) {
        const TextTable table = ParseDelimitedText(bytes, piece);
        QCOMPARE(table.fields, fields);
        QCOMPARE(table.rows, rows);
        QCOMPARE(table.notes, QStringList());
    }
}

// A quote that opens a value and is never closed would take every row
// after it into that value: the text is refused, naming the row where the
// quote opens, however the pieces fall.
void TestImportValues::delimitedTextOpenQuote_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("where");
    QTest::newRow("in the header") << QByteArray("a;\"b\n1;2\n") << QStringLiteral("in der Kopfzeile");
    QTest::newRow("in the first row, the text's last character") << QByteArray("a\n\"") << QStringLiteral("in Datensatz 1");
    QTest::newRow("row 2 of 3, CR LF") << QByteArray("a;b\r\n1;2\r\n3;\"vier\r\n5;6\r\n") << QStringLiteral("in Datensatz 2");
    QTest::newRow("after a closed one, a doubled quote last")
        << QByteArray("a;b\n\"x\" y;1\n2;\"offen\"\"") << QStringLiteral("in Datensatz 2");
    QTest::newRow("a closed one swallowing a line, then an open one")
        << QByteArray("a;b\n\"x\n\";1\n2;3\n4;\"\xc3\xa4\n") << QStringLiteral("in Datensatz 3");
}

void TestImportValues::delimitedTextOpenQuote()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, where);
    for (const qsizetype piece : {TextPieceBytes, qsizetype(1), qsizetype(2), qsizetype(3)}) {
        try {
            ParseDelimitedText(bytes, piece);
            QFAIL("the open quote was taken");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), db::err::NotADatabase);
            QCOMPARE(e.text(), QStringLiteral("Die Datei „Text“ ist beschädigt: %1 beginnt ein Wert in Anführungszeichen, "
                                              "der bis zum Ende der Datei nicht geschlossen wird.").arg(where));
        }
    }
}

// What the text source took over only with a remark stands in the protocol,
// below the rows it refused.
void TestImportValues::textRemarksInProtocol()
{
    ExchangeFixture fx;
    fx.writeFile(QStringLiteral("anrede.csv"), "Anrede;Anrede;Nummer\r\nFrau Dr.;Doktorin;94\r\nPater;;95;96\r\nKaputt;;x\r\n");
    SaveTextSchema(fx, QStringLiteral("anrede.csv"), QStringLiteral("tblAnrede"), {{"Anrede", "Anrede1"}, {"AnredeID", "Nummer"}});
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(ProtocolNotes(result),
             (QStringList{QStringLiteral("  Datensatz 3 abgewiesen: „x“ im Feld „AnredeID“ ist keine Zahl."),
                          QStringLiteral("  Datensatz 2 hat 4 Felder, die Kopfzeile nur 3: nicht übernommen „96“.")}));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Anrede FROM tblAnrede WHERE AnredeID = 94")).toString(), QStringLiteral("Doktorin"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblAnrede WHERE AnredeID = 95 AND Anrede IS NULL")).toInt(), 1);
}

// A U+FEFF inside a value is a character of it, stored as the file holds
// it whether or not a stray byte elsewhere makes the file's UTF-8 be read
// character by character; only a mark at the file's very beginning is left
// out. The file's second row is given; its first row holds "Gräf", once as
// UTF-8 and once with the stray byte 0xE4, which the protocol names.
void TestImportValues::zeroWidthSpacesStoredAsInFile_data()
{
    QTest::addColumn<bool>("marked");          // the file begins with a byte-order mark
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QString>("stored");       // the second row's Name, Mitte and Ende: type and bytes
    QTest::newRow("between two letters") << false << QByteArray("A\xef\xbb\xbf" "B;m;e")
                                         << "text:41EFBBBF42|text:6D|text:65";
    QTest::newRow("alone, in the middle column") << false << QByteArray("a;\xef\xbb\xbf;e")
                                                 << "text:61|text:EFBBBF|text:65";
    QTest::newRow("first in the middle column, after a mark") << true << QByteArray("a;\xef\xbb\xbfMitte;e")
                                                              << "text:61|text:EFBBBF4D69747465|text:65";
    QTest::newRow("first in the row, after a mark") << true << QByteArray("\xef\xbb\xbf" "a;m;\xef\xbb\xbf")
                                                    << "text:EFBBBF61|text:6D|text:EFBBBF";
    QTest::newRow("last in the row") << false << QByteArray("a;m;e\xef\xbb\xbf")
                                     << "text:61|text:6D|text:65EFBBBF";
}

void TestImportValues::zeroWidthSpacesStoredAsInFile()
{
    QFETCH(bool, marked);
    QFETCH(QByteArray, second);
    QFETCH(QString, stored);
    const QByteArray mark = marked ? QByteArray("\xef\xbb\xbf") : QByteArray();
    const QByteArray rest = "\r\n" + second + "\r\nK\xc3\xb6ln;\xc3\xa4;\xe2\x82\xac\r\n";
    QStringList tables;
    for (const bool stray : {false, true}) {
        ExchangeFixture fx;
        fx.database().Execute(QStringLiteral("CREATE TABLE tblZeichen (Nr INTEGER PRIMARY KEY AUTOINCREMENT, "
                                             "Name TEXT(50), Mitte TEXT(50), Ende MEMO TEXT)"));
        fx.writeFile(QStringLiteral("zeichen.csv"),
                     mark + "Name;Mitte;Ende\r\nGr" + (stray ? QByteArray("\xe4") : QByteArray("\xc3\xa4")) + "f;x;y" + rest);
        SaveTextSchema(fx, QStringLiteral("zeichen.csv"), QStringLiteral("tblZeichen"),
                       {{"Name", "Name"}, {"Mitte", "Mitte"}, {"Ende", "Ende"}});
        const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
        QVERIFY2(result.done, qPrintable(result.message));
        QCOMPARE(ProtocolNotes(result),
                 stray ? QStringList{QStringLiteral("  Datensatz 1: Zeichen, die kein gültiges UTF-8 sind, wurden als "
                                                    "Windows-1252 gelesen.")}
                       : QStringList());
        const QString row = QStringLiteral("typeof(Name) || ':' || hex(Name) || '|' || typeof(Mitte) || ':' || hex(Mitte) "
                                           "|| '|' || typeof(Ende) || ':' || hex(Ende)");
        QCOMPARE(fx.scalar(QStringLiteral("SELECT %1 FROM tblZeichen WHERE Nr = 2").arg(row)).toString(), stored);
        tables << fx.scalar(QStringLiteral("SELECT group_concat(%1, '/') FROM (SELECT * FROM tblZeichen ORDER BY Nr)").arg(row))
                      .toString();
    }
    QCOMPARE(tables.at(1), tables.at(0));
    QVERIFY2(tables.at(0).startsWith(QLatin1String("text:4772C3A466|text:78|text:79/")), qPrintable(tables.at(0)));
}

// A workbook written by the export comes back with its line breaks and the
// dates before 1900 the workbook's day count cannot hold.
void TestImportValues::workbookRoundTrip()
{
    ExchangeFixture fx;
    MakeRoundTripTables(fx, {QStringLiteral("1, 'Zeilen', 'Erste\r\nZweite\rDritte', 1, '1850-05-01', -1, 0.5"),
                             QStringLiteral("2, 'So geschrieben: _x000D_', '_x005F_', 2, '1899-12-31', 0, 1"),
                             QStringLiteral("3, 'Tag 1', NULL, 3, '1900-01-01', 0, NULL"),
                             QStringLiteral("4, 'Schaltjahr', NULL, 4, '1900-03-01', 0, NULL"),
                             QStringLiteral("5, 'Uhrzeit', NULL, 5, '1812-06-24 13:45:00', 0, NULL")});
    const Exported e = ExportRoundTrip(fx, exporting::Excel5);
    const RunResult result = ImportRoundTrip(fx, e);
    QVERIFY2(result.done, qPrintable(result.message + result.protocol));
    QCOMPARE(result.rejectedRows, 0);
    QCOMPARE(TableRows(fx, QStringLiteral("tblZurueck")), TableRows(fx, QStringLiteral("tblHin")));
    QVERIFY(TableRows(fx, QStringLiteral("tblZurueck")).first().contains(QStringLiteral("'Erste\r\nZweite\rDritte'")));
}

// A text of a workbook may hold a character XML cannot hold, written as
// "_x0000_" for a NUL: the NUL is left out, the rest of the text is kept.
void TestImportValues::workbookTextWithNul()
{
    ExchangeFixture fx;
    MakeRoundTripTables(fx, {});
    const QString book = fx.sourceFolder() + QStringLiteral("/nul.xlsx");
    static const char* script = R"(
import sys, zipfile
inline = lambda ref, text: '<c r="%s" t="inlineStr"><is><t>%s</t></is></c>' % (ref, text)
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr('xl/workbook.xml', '<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Hin" r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/sharedStrings.xml', '<sst><si><t>x_x0000_y</t></si></sst>')
    z.writestr('xl/worksheets/sheet1.xml', '<worksheet><sheetData><row r="1">' + inline('A1', 'Nr') + inline('B1', 'Titel') + inline('C1', 'Notiz')
               + '</row><row r="2"><c r="A2"><v>1</v></c><c r="B2" t="s"><v>0</v></c>' + inline('C2', 'a_x0000_b_x0000_') + '</row></sheetData></worksheet>')
)";
    QProcess python;
    QVERIFY(RunBounded(python, QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), book})
            && python.exitCode() == 0);
    const RunResult result = ImportRoundTrip(fx, {ExcelFileType, book, QStringLiteral("Hin"), book},
                                             {QStringLiteral("Nr"), QStringLiteral("Titel"), QStringLiteral("Notiz"), QString(), QString(),
                                              QString(), QString()});
    QVERIFY2(result.done, qPrintable(result.message + result.protocol));
    QCOMPARE(result.rejectedRows, 0);
    QCOMPARE(TableRows(fx, QStringLiteral("tblZurueck")), QStringList{"1|'xy'|'ab'|NULL|NULL|NULL|NULL"});
}

void TestImportValues::emptyDatesStayEmpty_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("dBase IV") << int(exporting::DbaseIV);
    QTest::newRow("FoxPro 2.6") << int(exporting::FoxPro26);
    QTest::newRow("Paradox 4.X") << int(exporting::Paradox4);
}

// A date that is Null or an empty text is written as an empty date, and
// an empty date of the table comes back as Null.
void TestImportValues::emptyDatesStayEmpty()
{
    QFETCH(int, format);
    ExchangeFixture fx;
    MakeRoundTripTables(fx, {QStringLiteral("1, 'leer', NULL, 1, NULL, 0, NULL"),
                             QStringLiteral("2, 'leerer Text', NULL, 2, '', 0, NULL"),
                             QStringLiteral("3, 'Datum', NULL, 3, '2024-02-29', 0, NULL")});
    const Exported e = ExportRoundTrip(fx, format);
    // The reader itself hands over Null, not an empty text.
    const auto source = OpenImportSource(e.type, e.opened);
    QList<QVariant> dates;
    source->ReadRows(e.table, {QStringLiteral("Datum")}, [&](const QVariantList& values) {
        dates << values.first();
        return true;
    });
    QCOMPARE(dates.size(), 3);
    QVERIFY2(dates.at(0).isNull() && dates.at(0).typeId() == QMetaType::UnknownType, qPrintable(dates.at(0).toString()));
    QVERIFY2(dates.at(1).isNull() && dates.at(1).typeId() == QMetaType::UnknownType, qPrintable(dates.at(1).toString()));
    QCOMPARE(dates.at(2).toString(), QStringLiteral("2024-02-29"));
    const RunResult result = ImportRoundTrip(fx, e, {"Nr", "Titel", "Notiz", "Betrag", "Datum", "Erledigt", "Menge"});
    QVERIFY2(result.done, qPrintable(result.message + result.protocol));
    QCOMPARE(result.rejectedRows, 0);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(quote(Datum), ' ') FROM (SELECT Datum FROM tblZurueck ORDER BY Nr)")).toString(),
             QStringLiteral("NULL NULL '2024-02-29'"));
}

// A date field of blanks, as other programs write an empty date, is Null.
void TestImportValues::blankDbaseDateIsNull()
{
    ExchangeFixture fx;
    const QString path = fx.sourceFolder() + QStringLiteral("/termine.dbf");
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/3");
    QVERIFY(h);
    DBFAddNativeFieldType(h, "DATUM", 'D', 8, 0);
    char blank[] = "        ";
    char zeros[] = "00000000";
    char day[] = "20240229";
    QVERIFY(DBFWriteAttributeDirectly(h, 0, 0, blank));
    QVERIFY(DBFWriteAttributeDirectly(h, 1, 0, zeros));
    QVERIFY(DBFWriteAttributeDirectly(h, 2, 0, day));
    DBFClose(h);
    const auto source = OpenImportSource(QStringLiteral("Dbase IV;"), fx.sourceFolder());
    QList<QVariant> dates;
    source->ReadRows(QStringLiteral("termine.dbf"), {QStringLiteral("DATUM")}, [&](const QVariantList& values) {
        dates << values.first();
        return true;
    });
    QCOMPARE(dates.size(), 3);
    QVERIFY2(dates.at(0).isNull(), qPrintable(dates.at(0).toString()));
    QVERIFY2(dates.at(1).isNull(), qPrintable(dates.at(1).toString()));
    QCOMPARE(dates.at(2).toString(), QStringLiteral("2024-02-29"));
}

// A field's bytes as the dBase reader hands them on, blanks and zero bytes
// around them as some writers leave them: a text ends at its first zero
// byte and loses the blanks around it; a field of nothing else, a number of
// stars or a sign alone, a day of zeros and an unknown logical value are
// empty; a blank logical value is No.
void TestImportValues::dbaseFieldBytesRead_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("read");   // the value's kind and text, "null" for none

    const auto bytes = [](const char* b, int n) { return QByteArray(b, n); };
    QTest::newRow("text, zero bytes after") << 'C' << 8 << 0 << bytes("M\xfcller\0\0", 8) << "QString:Müller";
    QTest::newRow("text, a zero byte first") << 'C' << 8 << 0 << bytes("\0abc    ", 8) << "null";
    QTest::newRow("text cut at its zero byte") << 'C' << 8 << 0 << bytes(" ab\0cd  ", 8) << "QString:ab";
    QTest::newRow("text, blanks inside kept") << 'C' << 8 << 0 << bytes("  ab  cd", 8) << "QString:ab  cd";
    QTest::newRow("text of blanks") << 'C' << 6 << 0 << bytes("      ", 6) << "null";
    QTest::newRow("text of a tab") << 'C' << 6 << 0 << bytes("\t     ", 6) << "QString:";
    QTest::newRow("whole number, zero bytes after") << 'N' << 6 << 0 << bytes("  12\0\0", 6) << "qlonglong:12";
    QTest::newRow("whole number, zero bytes before") << 'N' << 6 << 0 << bytes("\0\0\0" "123", 6) << "null";
    QTest::newRow("number of stars") << 'N' << 6 << 0 << bytes(" *****", 6) << "null";
    QTest::newRow("a sign alone") << 'N' << 6 << 0 << bytes("   -  ", 6) << "null";
    QTest::newRow("amount") << 'N' << 8 << 2 << bytes("  -3.25 ", 8) << "double:-3.25";
    QTest::newRow("float, blanks") << 'F' << 10 << 3 << bytes("          ", 10) << "null";
    QTest::newRow("day") << 'D' << 8 << 0 << bytes("20240229", 8) << "QString:2024-02-29";
    QTest::newRow("day of zeros") << 'D' << 8 << 0 << bytes("00000000", 8) << "null";
    QTest::newRow("day of zero bytes") << 'D' << 8 << 0 << bytes("\0\0\0\0\0\0\0\0", 8) << "null";
    QTest::newRow("logical unknown") << 'L' << 1 << 0 << bytes("?", 1) << "null";
    QTest::newRow("logical Ja") << 'L' << 1 << 0 << bytes("j", 1) << "int:-1";
    QTest::newRow("logical No") << 'L' << 1 << 0 << bytes("N", 1) << "int:0";
    QTest::newRow("logical blank") << 'L' << 1 << 0 << bytes(" ", 1) << "int:0";
}

void TestImportValues::dbaseFieldBytesRead()
{
    QFETCH(char, type);
    QFETCH(int, width);
    QFETCH(int, decimals);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, read);
    ExchangeFixture fx;
    const QString path = fx.sourceFolder() + QStringLiteral("/felder.dbf");
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/3");
    QVERIFY(h);
    QVERIFY(DBFAddNativeFieldType(h, "WERT", type, width, decimals) == 0);
    const QByteArray blanks(width, ' ');
    QVERIFY(DBFWriteAttributeDirectly(h, 0, 0, const_cast<char*>(blanks.constData())));
    QVERIFY(DBFWriteAttributeDirectly(h, 1, 0, const_cast<char*>(blanks.constData())));
    DBFClose(h);
    // the bytes written as they are (shapelib stops at a zero byte), in a
    // deleted record and a sound one after it
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QByteArray head = file.read(12);
    const qint64 records = uchar(head.at(8)) | uchar(head.at(9)) << 8;   // where the records begin
    QVERIFY(file.seek(records));
    QVERIFY(file.write(QByteArray("*") + bytes + QByteArray(" ") + bytes) == 2 * (1 + width));
    file.close();
    const auto source = OpenImportSource(QStringLiteral("Dbase IV;"), fx.sourceFolder());
    QStringList seen;
    source->ReadRows(QStringLiteral("felder.dbf"), {QStringLiteral("WERT")}, [&](const QVariantList& values) {
        const QVariant& v = values.first();
        seen << (v.isNull() ? QStringLiteral("null") : QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString());
        return true;
    });
    QCOMPARE(seen, QStringList{read});
}

// An older database's row whose key a shipped default row of the program
// database holds takes that row's place; a row the user has changed in the
// program database since stays, and the old one is listed as refused.
void TestImportValues::olderRowsWinOverShippedDefaults()
{
    ExchangeFixture fx;
    QVERIFY(QFileInfo::exists(QStringLiteral(":/schema/steps.list")));
    const QString path = fx.sourceFolder() + QStringLiteral("/vl7.mdb");
    schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)), 2);
    {
        db::Database old = db::OpenDatabase(path);
        old.Execute(QStringLiteral("UPDATE tblAnrede SET Anrede = 'Hochwürden' WHERE AnredeID = 1"));
        old.Execute(QStringLiteral("UPDATE tblAnrede SET Anrede = 'Fräulein' WHERE AnredeID = 2"));
        old.Execute(QStringLiteral("UPDATE tblTitel SET Titel = 'Dr. med.' WHERE TitelID = 1"));
        old.Close();
    }
    fx.database().Execute(QStringLiteral("UPDATE tblAnrede SET Anrede = 'Frau Dr.' WHERE AnredeID = 2"));
    const OlderImportResult result = ImportOlderDatabase(fx.database(), path);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(Anrede, '|') FROM (SELECT Anrede FROM tblAnrede ORDER BY AnredeID)")).toString(),
             QStringLiteral("Hochwürden|Frau Dr.|Familie|Firma"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Titel FROM tblTitel WHERE TitelID = 1")).toString(), QStringLiteral("Dr. med."));
    QVERIFY2(result.log.contains(QStringLiteral("tblAnrede\n1 Datensätze übernommen\n"
                                                "davon 1 an Stelle des mitgelieferten Datensatzes mit demselben Schlüssel\n")),
             qPrintable(result.log));
    QVERIFY2(result.errors.contains(QStringLiteral("tblAnrede\n==============> ERROR: Datensatz 2 abgewiesen: ")),
             qPrintable(result.errors));
}

// A shipped row the older database's row would take the place of is kept
// when that row's values fail their fields' checks: the old row is refused
// as a new one would be, and nothing infinite is stored; a sound old row
// still takes its shipped row's place.
void TestImportValues::olderRowsCheckedBeforeTheyReplaceShippedOnes()
{
    ExchangeFixture fx;
    QVERIFY(QFileInfo::exists(QStringLiteral(":/schema/steps.list")));
    const QString path = fx.sourceFolder() + QStringLiteral("/vl7.mdb");
    schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)), 2);
    QStringList accounts;
    {
        db::Database old = db::OpenDatabase(path);
        db::Recordset rs = old.OpenRecordset(QStringLiteral("SELECT KontoID FROM tblKonten ORDER BY rowid LIMIT 3"), db::dbOpenSnapshot);
        for (; !rs.IsEOF(); rs.MoveNext())
            accounts << rs.value(0).toString();
        QCOMPARE(accounts.size(), 3);
        old.Execute(QStringLiteral("UPDATE tblKonten SET LimitBudget = 9e999 WHERE KontoID = %1").arg(accounts.at(0)));
        old.Execute(QStringLiteral("UPDATE tblKonten SET LimitBudget = 250 WHERE KontoID = %1").arg(accounts.at(1)));
        old.Execute(QStringLiteral("UPDATE tblKonten SET LimitBudget = 1e300 WHERE KontoID = %1").arg(accounts.at(2)));
        old.Close();
    }
    const QString before = fx.scalar(QStringLiteral("SELECT quote(LimitBudget) FROM tblKonten WHERE KontoID = %1").arg(accounts.at(0))).toString();
    const OlderImportResult result = ImportOlderDatabase(fx.database(), path);
    QVERIFY2(result.done, qPrintable(result.message));
    QVERIFY2(result.errors.contains(QStringLiteral("tblKonten\n==============> ERROR: Datensatz 1 abgewiesen: „inf“ im Feld „LimitBudget“ "
                                                   "ist keine Zahl.\n==============> ERROR: Datensatz 3 abgewiesen: „1e+300“ ist zu "
                                                   "groß für das Feld „LimitBudget“.")),
             qPrintable(result.errors));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(quote(LimitBudget), '|') FROM tblKonten WHERE KontoID IN (%1, %2, %3)")
                           .arg(accounts.at(0), accounts.at(1), accounts.at(2))).toString().split(QLatin1Char('|')).value(1),
             QStringLiteral("250"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT quote(LimitBudget) FROM tblKonten WHERE KontoID = %1").arg(accounts.at(0))).toString(), before);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblKonten WHERE NOT (LimitBudget BETWEEN -1e15 AND 1e15)")).toInt(), 0);
}

// Numbers an older database of the program holds beyond their fields (an
// earlier import took them unchecked) refuse their rows as a workbook's do:
// nothing infinite is stored, the other rows are, their texts as stored.
void TestImportValues::olderNumbersRefuseTheirRow()
{
    ExchangeFixture fx;
    const QString path = fx.sourceFolder() + QStringLiteral("/vl7.mdb");
    schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)), 2);
    {
        db::Database old = db::OpenDatabase(path);
        old.Execute(QStringLiteral("INSERT INTO tblMuenzen (MuenzenID, Bezeichnung, Anzahl, Kaufpreis, Gewicht, poliert) VALUES "
                                   "(1, 'Taler', 3, 12.5, 27.5, -1), (2, 'Viel', 3000000000, 1, 1, 0), (3, 'Teuer', 1, 1e300, 1, 0), "
                                   "(4, 'Schwer', 1, 1, 9e999, 0), (5, 'Halb', 1.5, 1, 1, 0), (6, 'Leicht', 1, 1, -9e999, 0), "
                                   "(7, 'Dukat', 2, 3.25, 3.5, 300)"));
        old.Close();
    }
    const OlderImportResult result = ImportOlderDatabase(fx.database(), path);
    QVERIFY2(result.done, qPrintable(result.message));
    for (const QString& refused : {QStringLiteral("Datensatz 2 abgewiesen: „3000000000“ ist zu groß für das Feld „Anzahl“."),
                                   QStringLiteral("Datensatz 3 abgewiesen: „1e+300“ ist zu groß für das Feld „Kaufpreis“."),
                                   QStringLiteral("Datensatz 4 abgewiesen: „inf“ im Feld „Gewicht“ ist keine Zahl."),
                                   QStringLiteral("Datensatz 5 abgewiesen: „1,5“ im Feld „Anzahl“ ist keine ganze Zahl."),
                                   QStringLiteral("Datensatz 6 abgewiesen: „-inf“ im Feld „Gewicht“ ist keine Zahl.")})
        QVERIFY2(result.errors.contains(refused), qPrintable(result.errors));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(Bezeichnung || ':' || Anzahl || ':' || Kaufpreis || ':' || Gewicht || ':' "
                                      "|| poliert, '|') FROM (SELECT * FROM tblMuenzen ORDER BY MuenzenID)")).toString(),
             QStringLiteral("Taler:3:12.5:27.5:-1|Dukat:2:3.25:3.5:-1"));
}

// A date field of an older database holds texts no date is ("abc", a
// 31st of February) where they were typed past a check: such a text
// refuses its row, named by the field and the text, as its numbers do;
// the dates as a date field stores them are stored as they are, a date
// written as a user types it as that day.
void TestImportValues::olderDatesRefuseTheirRow()
{
    ExchangeFixture fx;
    const QString path = fx.sourceFolder() + QStringLiteral("/vl7.mdb");
    schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)), 2);
    {
        db::Database old = db::OpenDatabase(path);
        old.Execute(QStringLiteral("INSERT INTO tblMuenzen (MuenzenID, Bezeichnung, DatiertAuf) VALUES "
                                   "(1, 'Taler', '2024-03-01'), (2, 'Wort', 'abc'), (3, 'Februar', '31.02.2024'), "
                                   "(4, 'Mittag', '2024-03-01 12:30:00'), (5, 'Getippt', '24.12.2025'), (6, 'Leer', NULL), "
                                   "(7, 'Kein Tag', '2024-02-30')"));
        old.Close();
    }
    const OlderImportResult result = ImportOlderDatabase(fx.database(), path);
    QVERIFY2(result.done, qPrintable(result.message));
    for (const QString& refused : {QStringLiteral("Datensatz 2 abgewiesen: „abc“ im Feld „DatiertAuf“ ist kein gültiges Datum."),
                                   QStringLiteral("Datensatz 3 abgewiesen: „31.02.2024“ im Feld „DatiertAuf“ ist kein gültiges Datum."),
                                   QStringLiteral("Datensatz 7 abgewiesen: „2024-02-30“ im Feld „DatiertAuf“ ist kein gültiges Datum.")})
        QVERIFY2(result.errors.contains(refused), qPrintable(result.errors));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(Bezeichnung || ':' || quote(DatiertAuf), '|') FROM "
                                      "(SELECT * FROM tblMuenzen ORDER BY MuenzenID)")).toString(),
             QStringLiteral("Taler:'2024-03-01'|Mittag:'2024-03-01 12:30:00'|Getippt:'2025-12-24'|Leer:NULL"));
}

// The texts an older database of the program holds meet the length of
// their field, as its numbers meet their field's range: a text longer than
// its field refuses its row, named by the field and the text; one of the
// field's length is stored, a character beyond the first 65,536 counted once.
void TestImportValues::olderTextsMeetTheirLength()
{
    ExchangeFixture fx;
    fx.database().Execute(QStringLiteral("CREATE TABLE tblWerte (Nr INTEGER PRIMARY KEY, Titel TEXT(10), Notiz MEMO TEXT)"));
    const QString path = fx.sourceFolder() + QStringLiteral("/vl7.mdb");
    schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)), 2);
    const QString sixty = QStringLiteral("Silbermünze ").repeated(5);   // 60 letters
    const QString fifty = sixty.left(49) + QStringLiteral("𝄞");
    const QString longNote = QStringLiteral("abcdefghijkl").repeated(100);
    {
        // the texts hold no quote
        db::Database old = db::OpenDatabase(path);
        old.Execute(QStringLiteral("INSERT INTO tblMuenzen (MuenzenID, Bezeichnung) VALUES (1, 'Taler'), (2, '%1'), (3, '%2')").arg(sixty, fifty));
        old.Execute(QStringLiteral("CREATE TABLE tblWerte (Nr INTEGER PRIMARY KEY, Titel, Notiz)"));
        old.Execute(QStringLiteral("INSERT INTO tblWerte VALUES (1, 'abcdefghij', NULL), (2, 'abcdefghijkl', NULL), (3, 'kurz', '%1')")
                        .arg(longNote));
        old.Close();
    }
    const OlderImportResult result = ImportOlderDatabase(fx.database(), path);
    QVERIFY2(result.done, qPrintable(result.message));
    for (const QString& refused : {QStringLiteral("tblMuenzen\n==============> ERROR: Datensatz 2 abgewiesen: „%1“ im Feld „Bezeichnung“ "
                                                  "ist länger als 50 Zeichen.").arg(sixty.trimmed()),
                                   QStringLiteral("tblWerte\n==============> ERROR: Datensatz 2 abgewiesen: „abcdefghijkl“ im Feld „Titel“ "
                                                  "ist länger als 10 Zeichen.")})
        QVERIFY2(result.errors.contains(refused), qPrintable(result.errors));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(MuenzenID || ' ' || Bezeichnung, '|') FROM (SELECT * FROM tblMuenzen "
                                      "ORDER BY MuenzenID)")).toString(),
             QStringLiteral("1 Taler|3 ") + fifty);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(Nr || ' ' || Titel || ' ' || length(ifnull(Notiz, '')), '|') FROM "
                                      "(SELECT * FROM tblWerte ORDER BY Nr)")).toString(),
             QStringLiteral("1 abcdefghij 0|3 kurz 1200"));
}

// The numbers an older database of the program holds, in a table whose
// columns take numbers into any field (an older version's types), meet the
// checks of the numbers of every other source, into date and text fields
// too: no number is stored as a date's or a text's SQLite form ('45292',
// 'Inf', '1.0e+300'), none beyond its text field's length.
void TestImportValues::olderNumbersMeetTheirFields()
{
    ExchangeFixture fx;
    const QString columns = QStringLiteral("Klein BYTE, Kurz SHORT, Lang LONG INTEGER, Betrag CURRENCY, Einfach SINGLE, Doppelt DOUBLE, "
                                           "Datum DATE TEXT, JaNein YESNO INTEGER, Titel TEXT(10), Notiz MEMO TEXT");
    fx.database().Execute(QStringLiteral("CREATE TABLE tblWerte (Nr INTEGER PRIMARY KEY, %1)").arg(columns));
    const QString path = fx.sourceFolder() + QStringLiteral("/vl7.mdb");
    schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)), 2);
    const QList<HostileValue> values = WithoutNaN(BinaryNumbers());
    {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TABLE tblWerte (Nr INTEGER PRIMARY KEY, Klein, Kurz, Lang, Betrag, Einfach, Doppelt, Datum, "
                                  "JaNein, Titel, Notiz)", nullptr, nullptr, nullptr), SQLITE_OK);
        for (qsizetype i = 0; i < values.size(); ++i) {
            sqlite3_stmt* insert = nullptr;
            const QByteArray sql = QStringLiteral("INSERT INTO tblWerte (Nr, %1) VALUES (?1, ?2)").arg(values.at(i).field).toUtf8();
            QCOMPARE(sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr), SQLITE_OK);
            sqlite3_bind_int64(insert, 1, i + 1);
            sqlite3_bind_double(insert, 2, values.at(i).value.toDouble());
            QCOMPARE(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_finalize(insert);
        }
        sqlite3_close(db);
    }
    const OlderImportResult result = ImportOlderDatabase(fx.database(), path);
    QVERIFY2(result.done, qPrintable(result.message));
    const qsizetype table = result.errors.indexOf(QStringLiteral("\ntblWerte\n"));
    const QString errors = table < 0 ? QString() : result.errors.mid(table).section(QString(38, QLatin1Char('-')), 0, 0);
    QStringList refused;
    QStringList stored;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const HostileValue& v = values.at(i);
        if (v.reason.isEmpty())
            stored << QStringLiteral("%1 %2").arg(i + 1).arg(v.stored);
        else
            refused << QStringLiteral("==============> ERROR: Datensatz %1 abgewiesen: %2").arg(i + 1).arg(v.reason);
    }
    QCOMPARE(errors.trimmed(), (QStringList{QStringLiteral("tblWerte")} + refused).join(QLatin1Char('\n')));
    QStringList read;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values.at(i).reason.isEmpty())
            read << QStringLiteral("%1 %2").arg(i + 1).arg(
                fx.scalar(QStringLiteral("SELECT quote(%1) FROM tblWerte WHERE Nr = %2").arg(values.at(i).field).arg(i + 1)).toString());
    }
    QCOMPARE(read, stored);
}

// A damaged page of a table costs its own rows only: the repair reads the
// table's other pages, long texts on pages of their own included, and says
// what it saved.
void TestImportValues::repairSavesIntactPages()
{
    ExchangeFixture fx;
    const QString path = fx.sourceFolder() + QStringLiteral("/alt.vlx");
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, "PRAGMA page_size=4096; CREATE TABLE tblAdress(AdressID INTEGER PRIMARY KEY, Name TEXT, Betrag REAL, Notiz TEXT);"
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                              "INSERT INTO tblAdress SELECT i, 'Müller ' || i, i / 4.0, "
                              "CASE WHEN i = 150 THEN printf('%.9000c', 'ä') ELSE printf('%.250c', 'x') END FROM n;"
                              "CREATE TABLE Klein(x); INSERT INTO Klein VALUES (NULL), (x'00ff');",
                          nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // The first leaf page of the table: the first child of its root.
    QByteArray file = FileBytes(path);
    const int root = 2;
    const uchar* rootPage = reinterpret_cast<const uchar*>(file.constData()) + (root - 1) * 4096;
    QCOMPARE(int(rootPage[0]), 0x05);
    const int cell = rootPage[12] << 8 | rootPage[13];
    const int leaf = int(quint32(rootPage[cell]) << 24 | rootPage[cell + 1] << 16 | rootPage[cell + 2] << 8 | rootPage[cell + 3]);
    // rows on the page, before it is zeroed
    const int onLeaf = uchar(file.at((leaf - 1) * 4096 + 3)) << 8 | uchar(file.at((leaf - 1) * 4096 + 4));
    QVERIFY(onLeaf > 0 && onLeaf < 50);
    file.replace((leaf - 1) * 4096, 4096, QByteArray(4096, '\0'));
    fx.writeFile(QStringLiteral("alt.vlx"), file);
    try {
        OpenImportSource(OwnDatabaseType, path);
        QFAIL("the damaged file was opened");
    } catch (const AppError&) {
    }
    RepairReport report;
    const auto source = OpenRepairedSource(path, &report);
    QCOMPARE(report.rows, qint64(200 - onLeaf + 2));
    QCOMPARE(report.tables, qint64(2));
    QCOMPARE(report.damagedPages, qint64(1));
    QCOMPARE(RepairReportText(report), QStringLiteral("Reparatur: %1 Datensätze in 2 Tabellen gerettet, 1 beschädigte Seite übersprungen.")
                                           .arg(200 - onLeaf + 2));
    QList<QVariantList> rows;
    source->ReadRows(QStringLiteral("tblAdress"), {QStringLiteral("AdressID"), QStringLiteral("Name"), QStringLiteral("Betrag"),
                                                   QStringLiteral("Notiz")},
                     [&](const QVariantList& values) {
                         rows << values;
                         return true;
                     });
    QCOMPARE(rows.size(), 200 - onLeaf);
    QCOMPARE(rows.first().at(0).toLongLong(), qint64(onLeaf + 1));
    QCOMPARE(rows.last().at(0).toLongLong(), qint64(200));
    for (const QVariantList& row : rows) {
        const qint64 id = row.at(0).toLongLong();
        QCOMPARE(row.at(1).toString(), QStringLiteral("Müller %1").arg(id));
        QCOMPARE(row.at(2).toDouble(), id / 4.0);
        QCOMPARE(row.at(3).toString(), id == 150 ? QString(9000, QChar(0xE4)) : QString(250, QLatin1Char('x')));
    }
    QList<QVariant> small;
    source->ReadRows(QStringLiteral("Klein"), {QStringLiteral("x")}, [&](const QVariantList& values) {
        small << values.first();
        return true;
    });
    QCOMPARE(small.size(), 2);
    QVERIFY(small.at(0).isNull());
    QCOMPARE(small.at(1).toByteArray(), QByteArray("\x00\xff", 2));
}

// A database of the program's own format hands on its texts as stored,
// read whole or page by page by the repair: a U+FEFF in them, first or
// alone, is a character.
void TestImportValues::ownDatabaseTextsAsStored()
{
    ExchangeFixture fx;
    const QString path = fx.sourceFolder() + QStringLiteral("/zeichen.vlx");
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, "CREATE TABLE tblZeichen(Nr INTEGER PRIMARY KEY, Wert TEXT);"
                              "INSERT INTO tblZeichen VALUES (1, char(65279) || 'eins'), (2, char(65279)), "
                              "(3, 'zw' || char(65279) || 'ei'), (4, char(65279, 65279) || 'vier');",
                          nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const QStringList stored{QStringLiteral("\uFEFFeins"), QStringLiteral("\uFEFF"), QStringLiteral("zw\uFEFFei"),
                             QStringLiteral("\uFEFF\uFEFFvier")};
    RepairReport report;
    for (const bool repaired : {false, true}) {
        const auto source = repaired ? OpenRepairedSource(path, &report) : OpenImportSource(OwnDatabaseType, path);
        QStringList texts;
        source->ReadRows(QStringLiteral("tblZeichen"), {QStringLiteral("Wert")}, [&](const QVariantList& values) {
            texts << values.first().toString();
            return true;
        });
        QCOMPARE(texts, stored);
    }
}

void TestImportValues::amountsOfMoreDecimalsComeBack_data()
{
    roundTripThroughEveryFormat_data();
}

void TestImportValues::roundTripThroughEveryFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("dBase IV") << int(exporting::DbaseIV);
    QTest::newRow("FoxPro 2.6") << int(exporting::FoxPro26);
    QTest::newRow("Paradox 4.X") << int(exporting::Paradox4);
    QTest::newRow("Excel (.xlsx)") << int(exporting::Excel5);
    QTest::newRow("text") << int(exporting::Text);
}

// What a German household writes, exported and imported again, comes back
// as it was: umlauts, ß, €, German quotes and dashes, line breaks, amounts,
// dates, Yes/No and Null. Readers independent of the program's see the
// same texts and dates in the file. (An empty text cannot be told from Null
// in these formats; it is left out.)
void TestImportValues::roundTripThroughEveryFormat()
{
    QFETCH(int, format);
    ExchangeFixture fx;
    MakeRoundTripTables(fx, {QStringLiteral("1, 'Müller & Söhne „Ä“ – Straße', 'Erste Zeile\r\nzweite: 5 € für Öl', 1234.56, '2024-02-29', -1, 1.25"),
                             QStringLiteral("2, 'Größe \"XL\"; Maß', NULL, -0.01, NULL, 0, NULL"),
                             QStringLiteral("3, NULL, 'ÄÖÜäöüß', NULL, '1850-05-01', 0, -3.5")});
    const Exported e = ExportRoundTrip(fx, format);
    QVERIFY(QFileInfo::exists(e.file));

    const QList<QStringList> seen = ReadIndependently(format, e.file);
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen.at(0).at(1), QStringLiteral("Müller & Söhne „Ä“ – Straße"));
    QCOMPARE(seen.at(0).at(2), QStringLiteral("Erste Zeile\r\nzweite: 5 € für Öl"));
    QCOMPARE(seen.at(1).at(1), QStringLiteral("Größe \"XL\"; Maß"));
    QCOMPARE(seen.at(2).at(2), QStringLiteral("ÄÖÜäöüß"));
    QVERIFY2(seen.at(1).at(2).isEmpty() && seen.at(2).at(1).isEmpty(), qPrintable(seen.at(1).join(QLatin1Char('|'))));
    QCOMPARE(seen.at(0).at(4), QStringLiteral("2024-02-29"));
    QVERIFY2(seen.at(1).at(4).isEmpty(), qPrintable(seen.at(1).join(QLatin1Char('|'))));
    QCOMPARE(seen.at(2).at(4), format == exporting::Excel5 ? QStringLiteral("01.05.1850") : QStringLiteral("1850-05-01"));

    const RunResult result = ImportRoundTrip(fx, e);
    QVERIFY2(result.done, qPrintable(result.message));
    QVERIFY2(result.rejectedRows == 0, qPrintable(result.protocol));
    QCOMPARE(TableRows(fx, QStringLiteral("tblZurueck")), TableRows(fx, QStringLiteral("tblHin")));
}

// Memo texts exported and imported again come back whole: a character 26
// (0x1A) inside a text stays in it where the memo file gives each text's
// length; only dBase III ends a text at 0x1A, so its export writes a "?"
// instead. A text longer than a block and one behind it come back too.
void TestImportValues::memoTextsComeBackWhole_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("expected");   // the first text as it comes back
    const QString written = QStringLiteral("vor\x1a" "nach dem Zeichen 26\r\nZeile 2");
    QTest::newRow("dBase IV") << int(exporting::DbaseIV) << written;
    QTest::newRow("FoxPro 2.6") << int(exporting::FoxPro26) << written;
    QTest::newRow("dBase III") << int(exporting::DbaseIII) << QStringLiteral("vor?nach dem Zeichen 26\r\nZeile 2");
}

void TestImportValues::memoTextsComeBackWhole()
{
    QFETCH(int, format);
    QFETCH(QString, expected);
    ExchangeFixture fx;
    const QString longText = QStringLiteral("Zeile mit Öl und Maß\r\n").repeated(40);
    MakeRoundTripTables(fx, {QStringLiteral("1, 'Zeichen', 'vor' || char(26) || 'nach dem Zeichen 26' || char(13, 10) || 'Zeile 2', "
                                            "1, NULL, 0, NULL"),
                             QStringLiteral("2, 'Lang', '%1', 2, NULL, 0, NULL").arg(longText),
                             QStringLiteral("3, 'Leer', NULL, 3, NULL, 0, NULL"),
                             QStringLiteral("4, 'Kurz', 'Letzte Notiz', 4, NULL, 0, NULL")});
    const Exported e = ExportRoundTrip(fx, format);
    const RunResult result = ImportRoundTrip(fx, e);
    QVERIFY2(result.done, qPrintable(result.message));
    QVERIFY2(result.rejectedRows == 0, qPrintable(result.protocol));
    QStringList texts;
    db::Database db = fx.database();
    for (db::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Notiz FROM tblZurueck ORDER BY Nr"), db::dbOpenSnapshot); !rs.IsEOF();
         rs.MoveNext())
        texts << (rs.value(0).isNull() ? QStringLiteral("<null>") : rs.value(0).toString());
    QCOMPARE(texts, (QStringList{expected, longText, QStringLiteral("<null>"), QStringLiteral("Letzte Notiz")}));
}

// Amounts of three decimals (fuel prices), the only ones of their column,
// and a double of six: exported and imported again they come back whole,
// not cut to two decimals nor read as German thousands ("1.659" as 1659).
void TestImportValues::amountsOfMoreDecimalsComeBack()
{
    QFETCH(int, format);
    ExchangeFixture fx;
    MakeRoundTripTables(fx, {QStringLiteral("1, 'Diesel', NULL, 1.659, NULL, 0, 0.123456"),
                             QStringLiteral("2, 'Super', NULL, 2.675, NULL, 0, 2.5"),
                             QStringLiteral("3, 'Leer', NULL, NULL, NULL, 0, NULL")});
    exporting::WriteNotes notes;
    const Exported e = ExportRoundTrip(fx, format, &notes);
    QCOMPARE(exporting::WriteNotesText(notes), QString());
    const RunResult result = ImportRoundTrip(fx, e);
    QVERIFY2(result.done, qPrintable(result.message));
    QVERIFY2(result.rejectedRows == 0 && ProtocolNotes(result).isEmpty(), qPrintable(result.protocol));
    QCOMPARE(TableRows(fx, QStringLiteral("tblZurueck")), TableRows(fx, QStringLiteral("tblHin")));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(Betrag, ' ') FROM tblZurueck")).toString(),
             QStringLiteral("1.659 2.675"));
}

void TestImportValues::longNotesComeBack_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("dBase IV") << int(exporting::DbaseIV);
    QTest::newRow("FoxPro 2.6") << int(exporting::FoxPro26);
}

// A table whose notes of 200 to 3,000 characters go into a memo file: the
// helper's answer holds each character in two bytes, so it is larger than
// the table and its memo file together, and larger than the least answer
// the helper may always give (here shrunk to 1 MB, as 512 MB are to a
// household's 200,000 vouchers). Its limit grows with both files: what the
// export wrote, the import reads back whole.
void TestImportValues::longNotesComeBack()
{
    QFETCH(int, format);
    ExchangeFixture fx;
    MakeRoundTripTables(fx, {});
    fx.database().Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
        "INSERT INTO tblHin (Nr, Titel, Notiz, Betrag, Datum, Erledigt, Menge) "
        "SELECT i, 'Beleg ' || i, substr(replace(hex(zeroblob(1500)), '00', 'Äpfel für die Küche; '), 1, "
        "199 + (i * 7919) % 2801) || '.', i / 4.0, '2024-02-29', 0, NULL FROM n"));
    const Exported e = ExportRoundTrip(fx, format);
    const QString memo = QFileInfo(e.file).path() + QLatin1Char('/') + QFileInfo(e.file).completeBaseName()
                         + (format == exporting::FoxPro26 ? QStringLiteral(".fpt") : QStringLiteral(".dbt"));
    const qint64 least = 1024 * 1024;
    QVERIFY2(QFileInfo(memo).size() > least, qPrintable(memo));
    struct LeastAnswer {
        shell::ProcessLimits before;
        explicit LeastAnswer(qint64 bytes)
        {
            shell::ProcessLimits limits = SourceReaderLimits();
            limits.outputBytes = bytes;
            before = SetSourceReaderLimits(limits);
        }
        ~LeastAnswer() { SetSourceReaderLimits(before); }
    } shrunk(least);
    const RunResult result = ImportRoundTrip(fx, e);
    QVERIFY2(result.done, qPrintable(result.message));
    QVERIFY2(result.rejectedRows == 0, qPrintable(result.protocol));
    QVERIFY2(fx.count(QStringLiteral("tblZurueck")) == 1000, qPrintable(result.protocol));
    QCOMPARE(TableRows(fx, QStringLiteral("tblZurueck")), TableRows(fx, QStringLiteral("tblHin")));
}

// The program's own text export of the cash book's vouchers comes back
// through the import with every row and note equal: notes with line breaks
// of each kind, quotes, separators, umlauts and characters of four bytes,
// long enough that the file is read in many pieces, whose ends fall inside
// quoted notes and their characters.
void TestImportValues::voucherTextExportComesBack()
{
    ExchangeFixture fx;
    const db::Database db = fx.database();
    const qint64 first = fx.scalar(QStringLiteral("SELECT COALESCE(MAX(BelegID), 0) + 1 FROM tblBeleg")).toLongLong();
    const QStringList words{"Äpfel", "für", "die", "Küche", "\"Angebot\"", "5\" Diskette", "a,b", "x;y", "Tab\there", "€",
                            "🙂", "Zeile\r\nneu", "Zeile\nneu", "Zeile\rneu", "\"\"", "Straße"};
    constexpr int Vouchers = 300;
    {
        sqlite3_stmt* insert = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db.handle(),
                                    "INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, BelegNummer, VonAn, Betreff, KontoID, "
                                    "AusgabenartID, Notizen, Verwahrungsort) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
                                    -1, &insert, nullptr),
                 SQLITE_OK);
        QRandomGenerator random(20261216);
        for (int i = 0; i < Vouchers; ++i) {
            QStringList note;
            for (int w = random.bounded(60, 400); w > 0; --w)
                note << words.at(random.bounded(int(words.size())));
            const QByteArray notes = note.join(QLatin1Char(' ')).toUtf8();
            const QByteArray partner = QStringLiteral("Händler \"%1\", Köln").arg(i).toUtf8();
            const QByteArray number = QByteArray::number(i + 1).rightJustified(6, '0');
            sqlite3_bind_int(insert, 1, i % 3 == 0 ? 0 : 1);
            sqlite3_bind_double(insert, 2, (i % 3 == 0 ? 1 : -1) * random.bounded(1, 250000) / 100.0);
            sqlite3_bind_text(insert, 3, QDate(2024, 1, 1).addDays(i).toString(Qt::ISODate).toUtf8().constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, number.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 5, partner.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 6, "Einkauf; Wochenmarkt", -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 7, 1 + i % 4);
            sqlite3_bind_int(insert, 8, 1 + i % 7);
            if (i % 50 == 7)
                sqlite3_bind_null(insert, 9);
            else
                sqlite3_bind_text(insert, 9, notes.constData(), int(notes.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 10, i % 2 ? "Ordner 2024" : "Schublade", -1, SQLITE_STATIC);
            QCOMPARE(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
    const qint64 last = first + Vouchers - 1;
    QCOMPARE(fx.scalar(QStringLiteral("SELECT MAX(BelegID) FROM tblBeleg")).toLongLong(), last);

    const QString folder = fx.sourceFolder() + QStringLiteral("/export");
    QDir().mkpath(folder);
    const qint64 all = fx.count(QStringLiteral("tblBeleg"));
    basVelunda::ExportTable(nullptr, db, exporting::Text, QStringLiteral("tblBeleg"), folder + QStringLiteral("/belege.txt"));
    QVERIFY(fx.dialogs().shown().isEmpty());
    QVERIFY2(QFileInfo(folder + QStringLiteral("/belege.txt")).size() > 6 * TextPieceBytes,
             qPrintable(QString::number(QFileInfo(folder + QStringLiteral("/belege.txt")).size())));

    const QStringList fields{"BelegTyp", "Betrag", "Belegdatum", "BelegNummer", "VonAn", "Betreff", "KontoID", "EinnahmenartID",
                             "AusgabenartID", "Notizen", "OrdnerArchiv", "Verwahrungsort", "PfadZumBild", "PfadZurWav"};
    QList<FieldPair> pairs;
    for (const QString& field : fields)
        pairs << FieldPair(field, field);
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {folder, TextType}, QStringLiteral("tblBeleg"), QStringLiteral("Haushaltsbuch"),
                            QStringLiteral("belege.txt"), pairs));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(result.protocol, QStringLiteral("Quelle: belege.txt\r\nZiel: tblBeleg\r\n  Anzahl importierter Datensätze:   %1 \r\n\r\n")
                                  .arg(all));
    const auto rows = [&](const QString& where) {
        QStringList quoted;
        for (const QString& field : fields)
            quoted << QStringLiteral("quote(%1)").arg(field);
        QStringList list;
        db::Recordset rs = fx.database().OpenRecordset(
            QStringLiteral("SELECT %1 FROM tblBeleg WHERE %2 ORDER BY BelegID").arg(quoted.join(QStringLiteral(" || '|' || ")), where),
            db::dbOpenSnapshot);
        for (; !rs.IsEOF(); rs.MoveNext())
            list << rs.value(0).toString();
        return list;
    };
    const QStringList before = rows(QStringLiteral("BelegID <= %1").arg(last));
    const QStringList back = rows(QStringLiteral("BelegID > %1").arg(last));
    QCOMPARE(back.size(), before.size());
    QVERIFY(back.size() >= Vouchers);
    for (qsizetype i = 0; i < back.size(); ++i)
        QCOMPARE(back.at(i), before.at(i));
}

void TestImportValues::engineDates_data()
{
    QTest::addColumn<double>("serial");
    QTest::addColumn<QString>("date");   // "" for Null
    QTest::newRow("the first day") << 0.0 << "1899-12-30";
    QTest::newRow("a day before") << -1.0 << "1899-12-29";
    QTest::newRow("a time before that day") << -1.25 << "1899-12-29 06:00:00";
    QTest::newRow("a birthday in 1850") << -18140.0 << "1850-05-01";
    QTest::newRow("leap day") << 45351.0 << "2024-02-29";
    QTest::newRow("noon") << 45351.5 << "2024-02-29 12:00:00";
    QTest::newRow("a second before midnight") << 45351.0 + 86399.0 / 86400.0 << "2024-02-29 23:59:59";
    QTest::newRow("year 100") << -657434.0 << "0100-01-01";
    QTest::newRow("year 9999") << 2958465.0 << "9999-12-31";
    QTest::newRow("after year 9999") << 2958466.0 << "";
    QTest::newRow("before year 100") << -657435.0 << "";
    QTest::newRow("far out") << 1e300 << "";
    QTest::newRow("no number") << std::nan("") << "";
}

// A date of the older engine's files is read from its day number, before
// 1900 too; a number that is no day of the years 100 to 9999 is Null.
void TestImportValues::engineDates()
{
    QFETCH(double, serial);
    QFETCH(QString, date);
    const QVariant value = EngineDateValue(serial);
    if (date.isEmpty())
        QVERIFY2(value.isNull(), qPrintable(value.toString()));
    else
        QCOMPARE(value.toString(), date);
}

// A date field of an older engine's file, read in the helper program and
// imported by a schema run: the dates as they are (before 1900 and with
// their time of day too), an empty field as Null, a day number outside the
// years 100 to 9999 as Null with a line in the protocol.
void TestImportValues::engineDatesImported()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    const QString file = fx.writeFile(QStringLiteral("termine.mdb"), EngineDateFileBytes());
    const QString outside = QStringLiteral("Datensatz %1: das Datum im Feld „Datum“ ist kein Tag zwischen den Jahren 100 "
                                           "und 9999 und wurde leer übernommen.");
    QList<QVariantList> expected;
    QStringList notes;
    for (const EngineDate& d : EngineDates()) {
        expected << QVariantList{qint64(d.number), d.value.isEmpty() ? QVariant() : QVariant(d.value)};
        if (!std::isnan(d.serial) && d.value.isEmpty())
            notes << outside.arg(d.number);
    }
    QCOMPARE(notes.size(), 2);

    // the helper's answer is the one the reader gives in the program
    const auto helper = OpenImportSource(OwnDatabaseType, file);
    const auto here = OpenSourceHere(OwnDatabaseType, file);
    for (const ImportSource* source : {helper.get(), here.get()}) {
        QList<QVariantList> rows;
        source->ReadRows(QStringLiteral("Termine"), {QStringLiteral("Nummer"), QStringLiteral("Datum")},
                         [&](const QVariantList& values) {
                             rows << values;
                             return true;
                         });
        QCOMPARE(rows, expected);
        QCOMPARE(source->ReadNotes(), notes);
        // a remark on a field not read is none
        source->ReadRows(QStringLiteral("Termine"), {QStringLiteral("Nummer")}, [](const QVariantList&) { return true; });
        QCOMPARE(source->ReadNotes(), QStringList());
    }

    fx.database().Execute(QStringLiteral("CREATE TABLE tblTermine (Nr LONG INTEGER, Datum DATE TEXT)"));
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {file, OwnDatabaseType}, QStringLiteral("tblTermine"), QStringLiteral("Test"),
                            QStringLiteral("Termine"), {{QStringLiteral("Nr"), QStringLiteral("Nummer")},
                                                        {QStringLiteral("Datum"), QStringLiteral("Datum")}}));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QVERIFY2(result.protocol.startsWith(QStringLiteral("Quelle: Termine\r\nZiel: tblTermine\r\n")), qPrintable(result.protocol));
    QStringList lines;
    for (const QString& note : notes)
        lines << QStringLiteral("  ") + note;
    QCOMPARE(ProtocolNotes(result), lines);
    QStringList stored;
    db::Database db = fx.database();
    db::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Nr, quote(Datum) FROM tblTermine ORDER BY Nr"), db::dbOpenSnapshot);
    for (; !rs.IsEOF(); rs.MoveNext())
        stored << rs.value(0).toString() + QLatin1Char(' ') + rs.value(1).toString();
    QStringList wanted;
    for (const EngineDate& d : EngineDates())
        wanted << QString::number(d.number) + QLatin1Char(' ')
                      + (d.value.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + d.value + QLatin1Char('\''));
    QCOMPARE(stored, wanted);
}
