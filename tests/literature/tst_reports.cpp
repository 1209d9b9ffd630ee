/*
 * Tests the literature lists in three stages: the request that the chosen options lead to, the
 * templates with the rows they select, and the printed lines. The first stage compares only file
 * names and formulas and needs no fixture. The second loads templates from the source tree, fills
 * them from a fixture's database and writes PDFs. The last tests work through the form: they edit
 * titles, read the stored values back with SQL, then start the preview and catch its document in a
 * callback to compare the lines with a fixed list.
 */
#include "tst_literature.h"

#include "BoundedChild.h"
#include "FormSteps.h"
#include "LitFixture.h"

#include "modules/literature/basLitReports.h"

#include "platform/AppError.h"
#include "platform/db/Sql.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/DBCombo.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace basLitReports;

namespace {

// The names are kept with the exact case of the files, which matters on file systems that tell
// case apart. As plain char pointers they also serve directly as failure messages.
const char* const kTemplates[] = {"LitAlle.rpt", "LitDetai.rpt", "litkey2.rpt", "LitAutor.rpt",
                                  "LitHerau.rpt", "LitVerlg.rpt", "littypen.rpt", "Litkeyw.rpt"};

QString templatePath(const QString& file)
{
    // VELUNDA_SOURCE_DIR has to be a string literal, since it is joined with the path at compile
    // time.
    return QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + file;
}

// Three titles: two present, one of them with keywords and an apostrophe.
void fill(LitFixture& fx)
{
    // One column list serves all three titles, so each value list must keep this order. Vorhanden
    // holds -1 for a title that is present and 0 for one that is not.
    const QString columns = QStringLiteral("Autor, Herausgeber, Verlag, Jahr, Buchpreis, Vorhanden, TypID");
    const qint64 a = fx.addTitle(QStringLiteral("Faust"), columns,
                                 QStringLiteral("'Goethe', 'Schmidt', 'Reclam', '1808', 4.5, -1, 1"));
    // The only title not present, so the filter on Vorhanden drops this one. The doubled
    // apostrophe is SQL quoting; the stored publisher has a single one, and the report formula has
    // to double it again.
    fx.addTitle(QStringLiteral("Die Räuber"), columns,
                QStringLiteral("'Schiller', 'Schmidt', 'O''Reilly-Weiß', '1781', 7, 0, 2"));
    // The NULL editor keeps this title out of a list for one editor, while it shares publisher and
    // type with the first title.
    fx.addTitle(QStringLiteral("Nathan"), columns, QStringLiteral("'Lessing', NULL, 'Reclam', '1779', 3, -1, 1"));
    const qint64 k = fx.addKeyword(QStringLiteral("Drama"));
    fx.assign(a, k);
    // Both keywords go to the first title. A list with one row per assignment therefore has two
    // rows for it, and the other two titles stay without keywords.
    fx.assign(a, fx.addKeyword(QStringLiteral("Klassik")));
}

} // namespace

