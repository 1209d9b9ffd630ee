/*
 * Checks how travel report choices turn into a template file name and a selection formula, and
 * whether those requests give the right rows. Qt Test calls a function ending in _data first and
 * then runs its partner once per row, passing the values by column name, so names and types must
 * agree in both. The string tests compare the request text exactly, down to spaces. The period
 * test starts one step earlier, with text boxes whose content ReadReportPeriod puts into the
 * choice. The last test sends requests through template loading, row selection and PDF writing
 * against fixture data, so it depends on the counts of records added there.
 */
#include "tst_travelcost.h"

#include "TravelFixture.h"

#include "modules/travelcost/basTravelCostReports.h"
#include "platform/AppError.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/Msg.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace basTravelCostReports;

void TestTravelReports::tripLists_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("details");
    QTest::addColumn<int>("key");        // -1: no value chosen
    QTest::addColumn<QDate>("from");     // invalid: no period
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");

    // A default-constructed QDate is invalid, which is what tripLists() tests to leave the period
    // out.
    const QDate none;
    QTest::newRow("fresh page") << 0 << false << -1 << none << none << "tclialal.rpt" << "";
    QTest::newRow("details") << 0 << true << -1 << none << none << "tclideal.rpt" << "";
    // List 0 must drop a chosen value: key 4 is set, yet the expected formula stays empty.
    QTest::newRow("all trips ignore a key") << 0 << false << 4 << none << none << "tclialal.rpt" << "";
    // Conditions come in a fixed order, key, start, end, joined by AND. Month and day are written
    // without leading zeros, so 1 January 2002 is Date (2002,1,1).
    QTest::newRow("kind with period")
        << 1 << false << 3 << QDate(2002, 1, 1) << QDate(2002, 12, 31) << "tclialar.rpt"
        << "{qryTravelCostReisenReport.ReiseArtID} = 3 AND {qryTravelCostReisenReport.Abreise} >= Date (2002,1,1) "
           "AND {qryTravelCostReisenReport.Ankunft} <= Date (2002,12,31)";
    // Without a key the list keeps its own template but gets no condition, so nothing is filtered
    // out.
    QTest::newRow("kind all ticked") << 1 << false << -1 << none << none << "tclialar.rpt" << "";
    QTest::newRow("transport detailed") << 2 << true << 12 << none << none << "tclideve.rpt"
                                        << "{qryTravelCostReisenReport.VerkehrsmittelID} = 12";
    // List 3 takes its key from qryTravelCostReisenReport but its dates from
    // qryTravelCostReisenReportReisen, unlike list 1, where one name serves for both.
    QTest::newRow("destination with period")
        << 3 << false << 5 << QDate(2002, 3, 1) << QDate(2002, 3, 9) << "tclialzi.rpt"
        << "{qryTravelCostReisenReport.ReisezielID} = 5 AND {qryTravelCostReisenReportReisen.Abreise} >= "
           "Date (2002,3,1) AND {qryTravelCostReisenReportReisen.Ankunft} <= Date (2002,3,9)";
    QTest::newRow("purpose") << 4 << true << 2 << none << none << "tclidezw.rpt"
                             << "{qryTravelCostReisenReport.ReisezweckID} = 2";
    // A start later than the end is passed on as it is, neither swapped nor refused.
    QTest::newRow("period alone") << 0 << false << -1 << QDate(2024, 10, 1) << QDate(2024, 1, 31) << "tclialal.rpt"
                                  << "{qryTravelCostReisenReport.Abreise} >= Date (2024,10,1) AND "
                                     "{qryTravelCostReisenReport.Ankunft} <= Date (2024,1,31)";
}

void TestTravelReports::tripLists()
{
    QFETCH(int, list);
    QFETCH(bool, details);
    QFETCH(int, key);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, file);
    QFETCH(QString, formula);
    TripListChoice choice;
    choice.list = list;
    choice.details = details;
    // With -1 the optional valueKey stays unset; 0 would count as a chosen value.
    if (key >= 0)
        choice.valueKey = key;
    // The start date alone decides whether a period is set, so a row that gave just an end date
    // would run without one.
    if (from.isValid()) {
        choice.from = from;
        choice.to = to;
    }
    const ReportLaunch::Request request = TripListRequest(choice);
    QCOMPARE(request.templateFile, file);
    QCOMPARE(request.formula, formula);
}

