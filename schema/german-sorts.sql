-- Lists whose sort still compared text byte by byte ("Zander" before "ärger",
-- capitals before small letters) sort it the German way, as every other list
-- does: each saved query below is stored again, unchanged but for COLLATE DE
-- on the text terms of its sort. Storing a query again drops its view and
-- makes it anew, so queries that read these views keep working.

-- Cash book

-- @query qryKonten
-- @main tblKonten
SELECT tblKonten.KontoID AS KontoID, tblKonten.Konto AS Konto, tblKonten.LimitBudget AS LimitBudget
FROM tblKonten
ORDER BY tblKonten.Konto COLLATE DE, tblKonten.KontoID;

-- @query qryEinnahmenart
-- @main tblEinnahmenart
SELECT tblEinnahmenart.EinnahmenartID AS EinnahmenartID, tblEinnahmenart.Einnahmenart AS Einnahmenart,
       tblEinnahmenart.LimitBudget AS LimitBudget
FROM tblEinnahmenart
ORDER BY tblEinnahmenart.Einnahmenart COLLATE DE, tblEinnahmenart.EinnahmenartID;

-- @query qryAusgabenart
-- @main tblAusgabenart
SELECT tblAusgabenart.AusgabenartID AS AusgabenartID, tblAusgabenart.Ausgabenart AS Ausgabenart,
       tblAusgabenart.LimitBudget AS LimitBudget
FROM tblAusgabenart
ORDER BY tblAusgabenart.Ausgabenart COLLATE DE, tblAusgabenart.AusgabenartID;

-- @query qryZahlungEmpfaenger
SELECT DISTINCT tblZahlungenGeplant.Empfaenger AS Empfaenger
FROM tblZahlungenGeplant
WHERE tblZahlungenGeplant.Empfaenger IS NOT NULL AND tblZahlungenGeplant.Empfaenger <> ''
ORDER BY Empfaenger COLLATE DE;

-- @query qryZahlungenGeplantNachEmpfaenger
-- @params SelectedKontoID Long; SelectedEmpfaenger Text
-- @main tblZahlungenGeplant
SELECT tblZahlungenGeplant.ZahlungID AS ZahlungID, tblZahlungenGeplant.Empfaenger AS Empfaenger,
       tblZahlungenGeplant.Betreff AS Betreff, tblZahlungenGeplant.Betrag AS Betrag,
       tblZahlungenGeplant.Zahlungstermin AS Zahlungstermin, tblZahlungenGeplant.BelegNummer AS BelegNummer,
       tblZahlungenGeplant.KontoID AS KontoID, tblZahlungenGeplant.BelegTyp AS BelegTyp,
       tblZahlungenGeplant.EinnahmenartID AS EinnahmenartID, tblZahlungenGeplant.AusgabenartID AS AusgabenartID
FROM tblZahlungenGeplant
WHERE (:SelectedKontoID IS NULL OR :SelectedKontoID = '' OR tblZahlungenGeplant.KontoID = :SelectedKontoID)
  AND (:SelectedEmpfaenger IS NULL OR :SelectedEmpfaenger = ''
       OR tblZahlungenGeplant.Empfaenger = :SelectedEmpfaenger COLLATE NOCASE)
ORDER BY tblZahlungenGeplant.Empfaenger COLLATE DE, tblZahlungenGeplant.Zahlungstermin, tblZahlungenGeplant.ZahlungID;

-- @query qryZahlungenGeplantNachEmpfaengerDESC
-- @params SelectedKontoID Long; SelectedEmpfaenger Text
-- @main tblZahlungenGeplant
SELECT tblZahlungenGeplant.ZahlungID AS ZahlungID, tblZahlungenGeplant.Empfaenger AS Empfaenger,
       tblZahlungenGeplant.Betreff AS Betreff, tblZahlungenGeplant.Betrag AS Betrag,
       tblZahlungenGeplant.Zahlungstermin AS Zahlungstermin, tblZahlungenGeplant.BelegNummer AS BelegNummer,
       tblZahlungenGeplant.KontoID AS KontoID, tblZahlungenGeplant.BelegTyp AS BelegTyp,
       tblZahlungenGeplant.EinnahmenartID AS EinnahmenartID, tblZahlungenGeplant.AusgabenartID AS AusgabenartID
FROM tblZahlungenGeplant
WHERE (:SelectedKontoID IS NULL OR :SelectedKontoID = '' OR tblZahlungenGeplant.KontoID = :SelectedKontoID)
  AND (:SelectedEmpfaenger IS NULL OR :SelectedEmpfaenger = ''
       OR tblZahlungenGeplant.Empfaenger = :SelectedEmpfaenger COLLATE NOCASE)
ORDER BY tblZahlungenGeplant.Empfaenger COLLATE DE DESC, tblZahlungenGeplant.Zahlungstermin, tblZahlungenGeplant.ZahlungID;

