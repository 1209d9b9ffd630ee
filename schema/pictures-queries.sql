-- pictures: saved queries. The lookup filters compare the stored text.

-- The overview and form record source.
-- @query qryBildArchiv
-- @main tblBildArchiv
SELECT BildArchivID AS BildArchivID, Titel AS Titel, Inhalt AS Inhalt, Aufnahmedatum AS Aufnahmedatum,
       Produzent AS Produzent, Kategorie AS Kategorie, Gruppe AS Gruppe, Aufbewahrungsort AS Aufbewahrungsort,
       Typ AS Typ, Quelle AS Quelle, Notizen AS Notizen, PfadZumDigitalenBild AS PfadZumDigitalenBild,
       PfadZurWav AS PfadZurWav, PfadZumBild AS PfadZumBild
FROM tblBildArchiv
ORDER BY BildArchivID;

-- @query qryBildArchiv_NachOrtParam
-- @params SelectedParameter Text
-- @main tblBildArchiv
SELECT * FROM qryBildArchiv
WHERE Aufbewahrungsort = :SelectedParameter COLLATE DE
ORDER BY BildArchivID;

-- @query qryBildArchiv_NachGruppeParam
-- @params SelectedParameter Text
-- @main tblBildArchiv
SELECT * FROM qryBildArchiv
WHERE Gruppe = :SelectedParameter COLLATE DE
ORDER BY BildArchivID;

-- @query qryBildArchiv_NachKategorieParam
-- @params SelectedParameter Text
-- @main tblBildArchiv
SELECT * FROM qryBildArchiv
WHERE Kategorie = :SelectedParameter COLLATE DE
ORDER BY BildArchivID;

-- @query qryBildArchiv_NachTypParam
-- @params SelectedParameter Text
-- @main tblBildArchiv
SELECT * FROM qryBildArchiv
WHERE Typ = :SelectedParameter COLLATE DE
ORDER BY BildArchivID;

-- Both days of the range are included.
-- @query qryBildArchiv_NachDatumSpanneParam
-- @params StartDatumParam DateTime; EndeDatumParam DateTime
-- @main tblBildArchiv
SELECT * FROM qryBildArchiv
WHERE date(Aufnahmedatum) BETWEEN date(:StartDatumParam) AND date(:EndeDatumParam)
ORDER BY Aufnahmedatum, BildArchivID;

-- The entries that have a picture file.
-- @query qryBildArchiv_NurDIGITAL
-- @main tblBildArchiv
SELECT * FROM qryBildArchiv
WHERE PfadZumDigitalenBild IS NOT NULL AND PfadZumDigitalenBild <> ''
ORDER BY Titel COLLATE DE;

-- @query qryBildArchiv_NachKategorieParamDIGITAL
-- @params SelectedParameter Text
-- @main tblBildArchiv
SELECT * FROM qryBildArchiv
WHERE PfadZumDigitalenBild IS NOT NULL AND PfadZumDigitalenBild <> ''
  AND Kategorie = :SelectedParameter COLLATE DE
ORDER BY Titel COLLATE DE;

-- @query qryBildArchiv_NachGruppeParamDIGITAL
-- @params SelectedParameter Text
-- @main tblBildArchiv
SELECT * FROM qryBildArchiv
WHERE PfadZumDigitalenBild IS NOT NULL AND PfadZumDigitalenBild <> ''
  AND Gruppe = :SelectedParameter COLLATE DE
ORDER BY Titel COLLATE DE;

-- @query qryBildArchiv_NachProduzentParamDIGITAL
-- @params SelectedParameter Text
-- @main tblBildArchiv
SELECT * FROM qryBildArchiv
WHERE PfadZumDigitalenBild IS NOT NULL AND PfadZumDigitalenBild <> ''
  AND Produzent = :SelectedParameter COLLATE DE
ORDER BY Titel COLLATE DE;

-- @query qryBildArchiv_NachTypParamDIGITAL
-- @params SelectedParameter Text
-- @main tblBildArchiv
SELECT * FROM qryBildArchiv
WHERE PfadZumDigitalenBild IS NOT NULL AND PfadZumDigitalenBild <> ''
  AND Typ = :SelectedParameter COLLATE DE
ORDER BY Titel COLLATE DE;

-- @query qryBildArchiv_NachDatumSpanneParamDIGITAL
-- @params StartDatumParam DateTime; EndeDatumParam DateTime
-- @main tblBildArchiv
SELECT * FROM qryBildArchiv
WHERE PfadZumDigitalenBild IS NOT NULL AND PfadZumDigitalenBild <> ''
  AND date(Aufnahmedatum) BETWEEN date(:StartDatumParam) AND date(:EndeDatumParam)
ORDER BY Aufnahmedatum, Titel COLLATE DE;

-- @query qryBildArchiv_ProduzentenDistinct
SELECT DISTINCT Produzent AS Produzent FROM tblBildArchiv
WHERE Produzent IS NOT NULL AND Produzent <> ''
ORDER BY Produzent COLLATE DE;
