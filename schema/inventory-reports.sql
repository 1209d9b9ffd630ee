-- Sources of the household inventory's guarantee lists. Each list decides by
-- its query which items it shows; the form hands no selection to them.

-- Items with the end of their guarantee recorded, earliest end first.
-- @query qryHaushalt_RPT_Garantie
-- @main tblHaushalt
SELECT * FROM qryHaushalt
WHERE Garantieende IS NOT NULL AND TRIM(Garantieende) <> ''
ORDER BY Garantieende, Bezeichnung COLLATE DE, HaushaltID;

-- Items whose guarantee ended before today.
-- @query qryHaushalt_RPT_GarantieAbgelaufen
-- @main tblHaushalt
SELECT * FROM qryHaushalt
WHERE Garantieende IS NOT NULL AND TRIM(Garantieende) <> '' AND date(Garantieende) < date('now', 'localtime')
ORDER BY Garantieende, Bezeichnung COLLATE DE, HaushaltID;