-- @query qryKontenBudgetSUM
-- @types Summe Currency; Abweichung Double
SELECT tblKonten.Konto AS Bezeichnung, tblKonten.LimitBudget AS LimitBudget, COALESCE(Gebucht.Summe, 0) AS Summe,
       CASE WHEN tblKonten.LimitBudget IS NULL OR tblKonten.LimitBudget = 0 THEN NULL
            ELSE ROUND((COALESCE(Gebucht.Summe, 0) - tblKonten.LimitBudget) * 100.0 / tblKonten.LimitBudget, 2)
       END AS Abweichung,
       tblKonten.KontoID AS KontoID
FROM tblKonten
     LEFT JOIN (SELECT tblBeleg.KontoID AS KontoID, -SUM(tblBeleg.Betrag) AS Summe
                FROM tblBeleg
                WHERE COALESCE(tblBeleg.BelegTyp, 1) <> 0
                  AND tblBeleg.Belegdatum >= date('now', 'localtime', 'start of year')
                  AND tblBeleg.Belegdatum < date('now', 'localtime', 'start of year', '+1 year')
                GROUP BY tblBeleg.KontoID) AS Gebucht ON Gebucht.KontoID = tblKonten.KontoID
ORDER BY tblKonten.Konto COLLATE DE, tblKonten.KontoID;

-- @query qryKontenBudgetSUM_CRITICAL
-- @types Summe Currency; Abweichung Double
SELECT qryKontenBudgetSUM.Bezeichnung AS Bezeichnung, qryKontenBudgetSUM.LimitBudget AS LimitBudget,
       qryKontenBudgetSUM.Summe AS Summe, qryKontenBudgetSUM.Abweichung AS Abweichung,
       qryKontenBudgetSUM.KontoID AS KontoID
FROM qryKontenBudgetSUM
WHERE qryKontenBudgetSUM.LimitBudget > 0 AND qryKontenBudgetSUM.Summe > qryKontenBudgetSUM.LimitBudget
ORDER BY qryKontenBudgetSUM.Bezeichnung COLLATE DE, qryKontenBudgetSUM.KontoID;

-- @query qryKontenBudgetDetails
-- @types Summe Currency; Abweichung Double
SELECT tblKonten.Konto AS Bezeichnung, tblKonten.LimitBudget AS LimitBudget, -tblBeleg.Betrag AS Summe,
       NULL AS Abweichung, tblKonten.KontoID AS KontoID, tblBeleg.Belegdatum AS Belegdatum, tblBeleg.VonAn AS VonAn
FROM tblBeleg INNER JOIN tblKonten ON tblBeleg.KontoID = tblKonten.KontoID
WHERE COALESCE(tblBeleg.BelegTyp, 1) <> 0
  AND tblBeleg.Belegdatum >= date('now', 'localtime', 'start of year')
  AND tblBeleg.Belegdatum < date('now', 'localtime', 'start of year', '+1 year')
ORDER BY tblKonten.Konto COLLATE DE, tblBeleg.Belegdatum, tblBeleg.BelegID;

-- @query qryEinnahmenartBudgetSUM
-- @types Summe Currency; Abweichung Double
SELECT tblEinnahmenart.Einnahmenart AS Bezeichnung, tblEinnahmenart.LimitBudget AS LimitBudget,
       COALESCE(Gebucht.Summe, 0) AS Summe,
       CASE WHEN tblEinnahmenart.LimitBudget IS NULL OR tblEinnahmenart.LimitBudget = 0 THEN NULL
            ELSE ROUND((COALESCE(Gebucht.Summe, 0) - tblEinnahmenart.LimitBudget) * 100.0 / tblEinnahmenart.LimitBudget, 2)
       END AS Abweichung,
       tblEinnahmenart.EinnahmenartID AS EinnahmenartID
FROM tblEinnahmenart
     LEFT JOIN (SELECT tblBeleg.EinnahmenartID AS EinnahmenartID, SUM(tblBeleg.Betrag) AS Summe
                FROM tblBeleg
                WHERE tblBeleg.BelegTyp = 0
                  AND tblBeleg.Belegdatum >= date('now', 'localtime', 'start of year')
                  AND tblBeleg.Belegdatum < date('now', 'localtime', 'start of year', '+1 year')
                GROUP BY tblBeleg.EinnahmenartID) AS Gebucht ON Gebucht.EinnahmenartID = tblEinnahmenart.EinnahmenartID
ORDER BY tblEinnahmenart.Einnahmenart COLLATE DE, tblEinnahmenart.EinnahmenartID;

-- @query qryEinnahmenartBudgetSUM_CRITICAL
-- @types Summe Currency; Abweichung Double
SELECT qryEinnahmenartBudgetSUM.Bezeichnung AS Bezeichnung, qryEinnahmenartBudgetSUM.LimitBudget AS LimitBudget,
       qryEinnahmenartBudgetSUM.Summe AS Summe, qryEinnahmenartBudgetSUM.Abweichung AS Abweichung,
       qryEinnahmenartBudgetSUM.EinnahmenartID AS EinnahmenartID
