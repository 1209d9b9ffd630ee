/*
 * Tests the order and provider reports from three sides: the filter text built from a type and the
 * done flag, the templates filled from a small database and written as PDF, and the report page of
 * the real form. fillBook gives the rendering tests and the page test the same orders and
 * providers, so the expected row counts and texts hang on its rows. The page test presses the
 * form's own button and reads the result back from a CSV file written through the shared report
 * control.
 */
#include "tst_orders.h"

#include "BoundedChild.h"
#include "OrdersFixture.h"
#include "UiDriver.h"

#include "modules/orders/basAuktionenReports.h"

#include "services/kit/ReportLaunch.h"

#include "platform/AppError.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/ComboBox.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace basAuktionenReports;

namespace {

// The order matters: everyTemplateRenders pairs these by index with its expected row counts, 3
// orders and 2 providers.
const char* const Templates[] = {OrdersTemplate, ProvidersTemplate};

// The folder macro is joined to the path by literal concatenation, so it must expand to a string
// literal.
QString templatePath(const char* file)
{
    return QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + QString::fromLatin1(file);
}

// Three orders of two types, one done, and two providers.
void fillBook(const OrdersFixture& fx)
{
    // Column names and values are passed as SQL text, which is why the product carries its own
    // quotes. The id returned is needed below to link the first order to this provider.
    const qint64 garden = fx.addProvider(QStringLiteral("Gartenwelt"), QStringLiteral("BrancheID, Umsatz, Produkt"),
                                         QStringLiteral("(SELECT BranchenID FROM tblBranche WHERE Branche = 'Handel'), "
                                                        "1250000, 'Rasenmäher'"));
    // reportPageChoices looks for this name in the provider list, so the apostrophe and the umlaut
    // must come through to the CSV unchanged.
    fx.addProvider(QStringLiteral("O'Neil & Söhne"), QStringLiteral("Bilanzvolumen"), QStringLiteral("99.5"));
    const QString type = QStringLiteral("(SELECT TypID FROM tblAuktionsTyp WHERE Typ = '%1')");
    // The one order marked done, with -1. The .arg(garden) binds to the second literal alone, so
    // its %1 takes the provider id while the %1 in the type lookup has already been filled.
    fx.addOrder(QStringLiteral("Rasenmäher"),
                QStringLiteral("TypID, AnbieterID, Datum, Faellig, Betrag, erledigt, Vorgangsnummer"),
                type.arg(QStringLiteral("Bestellung")) + QStringLiteral(", %1, '2026-03-01', '2026-03-10', 349.9, -1, 'B-17'")
                                                             .arg(garden));
    // Same type as the order above but not done and without provider or due date: it tells a
    // filter by type from a filter by type and done.
    fx.addOrder(QStringLiteral("Gartenschlauch"), QStringLiteral("TypID, Datum, Betrag"),
                type.arg(QStringLiteral("Bestellung")) + QStringLiteral(", '2026-02-11', 24.95"));
    fx.addOrder(QStringLiteral("Alte Uhr"), QStringLiteral("TypID, Faellig, Betrag"),
                type.arg(QStringLiteral("Auktion")) + QStringLiteral(", '2026-03-20', 80"));
}

// Returns the PDF's text as trimmed, non-empty lines. A failure of pdftotext comes back as a
// single line with its error output, so the comparison in the caller fails and shows the reason.
QStringList pdfText(const QString& path)
{
    QProcess p;
    if (!RunBounded(p, QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}) || p.exitCode() != 0)
        return {QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError())};
    QStringList out;
    // Compatibility normalization turns ligatures such as "ﬁ" into plain letters and no-break
    // spaces into ordinary ones, so the fonts' glyphs do not affect the comparison.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Runs of blanks shrink to one, so the column spacing that -layout produces does not
        // count, only the words and their order on the line.
        line = line.simplified();
        if (!line.isEmpty())
            out.append(line);
    }
    return out;
}

} // namespace

