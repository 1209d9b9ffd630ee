#include "Suites.h"

#include "BoundedChild.h"
#include "ProgramDatabase.h"
#include "ReadBack.h"
#include "TextRecorder.h"
#include "platform/db/Sql.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"

#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>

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

// A shipped list or chart over the database, as the cash book's report page asks for it.
ReportDocument shippedReport(const db::Database& database, const QString& file, const QString& formula)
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
    const ReportDocument doc = shippedReport(database, file, formula);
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

namespace {

// A colour as CIE L*a*b* (D65) takes it: distances there are about as
// different as they look.
struct CieLab {
    double L, a, b;
};

CieLab cieLabOf(const QColor& c)
{
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double r = linear(c.redF()), g = linear(c.greenF()), b = linear(c.blueF());
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double difference(const QColor& p, const QColor& q)
{
    const CieLab a = cieLabOf(p), b = cieLabOf(q);
    return std::hypot(a.L - b.L, a.a - b.a, a.b - b.b);
}

double chroma(const QColor& c)
{
    const CieLab lab = cieLabOf(c);
    return std::hypot(lab.a, lab.b);
}

// The contrast of a colour with the white page: the ratio of the relative
// luminances, each plus 0.05.
double contrastWithWhite(const QColor& c)
{
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double y = 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    return 1.05 / (y + 0.05);
}

struct Entry {
    QString name;
    QColor colour;
};

// A chart's entries as its first page shows them, top down: the name of
// each and the colour of the bar or legend square on its line. And the
// colours of the pie's pieces.
QList<Entry> paintedEntries(const ReportDocument& doc, QList<QColor>* pieces)
{
    TextRecorder device(doc.pageSizeDots());
    {
        QPainter p(&device);
        doc.paintPage(p, 0);
    }
    QMap<int, QStringList> byBaseline;
    for (const PaintedText& text : std::as_const(device.texts))
        byBaseline[qRound(text.baseline)].append(text.text);
    // Bars and legend squares are rectangles, the pie's pieces are not.
    QList<PaintedFill> marks;
    for (const PaintedFill& fill : std::as_const(device.fills)) {
        if (fill.rectangle)
            marks.append(fill);
        else
            pieces->append(fill.colour);
    }
    const QRegularExpression legend(QStringLiteral("^(.+): [-\\d.,]+ \\([\\d,]+ %\\)$"));
    const QRegularExpression bar(QStringLiteral("^(.+) [-\\d.,]+$"));
    QList<Entry> entries;
    for (auto it = byBaseline.cbegin(); it != byBaseline.cend(); ++it) {
        const QString line = it.value().join(QLatin1Char(' ')).simplified();
        QRegularExpressionMatch m = legend.match(line);
        if (!m.hasMatch())
            m = bar.match(line);
        if (!m.hasMatch() || line.startsWith(QLatin1String("Druckdatum")))
            continue;
        const PaintedFill* nearest = nullptr;
        for (const PaintedFill& mark : std::as_const(marks))
            if (!nearest || qAbs(mark.bounds.center().y() - it.key()) < qAbs(nearest->bounds.center().y() - it.key()))
                nearest = &mark;
        entries.append({m.captured(1), nearest ? nearest->colour : QColor()});
    }
    return entries;
}

} // namespace

void TestCharts::everyEntryHasAColourOfItsOwn_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("table");
    QTest::newRow("vouchers by expense type, pie") << "kass_chart_ausg.rpt" << "{qryBeleg_RPT.BelegTyp} = 1" << "tblBeleg";
    QTest::newRow("planned payments by type, bar") << "Zahlungen_Chart_Art.rpt" << "" << "tblZahlungenGeplant";
}

