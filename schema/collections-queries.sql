-- Collections: the records with the names of their list entries, country and currency, their
-- selections, the picture-archive selections, the lists of the forms and the coin glossary.

-- Every collection object; the overview, the form and its reports read it.
-- @query qrySammlung
-- @main tblSammlung
SELECT s.SammlungID AS SammlungID, s.Sammlungsbezeichnung AS Sammlungsbezeichnung,
       s.Sammlungsobjekt AS Sammlungsobjekt, s.KategorieID AS KategorieID, s.KatalogID AS KatalogID,
       s.SammlungsartID AS SammlungsartID, s.GeplanterKaufDatum AS GeplanterKaufDatum,
       s.ErhaltenDatum AS ErhaltenDatum, s.Kaufpreis AS Kaufpreis, s.Anzahl AS Anzahl,
       s.WaehrungLandID AS WaehrungLandID, s.GeplantesVKDatum AS GeplantesVKDatum,
       s.GeplanterVKPreis AS GeplanterVKPreis, s.MininmalerVKPreis AS MininmalerVKPreis,
       s.GeplanterVKOrt AS GeplanterVKOrt, s.Marktwert AS Marktwert, s.AufbewahrungsortID AS AufbewahrungsortID,
       s.VerliehenAn AS VerliehenAn, s.Verleihdatum AS Verleihdatum, s.Notizen AS Notizen, s.LandID AS LandID,
       s.BeschaffungsInformation AS BeschaffungsInformation, s.verkaufGeplant AS verkaufGeplant,
       s.GeplanterKauf AS GeplanterKauf, s.BeschaffungsquelleID AS BeschaffungsquelleID,
       s.Interessent AS Interessent, s.PfadZumBild AS PfadZumBild, s.PfadZurWav AS PfadZurWav,
       k.Kategorie AS Kategorie, kt.Katalog AS Katalog, a.Sammlungsart AS Sammlungsart,
       b.Beschaffungsquelle AS Beschaffungsquelle, o.Aufbewahrungsort AS Aufbewahrungsort, l.Land AS Land,
       w.Waehrung AS Waehrung
FROM tblSammlung AS s
LEFT JOIN tblSammlungenKategorie AS k ON k.KategorieID = s.KategorieID
LEFT JOIN tblSammlungsKatalog AS kt ON kt.KatalogID = s.KatalogID
LEFT JOIN tblSammlungsart AS a ON a.SammlungsartID = s.SammlungsartID
LEFT JOIN tblSammlungenBeschaffungsquelle AS b ON b.BeschaffungsquelleID = s.BeschaffungsquelleID
LEFT JOIN tblAufbewahrungsortAllgemein AS o ON o.AufbewahrungsortID = s.AufbewahrungsortID
LEFT JOIN tblLaender AS l ON l.LandID = s.LandID
LEFT JOIN tblLaender AS w ON w.LandID = s.WaehrungLandID
ORDER BY s.Sammlungsbezeichnung COLLATE DE, s.SammlungID;

-- @query qrySammlung_ArtParameter
-- @params SelectedParameter Text
-- @main tblSammlung
SELECT * FROM qrySammlung
WHERE Sammlungsart = :SelectedParameter COLLATE DE
ORDER BY Sammlungsbezeichnung COLLATE DE, SammlungID;

-- @query qrySammlung_KategorieParameter
-- @params SelectedParameter Text
-- @main tblSammlung
SELECT * FROM qrySammlung
WHERE Kategorie = :SelectedParameter COLLATE DE
ORDER BY Sammlungsbezeichnung COLLATE DE, SammlungID;

-- @query qrySammlung_QuelleParameter
-- @params SelectedParameter Text
-- @main tblSammlung
SELECT * FROM qrySammlung
WHERE Beschaffungsquelle = :SelectedParameter COLLATE DE
ORDER BY Sammlungsbezeichnung COLLATE DE, SammlungID;

-- Planned purchases and sales: opened without a value, so they take no parameter.
-- @query qrySammlung_KauefeParameter
-- @main tblSammlung
SELECT * FROM qrySammlung
WHERE GeplanterKauf <> 0
ORDER BY Sammlungsbezeichnung COLLATE DE, SammlungID;

-- @query qrySammlung_VerkauefeParameter
-- @main tblSammlung
SELECT * FROM qrySammlung
WHERE verkaufGeplant <> 0
ORDER BY Sammlungsbezeichnung COLLATE DE, SammlungID;

-- Received within the range, both ends included.
-- @query qrySammlung_VonBisParameter
-- @params SelectedParameter DateTime; SelectedParameter2 DateTime
-- @main tblSammlung
SELECT * FROM qrySammlung
WHERE date(ErhaltenDatum) BETWEEN date(:SelectedParameter) AND date(:SelectedParameter2)
ORDER BY Sammlungsbezeichnung COLLATE DE, SammlungID;

-- Picture archive of the collections; records without a picture are listed too.
-- @query qrySammlungen_BildarchivDIGITAL
-- @main tblSammlung
SELECT s.SammlungID AS SammlungID, s.Sammlungsbezeichnung AS Sammlungsbezeichnung,
       s.Sammlungsobjekt AS Sammlungsobjekt, a.Sammlungsart AS Sammlungsart, s.PfadZumBild AS PfadZumBild,
       s.PfadZurWav AS PfadZurWav
