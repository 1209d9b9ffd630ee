-- travelcost: saved queries

-- Countries, currencies, factors and per-diem rates all live in tblLaender; each
-- of these lists edits its columns through the table's key.
-- @query qryLaenderAttribute_Laender
-- @main tblLaender
SELECT Land AS Land, LandID AS LandID
FROM tblLaender
ORDER BY Land;

-- @query qryLaenderAttribute_Waehrung
-- @main tblLaender
SELECT Land AS Land, Waehrung AS Waehrung, LandID AS LandID
FROM tblLaender
ORDER BY Land;

-- @query qryLaenderAttribute_WaehrungFaktor
-- @main tblLaender
SELECT Waehrung AS Waehrung, Faktor AS Faktor, LandID AS LandID, Land AS Land
FROM tblLaender
ORDER BY Waehrung, Land;

-- @query qryLaenderAttribute_FillCombo
-- @main tblLaender
SELECT LandID AS LandID,
       CASE WHEN Waehrung IS NULL OR Waehrung = '' THEN Land ELSE Land || ' - ' || Waehrung END AS DisplayLand,
       Faktor AS Faktor, Land AS Land, Waehrung AS Waehrung
FROM tblLaender
ORDER BY Land;

-- @query qryLaenderAttribute_VerpflegungPausch
-- @main tblLaender
SELECT LandID AS LandID, Land AS Land, VP_06_08 AS VP_06_08, VP_08_14 AS VP_08_14, VP_14_24 AS VP_14_24,
       VP_24_00 AS VP_24_00
FROM tblLaender
ORDER BY Land;

-- @query qryAusgabenzweck
SELECT AusgabenzweckID AS AusgabenzweckID, Ausgabenzweck AS Ausgabenzweck
FROM tblAusgabenzweck
ORDER BY Ausgabenzweck;

-- @query qryTravelCostReiseArt
SELECT ReiseArt AS ReiseArt, ReiseArtID AS ReiseArtID
FROM tblTravelCostReiseArt
ORDER BY ReiseArt;

-- @query qryTravelCostVerkehrsmittel
SELECT Verkehrsmittel AS Verkehrsmittel, VerkehrsmittelID AS VerkehrsmittelID
FROM tblTravelCostVerkehrsmittel
ORDER BY Verkehrsmittel;

-- @query qryTravelCostReiseziel
SELECT Reiseziel AS Reiseziel, ReisezielID AS ReisezielID
FROM tblTravelCostReiseziel
ORDER BY Reiseziel;

-- @query qryTravelCostReisezweck
SELECT Reisezweck AS Reisezweck, ReisezweckID AS ReisezweckID
FROM tblTravelCostReisezweck
ORDER BY Reisezweck;

-- @query qryTravelCostKmGeldPausch
SELECT KmGeldPausch AS KmGeldPausch, KmGeldPauschID AS KmGeldPauschID
FROM tblTravelCostKmGeldPausch
ORDER BY KmGeldPausch;

-- @query qryTravelCostUebernachtPausch
SELECT UebernachtPausch AS UebernachtPausch, UebernachtPauschID AS UebernachtPauschID
FROM tblTravelCostUebernachtPausch
ORDER BY UebernachtPausch;

-- @query qryTravelCostKfz
-- @main tblTravelCostKfz
SELECT KfzZeichen AS KfzZeichen, KfzTyp AS KfzTyp, KfzBeschreibung AS KfzBeschreibung, KfzID AS KfzID
FROM tblTravelCostKfz
ORDER BY KfzZeichen;

