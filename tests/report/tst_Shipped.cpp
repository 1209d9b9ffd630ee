#include "Suites.h"

#include "ProgramDatabase.h"
#include "platform/AppError.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace report;

void TestShipped::everyTemplateMatchesTheProgramDatabase()
{
    const QDir folder(QStringLiteral(VELUNDA_DATA_DIR "/rpt"));
    const QStringList files = folder.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
    QVERIFY2(!files.isEmpty(), qPrintable(folder.path()));
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("vl8.mdb"));
    QVERIFY(CopyProgramDatabase(dbPath));
    const db::Database database = db::OpenDatabase(dbPath);
    const QStringList queries = database.QueryDefs().Names();
    for (const QString& file : files) {
        try {
            const ReportTemplate tpl = LoadTemplate(folder.filePath(file));
            // Source and every field it names; a formula over the source's name resolves.
            const ReportRows rows = LoadRows(database, tpl, QStringLiteral("1 = 1"));
            for (const QString& alias : tpl.formulaTables)
                QVERIFY2(queries.contains(alias, Qt::CaseInsensitive), qPrintable(file + QStringLiteral(": ") + alias));
            WritePdf(ReportDocument(tpl, rows), dir.filePath(file + QStringLiteral(".pdf")));
        } catch (const AppError& e) {
            QFAIL(qPrintable(file + QStringLiteral(": ") + e.description()));
        }
    }
}

// A chart's amounts show their cents and its counts none whatever values a
// time holds: the kind of every chart's value is known from its source, not
// left to the values read (a database without rows has none to tell it).
void TestShipped::everyChartValueOfAKnownKind()
{
    const QDir folder(QStringLiteral(VELUNDA_DATA_DIR "/rpt"));
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("vl8.mdb"));
    QVERIFY(CopyProgramDatabase(dbPath));
    const db::Database database = db::OpenDatabase(dbPath);
    int charts = 0;
    for (const QString& file : folder.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name)) {
        const ReportTemplate tpl = LoadTemplate(folder.filePath(file));
        if (!tpl.chart || tpl.chart->value.isEmpty())
            continue;
        ++charts;
        const ReportRows rows = LoadRows(database, tpl, QString());
        const db::FieldType type = rows.types.value(rows.indexOf(tpl.chart->value), db::dbText);
        QVERIFY2(type != db::dbText && type != db::dbMemo, qPrintable(file + QStringLiteral(": ") + tpl.chart->value));
    }
    QVERIFY(charts > 10);
}
