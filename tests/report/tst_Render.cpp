/*
 * Builds report documents from templates and rows, then checks their pages, charts, column widths
 * and exported files against expected results. A template is parsed from inline JSON or loaded
 * from the data directory; rows come from LoadRows over a database or from handRows with values
 * written here; a ReportDocument joins the two with the fixed print date kPrinted. The document is
 * then asked directly, or written to a file that is read back as text, zip members or records and
 * compared. Each slot ending in _data fills Qt Test's table for the slot of the same name, which
 * runs once per table row and takes its values with QFETCH. The slots share constants and helpers
 * but no changing state, so none depends on another having run.
 */
#include "Suites.h"

#include "BoundedChild.h"
#include "ProgramDatabase.h"
#include "ReadBack.h"
#include "ReportFixture.h"
#include "TextRecorder.h"
#include "ZipMember.h"
#include "platform/AppError.h"
#include "platform/report/ExactSum.h"
#include "platform/report/ReportDocument.h"
#include "platform/db/Sql.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/TextMeasure.h"

#include <QDate>
#include <QFile>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include "platform/vb/Vb.h"

using namespace report;

namespace {

// Splits text written as delimited lines (quotes around fields that need them).
QList<QStringList> parseDelimited(const QString& text, QChar sep)
{
    // A small state machine over the characters: quoted tells whether separators and line ends are
    // plain text at the moment. With the separator ';' the input a;"b;c" followed by CR LF gives
    // one row of the two fields a and b;c. A row is added when its CR LF is met, so the text has
    // to end with a line end for its last row to be returned.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, two quotes in a row stand for one: "a""b" becomes a"b. The look ahead
            // needs the bounds check for a closing quote that is the last character, and the extra
            // step of i keeps the second quote of the pair from being taken as the closing one.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            // A quote opens a quoted field only while the field is still empty; after other
            // characters it falls through to the last branch and is kept as text.
            quoted = true;
        } else if (c == sep) {
            row.append(field);
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            // The line end closes the last field as well as the row, as no separator follows that
            // field. Three empty fields therefore arrive as two separators and a CR LF. The LF is
            // skipped, and a CR or LF standing alone would be kept in the field.
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

} // namespace


// Takes the whole path from the database to the printed page: five vouchers in four accounts, with
// a heading, a sum and a count for each account and the overall totals at the end. With true,
// pdfText gives a printed row as one line whose cells are parted by single blanks, which is why
// the expected lines look like running text.
void TestRender::groupedListToPdf()
{
    // The fixture holds both the database and the directory the PDF goes to, so it has to live
    // until the PDF has been read back.
    ReportFixture f;
    const ReportTemplate t = ParseTemplate(GroupedListTemplate(), QStringLiteral("t.rpt"));
    const ReportDocument doc(t, LoadRows(f.db, t, QString()), kPrinted);
    const QString pdf = f.dir.path() + QStringLiteral("/out.pdf");
    WritePdf(doc, pdf);
    // The amounts can be checked by hand: Bar has -12.50 + 1000.00 = 987.50, and the overall sum
    // is 987.50 - 7.25 - 1234.56 - 30.00 = -284.31 over 2 + 1 + 1 + 1 = 5 vouchers. A change to
    // the fixture's vouchers has to be carried through to the account's totals and to the last two
    // lines.
    const QStringList expected = {
        QStringLiteral("Belege nach Konten"),
        QStringLiteral("Druckdatum: 09.03.2026 Seite 1 von 1"),
        QStringLiteral("Datum Betreff Betrag"),
        QStringLiteral("Konto: Bar"),
        QStringLiteral("01.01.2001 Brot -12,50 €"),
        QStringLiteral("30.06.2001 Gehalt Juni 1.000,00 €"),
        QStringLiteral("Summe Bar 987,50 €"),
        QStringLiteral("Anzahl Bar: 2"),
        QStringLiteral("Konto: Côte d'Ivoire"),
        QStringLiteral("01.01.2002 Kaffee -7,25 €"),
        QStringLiteral("Summe Côte d'Ivoire -7,25 €"),
        QStringLiteral("Anzahl Côte d'Ivoire: 1"),
        QStringLiteral("Konto: Giro"),
        // The long text takes the room the page has left and wraps inside
        // its column; the amount stays on the first line.
        QStringLiteral("31.12.2000 Miete für Dezember, mit einer sehr langen Beschreibung, die in der Spalte -1.234,56 €"),
        QStringLiteral("umbrechen muss, damit nichts abgeschnitten wird"),
        QStringLiteral("Summe Giro -1.234,56 €"),
        QStringLiteral("Anzahl Giro: 1"),
        QStringLiteral("Konto: O'Neil"),
        QStringLiteral("31.12.2001 Geschenk -30,00 €"),
        QStringLiteral("Summe O'Neil -30,00 €"),
        QStringLiteral("Anzahl O'Neil: 1"),
        QStringLiteral("Summe gesamt -284,31 €"),
        QStringLiteral("Anzahl gesamt: 5"),
    };
    QCOMPARE(pdfText(pdf, true), expected);
}

namespace {

// Names that character codes put elsewhere ("de la Cruz" and "Äbischer" after
// "Zimmermann"), in the order of the database layer.
const QStringList kGermanNames{QStringLiteral("Äbischer"), QStringLiteral("Ännchen"), QStringLiteral("de la Cruz"),
                               QStringLiteral("Öztürk"),   QStringLiteral("Übelhör"), QStringLiteral("von Bülow"),
                               QStringLiteral("Werner"),   QStringLiteral("Zimmermann"), QStringLiteral("zu Löwenstein")};

// The program database with the names as addresses, given in reverse.
db::Database addressDatabase(const QTemporaryDir& dir, const QList<QPair<QString, QString>>& nameAndTown)
{
    const QString path = dir.filePath(QStringLiteral("vl8.mdb"));
    // QVERIFY leaves a function with a plain return and so cannot be used in one that returns a
    // value. A failed copy gives a default-made Database instead, and the callers check the result
    // with QVERIFY before they use it.
    if (!CopyProgramDatabase(path))
        return {};
    db::Database database = db::OpenDatabase(path);
    // Runs from the last entry to the first, so that rows in the order of their insertion would
    // come out backwards and fail the comparison. The index is signed: an empty list starts at -1
    // and inserts nothing. Both texts go into one arg call, which fills %1 and %2 in a single
    // pass, so a percent sign in a name is not taken for a place marker.
    for (qsizetype i = nameAndTown.size() - 1; i >= 0; --i)
        database.Execute(QStringLiteral("INSERT INTO tblAdress (Nachname, Ort) VALUES (%1, %2)")
                             .arg(db::sql::QuoteText(nameAndTown.at(i).first), db::sql::QuoteText(nameAndTown.at(i).second)));
    return database;
}

} // namespace

// "Alle mit Adressen" lists the addresses in the layer's German order,
// whatever its source's order: the report's own sort decides.
void TestRender::addressListSortsGerman()
{
    // Declared before the database, and therefore destroyed after it: the directory with the
    // copied file goes last.
    QTemporaryDir dir;
    QList<QPair<QString, QString>> rows;
    for (const QString& name : kGermanNames)
        rows.append({name, QStringLiteral("Köln")});
    db::Database database = addressDatabase(dir, rows);
    QVERIFY(database);
    const ReportTemplate t = LoadTemplate(QStringLiteral(VELUNDA_DATA_DIR "/rpt/AdresDet.rpt"));
    QCOMPARE(t.title, QStringLiteral("Alle mit Adressen"));
    const QString pdf = dir.filePath(QStringLiteral("alle.pdf"));
    WritePdf(ReportDocument(t, LoadRows(database, t, QString()), kPrinted), pdf);
    database.Close();
    // The columns that addressDatabase leaves unset print nothing, so a row reads as name and town
    // alone, for example "Äbischer Köln", although the caption line names eight columns.
    QStringList expected{QStringLiteral("Alle mit Adressen"), QStringLiteral("Druckdatum: 09.03.2026 Seite 1 von 1"),
                         QStringLiteral("Nachname Vorname Firma Strasse PLZ Ort Postfach Telefon privat")};
    for (const QString& name : kGermanNames)
        expected.append(name + QStringLiteral(" Köln"));
    // Nine is the number of entries in kGermanNames; a name added there has to be counted here
    // too.
    expected.append(QStringLiteral("Anzahl Adressen gesamt: 9"));
    QCOMPARE(pdfText(pdf, true), expected);
}

// Groups follow the same order, and texts the layer holds equal ("KÖLN",
// "Köln") make one group.
void TestRender::groupsFollowGermanOrder()
{
    // Abel to Graf are given in the order of their names, which is not the order of their towns.
    // The two spellings of Köln belong to different people, Conrad and Dahl, so the result shows
    // which row's text names the group.
    QTemporaryDir dir;
    db::Database database = addressDatabase(dir, {{QStringLiteral("Abel"), QStringLiteral("Zwickau")},
                                                  {QStringLiteral("Berg"), QStringLiteral("Überlingen")},
                                                  {QStringLiteral("Conrad"), QStringLiteral("Köln")},
                                                  {QStringLiteral("Dahl"), QStringLiteral("KÖLN")},
                                                  {QStringLiteral("Ebert"), QStringLiteral("Aachen")},
                                                  {QStringLiteral("Falk"), QStringLiteral("Österreich")},
                                                  {QStringLiteral("Graf"), QStringLiteral("Ärzteweg")}});
    QVERIFY(database);
    // Names are sorted downwards inside a town, so Dahl ("KÖLN") comes before Conrad ("Köln") and
    // the group's heading and count take the spelling of the first row, KÖLN. The count names no
    // field: it counts rows, once per group and once overall, 1 + 1 + 2 + 1 + 1 + 1 = 7.
    const ReportTemplate t = ParseTemplate(R"({
        "title": "Nach Orten", "source": "qryAdressen",
        "groups": [{"field": "Ort", "heading": "Ort"}],
        "sort": [{"field": "Nachname", "descending": true}],
        "columns": [{"caption": "Nachname", "field": "Nachname", "width": 60}],
        "totals": [{"function": "count", "caption": "Anzahl"}]
    })", QStringLiteral("orte.rpt"));
    const QString pdf = dir.filePath(QStringLiteral("orte.pdf"));
    WritePdf(ReportDocument(t, LoadRows(database, t, QString()), kPrinted), pdf);
    database.Close();
    const QStringList expected{
        QStringLiteral("Nach Orten"),         QStringLiteral("Druckdatum: 09.03.2026 Seite 1 von 1"),
        QStringLiteral("Nachname"),
        QStringLiteral("Ort: Aachen"),        QStringLiteral("Ebert"),      QStringLiteral("Anzahl Aachen: 1"),
        QStringLiteral("Ort: Ärzteweg"),      QStringLiteral("Graf"),       QStringLiteral("Anzahl Ärzteweg: 1"),
        QStringLiteral("Ort: KÖLN"),          QStringLiteral("Dahl"),       QStringLiteral("Conrad"),
        QStringLiteral("Anzahl KÖLN: 2"),
        QStringLiteral("Ort: Österreich"),    QStringLiteral("Falk"),       QStringLiteral("Anzahl Österreich: 1"),
        QStringLiteral("Ort: Überlingen"),    QStringLiteral("Berg"),       QStringLiteral("Anzahl Überlingen: 1"),
        QStringLiteral("Ort: Zwickau"),       QStringLiteral("Abel"),       QStringLiteral("Anzahl Zwickau: 1"),
        QStringLiteral("Anzahl gesamt: 7"),
    };
    QCOMPARE(pdfText(pdf, true), expected);
}

// Three ways to reach a page count: 150 rows that fill three pages by their number alone, nine
// rows in three groups that would fit on one page but break after each group, and an empty list,
// which still has one page. The first case depends on the row height and the page margins, so a
// change of the layout's measures can move it.
void TestRender::pagesAndGroupBreaks_data()
{
    QTest::addColumn<bool>("pageBreak");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("pages");
    QTest::newRow("long list runs over pages") << false << 150 << 3;
    QTest::newRow("every group on its own page") << true << 9 << 3;
    QTest::newRow("no rows") << false << 0 << 1;
}

// Checks the page count twice, as the document states it and as the printed headers show it, and
// then that the rows read from the PDF are the numbers 1 to rowCount in order. The numbers double
// as row values and as proof that a page end neither swallowed nor repeated a row.
void TestRender::pagesAndGroupBreaks()
{
    QFETCH(bool, pageBreak);
    QFETCH(int, rowCount);
    QFETCH(int, pages);
    ReportTemplate t = ParseTemplate(R"({"title": "Lange Liste", "source": "q",
        "groups": [{"field": "G", "heading": "Gruppe"}],
        "columns": [{"caption": "Nummer", "field": "N", "width": 30, "align": "right"}],
        "totals": [{"field": "N", "function": "average", "caption": "Mittel"}]})", QStringLiteral("t.rpt"));
    // Set on the parsed template, so that both kinds of table row share one JSON text.
    t.groups[0].pageBreak = pageBreak;
    QList<QVariantList> rows;
    // Divides the rows into three equal groups: with 150 rows, numbers 1 to 50 get (i - 1) / 50 =
    // 0 and so "G0", 51 to 100 "G1" and the rest "G2". With fewer than three rows rowCount / 3
    // would be 0, and the inner condition divides by 1 instead; with no rows the loop does not run
    // at all.
    for (int i = 1; i <= rowCount; ++i)
        rows.append({QStringLiteral("G%1").arg((i - 1) / (rowCount / 3 ? rowCount / 3 : 1)), i});
    const ReportDocument doc(t, handRows({QStringLiteral("G"), QStringLiteral("N")}, rows), kPrinted);
    QCOMPARE(doc.pageCount(), pages);
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/lang.pdf");
    WritePdf(doc, pdf);
    const QStringList text = pdfText(pdf, true);
    // Every page has its header with its own number of the same total.
    QList<int> numbers;
    QStringList values;
    for (const QString& line : text) {
        // Anchored at both ends, so that a header line with anything else printed into it does not
        // count as a header. The first capture is the page's own number, the second the total,
        // which has to be the same on every page.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Druckdatum: 09\\.03\\.2026 Seite (\\d+) von (\\d+)$")).match(line);
        if (m.hasMatch()) {
            numbers.append(m.captured(1).toInt());
            QCOMPARE(m.captured(2).toInt(), pages);
        } else if (QRegularExpression(QStringLiteral("^\\d+$")).match(line).hasMatch()) {
            // A line of digits alone is a list row: the group headings, averages, title and
            // caption all contain other characters.
            values.append(line);
        }
    }
    QList<int> expectedNumbers;
    for (int i = 1; i <= pages; ++i)
        expectedNumbers.append(i);
    // Compares the whole list and not just its length, so a page number that is missing, doubled
    // or out of order fails as well.
    QCOMPARE(numbers, expectedNumbers);
    QCOMPARE(text.count(QStringLiteral("Lange Liste")), pages);
    // No row lost or repeated across the page ends.
    QCOMPARE(values.size(), rowCount);
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(values.at(i).toInt(), i + 1);
    // An empty list says so in a sentence instead of showing totals. Otherwise the average of 1 to
    // n is (n + 1) / 2, which is 75.5 for 150 rows and 5 for 9, and a total without a format of
    // its own is shown with VB's "Standard" format.
    if (rowCount == 0)
        QVERIFY(text.contains(QStringLiteral("Keine Einträge für diese Auswahl.")));
    else
        QVERIFY2(text.contains(QStringLiteral("Mittel gesamt: ") + vb::Format((rowCount + 1) / 2.0, QStringLiteral("Standard"))), qPrintable(text.join(QLatin1Char('|'))));
}

