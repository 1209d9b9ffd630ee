/*
 * Checks how a report template's JSON becomes a ReportTemplate and how bad input is refused. The
 * tests of the content hand bytes and a file name straight to ParseTemplate, so they touch no
 * disk; the test of paths goes through LoadTemplate with files written into a fixture's folder. A
 * refusal arrives as an AppError whose number tells the cases apart: 20504 where no file is found
 * at the path, 20507 where something is there but gives no valid template.
 */
#include "Suites.h"

#include "ReportFixture.h"
#include "platform/AppError.h"
#include "platform/report/ReportTemplate.h"

#include <QDir>
#include <QTest>

using namespace report;

void TestTemplate::loadsEverySection()
{
    const ReportTemplate t = ParseTemplate(R"({
  "title": "Rezept", "source": "qryRezept", "orientation": "landscape",
  "formulaTables": ["qryA"],
  "sort": [{"field": "Name", "descending": true}],
  "groups": [{"field": "Kategorie", "heading": "Kategorie", "pageBreak": true}],
  "columns": [{"caption": "Preis", "field": "Preis", "width": 22.5, "format": "Currency", "align": "right"}],
  "totals": [{"field": "Preis", "function": "average"}, {"function": "count"}],
  "chart": {"type": "pie", "category": "Kategorie", "aggregate": "count"},
  "detail": {"fields": [{"label": "Name", "field": "Name"}],
             "memos": [{"label": "Zubereitung", "field": "Zubereitung"}], "picture": "Bild"}
})", QStringLiteral("x.rpt"));
    QCOMPARE(t.source, QStringLiteral("qryRezept"));
    QVERIFY(t.landscape);
    QCOMPARE(t.formulaTables, QStringList{QStringLiteral("qryA")});
    QVERIFY(t.sort.at(0).descending);
    QVERIFY(t.groups.at(0).pageBreak);
    QCOMPARE(t.columns.at(0).widthMm, 22.5);
    QCOMPARE(t.columns.at(0).align, Align::Right);
    QCOMPARE(t.totals.at(0).function, Aggregate::Average);
    QCOMPARE(t.totals.at(1).function, Aggregate::Count);
    // A chart that counts needs no value field, so leaving out "value" loads and stays empty. The
    // chart itself is optional: it is tested first, so that a missing one fails the check instead
    // of being dereferenced.
    QVERIFY(t.chart && t.chart->type == ChartType::Pie && t.chart->value.isEmpty());
    QVERIFY(t.detail && t.detail->picture == QStringLiteral("Bild"));
    // Each field is given once, in the order of its first use: Name from the sort, Kategorie from
    // the groups, Preis from the columns. Their repeats in totals, chart and detail add nothing.
    // Comparing lists makes the order part of the check.
    QCOMPARE(t.fieldsUsed(), (QStringList{QStringLiteral("Name"), QStringLiteral("Kategorie"), QStringLiteral("Preis"),
                                          QStringLiteral("Zubereitung"), QStringLiteral("Bild")}));
}

