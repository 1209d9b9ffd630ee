/*
 * Checks how the choices for drive book reports become a template file name plus a selection
 * formula, and how those two become rows, a PDF or a delimited file. The first tests compare
 * requests as plain text without a database, the middle ones render the shipped templates over a
 * fixture of three drives, and the last ones operate the real page through its controls. The plate
 * HH-AB 1 runs through all three stages, while a second vehicle in the fixture makes a lost plate
 * condition visible as extra rows. The page tests go through one report control that outlives each
 * run, so they set its state before the click.
 */
#include "tst_drivebook.h"

#include "DriveFixture.h"

#include "modules/drivebook/basDriveBook.h"
#include "modules/drivebook/basDriveBookReports.h"
#include "services/kit/ReportLaunch.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Msg.h"
#include "platform/AppError.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/SelectionFormula.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace basDriveBookReports;

namespace {

// The expected formulas are compared character by character, so spacing inside these literals
// counts. This one names the plate through tblDriveBook, while the cost reports below expect it
// through tblDriveBookKfz.
const QString kPlateD = QStringLiteral("{qryDriveBookReport.tblDriveBook.KfzZeichen} = 'HH-AB 1'");
const QString kPeriodD = QStringLiteral("{qryDriveBookReport.Abreise} >= Date (2004,3,1) AND "
                                        "{qryDriveBookReport.Ankunft} <= Date (2004,12,31)");

// The engine reads the formula: every field reference resolves to a column.
bool engineReads(const QString& formula)
{
    // Shows that a formula can be parsed, not that it selects the right rows. The resolver drops
    // the table part and answers with the quoted field name, so a misspelt column still passes
    // here and would first show up when a template is rendered. A FormulaError becomes a warning
    // plus false, which lets the caller's QVERIFY fail with the reason in the log.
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

// A cost report of the vehicle HH-AB 1 without a period.
CostReportChoice costReport(int kind, int layout, int costs, bool vehicle = false)
{
    // The period stays unset, so CostReportRequest has no dates to add and the expected formulas
    // consist of the business, deductible and plate conditions alone.
    CostReportChoice c;
    c.kind = kind;
    c.layout = layout;
    c.costs = costs;
    c.vehicleReport = vehicle;
    c.plate = QStringLiteral("HH-AB 1");
    return c;
}

} // namespace

// The expected condition order is chosen value, then period, then plate, joined by AND. The key is
// -1 and the destination empty where the choice is to stay unset, which driveLists turns into
// leaving the field untouched.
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
    // A key left over from another list must not narrow the list of all drives: key 7 gives the
    // same formula as no key.
    QTest::newRow("all, key ignored") << int(AlleFahrten) << false << 7 << QString() << false << "dblialal.rpt" << kPlateD;
    // The two blanks before the 7 belong to the expected text. With the key missing, as in the
    // next row, the whole condition drops out instead of comparing against an empty value.
    QTest::newRow("kind") << int(Art) << false << 7 << QString() << false << "dblialar.rpt"
                          << QStringLiteral("{qryDriveBookReport.FahrtartID} =  7 AND ") + kPlateD;
    QTest::newRow("kind, none chosen") << int(Art) << false << -1 << QString() << false << "dblialar.rpt" << kPlateD;
    // The details flag changes the template, not the conditions: a purpose list with details is
    // dblidezw.rpt, without them the page test below expects dblialzw.rpt.
    QTest::newRow("purpose with period") << int(Zweck) << true << 3 << QString() << true << "dblidezw.rpt"
                                         << QStringLiteral("{qryDriveBookReport.FahrtzweckID} =  3 AND ") + kPeriodD
                                                + QStringLiteral(" AND ") + kPlateD;
    // A quote inside the destination is doubled, so Bad Ems' OR 1=1 becomes 'Bad Ems'' OR 1=1' and
    // stays one text value. Undoubled, the literal would end after Ems and the rest would be read
    // as a condition.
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
    // Zero would count as a real key here; just negative values mean that nothing was chosen.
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

// A report's template fixes which query it reads: overviews take qryDriveBookReport, receipt lists
// and the vehicle report take qryDriveBookReportCosts. The field prefix in the formula has to
// follow that choice, hence the two plate conditions below.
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
    // Private overviews differ in their conditions, not just in their template. All costs and not
    // deductible costs select by plate alone, so business drives are included too; the deductible
    // one adds Geschaeftlich = False.
    QTest::newRow("private all") << int(Privat) << int(Kostenuebersicht) << int(AlleKosten) << false << "dbcoplov.rpt"
                                 << plateD;
    QTest::newRow("private deductible") << int(Privat) << int(Kostenuebersicht) << int(NurAbsetzbar) << false
                                        << "dbcopaov.rpt"
                                        << QStringLiteral("{qryDriveBookReport.Geschaeftlich} = False  AND ") + plateD;
    QTest::newRow("private not deductible") << int(Privat) << int(Kostenuebersicht) << int(NurNichtAbsetzbar) << false
                                            << "dbcopnov.rpt" << plateD;
    // With all costs chosen, the deductible condition is replaced by the always true 1 = 1, so the
    // chain of ANDs keeps its shape.
    QTest::newRow("private receipts, all") << int(Privat) << int(Belegliste) << int(AlleKosten) << false
                                           << "dbcoprbi.rpt"
                                           << QStringLiteral("{qryDriveBookReportCosts.Geschaeftlich} = False  AND  1 = 1  AND ")
                                                  + plateC;
    QTest::newRow("private receipts, not deductible")
        << int(Privat) << int(Belegliste) << int(NurNichtAbsetzbar) << false << "dbcoprbi.rpt"
        << QStringLiteral("{qryDriveBookReportCosts.Geschaeftlich} = False  AND "
                          "{qryDriveBookReportCosts.Absetzbar}= FALSE AND ")
               + plateC;
    // The vehicle flag overrules the other three choices: although business, receipt list and
    // deductible are set, neither a business nor a deductible condition appears in the formula.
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
    const ReportLaunch::Request request = CostReportRequest(costReport(kind, layout, costs, vehicle));
    QCOMPARE(request.templateFile, file);
    QCOMPARE(request.formula, formula);
    QVERIFY(engineReads(request.formula));
}

