-- The lists of the collections that select records of their own: the lent
-- objects, and the coins and stamps offered for exchange.

-- @query qrySammlungVerleihReport
SELECT * FROM qrySammlung
WHERE TRIM(COALESCE(VerliehenAn, '')) <> '' OR Verleihdatum IS NOT NULL
ORDER BY VerliehenAn COLLATE DE, Sammlungsbezeichnung COLLATE DE, SammlungID;

-- @query qryMuenzenTauschReport
SELECT * FROM qryMuenzen
WHERE zumTausch <> 0
ORDER BY Bezeichnung COLLATE DE, MuenzenID;

-- @query qryBriefmarkenTauschReport
SELECT * FROM qryBriefmarken
WHERE zumTausch <> 0
ORDER BY Bezeichnung COLLATE DE, BriefmarkenID;
