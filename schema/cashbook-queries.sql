-- cashbook: saved queries

-- Vouchers. Every voucher list carries all voucher fields and the three names
-- of account and kinds (read-only), is editable through tblBeleg and reads in
-- date order. An empty account parameter means every account.

-- @query qryBelegAlleKonten
-- @main tblBeleg
SELECT tblBeleg.BelegID AS BelegID, tblBeleg.BelegTyp AS BelegTyp, tblBeleg.Betrag AS Betrag,
       tblBeleg.Belegdatum AS Belegdatum, tblBeleg.BelegNummer AS BelegNummer, tblBeleg.VonAn AS VonAn,
       tblBeleg.Betreff AS Betreff, tblBeleg.KontoID AS KontoID, tblBeleg.EinnahmenartID AS EinnahmenartID,
       tblBeleg.AusgabenartID AS AusgabenartID, tblBeleg.Notizen AS Notizen, tblBeleg.OrdnerArchiv AS OrdnerArchiv,
       tblBeleg.Verwahrungsort AS Verwahrungsort, tblBeleg.PfadZumBild AS PfadZumBild,
       tblBeleg.PfadZurWav AS PfadZurWav, tblKonten.Konto AS Konto, tblEinnahmenart.Einnahmenart AS Einnahmenart,
       tblAusgabenart.Ausgabenart AS Ausgabenart
FROM tblBeleg
     LEFT JOIN tblKonten ON tblBeleg.KontoID = tblKonten.KontoID
     LEFT JOIN tblEinnahmenart ON tblBeleg.EinnahmenartID = tblEinnahmenart.EinnahmenartID
     LEFT JOIN tblAusgabenart ON tblBeleg.AusgabenartID = tblAusgabenart.AusgabenartID
ORDER BY tblBeleg.Belegdatum, tblBeleg.BelegID;

-- @query qryBeleg
-- @params SelectedKontoID Long
-- @main tblBeleg
SELECT * FROM qryBelegAlleKonten
WHERE (:SelectedKontoID IS NULL OR :SelectedKontoID = '' OR KontoID = :SelectedKontoID)
ORDER BY Belegdatum, BelegID;

-- @query qryBeleg_AusgabeArtID
-- @params SelectedParameterID Long; SelectedKontoID Long
-- @main tblBeleg
SELECT * FROM qryBelegAlleKonten
WHERE AusgabenartID = :SelectedParameterID
  AND (:SelectedKontoID IS NULL OR :SelectedKontoID = '' OR KontoID = :SelectedKontoID)
ORDER BY Belegdatum, BelegID;

-- @query qryBeleg_EinnahmeArtID
-- @params SelectedParameterID Long; SelectedKontoID Long
-- @main tblBeleg
SELECT * FROM qryBelegAlleKonten
WHERE EinnahmenartID = :SelectedParameterID
  AND (:SelectedKontoID IS NULL OR :SelectedKontoID = '' OR KontoID = :SelectedKontoID)
ORDER BY Belegdatum, BelegID;

-- SelectedParameterID 0 lists the incomes, any other value the expenses; a
-- voucher without a kind counts as an expense, as everywhere else.
-- @query qryBeleg_AlleDieserBelegTypNr
-- @params SelectedParameterID Long; SelectedKontoID Long
-- @main tblBeleg
SELECT * FROM qryBelegAlleKonten
WHERE ((:SelectedParameterID = 0 AND BelegTyp = 0)
       OR (:SelectedParameterID <> 0 AND COALESCE(BelegTyp, 1) <> 0))
  AND (:SelectedKontoID IS NULL OR :SelectedKontoID = '' OR KontoID = :SelectedKontoID)
ORDER BY Belegdatum, BelegID;

-- Both end days belong to the range; date() also drops a time of day that a
-- parameter may carry.
-- @query qryBeleg_ZeitspanneParameter
-- @params StartDatumParam DateTime; EndeDatumParam DateTime; SelectedKontoID Long
-- @main tblBeleg
SELECT * FROM qryBelegAlleKonten
WHERE Belegdatum >= date(:StartDatumParam)
  AND Belegdatum < date(:EndeDatumParam, '+1 day')
  AND (:SelectedKontoID IS NULL OR :SelectedKontoID = '' OR KontoID = :SelectedKontoID)