void TestRender::groupTotalsStayWithTheirLastRow_data()
{
    QTest::addColumn<QStringList>("groups");   // the last takes the rows that run over the page
    QTest::newRow("last group, then the grand totals") << QStringList{QStringLiteral("Bestellung")};
    QTest::newRow("a group before the next") << QStringList{QStringLiteral("Bestellung"), QStringLiteral("Verkauf")};
}

// A group's totals are printed on one page, after at least one of its rows:
// whatever number of rows brings them to a page's end, no page starts with
// totals below the captions alone.
void TestRender::groupTotalsStayWithTheirLastRow()
{
    // Finds the number of rows at which the list first needs a second page, then prints the list
    // for the row counts around it, so that headings and totals meet the page end in one position
    // after another. The first name in groups is the group that grows.
    QFETCH(QStringList, groups);
    const ReportTemplate t = ParseTemplate(R"({"title": "Vorgänge", "source": "q",
        "groups": [{"field": "Typ", "heading": "Typ"}],
        "columns": [{"caption": "Bezeichnung", "field": "B", "width": 60},
                    {"caption": "Betrag", "field": "Betrag", "width": 30, "format": "Currency", "align": "right"}],
        "totals": [{"field": "Betrag", "function": "sum", "caption": "Summe", "format": "Currency"},
                   {"function": "count", "caption": "Anzahl Einträge"}]})", QStringLiteral("t.rpt"));
    // The first group's rows; the others have two each.
    auto rowsOf = [&](int first) {
        // Builds the rows anew for each length. With first = 48 the first group holds Artikel 1 to
        // 48 at 12.50 each, a sum of 600.00; a second group goes on with Artikel 49 and 50, as the
        // number is taken from the rows already in the list.
        QList<QVariantList> rows;
        for (int g = 0; g < groups.size(); ++g)
            for (int i = 0; i < (g == 0 ? first : 2); ++i)
                rows.append({groups.at(g), QStringLiteral("Artikel %1").arg(rows.size() + 1), 12.5});
        ReportRows r = handRows({QStringLiteral("Typ"), QStringLiteral("B"), QStringLiteral("Betrag")}, rows);
        r.types = {db::dbText, db::dbText, db::dbCurrency};
        return r;
    };
    // From the rows that just fill one page on: the totals come to the page's
    // end one after the other.
    int first = 1;
    // Ends with first as the smallest number of rows that gives two pages, so first - 1 rows with
    // all their totals still fit on one.
    while (ReportDocument(t, rowsOf(first), kPrinted).pageCount() < 2)
        ++first;
    // Keeps the search meaningful: a document that went to a second page after a few rows would
    // end the loop at once, and the lengths tried below would lie nowhere near the end of a full
    // page.
    QVERIFY(first > 20);
    QTemporaryDir dir;
    // Fourteen lengths, from the last that fits on one page to twelve rows past the first that
    // does not. Over this range the rows push the totals line by line across the page end.
    for (int rows = first - 1; rows <= first + 12; ++rows) {
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(rows));
        WritePdf(ReportDocument(t, rowsOf(rows), kPrinted), pdf);
        const QList<QStringList> pages = pdfPages(pdf);
        // Each page's start and end, for a failure's message.
        const QString all = QStringLiteral("%1 rows:\n").arg(rows) + [&] {
            QStringList out;
            for (const QStringList& page : pages)
                out.append((page.mid(0, 4) + QStringList{QStringLiteral("…")} + page.mid(qMax(4, int(page.size()) - 6)))
                               .join(QLatin1Char('\n')));
            return out.join(QStringLiteral("\n----\n"));
        }();
        // Maps a total, such as "Summe Bestellung", to the index of the page it is printed on.
        // Comparing the two indexes of a group afterwards tells whether its totals were parted.
        QMap<QString, int> pageOf;
        for (int p = 0; p < pages.size(); ++p) {
            // Needs a fourth line to look at: a page ending after the captions, or going straight
            // from the captions to a total, breaks the rule.
            const QStringList& lines = pages.at(p);
            // Title, print date, captions: then a row, or a group's heading.
            QVERIFY2(lines.size() > 3 && lines.at(2) == QStringLiteral("Bezeichnung Betrag"), qPrintable(all));
            QVERIFY2(lines.at(3).startsWith(QStringLiteral("Artikel ")) || lines.at(3).startsWith(QStringLiteral("Typ: ")),
                     qPrintable(all));
            // "Summe Bestellung 600,00 €", "Anzahl Einträge Bestellung: 48"
            const QRegularExpression total(QStringLiteral("^(Summe|Anzahl Einträge) (\\S+?):? "));
            // The lazy second capture stops at the first place where an optional colon and a blank
            // follow. "Summe Bestellung 600,00 €" and "Anzahl Einträge Bestellung: 48" both give
            // Bestellung, so the two keys of a group differ in their first part alone.
            for (const QString& line : lines) {
                const QRegularExpressionMatch m = total.match(line);
                if (m.hasMatch())
                    pageOf.insert(m.captured(1) + QLatin1Char(' ') + m.captured(2), p);
            }
        }
        for (const QString& group : groups + QStringList{QStringLiteral("gesamt")}) {
            // The presence of the sum is checked first, because value() would give 0, a valid page
            // index, for a missing key. The count's lookup falls back on -1, which no page has, so
            // a missing count fails the comparison.
            QVERIFY2(pageOf.contains(QStringLiteral("Summe ") + group), qPrintable(all));
            QVERIFY2(pageOf.value(QStringLiteral("Summe ") + group) == pageOf.value(QStringLiteral("Anzahl Einträge ") + group, -1),
                     qPrintable(all));
        }
    }
}

// Two records on a detail template, each on a page of its own. The second has no memo text and
// names a picture that does not exist: its page still shows the memo's label, and the missing file
// costs the picture but not the page.
void TestRender::detailPageToPdf()
{
    QTemporaryDir dir;
    const QString picture = dir.path() + QStringLiteral("/bild.png");
    // A format without an alpha channel. A PDF keeps transparency as an image object of its own,
    // which could raise the number of images counted at the end.
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(picture));
    const ReportTemplate t = ParseTemplate(R"({"title": "Rezept", "source": "q",
        "detail": {"fields": [{"label": "Name", "field": "Name"}, {"label": "Personen", "field": "P", "format": "0"}],
                   "memos": [{"label": "Zubereitung", "field": "Z"}], "picture": "Bild"}})", QStringLiteral("r.rpt"));
    // The persons are given as fractions (4.0) and shown as "4" by the format "0". The CR LF in
    // the first memo has to come out as two printed lines.
    const ReportRows rows = handRows({QStringLiteral("Name"), QStringLiteral("P"), QStringLiteral("Z"), QStringLiteral("Bild")},
                                     {{QStringLiteral("Apfelkuchen"), 4.0, QStringLiteral("Teig kneten.\r\nÄpfel schälen."), picture},
                                      {QStringLiteral("Brot"), 2.0, QVariant(), QStringLiteral("/gibt/es/nicht.png")}});
    const ReportDocument doc(t, rows, kPrinted);
    QCOMPARE(doc.pageCount(), 2);
    const QString pdf = dir.path() + QStringLiteral("/rezept.pdf");
    WritePdf(doc, pdf);
    const QStringList expected = {
        QStringLiteral("Rezept"), QStringLiteral("Druckdatum: 09.03.2026 Seite 1 von 2"),
        QStringLiteral("Name Apfelkuchen"), QStringLiteral("Personen 4"), QStringLiteral("Zubereitung"),
        QStringLiteral("Teig kneten."), QStringLiteral("Äpfel schälen."),
        QStringLiteral("Rezept"), QStringLiteral("Druckdatum: 09.03.2026 Seite 2 von 2"),
        QStringLiteral("Name Brot"), QStringLiteral("Personen 2"), QStringLiteral("Zubereitung"),
    };
    QCOMPARE(pdfText(pdf, true), expected);
    // Counts in the raw bytes of the file, where the dictionary of an image object stands as
    // readable text. One is right for two records: the second record's picture is not there to be
    // embedded.
    QCOMPARE(readFile(pdf).count("/Subtype /Image"), 1);
}

// A bar chart shows its values signed, while a pie needs shares and measures them by size without
// the sign: 1000.00 + 1234.56 = 2234.56, of which Bar has 44.8 % and Giro 55.2 %. The pie's legend
// still shows Giro's own value with its minus.
void TestRender::chartToPdf_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("bar") << QStringLiteral("bar")
                         << QStringList{QStringLiteral("Bar 1.000,00"), QStringLiteral("Giro -1.234,56")};
    QTest::newRow("pie") << QStringLiteral("pie")
                         << QStringList{QStringLiteral("Bar: 1.000,00 (44,8 %)"), QStringLiteral("Giro: -1.234,56 (55,2 %)")};
}

void TestRender::chartToPdf()
{
    QFETCH(QString, type);
    QFETCH(QStringList, expected);
    const ReportTemplate t = ParseTemplate(QStringLiteral(R"({"title": "Grafik", "source": "q",
        "chart": {"type": "%1", "category": "Konto", "value": "Betrag"}})").arg(type).toUtf8(), QStringLiteral("c.rpt"));
    // The two rows of Bar are parted by Giro's, so they have to be brought together by name and
    // not as neighbours: 1200 - 200 = 1000. The template names no aggregate, and the values are
    // summed.
    const ReportRows rows = handRows({QStringLiteral("Konto"), QStringLiteral("Betrag")},
                                     {{QStringLiteral("Bar"), 1200.0}, {QStringLiteral("Giro"), -1234.56}, {QStringLiteral("Bar"), -200.0}});
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/chart.pdf");
    WritePdf(ReportDocument(t, rows, kPrinted), pdf);
    const QStringList text = pdfText(pdf, true);
    // Looks for the expected lines anywhere in the text, as the title and print date are printed
    // too; the order of the categories is not checked here.
    for (const QString& e : expected)
        QVERIFY2(text.contains(e), qPrintable(text.join(QLatin1Char('|'))));
}

void TestRender::delimitedRoundTrip_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::newRow("comma") << QChar(QLatin1Char(','));
    QTest::newRow("semicolon") << QChar(QLatin1Char(';'));
    QTest::newRow("tab") << QChar(QLatin1Char('\t'));
}

// Writes awkward values with each separator and reads them with parseDelimited, so that the
// quoting is judged by what a reader gets and not by the exact characters in the file.
void TestRender::delimitedRoundTrip()
{
    QFETCH(QChar, separator);
    const ReportTemplate t = ParseTemplate(GroupedListTemplate(), QStringLiteral("t.rpt"));
    // The first text holds all three separators and quotes, the second a line end, so both have to
    // be quoted whichever separator is used. The last row is empty but for its account, which is
    // not a column of the list.
    const QList<QVariantList> data = {
        {QStringLiteral("Bar"), QDate(2001, 1, 1), QStringLiteral("Brot, Butter; \"Käse\"\tTab"), -12.5},
        {QStringLiteral("O'Neil"), QDate(2001, 12, 31), QStringLiteral("zwei\r\nZeilen"), 1000.0},
        {QStringLiteral("Giro"), QVariant(), QString(), QVariant()},
    };
    const ReportDocument doc(t, handRows({QStringLiteral("Konto"), QStringLiteral("Belegdatum"), QStringLiteral("Betreff"),
                                          QStringLiteral("Betrag")}, data), kPrinted);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/out.txt");
    WriteDelimited(doc, path, separator);
    // The file is read as UTF-8, and a wrong encoding would show in the umlaut and the euro signs.
    const QList<QStringList> read = parseDelimited(QString::fromUtf8(readFile(path)), separator);
    // One line of captions and then the rows as they are displayed, with no title, group headings
    // or totals. The account appears nowhere because it is the group's field. The rows keep the
    // order in which they were handed over, Bar, O'Neil, Giro, so a document does not sort them
    // itself. A missing date or amount gives an empty field, and the row keeps its three fields.
    const QList<QStringList> expected = {
        {QStringLiteral("Datum"), QStringLiteral("Betreff"), QStringLiteral("Betrag")},
        {QStringLiteral("01.01.2001"), QStringLiteral("Brot, Butter; \"Käse\"\tTab"), QStringLiteral("-12,50 €")},
        {QStringLiteral("31.12.2001"), QStringLiteral("zwei\r\nZeilen"), QStringLiteral("1.000,00 €")},
        {QString(), QString(), QString()},
    };
    QCOMPARE(read, expected);
}

// Two fixed-width files of the same two vouchers. The filter names its field in braces with the
// source in front and leaves only the account Bar.
void TestRender::plainTextAndRecords()
{
    ReportFixture f;
    const ReportTemplate t = ParseTemplate(GroupedListTemplate(), QStringLiteral("t.rpt"));
    const ReportDocument doc(t, LoadRows(f.db, t, QStringLiteral("{qryBelegRep.Konto} = 'Bar'")), kPrinted);
    const QString text = f.dir.path() + QStringLiteral("/out.txt");
    // The text file has no pages, so the print date stands without "Seite 1 von 1", and title and
    // captions come once. Blank lines set off the captions, the groups and the overall totals.
    WritePlainText(doc, text);
    // Columns of 10, 28 and 12 characters (2.5 mm each); totals' labels run over empty cells.
    QCOMPARE(QString::fromUtf8(readFile(text)),
             QStringLiteral(
                            "Belege nach Konten\r\n"
                            "Druckdatum: 09.03.2026\r\n"
                            "\r\n"
                            "Datum      Betreff                            Betrag\r\n"
                            "\r\n"
                            "Konto: Bar\r\n"
                            "01.01.2001 Brot                             -12,50 €\r\n"
                            "30.06.2001 Gehalt Juni                    1.000,00 €\r\n"
                            "Summe Bar                                   987,50 €\r\n"
                            "Anzahl Bar: 2\r\n"
                            "\r\n"
                            "Summe gesamt                                987,50 €\r\n"
                            "Anzahl gesamt: 2\r\n"));
    const QString records = f.dir.path() + QStringLiteral("/out.rec");
    // The record file holds rows and nothing else: no title, captions, headings or totals, and no
    // blank between the columns. A reader finds the fields by their positions, 10 + 28 + 12 = 50
    // characters per record, so the padding is part of the format.
    WriteRecords(doc, records);
    QCOMPARE(QString::fromUtf8(readFile(records)),
             QStringLiteral(
                            "01.01.2001Brot                            -12,50 €\r\n"
                            "30.06.2001Gehalt Juni                   1.000,00 €\r\n"));
}

