/*
 * Runs a report control against a small fixture database and checks what comes out: the bytes of
 * an exported file, an error number, the preview window's labels and page image, or a call to the
 * mail handler. Settings go into the control first and setAction(1) then runs it. Failures arrive
 * as an AppError and stay readable on the control. Tests that open windows register their form
 * handlers, message box answers and file choices beforehand, because these are used while the run
 * is still going on. The later tests reach the same control through ReportLaunch, and check the
 * file type dialog, the template paths and the print support by direct calls.
 */
#include "Suites.h"

#include "ProcessorClock.h"
#include "ReportFixture.h"
#include "TestFixture.h"
#include "platform/AppError.h"
#include "platform/Printers.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportPreview.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Msg.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"
#include "services/dialogs/frmSelectPrintFileType.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace report;

namespace {

// The result of open is not looked at: a file that cannot be opened reads as empty, so a check for
// its first bytes fails in the calling test.
QByteArray readPrintFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A control pointed at the fixture's database and grouped list.
ReportControl controlFor(const ReportFixture& f)
{
    // The destination is left at the control's default, which opens the preview window. Tests that
    // want a file, mail or the printer set it themselves.
    ReportControl rep;
    rep.setDataFiles(0, f.dbPath());
    rep.setReportFileName(f.writeTemplate(QStringLiteral("KassAlle.rpt"), GroupedListTemplate()));
    return rep;
}

// PATH holding only a folder with a stand-in mail handler, or only an empty folder.
class MailPath {
public:
    // The old PATH is taken in the initialiser list, before the body replaces it, so the
    // destructor can put it back. The change holds for the whole process while the object lives.
    explicit MailPath(bool withHandler) : m_old(qgetenv("PATH"))
    {
        if (withHandler) {
            QFile script(m_dir.filePath(QStringLiteral("xdg-email")));
            script.open(QIODevice::WriteOnly);
            script.write("#!/bin/sh\nexit 0\n");
            script.close();
            // A search of PATH for a program passes over files that may not be executed, so the
            // script needs the owner's execute right.
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", m_dir.path().toLocal8Bit());
    }
    // The body runs before the members are destroyed, so PATH no longer names the temporary folder
    // when m_dir removes it.
    ~MailPath() { qputenv("PATH", m_old); }
    QString handler() const { return m_dir.filePath(QStringLiteral("xdg-email")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

// Gives the number of the AppError a run throws, or 0 when it throws none. Exceptions of other
// types pass through to the test.
int errorOf(ReportControl& rep)
{
    try {
        rep.setAction(1);
        return 0;
    } catch (const AppError& e) {
        return e.number();
    }
}

} // namespace

// Each row pairs a file type's number with the first bytes its file must have. Only the beginning
// is compared, so the text row can stop at "Druckdatum: ", before a date that changes from day to
// day.
void TestControl::writesEachFileType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("start");
    // The record format has no caption line and no separators: the date's ten characters are
    // followed directly by the next field.
    QTest::newRow("0 record format") << 0 << QByteArray("01.01.2001Brot ");
    QTest::newRow("1 tab separated") << 1 << QByteArray("Datum\tBetreff\tBetrag\r\n");
    QTest::newRow("2 text") << 2 << QByteArray("Belege nach Konten\r\nDruckdatum: ");
    // The amount "-12,50 €" holds the separator itself and must therefore be quoted. In the next
    // row the separator is a semicolon and the same amount stands bare. The bytes e2 82 ac are the
    // euro sign in UTF-8.
    QTest::newRow("4 comma separated") << 4 << QByteArray("Datum,Betreff,Betrag\r\n01.01.2001,Brot,\"-12,50 \xe2\x82\xac\"\r\n");
    QTest::newRow("5 character separated") << 5 << QByteArray("Datum;Betreff;Betrag\r\n01.01.2001;Brot;-12,50 \xe2\x82\xac\r\n");
    QTest::newRow("6 tab separated text") << 6 << QByteArray("Datum\tBetreff\tBetrag\r\n");
    QTest::newRow("3 data interchange") << 3 << QByteArray("TABLE\r\n0,1\r\n\"Belege nach Konten\"\r\n");
    QTest::newRow("7 report document as PDF") << 7 << QByteArray("%PDF");
    // Spreadsheet and word-processor files are zip archives here, which begin with "PK". Of the
    // ranges 8 to 14 and 16 to 18 just the first and last numbers are run.
    QTest::newRow("8 first spreadsheet type") << 8 << QByteArray("PK");
    QTest::newRow("14 last spreadsheet type") << 14 << QByteArray("PK");
    QTest::newRow("15 rich text") << 15 << QByteArray("{\\rtf1\\ansi");
    QTest::newRow("16 first word-processor type") << 16 << QByteArray("PK");
    QTest::newRow("18 last word-processor type") << 18 << QByteArray("PK");
}

void TestControl::writesEachFileType()
{
    QFETCH(int, type);
    QFETCH(QByteArray, start);
    ReportFixture f;
    ReportControl rep = controlFor(f);
    rep.setDestination(ReportControl::ToFile);
    rep.setPrintFileType(type);
    // The name is given without a suffix. The file is later read under the name the control itself
    // reports, so the check does not depend on what the run makes of the name.
    rep.setPrintFileName(f.dir.path() + QStringLiteral("/export"));
    rep.setSelectionFormula(QStringLiteral("{qryBelegRep.Konto}='Bar'"));
    rep.setAction(1);
    // On failure the first 80 bytes of the file are printed, enough to see which format was
    // written instead.
    QVERIFY2(readPrintFile(rep.PrintFileName()).startsWith(start), readPrintFile(rep.PrintFileName()).left(80).constData());
    QCOMPARE(rep.LastErrorNumber(), 0);
    // What was set can be read back after the run.
    QCOMPARE(rep.SelectionFormula(), QStringLiteral("{qryBelegRep.Konto}='Bar'"));
    QCOMPARE(rep.DataFiles(0), f.dbPath());
}

// Each row names one way to spoil a run, the error number it must give and a part of its message.
void TestControl::errors_data()
{
    QTest::addColumn<QString>("case_");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("template missing") << "missing" << 20504 << QStringLiteral("wurde nicht gefunden");
    QTest::newRow("template invalid") << "invalid" << 20507 << QStringLiteral("ist ungültig");
    QTest::newRow("formula refused") << "formula" << 20515 << QStringLiteral("Die Auswahlformel ist ungültig");
    QTest::newRow("no database") << "nodb" << 20599 << QStringLiteral("keine Datenbank angegeben");
    // An empty text is contained in every message, so this row checks the number alone.
    QTest::newRow("database file missing") << "dbgone" << 3024 << QString();
    QTest::newRow("no such file type") << "type19" << 20599 << QStringLiteral("Das Dateiformat 19 gibt es nicht.");
    QTest::newRow("file without name") << "noname" << 20599 << QStringLiteral("keine Zieldatei");
    QTest::newRow("mail without a mail handler") << "mail" << 20599 << QStringLiteral("kein E-Mail-Programm eingerichtet");
    QTest::newRow("printer (real, none defined)") << "printer" << 20526
                                                  << QStringLiteral("Sie haben noch keinen Standard-Drucker definiert.");
}

void TestControl::errors()
{
    QFETCH(QString, case_);
    QFETCH(int, number);
    QFETCH(QString, text);
    ReportFixture f;
    // The control starts out complete, with database, template, destination and file name. Each
    // case below then changes one setting, so the error can be traced to that setting.
    ReportControl rep = controlFor(f);
    rep.setDestination(ReportControl::ToFile);
    rep.setPrintFileName(f.dir.path() + QStringLiteral("/x"));
    // The less obvious cases: "invalid" writes a template whose title is a number instead of a
    // text, "formula" asks for a month 13, and "noname" gives a file name of blanks, which must
    // count as no name.
    if (case_ == QLatin1String("missing"))
        rep.setReportFileName(f.dir.path() + QStringLiteral("/rpt/Fehlt.rpt"));
    else if (case_ == QLatin1String("invalid"))
        rep.setReportFileName(f.writeTemplate(QStringLiteral("Kaputt.rpt"), "{\"title\": 1}"));
    else if (case_ == QLatin1String("formula"))
        rep.setSelectionFormula(QStringLiteral("{qryBelegRep.Belegdatum} >= Date (2001,13,1)"));
    else if (case_ == QLatin1String("nodb"))
        rep.setDataFiles(0, QString());
    else if (case_ == QLatin1String("dbgone"))
        rep.setDataFiles(0, f.dir.path() + QStringLiteral("/weg.mdb"));
    else if (case_ == QLatin1String("type19"))
        rep.setPrintFileType(19);
    else if (case_ == QLatin1String("noname"))
        rep.setPrintFileName(QStringLiteral("  "));
    else if (case_ == QLatin1String("mail"))
        rep.setDestination(ReportControl::ToMail);
    else if (case_ == QLatin1String("printer")) {
        // The expected error exists only where no default printer is defined, and on other
        // machines the run would go to a real printer.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        rep.setDestination(ReportControl::ToPrinter);
    }
    // With an empty folder as PATH the mail case finds no handler, even on a machine that has one
    // installed. It applies to the other cases too, which do not need one.
    MailPath noHandler(false);
    QCOMPARE(errorOf(rep), number);
    // The number is reported twice, by the exception and by the control afterwards, and both must
    // agree.
    QCOMPARE(rep.LastErrorNumber(), number);
    QVERIFY2(rep.LastErrorString().contains(text), qPrintable(rep.LastErrorString()));
    // A failed run must not leave a file behind under the chosen name.
    QVERIFY(!QFile::exists(f.dir.path() + QStringLiteral("/x")));
    // Another action value runs nothing and keeps the last error.
    rep.setAction(0);
    QCOMPARE(rep.LastErrorNumber(), number);
}

void TestControl::previewPagesAndZooms()
{
    TestFixture fx;
    ReportFixture f;
    ReportControl rep = controlFor(f);
    // Long enough for two pages.
    for (int i = 0; i < 80; ++i)
        f.db.Execute(QStringLiteral("INSERT INTO tblBelegRep (Konto, Betrag, Belegdatum) VALUES ('Bar', 1, '2003-01-01')"));
    // Set inside the handler and checked after the run. Without it the test would pass with none
    // of its window checks made if the preview never opened.
    bool seen = false;
    fx.dialogs().handleForm(QStringLiteral("frmReportPreview"), [&](QWidget& form) {
        seen = true;
        auto* page = findControl<QLabel>(&form, "lblPage");
        auto* image = findControl<QLabel>(&form, "imgPage");
        QCOMPARE(form.windowTitle(), QStringLiteral("Vorschau - Belege nach Konten"));
        QCOMPARE(page->text(), QStringLiteral("Seite 1 von 2"));
        QVERIFY(!findControl<QPushButton>(&form, "cmdPrevious")->isEnabled());
        // The width at 100 % is kept as the measure for the zoom check further down.
        const int width = image->pixmap().width();
        click(findControl<QPushButton>(&form, "cmdNext"));
        QCOMPARE(page->text(), QStringLiteral("Seite 2 von 2"));
        QVERIFY(!findControl<QPushButton>(&form, "cmdNext")->isEnabled());
        // The key goes to the form, not to a button, so this covers paging by keyboard as well as
        // by click.
        pressKey(&form, Qt::Key_PageUp);
        QCOMPARE(page->text(), QStringLiteral("Seite 1 von 2"));
        auto* zoom = findControl<QComboBox>(&form, "cboZoom");
        QCOMPARE(zoom->currentText(), QStringLiteral("100 %"));
        // Two steps down the list lead from 100 % to 200 %, so one step lies between them. At 200
        // % the page image must be exactly twice as wide as before.
        pressKey(zoom, Qt::Key_Down);
        pressKey(zoom, Qt::Key_Down);
        QCOMPARE(zoom->currentText(), QStringLiteral("200 %"));
        QCOMPARE(image->pixmap().width(), width * 2);
        click(findControl<QPushButton>(&form, "cmdLast"));
        QCOMPARE(page->text(), QStringLiteral("Seite 2 von 2"));
        pressKey(&form, Qt::Key_Escape);
    });
    rep.setAction(1);
    QVERIFY(seen);
}

// A report longer than the preview counts in one step: its first page is
// shown before the pages are counted and says so ("Seite 1 von …"); the
// count then goes on while the window waits, and the page and its label
// say the whole report's count. The page shown is the whole report's page.
// (More values than the rows keep in one block of their store.)
void TestControl::previewShowsFirstPageBeforeCounting()
{
    TestFixture fx;
    ReportFixture f;
    ReportControl rep = controlFor(f);
    // The recursive query counts i from 1 to 20000 and makes one row of each number: three
    // accounts in turn, rising amounts and 900 different days. For i = 901 that is "Konto 1", 9.01
    // and 2003-01-02. Dividing by 100.0 rather than 100 keeps the cents, as SQLite would otherwise
    // divide whole numbers.
    f.db.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                                "INSERT INTO tblBelegRep (Konto, Betrag, Belegdatum) SELECT 'Konto ' || (i % 3), "
                                "i / 100.0, date('2003-01-01', '+' || (i % 900) || ' days') FROM n"));
    // The whole report is prepared once up front, outside the preview, to give the page count and
    // the finished first page that the window is compared with.
    const ReportDocument whole = rep.Prepare();
    const int pages = whole.pageCount();
    // Makes sure the data is long enough for the preview to show its first page before the count
    // is done.
    QVERIFY(pages > 50);
    const QImage wholeFirst = whole.pageImage(0, 1.0);
    bool seen = false;
    fx.dialogs().handleForm(QStringLiteral("frmReportPreview"), [&](QWidget& form) {
        seen = true;
        auto* page = findControl<QLabel>(&form, "lblPage");
        auto* image = findControl<QLabel>(&form, "imgPage");
        QCOMPARE(page->text(), QStringLiteral("Seite 1 von …"));
        // Paging on must be possible while the count is still unknown.
        QVERIFY(findControl<QPushButton>(&form, "cmdNext")->isEnabled());
        // QImage treats images of different pixel formats as unequal, so the pixmap's image is
        // brought to one fixed format before comparing.
        const QImage before = image->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(before.size(), wholeFirst.size());
        // The same page but for the count in its header's right half.
        const int header = before.height() / 10;
        // Below the top tenth the two pages must match pixel for pixel. The next check does the
        // same for the left half of that top strip.
        QCOMPARE(before.copy(0, header, before.width(), before.height() - header),
                 wholeFirst.copy(0, header, before.width(), before.height() - header));
        QCOMPARE(before.copy(0, 0, before.width() / 2, header), wholeFirst.copy(0, 0, before.width() / 2, header));
        // Everything outside the right half of the top strip was found equal, so this difference
        // can only lie there, where the page prints its count.
        QVERIFY(before != wholeFirst);
        const QString counted = QStringLiteral("Seite 1 von %1").arg(pages);
        // The counting goes on in the event loop, so events must be let through until the label
        // changes.
        ProcessEventsUntil([&] { return page->text() == counted; });
        QCOMPARE(page->text(), counted);
        // Once the count is known the page is drawn again, and now the header matches too.
        QCOMPARE(image->pixmap().toImage().convertToFormat(QImage::Format_RGB32), wholeFirst);
        click(findControl<QPushButton>(&form, "cmdLast"));
        // QString::arg fills both places marked %1 with the same number, so on the last page the
        // label names it twice.
        QCOMPARE(page->text(), QStringLiteral("Seite %1 von %1").arg(pages));
        QVERIFY(!findControl<QPushButton>(&form, "cmdNext")->isEnabled());
        // The label shows its whole text.
        QVERIFY2(page->fontMetrics().horizontalAdvance(page->text()) <= page->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 in %2 dots").arg(page->text()).arg(page->contentsRect().width())));
        pressKey(&form, Qt::Key_Escape);
    });
    rep.setAction(1);
    QVERIFY(seen);
}

// A count of four digits shows whole in the page label ("Seite 1155 von
// 1155"), the commands beside it placed again.
void TestControl::previewShowsALongCountWhole()
{
    TestFixture fx;
    ReportFixture f;
    ReportControl rep = controlFor(f);
    // The same kind of rows as in the test before, but 60000 of them, to bring the page count to
    // four digits.
    f.db.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
                                "INSERT INTO tblBelegRep (Konto, Betrag, Belegdatum) SELECT 'Konto ' || (i % 3), "
                                "i / 100.0, date('2003-01-01', '+' || (i % 900) || ' days') FROM n"));
    bool seen = false;
    fx.dialogs().handleForm(QStringLiteral("frmReportPreview"), [&](QWidget& form) {
        seen = true;
        auto* page = findControl<QLabel>(&form, "lblPage");
        // The label ends in "…" while the count is unknown, so its disappearance marks the end of
        // the counting.
        ProcessEventsUntil([&] { return !page->text().endsWith(QStringLiteral("…")); });
        click(findControl<QPushButton>(&form, "cmdLast"));
        // "Seite 1000 von 1000" has 19 characters and "Seite 999 von 999" has 17, so the length
        // shows that the last page's number has at least four digits.
        QVERIFY2(page->text().size() >= QStringLiteral("Seite 1000 von 1000").size(), qPrintable(page->text()));
        QVERIFY2(page->fontMetrics().horizontalAdvance(page->text()) <= page->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 in %2 dots").arg(page->text()).arg(page->contentsRect().width())));
        // A label made wide enough for the text must still end to the left of the next button,
        // otherwise the two would overlap.
        QVERIFY(page->geometry().right() < findControl<QPushButton>(&form, "cmdNext")->geometry().left());
        pressKey(&form, Qt::Key_Escape);
    });
    rep.setAction(1);
    QVERIFY(seen);
}

void TestControl::previewSavesAsFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("no suffix: the filter's type, suffix added") << QStringLiteral("bericht") << QByteArray("%PDF");
    QTest::newRow("typed suffix decides") << QStringLiteral("bericht.csv") << QByteArray("Datum,Betreff,Betrag\r\n");
    QTest::newRow("unknown suffix kept, filter's suffix added") << QStringLiteral("bericht.v2") << QByteArray("%PDF");
}

