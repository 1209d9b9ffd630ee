-- The names of a media kind's selection lists (performers, publishers,
-- directors, authors) read in German order straight from an index, instead
-- of sorting every medium of the kind each time the media form opens.
CREATE INDEX idx_tblCDAV_VerlagInterpretDarsteller
    ON tblCDAV (EintragTypNummer, VerlagInterpretDarsteller COLLATE DE);
CREATE INDEX idx_tblCDAV_AutorKomponistHerstellerRegie
    ON tblCDAV (EintragTypNummer, AutorKomponistHerstellerRegie COLLATE DE);
