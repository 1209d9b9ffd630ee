/*
 * Tests how a choice of depot report becomes a template file and a selection formula, and then
 * whether the templates work with them. The first test compares DepotReportRequest with a table of
 * expected requests. The second sends requests through the whole chain: load the template, load
 * the rows the formula selects from the fixture's database, and write a PDF. Its titles and depot
 * numbers hold apostrophes, since these have to pass through the quoted texts of the formula.
 */
#include "tst_depot.h"

#include "DepotFixture.h"

#include "modules/depot/basDepotReports.h"
#include "platform/AppError.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"

#include <QFileInfo>
#include <QtTest>

using namespace basDepotReports;

void TestDepotReports::requests_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");

    QTest::newRow("all securities") << 0 << true << "" << "Depot_alle.rpt" << "";
    QTest::newRow("depot 12") << 0 << false << "12" << "Depot_alle.rpt" << "{qryDepot.DepotNr}='12'";
    // An empty combo does not mean all: the formula still asks for an empty depot number. Only the
    // flag for all removes the selection.
    QTest::newRow("depot left empty") << 0 << false << "" << "Depot_alle.rpt" << "{qryDepot.DepotNr}=''";
    QTest::newRow("kind") << 1 << false << "Aktie" << "Depot_Art.rpt" << "{qryDepot.Wertpapierart}='Aktie'";
    // The flag for all wins over a filled combo.
    QTest::newRow("all kinds") << 1 << true << "Aktie" << "Depot_Art.rpt" << "";
    // The apostrophe is doubled inside the quoted text, as a single one would end it early.
    QTest::newRow("title with apostrophe") << 2 << false << "O'Neil Holding AG" << "Depot_Wert.rpt"
                                           << "{qryDepot.Titel}='O''Neil Holding AG'";
    // Reports 3 to 6 have no selection of their own, so the formula stays empty although all is
    // false and the combo is filled.
    QTest::newRow("limits ignore the combo") << 3 << false << "12" << "Depot_Zu_Verkaufe.rpt" << "";
    QTest::newRow("depot chart") << 4 << false << "12" << "Depot_Alle_Chart.rpt" << "";
    QTest::newRow("kind chart") << 5 << false << "x" << "Depot_Wert_Art_Chart.rpt" << "";
    QTest::newRow("title chart") << 6 << false << "x" << "Depot_Kurs_Chart.rpt" << "";
    // A number outside the known reports, here -1, gives the same request as report 6.
    QTest::newRow("no option chosen") << -1 << false << "x" << "Depot_Kurs_Chart.rpt" << "";
}

void TestDepotReports::requests()
{
    QFETCH(int, report);
    QFETCH(bool, all);
    QFETCH(QString, combo);
    QFETCH(QString, file);
    QFETCH(QString, formula);
    const ReportLaunch::Request request = DepotReportRequest(report, all, combo);
    QCOMPARE(request.templateFile, file);
    QCOMPARE(request.formula, formula);
}

// Every depot template loads, selects by its formula and renders, from a
// fixture whose titles and depot numbers hold apostrophes.
void TestDepotReports::templatesRenderWithApostropheTitles()
{
    DepotFixture fx;
    fx.addSecurity(QStringLiteral("O'Neil Holding AG"), QStringLiteral("100"), QStringLiteral("112.5"),
                   QStringLiteral("NULL"), QStringLiteral("12"));
    fx.addSecurity(QStringLiteral("O'Neil Holding AG"), QStringLiteral("50"), QStringLiteral("40"),
                   QStringLiteral("45"), QStringLiteral("D'Artagnan 7"), QStringLiteral("Anleihe"));
    fx.addSecurity(QStringLiteral("Rheintal-Energie AG"), QStringLiteral("10"), QStringLiteral("12"),
                   QStringLiteral("NULL"), QStringLiteral("12"), QStringLiteral("ETF"));
    // This title is the beginning of another one, so the cases below show that whole titles are
    // compared: 1 row for O'Neil, 2 for O'Neil Holding AG. The arguments left out must not give
    // depot 12 or the kind Anleihe, or the row counts below would no longer hold.
    fx.addSecurity(QStringLiteral("O'Neil"), QStringLiteral("1"), QStringLiteral("2"));

    struct Case {
        int report;
        QString combo;
        int rows;
    };
    // The counts follow from the four securities above: depot 12 holds the first and the third, so
    // 2 rows. Reports without a selection return all 4. A security added to the fixture changes
    // these numbers.
    const Case cases[] = {
        {MeineWertpapiere, QStringLiteral("12"), 2},
        {MeineWertpapiere, QStringLiteral("D'Artagnan 7"), 1},
        {Wertpapierarten, QStringLiteral("Anleihe"), 1},
        {Wertentwicklung, QStringLiteral("O'Neil Holding AG"), 2},
        {Wertentwicklung, QStringLiteral("O'Neil"), 1},
        {Limits, QString(), 4},
        {DepotsChart, QString(), 4},
        {ArtenChart, QString(), 4},
        {TitelChart, QString(), 4},
    };
    // The directory and the PDFs in it are removed when this object goes out of scope.
    QTemporaryDir out;
    for (const Case& c : cases) {
        const ReportLaunch::Request request = DepotReportRequest(c.report, false, c.combo);
        // The templates are read from the source tree, so the macro must be a string literal that
        // joins with the path after it.
        const QString path = QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + request.templateFile;
        try {
            const report::ReportTemplate tpl = report::LoadTemplate(path);
            const report::ReportRows rows = report::LoadRows(fx.db, tpl, request.formula);
            QVERIFY2(rows.rows.size() == c.rows,
                     qPrintable(QStringLiteral("%1 %2: %3 rows").arg(request.templateFile, c.combo).arg(rows.rows.size())));
            // The right number of rows could still be the wrong ones, so for this report each
            // row's title is compared as well.
            if (!c.combo.isEmpty() && c.report == Wertentwicklung) {
                for (int r = 0; r < rows.rows.size(); ++r)
                    QCOMPARE(rows.value(r, QStringLiteral("Titel")).toString(), c.combo);
            }
            const QString pdf = out.filePath(request.templateFile + QStringLiteral(".pdf"));
            report::WritePdf(report::ReportDocument(tpl, rows), pdf);
            QVERIFY(QFileInfo(pdf).size() > 0);
        } catch (const AppError& e) {
            // Names the template that raised the error. QFAIL leaves the method, so later cases do
            // not run after a failure.
            QFAIL(qPrintable(request.templateFile + QStringLiteral(": ") + e.description()));
        }
    }
}