ORDER BY Belegdatum, BelegID;

-- Totals over all vouchers: the balance, the incomes, and the expenses as a
-- positive amount (like the totals of a selection). Empty without vouchers.

-- @query qryBeleg_Total
-- @types SumOfBetrag Currency
SELECT SUM(tblBeleg.Betrag) AS SumOfBetrag
FROM tblBeleg;

-- @query qryBeleg_TotalEinnahmen
-- @types AlleEinnahmen Currency
SELECT SUM(tblBeleg.Betrag) AS AlleEinnahmen
FROM tblBeleg
WHERE tblBeleg.BelegTyp = 0;

-- @query qryBeleg_TotalAusgaben
-- @types AlleAusgaben Currency
SELECT -SUM(tblBeleg.Betrag) AS AlleAusgaben
FROM tblBeleg
WHERE COALESCE(tblBeleg.BelegTyp, 1) <> 0;

-- Pick lists of accounts and kinds, by name; the budget dialog writes the
-- limits through them.

-- @query qryKonten
-- @main tblKonten
SELECT tblKonten.KontoID AS KontoID, tblKonten.Konto AS Konto, tblKonten.LimitBudget AS LimitBudget
FROM tblKonten
ORDER BY tblKonten.Konto, tblKonten.KontoID;

-- @query qryEinnahmenart
-- @main tblEinnahmenart
SELECT tblEinnahmenart.EinnahmenartID AS EinnahmenartID, tblEinnahmenart.Einnahmenart AS Einnahmenart,
       tblEinnahmenart.LimitBudget AS LimitBudget
FROM tblEinnahmenart
ORDER BY tblEinnahmenart.Einnahmenart, tblEinnahmenart.EinnahmenartID;

-- @query qryAusgabenart
-- @main tblAusgabenart
SELECT tblAusgabenart.AusgabenartID AS AusgabenartID, tblAusgabenart.Ausgabenart AS Ausgabenart,
       tblAusgabenart.LimitBudget AS LimitBudget
FROM tblAusgabenart
ORDER BY tblAusgabenart.Ausgabenart, tblAusgabenart.AusgabenartID;

-- Recipients of planned payments for the recipient filter; an empty name is
-- left out, since the empty filter already means every recipient.
-- @query qryZahlungEmpfaenger
SELECT DISTINCT tblZahlungenGeplant.Empfaenger AS Empfaenger
FROM tblZahlungenGeplant
WHERE tblZahlungenGeplant.Empfaenger IS NOT NULL AND tblZahlungenGeplant.Empfaenger <> ''
ORDER BY Empfaenger;

-- Planned payments, filtered by account and recipient (empty = all), in the
-- four orders of the planned list; editable through tblZahlungenGeplant.

-- @query qryZahlungenGeplantNachEmpfaenger
-- @params SelectedKontoID Long; SelectedEmpfaenger Text
-- @main tblZahlungenGeplant
SELECT tblZahlungenGeplant.ZahlungID AS ZahlungID, tblZahlungenGeplant.Empfaenger AS Empfaenger,
       tblZahlungenGeplant.Betreff AS Betreff, tblZahlungenGeplant.Betrag AS Betrag,
       tblZahlungenGeplant.Zahlungstermin AS Zahlungstermin, tblZahlungenGeplant.BelegNummer AS BelegNummer,
       tblZahlungenGeplant.KontoID AS KontoID, tblZahlungenGeplant.BelegTyp AS BelegTyp,
       tblZahlungenGeplant.EinnahmenartID AS EinnahmenartID, tblZahlungenGeplant.AusgabenartID AS AusgabenartID
FROM tblZahlungenGeplant
WHERE (:SelectedKontoID IS NULL OR :SelectedKontoID = '' OR tblZahlungenGeplant.KontoID = :SelectedKontoID)
  AND (:SelectedEmpfaenger IS NULL OR :SelectedEmpfaenger = ''
       OR tblZahlungenGeplant.Empfaenger = :SelectedEmpfaenger COLLATE NOCASE)
