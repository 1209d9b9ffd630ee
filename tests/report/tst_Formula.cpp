/*
 * Runs selection formulas through TranslateFormula and checks the SQL condition and bound values
 * that come back, or the FormulaError thrown instead. The tests are table driven: a _data function
 * fills rows that the test of the same name fetches one at a time. They share kResolver, which
 * turns a table and field into a bracketed column, so the expected SQL depends on its spelling.
 * The last test goes the other way, building a formula with FormulaField and QuoteFormulaText and
 * translating it back to the original value.
 */
#include "Suites.h"

#include "platform/report/SelectionFormula.h"

#include <QDate>
#include <QTest>

using namespace report;

namespace {

// Knows the tables qryX and qryA with any field; the column is written [table.field].
const ColumnResolver kResolver = [](const QString& table, const QString& field) -> QString {
    // Thrown from inside the translation, so it reaches the test as the translator's own errors
    // do; the "unknown table" row relies on this text.
    if (table != QLatin1String("qryX") && table != QLatin1String("qryA"))
        throw FormulaError{QStringLiteral("Die Tabelle „%1“ gehört nicht zu diesem Bericht").arg(table)};
    // The field is not checked. For {qryA.qryB.ReiseID} the table must arrive as qryA and the
    // rest, qryB.ReiseID, as the field, or the check above would throw.
    return QLatin1Char('[') + table + QLatin1Char('.') + field + QLatin1Char(']');
};

} // namespace

