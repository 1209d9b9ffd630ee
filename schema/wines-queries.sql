-- wines: saved queries, and the country and course lists shared with the recipes

-- Countries without the placeholder "?".
-- @query qryLaender
SELECT LandID AS LandID, Land AS Land FROM tblLaender
WHERE Land <> '?'
ORDER BY Land COLLATE DE;

-- Courses in serving order.
-- @query qryGaenge
SELECT GangID AS GangID, Gang AS Gang FROM tblGaenge
ORDER BY GangID;

-- The overview and form record source.
-- @query qryWeine
-- @main tblWein
SELECT tblWein.WeinID AS WeinID, tblWein.WeinBez1 AS WeinBez1, tblWein.WeinBez2 AS WeinBez2,
       tblWein.Einkaufsdatum AS Einkaufsdatum, tblWein.WoGekauft AS WoGekauft,
       tblWein.PreisProFlasche AS PreisProFlasche, tblWein.Jahrgang AS Jahrgang,
       tblWein.zuTrinkenBis AS zuTrinkenBis, tblWein.trinkreif AS trinkreif, tblWein.Lagerort AS Lagerort,
       tblWein.Lagerplatz AS Lagerplatz, tblWein.AnzahlFlaschen AS AnzahlFlaschen,
       tblWein.FlaschenInhalt AS FlaschenInhalt, tblWein.Qualitaet AS Qualitaet,
       tblWein.AnbaulandID AS AnbaulandID, tblWein.AnbaugebietID AS AnbaugebietID,
       tblWein.WeingutID AS WeingutID, tblWein.Notiz AS Notiz, tblWein.WeinfarbeID AS WeinfarbeID,
       tblWein.TraubeID AS TraubeID, tblWein.ZuGangID AS ZuGangID, tblWein.WeinartID AS WeinartID,
       tblWein.PfadZumBildFlasche AS PfadZumBildFlasche, tblWein.PfadZumBildEtikett AS PfadZumBildEtikett,
       tblWein.PfadZumBild AS PfadZumBild, tblWein.PfadZurWav AS PfadZurWav,
       tblLaender.Land AS Land, tblAnbauGebiet.Anbaugebiet AS Anbaugebiet, tblWeingut.Weingut AS Weingut,
       tblTrauben.Traube AS Traube, tblWeinKategorie.Kategorie AS Kategorie, tblWeinart.Weinart AS Weinart,
       tblGaenge.Gang AS Gang
FROM tblWein
LEFT JOIN tblLaender ON tblWein.AnbaulandID = tblLaender.LandID
LEFT JOIN tblAnbauGebiet ON tblWein.AnbaugebietID = tblAnbauGebiet.AnbaugebietID
LEFT JOIN tblWeingut ON tblWein.WeingutID = tblWeingut.WeingutID
LEFT JOIN tblTrauben ON tblWein.TraubeID = tblTrauben.TraubeID
LEFT JOIN tblWeinKategorie ON tblWein.WeinfarbeID = tblWeinKategorie.KategorieID
LEFT JOIN tblWeinart ON tblWein.WeinartID = tblWeinart.WeinartID
LEFT JOIN tblGaenge ON tblWein.ZuGangID = tblGaenge.GangID
ORDER BY WeinID;

-- The six selections of the wine form.
-- @query qryWeine_FarbeIDParam
-- @params SelectedParameterID Long
-- @main tblWein
SELECT * FROM qryWeine
WHERE WeinfarbeID = :SelectedParameterID
ORDER BY WeinID;

-- @query qryWeine_LandIDParam
-- @params SelectedParameterID Long
-- @main tblWein
SELECT * FROM qryWeine
WHERE AnbaulandID = :SelectedParameterID
ORDER BY WeinID;

-- @query qryWeine_WeingutIDParam
-- @params SelectedParameterID Long
-- @main tblWein
SELECT * FROM qryWeine
WHERE WeingutID = :SelectedParameterID
ORDER BY WeinID;

-- @query qryWeine_TraubeIDParam
-- @params SelectedParameterID Long
-- @main tblWein
SELECT * FROM qryWeine
WHERE TraubeID = :SelectedParameterID
ORDER BY WeinID;

-- @query qryWeine_GeschmackIDParam
-- @params SelectedParameterID Long
-- @main tblWein
SELECT * FROM qryWeine
WHERE WeinartID = :SelectedParameterID
ORDER BY WeinID;

-- @query qryWeine_GangIDParam
-- @params SelectedParameterID Long
-- @main tblWein
SELECT * FROM qryWeine
WHERE ZuGangID = :SelectedParameterID
ORDER BY WeinID;

-- @query qryWeinFarbe
SELECT KategorieID AS KategorieID, Kategorie AS Kategorie FROM tblWeinKategorie
ORDER BY KategorieID;

