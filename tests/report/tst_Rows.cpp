/*
 * Checks how LoadRows turns a template and a selection formula into rows: which rows are kept,
 * which error is raised, how the rows are sorted and whether a row keeps its own values. Tests
 * with a _data partner run once per data row, and each run builds its own ReportFixture, which the
 * large sorting test relies on when it creates tblOrd anew. The formula tests compare with fixed
 * keys. The sorting test asks the database for the expected order instead, through an ORDER BY
 * built side by side with the template.
 */
#include "Suites.h"

#include "ReportFixture.h"
#include "platform/AppError.h"
#include "platform/report/ReportData.h"
#include "platform/report/SelectionFormula.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace report;

namespace {

// Gives the keys in the order the rows were loaded, so comparing them with a list checks order and
// number as well as choice. The lookup goes by field name, so the template has to use BelegID;
// listOver names it in its sort.
QList<int> keysOf(const ReportRows& r)
{
    QList<int> keys;
    for (int i = 0; i < r.rows.size(); ++i)
        keys.append(r.value(i, QStringLiteral("BelegID")).toInt());
    return keys;
}

// Keeps the columns of the grouped template, drops its groups and sorts by BelegID ascending, so
// that expected lists can be written in plain key order. As the columns stay, a source must have
// their fields, or LoadRows fails as in the second half of errors().
ReportTemplate listOver(const QString& source)
{
    ReportTemplate t = ParseTemplate(GroupedListTemplate(), QStringLiteral("t.rpt"));
    t.source = source;
    t.groups.clear();
    t.sort = {{QStringLiteral("BelegID"), false}};
    return t;
}

} // namespace

void TestRows::selects_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("empty: all rows") << QString() << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("account") << QStringLiteral("{qryBelegRep.Konto}='Bar'") << QList<int>{1, 2};
    QTest::newRow("quoted apostrophe")
        << QStringLiteral("{qryBelegRep.Konto}=") + QuoteFormulaText(QStringLiteral("O'Neil")) << QList<int>{3};
    // The apostrophe in d'Ivoire is not doubled, yet key 4 is expected: it has to be read as part
    // of the value, not as its end.
    QTest::newRow("apostrophe pasted in") << QStringLiteral("{qryBelegRep.Konto}='Côte d'Ivoire'") << QList<int>{4};
    // The quoted text is compared with Konto as one value. No account is called that, so the list
    // is empty; if the OR inside took effect, all five keys would come.
    QTest::newRow("injection attempt stays a value")
        << QStringLiteral("{qryBelegRep.Konto}=") + QuoteFormulaText(QStringLiteral("x' OR '1'='1")) << QList<int>();
    QTest::newRow("date range, both ends included")
        << QStringLiteral("{qryBelegRep.Belegdatum} >= Date (2001,1,1) AND {qryBelegRep.Belegdatum} <= Date (2001,12,31)")
        << QList<int>{1, 2, 3};
    QTest::newRow("yes") << QStringLiteral("{qryBelegRep.Erledigt}= TRUE") << QList<int>{1, 3};
    // With the row above this splits the five keys and leaves none over. A Null that counted as
    // neither would be missing from both lists.
    QTest::newRow("no, Null counts as no") << QStringLiteral("{qryBelegRep.Erledigt}= FALSE") << QList<int>{2, 4, 5};
    QTest::newRow("amount") << QStringLiteral("{qryBelegRep.Betrag} < -10 AND NOT ({qryBelegRep.Konto} = 'Giro')")
                            << QList<int>{1, 3};
    QTest::newRow("inner query column") << QStringLiteral("{qryBelegRep.qryInner.BelegID}= 4") << QList<int>{4};
    QTest::newRow("inner query column under its own name") << QStringLiteral("{qryBelegRep.qryInner.Konto}='Bar'")
                                                           << QList<int>{1, 2};
    // qryBelegAlias is accepted in place of the source's name, while qryAndere in errors_data is
    // refused. 1 = 0 holds for no row, so the OR adds nothing and only the Giro row, key 5, is
    // left.
    QTest::newRow("alias of the source") << QStringLiteral("{qryBelegAlias.Konto}='Giro' OR 1 = 0") << QList<int>{5};
    QTest::newRow("one equals one") << QStringLiteral("1 = 1") << QList<int>{1, 2, 3, 4, 5};
}