void TestDriveReports::templateNames()
{
    const QStringList files = TemplateFiles();
    // Sixteen is four drive lists with and without details (8), seven cost reports and the chart.
    // A new template changes this number and also needs a case in everyTemplateRendersFromFixture.
    QCOMPARE(files.size(), 16);
    QVERIFY(files.contains(QStringLiteral("Fahrt_Chart_Art.rpt")));
    QCOMPARE(ChartRequest().templateFile, QStringLiteral("Fahrt_Chart_Art.rpt"));
    // The chart carries no formula, so its rows are not limited to one vehicle.
    QCOMPARE(ChartRequest().formula, QString());
}

namespace {

// Pairs a request with the number of rows its formula must leave over from DriveReportData.
struct RenderCase {
    ReportLaunch::Request request;
    int rows;
};

// Three drives of two vehicles and their receipts, with the sums the cost
// page would compute.
struct DriveReportData {
    // Declared first so that the database exists before the constructor body fills it. The ids
    // below are known only after the inserts, and the tests build their keys and queries from
    // them.
    DriveFixture fx;
    qint64 hamburg = 0;
    qint64 ems = 0;
    qint64 munich = 0;
    qint32 kind = 0;
    qint32 purpose = 0;

    // The steps depend on each other: vehicles and drives must exist before the vehicle type is
    // copied, and receipts before the expense kind is set and the sums are computed. Hamburg is a
    // business drive with kind, purpose and 290 km, Bad Ems is a private one without them, and
    // München belongs to the other vehicle.
    DriveReportData()
    {
        fx.exec(QStringLiteral("INSERT INTO tblDriveBookKfz (KfzZeichen, KfzTyp) VALUES ('HH-AB 1', 'Kombi'), "
                               "('M-XY 9', 'Transporter')"));
        // The lookup rows come with the fixture's database, so their lowest ids are read instead
        // of being assumed.
        kind = fx.value(QStringLiteral("SELECT min(FahrtArtID) FROM tblDriveBookFahrtArt")).toInt();
        purpose = fx.value(QStringLiteral("SELECT min(FahrtzweckID) FROM tblDriveBookFahrtzweck")).toInt();
        hamburg = fx.addDrive(QStringLiteral("Hamburg"), QStringLiteral("2004-03-05"), QStringLiteral("HH-AB 1"));
        ems = fx.addDrive(QStringLiteral("Bad Ems"), QStringLiteral("2004-11-07"), QStringLiteral("HH-AB 1"));
        munich = fx.addDrive(QStringLiteral("München"), QStringLiteral("2005-01-10"), QStringLiteral("M-XY 9"));
        fx.exec(QStringLiteral("UPDATE tblDriveBook SET Geschaeftlich = -1, FahrtArtID = %1, FahrtzweckID = %2, "
                               "KmStandAbreise = 1000, KmStandAnkunft = 1290 WHERE FahrtID = %3")
                    .arg(kind).arg(purpose).arg(hamburg));
        // München is a business drive on purpose of the counts: without the plate condition the
        // business overview would hold two rows instead of one.
        fx.exec(QStringLiteral("UPDATE tblDriveBook SET Geschaeftlich = -1 WHERE FahrtID = %1").arg(munich));
        fx.exec(QStringLiteral("UPDATE tblDriveBook SET KFZTyp = (SELECT KfzTyp FROM tblDriveBookKfz k "
                               "WHERE k.KfzZeichen = tblDriveBook.KfzZeichen)"));
        fx.addReceipt(hamburg, QStringLiteral("100"), true, QStringLiteral("Hotel O'Neil"));
        fx.addReceipt(hamburg, QStringLiteral("20.5"), false, QStringLiteral("Kiosk"));
        const qint64 fuel = fx.addReceipt(ems, QStringLiteral("40"), false, QStringLiteral("Tankstelle"));
        // The quantity is stored as text with a decimal comma, and the receipt file in
        // reportsWrittenToFile shows it as 31,5.
        fx.exec(QStringLiteral("UPDATE tblDriveBookKosten SET Kraftstoffmenge = '31,5' WHERE KostenID = %1").arg(fuel));
        fx.addReceipt(munich, QStringLiteral("60"), true, QStringLiteral("Werkstatt"));
        // There is no WHERE, so this reaches just the receipts already inserted; one added later
        // would have no expense kind.
        fx.exec(QStringLiteral("UPDATE tblDriveBookKosten SET AusgabenartID = (SELECT min(AusgabenartID) "
                               "FROM tblAusgabenart)"));
        // Writes the sums into the drive rows, as the cost page would. For Hamburg that is 100 +
        // 20.5 = 120.5 in all, of which 100 is deductible.
        for (const qint64 drive : {hamburg, ems, munich})
            basDriveBook::CalculateCosts(fx.db, drive);
    }
};

// The optional period covers the whole of 2004. Both drives of HH-AB 1 fall into it, so a list
// with the period keeps the same two rows as one without.
DriveListChoice driveList(int list, std::optional<qint32> key = std::nullopt, bool period = false)
{
    DriveListChoice c;
    c.list = list;
    c.valueKey = key;
    if (period)
        c.period = Period{QDate(2004, 1, 1), QDate(2004, 12, 31)};
    c.plate = QStringLiteral("HH-AB 1");
    return c;
}

// The template comes straight from the source tree and the formula is applied while the rows are
// loaded, so the document already holds the selected rows. Errors are not caught here; the callers
// turn an AppError into a test failure.
report::ReportDocument render(const DriveReportData& data, const ReportLaunch::Request& request)
{
    const report::ReportTemplate tpl =
        report::LoadTemplate(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + request.templateFile);
    return report::ReportDocument(tpl, report::LoadRows(data.fx.db, tpl, request.formula));
}

// Reads the written file back as UTF-8, so encoding and line ends are checked along with the
// content. Empty parts are skipped because a final line break would otherwise add an empty entry.
// A file that cannot be opened gives an empty list, which fails the caller's comparison.
QStringList csvLines(const report::ReportDocument& doc, const QString& path)
{
    report::WriteDelimited(doc, path, QLatin1Char(';'));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

// Every template loads, selects by the formula its page gives and renders.
void TestDriveReports::everyTemplateRendersFromFixture()
{
    const DriveReportData data;
    QList<RenderCase> cases;
    // Each list is built with and without details; the row counts are the same because the flag
    // affects just the template.
    for (bool details : {false, true}) {
        const auto list = [details](DriveListChoice c) {
            c.details = details;
            return DriveListRequest(c);
        };
        DriveListChoice ems = driveList(Ziel);
        ems.destination = QStringLiteral("Bad Ems");
        // The last case asks for a purpose that no drive carries. It must give zero rows and still
        // produce a PDF, so an empty selection is not an error.
        cases << RenderCase{list(driveList(AlleFahrten)), 2}
              << RenderCase{list(driveList(AlleFahrten, std::nullopt, true)), 2}
              << RenderCase{list(driveList(Art, data.kind)), 1}
              << RenderCase{list(ems), 1}
              << RenderCase{list(driveList(Zweck, data.purpose + 1000)), 0};
    }
    // The counts follow from one business and one private drive of HH-AB 1. Private overviews give
    // 2 when they select by plate alone and 1 (Bad Ems) for deductible costs. The private
    // deductible receipt list is empty because the only receipt of Bad Ems is not deductible. The
    // vehicle report counts both Hamburg receipts and the one of Bad Ems, which makes 3.
    cases << RenderCase{CostReportRequest(costReport(Geschaeftlich, Kostenuebersicht, NurAbsetzbar)), 1}
          << RenderCase{CostReportRequest(costReport(Geschaeftlich, Belegliste, NurAbsetzbar)), 1}
          << RenderCase{CostReportRequest(costReport(Privat, Kostenuebersicht, AlleKosten)), 2}
          << RenderCase{CostReportRequest(costReport(Privat, Kostenuebersicht, NurAbsetzbar)), 1}
          << RenderCase{CostReportRequest(costReport(Privat, Kostenuebersicht, NurNichtAbsetzbar)), 2}
          << RenderCase{CostReportRequest(costReport(Privat, Belegliste, AlleKosten)), 1}
          << RenderCase{CostReportRequest(costReport(Privat, Belegliste, NurAbsetzbar)), 0}
          << RenderCase{CostReportRequest(costReport(Privat, Belegliste, AlleKosten, true)), 3}
          << RenderCase{ChartRequest(), 4};

    QStringList rendered;
    QTemporaryDir out;
    for (const RenderCase& c : std::as_const(cases)) {
        const QString what = c.request.templateFile + QStringLiteral(" ") + c.request.formula;
        try {
            const report::ReportDocument doc = render(data, c.request);
            QVERIFY2(doc.rows().rows.size() == c.rows,
                     qPrintable(what + QStringLiteral(": %1 rows").arg(doc.rows().rows.size())));
            const QString pdf = out.filePath(c.request.templateFile + QStringLiteral(".pdf"));
            report::WritePdf(doc, pdf);
            QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(what));
            rendered << c.request.templateFile;
        } catch (const AppError& e) {
            QFAIL(qPrintable(what + QStringLiteral(": ") + e.description()));
        }
    }
    // Closes the gap between the cases above and the shipped list: a template in TemplateFiles
    // that no case renders fails here by name.
    for (const QString& file : TemplateFiles())
        QVERIFY2(rendered.contains(file), qPrintable(file + QStringLiteral(" never rendered")));
}

// What the user gets in a file: the vehicle's drives and receipts only, in
// date order, amounts and dates as shown.
void TestDriveReports::reportsWrittenToFile()
{
    const DriveReportData data;
    QTemporaryDir out;
    try {
        // Km is the difference of the two readings, 1290 - 1000 = 290. Bad Ems has no kind,
        // purpose or readings, so those columns stay empty rather than showing 0, and the München
        // drive must be missing.
        QCOMPARE(csvLines(render(data, DriveListRequest(driveList(AlleFahrten))), out.filePath(QStringLiteral("l.csv"))),
                 QStringList({QStringLiteral("Abfahrt;Ankunft;Fahrtziel;Art;Zweck;Km;Geschäftlich"),
                              QStringLiteral("05.03.2004;05.03.2004;Hamburg;Dienstfahrt;Kundenbesuch;290;Ja"),
                              QStringLiteral("07.11.2004;07.11.2004;Bad Ems;;;;Nein")}));
        // With the vehicle flag set, the private choice has no effect, so the receipts of the
        // business drive to Hamburg appear as well. Amounts get two decimals and a comma: 20.5 is
        // written as 20,50.
        QCOMPARE(csvLines(render(data, CostReportRequest(costReport(Privat, Belegliste, AlleKosten, true))),
                          out.filePath(QStringLiteral("k.csv"))),
                 QStringList({QStringLiteral("Typ;Beleg vom;Fahrtziel;Ausgabenart;Empfänger;Kraftstoff;Öl;Absetzbar;Betrag"),
                              QStringLiteral("Kombi;05.03.2004;Hamburg;Lebensmittel;Hotel O'Neil;;;Ja;100,00"),
                              QStringLiteral("Kombi;05.03.2004;Hamburg;Lebensmittel;Kiosk;;;Nein;20,50"),
                              QStringLiteral("Kombi;07.11.2004;Bad Ems;Lebensmittel;Tankstelle;31,5;;Nein;40,00")}));
    } catch (const AppError& e) {
        QFAIL(qPrintable(e.description()));
    }
}

namespace {

// The values index the button arrays in both page tests, so their order must match the order of
// those arrays.
enum Button { DriveListButton, CostButton, ChartButton };

// The page's shipped templates in the test's program folder.
void copyTemplates(DriveFixture& fx)
{
    // QFile::copy refuses to overwrite, so an older copy is removed first. failedRunAnswers
    // deletes these same files, which is why each page run brings its own.
    for (const QString& file : TemplateFiles()) {
        const QString target = fx.programFolder() + QStringLiteral("/rpt/") + file;
        QFile::remove(target);
        QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + file, target));
    }
}

} // namespace

