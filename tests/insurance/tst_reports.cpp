/*
 * Tests the insurance reports without opening the form. The first test checks which template and
 * formula belong to a report option. The others put policies into a fixture, load a shipped
 * template and let LoadRows join the two, then look at the rows or at the PDF made from them.
 * AppError is caught where a template could fail to load, so that its description appears in the
 * test result.
 */
#include "tst_insurance.h"

#include "BoundedChild.h"
#include "InsuranceFixture.h"

#include "modules/insurance/basVersichReports.h"

#include "platform/AppError.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace basVersichReports;

namespace {

// Reads the template from the source tree, so these tests need no copy in the fixture's program
// folder.
report::ReportTemplate shipped(const QString& file)
{
    return report::LoadTemplate(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + file);
}

// The text pdftotext reads from a PDF (layout kept), blanks collapsed and
// empty lines left out.
QStringList pdfText(const QString& path)
{
    QProcess p;
    // The last argument sends the text to standard output instead of a file. A failure comes back
    // as a line of its own, so it shows up in the comparison with the expected text.
    if (!RunBounded(p, QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}) || p.exitCode() != 0)
        return {QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError())};
    QStringList out;
    // The compatibility form takes typographic characters apart, such as a ligature "ﬁ" into "fi",
    // so the result does not depend on how the font joined the letters.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.simplified();
        if (!line.isEmpty())
            out.append(line);
    }
    return out;
}

} // namespace

void TestInsuranceReports::reportOption_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");
    // A company is given here although the option does not use it: the formula must stay empty all
    // the same, as in the row for the premiums.
    QTest::newRow("all policies") << 0 << "Allianz" << "VersAlle.rpt" << "";
    QTest::newRow("one company") << 1 << "Allianz" << "VersGesl.rpt" << "{qryVersicherungen.Gesellschaft}='Allianz'";
    // Without a company the formula compares with an empty name. It must not disappear, as the
    // report would then list every policy.
    QTest::newRow("no company picked") << 1 << "" << "VersGesl.rpt" << "{qryVersicherungen.Gesellschaft}=''";
    QTest::newRow("premiums") << 2 << "Allianz" << "VersGes2.rpt" << "";
    QTest::newRow("what is insured") << 3 << "" << "VersWo.rpt" << "";
    QTest::newRow("periods") << 4 << "" << "VersZeit.rpt" << "";
    QTest::newRow("when to pay") << 5 << "" << "VersWann.rpt" << "";
    QTest::newRow("life insurances") << 6 << "" << "VersLebn.rpt" << "";
    // The expected name is compared exactly, including case, which matters on file systems that
    // tell "Vers" from "vers".
    QTest::newRow("chart, lower-case name") << 7 << "" << "vers_monat_chart.rpt" << "";
}

void TestInsuranceReports::reportOption()
{
    QFETCH(int, option);
    QFETCH(QString, company);
    QFETCH(QString, file);
    QFETCH(QString, formula);
    const ReportLaunch::Request request = ReportRequest(option, company);
    QCOMPARE(request.templateFile, file);
    QCOMPARE(request.formula, formula);
}

// Names with apostrophes in every position that could end a quoted text too early, including
// doubled ones.
void TestInsuranceReports::companyWithApostrophes_data()
{
    QTest::addColumn<QString>("company");
    QTest::newRow("inside a word") << "O'Neil Versicherung";
    QTest::newRow("before a blank") << "Kunden' Hilfe AG";
    QTest::newRow("at the end") << "Versicherung der Bauern'";
    QTest::newRow("at the start") << "'Sicher' GmbH";
    QTest::newRow("two in a row") << "A''B";
    // If the first apostrophe ended the name, the rest would read as a condition that is true for
    // every row, and the list would show the other company's policy too.
    QTest::newRow("formula words after it") << "X' OR 'a'='a";
}

// The list of one company shows exactly that company's policies, whatever
// apostrophes its name holds.
void TestInsuranceReports::companyWithApostrophes()
{
    QFETCH(QString, company);
    InsuranceFixture fx;
    const qint64 chosen = fx.addCompany(company);
    // These two names are the words that stand between apostrophes in two of the rows, so a name
    // cut out wrongly could hit a real company.
    const qint64 other = fx.addCompany(QStringLiteral("a"));
    fx.addCompany(QStringLiteral("Sicher"));
    fx.addPolicy(QStringLiteral("Hausrat"), QStringLiteral("GesellschaftID"), QString::number(chosen));
    fx.addPolicy(QStringLiteral("Haftpflicht"), QStringLiteral("GesellschaftID"), QString::number(other));
    // A policy without a company must not appear in the list of any company.
    fx.addPolicy(QStringLiteral("Ohne"));
    try {
        const report::ReportRows rows = report::LoadRows(fx.db, shipped(QStringLiteral("VersGesl.rpt")),
                                                         ReportRequest(CompanyReport, company).formula);
        QCOMPARE(rows.rows.size(), 1);
        QCOMPARE(rows.value(0, QStringLiteral("Beschreibung")).toString(), QStringLiteral("Hausrat"));
        QCOMPARE(rows.value(0, QStringLiteral("Gesellschaft")).toString(), company);
    } catch (const AppError& e) {
        QFAIL(qPrintable(e.description()));
    }
}

