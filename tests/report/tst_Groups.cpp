#include "Suites.h"

#include "ProgramDatabase.h"
#include "ReadBack.h"
#include "platform/db/Sql.h"
#include "platform/report/ExactSum.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace report;

namespace {

// Blanks a name may be typed or pasted with: a tab, line breaks and the
// spaces of other widths.
const QString kEnSpace(QChar(0x2002));
const QString kNarrowSpace(QChar(0x202F));
const QString kWideSpace(QChar(0x3000));
const QString kNoBreakSpace(QChar(0x00A0));
// The zero-width no-break space a text taken from a file may begin with.
const QString kZeroWidthNoBreak(QChar(0xFEFF));

// The program database with the rows of one of the shipped lists.
struct ShippedList {
    QString file;          // below data/rpt
    QString title;
    QString insert;        // SQL statement, "%1" for the values
    QString heading;       // the group heading's start, "Herausgeber:"
    QStringList totals;    // the starts of the group totals' lines
    QList<QPair<QString, QString>> rows;   // a row's name and its group's value as typed (Null: QString())
};

db::Database listDatabase(const QTemporaryDir& dir, const ShippedList& list)
{
    const QString path = dir.filePath(QStringLiteral("vl8.mdb"));
    if (!CopyProgramDatabase(path))
        return {};
    db::Database database = db::OpenDatabase(path);
    QStringList values;
    for (const auto& [name, group] : list.rows)
        values.append(QStringLiteral("(%1, %2)").arg(db::sql::QuoteText(name),
                                                     group.isNull() ? QStringLiteral("NULL") : db::sql::QuoteText(group)));
    database.Execute(list.insert.arg(values.join(QStringLiteral(", "))));
    return database;
}

// The lines of a list that name its groups and totals, and of each row its name alone.
QStringList groupLines(const QStringList& lines, const ShippedList& list)
{
    QStringList shown;
    for (const QString& line : lines) {
        bool kept = line.startsWith(list.heading);
        for (const QString& start : list.totals)
            kept = kept || line.startsWith(start);
        if (kept)
            shown.append(line);
        for (const auto& row : list.rows)
            if (line.startsWith(row.first + QLatin1Char(' ')) || line == row.first)
                shown.append(row.first);
    }
    return shown;
}

ShippedList editors()
{
    const QString daeubler = QStringLiteral("Lukas Däubler (Hrsg.)");
    const QString zeisig = QStringLiteral("Zora Zeisig (Hrsg.)");
    return {QStringLiteral("LitHerau.rpt"),
            QStringLiteral("Liste nach Herausgebern"),
            QStringLiteral("INSERT INTO tblLiteratur (Titel, Herausgeber, Autor, Jahr, Buchpreis) "
                           "SELECT column1, column2, 'Anonym', '2000', 10 FROM (VALUES %1)"),
            QStringLiteral("Herausgeber:"),
            {QStringLiteral("Summe Preis"), QStringLiteral("Anzahl Titel")},
            {{QStringLiteral("Faust"), QString()},
             {QStringLiteral("Andorra"), QStringLiteral("Anna Amsel (Hrsg.)")},
             {QStringLiteral("Baal"), daeubler + kNarrowSpace},
             {QStringLiteral("Candide"), QLatin1Char(' ') + daeubler},
             {QStringLiteral("Dantons Tod"), kEnSpace + daeubler + kWideSpace},
             {QStringLiteral("Emilia Galotti"), daeubler},
             {QStringLiteral("Fiesco"), kEnSpace},
             {QStringLiteral("Gyges"), kNarrowSpace},
             {QStringLiteral("Hyperion"), kWideSpace + QLatin1Char('\t') + kNoBreakSpace},
             {QStringLiteral("Iphigenie"), QLatin1Char('\n') + zeisig + QStringLiteral("\r\n")},
             {QStringLiteral("Judith"), zeisig},
             {QStringLiteral("Kassandra"), kZeroWidthNoBreak + daeubler},
             {QStringLiteral("Lenz"), daeubler + kZeroWidthNoBreak},
             {QStringLiteral("Medea"), kZeroWidthNoBreak},
             {QStringLiteral("Nora"), kZeroWidthNoBreak + kZeroWidthNoBreak + kZeroWidthNoBreak}}};
}

ShippedList producers()
{
    const QString schubert = QStringLiteral("Franz Schubert");
    return {QStringLiteral("CDHerst.rpt"),
            QStringLiteral("CD - Liste nach Hersteller / Komponist"),
            QStringLiteral("INSERT INTO tblCDAV (EintragTypNummer, Titel, AutorKomponistHerstellerRegie) "
                           "SELECT 0, column1, column2 FROM (VALUES %1)"),
            QStringLiteral("Hersteller / Komponist:"),
            {QStringLiteral("Anzahl")},
            {{QStringLiteral("Abendlied"), QString()},
             {QStringLiteral("Romantische"), QStringLiteral("Anton Bruckner")},
             {QStringLiteral("Forellenquintett"), schubert + QLatin1Char(' ')},
             {QStringLiteral("Impromptus"), kNarrowSpace + schubert},
             {QStringLiteral("Unvollendete"), schubert},
             {QStringLiteral("Winterreise"), QLatin1Char(' ') + schubert + QLatin1Char('\t')},
             {QStringLiteral("Stille"), kWideSpace},
             {QStringLiteral("Leere"), QStringLiteral("\t")},
             {QStringLiteral("Zauberflöte"), QStringLiteral("Wolfgang Amadeus Mozart")}}};
}

} // namespace

