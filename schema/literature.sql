-- literature: titles, their lookups, keywords and per-title picture and video links

-- Lookups: text first, key second, so the table editor shows the text.
CREATE TABLE tblLiteraturTyp (
    Typ TEXT(50),
    TypID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblLitBewertung (
    Bewertung TEXT(50),
    BewertungID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE tblLiteraturOrt (
    LitOrt TEXT(50),
    LitOrtID INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Author, editor, short title and publisher are free text: their lists are
-- the distinct values already typed.
-- Jahr and Seiten stay text: ranges such as "1999-2001" are typed there.
CREATE TABLE tblLiteratur (
    LitID INTEGER PRIMARY KEY AUTOINCREMENT,
    Titel TEXT(255),
    Autor TEXT(50),
    Herausgeber TEXT(50),
    Erschienen TEXT(50),
    Verlag TEXT(50),
    TypID INTEGER,
    ISBN TEXT(50),
    IDNummer TEXT(50),
    Jahr TEXT(50),
    Seiten TEXT(50),
    Auflage TEXT(50),
    Ausgabe TEXT(20),
    Buchpreis CURRENCY DEFAULT 0,
    BewertungID INTEGER,
    AufbewahrungsortID INTEGER,
    Signatur TEXT(50),
    Erscheinungsort TEXT(50),
    Vorhanden YESNO INTEGER NOT NULL DEFAULT 0,
    Notiz MEMO TEXT,
    PfadZumText TEXT(255),
    PfadZurWav TEXT(255),
    PfadZumBild TEXT(255)
);
CREATE INDEX idx_tblLiteratur_Titel ON tblLiteratur (Titel);
CREATE INDEX idx_tblLiteratur_Autor ON tblLiteratur (Autor);
CREATE INDEX idx_tblLiteratur_Herausgeber ON tblLiteratur (Herausgeber);
CREATE INDEX idx_tblLiteratur_Erschienen ON tblLiteratur (Erschienen);
CREATE INDEX idx_tblLiteratur_Verlag ON tblLiteratur (Verlag);
CREATE INDEX idx_tblLiteratur_TypID ON tblLiteratur (TypID);
CREATE INDEX idx_tblLiteratur_BewertungID ON tblLiteratur (BewertungID);
CREATE INDEX idx_tblLiteratur_AufbewahrungsortID ON tblLiteratur (AufbewahrungsortID);

-- The same keyword text may exist twice ("Neues Stichwort" pressed twice).
CREATE TABLE tblStichworte (
    StichwortID INTEGER PRIMARY KEY AUTOINCREMENT,
    Stichwort TEXT(50)
);
CREATE INDEX idx_tblStichworte_Stichwort ON tblStichworte (Stichwort);

-- A title carries a keyword at most once: the second assignment is refused
-- as a duplicate key, which the keyword dialog reports.
CREATE TABLE tblStichworteZuLiteratur (
    StichwortZuLitID INTEGER PRIMARY KEY AUTOINCREMENT,
    LitID INTEGER REFERENCES tblLiteratur (LitID) ON DELETE CASCADE,
    StichwortID INTEGER REFERENCES tblStichworte (StichwortID) ON DELETE CASCADE
);
CREATE UNIQUE INDEX idx_tblStichworteZuLiteratur_Paar ON tblStichworteZuLiteratur (LitID, StichwortID);
CREATE INDEX idx_tblStichworteZuLiteratur_StichwortID ON tblStichworteZuLiteratur (StichwortID);

-- Picture and video links of a title. The same file may be linked twice.
CREATE TABLE tblLiteraturBildArchiv (
    LitBildArchivID INTEGER PRIMARY KEY AUTOINCREMENT,
    LitID INTEGER REFERENCES tblLiteratur (LitID) ON DELETE CASCADE,
    PfadZumBild TEXT(255),
    PfadZurWav TEXT(255)
);
CREATE INDEX idx_tblLiteraturBildArchiv_LitID ON tblLiteraturBildArchiv (LitID, PfadZumBild);

CREATE TABLE tblLiteraturVideoArchiv (
    LitVideoArchivID INTEGER PRIMARY KEY AUTOINCREMENT,
    LitID INTEGER REFERENCES tblLiteratur (LitID) ON DELETE CASCADE,
    PfadZumVideo TEXT(255),
    PfadZurWav TEXT(255)
);
CREATE INDEX idx_tblLiteraturVideoArchiv_LitID ON tblLiteraturVideoArchiv (LitID, PfadZumVideo);

-- seed: literature types, ratings (best first) and storage places
INSERT INTO tblLiteraturTyp (Typ) VALUES
    ('Buch'), ('Taschenbuch'), ('Zeitschrift'), ('Zeitungsartikel'), ('Aufsatz'),
    ('Broschüre'), ('Hörbuch'), ('Sonstiges');

INSERT INTO tblLitBewertung (Bewertung) VALUES
    ('sehr gut'), ('gut'), ('befriedigend'), ('mäßig'), ('schlecht');

INSERT INTO tblLiteraturOrt (LitOrt) VALUES
    ('Bücherregal Wohnzimmer'), ('Arbeitszimmer'), ('Keller / Archiv'), ('Stadtbibliothek'),
    ('Universitätsbibliothek');
