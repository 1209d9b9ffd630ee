-- Supplies: the list with the names of category, container and suppliers, its selections,
-- the suppliers, the lists of the form and the shopping list of the Today page.

-- Every supply; the overview, the supplies form and its reports read it.
-- Einheit is the container's name for the overview column "Verpackungseinheit".
-- @query qryVorrat
-- @main tblVorrat
SELECT v.VorratID AS VorratID, v.Bezeichnung AS Bezeichnung, v.Menge AS Menge,
       v.Mindestvorratbestand AS Mindestvorratbestand, v.ArtikelNr AS ArtikelNr, v.EKDatum AS EKDatum,
       v.EKPreis AS EKPreis, v.GeplanterEntnahmeTermin AS GeplanterEntnahmeTermin, v.GebindeID AS GebindeID,
       v.BestellNr AS BestellNr, v.Verwendung AS Verwendung, v.Zahlungsbedingungen AS Zahlungsbedingungen,
       v.GeplanteLagerungsdauer AS GeplanteLagerungsdauer, v.Lagerort1 AS Lagerort1, v.Lagerort2 AS Lagerort2,
       v.VerbrauchProWoche AS VerbrauchProWoche, v.Zeitwert AS Zeitwert, v.BezugsquelleID AS BezugsquelleID,
       v.BezugsquelleAlternativeID AS BezugsquelleAlternativeID, v.LieferzeitInWochen AS LieferzeitInWochen,
       v.VKPreis AS VKPreis, v.GleichLagernWie AS GleichLagernWie, v.VKDatum AS VKDatum,
       v.WarnvorlaufzeitInTagen AS WarnvorlaufzeitInTagen, v.Notizen AS Notizen, v.KategorieID AS KategorieID,
       v.Beschreibung AS Beschreibung, v.Ratgeber AS Ratgeber, v.PfadZumBild AS PfadZumBild,
       v.PfadZurWav AS PfadZurWav, k.Kategorie AS Kategorie, gb.Gebinde AS Gebinde, gb.Gebinde AS Einheit,
       b1.Bezugsquelle AS Bezugsquelle, b2.Bezugsquelle AS BezugsquelleAlternative
FROM tblVorrat AS v
LEFT JOIN tblVorratKategorie AS k ON k.KategorieID = v.KategorieID
LEFT JOIN tblVorratGebinde AS gb ON gb.GebindeID = v.GebindeID
LEFT JOIN tblVorratBezugsquelle AS b1 ON b1.BezugsquelleID = v.BezugsquelleID
LEFT JOIN tblVorratBezugsquelle AS b2 ON b2.BezugsquelleID = v.BezugsquelleAlternativeID
ORDER BY v.Bezeichnung COLLATE DE, v.VorratID;

-- @query qryVorrat_BezeichnungParameter
-- @params SelectedParameter Text
-- @main tblVorrat
SELECT * FROM qryVorrat
WHERE Bezeichnung = :SelectedParameter COLLATE DE
ORDER BY Bezeichnung COLLATE DE, VorratID;

-- @query qryVorrat_ArtNrParameter
-- @params SelectedParameter Text
-- @main tblVorrat
SELECT * FROM qryVorrat
WHERE ArtikelNr = :SelectedParameter COLLATE DE
ORDER BY Bezeichnung COLLATE DE, VorratID;

-- @query qryVorrat_KategorieParameter
-- @params SelectedParameter Text
-- @main tblVorrat
SELECT * FROM qryVorrat
WHERE Kategorie = :SelectedParameter COLLATE DE
ORDER BY Bezeichnung COLLATE DE, VorratID;

-- Supplies of a supplier, as main or as alternative source.
-- @query qryVorrat_BezugParameter
-- @params SelectedParameter Text
-- @main tblVorrat
SELECT * FROM qryVorrat
WHERE (Bezugsquelle = :SelectedParameter COLLATE DE OR BezugsquelleAlternative = :SelectedParameter COLLATE DE)
ORDER BY Bezeichnung COLLATE DE, VorratID;

-- Module filter "Unter Minimum": stock below its minimum.
-- @query qryVorrat_UnterMindestBestand
-- @main tblVorrat
SELECT * FROM qryVorrat
WHERE COALESCE(Mindestvorratbestand, 0) > 0 AND COALESCE(Menge, 0) < Mindestvorratbestand
ORDER BY Bezeichnung COLLATE DE, VorratID;