// Columns narrower than their values: the text files widen them, so every
// figure, date and name stays whole and the columns stay aligned.
void TestRender::textFilesKeepValuesWhole()
{
    // At 2.5 mm a character, 10 mm gives four characters, too few for any of the values. The
    // widths come from the values instead: 10 for the date, 20 for "Großeinkauf Baumarkt" and 16
    // for "-21.499.590,12 €".
    const ReportTemplate t = ParseTemplate(R"({
  "title": "Schmale Liste",
  "source": "qryBelegRep",
  "columns": [
    {"caption": "Datum", "field": "Belegdatum", "width": 10, "format": "Short Date"},
    {"caption": "Betreff", "field": "Betreff", "width": 10},
    {"caption": "Betrag", "field": "Betrag", "width": 10, "format": "Currency", "align": "right"}
  ],
  "totals": [{"field": "Betrag", "function": "sum", "caption": "Summe", "format": "Currency"}]
})", QStringLiteral("t.rpt"));
    // The long and the short row together show the alignment: "Brot" is padded to 20 characters
    // and "1,50 €" is pushed right to end under the long amount. Their sum is -21499590.12 + 1.50
    // = -21499588.62.
    const QList<QVariantList> data = {
        {QDate(2026, 11, 18), QStringLiteral("Großeinkauf Baumarkt"), -21499590.12},
        {QDate(2026, 11, 19), QStringLiteral("Brot"), 1.5},
    };
    const ReportDocument doc(t, handRows({QStringLiteral("Belegdatum"), QStringLiteral("Betreff"), QStringLiteral("Betrag")},
                                         data), kPrinted);
    QTemporaryDir dir;
    const QString text = dir.path() + QStringLiteral("/liste.txt");
    WritePlainText(doc, text);
    QCOMPARE(QString::fromUtf8(readFile(text)),
             QStringLiteral("Schmale Liste\r\n"
                            "Druckdatum: 09.03.2026\r\n"
                            "\r\n"
                            "Datum      Betreff                        Betrag\r\n"
                            "18.11.2026 Großeinkauf Baumarkt -21.499.590,12 €\r\n"
                            "19.11.2026 Brot                           1,50 €\r\n"
                            "\r\n"
                            "Summe gesamt                    -21.499.588,62 €\r\n"));
    // The records take the same widened columns. Were a width kept at four characters, either a
    // value would be cut or the fields would no longer start at the same position in each record.
    const QString records = dir.path() + QStringLiteral("/liste.rec");
    WriteRecords(doc, records);
    QCOMPARE(QString::fromUtf8(readFile(records)),
             QStringLiteral("18.11.2026Großeinkauf Baumarkt-21.499.590,12 €\r\n"
                            "19.11.2026Brot                          1,50 €\r\n"));
    // A figure of more digits than a double shows in 15 stays whole in the
    // interchange file.
    const ReportDocument big(t, handRows({QStringLiteral("Belegdatum"), QStringLiteral("Betreff"), QStringLiteral("Betrag")},
                                         {{QDate(2026, 11, 18), QStringLiteral("Haus"), 123456789012345.67}}),
                             kPrinted);
    const QString dif = dir.path() + QStringLiteral("/liste.dif");
    // In the interchange file a number stands unformatted on a line of its own after "0,",
    // followed by the line V. The value has 17 significant digits, and all of them have to be
    // there.
    WriteDif(big, dif);
    QVERIFY2(QString::fromUtf8(readFile(dif)).contains(QStringLiteral("\r\n0,123456789012345.67\r\nV\r\n")),
             readFile(dif).constData());
}

// A total under the third column whose label is longer than the two columns
// before it: the label runs on over both and the blank between them, the
// columns are widened only by what it still lacks, and the total starts
// where its column's values start, one blank after the label.
void TestRender::totalLabelSpansTheBlanksBetweenColumns()
{
    // The arithmetic behind the expected text: 10 mm are four characters, so the first two columns
    // and the blank between them give 4 + 1 + 4 = 9. "Summe gesamt" has 12, so three more are
    // needed, and the second column grows from 4 to 7. The amounts are aligned left here, which
    // makes the start of their column visible.
    const ReportTemplate t = ParseTemplate(R"({
  "title": "Kurze Liste",
  "source": "q",
  "columns": [
    {"caption": "Nr", "field": "N", "width": 10},
    {"caption": "Name", "field": "Name", "width": 10},
    {"caption": "Betrag", "field": "Betrag", "width": 10, "format": "Currency"}
  ],
  "totals": [{"field": "Betrag", "function": "sum", "caption": "Summe", "format": "Currency"}]
})", QStringLiteral("t.rpt"));
    const ReportDocument doc(t, handRows({QStringLiteral("N"), QStringLiteral("Name"), QStringLiteral("Betrag")},
                                         {{QStringLiteral("1"), QStringLiteral("Tee"), 3.5},
                                          {QStringLiteral("2"), QStringLiteral("Brot"), 12.5}}),
                             kPrinted);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/kurz.txt");
    WritePlainText(doc, path);
    const QString text = QString::fromUtf8(readFile(path));
    QCOMPARE(text, QStringLiteral("Kurze Liste\r\n"
                                  "Druckdatum: 09.03.2026\r\n"
                                  "\r\n"
                                  "Nr   Name    Betrag\r\n"
                                  "1    Tee     3,50 €\r\n"
                                  "2    Brot    12,50 €\r\n"
                                  "\r\n"
                                  "Summe gesamt 16,00 €\r\n"));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const qsizetype column = lines.at(4).indexOf(QStringLiteral("3,50"));
    QCOMPARE(lines.at(5).indexOf(QStringLiteral("12,50")), column);
    QCOMPARE(lines.at(7).indexOf(QStringLiteral("16,00")), column);
    QCOMPARE(column, qsizetype(QStringLiteral("Summe gesamt ").size()));
}

// A file that cannot be opened has to reach the caller as an AppError with its number and a German
// message that names the path. The directory in the path does not exist, so opening fails before
// anything is written.
void TestRender::unwritableFile()
{
    const ReportTemplate t = ParseTemplate(GroupedListTemplate(), QStringLiteral("t.rpt"));
    const ReportDocument doc(t, handRows({QStringLiteral("Konto")}, {}), kPrinted);
    try {
        WriteDelimited(doc, QStringLiteral("/gibt/es/nicht/x.csv"), QLatin1Char(','));
        // Reached only if the writer returned normally; it records the failure and leaves the
        // function.
        QFAIL("written");
    } catch (const AppError& e) {
        QCOMPARE(e.number(), 20599);
        QCOMPARE(e.description(), QStringLiteral("Die Datei „/gibt/es/nicht/x.csv“ kann nicht geschrieben werden."));
    }
}

void TestRender::documentFilesReadBack_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("rich text") << QStringLiteral("rtf");
    QTest::newRow("OpenDocument text") << QStringLiteral("odt");
}

// Writes the same document as rich text or as OpenDocument text and compares the readable lines.
// Both kinds share one list of expected lines, so the two writers cannot drift apart in what they
// show.
void TestRender::documentFilesReadBack()
{
    QFETCH(QString, kind);
    ReportFixture f;
    const ReportTemplate t = ParseTemplate(GroupedListTemplate(), QStringLiteral("t.rpt"));
    // The two conditions pick the two vouchers of Bar and the one with the number 4, the coffee of
    // -7.25. The overall totals follow the selection: 987.50 - 7.25 = 980.25 over three vouchers.
    const ReportDocument doc(t, LoadRows(f.db, t, QStringLiteral("{qryBelegRep.Konto} = 'Bar' OR {qryBelegRep.BelegID} = 4")),
                             kPrinted);
    const QString path = f.dir.path() + QStringLiteral("/out.") + kind;
    QStringList lines;
    // The suffix of the file is also the switch: each kind has its own writer and its own reader,
    // and both readers give plain lines with the cells of a row parted by blanks.
    if (kind == QLatin1String("rtf")) {
        WriteRtf(doc, path);
        lines = rtfLines(readFile(path));
    } else {
        WriteOdt(doc, path);
        lines = odtLines(path);
    }
    // The lines of the printed list, but with the print date alone, as these files carry no fixed
    // page numbers.
    const QStringList expected = {
        QStringLiteral("Belege nach Konten"),
        QStringLiteral("Druckdatum: 09.03.2026"),
        QStringLiteral("Datum Betreff Betrag"),
        QStringLiteral("Konto: Bar"),
        QStringLiteral("01.01.2001 Brot -12,50 €"),
        QStringLiteral("30.06.2001 Gehalt Juni 1.000,00 €"),
        QStringLiteral("Summe Bar 987,50 €"),
        QStringLiteral("Anzahl Bar: 2"),
        QStringLiteral("Konto: Côte d'Ivoire"),
        QStringLiteral("01.01.2002 Kaffee -7,25 €"),
        QStringLiteral("Summe Côte d'Ivoire -7,25 €"),
        QStringLiteral("Anzahl Côte d'Ivoire: 1"),
        QStringLiteral("Summe gesamt 980,25 €"),
        QStringLiteral("Anzahl gesamt: 3"),
    };
    // Joined into one text each, so that a failure shows the whole content and not just the first
    // entry that differs.
    QCOMPARE(lines.join(QLatin1Char('|')), expected.join(QLatin1Char('|')));
}


// Two lists in five forms each, ten table rows in all. The row name is put together from the C
// string by addRow's printf-like format, while the table's column needs a QString, hence both
// forms of the same name.
void TestRender::namelessGroupNamedInItsTotals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("list");
    for (const char* list : {"editors", "authors"}) {
        const QString name = QString::fromLatin1(list);
        QTest::addRow("%s, preview", list) << QStringLiteral("preview") << name;
        QTest::addRow("%s, PDF", list) << QStringLiteral("pdf") << name;
        QTest::addRow("%s, plain text", list) << QStringLiteral("txt") << name;
        QTest::addRow("%s, rich text", list) << QStringLiteral("rtf") << name;
        QTest::addRow("%s, OpenDocument text", list) << QStringLiteral("odt") << name;
    }
}

// "Liste nach Herausgebern" over books and "Autorenliste" over recipes of
// which some have no editor or author: Null, an empty text (a cleared
// field) and a blank (a typed space). They are one group, its rows in the
// list's order among each other, its heading and totals saying "(ohne
// Angabe)", in the preview and in every file that shows the totals.
void TestRender::namelessGroupNamedInItsTotals()
{
    QFETCH(QString, kind);
    QFETCH(QString, list);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vl8.mdb"));
    QVERIFY(CopyProgramDatabase(path));
    db::Database database = db::OpenDatabase(path);
    // One test body serves two templates. The branches set what differs: the rows inserted, the
    // template, the names to look for, the starts of the lines to keep and the expected result.
    const bool editors = list == QLatin1String("editors");
    QStringList names, kept, expected;
    ReportTemplate t;
    if (editors) {
        // Null, '' and ' ' stand for a missing editor in three rows, entered as Faust, Effi
        // Briest, Anna Karenina. One group must hold all three in the order of their titles:
        // sorted by the raw editor value they would come in three runs. Their prices add up to
        // 12.50 + 17.50 + 5.00 = 35.00, and with the fourth book to 44.90.
        database.Execute(QStringLiteral("INSERT INTO tblLiteratur (Titel, Autor, Herausgeber, Jahr, Buchpreis) VALUES "
                                        "('Faust', 'Goethe', NULL, '1808', 12.5), "
                                        "('Die Räuber', 'Schiller', 'Müller, Hans', '1781', 9.9), "
                                        "('Effi Briest', 'Fontane', '', '1896', 17.5), "
                                        "('Anna Karenina', 'Tolstoi', ' ', '1878', 5)"));
        t = LoadTemplate(QStringLiteral(VELUNDA_DATA_DIR "/rpt/LitHerau.rpt"));
        QCOMPARE(t.title, QStringLiteral("Liste nach Herausgebern"));
        names = QStringList{"Faust", "Die Räuber", "Effi Briest", "Anna Karenina"};
        kept = QStringList{"Herausgeber:", "Summe Preis", "Anzahl Titel"};
        expected = QStringList{
            "Herausgeber: (ohne Angabe)",
            "Anna Karenina",
            "Effi Briest",
            "Faust",
            "Summe Preis (ohne Angabe) 35,00 €",
            "Anzahl Titel (ohne Angabe): 3",
            "Herausgeber: Müller, Hans",
            "Die Räuber",
            "Summe Preis Müller, Hans 9,90 €",
            "Anzahl Titel Müller, Hans: 1",
            "Summe Preis gesamt 44,90 €",
            "Anzahl Titel gesamt: 4",
        };
    } else {
        // The same three kinds of missing value for the authors, entered as Tiramisu, Gulasch,
        // Bouillabaisse and expected in alphabetical order. The list has a count and no sum, so 3
        // + 1 = 4 is the last line.
        database.Execute(QStringLiteral("INSERT INTO tblRezept (Rezeptname, RezeptAutor) VALUES "
                                        "('Tiramisu', NULL), ('Apfelstrudel', 'Anna'), ('Gulasch', ''), "
                                        "('Bouillabaisse', ' ')"));
        t = LoadTemplate(QStringLiteral(VELUNDA_DATA_DIR "/rpt/RezAutor.rpt"));
        QCOMPARE(t.title, QStringLiteral("Autorenliste"));
        names = QStringList{"Tiramisu", "Apfelstrudel", "Gulasch", "Bouillabaisse"};
        kept = QStringList{"Autor:", "Anzahl Rezepte"};
        expected = QStringList{
            "Autor: (ohne Angabe)",
            "Bouillabaisse",
            "Gulasch",
            "Tiramisu",
            "Anzahl Rezepte (ohne Angabe): 3",
            "Autor: Anna",
            "Apfelstrudel",
            "Anzahl Rezepte Anna: 1",
            "Anzahl Rezepte gesamt: 4",
        };
    }
    const ReportDocument doc(t, LoadRows(database, t, QString()), kPrinted);
    // The document holds the rows it was given, so the layout and the files below do without the
    // database.
    database.Close();
    // The headings and totals, and of each row its name alone.
    QStringList shown;
    // Reduces the output to what the forms have in common. A heading or total is kept as a whole
    // line; of a row just the name is kept, since the other columns may be laid out differently.
    // "Herausgeber:" is matched with its colon, so the caption of a column by that name does not
    // count as a heading. The blank after the name keeps a longer word with the same start from
    // matching.
    for (const QString& line : shownLines(doc, kind, dir)) {
        for (const QString& start : std::as_const(kept))
            if (line.startsWith(start))
                shown.append(line);
        for (const QString& name : std::as_const(names))
            if (line.startsWith(name + QLatin1Char(' ')) || line == name)
                shown.append(name);
    }
    QCOMPARE(shown.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
}

void TestRender::expenseChartNamesVouchersWithoutType_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("preview") << QStringLiteral("preview");
    QTest::newRow("PDF") << QStringLiteral("pdf");
}

