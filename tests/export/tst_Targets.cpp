#include "ExportFixture.h"
#include "Suites.h"

#include "services/AnsiCodePage.h"
#include "services/Export.h"
#include "services/ExportTargets.h"
#include "services/basConstants.h"
#include "services/frmDataType.h"

#include "platform/db/QueryDef.h"
#include "platform/ui/Msg.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <shapefil.h>

namespace {

QTemporaryDir& odbcFolder()
{
    static QTemporaryDir dir;
    return dir;
}

const QString kSuccess = QStringLiteral("Der Export wurde erfolgreich durchgeführt nach: \r");

bool sameValue(const QVariant& actual, const QVariant& expected)
{
    const bool nullA = !actual.isValid() || actual.isNull();
    const bool nullE = !expected.isValid() || expected.isNull();
    if (nullA || nullE)
        return nullA == nullE;
    if (expected.typeId() == QMetaType::Double)
        return qFuzzyCompare(actual.toDouble(), expected.toDouble());
    if (expected.typeId() == QMetaType::QDate)
        return actual.toDate() == expected.toDate();
    if (expected.typeId() == QMetaType::Bool)
        return actual.toBool() == expected.toBool();
    return actual.toString() == expected.toString();
}

QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

void checkDatabase(const QString& path, const QString& table)
{
    db::Database target = db::OpenDatabase(path);
    db::Recordset rs = target.OpenRecordset(table, db::dbOpenSnapshot);
    const QList<db::FieldType> types = {db::dbText, db::dbText, db::dbCurrency, db::dbDate,
                                        db::dbBoolean, db::dbDouble, db::dbMemo, db::dbText};
    QCOMPARE(rs.FieldCount(), ExportFixture::exportedColumns().size());
    for (int i = 0; i < rs.FieldCount(); ++i) {
        QCOMPARE(rs.Fields(i).Name(), ExportFixture::exportedColumns().at(i));
        QCOMPARE(int(rs.Fields(i).Type()), int(types.at(i)));
    }
    const QList<QVariantList> expected = ExportFixture::expectedRows();
    QCOMPARE(rs.RecordCount(), qint64(expected.size()));
    rs.MoveFirst();
    for (const QVariantList& row : expected) {
        for (int i = 0; i < row.size(); ++i)
            QVERIFY2(sameValue(rs.value(i), row.at(i)), qPrintable(rs.Fields(i).Name() + QStringLiteral(": ") + rs.value(i).toString()));
        rs.MoveNext();
    }
    rs.Close();
    target.Close();
}

void checkDbf(const QString& path)
{
    DBFHandle h = DBFOpen(QFile::encodeName(path).constData(), "rb");
    QVERIFY(h);
    QCOMPARE(QString::fromLatin1(DBFGetCodePage(h)), QStringLiteral("LDID/3"));
    const QStringList names = {QStringLiteral("Titel"), QStringLiteral("VScheinnum"), QStringLiteral("Betrag"),
                               QStringLiteral("Datum"), QStringLiteral("Erledigt"), QStringLiteral("Menge"),
                               QStringLiteral("Notiz"), QStringLiteral("Kategorie")};
    const QByteArray kinds = "CCNDLNCC";
    QCOMPARE(DBFGetFieldCount(h), int(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        char name[12] = {};
        DBFGetFieldInfo(h, i, name, nullptr, nullptr);
        QCOMPARE(QString::fromLatin1(name), names.at(i));
        QCOMPARE(DBFGetNativeFieldType(h, i), kinds.at(i));
    }
    QCOMPARE(DBFGetRecordCount(h), 2);
    auto text = [&](int r, int f) { return AnsiCodePage::Decode(QByteArray(DBFReadStringAttribute(h, r, f))); };
    QCOMPARE(text(0, 0), QStringLiteral("Apfel"));
    QVERIFY(DBFIsAttributeNULL(h, 0, 1));
    QCOMPARE(DBFReadDoubleAttribute(h, 0, 2), 3.2);
    QCOMPARE(text(0, 3), QStringLiteral("20231231"));
    QCOMPARE(text(0, 4), QStringLiteral("F"));
    QCOMPARE(text(0, 7), QStringLiteral("Küche"));
    // A fixed-width field holds no line break: it becomes one blank.
    QString title = ExportFixture::trickyTitle();
    title.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    QCOMPARE(text(1, 0), title);
    QCOMPARE(text(1, 1), QStringLiteral("VS-1"));
    QCOMPARE(DBFReadDoubleAttribute(h, 1, 2), 12.5);
    QCOMPARE(text(1, 3), QStringLiteral("20240301"));
    QCOMPARE(text(1, 4), QStringLiteral("T"));
    QCOMPARE(DBFReadDoubleAttribute(h, 1, 5), 1.25);
    QCOMPARE(text(1, 6), QStringLiteral("Notiz"));
    DBFClose(h);
}

void checkXlsx(const QString& path)
{
    const QList<QList<SheetCell>> rows = ReadSheet(path);
    QCOMPARE(rows.size(), 3);
    QStringList header;
    for (const SheetCell& c : rows.at(0))
        header.append(c.value);
    QCOMPARE(header, ExportFixture::exportedColumns());
    auto cell = [&](int row, const QString& column) -> SheetCell {
        for (const SheetCell& c : rows.at(row))
            if (c.ref == column + QString::number(row + 1))
                return c;
        return {};
    };
    QCOMPARE(cell(1, QStringLiteral("A")).value, QStringLiteral("Apfel"));
    QVERIFY(cell(1, QStringLiteral("B")).ref.isEmpty());                 // Null: no cell
    QCOMPARE(cell(1, QStringLiteral("C")).value.toDouble(), 3.2);          // amount as a number
    QCOMPARE(cell(1, QStringLiteral("D")).value, QStringLiteral("45291"));  // 31.12.2023 as a date number
    QCOMPARE(cell(1, QStringLiteral("E")).type, QStringLiteral("b"));
    QCOMPARE(cell(1, QStringLiteral("E")).value, QStringLiteral("0"));
    QCOMPARE(cell(1, QStringLiteral("H")).value, QStringLiteral("Küche"));
    QCOMPARE(cell(2, QStringLiteral("A")).value, ExportFixture::trickyTitle());
    QCOMPARE(cell(2, QStringLiteral("D")).value, QStringLiteral("45352"));
    QCOMPARE(cell(2, QStringLiteral("F")).value.toDouble(), 1.25);
    // Amounts and dates carry formats of their own.
    const int currencyStyle = cell(1, QStringLiteral("C")).style;
    const int dateStyle = cell(1, QStringLiteral("D")).style;
    QVERIFY(currencyStyle != 0 && dateStyle != 0 && currencyStyle != dateStyle);
    const QString styles = QString::fromUtf8(ZipMember(path, QStringLiteral("xl/styles.xml")));
    QVERIFY(styles.contains(QStringLiteral("dd.mm.yyyy")));
    QVERIFY(styles.contains(QStringLiteral("€")));
}

void checkCsv(const QString& path)
{
    const QList<QStringList> rows = ParseCsv(readText(path));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0), ExportFixture::exportedColumns());
    QCOMPARE(rows.at(1), (QStringList{QStringLiteral("Apfel"), QString(), QStringLiteral("3.20"),
                                      QStringLiteral("2023-12-31"), QStringLiteral("Nein"), QString(), QString(),
                                      QStringLiteral("Küche")}));
    QCOMPARE(rows.at(2), (QStringList{ExportFixture::trickyTitle(), QStringLiteral("VS-1"), QStringLiteral("12.50"),
                                      QStringLiteral("2024-03-01"), QStringLiteral("Ja"), QStringLiteral("1.25"),
                                      QStringLiteral("Notiz"), QStringLiteral("Küche")}));
}

