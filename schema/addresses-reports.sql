-- Sources of the address book's reports. Each list decides by its query which
-- addresses it shows; the form hands no selection to them.

-- Addresses with a postal address (street, town or post-office box).
-- @query qryAdressen_RPT_MitAnschrift
-- @main tblAdress
SELECT * FROM qryAdressen
WHERE TRIM(COALESCE(Anschrift2, '')) <> '' OR TRIM(COALESCE(Ort, '')) <> '' OR TRIM(COALESCE(Postfach, '')) <> ''
ORDER BY Nachname COLLATE DE, Vorname COLLATE DE, AdressID;

-- Addresses without any postal address.
-- @query qryAdressen_RPT_OhneAnschrift
-- @main tblAdress
SELECT * FROM qryAdressen
WHERE TRIM(COALESCE(Anschrift2, '')) = '' AND TRIM(COALESCE(Ort, '')) = '' AND TRIM(COALESCE(Postfach, '')) = ''
ORDER BY Nachname COLLATE DE, Vorname COLLATE DE, AdressID;

-- Birthdays and anniversaries in the order of the calendar year.
-- @query qryAdressen_RPT_Tage
-- @main tblAdress
SELECT q.*, CAST(strftime('%m%d', COALESCE(q.Geburtstag, q.Jahrestag)) AS INTEGER) AS Kalendertag
FROM qryAdressen AS q
WHERE q.Geburtstag IS NOT NULL OR q.Jahrestag IS NOT NULL
ORDER BY strftime('%m-%d', COALESCE(q.Geburtstag, q.Jahrestag)), q.Nachname COLLATE DE, q.Vorname COLLATE DE, q.AdressID;

-- Notes on the address, and notes on the person.
-- @query qryAdressen_RPT_NotizAdresse
-- @main tblAdress
SELECT * FROM qryAdressen
WHERE TRIM(COALESCE(Notiz2, '')) <> ''
ORDER BY Nachname COLLATE DE, Vorname COLLATE DE, AdressID;

-- @query qryAdressen_RPT_NotizPerson
-- @main tblAdress
SELECT * FROM qryAdressen
WHERE TRIM(COALESCE(Notiz, '')) <> ''
ORDER BY Nachname COLLATE DE, Vorname COLLATE DE, AdressID;
