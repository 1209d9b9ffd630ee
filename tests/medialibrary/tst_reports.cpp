/*
 * Checks the media library's reports at two levels. The first tests work without the form: they
 * load the templates over a small filled database, count the rows a formula leaves, render PDFs
 * and compare the request built from a set of choices. The later ones drive the report page
 * itself, and those that run a report send it to a CSV file in the program folder, so that the
 * file's existence and text show what ran. They share the one report control of ReportLaunch,
 * whose destination has to go back to the window after each such test.
 */
#include "tst_medialibrary.h"

#include "BoundedChild.h"
#include "MediaFixture.h"
#include "UiDriver.h"

#include "modules/medialibrary/basCDVideoReports.h"

#include "services/kit/ActivationCommand.h"
#include "services/records/ModuleForm.h"
#include "services/settings/basConstants.h"

#include "platform/AppError.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

// Reads the templates straight from the source tree. The tests that go through the form need a
// copy in the program folder instead, which categoriesIntoFile makes.
QString templatePath(const QString& file)
{
    return QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + file;
}

// Two CDs (one in Jazz, with two tracks), a video in Krimi, two books and a lending of a book.
void fillLibrary(const MediaFixture& fx)
{
    // A subquery that stands as a value in the INSERT, so no category number is written down here.
    // For Jazz it becomes (SELECT CDKategorienID FROM tblCDKategorien WHERE CDKategorien =
    // 'Jazz').
    const QString cat = QStringLiteral("(SELECT %1ID FROM %2 WHERE %3 = '%4')");
    // The last two arguments are a column list and a value list that must match in order and
    // number: the subquery goes to CDKategorieID, 'Miles Davis' to VerlagInterpretDarsteller.
    const qint64 cd = fx.addMedium(0, QStringLiteral("Kind of Blue"), QStringLiteral("CDKategorieID, VerlagInterpretDarsteller"),
                                   cat.arg("CDKategorien", "tblCDKategorien", "CDKategorien", "Jazz") + QStringLiteral(", 'Miles Davis'"));
    fx.addTrack(cd, QStringLiteral("So What"));
    fx.addTrack(cd, QStringLiteral("Freddie Freeloader"));
    // This CD has no category and no track, and an apostrophe in its title. The title list must
    // still give it a row, and the title formula must double the apostrophe.
    fx.addMedium(0, QStringLiteral("Abba's Gold"));
    fx.addMedium(1, QStringLiteral("Der dritte Mann"), QStringLiteral("VideoKategorieID"),
                 cat.arg("VideoKategorie", "tblVIDEOKategorien", "VideoKategorie", "Krimi"));
    fx.addMedium(4, QStringLiteral("Der Zauberberg"), QStringLiteral("BuchKategorieID, VerlagInterpretDarsteller, AutorKomponistHerstellerRegie"),
                 cat.arg("BuchKategorien", "tblBuchkategorie", "BuchKategorien", "Roman") + QStringLiteral(", 'S. Fischer', 'Thomas Mann'"));
    fx.addMedium(4, QStringLiteral("Kochen für alle"), QStringLiteral("BuchKategorieID, AutorKomponistHerstellerRegie"),
                 cat.arg("BuchKategorien", "tblBuchkategorie", "BuchKategorien", "Kochbuch") + QStringLiteral(", 'A. Koch'"));
    // Kind 4 matches the kind the two books are added with, so the lending list narrowed to 4
    // finds this row and narrowed to 0 finds none.
    fx.db.Execute(QStringLiteral("INSERT INTO tblVerleihDaten (Titel, EintragTypNummer, Ausleiher, Datum) "
                                 "VALUES ('Der Zauberberg', 4, 'Anna', '2026-03-01')"));
}

// Returns the visible lines of a PDF. A failed conversion comes back as a line of text too, so the
// caller's comparison fails and shows the reason.
QStringList pdfText(const QString& path)
{
    QProcess p;
    if (!RunBounded(p, QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}) || p.exitCode() != 0)
        return {QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError())};
    QStringList out;
    // Compatibility normalization splits ligatures a font may have put in, so "ﬁ" reads as "fi".
    // The golden text is not normalized when read and has to be stored in that form.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Runs of spaces shrink to one, so the text does not depend on how wide the columns come
        // out. Order and wording still count.
        line = line.simplified();
        if (!line.isEmpty())
            out.append(line);
    }
    return out;
}

} // namespace