-- The traveller's settings row; home currency and factor come from the home country.
-- @query qryTravelCostUserData
-- @main tblTravelCostUserData
SELECT u.UserID AS UserID, u.Vorname AS Vorname, u.Nachname AS Nachname, u.Strasse AS Strasse, u.PLZ AS PLZ,
       u.Ort AS Ort, u.Kommunikation AS Kommunikation, u.IDNummer AS IDNummer, u.Kostenstelle AS Kostenstelle,
       u.Kontonummer AS Kontonummer, u.Bank AS Bank, u.Bankleitzahl AS Bankleitzahl, u.LandID AS LandID,
       u.AlternativLandCheck AS AlternativLandCheck, u.AlternativLandDatumBeginn AS AlternativLandDatumBeginn,
       u.AlternativLandDatumEnde AS AlternativLandDatumEnde, u.AlternativLandID AS AlternativLandID,
       l.Waehrung AS HWaehrung, l.Faktor AS HFaktor
FROM tblTravelCostUserData AS u
LEFT JOIN tblLaender AS l ON l.LandID = u.LandID
ORDER BY UserID;

-- The business trips with the names of their kind, transport, destination and purpose.
-- @query qryTravelCostReisen
-- @main tblTravelCostReisen
SELECT r.ReiseID AS ReiseID, r.Titel AS Titel, r.Abreise AS Abreise, r.Ankunft AS Ankunft,
       r.AbreiseZeit AS AbreiseZeit, r.AnkunftZeit AS AnkunftZeit, r.KmStandAbreise AS KmStandAbreise,
       r.KmStandAnkunft AS KmStandAnkunft, r.ReiseArtID AS ReiseArtID, r.VerkehrsmittelID AS VerkehrsmittelID,
       r.ReisezielID AS ReisezielID, r.ReisezweckID AS ReisezweckID, r.KfzZeichen AS KfzZeichen,
       r.Geschaeftlich AS Geschaeftlich, r.Notizen AS Notizen, r.Vorschuss AS Vorschuss,
       r.VerpflegungsPausch AS VerpflegungsPausch, r.KmGeldPauschID AS KmGeldPauschID,
       r.UebernachtPauschID AS UebernachtPauschID, r.LandID AS LandID, r.tempKosten AS tempKosten,
       r.tempKostenAbsetzbar AS tempKostenAbsetzbar, r.tempKostenNichtAbsetzbar AS tempKostenNichtAbsetzbar,
       r.PfadZurWav AS PfadZurWav, r.Prospekte AS Prospekte, r.Diamagazine AS Diamagazine, r.Bilder AS Bilder,
       r.Videotitel AS Videotitel, r.ProspekteAufbewahrungsortID AS ProspekteAufbewahrungsortID,
       r.DiaAufbewahrungsortID AS DiaAufbewahrungsortID,
       r.BilderAufbewahrungsortID AS BilderAufbewahrungsortID,
       r.VideoAufbewahrungsortID AS VideoAufbewahrungsortID, a.ReiseArt AS Reiseart,
       v.Verkehrsmittel AS Verkehrsmittel, z.Reiseziel AS Reiseziel, w.Reisezweck AS Reisezweck
FROM tblTravelCostReisen AS r
LEFT JOIN tblTravelCostReiseArt AS a ON a.ReiseArtID = r.ReiseArtID
LEFT JOIN tblTravelCostVerkehrsmittel AS v ON v.VerkehrsmittelID = r.VerkehrsmittelID
LEFT JOIN tblTravelCostReiseziel AS z ON z.ReisezielID = r.ReisezielID
LEFT JOIN tblTravelCostReisezweck AS w ON w.ReisezweckID = r.ReisezweckID
ORDER BY Abreise, ReiseID;

-- @query qryTravelCostReisen_ReiseArtIDParam
-- @params SelectedParameterID Long
-- @main tblTravelCostReisen
SELECT * FROM qryTravelCostReisen
WHERE ReiseArtID = :SelectedParameterID
ORDER BY Abreise, ReiseID;

-- @query qryTravelCostReisen_VerkehrsmittelIDParam
-- @params SelectedParameterID Long
-- @main tblTravelCostReisen
SELECT * FROM qryTravelCostReisen
WHERE VerkehrsmittelID = :SelectedParameterID
ORDER BY Abreise, ReiseID;

