-- Searches take the typed text literally: "%", "_" and "\" in it are
-- characters to find, not wildcards, so "50%" finds "50% Rabatt" and "a_b"
-- does not find "axb". An empty text still finds what it found before.

-- Media library: the free-text search of a kind.
-- @query qryCDAV_PandoCompletti_FreiTextSuche
-- @params SelectedCDAVTyp Long; SelectedParameterString Text
-- @main tblCDAV
SELECT m.cdav_id AS cdav_id, m.EintragTypNummer AS EintragTypNummer, m.Titel AS Titel, m.Titel2 AS Titel2,
       m.VerlagInterpretDarsteller AS VerlagInterpretDarsteller,
       m.AutorKomponistHerstellerRegie AS AutorKomponistHerstellerRegie, m.Notizen AS Notizen,
       m.CDKategorieID AS CDKategorieID, m.VideoKategorieID AS VideoKategorieID,
       m.MCKategorieID AS MCKategorieID, m.MediaKategorieID AS MediaKategorieID,
       m.BuchKategorieID AS BuchKategorieID, m.AufbewahrungsortIDCD AS AufbewahrungsortIDCD,
       m.AufbewahrungsortIDVideo AS AufbewahrungsortIDVideo, m.AufbewahrungsortIDMC AS AufbewahrungsortIDMC,
       m.AufbewahrungsortIDMedia AS AufbewahrungsortIDMedia, m.AufbewahrungsortIDBuch AS AufbewahrungsortIDBuch,
       m.MediaTypID AS MediaTypID, m.FormatID AS FormatID, m.ISBNNummer AS ISBNNummer, m.Preis AS Preis,
       m.GekauftBei AS GekauftBei, m.Erscheinungsdatum AS Erscheinungsdatum, m.Kaufdatum AS Kaufdatum,
       m.Spieldauer1 AS Spieldauer1, m.Spieldauer2 AS Spieldauer2, m.PfadZumBild AS PfadZumBild,
       m.PfadZurWav AS PfadZurWav, ck.CDKategorien AS CDKategorien, vk.VideoKategorie AS VideoKategorie1,
       vk.VideoKategorie AS VideoKategorie2, mk.MCKategorie AS MCKategorie,
       dk.MEDIAKategorien AS MediaKategorien, mt.MediaTypen AS MediaTypen, bk.BuchKategorien AS BuchKategorien,
       bf.BuchFormat AS BuchFormat, o1.CDAVAufbewahrungsort AS CDAVAufbewahrungsortCD,
       o2.CDAVAufbewahrungsort AS CDAVAufbewahrungsortVIDEO, o3.CDAVAufbewahrungsort AS CDAVAufbewahrungsortMC,
       o4.CDAVAufbewahrungsort AS CDAVAufbewahrungsortMEDIA, o5.CDAVAufbewahrungsort AS CDAVAufbewahrungsortBUCH