// The message column holds the beginning of the expected text, and the formula is compared just
// for rows where starts is true.
void TestTravelReports::reportPeriod_data()
{
    QTest::addColumn<QString>("von");
    QTest::addColumn<QString>("bis");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("message");   // empty: none
    QTest::addColumn<QString>("focus");     // the box that gets the focus back
    QTest::addColumn<QString>("formula");

    // Blanks count as empty, so two boxes without visible text mean no period and the report still
    // starts.
    QTest::newRow("no period") << "" << "  " << true << "" << "" << "";
    // Input is read as day, month, year: 1.3.2002 becomes Date (2002,3,1).
    QTest::newRow("period") << "1.3.2002" << "31.12.2002" << true << "" << ""
                            << "{qryTravelCostReisenReport.Abreise} >= Date (2002,3,1) AND "
                               "{qryTravelCostReisenReport.Ankunft} <= Date (2002,12,31)";
    QTest::newRow("later to earlier") << "31.12.2002" << "01.03.2002" << true << "" << ""
                                      << "{qryTravelCostReisenReport.Abreise} >= Date (2002,12,31) AND "
                                         "{qryTravelCostReisenReport.Ankunft} <= Date (2002,3,1)";
    QTest::newRow("only from") << "1.3.2002" << "" << false << "Bitte Datum angeben." << "txtAuswBis" << "";
    QTest::newRow("only to") << " " << "1.3.2002" << false << "Bitte Datum angeben." << "txtAuswVon" << "";
    // The first box holds a valid date, so the focus must go to the second one, whose text is
    // quoted in the message.
    QTest::newRow("no date") << "1.3.2002" << "32.13.2002" << false
                             << "Ungültiges Datum eingegeben: 32.13.2002" << "txtAuswBis" << "";
}

void TestTravelReports::reportPeriod()
{
    QFETCH(QString, von);
    QFETCH(QString, bis);
    QFETCH(bool, starts);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, formula);
    TravelFixture fx;
    QWidget page;
    auto* txtAuswVon = new QLineEdit(von, &page);
    txtAuswVon->setObjectName(QStringLiteral("txtAuswVon"));
    auto* txtAuswBis = new QLineEdit(bis, &page);
    txtAuswBis->setObjectName(QStringLiteral("txtAuswBis"));
    // The focus check below needs a window that is really on screen and active, hence the wait
    // before activation.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.activateWindow();
    // The answer has to be registered before ReadReportPeriod runs, because the message box comes
    // up inside that call.
    if (!message.isEmpty())
        fx.dialogs().answerMsgBox(Msg::OK);
    TripListChoice choice;
    QCOMPARE(ReadReportPeriod(txtAuswVon, txtAuswBis, choice), starts);
    fx.dialogs().verifyDone();
    if (!message.isEmpty()) {
        // value(0) gives an empty string if no message was recorded, so the check fails instead of
        // reading past the end of the list.
        QVERIFY(fx.dialogs().texts().value(0).startsWith(message));
        // If nothing has the focus, an empty name is compared, which fails with readable output
        // rather than dereferencing null.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    }
    // The list is left at its default here, so the formula consists of the period conditions or is
    // empty.
    if (starts)
        QCOMPARE(TripListRequest(choice).formula, formula);
}