void checkOdbc()
{
    {
        QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("odbc-check"));
        check.setDatabaseName(odbcFolder().filePath(QStringLiteral("odbc.sqlite")));
        QVERIFY(check.open());
        QSqlQuery q(QStringLiteral("SELECT Titel, VScheinnummerID, Betrag, Erledigt, Kategorie FROM VelundaExport"), check);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Apfel"));
        QVERIFY(q.value(1).isNull());
        QCOMPARE(q.value(2).toDouble(), 3.2);
        QCOMPARE(q.value(3).toInt(), 0);
        QCOMPARE(q.value(4).toString(), QStringLiteral("Küche"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), ExportFixture::trickyTitle());
        QCOMPARE(q.value(3).toInt(), -1);
        QVERIFY(!q.next());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("odbc-check"));
}

} // namespace

void TestExportTargets::initTestCase()
{
    // A data source of its own, through the SQLite ODBC driver; the user's
    // and the system's data sources stay out of it.
    QVERIFY(odbcFolder().isValid());
    QFile drivers(odbcFolder().filePath(QStringLiteral("odbcinst.ini")));
    QVERIFY(drivers.open(QIODevice::WriteOnly));
    drivers.write("[SQLite3]\nDescription=SQLite3\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n");
    drivers.close();
    QFile sources(odbcFolder().filePath(QStringLiteral("odbc.ini")));
    QVERIFY(sources.open(QIODevice::WriteOnly));
    sources.write("[VelundaTest]\nDriver=SQLite3\nDatabase=" + QFile::encodeName(odbcFolder().filePath(QStringLiteral("odbc.sqlite")))
                  + "\n");
    sources.close();
    qputenv("ODBCSYSINI", QFile::encodeName(odbcFolder().path()));
    qputenv("ODBCINI", QFile::encodeName(odbcFolder().filePath(QStringLiteral("odbc.ini"))));
}

