-- The cash book's lists by expense type and by income type read only the
-- vouchers of their kind: their selection formulas name qryBeleg_RPT and
-- carry no kind condition, so the restriction belongs to the record source.

-- @query qryBeleg_RPT_Ausgaben
-- @types BetragAbsolut Currency
SELECT * FROM qryBeleg_RPT
WHERE COALESCE(BelegTyp, 1) <> 0
ORDER BY Belegdatum, BelegID;

-- @query qryBeleg_RPT_Einnahmen
-- @types BetragAbsolut Currency
SELECT * FROM qryBeleg_RPT
WHERE BelegTyp = 0
ORDER BY Belegdatum, BelegID;