// For layout 1, kind and costs pick the template while the formula stays the same. For layout 0,
// the kind picks the template and the costs go into the formula.
void TestTravelReports::costReports_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("costs");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");

    const QString stations = QStringLiteral("{qryTravelCostReisenReportStationen.qryTravelCostReisenReport.ReiseID}= 17");
    const QString receipts = QStringLiteral("{qryTravelCostReisenReportKosten.qryTravelCostReisenReport.ReiseID}= 17");
    // Both prefixes end in AND, so they can stand directly before the receipts condition.
    const QString deductible = QStringLiteral("{qryTravelCostReisenReportKosten.Absetzbar}= TRUE AND ");
    const QString notDeductible = QStringLiteral("{qryTravelCostReisenReportKosten.Absetzbar}= FALSE AND ");
    QTest::newRow("overview business") << 1 << 0 << 0 << "tccobuov.rpt" << stations;
    QTest::newRow("overview private deductible") << 1 << 1 << 1 << "tccopaov.rpt" << stations;
    QTest::newRow("overview private not deductible") << 1 << 1 << 2 << "tccopnov.rpt" << stations;
    QTest::newRow("overview private all") << 1 << 1 << 0 << "tccoplov.rpt" << stations;
    QTest::newRow("receipts business") << 0 << 0 << 0 << "tccobubi.rpt" << deductible + receipts;
    // For kind 0 the costs value has no effect: 2 gives the same deductible condition as 0 in the
    // row above.
    QTest::newRow("receipts business, costs not read") << 0 << 0 << 2 << "tccobubi.rpt" << deductible + receipts;
    QTest::newRow("receipts private deductible") << 0 << 1 << 1 << "tccoplbi.rpt" << deductible + receipts;
    QTest::newRow("receipts private not deductible") << 0 << 1 << 2 << "tccoplbi.rpt" << notDeductible + receipts;
    QTest::newRow("receipts private all") << 0 << 1 << 0 << "tccoplbi.rpt" << receipts;
}

void TestTravelReports::costReports()
{
    QFETCH(int, layout);
    QFETCH(int, kind);
    QFETCH(int, costs);
    QFETCH(QString, file);
    QFETCH(QString, formula);
    // The trip key 17 is the one written into the expected formulas, so both must change together.
    const ReportLaunch::Request request = CostReportRequest({layout, kind, costs, 17});
    QCOMPARE(request.templateFile, file);
    QCOMPARE(request.formula, formula);
}