ORDER BY tblZahlungenGeplant.Empfaenger, tblZahlungenGeplant.Zahlungstermin, tblZahlungenGeplant.ZahlungID;

-- @query qryZahlungenGeplantNachEmpfaengerDESC
-- @params SelectedKontoID Long; SelectedEmpfaenger Text
-- @main tblZahlungenGeplant
SELECT tblZahlungenGeplant.ZahlungID AS ZahlungID, tblZahlungenGeplant.Empfaenger AS Empfaenger,
       tblZahlungenGeplant.Betreff AS Betreff, tblZahlungenGeplant.Betrag AS Betrag,
       tblZahlungenGeplant.Zahlungstermin AS Zahlungstermin, tblZahlungenGeplant.BelegNummer AS BelegNummer,
       tblZahlungenGeplant.KontoID AS KontoID, tblZahlungenGeplant.BelegTyp AS BelegTyp,
       tblZahlungenGeplant.EinnahmenartID AS EinnahmenartID, tblZahlungenGeplant.AusgabenartID AS AusgabenartID
FROM tblZahlungenGeplant
WHERE (:SelectedKontoID IS NULL OR :SelectedKontoID = '' OR tblZahlungenGeplant.KontoID = :SelectedKontoID)
  AND (:SelectedEmpfaenger IS NULL OR :SelectedEmpfaenger = ''
       OR tblZahlungenGeplant.Empfaenger = :SelectedEmpfaenger COLLATE NOCASE)
ORDER BY tblZahlungenGeplant.Empfaenger DESC, tblZahlungenGeplant.Zahlungstermin, tblZahlungenGeplant.ZahlungID;

-- @query qryZahlungenGeplantNachBetrag
-- @params SelectedKontoID Long; SelectedEmpfaenger Text
-- @main tblZahlungenGeplant
SELECT tblZahlungenGeplant.ZahlungID AS ZahlungID, tblZahlungenGeplant.Empfaenger AS Empfaenger,
       tblZahlungenGeplant.Betreff AS Betreff, tblZahlungenGeplant.Betrag AS Betrag,
       tblZahlungenGeplant.Zahlungstermin AS Zahlungstermin, tblZahlungenGeplant.BelegNummer AS BelegNummer,
       tblZahlungenGeplant.KontoID AS KontoID, tblZahlungenGeplant.BelegTyp AS BelegTyp,
       tblZahlungenGeplant.EinnahmenartID AS EinnahmenartID, tblZahlungenGeplant.AusgabenartID AS AusgabenartID
FROM tblZahlungenGeplant
WHERE (:SelectedKontoID IS NULL OR :SelectedKontoID = '' OR tblZahlungenGeplant.KontoID = :SelectedKontoID)
  AND (:SelectedEmpfaenger IS NULL OR :SelectedEmpfaenger = ''
       OR tblZahlungenGeplant.Empfaenger = :SelectedEmpfaenger COLLATE NOCASE)
ORDER BY tblZahlungenGeplant.Betrag, tblZahlungenGeplant.Zahlungstermin, tblZahlungenGeplant.ZahlungID;

-- @query qryZahlungenGeplantNachBetragDESC
-- @params SelectedKontoID Long; SelectedEmpfaenger Text
-- @main tblZahlungenGeplant
SELECT tblZahlungenGeplant.ZahlungID AS ZahlungID, tblZahlungenGeplant.Empfaenger AS Empfaenger,
       tblZahlungenGeplant.Betreff AS Betreff, tblZahlungenGeplant.Betrag AS Betrag,
       tblZahlungenGeplant.Zahlungstermin AS Zahlungstermin, tblZahlungenGeplant.BelegNummer AS BelegNummer,
       tblZahlungenGeplant.KontoID AS KontoID, tblZahlungenGeplant.BelegTyp AS BelegTyp,
       tblZahlungenGeplant.EinnahmenartID AS EinnahmenartID, tblZahlungenGeplant.AusgabenartID AS AusgabenartID
FROM tblZahlungenGeplant
WHERE (:SelectedKontoID IS NULL OR :SelectedKontoID = '' OR tblZahlungenGeplant.KontoID = :SelectedKontoID)
  AND (:SelectedEmpfaenger IS NULL OR :SelectedEmpfaenger = ''
       OR tblZahlungenGeplant.Empfaenger = :SelectedEmpfaenger COLLATE NOCASE)
