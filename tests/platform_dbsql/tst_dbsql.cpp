/*
 * Checks the text and value conversions of the db layer by tables of examples, and runs many of
 * the results in SQLite to see what the database makes of them. Qt Test calls each slot once per
 * row its _data partner has filled in; the slot fetches the row, calls the function and compares
 * the outcome exactly or through sameValue. One named in-memory connection is shared by the whole
 * run: initTestCase opens it and registers the program's SQL functions, and the helpers look it up
 * by name. Tables made on the way stay until the connection closes, so their names must not clash.
 */
#include "TestCase.h"
#include "platform/AppError.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/QueryText.h"
#include "platform/db/Sql.h"
#include "platform/db/SqlTokens.h"
#include "platform/db/TextOrder.h"
#include "platform/db/ViewText.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <cmath>

using namespace db;

namespace {

// An in-memory database belongs to the connection that opened it. Code that asked for another
// connection name would not see the tables made here, nor the functions registered on this one.
const QString kConnection = QStringLiteral("tst_dbsql");
// A QVariant without any type. sameValue takes it as equal to a typed null such as an empty
// qlonglong, so rows can use it for every kind of Null.
const QVariant kNull;

// Fetches the handle afresh on each call instead of keeping one, because Qt warns when a
// connection is removed while a handle to it is still held.
QSqlDatabase connection()
{
    return QSqlDatabase::database(kConnection);
}

// Runs a statement and returns the first column of every row.
QVariantList column(const QString& sql, const QVariantList& binds = {})
{
    // A statement that fails to prepare or execute is only logged here. The caller then gets an
    // empty list, and the log line holds the statement and the driver's reason.
    QSqlQuery q(connection());
    if (!q.prepare(sql))
        qWarning() << sql << q.lastError().text();
    // Values go to the question marks by position, so a statement that uses one value twice needs
    // it twice in the list, as germanCollation does with a, b, a, b.
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec())
        qWarning() << sql << q.lastError().text();
    QVariantList out;
    while (q.next())
        out << q.value(0);
    return out;
}

// A missing row gives the text "<no row>" instead of Null, so that an empty result is not mistaken
// for a row whose first column is NULL.
QVariant scalar(const QString& sql, const QVariantList& binds = {})
{
    const QVariantList rows = column(sql, binds);
    return rows.isEmpty() ? QVariant(QStringLiteral("<no row>")) : rows.first();
}

// The AppError number a call raises, 0 when it raises none.
template <typename F>
int errorOf(F&& call)
{
    // Only AppError is turned into a number. Any other exception passes through and makes the test
    // fail, rather than being counted as "no error".
    try {
        call();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

// Equal values of the same kind; Null only equals Null.
bool sameValue(const QVariant& a, const QVariant& b)
{
    // A variant counts as Null either without a type or with a type but no value. SQLite results
    // and the rows here use both forms.
    const bool nullA = !a.isValid() || a.isNull();
    const bool nullB = !b.isValid() || b.isNull();
    // Once one side is Null the answer is settled: equal only if the other is Null too. An empty
    // text is not Null, so QVariant("") differs from kNull.
    if (nullA || nullB)
        return nullA == nullB;
    // Text never equals a number, even with the same digits: "0815" kept as text and 815 must be
    // told apart, because the storage rows depend on that difference.
    const bool textA = a.typeId() == QMetaType::QString;
    const bool textB = b.typeId() == QMetaType::QString;
    if (textA != textB)
        return false;
    // Booleans and dates must also agree in type. Otherwise true would equal the number 1, and a
    // conversion that forgot to return a real boolean would go unnoticed; a QDateTime at midnight
    // likewise does not pass for a QDate.
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool
        || a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate)
        return a.typeId() == b.typeId() && a == b;
    // What is left compares by value, so numbers of different width match: the 64-bit 7 that
    // SQLite returns equals the int 7 written in a row.
    return a == b;
}

// Puts the type name beside the value, since a mismatch is often one of type alone: int(815)
// against QString(815) would otherwise print the same on both sides.
QString show(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("Null");
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(v.typeName()), v.toString());
}

} // namespace