void TestExportTargets::roundTrip_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("table");
    QTest::newRow("database") << 0 << "Ziel.mdb" << "Ziel.mdb" << "VelundaExport";
    QTest::newRow("dBase IV") << 1 << "Posten.dbf" << "Posten.dbf" << "Posten";
    QTest::newRow("dBase III without suffix") << 2 << "Posten" << "Posten.dbf" << "Posten";
    QTest::newRow("FoxPro 2.6") << 3 << "Fox.dbf" << "Fox.dbf" << "Fox";
    QTest::newRow("Excel 5.0 as .xls") << 9 << "Mappe.xls" << "Mappe.xlsx" << "VelundaExport";
    QTest::newRow("Excel 3.0") << 11 << "Mappe.xlsx" << "Mappe.xlsx" << "VelundaExport";
    QTest::newRow("text") << 12 << "Posten.txt" << "Posten.txt" << "Posten";
    QTest::newRow("ODBC") << 13 << "" << "" << "VelundaExport";
}

void TestExportTargets::roundTrip()
{
    QFETCH(int, format);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QString, table);
    ExportFixture fx;
    fx.chooseFormat(format);
    if (format == exporting::AccessMdb) {
        fx.dialogs().answerMsgBox(Msg::No);   // no new empty database first
        fx.makeTargetDatabase(fx.outPath(chosen));
    }
    if (format == exporting::Odbc) {
        fx.dialogs().handleForm(QStringLiteral("frmOdbcSource"), [](QWidget& form) {
            auto* list = findControl<QListWidget>(&form, QStringLiteral("lstSources"));
            QCOMPARE(list->count(), 1);
            clickCell(list, 0);
            click(findControl<QPushButton>(&form, QStringLiteral("cmdOK")));
        });
    } else {
        fx.dialogs().chooseFile(fx.outPath(chosen));
    }
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportShownRecords(fx.db, fx.shownRows());

    const QString target = written.isEmpty() ? QString() : QDir::toNativeSeparators(fx.outPath(written));
    QCOMPARE(fx.dialogs().shown().last().text, kSuccess + target + QLatin1Char('\r') + table);
    QCOMPARE(fx.dialogs().shown().last().icon, int(Msg::Information));
    switch (format) {
    case 0: checkDatabase(fx.outPath(written), table); break;
    case 9: case 11: checkXlsx(fx.outPath(written)); break;
    case 12: checkCsv(fx.outPath(written)); break;
    case 13: checkOdbc(); break;
    default: checkDbf(fx.outPath(written)); break;
    }
    // Nothing but the target is left in the folder.
    QStringList expected;
    if (!written.isEmpty())
        expected << written;
    QStringList left = QDir(fx.out.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeIf([](const QString& f) { return f.endsWith(QStringLiteral("-wal")) || f.endsWith(QStringLiteral("-shm")); });
    expected.sort();
    left.sort();
    QCOMPARE(left, expected);
}

void TestExportTargets::longTextsCutAreSaid()
{
    // A dBase field holds at most 254 characters: the user learns how many
    // texts were cut.
    ExportFixture fx;
    fx.db.Execute(QStringLiteral("UPDATE tblPosten SET Notiz = '%1' WHERE Titel = 'Apfel'").arg(QString(300, QLatin1Char('x'))));
    fx.chooseFormat(exporting::DbaseIV);
    fx.dialogs().chooseFile(fx.outPath(QStringLiteral("Lang.dbf")));
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportShownRecords(fx.db, fx.shownRows());
    QVERIFY(fx.dialogs().texts().last().endsWith(
        QStringLiteral("\r\r1 Text(e) waren länger als ihr Feld in diesem Format erlaubt und wurden gekürzt.")));
    DBFHandle h = DBFOpen(QFile::encodeName(fx.outPath(QStringLiteral("Lang.dbf"))).constData(), "rb");
    QVERIFY(h);
    QCOMPARE(QByteArray(DBFReadStringAttribute(h, 0, 6)), QByteArray(254, 'x'));
    DBFClose(h);
}