void TestGroups::valueTypedWithBlanksJoinsItsGroup_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("list");
    for (const char* list : {"editors", "producers"})
        for (const char* kind : {"preview", "pdf", "txt", "rtf", "odt"})
            QTest::addRow("%s, %s", list, kind) << QString::fromLatin1(kind) << QString::fromLatin1(list);
}

// "Liste nach Herausgebern" and the CD list by producer where a name is
// typed with blanks of several kinds (a U+FEFF among them) before or after
// it, and some values are blanks alone: the name is one group with all its rows, in its place
// among the others, its heading and totals showing it without the blanks;
// blanks alone join the rows without a value in "(ohne Angabe)", first.
void TestGroups::valueTypedWithBlanksJoinsItsGroup()
{
    QFETCH(QString, kind);
    QFETCH(QString, list);
    const ShippedList shipped = list == QLatin1String("editors") ? editors() : producers();
    QTemporaryDir dir;
    db::Database database = listDatabase(dir, shipped);
    QVERIFY(database);
    const ReportTemplate t = LoadTemplate(QStringLiteral(VELUNDA_DATA_DIR "/rpt/") + shipped.file);
    QCOMPARE(t.title, shipped.title);
    const ReportDocument doc(t, LoadRows(database, t, QString()), kPrinted);
    database.Close();
    QStringList expected;
    if (list == QLatin1String("editors"))
        expected = QStringList{
            "Herausgeber: (ohne Angabe)", "Faust", "Fiesco", "Gyges", "Hyperion", "Medea", "Nora",
            "Summe Preis (ohne Angabe) 60,00 €", "Anzahl Titel (ohne Angabe): 6",
            "Herausgeber: Anna Amsel (Hrsg.)", "Andorra",
            "Summe Preis Anna Amsel (Hrsg.) 10,00 €", "Anzahl Titel Anna Amsel (Hrsg.): 1",
            "Herausgeber: Lukas Däubler (Hrsg.)", "Baal", "Candide", "Dantons Tod", "Emilia Galotti", "Kassandra", "Lenz",
            "Summe Preis Lukas Däubler (Hrsg.) 60,00 €", "Anzahl Titel Lukas Däubler (Hrsg.): 6",
            "Herausgeber: Zora Zeisig (Hrsg.)", "Iphigenie", "Judith",
            "Summe Preis Zora Zeisig (Hrsg.) 20,00 €", "Anzahl Titel Zora Zeisig (Hrsg.): 2",
            "Summe Preis gesamt 150,00 €", "Anzahl Titel gesamt: 15",
        };
    else
        expected = QStringList{
            "Hersteller / Komponist: (ohne Angabe)", "Abendlied", "Leere", "Stille", "Anzahl (ohne Angabe): 3",
            "Hersteller / Komponist: Anton Bruckner", "Romantische", "Anzahl Anton Bruckner: 1",
            "Hersteller / Komponist: Franz Schubert", "Forellenquintett", "Impromptus", "Unvollendete", "Winterreise",
            "Anzahl Franz Schubert: 4",
            "Hersteller / Komponist: Wolfgang Amadeus Mozart", "Zauberflöte", "Anzahl Wolfgang Amadeus Mozart: 1",
            "Anzahl gesamt: 9",
        };
    QCOMPARE(groupLines(shownLines(doc, kind, dir), shipped).join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
}

namespace {

// The editors' list over many books: 150 without an editor, typed in the
// ways a form stores none, 3 of "Müller (Hrsg.)", 110 of "Zeisig (Hrsg.)".
// Each book is "Buch nnn", its number telling its group.
QString editorOf(int book)
{
    if (book <= 150) {
        const QString none[] = {QString(), QString(), QStringLiteral(" "), kWideSpace};
        return none[book % 4];
    }
    return book <= 153 ? QStringLiteral("Müller (Hrsg.)") : QStringLiteral("Zeisig (Hrsg.)");
}

QString groupNameOf(int book)
{
    const QString editor = editorOf(book).trimmed();
    return editor.isEmpty() ? QStringLiteral("(ohne Angabe)") : editor;
}

// The lines of each page of the long editors' list, in an output of pages:
// the preview's pages, the PDF file, the printer (printing to a PDF file).
QList<QStringList> pagesOf(const ReportDocument& doc, const QString& kind, const QTemporaryDir& dir)
{
    QList<QStringList> pages;
    if (kind == QLatin1String("preview")) {
        for (int page = 0; page < doc.pageCount(); ++page)
            pages.append(previewLines(doc, page));
        return pages;
    }
    const QString pdf = dir.filePath(kind + QStringLiteral(".pdf"));
    if (kind == QLatin1String("pdf")) {
        WritePdf(doc, pdf);
    } else {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(QPageSize::A4));
        doc.paint(printer);
    }
    return pdfPages(pdf);
}

} // namespace