-- Grapes: all, and each colour (Farbe -1 red, 0 white). New grapes are
-- added through the colour queries.
-- @query qryTraubenAlle
-- @main tblTrauben
SELECT TraubeID AS TraubeID, Traube AS Traube, "Erläuterung" AS "Erläuterung", Farbe AS Farbe,
       IsDefault AS IsDefault
FROM tblTrauben
ORDER BY Traube COLLATE DE;

-- @query qryTraubenRot
-- @main tblTrauben
SELECT TraubeID AS TraubeID, Traube AS Traube, "Erläuterung" AS "Erläuterung", Farbe AS Farbe,
       IsDefault AS IsDefault
FROM tblTrauben
WHERE Farbe <> 0
ORDER BY Traube COLLATE DE;

-- @query qryTraubenWeiss
-- @main tblTrauben
SELECT TraubeID AS TraubeID, Traube AS Traube, "Erläuterung" AS "Erläuterung", Farbe AS Farbe,
       IsDefault AS IsDefault
FROM tblTrauben
WHERE Farbe = 0
ORDER BY Traube COLLATE DE;

-- @query qryWeinart
SELECT WeinartID AS WeinartID, Weinart AS Weinart FROM tblWeinart
ORDER BY Weinart COLLATE DE;

-- @query qryWeingut
SELECT WeingutID AS WeingutID, Weingut AS Weingut FROM tblWeingut
ORDER BY Weingut COLLATE DE;

-- @query qryAnbauGebiet
SELECT AnbaugebietID AS AnbaugebietID, Anbaugebiet AS Anbaugebiet FROM tblAnbauGebiet
ORDER BY Anbaugebiet COLLATE DE;

-- Qualities and bottle sizes keep their seed order (ladder, size).
-- @query qryWeinQualitaet
SELECT WeinQualitaetID AS WeinQualitaetID, Weinqualitaet AS Weinqualitaet FROM tblWeinQualitaet
ORDER BY WeinQualitaetID;

-- @query qryFlaschen
SELECT FlaschenID AS FlaschenID, Flaschen AS Flaschen FROM tblFlaschen
ORDER BY FlaschenID;

-- Main regions and estates typed at the suppliers. An empty value stays in
-- the list as an empty entry. Land repeats the value: the report combos
-- bind that column.
-- @query qryWeinBezug_Region_DISTINCT
SELECT DISTINCT HauptRegion AS HauptRegion, HauptRegion AS Land FROM tblVorratBezugsquelle
ORDER BY HauptRegion COLLATE DE;

-- @query qryWeinBezug_Weingut_DISTINCT
SELECT DISTINCT HauptWeingut AS HauptWeingut, HauptWeingut AS Land FROM tblVorratBezugsquelle
ORDER BY HauptWeingut COLLATE DE;

-- Serving advisor: the dishes of a course (key 1 to 7) ...
-- @query qryEssen_ZuGangIDParam
-- @params SelectedParameterID Long
SELECT EssenID AS EssenID, Essen AS Essen FROM tblEssen
WHERE GangID = :SelectedParameterID
ORDER BY Essen COLLATE DE;

-- ... the recommendation of a dish, first row first (WeinKategeorieID is the
-- name the advisor reads) ...
-- @query qryEssen_ZuGangWeinParam
-- @params SelectedParameter Text
SELECT tblWeinEmpfehlung.WeinEmpfehlungID AS WeinEmpfehlungID, tblEssen.Essen AS Essen,
       tblWeinEmpfehlung.Erlaeuterung AS Erlaeuterung, tblWeinKategorie.Kategorie AS Kategorie,
       tblWeinEmpfehlung.KategorieID AS WeinKategeorieID
FROM tblEssen
INNER JOIN tblWeinEmpfehlung ON tblWeinEmpfehlung.EssenID = tblEssen.EssenID
LEFT JOIN tblWeinKategorie ON tblWeinEmpfehlung.KategorieID = tblWeinKategorie.KategorieID
WHERE tblEssen.Essen = :SelectedParameter
ORDER BY tblWeinEmpfehlung.WeinEmpfehlungID;

-- ... and the wines of that category still in stock.
-- @query qryWein_NachFarbenID
-- @params SelectedParameterID Long
SELECT WeinID AS WeinID, WeinBez1 AS WeinBez1, WeinBez2 AS WeinBez2, Jahrgang AS Jahrgang,
       Lagerort AS Lagerort, Lagerplatz AS Lagerplatz, PreisProFlasche AS PreisProFlasche,
       AnzahlFlaschen AS AnzahlFlaschen, trinkreif AS trinkreif, zuTrinkenBis AS zuTrinkenBis
FROM tblWein
WHERE WeinfarbeID = :SelectedParameterID AND AnzahlFlaschen > 0
ORDER BY WeinBez1 COLLATE DE;
