-- The wine lists that select rows of their own: the wines ready to drink,
-- and the advisor's dishes with their recommended category, by course.

-- @query qryWeineTrinkreif_RPT
SELECT * FROM qryWeine
WHERE trinkreif <> 0
ORDER BY WeinID;

-- @query qryWeinEmpfehlung_RPT
SELECT tblWeinEmpfehlung.WeinEmpfehlungID AS WeinEmpfehlungID, tblEssen.GangID AS GangID,
       tblGaenge.Gang AS Gang, tblEssen.Essen AS Essen, tblWeinKategorie.Kategorie AS Kategorie,
       tblWeinEmpfehlung.Erlaeuterung AS Erlaeuterung
FROM tblEssen
INNER JOIN tblWeinEmpfehlung ON tblWeinEmpfehlung.EssenID = tblEssen.EssenID
LEFT JOIN tblGaenge ON tblGaenge.GangID = tblEssen.GangID
LEFT JOIN tblWeinKategorie ON tblWeinKategorie.KategorieID = tblWeinEmpfehlung.KategorieID
ORDER BY tblEssen.GangID, tblEssen.Essen COLLATE DE, tblWeinEmpfehlung.WeinEmpfehlungID;
