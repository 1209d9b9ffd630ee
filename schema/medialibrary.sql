-- Media library: CDs, video cassettes, DVDs, other data carriers and books in one table, the contents
-- of a medium, and the lendings. Kind (EintragTypNummer): 0 CD, 1 video, 2 DVD, 3 other carrier, 4 book.
-- Indexes on names use the German collation DE, which the database layer registers on every
-- connection, so the lists' German order and name conditions read them directly.

-- Lists: text first, as the table editor shows the first column. One storage-place list serves
-- every kind.
CREATE TABLE tblCDKategorien (CDKategorien TEXT(50), CDKategorienID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblVIDEOKategorien (VideoKategorie TEXT(50), VideoKategorieID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblMCKategorie (MCKategorie TEXT(50), MCKategorieID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblMEDIAKategorie (MEDIAKategorien TEXT(50), MediaKategorienID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblMediaTypen (MediaTypen TEXT(50), MediaTypenID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblBuchkategorie (BuchKategorien TEXT(50), BuchKategorienID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblBuchformat (BuchFormat TEXT(50), BuchFormatID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tblCDAVAufbewahrungsort (CDAVAufbewahrungsort TEXT(50), CDAVAufbewahrungsortID INTEGER PRIMARY KEY AUTOINCREMENT);

-- One medium. The category, storage place, type and format of each kind have columns of their own;
-- references to the lists carry no constraint. Playing times are kept as typed.
CREATE TABLE tblCDAV (
    cdav_id                       INTEGER PRIMARY KEY AUTOINCREMENT,
    EintragTypNummer              INTEGER NOT NULL DEFAULT 0,
    Titel                         TEXT(255),
    Titel2                        TEXT(50),
    VerlagInterpretDarsteller     TEXT(50),
    AutorKomponistHerstellerRegie TEXT(50),
    Notizen                       MEMO TEXT,
    CDKategorieID                 INTEGER,
    VideoKategorieID              INTEGER,
    MCKategorieID                 INTEGER,
    MediaKategorieID              INTEGER,
    BuchKategorieID               INTEGER,
    AufbewahrungsortIDCD          INTEGER,
    AufbewahrungsortIDVideo       INTEGER,
    AufbewahrungsortIDMC          INTEGER,
    AufbewahrungsortIDMedia       INTEGER,
    AufbewahrungsortIDBuch        INTEGER,
    MediaTypID                    INTEGER,
    FormatID                      INTEGER,
    ISBNNummer                    TEXT(50),
    Preis                         CURRENCY DEFAULT 0,
    GekauftBei                    TEXT(50),
    Erscheinungsdatum             DATE TEXT,
    Kaufdatum                     DATE TEXT,
    Spieldauer1                   TEXT(10),
    Spieldauer2                   TEXT(10),
    PfadZumBild                   TEXT(255),
    PfadZurWav                    TEXT(255)
);

CREATE INDEX idx_tblCDAV_EintragTypNummer ON tblCDAV (EintragTypNummer, Titel COLLATE DE);
CREATE INDEX idx_tblCDAV_Titel ON tblCDAV (Titel COLLATE DE);
CREATE INDEX idx_tblCDAV_CDKategorieID ON tblCDAV (CDKategorieID);
CREATE INDEX idx_tblCDAV_VideoKategorieID ON tblCDAV (VideoKategorieID);
CREATE INDEX idx_tblCDAV_MCKategorieID ON tblCDAV (MCKategorieID);
CREATE INDEX idx_tblCDAV_MediaKategorieID ON tblCDAV (MediaKategorieID);
CREATE INDEX idx_tblCDAV_BuchKategorieID ON tblCDAV (BuchKategorieID);
CREATE INDEX idx_tblCDAV_AufbewahrungsortIDCD ON tblCDAV (AufbewahrungsortIDCD);
CREATE INDEX idx_tblCDAV_AufbewahrungsortIDVideo ON tblCDAV (AufbewahrungsortIDVideo);
CREATE INDEX idx_tblCDAV_AufbewahrungsortIDMC ON tblCDAV (AufbewahrungsortIDMC);
CREATE INDEX idx_tblCDAV_AufbewahrungsortIDMedia ON tblCDAV (AufbewahrungsortIDMedia);
CREATE INDEX idx_tblCDAV_AufbewahrungsortIDBuch ON tblCDAV (AufbewahrungsortIDBuch);
CREATE INDEX idx_tblCDAV_MediaTypID ON tblCDAV (MediaTypID);
CREATE INDEX idx_tblCDAV_FormatID ON tblCDAV (FormatID);

-- Tracks, chapters or files of a medium, in the order they were added; they go with their medium.
-- The audio CD reader adds rows without a kind and relies on its default.
CREATE TABLE tblCDAVInhalte (
    InhaltID            INTEGER PRIMARY KEY AUTOINCREMENT,
    cdav_id             INTEGER REFERENCES tblCDAV (cdav_id) ON DELETE CASCADE,
    EintragTypNummer    INTEGER DEFAULT 0,
    Titel               TEXT(255),
    Spieldauer          TEXT(20),
    Untertitel          TEXT(255),
    HerstellerKomponist TEXT(50),
    Interpret           TEXT(50),
    Aufnahme            TEXT(50),
    Stil                TEXT(50),
    Bewertung           TEXT(50),
    Datum               DATE TEXT,
    Dateiname           TEXT(255),
    Groesse             TEXT(50),
    Format              TEXT(50),
    Beschreibung        TEXT(255)
);

CREATE INDEX idx_tblCDAVInhalte_cdav_id ON tblCDAVInhalte (cdav_id);

-- Lendings. A lending names its medium by a copy of title and kind, not by key, so it stays when the
-- medium is deleted. An empty ZurueckDatum means still lent out.
CREATE TABLE tblVerleihDaten (
    VerleihID        INTEGER PRIMARY KEY AUTOINCREMENT,
    Titel            TEXT(255),
    EintragTypNummer INTEGER DEFAULT 0,
    Datum            DATE TEXT,
    Ausleiher        TEXT(50),
    Bezeichnung1     TEXT(50),
    ZurueckDatum     DATE TEXT,
    Mahndatum1       DATE TEXT,
    Mahndatum2       DATE TEXT
);

CREATE INDEX idx_tblVerleihDaten_EintragTypNummer ON tblVerleihDaten (EintragTypNummer, ZurueckDatum);

-- seed: CD categories
INSERT INTO tblCDKategorien (CDKategorien) VALUES
    ('Pop'), ('Rock'), ('Jazz'), ('Klassik'), ('Schlager'), ('Volksmusik'), ('Filmmusik'), ('Hörbuch'),
    ('Kinder');

-- seed: video categories
INSERT INTO tblVIDEOKategorien (VideoKategorie) VALUES
    ('Spielfilm'), ('Krimi'), ('Komödie'), ('Dokumentation'), ('Kinderfilm'), ('Musik'), ('Eigene Aufnahme');

-- seed: DVD categories
INSERT INTO tblMCKategorie (MCKategorie) VALUES
    ('Action'), ('Drama'), ('Komödie'), ('Krimi'), ('Science-Fiction'), ('Zeichentrick'), ('Dokumentation'),
    ('Musik');

-- seed: data carrier categories
INSERT INTO tblMEDIAKategorie (MEDIAKategorien) VALUES
    ('Software'), ('Spiele'), ('Daten'), ('Fotos'), ('Musik'), ('Sicherung');

-- seed: data carrier types
INSERT INTO tblMediaTypen (MediaTypen) VALUES
    ('CD-ROM'), ('DVD-ROM'), ('Diskette'), ('Festplatte'), ('USB-Stick'), ('Speicherkarte'), ('Magnetband');

-- seed: book categories
INSERT INTO tblBuchkategorie (BuchKategorien) VALUES
    ('Roman'), ('Krimi'), ('Sachbuch'), ('Kinderbuch'), ('Kochbuch'), ('Reiseführer'), ('Nachschlagewerk');

-- seed: book formats
INSERT INTO tblBuchformat (BuchFormat) VALUES
    ('Gebunden'), ('Taschenbuch'), ('Paperback'), ('Großformat'), ('Hörbuch');

-- seed: storage places
INSERT INTO tblCDAVAufbewahrungsort (CDAVAufbewahrungsort) VALUES
    ('Wohnzimmer'), ('Arbeitszimmer'), ('Schlafzimmer'), ('Kinderzimmer'), ('Keller'), ('Auto');
