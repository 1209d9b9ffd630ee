/*
 * Checks how a choice of trip list becomes a report request, meaning a template file and a filter
 * formula, and then whether such requests work with the real templates. The first test compares
 * the output of TripListRequest with a table and needs no database. The second builds a small
 * known set of trips, feeds the requests through template loading, row loading and PDF output, and
 * compares row counts. A formula can thus be right as text in the first test and is run as a real
 * filter in the second.
 */
#include "tst_trips.h"

#include "TripFixture.h"

#include "modules/trips/basReise.h"
#include "platform/AppError.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace basReise;

// The columns are the list number, the detail switch, the switch for all entries, the chosen
// value, and the expected template and formula. Detail changes the template of list 0 but not of
// list 4.
void TestTripReports::tripLists_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("detail");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");

    QTest::newRow("fresh page") << 0 << false << true << "" << "ReisAlle.rpt" << "";
    QTest::newRow("detail") << 0 << true << true << "" << "ReisDet.rpt" << "";
    // The switch for all entries wins over a value still standing in the box: no filter, although
    // Italien is chosen.
    QTest::newRow("countries all") << 1 << false << true << "Italien" << "ReisLand.rpt" << "";
    QTest::newRow("one country") << 1 << false << false << "Italien" << "ReisLand.rpt"
                                 << "{qryReiseziel.Reiseland}='Italien'";
    // Nothing chosen is not the same as all: the formula compares with an empty name instead of
    // being left out.
    QTest::newRow("country list opened, nothing chosen") << 1 << false << false << "" << "ReisLand.rpt"
                                                         << "{qryReiseziel.Reiseland}=''";
    // The quote inside the name is doubled, so it does not end the quoted text of the formula
    // early.
    QTest::newRow("apostrophe doubled") << 1 << false << false << "Côte d'Ivoire" << "ReisLand.rpt"
                                        << "{qryReiseziel.Reiseland}='Côte d''Ivoire'";
    QTest::newRow("holiday type") << 2 << false << false << "Badeurlaub" << "ReisUArt.rpt"
                                  << "{qryReiseziel.Urlaubsart}='Badeurlaub'";
    QTest::newRow("trip type") << 3 << false << false << "Flugreise" << "ReisRArt.rpt"
                               << "{qryReiseziel.Reiseart}='Flugreise'";
    // This list takes no filter at all: neither the switched-off "all" nor the value "x" leaves a
    // trace in the formula.
    QTest::newRow("ratings ignore detail") << 4 << true << false << "x" << "ReisUrtl.rpt" << "";
    QTest::newRow("pictures") << 5 << false << true << "" << "ReisArch.rpt" << "";
    QTest::newRow("not booked") << 6 << false << true << "" << "ReisBuch.rpt" << "";
}

void TestTripReports::tripLists()
{
    QFETCH(int, list);
    QFETCH(bool, detail);
    QFETCH(bool, all);
    QFETCH(QString, value);
    QFETCH(QString, file);
    QFETCH(QString, formula);
    const ReportLaunch::Request r = TripListRequest({list, detail, all, value});
    QCOMPARE(r.templateFile, file);
    QCOMPARE(r.formula, formula);
}

// Takes a request for each of the eight list templates from formula to finished PDF, so a
// template, its query and the filter are tested together.
void TestTripReports::everyTemplateRendersFromFixture()
{
    TripFixture fx;
    // The apostrophe is deliberate: this name has to pass through the doubled quote of the formula
    // and still match its row.
    const qint64 land = fx.addLookup(QStringLiteral("tblReiseland"), QStringLiteral("Reiseland"), QStringLiteral("Côte d'Ivoire"));
    const qint64 art = fx.addLookup(QStringLiteral("tblUrlaubsart"), QStringLiteral("Urlaubsart"), QStringLiteral("Testurlaub"));
    const qint64 reiseart = fx.addLookup(QStringLiteral("tblReiseArt"), QStringLiteral("Reiseart"), QStringLiteral("Testreise"));
    // Trips already in the fixture's database would spoil the exact row counts below. The picture
    // links are removed before the trips they refer to.
    fx.exec(QStringLiteral("DELETE FROM tblReiseBildArchiv"));
    fx.exec(QStringLiteral("DELETE FROM tblReiseziel"));
    // This trip has a country, both types and, further down, one picture, but no booking date. The
    // next one has only a booking date, so the filtered lists, the pictures and the unbooked list
    // each find one trip.
    const qint64 a = fx.addTrip(QStringLiteral("Abidjan"),
                                QStringLiteral("LandID, UrlaubsartID, ReiseartID, Anreise, Abreise, Dauer, Pauschalpreis, Sonstiges"),
                                QStringLiteral("%1, %2, %3, '2004-07-01', '2004-07-15', 14, 0.1, 0.2").arg(land).arg(art).arg(reiseart));
    fx.addTrip(QStringLiteral("Gebucht"), QStringLiteral("GebuchtAm"), QStringLiteral("'2004-01-01'"));
    fx.exec(QStringLiteral("INSERT INTO tblReiseBildArchiv (ReiseZielID, PfadZumBild) VALUES (%1, '/bilder/a.jpg')").arg(a));

    struct Case {
        TripListChoice choice;
        int rows;
    };
    // The expected rows follow from the two trips: 2 where nothing is filtered, even for the trip
    // without a trip type, and 1 where a value, a picture or the missing booking date selects.
    const QList<Case> cases{
        {{AlleReisen, false, true, {}}, 2},
        {{AlleReisen, true, true, {}}, 2},
        {{Laenderliste, false, false, QStringLiteral("Côte d'Ivoire")}, 1},
        {{Urlaubsartenliste, false, false, QStringLiteral("Testurlaub")}, 1},
        {{Reiseartenliste, false, true, {}}, 2},
        {{Beurteilungsliste, false, true, {}}, 2},
        {{Bildarchiv, false, true, {}}, 1},
        {{NochNichtGebucht, false, true, {}}, 1},
    };
    QStringList rendered;
    QTemporaryDir out;
    for (const Case& c : cases) {
        const ReportLaunch::Request request = TripListRequest(c.choice);
        const QString what = request.templateFile + QStringLiteral(" ") + request.formula;
        // A loading or output error is reported with the template and formula that caused it,
        // instead of leaving the test as an exception.
        try {
            const report::ReportTemplate tpl = report::LoadTemplate(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + request.templateFile);
            const report::ReportRows rows = report::LoadRows(fx.db, tpl, request.formula);
            QVERIFY2(rows.rows.size() == c.rows, qPrintable(what + QStringLiteral(": %1 rows").arg(rows.rows.size())));
            const QString pdf = out.filePath(request.templateFile + QStringLiteral(".pdf"));
            report::WritePdf(report::ReportDocument(tpl, rows), pdf);
            QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(what));
            rendered << request.templateFile;
        } catch (const AppError& e) {
            QFAIL(qPrintable(what + QStringLiteral(": ") + e.description()));
        }
    }
    // Guards the case list itself: a case taken out, or a list number leading to another template,
    // would otherwise reduce the coverage unnoticed.
    for (const char* file : {"ReisAlle.rpt", "ReisDet.rpt", "ReisLand.rpt", "ReisUArt.rpt", "ReisRArt.rpt",
                             "ReisUrtl.rpt", "ReisArch.rpt", "ReisBuch.rpt"})
        QVERIFY2(rendered.contains(QLatin1String(file)), file);
}
