-- Household inventory: items with the names of location, category and insurer; damage claims.

-- Every item; the overview, the inventory form and its reports read it.
-- @query qryHaushalt
-- @main tblHaushalt
SELECT h.HaushaltID AS HaushaltID, h.Bezeichnung AS Bezeichnung, h.KategorieID AS KategorieID,
       h.StandortID AS StandortID, h.TypModell AS TypModell, h.Seriennummer AS Seriennummer,
       h.gekauftBei AS gekauftBei, h.Kaufdatum AS Kaufdatum, h.EKPreis AS EKPreis, h.Zeitwert AS Zeitwert,
       h.Garantieende AS Garantieende, h.VersicherungID AS VersicherungID, h.VScheinnummerID AS VScheinnummerID,
       h.RechnungsNummer AS RechnungsNummer, h.Rechnungsdatum AS Rechnungsdatum, h.OrdnerArchiv AS OrdnerArchiv,
       h.Verwahrungsort AS Verwahrungsort, h.ArchiviertAls AS ArchiviertAls, h.Notizen AS Notizen,
       h.Servicefirma AS Servicefirma, h.ServiceKontakt AS ServiceKontakt, h.ServicePLZ AS ServicePLZ,
       h.ServiceStrasse AS ServiceStrasse, h.ServiceOrt AS ServiceOrt, h.ServiceEmail AS ServiceEmail,
       h.ServiceTelefon AS ServiceTelefon, h.ServiceFax AS ServiceFax, h.PfadZumBild AS PfadZumBild,
       h.PfadZurWav AS PfadZurWav, s.HaushaltStandort AS HaushaltStandort,
       k.HaushaltKategorie AS HaushaltKategorie, g.Gesellschaft AS Gesellschaft
FROM tblHaushalt AS h
LEFT JOIN tblHaushaltStandort AS s ON s.HaushaltStandortID = h.StandortID
LEFT JOIN tblHaushaltKategorie AS k ON k.HaushaltKategorieID = h.KategorieID
LEFT JOIN tblVersichGesellschaft AS g ON g.GeselschaftID = h.VersicherungID
ORDER BY h.Bezeichnung COLLATE DE, h.HaushaltID;

-- @query qryHaushalt_StandortIDParam
-- @params SelectedParameterID Long
-- @main tblHaushalt
SELECT * FROM qryHaushalt
WHERE StandortID = :SelectedParameterID
ORDER BY Bezeichnung COLLATE DE, HaushaltID;

-- @query qryHaushalt_KategorieIDParam
-- @params SelectedParameterID Long
-- @main tblHaushalt
SELECT * FROM qryHaushalt
WHERE KategorieID = :SelectedParameterID
ORDER BY Bezeichnung COLLATE DE, HaushaltID;

-- @query qryHaushaltsKategorie
-- @main tblHaushaltKategorie
SELECT l.HaushaltKategorie AS HaushaltKategorie, l.HaushaltKategorieID AS HaushaltKategorieID
FROM tblHaushaltKategorie AS l
ORDER BY l.HaushaltKategorie COLLATE DE, l.HaushaltKategorieID;

-- @query qryHaushaltsStandort
-- @main tblHaushaltStandort
SELECT l.HaushaltStandort AS HaushaltStandort, l.HaushaltStandortID AS HaushaltStandortID
FROM tblHaushaltStandort AS l
ORDER BY l.HaushaltStandort COLLATE DE, l.HaushaltStandortID;

-- Damage claims in the order they were entered.
-- @query qryHaushaltsSchaeden
-- @main tblHaushaltsSchaeden
SELECT d.SchadenID AS SchadenID, d.VersSchaden AS VersSchaden, d.SchadensDatum AS SchadensDatum,
       d.SchadensMeldung AS SchadensMeldung, d.Gegenstand AS Gegenstand, d.SchadenUhrzeit AS SchadenUhrzeit,
       d.VersicherungsID AS VersicherungsID, d.SchadensNummer AS SchadensNummer,
       d.Einkaufspreis AS Einkaufspreis, d.Zeitwert AS Zeitwert, d.ReparaturKosten AS ReparaturKosten,
       d.SchadensNotiz AS SchadensNotiz, g.Gesellschaft AS Gesellschaft
FROM tblHaushaltsSchaeden AS d
LEFT JOIN tblVersichGesellschaft AS g ON g.GeselschaftID = d.VersicherungsID
ORDER BY d.SchadenID;