void TestControl::previewSavesAsFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    TestFixture fx;
    ReportFixture f;
    ReportControl rep = controlFor(f);
    const QString chosen = f.dir.path() + QLatin1Char('/') + name;
    fx.dialogs().handleForm(QStringLiteral("frmReportPreview"), [&](QWidget& form) {
        click(findControl<QPushButton>(&form, "cmdSave"));
        click(findControl<QPushButton>(&form, "cmdClose"));
    });
    // The file choice is laid ready before the run, because the click on cmdSave asks for it while
    // the form's handler is still at work.
    fx.dialogs().chooseFile(chosen);
    rep.setAction(1);
    // The expected names are "bericht.pdf", "bericht.csv" and "bericht.v2.pdf": a suffix that
    // names no file type counts as part of the name.
    const QString written = name.endsWith(QLatin1String(".csv")) ? chosen : chosen + QStringLiteral(".pdf");
    QVERIFY2(readPrintFile(written).startsWith(start), qPrintable(written));
}

// The refused text is the caller's own wording for a formula the report does not accept. Where it
// is empty, the engine's message is shown instead.
void TestControl::launchShowsHintAndAnswersErrors_data()
{
    QTest::addColumn<QString>("templateFile");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("refusedText");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("message");
    // The blank after the template's name is intended: the launch must drop it, and the test
    // compares with the trimmed name.
    QTest::newRow("runs to the preview") << QStringLiteral("KassAlle.rpt ") << QStringLiteral("{qryBelegRep.Konto}='Bar'")
                                         << QString() << 0 << QString();
    QTest::newRow("formula refused, module's text")
        << QStringLiteral("KassAlle.rpt") << QStringLiteral("{qryBelegRep.Datum} >= Date (2001,1,1)")
        << QStringLiteral("Dieser Bericht kann nicht auf Datumswerte gefiltert werden.") << 20515
        << QStringLiteral("Dieser Bericht kann nicht auf Datumswerte gefiltert werden.");
    // The formula has 22 characters with its last blank, so the missing value is reported at
    // position 23, just past the end.
    QTest::newRow("formula refused, engine's text")
        << QStringLiteral("KassAlle.rpt") << QStringLiteral("{qryBelegRep.Konto} = ") << QString() << 20515
        << QStringLiteral("Die Auswahlformel ist ungültig: Wert oder Feld erwartet statt Ende der Formel (Stelle 23).");
    // The %1 stands for the fixture's folder, which is known only when the test runs and is filled
    // in there.
    QTest::newRow("template missing") << QStringLiteral("Fehlt.rpt") << QString() << QString() << 20504
                                      << QStringLiteral("Die Berichtsvorlage „%1/rpt/Fehlt.rpt“ wurde nicht gefunden.");
}

