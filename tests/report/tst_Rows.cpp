#include "Suites.h"

#include "ReportFixture.h"
#include "platform/AppError.h"
#include "platform/report/ReportData.h"
#include "platform/report/SelectionFormula.h"

#include <QTest>

using namespace report;

namespace {

QList<int> keysOf(const ReportRows& r)
{
    QList<int> keys;
    for (int i = 0; i < r.rows.size(); ++i)
        keys.append(r.value(i, QStringLiteral("BelegID")).toInt());
    return keys;
}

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
    QTest::newRow("apostrophe pasted in") << QStringLiteral("{qryBelegRep.Konto}='Côte d'Ivoire'") << QList<int>{4};
    QTest::newRow("injection attempt stays a value")
        << QStringLiteral("{qryBelegRep.Konto}=") + QuoteFormulaText(QStringLiteral("x' OR '1'='1")) << QList<int>();
    QTest::newRow("date range, both ends included")
        << QStringLiteral("{qryBelegRep.Belegdatum} >= Date (2001,1,1) AND {qryBelegRep.Belegdatum} <= Date (2001,12,31)")
        << QList<int>{1, 2, 3};
    QTest::newRow("yes") << QStringLiteral("{qryBelegRep.Erledigt}= TRUE") << QList<int>{1, 3};
    QTest::newRow("no, Null counts as no") << QStringLiteral("{qryBelegRep.Erledigt}= FALSE") << QList<int>{2, 4, 5};
    QTest::newRow("amount") << QStringLiteral("{qryBelegRep.Betrag} < -10 AND NOT ({qryBelegRep.Konto} = 'Giro')")
                            << QList<int>{1, 3};
    QTest::newRow("inner query column") << QStringLiteral("{qryBelegRep.qryInner.BelegID}= 4") << QList<int>{4};
    QTest::newRow("inner query column under its own name") << QStringLiteral("{qryBelegRep.qryInner.Konto}='Bar'")
                                                           << QList<int>{1, 2};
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
    try {
        LoadRows(f.db, listOver(source), formula);
        QFAIL("no error");
    } catch (const AppError& e) {
        QCOMPARE(e.number(), number);
        QCOMPARE(e.description(), text);
    }
    // A template naming a column its source lacks is itself faulty.
    ReportTemplate t = listOver(QStringLiteral("qryBelegRep"));
    t.columns[1].field = QStringLiteral("Notiz");
    try {
        LoadRows(f.db, t, QString());
        QFAIL("no error");
    } catch (const AppError& e) {
        QCOMPARE(e.number(), 20507);
        QCOMPARE(e.description(), QStringLiteral("Das Feld „Notiz“ des Berichts gibt es in „qryBelegRep“ nicht."));
    }
}

void TestRows::orderByGroupsThenSort()
{
    ReportFixture f;
    ReportTemplate t = ParseTemplate(GroupedListTemplate(), QStringLiteral("t.rpt"));
    t.sort = {{QStringLiteral("Belegdatum"), true}, {QStringLiteral("BelegID"), false}};
    const ReportRows r = LoadRows(f.db, t, QString());
    QCOMPARE(keysOf(r), (QList<int>{2, 1, 4, 5, 3}));
    // Only the fields the template uses are read, in its order of use.
    QCOMPARE(r.fields, (QStringList{"Belegdatum", "BelegID", "Konto", "Betreff", "Betrag"}));
    QCOMPARE(r.value(0, QStringLiteral("belegdatum")).toDate(), QDate(2001, 6, 30));
}

void TestRows::manyRowsKeepTheirValues()
{
    // Accounts repeat in runs and scattered, subjects are all different (and
    // some long or empty): every row still reads back its own values.
    ReportFixture f;
    f.db.Execute(QStringLiteral("DELETE FROM tblBelegRep"));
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
        const QVariant betreff = i % 97 == 0 ? QVariant()
                                 : i % 13 == 0 ? QVariant(QString(80, QLatin1Char('x')) + QString::number(i))
                                               : QVariant(QStringLiteral("Betreff %1").arg(i % 1700));
        QCOMPARE(r.value(row, QStringLiteral("BelegID")).toInt(), i);
        QCOMPARE(r.value(row, QStringLiteral("Konto")).toString(), konto);
        QCOMPARE(r.value(row, QStringLiteral("Betreff")), betreff);
        QCOMPARE(r.value(row, QStringLiteral("Belegdatum")), QVariant(QDate(2000, 1, 1).addDays(i)));
        QCOMPARE(r.value(row, QStringLiteral("Betrag")).toDouble(), i / 4.0);
    }
}
