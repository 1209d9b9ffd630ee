/*
 * Builds a small database of categories, entries and picture links with two saved parameter
 * queries, puts a main window over it, and reads written CSV and .xlsx files back into cells. The
 * constructor fills the tables before it creates the window, and the destructor goes the other way
 * round. shownRows() selects two of the four entries through a query and a filter, while
 * expectedRows() states the same two by hand. A change to the inserted entries, the query's order
 * or the filter therefore has to be made in expectedRows() too.
 */
#include "ExportFixture.h"

#include "services/dialogs/CommonDialog.h"
#include "services/settings/basConstants.h"
#include "services/export/frmDataType.h"

#include "platform/db/QueryDef.h"
#include "platform/ui/FileDialog.h"

#include <QDate>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QXmlStreamReader>

ExportMain::ExportMain(const QString& dbPath)
{
    setObjectName(QStringLiteral("frmMain"));
    datPando = new DataControl(QStringLiteral("datPando"), this);
    datPando->setDatabaseName(dbPath);
    statusBar = new StatusBar(this);
    statusBar->AddPanel();
    statusBar->AddPanel();
    setStatusBar(statusBar);
    SetCaption(QStringLiteral("VELUNDA - Test"));
}

// The record source is the table itself, so the form's data covers all four entries and not just
// the two of shownRows().
ExportModuleForm::ExportModuleForm(ExportMain& main, const QString& dbPath) : m_main(main)
{
    setObjectName(QStringLiteral("frmExportModul"));
    m_data = new DataControl(QStringLiteral("datPando"), this);
    m_data->setDatabaseName(dbPath);
    m_data->setRecordSource(QStringLiteral("tblPosten"));
}

QString ExportFixture::trickyTitle()
{
    // The comma and the CR LF would each end a CSV field if the title were not quoted, and the
    // inner quotes have to be doubled there.
    return QStringLiteral("Köln, \"Dom\"\r\nZeile 2 – O'Briens Grüße; ÄÖÜß");
}

ExportFixture::ExportFixture()
{
    // The path is a program-wide setting, so constructing a fixture points the program at this
    // fixture's database.
    basConstants::gsDBPath = dbPath();
    dlgCMD1Reset();
    db = db::CreateDatabase(dbPath());
    const char* schema[] = {
        "CREATE TABLE tblKat (KatID INTEGER PRIMARY KEY AUTOINCREMENT, Kategorie TEXT(30))",
        "CREATE TABLE tblPosten (PostenID INTEGER PRIMARY KEY AUTOINCREMENT, KatID INTEGER, Titel TEXT(80), "
        "VScheinnummerID TEXT(20), Betrag CURRENCY, Datum DATE TEXT, Erledigt YESNO INTEGER, Menge DOUBLE, "
        "Notiz MEMO TEXT, PfadZumBild TEXT(255))",
        "CREATE TABLE tblBild (BildID INTEGER PRIMARY KEY AUTOINCREMENT, "
        "ParentID LONG INTEGER REFERENCES tblPosten (PostenID) ON DELETE CASCADE, PfadzumBild TEXT(255))",
        "INSERT INTO tblKat (Kategorie) VALUES ('Küche'), ('Keller')",
    };
    // The statements hold umlauts, hence fromUtf8. The fresh tblKat numbers Küche 1 and Keller 2,
    // the KatID values used by the add calls below.
    for (const char* sql : schema)
        db.Execute(QString::fromUtf8(sql));
    db::Recordset rs = db.OpenRecordset(QStringLiteral("tblPosten"));
    // PostenID is left to the table's own numbering, and an empty QVariant stores a null field.
    auto add = [&](int kat, const QString& titel, const QVariant& vs, double betrag, const QDate& datum, bool erledigt,
                   const QVariant& menge, const QVariant& notiz) {
        rs.AddNew();
        rs.setValue(QStringLiteral("KatID"), kat);
        rs.setValue(QStringLiteral("Titel"), titel);
        rs.setValue(QStringLiteral("VScheinnummerID"), vs);
        rs.setValue(QStringLiteral("Betrag"), betrag);
        rs.setValue(QStringLiteral("Datum"), datum);
        rs.setValue(QStringLiteral("Erledigt"), erledigt);
        rs.setValue(QStringLiteral("Menge"), menge);
        rs.setValue(QStringLiteral("Notiz"), notiz);
        rs.Update();
    };
    // The tricky title goes in first but sorts after Apfel, so insertion order and title order
    // differ. Birne drops out of shownRows() by its category 2, Zitrone by its amount 0.5.
    add(1, trickyTitle(), QStringLiteral("VS-1"), 12.5, QDate(2024, 3, 1), true, 1.25, QStringLiteral("Notiz"));
    add(1, QStringLiteral("Apfel"), QVariant(), 3.2, QDate(2023, 12, 31), false, QVariant(), QVariant());
    add(2, QStringLiteral("Birne"), QStringLiteral("VS-2"), 99, QDate(2022, 1, 1), false, 2.0, QVariant());
    add(1, QStringLiteral("Zitrone"), QVariant(), 0.5, QDate(2021, 6, 30), true, 3.0, QVariant());
    rs.Close();
    db::QueryDef q = db.CreateQueryDef(
        QStringLiteral("qryPosten"),
        QStringLiteral("SELECT p.PostenID, p.KatID, p.Titel, p.VScheinnummerID, p.Betrag, p.Datum, p.Erledigt, "
                       "p.Menge, p.Notiz, k.Kategorie FROM tblPosten AS p LEFT JOIN tblKat AS k ON k.KatID = p.KatID "
                       "WHERE p.KatID = :SelectedParameterID ORDER BY p.Titel;"));
    // The name must match the placeholder in the SQL and the one shownRows() sets.
    q.setParameterDeclarations(QStringLiteral("SelectedParameterID Long"));
    db::QueryDef b = db.CreateQueryDef(
        QStringLiteral("qryBild"),
        QStringLiteral("SELECT BildID, ParentID, PfadzumBild FROM tblBild WHERE ParentID = :SelectedParameterID;"));
    b.setParameterDeclarations(QStringLiteral("SelectedParameterID Long"));
    main = new ExportMain(dbPath());
}

