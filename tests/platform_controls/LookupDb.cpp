/*
 * Builds a small test database in a temporary directory: the constructor creates both tables and
 * fills them, so the record tests start from known keys and dates.
 */
#include "LookupDb.h"

LookupDb::LookupDb()
{
    path = dir.filePath(QStringLiteral("lookup.db"));
    db = db::CreateDatabase(path);
    // Kasse gets key 2, so voucher 1 points to it; 99 matches no account.
    const char* schema[] = {
        "CREATE TABLE tblKonto (KontoID INTEGER PRIMARY KEY AUTOINCREMENT, Konto TEXT(50))",
        "CREATE TABLE tblBeleg (BelegID INTEGER PRIMARY KEY AUTOINCREMENT, KontoID LONG INTEGER, "
        "Betreff TEXT(80), Belegdatum DATE TEXT)",
        "INSERT INTO tblKonto (Konto) VALUES ('Bank'), ('Kasse'), ('Sparbuch')",
        "INSERT INTO tblBeleg (KontoID, Betreff, Belegdatum) VALUES "
        "(2, 'Brot', '2004-02-10'), (3, 'Zinsen', NULL), (99, 'Alt', '2004-03-01'), (NULL, 'Offen', NULL)",
    };
    for (const char* sql : schema)
        db.Execute(QString::fromUtf8(sql));
}
