-- The names of a media kind's selection lists (performers, publishers,
-- directors, authors) read from an index of the kind's names alone, instead
-- of from every row of the kind, each time the media form opens. Built-in
-- collation only, so that any SQLite tool can read the file; the queries
-- sort in German order themselves.
CREATE INDEX idx_tblCDAV_VerlagInterpretDarsteller
    ON tblCDAV (EintragTypNummer, VerlagInterpretDarsteller COLLATE NOCASE);
CREATE INDEX idx_tblCDAV_AutorKomponistHerstellerRegie
    ON tblCDAV (EintragTypNummer, AutorKomponistHerstellerRegie COLLATE NOCASE);
