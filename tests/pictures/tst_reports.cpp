/*
 * Checks the picture lists from three sides: the template and formula picked for plain values, the
 * templates rendered to PDF from a filled database, and the form's controls up to the formula
 * handed to the report launch. The database tests share the three entries of addEntries, so their
 * row counts and the golden text change with those entries. Templates come from the source tree,
 * except in the form test, which runs without them.
 */
#include "tst_pictures.h"

#include "BoundedChild.h"
#include "PicturesFixture.h"

#include "modules/pictures/basBildArchiv.h"

#include "platform/AppError.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/ComboBox.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace basBildArchiv;

namespace {

// The path is joined from adjacent literals at compile time, so VELUNDA_SOURCE_DIR has to be
// defined as a quoted string.
report::ReportTemplate shipped(const QString& file)
{
    return report::LoadTemplate(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + file);
}

// Returns the text of a PDF as a list of its non-blank lines. A failed or timed-out run gives a
// single line with the error text instead, so the caller's comparison fails and shows the cause.
QStringList pdfText(const QString& path)
{
    QProcess p;
    if (!RunBounded(p, QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}) || p.exitCode() != 0)
        return {QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError())};
    QStringList out;
    // Compatibility normalization turns a ligature such as "ﬁ" into the letters "fi", so the
    // glyphs chosen by the font don't decide the comparison.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Runs of blanks shrink to one, so "Strand     Reisen" becomes "Strand Reisen" and the
        // column widths kept by -layout don't matter.
        line = line.simplified();
        if (!line.isEmpty())
            out.append(line);
    }
    return out;
}

// The three entries differ on purpose-relevant points: Strand has all listed columns set, the
// second has an apostrophe in its title, and Ärmelkanal sets only group and category. The titles
// are plain text, whereas the values are SQL literals that bring their own quotes.
void addEntries(PicturesFixture& fx)
{
    fx.addEntry(QStringLiteral("Strand"), QStringLiteral("Inhalt, Gruppe, Kategorie, Quelle, Typ, Aufbewahrungsort, Aufnahmedatum"),
                QStringLiteral("'Sand und Meer', 'Reisen', 'Urlaub', 'Digitalkamera', 'Digitalbild', 'Festplatte', '2001-07-01'"));
    fx.addEntry(QStringLiteral("Oma's Geburtstag"), QStringLiteral("Gruppe, Kategorie, Quelle, Typ, Aufbewahrungsort, Aufnahmedatum"),
                QStringLiteral("'Familie', 'Feste', 'Eigene Aufnahme', 'Papierabzug', 'Fotoalbum', '1999-05-01'"));
    fx.addEntry(QStringLiteral("Ärmelkanal"), QStringLiteral("Gruppe, Kategorie"), QStringLiteral("'Reisen', 'Natur'"));
}

} // namespace

void TestPicturesReports::reportRequest_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("detail");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");
    // List 0 has no restriction, so the value "x" must not reach the formula even though "all" is
    // false.
    QTest::newRow("all, overview") << 0 << false << false << "x" << "BA_Alle.rpt" << "";
    QTest::newRow("all, detail") << 0 << true << false << "x" << "BA_Det.rpt" << "";
    // The detail flag is set here too, yet the template stays BA_Grupp.rpt; it switches the
    // template for list 0 only.
    QTest::newRow("one group") << 1 << true << false << "Familie" << "BA_Grupp.rpt" << "{qryBildArchiv.Gruppe}='Familie'";
    QTest::newRow("every group") << 1 << false << true << "Familie" << "BA_Grupp.rpt" << "";
    // An empty choice without "all" still restricts, to entries whose category is the empty text;
    // it doesn't mean every category.
    QTest::newRow("empty category") << 2 << false << false << "" << "BA_Kat.rpt" << "{qryBildArchiv.Kategorie}=''";
    // The apostrophe is doubled inside the quoted literal: Oma's becomes 'Oma''s'.
    QTest::newRow("source with apostrophe") << 3 << false << false << "Oma's" << "BA_Quell.rpt"
                                            << "{qryBildArchiv.Quelle}='Oma''s'";
    QTest::newRow("one type") << 4 << false << false << "Dia" << "BA_Typen.rpt" << "{qryBildArchiv.Typ}='Dia'";
    // List 5 ignores the value as list 0 does, so "Dia" leaves the formula empty.
    QTest::newRow("places") << 5 << false << false << "Dia" << "BA_Ort.rpt" << "";
}

void TestPicturesReports::reportRequest()
{
    QFETCH(int, list);
    QFETCH(bool, detail);
    QFETCH(bool, all);
    QFETCH(QString, value);
    QFETCH(QString, file);
    QFETCH(QString, formula);
    const ReportLaunch::Request request = ReportRequest(list, detail, all, value);
    QCOMPARE(request.templateFile, file);
    QCOMPARE(request.formula, formula);
}