FROM tblSammlung AS s
LEFT JOIN tblSammlungsart AS a ON a.SammlungsartID = s.SammlungsartID
LEFT JOIN tblSammlungenKategorie AS k ON k.KategorieID = s.KategorieID
LEFT JOIN tblSammlungenBeschaffungsquelle AS b ON b.BeschaffungsquelleID = s.BeschaffungsquelleID
ORDER BY s.Sammlungsbezeichnung COLLATE DE, s.SammlungID;

-- @query qrySammlung_ArtParameterBILD
-- @params SelectedParameter Text
-- @main tblSammlung
SELECT * FROM qrySammlungen_BildarchivDIGITAL
WHERE Sammlungsart = :SelectedParameter COLLATE DE
ORDER BY Sammlungsbezeichnung COLLATE DE, SammlungID;

-- @query qrySammlung_KategorieParameterBILD
-- @params SelectedParameter Text
-- @main tblSammlung
SELECT s.SammlungID AS SammlungID, s.Sammlungsbezeichnung AS Sammlungsbezeichnung,
       s.Sammlungsobjekt AS Sammlungsobjekt, a.Sammlungsart AS Sammlungsart, s.PfadZumBild AS PfadZumBild,
       s.PfadZurWav AS PfadZurWav
FROM tblSammlung AS s
LEFT JOIN tblSammlungsart AS a ON a.SammlungsartID = s.SammlungsartID
LEFT JOIN tblSammlungenKategorie AS k ON k.KategorieID = s.KategorieID
LEFT JOIN tblSammlungenBeschaffungsquelle AS b ON b.BeschaffungsquelleID = s.BeschaffungsquelleID
WHERE k.Kategorie = :SelectedParameter COLLATE DE
ORDER BY s.Sammlungsbezeichnung COLLATE DE, s.SammlungID;

-- @query qrySammlung_QuelleParameterBILD
-- @params SelectedParameter Text
-- @main tblSammlung
SELECT s.SammlungID AS SammlungID, s.Sammlungsbezeichnung AS Sammlungsbezeichnung,
       s.Sammlungsobjekt AS Sammlungsobjekt, a.Sammlungsart AS Sammlungsart, s.PfadZumBild AS PfadZumBild,
       s.PfadZurWav AS PfadZurWav
FROM tblSammlung AS s
LEFT JOIN tblSammlungsart AS a ON a.SammlungsartID = s.SammlungsartID
LEFT JOIN tblSammlungenKategorie AS k ON k.KategorieID = s.KategorieID
LEFT JOIN tblSammlungenBeschaffungsquelle AS b ON b.BeschaffungsquelleID = s.BeschaffungsquelleID
WHERE b.Beschaffungsquelle = :SelectedParameter COLLATE DE
ORDER BY s.Sammlungsbezeichnung COLLATE DE, s.SammlungID;

-- @query qrySammlung_KauefeParameterBILD
-- @main tblSammlung
SELECT s.SammlungID AS SammlungID, s.Sammlungsbezeichnung AS Sammlungsbezeichnung,
       s.Sammlungsobjekt AS Sammlungsobjekt, a.Sammlungsart AS Sammlungsart, s.PfadZumBild AS PfadZumBild,
       s.PfadZurWav AS PfadZurWav
FROM tblSammlung AS s
LEFT JOIN tblSammlungsart AS a ON a.SammlungsartID = s.SammlungsartID
LEFT JOIN tblSammlungenKategorie AS k ON k.KategorieID = s.KategorieID
LEFT JOIN tblSammlungenBeschaffungsquelle AS b ON b.BeschaffungsquelleID = s.BeschaffungsquelleID
WHERE s.GeplanterKauf <> 0
ORDER BY s.Sammlungsbezeichnung COLLATE DE, s.SammlungID;

-- @query qrySammlung_VerkauefeParameterBILD
-- @main tblSammlung
SELECT s.SammlungID AS SammlungID, s.Sammlungsbezeichnung AS Sammlungsbezeichnung,
       s.Sammlungsobjekt AS Sammlungsobjekt, a.Sammlungsart AS Sammlungsart, s.PfadZumBild AS PfadZumBild,
       s.PfadZurWav AS PfadZurWav
FROM tblSammlung AS s
LEFT JOIN tblSammlungsart AS a ON a.SammlungsartID = s.SammlungsartID
LEFT JOIN tblSammlungenKategorie AS k ON k.KategorieID = s.KategorieID
LEFT JOIN tblSammlungenBeschaffungsquelle AS b ON b.BeschaffungsquelleID = s.BeschaffungsquelleID
WHERE s.verkaufGeplant <> 0
ORDER BY s.Sammlungsbezeichnung COLLATE DE, s.SammlungID;

-- @query qrySammlung_VonBisParameterBILD
-- @params SelectedParameter DateTime; SelectedParameter2 DateTime
-- @main tblSammlung
SELECT s.SammlungID AS SammlungID, s.Sammlungsbezeichnung AS Sammlungsbezeichnung,
       s.Sammlungsobjekt AS Sammlungsobjekt, a.Sammlungsart AS Sammlungsart, s.PfadZumBild AS PfadZumBild,
       s.PfadZurWav AS PfadZurWav