void TestGroups::groupNamedAgainOnEveryPageItGoesOnOver_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("preview") << QStringLiteral("preview");
    QTest::newRow("PDF") << QStringLiteral("pdf");
    QTest::newRow("printer") << QStringLiteral("printer");
}

// A group that runs over pages names itself at the top of each page it
// goes on over, "(Fortsetzung)" after its name; a page that begins with a
// group's first row names it as its heading always does, and no other line
// says it is continued.
void TestGroups::groupNamedAgainOnEveryPageItGoesOnOver()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vl8.mdb"));
    QVERIFY(CopyProgramDatabase(path));
    db::Database database = db::OpenDatabase(path);
    for (int book = 1; book <= 263; ++book) {
        const QString editor = editorOf(book);
        database.Execute(QStringLiteral("INSERT INTO tblLiteratur (Titel, Herausgeber, Autor, Jahr, Buchpreis) "
                                        "VALUES ('Buch %1', %2, 'Anonym', '2000', 10)")
                             .arg(book, 3, 10, QLatin1Char('0'))
                             .arg(editor.isNull() ? QStringLiteral("NULL") : db::sql::QuoteText(editor)));
    }
    const ReportTemplate t = LoadTemplate(QStringLiteral(VELUNDA_DATA_DIR "/rpt/LitHerau.rpt"));
    const ReportDocument doc(t, LoadRows(database, t, QString()), kPrinted);
    database.Close();
    const QList<QStringList> pages = pagesOf(doc, kind, dir);
    QVERIFY2(pages.size() >= 6, qPrintable(QString::number(pages.size())));
    QCOMPARE(pages.size(), doc.pageCount());
    const QRegularExpression bookLine(QStringLiteral("^Buch (\\d{3}) "));
    QString before;   // the group of the last book on the page before
    int books = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList& lines = pages.at(p);
        const QString previous = before;
        // The header: title, print date and page, captions.
        QVERIFY2(lines.size() > 4 && lines.at(2) == QLatin1String("Titel Autor Verlag Jahr Preis"),
                 qPrintable(lines.join(QLatin1Char('|'))));
        const QStringList body = lines.mid(3);
        int first = -1;
        for (const QString& line : body) {
            const QRegularExpressionMatch m = bookLine.match(line);
            if (m.hasMatch()) {
                ++books;
                if (first < 0)
                    first = m.captured(1).toInt();
                before = groupNameOf(m.captured(1).toInt());
            }
        }
        QVERIFY(first > 0);
        const bool goesOn = p > 0 && groupNameOf(first) == previous;
        const QString expectedTop = QStringLiteral("Herausgeber: ") + groupNameOf(first)
                                    + (goesOn ? QStringLiteral(" (Fortsetzung)") : QString());
        QVERIFY2(body.first() == expectedTop, qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(body.join(QLatin1Char('|')))));
        QCOMPARE(body.filter(QStringLiteral("(Fortsetzung)")).size(), goesOn ? 1 : 0);
    }
    QCOMPARE(books, 263);
}

