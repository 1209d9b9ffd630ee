-- literature: saved queries

-- The overview and form record source. It carries no ORDER BY: the result
-- grid's header sort appends its own to this text.
-- @query qryLiteratur
-- @main tblLiteratur
SELECT tblLiteratur.LitID AS LitID, tblLiteratur.Titel AS Titel, tblLiteratur.Autor AS Autor,
       tblLiteratur.Herausgeber AS Herausgeber, tblLiteratur.Erschienen AS Erschienen,
       tblLiteratur.Verlag AS Verlag, tblLiteratur.TypID AS TypID, tblLiteratur.ISBN AS ISBN,
       tblLiteratur.IDNummer AS IDNummer, tblLiteratur.Jahr AS Jahr, tblLiteratur.Seiten AS Seiten,
       tblLiteratur.Auflage AS Auflage, tblLiteratur.Ausgabe AS Ausgabe, tblLiteratur.Buchpreis AS Buchpreis,
       tblLiteratur.BewertungID AS BewertungID, tblLiteratur.AufbewahrungsortID AS AufbewahrungsortID,
       tblLiteratur.Signatur AS Signatur, tblLiteratur.Erscheinungsort AS Erscheinungsort,
       tblLiteratur.Vorhanden AS Vorhanden, tblLiteratur.Notiz AS Notiz,
       tblLiteratur.PfadZumText AS PfadZumText, tblLiteratur.PfadZurWav AS PfadZurWav,
       tblLiteratur.PfadZumBild AS PfadZumBild,
       tblLiteraturTyp.Typ AS Typ, tblLitBewertung.Bewertung AS Bewertung, tblLiteraturOrt.LitOrt AS LitOrt
FROM tblLiteratur
LEFT JOIN tblLiteraturTyp ON tblLiteratur.TypID = tblLiteraturTyp.TypID
LEFT JOIN tblLitBewertung ON tblLiteratur.BewertungID = tblLitBewertung.BewertungID
LEFT JOIN tblLiteraturOrt ON tblLiteratur.AufbewahrungsortID = tblLiteraturOrt.LitOrtID;

-- Distinct values typed so far, for the free-text combo boxes.
-- @query qryLiteratur_AutorenDISTINCT
SELECT DISTINCT Autor AS Autor FROM tblLiteratur
WHERE Autor IS NOT NULL AND Autor <> ''
ORDER BY Autor COLLATE DE;

-- @query qryLiteratur_HerausgeberDISTINCT
SELECT DISTINCT Herausgeber AS Herausgeber FROM tblLiteratur
WHERE Herausgeber IS NOT NULL AND Herausgeber <> ''
ORDER BY Herausgeber COLLATE DE;

-- @query qryLiteratur_ErschienenDISTINCT
SELECT DISTINCT Erschienen AS Erschienen FROM tblLiteratur
WHERE Erschienen IS NOT NULL AND Erschienen <> ''
ORDER BY Erschienen COLLATE DE;

-- @query qryLiteratur_VerlagDISTINCT
SELECT DISTINCT Verlag AS Verlag FROM tblLiteratur
WHERE Verlag IS NOT NULL AND Verlag <> ''
ORDER BY Verlag COLLATE DE;

-- @query qryLitTyp
SELECT TypID AS TypID, Typ AS Typ FROM tblLiteraturTyp
ORDER BY Typ COLLATE DE;

-- Ratings keep their seed order, which is the scale.
-- @query qryLitBewert
SELECT BewertungID AS BewertungID, Bewertung AS Bewertung FROM tblLitBewertung
ORDER BY BewertungID;

-- @query qryLitOrt
SELECT LitOrtID AS LitOrtID, LitOrt AS LitOrt FROM tblLiteraturOrt
ORDER BY LitOrt COLLATE DE;

-- @query qryStichworte
-- @main tblStichworte
SELECT StichwortID AS StichwortID, Stichwort AS Stichwort FROM tblStichworte
ORDER BY Stichwort COLLATE DE;

-- Every keyword, assigned or not: the keyword search offers them all.
-- @query qryStichworteDISTINCT
SELECT DISTINCT Stichwort AS Stichwort FROM tblStichworte
WHERE Stichwort IS NOT NULL AND Stichwort <> ''
ORDER BY Stichwort COLLATE DE;

