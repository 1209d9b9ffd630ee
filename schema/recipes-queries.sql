-- recipes: saved queries

-- The overview and form record source. ServierFolge is the course's name.
-- @query qryRezepte
-- @main tblRezept
SELECT tblRezept.RezeptID AS RezeptID, tblRezept.Rezeptname AS Rezeptname,
       tblRezept.RezeptAutor AS RezeptAutor, tblRezept.PersonenZahl AS PersonenZahl, tblRezept.Dauer AS Dauer,
       tblRezept.Zutatentext AS Zutatentext, tblRezept.Notizen AS Notizen,
       tblRezept.PfadZumBild AS PfadZumBild, tblRezept.PfadZurWav AS PfadZurWav,
       tblRezept.RezeptAnlassID AS RezeptAnlassID, tblRezept.HerkunftslandID AS HerkunftslandID,
       tblRezept.ServierFolgeID AS ServierFolgeID, tblRezept.InhalteID AS InhalteID,
       tblRezept.GeschmackID AS GeschmackID, tblRezept.IstMenuVorschlag AS IstMenuVorschlag,
       tblRezept.IstDekoration AS IstDekoration,
       tblRezeptAnlass.RezeptAnlass AS RezeptAnlass, tblLaender.Land AS Land, tblGaenge.Gang AS ServierFolge,
       tblRezeptInhalt.RezeptInhalt AS RezeptInhalt, tblRezeptGeschmack.RezeptGeschmack AS RezeptGeschmack
FROM tblRezept
LEFT JOIN tblRezeptAnlass ON tblRezept.RezeptAnlassID = tblRezeptAnlass.RezeptAnlassID
LEFT JOIN tblLaender ON tblRezept.HerkunftslandID = tblLaender.LandID
LEFT JOIN tblGaenge ON tblRezept.ServierFolgeID = tblGaenge.GangID
LEFT JOIN tblRezeptInhalt ON tblRezept.InhalteID = tblRezeptInhalt.RezeptInhaltID
LEFT JOIN tblRezeptGeschmack ON tblRezept.GeschmackID = tblRezeptGeschmack.RezeptGeschmackID
ORDER BY RezeptID;

-- The five selections of the recipe form.
-- @query qryRezepte_AnlassIDParam
-- @params SelectedParameterID Long
-- @main tblRezept
SELECT * FROM qryRezepte
WHERE RezeptAnlassID = :SelectedParameterID
ORDER BY RezeptID;

-- @query qryRezepte_LandIDParam
-- @params SelectedParameterID Long
-- @main tblRezept
SELECT * FROM qryRezepte
WHERE HerkunftslandID = :SelectedParameterID
ORDER BY RezeptID;

-- @query qryRezepte_ServierIDParam
-- @params SelectedParameterID Long
-- @main tblRezept
SELECT * FROM qryRezepte
WHERE ServierFolgeID = :SelectedParameterID
ORDER BY RezeptID;

-- @query qryRezepte_InhaltIDParam
-- @params SelectedParameterID Long
-- @main tblRezept
SELECT * FROM qryRezepte
WHERE InhalteID = :SelectedParameterID
ORDER BY RezeptID;

-- @query qryRezepte_GeschmackIDParam
-- @params SelectedParameterID Long
-- @main tblRezept
SELECT * FROM qryRezepte
WHERE GeschmackID = :SelectedParameterID
ORDER BY RezeptID;

-- Free text in name, author, ingredients or notes; an empty text finds all.
-- @query qryRezepte_FreeSearchPARAMETER
-- @params SelectedParameter Text
-- @main tblRezept
SELECT * FROM qryRezepte
WHERE IFNULL(:SelectedParameter, '') = ''
   OR Rezeptname LIKE '%' || :SelectedParameter || '%'
   OR RezeptAutor LIKE '%' || :SelectedParameter || '%'
   OR Zutatentext LIKE '%' || :SelectedParameter || '%'
   OR Notizen LIKE '%' || :SelectedParameter || '%'
ORDER BY RezeptID;

-- One recipe, for the read-only details viewer.
-- @query qryRezepte_RezeptIDParam
-- @params SelectedParameterID Long
-- @main tblRezept
SELECT * FROM qryRezepte
WHERE RezeptID = :SelectedParameterID;