// The cash book's "Grafik nach Ausgabenarten": the vouchers without an
// expense type (an income, an expense left without one) are named
// "(ohne Angabe)" in the legend, as the lists name their group.
void TestRender::expenseChartNamesVouchersWithoutType()
{
    // Enters one expense with a type, one income and one expense without a type, and expects two
    // legend entries, the last two vouchers being brought together under "(ohne Angabe)".
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vl8.mdb"));
    QVERIFY(CopyProgramDatabase(path));
    db::Database database = db::OpenDatabase(path);
    // Amounts count by size, without their sign: the income of 70.25 and the expense of -10 make
    // 80.25, not 60.25. With the 20.50 of the typed expense the whole is 100.75, which gives
    // shares of 20.3 % and 79.7 %.
    database.Execute(QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, VonAn, KontoID, EinnahmenartID, AusgabenartID) "
                                    "VALUES (1, -20.5, '2024-01-02', 'Bäcker', 1, NULL, 1), (0, 70.25, '2024-01-03', 'Lohn', 1, 1, NULL), "
                                    "(1, -10, '2024-01-04', 'Kiosk', 1, NULL, NULL)"));
    // The name of expense type 1 is read from the copied database and not written here, so the
    // expectation follows the data that comes with the program.
    const QString type = database.OpenRecordset(QStringLiteral("SELECT Ausgabenart FROM tblAusgabenart WHERE AusgabenartID = 1"),
                                                db::dbOpenSnapshot)
                             .value(0)
                             .toString();
    QVERIFY(!type.isEmpty());
    const ReportTemplate t = LoadTemplate(QStringLiteral(VELUNDA_DATA_DIR "/rpt/kass_chart_ausg.rpt"));
    QCOMPARE(t.title, QStringLiteral("Grafik nach Ausgabenarten"));
    const ReportDocument doc(t, LoadRows(database, t, QString()), kPrinted);
    database.Close();
    QStringList legend;
    // The percentage in brackets marks a legend entry; title and date lines do not have it.
    for (const QString& line : shownLines(doc, kind, dir))
        if (line.contains(QStringLiteral(" %)")))
            legend.append(line);
    // Both lists are sorted before the comparison, so the order of the legend's entries is left
    // open.
    legend.sort();
    QStringList expected{type + QStringLiteral(": 20,50 (20,3 %)"), QStringLiteral("(ohne Angabe): 80,25 (79,7 %)")};
    expected.sort();
    QCOMPARE(legend.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
}

// Looks into the workbook's parts to see that values are stored as what they are, dates and
// amounts as numbers with a format, and not as displayed text. Row 1 of the sheet holds the
// captions, and the list's columns Datum, Betreff and Betrag are A, B and C.
void TestRender::spreadsheetReadBack()
{
    const ReportTemplate t = ParseTemplate(GroupedListTemplate(), QStringLiteral("t.rpt"));
    const QList<QVariantList> data = {
        {QStringLiteral("Bar"), QDate(2001, 1, 1), QStringLiteral("Brot & \"Käse\" <fein>"), -12.5},
        {QStringLiteral("O'Neil"), QVariant(), QString(), 1000.0},
    };
    const ReportDocument doc(t, handRows({QStringLiteral("Konto"), QStringLiteral("Belegdatum"), QStringLiteral("Betreff"),
                                          QStringLiteral("Betrag")}, data), kPrinted);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/liste.xlsx");
    WriteXlsx(doc, path);
    // The writer must leave no ".part" file beside the finished workbook.
    QVERIFY(!QFile::exists(path + QStringLiteral(".part")));
    const QString strings = zipMember(path, QStringLiteral("xl/sharedStrings.xml"));
    const QString sheet = zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString styles = zipMember(path, QStringLiteral("xl/styles.xml"));
    const QString book = zipMember(path, QStringLiteral("xl/workbook.xml"));
    QVERIFY2(book.contains(QStringLiteral("name=\"Belege nach Konten\"")), qPrintable(book));
    // In XML the ampersand and angle brackets of a text have to be written as entities, while
    // quotes may stand as they are between tags.
    for (const char* s : {"Datum", "Betreff", "Betrag", "Brot &amp; \"Käse\" &lt;fein&gt;"})
        QVERIFY2(strings.contains(QString::fromUtf8(s)), qPrintable(strings));
    // Date as a serial day number, amounts as numbers, an empty cell left out.
    QVERIFY2(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A2\" s=\"\\d+\"><v>36892</v></c>"))), qPrintable(sheet));
    // The stored number has a decimal point and no euro sign or thousands separator; what the user
    // sees comes from the cell's style. The style's index is left open by the pattern, as it
    // depends on the order in which styles are written.
    QVERIFY2(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C2\" s=\"\\d+\"><v>-12.5</v></c>"))), qPrintable(sheet));
    QVERIFY2(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C3\" s=\"\\d+\"><v>1000</v></c>"))), qPrintable(sheet));
    // A missing date leaves no cell at all, which differs from a cell holding an empty text or a
    // zero day number.
    QVERIFY(!sheet.contains(QStringLiteral("r=\"A3\"")));
    // The formats the styles must offer. The quotes around the euro sign belong to the format code
    // and appear as entities because the code stands in an attribute.
    QVERIFY2(styles.contains(QStringLiteral("formatCode=\"dd.mm.yyyy\"")), qPrintable(styles));
    QVERIFY2(styles.contains(QStringLiteral("formatCode=\"#,##0.00 &quot;€&quot;\"")), qPrintable(styles));

    // A title no sheet may be named after still gives a workbook.
    ReportTemplate odd = t;
    // A sheet's name may not begin or end with an apostrophe. Here both are dropped and the sheet
    // is called Zitat; the second workbook replaces the first at the same path.
    odd.title = QStringLiteral("'Zitat'");
    WriteXlsx(ReportDocument(odd, doc.rows(), kPrinted), path);
    QVERIFY2(zipMember(path, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("<sheet name=\"Zitat\"")),
             qPrintable(zipMember(path, QStringLiteral("xl/workbook.xml"))));
}

// The coin list's "Datiert auf" as a spreadsheet program reads it back from
// the workbook: the stored day with its time of day, in readers that count a workbook's days with
// its 29 February 1900 and in those that count from 30 December 1899 alike.
// A day before 1 March 1900 is the text the user reads: those two kinds of
// reader differ by a day on the day numbers 1 to 59, and earlier days have
// no number a spreadsheet program shows.
void TestRender::spreadsheetDatesReadAsStored()
{
    // Pairs a stored value with the exact line the reader script has to print for it, so a case is
    // added by one entry in the list.
    struct Case {
        QVariant stored;
        const char* read;   // "Tag", the day as read, the day counted from 30.12.1899 (each with its time, if any), the
                            // number format; or "Text", the text
    };
    // The cases lie on both sides of 1 March 1900. That day has number 61 in both ways of
    // counting: 30 December 1899 plus 61 days, and 1 January as day 1 with a 29 February as day
    // 60. One day earlier the two disagree, so 28 February 1900 is expected as text.
    const QList<Case> cases = {
        {QDate(1884, 1, 1), "Text 01.01.1884"},
        {QDate(1899, 12, 31), "Text 31.12.1899"},
        {QDate(1900, 1, 1), "Text 01.01.1900"},
        {QDate(1900, 2, 28), "Text 28.02.1900"},
        {QDate(1900, 3, 1), "Tag 01.03.1900 01.03.1900 dd.mm.yyyy"},
        {QDate(2024, 12, 24), "Tag 24.12.2024 24.12.2024 dd.mm.yyyy"},
        {QDateTime(QDate(1900, 3, 1), QTime(6, 0)), "Tag 01.03.1900 06:00:00 01.03.1900 06:00:00 dd.mm.yyyy"},
        {QDateTime(QDate(2024, 12, 24), QTime(13, 45, 30)), "Tag 24.12.2024 13:45:30 24.12.2024 13:45:30 dd.mm.yyyy"},
    };
    QList<QVariantList> rows;
    QStringList expected;
    for (const Case& c : cases) {
        // The number taken from the rows so far makes each coin's name different and keeps it in
        // step with its expected line.
        rows.append({QStringLiteral("Schweiz"), QStringLiteral("2 Franken %1").arg(rows.size()), c.stored});
        expected.append(QString::fromUtf8(c.read));
    }
    const ReportTemplate t = LoadTemplate(QStringLiteral(VELUNDA_DATA_DIR "/rpt/Muenz_Kateg.rpt"));
    const ReportDocument doc(
        t, handRows({QStringLiteral("Kategorie"), QStringLiteral("Bezeichnung"), QStringLiteral("DatiertAuf")}, rows), kPrinted);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/muenzen.xlsx");
    WriteXlsx(doc, path);
    // The script finds the column by its caption in the first row, then prints one line per coin.
    // For a date it prints the day as openpyxl reads it, and the same cell's day number counted
    // from 30 December 1899; both have to agree. The time is shown when it is not midnight. Any
    // other value prints its type or Text, so a plain number in the cell would be seen.
    static const char* reader = R"(
import datetime, sys, openpyxl
from openpyxl.utils.datetime import to_excel
rows = list(openpyxl.load_workbook(sys.argv[1]).worksheets[0].iter_rows())
at = [c.value for c in rows[0]].index(sys.argv[2])
for row in rows[1:]:
    cell = row[at]
    v = cell.value
    if isinstance(v, datetime.datetime):
        counted = datetime.datetime(1899, 12, 30) + datetime.timedelta(days=to_excel(v))
        shown = "%d.%m.%Y" if v.time() == datetime.time(0) else "%d.%m.%Y %H:%M:%S"
        print("Tag", v.strftime(shown), counted.strftime(shown), cell.number_format)
    else:
        print("Text" if isinstance(v, str) else type(v).__name__, v)
)";
    QProcess python;
    // Needs Python with openpyxl on the machine. A missing module ends the script with an exit
    // code other than 0, and the check below shows its error output.
    QVERIFY(RunBounded(python, QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-c"), QString::fromUtf8(reader), path, QStringLiteral("Datiert auf")}));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).trimmed(), expected.join(QLatin1Char('\n')));
}

// Reads the interchange file back line by line. Its header has to state the right size: three
// columns as VECTORS and two rows as TUPLES, the captions counting as a row.
void TestRender::difReadBack()
{
    const ReportTemplate t = ParseTemplate(GroupedListTemplate(), QStringLiteral("t.rpt"));
    const QList<QVariantList> data = {
        {QStringLiteral("Bar"), QDate(2001, 1, 1), QStringLiteral("Brot, \"frisch\""), -12.5},
    };
    const ReportDocument doc(t, handRows({QStringLiteral("Konto"), QStringLiteral("Belegdatum"), QStringLiteral("Betreff"),
                                          QStringLiteral("Betrag")}, data), kPrinted);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/liste.dif");
    WriteDif(doc, path);
    const QStringList lines = QString::fromUtf8(readFile(path)).split(QStringLiteral("\r\n"));
    // Header items, then tuples read as (type, value) pairs after each BOT.
    QCOMPARE(lines.mid(0, 12), (QStringList{"TABLE", "0,1", "\"Belege nach Konten\"", "VECTORS", "0,3", "\"\"",
                                            "TUPLES", "0,2", "\"\"", "DATA", "0,0", "\"\""}));
    QList<QStringList> tuples;
    // Walks the data part two lines at a time. "-1,0" with BOT starts a row and with EOD ends the
    // data. For a number the value is in the first line, so "0,-12.5" gives -12.5; for a text the
    // first line is just its type and the value is the second line. The condition on i + 1 keeps a
    // file without EOD from being read past its end.
    for (int i = 12; i + 1 < lines.size();) {
        if (lines.at(i) == QLatin1String("-1,0")) {
            if (lines.at(i + 1) == QLatin1String("EOD"))
                break;
            tuples.append(QStringList());
            i += 2;
            continue;
        }
        const QString value = lines.at(i).startsWith(QLatin1String("0,")) ? lines.at(i).mid(2) : lines.at(i + 1);
        // Adds to the row opened last, so the data has to begin with a BOT.
        tuples.last().append(value);
        i += 2;
    }
    // Amounts are bare numbers, while dates and texts stand in quotes, with a quote inside a text
    // doubled: Brot, "frisch" becomes "Brot, ""frisch""".
    QCOMPARE(tuples, (QList<QStringList>{{"\"Datum\"", "\"Betreff\"", "\"Betrag\""},
                                        {"\"01.01.2001\"", "\"Brot, \"\"frisch\"\"\"", "-12.5"}}));
}

// How a single value looks, by its type and its format. Without a format a date shows as a short
// date, a truth value as Ja or Nein and a number with a decimal comma but no thousands separator
// (1234,5); Null is empty even where a format is given. Some expectations are made with
// vb::Format, which ties the report's output to that function.
void TestRender::formatValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::newRow("null") << QVariant() << QStringLiteral("Currency") << QString();
    QTest::newRow("date") << QVariant(QDate(2001, 2, 3)) << QString() << QStringLiteral("03.02.2001");
    QTest::newRow("date, short date") << QVariant(QDate(2001, 2, 3)) << QStringLiteral("Short Date") << QStringLiteral("03.02.2001");
    QTest::newRow("date, long date") << QVariant(QDate(2001, 2, 3)) << QStringLiteral("Long Date")
                                     << vb::Format(QDate(2001, 2, 3), QStringLiteral("Long Date"));
    QTest::newRow("early year keeps four digits") << QVariant(QDate(99, 12, 31)) << QString()
                                                  << vb::Format(QDate(99, 12, 31), QStringLiteral("Short Date"));
    // A date with the time 0:00 counts as a plain date; any other time, as 14:05 in the next case,
    // brings up the date with its time.
    QTest::newRow("midnight shows the date") << QVariant(QDateTime(QDate(2001, 2, 3), QTime(0, 0))) << QString()
                                             << QStringLiteral("03.02.2001");
    QTest::newRow("time of day shows") << QVariant(QDateTime(QDate(2001, 2, 3), QTime(14, 5))) << QString()
                                       << vb::Format(QDateTime(QDate(2001, 2, 3), QTime(14, 5)), QStringLiteral("General Date"));
    QTest::newRow("yes") << QVariant(true) << QString() << QStringLiteral("Ja");
    QTest::newRow("no") << QVariant(false) << QString() << QStringLiteral("Nein");
    QTest::newRow("number") << QVariant(1234.5) << QString() << QStringLiteral("1234,5");
    QTest::newRow("currency") << QVariant(-1234.5) << QStringLiteral("Currency") << QStringLiteral("-1.234,50 €");
    QTest::newRow("text") << QVariant(QStringLiteral("O'Neil")) << QString() << QStringLiteral("O'Neil");
}

void TestRender::formatValue()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QCOMPARE(FormatValue(value, format), shown);
}