// Every template loads and lists the policies its source holds.
void TestInsuranceReports::everyTemplateRendersFromFixture()
{
    InsuranceFixture fx;
    const qint64 company = fx.addCompany(QStringLiteral("Müller & Söhne"));
    fx.addPolicy(QStringLiteral("Lebensversicherung Jörg"),
                 QStringLiteral("GesellschaftID, VersicherungsartID, Beitrag, LEBENBeiTod, Begin, Ende"),
                 QStringLiteral("%1, %2, 80, 50000, '2001-01-01', '2031-01-01'")
                     .arg(company).arg(fx.kind(QStringLiteral("Lebensversicherung"))));
    fx.addPolicy(QStringLiteral("Hausrat"), QStringLiteral("VersicherungsartID, Beitrag, Versichert, ZahlungsweiseID"),
                 QStringLiteral("%1, 12.5, 'Möbel', 4").arg(fx.kind(QStringLiteral("Hausratversicherung"))));
    // Differs from the first policy's kind only in the small initial, so a template that selects
    // life insurances by name has to tell the two apart.
    fx.addPolicy(QStringLiteral("lebensversicherung klein"), QStringLiteral("VersicherungsartID"),
                 QString::number(fx.kind(QStringLiteral("lebensversicherung"))));

    // Expected rows by position in TemplateFiles(): the seventh template shows one of the three
    // policies, the others all of them. A new template needs its count at the same place.
    const QList<int> rows{3, 3, 3, 3, 3, 3, 1, 3};
    const QStringList files = TemplateFiles();
    // Must come before the loop, as it keeps rows.at(i) within the list.
    QCOMPARE(files.size(), rows.size());
    QTemporaryDir out;
    for (int i = 0; i < files.size(); ++i) {
        try {
            const report::ReportTemplate tpl = shipped(files.at(i));
            // Loaded without a formula, so the count depends on the template's own source alone.
            const report::ReportRows loaded = report::LoadRows(fx.db, tpl, QString());
            QVERIFY2(loaded.rows.size() == rows.at(i),
                     qPrintable(files.at(i) + QStringLiteral(": %1 rows").arg(loaded.rows.size())));
            const QString pdf = out.filePath(files.at(i) + QStringLiteral(".pdf"));
            report::WritePdf(report::ReportDocument(tpl, loaded), pdf);
            QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(files.at(i)));
        } catch (const AppError& e) {
            QFAIL(qPrintable(files.at(i) + QStringLiteral(": ") + e.description()));
        }
    }
}

// "Meine gesamten Versicherungen" as the reader sees it, compared with the
// expected text.
void TestInsuranceReports::policyListAsText()
{
    InsuranceFixture fx;
    const qint64 allianz = fx.addCompany(QStringLiteral("Allianz"));
    const qint64 oneil = fx.addCompany(QStringLiteral("O'Neil Versicherung"));
    fx.addPolicy(QStringLiteral("Wohngebäude"), QStringLiteral("GesellschaftID, VersicherungsartID, VScheinnummer, "
                                                               "Summe, Beitrag"),
                 QStringLiteral("%1, %2, 'WG-1', 250000, 31.4").arg(allianz).arg(fx.kind(QStringLiteral("Wohngebäudeversicherung"))));
    // The policies get sparser from one to the next: this one lacks number and sum, the last has
    // only a premium. The printed list thus meets empty fields as well.
    fx.addPolicy(QStringLiteral("Ärger-Schutz"), QStringLiteral("GesellschaftID, VersicherungsartID, Beitrag"),
                 QStringLiteral("%1, %2, 18.9").arg(oneil).arg(fx.kind(QStringLiteral("Rechtsschutzversicherung"))));
    fx.addPolicy(QStringLiteral("Zahn"), QStringLiteral("Beitrag"), QStringLiteral("9.99"));
    const report::ReportTemplate tpl = shipped(QStringLiteral("VersAlle.rpt"));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("VersAlle.pdf"));
    // A fixed date and time, so that the text cannot change with the day on which the test runs.
    report::WritePdf(report::ReportDocument(tpl, report::LoadRows(fx.db, tpl, QString()),
                                            QDateTime(QDate(2026, 3, 9), QTime(10, 0))),
                     pdf);
    QFile golden(QStringLiteral(VELUNDA_INSURANCE_TESTS "/VersAlle.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    // Only split here, not cleaned up like the PDF's text: the lines of the expected file must
    // already have single blanks and none at either end. Empty lines are dropped on both sides.
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(pdfText(pdf), expected);
}