FROM qryEinnahmenartBudgetSUM
WHERE qryEinnahmenartBudgetSUM.LimitBudget > 0
  AND qryEinnahmenartBudgetSUM.Summe > qryEinnahmenartBudgetSUM.LimitBudget
ORDER BY qryEinnahmenartBudgetSUM.Bezeichnung COLLATE DE, qryEinnahmenartBudgetSUM.EinnahmenartID;

-- @query qryEinnahmenartBudgetDetails
-- @types Summe Currency; Abweichung Double
SELECT tblEinnahmenart.Einnahmenart AS Bezeichnung, tblEinnahmenart.LimitBudget AS LimitBudget,
       tblBeleg.Betrag AS Summe, NULL AS Abweichung, tblEinnahmenart.EinnahmenartID AS EinnahmenartID,
       tblBeleg.Belegdatum AS Belegdatum, tblBeleg.VonAn AS VonAn
FROM tblBeleg INNER JOIN tblEinnahmenart ON tblBeleg.EinnahmenartID = tblEinnahmenart.EinnahmenartID
WHERE tblBeleg.BelegTyp = 0
  AND tblBeleg.Belegdatum >= date('now', 'localtime', 'start of year')
  AND tblBeleg.Belegdatum < date('now', 'localtime', 'start of year', '+1 year')
ORDER BY tblEinnahmenart.Einnahmenart COLLATE DE, tblBeleg.Belegdatum, tblBeleg.BelegID;

-- @query qryAusgabenartBudgetSUM
-- @types Summe Currency; Abweichung Double
SELECT tblAusgabenart.Ausgabenart AS Bezeichnung, tblAusgabenart.LimitBudget AS LimitBudget,
       COALESCE(Gebucht.Summe, 0) AS Summe,
       CASE WHEN tblAusgabenart.LimitBudget IS NULL OR tblAusgabenart.LimitBudget = 0 THEN NULL
            ELSE ROUND((COALESCE(Gebucht.Summe, 0) - tblAusgabenart.LimitBudget) * 100.0 / tblAusgabenart.LimitBudget, 2)
       END AS Abweichung,
       tblAusgabenart.AusgabenartID AS AusgabenartID
FROM tblAusgabenart
     LEFT JOIN (SELECT tblBeleg.AusgabenartID AS AusgabenartID, -SUM(tblBeleg.Betrag) AS Summe
                FROM tblBeleg
                WHERE COALESCE(tblBeleg.BelegTyp, 1) <> 0
                  AND tblBeleg.Belegdatum >= date('now', 'localtime', 'start of year')
                  AND tblBeleg.Belegdatum < date('now', 'localtime', 'start of year', '+1 year')
                GROUP BY tblBeleg.AusgabenartID) AS Gebucht ON Gebucht.AusgabenartID = tblAusgabenart.AusgabenartID
ORDER BY tblAusgabenart.Ausgabenart COLLATE DE, tblAusgabenart.AusgabenartID;

-- @query qryAusgabenartBudgetSUM_CRITICAL
-- @types Summe Currency; Abweichung Double
SELECT qryAusgabenartBudgetSUM.Bezeichnung AS Bezeichnung, qryAusgabenartBudgetSUM.LimitBudget AS LimitBudget,
       qryAusgabenartBudgetSUM.Summe AS Summe, qryAusgabenartBudgetSUM.Abweichung AS Abweichung,
       qryAusgabenartBudgetSUM.AusgabenartID AS AusgabenartID
FROM qryAusgabenartBudgetSUM
WHERE qryAusgabenartBudgetSUM.LimitBudget > 0
  AND qryAusgabenartBudgetSUM.Summe > qryAusgabenartBudgetSUM.LimitBudget
ORDER BY qryAusgabenartBudgetSUM.Bezeichnung COLLATE DE, qryAusgabenartBudgetSUM.AusgabenartID;

-- @query qryAusgabenartBudgetDetails
-- @types Summe Currency; Abweichung Double
SELECT tblAusgabenart.Ausgabenart AS Bezeichnung, tblAusgabenart.LimitBudget AS LimitBudget,
       -tblBeleg.Betrag AS Summe, NULL AS Abweichung, tblAusgabenart.AusgabenartID AS AusgabenartID,
       tblBeleg.Belegdatum AS Belegdatum, tblBeleg.VonAn AS VonAn
FROM tblBeleg INNER JOIN tblAusgabenart ON tblBeleg.AusgabenartID = tblAusgabenart.AusgabenartID
WHERE COALESCE(tblBeleg.BelegTyp, 1) <> 0
  AND tblBeleg.Belegdatum >= date('now', 'localtime', 'start of year')
  AND tblBeleg.Belegdatum < date('now', 'localtime', 'start of year', '+1 year')
