-- Addresses: the list, its selections, the lists of the form, tasks, picture links and the Today lists.

-- Every address; the overview, the address form and the trip archive's source list read it.
-- @query qryAdressen
-- @main tblAdress
SELECT a.AdressID AS AdressID, a.Nachname AS Nachname, a.Vorname AS Vorname, a.Tel_priv AS Tel_priv,
       a.Tel_gesch AS Tel_gesch, a.Tel_Fax AS Tel_Fax, a.Tel_Mobil AS Tel_Mobil, a.EMailAdresse AS EMailAdresse,
       a.Anrede AS Anrede, a.Titel AS Titel, a.Geburtstag AS Geburtstag, a.Jahrestag AS Jahrestag,
       a.JahrestagEreignis AS JahrestagEreignis, a.Notiz AS Notiz, a.Anschrift1 AS Anschrift1,
       a.Anschrift2 AS Anschrift2, a.PLZ_Ort AS PLZ_Ort, a.Ort AS Ort, a.PLZ_Postfach AS PLZ_Postfach,
       a.Postfach AS Postfach, a.HomepageURL AS HomepageURL, a.Notiz2 AS Notiz2, a.PfadZumBild AS PfadZumBild,
       a.PfadZurWav AS PfadZurWav
FROM tblAdress AS a
ORDER BY a.Nachname COLLATE DE, a.Vorname COLLATE DE, a.AdressID;

-- Selections of the address form. The letter matches either case, umlauts included.
-- @query qryAdressen_NachBuchstabeParam
-- @params SelectedParamBuchstabe Text
-- @main tblAdress
SELECT * FROM qryAdressen
WHERE substr(Nachname, 1, 1) = :SelectedParamBuchstabe COLLATE DE
ORDER BY Nachname COLLATE DE, Vorname COLLATE DE, AdressID;

-- @query qryAdressen_NachBuchstabeCompanyParam
-- @params SelectedParamBuchstabe Text
-- @main tblAdress
SELECT * FROM qryAdressen
WHERE substr(Anschrift1, 1, 1) = :SelectedParamBuchstabe COLLATE DE
ORDER BY Nachname COLLATE DE, Vorname COLLATE DE, AdressID;

-- @query qryAdressen_NachOrtParam
-- @params SelectedParamOrt Text
-- @main tblAdress
SELECT * FROM qryAdressen
WHERE Ort = :SelectedParamOrt COLLATE DE
ORDER BY Nachname COLLATE DE, Vorname COLLATE DE, AdressID;

-- @query qryAdressen_NachMonatParam
-- @params SelectedParamMonat Long
-- @main tblAdress
SELECT * FROM qryAdressen
WHERE CAST(strftime('%m', Geburtstag) AS INTEGER) = :SelectedParamMonat
ORDER BY Nachname COLLATE DE, Vorname COLLATE DE, AdressID;

-- The three module filters of the overview; the form offers them as well.
-- @query qryAdressen_AlleHandy
-- @main tblAdress
SELECT * FROM qryAdressen
WHERE TRIM(COALESCE(Tel_Mobil, '')) <> ''
ORDER BY Nachname COLLATE DE, Vorname COLLATE DE, AdressID;

-- @query qryAdressen_AlleMitEmail
-- @main tblAdress
SELECT * FROM qryAdressen
WHERE TRIM(COALESCE(EMailAdresse, '')) <> ''
ORDER BY Nachname COLLATE DE, Vorname COLLATE DE, AdressID;

-- A bare "http://" is no homepage, as for the browser button.
-- @query qryAdressen_AlleMitSite
-- @main tblAdress
SELECT * FROM qryAdressen
WHERE TRIM(COALESCE(HomepageURL, '')) <> '' AND UPPER(TRIM(HomepageURL)) <> 'HTTP://'
ORDER BY Nachname COLLATE DE, Vorname COLLATE DE, AdressID;

-- Towns for the town selection.
-- @query qryAdressOrte_Distinct
SELECT DISTINCT a.Ort AS Ort
FROM tblAdress AS a
WHERE TRIM(COALESCE(a.Ort, '')) <> ''
ORDER BY a.Ort COLLATE DE;

-- @query qryAnrede
-- @main tblAnrede
SELECT l.Anrede AS Anrede, l.AnredeID AS AnredeID
FROM tblAnrede AS l
ORDER BY l.Anrede COLLATE DE, l.AnredeID;

-- @query qryTitel
-- @main tblTitel
SELECT l.Titel AS Titel, l.TitelID AS TitelID
FROM tblTitel AS l
ORDER BY l.Titel COLLATE DE, l.TitelID;

-- Tasks; a new task without a date comes first. Name fields of the address are read-only.
-- @query qryTasks
-- @main tblTaetigkeiten
SELECT t.TaskID AS TaskID, t.AdressID AS AdressID, t.TaskName AS TaskName, t.TaskDescription AS TaskDescription,
       t.TaskDate AS TaskDate, t.TaskReminder AS TaskReminder, t.TaskNote AS TaskNote, ad.Nachname AS Nachname,
       ad.Vorname AS Vorname
