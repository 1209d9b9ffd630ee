/*
 * Builds the voucher database and the form that the binding tests work on. The BindFixture
 * constructor creates tables, rows, trigger and saved query in one transaction; a BindForm given
 * the same path then reads them through qryBeleg, so the fixture has to exist first. The read-back
 * methods open their own snapshots instead of asking the form, which lets a test compare what is
 * shown with what is stored.
 */
#include "BindFixture.h"

#include "platform/vb/Vb.h"

#include <QVBoxLayout>

#include <sqlite3.h>

BindForm::BindForm(const QString& dbPath)
{
    setObjectName(QStringLiteral("frmBeleg"));
    auto* layout = new QVBoxLayout(this);
    // Adding a widget to the layout makes the form its parent and owner. The auto parameter keeps
    // the concrete type, so the result fits the typed member.
    const auto add = [&](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        layout->addWidget(widget);
        return widget;
    };
    txtBetreff = add(new QLineEdit, "txtBetreff");
    txtNotiz = add(new QPlainTextEdit, "txtNotiz");
    txtBelegdatum = add(new QLineEdit, "txtBelegdatum");
    txtBetrag = add(new QLineEdit, "txtBetrag");
    lblPfad = add(new QLabel, "lblPfad");
    chkErledigt = add(new QCheckBox(QStringLiteral("Erledigt")), "chkErledigt");
    dtpFaellig = add(new QDateEdit, "dtpFaellig");
    // Qt shows the special value text when the date equals the minimum, so 1900-01-01 appears as a
    // blank field. The text is one space because an empty one would switch this off.
    dtpFaellig->setMinimumDate(QDate(1900, 1, 1));
    dtpFaellig->setSpecialValueText(QStringLiteral(" "));

    datPando = new DataControl(QStringLiteral("datPando"), this);
    datPando->setDatabaseName(dbPath);
    datPando->setRecordSource(QStringLiteral("qryBeleg"));
    datPando->bind(txtBetreff, QStringLiteral("Betreff"));
    datPando->bind(txtNotiz, QStringLiteral("Notiz"));
    datPando->bind(txtBelegdatum, QStringLiteral("Belegdatum"));
    datPando->bind(txtBetrag, QStringLiteral("Betrag"));
    datPando->bind(lblPfad, QStringLiteral("Pfad"));
    datPando->bind(chkErledigt, QStringLiteral("Erledigt"));
    datPando->bind(dtpFaellig, QStringLiteral("Faellig"));
}