ORDER BY tblZahlungenGeplant.Betrag DESC, tblZahlungenGeplant.Zahlungstermin, tblZahlungenGeplant.ZahlungID;

-- Budgets. A budget covers the vouchers of the current calendar year. The sum
-- of an account or an expense kind is what was spent (expenses, as a positive
-- amount), the sum of an income kind what came in. Abweichung is the overrun
-- in percent of the limit; an entry without a limit is never exceeded.

-- @query qryKontenBudgetSUM
-- @types Summe Currency; Abweichung Double
SELECT tblKonten.Konto AS Bezeichnung, tblKonten.LimitBudget AS LimitBudget, COALESCE(Gebucht.Summe, 0) AS Summe,
       CASE WHEN tblKonten.LimitBudget IS NULL OR tblKonten.LimitBudget = 0 THEN NULL
            ELSE ROUND((COALESCE(Gebucht.Summe, 0) - tblKonten.LimitBudget) * 100.0 / tblKonten.LimitBudget, 2)
       END AS Abweichung,
       tblKonten.KontoID AS KontoID
FROM tblKonten
     LEFT JOIN (SELECT tblBeleg.KontoID AS KontoID, -SUM(tblBeleg.Betrag) AS Summe
                FROM tblBeleg
                WHERE COALESCE(tblBeleg.BelegTyp, 1) <> 0
                  AND tblBeleg.Belegdatum >= date('now', 'localtime', 'start of year')
                  AND tblBeleg.Belegdatum < date('now', 'localtime', 'start of year', '+1 year')
                GROUP BY tblBeleg.KontoID) AS Gebucht ON Gebucht.KontoID = tblKonten.KontoID
ORDER BY tblKonten.Konto, tblKonten.KontoID;

-- @query qryKontenBudgetSUM_CRITICAL
-- @types Summe Currency; Abweichung Double
SELECT qryKontenBudgetSUM.Bezeichnung AS Bezeichnung, qryKontenBudgetSUM.LimitBudget AS LimitBudget,
       qryKontenBudgetSUM.Summe AS Summe, qryKontenBudgetSUM.Abweichung AS Abweichung,
       qryKontenBudgetSUM.KontoID AS KontoID
FROM qryKontenBudgetSUM
WHERE qryKontenBudgetSUM.LimitBudget > 0 AND qryKontenBudgetSUM.Summe > qryKontenBudgetSUM.LimitBudget
ORDER BY qryKontenBudgetSUM.Bezeichnung, qryKontenBudgetSUM.KontoID;

-- @query qryKontenBudgetDetails
-- @types Summe Currency; Abweichung Double
SELECT tblKonten.Konto AS Bezeichnung, tblKonten.LimitBudget AS LimitBudget, -tblBeleg.Betrag AS Summe,
       NULL AS Abweichung, tblKonten.KontoID AS KontoID, tblBeleg.Belegdatum AS Belegdatum, tblBeleg.VonAn AS VonAn
FROM tblBeleg INNER JOIN tblKonten ON tblBeleg.KontoID = tblKonten.KontoID
WHERE COALESCE(tblBeleg.BelegTyp, 1) <> 0
  AND tblBeleg.Belegdatum >= date('now', 'localtime', 'start of year')
  AND tblBeleg.Belegdatum < date('now', 'localtime', 'start of year', '+1 year')
ORDER BY tblKonten.Konto, tblBeleg.Belegdatum, tblBeleg.BelegID;

-- @query qryEinnahmenartBudgetSUM
-- @types Summe Currency; Abweichung Double
SELECT tblEinnahmenart.Einnahmenart AS Bezeichnung, tblEinnahmenart.LimitBudget AS LimitBudget,
       COALESCE(Gebucht.Summe, 0) AS Summe,
       CASE WHEN tblEinnahmenart.LimitBudget IS NULL OR tblEinnahmenart.LimitBudget = 0 THEN NULL
            ELSE ROUND((COALESCE(Gebucht.Summe, 0) - tblEinnahmenart.LimitBudget) * 100.0 / tblEinnahmenart.LimitBudget, 2)
       END AS Abweichung,
       tblEinnahmenart.EinnahmenartID AS EinnahmenartID
