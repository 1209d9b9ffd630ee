-- archives: saved queries

-- Holiday trips. The lists come in the order the entries were added, so a new
-- entry is the last row; the picture list also carries the trip's title and
-- destination for the picture browser.
-- @query qryReiseUndBilder_ThisReiseID
-- @params SelectedParameterID Long
-- @main tblReiseBildArchiv
SELECT b.ID AS ID, b.ReiseZielID AS ReiseZielID, b.PfadZumBild AS PfadZumBild, b.PfadZurWav AS PfadZurWav,
       t.Titel AS Titel, t.Reiseziel AS Reiseziel
FROM tblReiseBildArchiv AS b
LEFT JOIN tblReiseziel AS t ON t.ReiseZielID = b.ReiseZielID
WHERE b.ReiseZielID = :SelectedParameterID
ORDER BY ID;

-- @query qryReiseUndBilder
-- @main tblReiseBildArchiv
SELECT ID AS ID, ReiseZielID AS ReiseZielID, PfadZumBild AS PfadZumBild, PfadZurWav AS PfadZurWav
FROM tblReiseBildArchiv
ORDER BY ID;

-- Removes every link of the trip to that path; an entry without a path can be
-- removed too.
-- @query qryReiseBildArchivFuerDiese_ReiseIDParamKILL
-- @params SelectedReiseParameterID Long; SelectedPfadParameterID Text
DELETE FROM tblReiseBildArchiv
WHERE ReiseZielID = :SelectedReiseParameterID
  AND COALESCE(PfadZumBild, '') = COALESCE(:SelectedPfadParameterID, '');

-- @query qryReiseBildArchivALLEFuerDiese_ReiseIDParamKILL
-- @params SelectedReiseParameterID Long
DELETE FROM tblReiseBildArchiv
WHERE ReiseZielID = :SelectedReiseParameterID;

-- @query qryReiseUndVideo_ThisReiseID
-- @params SelectedParameterID Long
-- @main tblReiseVideoArchiv
SELECT ID AS ID, ReiseZielID AS ReiseZielID, PfadZumVideo AS PfadZumVideo, PfadZurWav AS PfadZurWav
FROM tblReiseVideoArchiv
WHERE ReiseZielID = :SelectedParameterID
ORDER BY ID;

-- @query qryReiseUndVideo
-- @main tblReiseVideoArchiv
SELECT ID AS ID, ReiseZielID AS ReiseZielID, PfadZumVideo AS PfadZumVideo, PfadZurWav AS PfadZurWav
FROM tblReiseVideoArchiv
ORDER BY ID;

-- @query qryReiseVideoArchivFuerDiese_ReiseIDParamKILL
-- @params SelectedReiseParameterID Long; SelectedPfadParameterID Text
DELETE FROM tblReiseVideoArchiv
WHERE ReiseZielID = :SelectedReiseParameterID
  AND COALESCE(PfadZumVideo, '') = COALESCE(:SelectedPfadParameterID, '');

-- @query qryReiseVideoArchivALLEFuerDiese_ReiseIDParamKILL
-- @params SelectedReiseParameterID Long
DELETE FROM tblReiseVideoArchiv
WHERE ReiseZielID = :SelectedReiseParameterID;

-- Business trips: ParentID holds the trip's ReiseID. Entries are removed by their own ID.
-- @query qryParentBildArchivTravelCost
-- @main tblParentBildArchivTravelCost
SELECT ID AS ID, ParentID AS ParentID, PfadZumBild AS PfadZumBild, PfadZurWav AS PfadZurWav
FROM tblParentBildArchivTravelCost
ORDER BY ID;

-- @query qryParentBildArchivTravelCost_ParentIDParam
-- @params SelectedParameterID Long
-- @main tblParentBildArchivTravelCost
SELECT * FROM qryParentBildArchivTravelCost
WHERE ParentID = :SelectedParameterID
ORDER BY ID;

-- @query qryParentBildArchivTravelCost_IDParam_Kill
-- @params SelectedParameter Long
DELETE FROM tblParentBildArchivTravelCost
WHERE ID = :SelectedParameter;