void TestExportTargets::statementWithParameter()
{
    ExportFixture fx;
    const QString sql = fx.db.QueryDefs(QStringLiteral("qryPosten")).SQL();
    fx.chooseFormat(exporting::Text);
    fx.dialogs().chooseFile(fx.outPath(QStringLiteral("Keller.txt")));
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportRecordset(fx.db, sql, QStringLiteral("SelectedParameterID"), QStringLiteral("2"), QString(),
                                QString(), QString(), QString());
    const QList<QStringList> rows = ParseCsv(readText(fx.outPath(QStringLiteral("Keller.txt"))));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1).value(0), QStringLiteral("Birne"));
    QCOMPARE(rows.at(1).value(7), QStringLiteral("Keller"));

    // A value that is no number for a number parameter is refused as a
    // value; it never becomes part of the statement.
    fx.chooseFormat(exporting::Text);
    fx.dialogs().chooseFile(fx.outPath(QStringLiteral("Boese.txt")));
    fx.dialogs().answerMsgBox(Msg::OK);
    TestFixture::expectSkippedError(13);
    basVelunda::ExportRecordset(fx.db, sql, QStringLiteral("SelectedParameterID"), QStringLiteral("1 OR 1=1"), QString(),
                                QString(), QString(), QString());
    QVERIFY(fx.dialogs().shown().last().text.startsWith(QStringLiteral("Die folgende Situation ist aufgetreten: 13 - ")));
    QVERIFY(!QFileInfo::exists(fx.outPath(QStringLiteral("Boese.txt"))));
}

void TestExportTargets::keyColumnsBySchema()
{
    // The key, the reference to the category (an integer named as its key)
    // and a declared reference go; a text column ending in ID stays.
    ExportFixture fx;
    fx.db.Execute(QStringLiteral("INSERT INTO tblBild (ParentID, PfadzumBild) VALUES (1, '/x.png')"));
    fx.chooseFormat(exporting::Text);
    fx.dialogs().chooseFile(fx.outPath(QStringLiteral("Bilder.txt")));
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportRecordset(fx.db, QStringLiteral("SELECT BildID, ParentID, PfadzumBild FROM tblBild;"), QString(),
                                QString(), QString(), QString(), QString(), QString());
    const QList<QStringList> rows = ParseCsv(readText(fx.outPath(QStringLiteral("Bilder.txt"))));
    QCOMPARE(rows.value(0), QStringList{QStringLiteral("PfadzumBild")});
    QCOMPARE(rows.value(1), QStringList{QStringLiteral("/x.png")});
}

void TestExportTargets::replaceQuestion_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("answer");
    for (const int answer : {int(Msg::Yes), int(Msg::No)}) {
        const char* word = answer == Msg::Yes ? "Yes" : "No";
        QTest::addRow("database, %s", word) << 0 << "Ziel.mdb" << "VelundaExport" << answer;
        QTest::addRow("dBase IV, %s", word) << 1 << "Posten.dbf" << "Posten" << answer;
        QTest::addRow("Excel, %s", word) << 9 << "Mappe.xlsx" << "VelundaExport" << answer;
        QTest::addRow("text, %s", word) << 12 << "Posten.txt" << "Posten" << answer;
    }
}