FROM tblSammlung AS s
LEFT JOIN tblSammlungsart AS a ON a.SammlungsartID = s.SammlungsartID
LEFT JOIN tblSammlungenKategorie AS k ON k.KategorieID = s.KategorieID
LEFT JOIN tblSammlungenBeschaffungsquelle AS b ON b.BeschaffungsquelleID = s.BeschaffungsquelleID
WHERE date(s.ErhaltenDatum) BETWEEN date(:SelectedParameter) AND date(:SelectedParameter2)
ORDER BY s.Sammlungsbezeichnung COLLATE DE, s.SammlungID;

-- Every coin; the overview, the form and its reports read it.
-- @query qryMuenzen
-- @main tblMuenzen
SELECT c.MuenzenID AS MuenzenID, c.Bezeichnung AS Bezeichnung, c.KatalogNr AS KatalogNr, c.Auflage AS Auflage,
       c.KatalogID AS KatalogID, c.Serie AS Serie, c.MotivVorderseite AS MotivVorderseite,
       c.MotivRueckseite AS MotivRueckseite, c.KategorieID AS KategorieID, c.Bezugsquelle AS Bezugsquelle,
       c.MaterialID AS MaterialID, c.AbnutzungID AS AbnutzungID, c.DatiertAuf AS DatiertAuf, c.LandID AS LandID,
       c.WaehrungLandID AS WaehrungLandID, c.Kaufpreis AS Kaufpreis, c.Verkaufspreis AS Verkaufspreis,
       c.Katalogwert AS Katalogwert, c.Nennwert AS Nennwert, c.LagerungID AS LagerungID,
       c.AufbewahrungsortID AS AufbewahrungsortID, c.Anzahl AS Anzahl, c.Gewicht AS Gewicht,
       c.Bemerkung AS Bemerkung, c.poliert AS poliert, c.gesucht AS gesucht, c.verkauft AS verkauft,
       c.praegefrisch AS praegefrisch, c.zumVerkauf AS zumVerkauf, c.zumTausch AS zumTausch,
       c.PfadZumBild AS PfadZumBild, c.PfadZurWav AS PfadZurWav, l.Land AS Land, w.Waehrung AS Waehrung,
       mt.Material AS Material, o.Aufbewahrungsort AS Aufbewahrungsort, kt.Katalog AS Katalog,
       k.Kategorie AS Kategorie, ab.Abnutzung AS Abnutzung, lg.Lagerung AS Lagerung
FROM tblMuenzen AS c
LEFT JOIN tblLaender AS l ON l.LandID = c.LandID
LEFT JOIN tblLaender AS w ON w.LandID = c.WaehrungLandID
LEFT JOIN tblMuenzenMaterial AS mt ON mt.MaterialID = c.MaterialID
LEFT JOIN tblAufbewahrungsortAllgemein AS o ON o.AufbewahrungsortID = c.AufbewahrungsortID
LEFT JOIN tblMuenzenKatalog AS kt ON kt.KatalogID = c.KatalogID
LEFT JOIN tblMuenzenKategorie AS k ON k.KategorieID = c.KategorieID
LEFT JOIN tblMuenzenAbnutzung AS ab ON ab.AbnutzungID = c.AbnutzungID
LEFT JOIN tblMuenzenLagerung AS lg ON lg.LagerungID = c.LagerungID
ORDER BY c.Bezeichnung COLLATE DE, c.MuenzenID;

-- @query qryMuenzen_LandParameter
-- @params SelectedParameter Text
-- @main tblMuenzen
SELECT * FROM qryMuenzen
WHERE Land = :SelectedParameter COLLATE DE
ORDER BY Bezeichnung COLLATE DE, MuenzenID;

-- @query qryMuenzen_KategorieParameter
-- @params SelectedParameter Text
-- @main tblMuenzen
SELECT * FROM qryMuenzen
WHERE Kategorie = :SelectedParameter COLLATE DE
ORDER BY Bezeichnung COLLATE DE, MuenzenID;

-- Module filters "Gesuchte" and "Zum Verkauf" (offered for sale and not yet sold).
-- @query qryMuenzen_Gesuchte
-- @main tblMuenzen
SELECT * FROM qryMuenzen
WHERE gesucht <> 0
ORDER BY Bezeichnung COLLATE DE, MuenzenID;

-- @query qryMuenzen_ZuVerkaufende
-- @main tblMuenzen
SELECT * FROM qryMuenzen
WHERE zumVerkauf <> 0 AND verkauft = 0
ORDER BY Bezeichnung COLLATE DE, MuenzenID;

-- Dated within the range, both ends included.
-- @query qryMuenzen_VonBisParameter
-- @params SelectedParameter DateTime; SelectedParameter2 DateTime
-- @main tblMuenzen
SELECT * FROM qryMuenzen
WHERE date(DatiertAuf) BETWEEN date(:SelectedParameter) AND date(:SelectedParameter2)
ORDER BY Bezeichnung COLLATE DE, MuenzenID;