// Two levels of groups: a page the inner group goes on over names both,
// outer first; a page that begins with a new inner group names the outer
// one as continued and the inner one as its heading does.
void TestGroups::groupsOfTwoLevelsNamedAgainOutermostFirst()
{
    const ReportTemplate t = ParseTemplate(R"({"title": "Belege", "source": "q",
        "groups": [{"field": "Konto", "heading": "Konto"}, {"field": "Jahr", "heading": "Jahr"}],
        "columns": [{"caption": "Betreff", "field": "Betreff", "width": 60}],
        "totals": [{"function": "count", "caption": "Anzahl"}]})", QStringLiteral("t.rpt"));
    QList<QVariantList> rows;
    for (int i = 0; i < 90; ++i)
        rows.append({QStringLiteral("Bargeld"), 2001, QStringLiteral("Beleg %1").arg(i, 3, 10, QLatin1Char('0'))});
    for (int i = 90; i < 130; ++i)
        rows.append({QStringLiteral("Bargeld"), 2002, QStringLiteral("Beleg %1").arg(i, 3, 10, QLatin1Char('0'))});
    const ReportDocument doc(t, handRows({QStringLiteral("Konto"), QStringLiteral("Jahr"), QStringLiteral("Betreff")}, rows),
                             kPrinted);
    QVERIFY(doc.pageCount() >= 3);
    // Where a page begins, and how it names its groups.
    QStringList tops;
    for (int page = 1; page < doc.pageCount(); ++page) {
        const QStringList lines = previewLines(doc, page).mid(3);
        QStringList top;
        for (const QString& line : lines) {
            top.append(line);
            if (line.startsWith(QLatin1String("Beleg ")))
                break;
        }
        tops.append(top.join(QLatin1Char('|')));
    }
    QVERIFY2(tops.first().startsWith(QLatin1String("Konto: Bargeld (Fortsetzung)|Jahr: 2001 (Fortsetzung)|Beleg ")),
             qPrintable(tops.join(QLatin1Char('\n'))));
    // Where a page breaks before the inner group's heading, the outer group
    // alone goes on.
    ReportTemplate breaking = t;
    breaking.groups[1].pageBreak = true;
    const ReportDocument broken(breaking, doc.rows(), kPrinted);
    QStringList top;
    for (int page = 1; page < broken.pageCount() && top.isEmpty(); ++page) {
        const QStringList lines = previewLines(broken, page).mid(3);
        if (lines.contains(QStringLiteral("Jahr: 2002")))
            top = lines.mid(0, 3);
    }
    QCOMPARE(top.join(QLatin1Char('|')), QStringLiteral("Konto: Bargeld (Fortsetzung)|Jahr: 2002|Beleg 090"));
}