// Every template of every list and kind loads, reads its rows, takes its
// formula and renders.
void TestMediaReports::everyTemplateRenders()
{
    MediaFixture fx;
    fillLibrary(fx);
    QTemporaryDir out;
    // Media per kind in fillLibrary: two CDs, one video, nothing of kinds 2 and 3, two books.
    // Change it together with fillLibrary.
    const int perKind[] = {2, 1, 0, 0, 2};
    for (int list = 0; list < 6; ++list)
        for (int kind = 0; kind < 5; ++kind) {
            const QString file = basCDVideoReports::TemplateOf(list, kind);
            try {
                const report::ReportTemplate tpl = report::LoadTemplate(templatePath(file));
                const report::ReportRows loaded = report::LoadRows(fx.db, tpl, QString());
                // Lists 4 and 5 do not depend on the kind. List 4 has the one lending; list 5 has
                // three rows, two for the tracks of "Kind of Blue" and one for "Abba's Gold",
                // which has none.
                const int expected = list == 4 ? 1 : list == 5 ? 3 : perKind[kind];
                QVERIFY2(loaded.rows.size() == expected, qPrintable(file + QStringLiteral(": %1").arg(loaded.rows.size())));
                const QString pdf = out.filePath(file + QStringLiteral(".pdf"));
                report::WritePdf(report::ReportDocument(tpl, loaded), pdf);
                QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(file));
            } catch (const AppError& e) {
                // Without this catch the error would leave the loop with no word on which of the
                // thirty combinations raised it.
                QFAIL(qPrintable(file + QStringLiteral(": ") + e.description()));
            }
        }
    // Counts the rows a template keeps under a formula. The counts below show that the formulas
    // built by the module are understood by LoadRows, which comparing their text in requests()
    // cannot show.
    auto rows = [&](const QString& file, const QString& formula) {
        return report::LoadRows(fx.db, report::LoadTemplate(templatePath(file)), formula).rows.size();
    };
    using namespace basCDVideoReports;
    QCOMPARE(rows(QStringLiteral("CDKateg.rpt"), CategoryFormula(0, QStringLiteral("Jazz"))), 1);
    QCOMPARE(rows(QStringLiteral("VidKateg.rpt"), CategoryFormula(1, QStringLiteral("Krimi"))), 1);
    QCOMPARE(rows(QStringLiteral("BuchKat.rpt"), CategoryFormula(4, QStringLiteral("Roman"))), 1);
    QCOMPARE(rows(QStringLiteral("MEDKateg.rpt"), CategoryFormula(3, QStringLiteral("x' or 'a'='a"))), 0);
    QCOMPARE(rows(QStringLiteral("Verleih.rpt"), KindFormula(4)), 1);
    QCOMPARE(rows(QStringLiteral("Verleih.rpt"), KindFormula(0)), 0);
    // Two rows for two tracks, then one row for the CD without tracks, found although its title
    // holds an apostrophe.
    QCOMPARE(rows(QStringLiteral("CDTitel.rpt"), TitleFormula(QStringLiteral("Kind of Blue"))), 2);
    QCOMPARE(rows(QStringLiteral("CDTitel.rpt"), TitleFormula(QStringLiteral("Abba's Gold"))), 1);
}