void TestRows::selects()
{
    QFETCH(QString, formula);
    QFETCH(QList<int>, keys);
    ReportFixture f;
    QCOMPARE(keysOf(LoadRows(f.db, listOver(QStringLiteral("qryBelegRep")), formula)), keys);
}

// A fault in the formula carries number 20515, a source that does not exist 20507. The texts are
// compared whole, so a reworded message has to be changed here too.
void TestRows::errors_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("field the source lacks") << QStringLiteral("qryBelegRep") << QStringLiteral("{qryBelegRep.Datum} >= Date (2001,1,1)")
                                            << 20515 << QStringLiteral("Die Auswahlformel ist ungültig: Das Feld „Datum“ gibt es in „qryBelegRep“ nicht.");
    QTest::newRow("other table") << QStringLiteral("qryBelegRep") << QStringLiteral("{qryAndere.Konto}='Bar'")
                                 << 20515 << QStringLiteral("Die Auswahlformel ist ungültig: Die Tabelle „qryAndere“ gehört nicht zu diesem Bericht.");
    // Places count from 1 and the message names where the open text begins: the field in braces
    // takes 1 to 19, the equals sign 20, the opening apostrophe 21.
    QTest::newRow("syntax") << QStringLiteral("qryBelegRep") << QStringLiteral("{qryBelegRep.Konto}='Bar")
                            << 20515 << QStringLiteral("Die Auswahlformel ist ungültig: Der Text ab Stelle 21 ist nicht abgeschlossen.");
    QTest::newRow("missing source") << QStringLiteral("qryGibtEsNicht") << QString()
                                    << 20507 << QStringLiteral("Die Datenquelle „qryGibtEsNicht“ des Berichts gibt es in der Datenbank nicht.");
}

void TestRows::errors()
{
    QFETCH(QString, source);
    QFETCH(QString, formula);
    QFETCH(int, number);
    QFETCH(QString, text);
    ReportFixture f;
    // LoadRows has to throw: if it returns, QFAIL ends the test. Only AppError is caught, so an
    // exception of another type is not taken for the expected error.
    try {
        LoadRows(f.db, listOver(source), formula);
        QFAIL("no error");
    } catch (const AppError& e) {
        QCOMPARE(e.number(), number);
        QCOMPARE(e.description(), text);
    }
    // A template naming a column its source lacks is itself faulty.
    ReportTemplate t = listOver(QStringLiteral("qryBelegRep"));
    // The formula is empty below, so the error can only come from the column. It carries 20507,
    // like a missing source, not the formula's 20515. This half uses none of the fetched data and
    // runs again with each data row; it needs a template with at least two columns.
    t.columns[1].field = QStringLiteral("Notiz");
    try {
        LoadRows(f.db, t, QString());
        QFAIL("no error");
    } catch (const AppError& e) {
        QCOMPARE(e.number(), 20507);
        QCOMPARE(e.description(), QStringLiteral("Das Feld „Notiz“ des Berichts gibt es in „qryBelegRep“ nicht."));
    }
}