void TestGroups::filesWithoutPagesNameEachGroupOnce_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"txt", "rtf", "odt"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// The text, rich text and OpenDocument files have no pages of the list's
// own (a word processor breaks them where its page ends): each group is
// named once, before its rows, and nothing says it is continued.
void TestGroups::filesWithoutPagesNameEachGroupOnce()
{
    QFETCH(QString, kind);
    const ReportTemplate t = ParseTemplate(R"({"title": "Belege", "source": "q",
        "groups": [{"field": "Konto", "heading": "Konto"}],
        "columns": [{"caption": "Betreff", "field": "Betreff", "width": 60}],
        "totals": [{"function": "count", "caption": "Anzahl"}]})", QStringLiteral("t.rpt"));
    QList<QVariantList> rows;
    for (int i = 0; i < 300; ++i)
        rows.append({i < 200 ? QStringLiteral("Bargeld") : QStringLiteral("Girokonto"), QStringLiteral("Beleg %1").arg(i)});
    const ReportDocument doc(t, handRows({QStringLiteral("Konto"), QStringLiteral("Betreff")}, rows), kPrinted);
    QVERIFY(doc.pageCount() >= 4);
    QTemporaryDir dir;
    const QStringList lines = shownLines(doc, kind, dir);
    QCOMPARE(lines.filter(QStringLiteral("Konto:")), (QStringList{"Konto: Bargeld", "Konto: Girokonto"}));
    QCOMPARE(lines.filter(QStringLiteral("Fortsetzung")), QStringList());
    QCOMPARE(lines.indexOf(QStringLiteral("Konto: Bargeld")) + 1, lines.indexOf(QStringLiteral("Beleg 0")));
}

void TestGroups::totalTheSameInEveryOrder_data()
{
    QTest::addColumn<QString>("file");
    // Sorted by date, and grouped by kind of drive, which adds the same
    // distances the other way round.
    for (const char* file : {"dblialal.rpt", "dblideal.rpt", "dblialar.rpt", "dblidear.rpt"})
        QTest::newRow(file) << QString::fromLatin1(file);
}

// The drive book's lists total the same distances alike, whatever order
// their rows come in: one drive of 9,999,900.5 km and 50 of 0.1 km are
// 9,999,905.5 km, which rounds half away from zero to whole kilometres, as
// every number format of the lists rounds (a sum in binary numbers gave
// 9,999,905.4999999814 in date order and 9.999.905 was printed).
void TestGroups::totalTheSameInEveryOrder()
{
    QFETCH(QString, file);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vl8.mdb"));
    QVERIFY(CopyProgramDatabase(path));
    db::Database database = db::OpenDatabase(path);
    database.Execute(QStringLiteral("INSERT INTO tblDriveBookFahrtArt (FahrtArtID, FahrtArt) VALUES (901, 'Dienstfahrt'), (902, 'Urlaubsfahrt')"));
    database.Execute(QStringLiteral("INSERT INTO tblDriveBook (KfzZeichen, FahrtArtID, Fahrtziel, Abreise, Ankunft, KmStandAbreise, KmStandAnkunft) "
                                    "VALUES ('M-X 1', 902, 'Ostsee', '2024-01-01', '2024-01-01', 0, 9999900.5)"));
    database.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                                    "INSERT INTO tblDriveBook (KfzZeichen, FahrtArtID, Fahrtziel, Abreise, Ankunft, KmStandAbreise, KmStandAnkunft) "
                                    "SELECT 'M-X 1', 901, 'Amt', date('2024-02-01', '+' || i || ' days'), "
                                    "date('2024-02-01', '+' || i || ' days'), 0, 0.1 FROM n"));
    const ReportTemplate t = LoadTemplate(QStringLiteral(VELUNDA_DATA_DIR "/rpt/") + file);
    const ReportDocument doc(t, LoadRows(database, t, QString()), kPrinted);
    database.Close();
    QStringList totals;
    for (const QString& line : shownLines(doc, QStringLiteral("txt"), dir))
        if (line.startsWith(QStringLiteral("Gefahrene Kilometer gesamt")))
            totals.append(line.simplified());
    QCOMPARE(totals, QStringList{QStringLiteral("Gefahrene Kilometer gesamt 9.999.906")});
}

