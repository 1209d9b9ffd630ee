/*
 * Drives the report page of the recipe form, and the report engine behind it, on a small fixture
 * database. The form tests click an option and the preview button and catch the outcome in a
 * callback set on the report control that ReportLaunch::MainControl() hands out; the others load
 * templates directly, select rows and write PDFs into a temporary folder. The control is shared
 * with the form and the callbacks capture locals by reference, so each callback is set before the
 * form opens and cleared again before the test ends.
 */
#include "tst_recipes.h"

#include "BoundedChild.h"
#include "RecipeFixture.h"

#include "modules/recipes/basRezeptReports.h"

#include "platform/AppError.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/DBCombo.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace recipeform;

namespace {

QString templatePath(const QString& file)
{
    // The macro has to expand to a string literal, since it is joined with its neighbour at
    // compile time. This reads the templates in the source tree, not the copies made by
    // copyTemplates().
    return QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + file;
}

// Four recipes over two categories, one course with an apostrophe.
void fill(RecipeFixture& fx)
{
    // The doubled apostrophe is SQL quoting and stores "Chef's Gang". The row has to exist before
    // ids() looks it up for Bouillabaisse.
    fx.db.Execute(QStringLiteral("INSERT INTO tblGaenge (Gang) VALUES ('Chef''s Gang')"));
    const QString columns = QStringLiteral("RezeptAutor, PersonenZahl, Dauer, ServierFolgeID, InhalteID, GeschmackID, "
                                           "HerkunftslandID, RezeptAnlassID");
    // Gives the ids of five lookup texts as SQL values. Their order has to match the last five
    // names in columns, as author, persons and hours are written in front of them by hand.
    const auto ids = [&](const char* gang, const char* inhalt, const char* kat, const char* land, const char* anlass) {
        return QStringList{QString::number(fx.lookup("tblGaenge", "GangID", "Gang", gang)),
                           QString::number(fx.lookup("tblRezeptInhalt", "RezeptInhaltID", "RezeptInhalt", inhalt)),
                           QString::number(fx.lookup("tblRezeptGeschmack", "RezeptGeschmackID", "RezeptGeschmack", kat)),
                           QString::number(fx.lookup("tblLaender", "LandID", "Land", land)),
                           QString::number(fx.lookup("tblRezeptAnlass", "RezeptAnlassID", "RezeptAnlass", anlass))}
            .join(QStringLiteral(", "));
    };
    // The order of the four inserts counts: singleRecipeAlwaysToPreview moves one record on from
    // the first, lands on Panna cotta and expects it to have id 2.
    fx.addRecipe(QStringLiteral("Tiramisu"), columns,
                 QStringLiteral("'Anna', '4', '1', ") + ids("Desserts", "süß", "Dessert", "Italien", "Gäste"));
    fx.addRecipe(QStringLiteral("Panna cotta"), columns,
                 QStringLiteral("'Anna', '6', '0,5', ") + ids("Desserts", "mild", "Dessert", "Italien", "Alltag"));
    fx.addRecipe(QStringLiteral("Bouillabaisse"), columns,
                 QStringLiteral("'Bernd', '4', '2', ") + ids("Chef's Gang", "würzig", "Suppe", "Frankreich", "Gäste"));
    fx.addRecipe(QStringLiteral("Gulasch"), columns,
                 QStringLiteral("'Bernd', '8', '3', ") + ids("Fleisch", "herzhaft", "Fleisch", "Ungarn", "Festessen"));
    // "Fest" gets one recipe and "Leer" none. The "menus" row in options_data expects 2 rows, so a
    // menu without recipes has to appear in its report too.
    const qint64 menu = fx.addMenu(QStringLiteral("Fest"), QStringLiteral("Oma"));
    fx.assign(menu, 1);
    fx.addMenu(QStringLiteral("Leer"));
}

} // namespace