-- @query qryTravelCostReisen_ReisezielIDParam
-- @params SelectedParameterID Long
-- @main tblTravelCostReisen
SELECT * FROM qryTravelCostReisen
WHERE ReisezielID = :SelectedParameterID
ORDER BY Abreise, ReiseID;

-- @query qryTravelCostReisen_ReisezweckIDParam
-- @params SelectedParameterID Long
-- @main tblTravelCostReisen
SELECT * FROM qryTravelCostReisen
WHERE ReisezweckID = :SelectedParameterID
ORDER BY Abreise, ReiseID;

-- Trips that depart on or after the first day and arrive on or before the last.
-- @query qryTravelCostReisen_VonBisParam
-- @params SelectedParameterID DateTime; SelectedParameterID1 DateTime
-- @main tblTravelCostReisen
SELECT * FROM qryTravelCostReisen
WHERE date(Abreise) >= date(:SelectedParameterID) AND date(Ankunft) <= date(:SelectedParameterID1)
ORDER BY Abreise, ReiseID;

-- Business trips for -1, private ones for 0.
-- @query qryTravelCostReisen_GeschaeftlichIDParam
-- @params SelectedParameterID Long
-- @main tblTravelCostReisen
SELECT * FROM qryTravelCostReisen
WHERE (Geschaeftlich <> 0) = (:SelectedParameterID <> 0)
ORDER BY Abreise, Titel, ReiseID;

-- Cost receipts of the trips.
-- @query qryTravelCost
-- @main tblTravelCostKosten
SELECT k.KostenID AS KostenID, k.ReiseID AS ReiseID, k.Datum AS Datum, k.Betrag AS Betrag,
       k.LandIDWaehrung AS LandIDWaehrung, k.Empfaenger AS Empfaenger, k.AusgabenartID AS AusgabenartID,
       k.AusgabenzweckID AS AusgabenzweckID, k.KontoID AS KontoID, k.Absetzbar AS Absetzbar,
       k.Gebucht AS Gebucht, k.Notizen AS Notizen, ea.Ausgabenart AS Ausgabenart,
       ez.Ausgabenzweck AS Ausgabenzweck
FROM tblTravelCostKosten AS k
LEFT JOIN tblAusgabenart AS ea ON ea.AusgabenartID = k.AusgabenartID
LEFT JOIN tblAusgabenzweck AS ez ON ez.AusgabenzweckID = k.AusgabenzweckID
ORDER BY ReiseID, Datum, KostenID;

-- @query qryTravelCost_ReiseIDParam
-- @params SelectedParameterID Long
-- @main tblTravelCostKosten
SELECT * FROM qryTravelCost
WHERE ReiseID = :SelectedParameterID
ORDER BY Datum, KostenID;

-- The totals of one trip: cleared, then summed over its receipts.
-- @query qryTravelCostReisenKosten_ReiseIDParam_Reset
-- @params SelectedParameterID Long
UPDATE tblTravelCostReisen SET tempKosten = 0, tempKostenAbsetzbar = 0, tempKostenNichtAbsetzbar = 0
WHERE ReiseID = :SelectedParameterID;

-- @query qryTravelCostReisenKosten_ReiseIDParam_Summe
-- @params SelectedParameterID Long
UPDATE tblTravelCostReisen
SET tempKosten = (SELECT ROUND(COALESCE(SUM(k.Betrag), 0), 4) FROM tblTravelCostKosten AS k
                  WHERE k.ReiseID = tblTravelCostReisen.ReiseID),
    tempKostenAbsetzbar = (SELECT ROUND(COALESCE(SUM(k.Betrag), 0), 4) FROM tblTravelCostKosten AS k
                           WHERE k.ReiseID = tblTravelCostReisen.ReiseID AND k.Absetzbar <> 0),
    tempKostenNichtAbsetzbar = (SELECT ROUND(COALESCE(SUM(k.Betrag), 0), 4) FROM tblTravelCostKosten AS k
                                WHERE k.ReiseID = tblTravelCostReisen.ReiseID AND k.Absetzbar = 0)