void TestControl::launchShowsHintAndAnswersErrors()
{
    QFETCH(QString, templateFile);
    QFETCH(QString, formula);
    QFETCH(QString, refusedText);
    QFETCH(int, number);
    QFETCH(QString, message);
    TestFixture fx;
    ReportFixture f;
    f.writeTemplate(QStringLiteral("KassAlle.rpt"), GroupedListTemplate());
    ReportControl rep;
    rep.setDataFiles(0, f.dbPath());
    // Leftovers as if from an earlier report. The launch has to replace both, which the checks
    // after it confirm, also for a row whose formula is empty.
    rep.setReportFileName(QStringLiteral("alt.rpt"));
    rep.setSelectionFormula(QStringLiteral("{alt.Feld} = 1"));
    fx.dialogs().handleForm(QStringLiteral("frmDruckHinweis"), [](QWidget& form) {
        click(findControl<QPushButton>(&form, "cmdOK"));
    });
    // A run that succeeds ends in the preview, which Escape closes, and one that fails ends in a
    // message box. Just the one that is expected gets an answer.
    if (number == 0)
        fx.dialogs().handleForm(QStringLiteral("frmReportPreview"), [](QWidget& form) { pressKey(&form, Qt::Key_Escape); });
    else
        fx.dialogs().answerMsgBox(Msg::OK);
    QCOMPARE(ReportLaunch::Launch(rep, f.dir.path() + QLatin1Char('/'), {templateFile, formula, refusedText}), number);
    QCOMPARE(rep.ReportFileName(), f.dir.path() + QStringLiteral("/rpt/") + templateFile.trimmed());
    QCOMPARE(rep.SelectionFormula(), formula);
    // The launch also leaves the error number in this global, with 0 after a success.
    QCOMPARE(basConstants::giLastErrNumber, number);
    if (number != 0) {
        // Only the message with a place marker is filled in, since QString::arg warns when it
        // finds none.
        QCOMPARE(fx.dialogs().shown().last().text, message.contains(QLatin1String("%1")) ? message.arg(f.dir.path()) : message);
        QCOMPARE(fx.dialogs().shown().last().icon, Msg::Information);
    }
}

