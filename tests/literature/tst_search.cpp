/*
 * Runs the statements that QuickSearch and ComfortSearch build against a LitFixture database and
 * compares the LitIDs they find with the expected ones. Each method ending in _data fills a table,
 * and Qt Test calls the method of the same name once per row of it. Fields are addressed by their
 * row in Fields(), which the helpers look up by name or caption, so the tests do not depend on the
 * order of that table. Statements go through found(), which turns a query that cannot be built
 * into a result no test expects.
 */
#include "tst_literature.h"

#include "LitFixture.h"

#include "modules/literature/basLitSearch.h"

#include "platform/db/QueryDef.h"

#include <QtTest>

using namespace basLitSearch;

namespace {

// The LitIDs a statement finds, in ascending order.
QList<qint64> found(const db::Database& database, const Statement& s)
{
    // The SQL and its parameters travel separately up to the query, so the searched text reaches
    // the database as a value.
    SelectionState state;
    state.select(s.sql, s.parameters);
    db::QueryDef q = state.query(database);
    // The -1 keeps a failed query apart from one that finds nothing: a test that expects an empty
    // list still fails here.
    if (q.isNull())
        return {-1};
    db::Recordset rs = q.OpenRecordset(db::dbOpenSnapshot);
    QList<qint64> ids;
    for (; !rs.IsEOF(); rs.MoveNext())
        ids << rs.value(QStringLiteral("LitID")).toLongLong();
    // The tests compare whole lists, so the order in which the database returns the rows must not
    // matter.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Gives the row of a field in Fields(), or -1 for an unknown name. A misspelt name therefore ends
// in an invalid statement, as fieldOnlyFromTable shows for row -1.
int rowOf(const char* field)
{
    for (int i = 0; i < Fields().size(); ++i) {
        // Both sides are plain char pointers; the wrapping makes this a comparison of the text and
        // not of the addresses.
        if (QLatin1String(Fields().at(i).field) == QLatin1String(field))
            return i;
    }
    return -1;
}

// Builds a subselect that stands in an INSERT or UPDATE where the id belongs, so the tests name a
// lookup entry by its text and need not know its number. The value goes between apostrophes as it
// is and must not contain one itself. If no entry has that text, the subselect yields NULL.
QString lookup(const char* table, const char* key, const char* text, const char* value)
{
    return QStringLiteral("(SELECT %1 FROM %2 WHERE %3 = '%4')")
        .arg(QLatin1String(key), QLatin1String(table), QLatin1String(text), QString::fromUtf8(value));
}

} // namespace

// Every field of the table: a part of the stored value finds its title, and
// only it.
void TestLitSearch::quickSearchEachField_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("text");
    // Finds the row by the caption. An unknown caption leaves -1, which the first check of
    // quickSearchEachField reports.
    const auto add = [](const char* caption, const char* column, const QString& stored, const char* text) {
        int row = -1;
        for (int i = 0; i < Fields().size(); ++i) {
            if (QString::fromUtf8(Fields().at(i).caption) == QString::fromUtf8(caption))
                row = i;
        }
        QTest::newRow(caption) << row << QString::fromLatin1(column) << stored << QString::fromUtf8(text);
    };
    // The column holds an id, but the search text is a part of the name behind it: a lookup field
    // is searched by what it shows.
    add("Aufbewahrungsort", "AufbewahrungsortID", lookup("tblLiteraturOrt", "LitOrtID", "LitOrt", "Arbeitszimmer"), "beitsz");
    // Capitals against a stored lower-case word: the search ignores case.
    add("Auflage", "Auflage", "'3. erweiterte'", "ERWEIT");
    add("Ausgabe", "Ausgabe", "'Taschen'", "sche");
    add("Autor", "Autor", "'Goethe'", "oeth");
    add("Bewertung", "BewertungID", lookup("tblLitBewertung", "BewertungID", "Bewertung", "mäßig"), "mäß");
    add("Erscheinungsort", "Erscheinungsort", "'Köln'", "öln");
    add("Herausgeber", "Herausgeber", "'Institut'", "stitu");
    add("ID Nummer", "IDNummer", "'ID-4711'", "471");
    add("ISBN", "ISBN", "'3-12-345678-9'", "345678");
    add("Jahr", "Jahr", "'1999-2001'", "99-20");
    add("Kurztitel", "Erschienen", "'Der Spiegel'", "spieg");
    add("Literaturtyp", "TypID", lookup("tblLiteraturTyp", "TypID", "Typ", "Hörbuch"), "hörb");
    // The stored value holds a real line break, and the searched word stands only after it.
    add("Notizen", "Notiz", "'Zeile eins\nZeile zwei'", "zwei");
    add("Pfad zum Bild", "PfadZumBild", "'/bilder/umschlag.png'", "umschlag");
    add("Pfad zum Sound", "PfadZurWav", "'/ton/lesung.wav'", "lesung");
    add("Pfad zum Text", "PfadZumText", "'/texte/kapitel.odt'", "kapitel");
    add("Seiten", "Seiten", "'312'", "31");
    add("Signatur", "Signatur", "'R-17/b'", "17/");
    add("Titel", "Titel", "'Faust'", "aus");
    add("Verlag", "Verlag", "'Reclam'", "recl");
    // A yes/no field stores -1 for yes and is found by the word, not by the number.
    add("Vorhanden", "Vorhanden", "-1", "ja");
}

