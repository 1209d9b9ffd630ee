-- Indexes on names without the program's own collation: table and index
-- definitions use only SQLite's built-in collations, so any SQLite tool can
-- read, check and copy the file. German order is applied by the queries
-- (ORDER BY ... COLLATE DE) and by the database layer; these indexes keep
-- the names at hand for those sorts and for lookups that ignore case.

DROP INDEX idx_tblAdress_Nachname;
CREATE INDEX idx_tblAdress_Nachname ON tblAdress (Nachname COLLATE NOCASE, Vorname COLLATE NOCASE);
DROP INDEX idx_tblAdress_Ort;
CREATE INDEX idx_tblAdress_Ort ON tblAdress (Ort COLLATE NOCASE);
DROP INDEX idx_tblSammlung_Sammlungsbezeichnung;
CREATE INDEX idx_tblSammlung_Sammlungsbezeichnung ON tblSammlung (Sammlungsbezeichnung COLLATE NOCASE);
DROP INDEX idx_tblMuenzen_Bezeichnung;
CREATE INDEX idx_tblMuenzen_Bezeichnung ON tblMuenzen (Bezeichnung COLLATE NOCASE);
DROP INDEX idx_tblMuenzen_Serie;
CREATE INDEX idx_tblMuenzen_Serie ON tblMuenzen (Serie COLLATE NOCASE);
DROP INDEX idx_tblBriefmarken_Bezeichnung;
CREATE INDEX idx_tblBriefmarken_Bezeichnung ON tblBriefmarken (Bezeichnung COLLATE NOCASE);
DROP INDEX idx_tblBriefmarken_Serie;
CREATE INDEX idx_tblBriefmarken_Serie ON tblBriefmarken (Serie COLLATE NOCASE);
DROP INDEX idx_tblMuenzenGlossar_Begriff;
CREATE INDEX idx_tblMuenzenGlossar_Begriff ON tblMuenzenGlossar (Begriff COLLATE NOCASE);
DROP INDEX idx_tblHaushalt_Bezeichnung;
CREATE INDEX idx_tblHaushalt_Bezeichnung ON tblHaushalt (Bezeichnung COLLATE NOCASE);
DROP INDEX idx_tblVersicherungen_Beschreibung;
CREATE INDEX idx_tblVersicherungen_Beschreibung ON tblVersicherungen (Beschreibung COLLATE NOCASE);
DROP INDEX idx_tblCDAV_EintragTypNummer;
CREATE INDEX idx_tblCDAV_EintragTypNummer ON tblCDAV (EintragTypNummer, Titel COLLATE NOCASE);
DROP INDEX idx_tblCDAV_Titel;
CREATE INDEX idx_tblCDAV_Titel ON tblCDAV (Titel COLLATE NOCASE);
DROP INDEX idx_tblAuktionsAnbieter_Anbieter;
CREATE INDEX idx_tblAuktionsAnbieter_Anbieter ON tblAuktionsAnbieter (Anbieter COLLATE NOCASE);
DROP INDEX idx_tblAuktionen_Bezeichnung;
CREATE INDEX idx_tblAuktionen_Bezeichnung ON tblAuktionen (Bezeichnung COLLATE NOCASE);
DROP INDEX idx_tblVorratBezugsquelle_Bezugsquelle;
CREATE INDEX idx_tblVorratBezugsquelle_Bezugsquelle ON tblVorratBezugsquelle (Bezugsquelle COLLATE NOCASE);
DROP INDEX idx_tblVorrat_Bezeichnung;
CREATE INDEX idx_tblVorrat_Bezeichnung ON tblVorrat (Bezeichnung COLLATE NOCASE);
DROP INDEX idx_tblVorrat_ArtikelNr;
CREATE INDEX idx_tblVorrat_ArtikelNr ON tblVorrat (ArtikelNr COLLATE NOCASE);
DROP INDEX idx_tblPersoenlicheDaten_Nachname;
CREATE INDEX idx_tblPersoenlicheDaten_Nachname ON tblPersoenlicheDaten (Nachname COLLATE NOCASE);

-- The cash book's overview lists, sorts and filters its vouchers by payee
-- first. With the payee and the keys that overview joins on in one index, a
-- German sort by payee and the list of payees read this index instead of
-- every voucher.
CREATE INDEX idx_tblBeleg_VonAn ON tblBeleg (VonAn, KontoID, EinnahmenartID, AusgabenartID);
