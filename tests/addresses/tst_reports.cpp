/*
 * Checks which template file a list of option flags selects, then sends the template files through
 * loading, row selection and PDF output against a small fixture database. The row counts and name
 * order asserted here follow from the four addresses the test adds, so a change to one of them
 * changes the expected figures. ReportRequest is tested on its flags alone and needs no database.
 */
#include "tst_addresses.h"

#include "AddressFixture.h"

#include "modules/addresses/basAdressenReports.h"

#include "platform/AppError.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace basAdressenReports;

void TestAddressReports::reportOption_data()
{
    QTest::addColumn<QList<bool>>("chosen");
    QTest::addColumn<QString>("file");
    QTest::newRow("design choice") << QList<bool>{true} << "AdresDet.rpt";
    QTest::newRow("birthdays") << QList<bool>{false, false, false, false, true, false, false} << "AdresGeb.rpt";
    QTest::newRow("first chosen wins") << QList<bool>{false, true, false, true} << "Adres1.rpt";
    QTest::newRow("option 5") << QList<bool>{false, false, false, false, false, true} << "AdrNote2.rpt";
    // An empty list and a list with just the seventh flag set give the same file, so the last
    // option is also the default.
    QTest::newRow("none chosen: the last") << QList<bool>{} << "AdrNote1.rpt";
    QTest::newRow("last chosen") << QList<bool>{false, false, false, false, false, false, true} << "AdrNote1.rpt";
}

void TestAddressReports::reportOption()
{
    QFETCH(QList<bool>, chosen);
    QFETCH(QString, file);
    const ReportLaunch::Request request = ReportRequest(chosen);
    QCOMPARE(request.templateFile, file);
    QVERIFY(request.formula.isEmpty());
    // Captions and template files belong together by position, so a new report needs an entry in
    // both lists.
    QCOMPARE(ReportCaptions().size(), TemplateFiles().size());
}

// Every template loads and lists the addresses its query holds.
void TestAddressReports::everyTemplateRendersFromFixture()
{
    AddressFixture fx;
    fx.addAddress(QStringLiteral("Müller"),
                  QStringLiteral("Vorname, Anschrift2, PLZ_Ort, Ort, Tel_priv, Geburtstag, Notiz"),
                  QStringLiteral("'Jörg', 'Hauptstraße 5', '30159', 'Hannover', '0511 1', '1970-03-31', 'mag Tee'"));
    fx.addAddress(QStringLiteral("O'Neil"), QStringLiteral("Postfach, Jahrestag, JahrestagEreignis, Notiz2"),
                  QStringLiteral("'1234', '2000-01-02', 'Hochzeit', 'Tor hinten'"));
    fx.addAddress(QStringLiteral("Nur Telefon"), QStringLiteral("Tel_Mobil, EMailAdresse"),
                  QStringLiteral("'0170 2', 'a@b.de'"));
    // These fields hold blanks only and must count as empty: this address has a Notiz, yet the
    // last template, AdrNote1.rpt, still expects one row, Müller's.
    fx.addAddress(QStringLiteral("Leer"), QStringLiteral("Ort, Notiz"), QStringLiteral("'  ', '   '"));

    // One count per template, in the order of TemplateFiles. The fifth, AdresGeb.rpt, lists 2
    // rows: Müller with a birthday and O'Neil with an anniversary. The two counts of 4 take in the
    // blank address as well.
    const QList<int> rows{2, 2, 4, 4, 2, 1, 1};
    const QStringList files = TemplateFiles();
    QCOMPARE(files.size(), rows.size());
    QTemporaryDir out;
    for (int i = 0; i < files.size(); ++i) {
        const QString path = QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + files.at(i);
        try {
            const report::ReportTemplate tpl = report::LoadTemplate(path);
            const report::ReportRows loaded = report::LoadRows(fx.db, tpl, QString());
            QVERIFY2(loaded.rows.size() == rows.at(i),
                     qPrintable(files.at(i) + QStringLiteral(": %1 rows").arg(loaded.rows.size())));
            const QString pdf = out.filePath(files.at(i) + QStringLiteral(".pdf"));
            report::WritePdf(report::ReportDocument(tpl, loaded), pdf);
            QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(files.at(i)));
        } catch (const AppError& e) {
            // Catching the error here lets the failure name the template that caused it.
            QFAIL(qPrintable(files.at(i) + QStringLiteral(": ") + e.description()));
        }
    }
    // The birthday list runs through the calendar year.
    const report::ReportRows days = report::LoadRows(
        fx.db, report::LoadTemplate(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/AdresGeb.rpt")), QString());
    // Month and day decide the order, not the year: 2 January 2000 comes before 31 March 1970.
    QCOMPARE(days.value(0, QStringLiteral("Nachname")).toString(), QStringLiteral("O'Neil"));
    QCOMPARE(days.value(1, QStringLiteral("Nachname")).toString(), QStringLiteral("Müller"));
}