FROM tblEinnahmenart
     LEFT JOIN (SELECT tblBeleg.EinnahmenartID AS EinnahmenartID, SUM(tblBeleg.Betrag) AS Summe
                FROM tblBeleg
                WHERE tblBeleg.BelegTyp = 0
                  AND tblBeleg.Belegdatum >= date('now', 'localtime', 'start of year')
                  AND tblBeleg.Belegdatum < date('now', 'localtime', 'start of year', '+1 year')
                GROUP BY tblBeleg.EinnahmenartID) AS Gebucht ON Gebucht.EinnahmenartID = tblEinnahmenart.EinnahmenartID
ORDER BY tblEinnahmenart.Einnahmenart, tblEinnahmenart.EinnahmenartID;

-- @query qryEinnahmenartBudgetSUM_CRITICAL
-- @types Summe Currency; Abweichung Double
SELECT qryEinnahmenartBudgetSUM.Bezeichnung AS Bezeichnung, qryEinnahmenartBudgetSUM.LimitBudget AS LimitBudget,
       qryEinnahmenartBudgetSUM.Summe AS Summe, qryEinnahmenartBudgetSUM.Abweichung AS Abweichung,
       qryEinnahmenartBudgetSUM.EinnahmenartID AS EinnahmenartID
FROM qryEinnahmenartBudgetSUM
WHERE qryEinnahmenartBudgetSUM.LimitBudget > 0
  AND qryEinnahmenartBudgetSUM.Summe > qryEinnahmenartBudgetSUM.LimitBudget
ORDER BY qryEinnahmenartBudgetSUM.Bezeichnung, qryEinnahmenartBudgetSUM.EinnahmenartID;

-- @query qryEinnahmenartBudgetDetails
-- @types Summe Currency; Abweichung Double
SELECT tblEinnahmenart.Einnahmenart AS Bezeichnung, tblEinnahmenart.LimitBudget AS LimitBudget,
       tblBeleg.Betrag AS Summe, NULL AS Abweichung, tblEinnahmenart.EinnahmenartID AS EinnahmenartID,
       tblBeleg.Belegdatum AS Belegdatum, tblBeleg.VonAn AS VonAn
FROM tblBeleg INNER JOIN tblEinnahmenart ON tblBeleg.EinnahmenartID = tblEinnahmenart.EinnahmenartID
WHERE tblBeleg.BelegTyp = 0
  AND tblBeleg.Belegdatum >= date('now', 'localtime', 'start of year')
  AND tblBeleg.Belegdatum < date('now', 'localtime', 'start of year', '+1 year')
ORDER BY tblEinnahmenart.Einnahmenart, tblBeleg.Belegdatum, tblBeleg.BelegID;

-- @query qryAusgabenartBudgetSUM
-- @types Summe Currency; Abweichung Double
SELECT tblAusgabenart.Ausgabenart AS Bezeichnung, tblAusgabenart.LimitBudget AS LimitBudget,
       COALESCE(Gebucht.Summe, 0) AS Summe,
       CASE WHEN tblAusgabenart.LimitBudget IS NULL OR tblAusgabenart.LimitBudget = 0 THEN NULL
            ELSE ROUND((COALESCE(Gebucht.Summe, 0) - tblAusgabenart.LimitBudget) * 100.0 / tblAusgabenart.LimitBudget, 2)
       END AS Abweichung,
       tblAusgabenart.AusgabenartID AS AusgabenartID
FROM tblAusgabenart
     LEFT JOIN (SELECT tblBeleg.AusgabenartID AS AusgabenartID, -SUM(tblBeleg.Betrag) AS Summe
                FROM tblBeleg
                WHERE COALESCE(tblBeleg.BelegTyp, 1) <> 0
                  AND tblBeleg.Belegdatum >= date('now', 'localtime', 'start of year')
                  AND tblBeleg.Belegdatum < date('now', 'localtime', 'start of year', '+1 year')
                GROUP BY tblBeleg.AusgabenartID) AS Gebucht ON Gebucht.AusgabenartID = tblAusgabenart.AusgabenartID