ORDER BY tblAusgabenart.Ausgabenart COLLATE DE, tblBeleg.Belegdatum, tblBeleg.BelegID;

-- @query qryBeleg_RPT_CHART_GROUPED
-- @types Summe Currency
SELECT tblKonten.Konto AS Konto, tblBeleg.Belegdatum AS Belegdatum, tblBeleg.BelegTyp AS BelegTyp,
       SUM(tblBeleg.Betrag) AS Summe
FROM tblBeleg LEFT JOIN tblKonten ON tblBeleg.KontoID = tblKonten.KontoID
GROUP BY tblKonten.Konto, tblBeleg.Belegdatum, tblBeleg.BelegTyp
ORDER BY Konto COLLATE DE, Belegdatum;

-- @query qryZahlungenGeplant_ART_RPT
-- @types BetragAbsolut Currency
SELECT CASE WHEN tblZahlungenGeplant.BelegTyp = 0 THEN tblEinnahmenart.Einnahmenart
            ELSE tblAusgabenart.Ausgabenart END AS Art,
       tblKonten.Konto AS Konto, tblZahlungenGeplant.Zahlungstermin AS Belegdatum,
       tblZahlungenGeplant.Betrag AS Betrag, ABS(tblZahlungenGeplant.Betrag) AS BetragAbsolut,
       tblZahlungenGeplant.BelegTyp AS BelegTyp
FROM tblZahlungenGeplant
     LEFT JOIN tblKonten ON tblZahlungenGeplant.KontoID = tblKonten.KontoID
     LEFT JOIN tblEinnahmenart ON tblZahlungenGeplant.EinnahmenartID = tblEinnahmenart.EinnahmenartID
     LEFT JOIN tblAusgabenart ON tblZahlungenGeplant.AusgabenartID = tblAusgabenart.AusgabenartID
ORDER BY Art COLLATE DE, Belegdatum;


-- Depot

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
ORDER BY Titel COLLATE DE, DepotID;

-- @query qryDepot_TitelParameter
-- @params SelectedParameter Text
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE Titel LIKE :SelectedParameter || '%'
ORDER BY Titel COLLATE DE, DepotID;

-- @query qryDepot_ArtParameter
-- @params SelectedParameter Text
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE Wertpapierart LIKE :SelectedParameter || '%'
ORDER BY Titel COLLATE DE, DepotID;

-- @query qryDepot_BoersenartParameter
-- @params SelectedParameter Text
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE KaufboersenArt LIKE :SelectedParameter || '%'
ORDER BY Titel COLLATE DE, DepotID;

-- @query qryDepot_DepotParameter
-- @params SelectedParameter Text
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE Depotverwalter LIKE :SelectedParameter || '%'
ORDER BY Titel COLLATE DE, DepotID;

-- @query qryDepot_Gewinner
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE AktuellerKurs > KaufPreis
ORDER BY Titel COLLATE DE, DepotID;

-- @query qryDepot_Verlierer
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE AktuellerKurs < KaufPreis
ORDER BY Titel COLLATE DE, DepotID;

-- @query qryDepot_ImDepotParameter
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE ImDepot <> 0
ORDER BY Titel COLLATE DE, DepotID;

-- @query qryDepotWertpapierArt
SELECT Wertpapierart AS Wertpapierart, WertpapierartID AS WertpapierartID
FROM tblDepotWertpapierArt
ORDER BY Wertpapierart COLLATE DE;

-- @query qryDepotBoersenArt
SELECT BoersenArt AS BoersenArt, BoersenArtID AS BoersenArtID
FROM tblDepotBoersenArt
ORDER BY BoersenArt COLLATE DE;

-- @query qryDepot_Titel_DISTINCT
SELECT DISTINCT Titel AS Titel
FROM tblDepot
WHERE Titel IS NOT NULL AND Titel <> ''
ORDER BY Titel COLLATE DE;

-- @query qryDepot_Nr_DISTINCT
SELECT DISTINCT DepotNr AS DepotNr
FROM tblDepot
WHERE DepotNr IS NOT NULL AND DepotNr <> ''
ORDER BY DepotNr COLLATE DE;

-- @query qryWaehrung
SELECT LandID AS LandID, Waehrung AS Waehrung, Land AS Land
FROM tblLaender
WHERE Waehrung IS NOT NULL AND Waehrung <> ''
ORDER BY Waehrung COLLATE DE, Land COLLATE DE;

-- @query qryBranche
SELECT Branche AS Branche, BranchenID AS BranchenID
FROM tblBranche
ORDER BY Branche COLLATE DE;