void TestExportTargets::replaceQuestion()
{
    QFETCH(int, format);
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(int, answer);
    ExportFixture fx;
    const QString path = fx.outPath(file);
    if (format == 0) {
        fx.makeTargetDatabase(path);
        db::Database target = db::OpenDatabase(path);
        target.Execute(QStringLiteral("CREATE TABLE VelundaExport (Alt TEXT(10))"));
        target.Close();
    } else {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    fx.chooseFormat(format);
    if (format == 0)
        fx.dialogs().answerMsgBox(Msg::No);
    fx.dialogs().chooseFile(path);
    fx.dialogs().answerMsgBox(answer);
    if (answer == Msg::Yes)
        fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportShownRecords(fx.db, fx.shownRows());

    const ShownDialog& question = fx.dialogs().shown().at(fx.dialogs().shown().size() - (answer == Msg::Yes ? 2 : 1));
    QCOMPARE(question.text, QStringLiteral("Dieser Tabellenname  (%1 ) existiert bereits. \r"
                                           "Wollen Sie diese Tabelle durch die neue überschreiben ?").arg(table));
    QCOMPARE(question.defaultButton, 2);
    const QByteArray after = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    if (answer == Msg::No) {
        if (format == 0) {
            db::Database target = db::OpenDatabase(path);
            QCOMPARE(target.OpenRecordset(QStringLiteral("VelundaExport")).Fields(0).Name(), QStringLiteral("Alt"));
            target.Close();
        } else {
            QCOMPARE(after, before);
        }
    } else {
        switch (format) {
        case 0: checkDatabase(path, table); break;
        case 9: checkXlsx(path); break;
        case 12: checkCsv(path); break;
        default: checkDbf(path); break;
        }
    }
}

void TestExportTargets::tableExport()
{
    // The whole table, keys included, in a file named after the table's file.
    ExportFixture fx;
    basConstants::giExportType = exporting::Text;
    basVelunda::ExportTable(fx.db, QStringLiteral("tblKat"), fx.outPath(QStringLiteral("Kategorien.txt")));
    const QList<QStringList> rows = ParseCsv(readText(fx.outPath(QStringLiteral("Kategorien.txt"))));
    QCOMPARE(rows, (QList<QStringList>{{QStringLiteral("KatID"), QStringLiteral("Kategorie")},
                                       {QStringLiteral("1"), QStringLiteral("Küche")},
                                       {QStringLiteral("2"), QStringLiteral("Keller")}}));
    QVERIFY(fx.dialogs().shown().isEmpty());   // no message on success

    basConstants::giExportType = exporting::DbaseIV;
    basVelunda::ExportTable(fx.db, QStringLiteral("tblKat"), fx.outPath(QStringLiteral("Kat.dbf")));
    DBFHandle h = DBFOpen(QFile::encodeName(fx.outPath(QStringLiteral("Kat.dbf"))).constData(), "rb");
    QVERIFY(h);
    QCOMPARE(DBFGetRecordCount(h), 2);
    QCOMPARE(AnsiCodePage::Decode(DBFReadStringAttribute(h, 0, 1)), QStringLiteral("Küche"));
    DBFClose(h);
}

void TestExportTargets::tableExportNameDialog()
{
    ExportFixture fx;
    const QString path = fx.outPath(QStringLiteral("Ziel.mdb"));
    fx.makeTargetDatabase(path);
    basConstants::giExportType = exporting::AccessMdb;
    auto typeName = [&](const QString& name) {
        fx.dialogs().handleForm(QStringLiteral("frmExpName"), [name, path](QWidget& form) {
            QCOMPARE(findControl<QLabel>(&form, QStringLiteral("lblHinweisZiel"))->text(), QStringLiteral("VELUNDAtblKat ->"));
            QCOMPARE(findControl<QLabel>(&form, QStringLiteral("lblZiel2"))->text(), QStringLiteral("VELUNDA") + path);
            auto* box = findControl<QLineEdit>(&form, QStringLiteral("txtTable"));
            QCOMPARE(box->text(), QStringLiteral("tblKat"));
            typeInto(box, name);
            click(findControl<QPushButton>(&form, QStringLiteral("cmdOK")));
        });
    };
    typeName(QStringLiteral("Kategorien"));
    basVelunda::ExportTable(fx.db, QStringLiteral("tblKat"), path);
    {
        db::Database target = db::OpenDatabase(path);
        QCOMPARE(target.OpenRecordset(QStringLiteral("Kategorien"), db::dbOpenSnapshot).RecordCount(), qint64(2));
        target.Close();
    }
    // The same name again: No keeps the table and says why.
    typeName(QStringLiteral("Kategorien"));
    fx.dialogs().answerMsgBox(Msg::No);
    TestFixture::expectSkippedError(3010);
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportTable(fx.db, QStringLiteral("tblKat"), path);
    const QStringList texts = fx.dialogs().texts();
    QCOMPARE(texts.at(texts.size() - 2), QStringLiteral("Dieser Tabellenname exisitert bereits. \r"
                                                        "Wollen Sie diese Tabelle durch die neue überschreiben ?"));
    QVERIFY(texts.last().startsWith(QStringLiteral("Die folgende Situation ist aufgetreten: 3010 - ")));
    QVERIFY(texts.last().endsWith(QStringLiteral("\rDie Funktion wurde abgebrochen")));
    // An empty name is the same as Abbruch.
    fx.dialogs().handleForm(QStringLiteral("frmExpName"), [](QWidget& form) {
        auto* box = findControl<QLineEdit>(&form, QStringLiteral("txtTable"));
        typeInto(box, QString());
        pressKey(box, Qt::Key_Delete);
        QCOMPARE(box->text(), QString());
        click(findControl<QPushButton>(&form, QStringLiteral("cmdOK")));
    });
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportTable(fx.db, QStringLiteral("tblKat"), path);
    QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Es wurde kein Exportziel angegeben.\rExport wird abgebrochen."));
}

void TestExportTargets::formatDialog()
{
    ExportFixture fx;
    fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Velunda Export"));
        QCOMPARE(findControl<QLabel>(&form, QStringLiteral("lblDatenquelle"))->text(), QStringLiteral("Wählen Sie das Datenformat:"));
        auto* list = findControl<QListWidget>(&form, QStringLiteral("lstTypes"));
        QCOMPARE(list->count(), 14);
        QCOMPARE(list->item(12)->text(), QStringLiteral("Text"));
        doubleClickCell(list, 12);
    });
    QCOMPARE(frmDataType::Choose(QStringLiteral("Velunda Export")), 12);
    // The next use starts on the format chosen last; Esc cancels.
    fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& form) {
        auto* list = findControl<QListWidget>(&form, QStringLiteral("lstTypes"));
        QCOMPARE(list->currentRow(), 12);
        pressKey(list, Qt::Key_Escape);
    });
    QCOMPARE(frmDataType::Choose(QStringLiteral("Velunda Export")), -1);
    QCOMPARE(int(basConstants::giExportType), -1);
    // Closed by the window's button: cancelled, and the dialog is kept.
    frmDataType* kept = &frmDataType::Instance();
    fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& form) { form.close(); });
    QCOMPARE(frmDataType::Choose(QStringLiteral("Velunda Export")), -1);
    QCOMPARE(&frmDataType::Instance(), kept);
}