// Every template loads, selects by the formula its page gives and renders.
void TestTravelReports::everyTemplateRendersFromFixture()
{
    TravelFixture fx;
    // Columns and values are paired by position. The costs match the two receipts added below: 100
    // deductible plus 10.5 not deductible makes 110.5.
    const qint64 hannover = fx.addTrip(QStringLiteral("Messe Hannover"), QStringLiteral("2002-03-01"),
                                       QStringLiteral("2002-03-04"), true,
                                       QStringLiteral("ReiseArtID, VerkehrsmittelID, ReisezweckID, tempKosten, "
                                                      "tempKostenAbsetzbar, tempKostenNichtAbsetzbar"),
                                       QStringLiteral("1, 2, 3, 110.5, 100, 10.5"));
    fx.exec(QStringLiteral("INSERT INTO tblTravelCostReiseziel (Reiseziel) VALUES ('Hannover')"));
    // The new destination's key is read back as the highest one, which relies on keys ascending,
    // and is then stored in the trip.
    const qint64 ziel = fx.value(QStringLiteral("SELECT max(ReisezielID) FROM tblTravelCostReiseziel")).toLongLong();
    fx.exec(QStringLiteral("UPDATE tblTravelCostReisen SET ReisezielID = %1 WHERE ReiseID = %2").arg(ziel).arg(hannover));
    fx.addReceipt(hannover, QStringLiteral("100"), true, QStringLiteral("Hotel O'Neil"));
    fx.addReceipt(hannover, QStringLiteral("10.5"), false, QStringLiteral("Taxi"));
    fx.addStation(hannover, QStringLiteral("2002-03-02"), QStringLiteral("Messegelände"));
    fx.addStation(hannover, QStringLiteral("2002-03-03"), QStringLiteral("Kunde Celle"));
    // This trip lies outside 2002 and gets no destination or station, so it separates the cases
    // with a period from those without.
    const qint64 urlaub = fx.addTrip(QStringLiteral("Urlaub Wien"), QStringLiteral("2003-07-01"),
                                     QStringLiteral("2003-07-14"), false);
    fx.addReceipt(urlaub, QStringLiteral("40"), false, QStringLiteral("Museum"));

    struct Case {
        ReportLaunch::Request request;
        int rows;
    };
    const auto trips = [](int list, bool details, std::optional<qint32> key, bool period) {
        TripListChoice c;
        c.list = list;
        c.details = details;
        c.valueKey = key;
        if (period) {
            c.from = QDate(2002, 1, 1);
            c.to = QDate(2002, 12, 31);
        }
        return TripListRequest(c);
    };
    QList<Case> cases;
    // Both layouts must select the same number of rows. Without a period both trips match, with
    // 2002 just the first; purpose 9 matches none, since the first trip has 3. The destination
    // list without a key expects 2, so a trip lacking a destination must not drop out.
    for (bool details : {false, true}) {
        cases << Case{trips(AlleReisen, details, std::nullopt, false), 2}
              << Case{trips(AlleReisen, details, std::nullopt, true), 1}
              << Case{trips(Reiseart, details, 1, false), 1}
              << Case{trips(Verkehrsmittel, details, 2, true), 1}
              << Case{trips(Reiseziel, details, qint32(ziel), true), 1}
              << Case{trips(Reiseziel, details, std::nullopt, false), 2}
              << Case{trips(Reisezweck, details, 9, false), 0};
    }
    const qint32 h = qint32(hannover);
    const qint32 u = qint32(urlaub);
    // The first trip's two stations give two overview rows, while the second, given none, still
    // expects one. The business receipt list expects 1 because the 10.5 receipt is not deductible;
    // the private list with all costs shows both.
    cases << Case{CostReportRequest({Kostenuebersicht, Geschaeftlich, AlleKosten, h}), 2}
          << Case{CostReportRequest({Kostenuebersicht, Privat, NurAbsetzbar, u}), 1}
          << Case{CostReportRequest({Kostenuebersicht, Privat, NurNichtAbsetzbar, u}), 1}
          << Case{CostReportRequest({Kostenuebersicht, Privat, AlleKosten, u}), 1}
          << Case{CostReportRequest({Belegliste, Geschaeftlich, AlleKosten, h}), 1}
          << Case{CostReportRequest({Belegliste, Privat, AlleKosten, h}), 2}
          << Case{CostReportRequest({Belegliste, Privat, NurNichtAbsetzbar, h}), 1}
          << Case{CostReportRequest({Belegliste, Privat, NurAbsetzbar, u}), 0}
          << Case{ChartRequest(), 3};

    QStringList rendered;
    QTemporaryDir out;
    for (const Case& c : std::as_const(cases)) {
        const QString path = QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + c.request.templateFile;
        // Several cases share a template, so the formula is needed to tell which one failed.
        const QString what = c.request.templateFile + QStringLiteral(" ") + c.request.formula;
        try {
            const report::ReportTemplate tpl = report::LoadTemplate(path);
            const report::ReportRows rows = report::LoadRows(fx.db, tpl, c.request.formula);
            // A failed check returns from the whole test, so later cases do not run. Cases
            // expecting 0 rows go on and must still produce a PDF that is not empty.
            QVERIFY2(rows.rows.size() == c.rows, qPrintable(what + QStringLiteral(": %1 rows").arg(rows.rows.size())));
            const QString pdf = out.filePath(c.request.templateFile + QStringLiteral(".pdf"));
            report::WritePdf(report::ReportDocument(tpl, rows), pdf);
            QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(what));
            // Reached after the row count and the PDF size have passed, so a name in this list
            // stands for a completed rendering.
            rendered << c.request.templateFile;
        } catch (const AppError& e) {
            QFAIL(qPrintable(what + QStringLiteral(": ") + e.description()));
        }
    }
    // A name added to TemplateFiles() without a case above fails here. The reverse, a rendered
    // template absent from that list, goes unnoticed.
    for (const QString& file : TemplateFiles())
        QVERIFY2(rendered.contains(file), qPrintable(file + QStringLiteral(" never rendered")));
}
