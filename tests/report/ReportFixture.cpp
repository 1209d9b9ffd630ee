/*
 * Builds a database in the fixture's temporary folder, writes report templates below that folder
 * and supplies the JSON of a grouped list. The constructor fills one table with five vouchers and
 * saves a query over it. The template takes that query as its source and names its columns, so the
 * two have to change together.
 */
#include "ReportFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

ReportFixture::ReportFixture()
{
    db = db::CreateDatabase(dbPath());
    db.Execute(QStringLiteral(
        "CREATE TABLE tblBelegRep (BelegID INTEGER PRIMARY KEY, Konto TEXT(50), Betrag CURRENCY, "
        "Belegdatum DATE TEXT, Erledigt YESNO INTEGER, Betreff MEMO TEXT)"));
    // The dates stand on both sides of the year 2001: its first and last day, and the days just
    // before and after. Apostrophes are doubled because each tuple goes into the SQL text as it
    // stands.
    const char* rows[] = {
        "(1, 'Bar', -12.5, '2001-01-01', -1, 'Brot')",
        "(2, 'Bar', 1000, '2001-06-30', 0, 'Gehalt Juni')",
        "(3, 'O''Neil', -30, '2001-12-31', -1, 'Geschenk')",
        "(4, 'Côte d''Ivoire', -7.25, '2002-01-01', 0, 'Kaffee')",
        "(5, 'Giro', -1234.56, '2000-12-31', NULL, 'Miete für Dezember, mit einer sehr langen Beschreibung, "
        "die in der Spalte umbrechen muss, damit nichts abgeschnitten wird')",
    };
    for (const char* r : rows)
        db.Execute(QStringLiteral("INSERT INTO tblBelegRep VALUES ") + QString::fromUtf8(r));
    db.CreateQueryDef(QStringLiteral("qryBelegRep"),
                      QStringLiteral("SELECT BelegID, Konto, Betrag, Belegdatum, Erledigt, Betreff, "
                                     "BelegID AS [qryInner.BelegID] FROM tblBelegRep ORDER BY BelegID;"));
}

QString ReportFixture::writeTemplate(const QString& name, const QByteArray& json) const
{
    QDir(dir.path()).mkpath(QStringLiteral("rpt"));
    const QString path = dir.path() + QStringLiteral("/rpt/") + name;
    // WriteOnly empties an existing file, so a second template of the same name replaces the
    // first.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        QTest::qFail("cannot write template", __FILE__, __LINE__);
    f.write(json);
    return path;
}

// Over the fixture's rows the group Bar has the sum -12.5 + 1000 = 987.50 and the count 2.
QByteArray GroupedListTemplate()
{
    return R"({
  "title": "Belege nach Konten",
  "source": "qryBelegRep",
  "formulaTables": ["qryBelegAlias"],
  "sort": [{"field": "Belegdatum"}],
  "groups": [{"field": "Konto", "heading": "Konto"}],
  "columns": [
    {"caption": "Datum", "field": "Belegdatum", "width": 25, "format": "Short Date"},
    {"caption": "Betreff", "field": "Betreff", "width": 70},
    {"caption": "Betrag", "field": "Betrag", "width": 30, "format": "Currency", "align": "right"}
  ],
  "totals": [
    {"field": "Betrag", "function": "sum", "caption": "Summe", "format": "Currency"},
    {"function": "count", "caption": "Anzahl"}
  ]
})";
}