// The eleven options as the user sets them: template, and the formula of
// the chosen value where the option takes one.
void TestRecipeReports::options_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("choose");   // entry chosen in the option's list, "" none
    QTest::addColumn<int>("allClicks");    // clicks on the "Alle" box afterwards
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");
    // Number of records the formula leaves of those made by fill(); an empty formula leaves them
    // all.
    QTest::addColumn<int>("rows");
    const auto row = [](const char* name, int option, const char* choose, int clicks, const char* file,
                        const char* formula, int rows) {
        QTest::newRow(name) << option << QString::fromUtf8(choose) << clicks << QString::fromLatin1(file)
                            << QString::fromUtf8(formula) << rows;
    };
    row("all recipes", 0, "", 0, "Rez_Alle.rpt", "", 4);
    // No entry is chosen and no box clicked, yet the formula is empty: the "Alle" box for courses
    // counts as ticked from the start.
    row("courses all", 1, "", 0, "RezFolge.rpt", "", 4);
    row("one course", 1, "Desserts", 0, "RezFolge.rpt", "{qryRezepte.ServierFolge}='Desserts'", 2);
    // The formula doubles the apostrophe inside its quoted text, so "Chef's Gang" goes in as
    // 'Chef''s Gang' and still finds its one recipe.
    row("course with apostrophe", 1, "Chef's Gang", 0, "RezFolge.rpt", "{qryRezepte.ServierFolge}='Chef''s Gang'", 1);
    row("course, all again", 1, "Desserts", 1, "RezFolge.rpt", "", 4);
    // Choosing "Desserts" unticks the box, the first click ticks it and the second unticks it
    // again. The earlier choice does not come back: the formula compares with an empty text and no
    // recipe matches.
    row("course, all again and off", 1, "Desserts", 2, "RezFolge.rpt", "{qryRezepte.ServierFolge}=''", 0);
    row("one taste", 2, "süß", 0, "RezGschm.rpt", "{qryRezepte.RezeptInhalt}='süß'", 1);
    row("menus", 3, "", 0, "MenuAlle.rpt", "", 2);
    row("authors", 4, "", 0, "RezAutor.rpt", "", 4);
    row("one category", 5, "Dessert", 0, "RezKateg.rpt", "{qryRezepte.RezeptGeschmack}='Dessert'", 2);
    row("countries", 6, "", 0, "Rez_Land.rpt", "", 4);
    // This option has a list but no "Alle" box, so leaving the list alone does not mean all: the
    // formula asks for an empty occasion and finds nothing.
    row("occasion not chosen", 7, "", 0, "RezAnlas.rpt", "{qryRezepte.RezeptAnlass}=''", 0);
    row("one occasion", 7, "Gäste", 0, "RezAnlas.rpt", "{qryRezepte.RezeptAnlass}='Gäste'", 2);
    row("chart countries", 8, "", 0, "Rez_Chart_land.rpt", "", 4);
    row("chart tastes", 9, "", 0, "Rez_Chart_Geschmack.rpt", "", 4);
    row("chart categories", 10, "", 0, "Rez_Chart_Kat.rpt", "", 4);
}

// Sets the option up on the form as one table row tells it, presses the preview button, and
// compares the template and formula that reach the report control. The row count comes from
// running that same formula again on the fixture database.
void TestRecipeReports::options()
{
    QFETCH(int, option);
    QFETCH(QString, choose);
    QFETCH(int, allClicks);
    QFETCH(QString, file);
    QFETCH(QString, formula);
    QFETCH(int, rows);
    RecipeFixture fx;
    fill(fx);
    fx.copyTemplates();
    report::ReportControl& rep = ReportLaunch::MainControl();
    rep.setDestination(report::ReportControl::ToFile);   // the list sets the preview itself
    QStringList previews;
    // Stays -1 if the preview never opens, which keeps that case apart from a report with 0 rows.
    int shownRows = -1;
    // Template name and formula are joined into one entry per preview, so the comparison at the
    // end also proves that the preview opened exactly once.
    rep.setPreview([&](const report::ReportDocument&) {
        previews << QFileInfo(rep.ReportFileName()).fileName() + QLatin1Char('|') + rep.SelectionFormula();
        shownRows = report::LoadRows(fx.db, report::LoadTemplate(rep.ReportFileName()), rep.SelectionFormula()).rows.size();
    });
    fx.onForm(6, [&](QWidget& form) {
        click(reportOption(form, option));
        // Indexed by option number, with nullptr where an option has no list. There are eight
        // entries, for options 0 to 7, so a table row for options 8 to 10 must leave its entry
        // empty and its clicks at 0.
        DBCombo* const lists[] = {nullptr,
                                  ctl<DBCombo>(form, "cboSpeisefolgen"),
                                  ctl<DBCombo>(form, "cboInhalte"),
                                  nullptr,
                                  nullptr,
                                  ctl<DBCombo>(form, "cboGeschmackAlle"),
                                  nullptr,
                                  ctl<DBCombo>(form, "cboAnlassListe")};
        // The control names do not pair up with the lists: option 2 has cboInhalte with
        // chkGeschmackAlle, option 5 has cboGeschmackAlle with chkInhaltsliste. Go by the index,
        // not by the name.
        QCheckBox* const boxes[] = {nullptr,
                                    ctl<QCheckBox>(form, "chkSpeisefolgenAlle"),
                                    ctl<QCheckBox>(form, "chkGeschmackAlle"),
                                    nullptr,
                                    nullptr,
                                    ctl<QCheckBox>(form, "chkInhaltsliste"),
                                    nullptr,
                                    nullptr};
        // Only the list of the selected option may be enabled. For an option without a list, such
        // as 4 or 9, all of them have to be disabled.
        for (int i = 0; i < 8; ++i)
            if (lists[i])
                QCOMPARE(lists[i]->isEnabled(), i == option);
        if (!choose.isEmpty()) {
            chooseItem(lists[option], choose);
            // Choosing an entry has to untick "Alle" by itself, or the formula would stay empty in
            // spite of the choice.
            if (boxes[option])
                QVERIFY(!boxes[option]->isChecked());
        }
        for (int i = 0; i < allClicks; ++i)
            click(boxes[option]);
        click(ctl<QPushButton>(form, "cmdDruckVorschau"));
    });
    // Still reached when a check inside the lambda fails, because QCOMPARE and QVERIFY return only
    // from the lambda. The callback refers to fx and previews, which are gone once the test
    // returns.
    rep.setPreview({});
    QCOMPARE(previews, QStringList{file + QLatin1Char('|') + formula});
    QCOMPARE(shownRows, rows);
    QCOMPARE(rep.Destination(), int(report::ReportControl::ToWindow));
}