-- @query qryParentBildArchivTravelCost_ReiseIDParam_ForBrowser
-- @params SelectedParameterID Long
-- @main tblParentBildArchivTravelCost
SELECT * FROM qryParentBildArchivTravelCost
WHERE ParentID = :SelectedParameterID
ORDER BY ID;

-- @query qryTravelCostsBild_ForThisParentID
-- @params SelectedParameterID Long
-- @main tblParentBildArchivTravelCost
SELECT * FROM qryParentBildArchivTravelCost
WHERE ParentID = :SelectedParameterID
ORDER BY ID;

-- The video lists take their parent key as SelectedParameter.
-- @query qryParentVideoArchivTravelCost
-- @main tblParentVideoArchivTravelCost
SELECT ID AS ID, ParentID AS ParentID, PfadZumVideo AS PfadZumVideo, PfadZurWav AS PfadZurWav
FROM tblParentVideoArchivTravelCost
ORDER BY ID;

-- @query qryParentVideoArchivTravelCost_ParentIDParam
-- @params SelectedParameter Long
-- @main tblParentVideoArchivTravelCost
SELECT * FROM qryParentVideoArchivTravelCost
WHERE ParentID = :SelectedParameter
ORDER BY ID;

-- @query qryParentVideoArchivTravelCost_IDParam_Kill
-- @params SelectedParameter Long
DELETE FROM tblParentVideoArchivTravelCost
WHERE ID = :SelectedParameter;

-- @query qryParentVideoArchivTravelCost_ReiseIDParam_ForBrowser
-- @params SelectedParameter Long
-- @main tblParentVideoArchivTravelCost
SELECT * FROM qryParentVideoArchivTravelCost
WHERE ParentID = :SelectedParameter
ORDER BY ID;

-- Drives: ParentID holds the drive's FahrtID.
-- @query qryParentBildArchivDriveBook
-- @main tblParentBildArchivDriveBook
SELECT ID AS ID, ParentID AS ParentID, PfadZumBild AS PfadZumBild, PfadZurWav AS PfadZurWav
FROM tblParentBildArchivDriveBook
ORDER BY ID;

-- @query qryParentBildArchivDriveBook_ParentIDParam
-- @params SelectedParameterID Long
-- @main tblParentBildArchivDriveBook
SELECT * FROM qryParentBildArchivDriveBook
WHERE ParentID = :SelectedParameterID
ORDER BY ID;

-- @query qryParentBildArchivDriveBook_IDParam_Kill
-- @params SelectedParameter Long
DELETE FROM tblParentBildArchivDriveBook
WHERE ID = :SelectedParameter;

-- @query qryParentBildArchivDriveBook_ReiseIDParam_ForBrowser
-- @params SelectedParameterID Long
-- @main tblParentBildArchivDriveBook
SELECT * FROM qryParentBildArchivDriveBook
WHERE ParentID = :SelectedParameterID
ORDER BY ID;

-- @query qryDriveBookBild_ForThisParentID
-- @params SelectedParameterID Long
-- @main tblParentBildArchivDriveBook
SELECT * FROM qryParentBildArchivDriveBook
WHERE ParentID = :SelectedParameterID
ORDER BY ID;

-- The video lists take their parent key as SelectedParameter.
-- @query qryParentVideoArchivDriveBook
-- @main tblParentVideoArchivDriveBook
SELECT ID AS ID, ParentID AS ParentID, PfadZumVideo AS PfadZumVideo, PfadZurWav AS PfadZurWav
FROM tblParentVideoArchivDriveBook
ORDER BY ID;

-- @query qryParentVideoArchivDriveBook_ParentIDParam
-- @params SelectedParameter Long
-- @main tblParentVideoArchivDriveBook
SELECT * FROM qryParentVideoArchivDriveBook
WHERE ParentID = :SelectedParameter
ORDER BY ID;

-- @query qryParentVideoArchivDriveBook_IDParam_Kill
-- @params SelectedParameter Long
DELETE FROM tblParentVideoArchivDriveBook
WHERE ID = :SelectedParameter;

-- @query qryParentVideoArchivDriveBook_ReiseIDParam_ForBrowser
-- @params SelectedParameter Long
-- @main tblParentVideoArchivDriveBook
SELECT * FROM qryParentVideoArchivDriveBook
WHERE ParentID = :SelectedParameter
ORDER BY ID;
