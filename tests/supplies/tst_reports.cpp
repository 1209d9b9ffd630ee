/*
 * Follows the supplies reports from database rows to the written PDF. Both tests fill a fresh
 * SuppliesFixture with the same small household, load templates from the source tree, read their
 * rows under a formula and write into a temporary folder. One compares row counts for the whole
 * template list, the other reads a PDF back through pdftotext and compares it with a stored text.
 * Both expectations depend on the household, so a change to its supplies can change them too.
 */
#include "tst_supplies.h"

#include "BoundedChild.h"
#include "SuppliesFixture.h"

#include "modules/supplies/basVorratReports.h"

#include "platform/AppError.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString templatePath(const QString& file)
{
    return QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + file;
}

// Mehl and Zucker lie in Keller, Wasser in Garage. Mehl has 1 of 5 and Zucker 2 of 2, while Wasser
// has 12 of 6 and is well stocked. Zucker has no category, price or supplier.
void addHousehold(SuppliesFixture& fx)
{
    const qint64 markt = fx.addSupplier(QStringLiteral("Markt am Eck"), QStringLiteral("Frau Ölz"));
    fx.addSupplier(QStringLiteral("O'Hara Versand"));
    fx.addSupply(QStringLiteral("Mehl"),
                 QStringLiteral("Menge, Mindestvorratbestand, EKPreis, Zeitwert, Lagerort1, KategorieID, "
                                "BezugsquelleID, ArtikelNr"),
                 QStringLiteral("1, 5, 1.29, 1, 'Keller', 1, %1, 'M-1'").arg(markt));
    fx.addSupply(QStringLiteral("Wasser"), QStringLiteral("Menge, Mindestvorratbestand, EKPreis, Lagerort1, KategorieID"),
                 QStringLiteral("12, 6, 4.5, 'Garage', 2"));
    fx.addSupply(QStringLiteral("Zucker"), QStringLiteral("Menge, Mindestvorratbestand, Lagerort1"),
                 QStringLiteral("2, 2, 'Keller'"));
}

// What pdftotext reads from the PDF, blanks collapsed, empty lines left out.
QStringList pdfText(const QString& path)
{
    QProcess p;
    // RunBounded also returns true for a child that ended with an error code, so the exit code is
    // tested too. The last argument sends the text to standard output.
    if (!RunBounded(p, QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}) || p.exitCode() != 0)
        return {QStringLiteral("pdftotext failed")};
    QStringList out;
    for (QString line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // Also drops the form feed pdftotext puts at a page end, which would otherwise stick to
        // the next line.
        line = line.simplified();
        if (!line.isEmpty())
            out.append(line);
    }
    return out;
}

} // namespace

// Every template of the supplies loads, reads its rows and is written.
void TestSuppliesReports::everyTemplateRenders()
{
    SuppliesFixture fx;
    addHousehold(fx);
    // Expected row counts by position in TemplateFiles(); a template added or moved there needs
    // the same change here.
    const QList<int> rows{3, 3, 3, 2, 2, 3, 3, 3};
    const QStringList files = basVorratReports::TemplateFiles();
    QCOMPARE(files.size(), rows.size());
    QTemporaryDir out;
    for (int i = 0; i < files.size(); ++i) {
        try {
            const report::ReportTemplate tpl = report::LoadTemplate(templatePath(files.at(i)));
            // The default choice narrows nothing: positions 1 and 5, narrowed further down, give
            // all 3 rows here.
            const report::ReportRows loaded = report::LoadRows(fx.db, tpl, basVorratReports::Formula(i, {}));
            QVERIFY2(loaded.rows.size() == rows.at(i),
                     qPrintable(files.at(i) + QStringLiteral(": %1 rows").arg(loaded.rows.size())));
            const QString pdf = out.filePath(files.at(i) + QStringLiteral(".pdf"));
            report::WritePdf(report::ReportDocument(tpl, loaded), pdf);
            QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(files.at(i)));
        } catch (const AppError& e) {
            QFAIL(qPrintable(files.at(i) + QStringLiteral(": ") + e.description()));
        }
    }
    // The two narrowed lists read what their formula names.
    const report::ReportRows keller = report::LoadRows(
        fx.db, report::LoadTemplate(templatePath(QStringLiteral("Vorrat_Ort.rpt"))),
        basVorratReports::Formula(1, {false, QStringLiteral("Keller")}));
    // Mehl and Zucker.
    QCOMPARE(keller.rows.size(), 2);
    const report::ReportRows drinks = report::LoadRows(
        fx.db, report::LoadTemplate(templatePath(QStringLiteral("Vorrat_Kat.rpt"))),
        basVorratReports::Formula(5, {true, QString(), false, QStringLiteral("Getränke")}));
    QCOMPARE(drinks.rows.size(), 1);
    QCOMPARE(drinks.value(0, QStringLiteral("Bezeichnung")).toString(), QStringLiteral("Wasser"));
}

// The shopping list as the printed page reads.
void TestSuppliesReports::shoppingListAsText()
{
    SuppliesFixture fx;
    addHousehold(fx);
    const report::ReportTemplate tpl = report::LoadTemplate(templatePath(QStringLiteral("Vorrat_EKListe.rpt")));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("ekliste.pdf"));
    // The fixed date and time keep the printed page the same on whatever day the test runs.
    report::WritePdf(report::ReportDocument(tpl, report::LoadRows(fx.db, tpl, QString()),
                                            QDateTime(QDate(2026, 3, 9), QTime(10, 0))),
                     pdf);
    QFile golden(QStringLiteral(VELUNDA_SOURCE_DIR "/tests/supplies/Vorrat_EKListe.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    // Only empty lines are dropped here, so the stored text must already have its blanks collapsed
    // as pdfText() leaves them.
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList shown = pdfText(pdf);
    QCOMPARE(shown.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
}