-- Module filter "Zu bestellen", the same rows as the Today shopping list: the stock left when a
-- new delivery arrives (weekly use, read from the leading number of its text, times the delivery
-- weeks) reaches the minimum, or the warning time before the expiry date has begun.
-- @query qryVorrat_EK_Liste
-- @main tblVorrat
SELECT * FROM qryVorrat
WHERE (COALESCE(Mindestvorratbestand, 0) > 0
    AND COALESCE(Menge, 0) - COALESCE(CAST(REPLACE(VerbrauchProWoche, ',', '.') AS REAL), 0)
        * COALESCE(LieferzeitInWochen, 0) <= Mindestvorratbestand)
  OR (GeplanterEntnahmeTermin IS NOT NULL
    AND date(GeplanterEntnahmeTermin, '-' || COALESCE(WarnvorlaufzeitInTagen, 0) || ' days')
        <= date('now', 'localtime'))
ORDER BY Bezeichnung COLLATE DE, VorratID;

-- Suppliers, also of the wine cellar.
-- @query qryVorratBezugsquelle
-- @main tblVorratBezugsquelle
SELECT b.BezugsquelleID AS BezugsquelleID, b.Bezugsquelle AS Bezugsquelle, b.Ansprechpartner AS Ansprechpartner,
       b.Adresse AS Adresse, b.TelefonBuero AS TelefonBuero, b.TelefonMobil AS TelefonMobil, b.Email AS Email,
       b.Telefax AS Telefax, b.Internet AS Internet, b.HauptRegion AS HauptRegion,
       b.HauptWeingut AS HauptWeingut
FROM tblVorratBezugsquelle AS b
ORDER BY b.Bezugsquelle COLLATE DE, b.BezugsquelleID;

-- @query qryVorratGebinde
-- @main tblVorratGebinde
SELECT l.Gebinde AS Gebinde, l.GebindeID AS GebindeID
FROM tblVorratGebinde AS l
ORDER BY l.Gebinde COLLATE DE, l.GebindeID;

-- @query qryVorratKategorie
-- @main tblVorratKategorie
SELECT l.Kategorie AS Kategorie, l.KategorieID AS KategorieID
FROM tblVorratKategorie AS l
ORDER BY l.Kategorie COLLATE DE, l.KategorieID;

-- @query qryVorratBezeichnungDistinct
SELECT DISTINCT v.Bezeichnung AS Bezeichnung
FROM tblVorrat AS v
WHERE TRIM(COALESCE(v.Bezeichnung, '')) <> ''
ORDER BY v.Bezeichnung COLLATE DE;

-- @query qryVorratArtikelDistinct
SELECT DISTINCT v.ArtikelNr AS ArtikelNr
FROM tblVorrat AS v
WHERE TRIM(COALESCE(v.ArtikelNr, '')) <> ''
ORDER BY v.ArtikelNr COLLATE DE;

-- @query qryVorrat_Zahlungsbedingungen_DISTINCT
SELECT DISTINCT v.Zahlungsbedingungen AS Zahlungsbedingungen
FROM tblVorrat AS v
WHERE TRIM(COALESCE(v.Zahlungsbedingungen, '')) <> ''
ORDER BY v.Zahlungsbedingungen COLLATE DE;

-- @query qryVorrat_Lager_DISTINCT
SELECT DISTINCT v.Lagerort1 AS Lagerort1
FROM tblVorrat AS v
WHERE TRIM(COALESCE(v.Lagerort1, '')) <> ''
ORDER BY v.Lagerort1 COLLATE DE;

-- Today: the shopping list.
-- @query qryVLToday_Einkauf
SELECT v.VorratID AS VorratID, COALESCE(v.Bezeichnung, '') AS Name
FROM tblVorrat AS v
WHERE (COALESCE(v.Mindestvorratbestand, 0) > 0
    AND COALESCE(v.Menge, 0) - COALESCE(CAST(REPLACE(v.VerbrauchProWoche, ',', '.') AS REAL), 0)
        * COALESCE(v.LieferzeitInWochen, 0) <= v.Mindestvorratbestand)
  OR (v.GeplanterEntnahmeTermin IS NOT NULL
    AND date(v.GeplanterEntnahmeTermin, '-' || COALESCE(v.WarnvorlaufzeitInTagen, 0) || ' days')
        <= date('now', 'localtime'))
ORDER BY v.Bezeichnung COLLATE DE, v.VorratID;