FROM tblTaetigkeiten AS t
LEFT JOIN tblAdress AS ad ON ad.AdressID = t.AdressID
ORDER BY t.TaskDate, t.TaskID;

-- @query qryTasks_ForThisAdressIDParameter
-- @params SelectedParameterID Long
-- @main tblTaetigkeiten
SELECT * FROM qryTasks
WHERE AdressID = :SelectedParameterID
ORDER BY TaskDate, TaskID;

-- Tasks due for follow-up: the same rows as the Today list.
-- @query qryTasks_Reminder
-- @main tblTaetigkeiten
SELECT * FROM qryTasks
WHERE TaskReminder IS NOT NULL AND date(TaskReminder) > '1899-12-30'
  AND date(TaskReminder) <= date('now', 'localtime')
ORDER BY TaskReminder, TaskID;

-- Picture links of one address in the order they were added.
-- @query qryAdressUndBilder_ThisAdressID
-- @params SelectedParameterID Long
-- @main tblAdressBilder
SELECT b.AdressBildID AS AdressBildID, b.AdressID AS AdressID, b.PfadZumBild AS PfadZumBild,
       b.PfadZurWav AS PfadZurWav, ad.Nachname AS Nachname, ad.Vorname AS Vorname
FROM tblAdressBilder AS b
LEFT JOIN tblAdress AS ad ON ad.AdressID = b.AdressID
WHERE b.AdressID = :SelectedParameterID
ORDER BY b.AdressBildID;

-- Removes every link of the address to one picture path.
-- @query qryAdressBildArchivFuerDiese_AdressIDParamKILL
-- @params SelectedAdressParameterID Long; SelectedPfadParameterID Text
DELETE FROM tblAdressBilder
WHERE AdressID = :SelectedAdressParameterID AND PfadZumBild IS :SelectedPfadParameterID;

-- Today lists: due tasks, and birthdays and anniversaries of the coming seven days,
-- the nearest first.
-- @query qryVLToday_Tasks
SELECT t.TaskID AS TaskID,
       COALESCE(t.TaskName, '')
         || CASE WHEN TRIM(COALESCE(ad.Nachname, '')) <> '' THEN ' (' || ad.Nachname || ')' ELSE '' END AS Name
FROM tblTaetigkeiten AS t
LEFT JOIN tblAdress AS ad ON ad.AdressID = t.AdressID
WHERE t.TaskReminder IS NOT NULL AND date(t.TaskReminder) > '1899-12-30'
  AND date(t.TaskReminder) <= date('now', 'localtime')
ORDER BY t.TaskReminder, t.TaskID;

-- @query qryVLToday_Geburtstage
SELECT a.AdressID AS AdressID,
       strftime('%d.%m.', a.Geburtstag) || ' ' || TRIM(COALESCE(a.Vorname, '') || ' ' || COALESCE(a.Nachname, '')) AS Name
FROM tblAdress AS a
WHERE a.Geburtstag IS NOT NULL
  AND (strftime('%m-%d', a.Geburtstag) BETWEEN strftime('%m-%d', 'now', 'localtime') AND strftime('%m-%d', 'now', 'localtime', '+7 days')
    OR (strftime('%m-%d', 'now', 'localtime') > strftime('%m-%d', 'now', 'localtime', '+7 days')
      AND (strftime('%m-%d', a.Geburtstag) >= strftime('%m-%d', 'now', 'localtime') OR strftime('%m-%d', a.Geburtstag) <= strftime('%m-%d', 'now', 'localtime', '+7 days'))))
ORDER BY (strftime('%m-%d', a.Geburtstag) < strftime('%m-%d', 'now', 'localtime')), strftime('%m-%d', a.Geburtstag), a.AdressID;

-- @query qryVLToday_Jahrestage
SELECT a.AdressID AS AdressID,
       strftime('%d.%m.', a.Jahrestag) || ' ' || TRIM(COALESCE(a.Vorname, '') || ' ' || COALESCE(a.Nachname, ''))
         || CASE WHEN TRIM(COALESCE(a.JahrestagEreignis, '')) <> '' THEN ' – ' || a.JahrestagEreignis ELSE '' END AS Name
FROM tblAdress AS a
WHERE a.Jahrestag IS NOT NULL
  AND (strftime('%m-%d', a.Jahrestag) BETWEEN strftime('%m-%d', 'now', 'localtime') AND strftime('%m-%d', 'now', 'localtime', '+7 days')
    OR (strftime('%m-%d', 'now', 'localtime') > strftime('%m-%d', 'now', 'localtime', '+7 days')
      AND (strftime('%m-%d', a.Jahrestag) >= strftime('%m-%d', 'now', 'localtime') OR strftime('%m-%d', a.Jahrestag) <= strftime('%m-%d', 'now', 'localtime', '+7 days'))))
ORDER BY (strftime('%m-%d', a.Jahrestag) < strftime('%m-%d', 'now', 'localtime')), strftime('%m-%d', a.Jahrestag), a.AdressID;
