-- depot: saved queries

-- The securities with the names of their kind, manager, currency and
-- exchanges. The two results are those of the whole position (per unit times
-- quantity); Null while a price is missing.
-- @query qryDepot
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT d.DepotID AS DepotID, d.Titel AS Titel, d.WertpapierartID AS WertpapierartID,
       d.KaufboerseID AS KaufboerseID, d.WKN AS WKN, d.Anzahl AS Anzahl, d.KaufDatum AS KaufDatum,
       d.KaufPreis AS KaufPreis, d.AktuellerKurs AS AktuellerKurs, d.KursboerseID AS KursboerseID,
       d.WaehrungLandID AS WaehrungLandID, d."52WHoch" AS "52WHoch", d."52WTief" AS "52WTief",
       d.Jahreshoch AS Jahreshoch, d.Jahrestief AS Jahrestief, d.Kursdatum AS Kursdatum,
       d.Kurszeit AS Kurszeit, d.Faelligkeitsdatum AS Faelligkeitsdatum,
       d.DatumLetzterKurs AS DatumLetzterKurs, d.LetzterKurs AS LetzterKurs,
       d.Verkaufsdatum AS Verkaufsdatum, d.Verkaufspreis AS Verkaufspreis, d.Kauflimit AS Kauflimit,
       d.Verkauflimit AS Verkauflimit, d.DepotNr AS DepotNr, d.DepotverwalterID AS DepotverwalterID,
       d.ImDepot AS ImDepot, d.Verkauft AS Verkauft, d.OnlineKursabfrage AS OnlineKursabfrage,
       d.PfadZumBild AS PfadZumBild, d.PfadZurWav AS PfadZurWav, w.Wertpapierart AS Wertpapierart,
       v.Depotverwalter AS Depotverwalter, l.Waehrung AS Waehrung, kb.BoersenArt AS KaufboersenArt,
       ks.BoersenArt AS KursboersenArt, (d.AktuellerKurs - d.KaufPreis) * d.Anzahl AS AktuellerSaldo,
       (d.Verkaufspreis - d.KaufPreis) * d.Anzahl AS ErzielterSaldo
FROM tblDepot AS d
LEFT JOIN tblDepotWertpapierArt AS w ON w.WertpapierartID = d.WertpapierartID
LEFT JOIN tblDepotVerwalter AS v ON v.DepotverwalterID = d.DepotverwalterID
LEFT JOIN tblLaender AS l ON l.LandID = d.WaehrungLandID
LEFT JOIN tblDepotBoersenArt AS kb ON kb.BoersenArtID = d.KaufboerseID
LEFT JOIN tblDepotBoersenArt AS ks ON ks.BoersenArtID = d.KursboerseID
ORDER BY Titel, DepotID;

-- Securities whose title, kind, exchange of purchase or manager starts with the
-- typed text: the selection runs on every typed letter.
-- @query qryDepot_TitelParameter
-- @params SelectedParameter Text
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE Titel LIKE :SelectedParameter || '%'
ORDER BY Titel, DepotID;

-- @query qryDepot_ArtParameter
-- @params SelectedParameter Text
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE Wertpapierart LIKE :SelectedParameter || '%'
ORDER BY Titel, DepotID;

-- @query qryDepot_BoersenartParameter
-- @params SelectedParameter Text
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE KaufboersenArt LIKE :SelectedParameter || '%'
ORDER BY Titel, DepotID;

-- @query qryDepot_DepotParameter
-- @params SelectedParameter Text
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE Depotverwalter LIKE :SelectedParameter || '%'
ORDER BY Titel, DepotID;

-- @query qryDepot_Gewinner
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE AktuellerKurs > KaufPreis
ORDER BY Titel, DepotID;

-- @query qryDepot_Verlierer
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE AktuellerKurs < KaufPreis
ORDER BY Titel, DepotID;

