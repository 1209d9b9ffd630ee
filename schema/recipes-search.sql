-- recipes: the free-text search takes the typed text literally. "%", "_"
-- and "\" in it are characters to find, not wildcards, so "100%" finds
-- "100% Roggen" and not every recipe with "100" in it. An empty text still
-- finds every recipe.

-- @query qryRezepte_FreeSearchPARAMETER
-- @params SelectedParameter Text
-- @main tblRezept
SELECT * FROM qryRezepte
WHERE IFNULL(:SelectedParameter, '') = ''
   OR Rezeptname LIKE '%' || replace(replace(replace(:SelectedParameter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
   OR RezeptAutor LIKE '%' || replace(replace(replace(:SelectedParameter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
   OR Zutatentext LIKE '%' || replace(replace(replace(:SelectedParameter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
   OR Notizen LIKE '%' || replace(replace(replace(:SelectedParameter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
ORDER BY RezeptID;