// With the 25 expense types a household may keep, every entry of a chart
// has a colour of its own that is clearly told apart from every other's
// and dark enough to be seen on white paper (no pale tint); the entries
// without a type come first, as a list puts their group, in a grey no
// other entry has. The pie's pieces take the legend's colours.
void TestCharts::everyEntryHasAColourOfItsOwn()
{
    QFETCH(QString, file);
    QFETCH(QString, formula);
    QFETCH(QString, table);
    const QStringList types{"Restaurant/Café", "Rundfunk/Abos", "Bildung", "Bücher/Zeitschriften", "Haustiere",
                            "Geschenke", "Spenden", "Kinder", "Möbel", "Garten", "Steuern", "Sport", "Körperpflege"};
    QStringList statements;
    for (const QString& type : types)
        statements.append(QStringLiteral("INSERT INTO tblAusgabenart (Ausgabenart) VALUES (%1)").arg(db::sql::QuoteText(type)));
    // One entry of each type, some without one among them by date.
    const QString dated = table == QLatin1String("tblBeleg") ? QStringLiteral("Belegdatum") : QStringLiteral("Zahlungstermin");
    statements.append(QStringLiteral("INSERT INTO %1 (BelegTyp, Betrag, %2, KontoID, AusgabenartID) "
                                     "SELECT 1, -(10 + AusgabenartID), date('2024-01-01', '+' || AusgabenartID || ' days'), 1, "
                                     "AusgabenartID FROM tblAusgabenart")
                          .arg(table, dated));
    statements.append(QStringLiteral("INSERT INTO %1 (BelegTyp, Betrag, %2, KontoID, AusgabenartID) "
                                     "VALUES (1, -7, '2024-01-13', 1, NULL), (1, -8, '2024-01-20', 1, NULL)")
                          .arg(table, dated));
    QTemporaryDir dir;
    db::Database database = cashDatabase(dir, statements);
    QVERIFY(database);
    QCOMPARE(database.OpenRecordset(QStringLiteral("SELECT count(*) FROM tblAusgabenart"), db::dbOpenSnapshot).value(0).toInt(), 25);
    const ReportDocument doc = shippedReport(database, file, formula);
    database.Close();
    QList<QColor> pieces;
    const QList<Entry> entries = paintedEntries(doc, &pieces);
    QCOMPARE(entries.size(), 26);
    QCOMPARE(entries.first().name, QStringLiteral("(ohne Angabe)"));
    QVERIFY2(chroma(entries.first().colour) < 2, qPrintable(entries.first().colour.name()));
    for (int i = 0; i < entries.size(); ++i) {
        QVERIFY2(entries.at(i).colour.isValid(), qPrintable(entries.at(i).name));
        QVERIFY2(contrastWithWhite(entries.at(i).colour) >= 2.5,
                 qPrintable(entries.at(i).name + QLatin1Char(' ') + entries.at(i).colour.name()));
        if (i > 0)
            QVERIFY2(chroma(entries.at(i).colour) > 15, qPrintable(entries.at(i).name + QLatin1Char(' ') + entries.at(i).colour.name()));
        for (int j = 0; j < i; ++j)
            QVERIFY2(difference(entries.at(i).colour, entries.at(j).colour) >= 15,
                     qPrintable(QStringLiteral("%1 %2 and %3 %4").arg(entries.at(j).name, entries.at(j).colour.name(),
                                                                      entries.at(i).name, entries.at(i).colour.name())));
    }
    if (file == QLatin1String("kass_chart_ausg.rpt")) {
        QStringList legend, pie;
        for (const Entry& e : entries)
            legend.append(e.colour.name());
        for (const QColor& c : std::as_const(pieces))
            pie.append(c.name());
        legend.sort();
        pie.sort();
        QCOMPARE(pie, legend);
    }
}

namespace {

// The lines of a document as the preview shows them, page by page.
QStringList allPreviewLines(const ReportDocument& doc)
{
    QStringList lines;
    for (int page = 0; page < doc.pageCount(); ++page)
        lines += previewLines(doc, page);
    return lines;
}

} // namespace