// The sizes are A4 in points of 1/72 inch: 210 mm / 25.4 * 72 is about 595, and 297 mm about 842.
// Landscape swaps the two.
void TestRender::pageOrientation_data()
{
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<QString>("size");
    QTest::newRow("portrait") << QStringLiteral("portrait") << QStringLiteral("595 x 842 pts (A4)");
    QTest::newRow("landscape") << QStringLiteral("landscape") << QStringLiteral("842 x 595 pts (A4)");
}

void TestRender::pageOrientation()
{
    QFETCH(QString, orientation);
    QFETCH(QString, size);
    // The column of 250 mm is wider than the whole portrait page of 210 mm, so there it has to be
    // narrowed; the landscape page is 297 mm wide.
    const ReportTemplate t = ParseTemplate(QStringLiteral(R"({"title": "Quer", "source": "q", "orientation": "%1",
        "columns": [{"caption": "Name", "field": "Name", "width": 250}]})").arg(orientation).toUtf8(), QStringLiteral("q.rpt"));
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/quer.pdf");
    WritePdf(ReportDocument(t, handRows({QStringLiteral("Name")}, {{QStringLiteral("Eintrag")}}), kPrinted), pdf);
    QProcess info;
    // Runs the pdfinfo program, which has to be installed. The size is compared as part of its
    // output, including the blanks it puts after "Page size:".
    QVERIFY(RunBounded(info, QStringLiteral("pdfinfo"), {pdf}));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(out.contains(QStringLiteral("Page size:       ") + size), qPrintable(out));
    // A column wider than the page is narrowed to fit: its text is still there.
    QVERIFY(pdfText(pdf, false).contains(QStringLiteral("Eintrag")));
}

// A memo on a detail page must flow on over several pages without losing a word, and the text file
// must hold it as the one paragraph it was.
void TestRender::longTextRunsOverPages()
{
    // One paragraph far longer than a page, with a word too long for a line.
    QStringList words;
    for (int i = 1; i <= 1500; ++i)
        words.append(QStringLiteral("Wort%1").arg(i));
    // Put in after Wort700. Two hundred letters without a place to break do not fit on a line, so
    // the word has to be broken inside.
    words.insert(700, QString(200, QLatin1Char('x')));
    const QString text = words.join(QLatin1Char(' '));
    const ReportTemplate t = ParseTemplate(R"({"title": "Rezept", "source": "q",
        "detail": {"fields": [{"label": "Name", "field": "Name"}], "memos": [{"label": "Zubereitung", "field": "Z"}]}})",
                                           QStringLiteral("r.rpt"));
    const ReportDocument doc(t, handRows({QStringLiteral("Name"), QStringLiteral("Z")}, {{QStringLiteral("Eintopf"), text}}),
                             kPrinted);
    QVERIFY(doc.pageCount() >= 3);
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/lang.pdf");
    WritePdf(doc, pdf);
    // Every word once and in order: nothing cut off at a page's end.
    QStringList read;
    // Takes the lines of the memo by their first letters. Titles, dates and labels start
    // otherwise, and a piece of the broken word starts with x.
    for (const QString& line : pdfText(pdf, false))
        if (line.startsWith(QLatin1String("Wort")) || line.startsWith(QLatin1Char('x')))
            read += line.split(QLatin1Char(' '));
    // Compared without blanks, because joining the pieces puts blanks inside the broken word that
    // the text never had. Order and completeness of the words still show.
    QCOMPARE(read.join(QLatin1Char(' ')).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
    // The text file gets the paragraph back whole.
    const QString txt = dir.path() + QStringLiteral("/lang.txt");
    // The plain text file does not wrap: the whole paragraph stands on one line below its label.
    WritePlainText(doc, txt);
    QVERIFY(QString::fromUtf8(readFile(txt)).contains(QStringLiteral("Zubereitung:\r\n") + text + QStringLiteral("\r\n")));
}

void TestRender::pagesLaidOutOnDemand_data()
{
    QTest::addColumn<bool>("pageBreak");
    QTest::addColumn<int>("textEvery");   // every n-th row has a text long enough to wrap; 0: none
    QTest::newRow("long list") << false << 0;
    QTest::newRow("each group on its own page") << true << 0;
    QTest::newRow("rows of different heights") << false << 7;
}

// Lays out the same data in two documents, one asked for its first page, a middle page and the
// last, the other taken to its last page at once. Both must give the same pictures and the same
// count, and pagesLaidOut shows how much work each request caused.
void TestRender::pagesLaidOutOnDemand()
{
    QFETCH(bool, pageBreak);
    QFETCH(int, textEvery);
    ReportTemplate t = ParseTemplate(R"({"title": "Lange Liste", "source": "q",
        "groups": [{"field": "G", "heading": "Gruppe"}],
        "columns": [{"caption": "Nummer", "field": "N", "width": 30, "align": "right"},
                    {"caption": "Text", "field": "T", "width": 40}],
        "totals": [{"field": "N", "function": "sum", "caption": "Summe"}, {"function": "count"}]})", QStringLiteral("t.rpt"));
    t.groups[0].pageBreak = pageBreak;
    QList<QVariantList> rows;
    const QString longText = QStringLiteral("ein Text, der in dieser schmalen Spalte über mehrere Zeilen geht");
    // Six groups, G0 to G5, of 100 rows each. With textEvery = 7 the rows 7, 14, 21 and so on hold
    // the long text and become taller, so a page's content cannot be worked out from its number
    // and one fixed row height.
    for (int i = 1; i <= 600; ++i)
        rows.append({QStringLiteral("G%1").arg((i - 1) / 100), i,
                     textEvery && i % textEvery == 0 ? longText : QStringLiteral("kurz")});
    const ReportRows data = handRows({QStringLiteral("G"), QStringLiteral("N"), QStringLiteral("T")}, rows);

    // The first page alone lays out no later one, yet knows the count.
    const ReportDocument shown(t, data, kPrinted);
    // The header of this page shows the total number of pages, so the count has to be known while
    // just one page has been laid out.
    const QImage first = shown.pageImage(0, 0.5);
    QCOMPARE(shown.pagesLaidOut(), 1);
    // Laid out in full first: the same pages, the same count on each.
    const ReportDocument whole(t, data, kPrinted);
    const int pages = whole.pageCount();
    QVERIFY(pages >= 6);
    // Painting the last page brings the layout to its end, as the next check confirms.
    whole.pageImage(pages - 1, 0.5);
    QCOMPARE(whole.pagesLaidOut(), pages);
    QCOMPARE(shown.pageCount(), pages);
    QCOMPARE(shown.pagesLaidOut(), 1);
    QCOMPARE(first, whole.pageImage(0, 0.5));
    // A later page asked for next, then the last with the totals.
    QCOMPARE(shown.pageImage(pages / 2, 0.5), whole.pageImage(pages / 2, 0.5));
    // The page with index pages / 2 needs itself and the ones before it, which is pages / 2 + 1
    // pages, but not the ones after it.
    QVERIFY(shown.pagesLaidOut() > pages / 2 && shown.pagesLaidOut() < pages);
    QCOMPARE(shown.pageImage(pages - 1, 0.5), whole.pageImage(pages - 1, 0.5));
    QCOMPARE(shown.pagesLaidOut(), pages);
    // The group totals and the overall ones as laid out on demand.
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/lang.pdf");
    // Written from the document that was laid out in pieces, to see that totals carried from page
    // to page are right in that case as well.
    WritePdf(shown, pdf);
    const QStringList text = pdfText(pdf, true);
    QCOMPARE(text.count(QStringLiteral("Lange Liste")), pages);
    // Both %1 are replaced by the same number: the last page names itself as the last.
    QVERIFY(text.contains(QStringLiteral("Druckdatum: 09.03.2026 Seite %1 von %1").arg(pages)));
    QVERIFY2(text.contains(QStringLiteral("Anzahl G0: 100")), qPrintable(text.join(QLatin1Char('|'))));
    QVERIFY(text.contains(QStringLiteral("Anzahl G5: 100")));
    QVERIFY(text.contains(QStringLiteral("Anzahl gesamt: 600")));
    // The numbers 1 to 600 add up to 600 * 601 / 2 = 180300. The line is compared by its start and
    // its end, and thus does not depend on the blanks between them.
    bool sum = false;
    for (const QString& line : text)
        sum = sum || (line.startsWith(QLatin1String("Summe gesamt")) && line.endsWith(vb::Format(180300, QStringLiteral("Standard"))));
    QVERIFY2(sum, qPrintable(text.join(QLatin1Char('|'))));
}

void TestRender::chartOfManyCategoriesRunsOverPages_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("bar") << QStringLiteral("bar");
    QTest::newRow("pie") << QStringLiteral("pie");
}

// A chart with more categories than a page holds goes on over further pages, and no category with
// its value may be missing. Since the chart counts, the values have to appear as whole numbers.
void TestRender::chartOfManyCategoriesRunsOverPages()
{
    QFETCH(QString, type);
    const ReportTemplate t = ParseTemplate(QStringLiteral(R"({"title": "Viele", "source": "q",
        "chart": {"type": "%1", "category": "Art", "aggregate": "count"}})").arg(type).toUtf8(), QStringLiteral("c.rpt"));
    QList<QVariantList> rows;
    // Category i gets (i % 3) + 1 rows: Kat001 has two, Kat002 three, Kat003 one. Neighbours thus
    // always differ in their count, and a value printed beside the wrong category is noticed. The
    // numbers are padded to three digits, so no name is the start of another.
    for (int i = 1; i <= 120; ++i)
        for (int n = 0; n < (i % 3) + 1; ++n)
            rows.append({QStringLiteral("Kat%1").arg(i, 3, 10, QLatin1Char('0'))});
    const ReportDocument doc(t, handRows({QStringLiteral("Art")}, rows), kPrinted);
    QVERIFY(doc.pageCount() >= 2);
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/viele.pdf");
    WritePdf(doc, pdf);
    const QString text = pdfText(pdf, true).join(QLatin1Char('\n'));
    for (int i = 1; i <= 120; ++i) {
        const QString cat = QStringLiteral("Kat%1").arg(i, 3, 10, QLatin1Char('0'));
        // The pie's legend has a colon and goes on with a bracket for the share, the bar chart has
        // the bare number after the name.
        QVERIFY2(text.contains(type == QLatin1String("pie") ? cat + QStringLiteral(": %1 (").arg((i % 3) + 1)
                                                            : cat + QStringLiteral(" %1").arg((i % 3) + 1)),
                 qPrintable(cat));
    }
}

// A count means two things: with a value field it counts the rows whose value reads as a number,
// without one it counts all rows of the category.
void TestRender::chartOfMixedValues_data()
{
    QTest::addColumn<QString>("aggregate");
    QTest::addColumn<bool>("withValue");
    QTest::newRow("sum") << QStringLiteral("sum") << true;
    QTest::newRow("average") << QStringLiteral("average") << true;
    QTest::newRow("count of values") << QStringLiteral("count") << true;
    QTest::newRow("count of rows") << QStringLiteral("count") << false;
}

// Categories of every kind (texts, numbers, dates, Yes/No, Null, empty and
// blank texts, a number and a text that show alike) and values of every kind: the chart groups by the
// shown category in the order first met, those without a value first, and
// adds the values as the plain per-row conversion reads them, exactly.
void TestRender::chartOfMixedValues()
{
    QFETCH(QString, aggregate);
    QFETCH(bool, withValue);
    // Leaves the value key out of the JSON altogether for the count of rows, instead of giving it
    // an empty field name.
    const QString value = withValue ? QStringLiteral(R"(, "value": "Betrag")") : QString();
    const ReportTemplate t = ParseTemplate(QStringLiteral(R"({"title": "Grafik", "source": "q",
        "chart": {"type": "bar", "category": "Art", "aggregate": "%1"%2}})").arg(aggregate, value).toUtf8(),
                                           QStringLiteral("c.rpt"));
    const QList<QVariant> categories = {QStringLiteral("Miete"), QVariant(), QStringLiteral(""), 5, QStringLiteral("5"),
                                        QDate(2024, 3, 1), true, 2.5, QStringLiteral("Ärger"), QString(), QStringLiteral(" ")};
    // Chosen to part a careful sum from a simple one. Next to 2 to the power of 40 a plain double
    // addition loses 1e-9 entirely. "7,25" does not read as a number, as the conversion expects a
    // decimal point, and neither does "keine Zahl"; false reads as 0 and is counted.
    const QList<QVariant> values = {0.1, 3, qlonglong(1) << 40, QStringLiteral("7,25"), QVariant(), -1234.5678,
                                    QStringLiteral("keine Zahl"), 1e-9, 0.2, false};
    QList<QVariantList> rows;
    // The factors 7 and 3 have no common divisor with the 11 categories and the 10 values, so the
    // indexes run through both lists, and the slow terms i / 13 and i / 7 shift the pairs so that
    // a category meets different values.
    for (int i = 0; i < 400; ++i)
        rows.append({categories.at((i * 7 + i / 13) % categories.size()), values.at((i * 3 + i / 7) % values.size())});
    const ReportDocument doc(t, handRows({QStringLiteral("Art"), QStringLiteral("Betrag")}, rows), kPrinted);
    doc.pageCount();

    // The same by the plain per-row conversion.
    QStringList expectedCategories;
    // Sums with the same exact adder as the chart's expected precision demands, which allows the
    // comparison for equality at the end. The four lists run in parallel: one index stands for the
    // same category in each.
    QList<ExactSum> sum;
    QList<qint64> count, rowsOf;
    for (const QVariantList& row : rows) {
        // Null, an empty text and blanks are one category, named so.
        QString cat = FormatValue(row.at(0), QString());
        if (cat.trimmed().isEmpty())
            cat = QStringLiteral("(ohne Angabe)");
        // Compares shown texts, so the number 5 and the text "5" fall into one category, and Yes
        // is found as "Ja".
        qsizetype at = expectedCategories.indexOf(cat);
        if (at < 0) {
            expectedCategories.append(cat);
            sum.append(ExactSum());
            count.append(0);
            rowsOf.append(0);
            at = expectedCategories.size() - 1;
        }
        ++rowsOf[at];
        // ok stays false for Null, for a text that is no number and where no value field is given;
        // such a row adds to the number of rows but not to the sum or the count.
        bool ok = false;
        const double d = withValue && !row.at(1).isNull() ? row.at(1).toDouble(&ok) : 0;
        if (ok) {
            sum[at].add(d);
            ++count[at];
        }
    }
    // Where a list puts the group without a value: first.
    const qsizetype none = expectedCategories.indexOf(QStringLiteral("(ohne Angabe)"));
    // Greater than 0 means that the nameless category exists and was not met first anyway;
    // otherwise the move to the front would prove nothing.
    QVERIFY(none > 0);
    expectedCategories.move(none, 0);
    sum.move(none, 0);
    count.move(none, 0);
    rowsOf.move(none, 0);
    QCOMPARE(doc.chartCategories(), expectedCategories);
    QCOMPARE(doc.chartValues().size(), expectedCategories.size());
    for (int i = 0; i < expectedCategories.size(); ++i) {
        // An average without a single value is 0 and not a division by zero. The count of values
        // and the count of rows come from different lists.
        const double expected = aggregate == QLatin1String("sum")       ? sum.at(i).value()
                                : aggregate == QLatin1String("average") ? (count.at(i) ? sum.at(i).value() / double(count.at(i)) : 0)
                                : withValue                             ? double(count.at(i))
                                                                        : double(rowsOf.at(i));
        QVERIFY2(doc.chartValues().at(i) == expected, qPrintable(expectedCategories.at(i)));
    }
}

