/*
 * Renders the inventory's list reports from a small database and checks row counts, PDF output
 * and, for the location list, the printed text. Both tests start from the records of addHousehold.
 * ListRequest turns a list choice into a template file and a filter formula, LoadTemplate and
 * LoadRows fetch layout and data for them, and WritePdf writes the result. The row counts and the
 * golden text depend on exactly these records, so a change in addHousehold has to be followed in
 * both.
 */
#include "tst_inventory.h"

#include "BoundedChild.h"
#include "InventoryFixture.h"

#include "modules/inventory/basInventar.h"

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

using namespace basInventar;

namespace {

// Two locations (one with an apostrophe), items with guarantees that ended
// long ago, end far ahead or were never recorded, and two claims.
void addHousehold(InventoryFixture& fx)
{
    const qint64 cellar = fx.lookupId(QStringLiteral("tblHaushaltStandort"), QStringLiteral("HaushaltStandortID"),
                                      QStringLiteral("HaushaltStandort"), QStringLiteral("Keller"));
    const qint64 omas = fx.addLookup(QStringLiteral("tblHaushaltStandort"), QStringLiteral("HaushaltStandort"),
                                     QStringLiteral("Omas' Zimmer"));
    const qint64 furniture = fx.lookupId(QStringLiteral("tblHaushaltKategorie"), QStringLiteral("HaushaltKategorieID"),
                                         QStringLiteral("HaushaltKategorie"), QStringLiteral("Möbel"));
    const qint64 insurer = fx.addLookup(QStringLiteral("tblVersichGesellschaft"), QStringLiteral("Gesellschaft"),
                                        QStringLiteral("O'Brien Versicherung"));
    const QString columns = QStringLiteral("StandortID, KategorieID, VersicherungID, Garantieende, EKPreis, Zeitwert");
    // The values follow the order of columns, with %1 the location and %2 the insurer. This
    // guarantee ended in 2001, which makes the item the single row expected from the expired list.
    fx.addItem(QStringLiteral("Waschmaschine"), columns,
               QStringLiteral("%1, NULL, %2, '2001-05-31', 499.99, 100").arg(cellar).arg(insurer));
    fx.addItem(QStringLiteral("Schrank"), columns,
               QStringLiteral("%1, %2, NULL, '2999-12-31', 250, 200.5").arg(omas).arg(furniture));
    // Without category, insurer and guarantee this item still counts among the 3 rows of the full
    // location and insurance lists, but not among the 2 of the guarantee list.
    fx.addItem(QStringLiteral("Kühltruhe"), columns, QStringLiteral("%1, NULL, NULL, NULL, 0.1, 0.2").arg(cellar));
    fx.addDamage(QStringLiteral("Wasserschaden"), QStringLiteral("Gegenstand, VersicherungsID, ReparaturKosten, SchadensDatum"),
                 QStringLiteral("'Waschmaschine', %1, 320.4, '2024-03-01'").arg(insurer));
    // A claim with nothing but its name, which the damage report still has to count as its second
    // row.
    fx.addDamage(QStringLiteral("Glasbruch"));
}

// The text pdftotext reads from a PDF, blanks collapsed, empty lines left out.
QStringList pdfText(const QString& path)
{
    QProcess p;
    // A failed run is returned as a single line of text, so the caller's comparison fails and
    // shows the reason.
    if (!RunBounded(p, QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}) || p.exitCode() != 0)
        return {QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError())};
    QStringList out;
    // Compatibility normalization turns a ligature such as "ﬁ" into the letters f and i, so the
    // text does not depend on which glyphs the PDF uses.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.simplified();
        if (!line.isEmpty())
            out.append(line);
    }
    return out;
}

} // namespace

void TestInventoryReports::everyTemplateRenders()
{
    InventoryFixture fx;
    addHousehold(fx);
    struct Case {
        ListChoice choice;
        int rows;
    };
    // Each choice gives list, all, chosen value and expired. Only Schrank is in "Omas' Zimmer" and
    // only Schrank has the category Möbel, hence 1 row each.
    const QList<Case> cases{
        {{GesamtesInventar, true, {}, false}, 3},
        {{Standortliste, false, QStringLiteral("Omas' Zimmer"), false}, 1},
        {{Standortliste, true, {}, false}, 3},
        {{Kategorienliste, false, QStringLiteral("Möbel"), false}, 1},
        {{Versicherungsliste, true, {}, false}, 3},
        {{Schadensmeldungen, true, {}, false}, 2},
        {{Garantieliste, true, {}, false}, 2},
        {{Garantieliste, true, {}, true}, 1},
    };
    QStringList rendered;
    QTemporaryDir out;
    for (const Case& c : cases) {
        const ReportLaunch::Request request = ListRequest(c.choice);
        const QString what = request.templateFile + QStringLiteral(" ") + request.formula;
        try {
            const report::ReportTemplate tpl =
                report::LoadTemplate(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + request.templateFile);
            const report::ReportRows rows = report::LoadRows(fx.db, tpl, request.formula);
            QVERIFY2(rows.rows.size() == c.rows, qPrintable(what + QStringLiteral(": %1 rows").arg(rows.rows.size())));
            // The two location cases share a template and so a file name; the second overwrites
            // the first, which is why the size is checked within the loop.
            const QString pdf = out.filePath(request.templateFile + QStringLiteral(".pdf"));
            report::WritePdf(report::ReportDocument(tpl, rows), pdf);
            QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(what));
            rendered << request.templateFile;
        } catch (const AppError& e) {
            // Caught here so that the failure names the template and the formula it happened with.
            QFAIL(qPrintable(what + QStringLiteral(": ") + e.description()));
        }
    }
    // Guards the table above: a list that led to another valid template could still give the right
    // row count, but one of these names would then be missing.
    for (const char* file : {"Inv_Detl.rpt", "InvStOrt.rpt", "InvKateg.rpt", "InvVer.rpt", "InvSchad.rpt",
                             "Garantie.rpt", "Grnti_ab.rpt"})
        QVERIFY2(rendered.contains(QLatin1String(file)), file);
}

// The location list of every item, read back from the PDF, against the
// text kept beside this test.
void TestInventoryReports::locationListAsText()
{
    InventoryFixture fx;
    addHousehold(fx);
    const ReportLaunch::Request request = ListRequest({Standortliste, true, {}, false});
    const report::ReportTemplate tpl =
        report::LoadTemplate(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + request.templateFile);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("InvStOrt.pdf"));
    // The fixed time keeps a printed date from changing the text between runs.
    report::WritePdf(report::ReportDocument(tpl, report::LoadRows(fx.db, tpl, request.formula),
                                            QDateTime(QDate(2026, 3, 9), QTime(10, 0))),
                     pdf);
    const QString text = pdfText(pdf).join(QLatin1Char('\n')) + QLatin1Char('\n');
    QFile golden(QStringLiteral(VELUNDA_SOURCE_DIR "/tests/inventory/InvStOrt.golden.txt"));
    // With this variable set, the golden file is rewritten first and then read back below, so such
    // a run renews the expected text instead of checking it.
    if (qEnvironmentVariableIsSet("VELUNDA_WRITE_GOLDEN")) {
        QVERIFY(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
        golden.write(text.toUtf8());
        golden.close();
    }
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QCOMPARE(text, QString::fromUtf8(golden.readAll()));
}
