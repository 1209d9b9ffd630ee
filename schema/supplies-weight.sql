-- The box "Gewicht" of a supply gets a column of its own: it was bound to the container key
-- GebindeID, so a typed weight replaced the container. The supplies list delivers it, and the
-- overview column "Gewicht" shows it.
ALTER TABLE tblVorrat ADD COLUMN Gewicht DOUBLE;

-- Every supply; the overview, the supplies form and its reports read it.
-- Einheit is the container's name for the overview column "Verpackungseinheit".
-- @query qryVorrat
-- @main tblVorrat
SELECT v.VorratID AS VorratID, v.Bezeichnung AS Bezeichnung, v.Menge AS Menge,
       v.Mindestvorratbestand AS Mindestvorratbestand, v.ArtikelNr AS ArtikelNr, v.EKDatum AS EKDatum,
       v.EKPreis AS EKPreis, v.GeplanterEntnahmeTermin AS GeplanterEntnahmeTermin, v.GebindeID AS GebindeID,
       v.Gewicht AS Gewicht,
       v.BestellNr AS BestellNr, v.Verwendung AS Verwendung, v.Zahlungsbedingungen AS Zahlungsbedingungen,
       v.GeplanteLagerungsdauer AS GeplanteLagerungsdauer, v.Lagerort1 AS Lagerort1, v.Lagerort2 AS Lagerort2,
       v.VerbrauchProWoche AS VerbrauchProWoche, v.Zeitwert AS Zeitwert, v.BezugsquelleID AS BezugsquelleID,
       v.BezugsquelleAlternativeID AS BezugsquelleAlternativeID, v.LieferzeitInWochen AS LieferzeitInWochen,
       v.VKPreis AS VKPreis, v.GleichLagernWie AS GleichLagernWie, v.VKDatum AS VKDatum,
       v.WarnvorlaufzeitInTagen AS WarnvorlaufzeitInTagen, v.Notizen AS Notizen, v.KategorieID AS KategorieID,
       v.Beschreibung AS Beschreibung, v.Ratgeber AS Ratgeber, v.PfadZumBild AS PfadZumBild,
       v.PfadZurWav AS PfadZurWav, k.Kategorie AS Kategorie, gb.Gebinde AS Gebinde, gb.Gebinde AS Einheit,
       b1.Bezugsquelle AS Bezugsquelle, b2.Bezugsquelle AS BezugsquelleAlternative
FROM tblVorrat AS v
LEFT JOIN tblVorratKategorie AS k ON k.KategorieID = v.KategorieID
LEFT JOIN tblVorratGebinde AS gb ON gb.GebindeID = v.GebindeID
LEFT JOIN tblVorratBezugsquelle AS b1 ON b1.BezugsquelleID = v.BezugsquelleID
LEFT JOIN tblVorratBezugsquelle AS b2 ON b2.BezugsquelleID = v.BezugsquelleAlternativeID
ORDER BY v.Bezeichnung COLLATE DE, v.VorratID;