// "Grafik nach Ausgabenarten" has an entry for each group of the
// "Ausgabenartenliste", no more: expense types that differ only in case,
// in blanks before or after or in a leading U+FEFF are one group in the
// list and one entry in the chart, named as the list's heading names it
// (by its earliest voucher) and with all their amounts.
void TestCharts::entriesAreTheListsGroups()
{
    const QString feff(QChar(0xFEFF));
    const QStringList types{QStringLiteral("Bücher"), QStringLiteral("bücher"),
                            QStringLiteral(" BÜCHER") + QChar(0x3000), feff + QStringLiteral("bücher")};
    QStringList statements;
    for (int i = 0; i < types.size(); ++i)
        statements.append(QStringLiteral("INSERT INTO tblAusgabenart (AusgabenartID, Ausgabenart) VALUES (%1, %2)")
                              .arg(20 + i)
                              .arg(db::sql::QuoteText(types.at(i))));
    statements.append(QStringLiteral(
        "INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, VonAn, KontoID, AusgabenartID) VALUES "
        "(1, -30, '2024-01-02', 'Buchhandlung', 1, 20), (1, -10, '2024-01-03', 'Antiquariat', 1, 21), "
        "(1, -40, '2024-01-04', 'Markt', 1, 1), (1, -5, '2024-01-05', 'Kiosk', 1, 22), "
        "(1, -5, '2024-01-06', 'Bahnhof', 1, 23), (1, -10, '2024-01-07', 'Automat', 1, NULL), "
        "(0, 999, '2024-01-08', 'Lohn', 1, NULL)"));
    QTemporaryDir dir;
    db::Database database = cashDatabase(dir, statements);
    QVERIFY(database);
    const ReportDocument list = shippedReport(database, QStringLiteral("KassAusg.rpt"), QString());
    const ReportDocument chart = shippedReport(database, QStringLiteral("kass_chart_ausg.rpt"), QStringLiteral("{qryBeleg_RPT.BelegTyp} = 1"));
    database.Close();
    QStringList groups;
    for (const QString& line : allPreviewLines(list))
        if (line.startsWith(QLatin1String("Ausgabenart: ")))
            groups.append(line.mid(13));
    QCOMPARE(groups, (QStringList{"(ohne Angabe)", "Bücher", "Lebensmittel"}));
    QStringList legend;
    for (const QString& line : allPreviewLines(chart))
        if (line.endsWith(QLatin1String(" %)")))
            legend.append(line);
    QCOMPARE(legend.join(QLatin1Char('\n')),
             QStringList({"(ohne Angabe): 10,00 (10,0 %)", "Bücher: 50,00 (50,0 %)", "Lebensmittel: 40,00 (40,0 %)"})
                 .join(QLatin1Char('\n')));
    QCOMPARE(chart.chartCategories(), groups);
}

void TestCharts::namelessEntryComesFirst_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<QVariant>("nameless");
    QTest::newRow("first") << 0 << QVariant();
    QTest::newRow("second") << 1 << QVariant();
    QTest::newRow("second, a blank") << 1 << QVariant(QStringLiteral(" "));
    QTest::newRow("second, U+FEFF") << 1 << QVariant(QString(QChar(0xFEFF)));
    QTest::newRow("third") << 2 << QVariant();
    QTest::newRow("last") << 3 << QVariant(QString());
}

// The entry without a name comes first in a chart's legend, in its grey,
// wherever its rows first stand among the others (second as much as
// later); the other entries keep the order they are first met in.
void TestCharts::namelessEntryComesFirst()
{
    QFETCH(int, at);
    QFETCH(QVariant, nameless);
    const ReportTemplate t = ParseTemplate(R"({"title": "Grafik", "source": "q",
        "chart": {"type": "pie", "category": "Art", "value": "Betrag", "aggregate": "sum"}})",
                                           QStringLiteral("c.rpt"));
    QList<QVariant> categories{QStringLiteral("Miete"), QStringLiteral("Strom"), QStringLiteral("Wasser")};
    categories.insert(at, nameless);
    QList<QVariantList> rows;
    for (int i = 0; i < categories.size(); ++i)
        rows.append({categories.at(i), 10.0 * (i + 1)});
    rows.append({QStringLiteral("Miete"), 1.0});
    const ReportDocument doc(t, handRows({QStringLiteral("Art"), QStringLiteral("Betrag")}, rows), kPrinted);
    QStringList expected{QStringLiteral("Miete"), QStringLiteral("Strom"), QStringLiteral("Wasser")};
    QList<double> values{10, 20, 30};
    for (int i = at; i < 3; ++i)
        values[i] += 10;
    expected.prepend(QStringLiteral("(ohne Angabe)"));
    values.prepend(10.0 * (at + 1));
    values[1] += 1;
    QCOMPARE(doc.chartCategories(), expected);
    QCOMPARE(doc.chartValues(), values);
    QList<QColor> pieces;
    const QList<Entry> entries = paintedEntries(doc, &pieces);
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries.first().name, QStringLiteral("(ohne Angabe)"));
    QVERIFY2(chroma(entries.first().colour) < 2, qPrintable(entries.first().colour.name()));
    for (int i = 1; i < entries.size(); ++i)
        QVERIFY2(chroma(entries.at(i).colour) > 15, qPrintable(entries.at(i).name));
}