// The report matrix: template and formula of every list and its filters.
void TestLitReports::formulas_data()
{
    // QFETCH looks the columns up by these names and types, and the row helper streams its values
    // in this order. A new column has to be added in all three places.
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("whole");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");
    const auto row = [](const char* name, int list, int whole, bool all, const char* value, bool present,
                        const char* file, const char* formula) {
        // Value and formula are read as UTF-8 because the publisher's name has a letter outside
        // ASCII; the file names are plain ASCII.
        QTest::newRow(name) << list << whole << all << QString::fromUtf8(value) << present << QString::fromLatin1(file)
                            << QString::fromUtf8(formula);
    };
    // For the whole catalogue the second number alone picks the template, and without the filter
    // on present titles the formula stays empty.
    row("whole overview", WholeCatalogue, Overview, true, "", false, "LitAlle.rpt", "");
    row("whole detail", WholeCatalogue, Detail, true, "", false, "LitDetai.rpt", "");
    row("whole keywords", WholeCatalogue, WithKeywords, true, "", false, "litkey2.rpt", "");
    // With "all" set, the value left in the field must not reach the formula.
    row("authors all", ByAuthor, 0, true, "Goethe", false, "LitAutor.rpt", "");
    row("one author", ByAuthor, 0, false, "Goethe", false, "LitAutor.rpt", "{qryLiteratur.Autor}='Goethe'");
    // An empty value is still a filter: it asks for titles whose author is empty and must not turn
    // into the unfiltered list.
    row("empty author", ByAuthor, 0, false, "", false, "LitAutor.rpt", "{qryLiteratur.Autor}=''");
    row("one editor", ByEditor, 0, false, "Schmidt", false, "LitHerau.rpt", "{qryLiteratur.Herausgeber}='Schmidt'");
    // Two conditions are joined with AND, the chosen value first and the presence second. The
    // comparison is on exact text, blanks included.
    row("one publisher present", ByPublisher, 0, false, "Reclam", true, "LitVerlg.rpt",
        "{qryLiteratur.Verlag}='Reclam' AND {qryLiteratur.Vorhanden}= TRUE");
    row("apostrophe doubled", ByPublisher, 0, false, "O'Reilly-Weiß", false, "LitVerlg.rpt",
        "{qryLiteratur.Verlag}='O''Reilly-Weiß'");
    row("one type", ByType, 0, false, "Buch", false, "littypen.rpt", "{qryLiteratur.Typ}='Buch'");
    // "All" switches off only the value's condition; the one for present titles stays and stands
    // alone, without an AND.
    row("types all present", ByType, 0, true, "Buch", true, "littypen.rpt", "{qryLiteratur.Vorhanden}= TRUE");
    // The formula has to name the query its template is built on: the keyword lists use two
    // queries of their own, and the other lists use qryLiteratur.
    row("keywords present", Keywords, 0, true, "", true, "Litkeyw.rpt", "{qryLiteratur_Stichworte.Vorhanden}= TRUE");
    row("whole keywords present", WholeCatalogue, WithKeywords, true, "", true, "litkey2.rpt",
        "{qryLiteratur_NachStichworten.Vorhanden}= TRUE");
    row("whole detail present", WholeCatalogue, Detail, true, "", true, "LitDetai.rpt", "{qryLiteratur.Vorhanden}= TRUE");
}

// Runs once per row of the table above. It passes the choices to ListRequest and compares the
// answer, without opening a form, a database or a template.
void TestLitReports::formulas()
{
    QFETCH(int, list);
    QFETCH(int, whole);
    QFETCH(bool, all);
    QFETCH(QString, value);
    QFETCH(bool, present);
    QFETCH(QString, file);
    QFETCH(QString, formula);
    const ReportLaunch::Request r = ListRequest({list, whole, all, value, present});
    QCOMPARE(r.templateFile, file);
    QCOMPARE(r.formula, formula);
}