BindFixture::BindFixture()
{
    db = db::CreateDatabase(dbPath());
    // The vouchers get the keys 1 to 5 in the order listed. Voucher 2 has every field filled,
    // while voucher 4 has no account, date or amount and so covers Null. Yes is stored as -1, No
    // as 0.
    const char* schema[] = {
        "CREATE TABLE tblKonto (KontoID INTEGER PRIMARY KEY AUTOINCREMENT, Konto TEXT(50))",
        "CREATE TABLE tblBeleg (BelegID INTEGER PRIMARY KEY AUTOINCREMENT, KontoID LONG INTEGER, "
        "Betreff TEXT(80) NOT NULL DEFAULT 'Neueintrag', Notiz MEMO TEXT, Belegdatum DATE TEXT, "
        "Betrag CURRENCY, Erledigt YESNO INTEGER DEFAULT 0, Faellig DATE TEXT, Pfad TEXT(255))",
        "CREATE TABLE tblLog (LogID INTEGER PRIMARY KEY AUTOINCREMENT, BelegID LONG INTEGER)",
        "INSERT INTO tblKonto (Konto) VALUES ('Bank'), ('Kasse')",
        "INSERT INTO tblBeleg (KontoID, Betreff, Notiz, Belegdatum, Betrag, Erledigt, Faellig, Pfad) VALUES "
        "(1, 'Miete', NULL, '2004-01-05', 500, -1, NULL, NULL),"
        "(2, 'Brot', 'frisch', '2004-02-10', 3.5, 0, '2004-03-01', 'C:/bilder/brot.jpg'),"
        "(1, 'Strom', NULL, '2004-03-01', 1234.5, 0, NULL, NULL),"
        "(NULL, 'Zeitung', NULL, NULL, NULL, 0, NULL, NULL),"
        "(2, 'Kaffee', 'Bohnen', '2004-04-01', 7.8, 0, NULL, NULL)",
    };
    db.BeginTrans();   // one commit: the fixture is made for every test row
    for (const char* sql : schema)
        db.Execute(QString::fromUtf8(sql));
    // The statement log is the database's own business: a trigger, not an Execute.
    sqlite3_exec(db.handle(),
                 "CREATE TRIGGER trgBelegLog AFTER UPDATE ON tblBeleg BEGIN "
                 "INSERT INTO tblLog (BelegID) VALUES (NEW.BelegID); END",
                 nullptr, nullptr, nullptr);
    // The left join keeps voucher 4, which has no account; an inner join would give four rows
    // instead of five.
    db.CreateQueryDef(QStringLiteral("qryBeleg"),
                      QStringLiteral("SELECT tblBeleg.BelegID, tblBeleg.Betreff, tblBeleg.Notiz, tblBeleg.Belegdatum, "
                                     "tblBeleg.Betrag, tblBeleg.Erledigt, tblBeleg.Faellig, tblBeleg.Pfad, "
                                     "tblBeleg.KontoID, tblKonto.Konto\r\nFROM tblBeleg LEFT JOIN tblKonto ON "
                                     "tblKonto.KontoID = tblBeleg.KontoID\r\nORDER BY tblBeleg.BelegID;"))
        .setMainTable(QStringLiteral("tblBeleg"));
    // Until this commit a second connection to the file sees none of the tables or rows.
    db.CommitTrans();
}

// The field name is pasted into the SQL as it is, so it must be a valid column name. A missing
// voucher gives "<no row>", which keeps it apart from the empty text for Null.
QString BindFixture::stored(qint64 belegId, const QString& field) const
{
    db::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT %1 FROM tblBeleg WHERE BelegID = %2").arg(field).arg(belegId), db::dbOpenSnapshot);
    return rs.RecordCount() ? vb::Format(rs.value(0)) : QStringLiteral("<no row>");
}

// The trigger fires once per changed row, so one statement touching three vouchers counts as
// three. Writing back an unchanged value counts as well, but inserts don't.
int BindFixture::updates() const
{
    return int(count(QStringLiteral("tblLog")));
}

qint64 BindFixture::count(const QString& table) const
{
    // COUNT(*) gives one row even for an empty table, so the value can be read without a row
    // check.
    return db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + table, db::dbOpenSnapshot).value(0).toLongLong();
}

// Each voucher's values follow from its number: i = 1 gives account 2, 'Beleg 1', 2000-01-02 and
// 1.5. Dates repeat after 5000 vouchers and amounts after 1000. Pass n of 1 or more, as the seed
// row of the recursion is inserted in any case.
void BindFixture::addVouchers(int n) const
{
    sqlite3_exec(db.handle(),
                 QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "INSERT INTO tblBeleg (KontoID, Betreff, Belegdatum, Betrag) "
                                "SELECT 1 + i % 2, 'Beleg ' || i, date('2000-01-01', '+' || (i % 5000) || ' days'), "
                                "i % 1000 + 0.5 FROM n")
                     .arg(n)
                     .toUtf8()
                     .constData(),
                 nullptr, nullptr, nullptr);
}

// Returns -1 when reading the key raises an AppError, such as for a missing current row. Generated
// keys start at 1, so -1 can't be mistaken for a voucher.
qint64 ShownKey(DataControl* control)
{
    try {
        return control->Recordset().value(QStringLiteral("BelegID")).toLongLong();
    } catch (const AppError&) {
        return -1;
    }
}