void TestDriveReports::pageRunsEveryChoiceToPdf_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("group");        // drive list: 0 all, 1 kind, 2 destination, 3 purpose
    QTest::addColumn<QString>("entry");    // the group's entry: "kind", "purpose" or a destination
    QTest::addColumn<int>("kind");         // cost reports: 0 business, 1 private
    QTest::addColumn<int>("layout");       // 0 overview, 1 receipt list
    QTest::addColumn<int>("costs");        // 0 all, 1 deductible, 2 not deductible
    QTest::addColumn<bool>("vehicle");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("rows");
    // The cost columns are filled in for drive lists and the chart too, because the cost options
    // are clicked in each run whichever button follows. They must not influence those reports.
    QTest::newRow("all drives") << int(DriveListButton) << 0 << QString() << 0 << 0 << 1 << false << "dblialal.rpt" << 2;
    QTest::newRow("by kind") << int(DriveListButton) << 1 << "kind" << 0 << 0 << 1 << false << "dblialar.rpt" << 1;
    QTest::newRow("by destination") << int(DriveListButton) << 2 << "Bad Ems" << 0 << 0 << 1 << false << "dblialzi.rpt"
                                    << 1;
    QTest::newRow("by purpose") << int(DriveListButton) << 3 << "purpose" << 0 << 0 << 1 << false << "dblialzw.rpt" << 1;
    QTest::newRow("business overview") << int(CostButton) << 0 << QString() << 0 << 0 << 1 << false << "dbcobuov.rpt"
                                       << 1;
    QTest::newRow("business receipts") << int(CostButton) << 0 << QString() << 0 << 1 << 1 << false << "dbcobubi.rpt"
                                       << 1;
    QTest::newRow("private, all costs") << int(CostButton) << 0 << QString() << 1 << 0 << 0 << false << "dbcoplov.rpt"
                                        << 2;
    QTest::newRow("private, deductible") << int(CostButton) << 0 << QString() << 1 << 0 << 1 << false
                                         << "dbcopaov.rpt" << 1;
    QTest::newRow("private, not deductible") << int(CostButton) << 0 << QString() << 1 << 0 << 2 << false
                                             << "dbcopnov.rpt" << 2;
    QTest::newRow("private receipts") << int(CostButton) << 0 << QString() << 1 << 1 << 0 << false << "dbcoprbi.rpt"
                                      << 1;
    QTest::newRow("vehicle report") << int(CostButton) << 0 << QString() << 0 << 0 << 1 << true << "dbcocar.rpt" << 3;
    QTest::newRow("chart") << int(ChartButton) << 0 << QString() << 0 << 0 << 1 << false << "Fahrt_Chart_Art.rpt" << 4;
}