ExportFixture::~ExportFixture()
{
    // The window goes first because its data control is set to this database.
    delete main;
    db.Close();
}

void ExportFixture::dlgCMD1Reset()
{
    // dlgCMD1() returns a reference to a dialog that outlives the call, so assigning a new one
    // discards settings left by an earlier test.
    FileDialog& dlg = basVelunda::dlgCMD1();
    dlg = FileDialog();
}

db::Recordset ExportFixture::shownRows() const
{
    db::QueryDef q = db.QueryDefs(QStringLiteral("qryPosten"));
    // Category 1 gives Apfel 3.2, the tricky title 12.5 and Zitrone 0.5; the filter below then
    // removes Zitrone. The caller gets the recordset opened from the filtered one.
    q.Parameters(QStringLiteral("SelectedParameterID")) = 1;
    db::Recordset all = q.OpenRecordset(db::dbOpenDynaset);
    all.setFilter(QStringLiteral("Betrag > :Mindest"), {{QStringLiteral("Mindest"), 1}});
    return all.OpenRecordset();
}

QStringList ExportFixture::exportedColumns()
{
    // The order follows the query's select list without PostenID and KatID. VScheinnummerID stays
    // in, as it is a text field and no key.
    return {QStringLiteral("Titel"), QStringLiteral("VScheinnummerID"), QStringLiteral("Betrag"),
            QStringLiteral("Datum"), QStringLiteral("Erledigt"), QStringLiteral("Menge"), QStringLiteral("Notiz"),
            QStringLiteral("Kategorie")};
}

QList<QVariantList> ExportFixture::expectedRows()
{
    return {
        {QStringLiteral("Apfel"), QVariant(), 3.2, QDate(2023, 12, 31), false, QVariant(), QVariant(), QStringLiteral("Küche")},
        {trickyTitle(), QStringLiteral("VS-1"), 12.5, QDate(2024, 3, 1), true, 1.25, QStringLiteral("Notiz"),
         QStringLiteral("Küche")},
    };
}

void ExportFixture::chooseFormat(int format)
{
    // This only registers the answer, so call it before the step that opens the dialog. The format
    // is captured by value because the handler runs after this method has returned.
    dialogs().handleForm(QStringLiteral("frmDataType"), [format](QWidget& form) {
        auto* list = findControl<QListWidget>(&form, QStringLiteral("lstTypes"));
        clickCell(list, format);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdOK")));
    });
}

void ExportFixture::makeTargetDatabase(const QString& path)
{
    db::Database target = db::CreateDatabase(path);
    // Closed at once, so that the export under test finds the file without a connection of the
    // fixture on it.
    target.Close();
}

// Walks the text once, with quoted telling whether separators count as text. For example, "a
// ""b""",c followed by CR LF gives one row with the cells a "b" and c. Outside quotes only CR LF
// ends a row; a lone CR or LF stays in the cell.
QList<QStringList> ParseCsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // A doubled quote is one quote character, and the extra step skips its second half.
            // This test must come before the one for a closing quote.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row.append(cell);
            cell.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            row.append(cell);
            cell.clear();
            rows.append(row);
            row.clear();
            ++i;
        } else {
            cell += c;
        }
    }
    // Keeps a last row that has no CR LF after it. Text ending in CR LF leaves both empty here, so
    // no blank row is added.
    if (!cell.isEmpty() || !row.isEmpty()) {
        row.append(cell);
        rows.append(row);
    }
    return rows;
}

// Only cells present in the XML are returned, so a cell's position in its row need not be its
// column; ref tells that. Malformed XML ends the loop, and the rows read so far are returned.
QList<QList<SheetCell>> ReadSheet(const QString& xlsx)
{
    QList<QList<SheetCell>> rows;
    QXmlStreamReader xml(ZipMember(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    SheetCell cell;
    bool inCell = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("row")) {
                rows.append(QList<SheetCell>());
            } else if (xml.name() == QLatin1String("c")) {
                cell = SheetCell();
                cell.ref = xml.attributes().value(QLatin1String("r")).toString();
                cell.type = xml.attributes().value(QLatin1String("t")).toString();
                // A missing attribute converts to 0, the index of the default style.
                cell.style = xml.attributes().value(QLatin1String("s")).toInt();
                inCell = true;
            } else if (inCell && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t"))) {
                // Appends, because a string cell may hold its text in several runs.
                // readElementText() also consumes the closing tag.
                cell.value += xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
            // Control characters are written as _xHHHH_ in the sheet.
            cell.value.replace(QStringLiteral("_x000D_"), QStringLiteral("\r"));
            if (!rows.isEmpty())
                rows.last().append(cell);
            inCell = false;
        }
    }
    return rows;
}
