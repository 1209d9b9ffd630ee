#include "Suites.h"

#include "ProgramDatabase.h"
#include "ReadBack.h"
#include "platform/db/Sql.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTemplate.h"

#include <QTemporaryDir>
#include <QTest>

using namespace report;

namespace {

// The program database with the statements run in it; null where it could not be made.
db::Database cashDatabase(const QTemporaryDir& dir, const QStringList& statements)
{
    const QString path = dir.filePath(QStringLiteral("vl8.mdb"));
    if (!CopyProgramDatabase(path))
        return {};
    db::Database database = db::OpenDatabase(path);
    for (const QString& sql : statements)
        database.Execute(sql);
    return database;
}

// A shipped chart over the database, as the cash book's report page asks for it.
ReportDocument shippedChart(const db::Database& database, const QString& file, const QString& formula)
{
    const ReportTemplate t = LoadTemplate(QStringLiteral(VELUNDA_DATA_DIR "/rpt/") + file);
    return ReportDocument(t, LoadRows(database, t, formula), kPrinted);
}

} // namespace

void TestCharts::wholeEurosKeepTheirCents_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QStringList>("expected");
    const QString vouchers = QStringLiteral(
        "INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, VonAn, KontoID, EinnahmenartID, AusgabenartID) VALUES "
        "(1, -80, '2024-01-02', 'Kiosk', 1, NULL, NULL), (1, -80, '2024-01-02', 'Markt', 1, NULL, 1), "
        "(0, 500, '2024-01-02', 'Bank', 2, NULL, NULL), (0, 1500, '2024-01-02', 'Lohn', 1, 1, NULL)");
    QTest::newRow("expense types, pie")
        << "kass_chart_ausg.rpt" << "{qryBeleg_RPT.BelegTyp} = 1" << vouchers
        << QStringList{"(ohne Angabe): 80,00 (50,0 %)", "Lebensmittel: 80,00 (50,0 %)"};
    QTest::newRow("income types, pie")
        << "kass_chart_einn.rpt" << "{qryBeleg_RPT.BelegTyp} = 0" << vouchers
        << QStringList{"(ohne Angabe): 500,00 (25,0 %)", "Gehalt/Lohn: 1.500,00 (75,0 %)"};
    QTest::newRow("accounts, bar")
        << "kass_chart.rpt" << "" << vouchers << QStringList{"Girokonto 1.340,00", "Sparkonto 500,00"};
    QTest::newRow("planned payments, bar")
        << "Zahlungen_Chart_Art.rpt" << ""
        << "INSERT INTO tblZahlungenGeplant (Empfaenger, Betrag, Zahlungstermin, KontoID, BelegTyp, AusgabenartID) VALUES "
           "('Markt', -80, '2024-02-01', 1, 1, 1), ('Vermieter', -650, '2024-02-01', 1, 1, 2)"
        << QStringList{"Lebensmittel 80,00", "Miete/Wohnen 650,00"};
}

// The cash book's charts for a time of whole euros only show their amounts
// with cents, as the lists do: the amounts are computed (the absolute
// amount, a sum per day) and every one is a whole number.
void TestCharts::wholeEurosKeepTheirCents()
{
    QFETCH(QString, file);
    QFETCH(QString, formula);
    QFETCH(QString, insert);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    db::Database database = cashDatabase(dir, {insert});
    QVERIFY(database);
    const ReportDocument doc = shippedChart(database, file, formula);
    database.Close();
    for (const QString& kind : {QStringLiteral("preview"), QStringLiteral("pdf")}) {
        QStringList entries;
        for (const QString& line : shownLines(doc, kind, dir))
            for (const QString& e : std::as_const(expected))
                if (line.startsWith(e.section(QLatin1Char(' '), 0, 0)))
                    entries.append(line);
        QCOMPARE(entries.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
    }
}