void TestOrderReports::formula_data()
{
    QTest::addColumn<bool>("allTypes");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("onlyDone");
    QTest::addColumn<QString>("formula");
    // The type is given here although all types are wanted: it must leave no trace in the formula.
    QTest::newRow("all") << true << "Auktion" << false << "";
    QTest::newRow("all done") << true << "" << true << "{qryAuktionen.erledigt} = true";
    QTest::newRow("one type") << false << "Auktion" << false << "{qryAuktionen.Typ}='Auktion'";
    QTest::newRow("one type done") << false << "Anfrage" << true
                                   << "{qryAuktionen.Typ}='Anfrage' and {qryAuktionen.erledigt} = true";
    // An empty type still gives a condition, one that compares with the empty text, and does not
    // fall back to all orders.
    QTest::newRow("no type chosen") << false << "" << false << "{qryAuktionen.Typ}=''";
    // An apostrophe stays part of the type: it cannot end the text early.
    QTest::newRow("apostrophe") << false << "Kauf' or 'a'='a" << false << "{qryAuktionen.Typ}='Kauf'' or ''a''=''a'";
}

void TestOrderReports::formula()
{
    QFETCH(bool, allTypes);
    QFETCH(QString, type);
    QFETCH(bool, onlyDone);
    QFETCH(QString, formula);
    QCOMPARE(OrdersFormula(allTypes, type, onlyDone), formula);
    // List number 0 is the order list and 1 the provider list, the same numbers as in the names of
    // the page's radio buttons.
    const ReportLaunch::Request orders = ReportRequest(0, allTypes, type, onlyDone);
    QCOMPARE(orders.templateFile, QStringLiteral("Aukt_alle.rpt"));
    QCOMPARE(orders.formula, formula);
    // The provider list never takes a formula.
    const ReportLaunch::Request providers = ReportRequest(1, allTypes, type, onlyDone);
    QCOMPARE(providers.templateFile, QStringLiteral("Anbieter.rpt"));
    QVERIFY(providers.formula.isEmpty());
}

// Both templates load, read their rows, apply the formulas and render.
void TestOrderReports::everyTemplateRenders()
{
    OrdersFixture fx;
    fillBook(fx);
    const QList<int> rows{3, 2};
    QTemporaryDir out;
    for (int i = 0; i < 2; ++i) {
        const QString file = QString::fromLatin1(Templates[i]);
        // An AppError would otherwise leave the test without telling which template it came from;
        // here the file name is put before its description.
        try {
            const report::ReportTemplate tpl = report::LoadTemplate(templatePath(Templates[i]));
            const report::ReportRows loaded = report::LoadRows(fx.db, tpl, QString());
            QVERIFY2(loaded.rows.size() == rows.at(i), qPrintable(file + QStringLiteral(": %1").arg(loaded.rows.size())));
            const QString pdf = out.filePath(file + QStringLiteral(".pdf"));
            report::WritePdf(report::ReportDocument(tpl, loaded), pdf);
            QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(file));
        } catch (const AppError& e) {
            QFAIL(qPrintable(file + QStringLiteral(": ") + e.description()));
        }
    }
    const report::ReportTemplate orders = report::LoadTemplate(templatePath(OrdersTemplate));
    // Only the lawn mower order is done, so 1 row; the type "Bestellung" has 2 orders, and the
    // single "Auktion" is not done, so 0.
    QCOMPARE(report::LoadRows(fx.db, orders, OrdersFormula(true, {}, true)).rows.size(), 1);
    QCOMPARE(report::LoadRows(fx.db, orders, OrdersFormula(false, QStringLiteral("Bestellung"), false)).rows.size(), 2);
    QCOMPARE(report::LoadRows(fx.db, orders, OrdersFormula(false, QStringLiteral("Auktion"), true)).rows.size(), 0);
    // If the apostrophe ended the text early, 'a'='a' would hold for each order and 3 rows would
    // come back. 0 rows show that the whole string is compared as a type.
    QCOMPARE(report::LoadRows(fx.db, orders, OrdersFormula(false, QStringLiteral("x' or 'a'='a"), false)).rows.size(), 0);
}