// Every template loads, selects with its formulas and renders.
void TestLitReports::everyTemplateRenders()
{
    LitFixture fx;
    fill(fx);
    // The directory is deleted with its contents when the test ends, so the PDFs leave nothing
    // behind.
    QTemporaryDir out;
    // The last number is the row count expected from fill(). The catalogue with keywords gives 3
    // for present titles: two rows for the title with two keywords and one for the other present
    // title, which has none. The keyword list gives 2, because it leaves out titles without
    // keywords. The editor filter matches two titles, and the presence filter takes that down to
    // 1.
    const struct { int list; int whole; bool all; const char* value; bool present; int rows; } runs[] = {
        {WholeCatalogue, Overview, true, "", false, 3},       {WholeCatalogue, Detail, true, "", true, 2},
        {WholeCatalogue, WithKeywords, true, "", true, 3},    {ByAuthor, 0, false, "Goethe", false, 1},
        {ByEditor, 0, false, "Schmidt", true, 1},             {ByPublisher, 0, false, "O'Reilly-Weiß", false, 1},
        {ByType, 0, false, "Buch", false, 2},                 {Keywords, 0, true, "", false, 2},
        {Keywords, 0, true, "", true, 2},                     {ByPublisher, 0, false, "Reclam", true, 2}};
    for (const auto& run : runs) {
        // The request comes from the same function that formulas() checks, so template and formula
        // are tried here in the pairing the program would use.
        const ReportLaunch::Request r = ListRequest({run.list, run.whole, run.all, QString::fromUtf8(run.value), run.present});
        try {
            const report::ReportTemplate tpl = report::LoadTemplate(templatePath(r.templateFile));
            const report::ReportRows rows = report::LoadRows(fx.db, tpl, r.formula);
            // The runs have no names of their own, so the message carries the template, the
            // formula and the count that was found.
            QVERIFY2(rows.rows.size() == run.rows,
                     qPrintable(r.templateFile + QLatin1Char(' ') + r.formula + QStringLiteral(": %1").arg(rows.rows.size())));
            // The file is named after the template, so a second run with the same template writes
            // over the first one's PDF. That does no harm, as the size is checked right after
            // writing.
            const QString pdf = out.filePath(r.templateFile + QStringLiteral(".pdf"));
            report::WritePdf(report::ReportDocument(tpl, rows), pdf);
            QVERIFY(QFileInfo(pdf).size() > 0);
        } catch (const AppError& e) {
            // An error from loading, selecting or writing becomes a failure that names the
            // template; otherwise the exception would leave the test function.
            QFAIL(qPrintable(r.templateFile + QStringLiteral(": ") + e.description()));
        }
    }
    // Checks the list of names apart from the runs, so that a file missing from the folder is
    // reported by name.
    for (const char* file : kTemplates)
        QVERIFY2(QFile::exists(templatePath(QString::fromLatin1(file))), file);
}