// Categories read from the database, many of one length and scattered over
// the rows (each text made once and shared by its rows): each row's amount
// goes to its own category, as the plain per-row sum has it.
void TestRender::chartOfDatabaseTexts()
{
    // Compares the chart over 5000 database rows with a sum made row by row in the loop below,
    // which repeats the SQL's arithmetic.
    ReportFixture f;
    f.db.Execute(QStringLiteral("DELETE FROM tblBelegRep"));
    // The accounts run from 10 to 99, so all names have the same length. As 37 and 90 have no
    // common divisor, neighbouring rows always differ and all 90 accounts occur: row 1 gives Konto
    // 47, row 2 Konto 84, row 3 Konto 31. The amounts are 0 to 16.
    f.db.Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
        "INSERT INTO tblBelegRep (BelegID, Konto, Betrag) SELECT i, 'Konto ' || (10 + (i * 37) % 90), i % 17 FROM n"));
    const ReportTemplate t = ParseTemplate(R"({"title": "Grafik", "source": "qryBelegRep",
        "chart": {"type": "bar", "category": "Konto", "value": "Betrag", "aggregate": "sum"}})",
                                           QStringLiteral("c.rpt"));
    const ReportDocument doc(t, LoadRows(f.db, t, QString()), kPrinted);
    doc.pageCount();
    QStringList expectedCategories;
    QList<double> sum;
    // The categories are collected in the order of first appearance, which the chart has to keep.
    // The amounts are small whole numbers, so adding them as double is exact and the lists can be
    // compared for equality.
    for (int i = 1; i <= 5000; ++i) {
        const QString cat = QStringLiteral("Konto %1").arg(10 + (i * 37) % 90);
        if (!expectedCategories.contains(cat)) {
            expectedCategories.append(cat);
            sum.append(0);
        }
        sum[expectedCategories.indexOf(cat)] += i % 17;
    }
    QCOMPARE(doc.chartCategories(), expectedCategories);
    QCOMPARE(doc.chartValues(), sum);
}

// The second of three rows is longer than a page and has to be continued on the next ones; the
// rows before and after it must still be printed.
void TestRender::rowTallerThanAPage()
{
    QStringList words;
    for (int i = 1; i <= 2500; ++i)
        words.append(QStringLiteral("Notiz%1").arg(i));
    const QString text = words.join(QLatin1Char(' '));
    const ReportTemplate t = ParseTemplate(R"({"title": "Notizen", "source": "q",
        "columns": [{"caption": "Nr", "field": "N", "width": 15}, {"caption": "Text", "field": "T", "width": 120}]})",
                                           QStringLiteral("n.rpt"));
    const ReportDocument doc(t, handRows({QStringLiteral("N"), QStringLiteral("T")},
                                         {{1, QStringLiteral("kurz")}, {2, text}, {3, QStringLiteral("danach")}}),
                             kPrinted);
    QVERIFY(doc.pageCount() >= 3);
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/notizen.pdf");
    WritePdf(doc, pdf);
    const QStringList lines = pdfText(pdf, false);
    QStringList read;
    // Asks for a digit after Notiz, which leaves out the title "Notizen" on each page. With false,
    // pdfText gives the cells of a row apart, so the row's number does not stand in front of the
    // text, and "danach" is found as a line of its own.
    for (const QString& line : lines)
        if (QRegularExpression(QStringLiteral("^Notiz\\d")).match(line).hasMatch())
            read += line.split(QLatin1Char(' '));
    QCOMPARE(read, words);
    QVERIFY(lines.contains(QStringLiteral("danach")));
    QVERIFY(lines.contains(QStringLiteral("kurz")));
}

// The file names and amounts are plain C strings; Qt Test stores those as QString, which matches
// the declared columns. The amounts are used as SQL number text and therefore have a decimal
// point.
void TestRender::cashListTotalsInEuro_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expense");
    QTest::newRow("all") << "KassAlle.rpt" << "-12.5";
    QTest::newRow("by expense type") << "KassAusg.rpt" << "-12.5";
    QTest::newRow("by income type") << "KassEinn.rpt" << "-12.5";
    // Millions are wider than the amount column: the sum must still end in euro on its line.
    QTest::newRow("all, millions") << "KassAlle.rpt" << "-4367144.09";
    QTest::newRow("by expense type, millions") << "KassAusg.rpt" << "-4367144.09";
}

// Every cash list shows its sums as amounts in euro.
void TestRender::cashListTotalsInEuro()
{
    // Enters one expense and one income of 100, prints the list and looks at every line that
    // starts with Summe or Saldo.
    QFETCH(QString, file);
    QFETCH(QString, expense);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vl8.mdb"));
    QVERIFY(CopyProgramDatabase(path));
    db::Database database = db::OpenDatabase(path);
    database.Execute(QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, VonAn, KontoID, EinnahmenartID, AusgabenartID) "
                                    "VALUES (1, %1, '2024-01-02', 'Bäcker', 1, NULL, 1), (0, 100, '2024-01-03', 'Lohn', 1, 1, NULL)")
                         .arg(expense));
    const ReportTemplate t = LoadTemplate(QStringLiteral(VELUNDA_DATA_DIR "/rpt/") + file);
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    WritePdf(ReportDocument(t, LoadRows(database, t, QString()), kPrinted), pdf);
    database.Close();
    const QStringList lines = pdfText(pdf, true);
    QStringList sums;
    for (const QString& line : lines)
        if (line.startsWith(QStringLiteral("Summe")) || line.startsWith(QStringLiteral("Saldo")))
            sums << line;
    // Without this check a list that printed no sums would pass, as the loop below would have
    // nothing to look at.
    QVERIFY2(!sums.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
    for (const QString& line : sums) {
        QVERIFY2(line.endsWith(QStringLiteral(" €")), qPrintable(lines.join(QLatin1Char('\n'))));
        // The expense alone shows as -4.367.144,09 and together with the income of 100 as
        // -4.367.044,09, so both begin with -4.367. The blank in front of the minus shows that the
        // label has not run into the amount.
        if (expense.startsWith(QStringLiteral("-4")))   // nothing of the sum is cut, its sign included
            QVERIFY2(line.contains(QStringLiteral(" -4.367.")), qPrintable(line));
    }
}

namespace {

// A list of the given columns ("caption:field:width[:format[:right]]") on a
// page of the given orientation.
ReportTemplate fitTemplate(const QStringList& columns, bool landscape)
{
    QStringList json;
    for (const QString& c : columns) {
        // The first three parts have to be there; format and alignment may be left out, and
        // value() then gives an empty text. The alignment is always written into the JSON, as
        // "left" unless the fifth part is "right", so the rule that turns columns of numbers to
        // the right on their own does not come into play.
        const QStringList p = c.split(QLatin1Char(':'));
        json.append(QStringLiteral(R"({"caption": "%1", "field": "%2", "width": %3, "format": "%4", "align": "%5"})")
                        .arg(p.at(0), p.at(1), p.at(2), p.value(3), p.value(4) == QLatin1String("right") ? "right" : "left"));
    }
    return ParseTemplate(QStringLiteral(R"({"title": "Liste", "source": "q", "orientation": "%1", "columns": [%2]})")
                             .arg(landscape ? "landscape" : "portrait", json.join(QLatin1Char(',')))
                             .toUtf8(),
                         QStringLiteral("fit.rpt"));
}

// Turns the noted cells into lines such as "cut F0 '...'", used as the message of a failed check
// and, in one test, as the value compared.
QStringList describeCuts(const ReportDocument& doc)
{
    QStringList out;
    for (const ReportDocument::CutCell& c : doc.cutCells())
        out.append(QStringLiteral("%1 %2 '%3'").arg(c.kind == ReportDocument::CutCell::Cut ? "cut" : "wrapped", c.field, c.text));
    return out;
}

} // namespace

void TestRender::columnsFitTheirTexts_data()
{
    // The cases go from a line with room to spare to one where even the longest words do not fit,
    // so each exercises a further means of making room: using what is left on the line, taking it
    // from wide columns, and setting the rows smaller.
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QList<QVariantList>>("rows");   // one value per column, in its order
    const QString cellar = QStringLiteral("Weinklimaschrank");
    // A word wider than its column and a short text that would wrap to three
    // lines, with room left on the line.
    QTest::newRow("room left on the line")
        << QStringList{"Wein:Wein:45", "Lagerort:Ort:22", "Platz:Platz:14", "Anzahl:Anzahl:15"} << true
        << QList<QVariantList>{{QStringLiteral("Riesling Spätlese"), cellar, QStringLiteral("Regal A, Fach 12"), 12},
                               {QStringLiteral("Merlot"), QStringLiteral("Keller"), QStringLiteral("Regal F, Fach 3"), 28877}};
    // A caption wider than its column, right-aligned over amounts.
    QTest::newRow("caption wider than its column")
        << QStringList{"Bezeichnung:Wein:40", "Einkaufspreis:Preis:12:Currency:right"} << false
        << QList<QVariantList>{{QStringLiteral("Fernseher"), 9.5}};
    // A twelve-digit amount in a narrow column.
    QTest::newRow("amount wider than its column")
        << QStringList{"Bezeichnung:Wein:40", "Betrag:Betrag:14:Currency:right"} << false
        << QList<QVariantList>{{QStringLiteral("Reise"), 123456789012.5}, {QStringLiteral("Bahn"), -9.99}};
    // The template's widths fill the page already: the wide columns give
    // room to the ones that need it.
    QTest::newRow("page full")
        << QStringList{"Wein:Wein:70", "Beschreibung:Ort:70", "Platz:Platz:14", "Seriennummer:Serie:16"} << false
        << QList<QVariantList>{{QStringLiteral("Rot"), QStringLiteral("Kurz"), QStringLiteral("Regal A, Fach 12"),
                                QStringLiteral("SN-4711-0815-AB")}};
    // Ten columns whose longest words need more than the line at the usual
    // size: the rows are set smaller rather than cut.
    QTest::newRow("words wider than the line")
        << QStringList{"Autor:Autor:34", "Titel:Titel:60", "Herausgeber:Hg:28", "Verlag:Verlag:28",
                       "Erschienen in:Erschienen:26", "Jahr:Jahr:12", "ISBN:ISBN:24", "Typ:Typ:20",
                       "Aufbewahrungsort:Ort:26", "Preis:Preis:20:Currency:right"}
        << true
        << QList<QVariantList>{{QStringLiteral("Schwarzenberg-Däubler, Giuseppe"),
                                QStringLiteral("Die Küchenkräuterkunde im Wandel der Zeit"),
                                QStringLiteral("Landesgeschichtsverein"), QStringLiteral("Akademische Verlagsanstalt"),
                                QStringLiteral("in: Mitteilungen des Geschichtsvereins 9/1944"),
                                QStringLiteral("2012-2014"), QStringLiteral("978-3-95-38627-6"),
                                QStringLiteral("Zeitungsartikel"), QStringLiteral("Bücherregal Wohnzimmer"), 1234.5}};
}

// Each column is at least as wide as its caption's longest word and its
// values' longest word, number or date need; texts that would wrap take one
// line where the page has room. Nothing is noted as cut or wrapped, and the
// columns stay within the page.
void TestRender::columnsFitTheirTexts()
{
    QFETCH(QStringList, columns);
    QFETCH(bool, landscape);
    QFETCH(QList<QVariantList>, rows);
    const ReportTemplate t = fitTemplate(columns, landscape);
    // The fields are taken from the parsed template in the order of its columns, which is the
    // order of the values in each row.
    QStringList fields;
    for (const Column& c : t.columns)
        fields.append(c.field);
    const ReportDocument doc(t, handRows(fields, rows), kPrinted);
    // Cells are noted as cut or wrapped while a page is painted. Without painting the list would
    // be empty whatever the widths are, and the next check would say nothing.
    doc.pageImage(0, 0.5);
    QVERIFY2(doc.cutCells().isEmpty(), qPrintable(describeCuts(doc).join(QLatin1Char('\n'))));
    // The line between two margins of 15 mm, converted from millimetres to dots; on a portrait
    // page that is 210 - 30 = 180 mm. The comparison below allows one dot for rounding.
    const double available = doc.pageSizeDots().width() - 2 * 15 * kDotsPerInch / 25.4;
    double sum = 0;
    for (double w : doc.columnWidths())
        sum += w;
    QVERIFY2(sum <= available + 1, qPrintable(QStringLiteral("%1 > %2").arg(sum).arg(available)));
}

