-- The media of one kind, for the lists of that kind; the category lists
-- name their fields as the media query does.
-- @query qryCDAV_RPT_CD
-- @main tblCDAV
SELECT * FROM qryCDAV_PandoComplettiOneParameter WHERE EintragTypNummer = 0 ORDER BY Titel COLLATE DE, cdav_id;

-- @query qryCDAV_RPT_VIDEO
-- @main tblCDAV
SELECT * FROM qryCDAV_PandoComplettiOneParameter WHERE EintragTypNummer = 1 ORDER BY Titel COLLATE DE, cdav_id;

-- @query qryCDAV_RPT_MC
-- @main tblCDAV
SELECT * FROM qryCDAV_PandoComplettiOneParameter WHERE EintragTypNummer = 2 ORDER BY Titel COLLATE DE, cdav_id;

-- @query qryCDAV_RPT_MEDIA
-- @main tblCDAV
SELECT * FROM qryCDAV_PandoComplettiOneParameter WHERE EintragTypNummer = 3 ORDER BY Titel COLLATE DE, cdav_id;

-- @query qryCDAV_RPT_BUCH
-- @main tblCDAV
SELECT * FROM qryCDAV_PandoComplettiOneParameter WHERE EintragTypNummer = 4 ORDER BY Titel COLLATE DE, cdav_id;