// "Rezept &drucken" opens the shown recipe alone in the preview, also
// after another report left the control writing to a file.
void TestRecipeReports::singleRecipeAlwaysToPreview()
{
    RecipeFixture fx;
    fill(fx);
    fx.copyTemplates();
    report::ReportControl& rep = ReportLaunch::MainControl();
    // These settings stand for what an earlier export leaves behind. If printing took them over,
    // rezept.csv would appear in the program folder and no preview would open.
    rep.setDestination(report::ReportControl::ToFile);
    rep.setPrintFileType(report::ReportControl::CommaSeparated);
    const QString file = fx.programFolder() + QStringLiteral("/rezept.csv");
    rep.setPrintFileName(file);
    QStringList previews;
    rep.setPreview([&](const report::ReportDocument&) { previews << rep.SelectionFormula(); });
    fx.onForm(2, [&](QWidget& form) {
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Panna cotta"));
        click(ctl<QPushButton>(form, "cmdPrint"));
    });
    rep.setPreview({});
    // The id is that of the recipe shown after one step forward, and the single entry shows that
    // one click opens one preview.
    QCOMPARE(previews, QStringList{QStringLiteral("{qryRezept_Light.RezeptID}=2")});
    QVERIFY(!QFile::exists(file));
    QCOMPARE(rep.Destination(), int(report::ReportControl::ToWindow));
}

// Every template loads, selects and renders.
void TestRecipeReports::everyTemplateRenders()
{
    RecipeFixture fx;
    fill(fx);
    QTemporaryDir out;
    // Goes through the option numbers below ListCount, so a newly added list is covered without a
    // change here.
    for (int option = 0; option < basRezeptReports::ListCount; ++option) {
        // The same value goes to every option, whether it fits or not. As a category "Dessert" has
        // two recipes, as an occasion it has none, and a template has to render without rows too.
        basRezeptReports::Choice choice{.option = option, .all = false, .value = QStringLiteral("Dessert")};
        const ReportLaunch::Request r = basRezeptReports::ListRequest(choice);
        try {
            const report::ReportTemplate tpl = report::LoadTemplate(templatePath(r.templateFile));
            const report::ReportRows rows = report::LoadRows(fx.db, tpl, r.formula);
            const QString pdf = out.filePath(r.templateFile + QStringLiteral(".pdf"));
            report::WritePdf(report::ReportDocument(tpl, rows), pdf);
            QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(r.templateFile));
        } catch (const AppError& e) {
            // Names the template that failed; an exception leaving the test would not tell which
            // pass of the loop it came from.
            QFAIL(qPrintable(r.templateFile + QStringLiteral(": ") + e.description()));
        }
    }
    // The single recipe is no list option and is not reached by the loop. Its formula has to
    // select exactly one record.
    const ReportLaunch::Request one = basRezeptReports::RecipeRequest(3);
    const report::ReportTemplate tpl = report::LoadTemplate(templatePath(one.templateFile));
    const report::ReportRows rows = report::LoadRows(fx.db, tpl, one.formula);
    QCOMPARE(rows.rows.size(), 1);
    report::WritePdf(report::ReportDocument(tpl, rows), out.filePath(QStringLiteral("Rezeinz.pdf")));
}