// Qt Test finds the private slots by name through the meta-object. A slot ending in _data supplies
// the rows for the slot named without that ending, so the two must be renamed together, and a
// helper placed among the slots would be run as a test.
class tst_dbsql : public TestCase {
    Q_OBJECT

private slots:
    // Runs before all other slots. If a check in here fails, Qt Test skips the rest, which could
    // do nothing without the connection.
    void initTestCase()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        // The database lives in memory, so each run starts empty and the plain CREATE TABLE
        // statements below cannot meet tables left over from an earlier run.
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        // Registration comes after opening, because SQLite keeps functions and collations per open
        // connection. The tests below use COLLATE DE, which SQLite does not have by itself.
        QVERIFY(sql::RegisterFunctions(db));
    }

    void cleanupTestCase()
    {
        // The handle is a temporary that is gone at the end of this statement, so none is left
        // when the next line removes the connection.
        QSqlDatabase::database(kConnection).close();
        QSqlDatabase::removeDatabase(kConnection);
    }

    // A view's German collation is written with the built-in one and its
    // mark, and read back as written; literals, names and comments that
    // merely spell the words stay as they are.
    void portableViewText_data()
    {
        // Each row is used in both directions: german is turned into portable, and portable is
        // turned back.
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("portable");
        QTest::newRow("sort") << "SELECT a FROM t ORDER BY a COLLATE DE, b"
                              << "SELECT a FROM t ORDER BY a COLLATE NOCASE /*DE*/, b";
        // The keyword keeps its lower case while the quoted name gives way to NOCASE and the mark.
        QTest::newRow("descending, any case, quoted") << "SELECT a FROM t ORDER BY a collate \"de\" DESC"
                                                      << "SELECT a FROM t ORDER BY a collate NOCASE /*DE*/ DESC";
        QTest::newRow("group and compare") << "SELECT a FROM t WHERE a = 'x' COLLATE DE GROUP BY a COLLATE DE"
                                           << "SELECT a FROM t WHERE a = 'x' COLLATE NOCASE /*DE*/ GROUP BY a COLLATE NOCASE /*DE*/";
        QTest::newRow("literal and comment") << "SELECT 'COLLATE DE' AS a /* COLLATE DE */ FROM t"
                                             << "SELECT 'COLLATE DE' AS a /* COLLATE DE */ FROM t";
        // NOCASE without the mark was written that way on purpose, so the way back must not turn
        // it into DE. The mark alone tells the two apart.
        QTest::newRow("built-in kept") << "SELECT a FROM t ORDER BY a COLLATE NOCASE"
                                       << "SELECT a FROM t ORDER BY a COLLATE NOCASE";
    }
    void portableViewText()
    {
        QFETCH(QString, german);
        QFETCH(QString, portable);
        QCOMPARE(PortableViewText(german), portable);
        const QString back = german.contains(QLatin1String("\"de\"")) ? QString(german).replace("\"de\"", "DE") : german;
        QCOMPARE(GermanViewText(portable), back);
    }

    void typeFromDeclaration_data()
    {
        QTest::addColumn<QString>("declaration");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        // The first word outweighs the TEXT or INTEGER behind it: MEMO TEXT is dbMemo, and SHORT
        // INTEGER is dbInteger where INTEGER alone is dbLong. The second word still matters to
        // SQLite, which derives the column's affinity from it. TEXT without a length counts as
        // 255, but an empty or unknown declaration gives dbText with size 0.
        const struct { const char* decl; int type; int size; } rows[] = {
            {"TEXT(50)", dbText, 50}, {"text(20)", dbText, 20}, {"TEXT", dbText, 255},
            {"MEMO TEXT", dbMemo, 0}, {"MEMO", dbMemo, 0},
            {"DATE TEXT", dbDate, 0}, {"DATETIME TEXT", dbDate, 0}, {"TIME TEXT", dbDate, 0},
            {"DATE", dbDate, 0}, {"CURRENCY", dbCurrency, 0},
            {"DOUBLE", dbDouble, 0}, {"REAL", dbDouble, 0}, {"FLOAT", dbDouble, 0},
            {"SINGLE", dbSingle, 0}, {"LONG INTEGER", dbLong, 0}, {"LONG", dbLong, 0},
            {"INTEGER", dbLong, 0}, {"SHORT INTEGER", dbInteger, 0}, {"INTEGER PRIMARY KEY AUTOINCREMENT", dbLong, 0},
            {"BYTE INTEGER", dbByte, 0}, {"YESNO INTEGER", dbBoolean, 0}, {"YESNO", dbBoolean, 0},
            {"BOOLEAN", dbBoolean, 0}, {"BIT", dbBoolean, 0},
            {"BLOB", dbLongBinary, 0}, {"LONGBINARY", dbLongBinary, 0},
            {"", dbText, 0}, {"WHATEVER", dbText, 0},
        };
        // The declaration doubles as the row's tag in the test output; the empty one gets a tag of
        // its own so that it can be named and selected.
        for (const auto& r : rows)
            QTest::newRow(*r.decl ? r.decl : "empty") << QString::fromLatin1(r.decl) << r.type << r.size;
    }

    void typeFromDeclaration()
    {
        QFETCH(QString, declaration);
        QFETCH(int, type);
        QFETCH(int, size);
        const DeclaredType t = TypeFromDeclaration(declaration);
        QCOMPARE(int(t.type), type);
        QCOMPARE(t.size, size);
    }

    void declarationsMapBackAndKeepTheirAffinity()
    {
        QSqlQuery q(connection());
        // Walks the numbers from dbBoolean to dbMemo without a list, so a type added between the
        // two is covered at once. Each number in that range must therefore be a type with a
        // declaration of its own that reads back as the same type.
        for (int t = dbBoolean; t <= dbMemo; ++t) {
            const auto type = FieldType(t);
            const QString decl = DeclarationForType(type, 40);
            const DeclaredType back = TypeFromDeclaration(decl);
            QCOMPARE(int(back.type), t);
            // The size 40 is handed in for each type, but only a text declaration carries it; for
            // the others it has to come back as 0.
            QCOMPARE(back.size, type == dbText ? 40 : 0);
            // A note "0815" must stay text in text columns and a date must stay ISO text.
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE aff%1 (v %2)").arg(t).arg(decl)));
            // The literal is text, so the column's affinity alone decides what is stored: a TEXT
            // column keeps '0815', while a numeric one turns it into the integer 815 and loses the
            // leading zero.
            QVERIFY(q.exec(QStringLiteral("INSERT INTO aff%1 VALUES ('0815')").arg(t)));
            const QString kind = scalar(QStringLiteral("SELECT typeof(v) FROM aff%1").arg(t)).toString();
            const bool textual = type == dbText || type == dbMemo || type == dbDate;
            // The two binary types are expected to report text as well, because a column with BLOB
            // affinity converts nothing and keeps the value as it was inserted.
            QCOMPARE(kind == QLatin1String("text"), textual || type == dbBinary || type == dbLongBinary);
        }
    }

    void typeOfColumn_data()
    {
        QTest::addColumn<QString>("declaration");
        QTest::addColumn<bool>("isKey");
        QTest::addColumn<QVariant>("sample");
        QTest::addColumn<int>("type");
        // Three sources in order of weight: a declaration decides if there is one, then the kind
        // of the sample value, and dbText remains when there is neither. CURRENCY with the sample
        // 3 is therefore still dbCurrency, while 3 without a declaration is dbLong and 2.5 is
        // dbDouble.
        QTest::newRow("integer key") << "INTEGER" << true << kNull << int(dbLong);
        QTest::newRow("plain integer") << "INTEGER" << false << kNull << int(dbLong);
        QTest::newRow("short integer") << "SHORT INTEGER" << false << kNull << int(dbInteger);
        QTest::newRow("declared wins") << "CURRENCY" << false << QVariant(3LL) << int(dbCurrency);
        QTest::newRow("whole number") << "" << false << QVariant(3LL) << int(dbLong);
        QTest::newRow("fraction") << "" << false << QVariant(2.5) << int(dbDouble);
        QTest::newRow("text") << "" << false << QVariant("x") << int(dbText);
        QTest::newRow("no value") << "" << false << kNull << int(dbText);
    }

    void typeOfColumn()
    {
        QFETCH(QString, declaration);
        QFETCH(bool, isKey);
        QFETCH(QVariant, sample);
        QFETCH(int, type);
        // Only the type is compared; the size that comes with it is left unchecked here.
        QCOMPARE(int(TypeOfColumn(declaration, isKey, sample).type), type);
    }

    void parameterTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        // Integer means dbLong and Short means dbInteger, so the names do not line up with the
        // constants. Case is ignored, and a length as in TEXT(50) does not disturb the lookup.
        const struct { const char* name; int type; } rows[] = {
            {"DateTime", dbDate}, {"Long", dbLong}, {"Text", dbText}, {"Currency", dbCurrency},
            {"Double", dbDouble}, {"Integer", dbLong}, {"Short", dbInteger}, {"Bit", dbBoolean},
            {"YesNo", dbBoolean}, {"Byte", dbByte}, {"datetime", dbDate}, {"TEXT(50)", dbText},
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.name) << r.type;
    }

    void parameterTypes()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QCOMPARE(int(ParameterTypeFromName(name)), type);
        // Goes from the type to a name and back. It compares types and not names, because several
        // names share a type: Integer and Long both give dbLong, and only one of them can be the
        // name written out.
        QCOMPARE(int(ParameterTypeFromName(ParameterTypeName(FieldType(type)))), type);
    }

    // value -> ToStorage -> stored, and stored -> FromStorage -> back.
    void storage_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("back");
        const QDate d(2004, 3, 1);
        const QDateTime dt(d, QTime(12, 30));
        QTest::newRow("date") << QVariant(d) << int(dbDate) << QVariant("2004-03-01") << QVariant(d);
        QTest::newRow("date and time") << QVariant(dt) << int(dbDate)
                                       << QVariant("2004-03-01 12:30:00") << QVariant(dt);
        // A time of exactly midnight is not stored, so a date with 00:00 and a plain date have the
        // same stored form. What comes back is a QDate, and code that needs a QDateTime has to
        // convert it.
        QTest::newRow("midnight is a date") << QVariant(QDateTime(d, QTime(0, 0))) << int(dbDate)
                                            << QVariant("2004-03-01") << QVariant(d);
        QTest::newRow("German date") << QVariant("1.3.2004") << int(dbDate)
                                     << QVariant("2004-03-01") << QVariant(d);
        QTest::newRow("German date and time") << QVariant("01.03.2004 12:30") << int(dbDate)
                                              << QVariant("2004-03-01 12:30:00") << QVariant(dt);
        QTest::newRow("ISO date") << QVariant("2004-03-01") << int(dbDate) << QVariant("2004-03-01")
                                  << QVariant(d);
        // Empty input means Null for dates, amounts and numbers, and so does a lone blank for a
        // number. Text is the exception: the empty string is a value there and stays one.
        QTest::newRow("null date") << kNull << int(dbDate) << kNull << kNull;
        QTest::newRow("empty date") << QVariant("") << int(dbDate) << kNull << kNull;
        QTest::newRow("empty currency") << QVariant("") << int(dbCurrency) << kNull << kNull;
        QTest::newRow("empty number") << QVariant(" ") << int(dbLong) << kNull << kNull;
        QTest::newRow("empty text stays") << QVariant("") << int(dbText) << QVariant("") << QVariant("");
        // The field type decides, not the look of the value: the same "0815" keeps its zero in a
        // text field and becomes 815 in a dbLong field.
        QTest::newRow("0815 stays text") << QVariant("0815") << int(dbText) << QVariant("0815")
                                         << QVariant("0815");
        QTest::newRow("0815 as number") << QVariant("0815") << int(dbLong) << QVariant(815)
                                        << QVariant(815);
        QTest::newRow("memo") << QVariant("a\nb") << int(dbMemo) << QVariant("a\nb") << QVariant("a\nb");
        // Yes is stored as -1 and No as 0. Any other nonzero number is brought to -1 too, as 5
        // shows, so stored values written this way can be compared with -1.
        QTest::newRow("true") << QVariant(true) << int(dbBoolean) << QVariant(-1) << QVariant(true);
        QTest::newRow("false") << QVariant(false) << int(dbBoolean) << QVariant(0) << QVariant(false);
        QTest::newRow("nonzero") << QVariant(5) << int(dbBoolean) << QVariant(-1) << QVariant(true);
        QTest::newRow("zero") << QVariant(0.0) << int(dbBoolean) << QVariant(0) << QVariant(false);
        // Yes and No are read in English and German, or as a number, and the case of the letters
        // does not matter.
        for (const char* yes : {"True", "Wahr", "ja", "-1"})
            QTest::addRow("yes %s", yes) << QVariant(yes) << int(dbBoolean) << QVariant(-1) << QVariant(true);
        for (const char* no : {"False", "FALSCH", "Nein", "0"})
            QTest::addRow("no %s", no) << QVariant(no) << int(dbBoolean) << QVariant(0) << QVariant(false);
        // Currency keeps four decimals, and a tie goes to the even last digit. 1.23455 lies
        // between 1.2345 and 1.2346 and goes up to the 6; 1.23465 in the next row lies between
        // 1.2346 and 1.2347 and goes down to the same 6.
        QTest::newRow("currency half up to even") << QVariant(1.23455) << int(dbCurrency)
                                                  << QVariant(1.2346) << QVariant(1.2346);
        QTest::newRow("currency half down to even") << QVariant("1,23465") << int(dbCurrency)
                                                    << QVariant(1.2346) << QVariant(1.2346);
        // German notation: the dot groups thousands and the comma starts the decimals, so
        // "1.234,50" is 1234.5.
        QTest::newRow("currency German text") << QVariant("1.234,50") << int(dbCurrency)
                                              << QVariant(1234.5) << QVariant(1234.5);
        QTest::newRow("stored whole currency") << QVariant(12) << int(dbCurrency) << QVariant(12.0)
                                               << QVariant(12.0);
        QTest::newRow("double German text") << QVariant("12,5") << int(dbDouble) << QVariant(12.5)
                                            << QVariant(12.5);
        // Whole numbers round ties to even as currency does: 2.5 becomes 2, where the usual school
        // rule would give 3.
        QTest::newRow("long rounds half to even") << QVariant(2.5) << int(dbLong) << QVariant(2)
                                                  << QVariant(2);
        // The limits themselves are valid. conversionErrors_data has values beyond them, such as
        // 40000 for dbInteger and 256 for dbByte.
        QTest::newRow("integer at its limit") << QVariant(-32768) << int(dbInteger)
                                              << QVariant(-32768) << QVariant(-32768);
        QTest::newRow("byte at its limit") << QVariant("255") << int(dbByte) << QVariant(255)
                                           << QVariant(255);
        // UTF-8 bytes handed to a text field are its text as stored: a
        // U+FEFF at their start is a character, no byte order mark.
        QTest::newRow("bytes of a text, U+FEFF first") << QVariant(QByteArray("\xEF\xBB\xBF" "A\xEF\xBB\xBF" "B"))
                                                      << int(dbText) << QVariant(QStringLiteral("\uFEFFA\uFEFFB"))
                                                      << QVariant(QStringLiteral("\uFEFFA\uFEFFB"));
        QTest::newRow("bytes of a memo, U+FEFF alone") << QVariant(QByteArray("\xEF\xBB\xBF")) << int(dbMemo)
                                                      << QVariant(QStringLiteral("\uFEFF"))
                                                      << QVariant(QStringLiteral("\uFEFF"));
        // The length is given because the second byte is a NUL, where a constructor working from a
        // plain C string would stop.
        QTest::newRow("bytes") << QVariant(QByteArray("\x01\x00\x02", 3)) << int(dbLongBinary)
                               << QVariant(QByteArray("\x01\x00\x02", 3))
                               << QVariant(QByteArray("\x01\x00\x02", 3));
    }

    void storage()
    {
        QFETCH(QVariant, value);
        QFETCH(int, type);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, back);
        const QVariant s = ToStorage(value, FieldType(type));
        // Compared with sameValue and not QCOMPARE, so that the width of an integer does not
        // matter but the difference between text, number, boolean, date and Null does.
        QVERIFY2(sameValue(s, stored), qPrintable(show(s) + " != " + show(stored)));
        // Reads back what ToStorage really returned, not the expected stored value, so the two
        // functions are checked as a pair.
        const QVariant b = FromStorage(s, FieldType(type));
        QVERIFY2(sameValue(b, back), qPrintable(show(b) + " != " + show(back)));
    }

    // Stored forms written by others (seed rows, the schema, earlier versions).
    void fromStorage_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("T separator") << QVariant("2004-03-01T12:30:00") << int(dbDate)
                                     << QVariant(QDateTime(QDate(2004, 3, 1), QTime(12, 30)));
        // A time without a date is placed on 30 December 1899, since the result has to be a full
        // date-time.
        QTest::newRow("time alone") << QVariant("12:30") << int(dbDate)
                                    << QVariant(QDateTime(QDate(1899, 12, 30), QTime(12, 30)));
        // Reading is more lenient than writing: a stored text that is no date is handed back as it
        // is, while ToStorage raises 13 for a word such as "morgen". A record with such a value
        // can still be shown.
        QTest::newRow("no date stays text") << QVariant("irgendwann") << int(dbDate)
                                            << QVariant("irgendwann");
        QTest::newRow("64-bit integer") << QVariant(7LL) << int(dbLong) << QVariant(7);
        QTest::newRow("whole real in long") << QVariant(7.0) << int(dbInteger) << QVariant(7);
        // A stored 1 reads as true although ToStorage itself writes -1, so rows that hold the
        // other common form of Yes keep their meaning.
        QTest::newRow("one is yes") << QVariant(1LL) << int(dbBoolean) << QVariant(true);
        // A null that still carries an integer type must not turn into 0 on its way through the
        // number conversion.
        QTest::newRow("null stays null") << QVariant(QMetaType::fromType<qlonglong>()) << int(dbLong)
                                         << kNull;
    }

    void fromStorage()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, type);
        QFETCH(QVariant, value);
        const QVariant v = FromStorage(stored, FieldType(type));
        QVERIFY2(sameValue(v, value), qPrintable(show(v) + " != " + show(value)));
    }

    void conversionErrors_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("error");
        // The rows ask for 6 where the value is a readable number outside the range of the type,
        // and for 13 where a text cannot be read as that type at all.
        QTest::newRow("integer overflow") << QVariant(40000) << int(dbInteger) << 6;
        // With the dot as thousands separator this is forty thousand, above the 32767 an integer
        // holds. Read as 40.0 it would fit and raise nothing.
        QTest::newRow("integer overflow as text") << QVariant("40.000") << int(dbInteger) << 6;
        QTest::newRow("byte below zero") << QVariant(-1) << int(dbByte) << 6;
        QTest::newRow("byte overflow") << QVariant(256) << int(dbByte) << 6;
        QTest::newRow("long overflow") << QVariant(3e9) << int(dbLong) << 6;
        QTest::newRow("single overflow") << QVariant(1e300) << int(dbSingle) << 6;
        // The text has the form of a date, but February has no day 31. It must be refused and not
        // rolled over into March.
        QTest::newRow("bad date") << QVariant("31.2.2004") << int(dbDate) << 13;
        QTest::newRow("no date") << QVariant("morgen") << int(dbDate) << 13;
        QTest::newRow("no number") << QVariant("zwölf") << int(dbLong) << 13;
        QTest::newRow("no amount") << QVariant("abc") << int(dbCurrency) << 13;
        QTest::newRow("no yes/no") << QVariant("vielleicht") << int(dbBoolean) << 13;
        QTest::newRow("no double") << QVariant("1x") << int(dbDouble) << 13;
    }

    void conversionErrors()
    {
        QFETCH(QVariant, value);
        QFETCH(int, type);
        QFETCH(int, error);
        // The result is dropped because only the error counts. Both entry points get the same row,
        // so a value refused for a field is refused with the same number as a query parameter.
        QCOMPARE(errorOf([&] { ToStorage(value, FieldType(type)); }), error);
        QCOMPARE(errorOf([&] { ConvertParameter(value, FieldType(type)); }), error);
    }

    void convertParameter_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("German date") << QVariant("1.3.2004") << int(dbDate) << QVariant("2004-03-01");
        // A two-digit year is completed to the 2000s in the rows here: 01 becomes 2001 and 04
        // becomes 2004.
        QTest::newRow("two-digit year") << QVariant("31.12.01") << int(dbDate) << QVariant("2001-12-31");
        // In a parameter the day comes first even with slashes, so 1/3/04 is the first of March. A
        // #1/3/2004# inside SQL is read month first by TranslateLegacySql and would be the third
        // of January.
        QTest::newRow("slashes") << QVariant("1/3/04") << int(dbDate) << QVariant("2004-03-01");
        QTest::newRow("date value") << QVariant(QDate(2004, 3, 1)) << int(dbDate) << QVariant("2004-03-01");
        QTest::newRow("blank before number") << QVariant(" 3") << int(dbLong) << QVariant(3);
        QTest::newRow("short") << QVariant("12") << int(dbInteger) << QVariant(12);
        QTest::newRow("empty number") << QVariant("") << int(dbLong) << kNull;
        QTest::newRow("empty text") << QVariant("") << int(dbText) << QVariant("");
        // Text parameters are not trimmed; the blanks may be part of the value looked for. The
        // number in " 3" above is read past its blank.
        QTest::newRow("text as is") << QVariant(" 0815 ") << int(dbText) << QVariant(" 0815 ");
        QTest::newRow("amount") << QVariant("12,50") << int(dbCurrency) << QVariant(12.5);
    }

    void convertParameter()
    {
        QFETCH(QVariant, value);
        QFETCH(int, type);
        QFETCH(QVariant, expected);
        const QVariant v = ConvertParameter(value, FieldType(type));
        QVERIFY2(sameValue(v, expected), qPrintable(show(v) + " != " + show(expected)));
    }

    // The literal, and what SQLite reads back from it.
    void quoting_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QVariant>("read");
        QTest::newRow("apostrophes") << QVariant("O'Brien's") << "'O''Brien''s'" << QVariant("O'Brien's");
        QTest::newRow("umlauts") << QVariant("Grüße") << "'Grüße'" << QVariant("Grüße");
        // Doubling the apostrophe keeps the whole text inside one literal, so SQLite reads DROP
        // TABLE back as plain characters and runs nothing of it.
        QTest::newRow("injection") << QVariant("x'; DROP TABLE t; --") << "'x''; DROP TABLE t; --'"
                                   << QVariant("x'; DROP TABLE t; --");
        QTest::newRow("null") << kNull << "NULL" << kNull;
        // SQLite has no boolean of its own, so true and false are written as the -1 and 0 that
        // ToStorage uses and come back as integers.
        QTest::newRow("true") << QVariant(true) << "-1" << QVariant(-1LL);
        QTest::newRow("false") << QVariant(false) << "0" << QVariant(0LL);
        QTest::newRow("date") << QVariant(QDate(2004, 3, 1)) << "'2004-03-01'" << QVariant("2004-03-01");
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2004, 3, 1), QTime(12, 30)))
                                       << "'2004-03-01 12:30:00'" << QVariant("2004-03-01 12:30:00");
        QTest::newRow("midnight") << QVariant(QDateTime(QDate(2004, 3, 1), QTime(0, 0)))
                                  << "'2004-03-01'" << QVariant("2004-03-01");
        QTest::newRow("integer") << QVariant(-42) << "-42" << QVariant(-42LL);
        QTest::newRow("fraction") << QVariant(1234.5) << "1234.5" << QVariant(1234.5);
        QTest::newRow("many decimals") << QVariant(1234.56789012345) << "1234.56789012345"
                                       << QVariant(1234.56789012345);
        // The literal has as many digits as it takes to read back the same double. 0.1 + 0.2 is
        // not quite 0.3, so it needs 17 digits, while 1234.5 stays short.
        QTest::newRow("binary fraction") << QVariant(0.1 + 0.2) << "0.30000000000000004"
                                         << QVariant(0.1 + 0.2);
        QTest::newRow("small") << QVariant(0.0001) << "0.0001" << QVariant(0.0001);
        QTest::newRow("huge") << QVariant(1e20) << "1e+20" << QVariant(1e20);
        // The sign of a negative zero is dropped, and with it any decimal point, so SQLite reads
        // the literal as the integer 0.
        QTest::newRow("negative zero") << QVariant(-0.0) << "0" << QVariant(0LL);
        QTest::newRow("bytes") << QVariant(QByteArray("\x01\xff", 2)) << "X'01ff'"
                               << QVariant(QByteArray("\x01\xff", 2));
    }

    void quoting()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, literal);
        QFETCH(QVariant, read);
        QCOMPARE(sql::QuoteValue(value), literal);
        // By now the expected literal is known to equal the one produced, so running it shows what
        // SQLite makes of the function's own output.
        const QVariant got = scalar(QStringLiteral("SELECT ") + literal);
        QVERIFY2(sameValue(got, read), qPrintable(show(got) + " != " + show(read)));
    }

    void quoteHelpers()
    {
        // A null QString becomes an empty literal and not NULL. Text that should be NULL must go
        // through QuoteValue as a Null variant.
        QCOMPARE(sql::QuoteText(QString()), QStringLiteral("''"));
        QCOMPARE(sql::QuoteDate(QDate()), QStringLiteral("NULL"));
        // One second past midnight is enough to keep the time; only an exact midnight is shortened
        // to the date.
        QCOMPARE(sql::QuoteDateTime(QDateTime(QDate(2004, 3, 1), QTime(0, 0, 1))),
                 QStringLiteral("'2004-03-01 00:00:01'"));
        // NaN cannot be written as an SQL number, so NULL takes its place instead of a bare word
        // that SQLite would read as a name.
        QCOMPARE(sql::QuoteNumber(std::nan("")), QStringLiteral("NULL"));
        // Identifiers stand in double quotes, and a double quote inside the name is doubled, much
        // as apostrophes are in a text literal.
        QCOMPARE(sql::QuoteIdentifier(QStringLiteral("Mein \"Feld\"")), QStringLiteral("\"Mein \"\"Feld\"\"\""));
    }

    void translate_data()
    {
        // The & operator treats Null as empty text, while a Null operand makes the whole of
        // SQLite's || Null. Each operand that could be Null is therefore wrapped in ifnull, and
        // literals are left bare. As & binds looser than +, the operand in a + 1 & b is all of a +
        // 1, which gives ifnull(a + 1,'') || ifnull(b,'').
        QTest::addColumn<QString>("input");
        // In a Like pattern * becomes % and ? becomes _. A % that was already there is an ordinary
        // character in the old form, so it is escaped and an ESCAPE clause added: '50%*' turns
        // into '50\%%' ESCAPE '\'. A star in brackets loses the brackets and stays a star.
        QTest::addColumn<QString>("expected");
        // Dates between # signs are read month first, so #3/1/2004# is the first of March. If no
        // real date comes out, as with #13/45/2004#, the text is left alone, and nothing inside a
        // string literal is translated.
        const struct { const char* tag; const char* in; const char* out; } rows[] = {
            {"date", "Datum >= #3/1/2004#", "Datum >= '2004-03-01'"},
            {"date and time", "d = #12/31/2004 13:05:00#", "d = '2004-12-31 13:05:00'"},
            {"two-digit year", "d < #1/2/04#", "d < '2004-01-02'"},
            {"twelve hour clock", "d = #1/2/2004 1:05 PM#", "d = '2004-01-02 13:05:00'"},
            {"ISO date", "d = #2004-03-01#", "d = '2004-03-01'"},
            {"true", "Aktiv = True", "Aktiv = -1"},
            {"false", "Aktiv = false AND b <> 1", "Aktiv = 0 AND b <> 1"},
            {"concatenation", "Name & ' ' & Vorname", "ifnull(Name,'') || ' ' || ifnull(Vorname,'')"},
            {"concatenation binds looser than +", "a + 1 & b", "ifnull(a + 1,'') || ifnull(b,'')"},
            {"concatenation in a call", "Len(Name & Vorname) > 3",
             "Len(ifnull(Name,'') || ifnull(Vorname,'')) > 3"},
            {"concatenation with alias", "SELECT T.Name & \", \" & [Vor Name] AS Voll FROM T",
             "SELECT ifnull(T.Name,'') || ', ' || ifnull(\"Vor Name\",'') AS Voll FROM T"},
            {"like", "Titel Like '*Kat?e*'", "Titel LIKE '%Kat_e%'"},
            {"like double quotes", "Ort Like \"M*\"", "Ort LIKE 'M%'"},
            {"like literal percent", "Not x Like '50%*'", "Not x LIKE '50\\%%' ESCAPE '\\'"},
            {"like bracketed star", "x Like '[*]*'", "x LIKE '*%'"},
            {"like concatenated", "x Like '*' & :p & '*'", "x LIKE '%' || ifnull(:p,'') || '%'"},
            {"iif", "IIf(a>1,'x','y')", "iif(a>1,'x','y')"},
            {"isnull", "IsNull(Feld)", "(Feld IS NULL)"},
            {"isnull nested", "Not IsNull([Mein Feld]) Or x = False", "Not (\"Mein Feld\" IS NULL) Or x = 0"},
            {"distinctrow", "SELECT DISTINCTROW a FROM t", "SELECT a FROM t"},
            {"brackets and apostrophe", "[Mein Feld] = 'O''Brien'", "\"Mein Feld\" = 'O''Brien'"},
            {"qualified brackets", "[T].[F] = 1", "\"T\".\"F\" = 1"},
            {"mod", "a Mod 2 = 0", "a % 2 = 0"},
            {"double-quoted literal", "x = \"He said \"\"hi\"\" isn't\"", "x = 'He said \"hi\" isn''t'"},
            {"string contents untouched", "x = '50% & * True #1/1/2004# [a] Mod'",
             "x = '50% & * True #1/1/2004# [a] Mod'"},
            {"double-quoted contents untouched", "x = \"& Like *\"", "x = '& Like *'"},
            {"between dates", "d Between #1/1/2004# And #12/31/2004#",
             "d Between '2004-01-01' And '2004-12-31'"},
            {"order by kept", "SELECT a FROM t ORDER BY a DESC;", "SELECT a FROM t ORDER BY a DESC;"},
            {"not a date", "x = #13/45/2004#", "x = #13/45/2004#"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.tag) << QString::fromUtf8(r.in) << QString::fromUtf8(r.out);
    }

    void translate()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // The comparison covers spelling and blanks as well. Words that are translated change
        // their case, as Like does to LIKE, while And, Or and Not keep the case they were written
        // in.
        QCOMPARE(sql::TranslateLegacySql(input), expected);
    }

    // The lexer under the translator, the stored query texts and the key
    // query: each token as kind and text ("!" where it does not end).
    void lexer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("legacy");
        QTest::addColumn<QStringList>("tokens");
        // A token is spelled as its kind, its text and, where it has one, the value after "=": the
        // content without delimiters and with doubled quotes undone, so 'it''s' has the value
        // it's. The comment ends before the line break.
        QTest::newRow("literal, quoted names, comment")
            << "SELECT 'it''s' AS \"a\"\"b\", `c`, [x y] -- it's\n" << false
            << QStringList{"Name SELECT", "Str 'it''s' = it's", "Name AS", "Quoted \"a\"\"b\" = a\"b", "Op ,",
                           "Quoted `c` = c", "Op ,", "Bracket [x y] = x y", "Comment -- it's"};
        // The bracket is opened inside the comment and must not count; otherwise it would swallow
        // the parameter that follows.
        QTest::newRow("block comment hides a bracket")
            << "a/* [x */:p" << false << QStringList{"Name a", "Comment /* [x */", "Param :p"};
        // A colon straight after a name still starts a parameter here, so x:y gives two tokens.
        // Sorting such cases out is left to callers; the "names used" row of storedQueryText_data
        // leaves this y out.
        QTest::newRow("parameters") << "@a $b ? ?12 :1 x:y" << false
                                    << QStringList{"Param @a", "Param $b", "Param ?", "Param ?12", "Param :1",
                                                   "Name x", "Param :y"};
        // The minus in 1.5e-3 belongs to the number, a number may begin with its point, and 12abc
        // falls apart into a number and a name.
        QTest::newRow("numbers and operators") << "1.5e-3<>.5||12abc" << false
                                               << QStringList{"Number 1.5e-3", "Op <>", "Number .5", "Op ||",
                                                              "Number 12", "Name abc"};
        // A token that runs to the end without its closing mark is still returned, with closed set
        // to false, so that a caller can tell it from a complete one.
        QTest::newRow("unterminated literal") << "x = 'abc" << false << QStringList{"Name x", "Op =", "Str! 'abc = abc"};
        QTest::newRow("unterminated comment") << "x /* y" << false << QStringList{"Name x", "Comment! /* y"};
        QTest::newRow("unterminated bracket") << "[a b" << false << QStringList{"Bracket! [a b = a b"};
        // The same characters mean other things in the older dialect: double quotes hold a string,
        // # encloses a date, two minus signs are two operators and do not start a comment, and a
        // backtick has no quoting role.
        QTest::newRow("older dialect: strings, dates, no comments")
            << "\"a\"\"b\" & #1/2/2004# --1 `x`" << true
            << QStringList{"Str \"a\"\"b\" = a\"b", "Op &", "Date #1/2/2004# = 1/2/2004", "Op -", "Op -",
                           "Number 1", "Op `", "Name x", "Op `"};
        QTest::newRow("older dialect: open date") << "d = #1/2" << true << QStringList{"Name d", "Op =", "Date! #1/2 = 1/2"};
    }

    void lexer()
    {
        QFETCH(QString, text);
        QFETCH(bool, legacy);
        QFETCH(QStringList, tokens);
        // Indexed by the number of the kind, so the names must stand in the order of
        // sql::tokens::Kind. A kind inserted there needs its name at the same place here.
        static const char* const kinds[] = {"Space", "Comment", "Name", "Bracket", "Str", "Quoted", "Date",
                                            "Number", "Param", "Op", "Group", "Other"};
        const auto lexed = sql::tokens::Lex(text, legacy ? sql::tokens::Dialect::Legacy : sql::tokens::Dialect::Database);
        QString spelled;
        QStringList got;
        for (const sql::tokens::Token& t : lexed) {
            spelled += t.text;
            // begin and end are positions in the input, end being one past the last character, and
            // the token's text must be exactly that stretch.
            QCOMPARE(text.mid(t.begin, t.end - t.begin), t.text);
            // Blanks are left out of the expected lists to keep them readable. They have already
            // gone into spelled, so a lost blank still shows up.
            if (t.kind == sql::tokens::Kind::Space)
                continue;
            QString item = QString::fromLatin1(kinds[int(t.kind)]) + QLatin1String(t.closed ? " " : "! ") + t.text;
            if (!t.value.isEmpty())
                item += " = " + t.value;
            got << item;
        }
        // All tokens joined give the input again, so the lexer may neither skip a character nor
        // return one twice, even with unterminated literals.
        QCOMPARE(spelled, text);
        QCOMPARE(got, tokens);
    }

    // Stored query texts: parameters, bracketed names and the ORDER BY
    // clause are found outside literals, quoted names and comments only.
    void storedQueryText_data()
    {
        // The first column chooses the function to call; storedQueryText turns each result into
        // one string so that they can share a table.
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // A name is listed once, in its first spelling, so :von adds nothing to :Von. The @k, the
        // y straight after x and the 30 in 12:30 are not counted as parameters.
        QTest::newRow("names used")
            << "names" << "SELECT * FROM t WHERE a = :Von AND b = ':Nicht' AND \"c:d\" = [:e] -- :f\n"
                          "AND g = /* :h */ :von AND i = :_Bis1 AND j = @k AND x:y AND 12:30"
            << "Von,_Bis1";
        // The names handed in are von and Bis, and case does not matter for the match, though the
        // spelling in the text is kept. t.[Bis] stays because it is qualified and so names a
        // column, and [O'Brien] because it is not in the list.
        QTest::newRow("brackets to parameters")
            << "brackets" << "x = [Von] AND t.[Bis] = 1 AND y = '[Von]' AND z = [O'Brien] AND w = [bis] -- [Von]\n"
            << "x = :Von AND t.[Bis] = 1 AND y = '[Von]' AND z = [O'Brien] AND w = :bis -- [Von]\n";
        QTest::newRow("brackets with blanks stay names")
            << "brackets" << "x = [Von Datum] OR y = \"Von\"" << "x = [Von Datum] OR y = \"Von\"";
        // Only the sort of the outermost statement goes, with the comment behind it. The LIMIT in
        // that comment is no real one and must not protect the sort.
        QTest::newRow("outer order dropped")
            << "order" << "SELECT a FROM (SELECT b FROM u ORDER BY b) ORDER  BY a DESC -- LIMIT 1"
            << "SELECT a FROM (SELECT b FROM u ORDER BY b)";
        QTest::newRow("order in a literal kept") << "order" << "SELECT 'x ORDER BY y' FROM [order by]"
                                                 << "SELECT 'x ORDER BY y' FROM [order by]";
        // With a LIMIT the sort decides which rows come back and not just their order, so removing
        // it would change the result.
        QTest::newRow("limited rows keep their order") << "order" << "SELECT a FROM t ORDER BY a LIMIT 5"
                                                       << "SELECT a FROM t ORDER BY a LIMIT 5";
        QTest::newRow("sort over two lines") << "order" << "SELECT a FROM t WHERE b = 1\nORDER\nBY a;\n"
                                             << "SELECT a FROM t WHERE b = 1";
        QTest::newRow("sort words in a literal before the sort")
            << "order" << "SELECT a FROM t WHERE b <> 'x ORDER BY y' ORDER BY a DESC;"
            << "SELECT a FROM t WHERE b <> 'x ORDER BY y'";
        QTest::newRow("sort in a comment") << "order" << "SELECT a FROM t -- ORDER BY a\n;"
                                           << "SELECT a FROM t -- ORDER BY a";
        QTest::newRow("parameters clause left out")
            << "order" << "PARAMETERS [p q] Long, r Text(5); SELECT a FROM t WHERE a = :p ORDER BY a"
            << "SELECT a FROM t WHERE a = :p";
        // The LIMIT belongs to the subquery and protects only the sort in there; the outer sort
        // can still go.
        QTest::newRow("limit in a subquery") << "order" << "SELECT a FROM (SELECT a FROM t ORDER BY a LIMIT 2) ORDER BY a"
                                             << "SELECT a FROM (SELECT a FROM t ORDER BY a LIMIT 2)";
        QTest::newRow("nothing before the sort") << "order" << "ORDER BY a;" << "";
        // Four parts joined by "|": the parameters clause with its semicolon, the statement up to
        // the sort, the sort itself, and whether it is limited. The semicolon in the literal ends
        // nothing, while the one after LIMIT 3 does, and the x behind it is dropped.
        QTest::newRow("split: parameters, head and sort")
            << "split" << "PARAMETERS p Long;\nSELECT ';' FROM t ORDER\n BY a LIMIT 3; x"
            << "PARAMETERS p Long;|\nSELECT ';' FROM t |ORDER\n BY a LIMIT 3|limited";
        QTest::newRow("split: no sort, cut at ;") << "split" << "SELECT * FROM t; x" << "|SELECT * FROM t||";
        // The keyword is found in any case and after blanks, and the length of Text(50) is not
        // kept in the declaration.
        QTest::newRow("parameters clause")
            << "clause" << "  parameters [Von Datum] DateTime, Bis Text(50); SELECT ';' FROM t"
            << "Von Datum DateTime;Bis Text|SELECT ';' FROM t";
        // The keyword has to be a whole word, so PARAMETERSX leaves the text untouched and gives
        // no declarations.
        QTest::newRow("no parameters clause") << "clause" << "PARAMETERSX a; SELECT 1" << "|PARAMETERSX a; SELECT 1";
    }

    void storedQueryText()
    {
        QFETCH(QString, function);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QString got;
        if (function == QLatin1String("names")) {
            got = detail::ParameterNames(text).join(QLatin1Char(','));
        } else if (function == QLatin1String("brackets")) {
            got = detail::BracketsToParameters(text, {QStringLiteral("von"), QStringLiteral("Bis")});
        } else if (function == QLatin1String("order")) {
            got = db::sql::RowsInAnyOrder(text);
        } else if (function == QLatin1String("split")) {
            const db::sql::SortedStatement parts = db::sql::SplitAtSort(text);
            got = QStringList{parts.parameters, parts.head, parts.sort, parts.limited ? QStringLiteral("limited") : QString()}
                      .join(QLatin1Char('|'));
        } else {
            // The call takes the clause out of text itself and leaves the rest there, so it has to
            // run before text is appended to the result.
            const QList<detail::ParamDecl> decls = detail::TakeParametersClause(text);
            got = detail::FormatDeclarations(decls) + QLatin1Char('|') + text;
        }
        QCOMPARE(got, expected);
    }

    // Translated criteria run in SQLite and select the rows the old form meant.
    void translatedCriteriaSelect_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QVariantList>("ids");
        // Builds the ids as 64-bit integers, the type in which the SQLite driver returns whole
        // numbers.
        auto ids = [](std::initializer_list<int> l) {
            QVariantList out;
            for (int i : l)
                out << QVariant(qlonglong(i));
            return out;
        };
        // Dates are compared as text. '2004-03-01 10:00:00' is longer than '2004-03-01' with the
        // same start, so row 3 counts as later and is found, while '2004-02-29' in row 1 is not.
        QTest::newRow("date") << "Datum >= #3/1/2004#" << ids({2, 3});
        QTest::newRow("yes") << "Aktiv = True" << ids({1, 3});
        // Row 3 has no Vorname. Through ifnull its text is 'Öztürk ' with the separating blank;
        // without it the whole expression would be NULL and match nothing.
        QTest::newRow("null part of a concatenation") << "Name & ' ' & Vorname = 'Öztürk '" << ids({3});
        QTest::newRow("like with umlaut") << "Name Like 'MÜ*'" << ids({1});
        // The percent sign between the stars is literal, so 'Rabatt 50%' matches but 'ohne 500'
        // does not. Taken as a wildcard it would let row 3 in as well.
        QTest::newRow("like literal percent") << "Notiz Like '*50%*'" << ids({2});
        QTest::newRow("isnull") << "IsNull(Vorname)" << ids({3});
        QTest::newRow("mod") << "ID Mod 2 = 1" << ids({1, 3});
        QTest::newRow("iif") << "IIf(Aktiv, 'j', 'n') = 'n'" << ids({2});
    }

    void translatedCriteriaSelect()
    {
        QFETCH(QString, criteria);
        QFETCH(QVariantList, ids);
        QSqlQuery q(connection());
        // Runs again for each criteria row, so the table is created only if absent, then emptied
        // and filled with the same three records.
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS crit (ID INTEGER PRIMARY KEY, "
                                      "Name TEXT(50), Vorname TEXT(50), Datum DATE TEXT, "
                                      "Aktiv YESNO INTEGER, Notiz MEMO TEXT)")));
        QVERIFY(q.exec(QStringLiteral("DELETE FROM crit")));
        QVERIFY(q.exec(QStringLiteral(
            "INSERT INTO crit VALUES (1, 'Müller', 'Hans', '2004-02-29', -1, '5%'),"
            " (2, 'Meier', 'Eva', '2004-03-01', 0, 'Rabatt 50%'),"
            " (3, 'Öztürk', NULL, '2004-03-01 10:00:00', -1, 'ohne 500')")));
        // The local string may share its name with the sql namespace: before :: the compiler looks
        // only for namespaces and types, so sql::TranslateLegacySql still resolves. The ORDER BY
        // gives the ids a fixed order to compare.
        const QString sql = QStringLiteral("SELECT ID FROM crit WHERE ") + sql::TranslateLegacySql(criteria)
            + QStringLiteral(" ORDER BY ID");
        QCOMPARE(column(sql), ids);
    }

    void like_data()
    {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<QVariant>("pattern");
        QTest::addColumn<QVariant>("escape");
        QTest::addColumn<QVariant>("result");
        const QVariant yes(1LL), no(0LL);
        // SQLite's own LIKE ignores case for ASCII letters only. The rows with umlauts need the
        // program's registered version and fail if that is not in place.
        QTest::newRow("umlaut prefix") << QVariant("müller") << QVariant("MÜ%") << kNull << yes;
        QTest::newRow("upper umlaut text") << QVariant("MÜLLER") << QVariant("mü%") << kNull << yes;
        QTest::newRow("ö and Ö") << QVariant("Öl") << QVariant("öl") << kNull << yes;
        QTest::newRow("capital sharp s") << QVariant("Straße") << QVariant("%STRAẞE") << kNull << yes;
        // Case is ignored but accents are not: u and ü are different letters to LIKE, although the
        // German order puts them next to each other.
        QTest::newRow("u is no ü") << QVariant("Muller") << QVariant("mü%") << kNull << no;
        QTest::newRow("one character") << QVariant("Katze") << QVariant("k_tze") << kNull << yes;
        QTest::newRow("one is not none") << QVariant("Ktze") << QVariant("k_tze") << kNull << no;
        QTest::newRow("several stars") << QVariant("aXbXc") << QVariant("%x%x%") << kNull << yes;
        // The percent sign first tries the abc at the start and fails at its c. The match has to
        // go back and try again further on, where abd ends the text.
        QTest::newRow("backtracking") << QVariant("abcabd") << QVariant("%abd") << kNull << yes;
        QTest::newRow("empty text") << QVariant("") << QVariant("%") << kNull << yes;
        QTest::newRow("empty pattern") << QVariant("x") << QVariant("") << kNull << no;
        // The C++ literal stands for 50\%, so with the backslash as escape character the percent
        // sign matches only itself. The next row shows that 500 is then no match.
        QTest::newRow("escaped percent") << QVariant("50%") << QVariant("50\\%") << QVariant("\\") << yes;
        QTest::newRow("escaped percent is literal") << QVariant("500") << QVariant("50\\%")
                                                    << QVariant("\\") << no;
        QTest::newRow("number as text") << QVariant(1234) << QVariant("12%") << kNull << yes;
        // As usual in SQL, a Null on either side gives Null and not false, even against a pattern
        // that matches any text.
        QTest::newRow("null text") << kNull << QVariant("%") << kNull << kNull;
        QTest::newRow("null pattern") << QVariant("a") << QVariant(QMetaType::fromType<QString>()) << kNull
                                      << kNull;
    }

    void like()
    {
        QFETCH(QVariant, text);
        QFETCH(QVariant, pattern);
        QFETCH(QVariant, escape);
        QFETCH(QVariant, result);
        // SQLite calls LIKE with two arguments or, when there is an ESCAPE, with three. Choosing
        // the statement by row exercises both forms.
        const QVariant got = escape.isValid()
            ? scalar(QStringLiteral("SELECT ? LIKE ? ESCAPE ?"), {text, pattern, escape})
            : scalar(QStringLiteral("SELECT ? LIKE ?"), {text, pattern});
        QVERIFY2(sameValue(got, result), qPrintable(show(got) + " != " + show(result)));
    }

    void likeRejectsLongEscape()
    {
        QSqlQuery q(connection());
        // The escape must be a single character. A longer one has to end in an error and not be
        // cut to its first character.
        QVERIFY(!q.exec(QStringLiteral("SELECT 'a' LIKE 'a' ESCAPE 'xy'")));
    }

    void germanOrder()
    {
        QSqlQuery q(connection());
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE namen (n TEXT)")));
        // Inserted out of order, so that a query ignoring the collation could not return the
        // expected list by chance.
        for (const char* n : {"Zander", "äpfel", "Apfel", "Ärger", "Bär", "ob", "Öl"})
            QVERIFY(q.exec(QStringLiteral("INSERT INTO namen VALUES (%1)").arg(sql::QuoteText(QString::fromUtf8(n)))));
        // By bytes all names starting with an umlaut would come after Zander. Here Ä counts as A
        // first, so äpfel precedes Ärger because p comes before r, and ob precedes Öl because b
        // comes before l.
        const QVariantList order = column(QStringLiteral("SELECT n FROM namen ORDER BY n COLLATE DE"));
        const QVariantList expected = {"Apfel", "äpfel", "Ärger", "Bär", "ob", "Öl", "Zander"};
        QCOMPARE(order, expected);
    }

    // Every white space Unicode knows is a blank, and U+FEFF (a zero-width
    // no-break space, the byte-order mark many texts from files begin
    // with): a text of them alone is none, and a list's group takes a name
    // without them at either end, the same whether the program trims the
    // text, its UTF-8 bytes or the database's SQL. Other characters that
    // look empty but are no white space stay.
    void groupValueTakesEveryBlank_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("blank");
        for (const char16_t c : {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003,
                                 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F,
                                 0x3000, 0xFEFF})
            QTest::addRow("U+%04X", unsigned(c)) << QString(QChar(c)) << true;
        for (const char16_t c : {0x08, 0x1C, 0xAD, 0x180E, 0x200B, 0x200D, 0x2060, 0x3164, 0x5F})
            QTest::addRow("U+%04X", unsigned(c)) << QString(QChar(c)) << false;
    }

    void groupValueTakesEveryBlank()
    {
        QFETCH(QString, character);
        QFETCH(bool, blank);
        const QString name = QStringLiteral("Lukas Däubler (Hrsg.)");
        // Two characters in front and one behind: taking off just one at the start would not be
        // enough, and the blanks inside the name must survive.
        const QString typed = character + character + name + character;
        const QString grouped = blank ? name : typed;
        QCOMPARE(IsBlankText(character + character), blank);
        QCOMPARE(WithoutOuterBlanks(typed), grouped);
        // The pointer handed to TrimBlanksUtf8 points into this array, so it must live, unchanged,
        // as long as bytes is used.
        const QByteArray utf8 = typed.toUtf8();
        const char* bytes = utf8.constData();
        size_t length = size_t(utf8.size());
        // Moves the pointer forward and shortens the length; nothing is copied, and the bytes
        // themselves stay as they are.
        detail::TrimBlanksUtf8(bytes, length);
        QCOMPARE(QByteArray(bytes, qsizetype(length)), grouped.toUtf8());
        // Starts again on the same buffer with only the first character in view, for instance the
        // two bytes C2 A0 of U+00A0. If nothing is left, the text was all blank.
        length = size_t(character.toUtf8().size());
        bytes = utf8.constData();
        detail::TrimBlanksUtf8(bytes, length);
        QCOMPARE(length == 0, blank);
        // Bound as UTF-8 bytes: a leading U+FEFF is kept, not read as a byte order mark.
        const QString sql = QStringLiteral("SELECT hex(%1) FROM (SELECT CAST(? AS TEXT) AS v)").arg(GroupValue(QStringLiteral("v")));
        // Compares hex digits so that the stored bytes themselves count, whatever the driver makes
        // of U+FEFF when reading text. SQLite writes hex in capitals, hence toUpper. The CAST is
        // there because a byte array is bound as a BLOB.
        QCOMPARE(scalar(sql, {utf8}).toString(), QString::fromLatin1(grouped.toUtf8().toHex().toUpper()));
        // hex gives an empty text both for NULL and for an empty string, so this accepts either as
        // the group of an all-blank value.
        QCOMPARE(scalar(sql, {character.toUtf8()}).toString().isEmpty(), blank);
    }

    // Bytes that are no well-formed character are no blank, in the program
    // as in the database: only what stands for white space is taken off.
    void groupValueKeepsBrokenBytes_data()
    {
        QTest::addColumn<QByteArray>("text");
        // 85 and A0 are the closing bytes of U+0085 and U+00A0, which are blanks. Without the C2
        // before them they are no characters and must stay.
        QTest::newRow("lone continuation bytes") << QByteArray("\x85Name\xA0");
        // The blank at the end is a real one and goes, while the C2 before it stays. Decoding
        // backwards must not take the two for one character.
        QTest::newRow("lead byte before a blank") << QByteArray("Name\xC2 ");
        // C0 A0 and E0 80 A0 spell the value of a blank with more bytes than UTF-8 allows, so they
        // do not count as one.
        QTest::newRow("overlong blank") << QByteArray("\xC0\xA0Name\xE0\x80\xA0");
        QTest::newRow("cut sequence of a wide space") << QByteArray("\xE3\x80Name");
    }

    void groupValueKeepsBrokenBytes()
    {
        QFETCH(QByteArray, text);
        // Only the row with C2 before a blank ends in a blank, and it loses exactly that one byte;
        // the other texts must come out whole.
        const bool trailingBlank = text.endsWith(' ');
        const char* bytes = text.constData();
        size_t length = size_t(text.size());
        detail::TrimBlanksUtf8(bytes, length);
        QCOMPARE(QByteArray(bytes, qsizetype(length)), trailingBlank ? text.chopped(1) : text);
        const QVariant stored = scalar(QStringLiteral("SELECT hex(%1) FROM (SELECT CAST(? AS TEXT) AS v)")
                                           .arg(GroupValue(QStringLiteral("v"))),
                                       {text});
        QCOMPARE(stored.toString(), QString::fromLatin1((trailingBlank ? text.chopped(1) : text).toHex().toUpper()));
    }

    void germanCollation_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("case alone is equal") << "MÜLLER" << "müller" << 0;
        // Base letters are compared first over the whole text, and accents count only when these
        // are equal. So Müller follows Muller, yet in the next row comes before Mullerz, whose
        // base letters go on longer.
        QTest::newRow("umlaut after its letter") << "Muller" << "Müller" << -1;
        QTest::newRow("umlaut before the next base") << "Müller" << "Mullerz" << -1;
        QTest::newRow("sharp s as ss") << "Strasse" << "Straße" << -1;
        // With ß read as ss the texts part at the sixth letter, s against t. In the row above the
        // letters are all equal, and then the spelling with ss comes first.
        QTest::newRow("sharp s before st") << "Straße" << "Strast" << -1;
        QTest::newRow("accent stripped") << "école" << "Ecolf" << -1;
        QTest::newRow("prefix first") << "ab" << "Abc" << -1;
        QTest::newRow("identical") << "x" << "x" << 0;
        // ö and ü begin with the same byte in UTF-8, so a shortcut over equal leading bytes must
        // not stop in the middle of a character. As base letters u comes after o, hence 1.
        QTest::newRow("same lead byte, other umlaut") << "Müller" << "Möller" << 1;
        QTest::newRow("same start, case differs later") << "Müller-LÜDENSCHEID" << "Müller-lüdenscheid" << 0;
        QTest::newRow("same start, umlaut against its letter") << "Vorgärten" << "Vorgarten" << 1;
        QTest::newRow("plain ASCII, case aside") << "O'Brien" << "o'brien" << 0;
        QTest::newRow("plain ASCII against an accent") << "Apfel" << "äpfel" << -1;
        QTest::newRow("empty first") << "" << "a" << -1;
        QTest::newRow("ligature as two letters") << "Œuvre" << "oeuvrf" << -1;
        QTest::newRow("Greek accent on its own level") << "άλφα" << "αλφβ" << -1;
    }

    void germanCollation()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        // COLLATE binds to the operand before it but governs the whole comparison, so the values
        // on both sides are compared in German order.
        const QString sql = QStringLiteral(
            "SELECT CASE WHEN ? = ? COLLATE DE THEN 0 WHEN ? < ? COLLATE DE THEN -1 ELSE 1 END");
        QCOMPARE(scalar(sql, {a, b, a, b}).toInt(), order);
        // With the operands swapped the sign must turn round. SQLite relies on this symmetry when
        // it sorts or searches an index.
        QCOMPARE(scalar(sql, {b, a, b, a}).toInt(), -order);
        // The program's own comparison is the database's.
        const auto sign = [](int n) { return n < 0 ? -1 : n > 0 ? 1 : 0; };
        // Only the sign of CompareText is compared, as the size of its result carries no meaning
        // here.
        QCOMPARE(sign(CompareText(a, b)), order);
        QCOMPARE(sign(CompareText(b, a)), -order);
        // Sort keys compare byte by byte as the texts do.
        const auto keyOf = [](const QString& text) {
            const QByteArray utf8 = text.toUtf8();
            std::string key;
            const bool made = db::detail::AppendGermanSortKey(utf8.constData(), int(utf8.size()), key);
            return made ? key : std::string("no key");
        };
        // std::string compares its characters as unsigned bytes, so bytes from 80 upwards sort
        // after ASCII, as they do when SQLite compares BLOBs.
        QCOMPARE(sign(keyOf(a).compare(keyOf(b))), order);
        QCOMPARE(sign(keyOf(b).compare(keyOf(a))), -order);
    }

    // The first bytes of a sort key are the whole key's, and a text has
    // them only where it has a whole key: an overlong NUL far past them
    // still leaves the text without one.
    void germanSortKeyHead_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("umlaut, short") << QByteArray("Bäcker");
        QTest::newRow("umlaut, long") << QByteArray("Gemeinschaftspraxis Dr. Ösel und Partner am Marktplatz");
        QTest::newRow("plain ASCII") << QByteArray("Gemeinschaftspraxis am Marktplatz 12");
        // C0 80 is an overlong spelling of NUL and comes after more than 32 bytes. A head that
        // stopped reading at its limit would miss it and claim a key for a text that has none.
        QTest::newRow("overlong NUL far on") << QByteArray("Bäckerei Schröder am Marktplatz Nord \xC0\x80");
        QTest::newRow("overlong NUL of three bytes far on")
            << QByteArray("Bäckerei Schröder am Marktplatz Nord \xE0\x80\x80x");
        // The length has to be given, or the array would end before the NUL. 40 bytes reach up to
        // and including it, as ä and ö take two bytes each.
        QTest::newRow("NUL far on") << QByteArray("Bäckerei Schröder am Marktplatz Nord \0x", 40);
        QTest::newRow("letter past the first plane") << QByteArray("Bäckerei \xF0\x9F\x8D\x9E Schröder am Marktplatz");
    }

    void germanSortKeyHead()
    {
        QFETCH(QByteArray, text);
        std::string key;
        // Whether the text has a key is not judged here; the result is only the measure that each
        // head has to agree with.
        const bool made = db::detail::AppendGermanSortKey(text.constData(), int(text.size()), key);
        // The small limits fall inside the key of a long text, and 500 is meant to exceed it, in
        // which case the head has to be the whole key.
        for (const size_t limit : {size_t(1), size_t(16), size_t(32), size_t(500)}) {
            // The text put in first shows that the function appends to the string and does not
            // overwrite what a caller has already gathered there.
            std::string head = "before";
            const bool headMade =
                db::detail::AppendGermanSortKeyHead(text.constData(), int(text.size()), limit, head);
            QCOMPARE(headMade, made);
            // Without a whole key there is nothing to compare the head with, and what the string
            // then holds is left open.
            if (!made)
                continue;
            QVERIFY(head.starts_with("before"));
            head.erase(0, 6);
            // The head may run past the limit but not fall short of it, unless the key itself is
            // shorter. With limit 1 a head of three bytes would pass if they are the first three
            // of the key.
            QVERIFY(head.size() >= std::min(limit, key.size()));
            QCOMPARE(head, key.substr(0, head.size()));
        }
    }

    // Names of text columns in a criteria or sort text get the German
    // collation; everything else stays as written.
    void textOrderInCriteria_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");   // translated
        // The rows show the text after both steps, the added collation and the translation, so the
        // brackets have already become double quotes.
        QTest::newRow("bracketed name") << "[Nachname] = 'x'" << "(\"Nachname\" COLLATE DE) = 'x'";
        QTest::newRow("literal right") << "'Nachname' < Nachname" << "'Nachname' < (Nachname COLLATE DE)";
        QTest::newRow("number column") << "Betrag > 1 AND Ort Like 'M*'" << "Betrag > 1 AND (Ort COLLATE DE) LIKE 'M%'";
        QTest::newRow("collation given") << "Nachname COLLATE NOCASE = 'x'" << "Nachname COLLATE NOCASE = 'x'";
        // Neither name is taken for the plain column: the first is qualified by a table, and the
        // second is followed by a parenthesis and so is a call.
        QTest::newRow("qualified and call") << "t.Nachname = Ort(1)" << "t.Nachname = Ort(1)";
        QTest::newRow("joined text") << "Nachname & ', ' & Ort = 'a, b'"
                                     << "ifnull((Nachname COLLATE DE),'') || ', ' || ifnull((Ort COLLATE DE),'') = 'a, b'";
        QTest::newRow("sort") << "Ort DESC, Betrag" << "(Ort COLLATE DE) DESC, Betrag";
        // The parentheses were in the text before and stay; the collated name gets a pair of its
        // own.
        QTest::newRow("parameter renamed") << "(Ort = :wo)" << "((Ort COLLATE DE) = :wo_2)";
    }
    void textOrderInCriteria()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Stands in for the lookup of text columns. Nachname is recognised in any case and Ort
        // only as written, while Betrag is not recognised and so stays without a collation.
        const auto isText = [](const QString& name) {
            return name.compare(QStringLiteral("nachname"), Qt::CaseInsensitive) == 0 || name == QStringLiteral("Ort");
        };
        const auto rename = [](const QString& name) { return name + QStringLiteral("_2"); };
        // The collation is added to the old-style text first and the translator runs on the
        // outcome, so it has to carry COLLATE DE through, even into the ifnull of a concatenation.
        QCOMPARE(sql::TranslateLegacySql(detail::WithTextOrder(text, isText, rename)), expected);
    }
};

// Supplies main with the application object that Qt needs to load its SQL driver. The moc file is
// included after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_dbsql)
#include "tst_dbsql.moc"