ORDER BY tblAusgabenart.Ausgabenart, tblAusgabenart.AusgabenartID;

-- @query qryAusgabenartBudgetSUM_CRITICAL
-- @types Summe Currency; Abweichung Double
SELECT qryAusgabenartBudgetSUM.Bezeichnung AS Bezeichnung, qryAusgabenartBudgetSUM.LimitBudget AS LimitBudget,
       qryAusgabenartBudgetSUM.Summe AS Summe, qryAusgabenartBudgetSUM.Abweichung AS Abweichung,
       qryAusgabenartBudgetSUM.AusgabenartID AS AusgabenartID
FROM qryAusgabenartBudgetSUM
WHERE qryAusgabenartBudgetSUM.LimitBudget > 0
  AND qryAusgabenartBudgetSUM.Summe > qryAusgabenartBudgetSUM.LimitBudget
ORDER BY qryAusgabenartBudgetSUM.Bezeichnung, qryAusgabenartBudgetSUM.AusgabenartID;

-- @query qryAusgabenartBudgetDetails
-- @types Summe Currency; Abweichung Double
SELECT tblAusgabenart.Ausgabenart AS Bezeichnung, tblAusgabenart.LimitBudget AS LimitBudget,
       -tblBeleg.Betrag AS Summe, NULL AS Abweichung, tblAusgabenart.AusgabenartID AS AusgabenartID,
       tblBeleg.Belegdatum AS Belegdatum, tblBeleg.VonAn AS VonAn
FROM tblBeleg INNER JOIN tblAusgabenart ON tblBeleg.AusgabenartID = tblAusgabenart.AusgabenartID
WHERE COALESCE(tblBeleg.BelegTyp, 1) <> 0
  AND tblBeleg.Belegdatum >= date('now', 'localtime', 'start of year')
  AND tblBeleg.Belegdatum < date('now', 'localtime', 'start of year', '+1 year')
ORDER BY tblAusgabenart.Ausgabenart, tblBeleg.Belegdatum, tblBeleg.BelegID;

