/*
 * Builds a new cash-book database for each DbFixture and offers two helpers that read results
 * back. The constructor creates the file in its own temporary folder, runs the statements in list
 * order and then saves four queries; tests rely on the keys that follow from this order.
 * ErrorTextOf runs a call and returns the text of its error, while KeysOf turns a recordset into a
 * list of keys.
 */
#include "DbFixture.h"

DbFixture::DbFixture()
{
    path = dir.filePath(QStringLiteral("kasse.db"));
    db = db::CreateDatabase(path);
    // Keys are given in insert order: Bank 1, Kasse 2, Überweisung 3, and vouchers 1 to 7.
    // Vouchers 1, 3 and 6 belong to account 1, 2 and 5 to account 2, 4 to account 3 and 7 to none.
    // New rows belong at the end, as the tests count on these numbers.
    const char* schema[] = {
        "CREATE TABLE tblKonto (Konto TEXT(50) NOT NULL DEFAULT '', KontoID INTEGER PRIMARY KEY AUTOINCREMENT, "
        "Kurz TEXT(10) UNIQUE)",
        "CREATE TABLE tblBeleg (BelegID INTEGER PRIMARY KEY AUTOINCREMENT, KontoID LONG INTEGER, "
        "Betreff TEXT(80) NOT NULL DEFAULT 'Neueintrag', Betrag CURRENCY DEFAULT 0, Belegdatum DATE TEXT, "
        "Erledigt YESNO INTEGER DEFAULT 0, Nachname TEXT(50))",
        "CREATE INDEX idxBelegDatum ON tblBeleg (Belegdatum)",
        "CREATE TABLE tblPosten (PostenID INTEGER PRIMARY KEY AUTOINCREMENT, "
        "BelegID LONG INTEGER NOT NULL REFERENCES tblBeleg(BelegID) ON DELETE CASCADE, Text TEXT(50))",
        "INSERT INTO tblKonto (Konto, Kurz) VALUES ('Bank', 'B'), ('Kasse', 'K'), ('Überweisung', 'U')",
        "INSERT INTO tblBeleg (KontoID, Betreff, Betrag, Belegdatum, Erledigt, Nachname) VALUES "
        "(1, 'Miete', 500, '2004-01-05', -1, 'Meier'),"
        "(2, 'Brot', 3.5, '2004-02-10', 0, 'O''Brien'),"
        "(1, 'Strom', 60.25, '2004-03-01', 0, 'MÜLLER'),"
        "(3, 'Zeitung', 12, '2004-03-15', -1, NULL),"
        "(2, 'Kaffee', 7.8, '2004-04-01', 0, ''),"
        "(1, 'Versicherung', 120, '2004-05-20', 0, 'Ärger'),"
        "(NULL, 'Ohne Konto', 1, '2004-06-30', 0, 'Zander')",
        "INSERT INTO tblPosten (BelegID, Text) VALUES (1, 'Januar')",
    };
    for (const char* sql : schema)
        db.Execute(QString::fromUtf8(sql));
    // The left join keeps voucher 7, which has no account. Doppelt is computed and so has no
    // declared column type; setColumnTypes supplies one.
    db.CreateQueryDef(QStringLiteral("qryBeleg"),
                      QStringLiteral("SELECT tblBeleg.BelegID, tblBeleg.Betreff, tblBeleg.Betrag, tblBeleg.Belegdatum, "
                                     "tblBeleg.Erledigt, tblBeleg.Nachname, tblBeleg.KontoID, tblKonto.Konto, "
                                     "tblBeleg.Betrag * 2 AS Doppelt\r\nFROM tblBeleg LEFT JOIN tblKonto ON "
                                     "tblKonto.KontoID = tblBeleg.KontoID\r\nORDER BY tblBeleg.Belegdatum, tblBeleg.BelegID;"))
        .setColumnTypes(QStringLiteral("Doppelt Currency"));
    db.CreateQueryDef(QStringLiteral("qryBeleg_KontoParam"),
                      QStringLiteral("PARAMETERS SelectedKontoID Long, StartDatumParam DateTime;\r\n"
                                     "SELECT tblBeleg.BelegID, tblBeleg.Betreff, tblBeleg.KontoID, tblBeleg.Belegdatum "
                                     "FROM tblBeleg WHERE tblBeleg.KontoID = [SelectedKontoID] AND "
                                     "tblBeleg.Belegdatum >= [StartDatumParam] ORDER BY tblBeleg.Belegdatum;"));
    db.CreateQueryDef(QStringLiteral("qryKontenBenutzt"),
                      QStringLiteral("SELECT DISTINCT tblKonto.Konto FROM tblBeleg INNER JOIN tblKonto ON "
                                     "tblKonto.KontoID = tblBeleg.KontoID ORDER BY tblKonto.Konto;"));
    db.CreateQueryDef(QStringLiteral("qryBeleg_KontoID_KILL"),
                      QStringLiteral("PARAMETERS SelectedKontoID Long; DELETE FROM tblBeleg WHERE KontoID = [SelectedKontoID];"));
}


QString ErrorTextOf(const std::function<void()>& f)
{
    // Only AppError is caught; another exception goes on to the caller.
    try {
        f();
    } catch (const AppError& e) {
        return e.description();
    }
    return {};
}

QList<qint64> KeysOf(const db::Recordset& rs, const QString& keyField)
{
    QList<qint64> keys;
    db::Recordset c = rs.Clone();
    // Returns before MoveFirst, so an empty recordset gives an empty list.
    if (c.RecordCount() == 0)
        return keys;
    for (c.MoveFirst(); !c.IsEOF(); c.MoveNext())
        keys << c.value(keyField).toLongLong();
    return keys;
}
