-- A lending keeps the key of its medium beside the copied title, and the
-- copy follows the medium's title when it is renamed; lendings made before
-- the key was kept are linked by title and kind where that is unambiguous.
ALTER TABLE tblVerleihDaten ADD COLUMN cdav_id INTEGER;

UPDATE tblVerleihDaten SET cdav_id = (
    SELECT m.cdav_id FROM tblCDAV AS m
    WHERE m.Titel = tblVerleihDaten.Titel AND m.EintragTypNummer = tblVerleihDaten.EintragTypNummer)
WHERE cdav_id IS NULL
  AND (SELECT count(*) FROM tblCDAV AS m
       WHERE m.Titel = tblVerleihDaten.Titel AND m.EintragTypNummer = tblVerleihDaten.EintragTypNummer) = 1;

CREATE INDEX idx_tblVerleihDaten_cdav_id ON tblVerleihDaten (cdav_id);

CREATE TRIGGER trgCDAV_TitelToLendings AFTER UPDATE OF Titel ON tblCDAV
WHEN NEW.Titel IS NOT OLD.Titel
BEGIN
    UPDATE tblVerleihDaten SET Titel = NEW.Titel WHERE cdav_id = NEW.cdav_id;
END;