// The list by authors as its text, compared with the stored one.
void TestLitReports::authorListAsText()
{
    LitFixture fx;
    fill(fx);
    QTemporaryDir out;
    const report::ReportTemplate tpl = report::LoadTemplate(templatePath(QStringLiteral("LitAutor.rpt")));
    const QString pdf = out.filePath(QStringLiteral("LitAutor.pdf"));
    // The empty formula selects all rows. The fixed date and time keep the document from depending
    // on the moment of the run, which the comparison with a stored text needs.
    report::WritePdf(report::ReportDocument(tpl, report::LoadRows(fx.db, tpl, QString()),
                                            QDateTime(QDate(2026, 3, 9), QTime(10, 0))),
                     pdf);
    QProcess p;
    // Needs pdftotext on the machine. The option -layout keeps the cells of a printed row on one
    // line, and the final "-" sends the text to standard output, where it is read below.
    QVERIFY(RunBounded(p, QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // Blank lines are dropped and runs of white space collapsed, so small shifts in column
        // positions do not change the compared text; wording and line order still count.
        if (!line.simplified().isEmpty())
            lines << line.simplified();
    }
    QFile golden(QStringLiteral(VELUNDA_SOURCE_DIR "/tests/literature/LitAutor.golden.txt"));
    // With this variable set, even to an empty value, the test writes the present output as the
    // new expected text and returns without comparing. It should be set only to renew that file,
    // and the result read before it is kept.
    if (qEnvironmentVariableIsSet("VELUNDA_WRITE_GOLDEN")) {
        QVERIFY(golden.open(QIODevice::WriteOnly));
        golden.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        return;
    }
    QVERIFY(golden.open(QIODevice::ReadOnly));
    // The line break written at the end of the stored file is trimmed here, as the joined lines
    // have none.
    QCOMPARE(lines.join(QLatin1Char('\n')), QString::fromUtf8(golden.readAll()).trimmed());
}

// A space typed as a title's editor is stored as it is; "Liste nach
// Herausgebern" from the form's report page shows that title with those
// without an editor: one group "(ohne Angabe)" with their sum and count.
void TestLitReports::blankEditorJoinsTitlesWithoutOne()
{
    LitFixture fx;
    // This title comes first and is the one the form opens on. It starts with an editor, so that
    // typing a blank over it moves it from one group to the other.
    fx.addTitle(QStringLiteral("Nathan"), QStringLiteral("Herausgeber, Buchpreis"), QStringLiteral("'Schmidt', 3"));
    fx.addTitle(QStringLiteral("Faust"), QStringLiteral("Buchpreis"), QStringLiteral("4.5"));
    fx.addTitle(QStringLiteral("Die Räuber"), QStringLiteral("Herausgeber, Buchpreis"), QStringLiteral("'Schmidt', 7"));
    QDir(fx.programFolder()).mkpath(QStringLiteral("rpt"));
    // The preview started from the form gets its template from the program folder of the fixture.
    // QFile::copy neither creates folders nor overwrites a file, hence the mkpath before it.
    QVERIFY(QFile::copy(templatePath(QStringLiteral("LitHerau.rpt")), fx.programFolder() + QStringLiteral("/rpt/LitHerau.rpt")));
    litform::onForm(fx, 3, [&](QWidget& form) {
        // Makes sure the blank goes to the intended title. A failed check in here leaves only the
        // lambda, and the test function goes on after it.
        QCOMPARE(litform::module(form).txtDefaultFeld()->text(), QStringLiteral("Nathan"));
        typeInto(litform::ctl<DBCombo>(form, "cboHerausgeber"), QStringLiteral(" "));
        // Moving to another title is what stores the typed value; the query below depends on it.
        click(litform::ctl<QPushButton>(form, "sftBtnMoveNext"));
    });
    // SQLite's quote() returns the value as an SQL literal, so a stored blank can be told from an
    // empty text and from NULL.
    QCOMPARE(fx.value(QStringLiteral("SELECT quote(Herausgeber) FROM tblLiteratur WHERE Titel = 'Nathan'")).toString(),
             QStringLiteral("' '"));
    report::ReportControl& rep = ReportLaunch::MainControl();
    QStringList shown;
    // The callback receives the finished document and turns each line into plain text. It writes
    // to a local list, so it must be removed before this function ends.
    rep.setPreview([&](const report::ReportDocument& doc) {
        for (const report::ReportDocument::Line& line : doc.lines()) {
            const QString text = doc.cellsOf(line).join(QLatin1Char(' ')).simplified();
            if (!text.isEmpty())
                shown.append(text);
        }
    });
    litform::onForm(fx, 7, [&](QWidget& form) {
        click(litform::ctl<QRadioButton>(form, "optListeNummer_2"));
        // With this box checked no single editor is chosen, so the list covers every group.
        QVERIFY(litform::ctl<QCheckBox>(form, "chkAlleHerausgeber")->isChecked());
        click(litform::ctl<QPushButton>(form, "cmdDruckVorschau"));
    });
    rep.setPreview({});
    // The first group holds the title with the blank and the one with NULL: 4.50 + 3.00 = 7.50.
    // With the 7.00 of the other group the total is 14.50 for three titles. Within a group the
    // titles are in alphabetical order, not in the order they were added.
    const QStringList expected{
        QStringLiteral("Herausgeber: (ohne Angabe)"),
        QStringLiteral("Faust 4,50 €"),
        QStringLiteral("Nathan 3,00 €"),
        QStringLiteral("Summe Preis (ohne Angabe) 7,50 €"),
        QStringLiteral("Anzahl Titel (ohne Angabe): 2"),
        QStringLiteral("Herausgeber: Schmidt"),
        QStringLiteral("Die Räuber 7,00 €"),
        QStringLiteral("Summe Preis Schmidt 7,00 €"),
        QStringLiteral("Anzahl Titel Schmidt: 1"),
        QStringLiteral("Summe Preis gesamt 14,50 €"),
        QStringLiteral("Anzahl Titel gesamt: 3"),
    };
    QCOMPARE(shown.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
}

// An editor typed on the form with a blank before it on one title and with
// wide spaces after it on another is stored as typed; "Liste nach
// Herausgebern" shows the three titles of that editor as one group, in its
// place after another editor, named without the blanks.
void TestLitReports::editorTypedWithBlanksIsOneGroup()
{
    LitFixture fx;
    const QString editor = QStringLiteral("Lukas Däubler (Hrsg.)");
    // The form steps through the titles in the order they are added here, so the first three must
    // stay in this sequence for the moves below. This one has the editor without blanks and is not
    // edited.
    fx.addTitle(QStringLiteral("Nathan"), QStringLiteral("Herausgeber, Buchpreis"), db::sql::QuoteText(editor) + QStringLiteral(", 3"));
    fx.addTitle(QStringLiteral("Die Räuber"), QStringLiteral("Buchpreis"), QStringLiteral("7"));
    fx.addTitle(QStringLiteral("Woyzeck"), QStringLiteral("Buchpreis"), QStringLiteral("2"));
    fx.addTitle(QStringLiteral("Faust"), QStringLiteral("Buchpreis"), QStringLiteral("4.5"));
    // This editor sorts before the other one by its first letter. If a leading blank still counted
    // in sorting, the other editor's title would come ahead of it.
    fx.addTitle(QStringLiteral("Andorra"), QStringLiteral("Herausgeber, Buchpreis"), QStringLiteral("'Anna Amsel (Hrsg.)', 5"));
    QDir(fx.programFolder()).mkpath(QStringLiteral("rpt"));
    QVERIFY(QFile::copy(templatePath(QStringLiteral("LitHerau.rpt")), fx.programFolder() + QStringLiteral("/rpt/LitHerau.rpt")));
    // An ideographic space and an en space. Both lie outside ASCII, so trimming that knows only
    // the ordinary blank would leave them in place and split the group.
    const QString wideSpaces = QString(QChar(0x3000)) + QChar(0x2002);
    litform::onForm(fx, 3, [&](QWidget& form) {
        QCOMPARE(litform::module(form).txtDefaultFeld()->text(), QStringLiteral("Nathan"));
        click(litform::ctl<QPushButton>(form, "sftBtnMoveNext"));
        QCOMPARE(litform::module(form).txtDefaultFeld()->text(), QStringLiteral("Die Räuber"));
        typeInto(litform::ctl<DBCombo>(form, "cboHerausgeber"), QLatin1Char(' ') + editor);
        click(litform::ctl<QPushButton>(form, "sftBtnMoveNext"));
        QCOMPARE(litform::module(form).txtDefaultFeld()->text(), QStringLiteral("Woyzeck"));
        typeInto(litform::ctl<DBCombo>(form, "cboHerausgeber"), editor + wideSpaces);
        // Leaves the last edited title by going back, which has to store it just as going forward
        // does.
        click(litform::ctl<QPushButton>(form, "sftBtnMovePrev"));
    });
    QCOMPARE(fx.value(QStringLiteral("SELECT Herausgeber FROM tblLiteratur WHERE Titel = 'Die Räuber'")).toString(),
             QLatin1Char(' ') + editor);
    // The form must not tidy the value: the spaces stay in the database, and only the report
    // treats the three spellings as one.
    QCOMPARE(fx.value(QStringLiteral("SELECT Herausgeber FROM tblLiteratur WHERE Titel = 'Woyzeck'")).toString(),
             editor + wideSpaces);
    report::ReportControl& rep = ReportLaunch::MainControl();
    QStringList shown;
    rep.setPreview([&](const report::ReportDocument& doc) {
        for (const report::ReportDocument::Line& line : doc.lines()) {
            // Headings and totals as printed, a row's cells with their blanks collapsed.
            const QStringList cells = doc.cellsOf(line).filter(QRegularExpression(QStringLiteral(".")));
            // Only cells with some text are joined, so empty ones add no blanks. Headings and
            // totals are deliberately not simplified, because that would hide a blank left over in
            // the group's name.
            const QString text = line.kind == report::ReportDocument::Line::Row ? cells.join(QLatin1Char(' ')).simplified()
                                                                                 : cells.join(QLatin1Char(' '));
            if (!text.isEmpty())
                shown.append(text);
        }
    });
    litform::onForm(fx, 7, [&](QWidget& form) {
        click(litform::ctl<QRadioButton>(form, "optListeNummer_2"));
        QVERIFY(litform::ctl<QCheckBox>(form, "chkAlleHerausgeber")->isChecked());
        click(litform::ctl<QPushButton>(form, "cmdDruckVorschau"));
    });
    rep.setPreview({});
    // The three spellings add up to 7.00 + 3.00 + 2.00 = 12.00 in one group. With 4.50 and 5.00
    // from the other two groups the total is 21.50 for five titles.
    const QStringList expected{
        QStringLiteral("Herausgeber: (ohne Angabe)"),
        QStringLiteral("Faust 4,50 €"),
        QStringLiteral("Summe Preis (ohne Angabe) 4,50 €"),
        QStringLiteral("Anzahl Titel (ohne Angabe): 1"),
        QStringLiteral("Herausgeber: Anna Amsel (Hrsg.)"),
        QStringLiteral("Andorra 5,00 €"),
        QStringLiteral("Summe Preis Anna Amsel (Hrsg.) 5,00 €"),
        QStringLiteral("Anzahl Titel Anna Amsel (Hrsg.): 1"),
        QStringLiteral("Herausgeber: Lukas Däubler (Hrsg.)"),
        QStringLiteral("Die Räuber 7,00 €"),
        QStringLiteral("Nathan 3,00 €"),
        QStringLiteral("Woyzeck 2,00 €"),
        QStringLiteral("Summe Preis Lukas Däubler (Hrsg.) 12,00 €"),
        QStringLiteral("Anzahl Titel Lukas Däubler (Hrsg.): 3"),
        QStringLiteral("Summe Preis gesamt 21,50 €"),
        QStringLiteral("Anzahl Titel gesamt: 5"),
    };
    QCOMPARE(shown.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
}

// Editors stored with a U+FEFF (a zero-width no-break space, as texts
// taken from files begin with): before the name, after it, alone and three
// times. The form shows the value as stored and, edited and stored again,
// keeps it; "Liste nach Herausgebern" lists the titles of U+FEFF alone with
// those without an editor under "(ohne Angabe)", first, and those of the
// name with it before or after in the name's one group, in its place.
void TestLitReports::editorWithByteOrderMarkIsReadAsStored()
{
    LitFixture fx;
    const QString editor = QStringLiteral("Lukas Däubler (Hrsg.)");
    const QString feff(QChar(0xFEFF));
    const QString columns = QStringLiteral("Herausgeber, Buchpreis");
    // The seven titles cover the mark before the name, after it, alone and three times, next to
    // the plain name, a NULL editor and a second name.
    fx.addTitle(QStringLiteral("Nathan"), columns, db::sql::QuoteText(feff + editor) + QStringLiteral(", 3"));
    fx.addTitle(QStringLiteral("Die Räuber"), columns, db::sql::QuoteText(editor + feff) + QStringLiteral(", 7"));
    fx.addTitle(QStringLiteral("Woyzeck"), columns, db::sql::QuoteText(feff) + QStringLiteral(", 2"));
    fx.addTitle(QStringLiteral("Faust"), columns, db::sql::QuoteText(feff + feff + feff) + QStringLiteral(", 4.5"));
    fx.addTitle(QStringLiteral("Andorra"), columns, db::sql::QuoteText(editor) + QStringLiteral(", 5"));
    fx.addTitle(QStringLiteral("Baal"), QStringLiteral("Buchpreis"), QStringLiteral("1"));
    // This name sorts after the other, but U+FEFF has a higher code than any Latin letter. A name
    // sorted with the mark still in front would land behind this group.
    fx.addTitle(QStringLiteral("Emilia Galotti"), columns, QStringLiteral("'Zora Zeisig (Hrsg.)', 8"));
    QDir(fx.programFolder()).mkpath(QStringLiteral("rpt"));
    QVERIFY(QFile::copy(templatePath(QStringLiteral("LitHerau.rpt")), fx.programFolder() + QStringLiteral("/rpt/LitHerau.rpt")));
    litform::onForm(fx, 3, [&](QWidget& form) {
        QCOMPARE(litform::module(form).txtDefaultFeld()->text(), QStringLiteral("Nathan"));
        auto* combo = litform::ctl<DBCombo>(form, "cboHerausgeber");
        // Read through Text() before any edit, to show that the mark already survives loading.
        QCOMPARE(combo->Text(), feff + editor);
        // A letter typed at the end and taken back: the field is stored again.
        click(combo);
        // The cursor goes to the end so that the backspace takes away the typed letter and leaves
        // the mark at the start alone.
        pressKey(combo, Qt::Key_End);
        QTest::keyClicks(combo, QStringLiteral("x"));
        pressKey(combo, Qt::Key_Backspace);
        click(litform::ctl<QPushButton>(form, "sftBtnMoveNext"));
        QCOMPARE(litform::module(form).txtDefaultFeld()->text(), QStringLiteral("Die Räuber"));
        QCOMPARE(litform::ctl<DBCombo>(form, "cboHerausgeber")->Text(), editor + feff);
    });
    // Compared as hex digits because the mark is invisible in text: in UTF-8 it is the bytes EF BB
    // BF at the start. SQLite's hex() gives capital letters, hence toUpper().
    QCOMPARE(fx.value(QStringLiteral("SELECT hex(Herausgeber) FROM tblLiteratur WHERE Titel = 'Nathan'")).toString(),
             QString::fromLatin1((feff + editor).toUtf8().toHex().toUpper()));
    report::ReportControl& rep = ReportLaunch::MainControl();
    QStringList shown;
    rep.setPreview([&](const report::ReportDocument& doc) {
        for (const report::ReportDocument::Line& line : doc.lines()) {
            // Headings and totals as printed, a row's cells with their blanks collapsed.
            const QStringList cells = doc.cellsOf(line).filter(QRegularExpression(QStringLiteral(".")));
            // QString::simplified() does not count U+FEFF as white space, so a mark left in a row
            // or a heading would still make the comparison fail.
            const QString text = line.kind == report::ReportDocument::Line::Row ? cells.join(QLatin1Char(' ')).simplified()
                                                                                 : cells.join(QLatin1Char(' '));
            if (!text.isEmpty())
                shown.append(text);
        }
    });
    litform::onForm(fx, 7, [&](QWidget& form) {
        click(litform::ctl<QRadioButton>(form, "optListeNummer_2"));
        QVERIFY(litform::ctl<QCheckBox>(form, "chkAlleHerausgeber")->isChecked());
        click(litform::ctl<QPushButton>(form, "cmdDruckVorschau"));
    });
    // Takes the callback off the control while the list it refers to still exists.
    rep.setPreview({});
    // The group without an editor joins NULL, one mark and three marks: 1.00 + 4.50 + 2.00 = 7.50.
    // The name's group has 5.00 + 7.00 + 3.00 = 15.00, and with the last 8.00 the total is 30.50
    // for seven titles.
    const QStringList expected{
        QStringLiteral("Herausgeber: (ohne Angabe)"),
        QStringLiteral("Baal 1,00 €"),
        QStringLiteral("Faust 4,50 €"),
        QStringLiteral("Woyzeck 2,00 €"),
        QStringLiteral("Summe Preis (ohne Angabe) 7,50 €"),
        QStringLiteral("Anzahl Titel (ohne Angabe): 3"),
        QStringLiteral("Herausgeber: Lukas Däubler (Hrsg.)"),
        QStringLiteral("Andorra 5,00 €"),
        QStringLiteral("Die Räuber 7,00 €"),
        QStringLiteral("Nathan 3,00 €"),
        QStringLiteral("Summe Preis Lukas Däubler (Hrsg.) 15,00 €"),
        QStringLiteral("Anzahl Titel Lukas Däubler (Hrsg.): 3"),
        QStringLiteral("Herausgeber: Zora Zeisig (Hrsg.)"),
        QStringLiteral("Emilia Galotti 8,00 €"),
        QStringLiteral("Summe Preis Zora Zeisig (Hrsg.) 8,00 €"),
        QStringLiteral("Anzahl Titel Zora Zeisig (Hrsg.): 1"),
        QStringLiteral("Summe Preis gesamt 30,50 €"),
        QStringLiteral("Anzahl Titel gesamt: 7"),
    };
    QCOMPARE(shown.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
}
