-- Media library: the media of a kind with the names of their list entries, the selections,
-- the lists of the form, contents, lendings and the report sources.

-- The media of one kind; -1 (no kind chosen) gives none. The overview and the media form read it.
-- @query qryCDAV_PandoCompletti
-- @params SelectedCDAVTyp Long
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
ORDER BY m.Titel COLLATE DE, m.cdav_id;

-- The media form's own record source, whose text the header sort starts from with the form's kind;
-- a Null kind gives every medium (written as a range so that the kind's index serves it).
-- @query qryCDAV_PandoComplettiOneParameter
-- @params SelectedCDAVTyp Long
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
WHERE m.EintragTypNummer BETWEEN COALESCE(:SelectedCDAVTyp, -2147483648)
  AND COALESCE(:SelectedCDAVTyp, 2147483647)
ORDER BY m.Titel COLLATE DE, m.cdav_id;

-- The overview's filter rows and the category reports select from this name as from a table and add
-- their own condition on EintragTypNummer, so it must read without a parameter. The catalogue makes
-- views only of queries without parameters; this view of the same name, holding every medium, is
-- therefore created here, after the query. Storing the query's text again drops it: whoever does so
-- must create it anew.
CREATE VIEW qryCDAV_PandoComplettiOneParameter AS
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
ORDER BY m.Titel COLLATE DE, m.cdav_id;

-- Selections of the media form, all within the form's kind. The category parameters of the other
-- kinds arrive as Null.
-- @query qryCDAV_PandoCompletti_AuswahlKategorie
-- @params SelectedCDAVTyp Long; SelectedCDKategorie Long; SelectedVIDEOKategorie Long; SelectedMCKategorie Long; SelectedMEDIAKategorie Long; SelectedBUCHKategorie Long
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
  AND (:SelectedCDKategorie IS NULL OR m.CDKategorieID = :SelectedCDKategorie)
  AND (:SelectedVIDEOKategorie IS NULL OR m.VideoKategorieID = :SelectedVIDEOKategorie)
  AND (:SelectedMCKategorie IS NULL OR m.MCKategorieID = :SelectedMCKategorie)
  AND (:SelectedMEDIAKategorie IS NULL OR m.MediaKategorieID = :SelectedMEDIAKategorie)
  AND (:SelectedBUCHKategorie IS NULL OR m.BuchKategorieID = :SelectedBUCHKategorie)
ORDER BY m.Titel COLLATE DE, m.cdav_id;

-- @query qryCDAV_PandoCompletti_Auswahl2Popup
-- @params SelectedCDAVTyp Long; SelectedVerlagInterpretDarst Text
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
WHERE m.EintragTypNummer = :SelectedCDAVTyp AND m.VerlagInterpretDarsteller = :SelectedVerlagInterpretDarst COLLATE DE
ORDER BY m.Titel COLLATE DE, m.cdav_id;

-- @query qryCDAV_PandoCompletti_Auswahl2PopupMEDIA
-- @params SelectedCDAVTyp Long; SelectedMEDIATyp Text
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
WHERE m.EintragTypNummer = :SelectedCDAVTyp AND mt.MediaTypen = :SelectedMEDIATyp COLLATE DE
ORDER BY m.Titel COLLATE DE, m.cdav_id;

-- @query qryCDAV_PandoCompletti_Auswahl3Popup
-- @params SelectedCDAVTyp Long; SelectedAutorKomponHerst Text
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
WHERE m.EintragTypNummer = :SelectedCDAVTyp AND m.AutorKomponistHerstellerRegie = :SelectedAutorKomponHerst COLLATE DE
ORDER BY m.Titel COLLATE DE, m.cdav_id;

-- Storage places of the kinds 0 to 4.
-- @query qryCDAV_PandoCompletti_AuswahlCDOrte
-- @params SelectedAufbewahrungsOrt Text; SelectedCDAVTyp Long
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
WHERE m.EintragTypNummer = :SelectedCDAVTyp AND o1.CDAVAufbewahrungsort = :SelectedAufbewahrungsOrt COLLATE DE
ORDER BY m.Titel COLLATE DE, m.cdav_id;

-- @query qryCDAV_PandoCompletti_AuswahlVIDEOOrte
-- @params SelectedAufbewahrungsOrt Text; SelectedCDAVTyp Long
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
WHERE m.EintragTypNummer = :SelectedCDAVTyp AND o2.CDAVAufbewahrungsort = :SelectedAufbewahrungsOrt COLLATE DE
ORDER BY m.Titel COLLATE DE, m.cdav_id;

-- @query qryCDAV_PandoCompletti_AuswahlMCOrte
-- @params SelectedAufbewahrungsOrt Text; SelectedCDAVTyp Long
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
WHERE m.EintragTypNummer = :SelectedCDAVTyp AND o3.CDAVAufbewahrungsort = :SelectedAufbewahrungsOrt COLLATE DE
ORDER BY m.Titel COLLATE DE, m.cdav_id;

-- @query qryCDAV_PandoCompletti_AuswahlMEDIAOrte
-- @params SelectedAufbewahrungsOrt Text; SelectedCDAVTyp Long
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
WHERE m.EintragTypNummer = :SelectedCDAVTyp AND o4.CDAVAufbewahrungsort = :SelectedAufbewahrungsOrt COLLATE DE
ORDER BY m.Titel COLLATE DE, m.cdav_id;

-- @query qryCDAV_PandoCompletti_AuswahlBUCHOrte
-- @params SelectedAufbewahrungsOrt Text; SelectedCDAVTyp Long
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
WHERE m.EintragTypNummer = :SelectedCDAVTyp AND o5.CDAVAufbewahrungsort = :SelectedAufbewahrungsOrt COLLATE DE
ORDER BY m.Titel COLLATE DE, m.cdav_id;

-- Free-text search in the medium's texts and in the titles, artists, composers and file names
-- of its contents.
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
  AND (m.Titel LIKE '%' || :SelectedParameterString || '%' OR m.Titel2 LIKE '%' || :SelectedParameterString || '%'
    OR m.VerlagInterpretDarsteller LIKE '%' || :SelectedParameterString || '%' OR m.AutorKomponistHerstellerRegie LIKE '%' || :SelectedParameterString || '%'
    OR m.Notizen LIKE '%' || :SelectedParameterString || '%'
    OR EXISTS (SELECT 1 FROM tblCDAVInhalte AS i WHERE i.cdav_id = m.cdav_id
      AND (i.Titel LIKE '%' || :SelectedParameterString || '%' OR i.Interpret LIKE '%' || :SelectedParameterString || '%'
        OR i.HerstellerKomponist LIKE '%' || :SelectedParameterString || '%' OR i.Dateiname LIKE '%' || :SelectedParameterString || '%')))
ORDER BY m.Titel COLLATE DE, m.cdav_id;

-- Lists of the form.
-- @query qryCDKategorien
-- @main tblCDKategorien
SELECT l.CDKategorien AS CDKategorien, l.CDKategorienID AS CDKategorienID
FROM tblCDKategorien AS l
ORDER BY l.CDKategorien COLLATE DE, l.CDKategorienID;

-- @query qryVIDEOKategorien
-- @main tblVIDEOKategorien
SELECT l.VideoKategorie AS VideoKategorie, l.VideoKategorieID AS VideoKategorieID
FROM tblVIDEOKategorien AS l
ORDER BY l.VideoKategorie COLLATE DE, l.VideoKategorieID;

-- @query qryMCKategorie
-- @main tblMCKategorie
SELECT l.MCKategorie AS MCKategorie, l.MCKategorieID AS MCKategorieID
FROM tblMCKategorie AS l
ORDER BY l.MCKategorie COLLATE DE, l.MCKategorieID;

-- @query qryMediaKategorie
-- @main tblMEDIAKategorie
SELECT l.MEDIAKategorien AS MediaKategorien, l.MediaKategorienID AS MediaKategorienID
FROM tblMEDIAKategorie AS l
ORDER BY l.MEDIAKategorien COLLATE DE, l.MediaKategorienID;

-- @query qryMediaTypen
-- @main tblMediaTypen
SELECT l.MediaTypen AS MediaTypen, l.MediaTypenID AS MediaTypenID
FROM tblMediaTypen AS l
ORDER BY l.MediaTypen COLLATE DE, l.MediaTypenID;

-- @query qryBuchKategorien
-- @main tblBuchkategorie
SELECT l.BuchKategorien AS BuchKategorien, l.BuchKategorienID AS BuchKategorienID
FROM tblBuchkategorie AS l
ORDER BY l.BuchKategorien COLLATE DE, l.BuchKategorienID;

-- @query qryBuchformat
-- @main tblBuchformat
SELECT l.BuchFormat AS BuchFormat, l.BuchFormatID AS BuchFormatID
FROM tblBuchformat AS l
ORDER BY l.BuchFormat COLLATE DE, l.BuchFormatID;

-- @query qryCDAVAufbewahrungsOrte
-- @main tblCDAVAufbewahrungsort
SELECT l.CDAVAufbewahrungsort AS CDAVAufbewahrungsort, l.CDAVAufbewahrungsortID AS CDAVAufbewahrungsortID
FROM tblCDAVAufbewahrungsort AS l
ORDER BY l.CDAVAufbewahrungsort COLLATE DE, l.CDAVAufbewahrungsortID;

-- Values in use per kind, for the second and third selection lists.
-- @query qryCDInterpreten_Distinct
SELECT DISTINCT m.VerlagInterpretDarsteller AS VerlagInterpretDarsteller
FROM tblCDAV AS m
WHERE m.EintragTypNummer = 0 AND TRIM(COALESCE(m.VerlagInterpretDarsteller, '')) <> ''
ORDER BY m.VerlagInterpretDarsteller COLLATE DE;

-- @query qryCDHersteller_Distinct
SELECT DISTINCT m.AutorKomponistHerstellerRegie AS AutorKomponistHerstellerRegie
FROM tblCDAV AS m
WHERE m.EintragTypNummer = 0 AND TRIM(COALESCE(m.AutorKomponistHerstellerRegie, '')) <> ''
ORDER BY m.AutorKomponistHerstellerRegie COLLATE DE;

-- @query qryVIDEOHauptdarst_Distinct
SELECT DISTINCT m.VerlagInterpretDarsteller AS VerlagInterpretDarsteller
FROM tblCDAV AS m
WHERE m.EintragTypNummer = 1 AND TRIM(COALESCE(m.VerlagInterpretDarsteller, '')) <> ''
ORDER BY m.VerlagInterpretDarsteller COLLATE DE;

-- @query qryVIDEORegie_Distinct
SELECT DISTINCT m.AutorKomponistHerstellerRegie AS AutorKomponistHerstellerRegie
FROM tblCDAV AS m
WHERE m.EintragTypNummer = 1 AND TRIM(COALESCE(m.AutorKomponistHerstellerRegie, '')) <> ''
ORDER BY m.AutorKomponistHerstellerRegie COLLATE DE;

-- @query qryMCInterpret_Distinct
SELECT DISTINCT m.VerlagInterpretDarsteller AS VerlagInterpretDarsteller
FROM tblCDAV AS m
WHERE m.EintragTypNummer = 2 AND TRIM(COALESCE(m.VerlagInterpretDarsteller, '')) <> ''
ORDER BY m.VerlagInterpretDarsteller COLLATE DE;

-- @query qryMCKomponisten_Distinct
SELECT DISTINCT m.AutorKomponistHerstellerRegie AS AutorKomponistHerstellerRegie
FROM tblCDAV AS m
WHERE m.EintragTypNummer = 2 AND TRIM(COALESCE(m.AutorKomponistHerstellerRegie, '')) <> ''
ORDER BY m.AutorKomponistHerstellerRegie COLLATE DE;

-- @query qryMEDIAAutoren_Distinct
SELECT DISTINCT m.AutorKomponistHerstellerRegie AS AutorKomponistHerstellerRegie
FROM tblCDAV AS m
WHERE m.EintragTypNummer = 3 AND TRIM(COALESCE(m.AutorKomponistHerstellerRegie, '')) <> ''
ORDER BY m.AutorKomponistHerstellerRegie COLLATE DE;

-- @query qryBUCHVerlag_Distinct
SELECT DISTINCT m.VerlagInterpretDarsteller AS VerlagInterpretDarsteller
FROM tblCDAV AS m
WHERE m.EintragTypNummer = 4 AND TRIM(COALESCE(m.VerlagInterpretDarsteller, '')) <> ''
ORDER BY m.VerlagInterpretDarsteller COLLATE DE;

-- @query qryBUCHAutoren_Distinct
SELECT DISTINCT m.AutorKomponistHerstellerRegie AS AutorKomponistHerstellerRegie
FROM tblCDAV AS m
WHERE m.EintragTypNummer = 4 AND TRIM(COALESCE(m.AutorKomponistHerstellerRegie, '')) <> ''
ORDER BY m.AutorKomponistHerstellerRegie COLLATE DE;

-- @query qryMEDIATyp_Distinct
SELECT DISTINCT mt.MediaTypen AS MediaTypen
FROM tblCDAV AS m
INNER JOIN tblMediaTypen AS mt ON mt.MediaTypenID = m.MediaTypID
WHERE m.EintragTypNummer = 3 AND TRIM(COALESCE(mt.MediaTypen, '')) <> ''
ORDER BY mt.MediaTypen COLLATE DE;

-- Contents of one medium in the order they were added.
-- @query qryCDAVInhalte_CDAVID
-- @params SelectedParameterID Long
-- @main tblCDAVInhalte
SELECT i.InhaltID AS InhaltID, i.cdav_id AS cdav_id, i.EintragTypNummer AS EintragTypNummer, i.Titel AS Titel,
       i.Spieldauer AS Spieldauer, i.Untertitel AS Untertitel, i.HerstellerKomponist AS HerstellerKomponist,
       i.Interpret AS Interpret, i.Aufnahme AS Aufnahme, i.Stil AS Stil, i.Bewertung AS Bewertung,
       i.Datum AS Datum, i.Dateiname AS Dateiname, i.Groesse AS Groesse, i.Format AS Format,
       i.Beschreibung AS Beschreibung
FROM tblCDAVInhalte AS i
WHERE i.cdav_id = :SelectedParameterID
ORDER BY i.InhaltID;

-- @query qryCDAVInhalte_CDAVID_KILL
-- @params SelectedParameterID Long
DELETE FROM tblCDAVInhalte WHERE cdav_id = :SelectedParameterID;

-- @query qryCDAVInhalte
-- @main tblCDAVInhalte
SELECT i.InhaltID AS InhaltID, i.cdav_id AS cdav_id, i.EintragTypNummer AS EintragTypNummer, i.Titel AS Titel,
       i.Spieldauer AS Spieldauer, i.Untertitel AS Untertitel, i.HerstellerKomponist AS HerstellerKomponist,
       i.Interpret AS Interpret, i.Aufnahme AS Aufnahme, i.Stil AS Stil, i.Bewertung AS Bewertung,
       i.Datum AS Datum, i.Dateiname AS Dateiname, i.Groesse AS Groesse, i.Format AS Format,
       i.Beschreibung AS Beschreibung
FROM tblCDAVInhalte AS i
ORDER BY i.cdav_id, i.InhaltID;

-- Composers and artists in use, for the track editor.
-- @query qryCDInhalteHerstellerDISTINCT
SELECT DISTINCT i.HerstellerKomponist AS HerstellerKomponist
FROM tblCDAVInhalte AS i
WHERE TRIM(COALESCE(i.HerstellerKomponist, '')) <> ''
ORDER BY i.HerstellerKomponist COLLATE DE;

-- @query qryCDInhalteInterpretDISTINCT
SELECT DISTINCT i.Interpret AS Interpret
FROM tblCDAVInhalte AS i
WHERE TRIM(COALESCE(i.Interpret, '')) <> ''
ORDER BY i.Interpret COLLATE DE;

-- CDs with their tracks for the title list report; CDs without tracks are listed too.
-- @query qryCDTitelListe
SELECT m.cdav_id AS cdav_id, m.Titel AS TitelDerCD, i.InhaltID AS InhaltID, i.Titel AS Titel,
       i.Spieldauer AS Spieldauer, i.Untertitel AS Untertitel, i.HerstellerKomponist AS HerstellerKomponist,
       i.Interpret AS Interpret, i.Aufnahme AS Aufnahme, i.Stil AS Stil, i.Bewertung AS Bewertung
FROM tblCDAV AS m
LEFT JOIN tblCDAVInhalte AS i ON i.cdav_id = m.cdav_id
WHERE m.EintragTypNummer = 0
ORDER BY m.Titel COLLATE DE, m.cdav_id, i.InhaltID;

-- Lendings of a kind, in the order they were made.
-- @query qryVerleihDaten_TYPID
-- @params SelectedParameterID Long
-- @main tblVerleihDaten
SELECT l.VerleihID AS VerleihID, l.Titel AS Titel, l.EintragTypNummer AS EintragTypNummer, l.Datum AS Datum,
       l.Ausleiher AS Ausleiher, l.Bezeichnung1 AS Bezeichnung1, l.ZurueckDatum AS ZurueckDatum,
       l.Mahndatum1 AS Mahndatum1, l.Mahndatum2 AS Mahndatum2
FROM tblVerleihDaten AS l
WHERE l.EintragTypNummer = :SelectedParameterID
ORDER BY l.VerleihID;

-- @query qryVerleihDatenNurVerliehene_TYPID
-- @params SelectedParameterID Long
-- @main tblVerleihDaten
SELECT l.VerleihID AS VerleihID, l.Titel AS Titel, l.EintragTypNummer AS EintragTypNummer, l.Datum AS Datum,
       l.Ausleiher AS Ausleiher, l.Bezeichnung1 AS Bezeichnung1, l.ZurueckDatum AS ZurueckDatum,
       l.Mahndatum1 AS Mahndatum1, l.Mahndatum2 AS Mahndatum2
FROM tblVerleihDaten AS l
WHERE l.EintragTypNummer = :SelectedParameterID AND l.ZurueckDatum IS NULL
ORDER BY l.VerleihID;

-- Everything still lent out, for the lending report.
-- @query qryVerleihDatenNurVerliehene
-- @main tblVerleihDaten
SELECT l.VerleihID AS VerleihID, l.Titel AS Titel, l.EintragTypNummer AS EintragTypNummer, l.Datum AS Datum,
       l.Ausleiher AS Ausleiher, l.Bezeichnung1 AS Bezeichnung1, l.ZurueckDatum AS ZurueckDatum,
       l.Mahndatum1 AS Mahndatum1, l.Mahndatum2 AS Mahndatum2
FROM tblVerleihDaten AS l
WHERE l.ZurueckDatum IS NULL
ORDER BY l.EintragTypNummer, l.Datum, l.VerleihID;