// Where the page cannot hold a text whole, it is noted once per page with
// its field, caption and text: a value that stays on one line cut (an
// amount, where more of them than the line holds stand side by side), and
// a short text wrapped onto more lines than a row gives it. A word wider
// than its cell is broken inside it, not cut. A page painted again adds
// nothing.
void TestRender::textsNotShownWholeAreNoted()
{
    // Nine columns of 20 mm fill the 180 mm of a portrait line exactly. Eight of them hold an
    // amount in the quadrillions, which can neither be wrapped nor find room next to the others;
    // F1 holds one long word instead.
    QStringList columns;
    QStringList fields;
    QVariantList row;
    for (int c = 0; c < 9; ++c) {
        columns.append(QStringLiteral("Spalte:F%1:20%2").arg(c).arg(c == 1 ? "" : ":Currency"));
        fields.append(QStringLiteral("F%1").arg(c));
        row.append(c == 1 ? QVariant(QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitän")) : QVariant(1.234e15));
    }
    const ReportTemplate t = fitTemplate(columns, false);
    const ReportDocument doc(t, handRows(fields, {row}), kPrinted);
    doc.pageImage(0, 0.5);
    const QList<ReportDocument::CutCell> cuts = doc.cutCells();
    // Eight amounts and not nine cells: the word in F1 is broken over several lines inside its
    // cell and thus shown whole.
    QCOMPARE(cuts.size(), 8);
    QCOMPARE(cuts.first().kind, ReportDocument::CutCell::Cut);
    QCOMPARE(cuts.first().page, 0);
    QCOMPARE(cuts.first().field, QStringLiteral("F0"));
    QCOMPARE(cuts.first().caption, QStringLiteral("Spalte"));
    QCOMPARE(cuts.first().text, QStringLiteral("1.234.000.000.000.000,00 €"));
    QVERIFY(cuts.first().missingDots > 0);
    for (const ReportDocument::CutCell& cut : cuts)
        QVERIFY(cut.field != QLatin1String("F1"));
    // Painted at another scale, the page meets the same cells again, and the number must stay as
    // it was.
    doc.pageImage(0, 1.0);
    QCOMPARE(doc.cutCells().size(), cuts.size());

    // A detail page's label longer than two lines of its room.
    const QString label = QStringLiteral("Geschmacksrichtung nach Angabe des Weinguts auf dem Etikett der Flasche");
    const ReportTemplate detail = ParseTemplate(QStringLiteral(R"({"title": "Wein", "source": "q",
        "detail": {"fields": [{"label": "%1", "field": "Art"}]}})").arg(label).toUtf8(), QStringLiteral("d.rpt"));
    const ReportDocument wrapped(detail, handRows({QStringLiteral("Art")}, {{QStringLiteral("trocken")}}), kPrinted);
    wrapped.pageImage(0, 0.5);
    // The label is noted under the name of its field, Art, although it is the label and not the
    // value "trocken" that takes too many lines.
    QCOMPARE(describeCuts(wrapped), QStringList{QStringLiteral("wrapped Art '%1'").arg(label)});
}

// A wrapped cell prints in the very lines a wrapping layout breaks its text
// into, between words and a word wider than the line anywhere inside it,
// whether the text may break between words (blanks, a slash before a
// letter, a soft hyphen) or not (a voucher number, one long word, an
// amount), at widths from far too narrow to just wide enough; a line
// without the blanks it ends in, which a right-to-left line would show at
// its left.
void TestRender::wrappedTextsPrintInTheLayoutsLines_data()
{
    // Texts with and without places to break, each with a different sign in the middle. The soft
    // hyphen and the no-break spaces are written as escapes, since they could not be told apart
    // from nothing or from a normal blank in the source.
    QTest::addColumn<QString>("text");
    QTest::newRow("voucher number") << QStringLiteral("2025/00049");
    QTest::newRow("long word") << QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitän");
    QTest::newRow("amount") << QStringLiteral("-1.234,56");
    QTest::newRow("date") << QStringLiteral("02.01.2025");
    QTest::newRow("hyphen before a digit") << QStringLiteral("A-4711");
    QTest::newRow("blanks") << QStringLiteral("Kindergeld Januar 2025");
    QTest::newRow("slash before a letter") << QStringLiteral("Nebenkosten/Energie");
    QTest::newRow("hyphen before a letter") << QStringLiteral("PayPal-Guthaben");
    QTest::newRow("soft hyphen") << QStringLiteral("Haushalts\u00ADbuch");
    QTest::newRow("no-break space") << QStringLiteral("1\u00A0000\u00A0€");
    QTest::newRow("dash") << QStringLiteral("Bonn–Köln");
}

// Takes Qt's own QTextLayout as the judge: the text is laid out at six widths, its lines are
// collected, and TextMeasure has to give the same lines and the same number of them.
void TestRender::wrappedTextsPrintInTheLayoutsLines()
{
    QFETCH(QString, text);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(38);
    // One TextMeasure answers for all six widths, so a result for one width must not be handed out
    // for another.
    TextMeasure measure(font);
    // The width of the text on one line, measured for the same paint device as the layout; a
    // different device could give other widths for the same font. Qt asks for a pointer to a
    // non-const device, hence the cast.
    const double whole = QFontMetricsF(font, const_cast<QPaintDevice*>(reference())).horizontalAdvance(text);
    // From one dot, where hardly a letter fits, over fractions of the text's width to one dot less
    // and one dot more than it needs. The last two stand right at the border between wrapping and
    // a single line.
    for (const double width : {1.0, whole / 3, whole / 2, whole * 0.9, whole - 1, whole + 1}) {
        QTextLayout layout(text, font, const_cast<QPaintDevice*>(reference()));
        QTextOption option;
        // Breaks between words where it can and inside a word where the word alone is wider than
        // the line.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        // The width has to be set before the line is asked for its text, because it decides how
        // much of the text the line takes. createLine returns an invalid line when the text is
        // used up.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append(text.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
        // A text printed on one line is printed as it is.
        if (lines.size() > 1)
            for (QString& shown : lines)
                while (!shown.isEmpty() && shown.back().isSpace())
                    shown.chop(1);
        // The printed text carries its line breaks as newline characters, so splitting it there
        // gives the lines to compare.
        const TextMeasure::Printed printed = measure.printed(text, width);
        QCOMPARE(printed.text.split(QLatin1Char('\n')), lines);
        QCOMPARE(printed.lines, int(lines.size()));
    }
}

void TestRender::chartOfCountsShowsWholeNumbers_data()
{
    QTest::addColumn<QString>("aggregate");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("category");
    const QString land = QStringLiteral("Frankreich");
    // Two rows of 28877 bottles give 57.754. Whether decimals are shown depends on the field's
    // type and not on the value: the same number as a currency shows as 57.754,00. A count is
    // whole even over a field of fractions, where two values of 2.5 count as 2.
    QTest::newRow("sum of bottles") << QStringLiteral("sum") << QVariant(28877) << int(db::dbLong) << QStringLiteral("57.754") << land;
    QTest::newRow("sum of whole numbers read as 64 bits")
        << QStringLiteral("sum") << QVariant(qlonglong(28877)) << int(db::dbInteger) << QStringLiteral("57.754") << land;
    QTest::newRow("count") << QStringLiteral("count") << QVariant(2.5) << int(db::dbDouble) << QStringLiteral("2") << land;
    QTest::newRow("sum of amounts") << QStringLiteral("sum") << QVariant(28877.0) << int(db::dbCurrency)
                                    << QStringLiteral("57.754,00") << land;
    QTest::newRow("sum of fractions") << QStringLiteral("sum") << QVariant(1.25) << int(db::dbDouble) << QStringLiteral("2,50")
                                      << land;
    // A category longer than a third of the line takes the room it needs.
    QTest::newRow("long category") << QStringLiteral("sum") << QVariant(1.25) << int(db::dbDouble) << QStringLiteral("2,50")
                                   << QStringLiteral("Bodensee-Maschinenbau Holding AG Vorzugsaktien");
}

// A chart of a count, or of a sum of whole numbers (bottles), shows its
// values without decimals; amounts keep theirs. Its categories are not cut.
void TestRender::chartOfCountsShowsWholeNumbers()
{
    QFETCH(QString, aggregate);
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(QString, shown);
    QFETCH(QString, category);
    const ReportTemplate t = ParseTemplate(QStringLiteral(R"({"title": "Flaschen", "source": "q",
        "chart": {"type": "bar", "category": "Land", "value": "Anzahl", "aggregate": "%1"}})").arg(aggregate).toUtf8(),
                                           QStringLiteral("c.rpt"));
    // Two rows of the same category, so a sum is twice the value, a count is 2 and the chart has a
    // single bar.
    ReportRows rows = handRows({QStringLiteral("Land"), QStringLiteral("Anzahl")},
                               {{category, value}, {category, value}});
    // The declared types are set by hand, since the QVariant alone does not tell a currency from
    // another fraction.
    rows.types = {db::dbText, db::FieldType(type)};
    const ReportDocument doc(t, rows, kPrinted);
    QCOMPARE(doc.chartCategories(), QStringList{category});
    QCOMPARE(doc.chartValueText(doc.chartValues().at(0)), shown);
    // Painting fills the list of cut cells, which for the long category shows whether its name
    // found enough room.
    doc.pageImage(0, 0.5);
    QVERIFY2(doc.cutCells().isEmpty(), qPrintable(describeCuts(doc).join(QLatin1Char('\n'))));
}

// The alignment follows three things: what the template says, then whether the format shows the
// number as something else (a word or a date), then the type of the field. Enum values are stored
// as int because the table's column is one.
void TestRender::numbersAlignRight_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("align");   // as the template gives it; "" for none
    QTest::addColumn<int>("expected");
    QTest::newRow("count") << int(db::dbLong) << QString() << QString() << int(Align::Right);
    QTest::newRow("small count") << int(db::dbInteger) << QString() << QString() << int(Align::Right);
    QTest::newRow("amount") << int(db::dbCurrency) << QStringLiteral("Currency") << QString() << int(Align::Right);
    QTest::newRow("fraction with a pattern") << int(db::dbDouble) << QStringLiteral("#######0.00") << QString()
                                             << int(Align::Right);
    QTest::newRow("template says left") << int(db::dbLong) << QString() << QStringLiteral("left") << int(Align::Left);
    QTest::newRow("template says center") << int(db::dbLong) << QString() << QStringLiteral("center") << int(Align::Center);
    QTest::newRow("number shown as a word") << int(db::dbLong) << QStringLiteral("Yes/No") << QString() << int(Align::Left);
    QTest::newRow("number shown as a date") << int(db::dbDouble) << QStringLiteral("Short Date") << QString()
                                            << int(Align::Left);
    QTest::newRow("text") << int(db::dbText) << QString() << QString() << int(Align::Left);
}

// A column of numbers goes to the right unless its template names an
// alignment; the document's template says so for every way it is written.
void TestRender::numbersAlignRight()
{
    QFETCH(int, type);
    QFETCH(QString, format);
    QFETCH(QString, align);
    QFETCH(int, expected);
    // The JSON object is left open here and gets its optional keys below; the closing brace is in
    // the template text. Format and alignment are left out when empty, as a missing key is the
    // case to be tested.
    QString column = QStringLiteral(R"({"caption": "Anzahl", "field": "N", "width": 20)");
    if (!format.isEmpty())
        column += QStringLiteral(R"(, "format": "%1")").arg(format);
    if (!align.isEmpty())
        column += QStringLiteral(R"(, "align": "%1")").arg(align);
    const ReportTemplate t = ParseTemplate(QStringLiteral(R"({"title": "Liste", "source": "q", "columns": [
        {"caption": "Datum", "field": "D", "width": 25, "format": "Short Date"}, %1}]})").arg(column).toUtf8(),
                                           QStringLiteral("n.rpt"));
    ReportRows rows = handRows({QStringLiteral("D"), QStringLiteral("N")},
                               {{QDate(1995, 7, 13), type == db::dbText ? QVariant(QStringLiteral("4")) : QVariant(4)}});
    // The types belong to the columns in the order of the fields, date first.
    rows.types = {db::dbDate, db::FieldType(type)};
    const ReportDocument doc(t, rows, kPrinted);
    // The date column names no alignment either and stays left, which shows that the rule applies
    // to a column by itself and not to the whole list. The alignment is asked of the document's
    // own template, where it has been settled.
    QCOMPARE(int(doc.reportTemplate().columns.at(0).align), int(Align::Left));
    QCOMPARE(int(doc.reportTemplate().columns.at(1).align), expected);
}

void TestRender::wholeNumberTotalsAreGrouped_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("shown");
    // 30000 + 30167 = 60167, expected as 60.167 whether the format is "0", "#,##0" or missing.
    const QVariantList bottles{30000, 30167};
    QTest::newRow("bottles, digits alone") << "sum" << "0" << int(db::dbLong) << bottles << "60.167";
    QTest::newRow("bottles, no format") << "sum" << "" << int(db::dbLong) << bottles << "60.167";
    QTest::newRow("bottles, grouped") << "sum" << "#,##0" << int(db::dbLong) << bottles << "60.167";
    // Fractions whose sum is whole: 30000.4 + 30166.6 = 60167, and a format without decimals. The
    // total counts as a whole number because of how it is printed.
    QTest::newRow("kilometres as whole numbers") << "sum" << "#######0" << int(db::dbDouble) << QVariantList{30000.4, 30166.6}
                                                 << "60.167";
    // Round brackets on purpose of meaning: the list holds 1234 times the value 1, whereas braces
    // would make a list of the two numbers 1234 and 1.
    QTest::newRow("count, digits alone") << "count" << "0" << int(db::dbLong) << QVariantList(1234, 1) << "1.234";
    QTest::newRow("amounts") << "sum" << "Currency" << int(db::dbCurrency) << QVariantList{30000.0, 30167.5} << "60.167,50 €";
    // With decimals in the pattern the total keeps the format to the letter, without a thousands
    // separator: 60167,50. The next case has no format and shows the separator and two decimals.
    QTest::newRow("amounts with a pattern") << "sum" << "#######0.00" << int(db::dbDouble) << QVariantList{30000.0, 30167.5}
                                            << "60167,50";
    QTest::newRow("fractions, no format") << "sum" << "" << int(db::dbDouble) << QVariantList{30000.0, 30167.5} << "60.167,50";
    QTest::newRow("average of whole numbers") << "average" << "" << int(db::dbLong) << bottles << "30.083,50";
}

// A total printed as a whole number is grouped by thousands, whatever
// digits its format gives; amounts and fractions keep their format.
void TestRender::wholeNumberTotalsAreGrouped()
{
    QFETCH(QString, function);
    QFETCH(QString, format);
    QFETCH(int, type);
    QFETCH(QVariantList, values);
    QFETCH(QString, shown);
    const ReportTemplate t = ParseTemplate(QStringLiteral(R"({"title": "Keller", "source": "q", "orientation": "landscape",
        "columns": [{"caption": "Wein", "field": "W", "width": 45}, {"caption": "Anzahl", "field": "N", "width": 15}],
        "totals": [{"field": "N", "function": "%1", "caption": "Flaschen", "format": "%2"}]})")
                                               .arg(function, format)
                                               .toUtf8(),
                                           QStringLiteral("t.rpt"));
    QList<QVariantList> list;
    for (const QVariant& v : values)
        list.append({QStringLiteral("Riesling"), v});
    ReportRows rows = handRows({QStringLiteral("W"), QStringLiteral("N")}, list);
    rows.types = {db::dbText, db::FieldType(type)};
    const ReportDocument doc(t, rows, kPrinted);
    // Without groups there is one total line. Its value stands in the cell of the column it
    // belongs to, the second; if that is empty, the first cell is taken, so a failure shows what
    // was printed there.
    QStringList totals;
    for (const ReportDocument::Line& line : doc.lines())
        if (line.kind == ReportDocument::Line::Total)
            totals.append(line.cells.value(1).isEmpty() ? line.cells.value(0) : line.cells.value(1));
    QCOMPARE(totals, QStringList{shown});
}