WHERE ReiseID = :SelectedParameterID;

-- @query qryTravelCostStationen_ReiseIDParam
-- @params SelectedParameterID Long
-- @main tblTravelCostStationen
SELECT StationID AS StationID, ReiseID AS ReiseID, Datum AS Datum, Station AS Station, Zweck AS Zweck
FROM tblTravelCostStationen
WHERE ReiseID = :SelectedParameterID
ORDER BY Datum, StationID;

-- Report sources. Report formulas name some columns with a query prefix
-- ("qryTravelCostReisenReport.ReiseID"); those columns carry exactly that name.
-- @query qryTravelCostReisenReport
SELECT r.ReiseID AS ReiseID, r.Titel AS Titel, r.Abreise AS Abreise, r.AbreiseZeit AS AbreiseZeit,
       r.Ankunft AS Ankunft, r.AnkunftZeit AS AnkunftZeit, r.KfzZeichen AS KfzZeichen,
       r.KmStandAbreise AS KmStandAbreise, r.KmStandAnkunft AS KmStandAnkunft,
       r.Geschaeftlich AS Geschaeftlich, r.Notizen AS Notizen, r.Vorschuss AS Vorschuss,
       r.VerpflegungsPausch AS VerpflegungsPausch, r.tempKosten AS tempKosten,
       r.tempKostenAbsetzbar AS tempKostenAbsetzbar, r.tempKostenNichtAbsetzbar AS tempKostenNichtAbsetzbar,
       r.ReiseArtID AS ReiseArtID, r.VerkehrsmittelID AS VerkehrsmittelID, r.ReisezielID AS ReisezielID,
       r.ReisezweckID AS ReisezweckID, km.KmGeldPausch AS KmGeldPausch,
       ue.UebernachtPausch AS UebernachtPausch, a.ReiseArt AS Reiseart, v.Verkehrsmittel AS Verkehrsmittel,
       z.Reiseziel AS Reiseziel, w.Reisezweck AS Reisezweck
FROM tblTravelCostReisen AS r
LEFT JOIN tblTravelCostReiseArt AS a ON a.ReiseArtID = r.ReiseArtID
LEFT JOIN tblTravelCostVerkehrsmittel AS v ON v.VerkehrsmittelID = r.VerkehrsmittelID
LEFT JOIN tblTravelCostReiseziel AS z ON z.ReisezielID = r.ReisezielID
LEFT JOIN tblTravelCostReisezweck AS w ON w.ReisezweckID = r.ReisezweckID
LEFT JOIN tblTravelCostKmGeldPausch AS km ON km.KmGeldPauschID = r.KmGeldPauschID
LEFT JOIN tblTravelCostUebernachtPausch AS ue ON ue.UebernachtPauschID = r.UebernachtPauschID
ORDER BY Abreise, ReiseID;

-- @query qryTravelCostReisenReportReisen
SELECT r.ReiseID AS ReiseID, r.Titel AS Titel, r.Abreise AS Abreise, r.Ankunft AS Ankunft,
       r.ReisezielID AS ReisezielID, z.Reiseziel AS Reiseziel,
       r.ReisezielID AS "qryTravelCostReisenReport.ReisezielID"
FROM tblTravelCostReisen AS r
LEFT JOIN tblTravelCostReiseziel AS z ON z.ReisezielID = r.ReisezielID
ORDER BY Abreise, ReiseID;