-- New assignments are appended here.
-- @query qryStichworteZuLiteratur
-- @main tblStichworteZuLiteratur
SELECT StichwortZuLitID AS StichwortZuLitID, LitID AS LitID, StichwortID AS StichwortID
FROM tblStichworteZuLiteratur
ORDER BY StichwortZuLitID;

-- The keywords of one title. Deleting a row removes the assignment only;
-- the keyword text is read-only here.
-- @query qryStichworteZuLiteratur_ParameterID
-- @params SelectedParameterID Long
-- @main tblStichworteZuLiteratur
SELECT tblStichworteZuLiteratur.StichwortZuLitID AS StichwortZuLitID,
       tblStichworteZuLiteratur.LitID AS LitID, tblStichworteZuLiteratur.StichwortID AS StichwortID,
       tblStichworte.Stichwort AS Stichwort
FROM tblStichworteZuLiteratur
INNER JOIN tblStichworte ON tblStichworteZuLiteratur.StichwortID = tblStichworte.StichwortID
WHERE tblStichworteZuLiteratur.LitID = :SelectedParameterID
ORDER BY tblStichworte.Stichwort COLLATE DE;

-- All assignments of one keyword, removed before the keyword itself.
-- @query qryStichworteZuLiteratur_PARAMETER_KILL
-- @params SelectedParameterID Long
DELETE FROM tblStichworteZuLiteratur WHERE StichwortID = :SelectedParameterID;

-- Titles carrying the keyword exactly as picked (no wildcards).
-- @query qryLiteratur_StichwortePARAMETER
-- @params SelectedParameter Text
-- @main tblLiteratur
SELECT * FROM qryLiteratur
WHERE LitID IN (SELECT tblStichworteZuLiteratur.LitID FROM tblStichworteZuLiteratur
                INNER JOIN tblStichworte ON tblStichworteZuLiteratur.StichwortID = tblStichworte.StichwortID
                WHERE tblStichworte.Stichwort = :SelectedParameter COLLATE DE)
ORDER BY Titel COLLATE DE;

-- Free text found anywhere in the main text fields or the keywords of a
-- title; an empty text finds every title.
-- @query qryLiteratur_FreeSearchPARAMETER
-- @params SelectedParameter Text
-- @main tblLiteratur
SELECT * FROM qryLiteratur
WHERE IFNULL(:SelectedParameter, '') = ''
   OR Titel LIKE '%' || :SelectedParameter || '%'
   OR Autor LIKE '%' || :SelectedParameter || '%'
   OR Herausgeber LIKE '%' || :SelectedParameter || '%'
   OR Erschienen LIKE '%' || :SelectedParameter || '%'
   OR Verlag LIKE '%' || :SelectedParameter || '%'
   OR ISBN LIKE '%' || :SelectedParameter || '%'
   OR Signatur LIKE '%' || :SelectedParameter || '%'
   OR Notiz LIKE '%' || :SelectedParameter || '%'
   OR LitID IN (SELECT tblStichworteZuLiteratur.LitID FROM tblStichworteZuLiteratur
                INNER JOIN tblStichworte ON tblStichworteZuLiteratur.StichwortID = tblStichworte.StichwortID
                WHERE tblStichworte.Stichwort LIKE '%' || :SelectedParameter || '%')
ORDER BY Titel COLLATE DE;

-- One row per title and keyword; a title without keywords gives one row
-- with an empty keyword. Read-only list for the keyword report.
-- @query qryLiteratur_NachStichworten
SELECT tblLiteratur.LitID AS LitID, tblLiteratur.Titel AS Titel, tblLiteratur.Autor AS Autor,
       tblLiteratur.Herausgeber AS Herausgeber, tblLiteratur.Verlag AS Verlag, tblLiteratur.Jahr AS Jahr,
       tblLiteraturTyp.Typ AS Typ, tblLiteratur.Vorhanden AS Vorhanden, tblStichworte.Stichwort AS Stichwort
FROM tblLiteratur
LEFT JOIN tblLiteraturTyp ON tblLiteratur.TypID = tblLiteraturTyp.TypID
LEFT JOIN tblStichworteZuLiteratur ON tblStichworteZuLiteratur.LitID = tblLiteratur.LitID
LEFT JOIN tblStichworte ON tblStichworte.StichwortID = tblStichworteZuLiteratur.StichwortID
ORDER BY tblLiteratur.Titel COLLATE DE, tblStichworte.Stichwort COLLATE DE;