void TestLitSearch::quickSearchEachField()
{
    QFETCH(int, row);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QString, text);
    QVERIFY(row >= 0);
    LitFixture fx;
    const qint64 other = fx.addTitle(QStringLiteral("Andere"));
    const qint64 hit = fx.addTitle(QStringLiteral("Treffer"));
    // The first arg call fills %1 and %2 in one go, the second fills the marker that is left. A
    // stored value must therefore contain no marker such as %1 itself, or the id would land there.
    // Only the second title is changed; the other one shows that the search does not find too
    // much.
    fx.db.Execute(QStringLiteral("UPDATE tblLiteratur SET %1 = %2 WHERE LitID = %3").arg(column, stored).arg(hit));
    QCOMPARE(found(fx.db, QuickSearch(row, text)), QList<qint64>{hit});
    // An empty text finds the titles whose field holds a value: every title
    // has a title and a yes or no.
    const bool everyTitle = column == QLatin1String("Titel") || column == QLatin1String("Vorhanden");
    QCOMPARE(found(fx.db, QuickSearch(row, QString())), (everyTitle ? QList<qint64>{other, hit} : QList<qint64>{hit}));
}

// Quotes, wildcards of either kind, the escape character and SQL find
// exactly what they say.
void TestLitSearch::quickSearchHostileText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("titles");
    const auto row = [](const char* name, const char* text, QStringList titles) {
        QTest::newRow(name) << QString::fromUtf8(text) << titles;
    };
    row("double quotes", "\"Zitat\"", {"Ein \"Zitat\" hier"});
    row("apostrophe", "O'Brien", {"O'Brien"});
    row("percent", "100%", {"100% Wolle"});
    // As a wildcard this would find all ten titles; as a plain character it finds the single one
    // that contains it.
    row("percent alone", "%", {"100% Wolle"});
    row("asterisk", "*", {"Stern*chen"});
    // A wildcard for one character would match every title here.
    row("underscore", "_", {"a_b"});
    // "axb" is among the titles to catch an underscore that stands for any character.
    row("underscore between", "a_b", {"a_b"});
    row("backslash", "\\", {"Pfad\\Datei"});
    row("sql", "'; DROP TABLE tblLiteratur; --", {});
    row("sql in quotes", "\" OR \"\"=\"", {});
    // No title contains a question mark, so a hit would mean that it was read as a wildcard.
    row("question mark", "?", {});
    // "Stern*chen" must stay out, as its asterisk is an ordinary character of the title.
    row("case aside", "STERNCHEN", {"Sternchen"});
}

void TestLitSearch::quickSearchHostileText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, titles);
    LitFixture fx;
    QHash<qint64, QString> byId;
    // Several titles come in near pairs, such as "100% Wolle" and "100 Wolle", so that a character
    // wrongly read as a wildcard finds one title too many.
    for (const char* t : {"Ein \"Zitat\" hier", "O'Brien", "100% Wolle", "100 Wolle", "Stern*chen", "Sternchen", "a_b",
                          "axb", "Pfad\\Datei", "ab"})
        byId.insert(fx.addTitle(QString::fromUtf8(t)), QString::fromUtf8(t));
    QStringList got;
    // An id of -1 from a failed query is not in the hash and adds an empty text, so even the rows
    // that expect no title fail then.
    for (qint64 id : found(fx.db, QuickSearch(rowOf("Titel"), text)))
        got << byId.value(id);
    // The ids come in the order of insertion, the expected titles in that of the data row; sorting
    // both makes them comparable.
    got.sort();
    titles.sort();
    QCOMPARE(got, titles);
    // All ten titles must still be there, above all after the row whose text contains a DROP
    // TABLE.
    QCOMPARE(fx.count(QStringLiteral("tblLiteratur")), 10);
}