-- Record sources of the cash-book reports. Their selections name Konto (the
-- account's name), BelegTyp and Belegdatum, so the planned payments give
-- their due date as Belegdatum too.

-- @query qryBeleg_RPT
-- @types BetragAbsolut Currency
SELECT tblBeleg.BelegID AS BelegID, tblBeleg.BelegTyp AS BelegTyp, tblBeleg.Betrag AS Betrag,
       tblBeleg.Belegdatum AS Belegdatum, tblBeleg.BelegNummer AS BelegNummer, tblBeleg.VonAn AS VonAn,
       tblBeleg.Betreff AS Betreff, tblBeleg.KontoID AS KontoID, tblBeleg.EinnahmenartID AS EinnahmenartID,
       tblBeleg.AusgabenartID AS AusgabenartID, tblBeleg.Notizen AS Notizen, tblBeleg.OrdnerArchiv AS OrdnerArchiv,
       tblBeleg.Verwahrungsort AS Verwahrungsort, tblBeleg.PfadZumBild AS PfadZumBild,
       tblBeleg.PfadZurWav AS PfadZurWav, tblKonten.Konto AS Konto, tblEinnahmenart.Einnahmenart AS Einnahmenart,
       tblAusgabenart.Ausgabenart AS Ausgabenart,
       CASE WHEN tblBeleg.BelegTyp = 0 THEN tblEinnahmenart.Einnahmenart ELSE tblAusgabenart.Ausgabenart END AS Art,
       ABS(tblBeleg.Betrag) AS BetragAbsolut
FROM tblBeleg
     LEFT JOIN tblKonten ON tblBeleg.KontoID = tblKonten.KontoID
     LEFT JOIN tblEinnahmenart ON tblBeleg.EinnahmenartID = tblEinnahmenart.EinnahmenartID
     LEFT JOIN tblAusgabenart ON tblBeleg.AusgabenartID = tblAusgabenart.AusgabenartID
ORDER BY tblBeleg.Belegdatum, tblBeleg.BelegID;

-- One row per account, day and kind, so that a date range still applies.
-- @query qryBeleg_RPT_CHART_GROUPED
-- @types Summe Currency
SELECT tblKonten.Konto AS Konto, tblBeleg.Belegdatum AS Belegdatum, tblBeleg.BelegTyp AS BelegTyp,
       SUM(tblBeleg.Betrag) AS Summe
FROM tblBeleg LEFT JOIN tblKonten ON tblBeleg.KontoID = tblKonten.KontoID
GROUP BY tblKonten.Konto, tblBeleg.Belegdatum, tblBeleg.BelegTyp
ORDER BY Konto, Belegdatum;

-- @query qryZahlungenGeplantNachTerminRPT
SELECT tblZahlungenGeplant.ZahlungID AS ZahlungID, tblZahlungenGeplant.Empfaenger AS Empfaenger,
       tblZahlungenGeplant.Betreff AS Betreff, tblZahlungenGeplant.Betrag AS Betrag,
       tblZahlungenGeplant.Zahlungstermin AS Zahlungstermin, tblZahlungenGeplant.Zahlungstermin AS Belegdatum,
       strftime('%Y-%m', tblZahlungenGeplant.Zahlungstermin) AS Monat,
       tblZahlungenGeplant.BelegNummer AS BelegNummer, tblZahlungenGeplant.BelegTyp AS BelegTyp,
       tblKonten.Konto AS Konto,
       CASE WHEN tblZahlungenGeplant.BelegTyp = 0 THEN tblEinnahmenart.Einnahmenart
            ELSE tblAusgabenart.Ausgabenart END AS Art
FROM tblZahlungenGeplant
     LEFT JOIN tblKonten ON tblZahlungenGeplant.KontoID = tblKonten.KontoID
     LEFT JOIN tblEinnahmenart ON tblZahlungenGeplant.EinnahmenartID = tblEinnahmenart.EinnahmenartID
     LEFT JOIN tblAusgabenart ON tblZahlungenGeplant.AusgabenartID = tblAusgabenart.AusgabenartID
ORDER BY tblZahlungenGeplant.Zahlungstermin, tblZahlungenGeplant.ZahlungID;

-- @query qryZahlungenGeplant_ART_RPT
-- @types BetragAbsolut Currency
SELECT CASE WHEN tblZahlungenGeplant.BelegTyp = 0 THEN tblEinnahmenart.Einnahmenart
            ELSE tblAusgabenart.Ausgabenart END AS Art,
       tblKonten.Konto AS Konto, tblZahlungenGeplant.Zahlungstermin AS Belegdatum,
       tblZahlungenGeplant.Betrag AS Betrag, ABS(tblZahlungenGeplant.Betrag) AS BetragAbsolut,
       tblZahlungenGeplant.BelegTyp AS BelegTyp
FROM tblZahlungenGeplant
     LEFT JOIN tblKonten ON tblZahlungenGeplant.KontoID = tblKonten.KontoID
     LEFT JOIN tblEinnahmenart ON tblZahlungenGeplant.EinnahmenartID = tblEinnahmenart.EinnahmenartID
     LEFT JOIN tblAusgabenart ON tblZahlungenGeplant.AusgabenartID = tblAusgabenart.AusgabenartID
ORDER BY Art, Belegdatum;

-- Today page: planned payments due within the next seven days, overdue ones
-- included (a planned payment stays until it is booked), as
-- "dd.mm.yyyy Empfänger: Betrag" with the amount as stored.
-- @query qryVLToday_GeplanteTransaktionen
SELECT strftime('%d.%m.%Y', tblZahlungenGeplant.Zahlungstermin) || ' '
       || COALESCE(tblZahlungenGeplant.Empfaenger, '') || ': '
       || replace(printf('%.2f', COALESCE(tblZahlungenGeplant.Betrag, 0)), '.', ',') AS Name,
       tblZahlungenGeplant.ZahlungID AS ZahlungID
FROM tblZahlungenGeplant
WHERE tblZahlungenGeplant.Zahlungstermin IS NOT NULL
  AND tblZahlungenGeplant.Zahlungstermin < date('now', 'localtime', '+8 days')
ORDER BY tblZahlungenGeplant.Zahlungstermin, tblZahlungenGeplant.ZahlungID;
