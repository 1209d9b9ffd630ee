-- The lending lists with the key of the lent medium.
-- @query qryVerleihDaten_TYPID
-- @params SelectedParameterID Long
-- @main tblVerleihDaten
SELECT l.VerleihID AS VerleihID, l.Titel AS Titel, l.EintragTypNummer AS EintragTypNummer, l.Datum AS Datum,
       l.Ausleiher AS Ausleiher, l.Bezeichnung1 AS Bezeichnung1, l.ZurueckDatum AS ZurueckDatum,
       l.Mahndatum1 AS Mahndatum1, l.Mahndatum2 AS Mahndatum2, l.cdav_id AS cdav_id
FROM tblVerleihDaten AS l
WHERE l.EintragTypNummer = :SelectedParameterID
ORDER BY l.VerleihID;

-- @query qryVerleihDatenNurVerliehene_TYPID
-- @params SelectedParameterID Long
-- @main tblVerleihDaten
SELECT l.VerleihID AS VerleihID, l.Titel AS Titel, l.EintragTypNummer AS EintragTypNummer, l.Datum AS Datum,
       l.Ausleiher AS Ausleiher, l.Bezeichnung1 AS Bezeichnung1, l.ZurueckDatum AS ZurueckDatum,
       l.Mahndatum1 AS Mahndatum1, l.Mahndatum2 AS Mahndatum2, l.cdav_id AS cdav_id
FROM tblVerleihDaten AS l
WHERE l.EintragTypNummer = :SelectedParameterID AND l.ZurueckDatum IS NULL
ORDER BY l.VerleihID;
