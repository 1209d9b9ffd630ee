#include "tst_drivebook.h"

#include "modules/drivebook/basDriveBookReports.h"
#include "platform/report/SelectionFormula.h"

#include <QtTest>

using namespace basDriveBookReports;

namespace {

const QString kPlateD = QStringLiteral("{qryDriveBookReport.tblDriveBook.KfzZeichen} = 'HH-AB 1'");
const QString kPeriodD = QStringLiteral("{qryDriveBookReport.Abreise} >= Date (2004,3,1) AND "
                                        "{qryDriveBookReport.Ankunft} <= Date (2004,12,31)");

// The engine reads the formula: every field reference resolves to a column.
bool engineReads(const QString& formula)
{
    try {
        report::TranslateFormula(formula, [](const QString&, const QString& field) {
            return QStringLiteral("\"%1\"").arg(field);
        });
        return true;
    } catch (const report::FormulaError& e) {
        qWarning("%s", qPrintable(e.message));
        return false;
    }
}

} // namespace

void TestDriveReports::driveLists_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("details");
    QTest::addColumn<int>("key");          // -1: nothing chosen
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("period");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");
    QTest::newRow("all") << int(AlleFahrten) << false << -1 << QString() << false << "dblialal.rpt" << kPlateD;
    QTest::newRow("all, key ignored") << int(AlleFahrten) << false << 7 << QString() << false << "dblialal.rpt" << kPlateD;
    QTest::newRow("kind") << int(Art) << false << 7 << QString() << false << "dblialar.rpt"
                          << QStringLiteral("{qryDriveBookReport.FahrtartID} =  7 AND ") + kPlateD;
    QTest::newRow("kind, none chosen") << int(Art) << false << -1 << QString() << false << "dblialar.rpt" << kPlateD;
    QTest::newRow("purpose with period") << int(Zweck) << true << 3 << QString() << true << "dblidezw.rpt"
                                         << QStringLiteral("{qryDriveBookReport.FahrtzweckID} =  3 AND ") + kPeriodD
                                                + QStringLiteral(" AND ") + kPlateD;
    QTest::newRow("destination with quote") << int(Ziel) << false << -1 << QStringLiteral("Bad Ems' OR 1=1") << false
                                            << "dblialzi.rpt"
                                            << QStringLiteral("{qryDriveBookReport.Fahrtziel} = 'Bad Ems'' OR 1=1' AND ")
                                                   + kPlateD;
    QTest::newRow("period only") << int(AlleFahrten) << false << -1 << QString() << true << "dblialal.rpt"
                                 << kPeriodD + QStringLiteral(" AND ") + kPlateD;
}

void TestDriveReports::driveLists()
{
    QFETCH(int, list);
    QFETCH(bool, details);
    QFETCH(int, key);
    QFETCH(QString, destination);
    QFETCH(bool, period);
    QFETCH(QString, file);
    QFETCH(QString, formula);
    DriveListChoice choice;
    choice.list = list;
    choice.details = details;
    if (key >= 0)
        choice.valueKey = key;
    if (!destination.isEmpty())
        choice.destination = destination;
    if (period)
        choice.period = Period{QDate(2004, 3, 1), QDate(2004, 12, 31)};
    choice.plate = QStringLiteral("HH-AB 1");
    const ReportLaunch::Request request = DriveListRequest(choice);
    QCOMPARE(request.templateFile, file);
    QCOMPARE(request.formula, formula);
    QVERIFY(engineReads(request.formula));
}

void TestDriveReports::costReports_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("costs");
    QTest::addColumn<bool>("vehicle");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");
    const QString plateD = QStringLiteral("{qryDriveBookReport.tblDriveBookKfz.KfzZeichen} = 'HH-AB 1'");
    const QString plateC = QStringLiteral("{qryDriveBookReportCosts.tblDriveBookKfz.KfzZeichen} = 'HH-AB 1'");
    QTest::newRow("business overview") << int(Geschaeftlich) << int(Kostenuebersicht) << int(AlleKosten) << false
                                       << "dbcobuov.rpt"
                                       << QStringLiteral("{qryDriveBookReport.Geschaeftlich} = True  AND ") + plateD;
    QTest::newRow("business receipts") << int(Geschaeftlich) << int(Belegliste) << int(NurAbsetzbar) << false
                                       << "dbcobubi.rpt"
                                       << QStringLiteral("{qryDriveBookReportCosts.Geschaeftlich} = True  AND "
                                                         "{qryDriveBookReportCosts.Absetzbar}= TRUE AND ")
                                              + plateC;
    QTest::newRow("private all") << int(Privat) << int(Kostenuebersicht) << int(AlleKosten) << false << "dbcoplov.rpt"
                                 << plateD;
    QTest::newRow("private deductible") << int(Privat) << int(Kostenuebersicht) << int(NurAbsetzbar) << false
                                        << "dbcopaov.rpt"
                                        << QStringLiteral("{qryDriveBookReport.Geschaeftlich} = False  AND ") + plateD;
    QTest::newRow("private not deductible") << int(Privat) << int(Kostenuebersicht) << int(NurNichtAbsetzbar) << false
                                            << "dbcopnov.rpt" << plateD;
    QTest::newRow("private receipts, all") << int(Privat) << int(Belegliste) << int(AlleKosten) << false
                                           << "dbcoprbi.rpt"
                                           << QStringLiteral("{qryDriveBookReportCosts.Geschaeftlich} = False  AND  1 = 1  AND ")
                                                  + plateC;
    QTest::newRow("private receipts, not deductible")
        << int(Privat) << int(Belegliste) << int(NurNichtAbsetzbar) << false << "dbcoprbi.rpt"
        << QStringLiteral("{qryDriveBookReportCosts.Geschaeftlich} = False  AND "
                          "{qryDriveBookReportCosts.Absetzbar}= FALSE AND ")
               + plateC;
    QTest::newRow("vehicle report") << int(Geschaeftlich) << int(Belegliste) << int(NurAbsetzbar) << true
                                    << "dbcocar.rpt" << plateC;
}

void TestDriveReports::costReports()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(int, costs);
    QFETCH(bool, vehicle);
    QFETCH(QString, file);
    QFETCH(QString, formula);
    CostReportChoice choice;
    choice.kind = kind;
    choice.layout = layout;
    choice.costs = costs;
    choice.vehicleReport = vehicle;
    choice.plate = QStringLiteral("HH-AB 1");
    const ReportLaunch::Request request = CostReportRequest(choice);
    QCOMPARE(request.templateFile, file);
    QCOMPARE(request.formula, formula);
    QVERIFY(engineReads(request.formula));
}

void TestDriveReports::templateNames()
{
    const QStringList files = TemplateFiles();
    QCOMPARE(files.size(), 16);
    QVERIFY(files.contains(QStringLiteral("Fahrt_Chart_Art.rpt")));
    QCOMPARE(ChartRequest().templateFile, QStringLiteral("Fahrt_Chart_Art.rpt"));
    QCOMPARE(ChartRequest().formula, QString());
}