void TestControl::launchWithoutHint()
{
    TestFixture fx;
    ReportFixture f;
    f.writeTemplate(QStringLiteral("KassAlle.rpt"), GroupedListTemplate());
    // This stored setting turns the hint window off. No handler is registered for it, and the
    // check that no dialog was shown proves the setting was read.
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"), QStringLiteral("DoNotShowPrintHintHint"),
                          QStringLiteral("1"));
    // The program database serves when no data file was set.
    basConstants::gsDBPath = f.dbPath();
    // MainControl hands out a reference to a control that lives on after the test, so what is set
    // here stays set until the last line.
    ReportControl& rep = ReportLaunch::MainControl();
    rep.setDestination(ReportControl::ToFile);
    rep.setPrintFileType(ReportControl::CommaSeparated);
    rep.setPrintFileName(f.dir.path() + QStringLiteral("/liste.csv"));
    // The folder is passed without a closing slash here and with one in the test before, and both
    // must lead to the template.
    QCOMPARE(ReportLaunch::Launch(rep, f.dir.path(), {QStringLiteral("KassAlle.rpt"), QString(), QString()}), 0);
    QVERIFY(fx.dialogs().shown().isEmpty());
    QCOMPARE(rep.DataFiles(0), f.dbPath());
    // No formula narrows the list, so the file has six line ends: the caption line and five lines
    // after it.
    QCOMPARE(QString::fromUtf8(readPrintFile(rep.PrintFileName())).count(QStringLiteral("\r\n")), 6);
    // Resets the shared control, so that later users of it do not inherit the file destination and
    // name.
    rep = ReportControl();
}