-- @query qryDepotVerwalter
-- @main tblDepotVerwalter
SELECT DepotverwalterID AS DepotverwalterID, Depotverwalter AS Depotverwalter,
       Ansprechpartner AS Ansprechpartner, TelefonBuero AS TelefonBuero, TelefonMobil AS TelefonMobil,
       Telefax AS Telefax, Email AS Email, Internet AS Internet, WAPServer AS WAPServer,
       Vertretung AS Vertretung, VertretungTelefon AS VertretungTelefon, Adresse1 AS Adresse1
FROM tblDepotVerwalter
ORDER BY Depotverwalter COLLATE DE, DepotverwalterID;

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
ORDER BY Unternehmen COLLATE DE, UnternehmenID;


-- Travel costs

-- @query qryLaenderAttribute_Laender
-- @main tblLaender
SELECT Land AS Land, LandID AS LandID
FROM tblLaender
ORDER BY Land COLLATE DE;

-- @query qryLaenderAttribute_Waehrung
-- @main tblLaender
SELECT Land AS Land, Waehrung AS Waehrung, LandID AS LandID
FROM tblLaender
ORDER BY Land COLLATE DE;

-- @query qryLaenderAttribute_WaehrungFaktor
-- @main tblLaender
SELECT Waehrung AS Waehrung, Faktor AS Faktor, LandID AS LandID, Land AS Land
FROM tblLaender
ORDER BY Waehrung COLLATE DE, Land COLLATE DE;

-- @query qryLaenderAttribute_FillCombo
-- @main tblLaender
SELECT LandID AS LandID,
       CASE WHEN Waehrung IS NULL OR Waehrung = '' THEN Land ELSE Land || ' - ' || Waehrung END AS DisplayLand,
       Faktor AS Faktor, Land AS Land, Waehrung AS Waehrung
FROM tblLaender
ORDER BY Land COLLATE DE;

-- @query qryLaenderAttribute_VerpflegungPausch
-- @main tblLaender
SELECT LandID AS LandID, Land AS Land, VP_06_08 AS VP_06_08, VP_08_14 AS VP_08_14, VP_14_24 AS VP_14_24,
       VP_24_00 AS VP_24_00
FROM tblLaender
ORDER BY Land COLLATE DE;

-- @query qryAusgabenzweck
SELECT AusgabenzweckID AS AusgabenzweckID, Ausgabenzweck AS Ausgabenzweck
FROM tblAusgabenzweck
ORDER BY Ausgabenzweck COLLATE DE;

-- @query qryTravelCostReiseArt
SELECT ReiseArt AS ReiseArt, ReiseArtID AS ReiseArtID
FROM tblTravelCostReiseArt
ORDER BY ReiseArt COLLATE DE;

-- @query qryTravelCostVerkehrsmittel
SELECT Verkehrsmittel AS Verkehrsmittel, VerkehrsmittelID AS VerkehrsmittelID
FROM tblTravelCostVerkehrsmittel
ORDER BY Verkehrsmittel COLLATE DE;

-- @query qryTravelCostReiseziel
SELECT Reiseziel AS Reiseziel, ReisezielID AS ReisezielID
FROM tblTravelCostReiseziel
ORDER BY Reiseziel COLLATE DE;

-- @query qryTravelCostReisezweck
SELECT Reisezweck AS Reisezweck, ReisezweckID AS ReisezweckID
FROM tblTravelCostReisezweck
ORDER BY Reisezweck COLLATE DE;

-- @query qryTravelCostKfz
-- @main tblTravelCostKfz
SELECT KfzZeichen AS KfzZeichen, KfzTyp AS KfzTyp, KfzBeschreibung AS KfzBeschreibung, KfzID AS KfzID
FROM tblTravelCostKfz
ORDER BY KfzZeichen COLLATE DE;

-- @query qryTravelCostReisen_GeschaeftlichIDParam
-- @params SelectedParameterID Long
-- @main tblTravelCostReisen
SELECT * FROM qryTravelCostReisen
WHERE (Geschaeftlich <> 0) = (:SelectedParameterID <> 0)
ORDER BY Abreise, Titel COLLATE DE, ReiseID;


-- Drive book

-- @query qryDriveBookFahrt
-- @main tblDriveBook
SELECT d.FahrtID AS FahrtID, d.KfzZeichen AS KfzZeichen, d.KFZTyp AS KFZTyp, d.FahrtArtID AS FahrtArtID,
       d.Fahrtziel AS Fahrtziel, d.FahrtzweckID AS FahrtzweckID, d.Abreise AS Abreise,
       d.AbreiseZeit AS AbreiseZeit, d.KmStandAbreise AS KmStandAbreise, d.Ankunft AS Ankunft,
       d.AnkunftZeit AS AnkunftZeit, d.KmStandAnkunft AS KmStandAnkunft, d.Geschaeftlich AS Geschaeftlich,
       d.Notizen AS Notizen, d.KmGeldPauschID AS KmGeldPauschID, d.UebernachtPauschID AS UebernachtPauschID,
       d.VerpflegungsPausch AS VerpflegungsPausch, d.Vorschuss AS Vorschuss, d.PfadZurWav AS PfadZurWav,
       d.tempKosten AS tempKosten, d.tempKostenAbsetzbar AS tempKostenAbsetzbar,
       d.tempKostenNichtAbsetzbar AS tempKostenNichtAbsetzbar, fa.FahrtArt AS FahrtArt,
       fz.Fahrtzweck AS Fahrtzweck