void TestFormula::translates_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    const QString o = QStringLiteral("O'Neil");
    // No formula means a condition that holds for all rows, written out literally with nothing
    // bound. A typed 1 = 1, further down, has both numbers bound instead.
    QTest::newRow("empty") << QString() << QStringLiteral("1 = 1") << QVariantList();
    QTest::newRow("blanks only") << QStringLiteral("   ") << QStringLiteral("1 = 1") << QVariantList();
    QTest::newRow("text") << QStringLiteral("{qryX.Konto}='Bar'") << QStringLiteral("([qryX.Konto] = :p1)")
                          << QVariantList{QStringLiteral("Bar")};
    // Numbers are expected as doubles, even whole ones: the test compares type ids, so an int 1
    // here would fail.
    QTest::newRow("number") << QStringLiteral("{qryX.BelegTyp} = 1") << QStringLiteral("([qryX.BelegTyp] = :p1)")
                            << QVariantList{1.0};
    QTest::newRow("decimal and negative") << QStringLiteral("{qryX.Betrag} < -12.5") << QStringLiteral("([qryX.Betrag] < :p1)")
                                          << QVariantList{-12.5};
    // A comparison with TRUE or FALSE binds no value. COALESCE makes a Null column count as false,
    // so such a row matches = FALSE and <> TRUE.
    QTest::newRow("true") << QStringLiteral("{qryX.Absetzbar}= TRUE") << QStringLiteral("(COALESCE([qryX.Absetzbar], 0) <> 0)")
                          << QVariantList();
    QTest::newRow("false") << QStringLiteral("{qryX.Absetzbar}= FALSE") << QStringLiteral("(COALESCE([qryX.Absetzbar], 0) = 0)")
                           << QVariantList();
    QTest::newRow("not true") << QStringLiteral("{qryX.Absetzbar} <> true") << QStringLiteral("(COALESCE([qryX.Absetzbar], 0) = 0)")
                              << QVariantList();
    // The column is wrapped in date(), so a time of day stored with 2001-12-31 does not push that
    // row past the upper bound.
    QTest::newRow("date range")
        << QStringLiteral("{qryX.Belegdatum} >= Date (2001,1,1) AND {qryX.Belegdatum} <= Date (2001,12,31)")
        << QStringLiteral("((date([qryX.Belegdatum]) >= :p1) AND (date([qryX.Belegdatum]) <= :p2))")
        << QVariantList{QDate(2001, 1, 1), QDate(2001, 12, 31)};
    // The column is put first, so the operator is mirrored: "date < field" becomes "field > date".
    QTest::newRow("value on the left") << QStringLiteral("Date(2002,2,3) < {qryX.Abreise}")
                                       << QStringLiteral("(date([qryX.Abreise]) > :p1)") << QVariantList{QDate(2002, 2, 3)};
    QTest::newRow("inner query column") << QStringLiteral("{qryA.qryB.ReiseID}= 17") << QStringLiteral("([qryA.qryB.ReiseID] = :p1)")
                                        << QVariantList{17.0};
    QTest::newRow("one equals one") << QStringLiteral("1 = 1") << QStringLiteral("(:p1 = :p2)") << QVariantList{1.0, 1.0};
    QTest::newRow("and binds tighter than or")
        << QStringLiteral("{qryX.A} = 1 OR {qryX.B} = 2 and {qryX.C} = 3")
        << QStringLiteral("(([qryX.A] = :p1) OR (([qryX.B] = :p2) AND ([qryX.C] = :p3)))") << QVariantList{1.0, 2.0, 3.0};
    // NOT covers only the parenthesis after it, not the AND that follows; the SQL relies on NOT
    // binding tighter than AND there too.
    QTest::newRow("parentheses and not")
        << QStringLiteral("NOT ({qryX.A} = 1 OR ({qryX.B} = 'x')) AND {qryA.C} <> 'y'")
        << QStringLiteral("(NOT (([qryX.A] = :p1) OR ([qryX.B] = :p2)) AND ([qryA.C] <> :p3))")
        << QVariantList{1.0, QStringLiteral("x"), QStringLiteral("y")};
    QTest::newRow("field against field") << QStringLiteral("{qryX.A}>={qryA.B}") << QStringLiteral("([qryX.A] >= [qryA.B])")
                                         << QVariantList();
    QTest::newRow("doubled apostrophe") << QStringLiteral("{qryX.Konto}='O''Neil'") << QStringLiteral("([qryX.Konto] = :p1)")
                                        << QVariantList{o};
    // The apostrophe in O'Neil is not doubled, yet the text runs on to the one before AND. The
    // second condition shows that the rest is still read as formula.
    QTest::newRow("apostrophe pasted in") << QStringLiteral("{qryX.Konto}='O'Neil' AND {qryX.Typ} = 1")
                                          << QStringLiteral("(([qryX.Konto] = :p1) AND ([qryX.Typ] = :p2))")
                                          << QVariantList{o, 1.0};
    QTest::newRow("country pasted in") << QStringLiteral("{qryX.Land}='Côte d'Ivoire'") << QStringLiteral("([qryX.Land] = :p1)")
                                       << QVariantList{QStringLiteral("Côte d'Ivoire")};
    QTest::newRow("double quotes") << QStringLiteral("{qryX.Ort}=\"Bad \"\"Alt\"\" Ort\"") << QStringLiteral("([qryX.Ort] = :p1)")
                                   << QVariantList{QStringLiteral("Bad \"Alt\" Ort")};
    // The doubled apostrophe stands for one inside the text, so OR 1=1 -- stays part of the bound
    // value and the SQL holds only the placeholder.
    QTest::newRow("sql in a value stays a value")
        << QStringLiteral("{qryX.Konto}='x'' OR 1=1 --'") << QStringLiteral("([qryX.Konto] = :p1)")
        << QVariantList{QStringLiteral("x' OR 1=1 --")};
    QTest::newRow("empty text") << QStringLiteral("{qryX.Konto}=''") << QStringLiteral("([qryX.Konto] = :p1)")
                                << QVariantList{QString()};
    QTest::newRow("bare yes/no field") << QStringLiteral("{qryX.Erledigt}") << QStringLiteral("([qryX.Erledigt] <> 0)")
                                       << QVariantList();
}

void TestFormula::translates()
{
    QFETCH(QString, formula);
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    try {
        const SqlCondition c = TranslateFormula(formula, kResolver);
        QCOMPARE(c.sql, sql);
        // Compared before the loop, since a failed QCOMPARE leaves the function and at(i) needs
        // both lists equally long.
        QCOMPARE(c.values.size(), values.size());
        for (int i = 0; i < values.size(); ++i) {
            // QVariant equality converts between number types, so 1 and 1.0 would pass as equal;
            // the type id tells them apart.
            QCOMPARE(c.values.at(i).typeId(), values.at(i).typeId());
            QCOMPARE(c.values.at(i), values.at(i));
        }
    } catch (const FormulaError& e) {
        QFAIL(qPrintable(e.message));
    }
}

