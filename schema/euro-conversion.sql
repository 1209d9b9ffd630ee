-- euro conversion: the record of a run
-- The database-wide conversion divides every amount once. Its run writes one
-- row here in the same transaction as the amounts, so a second run can see
-- that the amounts are euro already and refuse. No amount column: the
-- conversion must never divide its own record.
CREATE TABLE tblEuroUmstellung (
    UmstellungID INTEGER PRIMARY KEY AUTOINCREMENT,
    UmgestelltAm DATE TEXT,
    Faktor DOUBLE,
    Waehrung TEXT(100)
);