FROM tblDriveBook AS d
LEFT JOIN tblDriveBookFahrtArt AS fa ON fa.FahrtArtID = d.FahrtArtID
LEFT JOIN tblDriveBookFahrtzweck AS fz ON fz.FahrtzweckID = d.FahrtzweckID
ORDER BY Abreise, AbreiseZeit COLLATE DE, FahrtID;

-- @query qryDriveBookFahrt_FahrtArtIDParam
-- @params SelectedParameterID Long
-- @main tblDriveBook
SELECT * FROM qryDriveBookFahrt
WHERE FahrtArtID = :SelectedParameterID
ORDER BY Abreise, AbreiseZeit COLLATE DE, FahrtID;

-- @query qryDriveBookFahrt_FahrtzweckIDParam
-- @params SelectedParameterID Long
-- @main tblDriveBook
SELECT * FROM qryDriveBookFahrt
WHERE FahrtzweckID = :SelectedParameterID
ORDER BY Abreise, AbreiseZeit COLLATE DE, FahrtID;

-- @query qryDriveBookFahrt_FahrtzielParam
-- @params SelectedParameterID Text
-- @main tblDriveBook
SELECT * FROM qryDriveBookFahrt
WHERE Fahrtziel = :SelectedParameterID
ORDER BY Abreise, AbreiseZeit COLLATE DE, FahrtID;

-- @query qryDriveBookFahrt_KfzZeichenParam
-- @params SelectedParameterID Text
-- @main tblDriveBook
SELECT * FROM qryDriveBookFahrt
WHERE KfzZeichen = :SelectedParameterID
ORDER BY Abreise, AbreiseZeit COLLATE DE, FahrtID;

-- @query qryDriveBookFahrt_VonBisParam
-- @params SelectedParameterID DateTime; SelectedParameterID1 DateTime
-- @main tblDriveBook
SELECT * FROM qryDriveBookFahrt
WHERE date(Abreise) >= date(:SelectedParameterID) AND date(Ankunft) <= date(:SelectedParameterID1)
ORDER BY Abreise, AbreiseZeit COLLATE DE, FahrtID;

-- @query qryDriveBookKfz
-- @main tblDriveBookKfz
SELECT KfzZeichen AS KfzZeichen, KfzTyp AS KfzTyp, Inspektion AS Inspektion, Oelwechsel AS Oelwechsel,
       SteuerTermin AS SteuerTermin, VersTermin AS VersTermin, KfzID AS KfzID
FROM tblDriveBookKfz
ORDER BY KfzZeichen COLLATE DE;

-- @query qryDriveBookKfz_KfzTypParam
-- @params SelectedParameterID Text
-- @main tblDriveBookKfz
SELECT * FROM qryDriveBookKfz
WHERE KfzTyp = :SelectedParameterID
ORDER BY KfzZeichen COLLATE DE;

-- @query qryDriveBookKfz_KfzZeichenParam
-- @params SelectedParameterID Text
-- @main tblDriveBookKfz
SELECT KfzID AS KfzID, KfzZeichen AS KfzZeichen, SteuerBetrag AS SteuerBetrag, SteuerTermin AS SteuerTermin,
       KfzTyp AS KfzTyp, VersBetrag AS VersBetrag, VersTermin AS VersTermin,
       KfzBeschreibung AS KfzBeschreibung, Fahrgestellnr AS Fahrgestellnr, Baujahr AS Baujahr,
       Hubraum AS Hubraum, Tagder1tenZulassung AS Tagder1tenZulassung, Leistung AS Leistung,
       VersSchein AS VersSchein, VersGesellschaftID AS VersGesellschaftID, Inspektion AS Inspektion,
       Oelwechsel AS Oelwechsel, OelSorte AS OelSorte, Kraftstoff AS Kraftstoff, Notizen AS Notizen
FROM tblDriveBookKfz
WHERE KfzZeichen = :SelectedParameterID
ORDER BY KfzZeichen COLLATE DE, KfzID;

-- @query qryDriveBookKfz_ReducedToKfzZeichen
SELECT KfzZeichen AS KfzZeichen, KfzTyp AS KFZTyp
FROM tblDriveBookKfz
ORDER BY KfzZeichen COLLATE DE;

-- @query qryDriveBookFahrtziel
SELECT DISTINCT Fahrtziel AS Fahrtziel
FROM tblDriveBook
WHERE Fahrtziel IS NOT NULL AND Fahrtziel <> ''
ORDER BY Fahrtziel COLLATE DE;