void TestFormula::refused_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("message");
    // Positions count from 1: {qryX.Konto} takes 12 characters, the equals sign is 13 and the
    // opening apostrophe 14.
    QTest::newRow("open text") << QStringLiteral("{qryX.Konto}='Bar") << QStringLiteral("Der Text ab Stelle 14 ist nicht abgeschlossen");
    QTest::newRow("open brace") << QStringLiteral("{qryX.Konto = 1") << QStringLiteral("nicht mit „}“ abgeschlossen");
    QTest::newRow("no table") << QStringLiteral("{Konto} = 1") << QStringLiteral("braucht Tabelle und Feld");
    QTest::newRow("unknown table") << QStringLiteral("{qryY.Konto} = 1") << QStringLiteral("Die Tabelle „qryY“ gehört nicht");
    QTest::newRow("missing parenthesis") << QStringLiteral("({qryX.A} = 1") << QStringLiteral("„)“ erwartet statt Ende der Formel");
    QTest::newRow("extra parenthesis") << QStringLiteral("{qryX.A} = 1)") << QStringLiteral("Unerwartet „)“ (Stelle 13)");
    QTest::newRow("dangling and") << QStringLiteral("{qryX.A} = 1 AND") << QStringLiteral("Wert oder Feld erwartet statt Ende der Formel");
    // Well formed, but February has no 30th day, so the date itself is refused.
    QTest::newRow("invalid date") << QStringLiteral("{qryX.D} >= Date (2001,2,30)") << QStringLiteral("Date (2001,2,30) ist kein gültiges Datum");
    QTest::newRow("date without comma") << QStringLiteral("{qryX.D} >= Date (2001 2,3)") << QStringLiteral("„,“ erwartet");
    QTest::newRow("unknown word") << QStringLiteral("{qryX.A} = Ja") << QStringLiteral("Unbekanntes Wort „Ja“");
    QTest::newRow("stray character") << QStringLiteral("{qryX.A} # 1") << QStringLiteral("Unerwartetes Zeichen „#“ (Stelle 10)");
    QTest::newRow("chained comparison") << QStringLiteral("{qryX.A} = 1 = 2") << QStringLiteral("Zwei Vergleiche hintereinander");
    QTest::newRow("text against number") << QStringLiteral("'1' = 1") << QStringLiteral("Text und Zahl lassen sich nicht vergleichen");
    QTest::newRow("order on yes/no") << QStringLiteral("{qryX.A} > TRUE") << QStringLiteral("nur mit = oder <>");
    QTest::newRow("value alone") << QStringLiteral("'Bar'") << QStringLiteral("Hier wird eine Bedingung erwartet");
    // Both sides of AND must be conditions; a bare number is not one, though a bare field is
    // accepted as yes/no.
    QTest::newRow("number joined by and") << QStringLiteral("{qryX.A} = 1 AND 5") << QStringLiteral("Hier wird eine Bedingung erwartet");
}

void TestFormula::refused()
{
    QFETCH(QString, formula);
    QFETCH(QString, message);
    try {
        TranslateFormula(formula, kResolver);
        // Reached only if nothing was thrown. QFAIL records the failure and returns, so the
        // handler below does not see it.
        QFAIL("accepted");
    } catch (const FormulaError& e) {
        // The rows hold only a part of the message, so contains() is used; the full message is
        // printed on failure.
        QVERIFY2(e.message.contains(message), qPrintable(e.message));
    }
}

void TestFormula::quotedValuesRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    // Besides plain names, these are values that could be taken for formula syntax: lone, leading
    // and trailing apostrophes, a field in braces, and a'' AND {qryX.B}=''b, which looks like a
    // second condition.
    for (const char* v : {"Bar", "O'Neil", "Côte d'Ivoire", "'", "''", "Ende'", "'Anfang", "a' OR 'b", "a'' AND {qryX.B}=''b",
                          "{qryX.Konto}", "\"", ""})
        QTest::newRow(v) << QString::fromUtf8(v);
}

void TestFormula::quotedValuesRoundTrip()
{
    QFETCH(QString, value);
    // The condition after the quoted value shows where the text ended: if it closed too early or
    // too late, the SQL would no longer be exactly two comparisons.
    const QString formula = FormulaField(QStringLiteral("qryX"), QStringLiteral("Konto")) + QLatin1Char('=')
                            + QuoteFormulaText(value) + QStringLiteral(" AND {qryX.Typ} = 1");
    const SqlCondition c = TranslateFormula(formula, kResolver);
    QCOMPARE(c.sql, QStringLiteral("(([qryX.Konto] = :p1) AND ([qryX.Typ] = :p2))"));
    // value(0) gives an invalid QVariant for an empty list, where at(0) would be out of range.
    QCOMPARE(c.values.value(0).toString(), value);
}