// Keeps the template's own groups and replaces only its sort. The expected keys follow the
// accounts first: Bar (2, 1), Côte d'Ivoire (4), Giro (5), O'Neil (3). Within Bar the later date
// comes first, which puts 2 before 1.
void TestRows::orderByGroupsThenSort()
{
    ReportFixture f;
    ReportTemplate t = ParseTemplate(GroupedListTemplate(), QStringLiteral("t.rpt"));
    t.sort = {{QStringLiteral("Belegdatum"), true}, {QStringLiteral("BelegID"), false}};
    const ReportRows r = LoadRows(f.db, t, QString());
    QCOMPARE(keysOf(r), (QList<int>{2, 1, 4, 5, 3}));
    // Only the fields the template uses are read, in its order of use.
    QCOMPARE(r.fields, (QStringList{"Belegdatum", "BelegID", "Konto", "Betreff", "Betrag"}));
    // The name is written in lower case on purpose: value() has to find a field whatever its case.
    // Row 0 is key 2.
    QCOMPARE(r.value(0, QStringLiteral("belegdatum")).toDate(), QDate(2001, 6, 30));
}

void TestRows::orderAsTheDatabaseSorts_data()
{
    // Sort terms as the template gives them ("-" descending), the rows the
    // table gets beyond its mixed first ones, and the source's own order
    // (its ORDER BY; none: the table's order, by key).
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("sort");
    QTest::addColumn<int>("more");
    // Holds a complete INSERT, run as it stands. Its keys must be free: the fixed rows take 1 to
    // 12 and the generated ones go on from 13, so a case that also sets "more" has to use keys
    // below 1.
    QTest::addColumn<QString>("extra");   // rows added besides
    QTest::addColumn<QString>("sourceOrder");
    QTest::newRow("text the German way") << QStringList{} << QStringList{"Name"} << 0 << QString() << QString();
    QTest::newRow("text descending") << QStringList{} << QStringList{"-Name"} << 0 << QString() << QString();
    QTest::newRow("values of every kind") << QStringList{} << QStringList{"Wert"} << 0 << QString() << QString();
    // Descending turns the term, not the order of ties: rows 6 and 7 hold 2 and 2.0, equal as
    // numbers, and come as 6, 7 in both directions.
    QTest::newRow("values of every kind, descending") << QStringList{} << QStringList{"-Wert"} << 0 << QString() << QString();
    QTest::newRow("date, then amount descending") << QStringList{} << QStringList{"Datum", "-Betrag"} << 0 << QString() << QString();
    QTest::newRow("group, then date") << QStringList{"Name"} << QStringList{"Datum"} << 0 << QString() << QString();
    // A group's Null, empty and blank names are one: their rows come by the
    // terms after, also where a sort key names the group's field again.
    const QString blanks = QStringLiteral("INSERT INTO tblOrd VALUES (13, ' ', 'c', '2000-06-01', 2), "
                                          "(14, '  ', 'd', '2001-01-01', 3), (15, ' ', 'e', '1998-01-01', 4)");
    // Rows 4 (Null), 9 (empty), 13, 14 and 15 (blanks) form one group and come by date: 9 with its
    // empty date, then 15, 13, 4, 14.
    QTest::newRow("group without a name, then date") << QStringList{"Name"} << QStringList{"Datum"} << 0 << blanks << QString();
    // Naming the group's field again must not split the nameless rows by their raw text. They stay
    // together and come by date descending: 14, 4, 13, 15, 9.
    QTest::newRow("group without a name, sorted by it, then date")
        << QStringList{"Name"} << QStringList{"Name", "-Datum"} << 0 << blanks << QString();
    // Sorted by the raw name, the source gives row 4 (Null) before row 9 (empty). The report takes
    // both as nameless and wants 9 first by date, so the source's order can't simply be kept.
    QTest::newRow("source in the database's order, a group without a name, then date")
        << QStringList{"Name"} << QStringList{"Datum"} << 0 << blanks << QStringLiteral("Name COLLATE DE, Datum, ID");
    QTest::newRow("group without a name, then date: a text with a NUL character")
        << QStringList{"Name"} << QStringList{"Datum"} << 0
        << blanks + QStringLiteral(", (16, 'Apf' || char(0) || 'el', 1, '2001-01-01', 1)") << QString();
    // Names typed with blanks of every kind before or after them are one
    // group with the names typed without; blanks alone are no name.
    const QString outer = QStringLiteral(
        "INSERT INTO tblOrd VALUES (-7, ' Zebra', 'c', '2000-06-01', 2), (-6, 'Apfel' || char(12288), 'd', '2001-01-01', 3), "
        "(-5, char(8194, 9), 'e', '1998-01-01', 4), (-4, char(8239) || 'Straße' || char(10), 'f', '2001-01-02', 5), "
        "(-3, char(160) || 'äpfel ' || char(8287), 'g', '1999-05-05', 6), (-2, char(12288, 133, 8232), 'h', NULL, 7), "
        "(-1, 'Zebra' || char(8202), 'i', '2001-01-02', 8)");
    // Rows -5 and -2 consist of white space alone and join the nameless rows 4 and 9. By date
    // these come as -2 (Null), 9 (empty), -5 (1998), 4 (2000).
    QTest::newRow("group of names with blanks around them, then date")
        << QStringList{"Name"} << QStringList{"Datum"} << 0 << outer << QString();
    QTest::newRow("group of names with blanks around them, sorted by it, then date")
        << QStringList{"Name"} << QStringList{"Name", "-Datum"} << 0 << outer << QString();
    QTest::newRow("group of names with blanks around them, then date: a text with a NUL character")
        << QStringList{"Name"} << QStringList{"Datum"} << 0
        << outer + QStringLiteral(", (-8, 'Apf' || char(0) || 'el', 1, '2001-01-01', 1)") << QString();
    QTest::newRow("source in the database's order, a group of names with blanks around them")
        << QStringList{"Name"} << QStringList{"Datum"} << 0 << outer << QStringLiteral("Name COLLATE DE, Datum, ID");
    QTest::newRow("many rows, a group of names with blanks around them, then amount")
        << QStringList{"Name"} << QStringList{"-Betrag"} << 40000 << outer << QString();
    QTest::newRow("many rows: group, date, amount") << QStringList{"Name"} << QStringList{"Datum", "Betrag"} << 40000 << QString() << QString();
    QTest::newRow("many rows: values descending") << QStringList{} << QStringList{"-Wert"} << 40000 << QString() << QString();
    // No German sort key for a text with a NUL character: the database sorts.
    const QString nul = QStringLiteral("INSERT INTO tblOrd VALUES (13, 'Apf' || char(0) || 'el', 1, '2001-01-01', 1), "
                                       "(14, 'Zebra', 1, '2001-01-02', 5)");
    QTest::newRow("a text with a NUL character")
        << QStringList{"Name"} << QStringList{"Datum"} << 0
        << QStringLiteral("INSERT INTO tblOrd VALUES (13, 'Apf' || char(0) || 'el', 1, '2001-01-01', 1)") << QString();
    // The two long texts agree in their first 1,500,000 characters; then row 13 has b and row 15
    // another x. Descending, 15 comes before 13. A comparison that stopped earlier would call them
    // equal and leave them in key order, 13 before 15.
    QTest::newRow("texts longer than a megabyte among short ones")
        << QStringList{} << QStringList{"-Wert"} << 0
        << QStringLiteral("INSERT INTO tblOrd VALUES (13, 'Lang', printf('%.1500000c', 'x') || 'b', NULL, 1), "
                          "(14, 'Kurz', 'xa', NULL, 2), (15, 'Lang', printf('%.2100000c', 'x'), NULL, 3), (16, 'Kurz', 'xc', NULL, 4)")
        << QString();
    // Rows alike in every term of the report come as the source orders
    // them, whichever way the rows are put in order.
    const QString own = QStringLiteral("Betrag DESC, Datum, ID DESC");
    // Rows 1 and 12 are alike in all but their key, and the source ends with ID DESC, so 12 must
    // come before 1. Falling back on the table's order would give 1 first.
    QTest::newRow("source's own order: group") << QStringList{"Name"} << QStringList{} << 0 << QString() << own;
    QTest::newRow("source's own order: group, date") << QStringList{"Name"} << QStringList{"Datum"} << 0 << QString() << own;
    QTest::newRow("source's own order: a text with a NUL character")
        << QStringList{"Name"} << QStringList{} << 0 << nul << own;
    // A source sorted as the report asks gives its rows as they are read,
    // their order checked row by row; one that leaves it late (Nulls last)
    // is still put in order.
    QTest::newRow("source in the report's order: values of every kind, descending")
        << QStringList{} << QStringList{"-Wert"} << 0 << QString() << QStringLiteral("Wert COLLATE DE DESC, ID");
    QTest::newRow("source in the report's order: a text with a NUL character")
        << QStringList{"Name"} << QStringList{} << 0 << nul << QStringLiteral("Name COLLATE DE, ID DESC");
    QTest::newRow("source in the report's order: many rows, group, amount descending")
        << QStringList{"Name"} << QStringList{"-Betrag"} << 40000 << QString()
        << QStringLiteral("Name COLLATE DE, Betrag DESC, ID DESC");
    // Row 3 is the only one without a date, so the source gives it as the last of 40012 rows,
    // while the report wants it first. The order breaks only at the very end of reading.
    QTest::newRow("source in the report's order until its last rows")
        << QStringList{} << QStringList{"Datum"} << 40000 << QString() << QStringLiteral("Datum IS NULL, Datum, ID DESC");
    QTest::newRow("source's own order: many rows, group") << QStringList{"Name"} << QStringList{} << 40000 << QString() << own;
    QTest::newRow("source's own order: many rows, a text with a NUL character")
        << QStringList{} << QStringList{"-Name"} << 40000
        << QStringLiteral("INSERT INTO tblOrd VALUES (-1, 'Konto' || char(0), 1, '2001-01-01', 1)") << own;
}