-- The assigned keywords with their titles, keyword first. Read-only.
-- @query qryLiteratur_Stichworte
SELECT tblStichworte.StichwortID AS StichwortID, tblStichworte.Stichwort AS Stichwort,
       tblLiteratur.LitID AS LitID, tblLiteratur.Titel AS Titel, tblLiteratur.Autor AS Autor,
       tblLiteratur.Verlag AS Verlag, tblLiteratur.Jahr AS Jahr, tblLiteraturTyp.Typ AS Typ,
       tblLiteratur.Vorhanden AS Vorhanden
FROM tblStichworte
INNER JOIN tblStichworteZuLiteratur ON tblStichworteZuLiteratur.StichwortID = tblStichworte.StichwortID
INNER JOIN tblLiteratur ON tblLiteratur.LitID = tblStichworteZuLiteratur.LitID
LEFT JOIN tblLiteraturTyp ON tblLiteratur.TypID = tblLiteraturTyp.TypID
ORDER BY tblStichworte.Stichwort COLLATE DE, tblLiteratur.Titel COLLATE DE;

-- Picture links of titles; new links are appended here.
-- @query qryLiteraturUndBilder
-- @main tblLiteraturBildArchiv
SELECT LitBildArchivID AS LitBildArchivID, LitID AS LitID, PfadZumBild AS PfadZumBild, PfadZurWav AS PfadZurWav
FROM tblLiteraturBildArchiv
ORDER BY LitBildArchivID;

-- The pictures of one title, new ones last, with the title's header fields
-- (read-only).
-- @query qryLiteraturUndBilder_ThisLitID
-- @params SelectedParameterID Long
-- @main tblLiteraturBildArchiv
SELECT tblLiteraturBildArchiv.LitBildArchivID AS LitBildArchivID, tblLiteraturBildArchiv.LitID AS LitID,
       tblLiteraturBildArchiv.PfadZumBild AS PfadZumBild, tblLiteraturBildArchiv.PfadZurWav AS PfadZurWav,
       tblLiteratur.Titel AS Titel, tblLiteratur.Autor AS Autor
FROM tblLiteraturBildArchiv
LEFT JOIN tblLiteratur ON tblLiteraturBildArchiv.LitID = tblLiteratur.LitID
WHERE tblLiteraturBildArchiv.LitID = :SelectedParameterID
ORDER BY tblLiteraturBildArchiv.LitBildArchivID;

-- @query qryLiteraturUndVideos
-- @main tblLiteraturVideoArchiv
SELECT LitVideoArchivID AS LitVideoArchivID, LitID AS LitID, PfadZumVideo AS PfadZumVideo, PfadZurWav AS PfadZurWav
FROM tblLiteraturVideoArchiv
ORDER BY LitVideoArchivID;

-- @query qryLiteraturUndVideos_ThisLitID
-- @params SelectedParameterID Long
-- @main tblLiteraturVideoArchiv
SELECT LitVideoArchivID AS LitVideoArchivID, LitID AS LitID, PfadZumVideo AS PfadZumVideo, PfadZurWav AS PfadZurWav
FROM tblLiteraturVideoArchiv
WHERE LitID = :SelectedParameterID
ORDER BY LitVideoArchivID;

-- All picture links of a title.
-- @query qryLiteraturBildArchivALLEFuerDiese_LitIDParamKILL
-- @params SelectedLitParameterID Long
DELETE FROM tblLiteraturBildArchiv WHERE LitID = :SelectedLitParameterID;

-- @query qryLiteraturVideoArchivALLEFuerDiese_LitIDParamKILL
-- @params SelectedLitParameterID Long
DELETE FROM tblLiteraturVideoArchiv WHERE LitID = :SelectedLitParameterID;

-- Every link of a title to one file (a file linked twice goes at once).
-- IS, so that an entry without a path can be removed too.
-- @query qryLiteraturBildArchivFuerDiese_LitIDParamKILL
-- @params SelectedLitParameterID Long; SelectedPfadParameterID Text
DELETE FROM tblLiteraturBildArchiv
WHERE LitID = :SelectedLitParameterID AND PfadZumBild IS :SelectedPfadParameterID;

-- @query qryLiteraturVideoArchivFuerDiese_LitIDParamKILL
-- @params SelectedLitParameterID Long; SelectedPfadParameterID Text
DELETE FROM tblLiteraturVideoArchiv
WHERE LitID = :SelectedLitParameterID AND PfadZumVideo IS :SelectedPfadParameterID;