namespace {

struct PdfLine {
    int page;     // from 0
    double top;   // points from the page's top
    QString text;
};

// The lines of a PDF as a PDF reader places them (pdftotext -bbox-layout):
// each line's page, top and words, ligatures written out.
QList<PdfLine> placedPdfLines(const QString& path)
{
    QProcess p;
    if (!RunBounded(p, QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), path, QStringLiteral("-")}) || p.exitCode() != 0)
        return {};
    QList<PdfLine> lines;
    int page = -1;
    QXmlStreamReader xml(p.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page"))
            ++page;
        else if (xml.name() == QLatin1String("line"))
            lines.append({page, xml.attributes().value(QLatin1String("yMin")).toDouble(), QString()});
        else if (xml.name() == QLatin1String("word") && !lines.isEmpty())
            lines.last().text += (lines.last().text.isEmpty() ? QString() : QStringLiteral(" "))
                                  + xml.readElementText().normalized(QString::NormalizationForm_KC);
    }
    return lines;
}

} // namespace

void TestCharts::longLegendStepsEvenly_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("pages");
    QTest::newRow("40 types and none, the legend going on on the same page") << 41 << 1;
    QTest::newRow("79 types and none, the legend going on on new pages") << 80 << 3;
}

// "Grafik nach Ausgabenarten" of many expense types is laid out in pieces
// of a page at most: the legend's entries step evenly down the page across
// the cut between two pieces, and a piece that goes on on a new page starts
// at the top of its body, where the first page's legend starts less the
// room above the chart.
void TestCharts::longLegendStepsEvenly()
{
    QFETCH(int, entries);
    QFETCH(int, pages);
    QTemporaryDir dir;
    db::Database database = cashDatabase(dir, {});
    QVERIFY(database);
    const int shipped = database.OpenRecordset(QStringLiteral("SELECT count(*) FROM tblAusgabenart"), db::dbOpenSnapshot).value(0).toInt();
    for (int i = shipped + 1; i < entries; ++i)
        database.Execute(QStringLiteral("INSERT INTO tblAusgabenart (Ausgabenart) VALUES ('Ausgabenart %1')").arg(i));
    database.Execute(QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, AusgabenartID) "
                                    "SELECT 1, -(10 + AusgabenartID), date('2024-01-01', '+' || AusgabenartID || ' days'), 1, "
                                    "AusgabenartID FROM tblAusgabenart"));
    database.Execute(QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, AusgabenartID) "
                                    "VALUES (1, -7, '2024-01-13', 1, NULL)"));
    const ReportDocument doc = shippedReport(database, QStringLiteral("kass_chart_ausg.rpt"), QStringLiteral("{qryBeleg_RPT.BelegTyp} = 1"));
    database.Close();
    QCOMPARE(doc.chartCategories().size(), entries);
    const QString pdf = dir.filePath(QStringLiteral("grafik.pdf"));
    WritePdf(doc, pdf);
    const QRegularExpression legend(QStringLiteral("^(.+): [-\\d.,]+ \\([\\d,]+ %\\)$"));
    QList<PdfLine> legendLines;
    QStringList names;
    for (const PdfLine& line : placedPdfLines(pdf)) {
        const QRegularExpressionMatch m = legend.match(line.text);
        if (m.hasMatch()) {
            legendLines.append(line);
            names.append(m.captured(1));
        }
    }
    QCOMPARE(names, doc.chartCategories());
    QCOMPARE(legendLines.last().page + 1, pages);
    const double step = legendLines.at(1).top - legendLines.at(0).top;
    const double above = 3 / 25.4 * 72;   // the chart's room above its first piece, in points
    QVERIFY2(step > 10, qPrintable(QString::number(step)));
    for (int i = 1; i < legendLines.size(); ++i) {
        const PdfLine& line = legendLines.at(i);
        const double expected = line.page == legendLines.at(i - 1).page ? legendLines.at(i - 1).top + step
                                                                        : legendLines.first().top - above;
        QVERIFY2(qAbs(line.top - expected) < 0.1, qPrintable(QStringLiteral("%1 (page %2) at %3 pt, expected at %4 pt")
                                                                  .arg(names.at(i))
                                                                  .arg(line.page + 1)
                                                                  .arg(line.top)
                                                                  .arg(expected)));
    }
}