// Every template loads and lists the pictures; a restriction with an
// apostrophe in the chosen text lists exactly that one.
void TestPicturesReports::everyTemplateRendersFromFixture()
{
    PicturesFixture fx;
    addEntries(fx);
    // The doubled apostrophe is SQL's escape. The text stored is Oma's Kiste, the same string that
    // goes to ReportRequest further down.
    fx.db.Execute(QStringLiteral("INSERT INTO tblBildArchivQuelle (BildQuelle) VALUES ('Oma''s Kiste')"));
    fx.db.Execute(QStringLiteral("UPDATE tblBildArchiv SET Quelle = 'Oma''s Kiste' WHERE Titel = 'Strand'"));
    QTemporaryDir out;
    for (const QString& file : TemplateFiles()) {
        try {
            const report::ReportTemplate tpl = shipped(file);
            const report::ReportRows loaded = report::LoadRows(fx.db, tpl, QString());
            // With an empty formula each template must give exactly three rows. Ärmelkanal has no
            // source, type or place, so a template query that drops entries with unset fields
            // fails here.
            QVERIFY2(loaded.rows.size() == 3, qPrintable(file + QStringLiteral(": %1 rows").arg(loaded.rows.size())));
            const QString pdf = out.filePath(file + QStringLiteral(".pdf"));
            report::WritePdf(report::ReportDocument(tpl, loaded), pdf);
            QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(file));
        } catch (const AppError& e) {
            // QFAIL leaves the test function, so the first template that throws ends the loop and
            // the message has to name it.
            QFAIL(qPrintable(file + QStringLiteral(": ") + e.description()));
        }
    }
    // Runs the formula from ReportRequest through the real query, which shows that the doubled
    // apostrophe is also read back as one: one row of three remains.
    const report::ReportRows one = report::LoadRows(fx.db, shipped(QStringLiteral("BA_Quell.rpt")),
                                                    ReportRequest(3, false, false, QStringLiteral("Oma's Kiste")).formula);
    QCOMPARE(one.rows.size(), 1);
    QCOMPARE(one.value(0, QStringLiteral("Titel")).toString(), QStringLiteral("Strand"));
}

void TestPicturesReports::pictureListAsText()
{
    PicturesFixture fx;
    addEntries(fx);
    const report::ReportTemplate tpl = shipped(QStringLiteral("BA_Grupp.rpt"));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("BA_Grupp.pdf"));
    // A fixed moment is passed so that a printed date can't differ from the golden text from one
    // run to the next.
    report::WritePdf(report::ReportDocument(tpl, report::LoadRows(fx.db, tpl, QString()),
                                            QDateTime(QDate(2026, 3, 9), QTime(10, 0))),
                     pdf);
    QFile golden(QStringLiteral(VELUNDA_PICTURES_TESTS "/BA_Grupp.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    // Blank lines are dropped as in pdfText. The other lines are compared as they stand, so the
    // golden file must already hold single blanks and normalized characters.
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(pdfText(pdf), expected);
}

// The page: a list enables its own pair only; a chosen value unticks
// "Alle", ticking "Alle" empties it; the launch restricts by the text.
void TestPicturesReports::restrictedListFromForm()
{
    PicturesFixture fx;
    PicturesFixture::setting("DoNotShowPrintHintHint", QStringLiteral("1"));
    addEntries(fx);
    fx.expectSkippedError(20504, QStringLiteral("ReportLaunch::Run"));   // no templates copied: the engine finds no file
    // A failed check inside the lambda returns from the lambda only, so statements added after
    // onForm would still run.
    fx.onForm(5, [&](QWidget& form) {
        auto* groups = findControl<ComboBox>(&form, QStringLiteral("cboReportGruppe"));
        auto* allGroups = findControl<QCheckBox>(&form, QStringLiteral("chkAlleGruppen"));
        QVERIFY(!groups->isEnabled() && !allGroups->isEnabled() && allGroups->isChecked());
        click(findControl<QRadioButton>(&form, QStringLiteral("optListeNummer_1")));
        QVERIFY(groups->isEnabled() && allGroups->isEnabled());
        QVERIFY(!findControl<QCheckBox>(&form, QStringLiteral("chkAlleKategorien"))->isEnabled());
        chooseItem(groups, QStringLiteral("Familie"));
        QVERIFY(!allGroups->isChecked());
        click(findControl<QPushButton>(&form, QStringLiteral("cmdDruckVorschau")));
        // The formula and file name stay readable on the main control although the launch itself
        // failed for want of a template.
        QCOMPARE(ReportLaunch::MainControl().SelectionFormula(), QStringLiteral("{qryBildArchiv.Gruppe}='Familie'"));
        QVERIFY(ReportLaunch::MainControl().ReportFileName().endsWith(QStringLiteral("BA_Grupp.rpt")));
        // Ticking the box again has to clear the earlier choice of Familie; index -1 means no item
        // is selected.
        click(allGroups);
        QCOMPARE(groups->ListIndex(), -1);
        // Moving to another list disables the group pair but must leave its tick as it was.
        click(findControl<QRadioButton>(&form, QStringLiteral("optListeNummer_3")));
        QVERIFY(!groups->isEnabled());
        QVERIFY(allGroups->isChecked());
    });
}