void TestExportTargets::unwritableFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("Paradox 4.X") << 6;
    QTest::newRow("Paradox 3.X") << 7;
    QTest::newRow("Btrieve") << 8;
}

void TestExportTargets::unwritableFormats()
{
    QFETCH(int, format);
    ExportFixture fx;
    fx.chooseFormat(format);
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportShownRecords(fx.db, fx.shownRows());
    QCOMPARE(fx.dialogs().texts().last(), exporting::NotWritableText(format));
    QVERIFY(exporting::NotWritableText(format).contains(exporting::FormatCaptions().at(format)));
    QVERIFY(QDir(fx.out.path()).isEmpty());
}

void TestExportTargets::unexpectedStatement()
{
    ExportFixture fx;
    for (const QString& sql : {QString(), QStringLiteral("DELETE FROM tblPosten WHERE 1 = 1;")}) {
        fx.chooseFormat(exporting::Text);
        fx.dialogs().chooseFile(fx.outPath(QStringLiteral("x.txt")));
        fx.dialogs().answerMsgBox(Msg::OK);
        basVelunda::ExportRecordset(fx.db, sql, QString(), QString(), QString(), QString(), QString(), QString());
        QCOMPARE(fx.dialogs().texts().last(),
                 QStringLiteral("Unerwartete Query-Struktur : %1\rFunktion wird abgebrochen.").arg(sql.left(20)));
    }
    QCOMPARE(fx.db.OpenRecordset(QStringLiteral("tblPosten"), db::dbOpenSnapshot).RecordCount(), qint64(4));
    QVERIFY(!QFileInfo::exists(fx.outPath(QStringLiteral("x.txt"))));
}

void TestExportTargets::fieldTypeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    const QList<QPair<int, QString>> table = {
        {1, "dbBoolean"}, {2, "dbByte"}, {3, "dbInteger"}, {4, "dbLong"}, {5, "dbCurrency"}, {6, "dbSingle"},
        {7, "dbDouble"}, {8, "dbDate"}, {10, "dbText"}, {11, "dbLongBinary"}, {12, "dbMemo"}, {15, "dbGUID"},
        {0, ""}, {9, ""}, {13, ""}, {14, ""}, {16, ""}, {-1, ""}, {-10, ""}};
    for (const auto& [type, name] : table)
        QTest::addRow("%d", type) << type << name;
}

void TestExportTargets::fieldTypeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    const qint16 t = qint16(type);
    QCOMPARE(basVelunda::GetFieldTypeName(t), name);
    QCOMPARE(int(t), type);
}