void TestTemplate::refused_data()
{
    QTest::addColumn<QByteArray>("json");
    // Only a part of the message, long enough to tell one refusal from another. Entries are named
    // by their place counted from 0, as in columns[0].
    QTest::addColumn<QString>("reason");
    QTest::newRow("not json") << QByteArray("{\"source\": ") << QStringLiteral("kein gültiges JSON");
    QTest::newRow("array at top") << QByteArray("[]") << QStringLiteral("muss ein Objekt sein");
    QTest::newRow("no source") << QByteArray(R"({"columns": [{"field": "a"}]})") << QStringLiteral("„source“ fehlt");
    QTest::newRow("blank source") << QByteArray(R"({"source": " ", "columns": [{"field": "a"}]})")
                                  << QStringLiteral("„source“ in der Vorlage ist leer");
    // The misspelt key also leaves the template without columns, so this row fixes the order too:
    // the unknown key is reported, not the lack of anything to show.
    QTest::newRow("misspelt key") << QByteArray(R"({"source": "q", "colums": []})")
                                  << QStringLiteral("unbekannter Eintrag „colums“");
    QTest::newRow("nothing to show") << QByteArray(R"({"source": "q"})") << QStringLiteral("weder Spalten");
    QTest::newRow("column without field") << QByteArray(R"({"source": "q", "columns": [{"caption": "A"}]})")
                                          << QStringLiteral("„field“ fehlt in columns[0]");
    QTest::newRow("width as text") << QByteArray(R"({"source": "q", "columns": [{"field": "a", "width": "3"}]})")
                                   << QStringLiteral("„width“ in columns[0]");
    QTest::newRow("alignment") << QByteArray(R"({"source": "q", "columns": [{"field": "a", "align": "links"}]})")
                               << QStringLiteral("„align“ in columns[0]");
    QTest::newRow("orientation") << QByteArray(R"({"source": "q", "orientation": "quer", "columns": [{"field": "a"}]})")
                                 << QStringLiteral("„orientation“");
    QTest::newRow("total function") << QByteArray(R"({"source": "q", "columns": [{"field": "a"}], "totals": [{"field": "a", "function": "max"}]})")
                                    << QStringLiteral("unbekannte Funktion „max“");
    QTest::newRow("sum without field") << QByteArray(R"({"source": "q", "columns": [{"field": "a"}], "totals": [{"function": "sum"}]})")
                                       << QStringLiteral("„field“ fehlt in totals[0]");
    QTest::newRow("chart type") << QByteArray(R"({"source": "q", "chart": {"type": "line", "category": "a", "value": "b"}})")
                                << QStringLiteral("„type“ in chart");
    QTest::newRow("page break as text") << QByteArray(R"({"source": "q", "columns": [{"field": "a"}], "groups": [{"field": "a", "pageBreak": "ja"}]})")
                                        << QStringLiteral("„pageBreak“ in groups[0]");
}

void TestTemplate::refused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    try {
        ParseTemplate(json, QStringLiteral("Test.rpt"));
        // QFAIL records the failure and returns; it throws nothing the catch below could take for
        // a refusal.
        QFAIL("accepted");
    } catch (const AppError& e) {
        QCOMPARE(e.number(), 20507);
        QVERIFY2(e.description().startsWith(QStringLiteral("Die Berichtsvorlage „Test.rpt“ ist ungültig: ")),
                 qPrintable(e.description()));
        QVERIFY2(e.description().contains(reason), qPrintable(e.description()));
    }
}

void TestTemplate::fileErrors()
{
    ReportFixture f;
    const QString good = f.writeTemplate(QStringLiteral("KassAlle.rpt"), GroupedListTemplate());
    // Written as the callers write it: backslashes and a trailing blank.
    QString legacy = good;
    // The whole path is changed, not just the name, so LoadTemplate has to turn the separators
    // back and drop both blanks to find the file.
    legacy.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QCOMPARE(LoadTemplate(legacy + QStringLiteral("  ")).title, QStringLiteral("Belege nach Konten"));

    // Gives 0 for a template that loads, so one wrongly accepted shows up as a differing number.
    auto numberOf = [](const QString& path) {
        try {
            LoadTemplate(path);
            return 0;
        } catch (const AppError& e) {
            return e.number();
        }
    };
    QCOMPARE(numberOf(f.dir.path() + QStringLiteral("/rpt/Fehlt.rpt")), 20504);
    QCOMPARE(numberOf(QString()), 20504);
    // The name keeps its case: another case is another file.
    QCOMPARE(numberOf(f.dir.path() + QStringLiteral("/rpt/kassalle.rpt")), 20504);
    // A folder with a template's name exists, so it counts as invalid rather than missing.
    QDir(f.dir.path()).mkpath(QStringLiteral("rpt/Ordner.rpt"));
    QCOMPARE(numberOf(f.dir.path() + QStringLiteral("/rpt/Ordner.rpt")), 20507);
    QCOMPARE(numberOf(f.writeTemplate(QStringLiteral("Leer.rpt"), QByteArray())), 20507);
}