-- @query qryDriveBookReport
-- @types Kilometer Double
SELECT d.FahrtID AS FahrtID, d.KfzZeichen AS KfzZeichen, d.KfzZeichen AS "tblDriveBook.KfzZeichen",
       k.KfzZeichen AS "tblDriveBookKfz.KfzZeichen", d.KFZTyp AS KFZTyp, k.KfzBeschreibung AS KfzBeschreibung,
       d.Geschaeftlich AS Geschaeftlich, d.Abreise AS Abreise, d.AbreiseZeit AS AbreiseZeit,
       d.KmStandAbreise AS KmStandAbreise, d.Ankunft AS Ankunft, d.AnkunftZeit AS AnkunftZeit,
       d.KmStandAnkunft AS KmStandAnkunft, d.KmStandAnkunft - d.KmStandAbreise AS Kilometer,
       d.FahrtArtID AS FahrtartID, fa.FahrtArt AS Fahrtart, d.Fahrtziel AS Fahrtziel,
       d.FahrtzweckID AS FahrtzweckID, fz.Fahrtzweck AS Fahrtzweck, d.Notizen AS Notizen,
       d.Vorschuss AS Vorschuss, d.VerpflegungsPausch AS VerpflegungsPausch, km.KmGeldPausch AS KmGeldPausch,
       ue.UebernachtPausch AS UebernachtPausch, d.tempKosten AS tempKosten,
       d.tempKostenAbsetzbar AS tempKostenAbsetzbar, d.tempKostenNichtAbsetzbar AS tempKostenNichtAbsetzbar
FROM tblDriveBook AS d
LEFT JOIN tblDriveBookKfz AS k ON k.KfzZeichen = d.KfzZeichen
LEFT JOIN tblDriveBookFahrtArt AS fa ON fa.FahrtArtID = d.FahrtArtID
LEFT JOIN tblDriveBookFahrtzweck AS fz ON fz.FahrtzweckID = d.FahrtzweckID
LEFT JOIN tblTravelCostKmGeldPausch AS km ON km.KmGeldPauschID = d.KmGeldPauschID
LEFT JOIN tblTravelCostUebernachtPausch AS ue ON ue.UebernachtPauschID = d.UebernachtPauschID
ORDER BY Abreise, AbreiseZeit COLLATE DE, FahrtID;


-- Trips

-- @query qryReiseziel
-- @main tblReiseziel
-- @types Gesamtkosten Currency
SELECT t.ReiseZielID AS ReiseZielID, t.Titel AS Titel, t.Informationsquelle AS Informationsquelle,
       t.Reiseziel AS Reiseziel, t.LandID AS LandID, t.UrlaubsartID AS UrlaubsartID,
       t.ReiseartID AS ReiseartID, t.GebuchtBei AS GebuchtBei, t.GebuchtAm AS GebuchtAm,
       t.Veranstalter AS Veranstalter, t.Versicherung AS Versicherung, t.Unterkunft AS Unterkunft,
       t.HotelLeistungenID AS HotelLeistungenID, t.Anreise AS Anreise, t.Abreise AS Abreise, t.Dauer AS Dauer,
       t.Pauschalpreis AS Pauschalpreis, t.Fahrtkosten AS Fahrtkosten, t.UnterkunftKosten AS UnterkunftKosten,
       t.Vergnuegen AS Vergnuegen, t.Versicherungen AS Versicherungen, t.Ausruestung AS Ausruestung,
       t.Verpflegung AS Verpflegung, t.Sonstiges AS Sonstiges, t.AnUndAbreise AS AnUndAbreise,
       t.ZielLandUmgebung AS ZielLandUmgebung, t.UnterkunftVerpflegung AS UnterkunftVerpflegung,
       t.Sonstiges2 AS Sonstiges2, t.AnUndAbReiseBewertungID AS AnUndAbReiseBewertungID,
       t.ZielLandUmgebungBewertungID AS ZielLandUmgebungBewertungID,
       t.UnterkunftVerpflegungBewertungID AS UnterkunftVerpflegungBewertungID,
       t.Sonstiges2BewertungID AS Sonstiges2BewertungID, t.GesamtBeurteilungID AS GesamtBeurteilungID,
       t.PfadZurWav AS PfadZurWav, t.Prospekte AS Prospekte, t.Diamagazine AS Diamagazine, t.Bilder AS Bilder,
       t.Videotitel AS Videotitel, t.ProspekteAufbewahrungsortID AS ProspekteAufbewahrungsortID,
       t.DiaAufbewahrungsortID AS DiaAufbewahrungsortID,
       t.BilderAufbewahrungsortID AS BilderAufbewahrungsortID,
       t.VideoAufbewahrungsortID AS VideoAufbewahrungsortID, rl.Reiseland AS Reiseland,
       ua.Urlaubsart AS Urlaubsart, ra.Reiseart AS Reiseart, hl.HotelLeistung AS HotelLeistung,
       b1.ReiseBewertung AS AnUndAbReiseBewertung, b2.ReiseBewertung AS ZielLandUmgebungBewertung,
       b3.ReiseBewertung AS UnterkunftVerpflegungBewertung, b4.ReiseBewertung AS Sonstiges2Bewertung,
       b5.ReiseBewertung AS GesamtBeurteilung,
       COALESCE(t.Pauschalpreis, 0) + COALESCE(t.Fahrtkosten, 0) + COALESCE(t.UnterkunftKosten, 0)
       + COALESCE(t.Vergnuegen, 0) + COALESCE(t.Versicherungen, 0) + COALESCE(t.Ausruestung, 0)
       + COALESCE(t.Verpflegung, 0) + COALESCE(t.Sonstiges, 0) AS Gesamtkosten