-- @query qryTravelCostReisenReportKosten
SELECT k.KostenID AS KostenID, k.ReiseID AS ReiseID, r.ReiseID AS "qryTravelCostReisenReport.ReiseID",
       k.Datum AS Datum, k.Betrag AS Betrag, k.Absetzbar AS Absetzbar, k.Gebucht AS Gebucht,
       k.Empfaenger AS Empfaenger, k.Notizen AS Notizen, ea.Ausgabenart AS Ausgabenart,
       ez.Ausgabenzweck AS Ausgabenzweck, ko.Konto AS Konto, l.Waehrung AS Waehrung, r.Titel AS Titel,
       r.Abreise AS Abreise, r.Ankunft AS Ankunft, r.Geschaeftlich AS Geschaeftlich, z.Reiseziel AS Reiseziel
FROM tblTravelCostKosten AS k
INNER JOIN tblTravelCostReisen AS r ON r.ReiseID = k.ReiseID
LEFT JOIN tblTravelCostReiseziel AS z ON z.ReisezielID = r.ReisezielID
LEFT JOIN tblAusgabenart AS ea ON ea.AusgabenartID = k.AusgabenartID
LEFT JOIN tblAusgabenzweck AS ez ON ez.AusgabenzweckID = k.AusgabenzweckID
LEFT JOIN tblKonten AS ko ON ko.KontoID = k.KontoID
LEFT JOIN tblLaender AS l ON l.LandID = k.LandIDWaehrung
ORDER BY Datum, KostenID;

-- A trip without stations still gives one row.
-- @query qryTravelCostReisenReportStationen
SELECT r.ReiseID AS ReiseID, r.Titel AS Titel, r.Abreise AS Abreise, r.AbreiseZeit AS AbreiseZeit,
       r.Ankunft AS Ankunft, r.AnkunftZeit AS AnkunftZeit, r.KfzZeichen AS KfzZeichen,
       r.KmStandAbreise AS KmStandAbreise, r.KmStandAnkunft AS KmStandAnkunft,
       r.Geschaeftlich AS Geschaeftlich, r.Notizen AS Notizen, r.Vorschuss AS Vorschuss,
       r.VerpflegungsPausch AS VerpflegungsPausch, r.tempKosten AS tempKosten,
       r.tempKostenAbsetzbar AS tempKostenAbsetzbar, r.tempKostenNichtAbsetzbar AS tempKostenNichtAbsetzbar,
       r.ReiseArtID AS ReiseArtID, r.VerkehrsmittelID AS VerkehrsmittelID, r.ReisezielID AS ReisezielID,
       r.ReisezweckID AS ReisezweckID, km.KmGeldPausch AS KmGeldPausch,
       ue.UebernachtPausch AS UebernachtPausch, a.ReiseArt AS Reiseart, v.Verkehrsmittel AS Verkehrsmittel,
       z.Reiseziel AS Reiseziel, w.Reisezweck AS Reisezweck, r.ReiseID AS "qryTravelCostReisenReport.ReiseID",
       s.StationID AS StationID, s.Datum AS Datum, s.Station AS Station, s.Zweck AS Zweck
FROM tblTravelCostReisen AS r
LEFT JOIN tblTravelCostReiseArt AS a ON a.ReiseArtID = r.ReiseArtID
LEFT JOIN tblTravelCostVerkehrsmittel AS v ON v.VerkehrsmittelID = r.VerkehrsmittelID
LEFT JOIN tblTravelCostReiseziel AS z ON z.ReisezielID = r.ReisezielID
LEFT JOIN tblTravelCostReisezweck AS w ON w.ReisezweckID = r.ReisezweckID
LEFT JOIN tblTravelCostKmGeldPausch AS km ON km.KmGeldPauschID = r.KmGeldPauschID
LEFT JOIN tblTravelCostUebernachtPausch AS ue ON ue.UebernachtPauschID = r.UebernachtPauschID
LEFT JOIN tblTravelCostStationen AS s ON s.ReiseID = r.ReiseID
ORDER BY Abreise, ReiseID, Datum, StationID;