// The answer is the chosen option's number, or -1 when the dialog is left with Escape, even after
// an option was clicked.
void TestControl::fileTypeDialog_data()
{
    QTest::addColumn<QString>("choose");   // caption to click first, "" for none
    QTest::addColumn<Qt::Key>("key");      // then this key on the dialog
    QTest::addColumn<int>("answer");
    QTest::newRow("Enter at once") << QString() << Qt::Key_Return << 2;
    QTest::newRow("Esc") << QString() << Qt::Key_Escape << -1;
    QTest::newRow("WordPerfect") << QStringLiteral("WordPerfect (als .odt)") << Qt::Key_Return << 18;
    QTest::newRow("chosen, then Esc") << QStringLiteral("Comma Separated Values (CSV)") << Qt::Key_Escape << -1;
    QTest::newRow("the report document") << QStringLiteral("PDF-Dokument (.pdf)") << Qt::Key_Return << 7;
}

void TestControl::fileTypeDialog()
{
    QFETCH(QString, choose);
    QFETCH(Qt::Key, key);
    QFETCH(int, answer);
    TestFixture fx;
    // The first round plays the row's choice and key. The second presses Enter at once and must
    // give 2, which shows that nothing is remembered between openings.
    for (int round = 0; round < 2; ++round) {
        // The second opening starts afresh with format 2, whatever the first chose.
        fx.dialogs().handleForm(QStringLiteral("frmSelectPrintFileType"), [&](QWidget& form) {
            QCOMPARE(form.windowTitle(), QStringLiteral("Datei-Exportformat"));
            const QList<QRadioButton*> options = form.findChildren<QRadioButton*>();
            // Nineteen options match the file types 0 to 18, and 19 is the first number the
            // control refuses.
            QCOMPARE(options.size(), 19);
            QVERIFY(findControl<QRadioButton>(&form, "optPrintFileType_2")->isChecked());
            if (round == 0 && !choose.isEmpty()) {
                // The caption's position in the list is also the number in its radio button's
                // name, so "WordPerfect (als .odt)" at 18 leads to optPrintFileType_18.
                const int index = frmSelectPrintFileType::Captions().indexOf(choose);
                click(findControl<QRadioButton>(&form, QStringLiteral("optPrintFileType_%1").arg(index)));
            }
            pressKey(&form, round == 0 ? key : Qt::Key_Return);
        });
        QCOMPARE(frmSelectPrintFileType::Choose(), round == 0 ? answer : 2);
    }
}