// Each choice of the report page, made with the page's own controls, runs
// its shipped template into a PDF that holds the vehicle's rows.
void TestDriveReports::pageRunsEveryChoiceToPdf()
{
    QFETCH(int, button);
    QFETCH(int, group);
    QFETCH(QString, entry);
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(int, costs);
    QFETCH(bool, vehicle);
    QFETCH(QString, file);
    QFETCH(int, rows);
    DriveReportData data;
    DriveFixture& fx = data.fx;
    copyTemplates(fx);
    // Set before the page opens, since the test later demands that the run showed no dialog at
    // all.
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
    Form* form = fx.openForm(6);
    chooseItem(ctl<ComboBox>(form, "cboAuswKfzZeichen"), QStringLiteral("HH-AB 1"));
    if (group > 0) {
        click(findControl<QRadioButton>(form, QStringLiteral("optFahrtuebersicht_%1").arg(group)));
        click(findControl<QCheckBox>(form, QStringLiteral("chkFahrtuebersicht_%1").arg(group)));
        // Indexed by group; slot 0 is null because the list of all drives has no value to pick,
        // and the enclosing condition keeps group 0 out.
        ComboBox* lists[4] = {nullptr, findControl<ComboBox>(form, QStringLiteral("cboAuswFahrtart")),
                              findControl<ComboBox>(form, QStringLiteral("cboAuswFahrtziel")),
                              findControl<ComboBox>(form, QStringLiteral("cboAuswFahrtzweck"))};
        // The entries "kind" and "purpose" stand for whichever lookup rows DriveReportData used.
        // Their display text is read from the database because the box is operated by what it
        // shows, not by id. Any other entry, such as Bad Ems, is taken literally.
        QString text = entry;
        if (entry == QLatin1String("kind"))
            text = fx.value(QStringLiteral("SELECT FahrtArt FROM tblDriveBookFahrtArt WHERE FahrtArtID = %1")
                                .arg(data.kind)).toString();
        else if (entry == QLatin1String("purpose"))
            text = fx.value(QStringLiteral("SELECT Fahrtzweck FROM tblDriveBookFahrtzweck WHERE FahrtzweckID = %1")
                                .arg(data.purpose)).toString();
        chooseItem(lists[group], text);
    }
    click(findControl<QRadioButton>(form, QStringLiteral("optKostenGeschaeftlich_%1").arg(kind)));
    click(findControl<QRadioButton>(form, QStringLiteral("optStationen_%1").arg(layout)));
    click(findControl<QRadioButton>(form, QStringLiteral("optKostenart_%1").arg(costs)));
    if (vehicle)
        click(ctl<QCheckBox>(form, "chkKfzBericht"));

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("bericht.pdf"));
    // This is the control the page's own commands print through, so redirecting it to a PDF file
    // before the click lets the unchanged page code run without opening a preview.
    report::ReportControl& rep = ReportLaunch::MainControl();
    rep.setDestination(report::ReportControl::ToFile);
    rep.setPrintFileType(report::ReportControl::PdfDocument);
    rep.setPrintFileName(pdf);
    QPushButton* buttons[3] = {ctl<QPushButton>(form, "cmdDruckvorschau"), ctl<QPushButton>(form, "cmdDruckvorschauKosten"),
                               ctl<QPushButton>(form, "cmdChart")};
    click(buttons[button]);
    // Put back before the checks below, because a failed QVERIFY or QCOMPARE returns at once and
    // would leave later tests printing to a file.
    rep.setDestination(report::ReportControl::ToWindow);
    fx.dialogs().verifyDone();
    QVERIFY2(fx.dialogs().shown().isEmpty(), qPrintable(fx.dialogs().texts().join(QLatin1Char('|'))));
    QCOMPARE(QFileInfo(rep.ReportFileName()).fileName(), file);
    QVERIFY(QFileInfo(pdf).size() > 0);
    try {
        // A PDF's rows cannot be counted easily, so the control is asked for the document of the
        // report it just ran.
        QCOMPARE(rep.Prepare().rows().rows.size(), rows);
    } catch (const AppError& e) {
        QFAIL(qPrintable(e.description()));
    }
    form->Unload();
}

