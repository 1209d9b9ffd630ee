-- Insurance: the policy list with the names of its list entries, its selections and the lists.

-- Every policy; the overview, the insurance form and the life-insurance details read it.
-- @query qryVersicherungen
-- @main tblVersicherungen
SELECT v.VersichID AS VersichID, v.Beschreibung AS Beschreibung, v.VScheinnummer AS VScheinnummer,
       v.Tarif AS Tarif, v.Begin AS Begin, v.Ende AS Ende, v.GesellschaftID AS GesellschaftID,
       v.VersicherungsartID AS VersicherungsartID, v.Notiz AS Notiz, v.Summe AS Summe, v.Beitrag AS Beitrag,
       v.ZahlungsweiseID AS ZahlungsweiseID, v.Abbuchung AS Abbuchung, v.ErsteZahlung AS ErsteZahlung,
       v.LetzteZahlung AS LetzteZahlung, v.Versichert AS Versichert, v.Standardrisiko1ID AS Standardrisiko1ID,
       v.Standardrisiko2ID AS Standardrisiko2ID, v.Standardrisiko3ID AS Standardrisiko3ID,
       v.Standardrisiko4ID AS Standardrisiko4ID, v.Standardrisiko5ID AS Standardrisiko5ID,
       v.Standardrisiko6ID AS Standardrisiko6ID, v.PfadZumBild AS PfadZumBild, v.PfadZurWav AS PfadZurWav,
       v.LEBENVersichertePerson AS LEBENVersichertePerson, v.LEBENAktualisierung AS LEBENAktualisierung,
       v.LEBENBeiAblauf AS LEBENBeiAblauf, v.LEBENBeiTod AS LEBENBeiTod,
       v.LEBENRueckkaufTermin AS LEBENRueckkaufTermin, v.LEBENRueckkaufWert AS LEBENRueckkaufWert,
       v.LEBENRueckkaufSumme AS LEBENRueckkaufSumme, v.LEBENUeberschussTermin AS LEBENUeberschussTermin,
       v.LEBENUeberschussTodesfall AS LEBENUeberschussTodesfall,
       v.LEBENUeberschussRueckkauf AS LEBENUeberschussRueckkauf,
       v.LEBENUeberschussAblauf AS LEBENUeberschussAblauf, g.Gesellschaft AS Gesellschaft,
       a.Versicherungsart AS Versicherungsart, z.Zahlungsweisen AS Zahlungsweisen,
       r1.Standardrisiko AS Standardrisiko1, r2.Standardrisiko AS Standardrisiko2,
       r3.Standardrisiko AS Standardrisiko3, r4.Standardrisiko AS Standardrisiko4,
       r5.Standardrisiko AS Standardrisiko5, r6.Standardrisiko AS Standardrisiko6
FROM tblVersicherungen AS v
LEFT JOIN tblVersichGesellschaft AS g ON g.GeselschaftID = v.GesellschaftID
LEFT JOIN tblVersichArt AS a ON a.VersicherungsartID = v.VersicherungsartID
LEFT JOIN tblZahlungsweisen AS z ON z.ZahlungsweisenID = v.ZahlungsweiseID
LEFT JOIN tblStandardrisiko AS r1 ON r1.StandardrisikoID = v.Standardrisiko1ID
LEFT JOIN tblStandardrisiko AS r2 ON r2.StandardrisikoID = v.Standardrisiko2ID
LEFT JOIN tblStandardrisiko AS r3 ON r3.StandardrisikoID = v.Standardrisiko3ID
LEFT JOIN tblStandardrisiko AS r4 ON r4.StandardrisikoID = v.Standardrisiko4ID
LEFT JOIN tblStandardrisiko AS r5 ON r5.StandardrisikoID = v.Standardrisiko5ID
LEFT JOIN tblStandardrisiko AS r6 ON r6.StandardrisikoID = v.Standardrisiko6ID
ORDER BY v.Beschreibung COLLATE DE, v.VersichID;

-- @query qryVersich_NachVersArtIDParam
-- @params SelectedParameterID Long
-- @main tblVersicherungen
SELECT * FROM qryVersicherungen
WHERE VersicherungsartID = :SelectedParameterID
ORDER BY Beschreibung COLLATE DE, VersichID;

-- @query qryVersich_NachGesellschaftIDParam
-- @params SelectedParameterID Long
-- @main tblVersicherungen
SELECT * FROM qryVersicherungen
WHERE GesellschaftID = :SelectedParameterID
ORDER BY Beschreibung COLLATE DE, VersichID;

-- Policies that name the risk in any of their six slots.
-- @query qryVersich_NachRisikoIDParam
-- @params SelectedParameterID Long
-- @main tblVersicherungen
SELECT * FROM qryVersicherungen
WHERE (Standardrisiko1ID = :SelectedParameterID OR Standardrisiko2ID = :SelectedParameterID
  OR Standardrisiko3ID = :SelectedParameterID OR Standardrisiko4ID = :SelectedParameterID
  OR Standardrisiko5ID = :SelectedParameterID OR Standardrisiko6ID = :SelectedParameterID)
ORDER BY Beschreibung COLLATE DE, VersichID;

-- @query qryVersichArt
-- @main tblVersichArt
SELECT l.Versicherungsart AS Versicherungsart, l.VersicherungsartID AS VersicherungsartID
FROM tblVersichArt AS l
ORDER BY l.Versicherungsart COLLATE DE, l.VersicherungsartID;

-- @query qryVersichGesellschaft
-- @main tblVersichGesellschaft
SELECT l.Gesellschaft AS Gesellschaft, l.GeselschaftID AS GeselschaftID
FROM tblVersichGesellschaft AS l
ORDER BY l.Gesellschaft COLLATE DE, l.GeselschaftID;

-- @query qryStandardRisiko
-- @main tblStandardrisiko
SELECT l.Standardrisiko AS Standardrisiko, l.StandardrisikoID AS StandardrisikoID
FROM tblStandardrisiko AS l
ORDER BY l.Standardrisiko COLLATE DE, l.StandardrisikoID;

-- Payment modes in the order they were entered (monthly first).
-- @query qryZahlungsweisen
-- @main tblZahlungsweisen
SELECT l.Zahlungsweisen AS Zahlungsweisen, l.ZahlungsweisenID AS ZahlungsweisenID
FROM tblZahlungsweisen AS l
ORDER BY l.ZahlungsweisenID;
