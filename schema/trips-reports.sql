-- The picture list of the trip archive prints every linked picture under
-- its trip; trips without pictures are left out.

-- @query qryReiseBildArchivReport
SELECT t.ReiseZielID AS ReiseZielID, t.Titel AS Titel, t.Reiseziel AS Reiseziel, rl.Reiseland AS Reiseland,
       t.Anreise AS Anreise, b.ID AS ID, b.PfadZumBild AS PfadZumBild
FROM tblReiseBildArchiv AS b
JOIN tblReiseziel AS t ON t.ReiseZielID = b.ReiseZielID
LEFT JOIN tblReiseland AS rl ON rl.ReiselandID = t.LandID
ORDER BY t.Titel COLLATE DE, t.ReiseZielID, b.ID;