void TestGroups::sumsExactInEitherOrder_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("sum");
    QTest::newRow("tenths") << QList<double>{0.1, 0.2} << 0.3;
    QTest::newRow("ten tenths less one") << QList<double>{0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, -1.0} << 0.0;
    QTest::newRow("amounts of ten-thousandths") << QList<double>{1030604.5, 12.3456, -12.3456, 0.0001} << 1030604.5001;
    QTest::newRow("beyond the decimals") << QList<double>{1e20, 1.0, -1e20} << 1.0;
    QTest::newRow("a third beside tenths") << QList<double>{1.0 / 3, 0.1, -0.1} << 1.0 / 3;
    QTest::newRow("no number") << QList<double>{1.0, qInf(), 2.0} << qInf();
}

// The same sum in one order and the reverse, and exactly the decimal sum
// where the numbers are decimals of a few places.
void TestGroups::sumsExactInEitherOrder()
{
    QFETCH(QList<double>, values);
    QFETCH(double, sum);
    ExactSum forward, backward;
    for (qsizetype i = 0; i < values.size(); ++i) {
        forward.add(values.at(i));
        backward.add(values.at(values.size() - 1 - i));
    }
    QCOMPARE(forward.value(), sum);
    QCOMPARE(backward.value(), sum);
}

void TestGroups::numbersTakenApartAsTyped_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("inUnits");
    QTest::addColumn<qlonglong>("billionths");
    QTest::newRow("amount") << 45.5 << true << 45500000000LL;
    QTest::newRow("negative cents") << -12.34 << true << -12340000000LL;
    QTest::newRow("a tenth") << 0.1 << true << 100000000LL;
    QTest::newRow("whole") << 1030704.0 << true << 1030704000000000LL;
    QTest::newRow("negative zero") << -0.0 << true << 0LL;
    QTest::newRow("one billionth") << 1e-9 << true << 1LL;
    QTest::newRow("nine places, fifteen digits") << 999999.999999999 << true << 999999999999999LL;
    QTest::newRow("eight places, seventeen digits") << 123456789.12345679 << true << 123456789123456790LL;
    QTest::newRow("ten places") << 1.5e-9 << false << 0LL;
    QTest::newRow("a sum of tenths") << 0.1 + 0.2 << false << 0LL;
    QTest::newRow("a third") << 1.0 / 3 << false << 0LL;
}

// A number is summed as the decimal its shortest text shows, where that
// has at most nine places; else as the binary number it is.
void TestGroups::numbersTakenApartAsTyped()
{
    QFETCH(double, value);
    QFETCH(bool, inUnits);
    QFETCH(qlonglong, billionths);
    const ExactSum::Part part = ExactSum::of(value);
    QCOMPARE(part.inUnits, inUnits);
    if (inUnits)
        QCOMPARE(qlonglong(part.units), billionths);
    else
        QCOMPARE(part.rest, value);
}
