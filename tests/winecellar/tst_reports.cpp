/*
 * Runs the report templates of the wine cellar against a small known cellar and checks row counts,
 * selection formulas and the printed text. addCellar supplies three wines and two suppliers, on
 * which the expected numbers rest. A report goes from LoadTemplate through LoadRows, which applies
 * the formula, to a ReportDocument that WritePdf prints; cellarListAsText then reads the PDF back
 * with pdftotext.
 */
#include "tst_winecellar.h"

#include "BoundedChild.h"
#include "WineFixture.h"

#include "modules/winecellar/basWeinReports.h"

#include "platform/AppError.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The folder is a string literal fixed at build time, so the templates come from the source tree
// whatever the working directory is.
QString templatePath(const QString& file)
{
    return QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + file;
}

// The rows differ so that each filter tested below finds exactly one: one wine from Deutschland,
// one with an estate, one with neither, and two suppliers with different main regions. The doubled
// apostrophe is SQL quoting; the stored name is "Domaine de l'Étoile".
void addCellar(WineFixture& fx)
{
    fx.db.Execute(QStringLiteral("INSERT INTO tblWeingut (Weingut) VALUES ('Domaine de l''Étoile')"));
    // The only wine marked trinkreif, which is why WeinReif.rpt is expected to read a single row.
    fx.addWine(QStringLiteral("Riesling Spätlese"),
               QStringLiteral("WeinBez2, Jahrgang, AnzahlFlaschen, PreisProFlasche, WeinfarbeID, AnbaulandID, "
                              "AnbaugebietID, Lagerort, trinkreif"),
               QStringLiteral("'Mosel, feinherb', 2018, 6, 12.9, 2, (SELECT LandID FROM tblLaender WHERE Land = "
                              "'Deutschland'), (SELECT AnbaugebietID FROM tblAnbauGebiet WHERE Anbaugebiet = "
                              "'Mosel'), 'Keller', -1"));
    // The estate's key is selected without a condition, so this relies on the table holding just
    // the estate inserted above.
    fx.addWine(QStringLiteral("Côtes du Rhône"),
               QStringLiteral("Jahrgang, AnzahlFlaschen, PreisProFlasche, WeinfarbeID, AnbaulandID, WeingutID, "
                              "Lagerort"),
               QStringLiteral("2016, 3, 8.5, 1, (SELECT LandID FROM tblLaender WHERE Land = 'Frankreich'), "
                              "(SELECT WeingutID FROM tblWeingut), 'Regal'"));
    fx.addWine(QStringLiteral("Crémant"), QStringLiteral("Jahrgang, AnzahlFlaschen, WeinfarbeID"),
               QStringLiteral("2021, 2, 4"));
    fx.db.Execute(QStringLiteral("INSERT INTO tblVorratBezugsquelle (Bezugsquelle, HauptRegion, HauptWeingut) VALUES "
                                 "('Weinhaus Berg', 'Mosel', 'Gut Ost'), ('Rhône-Import', 'Rhône', NULL)"));
}

// What pdftotext reads from the PDF, blanks collapsed, empty lines left out.
QStringList pdfText(const QString& path)
{
    QProcess p;
    // The last argument "-" sends the text to standard output. A failed run gives one telling line
    // instead of an empty list, so the comparison in the test shows the cause.
    if (!RunBounded(p, QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}) || p.exitCode() != 0)
        return {QStringLiteral("pdftotext failed")};
    QStringList out;
    for (QString line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        line = line.simplified();
        if (!line.isEmpty())
            out.append(line);
    }
    return out;
}

} // namespace

// Every template of the wine cellar loads, reads its rows and is written,
// the two charts included.
void TestWineReports::everyTemplateRenders()
{
    WineFixture fx;
    addCellar(fx);
    const QStringList files = basWeinReports::TemplateFiles();
    // Only the exceptions are listed; a template not named here is expected to read 3 rows, one
    // for each wine of addCellar.
    const QHash<QString, int> rows{{"WeinReif.rpt", 1}, {"WeinGang.rpt", 27}, {"WBezug.rpt", 2}};
    QTemporaryDir out;
    for (const QString& file : files) {
        // Catching the error here puts the template's name into the failure message; the first
        // failing template ends the test.
        try {
            const report::ReportTemplate tpl = report::LoadTemplate(templatePath(file));
            const report::ReportRows loaded = report::LoadRows(fx.db, tpl, QString());
            QVERIFY2(loaded.rows.size() == rows.value(file, 3),
                     qPrintable(file + QStringLiteral(": %1 rows").arg(loaded.rows.size())));
            const QString pdf = out.filePath(file + QStringLiteral(".pdf"));
            report::WritePdf(report::ReportDocument(tpl, loaded), pdf);
            QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(file));
            if (file.contains(QStringLiteral("chart")))
                QVERIFY2(tpl.chart.has_value(), qPrintable(file));
        } catch (const AppError& e) {
            QFAIL(qPrintable(file + QStringLiteral(": ") + e.description()));
        }
    }
}

// The filtered lists read the rows their formula names, a value with an
// apostrophe included.
void TestWineReports::quotedValuesSelectExactly()
{
    WineFixture fx;
    addCellar(fx);
    // Template and formula are taken from the same list and filters, since the formula names
    // fields of the query its template reads.
    const auto count = [&](int list, const basWeinReports::Filters& f) {
        const report::ReportTemplate tpl = report::LoadTemplate(templatePath(basWeinReports::TemplateFile(list, f)));
        return report::LoadRows(fx.db, tpl, basWeinReports::Formula(list, f)).rows.size();
    };
    basWeinReports::Filters f;
    f.estate = QStringLiteral("Domaine de l'Étoile");
    QCOMPARE(count(basWeinReports::Estate, f), 1);
    // The filters build up from one check to the next. A chosen value counts only once its "all"
    // switch is off; the estate list has no such switch.
    f.allCountries = false;
    f.country = QStringLiteral("Deutschland");
    QCOMPARE(count(basWeinReports::Countries, f), 1);
    f.allSuppliers = false;
    f.mainEstate = QStringLiteral("Gut Ost");
    QCOMPARE(count(basWeinReports::Suppliers, f), 1);
    // The estate from the step before is still set, but the region takes precedence. The two
    // values belong to different suppliers, so a formula asking for both would find no row.
    f.mainRegion = QStringLiteral("Rhône");
    QCOMPARE(count(basWeinReports::Suppliers, f), 1);
}

// The whole cellar as the printed page reads.
void TestWineReports::cellarListAsText()
{
    WineFixture fx;
    addCellar(fx);
    const report::ReportTemplate tpl = report::LoadTemplate(templatePath(QStringLiteral("Weinalle.rpt")));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("weinalle.pdf"));
    // The fixed moment replaces the current time, so the page text can be compared with a stored
    // file on any day.
    report::WritePdf(report::ReportDocument(tpl, report::LoadRows(fx.db, tpl, QString()),
                                            QDateTime(QDate(2026, 12, 13), QTime(10, 0))),
                     pdf);
    QFile golden(QStringLiteral(VELUNDA_SOURCE_DIR "/tests/winecellar/Weinalle.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    // Only empty lines are dropped here. The stored file must already have its blanks collapsed as
    // pdfText does it, or equal pages would compare as different.
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList shown = pdfText(pdf);
    QCOMPARE(shown.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
}