// The order list as the reader sees it, compared with the golden text.
void TestOrderReports::orderListAsText()
{
    OrdersFixture fx;
    fillBook(fx);
    const report::ReportTemplate tpl = report::LoadTemplate(templatePath(OrdersTemplate));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("Aukt_alle.pdf"));
    // A fixed moment is handed to the document so that the text does not change with the day the
    // test runs.
    report::WritePdf(report::ReportDocument(tpl, report::LoadRows(fx.db, tpl, QString()),
                                            QDateTime(QDate(2026, 3, 9), QTime(10, 0))),
                     pdf);
    const QStringList shown = pdfText(pdf);
    QFile golden(QStringLiteral(VELUNDA_SOURCE_DIR "/tests/orders/Aukt_alle.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    // Empty lines are dropped here as in pdfText, but the golden lines are not simplified: they
    // must be stored trimmed, with single spaces between words.
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(shown.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
}

// The report page: a type chosen unticks "Alle", "Nur erledigte" narrows
// it, "Alle" ticked again forgets the type; the provider list ignores them.
void TestOrderReports::reportPageChoices()
{
    OrdersFixture fx;
    fillBook(fx);
    OrdersFixture::setting("DoNotShowPrintHintHint", QStringLiteral("1"));
    // The form is run against the fixture's program folder, so the templates are copied into an
    // rpt folder there.
    QDir(fx.programFolder()).mkpath(QStringLiteral("rpt"));
    for (const char* file : Templates)
        QVERIFY(QFile::copy(templatePath(file), fx.programFolder() + QStringLiteral("/rpt/") + QString::fromLatin1(file)));
    report::ReportControl& rep = ReportLaunch::MainControl();
    // Prints the current choices of the page to a CSV file and returns its text, or "(none)" if no
    // file was written. The old file is removed first, so a run that writes nothing cannot pass on
    // the output of the run before.
    auto run = [&](QWidget& form) {
        const QString path = fx.programFolder() + QStringLiteral("/liste.csv");
        QFile::remove(path);
        rep.setDestination(report::ReportControl::ToFile);
        rep.setPrintFileType(report::ReportControl::CommaSeparated);
        rep.setPrintFileName(path);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdDruckVorschau")));
        // The report control is shared beyond this test, so its destination is put back to the
        // window after each run.
        rep.setDestination(report::ReportControl::ToWindow);
        QFile written(path);
        return written.open(QIODevice::ReadOnly) ? QString::fromUtf8(written.readAll()) : QStringLiteral("(none)");
    };
    // A failing check inside this lambda returns from the lambda alone; the test function itself
    // then goes on to its end.
    fx.onForm(5, [&](QWidget& form) {
        auto* all = findControl<QCheckBox>(&form, QStringLiteral("chkTypAlle"));
        auto* types = findControl<ComboBox>(&form, QStringLiteral("cboTypRPT"));
        QVERIFY(all->isChecked());
        QVERIFY(findControl<QRadioButton>(&form, QStringLiteral("optListeNummer_0"))->isChecked());
        QString rows = run(form);
        QVERIFY2(rows.contains(QStringLiteral("Alte Uhr")) && rows.contains(QStringLiteral("Rasenmäher")), qPrintable(rows));

        chooseItem(types, QStringLiteral("Bestellung"));
        QVERIFY(!all->isChecked());
        click(findControl<QCheckBox>(&form, QStringLiteral("chkNurErledigte")));
        rows = run(form);
        QCOMPARE(rep.SelectionFormula(), QStringLiteral("{qryAuktionen.Typ}='Bestellung' and {qryAuktionen.erledigt} = true"));
        // "Gartenschlauch" has the chosen type but is not done, so its absence shows that both
        // conditions reached the rows.
        QVERIFY2(rows.contains(QStringLiteral("Rasenmäher")) && !rows.contains(QStringLiteral("Gartenschlauch")),
                 qPrintable(rows));

        // "Nur erledigte" stays ticked from here on, so the empty formula checked below proves
        // that the provider list ignores it.
        click(all);
        QCOMPARE(types->currentText(), QString());
        click(findControl<QRadioButton>(&form, QStringLiteral("optListeNummer_1")));
        rows = run(form);
        QVERIFY(rep.SelectionFormula().isEmpty());
        QVERIFY2(rows.contains(QStringLiteral("O'Neil & Söhne")), qPrintable(rows));
    });
}