// The category list as its text, compared with the stored one.
void TestRecipeReports::categoryListAsText()
{
    RecipeFixture fx;
    fill(fx);
    QTemporaryDir out;
    const report::ReportTemplate tpl = report::LoadTemplate(templatePath(QStringLiteral("RezKateg.rpt")));
    const QString pdf = out.filePath(QStringLiteral("RezKateg.pdf"));
    // A fixed print time keeps the text the same from run to run; with the current time a printed
    // date would never match the stored file.
    report::WritePdf(report::ReportDocument(tpl, report::LoadRows(fx.db, tpl, QString()),
                                            QDateTime(QDate(2026, 3, 9), QTime(10, 0))),
                     pdf);
    QProcess p;
    QVERIFY(RunBounded(p, QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    QStringList lines;
    // The -layout switch pads columns with blanks. Collapsing them and dropping empty lines leaves
    // the comparison to wording and order, not to exact positions.
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!line.simplified().isEmpty())
            lines << line.simplified();
    }
    QFile golden(QStringLiteral(VELUNDA_SOURCE_DIR "/tests/recipes/RezKateg.golden.txt"));
    // With this variable set the test writes the current output as the new expected text and ends
    // without comparing, so look through the changed file before keeping it.
    if (qEnvironmentVariableIsSet("VELUNDA_WRITE_GOLDEN")) {
        QVERIFY(golden.open(QIODevice::WriteOnly));
        golden.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        return;
    }
    QVERIFY(golden.open(QIODevice::ReadOnly));
    // trimmed() takes off the line end that the writing branch adds, which the joined lines do not
    // have.
    QCOMPARE(lines.join(QLatin1Char('\n')), QString::fromUtf8(golden.readAll()).trimmed());
}

namespace {

// The headings, rows and totals of a list as the preview gets it, each
// line's texts joined.
QStringList documentLines(const report::ReportDocument& doc)
{
    QStringList out;
    for (const report::ReportDocument::Line& line : doc.lines()) {
        const QString text = doc.cellsOf(line).join(QLatin1Char(' ')).simplified();
        if (!text.isEmpty())
            out.append(text);
    }
    return out;
}

} // namespace

// An author cleared in the form is stored as an empty text; "Autorenliste"
// from the form's report page counts that recipe with those that never had
// an author: one group "(ohne Angabe)", its recipes by name.
void TestRecipeReports::clearedAuthorJoinsRecipesWithoutOne()
{
    RecipeFixture fx;
    // Tiramisu has to come first, because the form opens on the first recipe and that is the one
    // whose author gets cleared. Gulasch and Bouillabaisse are added without naming the author
    // column at all.
    fx.addRecipe(QStringLiteral("Tiramisu"), QStringLiteral("RezeptAutor"), QStringLiteral("'Oma Gudrun'"));
    fx.addRecipe(QStringLiteral("Gulasch"));
    fx.addRecipe(QStringLiteral("Apfelstrudel"), QStringLiteral("RezeptAutor"), QStringLiteral("'Anna'"));
    fx.addRecipe(QStringLiteral("Bouillabaisse"));
    fx.copyTemplates();
    fx.onForm(1, [&](QWidget& form) {
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Tiramisu"));
        auto* author = ctl<QLineEdit>(form, "txtAutor");
        QCOMPARE(author->text(), QStringLiteral("Oma Gudrun"));
        typeInto(author, QString());
        pressKey(author, Qt::Key_Delete);
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
    });
    // quote() gives '' for an empty text but NULL for a missing value, so this proves that the
    // cleared author really differs in storage from one never entered.
    QCOMPARE(fx.text(QStringLiteral("SELECT quote(RezeptAutor) FROM tblRezept WHERE Rezeptname = 'Tiramisu'")),
             QStringLiteral("''"));
    report::ReportControl& rep = ReportLaunch::MainControl();
    QStringList shown;
    // Copies the texts out during the callback, so nothing refers to the document afterwards.
    rep.setPreview([&](const report::ReportDocument& doc) { shown = documentLines(doc); });
    fx.onForm(6, [&](QWidget& form) {
        click(reportOption(form, 4));
        click(ctl<QPushButton>(form, "cmdDruckVorschau"));
    });
    rep.setPreview({});
    // Two recipes that never had an author and the cleared Tiramisu make 3, Anna has 1, and the
    // total is 4. Were empty and missing authors kept apart, there would be two groups here, of 1
    // and 2.
    const QStringList expected{
        QStringLiteral("Autor: (ohne Angabe)"),
        QStringLiteral("Bouillabaisse"),
        QStringLiteral("Gulasch"),
        QStringLiteral("Tiramisu"),
        QStringLiteral("Anzahl Rezepte (ohne Angabe): 3"),
        QStringLiteral("Autor: Anna"),
        QStringLiteral("Apfelstrudel"),
        QStringLiteral("Anzahl Rezepte Anna: 1"),
        QStringLiteral("Anzahl Rezepte gesamt: 4"),
    };
    QCOMPARE(shown.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
}