void TestControl::previewMails_data()
{
    QTest::addColumn<bool>("handler");
    QTest::newRow("mail handler gets the PDF attached") << true;
    QTest::newRow("no mail handler: the user is told where the file is") << false;
}

void TestControl::previewMails()
{
    QFETCH(bool, handler);
    TestFixture fx;
    ReportFixture f;
    ReportControl rep = controlFor(f);
    // Must stand before the run and live until its end, as the handler is looked for when cmdMail
    // is clicked.
    MailPath path(handler);
    fx.dialogs().handleForm(QStringLiteral("frmReportPreview"), [&](QWidget& form) {
        click(findControl<QPushButton>(&form, "cmdMail"));
        click(findControl<QPushButton>(&form, "cmdClose"));
    });
    if (!handler)
        fx.dialogs().answerMsgBox(Msg::OK);
    rep.setAction(1);
    // The mailed file is named after the report's title and lies in the system's temporary folder,
    // outside the fixture's own. It therefore has to be removed by hand at the end of the test.
    const QString file = QDir::tempPath() + QStringLiteral("/velunda-berichte/Belege nach Konten.pdf");
    QVERIFY(readPrintFile(file).startsWith("%PDF"));
    if (handler) {
        QCOMPARE(fx.shell().calls.size(), 1);
        QCOMPARE(fx.shell().calls.at(0).target, path.handler());
        QCOMPARE(fx.shell().calls.at(0).arguments,
                 (QStringList{QStringLiteral("--subject"), QStringLiteral("Belege nach Konten"), QStringLiteral("--attach"), file}));
    } else {
        QVERIFY(fx.shell().calls.isEmpty());
        QCOMPARE(fx.dialogs().shown().last().text,
                 QStringLiteral("Auf diesem Rechner ist kein E-Mail-Programm eingerichtet. Der Bericht wurde als „%1“ "
                                "gespeichert; Sie können diese Datei selbst an eine E-Mail anhängen.").arg(file));
    }
    QFile::remove(file);
}

