-- trips: saved queries

-- The holiday trips with the names of their country, kinds, hotel services and
-- ratings, and the sum of their eight cost items.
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
ORDER BY Titel, ReiseZielID;

-- @query qryReiseZiele_LandIDParameter
-- @params SelectedParameterID Long
-- @main tblReiseziel
-- @types Gesamtkosten Currency
SELECT * FROM qryReiseziel
WHERE LandID = :SelectedParameterID
ORDER BY Titel, ReiseZielID;

-- @query qryReiseZiele_UrlaubsArtIDParameter
-- @params SelectedParameterID Long
-- @main tblReiseziel
-- @types Gesamtkosten Currency
SELECT * FROM qryReiseziel
WHERE UrlaubsartID = :SelectedParameterID
ORDER BY Titel, ReiseZielID;

-- @query qryReiseZiele_ResieArtIDParameter
-- @params SelectedParameterID Long
-- @main tblReiseziel
-- @types Gesamtkosten Currency
SELECT * FROM qryReiseziel
WHERE ReiseartID = :SelectedParameterID
ORDER BY Titel, ReiseZielID;

-- @query qryReiseZiele_QuelleNameParameter
-- @params SelectedParameterName Text
-- @main tblReiseziel
-- @types Gesamtkosten Currency
SELECT * FROM qryReiseziel
WHERE Informationsquelle = :SelectedParameterName
ORDER BY Titel, ReiseZielID;

-- Trips without a booking date.
-- @query qryReiseZiele_NichtGebucht
-- @main tblReiseziel
-- @types Gesamtkosten Currency
SELECT * FROM qryReiseziel
WHERE GebuchtAm IS NULL
ORDER BY Titel, ReiseZielID;

-- @query qryReiseland
SELECT Reiseland AS Reiseland, ReiselandID AS ReiselandID
FROM tblReiseland
ORDER BY Reiseland;

-- @query qryUrlaubsart
SELECT Urlaubsart AS Urlaubsart, UrlaubsartID AS UrlaubsartID
FROM tblUrlaubsart
ORDER BY Urlaubsart;

-- @query qryReiseArt
SELECT Reiseart AS Reiseart, ReiseartID AS ReiseartID
FROM tblReiseArt
ORDER BY Reiseart;

-- Hotel services and ratings keep the order in which they were entered.
-- @query qryHotelLeistung
SELECT HotelLeistung AS HotelLeistung, HotelLeistungID AS HotelLeistungID
FROM tblHotelLeistung
ORDER BY HotelLeistungID;

-- @query qryReiseBewertungen
SELECT ReiseBewertung AS ReiseBewertung, ReiseBewertungID AS ReiseBewertungID
FROM tblReiseBewertungen
ORDER BY ReiseBewertungID;

-- Storage places of travel documents, shared with the business trips.
-- @query qryReiseDokOrt
SELECT Aufbewahrungsort AS Aufbewahrungsort, AufbewahrungsortID AS AufbewahrungsortID
FROM tblReiseDokOrt
ORDER BY Aufbewahrungsort;

-- @query qryReiseQuelleDistinct
SELECT DISTINCT Informationsquelle AS Informationsquelle
FROM tblReiseziel
WHERE Informationsquelle IS NOT NULL AND Informationsquelle <> ''
ORDER BY Informationsquelle;