-- The printable fields of a recipe, for the single-recipe report.
-- @query qryRezept_Light
SELECT RezeptID AS RezeptID, Rezeptname AS Rezeptname, RezeptAutor AS RezeptAutor,
       PersonenZahl AS PersonenZahl, Dauer AS Dauer, Zutatentext AS Zutatentext, Notizen AS Notizen,
       PfadZumBild AS PfadZumBild, RezeptAnlass AS RezeptAnlass, Land AS Land, ServierFolge AS ServierFolge,
       RezeptInhalt AS RezeptInhalt, RezeptGeschmack AS RezeptGeschmack
FROM qryRezepte
ORDER BY RezeptID;

-- @query qryRezeptAnlass
SELECT RezeptAnlassID AS RezeptAnlassID, RezeptAnlass AS RezeptAnlass FROM tblRezeptAnlass
ORDER BY RezeptAnlass COLLATE DE;

-- @query qryRezeptInhalt
SELECT RezeptInhaltID AS RezeptInhaltID, RezeptInhalt AS RezeptInhalt FROM tblRezeptInhalt
ORDER BY RezeptInhalt COLLATE DE;

-- @query qryRezeptGeschmack
SELECT RezeptGeschmackID AS RezeptGeschmackID, RezeptGeschmack AS RezeptGeschmack FROM tblRezeptGeschmack
ORDER BY RezeptGeschmack COLLATE DE;

-- All menus; an editable list despite its name.
-- @query qryMenuesDistinct
-- @main tblMenue
SELECT MenuID AS MenuID, Menuname AS Menuname, Autor AS Autor FROM tblMenue
ORDER BY Menuname COLLATE DE;

-- New recipe assignments of menus are appended here.
-- @query qryMenuesEinfach
-- @main tblMenueRezepte
SELECT MenueRezeptID AS MenueRezeptID, MenuID AS MenuID, RezeptID AS RezeptID FROM tblMenueRezepte
ORDER BY MenueRezeptID;

-- The recipes of one menu in course order. Deleting a row removes the
-- assignment only; the recipe columns are read-only here.
-- @query qryMenue_MenueIDParam
-- @params SelectedParameterID Long
-- @main tblMenueRezepte
SELECT tblMenueRezepte.MenueRezeptID AS MenueRezeptID, tblMenueRezepte.MenuID AS MenuID,
       tblMenueRezepte.RezeptID AS RezeptID, tblRezept.Rezeptname AS Rezeptname,
       tblRezeptInhalt.RezeptInhalt AS RezeptInhalt, tblRezept.Dauer AS Dauer,
       tblRezeptGeschmack.RezeptGeschmack AS RezeptGeschmack, tblGaenge.Gang AS ServierFolge,
       tblRezeptAnlass.RezeptAnlass AS RezeptAnlass
FROM tblMenueRezepte
INNER JOIN tblRezept ON tblMenueRezepte.RezeptID = tblRezept.RezeptID
LEFT JOIN tblRezeptInhalt ON tblRezept.InhalteID = tblRezeptInhalt.RezeptInhaltID
LEFT JOIN tblRezeptGeschmack ON tblRezept.GeschmackID = tblRezeptGeschmack.RezeptGeschmackID
LEFT JOIN tblGaenge ON tblRezept.ServierFolgeID = tblGaenge.GangID
LEFT JOIN tblRezeptAnlass ON tblRezept.RezeptAnlassID = tblRezeptAnlass.RezeptAnlassID
WHERE tblMenueRezepte.MenuID = :SelectedParameterID
ORDER BY tblRezept.ServierFolgeID, tblRezept.Rezeptname COLLATE DE;

-- The menus that contain one recipe.
-- @query qryMenuesFuerDiese_RezepteIDParam
-- @params SelectedParameterID Long
SELECT tblMenue.MenuID AS MenuID, tblMenue.Menuname AS Menuname
FROM tblMenue
INNER JOIN tblMenueRezepte ON tblMenueRezepte.MenuID = tblMenue.MenuID
WHERE tblMenueRezepte.RezeptID = :SelectedParameterID
ORDER BY tblMenue.Menuname COLLATE DE;