// The complete book list as the reader sees it, compared with the golden text.
void TestMediaReports::bookListAsText()
{
    MediaFixture fx;
    fillLibrary(fx);
    const report::ReportTemplate tpl = report::LoadTemplate(templatePath(QStringLiteral("BuchAlle.rpt")));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("BuchAlle.pdf"));
    // The fixed date and time keep the text independent of the day the test runs, as the golden
    // file needs.
    report::WritePdf(report::ReportDocument(tpl, report::LoadRows(fx.db, tpl, QString()),
                                            QDateTime(QDate(2026, 3, 9), QTime(10, 0))),
                     pdf);
    const QStringList shown = pdfText(pdf);
    QFile golden(QStringLiteral(VELUNDA_SOURCE_DIR "/tests/medialibrary/BuchAlle.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    // Empty lines are skipped here because pdfText drops them as well; the two sides must be
    // prepared alike.
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Joined into one text, a difference in the number of lines shows up as a difference in
    // content.
    QCOMPARE(shown.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
}

void TestMediaReports::requests_data()
{
    // Each row gives the choices on the report page and the request they must lead to. With "Alle"
    // set the formula is empty, and the template then runs over all its rows.
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("all");        // the list's own "Alle"
    QTest::addColumn<QString>("value");   // category or title
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");
    QTest::newRow("complete CDs") << 0 << 0 << true << "" << "CDAlle.rpt" << "";
    QTest::newRow("complete books") << 0 << 4 << true << "" << "BuchAlle.rpt" << "";
    QTest::newRow("all video categories") << 1 << 1 << true << "" << "VidKateg.rpt" << "";
    QTest::newRow("video category Krimi") << 1 << 1 << false << "Krimi" << "VidKateg.rpt"
                                          << "{qryCDAV_PandoComplettiOneParameter.VideoKategorie2}='Krimi'";
    QTest::newRow("CD category Jazz") << 1 << 0 << false << "Jazz" << "CDKateg.rpt"
                                      << "{qryCDAV_PandoComplettiOneParameter.CDKategorien}='Jazz'";
    QTest::newRow("book category") << 1 << 4 << false << "Roman" << "BuchKat.rpt"
                                   << "{qryCDAV_PandoComplettiOneParameter.BUCHKategorien}='Roman'";
    QTest::newRow("carrier list 2") << 2 << 3 << true << "" << "MedAutor.rpt" << "";
    QTest::newRow("DVD list 3") << 3 << 2 << true << "" << "MCKompon.rpt" << "";
    QTest::newRow("all lendings") << 4 << 4 << true << "" << "Verleih.rpt" << "";
    // The kind is a number and stands in the formula without quotes, unlike the categories and
    // titles. It narrows the lendings only while "Alle" is off; the row above has the same kind
    // and no formula.
    QTest::newRow("book lendings") << 4 << 4 << false << "" << "Verleih.rpt"
                                   << "{qryVerleihDatenNurVerliehene.EintragTypNummer}=4";
    QTest::newRow("one CD's titles") << 5 << 0 << false << "Abba's Gold" << "CDTitel.rpt"
                                     << "{qryCDTitelListe.TitelDerCD}='Abba''s Gold'";
    // A title list without a pick still gets a title formula and does not count as missing,
    // whereas the category list without a pick is refused in missingCategoryDoesNotRun.
    QTest::newRow("no title chosen") << 5 << 0 << false << "" << "CDTitel.rpt" << "{qryCDTitelListe.TitelDerCD}=''";
}

void TestMediaReports::requests()
{
    QFETCH(int, list);
    QFETCH(int, kind);
    QFETCH(bool, all);
    QFETCH(QString, value);
    QFETCH(QString, file);
    QFETCH(QString, formula);
    basCDVideoReports::Choices c;
    c.list = list;
    c.kind = kind;
    // A row has one flag and one text, given to every list's choices alike, so the table need not
    // say which of them a list reads.
    c.allCategories = c.allLendings = c.allTitles = all;
    c.category = c.title = value;
    // Starts as true so that the check below passes only if RequestOf itself clears it.
    bool missing = true;
    const ReportLaunch::Request r = basCDVideoReports::RequestOf(c, &missing);
    QCOMPARE(r.templateFile, file);
    QCOMPARE(r.formula, formula);
    QVERIFY(!missing);
}

namespace {

// One CD, no print hint, the categories list's template in the program
// folder, and the reports written as CSV to the file handed back (empty when
// the template could not be copied).
QString categoriesIntoFile(MediaFixture& fx)
{
    MediaFixture::setting("DoNotShowPrintHintHint", QStringLiteral("1"));
    // QFile::copy creates no folders, so the target folder has to exist before the copy.
    QDir(fx.programFolder()).mkpath(QStringLiteral("rpt"));
    if (!QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/CDKateg.rpt"),
                     fx.programFolder() + QStringLiteral("/rpt/CDKateg.rpt")))
        return {};
    fx.addMedium(0, QStringLiteral("Abba Gold"));
    const QString out = fx.programFolder() + QStringLiteral("/kategorien.csv");
    // This control outlives the fixture. Whoever calls this function must set the destination back
    // to ToWindow, or later reports would go on writing to a file.
    report::ReportControl& rep = ReportLaunch::MainControl();
    rep.setDestination(report::ReportControl::ToFile);
    rep.setPrintFileType(report::ReportControl::CommaSeparated);
    rep.setPrintFileName(out);
    return out;
}

} // namespace

// List 1 narrowed without a category: "Keine Kategorie gewählt." and the
// report does not run (it would print every category).
void TestMediaReports::missingCategoryDoesNotRun()
{
    MediaFixture fx;
    const QString out = categoriesIntoFile(fx);
    QVERIFY(!out.isEmpty());
    fx.onForm(0, 5, [&](QWidget& form) {
        click(findControl<QRadioButton>(&form, QStringLiteral("optCDAVVideoListe_1")));
        click(findControl<QCheckBox>(&form, QStringLiteral("chkCDAVListeAlleKategorien")));
        // The answer is queued before the click, because the message box opens while the click is
        // still being handled.
        fx.dialogs().answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdDruckVorschau")));
        QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Keine Kategorie gewählt."));
        // The report would have written this file, so its absence proves that nothing ran. The
        // same file must appear after the second preview below.
        QVERIFY(!QFile::exists(out));
        // With "Alle" ticked again the list of every category runs.
        click(findControl<QCheckBox>(&form, QStringLiteral("chkCDAVListeAlleKategorien")));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdDruckVorschau")));
        QVERIFY(QFile::exists(out));
    });
    // Reached even when a check above fails, since the check macros return only from the lambda.
    ReportLaunch::MainControl().setDestination(report::ReportControl::ToWindow);
}

// The print preview asked for from the main window's toolbar runs the list
// chosen on the report page, as the page's button does.
void TestMediaReports::toolbarPreviewRunsTheChosenList()
{
    MediaFixture fx;
    const QString out = categoriesIntoFile(fx);
    QVERIFY(!out.isEmpty());
    fx.onForm(0, 5, [&](QWidget& form) {
        click(findControl<QRadioButton>(&form, QStringLiteral("optCDAVVideoListe_1")));
        // The request is only noted here; the form carries it out when it is next activated, which
        // the following line brings about.
        basVelunda::RequestOnNextActivation(basVelunda::PendingAction::PrintPreview);
        dynamic_cast<ModuleForm&>(form).form().Activate();
    });
    // Set back before the checks, as a failed one returns from the test at once.
    ReportLaunch::MainControl().setDestination(report::ReportControl::ToWindow);
    // The activation must use the request up, or the next one would print again.
    QVERIFY(basVelunda::RequestedOnNextActivation() == basVelunda::PendingAction::None);
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY2(QString::fromUtf8(written.readAll()).contains(QStringLiteral("Abba Gold")), qPrintable(out));
}

// The report page's titles list every CD of the list, none chosen, so that
// "Alle" unticked without a pick does not print the first CD's tracks.
void TestMediaReports::titleListChoosesNone()
{
    MediaFixture fx;
    fx.addMedium(0, QStringLiteral("Abba Gold"));
    fx.addMedium(0, QStringLiteral("Blue Train"));
    fx.onForm(0, 5, [&](QWidget& form) {
        QCOMPARE(ctl<ComboBox>(form, "cboDruckCDs")->ListCount(), 2);
        // List counts from 0, so this is the second title.
        QCOMPARE(ctl<ComboBox>(form, "cboDruckCDs")->List(1), QStringLiteral("Blue Train"));
        QCOMPARE(ctl<ComboBox>(form, "cboDruckCDs")->ListIndex(), -1);
    });
}

// "Liste nach Kategorien" clicked twice stays chosen beside the lending
// options of the same frame: the preview prints the chosen category only.
void TestMediaReports::chosenListClickedAgainStaysChosen()
{
    MediaFixture fx;
    const QString out = categoriesIntoFile(fx);
    QVERIFY(!out.isEmpty());
    // Only this CD is in Jazz; "Abba Gold" from categoriesIntoFile has no category, so the two
    // tell a narrowed list from a full one.
    fx.addMedium(0, QStringLiteral("Kind of Blue"), QStringLiteral("CDKategorieID"),
                 QStringLiteral("(SELECT CDKategorienID FROM tblCDKategorien WHERE CDKategorien = 'Jazz')"));
    fx.onForm(0, 5, [&](QWidget& form) {
        auto* categories = findControl<QRadioButton>(&form, QStringLiteral("optCDAVVideoListe_1"));
        click(categories);
        click(categories);
        QVERIFY(categories->isChecked());
        // Qt by itself lets only one radio button of a parent be checked, so both being checked
        // shows that the two groups are kept apart.
        QVERIFY(findControl<QRadioButton>(&form, QStringLiteral("optDieseVerleihliste_0"))->isChecked());
        // "Alle" is not unticked here, so picking a category has to narrow the list by itself.
        chooseItem(ctl<ComboBox>(form, "cboDruckKategorie"), QStringLiteral("Jazz"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdDruckVorschau")));
    });
    ReportLaunch::MainControl().setDestination(report::ReportControl::ToWindow);
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    // Both halves are needed: the first fails on an empty report, the second on one that was not
    // narrowed.
    QVERIFY2(text.contains(QStringLiteral("Kind of Blue")) && !text.contains(QStringLiteral("Abba Gold")), qPrintable(text));
}