void TestRows::orderAsTheDatabaseSorts()
{
    // The rows are put in order after they are read: the same order as the
    // database's ORDER BY (German text order, Null first, numbers before
    // texts before binary data), rows alike in every term as the source
    // gives them, and every row with its own values.
    QFETCH(QStringList, groups);
    QFETCH(QStringList, sort);
    QFETCH(int, more);
    QFETCH(QString, extra);
    QFETCH(QString, sourceOrder);
    ReportFixture f;
    // Wert is declared without a type, so SQLite stores whole numbers, fractions, texts and binary
    // data there as they are given, which the cases sorting by it need.
    f.db.Execute(QStringLiteral("CREATE TABLE tblOrd (ID INTEGER PRIMARY KEY, Name TEXT(50), Wert, Datum DATE TEXT, "
                                "Betrag CURRENCY)"));
    const char* rows[] = {
        "(1, 'Zebra', 3, '2001-01-02', 5)",
        "(2, 'äpfel', 2.5, '2001-01-02 10:30:00', -5)",
        "(3, 'Apfel', 'b', NULL, 5)",
        "(4, NULL, NULL, '2000-12-31', NULL)",
        "(5, 'Ärger', X'00FF', '2001-01-02', 0)",
        "(6, 'apfel', 2, '2001-01-02', 5)",
        "(7, 'Straße', 2.0, '1999-01-01', -0.01)",
        "(8, 'Strasse', 'Ä', '2001-01-02', 5)",
        "(9, '', -1, '', 1e300)",
        "(10, 'zebra', 'a', '2001-01-02', 5)",
        "(11, 'Éclair', X'00', '2001-01-02', 5)",
        "(12, 'Zebra', 3, '2001-01-02', 5)",
    };
    for (const char* r : rows)
        f.db.Execute(QStringLiteral("INSERT INTO tblOrd VALUES ") + QString::fromUtf8(r));
    if (!extra.isEmpty())
        f.db.Execute(extra);
    // Adds exactly "more" rows, with keys 13 to more + 12. They share 21 names and 400 dates, so
    // ties are frequent. Row 13, for example, gets 'Konto 6', 6.5, 2000-01-14 and 4.47.
    if (more > 0)
        f.db.Execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 13 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO tblOrd SELECT i, CASE i % 5 WHEN 0 THEN 'Übung ' || (i % 11) WHEN 1 THEN 'ubung ' || (i % 3) "
            "ELSE 'Konto ' || (i % 7) END, CASE i % 4 WHEN 0 THEN i % 50 WHEN 1 THEN (i % 50) / 2.0 WHEN 2 THEN "
            "'Text ' || (i % 90) ELSE NULL END, date('2000-01-01', '+' || (i % 400) || ' days'), "
            "round(((i * 7919) % 1000) / 100.0 - 5, 2) FROM n").arg(more + 12));
    const QString sourceSort = sourceOrder.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + sourceOrder;
    f.db.CreateQueryDef(QStringLiteral("qryOrd"), QStringLiteral("SELECT ID, Name, Wert, Datum, Betrag FROM tblOrd%1;").arg(sourceSort));

    QJsonArray groupList, sortList;
    QStringList terms;
    // Does two things at once: appends the term to the expected ORDER BY and returns field and
    // direction for the template. Both sides thus come from the same text, "-Wert" giving Wert,
    // descending.
    const auto term = [&](const QString& t) {
        const bool descending = t.startsWith(QLatin1Char('-'));
        const QString field = descending ? t.mid(1) : t;
        const bool text = field == QLatin1String("Name") || field == QLatin1String("Wert");
        // A group's field sorts a text without the white space (of every
        // kind Unicode knows) at either end, an empty or blank one as Null.
        const QString whiteSpace = QStringLiteral("char(9, 10, 11, 12, 13, 32, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, "
                                                  "8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)");
        // Only texts are trimmed, since trim() would turn a number into text and change its place
        // in the order. ' Zebra' becomes 'Zebra'; '  ' becomes '' and then Null. The test on
        // groups also covers a sort key that repeats a group's field.
        const QString sorted =
            groups.contains(field)
                ? QStringLiteral("(CASE WHEN typeof(%1) = 'text' THEN NULLIF(trim(%1, %2), '') ELSE %1 END)").arg(field, whiteSpace)
                : field;
        terms.append(sorted + (text ? QStringLiteral(" COLLATE DE") : QString()) + (descending ? QStringLiteral(" DESC") : QString()));
        return std::pair(field, descending);
    };
    // Groups must be run through before the sort keys: term() appends in call order, and the
    // groups are the leading terms of the expected order.
    for (const QString& g : groups)
        groupList.append(QJsonObject{{"field", term(g).first}});
    for (const QString& s : sort) {
        const auto [field, descending] = term(s);
        sortList.append(QJsonObject{{"field", field}, {"descending", descending}});
    }
    QJsonArray columns;
    for (const char* field : {"ID", "Name", "Wert", "Datum", "Betrag"})
        columns.append(QJsonObject{{"caption", field}, {"field", field}});
    const QJsonObject json{{"title", "T"}, {"source", "qryOrd"}, {"groups", groupList}, {"sort", sortList}, {"columns", columns}};
    const ReportRows r = LoadRows(f.db, ParseTemplate(QJsonDocument(json).toJson(), QStringLiteral("t.rpt")), QString());

    // Reads the table directly, not through qryOrd. The source's order follows the report's terms
    // to settle ties; it has to end in the unique ID, as those in the data do, or the expected
    // order would be left open.
    db::Recordset expected = f.db.OpenRecordset(
        QStringLiteral("SELECT ID, Name, Wert, Datum, Betrag FROM tblOrd ORDER BY %1, %2")
            .arg(terms.join(QStringLiteral(", ")), sourceOrder.isEmpty() ? QStringLiteral("ID") : sourceOrder),
        db::dbOpenSnapshot);
    // The loop below runs over the loaded rows only, so rows missing at the end would go unnoticed
    // without this count.
    QCOMPARE(r.rows.size(), f.db.OpenRecordset(QStringLiteral("SELECT count(*) FROM tblOrd"), db::dbOpenSnapshot).value(0).toLongLong());
    for (int row = 0; row < r.rows.size(); ++row, expected.MoveNext()) {
        QVERIFY(!expected.IsEOF());
        for (int c = 0; c < 5; ++c) {
            const QVariant got = r.value(row, expected.Fields(c).Name());
            const QVariant want = expected.value(c);
            // The type is compared too, because QVariant holds 2 and 2.0 to be equal. The message
            // cuts values to 40 characters, as some texts run to over a million.
            if (got != want || got.typeId() != want.typeId())
                QFAIL(qPrintable(QStringLiteral("row %1, field %2: %3 instead of %4")
                                     .arg(row).arg(expected.Fields(c).Name(), got.toString().left(40), want.toString().left(40))));
        }
    }
}

