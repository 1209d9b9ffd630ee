#include "Suites.h"

#include "ProgramDatabase.h"
#include "ReadBack.h"
#include "platform/db/Sql.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"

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
             {QStringLiteral("Judith"), zeisig}}};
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
// typed with blanks of several kinds before or after it, and some values
// are blanks alone: the name is one group with all its rows, in its place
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
            "Herausgeber: (ohne Angabe)", "Faust", "Fiesco", "Gyges", "Hyperion",
            "Summe Preis (ohne Angabe) 40,00 €", "Anzahl Titel (ohne Angabe): 4",
            "Herausgeber: Anna Amsel (Hrsg.)", "Andorra",
            "Summe Preis Anna Amsel (Hrsg.) 10,00 €", "Anzahl Titel Anna Amsel (Hrsg.): 1",
            "Herausgeber: Lukas Däubler (Hrsg.)", "Baal", "Candide", "Dantons Tod", "Emilia Galotti",
            "Summe Preis Lukas Däubler (Hrsg.) 40,00 €", "Anzahl Titel Lukas Däubler (Hrsg.): 4",
            "Herausgeber: Zora Zeisig (Hrsg.)", "Iphigenie", "Judith",
            "Summe Preis Zora Zeisig (Hrsg.) 20,00 €", "Anzahl Titel Zora Zeisig (Hrsg.): 2",
            "Summe Preis gesamt 110,00 €", "Anzahl Titel gesamt: 11",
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