FROM tblReiseziel AS t
LEFT JOIN tblReiseland AS rl ON rl.ReiselandID = t.LandID
LEFT JOIN tblUrlaubsart AS ua ON ua.UrlaubsartID = t.UrlaubsartID
LEFT JOIN tblReiseArt AS ra ON ra.ReiseartID = t.ReiseartID
LEFT JOIN tblHotelLeistung AS hl ON hl.HotelLeistungID = t.HotelLeistungenID
LEFT JOIN tblReiseBewertungen AS b1 ON b1.ReiseBewertungID = t.AnUndAbReiseBewertungID
LEFT JOIN tblReiseBewertungen AS b2 ON b2.ReiseBewertungID = t.ZielLandUmgebungBewertungID
LEFT JOIN tblReiseBewertungen AS b3 ON b3.ReiseBewertungID = t.UnterkunftVerpflegungBewertungID
LEFT JOIN tblReiseBewertungen AS b4 ON b4.ReiseBewertungID = t.Sonstiges2BewertungID
LEFT JOIN tblReiseBewertungen AS b5 ON b5.ReiseBewertungID = t.GesamtBeurteilungID
ORDER BY Titel COLLATE DE, ReiseZielID;

-- @query qryReiseZiele_LandIDParameter
-- @params SelectedParameterID Long
-- @main tblReiseziel
-- @types Gesamtkosten Currency
SELECT * FROM qryReiseziel
WHERE LandID = :SelectedParameterID
ORDER BY Titel COLLATE DE, ReiseZielID;

-- @query qryReiseZiele_UrlaubsArtIDParameter
-- @params SelectedParameterID Long
-- @main tblReiseziel
-- @types Gesamtkosten Currency
SELECT * FROM qryReiseziel
WHERE UrlaubsartID = :SelectedParameterID
ORDER BY Titel COLLATE DE, ReiseZielID;

-- @query qryReiseZiele_ResieArtIDParameter
-- @params SelectedParameterID Long
-- @main tblReiseziel
-- @types Gesamtkosten Currency
SELECT * FROM qryReiseziel
WHERE ReiseartID = :SelectedParameterID
ORDER BY Titel COLLATE DE, ReiseZielID;

-- @query qryReiseZiele_QuelleNameParameter
-- @params SelectedParameterName Text
-- @main tblReiseziel
-- @types Gesamtkosten Currency
SELECT * FROM qryReiseziel
WHERE Informationsquelle = :SelectedParameterName
ORDER BY Titel COLLATE DE, ReiseZielID;

-- @query qryReiseZiele_NichtGebucht
-- @main tblReiseziel
-- @types Gesamtkosten Currency
SELECT * FROM qryReiseziel
WHERE GebuchtAm IS NULL
ORDER BY Titel COLLATE DE, ReiseZielID;

-- @query qryReiseland
SELECT Reiseland AS Reiseland, ReiselandID AS ReiselandID
FROM tblReiseland
ORDER BY Reiseland COLLATE DE;

-- @query qryUrlaubsart
SELECT Urlaubsart AS Urlaubsart, UrlaubsartID AS UrlaubsartID
FROM tblUrlaubsart
ORDER BY Urlaubsart COLLATE DE;

-- @query qryReiseArt
SELECT Reiseart AS Reiseart, ReiseartID AS ReiseartID
FROM tblReiseArt
ORDER BY Reiseart COLLATE DE;

-- @query qryReiseDokOrt
SELECT Aufbewahrungsort AS Aufbewahrungsort, AufbewahrungsortID AS AufbewahrungsortID
FROM tblReiseDokOrt
ORDER BY Aufbewahrungsort COLLATE DE;

-- @query qryReiseQuelleDistinct
SELECT DISTINCT Informationsquelle AS Informationsquelle
FROM tblReiseziel
WHERE Informationsquelle IS NOT NULL AND Informationsquelle <> ''
ORDER BY Informationsquelle COLLATE DE;