-- Face value as typed: equal as text, or both plain numbers of equal value ("1,50" finds "1.5").
-- @query qryMuenzen_NennwertParameter
-- @params SelectedParameter Text
-- @main tblMuenzen
SELECT * FROM qryMuenzen
WHERE (TRIM(Nennwert) = TRIM(:SelectedParameter) COLLATE DE
  OR (REPLACE(TRIM(:SelectedParameter), ',', '.') GLOB '*[0-9]*' AND REPLACE(TRIM(:SelectedParameter), ',', '.') NOT GLOB '*[^0-9.]*'
    AND REPLACE(TRIM(Nennwert), ',', '.') GLOB '*[0-9]*' AND REPLACE(TRIM(Nennwert), ',', '.') NOT GLOB '*[^0-9.]*'
    AND CAST(REPLACE(TRIM(Nennwert), ',', '.') AS REAL) = CAST(REPLACE(TRIM(:SelectedParameter), ',', '.') AS REAL)))
ORDER BY Bezeichnung COLLATE DE, MuenzenID;

-- Picture archive: the same selections with the fields the picture page and the browser read
-- (title and content for the browser's header). Records without a picture are listed too.
-- @query qryMuenzen_BILD
-- @main tblMuenzen
SELECT c.MuenzenID AS MuenzenID, c.Bezeichnung AS Titel, c.MotivVorderseite AS Inhalt,
       c.PfadZumBild AS PfadZumBild, c.PfadZurWav AS PfadZurWav
FROM tblMuenzen AS c
LEFT JOIN tblLaender AS l ON l.LandID = c.LandID
LEFT JOIN tblMuenzenKategorie AS k ON k.KategorieID = c.KategorieID
ORDER BY c.Bezeichnung COLLATE DE, c.MuenzenID;

-- @query qryMuenzen_LandParameterBILD
-- @params SelectedParameter Text
-- @main tblMuenzen
SELECT c.MuenzenID AS MuenzenID, c.Bezeichnung AS Titel, c.MotivVorderseite AS Inhalt,
       c.PfadZumBild AS PfadZumBild, c.PfadZurWav AS PfadZurWav
FROM tblMuenzen AS c
LEFT JOIN tblLaender AS l ON l.LandID = c.LandID
LEFT JOIN tblMuenzenKategorie AS k ON k.KategorieID = c.KategorieID
WHERE l.Land = :SelectedParameter COLLATE DE
ORDER BY c.Bezeichnung COLLATE DE, c.MuenzenID;

-- @query qryMuenzen_KategorieParameterBILD
-- @params SelectedParameter Text
-- @main tblMuenzen
SELECT c.MuenzenID AS MuenzenID, c.Bezeichnung AS Titel, c.MotivVorderseite AS Inhalt,
       c.PfadZumBild AS PfadZumBild, c.PfadZurWav AS PfadZurWav
FROM tblMuenzen AS c
LEFT JOIN tblLaender AS l ON l.LandID = c.LandID
LEFT JOIN tblMuenzenKategorie AS k ON k.KategorieID = c.KategorieID
WHERE k.Kategorie = :SelectedParameter COLLATE DE
ORDER BY c.Bezeichnung COLLATE DE, c.MuenzenID;

-- @query qryMuenzen_SerienParameterBILD
-- @params SelectedParameter Text
-- @main tblMuenzen
SELECT c.MuenzenID AS MuenzenID, c.Bezeichnung AS Titel, c.MotivVorderseite AS Inhalt,
       c.PfadZumBild AS PfadZumBild, c.PfadZurWav AS PfadZurWav
FROM tblMuenzen AS c
LEFT JOIN tblLaender AS l ON l.LandID = c.LandID
LEFT JOIN tblMuenzenKategorie AS k ON k.KategorieID = c.KategorieID
WHERE c.Serie = :SelectedParameter COLLATE DE
ORDER BY c.Bezeichnung COLLATE DE, c.MuenzenID;

-- @query qryMuenzen_GesuchteBILD
-- @main tblMuenzen
SELECT c.MuenzenID AS MuenzenID, c.Bezeichnung AS Titel, c.MotivVorderseite AS Inhalt,
       c.PfadZumBild AS PfadZumBild, c.PfadZurWav AS PfadZurWav
FROM tblMuenzen AS c
LEFT JOIN tblLaender AS l ON l.LandID = c.LandID
LEFT JOIN tblMuenzenKategorie AS k ON k.KategorieID = c.KategorieID
WHERE c.gesucht <> 0
ORDER BY c.Bezeichnung COLLATE DE, c.MuenzenID;

-- @query qryMuenzen_ZuVerkaufendeBILD
-- @main tblMuenzen
SELECT c.MuenzenID AS MuenzenID, c.Bezeichnung AS Titel, c.MotivVorderseite AS Inhalt,
       c.PfadZumBild AS PfadZumBild, c.PfadZurWav AS PfadZurWav
FROM tblMuenzen AS c
LEFT JOIN tblLaender AS l ON l.LandID = c.LandID
LEFT JOIN tblMuenzenKategorie AS k ON k.KategorieID = c.KategorieID
WHERE c.zumVerkauf <> 0 AND c.verkauft = 0
ORDER BY c.Bezeichnung COLLATE DE, c.MuenzenID;

-- @query qryMuenzen_VonBisParameterBILD
-- @params SelectedParameter DateTime; SelectedParameter2 DateTime
-- @main tblMuenzen
SELECT c.MuenzenID AS MuenzenID, c.Bezeichnung AS Titel, c.MotivVorderseite AS Inhalt,
       c.PfadZumBild AS PfadZumBild, c.PfadZurWav AS PfadZurWav
FROM tblMuenzen AS c
LEFT JOIN tblLaender AS l ON l.LandID = c.LandID
LEFT JOIN tblMuenzenKategorie AS k ON k.KategorieID = c.KategorieID
WHERE date(c.DatiertAuf) BETWEEN date(:SelectedParameter) AND date(:SelectedParameter2)
ORDER BY c.Bezeichnung COLLATE DE, c.MuenzenID;

-- @query qryMuenzen_NennwertParameterBILD
-- @params SelectedParameter Text
-- @main tblMuenzen
SELECT c.MuenzenID AS MuenzenID, c.Bezeichnung AS Titel, c.MotivVorderseite AS Inhalt,
       c.PfadZumBild AS PfadZumBild, c.PfadZurWav AS PfadZurWav
FROM tblMuenzen AS c
LEFT JOIN tblLaender AS l ON l.LandID = c.LandID
LEFT JOIN tblMuenzenKategorie AS k ON k.KategorieID = c.KategorieID
WHERE (TRIM(c.Nennwert) = TRIM(:SelectedParameter) COLLATE DE
  OR (REPLACE(TRIM(:SelectedParameter), ',', '.') GLOB '*[0-9]*' AND REPLACE(TRIM(:SelectedParameter), ',', '.') NOT GLOB '*[^0-9.]*'
    AND REPLACE(TRIM(c.Nennwert), ',', '.') GLOB '*[0-9]*' AND REPLACE(TRIM(c.Nennwert), ',', '.') NOT GLOB '*[^0-9.]*'
    AND CAST(REPLACE(TRIM(c.Nennwert), ',', '.') AS REAL) = CAST(REPLACE(TRIM(:SelectedParameter), ',', '.') AS REAL)))
ORDER BY c.Bezeichnung COLLATE DE, c.MuenzenID;

-- Every stamp; the overview, the form and its reports read it.
-- @query qryBriefmarken
-- @main tblBriefmarken
SELECT c.BriefmarkenID AS BriefmarkenID, c.Bezeichnung AS Bezeichnung, c.KatalogNr AS KatalogNr,
       c.Auflage AS Auflage, c.KatalogID AS KatalogID, c.Serie AS Serie, c.Motiv AS Motiv,
       c.Wasserzeichen AS Wasserzeichen, c.KategorieID AS KategorieID, c.Bezugsquelle AS Bezugsquelle,
       c.Zustand AS Zustand, c.Farbe AS Farbe, c.Papier AS Papier, c.DatiertAuf AS DatiertAuf,
       c.LandID AS LandID, c.WaehrungLandID AS WaehrungLandID, c.Kaufpreis AS Kaufpreis,
       c.Verkaufspreis AS Verkaufspreis, c.Katalogwert AS Katalogwert, c.Nennwert AS Nennwert,
       c.Fehler AS Fehler, c.AlbumID AS AlbumID, c.FormatID AS FormatID,
       c.AufbewahrungsortID AS AufbewahrungsortID, c.Anzahl AS Anzahl, c.gestempelt AS gestempelt,
       c.vorhanden AS vorhanden, c.gesucht AS gesucht, c.zumVerkauf AS zumVerkauf, c.verkauft AS verkauft,
       c.zumTausch AS zumTausch, c.Bemerkung AS Bemerkung, c.PfadZumBild AS PfadZumBild,
       c.PfadZurWav AS PfadZurWav, l.Land AS Land, w.Waehrung AS Waehrung, al.Album AS Album,
       o.Aufbewahrungsort AS Aufbewahrungsort, kt.Katalog AS Katalog, k.Kategorie AS Kategorie,
       f.Format AS Format
FROM tblBriefmarken AS c
LEFT JOIN tblLaender AS l ON l.LandID = c.LandID
LEFT JOIN tblLaender AS w ON w.LandID = c.WaehrungLandID
LEFT JOIN tblBriefmarkenAlbum AS al ON al.AlbumID = c.AlbumID
LEFT JOIN tblAufbewahrungsortAllgemein AS o ON o.AufbewahrungsortID = c.AufbewahrungsortID
LEFT JOIN tblBriefmarkenKatalog AS kt ON kt.KatalogID = c.KatalogID
LEFT JOIN tblBriefmarkenKategorie AS k ON k.KategorieID = c.KategorieID
LEFT JOIN tblBriefmarkenFormat AS f ON f.FormatID = c.FormatID
ORDER BY c.Bezeichnung COLLATE DE, c.BriefmarkenID;

-- @query qryBriefmarken_LandParameter
-- @params SelectedParameter Text
-- @main tblBriefmarken
SELECT * FROM qryBriefmarken
WHERE Land = :SelectedParameter COLLATE DE
ORDER BY Bezeichnung COLLATE DE, BriefmarkenID;

-- @query qryBriefmarken_KategorieParameter
-- @params SelectedParameter Text
-- @main tblBriefmarken
SELECT * FROM qryBriefmarken
WHERE Kategorie = :SelectedParameter COLLATE DE
ORDER BY Bezeichnung COLLATE DE, BriefmarkenID;

-- Module filters "Gesuchte" and "Zum Verkauf" (offered for sale and not yet sold).
-- @query qryBriefmarken_Gesuchte
-- @main tblBriefmarken
SELECT * FROM qryBriefmarken
WHERE gesucht <> 0
ORDER BY Bezeichnung COLLATE DE, BriefmarkenID;

-- @query qryBriefmarken_ZuVerkaufende
-- @main tblBriefmarken
SELECT * FROM qryBriefmarken
WHERE zumVerkauf <> 0 AND verkauft = 0
ORDER BY Bezeichnung COLLATE DE, BriefmarkenID;

-- Dated within the range, both ends included.
-- @query qryBriefmarken_VonBisParameter
-- @params SelectedParameter DateTime; SelectedParameter2 DateTime
-- @main tblBriefmarken
SELECT * FROM qryBriefmarken
WHERE date(DatiertAuf) BETWEEN date(:SelectedParameter) AND date(:SelectedParameter2)
ORDER BY Bezeichnung COLLATE DE, BriefmarkenID;

-- Face value as typed: equal as text, or both plain numbers of equal value ("1,50" finds "1.5").
-- @query qryBriefmarken_NennwertParameter
-- @params SelectedParameter Text
-- @main tblBriefmarken
SELECT * FROM qryBriefmarken
WHERE (TRIM(Nennwert) = TRIM(:SelectedParameter) COLLATE DE
  OR (REPLACE(TRIM(:SelectedParameter), ',', '.') GLOB '*[0-9]*' AND REPLACE(TRIM(:SelectedParameter), ',', '.') NOT GLOB '*[^0-9.]*'
    AND REPLACE(TRIM(Nennwert), ',', '.') GLOB '*[0-9]*' AND REPLACE(TRIM(Nennwert), ',', '.') NOT GLOB '*[^0-9.]*'
    AND CAST(REPLACE(TRIM(Nennwert), ',', '.') AS REAL) = CAST(REPLACE(TRIM(:SelectedParameter), ',', '.') AS REAL)))
ORDER BY Bezeichnung COLLATE DE, BriefmarkenID;

-- Picture archive: the same selections with the fields the picture page and the browser read
-- (title and content for the browser's header). Records without a picture are listed too.
-- @query qryBriefmarken_BILD
-- @main tblBriefmarken
SELECT c.BriefmarkenID AS BriefmarkenID, c.Bezeichnung AS Titel, c.Motiv AS Inhalt,
       c.PfadZumBild AS PfadZumBild, c.PfadZurWav AS PfadZurWav
FROM tblBriefmarken AS c
LEFT JOIN tblLaender AS l ON l.LandID = c.LandID
LEFT JOIN tblBriefmarkenKategorie AS k ON k.KategorieID = c.KategorieID
ORDER BY c.Bezeichnung COLLATE DE, c.BriefmarkenID;

-- @query qryBriefmarken_LandParameterBILD
-- @params SelectedParameter Text
-- @main tblBriefmarken
SELECT c.BriefmarkenID AS BriefmarkenID, c.Bezeichnung AS Titel, c.Motiv AS Inhalt,
       c.PfadZumBild AS PfadZumBild, c.PfadZurWav AS PfadZurWav
FROM tblBriefmarken AS c
LEFT JOIN tblLaender AS l ON l.LandID = c.LandID
LEFT JOIN tblBriefmarkenKategorie AS k ON k.KategorieID = c.KategorieID
WHERE l.Land = :SelectedParameter COLLATE DE
ORDER BY c.Bezeichnung COLLATE DE, c.BriefmarkenID;

-- @query qryBriefmarken_KategorieParameterBILD
-- @params SelectedParameter Text
-- @main tblBriefmarken
SELECT c.BriefmarkenID AS BriefmarkenID, c.Bezeichnung AS Titel, c.Motiv AS Inhalt,
       c.PfadZumBild AS PfadZumBild, c.PfadZurWav AS PfadZurWav
FROM tblBriefmarken AS c
LEFT JOIN tblLaender AS l ON l.LandID = c.LandID
LEFT JOIN tblBriefmarkenKategorie AS k ON k.KategorieID = c.KategorieID
WHERE k.Kategorie = :SelectedParameter COLLATE DE
ORDER BY c.Bezeichnung COLLATE DE, c.BriefmarkenID;

-- @query qryBriefmarken_SerienParameterBILD
-- @params SelectedParameter Text
-- @main tblBriefmarken
SELECT c.BriefmarkenID AS BriefmarkenID, c.Bezeichnung AS Titel, c.Motiv AS Inhalt,
       c.PfadZumBild AS PfadZumBild, c.PfadZurWav AS PfadZurWav
FROM tblBriefmarken AS c
LEFT JOIN tblLaender AS l ON l.LandID = c.LandID
LEFT JOIN tblBriefmarkenKategorie AS k ON k.KategorieID = c.KategorieID
WHERE c.Serie = :SelectedParameter COLLATE DE
ORDER BY c.Bezeichnung COLLATE DE, c.BriefmarkenID;

-- @query qryBriefmarken_GesuchteBILD
-- @main tblBriefmarken
SELECT c.BriefmarkenID AS BriefmarkenID, c.Bezeichnung AS Titel, c.Motiv AS Inhalt,
       c.PfadZumBild AS PfadZumBild, c.PfadZurWav AS PfadZurWav
FROM tblBriefmarken AS c
LEFT JOIN tblLaender AS l ON l.LandID = c.LandID
LEFT JOIN tblBriefmarkenKategorie AS k ON k.KategorieID = c.KategorieID
WHERE c.gesucht <> 0
ORDER BY c.Bezeichnung COLLATE DE, c.BriefmarkenID;

-- @query qryBriefmarken_ZuVerkaufendeBILD
-- @main tblBriefmarken
SELECT c.BriefmarkenID AS BriefmarkenID, c.Bezeichnung AS Titel, c.Motiv AS Inhalt,
       c.PfadZumBild AS PfadZumBild, c.PfadZurWav AS PfadZurWav
FROM tblBriefmarken AS c
LEFT JOIN tblLaender AS l ON l.LandID = c.LandID
LEFT JOIN tblBriefmarkenKategorie AS k ON k.KategorieID = c.KategorieID
WHERE c.zumVerkauf <> 0 AND c.verkauft = 0
ORDER BY c.Bezeichnung COLLATE DE, c.BriefmarkenID;

-- @query qryBriefmarken_VonBisParameterBILD
-- @params SelectedParameter DateTime; SelectedParameter2 DateTime
-- @main tblBriefmarken
SELECT c.BriefmarkenID AS BriefmarkenID, c.Bezeichnung AS Titel, c.Motiv AS Inhalt,
       c.PfadZumBild AS PfadZumBild, c.PfadZurWav AS PfadZurWav
FROM tblBriefmarken AS c
LEFT JOIN tblLaender AS l ON l.LandID = c.LandID
LEFT JOIN tblBriefmarkenKategorie AS k ON k.KategorieID = c.KategorieID
WHERE date(c.DatiertAuf) BETWEEN date(:SelectedParameter) AND date(:SelectedParameter2)
ORDER BY c.Bezeichnung COLLATE DE, c.BriefmarkenID;

-- @query qryBriefmarken_NennwertParameterBILD
-- @params SelectedParameter Text
-- @main tblBriefmarken
SELECT c.BriefmarkenID AS BriefmarkenID, c.Bezeichnung AS Titel, c.Motiv AS Inhalt,
       c.PfadZumBild AS PfadZumBild, c.PfadZurWav AS PfadZurWav
FROM tblBriefmarken AS c
LEFT JOIN tblLaender AS l ON l.LandID = c.LandID
LEFT JOIN tblBriefmarkenKategorie AS k ON k.KategorieID = c.KategorieID
WHERE (TRIM(c.Nennwert) = TRIM(:SelectedParameter) COLLATE DE
  OR (REPLACE(TRIM(:SelectedParameter), ',', '.') GLOB '*[0-9]*' AND REPLACE(TRIM(:SelectedParameter), ',', '.') NOT GLOB '*[^0-9.]*'
    AND REPLACE(TRIM(c.Nennwert), ',', '.') GLOB '*[0-9]*' AND REPLACE(TRIM(c.Nennwert), ',', '.') NOT GLOB '*[^0-9.]*'
    AND CAST(REPLACE(TRIM(c.Nennwert), ',', '.') AS REAL) = CAST(REPLACE(TRIM(:SelectedParameter), ',', '.') AS REAL)))
ORDER BY c.Bezeichnung COLLATE DE, c.BriefmarkenID;

-- Lists of the forms; the grades of wear keep the order they were entered in.
-- @query qrySammlungsKatalog
-- @main tblSammlungsKatalog
SELECT l.Katalog AS Katalog, l.KatalogID AS KatalogID
FROM tblSammlungsKatalog AS l
ORDER BY l.Katalog COLLATE DE, l.KatalogID;

-- @query qrySammlungsKategorie
-- @main tblSammlungenKategorie
SELECT l.Kategorie AS Kategorie, l.KategorieID AS KategorieID
FROM tblSammlungenKategorie AS l
ORDER BY l.Kategorie COLLATE DE, l.KategorieID;

-- @query qrySammlungsArt
-- @main tblSammlungsart
SELECT l.Sammlungsart AS Sammlungsart, l.SammlungsartID AS SammlungsartID
FROM tblSammlungsart AS l
ORDER BY l.Sammlungsart COLLATE DE, l.SammlungsartID;

-- @query qrySammlungsBeschaffungsquelle
-- @main tblSammlungenBeschaffungsquelle
SELECT l.Beschaffungsquelle AS Beschaffungsquelle, l.BeschaffungsquelleID AS BeschaffungsquelleID
FROM tblSammlungenBeschaffungsquelle AS l
ORDER BY l.Beschaffungsquelle COLLATE DE, l.BeschaffungsquelleID;

-- @query qryMuenzenKatalog
-- @main tblMuenzenKatalog
SELECT l.Katalog AS Katalog, l.KatalogID AS KatalogID
FROM tblMuenzenKatalog AS l
ORDER BY l.Katalog COLLATE DE, l.KatalogID;

-- @query qryMuenzenKategorie
-- @main tblMuenzenKategorie
SELECT l.Kategorie AS Kategorie, l.KategorieID AS KategorieID
FROM tblMuenzenKategorie AS l
ORDER BY l.Kategorie COLLATE DE, l.KategorieID;

-- @query qryMuenzenMaterial
-- @main tblMuenzenMaterial
SELECT l.Material AS Material, l.MaterialID AS MaterialID
FROM tblMuenzenMaterial AS l
ORDER BY l.Material COLLATE DE, l.MaterialID;

-- @query qryMuenzenAbnutzung
-- @main tblMuenzenAbnutzung
SELECT l.Abnutzung AS Abnutzung, l.AbnutzungID AS AbnutzungID
FROM tblMuenzenAbnutzung AS l
ORDER BY l.AbnutzungID;

-- @query qryMuenzenLagerung
-- @main tblMuenzenLagerung
SELECT l.Lagerung AS Lagerung, l.LagerungID AS LagerungID
FROM tblMuenzenLagerung AS l
ORDER BY l.Lagerung COLLATE DE, l.LagerungID;

-- @query qryBriefmarkenKategorie
-- @main tblBriefmarkenKategorie
SELECT l.Kategorie AS Kategorie, l.KategorieID AS KategorieID
FROM tblBriefmarkenKategorie AS l
ORDER BY l.Kategorie COLLATE DE, l.KategorieID;

-- @query qryBriefmarkenFormat
-- @main tblBriefmarkenFormat
SELECT l.Format AS Format, l.FormatID AS FormatID
FROM tblBriefmarkenFormat AS l
ORDER BY l.Format COLLATE DE, l.FormatID;

-- @query qryBriefmarkenAlbum
-- @main tblBriefmarkenAlbum
SELECT l.Album AS Album, l.AlbumID AS AlbumID
FROM tblBriefmarkenAlbum AS l
ORDER BY l.Album COLLATE DE, l.AlbumID;

-- @query qryAufbewahrungsOrt
-- @main tblAufbewahrungsortAllgemein
SELECT l.Aufbewahrungsort AS Aufbewahrungsort, l.AufbewahrungsortID AS AufbewahrungsortID
FROM tblAufbewahrungsortAllgemein AS l
ORDER BY l.Aufbewahrungsort COLLATE DE, l.AufbewahrungsortID;

-- Countries without the placeholder "?".
-- @query qryLand
SELECT l.Land AS Land, l.LandID AS LandID
FROM tblLaender AS l
WHERE TRIM(COALESCE(l.Land, '')) <> '' AND l.Land <> '?'
ORDER BY l.Land COLLATE DE, l.LandID;

-- Suggestions of the free-text combos: the values in use.
-- @query qryMuenzenBezugsquelle_DISTINCT
SELECT DISTINCT x.Bezugsquelle AS Bezugsquelle
FROM tblMuenzen AS x
WHERE TRIM(COALESCE(x.Bezugsquelle, '')) <> ''
ORDER BY x.Bezugsquelle COLLATE DE;

-- @query qryMuenzenSerie_DISTINCT
SELECT DISTINCT x.Serie AS Serie
FROM tblMuenzen AS x
WHERE TRIM(COALESCE(x.Serie, '')) <> ''
ORDER BY x.Serie COLLATE DE;

-- @query qryBriefmarkenBezugsquelle_DISTINCT
SELECT DISTINCT x.Bezugsquelle AS Bezugsquelle
FROM tblBriefmarken AS x
WHERE TRIM(COALESCE(x.Bezugsquelle, '')) <> ''
ORDER BY x.Bezugsquelle COLLATE DE;

-- @query qryBriefmarkenSerie_DISTINCT
SELECT DISTINCT x.Serie AS Serie
FROM tblBriefmarken AS x
WHERE TRIM(COALESCE(x.Serie, '')) <> ''
ORDER BY x.Serie COLLATE DE;

-- @query qryBriefmarkenFarbe_DISTINCT
SELECT DISTINCT x.Farbe AS Farbe
FROM tblBriefmarken AS x
WHERE TRIM(COALESCE(x.Farbe, '')) <> ''
ORDER BY x.Farbe COLLATE DE;

-- @query qryBriefmarkenZustand_DISTINCT
SELECT DISTINCT x.Zustand AS Zustand
FROM tblBriefmarken AS x
WHERE TRIM(COALESCE(x.Zustand, '')) <> ''
ORDER BY x.Zustand COLLATE DE;

-- @query qryBriefmarkenPapier_DISTINCT
SELECT DISTINCT x.Papier AS Papier
FROM tblBriefmarken AS x
WHERE TRIM(COALESCE(x.Papier, '')) <> ''
ORDER BY x.Papier COLLATE DE;

-- @query qryMuenzenGlossar
SELECT g.GlossarID AS GlossarID, g.Begriff AS Begriff, g.Erlaeuterung AS Erlaeuterung
FROM tblMuenzenGlossar AS g
ORDER BY g.Begriff COLLATE DE, g.GlossarID;