// Each operator on text, numbers, dates and yes/no, the empty value and
// hostile values. Titles: 1 "1999", 2 "999", 3 "2005-2007", 4 without year.
void TestLitSearch::comfortOperators_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("compare");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<int>>("titles");
    const auto row = [](const char* name, const char* field, const char* op, const char* value, QList<int> t) {
        QTest::newRow(name) << QString::fromLatin1(field) << QString::fromLatin1(op) << QString::fromUtf8(value) << t;
    };
    // As text "1999" would stand before "999". The range "2005-2007" has to count as above 999
    // too.
    row("year above as number", "Jahr", ">", "999", {1, 3});
    // Title 4 has no year and is not below 1000: a missing value is left out of the ordering
    // comparisons.
    row("year below as number", "Jahr", "<", "1000", {2});
    row("year equal", "Jahr", "=", "1999", {1});
    // Unlike with < and >, a title without a year does count as unequal.
    row("year unequal", "Jahr", "<>", "1999", {2, 3, 4});
    // An empty value with = asks for the titles without an entry.
    row("year empty", "Jahr", "=", "", {4});
    row("pages above", "Seiten", ">", "100", {1});
    row("pages below", "Seiten", "<", "100", {2, 4});
    // Title 2 has 80 pages. If the decimals after the comma were dropped, 80 < 80 would be false
    // and the title would be missing.
    row("pages decimal comma", "Seiten", "<", "80,5", {2, 4});
    // Compared as text, "12.03.1999" would also come after "01.01.2000". "Sonder" in title 3 is no
    // date and must not be found.
    row("date after", "Ausgabe", ">", "01.01.2000", {1});
    // Day and month may be typed without leading zeros.
    row("date before", "Ausgabe", "<", "1.1.2000", {2});
    row("date equal", "Ausgabe", "=", "12.03.1999", {2});
    row("text equal, case aside", "Autor", "=", "müller", {1, 4});
    row("text unequal", "Autor", "<>", "Müller", {2, 3});
    row("text after", "Autor", ">", "N", {3});
    // By character code the small m of "müller" would come after N; title 4 is found because case
    // is ignored in the ordering as well.
    row("text before", "Autor", "<", "N", {1, 2, 4});
    row("text with double quote", "Autor", "=", "O\"Neil", {3});
    // All four titles have an author, so none is empty.
    row("text empty", "Autor", "=", "", {});
    row("sql", "Autor", "=", "x' OR '1'='1", {});
    // Titles 1 and 2 begin with M and would be found if the percent sign were a wildcard.
    row("percent is no wildcard", "Autor", "=", "M%", {});
    row("yes", "Vorhanden", "=", "Ja", {1, 4});
    row("no", "Vorhanden", "=", "nein", {2, 3});
    row("yes as -1", "Vorhanden", "=", "-1", {1, 4});
    row("not yes", "Vorhanden", "<>", "Ja", {2, 3});
    // The lookup field is compared by the text of its entry, although the title stores only the
    // TypID.
    row("lookup text", "Typ", "=", "Hörbuch", {3});
}

void TestLitSearch::comfortOperators()
{
    QFETCH(QString, field);
    QFETCH(QString, compare);
    QFETCH(QString, value);
    QFETCH(QList<int>, titles);
    LitFixture fx;
    const QString columns = QStringLiteral("Jahr, Seiten, Autor, Ausgabe, Vorhanden, TypID");
    // The position in this list is the title number used in the data rows. The elements of a
    // braced list are evaluated from left to right, so the titles are inserted in that order.
    QList<qint64> ids{
        fx.addTitle(QStringLiteral("Eins"), columns, QStringLiteral("'1999', '120', 'Müller', '05.11.2001', -1, NULL")),
        fx.addTitle(QStringLiteral("Zwei"), columns, QStringLiteral("'999', '80', 'Meier', '12.03.1999', 0, NULL")),
        fx.addTitle(QStringLiteral("Drei"), columns,
                    QStringLiteral("'2005-2007', NULL, 'O\"Neil', 'Sonder', 0, ")
                        + lookup("tblLiteraturTyp", "TypID", "Typ", "Hörbuch")),
        fx.addTitle(QStringLiteral("Vier"), columns, QStringLiteral("NULL, '9', 'müller', NULL, -1, NULL"))};
    QList<qint64> expected;
    // The data rows count titles from 1, the list from 0. They must name the titles in ascending
    // order, because found() returns sorted ids and the lists are compared as they are.
    for (int t : titles)
        expected << ids.at(t - 1);
    const Statement s = ComfortSearch({{rowOf(field.toLatin1().constData()), compare, value}});
    QVERIFY(s.isValid());
    QCOMPARE(found(fx.db, s), expected);
}