-- Due within the next 30 days (or overdue) and not sold. The overview opens
-- the two "...Parameter" filters without a value, so they take none;
-- qryVLToday_Depot lists the same rows.
-- @query qryDepot_FaelligParameter
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE Faelligkeitsdatum IS NOT NULL AND Faelligkeitsdatum <= date('now', 'localtime', '+30 days')
  AND Verkauft = 0
ORDER BY Faelligkeitsdatum, DepotID;

-- @query qryDepot_ImDepotParameter
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE ImDepot <> 0
ORDER BY Titel, DepotID;

-- @query qryDepotWertpapierArt
SELECT Wertpapierart AS Wertpapierart, WertpapierartID AS WertpapierartID
FROM tblDepotWertpapierArt
ORDER BY Wertpapierart;

-- @query qryDepotBoersenArt
SELECT BoersenArt AS BoersenArt, BoersenArtID AS BoersenArtID
FROM tblDepotBoersenArt
ORDER BY BoersenArt;

-- @query qryDepot_Titel_DISTINCT
SELECT DISTINCT Titel AS Titel
FROM tblDepot
WHERE Titel IS NOT NULL AND Titel <> ''
ORDER BY Titel;

-- @query qryDepot_Nr_DISTINCT
SELECT DISTINCT DepotNr AS DepotNr
FROM tblDepot
WHERE DepotNr IS NOT NULL AND DepotNr <> ''
ORDER BY DepotNr;

-- One entry per country, so each "Euro" stands for its own country: records
-- store the country of their currency.
-- @query qryWaehrung
SELECT LandID AS LandID, Waehrung AS Waehrung, Land AS Land
FROM tblLaender
WHERE Waehrung IS NOT NULL AND Waehrung <> ''
ORDER BY Waehrung, Land;

-- @query qryBranche
SELECT Branche AS Branche, BranchenID AS BranchenID
FROM tblBranche
ORDER BY Branche;

-- @query qryDepotVerwalter
-- @main tblDepotVerwalter
SELECT DepotverwalterID AS DepotverwalterID, Depotverwalter AS Depotverwalter,
       Ansprechpartner AS Ansprechpartner, TelefonBuero AS TelefonBuero, TelefonMobil AS TelefonMobil,
       Telefax AS Telefax, Email AS Email, Internet AS Internet, WAPServer AS WAPServer,
       Vertretung AS Vertretung, VertretungTelefon AS VertretungTelefon, Adresse1 AS Adresse1
FROM tblDepotVerwalter
ORDER BY Depotverwalter, DepotverwalterID;

-- @query qryDepotUnternehmen
-- @main tblDepotUnternehmen
SELECT u.UnternehmenID AS UnternehmenID, u.Unternehmen AS Unternehmen, u.BranchenID AS BranchenID,
       u.Umsatz AS Umsatz, u.Bilanzvolumen AS Bilanzvolumen, u.Bilanzstichtag AS Bilanzstichtag,
       u.LetzteDividende AS LetzteDividende, u.KGV AS KGV,
       u.JahresHauptversammlung AS JahresHauptversammlung, u.Produkte AS Produkte,
       u.UnternehmensWebseite AS UnternehmensWebseite, u.Bemerkungen AS Bemerkungen,
       b.Branche AS Branche
FROM tblDepotUnternehmen AS u
LEFT JOIN tblBranche AS b ON b.BranchenID = u.BranchenID
ORDER BY Unternehmen, UnternehmenID;

-- Today page: the securities that the depot's "Fällig" filter shows.
-- @query qryVLToday_Depot
SELECT strftime('%d.%m.%Y', d.Faelligkeitsdatum) || ' ' || COALESCE(d.Titel, '') AS Name,
       d.DepotID AS DepotID, d.Faelligkeitsdatum AS Faelligkeitsdatum
FROM tblDepot AS d
WHERE d.Faelligkeitsdatum IS NOT NULL AND d.Faelligkeitsdatum <= date('now', 'localtime', '+30 days')
  AND d.Verkauft = 0
ORDER BY Faelligkeitsdatum, DepotID;