void TestRows::manyRowsKeepTheirValues()
{
    // Accounts repeat in runs and scattered, subjects are all different (and
    // some long or empty): every row still reads back its own values.
    ReportFixture f;
    // Frees the keys, so that the new rows can take 1 to 3000 and row n of the result has key n +
    // 1.
    f.db.Execute(QStringLiteral("DELETE FROM tblBelegRep"));
    // Up to 1499 accounts come in runs, i / 100 being a whole-number division (1499 gives 'Konto
    // 14'); from 1500 on they alternate (1500 gives 'Konto 2'). Subjects of the form 'Betreff n'
    // start over after 1700, so rows 1 and 1701 share one. The loop below works out the same
    // values in C++, so both must be changed together.
    f.db.Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO tblBelegRep SELECT i, CASE WHEN i < 1500 THEN 'Konto ' || (i / 100) ELSE 'Konto ' || (i % 7) END, "
        "i / 4.0, date('2000-01-01', '+' || i || ' days'), i % 2, "
        "CASE WHEN i % 97 = 0 THEN NULL WHEN i % 13 = 0 THEN printf('%.80c', 'x') || i ELSE 'Betreff ' || (i % 1700) END "
        "FROM n"));
    const ReportTemplate t = ParseTemplate(R"({"title": "T", "source": "qryBelegRep", "sort": [{"field": "BelegID"}],
        "columns": [{"caption": "Nr", "field": "BelegID"}, {"caption": "Konto", "field": "Konto"},
                    {"caption": "Betreff", "field": "Betreff"}, {"caption": "Datum", "field": "Belegdatum"},
                    {"caption": "Betrag", "field": "Betrag"}]})", QStringLiteral("t.rpt"));
    const ReportRows r = LoadRows(f.db, t, QString());
    QCOMPARE(r.rows.size(), 3000);
    for (int row = 0; row < r.rows.size(); ++row) {
        const int i = row + 1;
        const QString konto = QStringLiteral("Konto %1").arg(i < 1500 ? i / 100 : i % 7);
        // The tests stand in the order of the SQL CASE: 1261 is divisible by both 97 and 13 and
        // has to be Null.
        const QVariant betreff = i % 97 == 0 ? QVariant()
                                 : i % 13 == 0 ? QVariant(QString(80, QLatin1Char('x')) + QString::number(i))
                                               : QVariant(QStringLiteral("Betreff %1").arg(i % 1700));
        QCOMPARE(r.value(row, QStringLiteral("BelegID")).toInt(), i);
        QCOMPARE(r.value(row, QStringLiteral("Konto")).toString(), konto);
        // Compared as QVariant, not as text, since toString() would make Null and an empty text
        // look alike.
        QCOMPARE(r.value(row, QStringLiteral("Betreff")), betreff);
        QCOMPARE(r.value(row, QStringLiteral("Belegdatum")), QVariant(QDate(2000, 1, 1).addDays(i)));
        QCOMPARE(r.value(row, QStringLiteral("Betrag")).toDouble(), i / 4.0);
    }
}