void TestControl::previewPrintWithoutPrinter()
{
    // A default printer would take the run past the message this test waits for.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this machine has a default printer");
    TestFixture fx;
    ReportFixture f;
    ReportControl rep = controlFor(f);
    fx.dialogs().handleForm(QStringLiteral("frmReportPreview"), [](QWidget& form) {
        click(findControl<QPushButton>(&form, "cmdPrint"));
        click(findControl<QPushButton>(&form, "cmdClose"));
    });
    fx.dialogs().answerMsgBox(Msg::OK);
    rep.setAction(1);
    QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Sie haben noch keinen Standard-Drucker definiert."));
    // The message box carries the preview window's title, since the preview raised it.
    QCOMPARE(fx.dialogs().shown().last().title, QStringLiteral("Vorschau - Belege nach Konten"));
}

void TestControl::templatePath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("plain name") << QStringLiteral("/p") << QStringLiteral("KassAlle.rpt") << QStringLiteral("/p/rpt/KassAlle.rpt");
    // The row also gives the folder with a closing slash, which must not be doubled in the path.
    QTest::newRow("trailing blanks dropped") << QStringLiteral("/p/") << QStringLiteral("tclialar.rpt  ")
                                             << QStringLiteral("/p/rpt/tclialar.rpt");
    // Backslashes become slashes, and an "rpt" folder already in the name is not added a second
    // time.
    QTest::newRow("with the folder, backslashes") << QStringLiteral("/p") << QStringLiteral("\\rpt\\Rez_Alle.rpt")
                                                  << QStringLiteral("/p/rpt/Rez_Alle.rpt");
    QTest::newRow("case kept") << QStringLiteral("/p") << QStringLiteral("kass_chart.rpt") << QStringLiteral("/p/rpt/kass_chart.rpt");
}

