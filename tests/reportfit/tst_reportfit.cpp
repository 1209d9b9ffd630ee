// Every shipped report on a small household: no text of its first pages is
// cut at its cell's edge or wrapped onto more lines than its row allows.

#include "ProgramRun.h"
#include "TestCase.h"
#include "TestFixture.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTemplate.h"

#include <QDir>
#include <QMap>
#include <QTest>
#include <QtMath>

using namespace report;

class TestReportFit : public TestCase {
    Q_OBJECT
private slots:
    void everyTemplateShowsItsTextsWhole();
};

namespace {

// The first pages say enough: later ones repeat the same columns.
constexpr int kPagesLookedAt = 3;

QString describeCut(const QString& file, const ReportDocument::CutCell& cell)
{
    const QString what = cell.kind == ReportDocument::CutCell::Cut
                             ? QStringLiteral("cut, %1 px missing").arg(qCeil(cell.missingDots * 96 / kDotsPerInch))
                             : QStringLiteral("wrapped beyond its row");
    return QStringLiteral("%1 page %2, %3 (%4): '%5' %6")
        .arg(file)
        .arg(cell.page + 1)
        .arg(cell.field, cell.caption, cell.text, what);
}

} // namespace

void TestReportFit::everyTemplateShowsItsTextsWhole()
{
    TestFixture fx;
    QVERIFY(MakeSmallHousehold(fx.dbPath()));
    const db::Database database = db::OpenDatabase(fx.dbPath());
    const QDir folder(QStringLiteral(VELUNDA_DATA_DIR "/rpt"));
    const QStringList files = folder.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
    QVERIFY2(files.size() > 100, qPrintable(folder.path()));
    QStringList findings;
    int withRows = 0;
    for (const QString& file : files) {
        try {
            const ReportTemplate tpl = LoadTemplate(folder.filePath(file));
            const ReportDocument doc(tpl, LoadRows(database, tpl, QString()));
            if (!doc.rows().rows.isEmpty())
                ++withRows;
            for (int page = 0; page < qMin(kPagesLookedAt, doc.pageCount()); ++page)
                doc.pageImage(page, 0.5);
            // One line per field and kind: its first text and how many more.
            QMap<QString, QPair<QString, int>> seen;
            QStringList order;
            for (const ReportDocument::CutCell& cell : doc.cutCells()) {
                const QString key = cell.field + QLatin1Char('/') + QString::number(int(cell.kind));
                if (!seen.contains(key)) {
                    seen.insert(key, {describeCut(file, cell), 0});
                    order.append(key);
                } else {
                    ++seen[key].second;
                }
            }
            for (const QString& key : order)
                findings.append(seen.value(key).second ? seen.value(key).first + QStringLiteral(" (and %1 more)").arg(seen.value(key).second)
                                                       : seen.value(key).first);
        } catch (const AppError& e) {
            findings.append(file + QStringLiteral(": ") + e.description());
        }
    }
    // The household fills nearly every report: an empty one proves nothing.
    QVERIFY2(withRows > files.size() * 8 / 10, qPrintable(QString::number(withRows)));
    // The whole list goes to the log: a failure message is cut short.
    for (const QString& finding : findings)
        qInfo("%s", qPrintable(finding));
    QVERIFY2(findings.isEmpty(), qPrintable(QStringLiteral("%1 texts not shown whole, listed above").arg(findings.size())));
}

QTEST_MAIN(TestReportFit)
#include "tst_reportfit.moc"