FROM tblCDAV AS m
LEFT JOIN tblCDKategorien AS ck ON ck.CDKategorienID = m.CDKategorieID
LEFT JOIN tblVIDEOKategorien AS vk ON vk.VideoKategorieID = m.VideoKategorieID
LEFT JOIN tblMCKategorie AS mk ON mk.MCKategorieID = m.MCKategorieID
LEFT JOIN tblMEDIAKategorie AS dk ON dk.MediaKategorienID = m.MediaKategorieID
LEFT JOIN tblMediaTypen AS mt ON mt.MediaTypenID = m.MediaTypID
LEFT JOIN tblBuchkategorie AS bk ON bk.BuchKategorienID = m.BuchKategorieID
LEFT JOIN tblBuchformat AS bf ON bf.BuchFormatID = m.FormatID
LEFT JOIN tblCDAVAufbewahrungsort AS o1 ON o1.CDAVAufbewahrungsortID = m.AufbewahrungsortIDCD
LEFT JOIN tblCDAVAufbewahrungsort AS o2 ON o2.CDAVAufbewahrungsortID = m.AufbewahrungsortIDVideo
LEFT JOIN tblCDAVAufbewahrungsort AS o3 ON o3.CDAVAufbewahrungsortID = m.AufbewahrungsortIDMC
LEFT JOIN tblCDAVAufbewahrungsort AS o4 ON o4.CDAVAufbewahrungsortID = m.AufbewahrungsortIDMedia
LEFT JOIN tblCDAVAufbewahrungsort AS o5 ON o5.CDAVAufbewahrungsortID = m.AufbewahrungsortIDBuch
WHERE m.EintragTypNummer = :SelectedCDAVTyp
  AND (m.Titel LIKE '%' || replace(replace(replace(:SelectedParameterString, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\' OR m.Titel2 LIKE '%' || replace(replace(replace(:SelectedParameterString, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
    OR m.VerlagInterpretDarsteller LIKE '%' || replace(replace(replace(:SelectedParameterString, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\' OR m.AutorKomponistHerstellerRegie LIKE '%' || replace(replace(replace(:SelectedParameterString, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
    OR m.Notizen LIKE '%' || replace(replace(replace(:SelectedParameterString, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
    OR EXISTS (SELECT 1 FROM tblCDAVInhalte AS i WHERE i.cdav_id = m.cdav_id
      AND (i.Titel LIKE '%' || replace(replace(replace(:SelectedParameterString, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\' OR i.Interpret LIKE '%' || replace(replace(replace(:SelectedParameterString, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
        OR i.HerstellerKomponist LIKE '%' || replace(replace(replace(:SelectedParameterString, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\' OR i.Dateiname LIKE '%' || replace(replace(replace(:SelectedParameterString, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\')))
ORDER BY m.Titel COLLATE DE, m.cdav_id;

-- Literature: the free-text search.
-- @query qryLiteratur_FreeSearchPARAMETER
-- @params SelectedParameter Text
-- @main tblLiteratur
SELECT * FROM qryLiteratur
WHERE IFNULL(:SelectedParameter, '') = ''
   OR Titel LIKE '%' || replace(replace(replace(:SelectedParameter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
   OR Autor LIKE '%' || replace(replace(replace(:SelectedParameter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
   OR Herausgeber LIKE '%' || replace(replace(replace(:SelectedParameter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
   OR Erschienen LIKE '%' || replace(replace(replace(:SelectedParameter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
   OR Verlag LIKE '%' || replace(replace(replace(:SelectedParameter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
   OR ISBN LIKE '%' || replace(replace(replace(:SelectedParameter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
   OR Signatur LIKE '%' || replace(replace(replace(:SelectedParameter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
   OR Notiz LIKE '%' || replace(replace(replace(:SelectedParameter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
   OR LitID IN (SELECT tblStichworteZuLiteratur.LitID FROM tblStichworteZuLiteratur
                INNER JOIN tblStichworte ON tblStichworteZuLiteratur.StichwortID = tblStichworte.StichwortID
                WHERE tblStichworte.Stichwort LIKE '%' || replace(replace(replace(:SelectedParameter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\')
ORDER BY Titel COLLATE DE;

-- Depot: the values chosen in the selection lists, as the start of the field.
-- @query qryDepot_TitelParameter
-- @params SelectedParameter Text
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE Titel LIKE replace(replace(replace(:SelectedParameter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
ORDER BY Titel COLLATE DE, DepotID;

-- @query qryDepot_ArtParameter
-- @params SelectedParameter Text
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE Wertpapierart LIKE replace(replace(replace(:SelectedParameter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
ORDER BY Titel COLLATE DE, DepotID;

-- @query qryDepot_BoersenartParameter
-- @params SelectedParameter Text
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE KaufboersenArt LIKE replace(replace(replace(:SelectedParameter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
ORDER BY Titel COLLATE DE, DepotID;

-- @query qryDepot_DepotParameter
-- @params SelectedParameter Text
-- @main tblDepot
-- @types AktuellerSaldo Currency; ErzielterSaldo Currency
SELECT * FROM qryDepot
WHERE Depotverwalter LIKE replace(replace(replace(:SelectedParameter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
ORDER BY Titel COLLATE DE, DepotID;