// AND binds before OR, as the rows are joined in order.
void TestLitSearch::comfortLinksAndBeforeOr()
{
    LitFixture fx;
    const qint64 a = fx.addTitle(QStringLiteral("A"), QStringLiteral("Autor, Jahr"), QStringLiteral("'X', '2000'"));
    const qint64 b = fx.addTitle(QStringLiteral("B"), QStringLiteral("Autor, Jahr"), QStringLiteral("'Y', '2000'"));
    // Title C has the right author but the wrong year, so it turns up if the year condition gets
    // lost.
    fx.addTitle(QStringLiteral("C"), QStringLiteral("Autor, Jahr"), QStringLiteral("'X', '1990'"));
    const int author = rowOf("Autor");
    const int year = rowOf("Jahr");
    // X and 2000, or Y
    const Statement s = ComfortSearch({{author, QStringLiteral("="), QStringLiteral("X")},
                                       {year, QStringLiteral("="), QStringLiteral("2000")},
                                       {author, QStringLiteral("="), QStringLiteral("Y"), true}});
    // If OR were bound first, the search would mean X and (2000 or Y), and title b with author Y
    // would be missing.
    QCOMPARE(found(fx.db, s), (QList<qint64>{a, b}));
    QVERIFY(s.sql.contains(QStringLiteral("Output3")));
}

// A field is a row of the table: no row, a row beyond it or an unknown
// comparison builds nothing.
void TestLitSearch::fieldOnlyFromTable()
{
    // Valid rows run from 0 to 20, which makes 21 below the first one beyond the table. A new
    // field changes this number and needs its own row in quickSearchEachField_data.
    QCOMPARE(Fields().size(), 21);
    QVERIFY(!QuickSearch(-1, QStringLiteral("x")).isValid());
    QVERIFY(!QuickSearch(21, QStringLiteral("x")).isValid());
    QVERIFY(!ComfortSearch({{-1, QStringLiteral("="), QStringLiteral("x")}}).isValid());
    // The comparison is checked as a whole: text that merely begins with a known operator is
    // refused and does not get into the SQL.
    QVERIFY(!ComfortSearch({{0, QStringLiteral("= 1 OR 1"), QStringLiteral("x")}}).isValid());
    QVERIFY(!ComfortSearch({{0, QString(), QStringLiteral("x")}}).isValid());
    QVERIFY(!ComfortSearch({}).isValid());
    // A valid search whose text holds both kinds of quotes: the text must not appear in the SQL
    // itself.
    const Statement s = QuickSearch(0, QStringLiteral("'\""));
    QVERIFY(!s.sql.contains(QStringLiteral("'\"")));
}

// A value picked from a field's list finds the titles holding it.
void TestLitSearch::valueListsMatchTheirTitles()
{
    LitFixture fx;
    fx.addTitle(QStringLiteral("Eins"), QStringLiteral("Jahr, Vorhanden, AufbewahrungsortID"),
                QStringLiteral("'1999', -1, ") + lookup("tblLiteraturOrt", "LitOrtID", "LitOrt", "Stadtbibliothek"));
    // The second title leaves these columns unset, so the lists are also built with a title that
    // has no year and no place.
    fx.addTitle(QStringLiteral("Zwei"));
    // Goes through the lists of all fields and feeds each offered value back into a search with =.
    // A list may therefore offer only values that at least one title holds, in a spelling that
    // ComfortSearch understands. A field with an empty list passes without a check.
    for (int row = 0; row < Fields().size(); ++row) {
        db::Recordset rs = fx.db.OpenRecordset(ValueListSql(row), db::dbOpenSnapshot);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const QString v = rs.value(0).toString();
            const QList<qint64> ids = found(fx.db, ComfortSearch({{row, QStringLiteral("="), v}}));
            QVERIFY2(!ids.isEmpty(), qPrintable(QString::fromUtf8(Fields().at(row).caption) + QStringLiteral(": ") + v));
        }
    }
}
