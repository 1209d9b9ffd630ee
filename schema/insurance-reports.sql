-- Sources of the insurance reports that list less than every policy.

-- The life insurances with their details; the kind compares exactly, as the
-- form's details button does.
-- @query qryVersicherungen_RPT_Leben
-- @main tblVersicherungen
SELECT * FROM qryVersicherungen
WHERE Versicherungsart = 'Lebensversicherung'
ORDER BY Beschreibung COLLATE DE, VersichID;