void TestDriveReports::failedRunAnswers_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("message");   // empty: none, the error is only recorded
    const QString plate = QStringLiteral("{qryDriveBookReport.tblDriveBook.KfzZeichen} = 'HH-AB 1'");
    // %1 and %2 remain open here: the engine's text and the template path are known only after the
    // failed run. The formula is fixed, as only the plate is chosen on the page.
    QTest::newRow("drive list") << int(DriveListButton)
                                << QStringLiteral(" 20504  %1\r\nReport:  '%2'\r\nKriterien:  '") + plate
                                       + QStringLiteral("'");
    QTest::newRow("chart") << int(ChartButton) << QString();
}

// A template that is not there: the preview commands show the number, the
// engine's text, the template and the formula; the chart passes over it.
void TestDriveReports::failedRunAnswers()
{
    QFETCH(int, button);
    QFETCH(QString, message);
    DriveReportData data;
    DriveFixture& fx = data.fx;
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
    // Removes what an earlier page test may have copied, so the missing template is certain and
    // does not depend on test order.
    for (const QString& file : TemplateFiles())
        QFile::remove(fx.programFolder() + QStringLiteral("/rpt/") + file);
    Form* form = fx.openForm(6);
    chooseItem(ctl<ComboBox>(form, "cboAuswKfzZeichen"), QStringLiteral("HH-AB 1"));
    // The expected reaction has to be announced before the click, because the message box appears
    // and is answered while the click is still being handled.
    if (message.isEmpty())
        fx.expectSkippedError(20504, QStringLiteral("ReportLaunch::Run"));
    else
        fx.dialogs().answerMsgBox(Msg::OK);
    QPushButton* buttons[3] = {ctl<QPushButton>(form, "cmdDruckvorschau"), ctl<QPushButton>(form, "cmdDruckvorschauKosten"),
                               ctl<QPushButton>(form, "cmdChart")};
    click(buttons[button]);
    fx.dialogs().verifyDone();
    report::ReportControl& rep = ReportLaunch::MainControl();
    if (message.isEmpty()) {
        QVERIFY(fx.dialogs().shown().isEmpty());
    } else {
        QCOMPARE(fx.dialogs().shown().size(), 1);
        // Both values go into one arg call, which fills the places in a single pass; a percent
        // sign in the error text or path is then not mistaken for another placeholder.
        QCOMPARE(fx.dialogs().shown().last().text, message.arg(rep.LastErrorString(), rep.ReportFileName()));
        QCOMPARE(fx.dialogs().shown().last().icon, 0);
    }
    form->Unload();
}