void TestControl::templatePath()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(ReportLaunch::TemplatePath(folder, name), path);
}

// Print support is a library of its own, loaded on the first call: it
// answers as Qt's printing does and makes the print dialog for a printer.
void TestControl::printSupportIsReachedWhenFirstUsed()
{
    // Both sides ask the machine the test runs on, so the comparison holds with and without a
    // printer.
    QCOMPARE(printers::HasDefaultPrinter(), !QPrinterInfo::defaultPrinter().isNull());
    // Without a default printer the result is null, so the checks on the printer itself are made
    // only where there is one.
    const std::unique_ptr<QPagedPaintDevice> chosen = printers::DefaultPrinter(QStringLiteral("Belegliste"), true);
    QCOMPARE(chosen != nullptr, printers::HasDefaultPrinter());
    if (chosen) {
        // QPagedPaintDevice is not a QObject, so the printer is recognised with dynamic_cast,
        // while the dialog below can use qobject_cast.
        auto* printer = dynamic_cast<QPrinter*>(chosen.get());
        QVERIFY(printer);
        QCOMPARE(printer->docName(), QStringLiteral("Belegliste"));
        QVERIFY(printer->fullPage());
    }
    // A printer object set to write PDF needs no printer on the machine, so the dialog can be made
    // anywhere.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    // The owner is declared before the dialog and so is destroyed after it. In the other order the
    // owner would delete its child first and the unique_ptr would delete it again.
    QWidget owner;
    std::unique_ptr<QDialog> dialog(printers::NewPrintDialog(pdf, &owner));
    auto* printDialog = qobject_cast<QPrintDialog*>(dialog.get());
    QVERIFY(printDialog);
    // The dialog must work on the very printer it was given, so that the user's choices reach the
    // caller's object.
    QCOMPARE(printDialog->printer(), &pdf);
    QCOMPARE(dialog->parentWidget(), &owner);
    // The dialog is only made here, and showing it is left to the caller.
    QVERIFY(!dialog->isVisible());
}