-- All recipe assignments of one menu.
-- @query qryMenuesUndSeine_RezepteFuerDiese_Menue_IDParam_KILL
-- @params SelectedParameterID Long
DELETE FROM tblMenueRezepte WHERE MenuID = :SelectedParameterID;

-- All menu assignments of one recipe.
-- @query qryMenuesFuerDiese_RezepteIDParam_KILL
-- @params SelectedParameterID Long
DELETE FROM tblMenueRezepte WHERE RezeptID = :SelectedParameterID;

-- Candidates of the menu composer: recipes that are no menu suggestion
-- themselves, with the reference keys the five variants filter on.
-- @query qryRezepteOhneMenuevorschlag
SELECT RezeptID AS RezeptID, Rezeptname AS Rezeptname, RezeptInhalt AS RezeptInhalt, Dauer AS Dauer,
       RezeptGeschmack AS RezeptGeschmack, ServierFolge AS ServierFolge, RezeptAnlass AS RezeptAnlass,
       RezeptAnlassID AS RezeptAnlassID, HerkunftslandID AS HerkunftslandID,
       ServierFolgeID AS ServierFolgeID, InhalteID AS InhalteID, GeschmackID AS GeschmackID
FROM qryRezepte
WHERE IstMenuVorschlag = 0
ORDER BY Rezeptname COLLATE DE;

-- @query qryRezepteOhneMenuevorschlag_AnlassIDParam
-- @params SelectedParameterID Long
SELECT * FROM qryRezepteOhneMenuevorschlag
WHERE RezeptAnlassID = :SelectedParameterID
ORDER BY Rezeptname COLLATE DE;

-- @query qryRezepteOhneMenuevorschlag_LandIDParam
-- @params SelectedParameterID Long
SELECT * FROM qryRezepteOhneMenuevorschlag
WHERE HerkunftslandID = :SelectedParameterID
ORDER BY Rezeptname COLLATE DE;

-- @query qryRezepteOhneMenuevorschlag_ServierIDParam
-- @params SelectedParameterID Long
SELECT * FROM qryRezepteOhneMenuevorschlag
WHERE ServierFolgeID = :SelectedParameterID
ORDER BY Rezeptname COLLATE DE;

-- @query qryRezepteOhneMenuevorschlag_InhaltIDParam
-- @params SelectedParameterID Long
SELECT * FROM qryRezepteOhneMenuevorschlag
WHERE InhalteID = :SelectedParameterID
ORDER BY Rezeptname COLLATE DE;

-- @query qryRezepteOhneMenuevorschlag_GeschmackIDParam
-- @params SelectedParameterID Long
SELECT * FROM qryRezepteOhneMenuevorschlag
WHERE GeschmackID = :SelectedParameterID
ORDER BY Rezeptname COLLATE DE;

-- Every menu with its recipes in course order, for the menu list report;
-- a menu without recipes gives one row.
-- @query qryMenuesUndRezepte
SELECT tblMenue.MenuID AS MenuID, tblMenue.Menuname AS Menuname, tblMenue.Autor AS Autor,
       tblMenueRezepte.RezeptID AS RezeptID, tblRezept.Rezeptname AS Rezeptname,
       tblGaenge.Gang AS ServierFolge, tblRezeptInhalt.RezeptInhalt AS RezeptInhalt,
       tblRezeptGeschmack.RezeptGeschmack AS RezeptGeschmack, tblRezept.Dauer AS Dauer
FROM tblMenue
LEFT JOIN tblMenueRezepte ON tblMenueRezepte.MenuID = tblMenue.MenuID
LEFT JOIN tblRezept ON tblMenueRezepte.RezeptID = tblRezept.RezeptID
LEFT JOIN tblGaenge ON tblRezept.ServierFolgeID = tblGaenge.GangID
LEFT JOIN tblRezeptInhalt ON tblRezept.InhalteID = tblRezeptInhalt.RezeptInhaltID
LEFT JOIN tblRezeptGeschmack ON tblRezept.GeschmackID = tblRezeptGeschmack.RezeptGeschmackID
ORDER BY tblMenue.Menuname COLLATE DE, tblMenue.MenuID, tblRezept.ServierFolgeID;
