-- A value that is only blanks is a value like any other in the selection
-- lists, as in the main window's filter lists: only Null and the empty text
-- are left out.

-- Supplies: designations and article numbers of page 0.
-- @query qryVorratBezeichnungDistinct
SELECT DISTINCT v.Bezeichnung AS Bezeichnung
FROM tblVorrat AS v
WHERE COALESCE(v.Bezeichnung, '') <> ''
ORDER BY v.Bezeichnung COLLATE DE;

-- @query qryVorratArtikelDistinct
SELECT DISTINCT v.ArtikelNr AS ArtikelNr
FROM tblVorrat AS v
WHERE COALESCE(v.ArtikelNr, '') <> ''
ORDER BY v.ArtikelNr COLLATE DE;

-- Media library: the second and third selection lists of each kind.
-- @query qryCDInterpreten_Distinct
SELECT DISTINCT m.VerlagInterpretDarsteller AS VerlagInterpretDarsteller
FROM tblCDAV AS m
WHERE m.EintragTypNummer = 0 AND COALESCE(m.VerlagInterpretDarsteller, '') <> ''
ORDER BY m.VerlagInterpretDarsteller COLLATE DE;

-- @query qryCDHersteller_Distinct
SELECT DISTINCT m.AutorKomponistHerstellerRegie AS AutorKomponistHerstellerRegie
FROM tblCDAV AS m
WHERE m.EintragTypNummer = 0 AND COALESCE(m.AutorKomponistHerstellerRegie, '') <> ''
ORDER BY m.AutorKomponistHerstellerRegie COLLATE DE;

-- @query qryVIDEOHauptdarst_Distinct
SELECT DISTINCT m.VerlagInterpretDarsteller AS VerlagInterpretDarsteller
FROM tblCDAV AS m
WHERE m.EintragTypNummer = 1 AND COALESCE(m.VerlagInterpretDarsteller, '') <> ''
ORDER BY m.VerlagInterpretDarsteller COLLATE DE;

-- @query qryVIDEORegie_Distinct
SELECT DISTINCT m.AutorKomponistHerstellerRegie AS AutorKomponistHerstellerRegie
FROM tblCDAV AS m
WHERE m.EintragTypNummer = 1 AND COALESCE(m.AutorKomponistHerstellerRegie, '') <> ''
ORDER BY m.AutorKomponistHerstellerRegie COLLATE DE;

-- @query qryMCInterpret_Distinct
SELECT DISTINCT m.VerlagInterpretDarsteller AS VerlagInterpretDarsteller
FROM tblCDAV AS m
WHERE m.EintragTypNummer = 2 AND COALESCE(m.VerlagInterpretDarsteller, '') <> ''
ORDER BY m.VerlagInterpretDarsteller COLLATE DE;

-- @query qryMCKomponisten_Distinct
SELECT DISTINCT m.AutorKomponistHerstellerRegie AS AutorKomponistHerstellerRegie
FROM tblCDAV AS m
WHERE m.EintragTypNummer = 2 AND COALESCE(m.AutorKomponistHerstellerRegie, '') <> ''
ORDER BY m.AutorKomponistHerstellerRegie COLLATE DE;

-- @query qryMEDIAAutoren_Distinct
SELECT DISTINCT m.AutorKomponistHerstellerRegie AS AutorKomponistHerstellerRegie
FROM tblCDAV AS m
WHERE m.EintragTypNummer = 3 AND COALESCE(m.AutorKomponistHerstellerRegie, '') <> ''
ORDER BY m.AutorKomponistHerstellerRegie COLLATE DE;

-- @query qryBUCHVerlag_Distinct
SELECT DISTINCT m.VerlagInterpretDarsteller AS VerlagInterpretDarsteller
FROM tblCDAV AS m
WHERE m.EintragTypNummer = 4 AND COALESCE(m.VerlagInterpretDarsteller, '') <> ''
ORDER BY m.VerlagInterpretDarsteller COLLATE DE;

-- @query qryBUCHAutoren_Distinct
SELECT DISTINCT m.AutorKomponistHerstellerRegie AS AutorKomponistHerstellerRegie
FROM tblCDAV AS m
WHERE m.EintragTypNummer = 4 AND COALESCE(m.AutorKomponistHerstellerRegie, '') <> ''
ORDER BY m.AutorKomponistHerstellerRegie COLLATE DE;

-- @query qryMEDIATyp_Distinct
SELECT DISTINCT mt.MediaTypen AS MediaTypen
FROM tblCDAV AS m
INNER JOIN tblMediaTypen AS mt ON mt.MediaTypenID = m.MediaTypID
WHERE m.EintragTypNummer = 3 AND COALESCE(mt.MediaTypen, '') <> ''
ORDER BY mt.MediaTypen COLLATE DE;