// A short text of a column too narrow for it takes the room it needs on one
// line from a column wider than its longest text, where the line has none
// left; a text longer than a share of the line wraps and takes nothing.
void TestRender::shortTextTakesRoomFromWideColumns()
{
    // 40 + 94 + 20 + 26 mm: the portrait line, full.
    const ReportTemplate t = fitTemplate({"Wein:Wein:40", "Beschreibung:Besch:94", "Platz:Platz:20", "Land:Land:26"}, false);
    const QString place = QStringLiteral("Regal F, Fach 37");
    const QString longPlace = QStringLiteral("Im hinteren Raum links neben der Treppe, unten, Fach 37 bis 39 und 41");
    QFont font(QStringLiteral("DejaVu Sans"));
    // The height of 9 point in dots, a point being 1/72 inch. The test measures with its own
    // metrics, so font, size and the gap of 3 mm have to be the ones the layout uses, or the
    // limits below mean nothing.
    font.setPixelSize(qRound(9.0 * kDotsPerInch / 72));
    const QFontMetricsF fm(font);
    const double gap = 3 * kDotsPerInch / 25.4;
    const QStringList fields{QStringLiteral("Wein"), QStringLiteral("Besch"), QStringLiteral("Platz"), QStringLiteral("Land")};
    const ReportDocument doc(t, handRows(fields, {{QStringLiteral("Riesling"), QStringLiteral("trocken"), place, QStringLiteral("Deutschland")},
                                                  {QStringLiteral("Merlot"), QStringLiteral("halbtrocken"), QStringLiteral("Keller"), QStringLiteral("Frankreich")}}),
                             kPrinted);
    const QList<double> widths = doc.columnWidths();
    // The place has 20 mm of its own and needs more, so its column has to be wider than the
    // template says, by at least what the text and the gap ask for.
    QVERIFY2(widths.at(2) >= fm.horizontalAdvance(place) + gap, qPrintable(QString::number(widths.at(2))));
    QVERIFY(widths.at(1) >= fm.horizontalAdvance(QStringLiteral("halbtrocken")) + gap);
    // The room came from the description, whose 94 mm are far more than "halbtrocken" needs. It
    // has become narrower than the template says, but not narrower than its own longest text.
    QVERIFY(widths.at(1) < 94 * kDotsPerInch / 25.4);
    QVERIFY(widths.at(3) >= fm.horizontalAdvance(QStringLiteral("Deutschland")) + gap);
    double sum = 0;
    for (double w : widths)
        sum += w;
    QVERIFY(sum <= doc.pageSizeDots().width() - 2 * 15 * kDotsPerInch / 25.4 + 1);
    doc.pageImage(0, 0.5);
    QVERIFY2(doc.cutCells().isEmpty(), qPrintable(describeCuts(doc).join(QLatin1Char('\n'))));

    // Longer than a share of the line: it wraps, the description keeps its room.
    const ReportDocument longer(t, handRows(fields, {{QStringLiteral("Riesling"), QStringLiteral("trocken"), longPlace,
                                                      QStringLiteral("Deutschland")}}),
                                kPrinted);
    // The long text stays wrapped, as its column is narrower than the text, and the description
    // keeps its 94 mm, give or take half a dot for rounding.
    QVERIFY(longer.columnWidths().at(2) < fm.horizontalAdvance(longPlace));
    QVERIFY2(longer.columnWidths().at(1) >= 94 * kDotsPerInch / 25.4 - 0.5, qPrintable(QString::number(longer.columnWidths().at(1))));
}

// The columns' widths come from every row's values, whatever holds them:
// the same values give the same widths whether the rows share their texts
// (as the database layer makes a column's repeated texts) or each holds its
// own, and in whatever order the rows come, a long list as a short one.
// Each column holds its widest word, of common characters or not.
void TestRender::columnWidthsAlikeHoweverRowsHoldTheirTexts_data()
{
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<bool>("landscape");
    // On a portrait line the columns' short texts compete for the room:
    // those of more rows win it.
    QTest::newRow("a short list") << 300 << true;
    QTest::newRow("a long list") << 40000 << true;
    QTest::newRow("a short list, portrait") << 300 << false;
    QTest::newRow("a long list, portrait") << 40000 << false;
}

// Makes one set of values in three forms, with shared texts, with a separate copy per row and in
// reverse order, and expects the same widths from all. The long list is there because a way of
// measuring that looks at a part of the rows, or stops early, could pass with a short one.
void TestRender::columnWidthsAlikeHoweverRowsHoldTheirTexts()
{
    QFETCH(int, rowCount);
    QFETCH(bool, landscape);
    const ReportTemplate t = fitTemplate({"Name:Name:30", "Betreff:Betreff:50", "Zeichen:Zeichen:25", "Datum:Datum:20:Short Date",
                                          "Betrag:Betrag:22:Currency:right", "Nr:Nr:12"},
                                         landscape);
    const QStringList words{QStringLiteral("Haus"), QStringLiteral("Überweisung"), QStringLiteral("Müller-Lüdenscheid"),
                            QStringLiteral("Lebensmittel/Drogerie"), QStringLiteral("2007/00001"), QStringLiteral("Kfz-Versicherung"),
                            QStringLiteral("e.K."), QStringLiteral("mit"), QStringLiteral("vielen"), QStringLiteral("Wörtern"),
                            QStringLiteral("Zeile\nzwei"), QStringLiteral("A/B"), QStringLiteral("x-y")};
    // A fixed seed gives the same rows in each run, so a failure can be repeated.
    QRandomGenerator random(7);
    // Joins 1 to most words picked at random; bounded(most) gives 0 to most - 1, hence the 1
    // added. The words include hyphens, slashes and a newline, so the phrases offer different
    // places to break.
    auto phrase = [&](int most) {
        QStringList p;
        for (int i = 0, n = 1 + int(random.bounded(most)); i < n; ++i)
            p.append(words.at(int(random.bounded(int(words.size())))));
        return p.join(QLatin1Char(' '));
    };
    QStringList names;
    for (int i = 0; i < 30; ++i)
        names.append(phrase(3));
    const QStringList signs{QStringLiteral("Ω-Wert 3"), QStringLiteral("Preis in €"), QStringLiteral("Straße 5"), QStringLiteral("Ζήτα")};
    // The widest word of two columns, an ordinary one of many rows (the
    // last one, the middle one and every 50th, and every 20th), on a
    // portrait line they would leave no room to compete for.
    const QString widest = QStringLiteral("Schifffahrtskapitänsmütze");
    const QString widestSign = QStringLiteral("Ωmegastraßenverzeichnis");
    QList<QVariantList> shared, own;
    // Builds a new string from the characters. Copying a QString would share its data with the
    // source, and then the second list would hold its texts just as the first does.
    const auto alone = [](const QString& s) { return QVariant(QString(s.constData(), s.size())); };
    for (int r = 0; r < rowCount; ++r) {
        const QString& name = names.at(int(random.bounded(int(names.size()))));
        // In the landscape cases the widest word is put in the last row and in every 50th. Whether
        // it is used also decides if random numbers are drawn for a phrase, but both lists get
        // their row from the same pass, so they stay equal.
        const QString subject = landscape && (r == rowCount - 1 || r % 50 == 0) ? widest : phrase(5);
        const QString& sign =
            landscape && (r == rowCount / 2 || r % 20 == 10) ? widestSign : signs.at(int(random.bounded(int(signs.size()))));
        const QDate date = QDate(2000, 1, 1).addDays(random.bounded(9000));
        const double amount = double(random.bounded(2000000)) / 100 - 5000;
        const qlonglong number = random.bounded(100000);
        // Every 17th name is Null in both lists. Date, amount and number are the same in the two;
        // what differs is who owns the texts.
        shared.append({r % 17 == 0 ? QVariant() : QVariant(name), subject, sign, date, amount, number});
        own.append({r % 17 == 0 ? QVariant() : alone(name), alone(subject), alone(sign), date, amount, number});
    }
    QList<QVariantList> reversed = own;
    std::reverse(reversed.begin(), reversed.end());
    const QStringList fields{QStringLiteral("Name"), QStringLiteral("Betreff"), QStringLiteral("Zeichen"),
                             QStringLiteral("Datum"), QStringLiteral("Betrag"), QStringLiteral("Nr")};
    const ReportDocument sharing(t, handRows(fields, shared), kPrinted);
    const ReportDocument owning(t, handRows(fields, own), kPrinted);
    const ReportDocument backwards(t, handRows(fields, reversed), kPrinted);
    // The widths are compared without any tolerance: they must come out of the same measurements,
    // whatever way the texts are held and whatever order they are met in.
    QCOMPARE(owning.columnWidths(), sharing.columnWidths());
    QCOMPARE(backwards.columnWidths(), sharing.columnWidths());
    QCOMPARE(owning.pageCount(), sharing.pageCount());
    if (!landscape)
        return;   // there the rows' font is set smaller
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qRound(9.0 * kDotsPerInch / 72));
    const QFontMetricsF fm(font);
    // Holds both rare widest words to their columns. The second mixes a Greek letter with Latin
    // ones, so it also covers text outside the common characters.
    QVERIFY2(sharing.columnWidths().at(1) >= fm.horizontalAdvance(widest), qPrintable(QString::number(sharing.columnWidths().at(1))));
    QVERIFY2(sharing.columnWidths().at(2) >= fm.horizontalAdvance(widestSign), qPrintable(QString::number(sharing.columnWidths().at(2))));
}

// A column whose text wraps at its words (a painting's title over three
// lines) prints no line as wide as the column: the rest of it keeps the
// short texts of another column, and a caption, on one line. The wrapped
// text keeps its lines, and nothing is cut.
void TestRender::wrappingColumnGivesTheRoomItDoesNotPrint()
{
    // 48 + 26 + 24 + 34 + 34 mm of the portrait line's 180.
    const ReportTemplate t = fitTemplate({"Bezeichnung:Bez:48", "Garantieende:Ende:26:Short Date", "Gekauft am:Kauf:24:Short Date",
                                          "Gekauft bei:Bei:34", "Servicefirma:Service:34"},
                                         false);
    const QString painting = QStringLiteral("Ölgemälde „Sonnenuntergang am Meer“");
    const QStringList firms{QStringLiteral("Tierarztpraxis Heinrich e.K."), QStringLiteral("Steuerberatung Böhm e.K."),
                            QStringLiteral("Dachdecker Schreiber e.K."), QStringLiteral("Hausarztpraxis Kraus OHG")};
    const QStringList shops{QStringLiteral("Fahrradladen O'Neill"), QStringLiteral("Elektromarkt am Ring")};
    QList<QVariantList> rows;
    const QDate day(2009, 3, 6);
    // The painting comes in rows 0, 3, 6 and 9, four times in all, and the odd rows have a firm.
    // For i = 1, 3, 5, 7, 9, 11 the index i / 2 % 4 gives 0, 1, 2, 3, 0, 1, so two firms appear
    // twice and two once.
    for (int i = 0; i < 12; ++i)
        rows.append({i % 3 ? QStringLiteral("Sofa „Lübeck“ 3-Sitzer") : painting, day.addDays(i), day.addYears(-2).addDays(i),
                     shops.at(i % shops.size()), i % 2 ? QVariant(firms.at(i / 2 % firms.size())) : QVariant()});
    ReportRows data = handRows({QStringLiteral("Bez"), QStringLiteral("Ende"), QStringLiteral("Kauf"), QStringLiteral("Bei"),
                                QStringLiteral("Service")},
                               rows);
    data.types = {db::dbText, db::dbDate, db::dbDate, db::dbText, db::dbText};
    const ReportDocument doc(t, data, kPrinted);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("garantie.pdf"));
    WritePdf(doc, pdf);
    // The PDF has been written by now, so all pages have been painted and any cut cell would be
    // noted.
    QVERIFY2(doc.cutCells().isEmpty(), qPrintable(describeCuts(doc).join(QLatin1Char('\n'))));
    const QStringList lines = pdfText(pdf, true);
    const QString all = lines.join(QLatin1Char('\n'));
    QVERIFY2(lines.value(2).endsWith(QStringLiteral("Garantieende Gekauft am Gekauft bei Servicefirma")), qPrintable(all));
    // Each firm whole on its row's line.
    for (const QString& firm : firms) {
        // Counts how often the rows name the firm; the printed lines with the whole name must be
        // as many, so a single wrapped one is found.
        qsizetype times = 0;
        for (const QVariantList& row : rows)
            times += row.at(4).toString() == firm;
        QVERIFY2(lines.filter(firm).size() == times, qPrintable(firm + QStringLiteral(" not on one line in:\n") + all));
    }
    // The title wraps as before, at its words.
    QCOMPARE(lines.filter(QStringLiteral("„Sonnenuntergang am")).size(), 4);
    // The last word stands alone on its line, once for each of the four paintings, which means the
    // title still takes three lines.
    QCOMPARE(lines.count(QStringLiteral("Meer“")), 4);
}

// A wine list of a few pages: the price's caption held on one line would
// take the room that keeps the wines' names on one line. The caption wraps
// once on each page, which prints fewer lines than the names wrapping on
// many rows of every page; nothing is cut.
void TestRender::captionWrapsRatherThanManyRows()
{
    // 50 + 25 + 35 + 26 + 25 + 15 = 176 mm of the 180 mm line, so almost nothing is left to give
    // and the columns have to be weighed against each other.
    const ReportTemplate t = fitTemplate({"Wein:W:50", "Land:L:25", "Lagerort:O:35", "Preis/Flasche:P:26:Currency", "Kategorie:K:25",
                                          "Anzahl:N:15"},
                                         false);
    // Most wines have short names; one row in ten a long one.
    const QStringList wines{QStringLiteral("Château Lafite Rothschild Pauillac"), QStringLiteral("Brunello di Montalcino Riserva Biondi"),
                            QStringLiteral("Würzburger Stein Silvaner Spätlese"), QStringLiteral("Rioja Gran Reserva Viña Ardanza"),
                            QStringLiteral("Chablis Premier Cru Montmains")};
    const QStringList lands{QStringLiteral("Frankreich"), QStringLiteral("Italien"), QStringLiteral("Deutschland"),
                            QStringLiteral("Spanien")};
    QList<QVariantList> rows;
    // Every tenth row has a long name: 60 rows spread over five wines, twelve for each. Places,
    // countries, prices and numbers change with periods of their own, so that long names meet
    // different neighbours.
    for (int i = 0; i < 600; ++i)
        rows.append({i % 10 ? QStringLiteral("Riesling Kabinett") : wines.at(i / 10 % wines.size()), lands.at(i % lands.size()),
                     QStringLiteral("Keller links, Regal %1").arg(i % 9 + 1), 8.5 + i % 40,
                     i % 3 ? QStringLiteral("Rotwein") : QStringLiteral("Weißwein"), i % 24 + 1});
    ReportRows data = handRows({QStringLiteral("W"), QStringLiteral("L"), QStringLiteral("O"), QStringLiteral("P"),
                                QStringLiteral("K"), QStringLiteral("N")},
                               rows);
    data.types = {db::dbText, db::dbText, db::dbText, db::dbCurrency, db::dbText, db::dbLong};
    const ReportDocument doc(t, data, kPrinted);
    QCOMPARE(doc.pageCount(), 12);   // the caption is printed twelve times
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("weine.pdf"));
    WritePdf(doc, pdf);
    QVERIFY2(doc.cutCells().isEmpty(), qPrintable(describeCuts(doc).join(QLatin1Char('\n'))));
    const QStringList lines = pdfText(pdf, true);
    // The twelve expected here is the number of rows each wine has, 600 / 10 / 5, and has nothing
    // to do with the twelve pages above. A name that wrapped would not be found as a whole; the
    // message then lists the lines with its first seven letters.
    for (const QString& wine : wines)
        QVERIFY2(lines.filter(wine).size() == 12,
                 qPrintable(wine + QStringLiteral(" not on one line in:\n") + lines.filter(wine.left(7)).join(QLatin1Char('\n'))));
}
