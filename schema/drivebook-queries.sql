-- drivebook: saved queries

-- The drives with the names of their kind and purpose.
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
ORDER BY Abreise, AbreiseZeit, FahrtID;

-- @query qryDriveBookFahrt_FahrtArtIDParam
-- @params SelectedParameterID Long
-- @main tblDriveBook
SELECT * FROM qryDriveBookFahrt
WHERE FahrtArtID = :SelectedParameterID
ORDER BY Abreise, AbreiseZeit, FahrtID;

-- @query qryDriveBookFahrt_FahrtzweckIDParam
-- @params SelectedParameterID Long
-- @main tblDriveBook
SELECT * FROM qryDriveBookFahrt
WHERE FahrtzweckID = :SelectedParameterID
ORDER BY Abreise, AbreiseZeit, FahrtID;

-- The destination and plate selections take the text itself.
-- @query qryDriveBookFahrt_FahrtzielParam
-- @params SelectedParameterID Text
-- @main tblDriveBook
SELECT * FROM qryDriveBookFahrt
WHERE Fahrtziel = :SelectedParameterID
ORDER BY Abreise, AbreiseZeit, FahrtID;

-- @query qryDriveBookFahrt_KfzZeichenParam
-- @params SelectedParameterID Text
-- @main tblDriveBook
SELECT * FROM qryDriveBookFahrt
WHERE KfzZeichen = :SelectedParameterID
ORDER BY Abreise, AbreiseZeit, FahrtID;

-- Drives that depart on or after the first day and arrive on or before the last.
-- @query qryDriveBookFahrt_VonBisParam
-- @params SelectedParameterID DateTime; SelectedParameterID1 DateTime
-- @main tblDriveBook
SELECT * FROM qryDriveBookFahrt
WHERE date(Abreise) >= date(:SelectedParameterID) AND date(Ankunft) <= date(:SelectedParameterID1)
ORDER BY Abreise, AbreiseZeit, FahrtID;

-- Cost receipts of the drives.
-- @query qryDriveBookCosts
-- @main tblDriveBookKosten
SELECT c.KostenID AS KostenID, c.FahrtID AS FahrtID, c.Datum AS Datum, c.Betrag AS Betrag,
       c.LandIDWaehrung AS LandIDWaehrung, c.Absetzbar AS Absetzbar, c.KontoID AS KontoID,
       c.AusgabenartID AS AusgabenartID, c.AusgabenzweckID AS AusgabenzweckID,
       c.Kraftstoffmenge AS Kraftstoffmenge, c.Oelmenge AS Oelmenge, c.KfzAusgabe AS KfzAusgabe,
       c.Empfaenger AS Empfaenger, c.Gebucht AS Gebucht, c.Notizen AS Notizen, ea.Ausgabenart AS Ausgabenart,
       ez.Ausgabenzweck AS Ausgabenzweck
FROM tblDriveBookKosten AS c
LEFT JOIN tblAusgabenart AS ea ON ea.AusgabenartID = c.AusgabenartID
LEFT JOIN tblAusgabenzweck AS ez ON ez.AusgabenzweckID = c.AusgabenzweckID
ORDER BY FahrtID, Datum, KostenID;

-- @query qryDriveBookCosts_FahrtIDParam
-- @params SelectedParameterID Long
-- @main tblDriveBookKosten
SELECT * FROM qryDriveBookCosts
WHERE FahrtID = :SelectedParameterID
ORDER BY Datum, KostenID;

-- The totals of one drive: cleared, then summed over its receipts.
-- @query qryDriveBookCosts_FahrtIDParam_Reset
-- @params SelectedParameterID Long
UPDATE tblDriveBook SET tempKosten = 0, tempKostenAbsetzbar = 0, tempKostenNichtAbsetzbar = 0
WHERE FahrtID = :SelectedParameterID;

