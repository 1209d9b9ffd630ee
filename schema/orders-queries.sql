-- Orders, enquiries and auctions: the list with the names of its list entries and provider,
-- its selections, the providers, the lists of the form and the bids of the Today page.

-- Every order; the overview, the orders form and its reports read it.
-- @query qryAuktionen
-- @main tblAuktionen
SELECT a.AuktionID AS AuktionID, a.Bezeichnung AS Bezeichnung, a.TypID AS TypID, a.StatusID AS StatusID,
       a.KategorieID AS KategorieID, a.AnbieterID AS AnbieterID, a.Vorgangsnummer AS Vorgangsnummer,
       a.Datum AS Datum, a.ZielTermin AS ZielTermin, a.Faellig AS Faellig, a.ErhaltenAm AS ErhaltenAm,
       a.Betrag AS Betrag, a.Zahlungsbedingungen AS Zahlungsbedingungen, a.Zahlungsmethode AS Zahlungsmethode,
       a.erledigt AS erledigt, a.Adresse AS Adresse, a.Ansprechpartner AS Ansprechpartner,
       a.TelefonBuero AS TelefonBuero, a.TelefonMobil AS TelefonMobil, a.Telefax AS Telefax, a.Email AS Email,
       a.Internet AS Internet, a.Produkte AS Produkte, a.Bemerkungen AS Bemerkungen,
       a.PfadZumBild AS PfadZumBild, a.PfadZurWav AS PfadZurWav, t.Typ AS Typ, s.Status AS Status,
       k.Kategorie AS Kategorie, an.Anbieter AS Anbieter
FROM tblAuktionen AS a
LEFT JOIN tblAuktionsTyp AS t ON t.TypID = a.TypID
LEFT JOIN tblAuktionsStatus AS s ON s.StatusID = a.StatusID
LEFT JOIN tblAuktionsKategorie AS k ON k.KategorieID = a.KategorieID
LEFT JOIN tblAuktionsAnbieter AS an ON an.AnbieterID = a.AnbieterID
ORDER BY a.Bezeichnung COLLATE DE, a.AuktionID;

-- @query qryAuktionen_TypParameter
-- @params SelectedParameter Text
-- @main tblAuktionen
SELECT * FROM qryAuktionen
WHERE Typ = :SelectedParameter COLLATE DE
ORDER BY Bezeichnung COLLATE DE, AuktionID;

-- @query qryAuktionen_StatusParameter
-- @params SelectedParameter Text
-- @main tblAuktionen
SELECT * FROM qryAuktionen
WHERE Status = :SelectedParameter COLLATE DE
ORDER BY Bezeichnung COLLATE DE, AuktionID;

-- @query qryAuktionen_KategorieParameter
-- @params SelectedParameter Text
-- @main tblAuktionen
SELECT * FROM qryAuktionen
WHERE Kategorie = :SelectedParameter COLLATE DE
ORDER BY Bezeichnung COLLATE DE, AuktionID;

-- @query qryAuktionen_AnbieterParameter
-- @params SelectedParameter Text
-- @main tblAuktionen
SELECT * FROM qryAuktionen
WHERE Anbieter = :SelectedParameter COLLATE DE
ORDER BY Bezeichnung COLLATE DE, AuktionID;

-- Module filter "Fällig": not done and due within a week or overdue; the same rows as the
-- Today list of bids.
-- @query qryAuktionen_Faellig
-- @main tblAuktionen
SELECT * FROM qryAuktionen
WHERE Faellig IS NOT NULL AND erledigt = 0
  AND date(Faellig) <= date('now', 'localtime', '+7 days')
ORDER BY Bezeichnung COLLATE DE, AuktionID;

-- Date ranges, both ends included.
-- @query qryAuktionen_VonBisParameter
-- @params SelectedParameter DateTime; SelectedParameter2 DateTime
-- @main tblAuktionen
SELECT * FROM qryAuktionen
WHERE date(Datum) BETWEEN date(:SelectedParameter) AND date(:SelectedParameter2)
ORDER BY Bezeichnung COLLATE DE, AuktionID;

-- @query qryAuktionen_LieferVonBisParameter
-- @params SelectedParameter DateTime; SelectedParameter2 DateTime
-- @main tblAuktionen
SELECT * FROM qryAuktionen
WHERE date(ZielTermin) BETWEEN date(:SelectedParameter) AND date(:SelectedParameter2)
ORDER BY Bezeichnung COLLATE DE, AuktionID;

-- Providers with the name of their industry.
-- @query qryAuktionsAnbieter
-- @main tblAuktionsAnbieter
SELECT an.AnbieterID AS AnbieterID, an.Anbieter AS Anbieter, an.BrancheID AS BrancheID, an.Umsatz AS Umsatz,
       an.Bilanzvolumen AS Bilanzvolumen, an.Produkt AS Produkt, an.Produktpalette AS Produktpalette,
       an.UnternehmensWebseite AS UnternehmensWebseite, an.Bemerkungen AS Bemerkungen, b.Branche AS Branche
FROM tblAuktionsAnbieter AS an
LEFT JOIN tblBranche AS b ON b.BranchenID = an.BrancheID
ORDER BY an.Anbieter COLLATE DE, an.AnbieterID;

-- @query qryAuktionsTyp
-- @main tblAuktionsTyp
SELECT l.Typ AS Typ, l.TypID AS TypID
FROM tblAuktionsTyp AS l
ORDER BY l.Typ COLLATE DE, l.TypID;

-- States in the order they were entered.
-- @query qryAuktionsStatus
-- @main tblAuktionsStatus
SELECT l.Status AS Status, l.StatusID AS StatusID
FROM tblAuktionsStatus AS l
ORDER BY l.StatusID;

-- @query qryAuktionsKategorie
-- @main tblAuktionsKategorie
SELECT l.Kategorie AS Kategorie, l.KategorieID AS KategorieID
FROM tblAuktionsKategorie AS l
ORDER BY l.Kategorie COLLATE DE, l.KategorieID;

-- @query qryAuktionenZahlungsbedingungen_DISTINCT
SELECT DISTINCT a.Zahlungsbedingungen AS Zahlungsbedingungen
FROM tblAuktionen AS a
WHERE TRIM(COALESCE(a.Zahlungsbedingungen, '')) <> ''
ORDER BY a.Zahlungsbedingungen COLLATE DE;

-- @query qryAuktionenZahlungsmethode_DISTINCT
SELECT DISTINCT a.Zahlungsmethode AS Zahlungsmethode
FROM tblAuktionen AS a
WHERE TRIM(COALESCE(a.Zahlungsmethode, '')) <> ''
ORDER BY a.Zahlungsmethode COLLATE DE;

-- Today: bids and orders due, the nearest first.
-- @query qryVLToday_Gebot
SELECT a.AuktionID AS AuktionID, strftime('%d.%m.%Y', a.Faellig) || ' ' || COALESCE(a.Bezeichnung, '') AS Name
FROM tblAuktionen AS a
WHERE a.Faellig IS NOT NULL AND a.erledigt = 0
  AND date(a.Faellig) <= date('now', 'localtime', '+7 days')
ORDER BY a.Faellig, a.AuktionID;
