-- cashbook: an expense type's vouchers in date order, and their totals, read from indexes alone

-- Choosing an expense type shows its vouchers in date order with their
-- income, expenses, count and first and last date. The first index gives
-- the keys in the list's order (date, then key) and the first and last
-- date; the second the sums grouped by kind. Both hold the account, which
-- the selection's condition names. The first serves every look-up by type
-- the index on the type alone served, which it replaces.
DROP INDEX idx_tblBeleg_AusgabenartID;
CREATE INDEX idx_tblBeleg_AusgabenartID_Belegdatum ON tblBeleg (AusgabenartID, Belegdatum, BelegID, KontoID);
CREATE INDEX idx_tblBeleg_AusgabenartID_BelegTyp_Betrag ON tblBeleg (AusgabenartID, BelegTyp, Betrag, KontoID);