-- @query qryDriveBookCosts_FahrtIDParam_Summe
-- @params SelectedParameterID Long
UPDATE tblDriveBook
SET tempKosten = (SELECT ROUND(COALESCE(SUM(c.Betrag), 0), 4) FROM tblDriveBookKosten AS c
                  WHERE c.FahrtID = tblDriveBook.FahrtID),
    tempKostenAbsetzbar = (SELECT ROUND(COALESCE(SUM(c.Betrag), 0), 4) FROM tblDriveBookKosten AS c
                           WHERE c.FahrtID = tblDriveBook.FahrtID AND c.Absetzbar <> 0),
    tempKostenNichtAbsetzbar = (SELECT ROUND(COALESCE(SUM(c.Betrag), 0), 4) FROM tblDriveBookKosten AS c
                                WHERE c.FahrtID = tblDriveBook.FahrtID AND c.Absetzbar = 0)
WHERE FahrtID = :SelectedParameterID;

-- Vehicles with their due dates; the type filter takes the type's text.
-- @query qryDriveBookKfz
-- @main tblDriveBookKfz
SELECT KfzZeichen AS KfzZeichen, KfzTyp AS KfzTyp, Inspektion AS Inspektion, Oelwechsel AS Oelwechsel,
       SteuerTermin AS SteuerTermin, VersTermin AS VersTermin, KfzID AS KfzID
FROM tblDriveBookKfz
ORDER BY KfzZeichen;

-- @query qryDriveBookKfz_KfzTypParam
-- @params SelectedParameterID Text
-- @main tblDriveBookKfz
SELECT * FROM qryDriveBookKfz
WHERE KfzTyp = :SelectedParameterID
ORDER BY KfzZeichen;

-- The vehicle of one plate, for the vehicle dialog.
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
ORDER BY KfzZeichen, KfzID;

-- @query qryDriveBookKfz_ReducedToKfzZeichen
SELECT KfzZeichen AS KfzZeichen, KfzTyp AS KFZTyp
FROM tblDriveBookKfz
ORDER BY KfzZeichen;

-- The destinations that drives carry.
-- @query qryDriveBookFahrtziel
SELECT DISTINCT Fahrtziel AS Fahrtziel
FROM tblDriveBook
WHERE Fahrtziel IS NOT NULL AND Fahrtziel <> ''
ORDER BY Fahrtziel;

-- Report sources. Report formulas name the plate of the drive and of its vehicle
-- with a table prefix ("tblDriveBook.KfzZeichen"); those columns carry exactly that name.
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
ORDER BY Abreise, AbreiseZeit, FahrtID;

-- @query qryDriveBookReportCosts
SELECT c.KostenID AS KostenID, c.FahrtID AS FahrtID, c.Datum AS Datum, c.Betrag AS Betrag,
       c.Absetzbar AS Absetzbar, c.Gebucht AS Gebucht, c.KfzAusgabe AS KfzAusgabe,
       c.Kraftstoffmenge AS Kraftstoffmenge, c.Oelmenge AS Oelmenge, c.Empfaenger AS Empfaenger,
       c.Notizen AS Notizen, ea.Ausgabenart AS Ausgabenart, ez.Ausgabenzweck AS Ausgabenzweck,
       ko.Konto AS Konto, l.Waehrung AS Waehrung, d.Geschaeftlich AS Geschaeftlich, d.Abreise AS Abreise,
       d.Ankunft AS Ankunft, d.Fahrtziel AS Fahrtziel, d.KfzZeichen AS KfzZeichen, d.KFZTyp AS KFZTyp,
       k.KfzZeichen AS "tblDriveBookKfz.KfzZeichen", k.KfzBeschreibung AS KfzBeschreibung,
       k.SteuerBetrag AS SteuerBetrag, k.VersBetrag AS VersBetrag
FROM tblDriveBookKosten AS c
INNER JOIN tblDriveBook AS d ON d.FahrtID = c.FahrtID
LEFT JOIN tblDriveBookKfz AS k ON k.KfzZeichen = d.KfzZeichen
LEFT JOIN tblAusgabenart AS ea ON ea.AusgabenartID = c.AusgabenartID
LEFT JOIN tblAusgabenzweck AS ez ON ez.AusgabenzweckID = c.AusgabenzweckID
LEFT JOIN tblKonten AS ko ON ko.KontoID = c.KontoID
LEFT JOIN tblLaender AS l ON l.LandID = c.LandIDWaehrung
ORDER BY Abreise, Datum, KostenID;
